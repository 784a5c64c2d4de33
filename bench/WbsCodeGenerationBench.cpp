// Generating the WBS codes of many tasks in one action, as clearing their WBS cells does: every
// task of the project is listed as recoded and each code is written before the next one is
// generated. The project has summaries at level 1 with nine subtasks each, codes generated.
// "OneByOne" builds a new code generator per task (the single-task method called in a loop);
// "OneGenerator" keeps one generator for the action. "ClearWbsCells" collects the changes of
// clearing the WBS cells of every task in one action, as the document does before the action runs.
// "ClashingPositions" recodes every other task of a flat project whose typed codes each take the
// position of the task before: every generated position clashes with a typed code.
#include "document/EditMultipleTaskFieldAction.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "records/WbsCodeGenerator.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

void BuildProject(CProjectRecords& records, int taskCount)
{
    int id = 0;
    for (int g = 1; id < taskCount; ++g) {
        ++id;
        const int group = records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        records.GetTaskDataAt(group)->SetText(FID_WBS, std::to_string(g));
        for (int s = 1; s <= 9 && id < taskCount; ++s) {
            ++id;
            const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 2, -1);
            records.GetTaskDataAt(index)->SetText(FID_WBS, std::to_string(g) + "." + std::to_string(s));
        }
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(id) + 1);
    records.RecomputeSummaryFlags();
    records.SetGenerateWbsCodes(1);
}

template <bool OneGenerator>
void BM_GenerateCodesOfEveryTask(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    BuildProject(records, static_cast<int>(state.range(0)));
    std::vector<TaskKey> keys;
    std::vector<std::string> original;
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        keys.push_back(records.GetTaskUidAt(i));
        original.push_back(records.TaskList().Tasks()[i]->GetText(FID_WBS));
    }
    for (auto _ : state) {
        if constexpr (OneGenerator) {
            CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), &keys);
            for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
                records.SetWbsTextAt(i, generator.Generate(i, nullptr));
                generator.CodeChanged(i);
            }
        } else {
            for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
                records.SetWbsTextAt(i, records.GenerateWBSCode(i, &keys));
        }
        state.PauseTiming();
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
            records.SetWbsTextAt(i, original[static_cast<std::size_t>(i) - 1]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GenerateCodesOfEveryTask<false>)
    ->Name("BM_GenerateCodes/OneByOne")
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GenerateCodesOfEveryTask<true>)
    ->Name("BM_GenerateCodes/OneGenerator")
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_RecodeClashingPositions(benchmark::State& state)
{
    CProjectRecords records{CProjectServices()};
    const int taskCount = static_cast<int>(state.range(0));
    for (int id = 1; id <= taskCount; ++id) {
        const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        records.GetTaskDataAt(index)->SetText(FID_WBS, std::to_string(id + 1));
    }
    records.TaskList().SetNextUniqueId(static_cast<std::uint32_t>(taskCount) + 1);
    records.RecomputeSummaryFlags();
    records.SetGenerateWbsCodes(1);
    std::vector<TaskKey> keys;
    for (int id = 1; id <= taskCount; id += 2)
        keys.push_back(static_cast<TaskKey>(id));
    for (auto _ : state) {
        CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), &keys);
        for (int i = 1; i <= taskCount; i += 2) {
            records.SetWbsTextAt(i, generator.Generate(i, nullptr));
            generator.CodeChanged(i);
        }
        state.PauseTiming();
        for (int i = 1; i <= taskCount; i += 2)
            records.SetWbsTextAt(i, std::to_string(i + 1));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_RecodeClashingPositions)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_ClearWbsCells(benchmark::State& state)
{
    CProjectDocument document{CProjectServices()};
    BuildProject(document.GetRecords(), static_cast<int>(state.range(0)));
    std::vector<int> rows;
    for (int row = 1; row < document.GetRecords().TaskList().GetTaskCount(); ++row)
        rows.push_back(row);
    const std::vector<int> fields(rows.size(), FID_WBS);
    for (auto _ : state) {
        CEditMultipleTaskFieldAction action("Clear Cells", 0);
        document.CollectClearedCellChanges(action, rows, fields);
        benchmark::DoNotOptimize(action.IsEmpty());
    }
}
BENCHMARK(BM_ClearWbsCells)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
