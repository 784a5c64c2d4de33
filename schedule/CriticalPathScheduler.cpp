/*
 * Runs full, incremental and summary-only schedule calculations and records which tasks each
 * changed. A full calculation leaves its run behind, and a later edit of the same project
 * continues from it. A summary calculation drops that run, so the next edit calculates in full.
 */
#include "schedule/CriticalPathScheduler.h"

#include "platform/UiServices.h"
#include "schedule/schedule.h"

CCriticalPathScheduler::CCriticalPathScheduler() = default;
CCriticalPathScheduler::~CCriticalPathScheduler() = default;

// The kept run goes first, so that a new run takes the thread's arrays back.
void CCriticalPathScheduler::Forget()
{
    m_kept.reset();
    m_keptProject = nullptr;
}

int CCriticalPathScheduler::CalculateSchedule(CProjectRecords& project, int foldCosts)
{
    Forget();
    m_lastIncremental = false;
    const bool hasTasks = project.TaskList().GetTaskCount() > 0;
    m_kept = CalculateScheduleKeeping(project, foldCosts, m_changed);
    if (m_kept)
        m_keptProject = &project;
    // The result tells whether the project had tasks when the calculation began, not whether a run
    // was kept.
    return hasTasks ? 1 : 0;
}

int CCriticalPathScheduler::CalculateScheduleAfterEdit(CProjectRecords& project, const std::vector<TaskKey>& edited)
{
    // Without a kept run, for another project, or when RescheduleKept declines, the edit falls
    // through to a full calculation, which replaces the kept run.
    if (m_kept && m_keptProject == &project && RescheduleKept(*m_kept, project, edited)) {
        m_changed = m_kept->ChangedTasks();
        m_lastIncremental = true;
        return 1;
    }
    return CalculateSchedule(project, 0);
}

bool CCriticalPathScheduler::CalculateSummarySchedule(CProjectRecords& project)
{
    // The summary results written here are not those of the kept run.
    Forget();
    m_changed.clear();
    m_lastIncremental = false;
    tvplatform::WaitCursor wait(project.Services().Ui());
    project.Services().Ui().SetStatusText("Calculating summary schedule");
    const bool hasTasks = project.TaskList().GetTaskCount() > 0;
    if (hasTasks) {
        CScheduleRun run(project, SchedulePassOrder::Topological);
        run.BuildScheduleRecords(false, true);
        if (!run.Records().empty()) {
            run.RollUpSummaryTasks();
            run.WriteScheduleResults();
            m_changed = run.ChangedTasks();
        }
    }
    // Group rows are recalculated even when the project has no tasks, and after the summary
    // results they may draw on.
    project.Rollups().CalculateGroupRowValues();
    project.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    return hasTasks;
}
