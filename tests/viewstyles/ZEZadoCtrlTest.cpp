/*
 * Exercises the edge hit tests on plain rectangles, then a chart control through its wrapper
 * class: walking the item tree, reading and setting item values, and drawing into bitmaps and
 * vector pictures. The control tests build items in the fixture's chart and read the result back
 * through the same control. Where positions, visibility or pixels are checked, Update runs first,
 * so that measuring and layout have taken in the new items. The render tests share one red box and
 * its extent, from which they work out the expected pixels.
 */
#include "ViewsFixture.h"

#include "graphics/Bitmap.h"
#include "graphics/VectorSurface.h"
#include "support/TestSupport.h"
#include "viewstyles/EdgeHitTest.h"

#include <gtest/gtest.h>

namespace {

// One point and the code expected for it; name goes into the trace, so that a failing row can be
// told from the others in the same loop.
struct SEdgeCase
{
    const char* name;
    int x, y;
    int expected;
};

// Codes 1 to 4 are top, left, bottom and right, 5 to 8 the corners, 0 the inside and -1 the
// outside. A corner wins over its sides: (4, 4) lies in both the left and the top band and must
// give 5. The box is half open, so x = 100 is already outside, and the left band is eight units
// wide, x = 0 to 7.
TEST(EdgeHitTest, CodesOfTheEdgesOfABox)
{
    const ChartRect box{0, 0, 100, 40};
    const SEdgeCase cases[] = {
        {"left", 4, 20, 2},          {"right", 96, 20, 4},        {"top", 50, 4, 1},
        {"bottom", 50, 36, 3},       {"top-left", 4, 4, 5},       {"bottom-right", 96, 36, 8},
        {"top-right", 96, 4, 6},     {"bottom-left", 4, 36, 7},   {"inside", 50, 20, 0},
        {"right edge is outside", 100, 20, -1}, {"left of the box", -1, 20, -1},
        {"last inside column of the left band", 7, 20, 2}, {"first column past it", 8, 20, 0},
    };
    for (const SEdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitTestRectEdge(box, ChartPoint{c.x, c.y}), c.expected);
    }
}

// The half test takes two units off the band, leaving x = 0 to 5, and splits the inside at the
// middle of the height. In a box 40 high, y = 20 still counts as the upper half and gives 0, while
// y = 21 gives 9.
TEST(EdgeHitTest, HalfTestHasNarrowerBandsAndALowerHalf)
{
    const ChartRect box{0, 0, 100, 40};
    const SEdgeCase cases[] = {
        {"band is two units narrower: upper half", 7, 20, 0},
        {"band is two units narrower: lower half", 7, 21, 9},
        {"still the left band", 5, 20, 2},
        {"one unit outside stays outside", -1, 20, -1},
        {"one unit below stays outside", 50, 40, -1},
        {"top band", 50, 5, 1},
    };
    for (const SEdgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HitTestRectEdgeOrHalf(box, ChartPoint{c.x, c.y}), c.expected);
    }
    EXPECT_EQ(HitTestRectEdge(box, ChartPoint{7, 20}), 2);
}

// A third of the width caps the band, so the left and right bands cannot meet in a narrow box. In
// the half test the right band starts at 12 - 2 = 10, which is why x = 9 is still inside. The
// points at y = 40 stay above the middle at 50, so inside reads as 0 and not 9.
TEST(EdgeHitTest, NarrowBoxesGetAThirdOfTheirWidth)
{
    const ChartRect narrow{0, 0, 12, 100};
    // Plain test: bands of 12 / 3 = 4 units; the half test: 2 units.
    EXPECT_EQ(HitTestRectEdge(narrow, ChartPoint{3, 50}), 2);
    EXPECT_EQ(HitTestRectEdge(narrow, ChartPoint{4, 50}), 0);
    EXPECT_EQ(HitTestRectEdgeOrHalf(narrow, ChartPoint{1, 40}), 2);
    EXPECT_EQ(HitTestRectEdgeOrHalf(narrow, ChartPoint{2, 40}), 0);
    EXPECT_EQ(HitTestRectEdgeOrHalf(narrow, ChartPoint{9, 40}), 0);
    EXPECT_EQ(HitTestRectEdgeOrHalf(narrow, ChartPoint{10, 40}), 4);
}

