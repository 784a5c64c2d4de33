/*
 * Checks how styles travel between the style objects and a chart control. One group of tests sends
 * to a recording window and inspects the messages, their order and their masks; the other uses a
 * real chart window and reads the values back from an item or from the chart's style table. The
 * functions under test take the chart, item and style in differing orders, so each call has to be
 * checked against its own signature. Reads from a deleted item must leave the caller's style as it
 * was.
 */
#include "StylesTestSupport.h"
#include "chartctl/VandrelWnd.h"
#include "values/ProjectLocale.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/GridStyle.h"
#include "styles/ItemStyle.h"

#include <gtest/gtest.h>

using stylestest::CChartWindow;
using stylestest::CRecordingWindow;

namespace {

TEST(GridToChart, MessagesOfATwoByTwoGrid)
{
    CRecordingWindow chart;
    CGridStyle grid;
    grid.Resize(2, 2);
    EXPECT_TRUE(grid.SendToChart(3, chart.Handle(), false));
    EXPECT_EQ(chart.Count(CCM_SETSTYLEGRID), 1);
    EXPECT_EQ(chart.Count(CCM_SETROWSTRETCH), 2);
    EXPECT_EQ(chart.Count(CCM_SETCOLSTRETCH), 4);
    EXPECT_EQ(chart.Count(CCM_SETCELLFORMAT), 4);
    EXPECT_EQ(chart.Count(CCM_MERGECELLS), 0);

    // A second window, so that the counts start from zero for the merged grid.
    CRecordingWindow merged;
    grid.MergeRange(0, 1, true);
    grid.SendToChart(3, merged.Handle(), false);
    ASSERT_EQ(merged.merges.size(), 1u);
    const ChartMergeRecord& m = merged.merges[0];
    // The range covers cells 0 and 1 of the first row. The owner is its first cell, and the last
    // row and column are inclusive.
    EXPECT_EQ((std::array{m.ownerRow, m.ownerColumn, m.firstRow, m.firstColumn, m.lastRow, m.lastColumn}),
              (std::array{0, 0, 0, 0, 0, 1}));
    EXPECT_EQ(merged.Count(CCM_SETCELLFORMAT), 4); // covered cells are sent too
}

TEST(GridToChart, BlankCellsWithAndWithoutBlankAsNone)
{
    CCellStyle cell;
    cell.m_fieldColumn = 4;
    CRecordingWindow chart;
    // The 1 is the row and the final 2 the column, as the recorded cells show, with the cell style
    // in between. When the last flag is set, a blank cell is sent with part -1 instead of its
    // field column 4; a cell with a field is sent with its column regardless.
    SendCellStyleToChart(chart.Handle(), 1, cell, 0, 2, true);
    SendCellStyleToChart(chart.Handle(), 1, cell, 0, 2, false);
    cell.m_field = FID_NAME;
    SendCellStyleToChart(chart.Handle(), 1, cell, 0, 2, true);
    ASSERT_EQ(chart.cells.size(), 3u);
    EXPECT_EQ(chart.cells[0].partNumber, -1);
    EXPECT_EQ(chart.cells[1].partNumber, 4);
    EXPECT_EQ(chart.cells[2].partNumber, 4);
    EXPECT_EQ(chart.cells[0].row, 1);
    EXPECT_EQ(chart.cells[0].column, 2);
}

TEST(StyleToChart, RecordMasks)
{
    CRecordingWindow chart;
    CBorderStyle border;
    CConnectorStyle connector;
    CItemStyle item;
    ApplyBorderStyleToItem(chart.Handle(), 5, border);
    ApplyConnectorStyleToItem(5, chart.Handle(), connector);
    ApplyItemStyleToItem(item, 5, chart.Handle());
    ReadItemStyleFromItem(5, chart.Handle(), item);
    ReadConnectorStyleFromItem(chart.Handle(), connector, 5);
    // The order is part of the check: a border goes out as four edges followed by the border
    // itself. Reading an item asks for one bit more, 0x200, than applying one sets.
    const std::vector<std::pair<unsigned, std::uint32_t>> expected = {
        {CCM_SETITEMEDGE, 63u},          {CCM_SETITEMEDGE, 63u},        {CCM_SETITEMEDGE, 63u},
        {CCM_SETITEMEDGE, 63u},          {CCM_SETITEMBORDER, 511u},     {CCM_SETITEMCONNECTOR, 0x3FFFFu},
        {CCM_SETITEM, 0x181FF980u},      {CCM_GETITEM, 0x181FFB80u},    {CCM_GETITEMCONNECTOR, 0x3FFFFu}};
    EXPECT_EQ(chart.masks, expected);
}

// Styles sent to a real chart item come back equal.
TEST(StyleToChart, RoundTripThroughARealItem)
{
    CChartWindow chart;
    const ChartItemHandle item = chart.AddItem();

    CBorderStyle border;
    border.m_shape = 3;
    border.m_width = 30;
    border.m_style = 2;
    border.m_shdir = 4;
    border.m_shdepth = 60;
    border.m_color = RGB(10, 20, 30);
    border.m_shcolor = RGB(1, 1, 1);
    border.m_bkcolor = RGB(200, 200, 0);
    border.m_bkstyle = 2;
    // Only edges 1 and 3 are changed, and in different fields, so an edge stored under the wrong
    // index would not compare equal.
    border.m_edges[1].m_shape = 5;
    border.m_edges[1].m_width = 15;
    border.m_edges[1].m_depth = -25;
    border.m_edges[3].m_bkcolor = RGB(0, 0, 9);
    ApplyBorderStyleToItem(chart.Handle(), item, border);
    // Each read goes into a newly built object, so the changed values can only have come through
    // the chart.
    CBorderStyle borderBack;
    ASSERT_TRUE(ReadBorderStyleFromItem(borderBack, item, chart.Handle()));
    EXPECT_TRUE(borderBack.IsEqual(border));

    CConnectorStyle connector;
    connector.m_path = 3;
    connector.m_crstyle = 2;
    connector.m_crsize = 90;
    connector.m_in.m_color = RGB(255, 0, 0);
    connector.m_out.m_width = 40;
    connector.m_common.m_to.m_style = 15;
    connector.m_common.m_from.m_size = 200;
    ApplyConnectorStyleToItem(item, chart.Handle(), connector);
    CConnectorStyle connectorBack;
    ASSERT_TRUE(ReadConnectorStyleFromItem(chart.Handle(), connectorBack, item));
    EXPECT_TRUE(connectorBack.IsEqual(connector));

    CItemStyle style;
    style.m_htgrp = 2;
    style.m_wdgrp = 3;
    style.m_conin = 0;
    style.m_conout = 4;
    style.m_palign = 2;
    style.m_calign = 5;
    style.m_stem = 100;
    style.m_drop = 500;
    style.m_before = 90;
    style.m_adjust = 30;
    style.m_conalign = 1;
    style.m_listmode = 3;
    style.m_poscategory = 1;
    ApplyItemStyleToItem(style, item, chart.Handle());
    CItemStyle styleBack;
    ASSERT_TRUE(ReadItemStyleFromItem(item, chart.Handle(), styleBack));
    EXPECT_TRUE(styleBack.IsEqual(style));
}

TEST(StyleToChart, ReadsOfADeletedItemLeaveEveryValue)
{
    CChartWindow chart;
    const ChartItemHandle item = chart.AddItem();
    chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item));

    // Gives the style values of its own before the read, so that a failed read that cleared or
    // partly filled it would show up.
    CBorderStyle border;
    border.m_removeFromLegend = 1;
    border.m_width = 77;
    border.m_edges[0].m_color = 5;
    const CBorderStyle before(border);
    EXPECT_FALSE(ReadBorderStyleFromItem(border, item, chart.Handle()));
    EXPECT_TRUE(border.IsEqual(before));
    EXPECT_EQ(border.m_removeFromLegend, 1);

    CConnectorStyle connector;
    connector.m_crsize = 11;
    EXPECT_FALSE(ReadConnectorStyleFromItem(chart.Handle(), connector, item));
    EXPECT_EQ(connector.m_crsize, 11);
    CItemStyle style;
    style.m_drop = 1;
    EXPECT_FALSE(ReadItemStyleFromItem(item, chart.Handle(), style));
    EXPECT_EQ(style.m_drop, 1);
    CBorderEdgeStyle edge;
    EXPECT_FALSE(ReadBorderEdgeFromItem(chart.Handle(), 2, edge, item));
    // Applying to a deleted item does not succeed either; the result is 0.
    EXPECT_EQ(ApplyConnectorStyleToItem(item, chart.Handle(), connector), 0);
}

