#pragma once

// Answers for the modal dialogs of a window test: each dialog, as it starts, is handed to the
// next answer, which runs inside the dialog's own loop (real input, then a click that ends it).
#include "FrameGuiInput.h"

#include <wx/app.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace framegui {

class ModalDialogScript : public wxModalDialogHook
{
public:
    ModalDialogScript() { Register(); }
    ~ModalDialogScript() override { Unregister(); }
    ModalDialogScript(const ModalDialogScript&) = delete;
    ModalDialogScript& operator=(const ModalDialogScript&) = delete;

    // The answer of the next dialog to start; a dialog without an answer left is cancelled. A
    // dialog of our own that its answer left open is ended with Cancel (the test fails), so that
    // a failed answer cannot leave the test waiting.
    void Then(std::function<void(wxDialog&)> answer) { m_answers.push_back(std::move(answer)); }
    int Enter(wxDialog* dialog) override
    {
        ++shown;
        if (m_answers.empty())
            return wxID_CANCEL;
        m_open[dialog] = ++m_serial;
        auto answer = std::move(m_answers.front());
        m_answers.pop_front();
        wxTheApp->CallAfter([this, dialog, answer] {
            Pump(10);
            answer(*dialog);
            if (IsOpen(dialog) && dialog->IsModal()) {
                ADD_FAILURE() << "the answer left dialog \"" << dialog->GetTitle() << "\" open; cancelling it";
                dialog->EndModal(wxID_CANCEL);
            }
        });
        return wxID_NONE;
    }
    void Exit(wxDialog* dialog) override { m_open.erase(dialog); }
    // Whether a dialog that started is still showing.
    bool IsOpen(const wxDialog* dialog) const { return m_open.count(dialog) != 0; }
    // Runs the rescue when the dialog is still showing after a while: a native dialog ends only
    // once its answer has returned to the dialog's loop.
    void RescueIfStillOpen(const wxDialog* dialog, std::function<void()> rescue, int milliseconds = 1000)
    {
        const auto open = m_open.find(dialog);
        if (open == m_open.end())
            return;
        const int serial = open->second;
        auto timer = std::make_unique<wxTimer>();
        timer->Bind(wxEVT_TIMER, [this, dialog, serial, rescue](wxTimerEvent&) {
            const auto still = m_open.find(dialog);
            if (still != m_open.end() && still->second == serial)
                rescue();
        });
        timer->StartOnce(milliseconds);
        m_timers.push_back(std::move(timer));
    }

    int shown = 0; // dialogs started since the script was made

private:
    std::deque<std::function<void(wxDialog&)>> m_answers;
    std::map<const wxDialog*, int> m_open; // the dialogs showing, each with its start's number
    int m_serial = 0;
    std::vector<std::unique_ptr<wxTimer>> m_timers;
};

// Clicks a dialog's button of the id (OK, Cancel); the dialog is ended with it when the click
// does not end it.
inline void ClickDialogButton(wxDialog& dialog, int id)
{
    ClickButton(dialog.FindWindow(id), [&dialog] { return !dialog.IsModal(); });
    if (dialog.IsModal()) {
        GTEST_LOG_(INFO) << "the click did not end the dialog; ending it";
        dialog.EndModal(id);
    }
}

} // namespace framegui
