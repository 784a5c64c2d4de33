/*
 * Checks the legends of WBS chart styles, first as plain geometry and then as pixels in rendered
 * bitmaps. The pixel tests build a small project through the shared fixture, set policies and
 * colours on a style and draw it. Some of them then work out with the legend functions where each
 * entry has to stand, so that layout and drawing are held against each other. Category lists
 * depend on the document passed in: null gives the full lists of the policies in use, while a
 * document narrows them to what its shown tasks need.
 */
#include "ViewsFixture.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "records/ProjectServices.h"
#include "support/TestSupport.h"
#include "viewstyles/BoxStyleLegend.h"
#include "viewstyles/StyleLegend.h"
#include "viewstyles/WBSOutlineState.h"

#include <gtest/gtest.h>

#include <numeric>

namespace {

// A picture as a PNG file would give it back.
tvplatform::Bitmap ThroughPng(const tvplatform::Bitmap& picture)
{
    std::string bytes;
    // A failed encoding is reported with EXPECT_TRUE because the ASSERT macros return without a
    // value and cannot be used in a function that has a result. The test goes on with whatever
    // decoding makes of the bytes.
    EXPECT_TRUE(picture.EncodePng(bytes));
    return tvplatform::Bitmap::DecodePng(bytes);
}

TEST(OutlineSymbolRect, PositionsAroundABox)
{
    struct SCase
    {
        int position;
        ChartRect expected;
    };
    const ChartRect box{0, 0, 100, 40};
    // Each symbol is 9 units square. Those beside or above the box start 10 units before its left
    // or top edge, those to the right or below start 2 units after the edge. Centring takes (low +
    // high - 8) / 2, so (0 + 100 - 8) / 2 = 46 across and (0 + 40 - 8) / 2 = 16 down. Position -2
    // lies inside the box, and positions 0 and 3 share one place.
    const SCase cases[] = {
        {11, {46, 42, 55, 51}}, {2, {-10, 16, -1, 25}}, {-2, {12, 16, 21, 25}}, {12, {92, 42, 101, 51}},
        {0, {-10, 32, -1, 41}}, {3, {-10, 32, -1, 41}}, {1, {-10, 0, -1, 9}},    {4, {102, 0, 111, 9}},
        {5, {102, 16, 111, 25}}, {6, {102, 32, 111, 41}}, {7, {0, -10, 9, -1}},  {8, {46, -10, 55, -1}},
        {9, {92, -10, 101, -1}}, {10, {0, 42, 9, 51}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.position);
        const ChartRect r = OutlineSymbolRect(c.position, box);
        // Comparing vectors lets a failure print all four edges at once.
        EXPECT_EQ(std::vector<int>({r.left, r.top, r.right, r.bottom}),
                  std::vector<int>({c.expected.left, c.expected.top, c.expected.right, c.expected.bottom}));
    }
    // An odd negative sum tells truncation from flooring: -15 / 2 gives -7, while rounding down
    // would give -8 and move the symbol by one unit.
    const ChartRect odd{-7, -7, 0, 0};
    EXPECT_EQ(OutlineSymbolRect(11, odd).left, -7) << "(-7 + 0 - 8) / 2 rounds toward zero";
}

TEST(StyleLegend, EntrySizesAndOrigins)
{
    EXPECT_EQ(LegendBoxInset(1440), 257);
    // With the box beside the title, 1446 is the title's 500 plus a box of 5 * 1440 / 20 = 360,
    // twice the inset of 257 and twice 1440 / 40 = 36. The box legend test below subtracts the
    // same terms to find the right edge of the title.
    EXPECT_EQ(LegendEntrySize(1440, 500, 200, true), (tvplatform::SizeI{1446, 730}));
    // Without the separate box the 360 drops out of the width, 1446 - 360 = 1086. The height
    // becomes 200 + 2 * 36 + 2 * 257 = 786.
    EXPECT_EQ(LegendEntrySize(1440, 500, 200, false), (tvplatform::SizeI{1086, 786}));
    // Once the title is taller than the box needs, it sets the height itself: 800 + 2 * 36 = 872.
    EXPECT_EQ(LegendEntrySize(1440, 500, 800, true).cy, 872) << "a tall title";
    const std::vector<int> widths{100, 150, 80};
    // Entries fill a column from top to bottom before the next one starts. With 3 rows, entry 7
    // falls into column 7 / 3 = 2 and row 7 % 3 = 1, hence x = 10 + 100 + 150 and y = 5 + 20.
    const ChartPoint third = LegendEntryOrigin(7, widths, 3, 20, 10, 5);
    EXPECT_EQ(third.x, 260);
    EXPECT_EQ(third.y, 25);
    tvtest::LogCapture log;
    // Entry 9 would open column 3, but there are widths for columns 0 to 2 only. The call is
    // reported once in the log.
    LegendEntryOrigin(9, widths, 3, 20, 0, 0);
    EXPECT_EQ(log.Count(), 1) << "an entry beyond the columns";
}

TEST(StyleLegend, TitlesGrowTheRectangleOnTheirSide)
{
    tvplatform::GraphicsDrawingServices drawing;
    tvplatform::Bitmap target(200, 200);
    tvplatform::DeviceContext dc(target);
    SLegendSettings settings;
    settings.distance1 = 1440;
    settings.distance2 = 720;
    ChartRect rect{10, 10, 20, 50};
    MeasureBorderTitle(drawing, 96, settings, dc, rect, "");
    EXPECT_EQ(rect.top, 10) << "no title, no change";
    MeasureBorderTitle(drawing, 96, settings, dc, rect, "A long legend title");
    EXPECT_LT(rect.top, 10 - 96);
    EXPECT_GT(rect.right, 20) << "widened to the title";
    // The growth is kept to compare both sides. The title below is another, shorter text and must
    // still add the same height, so the height does not follow the text's length.
    const int grown = 10 - rect.top;
    settings.titleBelow = true;
    // This rectangle is already wider than its title, so only the bottom edge may move.
    ChartRect below{10, 10, 400, 50};
    MeasureBorderTitle(drawing, 96, settings, dc, below, "Title");
    EXPECT_EQ(below.bottom - 50, grown);
    EXPECT_EQ(below.right, 400);
    // The rectangle is passed by reference and comes back as the space left for the entries.
    // Measuring and drawing therefore need the same settings and resolution, or the two changes
    // would not cancel out.
    DrawBorderTitle(drawing, below, settings, dc, "Title", 96);
    EXPECT_EQ(below.bottom, 50) << "drawing takes back what measuring added";
}

class WBSLegendTest : public ViewsTest
{
};

TEST_F(WBSLegendTest, CategoriesOfThePoliciesInUse)
{
    CWBSViewStyle style;
    style.m_projectKind = 1;
    style.m_borderPolicy = 1;
    style.m_borderFillPolicy = 0;
    style.m_borderShadowPolicy = 1;
    // Category 12 belongs to the flags policy, so this must leave a gap in the run from 7 to 28.
    style.m_borderStyles[12].m_removeFromLegend = 1;
    std::vector<std::uint16_t> categories;
    style.CollectLegendCategories(categories, nullptr);
    std::vector<std::uint16_t> expected;
    // The border policy's categories come first, then those of the fill policy. The shadow policy
    // repeats policy 1 and adds nothing, which leaves 21 + 6 = 27 entries. As fill policy,
    // criticalpath lists 0 to 5, without the 6 it has as border policy.
    for (int c = 7; c <= 28; ++c)
        if (c != 12)
            expected.push_back(static_cast<std::uint16_t>(c));
    for (int c = 0; c <= 5; ++c)
        expected.push_back(static_cast<std::uint16_t>(c));
    EXPECT_EQ(categories, expected);
    style.m_borderPolicy = 0;
    // The vector still holds the 27 entries from before. A size of 28 shows that the call replaces
    // the contents and does not append to them.
    style.CollectLegendCategories(categories, nullptr);
    EXPECT_EQ(categories.size(), 7u + 21u) << "criticalpath 0-6 as border policy, then flags";
    EXPECT_EQ(categories.back(), 28);

    // With a document only the categories of shown tasks remain; row 0 only with the project box.
    CProjectRecords& records = MakeProject({1, 2});
    records.GetTaskDataAt(2)->SetFlag(FID_FLAG1 + 2, 1);
    // The style keys are brought up to date after the flag is set and before the document's
    // categories are collected, the project row included.
    for (int row = 0; row < 3; ++row)
        records.UpdateRowStyleKey(row);
    style.m_borderPolicy = 1;
    // Within one policy the order follows the category number and not the rows: task 1 gives 5 and
    // task 2 gives 3, yet 3 is listed first.
    style.CollectLegendCategories(categories, &Document());
    // Task 1: summary without flag (8), not critical summary (5); task 2: Flag3 (11), task (3).
    EXPECT_EQ(categories, (std::vector<std::uint16_t>{8, 11, 3, 5}));
    style.SetShowProjectSummary(true, &Document());
    style.CollectLegendCategories(categories, &Document());
    EXPECT_EQ(categories, (std::vector<std::uint16_t>{8, 11, 3, 5})) << "the project row is a summary too";
    style.m_borderPolicy = 3;
    style.m_borderFillPolicy = 3;
    style.m_borderShadowPolicy = 3;
    style.CollectLegendCategories(categories, &Document());
    EXPECT_EQ(categories.front(), 37) << "level 0 counts with the project box";
    style.SetShowProjectSummary(false, &Document());
    style.CollectLegendCategories(categories, &Document());
    EXPECT_NE(categories.front(), 37);
    records.ResetContents();
    style.CollectLegendCategories(categories, &Document());
    EXPECT_TRUE(categories.empty()) << "an empty document lists no categories";
}

TEST_F(WBSLegendTest, LayoutIsOneEntryWhateverTheNumberOfCategories)
{
    MakeProject({1});
    CWBSViewStyle style;
    SCanvas canvas;
    ChartRect one, all;
    style.m_borderPolicy = 3;
    ASSERT_TRUE(style.LayoutStyleLegend(m_drawing, *canvas.dc, true, "", all, &Document(), 96, nullptr, true));
    EXPECT_EQ(all.left, 0);
    EXPECT_EQ(all.top, 0);
    // The height of an entry does not depend on the title's width, so 0 is good enough for the
    // width here. The text height of the same device context has to be used, as a tall font can
    // set the entry height.
    EXPECT_EQ(all.bottom, LegendEntrySize(96, 0, canvas.dc->GetTextMetrics().height, true).cy);
    SLegendSettings settings;
    ASSERT_TRUE(style.LayoutStyleLegend(m_drawing, *canvas.dc, true, "Legend", one, &Document(), 96, &settings, false));
    EXPECT_LT(one.top, 0) << "the title above";
}

TEST_F(WBSLegendTest, AChartOfTwelveTasksShowsEachBoxInItsBorderColour)
{
    CProjectRecords& records = MakeProject(std::vector<int>(12, 1));
    CWBSViewStyle style;
    StartStyle(style);
    style.m_borderPolicy = style.m_borderFillPolicy = style.m_borderShadowPolicy = 1; // flags
    style.m_bkcolor = 0xE0FFFF;
    std::vector<tvplatform::ColorValue> colours;
    for (int n = 1; n <= 12; ++n) {
        // Flags 1 to 10 are counted from one field id and flags 11 and 12 from another, so the
        // test does not assume that the two runs of ids are adjacent.
        records.GetTaskDataAt(n)->SetFlag(n <= 10 ? FID_FLAG1 + n - 1 : FID_FLAG11 + n - 11, 1);
        // Neighbouring tasks get clearly different colours: n = 1 gives (20, 235, 97) and n = 12
        // gives (240, 15, 140), since 12 * 97 = 1164 and 1164 % 256 = 140.
        const tvplatform::ColorValue colour = tvplatform::MakeColor(20 * n, 255 - 20 * n, (n * 97) % 256);
        // Category 7 or 8 stands for a task or summary without a flag, so flag n has category 8 +
        // n and the twelve tasks use 9 to 20.
        style.m_borderStyles[static_cast<std::size_t>(8 + n)].m_color = colour;
        style.m_borderStyles[static_cast<std::size_t>(8 + n)].m_width = 40;
        colours.push_back(colour);
    }
    Build(style);
    const ChartRect extent = m_chart.GetExtent();
    tvplatform::Bitmap drawn;
    ASSERT_TRUE(m_chart.CreateChartBitmap(m_drawing, drawn, style.m_bkcolor, 100, 0, 0, 0, 0, 0));
    const tvplatform::Bitmap picture = ThroughPng(drawn);
    // Turns chart units into pixels of the picture, whose upper left corner is the corner of the
    // extent. The factor is 96 / 144, so 3 units become 2 pixels. Multiplying first keeps the
    // integer division from losing the whole factor.
    auto px = [&](int units, int origin) { return (units - origin) * 96 / 144; };
    for (int n = 1; n <= 12; ++n) {
        SCOPED_TRACE("task " + std::to_string(n));
        ChartRect box;
        ASSERT_TRUE(m_chart.GetItemRect(-9, ItemOfRow(n), box));
        EXPECT_TRUE(HasColourIn(picture, colours[static_cast<std::size_t>(n - 1)], px(box.left, extent.left),
                                px(box.top, extent.top), px(box.right, extent.left), px(box.bottom, extent.top)));
        // As an index from 0 this is the colour of the next task: n = 1 picks the colour of task
        // 2, and n = 12 wraps round to task 1. Finding it would mean that a box took its
        // neighbour's style.
        const int other = n % 12;
        EXPECT_FALSE(HasColourIn(picture, colours[static_cast<std::size_t>(other)], px(box.left, extent.left),
                                 px(box.top, extent.top), px(box.right, extent.left), px(box.bottom, extent.top)));
    }
    EXPECT_EQ(picture.PixelAt(0, picture.Height() - 1), style.m_bkcolor);
}

TEST_F(WBSLegendTest, StyleSampleShowsTheCategoryFill)
{
    CWBSViewStyle style;
    style.m_borderStyles[33].m_bkcolor = 0x3366CC;
    tvplatform::Bitmap drawn;
    const CProjectServices services(nullptr, tvplatform::SilentUiServices(), tvplatform::NoAppServices(), m_drawing);
    ASSERT_TRUE(style.RenderStyleSample(services, 33, drawn, 0xF0F0F0, 100, 0));
    const tvplatform::Bitmap sample = ThroughPng(drawn);
    EXPECT_EQ(sample.PixelAt(sample.Width() / 2, sample.Height() / 2), 0x3366CCu);
    EXPECT_EQ(sample.PixelAt(1, 1), 0xF0F0F0u);
    tvtest::LogCapture log;
    // The categories by level start at 37 and number 41, so 77 is the last one and 78 lies just
    // beyond. The call must fail and log once.
    EXPECT_FALSE(style.RenderStyleSample(services, 78, drawn, 0, 100, 0));
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(WBSLegendTest, BoxStyleLegendStandsWhereItsEntriesSay)
{
    CProjectRecords& records = MakeProject({1, 1});
    records.GetTaskDataAt(1)->SetFlag(FID_FLAG1, 1);
    for (int row = 0; row < 3; ++row)
        records.UpdateRowStyleKey(row);
    CWBSViewStyle style;
    style.m_borderPolicy = style.m_borderFillPolicy = style.m_borderShadowPolicy = 1;
    style.m_borderStyles[9].m_bkcolor = 0x0000FF; // Flag1
    style.m_borderStyles[7].m_bkcolor = 0x00FF00; // no flag
    SCanvas canvas;
    const ChartRect area{0, 0, 600, 300};
    style.RenderForPrint(m_drawing, true, "", area, *canvas.dc, 0, 0, &Document(), 96, nullptr, false);
    std::vector<std::uint16_t> categories;
    style.CollectLegendCategories(categories, &Document());
    ASSERT_EQ(categories, (std::vector<std::uint16_t>{7, 9}));

    std::vector<int> widths;
    tvplatform::SizeI titles;
    // The drawing call does not report its layout, so the test repeats the steps: measure the
    // titles, derive the entry size from the largest, then the rows that fit into 300 units and
    // the origin of each entry.
    MeasureStyleLegendTitles(m_drawing, widths, &Document(), titles, *canvas.dc, categories, 96, nullptr);
    const tvplatform::SizeI entry = LegendEntrySize(96, titles.cx, titles.cy, true);
    const int rows = 300 / entry.cy;
    const std::vector<int> columns(1, entry.cx);
    const tvplatform::Bitmap picture = ThroughPng(canvas.bitmap);
    const int k = LegendBoxInset(96);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const ChartPoint origin = LegendEntryOrigin(i, columns, rows, entry.cy, 0, 0);
        const tvplatform::ColorValue fill = i == 0 ? 0x00FF00 : 0x0000FF;
        // The box beside the title, right-aligned in the entry less K, centred vertically.
        const int boxRight = origin.x + entry.cx - k;
        const int middle = origin.y + entry.cy / 2;
        // The box is 5 * 96 / 20 = 24 pixels wide, so going back 5 * 96 / 40 = 12 from its right
        // edge hits the middle.
        EXPECT_EQ(picture.PixelAt(boxRight - 5 * 96 / 40, middle), fill);
        EXPECT_FALSE(HasColourIn(picture, fill, origin.x, origin.y, origin.x + entry.cx - k - 5 * 96 / 20 - 2,
                                 origin.y + entry.cy));
        // The title left of the box, ending before it.
        const int titleRight = origin.x + entry.cx - (96 / 40 + 5 * 96 / 20 + 2 * k);
        bool ink = false;
        // The text colour is not assumed. A single pixel that is not white within the title's own
        // measured width is enough.
        for (int x = titleRight - widths[static_cast<std::size_t>(i)]; x < titleRight && !ink; ++x)
            for (int y = origin.y; y < origin.y + entry.cy && !ink; ++y)
                ink = picture.PixelAt(x, y) != 0xFFFFFF;
        EXPECT_TRUE(ink);
    }
    EXPECT_EQ(picture.PixelAt(590, 290), 0xFFFFFFu) << "nothing beyond the entries";
}

TEST_F(WBSLegendTest, LegendsLowerThanOneEntryOrOfAnEmptyDocumentDrawNothing)
{
    CProjectRecords& records = MakeProject({1});
    CWBSViewStyle style;
    SCanvas canvas;
    // A null document lists every category of the policies, so only the height of 5 can be the
    // reason that nothing is drawn.
    style.RenderForPrint(m_drawing, false, "", ChartRect{0, 0, 600, 5}, *canvas.dc, 0, 0, nullptr, 96, nullptr, true);
    records.ResetContents();
    style.RenderForPrint(m_drawing, true, "", ChartRect{0, 0, 600, 300}, *canvas.dc, 0, 0, &Document(), 96, nullptr,
                         false);
    EXPECT_FALSE(HasColourIn(canvas.bitmap, 0, 0, 0, 600, 300));
    // The scan above looks for black only. This coarse grid catches other colours, and ASSERT
    // stops at the first wrong pixel instead of reporting thousands.
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 600; x += 7)
            ASSERT_EQ(canvas.bitmap.PixelAt(x, y), 0xFFFFFFu);
}

