#include "records/ProjectRecords.h"
#include "records/FieldRules.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"

#include <algorithm>

CTaskData* CProjectRecords::GetTaskDataAt(int index) const
{
    return index >= 0 && index < GetTaskCount() ? m_tasks[index] : nullptr;
}

std::int32_t CProjectRecords::GetTaskIdAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->m_id : 0;
}

TaskKey CProjectRecords::GetTaskUidAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->m_uniqueId : 0;
}

int CProjectRecords::GetTaskLevelAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->m_outlineLevel : 0;
}

int CProjectRecords::IsSummaryAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->GetFlag(FID_SUMMARY) : 0;
}

int CProjectRecords::FindTaskIndex(const CTaskData* task) const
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
int CProjectRecords::FindTaskIndexByUid(TaskKey key) const
{
    bool rebuilt = false;
    for (;;) {
        if (!m_keyIndexValid || m_keyIndexTaskCount != m_tasks.size()) {
            m_keyIndex.clear();
            m_keyIndex.reserve(m_tasks.size());
            for (int i = 0; i < GetTaskCount(); ++i) {
                if (!TV_CHECK(m_tasks[i] != nullptr))
                    continue;
                m_keyIndex.emplace(m_tasks[i]->m_uniqueId, i);
            }
            m_keyIndexTaskCount = m_tasks.size();
            m_keyIndexValid = true;
            rebuilt = true;
        }
        const auto it = m_keyIndex.find(key);
        if (it != m_keyIndex.end() && it->second < GetTaskCount() && m_tasks[it->second] &&
            m_tasks[it->second]->m_uniqueId == key)
            return it->second;
        if (rebuilt)
            return -1;
        m_keyIndexValid = false;
    }
}

CTaskData* CProjectRecords::FindTaskDataByUid(TaskKey key) const
{
    for (const auto& task : m_taskPool) {
        if (task->m_uniqueId == key)
            return task.get();
    }
    return nullptr;
}

int CProjectRecords::FindParentTask(int index) const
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

int CProjectRecords::FindFirstChildTask(int index) const
{
    if (index < 0 || index + 1 >= GetTaskCount())
        return -1;
    return GetTaskLevelAt(index + 1) == GetTaskLevelAt(index) + 1 ? index + 1 : -1;
}

int CProjectRecords::FindLastChildTask(int index) const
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

int CProjectRecords::CountDirectChildren(int index) const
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
int CProjectRecords::FindSiblingInDirection(int index, int step) const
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

int CProjectRecords::FindNextSiblingTask(int index) const { return FindSiblingInDirection(index, 1); }

int CProjectRecords::FindPreviousSiblingTask(int index) const { return FindSiblingInDirection(index, -1); }

bool CProjectRecords::HasSubtasksInOtherSubproject(int index) const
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

bool CProjectRecords::InSameSubproject(int first, int second) const
{
    const TaskKey a = GetTaskUidAt(first);
    if (const CTaskData* other = GetTaskDataAt(second))
        return (a >> kSubprojectKeyShift) == (other->m_uniqueId >> kSubprojectKeyShift);
    return a < (1u << kSubprojectKeyShift);
}

bool CProjectRecords::RowHasChildren(int row) const
{
    if (!HasWorkingSetRows())
        return FindFirstChildTask(row) >= 0;
    return m_workingSet.FirstChildRow(row) >= 0;
}

void CProjectRecords::SnapshotTaskOrder(TaskKey& currentKey, std::vector<std::int32_t>& lineOffsets,
                                        std::vector<TaskKey>& keys, std::vector<std::int32_t>& ids,
                                        std::vector<std::uint16_t>& levels) const
{
    const std::size_t count = m_tasks.size();
    lineOffsets.assign(count, 0);
    keys.assign(count, 0);
    ids.assign(count, 0);
    levels.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const CTaskData* task = m_tasks[i];
        if (!TV_CHECK(task != nullptr))
            continue;
        lineOffsets[i] = task->m_lineOffset;
        keys[i] = task->m_uniqueId;
        ids[i] = task->m_id;
        levels[i] = static_cast<std::uint16_t>(task->m_outlineLevel);
    }
    currentKey = m_savedCurrentKey;
}

