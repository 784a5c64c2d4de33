// One gesture of the Gantt pane as the user meets it with a large plan, from the button's
// release to the repainted sheet and chart: the view operation the gesture ends in (a bar
// moved one column, stretched one column, its progress set to half, a line drawn from a task
// five rows up), with the document's edit and reschedule, the sheet's rebuild or in-place update
// and the chart's build, then the repaint of the grid and the pane into off-screen surfaces.
// The plan is the grouped generated plan of BenchProject.h (a summary above every ten tasks, 1.5
// links per task) of 10,000 and 100,000 tasks, in a 1600 × 900 Gantt view. Each gesture runs
// five times on detail tasks in the middle of the plan; per run the phases apart (edit and
// reschedule = the whole less the sheet and chart), then min and median of the whole, in ms.
//
// Usage: GanttGestureBench [10000|100000]
#include "BenchChartWindow.h"
#include "BenchProject.h"
#include "BenchTimes.h"

#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"

#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A window's client area painted into a surface of its size.
double PaintWindow(tvplatform::WindowHandle window, std::unique_ptr<tvplatform::Bitmap>& surface)
{
    return benchtimes::Measure([&] {
               int width = 0, height = 0;
               tvplatform::ClientSize(window, width, height);
               if (width <= 0 || height <= 0)
                   return;
               if (!surface || surface->Width() != width || surface->Height() != height)
                   surface = std::make_unique<tvplatform::Bitmap>(width, height);
               surface->Fill(0xFFFFFF);
               tvplatform::DeviceContext dc(*surface);
               tvplatform::SendWindowMessage(window, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
           })
        .wall;
}

// A detail task (level 2) at or after the round-th place from the middle of the plan.
int MiddleDetailRow(const CProjectRecords& records, int round)
{
    for (int row = records.Rows().GetRowCount() / 2 + 7 * round; row < records.Rows().GetRowCount(); ++row) {
        const CTaskData* task = records.Rows().GetRowTask(row);
        if (task && task->OutlineLevel() == 2)
            return row;
    }
    return records.Rows().GetRowCount() / 2;
}

double Ms(double seconds) { return 1000 * seconds; }

struct SGesture {
    const char* name;
    // The view operation of the gesture on a row (the row's main bar given, chart units).
    std::function<void(CProjectTaskSheetView&, int row, const ChartRect& bar, int column)> run;
};

void Run(int tasks)
{
    CProjectDocument document(benchnet::ScheduledServices());
    document.OnNewDocument();
    CProjectRecords& records = document.GetRecords();
    benchnet::BuildGroupedProject(records, benchnet::MakeNetwork(tasks, false));
    CViewManager& views = document.GetViewManager();
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(3));
    CProjectTaskSheetView view(document);
    if (!view.CreateGrid(benchchart::kWidth, benchchart::kHeight)) {
        std::printf("no grid\n");
        return;
    }
    view.OnInitialUpdate();
    if (!view.m_pGanttPane) {
        std::printf("no chart pane\n");
        return;
    }
    std::printf("%d tasks, %d links\n", records.TaskList().GetTaskCount(), records.Links().Count());
    std::unique_ptr<tvplatform::Bitmap> gridSurface, paneSurface;
    PaintWindow(view.GetGrid()->GetSafeHwnd(), gridSurface); // the text engine's caches
    PaintWindow(view.m_pGanttPane->GetSafeHwnd(), paneSurface);

    const SGesture gestures[] = {
        {"bar moved one column (Ctrl+drag)",
         [](CProjectTaskSheetView& v, int row, const ChartRect& bar, int column) {
             v.SetBarStartFromX(bar.left + column, row, bar.right + column);
         }},
        {"bar stretched one column",
         [](CProjectTaskSheetView& v, int row, const ChartRect& bar, int column) {
             v.SetBarFinishFromX(bar.right + column, row);
         }},
        {"progress set to half",
         [](CProjectTaskSheetView& v, int row, const ChartRect& bar, int) {
             v.SetProgressFromX(row, bar.left, bar.left + (bar.right - bar.left) / 2);
         }},
        {"line drawn from a task above",
         [&records](CProjectTaskSheetView& v, int row, const ChartRect&, int) {
             // A detail task some 200 rows up: no link between them yet, and none back.
             v.LinkRowsFromGesture(MiddleDetailRow(records, -30 - row % 5), row);
         }},
    };
    int round = 0;
    for (const SGesture& gesture : gestures) {
        std::vector<double> totals;
        for (int run = 0; run < 5; ++run, ++round) {
            const int row = MiddleDetailRow(records, round);
            view.GetGrid()->EnsureVisible(view.RowToGridRow(row), 0);
            ChartBarHitRecord hit;
            hit.rowId = row;
            hit.index = 0;
            if (view.m_pGanttPane->Send(CCM_GETBARRECT, 0, &hit) != row) {
                std::printf("    no bar at row %d\n", row);
                continue;
            }
            const int history = document.GetActionManager().GetCount();
            view.m_lastBuildMicros = view.m_lastSizeMicros = view.m_lastRestMicros = 0;
            std::fill(std::begin(view.m_ganttPhaseMicros), std::end(view.m_ganttPhaseMicros), 0);
            view.m_lastUpdateInPlace = false;
            const benchtimes::STimes edit = benchtimes::Measure([&] {
                gesture.run(view, row, hit.rect, view.m_ganttGeometry.ChartUnitsPerColumn());
                tvplatform::DispatchPostedMessages(); // a deferred rebuild runs here
            });
            const double grid = PaintWindow(view.GetGrid()->GetSafeHwnd(), gridSurface);
            const double pane = PaintWindow(view.m_pGanttPane->GetSafeHwnd(), paneSurface);
            double chart = 0;
            for (const std::int64_t micros : view.m_ganttPhaseMicros)
                chart += micros / 1e6;
            // The rest of the rebuild holds the chart build.
            const double sheet =
                (view.m_lastBuildMicros + view.m_lastSizeMicros + view.m_lastRestMicros) / 1e6 - chart;
            const double rebuild = std::max(0.0, sheet) + chart;
            totals.push_back(edit.wall + grid + pane);
            std::printf("    %-34s %8.1f ms: edit and reschedule%s %.1f, sheet rebuild %.1f, chart build %.1f, "
                        "paint grid %.1f + pane %.1f (%.1f ms processor; %s)\n",
                        gesture.name, Ms(totals.back()),
                        view.m_lastUpdateInPlace ? " with the chart updated in place" : "",
                        Ms(std::max(0.0, edit.wall - rebuild)), Ms(std::max(0.0, sheet)), Ms(chart), Ms(grid),
                        Ms(pane), Ms(edit.processor),
                        document.GetActionManager().GetCount() == history + 1 ? "one step" : "no step");
        }
        std::sort(totals.begin(), totals.end());
        if (!totals.empty())
            std::printf("  %-36s min %8.1f / median %8.1f ms (target < %s)\n", gesture.name, Ms(totals.front()),
                        Ms(totals[totals.size() / 2]), tasks <= 10000 ? "300 ms" : "2 s");
    }
    // What a gesture costs when its edit cannot be taken in place: the whole sheet and chart.
    std::fill(std::begin(view.m_ganttPhaseMicros), std::end(view.m_ganttPhaseMicros), 0);
    const double rebuild = benchtimes::Measure([&] { view.RebuildSheet(nullptr, false); }).wall;
    double chart = 0;
    for (const std::int64_t micros : view.m_ganttPhaseMicros)
        chart += micros / 1e6;
    const double grid = PaintWindow(view.GetGrid()->GetSafeHwnd(), gridSurface);
    const double pane = PaintWindow(view.m_pGanttPane->GetSafeHwnd(), paneSurface);
    std::printf("  a full rebuild instead: %.1f ms (sheet %.1f, chart build %.1f), paint grid %.1f + pane %.1f\n",
                Ms(rebuild + grid + pane), Ms(rebuild - chart), Ms(chart), Ms(grid), Ms(pane));
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VandrelEntry();
    const std::string only = argc > 1 ? argv[1] : "";
    for (const int tasks : {10000, 100000})
        if (only.empty() || only == std::to_string(tasks))
            Run(tasks);
    return 0;
}
