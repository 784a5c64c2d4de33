/*
 * Tests the network view from outside: a test builds an outline with links, sends hints through
 * the document or commands through OnCommand, then reads the outcome from the style's layout
 * records, the chart control, command queries and the scripted user interface. Commands that
 * change the style are checked through Undo and Redo against saved cells. The trace walk, the
 * trace dialog and the group button geometry are also tested on their own, and the last tests
 * cover the lanes of a grouped chart. Where a test writes layout or trace fields directly, a
 * broadcast has to follow before the chart is laid out by them.
 */
#include "NetworkViewFixture.h"

#include "document/ActionManager.h"
#include "document/CommandUpdate.h"
#include "graphics/DeviceContext.h"
#include "netlayout/NetworkLayout.h"
#include "network/NetworkGroupButtons.h"
#include "network/NetworkLayoutCommands.h"
#include "network/NetworkTrace.h"
#include "network/NetworkViewHost.h"
#include "network/TraceDlg.h"
#include "platform/CommandIds.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkPositions.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class ProjectNetworkViewTest : public NetworkViewTest
{
protected:
    std::unordered_set<TaskKey> Trace(TaskKey key, bool forwards, bool critical, int depth)
    {
        std::unordered_set<TaskKey> reached;
        TraceLinks(Doc(), key, forwards, critical, depth, reached);
        return reached;
    }
};

TEST_F(ProjectNetworkViewTest, RebuildPlacesEveryTaskAndSelectsTheFirstBox)
{
    MakeChains();
    EXPECT_EQ(Chart().GetLayoutMode(), 1);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2, 3, 4, 5, 6}));
    EXPECT_NE(View().GetCurrentItem(), 0u);
    EXPECT_EQ(View().GetCurrentItem(), Chart().GetNextItem(5, 0));
    EXPECT_EQ(m_ui.statusTexts.back(), "Ready");
    for (TaskKey key = 1; key <= 6; ++key)
        EXPECT_NE(ItemOfKey(key), 0u) << key;
}

TEST_F(ProjectNetworkViewTest, HintsKeepOrClearTheClickedItemAsTheirTableSays)
{
    MakeChains();
    const struct { int code; bool keeps; } cases[] = {
        {0, false}, {1, false}, {5, false}, {12, false}, {16, false}, {21, false}, {40, false},
        {23, true}, {26, true}, {27, true}, {28, true}, {29, true}, {30, true}, {33, true},
        {34, true}, {37, true}, {38, true}, {39, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        View().SetClickedItem(ItemOfKey(2));
        CProjectUpdateHint hint(c.code, -1, -1);
        View().OnUpdate(nullptr, c.code, &hint);
        EXPECT_EQ(View().GetClickedItem() != 0, c.keeps);
    }
}

TEST_F(ProjectNetworkViewTest, QueriesAnswerInTheirFields)
{
    MakeChains();
    // The view answers by writing into the hint object, so the test reads the hint after the
    // broadcast. Without lanes the count is the number of boxes alone.
    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    Broadcast(HINT_QUERY_ITEM_COUNT, &count);
    EXPECT_EQ(count.m_count, Chart().GetBoxCount());
    EXPECT_EQ(count.m_result, 0);

    Chart().SelectItem(ItemOfKey(3));
    const int row3 = Records().FindRowOfTaskKey(3);
    CProjectUpdateHint current(HINT_QUERY_CURRENT_TASK, -1, -1);
    Broadcast(HINT_QUERY_CURRENT_TASK, &current);
    EXPECT_EQ(current.m_result, row3);
    CProjectUpdateHint order(HINT_QUERY_DISPLAY_ORDER, -1, -1);
    Broadcast(HINT_QUERY_DISPLAY_ORDER, &order);
    EXPECT_EQ(order.m_result, row3);
    EXPECT_EQ(order.m_ids.size(), 6u);

    // Row 999 doesn't exist, and the answer is -1. The same hint is then asked again with m_value
    // set to T3's row, so the old -1 has to be overwritten.
    CProjectUpdateHint boxStyle(HINT_QUERY_TASK_BOX_STYLE, 999, -1);
    Broadcast(HINT_QUERY_TASK_BOX_STYLE, &boxStyle);
    EXPECT_EQ(boxStyle.m_result, -1) << "a row without a box";
    boxStyle.m_value = row3;
    Broadcast(HINT_QUERY_TASK_BOX_STYLE, &boxStyle);
    EXPECT_EQ(boxStyle.m_result, 1);
}

TEST_F(ProjectNetworkViewTest, IndependentGroupingTakesTheFlagFromTheLastField)
{
    MakeChains();
    CProjectUpdateHint hint(HINT_INDEPENDENT_GROUPING, -1, -1);
    // The flag travels in m_result: 1 turns independent grouping on, 0 turns it off again.
    hint.m_result = 1;
    Broadcast(HINT_INDEPENDENT_GROUPING, &hint);
    EXPECT_TRUE(Style().m_groupSpec.IsIndependent());
    hint.m_result = 0;
    Broadcast(HINT_INDEPENDENT_GROUPING, &hint);
    EXPECT_FALSE(Style().m_groupSpec.IsIndependent());
}

TEST_F(ProjectNetworkViewTest, RecalculateOnABoardInsertsTheTaskAfterItsReference)
{
    MakeChains(5);
    ASSERT_TRUE(Style().m_kanban);
    Style().m_cardSequence = {1, 2, 3};
    // The cases build on each other. The first puts 5 behind 1; the other two start from {1, 5, 2,
    // 3} and have to leave it alone.
    const struct { int task; int reference; std::vector<TaskKey> sequence; } cases[] = {
        {5, 1, {1, 5, 2, 3}},
        {6, 9, {1, 5, 2, 3}},  // reference not in the order: unchanged
        {2, 3, {1, 5, 2, 3}},  // already there
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.task);
        CProjectUpdateHint hint(HINT_RECALCULATE, c.task, c.reference);
        Broadcast(HINT_RECALCULATE, &hint);
        EXPECT_EQ(Style().m_cardSequence, c.sequence);
        // Both anchors have to be back at -1 after the hint, also when nothing was inserted.
        EXPECT_EQ(Style().m_newTaskAnchor, -1);
        EXPECT_EQ(Style().m_referenceTaskAnchor, -1);
    }
}

