/*
 * Drives copy, cut and paste through the sheet's command handler and checks what reaches the
 * clipboard, the message boxes, the outline and the undo history. A test builds its tasks, opens
 * the sheet, selects cells or rows and runs a command. Copied data ends up with m_writer, while a
 * paste of task data reads m_reader, so a test that pastes what it copied has to carry the data
 * across itself. Outline() turns the project into one string, which lets a test compare the tasks
 * before a command, after it and after an undo.
 */
#include "SheetEditFixture.h"

#include "document/CommandUpdate.h"
#include "platform/CommandIds.h"

namespace {

class SheetCopyPasteTest : public SheetEditTest
{
public:
    // Asks the sheet for a command's menu state without running it; the returned copy carries the
    // caption and the enabled flag the sheet has filled in.
    CCommandUpdate Update(int id)
    {
        CCommandUpdate update(id);
        m_sheet->OnUpdateCommand(update);
        return update;
    }
    void Run(int id) { m_sheet->OnCommand(id); }
    // The names of the tasks after the project summary task in outline order, with their IDs
    // and levels: "T1:1/1 A:6/1".
    std::string Outline()
    {
        // The IDs make blank rows visible as gaps: "T5:5/1 T6:9/1" means that rows 6 to 8 hold no
        // task.
        std::string text;
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i) {
            const CTaskData* task = Records().GetTaskDataAt(i);
            text += (text.empty() ? "" : " ") + task->GetText(FID_NAME) + ":" + std::to_string(task->Id()) + "/" +
                    std::to_string(task->OutlineLevel());
        }
        return text;
    }
    void FocusCell(int row, int column) { ClickCell(row, column); }
};

// Compared with the whole message box text, so it must match letter for letter.
const char* const kInvalidSelection =
    "This is not a valid selection.\n\nEither select fulls rows, or select the same columns for each row that is "
    "selected.";

} // namespace

TEST_F(SheetCopyPasteTest, ACellBlockTravelsInEveryFormAndRowsAsTaskData)
{
    MakeOutline({1, 1, 1});
    CProjectTaskSheetView& view = Open();
    // No selection has been made yet at this point.
    EXPECT_EQ(Update(ID_EDIT_COPY).m_text, "&Copy Cell") << "the grid's focus cell is selected";
    SelectBlock(1, ColumnOf(FID_NAME), 2, ColumnOf(FID_DURATION));
    EXPECT_EQ(Update(ID_EDIT_COPY).m_text, "&Copy Cell");
    EXPECT_TRUE(Update(ID_EDIT_COPY).m_enabled);
    Run(ID_EDIT_COPY);
    EXPECT_EQ(OfferedNames(), (std::vector<std::string>{"Csv", "CF_TEXT", "Rich Text Format", "HTML Format", "Cell Data"}));
    // Columns are parted by a tab, and each row, the last one too, ends in a carriage return and
    // line feed.
    EXPECT_EQ(Offered("CF_TEXT"), "T1\t" + Shown(1, FID_DURATION) + "\r\nT2\t" + Shown(2, FID_DURATION) + "\r\n");
    // The paste caption follows what was copied last: "Paste Cell" after a cell block, "Paste
    // Before" once whole rows are copied below.
    EXPECT_EQ(Update(ID_EDIT_PASTE_BEFORE).m_text, "Paste Cell");
    EXPECT_TRUE(view.m_bCellsCopied);

    SelectRows(2, 3);
    EXPECT_EQ(Update(ID_EDIT_CUT).m_text, "Cu&t Task");
    Run(ID_EDIT_COPY);
    const std::vector<std::string> names = OfferedNames();
    EXPECT_EQ(names.back(), "Task Data");
    // Whole rows offer "Task Data" in place of "Cell Data", so a paste can tell rows from cells by
    // the format.
    EXPECT_EQ(std::count(names.begin(), names.end(), "Cell Data"), 0);
    EXPECT_NE(Offered("Task Data").find("T2"), std::string::npos);
    EXPECT_NE(Offered("Task Data").find("T3"), std::string::npos);
    EXPECT_EQ(Update(ID_EDIT_PASTE_BEFORE).m_text, "Paste Before");
    EXPECT_EQ(HistoryCount(), 0);
}

