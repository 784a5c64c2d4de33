#pragma once

#include <string>
#include <vector>

class CProjectResources;
class CProjectRows;
class CProjectSettings;
class CProjectTaskList;
class CTaskData;

// The tasks' resource assignments: a task's assignment text, and the changes that join the
// resources with the task list (an assignment is the task's own) and with the grouping
// (remembered duplicate rows follow a task's resources). A part of the records.
class CProjectAssignments
{
public:
    CProjectAssignments(const CProjectSettings& settings, CProjectTaskList& taskList, CProjectRows& rows,
                        CProjectResources& resources)
        : m_settings(settings), m_taskList(taskList), m_rows(rows), m_resources(resources)
    {
    }
    CProjectAssignments(const CProjectAssignments&) = delete;
    CProjectAssignments& operator=(const CProjectAssignments&) = delete;

    std::string GetTaskAssignments(int index) const;
    void SetTaskAssignments(int index, const std::string& text);
    // Before a task's assignment changes in a set grouped by resource: the task's remembered
    // duplicate row under the group of the first resource it loses moves under the group of
    // the first resource it gains, keeping its dummy key.
    void UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments);
    // Removes the resources and their entries from every task's assignment (not in a linked plan).
    void RemoveResources(const std::vector<int>& uniqueIds);

private:
    const CProjectSettings& m_settings;
    CProjectTaskList& m_taskList;
    CProjectRows& m_rows;
    CProjectResources& m_resources;
};
