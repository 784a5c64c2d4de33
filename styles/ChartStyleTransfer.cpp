#include "styles/ChartStyleTransfer.h"

#include "records/values/ProjectLocale.h"
#include "styles/BorderStyle.h"
#include "styles/CellStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WindowHandle;

namespace {

template <typename Record>
LResult Send(WindowHandle chart, unsigned message, tvplatform::WParam wParam, Record& record)
{
    return tvplatform::SendWindowMessage(chart, message, wParam, reinterpret_cast<LParam>(&record));
}

ChartBorderEdgeRecord EdgeRecord(int edgeIndex, const CBorderEdgeStyle& edge)
{
    ChartBorderEdgeRecord r;
    r.edge = edgeIndex;
    r.mask = kEdgeRecordMask;
    r.kind = edge.m_shape;
    r.width = edge.m_width;
    r.lineStyle = edge.m_style;
    r.depth = edge.m_depth;
    r.color = edge.m_color;
    r.backColor = edge.m_bkcolor;
    return r;
}

void EdgeFromRecord(const ChartBorderEdgeRecord& r, CBorderEdgeStyle& edge)
{
    edge.m_shape = r.kind;
    edge.m_width = r.width;
    edge.m_style = r.lineStyle;
    edge.m_depth = r.depth;
    edge.m_color = r.color;
    edge.m_bkcolor = r.backColor;
}

ChartLineRecord LineRecord(const CLineStyle& line)
{
    ChartLineRecord r;
    r.color = line.m_color;
    r.style = line.m_style;
    r.width = line.m_width;
    r.startArrow = ChartArrowRecord{line.m_from.m_style, line.m_from.m_size, line.m_from.m_color, line.m_from.m_bkcolor};
    r.endArrow = ChartArrowRecord{line.m_to.m_style, line.m_to.m_size, line.m_to.m_color, line.m_to.m_bkcolor};
    return r;
}

void LineFromRecord(const ChartLineRecord& r, CLineStyle& line)
{
    line.m_color = r.color;
    line.m_style = r.style;
    line.m_width = r.width;
    line.m_from.m_style = r.startArrow.kind;
    line.m_from.m_size = r.startArrow.size;
    line.m_from.m_color = r.startArrow.color;
    line.m_from.m_bkcolor = r.startArrow.fillColor;
    line.m_to.m_style = r.endArrow.kind;
    line.m_to.m_size = r.endArrow.size;
    line.m_to.m_color = r.endArrow.color;
    line.m_to.m_bkcolor = r.endArrow.fillColor;
}

template <typename T>
void Rebase(T& value, const T& oldDefault, const T& newDefault)
{
    if (value == oldDefault)
        value = newDefault;
}

} // namespace

bool ReadBorderEdgeFromItem(WindowHandle chart, int edgeIndex, CBorderEdgeStyle& edge, ChartItemHandle item)
{
    ChartBorderEdgeRecord r = EdgeRecord(edgeIndex, edge);
    if (Send(chart, CCM_GETITEMEDGE, item, r) == 0)
        return false;
    EdgeFromRecord(r, edge);
    return true;
}

void ReplaceEdgeDefaultsInItem(WindowHandle chart, CBorderEdgeStyle& edge, ChartItemHandle item,
                               const CBorderEdgeStyle& oldDefault, int edgeIndex, const CBorderEdgeStyle& newDefault)
{
    ReadBorderEdgeFromItem(chart, edgeIndex, edge, item);
    Rebase(edge.m_shape, oldDefault.m_shape, newDefault.m_shape);
    Rebase(edge.m_width, oldDefault.m_width, newDefault.m_width);
    Rebase(edge.m_style, oldDefault.m_style, newDefault.m_style);
    Rebase(edge.m_depth, oldDefault.m_depth, newDefault.m_depth);
    Rebase(edge.m_color, oldDefault.m_color, newDefault.m_color);
    Rebase(edge.m_bkcolor, oldDefault.m_bkcolor, newDefault.m_bkcolor);
    ChartBorderEdgeRecord r = EdgeRecord(edgeIndex, edge);
    Send(chart, CCM_SETITEMEDGE, item, r);
}

