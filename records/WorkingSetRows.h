#pragma once

#include "values/FieldIds.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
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
    CTaskData* TaskAt(int row) const
    {
        return row >= 0 && row < Count() ? m_rowTasks[static_cast<std::size_t>(row)] : nullptr;
    }
    // The outline level of a row; 0 for no row.
    int Level(int row) const
    {
        return row >= 0 && row < static_cast<int>(m_rowLevels.size()) ? m_rowLevels[static_cast<std::size_t>(row)]
                                                                      : 0;
    }
    // The record and the outline level of each row, in row order.
    const std::vector<CTaskData*>& Tasks() const { return m_rowTasks; }
    const std::vector<std::uint16_t>& Levels() const { return m_rowLevels; }

    // Takes the record of a group-header row into the set's keeping until the set is cleared.
    CTaskData* AdoptGroupRecord(std::unique_ptr<CTaskData> record);
    // Deletes the group records and empties rows, levels, entries and grouping fields; no manual
    // sequence, outline field 102, no flag group. A re-sort request stays for the build that follows.
    void Clear();
    // Drops the lookups over rows and entries. The set's own operations do it; whoever gives a
    // record the rows show another key calls it.
    void RowsChanged() const;

    // ---- Building the rows --------------------------------------------------------------------
    // Appends a row showing the record at a level; the new row.
    int AppendRow(CTaskData* record, int level);
    // Gives an existing row another level (the lookups do not depend on levels).
    void SetLevel(int row, int level);
    // Puts the rows in a new order: order[i] is the row that becomes row i, each row once. The
    // entries follow their rows.
    void ReorderRows(const std::vector<int>& order);
    // Adds the entry of a duplicate row: the row and the dummy key it is known by.
    void AppendEntry(int row, TaskKey shownKey);
    // Gives each listed row's entry the shown key paired with it; rows without an entry are
    // passed over.
    void SetShownKeys(const std::vector<std::pair<int, TaskKey>>& rowKeys);
    // Deletes every entry: the duplicate rows are no longer told apart from their record.
    void ClearEntries();
    // The data word of a duplicate row; false, and nothing changed, for any other row.
    bool SetEntryData(int row, std::uint32_t data);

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

    // ---- The manual sequence ------------------------------------------------------------------
    // The rows follow a sequence the user made rather than the order of the build.
    bool IsManualSequence() const { return m_ownsRows; }
    void SetManualSequence(bool manual) { m_ownsRows = manual; }
    // What changed in the grouping since the sequence was made, for the next manual sequence:
    // 1 the group value orders, 2 the sort keys, 0 nothing.
    int ResortRequest() const { return m_resortRequest; }
    void SetResortRequest(int request) { m_resortRequest = request; }
    // The request, which is then forgotten.
    int TakeResortRequest() { return std::exchange(m_resortRequest, 0); }

    // ---- Duplicate rows and keys -------------------------------------------------------------
    // The entries, in the order made.
    int EntryCount() const { return static_cast<int>(m_extraRows.size()); }
    const GroupRowEntry* EntryAt(int index) const
    {
        return index >= 0 && index < EntryCount() ? m_extraRows[static_cast<std::size_t>(index)].get() : nullptr;
    }
    // The entry of a duplicate row; null for any other row.
    const GroupRowEntry* EntryOfRow(int row) const;
    // Index of the entry known by the dummy key; -1 when none.
    int EntryIndexOfKey(TaskKey key) const;
    // The first row whose record has the key, -1 when none; the next row showing the same record.
    int FirstRowOfRecord(TaskKey key) const;
    int NextRowOfRecord(int row) const;

    // ---- Outline of the rows by level --------------------------------------------------------
    int ParentRow(int row) const;
    int FirstChildRow(int row) const;
    int NextSiblingRow(int row) const;
    int PrevSiblingRow(int row) const;
    int LastChildRow(int row) const;
    int CountChildRows(int row) const;

    // ---- The grouping ------------------------------------------------------------------------
    // The grouping field of each level in use, level 1 first.
    const std::vector<std::uint16_t>& GroupFields() const { return m_groupFields; }
    void SetGroupFields(std::vector<std::uint16_t> fields) { m_groupFields = std::move(fields); }
    // The field whose values form the outline.
    int OutlineField() const { return m_outlineField; }
    void SetOutlineField(int field) { m_outlineField = field; }
    // The flag field whose tasks have a group row of their own (244 none) and that row's key
    // (0 none).
    int FlagGroupField() const { return m_flagGroupField; }
    TaskKey FlagGroupKey() const { return m_flagGroupKey; }
    void SetFlagGroup(int field, TaskKey key)
    {
        m_flagGroupField = field;
        m_flagGroupKey = key;
    }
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
    // A roll-up pass over the group rows, deeper groups first, carries each duplicate row's entry
    // up under a mark: the key of the row it was last met through.
    // Starts a pass: every entry marked with its own key; true when the set has duplicate rows.
    bool ResetRollupMarks();
    // Takes out the entries marked with the key, in the order gathered; empty when none.
    std::vector<GroupRowEntry*> TakeRollupMarks(TaskKey mark);
    // Marks the entries with the key, after those already marked with it.
    void AddRollupMarks(TaskKey mark, const std::vector<GroupRowEntry*>& entries);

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
    // Index of the entry of a duplicate row; -1 for any other row.
    int EntryIndexOfRow(int row) const;
    // The entry of a duplicate row, for the set's own changes to it; null for any other row.
    GroupRowEntry* MutableEntryOfRow(int row);
    // The number of direct children of a row, and the last of them (-1 when none).
    int ScanChildRows(int row, int& lastChild) const;

    std::vector<CTaskData*> m_rowTasks;              // record of each row; empty: no set
    std::vector<std::uint16_t> m_rowLevels;          // outline level of each row
    std::vector<std::unique_ptr<GroupRowEntry>> m_extraRows; // one per duplicate row, in order made
    std::vector<std::uint16_t> m_groupFields;        // grouping field of each level in use
    bool m_ownsRows = false;                         // the rows follow a manual sequence
    int m_outlineField = 102;
    int m_flagGroupField = FID_BLANK;
    TaskKey m_flagGroupKey = 0;
    int m_resortRequest = 0;
    // Roll-up pass scratch: the entries gathered under each roll-up mark.
    std::unordered_map<TaskKey, std::vector<GroupRowEntry*>> m_rollupMarkEntries;

    mutable SRowLookup m_rowLookup;
    std::vector<std::unique_ptr<CTaskData>> m_groupRecords;
};

// Adjusts row indices for moving count rows that start at from to the position to.
void RemapIndicesForMove(std::vector<int>& indices, int to, int from, int count);
