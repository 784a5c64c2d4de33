#pragma once

#include "document/TaskSequenceAction.h"
#include "values/TaskKey.h"

class CChangedTasks;
class CProjectRecords;

#include <string>
#include <unordered_set>
#include <vector>

// Moves or copies tasks with their subtrees beside a target task (an InsertPosition mode): the
// first lands at the target, each further one right after the one before. The view styles'
// per-task formats follow the moved tasks, or are copied to the copies. Undo puts the order
// back and deletes the copies. Subclasses add view-specific steps through the three hooks.
class CMoveTasksAction : public CTaskSequenceAction
{
public:
    CMoveTasksAction(std::vector<TaskKey> tasks, TaskKey target, int position, bool copy);

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override;

    // After the tasks were moved and the formats carried over (the keys of every task the moves
    // made, old and new, subtasks included).
    virtual void PostDo(CProjectDocument* document, const std::vector<TaskKey>& oldKeys,
                        const std::vector<TaskKey>& newKeys)
    {
    }
    // After Undo restored the order.
    virtual void PostUndo(CProjectDocument* document) {}
    // Right after Do's final broadcast.
    virtual void AfterDoBroadcast(CProjectDocument* document) {}

    // Set: a move goes one task at a time, as copies do (the one-pass move gives the same result).
    bool m_oneAtATime = false;

    std::vector<TaskKey> m_tasks;       // the tasks to move or copy, in order
    std::vector<TaskKey> m_newKeys;     // each task's key afterwards (its copy's); 0 before the first Do
    std::vector<TaskKey> m_changedKeys; // the keys of every copy made (subtasks included)
    int m_copy;                         // 1 copy, 0 move
    TaskKey m_target;
    int m_position;
    // Tasks whose typed WBS codes the move changed, with their codes before it.
    std::vector<TaskKey> m_wbsKeys;
    std::vector<std::string> m_wbsCodes;

private:
    // The records' one-pass move of every task; false when it does not take them.
    bool MoveInOnePass(CProjectRecords& records, CChangedTasks& changed);
    // Each task moved or copied after the one before; the pairs of keys every copy made, the
    // task each pair belongs to, the copies to recode.
    void MoveOneAtATime(CProjectRecords& records, const std::unordered_set<TaskKey>& positional,
                        std::vector<TaskKey>& oldKeys, std::vector<TaskKey>& newKeys, std::vector<int>& blocks,
                        std::vector<TaskKey>& recoded, CChangedTasks& changed);
};
