// The WBS chart's window on a real display: the chart shows one box per task and a click with
// the real mouse selects a box and tells the panes.
#include "document/DocumentFixture.h"
#include "document/ActionManager.h"
#include "platform/ClipboardWriter.h"
#include "platform/CommandIds.h"
#include "platform/ModalInputLoop.h"
#include "platform/ui/HostWindow.h"
#include "platform/ui/WxClipboardWriter.h"
#include "support/WxTestApp.h"
#include "styles/Annotation.h"
#include "viewstyles/WBSViewStyle.h"
#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"

#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>
#include <functional>
#include <string>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// The variable exists so that the registration runs during static initialisation, ahead of the
// tests.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_chartviews_gui"));

// Counts rounds of event handling, not milliseconds.
void Pump(int rounds = 10) { tvtest::PumpEvents(rounds); }

// Shows a WBS chart window over a document of five tasks and records the task keys the window
// sends to the pane.
class WBSViewWindowTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        VandrelEntry();
        tvplatform::ReadToolkitSystemSettings();
        // The numbers are outline levels: tasks 2 and 3 lie under task 1, and task 5 under task 4.
        MakeOutline({1, 2, 2, 1, 2});
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
        m_frame = new wxFrame(nullptr, wxID_ANY, "WBS", wxPoint(20, 20), wxSize(900, 700));
        SChartViewFrameHooks hooks;
        // The hooks hold pointers into the fixture. That works because TearDown destroys the
        // window while the fixture's members still exist.
        hooks.selectTaskInPane = [this](TaskKey key) { m_paneSelections.push_back(key); };
        hooks.clipboard = &m_clipboard;
        m_window = new CWBSViewWindow(m_frame, Doc(), std::move(hooks));
        m_frame->Show();
        m_frame->Raise();
        Pump();
        // Comes after the frame is shown and its events are handled, so the view starts in a
        // window already laid out; the Pump after it lets the drawing follow.
        m_window->View().OnInitialUpdate();
        Pump();
    }
    void TearDown() override
    {
        // The chart window is a child of the frame and goes with it. The rounds of events let the
        // delayed deletion take place.
        m_frame->Destroy();
        Pump(3);
    }
    // Goes from task key to record row to chart item, since the view looks up its items by row.
    ChartItemHandle ItemOfKey(TaskKey key) { return m_window->View().ItemOfRow(Records().FindRowOfTaskKey(key)); }
    // The chart gives rectangles in the window's client coordinates, while the mouse simulator
    // wants screen coordinates. A failed lookup is reported, but the helper still returns a point.
    wxPoint ScreenCentreOf(ChartItemHandle item)
    {
        ChartRect rect;
        EXPECT_TRUE(m_window->View().Chart().GetItemRect(-1, item, rect));
        return m_window->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    }
    // The window's client area as the X server shows it.
    wxImage ReadBack() { return tvtest::ReadWindowBack(m_window); }

    tvplatform::WxClipboardWriter m_clipboard;  // the desktop's, as the program lends it
    wxFrame* m_frame = nullptr;
    CWBSViewWindow* m_window = nullptr;
    std::vector<TaskKey> m_paneSelections;
};

TEST_F(WBSViewWindowTest, ClickSelectsTheBoxUnderTheMouse)
{
    const CZEZadoCtrl& chart = m_window->View().Chart();
    EXPECT_EQ(chart.GetBoxCount(), 5);
    const ChartItemHandle item = ItemOfKey(3);
    ASSERT_NE(item, 0u);
    ChartRect rect;
    ASSERT_TRUE(chart.GetItemRect(-1, item, rect));
    const wxPoint screen = m_window->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(screen);
    Pump();
    mouse.MouseClick();
    Pump();
    EXPECT_EQ(m_window->View().GetCurrentItem(), item);
    ASSERT_FALSE(m_paneSelections.empty());
    // Looks at the last key reported, so selections sent earlier, while the window was being set
    // up, do not matter.
    EXPECT_EQ(m_paneSelections.back(), 3u);
}

TEST_F(WBSViewWindowTest, TheCurrentBoxShowsItsRedFrameOnScreen)
{
    const ChartItemHandle item = ItemOfKey(2);
    ASSERT_NE(item, 0u);
    // Selecting in the chart directly bypasses the mouse handlers, so SyncFromChart is called to
    // bring the window in line with the chart.
    m_window->View().Chart().SelectItem(item);
    m_window->SyncFromChart();
    ChartRect rect;
    ASSERT_TRUE(m_window->View().Chart().GetItemRect(-1, item, rect));
    const wxImage image = ReadBack();
    ASSERT_TRUE(image.IsOk());
    const int middleY = (rect.top + rect.bottom) / 2;
    // Checked first because reading a pixel outside the image is not allowed.
    ASSERT_LT(rect.right + 4, image.GetWidth());
    // Red, 4 pixels left of the box and 4 right of its last column.
    for (int x : {rect.left - 4, rect.right + 4}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(image.GetRed(x, middleY), 255);
        EXPECT_EQ(image.GetGreen(x, middleY), 0);
        EXPECT_EQ(image.GetBlue(x, middleY), 0);
    }
}