TEST(EdgeHitTest, ExtremeRectanglesDoNotOverflow)
{
    // INT32_MAX - INT32_MIN does not fit a signed 32-bit integer, so a width or height taken in
    // plain int would overflow here.
    const ChartRect wide{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    EXPECT_EQ(HitTestRectEdge(wide, ChartPoint{INT32_MIN, 0}), 2);
    EXPECT_EQ(HitTestRectEdgeOrHalf(wide, ChartPoint{0, 1}), 9);
    // One unit wide: 1 / 3 is 0, and two units less leaves no band, so even the leftmost column
    // counts as inside, in the upper half.
    const ChartRect thin{INT32_MIN, 0, INT32_MIN + 1, 1};
    EXPECT_EQ(HitTestRectEdgeOrHalf(thin, ChartPoint{INT32_MIN, 0}), 0);
}

class ZEZadoCtrlTest : public ViewsTest
{
protected:
    // The 7 is the item's data value; tests using this helper look at the item's place in the
    // tree, not at its data.
    ChartItemHandle Add(ChartItemHandle parent, const char* text)
    {
        return m_chart.InsertItem(text, 7, parent, 0, 0, 0, 0);
    }
};

TEST_F(ZEZadoCtrlTest, WalksFollowTheTree)
{
    const ChartItemHandle root = Add(CCI_ROOT, "root");
    const ChartItemHandle a = Add(root, "a"), b = Add(root, "b");
    const ChartItemHandle a1 = Add(a, "a1"), a2 = Add(a, "a2");
    const ChartItemHandle b1 = Add(b, "b1");
    std::vector<ChartItemHandle> order;
    for (ChartItemHandle item = m_chart.GetRootItem(); item; item = m_chart.GetNextItemPreorder(item))
        order.push_back(item);
    EXPECT_EQ(order, (std::vector<ChartItemHandle>{root, a, a1, a2, b, b1}));
    EXPECT_EQ(m_chart.GetNextItemPreorder(b1), 0u) << "the last item";
    EXPECT_EQ(m_chart.GetNextItemPreorder(a2), b) << "a leaf whose parent has a next sibling";
    // Passing over a's children goes straight to its sibling b; root has no sibling, so the walk
    // ends with 0.
    EXPECT_EQ(m_chart.GetNextItemSkipChildren(a), b);
    EXPECT_EQ(m_chart.GetNextItemSkipChildren(root), 0u);
    // Descent is strict: an item does not count as its own descendant.
    EXPECT_FALSE(m_chart.IsDescendantOf(a1, a1));
    EXPECT_TRUE(m_chart.IsDescendantOf(a1, root));
    EXPECT_FALSE(m_chart.IsDescendantOf(a1, b));
    EXPECT_FALSE(m_chart.AreSiblings(root, root)) << "no parent";
    EXPECT_TRUE(m_chart.AreSiblings(a, b));
    EXPECT_FALSE(m_chart.AreSiblings(a1, b1));
    m_chart.Update(CCU_MEASUREALL | CCU_RELAYOUT);
    EXPECT_TRUE(m_chart.IsItemDisplayed(a1));
    // Action 1 collapses a. That hides a1 but must leave the expanded state of b alone.
    m_chart.Expand(1, a);
    EXPECT_FALSE(m_chart.IsItemDisplayed(a1)) << "inside a collapsed summary";
    EXPECT_FALSE(m_chart.IsItemExpanded(a));
    EXPECT_TRUE(m_chart.IsItemExpanded(b));
}

TEST_F(ZEZadoCtrlTest, NearestNeighbourPrefersTheFirstDirectionOnATie)
{
    ChartOptionsRecord network;
    network.mask = CCOF_LAYOUT;
    network.layoutMode = 1;
    m_chart.Send(CCM_SETOPTIONS, 0, &network);
    const ChartItemHandle root = Add(CCI_ROOT, "root");
    const ChartItemHandle centre = Add(root, "c"), left = Add(root, "l"), above = Add(root, "u");
    m_chart.Update(CCU_MEASUREALL);
    // The root goes far away so that it does not compete. Left and above each sit 600 units from
    // the centre, one in x and one in y, which makes the tie.
    m_chart.PlaceItem(root, 5000, 5000, true);
    m_chart.PlaceItem(centre, 1000, 1000, true);
    m_chart.PlaceItem(left, 400, 1000, true);
    m_chart.PlaceItem(above, 1000, 400, true);
    m_chart.Update(CCU_RELAYOUT);
    // Both directions must find their item first; otherwise the tie below would be won for lack of
    // a rival.
    ASSERT_EQ(m_chart.GetNextItem(12, centre), left);
    ASSERT_EQ(m_chart.GetNextItem(14, centre), above);
    EXPECT_EQ(m_chart.GetNearestNeighbourItem(centre), left);
    // Now above is 300 units away against 600 for left, so distance decides instead of the order
    // of directions.
    m_chart.PlaceItem(above, 1000, 700, true);
    m_chart.Update(CCU_RELAYOUT);
    EXPECT_EQ(m_chart.GetNearestNeighbourItem(centre), above) << "strictly nearer";
}

// Zero is a valid data value, so an unknown handle has to answer -1 to be told apart from an item
// whose data is 0.
TEST_F(ZEZadoCtrlTest, UnknownItemsAnswerNoRowRatherThanRowZero)
{
    const ChartItemHandle root = m_chart.InsertItem("root", 0, CCI_ROOT, 3, 0, 0, 2);
    EXPECT_EQ(m_chart.GetItemData(root), 0);
    EXPECT_EQ(m_chart.GetItemStyle(root), 3);
    EXPECT_EQ(m_chart.GetItemCategory(root), 2);
    EXPECT_TRUE(m_chart.IsCalloutItem(root));
    const ChartItemHandle unknown = root + 1000;
    EXPECT_EQ(m_chart.GetItemData(unknown), -1);
    EXPECT_EQ(m_chart.GetItemStyle(unknown), -1);
    EXPECT_EQ(m_chart.GetItemCategory(unknown), -1);
    EXPECT_FALSE(m_chart.IsItemExpanded(unknown));
    EXPECT_FALSE(m_chart.IsItemHidden(unknown));
    EXPECT_FALSE(m_chart.IsItemMarked(unknown));
    EXPECT_FALSE(m_chart.IsCalloutItem(0));
}

TEST_F(ZEZadoCtrlTest, CallsOnADestroyedWindowAnswerNothingAndLogTheCheck)
{
    const ChartItemHandle root = m_chart.InsertItem("root", 4, CCI_ROOT, 0, 0, 0, 0);
    // The wrapper keeps its handle after the window is destroyed below, so the later calls go to a
    // window that is gone.
    CZEZadoCtrl gone(tvplatform::CreateWindowOfClass(kChartWindowClass, m_main, 0, 100, 100));
    const ChartItemHandle item = gone.InsertItem("x", 3, CCI_ROOT, 0, 0, 0, 0);
    ASSERT_NE(item, 0u);
    tvplatform::DestroyWindowHandle(gone.GetSafeHwnd());
    // Capturing starts after the destruction, so the count covers what the calls below log and not
    // the teardown itself.
    tvtest::LogCapture log;
    EXPECT_EQ(gone.InsertItem("y", 1, CCI_ROOT, 0, 0, 0, 0), 0u);
    EXPECT_EQ(gone.GetItemData(item), -1);
    EXPECT_EQ(gone.GetItemStyle(item), -1);
    EXPECT_FALSE(gone.IsItemExpanded(item));
    EXPECT_EQ(gone.GetRootItem(), 0u);
    EXPECT_EQ(gone.GetNextItemPreorder(item), 0u);
    EXPECT_EQ(gone.GetNearestNeighbourItem(item), 0u);
    EXPECT_EQ(gone.GetBoxCount(), 0);
    SChartPageGrid grid;
    // A marker value: if the failing call wrote to the grid, 77 would be lost.
    grid.pageFlag = 77;
    EXPECT_FALSE(gone.GetPageGrid(grid));
    EXPECT_EQ(grid.pageFlag, 77) << "untouched";
    tvplatform::Bitmap picture;
    EXPECT_FALSE(gone.CreateChartBitmap(m_drawing, picture, 0xFFFFFF, 100, 0, 0, 0, 0, 0));
    EXPECT_GE(log.Count(), 4);
    EXPECT_NE(log.Text().find("Assertion failure in fscmn"), std::string::npos);
    EXPECT_EQ(m_chart.GetItemData(root), 4) << "another window is not disturbed";
}

TEST_F(ZEZadoCtrlTest, ItemSettersReachTheItem)
{
    const ChartItemHandle root = m_chart.InsertItem("a\tb", 5, CCI_ROOT, 1, 1, 0, 0);
    m_chart.SetItemTextAndFormats(root, "c", 0, 1);
    m_chart.SetItemListMode(root, 3);
    // The width group comes first and the height group second, as the wdgrp and htgrp checks below
    // show; swapping them would compile without complaint.
    m_chart.SetItemSizeGroups(root, 4, 6);
    m_chart.SetItemStem(root, -40);
    m_chart.SetItemAlignConnectors(root, true);
    m_chart.SetItemStyleOne(root);
    // The mask names the fields that are read back below; a new check on another field needs its
    // flag added here.
    const ChartItemRecord r = ItemRecord(root, CCIF_TEXT | CCIF_PROGRESS1 | CCIF_PROGRESS2 | CCIF_LISTMODE | CCIF_HTGRP |
                                                   CCIF_WDGRP | CCIF_STEM | CCIF_CONALIGN | CCIF_STYLE);
    EXPECT_STREQ(r.text, "c");
    EXPECT_EQ(r.progress1, 0);
    EXPECT_EQ(r.progress2, 1);
    EXPECT_EQ(r.listmode, 3);
    EXPECT_EQ(r.wdgrp, 4);
    EXPECT_EQ(r.htgrp, 6);
    EXPECT_EQ(r.stem, -40);
    EXPECT_EQ(r.conalign, 1);
    EXPECT_EQ(r.style, 1);
    EXPECT_EQ(m_chart.SetBackgroundColor(0x123456), 1);
    EXPECT_EQ(m_chart.GetBackgroundColor(), 0x123456u);
    EXPECT_EQ(m_chart.GetLayoutMode(), 0);
    SChartPageGrid grid;
    grid.pages[0] = 1440 * 8;
    grid.pages[1] = 1440 * 10;
    grid.breakColor = 0xFF;
    m_chart.SetPageGrid(grid);
    SChartPageGrid back;
    ASSERT_TRUE(m_chart.GetPageGrid(back));
    EXPECT_EQ(back.pages[0], 1440 * 8);
    EXPECT_EQ(back.breakColor, 0xFFu);
}

class ZEZadoRenderTest : public ZEZadoCtrlTest
{
protected:
    // The base set-up runs first because the chart used here comes from it. The extent is taken
    // after Update, once the box has been measured and laid out; changing the box later makes
    // m_extent stale.
    void SetUp() override
    {
        ZEZadoCtrlTest::SetUp();
        // One red-filled box.
        ChartCellRecord cell;
        cell.partNumber = 0;
        m_chart.Send(CCM_SETCELLFORMAT, 0, &cell);
        m_root = m_chart.InsertItem("box", 0, CCI_ROOT, 0, 0, 0, 0);
        ChartBorderRecord border;
        border.mask = CCBF_BKCOLOR;
        // The red component is the low byte of a colour value, so 0x0000FF is red and 0xFF0000
        // would be blue.
        border.backColor = 0x0000FF;
        m_chart.Send(CCM_SETITEMBORDER, m_root, &border);
        m_chart.Update(CCU_MEASUREALL | CCU_RELAYOUT);
        m_extent = m_chart.GetExtent();
    }
    ChartItemHandle m_root = 0;
    ChartRect m_extent;
};

TEST_F(ZEZadoRenderTest, BitmapOfTwoInchesAtNinetySixDotsIsHundredNinetyTwoPixels)
{
    ASSERT_EQ(m_chart.GetUnitsPerInch(), 144);
    const int width = m_extent.right - m_extent.left;
    // The last margin, 288 - width, fills the picture up to 288 units; a wider box would make it
    // negative. 288 units at 144 per inch are 2 inches, hence 192 pixels at 96 dots per inch, and
    // half of that at 50 percent zoom.
    ASSERT_LE(width, 288);
    tvplatform::Bitmap picture;
    ASSERT_TRUE(m_chart.CreateChartBitmap(m_drawing, picture, 0xFFFFFF, 100, 0, 0, 0, 0, 288 - width));
    EXPECT_EQ(picture.Width(), 192);
    tvplatform::Bitmap zoomed;
    ASSERT_TRUE(m_chart.CreateChartBitmap(m_drawing, zoomed, 0xFFFFFF, 50, 0, 0, 0, 0, 288 - width));
    EXPECT_EQ(zoomed.Width(), 96);
    // The box's fill inside its rectangle, the background outside.
    ChartRect box;
    ASSERT_TRUE(m_chart.GetItemRect(-6, m_root, box));
    // The middle of the box, made relative to the extent and scaled from 144 units to 96 pixels
    // per inch. No left or top margin is added, since both were passed as 0.
    const int cx = ((box.left + box.right) / 2 - m_extent.left) * 96 / 144;
    const int cy = ((box.top + box.bottom) / 2 - m_extent.top) * 96 / 144;
    EXPECT_EQ(picture.PixelAt(cx, cy), 0x0000FFu);
    EXPECT_EQ(picture.PixelAt(picture.Width() - 1, picture.Height() - 1), 0xFFFFFFu);
}

TEST_F(ZEZadoRenderTest, BlackAndWhiteIsMonochromeOnWhiteWhateverTheBackground)
{
    tvplatform::Bitmap picture;
    // The green background is passed on purpose: the corner pixel lies in the 10-unit margin and
    // must still come out white.
    ASSERT_TRUE(m_chart.CreateChartBitmap(m_drawing, picture, 0x00FF00, 100, 1, 10, 10, 10, 10));
    EXPECT_EQ(picture.PixelAt(0, 0), 0xFFFFFFu);
    // Without this flag a completely white picture would pass the pixel loop.
    bool black = false;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const tvplatform::ColorValue c = picture.PixelAt(x, y);
            ASSERT_TRUE(c == 0 || c == 0xFFFFFFu) << x << "," << y;
            black = black || c == 0;
        }
    EXPECT_TRUE(black) << "the box's outline and text";
}

