// Bar Styles OK with a large plan in the Gantt view: the grouped generated plan of
// BenchProject.h (a summary above every ten tasks, 1.5 links per task), 10,000 and 100,000 tasks,
// in a Gantt view of 1600 × 900 (headless). The dialog is answered as a user does: the
// critical-path group, every category selected, a solid red middle, OK. Timed apart: the
// command's own work (the dialog's copies of the style filled and taken back, the undo step
// made and done) on the same document without a view, then the whole command with the view
// (the chart's bars sent again where they are, or the sheet's rebuild with the Gantt chart in it
// by its own clocks), then the chart pane's repaint; and the same for the Undo. Three runs each; wall and processor time in milliseconds.
//
// Usage: BarStylesBench [10000|100000]
#include "BenchChartWindow.h"
#include "BenchProject.h"
#include "BenchTimes.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/Window.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/GanttFormatCommands.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewManager.h"

#include "vandrel/ChartProtocol.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using benchchart::kHeight;
using benchchart::kWidth;

// The Bar Styles dialog answered: the critical-path group, Select All, Middle "Solid" in the
// colour, OK.
class AnsweredDialogs : public ITaskSheetDialogs
{
public:
    bool RunBarStylesDialog(CGanttBarFormatDialog& sheet) override
    {
        sheet.m_barPage.Open();
        sheet.m_barPage.OnGroupChanged(0);
        sheet.m_barPage.SelectAll();
        SGanttBarStyleValues read = sheet.m_barPage.Values();
        read.style = 0;
        read.color = m_color;
        sheet.m_barPage.Change(read);
        sheet.Close(CGanttBarFormatDialog::kBarStylePage);
        return true;
    }
    COLORREF m_color = 0x0000FF;
};

void PaintPane(tvplatform::WindowHandle window, std::unique_ptr<tvplatform::Bitmap>& surface)
{
    int width = 0, height = 0;
    tvplatform::ClientSize(window, width, height);
    if (width <= 0 || height <= 0)
        return;
    if (!surface)
        surface = std::make_unique<tvplatform::Bitmap>(width, height);
    surface->Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(*surface);
    tvplatform::SendWindowMessage(window, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
}

void Print(const char* what, const benchtimes::STimes& t)
{
    std::printf("    %-34s %9.1f ms wall %9.1f ms processor\n", what, 1000 * t.wall, 1000 * t.processor);
}

// The sheet's rebuild by the view's clocks: rows, row sizing, the rest (the Gantt chart's
// phases apart), or that the chart took the bars where they are.
void PrintRebuild(const CProjectTaskSheetView& view)
{
    if (view.m_lastUpdateInPlace) {
        std::printf("      the chart's bars sent again in place (no rebuild)\n");
        return;
    }
    const std::int64_t* p = view.m_ganttPhaseMicros;
    std::printf("      rebuild: rows %.1f, sizing %.1f, rest %.1f (chart: items and measuring %.1f, row heights %.1f, "
                "bars %.1f, regions %.1f, links %.1f, gridlines %.1f)\n",
                view.m_lastBuildMicros / 1000.0, view.m_lastSizeMicros / 1000.0, view.m_lastRestMicros / 1000.0,
                p[1] / 1000.0, p[0] / 1000.0, p[2] / 1000.0, p[3] / 1000.0, p[4] / 1000.0, p[5] / 1000.0);
}

std::unique_ptr<CProjectDocument> MakeDocument(int tasks)
{
    auto document = std::make_unique<CProjectDocument>(benchnet::ScheduledServices());
    document->OnNewDocument();
    benchnet::BuildGroupedProject(document->GetRecords(), benchnet::MakeNetwork(tasks, false));
    CViewManager& views = document->GetViewManager();
    views.EnsureViewOfEachKind(0);
    views.SetCurrentViewName(views.GetLastViewName(3));
    return document;
}

void Run(int tasks)
{
    constexpr int kRuns = 3;
    AnsweredDialogs dialogs;
    std::printf("%d tasks\n", tasks);
    {
        // Without a view: the command's own work.
        std::unique_ptr<CProjectDocument> document = MakeDocument(tasks);
        auto* style = dynamic_cast<CTaskSheetViewStyle*>(document->GetCurrentViewStyle());
        for (int run = 0; run < kRuns; ++run) {
            dialogs.m_color = 0x0000FF + static_cast<COLORREF>(run);
            Print("OK, no view", benchtimes::Measure([&] { EditBarStyles(*style, *document, dialogs); }));
            Print("Undo, no view", benchtimes::Measure([&] { document->GetActionManager().Undo(); }));
        }
    }
    std::unique_ptr<CProjectDocument> document = MakeDocument(tasks);
    CProjectTaskSheetView view(*document);
    if (!view.CreateGrid(kWidth, kHeight)) {
        std::printf("no grid\n");
        return;
    }
    view.OnInitialUpdate();
    view.SetDialogs(&dialogs);
    std::unique_ptr<tvplatform::Bitmap> surface;
    PaintPane(view.m_pGanttPane->GetSafeHwnd(), surface); // the text engine's caches
    for (int run = 0; run < kRuns; ++run) {
        dialogs.m_color = 0x0000FF + static_cast<COLORREF>(run);
        view.m_lastUpdateInPlace = false;
        Print("OK with the view", benchtimes::Measure([&] { view.OnCommand(ID_GANTTMENU_BARSTYLES); }));
        PrintRebuild(view);
        Print("  the pane's repaint", benchtimes::Measure([&] { PaintPane(view.m_pGanttPane->GetSafeHwnd(), surface); }));
        view.m_lastUpdateInPlace = false;
        Print("Undo with the view", benchtimes::Measure([&] { document->GetActionManager().Undo(); }));
        PrintRebuild(view);
        Print("  the pane's repaint", benchtimes::Measure([&] { PaintPane(view.m_pGanttPane->GetSafeHwnd(), surface); }));
    }
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    VandrelEntry();
    const int tasks = argc > 1 ? std::atoi(argv[1]) : 0;
    for (int size : {10000, 100000})
        if (tasks == 0 || tasks == size)
            Run(size);
    return 0;
}
