#pragma once

#include <climits>
#include <vector>

namespace vandrel {

// Result of measuring the gap of a slot against the slots before it.
struct BranchGap
{
    int gap = INT_MAX;       // smallest gap, INT_MAX when no pair was found
    int gapPrev = INT_MAX;   // smallest gap against the slot just before, INT_MAX when none
    int nearestSlot = 0;     // the earlier slot with the smallest gap (the latest one on a tie)
};

// Measures the gaps between the branches of one row of slots while the layout compacts it. The
// layout places the slots in order: it measures slot i where it stands against the slots before
// it (which have their places), moves slot i and maybe spreads some earlier slots, tells which
// slots it moved, and then tells that slot i has its place. Slot 0 has its place from the start.
class CRowGaps
{
public:
    virtual ~CRowGaps() = default;

    // Slot i, the next slot to place, against slots 0 … i − 1.
    virtual BranchGap MeasureSlot(int i) = 0;
    // Slot i against slot k alone: the smallest gap, INT_MAX when none was found.
    virtual int MeasurePair(int k, int i) = 0;
    // The depth offsets a staggered slot i tries, in ascending order: 0 and, for every far edge
    // of an earlier parent's branch (the slot and its items with children) that no later one of
    // them passes, that edge's distance from the near edge of slot i's band.
    virtual std::vector<int> StaggerDepths(int i) = 0;
    // The last placed slots first, first + 1, … moved on along the sibling axis by `distances`
    // (the layout's spreading moves them by distances that are not negative and grow from slot
    // to slot).
    virtual void SlotsMoved(int first, const std::vector<int>& distances) = 0;
    // Slot i has its place.
    virtual void SlotPlaced(int i) = 0;
};

} // namespace vandrel
