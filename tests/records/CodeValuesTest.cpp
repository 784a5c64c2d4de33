/*
 * Exercises the codes that tasks and grouped rows carry: checks on typed values, the next free
 * code, renames, turning a grouping into an outline, and switching the project kind. A test first
 * builds an outline, whose task 0 is the project itself, so the first listed task has index 1. The
 * grouping tests then call StartSet and append group and task rows in display order, because later
 * calls address rows by their position. A refusal shows up twice, as the returned result and as a
 * message box recorded in m_ui, so both are checked.
 */
#include "records/WorkingSetFixture.h"

#include "records/ScheduleCalculator.h"
#include "structure/ValueList.h"

#include <gtest/gtest.h>

namespace {

const char* const kMissingSummaryCode =
    "You cannot assign a code to this task until its summary task has a WBS code.\n\nAssign a WBS code to the "
    "summary task first, then assign a WBS code to this task.";

// Adds coded outlines to the working set fixture; the tests here use them with or without rows on
// top.
class CodeValuesTest : public WorkingSetTest
{
protected:
    // An outline whose tasks carry the codes given, with the WBS list in place.
    CProjectRecords& MakeCoded(const std::vector<int>& levels, const std::vector<std::string>& codes, int field)
    {
        CProjectRecords& records = MakeOutline(levels);
        // Parents come from the levels alone: {1, 2, 2} makes task 1 the summary of tasks 2 and 3.
        records.RecomputeSummaryFlags();
        records.ValueLists().EnsureCodeValueLists();
        // codes[0] goes to task 1. The vector may be shorter than levels, and an empty one leaves
        // the codes alone, but it must not be longer, or the index runs past the last task.
        for (std::size_t i = 0; i < codes.size(); ++i)
            records.TaskList().Tasks()[i + 1]->SetText(field, codes[i]);
        return records;
    }
};

TEST_F(CodeValuesTest, TypedWbsCodesAreCheckedAgainstTheOutline)
{
    CProjectRecords& records = MakeCoded({1, 2, 2}, {"1", "1.1", ""}, FID_WBS);
    EXPECT_NE(records.SetTaskFieldFromText(3, FID_WBS, "", true), FTR_REFUSED);
    // The stored text is empty; the shown code is built from the summary's "1" and the task's
    // place as second child.
    EXPECT_EQ(records.TaskFieldTextByIndex(3, FID_WBS, 0), "1.2") << "an empty code is the generated one";

    // In an activity project empty codes show as empty: the summary has none to build on.
    records.TaskList().Tasks()[1]->SetText(FID_WBS, "");
    records.TaskList().Tasks()[2]->SetText(FID_WBS, "");
    // The kind is set on the settings and not through records.SetProjectKind, which rewrites the
    // codes itself, as ProjectKindSwitches shows, and would disturb the blank ones prepared here.
    records.Settings().SetProjectKind(1);
    EXPECT_EQ(records.SetTaskFieldFromText(2, FID_WBS, "1.1", true), FTR_REFUSED);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, kMissingSummaryCode);
    // Asking for the message id changes state: the first call after the refusal answers 0 and uses
    // up that mark, the second answers normally. The two lines depend on their order, and no other
    // such call may come between them.
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_WBS), 0) << "the check showed its own message";
    EXPECT_NE(records.GetInvalidValueMessageId(FID_WBS), 0) << "only once";
    EXPECT_EQ(records.TaskList().Tasks()[2]->GetText(FID_WBS), "");
}

