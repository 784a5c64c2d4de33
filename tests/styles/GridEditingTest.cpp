/*
 * Exercises the editing operations of CGridStyle: inserting and deleting rows and columns, merging
 * cells, drawing borders, stepping between cells and building the predefined layouts. The tests
 * set up small grids, change them and read cells, spans and the interior back. A cell is addressed
 * by one index, row times column count plus column, or by a (row, column) pair. Spans and the
 * interior are given as left, top, right, bottom, with both ends included. ExpectConsistentSpans
 * follows edits that could leave owner and covered cells out of step.
 */
#include "StylesTestSupport.h"
#include "styles/GridStyle.h"
#include "support/TestSupport.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

namespace {

using stylestest::ExpectConsistentSpans;

// The first number of a border matches the last argument of SetRangeEdges and the colour its
// fourth, so a call ending in RGB(255, 0, 0), 0, 20 gives this value.
const SCellBorder kRedSolid{20, 0, RGB(255, 0, 0)};
const SCellBorder kNone{0, 5, 0};

TEST(GridInsert, RowBeforeRepeatsTheTopBorderBetweenTheCopies)
{
    CGridStyle grid;
    grid.CellAt(0).m_field = FID_NAME;
    grid.CellAt(0).m_topBorder = kRedSolid;
    grid.InsertRow(0, true);
    ASSERT_EQ(grid.GetRows(), 2);
    EXPECT_EQ(grid.CellAt(0).m_field, FID_NAME);
    EXPECT_EQ(grid.CellAt(1).m_field, FID_NAME);
    // The line between the copies is stored twice, as the bottom of the upper cell and the top of
    // the lower one.
    EXPECT_EQ(grid.CellAt(0).m_bottomBorder, kRedSolid);
    EXPECT_EQ(grid.CellAt(1).m_topBorder, kRedSolid);
    EXPECT_EQ(grid.m_interior, (SSpanRect{0, 0, 0, 1}));
}

TEST(GridInsert, OutsideTheInteriorChangesNeitherInteriorNorBorders)
{
    CGridStyle grid;
    grid.Resize(2, 1);
    // Row 0 alone is interior, so the row inserted after row 1 lies outside it and the seam gets
    // no line: cell 2 keeps an empty top although cell 1 has a red bottom.
    grid.m_interior = SSpanRect{0, 0, 0, 0};
    grid.CellAt(1).m_bottomBorder = kRedSolid;
    grid.CellAt(1).m_field = FID_ID;
    grid.InsertRow(1, false);
    EXPECT_EQ(grid.CellAt(2).m_field, FID_ID); // a copy of the row it follows
    EXPECT_EQ(grid.m_interior, (SSpanRect{0, 0, 0, 0}));
    EXPECT_EQ(grid.CellAt(2).m_topBorder, kNone);
    EXPECT_EQ(grid.CellAt(1).m_bottomBorder, kRedSolid);
}

TEST(GridInsert, ANullBorderGivesAHairlineBetweenTheCopies)
{
    CGridStyle grid;
    grid.Resize(1, 2);
    grid.InsertColumn(1, false);
    ASSERT_EQ(grid.GetCols(), 3);
    EXPECT_EQ(grid.CellAt(0, 2).m_leftBorder, (SCellBorder{0, 0, 0}));
    EXPECT_EQ(grid.CellAt(0, 1).m_rightBorder, (SCellBorder{0, 0, 0}));
    EXPECT_EQ(grid.m_interior, (SSpanRect{0, 0, 2, 0}));
}

TEST(GridInsert, MergedRangesGrowOverTheNewRow)
{
    CGridStyle grid;
    grid.Resize(3, 2);
    // Cell 0 becomes the owner of rows 0-2 in column 0. A row inserted inside that range has to
    // join it, moving the bottom from 2 to 3, or the new cell would split the range.
    grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(2, 0), true);
    grid.SetRowStretched(1, true);
    grid.InsertRow(1, true);
    EXPECT_EQ(grid.SpanRectOfCell(0), (SSpanRect{0, 0, 0, 3}));
    // The new row does not inherit the stretch flag, which moves down to row 2 with the row that
    // had it.
    EXPECT_FALSE(grid.IsRowStretched(1));
    EXPECT_TRUE(grid.IsRowStretched(2));
    ExpectConsistentSpans(grid);
}

