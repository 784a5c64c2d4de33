/*
 * Carries border, edge, connector, item and cell styles between the style objects and the records
 * of the chart window's messages. For borders, edges and items a table of member pointers pairs
 * each style value with its record slot, and the same table serves sending, reading and replacing
 * defaults. Connector lines and arrows are copied by hand in both directions. The Replace
 * functions read the item's present values, swap those equal to the old default and send the
 * result back. Cells go one way, to a box style instead of a single item.
 */
#include "styles/ChartStyleTransfer.h"

#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "values/ProjectLocale.h"

#include <array>

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WindowHandle;

namespace {

// The meaning of wParam depends on the message: the item for borders, edges and connectors, the
// box style for cells, and 0 for item records, which hold the handle themselves. The record is not
// const because the get messages fill it in place.
template <typename Record>
LResult Send(WindowHandle chart, unsigned message, tvplatform::WParam wParam, Record& record)
{
    return tvplatform::SendWindowMessage(chart, message, wParam, reinterpret_cast<LParam>(&record));
}

// A value of a style and the slot of the chart record that carries it.
template <typename Style, typename Record, typename Value>
struct SField
{
    // Both pointers share one Value type, so pairing members of different types does not compile.
    Value Style::*style;
    Value Record::*record;
};

// The arrays are sized for the largest tables, 14 integers and 3 colours, and shorter tables leave
// null member pointers at the end. The counts stop the loops before those. A new row needs its
// count raised as well: too low a count drops the last pairs silently, too high a count goes
// through a null pointer.
template <typename Style, typename Record>
struct SFieldTable
{
    std::array<SField<Style, Record, std::int32_t>, 14> ints;
    std::size_t intCount;
    std::array<SField<Style, Record, std::uint32_t>, 3> colours;
    std::size_t colourCount;

