#include "chartctl/TreeLayout.h"

#include <array>
#include <memory>

namespace vandrel {

namespace {

bool VerticalKind(int kind)
{
    return kind == 0 || kind == 1;
}

bool StaggerEffective(const CTreeItem& item)
{
    return item.m_stagger && item.m_listmode == 0;
}

int ChildAlignCode(const CTreeItem& child, int kind)
{
    bool eff = StaggerEffective(child);
    static const int kTable[7][4] = {{0, 2, 8, 4}, {1, 1, 1, 1}, {2, 0, 4, 3}, {5, 7, 8, 9},
                                     {6, 6, 6, 6}, {7, 5, 9, 8}, {0, 0, 0, 0}};
    if (child.m_calign == 6) {
        static const int kEff[4] = {0, 2, 3, 4};
        static const int kPlain[4] = {14, 15, 16, 17};
        return eff ? kEff[kind] : kPlain[kind];
    }
    if (child.m_calign < 0 || child.m_calign > 5) {
        static const int kOther[4] = {0, 2, 3, 4};
        return kOther[kind];
    }
    return kTable[child.m_calign][kind];
}

using Sample = std::array<int, 5>;

Sample ContourSample(const CTreeItem& item, int orientation, bool later)
{
    const RectI& band = item.m_bandRect;
    const RectI& bounds = item.m_boundsRect;
    const RectI& branch = item.m_branchRect;
    bool list = item.m_listmode != 0;
    switch (orientation) {
    case 1:
        return {band.top, later && list ? band.bottom : bounds.bottom, band.bottom, later ? band.left : band.right,
                item.m_inPoint.x};
    case 2:
        return {band.left, bounds.left, later && !list ? branch.right : band.right, item.m_inPoint.y,
                later ? band.top : band.bottom};
    case 3:
        return {band.left, bounds.right, band.right, later ? band.top : band.bottom, item.m_inPoint.y};
    default:
        return {band.top, later && list ? band.top : bounds.top, later && list ? branch.bottom : band.bottom,
                item.m_inPoint.x, later ? band.left : band.right};
    }
}

// The pair gap of a later item r against an earlier item s, INT_MAX when they do not meet.
int PairGap(const Sample& r, const Sample& s)
{
    if (!(s[2] >= r[0] && r[2] >= s[0]))
        return INT_MAX;
    int gap = INT_MAX;
    if (!(s[1] < r[0] || r[1] < s[0]))
        gap = std::min(gap, r[3] - s[3]);
    if (s[2] >= r[1] && r[2] >= s[1])
        gap = std::min(gap, r[4] - s[4]);
    if (r[1] >= s[1])
        gap = std::min(gap, r[3] - s[4]);
    if (s[1] >= r[1])
        gap = std::min(gap, r[4] - s[3]);
    return gap;
}

std::vector<CTreeItem*> DisplayedBranch(CTreeItem* item)
{
    std::vector<CTreeItem*> items;
    item->CollectDisplayedBranch(items);
    return items;
}

} // namespace

int CTreeLayout::StemLength(const CTreeItem& item) const
{
    if (item.m_stem >= 0)
        return Units(item.m_stem);
    return Units(item.m_drop) * item.m_stem / -100;
}

int CTreeLayout::MinAdjust(const std::vector<CTreeItem*>& run) const
{
    if (run.empty())
        return 0;
    int smallest = INT_MAX;
    for (const CTreeItem* item : run)
        smallest = std::min(smallest, Units(item->m_adjust));
    return smallest < 0 ? 0 : smallest;
}

void CTreeLayout::LayoutTree(CTreeItem* first)
{
    if (!first)
        return;
    std::vector<CTreeItem*> order;
    for (CTreeItem* item = first; item; item = item->NextDisplayed())
        order.push_back(item);
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        LayoutBranch(**it);
}

void CTreeLayout::MoveAlongSibling(CTreeItem& item, int kind, int d) const
{
    if (VerticalKind(kind))
        item.MoveBranch(d, 0);
    else
        item.MoveBranch(0, d);
}

void CTreeLayout::MoveAlongDepth(CTreeItem& item, int kind, int d, bool keepBand) const
{
    RectI band = item.m_bandRect;
    if (VerticalKind(kind))
        item.MoveBranch(0, d);
    else
        item.MoveBranch(d, 0);
    if (keepBand) {
        if (VerticalKind(kind))
            item.m_bandRect.top = band.top;
        else
            item.m_bandRect.left = band.left;
    }
}

BranchGap CTreeLayout::MeasureBranchGap(const std::vector<CTreeItem*>& slots, int i, int kind) const
{
    BranchGap result;
    // One list of branch items serves every slot, so that a row of many small branches does
    // not allocate once per pair of slots.
    std::vector<CTreeItem*> branch;
    slots[static_cast<size_t>(i)]->CollectDisplayedBranch(branch);
    std::vector<Sample> later;
    later.reserve(branch.size());
    for (CTreeItem* item : branch)
        later.push_back(ContourSample(*item, kind, true));
    for (int k = i - 1; k >= 0; --k) {
        int slotGap = INT_MAX;
        branch.clear();
        slots[static_cast<size_t>(k)]->CollectDisplayedBranch(branch);
        for (CTreeItem* item : branch) {
            Sample s = ContourSample(*item, kind, false);
            for (const Sample& r : later)
                slotGap = std::min(slotGap, PairGap(r, s));
        }
        if (k == i - 1)
            result.gapPrev = slotGap;
        if (slotGap < result.gap) {
            result.gap = slotGap;
            result.nearestSlot = k;
        }
    }
    if (result.gap == INT_MAX)
        result.nearestSlot = 0;
    const CTreeItem& item = *slots[static_cast<size_t>(i)];
    if (result.gap != INT_MAX && item.IsExpanded() && !item.IsHidden()) {
        bool vertical = VerticalKind(kind);
        for (const CTreeItem* c = item.FirstVisibleChild(); c; c = c->NextNonHiddenSibling()) {
            if (vertical ? c->m_listmode != 0 : c->m_listmode == 0) {
                result.gap -= 5;
                if (result.gapPrev != INT_MAX)
                    result.gapPrev -= 5;
                break;
            }
        }
    }
    return result;
}

void CTreeLayout::ArrangeSlots(std::vector<CTreeItem*>& slots, int kind, bool asList, const CTreeItem& parent)
{
    bool vertical = VerticalKind(kind);
    int s = 0;
    for (size_t n = 0; n < slots.size(); ++n) {
        CTreeItem& slot = *slots[n];
        int gap = n == 0 ? 0 : Units(slot.m_before);
        const RectI& br = slot.m_branchRect;
        const RectI& box = slot.m_boxRect;
        int adjust = Units(slot.m_adjust);
        int code = ChildAlignCode(slot, kind);
        int depth = 0;  // the coordinate put at depth 0
        if (vertical) {
            switch (code) {
            case 1: depth = (box.top + box.bottom) / 2; break;
            case 2: depth = box.bottom; break;
            case 5: depth = br.top; break;
            case 6: depth = (br.top + br.bottom) / 2; break;
            case 7: depth = br.bottom; break;
            case 14: depth = box.top - adjust; break;
            case 15: depth = box.bottom + adjust; break;
            default: depth = box.top; break;
            }
            slot.MoveBranch(s + gap - br.left, -depth);
            s += gap + slot.m_branchRect.Width();
        } else {
            switch (code) {
            case 1: depth = (box.left + box.right) / 2; break;
            case 4: depth = box.right; break;
            case 8: depth = br.left; break;
            case 6: depth = (br.left + br.right) / 2; break;
            case 9: depth = br.right; break;
            case 16: depth = br.left - adjust; break;
            case 17: depth = box.right + adjust; break;
            default: depth = box.left; break;
            }
            slot.MoveBranch(-depth, s + gap - br.top);
            s += gap + slot.m_branchRect.Height();
        }
    }
    if (parent.m_palign != 4) {
        int e = StemLength(parent) + MinAdjust(slots);
        if (e > 0 && !slots.empty()) {
            RectI u;
            for (CTreeItem* slot : slots)
                u = tvplatform::UnionRects(u, slot->m_branchRect);
            for (CTreeItem* slot : slots) {
                switch (kind) {
                case 0: slot->m_bandRect.top = u.top - e; break;
                case 1: slot->m_bandRect.bottom = u.bottom + e; break;
                case 2: slot->m_bandRect.left = u.left - e; break;
                default: slot->m_bandRect.right = u.right + e; break;
                }
            }
        }
    }
    (void)asList;
    CompactSlots(slots, kind);
}

void CTreeLayout::CompactSlots(std::vector<CTreeItem*>& slots, int kind)
{
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        CTreeItem& slot = *slots[static_cast<size_t>(i)];
        if (StaggerEffective(slot))
            ChooseStagger(slots, i, kind);
        BranchGap gap = MeasureBranchGap(slots, i, kind);
        int g = gap.gap == INT_MAX ? 0 : gap.gap;
        int d = Units(slot.m_before);
        MoveAlongSibling(slot, kind, d - g);
        int k = gap.nearestSlot;
        if (gap.gap != INT_MAX && k != i - 1 && gap.gapPrev != INT_MAX)
            SpreadSlots(slots, k, i, (gap.gapPrev - g) / (i - k), kind);
    }
}

