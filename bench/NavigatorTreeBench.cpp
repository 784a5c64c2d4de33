// Rebuilding the Tasks pane's tree from a project of 10,000 and 100,000 tasks (a summary with
// nine subtasks, repeated), in a shown frame: run under xvfb-run. It prints the planning of the
// tree (records only) apart from the whole rebuild, which adds the tree window's rows, and an
// expansion and a selection after it (collapsing the first summary and expanding it again,
// selecting the last task).
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "shell/ui/CurrentViewGrouping.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "values/FieldIds.h"

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point start) { return std::chrono::duration<double, std::milli>(Clock::now() - start).count(); }

std::unique_ptr<CProjectDocument> MakeDocument(int tasks)
{
    auto document = std::make_unique<CProjectDocument>(CProjectServices());
    CProjectRecords& records = document->GetRecords();
    records.GetTaskDataAt(0)->SetText(FID_NAME, "Project");
    for (int n = 1; n <= tasks; ++n) {
        const int index = records.CreateTaskData(n, static_cast<TaskKey>(n), n % 10 == 1 ? 1 : 2, -1);
        records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(n));
    }
    records.RecomputeSummaryFlags();
    return document;
}

void Measure(wxFrame* frame, int tasks)
{
    auto document = MakeDocument(tasks);
    double plan = 1e9, rebuild = 1e9, toggle = 1e9, select = 1e9;
    for (int run = 0; run < 3; ++run) {
        auto start = Clock::now();
        const NavigatorTree tree = PlanNavigatorTree(document->GetRecords(), CurrentViewGrouping(*document));
        plan = std::min(plan, Ms(start));
        auto* pane = new CTaskNavigatorPane(frame);
        pane->SetSize(frame->GetClientSize());
        start = Clock::now();
        pane->RebuildTree(document.get());
        rebuild = std::min(rebuild, Ms(start));
        start = Clock::now();
        pane->ExpandTask(1, 1);
        pane->ExpandTask(1, 2);
        toggle = std::min(toggle, Ms(start));
        start = Clock::now();
        pane->SelectTask(static_cast<TaskKey>(tasks));
        select = std::min(select, Ms(start));
        pane->Destroy();
        std::printf("%d tasks: %zu items\n", tasks, tree.items.size());
    }
    std::printf("%d tasks: plan %.1f ms, RebuildTree %.1f ms, collapse and expand %.2f ms, SelectTask %.2f ms (best of 3)\n",
                tasks, plan, rebuild, toggle, select);
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp());
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 1;
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Tasks", wxDefaultPosition, wxSize(300, 600));
    frame->Show();
    Measure(frame, 10000);
    Measure(frame, 100000);
    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
