// The task sheet's clipboard, fill and drag over a large project: 10,000 summaries of nine
// subtasks each (100,000 tasks), the default five columns, the real grid at 1600 × 900 without a
// display. A scripted clipboard takes what the sheet copies; a scripted drag drops on the sheet.
//
//   SheetClipboardBench [TASKS] [numbers]     (default 100000; a multiple of 10)
//
// "numbers": the project does not generate its WBS codes, so that new tasks take their outline
// numbers as codes.
//
// Times, best of three runs each (a step that changes the project is undone after each run; the
// paste, far slower, runs once): 10,000 rows × 5 columns into each of the four renderings; "Task Data" of 10,000 tasks;
// Fill Down over 10,000 rows of Duration and its Undo; a paste of 10,000 lines × 5 values onto
// the empty rows below the last task (one step) and its Undo; a drag-move of 10,000 selected
// rows and its Undo.
#include "BenchProject.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardReader.h"
#include "platform/CommandIds.h"
#include "platform/ModalInputLoop.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "records/WbsCodeGenerator.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

extern "C" void VandrelEntry();

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// The best of some runs of a step; `after` (untimed) puts the state back.
double Best(const std::function<void()>& step, const std::function<void()>& after = {}, int runs = 3)
{
    double best = 1e18;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        step();
        best = std::min(best, Milliseconds(start));
        if (after)
            after();
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int tasks = argc > 1 ? std::max(10, std::atoi(argv[1])) : 100000;
    const bool numbers = argc > 2 && std::string(argv[2]) == "numbers";
    const int rows = std::min(10000, tasks);
    VandrelEntry();
    CProjectDocument document(benchnet::ScheduledServices());
    if (!document.OnNewDocument())
        return 1;
    benchnet::BuildScheduledGroupsOfNine(document.GetRecords(), tasks, [](CTaskData&, int) {});
    // Every task holds the WBS code generated for its place, as a plan saved with generated codes does.
    {
        CProjectRecords& records = document.GetRecords();
        CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), nullptr);
        for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
            records.GetTaskDataAt(i)->SetText(FID_WBS, generator.Generate(i, nullptr));
            generator.CodeChanged(i);
        }
    }
    if (numbers)
        document.GetRecords().SetGenerateWbsCodes(0);
    benchnet::ShowViewKind(document.GetViewManager(), 2);

    CProjectTaskSheetView view(document);
    if (!view.CreateGrid(1600, 900))
        return 1;
    tvplatform::ScriptedClipboardWriter writer;
    tvplatform::ScriptedClipboardReader reader;
    STaskSheetClipboardServices services;
    services.writer = &writer;
    services.reader = &reader;
    view.SetClipboardServices(services);
    view.OnInitialUpdate();
    CMyGridCtrl& grid = *view.GetGrid();
    const CTaskSheetViewStyle& style = *view.GetTaskSheetViewStyle();
    const int first = view.StyleColumnToGridColumn(0);
    const int last = view.StyleColumnToGridColumn(std::min(4, style.GetColumnCount() - 1));
    int durationColumn = first;
    for (int j = 0; j < style.GetColumnCount(); ++j)
        if (style.GetColumnField(j) == FID_DURATION)
            durationColumn = view.StyleColumnToGridColumn(j);

    // The renderings of a 10,000 × 5 block of cells.
    grid.SetSelectedRange(1, first, rows, last);
    struct Rendering
    {
        const char* name;
        bool (CProjectTaskSheetView::*render)(std::string&);
    };
    const Rendering renderings[] = {{"Csv", &CProjectTaskSheetView::RenderCsv},
                                    {"text", &CProjectTaskSheetView::RenderText},
                                    {"Rich Text Format", &CProjectTaskSheetView::RenderRtf},
                                    {"HTML Format", &CProjectTaskSheetView::RenderHtml}};
    for (const Rendering& r : renderings) {
        std::size_t bytes = 0;
        const double ms = Best([&] {
            std::string file;
            (view.*r.render)(file);
            bytes = file.size();
        });
        std::printf("copy of %d rows x 5 columns as %s: %.1f ms, %zu bytes (target < 500 ms)\n", rows, r.name, ms, bytes);
    }
    // "Task Data" of 10,000 fully selected rows.
    grid.ClearSelection();
    grid.AddSelectedRanges({GridCellRange(1, 0, rows, grid.GetColumnCount() - 1)});
    {
        std::size_t bytes = 0;
        const double ms = Best([&] {
            std::string file;
            view.RenderCustomFormat({static_cast<unsigned>(view.m_cfTaskData), -1}, file);
            bytes = file.size();
        });
        std::printf("\"Task Data\" of %d tasks: %.1f ms, %zu bytes (target < 500 ms)\n", rows, ms, bytes);
    }

    // Fill Down over 10,000 rows of Duration, and its Undo.
    {
        double undo = 1e18;
        const double ms = Best(
            [&] {
                grid.SetSelectedRange(1, durationColumn, rows, durationColumn);
                view.FillCells(0);
            },
            [&] {
                const auto start = Clock::now();
                document.OnEditUndo();
                undo = std::min(undo, Milliseconds(start));
            });
        std::printf("Fill Down over %d rows: %.1f ms (target < 1000 ms); its Undo %.1f ms\n", rows, ms, undo);
    }

    // 10,000 lines of 5 values pasted on the empty rows below the last task.
    {
        std::string text;
        for (int i = 0; i < rows; ++i)
            text += "Pasted " + std::to_string(i) + "\t" + std::to_string(1 + i % 5) + "d\t\t\t\n";
        reader.Set(tvplatform::kClipboardText, text);
        const int below = view.RowToGridRow(document.GetRecords().Rows().GetRowCount() - 1) + 1;
        double undo = 1e18;
        int made = 0;
        const double ms = Best(
            [&] {
                view.PasteCells(below, 0, text);
                made = document.GetRecords().TaskList().GetTaskCount() - 1 - tasks;
            },
            [&] {
                const auto start = Clock::now();
                document.OnEditUndo();
                undo = std::min(undo, Milliseconds(start));
            },
            1);
        std::printf("paste of %d lines x 5 values onto empty rows (%d tasks made, one step): %.1f ms (target < 1000 "
                    "ms); its Undo %.1f ms (target < 1000 ms)\n",
                    rows, made, ms, undo);
    }

    // A drag-move of 10,000 selected rows before a row further down.
    {
        const int target = std::min(grid.GetRowCount() - 1, rows + 5000);
        double undo = 1e18;
        const double ms = Best(
            [&] {
                grid.ClearSelection();
                grid.AddSelectedRanges({GridCellRange(1, 0, rows, grid.GetColumnCount() - 1)});
                grid.EnsureVisible(target, first);
                tvplatform::RectI cell;
                grid.GetCellRect(target, 0, cell);
                document.m_dragSource = 1;
                view.DropRows(tvplatform::kDropMove, {(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
                document.m_dragSource = 0;
            },
            [&] {
                const auto start = Clock::now();
                document.OnEditUndo();
                undo = std::min(undo, Milliseconds(start));
            });
        std::printf("drag-move of %d rows: %.1f ms (target < 1000 ms); its Undo %.1f ms\n", rows, ms, undo);
    }
    tvplatform::DispatchPostedMessages();
    return 0;
}