TEST(GridDelete, RowsShrinkTheRangesOverThem)
{
    struct Case {
        const char* name;
        int deleted;
        bool merged;
        SSpanRect range; // of cell 0 when merged
    };
    // Rows 0-2 of column 0 are merged in each case. Losing a covered row shortens the range to
    // rows 0-1, while losing row 0 takes the owner along and dissolves the range.
    const Case cases[] = {
        {"middle row of a three-row range", 1, true, {0, 0, 0, 1}},
        {"last row of the range", 2, true, {0, 0, 0, 1}},
        {"the owner's row", 0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.Resize(3, 2);
        grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(2, 0), true);
        ASSERT_TRUE(grid.DeleteRow(c.deleted));
        ASSERT_EQ(grid.GetRows(), 2);
        EXPECT_EQ(grid.IsRangeOwner(0), c.merged);
        if (c.merged)
            EXPECT_EQ(grid.SpanRectOfCell(0), c.range);
        else
            for (int cell = 0; cell < grid.GetCellCount(); ++cell)
                EXPECT_FALSE(grid.IsCovered(cell)) << cell;
        ExpectConsistentSpans(grid);
    }
}

// Deleting the interior's only row used to leave its bottom above its top.
TEST(GridDelete, TheInteriorNeverEndsAboveItsTop)
{
    struct Case {
        const char* name;
        int rows;
        SSpanRect interior;
        int deleted;
        SSpanRect expected;
    };
    // If the deleted row was the whole interior, the row that moves up into its index takes its
    // place: deleting row 1 of 3 keeps {0, 1, 0, 1}. Deleting row 2 leaves nothing at index 2, so
    // the interior steps back to row 1. A deletion above shifts both ends up by one, and one below
    // changes neither.
    const Case cases[] = {
        {"only interior row in the middle", 3, {0, 1, 0, 1}, 1, {0, 1, 0, 1}},
        {"only interior row at the end", 3, {0, 2, 0, 2}, 2, {0, 1, 0, 1}},
        {"row above the interior", 3, {0, 1, 0, 2}, 0, {0, 0, 0, 1}},
        {"row below the interior", 3, {0, 0, 0, 1}, 2, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.Resize(c.rows, 1);
        grid.m_interior = c.interior;
        ASSERT_TRUE(grid.DeleteRow(c.deleted));
        EXPECT_EQ(grid.m_interior, c.expected);
    }
    CGridStyle columns;
    columns.Resize(1, 3);
    columns.m_interior = SSpanRect{2, 0, 2, 0};
    ASSERT_TRUE(columns.DeleteColumn(2));
    EXPECT_EQ(columns.m_interior, (SSpanRect{1, 0, 1, 0}));
}

// A grid is never smaller than 1 x 1.
TEST(GridDelete, TheOnlyRowOrColumnIsRefused)
{
    CGridStyle grid;
    grid.Resize(1, 2);
    EXPECT_FALSE(grid.DeleteRow(0));
    EXPECT_TRUE(grid.DeleteColumn(1));
    EXPECT_FALSE(grid.DeleteColumn(0));
    EXPECT_FALSE(grid.DeleteRow(5));
    EXPECT_EQ(grid.GetCellCount(), 1);
}

TEST(GridMerge, OverlappingRangesMergeTheirUnion)
{
    CGridStyle grid;
    grid.Resize(3, 3);
    grid.MergeRange(grid.CellIndex(0, 1), grid.CellIndex(1, 1), true);
    grid.MergeRange(grid.CellIndex(2, 0), grid.CellIndex(2, 1), true);
    // The request covers cells 0 and 1, but cell 1 owns a range down to row 1. Widening to the
    // union gives rows 0-1 of columns 0-1, owned by the top left cell; row 2 is not reached.
    const int owner = grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(0, 1), true);
    EXPECT_EQ(owner, 0);
    EXPECT_EQ(grid.SpanRectOfCell(0), (SSpanRect{0, 0, 1, 1}));
    EXPECT_TRUE(grid.IsRangeOwner(grid.CellIndex(2, 0))); // not touched by the union
    ExpectConsistentSpans(grid);

    // With false the call splits the ranges within the rectangle and returns the second cell it
    // was given, 2 * 3 + 1 = 7, instead of an owner.
    EXPECT_EQ(grid.MergeRange(0, grid.CellIndex(2, 1), false), grid.CellIndex(2, 1));
    for (int cell = 0; cell < grid.GetCellCount(); ++cell)
        EXPECT_FALSE(grid.IsCovered(cell) || grid.IsRangeOwner(cell)) << cell;
}

