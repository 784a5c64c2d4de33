#include "chartctl/VandrelWnd.h"

#include <cstring>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::WParam;

namespace {

// The library's single application object: registers the chart window class when the
// library loads.
struct CVandrelApp
{
    CVandrelApp()
    {
        tvplatform::RegisterWindowClass(
            {kChartWindowClass, tvplatform::kClassGlobal | tvplatform::kClassDoubleClicks, ChartWindowProc});
    }
};
const CVandrelApp theApp;

template <typename T>
T* RecordOf(LParam lParam)
{
    return reinterpret_cast<T*>(lParam);
}

std::uint32_t HandleOf(std::uintptr_t value)
{
    return static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
}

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
    std::memcpy(r.faceName, f.faceName, sizeof r.faceName);
    r.faceName[sizeof r.faceName - 1] = 0;
    return r;
}

void CopyArrow(CArrow& arrow, const ChartArrowRecord& r, bool toArrow, ChartArrowRecord& out)
{
    if (toArrow) {
        arrow.m_kind = r.kind;
        arrow.m_size = r.size;
        arrow.m_color = r.color;
        arrow.m_fillColor = r.fillColor;
    } else {
        out = ChartArrowRecord{arrow.m_kind, arrow.m_size, arrow.m_color, arrow.m_fillColor};
    }
}

// Copies the masked fields of one line block (five mask bits from `first`) in either direction.
void TransferLine(CLine& line, ChartLineRecord& record, std::uint32_t mask, std::uint32_t first, bool set)
{
    if (mask & first)
        set ? void(line.m_color = record.color) : void(record.color = line.m_color);
    if (mask & (first << 1))
        set ? void(line.m_style = record.style) : void(record.style = line.m_style);
    if (mask & (first << 2))
        set ? void(line.m_width = record.width) : void(record.width = line.m_width);
    if (mask & (first << 3))
        CopyArrow(line.m_startArrow, record.startArrow, set, record.startArrow);
    if (mask & (first << 4))
        CopyArrow(line.m_endArrow, record.endArrow, set, record.endArrow);
}

void TransferBorder(CBorder& b, ChartBorderRecord& r, bool set)
{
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
    TransferLine(c.m_inLine, r.inLine, r.mask, CCCF_INLINE, set);
    TransferLine(c.m_outLine, r.outLine, r.mask, CCCF_OUTLINE, set);
    TransferLine(c.m_commonLine, r.commonLine, r.mask, CCCF_COMMONLINE, set);
}

void ApplyCellRecord(CCell& cell, const ChartCellRecord& r)
{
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

} // namespace

CVandrelWnd* CVandrelWnd::FromHandle(tvplatform::WindowHandle hwnd)
{
    return static_cast<CVandrelWnd*>(tvplatform::WindowObject(hwnd));
}

void CVandrelWnd::Select(CTreeItem* item, bool centre)
{
    const CTreeItem* previous = m_selected;
    CTreeChartWnd::Select(item, centre);
    NotifyParent(CCN_SELCHANGED, previous, item, 0, 0);
}

void CVandrelWnd::OnRightButton(PointI client)
{
    NotifyParent(NM_RCLICK, nullptr, nullptr, client.x, client.y);
}

void CVandrelWnd::NotifyParent(int code, const CTreeItem* oldItem, const CTreeItem* newItem, int x, int y)
{
    tvplatform::WindowHandle parent = tvplatform::ParentWindow(m_hwnd);
    if (!parent)
        return;
    ChartNotifyRecord record;
    record.hdr = tvplatform::NotifyHeader{m_hwnd, tvplatform::WindowId(m_hwnd), code};
    record.x = x;
    record.y = y;
    if (code == CCN_SELCHANGED) {
        record.itemOld.mask = CCIF_PARAM | 0x10;
        record.itemOld.item = oldItem ? oldItem->m_handle : 0;
        record.itemOld.lParam = oldItem ? oldItem->m_userValue : 0;
        record.itemNew.mask = CCIF_PARAM | 0x10;
        record.itemNew.item = newItem ? newItem->m_handle : 0;
        record.itemNew.lParam = newItem ? newItem->m_userValue : 0;
    }
    tvplatform::SendWindowMessage(parent, tvplatform::kMsgNotify, 0, reinterpret_cast<LParam>(&record));
}

