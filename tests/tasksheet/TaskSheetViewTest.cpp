/*
 * Exercises the task sheet view against a real document and a real grid without a screen. A test
 * typically fills the document's records, adjusts the current view style and then opens the sheet,
 * because opening builds the rows from both; later changes reach the sheet through update hints,
 * commands or a direct rebuild. Cells are read through the view's own fill call, so nothing has to
 * be painted. Regroup hints only post their work, so their effect shows after the posted messages
 * are dispatched. Grid rows and columns, style columns, task keys and task IDs are separate
 * numberings, and many expectations check the step from one to another.
 */
#include "document/DocumentFixture.h"

#include "document/SwitchViewAction.h"
#include "grid/GridDefaultCell.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardWriter.h"
#include "platform/CommandIds.h"
#include "platform/SystemMetrics.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "tasksheet/GanttGridlineAction.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/TaskSheetViewStyle.h"
#include "viewstyles/WBSViewStyle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>

namespace {

// A project document whose current view is the task sheet, and a sheet view over the real grid
// (headless, 400 × 300) with the system metrics pinned.
class TaskSheetViewTest : public DocumentTest
{
protected:
    void SetUp() override
    {
        // The metrics and the message queue are global, so both are brought to a known state
        // before the view exists. A fixed scroll bar size of 17 keeps client area widths
        // independent of the machine.
        tvplatform::ResetSystemMetrics();
        tvplatform::SetSystemMetric(tvplatform::kSmCxVScroll, 17);
        tvplatform::SetSystemMetric(tvplatform::kSmCyHScroll, 17);
        tvplatform::DispatchPostedMessages();
        // A view of each kind must exist first, since SwitchTo looks up the last view name of a
        // kind. Kind 2 is the task sheet.
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        SwitchTo(2);
    }
    void TearDown() override
    {
        // The sheet goes before the queue is drained, so a rebuild that is still posted does not
        // run on it, and none is left over for the next test.
        m_sheet.reset();
        tvplatform::DispatchPostedMessages();
        tvplatform::ResetSystemMetrics();
    }
    // Makes the current view the one of the kind without undo.
    void SwitchTo(int kind)
    {
        CViewManager& views = Doc().GetViewManager();
        views.SetCurrentViewName(views.GetLastViewName(kind));
    }
    // Valid only while the current view has a task sheet style; after SwitchTo(0) the cast gives
    // null, so such a test must not call this. The reference belongs to the view that is current
    // at the time of the call.
    CTaskSheetViewStyle& Style() { return *dynamic_cast<CTaskSheetViewStyle*>(Doc().GetCurrentViewStyle()); }
    CProjectTaskSheetView& Open()
    {
        // A second call replaces the earlier sheet, and references to that one dangle. The grid
        // must be created before the initial update, which fills it. EXPECT is used because the
        // ASSERT macros return without a value and cannot stand in a function that returns a
        // reference.
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        EXPECT_TRUE(m_sheet->CreateGrid(400, 300));
        m_sheet->OnInitialUpdate();
        return *m_sheet;
    }
    // Needs a sheet with a created grid, so call Open first or build m_sheet by hand.
    CMyGridCtrl& Grid() { return *m_sheet->GetGrid(); }
    // Tasks with the given IDs, all at level 1, keys from 1.
    void MakeIds(const std::vector<int>& ids)
    {
        CProjectRecords& records = Records();
        for (std::size_t i = 0; i < ids.size(); ++i) {
            // Key and ID differ on purpose once the IDs have gaps: {1, 2, 5} gets the keys 1, 2
            // and 3, so the task with ID 5 has key 3 and the name "T5".
            const int index = records.CreateTaskData(ids[i], static_cast<TaskKey>(i + 1), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(ids[i]));
        }
        // Runs once after the loop, when the levels of all the records are known.
        records.RecomputeSummaryFlags();
    }
    // Row and column are grid positions; the caller converts a style column first.
    std::string CellText(int row, int column)
    {
        GridItem item;
        item.row = row;
        item.col = column;
        m_sheet->FillCellInfo(item);
        return item.text;
    }
    GridItem Cell(int row, int column)
    {
        GridItem item;
        item.row = row;
        item.col = column;
        m_sheet->FillCellInfo(item);
        return item;
    }
    // Gives an index among the style's columns, not a grid column, and -1 if the style does not
    // show the field.
    int StyleColumnOf(int field)
    {
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == field)
                return j;
        return -1;
    }

