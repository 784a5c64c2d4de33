#include "shell/ui/TaskNavigatorPane.h"

#include "document/ProjectDocument.h"
#include "records/ProjectRecords.h"
#include "records/values/FieldIds.h"
#include "shell/ui/CurrentViewGrouping.h"

#include <wx/artprov.h>
#include <wx/dcclient.h>
#include <wx/menu.h>
#include <wx/settings.h>
#include <wx/toolbar.h>
#include <wx/treectrl.h>

#include <algorithm>

namespace {

// What an item carries: the task key, or nothing for the "..." placeholder.
class NavigatorItemData : public wxTreeItemData
{
public:
    NavigatorItemData(TaskKey key, bool placeholder) : m_key(key), m_placeholder(placeholder) {}
    TaskKey m_key;
    bool m_placeholder;
};

// Sets a flag for the lifetime of the object, restoring what it was.
class GuardScope
{
public:
    explicit GuardScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
    ~GuardScope() { m_flag = m_old; }
    GuardScope(const GuardScope&) = delete;
    GuardScope& operator=(const GuardScope&) = delete;

private:
    bool& m_flag;
    bool m_old;
};

} // namespace

CTaskNavigatorPane::CTaskNavigatorPane(wxWindow* parent, wxWindowID id)
    : wxPanel(parent, id, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL, "Tasks")
{
    m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_toolBar->AddTool(ID_NAVIGATOR_CODES_BUTTON, "Codes", wxArtProvider::GetBitmap(wxART_LIST_VIEW, wxART_TOOLBAR, wxSize(16, 16)),
                       "Codes");
    m_toolBar->Realize();
    m_toolBar->Bind(wxEVT_TOOL, &CTaskNavigatorPane::OnTool, this);

    m_tree = new wxTreeCtrl(this, kTreeId, wxDefaultPosition, wxDefaultSize,
                            wxTR_HAS_BUTTONS | wxTR_LINES_AT_ROOT | wxTR_EDIT_LABELS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_tree->Bind(wxEVT_TREE_SEL_CHANGED, &CTaskNavigatorPane::OnSelChanged, this);
    m_tree->Bind(wxEVT_TREE_ITEM_EXPANDED, [this](wxTreeEvent& event) { OnExpandedOrCollapsed(event, 2); });
    m_tree->Bind(wxEVT_TREE_ITEM_COLLAPSED, [this](wxTreeEvent& event) { OnExpandedOrCollapsed(event, 1); });
    m_tree->Bind(wxEVT_TREE_BEGIN_LABEL_EDIT, &CTaskNavigatorPane::OnBeginLabelEdit, this);
    m_tree->Bind(wxEVT_TREE_END_LABEL_EDIT, &CTaskNavigatorPane::OnEndLabelEdit, this);
    m_tree->Bind(wxEVT_KEY_DOWN, &CTaskNavigatorPane::OnTreeKeyDown, this);
    m_tree->Bind(wxEVT_CONTEXT_MENU, &CTaskNavigatorPane::OnTreeContextMenu, this);

    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });
    Bind(wxEVT_SIZE, &CTaskNavigatorPane::OnSize, this);
    Bind(wxEVT_PAINT, &CTaskNavigatorPane::OnPaint, this);
    AdjustLayout();
}

CTaskNavigatorPane::~CTaskNavigatorPane()
{
    SetDocument(nullptr);
}

void CTaskNavigatorPane::SetDocument(CProjectDocument* document)
{
    if (document == m_document)
        return;
    if (m_document)
        m_document->RemoveCloseObserver(this);
    m_document = document;
    if (m_document)
        m_document->AddCloseObserver(this);
}

void CTaskNavigatorPane::OnDocumentClosing(CProjectDocument* document)
{
    if (document != m_document)
        return;
    // The document dropped us from its list already.
    m_document = nullptr;
    RebuildTree(nullptr);
}

