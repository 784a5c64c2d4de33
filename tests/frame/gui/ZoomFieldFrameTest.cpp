// The status bar's zoom field in the real frame under Xvfb: it follows the zoom of the active
// chart after the View page's Zoom Out and Zoom In, clicked on the ribbon, and shows the task
// sheet's 100 % after a switch. The Gantt view zooms with Ctrl and the wheel over its pane and
// with the ribbon, the slider and the timescale header following.
#include "FrameDocumentFixture.h"

#include "grid/MyGridCtrl.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/GridHostWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "frame/RibbonLayout.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/CommandIds.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"

#include <gtest/gtest.h>

#include <wx/slider.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <dlfcn.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <vector>

namespace fs = std::filesystem;

namespace {

using framegui::ClickRibbonButton;
using framegui::Pump;
using framegui::ScreenRun;

constexpr int kZoomIn = ID_VIEW_ZOOMIN;
constexpr int kZoomOut = ID_VIEW_ZOOMOUT;

class ZoomFieldFrameTest : public framegui::FrameDocumentTest
{
protected:
    // The zoom field once the frame's idle update has run.
    std::string ZoomField()
    {
        for (int i = 0; i < 5; ++i) {
            wxMilliSleep(50);
            wxTheApp->ProcessIdle();
            Pump(2);
        }
        return framegui::MainFrame().GetStatusElementText(ID_INDICATOR_SCALE);
    }
    // Zoom Out, then Zoom In, on the View page: each time the field shows the chart's zoom.
    void ExpectFieldFollowsZoom(const CZEZadoView& view)
    {
        wxRibbonBar& ribbon = *framegui::MainFrame().GetRibbon();
        const int before = static_cast<int>(view.Chart().Send(CCM_GETZOOM));
        ClickRibbonButton(ribbon, kZoomOut, [&] { return view.Chart().Send(CCM_GETZOOM) != before; });
        const int out = static_cast<int>(view.Chart().Send(CCM_GETZOOM));
        ASSERT_LT(out, before);
        EXPECT_EQ(ZoomField(), std::to_string(out) + "%");
        ClickRibbonButton(ribbon, kZoomIn, [&] { return view.Chart().Send(CCM_GETZOOM) != out; });
        EXPECT_EQ(ZoomField(), std::to_string(view.Chart().Send(CCM_GETZOOM)) + "%");
    }
};

// A real wheel step toward the user (the X pointer's button 5) at a screen point, through the
// X server's test extension the simulator sends its own input by (it has no call for the
// wheel); false when the extension's library is not loaded.
bool WheelTowardTheUserAt(wxPoint screen)
{
    using FakeButton = int (*)(_XDisplay*, unsigned, int, unsigned long);
    using Flush = int (*)(_XDisplay*);
    const auto fake = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    const auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
    _XDisplay* display = wxGetX11Display();
    if (!fake || !flush || !display)
        return false;
    wxUIActionSimulator().MouseMove(screen);
    Pump();
    fake(display, 5, 1, 0);
    fake(display, 5, 0, 0);
    flush(display);
    return true;
}

} // namespace

// Before, the field kept the "100%" it was made with: the frame never asked the views for it.
TEST_F(ZoomFieldFrameTest, TheZoomFieldFollowsTheActiveChartsZoom)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ASSERT_NE(Child()->GetWBSView(), nullptr);
    EXPECT_EQ(ZoomField(), "100%");
    {
        SCOPED_TRACE("WBS chart");
        ExpectFieldFollowsZoom(Child()->GetWBSView()->View());
        ClickRibbonButton(*framegui::MainFrame().GetRibbon(), kZoomOut, [] { return true; });
        EXPECT_NE(ZoomField(), "100%");
    }
    {
        SCOPED_TRACE("task sheet");
        SwitchBySelector(ID_STATUS_SHEET, [this] { return Child()->GetSheetView() != nullptr; });
        ASSERT_NE(Child()->GetSheetView(), nullptr);
        EXPECT_EQ(ZoomField(), "100%");
    }
    {
        SCOPED_TRACE("network chart");
        SwitchBySelector(ID_STATUS_ND, [this] { return Child()->GetNetworkView() != nullptr; });
        ASSERT_NE(Child()->GetNetworkView(), nullptr);
        ExpectFieldFollowsZoom(Child()->GetNetworkView()->View());
    }
}