TEST_F(ZEZadoRenderTest, PointsComeBackAsPixels)
{
    // The points are converted in place. 288 by 144 units are drawn into 400 by 200 pixels, so the
    // second point lands at 144 * 400 / 288 = 200 and 72 * 200 / 144 = 100.
    ChartPoint points[2] = {{m_extent.left, m_extent.top}, {m_extent.left + 144, m_extent.top + 72}};
    tvplatform::Bitmap picture;
    const ChartRect drawn{m_extent.left, m_extent.top, m_extent.left + 288, m_extent.top + 144};
    ASSERT_TRUE(m_chart.DrawChartIntoBitmap(m_drawing, picture, 0xFFFFFF, 400, 200, drawn, 0, points, 2));
    EXPECT_EQ(points[0].x, 0);
    EXPECT_EQ(points[0].y, 0);
    EXPECT_EQ(points[1].x, 200);
    EXPECT_EQ(points[1].y, 100);
    EXPECT_FALSE(m_chart.DrawChartIntoBitmap(m_drawing, picture, 0, 0, 10, m_extent, 0, nullptr, 0))
        << "no bitmap of no width";
}

TEST_F(ZEZadoRenderTest, VectorPictureReachesTwentyUnitsBeyondTheExtent)
{
    // Yellow differs from the white of the replay, so a window background leaking into the
    // recording would show. The colour 0xFFFFFFFF passed next asks for no fill.
    m_chart.SetBackgroundColor(0x00FFFF);
    auto plain = m_chart.CreateChartMetafile(m_drawing, 0xFFFFFFFFu, {}, 0);
    ASSERT_TRUE(plain);
    // 72 points per inch, 144 chart units per inch: a point is two units; one pixel per point.
    // A recording is replayed onto white.
    const tvplatform::Bitmap picture = plain->Render(1.0);
    // The 40 is 20 units on both sides; adding 1 before halving rounds an odd number of units up
    // to a whole pixel.
    EXPECT_EQ(picture.Width(), (m_extent.right - m_extent.left + 40 + 1) / 2);
    EXPECT_EQ(picture.PixelAt(0, 0), 0xFFFFFFu) << "no fill, not even the window's background";
    EXPECT_EQ(picture.PixelAt(10, 10), 0xFFFFFFu) << "20 units are 10 points of margin";
    auto filled = m_chart.CreateChartMetafile(m_drawing, 0x00FF00, {}, 0);
    ASSERT_TRUE(filled);
    EXPECT_EQ(filled->Render(1.0).PixelAt(0, 0), 0x00FF00u);
    tvtest::TempDir dir;
    const auto file = dir / "chart.svg";
    // With a file name the picture is also written to disk, so the test looks for the SVG tag in
    // the file.
    ASSERT_TRUE(m_chart.CreateChartMetafile(m_drawing, 0xFFFFFF, file.string(), 0));
    EXPECT_NE(tvtest::ReadFile(file).find("<svg"), std::string::npos);
}

} // namespace
