#include "platform/ui/EditContextMenu.h"

#include <wx/clipbrd.h>

namespace tvplatform {

std::unique_ptr<wxMenu> MakeEditContextMenu(bool hasSelection, bool clipboardHasText)
{
    auto menu = std::make_unique<wxMenu>(wxString("Edit"));
    menu->Append(ID_EDIT_CUT, wxString("Cu&t\tCtrl+X"));
    menu->Append(ID_EDIT_COPY, wxString("&Copy\tCtrl+C"));
    menu->Append(ID_EDIT_PASTE_BEFORE, wxString("&Paste\tCtrl+V"));
    menu->Enable(ID_EDIT_CUT, hasSelection);
    menu->Enable(ID_EDIT_COPY, hasSelection);
    menu->Enable(ID_EDIT_PASTE_BEFORE, clipboardHasText);
    return menu;
}

bool ClipboardHasText()
{
    if (!wxTheClipboard || !wxTheClipboard->Open())
        return false;
    bool text = wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
    wxTheClipboard->Close();
    return text;
}

} // namespace tvplatform