TEST(StyleToChart, ChangedDefaultsReplaceOnlyInheritedValues)
{
    CChartWindow chart;
    const ChartItemHandle item = chart.AddItem();
    CBorderStyle oldDefault, newDefault;
    oldDefault.m_width = 20;
    oldDefault.m_color = RGB(0, 0, 255);
    oldDefault.m_edges[0].m_width = 5;
    newDefault.m_width = 40;
    newDefault.m_color = RGB(0, 255, 0);
    newDefault.m_edges[0].m_width = 8;
    // The item starts from the old defaults with one change. The width 20 and the edge width 5
    // still count as inherited, while the red colour differs from the old blue and counts as set
    // by hand.
    CBorderStyle shown(oldDefault);
    shown.m_color = RGB(255, 0, 0); // set for this box
    ApplyBorderStyleToItem(chart.Handle(), item, shown);

    CBorderStyle scratch;
    // A value equal to the old default takes the new one, so 20 becomes 40 and 5 becomes 8; red
    // stays. The changes are made in the chart item, which is why the result is read back from
    // there.
    ReplaceBorderDefaultsInItem(item, scratch, chart.Handle(), oldDefault, newDefault);
    CBorderStyle now;
    ASSERT_TRUE(ReadBorderStyleFromItem(now, item, chart.Handle()));
    EXPECT_EQ(now.m_width, 40);
    EXPECT_EQ(now.m_color, RGB(255, 0, 0));
    EXPECT_EQ(now.m_edges[0].m_width, 8);

    CItemStyle oldItem, newItem, item0;
    newItem.m_drop = 720;
    newItem.m_before = 1;
    // This differs from the old default, so the new value 1 must not replace it. m_drop was left
    // alone and therefore becomes 720.
    item0.m_before = 99;
    ApplyItemStyleToItem(item0, item, chart.Handle());
    CItemStyle itemScratch;
    // Here the new defaults come before the old ones, the reverse of the border function. Both
    // have the same type, so a swap would compile without complaint.
    ReplaceItemStyleDefaultsInItem(itemScratch, newItem, oldItem, item, chart.Handle());
    CItemStyle itemNow;
    ASSERT_TRUE(ReadItemStyleFromItem(item, chart.Handle(), itemNow));
    EXPECT_EQ(itemNow.m_drop, 720);
    EXPECT_EQ(itemNow.m_before, 99);
}

TEST(GridToChart, RealChartTakesTheGrid)
{
    CChartWindow chart;
    CGridStyle grid;
    grid.SetPredefinedLayout(5);
    EXPECT_TRUE(grid.SendToChart(1, chart.Handle(), true));
    // Refers to the chart's own grid at index 1, the same index the style was sent to.
    vandrel::CGrid& sent = vandrel::CVandrelWnd::FromHandle(chart.Handle())->m_styles.GetBoxStyle(1);
    EXPECT_EQ(sent.m_rows, 3);
    EXPECT_EQ(sent.m_columns, 5);
    EXPECT_EQ(sent.m_coreRange.firstColumn, 1);
    EXPECT_EQ(sent.m_coreRange.lastColumn, 3);
    // Counted row by row in five columns, index 6 is row 1, column 1, the first cell inside the
    // core range.
    EXPECT_TRUE(sent.IsMergeOwner(6));
    EXPECT_TRUE(sent.IsMergeOwner(0));
}

} // namespace
