#pragma once

#include "records/ProjectTaskList.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <vector>

// The outline state the project keeps for its charts, by task key: the current and top tasks,
// the collapsed tasks and the hidden ones. The hidden list is also the subset: the tasks that
// charts leave out while the subset flag is set. It reads the task list it is made with; the
// records own it (CProjectParts::OutlineState()).
class CProjectOutlineState
{
public:
    explicit CProjectOutlineState(const CProjectTaskList& tasks) : m_taskList(tasks) {}
    CProjectOutlineState(const CProjectOutlineState&) = delete;
    CProjectOutlineState& operator=(const CProjectOutlineState&) = delete;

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
    // Forgets the kept current and top tasks and the collapsed and hidden lists.
    void ForgetSavedState();
    // A task that took over another's key (a copy, a duplicate made real) is collapsed and hidden
    // where the other one was.
    void AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);

    TaskKey GetSavedCurrentKey() const { return m_savedCurrentKey; }
    void SetSavedCurrentKey(TaskKey key) { m_savedCurrentKey = key; }
    TaskKey GetSavedTopKey() const { return m_savedTopKey; }
    void SetSavedTopKey(TaskKey key) { m_savedTopKey = key; }
    // The collapsed tasks and the hidden ones (the subset), in the order they were kept.
    const std::vector<TaskKey>& CollapsedKeys() const { return m_collapsedKeys; }
    const std::vector<TaskKey>& HiddenKeys() const { return m_hiddenKeys; }
    void SetCollapsedKeys(std::vector<TaskKey> keys) { m_collapsedKeys = std::move(keys); }
    void SetHiddenKeys(std::vector<TaskKey> keys) { m_hiddenKeys = std::move(keys); }
    void Collapse(TaskKey key) { m_collapsedKeys.push_back(key); }
    void Hide(TaskKey key) { m_hiddenKeys.push_back(key); }
    void ClearHiddenKeys() { m_hiddenKeys.clear(); }
    // The subset flag: while it is set charts keep no outline state of their own.
    int IsSubsetActive() const { return m_subsetActive; }
    void SetSubsetActive(int flag) { m_subsetActive = flag; }
    // The task current when a chart last saved its outline.
    TaskKey GetChartCurrentKey() const { return m_chartCurrentKey; }
    void SetChartCurrentKey(TaskKey key) { m_chartCurrentKey = key; }

    // Exchanges the whole state with another project's (an import handing its project over).
    void SwapContents(CProjectOutlineState& other);

private:
    const CProjectTaskList& m_taskList;
    TaskKey m_savedCurrentKey = kNoTaskKey;
    TaskKey m_savedTopKey = kNoTaskKey;
    std::vector<TaskKey> m_collapsedKeys, m_hiddenKeys;
    int m_subsetActive = 0;
    TaskKey m_chartCurrentKey = kNoTaskKey;
};
