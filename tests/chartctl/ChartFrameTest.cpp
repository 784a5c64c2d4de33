/*
 * Tests the chart's view: zoom, scrolling, coordinate conversion and painting. Most tests set the
 * extent directly on the window object instead of inserting items, then send keys, wheel turns or
 * chart messages and read back the scroll origin, zoom or scroll bars. The expected numbers follow
 * from the fixture's 400 × 300 client: at 96 dpi and 144 units per inch a pixel is 1.5 units, so
 * the view spans 600 × 450 units at 100 percent. The scroll area adds a margin of 36 units on each
 * side of the extent.
 */
#include "ChartFixture.h"

#include "graphics/Bitmap.h"

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

namespace {

PointI Origin(ChartFixture& f, tvplatform::WindowHandle chart)
{
    ChartPoint p;
    tvplatform::SendWindowMessage(chart, CCM_GETSCROLLPOS, 0, reinterpret_cast<tvplatform::LParam>(&p));
    (void)f;
    return PointI{p.x, p.y};
}

// Ctrl is a key state outside the message, so it is set before the key is sent and cleared
// afterwards, or it would affect the keys that follow.
void Key(tvplatform::WindowHandle chart, unsigned key, bool ctrl = false)
{
    tvplatform::SetKeyDown(tvplatform::kVkControl, ctrl);
    tvplatform::SendWindowMessage(chart, tvplatform::kMsgKeyDown, key, 1);
    tvplatform::SetKeyDown(tvplatform::kVkControl, false);
}

} // namespace

TEST_F(ChartFixture, ZoomIsLimitedInFixedModeAndFittedNeverAboveOneHundred)
{
    Window().SetExtent(RectI{0, 0, 6000, 2000});
    struct Case
    {
        const char* name;
        int mode;
        int percent;
        int zoom;
    };
    const Case cases[] = {{"too small", 0, 5, 10}, {"too large", 0, 1000, 400}, {"plain", 0, 150, 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Send(CCM_SETZOOM, c.mode, c.percent), c.zoom);
        EXPECT_EQ(Send(CCM_GETZOOM), c.zoom);
    }
    // Fit the width: the client shows 600 units at 100 %, the scroll area is 6072 wide.
    int fitted = static_cast<int>(Send(CCM_SETZOOM, 2, 250));
    EXPECT_EQ(fitted, tvplatform::MulDiv(600, 100, 6072));
    EXPECT_EQ(Send(CCM_GETZOOMMODE), 2);
    // With margins this chart is 172 units square, which could be enlarged to about 261 percent
    // before its height filled the view.
    Window().SetExtent(RectI{0, 0, 100, 100});
    EXPECT_EQ(Send(CCM_SETZOOM, 3, 0), 100);  // a small chart is not blown up
}

TEST_F(ChartFixture, UnitsPerInchSetMarginsToAQuarterInch)
{
    // A quarter inch at 288 units per inch is 72.
    Send(CCM_SETUNITSPERINCH, 288);
    ChartOptionsRecord options;
    Send(CCM_GETOPTIONS, 0, &options);
    EXPECT_EQ(options.marginX, 72);
    EXPECT_EQ(options.marginY, 72);
    EXPECT_EQ(Send(CCM_GETUNITSPERINCH), 288);
}

TEST_F(ChartFixture, CustomHorizontalStepScrollsByWholeSteps)
{
    Send(CCM_SETLINESTEPS, 30, 0);
    Window().SetExtent(RectI{0, 0, 5000, 3000});
    // The line step still reads 40 although the keys move by the custom 30, so the two values are
    // held apart. 30 units are exactly 20 pixels, so snapping does not disturb the expected
    // origins.
    EXPECT_EQ(Window().m_lineStep.cx, 40);
    std::vector<int> xs;
    for (int i = 0; i < 3; ++i) {
        Key(m_chart, tvplatform::kVkRight);
        xs.push_back(Origin(*this, m_chart).x);
    }
    EXPECT_EQ(xs, (std::vector<int>{30, 60, 90}));
    Key(m_chart, tvplatform::kVkLeft);
    EXPECT_EQ(Origin(*this, m_chart).x, 60);
}

