// Moving and copying tasks through the document: where they land, links and formats of the
// copies, WBS codes, and undo and redo.
#include "DocumentFixture.h"

#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BaseViewStyle.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class MoveTasksTest : public DocumentTest
{
protected:
    // Keys 1-5 at level 1, task 1 before task 2, a WBS view with a format of task 1.
    void SetUpProject()
    {
        MakeOutline({1, 1, 1, 1, 1});
        Records().AddLink(1, 2, 1, 0);
        m_wbs = Doc().GetViewManager().AddNewView(0, 0);
        m_wbs->SetOverrides("<wbs_diff><treediff id=\"1\"><border width=\"2pt\"></border></treediff></wbs_diff>");
        Records().TaskList().SetNextUniqueId(6);
        m_view.hints.clear();
    }

    // Outline keys in order as "key:id" words.
    std::string Order()
    {
        return OutlineWords(true, false);
    }

    std::vector<TaskKey> Formatted() { return FormattedTasks(*m_wbs); }

    CBaseViewStyle* m_wbs = nullptr;
};

TEST_F(MoveTasksTest, MovesAndCopiesAsOneStep)
{
    struct SCase
    {
        const char* name;
        std::vector<int> rows;
        int target;
        int mode;
        bool copy;
        const char* order;
        const char* label;
        int code;
        std::vector<std::uint64_t> ids; // of the hint: every key the step made or moved
        std::vector<TaskKey> formatted;
    };
    const SCase cases[] = {
        // The second lands right after the first, not right after the target.
        {"two after a target", {1, 2}, 4, IP_AFTER_SUBTREE, false, "3:1 4:2 1:3 2:4 5:5", "Undo Move Tasks",
         HINT_TASKS_MOVED, {}, {1}},
        {"one before a target", {5}, 1, IP_BEFORE, false, "5:1 1:2 2:3 3:4 4:5", "Undo Move Task", HINT_TASKS_MOVED,
         {}, {1}},
        {"two copies at the end", {1, 2}, 5, IP_AFTER_SUBTREE, true, "1:1 2:2 3:3 4:4 5:5 6:6 7:7", "Undo Copy Tasks",
         HINT_TASKS_COPIED, {6, 7}, {1, 6}},
        {"a copy as a first subtask", {3}, 4, IP_FIRST_CHILD, true, "1:1 2:2 3:3 4:4 6:5 5:6", "Undo Copy Task",
         HINT_TASKS_COPIED, {6}, {1}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUpProject();
        ASSERT_TRUE(Doc().MoveTasks(c.target, c.mode, c.rows, c.copy));
        EXPECT_EQ(Order(), c.order);
        EXPECT_EQ(UndoText(), c.label);
        ASSERT_FALSE(m_view.hints.empty());
        EXPECT_EQ(m_view.hints.back().code, c.code);
        EXPECT_EQ(m_view.hints.back().ids, c.ids);
        EXPECT_EQ(Formatted(), c.formatted);
        if (c.copy && c.rows.size() == 2) // the copies are linked as their originals are
            EXPECT_TRUE(Records().LinkExists(6, 7));

        Doc().OnEditUndo();
        EXPECT_EQ(Order(), "1:1 2:2 3:3 4:4 5:5");
        EXPECT_EQ(Records().FindTaskDataByUid(6), nullptr);
        EXPECT_FALSE(Records().LinkExists(6, 7));
        EXPECT_EQ(Formatted(), (std::vector<TaskKey>{1}));
        EXPECT_EQ(m_view.hints.back().code, HINT_RECALCULATE);

        // Redo makes the copies under the same keys.
        Doc().OnEditRedo();
        EXPECT_EQ(Order(), c.order);
        Doc().OnEditUndo();
    }
}

TEST_F(MoveTasksTest, CopiesOfLinkedTasksInSeparateBlocksAreLinked)
{
    // Task 2 follows task 1, and task 4 follows task 2: copies of 1, 2 and 4 keep both links.
    SetUpProject();
    Records().AddLink(2, 4, 1, 0);
    ASSERT_TRUE(Doc().MoveTasks(5, IP_AFTER_SUBTREE, {1, 2, 4}, true));
    EXPECT_EQ(Order(), "1:1 2:2 3:3 4:4 5:5 6:6 7:7 8:8");
    EXPECT_TRUE(Records().LinkExists(6, 7));
    EXPECT_TRUE(Records().LinkExists(7, 8));
    EXPECT_FALSE(Records().LinkExists(6, 8));
}

TEST_F(MoveTasksTest, GeneratedWbsCodesFollowAndComeBack)
{
    MakeOutline({1, 2, 2, 1});
    CProjectRecords& records = Records();
    ASSERT_TRUE(records.Settings().IsGeneratingWBSCodes());
    // A typed code for task 3, generated ones for the others.
    const char* codes[] = {"1", "1.1", "1.7", "2"};
    for (int i = 1; i <= 4; ++i)
        records.GetTaskDataAt(i)->SetText(FID_WBS, codes[i - 1]);
    ASSERT_TRUE(Doc().MoveTasks(4, IP_FIRST_CHILD, {3}, false));
    // Task 3 moved under task 4: the generated part of its code follows its new parent.
    EXPECT_EQ(Text(3, FID_WBS).substr(0, 2), "2.");
    Doc().OnEditUndo();
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(records.GetTaskDataAt(i)->GetText(FID_WBS), codes[i - 1]) << i;
}

// Codes by place: the siblings after the place a task leaves and after the place it takes follow
// their new positions, and so do the moved task and a copy (they used to keep their old codes
// beside a moved task that got a code past its place).
TEST_F(MoveTasksTest, GeneratedCodesOfTheSiblingsFollowTheirPlaces)
{
    struct SCase
    {
        const char* name;
        std::vector<int> rows;
        int target;
        int mode;
        bool copy;
        const char* codes;
    };
    const SCase cases[] = {
        {"the first after the third", {1}, 3, IP_AFTER_SUBTREE, false, "2:1 3:2 4:2.1 1:3"},
        {"the first under the third", {1}, 3, IP_FIRST_CHILD, false, "2:1 3:2 1:2.1 4:2.2"},
        {"the third before the first", {3}, 1, IP_BEFORE, false, "3:1 4:1.1 1:2 2:3"},
        {"a copy of the third before the first", {3}, 1, IP_BEFORE, true, "5:1 6:1.1 1:2 2:3 3:4 4:4.1"},
        {"two after the last", {1, 2}, 3, IP_AFTER_SUBTREE, false, "3:1 4:1.1 1:2 2:3"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1, 1, 2});
        GiveGeneratedCodes();
        Records().TaskList().SetNextUniqueId(5);
        const std::string before = CodeWords();
        ASSERT_EQ(before, "1:1 2:2 3:3 4:3.1");
        ASSERT_TRUE(Doc().MoveTasks(c.target, c.mode, c.rows, c.copy));
        EXPECT_EQ(CodeWords(), c.codes);
        Doc().OnEditUndo();
        EXPECT_EQ(CodeWords(), before);
        Doc().OnEditRedo();
        EXPECT_EQ(CodeWords(), c.codes);
    }
}

