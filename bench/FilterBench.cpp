// Applying filters to a project of 100,000 tasks: 10,000 summaries at level 1, each with nine
// subtasks; Text1 of 100 values, Text2 of 10; Milestone on every tenth subtask, Critical on
// every third; OutlineCode1 from a three-level list of 10 x 10 x 10 codes. "Milestones" with the
// summary pass, and a three-test bracketed filter; the working task set built from a two-level
// grouping, with and without a manual sequence, and as an outline of OutlineCode1.
#include "filters/FilterApplication.h"
#include "filters/FilterOperators.h"
#include "filters/FilterSpecificationManager.h"
#include "records/FilterHits.h"
#include "records/ProjectRecords.h"
#include "fielddefs/GroupSpec.h"
#include "structure/ValueList.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kSummaries = 10000;
constexpr int kSubtasks = 9;

std::unique_ptr<CProjectRecords> BuildProject(int summaries = kSummaries)
{
    auto records = std::make_unique<CProjectRecords>(CProjectServices());
    int id = 1;
    int subtask = 0;
    for (int s = 0; s < summaries; ++s) {
        const int summary = records->CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
        ++id;
        records->GetTaskDataAt(summary)->SetFlag(FID_SUMMARY, 1);
        for (int k = 0; k < kSubtasks; ++k, ++id, ++subtask) {
            CTaskData& task = *records->GetTaskDataAt(records->CreateTaskData(id, static_cast<TaskKey>(id), 2, -1));
            task.SetText(FID_NAME, "Task " + std::to_string(id));
            task.SetText(FID_TEXT1, "Value " + std::to_string(subtask % 100));
            task.SetText(FID_TEXT2, "Kind " + std::to_string(subtask % 10));
            task.SetFlag(FID_MILESTONE, subtask % 10 == 0 ? 1 : 0);
            task.SetFlag(FID_CRITICAL, subtask % 3 == 0 ? 1 : 0);
            const int code = subtask % 1000;
            task.SetText(FID_OUTLINE_CODE1, std::to_string(code / 100) + "." + std::to_string(code / 10 % 10) + "." +
                                                std::to_string(code % 10));
        }
    }
    records->ValueLists().EnsureCodeValueLists();
    CValueList* codes = records->FindValueList(FID_OUTLINE_CODE1);
    for (int code = 0; code < 1000; ++code)
        codes->AddValue(std::to_string(code / 100) + "." + std::to_string(code / 10 % 10) + "." + std::to_string(code % 10),
                        "", false, true);
    codes->EnsureMaskLevels();
    return records;
}

void BM_ApplyMilestonesWithSummaryPass(benchmark::State& state)
{
    auto records = BuildProject();
    CFilterSpecificationManager manager(records->Services());
    manager.CreateBuiltInFilters();
    for (auto _ : state) {
        ApplyFilter(*records, manager, "Milestones", FAM_REPLACE);
        HideUnmatchedSummaries(*records);
    }
}
BENCHMARK(BM_ApplyMilestonesWithSummaryPass)->Unit(benchmark::kMillisecond);

// Critical And (Text1 equals "Value 7" Or Text2 contains "kind 3").
void BM_ApplyBracketedFilter(benchmark::State& state)
{
    auto records = BuildProject();
    CFilterSpecificationManager manager(records->Services());
    CFilterSpecification& filter = manager.AddNewFilter();
    filter.m_tests.clear();
    CFilterTest::InitSimple(FID_CRITICAL, FOP_EQUALS, "yes", filter.AddTest());
    CFilterTest& text1 = filter.AddTest();
    CFilterTest::InitSimple(FID_TEXT1, FOP_TEXT_EQUALS, "Value 7", text1);
    text1.m_openBrackets = 1;
    text1.m_logic = FL_OR;
    CFilterTest& text2 = filter.AddTest();
    CFilterTest::InitSimple(FID_TEXT2, FOP_CONTAINS, "kind 3", text2);
    text2.m_closeBrackets = 1;
    for (auto _ : state) {
        ApplyFilter(*records, manager, filter.m_name, FAM_REPLACE);
        HideUnmatchedSummaries(*records);
    }
}
BENCHMARK(BM_ApplyBracketedFilter)->Unit(benchmark::kMillisecond);

