#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include "platform/core/LogTarget.h"

// Subprojects are not inserted yet: the list stays empty.
void CProjectRecords::DeleteAllSubprojects()
{
    TV_CHECK(m_subprojects.empty());
    m_subprojects.clear();
}

// The project itself has no subproject name.
std::string CProjectRecords::GetTaskSubprojectName(const CTaskData*) const { return {}; }
