/*
 * Checks how values of subtasks are rolled up into summaries and the project row, and how group
 * rows get theirs from the tasks shown below them. Roll-ups by field follow a rule number, given
 * directly or read from the settings, while CalculateGroupRowValues works out a fixed set of group
 * values. Group tests first build the rows in display order, since a group's tasks are the rows
 * that follow it at deeper levels. A task shown several times below one group must be summed only
 * once. The last test covers the remaining fixed cost, a plain function without records.
 */
#include "records/WorkingSetFixture.h"
#include "records/FieldRules.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Amounts are stored in ten-thousandths, so Money(10) holds 100000. The state has to be set as
// well, because the amount alone cannot tell a cost of zero from no cost.
CostValue Money(std::int64_t units) { return CostValue{units * 10000, COST_VALID}; }
CostValue NoMoney() { return CostValue{0, COST_EMPTY}; }

// The amount is in minutes whatever the unit is: Hours(8) holds 480, and DU_HOURS is only the unit
// kept with it.
PackedDuration Hours(int hours) { return MakePackedDuration(hours * 60, DU_HOURS); }

TEST_F(ProjectRecordsTest, CostRulesSkipEmptyChildren)
{
    struct SCase {
        const char* name;
        int rule;
        std::vector<CostValue> children;
        CostValue expected;
    };
    // For costs rule 1 adds up, 2 takes the smallest and 3 the largest value. An empty child is
    // skipped and not read as 0, otherwise the smallest would be 0 instead of 5.
    const SCase cases[] = {
        {"sum", 1, {Money(10), NoMoney(), Money(5)}, Money(15)},
        {"smallest", 2, {Money(10), NoMoney(), Money(5)}, Money(5)},
        {"largest", 3, {Money(10), NoMoney(), Money(5)}, Money(10)},
        {"all empty", 1, {NoMoney(), NoMoney(), NoMoney()}, NoMoney()},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOutline({1, 2, 2, 2});
        // No case expects 99, so a summary that was not written shows up. With all children empty
        // it must be overwritten by an empty cost.
        records.TaskList().Tasks()[1]->SetCost(FID_COST1, Money(99));
        for (std::size_t i = 0; i < c.children.size(); ++i)
            records.TaskList().Tasks()[2 + i]->SetCost(FID_COST1, c.children[i]);
        // The return value tells whether the summary changed, which is true in every case here
        // because it started at 99.
        EXPECT_TRUE(records.Rollups().RollUpField(1, false, FID_COST1, c.rule));
        const CostValue result = records.TaskList().Tasks()[1]->GetCost(FID_COST1);
        EXPECT_EQ(result.m_state, c.expected.m_state);
        EXPECT_EQ(result.m_amount, c.expected.m_amount);
        EXPECT_FALSE(records.Rollups().RollUpField(1, false, FID_COST1, c.rule)) << "unchanged the second time";
    }
}

