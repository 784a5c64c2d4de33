// The WBS chart's window on a real display: the chart shows one box per task and a click with
// the real mouse selects a box and tells the panes.
#include "document/DocumentFixture.h"
#include "platform/ui/HostWindow.h"
#include "support/WxTestApp.h"
#include "views/WBSViewStyle.h"
#include "views/chartview/ProjectWBSView.h"
#include "views/ui/WBSViewWindow.h"

#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

// Registered before main; googletest takes ownership.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new tvtest::WxEnvironment("test_views_gui"));

void Pump(int rounds = 10)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(10);
    }
}

class WBSViewWindowTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        VandrelEntry();
        tvplatform::ReadToolkitSystemSettings();
        // Five tasks, the first with two below it and the fourth with one, hence the five boxes
        // expected later.
        MakeOutline({1, 2, 2, 1, 2});
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
        m_frame = new wxFrame(nullptr, wxID_ANY, "WBS", wxPoint(20, 20), wxSize(900, 700));
        SChartViewFrameHooks hooks;
        // The hook captures the fixture, so the window must not outlive it; TearDown destroys the
        // frame first.
        hooks.selectTaskInPane = [this](TaskKey key) { m_paneSelections.push_back(key); };
        m_window = new CWBSViewWindow(m_frame, Doc(), std::move(hooks));
        m_frame->Show();
        m_frame->Raise();
        Pump();
        // Runs after the frame is shown and its first events are handled; the second Pump()
        // handles the events this causes.
        m_window->View().OnInitialUpdate();
        Pump();
    }
    void TearDown() override
    {
        // The deletion is only queued, so the rounds that follow let it happen while the document
        // still exists.
        m_frame->Destroy();
        Pump(3);
    }
    ChartItemHandle ItemOfKey(TaskKey key) { return m_window->View().ItemOfRow(Records().FindRowOfTaskKey(key)); }

    wxFrame* m_frame = nullptr;
    CWBSViewWindow* m_window = nullptr;
    std::vector<TaskKey> m_paneSelections;
};

TEST_F(WBSViewWindowTest, ClickSelectsTheBoxUnderTheMouse)
{
    const CZEZadoCtrl& chart = m_window->View().Chart();
    EXPECT_EQ(chart.GetBoxCount(), 5);
    const ChartItemHandle item = ItemOfKey(3);
    // A handle of 0 means no item was found, and the rectangle below needs a real one.
    ASSERT_NE(item, 0u);
    ChartRect rect;
    ASSERT_TRUE(chart.GetItemRect(-1, item, rect));
    // The simulator takes screen coordinates, while the item's rectangle lies in the window's
    // client area.
    const wxPoint screen = m_window->ClientToScreen(wxPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    wxUIActionSimulator mouse;
    mouse.MouseMove(screen);
    Pump();
    mouse.MouseClick();
    Pump();
    EXPECT_EQ(m_window->View().GetCurrentItem(), item);
    // back() on an empty vector is undefined, so this check has to stop the test. Only the last
    // key counts, however often the hook was called.
    ASSERT_FALSE(m_paneSelections.empty());
    EXPECT_EQ(m_paneSelections.back(), 3u);
}

} // namespace
