/*
 * Owns the views of a project in one list and keeps track of which is current. Views are found by
 * index, name, key or kind; new ones are appended first and then given a name unique within their
 * project kind. The current view and the last one of each kind are remembered by name rather than
 * by index, so removals do not shift them, but a rename has to carry them along. Edits to tasks,
 * overrides and page layouts are passed on to every view in the list.
 */
#include "viewstyles/ViewManager.h"

#include "platform/AppServices.h"
#include "platform/LogTarget.h"
#include "values/FileNames.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/ViewFrameHost.h"
#include "viewstyles/WBSViewStyle.h"
#include "xml/ProjectFileHeader.h"

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

namespace {

// The number GetViewKind gives a task sheet that has both its Gantt and its swim lane flag set.
// Such views are left out when a fallback view is picked.
constexpr int kSwimLaneKind = 4;

// Guards the arrays indexed by kind, since ViewKindOf can give -1.
bool IsKind(int kind) { return kind >= 0 && kind < kViewKindCount; }

// A negative project kind matches every view; the lookups below rely on that when they pass -1.
bool OfProjectKind(const CBaseViewStyle& style, int projectKind)
{
    return projectKind < 0 || style.m_projectKind == projectKind;
}

} // namespace

CViewManager::CViewManager() = default;
CViewManager::CViewManager(const CProjectServices& services, IViewFrameHost* frameHost)
    : m_services(services), m_frameHost(frameHost)
{
}
CViewManager::~CViewManager() = default;

// ---- Lookup ------------------------------------------------------------------------------------

CBaseViewStyle* CViewManager::GetViewAt(int index) const
{
    // A bad index ends in an exception here, so callers need no null test; RemoveViewAt answers
    // the same mistake with null.
    if (!TV_CHECK(index >= 0 && index < GetViewCount()))
        throw std::out_of_range("view index " + std::to_string(index));
    return m_views[static_cast<std::size_t>(index)].get();
}

// Names are compared exactly, upper and lower case included, and the first match wins. With -1 as
// project kind, a name used under two kinds gives the view that comes earlier in the list.
int CViewManager::FindView(int projectKind, std::string_view name) const
{
    for (int i = 0; i < GetViewCount(); ++i) {
        const CBaseViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        if (view.m_name == name && OfProjectKind(view, projectKind))
            return i;
    }
    return -1;
}

int CViewManager::FindViewOfKind(std::string_view name, int viewKind) const
{
    for (int i = 0; i < GetViewCount(); ++i) {
        const CBaseViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        if (view.m_name == name && (viewKind < 0 || ViewKindOf(view) == viewKind))
            return i;
    }
    return -1;
}

int CViewManager::FindFirstViewOfKind(int viewKind) const
{
    for (int i = 0; i < GetViewCount(); ++i)
        if (ViewKindOf(*m_views[static_cast<std::size_t>(i)]) == viewKind)
            return i;
    return -1;
}

CBaseViewStyle* CViewManager::FindViewByKey(CBaseViewStyle::StyleKey key) const
{
    for (const auto& view : m_views)
        if (view->GetStyleKey() == key)
            return view.get();
    return nullptr;
}

// Falls back in steps: the named view, then the first view of the project kind that is not a swim
// lane, then the first view of the list whatever it is. Null therefore means an empty list, and
// the view returned need not have the name or even the project kind asked for.
CBaseViewStyle* CViewManager::GetViewStyle(std::string_view name, int projectKind) const
{
    if (m_views.empty())
        return nullptr;
    if (const int index = FindView(projectKind, name); index >= 0)
        return m_views[static_cast<std::size_t>(index)].get();
    for (const auto& view : m_views)
        if (OfProjectKind(*view, projectKind) && ViewKindOf(*view) != kSwimLaneKind)
            return view.get();
    return m_views.front().get();
}

// Meant for network and sheet styles: 1 network, 5 Kanban, 2 sheet, 3 Gantt, 4 swim lane. A WBS
// style would fail the check and give -1, so code holding a style of unknown class calls
// ViewKindOf, which answers 0 for it first.
int CViewManager::GetViewKind(const CBaseViewStyle& style)
{
    if (const auto* network = dynamic_cast<const CNetworkViewStyle*>(&style))
        return network->m_kanban ? 5 : 1;
    if (const auto* sheet = dynamic_cast<const CTaskSheetViewStyle*>(&style)) {
        // The swim lane flag counts only on a Gantt sheet; with the Gantt flag off the kind is 2
        // even if it is set.
        if (!sheet->m_ganttchart)
            return 2;
        return sheet->m_swimlanechart ? 4 : 3;
    }
    TV_CHECK(false);
    return -1;
}