TEST_F(SheetCopyPasteTest, RefusedCopiesAndCutsSayWhyAndLeaveClipboardAndProject)
{
    // The IDs 1, 2 and 4 leave row 3 blank, which two of the cases select.
    MakeTasks({1, 2, 1}, {1, 2, 4});
    struct SCase {
        const char* name;
        bool projectRow;
        // A plain function pointer is enough, as the lambdas capture nothing and reach the test
        // through their parameter.
        void (*select)(SheetCopyPasteTest&);
        int command;
        std::string message;
    };
    // The L shape is Name and Duration of row 1 with just Name of row 2. In the last case the
    // project row is shown as grid row 1, so rows 1 to 2 include it.
    const SCase cases[] = {
        {"L-shaped cells", false,
         [](SheetCopyPasteTest& t) {
             t.ClickCell(1, t.ColumnOf(FID_NAME));
             t.ClickCell(1, t.ColumnOf(FID_DURATION), tvplatform::kMouseControl);
             t.ClickCell(2, t.ColumnOf(FID_NAME), tvplatform::kMouseControl);
         },
         ID_EDIT_COPY, kInvalidSelection},
        {"cells of a blank row", false, [](SheetCopyPasteTest& t) { t.SelectBlock(3, 1, 3, 2); }, ID_EDIT_CUT,
         "There is nothing to cut or copy.\n\nSelect the information you want to cut or copy, making sure your "
         "selection contains cells that are not empty."},
        {"a blank row", false, [](SheetCopyPasteTest& t) { t.SelectRows(3, 3); }, ID_EDIT_COPY,
         "The row you selected does not contain a task.\n\nSelect a row containing task information, and then try "
         "again."},
        {"cut with the project row", true, [](SheetCopyPasteTest& t) { t.SelectRows(1, 2); }, ID_EDIT_CUT,
         "Cannot delete the Project Summary Task."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The sheet is opened anew for each case because the project row is shown in just one; the
        // tasks are shared, since a refused command must leave them alone.
        Open(c.projectRow);
        const std::string before = Outline();
        const int sets = m_writer.setCount;
        c.select(*this);
        Run(c.command);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{c.message});
        // An unchanged count shows that a refused command did not even replace the clipboard with
        // the same or empty data.
        EXPECT_EQ(m_writer.setCount, sets);
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(HistoryCount(), 0);
    }
}

TEST_F(SheetCopyPasteTest, CutOfASummaryWithOneOfItsSubtasksDeletesTheSummaryWithAllOfThemAsOneStep)
{
    MakeOutline({1, 2, 2, 1});
    Open();
    const std::string before = Outline();
    // Selects the summary T1 and its subtask T2 but not T3, the other subtask.
    SelectRows(1, 2);
    Run(ID_EDIT_CUT);
    EXPECT_NE(Offered("Task Data").find("T3"), std::string::npos) << "the summary goes with its subtasks";
    // T4 moves up and takes ID 1.
    EXPECT_EQ(Outline(), "T4:1/1");
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(), before);
}

TEST_F(SheetCopyPasteTest, CutCellsPutsThemOnTheClipboardAndClearsThem)
{
    MakeOutline({1, 1});
    Rename(2, "kept");
    Open();
    const int name = ColumnOf(FID_NAME);
    SelectBlock(1, name, 1, name);
    Run(ID_EDIT_CUT);
    // Read after the cut, the clipboard must still give the old name, so the text may not depend
    // on the cell that has just been cleared.
    EXPECT_EQ(Offered("CF_TEXT"), "T1\r\n");
    EXPECT_NE(Shown(1, FID_NAME), "T1");
    EXPECT_EQ(Shown(2, FID_NAME), "kept");
    EXPECT_EQ(HistoryCount(), 1);
}

// Before, "Cell Data" ran from the working-set row of the block's top row to that of its bottom
// row, which a blank or empty row does not have.
TEST_F(SheetCopyPasteTest, CellDataCoversTheTaskRowsOfTheBlockAndNothingWithoutThem)
{
    MakeTasks({1, 1, 1}, {2, 3, 5});
    CProjectTaskSheetView& view = Open();
    // A blank row is held as minus its ID, less one: ID 1 gives -2 and ID 4 gives -5. The positive
    // entries stand for T1 to T3.
    ASSERT_EQ(view.m_RowID, (std::vector<int>{-2, 1, 2, -5, 3}));
    const int name = ColumnOf(FID_NAME);
    const unsigned cellData = tvplatform::RegisterClipboardFormat("Cell Data");
    // The block starts and ends on blank rows, with T1 and T2 between them; T3 is in row 5, just
    // outside.
    SelectBlock(1, name, 4, name);
    std::string data;
    EXPECT_TRUE(view.RenderCustomFormat({cellData, -1}, data));
    EXPECT_EQ(data.find("T3"), std::string::npos);
    const std::size_t first = data.find("T1"), second = data.find("T2");
    EXPECT_TRUE(first != std::string::npos && second != std::string::npos && first < second) << data;
    // A block of blank rows alone reports failure and leaves the output empty.
    SelectBlock(4, name, 4, name);
    data.clear();
    EXPECT_FALSE(view.RenderCustomFormat({cellData, -1}, data));
    EXPECT_EQ(data, "");
}

