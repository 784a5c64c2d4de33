// The status bar's zoom field in the real frame under Xvfb: it follows the zoom of the active
// chart after the View page's Zoom Out and Zoom In, clicked on the ribbon, and shows the task
// sheet's 100 % after a switch.
#include "FrameDocumentFixture.h"

#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "frame/RibbonLayout.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/CommandIds.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using framegui::ClickRibbonButton;
using framegui::Pump;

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
