#pragma once

#include <cstdint>
#include <vector>

// One bar of a swim lane to pack: its horizontal extent (chart units, end at least start + 1),
// whether it is a milestone, and the lane positions of its predecessors.
struct SLaneBar
{
    int start = 0;
    int end = 1;
    bool milestone = false;
    std::vector<int> predecessors;
};

// Where a packed bar lies: its row below the lane head (0 the first) and its position among
// the bars of that row from the left.
struct SLanePlace
{
    int row = -1;
    std::int32_t slot = -1;
};

// Packs a lane's bars, in the order given, into as few rows as their extents allow: each bar
// goes to the first row (from its candidate row on) where it fits between the bars already
// there. Two bars share a row when they do not overlap after widening each by one unit on both
// sides (`clearance`), or, without it, after narrowing each by one unit. With
// `packMilestones` the non-milestone bars start below the milestones' rows; a bar whose
// predecessors are placed already tries the smallest of their rows first. Each row keeps its
// bars sorted, so a placement costs a binary search, not a walk over the row.
std::vector<SLanePlace> PackLaneBars(const std::vector<SLaneBar>& bars, bool clearance, bool packMilestones);