void CTreeLayout::SpreadSlots(std::vector<CTreeItem*>& slots, int k, int i, int step, int kind)
{
    // Slot k + j moves on by j steps, so that the slots between k and i share the room that
    // slot i's branch left them. A slot moves no further than keeps slot i its spacing before it
    // against that slot; the moves stay in order so that no slot comes closer to the one before.
    CTreeItem& later = *slots[static_cast<size_t>(i)];
    int before = Units(later.m_before);
    std::vector<int> moves(static_cast<size_t>(i - k), 0);
    int limit = INT_MAX;
    for (int j = i - k - 1; j >= 1; --j) {
        std::vector<CTreeItem*> pair{slots[static_cast<size_t>(k + j)], &later};
        BranchGap own = MeasureBranchGap(pair, 1, kind);
        if (own.gap != INT_MAX)
            limit = std::min(limit, std::max(own.gap - before, 0));
        moves[static_cast<size_t>(j)] = std::min(j * step, limit);
    }
    for (int j = 1; j <= i - k - 1; ++j)
        MoveAlongSibling(*slots[static_cast<size_t>(k + j)], kind, moves[static_cast<size_t>(j)]);
}

void CTreeLayout::ChooseStagger(std::vector<CTreeItem*>& slots, int i, int kind)
{
    bool vertical = VerticalKind(kind);
    CTreeItem& p = *slots[static_cast<size_t>(i)];
    int pos = vertical ? p.m_bandRect.top : p.m_bandRect.left;
    std::vector<int> candidates{0};
    int m = 0;
    auto edgeOf = [vertical](const CTreeItem& item) { return vertical ? item.m_branchRect.bottom : item.m_branchRect.right; };
    for (int k = i - 1; k >= 0; --k) {
        CTreeItem& earlier = *slots[static_cast<size_t>(k)];
        if (edgeOf(earlier) <= m)
            continue;
        std::vector<CTreeItem*> branch = DisplayedBranch(&earlier);
        for (auto it = branch.rbegin(); it != branch.rend(); ++it) {
            CTreeItem* item = *it;
            bool visit = item == &earlier || item->FirstVisibleChild() != nullptr;
            if (!visit)
                continue;
            int edge = edgeOf(*item);
            if (edge > m) {
                candidates.push_back(edge - pos);
                m = edge;
            }
        }
    }
    std::sort(candidates.begin(), candidates.end());
    int chosen = 0, best = 0;
    bool any = false;
    int current = 0;
    for (int candidate : candidates) {
        MoveAlongDepth(p, kind, candidate - current, true);
        current = candidate;
        BranchGap gap = MeasureBranchGap(slots, i, kind);
        if (gap.gap != INT_MAX && gap.gap > 0 && (!any || gap.gap > best)) {
            best = gap.gap;
            chosen = candidate;
            any = true;
        }
    }
    MoveAlongDepth(p, kind, -current, true);
    p.m_computedStagger = tvplatform::MulDiv(chosen, 1440, m_styles.m_unitsPerInch);
    int a = Units(p.m_adjust);
    if (chosen + a < 0) {
        p.m_adjust = 0;
        a = 0;
    }
    if (chosen > 0 || a != 0)
        MoveAlongDepth(p, kind, chosen + a, true);
}

