#pragma once

#include "shell/ui/ViewTreeRows.h"

#include <wx/scrolwin.h>
#include <wx/timer.h>

#include <functional>
#include <vector>

class wxTextCtrl;

// A tree window that draws only the rows in sight: the shape lives in a flat list of shown rows
// and the labels come from a callback when a row is drawn, so filling it is linear in the nodes
// and expanding or collapsing a node touches only the rows below it. Expand buttons, lines at
// the root, labels edited in place, selection always shown, hot tracking. Nodes are numbered as
// given to SetNodes (-1 for none). Every change of the selection or expansion, made by the user
// or through the functions below, is reported to the callbacks.
class CViewTree : public wxScrolledCanvas
{
public:
    // Hit-test results.
    enum HitFlags : int { HIT_NOWHERE = 0, HIT_ON_BUTTON = 1, HIT_ON_LABEL = 2, HIT_ON_INDENT = 4, HIT_RIGHT = 8 };

    CViewTree(wxWindow* parent, wxWindowID id);
    ~CViewTree() override;

    // The label of a node, asked for when it is drawn or measured.
    std::function<wxString(int node)> labelOf;
    std::function<void(int node)> onSelectionChanged;
    std::function<void(int node, bool expanded)> onExpandedOrCollapsed;
    // Before a label edit: the text starts as the label; false refuses the edit.
    std::function<bool(int node, wxString& text)> onBeginLabelEdit;
    std::function<void(int node, const wxString& text, bool cancelled)> onEndLabelEdit;

    // Replaces the nodes (nothing selected, nothing reported, scrolled to the top).
    void SetNodes(const std::vector<ViewTreeNode>& nodes);
    void DeleteAllItems() { SetNodes({}); }
    unsigned GetCount() const { return static_cast<unsigned>(m_rows.GetNodeCount()); }
    const CViewTreeRows& GetRows() const { return m_rows; }

    wxString GetItemText(int node) const;
    bool IsBold(int node) const { return m_rows.IsValid(node) && m_rows.IsBold(node); }
    bool IsExpanded(int node) const { return m_rows.IsValid(node) && m_rows.IsExpanded(node); }
    bool ItemHasChildren(int node) const { return m_rows.IsValid(node) && m_rows.HasChildren(node); }
    void Expand(int node) { SetExpanded(node, true); }
    void Collapse(int node) { SetExpanded(node, false); }
    void Toggle(int node);

    int GetSelection() const { return m_selected; }
    void SelectItem(int node);
    // Expands the node's ancestors and scrolls its row into sight.
    void EnsureVisible(int node);
    // Whether the node's row is in sight.
    bool IsVisible(int node) const;
    void RefreshItem(int node);

    // The node at a point of the client area (-1 for none) and where on its row it lies.
    int HitTest(const wxPoint& point, int& flags) const;

    void EditLabel(int node);
    void EndEditLabel(bool cancelled);
    // The open edit box; null when no label is being edited.
    wxTextCtrl* GetEditControl() const;

private:
    void SetExpanded(int node, bool expanded);
    void UpdateScrollSize();
    int FirstVisibleRow() const;
    int VisibleRowCount() const;
    int RowTop(int row) const { return (row - FirstVisibleRow()) * m_rowHeight; }
    int LabelLeft(int node) const;
    wxRect LabelRect(int node, int row) const;
    void RefreshRow(int row);
    // Moves the selection to the node of a row and scrolls it into sight.
    void SelectRow(int row);
    // The next shown node after the selection whose label starts with the letter.
    int FindByFirstLetter(wxChar letter) const;

    void OnPaint(wxPaintEvent& event);
    void DrawRow(wxDC& dc, int row, int width);
    void OnChar(wxKeyEvent& event);
    void OnLeftDown(wxMouseEvent& event);
    void OnLeftDClick(wxMouseEvent& event);
    void OnMotion(wxMouseEvent& event);
    void OnLeave(wxMouseEvent& event);
    void OnFocus(wxFocusEvent& event);

    CViewTreeRows m_rows;
    int m_selected = -1;
    int m_hot = -1;      // the node under the mouse
    int m_editing = -1;  // the node whose label is edited
    int m_rowHeight = 18;
    int m_indent = 16;
    wxTextCtrl* m_edit = nullptr; // a child window, owned by the toolkit; hidden between edits
    wxTimer m_editTimer;           // a click on the selected label starts its edit after a pause
};
