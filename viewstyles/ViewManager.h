#pragma once

#include "records/ProjectServices.h"
#include "styles/BaseViewStyle.h"
#include "values/TaskKey.h"
#include "xml/XMLInput.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CChartDocument;
class CXMLOutputStream;
class IViewFrameHost;

constexpr int kViewKindCount = 6;

// The document's named views: the WBS, network and task-sheet view styles in list order, the
// current view and the current view of each view kind (0 WBS chart, 1 network chart, 2 task
// sheet, 3 Gantt chart, 4 swim-lane chart, 5 Kanban board). It reads and writes the document's
// "views" element, keeps single views as view files (".tvv") in the library folder, asks at
// closing time which changed views go back there, and passes task renumberings and override
// operations on to every style. Names are compared case-sensitively and are unique within a
// project kind (0 task project, 1 activity project; -1 in a lookup: any). The manager owns its
// styles. Library operations: ViewFiles.cpp; the "views" element: ViewManagerXml.cpp.
// The manager reads the default views from the services' profile and shows the wait cursor
// and questions of its library operations in their user interface.
class CViewManager : public CXMLObject
{
public:
    // Built without services: no profile (the built-in default views), no user interface and
    // no frame to show views in.
    CViewManager();
    // The frame host (not owned, null for none) outlives the manager.
    explicit CViewManager(const CProjectServices& services, IViewFrameHost* frameHost = nullptr);
    ~CViewManager() override;
    CViewManager(const CViewManager&) = delete;
    CViewManager& operator=(const CViewManager&) = delete;

    // ---- Lookup ----------------------------------------------------------------------------
    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    // The style at the index; outside the list the assertion line is written and
    // std::out_of_range thrown.
    CBaseViewStyle* GetViewAt(int index) const;
    // The index of the first view of that name and project kind (-1 any), or -1.
    int FindView(int projectKind, std::string_view name) const;
    // The index of the first view of that name and view kind (-1 any), or -1.
    int FindViewOfKind(std::string_view name, int viewKind) const;
    int FindFirstViewOfKind(int viewKind) const;
    // The style of the key while the list holds it; null once it was taken out or deleted.
    CBaseViewStyle* FindViewByKey(CBaseViewStyle::StyleKey key) const;
    // The view of that name and project kind; else the first view of the project kind (-1 any)
    // that is no swim-lane chart; else the view at index 0; null only for an empty manager.
    CBaseViewStyle* GetViewStyle(std::string_view name, int projectKind) const;
    // The view kind: 0 for a WBS style, 1-5 for network and task-sheet styles by their flags;
    // -1 (assertion line) for anything else.
    static int GetViewKind(const CBaseViewStyle& style);

    // ---- Current views -----------------------------------------------------------------------
    const std::string& GetCurrentViewName() const { return m_currentViewName; }
    // The current name of a view kind (empty for a kind outside 0..5).
    const std::string& GetLastViewName(int kind) const;
    // When a view has the name (any project kind) it becomes the current view and the current
    // view of its kind; otherwise nothing changes.
    void SetCurrentViewName(const std::string& name);
    // The kind's current view: the view named preferred, else fallback, else the first view of
    // the kind; nothing when the kind has none.
    void SetCurrentView(int viewKind, const std::string& preferredName, const std::string& fallbackName);
    // After loading: resolves the current view of each kind (all of them when forced, else
    // those without one) and the current view from the settings ("DefaultViewType" and the
    // preferred names of "Options"). Returns the index of the first view of the project kind
    // (-1 any) that is no swim-lane chart, -1 when there is none.
    int AddDefaultViews(int force, int projectKind);
    // Adds, in the order WBS, network, task sheet, Gantt, Kanban, swim lane, a new view of each
    // kind the list has none of (any project kind), named by its built-in name made unique and
    // current for its kind; then the current view is the one GetViewStyle finds for it.
    void EnsureViewOfEachKind(int projectKind);
    // Shows the current view in the active frame through the frame host (ViewFrameHost.h);
    // false when no view of the project kind has the current name, there is no host, the frame
    // has no active view, or that view already is of the style's class.
    bool ActivateCurrentView(int projectKind);

    // ---- List edits ----------------------------------------------------------------------------
    // Appends a new view of the kind (0 or a value outside 1..5: WBS) for the project kind,
    // named "View" made unique.
    CBaseViewStyle* AddNewView(int viewKind, int projectKind);
    // Appends a copy named "Copy of <name>" made unique within its project kind.
    CBaseViewStyle* DuplicateView(const CBaseViewStyle& style);
    // False, changing nothing, for a name of only blanks and line feeds, no valid file name, or
    // the name of another view of the style's project kind. The current view name follows.
    bool RenameView(const std::string& newName, CBaseViewStyle& style);
    // "View" for a proposal that is blank or no valid file name; when another view of the
    // project kind (not the one at selfIndex) has the name, "<name> 1", "<name> 2" ...
    std::string MakeUniqueViewName(int projectKind, const std::string& proposed, int selfIndex = -1) const;
    // Takes a view out of the list and hands it over; null when it is not in the list.
    std::unique_ptr<CBaseViewStyle> RemoveView(const CBaseViewStyle& style);
    std::unique_ptr<CBaseViewStyle> RemoveViewAt(int index);
    // Deletes every view and empties every current name.
    void RemoveAllViews();
    void ClearChangedFlags();

