/*
 * Exercises the chart views' popups, clipboard output, drag tracking and delete question with the
 * real toolkit running. Waiting goes through PumpUntil, which keeps events flowing so that timers,
 * focus changes and simulated mouse input can arrive. The calls that start a drag or show the
 * dialog do not return until the gesture or the dialog has ended. The tests therefore arrange the
 * rest of the script beforehand, with CallAfter or a timer, and look at the results after the
 * blocking call has come back.
 */
#include "chartviews/ConfirmDeleteDlg.h"
#include "chartviews/Tracker.h"
#include "chartviews/ui/ChartDialogs.h"
#include "chartviews/ui/ChartToolTipPopup.h"

#include "platform/ClipboardWriter.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/WxClipboardWriter.h"
#include "vandrel/ChartProtocol.h"

#include "support/WxTestApp.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcmemory.h>
#include <wx/dialog.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/frame.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <climits>
#include <functional>

namespace {

using namespace tvplatform;

// Registered during static initialisation, so it is in place before any test starts. googletest
// takes ownership of the object, which is why nothing here deletes it.
const auto* const theEnvironment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_chartviews_gui"));

// Lets the toolkit work until the condition holds or the time is up.
bool PumpUntil(const std::function<bool()>& done, int milliseconds = 3000)
{
    // A steady clock keeps the limit right even if the system's time is changed during the wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    // The condition is asked before the first yield, so one that already holds returns at once. A
    // condition that is constantly false turns the call into a plain wait of the given length with
    // events still handled; several tests use it that way.
    while (!done() && std::chrono::steady_clock::now() < end) {
        wxYield();
        wxMilliSleep(5);
    }
    // Asked once more after the loop, so a condition met in the very last round still counts. It
    // is therefore called a varying number of times and should have no side effects.
    return done();
}

// Gives the tests a shown parent frame and a text control that is asked to take the focus, so that
// a popup stealing the focus can be noticed.
class ViewsGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "views", wxPoint(50, 50), wxSize(500, 400));
        edit = new wxTextCtrl(frame, wxID_ANY, "", wxPoint(0, 0), wxSize(200, 30));
        frame->Show();
        frame->Raise();
        // The results of these two waits are not checked: on a display slow to show the frame or
        // grant the focus, the test goes on after at most three seconds and one second.
        PumpUntil([this] { return frame->IsShownOnScreen(); });
        edit->SetFocus();
        PumpUntil([this] { return wxWindow::FindFocus() == edit; }, 1000);
    }
    void TearDown() override
    {
        // The toolkit delays the deletion of a top-level window until events are handled, so the
        // short wait lets the frame and its children go before the next test builds its own.
        frame->Destroy();
        PumpUntil([] { return false; }, 50);
    }

    wxFrame* frame = nullptr;
    wxTextCtrl* edit = nullptr;
};

TEST_F(ViewsGuiTest, TipShowsWithoutTakingTheFocusAndHidesItself)
{
    ChartToolTipPopup popup;
    // The focus is compared with whatever it was before the tip, not with the text control, so the
    // test also holds where the display granted no focus.
    wxWindow* focus = wxWindow::FindFocus();
    popup.Show(0, 10, 10, "Summary Task", "ID: 1    WBS: 1\nName: A", 300);
    ASSERT_TRUE(PumpUntil([&] { return popup.IsShown(); }));
    // Leaves time for a late focus change to arrive before the comparison, yet stays well under
    // the 300 given to Show.
    PumpUntil([] { return false; }, 100);
    EXPECT_EQ(wxWindow::FindFocus(), focus);
    ASSERT_NE(popup.Window(), nullptr);
    EXPECT_FALSE(popup.Window()->AcceptsFocus());
    EXPECT_TRUE(PumpUntil([&] { return !popup.IsShown(); })) << "hidden after its time";
    popup.Show(0, 10, 10, "Task", "x", 0);
    ASSERT_TRUE(PumpUntil([&] { return popup.IsShown(); }));
    popup.Hide();
    EXPECT_FALSE(popup.IsShown());
}