TEST_F(MoveTasksTest, NothingToMoveAddsNoAction)
{
    SetUpProject();
    EXPECT_FALSE(Doc().MoveTasks(99, IP_BEFORE, {1}, false)); // no task at the target row
    EXPECT_FALSE(Doc().MoveTasks(2, IP_BEFORE, {}, false));
    EXPECT_FALSE(Doc().MoveTasks(2, IP_BEFORE, {0, 42}, true)); // the project row, a row past the end
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_EQ(Order(), "1:1 2:2 3:3 4:4 5:5");
}

// A move whose target lies in the moved block's own subtree is refused by the records: the
// document used to add a "Move Task" step that changed nothing, so Undo offered a move that never
// happened. Such tasks are left out of the move; with none left nothing is added.
TEST_F(MoveTasksTest, AMoveIntoTheBlocksOwnSubtreeAddsNoStep)
{
    MakeOutline({1, 2, 2, 1, 1});
    m_view.hints.clear();
    EXPECT_FALSE(Doc().MoveTasks(2, IP_FIRST_CHILD, {1}, false)); // a summary under its own subtask
    EXPECT_FALSE(Doc().MoveTasks(1, IP_AFTER_SUBTREE, {1}, false)); // after itself
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    EXPECT_EQ(Order(), "1:1 2:2 3:3 4:4 5:5");

    // The other task of the selection still moves; a copy into the block still goes.
    EXPECT_TRUE(Doc().MoveTasks(3, IP_AFTER_SUBTREE, {1, 5}, false));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 1);
    EXPECT_EQ(Order(), "1:1 2:2 3:3 5:4 4:5");
    EXPECT_TRUE(Doc().MoveTasks(2, IP_FIRST_CHILD, {1}, true));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 2);
}

} // namespace
