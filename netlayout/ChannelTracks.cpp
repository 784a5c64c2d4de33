#include "netlayout/ChannelTracks.h"

#include "netlayout/RankForest.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

namespace {

enum Channel : int { kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };

int Low(const SLinkSegment& s) { return std::min(s.from, s.to); }
int High(const SLinkSegment& s) { return std::max(s.from, s.to); }

int ReferenceColumn(const CLinkLine& link)
{
    return link.kind == 3 || link.kind == 18 ? link.successorColumn - 1 : link.predecessorColumn;
}
int RowSpan(const CLinkLine& link) { return std::abs(link.successorRow - link.predecessorRow); }
int ColumnSpan(const CLinkLine& link) { return std::abs(link.successorColumn - link.predecessorColumn); }

// Two numbers as one that orders as the pair does.
std::int64_t Pair(std::int64_t first, std::int64_t second) { return first * (std::int64_t{1} << 32) + second; }

// Dense numbers for the distinct values of a list, in the values' order.
template <typename T>
std::vector<int> Number(const std::vector<T>& values, int& count)
{
    std::vector<T> distinct(values);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    count = static_cast<int>(distinct.size());
    std::vector<int> numbers(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        numbers[i] = static_cast<int>(std::lower_bound(distinct.begin(), distinct.end(), values[i]) - distinct.begin());
    return numbers;
}

// What one segment's link gives the ranking; every rule reads "the new segment goes before a
// ranked one when its key is below the ranked one's".
struct SRankKeys
{
    std::int64_t neither = 0;   // links that share no end
    std::int64_t successor = 0; // links into the same successor
    // Links out of the same predecessor: in a row channel the whole rule; in a column channel
    // the row span alone, the successor column deciding equal spans by the successor rows.
    std::int64_t predecessor = 0;
    int successorColumn = 0;
    int span = 0;
};

SRankKeys KeysOf(const CLinkLine& link, int channel)
{
    SRankKeys keys;
    const int d = RowSpan(link), e = ColumnSpan(link);
    const bool left = channel == kLeft;
    switch (channel) {
    case kRight: keys.neither = Pair(d, link.predecessorColumn); break;
    case kLeft: keys.neither = Pair(-d, -link.predecessorColumn); break;
    case kBelow: keys.neither = Pair(e, link.predecessorRow); break;
    default: keys.neither = Pair(-e, -link.predecessorRow); break;
    }
    const int reference = ReferenceColumn(link);
    keys.successor = left ? Pair(-reference, -d) : Pair(reference, d);
    if (channel == kRight)
        keys.predecessor = -d;
    else if (left)
        keys.predecessor = d;
    else
        keys.predecessor = Pair(link.successorColumn, d);
    keys.successorColumn = link.successorColumn;
    keys.span = d;
    return keys;
}


// What the ranking reads of a channel's segments, each link's values found once.
struct SChannelInput
{
    int channel = 0;
    bool columnChannel = false;
    std::vector<SRankKeys> keys;
    std::vector<int> predecessorOf, successorOf; // dense numbers of the ends' keys
    std::vector<int> predecessorRow, successorRow;
    std::vector<std::pair<int, int>> distinctEnds; // (predecessor, successor row), sorted
    std::vector<int> endOf;

    int EndNumber(std::pair<int, int> end) const
    {
        const auto found = std::lower_bound(distinctEnds.begin(), distinctEnds.end(), end);
        return found != distinctEnds.end() && *found == end ? static_cast<int>(found - distinctEnds.begin()) : -1;
    }
};

SChannelInput ReadChannel(const std::vector<SChannelSegment>& segments, int channel)
{
    SChannelInput in;
    in.channel = channel;
    in.columnChannel = channel == kLeft || channel == kRight;
    const std::size_t n = segments.size();
    in.keys.resize(n);
    in.predecessorRow.resize(n);
    in.successorRow.resize(n);
    std::vector<TaskKey> predecessors(n), successors(n);
    for (std::size_t i = 0; i < n; ++i) {
        const CLinkLine& link = *segments[i].link;
        in.keys[i] = KeysOf(link, channel);
        predecessors[i] = link.predecessor;
        successors[i] = link.successor;
        in.predecessorRow[i] = link.predecessorRow;
        in.successorRow[i] = link.successorRow;
    }
    int count = 0;
    in.predecessorOf = Number(predecessors, count);
    in.successorOf = Number(successors, count);
    std::vector<std::pair<int, int>> of(n);
    for (std::size_t i = 0; i < n; ++i)
        of[i] = {in.predecessorOf[i], in.successorRow[i]};
    in.distinctEnds = of;
    std::sort(in.distinctEnds.begin(), in.distinctEnds.end());
    in.distinctEnds.erase(std::unique(in.distinctEnds.begin(), in.distinctEnds.end()), in.distinctEnds.end());
    in.endOf.resize(n);
    for (std::size_t i = 0; i < n; ++i)
        in.endOf[i] = in.EndNumber(of[i]);
    return in;
}

// One segment as the comparisons read it.
struct SDirectEntry
{
    SRankKeys keys;
    TaskKey predecessor = 0, successor = 0;
    int successorRow = 0;
};

// The plain ranking: each segment compared with the ranked ones in turn. For a few segments
// it costs less than the sequences.
void RankDirect(const std::vector<SChannelSegment>& segments, int channel, std::vector<SDirectEntry>& in,
                std::vector<int>& ranked)
{
    in.resize(segments.size());
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const CLinkLine& link = *segments[i].link;
        in[i] = {KeysOf(link, channel), link.predecessor, link.successor, link.successorRow};
    }
    const bool columnChannel = channel == kLeft || channel == kRight;
    const auto precedes = [&](const SDirectEntry& n, const SDirectEntry& r, bool neitherAllowed) {
        const SRankKeys& a = n.keys;
        const SRankKeys& b = r.keys;
        if (n.successor == r.successor)
            return a.successor < b.successor;
        if (n.predecessor == r.predecessor) {
            if (!columnChannel || a.predecessor != b.predecessor)
                return a.predecessor < b.predecessor;
            bool largerFirst = channel == kRight;
            if (n.successorRow == r.successorRow && a.span > 0)
                largerFirst = !largerFirst;
            return largerFirst ? a.successorColumn > b.successorColumn : a.successorColumn < b.successorColumn;
        }
        return neitherAllowed && a.neither < b.neither;
    };
    ranked.clear();
    for (std::size_t k = 0; k < in.size(); ++k) {
        const SDirectEntry& entry = in[k];
        int lastShare = -1;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            const SDirectEntry& r = in[static_cast<std::size_t>(ranked[i])];
            if (r.predecessor == entry.predecessor || r.successor == entry.successor)
                lastShare = static_cast<int>(i);
        }
        std::size_t place = ranked.size();
        for (std::size_t i = 0; i < ranked.size(); ++i)
            if (precedes(entry, in[static_cast<std::size_t>(ranked[i])], static_cast<int>(i) >= lastShare)) {
                place = i;
                break;
            }
        ranked.insert(ranked.begin() + static_cast<std::ptrdiff_t>(place), static_cast<int>(k));
    }
}

