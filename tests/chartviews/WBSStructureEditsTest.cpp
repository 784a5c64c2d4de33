// The WBS chart after the document's structure edits (tasks inserted, removed, indented,
// outdented, branches collapsed and expanded) and its link edits, which move no box in this
// chart but change the link texts of both ends: the view moves only the items the edit touched,
// and its boxes, texts, levels and connectors must stand as a chart rebuilt from scratch over
// the same plan shows them.
#include "ChartSnapshot.h"
#include "ChartViewFixture.h"

#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "styles/ItemStyle.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"
#include "viewstyles/WBSViewStyle.h"

#include <algorithm>
#include <functional>
#include <random>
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

    // The chart as the view updated it, then as a view made afresh in the same window shows it:
    // the same boxes in the same places, and the same per-task formats on them.
    void ExpectSameAsRebuilt()
    {
        ExpectKeptFormatsAsWalked();
        ExpectOutlineStateAsWalked();
        const ChartSnapshot updated = TakeChartSnapshot(Chart());
        const auto updatedTree = TakeChartTree(Chart());
        // As the view keeps its outline state and the boxes' formats when it goes.
        View().SaveOutlineState();
        ASSERT_TRUE(Style().RebuildOverrideBlob(Chart(), Doc()));
        const std::string updatedFormats = Style().GetOverrides();
        RemakeView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
        EXPECT_EQ(updatedTree, TakeChartTree(Chart()));
        ASSERT_TRUE(Style().RebuildOverrideBlob(Chart(), Doc()));
        EXPECT_EQ(updatedFormats, Style().GetOverrides());
        Style().SetOverrides({});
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

// Inserted tasks, their removal by undo and a redo, several in a row: the view keeps every box it
// did not touch, and boxes that carry formats of their own (a wider outline, more room before the
// box) keep them and stand where a rebuild puts them, the inserted tasks beside them included.
TEST_F(WBSStructureEditsTest, InsertsAndUndoBesideFormattedBoxesLeaveTheChartAsARebuildShowsIt)
{
    const std::vector<StructureEdit> edits = {
        {"insert after a formatted box", [](CProjectDocument& d) { d.InsertTask(3, IP_AFTER_SUBTREE, 0); }},
        {"insert before a formatted box", [](CProjectDocument& d) { d.InsertTask(6, IP_BEFORE, 0); }},
        {"three inserts in a row", [](CProjectDocument& d) {
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             d.InsertTask(100, IP_AFTER_SUBTREE, 0);
             d.InsertTask(6, IP_AFTER_SUBTREE, 0);
         }},
        {"inserts each taken back", [](CProjectDocument& d) {
             for (const TaskKey key : {3, 4, 6, 7}) {
                 d.InsertTask(key, IP_AFTER_SUBTREE, 0);
                 d.OnEditUndo();
             }
         }},
        {"two inserts, both undone, one redone", [](CProjectDocument& d) {
             d.InsertTask(2, IP_AFTER_SUBTREE, 0);
             d.InsertTask(6, IP_BEFORE, 0);
             d.OnEditUndo();
             d.OnEditUndo();
             d.OnEditRedo();
         }},
        {"insert, indent it under the formatted box, undo both", [](CProjectDocument& d) {
             d.InsertTask(3, IP_AFTER_SUBTREE, 0);
             SetLevel(d, 100, 3);
             d.OnEditUndo();
             d.OnEditUndo();
         }},
    };
    ExpectEachEditAsRebuilt(edits, [this] { MakePlan(); }, {}, [this] {
        const tvplatform::WindowHandle chart = Chart().GetSafeHwnd();
        CBorderStyle border;
        ASSERT_TRUE(ReadBorderStyleFromItem(border, ItemOfKey(3), chart));
        border.m_width = 60;
        border.m_bkcolor = 0x00FF00;
        ApplyBorderStyleToItem(chart, ItemOfKey(3), border);
        CItemStyle item;
        ASSERT_TRUE(ReadItemStyleFromItem(ItemOfKey(6), chart, item));
        item.m_before = 900;
        ApplyItemStyleToItem(item, ItemOfKey(6), chart);
        Chart().Update(CCU_MEASUREALL | CCU_RELAYOUT | CCU_EXTENT, 0);
        ASSERT_TRUE(Style().RebuildOverrideBlob(Chart(), Doc()));
        EXPECT_NE(Style().GetOverrides().find("<treediff id=\"6\">"), std::string::npos);
    });
}

// A generated plan of 3,000 rows (300 summaries of nine tasks each, a row of 300 branches under
// the root): inserts one after another in far branches, taken back and done again, each compared
// with a rebuild.
TEST_F(WBSStructureEditsTest, InsertsAndUndoInALargePlanLeaveTheChartAsARebuildShowsIt)
{
    std::vector<int> levels;
    for (int summary = 0; summary < 300; ++summary) {
        levels.push_back(1);
        levels.insert(levels.end(), 9, 2);
    }
    MakeView(levels);
    Records().TaskList().SetNextUniqueId(20000);
    // The keys follow the rows: summaries 1, 11, 21, ...; tasks 2-10, 12-20, ...
    const struct
    {
        const char* name;
        std::function<void(CProjectDocument&)> apply;
    } kSteps[] = {
        {"insert in the middle", [](CProjectDocument& d) { d.InsertTask(1503, IP_AFTER_SUBTREE, 0); }},
        {"insert after the inserted task", [](CProjectDocument& d) { d.InsertTask(20000, IP_AFTER_SUBTREE, 0); }},
        {"insert near the start", [](CProjectDocument& d) { d.InsertTask(13, IP_BEFORE, 0); }},
        {"insert at the last task", [](CProjectDocument& d) { d.InsertTask(3000, IP_AFTER_SUBTREE, 0); }},
        {"last two undone", [](CProjectDocument& d) {
             d.OnEditUndo();
             d.OnEditUndo();
         }},
        {"one redone", [](CProjectDocument& d) { d.OnEditRedo(); }},
        {"insert after a summary's branch", [](CProjectDocument& d) { d.InsertTask(2001, IP_AFTER_SUBTREE, 0); }},
        {"every insert undone", [](CProjectDocument& d) {
             for (int n = 0; n < 4; ++n)
                 d.OnEditUndo();
         }},
    };
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.name);
        const ChartItemHandle root = Chart().GetRootItem();
        step.apply(Doc());
        EXPECT_EQ(Chart().GetRootItem(), root) << "the chart was built again";
        ExpectSameAsRebuilt();
    }
}

