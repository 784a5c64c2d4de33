#pragma once

#include "xml/XMLInput.h"

#include <filesystem>
#include <functional>
#include <string>

// Reads only the head of a file of the program, without building a document: the summary
// texts and data source of a project document, the name and description of a page-layout or
// view file. It stops reading at the end of a project's "proj" element.
class CProjectInfo : public CXMLObject
{
public:
    // Where reading stands; 7, 8 and 9 are the successful ends.
    enum EState {
        STATE_NONE = 0, STATE_START = 1, STATE_PROJECT = 2, STATE_PROJ = 3, STATE_VIEWS = 4,
        STATE_PAGE_LAYOUT = 5, STATE_VIEW = 6, STATE_PROJECT_READ = 7, STATE_PAGE_LAYOUT_READ = 8,
        STATE_VIEW_READ = 9,
    };

    CProjectInfo();
    ~CProjectInfo() override;

    // False at once for an empty path; otherwise true when the file parsed (up to where
    // reading stopped) and reached state 7 (project), 8 (page layout) or 9 (view). After a
    // failure the members hold what was read before it.
    bool ReadFile(const std::filesystem::path& path);

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    int m_state = STATE_NONE;
    std::string m_name;     // "Name" of "summary", or "id" of "pageLayout" or "wbs_view"
    std::string m_company;
    std::string m_manager;
    std::string m_subject;
    std::string m_author;
    std::string m_keywords;
    std::string m_title;
    std::string m_comments; // "Comments" of "summary", or "description" of "pageLayout" or "wbs_view"
    std::string m_dataSourcePath;
    std::string m_dataSourceType;
    bool m_showOnlyVisible = false;
    bool m_autoRefresh = false;
};

// The built-in name of a default view kind (the "DefaultViewType" option): 1 "Network Chart
// View", 2 "Task Sheet View", 3 "Gantt View", 4 "Swim Lane View", 5 "Kanban View", and "WBS
// Planning View" for 0 and any other value.
std::string GetDefaultViewKindName(int defaultViewType);

// Reads a text option of the application's "Options" section: the option's name and the
// value to give when the user has not set it.
using OptionTextReader = std::function<std::string(const std::string& option, const std::string& defaultValue)>;

// The configured default view name of a default view kind: kind 1 the "NetworkView" option,
// 2 "TaskSheetView", 3 "GanttView", 4 "SwimlaneView", 5 "KanbanView", "WBSView" for any other.
std::string GetDefaultViewName(int defaultViewType, const OptionTextReader& readOption);
