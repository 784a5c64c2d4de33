#pragma once

#include "document/xml/KeptElement.h"
#include "document/xml/XMLInput.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CBaseViewStyle;
class CXMLOutputStream;

// One named view of a document as the view manager holds it until the views' own styles live
// here: its name, kind (0 WBS, 1 network, 2 task sheet, 3 Gantt, 4 swim lane, 5 Kanban),
// interface mode, page-layout name and changed flag.
struct SViewEntry {
    std::string name;
    int kind = 0;
    int interfaceMode = 0;
    std::string pageLayoutName;
    int changed = 0;
};

constexpr int kViewKindCount = 6;

// The built-in name of a view kind ("WBS Planning View" ... "Kanban View"); the WBS name for
// a kind outside 0..5.
const char* BuiltInViewName(int kind);

// The document's named views, the current view name and the last used view of each kind. The
// "views" element of a document is kept as it was read and written back unchanged (the views'
// styles do not live here yet); view files are not loaded yet (LoadFolder loads nothing).
class CViewManager : public CXMLObject
{
public:
    CViewManager();
    ~CViewManager() override;
    CViewManager(const CViewManager&) = delete;
    CViewManager& operator=(const CViewManager&) = delete;

    int GetViewCount() const { return static_cast<int>(m_views.size()); }
    SViewEntry* GetViewAt(int index);
    const SViewEntry* GetViewAt(int index) const;
    // Index of the view of that name (exact) and interface mode (-1 any); -1 when none.
    int FindView(int interfaceMode, std::string_view name) const;
    // Index of the first view of the kind and mode (-1 any); -1 when none.
    int FindViewOfKind(int kind, int interfaceMode) const;
    static int GetViewKind(const SViewEntry& view) { return view.kind; }
    // The name trimmed ("View" when empty), with " 1", " 2" ... until no view of the mode has it.
    std::string MakeUniqueViewName(int interfaceMode, const std::string& name) const;
    // Appends a view of the kind under the unique form of its built-in name; its index.
    int AddNewView(int kind, int interfaceMode);
    void RemoveAllViews();

    const std::string& GetCurrentViewName() const { return m_currentViewName; }
    // Makes the view of that name current and the last used view of its kind; nothing when no
    // view has the name.
    void SetCurrentViewName(const std::string& name);
    const std::string& GetLastViewName(int kind) const;
    // The view of that name and mode; a name that matches none falls back to the first view of
    // the mode that is no swim-lane view, else to view 0; null only when there is no view.
    SViewEntry* GetViewEntry(std::string_view name, int interfaceMode);
    // The style of that view; the views keep no styles yet, so null.
    CBaseViewStyle* GetViewStyle(const std::string& name, int interfaceMode) const { return nullptr; }
    // Gives each kind without a current (last used) view its first view of the mode; the index
    // of the first view of the mode that is no swim-lane view, -1 when there is none.
    int AddDefaultViews(int force, int interfaceMode);
    // Adds a view of each kind of which the manager holds none, under the unique form of its
    // built-in name and as the last used view of its kind; then the current view name becomes
    // that of the view GetViewStyle finds for it.
    void EnsureViewOfEachKind(int interfaceMode);
    // Gives the view the page layout; its changed flag is set when the name differs.
    void SetPageLayoutName(SViewEntry& view, const std::string& layoutName);
    // Views whose page-layout name names none of the layouts get the first layout's name.
    void ResolvePageLayoutNames(const std::vector<std::string>& layoutNames);
    // Loads the view files of a folder; none are loaded yet, so the answer is 0.
    int LoadFolder(const std::string& folder, int onlyNew, int interfaceMode);
    // Offers to save the changed views; closing may always go on.
    int PromptSaveChangedViews(int interfaceMode) { return 1; }
    // Replaces the frame's view by the current view's class; no view windows yet: 0.
    int ActivateCurrentView(int interfaceMode) { return 0; }
    // The fields the views show; none yet.
    void CollectUsedFields(std::vector<int>& fields) const {}

    // Writes "views": the element as read, else (a new document) the views held.
    void WriteXml(CXMLOutputStream& stream, int writeAll, int chosenNative) const;
    // The document's "views" element starts.
    void OnBegin(CXMLInputStream& input) override;

private:
    std::string GeneratedXml() const;

    std::vector<SViewEntry> m_views;

public:
    std::string m_currentViewName;
    int m_currentViewKind = 0; // the kind of the current view

private:
    std::string m_lastViewNames[kViewKindCount];
    CKeptElement m_kept; // the "views" element as read; empty for a new document
};
