// The ranking and tracks of one routing channel against the plain form they replace: each
// segment compared with every ranked one in turn, each track with every earlier segment.
#include "netlayout/ChannelTracks.h"
#include "netlayout/NetworkRouting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace reference {

enum Channel : int { kAbove = 1, kBelow = 2, kLeft = 3, kRight = 4 };

int Low(const SLinkSegment& s) { return std::min(s.from, s.to); }
int High(const SLinkSegment& s) { return std::max(s.from, s.to); }

// Kinds 3 and 18 count the column before the successor, the others the predecessor's own column,
// so a line of kind 3 into column 2 counts as 1. Precedes asks for this only when two lines have
// the same successor.
int ReferenceColumn(const CLinkLine& link)
{
    return link.kind == 3 || link.kind == 18 ? link.successorColumn - 1 : link.predecessorColumn;
}
int RowSpan(const CLinkLine& link) { return std::abs(link.successorRow - link.predecessorRow); }
int ColumnSpan(const CLinkLine& link) { return std::abs(link.successorColumn - link.predecessorColumn); }

// Two lines share an end when both leave one predecessor or both enter one successor. A task that
// ends one line and starts the other does not count.
bool ShareEnd(const CLinkLine& a, const CLinkLine& b) { return a.predecessor == b.predecessor || a.successor == b.successor; }

// Tells whether n goes in front of the ranked r. A common successor is tested first, so two lines
// between the same pair of tasks follow that rule and not the predecessor's. The comparisons are
// strict: a full tie gives false, and the later segment stays behind the ranked one.
bool Precedes(const CLinkLine& n, const CLinkLine& r, int channel, bool neitherAllowed)
{
    if (n.successor == r.successor) {
        const int nr = ReferenceColumn(n), rr = ReferenceColumn(r);
        if (channel == kLeft)
            return nr != rr ? nr > rr : RowSpan(n) > RowSpan(r);
        return nr != rr ? nr < rr : RowSpan(n) < RowSpan(r);
    }
    if (n.predecessor == r.predecessor) {
        const int nd = RowSpan(n), rd = RowSpan(r);
        if (channel == kRight || channel == kLeft) {
            if (nd != rd)
                return channel == kRight ? nd > rd : nd < rd;
            bool largerFirst = channel == kRight;
            // Equal spans in one row mean both lines turn the same way, and the column order
            // flips; in different rows one goes up and one down. From row 2 in the right channel,
            // successors at (4, 2) and (4, 4) rank column 2 first, while (4, 2) and (0, 4) rank
            // column 4 first.
            if (n.successorRow == r.successorRow && nd > 0)
                largerFirst = !largerFirst;
            return largerFirst ? n.successorColumn > r.successorColumn : n.successorColumn < r.successorColumn;
        }
        return n.successorColumn != r.successorColumn ? n.successorColumn < r.successorColumn : nd < rd;
    }
    if (!neitherAllowed)
        return false;
    // Without a common end, left is the exact reverse of right, and above, which is the default
    // branch, the reverse of below.
    switch (channel) {
    case kRight:
        return RowSpan(n) != RowSpan(r) ? RowSpan(n) < RowSpan(r) : n.predecessorColumn < r.predecessorColumn;
    case kLeft:
        return RowSpan(n) != RowSpan(r) ? RowSpan(n) > RowSpan(r) : n.predecessorColumn > r.predecessorColumn;
    case kBelow:
        return ColumnSpan(n) != ColumnSpan(r) ? ColumnSpan(n) < ColumnSpan(r) : n.predecessorRow < r.predecessorRow;
    default:
        return ColumnSpan(n) != ColumnSpan(r) ? ColumnSpan(n) > ColumnSpan(r) : n.predecessorRow > r.predecessorRow;
    }
}

