#pragma once

#include "records/ProjectLinks.h"
#include "structure/ProjectResourceSet.h"

#include <string>
#include <vector>

class CTaskData;

// The project's resources and the tasks' assignments of them: the group values of a resource
// grouping level, remembered duplicate rows that follow a task's resources, and removing
// resources from the project. A layer of the records (see CProjectSettings).
class CProjectResources : public CProjectLinks
{
public:
    std::string GetTaskAssignments(int index) const;
    void SetTaskAssignments(int index, const std::string& text);
    // Before a task's assignment changes in a set grouped by resource: the task's remembered
    // duplicate row under the group of the first resource it loses moves under the group of
    // the first resource it gains, keeping its dummy key.
    void UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments);
    // The values of a resource grouping level (49 names, 50 initials, 113 groups) over the
    // resource list, within a group when one is given: each a resource's unique ID (a group's
    // value all its resources' IDs), ordered 0 ascending, 1 descending, 2 as listed, then the
    // empty value unless a group was given. False, with no values, for another field.
    bool CollectResourceGroupValues(int field, int order, std::vector<std::string>& values,
                                    const std::string* group) const;
    // Removes the resources and their entries from every task's assignment (not in a linked plan).
    void RemoveResources(const std::vector<int>& uniqueIds);

    CProjectResourceSet m_resources;

protected:
    explicit CProjectResources(const CProjectServices& services) : CProjectLinks(services) {}
    ~CProjectResources() = default;
    // The unique IDs a record's assignment names, without units.
    void GetResourceEntryValues(const CTaskData* record, std::vector<std::string>& values) const;
};
