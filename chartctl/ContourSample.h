#pragma once

#include "chartctl/TreeItem.h"

namespace vandrel {

// What an item of a branch shows its neighbour: along the depth axis a first stretch from `from`
// to `split` and a second from `split` to `to` (both closed); along the sibling axis the
// coordinate `first` that the first stretch holds and the coordinate `second` that the second one
// holds. Which of the item's lines they are depends on the arrangement kind (the stem's in-point
// or the band's edge facing the neighbour).
struct ContourSample
{
    int from;
    int split;
    int to;
    int first;
    int second;
};

// The item as part of the later branch of a pair (later = true: the side it turns to earlier
// siblings) or of the earlier branch (later = false: the side it turns to later siblings).
ContourSample SampleContour(const CTreeItem& item, ChartOrientation kind, bool later);

// The gap of a later item against an earlier one along the sibling axis: the smallest difference
// of their coordinates over the stretches that meet along the depth axis; INT_MAX when their
// depth ranges do not meet.
int PairGap(const ContourSample& later, const ContourSample& earlier);

} // namespace vandrel
