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
    // Rows 2 (T2) and 3 (T1) copied after T3 (row 5), in the order of the selection.
    ASSERT_TRUE(Doc().CopyWorkingTasks(5, IP_AFTER_SUBTREE, {2, 3}));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_EQ(Text(5, FID_NAME), "T2");
    EXPECT_EQ(Text(6, FID_NAME), "T1");
    EXPECT_EQ(Text(5, FID_TEXT1), "B");
    EXPECT_EQ(Text(6, FID_TEXT1), "B");
    EXPECT_EQ(Records().FindTaskIndexByUid(6), Records().FindTaskIndexByUid(5) + 1);
    ASSERT_FALSE(m_view.hints.empty());
    EXPECT_EQ(m_view.hints.back().code, HINT_TASKS_COPIED);
    EXPECT_EQ(m_view.hints.back().value, 6);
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
