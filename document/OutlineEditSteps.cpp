/*
 * Holds what inserting and removing a task have in common: finding the place, taking the task out,
 * recalculating and telling the views. A single CChangedTasks collects the rescheduled tasks, then
 * the edited task itself, and travels with the hint. The followed flag must be read before the
 * outline changes, since the recalculation needs the earlier state.
 */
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
        // The last run was made from data the reload has replaced, so the scheduler must calculate
        // in full.
        followed = false;
    }
    if (document.FollowsDataSource())
        return;
    document.RescheduleAfterEdit(edited, followed, false);
    // Null means the changed tasks are unknown; an empty list means none changed and adds nothing.
    const std::vector<TaskKey>* rescheduled = records.ScheduleChangedTasks();
    if (!rescheduled) {
        changed.SetEverything();
        return;
    }
    for (const TaskKey key : *rescheduled)
        changed.Add(key, CChangedTasks::kDates);
}

bool FindInsertReference(const CProjectRecords& records, TaskKey referenceKey, int mode, int& reference,
                         int& position)
{
    reference = records.FindTaskIndexByUid(records.GetRealTaskKey(referenceKey));
    position = mode;
    if (reference >= 0)
        return true;
    if (!records.Rows().HasWorkingSetRows())
        return false;
    // Ten tasks give reference 9 with IP_AFTER_SUBTREE; a single one gives 0 and keeps the
    // caller's mode.
    reference = records.TaskList().GetTaskCount() - 1;
    if (reference > 0)
        position = IP_AFTER_SUBTREE;
    return true;
}

bool RemoveInsertedTask(CProjectDocument& document, TaskKey key, bool commit, bool renumberIds, bool demoted,
                        const CWbsCodeJournal& codes, bool& followed)
{
    CProjectRecords& records = document.GetRecords();
    const int index = records.FindTaskIndexByUid(key);
    // Index 0 is refused like a missing task.
    if (index <= 0)
        return false;
    if (commit)
        document.UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    followed = document.ScheduleFollowsEdits();
    // Links and rows go by index, which is valid only until the rows are deleted; the record is
    // then dropped by key.
    records.DeleteTaskLinks(index);
    records.DeleteTaskRows(index, DTO_KEEP_WBS_CODES | (renumberIds ? DTO_RENUMBER_IDS : 0u) |
                                      (demoted ? 0u : DTO_KEEP_LEVELS));
    records.DropOrphanTaskData(key);
    records.RestoreWbsCodes(codes);
    return true;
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