TEST(GridMerge, OwnerAndSpanOfCoveredCells)
{
    CGridStyle grid;
    grid.Resize(2, 3);
    grid.MergeRange(grid.CellIndex(0, 1), grid.CellIndex(1, 2), true);
    EXPECT_EQ(grid.OwnerCell(grid.CellIndex(1, 2)), 1);
    EXPECT_EQ(grid.OwnerCell(0), 0);
    // The capture has to exist before the call it counts. Asking for the span of a covered cell
    // yields just that cell's own position and logs a line, so look up OwnerCell first to get the
    // range.
    tvtest::LogCapture log;
    EXPECT_EQ(grid.SpanRectOfCell(grid.CellIndex(1, 1)), (SSpanRect{1, 1, 1, 1}));
    EXPECT_EQ(log.Count(), 1);
}

TEST(GridEdges, BordersStayOnTheirSideOfTheInterior)
{
    CGridStyle grid;
    grid.SetPredefinedLayout(5); // 3 x 5, interior row 1 columns 1-3
    const int bar = grid.CellIndex(1, 1);
    // Edge bit 1 is the top line. Row 0 lies outside the interior, so the bar's cell takes the
    // line and the cells above keep an empty bottom border.
    grid.SetRangeEdges(bar, bar, 1, RGB(255, 0, 0), 0, 20);
    EXPECT_EQ(grid.CellAt(bar).m_topBorder, kRedSolid);
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(grid.CellAt(0, column).m_bottomBorder, kNone) << column;

    // Inside the interior's own rows both neighbours get the line.
    CGridStyle plain;
    plain.Resize(3, 2);
    plain.SetRangeEdges(plain.CellIndex(1, 0), plain.CellIndex(1, 1), 1 | 2, RGB(255, 0, 0), 0, 20);
    EXPECT_EQ(plain.CellAt(0, 1).m_bottomBorder, kRedSolid);
    EXPECT_EQ(plain.CellAt(2, 0).m_topBorder, kRedSolid);

    // Bits 0x10 and 0x20 draw the lines between the cells of the range and leave its outer edge
    // alone. The red line between rows 1 and 2 is replaced.
    plain.SetRangeEdges(0, plain.CellIndex(2, 1), 0x10 | 0x20, 0, 2, 5);
    EXPECT_EQ(plain.CellAt(1, 1).m_leftBorder, (SCellBorder{5, 2, 0}));
    EXPECT_EQ(plain.CellAt(1, 0).m_rightBorder, (SCellBorder{5, 2, 0}));
    EXPECT_EQ(plain.CellAt(2, 0).m_topBorder, (SCellBorder{5, 2, 0}));
    EXPECT_EQ(plain.CellAt(0, 0).m_topBorder, kNone);

    // Once row 1 alone is the interior, the line above it becomes a boundary, and both stored
    // copies go: the bottom of row 0 and the top of row 1.
    plain.m_interior = SSpanRect{0, 1, 1, 1};
    plain.ClearBordersOutsideInterior();
    EXPECT_EQ(plain.CellAt(0, 1).m_bottomBorder, kNone);
    EXPECT_EQ(plain.CellAt(1, 0).m_topBorder, kNone);
    EXPECT_EQ(plain.CellAt(1, 0).m_rightBorder, (SCellBorder{5, 2, 0})); // inner line kept
}