int CViewManager::ViewKindOf(const CBaseViewStyle& style)
{
    return dynamic_cast<const CWBSViewStyle*>(&style) ? 0 : GetViewKind(style);
}

int CViewManager::IndexOf(const CBaseViewStyle& style) const
{
    for (int i = 0; i < GetViewCount(); ++i)
        if (m_views[static_cast<std::size_t>(i)].get() == &style)
            return i;
    return -1;
}

// ---- Current views -------------------------------------------------------------------------------

const std::string& CViewManager::GetLastViewName(int kind) const
{
    // Static because a reference is returned, which has to outlive the call for a kind out of
    // range.
    static const std::string none;
    return IsKind(kind) ? m_kindViewNames[kind] : none;
}

// A name no view holds is ignored and the old current view stays. Otherwise the name is also
// stored as the last one of its kind, so the view must be in the list under its final name before
// this is called.
void CViewManager::SetCurrentViewName(const std::string& name)
{
    const int index = FindView(-1, name);
    if (index < 0)
        return;
    const int kind = ViewKindOf(*m_views[static_cast<std::size_t>(index)]);
    m_currentViewName = name;
    if (IsKind(kind)) {
        m_currentViewKind = kind;
        m_kindViewNames[kind] = name;
    }
}

// Sets only the name remembered for the kind; m_currentViewName is left alone. The preferred name
// is tried first, then the fallback name, then the first view of the kind. With no view of the
// kind, the remembered name stays as it is.
void CViewManager::SetCurrentView(int viewKind, const std::string& preferredName, const std::string& fallbackName)
{
    if (!IsKind(viewKind))
        return;
    int index = FindViewOfKind(preferredName, viewKind);
    if (index < 0)
        index = FindViewOfKind(fallbackName, viewKind);
    if (index < 0)
        index = FindFirstViewOfKind(viewKind);
    if (index >= 0)
        m_kindViewNames[viewKind] = m_views[static_cast<std::size_t>(index)]->m_name;
}

// Creates no views: it picks the remembered and current names from those in the list. Without
// force only blank names are filled in; with force the choices are made anew. The result is the
// index of the first view of the project kind that is not a swim lane, or -1.
int CViewManager::AddDefaultViews(int force, int projectKind)
{
    tvplatform::IAppServices& app = m_services.App();
    const auto optionText = [&app](const std::string& option, const std::string& defaultValue) {
        return app.GetProfileString("Options", option, defaultValue);
    };
    // A current swim lane view gives way to the sheet last used. If no such sheet is remembered or
    // it is gone, SetCurrentViewName changes nothing.
    if (m_currentViewName == m_kindViewNames[kSwimLaneKind])
        SetCurrentViewName(m_kindViewNames[2]);

    int found = -1;
    // Runs to the end even after a view was found, because every view needs its fonts and field
    // sets rebuilt.
    for (int i = 0; i < GetViewCount(); ++i) {
        CBaseViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        view.RebuildFontsAndFieldSets();
        if (found < 0 && OfProjectKind(view, projectKind) && ViewKindOf(view) != kSwimLaneKind)
            found = i;
    }

    for (int kind = 0; kind < kViewKindCount; ++kind)
        if (force || m_kindViewNames[kind].empty())
            SetCurrentView(kind, GetDefaultViewName(kind, optionText), GetDefaultViewKindName(kind));

    int defaultKind = app.GetProfileInt("Options", "DefaultViewType", 0);
    // The stored option may hold any number; one outside the known kinds counts as 0.
    if (!IsKind(defaultKind))
        defaultKind = 0;
    std::string preferred = GetDefaultViewName(defaultKind, optionText);
    if (FindViewOfKind(preferred, defaultKind) < 0)
        preferred = GetDefaultViewKindName(defaultKind);

    if ((force && m_currentViewName != preferred) || m_currentViewName.empty()) {
        // The first view of the default kind is taken, or the one found above if that kind has
        // none. If neither exists the current name stays unchanged.
        int index = FindFirstViewOfKind(defaultKind);
        if (index < 0)
            index = found;
        if (index >= 0)
            SetCurrentViewName(m_views[static_cast<std::size_t>(index)]->m_name);
    }
    return found;
}

