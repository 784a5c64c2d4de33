/*
 * Checks how a project's value lists are stored, offered as choices, applied as defaults and
 * filled from task data. The records hold the lists and look them up by field, so a test changes a
 * list or a task field through the records and then reads the other side back. The tests built on
 * ValueListTasksTest share one outline of five tasks plus the project row and pass in the WBS
 * codes they need. Where a call has to report a misuse, a CAssertionCapture is created before it
 * and its count is read afterwards.
 */
#include "AssertionCapture.h"
#include "ProjectRecordsFixture.h"

#include "structure/ValueList.h"
#include "values/ProjectLocale.h"

#include <algorithm>

namespace {

// Keeps the order in which the records hold their lists, so comparing the result checks the order
// as well as which lists exist. A field with two lists would appear twice.
std::vector<int> ListFields(const CProjectRecords& records)
{
    std::vector<int> fields;
    for (const CValueList& list : records.ValueLists())
        fields.push_back(list.GetFieldId());
    return fields;
}

// The fields whose lists are there after DeleteValueLists(false): FID_WBS and then 228 to 237,
// eleven in all. The order counts, because the vectors are compared position by position.
std::vector<int> CodeFields()
{
    std::vector<int> fields{FID_WBS};
    for (int field = 228; field <= 237; ++field)
        fields.push_back(field);
    return fields;
}

TEST_F(ProjectRecordsTest, DeletingListsKeepsOrRemakesTheCodeFieldLists)
{
    CProjectRecords& records = MakeRecords();
    // Starts from no lists at all, so the code field lists found further down must have been made
    // by DeleteValueLists(false) and not merely kept.
    records.DeleteValueLists(true);
    records.GetOrCreateValueList(FID_TEXT1)->AddValue("A", "", false, false);
    records.DeleteValueLists(false);
    EXPECT_EQ(ListFields(records), CodeFields());
    EXPECT_TRUE(std::all_of(records.ValueLists().begin(), records.ValueLists().end(),
                            [](const CValueList& list) { return list.Values().empty(); }));

    // Code lists stay when other lists go, and removal never takes them.
    records.GetOrCreateValueList(FID_TEXT2);
    records.RemoveValueList(FID_WBS);
    records.RemoveValueList(FID_OUTLINE_CODE1);
    records.DeleteValueLists(false);
    EXPECT_EQ(ListFields(records), CodeFields());
    records.DeleteValueLists(true);
    EXPECT_TRUE(records.ValueLists().empty());
}

TEST_F(ProjectRecordsTest, ListsAreFoundReplacedAndEmptiedByField)
{
    CProjectRecords& records = MakeRecords();
    CValueList* list = records.GetOrCreateValueList(FID_TEXT1);
    list->AddValue("A", "first", false, false);
    list->SetDefaultValue("A");
    // Asking for an existing list gives back the same object but clears its values and its
    // default. Code that wants to read a list without emptying it has to use FindValueList.
    EXPECT_EQ(records.GetOrCreateValueList(FID_TEXT1), list);
    EXPECT_TRUE(list->Values().empty());
    EXPECT_TRUE(list->GetDefaultValue().empty());

    auto replacement = std::make_unique<CValueList>(FID_TEXT1);
    // Taken before the move, which leaves the unique_ptr null. The address then proves that the
    // records took over this very object instead of copying it.
    CValueList* raw = replacement.get();
    records.ReplaceValueList(std::move(replacement));
    EXPECT_EQ(records.FindValueList(FID_TEXT1), raw);
    const std::vector<int> fields = ListFields(records);
    // The replaced list must be gone, not just hidden behind the new one, so the field may occur
    // only once.
    EXPECT_EQ(std::count(fields.begin(), fields.end(), FID_TEXT1), 1);
    records.RemoveValueList(FID_TEXT1);
    EXPECT_EQ(records.FindValueList(FID_TEXT1), nullptr);
    records.RemoveValueList(FID_TEXT1); // nothing to remove
}

TEST_F(ProjectRecordsTest, DefaultsFillOnlyEmptyFields)
{
    CProjectRecords& records = MakeOutline({1});
    records.GetOrCreateValueList(FID_TEXT1)->SetDefaultValue("Open");
    records.GetOrCreateValueList(FID_TEXT2)->SetDefaultValue("Low");
    // Index 0 is the project row, so the first task of the outline is at index 1.
    CTaskData* task = records.GetTaskDataAt(1);
    task->SetText(FID_TEXT2, "High");
    // Text1 is empty and takes "Open", while Text2 already holds "High" and does not fall back to
    // "Low".
    records.ApplyValueListDefaults(task);
    EXPECT_EQ(task->GetText(FID_TEXT1), "Open");
    EXPECT_EQ(task->GetText(FID_TEXT2), "High");
}

TEST_F(ProjectRecordsTest, ChoicesFollowTheFieldType)
{
    CProjectRecords& records = MakeOutline({1});
    CValueList* list = records.GetOrCreateValueList(FID_TEXT1);
    list->AddValue("A", "", false, false);
    list->AddValue("B", "bee", false, false);
    list->SetRestricted(0);

    // The expected return value has no column of its own: ListFieldChoices returns true exactly
    // when it offers at least one choice, so it is derived from choices.
    struct Case {
        const char* name;
        int field;
        bool withEmpty;
        std::vector<std::string> choices;
        bool restrict;
    };
    // In the first case the unrestricted list without a default supplies the empty entry itself,
    // although withEmpty is false. For a flag that entry depends on withEmpty. A value with a
    // description is shown with both parts, so B and "bee" become "B - bee", while A stands alone.
    const Case cases[] = {
        {"text with a list", FID_TEXT1, false, {"", "A", "B - bee"}, false},
        {"flag", FID_FLAG1, true, {"", "Yes", "No"}, false},
        {"flag without the empty entry", FID_FLAG1, false, {"Yes", "No"}, false},
        {"WBS offers nothing", FID_WBS, true, {}, false},
        {"text without a list", FID_TEXT2, true, {}, false},
        {"number", 230 - 100, true, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both outputs start with values that no case expects, so a call that left either one
        // untouched would fail.
        std::vector<std::string> choices{"stale"};
        bool restrict = true;
        EXPECT_EQ(records.ListFieldChoices(c.field, choices, 1, restrict, c.withEmpty), !c.choices.empty());
        EXPECT_EQ(choices, c.choices);
        EXPECT_EQ(restrict, c.restrict);
    }

    // A default value: the list gives no empty entry itself, so one is put in front.
    list->SetDefaultValue("A");
    list->SetRestricted(1);
    std::vector<std::string> choices;
    bool restrict = false;
    records.ListFieldChoices(FID_TEXT1, choices, 1, restrict, false);
    EXPECT_EQ(choices, (std::vector<std::string>{"", "A", "B - bee"}));
    EXPECT_TRUE(restrict);

    // Enumerations are restricted to their texts.
    records.ListFieldChoices(FID_CONSTRAINT_TYPE, choices, 1, restrict, false);
    EXPECT_TRUE(restrict);
    // An assertion that ends the test, because choices[0] must not be read from an empty vector.
    ASSERT_EQ(choices.size(), 8u);
    EXPECT_EQ(choices[0], "As Soon As Possible");
}

// A list alone does not make a text field discrete: FID_TEXT2 has one, but it holds only a default
// and no values. FID_TEXT1 has no list yet while the table runs.
TEST_F(ProjectRecordsTest, DiscreteValuesDependOnTypeAndList)
{
    CProjectRecords& records = MakeRecords();
    records.GetOrCreateValueList(FID_TEXT2)->SetDefaultValue("x"); // a default and no values
    struct Case {
        int field;
        bool discrete;
    };
    const Case cases[] = {{FID_FLAG1, true}, {FID_CONSTRAINT_TYPE, true}, {FID_WBS, false}, {FID_CALENDAR, true},
                          {FID_TEXT1, false}, {FID_TEXT2, false}, {FID_DURATION, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(records.HasDiscreteValues(c.field), c.discrete);
    }
    records.GetOrCreateValueList(FID_TEXT1);
    // A newly made list with neither values nor a default does make the field discrete, unlike the
    // list of FID_TEXT2 that has a default only.
    EXPECT_TRUE(records.HasDiscreteValues(FID_TEXT1));
}

TEST_F(ProjectRecordsTest, TextFieldValuesComeOnceWhateverTheirCase)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    const char* texts[] = {"beta", "Alpha", "beta", "GAMMA"};
    for (int i = 0; i < 4; ++i)
        records.GetTaskDataAt(i + 1)->SetText(FID_TEXT1, texts[i]);
    // What the caller passes in stays in front and counts as already listed, so the GAMMA of task
    // 4 is dropped as a repeat of "gamma". The remaining texts follow sorted, with "beta" of tasks
    // 1 and 3 once.
    std::vector<std::string> values{"gamma"};
    records.ListTextFieldValues(values, FID_TEXT1);
    EXPECT_EQ(values, (std::vector<std::string>{"gamma", "Alpha", "beta"}));

    // The list's values come first, in list order, without an empty entry.
    CValueList* list = records.GetOrCreateValueList(FID_TEXT1);
    list->AddValue("Zeta", "", false, false);
    // Matches the "Alpha" of task 2 except for case, so the list's spelling wins and the task's is
    // left out. Only beta and GAMMA are then added from the tasks.
    list->AddValue("ALPHA", "", false, false);
    values.clear();
    records.ListTextFieldValues(values, FID_TEXT1);
    EXPECT_EQ(values, (std::vector<std::string>{"Zeta", "ALPHA", "beta", "GAMMA"}));
    EXPECT_TRUE(list->GetDefaultValue().empty());

    CAssertionCapture capture;
    values.clear();
    // A duration is no text field, so the call adds nothing and raises one assertion. The capture
    // is created after the valid calls to count this one alone.
    records.ListTextFieldValues(values, FID_DURATION);
    EXPECT_TRUE(values.empty());
    EXPECT_EQ(capture.Count(), 1);
}

TEST_F(ProjectRecordsTest, RefusedValuesNameTheirMessageUnlessSuppressedOnce)
{
    CProjectRecords& records = MakeRecords();
    struct Case {
        int field;
        int id;
    };
    const Case cases[] = {{FID_TEXT1, 254}, {FID_FLAG1, 260}, {35, 261}, {FID_DURATION, 262}, {FID_WORK, 262},
                          {5, 263},      {32, 265},        {49, 258}, {50, 259},           {47, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(records.GetInvalidValueMessageId(c.field), c.id);
    }
    // The suppression is used up by the next query: the first one answers 0, the second gives the
    // usual 254 again.
    records.SuppressNextInvalidMessage();
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_TEXT1), 0);
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_TEXT1), 254);
    // The project kind influences the answer too, so it is changed only after the table has been
    // checked.
    records.Settings().SetProjectKind(1);
    EXPECT_EQ(records.GetInvalidValueMessageId(FID_TEXT30), 267);
}