TEST_F(CodeValuesTest, SiblingCodesMustDifferExactly)
{
    CProjectRecords& records = MakeCoded({1, 2, 2}, {"1", "1.a", "1.b"}, FID_WBS);
    // The rest of the test is about a list with automatic suffixes, so it stops here if the WBS
    // list is not one.
    ASSERT_TRUE(records.FindValueList(FID_WBS)->GetAutoSuffix());
    EXPECT_EQ(records.SetTaskFieldFromText(3, FID_WBS, "1.a", true), FTR_REFUSED);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "New value must be unique.");
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_WBS), 0);
    // "1.A" differs from the sibling's "1.a" in case only. The box count staying at 1 below shows
    // that no second message came up.
    EXPECT_NE(records.SetTaskFieldFromText(3, FID_WBS, "1.A", true), FTR_REFUSED)
        << "a case variant is not caught by the sibling test";
    EXPECT_EQ(m_ui.boxes.size(), 1u);
}

// Rows: 0 project, 1 group A (level 1), then the children given (level 2).
class CodeRows : public CodeValuesTest
{
protected:
    CValueList& Build(const std::vector<std::string>& childCodes, bool autoSuffix)
    {
        // One task more than there are child codes, all at level 1: the nesting exists in the rows
        // and not in the outline. The last task gets neither a code nor a row.
        std::vector<int> levels(childCodes.size() + 1, 1);
        CProjectRecords& records = MakeCoded(levels, {}, FID_OUTLINE_CODE1);
        CValueList* list = records.GetOrCreateValueList(FID_OUTLINE_CODE1);
        list->SetAutoSuffix(autoSuffix ? 1 : 0);
        // The order matters: NextUnusedValue expects "A" as the first code of the list.
        for (const char* code : {"A", "A.1", "A.2"})
            list->AddValue(code, "", false, true);
        StartSet(records, {FID_OUTLINE_CODE1});
        // The group row has to be appended before its children, so that it becomes row 1 and the
        // children follow from row 2.
        CTaskData* group = GroupRow(1, "A");
        group->SetText(FID_OUTLINE_CODE1, "A");
        for (std::size_t i = 0; i < childCodes.size(); ++i) {
            records.TaskList().Tasks()[i + 1]->SetText(FID_OUTLINE_CODE1, childCodes[i]);
            TaskRow(2, static_cast<int>(i) + 1);
        }
        return *list;
    }
};