void CTreeLayout::MakeListGroup(ListGroup& group, const CTreeItem& parent, bool rightSide, int beforeTwips)
{
    int orientation = m_styles.m_orientation;
    bool stemRight = group.run.front()->m_listmode == 2;
    bool horizontalTree = orientation == 2 || orientation == 3;
    int kind = horizontalTree ? (stemRight ? 1 : 0) : (stemRight ? 3 : 2);
    ArrangeSlots(group.run, kind, true, parent);
    auto item = std::make_unique<CTreeItem>();
    RectI box, bounds, branch;
    for (CTreeItem* c : group.run) {
        box = tvplatform::UnionRects(box, c->m_boxRect);
        bounds = tvplatform::UnionRects(bounds, c->m_boundsRect);
        branch = tvplatform::UnionRects(branch, c->m_branchRect);
    }
    item->m_boxRect = box;
    item->m_innerRect = box;
    item->m_boundsRect = bounds;
    item->m_branchRect = branch;
    RectI band = branch;
    for (CTreeItem* c : group.run)
        band = tvplatform::UnionRects(band, c->m_bandRect);
    if (horizontalTree)
        for (CTreeItem* c : group.run)
            c->m_bandRect.left -= Units(c->m_before);
    item->m_bandRect = band;
    item->m_inPoint = PointI{rightSide ? band.right : band.left, band.top};
    item->m_outPoint = item->m_inPoint;
    item->m_listmode = 4;
    item->m_before = beforeTwips;
    item->m_flags = 0;
    group.rememberedTopLeft = PointI{bounds.left, bounds.top};
    group.group = item.release();
}

