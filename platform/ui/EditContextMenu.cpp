/*
 * Builds the Cut, Copy and Paste menu with toolkit ids and translates a chosen id back into the
 * program's command. The menu's states are fixed by the caller's two flags when it is built.
 */
#include "platform/ui/EditContextMenu.h"

#include <wx/clipbrd.h>

namespace tvplatform {

std::unique_ptr<wxMenu> MakeEditContextMenu(bool hasSelection, bool clipboardHasText)
{
    auto menu = std::make_unique<wxMenu>();
    menu->Append(wxID_CUT, wxString("Cu&t\tCtrl+X"));
    menu->Append(wxID_COPY, wxString("&Copy\tCtrl+C"));
    menu->Append(wxID_PASTE, wxString("&Paste\tCtrl+V"));
    menu->Enable(wxID_CUT, hasSelection);
    menu->Enable(wxID_COPY, hasSelection);
    menu->Enable(wxID_PASTE, clipboardHasText);
    return menu;
}

int EditCommandOf(int menuId)
{
    switch (menuId) {
    case wxID_CUT: return ID_EDIT_CUT;
    case wxID_COPY: return ID_EDIT_COPY;
    case wxID_PASTE: return ID_EDIT_PASTE_BEFORE;
    default: return 0;
    }
}

bool ClipboardHasText()
{
    // A clipboard that can't be opened counts as holding no text. A successful Open is matched by
    // the Close below.
    if (!wxTheClipboard || !wxTheClipboard->Open())
        return false;
    bool text = wxTheClipboard->IsSupported(wxDF_TEXT) || wxTheClipboard->IsSupported(wxDF_UNICODETEXT);
    wxTheClipboard->Close();
    return text;
}

} // namespace tvplatform