TEST_F(ProjectRecordsTest, ValueFormatsFollowTheInputType)
{
    CProjectRecords& records = MakeRecords();
    // The leftover entry must vanish, since ListValueFormats replaces the contents of the vector
    // and does not append to them.
    std::vector<std::string> formats{"stale"};
    records.ListValueFormats(formats, 6, 0);
    EXPECT_EQ(formats, (std::vector<std::string>{"No trailing zeroes (1.00 as 1)", "Keep trailing zeroes"}));
    records.ListValueFormats(formats, 0, FID_TEXT1);
    EXPECT_TRUE(formats.empty());
    std::vector<std::string> expected;
    // Takes the expected formats from the function that makes them, so a change of their wording
    // does not break this check.
    GetValueListDisplayFormats(expected, true);
    records.ListValueFormats(formats, 17, FID_WBS);
    EXPECT_EQ(formats, expected);
    for (int type : {1, 2, 3, 5, 7, 9, 12, 14, 15, 16}) {
        SCOPED_TRACE(type);
        records.ListValueFormats(formats, type, FID_CONSTRAINT_TYPE);
        EXPECT_FALSE(formats.empty());
    }
}

// Outline: 1 summary over 2 and 3 (summary over 4), then 5.
class ValueListTasksTest : public ProjectRecordsTest
{
protected:
    // The codes belong to tasks 1 to 5 in order, code i - 1 going to task i. The vector needs at
    // least five entries, because the index is not checked.
    CProjectRecords& MakeProject(const std::vector<const char*>& wbs)
    {
        CProjectRecords& records = MakeOutline({1, 2, 2, 3, 1});
        // Marks tasks 1 and 3 as summaries, which collecting the WBS summary codes depends on.
        records.RecomputeSummaryFlags();
        for (int i = 1; i <= 5; ++i) {
            records.GetTaskDataAt(i)->SetText(FID_NAME, "Task " + std::to_string(i));
            records.GetTaskDataAt(i)->SetText(FID_WBS, wbs[static_cast<std::size_t>(i - 1)]);
        }
        // Gives the project row values of its own, so that a collection which fails to skip index
        // 0 shows up by an extra entry.
        records.GetTaskDataAt(0)->SetText(FID_TEXT1, "project row");
        records.GetTaskDataAt(0)->SetText(FID_WBS, "0");
        return records;
    }
};

