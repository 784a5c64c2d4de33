/*
 * Checks structural edits of a task outline: deleting rows, moving and copying blocks, and pasting
 * rows from tab-separated text. Most tests build an outline from a list of levels, where the tasks
 * get the keys 1, 2, 3 and so on from top to bottom, run one edit and compare keys, levels and
 * codes. Rows count from 1, as entry 0 of the task list is not one of these tasks. A block is a
 * task together with its subtree.
 */
#include "StructureEditFixture.h"
#include "records/StructureEdits.h"

namespace {

TEST_F(StructureEditTest, DeleteWithSubtreeClosesTheIdGapAndRecodesLaterSiblings)
{
    // 1, 2 (2.1, 2.2), 3 (3.1), 4.
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 2, 1, 2, 1});
    // Taken before the deletion, because afterwards row 2 holds another task.
    CTaskData* second = records.TaskList().Tasks()[2];
    records.DeleteTaskRows(2, DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
    EXPECT_EQ(Keys(records), (std::vector<TaskKey>{1, 5, 6, 7}));
    ExpectConsistent(records);
    // The previous sibling of the deleted block becomes the current task.
    EXPECT_EQ(records.OutlineState().GetSavedCurrentKey(), 1u);
    // The deleted records stay in the pool for undo.
    EXPECT_TRUE(std::any_of(records.TaskList().TaskPool().begin(), records.TaskList().TaskPool().end(),
                            [&](const std::unique_ptr<CTaskData>& task) { return task.get() == second; }));
    EXPECT_EQ(records.FindTaskIndexByUid(2), -1);
}

TEST_F(StructureEditTest, DeleteWithoutSubtreeRaisesTheChildrenAndRecodesThem)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 3, 2, 1});
    records.DeleteTaskRows(2, DTO_RENUMBER_IDS);
    // Row 2 is gone and its subtree has moved up one level: the old levels 2, 3, 2 are now 1, 2,
    // 1.
    EXPECT_EQ(Levels(records), (std::vector<int>{1, 1, 2, 1, 1}));
    // Only the raised tasks are recoded by position; the later sibling keeps its code, so the
    // raised task at its position takes the next free one.
    EXPECT_EQ(Codes(records), (std::vector<std::string>{"1", "2", "2.1", "4", "3"}));
    EXPECT_EQ(records.GetTaskIdAt(5), 5);
}

