/*
 * Fits a chart to printed pages whose first, middle and last ones may differ in size. One part
 * widens the extent to a whole number of pages; the other goes from page break to page break,
 * first across and then down, and pushes boxes that a break would cut onto the next page. Since
 * that changes the boxes, the branch rectangles are rebuilt from the leaves up before the extent
 * is computed anew.
 */
#include "chartctl/TreeChartWnd.h"

#include <algorithm>

namespace vandrel {

namespace {
// Places in the array that PageSizesInUnits fills; their order must match m_pageSizes, which is
// converted entry by entry.
enum { kFirstW, kFirstH, kMiddleW, kMiddleH, kLastW, kLastH };
} // namespace

void CTreeChartWnd::PageSizesInUnits(int sizes[6]) const
{
    for (int i = 0; i < 6; ++i)
        sizes[i] = m_styles.Units(m_pageSizes[i]);
}

void CTreeChartWnd::FitWholePages()
{
    LayoutMayHaveChanged();
    int p[6];
    PageSizesInUnits(p);
    // The middle sizes must be above zero, because the loops below add them until the chart is
    // covered and would otherwise never end.
    if (p[kFirstW] <= 0 || p[kFirstH] <= 0 || p[kMiddleW] <= 0 || p[kMiddleH] <= 0)
        return;
    RectI e = m_extent;
    int w = e.Width(), h = e.Height();
    // The size if one page is enough. With first 900, middle 1000 and last 900 it is 800; a chart
    // 700 wide gets 800, while one 2500 wide starts at 1800 and grows to 2800.
    int a = p[kFirstW] + p[kLastW] - p[kMiddleW];
    int b = p[kFirstH] + p[kLastH] - p[kMiddleH];
    int horzAlign = m_horzAlign, vertAlign = m_vertAlign;
    if (m_pageFlag && a < w && b < h)
        horzAlign = vertAlign = 0;
    if (a < w) {
        a = p[kFirstW] + p[kLastW];
        while (a < w)
            a += p[kMiddleW];
    }
    // The added space goes to the left for 2 and to both sides for 1. Otherwise it goes to the
    // right, where a grid's last column takes it up.
    if (horzAlign == 2) {
        e.left = e.right - a;
    } else if (horzAlign == 1) {
        e.left -= (a - w) / 2;
    } else if (m_layoutMode != 0 && m_gridItem.m_poscategory >= 2 && !m_gridItem.m_columnWidths.empty()) {
        m_gridItem.m_columnWidths.back() += a - w;
        m_gridItem.UpdateRectangles(m_styles);
    }
    e.right = e.left + a;
    if (b < h) {
        b = p[kFirstH] + p[kLastH];
        while (b < h)
            b += p[kMiddleH];
    }
    if (vertAlign == 2) {
        e.top = e.bottom - b;
    } else if (vertAlign == 1) {
        e.top -= (b - h) / 2;
    } else if (m_layoutMode != 0 && m_gridItem.m_poscategory >= 2) {
        int last = LastStretchedGridRow();
        if (last > 0) {
            m_gridItem.m_rowHeights[static_cast<size_t>(last)] += b - h;
            m_gridItem.UpdateRectangles(m_styles);
        }
    }
    e.bottom = e.top + b;
    SetExtent(e);
}

void CTreeChartWnd::AvoidPageBreaks()
{
    LayoutMayHaveChanged();
    int p[6];
    PageSizesInUnits(p);
    if (m_layoutMode != 0 || !m_pageFlag || p[kFirstW] <= 0 || p[kFirstH] <= 0 || p[kMiddleW] <= 0 || p[kMiddleH] <= 0)
        return;
    int g = m_styles.m_unitsPerInch / 10;
    std::vector<CTreeItem*> items = DisplayedItems();
    auto boxes = [&](const CTreeItem* item) { return item->m_poscategory <= 0; };
    auto bounds = [&](const CTreeItem* item) { return item->BoundsWithOutline(m_styles); };
    auto isListLeaf = [](const CTreeItem* item) { return item->m_listmode != ChartListMode::None && !item->m_firstChild; };

    // Vertical breaks.
    int maxw = p[kMiddleW] - g;
    // Bounds are read afresh at each break, so boxes pushed on by an earlier one are seen where
    // they now stand. The loop ends at the first break that no box reaches past.
    for (int x = m_extent.left + p[kFirstW];; x += p[kMiddleW]) {
        bool another = false;
        int s = 0;
        for (CTreeItem* item : items) {
            if (!boxes(item))
                continue;
            RectI b = bounds(item);
            if (b.right > x)
                another = true;
            auto consider = [&](const RectI& r) {
                // s becomes the furthest any cut box reaches back from the break. With the break
                // at 1000 and a box from 950 to 1050 it is 50; with a gap of 14 the box moves by
                // 64 and starts at 1014.
                if (r.left < x && x < r.right && r.Width() < maxw)
                    s = std::max(s, x - r.left);
            };
            consider(b);
            if (isListLeaf(item))
                consider(tvplatform::UnionRects(b, item->m_bandRect));
        }
        if (s > 0) {
            // Looks along the unbroken run of list siblings on both sides of the item; the first
            // sibling not in a list ends it.
            auto runReachesPast = [&](CTreeItem* item) {
                if (item->m_listmode == ChartListMode::None)
                    return false;
                for (CTreeItem* o = item->PreviousNonHiddenSibling(); o && o->m_listmode != ChartListMode::None;
                     o = o->PreviousNonHiddenSibling())
                    if (bounds(o).right > x)
                        return true;
                for (CTreeItem* o = item->NextNonHiddenSibling(); o && o->m_listmode != ChartListMode::None; o = o->NextNonHiddenSibling())
                    if (bounds(o).right > x)
                        return true;
                return false;
            };
            // All items are chosen before one moves, as the choice reads the bounds of parents and
            // siblings. They all move by the same distance, which keeps their spacing.
            std::vector<CTreeItem*> moving;
            for (CTreeItem* item : items) {
                RectI b = bounds(item);
                bool crosses = b.left < x && x < b.right;
                // Items just before the break go along if their parent starts beyond it or their
                // list run reaches past it; otherwise they would be left behind on the old page.
                bool within = b.left >= x - s && b.right <= x;
                bool move = b.left >= x || (crosses && b.Width() < maxw) ||
                            (within && ((item->m_parent && bounds(item->m_parent).left > x) || runReachesPast(item)));
                if (move)
                    moving.push_back(item);
            }
            for (CTreeItem* item : moving)
                item->MoveItem(s + g, 0);
        }
        if (!another)
            break;
    }

    // Horizontal breaks.
    int maxh = p[kMiddleH] - g;
    for (int y = m_extent.top + p[kFirstH];; y += p[kMiddleH]) {
        bool another = false;
        int s = 0;
        for (CTreeItem* item : items) {
            if (!boxes(item))
                continue;
            RectI b = bounds(item);
            if (b.bottom > y)
                another = true;
            if (b.top < y && y < b.bottom && b.Height() < maxh)
                s = std::max(s, y - b.top);
        }
        if (s > 0) {
            std::vector<std::pair<CTreeItem*, int>> moves;
            for (CTreeItem* item : items) {
                RectI b = bounds(item);
                if (b.top >= y) {
                    moves.push_back({item, s + g});
                } else if (b.top < y && y < b.bottom && b.Height() < maxh) {
                    if (isListLeaf(item)) {
                        // A list leaf moves just far enough to start one gap below the break: with
                        // y 1000, gap 14 and top 970 that is 44. The leaves after it that start
                        // above the break take the same distance, so the list keeps its steps.
                        int d = y + g - b.top;
                        moves.push_back({item, d});
                        for (CTreeItem* o = item->NextNonHiddenSibling();
                             o && !o->m_firstChild && o->m_listmode == item->m_listmode; o = o->NextNonHiddenSibling())
                            if (bounds(o).top < y)
                                moves.push_back({o, d});
                    } else {
                        moves.push_back({item, s + g});
                    }
                }
            }
            std::unordered_map<CTreeItem*, int> applied;
            // An item can be listed twice, once after an earlier leaf and once on its own account;
            // the first entry counts, so it moves once.
            for (auto& [item, d] : moves)
                if (!applied.count(item)) {
                    applied[item] = d;
                    item->MoveItem(0, d);
                }
        }
        if (!another)
            break;
    }
    RecomputeBranchRects();
    ComputeExtent(true);
}

void CTreeChartWnd::RecomputeBranchRects()
{
    LayoutMayHaveChanged();
    std::vector<CTreeItem*> items = DisplayedItems();
    // Going backwards needs parents listed ahead of their children, so that each child's branch
    // rectangle is ready when its parent joins it in.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        CTreeItem* item = *it;
        // These items start from their own bounds, the others from their band; without visible
        // children that rectangle is the whole branch.
        bool own = item == m_root || item == m_focus || (!m_showRoot && item->m_parent == m_root);
        RectI r = own ? item->m_boundsRect : item->m_bandRect;
        for (CTreeItem* c = item->FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
            r = tvplatform::UnionRects(r, c->m_branchRect);
        item->m_branchRect = r;
    }
}

} // namespace vandrel
