#include "chartctl/TreeChartWnd.h"

#include "chartctl/TreeLayout.h"

#include <algorithm>
#include <unordered_set>

namespace vandrel {

namespace {
// A link moved further than this since the paint index filed it is measured again, so that its
// kept rectangle never comes near the ends of the coordinate range.
constexpr long long kMostShiftKept = 1LL << 28;

bool IsReservedHandle(std::uint32_t h)
{
    return h == 0 || (h >= 0xFFFF0000u && h <= 0xFFFF0003u);
}
} // namespace

CTreeChartWnd::CTreeChartWnd()
{
    IssueHandle(&m_gridItem);
}

CTreeChartWnd::~CTreeChartWnd()
{
    m_links.clear();
    m_backgroundLines.clear();
    m_backgroundRegions.clear();
    m_bars.clear();
    m_pictures.clear();
    delete m_root;
    m_root = nullptr;
}

CTreeItem* CTreeChartWnd::ItemFromHandle(std::uint32_t handle) const
{
    auto it = m_handles.find(handle);
    return it == m_handles.end() ? nullptr : it->second;
}

std::uint32_t CTreeChartWnd::IssueHandle(CTreeItem* item)
{
    while (IsReservedHandle(m_nextHandle) || m_handles.count(m_nextHandle))
        ++m_nextHandle;
    std::uint32_t handle = m_nextHandle++;
    m_handles[handle] = item;
    item->m_handle = handle;
    return handle;
}

bool CTreeChartWnd::InBranch(const CTreeItem* item, const CTreeItem* branch) const
{
    return item && branch && (item == branch || item->IsBelow(branch));
}

void CTreeChartWnd::ForgetHandles(CTreeItem* branch)
{
    for (CTreeItem* item = branch; item; ) {
        m_handles.erase(item->m_handle);
        // Plain pre-order walk that stays inside the branch.
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
}

void CTreeChartWnd::ClearReferencesIn(CTreeItem* branch)
{
    if (InBranch(m_focus, branch))
        FocusBranch(nullptr);
    if (InBranch(m_selected, branch))
        m_selected = nullptr;  // cleared without a selection notification
    if (InBranch(m_root, branch)) {
        m_root = nullptr;
        m_rootCompanion = nullptr;
    }
    if (InBranch(m_rootCompanion, branch))
        m_rootCompanion = nullptr;
    std::unordered_set<const CTreeItem*> members;
    for (CTreeItem* item = branch; item; ) {
        members.insert(item);
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && item != branch && !item->m_next)
            item = item->m_parent;
        item = (item && item != branch) ? item->m_next : nullptr;
    }
    std::erase_if(m_links, [&](const std::unique_ptr<CLink>& link) {
        return link->Touches([&members](const CTreeItem* item) { return item && members.count(item) != 0; });
    });
    // A bar whose item goes away belongs to no item from then on.
    for (auto& bar : m_bars)
        if (members.count(bar->m_item))
            bar->m_item = nullptr;
}

void CTreeChartWnd::RemoveLinks(const CTreeItem* item)
{
    LayoutMayHaveChanged();
    if (!item) {
        m_links.clear();
        return;
    }
    std::erase_if(m_links, [item](const std::unique_ptr<CLink>& link) {
        return link->Touches([item](const CTreeItem* end) { return end == item; });
    });
}

void CTreeChartWnd::RemoveLinksOfItems(const std::vector<CTreeItem*>& items)
{
    LayoutMayHaveChanged();
    if (items.empty())
        return;
    // The named items carry a flag for the walk, so that each link costs two flag reads rather
    // than two set lookups; the flags are cleared before returning.
    auto setNamed = [&items](bool on) {
        for (CTreeItem* item : items)
            item->SetFlag(CTreeItem::kLinkEndNamed, on);
    };
    auto named = [](const CTreeItem* item) { return item && (item->m_flags & CTreeItem::kLinkEndNamed) != 0; };
    setNamed(true);
    std::erase_if(m_links, [&named](const std::unique_ptr<CLink>& link) {
        return link->Touches(named);
    });
    setNamed(false);
}

void CTreeChartWnd::ShiftRows(const std::vector<int>& tops, const std::vector<int>& newTops, int row, int rowDelta)
{
    LayoutMayHaveChanged();
    // The move of the band y lies in; none above the first band. Boxes, bars and route points
    // mostly come in the order of their rows, so the band of the last answer and the one after
    // it are tried first.
    const bool moves = !tops.empty();
    std::size_t last = 0;
    auto inBand = [&](std::size_t band, int y) {
        return band < tops.size() && tops[band] <= y && (band + 1 == tops.size() || y < tops[band + 1]);
    };
    auto moveAt = [&](int y) {
        if (!moves || y < tops.front())
            return 0;
        if (!inBand(last, y)) {
            if (inBand(last + 1, y)) {
                ++last;
            } else {
                const auto band = std::upper_bound(tops.begin(), tops.end(), y);
                last = static_cast<std::size_t>(band - tops.begin()) - 1;
            }
        }
        return newTops[last] - tops[last];
    };
    for (CTreeItem* item = m_root; item;) {
        if (moves)
            item->MoveItem(0, moveAt(item->m_boxRect.top));
        if (rowDelta != 0 && item->m_userValue >= row)
            item->m_userValue += rowDelta;
        if (item->m_firstChild) {
            item = item->m_firstChild;
            continue;
        }
        while (item && !item->m_next)
            item = item->m_parent;
        item = item ? item->m_next : nullptr;
    }
    if (rowDelta < 0)
        std::erase_if(m_bars, [&](const std::unique_ptr<CSimpleBar>& bar) {
            return bar->m_rowId >= row + rowDelta && bar->m_rowId < row;
        });
    for (auto& bar : m_bars) {
        if (moves)
            bar->m_rect.Offset(0, moveAt(bar->m_rect.top));
        if (rowDelta != 0 && bar->m_rowId >= row)
            bar->m_rowId += rowDelta;
    }
    if (!moves)
        return;
    for (auto& link : m_links) {
        std::vector<PointI>& points = link->m_routePoints;
        if (points.empty() ||
            !std::all_of(points.begin(), points.end(), [&](const PointI& p) { return p.y >= tops.front(); }))
            continue;
        const int first = moveAt(points.front().y);
        bool together = true;
        for (PointI& p : points) {
            const int move = moveAt(p.y);
            together = together && move == first;
            p.y += move;
        }
        link->m_labelY += first;
        link->m_boxRect.Offset(0, first);
        // A link moved as one piece keeps its place in the paint index, moved with it.
        const long long shift = static_cast<long long>(link->m_shiftSinceFiled) + first;
        if (together && shift > -kMostShiftKept && shift < kMostShiftKept)
            link->m_shiftSinceFiled = static_cast<int>(shift);
        else
            link->m_reroutedSinceFiled = true;
    }
}

CTreeItem* CTreeChartWnd::InsertItem(CTreeItem* parent, std::uint32_t insertAfter)
{
    LayoutMayHaveChanged();
    auto* item = new CTreeItem();  // owned by its parent, or by the window as the root
    if (!parent) {
        if (m_root)
            DeleteBranch(m_root);
        m_root = item;
        IssueHandle(item);
        m_selected = item;
        m_focus = nullptr;
        return item;
    }
    parent->ForgetLaidOut();
    if (insertAfter == 0xFFFF0001u) {
        CTreeItem::InsertFirst(parent, item);
    } else if (insertAfter == 0xFFFF0002u || insertAfter == 0xFFFF0003u || insertAfter == 0) {
        CTreeItem::InsertLast(parent, item);
    } else {
        CTreeItem* sibling = ItemFromHandle(insertAfter);
        if (!sibling || sibling->m_parent != parent) {
            delete item;
            return nullptr;
        }
        CTreeItem::InsertAfter(parent, item, sibling);
    }
    parent->SetExpanded(true);
    IssueHandle(item);
    return item;
}

void CTreeChartWnd::DeleteBranch(CTreeItem* item)
{
    LayoutMayHaveChanged();
    if (!item || item == &m_gridItem)
        return;
    bool wasRoot = item == m_root;
    if (item->m_parent)
        item->m_parent->ForgetLaidOut();
    ClearReferencesIn(item);
    ForgetHandles(item);
    if (wasRoot)
        m_root = nullptr;
    delete item;
}

void CTreeChartWnd::DeleteAll()
{
    LayoutMayHaveChanged();
    if (m_focus)
        FocusBranch(nullptr);
    m_selected = nullptr;
    m_focus = nullptr;
    m_links.clear();
    m_pictures.clear();
    for (auto& bar : m_bars)
        bar->m_item = nullptr;
    if (m_root)
        DeleteBranch(m_root);
    m_root = nullptr;
    m_rootCompanion = nullptr;
    Relayout();
}

void CTreeChartWnd::MeasureAll(DeviceContext* dc)
{
    LayoutMayHaveChanged();
    ForgetKeptLayout();
    std::unique_ptr<DeviceContext> own;
    m_measuredWithOwnContext = !dc;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    if (++m_measureGeneration == 0)
        m_measureGeneration = 1;
    std::vector<CItem*> items;
    std::vector<CTreeItem*> treeItems;
    if (m_layoutMode == 0) {
        for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
            if (item->m_poscategory != 2) {
                items.push_back(item);
                treeItems.push_back(item);
            }
    } else {
        for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item)) {
            items.push_back(item);
            treeItems.push_back(item);
        }
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    CItem::MeasureItems(items, dc, m_styles, m_measureGeneration);
    for (CTreeItem* item : treeItems) {
        item->m_branchRect = item->m_boundsRect;
        item->m_bandRect = item->m_boundsRect;
        item->m_laidOut = false;
    }
    if (m_gridItem.m_poscategory >= 2) {
        m_gridItem.Measure(dc, m_styles);
        m_naturalRowHeights = m_gridItem.m_rowHeights;
        m_naturalColumnWidths = m_gridItem.m_columnWidths;
    }
    m_styles.ReleaseFonts();
}