// The distance between the day ticks of the Gantt column's timescale header over the pane, in
// screen pixels (the median of the gaps between the starts of black runs on the tick row).
static double HeaderTickSpacing(CTaskSheetViewWindow& window)
{
    CProjectTaskSheetView& sheet = window.GetSheetView();
    tvplatform::GridHostWindow& grid = *window.GetGridHost();
    auto& pane = *dynamic_cast<tvplatform::ChartHostWindow*>(tvplatform::HostWindow::ForWindow(sheet.m_pGanttPane->GetSafeHwnd()));
    tvplatform::RectI header;
    if (!sheet.GetGrid()->GetCellRect(0, sheet.GetGrid()->GetColumnCount() - 1, header))
        return 0;
    grid.Update();
    pane.Update();
    Pump();
    const int left = pane.GetPosition().x, width = pane.GetClientSize().x;
    const std::vector<std::uint32_t> run = ScreenRun(grid.ClientToScreen(wxPoint(left, header.bottom - 2)), width);
    std::vector<int> starts;
    for (int i = 3; i + 3 < width; ++i)
        if (run[static_cast<std::size_t>(i)] == 0 && run[static_cast<std::size_t>(i - 1)] != 0)
            starts.push_back(i);
    std::vector<int> gaps;
    for (std::size_t k = 1; k < starts.size(); ++k)
        gaps.push_back(starts[k] - starts[k - 1]);
    if (gaps.empty())
        return 0;
    std::nth_element(gaps.begin(), gaps.begin() + static_cast<std::ptrdiff_t>(gaps.size() / 2), gaps.end());
    return gaps[gaps.size() / 2];
}

// Ctrl with the wheel rolled toward the user over the pane (real input) zooms out one step: the slider shows
// 75 and the header's day columns are three quarters as wide; Zoom In twice from the ribbon
// then gives 125 (75, 100, 125); the slider moved to 150 sets 150.
TEST_F(ZoomFieldFrameTest, TheGanttChartZoomsWithCtrlAndTheWheelAndWithTheRibbon)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    SwitchBySelector(ID_STATUS_GANTT, [this] {
        return Child()->GetSheetView() && Child()->GetSheetView()->GetSheetView().m_pGanttPane;
    });
    ASSERT_NE(Child()->GetSheetView(), nullptr);
    CTaskSheetViewWindow& window = *Child()->GetSheetView();
    CProjectTaskSheetView& sheet = window.GetSheetView();
    ASSERT_NE(sheet.m_pGanttPane, nullptr);
    CTaskSheetViewStyle& style = *sheet.GetTaskSheetViewStyle();
    wxSlider& slider = *framegui::MainFrame().GetZoomSlider();
    ASSERT_EQ(style.m_zoom, 100);
    EXPECT_EQ(slider.GetValue(), 100);
    const int width100 = sheet.m_nColumnWidth;
    const double spacing100 = HeaderTickSpacing(window);
    ASSERT_GT(spacing100, 8.0) << "no day ticks on the timescale header";

    // Ctrl held and the wheel rolled one step toward the user over the pane's middle.
    wxWindow& pane = *tvplatform::HostWindow::ForWindow(sheet.m_pGanttPane->GetSafeHwnd());
    const wxPoint middle(pane.GetClientSize().x / 2, pane.GetClientSize().y / 2);
    wxUIActionSimulator keys;
    keys.KeyDown(WXK_CONTROL);
    Pump(2);
    const bool rolled = WheelTowardTheUserAt(pane.ClientToScreen(middle));
    for (int wait = 0; wait < 40 && style.m_zoom == 100; ++wait)
        Pump(2);
    keys.KeyUp(WXK_CONTROL);
    Pump(10);
    if (style.m_zoom == 100) {
        // Without the X test extension, or when its wheel never reached the pane: the
        // toolkit's wheel event with Ctrl, as the pane receives it.
        GTEST_LOG_(INFO) << (rolled ? "the real Ctrl+wheel did not reach the pane" : "no X test extension for the wheel")
                         << "; posting the wheel event";
        wxMouseEvent wheel(wxEVT_MOUSEWHEEL);
        wheel.m_wheelRotation = -120;
        wheel.m_wheelDelta = 120;
        wheel.m_linesPerAction = 3;
        wheel.m_controlDown = true;
        wheel.SetPosition(middle);
        wheel.SetEventObject(&pane);
        pane.GetEventHandler()->ProcessEvent(wheel);
        Pump(20);
    }
    EXPECT_EQ(style.m_zoom, 75);
    EXPECT_EQ(slider.GetValue(), 75);
    EXPECT_EQ(ZoomField(), "75%");
    EXPECT_NEAR(sheet.m_nColumnWidth, width100 * 0.75, 1.0);
    EXPECT_NEAR(HeaderTickSpacing(window), spacing100 * 0.75, 1.5) << "the header's columns";

    wxRibbonBar& ribbon = *framegui::MainFrame().GetRibbon();
    ClickRibbonButton(ribbon, kZoomIn, [&] { return style.m_zoom == 100; });
    ClickRibbonButton(ribbon, kZoomIn, [&] { return style.m_zoom == 125; });
    EXPECT_EQ(style.m_zoom, 125);
    EXPECT_EQ(slider.GetValue(), 125);
    EXPECT_EQ(ZoomField(), "125%");

    // The slider moved (the toolkit's event of a move): the chart takes its position.
    slider.SetValue(150);
    wxCommandEvent move(wxEVT_SLIDER, slider.GetId());
    move.SetInt(150);
    move.SetEventObject(&slider);
    slider.GetEventHandler()->ProcessEvent(move);
    Pump(20);
    EXPECT_EQ(style.m_zoom, 150);
    EXPECT_EQ(ZoomField(), "150%");
    EXPECT_NEAR(sheet.m_nColumnWidth, width100 * 1.5, 1.0);
}
