#include "records/WorkingSetFixture.h"
#include "records/StructureEdits.h"

#include "filters/definitions/GroupSpec.h"
#include "records/AssertionCapture.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::uint16_t>;
using Texts = std::vector<std::string>;
using Keys = std::vector<TaskKey>;

constexpr std::uint16_t kResourceNames = 49;
constexpr std::uint16_t kResourceInitials = 50;
constexpr std::uint16_t kResourceGroup = 113;
constexpr std::uint16_t kText1 = 51;
constexpr std::uint16_t kText2 = 54;
constexpr std::uint16_t kStart1 = 52;
constexpr std::uint16_t kOutlineCode3 = 230;
constexpr std::uint16_t kWbs = 16;

TEST(GroupValueTextTest, ParentCodes)
{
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
    EXPECT_EQ(FindStringNoCase("ärger", list), 2);
    EXPECT_EQ(FindStringNoCase("gamma", list), -1);
    EXPECT_EQ(FindStringNoCase("", list), -1);
}

TEST_F(WorkingSetTest, RowGroupValuesOfResourceAndTextGroupings)
{
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {kText1, kResourceNames});
    CTaskData* text = GroupRow(1, "No Text1");  // 1
    records.SetGroupRowField(kText1, text, "");
    CTaskData* ann = GroupRow(2, "Ann");         // 2
    records.SetGroupRowField(kText1, ann, "");
    records.SetGroupRowField(kResourceNames, ann, "1");
    TaskRow(3, 1);                               // 3
    CTaskData* blank = GroupRow(2, "No Resource"); // 4
    records.SetGroupRowField(kText1, blank, "");
    TaskRow(3, 2);                               // 5
    records.m_tasks[2]->m_assignments.clear();
    struct SCase {
        const char* name;
        int row;
        bool force;
        Fields fields;
        Texts texts;
    };
    const SCase cases[] = {
        {"blank resource group, forced", 4, true, {kText1, FID_TASK_RESOURCES}, {"", ""}},
        {"blank resource group", 4, false, {kText1}, {""}},
        {"named resource group", 2, false, {kText1, FID_TASK_RESOURCES}, {"", "1"}},
        {"text group", 1, false, {kText1}, {""}},
        {"no row", 9, true, {}, {}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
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
    StartSet(records, {kResourceGroup});
    CTaskData* group = GroupRow(1, "Builders");
    records.SetGroupRowField(kResourceGroup, group, "3[50%]\x07" "4");
    TaskRow(2, 1);
    Fields fields;
    Texts texts;
    records.GetRowGroupValues(1, fields, texts, false);
    EXPECT_EQ(fields, (Fields{FID_TASK_RESOURCES}));
    EXPECT_EQ(texts, (Texts{"3[50%]"}));
    records.m_workingSet.m_groupFields = {kResourceGroup, kResourceInitials};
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
    const SCase cases[] = {
        {"initials under resource names", {kResourceNames}, kResourceInitials, true},
        {"group under resource names", {kResourceNames}, kResourceGroup, true},
        {"assignment under resource names", {kResourceNames}, FID_TASK_RESOURCES, true},
        {"text under resource names", {kResourceNames}, kText1, false},
        {"a level's field", {kText1, kText2}, kText2, true},
        {"assignment without resource levels", {kText1, kText2}, FID_TASK_RESOURCES, false},
        {"resource field without resource levels", {kText1}, kResourceNames, false},
        {"the outline field", {kText1}, 102, true},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.m_workingSet.m_groupFields = c.grouping;
        EXPECT_EQ(records.IsGroupingField(c.field), c.grouping_field);
    }
    records.m_workingSet.m_groupFields = {kResourceNames};
    EXPECT_TRUE(records.IsGroupedByResourceField());
    records.m_workingSet.m_groupFields = {kText1, kText2};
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
    const SCase cases[] = {
        {"one outline code", {kOutlineCode3}, true, {kOutlineCode3, kOutlineCode3, kOutlineCode3, kOutlineCode3}},
        {"WBS", {kWbs}, true, {kWbs, kWbs, kWbs, kWbs}},
        {"two text levels", {kText1, kText2}, false, {244, kText1, kText2, 244}},
        {"one text level", {kText1}, false, {244, kText1, 244, 244}},
        {"outline code among others", {kText1, kOutlineCode3}, false, {244, kText1, kOutlineCode3, 244}},
        {"no grouping", {}, false, {244, 244, 244, 244}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        records.m_workingSet.m_groupFields = c.grouping;
        EXPECT_EQ(records.IsGroupedByCodeField(), c.byCode);
        if (!c.grouping.empty()) {
            EXPECT_EQ(records.IsCodeGroupingField(c.grouping[0]), c.byCode);
        }
        for (int level = 0; level < 4; ++level)
            EXPECT_EQ(records.GetGroupFieldOfLevel(level), c.levels[level]) << "level " << level;
    }
    StartSet(records, {kText1, kText2});
    GroupRow(1, "A");
    GroupRow(2, "A.x");
    EXPECT_EQ(records.GetRowGroupField(2), kText2);
    EXPECT_EQ(records.GetRowGroupField(0), 244);
    EXPECT_EQ(records.GetRowGroupField(7), 244) << "no row";
}

TEST_F(WorkingSetTest, GroupRecordsStoreTextFlagAndResourceValuesOnly)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {kText1});
    CTaskData* group = GroupRow(1, "A");
    CAssertionCapture capture;
    records.SetGroupRowField(kText1, group, "Walls");
    records.SetGroupRowField(FID_FLAG1, group, "Yes");
    records.SetGroupRowField(kResourceNames, group, "1\x07" "2");
    EXPECT_EQ(capture.Count(), 0);
    EXPECT_EQ(group->GetText(kText1), "Walls");
    EXPECT_EQ(group->GetFlag(FID_FLAG1), 1);
    EXPECT_EQ(group->m_assignments, "1\x07" "2");

    const CTaskData before(*group);
    records.SetGroupRowField(kStart1, group, "2024-05-01");
    EXPECT_EQ(capture.Count(), 1) << "a date cannot be stored";
    DateValue date;
    group->GetDate(kStart1, date);
    DateValue unchanged;
    before.GetDate(kStart1, unchanged);
    EXPECT_TRUE(DateValuesIdentical(date, unchanged));
    EXPECT_EQ(group->GetText(kText1), "Walls");

    records.SetGroupRowField(kText1, records.m_tasks[1], "x");
    EXPECT_EQ(records.m_tasks[1]->GetText(kText1), "") << "a task is no group record";
    records.SetGroupRowField(kText1, nullptr, "x");
    EXPECT_EQ(capture.Count(), 3);
}