    // Null until a test opens a sheet. Tests that need frame hooks fill it themselves, because the
    // hooks must be in place before the initial update.
    std::unique_ptr<CProjectTaskSheetView> m_sheet;
};

} // namespace

// A gap in the task IDs shows as blank rows, but only while the subset flag is set and no filter
// is active.
TEST_F(TaskSheetViewTest, BlankRowsStandForUnusedIds)
{
    MakeIds({1, 2, 5});
    Records().OutlineState().SetSubsetActive(1);
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    // Task rows hold the key, blank rows a negative code of the unused ID, -(ID + 1). IDs 3 and 4
    // are unused here, which gives -4 and -5 between key 2 and key 3.
    EXPECT_EQ(view.m_RowID, (std::vector<int>{1, 2, -4, -5, 3}));
    const int idColumn = view.StyleColumnToGridColumn(StyleColumnOf(FID_ID));
    ASSERT_GE(idColumn, 0);
    // Grid row 0 is the header, so grid row 3 is m_RowID[2] = -4, which shows as ID 3.
    EXPECT_EQ(CellText(3, idColumn), "3");
    EXPECT_EQ(CellText(4, idColumn), "4");
    // Blank rows: the Start cell is read-only, the Name cell editable; both may be typed into.
    const GridItem start = Cell(3, view.StyleColumnToGridColumn(StyleColumnOf(FID_START)));
    const GridItem name = Cell(3, view.StyleColumnToGridColumn(StyleColumnOf(FID_NAME)));
    EXPECT_TRUE(start.state & 8u);
    EXPECT_FALSE(name.state & 8u);
    EXPECT_TRUE(name.format & 0x2000u);

    struct SCase {
        const char* name;
        void (*arrange)(CProjectRecords&);
    };
    // Each case breaks one of the two conditions, and either one alone must remove the blank rows.
    const SCase cases[] = {
        {"filter active", [](CProjectRecords& records) { records.SetFilterActive(true); }},
        {"subset flag clear", [](CProjectRecords& records) { records.OutlineState().SetSubsetActive(0); }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = Records();
        const bool filter = records.IsFilterActive();
        c.arrange(records);
        view.RebuildSheet(nullptr, false);
        EXPECT_EQ(view.m_RowID, (std::vector<int>{1, 2, 3}));
        // Both settings are put back, so that the next case starts with blank rows allowed and
        // fails only for its own reason.
        records.SetFilterActive(filter);
        records.OutlineState().SetSubsetActive(1);
    }
}

TEST_F(TaskSheetViewTest, GridKeepsSpareRowsAndNeverShrinks)
{
    MakeOutline(std::vector<int>(50, 1));
    CProjectTaskSheetView& view = Open();
    EXPECT_GE(Grid().GetRowCount(), 150);
    const int height = Grid().GetRowHeight(Grid().GetRowCount() - 1);
    EXPECT_GT(height, 0);
    // Five rows after fifty (the others hidden): the grid keeps its rows.
    CGroupSpec& spec = Style().GetEffectiveGroupSpec(&Doc());
    for (TaskKey key = 6; key <= 50; ++key)
        spec.Hide(key);
    view.OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
    EXPECT_LE(view.m_RowID.size(), 6u);
    EXPECT_GE(Grid().GetRowCount(), 150);
}

TEST_F(TaskSheetViewTest, TenTaskRecordsGiveHundredAndTenRows)
{
    // Ten task records: the project summary and nine tasks.
    MakeOutline(std::vector<int>(9, 1));
    Open();
    // The grid gets 100 spare rows below the records: 10 + 100 = 110. Rows 1 to 10 hold the
    // records, so row 12 is a spare one and has the default cell's height.
    EXPECT_EQ(Grid().GetRowCount(), 110);
    EXPECT_EQ(Grid().GetRowHeight(12), Grid().GetDefaultCell(false, false)->GetHeight());
}

TEST_F(TaskSheetViewTest, ExtendedHeadersAddLevelColumns)
{
    MakeOutline({1, 2, 3, 1});
    struct SCase {
        int exhdr;
        int width;
    };
    // Each header level column is 10 wide per step of m_exhdr. The style is changed before Open,
    // so each pass builds a new sheet with the new setting.
    for (const SCase c : {SCase{1, 10}, SCase{2, 20}, SCase{3, 30}}) {
        SCOPED_TRACE(c.exhdr);
        Style().m_exhdr = c.exhdr;
        CProjectTaskSheetView& view = Open();
        EXPECT_EQ(view.m_nHeaderColumns, view.m_nMaxLevel - view.m_nMinLevel);
        ASSERT_GT(view.m_nHeaderColumns, 0);
        // Header level columns start right after the fixed columns.
        const int first = Grid().GetFixedColumnCount();
        EXPECT_EQ(Grid().GetColumnWidth(first), c.width);
    }
}

TEST_F(TaskSheetViewTest, OutlineHeaderCellsSpanSummaries)
{
    MakeOutline({1, 2, 2, 1});
    Style().m_exhdr = 2;
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    // Rows: T1 (summary, level 1), T2, T3 (level 2), T4 (level 1); header columns for 1 and 2.
    ASSERT_EQ(view.m_nHeaderColumns, 1);
    const int column = Grid().GetFixedColumnCount();
    const GridItem head = Cell(1, column);
    EXPECT_TRUE(head.state & 0x800u);
    // T1 has two rows beneath it, T2 and T3, which matches the 2 in data. The row of T2 carries a
    // different state bit, as a cell covered by the one above.
    EXPECT_EQ(head.data, 2u);
    // Passes if at least one bit of the mask is set; it does not require all of them.
    EXPECT_TRUE(head.format & 0x25u);
    EXPECT_TRUE(Cell(2, column).state & 0x1000u);
}

TEST_F(TaskSheetViewTest, RowAndColumnMappings)
{
    MakeIds({1, 2, 5});
    Records().OutlineState().SetSubsetActive(1);
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    EXPECT_EQ(view.GridRowToRow(0), -1);
    std::vector<int> rows{1, 3, 9};
    // The list is filtered in place and the count of remaining rows returned. Grid row 3 is a
    // blank row and row 9 lies past the five rows of the sheet, so just row 1 stays.
    EXPECT_EQ(view.GridRowsToRows(rows), 1);
    EXPECT_EQ(rows, std::vector<int>{1});

    // The layout is set by hand to test the arithmetic alone; a rebuild in between would compute
    // these fields anew.
    view.m_nHeaderColumns = 2;
    view.m_nMinLevel = 1;
    Style().m_exhdr = 1;
    ASSERT_TRUE(view.IsFirstColumnLocked());
    EXPECT_EQ(view.GridColumnToStyleColumn(0), 0);
    // The locked first style column keeps grid column 0, and the two header columns take 1 and 2.
    // Style column 1 therefore lies at 1 + 2 = 3.
    EXPECT_EQ(view.GridColumnToStyleColumn(3), 1);
    EXPECT_EQ(view.StyleColumnToGridColumn(1), 3);
    EXPECT_EQ(view.HeaderColumnToLevel(1), 1);
    EXPECT_EQ(view.LevelToHeaderColumn(2), 2);

    // The two lists are parallel, one entry per cell: (1,2), (1,3), (2,2), (2,3). They fill a 2 by
    // 2 block, so they shrink to its distinct rows and columns. The ragged list below lacks (2,3)
    // and is refused.
    std::vector<int> cellRows{1, 1, 2, 2};
    std::vector<int> cellColumns{2, 3, 2, 3};
    EXPECT_TRUE(view.GetRectangularSelection(cellRows, cellColumns));
    EXPECT_EQ(cellRows, (std::vector<int>{1, 2}));
    EXPECT_EQ(cellColumns, (std::vector<int>{2, 3}));
    std::vector<int> ragged{1, 1, 2};
    std::vector<int> raggedColumns{2, 3, 2};
    EXPECT_FALSE(view.GetRectangularSelection(ragged, raggedColumns));

    Grid().ClearSelection();
    std::vector<int> selected;
    // With nothing selected in the grid, the current row stands in for the selection; -1 means
    // there is no current row, and the list stays empty.
    view.m_nCurrentRow = 7;
    view.GetSelectedTaskRows(selected);
    EXPECT_EQ(selected, std::vector<int>{7});
    selected.clear();
    view.m_nCurrentRow = -1;
    view.GetSelectedTaskRows(selected);
    EXPECT_TRUE(selected.empty());
}

TEST_F(TaskSheetViewTest, SelectionSurvivesHeaderChangesAndLargeRows)
{
    MakeOutline(std::vector<int>(10, 1));
    CProjectTaskSheetView& view = Open();
    ASSERT_TRUE(Grid().SetRowCount(100100));
    view.m_nHeaderColumns = 2;
    ASSERT_TRUE(Grid().SetColumnCount(Grid().GetColumnCount() + 2));
    Grid().SetFocusCell(3, 3);
    std::vector<std::uint64_t> codes;
    // Saved while two header columns are still counted, so the code stores a column without them.
    // Restoring with none gives 3 - 2 = 1; changing m_nHeaderColumns before the save would lose
    // that shift.
    view.SaveSelection(codes);
    view.m_nHeaderColumns = 0;
    view.RestoreSelection(codes);
    EXPECT_EQ(Grid().GetFocusCell().row, 3);
    EXPECT_EQ(Grid().GetFocusCell().col, 1);

    // Rows past 4,096 keep their number (they were kept modulo 4,096).
    for (const int row : {5000, 100000}) {
        SCOPED_TRACE(row);
        // Goes through both directions: a packed code must focus the full row number, and saving
        // that focus must give a code with the same row.
        view.RestoreSelection({CProjectTaskSheetView::PackCell(row, 2)});
        EXPECT_EQ(Grid().GetFocusCell().row, row);
        std::vector<std::uint64_t> saved;
        view.SaveSelection(saved);
        ASSERT_FALSE(saved.empty());
        EXPECT_EQ(CProjectTaskSheetView::CodeRow(saved[0]), row);
    }
}

TEST_F(TaskSheetViewTest, DeferredRebuildIsPerView)
{
    MakeOutline({1, 2, 1});
    CProjectTaskSheetView& view = Open();
    CProjectUpdateHint first(HINT_REGROUP, 1, 5);
    CProjectUpdateHint second(HINT_REGROUP, 3, 6);
    view.OnUpdate(nullptr, HINT_REGROUP, &first);
    // The second hint arrives before the first is carried out and overwrites its values, so the
    // one rebuild that matters uses key 3 and value 6.
    view.OnUpdate(nullptr, HINT_REGROUP, &second);
    EXPECT_EQ(view.m_nPendingKey, 3);
    EXPECT_EQ(view.m_nPendingValue, 6);

    // A view of another document keeps its own pending values.
    CProjectDocument other(Services());
    other.GetViewManager().EnsureViewOfEachKind(0);
    other.GetViewManager().SetCurrentViewName(other.GetViewManager().GetLastViewName(2));
    // Declared after its document and therefore destroyed before it. It has no grid, since only
    // its pending values matter here.
    CProjectTaskSheetView otherView(other);
    CProjectUpdateHint foreign(HINT_REGROUP, 9, 9);
    otherView.OnUpdate(nullptr, HINT_REGROUP, &foreign);
    EXPECT_EQ(view.m_nPendingKey, 3);
    // The posted rebuild runs here, and the pending key then becomes the current row.
    tvplatform::DispatchPostedMessages();
    EXPECT_EQ(view.m_nCurrentRow, Records().FindRowOfTaskKey(3));

    // Without a record: pending -1 and a rebuild without hint.
    view.OnUpdate(nullptr, HINT_REGROUP, nullptr);
    EXPECT_EQ(view.m_nPendingKey, -1);
    tvplatform::DispatchPostedMessages();
}

// For query hints the record passed in carries the answer back: the view writes into its count,
// result or ID list.
TEST_F(TaskSheetViewTest, QueryHintsAnswer)
{
    MakeIds({1, 2, 5});
    Records().OutlineState().SetSubsetActive(1);
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    CProjectUpdateHint count(HINT_QUERY_ITEM_COUNT, -1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_ITEM_COUNT, &count);
    // The sheet has five rows, but the two blank ones are not counted. The display order likewise
    // leaves them out and lists keys, so the task with ID 5 appears as 3.
    EXPECT_EQ(count.m_count, 3);
    EXPECT_EQ(count.m_result, 0);
    CProjectUpdateHint order(HINT_QUERY_DISPLAY_ORDER, -1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_DISPLAY_ORDER, &order);
    EXPECT_EQ(order.m_ids, (std::vector<std::uint64_t>{1, 2, 3}));
    CProjectUpdateHint box(HINT_QUERY_TASK_BOX_STYLE, 1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_TASK_BOX_STYLE, &box);
    EXPECT_EQ(box.m_result, -1);
    CProjectUpdateHint select(HINT_SELECT_TASK, -1, -1);
    view.OnUpdate(nullptr, HINT_SELECT_TASK, &select);
    // Key -1 selects no task, so the focus must not be on a task row, and the query for the
    // current task then answers -1.
    EXPECT_LT(Grid().GetFocusCell().row, 1);
    CProjectUpdateHint current(HINT_QUERY_CURRENT_TASK, -1, -1);
    view.OnUpdate(nullptr, HINT_QUERY_CURRENT_TASK, &current);
    EXPECT_EQ(current.m_result, -1);
}

TEST_F(TaskSheetViewTest, OpeningReportsStatusZoomAndHeadersAndHidesContextTabs)
{
    MakeIds({1, 2});
    Style().m_exhdr = 2;
    auto& ui = static_cast<tvplatform::ScriptedUiServices&>(Doc().Services().Ui());
    // Set to a visible category first, so that the 0 expected below proves that opening hides it.
    ui.visibleContextCategory = ID_CONTEXT_FORMAT_WBS;
    ui.statusTexts.clear();
    ui.comboSelections.clear();
    std::vector<std::pair<int, int>> slider;
    m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
    STaskSheetFrameHooks hooks;
    hooks.setZoomSlider = [&](int increment, int position) { slider.emplace_back(increment, position); };
    // Open cannot be used here: the hooks have to be set before the initial update, which already
    // reports the zoom.
    m_sheet->SetFrameHooks(std::move(hooks));
    ASSERT_TRUE(m_sheet->CreateGrid(400, 300));
    m_sheet->OnInitialUpdate();

    EXPECT_EQ(ui.visibleContextCategory, 0);
    ASSERT_GE(ui.statusTexts.size(), 2u);
    EXPECT_EQ(ui.statusTexts[ui.statusTexts.size() - 2], "Calculating chart");
    EXPECT_EQ(ui.statusTexts.back(), "Ready");
    ASSERT_FALSE(ui.comboSelections.empty());
    EXPECT_EQ(ui.comboSelections.back(), (std::pair<unsigned, int>{ID_EXTEND_HEADERS, 2}));
    EXPECT_EQ(slider, (std::vector<std::pair<int, int>>{{10, 100}}));
    // Without the chart pane a Gantt style's own zoom waits: the slider shows 100 again.
    Style().m_zoom = 150;
    m_sheet->OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
    EXPECT_EQ(slider.back(), (std::pair<int, int>{10, 100}));

    // Registering the same name again returns the same format number, so the test can ask for it
    // itself and compare.
    EXPECT_EQ(m_sheet->m_cfTaskData, static_cast<int>(tvplatform::RegisterClipboardFormat("Task Data")));
    EXPECT_EQ(m_sheet->m_cfCellData, static_cast<int>(tvplatform::RegisterClipboardFormat("Cell Data")));
    EXPECT_NE(m_sheet->m_cfTaskReference, m_sheet->m_cfColumnReference);
    EXPECT_NE(m_sheet->m_cfMPDB, 0);
}

TEST_F(TaskSheetViewTest, TheTasksPaneFollowsSelectionAndOutline)
{
    MakeOutline({1, 2, 2, 1});
    Style().SetShowProjectSummary(false);
    std::vector<std::string> calls;
    STaskSheetFrameHooks hooks;
    hooks.rebuildTaskPane = [&] { calls.push_back("rebuild"); };
    hooks.selectTaskInPane = [&](std::uint32_t key) { calls.push_back("select " + std::to_string(key)); };
    hooks.expandTaskInPane = [&](std::uint32_t key, int action) {
        calls.push_back("expand " + std::to_string(key) + " " + std::to_string(action));
    };
    m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
    m_sheet->SetFrameHooks(std::move(hooks));
    ASSERT_TRUE(m_sheet->CreateGrid(400, 300));
    m_sheet->OnInitialUpdate();
    // The pane refills, then selects the current task: without a remembered one, the last row's.
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls.front(), "rebuild");
    EXPECT_EQ(calls.back(), "select 4");

    calls.clear();
    m_sheet->SelectTaskAtRow(1);
    // T1 starts out expanded, so the first toggle collapses it and reports action 1; the second
    // expands it and reports action 2.
    m_sheet->OnCommand(ID_TOGGLE_SUMMARY);
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.back(), "expand 1 1");
    m_sheet->OnCommand(ID_TOGGLE_SUMMARY);
    EXPECT_EQ(calls.back(), "expand 1 2");
}

