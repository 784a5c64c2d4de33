// The network chart and the Kanban board after edits that name the tasks they changed: their
// boxes must stand as a chart rebuilt from scratch over the same plan would place them, with the
// same texts.
#include "../chartviews/ChartEditTable.h"
#include "../chartviews/ChartSnapshot.h"
#include "NetworkViewFixture.h"

#include "chartctl/VandrelWnd.h"
#include "netlayout/NetworkLayout.h"

#include "document/ProjectUpdateHint.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/ViewManager.h"

#include <algorithm>
#include <functional>
#include <random>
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
        // The board's bands are by % complete: the card goes into another band.
        {"% complete moves a card into another band", HINT_ROWS_CHANGED, {3}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 3, FID_PERCENT_COMPLETE, "60"); }},
        {"% complete of a card of the same size", HINT_TASK_CHANGED, {2}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 2, FID_PERCENT_COMPLETE, "100"); }},
        // A summary without links has no box; one that gets a link (as a read file may give it)
        // gets a box, a card on the board.
        {"a summary linked to a task gets a box", HINT_ROWS_CHANGED, {6, 1}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { r.AddLink(1, 6, 1, 0); }},
        {"its link taken out again", HINT_ROWS_CHANGED, {6, 1}, C::kLinks | C::kTexts,
         [](CProjectRecords& r) { r.DeleteLinksOfTasks({1}); }},
        // A summary without links has no box: its name shows as its lane's header.
        {"a summary's name, its lane's header", HINT_TASK_CHANGED, {1}, C::kTexts,
         [](CProjectRecords& r) { SetField(r, 1, FID_NAME, "T9"); }},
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

// The lines the chart holds, in its list's (the paint's) order: each end by its item's row, the
// line's style, route, label and capsule. The view sends them again after each layout, in one
// message that rewrites the chart's lines where they stand.
std::vector<std::string> ChartLinesOf(const CZEZadoCtrl& chart)
{
    std::vector<std::string> lines;
    const vandrel::CVandrelWnd* window = vandrel::CVandrelWnd::FromHandle(chart.GetSafeHwnd());
    if (!window)
        return lines;
    const auto row = [](const vandrel::CTreeItem* item) {
        return item ? std::to_string(item->m_userValue) : std::string("-");
    };
    for (const auto& link : window->m_links) {
        const vandrel::CLink& l = *link;
        std::string line = row(l.m_first) + ">" + row(l.m_second) + " own " + row(l.m_firstOwner) + "," +
                           row(l.m_secondOwner) + " colour " + std::to_string(l.m_line.m_color) + " style " +
                           std::to_string(l.m_line.m_style) + " width " + std::to_string(l.m_line.m_width) +
                           " route " + std::to_string(l.m_routeKind) + ":";
        for (const tvplatform::PointI& p : l.m_routePoints)
            line += " " + std::to_string(p.x) + "," + std::to_string(p.y);
        line += " label " + (l.m_label ? *l.m_label : std::string("none")) + " " + std::to_string(l.m_labelX) + "," +
                std::to_string(l.m_labelY) + " box " + (l.m_boxText ? *l.m_boxText : std::string("none")) + " " +
                std::to_string(l.m_boxRect.left) + "," + std::to_string(l.m_boxRect.top) + " layer " +
                std::to_string(l.m_layer);
        lines.push_back(line);
    }
    return lines;
}

// The background grid's text: the lane headers and band titles, tab-separated.
std::string GridText(const CZEZadoCtrl& chart)
{
    ChartItemRecord record;
    record.mask = CCIF_TEXT;
    record.item = chart.GetNextItem(22, 0);
    return record.item && chart.Send(CCM_GETITEM, 0, &record) && record.text ? record.text : std::string();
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
        const std::vector<std::string> updatedChartLines = ChartLinesOf(Chart());
        const std::string updatedGrid = GridText(Chart());
        View().SaveGroupState(); // as the view keeps it when it goes
        DestroyView();
        CreateView();
        ExpectSameChart(updated, TakeChartSnapshot(Chart()));
        EXPECT_EQ(updatedLines, LinesOf(Style()));
        EXPECT_EQ(updatedChartLines, ChartLinesOf(Chart())) << "the lines the chart holds";
        EXPECT_EQ(updatedChartLines.size(), updatedLines.size()) << "a routed line the chart does not hold";
        EXPECT_EQ(updatedGrid, GridText(Chart())) << "the lane headers";
    }

    // Each structure edit on a new document in each kind of chart; `fields`, when given, are
    // the fields every box shows. The network chart and the board follow the edit item by item
    // (their root item stays).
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
                // Item by item: the root stays, and the items stand in the outline's tree (a
                // path that only lays the boxes out again leaves the old tree).
                EXPECT_TRUE(rootKept) << "the chart was built again";
                EXPECT_EQ(updatedTree, TakeChartTree(Chart()));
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

