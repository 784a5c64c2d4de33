/*
 * Packs bars first fit, one at a time in input order: a candidate row is chosen from the
 * milestones and the placed predecessors, then rows are tried downwards until one has a gap. Rows
 * stay sorted from left to right, which the end tests and the binary search rely on.
 */
#include "tasksheet/SwimLanePacking.h"

#include <algorithm>

namespace {

// Holds the bar's plain extent and its input index; the clearance is added only when comparing.
struct SPlaced
{
    int start;
    int end;
    int bar;
};

} // namespace

std::vector<SLanePlace> PackLaneBars(const std::vector<SLaneBar>& bars, bool clearance, bool packMilestones)
{
    // Applied to both bars of a comparison. After a bar ending at 10, the next can start from 13
    // with clearance and from 9 without.
    const int c = clearance ? 1 : -1;
    std::vector<SLanePlace> places(bars.size());
    std::vector<std::vector<SPlaced>> rows;
    int lastMilestoneRow = -1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const SLaneBar& bar = bars[i];
        const bool belowMilestones = packMilestones && !bar.milestone;
        int row = belowMilestones ? lastMilestoneRow + 1 : 0;
        int linkedRow = -1;
        for (const int p : bar.predecessors) {
            // A predecessor later in the input still has row -1 and is passed over, so the input
            // order affects the result.
            if (p < 0 || static_cast<std::size_t>(p) >= bars.size() || places[static_cast<std::size_t>(p)].row < 0)
                continue;
            // Such a link would start the search in a milestone's row.
            if (belowMilestones && bars[static_cast<std::size_t>(p)].milestone)
                continue;
            const int used = places[static_cast<std::size_t>(p)].row;
            linkedRow = linkedRow < 0 ? used : std::min(linkedRow, used);
        }
        if (linkedRow >= 0)
            row = linkedRow;
        const int s = bar.start - c, e = bar.end + c; // the bar with its clearance
        for (;; ++row) {
            // A new row is empty and takes the bar at once, so the search always ends.
            if (row >= static_cast<int>(rows.size()))
                rows.resize(static_cast<std::size_t>(row) + 1);
            std::vector<SPlaced>& placed = rows[static_cast<std::size_t>(row)];
            std::size_t at = placed.size() + 1; // none yet
            if (placed.empty() || e < placed.front().start - c) {
                at = 0;
            } else if (s > placed.back().end + c) {
                at = placed.size();
            } else {
                // The first gap that fits: its left neighbour starts at most at the bar's start
                // (plus the clearance) and its right one at least there, so only the bars
                // around the bar's start are looked at.
                auto first = std::lower_bound(placed.begin(), placed.end(), s - 2 * std::abs(c) - 1,
                                              [](const SPlaced& p, int x) { return p.start < x; });
                std::size_t k = static_cast<std::size_t>(first - placed.begin());
                // One step back, because the gap's left neighbour may start well before the
                // searched point; a gap further left closes before the bar ends.
                k = k > 0 ? k - 1 : 0;
                for (; k + 1 < placed.size() && placed[k].start <= bar.start + 2; ++k)
                    if (placed[k].end + c < s && e < placed[k + 1].start - c) {
                        at = k + 1;
                        break;
                    }
            }
            if (at > placed.size())
                continue;
            placed.insert(placed.begin() + static_cast<std::ptrdiff_t>(at), SPlaced{bar.start, bar.end, static_cast<int>(i)});
            places[i].row = row;
            if (packMilestones && bar.milestone)
                lastMilestoneRow = row;
            break;
        }
    }
    // Slots are numbered last, since each insertion shifts the bars to its right.
    for (const std::vector<SPlaced>& placed : rows)
        for (std::size_t k = 0; k < placed.size(); ++k)
            places[static_cast<std::size_t>(placed[k].bar)].slot = static_cast<std::int32_t>(k);
    return places;
}
