#include "chartctl/VandrelWnd.h"

#include "platform/graphics/MemoryStream.h"
#include "platform/graphics/PictureCodec.h"

#include <algorithm>

namespace vandrel {

using tvplatform::LParam;
using tvplatform::LResult;
using tvplatform::MulDiv;
using tvplatform::WParam;

namespace {

template <typename T>
T* RecordOf(LParam lParam)
{
    return reinterpret_cast<T*>(lParam);
}

template <typename T>
T* RecordOf(WParam wParam)
{
    return reinterpret_cast<T*>(wParam);
}

RectI ToRect(const ChartRect& r)
{
    return RectI{r.left, r.top, r.right, r.bottom};
}

ChartRect ToChartRect(const RectI& r)
{
    return ChartRect{r.left, r.top, r.right, r.bottom};
}

void ToArrow(CArrow& arrow, const ChartArrowRecord& r)
{
    arrow.m_kind = r.kind;
    arrow.m_size = r.size;
    arrow.m_color = r.color;
    arrow.m_fillColor = r.fillColor;
}

} // namespace

CTreeItem* CVandrelWnd::ItemArgument(std::uintptr_t value, bool& stale) const
{
    std::uint32_t handle = static_cast<std::uint32_t>(value & 0xFFFFFFFFu);
    if (handle == 0) {
        stale = false;
        return nullptr;
    }
    CTreeItem* item = ItemFromHandle(handle);
    stale = item == nullptr;
    return item;
}

LResult CVandrelWnd::OnGetItemRect(int part, ChartRect& record)
{
    CTreeItem* item = nullptr;
    if (record.left == 0) {
        if (!GridItemActive())
            return 0;
        item = &m_gridItem;
    } else {
        item = ItemFromHandle(static_cast<std::uint32_t>(record.left));
        if (!item)
            return 0;
    }
    if (part < -12)
        return 0;
    RectI r;
    bool chartUnits = false;
    switch (part) {
    case -1:
    case -2: r = item->m_boundsRect; break;
    case -3: r = item->m_boundsRect; chartUnits = true; break;
    case -4: r = item->GetItemCellRect(0, m_styles); chartUnits = true; break;
    case -5:
    case -7: r = item->m_boxRect; break;
    case -6: r = item->m_boxRect; chartUnits = true; break;
    case -8: r = item->BoundsWithOutline(m_styles); break;
    case -9: r = item->BoundsWithOutline(m_styles); chartUnits = true; break;
    case -10: r = item->TextRect(); break;
    case -11: r = item->TextRect(); chartUnits = true; break;
    case -12: r = item->IndicatorRect(m_styles); break;
    default: r = item->GetItemCellRect(part, m_styles); break;
    }
    record = ToChartRect(r);
    if (chartUnits)
        return 1;
    RectI test = r;
    if (part == -7) {
        RectI view = m_viewRect.Inflated(r.Width(), r.Height());
        if (!tvplatform::RectsMeet(test, view))
            return 0;
    } else {
        if (test.IsEmpty())
            test.Inflate(1, 1);
        if (!tvplatform::RectsMeet(test, m_viewRect))
            return 0;
        r = test;
    }
    record = ToChartRect(ChartToClient(r));
    return 1;
}

LResult CVandrelWnd::OnExpand(unsigned wParam, CTreeItem* item)
{
    unsigned action = wParam & 0xFFF;
    bool branch = (wParam & 0x2000) != 0;
    switch (action) {
    case 1:
        if (!item)
            break;
        branch ? CollapseDeepest(item) : CollapseItem(item);
        break;
    case 2:
        if (!item)
            ExpandEverything();
        else if (branch)
            ExpandDeepest(item);
        else
            ExpandItem(item, false);
        break;
    case 3:
        if (!item)
            break;
        item->IsExpanded() ? CollapseItem(item) : ExpandItem(item, false);
        break;
    case 4: FocusBranch(item); break;
    case 5:
        if (item)
            item->SetHidden(true);
        break;
    case 6:
        if (item)
            item->SetHidden(false);
        break;
    default: break;
    }
    return 1;
}

LResult CVandrelWnd::OnHitTest(ChartHitTestRecord& record)
{
    ChartHit hit = HitTest(ClientToChart(PointI{record.x, record.y}));
    record.flags = hit.flags;
    record.item = hit.item ? hit.item->m_handle : 0;
    record.link = hit.target ? hit.target->m_handle : 0;
    if (hit.cellFound)
        record.cell = hit.cell;
    return record.item;
}

LResult CVandrelWnd::OnAddLink(const ChartLinkRecord& r)
{
    bool staleFirst = false, staleSecond = false;
    CTreeItem* first = ItemArgument(r.first, staleFirst);
    CTreeItem* second = ItemArgument(r.second, staleSecond);
    if (staleFirst || staleSecond)
        return 0;
    auto link = std::make_unique<CLink>();
    link->m_first = first;
    link->m_second = second;
    link->m_routeKind = r.routeKind;
    link->m_crossingStyle = r.crossingStyle;
    link->m_crossingSize = r.crossingSize;
    link->m_line.m_color = r.line.color;
    link->m_line.m_style = r.line.style;
    link->m_line.m_width = r.line.width;
    ToArrow(link->m_line.m_startArrow, r.line.startArrow);
    ToArrow(link->m_line.m_endArrow, r.line.endArrow);
    link->m_labelColor = r.labelColor;
    if (r.label) {
        link->m_label = std::string(r.label);
        link->m_labelX = r.labelX;
        link->m_labelY = r.labelY;
        link->m_labelAlign = r.labelAlign;
    }
    if (r.boxText) {
        link->m_boxText = std::string(r.boxText);
        link->m_boxRect = ToRect(r.boxRect);
        link->m_boxFillColor = r.boxFillColor;
        link->m_boxFrameColor = r.boxFrameColor;
        link->m_boxTextColor = r.boxTextColor;
    }
    if (r.points)
        for (int i = 0; i < r.pointCount; ++i)
            link->m_routePoints.push_back(PointI{r.points[i].x, r.points[i].y});
    m_links.push_back(std::move(link));
    m_linkFont = r.fontIndex;
    return 1;
}

LResult CVandrelWnd::OnAddBar(const ChartBarRecord& r)
{
    bool stale = false;
    CTreeItem* item = ItemArgument(r.item, stale);
    if (stale)
        return 0;
    auto bar = std::make_unique<CSimpleBar>();
    bar->m_rowId = r.rowId;
    bar->m_index = r.index;
    bar->m_fillStyle = r.fillStyle;
    bar->m_color = r.color;
    bar->m_rect = ToRect(r.rect);
    bar->m_startMarker = r.startMarker;
    bar->m_startMarkerStyle = r.startMarkerStyle;
    bar->m_endMarker = r.endMarker;
    bar->m_endMarkerStyle = r.endMarkerStyle;
    bar->m_startMarkerColor = r.startMarkerColor;
    bar->m_endMarkerColor = r.endMarkerColor;
    bar->m_item = item;
    m_bars.push_back(std::move(bar));
    return 1;
}

LResult CVandrelWnd::OnHitTestBar(ChartBarHitRecord& r)
{
    PointI p = ClientToChart(PointI{r.x, r.y});
    r.part = 0;
    CTreeItem* target = nullptr;
    auto calloutHit = [&](CTreeItem* callout) {
        r.item = callout->m_handle;
        r.target = target ? target->m_handle : 0;
        r.part = 4;
        return -1;
    };
    if (CTreeItem* callout = HitCallout(p, true, &target))
        return calloutHit(callout);
    for (const auto& bar : m_bars) {
        if (bar->m_rowId < 0 || bar->m_index < 0)
            continue;
        const RectI& b = bar->m_rect;
        int part = -1;
        if (b.Inflated(4, 4).Contains(p))
            part = b.Width() < 6 ? 0 : p.x < b.left ? 1 : p.x >= b.right ? 2 : 0;
        else if (bar->m_item && bar->m_item->TextRect().Contains(p))
            part = 3;
        if (part < 0)
            continue;
        r.part = part;
        r.rowId = bar->m_rowId;
        r.index = bar->m_index;
        RectI rect = b;
        if (rect.IsEmpty())
            rect.Inflate(1, 1);
        r.rect = ToChartRect(tvplatform::RectsMeet(rect, m_viewRect) ? ChartToClient(rect) : rect);
        int edge = 0;
        r.cell = bar->m_item ? bar->m_item->CellFromPoint(p, edge, m_styles) : -1;
        r.item = bar->m_item ? bar->m_item->m_handle : 0;
        return bar->m_rowId;
    }
    if (CTreeItem* callout = HitCallout(p, false, &target))
        return calloutHit(callout);
    r.rowId = r.index = r.cell = -1;
    return -1;
}

LResult CVandrelWnd::OnGetBarRect(ChartBarHitRecord& r)
{
    if (r.index == -2) {
        RectI all;
        for (const auto& bar : m_bars)
            if (bar->m_rowId == r.rowId)
                all = tvplatform::UnionRects(all, bar->m_rect);
        r.rect = ToChartRect(all);
        return all.IsEmpty() ? -1 : r.rowId;
    }
    for (const auto& bar : m_bars)
        if (bar->m_rowId == r.rowId && bar->m_index == r.index) {
            r.part = 0;
            r.rect = ToChartRect(bar->m_rect);
            return r.rowId;
        }
    r.part = -1;
    r.rowId = -1;
    return -1;
}

LResult CVandrelWnd::OnPicture(int operation, ChartPictureRecord* r)
{
    if (operation == 4) {
        m_pictures.clear();
        return 1;
    }
    if ((operation != 0 && operation != 1) || !r)
        return 0;
    auto report = [&](const tvplatform::Bitmap& picture) {
        int dpi = std::max(picture.DotsPerInch(), 1);
        r->width = MulDiv(picture.Width(), m_styles.m_unitsPerInch, dpi);
        r->height = MulDiv(picture.Height(), m_styles.m_unitsPerInch, dpi);
    };
    if (operation == 0) {
        tvplatform::Bitmap picture;
        if (r->bitmap)
            picture = *r->bitmap;
        else if (r->fileName)
            picture = tvplatform::LoadPictureFile(r->fileName);
        if (!picture.IsValid() || picture.Width() > tvplatform::kMaxPictureSide ||
            picture.Height() > tvplatform::kMaxPictureSide || !r->stream)
            return 0;
        std::string png;
        if (!picture.EncodePng(png))
            return 0;
        r->stream->Write(png);
        report(picture);
        return 1;
    }
    if (!r->stream)
        return 0;
    tvplatform::Bitmap picture = tvplatform::DecodePicture(r->stream->Bytes());
    if (!picture.IsValid())
        return 0;
    report(picture);
    m_pictures.push_back(std::make_unique<tvplatform::Bitmap>(std::move(picture)));
    return 1;
}

LResult CVandrelWnd::OnDrawChart(const ChartDrawRecord& r)
{
    if (!r.dc)
        return 0;
    CColorSet saved = m_styles.m_colors;
    int smallFont = m_smallFont;
    m_styles.m_colors.m_colorMode = r.colorMode;
    m_smallFont = r.smallFont;
    if (r.defaultColor != 0xFFFFFFFFu)
        m_styles.m_colors.m_defaultColor1 = r.defaultColor;
    DrawIntoContext(*r.dc, ToRect(r.rect), r.dx, r.dy, false);
    m_styles.m_colors = saved;
    m_smallFont = smallFont;
    return 1;
}

LResult CVandrelWnd::OnScrollStep(unsigned key, bool scroll)
{
    PointI origin = ScrollOrigin();
    bool possible = false;
    int dx = 0, dy = 0;
    switch (key) {
    case tvplatform::kVkLeft:
        possible = m_network || origin.x > m_minOrigin.x;
        dx = -m_lineStep.cx;
        break;
    case tvplatform::kVkRight:
        possible = m_network || origin.x < m_maxOrigin.x;
        dx = m_lineStep.cx;
        break;
    case tvplatform::kVkUp:
        possible = origin.y > m_minOrigin.y;
        dy = -m_lineStep.cy;
        break;
    case tvplatform::kVkDown:
        possible = m_network || origin.y < m_maxOrigin.y;
        dy = m_lineStep.cy;
        break;
    default:
        // Other keys are answered as down and never scroll.
        return m_network || origin.y < m_maxOrigin.y ? 1 : 0;
    }
    if (possible && scroll)
        ScrollBy(dx, dy);
    return possible ? 1 : 0;
}

bool CVandrelWnd::OnViewMessage(unsigned message, WParam wParam, LParam lParam, LResult& result)
{
    bool stale = false;
    auto item = [&](std::uintptr_t value) { return ItemArgument(value, stale); };
    result = 1;
    switch (message) {
    case CCM_DRAWCHART: result = lParam ? OnDrawChart(*RecordOf<ChartDrawRecord>(lParam)) : 0; return true;
    case CCM_GETNEXTITEM: {
        CTreeItem* given = item(static_cast<std::uintptr_t>(lParam));
        CTreeItem* found = stale ? nullptr : GetNextItem(static_cast<int>(wParam), given);
        result = found ? found->m_handle : 0;
        return true;
    }
    case CCM_HITTEST: result = lParam ? OnHitTest(*RecordOf<ChartHitTestRecord>(lParam)) : 0; return true;
    case CCM_EXPAND: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        result = stale ? 0 : OnExpand(static_cast<unsigned>(wParam), target);
        return true;
    }
    case CCM_GETITEMRECT:
        result = lParam ? OnGetItemRect(static_cast<int>(static_cast<std::intptr_t>(wParam)), *RecordOf<ChartRect>(lParam)) : 0;
        return true;
    case CCM_ENSUREVISIBLE: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        if (!target) {
            result = 0;
            return true;
        }
        EnsureVisible(target->m_boundsRect, wParam != 0);
        return true;
    }
    case CCM_SETSHOWROOT: {
        int flag = wParam != 0 ? 1 : 0;
        if (flag != m_showRoot) {
            m_showRoot = flag;
            if ((flag && (!m_selected || m_selected == m_root)) || (!flag && m_selected == m_root))
                Select(FirstDisplayed(), false);
        }
        result = m_showRoot;
        return true;
    }
    case CCM_REDRAWITEM: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        if (!target) {
            result = 0;
            return true;
        }
        Invalidate();
        return true;
    }
    case CCM_SHOWONLY: {
        if (!lParam) {
            ShowOnly(nullptr);
            return true;
        }
        const auto* handles = RecordOf<const ChartItemHandle>(lParam);
        std::vector<CTreeItem*> items;
        for (WParam i = 0; i < wParam; ++i) {
            CTreeItem* given = ItemFromHandle(handles[i]);
            if (!given) {
                result = 0;
                return true;
            }
            items.push_back(given);
        }
        ShowOnly(&items);
        return true;
    }
    case CCM_GETITEMMARGINS: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        auto* out = RecordOf<ChartRect>(wParam);
        if (!target || !out) {
            result = 0;
            return true;
        }
        RectI outer = target->BoundsWithOutline(m_styles), box = target->m_boxRect;
        *out = ChartRect{box.left - outer.left, box.top - outer.top, outer.right - box.right, outer.bottom - box.bottom};
        return true;
    }
    case CCM_SETITEMRECT: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        auto* in = RecordOf<const ChartRect>(wParam);
        if (!target || !in) {
            result = 0;
            return true;
        }
        RectI r = ToRect(*in);
        target->UpdateRectangles(m_styles);  // an item never measured gets its grid's sizes first
        target->SetWidth(r.Width(), m_styles);
        target->SetHeight(r.Height(), m_styles);
        target->UpdateRectangles(m_styles);
        target->MoveItem(r.left - target->m_boxRect.left, r.top - target->m_boxRect.top);
        return true;
    }
    case CCM_GROWITEM: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        auto* d = RecordOf<const ChartPoint>(wParam);
        if (!target || !d) {
            result = 0;
            return true;
        }
        if (d->x > 0)
            target->GrowWidth(target->m_boxRect.Width() + d->x, m_styles);
        if (d->y > 0)
            target->GrowHeight(target->m_boxRect.Height() + d->y, m_styles);
        return true;
    }
    case CCM_SETCELLSIZE:
    case CCM_GETCELLRECT: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        auto* r = RecordOf<ChartCellSizeRecord>(wParam);
        if (!target || !r) {
            result = 0;
            return true;
        }
        if (message == CCM_SETCELLSIZE)
            target->SetCellSizeAt(r->row, r->column, ToRect(r->rect), m_styles);
        else
            r->rect = ToChartRect(target->GetCellTextRect(r->row, r->column, m_styles));
        return true;
    }
    case CCM_SETMARK: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        if (stale) {
            result = 0;
            return true;
        }
        SetMark(target, wParam != 0);
        return true;
    }
    case CCM_PLACEITEM: {
        CTreeItem* target = item(wParam);
        auto* r = RecordOf<const ChartPlaceRecord>(lParam);
        if (!target || !r) {
            result = 0;
            return true;
        }
        if (r->placed) {
            target->SetFlag(CTreeItem::kNotPlaced, false);
            const RectI& b = target->m_boxRect;
            target->MoveItem(r->x - (b.left + b.right) / 2, r->y - (b.top + b.bottom) / 2);
        } else {
            target->SetFlag(CTreeItem::kNotPlaced, true);
        }
        return true;
    }
    case CCM_SCROLLSTEP: result = OnScrollStep(static_cast<unsigned>(wParam), lParam != 0); return true;
    case CCM_GETOPTIONS: {
        auto* r = RecordOf<ChartOptionsRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        r->layoutMode = m_layoutMode;
        r->centre = m_centreSmall;
        r->marginX = m_marginX;
        r->marginY = m_marginY;
        r->backColor = m_backgroundColor;
        return true;
    }
    case CCM_SETOPTIONS: {
        auto* r = RecordOf<const ChartOptionsRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        if (r->mask & CCOF_BKCOLOR) {
            m_backgroundColor = r->backColor;
            m_styles.m_colors.m_defaultColor1 = r->backColor;
            Invalidate();
        }
        if (r->mask & CCOF_MARGINS) {
            m_marginX = r->marginX;
            m_marginY = r->marginY;
        }
        if (r->mask & CCOF_CENTER)
            m_centreSmall = r->centre;
        if (r->mask & CCOF_SMALLFONT)
            m_smallFont = r->smallFont;
        if (r->mask & CCOF_LAYOUT) {
            m_layoutMode = r->layoutMode == 0 ? 0 : 1;
            m_network = r->layoutMode == 1 || r->layoutMode == 2;
            m_externalVScroll = r->layoutMode == 2;
            if (r->layoutMode == 2)
                for (int i = 0; i < m_styles.BoxStyleCount(); ++i)
                    m_styles.GetBoxStyle(i).m_network = 1;
            SetScrollArea(m_scrollArea);
        }
        return true;
    }
    case CCM_SETPAGEGRID:
    case CCM_GETPAGEGRID: {
        auto* r = RecordOf<ChartPageGridRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        bool set = message == CCM_SETPAGEGRID;
        int* sizes[6] = {&r->firstWidth, &r->firstHeight, &r->middleWidth, &r->middleHeight, &r->lastWidth, &r->lastHeight};
        if (r->mask & CCPF_SIZES) {
            for (int i = 0; i < 6; ++i)
                set ? void(m_pageSizes[i] = *sizes[i]) : void(*sizes[i] = m_pageSizes[i]);
            set ? void(m_pageFlag = r->pageFlag) : void(r->pageFlag = m_pageFlag);
        }
        if (r->mask & CCPF_ALIGN) {
            if (set) {
                m_horzAlign = r->horzAlign;
                m_vertAlign = r->vertAlign;
                m_breakColor = r->breakColor;
                m_breakPenStyle = r->breakPenStyle;
                m_breakPenWidth = r->breakPenWidth;
            } else {
                r->horzAlign = m_horzAlign;
                r->vertAlign = m_vertAlign;
                r->breakColor = m_breakColor;
                r->breakPenStyle = m_breakPenStyle;
                r->breakPenWidth = m_breakPenWidth;
            }
        }
        if (r->mask & CCPF_SHOWBREAKS)
            set ? void(m_showPageBreaks = r->showBreaks) : void(r->showBreaks = m_showPageBreaks);
        return true;
    }
    case CCM_ADDLINK: result = lParam ? OnAddLink(*RecordOf<const ChartLinkRecord>(lParam)) : 0; return true;
    case CCM_REMOVELINKS: {
        CTreeItem* target = item(static_cast<std::uintptr_t>(lParam));
        if (stale) {
            result = 0;
            return true;
        }
        RemoveLinks(target);
        return true;
    }
    case CCM_SETGRIDSTRETCH: {
        auto* r = RecordOf<const ChartGridSizesRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        m_rowStretch.assign(r->rows, r->rows ? r->rows + std::max(r->rowCount, 0) : r->rows);
        m_columnStretch.assign(r->columns, r->columns ? r->columns + std::max(r->columnCount, 0) : r->columns);
        return true;
    }
    case CCM_GRIDCELLFROMPOINT: {
        auto* r = RecordOf<ChartGridCellRecord>(lParam);
        if (!r || m_layoutMode == 0) {
            result = 0;
            return true;
        }
        PointI p = ClientToChart(PointI{r->x, r->y});
        auto find = [](const std::vector<int>& sizes, int offset) {
            int index = 0;
            for (int size : sizes) {
                if (offset < size)
                    break;
                offset -= size;
                ++index;
            }
            return sizes.empty() ? 0 : std::min(index, static_cast<int>(sizes.size()) - 1);
        };
        r->row = find(m_gridRowSizes, p.y - m_extent.top);
        r->column = find(m_gridColumnSizes, p.x - m_extent.left);
        return true;
    }
    case CCM_GETGRIDSIZES:
    case CCM_SETGRIDSIZES: {
        auto* r = RecordOf<ChartGridSizesRecord>(lParam);
        if (!r || r->rowCount != static_cast<int>(m_naturalRowHeights.size()) ||
            r->columnCount != static_cast<int>(m_naturalColumnWidths.size()) ||
            (r->rowCount > 0 && !r->rows) || (r->columnCount > 0 && !r->columns)) {
            result = 0;
            return true;
        }
        auto& heights = m_gridItem.m_rowHeights;
        auto& widths = m_gridItem.m_columnWidths;
        heights.resize(static_cast<size_t>(r->rowCount), 0);
        widths.resize(static_cast<size_t>(r->columnCount), 0);
        if (message == CCM_GETGRIDSIZES) {
            std::copy(heights.begin(), heights.end(), r->rows);
            std::copy(widths.begin(), widths.end(), r->columns);
        } else {
            heights.assign(r->rows, r->rows + r->rowCount);
            widths.assign(r->columns, r->columns + r->columnCount);
            m_gridItem.UpdateRectangles(m_styles);
        }
        return true;
    }
    case CCM_CLIENTTOCHART:
    case CCM_CHARTTOCLIENT: {
        auto* p = RecordOf<ChartPoint>(lParam);
        if (!p) {
            result = 0;
            return true;
        }
        PointI q = message == CCM_CLIENTTOCHART ? ClientToChart(PointI{p->x, p->y}) : ChartToClient(PointI{p->x, p->y});
        *p = ChartPoint{q.x, q.y};
        return true;
    }
    case CCM_SETSCROLLPOS: {
        auto* p = RecordOf<const ChartPoint>(lParam);
        if (!p) {
            result = 0;
            return true;
        }
        SetScrollOrigin(PointI{p->x, p->y});
        Invalidate();
        return true;
    }
    case CCM_GETSCROLLPOS: {
        auto* p = RecordOf<ChartPoint>(lParam);
        if (!p) {
            result = 0;
            return true;
        }
        *p = ChartPoint{m_viewRect.left, m_viewRect.top};
        return true;
    }
    case CCM_GETBOXCOUNT: result = m_boxCount; return true;
    case CCM_ADDBKLINE: {
        auto* r = RecordOf<const ChartBackgroundLineRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        auto line = std::make_unique<CBackgroundLine>();
        line->m_color = r->color;
        line->m_lineStyle = r->lineStyle;
        line->m_width = r->width;
        line->m_flags = r->flags;
        line->m_position = r->position;
        m_backgroundLines.push_back(std::move(line));
        return true;
    }
    case CCM_CLEARBKLINES: m_backgroundLines.clear(); return true;
    case CCM_SETLINESTEPS:
        m_customStep = {static_cast<int>(wParam), static_cast<int>(lParam)};
        Recompute();
        return true;
    case CCM_ADDBKREGION: {
        auto* r = RecordOf<const ChartBackgroundRegionRecord>(lParam);
        if (!r) {
            result = 0;
            return true;
        }
        auto region = std::make_unique<CBackgroundRegion>();
        region->m_color = r->color;
        region->m_start = r->start;
        region->m_end = r->end;
        region->m_period = r->period;
        m_backgroundRegions.push_back(std::move(region));
        return true;
    }
    case CCM_CLEARBKREGIONS: m_backgroundRegions.clear(); return true;
    case CCM_ADDBAR: result = lParam ? OnAddBar(*RecordOf<const ChartBarRecord>(lParam)) : 0; return true;
    case CCM_CLEARBARS: m_bars.clear(); return true;
    case CCM_HITTESTBAR: result = lParam ? OnHitTestBar(*RecordOf<ChartBarHitRecord>(lParam)) : -1; return true;
    case CCM_GETBARRECT: result = lParam ? OnGetBarRect(*RecordOf<ChartBarHitRecord>(lParam)) : -1; return true;
    case CCM_PICTURE: result = OnPicture(static_cast<int>(wParam), RecordOf<ChartPictureRecord>(lParam)); return true;
    default: return false;
    }
}

} // namespace vandrel
