#pragma once

#include "records/TaskData.h"
#include "records/TaskKeyIndex.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CProjectSettings;
namespace tvplatform {
class IAppServices;
}

// The project's task records: the pool that owns every record and the outline that orders
// them, with look-ups by position and key and the walks of the outline by level. It reads the
// settings it is made with (default units for new records, schedule direction and whether the
// project follows a linked plan) and the profile of the application services it is given (the
// diagnostics option); the records own it (CProjectParts::TaskList()).
class CProjectTaskList
{
public:
    CProjectTaskList(const CProjectSettings& settings, tvplatform::IAppServices& app) : m_settings(settings), m_app(app)
    {
    }
    CProjectTaskList(const CProjectTaskList&) = delete;
    CProjectTaskList& operator=(const CProjectTaskList&) = delete;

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
    // Outline index of the task with the key (through the outline's key index), -1 when none.
    int FindTaskIndexByUid(TaskKey key) const;
    // The pool's record with the key, in the outline or not (through the pool's key index);
    // null when none. With a key held twice, the record created first.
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

    // ---- The outline: index 0 is the project summary task --------------------------------------
    const std::vector<CTaskData*>& Tasks() const { return m_tasks; }
    // The edits of the outline take records of the pool; none of them deletes a record.
    void AppendToOutline(CTaskData* task);
    void InsertIntoOutline(int index, CTaskData* task);
    void InsertIntoOutline(int index, const std::vector<CTaskData*>& tasks);
    // Opens count empty places at index, which SetTaskAt then fills.
    void OpenOutlineGap(int index, int count);
    void SetTaskAt(int index, CTaskData* task);
    void EraseFromOutline(int index, int count = 1);
    // Takes the places marked in `erased` (one flag per place) out of the outline in one pass.
    void EraseMarkedFromOutline(const std::vector<char>& erased);
    void ClearOutline();
    // Replaces the outline by the records in the given order.
    void SetOutline(std::vector<CTaskData*> outline);
    // Drops the key indexes, which the next look-up builds again. The list's own edits and any
    // key change of its records keep them exact; this is for callers that want a fresh start.
    void ForgetKeyIndex() const
    {
        m_outlineKeys.Forget();
        m_poolKeys.Forget();
    }

    // ---- The pool: every record the project owns, in creation order ----------------------------
    const std::vector<std::unique_ptr<CTaskData>>& TaskPool() const { return m_taskPool; }
    // Takes a record into the pool (not into the outline); the record kept.
    CTaskData* AdoptTaskData(std::unique_ptr<CTaskData> task);
    // Deletes the pool's records of the set; the outline must no longer hold them.
    void DropTaskData(const std::unordered_set<const CTaskData*>& records);
    // Deletes every record: the outline and the pool.
    void DeleteAllTasks();

    // ---- Unique IDs: the next key a new task gets --------------------------------------------
    std::uint32_t GetNextUniqueId() const { return m_nextUniqueId; }
    void SetNextUniqueId(std::uint32_t next) { m_nextUniqueId = next; }
    // The next key, counted as used.
    std::uint32_t TakeNextUniqueId() { return m_nextUniqueId++; }

    // ---- Whether the project's data changed since it was read or saved -----------------------
    bool IsEdited() const { return m_edited != 0; }
    void MarkEdited()
    {
        m_edited = 1;
        ++m_changeCount;
    }
    void ClearEdited() { m_edited = 0; }
    // Grows with every change of the project's data and never goes back (saving, swapping the
    // contents in): equal counts mean nothing was changed in between.
    std::uint64_t ChangeCount() const { return m_changeCount; }

    // Exchanges the records, the outline, the next key and the edited flag with another list
    // (an import handing its project over); both key indexes are dropped.
    void SwapContents(CProjectTaskList& other);

private:
    int FindSiblingInDirection(int index, int step) const;
    // Marks a record as held, so that its key changes reach the key indexes (CTaskData).
    static CTaskData* Hold(CTaskData* task)
    {
        if (task)
            task->m_heldByList = true;
        return task;
    }
    // Puts a record at the end of the outline, keeping its key index.
    void PushToOutline(CTaskData* task);

    const CProjectSettings& m_settings;
    tvplatform::IAppServices& m_app;
    std::uint32_t m_nextUniqueId = 1;
    std::vector<std::unique_ptr<CTaskData>> m_taskPool; // every record the project owns, in creation order
    std::vector<CTaskData*> m_tasks;                 // the outline; index 0 is the project summary task
    int m_edited = 0;                                // set by every change of the project's data
    std::uint64_t m_changeCount = 0;                 // counts those changes

    // Each key's first position in m_tasks and first record in m_taskPool, built on demand.
    mutable CTaskKeyIndex<int> m_outlineKeys;
    mutable CTaskKeyIndex<CTaskData*> m_poolKeys;
};

// Outline indexes of a few keys (-1 for a key not in the outline). Right after a structural
// edit one scan of the outline is cheaper than rebuilding the key index of a large project.
// The scan starts at `start`, where the caller expects the keys, and wraps around.
std::vector<int> FindIndexesOfKeys(const CProjectTaskList& records, const std::vector<TaskKey>& keys, int start = 0);
