// Inserting tasks through the document: the actions with initial values and their composite,
// insertions into the groups of a grouped view, the network chart's insertion, and linking the
// selected tasks.
#include "DocumentFixture.h"

#include "document/InsertInitialisedTaskAction.h"
#include "document/InsertMultipleInitialisedTaskAction.h"
#include "document/NetworkTaskPlace.h"
#include "fielddefs/GroupSpec.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "structure/ValueList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

class InsertActionsTest : public DocumentTest
{
protected:
    // Outline keys in order with their IDs and levels, as "key:id/level" words.
    std::string Outline()
    {
        return OutlineWords(true, true);
    }
    // The hints of a code received since the view's list was last cleared.
    std::vector<RecordingView::Hint> HintsOf(int code)
    {
        std::vector<RecordingView::Hint> found;
        for (const RecordingView::Hint& hint : m_view.hints)
            if (hint.code == code)
                found.push_back(hint);
        return found;
    }
    int Beeps() { return m_ui.beeps; }
    int DoneCount() { return Doc().GetActionManager().GetDoneCount(); }

    // Tasks 1.. at level 1 with the Text1 values, grouped by Text1 with empty groups shown
    // from Text1's value list.
    CGroupSpec& GroupByText1(const std::vector<std::string>& texts, const std::vector<std::string>& listed)
    {
        MakeOutline(std::vector<int>(texts.size(), 1));
        for (std::size_t i = 0; i < texts.size(); ++i)
            Records().GetTaskDataAt(static_cast<int>(i) + 1)->SetText(FID_TEXT1, texts[i]);
        CValueList* list = Records().GetOrCreateValueList(FID_TEXT1);
        for (const std::string& value : listed)
            list->AddValue(value, "", false, true);
        m_spec.SetMode(CGroupSpec::MODE_GROUP);
        m_spec.SetGroupFields({FID_TEXT1});
        m_spec.SetGroupOrders({CGroupSpec::ORDER_ASCENDING});
        m_spec.SetBlankLabels({"(none)"});
        m_spec.SetShowEmpty(true);
        Doc().CreateWorkingTaskSet(m_spec);
        m_view.hints.clear();
        return m_spec;
    }
    // The first row whose record is named so; -1 when none.
    int RowNamed(const std::string& name)
    {
        for (int row = 0; row < Records().Rows().GetRowCount(); ++row) {
            const CTaskData* record = Records().GetRowTaskRecord(row);
            if (record && record->GetText(FID_NAME) == name)
                return row;
        }
        return -1;
    }

    CGroupSpec m_spec;
};

// ---- Insertion with initial values ------------------------------------------------------------

TEST_F(InsertActionsTest, InsertsAfterTheThirdTaskAndUndoesWithTheSameKeyOnRedo)
{
    struct SCase
    {
        const char* name;
        std::function<bool(CProjectDocument&)> insert;
    };
    const SCase cases[] = {
        {"empty task", [](CProjectDocument& d) { return d.InsertTask(3, IP_AFTER_SUBTREE, 0); }},
        {"with values",
         [](CProjectDocument& d) {
             return d.InsertInitialisedTask(3, IP_AFTER_SUBTREE, 0, 0, 1, {FID_NAME}, {"Given"}, false);
         }},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1, 1, 1, 1});
        Records().TaskList().SetNextUniqueId(6);
        ASSERT_TRUE(c.insert(Doc()));
        EXPECT_EQ(Outline(), "1:1/1 2:2/1 3:3/1 6:4/1 4:5/1 5:6/1");
        EXPECT_EQ(UndoText(), "Undo Insert Task");
        ASSERT_EQ(HintsOf(HINT_TASK_INSERTED).size(), 1u);
        EXPECT_EQ(HintsOf(HINT_TASK_INSERTED)[0].value, 6);
        m_view.hints.clear();
        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), "1:1/1 2:2/1 3:3/1 4:4/1 5:5/1");
        EXPECT_EQ(HintsOf(HINT_RECALCULATE).size(), 1u);
        Doc().OnEditRedo();
        EXPECT_EQ(Outline(), "1:1/1 2:2/1 3:3/1 6:4/1 4:5/1 5:6/1");
    }
    // The initial value reached the task.
    EXPECT_EQ(Text(6, FID_NAME), "Given");
}

