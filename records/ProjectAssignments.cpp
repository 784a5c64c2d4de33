/*
 * Reads and changes the assignment text held by the tasks, and keeps the grouping's remembered
 * duplicate rows in step with it. A new text passes through SetTaskAssignments, which marks the
 * list edited, lets the remembered row move, and then stores the text. That order is needed
 * because the move is worked out from the difference between the text still in the task and the
 * new one. Removing resources takes another path: it strips their unique IDs from the tasks' texts
 * directly.
 */
#include "records/ProjectAssignments.h"
#include "records/ProjectResources.h"
#include "records/ProjectRows.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/FieldRules.h"

#include "fielddefs/GroupSpec.h"
#include "structure/AssignmentText.h"

#include <algorithm>
#include <utility>

// Changing the tasks' assignments: it joins the resources with the task list (the assignments
// are the tasks' own) and the grouping (remembered duplicate rows follow a task's resources).

void CProjectAssignments::UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments)
{
    if (!task || !m_rows.IsGroupedByResourceField())
        return;
    const std::vector<std::string> oldEntries = CProjectResources::AssignmentEntryNames(task->Assignments());
    const std::vector<std::string> newEntries = CProjectResources::AssignmentEntryNames(assignments);
    // Returns a pointer into the first list, or null when the second list has all its entries; the
    // pointer is good only while that list lives.
    const auto firstMissing = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        for (const std::string& entry : from) {
            if (std::find(in.begin(), in.end(), entry) == in.end())
                return &entry;
        }
        return static_cast<const std::string*>(nullptr);
    };
    // With old entries 3 and 5 and new entries 3 and 8, gone is 5 and added is 8. A pure addition
    // or a pure removal leaves one of them null and no row moves. When several resources change at
    // once, just the first of each kind counts.
    const std::string* gone = firstMissing(oldEntries, newEntries);
    const std::string* added = firstMissing(newEntries, oldEntries);
    if (!gone || !added)
        return;
    // Group rows are remembered by key text: the resource's unique ID.
    const std::vector<std::string>& texts = m_rows.WorkingSet().GroupSpec().GetGroupRowTexts();
    // The texts and keys are parallel lists: the position of the text gives the key. 0 stands for
    // "no such group", which ends the update below.
    const auto groupKeyOf = [&](const std::string& text) -> TaskKey {
        const auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? 0 : m_rows.WorkingSet().GroupSpec().GetGroupRowKeys()[it - texts.begin()];
    };
    const TaskKey oldGroup = groupKeyOf(*gone);
    const TaskKey newGroup = groupKeyOf(*added);
    if (!oldGroup || !newGroup)
        return;
    // These two lists are parallel as well: entry i pairs a task with the group its duplicate row
    // stands under. The search stops at the first matching pair, right after changing it.
    const std::vector<std::uint32_t>& taskKeys = m_rows.WorkingSet().GroupSpec().GetDuplicateRowTaskKeys();
    const std::vector<std::uint32_t>& parentKeys = m_rows.WorkingSet().GroupSpec().GetDuplicateRowParentKeys();
    for (std::size_t i = 0; i < taskKeys.size(); ++i) {
        if (taskKeys[i] == task->UniqueId() && parentKeys[i] == oldGroup) {
            m_rows.WorkingSet().GroupSpec().SetDuplicateRowParent(static_cast<int>(i), newGroup);
            return;
        }
    }
}

// UpdateSavedGroupRowsForResources is not needed here: a pure removal gains no resource, so it
// would find nothing to move.
void CProjectAssignments::RemoveResources(const std::vector<int>& uniqueIds)
{
    if (uniqueIds.empty())
        return;
    // Marked before the test for a linked plan, so deleting there counts as an edit too although
    // the records stay unchanged.
    m_taskList.MarkEdited();
    // A linked plan's resources are deleted through the live link, which is not part of the
    // records yet; the records keep theirs until the plan is fetched again.
    if (m_settings.IsLinkedToMsProject())
        return;
    for (const int uniqueId : uniqueIds) {
        m_resources.RemoveResource(uniqueId);
        const std::string entry = std::to_string(uniqueId);
        for (const auto& task : m_taskList.TaskPool()) {
            if (task && !task->Assignments().empty()) {
                // The entry is cut from a copy, which then goes back through SetAssignments.
                std::string assignments = task->Assignments();
                RemoveAssignmentEntry(assignments, entry, static_cast<unsigned char>(kAssignmentSeparator));
                task->SetAssignments(std::move(assignments));
            }
        }
    }
}

// A null task gives an empty text, so GetTaskAssignments can pass on whatever the index look-up
// returns.
std::string GetTaskAssignmentsText(const CTaskData* task) { return task ? task->Assignments() : std::string(); }

std::string CProjectAssignments::GetTaskAssignments(int index) const
{
    return GetTaskAssignmentsText(m_taskList.GetTaskDataAt(index));
}

void CProjectAssignments::SetTaskAssignments(int index, const std::string& text)
{
    CTaskData* task = m_taskList.GetTaskDataAt(index);
    if (!task)
        return;
    m_taskList.MarkEdited();
    // Has to come before SetAssignments: afterwards the old and new entries would be equal and no
    // row would move.
    UpdateSavedGroupRowsForResources(task, text);
    task->SetAssignments(text);
}
