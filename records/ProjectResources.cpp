/*
 * Builds the ordered values a resource grouping level can take and reads the resource entries out
 * of a task's assignment text. Distinct resource texts are gathered and sorted first, and only
 * then turned into ID text, so the order follows what the user reads, not the IDs.
 */
#include "records/ProjectResources.h"
#include "records/FieldRules.h"
#include "records/TaskData.h"

#include "structure/AssignmentText.h"
#include "values/FieldIds.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <unordered_set>

// The records' queries on the resources: the group values of a resource grouping level and the
// resources an assignment names.

// The entries of an assignment text without their units: the resources' unique IDs as text.
std::vector<std::string> CProjectResources::AssignmentEntryNames(const std::string& assignments)
{
    std::vector<std::string> entries;
    SplitString(static_cast<unsigned char>(kAssignmentSeparator), assignments, entries);
    for (std::string& entry : entries)
        entry = GetAssignmentEntryName(entry);
    return entries;
}

// Returns false, with values already cleared, for a field other than the three resource fields.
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
    for (int i = 0; i < GetCount(); ++i) {
        // A null group admits every resource, while an empty one admits only resources whose
        // trimmed group is empty.
        if (group && !EqualNoCase(TrimResourceText(GetGroup(i)), *group))
            continue;
        const std::string text = TrimResourceText(kind == 0   ? GetName(i)
                                                     : kind == 1 ? GetInitials(i)
                                                                 : GetGroup(i));
        // Texts differing only in case count once, in the first spelling met: "Ann" then "ANN"
        // leaves "Ann".
        if (!text.empty() && taken.insert(Utf8LowerCase(text)).second)
            texts.push_back(text);
    }
    // Any other order value keeps the resources' own sequence.
    if (order == 0 || order == 1) {
        std::stable_sort(texts.begin(), texts.end(), [order](const std::string& a, const std::string& b) {
            return order == 0 ? CompareNoCase(a, b) < 0 : CompareNoCase(a, b) > 0;
        });
    }
    for (const std::string& text : texts) {
        std::string ids;
        TextToResourceIDs(kind, text, ids, group);
        // A group's IDs stay together as one value, whereas a name or initials shared by several
        // resources gives one value per ID.
        if (kind == 2) {
            values.push_back(std::move(ids));
            continue;
        }
        std::vector<std::string> each;
        SplitString(static_cast<unsigned char>(kAssignmentSeparator), ids, each);
        for (std::string& id : each)
            values.push_back(std::move(id));
    }
    // Added after sorting, so the empty value comes last in either direction; a non-empty group
    // leaves it out.
    if (!grouped)
        values.emplace_back();
    return true;
}

void CProjectResources::GetResourceEntryValues(const CTaskData* record, std::vector<std::string>& values)
{
    values = AssignmentEntryNames(record->Assignments());
}

