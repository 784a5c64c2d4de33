// Editing in the task sheet headless: the real view over the real grid, scripted message boxes
// and dialogs. In-place edits begun and ended as the grid notifies them, typed tasks, the insert,
// blank-row, delete, outline, column, link and select commands, and the Delete key.
#include "document/DocumentFixture.h"

#include "chartviews/ConfirmDeleteDlg.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/MyGridCtrl.h"
#include "platform/CommandIds.h"
#include "platform/InPlaceEditors.h"
#include "platform/SystemMetrics.h"
#include "platform/UiServices.h"
#include "platform/Window.h"
#include "records/CalendarLibrary.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/TaskSheetEditDialogs.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The editing dialogs as a test plays them: the Delete Task dialog answers with the scripted
// choice (or Cancel), the column definition with the script (Cancel without one).
struct ScriptedEditDialogs : ITaskSheetEditDialogs
{
    int deleteChoice = -1; // -1: Cancel
    // Replaced at each run of the dialog, so it holds the texts of the last one only; empty means
    // that the dialog wasn't shown since the last clear.
    std::vector<std::string> deleteTexts;
    std::function<bool(CTaskSheetViewStyle&, const std::vector<int>&)> columnDefinition;
    bool offersColumnDefinition = true;

    // The texts are taken before the answer is chosen, so a test can check them after a Cancel
    // too. The state's choice is written only when the dialog is accepted.
    bool RunConfirmDeleteDialog(CConfirmDeleteDlg& state) override
    {
        deleteTexts = {state.ChoiceText(0), state.ChoiceText(1), state.ChoiceText(2)};
        if (deleteChoice < 0)
            return false;
        state.m_choice = deleteChoice;
        return true;
    }
    bool HasColumnDefinitionDialog() const override { return offersColumnDefinition; }
    bool RunColumnDefinitionDialog(CTaskSheetViewStyle& style, const std::vector<int>& columns) override
    {
        // Calling an empty std::function throws, so a missing script is answered as Cancel
        // instead.
        return columnDefinition ? columnDefinition(style, columns) : false;
    }
};

// A test first builds its plan and its style columns, then calls Open, and only then uses View,
// Grid, Column, Focus, SelectRows or Edit, which all go through m_sheet. Commands run directly on
// the view, and the results are read from the records, the style, the grid, the message boxes and
// the action history.
class TaskSheetEditingTest : public DocumentTest
{
protected:
    // Tests that run several cases call this again after NewDocument and end each case with
    // TearDown, so both must stand being run more than once in a test.
    void SetUp() override
    {
        tvplatform::ResetSystemMetrics();
        // Messages still posted from before are delivered now, ahead of the new sheet.
        tvplatform::DispatchPostedMessages();
        // A new task's titles name the library's default calendar, as the program has it loaded.
        InitCalendarLibrary();
        Doc().GetViewManager().EnsureViewOfEachKind(0);
        CViewManager& views = Doc().GetViewManager();
        // Style casts the current view's style to a task sheet style without checking the result,
        // so a view of a fitting kind must be current before it is called.
        views.SetCurrentViewName(views.GetLastViewName(2));
        // Without the project's row, grid row 1 shows the first task. Tests that turn it on find
        // the project in row 1 and the first task in row 2.
        Style().SetShowProjectSummary(false);
    }
    void TearDown() override
    {
        // The sheet goes first, while the calendar library still exists, and messages posted up to
        // then are delivered after it is gone.
        m_sheet.reset();
        tvplatform::DispatchPostedMessages();
        tvplatform::ResetSystemMetrics();
        DeleteCalendarLibrary();
    }
    // Looked up at each call, so it follows a change of the current view or document. The current
    // view must be a task sheet view.
    CTaskSheetViewStyle& Style() { return *dynamic_cast<CTaskSheetViewStyle*>(Doc().GetCurrentViewStyle()); }
    CProjectTaskSheetView& Open()
    {
        // The order matters to the callers: the grid exists before the first update fills it, and
        // the dialogs are in place before a command can ask for one.
        m_sheet = std::make_unique<CProjectTaskSheetView>(Doc());
        EXPECT_TRUE(m_sheet->CreateGrid(600, 400));
        m_sheet->SetEditDialogs(&m_dialogs);
        m_sheet->OnInitialUpdate();
        return *m_sheet;
    }
    CProjectTaskSheetView& View() { return *m_sheet; }
    CMyGridCtrl& Grid() { return *m_sheet->GetGrid(); }
    // Searches the style's columns for the field and translates the index to the grid's, which
    // counts the fixed column too. The answer is -1 when the style has no such column, and it
    // changes when columns are inserted or hidden, so don't keep it across such commands.
    int Column(int field)
    {
        for (int j = 0; j < Style().GetColumnCount(); ++j)
            if (Style().GetColumnField(j) == field)
                return View().StyleColumnToGridColumn(j);
        return -1;
    }
    // Tasks with the given IDs, levels 1, keys from 1, named "T<id>", one day each, scheduled.
    void MakeIds(const std::vector<int>& ids)
    {
        CProjectRecords& records = Records();
        // Keys follow the order of the list, not the IDs: with {1, 4, 5} the task of ID 4 has key
        // 2. A gap in the IDs shows as blank rows, here those of IDs 2 and 3.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            const int index = records.CreateTaskData(ids[i], static_cast<TaskKey>(i + 1), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(ids[i]));
            records.GetTaskDataAt(index)->SetDuration(FID_DURATION, MakePackedDuration(480, DU_DAYS));
        }
        // Keys 1 to n are taken by now; a task inserted later must start at n + 1 to get a key of
        // its own.
        records.TaskList().SetNextUniqueId(static_cast<TaskKey>(ids.size() + 1));
        records.RecomputeSummaryFlags();
        records.CalculateSchedule(0);
        Records().OutlineState().SetSubsetActive(1);
    }
    // The IDs the sheet shows, blank rows as their IDs too.
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        // An entry of 0 or more is a row of the plan, whose ID is looked up. A negative one is a
        // blank row stored as the complement of its ID: -4 gives ~(-4) = 3.
        for (const int entry : View().m_RowID)
            ids.push_back(entry >= 0 ? Records().Rows().GetRowID(entry) : ~entry);
        return ids;
    }
    std::string NameAtId(int id)
    {
        // Blank rows have no row in the records, so the ID of one gives "(none)", as an unknown ID
        // does.
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row)
            if (Records().Rows().GetRowID(row) == id)
                return Records().GetRowFieldText(row, FID_NAME, 0);
        return "(none)";
    }
    // The focus on a grid row's cell of the field, nothing else selected.
    void Focus(int gridRow, int field = FID_NAME)
    {
        // The view keeps a current row of its own beside the grid's focus. Both are set here,
        // since no mouse or key event does it, and they must name the same row.
        Grid().ClearSelection();
        Grid().SetFocusCell(gridRow, Column(field));
        View().m_nCurrentRow = View().GridRowToRow(gridRow);
    }
    void SelectRows(const std::vector<int>& gridRows)
    {
        // The selection starts after the fixed columns and runs to the last column, which makes
        // the rows count as full rows. The list must not be empty: its first row takes the focus.
        Grid().SelectFullRows(gridRows, Grid().GetFixedColumnCount(), Grid().GetColumnCount() - 1);
        Grid().SetFocusCell(gridRows.front(), Column(FID_NAME));
        View().m_nCurrentRow = View().GridRowToRow(gridRows.front());
    }
    // Counts the steps done and not undone, so an undo lowers it again.
    int History() { return Doc().GetActionManager().GetDoneCount(); }
    std::vector<std::string> Messages()
    {
        // The boxes pile up over the whole test; a test that wants only the latest ones clears
        // m_ui.boxes first.
        std::vector<std::string> texts;
        for (const auto& box : m_ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
    // An edit of a grid cell as the grid runs it: begin, then end with the text.
    int Edit(int gridRow, int field, const std::string& text)
    {
        const int column = Column(field);
        // The -2 tells an edit that never opened from one whose text was refused at the end, which
        // gives the -1 of OnGridEndLabelEdit.
        if (View().OnGridBeginLabelEdit(gridRow, column) < 0)
            return -2;
        return View().OnGridEndLabelEdit(gridRow, column, text);
    }

    // The sheet holds a pointer to these dialogs. They are declared before m_sheet, and so
    // destroyed after it.
    ScriptedEditDialogs m_dialogs;
    tvplatform::ScriptedInPlaceEditors m_editors; // outlives the grid that may use it
    std::unique_ptr<CProjectTaskSheetView> m_sheet;
};

} // namespace

