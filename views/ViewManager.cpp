/*
 * Holds the list of a document's views, the current view and the last used view of each kind, and
 * reads and writes them as one XML element. Views are found by exact name or by kind through
 * FindView and FindViewOfKind, where a negative interface mode means any mode. Reading starts from
 * an empty state and keeps the element's own text, which WriteXml prefers to text generated from
 * the entries.
 */
#include "views/ViewManager.h"

#include "document/xml/XMLOutput.h"
#include "records/values/TextHelpers.h"

#include <algorithm>

namespace {

// The position in this table is the kind number, so kSwimLaneKind has to stay the index of the
// swim lane name.
constexpr const char* kBuiltInViewNames[kViewKindCount] = {"WBS Planning View", "Network Chart View",
                                                           "Task Sheet View",   "Gantt View",
                                                           "Swim Lane View",    "Kanban View"};
constexpr int kSwimLaneKind = 4;

bool IsKind(int kind) { return kind >= 0 && kind < kViewKindCount; }

} // namespace

const char* BuiltInViewName(int kind) { return kBuiltInViewNames[IsKind(kind) ? kind : 0]; }

CViewManager::CViewManager() = default;
CViewManager::~CViewManager() = default;

SViewEntry* CViewManager::GetViewAt(int index)
{
    // The pointer leads into m_views and can go stale when a view is added or the list is cleared.
    return index >= 0 && index < GetViewCount() ? &m_views[static_cast<std::size_t>(index)] : nullptr;
}

const SViewEntry* CViewManager::GetViewAt(int index) const
{
    return index >= 0 && index < GetViewCount() ? &m_views[static_cast<std::size_t>(index)] : nullptr;
}

int CViewManager::FindView(int interfaceMode, std::string_view name) const
{
    for (int i = 0; i < GetViewCount(); ++i) {
        const SViewEntry& view = m_views[static_cast<std::size_t>(i)];
        if (view.name == name && (interfaceMode < 0 || view.interfaceMode == interfaceMode))
            return i;
    }
    return -1;
}

int CViewManager::FindViewOfKind(int kind, int interfaceMode) const
{
    for (int i = 0; i < GetViewCount(); ++i) {
        const SViewEntry& view = m_views[static_cast<std::size_t>(i)];
        if (view.kind == kind && (interfaceMode < 0 || view.interfaceMode == interfaceMode))
            return i;
    }
    return -1;
}

// Trims spaces and tabs, falls back to "View" for an empty name, then counts up until the name is
// free in that mode: with "Gantt View" and "Gantt View 1" taken, the result is "Gantt View 2".
std::string CViewManager::MakeUniqueViewName(int interfaceMode, const std::string& name) const
{
    const auto first = name.find_first_not_of(" \t");
    std::string base = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(" \t") + 1 - first);
    if (base.empty())
        base = "View";
    std::string candidate = base;
    for (int n = 1; FindView(interfaceMode, candidate) >= 0; ++n)
        candidate = base + " " + std::to_string(n);
    return candidate;
}

int CViewManager::AddNewView(int kind, int interfaceMode)
{
    SViewEntry view;
    view.kind = IsKind(kind) ? kind : 0;
    // The mode is settled before the name is made, because a negative one would search all modes.
    view.interfaceMode = interfaceMode < 0 ? 0 : interfaceMode;
    view.name = MakeUniqueViewName(view.interfaceMode, BuiltInViewName(view.kind));
    m_views.push_back(view);
    return GetViewCount() - 1;
}

void CViewManager::RemoveAllViews()
{
    m_views.clear();
    m_currentViewName.clear();
    m_currentViewKind = 0;
    for (std::string& name : m_lastViewNames)
        name.clear();
    // Without this WriteXml would still write the element of the earlier document.
    m_kept.Clear();
}

void CViewManager::SetCurrentViewName(const std::string& name)
{
    const int index = FindView(-1, name);
    if (index < 0)
        return;
    const SViewEntry& view = m_views[static_cast<std::size_t>(index)];
    m_currentViewName = name;
    m_currentViewKind = view.kind;
    // The kind is usable as an index because AddNewView and OnBegin let no entry in with a kind
    // out of range.
    m_lastViewNames[view.kind] = name;
}

const std::string& CViewManager::GetLastViewName(int kind) const
{
    static const std::string none;
    return IsKind(kind) ? m_lastViewNames[kind] : none;
}

// Falls back from the named view to the first one of the mode that is not a swim lane view, then
// to the first of the whole list; null comes back for an empty list.
SViewEntry* CViewManager::GetViewEntry(std::string_view name, int interfaceMode)
{
    if (const int index = FindView(interfaceMode, name); index >= 0)
        return GetViewAt(index);
    for (SViewEntry& view : m_views)
        if ((interfaceMode < 0 || view.interfaceMode == interfaceMode) && view.kind != kSwimLaneKind)
            return &view;
    return GetViewAt(0);
}

