// Boxes dragged in a network chart or on a Kanban board: the move that changes only the cells
// (or the card order) and the move or copy that also changes the outline, with their undo and
// redo, the field values a drop implies and the hints.
#include "DocumentFixture.h"

#include "document/CopyNetworkTasksAction.h"
#include "document/MoveNetworkTasksAction.h"
#include "document/NetworkMoveCells.h"
#include "netlayout/NetworkGridEdits.h"
#include "records/ProjectRecords.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class NetworkMoveActionsTest : public DocumentTest
{
protected:
    // Summaries 1 and 4 with tasks 2, 3 and 5, 6, and a chart of the network style (a board
    // with `kanban`) with a lane for each summary. Cells as "key:group/band/row,column":
    // 2:1/1/0,0  3:1/2/0,0  5:4/1/0,0  6:4/2/1,0; the chart is not locked.
    void MakeChart(bool kanban)
    {
        NewDocument();
        MakeOutline({1, 2, 2, 1, 2, 2});
        Records().TaskList().SetNextUniqueId(7);
        m_style = dynamic_cast<CNetworkViewStyle*>(Doc().GetViewManager().AddNewView(kanban ? 5 : 1, 0));
        ASSERT_NE(m_style, nullptr);
        m_style->m_groupStyle.m_show = true;
        m_style->m_groups.push_back(std::make_unique<CGroup>(1, "T1"));
        m_style->m_groups.push_back(std::make_unique<CGroup>(4, "T4"));
        m_style->m_groups.back()->firstRow = 1;
        Place(2, 1, 1, 0, 0);
        Place(3, 1, 2, 0, 0);
        Place(5, 4, 1, 0, 0);
        Place(6, 4, 2, 1, 0);
        m_style->m_locked = false;
        if (kanban)
            m_style->m_cardSequence = {2, 3, 5, 6};
        m_view.hints.clear();
    }
    void Place(TaskKey key, int group, int band, int row, int column)
    {
        auto record = std::make_unique<CTaskPosition>();
        record->uid = key;
        record->rowIndex = Records().FindRowOfTaskKey(key);
        record->group = group;
        record->band = band;
        record->row = row;
        record->column = column;
        m_style->m_positions.push_back(std::move(record));
    }
    // Every layout record in list order.
    std::string Cells() const
    {
        std::string text;
        for (const auto& r : m_style->m_positions)
            text += (text.empty() ? "" : "  ") + std::to_string(r->uid) + ":" + std::to_string(r->group) + "/" +
                    std::to_string(r->band) + "/" + std::to_string(r->row) + "," + std::to_string(r->column);
        return text;
    }
    // The groups that are hidden or closed, as "id" words.
    std::string HiddenGroups() const
    {
        std::string text;
        for (const auto& group : m_style->m_groups)
            if (group->hide || !group->cont)
                text += (text.empty() ? "" : " ") + std::to_string(group->id);
        return text;
    }
    const CTaskPosition* Record(TaskKey key) const
    {
        for (const auto& record : m_style->m_positions)
            if (record->uid == key)
                return record.get();
        return nullptr;
    }
    // Cells after for every task: the target group and band, a row and a column each.
    static SNetworkMoveCells After(int group, int band, std::vector<int> rows, std::vector<int> columns)
    {
        SNetworkMoveCells cells;
        cells.groupAfter = group;
        cells.bandAfter = band;
        cells.rowsAfter = std::move(rows);
        cells.columnsAfter = std::move(columns);
        return cells;
    }
    static void AddTextEdit(SNetworkMoveCells& cells, TaskKey key, const std::string& before, const std::string& after)
    {
        cells.fieldKeys.push_back(key);
        cells.fieldIds.push_back(FID_TEXT1);
        cells.oldTexts.push_back(before);
        cells.newTexts.push_back(after);
    }

    const RecordingView::Hint& LastHint() const { return m_view.hints.back(); }

    static constexpr const char* kStart = "2:1/1/0,0  3:1/2/0,0  5:4/1/0,0  6:4/2/1,0";
    CNetworkViewStyle* m_style = nullptr;
};

// ---- Boxes moved to other cells ------------------------------------------------------------------

