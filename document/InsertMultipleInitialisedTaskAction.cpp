#include "document/InsertMultipleInitialisedTaskAction.h"

#include "records/ProjectRecords.h"

void CInsertMultipleInitialisedTaskAction::Do(CProjectDocument* document)
{
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        CInsertInitialisedTaskAction& member = *m_members[i];
        member.m_broadcast = i + 1 == m_members.size();
        const CInsertInitialisedTaskAction* previous = i > 0 ? m_members[i - 1].get() : nullptr;
        if (!previous || previous->m_referenceTask != member.m_referenceTask || previous->m_newTask == 0) {
            member.Do(document);
            continue;
        }
        // A shared reference: the task follows the one inserted just before it, whatever the
        // mode (before the reference, or as its first subtask, would otherwise reverse the
        // order or nest each task under the one before).
        const TaskKey reference = member.m_referenceTask;
        const int position = member.m_position;
        member.m_referenceTask = previous->m_newTask;
        member.m_position = IP_AFTER_SUBTREE;
        member.Do(document);
        member.m_referenceTask = reference;
        member.m_position = position;
    }
    if (m_trailing)
        m_trailing->Do(document);
}

void CInsertMultipleInitialisedTaskAction::Undo(CProjectDocument* document)
{
    if (m_trailing)
        m_trailing->Undo(document);
    for (std::size_t i = 0; i < m_members.size(); ++i) {
        m_members[i]->m_broadcast = i + 1 == m_members.size();
        m_members[i]->Undo(document);
    }
}