// Shows what the two keep options change. Deleting row 2 from the levels 1, 1, 3, 1 leaves a level
// 3 task directly below a level 1 task. Normally it is raised to level 2; DTO_KEEP_LEVELS leaves
// it at 3. DTO_KEEP_WBS_CODES leaves gaps such as "1", "3", "4" in place of recoding.
TEST_F(StructureEditTest, DeleteThatTakesBackAnInsertionLeavesTheOtherCodesAndLevels)
{
    struct Case {
        const char* name;
        std::vector<int> levels;
        unsigned options;
        std::vector<int> levelsAfter;
        std::vector<std::string> codesAfter;
    };
    const Case cases[] = {
        {"a user's delete recodes the later siblings", {1, 1, 1, 1}, DTO_RENUMBER_IDS, {1, 1, 1}, {"1", "2", "3"}},
        {"codes kept", {1, 1, 1, 1}, DTO_RENUMBER_IDS | DTO_KEEP_WBS_CODES, {1, 1, 1}, {"1", "3", "4"}},
        {"levels not kept: a task two levels deeper is raised", {1, 1, 3, 1}, DTO_KEEP_WBS_CODES, {1, 2, 1},
         {"1", "2.1", "3"}},
        {"levels kept", {1, 1, 3, 1}, DTO_KEEP_WBS_CODES | DTO_KEEP_LEVELS, {1, 3, 1}, {"1", "2.1", "3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline(c.levels);
        records.DeleteTaskRows(2, c.options);
        EXPECT_EQ(Levels(records), c.levelsAfter);
        EXPECT_EQ(Codes(records), c.codesAfter);
    }
}

// The next current task is the previous sibling, else the next sibling, else the task before. When
// nothing is left the key is 0.
TEST_F(StructureEditTest, DeleteChoosesTheTaskToMakeCurrent)
{
    struct Case {
        const char* name;
        std::vector<int> levels;
        int index;
        TaskKey current;
    };
    const Case cases[] = {
        {"previous sibling", {1, 1, 1}, 2, 1},
        {"next sibling", {1, 1, 1}, 1, 2},
        {"task before (the parent)", {1, 2}, 2, 1},
        {"only task leaves no choice", {1}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline(c.levels);
        records.DeleteTaskRows(c.index, DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
        EXPECT_EQ(records.OutlineState().GetSavedCurrentKey(), c.current);
    }
}

TEST_F(StructureEditTest, DeleteKeepsTheIdsOfOtherSubprojects)
{
    CProjectRecords& records = MakeRecords();
    for (int id = 1; id <= 4; ++id)
        records.CreateTaskData(id, static_cast<TaskKey>(id), 1, -1);
    // The subproject number sits in the upper bits of the key and the task's own key in the lower
    // ones. Its ID 1 belongs to the subproject's own numbering.
    records.CreateTaskData(1, (2u << kSubprojectKeyShift) | 1, 2, -1);
    records.CreateTaskData(5, 5, 2, -1);
    records.CreateTaskData(6, 6, 2, -1);
    records.CreateTaskData(7, 7, 1, -1);
    // Task 4 with its block (subproject task 1 and tasks 5, 6) goes; task 7 becomes 4.
    records.DeleteTaskRows(4, DTO_WITH_SUBTREE | DTO_RENUMBER_IDS);
    // The count includes entry 0, so the four remaining tasks give 5. Three IDs of the main
    // project went away (4, 5 and 6), so ID 7 becomes 4; the deleted subproject task must not be
    // counted in that shift.
    ASSERT_EQ(records.TaskList().GetTaskCount(), 5);
    EXPECT_EQ(records.GetTaskUidAt(4), 7u);
    EXPECT_EQ(records.GetTaskIdAt(4), 4);
    // Without renumbering the gap stays.
    CProjectRecords& kept = MakeCodedOutline({1, 1, 1});
    kept.DeleteTaskRows(1, DTO_WITH_SUBTREE);
    EXPECT_EQ(kept.GetTaskIdAt(1), 2);
}

// The offsets say how far each key stands from the first one. For several blocks they run on
// without a break, and the blocks come in the order asked for, here 4 before 1.
TEST_F(StructureEditTest, SubtreeKeysCarryIdOffsets)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 1, 2});
    std::vector<TaskKey> keys;
    std::vector<std::int32_t> offsets;
    records.GetSubtreeKeys(1, keys, offsets);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 3}));
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1, 2}));
    keys.clear();
    offsets.clear();
    records.CollectSubtreeKeys(offsets, {4, 1}, keys);
    EXPECT_EQ(keys, (std::vector<TaskKey>{4, 5, 1, 2, 3}));
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1, 2, 3, 4}));
}

