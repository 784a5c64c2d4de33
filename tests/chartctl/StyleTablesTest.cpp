/*
 * Checks the chart control's style, grid, border, line and tree-item calculations against fixed
 * numbers, without creating a chart window. Tests set fields directly, call the calculation and
 * compare the result. Depths are scaled by the units-per-inch argument, 144 here, so a shadow
 * depth of 100 becomes 10. Several tests reuse one object, so the order of their steps matters:
 * later results depend on fields set earlier.
 */
#include "chartctl/Grid.h"
#include "chartctl/Item.h"
#include "chartctl/Line.h"
#include "chartctl/TreeItem.h"
#include "chartctl/TreeLayout.h"

#include <gtest/gtest.h>

using namespace vandrel;

TEST(StyleSetTest, ColourModesAndGrey)
{
    // Red sits in the low byte, so this is pure red: about 0.3 of 255 gives 76, which is 0x4C in
    // all three channels.
    EXPECT_EQ(CColorSet::ToGrey(0x0000FF), 0x4C4C4Cu);
    EXPECT_EQ(CColorSet::ToGrey(0x808080), 0x808080u);
    CColorSet colors;
    colors.m_colorMode = 1;
    EXPECT_EQ(colors.ResolveColor(kColorDefault1, true), 0x000000u);
    EXPECT_EQ(colors.ResolveColor(kColorDefault2, false), 0xFFFFFFu);
    colors.m_colorMode = 2;
    EXPECT_EQ(colors.ResolveColor(0xFF0000, false), 0x1D1D1Du);  // a blue box fills grey 29
}

TEST(StyleSetTest, LineWidthsFontsAndTables)
{
    CStyleSet styles;
    EXPECT_EQ(styles.ScaleLineWidth(0), 1);
    EXPECT_EQ(styles.ScaleLineWidth(40), 5);
    styles.m_printing = 1;
    // The same width comes out thinner once m_printing is set, so this check has to follow the
    // screen checks.
    EXPECT_EQ(styles.ScaleLineWidth(40), 3);

    CFontSpec font;
    font.CreateScaledFont(144, false);
    EXPECT_EQ(font.GdiFont()->Record().height, -20);
    font.CreateScaledFont(144, true);
    EXPECT_EQ(font.GdiFont()->Record().height, -19);

    // An index past the end changes font 0; the last index measures at once.
    tvplatform::LogFontRecord big = styles.FontAt(0).m_logFont;
    big.height = -30;
    styles.SetFontCount(2);
    // Two fonts make 0 and 1 the valid indexes. Font 1 is untouched by this call and still has the
    // unmeasured height 0.
    styles.SetFont(5, big);
    EXPECT_EQ(styles.FontAt(0).m_logFont.height, -30);
    EXPECT_EQ(styles.FontAt(1).m_height, 0);
    styles.SetFont(1, big);
    EXPECT_GT(styles.FontAt(1).m_height, 50);

    styles.SetBoxStyleCount(0);
    EXPECT_EQ(styles.BoxStyleCount(), 0);
    // Reading style 2 of an empty table creates styles 0 to 2, so the count has to be checked
    // before this call.
    EXPECT_EQ(styles.GetBoxStyle(2).m_rows, 1);
    EXPECT_EQ(styles.BoxStyleCount(), 3);
}