TEST_F(NetworkMoveActionsTest, BoxesMovedToOtherCellsComeBackOnUndo)
{
    struct SCase
    {
        const char* name;
        std::vector<TaskKey> tasks;
        SNetworkMoveCells cells;
        const char* after;
        const char* hiddenBefore; // groups hidden before the drop ("" none)
    };
    std::vector<SCase> cases;
    {
        // A row inserted at the top of lane 4 moves both of its boxes down, in both bands.
        SCase c{"into another lane over an inserted row", {2}, After(4, 1, {0}, {0}),
                "2:4/1/0,0  3:1/2/0,0  5:4/1/1,0  6:4/2/2,0", ""};
        c.cells.insertRow = 0;
        c.cells.rowCount = 1;
        AddTextEdit(c.cells, 2, "", "T4");
        cases.push_back(c);
    }
    {
        // A column inserted into band 2 moves that band's boxes of every lane to the right.
        SCase c{"two boxes into another band over an inserted column", {5, 6}, After(1, 2, {1, 1}, {0, 1}),
                "2:1/1/0,0  3:1/2/0,1  5:1/2/1,0  6:1/2/1,1", ""};
        c.cells.insertColumn = 0;
        c.cells.columnCount = 1;
        cases.push_back(c);
    }
    {
        // The lane the box goes into is shown again; no other box moves.
        SCase c{"into a hidden lane", {3}, After(4, 1, {2}, {0}), "2:1/1/0,0  3:4/1/2,0  5:4/1/0,0  6:4/2/1,0", "4"};
        cases.push_back(c);
    }
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChart(false);
        if (*c.hiddenBefore) {
            m_style->m_groups.back()->hide = true;
            m_style->m_groups.back()->cont = false;
        }
        ASSERT_TRUE(Doc().MoveNetworkTasks(*m_style, c.tasks, c.cells));
        EXPECT_EQ(Cells(), c.after);
        EXPECT_TRUE(m_style->m_locked);
        EXPECT_EQ(HiddenGroups(), "");
        for (std::size_t i = 0; i < c.cells.fieldKeys.size(); ++i)
            EXPECT_EQ(Text(c.cells.fieldKeys[i], FID_TEXT1), c.cells.newTexts[i]);
        EXPECT_EQ(UndoText(), "Undo Move Tasks");

        Doc().OnEditUndo();
        EXPECT_EQ(Cells(), kStart);
        EXPECT_FALSE(m_style->m_locked) << "the chart was not locked before";
        for (std::size_t i = 0; i < c.cells.fieldKeys.size(); ++i)
            EXPECT_EQ(Text(c.cells.fieldKeys[i], FID_TEXT1), c.cells.oldTexts[i]);

        Doc().OnEditRedo();
        EXPECT_EQ(Cells(), c.after);
        EXPECT_TRUE(m_style->m_locked);
    }
}

TEST_F(NetworkMoveActionsTest, ALockedChartStaysLockedAndAMilestoneLaneMarksItsBoxes)
{
    MakeChart(false);
    m_style->m_locked = true;
    ASSERT_TRUE(Doc().MoveNetworkTasks(*m_style, {3}, After(-3, 1, {0}, {0})));
    ASSERT_NE(Record(3), nullptr);
    EXPECT_TRUE(Record(3)->milestone);
    Doc().OnEditUndo();
    EXPECT_TRUE(m_style->m_locked);
    EXPECT_FALSE(Record(3)->milestone);
    EXPECT_EQ(Cells(), kStart);
}

TEST_F(NetworkMoveActionsTest, CardsTakeTheNewOrderAndGetTheOldOneBack)
{
    MakeChart(true);
    SNetworkMoveCells cells = After(4, 1, {0}, {0});
    cells.orderAfter = {6, 2, 3, 5};
    AddTextEdit(cells, 6, "", "Doing");
    ASSERT_TRUE(Doc().MoveNetworkTasks(*m_style, {6}, cells));
    EXPECT_EQ(m_style->m_cardSequence, (std::vector<TaskKey>{6, 2, 3, 5}));
    EXPECT_EQ(Cells(), kStart) << "a board's cells follow its card order, not the drop";
    EXPECT_EQ(Text(6, FID_TEXT1), "Doing");
    Doc().OnEditUndo();
    EXPECT_EQ(m_style->m_cardSequence, (std::vector<TaskKey>{2, 3, 5, 6}));
    EXPECT_EQ(Text(6, FID_TEXT1), "");
    Doc().OnEditRedo();
    EXPECT_EQ(m_style->m_cardSequence, (std::vector<TaskKey>{6, 2, 3, 5}));
}

