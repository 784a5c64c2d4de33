// The Views pane's windows: its tree filled from a document's views, a selection switching
// views, F2 renaming a view in place (never a group), New adding a view, and a closed document
// emptying the tree.
#include "shell/ui/ViewNavigatorPane.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "document/DocumentFixture.h"
#include "platform/CommandIds.h"
#include "shell/ui/ViewTree.h"
#include "support/WxTestApp.h"
#include "viewstyles/ViewManager.h"

#include <wx/frame.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <string>

namespace {

void Pump()
{
    for (int i = 0; i < 3; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

class ViewNavigatorPaneTest : public DocumentTest
{
protected:
    ViewNavigatorPaneTest()
    {
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        views.AddNewView(0, 0)->m_name = "Plan";
        views.SetCurrentViewName("Plan");
        m_frame = new wxFrame(nullptr, wxID_ANY, "Views", wxPoint(40, 40), wxSize(300, 400)); // deleted by Destroy
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        m_pane = new CViewNavigatorPane(m_frame);
        sizer->Add(m_pane, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->Show();
        Pump();
        m_pane->FillViewTree(&Doc());
    }
    ~ViewNavigatorPaneTest() override
    {
        m_frame->Destroy();
        Pump();
    }

    CViewTree& Tree() { return *m_pane->GetTree(); }
    CViewManager& Views() { return Doc().GetViewManager(); }
    int ItemNamed(const std::string& name)
    {
        for (std::size_t i = 0; i < m_pane->GetItems().size(); ++i)
            if (m_pane->GetItems()[i].text == name)
                return static_cast<int>(i);
        return -1;
    }
    std::string Selected() { return Tree().GetItemText(Tree().GetSelection()).utf8_string(); }
    void PressF2()
    {
        wxKeyEvent event(wxEVT_KEY_DOWN);
        event.m_keyCode = WXK_F2;
        event.SetEventObject(&Tree());
        Tree().GetEventHandler()->ProcessEvent(event);
    }

    wxFrame* m_frame = nullptr;
    CViewNavigatorPane* m_pane = nullptr;
};

TEST_F(ViewNavigatorPaneTest, SelectingAViewSwitchesToItOnce)
{
    EXPECT_EQ(Selected(), "Plan") << "the current view selected, without a switch";
    Pump();
    EXPECT_EQ(Doc().GetActionManager().GetCount(), 0);
    const int other = ItemNamed(Views().GetViewAt(Views().FindFirstViewOfKind(1))->m_name);
    ASSERT_GE(other, 0);
    Tree().SelectItem(other);
    Pump();
    EXPECT_EQ(Views().GetCurrentViewName(), m_pane->GetItems()[static_cast<std::size_t>(other)].text);
    EXPECT_EQ(UndoText(), "Undo Switch to view '" + Views().GetCurrentViewName() + "'");
    EXPECT_EQ(Doc().GetActionManager().GetCount(), 1);
    // A group selected switches nothing.
    Tree().SelectItem(0);
    Pump();
    EXPECT_EQ(Doc().GetActionManager().GetCount(), 1);
}

TEST_F(ViewNavigatorPaneTest, F2RenamesAViewInPlaceButNoGroup)
{
    Tree().SelectItem(0);
    Pump();
    PressF2();
    EXPECT_EQ(Tree().GetEditControl(), nullptr) << "a group keeps its label";
    EXPECT_FALSE(m_pane->IsCommandEnabled(ID_VIEWNAV_RENAME));

    Tree().SelectItem(ItemNamed("Plan"));
    Pump();
    PressF2();
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetValue("Schedule");
    Tree().EndEditLabel(false);
    EXPECT_EQ(Views().GetCurrentViewName(), "Schedule");
    EXPECT_GE(ItemNamed("Schedule"), 0);
    EXPECT_EQ(ItemNamed("Plan"), -1);
    EXPECT_TRUE(Doc().IsModified());

    // Escape keeps the name.
    Tree().SelectItem(ItemNamed("Schedule"));
    PressF2();
    ASSERT_NE(Tree().GetEditControl(), nullptr);
    Tree().GetEditControl()->SetValue("Other");
    Tree().EndEditLabel(true);
    EXPECT_EQ(Views().GetCurrentViewName(), "Schedule");
}

TEST_F(ViewNavigatorPaneTest, NewOnAGroupAddsAViewOfItsKindAndSwitchesToIt)
{
    const int count = Views().GetViewCount();
    Tree().SelectItem(3); // "Kanban Charts"
    Pump();
    m_pane->RunCommand(ID_VIEWNAV_NEW);
    Pump();
    ASSERT_EQ(Views().GetViewCount(), count + 1);
    EXPECT_EQ(Views().GetCurrentViewName(), "View");
    EXPECT_EQ(CViewManager::ViewKindOf(*Views().GetViewAt(count)), 5);
    EXPECT_EQ(Selected(), "View");
    EXPECT_EQ(m_pane->GetItems()[static_cast<std::size_t>(Tree().GetSelection())].parent, 3);
}

TEST_F(ViewNavigatorPaneTest, AClosedDocumentEmptiesTheTree)
{
    ASSERT_GT(Tree().GetCount(), 5u);
    NewDocument(); // the old document is destroyed
    EXPECT_EQ(Tree().GetCount(), 0u);
    EXPECT_EQ(m_pane->GetDocument(), nullptr);
}

} // namespace