TEST_F(ProjectRecordsTest, DateRulesTakeTheEarliestOrLatestChildDate)
{
    struct SCase {
        const char* name;
        int rule;
        std::vector<std::optional<int>> days; // day of May per child, none for an empty date
        std::optional<int> expected;
    };
    // The numbers mean something else for dates than for costs: 1 is the earliest, 2 the latest
    // and 3 the first child that has a date. Rule 3 therefore gives 7, the second child's day, as
    // the first child is empty.
    const SCase cases[] = {
        {"earliest", 1, {7, std::nullopt, 3, 9}, 3},
        {"latest", 2, {7, std::nullopt, 3, 9}, 9},
        {"first under rule 3", 3, {std::nullopt, 7, 3, 9}, 7},
        {"no child has the date", 1, {std::nullopt, std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CProjectRecords& records = MakeOutline({1, 2, 2, 2, 2});
        // Earlier than any child's date, so it would win under rule 1 if the summary's own value
        // took part.
        records.TaskList().Tasks()[1]->SetDate(FID_START1, MakeDateValue(2024, 1, 1));
        for (std::size_t i = 0; i < c.days.size(); ++i)
            records.TaskList().Tasks()[2 + i]->SetDate(FID_START1,
                                            c.days[i] ? MakeDateValue(2024, 5, *c.days[i]) : DateValue::Empty());
        records.Rollups().RollUpField(1, false, FID_START1, c.rule);
        const DateValue expected = c.expected ? MakeDateValue(2024, 5, *c.expected) : DateValue::Empty();
        EXPECT_TRUE(DateValuesIdentical(records.TaskList().Tasks()[1]->GetDate(FID_START1), expected));
    }
}

TEST_F(ProjectRecordsTest, DurationsAndNumbersRollUpAsPlainAmounts)
{
    CProjectRecords& records = MakeOutline({1, 2, 2});
    // The children use days and hours, but the result takes this default unit, so all expected
    // durations are in weeks.
    records.Settings().SetDefaultDurationUnit(DU_WEEKS);
    records.TaskList().Tasks()[2]->SetDuration(FID_DURATION1, MakePackedDuration(960, DU_DAYS));
    records.TaskList().Tasks()[3]->SetDuration(FID_DURATION1, MakePackedDuration(180, DU_HOURS, true));
    records.TaskList().Tasks()[2]->SetNumber(FID_NUMBER1, 2.5);
    records.TaskList().Tasks()[3]->SetNumber(FID_NUMBER1, -1.0);
    // The amounts are 960 + 180 = 1140, then the smaller and the larger of the two. The mark set
    // by the third argument on one child is carried to each result, even under rule 3, where the
    // amount comes from the unmarked child.
    const std::pair<int, PackedDuration> durations[] = {
        {1, MakePackedDuration(1140, DU_WEEKS, true)},
        {2, MakePackedDuration(180, DU_WEEKS, true)},
        {3, MakePackedDuration(960, DU_WEEKS, true)},
    };
    for (const auto& [rule, expected] : durations) {
        records.Rollups().RollUpField(1, false, FID_DURATION1, rule);
        EXPECT_EQ(records.TaskList().Tasks()[1]->GetDuration(FID_DURATION1), expected) << "rule " << rule;
    }
    const std::pair<int, double> numbers[] = {{1, 1.5}, {2, -1.0}, {3, 2.5}};
    for (const auto& [rule, expected] : numbers) {
        records.Rollups().RollUpField(1, false, FID_NUMBER1, rule);
        EXPECT_EQ(records.TaskList().Tasks()[1]->GetNumber(FID_NUMBER1), expected) << "rule " << rule;
    }
    records.TaskList().Tasks()[2]->SetWork(FID_WORK, Hours(3));
    records.TaskList().Tasks()[3]->SetWork(FID_WORK, MakePackedDuration(60, DU_MINUTES));
    records.Rollups().RollUpField(1, false, FID_WORK, 1);
    // 180 and 60 minutes make 240. The unit is again the default, here the one for work, and not
    // that of a child.
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetWork(FID_WORK), MakePackedDuration(240, records.Settings().GetDefaultWorkUnit()));
    EXPECT_FALSE(records.Rollups().RollUpField(1, false, FID_TEXT1, 1)) << "texts have no rule";
}

TEST_F(ProjectRecordsTest, AncestorRollUpsGoUpWhileValuesChange)
{
    CProjectRecords& records = MakeOutline({1, 2, 3, 3, 1});
    // The rules are indexed by field ID. Clearing them all first leaves FID_COST1 as the only
    // field that rolls up, so other fields cannot affect the results.
    records.Settings().RollupRules().fill(0);
    records.Settings().RollupRules()[FID_COST1] = 1;
    records.TaskList().Tasks()[3]->SetCost(FID_COST1, Money(4));
    records.TaskList().Tasks()[4]->SetCost(FID_COST1, Money(6));
    records.TaskList().Tasks()[5]->SetCost(FID_COST1, Money(1));
    // Tasks 3 and 4 give 4 + 6 = 10 for task 2, which passes it on to task 1. The project row adds
    // the 1 of task 5 and gets 11.
    records.Rollups().RecalculateRollups();
    EXPECT_EQ(records.TaskList().Tasks()[2]->GetCost(FID_COST1).m_amount, Money(10).m_amount);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetCost(FID_COST1).m_amount, Money(10).m_amount);
    EXPECT_EQ(records.TaskList().Tasks()[0]->GetCost(FID_COST1).m_amount, Money(11).m_amount);
    EXPECT_TRUE(records.IsSummaryAt(2)) << "summary flags were recomputed first";

    records.TaskList().Tasks()[3]->SetCost(FID_COST1, Money(14));
    // Takes the task that was changed, not its parent. The sum of 14 + 6 goes up through tasks 2
    // and 1, and the project row becomes 20 + 1 = 21.
    records.Rollups().RollUpFieldToAncestors(3, FID_COST1);
    EXPECT_EQ(records.TaskList().Tasks()[0]->GetCost(FID_COST1).m_amount, Money(21).m_amount);

    records.TaskList().Tasks()[4]->SetCost(FID_COST1, Money(16));
    // Does the same for all fields that have a rule: 14 + 16 + 1 = 31 in the project row, while
    // task 4 itself keeps its 16.
    records.Rollups().RollUpAllFieldsToAncestors(4);
    EXPECT_EQ(records.TaskList().Tasks()[4]->GetCost(FID_COST1).m_amount, Money(16).m_amount);
    EXPECT_EQ(records.TaskList().Tasks()[0]->GetCost(FID_COST1).m_amount, Money(31).m_amount);
}

