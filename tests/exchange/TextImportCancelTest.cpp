#include "ImportFixture.h"

// Before, the Text Import Options dialog had no Cancel: once it was shown, the text file was
// imported whatever the user wanted.
TEST_F(ImportTest, CancellingTheTextImportOptionsLeavesTheOpenProjectAsItWas)
{
    CProjectRecords& records = MakeRecords();
    const int index = records.CreateTaskData(1, 1, 1, -1);
    records.GetTaskDataAt(index)->SetText(FID_NAME, "Kept");
    records.TaskList().SetNextUniqueId(2);

    m_ui.textImportAnswers.push_back({LANG_GERMAN, 1, true});
    EXPECT_FALSE(Import(records, WriteSource("plan.txt", "Name\tDuration\nA\t1d\nB\t2d\n")));
    EXPECT_EQ(m_ui.textImportPrompts.size(), 1u);
    EXPECT_TRUE(m_ui.boxes.empty()) << "a cancelled import says nothing more";
    ASSERT_EQ(records.TaskList().GetTaskCount(), 2);
    EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NAME), "Kept");
    EXPECT_TRUE(records.Settings().GetDataSourcePath().empty());

    // OK goes on with the chosen values.
    m_ui.textImportAnswers.push_back({LANG_GERMAN, 1, false});
    ASSERT_TRUE(Import(records, WriteSource("plan.txt", "Name\tDuration\nA\t1d\nB\t2d\n")));
    EXPECT_EQ(records.TaskList().GetTaskCount(), 3);
    EXPECT_EQ(records.Settings().TransferNumbers().language, LANG_GERMAN);
}
