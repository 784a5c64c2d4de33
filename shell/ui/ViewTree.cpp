/*
 * Draws a tree on a scrolled canvas, in rows of one fixed height, and handles its selection,
 * expansion and label editing. m_rows holds the structure and maps nodes to rows; the owner
 * supplies it through SetNodes and answers for texts and events through callbacks. Mouse and keys
 * end in SelectItem, SetExpanded or EditLabel. Selections and expansions made by code are reported
 * just like the user's, so an owner that wants no echo needs a flag of its own. A callback may
 * refill the tree, so a node number holds only until the next SetNodes.
 */
#include "shell/ui/ViewTree.h"

#include <wx/dcclient.h>
#include <wx/renderer.h>
#include <wx/settings.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

// The pause between a click on the selected label and the start of its edit, so that a
// double-click toggles the node instead.
int EditDelayMs()
{
    // A double-click time of 500 ms gives 550, and 550 also serves when the system reports none.
    // The extra 50 ms let the second click arrive and stop the timer first.
    const int delay = wxSystemSettings::GetMetric(wxSYS_DCLICK_MSEC);
    return delay > 0 ? delay + 50 : 550;
}

} // namespace

CViewTree::CViewTree(wxWindow* parent, wxWindowID id)
    : wxScrolledCanvas(parent, id, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxWANTS_CHARS | wxFULL_REPAINT_ON_RESIZE)
{
    // OnPaint clears the whole background itself; this style keeps the system from erasing it
    // beforehand, which could flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    m_rowHeight = std::max(GetCharHeight() + 6, 18);
    m_indent = std::max(m_rowHeight - 2, 16);
    // One scroll unit is one row, so view positions and Scroll arguments are row numbers; the rate
    // 0 leaves horizontal scrolling off.
    SetScrollRate(0, m_rowHeight);
    m_editTimer.SetOwner(this);

    Bind(wxEVT_PAINT, &CViewTree::OnPaint, this);
    Bind(wxEVT_CHAR, &CViewTree::OnChar, this);
    Bind(wxEVT_LEFT_DOWN, &CViewTree::OnLeftDown, this);
    Bind(wxEVT_LEFT_DCLICK, &CViewTree::OnLeftDClick, this);
    Bind(wxEVT_MOTION, &CViewTree::OnMotion, this);
    Bind(wxEVT_LEAVE_WINDOW, &CViewTree::OnLeave, this);
    Bind(wxEVT_SET_FOCUS, &CViewTree::OnFocus, this);
    Bind(wxEVT_KILL_FOCUS, &CViewTree::OnFocus, this);
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        UpdateScrollSize();
        event.Skip();
    });
    Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (m_selected >= 0)
            EditLabel(m_selected);
    });
}

CViewTree::~CViewTree()
{
    m_editTimer.Stop();
}

void CViewTree::SetNodes(const std::vector<ViewTreeNode>& nodes)
{
    m_editTimer.Stop();
    if (m_editing >= 0) {
        // The node goes away with the others: the edit closes unreported.
        m_editing = -1;
        m_edit->Hide();
    }
    // The selection is dropped without a callback; the owner selects again if it wants one.
    m_selected = -1;
    m_hot = -1;
    m_rows.Assign(nodes);
    UpdateScrollSize();
    Scroll(0, 0);
    Refresh();
}

wxString CViewTree::GetItemText(int node) const
{
    return m_rows.IsValid(node) && labelOf ? labelOf(node) : wxString();
}

// ---- Selection and expansion -----------------------------------------------------------------

void CViewTree::SelectItem(int node)
{
    if (!m_rows.IsValid(node) || node == m_selected)
        return;
    RefreshItem(m_selected);
    m_selected = node;
    RefreshItem(m_selected);
    if (onSelectionChanged)
        onSelectionChanged(node);
}

