// Editing in the task sheet as the grid drives it, over the grouped generated plan of
// BenchProject.h (a summary above every ten tasks, 1.5 links per task) with the sheet's default
// five columns and the real grid at 1600 × 900 without a display:
// - one typed cell edit: a Duration cell's in-place edit begun and ended as the grid notifies
//   it, the field written as one undo step, the plan rescheduled, the sheet updated from the
//   document's hints, and the grid repainted into an off-screen surface; five edits on tasks in
//   the middle of the plan, each with the edit's own work (the field parsed and written, the
//   action), the schedule, the sheet's update and the paint apart;
// - Delete of 10,000 selected detail rows (full rows, in runs of nine under their summaries),
//   and its undo.
// Wall and processor time in milliseconds.
//
// Usage: SheetEditBench [10000|100000]
#include "BenchProject.h"
#include "BenchTimes.h"
#include "IntegerPass.h"

#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/ScheduleCalculator.h"
#include "records/TaskData.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

// The benchmarks' scheduler, its time added up across the calls of one edit.
class CTimedScheduler : public IScheduleCalculator
{
public:
    explicit CTimedScheduler(IScheduleCalculator& inner) : m_inner(inner) {}
    int CalculateSchedule(CProjectRecords& project, int foldCosts) override
    {
        int result = 0;
        m_wall += benchtimes::Measure([&] { result = m_inner.CalculateSchedule(project, foldCosts); }).wall;
        return result;
    }
    bool CalculateSummarySchedule(CProjectRecords& project) override
    {
        bool result = false;
        m_wall += benchtimes::Measure([&] { result = m_inner.CalculateSummarySchedule(project); }).wall;
        return result;
    }
    int CalculateScheduleAfterEdit(CProjectRecords& project, const std::vector<TaskKey>& edited) override
    {
        int result = 0;
        m_wall += benchtimes::Measure([&] { result = m_inner.CalculateScheduleAfterEdit(project, edited); }).wall;
        return result;
    }
    const std::vector<TaskKey>* ChangedTasks() const override { return m_inner.ChangedTasks(); }

    double m_wall = 0; // seconds

private:
    IScheduleCalculator& m_inner;
};

// The task sheet with the time of its updates (the document's hints) added up.
class CTimedSheet : public CProjectTaskSheetView
{
public:
    using CProjectTaskSheetView::CProjectTaskSheetView;
    void OnUpdate(CView* sender, int hint, CProjectUpdateHint* hintObject) override
    {
        m_updateWall += benchtimes::Measure([&] { CProjectTaskSheetView::OnUpdate(sender, hint, hintObject); }).wall;
    }
    double m_updateWall = 0; // seconds
};

