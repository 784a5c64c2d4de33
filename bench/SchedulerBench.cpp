// The critical-path calculation of generated projects of 10,000, 100,000 and 200,000 tasks
// against a plain forward and backward pass over integer working minutes on the same network
// (IntegerPass.h), on the standard calendar. The mixed variant adds summary tasks with links of
// their own, as-late-as-possible tasks, dated constraints and actual starts. A Duration edit of one
// task is timed rescheduled after the edit and calculated in full, and the reschedule after a task
// inserted, deleted and moved.
#include "BenchProject.h"

#include "values/ProjectLocale.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <string>
#include <vector>

// Heap use while counting is on: the bytes taken since it was switched on (blocks freed that were
// taken before count against it) and the highest that reached. The program runs one thread.
namespace heapcount {
bool g_on = false;
std::int64_t g_inUse = 0, g_peak = 0;
void Start()
{
    g_inUse = g_peak = 0;
    g_on = true;
}
} // namespace heapcount

void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (!block)
        throw std::bad_alloc();
    if (heapcount::g_on) {
        heapcount::g_inUse += static_cast<std::int64_t>(malloc_usable_size(block));
        heapcount::g_peak = std::max(heapcount::g_peak, heapcount::g_inUse);
    }
    return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept
{
    if (block && heapcount::g_on)
        heapcount::g_inUse -= static_cast<std::int64_t>(malloc_usable_size(block));
    std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }

namespace {

using benchnet::kDay;
using benchnet::MakeNetwork;
using benchnet::SNetwork;
using benchnet::SPlainPass;

void BuildProject(CProjectRecords& p, const SNetwork& net, bool mixed)
{
    benchnet::SetUpProject(p);
    std::size_t nextSummary = 0;
    int summaryEnd = 0;
    for (int i = 1; i < static_cast<int>(net.durations.size()); ++i) {
        int level = i <= summaryEnd ? 2 : 1;
        if (nextSummary < net.summaries.size() && net.summaries[nextSummary] == i) {
            level = 1;
            summaryEnd = i + 10;
            ++nextSummary;
        }
        const int index = p.CreateTaskData(i, static_cast<TaskKey>(i), level, -1);
        p.GetTaskDataAt(index)->SetDuration(FID_DURATION,
                                            MakePackedDuration(net.durations[static_cast<std::size_t>(i)], DU_DAYS));
    }
    p.RecomputeSummaryFlags();
    if (mixed) {
        for (int i = 1; i < p.TaskList().GetTaskCount(); ++i) {
            CTaskData* task = p.GetTaskDataAt(i);
            if (task->GetFlag(FID_SUMMARY))
                continue;
            if (i % 25 == 3)
                task->SetEnum(FID_CONSTRAINT_TYPE, CT_AS_LATE_AS_POSSIBLE);
            if (i % 25 == 7) {
                task->SetEnum(FID_CONSTRAINT_TYPE, static_cast<unsigned>(2 + i % 6));
                task->SetDate(FID_CONSTRAINT_DATE, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 10, 30));
            }
            if (i % 50 == 11)
                task->SetDate(FID_ACTUAL_START, MakeDateValue(2024, 1, 8 + i % 20, 9));
        }
    }
    benchnet::AddNetworkLinks(p, net);
    // Links of summary tasks: every tenth summary follows the task before it.
    for (std::size_t s = 0; s < net.summaries.size(); s += 10)
        if (net.summaries[s] > 1)
            p.AddLink(static_cast<TaskKey>(net.summaries[s] - 1), static_cast<TaskKey>(net.summaries[s]), 1, 0);
}

void BM_PlainPasses(benchmark::State& state)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    SPlainPass pass(net);
    for (auto _ : state)
        benchmark::DoNotOptimize(pass.Run());
}

// A first calculation of a fresh project: every result is written.
void CalculateFresh(benchmark::State& state, bool mixed)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), mixed);
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<CProjectRecords>(benchnet::ScheduledServices());
        BuildProject(*project, net, mixed);
        state.ResumeTiming();
        benchmark::DoNotOptimize(project->CalculateSchedule(0));
        state.PauseTiming();
        project.reset();
        state.ResumeTiming();
    }
}

void BM_CalculateSchedule(benchmark::State& state) { CalculateFresh(state, false); }

// The mixed variant also reports its peak heap per task: the project as built plus the most the
// calculation holds on top of it at any moment (one calculation, outside the timing).
void BM_CalculateScheduleMixed(benchmark::State& state)
{
    const int tasks = static_cast<int>(state.range(0));
    {
        const SNetwork net = MakeNetwork(tasks, true);
        const std::size_t before = mallinfo2().uordblks;
        auto project = std::make_unique<CProjectRecords>(benchnet::ScheduledServices());
        BuildProject(*project, net, true);
        // The task records come from their own pool of large-page blocks, outside the heap.
        const std::size_t built = mallinfo2().uordblks + static_cast<std::size_t>(project->TaskList().GetTaskCount()) * sizeof(CTaskData);
        heapcount::Start();
        project->CalculateSchedule(0);
        heapcount::g_on = false;
        const double peak = static_cast<double>(built - before) + static_cast<double>(heapcount::g_peak);
        state.counters["peak_heap_KB_per_task"] = peak / 1024.0 / tasks;
    }
    CalculateFresh(state, true);
}