TEST_F(ViewsGuiTest, TipDrawsABoldTitleOverTheGradient)
{
    // A memory DC needs a bitmap selected before it can measure text; the size of this one has no
    // bearing on the result.
    wxBitmap bitmap(10, 10);
    wxMemoryDC dc(bitmap);
    const wxString title = "Summary Task", text = "ID: 1    WBS: 1\nName: A";
    const wxSize size = ChartToolTipPopup::Measure(dc, title, text);
    // The title's words go in as body text under an empty title, which gives their size in the
    // body's font.
    const wxSize plain = ChartToolTipPopup::Measure(dc, "", title);
    EXPECT_GT(size.x, plain.x) << "the bold title is wider than the same words in the plain font";
    EXPECT_GT(size.y, plain.y);
    wxBitmap picture(size);
    dc.SelectObject(picture);
    ChartToolTipPopup::Render(dc, size, title, text);
    // The bitmap has to be released from the DC before it is converted to an image.
    dc.SelectObject(wxNullBitmap);
    const wxImage image = picture.ConvertToImage();
    // Two steps of difference per channel are let through for the rounding of the gradient: 253
    // passes for 255, 252 does not.
    auto near = [&](int x, int y, int r, int g, int b) {
        return std::abs(image.GetRed(x, y) - r) <= 2 && std::abs(image.GetGreen(x, y) - g) <= 2 &&
               std::abs(image.GetBlue(x, y) - b) <= 2;
    };
    EXPECT_TRUE(near(size.x - 1, 0, 255, 255, 255)) << "white at the top";
    EXPECT_TRUE(near(size.x - 1, size.y - 1, 238, 238, 255)) << "the gradient colour at the bottom";
    bool dark = false;
    // The title is looked for in the top third. The gradient's red runs from 255 down to 238, so a
    // value under 100 can come only from something drawn over it.
    for (int x = 0; x < size.x && !dark; ++x)
        for (int y = 0; y < size.y / 3 && !dark; ++y)
            dark = image.GetRed(x, y) < 100;
    EXPECT_TRUE(dark) << "the title is drawn";
}

TEST_F(ViewsGuiTest, ClipboardRoundTrip)
{
    WxClipboardWriter writer;
    const unsigned csv = RegisterClipboardFormat("Csv"), taskData = RegisterClipboardFormat("Task Data");
    int renders = 0;
    std::vector<ClipboardFormatData> formats(3);
    formats[0].format = csv;
    formats[0].bytes = "ID,Name\r\n1,First Task\r\n";
    formats[1].format = kClipboardText;
    formats[1].bytes = "1\tFirst Task\r\n";
    formats[2].format = taskData;
    // This entry carries a callback in place of bytes. The counter shows when it runs: not while
    // the clipboard is being set, but when a reader asks for the format.
    formats[2].render = [&](std::string& bytes) {
        ++renders;
        bytes = "task data";
        return true;
    };
    ASSERT_TRUE(writer.SetClipboard(formats));
    EXPECT_EQ(renders, 0);
    auto read = [](const char* mime) {
        wxClipboardLocker locker;
        wxCustomDataObject data{wxDataFormat(mime)};
        if (!locker || !wxTheClipboard->IsSupported(data.GetFormat()) || !wxTheClipboard->GetData(data))
            return std::string("<none>");
        return std::string(static_cast<const char*>(data.GetData()), data.GetSize());
    };
    EXPECT_EQ(read("text/csv"), "ID,Name\r\n1,First Task\r\n");
    EXPECT_EQ(read("text/plain"), "1\tFirst Task\r\n");
    // The single kClipboardText entry is offered under both plain text names.
    EXPECT_EQ(read("text/plain;charset=utf-8"), "1\tFirst Task\r\n");
    EXPECT_EQ(read("application/x-torvanel-task-data"), "task data");
    // A lower bound, so the test does not depend on how many requests the toolkit makes for one
    // read.
    EXPECT_GE(renders, 1);
    const int afterFirst = renders;
    EXPECT_EQ(read("application/x-torvanel-task-data"), "task data");
    EXPECT_GT(renders, afterFirst) << "rendered again for each request";
    EXPECT_EQ(read("text/html"), "<none>");
    {
        // The block closes the clipboard again at its end. Here the text is read through the
        // toolkit's own text object, not by MIME name.
        wxClipboardLocker locker;
        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->GetData(text));
        EXPECT_EQ(text.GetText().utf8_string(), "1\tFirst Task\r\n");
    }
}