// Before, rolling up all fields from a task without subtasks first rolled the task itself up
// from no children, which emptied its own values.
TEST_F(ProjectRecordsTest, RollingUpFromATaskWithoutSubtasksKeepsItsValues)
{
    CProjectRecords& records = MakeOutline({1, 2});
    records.Settings().RollupRules().fill(0);
    records.Settings().RollupRules()[FID_COST1] = 1;
    records.Settings().RollupRules()[FID_DURATION1] = 3;
    records.TaskList().Tasks()[2]->SetCost(FID_COST1, Money(8));
    records.TaskList().Tasks()[2]->SetDuration(FID_DURATION1, MakePackedDuration(480, DU_DAYS));
    // Task 2 is the only child, so both the sum of the costs and the largest duration give task 1
    // the same values as task 2.
    records.Rollups().RollUpAllFieldsToAncestors(2);
    EXPECT_EQ(records.TaskList().Tasks()[2]->GetCost(FID_COST1).m_amount, Money(8).m_amount);
    EXPECT_EQ(DurationAmount(records.TaskList().Tasks()[2]->GetDuration(FID_DURATION1)), 480);
    EXPECT_EQ(records.TaskList().Tasks()[1]->GetCost(FID_COST1).m_amount, Money(8).m_amount);
    EXPECT_EQ(DurationAmount(records.TaskList().Tasks()[1]->GetDuration(FID_DURATION1)), 480);
}

// Grouped by Resource Group then Resource Names: task 1 works 8 hours with Ann and Bob, both
// of the group Dev; task 2 works 2 hours with Ann.
class ResourceGroupRollups : public WorkingSetTest
{
protected:
    // Rows are added in the order of the calls, and the numbers at the right are their positions.
    // The first argument is the level in the display, and true marks the rows of a task that is
    // shown more than once, as task 1 is under Ann and Bob.
    ResourceGroupRollups()
    {
        CProjectRecords& records = MakeOutline({1, 1});
        records.TaskList().Tasks()[1]->SetWork(FID_WORK, Hours(8));
        records.TaskList().Tasks()[1]->SetWork(FID_ACTUAL_WORK, Hours(2));
        records.TaskList().Tasks()[1]->SetCost(FID_ACTUAL_COST, Money(30));
        records.TaskList().Tasks()[2]->SetWork(FID_WORK, Hours(2));
        StartSet(records, {FID_RESOURCE_GROUP, FID_RESOURCE_NAMES});
        m_dev = GroupRow(1, "Dev");  // 1
        m_ann = GroupRow(2, "Ann");  // 2
        TaskRow(3, 1, true);         // 3
        TaskRow(3, 2);               // 4
        m_bob = GroupRow(2, "Bob");  // 5
        TaskRow(3, 1, true);         // 6
    }
    // Kept so that the tests can read the group values directly, without looking the rows up by
    // position.
    CTaskData *m_dev = nullptr, *m_ann = nullptr, *m_bob = nullptr;
};

