/*
 * Checks how a project's records answer questions about rows, both when the rows are simply the
 * tasks and when a working set of group rows and task rows stands in between. A test builds tasks
 * with MakeOutline, starts a set with its grouping fields and appends rows with GroupRow and
 * TaskRow below the project row, row 0. The order of these calls matters, since rows are numbered
 * as they are appended and the expected values use those numbers.
 */
#include "records/WorkingSetFixture.h"

#include "fielddefs/FieldSet.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Rows = std::vector<int>;
using Keys = std::vector<TaskKey>;


// Grouped by Resource Names: task 1 under Ann and Bob, task 2 under Ann, task 3 in the blank
// group; task 4 is not shown.
class ResourceGroupedSet : public WorkingSetTest
{
protected:
    // The trailing numbers are row numbers, used directly by the tests below. Passing true to
    // TaskRow gives the row an entry with its own key, needed for task 1 because the task's key
    // could not tell its two rows apart.
    ResourceGroupedSet()
    {
        CProjectRecords& records = MakeOutline({1, 1, 1, 1});
        StartSet(records, {FID_RESOURCE_NAMES});
        GroupRow(1, "Ann");          // 1
        TaskRow(2, 1, true);         // 2
        TaskRow(2, 2);               // 3
        GroupRow(1, "Bob");          // 4
        TaskRow(2, 1, true);         // 5
        GroupRow(1, "No Resource");  // 6
        TaskRow(2, 3);               // 7
    }
};

TEST_F(WorkingSetTest, EmptySetAnswersFromTheFullList)
{
    CProjectRecords& records = MakeOutline({1, 2, 2, 1, 2});
    EXPECT_EQ(records.Rows().GetRowCount(), 6);
    EXPECT_EQ(records.RowToTaskIndex(5), 5);
    EXPECT_EQ(records.GetRowTaskKey(5), records.GetTaskUidAt(5));
    EXPECT_EQ(records.FindRowOfTaskKey(4), 4);
    Rows rows;
    records.FindRowsOfTaskKey(4, rows);
    EXPECT_EQ(rows, Rows{4});
    // The loop runs one past each end, so -1 and 6 check that both families of calls also agree on
    // rows that do not exist.
    for (int row = -1; row <= 6; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(records.GetParentRow(row), records.FindParentTask(row));
        EXPECT_EQ(records.GetFirstChildRow(row), records.FindFirstChildTask(row));
        EXPECT_EQ(records.GetNextSiblingRow(row), records.FindNextSiblingTask(row));
        EXPECT_EQ(records.GetPrevSiblingRow(row), records.FindPreviousSiblingTask(row));
        EXPECT_EQ(records.GetLastChildRow(row), records.FindLastChildTask(row));
        EXPECT_EQ(records.CountChildRows(row), records.CountDirectChildren(row));
    }
    // Without a set, row numbers already are task indices, so the list is neither converted nor
    // sorted, even with expansion asked for.
    rows = {3, 1};
    EXPECT_EQ(records.SelectedRowsToTasks(rows, true), 0);
    EXPECT_EQ(rows, (Rows{3, 1})) << "left as it is";
    EXPECT_TRUE(records.IsRowFieldReadOnly(0, FID_WBS, 0)) << "WBS of the project row";
}

TEST_F(WorkingSetTest, RowsOutsideTheSetGiveNeutralAnswers)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {FID_TEXT1});
    TaskRow(1, 1);
    for (const int row : {-1, 2, 100}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(records.GetRowTaskRecord(row), nullptr);
        EXPECT_EQ(records.GetRowTaskKey(row), 0u);
        EXPECT_EQ(records.RowToTaskIndex(row), -1);
        EXPECT_EQ(records.GetRowLevel(row), 0);
        EXPECT_FALSE(records.IsRowSummary(row));
        EXPECT_EQ(records.Rows().GetRowID(row), 0);
        EXPECT_EQ(records.GetRowData(row), 0u);
        // Writing to a row that does not exist has to be ignored; the count after the loop shows
        // that no row was added.
        records.SetRowData(row, 5);
        EXPECT_EQ(records.GetRowFieldText(row, FID_NAME, 0), "");
        EXPECT_EQ(records.GetParentRow(row), -1);
        EXPECT_EQ(records.GetNextSiblingRow(row), -1);
        bool a = false, b = false, c = false, d = false, e = false;
        EXPECT_FALSE(records.Rows().GetRowIndicators(row, a, b, c, d, e));
    }
    EXPECT_EQ(records.Rows().GetRowCount(), 2);
    EXPECT_EQ(records.FindRowOfTaskKey(kFirstDummyTaskKey + 40), -1);
}