// Do and Undo end with the network hint naming the first task and the tasks (as many as the
// hint count allows); its result tells whether a field value was stored. An open edit ends first.
TEST_F(NetworkMoveActionsTest, TheNetworkHintNamesTheTasksAndTheStoredValues)
{
    struct SCase
    {
        const char* name;
        bool withEdit;
        int hintCount;
        std::vector<std::uint64_t> ids;
        int result;
    };
    const SCase cases[] = {
        {"cells only", false, -1, {5, 6}, -1},
        {"with a field value", true, -1, {5, 6}, 1},
        {"the hint cut to one task", false, 1, {5}, -1},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChart(false);
        SNetworkMoveCells cells = After(1, 1, {1, 1}, {0, 1});
        if (c.withEdit)
            AddTextEdit(cells, 5, "", "T1");
        CaptureNetworkCellsBefore(*m_style, {5, 6}, cells);
        auto action = std::make_unique<CMoveNetworkTasksAction>(m_style, std::vector<TaskKey>{5, 6}, cells);
        action->m_hintCount = c.hintCount;
        Doc().GetActionManager().AddAndDo(std::move(action));
        for (const bool undo : {false, true}) {
            SCOPED_TRACE(undo ? "undo" : "do");
            ASSERT_GE(m_view.hints.size(), 2u);
            EXPECT_EQ(m_view.hints.front().code, HINT_COMMIT_EDIT);
            EXPECT_EQ(LastHint().code, HINT_NETWORK_POSITIONS_CHANGED);
            EXPECT_EQ(LastHint().value, 5);
            EXPECT_EQ(LastHint().ids, c.ids);
            EXPECT_EQ(LastHint().result, c.result);
            m_view.hints.clear();
            Doc().OnEditUndo();
        }
    }
}

// A field value the schedule depends on reschedules; undoing it puts the dates back.
TEST_F(NetworkMoveActionsTest, AScheduleFieldValueReschedules)
{
    MakeChart(false);
    const std::string finish = Text(2, FID_FINISH);
    const std::string duration = Text(2, FID_DURATION);
    SNetworkMoveCells cells = After(4, 1, {2}, {0});
    cells.fieldKeys = {2};
    cells.fieldIds = {FID_DURATION};
    cells.oldTexts = {duration};
    cells.newTexts = {"3d"};
    ASSERT_TRUE(Doc().MoveNetworkTasks(*m_style, {2}, cells));
    EXPECT_NE(Text(2, FID_FINISH), finish);
    Doc().OnEditUndo();
    EXPECT_EQ(Text(2, FID_FINISH), finish);
}

// The chart's style deleted: the field values still follow Do and Undo, and nothing is placed.
TEST_F(NetworkMoveActionsTest, WithoutItsStyleOnlyTheFieldValuesFollow)
{
    MakeChart(false);
    SNetworkMoveCells cells = After(4, 1, {0}, {0});
    AddTextEdit(cells, 2, "", "T4");
    ASSERT_TRUE(Doc().MoveNetworkTasks(*m_style, {2}, cells));
    Doc().OnEditUndo();
    CViewManager& views = Doc().GetViewManager();
    views.RemoveView(*m_style).reset();
    m_style = nullptr;
    Doc().OnEditRedo();
    EXPECT_EQ(Text(2, FID_TEXT1), "T4");
    Doc().OnEditUndo();
    EXPECT_EQ(Text(2, FID_TEXT1), "");
}

// ---- Boxes whose tasks move or are copied in the outline --------------------------------------