// ---- In-place edits ------------------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, BeginEditRefusesCellsWithoutAnEditableField)
{
    // Row 1 is the summary of rows 2 and 3; row 4 is a task of its own.
    MakeOutline({1, 2, 2, 1});
    Style().SetShowProjectSummary(false);
    // Appended before Open, so that the grid is built with the column.
    Style().AppendColumn(FID_WBS, "", 0, 0, 0, 60, 0);
    Open();
    ASSERT_EQ(View().m_RowID.size(), 4u);
    const int empty = 6; // below the last task
    struct Case {
        const char* name;
        int gridRow;
        int column;
        int expected;
    };
    // 0 lets the edit open and -1 refuses it. The Name cell of an empty row is open because typing
    // there makes a task, while WBS on the same row and the Duration of a summary are not.
    const Case cases[] = {
        {"WBS cell of an empty row", empty, Column(FID_WBS), -1},
        {"Name cell of an empty row", empty, Column(FID_NAME), 0},
        {"a summary's Duration", 1, Column(FID_DURATION), -1},
        {"a task's Duration", 2, Column(FID_DURATION), 0},
        {"the fixed column (no field)", 2, 0, -1},
        {"a column past the style's", 2, Grid().GetColumnCount() + 3, -1},
        {"a row past the grid", Grid().GetRowCount() + 5, Column(FID_NAME), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(View().OnGridBeginLabelEdit(c.gridRow, c.column), c.expected);
    }
    EXPECT_EQ(History(), 0);
}

TEST_F(TaskSheetEditingTest, BeginEditPreparesTheCalendarListAndTheDateEditors)
{
    MakeOutline({1, 1});
    // The calendar column is added for this test, which needs its cell to become a combo box.
    Style().AppendColumn(FID_CALENDAR, "", 0, 0, 0, 80, 0);
    Open();
    View().OnGridBeginLabelEdit(1, Column(FID_CALENDAR));
    auto* combo = dynamic_cast<CGridCellCombo*>(Grid().GetCell(1, Column(FID_CALENDAR)));
    ASSERT_NE(combo, nullptr);
    // Checked with an assertion that ends the test, since the first option is read next.
    ASSERT_FALSE(combo->GetOptions().empty());
    EXPECT_EQ(combo->GetOptions().front(), "Project Default (Standard)");
    EXPECT_EQ(combo->m_dwStyle, tvplatform::kComboDropDownList);
    EXPECT_TRUE(View().m_bEditing);
    // The selection moving on closes the list: the flag goes.
    GridNotify notify;
    notify.hdr.code = GRN_SELCHANGING;
    notify.row = 2;
    notify.col = Column(FID_NAME);
    // The handler gets the header and, through the LParam, the address of the whole GridNotify, so
    // the row and column set above travel with it.
    View().OnGridNotify(notify.hdr, reinterpret_cast<tvplatform::LParam>(&notify));
    EXPECT_FALSE(View().m_bEditing);

    struct Case {
        int field;
        int hour;
    };
    // The editors' default time depends on the field: a start begins at 8:00, the start of the
    // working day, and a finish at 17:00, its end.
    for (const Case c : {Case{FID_START, 8}, Case{FID_FINISH, 17}}) {
        SCOPED_TRACE(c.field);
        ASSERT_EQ(View().OnGridBeginLabelEdit(2, Column(c.field)), 0);
        auto* date = dynamic_cast<CGridCellDateTime*>(Grid().GetCell(2, Column(c.field)));
        ASSERT_NE(date, nullptr);
        DateParts parts;
        ASSERT_TRUE(SplitDateValue(date->m_dtDefault, parts));
        EXPECT_EQ(parts.hour, c.hour);
        EXPECT_NE(date->m_pDateType, nullptr);
    }
}

TEST_F(TaskSheetEditingTest, EndEditWritesOneStepOrRefusesTheText)
{
    MakeOutline({1, 1});
    Style().AppendColumn(FID_CALENDAR, "", 0, 0, 0, 80, 0);
    Open();
    const std::string finish = Text(1, FID_FINISH);
    const std::string shownFinish = Grid().GetItemText(1, Column(FID_FINISH));
    // The text is stored as a duration, not as typed: "3 days" reads back as "3d". The finish
    // moves because the same step reschedules the plan.
    ASSERT_EQ(Edit(1, FID_DURATION, "3 days"), 0);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(Text(1, FID_DURATION), "3d");
    EXPECT_NE(Text(1, FID_FINISH), finish) << "rescheduled";
    EXPECT_NE(Grid().GetItemText(1, Column(FID_FINISH)), shownFinish) << "the row shows the new finish";

    // A refusal leaves no trace in the plan: a message, -1 to the grid, the old duration and the
    // same number of steps.
    ASSERT_EQ(Edit(2, FID_DURATION, "abc"), -1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Invalid Duration"}));
    EXPECT_TRUE(Grid().m_bClickCancelled);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(Text(2, FID_DURATION), "1d");

    // The first calendar entry stands for the project's calendar: the task keeps none of its own.
    ASSERT_EQ(Edit(2, FID_CALENDAR, "Project Default (Standard)"), 0);
    EXPECT_EQ(Records().GetTaskDataAt(2)->GetText(FID_CALENDAR), "");
}

// The text belongs to the task the row showed when the edit opened: a rebuild that put another
// task there (an undo meanwhile) drops it.
TEST_F(TaskSheetEditingTest, EndEditAfterTheRowChangedTaskDropsTheText)
{
    MakeOutline({1, 1, 1});
    Open();
    const int column = Column(FID_NAME);
    // Opening the edit is what ties the text to the task, here T2. The end of the edit is held
    // against that task, not just against the row number.
    ASSERT_EQ(View().OnGridBeginLabelEdit(2, column), 0);
    // The first task goes meanwhile: row 2 now shows T3.
    Doc().DeleteTasks({1}, true, 0, nullptr, nullptr);
    ASSERT_EQ(NameAtId(2), "T3");
    // Taken after the deletion, which may have added a step of its own.
    const int history = History();
    EXPECT_EQ(View().OnGridEndLabelEdit(2, column, "Renamed"), -1);
    EXPECT_EQ(NameAtId(2), "T3");
    EXPECT_EQ(NameAtId(1), "T2");
    EXPECT_EQ(History(), history);
}

// ---- Typed tasks -----------------------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, TextTypedIntoABlankOrEmptyRowMakesTheTaskOfThatRowsId)
{
    struct Case {
        const char* name;
        std::vector<int> ids;
        int gridRow;
        int expectedId;
        std::vector<int> shown;
    };
    // The grid row decides the ID. With tasks 1 to 3, typing in row 6 makes ID 6 and leaves 4 and
    // 5 as blank rows. With {1, 2, 5}, typing in row 4 fills ID 4 and leaves 3 blank.
    const Case cases[] = {
        {"three rows below the last task", {1, 2, 3}, 6, 6, {1, 2, 3, 4, 5, 6}},
        {"second of two blank rows", {1, 2, 5}, 4, 4, {1, 2, 3, 4, 5}},
        {"first of two blank rows", {1, 2, 5}, 3, 3, {1, 2, 3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new document, so that its count of steps begins at zero.
        NewDocument();
        SetUp();
        MakeIds(c.ids);
        Open();
        ASSERT_EQ(Edit(c.gridRow, FID_NAME, "Review"), 0);
        EXPECT_EQ(NameAtId(c.expectedId), "Review");
        EXPECT_EQ(ShownIds(), c.shown);
        EXPECT_EQ(History(), 1);
        // The other tasks keep their IDs.
        for (const int id : c.ids)
            EXPECT_EQ(NameAtId(id), "T" + std::to_string(id));
        Doc().GetActionManager().Undo();
        // The records hold a row for the project itself besides the tasks: three tasks give four
        // rows, and the typed task is gone.
        EXPECT_EQ(Records().Rows().GetRowCount(), static_cast<int>(c.ids.size()) + 1);
        TearDown();
    }
}

TEST_F(TaskSheetEditingTest, TypedTaskBelowNothingIsTheFirstSubtaskOfTheProject)
{
    // No task exists, so the sheet is empty and the records hold just the project's row 0.
    Open();
    ASSERT_EQ(Edit(1, FID_NAME, "First"), 0);
    ASSERT_EQ(Records().Rows().GetRowCount(), 2);
    EXPECT_EQ(Records().GetRowFieldText(1, FID_NAME, 0), "First");
    // Level 1 is the level right under the project.
    EXPECT_EQ(Records().GetRowLevel(1), 1);
    // A refused value makes no task.
    EXPECT_EQ(Edit(3, FID_DURATION, "abc"), 0);
    // The edit returned 0 although its text was refused, so the unchanged row count and the
    // message are what show the refusal.
    EXPECT_EQ(Records().Rows().GetRowCount(), 2);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Invalid Duration"}));
}

// ---- Inserts, blank rows, delete ------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, InsertAfterOnABlankRowPlacesTheTaskAfterTheTaskAbove)
{
    // The IDs 6, 7 and 8 have no task and show as three blank rows between T5 and T9.
    MakeIds({1, 2, 3, 4, 5, 9});
    Open();
    ASSERT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    Focus(6);
    View().OnCommand(ID_EDIT_INSERT_AFTER);
    EXPECT_EQ(History(), 1);
    EXPECT_EQ(NameAtId(5), "T5");
    EXPECT_EQ(Records().GetRowFieldText(6, FID_ID, 0), "6") << "the new task right after ID 5";
    // The insert adds an ID rather than filling the blank row: the new task takes 6, the blank
    // rows move to 7, 8 and 9, and T9 goes from 9 to 10.
    EXPECT_EQ(ShownIds(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(NameAtId(10), "T9");
}

TEST_F(TaskSheetEditingTest, InsertBlankRowsMovesTheIdsUpAndUndoPutsThemBack)
{
    struct Case {
        const char* name;
        std::vector<int> gridRows;
        int firstMoved; // the ID of the task first moved: T4 now shows at this ID
    };
    // The number of blank rows is that of the adjacent rows from the first selected one. Rows 4, 5
    // and 6 insert three, so T4 goes from 4 to 7; rows 4 and 6 have a gap after the first and
    // insert one, so T4 goes to 5.
    const Case cases[] = {
        {"rows 4-6: three", {4, 5, 6}, 7},
        {"rows 4 and 6: one", {4, 6}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUp();
        MakeIds({1, 2, 3, 4, 5, 6, 7});
        Open();
        SelectRows(c.gridRows);
        View().OnCommand(ID_INSERT_ROW);
        EXPECT_EQ(NameAtId(c.firstMoved), "T4");
        EXPECT_EQ(History(), 1);
        Doc().GetActionManager().Undo();
        EXPECT_EQ(NameAtId(4), "T4");
        TearDown();
    }
}

TEST_F(TaskSheetEditingTest, InsertBlankRowRefusesTheProjectRowAndIgnoresAnEmptyRow)
{
    MakeIds({1, 2});
    // With the project shown, grid row 1 is the project's row, the one that must stay on top.
    Style().SetShowProjectSummary(true);
    Open();
    Focus(1);
    View().OnCommand(ID_INSERT_ROW);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "You cannot insert rows before a project summary task.\n\nBecause a project summary "
                              "task summarizes your entire project, it must always appear at the top of the task list."}));
    // Three rows are shown, so row 10 lies below them all. There the command does nothing and says
    // nothing: the box counted below is still the first one.
    Focus(10);
    View().OnCommand(ID_INSERT_ROW);
    EXPECT_EQ(History(), 0);
    EXPECT_EQ(m_ui.boxes.size(), 1u);
}

TEST_F(TaskSheetEditingTest, DeleteAsksForASingleSummaryAndPassesOnlyTopRows)
{
    // T1 is the summary of T2, T3 and T4. With T5 and the project's row the records hold six rows.
    MakeOutline({1, 2, 2, 2, 1});
    Open();
    struct Case {
        const char* name;
        std::vector<int> gridRows;
        int choice;
        int rowsLeft;
    };
    // Keeping the subtasks removes one row of six; deleting them removes T1 and its three
    // children, which leaves two. With rows 1 and 2 selected the child goes with its parent, so
    // what remains is a single summary and the same question is asked.
    const Case cases[] = {
        {"summary, Cancel", {1}, -1, 6},
        {"summary, keep subtasks", {1}, CConfirmDeleteDlg::kDeleteKeepSubtasks, 5},
        {"summary with its subtasks", {1}, CConfirmDeleteDlg::kDeleteWithSubtasks, 2},
        {"parent and child: only the parent, asked", {1, 2}, CConfirmDeleteDlg::kDeleteWithSubtasks, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SelectRows(c.gridRows);
        m_dialogs.deleteChoice = c.choice;
        // Cleared so that texts left by the case before can't pass for those of a dialog that
        // wasn't shown.
        m_dialogs.deleteTexts.clear();
        View().OnCommand(ID_EDIT_DELETE_TASK);
        EXPECT_EQ(Records().Rows().GetRowCount(), c.rowsLeft);
        EXPECT_EQ(m_dialogs.deleteTexts,
                  (std::vector<std::string>{"Delete 'T1' and its Subtasks.", "Delete 'T1' but keep its Subtasks.",
                                            "Cancel. Don't delete any Tasks."}));
        // Brings the plan back for the next case. After a Cancel there is no step to undo and the
        // loop doesn't run.
        while (Doc().GetActionManager().CanUndo())
            Doc().GetActionManager().Undo();
        ASSERT_EQ(Records().Rows().GetRowCount(), 6);
    }
}

TEST_F(TaskSheetEditingTest, DeleteOfBlankRowsClosesTheIdsAndTheProjectRowIsRefused)
{
    MakeIds({1, 4, 5});
    Style().SetShowProjectSummary(true);
    Open();
    // The project takes grid row 1 with ID 0, so the blank IDs 2 and 3 are in grid rows 3 and 4.
    ASSERT_EQ(ShownIds(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    SelectRows({3, 4});
    View().OnCommand(ID_EDIT_DELETE_TASK);
    // Closing the two blank IDs moves each later task up by two: T4 goes from 4 to 2, T5 from 5 to
    // 3.
    EXPECT_EQ(NameAtId(2), "T4");
    EXPECT_EQ(NameAtId(3), "T5");
    EXPECT_EQ(History(), 1);

    // One project row in the selection refuses the whole command: the task in row 2 isn't deleted
    // either.
    SelectRows({1, 2});
    View().OnCommand(ID_EDIT_DELETE_TASK);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Cannot delete the Project Summary Task."}));
    EXPECT_EQ(History(), 1);
}

TEST_F(TaskSheetEditingTest, DeleteKeyChoosesByTheSelection)
{
    MakeOutline({1, 1, 1, 1, 1});
    Open();
    // Three full rows and one more cell: no valid selection.
    SelectRows({1, 2, 3});
    // Added to the full rows instead of replacing them, which leaves a selection that is neither
    // full rows nor cells alone.
    Grid().SetSelectedRange(5, Column(FID_NAME), 5, Column(FID_NAME), false, true);
    View().OnKeyDown(tvplatform::kVkDelete);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    // A search that may match only at position 0 is a test of the beginning; the rest of the
    // message is left unchecked.
    EXPECT_EQ(m_ui.boxes[0].text.rfind("This is not a valid selection.", 0), 0u);
    EXPECT_EQ(Records().Rows().GetRowCount(), 6);
    // Full rows only: they are deleted.
    SelectRows({1, 2});
    View().OnKeyDown(tvplatform::kVkDelete);
    EXPECT_EQ(Records().Rows().GetRowCount(), 4);
}

// ---- Outline -----------------------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, IndentUnderACollapsedSummaryExpandsIt)
{
    // The collapsed T1 hides row 2, so grid row 2 shows row 3 of the plan afterwards.
    MakeOutline({1, 2, 1, 1});
    Open();
    View().SelectTaskAtRow(1);
    View().OnCommand(ID_TOGGLE_SUMMARY);
    ASSERT_EQ(View().m_RowID, (std::vector<int>{1, 3, 4}));
    SelectRows({2});
    View().OnCommand(ID_OUTLINE_INDENT);
    // Row 3 becomes a child of T1. Were T1 to stay collapsed, the task just indented would vanish
    // from the sheet.
    EXPECT_EQ(Records().GetRowLevel(3), 2);
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 2, 3, 4})) << "the summary opened";
    EXPECT_EQ(History(), 1);
}

TEST_F(TaskSheetEditingTest, FocusShowsTheBranchAndTwiceTheWholeOutline)
{
    MakeOutline({1, 2, 2, 1, 2});
    Style().SetShowProjectSummary(true);
    Open();
    Focus(1);
    View().OnCommand(ID_OUTLINE_FOCUS);
    EXPECT_EQ(View().m_RowID.size(), 6u) << "the project summary task is never focused";
    // Grid row 2 is T1, as the project takes row 1. Its branch is the summary with its two
    // children, rows 1 to 3.
    Focus(2);
    View().OnCommand(ID_OUTLINE_FOCUS);
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 2, 3}));
    View().OnCommand(ID_OUTLINE_FOCUS);
    EXPECT_EQ(View().m_RowID.size(), 6u);
    // Row 1 of the plan is still current after both rebuilds, though the rows around it came and
    // went.
    EXPECT_EQ(View().GetCurrentRow(), 1);
    // Focusing changes only what is shown, so there is nothing to undo.
    EXPECT_EQ(History(), 0);
}

// ---- Columns, links, selections ------------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, HideColumnIsOneStepAndTheLastColumnStays)
{
    MakeOutline({1, 1});
    Open();
    // Kept as a count, since hiding and Undo must change it by exactly one each way.
    const int columns = Style().GetColumnCount();
    Focus(1, FID_DURATION);
    View().OnCommand(ID_COLUMN_DELETE);
    EXPECT_EQ(Style().GetColumnCount(), columns - 1);
    EXPECT_EQ(Column(FID_DURATION), -1);
    EXPECT_EQ(History(), 1);
    Doc().GetActionManager().Undo();
    EXPECT_EQ(Style().GetColumnCount(), columns);
    // Down to one data column: hiding it is refused.
    while (Grid().GetColumnCount() > 2) {
        Grid().SetFocusCell(1, Grid().GetColumnCount() - 1);
        // With the selection cleared, the focused column is the one the command hides. Each pass
        // must remove a column, or the loop wouldn't end.
        Grid().ClearSelection();
        View().OnCommand(ID_COLUMN_DELETE);
    }
    m_ui.boxes.clear();
    // Two grid columns remain: the fixed one, 0, and the single data column, 1.
    Grid().SetFocusCell(1, 1);
    View().OnCommand(ID_COLUMN_DELETE);
    EXPECT_EQ(Messages(), (std::vector<std::string>{"You cannot hide all columns."}));
    EXPECT_EQ(Grid().GetColumnCount(), 2);
}

TEST_F(TaskSheetEditingTest, InsertColumnGoesBeforeTheSelectedColumnAndCancelLeavesNothing)
{
    MakeOutline({1, 1});
    Open();
    const int columns = Style().GetColumnCount();
    Focus(1, FID_NAME);
    // No script is set yet, so the dialog answers Cancel, and neither a column nor a step may be
    // left behind.
    View().OnCommand(ID_COLUMN_INSERT);
    EXPECT_EQ(Style().GetColumnCount(), columns);
    EXPECT_EQ(History(), 0);
    std::vector<int> asked;
    // The script notes where the new column is to go and accepts without changing its definition.
    m_dialogs.columnDefinition = [&](CTaskSheetViewStyle&, const std::vector<int>& at) {
        asked = at;
        return true;
    };
    const int target = Column(FID_DURATION);
    // The Duration column selected as a click on its heading selects it.
    Grid().SetSelectedRange(1, target, Grid().GetRowCount() - 1, target, false, true);
    Grid().OnSelecting(GridCellId(1, target));
    // The insert looks at fully selected columns, so the test makes sure first that the selection
    // counts as one.
    ASSERT_EQ(Grid().FullySelectedColumns(), (std::vector<int>{target}));
    // The focus and the column passed in both point at Name, while Duration is selected. The
    // column asked about must be Duration's, which shows that the selection goes first.
    Grid().SetFocusCell(1, Column(FID_NAME));
    View().InsertColumnAt(Column(FID_NAME));
    ASSERT_EQ(asked.size(), 1u);
    // The dialog is given style columns, so the index is translated before it is compared with a
    // grid column.
    EXPECT_EQ(View().StyleColumnToGridColumn(asked[0]), target);
    EXPECT_EQ(Style().GetColumnCount(), columns + 1);
    EXPECT_EQ(History(), 1);
}

TEST_F(TaskSheetEditingTest, LinkLeavesSummariesOut)
{
    MakeOutline({1, 2, 2, 1});
    Open();
    // Every row is selected, the summary in row 1 included, so that leaving it out is the
    // command's own work.
    SelectRows({1, 2, 3, 4});
    View().OnCommand(ID_EDIT_LINK);
    // Tasks 2, 3 and 4 linked in a chain; the summary takes no part.
    EXPECT_EQ(Records().Links().Count(), 2);
    EXPECT_TRUE(Records().Links().LinkExists(2, 3));
    EXPECT_TRUE(Records().Links().LinkExists(3, 4));
    EXPECT_FALSE(Records().Links().LinkExists(1, 2));
    EXPECT_EQ(History(), 1);
}

TEST_F(TaskSheetEditingTest, SelectCommandsSelectFullRowsByOutline)
{
    // Row 1 is the summary of rows 2 and 4, row 2 is the summary of row 3, and row 5 stands alone.
    MakeOutline({1, 2, 3, 2, 1});
    Open();
    struct Case {
        const char* name;
        int id;
        int focusRow;
        std::vector<int> rows;
    };
    // Subtasks means the direct children: row 1 gives 2 and 4, not the grandchild 3, which only
    // the branch includes. Summary tasks and tasks look at the whole sheet, wherever the focus is.
    const Case cases[] = {
        {"branch of a task", ID_SELECT_BRANCH, 3, {3}},
        {"branch of a summary", ID_SELECT_BRANCH, 1, {1, 2, 3, 4}},
        {"subtasks: children only", ID_SELECT_SUBORDS, 1, {2, 4}},
        {"level of row 2", ID_SELECT_LEVEL, 2, {2, 4}},
        {"summary tasks", ID_SELECT_SUMMARYTASKS, 5, {1, 2}},
        {"tasks", ID_SELECT_TASKS, 1, {3, 4, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Focus also drops the rows selected by the case before, so each result comes from one
        // command.
        Focus(c.focusRow);
        View().OnCommand(c.id);
        EXPECT_EQ(Grid().FullySelectedRows(), c.rows);
    }
    EXPECT_EQ(History(), 0);
}

// ---- Bad input -------------------------------------------------------------------------------------

TEST_F(TaskSheetEditingTest, CommandsOnAnEmptyProjectOrPastTheRowsChangeNothing)
{
    Open();
    const int commands[] = {ID_EDIT_DELETE_TASK, ID_DELETE_ROW,      ID_INSERT_ROW,      ID_OUTLINE_INDENT,
                            ID_OUTLINE_OUTDENT,  ID_OUTLINE_FOCUS,   ID_VIEW_HIDE_TERMINAL, ID_EDIT_LINK,
                            ID_SELECT_BRANCH,    ID_SELECT_SUBORDS,  ID_SELECT_LEVEL,    ID_SELECT_TASKS};
    // The first empty row, one further down and the grid's last row: none of them shows a task.
    for (const int focus : {1, 50, Grid().GetRowCount() - 1}) {
        for (const int id : commands) {
            SCOPED_TRACE(std::to_string(focus) + " " + std::to_string(id));
            Focus(focus);
            View().OnCommand(id);
            EXPECT_EQ(History(), 0);
            // The one row left is the project's own.
            EXPECT_EQ(Records().Rows().GetRowCount(), 1);
        }
    }
    View().OnKeyDown(tvplatform::kVkDelete);
    EXPECT_EQ(History(), 0);
}

// Dropping the selected rows that lie under other selected rows takes one pass over the plan;
// on generated outlines and selections it keeps exactly what walking up from each row keeps.
TEST_F(TaskSheetEditingTest, DescendantRowsDropAsWalkingUpFromEachRowDrops)
{
    // A fixed seed makes the sequence the same on every run, so a failing round can be repeated.
    std::uint32_t seed = 12345;
    auto next = [&seed](std::uint32_t range) {
        // The unsigned product and sum wrap around at 32 bits, as is meant. The low bits of such a
        // generator repeat soonest, so the next line drops eight of them.
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % range;
    };
    std::vector<int> levels;
    // A level is drawn from 1 to 6 but goes at most one deeper than the row above: after level 2 a
    // drawn 5 becomes 3. The first row is always at level 1.
    for (int i = 0; i < 400; ++i)
        levels.push_back(levels.empty() ? 1 : std::max(1, std::min(levels.back() + 1, static_cast<int>(1 + next(6)))));
    MakeOutline(levels);
    Open();
    const CProjectRecords& records = Records();
    auto reference = [&](std::vector<int> rows) {
        if (rows.size() < 2)
            return rows;
        // The first row is kept without a look at its parents, even if one of them comes later in
        // the list. RemoveDescendantRows has to do the same, which the swapped rounds below can
        // bring out.
        std::vector<int> kept{rows[0]};
        for (std::size_t i = 1; i < rows.size(); ++i) {
            bool under = false;
            // Climbs from parent to parent until a negative row ends the chain, and stops early
            // once a parent is itself selected.
            for (int parent = records.GetParentRow(rows[i]); parent >= 0 && !under; parent = records.GetParentRow(parent))
                under = std::find(rows.begin(), rows.end(), parent) != rows.end();
            if (!under)
                kept.push_back(rows[i]);
        }
        return kept;
    };
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> rows;
        // Between 2 and 21: a row is picked with a chance of one in this number, so of 400 rows
        // about 200 down to 19 are selected.
        const std::uint32_t density = 2 + next(20);
        // Starts at 1 to leave out the project's row, which lies above all the others and would
        // make them all descendants.
        for (int row = 1; row < records.Rows().GetRowCount(); ++row)
            if (next(density) == 0)
                rows.push_back(row);
        // Unsorted and repeated rows keep the reference's answer too.
        if (round % 5 == 4 && rows.size() > 2) {
            std::swap(rows.front(), rows.back());
            rows.push_back(rows[1]);
        }
        // The rows are dropped in place, so a copy is passed and the reference still gets the full
        // list.
        std::vector<int> fast = rows;
        View().RemoveDescendantRows(fast);
        EXPECT_EQ(fast, reference(rows));
    }
}

TEST_F(TaskSheetEditingTest, BlankRowOfALinkedPlanBecomesNoTask)
{
    // ID 2 has no task, which makes grid row 2 a blank row.
    MakeIds({1, 3});
    Records().Settings().SetLinkedPlanPath("/plans/linked.plan");
    Open();
    ASSERT_EQ(ShownIds(), (std::vector<int>{1, 2, 3}));
    // The -1 comes from the end of the edit, as Edit gives -2 when the cell doesn't open. The
    // plan's link is thus checked when the text is entered.
    EXPECT_EQ(Edit(2, FID_NAME, "Review"), -1);
    EXPECT_EQ(Messages(), (std::vector<std::string>{
                              "You cannot convert a blank row into a task when linked to a Microsoft Project plan."}));
    EXPECT_EQ(Records().Rows().GetRowCount(), 3);
    EXPECT_EQ(History(), 0);
}

TEST_F(TaskSheetEditingTest, SummaryOnlyHidesTheTasksAndExpandAllShowsThemAgain)
{
    MakeOutline({1, 2, 2, 1, 2});
    Open();
    // The focus is on a subtask, a row that the command is about to hide.
    Focus(2);
    View().OnCommand(ID_VIEW_HIDE_TERMINAL);
    // Rows 1 and 4 are the summaries; their subtasks 2, 3 and 5 are hidden.
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 4}));
    View().OnCommand(ID_OUTLINE_EXPANDALL);
    EXPECT_EQ(View().m_RowID, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(History(), 0);
}