namespace {

// A generated plan for the random edits: lanes of two to seven tasks below a summary each (now
// and then a task one level deeper), one to three days each, so that many tasks start together;
// links inside lanes and across them, forward by key.
void MakeGeneratedPlan(std::mt19937& random, std::vector<int>& levels, int fewestLanes = 3)
{
    levels.clear();
    const int lanes = fewestLanes + static_cast<int>(random() % 4);
    for (int lane = 0; lane < lanes; ++lane) {
        levels.push_back(1);
        const int tasks = 2 + static_cast<int>(random() % 6);
        for (int task = 0; task < tasks; ++task)
            levels.push_back(levels.back() == 2 && random() % 5 == 0 ? 3 : 2);
    }
}

// How a generated plan is linked: the longest task in days, the links per task in percent of the
// tasks, and whether links take every type (else one in six is start-to-start, the rest
// finish-to-start).
struct PlanLinks
{
    int longestDays = 3;
    int linksPercent = 100;
    bool everyType = false;
    int constrainedPercent = 0; // tasks that start no earlier than another task's finish
};

void LinkGeneratedPlan(CProjectRecords& records, std::mt19937& random, int count, const PlanLinks& mix = {})
{
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        records.GetTaskDataAt(i)->SetDuration(
            FID_DURATION, MakePackedDuration(480 * (1 + static_cast<int>(random() % static_cast<unsigned>(mix.longestDays))), DU_DAYS));
    const int links = (count + static_cast<int>(random() % count)) * mix.linksPercent / 100;
    for (int k = 0; k < links; ++k) {
        const TaskKey a = 1 + static_cast<TaskKey>(random() % static_cast<unsigned>(count));
        const TaskKey b = 1 + static_cast<TaskKey>(random() % static_cast<unsigned>(count));
        const auto summary = [&](TaskKey key) {
            return records.GetTaskDataAt(records.FindTaskIndexByUid(key))->GetFlag(FID_SUMMARY) != 0;
        };
        if (a < b && !summary(a) && !summary(b) && !records.Links().LinkExists(a, b))
            records.AddLink(a, b, mix.everyType ? static_cast<int>(random() % 4) : random() % 6 == 0 ? 3 : 1, 0);
    }
    records.CalculateSchedule(0);
    if (mix.constrainedPercent == 0)
        return;
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i) {
        if (static_cast<int>(random() % 100) >= mix.constrainedPercent ||
            records.GetTaskDataAt(i)->GetFlag(FID_SUMMARY) != 0)
            continue;
        const int other = 1 + static_cast<int>(random() % static_cast<unsigned>(records.TaskList().GetTaskCount() - 1));
        const std::string finish = records.TaskFieldTextByIndex(other, FID_FINISH, FIELD_FORMAT_PLAIN);
        records.SetTaskFieldFromText(i, FID_START, finish, true);
    }
    records.CalculateSchedule(0);
}

// A detail task (not a summary) picked at random; 0 when the plan has none.
TaskKey RandomDetailTask(CProjectRecords& records, std::mt19937& random)
{
    std::vector<TaskKey> keys;
    for (int i = 1; i < records.TaskList().GetTaskCount(); ++i)
        if (!records.GetTaskDataAt(i)->GetFlag(FID_SUMMARY) != 0)
            keys.push_back(records.GetTaskDataAt(i)->UniqueId());
    return keys.empty() ? 0 : keys[random() % keys.size()];
}