void CTreeChartWnd::PrepareFonts(DeviceContext* dc)
{
    ForgetKeptLayout();
    std::unique_ptr<DeviceContext> own;
    if (!dc) {
        own = DeviceContext::CreateMemory();
        m_styles.SetChartMapping(*own);
        dc = own.get();
    }
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    if (m_gridItem.m_poscategory >= 2) {
        m_gridItem.Measure(dc, m_styles);
        m_naturalRowHeights = m_gridItem.m_rowHeights;
        m_naturalColumnWidths = m_gridItem.m_columnWidths;
    }
    m_styles.ReleaseFonts();
}

void CTreeChartWnd::MeasureOne(CTreeItem* item)
{
    if (item)
        MeasureSome({item});
    else
        LayoutMayHaveChanged();
}

void CTreeChartWnd::MeasureSome(const std::vector<CTreeItem*>& items)
{
    LayoutMayHaveChanged();
    if (items.empty())
        return;
    const bool grouped =
        std::any_of(items.begin(), items.end(), [](const CTreeItem* item) { return item->InSizeGroup(); });
    if (grouped) {
        // A group's boxes share the largest size: only a measure of all of them finds it.
        MeasureAll(nullptr);
        return;
    }
    auto dc = DeviceContext::CreateMemory();
    m_styles.SetChartMapping(*dc);
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    for (CTreeItem* item : items) {
        item->Measure(dc.get(), m_styles);
        item->KeepMeasured(m_measuredWithOwnContext ? m_measureGeneration : 0);
        item->m_branchRect = item->m_boundsRect;
        item->m_bandRect = item->m_boundsRect;
        item->ForgetLaidOut();
    }
    m_styles.ReleaseFonts();
}

