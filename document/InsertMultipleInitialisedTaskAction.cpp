#include "document/InsertMultipleInitialisedTaskAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "records/InsertionBatch.h"
#include "records/ProjectRecords.h"
#include "records/WbsCodeJournalScope.h"

#include <algorithm>
#include <functional>
#include <utility>

void CInsertMultipleInitialisedTaskAction::Do(CProjectDocument* document)
{
    {
        // The new tasks' codes come from one kept state instead of a walk of each one's siblings.
        const CInsertionBatch batch(document->GetRecords());
        // The codes that the insertions change, every task's first code once, for Undo to give back.
        const CWbsCodeJournalScope journal(document->GetRecords(), m_codes);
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
    }
    if (m_trailing)
        m_trailing->Do(document);
}

void CInsertMultipleInitialisedTaskAction::Undo(CProjectDocument* document)
{
    if (m_trailing)
        m_trailing->Undo(document);
    CProjectRecords& records = document->GetRecords();
    // A grouped working set keeps rows of its own for each task: each member takes its task back.
    // The codes come back once all are gone, before the last member reschedules and tells the views.
    if (m_members.size() < 2 || records.Rows().HasWorkingSetRows()) {
        for (std::size_t i = 0; i < m_members.size(); ++i) {
            CInsertInitialisedTaskAction& member = *m_members[i];
            member.m_broadcast = i + 1 == m_members.size();
            if (member.m_broadcast)
                std::swap(member.m_codes, m_codes);
            member.Undo(document);
            if (member.m_broadcast)
                std::swap(member.m_codes, m_codes);
        }
        // Where the last member had no task to take back (nothing changes where it had).
        records.RestoreWbsCodes(m_codes);
        return;
    }
    // Every new task at once, as the members would take them back one by one, but with their
    // places found in one pass and removed from the last to the first: the outline's key index
    // is not built again after each removal (thousands of pasted lines took minutes).
    std::vector<TaskKey> keys;
    keys.reserve(m_members.size());
    for (const auto& member : m_members)
        keys.push_back(member->m_newTask);
    const std::vector<int> indexes = FindIndexesOfKeys(records.TaskList(), keys);
    std::vector<std::pair<int, std::size_t>> places;  // the task's index, the member's
    for (std::size_t k = 0; k < keys.size(); ++k)
        if (keys[k] != 0 && indexes[k] > 0)
            places.emplace_back(indexes[k], k);
    if (places.empty())
        return;
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    std::sort(places.begin(), places.end(), std::greater<>());
    for (const auto& [index, member] : places) {
        records.DeleteTaskLinks(index);
        // No other task is recoded on the way: the codes the insertions changed come back below.
        // Nor are the tasks after it raised a level unless it was put above them.
        const CInsertInitialisedTaskAction& taken = *m_members[member];
        records.DeleteTaskRows(index, DTO_KEEP_WBS_CODES | (taken.m_idShift > 0 ? DTO_RENUMBER_IDS : 0u) |
                                          (taken.m_demoted ? 0u : DTO_KEEP_LEVELS));
    }
    // The records adopted last go first: each is then found at the end of the pool.
    for (std::size_t k = keys.size(); k-- > 0;)
        if (keys[k] != 0)
            records.DropOrphanTaskData(keys[k]);
    records.RestoreWbsCodes(m_codes);
    document->NoteEditWithoutReschedule({}, followed);
    CChangedTasks changed;
    RecalculateAfterOutlineEdit(*document, {}, followed, changed);
    const TaskKey reference = m_members.back()->m_referenceTask;
    BroadcastOutlineEdit(*document, HINT_RECALCULATE, reference, static_cast<int>(reference), changed);
}
