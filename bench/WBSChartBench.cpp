// The WBS chart of 10,000 tasks in a four-level outline with 500 summaries and 2,000 per-task
// formats (200 of them for tasks filtered out): building the items with the formats applied,
// laying the chart out, rebuilding the format text from the chart; and, over the same chart,
// the list modes of an older file turned into arrangements and the outline state kept.
#include "records/ProjectRecords.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/WBSOutlineState.h"
#include "viewstyles/WBSViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr int kTopSummaries = 20;
constexpr int kMiddlePerTop = 4;
constexpr int kLowerPerMiddle = 5;   // 20 + 80 + 400 = 500 summaries
constexpr int kTaskCount = 10000;
constexpr int kFormatted = 1800;     // shown tasks with formats of their own
constexpr int kFilteredFormatted = 200;

// The document is built over the records, so the records are declared first and destroyed last.
// Both sit behind pointers, so returning the struct by value does not move the objects themselves.
struct SProject
{
    std::unique_ptr<CProjectRecords> records;
    std::unique_ptr<CChartDocument> document;
    std::string overrides;
};

SProject MakeProject()
{
    SProject project;
    project.records = std::make_unique<CProjectRecords>(CProjectServices());
    CProjectRecords& records = *project.records;
    const int lowerSummaries = kTopSummaries * kMiddlePerTop * kLowerPerMiddle;
    // 10,000 - 20 - 80 - 400 leaves 9,500 tasks for the fourth level.
    const int leaves = kTaskCount - kTopSummaries - kTopSummaries * kMiddlePerTop - lowerSummaries;
    int id = 0, leaf = 0, lower = 0;
    // Appends one task at the given level. Ids start at 1 and follow creation order, so the calls
    // must come in outline order, each parent before its children.
    auto add = [&](int level) {
        ++id;
        const int index = records.CreateTaskData(id, static_cast<TaskKey>(id), level, -1);
        records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(id));
    };
    for (int top = 0; top < kTopSummaries; ++top) {
        add(1);
        for (int middle = 0; middle < kMiddlePerTop; ++middle) {
            add(2);
            for (int l = 0; l < kLowerPerMiddle; ++l, ++lower) {
                add(3);
                // The running total is divided rather than the share of one summary, so the
                // remainder is spread out. 9,500 / 400 is 23.75, and the ends 23, 47, 71, 95 give
                // groups of 23, 24, 24 and 24. The last summary ends exactly at 9,500.
                const int end = leaves * (lower + 1) / lowerSummaries;
                for (; leaf < end; ++leaf)
                    add(4);
            }
        }
    }
    records.RecomputeSummaryFlags();
    // Formats: every fifth task from the end, the last 200 of them filtered out.
    std::string& text = project.overrides;
    text = "<wbs_diff>";
    for (int n = 0; n < kFormatted + kFilteredFormatted; ++n) {
        // Runs from 10,000 down in steps of five. The first 1,800 values end at 1,005, and the
        // filtered 200 are 1,000 down to 5. The number serves both as list index and as task id,
        // which relies on the ids matching the creation order.
        const int index = kTaskCount - 5 * n;
        if (n >= kFormatted)
            records.GetTaskDataAt(index)->SetFilterHits(1);
        text += "<treediff id=\"" + std::to_string(index) +
                "\"><border bkcolor=\"#C0FFC0\" width=\"30\"/><item drop=\"12pt\"/></treediff>";
    }
    text += "</wbs_diff>\n";
    // Created last, when the tasks, summary flags and filter marks are all in place.
    project.document = std::make_unique<CChartDocument>(records);
    return project;
}

// The caller has to destroy the window behind the returned control; each benchmark does so with
// DestroyWindowHandle.
CZEZadoCtrl MakeChart()
{
    VandrelEntry();
    return CZEZadoCtrl(tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, 1600, 1000));
}

// The steps depend on their order: the formats can only be applied once the text is set and the
// items exist. The text is cleared at the end, so the formats are then left to the chart, and a
// later call starts again from the project's copy.
void Build(CWBSViewStyle& style, SProject& project, const CZEZadoCtrl& chart)
{
    style.SetOverrides(project.overrides);
    style.ApplyToChart(chart, project.document.get(), false);
    style.BuildChartItems(*project.document, chart);
    style.ApplyOverridesToChart(*project.document, chart);
    style.SetOverrides({});
}

