/*
 * Draws whole charts into a bitmap, sends it through PNG and looks for known colours at places
 * worked out from the chart's own boxes. BuildChart() has to come first, then Picture(), which
 * also stores the extent that PxX() and PxY() need to turn chart units into pixels. Beside the
 * pixels, the tests read the background grid made from the same style, so that a wrong fill can be
 * told from a wrong drawing.
 */
#include "NetworkLayoutFixture.h"

#include "graphics/Bitmap.h"
#include "netlayout/NetworkRouting.h"
#include "styles/GridStyle.h"

#include <gtest/gtest.h>

namespace {

// COLORREF holds red in its lowest byte, so 0x0000FF is pure red. The three values differ from
// each other, which ties a pixel found to one element of the chart.
constexpr COLORREF kHeaderFill = 0x33CC99;
constexpr COLORREF kSeparator = 0xCC3366;
constexpr COLORREF kRed = 0x0000FF;

// The pixels tested are those that survive encoding and decoding, not those in the drawing's
// memory.
tvplatform::Bitmap ThroughPng(const tvplatform::Bitmap& picture)
{
    std::string bytes;
    EXPECT_TRUE(picture.EncodePng(bytes));
    return tvplatform::Bitmap::DecodePng(bytes);
}

class NetworkPictureTest : public NetworkChartTest
{
protected:
    tvplatform::Bitmap Picture()
    {
        // Taken before drawing, as the pixel conversions are relative to this extent.
        m_extent = m_chart.GetExtent();
        tvplatform::Bitmap drawn;
        EXPECT_TRUE(m_chart.CreateChartBitmap(m_drawing, drawn, 0xFFFFFF, 100, 0, 0, 0, 0, 0));
        return ThroughPng(drawn);
    }
    // Three units make two pixels: a point 150 units right of the extent's left edge is at pixel
    // 100. Integer division drops the fraction, so a result can be off by a pixel.
    int PxX(int units) const { return (units - m_extent.left) * 96 / 144; }
    int PxY(int units) const { return (units - m_extent.top) * 96 / 144; }

    ChartRect m_extent;
};

} // namespace