void CTaskNavigatorPane::RebuildTree(CProjectDocument* document)
{
    {
        GuardScope guard(m_guard);
        m_tree->Freeze();
        m_tree->DeleteAllItems();
        m_itemOfKey.clear();
        m_hiddenParents.clear();
        SetDocument(document);
        if (document) {
            CProjectRecords& records = document->GetRecords();
            const int savedLine = records.m_currentLineTask;
            NavigatorTree plan = PlanNavigatorTree(records, CurrentViewGrouping(*document));
            records.m_currentLineTask = savedLine;
            m_hiddenParents = std::move(plan.keysWithHiddenSubtasks);

            // Built under a shown, collapsed root: the generic tree then lays out only the root
            // on each expansion below, instead of every visible item.
            const long style = m_tree->GetWindowStyleFlag();
            m_tree->SetWindowStyleFlag(style & ~wxTR_HIDE_ROOT);
            const wxTreeItemId root = m_tree->AddRoot(wxEmptyString);
            std::vector<wxTreeItemId> ids(plan.items.size());
            std::vector<char> hasChildren(plan.items.size(), 0);
            const int mode = records.m_navigatorCodes;
            for (std::size_t i = 0; i < plan.items.size(); ++i) {
                const NavigatorItem& item = plan.items[i];
                const wxTreeItemId parent = item.parent < 0 ? root : ids[item.parent];
                if (item.parent >= 0)
                    hasChildren[item.parent] = 1;
                ids[i] = m_tree->AppendItem(parent, wxString::FromUTF8(NavigatorItemLabel(records, item, mode)), -1, -1,
                                            new NavigatorItemData(item.key, item.placeholder));
                if (item.bold)
                    m_tree->SetItemBold(ids[i]);
                if (!item.placeholder)
                    m_itemOfKey.emplace(item.key, ids[i]);
            }
            for (std::size_t i = 0; i < plan.items.size(); ++i)
                if (hasChildren[i] && plan.items[i].expanded)
                    m_tree->Expand(ids[i]);
            m_tree->SetWindowStyleFlag(style);
            if (plan.currentItem >= 0)
                m_tree->SelectItem(ids[plan.currentItem]);
        }
        m_tree->Thaw();
        const wxTreeItemId selected = m_tree->GetSelection();
        if (selected.IsOk())
            m_tree->EnsureVisible(selected);
    }
}

wxTreeItemId CTaskNavigatorPane::FindItem(TaskKey key) const
{
    const auto found = m_itemOfKey.find(key);
    return found == m_itemOfKey.end() ? wxTreeItemId() : found->second;
}

bool CTaskNavigatorPane::GetItemKey(const wxTreeItemId& item, TaskKey& key) const
{
    if (!item.IsOk())
        return false;
    const auto* data = static_cast<const NavigatorItemData*>(m_tree->GetItemData(item));
    if (!data || data->m_placeholder)
        return false;
    key = data->m_key;
    return true;
}

std::string CTaskNavigatorPane::LabelOf(const wxTreeItemId& item) const
{
    const auto* data = static_cast<const NavigatorItemData*>(m_tree->GetItemData(item));
    if (!data || !m_document)
        return std::string();
    NavigatorItem shown;
    shown.key = data->m_key;
    shown.placeholder = data->m_placeholder;
    const CProjectRecords& records = m_document->GetRecords();
    return NavigatorItemLabel(records, shown, records.m_navigatorCodes);
}

void CTaskNavigatorPane::RelabelAll()
{
    if (!m_document)
        return;
    m_tree->Freeze();
    for (const auto& [key, item] : m_itemOfKey)
        m_tree->SetItemText(item, wxString::FromUTF8(LabelOf(item)));
    m_tree->Thaw();
    m_tree->Refresh();
}

void CTaskNavigatorPane::SelectTask(TaskKey key)
{
    const wxTreeItemId item = FindItem(key);
    if (!item.IsOk())
        return;
    GuardScope guard(m_guard);
    m_tree->SelectItem(item);
    m_tree->EnsureVisible(item);
}