void CViewManager::EnsureViewOfEachKind(int projectKind)
{
    // Kanban before swim lane: the order in which the kinds were added to the program.
    constexpr int kOrder[kViewKindCount] = {0, 1, 2, 3, 5, 4};
    bool present[kViewKindCount] = {};
    for (const auto& view : m_views)
        if (const int kind = ViewKindOf(*view); IsKind(kind))
            present[kind] = true;
    for (const int kind : kOrder) {
        if (present[kind])
            continue;
        // AddNewView has already given the view a general name; it is replaced by the name of its
        // kind, and the remembered name follows. The index passed is that of the view just
        // appended, so it does not clash with itself.
        CBaseViewStyle* view = AddNewView(kind, projectKind);
        view->m_name = MakeUniqueViewName(view->m_projectKind, GetDefaultViewKindName(kind), GetViewCount() - 1);
        m_kindViewNames[kind] = view->m_name;
    }
    // GetViewStyle falls back to another view when the current name is blank or no longer held, so
    // this also repairs such a name. The kind number is refreshed along with it.
    if (const CBaseViewStyle* current = GetViewStyle(m_currentViewName, projectKind))
        SetCurrentViewName(current->m_name);
}

// True only when the frame's view was really replaced. False covers an unknown current view, no
// host, no active view and also a frame that already shows the right class, so it is not a sign of
// failure by itself.
bool CViewManager::ActivateCurrentView(int projectKind)
{
    const int index = FindView(projectKind, m_currentViewName);
    if (index < 0 || !m_frameHost)
        return false;
    const int viewClass = m_views[static_cast<std::size_t>(index)]->GetViewKindId();
    const int active = m_frameHost->GetActiveViewClass();
    if (active < 0 || active == viewClass)
        return false;
    return m_frameHost->ReplaceFrameView(viewClass);
}

// ---- List edits ------------------------------------------------------------------------------------

CBaseViewStyle& CViewManager::Append(std::unique_ptr<CBaseViewStyle> style)
{
    // The list holds pointers, so the reference returned stays good when the vector grows, until
    // the view itself is removed.
    m_views.push_back(std::move(style));
    return *m_views.back();
}

// Kinds 1 and 5 share the network class and 2 to 4 the sheet class, told apart by flags: 3 sets
// only the Gantt flag, 4 sets the swim lane flag too. Any other number, 0 included, gives a WBS
// view. The list owns the result, which is never null.
CBaseViewStyle* CViewManager::AddNewView(int viewKind, int projectKind)
{
    std::unique_ptr<CBaseViewStyle> style;
    if (viewKind == 1 || viewKind == 5) {
        auto network = std::make_unique<CNetworkViewStyle>();
        network->m_kanban = viewKind == 5;
        style = std::move(network);
    } else if (viewKind >= 2 && viewKind <= 4) {
        auto sheet = std::make_unique<CTaskSheetViewStyle>();
        sheet->SetScreenResolution(m_services.Drawing());
        sheet->m_ganttchart = viewKind >= 3 ? 1 : 0;
        sheet->m_swimlanechart = viewKind == kSwimLaneKind ? 1 : 0;
        style = std::move(sheet);
    } else {
        style = std::make_unique<CWBSViewStyle>();
    }
    // Called after the flags are set, so it runs on a style whose kind is settled. A negative
    // project kind is stored as 0, since a view has to belong to a definite one.
    style->InitNewView(0, projectKind < 0 ? 0 : projectKind);
    style->m_projectKind = projectKind < 0 ? 0 : projectKind;
    CBaseViewStyle& view = Append(std::move(style));
    view.m_name = MakeUniqueViewName(view.m_projectKind, "View", GetViewCount() - 1);
    return &view;
}

// The class is tested so that the matching copy constructor runs; copying through the base type
// would lose the settings of the derived class. A style of none of the three classes gives null.
CBaseViewStyle* CViewManager::DuplicateView(const CBaseViewStyle& style)
{
    std::unique_ptr<CBaseViewStyle> copy;
    if (const auto* wbs = dynamic_cast<const CWBSViewStyle*>(&style))
        copy = std::make_unique<CWBSViewStyle>(*wbs);
    else if (const auto* network = dynamic_cast<const CNetworkViewStyle*>(&style))
        copy = std::make_unique<CNetworkViewStyle>(*network);
    else if (const auto* sheet = dynamic_cast<const CTaskSheetViewStyle*>(&style))
        copy = std::make_unique<CTaskSheetViewStyle>(*sheet);
    if (!TV_CHECK(copy != nullptr))
        return nullptr;
    // Worked out before the copy joins the list, so there is no entry of its own to leave out.
    // Copying "Plan" twice gives "Copy of Plan" and then "Copy of Plan 1".
    const std::string name = MakeUniqueViewName(copy->m_projectKind, "Copy of " + style.m_name);
    CBaseViewStyle& view = Append(std::move(copy));
    view.m_name = name;
    return &view;
}

