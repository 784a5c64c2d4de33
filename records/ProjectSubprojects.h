#pragma once

#include "records/ProjectTaskLines.h"
#include "structure/Subproject.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <memory>
#include <string>
#include <vector>

class CTaskData;

// The plans inserted into the project as subprojects: each owns a range of task keys (the keys'
// subproject part) and shifts its tasks' outline levels. A layer of the records (see
// CProjectSettings).
class CProjectSubprojects : public CProjectTaskLines
{
public:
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

    std::vector<std::unique_ptr<CSubproject>> m_subprojects;

protected:
    explicit CProjectSubprojects(const CProjectServices& services) : CProjectTaskLines(services) {}
    ~CProjectSubprojects() = default;
};
