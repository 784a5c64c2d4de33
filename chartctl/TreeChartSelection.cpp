/*
 * Walks the displayed items of the tree chart, keeps its selection, focus, marks and open
 * branches, and finds what lies under a point. FirstDisplayed, NextDisplayed and PreviousDisplayed
 * define the display order, on which the searches, the navigation by code and the hit tests are
 * built. Methods that open, close, hide or focus branches call LayoutMayHaveChanged before they
 * touch the tree. Hit tests read the rectangles the items hold at that moment.
 */
#include "chartctl/Callout.h"
#include "chartctl/TreeChartWnd.h"

#include <climits>
#include <cstdlib>

namespace vandrel {

namespace {
bool Placed(const CTreeItem* item)
{
    return !(item->m_flags & CTreeItem::kNotPlaced);
}

// The box of a branch under a point; callouts among the children are not boxes.
CTreeItem* HitBoxBranch(CTreeItem* item, PointI point)
{
    // The branch rectangle prunes the search: a point outside it ends the descent here. Children
    // are tried before the item itself, so a child's box wins over its parent's.
    if (!item->m_branchRect.Contains(point))
        return nullptr;
    for (CTreeItem* c = item->FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
        if (c->m_poscategory <= 0)
            if (CTreeItem* hit = HitBoxBranch(c, point))
                return hit;
    return item->m_boundsRect.Contains(point) ? item : nullptr;
}
} // namespace

// The display order starts at the focused item if there is one, else at the root when it is shown,
// else at the first displayed item after it. With m_showRoot set, a hidden root gives null, so the
// whole walk is empty.
CTreeItem* CTreeChartWnd::FirstDisplayed() const
{
    if (!m_root)
        return nullptr;
    CTreeItem* first = nullptr;
    if (m_focus)
        first = m_focus;
    else if (m_showRoot)
        first = m_root->IsHidden() ? nullptr : m_root;
    else
        first = m_root->NextDisplayed();
    if (first && m_layoutMode != 0 && !Placed(first))
        first = NextDisplayed(first);
    return first;
}

// A null item gives null. Unplaced items are passed over except in layout mode 0, where the tree's
// own order is taken as it is.
CTreeItem* CTreeChartWnd::NextDisplayed(const CTreeItem* item) const
{
    CTreeItem* next = item ? item->NextDisplayed() : nullptr;
    while (next && m_layoutMode != 0 && !Placed(next))
        next = next->NextDisplayed();
    return next;
}

CTreeItem* CTreeChartWnd::PreviousDisplayed(const CTreeItem* item) const
{
    CTreeItem* previous = item ? item->PreviousDisplayed(m_root, true) : nullptr;
    while (previous && m_layoutMode != 0 && !Placed(previous))
        previous = previous->PreviousDisplayed(m_root, true);
    return previous;
}

CTreeItem* CTreeChartWnd::NextMarked(const CTreeItem* item) const
{
    for (CTreeItem* next = NextDisplayed(item); next; next = NextDisplayed(next))
        if (next->IsMarked())
            return next;
    return nullptr;
}

CTreeItem* CTreeChartWnd::FirstMarked() const
{
    CTreeItem* first = FirstDisplayed();
    if (!first || first->IsMarked())
        return first;
    return NextMarked(first);
}

// The pointers are a snapshot in display order, which later changes to the tree do not update.
std::vector<CTreeItem*> CTreeChartWnd::DisplayedItems() const
{
    std::vector<CTreeItem*> items;
    for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item))
        items.push_back(item);
    return items;
}

// An unplaced item can be selected but is not scrolled to. Null clears the selection.
void CTreeChartWnd::Select(CTreeItem* item, bool centre)
{
    m_selected = item;
    if (item && Placed(item))
        EnsureVisible(item->m_boundsRect, centre);
}

