#pragma once

#include "records/ProjectSettings.h"
#include "records/ProjectTaskLines.h"
#include "records/ProjectTaskList.h"
#include "structure/Subproject.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <memory>
#include <utility>
#include <string>
#include <vector>

class CTaskData;

// The plans inserted into the project as subprojects: each owns a range of task keys (the keys'
// subproject part) and shifts its tasks' outline levels. Made from the task list, or from the
// task-line file the project was read from; the records own it (CProjectParts::Subprojects()).
class CProjectSubprojects
{
public:
    CProjectSubprojects(const CProjectSettings& settings, const CProjectTaskList& tasks, CProjectTaskLines& taskLines)
        : m_settings(settings), m_taskList(tasks), m_taskLines(taskLines)
    {
    }
    CProjectSubprojects(const CProjectSubprojects&) = delete;
    CProjectSubprojects& operator=(const CProjectSubprojects&) = delete;

    void DeleteAllSubprojects();
    // Positions in m_subprojects, -1 when none.
    int FindSubprojectByPath(const std::string& text) const;
    int FindSubprojectByName(const std::string& text) const;
    int FindSubprojectOfKey(TaskKey key) const;
    std::string GetTaskSubprojectName(int index) const;
    std::string GetTaskSubprojectName(const CTaskData* task) const;
    int GetSubprojectOffset(TaskKey key) const;
    void ApplySubprojectLevelOffsets(bool apply);
    std::string FormatTaskReference(TaskKey key, PackedDuration lag) const;
    bool BuildSubprojectsFromTaskLines();
    bool RebuildSubprojectsFromTasks();

    // The subprojects in the order they were made.
    const std::vector<std::unique_ptr<CSubproject>>& List() const { return m_subprojects; }
    void AddSubproject(std::unique_ptr<CSubproject> subproject) { m_subprojects.push_back(std::move(subproject)); }
    // Exchanges the subprojects with another project's (an import handing its project over).
    void SwapContents(CProjectSubprojects& other) { m_subprojects.swap(other.m_subprojects); }

private:
    const CProjectSettings& m_settings;
    const CProjectTaskList& m_taskList;
    CProjectTaskLines& m_taskLines;
    std::vector<std::unique_ptr<CSubproject>> m_subprojects;
};
