#include "records/ProjectTaskList.h"
#include "records/ProjectSettings.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "values/LogStream.h"
#include "platform/AppServices.h"

#include <algorithm>
#include <iterator>
#include <utility>

int CProjectTaskList::CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
{
    CTaskData* task =
        m_taskPool.emplace_back(std::make_unique<CTaskData>(m_settings.GetDefaultDurationUnit(), m_settings.GetDefaultWorkUnit())).get();
    task->SetId(id);
    task->SetUniqueId(uid);
    task->SetOutlineLevel(outlineLevel);
    task->SetLineOffset(lineOffset);
    m_tasks.push_back(task);
    return GetTaskCount() - 1;
}

void CProjectTaskList::DropOrphanTaskData(TaskKey uid)
{
    if (FindTaskIndexByUid(uid) >= 0)
        return;
    // Looked for from the end: the record dropped is most often the one adopted last (an
    // insertion taken back), and each record looked at is a read of another allocation.
    const auto found = std::find_if(m_taskPool.rbegin(), m_taskPool.rend(),
                                    [uid](const std::unique_ptr<CTaskData>& task) { return task->UniqueId() == uid; });
    if (found != m_taskPool.rend())
        m_taskPool.erase(std::next(found).base());
}

bool CProjectTaskList::RepairTaskIds()
{
    bool changed = false;
    std::int32_t offset = 0;
    std::int32_t previous = -1;
    for (const auto& task : m_taskPool) {
        std::int32_t candidate = task->Id() + offset;
        if (candidate <= previous) {
            ++offset;
            candidate = previous + 1;
        }
        if (candidate != task->Id()) {
            task->SetId(candidate);
            changed = true;
        }
        previous = candidate;
        const PackedDuration actual = task->GetDuration(FID_ACTUAL_DURATION);
        if (actual >= 0 && actual <= 31)
            task->SetDuration(FID_REMAINING_DURATION, task->GetDuration(FID_DURATION));
    }
    if (changed && m_app.GetProfileInt("Options", "MSProjectDiagnostics", 0) != 0 &&
        LogLevel() >= LOG_INFO)
        tvplatform::LogLine(LOG_INFO, "Inconsistent ID values corrected after opening data file");
    return changed;
}

CTaskData* CProjectTaskList::GetTaskDataAt(int index) const
{
    return index >= 0 && index < GetTaskCount() ? m_tasks[index] : nullptr;
}

std::int32_t CProjectTaskList::GetTaskIdAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->Id() : 0;
}

TaskKey CProjectTaskList::GetTaskUidAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->UniqueId() : 0;
}

int CProjectTaskList::GetTaskLevelAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->OutlineLevel() : 0;
}

int CProjectTaskList::IsSummaryAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->GetFlag(FID_SUMMARY) : 0;
}

int CProjectTaskList::FindTaskIndex(const CTaskData* task) const
{
    for (int i = 0; i < GetTaskCount(); ++i) {
        if (!TV_CHECK(m_tasks[i] != nullptr))
            continue;
        if (m_tasks[i] == task)
            return i;
    }
    return -1;
}

// The outline is a public list that later edits change in place, so the index from keys to
// positions is only a hint: a hit is checked against the list, and a stale or missing entry
// makes the index be built again before the answer is given. Keys are unique in the outline;
// the index keeps the first position of a key, as a scan from the start would find it.
int CProjectTaskList::FindTaskIndexByUid(TaskKey key) const
{
    bool rebuilt = false;
    for (;;) {
        if (!m_keyIndexValid || m_keyIndexTaskCount != m_tasks.size()) {
            m_keyIndex.clear();
            m_keyIndex.reserve(m_tasks.size());
            for (int i = 0; i < GetTaskCount(); ++i) {
                if (!TV_CHECK(m_tasks[i] != nullptr))
                    continue;
                m_keyIndex.emplace(m_tasks[i]->UniqueId(), i);
            }
            m_keyIndexTaskCount = m_tasks.size();
            m_keyIndexValid = true;
            rebuilt = true;
        }
        const auto it = m_keyIndex.find(key);
        if (it != m_keyIndex.end() && it->second < GetTaskCount() && m_tasks[it->second] &&
            m_tasks[it->second]->UniqueId() == key)
            return it->second;
        if (rebuilt)
            return -1;
        m_keyIndexValid = false;
    }
}

CTaskData* CProjectTaskList::FindTaskDataByUid(TaskKey key) const
{
    for (const auto& task : m_taskPool) {
        if (task->UniqueId() == key)
            return task.get();
    }
    return nullptr;
}

int CProjectTaskList::FindParentTask(int index) const
{
    if (index < 1 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    for (int k = index - 1; k >= 0; --k) {
        if (GetTaskLevelAt(k) < level)
            return k;
    }
    return -1;
}

int CProjectTaskList::FindFirstChildTask(int index) const
{
    if (index < 0 || index + 1 >= GetTaskCount())
        return -1;
    return GetTaskLevelAt(index + 1) == GetTaskLevelAt(index) + 1 ? index + 1 : -1;
}

int CProjectTaskList::FindLastChildTask(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    int last = -1;
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (GetTaskLevelAt(k) == level + 1)
            last = k;
    }
    return last;
}