// Adds no view: it points the remembered names at existing views and returns the index of the
// first one in the mode that is not a swim lane view, or -1. Without force, a remembered name that
// still finds a view is kept.
int CViewManager::AddDefaultViews(int force, int interfaceMode)
{
    for (int kind = 0; kind < kViewKindCount; ++kind) {
        if (!force && FindView(interfaceMode, m_lastViewNames[kind]) >= 0)
            continue;
        const int index = FindViewOfKind(kind, interfaceMode);
        if (index >= 0)
            m_lastViewNames[kind] = m_views[static_cast<std::size_t>(index)].name;
    }
    for (int i = 0; i < GetViewCount(); ++i) {
        const SViewEntry& view = m_views[static_cast<std::size_t>(i)];
        if ((interfaceMode < 0 || view.interfaceMode == interfaceMode) && (view.kind == 0 || view.kind != kSwimLaneKind))
            return i;
    }
    return -1;
}

void CViewManager::EnsureViewOfEachKind(int interfaceMode)
{
    for (int kind = 0; kind < kViewKindCount; ++kind) {
        // A kind counts as present in whatever mode it exists; a new view is made in the given
        // mode.
        if (FindViewOfKind(kind, -1) >= 0)
            continue;
        const int index = AddNewView(kind, interfaceMode);
        m_lastViewNames[kind] = m_views[static_cast<std::size_t>(index)].name;
    }
    // When the current name finds no view in this mode, GetViewEntry hands back a fallback, and
    // its name and kind become current.
    if (const SViewEntry* view = GetViewEntry(m_currentViewName, interfaceMode); view && view->name != m_currentViewName) {
        m_currentViewName = view->name;
        m_currentViewKind = view->kind;
    }
}

void CViewManager::SetPageLayoutName(SViewEntry& view, const std::string& layoutName)
{
    if (view.pageLayoutName != layoutName)
        view.changed = 1;
    view.pageLayoutName = layoutName;
}

// Names not in the list move to its first entry without marking the view changed; an empty list
// leaves them as they are.
void CViewManager::ResolvePageLayoutNames(const std::vector<std::string>& layoutNames)
{
    if (layoutNames.empty())
        return;
    for (SViewEntry& view : m_views) {
        if (std::find(layoutNames.begin(), layoutNames.end(), view.pageLayoutName) == layoutNames.end())
            view.pageLayoutName = layoutNames.front();
    }
}

int CViewManager::LoadFolder(const std::string& folder, int onlyNew, int interfaceMode) { return 0; }

std::string CViewManager::GeneratedXml() const
{
    std::string text;
    CXMLOutputStream stream(text);
    stream.SetIndent(false);
    stream.BeginElement("views");
    stream.WriteAttribute("current", m_currentViewName);
    stream.CloseStartTag();
    for (int kind = 0; kind < kViewKindCount; ++kind) {
        if (m_lastViewNames[kind].empty())
            continue;
        stream.BeginElement("last");
        stream.WriteIntAttribute("kind", kind);
        stream.WriteAttribute("name", m_lastViewNames[kind]);
        stream.EndEmptyElement();
    }
    for (const SViewEntry& view : m_views) {
        stream.BeginElement("view");
        stream.WriteAttribute("name", view.name);
        stream.WriteIntAttribute("kind", view.kind);
        stream.WriteIntAttribute("mode", view.interfaceMode);
        stream.WriteAttribute("pagelayout", view.pageLayoutName);
        stream.EndEmptyElement();
    }
    stream.EndElement("views");
    return text;
}

void CViewManager::WriteXml(CXMLOutputStream& stream, int writeAll, int chosenNative) const
{
    // A document's element goes back as it was read (the views it holds are more than these
    // entries know); a new document writes its entries. Both pass through the same copier, so a
    // document saved, opened and saved again holds the same bytes.
    const std::string& kept = m_kept.GetText();
    CKeptElement::Write(stream, kept.empty() ? GeneratedXml() : kept);
}

void CViewManager::OnBegin(CXMLInputStream& input)
{
    RemoveAllViews();
    std::string current;
    input.GetStringAttribute("current", current);
    m_kept.Begin(input, "views", [this](CXMLInputStream& child, std::string_view name) {
        if (name == "last") {
            int kind = -1;
            std::string last;
            // The kind is checked before it indexes the array; an entry with a bad kind or no name
            // is dropped.
            if (child.GetIntAttribute("kind", kind) && IsKind(kind) && child.GetStringAttribute("name", last))
                m_lastViewNames[kind] = last;
        } else if (name == "view") {
            SViewEntry view;
            child.GetStringAttribute("name", view.name);
            child.GetIntAttribute("kind", view.kind);
            child.GetIntAttribute("mode", view.interfaceMode);
            child.GetStringAttribute("pagelayout", view.pageLayoutName);
            // Nameless views, unknown kinds and a second view of the same name and mode are
            // dropped, so a name leads to one view within a mode.
            if (!view.name.empty() && IsKind(view.kind) && FindView(view.interfaceMode, view.name) < 0)
                m_views.push_back(view);
        }
    });
    // The name is taken even when no view carries it; its kind is then 0.
    m_currentViewName = current;
    const int index = FindView(-1, current);
    m_currentViewKind = index >= 0 ? m_views[static_cast<std::size_t>(index)].kind : 0;
}