std::vector<int> RankBySequences(const SChannelInput& in)
{
    const int n = static_cast<int>(in.keys.size());
    const bool columnChannel = in.columnChannel;
    const int channel = in.channel;
    int successorCount = 0, predecessorCount = 0;
    for (int i = 0; i < n; ++i) {
        successorCount = std::max(successorCount, in.successorOf[static_cast<std::size_t>(i)] + 1);
        predecessorCount = std::max(predecessorCount, in.predecessorOf[static_cast<std::size_t>(i)] + 1);
    }
    const int endCount = static_cast<int>(in.distinctEnds.size());
    const std::vector<SRankKeys>& keys = in.keys;
    const std::vector<int>& successorOf = in.successorOf;
    const std::vector<int>& predecessorOf = in.predecessorOf;
    // The ranked order, and in their ranked order the links of each successor, of each
    // predecessor and of each predecessor and successor row.
    CRankForest ranked(n), bySuccessor(n), byPredecessor(n), byEnd(n);
    int rankedRoot = -1;
    std::vector<int> successorRoot(static_cast<std::size_t>(successorCount), -1);
    std::vector<int> predecessorRoot(static_cast<std::size_t>(predecessorCount), -1);
    std::vector<int> endRoot(static_cast<std::size_t>(endCount), -1);
    const int none = std::numeric_limits<int>::max();
    for (int i = 0; i < n; ++i) {
        const std::size_t at = static_cast<std::size_t>(i);
        const SRankKeys& key = keys[at];
        int& successorGroup = successorRoot[static_cast<std::size_t>(successorOf[at])];
        int& predecessorGroup = predecessorRoot[static_cast<std::size_t>(predecessorOf[at])];
        const auto placeOf = [&](int node) { return node >= 0 ? ranked.Place(node) : none; };
        // The last ranked segment that shares an end with this one; it may pass those before it
        // only by the rules of links that share an end, and those after it only by the other.
        int lastShare = -1;
        if (successorGroup >= 0)
            lastShare = std::max(lastShare, ranked.Place(bySuccessor.Last(successorGroup)));
        if (predecessorGroup >= 0)
            lastShare = std::max(lastShare, ranked.Place(byPredecessor.Last(predecessorGroup)));
        // The first ranked segment of each group that this one goes before.
        int place = placeOf(bySuccessor.FirstAbove(successorGroup, 0, key.successor));
        place = std::min(place, placeOf(byPredecessor.FirstAbove(predecessorGroup, 0, key.predecessor)));
        int* endGroup = nullptr;
        if (columnChannel) {
            // Equal row spans of one predecessor: the same successor row, or the row as far
            // on the other side. The larger successor column first on the right, the smaller
            // on the left, the other way round within one successor row (a span above 0).
            endGroup = &endRoot[static_cast<std::size_t>(in.endOf[at])];
            const bool right = channel == kRight;
            const bool sameRowLargerFirst = key.span > 0 ? !right : right;
            place = std::min(place, placeOf(sameRowLargerFirst ? byEnd.FirstBelow(*endGroup, 0, key.successorColumn)
                                                               : byEnd.FirstAbove(*endGroup, 0, key.successorColumn)));
            const int mirror =
                key.span > 0 ? in.EndNumber({predecessorOf[at], 2 * in.predecessorRow[at] - in.successorRow[at]}) : -1;
            if (mirror >= 0) {
                const int mirrorGroup = endRoot[static_cast<std::size_t>(mirror)];
                place = std::min(place, placeOf(right ? byEnd.FirstBelow(mirrorGroup, 0, key.successorColumn)
                                                      : byEnd.FirstAbove(mirrorGroup, 0, key.successorColumn)));
            }
        }
        if (place == none)
            place = placeOf(ranked.FirstAbove(rankedRoot, lastShare + 1, key.neither));
        if (place == none)
            place = ranked.Size(rankedRoot);
        ranked.Insert(rankedRoot, place, i, key.neither);
        const auto before = [&](int node) { return ranked.Place(node) < place; };
        bySuccessor.Insert(successorGroup, bySuccessor.CountLeading(successorGroup, before), i, key.successor);
        byPredecessor.Insert(predecessorGroup, byPredecessor.CountLeading(predecessorGroup, before), i, key.predecessor);
        if (endGroup)
            byEnd.Insert(*endGroup, byEnd.CountLeading(*endGroup, before), i, key.successorColumn);
    }
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[static_cast<std::size_t>(ranked.Place(i))] = i;
    return order;
}

