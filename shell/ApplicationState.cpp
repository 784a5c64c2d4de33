/*
 * Holds the built-in view names and answers questions about open documents by passing the frame's
 * list to free functions. The list is borrowed through a pointer, so it must outlive its use here;
 * until one is set, lookups see an empty list.
 */
#include "shell/ApplicationState.h"

#include "platform/FolderOfPath.h"

CApplicationState::CApplicationState() : m_defaultViewNames(BuiltInDefaultViewNames()) {}

std::array<std::string, CApplicationState::DV_COUNT> CApplicationState::BuiltInDefaultViewNames()
{
    // The order must follow DefaultView, since the enum values index this array.
    return {"Default WBS View",      "Default Network View", "Default Sheet View", "Default Gantt View",
            "Default Swim Lane View", "Default Kanban View",  "Default WBS View",   "Default WBS View"};
}

void CApplicationState::SetLastFolder(const std::string& path) { m_lastFolder = tvplatform::TextBeforeLastSeparator(path); }

const std::vector<IOpenDocument*>& CApplicationState::NoDocuments()
{
    static const std::vector<IOpenDocument*> none;
    return none;
}

// The leading :: picks the free function; without it the member would hide it.
std::vector<IOpenDocument*> CApplicationState::GetOpenDocuments() const { return ::GetOpenDocuments(Documents()); }

IOpenDocument* CApplicationState::FindDocumentByDataSource(const std::string& name, const IOpenDocument* skip) const
{
    return ::FindDocumentByDataSource(Documents(), name, skip);
}

bool CApplicationState::IsDocumentPathOpen(const std::string& path) const { return ::IsDocumentPathOpen(Documents(), path); }
