/*
 * Lays the tree out from the leaves up: an item's children are set in a row and packed together,
 * then the item is moved to them, and the finished branch is later shifted as a whole. LayoutTree
 * does this for the displayed items, while CollectChanged and LayoutChanged redo those whose
 * m_laidOut is clear. For each item LayoutOne calls ArrangeChildren, which turns children into
 * slots, with a temporary item for each list run, and passes them through ArrangeSlots,
 * CompactSlots and PlaceParent. The work lists are members reused from call to call, so one layout
 * must not start inside another.
 */
#include "chartctl/TreeLayout.h"

#include <algorithm>
#include <memory>

namespace vandrel {

namespace {

// A list member does not stagger, whatever its m_stagger says; a run's temporary item has mode
// Group and is excluded the same way.
bool StaggerEffective(const CTreeItem& item)
{
    return item.m_stagger && item.m_listmode == ChartListMode::None;
}

// Gives the code by which ArrangeSlots picks the coordinate of the child that goes to depth 0;
// codes without a case there mean the box's top or left edge. For m_calign 6 the codes 14 to 17
// already include the adjust, while those of a staggered child leave it out because ChooseStagger
// adds it to the depth it picks.
int ChildAlignCode(const CTreeItem& child, ChartOrientation kind)
{
    bool eff = StaggerEffective(child);
    int column = static_cast<int>(kind);
    static const int kTable[7][4] = {{0, 2, 8, 4}, {1, 1, 1, 1}, {2, 0, 4, 3}, {5, 7, 8, 9},
                                     {6, 6, 6, 6}, {7, 5, 9, 8}, {0, 0, 0, 0}};
    if (child.m_calign == 6) {
        static const int kEff[4] = {0, 2, 3, 4};
        static const int kPlain[4] = {14, 15, 16, 17};
        return eff ? kEff[column] : kPlain[column];
    }
    // Keeps an unexpected m_calign from indexing outside the table.
    if (child.m_calign < 0 || child.m_calign > 5) {
        static const int kOther[4] = {0, 2, 3, 4};
        return kOther[column];
    }
    return kTable[child.m_calign][column];
}

// The minimum adjust of a run from the smallest adjust (in units) of its items: 0 for an empty
// run or a negative smallest adjust.
int MinAdjustOf(bool emptyRun, int smallest)
{
    return emptyRun || smallest < 0 ? 0 : smallest;
}

} // namespace

// A negative m_stem is a percentage of the drop: -50 with a drop of 24 units gives 24 * -50 / -100
// = 12.
int CTreeLayout::StemLength(const CTreeItem& item) const
{
    if (item.m_stem >= 0)
        return Units(item.m_stem);
    return Units(item.m_drop) * item.m_stem / -100;
}

int CTreeLayout::MinAdjust(const std::vector<CTreeItem*>& run) const
{
    int smallest = INT_MAX;
    for (const CTreeItem* item : run)
        smallest = std::min(smallest, Units(item->m_adjust));
    // Emptiness is passed separately, since smallest would then still be INT_MAX.
    return MinAdjustOf(run.empty(), smallest);
}

void CTreeLayout::LayoutTree(CTreeItem* first)
{
    if (!first)
        return;
    std::vector<CTreeItem*>& order = m_order;
    order.clear();
    for (CTreeItem* item = first; item; item = item->NextDisplayed())
        order.push_back(item);
    // Each branch is finished before its parent's row moves it as a whole, so the outlines of its
    // descendants are taken once and move with it; they are kept for a later layout of the
    // changed branches, which keeps the other branches whole.
    m_descendants.Clear();
    m_grewBoxes = false;
    // NextDisplayed lists parents before children, so going backwards reaches an item after its
    // displayed descendants.
    for (auto it = order.rbegin(); it != order.rend(); ++it)
        LayoutOne(**it);
}

// Lists the items to lay out again, parents before their children, going down only through items
// whose flag is clear. A branch under a set flag is skipped whole, so a change has to clear the
// flag up to the root (ForgetLaidOut) to be found here.
void CTreeLayout::CollectChanged(CTreeItem& top, std::vector<CTreeItem*>& changed) const
{
    changed.clear();
    if (top.m_laidOut)
        return;
    changed.push_back(&top);
    // The list grows while it is read, so it is walked by index; push_back could invalidate
    // iterators.
    for (std::size_t n = 0; n < changed.size(); ++n)
        for (CTreeItem* child = changed[n]->FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
            if (!child->m_laidOut)
                changed.push_back(child);
}

// Expects the list in the order CollectChanged fills it, because the layout pass runs through it
// backwards.
void CTreeLayout::LayoutChanged(const std::vector<CTreeItem*>& changed)
{
    // A kept child of a changed item goes back to where its own layout put it, with that
    // layout's band: its parent's row moves it and widens the band again.
    for (CTreeItem* item : changed)
        for (CTreeItem* child = item->FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
            if (child->m_laidOut)
                child->RestoreLaidPlace();
    // The outlines taken of a kept branch still hold (it moves only as a whole); those of the
    // changed items are taken again. Children before their parents, as LayoutTree goes.
    for (const CTreeItem* item : changed)
        m_descendants.Forget(*item);
    for (auto it = changed.rbegin(); it != changed.rend(); ++it)
        LayoutOne(**it);
    // Kept children no row moved (none stands outside the rows but a callout) take their
    // descendants along now.
    for (CTreeItem* item : changed)
        for (CTreeItem* child = item->FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
            child->CatchUpBranch();
}

// Lays out just the row directly under the parent; the children's own branches are taken as they
// stand and must have been laid out before.
void CTreeLayout::LayoutBranch(CTreeItem& parent)
{
    // The children's branches may have changed since any earlier layout: no outline is kept.
    m_descendants.Clear();
    LayoutOne(parent);
    m_descendants.Clear();
}

void CTreeLayout::MoveAlongSibling(CTreeItem& item, ChartOrientation kind, int distance) const
{
    if (SiblingsAlongX(kind))
        item.MoveBranch(distance, 0);
    else
        item.MoveBranch(0, distance);
}

void CTreeLayout::MoveAlongDepth(CTreeItem& item, ChartOrientation kind, int distance, bool keepBand) const
{
    // With keepBand the band's top or left stays while its opposite edge moves: a band from 10 to
    // 50 moved by 20 becomes 10 to 70. Moving back by 20 restores it, which ChooseStagger needs
    // for its trial moves.
    RectI band = item.m_bandRect;
    if (SiblingsAlongX(kind))
        item.MoveBranch(0, distance);
    else
        item.MoveBranch(distance, 0);
    if (keepBand) {
        if (SiblingsAlongX(kind))
            item.m_bandRect.top = band.top;
        else
            item.m_bandRect.left = band.left;
    }
}

// Gives 5 units of extra room to a slot with a displayed child in a list run when the row runs
// along x, or outside one when it runs along y. A run's temporary item has no flags set, so it
// does not count as expanded and gets 0.
int CTreeLayout::ListStemAllowance(const CTreeItem& slot, ChartOrientation kind)
{
    if (!slot.IsExpanded() || slot.IsHidden())
        return 0;
    bool vertical = SiblingsAlongX(kind);
    // A slot whose branch stands as its own layout left it keeps what that layout saw of its
    // children.
    if (slot.m_laidOut)
        return (slot.m_childListModes & (vertical ? 1 : 2)) != 0 ? 5 : 0;
    for (const CTreeItem* child = slot.FirstVisibleChild(); child; child = child->NextNonHiddenSibling())
        if (vertical ? child->m_listmode != ChartListMode::None : child->m_listmode == ChartListMode::None)
            return 5;
    return 0;
}

BranchGap CTreeLayout::MeasureWithAllowance(CRowGaps& gaps, int i, int allowance)
{
    BranchGap result = gaps.MeasureSlot(i);
    // INT_MAX means that no gap was found; subtracting from it would make an ordinary number that
    // the callers' tests no longer recognise.
    if (result.gap != INT_MAX) {
        result.gap -= allowance;
        if (result.gapPrev != INT_MAX)
            result.gapPrev -= allowance;
    }
    return result;
}

// Measures the slots as they stand and moves none. The slots before i are reported as placed in
// order, as CompactSlots does, and a local outline store leaves m_descendants alone. Slot 0 has
// nothing before it and gets the default result, as does an index past the end.
BranchGap CTreeLayout::MeasureBranchGap(const std::vector<CTreeItem*>& slots, int i, ChartOrientation kind) const
{
    if (i <= 0 || i >= static_cast<int>(slots.size()))
        return BranchGap{};
    CDescendantOutlines descendants;
    COutlineRowGaps gaps(slots, kind, descendants);
    for (int placed = 1; placed < i; ++placed)
        gaps.SlotPlaced(placed);
    return MeasureWithAllowance(gaps, i, ListStemAllowance(*slots[static_cast<size_t>(i)], kind));
}

// Sets the slots one after another by their full branch size, lines them up at depth 0 and
// stretches their bands towards the parent; CompactSlots then closes the room left between the
// branches. The bands are set first and go along with the later moves.
void CTreeLayout::ArrangeSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind, bool asList, const CTreeItem& parent)
{
    bool vertical = SiblingsAlongX(kind);
    int position = 0;  // where the next slot starts along the sibling axis
    // Gathered on the way: the union of the placed branches and the smallest adjust.
    RectI branches;
    int smallestAdjust = INT_MAX;
    for (size_t n = 0; n < slots.size(); ++n) {
        CTreeItem& slot = *slots[n];
        int gap = n == 0 ? 0 : Units(slot.m_before);
        // These are references and change with MoveBranch, so depth and distance are worked out
        // before the move.
        const RectI& br = slot.m_branchRect;
        const RectI& box = slot.m_boxRect;
        int adjust = Units(slot.m_adjust);
        smallestAdjust = std::min(smallestAdjust, adjust);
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
            // With position 50, a gap of 20 and br.left at 100 the slot moves by -30 and starts at
            // 70; a width of 80 then puts position at 50 + 20 + 80 = 150.
            slot.MoveBranch(position + gap - br.left, -depth);
            position += gap + slot.m_branchRect.Width();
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
            slot.MoveBranch(-depth, position + gap - br.top);
            position += gap + slot.m_branchRect.Height();
        }
        branches = tvplatform::UnionRects(branches, slot.m_branchRect);
    }
    if (parent.m_palign != 4) {
        // The slots get one common band edge, so their stems end on the same line even where the
        // branches differ in depth. With branches.top at 0, a stem of 12 and a smallest adjust of
        // 3, the bands of a top-down row start at -15.
        int stemReach = StemLength(parent) + MinAdjustOf(slots.empty(), smallestAdjust);
        if (stemReach > 0 && !slots.empty()) {
            for (CTreeItem* slot : slots) {
                switch (kind) {
                case ChartOrientation::TopDown: slot->m_bandRect.top = branches.top - stemReach; break;
                case ChartOrientation::BottomUp: slot->m_bandRect.bottom = branches.bottom + stemReach; break;
                case ChartOrientation::LeftToRight: slot->m_bandRect.left = branches.left - stemReach; break;
                default: slot->m_bandRect.right = branches.right + stemReach; break;
                }
            }
        }
    }
    (void)asList;
    CompactSlots(slots, kind);
}

// Works from the second slot onwards. Slot i still stands where ArrangeSlots put it while the
// slots before it have already been packed, so a single measure covers the room that has to be
// closed.
void CTreeLayout::CompactSlots(std::vector<CTreeItem*>& slots, ChartOrientation kind)
{
    if (slots.size() < 2)
        return;
    std::unique_ptr<CRowGaps> measurer;
    CRowGaps* gaps = &m_rowGaps;
    if (m_rowGapsFactory) {
        // The measurer made by the factory is owned here and has to outlive the loop, which uses
        // it through gaps.
        measurer = m_rowGapsFactory(slots, kind);
        gaps = measurer.get();
    } else {
        m_rowGaps.Start(slots, kind);
    }
    for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
        CTreeItem& slot = *slots[static_cast<size_t>(i)];
        int allowance = ListStemAllowance(slot, kind);
        // The depth is settled before the gap is measured, because at another depth the slot may
        // meet other outlines.
        if (StaggerEffective(slot))
            ChooseStagger(*gaps, slots, i, allowance, kind);
        BranchGap gap = MeasureWithAllowance(*gaps, i, allowance);
        int found = gap.gap == INT_MAX ? 0 : gap.gap;
        int spacing = Units(slot.m_before);
        // Moving by spacing - found leaves exactly the wanted spacing: a gap of 50 with a spacing
        // of 20 moves the slot by -30.
        MoveAlongSibling(slot, kind, spacing - found);
        int nearest = gap.nearestSlot;
        // When the slot is stopped by one further back than its direct neighbour, the slots
        // between have room to spare. With nearest 1, i 4, gapPrev 40 and found 10 the step is 30
        // / 3 = 10.
        if (gap.gap != INT_MAX && nearest != i - 1 && gap.gapPrev != INT_MAX)
            SpreadSlots(*gaps, slots, nearest, i, (gap.gapPrev - found) / (i - nearest), allowance, kind);
        gaps->SlotPlaced(i);
    }
}

void CTreeLayout::SpreadSlots(CRowGaps& gaps, std::vector<CTreeItem*>& slots, int k, int i, int step, int allowance,
                              ChartOrientation kind)
{
    // Slot k + j moves on by j steps, so that the slots between k and i share the room that
    // slot i's branch left them. A slot moves no further than keeps slot i its spacing before it
    // against that slot; the moves stay in order so that no slot comes closer to the one before.
    // Less room than one unit per slot moves none of them (a row that keeps meeting one far
    // earlier slot spreads nothing once it has passed as many slots as the room has units).
    if (step == 0)
        return;
    CTreeItem& later = *slots[static_cast<size_t>(i)];
    int before = Units(later.m_before);
    std::vector<int> moves(static_cast<size_t>(i - k), 0);
    int limit = INT_MAX;
    // The pairs are measured before any slot moves. Going from the last slot to the first, limit
    // can only shrink, so a slot does not move further than the one after it. With step 10 and two
    // slots between, an own of 25, no allowance and a spacing of 10 cap the second at 15 instead
    // of 20; the first keeps its 10.
    for (int j = i - k - 1; j >= 1; --j) {
        int own = gaps.MeasurePair(k + j, i);
        if (own != INT_MAX)
            limit = std::min(limit, std::max(own - allowance - before, 0));
        moves[static_cast<size_t>(j)] = std::min(j * step, limit);
    }
    for (int j = 1; j <= i - k - 1; ++j)
        MoveAlongSibling(*slots[static_cast<size_t>(k + j)], kind, moves[static_cast<size_t>(j)]);
    // Entry 0 stands for slot k, which stays where it is, so it is left out.
    gaps.SlotsMoved(k + 1, std::vector<int>(moves.begin() + 1, moves.end()));
}

// Tries each offered depth on the slot itself and keeps the one with the largest positive gap,
// since a wider gap lets CompactSlots pull the slot further back. The first candidate wins a tie,
// and without a positive gap the depth stays 0.
void CTreeLayout::ChooseStagger(CRowGaps& gaps, std::vector<CTreeItem*>& slots, int i, int allowance, ChartOrientation kind)
{
    CTreeItem& slot = *slots[static_cast<size_t>(i)];
    int chosen = 0, best = 0;
    bool any = false;
    int current = 0;
    for (int candidate : gaps.StaggerDepths(i)) {
        // Candidates count from the starting depth, so the slot moves by the difference to the
        // last one: for 12 and then 30 the moves are 12 and 18.
        MoveAlongDepth(slot, kind, candidate - current, true);
        current = candidate;
        BranchGap gap = MeasureWithAllowance(gaps, i, allowance);
        if (gap.gap != INT_MAX && gap.gap > 0 && (!any || gap.gap > best)) {
            best = gap.gap;
            chosen = candidate;
            any = true;
        }
    }
    // Back to the starting depth, so that the final move can be made once, with the adjust
    // included.
    MoveAlongDepth(slot, kind, -current, true);
    // Stored at 1440 to the inch: 24 units at 96 units per inch give 360.
    slot.m_computedStagger = tvplatform::MulDiv(chosen, 1440, m_styles.m_unitsPerInch);
    int adjust = Units(slot.m_adjust);
    // The sum must not fall below the starting depth: a chosen 12 with an adjust of -20 drops the
    // adjust and moves by 12. The zero is stored in the item, so PlaceParent's smallest adjust
    // sees it too.
    if (chosen + adjust < 0) {
        slot.m_adjust = 0;
        adjust = 0;
    }
    if (chosen > 0 || adjust != 0)
        MoveAlongDepth(slot, kind, chosen + adjust, true);
}

// Arranges the run by itself, then makes a temporary item from the united rectangles so that the
// surrounding row and PlaceParent can treat the run as one slot. The members are not linked under
// that item: moving it leaves them behind until ReleaseListGroup, and destroying it does not
// delete them. The run must not be empty.
void CTreeLayout::MakeListGroup(ListGroup& group, const CTreeItem& parent, bool rightSide, int beforeTwips)
{
    ChartOrientation orientation = m_styles.m_orientation;
    bool stemRight = group.run.front()->m_listmode == ChartListMode::StemRight;
    bool horizontalTree = !SiblingsAlongX(orientation);
    // A list run is a column beside its stem in a top-down or bottom-up tree, and a row under or
    // over its stem in the other two.
    ChartOrientation kind = horizontalTree ? (stemRight ? ChartOrientation::BottomUp : ChartOrientation::TopDown)
                                           : (stemRight ? ChartOrientation::RightToLeft : ChartOrientation::LeftToRight);
    ArrangeSlots(group.run, kind, true, parent);
    auto item = std::make_unique<CTreeItem>();
    RectI box, bounds, branch;
    for (CTreeItem* member : group.run) {
        box = tvplatform::UnionRects(box, member->m_boxRect);
        bounds = tvplatform::UnionRects(bounds, member->m_boundsRect);
        branch = tvplatform::UnionRects(branch, member->m_branchRect);
    }
    item->m_boxRect = box;
    item->m_innerRect = box;
    item->m_boundsRect = bounds;
    item->m_branchRect = branch;
    RectI band = branch;
    for (CTreeItem* member : group.run)
        band = tvplatform::UnionRects(band, member->m_bandRect);
    // Done after the union, so this widening stays out of the group's band.
    if (horizontalTree)
        for (CTreeItem* member : group.run)
            member->m_bandRect.left -= Units(member->m_before);
    item->m_bandRect = band;
    // The attach point sits at the band's corner on the stem's side; for the two halves of a split
    // run these corners face each other.
    item->m_inPoint = PointI{rightSide ? band.right : band.left, band.top};
    item->m_outPoint = item->m_inPoint;
    // The item's m_adjust stays at its default 0, so a row that contains a run has a smallest
    // adjust of 0 or less, and MinAdjustOf gives 0 for it.
    item->m_listmode = ChartListMode::Group;
    item->m_before = beforeTwips;
    item->m_flags = 0;
    group.rememberedTopLeft = PointI{bounds.left, bounds.top};
    group.group = std::move(item);
}

// The distance from the remembered corner is the sum of the moves the group has made since: from
// (0, 0) to (120, 40), the members move by 120 and 40 in one go.
void CTreeLayout::ReleaseListGroup(const ListGroup& group)
{
    const CTreeItem& groupItem = *group.group;
    int dx = groupItem.m_boundsRect.left - group.rememberedTopLeft.x;
    int dy = groupItem.m_boundsRect.top - group.rememberedTopLeft.y;
    for (CTreeItem* member : group.run)
        member->MoveBranch(dx, dy);
    ChartOrientation orientation = m_styles.m_orientation;
    // The member nearest the parent takes over the group's band edge, which ArrangeSlots and
    // PlaceParent may have changed. That is the first member in a top-down or left-to-right tree
    // and the last in the other two.
    bool firstChildMeetsBar = orientation == ChartOrientation::TopDown || orientation == ChartOrientation::LeftToRight;
    CTreeItem* edgeChild = firstChildMeetsBar ? group.run.front() : group.run.back();
    switch (orientation) {
    case ChartOrientation::TopDown: edgeChild->m_bandRect.top = groupItem.m_bandRect.top; break;
    case ChartOrientation::BottomUp: edgeChild->m_bandRect.bottom = groupItem.m_bandRect.bottom; break;
    case ChartOrientation::LeftToRight: edgeChild->m_bandRect.left = groupItem.m_bandRect.left; break;
    default: edgeChild->m_bandRect.right = groupItem.m_bandRect.right; break;
    }
}

void CTreeLayout::LayoutOne(CTreeItem& parent)
{
    // The item starts as a fresh measure leaves it: its box where the measure puts it (the layout
    // halves coordinates, rounding towards zero, so its result would otherwise depend on where an
    // earlier layout left the box) and its attach points on the box (a layout of its children
    // moves the outgoing one).
    const RectI fresh = parent.BoxStyle(m_styles).GetCoreRect(0, 0, parent.m_columnWidths, parent.m_rowHeights);
    parent.MoveItem(fresh.left - parent.m_boxRect.left, fresh.top - parent.m_boxRect.top);
    parent.m_inPoint = GetAttachPoint(parent, parent.m_conin, m_styles.m_orientation);
    parent.m_outPoint =
        parent.m_conout == parent.m_conin ? parent.m_inPoint : GetAttachPoint(parent, parent.m_conout, m_styles.m_orientation);
    ArrangeChildren(parent);
    // Has to come before the next row up moves this branch, since the place saved here is the one
    // RestoreLaidPlace returns to.
    parent.KeepLaidPlace();
    // With these two values PlaceParent may change the box's size as well as its place.
    if (parent.m_palign == 3 || parent.m_palign == 4)
        m_grewBoxes = true;
}

void CTreeLayout::ArrangeChildren(CTreeItem& parent)
{
    // A childless, collapsed or hidden item ends with just this: branch and band equal to its
    // bounds.
    parent.m_branchRect = parent.m_boundsRect;
    parent.m_bandRect = parent.m_boundsRect;
    if (!parent.IsExpanded() || parent.IsHidden() || !parent.FirstVisibleChild())
        return;
    // Category 0 first, then category 1.
    std::vector<CTreeItem*>& children = m_children;
    std::vector<CTreeItem*>& collated = m_collated;
    children.clear();
    collated.clear();
    for (CTreeItem* child = parent.FirstVisibleChild(); child; child = child->NextNonHiddenSibling()) {
        if (child->m_poscategory == 0)
            children.push_back(child);
        else if (child->m_poscategory == 1)
            collated.push_back(child);
    }
    children.insert(children.end(), collated.begin(), collated.end());
    if (children.empty())
        return;

    // Slots: plain children and list runs; a stemcenter run is split in two halves. A run's slot
    // is empty until its group item stands in it.
    struct ListRun
    {
        size_t slot;
        size_t from, to;  // the run's children in `children`
        bool secondHalf;
    };
    std::vector<CTreeItem*>& slots = m_slots;
    slots.clear();
    std::vector<ListRun> runs;
    bool split = false;
    ChartListMode mode = ChartListMode::None;
    // Halves the run just finished: of 5 members the first half gets 2 and the second 3, and a
    // single member is not split. The reference last must be done with before runs.push_back,
    // which may move the elements.
    auto splitLast = [&]() {
        ListRun& last = runs.back();
        size_t half = (last.to - last.from) / 2;
        if (half == 0)
            return;
        ListRun second{slots.size(), last.from + half, last.to, true};
        last.to = last.from + half;
        slots.push_back(nullptr);
        runs.push_back(second);
        split = true;
    };
    // A change of mode closes the current run and opens the next. A plain child followed by three
    // stemcenter children makes three slots: the child, a half with one member and a half with
    // two.
    for (size_t n = 0; n < children.size(); ++n) {
        CTreeItem* child = children[n];
        if (child->m_listmode != mode) {
            if (mode == ChartListMode::StemCenter)
                splitLast();
            if (child->m_listmode != ChartListMode::None) {
                runs.push_back(ListRun{slots.size(), n, n, false});
                slots.push_back(nullptr);
            }
            mode = child->m_listmode;
        }
        if (child->m_listmode == ChartListMode::None)
            slots.push_back(child);
        else
            runs.back().to = n + 1;
    }
    // No change of mode follows the last child, so a run that ends the list is split here.
    if (mode == ChartListMode::StemCenter)
        splitLast();
    bool allList = !split && runs.size() == slots.size();

    std::vector<ListGroup> groups;
    groups.reserve(runs.size());
    for (size_t n = 0; n < runs.size(); ++n) {
        const ListRun& run = runs[n];
        ChartListMode runMode = children[run.from]->m_listmode;
        bool listRight = runMode == ChartListMode::StemRight;
        bool firstHalf = runMode == ChartListMode::StemCenter && !run.secondHalf && n + 1 < runs.size() &&
                         runs[n + 1].slot == run.slot + 1 && runs[n + 1].secondHalf;
        ListGroup group;
        group.run.assign(children.begin() + static_cast<std::ptrdiff_t>(run.from),
                         children.begin() + static_cast<std::ptrdiff_t>(run.to));
        // The second half gets a spacing of 0, so that it closes up to the first at their common
        // stem, which lies on the first half's right.
        MakeListGroup(group, parent, listRight || firstHalf, run.secondHalf ? 0 : parent.m_before);
        // This is a bare pointer: the temporary item belongs to groups and lives only until this
        // method returns.
        slots[run.slot] = group.group.get();
        groups.push_back(std::move(group));
    }

    ChartOrientation orientation = m_styles.m_orientation;
    ArrangeSlots(slots, orientation, false, parent);

    bool conalign = parent.m_conalign != 0;
    // A row of unsplit list runs alone hangs from a point a tenth in from one end of the box's
    // side, and the last run decides which end. Setting conalign makes PlaceParent line up that
    // point instead of the box.
    if (allList) {
        bool lastRight = children[runs.back().from]->m_listmode == ChartListMode::StemRight;
        parent.m_outPoint = GetAttachPoint(parent, lastRight ? 3 : 1, orientation);
        conalign = true;
    } else {
        parent.m_outPoint = parent.m_conout == parent.m_conin ? parent.m_inPoint : GetAttachPoint(parent, parent.m_conout, orientation);
        // The slots are the two halves of one run, so lining up the attach points puts the parent
        // over the stem between them.
        if (slots.size() == 2 && runs.size() == 2 && runs[1].secondHalf)
            conalign = true;
    }
    PlaceParent(parent, slots, conalign);
    // PlaceParent moves or resets the parent's branch rectangle, so the slots are added only after
    // it.
    for (CTreeItem* slot : slots) {
        parent.m_branchRect = tvplatform::UnionRects(parent.m_branchRect, slot->m_branchRect);
        parent.m_branchRect = tvplatform::UnionRects(parent.m_branchRect, slot->m_bandRect);
    }
    // This comes last because the members take over the group's final place and band.
    for (const ListGroup& group : groups)
        ReleaseListGroup(group);
}

// Moves the parent to its row and leaves the children where they are. Along the row, an anchor on
// the parent is brought to a target on the children; across it, the drop or the stem sets the
// distance.
void CTreeLayout::PlaceParent(CTreeItem& parent, std::vector<CTreeItem*>& slots, bool conalign)
{
    ChartOrientation orientation = m_styles.m_orientation;
    bool vertical = SiblingsAlongX(orientation);
    RectI branches, boxes;
    int smallestAdjust = INT_MAX;
    for (CTreeItem* slot : slots) {
        branches = tvplatform::UnionRects(branches, slot->m_branchRect);
        boxes = tvplatform::UnionRects(boxes, slot->m_boxRect);
        smallestAdjust = std::min(smallestAdjust, Units(slot->m_adjust));
    }
    // The box goes around the children, so there is no stem or drop to keep and no move left to
    // make.
    if (parent.m_palign == 4) {
        parent.SurroundRect(branches, m_styles);
        parent.m_inPoint = GetAttachPoint(parent, parent.m_conin, orientation);
        parent.m_outPoint = parent.m_conout == parent.m_conin ? parent.m_inPoint : GetAttachPoint(parent, parent.m_conout, orientation);
        parent.m_branchRect = parent.m_boundsRect;
        parent.m_bandRect = parent.m_boundsRect;
        return;
    }
    int palign = parent.m_palign;
    if (palign == 3) {
        // UpdateRectangles may put the box elsewhere, so its corner is kept and the offset brings
        // it back.
        PointI topLeft{parent.m_boxRect.left, parent.m_boxRect.top};
        if (vertical)
            parent.GrowWidth(boxes.Width(), m_styles);
        else
            parent.GrowHeight(boxes.Height(), m_styles);
        parent.UpdateRectangles(m_styles);
        parent.Offset(topLeft.x - parent.m_boxRect.left, topLeft.y - parent.m_boxRect.top);
        if (!conalign || parent.m_conout == parent.m_conin)
            parent.m_outPoint = parent.m_conout == parent.m_conin ? parent.m_inPoint : GetAttachPoint(parent, parent.m_conout, orientation);
        parent.m_branchRect = parent.m_boundsRect;
        parent.m_bandRect = parent.m_boundsRect;
        // Once grown, the box is placed like a centred one.
        palign = 1;
    }
    auto along = [vertical](PointI point) { return vertical ? point.x : point.y; };
    int anchor;
    if (conalign)
        anchor = along(parent.m_outPoint);
    else if (palign == 0)
        anchor = vertical ? parent.m_boxRect.left : parent.m_boxRect.top;
    else if (palign == 2)
        anchor = vertical ? parent.m_boxRect.right : parent.m_boxRect.bottom;
    else
        anchor = vertical ? (parent.m_boxRect.left + parent.m_boxRect.right) / 2 : (parent.m_boxRect.top + parent.m_boxRect.bottom) / 2;

    bool straight = false;
    int target;
    int firstIn = along(slots.front()->m_inPoint), lastIn = along(slots.back()->m_inPoint);
    auto nearestIn = [&](int middle) {
        int best = firstIn, bestDistance = INT_MAX;
        for (CTreeItem* slot : slots) {
            // The comparison below is strict, so of two equally near slots the earlier one is
            // taken.
            int distance = std::abs(along(slot->m_inPoint) - middle);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = along(slot->m_inPoint);
            }
        }
        return best;
    };
    // Here straight means that the attach points fall on one line, so the stem alone joins them
    // and the drop is not used.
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
        // Snaps to a child's attach point less than a quarter inch from the middle. At 96 units
        // per inch the limit is 24: points at 50, 210 and 400 have their middle at 225, and the
        // parent goes to 210.
        target = std::abs(nearest - middle) < m_styles.m_unitsPerInch / 4 ? nearest : middle;
    } else {
        CTreeItem& child = *slots.front();
        if (parent.m_conin == 2) {
            target = vertical ? (child.m_boxRect.left + child.m_boxRect.right) / 2
                              : (child.m_boxRect.top + child.m_boxRect.bottom) / 2;
            straight = child.m_conin == 2;
        } else {
            target = firstIn;
        }
    }

    int stem = StemLength(parent);
    int minAdjust = MinAdjustOf(slots.empty(), smallestAdjust);
    // How far the children's branches lie beyond the parent's branch, and how far the parent's
    // band reaches towards them.
    int depthGap = Units(parent.m_drop) + minAdjust;
    // The parent's band and the slots' bands are to meet. With a drop of 24, a stem of 12 and a
    // minAdjust of 3 the branches lie 27 away; the slots' bands cover 15 of that from
    // ArrangeSlots, and the parent's covers 12.
    int bandReach = Units(parent.m_drop) - stem;
    if (straight) {
        // With the same numbers the distance is now 12 + 3 = 15. The parent's band takes 12 of it,
        // so the slots' bands give up 12 and keep 3.
        depthGap = stem + minAdjust;
        bandReach = stem;
        for (CTreeItem* slot : slots) {
            switch (orientation) {
            case ChartOrientation::TopDown: slot->m_bandRect.top += stem; break;
            case ChartOrientation::BottomUp: slot->m_bandRect.bottom -= stem; break;
            case ChartOrientation::LeftToRight: slot->m_bandRect.left += stem; break;
            default: slot->m_bandRect.right -= stem; break;
            }
        }
    }
    // The band is stretched before MoveItem, which then carries it along with the box.
    switch (orientation) {
    case ChartOrientation::TopDown: parent.m_bandRect.bottom += bandReach; break;
    case ChartOrientation::BottomUp: parent.m_bandRect.top -= bandReach; break;
    case ChartOrientation::LeftToRight: parent.m_bandRect.right += bandReach; break;
    default: parent.m_bandRect.left -= bandReach; break;
    }
    int dAlong = target - anchor;
    int dDepth;
    switch (orientation) {
    // The parent's branch is still just its bounds here. With branches.top at 0, a depthGap of 27
    // and the parent's bottom at 40 the move is -67, which brings the bottom to -27.
    case ChartOrientation::TopDown: dDepth = (branches.top - depthGap) - parent.m_branchRect.bottom; break;
    case ChartOrientation::BottomUp: dDepth = (branches.bottom + depthGap) - parent.m_branchRect.top; break;
    case ChartOrientation::LeftToRight: dDepth = (branches.left - depthGap) - parent.m_branchRect.right; break;
    default: dDepth = (branches.right + depthGap) - parent.m_branchRect.left; break;
    }
    if (vertical)
        parent.MoveItem(dAlong, dDepth);
    else
        parent.MoveItem(dDepth, dAlong);
}

} // namespace vandrel