// One random edit through the document, as a user makes it; its words for the trace.
std::string RandomEdit(CProjectDocument& document, std::mt19937& random)
{
    CProjectRecords& records = document.GetRecords();
    const TaskKey key = RandomDetailTask(records, random);
    if (key == 0)
        return "none";
    const int row = records.FindRowOfTaskKey(key);
    const CTaskData* task = records.Rows().GetRowTask(row);
    const std::string id = std::to_string(task->Id());
    switch (random() % 9) {
    case 0: {
        // A link from a task some rows above, inside the lane or across its border.
        const std::string before = records.TaskFieldTextByIndex(records.FindTaskIndexByUid(key), FID_PREDECESSORS,
                                                                FIELD_FORMAT_PLAIN);
        const int predecessor = std::max(1, task->Id() - 1 - static_cast<int>(random() % 6));
        document.EditTaskField(row, FID_PREDECESSORS, (before.empty() ? "" : before + ",") + std::to_string(predecessor), 0);
        return "link " + std::to_string(predecessor) + " to " + id;
    }
    case 1:
        document.EditTaskField(row, FID_PREDECESSORS, "", 0);
        return "links into " + id + " taken out";
    case 2:
        document.InsertTask(key, IP_AFTER_SUBTREE, 0);
        return "insert after " + id;
    case 3:
        document.InsertTask(key, IP_BEFORE, 0);
        return "insert before " + id;
    case 4:
        document.EditTaskField(row, FID_OUTLINE_LEVEL, std::to_string(task->OutlineLevel() + 1), 0);
        return "indent " + id;
    case 5:
        document.EditTaskField(row, FID_OUTLINE_LEVEL, std::to_string(std::max(1, task->OutlineLevel() - 1)), 0);
        return "outdent " + id;
    case 6:
        document.EditTaskField(row, FID_DURATION, std::to_string(1 + random() % 4) + "d", 0);
        return "duration of " + id;
    case 7:
        document.EditTaskField(row, FID_PERCENT_COMPLETE, std::to_string(25 * (random() % 5)), 0);
        return "% complete of " + id;
    default:
        document.OnEditUndo();
        return "undo";
    }
}

// Mostly edits of fields (durations, % complete, names), which the layout after an edit follows
// lane by lane, now and then any other edit of RandomEdit.
std::string RandomFieldEdit(CProjectDocument& document, std::mt19937& random)
{
    CProjectRecords& records = document.GetRecords();
    const TaskKey key = RandomDetailTask(records, random);
    if (key == 0)
        return "none";
    const int row = records.FindRowOfTaskKey(key);
    const std::string id = std::to_string(records.Rows().GetRowTask(row)->Id());
    switch (random() % 10) {
    case 0:
    case 1:
    case 2:
        document.EditTaskField(row, FID_DURATION, std::to_string(1 + random() % 4) + "d", 0);
        return "duration of " + id;
    case 3:
    case 4: {
        // The start on another task's finish: ties of dates with it.
        const int other = 1 + static_cast<int>(random() % static_cast<unsigned>(records.TaskList().GetTaskCount() - 1));
        document.EditTaskField(row, FID_START, records.TaskFieldTextByIndex(other, FID_FINISH, FIELD_FORMAT_PLAIN), 0);
        return "start of " + id + " on the finish of task " + std::to_string(other);
    }
    case 5:
        document.EditTaskField(row, FID_PERCENT_COMPLETE, std::to_string(25 * (random() % 5)), 0);
        return "% complete of " + id;
    case 6: {
        // A summary's name: its lane's header.
        const int parent = records.GetParentRow(row);
        if (parent <= 0)
            return "no summary";
        document.EditTaskField(parent, FID_NAME, "Lane " + id, 0);
        return "name of the summary of " + id;
    }
    default:
        return RandomEdit(document, random);
    }
}

} // namespace

// Random edits through the document on generated plans, one to three at a time, each time
// compared with a chart built anew: links inside and across lanes, inserts at the start, inside
// and at the end of lanes, indents and outdents over lane borders, dates, the board's bands and
// undo, in every kind of chart.
TEST_F(NetworkChangedBoxesTest, RandomEditsOnGeneratedPlansLeaveTheChartAsARebuildShowsIt)
{
    for (const ChartKind& kind : Kinds())
        for (unsigned seed = 1; seed <= 8; ++seed) {
            std::mt19937 random(seed);
            DestroyView();
            NewDocument();
            std::vector<int> levels;
            MakeGeneratedPlan(random, levels);
            MakeOutline(levels);
            LinkGeneratedPlan(Records(), random, static_cast<int>(levels.size()));
            Records().TaskList().SetNextUniqueId(1000);
            SelectView(kind.viewKind, kind.grouping);
            CreateView();
            std::string done;
            for (int round = 0; round < 10; ++round) {
                const int edits = 1 + static_cast<int>(random() % 3);
                for (int edit = 0; edit < edits; ++edit)
                    done += RandomEdit(Doc(), random) + "; ";
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + kind.name + ": " + done);
                ExpectSameAsRebuilt();
                if (HasFailure())
                    return;
            }
        }
}

