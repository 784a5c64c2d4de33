// The Views pane in the real frame under Xvfb: the imported sample plan's views listed by kind,
// and a real click on the Kanban board's entry switching the document to it in one step.
#include "FrameDocumentFixture.h"

#include "document/CommandUpdate.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/CommandIds.h"
#include "shell/ui/ViewNavigatorPane.h"
#include "shell/ui/ViewTree.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using framegui::Pump;

// Both helpers act on the running main frame and its open document, so a test has to open the
// sample and show the pane before it calls LabelPoint.
class ViewsPaneFrameTest : public framegui::FrameDocumentTest
{
protected:
    CViewNavigatorPane& Pane() { return *framegui::MainFrame().GetViewsPane(); }
    // Hands the document an Undo command that belongs to no menu and returns the text it filled
    // in, so the label can be read without opening one.
    std::string UndoText()
    {
        CCommandUpdate update(ID_EDIT_UNDO);
        Doc().OnUpdateCommand(update);
        return update.m_text;
    }
    // A point on the node's label in the tree's client area; (-1, -1) when it is not in sight.
    wxPoint LabelPoint(int node)
    {
        CViewTree& tree = *Pane().GetTree();
        const wxSize size = tree.GetClientSize();
        // Probes the visible client area every 4 pixels across and 2 down, so a node scrolled out
        // of view is not found. The returned point lies 4 pixels right of the first hit, a little
        // inside the label instead of on its left edge.
        for (int y = 1; y < size.GetHeight(); y += 2)
            for (int x = 1; x < size.GetWidth(); x += 4) {
                int flags = 0;
                if (tree.HitTest(wxPoint(x, y), flags) == node && (flags & CViewTree::HIT_ON_LABEL))
                    return wxPoint(x + 4, y);
            }
        return wxPoint(-1, -1);
    }
};

TEST_F(ViewsPaneFrameTest, ListsTheViewsByKindAndAClickSwitchesToTheKanbanBoard)
{
    if (!OpenSample())
        GTEST_SKIP() << "no corpus at " << SamplePath() << ": the sample plan is not there";
    ASSERT_TRUE(framegui::MainFrame().Execute(ID_SHOW_VIEWS_PANE));
    Pump(20);
    ASSERT_TRUE(framegui::MainFrame().IsPaneVisible(CMainFrame::PANE_VIEWS));

    const std::vector<ViewNavigatorItem>& items = Pane().GetItems();
    const std::vector<std::string> groups = {"WBS Charts", "Network Charts", "Gantt Charts", "Kanban Charts",
                                             "Task Sheets"};
    ASSERT_GE(items.size(), groups.size());
    // The headings must come first and in this order. An item's index also serves as its node
    // number in the tree, here and in LabelPoint below.
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(items[g].text, groups[g]);
        EXPECT_TRUE(Pane().GetTree()->IsBold(static_cast<int>(g))) << groups[g];
    }
    int kanban = -1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_NE(items[i].text, "Network Trace Pane");
        if (items[i].IsView()) {
            EXPECT_NE(CViewManager::ViewKindOf(*items[i].view), 4) << items[i].text << ": a swim-lane chart";
            // Group 3 is the zero-based place of "Kanban Charts" in groups; the first view listed
            // under it is the one clicked.
            if (kanban < 0 && items[i].group == 3)
                kanban = static_cast<int>(i);
        }
    }
    ASSERT_GE(kanban, 0) << "no Kanban board listed";
    // Copied before the click, because the switch refills the pane that items was taken from.
    const std::string name = items[static_cast<std::size_t>(kanban)].text;
    // The board must not be current yet, or the wait after the click would succeed without any
    // switch.
    ASSERT_NE(Doc().GetViewManager().GetCurrentViewName(), name);
    ASSERT_EQ(Pane().GetTree()->GetItemText(Pane().GetTree()->GetSelection()).utf8_string(),
              Doc().GetViewManager().GetCurrentViewName())
        << "the current view is selected";

    const wxPoint point = LabelPoint(kanban);
    ASSERT_NE(point, wxPoint(-1, -1)) << "the Kanban entry is out of sight";
    // The condition handles pending events before it looks at the view, which gives the click a
    // chance to reach the tree.
    framegui::ClickWindow(*Pane().GetTree(), point, [&] {
        Pump(5);
        return Doc().GetViewManager().GetCurrentViewName() == name;
    });
    Pump(20);
    EXPECT_EQ(Doc().GetViewManager().GetCurrentViewName(), name);
    // The undo text shows that the switch was recorded as a step of its own, under the name of the
    // view.
    EXPECT_EQ(UndoText(), "Undo Switch to view '" + name + "'");
    ASSERT_NE(Child()->GetNetworkView(), nullptr);
    EXPECT_TRUE(Child()->GetNetworkView()->View().IsKanban());
    // The pane was refilled with the new current view selected.
    EXPECT_EQ(Pane().GetTree()->GetItemText(Pane().GetTree()->GetSelection()).utf8_string(), name);
}

} // namespace