int CTreeChartWnd::CountRemeasuredChanges(const std::vector<CTreeItem*>& items)
{
    if (!m_measuredWithOwnContext)
        return static_cast<int>(items.size());
    auto dc = DeviceContext::CreateMemory();
    m_styles.SetChartMapping(*dc);
    m_styles.CreateFonts(false);
    m_styles.MeasureFonts(*dc);
    int changed = 0;
    for (CTreeItem* item : items)
        if (!item || !item->MeasuresAsBefore(dc.get(), m_styles, m_measureGeneration))
            ++changed;
    m_styles.ReleaseFonts();
    return changed;
}

void CTreeChartWnd::Relayout()
{
    LayoutMayHaveChanged();
    if (m_layoutMode != 0) {
        PointI origin = ScrollOrigin();
        ComputeExtent(false);
        SetScrollOrigin(origin);
        if (GridItemActive() || m_breakPenStyle != 5)
            FitWholePages();
    } else {
        if (CTreeItem* first = LayoutStart())
            m_layout.LayoutTree(first);
        m_layoutKept = true;
        ComputeExtent(false);
        if (m_pageFlag)
            AvoidPageBreaks();
        if (m_breakPenStyle != 5)
            FitWholePages();
    }
    Invalidate();
}

CTreeItem* CTreeChartWnd::LayoutStart() const
{
    CTreeItem* first = FirstDisplayed();
    // A root whose box is not shown still places its subtasks beside each other.
    if (first && !m_focus && !m_showRoot && m_root && !m_root->IsHidden())
        first = m_root;
    return first;
}