TEST_F(StructureEditTest, MovingBlocksKeepsIdsConsecutiveAndLevelsValid)
{
    // 1, 2 (2.1, 2.2), 3, 4 (4.1).
    struct Case {
        const char* name;
        int source;
        int target;
        int position;
        std::vector<TaskKey> keys;
        std::vector<int> levels;
    };
    const Case cases[] = {
        {"block up before an earlier sibling", 2, 1, IP_BEFORE, {2, 3, 4, 1, 5, 6, 7}, {1, 2, 2, 1, 1, 1, 2}},
        {"block down after a later subtree", 2, 6, IP_AFTER_SUBTREE, {1, 5, 6, 7, 2, 3, 4}, {1, 1, 1, 2, 1, 2, 2}},
        {"task into a block as first child", 5, 6, IP_FIRST_CHILD, {1, 2, 3, 4, 6, 5, 7}, {1, 1, 2, 2, 1, 2, 2}},
        {"block one level deeper before a child", 6, 3, IP_BEFORE, {1, 2, 6, 7, 3, 4, 5}, {1, 1, 2, 3, 2, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline({1, 1, 2, 2, 1, 1, 2});
        std::vector<TaskKey> keys, newKeys, codeKeys;
        std::vector<std::string> codeTexts;
        // The leading 0 means that no first key is prescribed. The result is the key of the moved
        // block's first task, which stays the same in a move.
        const TaskKey first = records.MoveTasks(0, c.position, c.source, c.target, false, keys, newKeys, codeKeys,
                                                codeTexts);
        // Rows count from 1 and the expected vector from 0, hence the subtraction.
        EXPECT_EQ(first, c.keys[static_cast<std::size_t>(records.FindTaskIndexByUid(first) - 1)]);
        EXPECT_EQ(Keys(records), c.keys);
        EXPECT_EQ(Levels(records), c.levels);
        ExpectConsistent(records, false);
        // The two key lists pair old with new keys and are filled only by a copy; a move creates
        // no keys.
        EXPECT_TRUE(keys.empty());
        EXPECT_TRUE(newKeys.empty());
        // The moved block's codes follow its new place and stay unique among its siblings.
        const int head = records.FindTaskIndexByUid(first);
        EXPECT_TRUE(records.IsWBSCodeUnderParent(head));
    }
}

// A block moved beside or below one of its own tasks would be placed inside itself: nothing moves,
// the outline stays as it was. A copy goes there.
TEST_F(StructureEditTest, ABlockIsNotMovedIntoItself)
{
    // 1, 2 (2.1 (2.1.1), 2.2), 3.
    struct Case {
        const char* name;
        int target;
        int position;
    };
    const Case cases[] = {
        {"first child of its own child", 3, IP_FIRST_CHILD},
        {"before its own child", 5, IP_BEFORE},
        {"after its own grandchild", 4, IP_AFTER_SUBTREE},
        {"first child of itself", 2, IP_FIRST_CHILD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeCodedOutline({1, 1, 2, 3, 2, 1});
        // Remembered before the attempt, since a refused move must leave both order and levels
        // exactly as they were.
        const std::vector<TaskKey> keysBefore = Keys(records);
        const std::vector<int> levelsBefore = Levels(records);
        std::vector<TaskKey> keys, newKeys, codeKeys;
        std::vector<std::string> codeTexts;
        // Key 0 reports that nothing was moved.
        EXPECT_EQ(records.MoveTasks(0, c.position, 2, c.target, false, keys, newKeys, codeKeys, codeTexts), 0u);
        EXPECT_EQ(Keys(records), keysBefore);
        EXPECT_EQ(Levels(records), levelsBefore);
        ExpectConsistent(records, false);
    }
    CProjectRecords& records = MakeCodedOutline({1, 1, 2, 3, 2, 1});
    std::vector<TaskKey> keys, newKeys, codeKeys;
    std::vector<std::string> codeTexts;
    EXPECT_NE(records.MoveTasks(0, IP_FIRST_CHILD, 2, 3, true, keys, newKeys, codeKeys, codeTexts), 0u);
    // Six tasks plus a copy of the four in the block, plus entry 0, make 11.
    EXPECT_EQ(records.TaskList().GetTaskCount(), 11);
    ExpectConsistent(records, false);
}

TEST_F(StructureEditTest, MovedBlockKeepsACodeTypedByHand)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 1});
    // By its position the third task would have the code "3", so "7" can only have been typed.
    records.TaskList().Tasks()[3]->SetText(FID_WBS, "7");
    std::vector<TaskKey> keys, newKeys, codeKeys;
    std::vector<std::string> codeTexts;
    records.MoveTasks(0, IP_BEFORE, 3, 1, false, keys, newKeys, codeKeys, codeTexts);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_WBS), "7");
    // The kept code is also handed back, as a key and a text at the same index of two lists.
    EXPECT_EQ(codeKeys, (std::vector<TaskKey>{3}));
    EXPECT_EQ(codeTexts, (std::vector<std::string>{"7"}));
}

