#include "calendars/Calendar.h"

#include "schedule/CalendarTestSupport.h"

#include <gtest/gtest.h>

using caltest::At;
using caltest::DatesOfRule;
using Dates = std::vector<std::string>;

namespace {

// One hour of work, so that every generated date keeps an exception whatever its weekday.
const PeriodList kOneHour{540, 600};

struct RuleCase {
    const char* name;
    int type;
    DateValue start, finish;
    int occurrences, endMode, frequency, weekday, dayOfMonth, monthOfYear, position, mask;
    Dates expected;
};

} // namespace

TEST(CalendarRules, SeriesOfEveryRuleType)
{
    const RuleCase kCases[] = {
        {"day 31 monthly until June", RULE_MONTHLY_DAY, At(2024, 1, 31), At(2024, 6, 30), 0, RULE_END_DATE, 1, 1, 31,
         1, 0, 0, {"2024-01-31", "2024-03-31", "2024-05-31"}},
        {"monthly day before the start day begins next month", RULE_MONTHLY_DAY, At(2024, 1, 10), At(2024, 1, 10), 2,
         RULE_END_COUNT, 1, 1, 5, 1, 0, 0, {"2024-02-05", "2024-03-05"}},
        {"29 February only in leap years", RULE_YEARLY_DAY, At(2023, 1, 1), At(2023, 1, 1), 8, RULE_END_COUNT, 1, 1,
         29, 2, 0, 0, {"2024-02-29", "2028-02-29"}},
        {"yearly by date until a finish", RULE_YEARLY_DAY, At(2024, 6, 1), At(2026, 12, 31), 0, RULE_END_DATE, 1, 1,
         25, 12, 0, 0, {"2024-12-25", "2025-12-25", "2026-12-25"}},
        {"fourth Thursday of November", RULE_YEARLY_POSITION, At(2024, 1, 1), At(2024, 1, 1), 3, RULE_END_NEVER, 1, 4,
         1, 11, 3, 0, {"2024-11-28", "2025-11-27", "2026-11-26"}},
        {"last Friday, four or five in the month", RULE_MONTHLY_POSITION, At(2024, 1, 1), At(2024, 1, 1), 3,
         RULE_END_COUNT, 1, 5, 1, 1, 4, 0, {"2024-01-26", "2024-02-23", "2024-03-29"}},
        {"first Monday every second month", RULE_MONTHLY_POSITION, At(2024, 1, 2), At(2024, 6, 30), 0, RULE_END_DATE,
         2, 1, 1, 1, 0, 0, {"2024-03-04", "2024-05-06"}},
        {"Monday and Wednesday every second week", RULE_WEEKLY, At(2024, 1, 3), At(2024, 1, 3), 3, RULE_END_COUNT, 2,
         1, 1, 1, 0, 0x0A, {"2024-01-03", "2024-01-15", "2024-01-17"}},
        {"weekly until a finish", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 12), 0, RULE_END_DATE, 1, 1, 1, 1, 0, 0x20,
         {"2024-01-05", "2024-01-12"}},
        {"every ten days by count", RULE_DAY_COUNT, At(2024, 1, 1), At(2024, 1, 1), 3, RULE_END_COUNT, 10, 1, 1, 1, 0,
         0, {"2024-01-01", "2024-01-11", "2024-01-21"}},
        {"a count of zero makes nothing", RULE_DAILY, At(2024, 1, 1), At(2024, 1, 1), 0, RULE_END_COUNT, 1, 1, 1, 1, 0,
         0, {}},
        {"end by date makes the first step", RULE_DAILY, At(2024, 1, 9), At(2024, 1, 1), 0, RULE_END_DATE, 1, 1, 1, 1,
         0, 0, {"2024-01-09"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CCalendar cal;
        cal.AddRule("", c.type, c.start, c.finish, kOneHour, c.occurrences, c.endMode, c.frequency, c.weekday,
                    c.dayOfMonth, c.monthOfYear, c.position, c.mask);
        cal.ExpandRules();
        EXPECT_EQ(DatesOfRule(cal, 0), c.expected);
    }
}

TEST(CalendarRules, SeriesWithoutEndStopAtTheirImplicitFinish)
{
    CCalendar cal;
    cal.AddRule("", RULE_DAILY, At(2024, 3, 10), At(2024, 3, 10), kOneHour, 1, RULE_END_NEVER, 1, 1, 1, 1, 0, 0);
    cal.AddRule("", RULE_MONTHLY_DAY, At(2046, 11, 20), At(2046, 11, 20), {600, 660}, 1, RULE_END_NEVER, 1, 1, 15, 1, 0, 0);
    cal.ExpandRules();
    const Dates daily = DatesOfRule(cal, 0);
    ASSERT_EQ(daily.size(), 366u);
    EXPECT_EQ(daily.front(), "2024-03-10");
    EXPECT_EQ(daily.back(), "2025-03-10");
    const Dates monthly = DatesOfRule(cal, 1);
    ASSERT_EQ(monthly.size(), 13u);
    EXPECT_EQ(monthly.front(), "2046-12-15");
    EXPECT_EQ(monthly.back(), "2047-12-15");
}

TEST(CalendarRules, OccurrencesGoThroughTheDaySetters)
{
    CCalendar cal;
    // Normal hours on working weekdays leave no exception; on the weekend they make one.
    cal.AddRule("", RULE_DAILY, At(2024, 1, 1), At(2024, 1, 7), cal.GetNormalHours(), 0, RULE_END_DATE, 1, 1, 1, 1, 0, 0);
    cal.ExpandRules();
    EXPECT_EQ(DatesOfRule(cal, 0), (Dates{"2024-01-06", "2024-01-07"}));
    EXPECT_EQ(cal.GetDayKind(2024, 1, 6), DAYKIND_RULE_OWN_HOURS);

    // A later rule takes the date over; non-working rules mark working days only.
    cal.AddRule("", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 7), {}, 0, RULE_END_DATE, 1, 1, 1, 1, 0, 0x41);
    cal.AddRule("", RULE_DAILY, At(2024, 1, 2), At(2024, 1, 3), {}, 0, RULE_END_DATE, 1, 1, 1, 1, 0, 0);
    cal.SetDayHours({600, 720}, 2024, 1, 10);   // entered by hand: stays through expansions
    cal.ExpandRules();
    EXPECT_EQ(DatesOfRule(cal, 0), Dates{});
    EXPECT_EQ(DatesOfRule(cal, 1), Dates{});   // the weekend is non-working anyway: no exceptions
    EXPECT_EQ(DatesOfRule(cal, 2), (Dates{"2024-01-02", "2024-01-03"}));
    EXPECT_EQ(cal.GetDayKind(2024, 1, 2), DAYKIND_RULE_NONWORKING);
    EXPECT_EQ(DatesOfRule(cal, -1), (Dates{"2024-01-10"}));

    // A working rule without periods of its own gives the normal hours.
    cal.ModifyRule(2, At(2024, 1, 13), At(2024, 1, 13), {}, true, RULE_DAILY, 0, RULE_END_DATE, 1, 1, 1, 1, 0, 0);
    cal.ExpandRules();
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, 13), cal.GetNormalHours());
    EXPECT_EQ(cal.GetDayKind(2024, 1, 13), DAYKIND_RULE_NORMAL);
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, 2), cal.GetNormalHours());   // the old dates are gone
}

