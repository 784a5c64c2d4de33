/*
 * Keeps the outline state by task key, so that it survives changes in the task order, and turns it
 * back into outline indices on request. SaveOutlineState replaces the kept keys,
 * RestoreOutlineState looks them up in the task list as it then stands, and the editing methods
 * work on the same collapsed and hidden lists. The subset tests read the hidden list too, so
 * whatever is saved as hidden also changes the subset.
 */
#include "records/ProjectOutlineState.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <utility>

bool CProjectOutlineState::IsInSubset(TaskKey key) const
{
    return std::find(m_hiddenKeys.begin(), m_hiddenKeys.end(), key) != m_hiddenKeys.end();
}

bool CProjectOutlineState::SubsetIsUsable() const
{
    // With the flag at 0 the answer is true whatever the list holds; with the flag set it takes at
    // least one hidden key.
    return !(m_subsetActive && m_hiddenKeys.empty());
}

void CProjectOutlineState::SnapshotTaskOrder(TaskKey& currentKey, std::vector<std::int32_t>& lineOffsets,
                                        std::vector<TaskKey>& keys, std::vector<std::int32_t>& ids,
                                        std::vector<std::uint16_t>& levels) const
{
    const std::size_t count = m_taskList.Tasks().size();
    // The arrays get one slot per task, so slot i means the same task in each; a null task keeps
    // its zeros instead of shifting the later ones.
    lineOffsets.assign(count, 0);
    keys.assign(count, 0);
    ids.assign(count, 0);
    levels.assign(count, 0);
    for (std::size_t i = 0; i < count; ++i) {
        const CTaskData* task = m_taskList.Tasks()[i];
        if (!TV_CHECK(task != nullptr))
            continue;
        lineOffsets[i] = task->LineOffset();
        keys[i] = task->UniqueId();
        ids[i] = task->Id();
        levels[i] = static_cast<std::uint16_t>(task->OutlineLevel());
    }
    currentKey = m_savedCurrentKey;
}

void CProjectOutlineState::SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                                       const std::vector<int>& hidden)
{
    m_savedCurrentKey = m_savedTopKey = kNoTaskKey;
    m_collapsedKeys.clear();
    m_hiddenKeys.clear();
    // An index outside the list leaves the kNoTaskKey of the reset above, which
    // RestoreOutlineState reports as -1.
    if (currentIndex >= 0 && currentIndex < m_taskList.GetTaskCount())
        m_savedCurrentKey = m_taskList.GetTaskUidAt(currentIndex);
    if (topIndex >= 0 && topIndex < m_taskList.GetTaskCount())
        m_savedTopKey = m_taskList.GetTaskUidAt(topIndex);
    for (int index : collapsed) {
        if (index >= 0 && index < m_taskList.GetTaskCount())
            m_collapsedKeys.push_back(m_taskList.GetTaskUidAt(index));
    }
    for (int index : hidden) {
        if (index >= 0 && index < m_taskList.GetTaskCount())
            m_hiddenKeys.push_back(m_taskList.GetTaskUidAt(index));
    }
}

void CProjectOutlineState::RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                                          std::vector<int>& hidden) const
{
    currentIndex = m_savedCurrentKey == kNoTaskKey ? -1 : m_taskList.FindTaskIndexByUid(m_savedCurrentKey);
    topIndex = m_savedTopKey == kNoTaskKey ? -1 : m_taskList.FindTaskIndexByUid(m_savedTopKey);
    collapsed.clear();
    hidden.clear();
    for (TaskKey key : m_collapsedKeys) {
        const int index = m_taskList.FindTaskIndexByUid(key);
        if (index >= 0)
            collapsed.push_back(index);
    }
    for (TaskKey key : m_hiddenKeys) {
        const int index = m_taskList.FindTaskIndexByUid(key);
        if (index >= 0)
            hidden.push_back(index);
    }
    // A summary stays hidden only while all its direct children are hidden too.
    bool dropped = true;
    while (dropped) {
        dropped = false;
        // Going backwards, an erase shifts only entries already visited. Another pass is needed
        // when a parent comes after its child in the list: with summary 2 under summary 1 and
        // hidden {2, 1}, 1 is kept while 2 is still listed, 2 is dropped for a visible child, and
        // the next pass drops 1.
        for (int h = static_cast<int>(hidden.size()) - 1; h >= 0; --h) {
            const int index = hidden[h];
            if (!m_taskList.IsSummaryAt(index))
                continue;
            const int level = m_taskList.GetTaskLevelAt(index);
            // The subtree ends at the first task whose level is not greater than the summary's;
            // deeper descendants count through their own summaries.
            for (int k = index + 1; k < m_taskList.GetTaskCount() && m_taskList.GetTaskLevelAt(k) > level; ++k) {
                if (m_taskList.GetTaskLevelAt(k) == level + 1 && std::find(hidden.begin(), hidden.end(), k) == hidden.end()) {
                    hidden.erase(hidden.begin() + h);
                    dropped = true;
                    break;
                }
            }
        }
    }
}

void CProjectOutlineState::ExpandTaskState(TaskKey key)
{
    for (std::vector<TaskKey>* list : {&m_collapsedKeys, &m_hiddenKeys}) {
        const auto it = std::find(list->begin(), list->end(), key);
        if (it != list->end())
            list->erase(it);
    }
}

void CProjectOutlineState::ForgetSavedState()
{
    // The subset flag and m_chartCurrentKey stay as they are.
    m_savedCurrentKey = m_savedTopKey = kNoTaskKey;
    m_collapsedKeys.clear();
    m_hiddenKeys.clear();
}

void CProjectOutlineState::AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    const std::size_t count = std::min(oldKeys.size(), newKeys.size());
    for (std::vector<TaskKey>* list : {&m_collapsedKeys, &m_hiddenKeys}) {
        for (std::size_t i = 0; i < count; ++i) {
            // The old key stays beside the new one: collapsed {5} with 5 mapped to 105 becomes {5,
            // 105}. Entries beyond the shorter vector are ignored.
            if (std::find(list->begin(), list->end(), oldKeys[i]) != list->end())
                list->push_back(newKeys[i]);
        }
    }
}

void CProjectOutlineState::SwapContents(CProjectOutlineState& other)
{
    // The task list is not exchanged, so each object then looks up the swapped keys among its own
    // tasks.
    std::swap(m_savedCurrentKey, other.m_savedCurrentKey);
    std::swap(m_savedTopKey, other.m_savedTopKey);
    m_collapsedKeys.swap(other.m_collapsedKeys);
    m_hiddenKeys.swap(other.m_hiddenKeys);
    std::swap(m_subsetActive, other.m_subsetActive);
    std::swap(m_chartCurrentKey, other.m_chartCurrentKey);
}