TEST_F(ViewsGuiTest, TrackerTakesTheHostsInputDuringADrag)
{
    VandrelEntry();
    // The frame owns the host and destroys it in TearDown.
    auto* host = new ChartHostWindow(frame, wxID_ANY);
    host->SetSize(0, 40, 400, 300);
    PumpUntil([] { return false; }, 100);
    wxUIActionSimulator input;
    CTracker tracker;
    tracker.m_rect = {50, 50, 150, 100};
    tracker.m_nStyle = CRectTracker::hatchedBorder;
    tracker.SetBounds({0, 0, 400, 300});
    bool tracked = false, changed = false, ownerSawMove = false;
    // The handler is the owner's side of the input. It takes the first press and declines the
    // rest, noting a move that reaches it once the drag has begun.
    host->SetInputHandler([&](const HostInput& in) {
        if (in.kind == HostInput::Kind::Move && tracked)
            ownerSawMove = true;
        if (in.kind != HostInput::Kind::LeftDown || tracked)
            return false;
        // Set before the drag's loop starts, so that moves during the loop are noted and a second
        // press cannot start another drag.
        tracked = true;
        // The rest of the gesture arrives while the drag's loop runs.
        wxTheApp->CallAfter([&] {
            input.MouseMove(host->ClientToScreen(wxPoint(120, 100)));
            input.MouseMove(host->ClientToScreen(wxPoint(140, 110)));
            input.MouseUp();
        });
        // Does not return until the button is up, so the moves and the release had to be queued
        // before this call.
        changed = tracker.TrackMove(host->Chart(), {in.x, in.y});
        return true;
    });
    input.MouseMove(host->ClientToScreen(wxPoint(60, 60)));
    PumpUntil([] { return false; }, 50);
    input.MouseDown();
    // The flag turns true at the press already, so the mouse capture must be gone as well before
    // the drag counts as over.
    ASSERT_TRUE(PumpUntil([&] { return tracked && CaptureWindow() == 0; }));
    PumpUntil([] { return false; }, 50);
    EXPECT_TRUE(changed);
    // Pressed at (60, 60) and released at (140, 110), the rectangle moves by (80, 50): left 50 +
    // 80 = 130, top 50 + 50 = 100, the size unchanged.
    EXPECT_EQ(tracker.m_rect, (RectI{130, 100, 230, 150}));
    EXPECT_FALSE(ownerSawMove) << "the drag's moves went to the tracker only";
}

// The host hands the pane's auto-scroll timer to a drag's loop: a bar held at the pane's right
// edge scrolls it step by step until the button comes up.
TEST_F(ViewsGuiTest, ChartLoopScrollsWhileThePointerIsHeldAtTheEdge)
{
    VandrelEntry();
    auto* host = new ChartHostWindow(frame, wxID_ANY);
    host->SetSize(0, 40, 400, 300);
    PumpUntil([] { return false; }, 100);
    // Stands in for a pane without scrolling anything: it counts the steps to the right that are
    // really asked for, leaving out calls without doScroll.
    class CCountingPane : public IGanttTrackPane
    {
    public:
        explicit CCountingPane(WindowHandle window) : m_window(window) {}
        WindowHandle TrackWindow() const override { return m_window; }
        int ScrollOneStep(bool doScroll, unsigned code) override
        {
            if (doScroll && code == kGanttScrollRight)
                ++steps;
            return 1;
        }
        void UpdateHotItem(PointI) override {}
        void ClearHotItem() override {}
        int steps = 0;

    private:
        WindowHandle m_window;
    } pane(host->Chart());
    wxUIActionSimulator input;
    CTracker tracker;
    tracker.m_rect = {50, 50, 150, 100};
    tracker.m_bYMovable = false;
    // Bounds this wide keep the tracker from clamping the bar, which ends with its right edge at
    // 486, beyond the 400 pixel host.
    tracker.SetBounds({INT_MIN, INT_MIN, INT_MAX, INT_MAX});
    bool tracked = false, changed = false;
    // While the drag's loop runs: the pointer goes to the edge, and the button comes up after
    // three steps (or after three seconds).
    class CRelease : public wxTimer
    {
    public:
        CRelease(wxUIActionSimulator& input, const int& steps) : m_input(input), m_steps(steps) {}
        void Notify() override
        {
            // Ticks are counted while steps are still missing. At 20 ms each, the 150th comes
            // after about three seconds and releases the button anyway, so a pane that does not
            // scroll fails the test and does not hang it.
            if (m_steps < 3 && ++m_ticks < 150)
                return;
            // Stopped before the release is sent, so the button comes up once.
            Stop();
            m_input.MouseUp();
        }

    private:
        wxUIActionSimulator& m_input;
        const int& m_steps;
        int m_ticks = 0;
    } release(input, pane.steps);
    host->SetInputHandler([&](const HostInput& in) {
        if (in.kind != HostInput::Kind::LeftDown || tracked)
            return false;
        tracked = true;
        wxTheApp->CallAfter([&] {
            input.MouseMove(host->ClientToScreen(wxPoint(396, 60)));
            release.Start(20);
        });
        changed = tracker.TrackMoveInChart(pane, {in.x, in.y});
        return true;
    });
    input.MouseMove(host->ClientToScreen(wxPoint(60, 60)));
    PumpUntil([] { return false; }, 50);
    input.MouseDown();
    // The limit is longer than the timer's three seconds, so the fallback release can still end
    // the drag.
    ASSERT_TRUE(PumpUntil([&] { return tracked && CaptureWindow() == 0; }, 5000));
    EXPECT_GE(pane.steps, 3) << "the pane scrolled while the pointer was held at its edge";
    EXPECT_TRUE(changed);
    EXPECT_EQ(tracker.m_rect.top, 50);
    // The pointer went from 60 to 396, so the left edge is 50 + 336 = 386.
    EXPECT_EQ(tracker.m_rect.left, 386) << "the bar follows the pointer";
    const int steps = pane.steps;
    PumpUntil([] { return false; }, 300);
    EXPECT_EQ(pane.steps, steps) << "the timer stopped with the drag";
}

} // namespace