TEST_F(ProjectNetworkViewTest, BadHintsAreLoggedAndChangeNothing)
{
    MakeChains();
    const std::vector<TaskKey> shown = ShownKeys();
    // Has to exist before the broadcasts whose messages it collects. The check below asks only
    // that the view's name turns up somewhere, not that each code is logged.
    tvtest::LogCapture log;
    for (int code : {20, 25, 32, 42, 77}) {
        CProjectUpdateHint hint(code, -1, -1);
        Broadcast(code, &hint);
    }
    EXPECT_NE(log.Text().find("ProjectNetworkView"), std::string::npos);
    // Codes that read a record get none, unknown keys or rows out of range.
    for (int code : {2, 3, 4, 5, 6, 7, 8, 14, 15, 17, 18, 19, 22, 23, 26, 27, 28, 31, 33, 36, 37, 38})
        Broadcast(code, nullptr);
    for (int code : {3, 6, 7, 14, 15, 27, 28, 38}) {
        // A project of six tasks has neither key 4711 nor 4712 nor a row 99, so lookups by them
        // come up empty.
        CProjectUpdateHint hint(code, 4711, 99);
        hint.m_ids = {4711, 4712};
        Broadcast(code, &hint);
    }
    EXPECT_EQ(ShownKeys(), shown);
}

TEST_F(ProjectNetworkViewTest, AStyleOfAnotherClassLeavesTheChartEmptyAndTheCommandsDisabled)
{
    MakeChains();
    CViewManager& views = Doc().GetViewManager();
    // Only the name of the current view changes; the view object stays. From here on
    // GetNetworkStyle returns null, so the Style() helper, which dereferences it, can't be used in
    // this test.
    views.SetCurrentViewName(views.GetViewAt(views.FindFirstViewOfKind(0))->m_name);
    tvtest::LogCapture log;
    EXPECT_EQ(View().GetNetworkStyle(), nullptr);
    Broadcast(HINT_FULL_UPDATE);
    EXPECT_EQ(Chart().GetBoxCount(), 0);
    EXPECT_FALSE(Query(ID_ND_LOCK).m_enabled);
    EXPECT_FALSE(Query(ID_ND_TRACE).m_enabled);
    EXPECT_EQ(Query(ID_INDICATOR_LOCKED).m_text, "");
}

