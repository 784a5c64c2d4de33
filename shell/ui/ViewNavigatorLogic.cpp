/*
 * Plans the Views tree and carries out its commands on the view manager, without touching a
 * window. A plan is a flat list in which an item's index is its tree node, so a selected node
 * leads back to an item, and that item goes to AddNavigatorView or supplies the view for
 * RenameNavigatorView. Items hold plain pointers and copied names; once a view is added or renamed
 * the old plan is out of date and a new one is needed.
 */
#include "shell/ui/ViewNavigatorLogic.h"

#include "styles/BaseViewStyle.h"
#include "values/Utf8.h"
#include "viewstyles/ViewManager.h"

#include <algorithm>
#include <unordered_map>

namespace {

constexpr int kSwimLaneKind = 4;
constexpr int kNetworkKind = 1;
constexpr const char* kTracePaneView = "Network Trace Pane";

} // namespace

const std::vector<ViewNavigatorGroup>& ViewNavigatorGroups()
{
    // Image and kind are separate numbers: Gantt Charts have image 4 but kind 3, Kanban Charts
    // image 6 but kind 5. A new row also needs its case in ViewKindOfGroupImage, or New on that
    // group makes nothing.
    static const std::vector<ViewNavigatorGroup> groups = {
        {"WBS Charts", 0, 0},   {"Network Charts", 1, 1}, {"Gantt Charts", 4, 3},
        {"Kanban Charts", 6, 5}, {"Task Sheets", 2, 2},
    };
    return groups;
}

int ViewKindOfGroupImage(int image)
{
    // Image 5 stands for the swim-lane charts, which the tree does not list.
    switch (image) {
    case 0: return 0;
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 5: return 4;
    case 6: return 5;
    default: return -1;
    }
}

ViewNavigatorTree PlanViewNavigatorTree(const CViewManager& views, int projectKind, const std::string& currentName)
{
    ViewNavigatorTree tree;
    const std::vector<ViewNavigatorGroup>& groups = ViewNavigatorGroups();
    // Per group the listed views; per name the first view of it in the project kind, which
    // every item of that name carries.
    std::vector<std::vector<CBaseViewStyle*>> listed(groups.size());
    std::unordered_map<std::string, CBaseViewStyle*> firstOfName;
    for (int i = 0; i < views.GetViewCount(); ++i) {
        CBaseViewStyle* view = views.GetViewAt(i);
        if (!view || (projectKind >= 0 && view->m_projectKind != projectKind))
            continue;
        // emplace keeps the earlier view when a name comes again. It runs before views are left
        // out by kind, so firstOfName has an entry for every listed name and the at() below cannot
        // throw.
        firstOfName.emplace(view->m_name, view);
        const int kind = CViewManager::ViewKindOf(*view);
        if (kind == kSwimLaneKind || (kind == kNetworkKind && view->m_name == kTracePaneView))
            continue;
        for (std::size_t g = 0; g < groups.size(); ++g)
            if (groups[g].viewKind == kind)
                listed[g].push_back(view);
    }
    for (std::size_t g = 0; g < groups.size(); ++g) {
        ViewNavigatorItem group;
        group.group = static_cast<int>(g);
        group.image = groups[g].image;
        group.text = groups[g].text;
        tree.items.push_back(group);
    }
    // The groups come first, each group's views after all of them: every item names its
    // parent, so the tree shows each group's views under it all the same.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Names that differ only in case compare equal, and the stable sort leaves them in the
        // manager's order.
        std::stable_sort(listed[g].begin(), listed[g].end(), [](const CBaseViewStyle* a, const CBaseViewStyle* b) {
            return CompareNoCase(a->m_name, b->m_name) < 0;
        });
        for (const CBaseViewStyle* view : listed[g]) {
            ViewNavigatorItem item;
            item.parent = static_cast<int>(g);
            item.group = static_cast<int>(g);
            item.text = view->m_name;
            item.view = firstOfName.at(view->m_name);
            // The match is exact in case and the first one wins. The index is taken before the
            // push, so it is the place the item is about to get.
            if (tree.currentItem < 0 && item.text == currentName)
                tree.currentItem = static_cast<int>(tree.items.size());
            tree.items.push_back(std::move(item));
        }
    }
    return tree;
}

CBaseViewStyle* AddNavigatorView(CViewManager& views, const ViewNavigatorItem& selected, bool copy, int projectKind)
{
    if (!selected.IsView()) {
        // A group has no view to copy, so its image decides the kind: image 4 makes a view of kind
        // 3.
        const int kind = ViewKindOfGroupImage(selected.image);
        return kind < 0 ? nullptr : views.AddNewView(kind, projectKind);
    }
    if (copy)
        return views.DuplicateView(*selected.view);
    return views.AddNewView(CViewManager::ViewKindOf(*selected.view), projectKind);
}

std::string RenameNavigatorView(CViewManager& views, CBaseViewStyle& view, const std::string& text)
{
    int own = -1;
    for (int i = 0; i < views.GetViewCount() && own < 0; ++i)
        if (views.GetViewAt(i) == &view)
            own = i;
    // Passing the view's own index keeps its present name from counting as taken.
    const std::string name = views.MakeUniqueViewName(-1, text, own);
    if (views.RenameView(name, view))
        view.m_changed = 1;
    return view.m_name;
}

bool IsNavigatorCommandEnabled(int id, bool hasDocument, const ViewNavigatorItem* selected)
{
    switch (id) {
    case ID_VIEWNAV_NEW: return hasDocument;
    case ID_VIEWNAV_COPY:
    case ID_VIEWNAV_RENAME: return hasDocument && selected && selected->IsView();
    default: return false;
    }
}

const std::vector<ViewNavigatorMenuEntry>& ViewNavigatorMenu()
{
    static const std::vector<ViewNavigatorMenuEntry> menu = {
        {ID_VIEWNAV_NEW, "New"}, {ID_VIEWNAV_COPY, "Copy"}, {ID_VIEWNAV_RENAME, "Rename"}};
    return menu;
}
