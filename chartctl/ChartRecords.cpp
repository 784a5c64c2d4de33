/*
 * Moves settings between the chart protocol's records and the chart's own objects. Fonts and cells
 * go one way, from record to object, and are copied whole. Borders, edges and connectors go either
 * way: `set` picks the direction and the record's mask picks the fields, so reading and writing a
 * setting share one function. A connector passes its mask on to its three lines, and a line passes
 * its arrows on to CopyArrow. Nothing here redraws or lays out; that is left to the callers.
 */
#include "chartctl/ChartRecords.h"

#include <cstring>
#include <type_traits>

namespace vandrel {

tvplatform::LogFontRecord ToLogFont(const ChartLogFont& f)
{
    tvplatform::LogFontRecord r;
    r.height = f.height;
    r.width = f.width;
    r.escapement = f.escapement;
    r.orientation = f.orientation;
    r.weight = f.weight;
    r.italic = f.italic;
    r.underline = f.underline;
    r.strikeOut = f.strikeOut;
    r.charSet = f.charSet;
    r.outPrecision = f.outPrecision;
    r.clipPrecision = f.clipPrecision;
    r.quality = f.quality;
    r.pitchAndFamily = f.pitchAndFamily;
    // The length is that of the destination, so the record's name array must be at least as long.
    std::memcpy(r.faceName, f.faceName, sizeof r.faceName);
    // A name that fills the array arrives without a terminator; its last character is given up for
    // one.
    r.faceName[sizeof r.faceName - 1] = 0;
    return r;
}

void ToArrow(CArrow& arrow, const ChartArrowRecord& r)
{
    arrow.m_kind = r.kind;
    arrow.m_size = r.size;
    arrow.m_color = r.color;
    arrow.m_fillColor = r.fillColor;
}

namespace {

void CopyArrow(CArrow& arrow, ChartArrowRecord& record, bool set)
{
    // Reading back replaces the record as a whole; the braces follow the order of its fields:
    // kind, size, color, fill color.
    if (set)
        ToArrow(arrow, record);
    else
        record = ChartArrowRecord{arrow.m_kind, arrow.m_size, arrow.m_color, arrow.m_fillColor};
}

// Copies the masked fields of one line block (five mask bits from `first`) in either direction.
void TransferLine(CLine& line, ChartLineRecord& record, std::uint32_t mask, std::uint32_t first, bool set)
{
    // The two assignments differ in type, so both arms are cast to void to let one conditional
    // hold them. If `first` were 0x08, color would be tested at 0x08, style at 0x10, width at 0x20
    // and the arrows at 0x40 and 0x80.
    if (mask & first)
        set ? void(line.m_color = record.color) : void(record.color = line.m_color);
    if (mask & (first << 1))
        set ? void(line.m_style = record.style) : void(record.style = line.m_style);
    if (mask & (first << 2))
        set ? void(line.m_width = record.width) : void(record.width = line.m_width);
    if (mask & (first << 3))
        CopyArrow(line.m_startArrow, record.startArrow, set);
    if (mask & (first << 4))
        CopyArrow(line.m_endArrow, record.endArrow, set);
}

} // namespace

void TransferBorder(CBorder& b, ChartBorderRecord& r, bool set)
{
    // The object and the record may hold a value in different types, so it is cast to the type of
    // the side that receives it. A field whose mask bit is clear stays untouched on both sides, so
    // a caller that reads must set the mask first.
    auto move = [set](auto& field, auto& value) {
        if (set)
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        else
            value = static_cast<std::remove_reference_t<decltype(value)>>(field);
    };
    if (r.mask & CCBF_SHAPE) move(b.m_shape, r.shape);
    if (r.mask & CCBF_WIDTH) move(b.m_width, r.width);
    if (r.mask & CCBF_STYLE) move(b.m_lineStyle, r.lineStyle);
    if (r.mask & CCBF_SHADOWDEPTH) move(b.m_shadowDepth, r.shadowDepth);
    if (r.mask & CCBF_SHADOWDIR) move(b.m_shadowDirection, r.shadowDirection);
    if (r.mask & CCBF_BKSTYLE) move(b.m_backStyle, r.backStyle);
    if (r.mask & CCBF_COLOR) move(b.m_color, r.color);
    if (r.mask & CCBF_SHADOWCOLOR) move(b.m_shadowColor, r.shadowColor);
    if (r.mask & CCBF_BKCOLOR) move(b.m_backColor, r.backColor);
}

void TransferEdge(CBorderEdge& e, ChartBorderEdgeRecord& r, bool set)
{
    auto move = [set](auto& field, auto& value) {
        if (set)
            field = static_cast<std::remove_reference_t<decltype(field)>>(value);
        else
            value = static_cast<std::remove_reference_t<decltype(value)>>(field);
    };
    if (r.mask & CCEF_KIND) move(e.m_kind, r.kind);
    if (r.mask & CCEF_WIDTH) move(e.m_width, r.width);
    if (r.mask & CCEF_STYLE) move(e.m_lineStyle, r.lineStyle);
    if (r.mask & CCEF_DEPTH) move(e.m_depth, r.depth);
    if (r.mask & CCEF_COLOR) move(e.m_color, r.color);
    if (r.mask & CCEF_BKCOLOR) move(e.m_backColor, r.backColor);
}

void TransferConnector(CConnector& c, ChartConnectorRecord& r, bool set)
{
    if (r.mask & CCCF_PATH)
        set ? void(c.m_path = r.path) : void(r.path = c.m_path);
    if (r.mask & CCCF_CROSSSTYLE)
        set ? void(c.m_crossingStyle = r.crossingStyle) : void(r.crossingStyle = c.m_crossingStyle);
    if (r.mask & CCCF_CROSSSIZE)
        set ? void(c.m_crossingSize = r.crossingSize) : void(r.crossingSize = c.m_crossingSize);
    // The three blocks share one mask; the third argument is the lowest of the five bits that
    // belong to the line.
    TransferLine(c.m_inLine, r.inLine, r.mask, CCCF_INLINE, set);
    TransferLine(c.m_outLine, r.outLine, r.mask, CCCF_OUTLINE, set);
    TransferLine(c.m_commonLine, r.commonLine, r.mask, CCCF_COMMONLINE, set);
}

void ApplyCellRecord(CCell& cell, const ChartCellRecord& r)
{
    // There is no mask here: the fields below are all overwritten, so the sender has to fill in
    // the whole record. The record's row and column are not used; the caller has already chosen
    // the cell by them.
    cell.m_partNumber = r.partNumber;
    cell.m_kind = r.kind;
    cell.m_horzAlign = r.horzAlign;
    cell.m_vertAlign = r.vertAlign;
    cell.m_fontIndex = r.fontIndex;
    cell.m_backColor = r.backColor;
    cell.m_textColor = r.textColor;
    cell.m_barColor = r.barColor;
    cell.m_barPartNumber = r.barPartNumber;
    cell.m_barEdge = r.barEdge;
    cell.m_margins[CCell::Top] = r.marginTop;
    cell.m_margins[CCell::Left] = r.marginLeft;
    cell.m_margins[CCell::Bottom] = r.marginBottom;
    cell.m_margins[CCell::Right] = r.marginRight;
    cell.m_charLimit = r.charLimit;
    cell.m_backStyle = r.backStyle;
    cell.SetLine(CCell::Top, r.topLineColor, r.topLineWidth, r.topLineStyle);
    cell.SetLine(CCell::Left, r.leftLineColor, r.leftLineWidth, r.leftLineStyle);
    cell.SetLine(CCell::Bottom, r.bottomLineColor, r.bottomLineWidth, r.bottomLineStyle);
    cell.SetLine(CCell::Right, r.rightLineColor, r.rightLineWidth, r.rightLineStyle);
}

} // namespace vandrel
