// The Gantt chart beside the task sheet of a generated plan (four outline levels, 1.5 links per
// task, the standard calendar with 50 holidays, the Gantt view's defaults, a 1600 × 900 sheet):
// the chart build of 10,000 and 100,000 tasks with its phases reported apart (row heights,
// items and measuring, bars, regions, links, gridlines). A timed tool: one build each after a
// warm-up, in milliseconds. Then the repaint of one screen of the chart pane after the grid
// scrolled a page down (the pane follows the grid's top row), best of five.
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/core/Window.h"
#include "platform/graphics/Bitmap.h"
#include "platform/graphics/DeviceContext.h"
#include "records/ProjectRecords.h"
#include "records/ScheduleCalculator.h"
#include "records/TaskData.h"
#include "records/values/FieldIds.h"
#include "schedule/CriticalPathScheduler.h"
#include "schedule/calendars/Calendar.h"
#include "tasksheet/view/ProjectTaskSheetView.h"
#include "views/ViewManager.h"

#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <memory>
#include <string>

namespace {

void MakePlan(CProjectRecords& records, int tasks)
{
    records.m_calendars.clear();
    auto calendar = std::make_unique<CCalendar>("Standard", 1, CALPATTERN_STANDARD);
    for (int i = 0; i < 50; ++i) {
        int y = 2024, m = 1, d = 10;
        AdvanceDate(y, m, d, i * 7, 0, 0);
        calendar->SetDayWorking(y, m, d, 0);
    }
    records.m_calendars.push_back(std::move(calendar));
    records.m_projectCalendarUid = 1;
    records.m_projectCalendarName = "Standard";
    records.m_projectStart = MakeDateValue(2024, 1, 8, 8);
    records.m_defaultDurationUnit = DU_DAYS;
    for (int i = 1; i <= tasks; ++i) {
        const int level = i % 1000 == 1 ? 1 : i % 100 == 1 ? 2 : i % 10 == 1 ? 3 : 4;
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

double ProcessMillis()
{
    return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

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
    std::printf("        pane repaint after a page scroll (%d x %d pixels, top row %d): %.2f ms wall, %.2f ms "
                "processor (target < 16 ms)\n",
                width, height, view.GetGrid()->GetTopleftNonFixedCell().row, wall, processor);
}

void Run(int tasks)
{
    CProjectDocument document;
    MakePlan(document.GetRecords(), tasks);
    CViewManager& views = document.GetViewManager();
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(3));
    CProjectTaskSheetView view(document);
    if (!view.CreateGrid(1600, 900)) {
        std::printf("no grid\n");
        return;
    }
    view.OnInitialUpdate(); // the first build (warm-up)
    const auto start = std::chrono::steady_clock::now();
    view.CreateGanttTree(false);
    const double total = Millis(start);
    const std::int64_t* p = view.m_ganttPhaseMicros;
    std::printf("%7d tasks, %6d links: CreateGanttTree %8.1f ms (row heights %.1f, items and measuring %.1f, "
                "bars %.1f, regions %.1f, links %.1f, gridlines %.1f)\n",
                tasks, document.GetRecords().Links().Count(), total, p[0] / 1000.0, p[1] / 1000.0, p[2] / 1000.0,
                p[3] / 1000.0, p[4] / 1000.0, p[5] / 1000.0);
    PaintAfterPageScroll(view);
}

} // namespace

int main(int argc, char** argv)
{
    VandrelEntry();
    CCriticalPathScheduler scheduler;
    SetScheduleCalculator(&scheduler);
    const int only = argc > 1 ? std::atoi(argv[1]) : 0;
    for (const int tasks : {10000, 100000})
        if (only == 0 || only == tasks)
            Run(tasks);
    SetScheduleCalculator(nullptr);
    return 0;
}