void CTreeLayout::ReleaseListGroup(ListGroup& group)
{
    CTreeItem& g = *group.group;
    int dx = g.m_boundsRect.left - group.rememberedTopLeft.x;
    int dy = g.m_boundsRect.top - group.rememberedTopLeft.y;
    for (CTreeItem* c : group.run)
        c->MoveBranch(dx, dy);
    int orientation = m_styles.m_orientation;
    CTreeItem* edgeChild = (orientation == 0 || orientation == 2) ? group.run.front() : group.run.back();
    switch (orientation) {
    case 0: edgeChild->m_bandRect.top = g.m_bandRect.top; break;
    case 1: edgeChild->m_bandRect.bottom = g.m_bandRect.bottom; break;
    case 2: edgeChild->m_bandRect.left = g.m_bandRect.left; break;
    default: edgeChild->m_bandRect.right = g.m_bandRect.right; break;
    }
}

void CTreeLayout::LayoutBranch(CTreeItem& parent)
{
    CTreeItem& P = parent;
    P.m_branchRect = P.m_boundsRect;
    P.m_bandRect = P.m_boundsRect;
    if (!P.IsExpanded() || P.IsHidden() || !P.FirstVisibleChild())
        return;
    std::vector<CTreeItem*> children;
    for (int category = 0; category <= 1; ++category)
        for (CTreeItem* c = P.FirstVisibleChild(); c; c = c->NextNonHiddenSibling())
            if (c->m_poscategory == category)
                children.push_back(c);
    if (children.empty())
        return;

    // Slots: plain children and list runs; a stemcenter run is split in two halves.
    struct SlotEntry
    {
        CTreeItem* child = nullptr;
        std::vector<CTreeItem*> run;
        bool secondHalf = false;
    };
    std::vector<SlotEntry> entries;
    bool split = false;
    int mode = 0;
    auto splitLast = [&]() {
        SlotEntry& last = entries.back();
        int n = static_cast<int>(last.run.size());
        int half = n / 2;
        if (half <= 0)
            return;
        SlotEntry second;
        second.run.assign(last.run.begin() + half, last.run.end());
        second.secondHalf = true;
        last.run.resize(static_cast<size_t>(half));
        entries.push_back(std::move(second));
        split = true;
    };
    for (CTreeItem* c : children) {
        if (c->m_listmode != mode) {
            if (mode == 3)
                splitLast();
            if (c->m_listmode != 0)
                entries.push_back(SlotEntry{});
            mode = c->m_listmode;
        }
        if (c->m_listmode == 0)
            entries.push_back(SlotEntry{c, {}, false});
        else
            entries.back().run.push_back(c);
    }
    if (mode == 3)
        splitLast();
    bool allList = !split;
    for (const auto& e : entries)
        if (e.child)
            allList = false;

    std::vector<ListGroup> groups;
    groups.reserve(entries.size());
    std::vector<CTreeItem*> slots;
    for (size_t n = 0; n < entries.size(); ++n) {
        SlotEntry& e = entries[n];
        if (e.child) {
            slots.push_back(e.child);
            continue;
        }
        bool listRight = e.run.front()->m_listmode == 2;
        bool firstHalf = e.run.front()->m_listmode == 3 && !e.secondHalf && n + 1 < entries.size() &&
                         entries[n + 1].secondHalf;
        ListGroup group;
        group.run = e.run;
        MakeListGroup(group, P, listRight || firstHalf, e.secondHalf ? 0 : P.m_before);
        groups.push_back(std::move(group));
        slots.push_back(groups.back().group);
    }

    int orientation = m_styles.m_orientation;
    ArrangeSlots(slots, orientation, false, P);

    bool conalign = P.m_conalign != 0;
    if (allList) {
        bool lastRight = !entries.empty() && !entries.back().run.empty() && entries.back().run.front()->m_listmode == 2;
        P.m_outPoint = GetAttachPoint(P, lastRight ? 3 : 1, orientation);
        conalign = true;
    } else {
        P.m_outPoint = P.m_conout == P.m_conin ? P.m_inPoint : GetAttachPoint(P, P.m_conout, orientation);
        if (entries.size() == 2 && entries[1].secondHalf && !entries[0].child)
            conalign = true;
    }
    PlaceParent(P, slots, conalign);
    for (CTreeItem* slot : slots) {
        P.m_branchRect = tvplatform::UnionRects(P.m_branchRect, slot->m_branchRect);
        P.m_branchRect = tvplatform::UnionRects(P.m_branchRect, slot->m_bandRect);
    }
    for (auto& group : groups) {
        ReleaseListGroup(group);
        delete group.group;
    }
}

