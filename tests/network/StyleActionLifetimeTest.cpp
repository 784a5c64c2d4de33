// Undo actions that refer to a view style while the style goes: the view deleted, or the
// document closed, with the actions still in the history.
#include "NetworkViewFixture.h"

#include "chartviews/CalloutCommands.h"
#include "document/ActionManager.h"
#include "document/FormatNetworkChartAction.h"
#include "platform/CommandIds.h"
#include "viewstyles/ViewManager.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class StyleActionLifetimeTest : public NetworkViewTest
{
protected:
    // A network chart with one action of each kind that refers to its style in the history (the
    // chart format action keeping two override snapshots), its window closed, then a switch to
    // the WBS view.
    void FillHistory()
    {
        MakeChains();
        for (int id : {ID_ND_LOCK, ID_LAYOUT_NOW, ID_INSERT_ROW, ID_ND_TIMEBAND, ID_CHECK_GROUPED})
            View().OnCommand(id);
        auto format = std::make_unique<CFormatNetworkChartAction>(&Style());
        format->After().vspacing = Style().m_vspacing + 100;
        Style().StoreOverrideSnapshot("<before/>", format->BeforeKey());
        Style().StoreOverrideSnapshot("<after/>", format->AfterKey());
        Actions().AddAndDo(std::move(format));
        ASSERT_TRUE(AddCallout(Style(), Doc(), 100, 100, 0, 0, 0, 0, {1}, false, false));
        m_network = Style().m_name;
        DestroyView();
        CViewManager& views = Doc().GetViewManager();
        m_wbs = views.GetViewAt(views.FindFirstViewOfKind(0))->m_name;
        Doc().SwitchViewWithUndo(m_wbs, 1);
        ASSERT_EQ(Labels(), (std::vector<std::string>{"Lock Box Positions", "Unlock Box Positions", "Insert Row",
                                                      "Format Timescale", "Format Groups", "Format Chart",
                                                      "Add Callout", "Switch to view '" + m_wbs + "'"}));
    }
    // The labels of the history, oldest first, read by undoing everything and redoing it.
    std::vector<std::string> Labels()
    {
        std::vector<std::string> labels;
        std::string text;
        while (Actions().CanUndo())
            Actions().Undo();
        while (Actions().CanRedo()) {
            Actions().GetRedoText(text);
            labels.push_back(text.substr(5));
            Actions().Redo();
        }
        return labels;
    }
    std::string ViewsXml()
    {
        std::string text;
        CXMLOutputStream stream(text);
        Doc().GetViewManager().WriteXml(stream, 1, 0);
        return text;
    }
    CActionManager& Actions() { return Doc().GetActionManager(); }

    std::string m_network; // the network chart's name
    std::string m_wbs;     // the WBS view's name
};

// The network chart is deleted while its actions stand in the history: undo and redo change no
// other view and switch to no view, and emptying the history touches nothing. Before, every
// action kept a pointer to the style and the first undo wrote into freed memory.
TEST_F(StyleActionLifetimeTest, ActionsOfADeletedViewDoNothing)
{
    FillHistory();
    CViewManager& views = Doc().GetViewManager();
    std::unique_ptr<CBaseViewStyle> removed = views.RemoveViewAt(views.FindView(-1, m_network));
    ASSERT_NE(removed, nullptr);
    removed.reset();
    const std::string current = views.GetCurrentViewName();
    const std::string xml = ViewsXml();

    EXPECT_EQ(Labels().back(), "Switch to view '" + m_wbs + "'") << "the label outlives the views";
    for (int step = 0; step < 8; ++step)
        Actions().Undo();
    EXPECT_EQ(views.GetCurrentViewName(), current) << "no switch to a deleted view";
    EXPECT_EQ(ViewsXml(), xml);
    for (int step = 0; step < 8; ++step)
        Actions().Redo();
    EXPECT_EQ(views.GetCurrentViewName(), current);
    EXPECT_EQ(ViewsXml(), xml);
    Actions().Clear();
    EXPECT_EQ(ViewsXml(), xml);
}

// A view replaced by another of the same name is not the one the actions were made for.
TEST_F(StyleActionLifetimeTest, ActionsDoNotReachAViewOfTheSameNameThatCameLater)
{
    FillHistory();
    CViewManager& views = Doc().GetViewManager();
    const int index = views.FindView(-1, m_network);
    views.RemoveViewAt(index).reset();
    CBaseViewStyle* later = views.AddNewView(1, 0);
    ASSERT_TRUE(views.RenameView(m_network, *later));
    const std::string xml = ViewsXml();
    while (Actions().CanUndo())
        Actions().Undo();
    EXPECT_EQ(ViewsXml(), xml);
}

// Closing the document, or destroying it, with the actions in the history: before, the chart
// format action's destructor dropped its snapshots from a style the view manager had deleted.
TEST_F(StyleActionLifetimeTest, TheDocumentGoesWithTheActionsInItsHistory)
{
    for (const bool close : {true, false}) {
        SCOPED_TRACE(close ? "closed" : "destroyed");
        NewDocument();
        FillHistory();
        Actions().Undo();
        if (close)
            Doc().OnCloseDocument();
        m_document.reset();
    }
    NewDocument();
}

// Emptying the history drops the chart format action's snapshots from its style.
TEST_F(StyleActionLifetimeTest, EmptyingTheHistoryDropsTheSnapshots)
{
    FillHistory();
    CViewManager& views = Doc().GetViewManager();
    const CBaseViewStyle& network = *views.GetViewAt(views.FindView(-1, m_network));
    const int snapshots = network.GetSnapshotCount();
    Actions().Clear();
    EXPECT_EQ(network.GetSnapshotCount(), snapshots - 2);
}

} // namespace
