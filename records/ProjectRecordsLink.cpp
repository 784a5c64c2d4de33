#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include <filesystem>
#include <system_error>

// Empties the project for a new document, a re-read of a linked data source and destruction.
void CProjectRecords::ResetContents()
{
    m_linkedPlanChanged = 0;
    m_currentLineTask = -1;
    if (!m_lineFilePath.empty()) {
        std::error_code ignored;
        std::filesystem::remove(m_lineFilePath, ignored);
        m_lineFilePath.clear();
    }
    DeleteAllTaskData();
    DeleteAllLinks();
    DeleteAllSubprojects();
    DeleteValueLists(false);
    DeleteCalendars();
}

// No plan can be linked yet: nothing is reached and the value stays in the records alone.
bool CProjectRecords::PushTaskField(const std::string&, TaskKey, const PlanValue&, int) { return false; }