TEST_F(InsertActionsTest, CompositeMembersWithOneReferenceLandInInsertionOrder)
{
    struct SCase
    {
        const char* name;
        int mode;
        const char* outline; // the new tasks are keys 4, 5 and 6, in that order
    };
    const SCase cases[] = {
        {"after the reference", IP_AFTER_SUBTREE, "1:1/1 2:2/1 4:3/1 5:4/1 6:5/1 3:6/1"},
        {"before the reference", IP_BEFORE, "1:1/1 4:2/1 5:3/1 6:4/1 2:5/1 3:6/1"},
        {"as first subtasks", IP_FIRST_CHILD, "1:1/1 2:2/1 4:3/2 5:4/2 6:5/2 3:6/1"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1, 1});
        Records().TaskList().SetNextUniqueId(4);
        auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
        for (const char* name : {"A", "B", "C"}) {
            auto member = std::make_unique<CInsertInitialisedTaskAction>(2, c.mode, 0, 1, 0, false);
            member->m_fields = {FID_NAME};
            member->m_values = {name};
            composite->AddMember(std::move(member));
        }
        Doc().GetActionManager().AddAndDo(std::move(composite));
        EXPECT_EQ(Outline(), c.outline);
        EXPECT_EQ(Text(4, FID_NAME) + Text(5, FID_NAME) + Text(6, FID_NAME), "ABC");
        EXPECT_EQ(UndoText(), "Undo Insert Tasks");
        // Only the last member told the views.
        EXPECT_EQ(HintsOf(HINT_TASK_INSERTED).size(), 1u);
        // The schedule carried on over the three is the full calculation's.
        const std::string finish = Text(6, FID_FINISH);
        Records().CalculateSchedule(0);
        EXPECT_EQ(Text(6, FID_FINISH), finish);
        Doc().OnEditUndo();
        EXPECT_EQ(Outline(), "1:1/1 2:2/1 3:3/1");
        Doc().OnEditRedo();
        EXPECT_EQ(Outline(), c.outline);
    }
}

TEST_F(InsertActionsTest, CompositeUndoOfGeneratedInsertionsRestoresEveryTaskIdLevelCodeAndLink)
{
    // Generated composites: members beside random tasks in every mode, some shifting the IDs
    // after them, some linked to a predecessor, on an outline with generated WBS codes. The
    // composite's Undo takes its tasks back in one pass; the project is then exactly as before,
    // and Redo gives exactly the outline of the first Do.
    const auto words = [this] {
        std::string text = OutlineWords(true, true) + " |";
        for (int i = 1; i < Records().TaskList().GetTaskCount(); ++i)
            text += " " + Records().GetTaskDataAt(i)->GetText(FID_WBS);
        text += " | " + std::to_string(Records().Links().Count());
        return text;
    };
    const int modes[] = {IP_BEFORE, IP_AFTER_SUBTREE, IP_FIRST_CHILD};
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        NewDocument();
        MakeOutline({1, 2, 2, 1, 2, 3, 1, 1});
        Records().TaskList().SetNextUniqueId(9);
        GiveGeneratedCodes();
        Records().AddLink(2, 3, 1, 0);
        std::uint32_t state = seed * 2654435761u;
        const auto next = [&state](int bound) {
            state = state * 1664525u + 1013904223u;
            return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(bound));
        };
        const std::string before = words();
        auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
        for (int m = 0; m < 12; ++m) {
            const TaskKey reference = static_cast<TaskKey>(1 + next(8));
            const TaskKey predecessor = next(3) == 0 ? static_cast<TaskKey>(1 + next(8)) : 0;
            auto member = std::make_unique<CInsertInitialisedTaskAction>(reference, modes[next(3)], 0, next(2),
                                                                         predecessor, false);
            member->m_fields = {FID_NAME};
            member->m_values = {"N" + std::to_string(m)};
            composite->AddMember(std::move(member));
        }
        Doc().GetActionManager().AddAndDo(std::move(composite));
        const std::string done = words();
        EXPECT_NE(done, before);
        Doc().OnEditUndo();
        EXPECT_EQ(words(), before);
        Doc().OnEditRedo();
        EXPECT_EQ(words(), done);
        Doc().OnEditUndo();
        EXPECT_EQ(words(), before);
    }
}

