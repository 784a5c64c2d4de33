// One edit end to end as a user with a large plan meets it: the document's action (with its
// reschedule, rows and update hints, the active view's update) and then the repaint of the
// view's windows into off-screen surfaces, with the task sheet and Gantt chart, the WBS chart,
// the network chart or the Kanban board active. The plan is the grouped generated plan of BenchProject.h (a summary
// above every ten tasks, 1.5 links per task), 10,000 and 100,000 tasks (11,000 and 110,000 with
// the summaries). Edits: a Duration typed into a task, a predecessor added to a task's
// Predecessors, a task inserted after a task, an Outline Level raised by one (indent). Each edit
// runs five times on tasks in the middle of the plan, each time changing the field (an insertion
// and an indent are taken back untimed between runs); min and median of wall and processor time
// in milliseconds, the repaint's share apart.
//
// Usage: EditLatencyBench [gantt|wbs|network|kanban] [10000|100000] [duration|link|insert|indent]
// (the third names the one edit to run, for a profile of it alone).
#include "BenchChartWindow.h"
#include "BenchProject.h"
#include "BenchTimes.h"

#include "chartviews/ProjectWBSView.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/GraphicsDrawingServices.h"
#include "grid/MyGridCtrl.h"
#include "network/ProjectNetworkView.h"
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
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using benchchart::kHeight;
using benchchart::kWidth;

// A window's client area painted into a surface of its size, kept between paints as a window's
// back buffer is.
void PaintWindow(tvplatform::WindowHandle window, std::unique_ptr<tvplatform::Bitmap>& surface)
{
    int width = 0, height = 0;
    tvplatform::ClientSize(window, width, height);
    if (width <= 0 || height <= 0)
        return;
    if (!surface || surface->Width() != width || surface->Height() != height)
        surface = std::make_unique<tvplatform::Bitmap>(width, height);
    surface->Fill(0xFFFFFF);
    tvplatform::DeviceContext dc(*surface);
    tvplatform::SendWindowMessage(window, tvplatform::kMsgPaint, reinterpret_cast<tvplatform::WParam>(&dc), 0);
}

// The active view: made over the document, brought to the edited row, repainted.
class IActiveView
{
public:
    virtual ~IActiveView() = default;
    virtual void ShowRow(int row) = 0;
    virtual void Repaint() = 0;
    // What the view's own clocks say of its last update, if it keeps them.
    virtual std::string Parts() const { return {}; }
};

class CGanttActive : public IActiveView
{
public:
    explicit CGanttActive(CProjectDocument& document) : m_view(document)
    {
        CViewManager& views = document.GetViewManager();
        views.SetCurrentViewName(views.GetLastViewName(3));
        m_ready = m_view.CreateGrid(kWidth, kHeight);
        if (m_ready)
            m_view.OnInitialUpdate();
    }
    bool Ready() const { return m_ready && m_view.GetGrid() && m_view.m_pGanttPane; }
    void ShowRow(int row) override { m_view.GetGrid()->EnsureVisible(row, 0); }
    void Repaint() override
    {
        const double grid = benchtimes::Measure([&] { PaintWindow(m_view.GetGrid()->GetSafeHwnd(), m_gridSurface); }).wall;
        const double pane = benchtimes::Measure([&] { PaintWindow(m_view.m_pGanttPane->GetSafeHwnd(), m_paneSurface); }).wall;
        m_paintParts = "; repaint: grid " + Format(1000 * grid) + ", chart pane " + Format(1000 * pane);
    }
    // The sheet's rebuild (rows, row sizing, the rest with the chart) and the chart's phases.
    std::string Parts() const override
    {
        const std::int64_t* p = m_view.m_ganttPhaseMicros;
        return "rows " + Format(m_view.m_lastBuildMicros / 1000.0) + ", sizing " +
               Format(m_view.m_lastSizeMicros / 1000.0) + ", rest " + Format(m_view.m_lastRestMicros / 1000.0) +
               " (chart: items and measuring " + Format(p[1] / 1000.0) + ", row heights " + Format(p[0] / 1000.0) +
               ", bars " + Format(p[2] / 1000.0) + ", regions " + Format(p[3] / 1000.0) + ", links " +
               Format(p[4] / 1000.0) + ", gridlines " + Format(p[5] / 1000.0) + ")" + m_paintParts;
    }

private:
    static std::string Format(double ms)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", ms);
        return text;
    }

    CProjectTaskSheetView m_view;
    std::unique_ptr<tvplatform::Bitmap> m_gridSurface, m_paneSurface;
    std::string m_paintParts;
    bool m_ready = false;
};

