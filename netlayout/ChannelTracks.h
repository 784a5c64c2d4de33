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

// The channels of a pass with their segments as the ranking reads them and the tracks it gave
// them, in channel order: a channel of the next pass whose segments come again alike and in the
// same order takes the same tracks without being ranked.
struct SChannelTrackMemo
{
    struct SEntry
    {
        TaskKey predecessor = 0, successor = 0;
        int kind = 0;
        int predecessorRow = 0, predecessorColumn = 0, successorRow = 0, successorColumn = 0;
        int from = 0, to = 0;
        int track = 0;
        bool SameSegment(const SEntry& other) const
        {
            return predecessor == other.predecessor && successor == other.successor && kind == other.kind &&
                   predecessorRow == other.predecessorRow && predecessorColumn == other.predecessorColumn &&
                   successorRow == other.successorRow && successorColumn == other.successorColumn &&
                   from == other.from && to == other.to;
        }
    };
    std::vector<std::pair<int, int>> keys; // each channel's key, ascending
    std::vector<int> starts;               // the entries of channel k: starts[k] .. starts[k + 1]
    std::vector<SEntry> entries;
    bool valid = false;
};