    // Touches the paired slots and nothing else, so the caller sets the mask and the item or edge
    // number itself.
    void ToRecord(const Style& style, Record& record) const
    {
        for (std::size_t i = 0; i < intCount; ++i)
            record.*ints[i].record = style.*ints[i].style;
        for (std::size_t i = 0; i < colourCount; ++i)
            record.*colours[i].record = style.*colours[i].style;
    }
    void FromRecord(const Record& record, Style& style) const
    {
        for (std::size_t i = 0; i < intCount; ++i)
            style.*ints[i].style = record.*ints[i].record;
        for (std::size_t i = 0; i < colourCount; ++i)
            style.*colours[i].style = record.*colours[i].record;
    }
    // A value equal to the old default's counts as inherited and takes the new default's.
    void Rebase(Style& style, const Style& oldDefault, const Style& newDefault) const
    {
        // Each value is judged by itself. With an old default width of 20 and a new one of 30, a
        // width of 20 becomes 30 and one of 45 stays. A 20 that was chosen on purpose looks the
        // same as an inherited one and changes too.
        for (std::size_t i = 0; i < intCount; ++i)
            if (style.*ints[i].style == oldDefault.*ints[i].style)
                style.*ints[i].style = newDefault.*ints[i].style;
        for (std::size_t i = 0; i < colourCount; ++i)
            if (style.*colours[i].style == oldDefault.*colours[i].style)
                style.*colours[i].style = newDefault.*colours[i].style;
    }
};

using CEdge = CBorderEdgeStyle;
using REdge = ChartBorderEdgeRecord;
const SFieldTable<CEdge, REdge> kEdgeFields{
    {{{&CEdge::m_shape, &REdge::kind},
      {&CEdge::m_width, &REdge::width},
      {&CEdge::m_style, &REdge::lineStyle},
      {&CEdge::m_depth, &REdge::depth}}},
    4,
    {{{&CEdge::m_color, &REdge::color}, {&CEdge::m_bkcolor, &REdge::backColor}}},
    2};

using CBorder = CBorderStyle;
using RBorder = ChartBorderRecord;
// m_removeFromLegend and the four edges have no row here. The flag is therefore neither sent, read
// nor rebased by this table, and the edges travel in records of their own.
const SFieldTable<CBorder, RBorder> kBorderFields{
    {{{&CBorder::m_shape, &RBorder::shape},
      {&CBorder::m_width, &RBorder::width},
      {&CBorder::m_style, &RBorder::lineStyle},
      {&CBorder::m_shdepth, &RBorder::shadowDepth},
      {&CBorder::m_shdir, &RBorder::shadowDirection},
      {&CBorder::m_bkstyle, &RBorder::backStyle}}},
    6,
    {{{&CBorder::m_color, &RBorder::color},
      {&CBorder::m_shcolor, &RBorder::shadowColor},
      {&CBorder::m_bkcolor, &RBorder::backColor}}},
    3};

// The fourteen layout values of an item.
using CItem = CItemStyle;
using RItem = ChartItemRecord;
// m_boxStyle and m_effectiveStagger are left out on purpose of this table's two-way use:
// ReadItemStyleFromItem fetches them separately, and they are not sent or rebased.
const SFieldTable<CItem, RItem> kItemFields{
    {{{&CItem::m_htgrp, &RItem::htgrp},
      {&CItem::m_wdgrp, &RItem::wdgrp},
      {&CItem::m_conin, &RItem::conin},
      {&CItem::m_conout, &RItem::conout},
      {&CItem::m_palign, &RItem::palign},
      {&CItem::m_calign, &RItem::calign},
      {&CItem::m_stem, &RItem::stem},
      {&CItem::m_drop, &RItem::drop},
      {&CItem::m_before, &RItem::before},
      {&CItem::m_adjust, &RItem::adjust},
      {&CItem::m_conalign, &RItem::conalign},
      {&CItem::m_listmode, &RItem::listmode},
      {&CItem::m_poscategory, &RItem::poscategory},
      {&CItem::m_stagger, &RItem::stagger}}},
    14,
    {},
    0};

// Serves reading as well as sending, since the chart needs the edge number and the mask in both
// cases.
ChartBorderEdgeRecord EdgeRecord(int edgeIndex, const CBorderEdgeStyle& edge)
{
    ChartBorderEdgeRecord r;
    r.edge = edgeIndex;
    r.mask = kEdgeRecordMask;
    kEdgeFields.ToRecord(edge, r);
    return r;
}

ChartArrowRecord ArrowRecord(const CArrowStyle& arrow)
{
    // The values are matched by position, so their order has to follow the record's declaration.
    // Swapping two of the same type would still compile.
    return ChartArrowRecord{arrow.m_style, arrow.m_size, arrow.m_color, arrow.m_bkcolor};
}

void ArrowFromRecord(const ChartArrowRecord& r, CArrowStyle& arrow)
{
    arrow.m_style = r.kind;
    arrow.m_size = r.size;
    arrow.m_color = r.color;
    arrow.m_bkcolor = r.fillColor;
}

// The "from" arrow is the line's start arrow, "to" its end arrow.
ChartLineRecord LineRecord(const CLineStyle& line)
{
    return ChartLineRecord{line.m_color, line.m_style, line.m_width, ArrowRecord(line.m_from), ArrowRecord(line.m_to)};
}

void LineFromRecord(const ChartLineRecord& r, CLineStyle& line)
{
    line.m_color = r.color;
    line.m_style = r.style;
    line.m_width = r.width;
    ArrowFromRecord(r.startArrow, line.m_from);
    ArrowFromRecord(r.endArrow, line.m_to);
}

} // namespace

bool ReadBorderEdgeFromItem(WindowHandle chart, int edgeIndex, CBorderEdgeStyle& edge, ChartItemHandle item)
{
    // The record starts with the edge's present values, so a slot the chart leaves alone comes
    // back unchanged. If the chart answers 0, the edge is not touched.
    ChartBorderEdgeRecord r = EdgeRecord(edgeIndex, edge);
    if (Send(chart, CCM_GETITEMEDGE, item, r) == 0)
        return false;
    kEdgeFields.FromRecord(r, edge);
    return true;
}

