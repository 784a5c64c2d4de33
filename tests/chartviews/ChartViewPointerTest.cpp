#include "ChartViewFixture.h"

#include "platform/CommandIds.h"
#include "platform/CursorNumbers.h"
#include "values/FieldIds.h"
#include "chartviews/ChartMenus.h"
#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

#include <set>

namespace {

class ChartViewPointerTest : public ChartViewTest
{
protected:
    static void CollectIds(const std::vector<SChartMenuEntry>& entries, std::vector<int>& ids)
    {
        for (const SChartMenuEntry& entry : entries) {
            if (entry.id != 0)
                ids.push_back(entry.id);
            CollectIds(entry.entries, ids);
        }
    }
};

TEST_F(ChartViewPointerTest, ContextMenusFollowTheSubjectAndTheShownRows)
{
    MakeView({1, 2, 2});
    const ChartPoint box = CentreOf(ItemOfKey(2));
    ChartPoint at{};
    // A right click selects the box under it, which then gets the box menu.
    View().OnRightButtonDown(box);
    EXPECT_EQ(View().GetCurrentItem(), ItemOfKey(2));
    EXPECT_EQ(View().ChooseContextMenu(false, box, at), kMenuChartBox);
    // A box that is not current gets none.
    EXPECT_EQ(View().ChooseContextMenu(false, CentreOf(ItemOfKey(3)), at), 0);
    // The background of a chart of several rows: the chart menu, opened where asked.
    EXPECT_EQ(View().ChooseContextMenu(false, {3, 4}, at), kMenuChartBackground);
    EXPECT_EQ(at.x, 3);
    EXPECT_EQ(at.y, 4);
    // From the keyboard the current box is the subject; the menu opens at its top-right corner.
    ChartRect bounds;
    ASSERT_TRUE(Chart().GetItemRect(-1, ItemOfKey(2), bounds));
    EXPECT_EQ(View().ChooseContextMenu(true, {-1, -1}, at), kMenuChartBox);
    EXPECT_EQ(at.x, bounds.right);
    EXPECT_EQ(at.y, bounds.top);
}

TEST_F(ChartViewPointerTest, AnEmptyProjectOffersOnlyInsertTaskAtTheCorner)
{
    MakeView({});
    ChartPoint at{};
    EXPECT_EQ(View().ChooseContextMenu(true, {-1, -1}, at), kMenuChartInsertOnly);
    EXPECT_EQ(at.x, 2);
    EXPECT_EQ(at.y, 2);
    const auto* entries = ChartMenuEntries(kMenuChartInsertOnly);
    ASSERT_NE(entries, nullptr);
    ASSERT_EQ(entries->size(), 1u);
    EXPECT_EQ((*entries)[0].id, ID_EDIT_INSERT_CHILD);
}

TEST_F(ChartViewPointerTest, MenuTablesHoldEachCommandOnceAndUnhandledOnesAreDisabled)
{
    MakeView({1, 2, 2});
    for (int menu : {kMenuChartBox, kMenuChartBackground, kMenuCallout}) {
        SCOPED_TRACE(menu);
        const auto* entries = ChartMenuEntries(menu);
        ASSERT_NE(entries, nullptr);
        std::vector<int> ids;
        CollectIds(*entries, ids);
        const std::set<int> unique(ids.begin(), ids.end());
        // No command appears twice in one menu.
        EXPECT_EQ(unique.size(), ids.size());
    }
    EXPECT_EQ(ChartMenuEntries(999), nullptr);
    // Commands the view does not handle yet answer no update: the menu greys them.
    CCommandUpdate insert(ID_EDIT_INSERT_BEFORE);
    EXPECT_FALSE(View().OnUpdateCommand(insert) && insert.m_enabled);
    CCommandUpdate zoom(ID_ZOOM_200);
    EXPECT_TRUE(View().OnUpdateCommand(zoom));
}

TEST_F(ChartViewPointerTest, CursorsOverBoxesAndIndicators)
{
    MakeView({1, 2, 2});
    EXPECT_EQ(View().CursorAt(CentreOf(ItemOfKey(2))), 310);
    EXPECT_EQ(View().CursorAt({1, 1}), 0);
    Style().m_indicateNotes = true;
    Records().FindTaskDataByUid(3)->SetText(FID_NOTES, "Look");
    View().PopulateChart(nullptr);
    std::vector<CZEZadoView::SIndicator> squares;
    View().GetItemIndicators(ItemOfKey(3), squares);
    ASSERT_EQ(squares.size(), 1u);
    const ChartPoint icon{(squares[0].rect.left + squares[0].rect.right) / 2,
                          (squares[0].rect.top + squares[0].rect.bottom) / 2};
    m_ui.statusTexts.clear();
    EXPECT_EQ(View().CursorAt(icon), tvplatform::kCursorHand);
    ASSERT_FALSE(m_ui.statusTexts.empty());
    EXPECT_EQ(m_ui.statusTexts.back(), "Click to edit Task Notes");
    // Off the icon the status bar reads "Ready" again.
    View().CursorAt({1, 1});
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
}

} // namespace