TEST_F(InsertActionsTest, GeneratedWbsCodesWinOverAGivenOneOnlyThroughTheDocumentsInsertion)
{
    MakeOutline({1, 1});
    Records().SetGenerateWbsCodes(1);
    Records().TaskList().SetNextUniqueId(3);
    ASSERT_TRUE(Doc().InsertInitialisedTask(2, IP_AFTER_SUBTREE, 0, 0, 1, {FID_WBS, FID_NAME}, {"7", "N"}, false));
    EXPECT_EQ(Text(3, FID_WBS), "3");
    EXPECT_EQ(Text(3, FID_NAME), "N");
    // Inserting beside a row without a working set keeps the caller's code.
    CGroupSpec spec;
    Doc().InsertTaskRelative(3, IP_AFTER_SUBTREE, 0, spec, {FID_WBS}, {"7"}, 0, nullptr);
    EXPECT_EQ(Text(4, FID_WBS), "7");
}

TEST_F(InsertActionsTest, InsertsBesideTheCurrentRowOnly)
{
    MakeOutline({1, 1});
    Records().TaskList().SetNextUniqueId(3);
    // No view answers with a current row: nothing.
    EXPECT_FALSE(Doc().InsertInitialisedTaskAtCurrentRow(IP_BEFORE, 0, {FID_NAME}, {"N"}));
    EXPECT_EQ(DoneCount(), 0);
    // A row past the end: nothing either.
    m_view.currentRow = 3;
    EXPECT_FALSE(Doc().InsertInitialisedTaskAtCurrentRow(IP_BEFORE, 0, {FID_NAME}, {"N"}));
    EXPECT_EQ(DoneCount(), 0);

    // Beside the current row's task, the given WBS code kept although codes are generated.
    ASSERT_TRUE(Records().Settings().IsGeneratingWBSCodes());
    m_view.currentRow = 2;
    ASSERT_TRUE(Doc().InsertInitialisedTaskAtCurrentRow(IP_BEFORE, 1, {FID_NAME, FID_WBS}, {"N", "7"}));
    EXPECT_EQ(Outline(), "1:1/1 3:2/1 2:3/1");
    EXPECT_EQ(Text(3, FID_NAME), "N");
    EXPECT_EQ(Text(3, FID_WBS), "7");
    EXPECT_TRUE(Records().LinkExists(1, 3));
    EXPECT_EQ(UndoText(), "Undo Insert Task");
}

TEST_F(InsertActionsTest, NetworkInsertionWithoutItsChartStillInsertsAndUndoes)
{
    MakeOutline({1, 1});
    Records().TaskList().SetNextUniqueId(3);
    SNetworkTaskPlace place;
    place.reference = 1;
    place.position = IP_AFTER_SUBTREE;
    place.predecessor = 1;
    place.row = 2;
    place.column = 3;
    place.insertRow = 2;
    ASSERT_TRUE(Doc().InsertNetworkTask(place, {FID_NAME}, {"Box"}));
    EXPECT_EQ(Outline(), "1:1/1 3:2/1 2:3/1");
    EXPECT_TRUE(Records().LinkExists(1, 3));
    ASSERT_EQ(HintsOf(HINT_TASK_INSERTED).size(), 1u);
    EXPECT_EQ(HintsOf(HINT_TASK_INSERTED)[0].result, -2) << "the chart keeps its cell";
    Doc().OnEditUndo();
    EXPECT_EQ(Outline(), "1:1/1 2:2/1");
    EXPECT_FALSE(Records().LinkExists(1, 3));
}

