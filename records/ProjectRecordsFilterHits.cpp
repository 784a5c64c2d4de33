// The filter-hit flags of the task records: clearing them and the rule that keeps summary
// tasks of shown tasks shown.
#include "records/FilterHits.h"

#include "records/ProjectRecords.h"
#include "records/TaskParents.h"

#include <vector>

void CProjectRecords::ClearFilterHits()
{
    m_filterActive = 0;
    for (CTaskData* task : TaskList().Tasks())
        task->SetFilterHits(0);
}

void HideUnmatchedSummaries(CProjectRecords& records)
{
    if (!records.IsFilterActive())
        return;
    const int count = records.TaskList().GetTaskCount();
    const std::vector<int> parents = TaskParentIndexes(records.TaskList());
    for (int i = 1; i < count; ++i) {
        CTaskData* task = records.GetTaskDataAt(i);
        if (task->GetFlag(FID_SUMMARY))
            task->SetFilterHits(1);
    }
    for (int i = count - 1; i >= 1; --i) {
        if (records.GetTaskDataAt(i)->FilterHits())
            continue;
        const int parent = parents[static_cast<std::size_t>(i)];
        if (parent >= 0)
            records.GetTaskDataAt(parent)->SetFilterHits(0);
    }
}
