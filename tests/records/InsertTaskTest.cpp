/*
 * Tests what inserting one task does to an outline: the row, level, key, ID and WBS code the new
 * task gets, and how the tasks around it follow. A test builds a small outline through the
 * fixture, inserts by way of the Insert helper or InsertTask itself, and reads back keys, levels,
 * codes or fields. The keys of a built outline equal its first row numbers, counted from 1, so a
 * list such as {4, 1, 2, 3} shows at once what moved. The last tests turn to ID shifts, fields set
 * from one key onward, and blocks copied or moved within the task list.
 */
#include "StructureEditFixture.h"

namespace {

// Inserts without field texts and drops the list of recoded tasks. Key 0 asks for the next free
// key; any other value asks for that very key, as a redo does.
TaskKey Insert(CProjectRecords& records, int reference, int position, TaskKey key = 0, TaskKey predecessor = 0)
{
    std::vector<TaskKey> changed;
    return records.InsertTask(reference, key, position, 0, 1, predecessor, {}, {}, changed);
}

TEST_F(StructureEditTest, InsertBeforeTheFirstTaskTakesIdOneWithOneDayAndShiftsTheRest)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 1});
    std::vector<TaskKey> changed;
    const TaskKey key = records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {}, {}, changed);
    EXPECT_EQ(key, 4u);
    // The new key 4 came from the counter, which has moved past it.
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 5u);
    ASSERT_EQ(records.GetTaskUidAt(1), key);
    EXPECT_EQ(Keys(records), (std::vector<TaskKey>{4, 1, 2, 3}));
    ExpectConsistent(records);
    // The old first and third tasks followed their positions and were recoded.
    EXPECT_EQ(changed, (std::vector<TaskKey>{1, 3}));
    // Task 2 goes from 1.1 to 2.1 through the new code of its parent, and so is not among the
    // changed keys above.
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "2", "2.1", "3"}));

    const CTaskData* task = records.TaskList().Tasks()[1];
    EXPECT_EQ(task->GetText(FID_NAME), "New Task");
    // A working day is 480 minutes; the unit is packed with the amount, so both must match.
    EXPECT_EQ(task->GetDuration(FID_DURATION), MakePackedDuration(480, DU_DAYS));
    EXPECT_EQ(task->GetDuration(FID_REMAINING_DURATION), MakePackedDuration(480, DU_DAYS));
    EXPECT_EQ(task->GetFlag(FID_EFFORT_DRIVEN), 1);
    EXPECT_EQ(task->GetEnum(FID_FIXED_COST_ACCRUAL), 2u);
    EXPECT_EQ(task->GetEnum(FID_CONSTRAINT_TYPE), 0u);
    EXPECT_TRUE(records.TaskList().IsEdited());
}

TEST_F(StructureEditTest, NewTaskDefaultsFollowTheProject)
{
    CProjectRecords& records = MakeCodedOutline({1});
    // With scheduling from the start off, the default constraint type becomes 1 instead of the 0
    // seen in the test above.
    records.Settings().SetScheduleFromStart(0);
    records.Settings().SetProjectKind(1);
    Insert(records, 1, IP_BEFORE);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetEnum(FID_CONSTRAINT_TYPE), 1u);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_NAME), "New Activity");

    // Fields given with the insertion are applied after the defaults.
    records.Settings().SetProjectKind(0);
    std::vector<TaskKey> changed;
    // Field IDs and texts pair up by position; "3d" is read as 3 * 480 minutes, in days.
    records.InsertTask(1, 0, IP_BEFORE, 0, 1, 0, {FID_NAME, FID_DURATION}, {"Given", "3d"}, changed);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_NAME), "Given");
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetDuration(FID_DURATION), MakePackedDuration(3 * 480, DU_DAYS));

    std::vector<std::uint16_t> ids;
    std::vector<std::string> texts;
    records.GetNewTaskFieldDefaults(-1, FID_NAME, ids, texts);
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{FID_NAME}));
    // The answer holds just the field asked for, with an empty text here, whereas an insertion
    // names the task itself.
    EXPECT_EQ(texts, (std::vector<std::string>{""}));
}

