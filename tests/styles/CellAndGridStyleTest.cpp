/*
 * Checks the cell and grid styles that describe how a box is laid out: their XML form, merged and
 * stretched cells, and the fields and fonts they register in shared sets. Most XML tests compare
 * the written text, or read it into a new object and write both in forced mode, where defaults
 * appear too. A group of tests feeds damaged or oversized grids to the reader and expects a usable
 * grid instead of a failure. Cells are numbered row by row, and a covered cell belongs to the
 * owner of its merged range.
 */
#include "StylesTestSupport.h"
#include "fielddefs/FieldSet.h"
#include "styles/GridStyle.h"
#include "support/TestSupport.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

using stylestest::ReadInto;
using stylestest::Written;

namespace {

TEST(CellStyleXml, DefaultCellUnforcedAndForced)
{
    const CCellStyle cell;
    // The last argument forces all values out. Without it only values that differ from the default
    // are written, so an untouched cell becomes an empty element.
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { cell.WriteXml(s, nullptr, 1, 1, -1, false); }), "<cell/>");

    const std::string forced = Written([&](CXMLOutputStream& s) { cell.WriteXml(s, nullptr, 1, 1, -1, true); });
    // The blank in front of "color=" matters: without it the search would also be satisfied by
    // "bkcolor=" or "barcolor=".
    for (const char* attribute : {"field=", "format=", "type=", "halign=", "valign=", "font-name=", "font-size=",
                                  "bold=", "italic=", "strikeout=", "underline=", "orient=", " color=", "bkcolor=",
                                  "label=", "lafter=", "left_p=", "bottom_p=", "right_w=", "top_s=", "bottom_c=",
                                  "barfield=", "barcolor=", "baredge=", "rowspan=\"1\"", "colspan=\"1\"", "charlen=",
                                  "bkstyle="})
        EXPECT_NE(forced.find(attribute), std::string::npos) << attribute;
    EXPECT_EQ(forced.find("stretch="), std::string::npos);
    // The argument before the force flag is the stretch state: -1 leaves the attribute out even
    // when forced, and 0 writes "no".
    const std::string stretched = Written([&](CXMLOutputStream& s) { cell.WriteXml(s, nullptr, 1, 1, 0, true); });
    EXPECT_NE(stretched.find("stretch=\"no\""), std::string::npos);
}

TEST(CellStyleXml, ReadsBackWhatItWrites)
{
    CCellStyle cell;
    cell.m_field = FID_NAME;
    cell.m_format = 3;
    cell.m_type = 2;
    cell.m_halign = 0;
    cell.m_font.m_faceName = "Courier New";
    cell.m_font.m_size = -12;
    cell.m_font.m_flags = FSF_ITALIC;
    cell.m_bkcolor = RGB(1, 2, 3);
    cell.m_label = "Due: <soon> & \"then\"";
    cell.m_lafter = 1;
    cell.m_topPadding = 60;
    cell.m_leftBorder = SCellBorder{15, 2, RGB(0, 128, 0)};
    cell.m_barfield = FID_DURATION;
    cell.m_baredge = 3;
    cell.m_charlen = 12;
    cell.m_bkstyle = 4;
    const std::string text = Written([&](CXMLOutputStream& s) { cell.WriteXml(s, nullptr, 1, 1, -1, false); });
    CCellStyle read;
    ASSERT_TRUE(ReadInto(read, text));
    // The first text was written unforced, with defaults left out. Comparing in forced mode
    // therefore also shows that each omitted value comes back as the same default.
    const std::string again = Written([&](CXMLOutputStream& s) { read.WriteXml(s, nullptr, 1, 1, -1, true); });
    EXPECT_EQ(again, Written([&](CXMLOutputStream& s) { cell.WriteXml(s, nullptr, 1, 1, -1, true); }));
}

TEST(CellStyleXml, UnknownFieldNameReadsAsBlank)
{
    CCellStyle cell;
    cell.m_field = FID_NAME;
    // The unknown name does not leave the old field in place; the cell becomes blank.
    ASSERT_TRUE(ReadInto(cell, "<cell field=\"NoSuchField\"/>"));
    EXPECT_EQ(cell.m_field, FID_BLANK);
}

