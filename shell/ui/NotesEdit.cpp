/*
 * Extends a multi-line text control with its own editing keys and a short context menu, and hands
 * Escape and the loss of focus to callbacks set by the owner. Keys handled here stop here; the
 * others are skipped on to the native control.
 */
#include "shell/ui/NotesEdit.h"

#include <wx/menu.h>

CNotesEdit::CNotesEdit(wxWindow* parent, wxWindowID id)
    : wxTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE)
{
    Bind(wxEVT_KEY_DOWN, &CNotesEdit::OnKeyDown, this);
    Bind(wxEVT_KILL_FOCUS, &CNotesEdit::OnKillFocus, this);
    Bind(wxEVT_CONTEXT_MENU, &CNotesEdit::OnContextMenu, this);
}

void CNotesEdit::OnKeyDown(wxKeyEvent& event)
{
    const int modifiers = event.GetModifiers();
    if (modifiers == wxMOD_CONTROL) {
        switch (event.GetKeyCode()) {
        case 'A':
            SelectAll();
            ShowPosition(GetInsertionPoint());
            return;
        case 'C': Copy(); return;
        case 'V': Paste(); return;
        case 'X': Cut(); return;
        case 'Z': Undo(); return;
        default: break;
        }
    }
    // Without a callback Escape falls through to Skip and keeps its normal handling.
    if (modifiers == wxMOD_NONE && event.GetKeyCode() == WXK_ESCAPE && onEscape) {
        onEscape();
        return;
    }
    event.Skip();
}

void CNotesEdit::OnKillFocus(wxFocusEvent& event)
{
    // The native control needs this event to finish its own focus handling, so it is skipped
    // before the callback runs.
    event.Skip();
    if (onFocusLost)
        onFocusLost(event.GetWindow());
}

void CNotesEdit::OnContextMenu(wxContextMenuEvent&)
{
    wxMenu menu;
    menu.Append(wxID_CUT, "Cu&t")->Enable(IsEditable() && CanCut());
    menu.Append(wxID_COPY, "&Copy")->Enable(CanCopy());
    menu.Append(wxID_PASTE, "&Paste")->Enable(IsEditable() && CanPaste());
    // Dismissing the menu returns an id that matches none of the branches, so nothing happens.
    const int chosen = GetPopupMenuSelectionFromUser(menu);
    if (chosen == wxID_CUT)
        Cut();
    else if (chosen == wxID_COPY)
        Copy();
    else if (chosen == wxID_PASTE)
        Paste();
}
