#pragma once

#include "viewstyles/NetworkLinkLine.h"

#include <vector>

// The tracks of the line segments of one routing channel. The segments are ranked, each taken
// in list order and put before the first segment already ranked that it goes before by the rules
// of its channel (links that share their successor, links that share their predecessor, links
// that share neither and may pass only the segments after the last one that shares an end with
// it); then each takes the track above those of the earlier segments it overlaps.
//
// Both steps take n log n for n segments, however many of them share an end: the ranked order
// and the groups of links with a common end are kept as sequences that answer "the first one
// this segment goes before" without walking them, and the tracks are found over the segments'
// extents. Channels of at most kDirectChannelLimit segments (most of them) are ranked and tracked
// by comparing each segment with the others, which costs less there and at most that many
// comparisons per segment. A task key has one cell: links of one predecessor start in one row.

struct SChannelSegment
{
    CLinkLine* link = nullptr;
    SLinkSegment* segment = nullptr;
};

constexpr int kDirectChannelLimit = 96;

// The segments (in list order, all of one channel: 1 above a row, 2 below, 3 left of a column,
// 4 right of one) in their ranked order, as indices into the list; by comparisons when there
// are at most directLimit of them.
std::vector<int> RankChannel(const std::vector<SChannelSegment>& segments, int channel, int directLimit);
// Each segment's track, the segments given in ranked order.
void TrackRanked(const std::vector<SChannelSegment>& ranked, int directLimit);
// Both, with kDirectChannelLimit.
void TrackChannel(const std::vector<SChannelSegment>& segments, int channel);
