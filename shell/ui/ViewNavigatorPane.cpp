/*
 * Shows the document's views in a CViewTree and turns what the user does there into view switches,
 * additions and renames. FillViewTree plans the items, gives the tree one node per item in the
 * same order and selects the current view. Tree callbacks come back with a node number, which
 * ItemAt resolves in m_items. Commands and edits change the document and then fill again, so item
 * pointers and node numbers must not be kept across a switch or a fill.
 */
#include "shell/ui/ViewNavigatorPane.h"

#include "document/ProjectDocument.h"
#include "platform/ui/CommandMenuIds.h"
#include "records/ProjectRecords.h"
#include "shell/ui/ViewTree.h"
#include "viewstyles/ViewManager.h"

#include <wx/artprov.h>
#include <wx/menu.h>
#include <wx/toolbar.h>

#include <memory>

CViewNavigatorPane::CViewNavigatorPane(wxWindow* parent, wxWindowID id) : CDocumentPane(parent, id, "Views")
{
    m_toolBar = new wxToolBar(this, kToolBarId, wxDefaultPosition, wxDefaultSize, wxTB_HORIZONTAL | wxTB_FLAT | wxTB_NODIVIDER);
    m_toolBar->AddTool(ID_VIEWNAV_MANAGE, "Manage Views",
                       wxArtProvider::GetBitmap(wxART_REPORT_VIEW, wxART_TOOLBAR, wxSize(16, 16)), "Manage Views");
    m_toolBar->Realize();
    // Manage Views opens the Organizer, which the program does not have yet.
    m_toolBar->EnableTool(ID_VIEWNAV_MANAGE, IsNavigatorCommandEnabled(ID_VIEWNAV_MANAGE, false, nullptr));
    m_toolBar->Bind(wxEVT_TOOL, &CViewNavigatorPane::OnTool, this);

    m_tree = new CViewTree(this, kTreeId);
    // The tree keeps no labels and asks for them as it measures and draws, so the text comes from
    // m_items at that moment.
    m_tree->labelOf = [this](int node) {
        const ViewNavigatorItem* item = ItemAt(node);
        return item ? wxString::FromUTF8(item->text) : wxString();
    };
    m_tree->onSelectionChanged = [this](int node) { OnSelChanged(node); };
    m_tree->onBeginLabelEdit = [this](int node, wxString& text) { return OnBeginLabelEdit(node, text); };
    m_tree->onEndLabelEdit = [this](int node, const wxString& text, bool cancelled) {
        OnEndLabelEdit(node, text, cancelled);
    };
    m_tree->Bind(wxEVT_KEY_DOWN, &CViewNavigatorPane::OnTreeKeyDown, this);
    m_tree->Bind(wxEVT_CONTEXT_MENU, &CViewNavigatorPane::OnTreeContextMenu, this);

    Bind(wxEVT_SET_FOCUS, [this](wxFocusEvent&) { m_tree->SetFocus(); });
    SetPaneWindows(m_toolBar, m_tree);
}

CViewNavigatorPane::~CViewNavigatorPane()
{
    // The tree's callbacks must not reach a pane half gone.
    m_tree->onSelectionChanged = nullptr;
    m_tree->onEndLabelEdit = nullptr;
}

void CViewNavigatorPane::OnShownDocumentClosed()
{
    FillViewTree(nullptr);
}

int CViewNavigatorPane::ProjectKind() const
{
    return GetDocument() ? GetDocument()->GetRecords().Settings().GetProjectKind() : 0;
}

void CViewNavigatorPane::FillViewTree(CProjectDocument* document)
{
    // Selecting the current view below would otherwise be taken for a user's choice and queue a
    // switch. Restoring the earlier value, not false, keeps the flag up for an outer fill when one
    // runs inside another.
    const bool wasFilling = m_filling;
    m_filling = true;
    m_items.clear();
    // This comes before the plan because ProjectKind reads the pane's document.
    SetDocument(document);
    std::vector<ViewTreeNode> nodes;
    int current = -1;
    if (document) {
        const CViewManager& views = document->GetViewManager();
        ViewNavigatorTree tree = PlanViewNavigatorTree(views, ProjectKind(), views.GetCurrentViewName());
        m_items = std::move(tree.items);
        current = tree.currentItem;
        nodes.reserve(m_items.size());
        for (const ViewNavigatorItem& item : m_items)
            nodes.push_back(ViewTreeNode{item.parent, !item.IsView(), true});
    }
    m_tree->SetNodes(nodes);
    if (current >= 0) {
        m_tree->SelectItem(current);
        m_tree->EnsureVisible(current);
    }
    m_filling = wasFilling;
}

const ViewNavigatorItem* CViewNavigatorPane::ItemAt(int node) const
{
    // A node of -1 or past the end gives null, which the callers take as no item.
    return node >= 0 && node < static_cast<int>(m_items.size()) ? &m_items[static_cast<std::size_t>(node)] : nullptr;
}