TEST_F(StructureEditTest, InsertPositionsPlaceAndLevelTheNewTask)
{
    // Outline 1, 1.1, 1.2, 2.
    struct Case {
        const char* name;
        int reference;
        int position;
        int index;
        std::vector<int> levels;
    };
    // IP_ABOVE takes the reference's row and level and pushes its whole subtree one level down:
    // {1, 2, 2, 1} becomes {1, 2, 3, 3, 1}. IP_DEFAULT at row 4 gives level 2, that of the row
    // above, and not the level 1 of the reference.
    const Case cases[] = {
        {"before a child", 2, IP_BEFORE, 2, {1, 2, 2, 2, 1}},
        {"after the subtree", 1, IP_AFTER_SUBTREE, 4, {1, 2, 2, 1, 1}},
        {"above as summary", 1, IP_ABOVE, 1, {1, 2, 3, 3, 1}},
        {"first child", 4, IP_FIRST_CHILD, 5, {1, 2, 2, 1, 2}},
        {"default after a deeper subtree", 4, IP_DEFAULT, 4, {1, 2, 2, 2, 1}},
        {"unknown position as default", 2, 9, 2, {1, 2, 2, 2, 1}},
        {"no reference task appends", -1, IP_BEFORE, 5, {1, 2, 2, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline({1, 2, 2, 1});
        const TaskKey key = Insert(records, c.reference, c.position);
        EXPECT_EQ(records.FindTaskIndexByUid(key), c.index);
        EXPECT_EQ(Levels(records), c.levels);
        ExpectConsistent(records);
        // Holds in every case, also for IP_ABOVE, where row 1 is the new task itself.
        EXPECT_EQ(records.IsSummaryAt(1), 1);
    }
}

TEST_F(StructureEditTest, InsertAboveGivesTheOldCodeToTheNewSummary)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 2});
    const TaskKey key = Insert(records, 2, IP_ABOVE);
    EXPECT_EQ(records.GetTaskUidAt(2), key);
    // The codes were 1, 2, 2.1 and 2.2. The new task takes over 2, the old one becomes its child
    // 2.1, and the children follow with 2.1.1 and 2.1.2.
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "2", "2.1", "2.1.1", "2.1.2"}));
    EXPECT_EQ(records.IsSummaryAt(2), 1);
}

TEST_F(StructureEditTest, FirstChildExpandsACollapsedSummary)
{
    CProjectRecords& records = MakeCodedOutline({1, 2});
    records.OutlineState().SetCollapsedKeys({1});
    records.OutlineState().SetHiddenKeys({2});
    Insert(records, 1, IP_FIRST_CHILD);
    EXPECT_TRUE(records.OutlineState().CollapsedKeys().empty());
    // Expanding takes the key off the collapsed list only; the hidden list stays as it was.
    EXPECT_EQ(records.OutlineState().HiddenKeys(), (std::vector<TaskKey>{2}));
}

TEST_F(StructureEditTest, RedoReusesItsKeyUnlessTheKeyIsTaken)
{
    CProjectRecords& records = MakeCodedOutline({1, 1});
    EXPECT_EQ(Insert(records, 1, IP_BEFORE, 40), 40u);
    // Reusing the free key 40 does not touch the counter. The next insertion asks for 2, which is
    // taken, so it gets 3 and the counter goes to 4.
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 3u);
    EXPECT_EQ(Insert(records, 1, IP_BEFORE, 2), 3u);
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 4u);
    ExpectConsistent(records);
}

