#pragma once

#include <wx/modalhook.h>

#include <vector>

class wxDialog;
class wxTopLevelWindow;

// Watches every modal dialog the program shows (its own dialogs and the toolkit's message boxes
// and file dialogs alike): it knows whether one is open, and brings each one above the main
// frame once it is on the screen. A window manager may stack a dialog that opens while the
// maximised frame is still being placed below that frame, where nothing tells the user that
// the program waits for an answer.
class CModalDialogWatch : public wxModalDialogHook
{
public:
    bool IsDialogOpen() const { return !m_open.empty(); }
    // Raises the frame, then the open dialogs above it in the order they opened.
    void RaiseAbove(wxTopLevelWindow* frame);

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    bool IsOpen(const wxDialog* dialog) const;

    std::vector<wxDialog*> m_open;
};
