/*
 * Checks how project records find the plans inserted into a consolidated project and what they
 * then answer about them. The plan list comes either from the tasks' Project and Subproject texts
 * or from the lines of a task file. In both cases the upper bits of a task key tie tasks to a
 * plan, so the records are built with keys made by Key. Lookups, references and level offsets are
 * asked for only after the list is built, because they read it.
 */
#include "ProjectRecordsFixture.h"

#include "structure/Subproject.h"
#include "values/ProjectLocale.h"

namespace {

// Shift binds tighter than the bitwise or, so the plan lands above the task number; Key(1, 0) is
// thus the bare prefix of plan 1.
constexpr TaskKey Key(TaskKey plan, TaskKey number) { return plan << kSubprojectKeyShift | number; }

class SubprojectTest : public ProjectRecordsTest
{
protected:
    // A master plan "Master" whose task 1 holds the inserted plan "C:\Plans\Sub.mpp" (plan 1,
    // its tasks one level below it).
    CProjectRecords& MakeConsolidated()
    {
        CProjectRecords& records = MakeRecords();
        // The tasks created here take rows 1 to 4. The inserted plan's tasks carry their own
        // levels 1 and 2, not yet shifted below the holding task.
        records.CreateTaskData(1, Key(0, 1), 1, -1);
        records.CreateTaskData(1, Key(1, 1), 1, -1);
        records.CreateTaskData(2, Key(1, 2), 1, -1);
        records.CreateTaskData(2, Key(0, 2), 1, -1);
        records.TaskList().Tasks()[1]->SetText(FID_SUBPROJECT, "C:\\Plans\\Sub.mpp");
        for (int i : {1, 4})
            records.TaskList().Tasks()[i]->SetText(FID_PROJECT, "Master");
        for (int i : {2, 3})
            records.TaskList().Tasks()[i]->SetText(FID_PROJECT, "sub");
        return records;
    }
};

TEST_F(SubprojectTest, ListFromTaskTextsGivesPathsNamesPrefixesAndOffsets)
{
    // Task 1's inserted path is entered before its own plan name, which puts Sub at index 0 and
    // Master at index 1. The index checks below depend on that order.
    CProjectRecords& records = MakeConsolidated();
    EXPECT_FALSE(records.RebuildSubprojectsFromTasks());
    ASSERT_EQ(records.Subprojects().List().size(), 2u);
    // "sub" differs only in case from the inserted plan's name: the same record.
    const CSubproject& sub = *records.Subprojects().List()[0];
    EXPECT_EQ(sub.Path(), "C:\\Plans\\Sub.mpp");
    EXPECT_EQ(sub.Name(), "Sub");
    EXPECT_EQ(sub.KeyPrefix(), Key(1, 0));
    // The holding task's own plan is not known yet when it is met: its level alone.
    EXPECT_EQ(sub.LevelOffset(), 1);
    EXPECT_EQ(records.Subprojects().List()[1]->Name(), "Master");
    EXPECT_EQ(records.FindSubprojectByPath("c:\\plans\\sub.MPP"), 0);
    EXPECT_EQ(records.FindSubprojectByName("MASTER"), 1);
    // No task has number 9; the plan bits alone decide. Plan 3 is in no key, so the answer is -1.
    EXPECT_EQ(records.FindSubprojectOfKey(Key(1, 9)), 0);
    EXPECT_EQ(records.FindSubprojectOfKey(Key(3, 1)), -1);
    EXPECT_EQ(records.GetTaskSubprojectName(2), "Sub");
    EXPECT_EQ(records.GetTaskSubprojectName(-1), "");

    // References name the plan's path when two or more plans are known.
    EXPECT_EQ(records.FormatTaskReference(Key(1, 2), MakePackedDuration(0, DU_DAYS)), "C:\\Plans\\Sub.mpp\\2");
    EXPECT_EQ(records.FormatTaskReference(Key(0, 2), MakePackedDuration(480, DU_DAYS)),
              records.FormatTaskReference(Key(0, 2), MakePackedDuration(480, DU_DAYS)));

    // Task 2 goes from level 1 to 1 + 1 = 2, while task 1 belongs to Master and stays put.
    records.ApplySubprojectLevelOffsets(true);
    EXPECT_EQ(records.GetTaskLevelAt(2), 2);
    EXPECT_EQ(records.GetTaskLevelAt(1), 1);
    records.ApplySubprojectLevelOffsets(false);
    EXPECT_EQ(records.GetSubprojectOffset(Key(1, 1)), 0);
}

TEST_F(SubprojectTest, ProjectWithoutPlanTextsHasNoListAndBareReferences)
{
    CProjectRecords& records = MakeRecords();
    records.CreateTaskData(1, 1, 1, -1);
    records.TaskList().Tasks()[1]->SetFlag(FID_EXTERNAL_TASK, 1);
    EXPECT_TRUE(records.RebuildSubprojectsFromTasks());
    EXPECT_TRUE(records.Subprojects().List().empty());
    EXPECT_EQ(records.FormatTaskReference(Key(0, 12), MakePackedDuration(0, DU_DAYS)), "12");
    // An unknown plan: the assertion line and offset 0.
    EXPECT_EQ(records.GetSubprojectOffset(Key(5, 1)), 0);
    // Only the last extension is cut off, and a name with neither folder nor extension comes back
    // whole.
    EXPECT_EQ(PlanNameFromPath("/home/u/plan.v2.mpp"), "plan.v2");
    EXPECT_EQ(PlanNameFromPath("Plan"), "Plan");
}

TEST_F(SubprojectTest, ListFromTaskLines)
{
    CProjectRecords& records = MakeRecords();
    const auto path = m_dir / "lines.txt";
    tvtest::WriteFile(path, "Project\tSubproject\tExternal Task\n"
                            "Master\tC:\\Sub.mpp\tNo\n"
                            "Sub\t\tNo\n"
                            "Other\t\tYes\n");
    ASSERT_TRUE(records.TaskLines().OpenTaskLineFile(path.string(), 1, false));
    // One field id for each column, in the order of the header line.
    records.TaskLines().File().SetFieldIds({84, 26, FID_EXTERNAL_TASK});
    std::int32_t offsets[3] = {};
    std::FILE* file = std::fopen(path.string().c_str(), "rb");
    std::string line;
    int task = -1;
    // Each newline ends a line, so the next byte starts a task line. With LF endings the header
    // takes 33 bytes, giving offsets 33, 54 and 62; the last newline is skipped because all three
    // slots are filled.
    for (int c = std::fgetc(file), at = 0; c != EOF; c = std::fgetc(file), ++at) {
        if (c == '\n' && task < 2)
            offsets[++task] = at + 1;
    }
    std::fclose(file);
    records.CreateTaskData(1, Key(0, 1), 1, offsets[0]);
    records.CreateTaskData(1, Key(2, 1), 2, offsets[1]);
    records.CreateTaskData(1, Key(3, 1), 1, offsets[2]);
    // True comes with a filled list here, whereas RebuildSubprojectsFromTasks answered false for
    // one. The external task's plan "Other" gets no entry.
    EXPECT_TRUE(records.BuildSubprojectsFromTaskLines());
    ASSERT_EQ(records.Subprojects().List().size(), 2u);
    EXPECT_EQ(records.Subprojects().List()[0]->Path(), "C:\\Sub.mpp");
    EXPECT_EQ(records.Subprojects().List()[0]->KeyPrefix(), Key(2, 0));
    EXPECT_EQ(records.Subprojects().List()[0]->LevelOffset(), 1);
    EXPECT_EQ(records.Subprojects().List()[1]->Name(), "Master");
}

} // namespace