// ---- Inserting into groups ----------------------------------------------------------------------

TEST_F(InsertActionsTest, RefusedGroupInsertionsBeepAndChangeNothing)
{
    struct SCase
    {
        const char* name;
        const char* row;   // the row's name
        int mode;
    };
    const SCase cases[] = {
        {"the project row", "Project", IP_FIRST_CHILD},
        {"a subtask of a plain task outside a code outline", "T1", IP_FIRST_CHILD},
        {"a group that holds tasks", "A", IP_FIRST_CHILD},
        {"beside a group row", "B", IP_AFTER_SUBTREE},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        m_spec = CGroupSpec();
        GroupByText1({"A", "A"}, {"A", "B"});
        const std::string before = Outline();
        const int beeps = Beeps();
        const int row = RowNamed(c.row);
        ASSERT_GE(row, 0);
        EXPECT_FALSE(Doc().InsertTask(Records().GetRowTaskKey(row), c.mode, 0));
        EXPECT_EQ(Beeps(), beeps + 1);
        EXPECT_EQ(Outline(), before);
        EXPECT_EQ(DoneCount(), 0);
    }
}

TEST_F(InsertActionsTest, TaskInsertedIntoAnEmptyGroupTakesItsValue)
{
    GroupByText1({"A", "A"}, {"A", "B"});
    Records().TaskList().SetNextUniqueId(3);
    const int row = RowNamed("B");
    ASSERT_GT(row, 0);
    ASSERT_EQ(Records().GetFirstChildRow(row), -1);
    ASSERT_TRUE(Doc().InsertTask(Records().GetRowTaskKey(row), IP_FIRST_CHILD, 0));
    EXPECT_EQ(Text(3, FID_TEXT1), "B");
    // The first subtask of the project's last task.
    EXPECT_EQ(Outline(), "1:1/1 2:2/1 3:3/2");
    EXPECT_EQ(UndoText(), "Undo Insert Task");
    EXPECT_EQ(HintsOf(HINT_KEEP_GROUP_ROWS).size(), 1u);
    // A task of a group inserted beside another: the group's value too.
    ASSERT_TRUE(Doc().InsertTask(1, IP_AFTER_SUBTREE, 0));
    EXPECT_EQ(Text(4, FID_TEXT1), "A");
}

TEST_F(InsertActionsTest, InsertsRelativeToAGroupRow)
{
    GroupByText1({"A", "A"}, {"A"});
    Records().TaskList().SetNextUniqueId(3);
    const int row = RowNamed("A");
    ASSERT_GT(row, 0);
    // Under a lowest-level group: before its first task, with its value and the caller's.
    Doc().InsertTaskRelative(Records().GetRowTaskKey(row), IP_FIRST_CHILD, 0, m_spec, {FID_NAME}, {"N"}, 0, nullptr);
    EXPECT_EQ(Outline(), "3:1/1 1:2/1 2:3/1");
    EXPECT_EQ(Text(3, FID_TEXT1), "A");
    EXPECT_EQ(Text(3, FID_NAME), "N");
    EXPECT_EQ(UndoText(), "Undo Insert Task");

    // Beside the group a new group would be made, but the list takes no new value: nothing,
    // and the history stays.
    const int rows = Records().Rows().GetRowCount();
    Doc().InsertTaskRelative(Records().GetRowTaskKey(row), IP_AFTER_SUBTREE, 0, m_spec, {}, {}, 0, nullptr);
    EXPECT_EQ(Records().FindTaskDataByUid(4), nullptr);
    EXPECT_EQ(Records().Rows().GetRowCount(), rows);
    EXPECT_EQ(DoneCount(), 1);
}

