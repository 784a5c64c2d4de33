// The outline of the imported sample plan in the real frame under Xvfb: its summaries opened
// and closed in the Gantt view by their buttons and by the ribbon's Expand and Expand All, with
// real clicks; and the outline a view had coming back when a view switch is undone and redone.
#include "SheetFrameFixture.h"

#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "frame/RibbonLayout.h"
#include "grid/MyGridCtrl.h"
#include "network/ProjectNetworkView.h"
#include "network/ui/NetworkViewWindow.h"
#include "platform/CommandIds.h"
#include "platform/ui/GridHostWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <filesystem>
#include <functional>

namespace fs = std::filesystem;

namespace {

using framegui::ClickRibbonButton;
using framegui::Pump;

// The sample's summaries, top to bottom.
const char* const kSummaries[] = {"First Task", "Recurring Task", "Task Relationships"};
constexpr int kOutlineExpand = ID_OUTLINE_EXPAND;
constexpr int kOutlineExpandAll = ID_OUTLINE_EXPANDALL;

class OutlineFrameTest : public framegui::SheetFrameTest
{
protected:

    // 1 expanded, 2 collapsed, as the sheet reports each summary.
    std::vector<int> SheetStates()
    {
        std::vector<int> states;
        for (const char* name : kSummaries)
            states.push_back(Sheet().GetExpandState(RowNamed(name)));
        return states;
    }
    int NameColumn() { return GridColumnOf(FID_NAME); }
    // Clicks a summary's outline button in its Name cell, past the double-click time of any
    // click before.
    void ClickOutlineButton(const char* name, const std::function<bool()>& arrived)
    {
        const int row = RowNamed(name);
        const int gridRow = Sheet().RowToGridRow(row);
        ASSERT_GT(gridRow, 0) << name << " is not shown";
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(gridRow, NameColumn(), cell));
        const ChartRect button = Sheet().GetTaskSheetViewStyle()->GetOutlineButtonRect(
            Doc(), ChartRect{cell.left, cell.top, cell.right, cell.bottom}, row);
        wxMilliSleep(600);
        Pump();
        framegui::ClickWindow(Host(), wxPoint((button.left + button.right) / 2, (button.top + button.bottom) / 2), arrived);
    }
    // Clicks the Duration cell of a summary's row: the row becomes the current one.
    void ClickRow(const char* name)
    {
        const int row = RowNamed(name);
        const int gridRow = Sheet().RowToGridRow(row);
        ASSERT_GT(gridRow, 0) << name << " is not shown";
        tvplatform::RectI cell;
        ASSERT_TRUE(Grid().GetCellRect(gridRow, NameColumn() + 1, cell));
        wxMilliSleep(600);
        Pump();
        framegui::ClickWindow(Host(), wxPoint((cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2),
                  [this, gridRow] { return Grid().GetFocusCell().row == gridRow; });
        EXPECT_EQ(Sheet().GetCurrentRow(), row) << name;
    }
    void ShowGantt()
    {
        SwitchBySelector(ID_STATUS_GANTT, [this] { return Child()->GetSheetView() && Sheet().m_pGanttPane; });
        ASSERT_NE(Child()->GetSheetView(), nullptr);
        ASSERT_NE(Sheet().m_pGanttPane, nullptr);
    }
    // Closes every summary of the Gantt view by its own button.
    void CollapseAllByButtons()
    {
        for (std::size_t i = 0; i < std::size(kSummaries); ++i)
            ClickOutlineButton(kSummaries[i], [this, i] { return SheetStates()[i] == 2; });
        ASSERT_EQ(SheetStates(), (std::vector<int>{2, 2, 2}));
    }

    // The WBS chart's summary boxes: 1 expanded, 2 collapsed.
    std::vector<int> WBSStates()
    {
        CProjectWBSView& view = Child()->GetWBSView()->View();
        std::vector<int> states;
        for (const char* name : kSummaries)
            states.push_back(view.GetSummaryItemState(view.ItemOfRow(RowNamed(name))));
        return states;
    }
    // The network chart's lanes of the summaries: 1 open, 2 closed.
    std::vector<int> LaneStates()
    {
        const CNetworkViewStyle& style = *Child()->GetNetworkView()->View().GetNetworkStyle();
        std::vector<int> states;
        for (const char* name : kSummaries) {
            const int index = FindGroupIndex(style.m_groups, static_cast<int>(Records().GetRowTaskKey(RowNamed(name))));
            states.push_back(index < 0 ? 0 : IsGroupCollapsed(*style.m_groups[static_cast<std::size_t>(index)]) ? 2 : 1);
        }
        return states;
    }
    // Ctrl+Z (or Ctrl+Y) at the frame; the command runs when the simulated key does not arrive.
    void PressUndoRedo(bool redo, const std::function<bool()>& arrived)
    {
        framegui::MainFrame().Raise();
        Pump();
        wxUIActionSimulator keys;
        keys.Char(redo ? 'y' : 'z', wxMOD_CONTROL);
        Pump(40);
        if (arrived())
            return;
        GTEST_LOG_(INFO) << "the simulated key did not reach the frame; running " << (redo ? "Redo" : "Undo");
        framegui::MainFrame().Execute(redo ? ID_EDIT_REDO : ID_EDIT_UNDO);
        Pump(40);
    }
};

} // namespace

