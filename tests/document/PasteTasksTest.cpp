// Pasting task text through the document: where the tasks land, the formats that travel with
// them, one undo step that deletes exactly the pasted tasks, and texts that are no task text.
#include "DocumentFixture.h"

#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"
#include "records/FieldChoices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BaseViewStyle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <unordered_set>

namespace {

class PasteTasksTest : public DocumentTest
{
protected:
    // Keys 1-5: a summary (1) with subtasks 2 and 3, then 4 and 5; a WBS view with a format of
    // task 2; the "Task Data" of the summary with its subtasks copied.
    void SetUpProject()
    {
        MakeOutline({1, 2, 2, 1, 1});
        m_wbs = Doc().GetViewManager().AddNewView(0, 0);
        m_wbs->SetOverrides("<wbs_diff><treediff id=\"2\"><border width=\"2pt\"></border></treediff></wbs_diff>");
        Records().TaskList().SetNextUniqueId(6);
        m_text = CopyTaskData({1});
        m_view.hints.clear();
    }

    // The "Task Data" of the tasks with their subtrees, as the views copy it: every task field
    // in neutral forms, links by number within the text; the copied tasks' formats go to each
    // view style's copy buffer under their places in the text.
    std::string CopyTaskData(const std::vector<int>& tasks)
    {
        CFieldSet fields;
        FillTaskFieldList(fields);
        std::vector<std::int32_t> offsets;
        std::vector<TaskKey> keys;
        Records().CollectSubtreeKeys(offsets, tasks, keys);
        std::vector<std::int32_t> numbers;
        for (const std::int32_t offset : offsets)
            numbers.push_back(offset + 1);
        std::ostringstream out;
        Records().WriteTasksText(fields, out, tasks, U'\t', true, true, true, &keys, &numbers);
        Doc().GetViewManager().CopyOverridesToBuffer(keys, std::vector<TaskKey>(offsets.begin(), offsets.end()));
        return out.str();
    }

    // Outline keys in order as "key/level" words.
    std::string Outline()
    {
        return OutlineWords(false, true);
    }

    std::vector<TaskKey> Formatted() { return FormattedTasks(*m_wbs); }

    CBaseViewStyle* m_wbs = nullptr;
    std::string m_text;
};

TEST_F(PasteTasksTest, PastesASummaryWithItsSubtasksAsOneStep)
{
    struct SCase
    {
        const char* name;
        int targetRow;
        int mode;
        const char* outline;
    };
    const SCase cases[] = {
        {"after task 5", 5, IP_AFTER_SUBTREE, "1/1 2/2 3/2 4/1 5/1 6/1 7/2 8/2"},
        {"before task 4", 4, IP_BEFORE, "1/1 2/2 3/2 6/1 7/2 8/2 4/1 5/1"},
        // The project row takes them as its first subtasks, whatever the mode.
        {"on the project row", 0, IP_AFTER_SUBTREE, "6/1 7/2 8/2 1/1 2/2 3/2 4/1 5/1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUpProject();
        ASSERT_TRUE(Doc().PasteTasks(m_text, c.mode, c.targetRow, 0, 1));
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(Text(6, FID_NAME), "T1");
        EXPECT_EQ(Text(8, FID_NAME), "T3");
        EXPECT_EQ(UndoText(), "Undo Paste Tasks");
        ASSERT_FALSE(m_view.hints.empty());
        EXPECT_EQ(m_view.hints.back().code, HINT_TASKS_PASTED);
        EXPECT_EQ(m_view.hints.back().value, 6);
        // Task 2's format came with its copy.
        EXPECT_EQ(Formatted(), (std::vector<TaskKey>{2, 7}));

        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), "1/1 2/2 3/2 4/1 5/1");
        for (TaskKey key = 6; key <= 8; ++key)
            EXPECT_EQ(Records().FindTaskDataByUid(key), nullptr) << key;
        EXPECT_EQ(Formatted(), (std::vector<TaskKey>{2}));

        // Redo pastes again under new keys.
        Doc().OnEditRedo();
        EXPECT_EQ(Records().TaskList().GetTaskCount(), 9);
        EXPECT_NE(Records().FindTaskIndexByUid(9), -1);
        EXPECT_EQ(Records().FindTaskIndexByUid(6), -1);
        EXPECT_EQ(Formatted(), (std::vector<TaskKey>{2, 10}));
    }
}

