#pragma once

#include "records/ProjectParts.h"
#include "records/TaskData.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

// The project's task records: the pool that owns every record and the outline that orders
// them, with look-ups by position and key and the walks of the outline by level. The lowest
// layer of the records: the layers above derive from it, and every member keeps its name on the
// records; the parts below it are members (CProjectParts).
class CProjectTaskList : public CProjectParts
{
public:
    // Creates a record with the default units, appends it to the pool and the outline; its index.
    int CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset);
    // Deletes the pool's record with the key unless the outline holds it.
    void DropOrphanTaskData(TaskKey uid);
    // Makes the IDs strictly increasing in pool order; true when an ID changed.
    bool RepairTaskIds();

    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }
    // The record at an outline index; null outside the list. The Get...At getters give 0 there.
    CTaskData* GetTaskDataAt(int index) const;
    std::int32_t GetTaskIdAt(int index) const;
    TaskKey GetTaskUidAt(int index) const;
    int GetTaskLevelAt(int index) const;
    int IsSummaryAt(int index) const;
    // Outline index of the record, -1 when it is not in the outline.
    int FindTaskIndex(const CTaskData* task) const;
    // Outline index of the task with the key (through the key index), -1 when none.
    int FindTaskIndexByUid(TaskKey key) const;
    // The pool's record with the key, in the outline or not; null when none.
    CTaskData* FindTaskDataByUid(TaskKey key) const;
    // The walks by level answer -1 (0 for the count) when there is no such task.
    int FindParentTask(int index) const;
    int FindFirstChildTask(int index) const;
    int FindLastChildTask(int index) const;
    int CountDirectChildren(int index) const;
    int FindNextSiblingTask(int index) const;
    int FindPreviousSiblingTask(int index) const;
    // Some task beneath the task belongs to another subproject (by the keys' subproject part).
    bool HasSubtasksInOtherSubproject(int index) const;
    bool InSameSubproject(int first, int second) const;
    // Summary flags from the outline (unlinked projects only).
    void RecomputeSummaryFlags();

    std::uint32_t m_nextUniqueId = 1;
    std::vector<std::unique_ptr<CTaskData>> m_taskPool; // every record the project owns, in creation order
    std::vector<CTaskData*> m_tasks;                 // the outline; index 0 is the project summary task
    int m_edited = 0;                                // set by every change of the project's data

protected:
    explicit CProjectTaskList(const CProjectServices& services) : CProjectParts(services) {}
    ~CProjectTaskList() = default;
    // Drops the key index; whoever may have changed the outline calls it (see FindTaskIndexByUid).
    void ForgetKeyIndex() const { m_keyIndexValid = false; }

private:
    int FindSiblingInDirection(int index, int step) const;

    // Index of each key's first task in m_tasks, built on demand.
    mutable std::unordered_map<TaskKey, int> m_keyIndex;
    mutable std::size_t m_keyIndexTaskCount = 0;
    mutable bool m_keyIndexValid = false;
};

// Outline indexes of a few keys (-1 for a key not in the outline). Right after a structural
// edit one scan of the outline is cheaper than rebuilding the key index of a large project.
// The scan starts at `start`, where the caller expects the keys, and wraps around.
std::vector<int> FindIndexesOfKeys(const CProjectTaskList& records, const std::vector<TaskKey>& keys, int start = 0);