// Before, every summary's button in the Gantt view toggled the first summary: the Gantt view
// kept its current row from before the click.
TEST_F(OutlineFrameTest, EachSummarysButtonInTheGanttViewTogglesThatSummary)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ShowGantt();
    ASSERT_EQ(SheetStates(), (std::vector<int>{1, 1, 1}));
    for (std::size_t i = 0; i < std::size(kSummaries); ++i) {
        SCOPED_TRACE(kSummaries[i]);
        std::vector<int> expected(std::size(kSummaries), 1);
        expected[i] = 2;
        ClickOutlineButton(kSummaries[i], [this, i] { return SheetStates()[i] == 2; });
        EXPECT_EQ(SheetStates(), expected);
        EXPECT_EQ(Sheet().GetCurrentRow(), RowNamed(kSummaries[i]));
        ClickOutlineButton(kSummaries[i], [this, i] { return SheetStates()[i] == 1; });
        EXPECT_EQ(SheetStates(), (std::vector<int>{1, 1, 1}));
    }
    // All closed, then each opened by its own button.
    CollapseAllByButtons();
    std::vector<int> expected{2, 2, 2};
    for (std::size_t i = 0; i < std::size(kSummaries); ++i) {
        SCOPED_TRACE(kSummaries[i]);
        ClickOutlineButton(kSummaries[i], [this, i] { return SheetStates()[i] == 1; });
        expected[i] = 1;
        EXPECT_EQ(SheetStates(), expected);
    }
    EXPECT_EQ(Sheet().m_RowID.size(), 19u);
}

// Before, the ribbon's Expand and Expand All did nothing in the Gantt view (nor in the task
// sheet): the view had no handler for them.
TEST_F(OutlineFrameTest, ExpandAndExpandAllOpenTheGanttViewsSummaries)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ShowGantt();
    CollapseAllByButtons();
    wxRibbonBar& ribbon = *framegui::MainFrame().GetRibbon();
    std::vector<int> expected{2, 2, 2};
    for (std::size_t i = 0; i < std::size(kSummaries); ++i) {
        SCOPED_TRACE(kSummaries[i]);
        ClickRow(kSummaries[i]);
        framegui::MainFrame().UpdateCommandStates();
        EXPECT_TRUE(framegui::MainFrame().IsRibbonButtonEnabled(kOutlineExpand));
        ClickRibbonButton(ribbon, kOutlineExpand, [this, i] { return SheetStates()[i] == 1; });
        expected[i] = 1;
        EXPECT_EQ(SheetStates(), expected);
    }

    CollapseAllByButtons();
    ClickRibbonButton(ribbon, kOutlineExpandAll, [this] { return SheetStates() == std::vector<int>{1, 1, 1}; });
    EXPECT_EQ(SheetStates(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Sheet().m_RowID.size(), 19u);
}

// Before, undoing or redoing a switch from or to the network chart closed every summary: the
// network chart recorded the rows of its open lanes as hidden.
TEST_F(OutlineFrameTest, UndoAndRedoOfAViewSwitchBringBackTheOutline)
{
    if (!OpenSample())
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    // Everything open: WBS chart, network chart, back, forward.
    ASSERT_NE(Child()->GetWBSView(), nullptr);
    ASSERT_EQ(WBSStates(), (std::vector<int>{1, 1, 1}));
    const auto network = [this] { return Child()->GetNetworkView() != nullptr; };
    const auto wbs = [this] { return Child()->GetWBSView() != nullptr; };
    SwitchBySelector(ID_STATUS_ND, network);
    ASSERT_TRUE(network());
    EXPECT_EQ(LaneStates(), (std::vector<int>{1, 1, 1}));
    PressUndoRedo(false, wbs);
    ASSERT_TRUE(wbs());
    EXPECT_EQ(WBSStates(), (std::vector<int>{1, 1, 1}));
    PressUndoRedo(true, network);
    ASSERT_TRUE(network());
    EXPECT_EQ(LaneStates(), (std::vector<int>{1, 1, 1}));
    EXPECT_EQ(Child()->GetNetworkView()->View().GetNetworkStyle()->m_placedBoxCount, 16);

    // One summary closed in the Gantt view stays the only closed one through the switches.
    ShowGantt();
    ClickOutlineButton("Recurring Task", [this] { return SheetStates()[1] == 2; });
    ASSERT_EQ(SheetStates(), (std::vector<int>{1, 2, 1}));
    const auto gantt = [this] { return Child()->GetSheetView() != nullptr; };
    SwitchBySelector(ID_STATUS_ND, network);
    ASSERT_TRUE(network());
    EXPECT_EQ(LaneStates(), (std::vector<int>{1, 2, 1}));
    PressUndoRedo(false, gantt);
    ASSERT_TRUE(gantt());
    EXPECT_EQ(SheetStates(), (std::vector<int>{1, 2, 1}));
    PressUndoRedo(true, network);
    ASSERT_TRUE(network());
    EXPECT_EQ(LaneStates(), (std::vector<int>{1, 2, 1}));
    PressUndoRedo(false, gantt);
    ASSERT_TRUE(gantt());
    EXPECT_EQ(SheetStates(), (std::vector<int>{1, 2, 1}));
}
