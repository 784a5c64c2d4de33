#pragma once

#include "document/Action.h"
#include "records/WbsCodeJournal.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <string>
#include <vector>

// One new task with initial field values beside a reference task (an InsertPosition mode). Do
// inserts it (again with the same key on redo), gives a grouped working set its row beside the
// reference's row and reschedules; Undo deletes it with its links. Members of a composite
// insertion leave the broadcasts and the reschedule to the composite's last member.
class CInsertInitialisedTaskAction : public CAction
{
public:
    // noCommit: Do sends no HINT_COMMIT_EDIT first (its caller did). idShift: the IDs after
    // the new task grow by it (and shrink back on Undo when positive).
    CInsertInitialisedTaskAction(TaskKey referenceTask, int position, int idOffset, int idShift, TaskKey predecessor,
                                 bool noCommit)
        : m_referenceTask(referenceTask), m_noCommit(noCommit), m_idOffset(idOffset), m_idShift(idShift),
          m_position(position), m_predecessor(predecessor)
    {
    }

    void Do(CProjectDocument* document) override;
    void Undo(CProjectDocument* document) override;
    const char* GetName() override { return "Insert Task"; }

    bool m_broadcast = true;     // sends the hints and reschedules (a composite clears it but for its last)
    TaskKey m_newTask = 0;       // 0 until the first Do, then the created task's key
    TaskKey m_referenceTask;     // possibly a duplicate-row or group-row key of a grouped view
    bool m_noCommit;
    int m_idOffset;              // the new ID is the ID of the task before it plus this plus 1
    int m_idShift;
    int m_position;
    TaskKey m_predecessor;       // 0 none; else the new task follows it
    std::vector<std::uint16_t> m_fields;
    std::vector<std::string> m_values;   // the initial texts of m_fields, in storage form
    std::vector<TaskKey> m_linkedKeys;   // the keys the insertion changed, for a linked plan
    CWbsCodeJournal m_codes;             // the codes the last Do changed (none in a composite: it keeps them)
    bool m_demoted = false;              // the last Do put the reference task under the new one
};