void BM_BuildChartItems(benchmark::State& state)
{
    SProject project = MakeProject();
    CWBSViewStyle style;
    style.InitNewView(0, 0);
    for (auto _ : state) {
        // Creating and destroying the window stay outside the measured time. Each pass needs an
        // empty chart, or items from earlier passes would add to the work.
        state.PauseTiming();
        const CZEZadoCtrl chart = MakeChart();
        state.ResumeTiming();
        Build(style, project, chart);
        state.PauseTiming();
        tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildChartItems)->Unit(benchmark::kMillisecond);

void BM_LayOutChart(benchmark::State& state)
{
    SProject project = MakeProject();
    CWBSViewStyle style;
    style.InitNewView(0, 0);
    for (auto _ : state) {
        state.PauseTiming();
        const CZEZadoCtrl chart = MakeChart();
        // Filling the chart is paused out, so only the Update call below is timed.
        Build(style, project, chart);
        state.ResumeTiming();
        chart.Update(CCU_MEASUREALL | CCU_RELAYOUT);
        state.PauseTiming();
        // Read before the window is destroyed, because the count comes from the chart. Each pass
        // overwrites it, so the last one is reported.
        state.counters["boxes"] = chart.GetBoxCount();
        tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LayOutChart)->Unit(benchmark::kMillisecond);

void BM_RebuildOverrideBlob(benchmark::State& state)
{
    SProject project = MakeProject();
    CWBSViewStyle style;
    style.InitNewView(0, 0);
    const CZEZadoCtrl chart = MakeChart();
    // One chart serves all passes. Build leaves the style's override text empty, so the text
    // measured below has to come from the chart.
    Build(style, project, chart);
    for (auto _ : state) {
        style.RebuildOverrideBlob(chart, *project.document);
        benchmark::DoNotOptimize(style.GetOverrides().data());
    }
    state.counters["bytes"] = static_cast<double>(style.GetOverrides().size());
    tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
}
BENCHMARK(BM_RebuildOverrideBlob)->Unit(benchmark::kMillisecond);

// An older file's list modes, one per shown task, become arrangements of the 500 summaries;
// then a new default drops the entries equal to it.
void BM_LegacyArrangements(benchmark::State& state)
{
    SProject project = MakeProject();
    std::vector<std::uint32_t> ids;
    std::vector<std::uint16_t> modes;
    for (int key = 1; key < kTaskCount; ++key) {
        ids.push_back(static_cast<std::uint32_t>(key));
        // Keys divisible by three get mode 3 and the others mode 1: key 3 gives 3, key 4 gives 1.
        modes.push_back(static_cast<std::uint16_t>(key % 3 == 0 ? 3 : 1));
    }
    for (auto _ : state) {
        // A new style for each pass, so that no arrangements converted earlier are carried over.
        CWBSViewStyle style;
        style.GetPendingListModes().Assign(ids, modes);
        style.ConvertLegacyArrangements(*project.document);
        std::vector<TaskKey> removed;
        style.SetDefaultArrangement(1, removed);
        benchmark::DoNotOptimize(removed.data());
    }
}
BENCHMARK(BM_LegacyArrangements)->Unit(benchmark::kMillisecond);

// 2,000 hidden boxes and a focused branch: which of them the outline state keeps.
void BM_SaveChartOutlineState(benchmark::State& state)
{
    SProject project = MakeProject();
    CWBSViewStyle style;
    style.InitNewView(0, 0);
    const CZEZadoCtrl chart = MakeChart();
    Build(style, project, chart);
    // Indexes 3, 8 and so on up to 9,998 make 2,000 tasks. The filtered tasks all have multiples
    // of five, so none of them is picked. A task whose row data is zero has no chart item and is
    // skipped.
    for (int index = 3; index < kTaskCount; index += 5)
        if (const auto item = static_cast<ChartItemHandle>(project.records->GetRowData(index)))
            chart.Expand(5, item);
    chart.Expand(4, static_cast<ChartItemHandle>(project.records->GetRowData(1)));
    for (auto _ : state)
        SaveChartOutlineState(0, chart, style, *project.document);
    // Reports how many hidden keys the style's group spec holds after the last save.
    state.counters["hidden"] = static_cast<double>(style.GetEffectiveGroupSpec(project.document.get()).GetHiddenKeys().size());
    tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
}
BENCHMARK(BM_SaveChartOutlineState)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