TEST_F(WBSViewWindowTest, CopyPutsCsvAndTextOnTheDesktopClipboard)
{
    // Task 1 is a summary, and copying it takes its subtasks along; that is why T3 is looked for
    // in the CSV below.
    m_window->View().Chart().SelectItem(ItemOfKey(1));
    m_window->SyncFromChart();
    ASSERT_TRUE(m_window->View().OnEditCopy());
    // Opened after the copy has finished, because the clipboard cannot be opened a second time
    // while it is open.
    wxClipboardLocker locker;
    // The locker offers just operator!, so the double negation turns it into a bool.
    ASSERT_TRUE(!!locker);
    EXPECT_TRUE(wxTheClipboard->IsSupported(wxDataFormat("text/csv")));
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->GetData(text));
    // T1 with its two subtasks, the outline as tabs.
    EXPECT_EQ(text.GetText().utf8_string().rfind("T1", 0), 0u) << text.GetText().utf8_string();
    wxCustomDataObject csv(wxDataFormat("text/csv"));
    ASSERT_TRUE(wxTheClipboard->GetData(csv));
    // The size is passed along because the clipboard's bytes need not end in a zero.
    const std::string bytes(static_cast<const char*>(csv.GetData()), csv.GetSize());
    EXPECT_NE(bytes.find("T3"), std::string::npos) << bytes;
}

TEST_F(WBSViewWindowTest, HoveringABoxAsksForItsTip)
{
    wxUIActionSimulator mouse;
    mouse.MouseMove(ScreenCentreOf(ItemOfKey(2)));
    Pump();
    // One pixel further, so there is a movement inside the box even if the pointer already stood
    // at its centre.
    mouse.MouseMove(ScreenCentreOf(ItemOfKey(2)) + wxPoint(1, 1));
    // The tip's delay is half a second.
    for (int i = 0; i < 100 && !m_window->View().ToolTip().IsShown(); ++i)
        Pump(1);
    // Skipped, not failed: some displays do not deliver the simulated pointer.
    if (!m_window->View().ToolTip().IsShown())
        GTEST_SKIP() << "the simulated pointer did not reach the window on this display";
    EXPECT_EQ(m_window->View().ToolTip().GetTitle(), "Task");
    EXPECT_EQ(m_window->View().ToolTip().GetText().rfind("ID: 2", 0), 0u);
}

TEST_F(WBSViewWindowTest, DraggingACalloutsUpperHalfMovesItAndUndoPutsItBack)
{
    CProjectWBSView& view = m_window->View();
    ASSERT_TRUE(view.OnCommand(ID_ADD_ANNOTATION2));  // a callout in the middle of the window
    Pump();
    CWBSViewStyle& style = *view.GetWBSStyle();
    ASSERT_EQ(style.GetCallouts().size(), 1u);
    const ChartItemHandle item = style.GetCalloutItem(0);
    ASSERT_NE(item, 0u);
    ChartRect rect;
    ASSERT_TRUE(view.Chart().GetItemRect(-5, item, rect));
    // A copy, since the drag and the Undo change the callout's own rectangle.
    const ChartRect before = style.GetCallouts()[0]->m_rect;
    // A quarter of the way down lies in the half that moves the callout: with top 100 and bottom
    // 180, the press is at 120.
    const wxPoint press = m_window->ClientToScreen(
        wxPoint((rect.left + rect.right) / 2, rect.top + (rect.bottom - rect.top) / 4));

    wxUIActionSimulator mouse;
    mouse.MouseMove(press);
    Pump();
    mouse.MouseDown();
    Pump();
    // The press alone makes the callout current; the drag begins with the first move.
    ASSERT_EQ(view.GetCurrentItem(), item);
    // The first move starts the drag's loop inside the mouse handler; the rest of the gesture
    // is sent once that loop runs, and reaches it through the toolkit's events.
    int waits = 0;
    bool sent = false;
    // A std::function, so that it can queue itself again while it waits.
    std::function<void()> finish = [&] {
        // Waits in steps of 5 ms, about a second at most. After that the gesture is sent anyway,
        // so the button does not stay down.
        if (tvplatform::ModalInputWindow() == 0 && ++waits < 200) {
            wxMilliSleep(5);
            wxTheApp->CallAfter(finish);
            return;
        }
        sent = true;
        mouse.MouseMove(press + wxPoint(40, 25));
        mouse.MouseMove(press + wxPoint(60, 30));
        mouse.MouseUp();
    };
    // Queued before the first move, because handling that move may enter the drag's loop and not
    // return until the button is up.
    wxTheApp->CallAfter(finish);
    mouse.MouseMove(press + wxPoint(10, 5));
    // No modal window is not enough to stop on: that is also true before the drag starts, so the
    // gesture must have been sent too.
    for (int i = 0; i < 200 && (tvplatform::ModalInputWindow() != 0 || !sent); ++i)
        Pump(1);
    Pump();
    ASSERT_EQ(tvplatform::ModalInputWindow(), 0u);
    const ChartRect after = style.GetCallouts()[0]->m_rect;
    // The pointer's way is in pixels and is converted for the callout's rectangle, so the
    // direction is checked and not the distance.
    EXPECT_GT(after.left, before.left) << "moved right";
    EXPECT_GT(after.top, before.top) << "moved down";
    // A move keeps the size, up to the rounding of the two corners' conversions.
    EXPECT_NEAR(after.right - after.left, before.right - before.left, 2);
    EXPECT_NEAR(after.bottom - after.top, before.bottom - before.top, 2);
    // The drag's several moves end up as one entry in the history.
    std::string undo;
    Doc().GetActionManager().GetUndoText(undo);
    EXPECT_EQ(undo, "Undo Move or Resize Callout");

    // Ctrl+Z in the frame's menus undoes it; the document's history does the same here.
    Doc().GetActionManager().Undo();
    Pump();
    // One Undo takes back the drag but not the adding of the callout, so the first callout is
    // still there to compare.
    EXPECT_EQ(style.GetCallouts()[0]->m_rect.left, before.left);
    EXPECT_EQ(style.GetCallouts()[0]->m_rect.top, before.top);
}

} // namespace