// The ranked order as indices into the list; every segment's track.
std::vector<int> TrackChannel(const std::vector<SChannelSegment>& segments, int channel)
{
    std::vector<int> ranked;
    for (std::size_t k = 0; k < segments.size(); ++k) {
        const CLinkLine& link = *segments[k].link;
        // Stays -1 when no ranked segment has a common end, which opens every position to the
        // comparison of unrelated lines.
        int lastShare = -1;
        for (std::size_t i = 0; i < ranked.size(); ++i)
            if (ShareEnd(*segments[static_cast<std::size_t>(ranked[i])].link, link))
                lastShare = static_cast<int>(i);
        std::size_t place = ranked.size();
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            // In front of the last sharing segment, only a segment with a common end can be
            // displaced. With A, B, C ranked and a new line sharing just B's end, A is passed over
            // whatever its span, B is compared by the shared end and C by the spans.
            if (Precedes(link, *segments[static_cast<std::size_t>(ranked[i])].link, channel,
                         static_cast<int>(i) >= lastShare)) {
                place = i;
                break;
            }
        }
        ranked.insert(ranked.begin() + static_cast<std::ptrdiff_t>(place), static_cast<int>(k));
    }
    // Going in ranked order means every earlier segment already has its final track. The result is
    // one more than the highest track among the earlier segments not apart from this one, or 0 if
    // there are none.
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        SLinkSegment& current = *segments[static_cast<std::size_t>(ranked[i])].segment;
        int track = 0;
        for (std::size_t j = 0; j < i; ++j) {
            const SLinkSegment& earlier = *segments[static_cast<std::size_t>(ranked[j])].segment;
            if (earlier.track < track)
                continue;
            // Touching counts differently on the two sides. An earlier 0 to 2 and a current 2 to 4
            // are apart and may share a track; an earlier 2 to 4 and a current 0 to 2 are not. The
            // strict comparison of the lows keeps two equal points, such as 2 to 2 twice, from
            // passing as apart.
            const bool apart = (High(earlier) <= Low(current) && Low(earlier) < Low(current)) || Low(earlier) > High(current);
            if (!apart)
                track = std::max(track + 1, earlier.track + 1);
        }
        current.track = track;
    }
    return ranked;
}

} // namespace reference

namespace {

// A task with its one cell.
struct STask
{
    TaskKey key;
    int row, column;
};

// One line of a channel: its ends, kind and the extent of its one segment.
struct SLine
{
    int predecessor, successor; // indices into the tasks
    int kind;
    int from, to;
};

// Gives each link the keys and cells of its two tasks. Only segments[0] is filled, and with the
// same channel for every line, so one list makes up one channel.
std::vector<CLinkLine> MakeLinks(const std::vector<STask>& tasks, const std::vector<SLine>& lines, int channel)
{
    std::vector<CLinkLine> links(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const STask& p = tasks[static_cast<std::size_t>(lines[i].predecessor)];
        const STask& s = tasks[static_cast<std::size_t>(lines[i].successor)];
        CLinkLine& link = links[i];
        link.predecessor = p.key;
        link.successor = s.key;
        link.predecessorRow = p.row;
        link.predecessorColumn = p.column;
        link.successorRow = s.row;
        link.successorColumn = s.column;
        link.kind = lines[i].kind;
        link.segments[0] = SLinkSegment{-7, 0, channel, lines[i].from, lines[i].to};
    }
    return links;
}

// Ranking and tracks of both forms (the sequences, the comparisons of few segments) and the
// reference over copies of the same links.
void ExpectSameTracks(const std::vector<STask>& tasks, const std::vector<SLine>& lines)
{
    struct SForm
    {
        const char* name;
        // Zero or more is handed to RankChannel and TrackRanked; -1 never reaches them and selects
        // the TrackChannel call without a limit.
        int directLimit;
    };
    for (const SForm form : {SForm{"sequences", 0}, SForm{"comparisons", 1 << 30}, SForm{"chosen by size", -1}}) {
        for (int channel = 1; channel <= 4; ++channel) {
            SCOPED_TRACE(std::string(form.name) + ", channel " + std::to_string(channel));
            // Both copies start equal. The segment lists hold pointers into them, so neither
            // vector may be resized from here on.
            std::vector<CLinkLine> mine = MakeLinks(tasks, lines, channel), theirs = mine;
            std::vector<SChannelSegment> mineSegments, theirSegments;
            for (std::size_t i = 0; i < mine.size(); ++i) {
                mineSegments.push_back({&mine[i], &mine[i].segments[0]});
                theirSegments.push_back({&theirs[i], &theirs[i].segments[0]});
            }
            const std::vector<int> expected = reference::TrackChannel(theirSegments, channel);
            if (form.directLimit < 0) {
                // The unqualified name is the function under test, not the one in namespace
                // reference. No ranking is read from it, so this form is judged by its tracks
                // alone.
                TrackChannel(mineSegments, channel);
            } else {
                const std::vector<int> order = RankChannel(mineSegments, channel, form.directLimit);
                ASSERT_EQ(order, expected);
                // TrackRanked gets no channel to rank by, so the segments have to be handed over
                // in ranked order.
                std::vector<SChannelSegment> ranked;
                for (const int i : order)
                    ranked.push_back(mineSegments[static_cast<std::size_t>(i)]);
                TrackRanked(ranked, form.directLimit);
            }
            // A failed ASSERT leaves only this helper, so a caller that loops has to ask
            // HasFatalFailure itself.
            for (std::size_t i = 0; i < mine.size(); ++i)
                ASSERT_EQ(mine[i].segments[0].track, theirs[i].segments[0].track) << "segment " << i;
        }
    }
}

// Tasks on a small grid, so that rows, columns and spans repeat.
std::vector<STask> GridTasks(int count, int rows, int columns, std::mt19937& random)
{
    // Keys count up from 100 and stay distinct, while several tasks may fall on one cell. Both
    // rows and columns are divisors and must be at least 1.
    std::vector<STask> tasks;
    for (int i = 0; i < count; ++i)
        tasks.push_back({static_cast<TaskKey>(100 + i), static_cast<int>(random() % static_cast<unsigned>(rows)),
                         static_cast<int>(random() % static_cast<unsigned>(columns))});
    return tasks;
}

// Draws both ends from the indices below tasks. Nothing keeps them apart, so a line may lead from
// a task to itself, and from may exceed to. Both tasks and reach must be at least 1.
std::vector<SLine> RandomLines(int count, int tasks, int reach, std::mt19937& random)
{
    // Kinds 3 and 18 take the successor's side in ReferenceColumn, the other seven the
    // predecessor's.
    static const int kinds[] = {1, 2, 3, 4, 6, 9, 17, 18, 19};
    std::vector<SLine> lines;
    for (int i = 0; i < count; ++i) {
        SLine line;
        line.predecessor = static_cast<int>(random() % static_cast<unsigned>(tasks));
        line.successor = static_cast<int>(random() % static_cast<unsigned>(tasks));
        line.kind = kinds[random() % std::size(kinds)];
        line.from = static_cast<int>(random() % static_cast<unsigned>(reach));
        line.to = static_cast<int>(random() % static_cast<unsigned>(reach));
        lines.push_back(line);
    }
    return lines;
}

} // namespace

