/*
 * Checks how the project records answer questions about the outline: relatives and numbers of a
 * task, look-ups by key, saved collapsed and hidden state, and rows of a working set. MakeOutline
 * puts the project summary at position 0 and gives each later task a key equal to its position, so
 * expected numbers can be read straight from the level list until a test edits it. The list keeps
 * an ordered outline of plain pointers beside a pool that owns the records, and a record can be in
 * the pool without being in the outline. Edits go directly to the list and are then checked
 * through the look-ups.
 */
#include "ProjectRecordsFixture.h"

#include "values/ProjectLocale.h"

#include <algorithm>

namespace {

// A new record with the key, taken into the pool only.
CTaskData* AdoptRecord(CProjectTaskList& list, TaskKey key)
{
    // The key is set before the list takes the record, so the list first sees it under its final
    // key. Ownership passes to the pool; the returned pointer stays usable only until the record
    // is dropped.
    auto record = std::make_unique<CTaskData>(DU_DAYS, DU_HOURS);
    record->SetUniqueId(key);
    return list.AdoptTaskData(std::move(record));
}

TEST_F(ProjectRecordsTest, OutlineNavigationFollowsOrderAndLevel)
{
    // Levels 0, 1, 2, 2, 1, 2.
    CProjectRecords& records = MakeOutline({1, 2, 2, 1, 2});
    // Positions in the outline, with -1 for no such task; children counts direct children only.
    struct Case {
        int task, parent, firstChild, lastChild, children, next, previous;
    };
    // Task 1 has level 1, so its parent is 0, its children are 2 and 3 at level 2, and its next
    // sibling is 4, reached past the deeper tasks. Task 3 has no next sibling because the
    // shallower task 4 ends its group. Positions 6 and -1 lie just outside the six tasks and must
    // give no relatives rather than fail.
    const Case cases[] = {
        {0, -1, 1, 4, 2, -1, -1}, {1, 0, 2, 3, 2, 4, -1}, {2, 1, -1, -1, 0, 3, -1},
        {3, 1, -1, -1, 0, -1, 2}, {4, 0, 5, 5, 1, -1, 1}, {5, 4, -1, -1, 0, -1, -1},
        {6, -1, -1, -1, 0, -1, -1}, {-1, -1, -1, -1, 0, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        EXPECT_EQ(records.FindParentTask(c.task), c.parent);
        EXPECT_EQ(records.FindFirstChildTask(c.task), c.firstChild);
        EXPECT_EQ(records.FindLastChildTask(c.task), c.lastChild);
        EXPECT_EQ(records.CountDirectChildren(c.task), c.children);
        EXPECT_EQ(records.FindNextSiblingTask(c.task), c.next);
        EXPECT_EQ(records.FindPreviousSiblingTask(c.task), c.previous);
    }
    // The project summary shows "0" but is no prefix for the others. Task 5 is the first child of
    // the second level 1 task, hence "2.1".
    const char* numbers[] = {"0", "1", "1.1", "1.2", "2", "2.1"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(records.GetOutlineNumber(i), numbers[i]);
    EXPECT_EQ(records.GetOutlineNumber(6), "");
    EXPECT_EQ(records.GetOutlineNumber(-1), "");
}

TEST_F(ProjectRecordsTest, FirstChildNeedsALevelExactlyOneDeeperAndAJumpShowsZero)
{
    // Levels 0, 1, 3, 1. Task 2 skips level 2, so task 1 is still its parent as the nearest
    // shallower task before it, yet task 1 reports no first child. The skipped level has counted
    // nothing and shows as 0, giving "1.0.1".
    CProjectRecords& records = MakeOutline({1, 3, 1});
    EXPECT_EQ(records.FindFirstChildTask(1), -1);
    EXPECT_EQ(records.FindParentTask(2), 1);
    EXPECT_EQ(records.GetOutlineNumber(2), "1.0.1");
    EXPECT_EQ(records.GetOutlineNumber(3), "2");
}

// Every number in one pass: the same as one task's number counted from the top, over a
// generated outline with jumps of more than one level down and back.
TEST_F(ProjectRecordsTest, AllOutlineNumbersInOnePassMatchEachTasksNumber)
{
    std::vector<int> levels;
    std::uint32_t seed = 11;
    int level = 1;
    for (int i = 0; i < 400; ++i) {
        // A fixed seed makes the same outline on every run, and the unsigned product wraps without
        // undefined behaviour. The upper bits are used because the low bits of such a generator
        // repeat after short periods.
        seed = seed * 1103515245u + 12345u;
        const int step = static_cast<int>((seed >> 16) % 5);
        // Step 0 goes two levels deeper, 1 goes one deeper, 2 comes back two but not above level
        // 1, and 3 and 4 stay. The limit of 1 keeps the project summary the only task at level 0.
        level = step == 0 ? level + 2 : step == 1 ? level + 1 : step == 2 ? std::max(1, level - 2) : level;
        levels.push_back(level);
    }
    CProjectRecords& records = MakeOutline(levels);
    const std::vector<std::string> numbers = records.Rows().GetOutlineNumbers();
    // One more than the generated levels, for the project summary. It must hold before the loop,
    // which indexes the vector without a check.
    ASSERT_EQ(numbers.size(), levels.size() + 1);
    for (int i = 0; i <= static_cast<int>(levels.size()); ++i)
        ASSERT_EQ(numbers[static_cast<std::size_t>(i)], records.GetOutlineNumber(i)) << "task " << i;
}

TEST_F(ProjectRecordsTest, KeyLookupsFollowEditsOfTheOutlineList)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    // Asked before the first edit, so that a position remembered from here would show up as a
    // wrong answer below.
    EXPECT_EQ(records.FindTaskIndexByUid(3), 3);
    // Moves, removals and insertions made directly in the list are seen by the next lookup.
    CTaskData* first = records.GetTaskDataAt(1);
    // Swaps tasks 1 and 3. The first pointer was saved above because this call overwrites its
    // slot, and for a moment record 3 stands at both positions.
    records.TaskList().SetTaskAt(1, records.GetTaskDataAt(3));
    records.TaskList().SetTaskAt(3, first);
    EXPECT_EQ(records.FindTaskIndexByUid(3), 1);
    EXPECT_EQ(records.FindTaskIndexByUid(1), 3);
    // The order is now 0, 3, 2, 1, 4. Erasing position 2 takes record 2 out of the outline only,
    // so the pointer can still be read and inserted again. Key 1 moves up to position 2, and the
    // insertion at 1 pushes it down to 3.
    CTaskData* removed = records.TaskList().Tasks()[2];
    records.TaskList().EraseFromOutline(2);
    EXPECT_EQ(records.FindTaskIndexByUid(removed->UniqueId()), -1);
    EXPECT_EQ(records.FindTaskIndexByUid(1), 2);
    records.TaskList().InsertIntoOutline(1, removed);
    EXPECT_EQ(records.FindTaskIndexByUid(removed->UniqueId()), 1);
    EXPECT_EQ(records.FindTaskIndexByUid(1), 3);
    // The key changes on the record itself with no call to the list, and the look-up must still
    // follow it.
    records.TaskList().Tasks()[4]->SetUniqueId(77);
    EXPECT_EQ(records.FindTaskIndexByUid(77), 4);
    EXPECT_EQ(records.FindTaskIndexByUid(99), -1);
    EXPECT_EQ(records.FindTaskIndex(removed), 1);
}

// The list's key indexes are kept through its edits rather than built again for each look-up,
// so after every kind of edit (with both indexes in use just before it) they must answer as a
// scan of the outline and of the pool would: first position, first record, and no answer for a
// key that no task holds, including a key that a task takes only after it was asked for.
TEST_F(ProjectRecordsTest, KeyIndexesAnswerAsAScanAfterEveryEditOfTheList)
{
    using Edit = void (*)(CProjectTaskList&);
    // The lambdas capture nothing, so they convert to plain function pointers and reach the list
    // only through their argument.
    struct Case {
        const char* name;
        Edit edit;
    };
    const Case cases[] = {
        {"new task appended", [](CProjectTaskList& l) { l.InsertIntoOutline(l.GetTaskCount(), AdoptRecord(l, 99)); }},
        {"new task inserted in the middle", [](CProjectTaskList& l) { l.InsertIntoOutline(2, AdoptRecord(l, 99)); }},
        {"several appended at once",
         [](CProjectTaskList& l) { l.InsertIntoOutline(l.GetTaskCount(), {AdoptRecord(l, 98), AdoptRecord(l, 99)}); }},
        {"last two removed", [](CProjectTaskList& l) { l.EraseFromOutline(l.GetTaskCount() - 2, 2); }},
        {"middle task removed", [](CProjectTaskList& l) { l.EraseFromOutline(2); }},
        {"last task removed and appended again",
         [](CProjectTaskList& l) {
             CTaskData* last = l.Tasks().back();
             l.EraseFromOutline(l.GetTaskCount() - 1);
             l.AppendToOutline(last);
         }},
        {"first task removed and put at the end",
         [](CProjectTaskList& l) {
             CTaskData* first = l.Tasks()[1];
             l.EraseFromOutline(1);
             l.InsertIntoOutline(l.GetTaskCount(), first);
         }},
        {"key asked for, then taken by a task", [](CProjectTaskList& l) { l.Tasks()[3]->SetUniqueId(99); }},
        {"key of the project summary changed", [](CProjectTaskList& l) { l.Tasks()[0]->SetUniqueId(99); }},
        {"key set as a field value", [](CProjectTaskList& l) { l.Tasks()[2]->SetInteger(FID_UNIQUE_ID, 99); }},
        {"task overwritten by a copy of another",
         [](CProjectTaskList& l) { l.Tasks()[4]->CopyFrom(l.Tasks()[2]); }},
        {"task's values reset", [](CProjectTaskList& l) { l.Tasks()[4]->Reset(DU_DAYS, DU_HOURS); }},
        {"copy adopted under its source's key, then given a new one",
         [](CProjectTaskList& l) {
             // The copy shares key 2 with its source until the last step, so removing the copy's
             // old key must not lose the source. The gap opened at the end is an empty slot until
             // SetTaskAt fills it.
             CTaskData* copy = l.AdoptTaskData(std::make_unique<CTaskData>(*l.Tasks()[2]));
             l.OpenOutlineGap(l.GetTaskCount(), 1);
             l.SetTaskAt(l.GetTaskCount() - 1, copy);
             copy->SetUniqueId(99);
         }},
        {"second holder of a key left after the first is dropped",
         [](CProjectTaskList& l) {
             // The new record with key 5 is in the pool only. Once the first holder is dropped,
             // the key must lead to the second record in the pool and to no position in the
             // outline.
             CTaskData* first = l.Tasks()[5];
             AdoptRecord(l, 5);
             l.EraseFromOutline(5);
             l.DropTaskData({first});
         }},
        {"task removed and its record dropped",
         [](CProjectTaskList& l) {
             // The record leaves the outline before it is dropped; otherwise the outline would
             // keep a pointer to a destroyed record.
             CTaskData* record = l.Tasks()[3];
             l.EraseFromOutline(3);
             l.DropTaskData({record});
         }},
        {"orphan record dropped by key",
         [](CProjectTaskList& l) {
             l.EraseFromOutline(l.GetTaskCount() - 1);
             l.DropOrphanTaskData(5);
         }},
        {"outline reversed", [](CProjectTaskList& l) {
             // Stopping one short of rend leaves out the project summary, which is then put back
             // in front: 0, 5, 4, 3, 2, 1.
             std::vector<CTaskData*> order(l.Tasks().rbegin(), l.Tasks().rend() - 1);
             order.insert(order.begin(), l.Tasks()[0]);
             l.SetOutline(std::move(order));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectTaskList& list = MakeOutline({1, 2, 2, 1, 2}).TaskList();
        // Some edits hand out 98 and 99, so these are asked for first as missing keys; 100 is
        // never given to a task.
        std::vector<TaskKey> asked = {98, 99, 100};
        for (const CTaskData* task : list.Tasks())
            asked.push_back(task->UniqueId());
        for (const TaskKey key : asked) {
            list.FindTaskIndexByUid(key);
            list.FindTaskDataByUid(key);
        }
        c.edit(list);
        // Asks also for keys that came with the edit, including those of records outside the
        // outline. A key listed twice is only checked twice.
        for (const auto& task : list.TaskPool())
            asked.push_back(task->UniqueId());
        for (const TaskKey key : asked) {
            SCOPED_TRACE(key);
            // The outline may hold empty slots, hence the null test, which the pool scan below
            // does without.
            const auto position = std::find_if(list.Tasks().begin(), list.Tasks().end(),
                                               [key](const CTaskData* task) { return task && task->UniqueId() == key; });
            EXPECT_EQ(list.FindTaskIndexByUid(key),
                      position == list.Tasks().end() ? -1 : static_cast<int>(position - list.Tasks().begin()));
            const auto record =
                std::find_if(list.TaskPool().begin(), list.TaskPool().end(),
                             [key](const std::unique_ptr<CTaskData>& task) { return task->UniqueId() == key; });
            EXPECT_EQ(list.FindTaskDataByUid(key), record == list.TaskPool().end() ? nullptr : record->get());
        }
    }
}

TEST_F(ProjectRecordsTest, SubprojectMembershipComesFromTheKeyPrefix)
{
    CProjectRecords& records = MakeRecords();
    // Keys built on this base share the prefix 1, while key 5 has the prefix 0 of the main
    // project.
    const TaskKey sub1 = 1u << kSubprojectKeyShift;
    records.CreateTaskData(1, 5, 1, -1);
    records.CreateTaskData(2, sub1 + 1, 2, -1);
    records.CreateTaskData(3, sub1 + 7, 2, -1);
    EXPECT_TRUE(records.InSameSubproject(2, 3));
    EXPECT_FALSE(records.InSameSubproject(1, 2));
    // A position outside the outline compares like a task of the main project: the same as task 1,
    // different from task 2.
    EXPECT_TRUE(records.InSameSubproject(1, 99));
    EXPECT_FALSE(records.InSameSubproject(2, 99));
    EXPECT_TRUE(records.HasSubtasksInOtherSubproject(1));
    EXPECT_FALSE(records.HasSubtasksInOtherSubproject(2));
    EXPECT_FALSE(records.HasSubtasksInOtherSubproject(-1));
}

TEST_F(ProjectRecordsTest, OutlineStateSurvivesByKeyAndHiddenSummariesNeedAllChildrenHidden)
{
    // 0; 1 summary with children 2, 3; 4 summary with child 5; 6 leaf.
    CProjectRecords& records = MakeOutline({1, 2, 2, 1, 2, 1});
    records.RecomputeSummaryFlags();
    // Positions go in and are kept as keys. After task 3 is erased, its key has no position, so
    // the current task comes back as -1, while collapsed keys 1 and 4 come back as positions 1 and
    // 3.
    records.SaveOutlineState(3, 1, {1, 4}, {1, 2, 4, 5, 6});
    // Task 3 leaves the outline; the others move up by one.
    records.TaskList().EraseFromOutline(3);
    records.RecomputeSummaryFlags();
    std::vector<int> collapsed, hidden;
    int current = 0, top = 0;
    records.RestoreOutlineState(collapsed, current, top, hidden);
    EXPECT_EQ(current, -1);
    EXPECT_EQ(top, 1);
    EXPECT_EQ(collapsed, (std::vector<int>{1, 3}));
    // Summary 1 keeps only child 2 hidden; summary 4 (now 3) has all its children hidden.
    EXPECT_EQ(hidden, (std::vector<int>{1, 2, 3, 4, 5}));

    // These positions belong to the shortened outline, where 3 is the summary with key 4 and 4 is
    // its child. The vectors are reused, so the restore must replace what they hold.
    records.SaveOutlineState(0, 0, {}, {1, 3, 4, 5});
    records.RestoreOutlineState(collapsed, current, top, hidden);
    EXPECT_EQ(hidden, (std::vector<int>{3, 4, 5})) << "summary 1 has the visible child 2";
}

TEST_F(ProjectRecordsTest, SnapshotAndRemappedKeys)
{
    CProjectRecords& records = MakeOutline({1, 2});
    records.SaveOutlineState(2, 0, {1}, {2});
    TaskKey current = 0;
    std::vector<std::int32_t> offsets, ids;
    std::vector<TaskKey> keys;
    std::vector<std::uint16_t> levels;
    records.SnapshotTaskOrder(current, offsets, keys, ids, levels);
    EXPECT_EQ(current, 2u);
    EXPECT_EQ(keys, (std::vector<TaskKey>{0, 1, 2}));
    EXPECT_EQ(levels, (std::vector<std::uint16_t>{0, 1, 2}));
    // Each new key joins the lists its old key is in, and the old key stays: 11 is collapsed like
    // 1, and 12 hidden like 2. Key 9 has no state, so 19 is added nowhere.
    records.AddRemappedTaskKeys({1, 2, 9}, {11, 12, 19});
    EXPECT_EQ(records.OutlineState().CollapsedKeys(), (std::vector<TaskKey>{1, 11}));
    EXPECT_EQ(records.OutlineState().HiddenKeys(), (std::vector<TaskKey>{2, 12}));
    records.ExpandTaskState(11);
    EXPECT_EQ(records.OutlineState().CollapsedKeys(), (std::vector<TaskKey>{1}));
}

TEST_F(ProjectRecordsTest, AssignmentsOutOfRangeChangeNothing)
{
    CProjectRecords& records = MakeOutline({1});
    records.SetTaskAssignments(5, "1");
    EXPECT_FALSE(records.TaskList().IsEdited());
    // The literal is split after \x07 because a hexadecimal escape takes every hex digit that
    // follows, so the 2 would become part of the character.
    records.SetTaskAssignments(1, "1\x07" "2[50%]");
    EXPECT_TRUE(records.TaskList().IsEdited());
    EXPECT_EQ(records.GetTaskAssignments(1), "1\x07" "2[50%]");
    EXPECT_EQ(records.GetTaskAssignments(-1), "");
}

TEST_F(ProjectRecordsTest, WorkingSetRowsGiveLevelsOutlineNumbersAndChildren)
{
    CProjectRecords& records = MakeOutline({1, 2});
    // With no rows in the working set, row 1 is simply task 1 of the outline, whose child is task
    // 2.
    EXPECT_TRUE(records.RowHasChildren(1));
    // The rows swap tasks 1 and 2 and carry levels of their own. Row 1 is now task 2 and has a
    // child because row 2 is deeper; task 1 in row 2 is numbered "1.1", though its outline number
    // is "1".
    records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[0], 0);
    records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[2], 1);
    records.Rows().WorkingSet().Rows().AppendRow(records.TaskList().Tasks()[1], 2);
    EXPECT_EQ(records.GetRowLevel(2), 2);
    EXPECT_EQ(records.GetRowTaskKey(1), 2u);
    EXPECT_EQ(records.FindRowOfTaskKey(1), 2);
    EXPECT_TRUE(records.RowHasChildren(1));
    EXPECT_FALSE(records.RowHasChildren(2));
    EXPECT_EQ(records.GetRowOutlineNumber(2), "1.1");
    std::string text;
    records.TaskFieldText(text, records.TaskList().Tasks()[1], 102, 0, 2);
    EXPECT_EQ(text, "1.1");
    records.ClearWorkingTaskSet();
    EXPECT_FALSE(records.Rows().HasWorkingSetRows());
}

} // namespace
