// Opening a saved 10,000-task plan and showing its WBS chart, as a start from the command line
// does, up to the first painted chart at 1600 × 900 (headless: the chart window and the view's
// paint pass draw into a picture). The plan: summaries of nine subtasks each, Notes on every
// tenth task, the four indicators on, one callout linked to a task; saved once as a native
// document, then opened into a new document. Reported apart: the open (reading the file and the
// end-of-load steps), the chart's build with the per-task formats, the measuring of the boxes,
// the callouts and the rest of the rebuild, and the first paint. The rebuild's phases are
// timed by the status texts it shows ("Calculating chart", "Calculating box sizes",
// "Positioning boxes", "Ready").
//
//   WBSViewOpenBench [TASKS] [ROUNDS]     (defaults 10000 and 5; TASKS a multiple of 10)
//
// The first round also loads the fonts the chart measures with, as a program's first chart
// does; the later rounds find them loaded.
#include "BenchChartWindow.h"
#include "BenchProject.h"

#include "chartviews/CalloutCommands.h"
#include "chartviews/ProjectWBSView.h"
#include "document/ProjectDocument.h"
#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "records/ProjectRecords.h"
#include "records/ProjectServices.h"
#include "records/TaskData.h"
#include "schedule/CriticalPathScheduler.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include "vandrel/ChartProtocol.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using benchchart::BenchWindow;
using benchchart::kHeight;
using benchchart::kWidth;

// Notes when each status text of the rebuild appears.
class TimedStatus : public tvplatform::ScriptedUiServices
{
public:
    void SetStatusText(const std::string& text) override
    {
        if (times.find(text) == times.end())
            times[text] = Clock::now();
    }
    std::map<std::string, Clock::time_point> times;
};

double Milliseconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

void Generate(CProjectDocument& document, int taskCount)
{
    benchnet::BuildScheduledGroupsOfNine(document.GetRecords(), taskCount, [](CTaskData& task, int id) {
        if (id % 10 == 0)
            task.SetText(FID_NOTES, "Notes of task " + std::to_string(id));
    });
}

struct SRound
{
    double open = 0, build = 0, measure = 0, callouts = 0, paint = 0, total = 0;
};

SRound OpenAndShow(IScheduleCalculator& scheduler, const std::string& path)
{
    SRound round;
    TimedStatus status;
    const Clock::time_point start = Clock::now();
    CProjectDocument document(CProjectServices(&scheduler, status, tvplatform::NoAppServices()));
    if (!document.ReadProjectFile(path)) {
        std::fprintf(stderr, "the plan could not be opened\n");
        std::exit(1);
    }
    const Clock::time_point opened = Clock::now();
    status.times.clear();  // the open shows its own texts
    BenchWindow window;
    const tvplatform::WindowHandle chart =
        tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, kWidth, kHeight);
    auto view = std::make_unique<CProjectWBSView>(document, chart, window);
    view->OnInitialUpdate();
    const Clock::time_point built = Clock::now();
    tvplatform::Bitmap picture(kWidth, kHeight);
    benchchart::Repaint(chart, *view, picture);
    const Clock::time_point painted = Clock::now();
    auto at = [&](const char* text) {
        auto it = status.times.find(text);
        return it == status.times.end() ? built : it->second;
    };
    round.open = Milliseconds(start, opened);
    round.build = Milliseconds(at("Calculating chart"), at("Calculating box sizes"));
    round.measure = Milliseconds(at("Calculating box sizes"), at("Positioning boxes"));
    round.callouts = Milliseconds(at("Positioning boxes"), at("Ready"));
    round.paint = Milliseconds(built, painted);
    round.total = Milliseconds(start, painted);
    if (view->Chart().GetBoxCount() < 10) {
        std::fprintf(stderr, "the chart shows %d boxes\n", view->Chart().GetBoxCount());
        std::exit(1);
    }
    view.reset();
    document.OnCloseDocument();  // releases the file's lock
    tvplatform::DestroyWindowHandle(chart);
    return round;
}

} // namespace

int main(int argc, char** argv)
{
    const int tasks = argc > 1 ? std::max(10, std::atoi(argv[1]) / 10 * 10) : 10000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    VandrelEntry();
    CCriticalPathScheduler scheduler;
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wbs-open-bench-" + std::to_string(getpid()) + ".tvs")).string();
    {
        tvplatform::ScriptedUiServices quiet;
        CProjectDocument saved(CProjectServices(&scheduler, quiet, tvplatform::NoAppServices()));
        saved.OnNewDocument();
        Generate(saved, tasks);
        CViewManager& views = saved.GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
        auto* style = dynamic_cast<CWBSViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(0)));
        if (style) {
            style->m_hyperlinkSymbols = style->m_indicateNotes = style->m_indicateConstraint =
                style->m_indicateCompleted = true;
            AddCallout(*style, saved, 1000, 1000, 0, 0, 50, 50, {2}, false, false);
        }
        if (!saved.WriteProjectFile(path, false, true)) {
            std::fprintf(stderr, "the plan could not be saved\n");
            return 1;
        }
        saved.OnCloseDocument();
    }
    std::printf("open a %d-task plan and paint its WBS chart at %d x %d (ms)\n", tasks, kWidth, kHeight);
    std::printf("%6s %8s %8s %8s %8s %8s %8s\n", "round", "open", "build", "measure", "callouts", "paint", "total");
    std::vector<double> totals;
    for (int r = 1; r <= rounds; ++r) {
        const SRound s = OpenAndShow(scheduler, path);
        totals.push_back(s.total);
        std::printf("%6d %8.1f %8.1f %8.1f %8.1f %8.1f %8.1f\n", r, s.open, s.build, s.measure, s.callouts, s.paint,
                    s.total);
    }
    std::sort(totals.begin(), totals.end());
    std::printf("median total %.1f ms\n", totals[totals.size() / 2]);
    std::filesystem::remove(path);
    return 0;
}
