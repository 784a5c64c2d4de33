/*
 * Measures how close each slot of a row comes to the slots placed before it, and which far edges a
 * staggered slot has to consider. The calls run in slot order: Start places slot 0, then
 * MeasureSlot(i) compares slot i with the row outline m_placed, and SlotPlaced(i) adds it to that
 * outline once it stands where it belongs. SlotsMoved brings the outline up to date when placed
 * slots are shifted afterwards. Items that outlines cannot hold bypass m_placed and are compared
 * box by box. The edge data behind StaggerDepths is built only on its first call for a row.
 */
#include "chartctl/OutlineRowGaps.h"

#include <algorithm>
#include <array>
#include <climits>

namespace vandrel {

COutlineRowGaps::COutlineRowGaps(const std::vector<CTreeItem*>& slots, ChartOrientation kind, CDescendantOutlines& descendants)
    : m_descendants(descendants)
{
    Start(slots, kind);
}

void COutlineRowGaps::Start(const std::vector<CTreeItem*>& slots, ChartOrientation kind)
{
    // Only the address is kept, so the caller's vector must outlive the measuring of this row.
    m_slots = &slots;
    m_kind = kind;
    m_placed.Clear();
    m_placedCount = 0;
    m_behind.clear();
    m_behind.reserve(slots.size());
    m_unorderedUpper.clear();
    // No slot has index -1, so sides cached for the previous row cannot be taken for this one's.
    m_lowerSlot = -1;
    m_placedUpperSlot = -1;
    m_edgesKept = false;
    m_passingEdges.clear();
    m_edgeTree.clear();
    m_edgeLeaves = 0;
    if (!slots.empty())
        SlotPlaced(0);
}

void COutlineRowGaps::SideOf(int slot, OutlineSide side, SlotSide& out)
{
    const CTreeItem& root = Slot(slot);
    bool lower = side == OutlineSide::Lower;
    out.unordered.clear();
    out.own.Reset(side);
    // A sample that SetSample turns down is listed as unordered, so the pairwise comparison still
    // accounts for the slot's own box.
    if (!out.own.SetSample(SampleContour(root, m_kind, lower), slot))
        out.unordered.push_back(&root);
    const DescendantOutlines& below = m_descendants.Of(root, m_kind);
    out.below = CDescendantOutlines::View(root, below, side, m_kind, slot);
    const std::vector<const CTreeItem*>& belowUnordered = lower ? below.unorderedLower : below.unorderedUpper;
    out.unordered.insert(out.unordered.end(), belowUnordered.begin(), belowUnordered.end());
}

CRowOutline::Gap COutlineRowGaps::RowGap(const SlotSide& lower) const
{
    CRowOutline::Gap own = m_placed.Measure(lower.own.View());
    CRowOutline::Gap below = m_placed.Measure(lower.below);
    // On equal gaps the later slot wins, as in MeasureSlot: an own gap of 5 at slot 1 and a gap of
    // 5 below at slot 3 return slot 3.
    if (below.gap < own.gap || (below.gap == own.gap && below.slot > own.slot))
        return below;
    return own;
}

bool COutlineRowGaps::AddToRow(const SlotSide& upper, int slot)
{
    bool behind = m_placed.Add(upper.own.View(), slot);
    // Add has to stand left of the ||. The other way round, a true `behind` would skip the call
    // and leave the descendants out of the row outline.
    return m_placed.Add(upper.below, slot) || behind;
}

COutlineRowGaps::RootPlace COutlineRowGaps::PlaceOf(const CTreeItem& root)
{
    return RootPlace{root.m_boxRect, root.m_boundsRect, root.m_bandRect, root.m_branchRect, root.m_inPoint};
}

const COutlineRowGaps::SlotSide& COutlineRowGaps::LowerOf(int i)
{
    RootPlace place = PlaceOf(Slot(i));
    // MeasureSlot and the MeasurePair call it makes ask for the same slot, so the second request
    // costs nothing. Comparing the place as well as the index forces a new outline once the slot
    // has moved. The reference returned is overwritten when another slot is asked for.
    if (m_lowerSlot != i || !(m_lowerPlace == place)) {
        SideOf(i, OutlineSide::Lower, m_lower);
        m_lowerSlot = i;
        m_lowerPlace = place;
    }
    return m_lower;
}

const COutlineRowGaps::SlotSide& COutlineRowGaps::UpperOf(int k)
{
    // MeasureSlot pairs slot i with i - 1, the last one placed, so this normally hits. Any other
    // slot is written to m_upper, which the next such call, SlotsMoved and Rebuild reuse, so the
    // reference must not be held across them.
    if (k == m_placedUpperSlot && m_placedUpperPlace == PlaceOf(Slot(k)))
        return m_placedUpper;
    SideOf(k, OutlineSide::Upper, m_upper);
    return m_upper;
}

void COutlineRowGaps::UpperExtent(int slot, std::int64_t& from, std::int64_t& to) const
{
    const CTreeItem& root = Slot(slot);
    ContourSample own = SampleContour(root, m_kind, false);
    from = std::min(own.from, own.split);
    // The end is exclusive, and the cast comes before the addition so that a depth of INT_MAX
    // cannot overflow. A sample with from 10, split 14 and to 20 gives [10, 21).
    to = static_cast<std::int64_t>(std::max(own.split, own.to)) + 1;
    OutlineView below = CDescendantOutlines::View(root, m_descendants.Of(root, m_kind), OutlineSide::Upper, m_kind, slot);
    if (!below.Empty()) {
        from = std::min(from, below.From());
        to = std::max(to, below.To());
    }
}

int COutlineRowGaps::UnorderedPairsGap(const std::vector<const CTreeItem*>& laterUnordered, int i,
                                       const std::vector<const CTreeItem*>& earlierUnordered, int k) const
{
    int gap = INT_MAX;
    std::vector<CTreeItem*> branch;
    if (!laterUnordered.empty()) {
        // The unordered items are tested against the other slot's whole displayed branch, not just
        // its unordered items, because the outlines lack them entirely. A pair unordered on both
        // sides is measured twice, which leaves the minimum unchanged. With both lists empty the
        // result is INT_MAX.
        Slot(k).CollectDisplayedBranch(branch);
        for (const CTreeItem* later : laterUnordered) {
            ContourSample sample = SampleContour(*later, m_kind, true);
            for (const CTreeItem* earlier : branch)
                gap = std::min(gap, PairGap(sample, SampleContour(*earlier, m_kind, false)));
        }
    }
    if (!earlierUnordered.empty()) {
        branch.clear();
        Slot(i).CollectDisplayedBranch(branch);
        for (const CTreeItem* earlier : earlierUnordered) {
            ContourSample sample = SampleContour(*earlier, m_kind, false);
            for (const CTreeItem* later : branch)
                gap = std::min(gap, PairGap(SampleContour(*later, m_kind, true), sample));
        }
    }
    return gap;
}

BranchGap COutlineRowGaps::MeasureSlot(int i)
{
    BranchGap result;
    // m_placed holds exactly the slots before m_placedCount, so only the next slot can be measured
    // against it. Any other index returns a default BranchGap.
    if (i <= 0 || i != m_placedCount)
        return result;
    const SlotSide& lower = LowerOf(i);
    CRowOutline::Gap row = RowGap(lower);
    int gap = row.gap;
    int nearest = row.slot;
    auto consider = [&gap, &nearest](int slotGap, int k) {
        if (slotGap < gap) {
            gap = slotGap;
            nearest = k;
        } else if (slotGap == gap) {
            nearest = std::max(nearest, k);
        }
    };
    // An unordered item on the lower side is missing from the outline measure against every
    // earlier slot, so all of them are visited. Otherwise only the earlier slots that have
    // unordered items themselves need a look.
    if (!lower.unordered.empty()) {
        for (int k = 0; k < i; ++k)
            consider(UnorderedPairsGap(lower.unordered, i, UnorderedUpperOf(k), k), k);
    } else {
        static const std::vector<const CTreeItem*> kNone;
        for (const auto& [k, items] : m_unorderedUpper)
            if (k < i)
                consider(UnorderedPairsGap(kNone, i, items, k), k);
    }
    result.gap = gap;
    // INT_MAX means that slot i met nothing at any depth, so no slot is nearest and 0 is reported.
    result.nearestSlot = gap == INT_MAX ? 0 : nearest;
    // The nearest slot may lie further back, so the gap to the direct neighbour is measured
    // separately.
    result.gapPrev = MeasurePair(i - 1, i);
    return result;
}

int COutlineRowGaps::MeasurePair(int k, int i)
{
    const SlotSide& lower = LowerOf(i);
    const SlotSide& upper = UpperOf(k);
    OutlineView lowerOwn = lower.own.View(), upperOwn = upper.own.View();
    // Each branch is split into own sample and descendants, so the branch gap is the smallest of
    // the four combinations.
    int gap = std::min({OutlineGap(lowerOwn, upperOwn), OutlineGap(lowerOwn, upper.below), OutlineGap(lower.below, upperOwn),
                        OutlineGap(lower.below, upper.below)});
    if (!lower.unordered.empty() || !upper.unordered.empty())
        gap = std::min(gap, UnorderedPairsGap(lower.unordered, i, upper.unordered, k));
    return gap;
}

const std::vector<const CTreeItem*>& COutlineRowGaps::UnorderedUpperOf(int k) const
{
    static const std::vector<const CTreeItem*> kNone;
    // SlotPlaced appends entries in ascending slot order, which is what makes the binary search
    // valid. A slot without an entry gets the shared empty list.
    auto it = std::lower_bound(m_unorderedUpper.begin(), m_unorderedUpper.end(), k,
                               [](const auto& entry, int slot) { return entry.first < slot; });
    return it != m_unorderedUpper.end() && it->first == k ? it->second : kNone;
}

void COutlineRowGaps::SlotPlaced(int i)
{
    if (i != m_placedCount)
        return;
    // The outline is taken from where the slot stands now, so the slot must have been moved to its
    // place before this call.
    SideOf(i, OutlineSide::Upper, m_placedUpper);
    m_placedUpperSlot = i;
    m_placedUpperPlace = PlaceOf(Slot(i));
    m_behind.push_back(AddToRow(m_placedUpper, i) ? 1 : 0);
    if (!m_placedUpper.unordered.empty())
        m_unorderedUpper.emplace_back(i, m_placedUpper.unordered);
    ++m_placedCount;
    // Until a slot of the row asks for stagger depths no edges are kept, and StaggerDepths then
    // catches up on all the placed slots at once.
    if (m_edgesKept)
        AddEdges(i);
}

void COutlineRowGaps::SlotsMoved(int first, const std::vector<int>& distances)
{
    // The moved slots are the last placed ones, moved on in order: each keeps the depths it held
    // in the row outline, which move on with it. A slot that lay behind another somewhere may now
    // reach past it there: it is added again where it stands. Slots that did not move (the
    // distances grow, so they come first) keep everything. Moves of another shape build the row
    // outline again.
    const size_t count = distances.size();
    // The distances must run up to the last placed slot. With first 3 and distances 0, 0, 5, 5 the
    // placed count has to be 7; `still` becomes 2, and only slots 5 and 6 are treated as moved.
    bool ordered = first >= 0 && first + static_cast<int>(count) == m_placedCount;
    size_t still = 0;
    while (ordered && still < count && distances[still] == 0)
        ++still;
    std::int64_t from = INT64_MAX, to = INT64_MIN;
    for (size_t n = still; ordered && n < count; ++n) {
        // A falling distance means that a later slot moved less than an earlier one and may now
        // lie behind it, so the depths each slot holds can no longer be kept.
        if (n > still && distances[n] < distances[n - 1]) {
            ordered = false;
            break;
        }
        std::int64_t slotFrom = 0, slotTo = 0;
        UpperExtent(first + static_cast<int>(n), slotFrom, slotTo);
        from = std::min(from, slotFrom);
        to = std::max(to, slotTo);
    }
    if (!ordered) {
        Rebuild();
        return;
    }
    if (still == count)
        return;
    if (from < to)
        m_placed.MoveOwners(first, distances, from, to);
    for (size_t n = still; n < count; ++n) {
        const int slot = first + static_cast<int>(n);
        if (!m_behind[static_cast<size_t>(slot)])
            continue;
        SideOf(slot, OutlineSide::Upper, m_upper);
        m_behind[static_cast<size_t>(slot)] = AddToRow(m_upper, slot) ? 1 : 0;
    }
}

void COutlineRowGaps::Rebuild()
{
    m_placed.Clear();
    // Slots are added in order because each m_behind flag tells how a slot stands against the
    // earlier ones only.
    for (int slot = 0; slot < m_placedCount; ++slot) {
        SideOf(slot, OutlineSide::Upper, m_upper);
        m_behind[static_cast<size_t>(slot)] = AddToRow(m_upper, slot) ? 1 : 0;
    }
}

void COutlineRowGaps::AddEdges(int k)
{
    bool vertical = SiblingsAlongX(m_kind);
    auto edgeOf = [vertical](const CTreeItem& item) { return vertical ? item.m_branchRect.bottom : item.m_branchRect.right; };
    CTreeItem& slot = Slot(k);
    std::vector<CTreeItem*> branch;
    slot.CollectDisplayedBranch(branch);
    std::vector<int> passing;
    for (auto it = branch.rbegin(); it != branch.rend(); ++it) {
        const CTreeItem* item = *it;
        // Items without visible children are left out, except the slot itself, whose edge counts
        // even when it is a leaf.
        if (item != &slot && !item->FirstVisibleChild())
            continue;
        int edge = edgeOf(*item);
        // Only edges beyond all those met so far are kept: 40, 30, 60 in walking order leave 40,
        // 60. The ascending result is what StaggerDepths searches by halves.
        if (passing.empty() || edge > passing.back())
            passing.push_back(edge);
    }
    int own = edgeOf(slot);
    m_passingEdges.push_back(std::move(passing));
    if (m_edgeLeaves == 0) {
        m_edgeLeaves = 1;
        // The leaf count is rounded up to a power of two, so node n has children 2n and 2n + 1.
        // Five slots give 8 leaves in 16 entries, and unfilled ones hold INT_MIN, which passes no
        // edge.
        while (m_edgeLeaves < static_cast<int>(m_slots->size()))
            m_edgeLeaves *= 2;
        m_edgeTree.assign(static_cast<size_t>(2 * m_edgeLeaves), INT_MIN);
    }
    // Raises the maximum on the path from the leaf to the root: with 8 leaves, slot 3 updates
    // nodes 11, 5, 2 and 1.
    for (size_t node = static_cast<size_t>(m_edgeLeaves + k); node >= 1; node /= 2)
        m_edgeTree[node] = std::max(m_edgeTree[node], own);
}

int COutlineRowGaps::LastSlotBeyond(int before, int edge) const
{
    // Descend from the root, latest range first, into ranges that start before `before` and
    // hold an edge beyond `edge`. The ranges still to look at are at most two per level.
    struct Range
    {
        size_t node;
        int from, to;
    };
    std::array<Range, 2 * 32> pending;
    size_t waiting = 0;
    pending[waiting++] = Range{1, 0, m_edgeLeaves};
    while (waiting > 0) {
        Range range = pending[--waiting];
        // The position is tested first, so with `before` at 0 the root range is dropped without
        // reading the tree, which may still be empty.
        if (range.from >= before || m_edgeTree[range.node] <= edge)
            continue;
        if (range.to - range.from == 1)
            return range.from;
        int middle = (range.from + range.to) / 2;
        pending[waiting++] = Range{2 * range.node, range.from, middle};
        // The later half is pushed last and so popped first, which makes the first single slot
        // reached the latest one that qualifies.
        pending[waiting++] = Range{2 * range.node + 1, middle, range.to};
    }
    return -1;
}

std::vector<int> COutlineRowGaps::StaggerDepths(int i)
{
    if (!m_edgesKept) {
        m_edgesKept = true;
        for (int k = 0; k < m_placedCount; ++k)
            AddEdges(k);
    }
    const CTreeItem& slot = Slot(i);
    int start = SiblingsAlongX(m_kind) ? slot.m_bandRect.top : slot.m_bandRect.left;
    std::vector<int> depths{0};
    // Back over the earlier slots: a slot whose own edge does not pass the farthest edge seen so
    // far is passed over; in the others every edge that passes it counts.
    int farthest = 0;
    for (int k = LastSlotBeyond(std::min(i, m_placedCount), farthest); k >= 0; k = LastSlotBeyond(k, farthest)) {
        const std::vector<int>& passing = m_passingEdges[static_cast<size_t>(k)];
        // Depths are counted from the start of slot i's band. With start 100 and passing edges 140
        // and 180 the first slot found adds 40 and 80, and earlier slots then count only beyond
        // 180.
        for (auto it = std::upper_bound(passing.begin(), passing.end(), farthest); it != passing.end(); ++it)
            depths.push_back(*it - start);
        farthest = std::max(farthest, passing.back());
    }
    // Edges are gathered in ascending order behind the leading 0, but one that lies before the
    // band's start gives a negative depth, which sorting moves ahead of it.
    std::sort(depths.begin(), depths.end());
    return depths;
}

} // namespace vandrel
