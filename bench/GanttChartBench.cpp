// The Gantt chart beside the task sheet of a generated plan (four outline levels, 1.5 links per
// task, the standard calendar with 50 holidays, the Gantt view's defaults, a 1600 × 900 sheet):
// the chart build of 10,000 and 100,000 tasks with its phases reported apart (row heights,
// items and measuring, bars, regions, links, gridlines) and the repaint of one screen of the
// chart pane after the grid scrolled a page down (the pane follows the grid's top row), best of
// five, one auto-scroll step of a drag at the pane's edge each way, and pointer moves over the
// pane (the cursor asked, the hot item followed); and the swim-lane view of 100,000 tasks in 500
// lanes with its bars packed, the whole sheet rebuild timed (rows packed, then the chart). After
// the Gantt build: Go To by ID and by WBS code over the Gantt view's rows (best of five), Fit
// Chart's extent and two zoom steps out and two in. A timed tool: one build each after a
// warm-up, in milliseconds.
#include "BenchTimes.h"
#include "calendars/Calendar.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/ModalInputLoop.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include "chartctl/VandrelWnd.h"
#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

// Four outline levels, or with `lanes` that many summaries at level 1 with their tasks below.
void MakePlan(CProjectRecords& records, int tasks, int lanes = 0)
{
    records.Calendars().DeleteCalendars();
    auto calendar = std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD);
    for (int i = 0; i < 50; ++i) {
        int y = 2024, m = 1, d = 10;
        AdvanceDate(y, m, d, i * 7, 0, 0);
        calendar->SetDayWorking(y, m, d, 0);
    }
    records.Calendars().AppendCalendar(std::move(calendar));
    records.Calendars().SetProjectCalendarUid(1);
    records.Calendars().StoreProjectCalendarName("Standard");
    records.Status().SetProjectStart(MakeDateValue(2024, 1, 8, 8));
    records.Settings().SetDefaultDurationUnit(DU_DAYS);
    for (int i = 1; i <= tasks; ++i) {
        const int perLane = lanes > 0 ? tasks / lanes : 0;
        const int level = lanes > 0                  ? (i % perLane == 1 ? 1 : 2)
                          : i % 1000 == 1 ? 1
                          : i % 100 == 1  ? 2
                          : i % 10 == 1   ? 3
                                          : 4;
        const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), level, -1);
        CTaskData* task = records.GetTaskDataAt(index);
        task->SetText(FID_NAME, "Task " + std::to_string(i));
        task->SetDuration(FID_DURATION, MakePackedDuration(480 * (1 + i % 5), DU_DAYS));
    }
    records.RecomputeSummaryFlags();
    // 1.5 links per task between leaves close to each other.
    for (int i = 1; i + 7 <= tasks; ++i) {
        if (i % 10 != 1 && (i + 1) % 10 != 1)
            records.AddLink(static_cast<TaskKey>(i), static_cast<TaskKey>(i + 1), 1, 0);
        if (i % 2 == 0 && (i + 7) % 10 != 1 && i % 10 != 1)
            records.AddLink(static_cast<TaskKey>(i), static_cast<TaskKey>(i + 7), 1, 0);
        if (i % 3 == 0 && i + 13 <= tasks && (i + 13) % 10 != 1 && i % 10 != 1)
            records.AddLink(static_cast<TaskKey>(i), static_cast<TaskKey>(i + 13), 1, 0);
    }
    records.CalculateSchedule(0);
}

