/*
 * Tests how the working task set, the rows shown on top of the full task list, changes when rows
 * are inserted, moved, split, collected or removed. Each test lays out rows through the fixture,
 * runs one or more edits on the records, then compares the keys and levels read back row by row.
 * Dummy keys tell group rows and repeated appearances of a task apart from the tasks themselves,
 * so several tests also check that a key still leads to its row after the rows were renumbered.
 */
#include "records/WorkingSetFixture.h"

#include "fielddefs/GroupSpec.h"
#include "records/AssertionCapture.h"
#include "structure/ValueList.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<int>;
using Keys = std::vector<TaskKey>;

class RowEditsTest : public WorkingSetTest
{
protected:
    // The key of every row and every row's level.
    Keys RowKeys() const
    {
        // Reads the key of the record behind the row, not the key of the row itself. A duplicate
        // row therefore shows up here as its task's key, while a group row gives the dummy key
        // stored in its own record.
        Keys keys;
        for (int row = 0; row < m_set->Rows().GetRowCount(); ++row)
            keys.push_back(m_set->GetRowTaskRecord(row)->UniqueId());
        return keys;
    }
    Rows RowLevels() const
    {
        Rows levels;
        for (int row = 0; row < m_set->Rows().GetRowCount(); ++row)
            levels.push_back(m_set->GetRowLevel(row));
        return levels;
    }
    // Every task row and duplicate row is found again under its key.
    void ExpectLookupsFollow() const
    {
        for (int row = 1; row < m_set->Rows().GetRowCount(); ++row) {
            SCOPED_TRACE(row);
            const TaskKey key = m_set->GetRowTaskKey(row);
            const GroupRowEntry* entry = m_set->Rows().WorkingSet().Rows().EntryOfRow(row);
            // A row without an entry shares its key with other rows of the same record, so a
            // lookup can only be expected to return the first of them. Rows with an entry have a
            // key of their own and are checked wherever they stand.
            if (entry || m_set->Rows().WorkingSet().Rows().FirstRowOfRecord(m_set->GetRowTaskRecord(row)->UniqueId()) == row)
                EXPECT_EQ(m_set->FindRowOfTaskKey(key), row);
        }
    }
};

// Rows: 0 project, 1 task 1 (level 1), 2 task 2 (2), 3 task 3 (2), 4 task 4 (1), 5 task 5 (2).
class OutlineRows : public RowEditsTest
{
protected:
    // Table tests call Build again for each case, so no case sees rows edited by the one before.
    OutlineRows() { Build(); }
    // A fresh set of these rows.
    void Build()
    {
        m_nextDummy = 1;
        CProjectRecords& records = MakeOutline({1, 2, 2, 1, 2, 1, 1});
        StartSet(records, {});
        // Row numbers equal full-list indexes here. Tasks 6 and 7 exist in the outline but get no
        // row, which leaves them free for the insertion tests.
        for (int index = 1; index <= 5; ++index)
            TaskRow(records.GetTaskLevelAt(index), index);
    }
};

