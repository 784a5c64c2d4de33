#pragma once

#include "shell/ui/DocumentPane.h"
#include "shell/ui/ViewNavigatorLogic.h"

#include <string>
#include <vector>

class CBaseViewStyle;
class CProjectDocument;
class CViewTree;
class wxToolBar;

// The Views pane: the views of the active document as a tree grouped by kind. Selecting a view
// switches the document to it (one undoable step); the context menu adds a view, copies one or
// renames it in place. It holds nothing of its own: the frame refills it from the document's
// views whenever it shows it or the document refreshes its panes, and it empties when the
// document closes.
class CViewNavigatorPane : public CDocumentPane
{
public:
    static constexpr int kTreeId = 134;
    static constexpr int kToolBarId = 169;

    explicit CViewNavigatorPane(wxWindow* parent, wxWindowID id = 134);
    ~CViewNavigatorPane() override;

    // Rebuilds the tree for the document, or empties it for none; the current view is selected.
    void FillViewTree(CProjectDocument* document);
    // Runs one of the pane's commands on the selected item, when it is enabled.
    void RunCommand(int id);
    bool IsCommandEnabled(int id) const;

    CViewTree* GetTree() const { return m_tree; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    const std::vector<ViewNavigatorItem>& GetItems() const { return m_items; }
    // The node of the view's item; -1 when the tree does not list it.
    int FindItemOfView(const CBaseViewStyle* view) const;

private:
    void OnShownDocumentClosed() override;
    const ViewNavigatorItem* ItemAt(int node) const;
    const ViewNavigatorItem* SelectedItem() const;
    int ProjectKind() const;
    // The document switches to the view of the name, one undoable step.
    void SwitchTo(const std::string& name);

    void OnSelChanged(int node);
    bool OnBeginLabelEdit(int node, wxString& text);
    void OnEndLabelEdit(int node, const wxString& text, bool cancelled);
    void OnTreeKeyDown(wxKeyEvent& event);
    void OnTreeContextMenu(wxContextMenuEvent& event);
    void OnTool(wxCommandEvent& event);

    wxToolBar* m_toolBar = nullptr;
    CViewTree* m_tree = nullptr;
    bool m_filling = false;                // the tree is rebuilt: its selection is not followed
    std::vector<ViewNavigatorItem> m_items; // what each tree node shows, by node
};