bool CViewManager::RenameView(const std::string& newName, CBaseViewStyle& style)
{
    if (!IsUsableItemName(newName))
        return false;
    // Only views of the same project kind can clash. Finding the style itself is no clash, so
    // renaming a view to its present name succeeds.
    const int holder = FindView(style.m_projectKind, newName);
    if (holder >= 0 && m_views[static_cast<std::size_t>(holder)].get() != &style)
        return false;
    // Compared before the name is overwritten. The current name can be updated only afterwards,
    // because SetCurrentViewName looks the new name up in the list.
    const bool wasCurrent = !m_currentViewName.empty() && style.m_name == m_currentViewName;
    style.m_name = newName;
    if (wasCurrent)
        SetCurrentViewName(newName);
    return true;
}

// Returns the proposed name if it is free or held only by the view at selfIndex, else the name
// with the lowest free number. With "Plan", "Plan 1" and "Plan 3" in the list, slots 1 and 3 are
// marked and the result is "Plan 2". A name that cannot be used at all is replaced by "View"
// first.
std::string CViewManager::MakeUniqueViewName(int projectKind, const std::string& proposed, int selfIndex) const
{
    const std::string base = IsUsableItemName(proposed) ? proposed : std::string("View");
    const int holder = FindView(projectKind, base);
    if (holder < 0 || holder == selfIndex)
        return base;
    // The numbers n of the names "<base> n" that other views of the kind hold, gathered in one
    // pass: probing "<base> 1", "<base> 2" ... against the list would cost n^2 name tests for
    // the n-th copy of one view.
    const std::string prefix = base + " ";
    // Two slots more than there are views: slot 0 is never marked, and the views can mark at most
    // one slot each, so a free one is left and the search below cannot run past the end.
    std::vector<bool> used(static_cast<std::size_t>(GetViewCount()) + 2, false);
    for (int i = 0; i < GetViewCount(); ++i) {
        const CBaseViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        // A number starting with 0 is passed over because the names made here never have one:
        // "Plan 01" does not block "Plan 1". The length test comes before the character after the
        // prefix is read.
        if (i == selfIndex || !OfProjectKind(view, projectKind) || view.m_name.size() <= prefix.size() ||
            view.m_name.compare(0, prefix.size(), prefix) != 0 || view.m_name[prefix.size()] == '0')
            continue;
        std::size_t number = 0;
        bool digits = true;
        for (std::size_t at = prefix.size(); at < view.m_name.size() && digits; ++at) {
            const char ch = view.m_name[at];
            // The size is tested before each further digit is added, so a long row of digits ends
            // the loop early instead of overflowing. A number beyond the table cannot be the
            // lowest free one and may be ignored.
            digits = ch >= '0' && ch <= '9' && number < used.size();
            number = number * 10 + static_cast<std::size_t>(ch - '0');
        }
        if (digits && number < used.size())
            used[number] = true;
    }
    std::size_t free = 1;
    while (used[free])
        ++free;
    std::string candidate = prefix + std::to_string(free);
    if (IsValidFileName(candidate))
        return candidate;
    // A long base is cut to keep the candidates valid file names: the general search.
    std::unordered_set<std::string_view> taken;
    // The set refers to the names inside the views without copying them, which holds because the
    // list does not change during the search.
    for (int i = 0; i < GetViewCount(); ++i) {
        const CBaseViewStyle& view = *m_views[static_cast<std::size_t>(i)];
        if (i != selfIndex && OfProjectKind(view, projectKind))
            taken.insert(view.m_name);
    }
    return NumberedUniqueName(base, [&taken](const std::string& name) { return taken.count(name) > 0; });
}

