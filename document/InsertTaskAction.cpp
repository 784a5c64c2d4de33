/*
 * Adds one empty task beside a reference task and takes it out again, with the schedule and the
 * views following each time. Do keeps the created key and the journal of changed codes in members,
 * and Undo hands both to RemoveInsertedTask. The key survives Undo, so a redo passes it back to
 * InsertTask.
 */
#include "document/InsertTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "records/WbsCodeJournalScope.h"

void CInsertTaskAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    // The key is mapped to the real task's key before the search. Index 0 is accepted; only a
    // negative one ends Do.
    const int reference = records.FindTaskIndexByUid(records.GetRealTaskKey(m_referenceTask));
    if (reference < 0)
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    m_linkedKeys.clear();
    {
        // The codes the insertion changes, for its Undo to give back.
        const CWbsCodeJournalScope journal(records, m_codes);
        m_newTask =
            records.InsertTask(reference, m_newTask, m_position, m_idOffset, 1, m_predecessor, {}, {}, m_linkedKeys);
    }
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {m_newTask}, followed, changed);
    BroadcastOutlineEdit(*document, HINT_TASK_INSERTED, m_newTask, -1, changed);
}

void CInsertTaskAction::Undo(CProjectDocument* document)
{
    bool followed = false;
    // IP_ABOVE is the mode that put the reference under the new task.
    if (!RemoveInsertedTask(*document, m_newTask, true, true, m_position == IP_ABOVE, m_codes, followed))
        return;
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {}, followed, changed);
    BroadcastOutlineEdit(*document, HINT_RECALCULATE, m_predecessor != 0 ? m_predecessor : m_referenceTask, -1,
                         changed);
}
