#include "document/InsertTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

namespace {

// The reschedule after an outline change: the linked plan fetched again when its data changed
// since the last fetch, then the scheduler unless the project follows its data source.
void Recalculate(CProjectDocument& document)
{
    CProjectRecords& records = document.GetRecords();
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged())
        document.ReloadLinkedProject();
    document.CalculateIfNotLinked();
}

// Rows were added or removed: the views rebuild.
void Broadcast(CProjectDocument& document, int code, TaskKey key)
{
    CChangedTasks changed;
    changed.Add(key, CChangedTasks::kRows);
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
    m_linkedKeys.clear();
    m_newTask = records.InsertTask(reference, m_newTask, m_position, m_idOffset, 1, m_predecessor, {}, {}, m_linkedKeys);
    Recalculate(*document);
    Broadcast(*document, HINT_TASK_INSERTED, m_newTask);
}

void CInsertTaskAction::Undo(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const int index = records.FindTaskIndexByUid(m_newTask);
    if (index <= 0)
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    records.DeleteTaskLinks(index);
    records.DeleteTaskRows(index, DTO_TASK_ONLY | DTO_RENUMBER_IDS);
    records.DropOrphanTaskData(m_newTask);
    Recalculate(*document);
    Broadcast(*document, HINT_RECALCULATE, m_predecessor != 0 ? m_predecessor : m_referenceTask);
}