TEST_F(ResourceGroupedSet, TaskUnderTwoGroupsHasTwoRowsWithTheirOwnKeys)
{
    CProjectRecords& records = *m_set;
    const TaskKey first = records.GetRowTaskKey(2);
    const TaskKey second = records.GetRowTaskKey(5);
    EXPECT_TRUE(IsDummyTaskKey(first));
    EXPECT_TRUE(IsDummyTaskKey(second));
    EXPECT_NE(first, second);
    EXPECT_EQ(records.GetRealTaskKey(first), 1u);
    EXPECT_EQ(records.GetRealTaskKey(second), 1u);
    EXPECT_EQ(records.GetRealTaskKey(2), 2u) << "a task key stays itself";
    // Either appearance's key stands for the whole task here, just like the task's own key, so
    // both rows are listed. FindRowOfTaskKey differs: an appearance's key leads to its own row.
    for (const TaskKey key : {first, second, TaskKey{1}}) {
        SCOPED_TRACE(key);
        Rows rows;
        records.FindRowsOfTaskKey(key, rows);
        EXPECT_EQ(rows, (Rows{2, 5}));
    }
    EXPECT_EQ(records.FindRowOfTaskKey(1), 2) << "the first row showing the task";
    EXPECT_EQ(records.FindRowOfTaskKey(second), 5);
    EXPECT_EQ(records.FindRowOfTaskKey(4), -1) << "not shown";
    EXPECT_EQ(records.RowToTaskIndex(2), 1);
    EXPECT_EQ(records.RowToTaskIndex(5), 1);
    EXPECT_EQ(records.RowToTaskIndex(4), -1) << "group row";
    // A group row has a record outside the task list, so its task index is -1 while its key is
    // that record's unique id and leads back to row 4.
    EXPECT_EQ(records.GetRowTaskKey(4), records.Rows().WorkingSet().Rows().TaskAt(4)->UniqueId());
    EXPECT_EQ(records.FindRowOfTaskKey(records.Rows().WorkingSet().Rows().TaskAt(4)->UniqueId()), 4);
    EXPECT_TRUE(records.IsRowSummary(4));
    EXPECT_FALSE(records.IsRowSummary(5));
}

TEST_F(ResourceGroupedSet, EachAppearanceKeepsItsOwnDataWord)
{
    CProjectRecords& records = *m_set;
    // Rows 2 and 5 keep their words in their entries, as task 1's record could not hold both 7 and
    // 9. Row 3 has no entry of that kind, so its 11 lands in task 2's record.
    records.SetRowData(2, 7);
    records.SetRowData(5, 9);
    records.SetRowData(3, 11);
    EXPECT_EQ(records.GetRowData(2), 7u);
    EXPECT_EQ(records.GetRowData(5), 9u);
    EXPECT_EQ(records.GetRowData(3), 11u);
    EXPECT_EQ(records.TaskList().Tasks()[1]->RowData(), 0u) << "a duplicated task's record keeps its own word";
    EXPECT_EQ(records.TaskList().Tasks()[2]->RowData(), 11u);
}

TEST_F(ResourceGroupedSet, RowKeysOnlyWhileTheRowsFollowAManualSequence)
{
    CProjectRecords& records = *m_set;
    // The 99 shows that the list is emptied even when there are no keys to give.
    Keys keys{99};
    records.GetRowTaskKeys(keys);
    EXPECT_TRUE(keys.empty());
    records.Rows().WorkingSet().Rows().SetManualSequence(true);
    records.GetRowTaskKeys(keys);
    // Row 0 is left out, so keys[i] belongs to row i + 1; keys[1] and keys[4] are the two
    // appearances of task 1.
    ASSERT_EQ(keys.size(), 7u);
    EXPECT_EQ(keys[0], records.Rows().WorkingSet().Rows().TaskAt(1)->UniqueId());
    EXPECT_EQ(keys[1], records.GetRowTaskKey(2));
    EXPECT_EQ(keys[2], 2u);
    EXPECT_EQ(keys[4], records.GetRowTaskKey(5));
}

