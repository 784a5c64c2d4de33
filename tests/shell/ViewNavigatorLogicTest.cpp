// The Views pane's decisions apart from its windows: the groups and views it lists, and what
// New, Copy and Rename do to the document's views.
#include "document/DocumentFixture.h"

#include "shell/ui/ViewNavigatorLogic.h"
#include "values/Utf8.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class ViewNavigatorLogicTest : public DocumentTest
{
protected:
    ViewNavigatorLogicTest()
    {
        Views().EnsureViewOfEachKind(0);
        // The WBS charts "plan b", "Alpha" and "Plan" beside the built-in one, a trace pane, an
        // activity project's chart.
        Add(0, "plan b");
        Add(0, "Alpha");
        Add(0, "Plan");
        Add(1, "Network Trace Pane");
        Add(0, "Activity Chart")->m_projectKind = 1;
        Views().SetCurrentViewName("Plan");
    }

    CViewManager& Views() { return Doc().GetViewManager(); }
    CBaseViewStyle* Add(int kind, const std::string& name)
    {
        CBaseViewStyle* view = Views().AddNewView(kind, 0);
        view->m_name = name;
        return view;
    }
    CBaseViewStyle* Find(const std::string& name) { return Views().GetViewAt(Views().FindView(0, name)); }
    ViewNavigatorTree Plan() { return PlanViewNavigatorTree(Views(), 0, Views().GetCurrentViewName()); }
    // The names under a group, in order.
    static std::vector<std::string> NamesUnder(const ViewNavigatorTree& tree, int group)
    {
        std::vector<std::string> names;
        for (const ViewNavigatorItem& item : tree.items)
            if (item.IsView() && item.parent == group)
                names.push_back(item.text);
        return names;
    }
    ViewNavigatorItem ItemOf(const std::string& name)
    {
        for (const ViewNavigatorItem& item : Plan().items)
            if (item.text == name)
                return item;
        ADD_FAILURE() << name;
        return {};
    }
    ViewNavigatorItem Group(int group) { return Plan().items.at(static_cast<std::size_t>(group)); }
};