TEST_F(NetworkPictureTest, GroupsBandsAndLinesAreDrawn)
{
    // Two groups (T1 and T5), tasks over three weeks, six links, one of them critical.
    Outline({1, 2, 2, 2, 1, 2, 2, 2});
    // Tasks 2 and 6, 3 and 7, 4 and 8 share their dates, so each week's band holds one box of
    // either group.
    Dates(2, 0, 2);
    Dates(3, 7, 9);
    Dates(4, 14, 16);
    Dates(6, 0, 2);
    Dates(7, 7, 9);
    Dates(8, 14, 16);
    Link(2, 3);
    Link(3, 4);
    Link(6, 7);
    Link(7, 8);
    // These two links cross from one group to the other.
    Link(2, 7);
    Link(6, 3);
    // Link 2 to 3 is the one link with two critical ends; the fallback for the critical line below
    // relies on that.
    Critical(2);
    Critical(3);
    m_style.m_groupStyle.m_show = true;
    for (CCellStyle& cell : m_style.m_groupStyle.m_levelCells)
        cell.m_bkcolor = kHeaderFill;
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_START;
    m_style.m_bandStyle.m_units = 3;
    m_style.m_bandStyle.m_lineStyle = 0;
    m_style.m_bandStyle.m_lineWidth = 30;
    m_style.m_bandStyle.m_lineColor = kSeparator;
    m_style.m_dependencyStyle.m_criticalLine.m_color = kRed;
    m_style.m_dependencyStyle.m_criticalLine.m_width = 30;
    BuildChart();
    ASSERT_EQ(m_style.m_bands.size(), 3u);
    const tvplatform::Bitmap picture = Picture();

    // The group headers (their texts on their fills) above the boxes of their groups; the lane
    // cells beside the boxes have no fill.
    const ChartRect first = Box(2), second = Box(6);
    EXPECT_TRUE(HasColourIn(picture, 0x000000, 0, PxY(first.top) - 30, picture.Width(), PxY(first.top)));
    // The search starts 4 pixels below box 4, so that the box's own edge is not taken for header
    // text.
    EXPECT_TRUE(HasColourIn(picture, 0x000000, 0, PxY(Box(4).bottom) + 4, picture.Width(), PxY(second.top)));
    EXPECT_TRUE(HasColourIn(picture, kHeaderFill, 0, PxY(first.top) - 30, picture.Width(), PxY(first.top)));
    EXPECT_TRUE(HasColourIn(picture, kHeaderFill, 0, PxY(Box(4).bottom) + 4, picture.Width(), PxY(second.top)));
    EXPECT_FALSE(HasColourIn(picture, kHeaderFill, 0, PxY(first.top), picture.Width(), PxY(first.bottom)));
    EXPECT_FALSE(HasColourIn(picture, kHeaderFill, 0, PxY(second.top), picture.Width(), PxY(second.bottom)));
    CGridStyle grid;
    std::string text;
    int lastGroupRow = 0;
    ASSERT_TRUE(MakeBackgroundGrid(Document(), m_style, 144, grid, text, lastGroupRow));
    int filled = 0;
    for (int row = 0; row < grid.GetRows(); ++row)
        filled += grid.CellAt(row, 0).m_bkcolor == kHeaderFill ? 1 : 0;
    EXPECT_EQ(filled, 2) << "the two group headers";
    // A band separator between the first two bands.
    const ChartRect later = Box(3);
    // The strip reaches from the right side of box 2 to the left side of box 3, at the height of
    // box 2, so it crosses the border between their bands.
    EXPECT_TRUE(HasColourIn(picture, kSeparator, PxX(first.right), PxY(first.top), PxX(later.left), PxY(first.bottom)));
    // The critical line is red in the middle of one of its pieces.
    bool checked = false;
    for (const CLinkLine& link : m_style.m_linkLines) {
        if (!link.critical)
            continue;
        ChartPoint points[12];
        ChartPoint anchor;
        int align = 0;
        const int count = RouteLink(anchor, align, m_style, link, m_chart, m_style.m_channelPitch, points);
        ChartPoint from, to;
        // With fewer than two points there is no routed piece to sample. The middle is then taken
        // on the straight line from the right side of box 2 to the left side of box 3.
        if (count >= 2) {
            from = points[0];
            to = points[1];
        } else {
            const ChartRect p = Box(2), s = Box(3);
            from = {p.right, (p.top + p.bottom) / 2};
            to = {s.left, (s.top + s.bottom) / 2};
        }
        const int x = PxX((from.x + to.x) / 2), y = PxY((from.y + to.y) / 2);
        // A small window around the point absorbs the rounding of PxX() and PxY().
        EXPECT_TRUE(HasColourIn(picture, kRed, x - 2, y - 2, x + 3, y + 3)) << "kind " << link.kind;
        checked = true;
    }
    // Without a critical link the loop would test nothing and still pass.
    EXPECT_TRUE(checked);
    // Each box lies in its cell.
    const SNetworkGeometry& g = m_style.m_geometry;
    for (const int task : {2, 3, 4, 6, 7, 8}) {
        SCOPED_TRACE(task);
        int row = -1, column = -1;
        // The row and column found here index the geometry's vectors directly. The assertion stops
        // the test before a -1 could be cast to a huge index.
        ASSERT_TRUE(GetRecordCell(*Record(task), m_style, row, column, Document()));
        const ChartRect box = Box(task);
        EXPECT_GE(box.top, g.rowTops[static_cast<std::size_t>(row)]);
        EXPECT_LE(box.bottom, g.rowTops[static_cast<std::size_t>(row)] + g.rowHeights[static_cast<std::size_t>(row)]);
        EXPECT_GE(box.left, g.columnLefts[static_cast<std::size_t>(column)]);
        EXPECT_LE(box.right, g.columnLefts[static_cast<std::size_t>(column)] + g.columnWidths[static_cast<std::size_t>(column)]);
    }
}

TEST_F(NetworkPictureTest, KanbanBandOverItsLimitShowsTheAlarmColour)
{
    Tasks(4);
    m_style.m_kanban = true;
    m_style.InitNewView(0, 0);
    m_style.m_groupStyle.m_show = false;
    m_style.m_bandStyle.ResetDefaults();
    m_style.m_bandStyle.m_show = true;
    m_style.m_bandStyle.m_field = FID_PERCENT_COMPLETE;
    m_style.m_bandStyle.m_range = true;
    // The band allows 3 cards in 2 columns. Four cards put it over the limit, which gives the
    // header "(4/3)" and the alarm colour.
    m_style.m_bandStyle.AddProgressBand("Doing", 0, 0, 3, 2);
    BuildChart();
    const tvplatform::Bitmap picture = Picture();
    EXPECT_GT(picture.Width(), 0);
    CGridStyle grid;
    std::string text;
    int lastGroupRow = 0;
    ASSERT_TRUE(MakeBackgroundGrid(Document(), m_style, 144, grid, text, lastGroupRow));
    EXPECT_EQ(grid.CellAt(0, 0).m_bkcolor, m_style.m_bandStyle.m_kanbanalarmcolor);
    // The alarm colour fills the band's header above the cards, not the lane that holds them.
    const COLORREF alarm = m_style.m_bandStyle.m_kanbanalarmcolor;
    EXPECT_TRUE(HasColourIn(picture, alarm, 0, 0, picture.Width(), PxY(Box(1).top)));
    EXPECT_FALSE(HasColourIn(picture, alarm, 0, PxY(Box(1).top), picture.Width(), PxY(Box(1).bottom)));
    EXPECT_NE(text.find("(4/3)"), std::string::npos) << text;
    // Stacked cards: one cell, one above the other.
    EXPECT_EQ(Cell(1), Cell(3));
    // With two columns, cards 1 and 2 lie side by side and card 3 starts the next line under card
    // 1. In a range band they still share one cell, so only the boxes show the stacking.
    EXPECT_LE(Box(1).bottom, Box(3).top);
}