void CTreeLayout::PlaceParent(CTreeItem& P, std::vector<CTreeItem*>& slots, bool conalign)
{
    int orientation = m_styles.m_orientation;
    bool vertical = VerticalKind(orientation);
    RectI u, boxes;
    for (CTreeItem* slot : slots) {
        u = tvplatform::UnionRects(u, slot->m_branchRect);
        boxes = tvplatform::UnionRects(boxes, slot->m_boxRect);
    }
    if (P.m_palign == 4) {
        P.SurroundRect(u, m_styles);
        P.m_inPoint = GetAttachPoint(P, P.m_conin, orientation);
        P.m_outPoint = P.m_conout == P.m_conin ? P.m_inPoint : GetAttachPoint(P, P.m_conout, orientation);
        P.m_branchRect = P.m_boundsRect;
        P.m_bandRect = P.m_boundsRect;
        return;
    }
    int palign = P.m_palign;
    if (palign == 3) {
        PointI topLeft{P.m_boxRect.left, P.m_boxRect.top};
        if (vertical)
            P.GrowWidth(boxes.Width(), m_styles);
        else
            P.GrowHeight(boxes.Height(), m_styles);
        P.UpdateRectangles(m_styles);
        P.Offset(topLeft.x - P.m_boxRect.left, topLeft.y - P.m_boxRect.top);
        if (!conalign || P.m_conout == P.m_conin)
            P.m_outPoint = P.m_conout == P.m_conin ? P.m_inPoint : GetAttachPoint(P, P.m_conout, orientation);
        P.m_branchRect = P.m_boundsRect;
        P.m_bandRect = P.m_boundsRect;
        palign = 1;
    }
    auto along = [vertical](PointI p) { return vertical ? p.x : p.y; };
    int anchor;
    if (conalign)
        anchor = along(P.m_outPoint);
    else if (palign == 0)
        anchor = vertical ? P.m_boxRect.left : P.m_boxRect.top;
    else if (palign == 2)
        anchor = vertical ? P.m_boxRect.right : P.m_boxRect.bottom;
    else
        anchor = vertical ? (P.m_boxRect.left + P.m_boxRect.right) / 2 : (P.m_boxRect.top + P.m_boxRect.bottom) / 2;

    bool straight = false;
    int target;
    int firstIn = along(slots.front()->m_inPoint), lastIn = along(slots.back()->m_inPoint);
    auto nearestIn = [&](int middle) {
        int best = firstIn, bestDistance = INT_MAX;
        for (CTreeItem* slot : slots) {
            int d = std::abs(along(slot->m_inPoint) - middle);
            if (d < bestDistance) {
                bestDistance = d;
                best = along(slot->m_inPoint);
            }
        }
        return best;
    };
    if (conalign) {
        if (slots.size() == 1) {
            target = firstIn;
            straight = true;
        } else if (palign == 0) {
            target = firstIn;
        } else if (palign == 2) {
            target = lastIn;
        } else if (slots.size() == 2) {
            target = (firstIn + lastIn) / 2;
            straight = firstIn == lastIn;
        } else {
            target = nearestIn((firstIn + lastIn) / 2);
        }
    } else if (palign == 0) {
        target = vertical ? boxes.left : boxes.top;
    } else if (palign == 2) {
        target = vertical ? boxes.right : boxes.bottom;
    } else if (slots.size() >= 2) {
        int middle = (firstIn + lastIn) / 2;
        int nearest = nearestIn(middle);
        target = std::abs(nearest - middle) < m_styles.m_unitsPerInch / 4 ? nearest : middle;
    } else {
        CTreeItem& child = *slots.front();
        if (P.m_conin == 2) {
            target = vertical ? (child.m_boxRect.left + child.m_boxRect.right) / 2
                              : (child.m_boxRect.top + child.m_boxRect.bottom) / 2;
            straight = child.m_conin == 2;
        } else {
            target = firstIn;
        }
    }

    int stem = StemLength(P);
    int minAdjust = MinAdjust(slots);
    int t = Units(P.m_drop) + minAdjust;
    int v = Units(P.m_drop) - stem;
    if (straight) {
        t = stem + minAdjust;
        v = stem;
        for (CTreeItem* slot : slots) {
            switch (orientation) {
            case 0: slot->m_bandRect.top += stem; break;
            case 1: slot->m_bandRect.bottom -= stem; break;
            case 2: slot->m_bandRect.left += stem; break;
            default: slot->m_bandRect.right -= stem; break;
            }
        }
    }
    switch (orientation) {
    case 0: P.m_bandRect.bottom += v; break;
    case 1: P.m_bandRect.top -= v; break;
    case 2: P.m_bandRect.right += v; break;
    default: P.m_bandRect.left -= v; break;
    }
    int dAlong = target - anchor;
    int dDepth;
    switch (orientation) {
    case 0: dDepth = (u.top - t) - P.m_branchRect.bottom; break;
    case 1: dDepth = (u.bottom + t) - P.m_branchRect.top; break;
    case 2: dDepth = (u.left - t) - P.m_branchRect.right; break;
    default: dDepth = (u.right + t) - P.m_branchRect.left; break;
    }
    if (vertical)
        P.MoveItem(dAlong, dDepth);
    else
        P.MoveItem(dDepth, dAlong);
}

} // namespace vandrel