TEST_F(ChartFixture, KeysScrollWithinTheScrollAreaAndCtrlEndShowsTheCorner)
{
    CChartWnd& wnd = Window();
    wnd.SetExtent(RectI{0, 0, 5000, 3000});
    Key(m_chart, tvplatform::kVkEnd, true);
    PointI origin = Origin(*this, m_chart);
    // Scroll origins snap to whole pixels (3 units for 2 pixels here).
    EXPECT_NEAR(origin.x + wnd.m_windowExt.cx, 5000 + 36, 1);
    EXPECT_NEAR(origin.y + wnd.m_windowExt.cy, 3000 + 36, 1);
    Key(m_chart, tvplatform::kVkPageDown);  // already at the bottom
    EXPECT_EQ(Origin(*this, m_chart), origin);
    Key(m_chart, tvplatform::kVkHome, true);
    EXPECT_EQ(Origin(*this, m_chart), (PointI{-36, -36}));
    // The scroll bars follow: range up to the scroll area's right edge, page = window extent.
    tvplatform::ScrollBarInfo bar = tvplatform::GetScrollBar(m_chart, tvplatform::ScrollBarKind::Horizontal);
    EXPECT_NEAR(bar.maximum, 5036, 1);
    EXPECT_EQ(bar.page, wnd.m_windowExt.cx);
    EXPECT_EQ(bar.position, -36);
}

TEST_F(ChartFixture, NetworkChartsScrollPastTheirEdgesWithTheKeys)
{
    ChartOptionsRecord options;
    options.mask = CCOF_LAYOUT;
    options.layoutMode = 1;
    Send(CCM_SETOPTIONS, 0, &options);
    CChartWnd& wnd = Window();
    wnd.SetExtent(RectI{0, 0, 1000, 1000});
    // Ctrl+End goes to the regular corner first, so the single steps after it have to pass the
    // edge. The scroll bar's maximum still stays at 1000 + 36.
    Key(m_chart, tvplatform::kVkEnd, true);
    PointI end = Origin(*this, m_chart);
    Key(m_chart, tvplatform::kVkRight);
    Key(m_chart, tvplatform::kVkDown);
    PointI beyond = Origin(*this, m_chart);
    EXPECT_GT(beyond.x, end.x);
    EXPECT_GT(beyond.y, end.y);
    EXPECT_NEAR(tvplatform::GetScrollBar(m_chart, tvplatform::ScrollBarKind::Horizontal).maximum, 1036, 1);
    EXPECT_EQ(Send(CCM_SCROLLSTEP, tvplatform::kVkRight, 0), 1);
}

TEST_F(ChartFixture, ExternalVerticalScrollingRemovesTheVerticalRange)
{
    ChartOptionsRecord options;
    options.mask = CCOF_LAYOUT;
    // Mode 2 reads back as layout mode 1. The chart is far taller than the view, so the empty
    // vertical range comes from the mode and not from the chart's size.
    options.layoutMode = 2;
    Send(CCM_SETOPTIONS, 0, &options);
    Window().SetExtent(RectI{0, 0, 3000, 3000});
    ChartOptionsRecord read;
    Send(CCM_GETOPTIONS, 0, &read);
    EXPECT_EQ(read.layoutMode, 1);
    tvplatform::ScrollBarInfo v = tvplatform::GetScrollBar(m_chart, tvplatform::ScrollBarKind::Vertical);
    EXPECT_EQ(v.maximum, v.minimum);
}

TEST_F(ChartFixture, SmallChartSitsCentredWhateverOriginIsAsked)
{
    CChartWnd& wnd = Window();
    ChartOptionsRecord options;
    options.mask = CCOF_CENTER;
    options.centre = 1;
    Send(CCM_SETOPTIONS, 0, &options);
    wnd.SetExtent(RectI{0, 0, 200, 100});
    ChartPoint asked{500, 500};
    Send(CCM_SETSCROLLPOS, 0, &asked);
    PointI origin = Origin(*this, m_chart);
    // The scroll area (-36 .. 236) sits in the middle of the 600 × 450 view.
    EXPECT_NEAR(origin.x, -36 - (600 - 272) / 2, 2);
    EXPECT_NEAR(origin.y, -36 - (450 - 172) / 2, 2);
}

