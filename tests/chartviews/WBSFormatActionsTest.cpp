// The WBS view's format actions that reach its chart: the resets of the simple formatting
// action over the view's boxes, and independent grouping.
#include "ChartViewFixture.h"

#include "document/ActionManager.h"
#include "document/FormatWBSChartSimpleAction.h"
#include "document/IndependentGroupingAction.h"
#include "fielddefs/GroupSpec.h"
#include "styles/ChartStyleTransfer.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

namespace {

class WBSFormatActionsTest : public ChartViewTest
{
protected:
    CActionManager& Actions() { return Doc().GetActionManager(); }
    CItemStyle ItemStyleOf(TaskKey key)
    {
        CItemStyle style;
        EXPECT_TRUE(ReadItemStyleFromItem(ItemOfKey(key), Chart().GetSafeHwnd(), style));
        return style;
    }
    COLORREF FillOf(TaskKey key)
    {
        CBorderStyle border;
        EXPECT_TRUE(ReadBorderStyleFromItem(border, ItemOfKey(key), Chart().GetSafeHwnd()));
        return border.m_bkcolor;
    }
    // The arrangement of tasks 1 and 4, the adjust of box 2, the spacing before box 3 and the
    // fill of box 5.
    struct SState
    {
        int arrangement1, arrangement4, adjust2, before3;
        COLORREF fill5;
        bool operator==(const SState&) const = default;
    };
    SState State()
    {
        return {Style().GetItemArrangement(1), Style().GetItemArrangement(4), ItemStyleOf(2).m_adjust,
                ItemStyleOf(3).m_before, FillOf(5)};
    }
};

// Reset All: the tasks' own arrangements, the boxes' positions and their borders go back to the
// style's; Undo brings back each box's own format and each task's arrangement.
TEST_F(WBSFormatActionsTest, ResetAllThenUndoBringsBackTheBoxesOwnFormats)
{
    MakeView({1, 2, 2, 1, 2});
    const SState plain = State();
    Style().SetItemArrangement(1, 2);
    Style().SetItemArrangement(4, 1);
    Chart().SetItemAdjust(ItemOfKey(2), 144);
    Chart().SetItemSpacingBefore(ItemOfKey(3), 720);
    CBorderStyle red;
    ASSERT_TRUE(ReadBorderStyleFromItem(red, ItemOfKey(5), Chart().GetSafeHwnd()));
    red.m_bkcolor = RGB(255, 0, 0);
    ApplyBorderStyleToItem(Chart().GetSafeHwnd(), ItemOfKey(5), red);
    const SState formatted = State();
    ASSERT_EQ(formatted, (SState{2, 1, 144, 720, RGB(255, 0, 0)}));

    auto reset = std::make_unique<CFormatWBSChartSimpleAction>(&Style(), Chart());
    reset->CollectItems();
    EXPECT_EQ(reset->Rows().size(), 6u) << "the project summary and the five tasks";
    reset->ResetAllArrangements(Style());
    reset->ResetPositions();
    reset->ResetBoxStyles();
    Actions().AddAndDo(std::move(reset));
    EXPECT_EQ(UndoText(), "Undo Formatting");
    EXPECT_EQ(State(), plain);
    EXPECT_EQ(Style().GetArrangements().GetCount(), 0);

    Actions().Undo();
    EXPECT_EQ(State(), formatted);
    Actions().Redo();
    EXPECT_EQ(State(), plain);
}

// Independent on, then Undo: the grouping copied from the document stays in the style, and the
// style groups as the document does again.
TEST_F(WBSFormatActionsTest, IndependentGroupingUndoKeepsTheCopiedGrouping)
{
    MakeView({1, 2});
    Doc().GetGroupSpec().SetSortField(0, FID_NAME);
    Style().m_changed = 0;
    Actions().AddAndDo(CIndependentGroupingAction::Toggle(Style(), Doc()));
    EXPECT_EQ(UndoText(), "Undo Turn Independent Grouping On");
    EXPECT_TRUE(Style().m_groupSpec.IsIndependent());
    EXPECT_EQ(Style().m_groupSpec.GetSortField(0), FID_NAME) << "the document's grouping copied";
    EXPECT_EQ(&Style().GetEffectiveGroupSpec(&Doc()), &Style().m_groupSpec);
    EXPECT_EQ(Style().m_changed, 1);

    Actions().Undo();
    EXPECT_FALSE(Style().m_groupSpec.IsIndependent());
    EXPECT_EQ(Style().m_groupSpec.GetSortField(0), FID_NAME) << "the copy stays";
    EXPECT_EQ(&Style().GetEffectiveGroupSpec(&Doc()), &Doc().GetGroupSpec());
    Actions().Redo();
    EXPECT_TRUE(Style().m_groupSpec.IsIndependent());

    Doc().GetGroupSpec().SetSortField(0, FID_DURATION);
    Actions().AddAndDo(CIndependentGroupingAction::Toggle(Style(), Doc()));
    EXPECT_EQ(UndoText(), "Undo Turn Independent Grouping Off");
    EXPECT_FALSE(Style().m_groupSpec.IsIndependent());
    EXPECT_EQ(Style().m_groupSpec.GetSortField(0), FID_NAME) << "switching off copies nothing";
}

} // namespace