TEST_F(WBSLegendTest, FieldLegendShowsTheTitlesInTheCellsOfTheTaskGrid)
{
    MakeProject({1});
    CWBSViewStyle style;
    style.InitNewView(0, 0);
    CGridStyle& grid = style.GetFieldGrid(1);
    grid.Resize(1, 2);
    grid.CellAt(0).m_field = FID_NAME;
    grid.CellAt(0).m_bkcolor = 0xFFCC99;
    grid.CellAt(1).m_field = FID_DURATION;
    grid.CellAt(1).m_bkcolor = 0x99CCFF;
    tvplatform::Bitmap drawn;
    ASSERT_TRUE(style.RenderFieldLegendBitmap(m_drawing, 1, drawn, 0xFFFFFF, 100, 0, &Document()));
    const tvplatform::Bitmap legend = ThroughPng(drawn);
    // Both columns are expected to be equally wide, so the middle of the picture parts the two
    // cells.
    const int half = legend.Width() / 2;
    auto inkIn = [&](tvplatform::ColorValue fill, int left, int right) {
        bool filled = false, ink = false;
        for (int y = 0; y < legend.Height(); ++y)
            for (int x = left; x < right; ++x) {
                const tvplatform::ColorValue c = legend.PixelAt(x, y);
                filled = filled || c == fill;
                // Text counts as ink when its three components add up to less than 200. Both fills
                // add up to 612 and white to 765, so neither a cell's ground nor the paper can
                // pass for a title.
                ink = ink || (tvplatform::RedOf(c) + tvplatform::GreenOf(c) + tvplatform::BlueOf(c) < 200);
            }
        return filled && ink;
    };
    EXPECT_TRUE(inkIn(0xFFCC99, 0, half)) << "the Name cell, its fill and its title";
    EXPECT_TRUE(inkIn(0x99CCFF, half, legend.Width())) << "the Duration cell";

    SCanvas canvas;
    ChartRect measured;
    ASSERT_TRUE(style.MeasureFieldLegend(m_drawing, *canvas.dc, 1, "", measured, &Document(), 96, nullptr));
    EXPECT_GT(measured.right - measured.left, 0);
    style.DrawFieldLegend(m_drawing, 1, "", ChartRect{0, 0, 600, 300}, *canvas.dc, 0, 0, &Document(), 96, nullptr);
    EXPECT_TRUE(HasColourIn(canvas.bitmap, 0x99CCFF, 0, 0, 600, 300)) << "drawn centred into the rectangle";
    tvtest::LogCapture log;
    style.MeasureFieldLegend(m_drawing, *canvas.dc, 7, "", measured, &Document(), 96, nullptr);
    EXPECT_EQ(log.Count(), 1) << "a box kind other than 0 or 1";
}

} // namespace