TEST_F(TaskSheetViewTest, CommandsToggleCodesHeadersAndSummaries)
{
    MakeOutline({1, 2, 2, 1});
    Style().SetShowProjectSummary(false);
    CProjectTaskSheetView& view = Open();
    // The starting value is kept because the test checks just that the command changes it,
    // whatever the default is.
    const int codes = Style().m_codednames;
    EXPECT_TRUE(view.OnCommand(ID_VIEW_OUTLINE_SYMBOLS));
    EXPECT_NE(Style().m_codednames, codes);
    bool enabled = false;
    bool checked = false;
    EXPECT_TRUE(view.QueryCommand(ID_VIEW_OUTLINE_SYMBOLS, enabled, checked));
    EXPECT_EQ(checked, Style().m_codednames != 0);

    view.OnExtendHeaders(2);
    EXPECT_EQ(Style().m_exhdr, 2);
    EXPECT_EQ(Grid().GetColumnWidth(Grid().GetFixedColumnCount()), 20);

    // The summary T1 on grid row 1: collapse, then expand again.
    view.SelectTaskAtRow(1);
    view.OnCommand(ID_TOGGLE_SUMMARY);
    // Collapsing T1 removes the rows of keys 2 and 3 from the sheet, while T4 keeps its key 4 in
    // the second row.
    EXPECT_EQ(view.m_RowID, (std::vector<int>{1, 4}));
    view.OnCommand(ID_TOGGLE_SUMMARY);
    EXPECT_EQ(view.m_RowID, (std::vector<int>{1, 2, 3, 4}));
    // On a task nothing changes.
    view.SelectTaskAtRow(2);
    view.OnCommand(ID_TOGGLE_SUMMARY);
    EXPECT_EQ(view.m_RowID, (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(TaskSheetViewTest, MissingGridColumnKeepsTheStyleWidth)
{
    MakeOutline({1});
    CProjectTaskSheetView& view = Open();
    const int last = Style().GetColumnCount() - 1;
    Style().SetColumnWidth(last, 77);
    // A column count equal to the last column's grid index cuts off exactly that column. Storing
    // the widths must then skip it and leave the 77 in the style.
    ASSERT_TRUE(Grid().SetColumnCount(view.StyleColumnToGridColumn(last)));
    view.StoreColumnWidthsInStyle();
    EXPECT_EQ(Style().GetColumnWidth(last), 77);
}

TEST_F(TaskSheetViewTest, AnotherStyleLeavesTheSheetEmpty)
{
    MakeOutline({1});
    CProjectTaskSheetView& view = Open();
    // Kind 0 has no task sheet style, so the open view finds none and must cope with null in its
    // cell and command calls.
    SwitchTo(0);
    EXPECT_EQ(view.GetTaskSheetViewStyle(), nullptr);
    GridItem item;
    item.row = 1;
    item.col = 1;
    EXPECT_EQ(view.FillCellInfo(item), 0);
    // Starts as true, so the check below shows that QueryCommand really clears it.
    bool enabled = true;
    bool checked = false;
    view.QueryCommand(ID_VIEW_OUTLINE_SYMBOLS, enabled, checked);
    EXPECT_FALSE(enabled);
}

TEST_F(TaskSheetViewTest, GridlineActionDoesAndUndoes)
{
    CTaskSheetViewStyle& style = Style();
    // The action takes the new and the old lines together, so it can undo without reading the
    // style again. The old state is therefore read before anything changes.
    const auto before = CGanttGridlineAction::ReadLines(style);
    auto after = before;
    after[0].m_color = 0x123456;
    // Cleared here and again before the undo, so that each direction has to set the mark by
    // itself.
    style.m_changed = 0;
    Doc().GetActionManager().AddAndDo(
        std::make_unique<CGanttGridlineAction>(&style, after, before, 3, style.m_rowLineFrequency, 1, style.m_rowLineBeforeSummary));
    EXPECT_EQ(style.m_gridlines[CTaskSheetViewStyle::kLineRow].m_color, 0x123456u);
    EXPECT_EQ(style.m_rowLineFrequency, 3);
    EXPECT_EQ(style.m_changed, 1);
    EXPECT_EQ(m_view.Codes().back(), HINT_RECALCULATE);
    EXPECT_EQ(UndoText(), "Undo Modify Gantt Gridlines");
    style.m_changed = 0;
    Doc().OnEditUndo();
    EXPECT_EQ(style.m_gridlines[CTaskSheetViewStyle::kLineRow].m_color, before[0].m_color);
    EXPECT_EQ(style.m_changed, 1) << "Undo changes the view too";
}

TEST_F(TaskSheetViewTest, SwitchingBetweenSheetAndGanttKeepsTheView)
{
    MakeOutline({1, 1});
    CProjectTaskSheetView& view = Open();
    m_view.hints.clear();
    // The switch goes through the document's command and can be undone, unlike SwitchTo. The test
    // does not call OnUpdate on the sheet; the column checks below rely on the document's update
    // having reached it.
    Doc().OnCommand(ID_STATUS_GANTT);
    EXPECT_EQ(CViewManager::GetViewKind(*Doc().GetCurrentViewStyle()), 3);
    EXPECT_EQ(UndoText(), "Undo Switch to view '" + Doc().GetViewManager().GetLastViewName(3) + "'");
    EXPECT_NE(std::find(m_view.Codes().begin(), m_view.Codes().end(), HINT_REBUILD_VIEW), m_view.Codes().end());
    // The Gantt view's chart column: one more column with empty body cells (the pane lies over
    // it), a client area wide beside a sheet wider than half the client area.
    int width = 0, height = 0;
    tvplatform::ClientSize(Grid().GetSafeHwnd(), width, height);
    const int chartColumn = Grid().GetColumnCount() - 1;
    // A precondition for the width check: only a sheet at least half as wide as the client area
    // gives the chart column the full client width.
    ASSERT_GE(Grid().GetVirtualWidth() - Grid().GetColumnWidth(chartColumn), width / 2);
    EXPECT_EQ(Grid().GetColumnWidth(chartColumn), width);
    EXPECT_EQ(Cell(1, Grid().GetColumnCount() - 1).text, "");
    Doc().OnEditUndo();
    EXPECT_EQ(CViewManager::GetViewKind(*Doc().GetCurrentViewStyle()), 2);
    EXPECT_EQ(&view, m_sheet.get());

    CCommandUpdate swimLane(ID_VIEW_SEL_SWIMLANE);
    Doc().OnUpdateCommand(swimLane);
    EXPECT_FALSE(swimLane.m_enabled);
    CCommandUpdate sheet(ID_VIEW_SEL_SHEET);
    Doc().OnUpdateCommand(sheet);
    EXPECT_TRUE(sheet.m_enabled);
}

TEST_F(TaskSheetViewTest, RebuildOfManyTasksStaysLinear)
{
    constexpr int kTasks = 100000;
    CProjectRecords& records = Records();
    // Each ten tasks form a summary at level 1 and nine tasks at level 2: 1, 11, 21 and so on are
    // summaries, 10,000 in all.
    for (int n = 1; n <= kTasks; ++n)
        records.CreateTaskData(n, static_cast<TaskKey>(n), n % 10 == 1 ? 1 : 2, -1);
    records.RecomputeSummaryFlags();
    CProjectTaskSheetView& view = Open();
    // The clock starts after Open, so the time covers one full update of a filled sheet and not
    // its first build.
    const auto start = std::chrono::steady_clock::now();
    view.OnUpdate(nullptr, HINT_FULL_UPDATE, nullptr);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("sheet rebuild of %d tasks: %.3f s (rows %.3f s, sizing %.3f s, rest %.3f s)\n", kTasks, seconds,
                view.m_lastBuildMicros / 1e6, view.m_lastSizeMicros / 1e6, view.m_lastRestMicros / 1e6);
    EXPECT_EQ(static_cast<int>(view.m_RowID.size()), kTasks);
    // A wide limit for slow machines, 0.3 ms per row. Work that grows with the square of the row
    // count would take about 10,000,000,000 steps.
    EXPECT_LT(seconds, 30.0);
}

TEST_F(TaskSheetViewTest, SharedRowHeightsMatchMeasuringEveryRow)
{
    // Summaries and tasks in several text categories, the summaries' font twice as large.
    MakeOutline({1, 2, 2, 1, 2, 3, 3, 2, 1, 1});
    // Doubles the font of the category that record 1, the summary T1, falls into, so rows of
    // different categories need different heights. The fonts must be rebuilt before Open, which
    // sizes the rows.
    Style().m_cellStyles[static_cast<std::size_t>(Records().GetTaskDataAt(1)->GetStyleCategory(Style().m_fonttextpolicy))]
        .m_font.m_size *= 2;
    Style().RebuildFontsAndFieldSets();
    CProjectTaskSheetView& view = Open();
    std::vector<int> shared;
    // All heights are collected before the second loop, because AutoSizeRow overwrites them with
    // each row's own measurement. Grid rows start at 1 and the list at 0, hence r - 1 below.
    for (int r = 1; r <= static_cast<int>(view.m_RowID.size()); ++r)
        shared.push_back(Grid().GetRowHeight(r));
    for (int r = 1; r <= static_cast<int>(view.m_RowID.size()); ++r) {
        SCOPED_TRACE(r);
        Grid().AutoSizeRow(r, false);
        EXPECT_EQ(Grid().GetRowHeight(r), shared[static_cast<std::size_t>(r - 1)]);
    }
}
