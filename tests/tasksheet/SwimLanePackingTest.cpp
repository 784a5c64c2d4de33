#include "tasksheet/SwimLanePacking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

SLaneBar Bar(int start, int end, bool milestone = false) { return SLaneBar{start, end, milestone, {}}; }

// The plain procedure: for each candidate row, collect the bars already there sorted by start
// and look for room from the left. The reference of the indexed packing.
std::vector<SLanePlace> PackByCollecting(const std::vector<SLaneBar>& bars, bool clearance, bool packMilestones)
{
    const int c = clearance ? 1 : -1;
    std::vector<SLanePlace> places(bars.size());
    int lastMilestoneRow = -1;
    for (std::size_t i = 0; i < bars.size(); ++i) {
        const SLaneBar& bar = bars[i];
        const bool below = packMilestones && !bar.milestone;
        int row = below ? lastMilestoneRow + 1 : 0;
        int linked = -1;
        for (const int p : bar.predecessors)
            if (places[static_cast<std::size_t>(p)].row >= 0 && !(below && bars[static_cast<std::size_t>(p)].milestone))
                linked = linked < 0 ? places[static_cast<std::size_t>(p)].row : std::min(linked, places[static_cast<std::size_t>(p)].row);
        if (linked >= 0)
            row = linked;
        for (;; ++row) {
            std::vector<std::size_t> there;
            for (std::size_t j = 0; j < i; ++j)
                if (places[j].row == row)
                    there.push_back(j);
            std::sort(there.begin(), there.end(), [&](std::size_t a, std::size_t b) { return places[a].slot < places[b].slot; });
            auto shiftFrom = [&](std::size_t from) {
                for (std::size_t k = from; k < there.size(); ++k)
                    ++places[there[k]].slot;
            };
            int slot = -1;
            if (there.empty()) {
                slot = 0;
            } else if (bar.end + c < bars[there.front()].start - c) {
                slot = 0;
                shiftFrom(0);
            } else if (bar.start - c > bars[there.back()].end + c) {
                slot = places[there.back()].slot + 1;
            } else {
                for (std::size_t k = 0; k + 1 < there.size(); ++k)
                    if (bars[there[k]].end + c < bar.start - c && bar.end + c < bars[there[k + 1]].start - c) {
                        slot = places[there[k]].slot + 1;
                        shiftFrom(k + 1);
                        break;
                    }
            }
            if (slot < 0)
                continue;
            places[i] = {row, slot};
            if (packMilestones && bar.milestone)
                lastMilestoneRow = row;
            break;
        }
    }
    return places;
}

std::vector<std::pair<int, int>> Pairs(const std::vector<SLanePlace>& places)
{
    std::vector<std::pair<int, int>> out;
    for (const SLanePlace& p : places)
        out.emplace_back(p.row, p.slot);
    return out;
}

TEST(SwimLanePacking, RowsAndSlots)
{
    using P = std::vector<std::pair<int, int>>;
    EXPECT_EQ(Pairs(PackLaneBars({Bar(0, 100), Bar(50, 150), Bar(200, 300)}, true, false)), (P{{0, 0}, {1, 0}, {0, 1}}));
    // Touching bars share a row only without dependency lines.
    EXPECT_EQ(Pairs(PackLaneBars({Bar(0, 100), Bar(100, 200)}, false, false)), (P{{0, 0}, {0, 1}}));
    EXPECT_EQ(Pairs(PackLaneBars({Bar(0, 100), Bar(100, 200)}, true, false)), (P{{0, 0}, {1, 0}}));
    // A bar linked to a placed sibling tries that sibling's row first.
    std::vector<SLaneBar> linked = {Bar(0, 100), Bar(0, 100), Bar(300, 400)};
    linked[2].predecessors = {1};
    EXPECT_EQ(Pairs(PackLaneBars(linked, true, false)), (P{{0, 0}, {1, 0}, {1, 1}}));
    // Milestones first; the other bars start below their rows.
    std::vector<SLaneBar> milestones = {Bar(10, 11, true), Bar(500, 501, true), Bar(0, 100)};
    EXPECT_EQ(Pairs(PackLaneBars(milestones, true, true)), (P{{0, 0}, {0, 1}, {1, 0}}));
    // A bar before the first of a row takes slot 0; the others move up.
    EXPECT_EQ(Pairs(PackLaneBars({Bar(200, 300), Bar(0, 100)}, true, false)), (P{{0, 1}, {0, 0}}));
}

// Over generated lanes (ties, touching bars, links to siblings, milestones) the indexed packing
// places every bar on the row and slot of the plain procedure, and the bars of a row never
// overlap after their clearance.
TEST(SwimLanePacking, GeneratedLanesAgreeWithCollecting)
{
    std::mt19937 random(113);
    for (int lane = 0; lane < 300; ++lane) {
        const bool clearance = random() % 2;
        const bool packMilestones = random() % 3 == 0;
        std::vector<SLaneBar> bars(1 + random() % 60);
        for (std::size_t i = 0; i < bars.size(); ++i) {
            SLaneBar& bar = bars[i];
            bar.milestone = random() % 5 == 0;
            bar.start = static_cast<int>(random() % 40) * 10 + (random() % 3 == 0 ? 1 : 0);
            bar.end = bar.start + (bar.milestone ? 1 : 1 + static_cast<int>(random() % 6) * 10);
        }
        // Milestones first when they are packed apart; links to bars placed earlier.
        if (packMilestones)
            std::stable_partition(bars.begin(), bars.end(), [](const SLaneBar& b) { return b.milestone; });
        for (std::size_t i = 1; i < bars.size(); ++i)
            if (random() % 4 == 0)
                bars[i].predecessors.push_back(static_cast<int>(random() % i));
        const auto places = PackLaneBars(bars, clearance, packMilestones);
        ASSERT_EQ(Pairs(places), Pairs(PackByCollecting(bars, clearance, packMilestones))) << "lane " << lane;
        const int c = clearance ? 1 : -1;
        for (std::size_t a = 0; a < bars.size(); ++a)
            for (std::size_t b = 0; b < bars.size(); ++b) {
                if (a != b && places[a].row == places[b].row && places[a].slot < places[b].slot) {
                    EXPECT_LT(bars[a].end + c, bars[b].start - c);
                }
            }
    }
}

TEST(SwimLanePacking, SlotsAreWideForOneLongLane)
{
    std::vector<SLaneBar> bars(40000);
    for (std::size_t i = 0; i < bars.size(); ++i)
        bars[i] = Bar(static_cast<int>(i) * 10, static_cast<int>(i) * 10 + 5);
    const auto places = PackLaneBars(bars, true, false);
    EXPECT_EQ(places.back().row, 0);
    EXPECT_EQ(places.back().slot, 39999);
}

} // namespace