TEST_F(ProjectNetworkViewTest, DisplayModeAndMeasuringContext)
{
    MakeChains();
    // The number of status texts serves as the sign of work done: a skipped call adds none.
    const std::size_t texts = m_ui.statusTexts.size();
    View().SetDisplayMode(0, false);
    EXPECT_EQ(m_ui.statusTexts.size(), texts) << "the same mode without force does nothing";

    View().SetDisplayMode(0, true);
    SChartPageGrid grid;
    ASSERT_TRUE(Chart().GetPageGrid(grid));
    EXPECT_EQ(grid.breakColor, 0xC0C0C0u);
    EXPECT_EQ(grid.breakPenStyle, 5);
    EXPECT_EQ(grid.breakPenWidth, 0);
    EXPECT_EQ(std::count(std::begin(grid.pages), std::end(grid.pages), 0), 6);

    const auto dc = tvplatform::DeviceContext::CreateMemory(96);
    // The extents scale by 6144 / 4096 = 1.5, the same ratio as 144 to 96, so 144 logical units
    // cover 96 device units.
    CProjectNetworkView::PrepareMeasuringContext(*dc, 144);
    EXPECT_EQ(dc->WindowExt().cx, 6144);
    EXPECT_EQ(dc->WindowExt().cy, 6144);
    EXPECT_EQ(dc->ViewportExt().cx, 4096);
}

TEST_F(ProjectNetworkViewTest, TraceFollowsTheLinksToItsDepth)
{
    MakeChains();
    const int unlimited = std::numeric_limits<int>::max();
    // A limit counts links, not tasks: limit 1 from T1 gives T1 and T2, and depth 0 leaves only
    // the start.
    const struct { const char* name; TaskKey start; bool forwards; bool critical; int depth; std::unordered_set<TaskKey> tasks; } cases[] = {
        {"forwards, limit 1", 1, true, false, 1, {1, 2}},
        {"forwards, unlimited", 1, true, false, unlimited, {1, 2, 3, 4}},
        {"backwards, limit 1", 3, false, false, 1, {3, 2}},
        {"critical only, B not critical", 1, true, true, unlimited, {1}},
        {"depth 0", 1, true, false, 0, {1}},
    };
    for (TaskKey key : {3, 4})
        Records().GetTaskDataAt(Records().FindTaskIndexByUid(key))->SetFlag(FID_CRITICAL, 1);
    // T2 stops the critical walk from T1, so T3 and T4 aren't reached though they are critical
    // themselves. The start stays in the result.
    Records().GetTaskDataAt(Records().FindTaskIndexByUid(2))->SetFlag(FID_CRITICAL, 0);
    for (const auto& c : cases)
        EXPECT_EQ(Trace(c.start, c.forwards, c.critical, c.depth), c.tasks) << c.name;
}

TEST_F(ProjectNetworkViewTest, TraceCommandShowsOnlyTheTracedTasksUntilToggledOff)
{
    MakeChains();
    // T5 and T6 form a chain of their own, so tracing from T5 hides T1 to T4.
    Chart().SelectItem(ItemOfKey(5));
    EXPECT_TRUE(Query(ID_ND_TRACE).m_enabled);
    View().OnCommand(ID_ND_TRACE);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{5, 6}));
    EXPECT_EQ(Query(ID_INDICATOR_TRACE).m_text, "TRACE");
    EXPECT_TRUE(Query(ID_ND_TRACE).m_checked);
    // A rebuild recomputes the trace from its start.
    Broadcast(HINT_FULL_UPDATE);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{5, 6}));

    View().OnCommand(ID_ND_TRACE);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Query(ID_INDICATOR_TRACE).m_text, "");
}

