/*
 * Checks how group rows of the working set carry their grouping values and how questions about the
 * grouping are answered. A typical test builds an outline, starts the set with one field per
 * level, appends group and task rows in display order, and stores values on the group records
 * through SetGroupRowField. Later calls name rows by number, so the order of the GroupRow and
 * TaskRow calls matters: the first row added is row 1. Resource values are kept as an assignment
 * text whose entries are separated by character 7. The last test writes the rows into a group
 * specification.
 */
#include "records/WorkingSetFixture.h"
#include "records/StructureEdits.h"

#include "fielddefs/GroupSpec.h"
#include "records/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::uint16_t>;
using Texts = std::vector<std::string>;
using Keys = std::vector<TaskKey>;


TEST(GroupValueTextTest, ParentCodes)
{
    // The code is cut at its last dot, so "1.2.3" gives "1.2" and a trailing dot alone is removed
    // from "1.". Without a dot there is no parent and the result is empty.
    const std::pair<const char*, const char*> cases[] = {
        {"1.2.3", "1.2"}, {"7", ""}, {"", ""}, {"A.B", "A"}, {"1.", "1"},
    };
    for (const auto& [code, parent] : cases)
        EXPECT_EQ(GetParentCode(code), parent) << code;
}

TEST(GroupValueTextTest, FindStringIgnoresCase)
{
    const Texts list{"Alpha", "beta", "ÄRGER", "Beta"};
    EXPECT_EQ(FindStringNoCase("BETA", list), 1) << "the first equal entry";
    // "beta" at 1 and "Beta" at 3 both match, and the lower index is returned. The next check
    // shows that case is also ignored outside ASCII, for Ä and ä.
    EXPECT_EQ(FindStringNoCase("ärger", list), 2);
    EXPECT_EQ(FindStringNoCase("gamma", list), -1);
    EXPECT_EQ(FindStringNoCase("", list), -1);
}

TEST_F(WorkingSetTest, RowGroupValuesOfResourceAndTextGroupings)
{
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {FID_TEXT1, FID_RESOURCE_NAMES});
    CTaskData* text = GroupRow(1, "No Text1");  // 1
    records.SetGroupRowField(FID_TEXT1, text, "");
    CTaskData* ann = GroupRow(2, "Ann");         // 2
    records.SetGroupRowField(FID_TEXT1, ann, "");
    records.SetGroupRowField(FID_RESOURCE_NAMES, ann, "1");
    TaskRow(3, 1);                               // 3
    CTaskData* blank = GroupRow(2, "No Resource"); // 4
    records.SetGroupRowField(FID_TEXT1, blank, "");
    TaskRow(3, 2);                               // 5
    records.TaskList().Tasks()[2]->SetAssignments(std::string());
    struct SCase {
        const char* name;
        int row;
        bool force;
        Fields fields;
        Texts texts;
    };
    // Resource levels are reported as FID_TASK_RESOURCES, not as the field that was grouped by. A
    // blank resource value is left out unless forced, whereas a blank text value is listed in
    // either case. A row reports the levels down to its own, so row 1 has one entry and row 2 has
    // two.
    const SCase cases[] = {
        {"blank resource group, forced", 4, true, {FID_TEXT1, FID_TASK_RESOURCES}, {"", ""}},
        {"blank resource group", 4, false, {FID_TEXT1}, {""}},
        {"named resource group", 2, false, {FID_TEXT1, FID_TASK_RESOURCES}, {"", "1"}},
        {"text group", 1, false, {FID_TEXT1}, {""}},
        {"no row", 9, true, {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled beforehand, so that the case without a row proves the lists are emptied and the
        // others that they are not appended to.
        Fields fields{7};
        Texts texts{"x"};
        records.GetRowGroupValues(c.row, fields, texts, c.force);
        EXPECT_EQ(fields, c.fields);
        EXPECT_EQ(texts, c.texts);
    }
}

TEST_F(WorkingSetTest, RowGroupValuesTakeTheFirstResourceForAResourceGroup)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {FID_RESOURCE_GROUP});
    CTaskData* group = GroupRow(1, "Builders");
    // The literal is split after \x07 because a directly following 4 would be read as part of the
    // hexadecimal escape.
    records.SetGroupRowField(FID_RESOURCE_GROUP, group, "3[50%]\x07" "4");
    TaskRow(2, 1);
    Fields fields;
    Texts texts;
    // Grouped by resource group alone, the text is cut at the separator: of the two assignments
    // the first remains, with its bracketed part.
    records.GetRowGroupValues(1, fields, texts, false);
    EXPECT_EQ(fields, (Fields{FID_TASK_RESOURCES}));
    EXPECT_EQ(texts, (Texts{"3[50%]"}));
    // Changes the grouping but not the row or its stored value; the different answer comes from
    // the fields of the levels alone.
    records.Rows().WorkingSet().Rows().SetGroupFields({FID_RESOURCE_GROUP, FID_RESOURCE_INITIALS});
    records.GetRowGroupValues(1, fields, texts, false);
    EXPECT_EQ(texts, (Texts{"3[50%]\x07" "4"})) << "names or initials note the whole assignment";
}