void ReplaceEdgeDefaultsInItem(WindowHandle chart, CBorderEdgeStyle& edge, ChartItemHandle item,
                               const CBorderEdgeStyle& oldDefault, int edgeIndex, const CBorderEdgeStyle& newDefault)
{
    // The answer is not looked at: if the read fails, the values the caller passed in are the ones
    // rebased and sent.
    ReadBorderEdgeFromItem(chart, edgeIndex, edge, item);
    kEdgeFields.Rebase(edge, oldDefault, newDefault);
    ChartBorderEdgeRecord r = EdgeRecord(edgeIndex, edge);
    Send(chart, CCM_SETITEMEDGE, item, r);
}

// Sends five messages, one for each edge and one for the border itself. The result is the answer
// to the last, so it says nothing about the edges.
LResult ApplyBorderStyleToItem(WindowHandle chart, ChartItemHandle item, const CBorderStyle& border)
{
    for (int i = 0; i < 4; ++i) {
        ChartBorderEdgeRecord edge = EdgeRecord(i, border.m_edges[static_cast<std::size_t>(i)]);
        Send(chart, CCM_SETITEMEDGE, item, edge);
    }
    ChartBorderRecord r;
    r.mask = kBorderRecordMask;
    kBorderFields.ToRecord(border, r);
    return Send(chart, CCM_SETITEMBORDER, item, r);
}

bool ReadBorderStyleFromItem(CBorderStyle& border, ChartItemHandle item, WindowHandle chart)
{
    // Unlike an edge record, this one is not filled from the style first; after a successful read
    // the border's paired values all come from the record.
    ChartBorderRecord r;
    r.mask = kBorderRecordMask;
    if (Send(chart, CCM_GETITEMBORDER, item, r) == 0)
        return false;
    kBorderFields.FromRecord(r, border);
    // The return value stands for the border record alone. An edge whose own read fails keeps the
    // values it had.
    for (int i = 0; i < 4; ++i)
        ReadBorderEdgeFromItem(chart, i, border.m_edges[static_cast<std::size_t>(i)], item);
    return true;
}

// On return the border object holds the same values that were sent to the item, edges included.
void ReplaceBorderDefaultsInItem(ChartItemHandle item, CBorderStyle& border, WindowHandle chart,
                                 const CBorderStyle& oldDefault, const CBorderStyle& newDefault)
{
    ReadBorderStyleFromItem(border, item, chart);
    // Changes the border's own values; the edges still carry what was read. They go out unchanged
    // with the next call, and the loop then reads each one back, rebases it against its own pair
    // of defaults and sends it again.
    kBorderFields.Rebase(border, oldDefault, newDefault);
    ApplyBorderStyleToItem(chart, item, border);
    for (int i = 0; i < 4; ++i) {
        const auto e = static_cast<std::size_t>(i);
        ReplaceEdgeDefaultsInItem(chart, border.m_edges[e], item, oldDefault.m_edges[e], i, newDefault.m_edges[e]);
    }
}

// One record holds the whole connector: the path, the crossing and three lines, each with its two
// arrows. A change to one line thus sends the others along, so the style should be complete before
// the call.
LResult ApplyConnectorStyleToItem(ChartItemHandle item, WindowHandle chart, const CConnectorStyle& connector)
{
    ChartConnectorRecord r;
    r.mask = kConnectorRecordMask;
    r.path = connector.m_path;
    r.crossingStyle = connector.m_crstyle;
    r.crossingSize = connector.m_crsize;
    r.inLine = LineRecord(connector.m_in);
    r.outLine = LineRecord(connector.m_out);
    r.commonLine = LineRecord(connector.m_common);
    return Send(chart, CCM_SETITEMCONNECTOR, item, r);
}

bool ReadConnectorStyleFromItem(WindowHandle chart, CConnectorStyle& connector, ChartItemHandle item)
{
    ChartConnectorRecord r;
    // The mask has to be set before a read too, as it tells the chart which parts are asked for.
    r.mask = kConnectorRecordMask;
    if (Send(chart, CCM_GETITEMCONNECTOR, item, r) == 0)
        return false;
    connector.m_path = r.path;
    connector.m_crstyle = r.crossingStyle;
    connector.m_crsize = r.crossingSize;
    LineFromRecord(r.inLine, connector.m_in);
    LineFromRecord(r.outLine, connector.m_out);
    LineFromRecord(r.commonLine, connector.m_common);
    return true;
}

