/*
 * Pulls a few header texts out of a project, page-layout or view file with a small state machine
 * driven by parse events. ReadFile sets the start state and runs the parse; OnStartElement moves
 * on at the element names it knows and copies attributes into the members, and OnEndElement leads
 * to one of the three read states that ReadFile accepts as success. Two free functions map a
 * default view kind to its names.
 */
#include "xml/ProjectFileHeader.h"

CProjectInfo::CProjectInfo() = default;

CProjectInfo::~CProjectInfo() = default;

bool CProjectInfo::ReadFile(const std::filesystem::path& path)
{
    if (path.empty())
        return false;
    // Only the state is reset here: on a second call, a text whose attribute the new file lacks
    // keeps its earlier value.
    m_state = STATE_START;
    CXMLInputStream input;
    if (!input.ParseFile(path, *this))
        return false;
    // A well-formed file with none of the known elements parses without error but stays in
    // STATE_START, which gives false here.
    return m_state == STATE_PROJECT_READ || m_state == STATE_PAGE_LAYOUT_READ || m_state == STATE_VIEW_READ;
}

int CProjectInfo::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    switch (m_state) {
    case STATE_START:
        if (name == "project") {
            m_state = STATE_PROJECT;
        } else if (name == "pageLayout" || name == "wbs_view") {
            m_state = name == "pageLayout" ? STATE_PAGE_LAYOUT : STATE_VIEW;
            input.GetStringAttribute("id", m_name);
            input.GetStringAttribute("description", m_comments);
        }
        break;
    case STATE_PROJECT:
        if (name == "proj")
            m_state = STATE_PROJ;
        else if (name == "views")
            m_state = STATE_VIEWS;
        break;
    case STATE_PROJ:
        if (name == "DataSource") {
            input.GetStringAttribute("path", m_dataSourcePath);
            input.GetStringAttribute("type", m_dataSourceType);
            input.GetBoolAttribute("showOnlyVisible", m_showOnlyVisible);
            input.GetBoolAttribute("AutoRefresh", m_autoRefresh);
        } else if (name == "summary") {
            input.GetStringAttribute("Name", m_name);
            input.GetStringAttribute("Company", m_company);
            input.GetStringAttribute("Manager", m_manager);
            input.GetStringAttribute("Subject", m_subject);
            input.GetStringAttribute("Author", m_author);
            input.GetStringAttribute("Keywords", m_keywords);
            input.GetStringAttribute("Title", m_title);
            input.GetStringAttribute("Comments", m_comments);
        }
        break;
    default:
        break;
    }
    return 0;
}

void CProjectInfo::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    switch (m_state) {
    case STATE_PROJECT:
        if (name == "project")
            m_state = STATE_PROJECT_READ;
        break;
    case STATE_PROJ:
        if (name == "proj") {
            // The stop takes effect with a delay, so further events may still arrive; in
            // STATE_PROJECT_READ they match no case and change nothing.
            m_state = STATE_PROJECT_READ;
            input.SetStopFlag(); // the views, page layouts and filters that follow are not needed
        }
        break;
    // Start tags inside views are ignored, and the end tag goes back to STATE_PROJECT, so a proj
    // element that follows the views is still found.
    case STATE_VIEWS:
        if (name == "views")
            m_state = STATE_PROJECT;
        break;
    case STATE_PAGE_LAYOUT:
        if (name == "pageLayout")
            m_state = STATE_PAGE_LAYOUT_READ;
        break;
    case STATE_VIEW:
        if (name == "wbs_view")
            m_state = STATE_VIEW_READ;
        break;
    default:
        break;
    }
}

std::string GetDefaultViewKindName(int defaultViewType)
{
    switch (defaultViewType) {
    case 1: return "Network Chart View";
    case 2: return "Task Sheet View";
    case 3: return "Gantt View";
    case 4: return "Swim Lane View";
    case 5: return "Kanban View";
    default: return "WBS Planning View";
    }
}

std::string GetDefaultViewName(int defaultViewType, const OptionTextReader& readOption)
{
    // Kind 3, for example, asks readOption for GanttView and passes Default Gantt View as the
    // fallback.
    switch (defaultViewType) {
    case 1: return readOption("NetworkView", "Default Network View");
    case 2: return readOption("TaskSheetView", "Default Sheet View");
    case 3: return readOption("GanttView", "Default Gantt View");
    case 4: return readOption("SwimlaneView", "Default Swim Lane View");
    case 5: return readOption("KanbanView", "Default Kanban View");
    default: return readOption("WBSView", "Default WBS View");
    }
}