TEST_F(InsertActionsTest, CodeOutlineTurnsAPlainTaskIntoACodeGroup)
{
    struct SCase
    {
        const char* name;
        const char* taskName;
        const char* description; // of the new code in the value list
    };
    const SCase cases[] = {
        {"default name", "New Task", ""},
        {"named task", "Design", "Design"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1});
        Records().GetTaskDataAt(1)->SetText(FID_WBS, "1");
        Records().GetTaskDataAt(2)->SetText(FID_WBS, "2");
        Records().GetTaskDataAt(2)->SetText(FID_NAME, c.taskName);
        CValueList* list = Records().GetOrCreateValueList(FID_WBS);
        list->AddValue("1", "", false, true);
        list->AddValue("2", "", false, true);
        Records().TaskList().SetNextUniqueId(3);
        m_spec = CGroupSpec();
        m_spec.SetMode(CGroupSpec::MODE_GROUP);
        m_spec.SetGroupFields({FID_WBS});
        m_spec.SetGroupOrders({CGroupSpec::ORDER_ASCENDING});
        m_spec.SetBlankLabels({"(none)"});
        Doc().CreateWorkingTaskSet(m_spec);
        ASSERT_TRUE(Records().IsGroupedByCodeField());
        Doc().GetActionManager().AddAndDo(std::make_unique<CountingAction>("Earlier"));
        const int row = Records().FindRowOfTaskKey(2);
        ASSERT_GT(row, 0);
        ASSERT_FALSE(Records().IsRowSummary(row));
        Doc().InsertTaskRelative(2, IP_FIRST_CHILD, 0, m_spec, {}, {}, 0, nullptr);
        // The old task is replaced by a new one carrying the group's code.
        EXPECT_EQ(Records().FindTaskIndexByUid(2), -1);
        ASSERT_GT(Records().FindTaskIndexByUid(3), 0);
        const std::string code = Text(3, FID_WBS);
        EXPECT_FALSE(code.empty());
        list = Records().FindValueList(FID_WBS);
        ASSERT_NE(list, nullptr);
        const std::vector<std::string>& descriptions = list->Descriptions();
        const bool described = std::any_of(descriptions.begin(), descriptions.end(),
                                           [](const std::string& text) { return !text.empty(); });
        EXPECT_EQ(described, *c.description != 0);
        if (described)
            EXPECT_NE(std::find(descriptions.begin(), descriptions.end(), c.description), descriptions.end());
        EXPECT_EQ(Outline(), "1:1/1 3:2/1");
        EXPECT_EQ(DoneCount(), 0) << "the history is emptied";
    }
}

// ---- Linking the selected tasks ----------------------------------------------------------------

TEST_F(InsertActionsTest, LinksTheSelectedTasks)
{
    struct SCase
    {
        const char* name;
        std::vector<std::pair<TaskKey, TaskKey>> before;
        std::vector<TaskKey> selected;
        TaskKey active;
        int mode;
        std::vector<std::pair<TaskKey, TaskKey>> after; // every link afterwards
    };
    const SCase cases[] = {
        {"a chain of three", {}, {1, 2, 3}, 1, 0, {{1, 2}, {2, 3}}},
        {"a chain beside an existing link", {{1, 2}}, {1, 2, 3}, 1, 0, {{1, 2}, {2, 3}}},
        {"unlink of two keeps other predecessors", {{1, 3}, {2, 3}, {4, 2}}, {2, 3}, 2, 1, {{1, 3}, {4, 2}}},
        {"many to one, the active task selected too", {}, {1, 2, 4}, 4, 2, {{1, 4}, {2, 4}}},
        {"one to many", {}, {1, 2, 3}, 1, 3, {{1, 2}, {1, 3}}},
        {"unknown keys are left out", {}, {1, 99, 2}, 1, 0, {{1, 2}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1, 1, 1});
        for (const auto& link : c.before)
            Records().AddLink(link.first, link.second, 1, 0);
        Records().CalculateSchedule(0);
        Doc().LinkTasks(c.selected, c.active, c.mode);
        for (TaskKey p = 1; p <= 4; ++p) {
            for (TaskKey s = 1; s <= 4; ++s) {
                const bool expected = std::find(c.after.begin(), c.after.end(), std::make_pair(p, s)) != c.after.end();
                EXPECT_EQ(Records().LinkExists(p, s), expected) << p << " -> " << s;
            }
        }
        EXPECT_EQ(DoneCount(), 1);
        // The same command again adds nothing (unlink: nothing left to remove).
        Doc().LinkTasks(c.selected, c.active, c.mode);
        EXPECT_EQ(DoneCount(), 1);
        Doc().OnEditUndo();
        for (TaskKey p = 1; p <= 4; ++p)
            for (TaskKey s = 1; s <= 4; ++s)
                EXPECT_EQ(Records().LinkExists(p, s),
                          std::find(c.before.begin(), c.before.end(), std::make_pair(p, s)) != c.before.end());
    }
}

