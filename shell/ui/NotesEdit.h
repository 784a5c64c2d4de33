#pragma once

#include <wx/textctrl.h>

#include <functional>

// The multi-line edit of the Task Notes pane: Enter starts a new line; Ctrl+A, C, V, X and Z
// select all, copy, paste, cut and undo; Escape puts back the text shown; losing the focus to a
// window outside the pane applies the notes.
class CNotesEdit : public wxTextCtrl
{
public:
    CNotesEdit(wxWindow* parent, wxWindowID id);

    // Called on Escape (put the shown text back) and when the focus leaves for a window outside
    // the pane (apply the notes).
    std::function<void()> onEscape;
    std::function<void(wxWindow* newFocus)> onFocusLost;

private:
    void OnKeyDown(wxKeyEvent& event);
    void OnKillFocus(wxFocusEvent& event);
    void OnContextMenu(wxContextMenuEvent& event);
};