LResult ApplyItemStyleToItem(const CItemStyle& itemStyle, ChartItemHandle item, WindowHandle chart)
{
    ChartItemRecord r;
    // Setting and reading use different masks, because a read also brings the box style and the
    // computed stagger, which are not sent from here.
    r.mask = kItemStyleSetMask;
    r.item = item;
    kItemFields.ToRecord(itemStyle, r);
    return Send(chart, CCM_SETITEM, 0, r);
}

bool ReadItemStyleFromItem(ChartItemHandle item, WindowHandle chart, CItemStyle& itemStyle)
{
    ChartItemRecord r;
    r.mask = kItemStyleGetMask;
    r.item = item;
    if (Send(chart, CCM_GETITEM, 0, r) == 0)
        return false;
    kItemFields.FromRecord(r, itemStyle);
    // Copied after the table's values because they go one way, from the chart to the style.
    itemStyle.m_boxStyle = r.style;
    itemStyle.m_effectiveStagger = r.computedStagger;
    return true;
}

void ReplaceItemStyleDefaultsInItem(CItemStyle& itemStyle, const CItemStyle& newDefault, const CItemStyle& oldDefault,
                                    ChartItemHandle item, WindowHandle chart)
{
    ReadItemStyleFromItem(item, chart, itemStyle);
    // The box style just read is not part of the table, so the item keeps it whatever the two
    // defaults say.
    kItemFields.Rebase(itemStyle, oldDefault, newDefault);
    ApplyItemStyleToItem(itemStyle, item, chart);
}

// Box style, row and column together address the cell. AddFieldToFieldSet has to run first, since
// the part numbers sent are the columns it stored. The font goes as an index alone, so m_fontIndex
// must already match the chart's font set. Format and label are not sent; they went into the field
// set lookup.
void SendCellStyleToChart(WindowHandle chart, int row, const CCellStyle& cell, int boxStyle, int column, bool blankAsNone)
{
    // The record keeps each side as three separate slots instead of a border struct, so the helper
    // takes them by reference and fills one side per call.
    auto line = [](const SCellBorder& border, std::uint32_t& colour, std::int32_t& width, std::int32_t& style) {
        colour = border.color;
        width = border.width;
        style = border.style;
    };
    ChartCellRecord r;
    r.row = row;
    r.column = column;
    // With blankAsNone a blank cell sends -1 even if it has a column: column 3 goes out as -1 for
    // the blank field and as 3 for another one.
    r.partNumber = (blankAsNone && cell.m_field == FID_BLANK) ? -1 : cell.m_fieldColumn;
    r.kind = cell.m_type;
    r.horzAlign = cell.m_halign;
    r.vertAlign = cell.m_valign;
    r.fontIndex = cell.m_fontIndex;
    r.backColor = cell.m_bkcolor;
    r.textColor = cell.m_color;
    r.barColor = cell.m_barcolor;
    // Is -1 for a cell without a bar, as AddFieldToFieldSet left it.
    r.barPartNumber = cell.m_barColumn;
    r.barEdge = cell.m_baredge;
    r.marginTop = cell.m_topPadding;
    r.marginLeft = cell.m_leftPadding;
    r.marginBottom = cell.m_bottomPadding;
    r.marginRight = cell.m_rightPadding;
    r.charLimit = cell.m_charlen;
    r.backStyle = cell.m_bkstyle;
    line(cell.m_topBorder, r.topLineColor, r.topLineWidth, r.topLineStyle);
    line(cell.m_leftBorder, r.leftLineColor, r.leftLineWidth, r.leftLineStyle);
    line(cell.m_bottomBorder, r.bottomLineColor, r.bottomLineWidth, r.bottomLineStyle);
    line(cell.m_rightBorder, r.rightLineColor, r.rightLineWidth, r.rightLineStyle);
    Send(chart, CCM_SETCELLFORMAT, static_cast<tvplatform::WParam>(boxStyle), r);
}