void CViewTree::SetExpanded(int node, bool expanded)
{
    if (!m_rows.SetExpanded(node, expanded))
        return;
    if (!expanded && m_selected >= 0 && m_selected != node) {
        // A selection inside the collapsed branch moves up to the collapsed node.
        int up = m_rows.GetParent(m_selected);
        while (up >= 0 && up != node)
            up = m_rows.GetParent(up);
        // The owner hears of the moved selection before it hears of the collapse.
        if (up == node)
            SelectItem(node);
    }
    UpdateScrollSize();
    Refresh();
    if (onExpandedOrCollapsed)
        onExpandedOrCollapsed(node, expanded);
}

void CViewTree::Toggle(int node)
{
    if (ItemHasChildren(node))
        SetExpanded(node, !IsExpanded(node));
}

void CViewTree::EnsureVisible(int node)
{
    if (!m_rows.IsValid(node))
        return;
    // Ancestors are gathered from the parent upward and expanded from the top down. Each one that
    // opens is reported to the owner like a user's expansion.
    std::vector<int> ancestors;
    for (int up = m_rows.GetParent(node); up >= 0; up = m_rows.GetParent(up))
        ancestors.push_back(up);
    for (auto up = ancestors.rbegin(); up != ancestors.rend(); ++up)
        Expand(*up);
    const int row = m_rows.RowOfNode(node);
    if (row < 0)
        return;
    // Scrolls no further than needed: a row above becomes the first in sight, a row below the
    // last. With first 5 and count 10, row 20 scrolls to 11, which shows rows 11 to 20.
    const int first = FirstVisibleRow();
    const int count = VisibleRowCount();
    if (row < first)
        Scroll(0, row);
    else if (row >= first + count)
        Scroll(0, row - count + 1);
}

bool CViewTree::IsVisible(int node) const
{
    const int row = m_rows.RowOfNode(node);
    const int first = FirstVisibleRow();
    return row >= 0 && row >= first && row < first + VisibleRowCount();
}

// ---- Geometry --------------------------------------------------------------------------------

void CViewTree::UpdateScrollSize()
{
    SetVirtualSize(1, m_rows.GetRowCount() * m_rowHeight);
}

int CViewTree::FirstVisibleRow() const
{
    return GetViewStart().y;
}

int CViewTree::VisibleRowCount() const
{
    // Only whole rows count, but at least 1, so that a window lower than a row can still scroll to
    // one.
    return std::max(1, GetClientSize().GetHeight() / m_rowHeight);
}

int CViewTree::LabelLeft(int node) const
{
    return (m_rows.GetDepth(node) + 1) * m_indent + 2;
}

wxRect CViewTree::LabelRect(int node, int row) const
{
    int width = 0, height = 0;
    // Bold text is wider, so it is measured in the font DrawRow uses. The rectangle leaves 2
    // pixels on each side of the text; the hit test, the selection mark and the edit box all build
    // on it.
    const wxFont font = m_rows.IsBold(node) ? GetFont().Bold() : GetFont();
    GetTextExtent(GetItemText(node), &width, &height, nullptr, nullptr, &font);
    return wxRect(LabelLeft(node) - 2, RowTop(row), width + 4, m_rowHeight);
}

void CViewTree::RefreshRow(int row)
{
    if (row >= 0)
        RefreshRect(wxRect(0, RowTop(row), GetClientSize().GetWidth(), m_rowHeight));
}

void CViewTree::RefreshItem(int node)
{
    RefreshRow(m_rows.RowOfNode(node));
}

int CViewTree::HitTest(const wxPoint& point, int& flags) const
{
    flags = HIT_NOWHERE;
    if (point.y < 0)
        return -1;
    const int row = FirstVisibleRow() + point.y / m_rowHeight;
    const int node = m_rows.NodeAtRow(row);
    if (node < 0)
        return -1;
    // A click up to 6 pixels from the centre counts as on the button. At depth 1 with an indent of
    // 16 the centre is 24, so x from 18 to 30 hits it, and the label's rectangle begins at 32.
    const int buttonCentre = m_rows.GetDepth(node) * m_indent + m_indent / 2;
    const wxRect label = LabelRect(node, row);
    if (m_rows.HasChildren(node) && std::abs(point.x - buttonCentre) <= 6)
        flags = HIT_ON_BUTTON;
    else if (point.x < label.x)
        flags = HIT_ON_INDENT;
    else if (point.x < label.GetRight())
        flags = HIT_ON_LABEL;
    else
        flags = HIT_RIGHT;
    return node;
}

