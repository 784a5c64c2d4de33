/*
 * Shows the project's tasks as a tree and keeps it in step with the document's views. RebuildTree
 * turns the plan into m_items and the tree's nodes, which share one index, so an item number from
 * a tree callback indexes m_items directly. User actions run from the callbacks to the document or
 * its first view; calls such as SelectTask and ExpandTask run the other way. While m_guard is set,
 * the selection and expansion callbacks do nothing, which keeps the pane's own changes from
 * echoing back to the views. Item numbers last until the next rebuild, so longer-lived references
 * use task keys.
 */
#include "shell/ui/TaskNavigatorPane.h"

#include "document/ProjectDocument.h"
#include "platform/ui/CommandMenuIds.h"
#include "records/ProjectRecords.h"
#include "shell/ui/CurrentViewGrouping.h"
#include "shell/ui/ViewTree.h"
#include "values/FieldIds.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <memory>

namespace {

// Sets a flag for the lifetime of the object, restoring what it was.
class GuardScope
{
public:
    // Restoring the old value rather than false lets scopes nest: the end of an inner one leaves
    // the outer guard in force.
    explicit GuardScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~GuardScope() { m_flag = m_old; }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

CTaskNavigatorPane::CTaskNavigatorPane(wxWindow* parent, wxWindowID id) : CDocumentPane(parent, id, "Tasks")
{
    m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_toolBar->AddTool(ID_NAVIGATOR_CODES_BUTTON, "Codes", wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_TOOLBAR, wxSize(16, 16)),
                       "Codes");
    m_toolBar->Realize();
    m_toolBar->Bind(wxEVT_TOOL, &CTaskNavigatorPane::OnTool, this);

    m_tree = new CViewTree(this, kTreeId);
    // The tree stores no texts but asks for each label by item number, so labels follow the
    // records without a rebuild.
    m_tree->labelOf = [this](int item) { return wxString::FromUTF8(LabelOf(item)); };
    m_tree->onSelectionChanged = [this](int item) { OnSelChanged(item); };
    m_tree->onExpandedOrCollapsed = [this](int item, bool expanded) { OnExpandedOrCollapsed(item, expanded ? 2 : 1); };
    m_tree->onBeginLabelEdit = [this](int item, wxString& text) { return OnBeginLabelEdit(item, text); };
    m_tree->onEndLabelEdit = [this](int item, const wxString& text, bool cancelled) { OnEndLabelEdit(item, text, cancelled); };
    m_tree->Bind(wxEVT_KEY_DOWN, &CTaskNavigatorPane::OnTreeKeyDown, this);
    m_tree->Bind(wxEVT_CONTEXT_MENU, &CTaskNavigatorPane::OnTreeContextMenu, this);

    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });
    SetPaneWindows(m_toolBar, m_tree);
}

CTaskNavigatorPane::~CTaskNavigatorPane()
{
    // The tree's callbacks must not reach a pane half gone.
    m_tree->onSelectionChanged = nullptr;
    m_tree->onExpandedOrCollapsed = nullptr;
    m_tree->onEndLabelEdit = nullptr;
}

void CTaskNavigatorPane::OnShownDocumentClosed()
{
    // Rebuilding without a document empties the tree, the item list and the key map, so no key of
    // the closed document stays behind.
    RebuildTree(nullptr);
}