TEST_F(TaskSheetEditingTest, ProjectSummaryTaskShownMovesTheFocusOneRowDown)
{
    MakeOutline({1, 1, 1});
    Open();
    Focus(2);
    // The key names the task whatever row it is in, so it can be compared after the rows have
    // moved.
    const TaskKey key = Records().GetRowTaskKey(View().GridRowToRow(2));
    // Cleared so that the flag found at the end was set by this command and not by building the
    // plan.
    Doc().SetModifiedFlag(false);
    View().OnCommand(ID_VIEW_ROOT);
    EXPECT_TRUE(Style().GetShowProjectSummary());
    // The project's row comes in above all tasks, so the focus has to go from 2 to 3 to stay on
    // the same task.
    EXPECT_EQ(Grid().GetFocusCell().row, 3);
    EXPECT_EQ(Records().GetRowTaskKey(View().GridRowToRow(3)), key);
    EXPECT_TRUE(Doc().IsModified());
}

TEST_F(TaskSheetEditingTest, ColumnWidthDraggedBelowFivePixelsIsFiveAndUndoable)
{
    MakeOutline({1, 1});
    Open();
    const int column = Column(FID_DURATION);
    const int styleColumn = View().GridColumnToStyleColumn(column);
    const int before = Style().GetColumnWidth(styleColumn);
    // The grid takes the 3 pixels as they are. The view corrects the width when it is told of the
    // change, and writes the 5 to the grid and the style.
    Grid().SetColumnWidth(column, 3);
    GridNotify notify;
    notify.hdr.code = GRN_COLUMNWIDTHCHANGED;
    notify.row = 0;
    notify.col = column;
    View().OnGridNotify(notify.hdr, reinterpret_cast<tvplatform::LParam>(&notify));
    EXPECT_EQ(Grid().GetColumnWidth(column), 5);
    EXPECT_EQ(Style().GetColumnWidth(styleColumn), 5);
    EXPECT_EQ(History(), 1);
    Doc().GetActionManager().Undo();
    // Undo gives the style's width from before the change, not the 3 pixels that the grid had in
    // between.
    EXPECT_EQ(Style().GetColumnWidth(styleColumn), before);
}