TEST_F(NetworkMoveActionsTest, CopiesAndMovesPlaceTheBoxesAndUndoTakesThemBack)
{
    struct SCase
    {
        const char* name;
        int mode;
        TaskKey target;
        bool copy;
        const char* outline;  // keys in outline order after the step
        const char* cells;    // the layout records after the step
        const char* label;
        TaskKey edited;       // the task that took the lane's field value
    };
    const SCase cases[] = {
        // The copy (key 7) gets its own box in the cell; the original keeps its box and value.
        {"a copy after the lane's last task", IP_AFTER_SUBTREE, 6, true, "1 2 3 4 5 6 7",
         "2:1/1/0,0  3:1/2/0,0  5:4/1/0,0  6:4/2/1,0  7:4/2/2,0", "Undo Copy Task", 7},
        {"a move under the lane's summary", IP_FIRST_CHILD, 4, false, "1 3 4 2 5 6",
         "2:4/2/2,0  3:1/2/0,0  5:4/1/0,0  6:4/2/1,0", "Undo Move Task", 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChart(false);
        SNetworkMoveCells cells = After(4, 2, {2}, {0});
        AddTextEdit(cells, 2, "", "T4");
        ASSERT_TRUE(Doc().CopyNetworkTasks(c.mode, c.target, *m_style, {2}, c.copy, {2}, cells));
        EXPECT_EQ(OutlineWords(false, false), c.outline);
        EXPECT_EQ(Cells(), c.cells);
        EXPECT_TRUE(m_style->m_locked);
        EXPECT_EQ(Text(c.edited, FID_TEXT1), "T4");
        if (c.copy) {
            EXPECT_EQ(Text(2, FID_TEXT1), "") << "the original keeps its value";
        }
        EXPECT_EQ(UndoText(), c.label);
        EXPECT_EQ(LastHint().code, c.copy ? HINT_TASKS_COPIED : HINT_TASKS_MOVED);

        Doc().OnEditUndo();
        EXPECT_EQ(OutlineWords(false, false), "1 2 3 4 5 6");
        EXPECT_EQ(Cells(), kStart) << "the copy's box goes with it, a moved box goes back";
        EXPECT_FALSE(m_style->m_locked);
        EXPECT_EQ(Text(2, FID_TEXT1), "");
        EXPECT_EQ(LastHint().code, HINT_RECALCULATE);

        Doc().OnEditRedo();
        EXPECT_EQ(OutlineWords(false, false), c.outline);
        EXPECT_EQ(Cells(), c.cells) << "the copy is made again under the same key";
        EXPECT_EQ(Text(c.edited, FID_TEXT1), "T4");
    }
}

TEST_F(NetworkMoveActionsTest, CardsMovedOrCopiedTakeTheirPlaceInTheBoardsOrder)
{
    struct SCase
    {
        const char* name;
        int mode;
        TaskKey target;
        bool copy;
        int insert;
        std::vector<TaskKey> given; // the order after that the drop computed (a move only)
        std::vector<TaskKey> order;
    };
    const SCase cases[] = {
        {"a copy before the second card", IP_AFTER_SUBTREE, 6, true, 1, {}, {2, 7, 3, 5, 6}},
        {"a copy at the end", IP_AFTER_SUBTREE, 6, true, -1, {}, {2, 3, 5, 6, 7}},
        {"a move before the last card", IP_FIRST_CHILD, 4, false, 3, {}, {3, 5, 2, 6}},
        {"a move with its order given", IP_FIRST_CHILD, 4, false, -1, {5, 2, 3, 6}, {5, 2, 3, 6}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeChart(true);
        SNetworkMoveCells cells;
        cells.kanbanInsert = c.insert;
        cells.orderAfter = c.given;
        ASSERT_TRUE(Doc().CopyNetworkTasks(c.mode, c.target, *m_style, {2}, c.copy, {2}, cells));
        EXPECT_EQ(m_style->m_cardSequence, c.order);
        Doc().OnEditUndo();
        EXPECT_EQ(m_style->m_cardSequence, (std::vector<TaskKey>{2, 3, 5, 6}));
        Doc().OnEditRedo();
        EXPECT_EQ(m_style->m_cardSequence, c.order);
    }
}

TEST_F(NetworkMoveActionsTest, NothingToPlaceMakesNoStep)
{
    MakeChart(false);
    const SNetworkMoveCells cells = After(4, 1, {0}, {0});
    EXPECT_FALSE(Doc().MoveNetworkTasks(*m_style, {}, cells));
    EXPECT_FALSE(Doc().CopyNetworkTasks(IP_AFTER_SUBTREE, 99, *m_style, {2}, true, {2}, cells)) << "no target";
    EXPECT_FALSE(Doc().CopyNetworkTasks(IP_AFTER_SUBTREE, 0, *m_style, {2}, true, {2}, cells))
        << "beside the project summary task";
    EXPECT_FALSE(Doc().CopyNetworkTasks(IP_AFTER_SUBTREE, 6, *m_style, {99}, true, {99}, cells)) << "no task";
    EXPECT_FALSE(Doc().GetActionManager().CanUndo());
    EXPECT_EQ(Cells(), kStart);
}

// ---- The board's card order with placed cards ---------------------------------------------------

TEST(KanbanOrderTest, CardsGoBeforeTheEntryAtTheInsertPosition)
{
    struct SCase
    {
        const char* name;
        std::vector<TaskKey> before;
        int position;
        std::vector<TaskKey> keys;
        std::vector<TaskKey> after;
    };
    const SCase cases[] = {
        {"new cards in the middle", {1, 2, 3}, 1, {8, 9}, {1, 8, 9, 2, 3}},
        {"at the end", {1, 2, 3}, -1, {8}, {1, 2, 3, 8}},
        {"past the end", {1, 2, 3}, 7, {8}, {1, 2, 3, 8}},
        {"a card moved forward leaves its place", {1, 2, 3, 4}, 3, {1}, {2, 3, 1, 4}},
        {"a card moved back leaves its place", {1, 2, 3, 4}, 0, {4}, {4, 1, 2, 3}},
        {"no manual order stays none", {}, 0, {8}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ComputeKanbanOrder(c.before, c.position, c.keys), c.after);
    }
}

} // namespace