// Generated plans (fixed seeds, a border of its own for every style category) with formats of
// their own on some boxes (borders, layout values, connectors) and an arrangement of its own on
// a summary, then a run of random edits: inserts,
// undo and redo, indents and outdents, durations and links that move the critical path,
// collapses and expands, boxes hidden and shown, branches focused. Before each edit the view
// writes the per-task formats from the boxes it watches and keeps the outline state from its
// rows: the text and the state must be those a walk over every box gives, and the chart must
// stand as a rebuild shows it.
TEST_F(WBSStructureEditsTest, GeneratedEditsBesideFormattedBoxesKeepTheFormatsAWalkFinds)
{
    // Each seed takes another border policy, and every category its own border, so that a box
    // whose task changes category shows it.
    const struct
    {
        unsigned seed;
        int policy;
    } kRuns[] = {{11u, SP_CRITICAL_PATH}, {23u, SP_FLAGS}, {47u, SP_OUTLINE_LEVEL}};
    for (const auto& run : kRuns) {
        const unsigned seed = run.seed;
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 random(seed);
        auto below = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
        std::vector<int> levels{1};
        for (int n = 1; n < 60; ++n)
            levels.push_back(std::max(1, std::min(levels.back() + 1, 1 + below(3))));
        m_wbsView.reset();
        NewDocument();
        CViewManager& views = Doc().GetViewManager();
        views.EnsureViewOfEachKind(0);
        auto* wbs = dynamic_cast<CWBSViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(0)));
        ASSERT_NE(wbs, nullptr);
        wbs->SetItemArrangement(1, 2); // key 1 is the first row's task, a summary
        wbs->m_borderPolicy = wbs->m_borderFillPolicy = wbs->m_borderShadowPolicy = run.policy;
        for (std::size_t category = 0; category < wbs->m_borderStyles.size(); ++category)
            wbs->m_borderStyles[category].m_width = 10 + static_cast<int>(category);
        MakeView(levels);
        Records().TaskList().SetNextUniqueId(1000);

        const tvplatform::WindowHandle chart = Chart().GetSafeHwnd();
        for (TaskKey key = 2; key <= 60; key += 1 + static_cast<TaskKey>(below(6))) {
            const ChartItemHandle item = ItemOfKey(key);
            ASSERT_NE(item, 0u);
            switch (below(3)) {
            case 0: {
                CBorderStyle border;
                ASSERT_TRUE(ReadBorderStyleFromItem(border, item, chart));
                border.m_width = 30 + 10 * below(4);
                border.m_bkcolor = 0x0000FF << (8 * below(3));
                ApplyBorderStyleToItem(chart, item, border);
                break;
            }
            case 1: {
                CItemStyle itemStyle;
                ASSERT_TRUE(ReadItemStyleFromItem(item, chart, itemStyle));
                itemStyle.m_before = 300 + 300 * below(3);
                ApplyItemStyleToItem(itemStyle, item, chart);
                break;
            }
            default: {
                CConnectorStyle connector;
                ASSERT_TRUE(ReadConnectorStyleFromItem(chart, connector, item));
                connector.m_crsize = 120 + 60 * below(3);
                ApplyConnectorStyleToItem(item, chart, connector);
                break;
            }
            }
        }
        Chart().Update(CCU_MEASUREALL | CCU_RELAYOUT | CCU_EXTENT, 0);
        ExpectKeptFormatsAsWalked(); // the formats set behind the view's back: a walk over every box

        bool watched = false;
        for (int step = 0; step < 40; ++step) {
            SCOPED_TRACE("step " + std::to_string(step));
            const int taskCount = Records().TaskList().GetTaskCount();
            const int row = 1 + below(Records().Rows().GetRowCount() - 1);
            const TaskKey key = Records().GetRowTaskKey(row);
            switch (below(11)) {
            case 0: Doc().InsertTask(key, IP_AFTER_SUBTREE, 0); break;
            case 1: Doc().InsertTask(key, IP_BEFORE, 0); break;
            case 2: Doc().OnEditUndo(); break;
            case 3: Doc().OnEditRedo(); break;
            case 4: SetLevel(Doc(), key, Records().Rows().GetRowTask(row)->OutlineLevel() + 1); break;
            case 5: SetLevel(Doc(), key, std::max(1, Records().Rows().GetRowTask(row)->OutlineLevel() - 1)); break;
            case 6: Doc().EditTaskField(row, FID_DURATION, std::to_string(1 + below(9)) + "d", 0); break;
            case 7: {
                const int other = 1 + below(taskCount - 1);
                if (other != row)
                    SetPredecessors(Doc(), key, std::to_string(Records().Rows().GetRowTask(other)->Id()).c_str());
                break;
            }
            case 8: Expand(Doc(), key, 1 + below(2)); break;
            case 9: // a box hidden, then shown again (a rebuild keeps neither)
                if (const ChartItemHandle item = ItemOfKey(key)) {
                    Chart().Send(CCM_EXPAND, 5, static_cast<tvplatform::LParam>(item));
                    ExpectOutlineStateAsWalked();
                    Chart().Send(CCM_EXPAND, 6, static_cast<tvplatform::LParam>(item));
                }
                break;
            default: // a branch focused with a box hidden in it and one above it, then all as before
                if (const ChartItemHandle item = ItemOfKey(key)) {
                    Chart().Send(CCM_EXPAND, 4, static_cast<tvplatform::LParam>(item));
                    const ChartItemHandle inside = Chart().GetNextItem(4, item);
                    const ChartItemHandle above = Chart().GetParentItem(item);
                    for (const ChartItemHandle hidden : {inside, above})
                        if (hidden)
                            Chart().Send(CCM_EXPAND, 5, static_cast<tvplatform::LParam>(hidden));
                    ExpectOutlineStateAsWalked();
                    for (const ChartItemHandle hidden : {inside, above})
                        if (hidden)
                            Chart().Send(CCM_EXPAND, 6, static_cast<tvplatform::LParam>(hidden));
                    Chart().Send(CCM_EXPAND, 4, 0);
                    Chart().Update(CCU_RELAYOUT | CCU_EXTENT, 0);
                }
                break;
            }
            watched = watched || View().KnowsBoxFormats();
            ExpectOutlineStateAsWalked();
            if (step % 8 == 7)
                ExpectSameAsRebuilt();
            else
                ExpectKeptFormatsAsWalked();
        }
        EXPECT_TRUE(watched) << "every text was written from every box";
    }
}