void CTaskNavigatorPane::ExpandTask(TaskKey key, int action)
{
    const wxTreeItemId item = FindItem(key);
    if (!item.IsOk())
        return;
    {
        GuardScope guard(m_guard);
        m_tree->EnsureVisible(item);
        if (action == 2)
            m_tree->Expand(item);
        else if (action == 1)
            m_tree->Collapse(item);
    }
    if (action == 2)
        OnTaskExpanded(key);
}

void CTaskNavigatorPane::OnTaskExpanded(TaskKey key)
{
    if (!m_document)
        return;
    if (UnhideSubtasks(m_document->GetRecords(), CurrentViewGrouping(*m_document), m_hiddenParents, key))
        RebuildTree(m_document);
}

void CTaskNavigatorPane::InvalidateTaskItem(TaskKey key, bool all)
{
    if (all) {
        RelabelAll();
        return;
    }
    const wxTreeItemId item = FindItem(key);
    if (item.IsOk() && m_tree->IsVisible(item))
        m_tree->SetItemText(item, wxString::FromUTF8(LabelOf(item)));
}

void CTaskNavigatorPane::EditSelectedLabel()
{
    const wxTreeItemId selected = m_tree->GetSelection();
    if (selected.IsOk())
        m_tree->EditLabel(selected);
}

bool CTaskNavigatorPane::SetCodeMode(int mode)
{
    if (!m_document || m_document->GetRecords().m_navigatorCodes == mode)
        return false;
    m_document->GetRecords().m_navigatorCodes = mode;
    RelabelAll();
    return true;
}

void CTaskNavigatorPane::GetCommandState(int id, bool& enabled, bool& checked) const
{
    const int mode = CodeModeOfCommand(id);
    enabled = mode >= 0 && m_document != nullptr;
    checked = enabled && m_document->GetRecords().m_navigatorCodes == mode;
}

void CTaskNavigatorPane::RunCommand(int id)
{
    bool enabled = false, checked = false;
    GetCommandState(id, enabled, checked);
    if (enabled)
        SetCodeMode(CodeModeOfCommand(id));
}

void CTaskNavigatorPane::SendToFirstView(int command)
{
    if (m_document && !m_document->GetViews().empty() && m_sendToView)
        m_sendToView(m_document->GetViews().front(), command);
}

// ---- Tree notifications ----------------------------------------------------------------------

void CTaskNavigatorPane::OnSelChanged(wxTreeEvent& event)
{
    TaskKey key = 0;
    if (m_guard || !m_document || !GetItemKey(event.GetItem(), key))
        return;
    m_document->SelectTaskInViews(static_cast<int>(key), {});
}

void CTaskNavigatorPane::OnExpandedOrCollapsed(wxTreeEvent& event, int action)
{
    TaskKey key = 0;
    if (m_guard || !m_document || !GetItemKey(event.GetItem(), key))
        return;
    m_document->SelectTaskInViews(static_cast<int>(key), {});
    m_document->ExpandTaskInViews(static_cast<int>(key), action);
    // The tree is still inside its expansion: the rebuild waits for it to return.
    if (action == 2)
        CallAfter([this, key] { OnTaskExpanded(key); });
}

void CTaskNavigatorPane::OnBeginLabelEdit(wxTreeEvent& event)
{
    TaskKey key = 0;
    if (!m_document || !GetItemKey(event.GetItem(), key)) {
        event.Veto();
        return;
    }
    // The edit box takes the item's text: the Name alone.
    m_tree->SetItemText(event.GetItem(), wxString::FromUTF8(NavigatorEditText(m_document->GetRecords(), key)));
}

void CTaskNavigatorPane::OnEndLabelEdit(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    TaskKey key = 0;
    if (!m_document || !GetItemKey(item, key))
        return;
    if (!event.IsEditCancelled()) {
        const int row = m_document->GetRecords().FindRowOfTaskKey(key);
        if (row >= 0)
            m_document->EditTaskField(row, FID_NAME, event.GetLabel().utf8_string(), 0);
        // The tree writes the typed text into the item after this handler: the label comes
        // back once it has.
        CallAfter([this, key] {
            const wxTreeItemId shown = FindItem(key);
            if (shown.IsOk())
                m_tree->SetItemText(shown, wxString::FromUTF8(LabelOf(shown)));
            m_tree->SetFocus();
        });
    }
    m_tree->SetItemText(item, wxString::FromUTF8(LabelOf(item)));
}

