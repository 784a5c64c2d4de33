// Moving and copying rows of a view grouped by Text1: a reorder within a group, a move into
// another group that takes its value, and copies that are not undoable.
#include "DocumentFixture.h"

#include "fielddefs/GroupSpec.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "viewstyles/ChartViewStyle.h"

#include <gtest/gtest.h>

namespace {

class WorkingSetMoveTest : public DocumentTest
{
protected:
    // Tasks 1 and 2 in group "A", 3 and 4 in group "B" of the current WBS view's grouping by
    // Text1: rows 0 project, 1 "A", 2 T1, 3 T2, 4 "B", 5 T3, 6 T4.
    void SetUpGrouping()
    {
        MakeOutline({1, 1, 1, 1});
        const char* groups[] = {"A", "A", "B", "B"};
        for (int i = 1; i <= 4; ++i)
            Records().GetTaskDataAt(i)->SetText(FID_TEXT1, groups[i - 1]);
        auto* style = dynamic_cast<CChartViewStyle*>(Doc().GetViewManager().AddNewView(0, 0));
        ASSERT_NE(style, nullptr);
        Doc().GetViewManager().SetCurrentViewName(style->m_name);
        m_spec = &style->GetEffectiveGroupSpec(&Doc());
        m_spec->SetMode(CGroupSpec::MODE_GROUP);
        m_spec->AddGroupLevel(FID_TEXT1, 0, "");
        Rebuild();
        ASSERT_EQ(Rows(), "A 1 2 B 3 4");
        m_view.hints.clear();
    }

    void Rebuild() { Records().CreateWorkingTaskSet(*m_spec); }

    // The rows after row 0: a task row by its key, a group row by its Text1 value.
    std::string Rows()
    {
        std::string text;
        CProjectRecords& records = Records();
        for (int row = 1; row < records.Rows().GetRowCount(); ++row) {
            const int index = records.RowToTaskIndex(row);
            text += (text.empty() ? "" : " ") + (index >= 0 ? std::to_string(records.GetTaskUidAt(index))
                                                           : records.GetRowFieldText(row, FID_TEXT1, 0));
        }
        return text;
    }

