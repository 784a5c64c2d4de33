#pragma once

#include "document/Action.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

class CChangedTasks;
class CProjectDocument;
class CProjectRecords;

// The base of the actions that change the order of the task outline (delete, move, copy, paste,
// renumber). Their Do never deletes a task record: the records keep every record they took
// out of the outline, so that the shared Undo can put each one back at its old place with its
// old ID and outline level from the snapshot taken at the start of the latest Do.
class CTaskSequenceAction : public CAction
{
public:
    // The shared undo alone; the subclasses add their own steps after it.
    void Undo(CProjectDocument* document) override { RestoreTaskOrder(*document); }

    // ---- The order snapshot --------------------------------------------------------------
    TaskKey m_currentTask = kNoTaskKey;      // the records' remembered current task
    std::vector<std::int32_t> m_lineOffsets; // each task's line in the task-line file (its subproject word)
    std::vector<TaskKey> m_keys;             // each task's key, in outline order
    std::vector<std::int32_t> m_ids;         // each task's ID
    std::vector<std::uint16_t> m_levels;     // each task's outline level
    // Each task's WBS code, kept only while the records generate the codes (a deletion or a
    // move recodes the siblings that follow; the typed codes come back with the rest).
    std::vector<std::string> m_wbsCodes;
    // The keys to write to a linked plan after the change and after undoing it.
    std::vector<TaskKey> m_linkedKeys;

    // The memory the snapshot holds, in bytes (for the measurements).
    std::size_t SnapshotBytes() const;

protected:
    // Takes the snapshot of the whole order.
    void TakeSnapshot(const CProjectRecords& records);
    // Broadcasts code 2, then puts every record of the snapshot back at its place with its ID
    // and level (a record no longer held is logged and left out), restores the current task,
    // the summary flags and roll-ups and, while codes are generated, the WBS codes. The tasks
    // the latest Do made (`madeKeys`: copies, pasted tasks) go for good: their links, their
    // formats in every view, their collapsed and hidden marks and their records.
    void RestoreTaskOrder(CProjectDocument& document, const std::vector<TaskKey>& madeKeys = {});

    // Whether the outline's edits give tasks WBS codes by their places: the records generate the
    // codes and the project is not linked to a plan (which keeps its own).
    static bool RecodesByPosition(const CProjectRecords& records);
    // While codes follow places: the task at the index and its following siblings whose codes
    // are their positions, appended to `keys` (an index outside the outline adds nothing).
    // Taken before an edit opens or closes a place among them.
    static void CollectPositionalCodes(const CProjectRecords& records, int index, std::vector<TaskKey>& keys);
    // Gives the listed tasks the codes of their places now, their subtasks the new leading parts,
    // and names every task of those subtrees in `changed`.
    static void RecodeByPosition(CProjectRecords& records, const std::vector<TaskKey>& keys, CChangedTasks& changed);

    // Every view style of the document drops the override snapshot kept under the key.
    static void DropOverrideSnapshots(CProjectDocument& document, std::uintptr_t key);

    // The reschedule after the outline changed: the linked plan fetched again when asked (and
    // its data changed), then the scheduler unless the project follows its data source, carried
    // on from the last run when `followed` (ScheduleFollowsEdits before the change). The tasks
    // it changed are named in `changed`, or every task when that is not known.
    static void Reschedule(CProjectDocument& document, const std::vector<TaskKey>& edited, bool followed,
                           bool refetch, CChangedTasks& changed);
    // Broadcasts the code with the record, the outline named as changed (rows added, removed or
    // moved, every other change named), then "Ready".
    static void BroadcastOutlineChange(CProjectDocument& document, int code, class CProjectUpdateHint& hint,
                                       CChangedTasks& changed);
};