// A double click on the border of one of three fully selected columns fits that column (the
// grid does) and each of the other two to its own contents, not to the first one's width; one
// step, and Undo gives all three their old widths.
TEST_F(TaskSheetEditingTest, AutoFitOfOneOfThreeSelectedColumnsFitsEach)
{
    MakeOutline({1, 1});
    // The long name makes the Name column's fit differ from the others; with equal fits, copying
    // one width to all would go unnoticed.
    Records().GetTaskDataAt(1)->SetText(FID_NAME, "A name much longer than the others in this column");
    Open();
    const std::vector<int> columns = {Column(FID_NAME), Column(FID_DURATION), Column(FID_START)};
    std::vector<int> before;
    for (const int column : columns) {
        Grid().SetColumnWidth(column, 40);
        // Read from the style and not from the grid, since the style's widths are what Undo
        // restores and the end of the test compares.
        before.push_back(Style().GetColumnWidth(View().GridColumnToStyleColumn(column)));
    }
    std::vector<GridCellRange> ranges;
    for (const int column : columns)
        ranges.emplace_back(Grid().GetFixedRowCount(), column, Grid().GetRowCount() - 1, column);
    Grid().AddSelectedRanges(ranges);
    ASSERT_EQ(Grid().FullySelectedColumns().size(), 3u);
    // The grid fits the column whose border was clicked, then tells the sheet.
    Grid().SetColumnWidth(columns[1], View().MeasureColumnWidth(columns[1]));
    GridNotify notify;
    notify.hdr.code = GRN_COLUMNWIDTHCHANGED;
    // Row 1 goes with this double click, where the test of a dragged border sends row 0.
    notify.row = 1;
    notify.col = columns[1];
    View().OnGridNotify(notify.hdr, reinterpret_cast<tvplatform::LParam>(&notify));
    for (const int column : columns) {
        SCOPED_TRACE(column);
        // Measured for each column on its own. The grid and the style must agree on it, or the
        // next rebuild could show another width.
        const int fitted = View().MeasureColumnWidth(column);
        EXPECT_EQ(Grid().GetColumnWidth(column), fitted);
        EXPECT_EQ(Style().GetColumnWidth(View().GridColumnToStyleColumn(column)), fitted);
    }
    EXPECT_GT(Grid().GetColumnWidth(columns[0]), Grid().GetColumnWidth(columns[1]));
    // Three widths changed, yet a single Undo takes them all back.
    EXPECT_EQ(History(), 1);
    Doc().GetActionManager().Undo();
    for (std::size_t i = 0; i < columns.size(); ++i)
        EXPECT_EQ(Style().GetColumnWidth(View().GridColumnToStyleColumn(columns[i])), before[i]) << i;
}