const ViewNavigatorItem* CViewNavigatorPane::SelectedItem() const
{
    return ItemAt(m_tree->GetSelection());
}

int CViewNavigatorPane::FindItemOfView(const CBaseViewStyle* view) const
{
    for (std::size_t i = 0; view && i < m_items.size(); ++i)
        if (m_items[i].view == view)
            return static_cast<int>(i);
    return -1;
}

bool CViewNavigatorPane::IsCommandEnabled(int id) const
{
    return IsNavigatorCommandEnabled(id, GetDocument() != nullptr, SelectedItem());
}

void CViewNavigatorPane::SwitchTo(const std::string& name)
{
    if (CProjectDocument* document = GetDocument())
        document->SwitchViewWithUndo(name, 1);
}

void CViewNavigatorPane::RunCommand(int id)
{
    // F2 and the toolbar arrive here without a menu that greys commands, so the check is made here
    // too; for the commands below it also ensures that document is not null.
    if (!IsCommandEnabled(id))
        return;
    CProjectDocument* document = GetDocument();
    const ViewNavigatorItem* selected = SelectedItem();
    switch (id) {
    case ID_VIEWNAV_NEW:
    case ID_VIEWNAV_COPY: {
        // New is enabled with a document alone, but it needs an item to tell the kind.
        if (!selected)
            return;
        const CBaseViewStyle* view =
            AddNavigatorView(document->GetViewManager(), *selected, id == ID_VIEWNAV_COPY, ProjectKind());
        if (!view)
            return;
        // The name is copied, and selected is not used past here: the switch may refill m_items,
        // into which it points.
        const std::string name = view->m_name;
        // The switch refreshes the panes; a switch that does not happen still lists the view.
        SwitchTo(name);
        if (GetDocument() == document)
            FillViewTree(document);
        break;
    }
    // This only opens the edit box; the rename itself is done in OnEndLabelEdit when the box
    // closes.
    case ID_VIEWNAV_RENAME: m_tree->EditLabel(m_tree->GetSelection()); break;
    default: break;
    }
}

// ---- Tree notifications ----------------------------------------------------------------------

void CViewNavigatorPane::OnSelChanged(int node)
{
    const ViewNavigatorItem* item = ItemAt(node);
    if (m_filling || !GetDocument() || !item || !item->IsView())
        return;
    // The switch rebuilds this tree: it waits until the tree is out of its selection.
    CProjectDocument* document = GetDocument();
    const std::string name = item->text;
    // The name is captured by value since item may be gone when this runs. The document is only
    // compared, so a pane that has moved on to another document drops the switch.
    CallAfter([this, document, name] {
        if (GetDocument() == document)
            SwitchTo(name);
    });
}

bool CViewNavigatorPane::OnBeginLabelEdit(int node, wxString&)
{
    // A group keeps its label.
    const ViewNavigatorItem* item = ItemAt(node);
    return GetDocument() && item && item->IsView();
}

void CViewNavigatorPane::OnEndLabelEdit(int node, const wxString& text, bool cancelled)
{
    const ViewNavigatorItem* item = ItemAt(node);
    CProjectDocument* document = GetDocument();
    if (cancelled || !document || !item || !item->IsView())
        return;
    RenameNavigatorView(document->GetViewManager(), *item->view, text.utf8_string());
    document->SetModifiedFlag(true);
    // The name taken may differ from the text typed, and its sorted place may move, so the whole
    // tree is planned again.
    FillViewTree(document);
}

void CViewNavigatorPane::OnTreeKeyDown(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_F2 && !m_tree->GetEditControl()) {
        RunCommand(ID_VIEWNAV_RENAME);
        return;
    }
    // Without Skip the tree would get no character event, and its arrow keys and first-letter
    // search would stop working.
    event.Skip();
}

void CViewNavigatorPane::OnTreeContextMenu(wxContextMenuEvent& event)
{
    const wxPoint screen = event.GetPosition();
    wxPoint client = wxDefaultPosition;
    // The menu key gives no position, and the selection then stays as it is. A right click first
    // selects the item under it, so that the commands act on that item; on an unselected view this
    // also queues a switch to it, as a left click does.
    if (screen != wxDefaultPosition) {
        client = m_tree->ScreenToClient(screen);
        int flags = 0;
        const int hit = m_tree->HitTest(client, flags);
        if (hit >= 0)
            m_tree->SelectItem(hit);
    }
    m_tree->SetFocus();
    tvplatform::CommandMenuIds ids;
    wxMenu menu;
    for (const ViewNavigatorMenuEntry& entry : ViewNavigatorMenu())
        ids.Append(menu, entry.id, entry.text)->Enable(IsCommandEnabled(entry.id));
    const int chosen = ids.CommandOf(m_tree->GetPopupMenuSelectionFromUser(menu, client));
    if (chosen != wxID_NONE)
        RunCommand(chosen);
}

void CViewNavigatorPane::OnTool(wxCommandEvent& event)
{
    RunCommand(event.GetId());
}
