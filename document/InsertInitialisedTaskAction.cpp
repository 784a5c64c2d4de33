/*
 * Inserts one prepared task next to a reference task and removes it again. Do stores the new key,
 * the changed codes and m_demoted, which Undo needs to take the task out. With m_broadcast off,
 * both only note the edit instead of recalculating and telling the views.
 */
#include "document/InsertInitialisedTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "records/WbsCodeJournalScope.h"

void CInsertInitialisedTaskAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    const bool grouped = records.Rows().HasWorkingSetRows();
    int reference = 0, position = 0;
    if (!FindInsertReference(records, m_referenceTask, m_position, reference, position))
        return;
    if (m_broadcast && !m_noCommit)
        document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    // A repeated Do must not carry over the keys of the previous run.
    m_linkedKeys.clear();
    {
        // The codes the insertion changes, for its Undo to give back.
        const CWbsCodeJournalScope journal(records, m_codes);
        m_demoted = position == IP_ABOVE;
        // The key from an earlier run is passed in and replaced by the result. The journal ends
        // with this block, so it covers the insertion alone.
        m_newTask = records.InsertTask(reference, m_newTask, position, m_idOffset, m_idShift, m_predecessor, m_fields,
                                       m_values, m_linkedKeys);
    }
    if (grouped) {
        const int row = records.FindRowOfTaskKey(m_referenceTask);
        // A reference task without a row leaves the working set as it is.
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
    bool followed = false;
    // When the removal fails, nothing is recalculated or broadcast.
    if (!RemoveInsertedTask(*document, m_newTask, m_broadcast != 0, m_idShift > 0, m_demoted, m_codes, followed))
        return;
    if (!m_broadcast) {
        document->NoteEditWithoutReschedule({}, followed);
        return;
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {}, followed, changed);
    BroadcastOutlineEdit(*document, HINT_RECALCULATE, m_referenceTask, static_cast<int>(m_referenceTask), changed);
}
