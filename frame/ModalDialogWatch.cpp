#include "frame/ModalDialogWatch.h"

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>

#include <algorithm>

int CModalDialogWatch::Enter(wxDialog* dialog)
{
    m_open.push_back(dialog);
    // The dialog is shown by the modal loop that starts after this: it is raised from there.
    wxTheApp->CallAfter([this, dialog] {
        if (IsOpen(dialog))
            dialog->Raise();
    });
    return wxID_NONE;
}

void CModalDialogWatch::Exit(wxDialog* dialog)
{
    m_open.erase(std::remove(m_open.begin(), m_open.end(), dialog), m_open.end());
}

bool CModalDialogWatch::IsOpen(const wxDialog* dialog) const
{
    return std::find(m_open.begin(), m_open.end(), dialog) != m_open.end();
}

void CModalDialogWatch::RaiseAbove(wxTopLevelWindow* frame)
{
    if (frame) {
        if (frame->IsIconized())
            frame->Iconize(false);
        frame->Raise();
    }
    for (wxDialog* dialog : m_open)
        dialog->Raise();
}