LResult ApplyBorderStyleToItem(WindowHandle chart, ChartItemHandle item, const CBorderStyle& border)
{
    for (int i = 0; i < 4; ++i) {
        ChartBorderEdgeRecord edge = EdgeRecord(i, border.m_edges[static_cast<std::size_t>(i)]);
        Send(chart, CCM_SETITEMEDGE, item, edge);
    }
    ChartBorderRecord r;
    r.mask = kBorderRecordMask;
    r.shape = border.m_shape;
    r.width = border.m_width;
    r.lineStyle = border.m_style;
    r.shadowDepth = border.m_shdepth;
    r.shadowDirection = border.m_shdir;
    r.backStyle = border.m_bkstyle;
    r.color = border.m_color;
    r.shadowColor = border.m_shcolor;
    r.backColor = border.m_bkcolor;
    return Send(chart, CCM_SETITEMBORDER, item, r);
}

bool ReadBorderStyleFromItem(CBorderStyle& border, ChartItemHandle item, WindowHandle chart)
{
    ChartBorderRecord r;
    r.mask = kBorderRecordMask;
    if (Send(chart, CCM_GETITEMBORDER, item, r) == 0)
        return false;
    border.m_shape = r.shape;
    border.m_width = r.width;
    border.m_style = r.lineStyle;
    border.m_shdepth = r.shadowDepth;
    border.m_shdir = r.shadowDirection;
    border.m_bkstyle = r.backStyle;
    border.m_color = r.color;
    border.m_shcolor = r.shadowColor;
    border.m_bkcolor = r.backColor;
    for (int i = 0; i < 4; ++i)
        ReadBorderEdgeFromItem(chart, i, border.m_edges[static_cast<std::size_t>(i)], item);
    return true;
}

void ReplaceBorderDefaultsInItem(ChartItemHandle item, CBorderStyle& border, WindowHandle chart,
                                 const CBorderStyle& oldDefault, const CBorderStyle& newDefault)
{
    ReadBorderStyleFromItem(border, item, chart);
    Rebase(border.m_shape, oldDefault.m_shape, newDefault.m_shape);
    Rebase(border.m_width, oldDefault.m_width, newDefault.m_width);
    Rebase(border.m_style, oldDefault.m_style, newDefault.m_style);
    Rebase(border.m_shdepth, oldDefault.m_shdepth, newDefault.m_shdepth);
    Rebase(border.m_shdir, oldDefault.m_shdir, newDefault.m_shdir);
    Rebase(border.m_bkstyle, oldDefault.m_bkstyle, newDefault.m_bkstyle);
    Rebase(border.m_color, oldDefault.m_color, newDefault.m_color);
    Rebase(border.m_shcolor, oldDefault.m_shcolor, newDefault.m_shcolor);
    Rebase(border.m_bkcolor, oldDefault.m_bkcolor, newDefault.m_bkcolor);
    ApplyBorderStyleToItem(chart, item, border);
    for (int i = 0; i < 4; ++i) {
        const auto e = static_cast<std::size_t>(i);
        ReplaceEdgeDefaultsInItem(chart, border.m_edges[e], item, oldDefault.m_edges[e], i, newDefault.m_edges[e]);
    }
}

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
    r.mask = kItemStyleSetMask;
    r.item = item;
    r.htgrp = itemStyle.m_htgrp;
    r.wdgrp = itemStyle.m_wdgrp;
    r.conin = itemStyle.m_conin;
    r.conout = itemStyle.m_conout;
    r.palign = itemStyle.m_palign;
    r.calign = itemStyle.m_calign;
    r.stem = itemStyle.m_stem;
    r.drop = itemStyle.m_drop;
    r.before = itemStyle.m_before;
    r.adjust = itemStyle.m_adjust;
    r.conalign = itemStyle.m_conalign;
    r.listmode = itemStyle.m_listmode;
    r.poscategory = itemStyle.m_poscategory;
    r.stagger = itemStyle.m_stagger;
    return Send(chart, CCM_SETITEM, 0, r);
}

