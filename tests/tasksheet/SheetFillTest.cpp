/*
 * Selects cells of a real task sheet by mouse messages, sends the fill and clear commands through
 * OnCommand and reads the result back as the sheet shows it. The tasks start with different
 * durations, so one text of all durations tells which row was copied where. The history count and
 * one Undo show that a command, with any task it makes on a blank row, is a single step.
 */
#include "SheetEditFixture.h"

#include "platform/CommandIds.h"

namespace {

class SheetFillTest : public SheetEditTest
{
public:
    // Tasks T1..Tn (keys 1..n) with 1, 2, ... days, so that each row's duration differs.
    void MakeDurations(const std::vector<int>& levels, const std::vector<int>& ids)
    {
        MakeTasks(levels, ids);
        // Index 0 holds the project summary task, so the task made from levels[i] sits at index i
        // + 1 and gets i + 1 days.
        for (std::size_t i = 0; i < levels.size(); ++i)
            Records().SetTaskFieldFromText(static_cast<int>(i) + 1, FID_DURATION, std::to_string(i + 1) + "d", true);
    }
    // Reads by key, not by grid row, so a task keeps its place in the text when a blank or new row
    // shifts it down the sheet.
    std::string Durations(int count)
    {
        std::string text;
        for (int key = 1; key <= count; ++key)
            text += (text.empty() ? "" : " ") + Shown(static_cast<TaskKey>(key), FID_DURATION);
        return text;
    }
    // The list counts the project summary task too; it is taken off here.
    int TaskCount() { return Records().TaskList().GetTaskCount() - 1; }
};

} // namespace

TEST_F(SheetFillTest, FillDownAndUpCopyTheEdgeRowOfTheBlockAsOneStep)
{
    struct Case
    {
        const char* name;
        int command;
        const char* durations;
    };
    const Case cases[] = {
        {"down takes row 2", ID_FILL_DOWN, "1d 2d 2d 2d 2d"},
        {"up takes row 5", ID_FILL_UP, "1d 5d 5d 5d 5d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeDurations({1, 1, 1, 1, 1}, {1, 2, 3, 4, 5});
        Open();
        const std::string before = Durations(5);
        // Both edge rows are read because a fill that spilled into the Name column would change
        // row 5 going down and row 2 going up.
        const std::string names = Shown(2, FID_NAME) + Shown(5, FID_NAME);
        SelectBlock(2, ColumnOf(FID_DURATION), 5, ColumnOf(FID_DURATION));
        m_sheet->OnCommand(c.command);
        EXPECT_EQ(Durations(5), c.durations);
        EXPECT_EQ(Shown(2, FID_NAME) + Shown(5, FID_NAME), names) << "only the selected column";
        EXPECT_EQ(HistoryCount(), 1);
        Doc().OnEditUndo();
        EXPECT_EQ(Durations(5), before);
        // Each case expects a history of exactly one step, so the next one starts on a new
        // document.
        RenewDocument();
    }
}

TEST_F(SheetFillTest, AFillOfNoRectangleOrAClearOfBlankRowsIsNoStep)
{
    MakeDurations({1, 1, 1, 1}, {1, 2, 4, 5});
    Open();
    const std::string before = Durations(4);
    // An L: two cells of row 1, one of row 2.
    ClickCell(1, ColumnOf(FID_NAME));
    ClickCell(1, ColumnOf(FID_DURATION), tvplatform::kMouseControl);
    ClickCell(2, ColumnOf(FID_NAME), tvplatform::kMouseControl);
    m_sheet->OnCommand(ID_FILL_DOWN);
    EXPECT_EQ(Durations(4), before);
    // Grid row 3 is the blank row of ID 3.
    SelectBlock(3, ColumnOf(FID_NAME), 3, ColumnOf(FID_DURATION));
    m_sheet->OnCommand(ID_CLEAR_SELECTION);
    // One count covers both commands: it stays 0 only if neither the fill nor the clear added a
    // step.
    EXPECT_EQ(HistoryCount(), 0);
    EXPECT_EQ(TaskCount(), 4);
}

TEST_F(SheetFillTest, ABlankRowInTheBlockBecomesATaskWithTheSourceValuesInTheSameStep)
{
    // IDs 1, 2, 4: grid row 3 is blank.
    MakeDurations({1, 1, 1}, {1, 2, 4});
    Open();
    SelectBlock(2, ColumnOf(FID_DURATION), 4, ColumnOf(FID_DURATION));
    m_sheet->OnCommand(ID_FILL_DOWN);
    ASSERT_EQ(TaskCount(), 4);
    EXPECT_EQ(Records().GetTaskDataAt(3)->Id(), 3) << "the new task takes the blank row's ID";
    // The new task now sits at index 3. The old third task, key 3 with ID 4, has moved down one,
    // so the next check finds it by its key.
    EXPECT_EQ(Doc().GetRowFieldText(3, FID_DURATION, 0), "2d");
    EXPECT_EQ(Shown(3, FID_DURATION), "2d") << "the row below the blank one is filled";
    EXPECT_EQ(HistoryCount(), 1);
    Doc().OnEditUndo();
    EXPECT_EQ(TaskCount(), 3);
    EXPECT_EQ(Shown(3, FID_DURATION), "3d");
}

TEST_F(SheetFillTest, ABlankSourceRowResetsTheRowsBelowAndWholeColumnsMakeNoTask)
{
    MakeDurations({1, 1, 1, 1}, {1, 2, 4, 5});
    Open();
    // Grid row 3 (ID 3) is blank: rows 4 and 5 take a new task's duration.
    SelectBlock(3, ColumnOf(FID_DURATION), 5, ColumnOf(FID_DURATION));
    m_sheet->OnCommand(ID_FILL_DOWN);
    EXPECT_EQ(TaskCount(), 4) << "the blank source row stays blank";
    EXPECT_EQ(Shown(3, FID_DURATION), "1d");
    EXPECT_EQ(Shown(4, FID_DURATION), "1d");
    EXPECT_EQ(Shown(1, FID_DURATION), "1d");
    EXPECT_EQ(Shown(2, FID_DURATION), "2d");
    // The durations go back to 1d 2d 3d 4d, so the column fill below has values to overwrite.
    Doc().OnEditUndo();

    // The whole Duration column: the tasks there are, no task for the blank row.
    SelectColumn(ColumnOf(FID_DURATION));
    m_sheet->OnCommand(ID_FILL_DOWN);
    EXPECT_EQ(TaskCount(), 4);
    // With the whole column selected the source is the first task, T1 with 1d.
    EXPECT_EQ(Durations(4), "1d 1d 1d 1d");
}