TEST_F(ProjectNetworkViewTest, TraceOverALongChainWalksWithoutRecursion)
{
    const int count = 10000;
    MakeOutline(std::vector<int>(count, 1));
    for (TaskKey key = 1; key < static_cast<TaskKey>(count); ++key)
        Link(key, key + 1);
    // The walk can end only because tasks already reached aren't followed again: from T10000 the
    // link leads back to T1, which is in the set.
    Link(count, 1);  // a cycle back to the start
    const auto all = Trace(1, true, false, std::numeric_limits<int>::max());
    EXPECT_EQ(all.size(), static_cast<std::size_t>(count));
    // The start plus 999 links make 1000 tasks.
    EXPECT_EQ(Trace(1, true, false, 999).size(), 1000u);
    EXPECT_EQ(Trace(count, false, false, std::numeric_limits<int>::max()).size(), static_cast<std::size_t>(count));
}

TEST_F(ProjectNetworkViewTest, TraceThatWouldEmptyTheChartTurnsItselfOffWithItsMessage)
{
    MakeChains();
    // The trace starts from a task that is gone: nothing would remain.
    Style().m_trace = 1;
    // No task has key 99, so the trace would hide all six boxes.
    Style().m_traceSelected = {99};
    // Emptied so that the count below covers only this update's messages; the message has to come
    // exactly once.
    m_ui.boxes.clear();
    Broadcast(HINT_FULL_UPDATE);
    const std::string expected =
        "Trace is selected in this chart and the current action would result in no visible tasks.\n\n"
        "Trace will now be turned off.\n\nAfter selecting OK, if there are still no visible tasks, try the "
        "Expand or Expand All buttons on the Home tab.";
    EXPECT_EQ(std::count_if(m_ui.boxes.begin(), m_ui.boxes.end(), [&](const auto& box) { return box.text == expected; }), 1);
    // The same update has to lay the chart out again after turning the trace off, since no further
    // hint follows.
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(Style().m_trace, 0);
    EXPECT_TRUE(Style().m_traceSelected.empty());
    EXPECT_TRUE(Style().m_traceHiddenKeys.empty());
}

TEST_F(ProjectNetworkViewTest, LockAndAutoLayoutAreUndoableAndRestoreEveryCell)
{
    MakeChains();
    EXPECT_FALSE(Query(ID_LAYOUT_NOW).m_enabled) << "unlocked";
    EXPECT_FALSE(Query(ID_LAYOUT_SELECTED).m_enabled);
    EXPECT_TRUE(Query(ID_ND_LOCK).m_enabled);
    View().OnCommand(ID_ND_LOCK);
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(UndoText(), "Undo Lock Box Positions");
    EXPECT_EQ(Query(ID_INDICATOR_LOCKED).m_text, "LOCKED");
    Doc().GetActionManager().Undo();
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(Query(ID_INDICATOR_LOCKED).m_text, "");
    EXPECT_EQ(RedoText(), "Redo Lock Box Positions");
    Doc().GetActionManager().Redo();
    EXPECT_TRUE(Style().m_locked);

    // A locked chart keeps a box moved by hand; Auto Layout places it again, Undo puts it back.
    const auto cells = AllCells();
    // Puts T6 at row 5, column 7 without a command; the broadcast then lets the view take the new
    // cell up.
    RestorePositions({6}, Style(), {5}, {7});
    Broadcast(HINT_NETWORK_POSITIONS_CHANGED);
    const auto moved = AllCells();
    ASSERT_EQ(Cell(6), std::make_pair(5, 7));
    EXPECT_TRUE(Query(ID_LAYOUT_NOW).m_enabled);
    View().OnCommand(ID_LAYOUT_NOW);
    // Auto Layout ends the lock, and its undo step is named after that. T6 returns to the cell it
    // had before the move, so all cells match the first snapshot.
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(UndoText(), "Undo Unlock Box Positions");
    EXPECT_EQ(AllCells(), cells);
    Doc().GetActionManager().Undo();
    // Undo brings back the lock together with the hand-made cell (5, 7), not the computed one.
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(AllCells(), moved);
    Doc().GetActionManager().Redo();
    EXPECT_FALSE(Style().m_locked);
    EXPECT_EQ(AllCells(), cells);
}