// The chart views live in a chart window of 1600 × 900.
template <class View>
class CChartActive : public IActiveView
{
public:
    CChartActive(CProjectDocument& document, int kind)
    {
        CViewManager& views = document.GetViewManager();
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(kind))->m_name);
        m_chart = tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, kWidth, kHeight);
        m_view = std::make_unique<View>(document, m_chart, m_window);
        m_view->OnInitialUpdate();
    }
    ~CChartActive() override
    {
        m_view.reset();
        tvplatform::DestroyWindowHandle(m_chart);
    }
    void ShowRow(int row) override
    {
        if constexpr (std::is_same_v<View, CProjectWBSView>)
            m_view->Chart().Send(CCM_ENSUREVISIBLE, 1, static_cast<tvplatform::LParam>(m_view->ItemOfRow(row)));
    }
    void Repaint() override { benchchart::Repaint(m_chart, *m_view, m_picture); }

private:
    benchchart::BenchWindow m_window;
    tvplatform::WindowHandle m_chart = 0;
    std::unique_ptr<View> m_view;
    tvplatform::Bitmap m_picture{kWidth, kHeight};
};

struct SFigures {
    std::vector<double> wall, processor, repaintWall;
};

double Min(std::vector<double> v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }
double Median(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void Report(const char* what, const SFigures& f)
{
    std::printf("    %-28s end to end min %8.1f / median %8.1f ms wall, %8.1f / %8.1f ms processor "
                "(repaint min %.1f / median %.1f ms wall)\n",
                what, 1000 * Min(f.wall), 1000 * Median(f.wall), 1000 * Min(f.processor), 1000 * Median(f.processor),
                1000 * Min(f.repaintWall), 1000 * Median(f.repaintWall));
}

// A detail task (not a summary) near the middle of the plan, the round-th one after it.
int MiddleDetailRow(const CProjectRecords& records, int round)
{
    int row = records.Rows().GetRowCount() / 2 + 3 * round;
    while (row < records.Rows().GetRowCount()) {
        const CTaskData* task = records.Rows().GetRowTask(row);
        if (task && task->OutlineLevel() == 2)
            return row;
        ++row;
    }
    return records.Rows().GetRowCount() / 2;
}

// One timed edit and its repaint.
void Time(IActiveView& view, SFigures& figures, const std::function<void()>& edit)
{
    double repaint = 0;
    const benchtimes::STimes t = benchtimes::Measure([&] {
        edit();
        repaint = benchtimes::Measure([&] { view.Repaint(); }).wall;
    });
    figures.wall.push_back(t.wall);
    figures.processor.push_back(t.processor);
    figures.repaintWall.push_back(repaint);
    const std::string parts = view.Parts();
    if (!parts.empty())
        std::printf("        %.1f ms: %s\n", 1000 * t.wall, parts.c_str());
}

void Run(const std::string& kind, int tasks, const std::string& onlyEdit)
{
    const auto runs = [&](const char* edit) { return onlyEdit.empty() || onlyEdit == edit; };
    tvplatform::GraphicsDrawingServices drawing; // measures the network chart's line labels
    const CProjectServices& scheduled = benchnet::ScheduledServices();
    CProjectDocument document(CProjectServices(scheduled.Scheduler(), scheduled.Ui(), scheduled.App(), drawing));
    document.OnNewDocument();
    CProjectRecords& records = document.GetRecords();
    benchnet::BuildGroupedProject(records, benchnet::MakeNetwork(tasks, false));
    document.GetViewManager().EnsureViewOfEachKind(0);

    std::unique_ptr<IActiveView> view;
    if (kind == "gantt") {
        auto gantt = std::make_unique<CGanttActive>(document);
        if (!gantt->Ready()) {
            std::printf("no grid\n");
            return;
        }
        view = std::move(gantt);
    } else if (kind == "wbs") {
        view = std::make_unique<CChartActive<CProjectWBSView>>(document, 0);
    } else if (kind == "kanban") {
        view = std::make_unique<CChartActive<CProjectNetworkView>>(document, 5);
    } else {
        view = std::make_unique<CChartActive<CProjectNetworkView>>(document, 1);
    }
    std::printf("%s, %d tasks, %d links\n", kind.c_str(), records.TaskList().GetTaskCount(), records.Links().Count());
    view->Repaint(); // the text engine's caches

    const benchtimes::STimes schedule = benchtimes::Measure([&] { records.CalculateSchedule(0); });
    std::printf("    (the schedule alone: %.1f ms wall, %.1f ms processor)\n", 1000 * schedule.wall,
                1000 * schedule.processor);

    constexpr int kRounds = 5;
    SFigures duration, link, indent;
    for (int round = 0; round < kRounds && runs("duration"); ++round) {
        const int row = MiddleDetailRow(records, round);
        view->ShowRow(row);
        const std::string text = std::to_string(11 + round) + "d";
        Time(*view, duration, [&] { document.EditTaskField(row, FID_DURATION, text, 0); });
    }
    Report("Duration", duration);

    const auto linkList = [&] {
        std::vector<DependencyLink> list(records.Links().begin(), records.Links().end());
        return list;
    };
    const auto sameLists = [](const std::vector<DependencyLink>& a, const std::vector<DependencyLink>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const DependencyLink& x, const DependencyLink& y) {
            return x.m_predecessor == y.m_predecessor && x.m_successor == y.m_successor && x.m_type == y.m_type &&
                   x.m_lag == y.m_lag;
        });
    };
    const std::vector<DependencyLink> linksBefore = linkList();
    for (int round = 0; round < kRounds && runs("link"); ++round) {
        const int row = MiddleDetailRow(records, kRounds + round);
        view->ShowRow(row);
        const CTaskData* task = records.Rows().GetRowTask(row);
        const std::string before = records.TaskFieldTextByIndex(records.FindTaskIndexByUid(task->UniqueId()),
                                                                FID_PREDECESSORS, FIELD_FORMAT_PLAIN);
        // A task some rows above that is not yet a predecessor.
        const int predecessorId = task->Id() - 5;
        const std::string text = (before.empty() ? "" : before + ",") + std::to_string(predecessorId);
        Time(*view, link, [&] {
            if (!document.EditTaskField(row, FID_PREDECESSORS, text, 0))
                std::printf("    link refused: \"%s\"\n", text.c_str());
        });
    }
    Report("link added (Predecessors)", link);

    // The link edits taken back, the last first, and made again: the undo puts each task's links
    // back at their places in the list.
    SFigures linkUndo, linkRedo;
    if (runs("link")) {
        for (int round = 0; round < kRounds; ++round)
            Time(*view, linkUndo, [&] { document.OnEditUndo(); });
        Report("link edit undone", linkUndo);
        if (!sameLists(linkList(), linksBefore))
            std::printf("    the link list after the undos is not the list before the edits\n");
        for (int round = 0; round < kRounds; ++round)
            Time(*view, linkRedo, [&] { document.OnEditRedo(); });
        Report("link edit redone", linkRedo);
    }

    SFigures insert;
    for (int round = 0; round < kRounds && runs("insert"); ++round) {
        // A new task after a detail task in the middle of the plan; taken back untimed.
        const int row = MiddleDetailRow(records, 3 * kRounds + round);
        view->ShowRow(row);
        const TaskKey reference = records.Rows().GetRowTask(row)->UniqueId();
        const int count = records.TaskList().GetTaskCount();
        Time(*view, insert, [&] {
            if (!document.InsertTask(reference, IP_AFTER_SUBTREE, 0))
                std::printf("    insert refused\n");
        });
        if (records.TaskList().GetTaskCount() != count + 1)
            std::printf("    insert not applied\n");
        document.OnEditUndo();
    }
    Report("task inserted", insert);

    for (int round = 0; round < kRounds && runs("indent"); ++round) {
        // The second detail task of a group: raising its level puts it under the first.
        int row = MiddleDetailRow(records, 2 * kRounds + round);
        if (row + 1 < records.Rows().GetRowCount() && records.Rows().GetRowTask(row - 1)->OutlineLevel() == 1)
            ++row;
        view->ShowRow(row);
        Time(*view, indent, [&] {
            if (!document.EditTaskField(row, FID_OUTLINE_LEVEL, "3", 0))
                std::printf("    indent refused\n");
        });
        const CTaskData* indented = records.Rows().GetRowTask(row);
        if (!indented || indented->OutlineLevel() != 3)
            std::printf("    indent not applied (row %d, level %d)\n", row, indented ? indented->OutlineLevel() : -1);
        document.OnEditUndo();
    }
    Report("indent (Outline Level)", indent);
}

} // namespace

int main(int argc, char** argv)
{
    std::setvbuf(stdout, nullptr, _IOLBF, 0); // each line as it is measured, also into a file
    VandrelEntry();
    const std::string onlyKind = argc > 1 ? argv[1] : "";
    const std::string onlySize = argc > 2 ? argv[2] : "";
    const std::string onlyEdit = argc > 3 ? argv[3] : "";
    for (const char* kind : {"gantt", "wbs", "network", "kanban"})
        for (const int tasks : {10000, 100000})
            if ((onlyKind.empty() || onlyKind == kind) && (onlySize.empty() || onlySize == std::to_string(tasks)))
                Run(kind, tasks, onlyEdit);
    return 0;
}
