#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include "platform/core/LogTarget.h"

#include <unordered_set>

// The working task set: the rows that views show. Without rows, rows are full-list indices.

void CProjectRecords::ClearWorkingTaskSet()
{
    // Group-header rows show dummy records of their own, which belong to the working set.
    std::unordered_set<CTaskData*> dummies;
    for (CTaskData* task : m_rowTasks) {
        if (task && task->m_uniqueId >= kFirstDummyTaskKey && task->m_uniqueId != kNoTaskKey)
            dummies.insert(task);
    }
    for (CTaskData* task : dummies)
        delete task;
    m_rowTasks.clear();
    m_rowLevels.clear();
    m_extraRows.clear();
    m_groupFields.clear();
}

CTaskData* CProjectRecords::GetRowTask(int row) const
{
    if (!HasWorkingSetRows())
        return GetTaskDataAt(row);
    return row >= 0 && row < static_cast<int>(m_rowTasks.size()) ? m_rowTasks[row] : nullptr;
}

int CProjectRecords::GetRowLevel(int row) const
{
    if (HasWorkingSetRows())
        return row >= 0 && row < static_cast<int>(m_rowLevels.size()) ? m_rowLevels[row] : 0;
    return GetTaskLevelAt(row);
}

TaskKey CProjectRecords::GetRowTaskKey(int row) const
{
    for (const SExtraRow& extra : m_extraRows) {
        if (extra.m_row == row)
            return extra.m_key;
    }
    const CTaskData* task = GetRowTask(row);
    return task ? task->m_uniqueId : 0;
}

int CProjectRecords::FindRowOfTaskKey(TaskKey key) const
{
    if (!HasWorkingSetRows())
        return FindTaskIndexByUid(key);
    for (const SExtraRow& extra : m_extraRows) {
        if (extra.m_key == key)
            return extra.m_row;
    }
    for (int row = 0; row < static_cast<int>(m_rowTasks.size()); ++row) {
        if (m_rowTasks[row] && m_rowTasks[row]->m_uniqueId == key)
            return row;
    }
    return -1;
}

std::string CProjectRecords::GetRowFieldText(int row, int field, int format) const
{
    std::string text;
    const CTaskData* task = GetRowTask(row);
    if (task)
        TaskFieldText(text, task, field, format, HasWorkingSetRows() ? row : -1);
    return text;
}

// Saved duplicate rows follow a task's resources only in a working set grouped by a resource
// field; the grouping that keeps such rows comes with the working set's grouping.
void CProjectRecords::UpdateSavedGroupRowsForResources(CTaskData*, const std::string&) {}

// Summary tasks take rolled-up values only by a field's roll-up rule; the roll-up itself comes
// with the working set's summaries. No field has a rule until the user gives it one.
void CProjectRecords::RollUpFieldToAncestors(int, int) {}

int CProjectRecords::GetHierarchyCodeField() const
{
    if (m_groupFields.size() != 1)
        return FID_BLANK;
    const int field = m_groupFields[0];
    if (field == 16)
        return m_outlineField;
    if (field >= 228 && field <= 237)
        return field;
    return FID_BLANK;
}
