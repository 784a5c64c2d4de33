#pragma once

#include "chartctl/DescendantOutlines.h"
#include "chartctl/RowGaps.h"
#include "chartctl/RowOutline.h"

#include <utility>
#include <vector>

namespace vandrel {

// Measures a row's gaps by outlines: each slot's branch is one lower and one upper outline (its
// own sample over its descendants' outlines), and the slots that have their places are one upper
// outline of the row, to which each slot is added once it has its place. A measure then takes
// time in proportion to the pieces of the outlines it meets, not to the boxes of the branches.
// Items whose samples have their stretches out of order are compared pair by pair, box by box.
class COutlineRowGaps : public CRowGaps
{
public:
    explicit COutlineRowGaps(CDescendantOutlines& descendants) : m_descendants(descendants) {}
    COutlineRowGaps(const std::vector<CTreeItem*>& slots, ChartOrientation kind, CDescendantOutlines& descendants);

    // Starts measuring a row (slot 0 has its place), keeping the storage of the last one.
    void Start(const std::vector<CTreeItem*>& slots, ChartOrientation kind);

    BranchGap MeasureSlot(int i) override;
    int MeasurePair(int k, int i) override;
    std::vector<int> StaggerDepths(int i) override;
    void SlotsMoved(int first, const std::vector<int>& distances) override;
    void SlotPlaced(int i) override;

private:
    // One side of a slot's branch where it stands now: the outline of the slot's own sample and
    // the outline of its descendants (together the branch's outline), and the items compared pair
    // by pair.
    struct SlotSide
    {
        CBranchOutline own;
        OutlineView below;
        std::vector<const CTreeItem*> unordered;
    };
    // What a slot's lower outline depends on besides its descendants, which move with its box.
    struct RootPlace
    {
        RectI box, bounds, band, branch;
        PointI in;
        bool operator==(const RootPlace&) const = default;
    };

    // Fills `out` with one side of a slot where it stands now.
    void SideOf(int slot, OutlineSide side, SlotSide& out);
    static RootPlace PlaceOf(const CTreeItem& root);
    // Slot i's lower side, kept while the slot stands where it stood.
    const SlotSide& LowerOf(int i);
    // Slot k's upper side: the one taken when it was placed while it stands there still.
    const SlotSide& UpperOf(int k);
    // The depths [from, to) that a placed slot's upper outline holds.
    void UpperExtent(int slot, std::int64_t& from, std::int64_t& to) const;
    // The row outline's gap to a slot's lower side.
    CRowOutline::Gap RowGap(const SlotSide& lower) const;
    // Adds a slot's upper side to the row outline; true when an earlier slot reaches further.
    bool AddToRow(const SlotSide& upper, int slot);
    // The smallest gap of the pairs of slot i's and slot k's items that involve an item out of
    // order: slot i's unordered items against all of slot k's, and all of slot i's against slot
    // k's unordered ones.
    int UnorderedPairsGap(const std::vector<const CTreeItem*>& laterUnordered, int i,
                          const std::vector<const CTreeItem*>& earlierUnordered, int k) const;
    // A placed slot's unordered items on its upper side.
    const std::vector<const CTreeItem*>& UnorderedUpperOf(int k) const;
    // Adds the placed slots to the row outline again, each where it stands now.
    void Rebuild();
    // Keeps slot k's far edges for the stagger depths of later slots.
    void AddEdges(int k);
    // The latest slot before `before` whose own far edge lies beyond `edge`; -1 when none.
    int LastSlotBeyond(int before, int edge) const;

    CTreeItem& Slot(int n) const { return *(*m_slots)[static_cast<size_t>(n)]; }

    const std::vector<CTreeItem*>* m_slots = nullptr;
    ChartOrientation m_kind = ChartOrientation::TopDown;
    CDescendantOutlines& m_descendants;

    CRowOutline m_placed;
    int m_placedCount = 0;
    std::vector<char> m_behind;  // per placed slot: an earlier slot reached further somewhere
    // The placed slots with unordered items on their upper side, in slot order, with those items.
    std::vector<std::pair<int, std::vector<const CTreeItem*>>> m_unorderedUpper;

    int m_lowerSlot = -1;
    RootPlace m_lowerPlace;
    SlotSide m_lower;
    int m_placedUpperSlot = -1;  // the last placed slot
    RootPlace m_placedUpperPlace;
    SlotSide m_placedUpper;
    SlotSide m_upper;  // another slot's upper side

    // The far edges (the bottom of the branch rectangle in a top-down or bottom-up row, its right
    // in the others), kept once a slot of the row staggers: per placed slot the edges of it and
    // of its items with children that pass every edge met before them when its branch is walked
    // backwards (so ascending), and a tree of the slots' own edges (the largest per range of
    // slots) that finds the next slot back whose own edge passes a given one.
    bool m_edgesKept = false;
    std::vector<std::vector<int>> m_passingEdges;
    std::vector<int> m_edgeTree;  // leaves from index m_edgeLeaves on, one per slot of the row
    int m_edgeLeaves = 0;
};

} // namespace vandrel
