#pragma once

#include "document/Action.h"
#include "records/WbsCodeJournal.h"
#include "values/TaskKey.h"

#include <vector>

// One new task beside a reference task (an InsertPosition mode), with no field values: Do
// inserts it (again with the same key on redo) and reschedules, Undo deletes it with its links.
class CInsertTaskAction : public CAction
{
public:
    CInsertTaskAction(TaskKey referenceTask, int position, TaskKey predecessor)
        : m_referenceTask(referenceTask), m_position(position), m_predecessor(predecessor)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Insert Task"; }

    TaskKey m_newTask = 0;        // 0 until the first Do, then the created task's key
    TaskKey m_referenceTask;
    int m_position;
    int m_idOffset = 0;
    TaskKey m_predecessor;        // 0 none; else the new task follows it
    std::vector<TaskKey> m_linkedKeys; // the keys the insertion changed, for a linked plan
    CWbsCodeJournal m_codes;           // the codes the last Do changed, given back by Undo
};