TEST_F(SheetCopyPasteTest, LinesOnBlankRowsBecomeTasksTakingTheUnusedIdsInOneStep)
{
    MakeTasks({1, 1, 1, 1, 1, 1}, {1, 2, 3, 4, 5, 9});
    Open();
    const std::string before = Outline();
    FocusCell(6, ColumnOf(FID_NAME));
    // Three lines for the three unused IDs 6 to 8, so T6 can keep ID 9. The final line feed does
    // not count as a fourth line.
    ClipboardText("A\nB\nC\n");
    Run(ID_EDIT_PASTE_BEFORE);
    EXPECT_EQ(Outline(), "T1:1/1 T2:2/1 T3:3/1 T4:4/1 T5:5/1 A:6/1 B:7/1 C:8/1 T6:9/1");
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(), before);
    Doc().OnEditRedo();
    EXPECT_EQ(Outline(), "T1:1/1 T2:2/1 T3:3/1 T4:4/1 T5:5/1 A:6/1 B:7/1 C:8/1 T6:9/1");
}

TEST_F(SheetCopyPasteTest, LinesPastPastTheLastTaskAndUnderAnExpandedSummary)
{
    MakeOutline({1, 2});
    Open();
    // Below the last task: after it, in line order, the line with fewer values leaving its
    // other fields at a new task's.
    FocusCell(2, ColumnOf(FID_NAME));
    // X lands on T2 itself and replaces its name, while Y and Z become new tasks at T2's level 2.
    // Z counts although no line feed ends it.
    ClipboardText("X\t2d\nY\nZ");
    Run(ID_EDIT_PASTE_MAIN);
    EXPECT_EQ(Outline(), "T1:1/1 X:2/2 Y:3/2 Z:4/2");
    // Compares the grid with the document's own text, so the check does not depend on how a
    // duration is written out.
    EXPECT_EQ(Shown(2, FID_DURATION), Doc().GetTaskFieldTextByUid(Records().GetTaskUidAt(2), FID_DURATION));
    EXPECT_EQ(HistoryCount(), 1);
}

TEST_F(SheetCopyPasteTest, PastedLinesAreSplitAtTabsOutsideQuotesAndCutToTheColumns)
{
    MakeOutline({1});
    struct SCase {
        const char* name;
        std::string text;
        std::string shown;
    };
    // The zero byte case passes the length 8 (three letters, the zero byte, four letters), as a
    // string built from the bare literal would already stop at the zero byte. A tab inside quotes
    // is kept in the value but shown as a space.
    const SCase cases[] = {
        {"quoted tab", "\"a\tb\"", "a b"},
        {"doubled quote inside quotes", "\"say \"\"hi\"\"\"", "say \"hi\""},
        {"unmatched quote", "\"abc", "abc"},
        {"quote last", "ab\"", "ab"},
        {"carriage return", "crlf\r\n", "crlf"},
        {"a zero byte ends the text", std::string("nul\0rest", 8), "nul"},
        {"more values than columns", "A\tB\tC", "A"},
        {"ten thousand tabs", "wide" + std::string(10000, '\t'), "wide"},
    };
    // Deleted from the highest index down, so that a deletion does not shift the columns still to
    // be deleted.
    Style().DeleteColumn(4);
    Style().DeleteColumn(3);
    Style().DeleteColumn(2);
    Open();
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one document: each paste overwrites the same Name cell, so the result
        // does not depend on the case before.
        FocusCell(1, ColumnOf(FID_NAME));
        ClipboardText(c.text);
        Run(ID_EDIT_PASTE_BEFORE);
        EXPECT_EQ(Shown(1, FID_NAME), c.shown);
        EXPECT_EQ(TakeBoxes(), std::vector<std::string>{});
    }
}

