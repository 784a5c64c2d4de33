#include "records/ProjectResources.h"
#include "records/FieldRules.h"

#include "fielddefs/GroupSpec.h"
#include "structure/AssignmentText.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <unordered_set>

// The records' side of resources: the group values of a resource grouping level, remembered
// duplicate rows that follow a task's resources, and removing resources from the project.

namespace {

// The entries of an assignment text without their units: the resources' unique IDs as text.
std::vector<std::string> AssignmentEntryNames(const std::string& assignments)
{
    std::vector<std::string> entries;
    SplitString(static_cast<unsigned char>(kAssignmentSeparator), assignments, entries);
    for (std::string& entry : entries)
        entry = GetAssignmentEntryName(entry);
    return entries;
}

} // namespace

bool CProjectResources::CollectResourceGroupValues(int field, int order, std::vector<std::string>& values,
                                                 const std::string* group) const
{
    values.clear();
    int kind = 0;
    switch (field) {
    case FID_RESOURCE_NAMES: kind = 0; break;
    case FID_RESOURCE_INITIALS: kind = 1; break;
    case FID_RESOURCE_GROUP: kind = 2; break;
    default: return false;
    }
    const bool grouped = group && !group->empty();
    std::unordered_set<std::string> taken;
    std::vector<std::string> texts;
    for (int i = 0; i < m_resources.GetCount(); ++i) {
        if (group && !EqualNoCase(TrimResourceText(m_resources.GetGroup(i)), *group))
            continue;
        const std::string text = TrimResourceText(kind == 0   ? m_resources.GetName(i)
                                                     : kind == 1 ? m_resources.GetInitials(i)
                                                                 : m_resources.GetGroup(i));
        if (!text.empty() && taken.insert(Utf8LowerCase(text)).second)
            texts.push_back(text);
    }
    if (order == 0 || order == 1) {
        std::stable_sort(texts.begin(), texts.end(), [order](const std::string& a, const std::string& b) {
            return order == 0 ? CompareNoCase(a, b) < 0 : CompareNoCase(a, b) > 0;
        });
    }
    for (const std::string& text : texts) {
        std::string ids;
        m_resources.TextToResourceIDs(kind, text, ids, group);
        if (kind == 2) {
            values.push_back(std::move(ids));
            continue;
        }
        std::vector<std::string> each;
        SplitString(static_cast<unsigned char>(kAssignmentSeparator), ids, each);
        for (std::string& id : each)
            values.push_back(std::move(id));
    }
    if (!grouped)
        values.emplace_back();
    return true;
}

void CProjectResources::GetResourceEntryValues(const CTaskData* record, std::vector<std::string>& values) const
{
    values = AssignmentEntryNames(record->m_assignments);
}

void CProjectResources::UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments)
{
    if (!task || !IsGroupedByResourceField())
        return;
    const std::vector<std::string> oldEntries = AssignmentEntryNames(task->m_assignments);
    const std::vector<std::string> newEntries = AssignmentEntryNames(assignments);
    const auto firstMissing = [](const std::vector<std::string>& from, const std::vector<std::string>& in) {
        for (const std::string& entry : from) {
            if (std::find(in.begin(), in.end(), entry) == in.end())
                return &entry;
        }
        return static_cast<const std::string*>(nullptr);
    };
    const std::string* gone = firstMissing(oldEntries, newEntries);
    const std::string* added = firstMissing(newEntries, oldEntries);
    if (!gone || !added)
        return;
    // Group rows are remembered by key text: the resource's unique ID.
    const std::vector<std::string>& texts = m_groupSpec.GetGroupRowTexts();
    const auto groupKeyOf = [&](const std::string& text) -> TaskKey {
        const auto it = std::find(texts.begin(), texts.end(), text);
        return it == texts.end() ? 0 : m_groupSpec.GetGroupRowKeys()[it - texts.begin()];
    };
    const TaskKey oldGroup = groupKeyOf(*gone);
    const TaskKey newGroup = groupKeyOf(*added);
    if (!oldGroup || !newGroup)
        return;
    const std::vector<std::uint32_t>& taskKeys = m_groupSpec.GetDuplicateRowTaskKeys();
    const std::vector<std::uint32_t>& parentKeys = m_groupSpec.GetDuplicateRowParentKeys();
    for (std::size_t i = 0; i < taskKeys.size(); ++i) {
        if (taskKeys[i] == task->m_uniqueId && parentKeys[i] == oldGroup) {
            m_groupSpec.SetDuplicateRowParent(static_cast<int>(i), newGroup);
            return;
        }
    }
}

void CProjectResources::RemoveResources(const std::vector<int>& uniqueIds)
{
    if (uniqueIds.empty())
        return;
    TaskList().MarkEdited();
    // A linked plan's resources are deleted through the live link, which is not part of the
    // records yet; the records keep theirs until the plan is fetched again.
    if (IsLinkedToMsProject())
        return;
    for (const int uniqueId : uniqueIds) {
        m_resources.RemoveResource(uniqueId);
        const std::string entry = std::to_string(uniqueId);
        for (const auto& task : TaskList().TaskPool()) {
            if (task && !task->m_assignments.empty())
                RemoveAssignmentEntry(task->m_assignments, entry, static_cast<unsigned char>(kAssignmentSeparator));
        }
    }
}

std::string GetTaskAssignmentsText(const CTaskData* task) { return task ? task->m_assignments : std::string(); }

std::string CProjectResources::GetTaskAssignments(int index) const { return GetTaskAssignmentsText(GetTaskDataAt(index)); }

void CProjectResources::SetTaskAssignments(int index, const std::string& text)
{
    CTaskData* task = GetTaskDataAt(index);
    if (!task)
        return;
    TaskList().MarkEdited();
    UpdateSavedGroupRowsForResources(task, text);
    task->m_assignments = text;
}
