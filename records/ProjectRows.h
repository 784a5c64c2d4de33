#pragma once

#include "records/ProjectWorkingSet.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <vector>

class CProjectOutlineState;
class CProjectSettings;
class CProjectTaskList;
class CTaskData;

// The working task set that views show: its rows, their keys, contents and outline, and the
// project's own grouping definition. The data is a part (CProjectWorkingSet, WorkingSet()); the
// row queries join it with the task list: while the set is empty every row index is a full-list
// task index and the answers come from the full list; a row outside 0..count-1 is "no row" and
// gets the neutral answer. A part of the records: it reads the settings (the progress field),
// the task list and the outline state it is given.
class CProjectRows
{
public:
    CProjectRows(const CProjectSettings& settings, const CProjectTaskList& taskList, CProjectOutlineState& outlineState)
        : m_settings(settings), m_taskList(taskList), m_outlineState(outlineState)
    {
    }
    CProjectRows(const CProjectRows&) = delete;
    CProjectRows& operator=(const CProjectRows&) = delete;

    const CProjectWorkingSet& WorkingSet() const { return m_workingSetPart; }
    CProjectWorkingSet& WorkingSet() { return m_workingSetPart; }

    // Clears the set and the rows moved by hand.
    void ClearWorkingTaskSet();
    bool HasWorkingSetRows() const { return m_workingSetPart.Rows().HasRows(); }
    int GetRowCount() const;
    CTaskData* GetRowTaskRecord(int row) const;
    CTaskData* GetRowTask(int row) const { return GetRowTaskRecord(row); }
    // The key a row is known by: the dummy key of a duplicate row, else its record's key; 0 for no row.
    TaskKey GetRowTaskKey(int row) const;
    // A duplicate row's dummy key mapped to its task's key; any other key unchanged.
    TaskKey GetRealTaskKey(TaskKey key) const;
    // The duplicate row named by the key, else the first row showing that task; -1 when none.
    int FindRowOfTaskKey(TaskKey key) const;
    // Every row showing the task named by a real or dummy key, in row order.
    void FindRowsOfTaskKey(TaskKey key, std::vector<int>& rows) const;
    // Full-list index of a row's task; -1 for group rows and no row.
    int RowToTaskIndex(int row) const;
    // The keys of rows 1.. in row order while the rows follow a manual sequence; else empty.
    void GetRowTaskKeys(std::vector<TaskKey>& keys) const;
    // Replaces selected rows by the sorted, distinct full-list indices of their tasks; with
    // expand, group rows stand for every task beneath them. 2 when a group row was met, 0
    // while the set is empty (the rows are then left as they are).
    int SelectedRowsToTasks(std::vector<int>& rows, bool expand) const;
    void WorkingSetRowsChanged() const { m_workingSetPart.Rows().RowsChanged(); }

    int GetRowLevel(int row) const;
    bool IsRowSummary(int row) const;
    std::int32_t GetRowID(int row) const;
    int GetRowPercentField(int row, int field) const;
    int GetRowFlag(int row, int field) const;
    // The data word views attach to a row: a duplicate row's own, else its record's.
    std::uint32_t GetRowData(int row) const;
    void SetRowData(int row, std::uint32_t data);
    // The five indicator states of a row; true when any is set.
    bool GetRowIndicators(int row, bool& hyperlink, bool& notes, bool& fixedConstraint, bool& limitConstraint,
                          bool& complete) const;
    void UpdateRowStyleKey(int row);

    bool RowHasChildren(int row) const;
    int GetParentRow(int row) const;
    int GetFirstChildRow(int row) const;
    int GetNextSiblingRow(int row) const;
    int GetPrevSiblingRow(int row) const;
    int GetLastChildRow(int row) const;
    int CountChildRows(int row) const;
    // The row and its subtree: each row's key and its ID less the start row's ID.
    void CollectRowSubtree(int row, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const;
    // CollectRowSubtree for each row in turn, the offsets running on across the subtrees.
    void CollectRowSubtrees(std::vector<std::int32_t>& offsets, const std::vector<int>& rows,
                            std::vector<TaskKey>& keys) const;
    // The outline number of a task ("0" for the project summary task, "" outside the list).
    std::string GetOutlineNumber(int index) const;
    // GetOutlineNumber of every task, by index, in one pass over the list.
    std::vector<std::string> GetOutlineNumbers() const;
    // The same over the working set's row levels ("0" for row 0).
    std::string GetRowOutlineNumber(int row) const;
    // Tasks given new keys stay collapsed, hidden and remembered by the grouping under both keys.
    void AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);

    // The grouping the set was built by.
    bool IsGroupedByResourceField() const { return m_workingSetPart.Rows().IsGroupedByResourceField(); }
    bool IsGroupingField(int field) const { return m_workingSetPart.Rows().IsGroupingField(field); }
    bool IsGroupedByCodeField() const { return m_workingSetPart.Rows().IsGroupedByCodeField(); }
    bool IsCodeGroupingField(int field) const { return m_workingSetPart.Rows().IsCodeGroupingField(field); }
    int GetGroupFieldOfLevel(int level) const { return m_workingSetPart.Rows().GroupFieldOfLevel(level); }
    int GetRowGroupField(int row) const { return GetGroupFieldOfLevel(GetRowLevel(row)); }
    int GetHierarchyCodeField() const { return m_workingSetPart.Rows().HierarchyCodeField(); }
    bool ResetRollupMarks() { return m_workingSetPart.Rows().ResetRollupMarks(); }
    // A row of the set that stands for a group, not for a task.
    bool IsGroupRow(int row) const;

private:
    const CProjectSettings& m_settings;
    const CProjectTaskList& m_taskList;
    CProjectOutlineState& m_outlineState;
    CProjectWorkingSet m_workingSetPart;
};
