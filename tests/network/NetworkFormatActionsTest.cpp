// The network chart's format actions that reach its boxes and cells: Reset All and the
// grouping change, on a chart whose positions are locked.
#include "NetworkViewFixture.h"

#include "document/ActionManager.h"
#include "document/FormatNetworkDiagramGroupsAction.h"
#include "document/FormatNetworkResetAllAction.h"
#include "fielddefs/GroupSpec.h"
#include "platform/CommandIds.h"
#include "styles/ChartStyleTransfer.h"

#include <gtest/gtest.h>

namespace {

class NetworkFormatActionsTest : public NetworkViewTest
{
protected:
    // Six chained tasks in a network chart whose cells an inserted row moved (so that a fresh
    // layout would put the boxes elsewhere), locked.
    void MakeMovedChart()
    {
        MakeChains();
        View().OnCommand(ID_INSERT_ROW);
        ASSERT_TRUE(Style().m_locked);
        Doc().GetActionManager().Clear();
        m_cells = AllCells();
    }
    CActionManager& Actions() { return Doc().GetActionManager(); }
    // The fill of a task's box as the chart shows it.
    COLORREF BoxFill(TaskKey key)
    {
        CBorderStyle border;
        EXPECT_TRUE(ReadBorderStyleFromItem(border, ItemOfKey(key), Chart().GetSafeHwnd()));
        return border.m_bkcolor;
    }

    std::vector<std::pair<int, int>> m_cells;
};

// Reset All, then Undo: the boxes' own formats and, as the positions were kept, every box's
// cell come back; Redo resets them again.
TEST_F(NetworkFormatActionsTest, ResetAllUndoBringsBackTheFormatsAndTheCells)
{
    MakeMovedChart();
    const COLORREF plain = BoxFill(2);
    Style().SetOverrides("<nd_diff><boxdiff id=\"2\"><border bkcolor=\"#FF0000\"/></boxdiff></nd_diff>");
    Broadcast(HINT_REBUILD_VIEW);
    ASSERT_EQ(BoxFill(2), RGB(255, 0, 0));
    ASSERT_EQ(AllCells(), m_cells);

    auto reset = std::make_unique<CFormatNetworkResetAllAction>(&Style(), Doc(), Chart());
    EXPECT_TRUE(Style().GetOverrides().empty()) << "the formats moved into the action";
    Style().ApplyBorderStylesToItems(Chart(), Doc());
    Actions().AddAndDo(std::move(reset));
    EXPECT_EQ(UndoText(), "Undo Reset All");
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(BoxFill(2), plain);
    const auto laidOut = AllCells();
    EXPECT_NE(laidOut, m_cells) << "laid out afresh";

    Actions().Undo();
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(AllCells(), m_cells);
    EXPECT_EQ(BoxFill(2), RGB(255, 0, 0));
    Actions().Redo();
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(BoxFill(2), plain);
    EXPECT_EQ(AllCells(), laidOut);
}

// A grouping change unlocks the chart and shows the new lanes; Undo on a chart whose positions
// were locked locks them again, at the cells they had.
TEST_F(NetworkFormatActionsTest, GroupingUndoLocksTheBoxesAgainAtTheirCells)
{
    MakeMovedChart();
    CGroupSpec after = Style().GetEffectiveGroupSpec(&Doc());
    after.SetMode(CGroupSpec::MODE_GROUP);
    after.AddGroupLevel(FID_FLAG1, CGroupSpec::ORDER_ASCENDING, "");
    Actions().AddAndDo(CFormatNetworkDiagramGroupsAction::ForGrouping(&Style(), Doc(), after));
    EXPECT_EQ(UndoText(), "Undo Format Outline Structure");
    EXPECT_FALSE(Style().m_locked);
    EXPECT_TRUE(Style().m_groupStyle.m_show);
    EXPECT_NE(AllCells(), m_cells);

    Actions().Undo();
    EXPECT_TRUE(Style().m_locked);
    EXPECT_FALSE(Style().m_groupStyle.m_show);
    EXPECT_EQ(Style().GetEffectiveGroupSpec(&Doc()).GetMode(), CGroupSpec::MODE_NONE);
    EXPECT_EQ(AllCells(), m_cells);
    Actions().Redo();
    EXPECT_FALSE(Style().m_locked);
}

} // namespace