TEST(GridNavigation, VisibleAndFieldCellsWrapAround)
{
    CGridStyle grid;
    grid.Resize(2, 2);
    grid.MergeRange(0, 1, true); // row 0 merged: cell 1 covered
    // Cells run in index order and wrap at both ends, so 3 is followed by 0 and 0 is preceded by
    // 3. Covered cell 1 is stepped over in both directions.
    EXPECT_EQ(grid.NextVisibleCell(3), 0);
    EXPECT_EQ(grid.NextVisibleCell(0), 2);
    EXPECT_EQ(grid.PrevVisibleCell(0), 3);
    EXPECT_EQ(grid.PrevVisibleCell(2), 0);

    grid.CellAt(3).m_field = FID_ID;
    EXPECT_EQ(grid.NextFieldCell(0), 3);
    EXPECT_EQ(grid.NextFieldCell(3), 3);
    EXPECT_EQ(grid.PrevFieldCell(3), 3);

    CGridStyle single;
    single.Resize(1, 2);
    single.MergeRange(0, 1, true);
    EXPECT_EQ(single.NextVisibleCell(0), 0);
}

TEST(GridSearch, PreferredCell)
{
    CGridStyle grid;
    grid.Resize(2, 2);
    // The interior is row 1, cells 2 and 3. Adding one field at a time shows the ranking: a field
    // outside the interior is better than none, one inside beats it, and FID_NAME wins even from
    // outside.
    grid.m_interior = SSpanRect{0, 1, 1, 1};
    EXPECT_EQ(grid.FindPreferredCell(-1), -1);
    EXPECT_FALSE(grid.InteriorHasFieldCell());
    grid.CellAt(1).m_field = FID_DURATION;
    EXPECT_EQ(grid.FindPreferredCell(-1), 1);
    grid.CellAt(3).m_field = FID_ID;
    EXPECT_EQ(grid.FindPreferredCell(-1), 3);
    EXPECT_TRUE(grid.InteriorHasFieldCell());
    grid.CellAt(0).m_field = FID_NAME;
    EXPECT_EQ(grid.FindPreferredCell(-1), 0);
    // A given field id is looked up first. FID_WORK is in no cell, so the answer falls back to the
    // ranking and gives cell 0, whereas FindCellByField reports -1.
    EXPECT_EQ(grid.FindPreferredCell(FID_DURATION), 1);
    EXPECT_EQ(grid.FindPreferredCell(FID_WORK), 0);
    EXPECT_EQ(grid.FindCellByField(FID_WORK), -1);
}

TEST(GridLayouts, OneCellLayouts)
{
    struct Case {
        int type;
        int field;
    };
    const Case cases[] = {{0, FID_NAME}, {1, FID_ID}, {42, FID_ID}, {9, FID_ID}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CGridStyle grid;
        grid.Resize(3, 3);
        EXPECT_EQ(grid.SetPredefinedLayout(c.type), 0);
        EXPECT_EQ(grid.GetCellCount(), 1);
        EXPECT_EQ(grid.CellAt(0).m_field, c.field);
    }
}

TEST(GridLayouts, PageFrame)
{
    CGridStyle grid;
    EXPECT_EQ(grid.SetPredefinedLayout(2), 1);
    ASSERT_EQ(grid.GetRows(), 3);
    ASSERT_EQ(grid.GetCols(), 1);
    for (int cell = 0; cell < 3; ++cell) {
        const CCellStyle& c = grid.CellAt(cell);
        EXPECT_EQ(c.m_leftPadding + c.m_topPadding + c.m_rightPadding + c.m_bottomPadding, 4 * 360);
    }
    EXPECT_EQ(grid.CellAt(0).m_field, 248);
    EXPECT_EQ(grid.CellAt(1).m_field, 250);
    EXPECT_EQ(grid.CellAt(1).m_font.m_size, 16);
    const CCellStyle& footer = grid.CellAt(2);
    EXPECT_EQ(footer.m_field, FID_BLANK);
    EXPECT_EQ(footer.m_font.m_size, 24);
    EXPECT_EQ(footer.m_font.m_flags, FSF_BOLD | FSF_ITALIC);
    EXPECT_EQ(footer.m_topBorder, (SCellBorder{0, 0, 0}));
}