// ---- Drawing ---------------------------------------------------------------------------------

void CViewTree::OnPaint(wxPaintEvent&)
{
    wxPaintDC dc(this);
    dc.SetBackground(wxBrush(GetBackgroundColour()));
    dc.Clear();
    const int width = GetClientSize().GetWidth();
    const int first = FirstVisibleRow();
    // The extra row is the one cut off at the bottom: a height of 100 with rows of 18 holds 5
    // whole rows, and a sixth is drawn in part.
    const int last = std::min(m_rows.GetRowCount(), first + VisibleRowCount() + 1);
    for (int row = first; row < last; ++row)
        DrawRow(dc, row, width);
}

void CViewTree::DrawRow(wxDC& dc, int row, int width)
{
    const int node = m_rows.NodeAtRow(row);
    const int top = RowTop(row);
    const int middle = top + m_rowHeight / 2;
    const int depth = m_rows.GetDepth(node);
    auto column = [this](int level) { return level * m_indent + m_indent / 2; };

    // Lines: the ancestors' that continue below, then the node's own.
    dc.SetPen(wxPen(wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT), 1, wxPENSTYLE_DOT));
    // An ancestor with a later sibling has its line running past this row; the line of a last
    // child has already ended.
    for (int up = m_rows.GetParent(node); up >= 0; up = m_rows.GetParent(up))
        if (m_rows.GetNextSibling(up) >= 0)
            dc.DrawLine(column(m_rows.GetDepth(up)), top, column(m_rows.GetDepth(up)), top + m_rowHeight);
    const int x = column(depth);
    const bool firstOfAll = depth == 0 && m_rows.IsFirstChild(node);
    // The line runs through the whole row when a sibling follows and stops halfway at the last
    // one. At the very first node it starts halfway, as nothing lies above.
    dc.DrawLine(x, firstOfAll ? middle : top, x, m_rows.GetNextSibling(node) >= 0 ? top + m_rowHeight : middle);
    dc.DrawLine(x, middle, LabelLeft(node) - 3, middle);
    if (m_rows.HasChildren(node)) {
        const wxRect button(x - 5, middle - 5, 11, 11);
        // The button's square is filled first so that the lines do not show through it.
        dc.SetBrush(wxBrush(GetBackgroundColour()));
        dc.SetPen(*wxTRANSPARENT_PEN);
        dc.DrawRectangle(button);
        wxRendererNative::Get().DrawTreeItemButton(this, dc, button, m_rows.IsExpanded(node) ? int(wxCONTROL_EXPANDED) : 0);
    }

    // The label; the edit box covers it while it is edited.
    if (node == m_editing)
        return;
    wxFont font = m_rows.IsBold(node) ? GetFont().Bold() : GetFont();
    wxColour colour = wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOWTEXT);
    const wxRect label = LabelRect(node, row);
    if (node == m_selected) {
        const bool focused = HasFocus();
        wxRendererNative::Get().DrawItemSelectionRect(this, dc, label, wxCONTROL_SELECTED | (focused ? int(wxCONTROL_FOCUSED) : 0));
        if (focused)
            colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHTTEXT);
    } else if (node == m_hot) {
        font.MakeUnderlined();
        colour = wxSystemSettings::GetColour(wxSYS_COLOUR_HOTLIGHT);
    }
    dc.SetFont(font);
    dc.SetTextForeground(colour);
    dc.SetClippingRegion(wxRect(0, top, width, m_rowHeight));
    dc.DrawText(GetItemText(node), label.x + 2, top + (m_rowHeight - dc.GetCharHeight()) / 2);
    dc.DestroyClippingRegion();
}

// ---- Keyboard and mouse ----------------------------------------------------------------------

void CViewTree::SelectRow(int row)
{
    const int node = m_rows.NodeAtRow(std::clamp(row, 0, m_rows.GetRowCount() - 1));
    if (node < 0)
        return;
    SelectItem(node);
    EnsureVisible(node);
}

