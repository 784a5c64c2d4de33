#include "document/ProjectDocument.h"

#include "document/InsertTaskAction.h"
#include "records/ProjectRecords.h"

#include <memory>

bool CProjectDocument::InsertTask(TaskKey referenceKey, int mode, TaskKey predecessorKey)
{
    CProjectRecords& records = GetRecords();
    if (records.Rows().HasWorkingSetRows() && records.FindRowOfTaskKey(referenceKey) >= 0)
        return false;
    const TaskKey reference = records.GetRealTaskKey(referenceKey);
    if (records.FindTaskIndexByUid(reference) < 0)
        return false;
    const int count = records.TaskList().GetTaskCount();
    m_actionManager.AddAndDo(std::make_unique<CInsertTaskAction>(reference, mode, predecessorKey));
    if (records.IsLinkedToMsProject())
        m_actionManager.Clear();
    return records.TaskList().GetTaskCount() != count;
}
