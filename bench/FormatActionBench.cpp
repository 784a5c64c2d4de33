// Format actions of the WBS chart over a generated plan (summaries of nine subtasks each):
//
// - "Reset Box Styles" (the per-task box settings action) over every task of a WBS style whose
//   override text holds an entry per task: Undo and Redo each drop the tasks' entries and merge
//   one snapshot of them back;
// - "Format Chart" on the same style: Undo and Redo each replace the whole override text by a
//   snapshot;
// - Reset All (the simple formatting action with the arrangement, position and box-style resets)
//   over every box of a chart built from the style: first without a view (the action's own
//   work: the arrangements, the chart messages, the two snapshots of the whole text), then with
//   the WBS view (1600 × 900, headless), whose commits write the boxes' formats and whose
//   rebuild on the action's hint builds the chart again, reported apart.
//
//   FormatActionBench [TASKS] [ROUNDS]     (defaults 10000 and 5; TASKS a multiple of 10)
#include "BenchChartWindow.h"
#include "BenchProject.h"

#include "chartviews/ProjectWBSView.h"
#include "document/ActionManager.h"
#include "document/CustomBoxSettingsAction.h"
#include "document/FormatChartAction.h"
#include "document/FormatWBSChartSimpleAction.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(const std::function<void()>& step)
{
    const Clock::time_point start = Clock::now();
    step();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// An entry per task 1..count with the fill and a drop.
std::string Overrides(int count, const char* fill)
{
    std::string text = "<wbs_diff>";
    for (int key = 1; key <= count; ++key)
        text += "<treediff id=\"" + std::to_string(key) + "\"><border bkcolor=\"" + fill +
                "\" width=\"30\"/><item drop=\"12pt\"/></treediff>";
    return text + "</wbs_diff>\n";
}

struct STimes
{
    std::vector<double> redo, undo;
    void Print(const char* what) const
    {
        std::printf("%-58s Redo %8.1f  Undo %8.1f  (medians, ms)\n", what, Median(redo), Median(undo));
    }
};

void TimeRedoUndo(CActionManager& actions, STimes& times)
{
    times.undo.push_back(Milliseconds([&] { actions.Undo(); }));
    times.redo.push_back(Milliseconds([&] { actions.Redo(); }));
}

// Every summary task with an own arrangement and every third box nudged.
void FormatBoxes(CWBSViewStyle& style, CProjectDocument& document, const CZEZadoCtrl& chart)
{
    CProjectRecords& records = document.GetRecords();
    for (int row = 1; row < records.Rows().GetRowCount(); ++row) {
        const auto item = static_cast<ChartItemHandle>(records.GetRowData(row));
        if (document.IsSummaryRow(row))
            style.SetItemArrangement(records.GetRowTaskKey(row), 2);
        else if (row % 3 == 0 && item != 0)
            chart.SetItemAdjust(item, 144);
    }
}

std::unique_ptr<CFormatWBSChartSimpleAction> ResetAll(CWBSViewStyle& style, const CZEZadoCtrl& chart)
{
    auto reset = std::make_unique<CFormatWBSChartSimpleAction>(&style, chart);
    reset->CollectItems();
    reset->ResetAllArrangements(style);
    reset->ResetPositions();
    reset->ResetBoxStyles();
    return reset;
}

} // namespace