// The greatest track over the places of the extents' coordinates: over a range of places each
// raised alone (RaisePlace, MaxOverRange), or at one place within ranges raised whole
// (RaiseRange, MaxAtPlace).
class CTrackMaxima
{
public:
    explicit CTrackMaxima(int places)
    {
        while (m_size < places)
            m_size *= 2;
        m_tree.assign(2 * static_cast<std::size_t>(m_size), -1);
    }
    void RaisePlace(int place, int track)
    {
        for (std::size_t at = static_cast<std::size_t>(place + m_size); at > 0; at /= 2)
            m_tree[at] = std::max(m_tree[at], track);
    }
    int MaxOverRange(int first, int last) const
    {
        int best = -1;
        for (std::size_t low = static_cast<std::size_t>(first + m_size), high = static_cast<std::size_t>(last + m_size) + 1;
             low < high; low /= 2, high /= 2) {
            if (low & 1)
                best = std::max(best, m_tree[low++]);
            if (high & 1)
                best = std::max(best, m_tree[--high]);
        }
        return best;
    }
    void RaiseRange(int first, int last, int track)
    {
        for (std::size_t low = static_cast<std::size_t>(first + m_size), high = static_cast<std::size_t>(last + m_size) + 1;
             low < high; low /= 2, high /= 2) {
            if (low & 1) {
                m_tree[low] = std::max(m_tree[low], track);
                ++low;
            }
            if (high & 1) {
                --high;
                m_tree[high] = std::max(m_tree[high], track);
            }
        }
    }
    int MaxAtPlace(int place) const
    {
        int best = -1;
        for (std::size_t at = static_cast<std::size_t>(place + m_size); at > 0; at /= 2)
            best = std::max(best, m_tree[at]);
        return best;
    }

private:
    int m_size = 1;
    std::vector<int> m_tree;
};

