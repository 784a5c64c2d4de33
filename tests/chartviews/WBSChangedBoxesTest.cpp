// The WBS chart after edits that name the tasks they changed: its boxes must stand as a chart
// rebuilt from scratch over the same plan would place them, with the same texts.
#include "ChartEditTable.h"
#include "ChartSnapshot.h"
#include "ChartViewFixture.h"

#include <string>

namespace {

class WBSChangedBoxesTest : public ChartViewTest
{
protected:
    void Apply(const ChartEdit& edit) { ApplyChartEdit(Doc(), edit); }

    // The chart as the view updated it, then as a view made afresh in the same window shows it.
    void ExpectSameAsRebuilt()
    {
        ExpectKeptFormatsAsWalked();
        ExpectOutlineStateAsWalked();
        const ChartSnapshot updated = TakeChartSnapshot(Chart());
        View().SaveOutlineState(); // as the view keeps it when it goes
        RemakeView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
    }
};

} // namespace

TEST_F(WBSChangedBoxesTest, EachEditLeavesTheChartAsARebuildShowsIt)
{
    for (const ChartEdit& edit : ChartEditTable()) {
        SCOPED_TRACE(edit.name);
        m_wbsView.reset();
        NewDocument();
        MakeView({1, 2, 2, 2, 1, 2, 2});
        Apply(edit);
        ExpectSameAsRebuilt();
    }
}

TEST_F(WBSChangedBoxesTest, EditsOneAfterAnotherLeaveTheChartAsARebuildShowsIt)
{
    MakeView({1, 2, 2, 2, 1, 2, 2});
    for (const ChartEdit& edit : ChartEditTable()) {
        SCOPED_TRACE(edit.name);
        Apply(edit);
        ExpectSameAsRebuilt();
    }
}

// Each text edit measured and laid out every box of the chart again.
TEST_F(WBSChangedBoxesTest, ATextThatKeepsTheBoxSizeIsNotLaidOutAgain)
{
    MakeView({1, 2, 2, 2, 1, 2, 2});
    const ChartSnapshot before = TakeChartSnapshot(Chart());
    const ChartEdit edit = ChartEditTable().front();
    const CChangedTasks changed = EditRecords(Records(), edit);
    m_ui.waitCount = 0;
    SendChartEdit(Doc(), edit, changed);
    EXPECT_EQ(m_ui.waitCount, 0) << "the chart was measured or laid out again";
    const ChartSnapshot after = TakeChartSnapshot(Chart());
    ExpectNoBoxMoved(before, after);
    EXPECT_EQ(after.items[3].text.substr(0, 2), "T9");
}