int CViewTree::FindByFirstLetter(wxChar letter) const
{
    const int count = m_rows.GetRowCount();
    const int start = m_selected >= 0 ? m_rows.RowOfNode(m_selected) : -1;
    const wxString wanted = wxString(letter).Lower();
    // The search starts below the selection, wraps round and ends at the selected row itself: with
    // 5 rows and row 3 selected the order is 4, 0, 1, 2, 3. Typing a letter again thus moves on to
    // the next match. With nothing selected, start is -1 and the first row tried is 0.
    for (int step = 1; step <= count; ++step) {
        const int node = m_rows.NodeAtRow((start + step + count) % count);
        if (GetItemText(node).Lower().StartsWith(wanted))
            return node;
    }
    return -1;
}

void CViewTree::OnChar(wxKeyEvent& event)
{
    const int rows = m_rows.GetRowCount();
    const int current = m_selected >= 0 ? m_rows.RowOfNode(m_selected) : -1;
    // A page keeps one row in common with the last: with 10 rows in sight, Page Down from row 3
    // aims at row 12, and SelectRow stops at the last row if there are fewer.
    const int page = std::max(1, VisibleRowCount() - 1);
    switch (event.GetKeyCode()) {
    case WXK_UP:
    case WXK_NUMPAD_UP: SelectRow(current < 0 ? 0 : current - 1); return;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN: SelectRow(current + 1); return;
    case WXK_HOME:
    case WXK_NUMPAD_HOME: SelectRow(0); return;
    case WXK_END:
    case WXK_NUMPAD_END: SelectRow(rows - 1); return;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP: SelectRow(current - page); return;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN: SelectRow(current + page); return;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        // Left closes an open node first; only on a closed or childless one does it go to the
        // parent. Right mirrors this: it opens a closed node, and on an open one goes to the first
        // child.
        if (m_selected >= 0 && IsExpanded(m_selected) && ItemHasChildren(m_selected))
            Collapse(m_selected);
        else if (m_selected >= 0 && m_rows.GetParent(m_selected) >= 0)
            SelectRow(m_rows.RowOfNode(m_rows.GetParent(m_selected)));
        return;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        if (m_selected >= 0 && ItemHasChildren(m_selected)) {
            if (!IsExpanded(m_selected))
                Expand(m_selected);
            else
                SelectRow(m_rows.RowOfNode(m_rows.GetFirstChild(m_selected)));
        }
        return;
    case '+':
    case WXK_ADD:
    case WXK_NUMPAD_ADD: Expand(m_selected); return;
    case '-':
    case WXK_SUBTRACT:
    case WXK_NUMPAD_SUBTRACT: Collapse(m_selected); return;
    default: break;
    }
    const wxChar letter = event.GetUnicodeKey();
    // Control and Alt combinations are passed on. A letter that matches no row is still used up
    // here.
    if (letter > ' ' && !event.ControlDown() && !event.AltDown() && rows > 0) {
        const int found = FindByFirstLetter(letter);
        if (found >= 0)
            SelectRow(m_rows.RowOfNode(found));
        return;
    }
    event.Skip();
}

void CViewTree::OnLeftDown(wxMouseEvent& event)
{
    // Read before SetFocus, which would make it true: a click that only brings the focus to the
    // tree must not start an edit.
    const bool hadFocus = HasFocus();
    SetFocus();
    m_editTimer.Stop();
    int flags = 0;
    const int node = HitTest(event.GetPosition(), flags);
    if (node < 0)
        return;
    if (flags & HIT_ON_BUTTON) {
        Toggle(node);
    } else if (flags & (HIT_ON_LABEL | HIT_RIGHT)) {
        if (node == m_selected && hadFocus && (flags & HIT_ON_LABEL))
            m_editTimer.StartOnce(EditDelayMs());
        else
            SelectItem(node);
    }
}