void CTaskNavigatorPane::RebuildTree(CProjectDocument* document)
{
    // Setting the nodes and selecting the current item must not reach the views as if the user had
    // clicked.
    GuardScope guard(m_guard);
    m_items.clear();
    m_itemOfKey.clear();
    m_hiddenParents.clear();
    SetDocument(document);
    std::vector<ViewTreeNode> nodes;
    int current = -1;
    if (document) {
        CProjectRecords& records = document->GetRecords();
        // The current line task is put back after planning, so that a rebuild leaves it as it was.
        const int savedLine = records.TaskLines().GetCurrentLineTask();
        NavigatorTree plan = PlanNavigatorTree(records, CurrentViewGrouping(*document));
        records.TaskLines().SetCurrentLineTask(savedLine);
        m_hiddenParents = std::move(plan.keysWithHiddenSubtasks);
        m_items = std::move(plan.items);
        current = plan.currentItem;
        nodes.resize(m_items.size());
        m_itemOfKey.reserve(m_items.size());
        for (std::size_t i = 0; i < m_items.size(); ++i) {
            const NavigatorItem& item = m_items[i];
            nodes[i] = ViewTreeNode{item.parent, item.bold, item.expanded};
            // Placeholders carry key 0 rather than a task's key, so they must stay out of the map
            // that FindItem searches.
            if (!item.placeholder)
                m_itemOfKey.emplace(item.key, static_cast<int>(i));
        }
    }
    // The labels come from the records as rows are drawn: nothing per item here.
    m_tree->SetNodes(nodes);
    if (current >= 0) {
        m_tree->SelectItem(current);
        m_tree->EnsureVisible(current);
    }
}

int CTaskNavigatorPane::FindItem(TaskKey key) const
{
    const auto found = m_itemOfKey.find(key);
    return found == m_itemOfKey.end() ? -1 : found->second;
}

// The common check of the callbacks: false for no item, an outdated number or a placeholder, and
// then the key is left untouched.
bool CTaskNavigatorPane::GetItemKey(int item, TaskKey& key) const
{
    if (item < 0 || item >= static_cast<int>(m_items.size()) || m_items[item].placeholder)
        return false;
    key = m_items[item].key;
    return true;
}

std::string CTaskNavigatorPane::LabelOf(int item) const
{
    if (!GetDocument() || item < 0 || item >= static_cast<int>(m_items.size()))
        return std::string();
    const CProjectRecords& records = GetDocument()->GetRecords();
    return NavigatorItemLabel(records, m_items[item], records.Settings().GetNavigatorCodes());
}

void CTaskNavigatorPane::RelabelAll()
{
    // Labels are worked out while drawing, so a repaint is enough to show a new code mode.
    if (GetDocument())
        m_tree->Refresh();
}

// Selects without telling the views. A task that has no item in the tree, such as a hidden one,
// leaves the selection as it is.
void CTaskNavigatorPane::SelectTask(TaskKey key)
{
    const int item = FindItem(key);
    if (item < 0)
        return;
    GuardScope guard(m_guard);
    m_tree->SelectItem(item);
    m_tree->EnsureVisible(item);
}

// Action 2 expands and 1 collapses; another value only brings the item into view.
void CTaskNavigatorPane::ExpandTask(TaskKey key, int action)
{
    const int item = FindItem(key);
    if (item < 0)
        return;
    {
        GuardScope guard(m_guard);
        m_tree->EnsureVisible(item);
        if (action == 2)
            m_tree->Expand(item);
        else if (action == 1)
            m_tree->Collapse(item);
    }
    // The guard has muted the tree's expansion callback, so the hidden subtasks are handled here.
    // This waits until the inner block has ended, since a rebuild may replace the items just
    // worked on.
    if (action == 2)
        OnTaskExpanded(key);
}

void CTaskNavigatorPane::OnTaskExpanded(TaskKey key)
{
    // A deferred call may arrive after the document has gone, so this is checked again here.
    if (!GetDocument())
        return;
    // The tree is rebuilt only if the task was listed with hidden subtasks; otherwise its children
    // are already there as items.
    if (UnhideSubtasks(GetDocument()->GetRecords(), CurrentViewGrouping(*GetDocument()), m_hiddenParents, key))
        RebuildTree(GetDocument());
}

void CTaskNavigatorPane::InvalidateTaskItem(TaskKey key, bool all)
{
    if (all) {
        RelabelAll();
        return;
    }
    const int item = FindItem(key);
    if (item >= 0 && m_tree->IsVisible(item))
        m_tree->RefreshItem(item);
}

void CTaskNavigatorPane::EditSelectedLabel()
{
    const int selected = m_tree->GetSelection();
    if (selected >= 0)
        m_tree->EditLabel(selected);
}

