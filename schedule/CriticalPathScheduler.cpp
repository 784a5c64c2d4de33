#include "schedule/CriticalPathScheduler.h"

#include "platform/UiServices.h"
#include "schedule/schedule.h"

int CCriticalPathScheduler::CalculateSchedule(CProjectRecords& project, int foldCosts)
{
    return CalculateScheduleWith(project, foldCosts, SchedulePassOrder::Topological);
}

bool CCriticalPathScheduler::CalculateSummarySchedule(CProjectRecords& project)
{
    tvplatform::WaitCursor wait(project.Services().Ui());
    project.Services().Ui().SetStatusText("Calculating summary schedule");
    const bool hasTasks = project.GetTaskCount() > 0;
    if (hasTasks) {
        CScheduleRun run(project, SchedulePassOrder::Topological);
        run.BuildScheduleRecords(false, true);
        if (!run.Records().empty()) {
            run.RollUpSummaryTasks();
            run.WriteScheduleResults();
        }
    }
    project.CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return hasTasks;
}