int CProjectTaskList::CountDirectChildren(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return 0;
    const int level = GetTaskLevelAt(index);
    int count = 0;
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (GetTaskLevelAt(k) == level + 1)
            ++count;
    }
    return count;
}

// The first task of the same level met walking in a direction (+1 or -1) before any shallower task.
int CProjectTaskList::FindSiblingInDirection(int index, int step) const
{
    if (index < 0 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    for (int k = index + step; k >= 0 && k < GetTaskCount(); k += step) {
        const int l = GetTaskLevelAt(k);
        if (l < level)
            return -1;
        if (l == level)
            return k;
    }
    return -1;
}

int CProjectTaskList::FindNextSiblingTask(int index) const { return FindSiblingInDirection(index, 1); }

int CProjectTaskList::FindPreviousSiblingTask(int index) const { return FindSiblingInDirection(index, -1); }

bool CProjectTaskList::HasSubtasksInOtherSubproject(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return false;
    const int level = GetTaskLevelAt(index);
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (!InSameSubproject(index, k))
            return true;
    }
    return false;
}

bool CProjectTaskList::InSameSubproject(int first, int second) const
{
    const TaskKey a = GetTaskUidAt(first);
    if (const CTaskData* other = GetTaskDataAt(second))
        return (a >> kSubprojectKeyShift) == (other->UniqueId() >> kSubprojectKeyShift);
    return a < (1u << kSubprojectKeyShift);
}

void CProjectTaskList::RecomputeSummaryFlags()
{
    if (m_settings.IsLinkedToMsProject())
        return;
    const int count = GetTaskCount();
    const int constraint = m_settings.GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    for (int i = 0; i < count; ++i) {
        const bool summary = i == 0 || (i + 1 < count && m_tasks[i + 1]->OutlineLevel() > m_tasks[i]->OutlineLevel());
        m_tasks[i]->SetSummary(summary, constraint);
    }
}

std::vector<int> FindIndexesOfKeys(const CProjectTaskList& records, const std::vector<TaskKey>& keys, int start)
{
    constexpr std::size_t kScanLimit = 16;
    std::vector<int> indexes(keys.size(), -1);
    if (keys.size() > kScanLimit) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            indexes[k] = records.FindTaskIndexByUid(keys[k]);
        return indexes;
    }
    const int count = records.GetTaskCount();
    start = std::clamp(start, 0, std::max(0, count - 1));
    std::size_t left = keys.size();
    for (int n = 0; n < count && left > 0; ++n) {
        const int i = (start + n) % count;
        const TaskKey key = records.Tasks()[static_cast<std::size_t>(i)]->UniqueId();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            if (keys[k] == key && indexes[k] < 0) {
                indexes[k] = i;
                --left;
            }
        }
    }
    return indexes;
}

void CProjectTaskList::InsertIntoOutline(int index, CTaskData* task)
{
    m_tasks.insert(m_tasks.begin() + index, task);
}

void CProjectTaskList::InsertIntoOutline(int index, const std::vector<CTaskData*>& tasks)
{
    m_tasks.insert(m_tasks.begin() + index, tasks.begin(), tasks.end());
}

void CProjectTaskList::OpenOutlineGap(int index, int count)
{
    m_tasks.insert(m_tasks.begin() + index, static_cast<std::size_t>(count), nullptr);
}

void CProjectTaskList::EraseFromOutline(int index, int count)
{
    m_tasks.erase(m_tasks.begin() + index, m_tasks.begin() + index + count);
}

void CProjectTaskList::SetOutline(std::vector<CTaskData*> outline)
{
    m_tasks = std::move(outline);
    ForgetKeyIndex();
}

CTaskData* CProjectTaskList::AdoptTaskData(std::unique_ptr<CTaskData> task)
{
    return m_taskPool.emplace_back(std::move(task)).get();
}

void CProjectTaskList::DropTaskData(const std::unordered_set<const CTaskData*>& records)
{
    std::erase_if(m_taskPool, [&](const std::unique_ptr<CTaskData>& task) { return records.count(task.get()) != 0; });
}

void CProjectTaskList::DeleteAllTasks()
{
    m_tasks.clear();
    m_taskPool.clear();
    ForgetKeyIndex();
}

void CProjectTaskList::SwapContents(CProjectTaskList& other)
{
    std::swap(m_nextUniqueId, other.m_nextUniqueId);
    m_taskPool.swap(other.m_taskPool);
    m_tasks.swap(other.m_tasks);
    std::swap(m_edited, other.m_edited);
    // Both lists hold other data now.
    ++m_changeCount;
    ++other.m_changeCount;
    ForgetKeyIndex();
    other.ForgetKeyIndex();
}
