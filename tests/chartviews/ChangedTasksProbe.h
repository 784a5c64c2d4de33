#pragma once

#include "document/ChangedTasks.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"

#include <unordered_map>
#include <utility>
#include <vector>

// What the document sends with an edit, built the way it builds it: the edited tasks with what
// the edit changed on them, then every task whose start or finish the reschedule moved. Taken
// before the edit, asked after it.
class CChangedTasksProbe
{
public:
    explicit CChangedTasksProbe(const CProjectRecords& records)
    {
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
            if (const CTaskData* task = records.GetTaskDataAt(i))
                m_dates[task->UniqueId()] = DatesOf(*task);
    }

    CChangedTasks After(const CProjectRecords& records, const std::vector<TaskKey>& edited, unsigned what) const
    {
        CChangedTasks changed;
        for (TaskKey key : edited)
            changed.Add(key, what);
        for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = records.GetTaskDataAt(i);
            if (!task)
                continue;
            const auto before = m_dates.find(task->UniqueId());
            if (before == m_dates.end() || before->second != DatesOf(*task))
                changed.Add(task->UniqueId(), CChangedTasks::kDates);
        }
        return changed;
    }

private:
    static std::pair<double, double> DatesOf(const CTaskData& task)
    {
        return {task.GetDate(FID_START).m_dt, task.GetDate(FID_FINISH).m_dt};
    }

    std::unordered_map<TaskKey, std::pair<double, double>> m_dates;
};
