#include "records/ProjectRecords.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"
#include "records/values/LogStream.h"
#include "platform/core/AppServices.h"

#include <algorithm>

int CProjectRecords::CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
{
    auto* task = new CTaskData(m_defaultDurationUnit, m_defaultWorkUnit);
    task->m_id = id;
    task->m_uniqueId = uid;
    task->m_outlineLevel = outlineLevel;
    task->m_lineOffset = lineOffset;
    m_taskPool.push_back(task);
    m_tasks.push_back(task);
    return GetTaskCount() - 1;
}

void CProjectRecords::DeleteAllTaskData()
{
    ClearWorkingTaskSet();
    for (CTaskData* task : m_taskPool)
        delete task;
    m_taskPool.clear();
    m_tasks.clear();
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
    if (FindTaskIndexByUid(uid) >= 0)
        return;
    for (auto it = m_taskPool.begin(); it != m_taskPool.end(); ++it) {
        if (!TV_CHECK(*it != nullptr))
            continue;
        if ((*it)->m_uniqueId == uid) {
            delete *it;
            m_taskPool.erase(it);
            return;
        }
    }
}

bool CProjectRecords::RepairTaskIds()
{
    bool changed = false;
    std::int32_t offset = 0;
    std::int32_t previous = -1;
    for (CTaskData* task : m_taskPool) {
        if (!TV_CHECK(task != nullptr))
            continue;
        std::int32_t candidate = task->m_id + offset;
        if (candidate <= previous) {
            ++offset;
            candidate = previous + 1;
        }
        if (candidate != task->m_id) {
            task->m_id = candidate;
            changed = true;
        }
        previous = candidate;
        const PackedDuration actual = task->GetDuration(28);
        if (actual >= 0 && actual <= 31)
            task->SetDuration(31, task->GetDuration(FID_DURATION));
    }
    if (changed && tvplatform::AppServices().GetProfileInt("Options", "MSProjectDiagnostics", 0) != 0 &&
        LogLevel() >= LOG_INFO)
        tvplatform::LogLine(LOG_INFO, "Inconsistent ID values corrected after opening data file");
    return changed;
}