// Returns true only when the mode really changed; choosing the current mode again neither writes
// the setting nor repaints.
bool CTaskNavigatorPane::SetCodeMode(int mode)
{
    if (!GetDocument() || GetDocument()->GetRecords().Settings().GetNavigatorCodes() == mode)
        return false;
    GetDocument()->GetRecords().Settings().SetNavigatorCodes(mode);
    RelabelAll();
    return true;
}

void CTaskNavigatorPane::GetCommandState(int id, bool& enabled, bool& checked) const
{
    const int mode = CodeModeOfCommand(id);
    enabled = mode >= 0 && GetDocument() != nullptr;
    // The document is reached only when enabled is true, which already implies that there is one.
    checked = enabled && GetDocument()->GetRecords().Settings().GetNavigatorCodes() == mode;
}

void CTaskNavigatorPane::RunCommand(int id)
{
    bool enabled = false, checked = false;
    GetCommandState(id, enabled, checked);
    // Commands other than the code modes end here, because GetCommandState leaves them disabled.
    if (enabled)
        SetCodeMode(CodeModeOfCommand(id));
}

// Does nothing without a document, a view or a handler to send through.
void CTaskNavigatorPane::SendToFirstView(int command)
{
    if (GetDocument() && !GetDocument()->GetViews().empty() && m_sendToView)
        m_sendToView(GetDocument()->GetViews().front(), command);
}

// ---- Tree notifications ----------------------------------------------------------------------

void CTaskNavigatorPane::OnSelChanged(int item)
{
    TaskKey key = 0;
    // A set guard means that the pane itself moved the selection, so the views need not hear of
    // it.
    if (m_guard || !GetDocument() || !GetItemKey(item, key))
        return;
    GetDocument()->SelectTaskInViews(static_cast<int>(key), {});
}

void CTaskNavigatorPane::OnExpandedOrCollapsed(int item, int action)
{
    TaskKey key = 0;
    if (m_guard || !GetDocument() || !GetItemKey(item, key))
        return;
    // The task is selected in the views before it is expanded there. The deferred step carries the
    // key, not the item number, because a rebuild in between would renumber the items.
    GetDocument()->SelectTaskInViews(static_cast<int>(key), {});
    GetDocument()->ExpandTaskInViews(static_cast<int>(key), action);
    // The tree is still inside its expansion: the rebuild waits for it to return.
    if (action == 2)
        CallAfter([this, key] { OnTaskExpanded(key); });
}

bool CTaskNavigatorPane::OnBeginLabelEdit(int item, wxString& text)
{
    TaskKey key = 0;
    // Returning false refuses the edit, as for a placeholder, which has no task to rename.
    if (!GetDocument() || !GetItemKey(item, key))
        return false;
    // The edit box starts with the Name alone.
    text = wxString::FromUTF8(NavigatorEditText(GetDocument()->GetRecords(), key));
    return true;
}

void CTaskNavigatorPane::OnEndLabelEdit(int item, const wxString& text, bool cancelled)
{
    TaskKey key = 0;
    if (cancelled || !GetDocument() || !GetItemKey(item, key))
        return;
    // The row is looked up from the key at the moment of the edit. The item is looked up again
    // afterwards too, so an edit that rebuilds the tree does not leave an old number in use.
    const int row = GetDocument()->GetRecords().FindRowOfTaskKey(key);
    if (row >= 0)
        GetDocument()->EditTaskField(row, FID_NAME, text.utf8_string(), 0);
    // The label is asked for again when the row is drawn.
    m_tree->RefreshItem(FindItem(key));
    m_tree->SetFocus();
}

void CTaskNavigatorPane::OnTreeKeyDown(wxKeyEvent& event)
{
    // Only the default case passes the event on with Skip; the other keys end here and get no
    // further handling by the tree.
    switch (DecideNavigatorKey(event.GetKeyCode(), event.ControlDown())) {
    case NavigatorKeyAction::SendDelete:
        SendToFirstView(ID_EDIT_DELETE_TASK);
        // The command may have moved the focus to the view; taking it back lets the user go on
        // working in the tree.
        m_tree->SetFocus();
        break;
    case NavigatorKeyAction::SendInsert:
        SendToFirstView(ID_EDIT_INSERT_AFTER);
        m_tree->SetFocus();
        break;
    case NavigatorKeyAction::EditLabel: EditSelectedLabel(); break;
    case NavigatorKeyAction::Swallow: break;
    case NavigatorKeyAction::Default: event.Skip(); break;
    }
}