// A calculation after one that already wrote the same results: nothing is written again.
void BM_RecalculateSchedule(benchmark::State& state)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    CProjectRecords project(benchnet::ScheduledServices());
    BuildProject(project, net, false);
    project.CalculateSchedule(0);
    for (auto _ : state)
        benchmark::DoNotOptimize(project.CalculateSchedule(0));
}

// One Duration edit of a task in the middle of a calculated project, an hour longer and back
// again in turn, followed by the reschedule after the edit (`incremental`) or by the full
// calculation. `critical`: the task lies on the critical path, so that the edit moves the
// project's finish; otherwise the first task from the middle on with a day of slack.
void AfterDurationEdit(benchmark::State& state, bool incremental, bool critical)
{
    const SNetwork net = MakeNetwork(static_cast<int>(state.range(0)), false);
    CProjectRecords project(benchnet::ScheduledServices());
    BuildProject(project, net, false);
    project.CalculateSchedule(0);
    int index = project.TaskList().GetTaskCount() / 2;
    for (; index + 1 < project.TaskList().GetTaskCount(); ++index) {
        const CTaskData* task = project.GetTaskDataAt(index);
        const bool onPath = task->GetFlag(FID_CRITICAL) != 0;
        if (!task->GetFlag(FID_SUMMARY) &&
            (critical ? onPath : DurationAmount(task->GetDuration(FID_TOTAL_SLACK)) >= benchnet::kDay))
            break;
    }
    CTaskData* task = project.GetTaskDataAt(index);
    const std::vector<TaskKey> edited{task->UniqueId()};
    const PackedDuration original = task->GetDuration(FID_DURATION);
    const auto* scheduler = dynamic_cast<const CCriticalPathScheduler*>(benchnet::ScheduledServices().Scheduler());
    int round = 0, carriedOn = 0;
    std::size_t changed = 0;
    for (auto _ : state) {
        const int hour = round++ % 2 == 0 ? 60 : 0;
        task->SetDuration(FID_DURATION, MakePackedDuration(DurationAmount(original) + hour, DurationUnitOf(original)));
        if (incremental)
            project.CalculateScheduleAfterEdit(edited);
        else
            project.CalculateSchedule(0);
        carriedOn += scheduler && scheduler->LastWasIncremental() ? 1 : 0;
        changed += project.ScheduleChangedTasks() ? project.ScheduleChangedTasks()->size() : 0;
    }
    state.counters["carried_on"] = round ? static_cast<double>(carriedOn) / round : 0;
    state.counters["changed_tasks"] = round ? static_cast<double>(changed) / round : 0;
}

void BM_DurationEditFull(benchmark::State& state) { AfterDurationEdit(state, false, false); }
void BM_DurationEditRescheduled(benchmark::State& state) { AfterDurationEdit(state, true, false); }
void BM_CriticalDurationEditRescheduled(benchmark::State& state) { AfterDurationEdit(state, true, true); }

// A structure edit of the grouped project of the task structure benchmarks (BenchProject.h), in
// turn with the edit that takes it back, as the records make them: a task inserted after a task in
// the middle of the plan and deleted again, or the plan's first task moved to the bottom and back
// (`move`). Only the reschedule after each edit is timed.
void AfterStructureEdit(benchmark::State& state, bool move)
{
    CProjectRecords project(benchnet::ScheduledServices());
    benchnet::BuildGroupedProject(project, MakeNetwork(static_cast<int>(state.range(0)), false));
    const auto* scheduler = dynamic_cast<const CCriticalPathScheduler*>(benchnet::ScheduledServices().Scheduler());
    const int middle = project.TaskList().GetTaskCount() / 2;
    TaskKey inserted = 0;
    int round = 0, carriedOn = 0;
    std::vector<TaskKey> keys, newKeys, codeKeys, changed;
    std::vector<std::string> codeTexts;
    for (auto _ : state) {
        state.PauseTiming();
        const bool back = round++ % 2 == 1;
        const int last = project.TaskList().GetTaskCount() - 1;
        if (move)
            project.MoveTasks(0, back ? IP_BEFORE : IP_AFTER_SUBTREE, back ? last : 2, back ? 2 : last, false, keys,
                              newKeys, codeKeys, codeTexts);
        else if (back)
            project.DeleteTaskRows(project.FindTaskIndexByUid(inserted), DTO_TASK_ONLY | DTO_RENUMBER_IDS);
        else
            inserted = project.InsertTask(middle, 0, IP_AFTER_SUBTREE, 0, 1, 0, {}, {}, changed);
        const std::vector<TaskKey> edited = move || back ? std::vector<TaskKey>{} : std::vector<TaskKey>{inserted};
        state.ResumeTiming();
        project.CalculateScheduleAfterEdit(edited);
        carriedOn += scheduler && scheduler->LastWasIncremental() ? 1 : 0;
    }
    state.counters["carried_on"] = round ? static_cast<double>(carriedOn) / round : 0;
}

void BM_InsertAndDeleteRescheduled(benchmark::State& state) { AfterStructureEdit(state, false); }
void BM_MoveAndBackRescheduled(benchmark::State& state) { AfterStructureEdit(state, true); }

BENCHMARK(BM_PlainPasses)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateSchedule)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalculateSchedule)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalculateScheduleMixed)->Arg(10000)->Arg(100000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurationEditFull)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DurationEditRescheduled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CriticalDurationEditRescheduled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InsertAndDeleteRescheduled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveAndBackRescheduled)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) { return benchnet::RunScheduledBenchmarks(argc, argv); }
