// Resources and task text at 100,000 tasks: every Resource Names text shown and typed back
// (two assignment entries per task, 1,000 resources); WriteTasksText of Name, Duration, Start,
// Predecessors and Resource Names with 150,000 links, in neutral formats; and the outline made
// from a grouping of 100,000 rows under 1,000 group rows, 100 of them empty.
#include "fielddefs/FieldSet.h"
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

// Measures resource names and task text in both directions, and the turning of group rows into an
// outline. The text benchmarks share the project from BuildStaffedProject and only read its tasks,
// so it is built once, outside the timed loop. SetOutlineFromGrouping changes the records it runs
// on, so its benchmark builds a new project in each iteration with the timer paused.
constexpr int kTasks = 100000;
constexpr int kResources = 1000;

std::unique_ptr<CProjectRecords> BuildStaffedProject(bool withLinks)
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    // IDs run from 1 to kResources, the same range the assignments below draw from, so each
    // assignment names an existing resource.
    for (int r = 1; r <= kResources; ++r)
        records->Resources().SetResource(r, r, "Resource " + std::to_string(r), "R" + std::to_string(r), "Group");
    records->Resources().SetDisplaySeparator(U',');
    records->Settings().SetDisplayListSeparator(U',');
    for (int i = 1; i <= kTasks; ++i) {
        const int index = records->CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
        CTaskData* task = records->GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 9), DU_DAYS));
        task->SetDate(FID_START, MakeDateValue(2024, 1 + i % 12, 1 + i % 28, 8));
        // Task 1 gets resource 1 at 50% and resource 9, since (1 * 7 + 1) % 1000 + 1 is 9. The two
        // IDs never coincide: they differ by 6i + 1, which is odd and so no multiple of 1,000.
        task->SetAssignments(std::to_string(1 + i % kResources) + "[50%]\x07" +
                             std::to_string(1 + (i * 7 + 1) % kResources));
    }
    if (withLinks) {
        // 150,000 links: each task after the first from its predecessor, every other one from
        // the task ten before it as well.
        for (int i = 2; i <= kTasks; ++i)
            records->AddLink(static_cast<TaskKey>(i - 1), static_cast<TaskKey>(i), 1, 0);
        // Starts with the link from task 2 to task 12 and stops at the last task or at 150,000
        // links, whichever comes first. All links run from a lower key to a higher one, so they
        // form no cycle.
        for (int i = 12; i <= kTasks && records->Links().Count() < 150000; i += 2)
            records->AddLink(static_cast<TaskKey>(i - 10), static_cast<TaskKey>(i), 1, 0);
    }
    return records;
}

void BM_ShowResourceNames(benchmark::State& state)
{
    const auto records = BuildStaffedProject(false);
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int i = 1; i <= kTasks; ++i)
            bytes += records->GetResourceListFieldAt(i, FID_RESOURCE_NAMES).size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["tasks"] = kTasks;
}
BENCHMARK(BM_ShowResourceNames)->Unit(benchmark::kMillisecond);

void BM_ParseResourceNames(benchmark::State& state)
{
    const auto records = BuildStaffedProject(false);
    std::vector<std::string> shown;
    // The texts are made before timing starts, so the loop below measures only the parsing and the
    // comparison.
    for (int i = 1; i <= kTasks; ++i)
        shown.push_back(records->GetResourceListFieldAt(i, FID_RESOURCE_NAMES));
    for (auto _ : state) {
        int failed = 0;
        std::string stored;
        for (int i = 1; i <= kTasks; ++i) {
            // shown counts from 0 and the task list from 1, hence i - 1 here and i below. A task
            // can add to failed twice, which does no harm as only zero or not zero matters.
            failed += !records->Resources().ParseResourceNames(shown[i - 1], stored, records->Settings().DisplayNumbers(), U',');
            if (stored != records->TaskList().Tasks()[i]->Assignments())
                ++failed;
        }
        if (failed)
            state.SkipWithError("a text did not read back");
    }
}
BENCHMARK(BM_ParseResourceNames)->Unit(benchmark::kMillisecond);