TEST_F(CodeRows, NewRowsTakeTheNextFreeCode)
{
    struct SCase {
        const char* name;
        std::vector<std::string> children;
        const char* expected;
        bool added;
    };
    // In the first case the list still offers A.2, which no child uses. In the second both
    // suffixed list values are taken, so the code follows the greatest one in use, 7 + 1 = 8; the
    // gap at A.3 is not filled.
    const SCase cases[] = {
        {"an unused list value", {"A.1"}, "A.2", false},
        {"after the greatest code in use", {"A.1", "A.2", "A.7"}, "A.8", true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, because StoreRowCodeText at the end writes into a task.
        CValueList& list = Build(c.children, false);
        EXPECT_EQ(m_set->GetRowCodeText(2, FID_OUTLINE_CODE1, IP_AFTER_SUBTREE), c.expected);
        // Build never adds A.8, so finding it shows that asking for a row's code also puts a newly
        // made code into the list.
        EXPECT_EQ(list.FindValue(c.expected) >= 0, true);
        EXPECT_EQ(list.GetAutoSuffix(), 0) << "the flag comes back";
        EXPECT_EQ(m_set->GetRowCodeText(1, FID_OUTLINE_CODE1, IP_FIRST_CHILD), "A")
            << "a first child of a list without suffix shows the row's code";
        // Row 2 shows task 1, so the code lands there. The earlier query has already listed A.8,
        // but no task uses it yet, and the store arrives at the same code.
        m_set->StoreRowCodeText(2, FID_OUTLINE_CODE1, IP_AFTER_SUBTREE);
        EXPECT_EQ(m_set->TaskList().Tasks()[1]->GetText(FID_OUTLINE_CODE1), c.expected);
    }
}

TEST_F(CodeRows, GroupValuesOfASuffixListAreTheFirstChildsCode)
{
    Build({"A.1"}, true);
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    // With suffixes on, the group does not hand out its own "A" but the code a new child would
    // get; A.1 is taken, which leaves A.2.
    m_set->GetRowGroupValues(1, fields, texts, false);
    ASSERT_EQ(fields, (std::vector<std::uint16_t>{FID_OUTLINE_CODE1}));
    EXPECT_EQ(texts[0], "A.2");
}

TEST_F(CodeRows, NextUnusedValue)
{
    CValueList& list = Build({"A.1"}, false);
    // The only child uses A.1, so the search through the list stops at its first entry.
    EXPECT_EQ(m_set->GetNextUnusedCodeValue(1, FID_OUTLINE_CODE1, IP_FIRST_CHILD), "A") << "the first list code";
    list.ClearValues();
    EXPECT_EQ(m_set->GetNextUnusedCodeValue(2, FID_OUTLINE_CODE1, IP_FIRST_CHILD), "A")
        << "no children and an empty list";
    // With the list emptied, the children alone decide: the greatest is A.1, so A.2 follows.
    EXPECT_EQ(m_set->GetNextUnusedCodeValue(1, FID_OUTLINE_CODE1, IP_FIRST_CHILD), "A.2");
    // Row 0 is the project; a place after its subtree has no parent row to take a code from.
    EXPECT_EQ(m_set->GetNextUnusedCodeValue(0, FID_OUTLINE_CODE1, IP_AFTER_SUBTREE), "") << "no parent";
}

TEST_F(CodeValuesTest, TypedCodesOfOtherFieldsFollowTheirDescriptions)
{
    CProjectRecords& records = MakeCoded({1, 1}, {"A", "B"}, FID_OUTLINE_CODE1);
    CValueList* list = records.GetOrCreateValueList(FID_OUTLINE_CODE1);
    list->AddValue("A", "Alpha", false, true);
    list->AddValue("B", "Beta", false, true);
    list->AddValue("C", "Gamma", false, true);
    std::string code = "C";
    // Both texts start as the description of the old code A. Their being equal is what stands for
    // a description nobody has edited.
    std::string remembered = "Alpha", edited = "Alpha";
    int duplicate = -1;
    EXPECT_TRUE(records.ValidateCodeFieldEdit(1, FID_OUTLINE_CODE1, code, "A", duplicate, remembered, edited));
    EXPECT_EQ(remembered, "Gamma");
    EXPECT_EQ(edited, "Gamma") << "an untouched description follows the code";
    // Task 2 already holds B at the same level, so the edit of task 1 is refused although B is a
    // valid list value.
    code = "B";
    EXPECT_FALSE(records.ValidateCodeFieldEdit(1, FID_OUTLINE_CODE1, code, "A", duplicate, remembered, edited));
    EXPECT_EQ(m_ui.boxes.back().text, "New value must be unique.") << "the sibling row holds B";
}

TEST_F(CodeValuesTest, RenamesReachEveryTask)
{
    CProjectRecords& records =
        MakeCoded({1, 1, 1, 1, 1}, {"A", "A.1", "A.1.3", "AB", "A-1"}, FID_OUTLINE_CODE2);
    // A code changes if it equals "A" or goes on with a point after it, so A.1.3 becomes B.1.3.
    // "AB" and "A-1" merely begin with the same letter and stay.
    records.RenameCodeValue(FID_OUTLINE_CODE2, "A", "B", "");
    std::vector<std::string> codes;
    for (int i = 1; i <= 5; ++i)
        codes.push_back(records.TaskList().Tasks()[i]->GetText(FID_OUTLINE_CODE2));
    EXPECT_EQ(codes, (std::vector<std::string>{"B", "B.1", "B.1.3", "AB", "A-1"}));

    CProjectRecords& plain = MakeCoded({1, 1, 1, 1}, {"Red", "RED", "red", "Blue"}, FID_TEXT1);
    // A working set is needed here so that the rename also has a group row to reach, besides the
    // tasks.
    StartSet(plain, {FID_TEXT1});
    CTaskData* group = GroupRow(1, "red");
    group->SetText(FID_TEXT1, "red");
    TaskRow(2, 1);
    // Unlike the sibling check on codes, this match ignores case: Red, RED and red all become
    // Green. The group row changes in both its field and its name.
    plain.RenameFieldValue("", FID_TEXT1, "red", "Green");
    std::vector<std::string> values;
    for (int i = 1; i <= 4; ++i)
        values.push_back(plain.TaskList().Tasks()[i]->GetText(FID_TEXT1));
    EXPECT_EQ(values, (std::vector<std::string>{"Green", "Green", "Green", "Blue"}));
    EXPECT_EQ(group->GetText(FID_TEXT1), "Green");
    EXPECT_EQ(group->GetText(FID_NAME), "Green");
}

// A calculator that counts the runs it is asked for.
struct SCountingCalculator : IScheduleCalculator {
    // Leaves the project untouched, so the outline a test inspects is exactly what the conversion
    // made; the count also serves as the result.
    int CalculateSchedule(CProjectRecords&, int) override { return ++runs; }
    bool CalculateSummarySchedule(CProjectRecords&) override { return true; }
    int runs = 0;
};

// Fixture that installs the counting calculator as the project scheduler, so a test can tell
// whether a schedule was computed.
class OutlineFromGrouping : public WorkingSetTest
{
protected:
    OutlineFromGrouping() { m_projectScheduler = &m_calculator; }

    // Grouped by Resource Names: task 1 under Ann and Bob, task 2 under Ann, task 3 under Bob,
    // an empty group; task 4 is not shown. Task 3 precedes task 1.
    CProjectRecords& Build()
    {
        CProjectRecords& records = MakeOutline({1, 1, 1, 1});
        // Task 3 is the predecessor and task 1 the successor; the copy of task 1 must later show
        // the same predecessor.
        records.AddLink(3, 1, 1, 0);
        StartSet(records, {FID_RESOURCE_NAMES});
        GroupRow(1, "Ann");
        // Task 1 gets a row under each group, and both of its rows pass true.
        TaskRow(2, 1, true);
        TaskRow(2, 2);
        GroupRow(1, "Bob");
        TaskRow(2, 1, true);
        TaskRow(2, 3);
        m_emptyGroup = GroupRow(1, "Cy")->UniqueId();
        return records;
    }
    SCountingCalculator m_calculator;
    TaskKey m_emptyGroup = 0;
};

TEST_F(OutlineFromGrouping, EveryRowBecomesATask)
{
    CProjectRecords& records = Build();
    // Row 5 is the second showing of task 1, after the project, Ann, tasks 1 and 2, and Bob. Its
    // key must be read now, since the conversion replaces it and empties the rows.
    const TaskKey secondShowing = records.GetRowTaskKey(5);
    std::vector<TaskKey> oldKeys, newKeys;
    m_ui.QueueAnswer(tvplatform::IDYES);
    records.SetOutlineFromGrouping(oldKeys, newKeys, true);
    ASSERT_EQ(m_ui.boxes.size(), 1u);
    EXPECT_EQ(m_ui.boxes[0].text, "Would you like to set the project outline to match the current grouping?");

    // Seven is the project, two groups and four task rows, with task 1 counted twice.
    ASSERT_EQ(records.TaskList().GetTaskCount(), 7) << "the empty group went, task 4 is not in the outline";
    std::vector<int> levels, ids;
    for (int i = 0; i < records.TaskList().GetTaskCount(); ++i) {
        levels.push_back(records.GetTaskLevelAt(i));
        ids.push_back(records.GetTaskIdAt(i));
    }
    EXPECT_EQ(levels, (std::vector<int>{0, 1, 2, 2, 1, 2, 2}));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(records.GetTaskDataAt(1)->GetText(FID_NAME), "Ann");
    EXPECT_FALSE(IsDummyTaskKey(records.GetTaskUidAt(1))) << "group rows became tasks with keys of their own";
    EXPECT_EQ(records.GetTaskUidAt(2), 1u) << "the first showing keeps the task";
    const TaskKey copy = records.GetTaskUidAt(5);
    EXPECT_NE(copy, 1u);
    EXPECT_EQ(records.GetTaskDataAt(5)->GetText(FID_NAME), records.GetTaskDataAt(2)->GetText(FID_NAME));
    std::vector<TaskKey> predecessors;
    records.GetPredecessorKeys(copy, predecessors);
    EXPECT_EQ(predecessors, std::vector<TaskKey>{3}) << "the copy has the first's links";
    EXPECT_EQ(records.FindTaskIndexByUid(copy), 5);

    // Both vectors run parallel to the eight old rows, Cy's included, so index 5 leads from the
    // second showing's old key to the key of its copy.
    ASSERT_EQ(oldKeys.size(), 8u);
    EXPECT_EQ(oldKeys[5], secondShowing);
    EXPECT_EQ(newKeys[5], copy);
    EXPECT_EQ(records.Rows().WorkingSet().Rows().EntryCount(), 0);
    EXPECT_FALSE(records.Rows().WorkingSet().Rows().IsManualSequence());
    EXPECT_EQ(m_calculator.runs, 1) << "duplicates became tasks: the schedule is recomputed";
    // Searches the pool and not the outline, since a record dropped from the outline could still
    // be held there.
    for (const auto& task : records.TaskList().TaskPool())
        EXPECT_NE(task->GetText(FID_NAME), "Cy") << "the empty group's record went with it";
    (void)m_emptyGroup;
}

TEST_F(OutlineFromGrouping, NoLeavesTheOutline)
{
    CProjectRecords& records = Build();
    std::vector<TaskKey> oldKeys, newKeys;
    m_ui.QueueAnswer(tvplatform::IDNO);
    records.SetOutlineFromGrouping(oldKeys, newKeys, true);
    // The project and its four tasks, as before; a refused question must also leave the key
    // vectors empty and the schedule alone.
    EXPECT_EQ(records.TaskList().GetTaskCount(), 5);
    EXPECT_TRUE(oldKeys.empty());
    EXPECT_EQ(records.Rows().WorkingSet().Rows().EntryCount(), 2);
    EXPECT_EQ(m_calculator.runs, 0);
}

TEST_F(CodeValuesTest, ProjectKindSwitches)
{
    CProjectRecords& records = MakeCoded({1, 2, 2, 1}, {"1", "1.1", "1.2", "2"}, FID_WBS);
    // Tasks 2 and 3 are linked in both directions, so that the switches have a pair to reduce to
    // one link.
    records.AddLink(2, 3, 1, 0);
    records.AddLink(3, 2, 1, 0);
    records.SetProjectKind(1);
    std::vector<std::string> codes;
    for (int i = 1; i <= 4; ++i)
        codes.push_back(records.TaskList().Tasks()[i]->GetText(FID_WBS));
    // Tasks 2 and 3 take "1" from their summary, task 1 keeps its own code, and task 4 has no
    // summary and ends up empty.
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "1", "1", ""})) << "activities take their summary's code";
    EXPECT_TRUE(records.Resources().IsActivity());
    EXPECT_EQ(records.Settings().GetProjectKind(), 1);

    records.SetProjectKind(0);
    std::vector<std::string> kept;
    for (int i = 1; i <= 4; ++i) {
        kept.push_back(records.TaskList().Tasks()[i]->GetText(FID_WBS));
        EXPECT_EQ(records.TaskList().Tasks()[i]->GetEnum(FID_TYPE), 1u);
    }
    // Switching back does not restore 1.1, 1.2 and 2: the codes taken over as activities remain.
    EXPECT_EQ(kept, codes);
    EXPECT_FALSE(records.Resources().IsActivity());
    EXPECT_EQ(records.Links().Count(), 1) << "a pair joined both ways keeps its first link";
    EXPECT_EQ(records.GetFieldAlias(FID_NAME), "Name") << "activity fields keep their task titles";
}

} // namespace