// Task 1 comes before task 2. A link the other way would close a loop, which the records refuse
// for any link list: the command leaves it out and adds the others; with none left it adds no
// step (it used to add one that its Do could not carry out).
TEST_F(InsertActionsTest, ALinkThatWouldCloseALoopIsLeftOut)
{
    struct SCase
    {
        const char* name;
        std::vector<TaskKey> selected;
        TaskKey active;
        int mode;
        std::vector<std::pair<TaskKey, TaskKey>> added;
    };
    const SCase cases[] = {
        {"a chain back from 2 to 1", {2, 1}, 2, 0, {}},
        {"a chain 3, 2, 1", {3, 2, 1}, 3, 0, {{3, 2}}},
        {"many to one onto 1", {2, 3}, 1, 2, {{3, 1}}},
        {"one to many from 2", {1, 3}, 2, 3, {{2, 3}}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        NewDocument();
        MakeOutline({1, 1, 1});
        Records().AddLink(1, 2, 1, 0);
        Records().CalculateSchedule(0);
        Doc().LinkTasks(c.selected, c.active, c.mode);
        for (TaskKey p = 1; p <= 3; ++p) {
            for (TaskKey s = 1; s <= 3; ++s) {
                const bool expected = (p == 1 && s == 2) ||
                                      std::find(c.added.begin(), c.added.end(), std::make_pair(p, s)) != c.added.end();
                EXPECT_EQ(Records().LinkExists(p, s), expected) << p << " -> " << s;
            }
        }
        EXPECT_EQ(DoneCount(), c.added.empty() ? 0 : 1);
        // The schedule still follows the links that stand.
        EXPECT_GT(Records().FindTaskDataByUid(2)->GetDate(FID_START).m_dt,
                  Records().FindTaskDataByUid(1)->GetDate(FID_START).m_dt);
    }
}

TEST_F(InsertActionsTest, OneToManyFollowersLoseTheirDateConstraint)
{
    MakeOutline({1, 1});
    // Task 2 is held to the project start by a constraint; once it follows task 1, the
    // constraint gives way and it starts when task 1 finishes.
    ASSERT_TRUE(Doc().EditTaskField(2, FID_CONSTRAINT_TYPE, "Start No Earlier Than", 0));
    ASSERT_EQ(Text(2, FID_CONSTRAINT_TYPE), "Start No Earlier Than");
    Doc().LinkTasks({2}, 1, 3);
    EXPECT_TRUE(Records().LinkExists(1, 2));
    EXPECT_EQ(Text(2, FID_CONSTRAINT_TYPE), Text(1, FID_CONSTRAINT_TYPE));
    EXPECT_EQ(Text(2, FID_CONSTRAINT_DATE), "");
    EXPECT_GT(Records().FindTaskDataByUid(2)->GetDate(FID_START).m_dt,
              Records().FindTaskDataByUid(1)->GetDate(FID_START).m_dt);
}

TEST_F(InsertActionsTest, LinkingNothingAddsNoStep)
{
    MakeOutline({1, 1});
    Doc().LinkTasks({}, 1, 0);
    Doc().LinkTasks({1}, 1, 2);
    Doc().LinkTasks({77, 78}, 77, 3);
    Doc().LinkTasks({1, 2}, 1, 9);
    EXPECT_EQ(DoneCount(), 0);
}

} // namespace