TEST_F(ResourceGroupedSet, LookupsFollowChangedRows)
{
    CProjectRecords& records = *m_set;
    ASSERT_EQ(records.FindRowOfTaskKey(2), 3);
    ASSERT_EQ(records.FindRowOfTaskKey(3), 7);
    records.Rows().WorkingSet().Rows().ReorderRows({0, 1, 2, 7, 4, 5, 6, 3});
    EXPECT_EQ(records.FindRowOfTaskKey(2), 7);
    EXPECT_EQ(records.FindRowOfTaskKey(3), 3);
    // Rows inserted before a duplicate row move its entry along.
    records.Rows().WorkingSet().Rows().InsertRows(1, {records.TaskList().Tasks()[4]}, 1);
    // The new row takes number 1 and pushes the others down by one, so task 1 moves from rows 2
    // and 5 to 3 and 6.
    EXPECT_EQ(records.FindRowOfTaskKey(4), 1);
    Rows rows;
    records.FindRowsOfTaskKey(1, rows);
    EXPECT_EQ(rows, (Rows{3, 6}));
    EXPECT_TRUE(IsDummyTaskKey(records.GetRowTaskKey(6)));
}

TEST_F(ResourceGroupedSet, ReorderedRowsTakeTheirEntriesAlong)
{
    CProjectRecords& records = *m_set;
    CWorkingSetRows& rows = records.Rows().WorkingSet().Rows();
    const TaskKey underAnn = records.GetRowTaskKey(2), underBob = records.GetRowTaskKey(5);
    // Each position names the old row that moves there: order[1] is 4, so Bob's group becomes row
    // 1, and order[4] is 2, so Ann's appearance of task 1 becomes row 4. Read as old row to new
    // place, the list would put it at 5.
    rows.ReorderRows({0, 4, 5, 1, 2, 3, 6, 7}); // Bob's group before Ann's
    EXPECT_EQ(records.GetRowTaskKey(2), underBob);
    EXPECT_EQ(records.GetRowTaskKey(4), underAnn);
    EXPECT_EQ(records.FindRowOfTaskKey(underAnn), 4);
    EXPECT_EQ(records.FindRowOfTaskKey(2), 5);
    EXPECT_EQ(rows.Level(1), 1);
    EXPECT_EQ(rows.Level(2), 2);
    // An order that is not a permutation of the rows changes nothing.
    const std::vector<std::vector<int>> notPermutations = {
        {0, 1, 2}, {0, 1, 2, 3, 4, 5, 6, 6}, {0, 1, 2, 3, 4, 5, 6, 8}, {-1, 1, 2, 3, 4, 5, 6, 7}};
    // The orders are too short, name row 6 twice, name row 8 where 7 is the last, and name a
    // negative row. Each must leave the result of the valid order above in place.
    for (const std::vector<int>& order : notPermutations) {
        SCOPED_TRACE(::testing::PrintToString(order));
        rows.ReorderRows(order);
        EXPECT_EQ(rows.Count(), 8);
        EXPECT_EQ(records.GetRowTaskKey(2), underBob);
        EXPECT_EQ(records.FindRowOfTaskKey(underAnn), 4);
    }
}