TEST_F(WorkingSetTest, GroupingQuestions)
{
    CProjectRecords& records = MakeOutline({1});
    struct SCase {
        const char* name;
        Fields grouping;
        int field;
        bool grouping_field;
    };
    // One resource level is enough to make the other resource fields tried here, and the
    // assignment field, grouping fields as well. A text field counts when it is itself a level.
    // 102 counts although it is not among the levels.
    const SCase cases[] = {
        {"initials under resource names", {FID_RESOURCE_NAMES}, FID_RESOURCE_INITIALS, true},
        {"group under resource names", {FID_RESOURCE_NAMES}, FID_RESOURCE_GROUP, true},
        {"assignment under resource names", {FID_RESOURCE_NAMES}, FID_TASK_RESOURCES, true},
        {"text under resource names", {FID_RESOURCE_NAMES}, FID_TEXT1, false},
        {"a level's field", {FID_TEXT1, FID_TEXT2}, FID_TEXT2, true},
        {"assignment without resource levels", {FID_TEXT1, FID_TEXT2}, FID_TASK_RESOURCES, false},
        {"resource field without resource levels", {FID_TEXT1}, FID_RESOURCE_NAMES, false},
        {"the outline field", {FID_TEXT1}, 102, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.Rows().WorkingSet().Rows().SetGroupFields(c.grouping);
        EXPECT_EQ(records.IsGroupingField(c.field), c.grouping_field);
    }
    records.Rows().WorkingSet().Rows().SetGroupFields({FID_RESOURCE_NAMES});
    EXPECT_TRUE(records.IsGroupedByResourceField());
    records.Rows().WorkingSet().Rows().SetGroupFields({FID_TEXT1, FID_TEXT2});
    EXPECT_FALSE(records.IsGroupedByResourceField());
}

TEST_F(WorkingSetTest, GroupFieldOfEachLevel)
{
    CProjectRecords& records = MakeOutline({1});
    struct SCase {
        const char* name;
        Fields grouping;
        bool byCode;
        int levels[4]; // fields of levels 0 to 3
    };
    // A single code field supplies every level tested, since its one value spans the hierarchy.
    // Otherwise level 1 takes the first field, level 2 the second, and levels outside the list
    // give 244. A code field next to another field is treated like any ordinary level.
    const SCase cases[] = {
        {"one outline code",
         {FID_OUTLINE_CODE3},
         true,
         {FID_OUTLINE_CODE3, FID_OUTLINE_CODE3, FID_OUTLINE_CODE3, FID_OUTLINE_CODE3}},
        {"WBS", {FID_WBS}, true, {FID_WBS, FID_WBS, FID_WBS, FID_WBS}},
        {"two text levels", {FID_TEXT1, FID_TEXT2}, false, {244, FID_TEXT1, FID_TEXT2, 244}},
        {"one text level", {FID_TEXT1}, false, {244, FID_TEXT1, 244, 244}},
        {"outline code among others", {FID_TEXT1, FID_OUTLINE_CODE3}, false, {244, FID_TEXT1, FID_OUTLINE_CODE3, 244}},
        {"no grouping", {}, false, {244, 244, 244, 244}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.Rows().WorkingSet().Rows().SetGroupFields(c.grouping);
        EXPECT_EQ(records.IsGroupedByCodeField(), c.byCode);
        // With no grouping there is no first field to ask about, and indexing the empty list would
        // be undefined.
        if (!c.grouping.empty()) {
            EXPECT_EQ(records.IsCodeGroupingField(c.grouping[0]), c.byCode);
        }
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(records.GetGroupFieldOfLevel(level), c.levels[level]) << "level " << level;
    }
    // The row questions need real rows: row 2 has level 2 and so takes the second field. Row 0,
    // and a row number past the end, give 244.
    StartSet(records, {FID_TEXT1, FID_TEXT2});
    GroupRow(1, "A");
    GroupRow(2, "A.x");
    EXPECT_EQ(records.GetRowGroupField(2), FID_TEXT2);
    EXPECT_EQ(records.GetRowGroupField(0), 244);
    EXPECT_EQ(records.GetRowGroupField(7), 244) << "no row";
}

TEST_F(WorkingSetTest, GroupRecordsStoreTextFlagAndResourceValuesOnly)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {FID_TEXT1});
    CTaskData* group = GroupRow(1, "A");
    // Counts failures over the whole test, so the expected numbers add up: none after the valid
    // values, one after the date, three at the end.
    CAssertionCapture capture;
    records.SetGroupRowField(FID_TEXT1, group, "Walls");
    records.SetGroupRowField(FID_FLAG1, group, "Yes");
    records.SetGroupRowField(FID_RESOURCE_NAMES, group, "1\x07" "2");
    EXPECT_EQ(capture.Count(), 0);
    EXPECT_EQ(group->GetText(FID_TEXT1), "Walls");
    EXPECT_EQ(group->GetFlag(FID_FLAG1), 1);
    EXPECT_EQ(group->Assignments(), "1\x07" "2");

    // A copy taken before the refused date, to show that the record's own date is unchanged
    // afterwards.
    const CTaskData before(*group);
    records.SetGroupRowField(FID_START1, group, "2024-05-01");
    EXPECT_EQ(capture.Count(), 1) << "a date cannot be stored";
    DateValue date = group->GetDate(FID_START1);
    DateValue unchanged = before.GetDate(FID_START1);
    EXPECT_TRUE(DateValuesIdentical(date, unchanged));
    EXPECT_EQ(group->GetText(FID_TEXT1), "Walls");

    records.SetGroupRowField(FID_TEXT1, records.TaskList().Tasks()[1], "x");
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetText(FID_TEXT1), "") << "a task is no group record";
    records.SetGroupRowField(FID_TEXT1, nullptr, "x");
    // The task record and the null pointer each add one failure to the one from the date.
    EXPECT_EQ(capture.Count(), 3);
}