TEST_F(ProjectNetworkViewTest, LayoutSelectedPlacesTheCurrentBoxAgainAndUndoPutsItBack)
{
    MakeChains();
    // Layout Selected is disabled while the chart is unlocked, as the previous test shows, so the
    // lock comes first.
    View().OnCommand(ID_ND_LOCK);
    RestorePositions({6}, Style(), {5}, {7});
    Broadcast(HINT_NETWORK_POSITIONS_CHANGED);
    const auto before = AllCells();
    Chart().SelectItem(ItemOfKey(6));
    ASSERT_TRUE(Query(ID_LAYOUT_SELECTED).m_enabled);
    View().OnCommand(ID_LAYOUT_SELECTED);
    EXPECT_EQ(UndoText(), "Undo Layout Tasks");
    EXPECT_NE(Cell(6), std::make_pair(5, 7));
    auto after = AllCells();
    // Stops before the last entry: indexes 0 to 4 are T1 to T5, and T6 at index 5 is the one that
    // moved.
    for (std::size_t i = 0; i + 1 < after.size(); ++i)
        EXPECT_EQ(after[i], before[i]) << "other boxes unmoved";
    Doc().GetActionManager().Undo();
    EXPECT_EQ(AllCells(), before);
    Doc().GetActionManager().Redo();
    EXPECT_EQ(AllCells(), after);
}

TEST_F(ProjectNetworkViewTest, LayoutCommandsNeedNetworkModeAndAreQuietOnAnEmptyChart)
{
    MakeChains();
    ChartOptionsRecord tree;
    // The mask names the fields of the record that count, here the layout mode. The control leaves
    // network mode while the style stays a network style, so the commands have to look at the
    // chart and not only at the style.
    tree.mask = CCOF_LAYOUT;
    tree.layoutMode = 0;
    Chart().Send(CCM_SETOPTIONS, 0, &tree);
    for (int id : {ID_ND_LOCK, ID_LAYOUT_NOW, ID_LAYOUT_SELECTED})
        EXPECT_FALSE(Query(id).m_enabled) << id;
}

TEST_F(ProjectNetworkViewTest, TimescaleTogglesThroughUndoAndIsGreyOnABoard)
{
    MakeChains();
    ASSERT_FALSE(Style().m_bandStyle.m_show);
    EXPECT_TRUE(Query(186).m_enabled);
    View().OnCommand(ID_ND_TIMEBAND);
    EXPECT_TRUE(Style().m_bandStyle.m_show);
    EXPECT_TRUE(Query(186).m_checked);
    EXPECT_EQ(UndoText(), "Undo Format Timescale");
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2, 3, 4, 5, 6}));
    Doc().GetActionManager().Undo();
    EXPECT_FALSE(Style().m_bandStyle.m_show);
    Doc().GetActionManager().Redo();
    EXPECT_TRUE(Style().m_bandStyle.m_show);

    // A locked chart whose bands change is unlocked for the new layout; Undo restores the cells.
    Doc().GetActionManager().Undo();
    View().OnCommand(ID_ND_LOCK);
    const auto cells = AllCells();
    View().OnCommand(ID_ND_TIMEBAND);
    EXPECT_FALSE(Style().m_locked);
    Doc().GetActionManager().Undo();
    EXPECT_TRUE(Style().m_locked);
    EXPECT_EQ(AllCells(), cells);

    m_view.reset();
    NewDocument();
    MakeChains(5);
    EXPECT_FALSE(Query(186).m_enabled);
}

TEST_F(ProjectNetworkViewTest, IndicatorsStayEmptyInPrintPreview)
{
    MakeChains();
    // Set directly and without a broadcast: the indicator texts are worked out at each query, from
    // the style and the document's print preview flag.
    Style().m_locked = true;
    Style().m_trace = 1;
    EXPECT_EQ(Query(ID_INDICATOR_LOCKED).m_text, "LOCKED");
    EXPECT_EQ(Query(ID_INDICATOR_TRACE).m_text, "TRACE");
    Doc().m_printPreview = 1;
    EXPECT_EQ(Query(ID_INDICATOR_LOCKED).m_text, "");
    EXPECT_EQ(Query(ID_INDICATOR_TRACE).m_text, "");
}