// A working rule without periods of its own set its dates with an empty period list, which
// made them days off instead of days with the normal hours.
TEST(CalendarRules, WorkingRuleWithoutOwnPeriodsGivesTheNormalHours)
{
    CCalendar cal;
    cal.AddRule("", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 1), {}, 2, RULE_END_COUNT, 1, 1, 1, 1, 0, 0x41);
    cal.ModifyRule(0, At(2024, 1, 1), At(2024, 1, 1), {}, true, RULE_WEEKLY, 2, RULE_END_COUNT, 1, 1, 1, 1, 0, 0x41);
    cal.ExpandRules();
    EXPECT_EQ(DatesOfRule(cal, 0), (Dates{"2024-01-06", "2024-01-07"}));
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, 6), cal.GetNormalHours());
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, 7), cal.GetNormalHours());
}

TEST(CalendarRules, SkipDatesAreLeftOutButCount)
{
    CCalendar cal;
    cal.AddRule("", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 1), kOneHour, 5, RULE_END_COUNT, 1, 1, 1, 1, 0, 0x2A);
    cal.AddSkipDate(0, 2024, 1, 3);
    cal.AddSkipDate(0, 2024, 1, 3);
    EXPECT_EQ(cal.RuleAt(0)->m_skipDates.size(), 1u);
    EXPECT_EQ(cal.FindSkipDate(0, 2024, 1, 3), 0);
    EXPECT_EQ(cal.FindSkipDate(0, 2024, 1, 4), -1);
    cal.ExpandRules();
    EXPECT_EQ(DatesOfRule(cal, 0), (Dates{"2024-01-01", "2024-01-05", "2024-01-08", "2024-01-10"}));
}