TEST_F(WorkingSetTest, KeyTextsAndValueLists)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {FID_RESOURCE_NAMES});
    CTaskData* group = GroupRow(1, "Ann, Bob");
    records.SetGroupRowField(FID_RESOURCE_NAMES, group, "1\x07" "2");
    records.SetGroupRowField(FID_TEXT1, group, "Walls");
    records.Settings().SetTransferListSeparator(U';');
    // The stored separator, character 7, is replaced by the transfer list separator when the text
    // is built, so a changed setting shows at once.
    EXPECT_EQ(records.GetGroupKeyText(FID_RESOURCE_NAMES, group), "1;2");
    EXPECT_EQ(records.GetGroupKeyText(FID_TEXT1, group), "Walls");
    records.Settings().SetTransferListSeparator(U'·');
    // Asked for another resource field than the one written: both read the same assignment text.
    EXPECT_EQ(records.GetGroupKeyText(FID_RESOURCE_GROUP, group), "1·2");
    EXPECT_EQ(records.GetGroupKeyText(FID_TEXT1, nullptr), "");
    Texts values;
    records.GetFieldValueList(FID_TEXT1, group, values);
    EXPECT_EQ(values, (Texts{"Walls"}));
    // An empty value and a missing record differ: an unset field gives a list with one empty text,
    // a null record an empty list. In both cases the former contents of the list are gone.
    records.GetFieldValueList(FID_TEXT2, group, values);
    EXPECT_EQ(values, (Texts{""}));
    records.GetFieldValueList(FID_TEXT1, nullptr, values);
    EXPECT_TRUE(values.empty());
}