void CTreeChartWnd::CollapseItem(CTreeItem* item)
{
    LayoutMayHaveChanged();
    if (!item)
        return;
    // A selection inside the closing branch moves to the item itself or, when that is unplaced, to
    // the next displayed item and failing that the previous one.
    auto reselect = [&] {
        if (!m_selected || !m_selected->IsBelow(item))
            return;
        CTreeItem* choice = item;
        if (m_layoutMode != 0 && !Placed(item)) {
            choice = NextDisplayed(item);
            if (!choice)
                choice = PreviousDisplayed(item);
        }
        Select(choice, false);
    };
    item->ForgetLaidOut();
    // Outside mode 0 the choice may walk the display order, so the branch has to be closed first
    // or the walk could pick an item inside it. In mode 0 the choice is the item itself, with no
    // walk.
    if (m_layoutMode != 0) {
        item->Collapse();
        reselect();
    } else {
        reselect();
        item->Collapse();
    }
}

void CTreeChartWnd::ExpandItem(CTreeItem* item, bool oneLevel)
{
    LayoutMayHaveChanged();
    if (!item)
        return;
    // The item's children are shown (and with one level, collapsed): their branches change.
    item->ForgetLaidOut();
    for (CTreeItem* child = item->m_firstChild; child; child = child->m_next)
        child->m_laidOut = false;
    item->Expand(oneLevel);
    if (!m_selected)
        Select(FirstDisplayed(), false);
}

void CTreeChartWnd::ExpandDeepest(CTreeItem* item)
{
    LayoutMayHaveChanged();
    if (!item)
        return;
    // The items are gathered before the first is opened, so that children just shown do not change
    // which items are chosen.
    std::vector<CTreeItem*> deepest;
    item->CollectDeepest(false, deepest);
    for (CTreeItem* each : deepest)
        ExpandItem(each, true);
}

void CTreeChartWnd::CollapseDeepest(CTreeItem* item)
{
    LayoutMayHaveChanged();
    if (!item)
        return;
    std::vector<CTreeItem*> deepest;
    item->CollectDeepest(true, deepest);
    for (CTreeItem* each : deepest)
        CollapseItem(each);
}

void CTreeChartWnd::FocusBranch(CTreeItem* item)
{
    LayoutMayHaveChanged();
    ForgetKeptLayout();
    // The siblings hidden for the old focus are shown again first; once m_focus names another
    // item, nothing would bring them back.
    if (m_focus) {
        m_focus->SetSiblingsHiddenUpwards(false);
        m_focus = nullptr;
    }
    if (!item)
        return;
    m_focus = item;
    if (!(m_selected && m_selected->IsBelow(item)))
        Select(item, false);
    item->SetSiblingsHiddenUpwards(true);
}

void CTreeChartWnd::ExpandEverything()
{
    LayoutMayHaveChanged();
    if (!m_root)
        return;
    // A focus hides the boxes around it, so it is lifted while the whole tree is opened and laid
    // out, then put back on the same item.
    if (CTreeItem* focus = m_focus) {
        FocusBranch(nullptr);
        m_root->ExpandAll(false);
        Relayout();
        FocusBranch(focus);
    } else {
        m_root->ExpandAll(false);
        Relayout();
    }
    if (!m_selected)
        Select(FirstDisplayed(), false);
}

// Shows the given items with their ancestors and hides the rest; null shows everything again,
// while an empty list hides everything. For root R with children A and B, A having a child A1, the
// list {A} leaves R and A shown, and A is closed because A1 is hidden.
void CTreeChartWnd::ShowOnly(const std::vector<CTreeItem*>* items)
{
    LayoutMayHaveChanged();
    ForgetKeptLayout();
    if (!m_root)
        return;
    // Ending the focus first keeps a later FocusBranch from showing siblings that this method has
    // hidden.
    FocusBranch(nullptr);
    m_root->ExpandAll(false);
    for (CTreeItem* item = m_root; item; item = item->NextPreOrder())
        item->SetHidden(items != nullptr);
    if (!items)
        return;
    for (CTreeItem* given : *items)
        for (CTreeItem* item = given; item; item = item->m_parent)
            item->SetHidden(false);
    for (CTreeItem* item = m_root; item; item = item->NextPreOrder()) {
        bool shownChild = false;
        for (CTreeItem* c = item->m_firstChild; c && !shownChild; c = c->m_next)
            shownChild = !c->IsHidden();
        if (!shownChild)
            item->SetExpanded(false);
    }
    if (m_selected && (m_selected->IsHidden() || (m_layoutMode != 0 && !Placed(m_selected))))
        Select(FirstDisplayed(), false);
}