TEST_F(StructureEditTest, SubprojectTasksKeepTheirIdsWhenTheProjectGrows)
{
    CProjectRecords& records = MakeRecords();
    records.CreateTaskData(1, 1, 1, -1);
    // The high bits of a key name the subproject, so this task, with ID 1 of its own, is not one
    // of the main project.
    records.CreateTaskData(1, (1u << kSubprojectKeyShift) | 5, 2, -1);
    records.CreateTaskData(2, 2, 1, -1);
    records.TaskList().SetNextUniqueId(3);
    // The new task takes ID 1 and the old first task 2; the subproject's task keeps its 1, and the
    // task after it goes on with 3.
    Insert(records, 1, IP_BEFORE);
    EXPECT_EQ(records.GetTaskIdAt(1), 1);
    EXPECT_EQ(records.GetTaskIdAt(2), 2);
    EXPECT_EQ(records.GetTaskIdAt(3), 1);
    EXPECT_EQ(records.GetTaskIdAt(4), 3);
    // A main-project task after the subproject's block continues the main project's IDs.
    Insert(records, 4, IP_BEFORE);
    EXPECT_EQ(records.GetTaskIdAt(4), 3);
    EXPECT_EQ(records.GetTaskIdAt(5), 4);
}

TEST_F(StructureEditTest, IdServices)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 1});
    EXPECT_EQ(records.GetHighestTaskID(), 3);
    records.ShiftTaskIDs(2, 5);
    EXPECT_EQ(records.GetTaskIdAt(1), 1);
    EXPECT_EQ(records.GetTaskIdAt(3), 8);
    records.ShiftTaskIDs(0, 5);
    EXPECT_EQ(records.GetTaskIdAt(1), 1);
    // Until all texts are fetched, the highest ID is unknown and reported as -1.
    records.FieldTexts().TextState().SetAllFetched(false);
    EXPECT_EQ(records.GetHighestTaskID(), -1);
    // Turned on again so that the next -1 can only come from the empty outline.
    records.FieldTexts().TextState().SetAllFetched(true);
    records.DeleteAllTaskData();
    EXPECT_EQ(records.GetHighestTaskID(), -1);

    CProjectRecords& other = MakeCodedOutline({1, 1, 1});
    // Starts at the task with key 2 and reaches those after it; the one before stays unnamed.
    other.SetFieldsOfTasksFromUid({FID_NAME}, 2, {"Later"});
    EXPECT_EQ(other.TaskList().Tasks()[1]->GetText(FID_NAME), "");
    EXPECT_EQ(other.TaskList().Tasks()[3]->GetText(FID_NAME), "Later");
}

TEST_F(StructureEditTest, BlockHelpersPlaceCopiesOrTheSameRecords)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 1});
    CTaskData* added = records.AddNewTask(9, 2, 7, 3);
    EXPECT_EQ(records.TaskList().Tasks()[2], added);
    // The pool owns the record, and the outline list only points to it.
    EXPECT_EQ(records.TaskList().TaskPool().back().get(), added);
    EXPECT_EQ(added->Id(), 7);
    EXPECT_EQ(added->OutlineLevel(), 3);

    CProjectRecords& copied = MakeCodedOutline({1, 2, 1});
    const std::size_t pool = copied.TaskList().TaskPool().size();
    copied.CopyTaskBlock(1, 4, 2, true);
    EXPECT_EQ(copied.TaskList().TaskPool().size(), pool + 2);
    EXPECT_NE(copied.TaskList().Tasks()[4], copied.TaskList().Tasks()[1]);
    // A copy is a record of its own but still bears the key of its source.
    EXPECT_EQ(copied.TaskList().Tasks()[4]->UniqueId(), 1u);
    // A move leaves the block in the list twice until the caller removes the old entries;
    // a source at or after the target moves on by the block length.
    CProjectRecords& moved = MakeCodedOutline({1, 2, 1});
    CTaskData* third = moved.TaskList().Tasks()[3];
    // Moves row 3 to row 1: the record now stands at 1, and its old entry has slid from 3 to 4.
    moved.CopyTaskBlock(3, 1, 1, false);
    EXPECT_EQ(moved.TaskList().Tasks()[1], third);
    EXPECT_EQ(moved.TaskList().Tasks()[4], third);
    EXPECT_THROW(moved.CopyTaskBlock(0, 99, 1, false), std::invalid_argument);
}

} // namespace