TEST_F(ResourceGroupRollups, GroupCountsATaskOnceAndEachSubgroupOnce)
{
    CProjectRecords& records = *m_set;
    // Ann has 8 + 2 hours, or 600 minutes, and Bob 480. Adding these two would give Dev 1080, but
    // task 1 is in both, so Dev must also get 600.
    records.Rollups().CalculateGroupRowValues();
    EXPECT_EQ(DurationAmount(m_ann->GetWork(FID_WORK)), 600);
    EXPECT_EQ(DurationAmount(m_bob->GetWork(FID_WORK)), 480);
    EXPECT_EQ(DurationAmount(m_dev->GetWork(FID_WORK)), 600) << "task 1 counted once";
    EXPECT_EQ(DurationAmount(m_dev->GetWork(FID_ACTUAL_WORK)), 120);
    EXPECT_EQ(m_dev->GetCost(FID_ACTUAL_COST).m_amount, Money(30).m_amount);
    // Derived from the group's own sums: 120 of 600 minutes are done, which is 20 percent.
    EXPECT_EQ(m_dev->GetPercent(FID_PERCENT_WORK_COMPLETE), 20);

    records.Settings().RollupRules().fill(0);
    records.Settings().RollupRules()[FID_WORK] = 1;
    // Clears the results of CalculateGroupRowValues, so that the values checked next can only come
    // from the roll-up by rule.
    for (CTaskData* group : {m_dev, m_ann, m_bob})
        group->SetWork(FID_WORK, 0);
    records.Rollups().RollUpAllGroupRows();
    EXPECT_EQ(DurationAmount(m_dev->GetWork(FID_WORK)), 600);
    EXPECT_EQ(DurationAmount(m_bob->GetWork(FID_WORK)), 480);
    records.Rollups().RollUpGroupRows(FID_WORK);
    EXPECT_EQ(DurationAmount(m_dev->GetWork(FID_WORK)), 600) << "one field at a time";

    // Rule 3 takes the largest value, the 480 of task 1 against the 120 of task 2. A value shown
    // twice does not change a maximum, so nothing has to be taken off here.
    records.Settings().RollupRules()[FID_WORK] = 3;
    records.Rollups().RollUpGroupRows(FID_WORK);
    EXPECT_EQ(DurationAmount(m_dev->GetWork(FID_WORK)), 480) << "only sums count duplicates once";
}

// Before, a task shown under two subgroups two levels down was taken off the top group's sums
// a second time, so that the top group did not count it at all.
TEST_F(WorkingSetTest, DuplicatesTwoLevelsDownAreCountedOnceInTheTopGroup)
{
    CProjectRecords& records = MakeOutline({1});
    records.TaskList().Tasks()[1]->SetWork(FID_WORK, Hours(8));
    // Three grouping levels put a level between Dev and the two groups that both show task 1. The
    // repeat must be taken off at Walls, and Dev must not take it off again.
    StartSet(records, {FID_RESOURCE_GROUP, FID_TEXT1, FID_RESOURCE_NAMES});
    CTaskData* dev = GroupRow(1, "Dev");
    CTaskData* walls = GroupRow(2, "Walls");
    GroupRow(3, "Ann");
    TaskRow(4, 1, true);
    GroupRow(3, "Bob");
    TaskRow(4, 1, true);
    records.Rollups().CalculateGroupRowValues();
    EXPECT_EQ(DurationAmount(walls->GetWork(FID_WORK)), 480);
    EXPECT_EQ(DurationAmount(dev->GetWork(FID_WORK)), 480);
    records.Settings().RollupRules().fill(0);
    // The roll-up by rule has to handle the nested duplicates as well and give the same 480 as the
    // calculation above.
    records.Settings().RollupRules()[FID_WORK] = 1;
    records.Rollups().RollUpAllGroupRows();
    EXPECT_EQ(DurationAmount(dev->GetWork(FID_WORK)), 480);
}