// Grouped on a swim-lane chart: off shows the tasks without lanes, on again shows every lane
// open, whatever was collapsed or hidden before.
TEST_F(TaskSheetEditingTest, GroupedOffAndOnLeavesNoLaneCollapsed)
{
    MakeOutline({1, 2, 2, 1, 2});
    CViewManager& views = Doc().GetViewManager();
    views.SetCurrentViewName(views.GetLastViewName(4));
    ASSERT_TRUE(Style().m_swimlanechart);
    Open();
    CGroupSpec& spec = Style().GetEffectiveGroupSpec(&Doc());
    // The lane keys are set straight on the spec, so both lists are known to be filled before the
    // first toggle.
    spec.SetCollapsedKeys({1});
    spec.SetHiddenKeys({4});
    // The test compares with the value found here, so it doesn't depend on which way the flag
    // counts.
    const int grouped = Style().m_nogroups;
    View().OnCommand(ID_CHECK_GROUPED);
    EXPECT_NE(Style().m_nogroups, grouped);
    View().OnCommand(ID_CHECK_GROUPED);
    EXPECT_EQ(Style().m_nogroups, grouped);
    // Fetched again after the two commands instead of read through the earlier reference.
    const CGroupSpec& after = Style().GetEffectiveGroupSpec(&Doc());
    EXPECT_TRUE(after.GetCollapsedKeys().empty());
    EXPECT_TRUE(after.GetHiddenKeys().empty());
    EXPECT_EQ(History(), 0);
}