void TrackDirect(const std::vector<SChannelSegment>& ranked)
{
    // The extents and tracks side by side, apart from the lines they belong to.
    struct SExtent
    {
        int low, high, track;
    };
    thread_local std::vector<SExtent> extents;
    extents.resize(ranked.size());
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        SExtent& current = extents[i];
        current.low = Low(*ranked[i].segment);
        current.high = High(*ranked[i].segment);
        int track = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const SExtent& earlier = extents[j];
            if (earlier.track < track)
                continue;
            const bool apart = (earlier.high <= current.low && earlier.low < current.low) || earlier.low > current.high;
            if (!apart)
                track = earlier.track + 1;
        }
        current.track = track;
        ranked[i].segment->track = track;
    }
}

void TrackOverExtents(const std::vector<SChannelSegment>& ranked)
{
    // An earlier segment meets this one unless it ends at or before this one's start while it
    // starts before it, or starts after this one's end: it starts within this one, or it starts
    // before this one's start and ends after it. The track is one above the greatest track of
    // the earlier segments that meet it (0 without any).
    std::vector<int> coordinates;
    coordinates.reserve(2 * ranked.size());
    for (const SChannelSegment& entry : ranked) {
        coordinates.push_back(Low(*entry.segment));
        coordinates.push_back(High(*entry.segment));
    }
    int places = 0;
    const std::vector<int> number = Number(coordinates, places);
    CTrackMaxima starts(places), spans(places);
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        const int low = number[2 * i], high = number[2 * i + 1];
        const int met = std::max(starts.MaxOverRange(low, high), spans.MaxAtPlace(low));
        const int track = met + 1;
        ranked[i].segment->track = track;
        starts.RaisePlace(low, track);
        if (high - low >= 2)
            spans.RaiseRange(low + 1, high - 1, track);
    }
}

} // namespace

std::vector<int> RankChannel(const std::vector<SChannelSegment>& segments, int channel, int directLimit)
{
    if (static_cast<int>(segments.size()) > directLimit)
        return RankBySequences(ReadChannel(segments, channel));
    std::vector<SDirectEntry> in;
    std::vector<int> ranked;
    RankDirect(segments, channel, in, ranked);
    return ranked;
}

void TrackRanked(const std::vector<SChannelSegment>& ranked, int directLimit)
{
    if (static_cast<int>(ranked.size()) <= directLimit)
        TrackDirect(ranked);
    else
        TrackOverExtents(ranked);
}

void TrackChannel(const std::vector<SChannelSegment>& segments, int channel)
{
    if (segments.size() == 1) {
        segments.front().segment->track = 0;
        return;
    }
    if (static_cast<int>(segments.size()) <= kDirectChannelLimit) {
        // Most channels: the comparisons over scratch kept from one channel to the next.
        thread_local std::vector<SDirectEntry> in;
        thread_local std::vector<int> order;
        thread_local std::vector<SChannelSegment> ranked;
        RankDirect(segments, channel, in, order);
        ranked.clear();
        for (const int i : order)
            ranked.push_back(segments[static_cast<std::size_t>(i)]);
        TrackDirect(ranked);
        return;
    }
    const std::vector<int> order = RankChannel(segments, channel, kDirectChannelLimit);
    std::vector<SChannelSegment> ranked;
    ranked.reserve(order.size());
    for (const int i : order)
        ranked.push_back(segments[static_cast<std::size_t>(i)]);
    TrackRanked(ranked, kDirectChannelLimit);
}