// Hands the view over to the caller, who destroys it by dropping the result. Null means the style
// is not in the list; it is compared by address, not by name.
std::unique_ptr<CBaseViewStyle> CViewManager::RemoveView(const CBaseViewStyle& style)
{
    const int index = IndexOf(style);
    return index < 0 ? nullptr : RemoveViewAt(index);
}

std::unique_ptr<CBaseViewStyle> CViewManager::RemoveViewAt(int index)
{
    if (!TV_CHECK(index >= 0 && index < GetViewCount()))
        return nullptr;
    // Moved out before the erase, which would otherwise destroy the view. Later views move down by
    // one index, and the current and remembered names are left as they are, even if they named
    // this view.
    std::unique_ptr<CBaseViewStyle> view = std::move(m_views[static_cast<std::size_t>(index)]);
    m_views.erase(m_views.begin() + index);
    return view;
}

void CViewManager::RemoveAllViews()
{
    // The names go with the views, as they would otherwise refer to views that no longer exist.
    m_views.clear();
    m_currentViewName.clear();
    m_currentViewKind = 0;
    for (std::string& name : m_kindViewNames)
        name.clear();
}

void CViewManager::ClearChangedFlags()
{
    for (const auto& view : m_views)
        view->m_changed = 0;
}

// ---- Page layouts ------------------------------------------------------------------------------------

void CViewManager::SetPageLayoutName(CBaseViewStyle& style, const std::string& layoutName)
{
    // Setting the same layout again does not mark the view as changed, so it causes no question
    // about saving.
    if (style.m_pageLayout != layoutName)
        style.m_changed = 1;
    style.m_pageLayout = layoutName;
}

void CViewManager::RenamePageLayout(const std::string& newName, const std::string& oldName)
{
    for (const auto& view : m_views) {
        if (view->m_pageLayout != oldName)
            continue;
        view->m_pageLayout = newName;
        view->m_changed = 1;
    }
}

// Views naming an unknown layout get the first one of the list. Unlike a rename this does not mark
// them as changed. With no layouts given there is nothing to fall back on, and the names stay.
void CViewManager::ResolvePageLayoutNames(const std::vector<std::string>& layoutNames)
{
    if (layoutNames.empty())
        return;
    const std::unordered_set<std::string_view> known(layoutNames.begin(), layoutNames.end());
    for (const auto& view : m_views)
        if (!known.count(view->m_pageLayout))
            view->m_pageLayout = layoutNames.front();
}

// ---- Passed on to every style ----------------------------------------------------------------------

void CViewManager::ReplicateOverrides(const std::vector<TaskKey>& ids, const std::vector<TaskKey>& newIds)
{
    for (const auto& view : m_views)
        view->ReplicateOverrides(ids, newIds);
}

void CViewManager::RenumberTasks(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    for (const auto& view : m_views)
        view->RenumberOverrides(oldIds, newIds);
}

void CViewManager::CopyOverridesToBuffer(const std::vector<TaskKey>& ids, const std::vector<TaskKey>& newIds)
{
    for (const auto& view : m_views)
        view->CopyOverridesToBuffer(ids, newIds);
}

void CViewManager::PasteCopiedOverrides(TaskKey offset)
{
    for (const auto& view : m_views)
        view->PasteCopiedOverrides(offset);
}

void CViewManager::RestoreOverrideSnapshots(CBaseViewStyle::SnapshotKey actionKey, TaskKey offset)
{
    // Views without a snapshot for this action are passed over; each of the others merges its own.
    for (const auto& view : m_views)
        if (const std::string* snapshot = view->FindOverrideSnapshot(actionKey)) {
            const std::string bytes = *snapshot; // the merge may touch the snapshot table
            view->MergeOverrides(bytes.data(), bytes.size(), offset);
        }
}

void CViewManager::CollectUsedFields(std::vector<int>& fields) const
{
    for (const auto& view : m_views)
        view->CollectUsedFieldIds(fields);
}

void CViewManager::CollectOverrideTaskIds(std::vector<TaskKey>& ids) const
{
    for (const auto& view : m_views)
        view->CollectOverrideTaskIds(ids);
}

void CViewManager::ShowProjectSummaryInAllViews(CChartDocument* document)
{
    for (const auto& view : m_views) {
        // Chart styles take the document in their own overload, so the class is tested first; the
        // remaining styles need only the flag.
        if (auto* chart = dynamic_cast<CChartViewStyle*>(view.get()))
            chart->SetShowProjectSummary(true, document);
        else
            view->SetShowProjectSummary(true);
    }
}