TEST_F(ProjectNetworkViewTest, EmptyProjectGivesAnEmptyChartAndQuietCommands)
{
    MakeView({}, 1);
    EXPECT_EQ(ShownKeys(), std::vector<TaskKey>{});
    View().OnCommand(ID_ND_LOCK);
    View().OnCommand(ID_LAYOUT_NOW);
    View().OnCommand(ID_LAYOUT_SELECTED);
    EXPECT_NO_FATAL_FAILURE(Broadcast(HINT_FULL_UPDATE));
    // The full update shows what the project holds: nothing yet, then the tasks added to it,
    // each in a cell of its own.
    EXPECT_EQ(ShownKeys(), std::vector<TaskKey>{});
    for (int n = 1; n <= 2; ++n)
        Records().CreateTaskData(n, static_cast<TaskKey>(n), 1, -1);
    Link(1, 2);
    Broadcast(HINT_FULL_UPDATE);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2}));
    // A task without a record would give (-9, -9), so this also fails when both records are
    // missing.
    EXPECT_NE(Cell(1), Cell(2));
    EXPECT_NE(ItemOfKey(1), ItemOfKey(2));
}

} // namespace

namespace {

TEST(TraceDlgTest, TheLimitIsAnIntegerFrom1To999AndTypingTicksIt)
{
    // Text that isn't a whole number and a number out of range get different messages: "-1" parses
    // and fails the range, "5x" fails the parse. Blanks around the number are allowed. The limit
    // in a failing row isn't compared.
    const struct { const char* text; bool ok; const char* message; int limit; } cases[] = {
        {"0", false, "Enter an integer between 1 and 999.", 0},
        {"1000", false, "Enter an integer between 1 and 999.", 0},
        {"-1", false, "Enter an integer between 1 and 999.", 0},
        {"5x", false, "Enter an integer.", 0},
        {"", false, "Enter an integer.", 0},
        {" 12 ", true, "", 12},
        {"999", true, "", 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        CTraceDlg dialog;
        dialog.OnLimitTextChanged(c.text);
        std::string message;
        EXPECT_EQ(dialog.Validate(message), c.ok);
        EXPECT_EQ(message, c.message);
        if (c.ok)
            EXPECT_EQ(dialog.m_limit, c.limit);
    }
    CTraceDlg dialog;
    dialog.OnLimitTextChanged("3");
    EXPECT_FALSE(dialog.m_limitOn) << "loading the controls ticks nothing";
    dialog.SetInitialised();
    dialog.OnLimitTextChanged("4");
    EXPECT_TRUE(dialog.m_limitOn);
}

// Takes the place of the dialog window: keeps a copy of the dialog as it was loaded, then answers
// OK with either Show All or direction 0.
class TraceOptionsWindow : public INetworkViewWindow
{
public:
    bool RunTraceDialog(CTraceDlg& dialog) override
    {
        seen = dialog;
        if (showAll)
            dialog.ChooseShowAll();
        else
            dialog.m_direction = 0;
        return true;
    }
    CTraceDlg seen;
    bool showAll = false;
};

class TraceOptionsTest : public NetworkViewTest
{
};

TEST_F(TraceOptionsTest, OkTracesWithTheDialogsSettingsAndShowAllEndsTheTrace)
{
    MakeOutline({1, 1, 1});
    Link(1, 2);
    Link(2, 3);
    SelectView(1, false);
    TraceOptionsWindow window;
    CreateView(window);
    // T2 has a link on each side, so the result shows the direction: with 0 only T3 is followed,
    // and T1 is left out.
    Chart().SelectItem(ItemOfKey(2));
    View().OnCommand(ID_TOOLS_TRACE);
    EXPECT_EQ(window.seen.m_direction, 2) << "loaded from the style's default";
    EXPECT_EQ(Style().m_trace, 1);
    EXPECT_EQ(Style().m_tracemode, 0);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{2, 3}));

    window.showAll = true;
    View().OnCommand(ID_TOOLS_TRACE);
    EXPECT_EQ(Style().m_trace, 0);
    EXPECT_EQ(ShownKeys(), (std::vector<TaskKey>{1, 2, 3}));
}

} // namespace

