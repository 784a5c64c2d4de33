#include "document/OutlineEditSteps.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

void RecalculateAfterOutlineEdit(CProjectDocument& document, const std::vector<TaskKey>& edited, bool followed,
                                 CChangedTasks& changed, bool refetch)
{
    CProjectRecords& records = document.GetRecords();
    if (refetch && records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
        document.ReloadLinkedProject();
        changed.SetEverything();
        followed = false;
    }
    if (document.FollowsDataSource())
        return;
    document.RescheduleAfterEdit(edited, followed, false);
    const std::vector<TaskKey>* rescheduled = records.ScheduleChangedTasks();
    if (!rescheduled) {
        changed.SetEverything();
        return;
    }
    for (const TaskKey key : *rescheduled)
        changed.Add(key, CChangedTasks::kDates);
}

void BroadcastOutlineEdit(CProjectDocument& document, int code, TaskKey key, int result, CChangedTasks& changed)
{
    changed.Add(key, CChangedTasks::kRows | CChangedTasks::kStructure);
    CProjectUpdateHint hint(code, static_cast<int>(key), -1);
    hint.m_result = result;
    hint.m_changed = &changed;
    document.UpdateAllViews(nullptr, code, &hint);
    document.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}
