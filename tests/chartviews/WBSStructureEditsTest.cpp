// The WBS chart after the document's structure edits (tasks inserted, removed, indented,
// outdented, branches collapsed and expanded) and its link edits, which move no box in this
// chart but change the link texts of both ends: the view moves only the items the edit touched,
// and its boxes, texts, levels and connectors must stand as a chart rebuilt from scratch over
// the same plan shows them.
#include "ChartSnapshot.h"
#include "ChartViewFixture.h"

#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// One structure edit through the document, as a user makes it.
struct StructureEdit
{
    const char* name;
    std::function<void(CProjectDocument&)> apply;
    // The edit leaves the root's box in place: the chart followed it item by item.
    bool itemByItem = true;
};

int RowOf(CProjectDocument& document, TaskKey key)
{
    return document.GetRecords().FindRowOfTaskKey(key);
}

void SetLevel(CProjectDocument& document, TaskKey key, int level)
{
    document.EditTaskField(RowOf(document, key), FID_OUTLINE_LEVEL, std::to_string(level), 0);
}

void SetPredecessors(CProjectDocument& document, TaskKey key, const char* ids)
{
    document.EditTaskField(RowOf(document, key), FID_PREDECESSORS, ids, 0);
}

void Expand(CProjectDocument& document, TaskKey key, int action)
{
    CProjectUpdateHint hint(HINT_EXPAND_TASK, static_cast<int>(key), -1);
    hint.m_result = action;
    document.UpdateAllViews(nullptr, HINT_EXPAND_TASK, &hint);
}

// Over the outline 1 2 2 2 1 2 2 (keys 1 and 5 the summaries).
std::vector<StructureEdit> StructureEdits()
{
    return {
        {"insert after a task", [](CProjectDocument& d) { d.InsertTask(3, IP_AFTER_SUBTREE, 0); }},
        {"insert after a summary's branch", [](CProjectDocument& d) { d.InsertTask(1, IP_AFTER_SUBTREE, 0); }},
        {"insert as the first subtask", [](CProjectDocument& d) { d.InsertTask(2, IP_BEFORE, 0); }},
        {"indent under the task before", [](CProjectDocument& d) { SetLevel(d, 3, 3); }},
        {"indent two tasks in a row", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             SetLevel(d, 4, 3);
         }},
        {"outdent the last subtask", [](CProjectDocument& d) { SetLevel(d, 7, 1); }},
        {"outdent a subtask with tasks after it", [](CProjectDocument& d) { SetLevel(d, 6, 1); }},
        {"outdent a summary's first subtask", [](CProjectDocument& d) { SetLevel(d, 2, 1); }},
        {"indent a summary under the one before", [](CProjectDocument& d) { SetLevel(d, 5, 2); }},
        {"insert taken back (a task removed)", [](CProjectDocument& d) {
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
         }},
        {"indent taken back", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             d.OnEditUndo();
         }},
        {"insert, undone, redone", [](CProjectDocument& d) {
             d.InsertTask(6, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
             d.OnEditRedo();
         }},
        {"collapse", [](CProjectDocument& d) { Expand(d, 5, 1); }},
        {"collapse and expand", [](CProjectDocument& d) {
             Expand(d, 1, 1);
             Expand(d, 1, 2);
         }},
        {"insert under a collapsed summary", [](CProjectDocument& d) {
             Expand(d, 5, 1);
             d.InsertTask(6, IP_AFTER_SUBTREE, 0);
         }},
        {"indent into a collapsed summary", [](CProjectDocument& d) {
             Expand(d, 1, 1);
             SetLevel(d, 5, 2);
         }},
        {"indent a collapsed summary", [](CProjectDocument& d) {
             Expand(d, 5, 1);
             SetLevel(d, 5, 2);
         }},
        {"insert before a collapsed summary", [](CProjectDocument& d) {
             Expand(d, 5, 1);
             d.InsertTask(5, IP_BEFORE, 0);
         }},
        {"a predecessor added", [](CProjectDocument& d) { SetPredecessors(d, 4, "2"); }},
        {"a predecessor taken away", [](CProjectDocument& d) {
             SetPredecessors(d, 4, "2");
             SetPredecessors(d, 4, "");
         }},
        {"indent, insert, outdent", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             SetLevel(d, 6, 1);
         }},
        // The chart lays out again only the branches an edit touched: edits in two branches,
        // in a deeper branch, after a box grew, and beside a collapsed branch.
        {"indent in one summary, insert in the other", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             d.InsertTask(6, IP_AFTER_SUBTREE, 0);
         }},
        {"a third level made, then a task inserted inside it", [](CProjectDocument& d) {
             SetLevel(d, 3, 3);
             SetLevel(d, 4, 3);
             SetLevel(d, 4, 4);
             d.InsertTask(4, IP_AFTER_SUBTREE, 0);
         }},
        {"a box widened by a longer name, then a task inserted beside it", [](CProjectDocument& d) {
             d.EditTaskField(RowOf(d, 3), FID_NAME, "A much longer name than any other task has", 0);
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
         }},
        {"a summary collapsed, then the other one's last subtask outdented", [](CProjectDocument& d) {
             Expand(d, 1, 1);
             SetLevel(d, 7, 1);
         }},
    };
}

class WBSStructureEditsTest : public ChartViewTest
{
protected:
    // The outline 1 2 2 2 1 2 2 in the view; new tasks take keys after those of the outline.
    void MakePlan()
    {
        MakeView({1, 2, 2, 2, 1, 2, 2});
        Records().TaskList().SetNextUniqueId(100);
    }