TEST_F(SheetCopyPasteTest, AnInvalidValueAsksOnceAndCancelPastesNothing)
{
    MakeOutline({1, 1});
    struct SCase {
        const char* name;
        int answer;
        std::string outline;
    };
    const SCase cases[] = {
        {"cancel", tvplatform::IDCANCEL, "T1:1/1 T2:2/1"},
        {"OK pastes the valid values", tvplatform::IDOK, "x:1/1 y:2/1 z:3/1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh document for each case, because the OK case changes the tasks and adds an undo
        // step.
        RenewDocument();
        MakeOutline({1, 1});
        Open();
        FocusCell(1, ColumnOf(FID_NAME));
        ClipboardText("x\tbad\ny\tworse\nz\tno\n");
        // The answer has to be queued before the command, which shows its box while it runs.
        m_ui.QueueAnswer(c.answer);
        Run(ID_EDIT_PASTE_BEFORE);
        const std::vector<std::string> boxes = TakeBoxes();
        // Three lines with an invalid second value each must still lead to a single question.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].substr(0, 26), "A pasting error has occurr");
        // After OK, x and y replace the names of T1 and T2, and z, past the last task, becomes a
        // third task without its invalid value.
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(HistoryCount(), c.answer == tvplatform::IDOK ? 1 : 0);
    }
}

TEST_F(SheetCopyPasteTest, BadClipboardTextPastesNothingAndAddsNoStep)
{
    MakeOutline({1});
    CProjectTaskSheetView& view = Open();
    std::string lines;
    for (int i = 0; i < 100000; ++i)
        lines += "not a duration\n";
    struct SCase {
        const char* name;
        std::string text;
        std::vector<std::string> boxes;
    };
    const SCase cases[] = {
        {"empty", "", {}},
        {"only line feeds", "\n\n\n", {}},
        {"invalid UTF-8", "\xff\xfe", {"The text on the Clipboard is not valid UTF-8 text. Nothing was pasted."}},
        {"100,000 invalid lines", lines, {"A pasting error has occurred"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Row 2 lies below the last task, so a line accepted here would show up as a new task.
        FocusCell(2, ColumnOf(FID_DURATION));
        ClipboardText(c.text);
        Run(ID_EDIT_PASTE_BEFORE);
        std::vector<std::string> boxes = TakeBoxes();
        // Cut to 28 characters, the length of "A pasting error has occurred", so that the rest of
        // that message stays open. Comparing the whole list also proves that 100,000 bad lines
        // bring up one box, not one each.
        for (std::string& box : boxes)
            box = box.substr(0, 28);
        for (const std::string& expected : c.boxes)
            EXPECT_EQ(boxes, std::vector<std::string>{expected.substr(0, 28)});
        if (c.boxes.empty())
            EXPECT_TRUE(boxes.empty());
        // The project summary task and T1.
        EXPECT_EQ(Records().TaskList().GetTaskCount(), 2);
        EXPECT_EQ(HistoryCount(), 0);
    }
    EXPECT_EQ(view.m_RowID.size(), 1u);
}

TEST_F(SheetCopyPasteTest, TaskDataGoesBeforeTheFocusRowAsTheFirstSubtasksUnderAnExpandedSummary)
{
    MakeOutline({1, 2, 2, 1});
    Open();
    SelectRows(4, 4);
    Run(ID_EDIT_COPY);
    // Hands the copied data over to the reader that the paste looks at.
    ASSERT_TRUE(m_reader.TakeFrom(m_writer));
    FocusCell(2, ColumnOf(FID_NAME));
    Run(ID_EDIT_PASTE_BEFORE);
    // The copy takes level 2 from its new place under T1, although its original is at level 1;
    // that original moves down to ID 5.
    EXPECT_EQ(Outline(), "T1:1/1 T4:2/2 T2:3/2 T3:4/2 T4:5/1");
    EXPECT_EQ(HistoryCount(), 1);

    // Text that is no task data pastes nothing and says so.
    m_reader.Clear();
    m_reader.Set(tvplatform::RegisterClipboardFormat("Task Data"), "no heading of fields here");
    Run(ID_EDIT_PASTE_BEFORE);
    EXPECT_EQ(TakeBoxes(), std::vector<std::string>{"The tasks on the Clipboard cannot be read. Nothing was pasted."});
    // Still the one step of the successful paste above.
    EXPECT_EQ(HistoryCount(), 1);
}

// Before, a cell paste in a swim-lane chart had no target fields to go by.
TEST_F(SheetCopyPasteTest, ACellPasteInASwimLaneChartChangesNothing)
{
    MakeOutline({1, 2, 2});
    // The view kind is chosen before Open(), so that the sheet is created over the swim-lane
    // style.
    UseViewKind(4);
    CProjectTaskSheetView& view = Open();
    ASSERT_TRUE(Style().m_swimlanechart);
    const std::string before = Outline();
    // Calls the paste directly, once on a row with a task and once on row 40, far beyond the three
    // tasks.
    view.PasteCells(1, 0, "A\tB\nC\n");
    view.PasteCells(40, 0, "A\nB\n");
    EXPECT_EQ(Outline(), before);
    EXPECT_EQ(HistoryCount(), 0);
}