TEST(CalendarRules, SplittingAndEndingRules)
{
    CCalendar cal;
    cal.AddRule("", RULE_DAILY, At(2024, 1, 1), At(2024, 1, 1), kOneHour, 10, RULE_END_COUNT, 1, 1, 1, 1, 0, 0);
    cal.ExpandRules();

    // Split after the start: the rule ends the day before; the copy ends on the rule's last date.
    EXPECT_EQ(cal.SplitRule(0, 2024, 1, 5), 1);
    const CalendarExceptionRule* first = cal.RuleAt(0);
    const CalendarExceptionRule* copy = cal.RuleAt(1);
    EXPECT_EQ(first->m_endMode, RULE_END_DATE);
    EXPECT_EQ(std::make_tuple(first->m_finishYear, first->m_finishMonth, first->m_finishDay),
              std::make_tuple(2024, 1, 4));
    EXPECT_EQ(copy->m_endMode, RULE_END_DATE);
    EXPECT_EQ(std::make_tuple(copy->m_startYear, copy->m_startMonth, copy->m_startDay), std::make_tuple(2024, 1, 5));
    EXPECT_EQ(std::make_tuple(copy->m_finishYear, copy->m_finishMonth, copy->m_finishDay),
              std::make_tuple(2024, 1, 10));

    // Split at its own start: the rule goes and the copy takes its place at the end.
    EXPECT_EQ(cal.SplitRule(1, 2024, 1, 5), 1);
    EXPECT_EQ(cal.GetRuleCount(), 2);
    EXPECT_EQ(cal.SplitRule(7, 2024, 1, 5), -1);

    // Ending before the first of a month finishes on the last day of the month before.
    cal.EndRuleBefore(1, 2024, 3, 1);
    EXPECT_EQ(std::make_tuple(cal.RuleAt(1)->m_finishYear, cal.RuleAt(1)->m_finishMonth, cal.RuleAt(1)->m_finishDay),
              std::make_tuple(2024, 2, 29));
    cal.EndRuleBefore(1, 2024, 1, 5);   // starts on that date: deleted
    EXPECT_EQ(cal.GetRuleCount(), 1);

    int y = 0, m = 0, d = 0;
    EXPECT_TRUE(cal.LastExceptionOfRule(0, y, m, d));
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024, 1, 10));
    cal.DeleteRule(0);
    EXPECT_EQ(cal.GetExceptionCount(), 10);   // generated exceptions stay until the next expansion
    cal.DeleteGeneratedExceptions();
    EXPECT_EQ(cal.GetExceptionCount(), 0);
    EXPECT_FALSE(cal.LastExceptionOfRule(0, y, m, d));
}

TEST(CalendarRules, AccessorsOutOfRange)
{
    CCalendar cal;
    cal.AddRule("Holiday", RULE_YEARLY_DAY, At(2024, 1, 1), At(2024, 1, 1), {}, 1, RULE_END_NEVER, 1, 1, 25, 12, 0, 0);
    CalendarExceptionRule fields;
    bool working = true;
    const PeriodList& periods = cal.GetRule(0, fields, working);
    EXPECT_EQ(fields.m_text, "Holiday");
    EXPECT_FALSE(working);
    EXPECT_TRUE(periods.empty());

    EXPECT_TRUE(cal.GetRule(5, fields, working).empty());
    EXPECT_EQ(fields.m_startYear, 0);
    EXPECT_TRUE(cal.GetRulePeriods(-1).empty());
    cal.ModifyRule(3, At(2024, 1, 1), At(2024, 1, 1), {}, true, RULE_DAILY, 1, 0, 1, 1, 1, 1, 0, 0);
    cal.DeleteRule(3);
    EXPECT_EQ(cal.GetRuleCount(), 1);

    // Modifying a rule clears its text and skip dates.
    cal.AddSkipDate(0, 2024, 12, 25);
    cal.ModifyRule(0, At(2024, 1, 1), At(2024, 1, 1), kOneHour, true, RULE_DAILY, 1, 0, 1, 1, 1, 1, 0, 0);
    EXPECT_EQ(cal.GetRule(0, fields, working), kOneHour);
    EXPECT_TRUE(working);
    EXPECT_TRUE(fields.m_text.empty());
    EXPECT_TRUE(fields.m_skipDates.empty());
}

// Rules with frequency 0, or weekly rules without weekdays, never reached their end and hung
// the expansion. They are kept as read, not expanded, and reported in the log.
TEST(CalendarRules, NeverEndingRulesAreKeptButNotExpanded)
{
    CCalendar cal;
    cal.AddRule("", RULE_DAILY, At(2024, 1, 1), At(2024, 2, 1), kOneHour, 0, RULE_END_DATE, 0, 1, 1, 1, 0, 0);
    cal.AddRule("", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 1), kOneHour, 3, RULE_END_COUNT, 1, 1, 1, 1, 0, 0);
    cal.AddRule("", 9, At(2024, 1, 1), At(2024, 1, 1), kOneHour, 3, RULE_END_COUNT, 1, 1, 1, 1, 0, 0);
    cal.AddRule("", RULE_DAILY, At(2024, 1, 1), At(2024, 1, 1), kOneHour, 2, RULE_END_COUNT, 1, 1, 1, 1, 0, 0);
    caltest::LogCapture log;
    cal.ExpandRules();
    EXPECT_EQ(cal.GetRuleCount(), 4);
    EXPECT_EQ(cal.RuleAt(0)->m_frequency, 0);
    EXPECT_EQ(DatesOfRule(cal, 0), Dates{});
    EXPECT_EQ(DatesOfRule(cal, 1), Dates{});
    EXPECT_EQ(DatesOfRule(cal, 2), Dates{});
    EXPECT_EQ(DatesOfRule(cal, 3), (Dates{"2024-01-01", "2024-01-02"}));
    const std::string text = log.Text();
    EXPECT_NE(text.find("repeating rule 1 never ends"), std::string::npos);
    EXPECT_NE(text.find("repeating rule 2 never ends"), std::string::npos);
    EXPECT_NE(text.find("FATAL: Assertion failure in CalendarException.cpp"), std::string::npos);
}