// The step that dominates WriteTasksText is read off by writing each column alone.
void BM_WriteTasksText(benchmark::State& state)
{
    const auto records = BuildStaffedProject(true);
    // A negative argument writes all five columns together; 0 to 4 picks one from the array below,
    // so 3 writes the predecessors alone.
    const int only = static_cast<int>(state.range(0));
    CFieldSet fields;
    const int columns[] = {FID_NAME, FID_DURATION, FID_START, FID_PREDECESSORS, FID_RESOURCE_NAMES};
    for (int c = 0; c < 5; ++c) {
        if (only < 0 || only == c)
            fields.FindField(columns[c], 0, "", false);
    }
    std::vector<int> selected;
    for (int i = 1; i <= kTasks; ++i)
        selected.push_back(i);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // A new stream per iteration, so its growth and the copy made by str() are part of the
        // time.
        std::ostringstream out;
        records->WriteTasksText(fields, out, selected, U'\t', true, false, true, nullptr, nullptr);
        bytes = out.str().size();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["links"] = records->Links().Count();
}
BENCHMARK(BM_WriteTasksText)->Arg(-1)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

void BM_SetOutlineFromGrouping(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto records = std::make_unique<CProjectRecords>(CProjectServices());
        for (int i = 1; i <= kTasks; ++i)
            records->CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
        CWorkingSetRows& set = records->Rows().WorkingSet().Rows();
        set.SetGroupFields({FID_TEXT1});
        // The task at index 0 opens the set at level 0; groups follow at level 1 and their tasks
        // at level 2.
        set.AppendRow(records->GetTaskDataAt(0), 0);
        TaskKey dummy = kFirstDummyTaskKey;
        constexpr int kGroups = 1000, kEmpty = 100;
        int task = 1, filled = 0;
        for (int g = 0; g < kGroups; ++g) {
            CTaskData* group = set.AdoptGroupRecord(std::make_unique<CTaskData>(DU_DAYS, DU_HOURS));
            group->SetUniqueId(dummy++);
            group->SetFlag(FID_SUMMARY, 1);
            group->SetText(FID_NAME, "Group " + std::to_string(g));
            set.AppendRow(group, 1);
            // Every tenth group, 0, 10 and so on to 990, keeps its row but gets no tasks. Skipping
            // here also leaves filled unchanged, so it counts only groups with tasks.
            if (g % (kGroups / kEmpty) == 0)
                continue; // an empty group
            // 100,000 tasks over 900 groups: the first 100 of them take 112, the others 111.
            const int share = kTasks / (kGroups - kEmpty) + (filled++ < kTasks % (kGroups - kEmpty) ? 1 : 0);
            // task runs on from group to group, so each task is appended once: the first filled
            // group takes 1 to 112, the next 113 to 224. 100 * 112 + 800 * 111 uses up exactly
            // 100,000.
            for (int k = 0; k < share; ++k, ++task)
                set.AppendRow(records->GetTaskDataAt(task), 2);
        }
        std::vector<TaskKey> oldKeys, newKeys;
        state.ResumeTiming();
        records->SetOutlineFromGrouping(oldKeys, newKeys, false);
        state.PauseTiming();
        // 100,901 tasks: the one at index 0, the 100,000 tasks and one for each of the 900 filled
        // groups. Empty groups must leave none.
        const bool expected = records->TaskList().GetTaskCount() == 1 + kTasks + (kGroups - kEmpty);
        records.reset();
        // The timer has to be running again when the iteration ends, because the next one begins
        // by pausing it.
        state.ResumeTiming();
        if (!expected) {
            state.SkipWithError("unexpected outline");
            break;
        }
    }
}
// The fixed count keeps the library from repeating the long untimed setup until enough time has
// been measured.
BENCHMARK(BM_SetOutlineFromGrouping)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