TEST(CellStyle, CopyContentLeavesTheFrameAndDropsTheOrientation)
{
    CCellStyle source;
    source.m_field = FID_NAME;
    source.m_font.m_flags = FSF_BOLD | FSF_TOP_BOTTOM;
    source.m_label = "L";
    source.m_leftPadding = 99;
    source.m_topBorder = SCellBorder{20, 0, 1};
    CCellStyle target;
    // Field, font and label are copied, but the FSF_TOP_BOTTOM flag is taken out of the font.
    // Padding and borders belong to the target, so they keep their defaults instead of 99 and the
    // changed top border.
    target.CopyContentFrom(source);
    EXPECT_EQ(target.m_field, FID_NAME);
    EXPECT_EQ(target.m_font.m_flags, FSF_BOLD);
    EXPECT_EQ(target.m_label, "L");
    EXPECT_EQ(target.m_leftPadding, 20);
    EXPECT_EQ(target.m_topBorder, SCellBorder());
}

TEST(CellStyle, FieldSetColumnsAndFieldIds)
{
    CFieldSet fields;
    CCellStyle name, chart, bar;
    name.m_field = FID_NAME;
    chart.m_field = FID_CHART;
    bar.m_field = FID_ID;
    bar.m_barfield = FID_DURATION;
    // Columns are handed out in the order of the calls. The chart cell takes none and is left at
    // -1, so the bar cell's field gets column 1, right after the name. Its bar gets a column of
    // its own, which holds the progress field although the cell names the duration.
    AddFieldToFieldSet(fields, name, false, true);
    AddFieldToFieldSet(fields, chart, true, false);
    AddFieldToFieldSet(fields, bar, false, false);
    EXPECT_EQ(name.m_fieldColumn, 0);
    EXPECT_EQ(fields.GetFormat(0), 1064u);
    EXPECT_EQ(chart.m_fieldColumn, -1);
    EXPECT_EQ(chart.m_barColumn, -1);
    EXPECT_EQ(bar.m_fieldColumn, 1);
    EXPECT_EQ(fields.GetFieldId(bar.m_barColumn), FID_PROGRESS_FIELD);

    std::vector<int> ids;
    // The bar cell is passed twice to show that an id is collected once only; the chart cell adds
    // nothing.
    for (const CCellStyle* cell : {&name, &chart, &bar, &bar})
        cell->CollectFieldIds(ids);
    EXPECT_EQ(ids, (std::vector<int>{FID_NAME, FID_ID, FID_PROGRESS_FIELD}));
}

TEST(GridStyle, FontsResolvedInTheChartsSet)
{
    CGridStyle grid;
    grid.Resize(1, 3);
    grid.CellAt(1).m_font.m_flags = FSF_BOLD;
    grid.CellAt(2).m_font.m_size = -8;
    CFontSet fonts;
    // Puts one font in the set first, so index 0 is taken and the grid's fonts start at 1. Cells 0
    // and 2 share an entry, which leaves three fonts in the set.
    fonts.FindFont("Courier New", -12, 0);
    grid.ResolveFonts(fonts);
    EXPECT_EQ(grid.CellAt(0).m_fontIndex, 1);
    EXPECT_EQ(grid.CellAt(1).m_fontIndex, 2);
    EXPECT_EQ(grid.CellAt(2).m_fontIndex, 1);
    EXPECT_EQ(fonts.GetCount(), 3);

    CFieldSet fields;
    grid.CellAt(0).m_field = FID_NAME;
    // Cells 1 and 2 are both blank and share column 1, so equal fields do not use up further
    // columns.
    grid.AddFieldsToFieldSet(fields, false, false);
    EXPECT_EQ(grid.CellAt(0).m_fieldColumn, 0);
    EXPECT_EQ(grid.CellAt(1).m_fieldColumn, 1);
    EXPECT_EQ(grid.CellAt(2).m_fieldColumn, 1);
}

TEST(GridStyleXml, DefaultOneByOneGrid)
{
    CGridStyle grid;
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { grid.WriteXml(s, nullptr, false); }),
              "<grid rows=\"1\" cols=\"1\"><row><cell/></row></grid>");
}