TEST_F(WorkingSetTest, GroupDatesAndActualsFromItsTasks)
{
    CProjectRecords& records = MakeOutline({1, 1});
    // Monday 6 May to Friday 10 May 2024 and Tuesday 7 May to Wednesday 15 May.
    const DateValue starts[] = {MakeDateValue(2024, 5, 6, 8), MakeDateValue(2024, 5, 7, 8)};
    const DateValue finishes[] = {MakeDateValue(2024, 5, 10, 17), MakeDateValue(2024, 5, 15, 17)};
    // Early and late dates are the same within each task, which is what leaves the group without
    // slack and makes it critical further down.
    for (int i = 0; i < 2; ++i) {
        CTaskData* task = records.TaskList().Tasks()[1 + i];
        task->SetDate(FID_EARLY_START, starts[i]);
        task->SetDate(FID_LATE_START, starts[i]);
        task->SetDate(FID_EARLY_FINISH, finishes[i]);
        task->SetDate(FID_LATE_FINISH, finishes[i]);
        task->SetDate(FID_ACTUAL_START, starts[i]);
        task->SetDate(FID_ACTUAL_FINISH, finishes[i]);
        task->SetCost(FID_REMAINING_COST, Money(5));
    }
    StartSet(records, {FID_TEXT1});
    CTaskData* group = GroupRow(1, "A");
    TaskRow(2, 1);
    TaskRow(2, 2);
    // Has no task rows below it, so its dates and costs are set by hand as input for the
    // calculation.
    CTaskData* empty = GroupRow(1, "B");
    empty->SetDate(FID_EARLY_START, MakeDateValue(2024, 5, 6, 8));
    empty->SetDate(FID_EARLY_FINISH, MakeDateValue(2024, 5, 7, 17));
    empty->SetCost(FID_ACTUAL_COST, Money(1));
    empty->SetCost(FID_REMAINING_COST, Money(2));
    empty->SetDate(FID_ACTUAL_START, DateValue::Empty());
    empty->SetDate(FID_ACTUAL_FINISH, DateValue::Empty());

    records.Rollups().CalculateGroupRowValues();
    EXPECT_TRUE(DateValuesIdentical(group->GetDate(FID_START), starts[0]));
    EXPECT_TRUE(DateValuesIdentical(group->GetDate(FID_FINISH), finishes[1]));
    EXPECT_TRUE(DateValuesIdentical(group->GetDate(FID_ACTUAL_START), starts[0]));
    // All tasks have finished, so the group has an actual finish too, and it equals the group's
    // early finish.
    EXPECT_TRUE(DateValuesIdentical(group->GetDate(FID_ACTUAL_FINISH), group->GetDate(FID_EARLY_FINISH)));
    // From 6 to 15 May there are eight working days, 6 to 10 and 13 to 15, as the weekend does not
    // count. At 480 minutes a day that makes 3840.
    EXPECT_EQ(group->GetDuration(FID_DURATION), MakePackedDuration(8 * 480, DU_DAYS));
    // The tasks have no actual cost, so the group's cost is their remaining cost, 5 + 5.
    EXPECT_EQ(group->GetCost(FID_COST).m_amount, Money(10).m_amount);
    EXPECT_EQ(DurationAmount(group->GetDuration(FID_TOTAL_SLACK)), 0);
    EXPECT_EQ(group->GetFlag(FID_CRITICAL), 1);

    records.TaskList().Tasks()[2]->SetDate(FID_ACTUAL_FINISH, DateValue::Empty());
    // Only task 2 still has an actual start, 7 May, yet the group is expected to show 6 May. One
    // started task is enough, and the date matches the group's Start, not that task's.
    records.TaskList().Tasks()[1]->SetDate(FID_ACTUAL_START, DateValue::Empty());
    records.Rollups().CalculateGroupRowValues();
    EXPECT_TRUE(group->GetDate(FID_ACTUAL_FINISH).IsEmpty()) << "one task is not finished";
    EXPECT_TRUE(DateValuesIdentical(group->GetDate(FID_ACTUAL_START), starts[0])) << "one task has started";

    // A group without tasks: only its own dates, duration and cost.
    EXPECT_EQ(empty->GetDuration(FID_DURATION), MakePackedDuration(2 * 480, DU_DAYS));
    // Cost is the group's own actual cost plus its remaining cost, 1 + 2.
    EXPECT_EQ(empty->GetCost(FID_COST).m_amount, Money(3).m_amount);
    EXPECT_TRUE(empty->GetDate(FID_ACTUAL_START).IsEmpty());
}

// With accrual 0 nothing remains from the start on. With 1 the whole cost remains until the task
// reaches 100 percent. With 2 it shrinks with progress, so at 25 percent 750 of 1000 are left.
TEST(RemainingFixedCostTest, AccrualRules)
{
    struct SCase {
        const char* name;
        unsigned accrual;
        int percent;
        std::int64_t remaining;
    };
    const SCase cases[] = {
        {"at start", 0, 0, 0},       {"at end, half done", 1, 50, 1000}, {"at end, done", 1, 100, 0},
        {"prorated", 2, 25, 750},    {"prorated, not started", 2, 0, 1000},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(RemainingFixedCost(1000, c.accrual, c.percent), c.remaining) << c.name;
}

} // namespace
