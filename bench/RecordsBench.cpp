// Builds a project of 100,000 tasks and reads every task's Name, Start and Duration as text.
#include "values/ProjectLocale.h"
#include "records/ProjectRecords.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

// Measures the task records at their basic uses: creating them, with the memory each takes,
// formatting fields as text, and finding tasks by unique ID. All benchmarks share BuildProject,
// which gives task i the ID and key i, so the reading loops can count from 1 to kTaskCount.
constexpr int kTaskCount = 100000;

void BuildProject(CProjectRecords& records)
{
    for (int i = 1; i <= kTaskCount; ++i) {
        // Every fifth task is at level 1 and the rest at level 2: tasks 1 to 4 are at 2, task 5 at
        // 1.
        const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), 1 + (i % 5 == 0 ? 0 : 1), -1);
        CTaskData* task = records.GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        // The day stays within 1 to 28, so it exists in every month.
        task->SetDate(FID_START, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 8));
        // Durations run from 480 to 4,320, that is 1 to 9 days of 480 minutes; task 1 gets 960.
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 9), DU_DAYS));
    }
}

void BM_BuildProject(benchmark::State& state)
{
    for (auto _ : state) {
        const std::size_t before = mallinfo2().uordblks;
        // Created and destroyed inside the loop, so the time includes the teardown.
        CProjectRecords records{CProjectServices()};
        BuildProject(records);
        // The task records come from their own pool of large-page blocks, outside the heap.
        const std::size_t after = mallinfo2().uordblks + static_cast<std::size_t>(records.TaskList().GetTaskCount()) * sizeof(CTaskData);
        state.counters["bytes_per_task"] = static_cast<double>(after - before) / kTaskCount;
        benchmark::DoNotOptimize(records.TaskList().GetTaskCount());
    }
}
BENCHMARK(BM_BuildProject)->Unit(benchmark::kMillisecond);

void BM_ReadNameStartDurationText(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records);
    std::string text;
    for (auto _ : state) {
        std::size_t total = 0;
        for (int i = 1; i <= kTaskCount; ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            for (int field : {static_cast<int>(FID_NAME), 35, static_cast<int>(FID_DURATION)}) {
                records.TaskFieldText(text, task, field, 0, -1);
                total += text.size();
            }
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadNameStartDurationText)->Unit(benchmark::kMillisecond);

void BM_FindTaskIndexByUid(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records);
    for (auto _ : state) {
        // With every key i found at index i the sum is 5,000,050,000, more than a 32-bit int
        // holds.
        long sum = 0;
        for (int i = 1; i <= kTaskCount; ++i)
            sum += records.FindTaskIndexByUid(static_cast<TaskKey>(i));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FindTaskIndexByUid)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