TEST(NetworkChannelTracks, NamedChannelsRankAndTrackAsThePlainForm)
{
    // Tasks: 0 and 1 share a row, 2 lies below them, 3 above, 4 as far below as 3 lies above.
    const std::vector<STask> tasks = {{10, 2, 0}, {11, 2, 3}, {12, 4, 2}, {13, 0, 4}, {14, 4, 4}, {15, 2, 1}};
    struct SCase
    {
        const char* name;
        std::vector<SLine> lines;
    };
    const std::vector<SCase> cases = {
        {"no segment", {}},
        {"one segment", {{0, 2, 2, 2, 4}}},
        {"into one successor by reference column and span", {{0, 2, 2, 2, 4}, {5, 2, 2, 2, 4}, {1, 2, 3, 2, 4}, {3, 2, 1, 0, 4}}},
        {"out of one predecessor, equal spans in one row and mirrored",
         {{0, 2, 2, 2, 4}, {0, 4, 2, 2, 4}, {0, 3, 2, 0, 2}, {0, 2, 9, 2, 4}, {0, 1, 2, 2, 2}}},
        {"out of one predecessor in its own row", {{0, 1, 2, 2, 2}, {0, 5, 2, 2, 2}, {0, 1, 4, 2, 2}}},
        {"a shared end holds a line back behind lines it shares nothing with",
         {{0, 2, 2, 2, 4}, {3, 4, 2, 0, 4}, {1, 5, 2, 2, 2}, {0, 4, 2, 2, 4}, {5, 3, 1, 0, 2}}},
        {"the same pair of tasks twice", {{0, 2, 2, 2, 4}, {0, 2, 3, 2, 4}, {0, 2, 2, 2, 4}}},
        {"segments touching at their ends", {{0, 2, 2, 2, 4}, {3, 1, 2, 0, 2}, {5, 4, 2, 4, 6}, {1, 3, 2, 4, 4}}},
        {"reversed extents", {{2, 0, 2, 4, 2}, {4, 3, 2, 4, 0}, {1, 5, 6, 3, 1}}},
    };
    for (const SCase& test : cases) {
        SCOPED_TRACE(test.name);
        ExpectSameTracks(tasks, test.lines);
    }
}

