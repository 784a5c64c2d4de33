#pragma once

#include <string>
#include <vector>

class CBaseViewStyle;
class CViewManager;

// The decisions of the Views pane, apart from its windows: which views it lists under which
// group, what New, Copy and Rename do to the document's views, and which commands it offers.

// The pane's own commands: the context menu's entries and the toolbar's Manage Views button.
enum ViewNavigatorCommand : int {
    ID_VIEWNAV_NEW = 32861,
    ID_VIEWNAV_COPY = 32862,
    ID_VIEWNAV_RENAME = 32863,
    ID_VIEWNAV_MANAGE = 135,
};

// A group of the tree: its text, its image and the view kind it lists.
struct ViewNavigatorGroup {
    const char* text;
    int image;
    int viewKind;
};
// "WBS Charts", "Network Charts", "Gantt Charts", "Kanban Charts", "Task Sheets", in that order.
const std::vector<ViewNavigatorGroup>& ViewNavigatorGroups();
// The image of every view item.
constexpr int kViewItemImage = 3;
// The view kind a group's image stands for; -1 for the view items' image or another.
int ViewKindOfGroupImage(int image);

// One item of the tree, in insertion order: a group (parent -1, no view) or a view under its
// group's item, with its name and style.
struct ViewNavigatorItem {
    int parent = -1;
    int group = -1;   // the index among ViewNavigatorGroups
    int image = kViewItemImage;
    std::string text;
    CBaseViewStyle* view = nullptr;

    bool IsView() const { return view != nullptr; }
};

// The tree of one rebuild and the item of the current view (-1 when none is listed).
struct ViewNavigatorTree {
    std::vector<ViewNavigatorItem> items;
    int currentItem = -1;
};

// The groups, then under each the names of the views of the project kind (every kind when it
// is negative) sorted without regard to case; swim-lane charts and a network chart named
// "Network Trace Pane" are left out. Each item carries the first view of its name in that
// project kind. Linear in the views but for the sort.
ViewNavigatorTree PlanViewNavigatorTree(const CViewManager& views, int projectKind, const std::string& currentName);

// New (copy false) or Copy with an item selected: a new view of the group's kind, or of the
// selected view's kind (Copy: a duplicate of that view). Copy with a group selected acts as
// New. The new view, or null when none was made.
CBaseViewStyle* AddNavigatorView(CViewManager& views, const ViewNavigatorItem& selected, bool copy, int projectKind);

// The edited text made unique over the views of every project kind (the view's own name not
// counting) and the view renamed to it; the name it took. An empty text or one that is no valid
// file name gives "View", made unique.
std::string RenameNavigatorView(CViewManager& views, CBaseViewStyle& view, const std::string& text);

// Whether the pane offers a command: New with a document; Copy and Rename while the selected
// item is a view; Manage Views never, as long as the program has no Organizer.
bool IsNavigatorCommandEnabled(int id, bool hasDocument, const ViewNavigatorItem* selected);

// The entries of the context menu: command and text.
struct ViewNavigatorMenuEntry {
    int id;
    const char* text;
};
const std::vector<ViewNavigatorMenuEntry>& ViewNavigatorMenu();
