#pragma once

#include "platform/CommandIds.h"

#include <wx/menu.h>

#include <memory>

namespace tvplatform {

// The context menu of the in-place text editor and the notes pane (menu resource 123, the popup
// "Edit"): "Cu&t\tCtrl+X", "&Copy\tCtrl+C" and "&Paste\tCtrl+V". Cut and copy are enabled with
// a selection, paste with text on the clipboard. The toolkit takes menu ids below 32767 only:
// the items carry its clipboard ids, and EditCommandOf gives the program's number of one.
std::unique_ptr<wxMenu> MakeEditContextMenu(bool hasSelection, bool clipboardHasText);
// The program's command number of an item of that menu; 0 for any other id.
int EditCommandOf(int menuId);

// Whether the clipboard holds text.
bool ClipboardHasText();

} // namespace tvplatform
