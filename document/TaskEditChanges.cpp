#include "document/TaskEditChanges.h"

#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

void CTaskEditChanges::AddLinkedTasks(TaskKey key)
{
    m_records.GetPredecessorKeys(key, m_linked);
    for (const TaskKey other : m_linked)
        m_changed.Add(other, CChangedTasks::kLinks);
    m_records.GetSuccessorKeys(key, m_linked);
    for (const TaskKey other : m_linked)
        m_changed.Add(other, CChangedTasks::kLinks);
}

void CTaskEditChanges::BeforeStore(TaskKey key, int field)
{
    if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST) {
        m_changed.Add(key, CChangedTasks::kLinks);
        AddLinkedTasks(key);
    }
}

void CTaskEditChanges::AfterStore(TaskKey key, int field)
{
    m_changed.Add(key, CChangedTasks::kTexts);
    if (field == FID_OUTLINE_LEVEL || field == FID_OUTLINE_NUMBER) {
        // The summaries around the task gain or lose it, with their flags, levels and codes:
        // the rows change (views rebuild unless they follow the outline item by item).
        m_changed.AddWhat(CChangedTasks::kOutline | CChangedTasks::kRows | CChangedTasks::kStructure);
    }
    if (field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST)
        AddLinkedTasks(key);
    if (field < 0 || field >= kFieldCount || m_records.GetRollupRule(field) == 0)
        return;
    // The summaries above show the rolled-up value.
    for (int index = m_records.FindParentTask(m_records.FindTaskIndexByUid(key)); index >= 0;
         index = m_records.FindParentTask(index))
        m_changed.Add(m_records.GetTaskUidAt(index), CChangedTasks::kTexts);
}

void CTaskEditChanges::AfterSchedule(const std::vector<TaskKey>* rescheduled)
{
    if (!rescheduled) {
        m_changed.SetEverything();
        return;
    }
    for (const TaskKey key : *rescheduled)
        m_changed.Add(key, CChangedTasks::kDates);
}
