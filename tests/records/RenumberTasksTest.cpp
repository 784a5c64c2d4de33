/*
 * Checks that renumbering sorts siblings by Start and moves each task together with its subtree.
 * The tests build an outline through the fixture, set the Starts, call RenumberTasks and compare
 * the unique IDs in the new order. Some orders are written out by hand, while generated outlines
 * are compared with ReferenceOrder, a slow but simple statement of the same rule that has to run
 * before the records are changed.
 */
#include "records/ProjectRecordsFixture.h"

#include "records/AssertionCapture.h"
#include "values/ProjectLocale.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

using Keys = std::vector<TaskKey>;

// Unique IDs stay with their tasks when these move, so the sequence shows the new order. The
// project row comes first with key 0.
Keys OutlineKeys(const CProjectRecords& records)
{
    Keys keys;
    for (const CTaskData* task : records.TaskList().Tasks())
        keys.push_back(task->UniqueId());
    return keys;
}

void SetStart(CProjectRecords& records, int index, const DateValue& start)
{
    records.TaskList().Tasks()[index]->SetDate(FID_START, start);
}

// The reordering written out as the plain insertion it is defined by: for each parent in
// outline order its children, each put before the first child listed whose valid Start is
// later than its own valid Start, go right after the parent in the new order.
Keys ReferenceOrder(const CProjectRecords& records)
{
    // Holds indices into the unchanged task list and starts with the project row. Since parents
    // are visited in outline order, each parent reached as a child is already in here when its own
    // children are placed.
    std::vector<int> order{0};
    for (int parent = 0; parent < records.TaskList().GetTaskCount(); ++parent) {
        std::vector<int> children;
        for (int child = records.FindFirstChildTask(parent); child >= 0; child = records.FindNextSiblingTask(child)) {
            DateValue start = records.TaskList().Tasks()[child]->GetDate(FID_START);
            auto at = children.begin();
            for (; at != children.end(); ++at) {
                DateValue listed = records.TaskList().Tasks()[*at]->GetDate(FID_START);
                // Only a strictly later Start stops the search, so equal Starts keep their order.
                // A child whose own Start is not valid never stops and goes to the end.
                if (start.IsValid() && listed.IsValid() && listed.m_dt > start.m_dt)
                    break;
            }
            children.insert(at, child);
        }
        // The + 1 steps past the parent. A subtree stays together because grandchildren are later
        // put between a child and its next sibling: 0 1 2 becomes 0 1 3 2 when 3 is a child of 1.
        const auto place = std::find(order.begin(), order.end(), parent) + 1;
        order.insert(place, children.begin(), children.end());
    }
    Keys keys;
    for (const int index : order)
        keys.push_back(records.TaskList().Tasks()[index]->UniqueId());
    return keys;
}

TEST_F(ProjectRecordsTest, SiblingsFollowTheirStartsWithTheirSubtrees)
{
    // 1 (5 May) with children 2 (9 May) and 3 (8 May), 4 (1 May), 5 (3 May) with child 6.
    CProjectRecords& records = MakeOutline({1, 2, 2, 1, 1, 2});
    // The leading 0 stands for the project row, so that days[i] belongs to task i. At the top
    // level the days 1, 3 and 5 give 4, 5, 1, and below task 1 the days 8 and 9 give 3, 2.
    const int days[] = {0, 5, 9, 8, 1, 3, 4};
    for (int i = 1; i <= 6; ++i)
        SetStart(records, i, MakeDateValue(2024, 5, days[i], 8));
    records.RenumberTasks();
    EXPECT_EQ(OutlineKeys(records), (Keys{0, 4, 5, 6, 1, 3, 2}));
    // IDs, unlike unique IDs, are positions and must be handed out anew after the move.
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
        EXPECT_EQ(records.GetTaskIdAt(i), i);
    const std::vector<int> levels{0, 1, 1, 2, 1, 2, 2};
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i)
        EXPECT_EQ(records.GetTaskLevelAt(i), levels[i]) << "levels stay";
    EXPECT_EQ(records.FindTaskIndexByUid(1), 4) << "key lookups follow the new order";
}

TEST_F(ProjectRecordsTest, EqualStartsKeepTheirOrder)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    SetStart(records, 1, MakeDateValue(2024, 5, 3));
    SetStart(records, 2, MakeDateValue(2024, 5, 1));
    SetStart(records, 3, MakeDateValue(2024, 5, 3));
    SetStart(records, 4, MakeDateValue(2024, 5, 1));
    records.RenumberTasks();
    EXPECT_EQ(OutlineKeys(records), (Keys{0, 2, 4, 1, 3}));
}

TEST_F(ProjectRecordsTest, ProjectWithoutTasksIsUnchanged)
{
    CProjectRecords& records = MakeRecords();
    const Keys before = OutlineKeys(records);
    records.RenumberTasks();
    EXPECT_EQ(OutlineKeys(records), before);
    EXPECT_EQ(records.GetTaskIdAt(0), 0);
}

TEST_F(ProjectRecordsTest, RenumberingMatchesTheInsertionOnGeneratedFamilies)
{
    // The fixed seed gives the same outlines in each run, so a failing round can be repeated.
    std::mt19937 random(20240501);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE(round);
        std::vector<int> levels;
        int level = 0;
        const int count = 5 + static_cast<int>(random() % 60);
        for (int i = 0; i < count; ++i) {
            // Goes at most one level below the predecessor: after level 2 the result is 1, 2 or 3.
            // With the cap of 4 no level is skipped.
            level = 1 + static_cast<int>(random() % static_cast<unsigned>(level + 1));
            levels.push_back(std::min(level, 4));
            level = levels.back();
        }
        CProjectRecords& records = MakeOutline(levels);
        for (int i = 1; i <= count; ++i) {
            // About a fifth of the Starts are invalid or empty, and the rest share four days, so
            // ties and undated tasks occur often.
            const unsigned kind = random() % 10;
            if (kind == 0)
                SetStart(records, i, DateValue::Invalid());
            else if (kind == 1)
                SetStart(records, i, DateValue::Empty());
            else
                SetStart(records, i, MakeDateValue(2024, 5, 1 + static_cast<int>(random() % 4)));
        }
        const Keys expected = ReferenceOrder(records);
        CAssertionCapture capture;
        records.RenumberTasks();
        EXPECT_EQ(OutlineKeys(records), expected);
    }
}

// Before, a task deeper than the level below its predecessor was no child of anybody and
// dropped out of the outline when the new order replaced it.
TEST_F(ProjectRecordsTest, RenumberingKeepsTasksBelowASkippedLevel)
{
    CProjectRecords& records = MakeOutline({1, 3, 1});
    SetStart(records, 1, MakeDateValue(2024, 5, 9));
    SetStart(records, 3, MakeDateValue(2024, 5, 1));
    const Keys before = OutlineKeys(records);
    CAssertionCapture capture;
    // Task 2 at level 3 directly follows level 1 and so has no parent. The call reports this once
    // and leaves the order alone, although by Start task 3 would go before task 1.
    records.RenumberTasks();
    EXPECT_EQ(capture.Count(), 1);
    EXPECT_EQ(OutlineKeys(records), before);
    EXPECT_EQ(records.TaskList().GetTaskCount(), 4);
}

} // namespace