void CTreeChartWnd::SetMark(CTreeItem* item, bool flag)
{
    // While m_marksMaySet is false, a clear of the whole chart can skip its walk. Clearing a
    // single branch leaves it set, as other branches may still hold marks.
    if (flag)
        m_marksMaySet = true;
    else if (!item && !m_marksMaySet)
        return; // nothing was marked since every mark was cleared
    if (CTreeItem* target = item ? item : m_root) {
        target->SetMarkBranch(flag);
        if (!item && !flag)
            m_marksMaySet = false;
    }
}

// Finds the nearest displayed item to the left (12), right (13), above (14) or below (15). Only
// items whose facing edge lies beyond the given item's centre count, and the gap is measured from
// that centre. The item must not be null; GetNextItem checks that.
CTreeItem* CTreeChartWnd::NearestInDirection(const CTreeItem* item, int code) const
{
    const RectI& g = item->m_boundsRect;
    int cx = (g.left + g.right) / 2, cy = (g.top + g.bottom) / 2;
    CTreeItem* best = nullptr;
    long long bestDistance = LLONG_MAX;
    for (CTreeItem* other = FirstDisplayed(); other; other = NextDisplayed(other)) {
        if (other == item)
            continue;
        const RectI& o = other->m_boundsRect;
        long long distance = 0;
        bool horizontal = code == 12 || code == 13;
        if (code == 12 && o.right < cx)
            distance = cx - o.right;
        else if (code == 13 && o.left > cx)
            distance = o.left - cx;
        else if (code == 14 && o.bottom < cy)
            distance = cy - o.bottom;
        else if (code == 15 && o.top > cy)
            distance = o.top - cy;
        else
            continue;
        // An item out of line pays five times the distance between the centres. For an item
        // spanning x 100 to 200 and y 100 to 140 with code 13, a box at x 260 in the same rows
        // scores 110, while one at x 210 spanning y 180 to 220 scores 60 + 5 * 80 = 460.
        if (horizontal && (g.bottom < o.top || o.bottom < g.top))
            distance += 5LL * std::abs(cy - (o.top + o.bottom) / 2);
        if (!horizontal && (g.right < o.left || o.right < g.left))
            distance += 5LL * std::abs(cx - (o.left + o.right) / 2);
        // Of two equally near items, the first in display order is kept.
        if (distance < bestDistance) {
            bestDistance = distance;
            best = other;
        }
    }
    return best;
}

// Codes 0, 5, 9, 10, 20 and 22 ignore the item; the other listed codes give null without one, and
// so does any unlisted code.
CTreeItem* CTreeChartWnd::GetNextItem(int code, CTreeItem* item)
{
    auto need = [&]() { return item != nullptr; };
    switch (code) {
    case 0: return m_root;
    case 1: return need() ? item->m_next : nullptr;
    case 2: return need() ? item->m_prev : nullptr;
    case 3: return need() ? item->m_parent : nullptr;
    case 4: return need() ? item->m_firstChild : nullptr;
    case 5: return FirstDisplayed();
    case 6: return need() ? item->NextNonHiddenSibling() : nullptr;
    case 7: return need() ? item->PreviousNonHiddenSibling() : nullptr;
    case 9: return m_selected;
    case 10: return m_focus;
    case 11: return need() && item->IsExpanded() && !item->IsHidden() ? item->FirstNonHiddenChild() : nullptr;
    case 12:
    case 13:
    case 14:
    case 15: return need() ? NearestInDirection(item, code) : nullptr;
    case 16: return need() ? NextDisplayed(item) : nullptr;
    case 17: return need() ? PreviousDisplayed(item) : nullptr;
    case 18: return need() ? item->FirstHiddenChild() : nullptr;
    case 19: return need() ? item->FirstNonHiddenChild() : nullptr;
    case 20: return FirstMarked();
    case 21: return need() ? NextMarked(item) : nullptr;
    case 22: return &m_gridItem;
    default: return nullptr;
    }
}

