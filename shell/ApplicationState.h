#pragma once

#include "shell/FileAssociation.h"
#include "shell/OpenDocuments.h"

#include <array>
#include <string>
#include <vector>

// The program-wide state the application object holds: the settings read at start-up and
// written at exit, the folders, the file associations, and the lookups over the open
// documents. The frame's application object owns one and keeps its document list up to date.
class CApplicationState
{
public:
    // Kinds of the default view names, in the order of the settings.
    enum DefaultView : int {
        DV_WBS = 0, DV_NETWORK = 1, DV_TASK_SHEET = 2, DV_GANTT = 3, DV_SWIM_LANE = 4, DV_KANBAN = 5,
        DV_MS_PROJECT = 6, DV_EXCEL = 7, DV_COUNT = 8,
    };

    CApplicationState();

    // The built-in default view names: "Default WBS View", "Default Network View", "Default
    // Sheet View", "Default Gantt View", "Default Swim Lane View", "Default Kanban View", and
    // "Default WBS View" for the two exchanges.
    static std::array<std::string, DV_COUNT> BuiltInDefaultViewNames();

    // The last folder becomes the text before the last separator of the path ("" when none).
    void SetLastFolder(const std::string& path);

    // The documents the frame has open, in the order they were opened.
    void SetOpenDocumentList(const std::vector<IOpenDocument*>* documents) { m_openDocuments = documents; }
    std::vector<IOpenDocument*> GetOpenDocuments() const;
    IOpenDocument* FindDocumentByDataSource(const std::string& name, const IOpenDocument* skip) const;
    bool IsDocumentPathOpen(const std::string& path) const;

    CFileAssociation m_fileAssociations;
    bool m_hasDefaultPrinter = true;
    bool m_printPreview = false;
    int m_diagnostics = 0;
    std::string m_programFolder;
    std::string m_documentFolder;
    std::string m_lastFolder;
    std::string m_templateFolder;
    std::string m_templateFolderAsLoaded;
    std::string m_lastRestartIdentifier;
    int m_saveViews = 0;
    int m_defaultViewType = 0;
    int m_promptProjectSetup = 1;
    int m_msProjectSetupDone = 0;
    int m_outlineDataFetch = 2;
    int m_autoRecover = 1;
    int m_autoRecoverInterval = 5;
    std::array<std::string, DV_COUNT> m_defaultViewNames;
    std::string m_wordTemplate;
    int m_wordDateFormat = 0;
    int m_wordDurationFormat = 0;
    int m_wordExcludeSummaryTasks = 0;
    int m_tooltips = 1;
    // The host (with an optional port) the update check asks; empty: no update check. Only
    // read from the settings, never written.
    std::string m_updateServer;

private:
    static const std::vector<IOpenDocument*>& NoDocuments();
    const std::vector<IOpenDocument*>& Documents() const { return m_openDocuments ? *m_openDocuments : NoDocuments(); }

    const std::vector<IOpenDocument*>* m_openDocuments = nullptr;
};