bool CTreeChartWnd::RelayoutChanged(bool measureWhole)
{
    // The kept layout started at the root, grew no parent's box over its children and was not
    // moved on afterwards for page breaks.
    CTreeItem* first = m_layoutKept && m_layoutMode == 0 && !m_focus && !m_pageFlag && !m_layout.GrewBoxes()
                           ? LayoutStart()
                           : nullptr;
    if (!first || first != m_root) {
        if (measureWhole)
            MeasureAll(nullptr);
        Relayout();
        return false;
    }
    LayoutMayHaveChanged();
    std::vector<CTreeItem*> changed;
    m_layout.CollectChanged(*first, changed);
    m_layout.LayoutChanged(changed);
    ComputeExtent(false);
    if (m_breakPenStyle != 5)
        FitWholePages();
    Invalidate();
    return true;
}

void CTreeChartWnd::RelayoutKeeping(CTreeItem* anchor)
{
    LayoutMayHaveChanged();
    bool inView = anchor && tvplatform::RectsMeet(anchor->m_boundsRect, m_viewRect);
    PointI offset;
    if (inView)
        offset = {anchor->m_boundsRect.left - m_viewRect.left, anchor->m_boundsRect.top - m_viewRect.top};
    Relayout();
    if (!anchor)
        return;
    if (!inView) {
        EnsureVisible(anchor->m_boundsRect, false);
        return;
    }
    if (m_fitMode != ChartFitMode::Percent)
        return;
    PointI want{anchor->m_boundsRect.left - offset.x, anchor->m_boundsRect.top - offset.y};
    if (want.x < m_minOrigin.x || want.x > m_maxOrigin.x || want.y < m_minOrigin.y || want.y > m_maxOrigin.y) {
        // Let the scroll range take the origin that keeps the anchor where it was.
        m_scrollArea.left = std::min(m_scrollArea.left, want.x);
        m_scrollArea.top = std::min(m_scrollArea.top, want.y);
        m_scrollArea.right = std::max(m_scrollArea.right, want.x + m_windowExt.cx);
        m_scrollArea.bottom = std::max(m_scrollArea.bottom, want.y + m_windowExt.cy);
        SetScrollArea(m_scrollArea);
    }
    SetScrollOrigin(want);
}

