// The task sheet over a large project: 10,000 summaries at level 1 with nine subtasks each
// (100,000 tasks, names on all), the default five columns, the real grid at 1600 × 900 without
// a display (the grid paints into a bitmap through its own window of the platform layer).
//
//   TaskSheetViewBench [TASKS]     (default 100000; a multiple of 10)
//
// Times, best of five runs each: the full rebuild (hint 0: working set re-created, rows built,
// every row sized, columns and header set) with its three parts; the partial rebuild (hint 5);
// a page scroll (page down, then a paint with the real cell callback); the cell callback per
// cell over the cells of one page.
#include "BenchTimes.h"
#include "BenchProject.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/Window.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>


namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Processor time of the process in milliseconds: on a shared machine the wall time of a short
// step mostly measures the wait for a core.
double ProcessMilliseconds() { return 1000.0 * benchtimes::ProcessorSeconds(); }

void Generate(CProjectDocument& document, int taskCount)
{
    CProjectRecords& records = document.GetRecords();
    // The standard calendar of the project (the library folder is not beside a benchmark).
    benchnet::SetUpProject(records);
    benchnet::AddGroupsOfNine(records, taskCount, [](CTaskData&, int) {});
    records.RecomputeSummaryFlags();
}

} // namespace

int main(int argc, char** argv)
{
    const int tasks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    CProjectDocument document(benchnet::ScheduledServices());
    if (!document.OnNewDocument())
        return 1;
    Generate(document, tasks);
    benchnet::ShowViewKind(document.GetViewManager(), 2);

    CProjectTaskSheetView view(document);
    if (!view.CreateGrid(1600, 900))
        return 1;
    view.OnInitialUpdate();
    CMyGridCtrl& grid = *view.GetGrid();

    double full = 1e9, build = 0, size = 0;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        view.OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
        const double ms = Milliseconds(start);
        if (ms < full) {
            full = ms;
            build = view.m_lastBuildMicros / 1000.0;
            size = view.m_lastSizeMicros / 1000.0;
        }
    }
    std::printf("full rebuild (hint 0), %d tasks: %.1f ms (target < 500 ms): rows %.1f ms, row sizing %.1f ms, "
                "working set and the rest %.1f ms\n",
                tasks, full, build, size, full - build - size);
    double partial = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        view.OnUpdate(nullptr, HINT_ROWS_CHANGED, nullptr);
        partial = std::min(partial, Milliseconds(start));
    }
    std::printf("partial rebuild (hint 5): %.1f ms (target < 500 ms)\n", partial);

    tvplatform::Bitmap screen(1600, 900);
    {
        // A first paint sets up the text engine's caches.
        tvplatform::DeviceContext dc(screen);
        tvplatform::SendWindowMessage(grid.GetSafeHwnd(), tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
    }
    double page = 1e9, pageProcessor = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto start = Clock::now();
        const double processor = ProcessMilliseconds();
        tvplatform::SendWindowMessage(grid.GetSafeHwnd(), tvplatform::kMsgVScroll, tvplatform::kScrollPageDown, 0);
        tvplatform::DeviceContext dc(screen);
        tvplatform::SendWindowMessage(grid.GetSafeHwnd(), tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
        page = std::min(page, Milliseconds(start));
        pageProcessor = std::min(pageProcessor, ProcessMilliseconds() - processor);
    }
    const GridCellRange visible = grid.GetVisibleNonFixedCellRange();
    std::printf("page down and paint: %.2f ms wall, %.2f ms processor (target < 16 ms), rows %d-%d visible\n", page,
                pageProcessor, visible.minRow, visible.maxRow);

    // The callback alone, over the cells of the page in view (the header row included).
    long cells = 0;
    const auto start = Clock::now();
    for (int repeat = 0; repeat < 200; ++repeat)
        for (int row = visible.minRow - 1; row <= visible.maxRow; ++row)
            for (int col = 0; col < grid.GetColumnCount(); ++col) {
                GridItem item;
                item.row = row < visible.minRow ? 0 : row;
                item.col = col;
                view.FillCellInfo(item);
                ++cells;
            }
    std::printf("cell callback: %.0f ns per cell (%ld cells)\n", Milliseconds(start) * 1e6 / static_cast<double>(cells), cells);
    return 0;
}