TEST_F(ValueListTasksTest, TextListsCollectTheTasksValuesButNotTheProjectRow)
{
    CProjectRecords& records = MakeProject({"1", "1.1", "1.2", "1.2.1", "2"});
    records.GetTaskDataAt(2)->SetText(FID_TEXT1, "b");
    records.GetTaskDataAt(4)->SetText(FID_TEXT1, "a");
    records.GetTaskDataAt(5)->SetText(FID_TEXT1, "b");
    // PrepareFetchedValueLists works on the fields named here, so they have to be set first.
    // FID_TEXT2 is named without any task having a value for it.
    records.FieldTexts().TextState().SetFetchedFieldIds({FID_TEXT1, FID_TEXT2});
    records.PrepareFetchedValueLists();
    const CValueList* list = records.FindValueList(FID_TEXT1);
    ASSERT_NE(list, nullptr);
    // Stored as met; the list offers them in ascending order.
    EXPECT_EQ(list->Values(), (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(list->GetOrder(), VLO_ASCENDING);
    EXPECT_EQ(list->GetRestricted(), 0);
    EXPECT_EQ(list->GetTitle(), "Text1");
    EXPECT_EQ(records.FindValueList(FID_TEXT2), nullptr); // no values: no list

    // The 99 must be cleared by the call. Tasks 1 and 3 have no text and are still not reported,
    // so an empty value does not count as missing from the list.
    std::vector<TaskKey> uids{99};
    EXPECT_TRUE(records.FindTasksNotInValueList(*list, uids));
    EXPECT_TRUE(uids.empty());
    records.GetTaskDataAt(3)->SetText(FID_TEXT1, "c");
    EXPECT_FALSE(records.FindTasksNotInValueList(*list, uids));
    EXPECT_EQ(uids, (std::vector<TaskKey>{3}));

    // Loading keeps what the list holds.
    CValueList* editable = records.FindValueList(FID_TEXT1);
    // No task uses "z", yet it survives loading, and the new "c" of task 3 is added behind it.
    editable->AddValue("z", "", false, false);
    EXPECT_TRUE(records.LoadValueListFromTasks(editable));
    EXPECT_EQ(editable->Values(), (std::vector<std::string>{"b", "a", "z", "c"}));
    CAssertionCapture capture;
    EXPECT_FALSE(records.LoadValueListFromTasks(nullptr));
    EXPECT_EQ(capture.Count(), 1);
}

TEST_F(ValueListTasksTest, WbsSummaryCodesComeInTaskOrderWithTheirPositions)
{
    CProjectRecords& records = MakeProject({"1", "1.1", "1.2", "1.2.1", "2"});
    records.GetTaskDataAt(5)->SetText(FID_WBS, "");
    std::vector<TaskKey> uids;
    std::vector<int> positions;
    records.CollectWbsSummaryCodes(uids, positions);
    EXPECT_EQ(uids, (std::vector<TaskKey>{1, 3}));
    // Runs parallel to uids and counts list entries from 1: task 3 has position 2 because its code
    // "1.2" is the second one. GetDescription below counts from 0 and gives the task's name.
    EXPECT_EQ(positions, (std::vector<int>{1, 2}));
    const CValueList* list = records.FindValueList(FID_WBS);
    std::vector<std::string> codes;
    list->GetFullCodes(codes);
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "1.2"}));
    EXPECT_EQ(list->GetDescription(1), "Task 3");

    // Collecting without keep takes the summaries only, and with generated codes drops the
    // codes that end in a generated suffix.
    CValueList* wbs = records.FindValueList(FID_WBS);
    records.CollectValueListEntries(false, *wbs);
    codes.clear();
    wbs->GetFullCodes(codes);
    EXPECT_EQ(codes, (std::vector<std::string>{"1"}));
    // Without generated codes the suffix rule no longer applies, so "1.2" of task 3 is collected
    // again.
    records.Settings().SetGenerateWbsCodes(0);
    records.CollectValueListEntries(false, *wbs);
    codes.clear();
    wbs->GetFullCodes(codes);
    EXPECT_EQ(codes, (std::vector<std::string>{"1", "1.2"}));
}