TEST(GridTest, GrowAndShrinkSizes)
{
    struct Case { const char* name; std::vector<int> sizes; std::vector<std::uint16_t> flags; int amount; bool grow; std::vector<int> expected; };
    // With no flags the smallest sizes are levelled up first: 10 rises to 20, the remaining 15
    // splits into 7 and 8, and 30 is not reached. A flagged size takes all 25. Shrinking empties
    // the flagged 20 first and takes the last 5 from the other.
    const Case kCases[] = {
        {"grow, none flagged", {10, 20, 30}, {0, 0, 0}, 25, true, {27, 28, 30}},
        {"grow, second flagged", {10, 20, 30}, {0, 1, 0}, 25, true, {10, 45, 30}},
        {"shrink, second flagged", {10, 20}, {0, 1}, 25, false, {5, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<int> sizes = c.sizes;
        int last = static_cast<int>(sizes.size()) - 1;
        if (c.grow)
            GrowSizes(0, last, c.amount, sizes, c.flags);
        else
            ShrinkSizes(0, last, c.amount, sizes, c.flags);
        EXPECT_EQ(sizes, c.expected);
    }
}

TEST(GridTest, MergedCellsAndNetworkRows)
{
    CGrid grid;
    grid.SetGridSize(3, 2);
    grid.m_network = 1;
    grid.MergeCells(0, 0, 0, 0, 0, 1);
    std::vector<int> cellSizes(6, 0);
    cellSizes[0] = 50;
    cellSizes[1] = 99;  // covered: contributes nothing
    cellSizes[2] = 10;
    cellSizes[3] = 20;
    std::vector<int> widths;
    // Row 1 asks for widths 10 and 20. The merged cell needs 50, so 20 is missing: 10 goes into
    // levelling both columns at 20, and the other 10 is shared, giving 25 and 25.
    grid.ResolveSizes(cellSizes, widths, false);
    EXPECT_EQ(widths, (std::vector<int>{25, 25}));
    std::vector<int> heights;
    grid.ResolveSizes(std::vector<int>(6, 0), heights, true);
    EXPECT_EQ(heights[1], 18);
    EXPECT_TRUE(grid.GetCellRect(1, 0, 0, widths, heights).IsEmpty());
    EXPECT_EQ(grid.GetCellRect(0, 0, 0, widths, heights).Width(), 50);
}

TEST(BorderTest, GeometryTable)
{
    CBorder border;
    // A negative depth is a percentage: 50 percent of the width 200 gives 100.
    border.m_edges[CBorder::EdgeTop].m_depth = -50;
    EXPECT_EQ(border.GetEdgeExtent(CBorder::EdgeTop, RectI{0, 0, 200, 60}, 144), 100);
    border.m_edges[CBorder::EdgeTop].m_kind = 2;
    EXPECT_EQ(border.GetEdgeExtent(CBorder::EdgeTop, RectI{0, 0, 200, 60}, 144), 60);
    EXPECT_EQ(border.GetEdgeExtent(CBorder::EdgeLeft, RectI{0, 0, 200, 60}, 144), 1);
    // The 100 by 50 picture shrinks to the 40 available in width, keeps its 2:1 shape and so is 20
    // high, placed at the top.
    EXPECT_EQ(CBorder::PictureRect(100, 50, RectI{10, 20, 50, 60}), (RectI{10, 20, 50, 40}));
    EXPECT_EQ(CBorder::CornerRadius(0, 0, 200, 30), 7);
    border.m_shadowDepth = 100;
    border.m_shadowDirection = 5;
    EXPECT_EQ(border.GetShadowOffset(144), (PointI{0, 10}));
    border.m_shadowDirection = 6;
    EXPECT_EQ(border.GetShadowOffset(144), (PointI{0, 0}));
}

TEST(LineTest, ArrowGeometry)
{
    CArrow thin;
    thin.m_kind = 11;
    ArrowShapeInfo shape = thin.ArrowShape(144);
    EXPECT_EQ(shape.points[0], (PointI{-14, 0}));
    EXPECT_EQ(shape.points[1], (PointI{0, -4}));
    RectI box{100, 0, 200, 50};
    // The head is 14 long, so the line stops at 100 - 14 = 86, short of the box's left edge.
    EXPECT_EQ(thin.ArrowEndAtBox(box, PointI{0, 25}, PointI{150, 25}, 144), (PointI{86, 25}));
    // Too short for the head: ends at the box edge.
    EXPECT_EQ(thin.ArrowEndAtBox(box, PointI{95, 25}, PointI{150, 25}, 144), (PointI{100, 25}));
    CArrow off;
    off.m_kind = 12;
    EXPECT_EQ(off.ArrowGap(144), 8);
    CArrow circle;
    circle.m_kind = 1;
    EXPECT_FALSE(circle.IsTurnedArrow());
    CArrow diamond;
    diamond.m_kind = 17;
    EXPECT_TRUE(diamond.IsTurnedArrow());
    PointI a{0, 5}, b{100, 5};
    EXPECT_TRUE(ClipAxisLine(a, b, RectI{10, 0, 50, 10}));
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(b.x, 50);
    PointI c{0, 50}, d{100, 50};
    EXPECT_FALSE(ClipAxisLine(c, d, RectI{10, 0, 50, 10}));
}

// Attach points measure from the box's own edges, wherever the box stands.
TEST(TreeItemTest, AttachPointsOfABoxAwayFromTheOrigin)
{
    CTreeItem item;
    item.m_boxRect = RectI{50, 200, 150, 300};
    struct Case { int value; int orientation; PointI expected; };
    // Orientations 0 and 1 move the point along x, 2 and 3 along y. Value 4 is one less than the
    // far edge, 150 - 1 = 149, and an unknown value or orientation falls back to the centre.
    const Case kCases[] = {
        {0, 0, {50, 250}}, {1, 0, {60, 250}}, {2, 0, {100, 250}}, {3, 0, {140, 250}}, {4, 0, {149, 250}},
        {1, 1, {60, 250}}, {0, 2, {100, 200}}, {1, 3, {100, 210}}, {3, 2, {100, 290}}, {4, 3, {100, 299}},
        {5, 0, {100, 250}}, {1, 4, {100, 250}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(::testing::Message() << "value " << c.value << " orientation " << c.orientation);
        EXPECT_EQ(GetAttachPoint(item, c.value, static_cast<ChartOrientation>(c.orientation)), c.expected);
    }
}

TEST(TreeItemTest, AttachPointsAndStructure)
{
    CTreeItem root;
    root.m_boxRect = RectI{0, 0, 100, 40};
    EXPECT_EQ(GetAttachPoint(root, 1, ChartOrientation::TopDown).x, 10);
    EXPECT_EQ(GetAttachPoint(root, 4, ChartOrientation::TopDown).x, 99);
    EXPECT_EQ(GetAttachPoint(root, 2, ChartOrientation::TopDown), (PointI{50, 20}));
    auto* a = new CTreeItem();
    auto* b = new CTreeItem();
    CTreeItem::InsertLast(&root, a);
    CTreeItem::InsertAfter(&root, b, a);
    EXPECT_EQ(root.m_lastChild, b);
    // Deleting a child unlinks it from its parent, so root never points at freed memory. Both
    // children are gone before root leaves scope.
    delete a;
    EXPECT_EQ(root.m_firstChild, b);
    delete b;
    EXPECT_EQ(root.m_firstChild, nullptr);
    EXPECT_EQ(root.m_lastChild, nullptr);
    EXPECT_FALSE(root.Collapse());
}