namespace {

TEST(NetworkGroupButtonsTest, ButtonsSitInTheirHeaderCellsAndRowsCountShownHeadersAndLanes)
{
    // The button is 9 by 9 and sits near the middle of the 24 high cell, with 8 above it and 7
    // below.
    const ChartRect button = GroupButtonOfCell(ChartRect{0, 100, 800, 124}, 1);
    EXPECT_EQ(button.left, 12);
    EXPECT_EQ(button.top, 108);
    EXPECT_EQ(button.right, 21);
    EXPECT_EQ(button.bottom, 117);

    // A band header row on top, an open group (header and lane), a closed one (header only).
    CNetworkViewStyle style;
    style.m_geometry.topHeaderRows = 1;
    for (int id = 1; id <= 3; ++id) {
        style.m_groups.push_back(std::make_unique<CGroup>(id, "G" + std::to_string(id)));
        style.m_groups.back()->rowCount = 1;
    }
    style.m_groups[1]->closed = true;
    style.m_groups[1]->cont = false;
    // Row 0 is the band header. Group 1 takes rows 1 and 2 (header and lane), group 2 only row 3,
    // as its cont is false, so group 3's header is row 4.
    EXPECT_EQ(GroupHeaderRows(style), (std::vector<int>{1, 3, 4}));
    // A hidden or empty group has no header; one without boxes, rows or subgroups no button.
    style.m_groups[0]->hide = true;
    style.m_groups[2]->rowCount = 0;
    // -1 marks a group without a header. Group 1 takes no rows now, so group 2 moves up to row 1.
    EXPECT_EQ(GroupHeaderRows(style), (std::vector<int>{-1, 1, -1}));
}

} // namespace

