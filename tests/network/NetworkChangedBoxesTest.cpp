// The network chart and the Kanban board after edits that name the tasks they changed: their
// boxes must stand as a chart rebuilt from scratch over the same plan would place them, with the
// same texts.
#include "../chartviews/ChartEditTable.h"
#include "../chartviews/ChartSnapshot.h"
#include "NetworkViewFixture.h"

#include <string>
#include <vector>

namespace {

// The network chart without and with its groups by outline, and the Kanban board.
struct ChartKind
{
    const char* name;
    int viewKind;
    bool grouping;
};
std::vector<ChartKind> Kinds() { return {{"", 1, false}, {" (grouped)", 1, true}, {" (Kanban)", 5, false}}; }

class NetworkChangedBoxesTest : public NetworkViewTest
{
protected:
    void Apply(const ChartEdit& edit) { ApplyChartEdit(Doc(), edit); }

    // The chart as the view updated it, then as a view made afresh in the same window shows it.
    void ExpectSameAsRebuilt()
    {
        const ChartSnapshot updated = TakeChartSnapshot(Chart());
        View().SaveGroupState(); // as the view keeps it when it goes
        DestroyView();
        CreateView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
    }
};

} // namespace

TEST_F(NetworkChangedBoxesTest, EachEditLeavesTheChartAsARebuildShowsIt)
{
    for (const ChartKind& kind : Kinds())
        for (const ChartEdit& edit : ChartEditTable()) {
            SCOPED_TRACE(std::string(edit.name) + kind.name);
            DestroyView();
            NewDocument();
            MakeView({1, 2, 2, 2, 1, 2, 2}, kind.viewKind, kind.grouping);
            Apply(edit);
            ExpectSameAsRebuilt();
        }
}

TEST_F(NetworkChangedBoxesTest, EditsOneAfterAnotherLeaveTheChartAsARebuildShowsIt)
{
    for (const ChartKind& kind : Kinds()) {
        DestroyView();
        NewDocument();
        MakeView({1, 2, 2, 2, 1, 2, 2}, kind.viewKind, kind.grouping);
        for (const ChartEdit& edit : ChartEditTable()) {
            SCOPED_TRACE(std::string(edit.name) + kind.name);
            Apply(edit);
            ExpectSameAsRebuilt();
        }
    }
}

// Each text edit measured and laid out every box of the chart again.
TEST_F(NetworkChangedBoxesTest, ATextThatKeepsTheBoxSizeIsNotLaidOutAgain)
{
    MakeView({1, 2, 2, 2, 1, 2, 2}, 1, true);
    const ChartSnapshot before = TakeChartSnapshot(Chart());
    const ChartEdit edit = ChartEditTable().front();
    const CChangedTasks changed = EditRecords(Records(), edit);
    m_ui.waitCount = 0;
    SendChartEdit(Doc(), edit, changed);
    EXPECT_EQ(m_ui.waitCount, 0) << "the chart was measured or laid out again";
    const ChartSnapshot after = TakeChartSnapshot(Chart());
    ExpectNoBoxMoved(before, after);
}
