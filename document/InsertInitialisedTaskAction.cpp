#include "document/InsertInitialisedTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"

void CInsertInitialisedTaskAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const bool grouped = records.Rows().HasWorkingSetRows();
    int reference = records.FindTaskIndexByUid(records.GetRealTaskKey(m_referenceTask));
    int position = m_position;
    if (reference < 0) {
        // A group row names no task: in a grouped view the task goes at the end of the outline,
        // and the working set's rebuild files it under its group values.
        if (!grouped)
            return;
        reference = records.TaskList().GetTaskCount() - 1;
        if (reference > 0)
            position = IP_AFTER_SUBTREE;
    }
    if (m_broadcast && !m_noCommit)
        document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    m_linkedKeys.clear();
    m_newTask = records.InsertTask(reference, m_newTask, position, m_idOffset, m_idShift, m_predecessor, m_fields,
                                   m_values, m_linkedKeys);
    if (grouped) {
        const int row = records.FindRowOfTaskKey(m_referenceTask);
        if (row >= 0) {
            records.InsertRowsInWorkingSet(m_position, row, {m_newTask});
            if (m_broadcast)
                document->UpdateAllViews(nullptr, HINT_KEEP_GROUP_ROWS);
        }
    }
    if (!m_broadcast) {
        document->NoteEditWithoutReschedule({m_newTask}, followed);
        return;
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {m_newTask}, followed, changed);
    BroadcastOutlineEdit(*document, HINT_TASK_INSERTED, m_newTask, static_cast<int>(m_referenceTask), changed);
}

void CInsertInitialisedTaskAction::Undo(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const int index = records.FindTaskIndexByUid(m_newTask);
    if (index <= 0)
        return;
    if (m_broadcast)
        document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    records.DeleteTaskLinks(index);
    records.DeleteTaskRows(index, DTO_TASK_ONLY | (m_idShift > 0 ? DTO_RENUMBER_IDS : 0u));
    records.DropOrphanTaskData(m_newTask);
    if (!m_broadcast) {
        document->NoteEditWithoutReschedule({}, followed);
        return;
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {}, followed, changed);
    BroadcastOutlineEdit(*document, HINT_RECALCULATE, m_referenceTask, static_cast<int>(m_referenceTask), changed);
}
