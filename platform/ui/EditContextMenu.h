#pragma once

#include <wx/menu.h>

#include <memory>

namespace tvplatform {

// The clipboard commands of the program's text editors.
enum : int {
    ID_EDIT_COPY = 57634,
    ID_EDIT_CUT = 57635,
    ID_EDIT_PASTE_BEFORE = 32789,
};

// The context menu of the in-place text editor and the notes pane (menu resource 123): the
// popup "Edit" with "Cu&t\tCtrl+X", "&Copy\tCtrl+C" and "&Paste\tCtrl+V". Cut and copy are
// enabled with a selection, paste with text on the clipboard.
std::unique_ptr<wxMenu> MakeEditContextMenu(bool hasSelection, bool clipboardHasText);

// Whether the clipboard holds text.
bool ClipboardHasText();

} // namespace tvplatform