void CProjectRecords::SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                                       const std::vector<int>& hidden)
{
    m_savedCurrentKey = m_savedTopKey = kNoTaskKey;
    m_collapsedKeys.clear();
    m_hiddenKeys.clear();
    if (currentIndex >= 0 && currentIndex < GetTaskCount())
        m_savedCurrentKey = GetTaskUidAt(currentIndex);
    if (topIndex >= 0 && topIndex < GetTaskCount())
        m_savedTopKey = GetTaskUidAt(topIndex);
    for (int index : collapsed) {
        if (index >= 0 && index < GetTaskCount())
            m_collapsedKeys.push_back(GetTaskUidAt(index));
    }
    for (int index : hidden) {
        if (index >= 0 && index < GetTaskCount())
            m_hiddenKeys.push_back(GetTaskUidAt(index));
    }
}

void CProjectRecords::RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                                          std::vector<int>& hidden) const
{
    currentIndex = m_savedCurrentKey == kNoTaskKey ? -1 : FindTaskIndexByUid(m_savedCurrentKey);
    topIndex = m_savedTopKey == kNoTaskKey ? -1 : FindTaskIndexByUid(m_savedTopKey);
    collapsed.clear();
    hidden.clear();
    for (TaskKey key : m_collapsedKeys) {
        const int index = FindTaskIndexByUid(key);
        if (index >= 0)
            collapsed.push_back(index);
    }
    for (TaskKey key : m_hiddenKeys) {
        const int index = FindTaskIndexByUid(key);
        if (index >= 0)
            hidden.push_back(index);
    }
    // A summary stays hidden only while all its direct children are hidden too.
    bool dropped = true;
    while (dropped) {
        dropped = false;
        for (int h = static_cast<int>(hidden.size()) - 1; h >= 0; --h) {
            const int index = hidden[h];
            if (!IsSummaryAt(index))
                continue;
            const int level = GetTaskLevelAt(index);
            for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
                if (GetTaskLevelAt(k) == level + 1 && std::find(hidden.begin(), hidden.end(), k) == hidden.end()) {
                    hidden.erase(hidden.begin() + h);
                    dropped = true;
                    break;
                }
            }
        }
    }
}

void CProjectRecords::AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    const std::size_t count = std::min(oldKeys.size(), newKeys.size());
    for (std::vector<TaskKey>* list : {&m_collapsedKeys, &m_hiddenKeys}) {
        for (std::size_t i = 0; i < count; ++i) {
            if (std::find(list->begin(), list->end(), oldKeys[i]) != list->end())
                list->push_back(newKeys[i]);
        }
    }
    m_groupSpec.AddRemappedTaskKeys(oldKeys, newKeys);
}

void CProjectRecords::ExpandTaskState(TaskKey key)
{
    for (std::vector<TaskKey>* list : {&m_collapsedKeys, &m_hiddenKeys}) {
        const auto it = std::find(list->begin(), list->end(), key);
        if (it != list->end())
            list->erase(it);
    }
}

std::string GetTaskAssignmentsText(const CTaskData* task) { return task ? task->m_assignments : std::string(); }

std::string CProjectRecords::GetTaskAssignments(int index) const { return GetTaskAssignmentsText(GetTaskDataAt(index)); }

void CProjectRecords::SetTaskAssignments(int index, const std::string& text)
{
    CTaskData* task = GetTaskDataAt(index);
    if (!task)
        return;
    m_edited = 1;
    UpdateSavedGroupRowsForResources(task, text);
    task->m_assignments = text;
}

namespace {

// Outline number of entry `index` of a list of levels: one counter per level, restarted at 1
// when the outline goes deeper and counted on otherwise.
template <typename LevelAt>
std::string OutlineNumberOf(int index, LevelAt levelAt)
{
    std::vector<int> counters;
    int previousLevel = 0;
    for (int k = 0; k <= index; ++k) {
        const int level = std::max(0, levelAt(k));
        if (static_cast<int>(counters.size()) <= level)
            counters.resize(level + 1, 0);
        if (level > previousLevel)
            counters[level] = 1;
        else
            ++counters[level];
        previousLevel = level;
    }
    std::string text;
    const int level = std::max(0, levelAt(index));
    for (int l = 1; l <= level; ++l) {
        if (l > 1)
            text += '.';
        text += std::to_string(counters[l]);
    }
    return text;
}

} // namespace

std::string CProjectRecords::GetOutlineNumber(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return {};
    if (index == 0)
        return "0";
    return OutlineNumberOf(index, [this](int k) { return GetTaskLevelAt(k); });
}

std::string CProjectRecords::GetRowOutlineNumber(int row) const
{
    if (!HasWorkingSetRows())
        return GetOutlineNumber(row);
    if (row < 0 || row >= static_cast<int>(m_workingSet.m_rowLevels.size()))
        return {};
    if (row == 0)
        return "0";
    return OutlineNumberOf(row, [this](int k) { return static_cast<int>(m_workingSet.m_rowLevels[k]); });
}
