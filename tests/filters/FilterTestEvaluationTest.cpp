/*
 * Checks how one filter test decides about one task, and how typed text becomes a filter value.
 * Each test calls MakeRecords first, because the parser calls work on the fixture's m_records.
 * Most tests walk a table: a row gets a new task, one field of it is set, and Passes is compared
 * with the expected result. Filter tests come from EnteredTest when a value is given as text, and
 * are filled by hand when the operator needs no value. Period operators also depend on the moment
 * given to SetFilterNow.
 */
#include "FilterFixture.h"

#include "filters/FilterOperators.h"
#include "records/TaskData.h"

namespace {

// Time parts left out are zero, so At(2025, 3, 6) is the midnight that begins 6 March. The
// boundary rows below rely on this.
DateValue At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    return MakeDateValue(year, month, day, hour, minute, second);
}

// Case is ignored for ASCII and non-ASCII letters alike, while blanks count: "abc " does not equal
// "abc".
TEST_F(FilterTest, TextOperatorsIgnoreCaseAndNeedNoWildcards)
{
    MakeRecords();
    struct SCase {
        const char* name;
        int op;
        const char* value;
        const char* taskText;
        bool passes;
    };
    // "xcable" is longer than "cable" and must simply fail. Operator -1 fails even though both
    // texts are identical, unlike a numeric operator out of range, which passes.
    const SCase cases[] = {
        {"contains ab in Cable", FOP_CONTAINS, "ab", "Cable", true},
        {"contains ab in ABC", FOP_CONTAINS, "ab", "ABC", true},
        {"contains ab not in Bay", FOP_CONTAINS, "ab", "Bay", false},
        {"equals abc passes ABC", FOP_TEXT_EQUALS, "abc", "ABC", true},
        {"equals keeps blanks", FOP_TEXT_EQUALS, "abc", "abc ", false},
        {"equals folds non-ASCII", FOP_TEXT_EQUALS, "ÉTÉ", "été", true},
        {"starts with", FOP_STARTS_WITH, "CA", "cable", true},
        {"ends with", FOP_ENDS_WITH, "LE", "cable", true},
        {"ends with longer text", FOP_ENDS_WITH, "xcable", "cable", false},
        {"empty text is contained everywhere", FOP_CONTAINS, "", "cable", true},
        {"does not contain", FOP_DOES_NOT_CONTAIN, "x", "cable", true},
        {"star is no wildcard", FOP_TEXT_EQUALS, "c*", "cable", false},
        {"hasdata fails an empty name", FOP_HAS_DATA, "", "", false},
        {"hasnodata passes an empty name", FOP_HAS_NO_DATA, "", "", true},
        {"no operator fails", -1, "cable", "cable", false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new task per row keeps a name set by an earlier row from influencing the result.
        CTaskData& task = AddTask();
        task.SetText(FID_NAME, c.taskText);
        EXPECT_EQ(Passes(EnteredTest(FID_NAME, c.op, c.value), task), c.passes);
    }
}

// A typed date without a time stands for one edge of its day. "Before" and "on or after" compare
// with 00:00 of 5 March, "on or before" and "after" with its end. So 5 March 17:00 is neither
// before nor after 5 March.
TEST_F(FilterTest, DatesTypedWithoutTimeTakeTheDayEdgeOfTheOperator)
{
    MakeRecords();
    struct SCase {
        const char* name;
        int op;
        DateValue taskDate;
        bool passes;
    };
    const SCase cases[] = {
        {"on or before: 5 March 23:59:59", FOP_ON_OR_BEFORE, At(2025, 3, 5, 23, 59, 59), true},
        {"on or before: 6 March 00:00", FOP_ON_OR_BEFORE, At(2025, 3, 6), false},
        {"before: 5 March 00:00", FOP_BEFORE, At(2025, 3, 5), false},
        {"before: 5 March 17:00", FOP_BEFORE, At(2025, 3, 5, 17), false},
        {"before: 4 March 23:59:59", FOP_BEFORE, At(2025, 3, 4, 23, 59, 59), true},
        {"after: 5 March 23:59:59", FOP_AFTER, At(2025, 3, 5, 23, 59, 59), false},
        {"after: 6 March 00:00", FOP_AFTER, At(2025, 3, 6), true},
        {"on or after: 5 March 00:00", FOP_ON_OR_AFTER, At(2025, 3, 5), true},
        {"on or after: 4 March 23:59", FOP_ON_OR_AFTER, At(2025, 3, 4, 23, 59), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CTaskData& task = AddTask();
        task.SetDate(FID_START, c.taskDate);
        EXPECT_EQ(Passes(EnteredTest(FID_START, c.op, "3/5/2025"), task), c.passes);
    }
}

// A period runs from midnight of its first day through 23:59:59 of its last, and is derived from
// the row's now. Weeks run Monday to Sunday: 16 March 2025 is a Sunday, so its week is 10 to 16
// March.
TEST_F(FilterTest, PeriodOperatorsCoverWholeCalendarPeriods)
{
    MakeRecords();
    struct SCase {
        const char* name;
        DateValue now;
        int op;
        DateValue taskDate;
        bool passes;
    };
    const SCase cases[] = {
        {"January starts on the 1st", At(2025, 1, 15, 10), FOP_THIS_MONTH, At(2025, 1, 1), true},
        {"January ends 31st 23:59:59", At(2025, 1, 15, 10), FOP_THIS_MONTH, At(2025, 1, 31, 23, 59, 59), true},
        {"1 February is outside January", At(2025, 1, 15, 10), FOP_THIS_MONTH, At(2025, 2, 1), false},
        {"31 December is outside January", At(2025, 1, 15, 10), FOP_THIS_MONTH, At(2024, 12, 31, 23, 59, 59), false},
        {"November ends on the 30th", At(2025, 11, 3), FOP_THIS_MONTH, At(2025, 11, 30, 23, 59, 59), true},
        {"1 December is outside November", At(2025, 11, 3), FOP_THIS_MONTH, At(2025, 12, 1), false},
        {"February 2023 ends on the 28th", At(2023, 2, 10), FOP_THIS_MONTH, At(2023, 2, 28, 23, 59, 59), true},
        {"1 March is outside February 2023", At(2023, 2, 10), FOP_THIS_MONTH, At(2023, 3, 1), false},
        {"February 2024 has the 29th", At(2024, 2, 10), FOP_THIS_MONTH, At(2024, 2, 29, 12), true},
        {"a Sunday's week began on Monday", At(2025, 3, 16, 12), FOP_THIS_WEEK, At(2025, 3, 10), true},
        {"the Sunday before lies outside", At(2025, 3, 16, 12), FOP_THIS_WEEK, At(2025, 3, 9, 23, 59, 59), false},
        {"the Sunday itself ends the week", At(2025, 3, 16, 12), FOP_THIS_WEEK, At(2025, 3, 16, 23, 59, 59), true},
        {"a Monday starts its week", At(2025, 3, 10, 1), FOP_THIS_WEEK, At(2025, 3, 16, 20), true},
        {"today from midnight", At(2025, 3, 16, 12), FOP_TODAY, At(2025, 3, 16), true},
        {"tomorrow is not today", At(2025, 3, 16, 12), FOP_TODAY, At(2025, 3, 17), false},
        {"quarter April-June", At(2025, 5, 5), FOP_THIS_QUARTER, At(2025, 6, 30, 23, 59, 59), true},
        {"quarter excludes March", At(2025, 5, 5), FOP_THIS_QUARTER, At(2025, 3, 31, 23), false},
        {"year includes 31 December", At(2025, 5, 5), FOP_THIS_YEAR, At(2025, 12, 31, 23, 59, 59), true},
        {"year excludes next 1 January", At(2025, 5, 5), FOP_THIS_YEAR, At(2026, 1, 1), false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The period is relative to this moment, so it must be set for each row before Passes
        // runs.
        SetFilterNow(c.now);
        CTaskData& task = AddTask();
        task.SetDate(FID_START, c.taskDate);
        // These operators carry no typed value, so the test is filled directly instead of through
        // EnteredTest.
        CFilterTest test;
        test.m_field = FID_START;
        test.m_operator = c.op;
        EXPECT_EQ(Passes(test, task), c.passes);
    }
}

TEST_F(FilterTest, EmptyDatesPassOnlyWhereTheRulesSaySo)
{
    MakeRecords();
    // Fixes the moment, so that the period operators met in the loop do not depend on the clock.
    SetFilterNow(At(2025, 3, 5, 12));
    CTaskData& undated = AddTask();
    undated.SetDate(FID_START, DateValue::Empty());
    CTaskData& dated = AddTask();
    dated.SetDate(FID_START, At(2025, 3, 5, 8));
    // Date operators are numbered from 0 without gaps, so a newly added one is checked here as
    // well.
    for (int op = 0; op < FilterOperatorCount(FF_DATE); ++op) {
        SCOPED_TRACE(FilterOperatorKeyword(FF_DATE, op));
        CFilterTest emptyTest;
        emptyTest.m_field = FID_START;
        emptyTest.m_operator = op;
        EXPECT_EQ(Passes(emptyTest, undated), op == FOP_IS_NA);
        // Relies on the operators that compare with a date being numbered up to FOP_ON_OR_AFTER.
        // Renumbering the constants changes which of them are checked here.
        if (op <= FOP_ON_OR_AFTER) {
            EXPECT_TRUE(Passes(emptyTest, dated)) << "a test without a date passes every dated task";
        }
    }
}

TEST_F(FilterTest, NumericTestsCompareAmountsNotUnits)
{
    MakeRecords();
    CTaskData& task = AddTask();
    // The task holds 540 minutes, entered as hours. It exceeds "1d" and equals "540m", so both
    // sides are brought to one amount before they are compared.
    task.SetDuration(FID_DURATION, MakePackedDuration(9 * 60, DU_HOURS));
    EXPECT_TRUE(Passes(EnteredTest(FID_DURATION, FOP_GREATER_THAN, "1d"), task));
    EXPECT_FALSE(Passes(EnteredTest(FID_DURATION, FOP_LESS_OR_EQUAL, "1d"), task));
    EXPECT_TRUE(Passes(EnteredTest(FID_DURATION, FOP_EQUALS, "540m"), task));

    // An amount of -25000 equals the typed "($2.50)": parentheses mean negative, and one dollar is
    // 10000 units.
    task.SetCost(FID_COST, CostValue {-25000, COST_VALID});
    EXPECT_TRUE(Passes(EnteredTest(FID_COST, FOP_LESS_THAN, "$0.00"), task)) << "amounts compare signed";
    EXPECT_TRUE(Passes(EnteredTest(FID_COST, FOP_EQUALS, "($2.50)"), task));

    // In binary floating point this sum is slightly above 0.3, so equality fails and "greater
    // than" passes.
    task.SetNumber(FID_NUMBER1, 0.1 + 0.2);
    EXPECT_FALSE(Passes(EnteredTest(FID_NUMBER1, FOP_EQUALS, "0.3"), task)) << "numbers compare without tolerance";
    EXPECT_TRUE(Passes(EnteredTest(FID_NUMBER1, FOP_GREATER_THAN, "0.3"), task));

    // The value is entered with a valid operator first, and only then is the operator replaced.
    // The task's number is not 7, so the pass cannot come from an equal value.
    CFilterTest noOperator = EnteredTest(FID_NUMBER1, FOP_EQUALS, "7");
    noOperator.m_operator = 9;
    EXPECT_TRUE(Passes(noOperator, task)) << "a numeric operator outside 0-5 passes";
}

// One percent sign may follow the number, with blanks around it, but not precede it. The limit
// applies after rounding: 100.4 becomes 100 and is accepted, 100.5 would become 101 and is
// refused.
TEST_F(FilterTest, EntryParserAcceptsWholePercentagesUpToHundred)
{
    MakeRecords();
    struct SCase {
        const char* text;
        bool accepted;
        int value;
    };
    const SCase cases[] = {
        {"50 %", true, 50}, {"  50% ", true, 50}, {"%50", false, 0}, {"-5", false, 0},
        {"100.4", true, 100}, {"100.5", false, 0}, {"50%%", false, 0}, {"50 x", false, 0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.text);
        CFilterTest test;
        std::string normalised;
        EXPECT_EQ(ParseFilterValue(*m_records, FID_PERCENT_COMPLETE, FOP_EQUALS, c.text, normalised, &test), c.accepted);
        // The outputs are compared only after an accepted entry; nothing is expected of them after
        // a refusal.
        if (c.accepted) {
            EXPECT_EQ(test.m_integer, c.value);
            EXPECT_EQ(normalised, std::to_string(c.value) + "%");
        }
    }
}

TEST_F(FilterTest, EntryParserRefusesFieldsWithoutAValueAndNormalisesOthers)
{
    MakeRecords();
    std::string normalised;
    // The count is read straight after the first call, so whatever later refusals log does not
    // matter.
    tvtest::LogCapture log;
    EXPECT_FALSE(ParseFilterValue(*m_records, FID_BLANK, FOP_TEXT_EQUALS, "x", normalised, nullptr));
    EXPECT_EQ(log.Count(), 1);
    // The last argument may be null when only the verdict and the normalised text are wanted.
    EXPECT_TRUE(ParseFilterValue(*m_records, FID_FLAG1, FOP_EQUALS, "yes", normalised, nullptr));
    EXPECT_EQ(normalised, "Yes");
    EXPECT_FALSE(ParseFilterValue(*m_records, FID_FLAG1, FOP_EQUALS, "maybe", normalised, nullptr));
    EXPECT_FALSE(ParseFilterValue(*m_records, FID_ID, FOP_EQUALS, "", normalised, nullptr));
    EXPECT_FALSE(ParseFilterValue(*m_records, FID_ID, FOP_EQUALS, "12a", normalised, nullptr));
    EXPECT_TRUE(ParseFilterValue(*m_records, FID_NUMBER1, FOP_EQUALS, "1234.5", normalised, nullptr));
    EXPECT_EQ(normalised, "1234.5") << "numbers show without grouping";
    // Whether a sign is allowed depends on the field: the same "-1d" is refused for FID_DURATION
    // and accepted for FID_DURATION1.
    EXPECT_FALSE(ParseFilterValue(*m_records, FID_DURATION, FOP_EQUALS, "-1d", normalised, nullptr))
        << "Duration takes no sign";
    EXPECT_TRUE(ParseFilterValue(*m_records, FID_DURATION1, FOP_EQUALS, "-1d", normalised, nullptr));
}

TEST_F(FilterTest, FieldKindComparesTwoFieldsOfTheSameTask)
{
    MakeRecords();
    CTaskData& task = AddTask();
    task.SetDate(FID_START, At(2025, 3, 5, 8));
    task.SetDate(FID_FINISH, At(2025, 3, 7, 17));
    CFilterTest test;
    test.m_field = FID_START;
    test.m_operator = FOP_BEFORE;
    // For FVK_FIELD the stored value is the id of the field named by the text, kept in m_integer.
    ASSERT_TRUE(CFilterTest::StoreValueText(FVK_FIELD, FID_START, FOP_BEFORE, "Finish", test, *m_records));
    test.m_valueKind = FVK_FIELD;
    EXPECT_EQ(test.m_integer, FID_FINISH);
    // Evaluation fetches Finish from the task itself. The id in m_integer must survive that, or
    // the test could not be used a second time.
    EXPECT_TRUE(Passes(test, task));
    EXPECT_EQ(test.m_integer, FID_FINISH) << "the compared field's id stays";
    // Start is now later than Finish, so the same test object gives the opposite result without
    // being stored again.
    task.SetDate(FID_FINISH, At(2025, 3, 1));
    EXPECT_FALSE(Passes(test, task));
    // An unknown field name is refused and leaves the id stored earlier in place.
    EXPECT_FALSE(CFilterTest::StoreValueText(FVK_FIELD, FID_START, FOP_BEFORE, "No such field", test, *m_records));
    EXPECT_EQ(test.m_integer, FID_FINISH);
}

} // namespace