TEST_F(WorkingSetTest, TaskCodeTextFallsBackToTheOutlineNumberForGeneratedWbs)
{
    CProjectRecords& records = MakeOutline({1, 2});
    // The second task of the outline, at level 2 below the first, hence the computed number 1.1.
    CTaskData* task = records.TaskList().Tasks()[2];
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, -1), "1.1");
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, 2), "1.1");
    // An outline number stored on the task takes precedence over the one computed from its
    // position, and a WBS text of its own takes precedence over both.
    task->SetText(FID_OUTLINE_NUMBER, "4.7");
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, -1), "4.7");
    task->SetText(FID_WBS, "A.1");
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, -1), "A.1");
    task->SetText(FID_WBS, "");
    // With the WBS text cleared, the outline number 4.7 would show again; switching generation off
    // leaves the code empty.
    records.Settings().SetGenerateWbsCodes(0);
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, -1), "");
    // Generation is switched back on so that the linked plan path is the one reason left for the
    // empty result.
    records.Settings().SetGenerateWbsCodes(1);
    records.Settings().SetLinkedPlanPath("plan.mpp");
    EXPECT_EQ(records.GetTaskCodeText(task, FID_WBS, -1), "") << "linked";
    EXPECT_EQ(records.GetTaskCodeText(task, FID_OUTLINE_CODE3, -1), "");
    EXPECT_EQ(records.GetTaskCodeText(nullptr, FID_WBS, -1), "");
}

TEST_F(WorkingSetTest, SavedGroupRowsRememberKeysPathsAndDuplicates)
{
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {FID_TEXT1, FID_RESOURCE_NAMES});
    CTaskData* walls = GroupRow(1, "Walls");      // 1
    records.SetGroupRowField(FID_TEXT1, walls, "Walls");
    CTaskData* ann = GroupRow(2, "Ann");          // 2
    records.SetGroupRowField(FID_TEXT1, ann, "Walls");
    records.SetGroupRowField(FID_RESOURCE_NAMES, ann, "1");
    // Task 1 appears under both Ann and Bob. The true argument marks these rows as duplicates,
    // each with a row key of its own that differs from the task's key; row 6 is an ordinary row
    // and is not listed below.
    TaskRow(3, 1, true);                          // 3
    CTaskData* bob = GroupRow(2, "Bob");          // 4
    records.SetGroupRowField(FID_TEXT1, bob, "Walls");
    records.SetGroupRowField(FID_RESOURCE_NAMES, bob, "2");
    TaskRow(3, 1, true);                          // 5
    TaskRow(3, 2);                                // 6
    records.Settings().SetTransferListSeparator(U',');

    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.SetSequence({7, 8});
    // An older duplicate entry, put in to show that saving replaces the list and does not add to
    // it.
    spec.AddDuplicateRow(kFirstDummyTaskKey + 90, 9, kFirstDummyTaskKey + 91);
    records.SaveGroupRowsToGroupSpec(spec);
    EXPECT_EQ(spec.GetDuplicateRowDummyKeys(), (Keys{records.GetRowTaskKey(3), records.GetRowTaskKey(5)}));
    EXPECT_EQ(spec.GetDuplicateRowTaskKeys(), (Keys{1, 1}));
    // The parent of a duplicate is the group row above it, which tells the two appearances of the
    // same task apart.
    EXPECT_EQ(spec.GetDuplicateRowParentKeys(), (Keys{ann->UniqueId(), bob->UniqueId()}));
    EXPECT_EQ(spec.GetGroupRowKeys(), (Keys{walls->UniqueId(), ann->UniqueId(), bob->UniqueId()}));
    EXPECT_EQ(spec.GetGroupRowLevels(), (std::vector<std::uint16_t>{1, 2, 2}));
    // Each group row is saved with the value of its own level's field: the text for Walls at level
    // 1, the assignment for Ann and Bob at level 2.
    EXPECT_EQ(spec.GetGroupRowTexts(), (Texts{"Walls", "1", "2"}));
    EXPECT_EQ(spec.GetSequence(), (Keys{7, 8})) << "the sequence stays";

    // In outline mode every group row is known by the outline field's text.
    records.Rows().WorkingSet().Rows().SetOutlineField(FID_TEXT1);
    // The spec is saved a second time without being cleared. Ann and Bob now give "Walls" because
    // that is the text stored for FID_TEXT1 on their records too.
    spec.SetMode(CGroupSpec::MODE_OUTLINE);
    records.SaveGroupRowsToGroupSpec(spec);
    EXPECT_EQ(spec.GetGroupRowTexts(), (Texts{"Walls", "Walls", "Walls"}));
}

} // namespace
