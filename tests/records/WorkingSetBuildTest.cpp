#include "fielddefs/GroupSpec.h"
#include "records/AssertionCapture.h"
#include "records/ProjectRecordsFixture.h"
#include "records/TaskParents.h"
#include "structure/ValueList.h"
#include "support/TestSupport.h"

#include <algorithm>

#include <chrono>
#include <string>
#include <vector>

// Building the working task set from a grouping: rows, captions, levels, dummy keys kept across
// rebuilds, the manual sequence and filtered rows.

namespace {

const std::string kSep(1, '\x07');

// Each row as "level caption" (group rows) or "level #id" (task rows), rows 1 onwards.
std::vector<std::string> RowTexts(const CProjectRecords& records)
{
    std::vector<std::string> texts;
    for (int row = 1; row < records.Rows().GetRowCount(); ++row) {
        const CTaskData* record = records.GetRowTaskRecord(row);
        std::string text = std::to_string(records.GetRowLevel(row)) + " ";
        text += IsDummyTaskKey(record->UniqueId()) ? record->GetText(FID_NAME) : "#" + std::to_string(record->Id());
        texts.push_back(text);
    }
    return texts;
}

std::vector<TaskKey> RowKeys(const CProjectRecords& records)
{
    std::vector<TaskKey> keys;
    for (int row = 1; row < records.Rows().GetRowCount(); ++row)
        keys.push_back(records.GetRowTaskKey(row));
    return keys;
}

CGroupSpec GroupBy(std::vector<std::uint16_t> fields)
{
    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_GROUP);
    spec.SetGroupOrders(std::vector<std::uint16_t>(fields.size(), CGroupSpec::ORDER_ASCENDING));
    spec.SetBlankLabels(std::vector<std::string>(fields.size(), "(none)"));
    spec.SetGroupFields(std::move(fields));
    return spec;
}

} // namespace

class WorkingSetBuildTest : public ProjectRecordsTest
{
protected:
    // Tasks 1.. at level 1 with Text1 and Text2 values.
    CProjectRecords& MakeTexts(const std::vector<std::pair<std::string, std::string>>& texts)
    {
        CProjectRecords& records = MakeOutline(std::vector<int>(texts.size(), 1));
        for (std::size_t i = 0; i < texts.size(); ++i) {
            records.TaskList().Tasks()[i + 1]->SetText(FID_TEXT1, texts[i].first);
            records.TaskList().Tasks()[i + 1]->SetText(FID_TEXT2, texts[i].second);
        }
        return records;
    }
};

TEST_F(WorkingSetBuildTest, SortByNameComparesTrailingNumbersAndIgnoresCase)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1});
    const char* names[] = {"Task 10", "task 3", "Task 9", "Task 3"};
    for (int i = 0; i < 4; ++i)
        records.TaskList().Tasks()[static_cast<std::size_t>(i + 1)]->SetText(FID_NAME, names[i]);
    std::vector<CTaskData*> sorted;
    records.PreSortTasks(sorted, FID_NAME, false, FID_BLANK, false, FID_BLANK, false);
    ASSERT_EQ(sorted.size(), 4u);
    EXPECT_EQ(sorted[3]->GetText(FID_NAME), "Task 10");
    EXPECT_EQ(sorted[2]->GetText(FID_NAME), "Task 9");
    // The ID sort alone keeps the outline, reversed when descending.
    records.PreSortTasks(sorted, FID_ID, true, FID_BLANK, false, FID_BLANK, false);
    EXPECT_EQ(sorted.front(), records.TaskList().Tasks()[4]);
    EXPECT_EQ(sorted.back(), records.TaskList().Tasks()[1]);
}

