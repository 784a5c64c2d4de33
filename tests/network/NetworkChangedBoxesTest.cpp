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

// The edits of every chart, and links typed into a Predecessors cell as the document sends them:
// rows changed, with the tasks at both ends of the link named.
std::vector<ChartEdit> NetworkEditTable()
{
    using C = CChangedTasks;
    std::vector<ChartEdit> edits = ChartEditTable();
    const std::vector<ChartEdit> links = {
        {"link typed into Predecessors", HINT_ROWS_CHANGED, {7, 2}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 7, FID_PREDECESSORS, "2"); }},
        {"second link typed into Successors", HINT_ROWS_CHANGED, {3, 7}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 3, FID_SUCCESSORS, "7"); }},
        {"links taken out of Predecessors", HINT_ROWS_CHANGED, {7, 2, 3}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 7, FID_PREDECESSORS, ""); }},
        {"link typed into Predecessors of a task shown as changed", HINT_TASK_CHANGED, {4, 3}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { SetField(r, 4, FID_PREDECESSORS, "3"); }},
    };
    // Before the deletion, which takes a task of the links away.
    edits.insert(edits.begin() + 3, links.begin(), links.end());
    return edits;
}

// The routed lines in the order the chart takes them: ends, cells, route kind, slot and channel
// stretches.
std::vector<std::string> LinesOf(const CNetworkViewStyle& style)
{
    std::vector<std::string> lines;
    for (const CLinkLine& link : style.m_linkLines) {
        std::string line = std::to_string(link.predecessor) + ">" + std::to_string(link.successor) + " cells " +
                           std::to_string(link.predecessorRow) + "," + std::to_string(link.predecessorColumn) + " " +
                           std::to_string(link.successorRow) + "," + std::to_string(link.successorColumn) + " kind " +
                           std::to_string(link.kind) + " slot " + std::to_string(link.slot) +
                           (link.critical ? " critical" : "");
        for (const SLinkSegment& segment : link.segments)
            line += " [" + std::to_string(segment.channel) + " " + std::to_string(segment.index) + " " +
                    std::to_string(segment.track) + " " + std::to_string(segment.from) + "-" +
                    std::to_string(segment.to) + "]";
        lines.push_back(line);
    }
    return lines;
}

class NetworkChangedBoxesTest : public NetworkViewTest
{
protected:
    void Apply(const ChartEdit& edit) { ApplyChartEdit(Doc(), edit); }

    // The chart as the view updated it, then as a view made afresh in the same window shows it:
    // its boxes and their texts, and its lines.
    void ExpectSameAsRebuilt()
    {
        const ChartSnapshot updated = TakeChartSnapshot(Chart());
        const std::vector<std::string> updatedLines = LinesOf(Style());
        View().SaveGroupState(); // as the view keeps it when it goes
        DestroyView();
        CreateView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
        EXPECT_EQ(updatedLines, LinesOf(Style()));
    }
};

} // namespace

TEST_F(NetworkChangedBoxesTest, EachEditLeavesTheChartAsARebuildShowsIt)
{
    for (const ChartKind& kind : Kinds())
        for (const ChartEdit& edit : NetworkEditTable()) {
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
        for (const ChartEdit& edit : NetworkEditTable()) {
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