bool ReadItemStyleFromItem(ChartItemHandle item, WindowHandle chart, CItemStyle& itemStyle)
{
    ChartItemRecord r;
    r.mask = kItemStyleGetMask;
    r.item = item;
    if (Send(chart, CCM_GETITEM, 0, r) == 0)
        return false;
    itemStyle.m_htgrp = r.htgrp;
    itemStyle.m_wdgrp = r.wdgrp;
    itemStyle.m_boxStyle = r.style;
    itemStyle.m_conin = r.conin;
    itemStyle.m_conout = r.conout;
    itemStyle.m_palign = r.palign;
    itemStyle.m_calign = r.calign;
    itemStyle.m_stem = r.stem;
    itemStyle.m_drop = r.drop;
    itemStyle.m_before = r.before;
    itemStyle.m_adjust = r.adjust;
    itemStyle.m_conalign = r.conalign;
    itemStyle.m_listmode = r.listmode;
    itemStyle.m_poscategory = r.poscategory;
    itemStyle.m_stagger = r.stagger;
    itemStyle.m_effectiveStagger = r.computedStagger;
    return true;
}

void ReplaceItemStyleDefaultsInItem(CItemStyle& itemStyle, const CItemStyle& newDefault, const CItemStyle& oldDefault,
                                    ChartItemHandle item, WindowHandle chart)
{
    ReadItemStyleFromItem(item, chart, itemStyle);
    Rebase(itemStyle.m_htgrp, oldDefault.m_htgrp, newDefault.m_htgrp);
    Rebase(itemStyle.m_wdgrp, oldDefault.m_wdgrp, newDefault.m_wdgrp);
    Rebase(itemStyle.m_conin, oldDefault.m_conin, newDefault.m_conin);
    Rebase(itemStyle.m_conout, oldDefault.m_conout, newDefault.m_conout);
    Rebase(itemStyle.m_palign, oldDefault.m_palign, newDefault.m_palign);
    Rebase(itemStyle.m_calign, oldDefault.m_calign, newDefault.m_calign);
    Rebase(itemStyle.m_stem, oldDefault.m_stem, newDefault.m_stem);
    Rebase(itemStyle.m_drop, oldDefault.m_drop, newDefault.m_drop);
    Rebase(itemStyle.m_before, oldDefault.m_before, newDefault.m_before);
    Rebase(itemStyle.m_adjust, oldDefault.m_adjust, newDefault.m_adjust);
    Rebase(itemStyle.m_conalign, oldDefault.m_conalign, newDefault.m_conalign);
    Rebase(itemStyle.m_listmode, oldDefault.m_listmode, newDefault.m_listmode);
    Rebase(itemStyle.m_poscategory, oldDefault.m_poscategory, newDefault.m_poscategory);
    Rebase(itemStyle.m_stagger, oldDefault.m_stagger, newDefault.m_stagger);
    ApplyItemStyleToItem(itemStyle, item, chart);
}

void SendCellStyleToChart(WindowHandle chart, int row, const CCellStyle& cell, int boxStyle, int column, bool blankAsNone)
{
    ChartCellRecord r;
    r.row = row;
    r.column = column;
    r.partNumber = (blankAsNone && cell.m_field == FID_BLANK) ? -1 : cell.m_fieldColumn;
    r.kind = cell.m_type;
    r.horzAlign = cell.m_halign;
    r.vertAlign = cell.m_valign;
    r.fontIndex = cell.m_fontIndex;
    r.backColor = cell.m_bkcolor;
    r.textColor = cell.m_color;
    r.barColor = cell.m_barcolor;
    r.barPartNumber = cell.m_barColumn;
    r.barEdge = cell.m_baredge;
    r.marginTop = cell.m_topPadding;
    r.marginLeft = cell.m_leftPadding;
    r.marginBottom = cell.m_bottomPadding;
    r.marginRight = cell.m_rightPadding;
    r.charLimit = cell.m_charlen;
    r.backStyle = cell.m_bkstyle;
    r.topLineColor = cell.m_topBorder.color;
    r.topLineWidth = cell.m_topBorder.width;
    r.topLineStyle = cell.m_topBorder.style;
    r.leftLineColor = cell.m_leftBorder.color;
    r.leftLineWidth = cell.m_leftBorder.width;
    r.leftLineStyle = cell.m_leftBorder.style;
    r.bottomLineColor = cell.m_bottomBorder.color;
    r.bottomLineWidth = cell.m_bottomBorder.width;
    r.bottomLineStyle = cell.m_bottomBorder.style;
    r.rightLineColor = cell.m_rightBorder.color;
    r.rightLineWidth = cell.m_rightBorder.width;
    r.rightLineStyle = cell.m_rightBorder.style;
    Send(chart, CCM_SETCELLFORMAT, static_cast<tvplatform::WParam>(boxStyle), r);
}