// A Duration that moves the critical path keeps every box's size, yet the lines change their
// style and the chains their order. The chart used to keep its old layout whenever no box changed
// size, so the lines kept their old critical style and the boxes their old order.
TEST_F(NetworkChangedBoxesTest, ADurationThatMovesTheCriticalPathLeavesTheLinesAsARebuildShowsThem)
{
    for (const ChartKind& kind : Kinds()) {
        SCOPED_TRACE(kind.name);
        DestroyView();
        NewDocument();
        MakeOutline({1, 1, 1, 1, 1});
        Link(1, 2);
        Link(1, 3);
        Link(2, 4);
        Link(3, 4);
        Link(4, 5);
        Records().CalculateSchedule(0);
        SelectView(kind.viewKind, kind.grouping);
        // Boxes that show only the name: no box changes its size.
        CViewManager& views = Doc().GetViewManager();
        for (const int box : {0, 1}) {
            CGridStyle& grid = views.GetViewAt(views.FindFirstViewOfKind(kind.viewKind))->GetFieldGrid(box);
            grid.Resize(1, 1);
            grid.CellAt(0).m_field = FID_NAME;
        }
        CreateView();
        Doc().EditTaskField(Records().FindRowOfTaskKey(3), FID_DURATION, "3d", 0);
        ExpectSameAsRebuilt();
        Doc().EditTaskField(Records().FindRowOfTaskKey(2), FID_DURATION, "5d", 0);
        ExpectSameAsRebuilt();
    }
}

// Field edits lay out again only the lanes they reach; each such pass is compared with a whole
// pass over a copy of the style (every record's cell and values, every group), on generated plans
// with many lanes, tasks of one to three days (ties of dates) and links inside and across lanes,
// in the date order and critical first, with link and structure edits and undo between them, and
// the chart with a rebuilt one.
TEST_F(NetworkChangedBoxesTest, LanesLaidOutAgainAfterFieldEditsGiveWhatAWholePassGives)
{
    SetEditLayoutCheck(true);
    for (const int arrangement : {0, 1})
    for (const bool grouping : {false, true})
        for (unsigned seed = 1; seed <= 30; ++seed) {
            std::mt19937 random(seed);
            DestroyView();
            NewDocument();
            std::vector<int> levels;
            MakeGeneratedPlan(random, levels, 6 + static_cast<int>(seed % 5));
            MakeOutline(levels);
            // Odd seeds: fewer links of every type, longer tasks, starts on other tasks' finishes,
            // so that many boxes are placed by their dates and a date edit moves boxes of other
            // lanes.
            const PlanLinks mix = seed % 2 ? PlanLinks{6, 40, true, 30} : PlanLinks{};
            LinkGeneratedPlan(Records(), random, static_cast<int>(levels.size()), mix);
            Records().TaskList().SetNextUniqueId(1000);
            SelectView(1, grouping);
            CViewManager& views = Doc().GetViewManager();
            static_cast<CNetworkViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(1)))->m_arrangement = arrangement;
            CreateView();
            std::string done;
            for (int round = 0; round < 12; ++round) {
                const int edits = 1 + static_cast<int>(random() % 3);
                for (int edit = 0; edit < edits; ++edit)
                    done += RandomFieldEdit(Doc(), random) + "; ";
                SCOPED_TRACE(std::string("seed ") + std::to_string(seed) + (grouping ? " grouped" : "") +
                             (arrangement == 1 ? ", critical first: " : ": ") + done);
                ASSERT_EQ(EditLayoutMismatches(), 0);
                ExpectSameAsRebuilt();
                if (HasFailure())
                    return SetEditLayoutCheck(false);
            }
        }
    // The edits took the lanes' path often enough to mean something, and the geometry after
    // them followed the last one as often (each such pass compared with a whole one).
    EXPECT_GT(EditLayoutPasses(), 100);
    EXPECT_GT(EditGeometryPasses(), 300);
    SetEditLayoutCheck(false);
}

