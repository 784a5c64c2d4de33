#pragma once

#include "values/FieldIds.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

class CTaskData;

// One appearance of a task that the working task set shows under several groups: the row it
// takes, the dummy key under which the row is known, the row's own data word and the scratch
// mark of the group-row roll-ups.
struct GroupRowEntry {
    int m_row = 0;
    TaskKey m_shownKey = 0;
    std::uint32_t m_data = 0;
    TaskKey m_rollupMark = 0;
};

// The rows of the working task set that views show: row 0 the project summary task, then
// group-header rows and task rows, each with its outline level; an entry for each duplicate row;
// the grouping in use. The set keeps the records of its group-header rows. A row outside
// 0..count-1 is "no row" and gets the neutral answer (null, 0, -1, false). While the set is
// empty the records answer from the full task list instead (CProjectRecords' row members).
class CWorkingSetRows
{
public:
    CWorkingSetRows();
    ~CWorkingSetRows();
    CWorkingSetRows(const CWorkingSetRows&) = delete;
    CWorkingSetRows& operator=(const CWorkingSetRows&) = delete;

    bool HasRows() const { return !m_rowTasks.empty(); }
    int Count() const { return static_cast<int>(m_rowTasks.size()); }
    // The record a row shows; null for no row.
    CTaskData* TaskAt(int row) const;
    // Takes the record of a group-header row into the set's keeping until the set is cleared.
    CTaskData* AdoptGroupRecord(std::unique_ptr<CTaskData> record);
    // Deletes the group records and empties rows, levels, entries and grouping fields; no manual
    // sequence, outline field 102, no flag group.
    void Clear();
    // Drops the lookups over rows and entries. Whoever changes rows, levels or entries directly
    // calls it; the set's own operations do.
    void RowsChanged() const;

    // ---- Row edits (WorkingSetRowEdits.cpp) ---------------------------------------------------
    // Each keeps the entries on the rows they belong to and drops the lookups; none marks the
    // rows as a manual sequence (the callers do where they make one).
    // Inserts rows showing the records at index, all at one level.
    void InsertRows(int index, const std::vector<CTaskData*>& records, int level);
    // Moves the rows from..from+count-1 to stand before the row that is at `to` now.
    void MoveRows(int from, int count, int to);
    // Removes the flagged rows (one flag per row): their entries are deleted, later entries move
    // up and the group records among them are deleted. The number removed.
    int RemoveRows(const std::vector<char>& removed);

    // ---- Duplicate rows and keys -------------------------------------------------------------
    // The entry of a duplicate row; null for any other row.
    GroupRowEntry* EntryOfRow(int row) const;
    // Index in m_extraRows of the entry known by the dummy key; -1 when none.
    int EntryIndexOfKey(TaskKey key) const;
    // The first row whose record has the key, -1 when none; the next row showing the same record.
    int FirstRowOfRecord(TaskKey key) const;
    int NextRowOfRecord(int row) const;

    // ---- Outline of the rows by level --------------------------------------------------------
    int Level(int row) const;
    int ParentRow(int row) const;
    int FirstChildRow(int row) const;
    int NextSiblingRow(int row) const;
    int PrevSiblingRow(int row) const;
    int LastChildRow(int row) const;
    int CountChildRows(int row) const;

    // ---- The grouping ------------------------------------------------------------------------
    bool IsGroupedByResourceField() const;
    // A grouping field or the outline field; a resource-list field (or 282) when the set is
    // grouped by one.
    bool IsGroupingField(int field) const;
    // One grouping level by WBS, an outline code or the outline field.
    bool IsGroupedByCodeField() const;
    bool IsCodeGroupingField(int field) const;
    int GroupFieldOfLevel(int level) const;
    int HierarchyCodeField() const;

    // ---- Roll-up marks -----------------------------------------------------------------------
    // Starts a roll-up pass over the group rows: every entry marked with its own key; true when
    // the set has duplicate rows.
    bool ResetRollupMarks();
    // Roll-up pass scratch: the entries gathered under each roll-up mark.
    std::unordered_map<TaskKey, std::vector<GroupRowEntry*>> m_rollupMarkEntries;

    // ---- Members -----------------------------------------------------------------------------
    std::vector<CTaskData*> m_rowTasks;              // record of each row; empty: no set
    std::vector<std::uint16_t> m_rowLevels;          // outline level of each row
    std::vector<std::unique_ptr<GroupRowEntry>> m_extraRows; // one per duplicate row, in order made
    std::vector<std::uint16_t> m_groupFields;        // grouping field of each level in use
    int m_ownsRows = 0;                              // the rows follow a manual sequence
    int m_outlineField = 102;                        // the field whose values form the outline
    // Flag-group field (244 none) and the flag group row's key (0 none).
    std::uint32_t m_groupState[2] = {FID_BLANK, 0};
    // 1 the group value orders changed, 2 the sort keys changed: for the next manual sequence.
    int m_resortRequest = 0;

private:
    // Lookups over rows and entries, answering as the linear scans do.
    struct SRowLookup {
        bool valid = false;
        std::size_t rowCount = 0, entryCount = 0;
        std::vector<int> entryOfRow;                     // row -> entry index, -1 none
        std::unordered_map<TaskKey, int> entryOfKey;     // shown key -> first entry index
        std::unordered_map<TaskKey, int> firstRowOfKey;  // record key -> first row
        std::vector<int> nextRowOfKey;                   // row -> next row of the same record key
    };
    const SRowLookup& RowLookup() const;
    // The number of direct children of a row, and the last of them (-1 when none).
    int ScanChildRows(int row, int& lastChild) const;

    mutable SRowLookup m_rowLookup;
    std::vector<std::unique_ptr<CTaskData>> m_groupRecords;
};

// Adjusts row indices for moving count rows that start at from to the position to.
void RemapIndicesForMove(std::vector<int>& indices, int to, int from, int count);