void CTaskNavigatorPane::OnTreeKeyDown(wxKeyEvent& event)
{
    switch (DecideNavigatorKey(event.GetKeyCode(), event.ControlDown())) {
    case NavigatorKeyAction::SendDelete:
        SendToFirstView(ID_TASK_DELETE);
        m_tree->SetFocus();
        break;
    case NavigatorKeyAction::SendInsert:
        SendToFirstView(ID_TASK_INSERT_AFTER);
        m_tree->SetFocus();
        break;
    case NavigatorKeyAction::EditLabel: EditSelectedLabel(); break;
    case NavigatorKeyAction::Swallow: break;
    case NavigatorKeyAction::Default: event.Skip(); break;
    }
}

// ---- Menus -----------------------------------------------------------------------------------

wxMenu* CTaskNavigatorPane::BuildMenu(const std::vector<NavigatorMenuEntry>& entries) const
{
    auto* menu = new wxMenu;
    for (const NavigatorMenuEntry& entry : entries) {
        if (!entry.submenu.empty()) {
            menu->AppendSubMenu(BuildMenu(entry.submenu), entry.text);
            continue;
        }
        if (CodeModeOfCommand(entry.id) >= 0) {
            bool enabled = false, checked = false;
            GetCommandState(entry.id, enabled, checked);
            menu->AppendCheckItem(entry.id, entry.text);
            menu->Enable(entry.id, enabled);
            menu->Check(entry.id, checked);
        } else {
            menu->Append(entry.id, entry.text);
        }
    }
    return menu;
}

void CTaskNavigatorPane::ShowMenu(NavigatorMenu which, const wxPoint& clientPos)
{
    std::unique_ptr<wxMenu> menu(BuildMenu(which == NavigatorMenu::TaskActions ? NavigatorTaskMenu() : NavigatorCodesMenu()));
    const int chosen = m_tree->GetPopupMenuSelectionFromUser(*menu, clientPos);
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
    wxTreeItemId item;
    if (screen != wxDefaultPosition) {
        client = m_tree->ScreenToClient(screen);
        int flags = 0;
        const wxTreeItemId hit = m_tree->HitTest(client, flags);
        if (hit.IsOk() && (flags & wxTREE_HITTEST_ONITEM))
            item = hit;
    }
    TaskKey key = 0;
    const bool onItem = GetItemKey(item, key);
    if (onItem) {
        GuardScope guard(m_guard);
        m_tree->SelectItem(item);
    }
    const bool hasView = m_document && !m_document->GetViews().empty();
    const NavigatorMenu which = DecideNavigatorMenu(onItem, hasView);
    if (which == NavigatorMenu::TaskActions)
        m_document->SelectTaskInViews(static_cast<int>(key), {});
    ShowMenu(which, client);
}

void CTaskNavigatorPane::OnTool(wxCommandEvent& event)
{
    if (event.GetId() == ID_NAVIGATOR_CODES_BUTTON)
        ShowMenu(NavigatorMenu::Codes, m_tree->ScreenToClient(wxGetMousePosition()));
}

// ---- Layout ----------------------------------------------------------------------------------

void CTaskNavigatorPane::OnSize(wxSizeEvent& event)
{
    AdjustLayout();
    event.Skip();
}

void CTaskNavigatorPane::AdjustLayout()
{
    const wxSize client = GetClientSize();
    const int barHeight = m_toolBar->GetBestSize().GetHeight();
    m_toolBar->SetSize(0, 0, client.GetWidth(), barHeight);
    m_tree->SetSize(1, barHeight + 1, std::max(0, client.GetWidth() - 2), std::max(0, client.GetHeight() - barHeight - 2));
}

void CTaskNavigatorPane::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    const wxRect tree = m_tree->GetRect();
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNSHADOW)));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.DrawRectangle(tree.x - 1, tree.y - 1, tree.width + 2, tree.height + 2);
}