int main(int argc, char** argv)
{
    const int tasks = argc > 1 ? std::max(10, std::atoi(argv[1]) / 10 * 10) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    VandrelEntry();
    CCriticalPathScheduler scheduler;
    tvplatform::ScriptedUiServices quiet;
    CProjectDocument document(CProjectServices(&scheduler, quiet, tvplatform::NoAppServices()));
    document.OnNewDocument();
    benchnet::BuildScheduledGroupsOfNine(document.GetRecords(), tasks, [](CTaskData&, int) {});
    CViewManager& views = document.GetViewManager();
    views.EnsureViewOfEachKind(0);
    auto& style = dynamic_cast<CWBSViewStyle&>(*views.GetViewAt(views.FindFirstViewOfKind(0)));
    views.SetCurrentViewName(style.m_name);
    CActionManager& actions = document.GetActionManager();
    std::printf("format actions of a WBS chart over %d tasks\n", tasks);

    const std::string before = Overrides(tasks, "#C0FFC0");
    const std::string after = Overrides(tasks, "#FFC0C0");
    std::vector<TaskKey> keys;
    for (int key = 1; key <= tasks; ++key)
        keys.push_back(static_cast<TaskKey>(key));
    STimes boxes, chartFormat;
    for (int r = 0; r < rounds; ++r) {
        style.SetOverrides(before);
        auto reset =
            std::make_unique<CCustomBoxSettingsAction>(&style, keys, std::vector<TaskKey>{}, "Reset Box Styles");
        reset->CaptureOverrides(document, false);
        style.SetOverrides(after);
        reset->CaptureOverrides(document, true);
        actions.AddAndDo(std::move(reset));
        TimeRedoUndo(actions, boxes);
        std::vector<TaskKey> formatted;
        style.CollectOverrideTaskIds(formatted);
        if (static_cast<int>(formatted.size()) != tasks) {
            std::fprintf(stderr, "%zu tasks keep their formats\n", formatted.size());
            return 1;
        }

        style.SetOverrides(before);
        auto chart = std::make_unique<CFormatChartAction>(&style);
        chart->TakeBeforeOverrides(document);
        style.m_orient = 2;
        style.SetOverrides(after);
        chart->TakeAfterState(document, 1);
        actions.AddAndDo(std::move(chart));
        TimeRedoUndo(actions, chartFormat);
        actions.Clear();
    }
    boxes.Print("Reset Box Styles, an entry per task in both snapshots");
    chartFormat.Print("Format Chart, the whole override text from a snapshot");

    {
        style.SetOverrides({});
        const CZEZadoCtrl chart(
            tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, benchchart::kWidth, benchchart::kHeight));
        STimes alone;
        std::vector<double> first;
        for (int r = 0; r < rounds; ++r) {
            chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
            style.ApplyToChart(chart, &document, false);
            style.BuildChartItems(document, chart);
            FormatBoxes(style, document, chart);
            auto reset = ResetAll(style, chart);
            if (static_cast<int>(reset->Rows().size()) < tasks) {
                std::fprintf(stderr, "the chart has %zu boxes\n", reset->Rows().size());
                return 1;
            }
            first.push_back(Milliseconds([&] { actions.AddAndDo(std::move(reset)); }));
            TimeRedoUndo(actions, alone);
            actions.Undo();
            actions.Clear();
        }
        std::printf("%-58s Do %8.1f  Redo %8.1f  Undo %8.1f  (medians, ms)\n", "Reset All over the boxes, no view",
                    Median(first), Median(alone.redo), Median(alone.undo));
        tvplatform::DestroyWindowHandle(chart.GetSafeHwnd());
    }

    {
        benchchart::BenchWindow window;
        const tvplatform::WindowHandle chartWindow =
            tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, benchchart::kWidth, benchchart::kHeight);
        auto view = std::make_unique<CProjectWBSView>(document, chartWindow, window);
        view->OnInitialUpdate();
        STimes shown;
        std::vector<double> first, rebuild;
        for (int r = 0; r < rounds; ++r) {
            FormatBoxes(style, document, view->Chart());
            auto reset = ResetAll(style, view->Chart());
            first.push_back(Milliseconds([&] { actions.AddAndDo(std::move(reset)); }));
            TimeRedoUndo(actions, shown);
            rebuild.push_back(Milliseconds([&] { document.UpdateAllViews(nullptr, HINT_RECALCULATE); }));
            actions.Undo();
            actions.Clear();
        }
        std::printf("%-58s Do %8.1f  Redo %8.1f  Undo %8.1f  (medians, ms)\n",
                    "Reset All with the WBS view (commits and its rebuild)", Median(first), Median(shown.redo),
                    Median(shown.undo));
        std::printf("%-58s %8.1f ms\n", "  of which the view's rebuild on the hint alone", Median(rebuild));
        view.reset();
        tvplatform::DestroyWindowHandle(chartWindow);
    }
    return 0;
}