TEST(GridLayouts, BarTextLayouts)
{
    for (int type = 3; type <= 8; ++type) {
        SCOPED_TRACE(type);
        CGridStyle grid;
        EXPECT_EQ(grid.SetPredefinedLayout(type), 6);
        ASSERT_EQ(grid.GetRows(), 3);
        ASSERT_EQ(grid.GetCols(), 5);
        EXPECT_EQ(grid.m_cliptext, 0);
        EXPECT_EQ(grid.SpanRectOfCell(0), (SSpanRect{0, 0, 0, 2}));
        EXPECT_EQ(grid.SpanRectOfCell(4), (SSpanRect{4, 0, 4, 2}));
        EXPECT_EQ(grid.SpanRectOfCell(6), (SSpanRect{1, 1, 3, 1}));
        EXPECT_EQ(grid.m_interior, (SSpanRect{1, 1, 3, 1}));
        for (int column = 0; column < 5; ++column)
            EXPECT_EQ(grid.IsColumnStretched(column), column == 2);
        EXPECT_TRUE(grid.IsRowStretched(0) && grid.IsRowStretched(2) && !grid.IsRowStretched(1));
        // m_halign is 0 for left, 1 for centre and 2 for right, so the outer texts lean towards
        // the bar and those below it line up with its ends.
        EXPECT_EQ(grid.CellAt(0, 0).m_halign, 2);
        EXPECT_EQ(grid.CellAt(0, 4).m_halign, 0);
        EXPECT_EQ(grid.CellAt(2, 1).m_halign, 0);
        EXPECT_EQ(grid.CellAt(2, 3).m_halign, 2);
        const bool padded = type == 5 || type == 8;
        EXPECT_EQ(grid.CellAt(0, 0).m_rightPadding, padded ? 144 : 20);
        EXPECT_EQ(grid.CellAt(0, 4).m_leftPadding, padded ? 144 : 20);
        // Types 6 and 7 show the name in the bar itself and type 8 above it in the middle column.
        // Types 3 to 5 have no name cell, for which the search gives -1.
        const int nameCell = (type == 6 || type == 7) ? grid.CellIndex(1, 1) : type == 8 ? grid.CellIndex(0, 2) : -1;
        EXPECT_EQ(grid.FindCellByField(FID_NAME), nameCell);
        if (nameCell >= 0) {
            EXPECT_EQ(grid.CellAt(nameCell).m_font.m_faceName, "Arial");
            EXPECT_EQ(grid.CellAt(nameCell).m_font.m_size, -10);
            EXPECT_EQ(grid.CellAt(nameCell).m_font.m_flags, FSF_BOLD);
        }
    }
}