void CTreeChartWnd::ComputeExtent(bool keepOrigin, std::vector<CTreeItem*>* callouts)
{
    LayoutMayHaveChanged();
    RectI extent;
    int count = 0;
    if (callouts)
        callouts->clear();
    // Neighbouring boxes mostly share their border: its reach around a box is worked out once
    // for them instead of per box (each takes several scaled divisions).
    const CBorder* lastBorder = nullptr;
    OutlineMargins grow;
    bool growKnown = false;
    constexpr int kSafe = 1 << 29;
    for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item)) {
        if (item->m_poscategory > 0) {
            if (callouts)
                callouts->push_back(item);
            continue;
        }
        if (!lastBorder || !item->m_border.SameExtentAs(*lastBorder)) {
            lastBorder = &item->m_border;
            growKnown = lastBorder->ExtentGrowth(m_styles.m_unitsPerInch, grow);
        }
        const RectI& box = item->m_boxRect;
        if (growKnown && !box.IsEmpty() && box.left > -kSafe && box.top > -kSafe && box.right < kSafe &&
            box.bottom < kSafe) {
            const RectI outline{box.left - grow.left, box.top - grow.top, box.right + grow.right, box.bottom + grow.bottom};
            extent = tvplatform::UnionRects(
                extent, tvplatform::UnionRects(tvplatform::UnionRects(outline, item->m_innerRect), item->m_boundsRect));
        } else {
            extent = tvplatform::UnionRects(extent, item->BoundsWithOutline(m_styles));
        }
        extent = tvplatform::UnionRects(extent, item->m_branchRect);
        ++count;
    }
    for (const auto& link : m_links)
        if ((!link->m_first || !link->m_second) && link->m_boxText)
            extent = tvplatform::UnionRects(extent, link->m_boxRect);
    if (GridItemActive())
        extent = tvplatform::UnionRects(extent, m_gridItem.BoundsWithOutline(m_styles));
    for (const auto& bar : m_bars) {
        RectI r = bar->m_rect;
        r.left -= 70;
        r.right += 70;
        extent = tvplatform::UnionRects(extent, r);
    }
    if (keepOrigin && !m_extent.IsEmpty()) {
        extent.left = m_extent.left;
        extent.top = m_extent.top;
    }
    m_boxCount = count;
    SetExtent(extent);
}

void CTreeChartWnd::ExtendForCallouts(const std::vector<CTreeItem*>& callouts)
{
    LayoutMayHaveChanged();
    RectI extent = m_extent;
    int grow = m_styles.m_unitsPerInch / 10;
    for (const CTreeItem* item : callouts)
        extent = tvplatform::UnionRects(extent, item->BoundsWithOutline(m_styles).Inflated(grow, grow));
    if (extent == m_extent)
        return;
    int dx = extent.right - m_extent.right, dy = extent.bottom - m_extent.bottom;
    SetExtent(extent);
    if (m_layoutMode != 0) {
        GrowGrid(dx, dy);
        if (GridItemActive() || m_breakPenStyle != 5)
            FitWholePages();
    }
}

int CTreeChartWnd::LastStretchedGridRow() const
{
    int last = std::min(static_cast<int>(m_rowStretch.size()), static_cast<int>(m_gridItem.m_rowHeights.size())) - 1;
    while (last > 0 && !m_rowStretch[static_cast<size_t>(last)])
        --last;
    return last;
}

void CTreeChartWnd::GrowGrid(int dx, int dy)
{
    LayoutMayHaveChanged();
    if (dx > 0 && !m_columnStretch.empty() && !m_gridItem.m_columnWidths.empty()) {
        m_gridItem.m_columnWidths.back() += dx;
        m_gridItem.UpdateRectangles(m_styles);
    }
    if (dy > 0 && !m_rowStretch.empty()) {
        auto& heights = m_gridItem.m_rowHeights;
        int last = LastStretchedGridRow();
        if (last > 0) {
            int extra = dy;
            for (size_t i = static_cast<size_t>(last) + 1; i < heights.size(); ++i) {
                extra += heights[i];
                heights[i] = 0;
            }
            heights[static_cast<size_t>(last)] += extra;
            m_gridItem.UpdateRectangles(m_styles);
            SetExtent(m_gridItem.BoundsWithOutline(m_styles));
        }
    }
}

} // namespace vandrel
