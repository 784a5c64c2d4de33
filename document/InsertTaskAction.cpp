#include "document/InsertTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

namespace {

// The reschedule after an outline change: the linked plan fetched again when its data changed
// since the last fetch, then the scheduler unless the project follows its data source. The
// scheduler carries its last run on over the inserted or removed task (`edited`) when the
// schedule followed every edit before this one (`followed`), else calculates in full. The
// tasks whose values it changed go into `changed`, or every task when that is not known.
void Recalculate(CProjectDocument& document, const std::vector<TaskKey>& edited, bool followed, CChangedTasks& changed)
{
    CProjectRecords& records = document.GetRecords();
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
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

// Rows were added or removed: the views rebuild, or follow the outline item by item.
void Broadcast(CProjectDocument& document, int code, TaskKey key, CChangedTasks& changed)
{
    changed.Add(key, CChangedTasks::kRows | CChangedTasks::kStructure);
    CProjectUpdateHint hint(code, static_cast<int>(key), -1);
    hint.m_changed = &changed;
    document.UpdateAllViews(nullptr, code, &hint);
    document.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}

} // namespace

void CInsertTaskAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const int reference = records.FindTaskIndexByUid(records.GetRealTaskKey(m_referenceTask));
    if (reference < 0)
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    m_linkedKeys.clear();
    m_newTask = records.InsertTask(reference, m_newTask, m_position, m_idOffset, 1, m_predecessor, {}, {}, m_linkedKeys);
    CChangedTasks changed;
    Recalculate(*document, {m_newTask}, followed, changed);
    Broadcast(*document, HINT_TASK_INSERTED, m_newTask, changed);
}

void CInsertTaskAction::Undo(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const int index = records.FindTaskIndexByUid(m_newTask);
    if (index <= 0)
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    records.DeleteTaskLinks(index);
    records.DeleteTaskRows(index, DTO_TASK_ONLY | DTO_RENUMBER_IDS);
    records.DropOrphanTaskData(m_newTask);
    CChangedTasks changed;
    Recalculate(*document, {}, followed, changed);
    Broadcast(*document, HINT_RECALCULATE, m_predecessor != 0 ? m_predecessor : m_referenceTask, changed);
}