// A date sort puts the tasks without the date after all others ascending and before them
// descending; tasks equal in the key keep their outline order.
TEST_F(WorkingSetBuildTest, DateSortPutsTasksWithoutTheDateLastAscendingAndFirstDescending)
{
    CProjectRecords& records = MakeOutline({1, 1, 1, 1, 1});
    const DateValue dates[] = {MakeDateValue(2024, 1, 10), DateValue::Empty(), MakeDateValue(2024, 1, 5),
                               DateValue::Empty(), MakeDateValue(2024, 1, 10)};
    for (int i = 0; i < 5; ++i)
        records.TaskList().Tasks()[static_cast<std::size_t>(i + 1)]->SetDate(FID_START, dates[i]);
    struct Case {
        bool descending;
        std::vector<int> ids;
    };
    const Case cases[] = {{false, {3, 1, 5, 2, 4}}, {true, {2, 4, 1, 5, 3}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.descending ? "descending" : "ascending");
        std::vector<CTaskData*> sorted;
        records.PreSortTasks(sorted, FID_START, c.descending, FID_BLANK, false, FID_BLANK, false);
        std::vector<int> ids;
        for (const CTaskData* task : sorted)
            ids.push_back(task->Id());
        EXPECT_EQ(ids, c.ids);

        // The grouped build shows them in that order.
        CGroupSpec spec = GroupBy({FID_TEXT1});
        spec.SetSortField(0, FID_START);
        spec.SetSortDescending(0, c.descending);
        records.CreateWorkingTaskSet(spec);
        std::vector<std::string> rows = {"1 (none)"};
        for (const int id : c.ids)
            rows.push_back("2 #" + std::to_string(id));
        EXPECT_EQ(RowTexts(records), rows);
    }
}

