// One insert and one delete in a project of 100,000 tasks joined by 150,000 links, with
// generated WBS codes; and an insert that recodes every task of a flat project.
#include "values/ProjectLocale.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kGroups = 1000;          // level 1: 1,000 summaries
constexpr int kSubgroups = 9;          // level 2: 9 summaries each
constexpr int kLeaves = 10;            // level 3: 10 tasks each; 100 tasks per group
constexpr int kLinkCount = 150000;

// Builds the outline with codes and random forward links between detail tasks.
void BuildProject(CProjectRecords& records)
{
    std::vector<int> leaves;
    int id = 0;
    const auto add = [&](int level) {
        ++id;
        const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), level, -1);
        records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(id));
        return index;
    };
    for (int g = 1; g <= kGroups; ++g) {
        const int group = add(1);
        records.GetTaskDataAt(group)->SetText(FID_WBS, std::to_string(g));
        for (int s = 1; s <= kSubgroups; ++s) {
            const int subgroup = add(2);
            records.GetTaskDataAt(subgroup)->SetText(FID_WBS, std::to_string(g) + "." + std::to_string(s));
            for (int l = 1; l <= kLeaves; ++l) {
                const int leaf = add(3);
                records.GetTaskDataAt(leaf)->SetText(
                    16, std::to_string(g) + "." + std::to_string(s) + "." + std::to_string(l));
                leaves.push_back(leaf);
            }
        }
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(id) + 1);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::size_t> pick(0, leaves.size() - 2);
    for (int k = 0; k < kLinkCount; ++k) {
        const std::size_t from = pick(random);
        std::uniform_int_distribution<std::size_t> ahead(from + 1, std::min(leaves.size() - 1, from + 200));
        records.AddLink(records.GetTaskUidAt(leaves[from]), records.GetTaskUidAt(leaves[ahead(random)]), 1,
                        MakePackedDuration(0, DU_DAYS));
    }
    records.RecomputeSummaryFlags();
}

// A detail task in the middle of the project, before its last sibling.
int MiddleTask(const CProjectRecords& records) { return records.TaskList().GetTaskCount() / 2 + 5; }

void BM_InsertTask(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records);
    std::vector<TaskKey> changed;
    for (auto _ : state) {
        const int reference = MiddleTask(records);
        const TaskKey key = records.InsertTask(reference, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
        state.PauseTiming();
        records.DeleteTaskRows(records.FindTaskIndexByUid(key), DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertTask)->Unit(benchmark::kMillisecond);

void BM_DeleteTask(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records);
    std::vector<TaskKey> changed;
    for (auto _ : state) {
        state.PauseTiming();
        const TaskKey key = records.InsertTask(MiddleTask(records), 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
        const int index = records.FindTaskIndexByUid(key);
        state.ResumeTiming();
        records.DeleteTaskRows(index, DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
    }
}
BENCHMARK(BM_DeleteTask)->Unit(benchmark::kMillisecond);

// A flat project: an insert at the top moves every task's position, so every code is renumbered.
void BM_InsertAtTopOfFlatProject(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    for (int i = 1; i <= kGroups * 100; ++i) {
        const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
        records.GetTaskDataAt(index)->SetText(FID_WBS, std::to_string(i));
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(kGroups * 100) + 1);
    std::vector<TaskKey> changed;
    for (auto _ : state) {
        const TaskKey key = records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
        state.PauseTiming();
        records.DeleteTaskRows(records.FindTaskIndexByUid(key), DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
        state.ResumeTiming();
    }
    state.counters["recoded"] = static_cast<double>(changed.size());
}
BENCHMARK(BM_InsertAtTopOfFlatProject)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