// Codes by place: the pasted tasks take the codes of their places and the siblings after them
// move on (the pasted tasks used to come without codes beside siblings that kept theirs).
TEST_F(PasteTasksTest, PastedTasksAndTheSiblingsAfterThemTakeTheCodesOfTheirPlaces)
{
    struct SCase
    {
        const char* name;
        int targetRow;
        int mode;
        const char* codes;
    };
    const SCase cases[] = {
        {"before task 4", 4, IP_BEFORE, "1:1 2:1.1 3:1.2 6:2 7:2.1 8:2.2 4:3 5:4"},
        {"as the first subtasks of task 1", 1, IP_FIRST_CHILD, "1:1 6:1.1 7:1.1.1 8:1.1.2 2:1.2 3:1.3 4:2 5:3"},
        {"after the last task", 5, IP_AFTER_SUBTREE, "1:1 2:1.1 3:1.2 4:2 5:3 6:4 7:4.1 8:4.2"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 2, 2, 1, 1});
        GiveGeneratedCodes();
        Records().TaskList().SetNextUniqueId(6);
        const std::string before = CodeWords();
        const std::string text = CopyTaskData({1});
        ASSERT_TRUE(Doc().PasteTasks(text, c.mode, c.targetRow, 0, 1));
        EXPECT_EQ(CodeWords(), c.codes);
        Doc().OnEditUndo();
        EXPECT_EQ(CodeWords(), before);
    }
}

TEST_F(PasteTasksTest, TextThatIsNoTaskTextAddsNoAction)
{
    SetUpProject();
    std::string fields;
    for (int i = 0; i < 100000; ++i)
        fields += "Name\t";
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"binary", std::string("\x01\xff\x00\x02\n\x7f\x80\n\x03", 9)},
        {"one huge line", std::string(1 << 20, 'x')},
        {"a heading alone", "Name\tOutline Level\r\n"},
        {"100,000 fields", fields + "\r\n" + fields + "\r\n"},
        {"no field named", "Colour\tShape\r\nred\tround\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(Doc().PasteTasks(c.text, IP_AFTER_SUBTREE, 5, 0, 1));
        EXPECT_EQ(Outline(), "1/1 2/2 3/2 4/1 5/1");
    }
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
    // A target row without a task.
    EXPECT_FALSE(Doc().PasteTasks(m_text, IP_AFTER_SUBTREE, 99, 0, 1));
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
}

// In a view grouped by Text1 the pasted tasks take the values of the group they land in; the
// project row of a grouped view takes none.
TEST_F(PasteTasksTest, PastedTasksTakeTheValuesOfTheirGroup)
{
    struct SCase
    {
        const char* name;
        TaskKey target; // the task whose row is the target (0: the project row)
        bool groupRow;  // the target is the row of that task's group
        int mode;
        const char* text1; // every pasted task's Text1; nullptr: nothing pasted
    };
    const SCase cases[] = {
        {"after a task of group X", 4, false, IP_AFTER_SUBTREE, "X"},
        {"onto group X", 4, true, IP_FIRST_CHILD, "X"},
        {"after a task of group Y", 5, false, IP_AFTER_SUBTREE, "Y"},
        {"on the project row", 0, false, IP_AFTER_SUBTREE, nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        SetUpProject();
        Records().GetTaskDataAt(4)->SetText(FID_TEXT1, "X");
        Records().GetTaskDataAt(5)->SetText(FID_TEXT1, "Y");
        CGroupSpec spec;
        spec.SetMode(CGroupSpec::MODE_GROUP);
        spec.SetGroupOrders({CGroupSpec::ORDER_ASCENDING});
        spec.SetBlankLabels({""});
        spec.SetGroupFields({FID_TEXT1});
        Doc().CreateWorkingTaskSet(spec);
        ASSERT_TRUE(Records().Rows().HasWorkingSetRows());
        int row = c.target == 0 ? 0 : Records().FindRowOfTaskKey(c.target);
        ASSERT_GE(row, 0);
        if (c.groupRow) {
            row = Records().GetParentRow(row);
            ASSERT_TRUE(Records().Rows().IsGroupRow(row));
        }
        const bool pasted = Doc().PasteTasks(m_text, c.mode, row, 0, 1);
        ASSERT_EQ(pasted, c.text1 != nullptr);
        if (!pasted) {
            EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), 0);
            EXPECT_EQ(Records().TaskList().GetTaskCount(), 6);
            continue;
        }
        for (TaskKey key = 6; key <= 8; ++key)
            EXPECT_EQ(Text(key, FID_TEXT1), c.text1) << key;
        EXPECT_EQ(Text(4, FID_TEXT1), "X") << "the task beside them keeps its value";
        std::unordered_set<const CTaskData*> pastedRecords;
        for (TaskKey key = 6; key <= 8; ++key)
            pastedRecords.insert(Records().FindTaskDataByUid(key));
        Doc().OnEditUndo();
        EXPECT_EQ(Records().FindTaskDataByUid(6), nullptr);
        // The undo deletes the pasted records: no row of the grouped set may still show one.
        const CWorkingSetRows& rows = Records().Rows().WorkingSet().Rows();
        for (int r = 0; r < rows.Count(); ++r)
            EXPECT_EQ(pastedRecords.count(rows.TaskAt(r)), 0u) << "row " << r;
    }
}

} // namespace