TEST_F(WorkingSetTest, NavigationByRowLevels)
{
    // Rows 0 to 6 get the levels 0, 1, 3, 2, 3, 1, 2. A child is exactly one level deeper, but a
    // parent is the nearest earlier row with a lower level, so row 2 has row 1 as its parent
    // without counting as its child.
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {FID_TEXT1, FID_TEXT2});
    GroupRow(1, "A");   // 1
    TaskRow(3, 1);      // 2: two levels deeper than its group
    GroupRow(2, "A.x"); // 3
    TaskRow(3, 2);      // 4
    GroupRow(1, "B");   // 5
    GroupRow(2, "B.y"); // 6
    struct SCase {
        const char* name;
        int (CProjectRecords::*operation)(int) const;
        int row;
        int expected;
    };
    // GetFirstChildRow accepts only the row right below: under row 1 that is row 2, at level 3
    // instead of 2, giving -1. The last child and the child count take in the whole subtree and do
    // find row 3. Sibling searches pass over deeper rows and end at the first shallower one.
    const SCase cases[] = {
        {"first child two levels deeper", &CProjectRecords::GetFirstChildRow, 1, -1},
        {"first child one level deeper", &CProjectRecords::GetFirstChildRow, 3, 4},
        {"first child of the last row", &CProjectRecords::GetFirstChildRow, 6, -1},
        {"next sibling stops at a lower level", &CProjectRecords::GetNextSiblingRow, 3, -1},
        {"next sibling over a subtree", &CProjectRecords::GetNextSiblingRow, 1, 5},
        {"previous sibling over a subtree", &CProjectRecords::GetPrevSiblingRow, 5, 1},
        {"previous sibling stops at a lower level", &CProjectRecords::GetPrevSiblingRow, 6, -1},
        {"parent of a deep row", &CProjectRecords::GetParentRow, 2, 1},
        {"parent of a task", &CProjectRecords::GetParentRow, 4, 3},
        {"parent of row 0", &CProjectRecords::GetParentRow, 0, -1},
        {"last child skips deeper rows", &CProjectRecords::GetLastChildRow, 1, 3},
        {"last child of the project row", &CProjectRecords::GetLastChildRow, 0, 5},
        {"children of a group", &CProjectRecords::CountChildRows, 1, 1},
        {"children of the project row", &CProjectRecords::CountChildRows, 0, 2},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The inner parentheses are required, because a function call binds tighter than .* does.
        EXPECT_EQ((records.*c.operation)(c.row), c.expected);
    }
}

TEST_F(WorkingSetTest, SelectedGroupRowsExpandToTheirTasks)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    StartSet(records, {FID_TEXT1, FID_TEXT2});
    GroupRow(1, "Top");    // 1
    GroupRow(2, "A");      // 2
    TaskRow(3, 3);         // 3
    TaskRow(3, 1, true);   // 4
    GroupRow(2, "B");      // 5
    TaskRow(3, 2);         // 6
    TaskRow(3, 1, true);   // 7
    GroupRow(1, "Other");  // 8
    TaskRow(2, 4);         // 9
    struct SCase {
        const char* name;
        Rows selected;
        bool expand;
        Rows tasks;
        int result;
    };
    // Top holds tasks 3, 1, 2 and 1 again, which come back sorted and without repeats as {1, 2,
    // 3}. The result is 2 when a group row is selected, expanded or not, and 0 otherwise. The
    // project row adds no task and does not count as a group.
    const SCase cases[] = {
        {"top group expanded", {1}, true, {1, 2, 3}, 2},
        {"top group not expanded", {1}, false, {}, 2},
        {"group and one of its tasks", {5, 6}, true, {1, 2}, 2},
        {"task rows and the project row", {9, 0, 7, 4}, false, {1, 4}, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The call replaces row numbers with task indices in place, so it works on a copy.
        Rows rows = c.selected;
        EXPECT_EQ(records.SelectedRowsToTasks(rows, c.expand), c.result);
        EXPECT_EQ(rows, c.tasks);
    }
}

TEST_F(WorkingSetTest, GroupRowsEditOnlyTheirNameAndGroupingField)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {FID_TEXT1, FID_TEXT2});
    GroupRow(1, "A");   // 1
    GroupRow(2, "A.x"); // 2
    TaskRow(3, 1);      // 3
    struct SCase {
        int row;
        int field;
        bool readOnly;
    };
    // A group row's level picks the grouping field it may edit: row 1 at level 1 edits FID_TEXT1,
    // row 2 at level 2 edits FID_TEXT2, and each refuses the other's field.
    const SCase cases[] = {
        {1, FID_NAME, false}, {1, FID_TEXT1, false}, {1, FID_TEXT2, true}, {1, FID_DURATION, true},
        {2, FID_TEXT2, false},   {2, FID_TEXT1, true},  {0, FID_NAME, false}, {3, FID_NAME, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.row << " field " << c.field);
        EXPECT_EQ(records.IsRowFieldReadOnly(c.row, c.field, 0), c.readOnly);
    }
    records.TaskList().Tasks()[1]->SetFlag(FID_EXTERNAL_TASK, 1);
    EXPECT_TRUE(records.IsRowFieldReadOnly(3, FID_NAME, 0)) << "a task of another project";
    records.Settings().SetLinkedPlanPath("plan.mpp");
    for (const int field : {int{FID_NAME}, int{FID_TEXT1}, int{FID_TEXT2}})
        EXPECT_TRUE(records.IsRowFieldReadOnly(1, field, 0)) << "linked, field " << field;
}