void CViewTree::OnLeftDClick(wxMouseEvent& event)
{
    // The first click of the pair may have started the edit timer. On the button nothing more
    // happens here, since the first click has already toggled the node.
    m_editTimer.Stop();
    int flags = 0;
    const int node = HitTest(event.GetPosition(), flags);
    if (node >= 0 && (flags & (HIT_ON_LABEL | HIT_RIGHT)))
        Toggle(node);
}

void CViewTree::OnMotion(wxMouseEvent& event)
{
    int flags = 0;
    int node = HitTest(event.GetPosition(), flags);
    if (!(flags & HIT_ON_LABEL))
        node = -1;
    if (node == m_hot)
        return;
    // Both the row that loses the underline and the row that gains it need painting.
    RefreshItem(m_hot);
    m_hot = node;
    RefreshItem(m_hot);
}

void CViewTree::OnLeave(wxMouseEvent&)
{
    RefreshItem(m_hot);
    m_hot = -1;
}

void CViewTree::OnFocus(wxFocusEvent& event)
{
    // The selected row is drawn differently with and without the focus, so it is repainted on both
    // events.
    RefreshItem(m_selected);
    event.Skip();
}

// ---- Label editing ---------------------------------------------------------------------------

wxTextCtrl* CViewTree::GetEditControl() const
{
    return m_editing >= 0 ? m_edit : nullptr;
}

void CViewTree::EditLabel(int node)
{
    m_editTimer.Stop();
    // The open edit is kept, not cancelled. Its callback may refill the tree, so node is checked
    // only afterwards.
    if (m_editing >= 0)
        EndEditLabel(false);
    if (!m_rows.IsValid(node))
        return;
    // Expanding and scrolling come first, because the box is placed where the row then stands.
    EnsureVisible(node);
    wxString text = GetItemText(node);
    if (onBeginLabelEdit && !onBeginLabelEdit(node, text))
        return;
    const int row = m_rows.RowOfNode(node);
    if (row < 0)
        return;
    // The box is made on first use and only hidden between edits; as a child window it is
    // destroyed with the tree.
    if (!m_edit) {
        m_edit = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
        m_edit->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
            if (event.GetKeyCode() == WXK_ESCAPE)
                EndEditLabel(true);
            else if (event.GetKeyCode() == WXK_RETURN || event.GetKeyCode() == WXK_NUMPAD_ENTER)
                EndEditLabel(false);
            else
                event.Skip();
        });
        m_edit->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { EndEditLabel(false); });
        m_edit->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
            event.Skip();
            // Leaving the box keeps the text, once the focus has settled.
            CallAfter([this] {
                // By now Enter or Escape may have ended the edit, or the focus may have come back;
                // then there is nothing to do.
                if (m_editing >= 0 && !m_edit->HasFocus())
                    EndEditLabel(false);
            });
        });
    }
    m_editing = node;
    const wxRect label = LabelRect(node, row);
    const int height = std::max(m_edit->GetBestSize().GetHeight(), m_rowHeight);
    // Leaves 60 pixels for typing, cut at the window's edge but never under 60 in all: a label 100
    // wide at x 32 gets 160 in a window of 400 and 118 in one of 150.
    const int width = std::max(std::min(label.width + 60, GetClientSize().GetWidth() - label.x), 60);
    m_edit->SetFont(m_rows.IsBold(node) ? GetFont().Bold() : GetFont());
    m_edit->SetSize(label.x, label.y + (m_rowHeight - height) / 2, width, height);
    m_edit->ChangeValue(text);
    m_edit->Show();
    m_edit->SetFocus();
    m_edit->SelectAll();
    RefreshRow(row);
}

void CViewTree::EndEditLabel(bool cancelled)
{
    if (m_editing < 0)
        return;
    const int node = m_editing;
    const wxString text = m_edit->GetValue();
    // Cleared, with the text already copied, before the owner is told: a refill from inside the
    // callback then finds no edit open, and a second call to end the edit returns at once.
    m_editing = -1;
    m_edit->Hide();
    SetFocus();
    if (onEndLabelEdit)
        onEndLabelEdit(node, text, cancelled);
    // The callback may have refilled the tree.
    if (m_rows.IsValid(node))
        RefreshItem(node);
}