TEST(GridStyleXml, MergedRangesWriteTheirOwnerOnly)
{
    CGridStyle grid;
    grid.Resize(2, 3);
    grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(1, 1), true);
    grid.CellAt(0, 2).m_field = FID_ID;
    grid.CellAt(1, 2).m_field = FID_NAME;
    const std::string text = Written([&](CXMLOutputStream& s) { grid.WriteXml(s, "task", false); });
    // Covered cells are not written, so the second row holds a single cell. The reader must skip
    // the two columns covered from above to put "Name" into column 2.
    EXPECT_EQ(text, "<grid id=\"task\" rows=\"2\" cols=\"3\"><row><cell rowspan=\"2\" colspan=\"2\"/>"
                    "<cell field=\"ID\"/></row><row><cell field=\"Name\"/></row></grid>");

    CGridStyle read;
    ASSERT_TRUE(ReadInto(read, text));
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { read.WriteXml(s, "task", true); }),
              Written([&](CXMLOutputStream& s) { grid.WriteXml(s, "task", true); }));
}

TEST(GridStyleXml, StretchedColumnUnderAMergedRowIsCarriedByItsFirstUncoveredCell)
{
    CGridStyle grid;
    grid.Resize(3, 2);
    grid.MergeRange(grid.CellIndex(0, 0), grid.CellIndex(0, 1), true);
    grid.SetColumnStretched(1, true);
    grid.SetRowStretched(2, true);
    const std::string text = Written([&](CXMLOutputStream& s) { grid.WriteXml(s, nullptr, false); });
    // Column 1 has no cell of its own in row 0, where the merge covers it, so its stretch mark
    // moves down to row 1. A stretched row is marked on the row element and needs no such detour.
    EXPECT_EQ(text, "<grid rows=\"3\" cols=\"2\"><row><cell colspan=\"2\"/></row>"
                    "<row><cell/><cell stretch=\"yes\"/></row><row stretch=\"yes\"><cell/><cell/></row></grid>");
    CGridStyle read;
    ASSERT_TRUE(ReadInto(read, text));
    EXPECT_TRUE(read.IsColumnStretched(1));
    EXPECT_FALSE(read.IsColumnStretched(0));
    EXPECT_TRUE(read.IsRowStretched(2));
    EXPECT_TRUE(read.IsCovered(read.CellIndex(0, 1)));
}