namespace {

TEST_F(WBSLegendTest, OnlyTheWholeColumnsThatFitAreDrawn)
{
    MakeProject({1});
    CWBSViewStyle style;
    style.m_borderPolicy = style.m_borderFillPolicy = style.m_borderShadowPolicy = 3; // 41 categories
    // With one fill for every category, any box drawn in the wrong place shows up by the same
    // colour.
    for (CBorderStyle& border : style.m_borderStyles)
        border.m_bkcolor = 0x0000FF;
    tvplatform::Bitmap target(600, 300);
    target.Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(target);
    std::vector<std::uint16_t> categories;
    style.CollectLegendCategories(categories, nullptr);
    std::vector<int> widths;
    tvplatform::SizeI titles;
    MeasureStyleLegendTitles(m_drawing, widths, nullptr, titles, dc, categories, 96, nullptr);
    const tvplatform::SizeI entry = LegendEntrySize(96, titles.cx, titles.cy, true);
    const int rows = 300 / entry.cy;
    // The test means nothing if all 41 entries fit into one column, so this condition is checked
    // before drawing.
    ASSERT_LT(rows, 41);
    // Room for one whole column and most of a second one.
    const int width = entry.cx + entry.cx * 3 / 4;
    // The width is one and three quarter columns. A column that would be cut off must be left out
    // entirely.
    style.RenderForPrint(m_drawing, true, "", ChartRect{0, 0, width, 300}, dc, 0, 0, nullptr, 96, nullptr, true);
    EXPECT_TRUE(HasColourIn(target, 0x0000FF, 0, 0, entry.cx, 300));
    EXPECT_FALSE(HasColourIn(target, 0x0000FF, entry.cx, 0, 600, 300)) << "the second column does not fit";
    for (int x = entry.cx; x < 600; x += 3)
        for (int y = 0; y < 300; y += 3)
            ASSERT_EQ(target.PixelAt(x, y), 0xFFFFFFu) << x << "," << y;
}

} // namespace