TEST_F(TaskSheetEditingTest, IndependentTogglesAndSaysSoBothWays)
{
    MakeOutline({1, 1});
    Open();
    // The first pass turns the setting on, the second one off again.
    for (const int expected : {1, 0}) {
        SCOPED_TRACE(expected);
        // Emptied in each pass, so that the hint of the first can't satisfy the check of the
        // second.
        m_view.hints.clear();
        View().OnCommand(ID_CHECK_INDEPENDENT);
        EXPECT_EQ(Style().GetEffectiveGroupSpec(nullptr).IsIndependent(), expected == 1);
        const auto codes = m_view.Codes();
        EXPECT_NE(std::find(codes.begin(), codes.end(), HINT_INDEPENDENT_GROUPING), codes.end());
    }
    EXPECT_EQ(History(), 2);
}

// Alt+Down (Insert Subtask) while a date cell is edited opens the date editor's calendar and
// inserts nothing; while the Name cell is edited it inserts the subtask.
TEST_F(TaskSheetEditingTest, InsertSubtaskWhileADateIsEditedOpensTheCalendar)
{
    MakeOutline({1, 1});
    // Keys 1 and 2 are in use, so the inserted subtask has to get 3.
    Records().TaskList().SetNextUniqueId(3);
    Open();
    tvplatform::ScriptedInPlaceEditors& editors = m_editors;
    Grid().SetInPlaceEditors(editors);
    struct Case {
        const char* name;
        int field;
        std::size_t dropDowns;
        int rows;
    };
    // The drop-downs add up over both cases: the date opens one, and the Name case still finds one
    // because it opens none. The rows go from 3, the project and two tasks, to 4 only in the
    // second case.
    const Case cases[] = {
        {"Start edited", FID_START, 1, 3},
        {"Name edited", FID_NAME, 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Focus(1, c.field);
        Grid().OnEditCell(1, Column(c.field), tvplatform::PointI{-1, -1}, tvplatform::kVkLButton);
        // The command depends on an open editor, so the test stops here if the cell didn't open.
        ASSERT_TRUE(Grid().IsItemEditing(1, Column(c.field)));
        View().OnCommand(ID_EDIT_INSERT_CHILD);
        EXPECT_EQ(editors.dropDowns.size(), c.dropDowns);
        EXPECT_EQ(Records().Rows().GetRowCount(), c.rows);
        // The editor is closed before the next case opens another cell.
        Grid().EndEditing();
    }
    EXPECT_EQ(Records().GetRowLevel(2), 2) << "the subtask of the first task";
}

// A sheet grouped by a field places a typed task as Insert Task After does; the grid is told
// that the row shows it only after the rebuild.
TEST_F(TaskSheetEditingTest, TypedTaskOfAGroupedSheetGoesThroughTheInsertCommand)
{
    MakeOutline({1, 1});
    Records().TaskList().SetNextUniqueId(3);
    // Two different texts give two groups, so the sheet shows headings besides the tasks.
    Records().GetTaskDataAt(1)->SetText(FID_TEXT1, "a");
    Records().GetTaskDataAt(2)->SetText(FID_TEXT1, "b");
    CGroupSpec& grouping = Doc().GetGroupSpec();
    grouping.SetMode(CGroupSpec::MODE_GROUP);
    grouping.AddGroupLevel(FID_TEXT1, CGroupSpec::ORDER_ASCENDING, "");
    Open();
    const int shown = static_cast<int>(View().m_RowID.size());
    ASSERT_GT(shown, 2) << "group headings and tasks";
    // The task is made, yet the answer is -1: the insert command has already placed it and rebuilt
    // the sheet, so the grid must not keep the text in the row where it was typed.
    EXPECT_EQ(Edit(shown + 1, FID_NAME, "Review"), -1);
    // The project, the two first tasks and the new one.
    ASSERT_EQ(Records().TaskList().GetTaskCount(), 4);
    EXPECT_EQ(Records().GetTaskDataAt(3)->GetText(FID_NAME), "Review");
    EXPECT_EQ(History(), 1);
}

// Grouped by two fields, with the last group's heading collapsed: Insert Task After on the empty
// row below it would put the task under a heading that has headings below it, which a group
// cannot hold: the sheet says so and inserts nothing. With the heading expanded the last row
// shown is a task and the insert goes through.
TEST_F(TaskSheetEditingTest, InsertBelowAHeadingWithHeadingsBelowItIsRefused)
{
    MakeOutline({1, 1});
    Records().TaskList().SetNextUniqueId(3);
    Records().GetTaskDataAt(1)->SetText(FID_TEXT1, "a");
    Records().GetTaskDataAt(2)->SetText(FID_TEXT1, "b");
    Records().GetTaskDataAt(1)->SetText(FID_TEXT2, "x");
    Records().GetTaskDataAt(2)->SetText(FID_TEXT2, "y");
    // Two levels make each heading of the first field hold headings of the second, and no tasks
    // directly.
    CGroupSpec& grouping = Doc().GetGroupSpec();
    grouping.SetMode(CGroupSpec::MODE_GROUP);
    grouping.AddGroupLevel(FID_TEXT1, CGroupSpec::ORDER_ASCENDING, "");
    grouping.AddGroupLevel(FID_TEXT2, CGroupSpec::ORDER_ASCENDING, "");
    Open();
    // The last top-level heading ("b") collapsed.
    int heading = -1;
    // The last match stays, which is the heading of "b" in ascending order. Blank rows have
    // negative entries and are skipped before the records are asked about them.
    for (const int entry : View().m_RowID)
        if (entry >= 0 && Records().IsRowSummary(entry) && Records().GetRowLevel(entry) == 1)
            heading = entry;
    ASSERT_GE(heading, 0);
    ASSERT_TRUE(View().SetExpandState(heading, 1));
    // The state alone doesn't change the rows shown. The rebuild drops those under the heading,
    // which makes it the last one.
    View().RebuildSheet(nullptr, true);
    ASSERT_EQ(View().m_RowID.back() >= 0 ? View().m_RowID.back() : -1, heading) << "the heading is the last row";
    const int tasks = Records().TaskList().GetTaskCount();
    // Grid rows of tasks and headings begin at 1, so the first empty row is one more than the
    // number of entries.
    const int empty = static_cast<int>(View().m_RowID.size()) + 1;
    Focus(empty);
    // An empty row stands for no row of the plan, so the command has to work from the last row
    // shown.
    View().m_nCurrentRow = -1;
    m_ui.boxes.clear();
    View().OnCommand(ID_EDIT_INSERT_AFTER);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot insert: last displayed task must be a task or a bottom-level header"});
    // The refusal comes before anything is changed: no task is added and no step is left to undo.
    EXPECT_EQ(Records().TaskList().GetTaskCount(), tasks);
    EXPECT_EQ(History(), 0);
}