TEST(NetworkChannelTracks, GeneratedChannelsWithManyTiesRankAndTrackAsThePlainForm)
{
    // The fixed seed repeats the same channels on every run, so a round number in a failure is
    // enough to find its input again.
    std::mt19937 random(45);
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // Few tasks on few rows and columns and short extents: shared ends, equal spans and
        // equal extents everywhere.
        const int taskCount = 2 + round % 9;
        const std::vector<STask> tasks = GridTasks(taskCount, 1 + round % 5, 1 + round % 4, random);
        ExpectSameTracks(tasks, RandomLines(1 + round % 60, taskCount, 2 + round % 7, random));
        if (HasFatalFailure())
            return;
    }
}

TEST(NetworkChannelTracks, OneTaskWithManyLinesRanksAsThePlainForm)
{
    // Every segment shares the hub's end, the case the plain form took the square of.
    std::mt19937 random(7);
    std::vector<STask> tasks = GridTasks(400, 40, 12, random);
    std::vector<SLine> lines = RandomLines(1500, 400, 40, random);
    // Every third line enters task 0 and the others leave it: 500 in, 1000 out. The first group
    // shares a successor, the second a predecessor.
    for (std::size_t i = 0; i < lines.size(); ++i)
        (i % 3 == 0 ? lines[i].successor : lines[i].predecessor) = 0;
    ExpectSameTracks(tasks, lines);
}

TEST(NetworkChannelTracks, EveryChannelOfALineListTracksAsThePlainForm)
{
    // Lines of up to three segments in channels of a few rows and columns (an index below 0 now
    // and then, which no table of channels holds), against the plain form channel by channel in
    // the order rows above and below, then columns left and right, each channel's segments in
    // list order.
    std::mt19937 random(11);
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        const std::vector<STask> tasks = GridTasks(2 + round % 7, 1 + round % 4, 1 + round % 5, random);
        std::vector<SLine> lines = RandomLines(1 + round % 50, static_cast<int>(tasks.size()), 2 + round % 6, random);
        std::vector<CLinkLine> mine = MakeLinks(tasks, lines, 1);
        for (CLinkLine& link : mine)
            for (SLinkSegment& segment : link.segments) {
                // Channel 0 stands for a segment in no channel; such segments are left out of the
                // list built below.
                segment.channel = random() % 5 == 0 ? 0 : 1 + static_cast<int>(random() % 4);
                segment.index = static_cast<int>(random() % 3) - (round % 10 == 0 ? 1 : 0);
                segment.from = static_cast<int>(random() % 5);
                segment.to = static_cast<int>(random() % 5);
            }
        // Copied before AssignTracks runs, so segments of channel 0 keep their starting track here
        // and the closing comparison expects the same of AssignTracks.
        std::vector<CLinkLine> theirs = mine;
        AssignTracks(mine);
        struct SKeyed
        {
            // The first number counts two channels per row or column, the second tells rows from
            // columns. Index 1 gives 2 for both above and left, which would merge without the
            // second number.
            std::pair<int, int> key;
            SChannelSegment ref;
        };
        std::vector<SKeyed> keyed;
        for (CLinkLine& link : theirs)
            for (SLinkSegment& segment : link.segments)
                if (segment.channel != 0)
                    keyed.push_back({{segment.channel <= 2 ? segment.index * 2 + segment.channel - 1
                                                           : segment.index * 2 + segment.channel - 3,
                                      segment.channel <= 2 ? 0 : 1},
                                     {&link, &segment}});
        // The sort must be stable: ties in the ranking are settled by list order, so a shuffled
        // channel could get other tracks.
        std::stable_sort(keyed.begin(), keyed.end(), [](const SKeyed& a, const SKeyed& b) { return a.key < b.key; });
        // Each pass takes one run of equal keys. A run holds at least one segment and only one
        // channel number, so the front segment can supply it.
        for (std::size_t first = 0; first < keyed.size();) {
            std::vector<SChannelSegment> channel;
            std::size_t end = first;
            while (end < keyed.size() && keyed[end].key == keyed[first].key)
                channel.push_back(keyed[end++].ref);
            reference::TrackChannel(channel, channel.front().segment->channel);
            first = end;
        }
        for (std::size_t i = 0; i < mine.size(); ++i)
            for (int k = 0; k < 3; ++k)
                ASSERT_EQ(mine[i].segments[k].track, theirs[i].segments[k].track) << "line " << i << " segment " << k;
    }
}
