/*
 * Creates, deletes and repairs the project's task data. m_taskPool owns the task objects, while
 * m_tasks lists plain pointers to them, so a task may leave the pool only when the list no longer
 * points to it.
 */
#include "records/ProjectRecords.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"
#include "records/values/LogStream.h"
#include "platform/core/AppServices.h"

#include <algorithm>

int CProjectRecords::CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
{
    CTaskData* task =
        m_taskPool.emplace_back(std::make_unique<CTaskData>(m_defaultDurationUnit, m_defaultWorkUnit)).get();
    task->m_id = id;
    task->m_uniqueId = uid;
    task->m_outlineLevel = outlineLevel;
    task->m_lineOffset = lineOffset;
    m_tasks.push_back(task);
    return GetTaskCount() - 1;
}

void CProjectRecords::DeleteAllTaskData()
{
    ClearWorkingTaskSet();
    // The pointers go before the objects they point to.
    m_tasks.clear();
    m_taskPool.clear();
    ForgetKeyIndex();
    m_linkedPlanTaskCount = 0;
    m_externalFetchState = -1;
    m_externalTaskKeys.clear();
    m_externalTaskIds.clear();
    m_externalTaskCritical.clear();
    m_externalTaskFieldTexts.clear();
    m_externalTaskNames.clear();
    m_externalTaskCodes.clear();
}

void CProjectRecords::DropOrphanTaskData(TaskKey uid)
{
    // A task still in the list stays, whatever the caller asked.
    if (FindTaskIndexByUid(uid) >= 0)
        return;
    const auto found = std::find_if(m_taskPool.begin(), m_taskPool.end(),
                                    [uid](const std::unique_ptr<CTaskData>& task) { return task->m_uniqueId == uid; });
    if (found != m_taskPool.end())
        m_taskPool.erase(found);
}

bool CProjectRecords::RepairTaskIds()
{
    bool changed = false;
    std::int32_t offset = 0;
    std::int32_t previous = -1;
    for (const auto& task : m_taskPool) {
        std::int32_t candidate = task->m_id + offset;
        // Ids must rise strictly in pool order. Each collision raises the offset for the tasks
        // that follow as well: ids 1, 2, 2, 5 become 1, 2, 3, 6.
        if (candidate <= previous) {
            ++offset;
            candidate = previous + 1;
        }
        if (candidate != task->m_id) {
            task->m_id = candidate;
            changed = true;
        }
        previous = candidate;
        // For stored values from 0 to 31 the remaining duration is reset to the full duration;
        // this does not count as a change in the result.
        const PackedDuration actual = task->GetDuration(FID_ACTUAL_DURATION);
        if (actual >= 0 && actual <= 31)
            task->SetDuration(FID_REMAINING_DURATION, task->GetDuration(FID_DURATION));
    }
    if (changed && tvplatform::AppServices().GetProfileInt("Options", "MSProjectDiagnostics", 0) != 0 &&
        LogLevel() >= LOG_INFO)
        tvplatform::LogLine(LOG_INFO, "Inconsistent ID values corrected after opening data file");
    return changed;
}
