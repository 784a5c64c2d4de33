/*
 * Pastes tasks from a text into the outline and remembers them as a range of unique ids. Do takes
 * a snapshot, pastes, recodes where codes go by position, restores the box formats, sets given
 * field values, then reschedules and broadcasts. Undo hands the same id range to RestoreTaskOrder
 * and reschedules. The copied formats are saved at construction, so that a redo does not depend on
 * what was copied since.
 */
#include "document/PasteTasksAction.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"

CPasteTasksAction::CPasteTasksAction(CProjectDocument& document, std::string text, TaskKey target, int position,
                                     int idOffset, int neutralFormats)
    : m_text(std::move(text)), m_target(target), m_position(position), m_idOffset(idOffset),
      m_neutralFormats(neutralFormats)
{
    CViewManager& views = document.GetViewManager();
    for (int v = 0; v < views.GetViewCount(); ++v)
        views.GetViewAt(v)->SaveCopiedOverridesToSnapshot(SnapshotKey());
}

const char* CPasteTasksAction::GetName()
{
    switch (m_kind) {
    case kCopy:
        return "Copy Tasks";
    case kMove:
        return "Move Tasks";
    default:
        return "Paste Tasks";
    }
}

// The range excludes its end: first 12 and end 15 give 12, 13 and 14, while two equal keys give an
// empty list. The test before reserve keeps the difference from going below zero.
std::vector<TaskKey> CPasteTasksAction::PastedKeys() const
{
    std::vector<TaskKey> keys;
    if (m_endKey > m_firstKey)
        keys.reserve(m_endKey - m_firstKey);
    for (TaskKey key = m_firstKey; key < m_endKey; ++key)
        keys.push_back(key);
    return keys;
}

void CPasteTasksAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    TakeSnapshot(records);
    // Reset on each run, so that a Do that pastes nothing leaves an empty range instead of the one
    // from an earlier run.
    m_firstKey = m_endKey = 0;
    // Looked up before the paste and used after it, when rows may have shifted.
    const int targetRow = records.FindRowOfTaskKey(m_target);
    const int targetIndex = records.FindTaskIndexByUid(records.GetRealTaskKey(m_target));
    if (targetIndex < 0)
        return;
    // With codes by place, the pasted tasks shift the codes of the siblings from the target on
    // (from its first subtask when they go under it); those whose codes are their positions are
    // recoded with the pasted tasks, which bring no codes of their own.
    std::vector<TaskKey> recoded;
    CollectPositionalCodes(
        records, m_position == IP_FIRST_CHILD ? records.FindFirstChildTask(targetIndex) : targetIndex, recoded);
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const std::int64_t first =
        records.PasteTasks(m_text, m_position, targetIndex, m_idOffset, m_neutralFormats != 0);
    CChangedTasks changed;
    if (first >= 0) {
        m_firstKey = static_cast<TaskKey>(first);
        // The pasted tasks must have consecutive ids up to the next one to be given out: first 40
        // and next 43 cover 40 to 42.
        m_endKey = records.TaskList().GetNextUniqueId();
        if (RecodesByPosition(records)) {
            std::vector<TaskKey> keys = PastedKeys();
            keys.insert(keys.end(), recoded.begin(), recoded.end());
            RecodeByPosition(records, keys, changed);
        }
        document->GetViewManager().RestoreOverrideSnapshots(SnapshotKey(), m_firstKey);
        if (!m_fields.empty()) {
            records.SetFieldsOfTasksFromUid(m_fields, m_firstKey, m_values);
            records.InsertTasksFromUid(m_firstKey, targetRow, m_position);
            document->UpdateAllViews(nullptr, HINT_KEEP_GROUP_ROWS);
        }
        // The parent is marked too, as it may just have gained its first subtask.
        changed.Add(records.GetTaskUidAt(records.FindParentTask(records.FindTaskIndexByUid(m_firstKey))),
                    CChangedTasks::kOutline);
    }
    // After a failed paste this list is empty, yet the reschedule and the broadcast still run,
    // with -1 as the hint's task.
    const std::vector<TaskKey> pasted = PastedKeys();
    Reschedule(*document, pasted, followed, true, changed);
    CProjectUpdateHint hint(HINT_TASKS_PASTED, first >= 0 ? static_cast<int>(m_firstKey) : -1, -1);
    hint.m_result = static_cast<int>(m_target);
    BroadcastOutlineChange(*document, HINT_TASKS_PASTED, hint, changed);
}

void CPasteTasksAction::Undo(CProjectDocument* document)
{
    const bool followed = document->ScheduleFollowsEdits();
    RestoreTaskOrder(*document, PastedKeys());
    CChangedTasks changed;
    Reschedule(*document, {}, followed, false, changed);
    CProjectUpdateHint hint(HINT_RECALCULATE, -1, -1);
    BroadcastOutlineChange(*document, HINT_RECALCULATE, hint, changed);
}

void CPasteTasksAction::Discard(CProjectDocument* document)
{
    // The formats stay through Undo because a redo reads them again; they go only with the action
    // itself.
    DropOverrideSnapshots(*document, SnapshotKey());
}
