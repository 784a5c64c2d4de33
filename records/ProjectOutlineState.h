#pragma once

#include "records/ProjectTaskList.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <vector>

// The outline state the project keeps for its charts, by task key: the current and top tasks,
// the collapsed tasks and the hidden ones. The hidden list is also the subset: the tasks that
// charts leave out while the subset flag is set. A layer of the records (see CProjectSettings).
class CProjectOutlineState : public CProjectTaskList
{
public:
    // Every task's line offset, key, ID and level in outline order, and the saved current key.
    void SnapshotTaskOrder(TaskKey& currentKey, std::vector<std::int32_t>& lineOffsets, std::vector<TaskKey>& keys,
                           std::vector<std::int32_t>& ids, std::vector<std::uint16_t>& levels) const;
    // Keeps the state given by outline indices (indices outside the list are left out).
    void SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                          const std::vector<int>& hidden);
    // The kept state as outline indices (-1 for a task no longer there); a hidden summary stays
    // hidden only while all its direct children are hidden too.
    void RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                             std::vector<int>& hidden) const;
    // Whether the task with the key is in the subset (the hidden list).
    bool IsInSubset(TaskKey key) const;
    // False only while the subset flag is set and the subset list is empty.
    bool SubsetIsUsable() const;
    // Takes the task out of the collapsed and hidden lists.
    void ExpandTaskState(TaskKey key);

    TaskKey m_savedCurrentKey = kNoTaskKey;
    TaskKey m_savedTopKey = kNoTaskKey;
    std::vector<TaskKey> m_collapsedKeys, m_hiddenKeys;
    int m_subsetActive = 0;                          // subset flag: charts keep no outline state of their own
    TaskKey m_chartCurrentKey = kNoTaskKey;          // the task current when a chart last saved its outline

protected:
    explicit CProjectOutlineState(const CProjectServices& services) : CProjectTaskList(services) {}
    ~CProjectOutlineState() = default;
};