double Millis(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double ProcessMillis() { return 1000.0 * benchtimes::ProcessorSeconds(); }

// The grid scrolls a page down; the pane, which follows its top row, paints its client area.
void PaintAfterPageScroll(CProjectTaskSheetView& view)
{
    if (!view.m_pGanttPane || !view.GetGrid())
        return;
    const tvplatform::WindowHandle chart = view.m_pGanttPane->GetSafeHwnd();
    const tvplatform::WindowHandle grid = view.GetGrid()->GetSafeHwnd();
    int width = 0, height = 0;
    tvplatform::ClientSize(chart, width, height);
    if (width <= 0 || height <= 0)
        return;
    tvplatform::Bitmap screen(width, height);
    auto paint = [&] {
        tvplatform::DeviceContext dc(screen);
        tvplatform::SendWindowMessage(chart, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
    };
    // From the middle of the plan, so that every page scrolled to is full of bars and links.
    view.GetGrid()->EnsureVisible(view.GetGrid()->GetRowCount() / 2, 0);
    const int firstTop = view.GetGrid()->GetTopleftNonFixedCell().row;
    paint(); // the text engine's caches
    double wall = 1e9, processor = 1e9;
    for (int run = 0; run < 5; ++run) {
        tvplatform::SendWindowMessage(grid, tvplatform::kMsgVScroll, tvplatform::kScrollPageDown, 0);
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ProcessMillis();
        paint();
        wall = std::min(wall, Millis(start));
        processor = std::min(processor, ProcessMillis() - cpu);
    }
    std::printf("        pane repaint after a page scroll (%d x %d pixels, top row %d to %d of %d): %.2f ms wall, "
                "%.2f ms processor (target < 16 ms)\n",
                width, height, firstTop, view.GetGrid()->GetTopleftNonFixedCell().row, view.GetGrid()->GetRowCount(),
                wall, processor);
}

// Pointer moves over the pane's client area, as during a line drawn from a bar: for each
// point the cursor is asked (one bar hit test and the callout zones) and the hot item follows
// (another hit test, and a redraw where it changed); the mean and the slowest move.
void MouseMovesOverPane(CProjectTaskSheetView& view)
{
    if (!view.m_pGanttPane)
        return;
    CGanttVandrel& pane = *view.m_pGanttPane;
    const tvplatform::WindowHandle chart = pane.GetSafeHwnd();
    int width = 0, height = 0;
    tvplatform::ClientSize(chart, width, height);
    if (width <= 0 || height <= 0)
        return;
    // The chart sideways at the Start of the grid's top row, so that the rows in view show bars.
    const int topRow = view.GridRowToRow(view.GetGrid()->GetTopleftNonFixedCell().row);
    if (topRow >= 0)
        view.ScrollChartToX(view.DateToChartX(view.GetDocument().GetRecords().GetRowDateField(topRow, FID_START)));
    std::vector<tvplatform::PointI> points;
    for (int y = 2; y < height; y += 7)
        for (int x = 3; x < width; x += 37)
            points.push_back({x, y});
    auto move = [&](tvplatform::PointI p) {
        tvplatform::SetPointerPosition(chart, p.x, p.y);
        tvplatform::SendWindowMessage(chart, tvplatform::kMsgMouseMove, 0, tvplatform::MakePointParam(p.x, p.y));
        tvplatform::SendWindowMessage(chart, tvplatform::kMsgSetCursor, chart,
                                      tvplatform::kHitClient | (tvplatform::kMsgMouseMove << 16));
        pane.UpdateHotItem(p);
    };
    auto run = [&](std::size_t count, double& wall, double& processor, double& slowest) {
        move(points.front()); // the paint index brought up to date
        slowest = 0;
        const auto start = std::chrono::steady_clock::now();
        const double cpu = ProcessMillis();
        for (std::size_t i = 0; i < count; ++i) {
            const auto one = std::chrono::steady_clock::now();
            move(points[i]);
            slowest = std::max(slowest, Millis(one));
        }
        wall = Millis(start) / count;
        processor = (ProcessMillis() - cpu) / count;
    };
    int onBars = 0;
    for (const tvplatform::PointI& p : points) {
        CGanttVandrel::SBarHit hit;
        onBars += pane.HitTestBarAt({p.x, p.y}, hit) >= 0 ? 1 : 0;
    }
    double wall = 0, processor = 0, slowest = 0;
    run(points.size(), wall, processor, slowest);
    std::printf("        mouse move over the pane (cursor and hot item, %zu points, %d on bars): %.3f ms mean wall, "
                "%.3f ms processor, slowest %.3f ms (target < 2 ms)\n",
                points.size(), onBars, wall, processor, slowest);
    // The same with the chart walking every bar, for comparison (the first 200 points).
    vandrel::CVandrelWnd* window = vandrel::CVandrelWnd::FromHandle(chart);
    if (window) {
        window->m_paintIndexOn = false;
        run(std::min<std::size_t>(points.size(), 200), wall, processor, slowest);
        window->m_paintIndexOn = true;
        std::printf("        the same walking every bar (200 points): %.3f ms mean wall, slowest %.3f ms\n", wall,
                    slowest);
    }
    pane.ClearHotItem();
}

// Fit Chart's extent over every shown row (best of five), then Zoom Out twice and Zoom In twice
// without a paint between, each one step from the command to the rebuilt chart with the slider
// in step (from the second step on the chart is emptied while filled since its last paint).
void ZoomSteps(CProjectTaskSheetView& view)
{
    double fit = 1e9;
    int fitted = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        fitted = view.FitChartZoom();
        fit = std::min(fit, Millis(start));
    }
    std::printf("        Fit Chart over %zu rows: %.2f ms (zoom %d; target < 50 ms)\n", view.m_RowID.size(), fit, fitted);
    for (const int id : {ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMOUT, ID_VIEW_ZOOMIN, ID_VIEW_ZOOMIN}) {
        const auto start = std::chrono::steady_clock::now();
        view.OnCommand(id);
        const double total = Millis(start);
        const std::int64_t* p = view.m_ganttPhaseMicros;
        std::printf("        Zoom %s to %d%%: %.1f ms (chart: row heights %.1f, items and measuring %.1f, bars %.1f, "
                    "regions %.1f, links %.1f, gridlines %.1f; target < 1.5 s)\n",
                    id == ID_VIEW_ZOOMOUT ? "Out" : "In", view.GetTaskSheetViewStyle() ? view.GetTaskSheetViewStyle()->m_zoom : 0,
                    total, p[0] / 1000.0, p[1] / 1000.0, p[2] / 1000.0, p[3] / 1000.0, p[4] / 1000.0, p[5] / 1000.0);
    }
}

// One auto-scroll step of a tracker's drag at the pane's edge in each direction (the pane's one
// step, then the repaint of its client area), best of five each, from the middle of the plan.
void AutoScrollSteps(CProjectTaskSheetView& view)
{
    if (!view.m_pGanttPane || !view.GetGrid())
        return;
    CGanttVandrel& pane = *view.m_pGanttPane;
    const tvplatform::WindowHandle chart = pane.GetSafeHwnd();
    int width = 0, height = 0;
    tvplatform::ClientSize(chart, width, height);
    if (width <= 0 || height <= 0)
        return;
    tvplatform::Bitmap screen(width, height);
    auto paint = [&] {
        tvplatform::DeviceContext dc(screen);
        tvplatform::SendWindowMessage(chart, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
    };
    view.GetGrid()->EnsureVisible(view.GetGrid()->GetRowCount() / 2, 0);
    paint();
    const struct { const char* name; unsigned code; } steps[] = {
        {"right", 0xFF01}, {"down", 0x01FF}, {"left", 0xFF00}, {"up", 0x00FF}};
    for (const auto& step : steps) {
        double wall = 1e9;
        int taken = 0;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            taken += pane.ScrollOneStep(true, step.code) != 0 ? 1 : 0;
            paint();
            wall = std::min(wall, Millis(start));
        }
        std::printf("        auto-scroll step %s and the pane's repaint: %.2f ms wall (%d of 5 steps taken; target < 16 ms)\n",
                    step.name, wall, taken);
    }
}

// Go To over the whole sheet: the last task's ID, a WBS code given to the last task, a text
// that matches nothing (every row compared); each found row made current and scrolled to.
// Best of five, processor time.
void GoToLastRows(CProjectDocument& document, CProjectTaskSheetView& view)
{
    CProjectRecords& records = document.GetRecords();
    const int last = records.TaskList().GetTaskCount() - 1;
    records.GetTaskDataAt(last)->SetText(FID_WBS, "9.9.9.9");
    const std::string id = std::to_string(records.GetTaskDataAt(last)->Id());
    struct Probe { const char* name; std::string text; } probes[] = {
        {"ID of the last task", id}, {"WBS code of the last task", "9.9.9.9"}, {"no match", "no.such.code"}};
    for (const Probe& probe : probes) {
        double best = 1e9, search = 1e9;
        bool found = false;
        for (int run = 0; run < 5; ++run) {
            view.SetFocusRow(1);
            double cpu = ProcessMillis();
            int blank = 0;
            view.FindGotoRow(probe.text, blank);
            search = std::min(search, ProcessMillis() - cpu);
            cpu = ProcessMillis();
            found = view.GoToText(probe.text);
            best = std::min(best, ProcessMillis() - cpu);
        }
        std::printf("        Go To, %s: %.2f ms processor, the search %.2f ms of it (%s; target < 50 ms)\n", probe.name,
                    best, search, found ? "found" : "not found");
    }
}

// One plan built, its view opened (the first build a warm-up), then the timed build: the Gantt
// view's chart, or with lanes the packed swim-lane view's whole sheet.
void Run(const CProjectServices& services, int tasks, int lanes)
{
    CProjectDocument document(services);
    MakePlan(document.GetRecords(), tasks, lanes);
    CViewManager& views = document.GetViewManager();
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(lanes > 0 ? 4 : 3));
    CProjectTaskSheetView view(document);
    if (!view.CreateGrid(1600, 900)) {
        std::printf("no grid\n");
        return;
    }
    view.OnInitialUpdate();
    const auto start = std::chrono::steady_clock::now();
    if (lanes > 0)
        view.RebuildSheet(nullptr, false);
    else
        view.CreateGanttTree(false);
    const double total = Millis(start);
    const std::int64_t* p = view.m_ganttPhaseMicros;
    if (lanes > 0)
        std::printf("%7d tasks in %d lanes packed into %zu lines: RebuildSheet %8.1f ms (rows packed %.1f; chart:",
                    tasks, lanes, view.m_RowID.size(), total, view.m_lastBuildMicros / 1000.0);
    else
        std::printf("%7d tasks, %6d links: CreateGanttTree %8.1f ms (", tasks, document.GetRecords().Links().Count(),
                    total);
    std::printf(" row heights %.1f, items and measuring %.1f, bars %.1f, regions %.1f, links %.1f, gridlines %.1f)\n",
                p[0] / 1000.0, p[1] / 1000.0, p[2] / 1000.0, p[3] / 1000.0, p[4] / 1000.0, p[5] / 1000.0);
    if (lanes == 0) {
        PaintAfterPageScroll(view);
        MouseMovesOverPane(view);
        AutoScrollSteps(view);
        GoToLastRows(document, view);
        ZoomSteps(view);
    }
}

} // namespace

int main(int argc, char** argv)
{
    VandrelEntry();
    CCriticalPathScheduler scheduler;
    const CProjectServices services(&scheduler, tvplatform::SilentUiServices(), tvplatform::NoAppServices());
    const std::string only = argc > 1 ? argv[1] : "";
    for (const int tasks : {10000, 100000})
        if (only.empty() || only == std::to_string(tasks))
            Run(services, tasks, 0);
    if (only.empty() || only == "packed")
        Run(services, 100000, 500);
    return 0;
}