// A box without predecessors is placed by the dates of the box before it: the one of the nearest
// row above it placed before it, or without one the box placed just before it. When that box is
// in another lane and only its finish changes, the box moves (it no longer starts after that
// finish) and so does its successor in a third lane, though neither changed a date.
TEST_F(NetworkChangedBoxesTest, ABoxPlacedFromABoxOfAnotherLaneFollowsThatBoxsNewFinish)
{
    struct Case
    {
        const char* name;
        std::vector<int> levels;
        std::vector<std::pair<TaskKey, TaskKey>> links;
        TaskKey before; // the box the moved box is placed from, which gets longer
        TaskKey moved;  // starts no earlier than the first one's finish
    };
    const Case cases[] = {
        {"from the box of the row above", {1, 2, 1, 2, 1, 2}, {{4, 6}}, 2, 4},
        {"from the box placed just before", {1, 2, 1, 2, 2, 1, 2}, {{4, 5}, {2, 7}}, 5, 2},
    };
    SetEditLayoutCheck(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DestroyView();
        NewDocument();
        MakeOutline(c.levels);
        for (const auto& link : c.links)
            Link(link.first, link.second);
        Records().CalculateSchedule(0);
        Doc().EditTaskField(Records().FindRowOfTaskKey(c.moved), FID_START,
                            Records().TaskFieldTextByIndex(Records().FindTaskIndexByUid(c.before), FID_FINISH, FIELD_FORMAT_PLAIN), 0);
        SelectView(1, true);
        CreateView();
        const auto cell = Cell(c.moved);
        const int passes = EditLayoutPasses();
        Doc().EditTaskField(Records().FindRowOfTaskKey(c.before), FID_DURATION, "3d", 0);
        EXPECT_EQ(EditLayoutPasses(), passes + 1) << "not laid out by lanes";
        EXPECT_NE(Cell(c.moved), cell) << "the box did not move";
        EXPECT_EQ(EditLayoutMismatches(), 0);
        ExpectSameAsRebuilt();
    }
    SetEditLayoutCheck(false);
}

// A second predecessor added to a task that starts no earlier than a later date moves none of its
// dates (the constraint stays: the task has a predecessor), yet the task's box goes beside the new
// predecessor, which stands further right, in another lane.
TEST_F(NetworkChangedBoxesTest, ALinkThatMovesNoDateStillPlacesItsSuccessorBesideItsNewPredecessor)
{
    SetEditLayoutCheck(true);
    MakeOutline({1, 2, 2, 2, 1, 2, 2});
    Link(2, 3);
    Link(3, 4);
    Link(6, 7);
    Records().CalculateSchedule(0);
    Doc().EditTaskField(Records().FindRowOfTaskKey(7), FID_START,
                        Records().TaskFieldTextByIndex(Records().FindTaskIndexByUid(4), FID_FINISH, FIELD_FORMAT_PLAIN), 0);
    SelectView(1, true);
    CreateView();
    const auto cell = Cell(7);
    const std::string start = Records().TaskFieldTextByIndex(Records().FindTaskIndexByUid(7), FID_START, FIELD_FORMAT_PLAIN);
    const int passes = EditLayoutPasses();
    Doc().EditTaskField(Records().FindRowOfTaskKey(7), FID_PREDECESSORS, "6,4", 0);
    EXPECT_EQ(Records().TaskFieldTextByIndex(Records().FindTaskIndexByUid(7), FID_START, FIELD_FORMAT_PLAIN), start);
    EXPECT_EQ(EditLayoutPasses(), passes + 1) << "not laid out by lanes";
    EXPECT_NE(Cell(7), cell) << "the box did not move";
    EXPECT_EQ(EditLayoutMismatches(), 0);
    ExpectSameAsRebuilt();
    SetEditLayoutCheck(false);
}

// A board whose cards go by their starts or finishes: a Duration or a Start typed moves a card
// among the others, as a rebuild orders them; the board's layout stands after a date edit only
// while its cards go by rows.
TEST_F(NetworkChangedBoxesTest, ABoardByDatesOrdersItsCardsAfterADateEditAsARebuildDoes)
{
    for (const int arrangement : {0, 1, 2, 3, 4}) {
        SCOPED_TRACE("arrangement " + std::to_string(arrangement));
        DestroyView();
        NewDocument();
        MakeOutline({1, 2, 2, 2, 1, 2, 2});
        SelectView(5, false);
        CViewManager& views = Doc().GetViewManager();
        static_cast<CNetworkViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(5)))->m_arrangement = arrangement;
        CreateView();
        SetField(Records(), 2, FID_DURATION, "5d");
        Records().CalculateSchedule(0);
        EXPECT_EQ(BoardReadsAsBefore(Style(), Doc(), {2}, false), arrangement == 0);
        SetField(Records(), 2, FID_DURATION, "1d");
        Records().CalculateSchedule(0);
        Doc().EditTaskField(Records().FindRowOfTaskKey(2), FID_DURATION, "5d", 0);
        ExpectSameAsRebuilt();
        Doc().EditTaskField(Records().FindRowOfTaskKey(3), FID_START,
                            Records().TaskFieldTextByIndex(Records().FindTaskIndexByUid(2), FID_FINISH, FIELD_FORMAT_PLAIN), 0);
        ExpectSameAsRebuilt();
    }
}