// The five groups first, bold in the pane, each listing the views of its kind by name without
// regard to case; neither swim-lane charts nor the trace pane nor the other project kind's views.
TEST_F(ViewNavigatorLogicTest, GroupsListTheViewsOfTheirKindSorted)
{
    const ViewNavigatorTree tree = Plan();
    const std::vector<std::string> groups = {"WBS Charts", "Network Charts", "Gantt Charts", "Kanban Charts",
                                             "Task Sheets"};
    ASSERT_GE(tree.items.size(), groups.size());
    for (std::size_t g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(groups[g]);
        EXPECT_EQ(tree.items[g].text, groups[g]);
        EXPECT_FALSE(tree.items[g].IsView());
        EXPECT_EQ(tree.items[g].parent, -1);
    }
    const std::string wbs = Views().GetViewAt(Views().FindFirstViewOfKind(0))->m_name; // the built-in one
    std::vector<std::string> expected = {"Alpha", "Plan", "plan b", wbs};
    std::stable_sort(expected.begin(), expected.end(),
                     [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
    EXPECT_EQ(NamesUnder(tree, 0), expected);
    EXPECT_EQ(NamesUnder(tree, 1).size(), 1u) << "the trace pane is not listed";
    for (int group = 1; group < 5; ++group)
        for (const std::string& name : NamesUnder(tree, group))
            EXPECT_NE(name, "Network Trace Pane");
    for (const ViewNavigatorItem& item : tree.items) {
        EXPECT_NE(item.text, "Activity Chart") << "another project kind";
        if (item.IsView())
            EXPECT_NE(CViewManager::ViewKindOf(*item.view), 4) << "no swim-lane chart";
    }
    ASSERT_GE(tree.currentItem, 0);
    EXPECT_EQ(tree.items[static_cast<std::size_t>(tree.currentItem)].text, "Plan");
    EXPECT_EQ(tree.items[static_cast<std::size_t>(tree.currentItem)].view, Find("Plan"));
}

// Each item carries its own view, and choosing it switches to it in one undoable step.
TEST_F(ViewNavigatorLogicTest, AnItemSwitchesToItsViewInOneStep)
{
    Views().SetCurrentViewName("Alpha");
    const ViewNavigatorItem item = ItemOf("Plan");
    EXPECT_EQ(item.view, Find("Plan"));
    Doc().SwitchViewWithUndo(item.text, 1);
    EXPECT_EQ(Views().GetCurrentViewName(), "Plan");
    EXPECT_EQ(UndoText(), "Undo Switch to view 'Plan'");
}

// New and Copy: the kind of the group or the view selected; Copy of a group acts as New.
TEST_F(ViewNavigatorLogicTest, NewAndCopyMakeAViewOfTheSelectedKind)
{
    struct Case {
        const char* name;
        int group;            // the group selected, or -1 for the view "Plan"
        bool copy;
        std::string made;     // the new view's name
        int kind;
    };
    const Case cases[] = {
        {"New on the Kanban group", 3, false, "View", 5},
        {"Copy on the Gantt group", 2, true, "View", 3},
        {"Copy of Plan", -1, true, "Copy of Plan", 0},
        {"New beside Plan", -1, false, "View", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewNavigatorItem selected = c.group >= 0 ? Group(c.group) : ItemOf("Plan");
        CBaseViewStyle* made = AddNavigatorView(Views(), selected, c.copy, 0);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->m_name, c.made);
        EXPECT_EQ(CViewManager::ViewKindOf(*made), c.kind);
        Views().RemoveView(*made);
    }
}

// Rename makes the text unique over every project kind, the view's own name not counting; an
// empty or invalid text gives "View". The view is marked changed, the current name follows.
TEST_F(ViewNavigatorLogicTest, RenameMakesTheNameUnique)
{
    struct Case {
        const char* name;
        std::string text;
        std::string result;
    };
    const Case cases[] = {
        {"its own name", "Plan", "Plan"},
        {"another view's name", "Alpha", "Alpha 1"},
        {"another project kind's name", "Activity Chart", "Activity Chart 1"},
        {"empty", "", "View"},
        {"no valid file name", "a/b", "View"},
        {"a new name", "Schedule", "Schedule"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseViewStyle* view = Find(Views().GetCurrentViewName());
        ASSERT_NE(view, nullptr);
        view->m_changed = 0;
        EXPECT_EQ(RenameNavigatorView(Views(), *view, c.text), c.result);
        EXPECT_EQ(view->m_name, c.result);
        EXPECT_EQ(view->m_changed, 1);
        EXPECT_EQ(Views().GetCurrentViewName(), c.result);
        RenameNavigatorView(Views(), *view, "Plan");
    }
}

// New needs a document; Copy and Rename a view selected; Manage Views waits for the Organizer.
TEST_F(ViewNavigatorLogicTest, CommandsFollowTheSelection)
{
    const ViewNavigatorItem group = Group(0);
    const ViewNavigatorItem view = ItemOf("Plan");
    struct Case {
        const char* name;
        bool document;
        const ViewNavigatorItem* selected;
        bool newView, copy, rename;
    };
    const Case cases[] = {
        {"no document", false, nullptr, false, false, false},
        {"nothing selected", true, nullptr, true, false, false},
        {"a group selected", true, &group, true, false, false},
        {"a view selected", true, &view, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(IsNavigatorCommandEnabled(ID_VIEWNAV_NEW, c.document, c.selected), c.newView);
        EXPECT_EQ(IsNavigatorCommandEnabled(ID_VIEWNAV_COPY, c.document, c.selected), c.copy);
        EXPECT_EQ(IsNavigatorCommandEnabled(ID_VIEWNAV_RENAME, c.document, c.selected), c.rename);
        EXPECT_FALSE(IsNavigatorCommandEnabled(ID_VIEWNAV_MANAGE, c.document, c.selected));
    }
}

} // namespace