void CVandrelWnd::FillItemRecord(const CTreeItem* item, ChartItemRecord& r) const
{
    std::uint32_t m = r.mask;
    if (m & CCIF_STATE) {
        r.state = (item->IsExpanded() ? CCIS_EXPANDED : 0) | (item == m_selected ? CCIS_SELECTED : 0) |
                  (item == m_focus ? CCIS_FOCUS : 0) | (item->IsHidden() ? CCIS_HIDDEN : 0) |
                  (item->IsMarked() ? CCIS_MARKED : 0);
    }
    if (m & CCIF_TEXT) r.text = item->m_text.c_str();
    if (m & CCIF_IMAGE) r.image = item->m_pictureIndex;
    if (m & CCIF_PARAM) r.lParam = item->m_userValue;
    if (m & CCIF_HTGRP) r.htgrp = item->m_htgrp;
    if (m & CCIF_WDGRP) r.wdgrp = item->m_wdgrp;
    if (m & CCIF_STYLE) r.style = item->m_styleIndex;
    if (m & CCIF_CONIN) r.conin = item->m_conin;
    if (m & CCIF_CONOUT) r.conout = item->m_conout;
    if (m & CCIF_PALIGN) r.palign = item->m_palign;
    if (m & CCIF_CALIGN) r.calign = item->m_calign;
    if (m & CCIF_STEM) r.stem = item->m_stem;
    if (m & CCIF_DROP) r.drop = item->m_drop;
    if (m & CCIF_BEFORE) r.before = item->m_before;
    if (m & CCIF_ADJUST) r.adjust = item->m_adjust;
    if (m & CCIF_CONALIGN) r.conalign = item->m_conalign;
    if (m & CCIF_LISTMODE) r.listmode = item->m_listmode;
    if (m & CCIF_PROGRESS1) r.progress1 = item->m_progress1;
    if (m & CCIF_PROGRESS2) r.progress2 = item->m_progress2;
    if (m & CCIF_KEEPOUTHT) r.keepOutOfHeightGroup = item->m_keepOutOfHeightGroup;
    if (m & CCIF_KEEPOUTWD) r.keepOutOfWidthGroup = item->m_keepOutOfWidthGroup;
    if (m & CCIF_POSCATEGORY) r.poscategory = item->m_poscategory;
    if (m & CCIF_STAGGER) {
        bool effective = item->m_stagger && item->m_listmode == 0;
        r.stagger = effective ? 1 : 0;
        r.computedStagger = effective ? item->m_computedStagger : 0;
    }
}

LResult CVandrelWnd::OnInsertItem(ChartInsertRecord& record)
{
    CTreeItem* parent = nullptr;
    if (HandleOf(record.parent) != CCI_ROOT) {
        parent = ItemFromHandle(HandleOf(record.parent));
        if (!parent || parent == &m_gridItem)
            return 0;
    }
    CTreeItem* item = InsertItem(parent, HandleOf(record.insertAfter));
    if (!item)
        return 0;
    record.item.item = item->m_handle;
    OnSetItem(record.item);
    return item->m_handle;
}

LResult CVandrelWnd::OnDeleteItem(std::uint32_t handle)
{
    if (handle == CCI_ROOT) {
        DeleteAll();
        return 1;
    }
    CTreeItem* item = ItemFromHandle(handle);
    if (!item || item == &m_gridItem)
        return 0;
    DeleteBranch(item);
    return 1;
}

LResult CVandrelWnd::OnGetItem(ChartItemRecord& record)
{
    CTreeItem* item = ItemFromHandle(record.item);
    if (!item)
        return 0;
    FillItemRecord(item, record);
    return 1;
}

LResult CVandrelWnd::OnSetItem(const ChartItemRecord& r)
{
    CTreeItem* item = ItemFromHandle(r.item);
    if (!item)
        return 0;
    std::uint32_t m = r.mask;
    if (m & CCIF_TEXT) item->m_text = r.text ? r.text : "";
    if (m & CCIF_IMAGE) item->m_pictureIndex = r.image;
    if (m & CCIF_PARAM) item->m_userValue = r.lParam;
    if (m & CCIF_HTGRP) item->m_htgrp = r.htgrp;
    if (m & CCIF_WDGRP) item->m_wdgrp = r.wdgrp;
    if (m & CCIF_STYLE) item->m_styleIndex = std::max(r.style, 0);
    if (m & CCIF_CONIN) item->m_conin = r.conin;
    if (m & CCIF_CONOUT) item->m_conout = r.conout;
    if (m & CCIF_PALIGN) item->m_palign = r.palign;
    if (m & CCIF_CALIGN) item->m_calign = r.calign;
    if (m & CCIF_STEM) item->m_stem = r.stem;
    if (m & CCIF_DROP) item->m_drop = r.drop;
    if (m & CCIF_BEFORE) item->m_before = r.before;
    if (m & CCIF_ADJUST) item->m_adjust = r.adjust;
    if (m & CCIF_CONALIGN) item->m_conalign = r.conalign;
    if (m & CCIF_LISTMODE) item->m_listmode = r.listmode == 4 ? 0 : r.listmode;
    if (m & CCIF_PROGRESS1) item->m_progress1 = r.progress1;
    if (m & CCIF_PROGRESS2) item->m_progress2 = r.progress2;
    if (m & CCIF_KEEPOUTHT) item->m_keepOutOfHeightGroup = r.keepOutOfHeightGroup;
    if (m & CCIF_KEEPOUTWD) item->m_keepOutOfWidthGroup = r.keepOutOfWidthGroup;
    if (m & CCIF_POSCATEGORY) item->m_poscategory = r.poscategory;
    if (m & CCIF_STAGGER) item->m_stagger = r.stagger;
    return 1;
}