    CGroupSpec* m_spec = nullptr;
};

TEST_F(WorkingSetMoveTest, MovesWithinAndBetweenGroups)
{
    struct SCase
    {
        const char* name;
        int mode;
        std::vector<int> rows;
        int target;
        const char* rowsAfter;
        const char* text1; // of tasks 1-4 afterwards
    };
    const SCase cases[] = {
        // Within one group: one step, no field changed.
        {"T2 before T1", IP_BEFORE, {3}, 2, "A 2 1 B 3 4", "A A B B"},
        {"T1 into B after T3", IP_AFTER_SUBTREE, {2}, 5, "A 2 B 3 1 4", "B A B B"},
        {"T1 and T2 into B", IP_FIRST_CHILD, {2, 3}, 4, "B 1 2 3 4", "B B B B"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUpGrouping();
        const std::vector<std::uint32_t> before = m_spec->GetSequence();
        ASSERT_TRUE(Doc().MoveWorkingTasks(c.mode, c.rows, c.target));
        EXPECT_EQ(UndoText(), "Undo Move Tasks");
        EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
        std::string text1;
        for (TaskKey key = 1; key <= 4; ++key)
            text1 += (key > 1 ? " " : "") + Text(key, FID_TEXT1);
        EXPECT_EQ(text1, c.text1);
        Rebuild();
        EXPECT_EQ(Rows(), c.rowsAfter);

        Doc().OnEditUndo();
        EXPECT_EQ(m_spec->GetSequence(), before);
        EXPECT_EQ(Text(1, FID_TEXT1), "A");
        EXPECT_EQ(Text(2, FID_TEXT1), "A");
        Rebuild();
        EXPECT_EQ(Rows(), "A 1 2 B 3 4");
    }
}

TEST_F(WorkingSetMoveTest, CopiesTakeTheGroupValuesAndEmptyTheHistory)
{
    SetUpGrouping();
    Records().TaskList().SetNextUniqueId(5);
    ASSERT_TRUE(Doc().MoveWorkingTasks(IP_BEFORE, {3}, 2)); // something to undo
    Rebuild();
    ASSERT_EQ(Rows(), "A 2 1 B 3 4");
    // Rows 2 (T2), 3 (T1) and 6 (T4) copied after T3 (row 5), in the order of the selection.
    ASSERT_TRUE(Doc().CopyWorkingTasks(5, IP_AFTER_SUBTREE, {2, 3, 6}));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_EQ(Text(5, FID_NAME), "T2");
    EXPECT_EQ(Text(6, FID_NAME), "T1");
    EXPECT_EQ(Text(7, FID_NAME), "T4");
    for (TaskKey copy = 5; copy <= 7; ++copy)
        EXPECT_EQ(Text(copy, FID_TEXT1), "B") << copy;
    EXPECT_EQ(Records().FindTaskIndexByUid(6), Records().FindTaskIndexByUid(5) + 1);
    EXPECT_EQ(Records().FindTaskIndexByUid(7), Records().FindTaskIndexByUid(6) + 1);
    ASSERT_FALSE(m_view.hints.empty());
    EXPECT_EQ(m_view.hints.back().code, HINT_TASKS_COPIED);
    EXPECT_EQ(m_view.hints.back().value, 7);
}

// Grouped by Resource Names: a task moved into another resource's group is given to that
// resource instead of the one whose group it left (its other assignments and their units stay),
// in the same step; CollectGroupMoveChanges answers the same change for the network view.
TEST_F(WorkingSetMoveTest, ATaskMovedToAnotherResourcesGroupChangesHands)
{
    MakeOutline({1, 1});
    CProjectRecords& records = Records();
    records.Resources().SetResource(3, 1, "Ann", "A", "");
    records.Resources().SetResource(7, 2, "Bob", "B", "");
    records.Resources().SetResource(9, 3, "Cy", "C", "");
    records.SetTaskAssignments(1, "3[50%]\x07" "9");
    records.SetTaskAssignments(2, "7");
    auto* style = dynamic_cast<CChartViewStyle*>(Doc().GetViewManager().AddNewView(0, 0));
    ASSERT_NE(style, nullptr);
    Doc().GetViewManager().SetCurrentViewName(style->m_name);
    m_spec = &style->GetEffectiveGroupSpec(&Doc());
    m_spec->SetMode(CGroupSpec::MODE_GROUP);
    m_spec->AddGroupLevel(FID_RESOURCE_NAMES, 0, "");
    Rebuild();
    ASSERT_TRUE(records.IsGroupedByResourceField());
    // Rows: the project, Ann, T1, Bob, T2, Cy, T1 again.
    const auto rowOf = [&](const std::string& name, int from) {
        for (int row = from; row < records.Rows().GetRowCount(); ++row)
            if (records.GetRowFieldText(row, FID_NAME, 0) == name)
                return row;
        return -1;
    };
    const int ann = rowOf("Ann", 1);
    const int bob = rowOf("Bob", 1);
    ASSERT_GT(ann, 0);
    ASSERT_GT(bob, 0);
    ASSERT_EQ(records.GetRealTaskKey(records.GetRowTaskKey(ann + 1)), 1u);

    std::vector<TaskKey> keys;
    std::vector<std::uint16_t> fields;
    std::vector<std::string> oldTexts, newTexts;
    ASSERT_TRUE(Doc().CollectGroupMoveChanges({ann + 1}, bob, keys, fields, oldTexts, newTexts));
    ASSERT_EQ(keys, std::vector<TaskKey>{1});
    EXPECT_EQ(fields, std::vector<std::uint16_t>{FID_TASK_RESOURCES});
    EXPECT_EQ(oldTexts, std::vector<std::string>{"3[50%]\x07" "9"});
    EXPECT_EQ(newTexts, std::vector<std::string>{"9\x07" "7"});
    // From the row under Cy: Ann's assignment keeps its units.
    const int cy = rowOf("Cy", 1);
    ASSERT_GT(cy, 0);
    keys.clear();
    newTexts.clear();
    ASSERT_TRUE(Doc().CollectGroupMoveChanges({cy + 1}, bob, keys, fields, oldTexts, newTexts));
    EXPECT_EQ(newTexts, std::vector<std::string>{"3[50%]\x07" "7"});

    ASSERT_TRUE(Doc().MoveWorkingTasks(IP_FIRST_CHILD, {ann + 1}, bob));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
    EXPECT_EQ(UndoText(), "Undo Move Tasks");
    EXPECT_EQ(records.GetTaskAssignments(1), "9\x07" "7");
    EXPECT_EQ(records.GetTaskAssignments(2), "7");
    Doc().OnEditUndo();
    EXPECT_EQ(records.GetTaskAssignments(1), "3[50%]\x07" "9");

    // Not grouped by a resource field: nothing collected.
    keys.clear();
    NewDocument();
    SetUpGrouping();
    EXPECT_FALSE(Doc().CollectGroupMoveChanges({2}, 4, keys, fields, oldTexts, newTexts));
    EXPECT_TRUE(keys.empty());
}

// A copy that could not be made used to empty the undo history before it was refused.
TEST_F(WorkingSetMoveTest, ARefusedCopyKeepsTheHistory)
{
    SetUpGrouping();
    ASSERT_TRUE(Doc().MoveWorkingTasks(IP_BEFORE, {3}, 2));
    Rebuild();
    m_ui.boxes.clear();
    const int count = Records().TaskList().GetTaskCount();
    struct SCase
    {
        const char* name;
        int target;
        int mode;
        std::vector<int> rows;
        bool message;
    };
    const SCase cases[] = {
        {"below a task without subtasks", 6, IP_FIRST_CHILD, {2}, true},
        {"a group row as target", 4, IP_BEFORE, {2}, false},
        {"no rows", 5, IP_AFTER_SUBTREE, {}, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_ui.boxes.clear();
        EXPECT_FALSE(Doc().CopyWorkingTasks(c.target, c.mode, c.rows));
        EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
        EXPECT_EQ(Records().TaskList().GetTaskCount(), count);
        ASSERT_EQ(m_ui.boxes.size(), c.message ? 1u : 0u);
        if (c.message)
            EXPECT_EQ(m_ui.boxes.front().text, "Copy operation below empty summary task not yet supported");
    }
}

} // namespace