namespace {

class NetworkLanesTest : public NetworkViewTest
{
};

TEST_F(NetworkLanesTest, LaneHeadersCountAndTheProjectLaneFollowsTheProjectSummary)
{
    // Project summary, T1 (summary) over T2 and T3, T4 (summary) over T5; lanes by outline.
    MakeView({1, 2, 2, 1, 2}, 1, true);
    ASSERT_GE(Style().m_groups.size(), 3u);
    ASSERT_EQ(Style().m_groups.front()->id, 0);
    EXPECT_FALSE(Style().m_groups.front()->hdr) << "the project summary is hidden";
    int headers = 0;
    for (const auto& group : Style().m_groups)
        headers += group->hdr && !group->hide && !group->empty ? 1 : 0;
    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    Broadcast(HINT_QUERY_ITEM_COUNT, &count);
    EXPECT_EQ(count.m_count, Chart().GetBoxCount() + headers);
    EXPECT_EQ(count.m_result, 0);

    Doc().SetTitle("Plan A");
    Broadcast(HINT_PROJECT_ROW_CHANGED);
    EXPECT_EQ(Style().m_groups.front()->name, "Plan A");

    Style().SetShowProjectSummary(true);
    Broadcast(HINT_FULL_UPDATE);
    EXPECT_TRUE(Style().m_groups.front()->hdr);
}

TEST_F(NetworkLanesTest, ACollapsedLaneStaysCollapsedAcrossARebuild)
{
    MakeView({1, 2, 2, 1, 2}, 1, true);
    CProjectUpdateHint collapse(HINT_EXPAND_TASK, 1, -1);
    // An m_result of 1 collapses the lane and 2 expands it.
    collapse.m_result = 1;
    Broadcast(HINT_EXPAND_TASK, &collapse);
    const int index = FindGroupIndex(Style().m_groups, 1);
    ASSERT_GE(index, 0);
    EXPECT_TRUE(IsGroupCollapsed(*Style().m_groups[static_cast<std::size_t>(index)]));
    Broadcast(HINT_NETWORK_POSITIONS_CHANGED);
    // The index is looked up again after each broadcast, as a rebuild may change the order of the
    // lanes.
    EXPECT_TRUE(IsGroupCollapsed(*Style().m_groups[static_cast<std::size_t>(FindGroupIndex(Style().m_groups, 1))]));
    collapse.m_result = 2;
    Broadcast(HINT_EXPAND_TASK, &collapse);
    EXPECT_FALSE(IsGroupCollapsed(*Style().m_groups[static_cast<std::size_t>(FindGroupIndex(Style().m_groups, 1))]));
}

// After a rebuild every collapsed lane is closed, and every lane below a collapsed one, however deep,
// loses its header and its content; lanes elsewhere keep theirs. Nested and separate collapsed lanes.
TEST_F(NetworkLanesTest, CollapsedLanesCloseTheirSubtreesAfterARebuild)
{
    // T1 over T2 (over T3, over T4 and T5) and T6; T7 over T8 (over T9); T10. Lanes: T1, T2, T3, T7, T8.
    const std::vector<int> levels = {1, 2, 3, 4, 4, 2, 1, 2, 3, 1};
    // The cases share one view, so each round replaces the collapsed keys of the one before. {3,
    // 1} names the inner lane first, {8, 7} nests two collapsed lanes, and the empty set has to
    // open everything again.
    const std::vector<std::vector<int>> collapsedCases = {{1}, {2}, {3, 1}, {8}, {2, 8}, {8, 7}, {}};
    MakeView(levels, 1, true);
    for (const std::vector<int>& collapsed : collapsedCases) {
        SCOPED_TRACE(::testing::PrintToString(collapsed));
        Style().GetEffectiveGroupSpec(&Doc()).SetCollapsedKeys(std::vector<TaskKey>(collapsed.begin(), collapsed.end()));
        Broadcast(HINT_FULL_UPDATE);
        const GroupList& groups = Style().m_groups;
        std::vector<int> closedLevels; // levels of the collapsed lanes above the current one
        for (std::size_t i = 0; i < groups.size(); ++i) {
            const CGroup& group = *groups[i];
            SCOPED_TRACE(group.id);
            // Drops lanes whose subtree has ended. With T2 collapsed, its level stays on the stack
            // for the deeper T3 and is dropped at T7, which is back on T1's level.
            while (!closedLevels.empty() && closedLevels.back() >= group.level)
                closedLevels.pop_back();
            const bool isCollapsed = std::count(collapsed.begin(), collapsed.end(), group.id) > 0;
            // closed tells of the lane itself: a lane inside a collapsed one is closed only if its
            // own key is listed, though it loses header and content either way.
            EXPECT_EQ(group.closed, isCollapsed);
            if (!closedLevels.empty()) {
                EXPECT_FALSE(group.hdr);
                EXPECT_FALSE(group.cont);
            } else if (i > 0) {
                // The first lane is the project's, and its header depends on the project summary,
                // so it is left out of this check.
                EXPECT_TRUE(group.hdr);
            }
            if (isCollapsed) {
                EXPECT_FALSE(group.cont);
                closedLevels.push_back(group.level);
            }
        }
    }
}

// A lane whose own detail tasks were all hidden comes back with its contents closed; a lane with
// one of them shown, or with subtasks that are summaries only, keeps them open. The detail tasks
// follow deeper branches and top-level summaries, so each must find its own parent.
TEST_F(NetworkLanesTest, LanesWhoseDetailTasksWereAllHiddenComeBackClosed)
{
    // T1 over T2 (over T3, over T4 and T5) and T6; T7 over T8 (over T9); T10 under the project.
    const std::vector<int> levels = {1, 2, 3, 4, 4, 2, 1, 2, 3, 1};
    struct Case
    {
        std::vector<std::uint32_t> hidden;
        std::vector<int> closedLanes;
    };
    // T3 closes only when both T4 and T5 are hidden. T6 is T1's only detail task beside the
    // summary T2, so hiding it closes T1, and T10 does the same for the project lane 0. T2 and T7
    // hold only summaries and never close.
    const Case cases[] = {
        {{4, 5}, {3}}, {{4}, {}}, {{6}, {1}}, {{9}, {8}}, {{10}, {0}}, {{5, 6, 9, 4}, {1, 3, 8}}, {{}, {}},
    };
    MakeView(levels, 1, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.hidden));
        CGroupSpec& spec = Style().GetEffectiveGroupSpec(&Doc());
        spec.SetCollapsedKeys({});
        spec.SetHiddenKeys(c.hidden);
        Broadcast(HINT_FULL_UPDATE);
        for (const auto& group : Style().m_groups) {
            SCOPED_TRACE(group->id);
            const bool closed = std::count(c.closedLanes.begin(), c.closedLanes.end(), group->id) > 0;
            EXPECT_EQ(group->cont, !closed);
        }
    }
}

} // namespace
