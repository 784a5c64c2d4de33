// Dependencies of a 100,000-task project with 150,000 links: queries from both ends for every
// task, and copying every summary's links onto its detail tasks as the scheduler does.
#include "structure/DependencyLink.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kTaskCount = 100000;
constexpr int kGroupSize = 10; // one summary over nine detail tasks

struct SLinkSpec {
    TaskKey from, to;
};

// Summaries chained one after the other, each group's detail tasks in a chain, forward links
// between detail tasks of nearby groups, and one loop among the last tasks.
std::vector<SLinkSpec> MakeLinks()
{
    std::vector<SLinkSpec> links;
    std::mt19937 random(7);
    for (int task = 1; task + kGroupSize <= kTaskCount; task += kGroupSize)
        links.push_back({static_cast<TaskKey>(task), static_cast<TaskKey>(task + kGroupSize)});
    for (int task = 1; task <= kTaskCount; ++task) {
        if (task % kGroupSize != 1 && task % kGroupSize != 0)
            links.push_back({static_cast<TaskKey>(task), static_cast<TaskKey>(task + 1)});
    }
    while (links.size() < 149999) {
        const int from = 2 + static_cast<int>(random() % (kTaskCount - 200));
        const int to = from + 1 + static_cast<int>(random() % 150);
        if (from % kGroupSize != 1 && to % kGroupSize != 1)
            links.push_back({static_cast<TaskKey>(from), static_cast<TaskKey>(to)});
    }
    links.push_back({kTaskCount, kTaskCount - 3});
    return links;
}

void BuildProject(CProjectRecords& records)
{
    for (int i = 1; i <= kTaskCount; ++i)
        records.CreateTaskData(i, static_cast<TaskKey>(i), i % kGroupSize == 1 ? 1 : 2, -1);
    records.RecomputeSummaryFlags();
}

void SetLinks(CProjectRecords& records, const std::vector<SLinkSpec>& links)
{
    records.DeleteAllLinks();
    for (const SLinkSpec& link : links)
        records.AddLink(link.from, link.to, LT_FINISH_START, 0);
}

void BM_QueriesFromEitherEnd(benchmark::State& state)
{
    CProjectRecords records;
    BuildProject(records);
    SetLinks(records, MakeLinks());
    std::vector<int> indices;
    std::vector<TaskKey> keys;
    for (auto _ : state) {
        for (TaskKey key = 1; key <= kTaskCount; ++key) {
            indices.clear();
            keys.clear();
            records.GetLinksToTask(key, indices);
            records.GetLinksFromTask(key, indices);
            records.GetPredecessorKeys(key, keys);
            records.GetSuccessorKeys(key, keys);
        }
        benchmark::DoNotOptimize(indices.size() + keys.size());
    }
}
BENCHMARK(BM_QueriesFromEitherEnd)->Unit(benchmark::kMillisecond);

void BM_SummaryLinksForEveryTask(benchmark::State& state)
{
    CProjectRecords records;
    BuildProject(records);
    const std::vector<SLinkSpec> links = MakeLinks();
    for (auto _ : state) {
        state.PauseTiming();
        SetLinks(records, links);
        state.ResumeTiming();
        for (int index = 0; index < records.GetTaskCount(); ++index)
            records.AddSummaryLinksToChildren(index);
        state.counters["links_after"] = static_cast<double>(records.Links().Count());
    }
}
BENCHMARK(BM_SummaryLinksForEveryTask)->Unit(benchmark::kMillisecond);

void BM_FindLinkLoop(benchmark::State& state)
{
    CProjectRecords records;
    BuildProject(records);
    SetLinks(records, MakeLinks());
    std::vector<TaskKey> keys;
    for (auto _ : state)
        benchmark::DoNotOptimize(records.FindLinkLoop(keys));
    state.counters["tasks_on_loops"] = static_cast<double>(keys.size());
}
BENCHMARK(BM_FindLinkLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