CTreeItem* CTreeChartWnd::HitItem(PointI point) const
{
    if (m_layoutMode != 0) {
        for (CTreeItem* item = FirstDisplayed(); item; item = NextDisplayed(item)) {
            if (item->m_poscategory > 0)
                continue;
            const RectI& b = item->m_boundsRect;
            // A box with no area gets a margin of 4 on each side so that it can still be hit: one
            // at 50, 20 reaches from 46, 16 to 54, 24.
            if (b.IsEmpty() ? RectI{b.left - 4, b.top - 4, b.right + 4, b.bottom + 4}.Contains(point) : b.Contains(point))
                return item;
        }
        return nullptr;
    }
    CTreeItem* first = FirstDisplayed();
    // With the root not shown, the first displayed item may be one of several top branches, so its
    // later siblings are searched too.
    for (CTreeItem* item = first; item; item = item->NextNonHiddenSibling()) {
        if (item->m_poscategory != 0)
            continue;
        if (CTreeItem* hit = HitBoxBranch(item, point))
            return hit;
    }
    return nullptr;
}

std::vector<const CTreeItem*> CTreeChartWnd::CalloutTargets(const CTreeItem* callout) const
{
    std::vector<const CTreeItem*> targets;
    for (const auto& link : m_links)
        if (link->m_first == callout && link->m_second)  // a pointer without a target is ignored
            targets.push_back(link->m_second);
    return targets;
}

CTreeItem* CTreeChartWnd::HitCallout(PointI point, bool upper, CTreeItem** target) const
{
    if (target)
        *target = nullptr;
    std::vector<CTreeItem*> items = DisplayedItems();
    // The order is reversed, so of two overlapping callouts the later one is returned.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (CalloutHitAt(**it, point, upper, target, false))
            return *it;
    return nullptr;
}

CTreeItem* CTreeChartWnd::HitCalloutNear(PointI point, bool upper, CTreeItem** target)
{
    if (target)
        *target = nullptr;
    m_paintIndex.Refresh(*this, m_layoutGeneration);
    const std::vector<CTreeItem*> callouts = m_paintIndex.DisplayedCallouts();
    for (auto it = callouts.rbegin(); it != callouts.rend(); ++it)
        if (CalloutHitAt(**it, point, upper, target, true))
            return *it;
    return nullptr;
}

// Tests the body and then the pointers of one callout, if it belongs to the asked layer: upper
// means m_listmode is not None. The target is written only for a hit on a pointer; a hit on the
// body leaves it as the caller set it.
bool CTreeChartWnd::CalloutHitAt(const CTreeItem& callout, PointI point, bool upper, CTreeItem** target,
                                 bool ownLinks) const
{
    if (!Placed(&callout) || callout.m_poscategory <= 0 || (callout.m_listmode != ChartListMode::None) != upper)
        return false;
    if (callout.m_boundsRect.Contains(point))
        return true;
    // The links that start at the callout, in the chart's link order: the callout's own list
    // holds them, but in an order of its own; with more than one the chart's list decides.
    std::vector<const CLink*> pointers;
    if (ownLinks) {
        for (const CLink* link : callout.m_itemLinks)
            if (link->m_first == &callout && link->m_second)
                pointers.push_back(link);
    }
    if (!ownLinks || pointers.size() > 1) {
        pointers.clear();
        for (const auto& link : m_links)
            if (link->m_first == &callout && link->m_second)
                pointers.push_back(link.get());
    }
    if (pointers.empty())
        return false;
    RectI r = CalloutPointerBox(callout, const_cast<CStyleSet&>(m_styles));
    int w = m_styles.ScaleLineWidth(callout.m_border.m_width);
    for (const CLink* link : pointers) {
        PointI tip;
        int code = PointerAnchor(r, link->m_second->m_innerRect, tip, w, m_styles.m_unitsPerInch / 2);
        if (code == 0)
            continue;
        PointI a, b;
        PointerBase(r, code, a, b);
        if (PointInTriangle(point, a, b, tip)) {
            if (target)
                *target = link->m_second;
            return true;
        }
    }
    return false;
}