// A copy gets new consecutive keys from the next free one on: 1, 2, 3 become 5, 6, 7, and the next
// free key is then 8. The copy of collapsed task 1 is collapsed as well, and its records are
// separate objects.
TEST_F(StructureEditTest, CopyingABlockGivesNewConsecutiveKeysAndTheCollapsedState)
{
    CProjectRecords& records = MakeCodedOutline({1, 2, 2, 1});
    records.OutlineState().SetCollapsedKeys({1});
    std::vector<TaskKey> keys, newKeys, codeKeys;
    std::vector<std::string> codeTexts;
    const TaskKey first = records.MoveTasks(0, IP_AFTER_SUBTREE, 1, 4, true, keys, newKeys, codeKeys, codeTexts);
    EXPECT_EQ(first, 5u);
    EXPECT_EQ(keys, (std::vector<TaskKey>{1, 2, 3}));
    EXPECT_EQ(newKeys, (std::vector<TaskKey>{5, 6, 7}));
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 8u);
    EXPECT_EQ(Keys(records), (std::vector<TaskKey>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(records.OutlineState().CollapsedKeys(), (std::vector<TaskKey>{1, 5}));
    ExpectConsistent(records);
    EXPECT_NE(records.TaskList().Tasks()[5], records.TaskList().Tasks()[1]);
    // A redo passes the first new key again.
    CProjectRecords& redo = MakeCodedOutline({1, 1});
    // With a prescribed first key of 20 the copy takes exactly that key, and the next free key
    // moves on to 21.
    EXPECT_EQ(redo.MoveTasks(20, IP_BEFORE, 2, 1, true, keys, newKeys, codeKeys, codeTexts), 20u);
    EXPECT_EQ(redo.TaskList().GetNextUniqueId(), 21u);
}

// A line break at the end does not start another line, and an empty text still counts as one.
// GetTextLine counts from 0 and returns an empty text past the last line.
TEST_F(StructureEditTest, PasteTextLines)
{
    EXPECT_EQ(CountTextLines(""), 1);
    EXPECT_EQ(CountTextLines("a\nb\n"), 2);
    EXPECT_EQ(CountTextLines("a\nb\nc"), 3);
    EXPECT_EQ(GetTextLine(1, "a\nb\nc"), "b");
    EXPECT_EQ(GetTextLine(3, "a\nb\nc"), "");
}

// The first line names the columns. The IDs 10 and 12 in the text are ignored: the rows get the
// new keys 5 and 6 and the IDs that follow from their place after row 3. A quoted cell may contain
// doubled quotes, each pair standing for one.
TEST_F(StructureEditTest, PastedRowsTakeConsecutiveIdsWhateverTheirIdColumnSays)
{
    CProjectRecords& records = MakeCodedOutline({1, 1, 1, 1});
    const std::int64_t first =
        records.PasteTasks("ID\tName\tDuration\n10\tTen\t2d\n12\t\"Twelve, \"\"quoted\"\"\"\t3d\n", IP_AFTER_SUBTREE,
                           3, 0, false);
    EXPECT_EQ(first, 5);
    EXPECT_EQ(Keys(records), (std::vector<TaskKey>{1, 2, 3, 5, 6, 4}));
    ExpectConsistent(records, false);
    EXPECT_EQ(records.TaskList().Tasks()[4]->GetText(FID_NAME), "Ten");
    EXPECT_EQ(records.TaskList().Tasks()[5]->GetText(FID_NAME), "Twelve, \"quoted\"");
    // Durations are held in minutes with 480 to the day, so three days are 3 * 480 = 1440.
    EXPECT_EQ(records.TaskList().Tasks()[5]->GetDuration(FID_DURATION), MakePackedDuration(3 * 480, DU_DAYS));
    EXPECT_EQ(records.TaskList().GetNextUniqueId(), 7u);
    // A text with nothing but the column names has no row to paste and returns -1.
    EXPECT_EQ(records.PasteTasks("ID\tName\n", IP_BEFORE, 1, 0, false), -1);
}

// The first row takes the level of the place it is pasted to, here level 2 as a child of row 1,
// and the other rows keep their distance from it. A vertical tab within the notes becomes a line
// break.
TEST_F(StructureEditTest, PastedLevelsFollowTheFirstRowAtItsNewPlace)
{
    CProjectRecords& records = MakeCodedOutline({1, 1});
    records.PasteTasks("Name\tOutline Level\tNotes\tResource Names\nA\t2\tline1\vline2\tAnn\nB\t3\t\t\nC\t2\t\t\n",
                       IP_FIRST_CHILD, 1, 0, false);
    // An unknown name becomes a resource of the project, its initials made from the name.
    EXPECT_EQ(records.TaskList().Tasks()[2]->Assignments(), "1");
    ASSERT_EQ(records.Resources().GetCount(), 1);
    EXPECT_EQ(records.Resources().GetName(0), "Ann");
    EXPECT_EQ(records.Resources().GetInitials(0), "A");
    EXPECT_EQ(records.TaskList().Tasks()[3]->Assignments(), "") << "an empty cell assigns nothing";
    EXPECT_EQ(Levels(records), (std::vector<int>{1, 2, 3, 2, 1}));
    EXPECT_EQ(records.TaskList().Tasks()[2]->GetText(FID_NOTES), "line1\r\nline2");
    ExpectConsistent(records, false);
}

// With the last argument true the text is read with a decimal point, although the user's setting
// is a comma: 1.5 days are 1.5 * 480 = 720 minutes. Both changed settings must be back in place
// afterwards.
TEST_F(StructureEditTest, NeutralPasteReadsFixedFormatsAndRestoresTheUsersOnes)
{
    CProjectRecords& records = MakeCodedOutline({1});
    records.Settings().DisplayNumbers().decimalSeparator = ",";
    records.Settings().SetDisplayListSeparator(U';');
    records.PasteTasks("Name\tDuration\nA\t1.5d\n", IP_BEFORE, 1, 0, true);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetDuration(FID_DURATION), MakePackedDuration(720, DU_DAYS));
    EXPECT_EQ(records.Settings().DisplayNumbers().decimalSeparator, ",");
    EXPECT_EQ(records.Settings().GetDisplayListSeparator(), U';');
}

} // namespace

TEST_F(StructureEditTest, PastedResourceNamesTakeThePastedInitials)
{
    CProjectRecords& records = MakeCodedOutline({1});
    // Bob is known with unique ID 5, so ID 1 is still free for the next resource.
    records.Resources().SetResource(5, 1, "Bob", "B", "");
    records.Settings().SetDisplayListSeparator(U',');
    // Names and initials are paired by position: "x" goes with Bob, "CD" with Carl Dee. Only the
    // new resource takes its initials from the text.
    records.PasteTasks("Name\tResource Names\tResource Initials\nA\tBob,Carl Dee[50%]\tx,CD\n", IP_BEFORE, 1, 0, false);
    // The literal is split so that the digit 1 is not read as part of the hexadecimal escape,
    // which separates the two assignments.
    EXPECT_EQ(records.TaskList().Tasks()[1]->Assignments(), "5\x07" "1[50%]") << "Carl takes the first free unique ID";
    ASSERT_EQ(records.Resources().GetCount(), 2);
    EXPECT_EQ(records.Resources().GetInitials(1), "CD");
    EXPECT_EQ(records.Resources().GetInitials(0), "B") << "a known resource keeps its initials";
}