// Inserts, deletions, indents and outdents on a board place again only the lanes they reach;
// each such pass is compared with a whole pass over a copy of the style (every record's cell and
// values, every group) and the board with a rebuilt one, on generated plans whose cards share
// bands and texts (ties), without and with lanes, under several band settings, with field, link
// and undo edits between them.
TEST_F(NetworkChangedBoxesTest, BoardLanesPlacedAgainAfterStructureEditsGiveWhatAWholePassGives)
{
    struct BandSetting
    {
        const char* name;
        std::function<void(CTimebandStyle&)> apply;
    };
    const BandSetting settings[] = {
        {"% complete bands", [](CTimebandStyle&) {}},
        {"% complete bands, cards of a cell stacked", [](CTimebandStyle& b) { b.m_range = true; }},
        {"text bands, two columns each", [](CTimebandStyle& b) {
             b.m_field = FID_TEXT1;
             b.m_count = 2;
         }},
        {"date bands by start", [](CTimebandStyle& b) {
             b.m_field = FID_START;
             b.m_units = 3;
         }},
    };
    SetEditLayoutCheck(true);
    for (const BandSetting& setting : settings)
        for (const bool grouping : {false, true})
            for (unsigned seed = 1; seed <= 6; ++seed) {
                std::mt19937 random(seed);
                DestroyView();
                NewDocument();
                std::vector<int> levels;
                MakeGeneratedPlan(random, levels, 4 + static_cast<int>(seed % 3));
                MakeOutline(levels);
                LinkGeneratedPlan(Records(), random, static_cast<int>(levels.size()), seed % 2 ? PlanLinks{3, 30} : PlanLinks{});
                const char* texts[] = {"", "a", "B", "b"};
                for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
                    Records().SetTaskFieldFromText(i, FID_TEXT1, texts[random() % 4], true);
                Records().TaskList().SetNextUniqueId(1000);
                SelectView(5, grouping);
                CViewManager& views = Doc().GetViewManager();
                auto* style = static_cast<CNetworkViewStyle*>(views.GetViewAt(views.FindFirstViewOfKind(5)));
                style->m_bandStyle.m_show = true;
                setting.apply(style->m_bandStyle);
                // Cards with fills of their own, which the per-task formats
                // written after each edit from the watched cards alone must keep as a walk over
                // every card does.
                std::string formats = "<nd_diff>";
                for (int card = 0; card < 3; ++card)
                    formats += "<boxdiff id=\"" + std::to_string(RandomDetailTask(Records(), random)) +
                               (card == 2 ? "\"><border bkcolor=\"#00FF00\"/></boxdiff>"
                                          : "\"><border bkcolor=\"#FF0000\"/></boxdiff>");
                style->SetOverrides(formats + "</nd_diff>");
                CreateView();
                std::string done;
                for (int round = 0; round < 10; ++round) {
                    const int edits = 1 + static_cast<int>(random() % 3);
                    for (int edit = 0; edit < edits; ++edit) {
                        if (random() % 5 == 0) {
                            const TaskKey key = RandomDetailTask(Records(), random);
                            const int index = key ? Records().FindTaskIndexByUid(key) : -1;
                            Doc().DeleteTasks({index}, random() % 2 == 0, 0, nullptr, nullptr);
                            done += "delete " + std::to_string(key) + "; ";
                        } else {
                            done += RandomEdit(Doc(), random) + "; ";
                        }
                    }
                    SCOPED_TRACE(std::string(setting.name) + (grouping ? ", lanes" : "") + ", seed " +
                                 std::to_string(seed) + ": " + done);
                    // The cards' own formats written once more, so that the board built again
                    // takes them.
                    Broadcast(HINT_COMMIT_EDIT);
                    ASSERT_EQ(EditLayoutMismatches(), 0);
                    ExpectSameAsRebuilt();
                    if (HasFailure())
                        return SetEditLayoutCheck(false);
                }
            }
    // The structure edits took the lanes' path often enough to mean something; the geometry
    // after them followed the last pass, and the per-task formats were written from the watched
    // cards alone, as often (each compared with a whole pass or a walk over every card).
    EXPECT_GT(EditLayoutPasses(), 150);
    EXPECT_GT(EditGeometryPasses(), 300);
    EXPECT_GT(EditFormatPasses(), 300);
    SetEditLayoutCheck(false);
}