// Tries upper callouts, boxes, the grid item and lower callouts in that order. Edge part 2 of a
// box cell gives 8 + 0x1000 + 0x4000 = 0x5008; an upper callout's pointer gives 0x40000 + 0x1008 +
// 0x100000 = 0x141008.
ChartHit CTreeChartWnd::HitTest(PointI point) const
{
    ChartHit hit;
    auto edgeBits = [](int part) {
        switch (part) {
        case 1: return 0x2000;
        case 2: return 0x4000;
        case 3: return 0x8000;
        case 4: return 0x10000;
        default: return 0;
        }
    };
    CTreeItem* target = nullptr;
    // The target is captured by reference, so the lambda sees what the HitCallout call just before
    // it stored.
    auto onCallout = [&](CTreeItem* callout, int layerFlag) {
        hit.flags |= layerFlag | 0x1008;
        hit.item = callout;
        hit.target = target;
        if (target)
            hit.flags |= 0x100000;
        hit.cell = 0;
        hit.cellFound = true;
    };
    if (CTreeItem* callout = HitCallout(point, true, &target)) {
        onCallout(callout, 0x40000);
        return hit;
    }
    if (CTreeItem* box = HitItem(point)) {
        hit.flags |= 8;
        hit.item = box;
        int part = 0;
        int cell = box->CellFromPoint(point, part, const_cast<CStyleSet&>(m_styles));
        if (cell >= 0) {
            hit.flags |= 0x1000 | edgeBits(part);
            hit.cell = cell;
            hit.cellFound = true;
        }
        return hit;
    }
    if (GridItemActive()) {
        int part = 0;
        int cell = m_gridItem.CellFromPoint(point, part, const_cast<CStyleSet&>(m_styles));
        if (cell >= 0) {
            hit.flags |= 0x21000 | edgeBits(part);
            hit.cell = cell;
            hit.cellFound = true;
        }
    }
    if (CTreeItem* callout = HitCallout(point, false, &target))
        onCallout(callout, 0x80000);
    return hit;
}

bool CTreeChartWnd::OnMouseWheel(unsigned keys, int delta, PointI client)
{
    if (!(keys & tvplatform::kMouseShift) || (keys & tvplatform::kMouseControl))
        return CChartWnd::OnMouseWheel(keys, delta, client);
    CTreeItem* item = HitItem(ClientToChart(client));
    if (!item)
        return false;
    if (delta < 0)
        CollapseDeepest(item);
    else
        ExpandDeepest(item);
    // Keeps the box in place where it can, so that further turns of the wheel act on the same
    // item.
    RelayoutKeeping(item);
    return true;
}

// Gathers the index positions of bars close to the point, ascending and without repeats. False
// means a bar of some box has no position in the index, so the list is incomplete and must not be
// relied on.
bool CTreeChartWnd::BarsNearPoint(PointI p, std::vector<int>& positions)
{
    m_paintIndex.Refresh(*this, m_layoutGeneration);
    // Bars whose rectangle grown by 4 may hold the point.
    // (In range at the coordinates' ends: a point may come from anywhere.)
    using tvplatform::AddClamped;
    m_paintIndex.BarsNear(RectI{p.x, p.y, AddClamped(p.x, 1), AddClamped(p.y, 1)}, 4, positions);
    // Bars of a box whose text area holds the point: that area reaches at most 2 above and
    // below the box's bounds, any distance sideways.
    auto addBarsOf = [&](const CTreeItem* item) {
        if (item->m_itemBars.empty() || !item->TextRect().Contains(p))
            return true;
        for (const CSimpleBar* bar : item->m_itemBars) {
            const int position = m_paintIndex.BarPosition(bar);
            if (position < 0)
                return false;
            positions.push_back(position);
        }
        return true;
    };
    std::vector<CTreeItem*> boxes;
    // For y 100 this asks for 98 to 103. The sideways ends are quartered so that the width, about
    // 2^30, still fits an int.
    m_paintIndex.BoxesNear(RectI{INT_MIN / 4, AddClamped(p.y, -2), INT_MAX / 4, AddClamped(p.y, 3)}, 0, boxes);
    for (const CTreeItem* item : boxes)
        if (!addBarsOf(item))
            return false;
    // Callouts are filed apart from the boxes.
    for (const CTreeItem* callout : m_paintIndex.DisplayedCallouts())
        if (!addBarsOf(callout))
            return false;
    // A bar found by its rectangle may be found again through its box's text area.
    std::sort(positions.begin(), positions.end());
    positions.erase(std::unique(positions.begin(), positions.end()), positions.end());
    return true;
}

} // namespace vandrel
