/*
 * Builds the same synthetic project on each call. Outline rows are created first, then links are
 * drawn between detail rows and scheduled in whole days, and only at the end are dates, flags and
 * links written to the records. Until then everything is held by position in one list of detail
 * rows, and both passes depend on each link running from a lower position to a higher one.
 */
#pragma once

// The generated network plan of the network benchmarks: 10,000 tasks with 15,000 links
// (durations 1-10 days, predecessors among the 200 tasks before, 80 % finish-to-start, a
// quarter with lags; dates and Critical from a forward and backward pass) in 20 outline groups.

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace benchnet {

inline constexpr int kGroups = 20;
inline constexpr int kTasks = 10000;
inline constexpr int kLinks = 15000;

// Fills empty records with the plan; without links every task starts on the first day.
inline void FillNetworkPlan(CProjectRecords& records, bool withLinks)
{
    // The fixed seed and plain remainders, instead of library distributions, repeat the plan.
    // Adding or moving a draw changes every value drawn after it; without links the durations stay
    // the same but the percentages differ.
    std::mt19937 random(28);
    std::vector<int> leaves;
    // One place per group goes to its summary: 10000 / 20 - 1 = 499 details, so 9980 leaves and 20
    // summaries.
    const int perGroup = kTasks / kGroups - 1;
    int id = 0;
    for (int group = 0; group < kGroups; ++group) {
        ++id;
        records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        for (int i = 0; i < perGroup; ++i) {
            ++id;
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(id));
            leaves.push_back(index);
        }
    }
    records.RecomputeSummaryFlags();
    const std::size_t n = leaves.size();
    std::vector<int> duration(n), early(n, 0), late(n);
    for (std::size_t i = 0; i < n; ++i)
        duration[i] = 1 + static_cast<int>(random() % 10);
    struct SLink
    {
        std::size_t from, to;
        int type, lag;
    };
    std::vector<SLink> links;
    if (withLinks) {
        for (int k = 0; k < kLinks; ++k) {
            // Position 0 is never a successor, so at least one predecessor exists. With to = 5,
            // back is 1 to 5 and the predecessor lies at 0 to 4, which rules out cycles.
            const std::size_t to = 1 + random() % (n - 1);
            const std::size_t back = 1 + random() % std::min<std::size_t>(200, to);
            const int roll = static_cast<int>(random() % 100);
            const int type = roll < 80 ? 1 : roll < 87 ? 3 : roll < 94 ? 0 : 2;
            const int lag = random() % 4 == 0 ? static_cast<int>(random() % 3) : 0;
            links.push_back({to - back, to, type, lag});
        }
        // Ordered by successor, all links into a task come before any link out of it, so its early
        // start is final when read. Walked in reverse, the same holds for late starts.
        std::sort(links.begin(), links.end(), [](const SLink& a, const SLink& b) { return a.to < b.to; });
    }
    // Forward pass in days (predecessors always come first), then the backward pass.
    for (const SLink& link : links) {
        const int predStart = early[link.from], predFinish = early[link.from] + duration[link.from];
        int start = 0;
        switch (link.type) {
        case 1: start = predFinish + link.lag; break;
        case 3: start = predStart + link.lag; break;
        // Types 0 and 2 fix the successor's finish, so its duration is taken off. The result can
        // be negative; the maximum below keeps day 0 as the floor.
        case 0: start = predFinish + link.lag - duration[link.to]; break;
        default: start = predStart + link.lag - duration[link.to]; break;
        }
        early[link.to] = std::max(early[link.to], start);
    }
    int end = 0;
    for (std::size_t i = 0; i < n; ++i)
        end = std::max(end, early[i] + duration[i]);
    for (std::size_t i = 0; i < n; ++i)
        late[i] = end - duration[i];
    for (auto it = links.rbegin(); it != links.rend(); ++it)
        if (it->type == 1)
            late[it->from] = std::min(late[it->from], late[it->to] - it->lag - duration[it->from]);
    const double origin = MakeDateValue(2026, 1, 5).m_dt;
    for (std::size_t i = 0; i < n; ++i) {
        CTaskData* task = records.GetTaskDataAt(leaves[i]);
        // Days are added straight to the date value, with no calendar: early 3 and duration 2 give
        // origin + 3 to origin + 5.
        task->SetDate(FID_START, {origin + early[i], DATE_VALID});
        task->SetDate(FID_FINISH, {origin + early[i] + duration[i], DATE_VALID});
        task->SetFlag(FID_CRITICAL, late[i] <= early[i] ? 1 : 0);
        task->SetPercent(FID_PERCENT_COMPLETE, static_cast<int>(random() % 101));
    }
    for (const SLink& link : links)
        records.AddLink(records.GetTaskUidAt(leaves[link.from]), records.GetTaskUidAt(leaves[link.to]),
                        static_cast<std::int16_t>(link.type), MakePackedDuration(link.lag * 4800, DU_DAYS));
}

} // namespace benchnet