LResult CVandrelWnd::OnUpdate(unsigned flags, LParam lParam)
{
    if (flags & CCU_MEASUREALLDC) {
        DeviceContext* dc = (lParam != 0 && !(flags & CCU_RELAYOUT)) ? reinterpret_cast<DeviceContext*>(lParam) : nullptr;
        MeasureAll(dc);
    }
    if (flags & CCU_PREPAREFONTS)
        PrepareFonts(reinterpret_cast<DeviceContext*>(lParam));
    else if (flags & CCU_MEASUREALL)
        MeasureAll(nullptr);
    else if (flags & CCU_MEASUREITEM) {
        CTreeItem* item = ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam)));
        if (!item && lParam != 0)
            return 0;
        MeasureOne(item);
    }
    if (flags & CCU_RELAYOUT) {
        CTreeItem* anchor = nullptr;
        if (!(flags & (CCU_MEASUREITEM | CCU_MEASUREALL)) && lParam != 0 && !(flags & CCU_MEASUREALLDC))
            anchor = ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam)));
        RelayoutKeeping(anchor);
    }
    if (flags & CCU_EXTENT) {
        ComputeExtent(true);
        ExtendForCallouts();
    }
    return 1;
}

LResult CVandrelWnd::WindowProc(unsigned message, WParam wParam, LParam lParam)
{
    using namespace tvplatform;
    switch (message) {
    case kMsgSetRedraw: return 0;
    case kMsgRButtonDown:
        OnRightButton(PointI{static_cast<std::int16_t>(lParam & 0xFFFF), static_cast<std::int16_t>((lParam >> 16) & 0xFFFF)});
        return 0;
    case CCM_GETEXTENT: {
        auto* r = RecordOf<ChartRect>(lParam);
        if (r)
            *r = ChartRect{m_extent.left, m_extent.top, m_extent.right, m_extent.bottom};
        return 1;
    }
    case CCM_GETUNITSPERINCH: return m_styles.m_unitsPerInch;
    case CCM_SETUNITSPERINCH:
        if (static_cast<int>(wParam) > 0) {
            m_styles.m_unitsPerInch = m_unitsPerInch = static_cast<int>(wParam);
            m_marginX = m_marginY = static_cast<int>(wParam) / 4;
            Recompute();
        }
        return 1;
    case CCM_GETORIENTATION: return m_styles.m_orientation;
    case CCM_SETORIENTATION: m_styles.m_orientation = static_cast<int>(wParam); return 1;
    case CCM_SETZOOM: return SetZoom(static_cast<int>(wParam), static_cast<int>(lParam));
    case CCM_GETZOOM: return m_zoom;
    case CCM_GETZOOMMODE: return m_fitMode;
    case CCM_INSERTITEM: return lParam ? OnInsertItem(*RecordOf<ChartInsertRecord>(lParam)) : 0;
    case CCM_DELETEITEM: return OnDeleteItem(HandleOf(static_cast<std::uintptr_t>(lParam)));
    case CCM_GETITEM: return lParam ? OnGetItem(*RecordOf<ChartItemRecord>(lParam)) : 0;
    case CCM_SETITEM: return lParam ? OnSetItem(*RecordOf<ChartItemRecord>(lParam)) : 0;
    case CCM_SETFONTCOUNT:
        m_styles.m_textPadding = static_cast<int>(lParam);
        m_styles.SetFontCount(static_cast<int>(wParam));
        return 1;
    case CCM_SETFONT:
        if (lParam)
            m_styles.SetFont(static_cast<int>(wParam), ToLogFont(*RecordOf<ChartLogFont>(lParam)));
        return 1;
    case CCM_SELECTBOXSTYLE: m_styles.SetBoxStyleCount(static_cast<int>(wParam)); return 1;
    case CCM_SETSTYLEGRID: {
        auto* r = RecordOf<ChartGridRecord>(lParam);
        if (!r)
            return 0;
        CGrid& grid = m_styles.GetBoxStyle(static_cast<int>(wParam));
        grid.SetGridSize(r->rows, r->columns);
        grid.m_coreRange = CellSpan{std::clamp(r->core.left, 0, std::max(r->columns - 1, 0)),
                                    std::clamp(r->core.top, 0, std::max(r->rows - 1, 0)),
                                    std::clamp(r->core.right, 0, std::max(r->columns - 1, 0)),
                                    std::clamp(r->core.bottom, 0, std::max(r->rows - 1, 0))};
        grid.m_diagonalMarks = r->diagonalMarks;
        return 1;
    }
    case CCM_SETCELLFORMAT: {
        auto* r = RecordOf<ChartCellRecord>(lParam);
        if (!r)
            return 0;
        CGrid& grid = m_styles.GetBoxStyle(static_cast<int>(wParam));
        bool inside = r->row >= 0 && r->column >= 0 && r->row < grid.m_rows && r->column < grid.m_columns;
        ApplyCellRecord(grid.CellAt(inside ? r->row * grid.m_columns + r->column : 0), *r);
        return 1;
    }
    case CCM_SETROWSTRETCH:
    case CCM_SETCOLSTRETCH: {
        auto* r = RecordOf<ChartStretchRecord>(lParam);
        if (!r)
            return 0;
        CGrid& grid = m_styles.GetBoxStyle(static_cast<int>(wParam));
        if (message == CCM_SETROWSTRETCH)
            grid.SetRowStretch(r->index, r->flag != 0);
        else
            grid.SetColumnStretch(r->index, r->flag != 0);
        return 1;
    }
    case CCM_MERGECELLS: {
        CGrid& grid = m_styles.GetBoxStyle(static_cast<int>(wParam));
        if (auto* r = RecordOf<ChartMergeRecord>(lParam))
            grid.MergeCells(r->ownerRow, r->ownerColumn, r->firstRow, r->firstColumn, r->lastRow, r->lastColumn);
        else
            grid.ClearMerges();
        return 1;
    }
    case CCM_GETITEMBORDER:
    case CCM_SETITEMBORDER: {
        CTreeItem* item = ItemFromHandle(HandleOf(wParam));
        if (!item || !lParam)
            return 0;
        TransferBorder(item->m_border, *RecordOf<ChartBorderRecord>(lParam), message == CCM_SETITEMBORDER);
        return 1;
    }
    case CCM_GETITEMEDGE:
    case CCM_SETITEMEDGE: {
        CTreeItem* item = ItemFromHandle(HandleOf(wParam));
        auto* r = RecordOf<ChartBorderEdgeRecord>(lParam);
        if (!item || !r || r->edge < 0 || r->edge > 3)
            return 0;
        TransferEdge(item->m_border.m_edges[r->edge], *r, message == CCM_SETITEMEDGE);
        return 1;
    }
    case CCM_GETITEMCONNECTOR:
    case CCM_SETITEMCONNECTOR: {
        CTreeItem* item = ItemFromHandle(HandleOf(wParam));
        if (!item || !lParam)
            return 0;
        TransferConnector(item->m_connector, *RecordOf<ChartConnectorRecord>(lParam), message == CCM_SETITEMCONNECTOR);
        return 1;
    }
    case CCM_GETPROGRESSMARKS: return m_styles.m_progressMarks;
    case CCM_SETPROGRESSMARKS:
        m_styles.m_progressMarks = static_cast<int>(wParam);
        Invalidate();
        return 1;
    case CCM_SELECTITEM: {
        CTreeItem* item = nullptr;
        if (lParam != 0) {
            item = ItemFromHandle(HandleOf(static_cast<std::uintptr_t>(lParam)));
            if (!item)
                return 0;
        }
        Select(item, wParam != 0);
        return 1;
    }
    case CCM_GETSHOWROOT: return m_showRoot;
    case CCM_UPDATE: return OnUpdate(static_cast<unsigned>(wParam), lParam);
    default: {
        LResult result = 0;
        if (OnViewMessage(message, wParam, lParam, result))
            return result;
        if (HandleFrameMessage(message, wParam, lParam, result))
            return result;
        return tvplatform::DefaultWindowProcedure(m_hwnd, message, wParam, lParam);
    }
    }
}

LResult ChartWindowProc(tvplatform::WindowHandle hwnd, unsigned message, WParam wParam, LParam lParam)
{
    CVandrelWnd* wnd = CVandrelWnd::FromHandle(hwnd);
    if (!wnd) {
        wnd = new CVandrelWnd();  // lives as long as the window; deleted after its final destroy message
        wnd->Attach(hwnd);
        tvplatform::SetWindowObject(hwnd, wnd);
    }
    if (message == tvplatform::kMsgNcDestroy) {
        tvplatform::SetWindowObject(hwnd, nullptr);
        delete wnd;
        return 0;
    }
    return wnd->WindowProc(message, wParam, lParam);
}

} // namespace vandrel

extern "C" __attribute__((visibility("default"))) void VandrelEntry()
{
}