    // The chart as the view updated it, then as a view made afresh in the same window shows it.
    void ExpectSameAsRebuilt()
    {
        const ChartSnapshot updated = TakeChartSnapshot(Chart());
        const auto updatedTree = TakeChartTree(Chart());
        View().SaveOutlineState(); // as the view keeps it when it goes
        RemakeView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
        EXPECT_EQ(updatedTree, TakeChartTree(Chart()));
    }

    // Each edit on a new document; `prepare` sets its view style up before the view is made,
    // `after` changes the plan once the view shows it.
    void ExpectEachEditAsRebuilt(const std::function<void(CWBSViewStyle&)>& prepare = {},
                                 const std::function<void()>& after = {})
    {
        ExpectEachEditAsRebuilt(StructureEdits(), [this] { MakePlan(); }, prepare, after);
    }
    void ExpectEachEditAsRebuilt(const std::vector<StructureEdit>& edits, const std::function<void()>& makePlan,
                                 const std::function<void(CWBSViewStyle&)>& prepare = {},
                                 const std::function<void()>& after = {})
    {
        for (const StructureEdit& edit : edits) {
            SCOPED_TRACE(edit.name);
            m_wbsView.reset();
            NewDocument();
            if (prepare) {
                CViewManager& views = Doc().GetViewManager();
                views.EnsureViewOfEachKind(0);
                auto* style = dynamic_cast<CWBSViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(0)));
                ASSERT_NE(style, nullptr);
                prepare(*style);
            }
            makePlan();
            if (after)
                after();
            const ChartItemHandle root = Chart().GetRootItem();
            edit.apply(Doc());
            if (edit.itemByItem)
                EXPECT_EQ(Chart().GetRootItem(), root) << "the chart was built again";
            ExpectSameAsRebuilt();
        }
    }
};

} // namespace

TEST_F(WBSStructureEditsTest, EachEditLeavesTheChartAsARebuildShowsIt)
{
    ExpectEachEditAsRebuilt();
}

// A plan long enough that the view asks the chart about its rows a block at a time, and asks
// again after each change it makes: edits at the first and last rows, around the edges of the
// first blocks, a branch moved whole, and edits in far branches one after another.
TEST_F(WBSStructureEditsTest, EditsInALongPlanLeaveTheChartAsARebuildShowsIt)
{
    // 25 summaries of nine tasks each; the keys follow the rows (summaries 1, 11, 21, ...).
    std::vector<int> levels;
    for (int summary = 0; summary < 25; ++summary) {
        levels.push_back(1);
        levels.insert(levels.end(), 9, 2);
    }
    const std::vector<StructureEdit> edits = {
        {"insert after the first task", [](CProjectDocument& d) { d.InsertTask(2, IP_AFTER_SUBTREE, 0); }},
        {"insert after the last task", [](CProjectDocument& d) { d.InsertTask(250, IP_AFTER_SUBTREE, 0); }},
        {"two tasks indented at the first block's end", [](CProjectDocument& d) {
             SetLevel(d, 64, 3);
             SetLevel(d, 65, 3);
         }},
        {"a task outdented past the first block", [](CProjectDocument& d) { SetLevel(d, 66, 1); }},
        {"a summary's branch moved under the summary before", [](CProjectDocument& d) { SetLevel(d, 121, 2); }},
        {"indents in three far branches", [](CProjectDocument& d) {
             SetLevel(d, 13, 3);
             SetLevel(d, 133, 3);
             SetLevel(d, 243, 3);
         }},
        {"a summary's first subtask outdented, then an insert before it", [](CProjectDocument& d) {
             SetLevel(d, 192, 1);
             d.InsertTask(192, IP_BEFORE, 0);
         }},
        {"insert near the end taken back", [](CProjectDocument& d) {
             d.InsertTask(245, IP_AFTER_SUBTREE, 0);
             d.OnEditUndo();
         }},
        {"a collapsed branch, then an indent after it", [](CProjectDocument& d) {
             Expand(d, 141, 1);
             SetLevel(d, 153, 3);
         }},
    };
    ExpectEachEditAsRebuilt(edits, [this, &levels] {
        MakeView(levels);
        Records().TaskList().SetNextUniqueId(1000);
    });
}

TEST_F(WBSStructureEditsTest, EditsOneAfterAnotherLeaveTheChartAsARebuildShowsIt)
{
    MakePlan();
    for (const StructureEdit& edit : StructureEdits()) {
        SCOPED_TRACE(edit.name);
        edit.apply(Doc());
        ExpectSameAsRebuilt();
    }
}

// Boxes that show IDs, outline numbers and predecessors change on rows the edit did not touch;
// a link edit changes the predecessors and successors shown on the boxes at its two ends.
TEST_F(WBSStructureEditsTest, FieldsThatFollowTheOutlineAreShownAnew)
{
    ExpectEachEditAsRebuilt(
        [](CWBSViewStyle& style) {
            for (const int kind : {0, 1}) {
                CGridStyle& grid = style.GetFieldGrid(kind);
                const int fields[] = {FID_NAME, FID_ID, FID_OUTLINE_NUMBER, FID_PREDECESSORS, FID_SUCCESSORS};
                grid.Resize(1, 5);
                for (int cell = 0; cell < 5; ++cell)
                    grid.CellAt(cell).m_field = fields[cell];
            }
        },
        [this] { SetPredecessors(Doc(), 7, "3"); });
}
