// The simple formatting action of the WBS chart over a chart window without a view: what it
// sends to the chart, and how unequal lists are refused.
#include "document/StyleActionFixture.h"

#include "document/FormatWBSChartSimpleAction.h"
#include "platform/Window.h"
#include "support/TestSupport.h"
#include "viewstyles/ZEZadoCtrl.h"

#include "vandrel/ChartProtocol.h"

#include <gtest/gtest.h>

namespace {

class WBSChartSimpleActionTest : public StyleActionTest
{
protected:
    WBSChartSimpleActionTest()
    {
        VandrelEntry();
        m_chart.Attach(tvplatform::CreateWindowOfClass(kChartWindowClass, 0, 59648, 800, 600));
    }
    ~WBSChartSimpleActionTest() override { tvplatform::DestroyWindowHandle(m_chart.GetSafeHwnd()); }
    int ChartOrientation() { return static_cast<int>(m_chart.Send(CCM_GETORIENTATION)); }

    CZEZadoCtrl m_chart;
};

// The orientation reaches the chart only when the action changes it: after -1 sends nothing.
TEST_F(WBSChartSimpleActionTest, OrientationIsSentOnlyWhenItChanges)
{
    CWBSViewStyle& style = Wbs();
    style.m_orient = 0;
    m_chart.Send(CCM_SETORIENTATION, 3);
    ASSERT_EQ(ChartOrientation(), 3);

    auto spacing = std::make_unique<CFormatWBSChartSimpleAction>(&style, m_chart);
    spacing->ChangeOrientation(0, -1);
    Add(std::move(spacing));
    EXPECT_EQ(UndoText(), "Undo Formatting");
    EXPECT_EQ(ChartOrientation(), 3) << "no orientation message";
    Undo();
    EXPECT_EQ(ChartOrientation(), 3);
    EXPECT_EQ(style.m_orient, 0);

    auto orientation = std::make_unique<CFormatWBSChartSimpleAction>(&style, m_chart);
    orientation->ChangeOrientation(0, 2);
    Add(std::move(orientation));
    EXPECT_EQ(ChartOrientation(), 2);
    EXPECT_EQ(style.m_orient, 2);
    EXPECT_EQ(Codes(), (std::vector<int>{HINT_COMMIT_EDIT, HINT_COMMIT_EDIT, HINT_RECALCULATE}));
    Undo();
    EXPECT_EQ(ChartOrientation(), 0);
    EXPECT_EQ(style.m_orient, 0);
    Redo();
    EXPECT_EQ(ChartOrientation(), 2);
}

// The item-style option makes the after styles the defaults and Undo the before ones.
TEST_F(WBSChartSimpleActionTest, ItemStylesBecomeTheDefaults)
{
    CWBSViewStyle& style = Wbs();
    const CItemStyle before[2] = {style.m_itemStyles[0], style.m_itemStyles[1]};
    CItemStyle after[2] = {before[0], before[1]};
    after[0].m_before = 720;
    after[1].m_drop = 1440;
    auto match = std::make_unique<CFormatWBSChartSimpleAction>(&style, m_chart);
    match->ChangeItemStyles(before, after);
    Add(std::move(match));
    EXPECT_EQ(style.m_itemStyles[0].m_before, 720);
    EXPECT_EQ(style.m_itemStyles[1].m_drop, 1440);
    Undo();
    EXPECT_TRUE(style.m_itemStyles[0].IsEqual(before[0]));
    EXPECT_TRUE(style.m_itemStyles[1].IsEqual(before[1]));
}

// A saved arrangement missing for a task: before, the action read past the end of its list.
// Now the assertion line, nothing changed, "Ready", for Do and for Undo.
TEST_F(WBSChartSimpleActionTest, UnequalArrangementListsChangeNothing)
{
    MakeOutline({1, 2, 1, 2});
    CWBSViewStyle& style = Wbs();
    style.SetItemArrangement(1, 2);
    style.SetOverrides("<wbs_diff><treediff id=\"2\"><border bkcolor=\"#FF0000\"/></treediff></wbs_diff>");
    const std::string overrides = style.GetOverrides();
    tvtest::LogCapture log;
    auto reset = std::make_unique<CFormatWBSChartSimpleAction>(&style, m_chart);
    reset->ResetArrangements({1, 3}, {2}, 0);
    reset->ChangeOrientation(style.m_orient, 2);
    Add(std::move(reset));
    EXPECT_EQ(log.Count(), 1);
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in Action.cpp"), std::string::npos);
    EXPECT_EQ(style.GetItemArrangement(1), 2);
    EXPECT_NE(style.m_orient, 2);
    EXPECT_EQ(style.GetOverrides(), overrides);
    EXPECT_TRUE(Codes().empty());
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    Undo();
    EXPECT_EQ(log.Count(), 2);
    EXPECT_EQ(style.GetItemArrangement(1), 2);
    EXPECT_EQ(style.GetOverrides(), overrides);
}

} // namespace
