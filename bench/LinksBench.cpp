// Dependencies of projects of 25,000, 100,000 and 200,000 tasks with 1.5 links per task: queries
// from both ends for every task, copying every summary's links onto its detail tasks as the
// scheduler does for a run, and the loop search; beside the integer-minute pass of the scheduler
// benchmark's network of the same size (IntegerPass.h), the machine's reference for the ratios.
#include "IntegerPass.h"

#include "structure/DependencyLink.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr int kGroupSize = 10; // one summary over nine detail tasks

struct SLinkSpec {
    TaskKey from, to;
};

// Summaries chained one after the other, each group's detail tasks in a chain, forward links
// between detail tasks of nearby groups, and one loop among the last tasks.
std::vector<SLinkSpec> MakeLinks(int taskCount)
{
    std::vector<SLinkSpec> links;
    std::mt19937 random(7);
    for (int task = 1; task + kGroupSize <= taskCount; task += kGroupSize)
        links.push_back({static_cast<TaskKey>(task), static_cast<TaskKey>(task + kGroupSize)});
    for (int task = 1; task <= taskCount; ++task) {
        if (task % kGroupSize != 1 && task % kGroupSize != 0)
            links.push_back({static_cast<TaskKey>(task), static_cast<TaskKey>(task + 1)});
    }
    const std::size_t total = static_cast<std::size_t>(taskCount) * 3 / 2;
    while (links.size() + 1 < total) {
        const int from = 2 + static_cast<int>(random() % static_cast<unsigned>(taskCount - 200));
        const int to = from + 1 + static_cast<int>(random() % 150);
        if (from % kGroupSize != 1 && to % kGroupSize != 1)
            links.push_back({static_cast<TaskKey>(from), static_cast<TaskKey>(to)});
    }
    links.push_back({static_cast<TaskKey>(taskCount), static_cast<TaskKey>(taskCount - 3)});
    return links;
}

void BuildProject(CProjectRecords& records, int taskCount)
{
    for (int i = 1; i <= taskCount; ++i)
        records.CreateTaskData(i, static_cast<TaskKey>(i), i % kGroupSize == 1 ? 1 : 2, -1);
    records.RecomputeSummaryFlags();
    for (const SLinkSpec& link : MakeLinks(taskCount))
        records.AddLink(link.from, link.to, LT_FINISH_START, 0);
}

void BM_IntegerPass(benchmark::State& state)
{
    const benchnet::SNetwork net = benchnet::MakeNetwork(static_cast<int>(state.range(0)), false);
    benchnet::SPlainPass pass(net);
    for (auto _ : state)
        benchmark::DoNotOptimize(pass.Run());
}

void BM_QueriesFromEitherEnd(benchmark::State& state)
{
    const int taskCount = static_cast<int>(state.range(0));
    CProjectRecords records{CProjectServices()};
    BuildProject(records, taskCount);
    std::vector<int> indices;
    std::vector<TaskKey> keys;
    for (auto _ : state) {
        for (TaskKey key = 1; key <= static_cast<TaskKey>(taskCount); ++key) {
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

// The scheduler's copying for a run: the project's list is copied and every summary's links go
// onto its detail tasks in one pass over the copy.
void BM_SummaryLinksForARun(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CDependencyLinks run(records.Links().List());
        records.Links().AddAllSummaryLinksToChildren(run);
        state.counters["links_after"] = static_cast<double>(run.Count());
        benchmark::DoNotOptimize(run.Count());
    }
}

void BM_FindLinkLoop(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records, static_cast<int>(state.range(0)));
    std::vector<TaskKey> keys;
    for (auto _ : state)
        benchmark::DoNotOptimize(records.FindLinkLoop(keys));
    state.counters["tasks_on_loops"] = static_cast<double>(keys.size());
}

BENCHMARK(BM_IntegerPass)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QueriesFromEitherEnd)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SummaryLinksForARun)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindLinkLoop)->Arg(25000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