TEST_F(WorkingSetTest, GroupRowsOfACodeFieldEditTheCodeAtEveryLevel)
{
    CProjectRecords& records = MakeOutline({1});
    // A single code field makes three group levels, so the level cannot serve as a position in the
    // list of grouping fields as it does for the text fields above.
    StartSet(records, {FID_OUTLINE_CODE3});
    GroupRow(1, "1");
    GroupRow(2, "1.1");
    GroupRow(3, "1.1.1");
    TaskRow(4, 1);
    for (const int row : {1, 2, 3}) {
        EXPECT_FALSE(records.IsRowFieldReadOnly(row, FID_OUTLINE_CODE3, 0)) << row;
        EXPECT_TRUE(records.IsRowFieldReadOnly(row, FID_TEXT1, 0)) << row;
    }
}

TEST_F(WorkingSetTest, ClearingTheSetResetsItsStateAndFreesGroupRecords)
{
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {FID_TEXT1});
    GroupRow(1, "A");
    TaskRow(2, 1, true);
    GroupRow(1, "B");
    TaskRow(2, 1, true);
    // These settings are moved off their resting values first, so that the checks after clearing
    // can see a reset.
    records.Rows().WorkingSet().Rows().SetOutlineField(FID_OUTLINE_CODE3);
    records.Rows().WorkingSet().Rows().SetFlagGroup(FID_FLAG1, kFirstDummyTaskKey + 9);
    records.Rows().WorkingSet().Rows().SetManualSequence(true);
    records.Rows().WorkingSet().SetRowsMovedByHand(true);
    records.ClearWorkingTaskSet();
    EXPECT_FALSE(records.Rows().HasWorkingSetRows());
    EXPECT_TRUE(records.Rows().WorkingSet().Rows().Levels().empty());
    EXPECT_EQ(records.Rows().WorkingSet().Rows().EntryCount(), 0);
    EXPECT_TRUE(records.Rows().WorkingSet().Rows().GroupFields().empty());
    // The two fields rest at 102 and 244, not at zero, so zeroing the state would not be a proper
    // reset.
    EXPECT_EQ(records.Rows().WorkingSet().Rows().OutlineField(), 102);
    EXPECT_EQ(records.Rows().WorkingSet().Rows().FlagGroupField(), 244);
    EXPECT_EQ(records.Rows().WorkingSet().Rows().FlagGroupKey(), 0u);
    EXPECT_FALSE(records.Rows().WorkingSet().Rows().IsManualSequence());
    EXPECT_FALSE(records.Rows().WorkingSet().AreRowsMovedByHand());
    EXPECT_EQ(records.Rows().GetRowCount(), 3);
    EXPECT_EQ(records.GetRowTaskKey(1), 1u) << "no entry survives";
    EXPECT_EQ(records.TaskList().Tasks()[1]->UniqueId(), 1u) << "task records stay";
}