    // ---- Page layouts ------------------------------------------------------------------------
    // Gives the view the page layout; its changed flag is set when the name differs.
    void SetPageLayoutName(CBaseViewStyle& style, const std::string& layoutName);
    // Every view of page layout oldName takes newName and is marked changed.
    void RenamePageLayout(const std::string& newName, const std::string& oldName);
    // Views whose page-layout name names none of the layouts get the first layout's name.
    void ResolvePageLayoutNames(const std::vector<std::string>& layoutNames);

    // ---- Passed on to every style, in list order ------------------------------------------------
    void ReplicateOverrides(const std::vector<TaskKey>& ids, const std::vector<TaskKey>& newIds);
    void RenumberTasks(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds);
    void CopyOverridesToBuffer(const std::vector<TaskKey>& ids, const std::vector<TaskKey>& newIds);
    void PasteCopiedOverrides(TaskKey offset);
    // Each style that holds a snapshot under the key merges it back.
    void RestoreOverrideSnapshots(CBaseViewStyle::SnapshotKey actionKey, TaskKey offset);
    void CollectUsedFields(std::vector<int>& fields) const;
    void CollectOverrideTaskIds(std::vector<TaskKey>& ids) const;
    void ShowProjectSummaryInAllViews(CChartDocument* document);

    // ---- The "views" element (ViewManagerXml.cpp) ------------------------------------------------
    // The current names that are set, then every view with its name, callouts and overrides.
    // With ensureWbsView and no WBS view in the list, a new WBS view "WBS View" (made unique)
    // is written after the others.
    void WriteXml(CXMLOutputStream& stream, int allValues, int ensureWbsView) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // ---- View files and the library folder (ViewFiles.cpp) ----------------------------------------
    // Writes the view file: declaration line, the style element without name, callouts and
    // overrides, one line feed; through a safe save, failures reported to the user interface.
    // True on success.
    static bool WriteViewFile(tvplatform::IUiServices& ui, const std::filesystem::path& path, CBaseViewStyle& style);
    // Reads one view file as a new view named by the file title (made unique), zoom fixed 100
    // and, for a network chart, trace off. False, with every view as it was, for a file that
    // does not hold exactly one view, or (checkKind) a view of another project kind or a
    // swim-lane chart.
    bool ReadViewFile(const std::filesystem::path& path, bool makeCurrent, int projectKind, bool checkKind,
                      bool markChanged);
    // Reads every view file of the folder (with makeCurrent = !skipExisting, the kind checked);
    // with skipExisting, files whose title names a view are passed over. The number added.
    int LoadFolder(const std::string& folder, int skipExisting, int projectKind);
    // The title and view kind of every view file of the folder (kind 0 for a file that holds
    // no view).
    void ScanViewFolder(const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds);
    // The view viewName (if any) is replaced by the library file's view, under that name made
    // unique within its project kind; false, nothing changed, when the file holds no view.
    bool ReplaceViewFromFile(const std::string& fileTitle, const std::string& viewName);
    // Writes the view viewName to the library file of the title.
    bool ExportView(const std::string& viewName, const std::string& fileTitle);
    // Never replaces a file: false when newTitle's file exists or the move failed; true when
    // moved or when there was no file of oldTitle.
    bool RenameViewFile(const std::string& oldTitle, const std::string& newTitle);
    bool ViewFileExists(const std::string& title);
    // False when the title is refused or the file is still there.
    bool DeleteViewFile(const std::string& title);
    // At closing: saves the changed views of the project kind to the library by "SaveViews"
    // (0 all, 2 asking for each, else none); then clears every changed flag. Always true.
    bool PromptSaveChangedViews(int projectKind);

    // GetViewKind with the WBS style told first (0).
    static int ViewKindOf(const CBaseViewStyle& style);

    std::string m_currentViewName;
    int m_currentViewKind = 0; // the view kind of the current view

private:
    CBaseViewStyle& Append(std::unique_ptr<CBaseViewStyle> style);
    // The style a view element starts, or null for another element.
    static std::unique_ptr<CBaseViewStyle> MakeStyleForElement(std::string_view name);
    // Parses one view file into the list; the new view, or null (the list as it was) unless
    // exactly one view was appended.
    CBaseViewStyle* ParseViewFile(const std::filesystem::path& path);
    // The zoom fixed at 100 and, for a network chart, the trace off.
    static void ResetViewFromFile(CBaseViewStyle& style);
    int IndexOf(const CBaseViewStyle& style) const;
    CProjectServices m_services;
    IViewFrameHost* m_frameHost = nullptr; // the frame that shows the views; null for none
    std::vector<std::unique_ptr<CBaseViewStyle>> m_views;
    std::string m_kindViewNames[kViewKindCount]; // the current view of each kind
    int m_readDepth = -1;                        // the reader's depth of the view elements
    bool m_readingFile = false;                  // a view file is parsed, not a "views" element
};