TEST_F(OutlineRows, InsertedRowsTakeTheLevelOfTheirPlace)
{
    struct SCase {
        const char* name;
        int position, row;
        Keys expectedKeys;
        Rows expectedLevels;
    };
    const SCase cases[] = {
        {"first children of a level-1 row", IP_FIRST_CHILD, 1, {0, 1, 6, 7, 2, 3, 4, 5}, {0, 1, 2, 2, 2, 2, 1, 2}},
        {"after the row's block", IP_AFTER_SUBTREE, 1, {0, 1, 2, 3, 6, 7, 4, 5}, {0, 1, 2, 2, 1, 1, 1, 2}},
        {"before the row", IP_BEFORE, 3, {0, 1, 2, 6, 7, 3, 4, 5}, {0, 1, 2, 2, 2, 2, 1, 2}},
        {"above counts as before", IP_ABOVE, 4, {0, 1, 2, 3, 6, 7, 4, 5}, {0, 1, 2, 2, 1, 1, 1, 2}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // Both new tasks have level 1 in the outline, so a level of 2 can only come from the
        // place. After the block of row 1, which spans rows 1 to 3, they land at rows 4 and 5 with
        // level 1; as first children of row 1 they get level 2.
        m_set->InsertRowsInWorkingSet(c.position, c.row, {6, 99, 7});
        EXPECT_EQ(RowKeys(), c.expectedKeys) << "a key naming no task is skipped";
        EXPECT_EQ(RowLevels(), c.expectedLevels);
        EXPECT_TRUE(m_set->Rows().WorkingSet().Rows().IsManualSequence());
        ExpectLookupsFollow();
    }
}

TEST_F(OutlineRows, TasksFromAKeyOnComeFromTheirOwnSubproject)
{
    // This key has the same low part, 6, as the starting key but a different subproject part, so
    // it must not appear among the inserted rows.
    m_set->CreateTaskData(8, (1u << kSubprojectKeyShift) | 6u, 1, -1);
    m_set->InsertTasksFromUid(6, 5, IP_AFTER_SUBTREE);
    EXPECT_EQ(RowKeys(), (Keys{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(RowLevels(), (Rows{0, 1, 2, 2, 1, 2, 2, 2}));
}

TEST_F(OutlineRows, GroupRowAboveTakesTheRowsLevel)
{
    CGroupSpec spec;
    const TaskKey key = m_set->InsertGroupHeaderRow(2, IP_ABOVE, spec, FID_TEXT1, "Red");
    EXPECT_TRUE(IsDummyTaskKey(key));
    EXPECT_EQ(RowLevels(), (Rows{0, 1, 2, 3, 2, 1, 2})) << "the row goes one deeper, the rows below keep theirs";
    const CTaskData* group = m_set->GetRowTaskRecord(2);
    EXPECT_EQ(group->UniqueId(), key);
    EXPECT_EQ(group->GetText(FID_NAME), "Red");
    EXPECT_EQ(group->GetText(FID_TEXT1), "Red");
    EXPECT_TRUE(group->GetFlag(FID_SUMMARY));
    EXPECT_EQ(m_set->FindRowOfTaskKey(key), 2);
    EXPECT_EQ(spec.GetGroupRowKeys(), Keys{key}) << "the grouping remembers the set's group rows";
    EXPECT_EQ(spec.GetSequence(), (Keys{1, key, 2, 3, 4, 5}));
    // The first insertion pushed task 5 from row 5 to row 6, so this adds a child below the last
    // row.
    EXPECT_EQ(m_set->InsertGroupHeaderRow(6, IP_FIRST_CHILD, spec, FID_TEXT1, "Blue"), key + 1)
        << "the next key follows the remembered ones";
    EXPECT_EQ(m_set->Rows().WorkingSet().Rows().EntryCount(), 0) << "group rows get no entry";
}

TEST_F(OutlineRows, CodeGroupRowNeedsOneCodeField)
{
    struct SCase {
        const char* name;
        std::vector<std::uint16_t> fields;
        int assertions;
        int expectedField;
    };
    // FID_BLANK only selects the branch that expects an empty caption. In those cases the call
    // asserts once but still inserts a group row that its key can find.
    const SCase cases[] = {
        {"one outline code", {FID_OUTLINE_CODE1}, 0, FID_OUTLINE_CODE1},
        {"two fields", {FID_OUTLINE_CODE1, FID_TEXT1}, 1, FID_BLANK},
        {"a plain field", {FID_TEXT1}, 1, FID_BLANK},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // Build starts the set with no grouping fields, so they have to be set again after it.
        m_set->Rows().WorkingSet().Rows().SetGroupFields(c.fields);
        m_set->GetTaskDataAt(1)->SetText(FID_OUTLINE_CODE1, "A");
        // With the automatic suffix a row above takes the row's own code.
        if (CValueList* list = m_set->FindValueList(FID_OUTLINE_CODE1))
            list->SetAutoSuffix(1);
        CGroupSpec spec;
        CAssertionCapture log;
        const TaskKey key = m_set->InsertCodeGroupRow(1, IP_ABOVE, spec);
        EXPECT_EQ(log.Count(), c.assertions);
        const CTaskData* group = m_set->GetRowTaskRecord(m_set->FindRowOfTaskKey(key));
        ASSERT_NE(group, nullptr);
        if (c.expectedField == FID_OUTLINE_CODE1) {
            EXPECT_EQ(group->GetText(FID_NAME), "A") << "without a list: the row's own code";
            EXPECT_EQ(group->GetText(FID_OUTLINE_CODE1), "A");
        } else {
            EXPECT_EQ(group->GetText(FID_NAME), "");
        }
    }
}

TEST_F(OutlineRows, MovedBlocksKeepTheirOrderAndLevels)
{
    // Row 6 shows task 5 again under task 4, known by a dummy key of its own.
    struct SCase {
        const char* name;
        Rows rows;
        int position, target;
        Keys expectedKeys;
        Rows expectedLevels;
        int dummyRow;
    };
    const SCase cases[] = {
        {"the target onto itself", {4}, IP_BEFORE, 4, {0, 1, 2, 3, 4, 5, 5}, {0, 1, 2, 2, 1, 2, 2}, 6},
        {"a block down after a row's block", {1}, IP_AFTER_SUBTREE, 4, {0, 4, 5, 5, 1, 2, 3}, {0, 1, 2, 2, 1, 2, 2}, 3},
        {"a block up before a row", {4}, IP_BEFORE, 1, {0, 4, 5, 5, 1, 2, 3}, {0, 1, 2, 2, 1, 2, 2}, 3},
        {"two rows down as first children", {2, 3}, IP_FIRST_CHILD, 4, {0, 1, 4, 2, 3, 5, 5}, {0, 1, 1, 2, 2, 2, 2}, 6},
        {"rows from both sides", {2, 5}, IP_AFTER_SUBTREE, 3, {0, 1, 3, 2, 5, 4, 5}, {0, 1, 2, 2, 2, 1, 2}, 6},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Build();
        // The extra row joins the block of task 4, which now covers rows 4 to 6. Moving row 4 thus
        // takes both appearances of task 5 along.
        TaskRow(2, 5, true);
        // Taken before the move, while the duplicate is still at row 6. Both appearances read as 5
        // in the expected keys, so only this key shows which one ended up where.
        const TaskKey dummy = m_set->GetRowTaskKey(6);
        m_set->MoveRowsInWorkingSet(c.rows, c.position, c.target);
        EXPECT_EQ(RowKeys(), c.expectedKeys);
        EXPECT_EQ(RowLevels(), c.expectedLevels);
        EXPECT_EQ(m_set->FindRowOfTaskKey(dummy), c.dummyRow);
        // Expected even when the target is moved onto itself and no row changes place.
        EXPECT_TRUE(m_set->Rows().WorkingSet().AreRowsMovedByHand());
        ExpectLookupsFollow();
    }
}

TEST_F(RowEditsTest, SplitAndCollectSortTheSelection)
{
    CProjectRecords& records = MakeOutline({1, 1, 1});
    StartSet(records, {FID_TEXT1});
    GroupRow(1, "Red");  // 1
    TaskRow(2, 1, true); // 2
    TaskRow(2, 2);       // 3
    GroupRow(1, "Blue"); // 4
    TaskRow(2, 1, true); // 5
    Rows indexes, extra;
    records.SplitRowsIntoGroupAndTaskRows({1, 2, 5, 3, 4}, indexes, extra);
    // Full-list indexes, sorted and without repeats: both group rows give the single -1, and rows
    // 2 and 5, both showing task 1, give 1 once. The rows with entries are listed separately in
    // extra.
    EXPECT_EQ(indexes, (Rows{-1, 1, 2}));
    EXPECT_EQ(extra, (Rows{2, 5}));
    Rows others, summaries;
    records.CollectSubtreeRows({1, 4}, others, summaries);
    EXPECT_EQ(summaries, (Rows{1, 4}));
    EXPECT_EQ(others, (Rows{2, 3, 5}));

    // No set is started for these records, so although task 1 has a child in the outline there are
    // no rows to collect.
    CProjectRecords& plain = MakeOutline({1, 2});
    // Emptied first so that rows left from the earlier call cannot be mistaken for a result.
    others.clear();
    plain.CollectSubtreeRows({1}, others, summaries);
    EXPECT_TRUE(others.empty()) << "nothing without working-set rows";
    indexes.clear();
    plain.SplitRowsIntoGroupAndTaskRows({2, 1, 2}, indexes, extra);
    // Without a working set the selection keeps its given order, and only the repeated 2 is
    // dropped.
    EXPECT_EQ(indexes, (Rows{2, 1}));
}

TEST_F(RowEditsTest, EmptyGroupRowsGoWithTheirParents)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    StartSet(records, {FID_TEXT1, FID_TEXT2});
    GroupRow(1, "Red");             // 1
    GroupRow(2, "Small");           // 2: its only task was deleted
    const TaskKey blue = GroupRow(1, "Blue")->UniqueId(); // 3
    TaskRow(2, 1, true);            // 4: a duplicate of a hidden task
    TaskRow(2, 2);                  // 5
    const TaskKey green = GroupRow(1, "Green")->UniqueId(); // 6
    TaskRow(2, 1, true);            // 7: the hidden task again
    TaskRow(2, 3, true);            // 8
    const TaskKey lastDummy = records.GetRowTaskKey(8);
    // Hiding goes by the task's own key, yet it reaches rows 4 and 7, which have dummy keys of
    // their own.
    records.OutlineState().SetHiddenKeys({1});
    // Small has no rows below it, and once it goes Red is empty too. Blue and Green each keep one
    // visible task and stay.
    records.RemoveEmptyGroupRows();
    EXPECT_EQ(RowKeys(), (Keys{0, blue, 2, green, 3}));
    EXPECT_EQ(RowLevels(), (Rows{0, 1, 2, 1, 2}));
    ASSERT_EQ(records.Rows().WorkingSet().Rows().EntryCount(), 1) << "removed rows take their entries along";
    // Rows 1, 2, 4 and 7 are gone, so the entry of row 8 must now belong to row 4.
    EXPECT_EQ(records.GetRowTaskKey(4), lastDummy);
    EXPECT_EQ(records.FindRowOfTaskKey(lastDummy), 4);
    EXPECT_EQ(records.FindRowOfTaskKey(2), 2);
}

} // namespace
