#pragma once

#include "document/TaskSequenceAction.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <vector>

// Deletes, cuts or drags away tasks, with their subtrees or alone (their subtasks then move up
// a level). Undo puts the order back and with it the deleted tasks' box formats in every view
// (kept as snapshots in the view styles under this action) and the callout links that pointed
// to them.
class CDeleteTasksAction : public CTaskSequenceAction
{
public:
    // How the deletion came about; only the label differs.
    enum Kind : int { kDelete = 0, kMove = 1, kCut = 2 };

    CDeleteTasksAction(std::vector<TaskKey> tasks, bool withSubtrees, int kind)
        : m_tasks(std::move(tasks)), m_withSubtrees(withSubtrees ? 1 : 0), m_kind(kind)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    void Discard(CProjectDocument* document) override;
    const char* GetName() override;

    // The key under which the view styles keep the deleted tasks' formats.
    std::uintptr_t SnapshotKey() const { return reinterpret_cast<std::uintptr_t>(this); }

    std::vector<std::int32_t> m_idGaps;      // IDs from which the following IDs move down by one first
    std::vector<std::uint64_t> m_cellsAfter;  // the sheet's cells to select after Do (PackSheetCell)
    std::vector<std::uint64_t> m_cellsBefore; // the cells to select after Undo
    std::vector<TaskKey> m_tasks;             // the tasks to delete
    int m_withSubtrees;                       // 1 with their subtasks, 0 alone
    int m_kind;                               // Kind, for the label
    // Every callout link the deletion removed from the current view's callouts, in order: the
    // callout's index, the linked task, the callout's fixed flag before the removal and the
    // link's place among the callout's links.
    std::vector<int> m_calloutIndexes;
    std::vector<TaskKey> m_calloutTasks;
    std::vector<std::uint8_t> m_calloutFixed;
    std::vector<int> m_calloutPlaces;

private:
    // Drops the links of the current view's callouts to the tasks and notes each one.
    void RemoveCalloutLinks(CProjectDocument& document, const std::vector<TaskKey>& keys);
    void RestoreCalloutLinks(CProjectDocument& document);
};