TEST(RemapIndicesForMoveTest, FollowsTheMovedBlock)
{
    struct SCase {
        const char* name;
        Rows indices;
        int to, from, count;
        Rows expected;
    };
    // The target is a position in the old numbering, and the block lands in front of it. Moving
    // rows 2 and 3 to 6 puts them at 4 and 5, since rows 4 and 5 close the gap by moving to 2 and
    // 3; row 6 stays.
    const SCase cases[] = {
        {"two rows up", {2, 5, 6, 7}, 2, 5, 2, {4, 2, 3, 7}},
        {"two rows down", {2, 3, 4, 6}, 6, 2, 2, {4, 5, 2, 6}},
        {"one row to the top", {0, 1, 2, 3, 4}, 0, 3, 1, {1, 2, 3, 0, 4}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Rows indices = c.indices;
        RemapIndicesForMove(indices, c.to, c.from, c.count);
        EXPECT_EQ(indices, c.expected);
    }
}

TEST_F(WorkingSetTest, SubtreeOffsetsRunOnAcrossSubtrees)
{
    CProjectRecords& records = MakeOutline({1, 2, 2, 1, 2});
    const int ids[] = {0, 10, 11, 12, 20, 22};
    for (int i = 0; i < 6; ++i)
        records.TaskList().Tasks()[i]->SetId(ids[i]);
    std::vector<std::int32_t> offsets;
    Keys keys;
    records.CollectRowSubtrees(offsets, {1, 4}, keys);
    EXPECT_EQ(keys, (Keys{1, 2, 3, 4, 5}));
    // Offsets follow id differences inside a subtree, and the next subtree starts one past the
    // last offset. Ids 10, 11, 12 give 0, 1, 2; id 20 starts at 3, and 22 is two further on, at 5.
    // The jump from 12 to 20 does not count.
    EXPECT_EQ(offsets, (std::vector<std::int32_t>{0, 1, 2, 3, 5}));
}

TEST_F(WorkingSetTest, FormattedTextOfARowThroughAFieldSet)
{
    CProjectRecords& records = MakeOutline({1});
    records.TaskList().Tasks()[1]->SetText(FID_NAME, "Walls");
    records.TaskList().Tasks()[1]->SetText(FID_TEXT1, "A");
    StartSet(records, {FID_TEXT1});
    GroupRow(1, "A");
    TaskRow(2, 1);
    CFieldSet fields;
    // FindField also puts the field into the set, which starts empty. The last argument places the
    // text: false before the value, true after it.
    fields.FindField(FID_NAME, 0, "Name: ", false);
    fields.FindField(FID_TEXT1, 0, " (t1)", true);
    EXPECT_EQ(records.GetRowFormattedText(2, fields), "Name: Walls\tA (t1)");
    EXPECT_EQ(records.GetRowFormattedText(1, fields), "Name: A\t (t1)");
    EXPECT_EQ(records.GetRowFormattedText(3, fields), "");
}

TEST_F(WorkingSetTest, RowIndicators)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1, 1, 1});
    // No set is started, so row numbers equal the indices into Tasks(). Tasks 1 to 5 get one
    // indicator each, task 6 none.
    records.TaskList().Tasks()[1]->SetText(FID_HYPERLINK_HREF, "http://example.org");
    records.TaskList().Tasks()[2]->SetText(FID_NOTES, "note");
    records.TaskList().Tasks()[3]->SetEnum(FID_CONSTRAINT_TYPE, CT_MUST_FINISH_ON);
    records.TaskList().Tasks()[4]->SetEnum(FID_CONSTRAINT_TYPE, CT_FINISH_NO_EARLIER_THAN);
    records.TaskList().Tasks()[5]->SetPercent(FID_PERCENT_COMPLETE, 100);
    struct SCase {
        int row;
        bool any, hyperlink, notes, fixed, limit, complete;
    };
    const SCase cases[] = {
        {1, true, true, false, false, false, false}, {2, true, false, true, false, false, false},
        {3, true, false, false, true, false, false}, {4, true, false, false, false, true, false},
        {5, true, false, false, false, false, true}, {6, false, false, false, false, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.row);
        bool hyperlink = false, notes = false, fixed = false, limit = false, complete = false;
        EXPECT_EQ(records.Rows().GetRowIndicators(c.row, hyperlink, notes, fixed, limit, complete), c.any);
        EXPECT_EQ(hyperlink, c.hyperlink);
        EXPECT_EQ(notes, c.notes);
        EXPECT_EQ(fixed, c.fixed);
        EXPECT_EQ(limit, c.limit);
        EXPECT_EQ(complete, c.complete);
    }
    // Task 5 still has 100 in FID_PERCENT_COMPLETE, but under this option that field no longer
    // sets the flag, and the row has no other indicator to report.
    records.Settings().SetProgressFieldOption(1);
    bool hyperlink = false, notes = false, fixed = false, limit = false, complete = false;
    EXPECT_FALSE(records.Rows().GetRowIndicators(5, hyperlink, notes, fixed, limit, complete))
        << "complete follows the % Work Complete option";
}

} // namespace
