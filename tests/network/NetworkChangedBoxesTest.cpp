// The network chart and the Kanban board after edits that name the tasks they changed: their
// boxes must stand as a chart rebuilt from scratch over the same plan would place them, with the
// same texts.
#include "../chartviews/ChartEditTable.h"
#include "../chartviews/ChartSnapshot.h"
#include "NetworkViewFixture.h"

#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"

#include <functional>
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

// One structure edit through the document, as a user makes it, over the outline 1 2 2 2 1 2 2
// (keys 1 and 5 the summaries).
struct StructureEdit
{
    const char* name;
    std::function<void(CProjectDocument&)> apply;
};

void SetLevel(CProjectDocument& document, TaskKey key, int level)
{
    document.EditTaskField(document.GetRecords().FindRowOfTaskKey(key), FID_OUTLINE_LEVEL, std::to_string(level), 0);
}

std::vector<StructureEdit> StructureEdits()
{
    return {
        {"insert after a task", [](CProjectDocument& d) { d.InsertTask(3, IP_AFTER_SUBTREE, 0); }},
        {"insert after a summary's branch", [](CProjectDocument& d) { d.InsertTask(1, IP_AFTER_SUBTREE, 0); }},
        {"insert as the first subtask", [](CProjectDocument& d) { d.InsertTask(2, IP_BEFORE, 0); }},
        {"insert after the last task", [](CProjectDocument& d) { d.InsertTask(7, IP_AFTER_SUBTREE, 0); }},
        {"insert taken back", [](CProjectDocument& d) {
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
         }},
        {"insert, undone, redone", [](CProjectDocument& d) {
             d.InsertTask(6, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
             d.OnEditRedo();
         }},
        {"indent under the task before", [](CProjectDocument& d) { SetLevel(d, 3, 3); }},
        {"indent two tasks in a row", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             SetLevel(d, 4, 3);
         }},
        {"indent a summary under the one before", [](CProjectDocument& d) { SetLevel(d, 5, 2); }},
        {"indent taken back", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             d.OnEditUndo();
         }},
        {"outdent the last subtask", [](CProjectDocument& d) { SetLevel(d, 7, 1); }},
        {"outdent a subtask with tasks after it", [](CProjectDocument& d) { SetLevel(d, 6, 1); }},
        {"outdent a summary's first subtask", [](CProjectDocument& d) { SetLevel(d, 2, 1); }},
        {"indent, insert, outdent", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             SetLevel(d, 6, 1);
         }},
        {"linked tasks, then one inserted between them and taken back", [](CProjectDocument& d) {
             d.EditTaskField(d.GetRecords().FindRowOfTaskKey(4), FID_PREDECESSORS, "3", 0);
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
         }},
    };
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

    // Each structure edit on a new document in each kind of chart; `fields`, when given, are
    // the fields every box shows. The network chart follows the edit item by item (its root
    // item stays); the board is built again.
    void ExpectEachStructureEditAsRebuilt(const std::vector<int>& fields = {})
    {
        for (const ChartKind& kind : Kinds())
            for (const StructureEdit& edit : StructureEdits()) {
                SCOPED_TRACE(std::string(edit.name) + kind.name);
                DestroyView();
                NewDocument();
                MakeOutline({1, 2, 2, 2, 1, 2, 2});
                Records().TaskList().SetNextUniqueId(100);
                SelectView(kind.viewKind, kind.grouping);
                CViewManager& views = Doc().GetViewManager();
                if (!fields.empty())
                    for (const int box : {0, 1}) {
                        CGridStyle& grid = views.GetViewAt(views.FindFirstViewOfKind(kind.viewKind))->GetFieldGrid(box);
                        grid.Resize(1, static_cast<int>(fields.size()));
                        for (std::size_t cell = 0; cell < fields.size(); ++cell)
                            grid.CellAt(static_cast<int>(cell)).m_field = fields[cell];
                    }
                CreateView();
                const ChartItemHandle root = Chart().GetRootItem();
                edit.apply(Doc());
                const bool rootKept = Chart().GetRootItem() == root;
                const auto updatedTree = TakeChartTree(Chart());
                ExpectSameAsRebuilt();
                if (kind.viewKind == 1) {
                    // Item by item: the root stays, and the items stand in the outline's tree
                    // (a path that only lays the boxes out again leaves the old tree).
                    EXPECT_TRUE(rootKept) << "the chart was built again";
                    EXPECT_EQ(updatedTree, TakeChartTree(Chart()));
                }
            }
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

TEST_F(NetworkChangedBoxesTest, EachStructureEditLeavesTheChartAsARebuildShowsIt)
{
    ExpectEachStructureEditAsRebuilt();
}

// Boxes that show IDs, outline numbers and link texts change on rows the edit did not touch.
TEST_F(NetworkChangedBoxesTest, FieldsThatFollowTheOutlineAreShownAnewAfterAStructureEdit)
{
    ExpectEachStructureEditAsRebuilt({FID_NAME, FID_ID, FID_OUTLINE_NUMBER, FID_PREDECESSORS, FID_SUCCESSORS});
}

TEST_F(NetworkChangedBoxesTest, StructureEditsOneAfterAnotherLeaveTheChartAsARebuildShowsIt)
{
    for (const ChartKind& kind : Kinds()) {
        DestroyView();
        NewDocument();
        MakeView({1, 2, 2, 2, 1, 2, 2}, kind.viewKind, kind.grouping);
        Records().TaskList().SetNextUniqueId(100);
        for (const StructureEdit& edit : StructureEdits()) {
            SCOPED_TRACE(std::string(edit.name) + kind.name);
            edit.apply(Doc());
            ExpectSameAsRebuilt();
        }
    }
}