TEST(GridStyleXml, SizesAndInteriorsOutOfRange)
{
    struct Case {
        const char* name;
        const char* xml;
        int rows, cols;
        SSpanRect interior;
    };
    // The interior is listed as left, top, right, bottom, with inclusive indexes. If one edge is
    // out of range or the edges are reversed, the whole interior falls back to the full grid: two
    // rows and two columns give 0,0,1,1. A missing or zero size counts as 1.
    const Case cases[] = {
        {"no rows", "<grid rows=\"0\" cols=\"2\"/>", 1, 2, {0, 0, 1, 0}},
        {"missing size", "<grid/>", 1, 1, {0, 0, 0, 0}},
        {"bottom past the last row", "<grid rows=\"2\" cols=\"2\" top=\"1\" bottom=\"2\"/>", 2, 2, {0, 0, 1, 1}},
        {"top below bottom", "<grid rows=\"3\" cols=\"1\" top=\"2\" bottom=\"1\"/>", 3, 1, {0, 0, 0, 2}},
        {"valid interior", "<grid rows=\"3\" cols=\"3\" top=\"1\" left=\"1\" bottom=\"1\" right=\"2\"/>", 3, 3, {1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CGridStyle grid;
        ASSERT_TRUE(ReadInto(grid, c.xml));
        EXPECT_EQ(grid.GetRows(), c.rows);
        EXPECT_EQ(grid.GetCols(), c.cols);
        EXPECT_EQ(grid.m_interior, c.interior);
    }
}

// A "row" beyond "rows" used to read its cells into cell 0.
TEST(GridStyleXml, RowsAndCellsBeyondTheGridAreIgnored)
{
    tvtest::LogCapture log;
    CGridStyle grid;
    ASSERT_TRUE(ReadInto(grid, "<grid rows=\"1\" cols=\"2\"><row><cell field=\"ID\"/><cell/><cell field=\"Work\"/></row>"
                               "<row><cell field=\"Name\"/></row></grid>"));
    EXPECT_EQ(grid.CellAt(0).m_field, FID_ID);
    EXPECT_EQ(grid.CellAt(1).m_field, FID_BLANK);
    // A lookup past the cell count writes an assertion line, so an empty log shows that the
    // surplus cells were skipped before any lookup.
    EXPECT_EQ(log.Count(), 0);
}

TEST(GridStyleXml, SpansReachingPastTheGridAreCutAtItsEdge)
{
    CGridStyle grid;
    // The colspan is the largest 32-bit integer; adding it to the start column 1 would overflow,
    // so it has to be limited first. In a grid of 2 by 3 the span ends at column 2, row 1.
    ASSERT_TRUE(ReadInto(grid, "<grid rows=\"2\" cols=\"3\"><row><cell/><cell rowspan=\"9\" colspan=\"2147483647\"/></row>"
                               "<row><cell field=\"ID\"/><cell field=\"Name\"/></row></grid>"));
    EXPECT_EQ(grid.SpanRectOfCell(1), (SSpanRect{1, 0, 2, 1}));
    EXPECT_EQ(grid.CellAt(1, 0).m_field, FID_ID);
    EXPECT_EQ(grid.CellAt(1, 1).m_field, FID_BLANK); // covered: the "Name" cell has no place
}

TEST(GridStyleXml, OverlappingSpansOfADamagedFileAreJoined)
{
    CGridStyle grid;
    // The middle cell of row 0 reaches down into row 1, and the cell spanning all of row 1 claims
    // the same place, so both want cell 1,1.
    ASSERT_TRUE(ReadInto(grid, "<grid rows=\"3\" cols=\"3\"><row><cell/><cell rowspan=\"2\"/><cell/></row>"
                               "<row><cell colspan=\"3\"/></row><row><cell/><cell/><cell/></row></grid>"));
    EXPECT_TRUE(grid.IsCovered(grid.CellIndex(1, 1)));
    stylestest::ExpectConsistentSpans(grid); // whatever the damage
}

// A grid of 65,535 cells or more would give a cell the covered marker as its index.
TEST(GridStyleXml, HugeGridIsRefusedAndReadAsOneByOne)
{
    tvtest::LogCapture log;
    CGridStyle grid;
    // 255 * 257 is exactly 65535, the smallest count that is refused. Reading still succeeds and
    // the first cell is kept in the single cell that remains.
    ASSERT_TRUE(ReadInto(grid, "<grid rows=\"255\" cols=\"257\"><row><cell field=\"ID\"/></row></grid>"));
    EXPECT_EQ(grid.GetRows(), 1);
    EXPECT_EQ(grid.GetCols(), 1);
    EXPECT_EQ(grid.CellAt(0).m_field, FID_ID);
    EXPECT_NE(log.Text().find("too large"), std::string::npos);
}

TEST(GridStyle, CellAtPastTheCountGivesCellZeroAfterTheAssertionLine)
{
    CGridStyle grid;
    grid.Resize(3, 4);
    grid.CellAt(0).m_field = FID_NAME;
    tvtest::LogCapture log;
    // Three rows of four cells use indexes 0 to 11, so 12 is the first one past the end. Comparing
    // addresses shows that cell 0 itself is returned, not a copy; only the bad lookup is logged.
    EXPECT_EQ(&grid.CellAt(12), &grid.CellAt(0));
    EXPECT_EQ(log.Count(), 1);
}

TEST(GridStyle, CopyAndReset)
{
    CGridStyle grid;
    grid.SetPredefinedLayout(5);
    CGridStyle copy(grid);
    EXPECT_EQ(Written([&](CXMLOutputStream& s) { copy.WriteXml(s, nullptr, true); }),
              Written([&](CXMLOutputStream& s) { grid.WriteXml(s, nullptr, true); }));
    copy.Reset();
    // Reset leaves no cells at all, unlike a newly built grid, which has one.
    EXPECT_EQ(copy.GetCellCount(), 0);
    EXPECT_EQ(copy.m_diag, 1);
    EXPECT_EQ(copy.m_cliptext, 1);
}

} // namespace