// The summary rule as first written, each shown task scanning back for its parent, on 10,000
// tasks after "Milestones": the reference the one-pass rule replaced.
void BM_ScanningSummaryPass10k(benchmark::State& state)
{
    auto records = BuildProject(kSummaries / 10);
    CFilterSpecificationManager manager(records->Services());
    manager.CreateBuiltInFilters();
    for (auto _ : state) {
        state.PauseTiming();
        ApplyFilter(*records, manager, "Milestones", FAM_REPLACE);
        state.ResumeTiming();
        for (int i = 1; i < records->TaskList().GetTaskCount(); ++i)
            if (records->GetTaskDataAt(i)->GetFlag(FID_SUMMARY))
                records->GetTaskDataAt(i)->SetFilterHits(1);
        for (int i = records->TaskList().GetTaskCount() - 1; i >= 1; --i)
            if (!records->GetTaskDataAt(i)->FilterHits() && records->FindParentTask(i) >= 0)
                records->GetTaskDataAt(records->FindParentTask(i))->SetFilterHits(0);
    }
}
BENCHMARK(BM_ScanningSummaryPass10k)->Unit(benchmark::kMillisecond);

// The working task set grouped by Text1, then Text2, sorted by Name; again with a manual
// sequence listing every row.
void BuildGroupedSet(benchmark::State& state, bool manualSequence)
{
    auto records = BuildProject();
    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.SetGroupFields({FID_TEXT1, FID_TEXT2});
    spec.SetGroupOrders({CGroupSpec::ORDER_ASCENDING, CGroupSpec::ORDER_ASCENDING});
    spec.SetBlankLabels({"No Text1", "No Text2"});
    spec.SetSortField(0, FID_NAME);
    records->CreateWorkingTaskSet(spec);
    if (manualSequence) {
        std::vector<std::uint32_t> sequence;
        for (int row = records->Rows().GetRowCount() - 1; row >= 1; --row)
            sequence.push_back(records->GetRowTaskKey(row));
        spec.SetSequence(std::move(sequence));
    }
    for (auto _ : state)
        records->CreateWorkingTaskSet(spec);
    state.counters["rows"] = records->Rows().GetRowCount();
}
void BM_BuildGroupedSet(benchmark::State& state) { BuildGroupedSet(state, false); }
BENCHMARK(BM_BuildGroupedSet)->Unit(benchmark::kMillisecond);
void BM_BuildGroupedSetWithManualSequence(benchmark::State& state) { BuildGroupedSet(state, true); }
BENCHMARK(BM_BuildGroupedSetWithManualSequence)->Unit(benchmark::kMillisecond);

// The working task set as an outline of OutlineCode1 (1,110 code rows), sorted by Name; again
// with a list that has no code mask, so the codes are collected from the tasks.
void BuildOutlineSet(benchmark::State& state, bool mask)
{
    auto records = BuildProject();
    if (!mask)
        records->FindValueList(FID_OUTLINE_CODE1)->ClearMask();
    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_OUTLINE);
    spec.SetOutlineField(FID_OUTLINE_CODE1);
    spec.SetOutlineBlankLabel("No code");
    spec.SetSortField(0, FID_NAME);
    records->CreateWorkingTaskSet(spec);
    for (auto _ : state)
        records->CreateWorkingTaskSet(spec);
    state.counters["rows"] = records->Rows().GetRowCount();
}
void BM_BuildOutlineSet(benchmark::State& state) { BuildOutlineSet(state, true); }
BENCHMARK(BM_BuildOutlineSet)->Unit(benchmark::kMillisecond);
void BM_BuildOutlineSetFromTaskCodes(benchmark::State& state) { BuildOutlineSet(state, false); }
BENCHMARK(BM_BuildOutlineSetFromTaskCodes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