double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
double Min(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

// A detail task (level 2) near the middle of the plan, the round-th one after it.
int MiddleDetailRow(const CProjectRecords& records, int round)
{
    int row = records.Rows().GetRowCount() / 2 + 3 * round;
    while (row < records.Rows().GetRowCount() && records.GetRowLevel(row) != 2)
        ++row;
    return row;
}

void PaintGrid(CMyGridCtrl& grid, tvplatform::Bitmap& surface)
{
    surface.Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(surface);
    tvplatform::SendWindowMessage(grid.GetSafeHwnd(), tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
}

void Run(int tasks)
{
    const CProjectServices& scheduled = benchnet::ScheduledServices();
    CTimedScheduler scheduler(*scheduled.Scheduler());
    CProjectDocument document(CProjectServices(&scheduler, scheduled.Ui(), scheduled.App()));
    document.OnNewDocument();
    CProjectRecords& records = document.GetRecords();
    benchnet::BuildGroupedProject(records, benchnet::MakeNetwork(tasks, false));
    CViewManager& views = document.GetViewManager();
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(2));
    CTimedSheet view(document);
    if (!view.CreateGrid(kWidth, kHeight)) {
        std::printf("no grid\n");
        return;
    }
    view.OnInitialUpdate();
    CMyGridCtrl& grid = *view.GetGrid();
    tvplatform::Bitmap surface(kWidth, kHeight);
    PaintGrid(grid, surface); // the text engine's caches
    std::printf("task sheet, %d tasks, %d links\n", records.TaskList().GetTaskCount(), records.Links().Count());

    int durationColumn = -1;
    const CTaskSheetViewStyle& style = *view.GetTaskSheetViewStyle();
    for (int j = 0; j < style.GetColumnCount(); ++j)
        if (style.GetColumnField(j) == FID_DURATION)
            durationColumn = view.StyleColumnToGridColumn(j);

    std::vector<double> total, processor, schedule, update, paint, own;
    for (int round = 0; round < 5; ++round) {
        const int row = MiddleDetailRow(records, round);
        const int gridRow = view.RowToGridRow(row);
        grid.EnsureVisible(gridRow, durationColumn);
        grid.SetFocusCell(gridRow, durationColumn);
        PaintGrid(grid, surface);
        const int history = document.GetActionManager().GetDoneCount();
        const std::string text = std::to_string(41 + round) + "d";
        scheduler.m_wall = 0;
        view.m_updateWall = 0;
        double paintWall = 0;
        const benchtimes::STimes t = benchtimes::Measure([&] {
            if (view.OnGridBeginLabelEdit(gridRow, durationColumn) < 0 ||
                view.OnGridEndLabelEdit(gridRow, durationColumn, text) < 0)
                std::printf("    edit refused\n");
            paintWall = benchtimes::Measure([&] { PaintGrid(grid, surface); }).wall;
        });
        if (document.GetActionManager().GetDoneCount() != history + 1 ||
            records.GetRowFieldText(row, FID_DURATION, 0) != text)
            std::printf("    edit of row %d not applied\n", row);
        const double sheet = view.m_updateWall;
        total.push_back(t.wall);
        processor.push_back(t.processor);
        schedule.push_back(scheduler.m_wall);
        update.push_back(sheet);
        paint.push_back(paintWall);
        own.push_back(t.wall - scheduler.m_wall - sheet - paintWall);
    }
    std::printf("    typed Duration end to end: min %.1f / median %.1f ms wall, %.1f / %.1f ms processor\n",
                1000 * Min(total), 1000 * Median(total), 1000 * Min(processor), 1000 * Median(processor));
    std::printf("      medians: edit %.1f ms, schedule %.1f ms, the sheet's update %.1f ms, paint %.1f ms\n",
                1000 * Median(own), 1000 * Median(schedule), 1000 * Median(update), 1000 * Median(paint));

    // 10,000 detail rows (or all of a smaller plan's), selected as full rows.
    std::vector<int> gridRows;
    for (int entry = 0; entry < static_cast<int>(view.m_RowID.size()) && gridRows.size() < 10000; ++entry) {
        const int row = view.m_RowID[static_cast<std::size_t>(entry)];
        if (row >= 0 && records.GetRowLevel(row) == 2)
            gridRows.push_back(entry + 1);
    }
    grid.SelectFullRows(gridRows, grid.GetFixedColumnCount(), grid.GetColumnCount() - 1);
    grid.SetFocusCell(gridRows.front(), durationColumn);
    const int count = records.Rows().GetRowCount();
    const benchtimes::STimes deleted = benchtimes::Measure([&] { view.OnCommand(ID_EDIT_DELETE_TASK); });
    if (records.Rows().GetRowCount() != count - static_cast<int>(gridRows.size()))
        std::printf("    delete removed %d rows\n", count - records.Rows().GetRowCount());
    const benchtimes::STimes undone = benchtimes::Measure([&] { document.OnEditUndo(); });
    std::printf("    Delete of %zu selected rows: %.1f ms wall, %.1f ms processor; its undo %.1f / %.1f ms\n",
                gridRows.size(), 1000 * deleted.wall, 1000 * deleted.processor, 1000 * undone.wall,
                1000 * undone.processor);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string only = argc > 1 ? argv[1] : "";
    for (const int tasks : {10000, 100000})
        if (only.empty() || only == std::to_string(tasks))
            Run(tasks);
    return 0;
}