TEST_F(ValueListTasksTest, ConformedCodesDropDeletedOnesAndTakeTheNewMask)
{
    CProjectRecords& records = MakeProject({"", "", "", "", ""});
    const char* codes[] = {"a", "a.x", "b", "b.y", "c"};
    for (int i = 1; i <= 5; ++i)
        records.GetTaskDataAt(i)->SetText(FID_OUTLINE_CODE1, codes[i - 1]);
    CValueList current(FID_OUTLINE_CODE1);
    for (const char* code : codes)
        current.AddValue(code, "", false, false);
    // Copied from current, so both lists have the same codes and differ only in the two mask
    // levels set next.
    CValueList edited(current);
    edited.SetMaskRule(0, MST_UPPERCASE, U'-', 0);
    edited.SetMaskRule(1, MST_UPPERCASE, U'-', 0);
    // Deleting "b" also takes "b.y" below it, so tasks 3 and 4 end up without a code. The others
    // are rewritten by the mask: "a.x" becomes "A-X".
    records.ConformTaskCodes(edited, current, {"b"});
    std::vector<std::string> after;
    for (int i = 1; i <= 5; ++i)
        after.push_back(records.GetTaskDataAt(i)->GetText(FID_OUTLINE_CODE1));
    EXPECT_EQ(after, (std::vector<std::string>{"A", "A-X", "", "", "C"}));

    // A first WBS mask conforms the outline numbers of tasks without a code.
    CValueList currentWbs(FID_WBS);
    CValueList editedWbs(FID_WBS);
    editedWbs.SetMaskRule(0, MST_NUMBERS, U'-', 0);
    editedWbs.SetMaskRule(1, MST_NUMBERS, U'-', 0);
    editedWbs.SetMaskRule(2, MST_NUMBERS, U'-', 0);
    // Task 4 has no code, so its outline number 1.2.1 is used and gets the mask's separator. Three
    // mask levels are needed because the task lies three levels deep.
    records.ConformTaskCodes(editedWbs, currentWbs, {});
    EXPECT_EQ(records.GetTaskDataAt(4)->GetText(FID_WBS), "1-2-1");

    // Lists of different fields are a caller's error, but the work goes on.
    CAssertionCapture capture;
    records.ConformTaskCodes(edited, currentWbs, {});
    EXPECT_EQ(capture.Count(), 1);
}

} // namespace
