#pragma once

#include "structure/ProjectResourceSet.h"

#include <string>
#include <vector>

class CTaskData;

// The project's resources (the resource pool, CProjectResourceSet) with the queries the records
// make on them: the group values of a resource grouping level and the resources an assignment
// names. A part of the records; changing the tasks' assignments joins it with the task list and
// the rows (CProjectListParts).
class CProjectResources : public CProjectResourceSet
{
public:
    CProjectResources() = default;

    // The values of a resource grouping level (49 names, 50 initials, 113 groups) over the
    // resource list, within a group when one is given: each a resource's unique ID (a group's
    // value all its resources' IDs), ordered 0 ascending, 1 descending, 2 as listed, then the
    // empty value unless a group was given. False, with no values, for another field.
    bool CollectResourceGroupValues(int field, int order, std::vector<std::string>& values,
                                    const std::string* group) const;
    // The unique IDs a record's assignment names, without units.
    static void GetResourceEntryValues(const CTaskData* record, std::vector<std::string>& values);
    // The same for an assignment text.
    static std::vector<std::string> AssignmentEntryNames(const std::string& assignments);
};