TEST_F(WorkingSetBuildTest, GroupsByOneAndTwoFieldsWithBlankGroupsAndStatusTexts)
{
    struct Case {
        std::vector<std::uint16_t> fields;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {{FID_TEXT1}, {"1 A", "2 #2", "2 #4", "1 b", "2 #1", "1 (none)", "2 #3"}},
        {{FID_TEXT1, FID_TEXT2},
         {"1 A", "2 x", "3 #4", "2 y", "3 #2", "1 b", "2 x", "3 #1", "1 (none)", "2 (none)", "3 #3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields.size());
        CProjectRecords& records = MakeTexts({{"b", "x"}, {"A", "y"}, {"", ""}, {"a", "X"}});
        CGroupSpec spec = GroupBy(c.fields);
        m_ui.statusTexts.clear();
        records.CreateWorkingTaskSet(spec);
        EXPECT_EQ(RowTexts(records), c.rows);
        const std::vector<std::string> status = {"Creating working task set", "Pre-Sorting",
                                                 "Creating working task set", "Creating working task set (multi-field)",
                                                 "Ready", "restoring manual sequence", "identifying dummy uids",
                                                 "Ready"};
        EXPECT_EQ(m_ui.statusTexts, status);
        EXPECT_EQ(records.Rows().WorkingSet().Rows().OutlineField(), FID_OUTLINE_NUMBER);
    }
}

TEST_F(WorkingSetBuildTest, ResourceGroupingShowsATaskUnderEachResourceWithItsOwnKey)
{
    CProjectRecords& records = MakeOutline({1, 1});
    records.Resources().SetResource(3, 1, "Ann", "A", "");
    records.Resources().SetResource(7, 2, "Bob", "B", "");
    records.TaskList().Tasks()[1]->SetAssignments("3" + kSep + "7");
    CGroupSpec spec = GroupBy({FID_RESOURCE_NAMES});
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 Ann", "2 #1", "1 Bob", "2 #1", "1 (none)", "2 #2"}));
    const std::vector<TaskKey> keys = RowKeys(records);
    EXPECT_TRUE(IsDummyTaskKey(keys[1]));
    EXPECT_TRUE(IsDummyTaskKey(keys[3]));
    EXPECT_NE(keys[1], keys[3]);
    EXPECT_EQ(keys[5], 2u);
    EXPECT_EQ(records.GetRealTaskKey(keys[3]), 1u);
}

// Resource Group then Resource Names: the names under each group are that group's resources
// (no blank group below a named group); resources without a group and tasks without resources
// fall in the blank groups; with show-empty a resource without tasks keeps its row.
// The parents of all rows in one pass answer what GetParentRow answers row by row, over the
// outline itself and over working sets whose rows are groups, tasks under them and a task shown
// under two resources (the task list's own parents would name other rows there).
TEST_F(WorkingSetBuildTest, EveryRowsParentInOnePassIsTheParentRowOfEachRow)
{
    struct Case {
        const char* name;
        std::vector<std::uint16_t> fields; // none: the outline without a working set
        bool resources;
    };
    const Case cases[] = {
        {"outline", {}, false},
        {"one field", {FID_TEXT1}, false},
        {"two fields", {FID_TEXT1, FID_TEXT2}, false},
        {"resources", {FID_RESOURCE_NAMES}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOutline({1, 2, 3, 2, 1, 2, 1, 2, 2});
        const char* texts[] = {"b", "a", "", "a", "b", "c", "", "a", "c"};
        for (std::size_t i = 0; i < 9; ++i) {
            records.TaskList().Tasks()[i + 1]->SetText(FID_TEXT1, texts[i]);
            records.TaskList().Tasks()[i + 1]->SetText(FID_TEXT2, texts[8 - i]);
        }
        if (c.resources) {
            records.Resources().SetResource(3, 1, "Ann", "A", "");
            records.Resources().SetResource(7, 2, "Bob", "B", "");
            records.TaskList().Tasks()[3]->SetAssignments("3" + kSep + "7");
            records.TaskList().Tasks()[6]->SetAssignments("7");
        }
        if (!c.fields.empty()) {
            CGroupSpec spec = GroupBy(c.fields);
            records.CreateWorkingTaskSet(spec);
        }
        ASSERT_EQ(records.Rows().HasWorkingSetRows(), !c.fields.empty());
        std::vector<int> expected;
        for (int row = 0; row < records.Rows().GetRowCount(); ++row)
            expected.push_back(records.GetParentRow(row));
        EXPECT_EQ(RowParentIndexes(records.Rows()), expected);
    }
}

TEST_F(WorkingSetBuildTest, ResourceGroupWithDependentNamesLevel)
{
    struct Case {
        const char* name;
        bool showEmpty;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"occurring groups",
         false,
         {"1 Dev", "2 Ann", "3 #1", "2 Cy", "3 #2", "1 Ops", "2 Bob", "3 #1", "1 (none)", "2 Dee", "3 #3", "2 (none)",
          "3 #4"}},
        {"show empty",
         true,
         {"1 Dev", "2 Ann", "3 #1", "2 Cy", "3 #2", "1 Ops", "2 Bob", "3 #1", "2 Eve", "1 (none)", "2 Dee", "3 #3",
          "2 (none)", "3 #4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOutline({1, 1, 1, 1});
        records.Resources().SetResource(3, 1, "Ann", "A", "Dev");
        records.Resources().SetResource(7, 2, "Bob", "B", "Ops");
        records.Resources().SetResource(9, 3, "Cy", "C", "Dev");
        records.Resources().SetResource(11, 4, "Dee", "D", "");
        records.Resources().SetResource(13, 5, "Eve", "E", "Ops");
        records.TaskList().Tasks()[1]->SetAssignments("3" + kSep + "7");
        records.TaskList().Tasks()[2]->SetAssignments("9");
        records.TaskList().Tasks()[3]->SetAssignments("11");
        CGroupSpec spec = GroupBy({FID_RESOURCE_GROUP, FID_RESOURCE_NAMES});
        spec.SetShowEmpty(c.showEmpty);
        CAssertionCapture log;
        records.CreateWorkingTaskSet(spec);
        EXPECT_EQ(log.Count(), 0);
        EXPECT_EQ(RowTexts(records), c.rows);
        // Task 1's two appearances have dummy keys of their own, both standing for it.
        const std::vector<TaskKey> keys = RowKeys(records);
        std::vector<TaskKey> shown;
        for (std::size_t row = 0; row < keys.size(); ++row) {
            if (c.rows[row] == "3 #1")
                shown.push_back(keys[row]);
        }
        ASSERT_EQ(shown.size(), 2u);
        EXPECT_NE(shown[0], shown[1]);
        for (const TaskKey key : shown) {
            EXPECT_TRUE(IsDummyTaskKey(key));
            EXPECT_EQ(records.GetRealTaskKey(key), 1u);
        }
        // A rebuild finds every group row and duplicate row again by its path.
        records.CreateWorkingTaskSet(spec);
        EXPECT_EQ(RowKeys(records), keys);
    }
}

// A flag-group field collects the tasks whose flag is set in a group of its own, right after
// the project row and named by the field's title (its alias when it has one), in both kinds
// of build; a field that is no flag is refused with an assertion line and groups nothing.
TEST_F(WorkingSetBuildTest, FlagGroupHoldsTheFlaggedTasksFirst)
{
    struct Case {
        const char* name;
        int mode;
        int flagField;
        std::string alias;
        std::vector<std::string> rows;
        int assertions;
    };
    const Case cases[] = {
        {"group", CGroupSpec::MODE_GROUP, FID_FLAG1, "",
         {"1 Flag1", "2 #1", "2 #4", "1 a", "2 #3", "1 b", "2 #2"}, 0},
        {"group, alias", CGroupSpec::MODE_GROUP, FID_FLAG1, "Urgent",
         {"1 Urgent", "2 #1", "2 #4", "1 a", "2 #3", "1 b", "2 #2"}, 0},
        {"outline", CGroupSpec::MODE_OUTLINE, FID_FLAG1, "",
         {"1 Flag1", "2 #1", "2 #4", "1 a", "2 #3", "1 b", "2 #2"}, 0},
        {"not a flag", CGroupSpec::MODE_GROUP, FID_TEXT2, "",
         {"1 a", "2 #1", "2 #3", "1 b", "2 #2", "1 (none)", "2 #4"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeTexts({{"a", ""}, {"b", ""}, {"a", ""}, {"", ""}});
        records.TaskList().Tasks()[1]->SetFlag(FID_FLAG1, 1);
        records.TaskList().Tasks()[4]->SetFlag(FID_FLAG1, 1);
        if (!c.alias.empty())
            records.SetFieldAlias(c.alias, FID_FLAG1);
        CGroupSpec spec = GroupBy({FID_TEXT1});
        spec.SetMode(c.mode);
        spec.SetOutlineField(FID_TEXT1);
        spec.SetOutlineBlankLabel("(none)");
        spec.SetFlagGroupField(c.flagField);
        CAssertionCapture log;
        records.CreateWorkingTaskSet(spec);
        EXPECT_EQ(log.Count(), c.assertions);
        EXPECT_EQ(RowTexts(records), c.rows);
        if (c.assertions == 0) {
            const CTaskData* group = records.GetRowTaskRecord(1);
            EXPECT_NE(group->GetFlag(FID_FLAG1), 0);
            EXPECT_EQ(records.Rows().WorkingSet().Rows().FlagGroupField(), FID_FLAG1);
            EXPECT_EQ(records.Rows().WorkingSet().Rows().FlagGroupKey(), group->UniqueId());
        } else {
            EXPECT_EQ(records.Rows().WorkingSet().Rows().FlagGroupField(), FID_BLANK);
        }
    }
}

TEST_F(WorkingSetBuildTest, RebuildsKeepDummyKeysAndFilteredTasksGetTheirsBack)
{
    CProjectRecords& records = MakeOutline({1, 1, 1});
    records.Resources().SetResource(3, 1, "Ann", "A", "");
    records.Resources().SetResource(7, 2, "Bob", "B", "");
    records.TaskList().Tasks()[1]->SetAssignments("3" + kSep + "7");
    records.TaskList().Tasks()[2]->SetAssignments("7");
    CGroupSpec spec = GroupBy({FID_RESOURCE_NAMES});
    records.CreateWorkingTaskSet(spec);
    const std::vector<TaskKey> before = RowKeys(records);

    // An edit of an unrelated task (a new group "Cy" sorts before nothing it displaces).
    records.TaskList().Tasks()[3]->SetText(FID_TEXT1, "edited");
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowKeys(records), before);

    // Task 1 filtered out for one build, shown at the next.
    records.SetFilterActive(true);
    records.TaskList().Tasks()[1]->SetFilterHits(1);
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(records.FindRowOfTaskKey(1), -1);
    records.SetFilterActive(false);
    records.TaskList().Tasks()[1]->SetFilterHits(0);
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowKeys(records), before);
}

TEST_F(WorkingSetBuildTest, NewDummyKeysStartAboveTheRemembered)
{
    CProjectRecords& records = MakeTexts({{"a", ""}});
    CGroupSpec spec = GroupBy({FID_TEXT1});
    spec.AddGroupRow(0x7FC00003u, 1, "gone");
    spec.AddDuplicateRow(0x7FC00007u, 99, 0x7FC00003u);
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowKeys(records).front(), 0x7FC00008u);
    // The unmatched duplicate row stays remembered for later.
    EXPECT_EQ(spec.GetDuplicateRowDummyKeys(), std::vector<std::uint32_t>{0x7FC00007u});
}

TEST_F(WorkingSetBuildTest, ManualSequenceSurvivesRebuildsAndSortChangesKeepOnlyGroupOrder)
{
    CProjectRecords& records = MakeTexts({{"a", ""}, {"a", ""}, {"b", ""}});
    CGroupSpec spec = GroupBy({FID_TEXT1});
    records.CreateWorkingTaskSet(spec);
    const std::vector<TaskKey> keys = RowKeys(records);  // a, #1, #2, b, #3
    // Group b first, then task 2 above task 1.
    spec.SetSequence({keys[3], 3, keys[0], 2, 1});
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 b", "2 #3", "1 a", "2 #2", "2 #1"}));
    EXPECT_TRUE(records.Rows().WorkingSet().Rows().IsManualSequence());
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 b", "2 #3", "1 a", "2 #2", "2 #1"}));

    records.Rows().WorkingSet().Rows().SetResortRequest(2);
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 b", "2 #3", "1 a", "2 #1", "2 #2"}));
    EXPECT_EQ(records.Rows().WorkingSet().Rows().ResortRequest(), 0);
}

TEST_F(WorkingSetBuildTest, OutlineByWbsNeedsAManualCodeList)
{
    CProjectRecords& records = MakeOutline({1, 2, 2, 1});
    CGroupSpec spec;
    spec.SetMode(CGroupSpec::MODE_OUTLINE);
    spec.SetOutlineField(FID_WBS);
    spec.SetOutlineBlankLabel("(no code)");
    records.CreateWorkingTaskSet(spec);
    EXPECT_FALSE(records.Rows().HasWorkingSetRows());
    EXPECT_EQ(records.Rows().WorkingSet().Rows().OutlineField(), FID_WBS);

    records.Settings().SetGenerateWbsCodes(0);
    records.TaskList().Tasks()[1]->SetFlag(FID_SUMMARY, 1);
    records.TaskList().Tasks()[1]->SetText(FID_NAME, "Phase");
    const char* codes[] = {"1", "1.1", "1.2", "2"};
    for (int i = 0; i < 4; ++i)
        records.TaskList().Tasks()[static_cast<std::size_t>(i + 1)]->SetText(FID_WBS, codes[i]);
    records.CreateWorkingTaskSet(spec);
    // The summary tasks' codes make the groups (names as captions); each task stands under its
    // parent code's row, top-level tasks directly under the project row.
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 #4", "1 Phase", "2 #2", "2 #3"}));
}

TEST_F(WorkingSetBuildTest, ShowEmptyOverManyCombinationsStillDropsEmptyGroups)
{
    CProjectRecords& records = MakeTexts({{"v3", "w5"}});
    records.TaskList().Tasks()[1]->SetText(FID_TEXT3, "u1");
    const std::pair<int, int> lists[] = {{FID_TEXT1, 20}, {FID_TEXT2, 20}, {FID_TEXT3, 10}};
    for (const auto& [field, count] : lists) {
        CValueList* list = records.GetOrCreateValueList(field);
        for (int v = 0; v < count; ++v)
            list->AddValue((field == FID_TEXT1 ? "v" : field == FID_TEXT2 ? "w" : "u") + std::to_string(v), "", false, false);
    }
    CGroupSpec spec = GroupBy({FID_TEXT1, FID_TEXT2, FID_TEXT3});
    spec.SetShowEmpty(true);
    records.CreateWorkingTaskSet(spec);
    EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 v3", "2 w5", "3 u1", "4 #1"}));
}

// Show-empty keeps every combination of the levels' values up to 2000 combinations of the
// value lists and is switched off above: then only the groups some task falls in are made,
// handing out their dummy keys one after the other.
TEST_F(WorkingSetBuildTest, ShowEmptyIsSwitchedOffAbove2000Combinations)
{
    struct Case {
        int secondListSize;
        int rows;  // rows after row 0
    };
    // Every level has its list's values and the blank value: 21 groups at level 1, each with
    // (size + 1) groups at level 2; one task row.
    const Case cases[] = {{100, 21 + 21 * 101 + 1}, {101, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondListSize);
        CProjectRecords& records = MakeTexts({{"v3", "w5"}});
        CValueList* first = records.GetOrCreateValueList(FID_TEXT1);
        for (int v = 0; v < 20; ++v)
            first->AddValue("v" + std::to_string(v), "", false, false);
        CValueList* second = records.GetOrCreateValueList(FID_TEXT2);
        for (int v = 0; v < c.secondListSize; ++v)
            second->AddValue("w" + std::to_string(v), "", false, false);
        CGroupSpec spec = GroupBy({FID_TEXT1, FID_TEXT2});
        spec.SetShowEmpty(true);
        records.CreateWorkingTaskSet(spec);
        ASSERT_EQ(records.Rows().GetRowCount() - 1, c.rows);
        if (c.rows == 3) {
            EXPECT_EQ(RowTexts(records), (std::vector<std::string>{"1 v3", "2 w5", "3 #1"}));
            EXPECT_EQ(RowKeys(records), (std::vector<TaskKey>{kFirstDummyTaskKey, kFirstDummyTaskKey + 1, 1}));
        }
    }
}

TEST_F(WorkingSetBuildTest, DistinctValuesOnEveryLevelMakeOnlyTheGroupsTasksFallIn)
{
    const int count = 100000;
    CProjectRecords& records = MakeOutline(std::vector<int>(count, 1));
    for (int i = 1; i <= count; ++i) {
        records.TaskList().Tasks()[static_cast<std::size_t>(i)]->SetText(FID_NAME, "n" + std::to_string(i));
        records.TaskList().Tasks()[static_cast<std::size_t>(i)]->SetText(FID_TEXT1, "t" + std::to_string(i));
    }
    CGroupSpec spec = GroupBy({FID_NAME, FID_TEXT1});
    const auto start = std::chrono::steady_clock::now();
    records.CreateWorkingTaskSet(spec);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(records.Rows().GetRowCount(), 1 + 3 * count);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::seconds>(elapsed).count(), 30 * tvtest::kSanitizerSlowdown);
}

TEST_F(WorkingSetBuildTest, GroupsMadeOnlyWhereTasksFallEqualEveryCombinationLessTheEmptyOnes)
{
    // Three levels of few values (ties, blanks, case variants), each order in turn.
    const int count = 300;
    CProjectRecords& records = MakeOutline(std::vector<int>(count, 1));
    for (int i = 1; i <= count; ++i) {
        CTaskData* task = records.TaskList().Tasks()[static_cast<std::size_t>(i)];
        task->SetText(FID_NAME, "Task " + std::to_string(i % 17));
        task->SetText(FID_TEXT1, i % 7 == 0 ? "" : (i % 2 ? "v" : "V") + std::to_string(i % 5));
        task->SetText(FID_TEXT2, i % 11 == 0 ? "" : "w" + std::to_string(i * 7 % 9));
        task->SetText(FID_TEXT3, "u" + std::to_string(i * 3 % 13));
    }
    for (const std::uint16_t order : {CGroupSpec::ORDER_ASCENDING, CGroupSpec::ORDER_DESCENDING, CGroupSpec::ORDER_USE}) {
        SCOPED_TRACE(order);
        CGroupSpec spec = GroupBy({FID_TEXT1, FID_TEXT2, FID_TEXT3});
        spec.SetGroupOrders({order, CGroupSpec::ORDER_ASCENDING, order});
        spec.SetSortField(0, FID_NAME);
        spec.SetShowEmpty(true);
        records.CreateWorkingTaskSet(spec);
        const int everyCombination = records.Rows().GetRowCount();
        records.RemoveEmptyGroupRows();
        const std::vector<std::string> reference = RowTexts(records);
        EXPECT_GT(everyCombination, records.Rows().GetRowCount());

        CGroupSpec occurring = GroupBy({FID_TEXT1, FID_TEXT2, FID_TEXT3});
        occurring.SetGroupOrders(spec.GetGroupOrders());
        occurring.SetSortField(0, FID_NAME);
        records.CreateWorkingTaskSet(occurring);
        EXPECT_EQ(RowTexts(records), reference);
    }
}