TEST_F(WorkingSetTest, KeyTextsAndValueLists)
{
    CProjectRecords& records = MakeOutline({1});
    StartSet(records, {kResourceNames});
    CTaskData* group = GroupRow(1, "Ann, Bob");
    records.SetGroupRowField(kResourceNames, group, "1\x07" "2");
    records.SetGroupRowField(kText1, group, "Walls");
    records.m_transferListSeparator = U';';
    EXPECT_EQ(records.GetGroupKeyText(kResourceNames, group), "1;2");
    EXPECT_EQ(records.GetGroupKeyText(kText1, group), "Walls");
    records.m_transferListSeparator = U'·';
    EXPECT_EQ(records.GetGroupKeyText(kResourceGroup, group), "1·2");
    EXPECT_EQ(records.GetGroupKeyText(kText1, nullptr), "");
    Texts values;
    records.GetFieldValueList(kText1, group, values);
    EXPECT_EQ(values, (Texts{"Walls"}));
    records.GetFieldValueList(kText2, group, values);
    EXPECT_EQ(values, (Texts{""}));
    records.GetFieldValueList(kText1, nullptr, values);
    EXPECT_TRUE(values.empty());
}

TEST_F(WorkingSetTest, TaskCodeTextFallsBackToTheOutlineNumberForGeneratedWbs)
{
    CProjectRecords& records = MakeOutline({1, 2});
    CTaskData* task = records.m_tasks[2];
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, -1), "1.1");
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, 2), "1.1");
    task->SetText(102, "4.7");
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, -1), "4.7");
    task->SetText(kWbs, "A.1");
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, -1), "A.1");
    task->SetText(kWbs, "");
    records.m_generateWbsCodes = 0;
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, -1), "");
    records.m_generateWbsCodes = 1;
    records.m_linkedPlanPath = "plan.mpp";
    EXPECT_EQ(records.GetTaskCodeText(task, kWbs, -1), "") << "linked";
    EXPECT_EQ(records.GetTaskCodeText(task, kOutlineCode3, -1), "");
    EXPECT_EQ(records.GetTaskCodeText(nullptr, kWbs, -1), "");
}

TEST_F(WorkingSetTest, SavedGroupRowsRememberKeysPathsAndDuplicates)
{
    CProjectRecords& records = MakeOutline({1, 1});
    StartSet(records, {kText1, kResourceNames});
    CTaskData* walls = GroupRow(1, "Walls");      // 1
    records.SetGroupRowField(kText1, walls, "Walls");
    CTaskData* ann = GroupRow(2, "Ann");          // 2
    records.SetGroupRowField(kText1, ann, "Walls");
    records.SetGroupRowField(kResourceNames, ann, "1");
    TaskRow(3, 1, true);                          // 3
    CTaskData* bob = GroupRow(2, "Bob");          // 4
    records.SetGroupRowField(kText1, bob, "Walls");
    records.SetGroupRowField(kResourceNames, bob, "2");
    TaskRow(3, 1, true);                          // 5
    TaskRow(3, 2);                                // 6
    records.m_transferListSeparator = U',';

    CGroupSpec spec;
    spec.m_mode = CGroupSpec::MODE_GROUP;
    spec.m_sequence = {7, 8};
    spec.AddDuplicateRow(kFirstDummyTaskKey + 90, 9, kFirstDummyTaskKey + 91);
    records.SaveGroupRowsToGroupSpec(spec);
    EXPECT_EQ(spec.GetDuplicateRowDummyKeys(), (Keys{records.GetRowTaskKey(3), records.GetRowTaskKey(5)}));
    EXPECT_EQ(spec.GetDuplicateRowTaskKeys(), (Keys{1, 1}));
    EXPECT_EQ(spec.GetDuplicateRowParentKeys(), (Keys{ann->m_uniqueId, bob->m_uniqueId}));
    EXPECT_EQ(spec.GetGroupRowKeys(), (Keys{walls->m_uniqueId, ann->m_uniqueId, bob->m_uniqueId}));
    EXPECT_EQ(spec.GetGroupRowLevels(), (std::vector<std::uint16_t>{1, 2, 2}));
    EXPECT_EQ(spec.GetGroupRowTexts(), (Texts{"Walls", "1", "2"}));
    EXPECT_EQ(spec.m_sequence, (Keys{7, 8})) << "the sequence stays";

    // In outline mode every group row is known by the outline field's text.
    records.m_workingSet.m_outlineField = kText1;
    spec.m_mode = CGroupSpec::MODE_OUTLINE;
    records.SaveGroupRowsToGroupSpec(spec);
    EXPECT_EQ(spec.GetGroupRowTexts(), (Texts{"Walls", "Walls", "Walls"}));
}

} // namespace