// Delete Task shows the summary's name in its three choices (an ampersand shown as it is), the
// first chosen; the choice picked when OK is pressed comes back, Cancel answers false.
TEST_F(ViewsGuiTest, ConfirmDeleteDialogReturnsTheChoiceMade)
{
    struct SCase {
        const char* name;
        int pick;    // radio 1008 + pick, -1 none
        int button;  // wxID_OK or wxID_CANCEL
        bool result;
        int choice;
    };
    // The last case picks the third radio button and then cancels, so its expected choice shows
    // that Cancel leaves m_choice as it was.
    const SCase cases[] = {
        {"keep the subtasks", 1, wxID_OK, true, CConfirmDeleteDlg::kDeleteKeepSubtasks},
        {"the first as it is", -1, wxID_OK, true, CConfirmDeleteDlg::kDeleteWithSubtasks},
        {"cancelled", 2, wxID_CANCEL, false, CConfirmDeleteDlg::kDeleteWithSubtasks},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> labels;
        bool firstChecked = false;
        // Repeats its work every 30 ms until that answers true. It has to be running before the
        // dialog opens, because the modal loop keeps the test's own code from going on.
        class CLater : public wxTimer
        {
        public:
            explicit CLater(std::function<bool()> work) : m_work(std::move(work)) { Start(30); }
            void Notify() override
            {
                if (m_work())
                    Stop();
            }

        private:
            std::function<bool()> m_work;
        };
        CLater script([&] {
            // Nothing is found until the dialog exists, and it may exist before it is shown; in
            // both cases the next tick tries again.
            auto* first = dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(CConfirmDeleteDlg::kFirstChoiceId));
            if (!first || !wxGetTopLevelParent(first)->IsShown())
                return false;
            auto* dialog = static_cast<wxDialog*>(wxGetTopLevelParent(first));
            firstChecked = first->GetValue();
            // GetLabelText removes mnemonic marks and turns a doubled ampersand into one, so the
            // name comes back whole only if the dialog doubled its ampersand.
            for (int id = 0; id < 3; ++id)
                labels.push_back(
                    static_cast<wxControl*>(wxWindow::FindWindowById(CConfirmDeleteDlg::kFirstChoiceId + id, dialog))
                        ->GetLabelText()
                        .utf8_string());
            if (c.pick >= 0)
                dynamic_cast<wxRadioButton*>(wxWindow::FindWindowById(CConfirmDeleteDlg::kFirstChoiceId + c.pick, dialog))
                    ->SetValue(true);
            // Neither SetValue nor EndModal sends a click, so the result has to come from the
            // buttons' state when the dialog ends, not from click handlers.
            dialog->EndModal(c.button);
            return true;
        });
        CConfirmDeleteDlg state("Design & Build");
        EXPECT_EQ(RunConfirmDeleteDialog(frame, state), c.result);
        EXPECT_TRUE(firstChecked);
        // Three labels in this order also show that the script ran to its end once; a second run
        // would have added three more.
        EXPECT_EQ(labels, (std::vector<std::string>{"Delete 'Design & Build' and its Subtasks.",
                                                     "Delete 'Design & Build' but keep its Subtasks.",
                                                     "Cancel. Don't delete any Tasks."}));
        EXPECT_EQ(state.m_choice, c.choice);
    }
}
