#pragma once

#include "shell/ui/DocumentPane.h"
#include "shell/ui/TaskNavigatorLogic.h"

#include <functional>
#include <unordered_map>
#include <vector>

class CProjectDocument;
class CView;
class CViewTree;
class wxMenu;
class wxToolBar;
namespace tvplatform {
class CommandMenuIds;
}

// The Tasks pane: the task outline of the active document as its current view shows it, one
// tree item per shown row; the tree draws only the rows in sight and asks the pane for their
// labels. Selecting, expanding and collapsing an item do the same in the
// views; renaming an item renames the task (one undoable edit); Delete and Insert go to the
// document's first view. The frame docks it, rebuilds it when the active document or its rows
// change and tells it of the views' selection and expansion. It forgets a document that closes
// (its tree empties).
class CTaskNavigatorPane : public CDocumentPane
{
public:
    static constexpr int kTreeId = 133;
    static constexpr int kToolBarId = 169;

    // Sends a command to a view of the document (the frame routes it to the view's window).
    using ViewCommandSender = std::function<void(CView* view, int command)>;

    explicit CTaskNavigatorPane(wxWindow* parent, wxWindowID id = 133);
    ~CTaskNavigatorPane() override;

    void SetViewCommandSender(ViewCommandSender sender) { m_sendToView = std::move(sender); }
    // Whether a view of the document takes a command now; the pane's menu greys the others.
    // Without it every command is offered.
    using ViewCommandQuery = std::function<bool(CView* view, int command)>;
    void SetViewCommandQuery(ViewCommandQuery query) { m_queryView = std::move(query); }

    // Refills the tree from the document's working task set and its current view's grouping;
    // with no document the tree stays empty.
    void RebuildTree(CProjectDocument* document);
    // Selects the key's item and scrolls it into view, telling the views nothing.
    void SelectTask(TaskKey key);
    // Expands (action 2) or collapses (action 1) the key's item, telling the views nothing.
    void ExpandTask(TaskKey key, int action);
    // After an expansion: a task whose subtasks the view hides has them unhidden and the tree
    // is rebuilt.
    void OnTaskExpanded(TaskKey key);
    // Relabels the whole tree (all), or the key's item when it is visible.
    void InvalidateTaskItem(TaskKey key, bool all);
    // Starts the label edit of the selected item.
    void EditSelectedLabel();
    // The labels' code mode; true when it changed (and the tree was relabelled).
    bool SetCodeMode(int mode);
    // Runs a command of the pane (the codes menu).
    void RunCommand(int id);
    // Whether a codes command is enabled and checked.
    void GetCommandState(int id, bool& enabled, bool& checked) const;

    CViewTree* GetTree() const { return m_tree; }
    wxToolBar* GetToolBar() const { return m_toolBar; }
    // The tree's node of a key (the first in pre-order); -1 when none.
    int FindItem(TaskKey key) const;
    // The key of a node; false for a placeholder or no node.
    bool GetItemKey(int item, TaskKey& key) const;
    const std::vector<TaskKey>& GetKeysWithHiddenSubtasks() const { return m_hiddenParents; }

private:
    void OnShownDocumentClosed() override;
    std::string LabelOf(int item) const;
    void RelabelAll();
    void SendToFirstView(int command);
    // The entries as a menu (owned by the caller), the codes commands checked by their state and
    // the views' commands enabled as the view takes them; the items' ids go into the table.
    wxMenu* BuildMenu(const std::vector<NavigatorMenuEntry>& entries, tvplatform::CommandMenuIds& ids) const;
    void ShowMenu(NavigatorMenu which, const wxPoint& clientPos);

    void OnSelChanged(int item);
    void OnExpandedOrCollapsed(int item, int action);
    bool OnBeginLabelEdit(int item, wxString& text);
    void OnEndLabelEdit(int item, const wxString& text, bool cancelled);
    void OnTreeKeyDown(wxKeyEvent& event);
    void OnTreeContextMenu(wxContextMenuEvent& event);
    void OnTool(wxCommandEvent& event);

    wxToolBar* m_toolBar = nullptr;
    CViewTree* m_tree = nullptr;
    bool m_guard = false;                 // the pane changes the tree itself: no echo
    std::vector<TaskKey> m_hiddenParents; // keys whose subtasks the view hides
    std::vector<NavigatorItem> m_items;   // what each tree node shows, by node
    std::unordered_map<TaskKey, int> m_itemOfKey;
    ViewCommandSender m_sendToView;
    ViewCommandQuery m_queryView;
};