// ---- Menus -----------------------------------------------------------------------------------

wxMenu* CTaskNavigatorPane::BuildMenu(const std::vector<NavigatorMenuEntry>& entries, tvplatform::CommandMenuIds& ids) const
{
    // The caller owns the returned menu, while submenus pass to their parent menu. One ids object
    // serves the whole recursion, so a choice in a submenu can be translated back as well.
    auto* menu = new wxMenu;
    for (const NavigatorMenuEntry& entry : entries) {
        if (!entry.submenu.empty()) {
            menu->AppendSubMenu(BuildMenu(entry.submenu, ids), entry.text);
            continue;
        }
        // Code modes are the pane's own commands and show a check mark; the other entries depend
        // on the first view.
        if (CodeModeOfCommand(entry.id) >= 0) {
            bool enabled = false, checked = false;
            GetCommandState(entry.id, enabled, checked);
            wxMenuItem* item = ids.Append(*menu, entry.id, entry.text, true);
            item->Enable(enabled);
            item->Check(checked);
        } else {
            CView* view = GetDocument() && !GetDocument()->GetViews().empty() ? GetDocument()->GetViews().front() : nullptr;
            // Without a view the entry is disabled; with a view but no query handler it is
            // enabled.
            ids.Append(*menu, entry.id, entry.text)->Enable(view && (!m_queryView || m_queryView(view, entry.id)));
        }
    }
    return menu;
}

void CTaskNavigatorPane::ShowMenu(NavigatorMenu which, const wxPoint& clientPos)
{
    tvplatform::CommandMenuIds ids;
    std::unique_ptr<wxMenu> menu(BuildMenu(which == NavigatorMenu::TaskActions ? NavigatorTaskMenu() : NavigatorCodesMenu(), ids));
    // The ids object that built the menu turns the selection back into the command id, or
    // wxID_NONE when nothing was chosen.
    const int chosen = ids.CommandOf(m_tree->GetPopupMenuSelectionFromUser(*menu, clientPos));
    if (chosen == wxID_NONE)
        return;
    if (which == NavigatorMenu::TaskActions)
        SendToFirstView(chosen);
    else
        RunCommand(chosen);
}

void CTaskNavigatorPane::OnTreeContextMenu(wxContextMenuEvent& event)
{
    m_tree->SetFocus();
    const wxPoint screen = event.GetPosition();
    wxPoint client = wxDefaultPosition;
    int item = -1;
    // A menu opened from the keyboard has no position. The item then stays -1, so the codes menu
    // opens even if a task is selected.
    if (screen != wxDefaultPosition) {
        client = m_tree->ScreenToClient(screen);
        int flags = 0;
        const int hit = m_tree->HitTest(client, flags);
        // A click beside the label counts as a click on no item.
        if (hit >= 0 && (flags & CViewTree::HIT_ON_LABEL))
            item = hit;
    }
    TaskKey key = 0;
    const bool onItem = GetItemKey(item, key);
    if (onItem) {
        // The selection is made quietly here; the views are told below, and only when the task
        // menu will open.
        GuardScope guard(m_guard);
        m_tree->SelectItem(item);
    }
    const bool hasView = GetDocument() && !GetDocument()->GetViews().empty();
    const NavigatorMenu which = DecideNavigatorMenu(onItem, hasView);
    // The views must have this task selected before the menu runs, since the chosen command is
    // sent without naming a task.
    if (which == NavigatorMenu::TaskActions)
        GetDocument()->SelectTaskInViews(static_cast<int>(key), {});
    ShowMenu(which, client);
}

void CTaskNavigatorPane::OnTool(wxCommandEvent& event)
{
    // ShowMenu opens its menu on the tree, so the mouse position is converted to the tree's
    // coordinates although the button lies on the toolbar.
    if (event.GetId() == ID_NAVIGATOR_CODES_BUTTON)
        ShowMenu(NavigatorMenu::Codes, m_tree->ScreenToClient(wxGetMousePosition()));
}