TEST_F(ChartFixture, SetScrollPosDoesNotClamp)
{
    Window().SetExtent(RectI{0, 0, 1000, 1000});
    // Both values lie far outside the scroll area of -36 to 1036, one on each side, and must come
    // back unchanged except for pixel snapping.
    ChartPoint asked{-3000, 9000};
    Send(CCM_SETSCROLLPOS, 0, &asked);
    PointI origin = Origin(*this, m_chart);
    EXPECT_NEAR(origin.x, -3000, 2);
    EXPECT_NEAR(origin.y, 9000, 2);
}

TEST_F(ChartFixture, ClientAndChartPointsConvertBothWays)
{
    Window().SetExtent(RectI{0, 0, 5000, 5000});
    Send(CCM_SETZOOM, 0, 200);
    ChartPoint p{100, 60};
    Send(CCM_CLIENTTOCHART, 0, &p);
    PointI origin = Origin(*this, m_chart);
    EXPECT_EQ(p.x, origin.x + 75);  // 100 px at 96 dpi and 200 % = 75 units at 144 per inch
    EXPECT_EQ(p.y, origin.y + 45);
    // Converts the same record back in place, so the round trip must restore the pixels exactly.
    Send(CCM_CHARTTOCLIENT, 0, &p);
    EXPECT_EQ(p.x, 100);
    EXPECT_EQ(p.y, 60);
}

TEST_F(ChartFixture, WheelScrollsAndZoomsWithCtrlAndRightClickKeepsTheZoom)
{
    Window().SetExtent(RectI{0, 0, 5000, 5000});
    PointI before = Origin(*this, m_chart);
    auto wheel = [&](unsigned keys, int delta) {
        // The key flags go in the low word and the turn in the high word. The cast to 16 bits
        // stops a negative delta from spreading its sign into the upper bits: -120 becomes 0xFF88.
        tvplatform::WParam w = (keys & 0xFFFF) | (static_cast<tvplatform::WParam>(static_cast<std::uint16_t>(delta)) << 16);
        Send(tvplatform::kMsgMouseWheel, w, 0);
    };
    wheel(0, -120);  // towards the user: down one line
    EXPECT_EQ(Origin(*this, m_chart).y, before.y + Window().m_lineStep.cy);
    wheel(tvplatform::kMouseControl, 120);
    EXPECT_EQ(Send(CCM_GETZOOM), 110);
    // Each notch changes the zoom by 10 points, so two notches back lead from 110 through 100 to
    // 90.
    wheel(tvplatform::kMouseControl, -120);
    wheel(tvplatform::kMouseControl, -120);
    EXPECT_EQ(Send(CCM_GETZOOM), 90);
    // The click position is packed with x in the low word and y in the high word, and the
    // notification must return the same client pixels.
    Send(tvplatform::kMsgRButtonDown, 0, 20 | (30 << 16));
    EXPECT_EQ(Send(CCM_GETZOOM), 90);
    ASSERT_FALSE(s_notes.empty());
    EXPECT_EQ(s_notes.back().hdr.code, NM_RCLICK);
    EXPECT_EQ(s_notes.back().x, 20);
    EXPECT_EQ(s_notes.back().y, 30);
}

TEST_F(ChartFixture, PaintingRedrawsOnlyTheInvalidRectangle)
{
    Insert(CCI_ROOT, "Root");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    tvplatform::Bitmap screen(400, 300);
    // Green stands for the old screen content, so a pixel that was not repainted can be told from
    // the white background.
    screen.Fill(0x00FF00);
    {
        tvplatform::DeviceContext dc(screen);
        // Right and bottom are exclusive: pixel (59, 49) is the last one repainted, while column
        // 60 keeps its green.
        RectI invalid{10, 20, 60, 50};
        Send(tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), reinterpret_cast<tvplatform::LParam>(&invalid));
    }
    EXPECT_EQ(screen.PixelAt(9, 30), 0x00FF00u);
    EXPECT_EQ(screen.PixelAt(60, 30), 0x00FF00u);
    EXPECT_EQ(screen.PixelAt(30, 19), 0x00FF00u);
    EXPECT_EQ(screen.PixelAt(10, 20), 0xFFFFFFu);
    EXPECT_EQ(screen.PixelAt(59, 49), 0xFFFFFFu);
}