// The middle cells of a bar-text row around its one field; A, B, C are columns 1, 2, 3.
TEST(GridLayouts, MergeBlankNeighboursInRow)
{
    enum Kind { kBlank, kLeft, kCentre, kRight };
    struct Case {
        const char* name;
        Kind a, b, c;
        SSpanRect merged; // the range made, or {} for none
        int ownerField;   // field shown by the range's owner
        int baredge;      // of the owner
    };
    const int field = FID_DURATION;
    const SSpanRect none{};
    // A range is owned by its leftmost cell, so a text may move: a right-aligned field at C ends
    // up in column 1 with the range 1-3. A left-aligned field at C takes just B, giving 2-3, and a
    // left-aligned A next to a filled C spreads as far as B. Ranges over three columns have
    // baredge 5, those over two stay at 1.
    const Case cases[] = {
        {"all blank", kBlank, kBlank, kBlank, none, FID_BLANK, 1},
        {"right-aligned field at C", kBlank, kBlank, kRight, {1, 0, 3, 0}, field, 5},
        {"other field at C", kBlank, kBlank, kLeft, {2, 0, 3, 0}, field, 1},
        {"centred field at B", kBlank, kCentre, kBlank, {1, 0, 3, 0}, field, 5},
        {"left field at B", kBlank, kLeft, kBlank, none, FID_BLANK, 1},
        {"centred B with a field at C", kBlank, kCentre, kRight, none, FID_BLANK, 1},
        {"left field at A alone", kLeft, kBlank, kBlank, {1, 0, 3, 0}, field, 5},
        {"left A and a field at C", kLeft, kBlank, kRight, {1, 0, 2, 0}, field, 1},
        {"field at A and centred B", kRight, kCentre, kBlank, {2, 0, 3, 0}, field, 1},
        {"right A and a field at C", kRight, kBlank, kLeft, {2, 0, 3, 0}, field, 1},
        {"right A alone", kRight, kBlank, kBlank, none, field, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        grid.Resize(3, 5); // cliptext off in the bar layouts: overflow edge 5
        grid.m_cliptext = 0;
        const Kind kinds[3] = {c.a, c.b, c.c};
        for (int i = 0; i < 3; ++i) {
            CCellStyle& cell = grid.CellAt(0, i + 1);
            if (kinds[i] != kBlank) {
                // The filled cells share one field, so finding it in the owner shows that the text
                // got there even if the owner began blank.
                cell.m_field = field;
                cell.m_halign = kinds[i] == kLeft ? 0 : kinds[i] == kCentre ? 1 : 2;
            }
        }
        grid.MergeBlankNeighboursInRow(0);
        if (c.merged == none) {
            for (int column = 1; column <= 3; ++column)
                EXPECT_FALSE(grid.IsRangeOwner(column) || grid.IsCovered(column)) << column;
            continue;
        }
        const int owner = c.merged.left;
        EXPECT_EQ(grid.SpanRectOfCell(owner), c.merged);
        EXPECT_EQ(grid.CellAt(owner).m_field, c.ownerField);
        EXPECT_EQ(grid.CellAt(owner).m_baredge, c.baredge);
    }
}

TEST(GridLayouts, ThreeByThreeConversionsKeepTheTexts)
{
    CGridStyle five;
    five.SetPredefinedLayout(4);
    five.CellAt(0, 0).m_field = FID_ID;
    five.CellAt(0, 2).m_field = FID_NAME;
    five.CellAt(0, 4).m_field = FID_DURATION;
    five.CellAt(2, 2).m_field = FID_WORK;
    CGridStyle three;
    // CopyAsThreeByThree and CopyIntoLayout5 take the destination first, while CopyAdjusted below
    // takes the source first.
    CGridStyle::CopyAsThreeByThree(three, five);
    ASSERT_EQ(three.GetCols(), 3);
    EXPECT_EQ(three.CellAt(1, 1).m_field, -2);
    EXPECT_EQ(three.m_interior, (SSpanRect{1, 1, 1, 1}));
    CGridStyle back;
    CGridStyle::CopyIntoLayout5(back, three);
    for (const auto& [row, column, f] : {std::tuple{0, 0, FID_ID}, {0, 2, FID_NAME}, {0, 4, FID_DURATION}, {2, 2, FID_WORK}})
        EXPECT_EQ(back.CellAt(row, column).m_field, f) << row << "," << column;

    CGridStyle adjusted;
    five.CellAt(0, 2).m_halign = 1;
    CGridStyle::CopyAdjusted(five, adjusted);
    EXPECT_EQ(adjusted.SpanRectOfCell(adjusted.CellIndex(0, 1)), (SSpanRect{1, 0, 3, 0}));
    EXPECT_EQ(adjusted.CellAt(1, 1).m_baredge, 5);

    CGridStyle kept;
    // Unlike CopyIntoLayout5, this call puts the 3 x 3 grid's first cell in column 2 and leaves
    // column 0 blank.
    CGridStyle::SetPredefinedLayoutKeepingCells(5, kept, three);
    EXPECT_EQ(kept.CellAt(0, 2).m_field, FID_ID);
    EXPECT_EQ(kept.CellAt(0, 0).m_field, FID_BLANK);
}

} // namespace
