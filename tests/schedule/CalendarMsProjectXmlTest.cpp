/*
 * Checks the Microsoft Project XML written for a calendar by looking for exact pieces of text in
 * the output. A test sets up a calendar through its own calls, writes it into a string without
 * indentation, and searches for elements in the order they must appear. The last two tests cover
 * how rules and hand-entered days become exceptions, including the end date a rule is given.
 */
#include "calendars/MSProjectCalendarWriter.h"

#include "calendars/Calendar.h"

#include "schedule/CalendarTestSupport.h"
#include "xml/XMLOutput.h"

#include <gtest/gtest.h>

#include <string>

using caltest::At;

namespace {

std::string WriteExchange(const CCalendar& cal)
{
    std::string bytes;
    CXMLOutputStream out(bytes);
    // Indentation would put line breaks between elements, and the expected pieces are unbroken
    // runs of several elements.
    out.SetIndent(false);
    WriteMSProjectXML(cal, out);
    return bytes;
}

bool Holds(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(CalendarMsProjectXml, WeekdaysTakeTheirOwnHoursOrTheNormalHours)
{
    CCalendar cal("Shop", 3, CALPATTERN_STANDARD);
    cal.SetBaseUID(1);
    // Weekday index 6 is written as day type 7, one higher. Monday has no hours of its own and
    // gets the normal ones.
    cal.SetWeekdayWorking(6, true);
    cal.SetWeekdayHours(6, PeriodList{480, 720});
    const std::string text = WriteExchange(cal);
    EXPECT_TRUE(Holds(text, "<Calendar><UID>3</UID><Name>Shop</Name><IsBaseCalendar>0</IsBaseCalendar>"
                            "<BaseCalendarUID>1</BaseCalendarUID><WeekDays>"));
    EXPECT_TRUE(Holds(text, "<WeekDay><DayType>1</DayType><DayWorking>0</DayWorking></WeekDay>"));
    EXPECT_TRUE(Holds(text, "<WeekDay><DayType>2</DayType><DayWorking>1</DayWorking><WorkingTimes>"
                            "<WorkingTime><FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime>"
                            "<WorkingTime><FromTime>13:00:00</FromTime><ToTime>17:00:00</ToTime></WorkingTime>"
                            "</WorkingTimes></WeekDay>"));
    EXPECT_TRUE(Holds(text, "<DayType>7</DayType><DayWorking>1</DayWorking><WorkingTimes><WorkingTime>"
                            "<FromTime>08:00:00</FromTime><ToTime>12:00:00</ToTime></WorkingTime></WorkingTimes>"));
    // Without rules or exceptions the element is left out, not written empty, so WeekDays is
    // directly followed by the end of the calendar.
    EXPECT_FALSE(Holds(text, "<Exceptions>"));
    EXPECT_TRUE(Holds(text, "</WeekDays></Calendar>"));
}

TEST(CalendarMsProjectXml, WholeDayAndMoreThanFivePeriods)
{
    struct Case {
        const char* name;
        PeriodList periods;
        const char* expected;
    } cases[] = {
        {"24 hours", {0, 1440}, "<FromTime>00:00:00</FromTime><ToTime>00:00:00</ToTime></WorkingTime></WorkingTimes>"},
        {"six pairs keep five", {0, 60, 120, 180, 240, 300, 360, 420, 480, 540, 600, 660},
         "<FromTime>08:00:00</FromTime><ToTime>09:00:00</ToTime></WorkingTime></WorkingTimes>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes;
        CXMLOutputStream out(bytes);
        out.SetIndent(false);
        WriteMSProjectWorkingTimes(out, c.periods);
        EXPECT_TRUE(Holds(bytes, c.expected)) << bytes;
        // The sixth pair starts at minute 600, which is 10:00, so this text would appear if more
        // than five pairs were written. The fifth pair, 480 to 540, is the last one expected.
        EXPECT_EQ(bytes.find("10:00:00"), std::string::npos);
    }
}

TEST(CalendarMsProjectXml, RulesThenHandEnteredExceptions)
{
    CCalendar cal("Standard", 1, CALPATTERN_STANDARD);
    cal.SetDayWorking(2024, 3, 9, 1);                        // a Saturday with the normal hours
    cal.SetDayWorking(2024, 3, 4, 0);                        // a Monday off
    // The rules are left unnamed where the default name is to be checked: no periods give
    // "Non-working", periods give "Non-standard hours". The yearly rule shows the shifted numbers:
    // month 7 is written as 6, and the day kind 3 as month item 6; the weekly rule's kind 1
    // becomes 4 in the same way.
    cal.AddRule("", RULE_WEEKLY, At(2024, 1, 1), At(2024, 1, 1), PeriodList{}, 4, RULE_END_COUNT, 1, 1, 1, 1, 0, 2);
    cal.AddRule("Late", RULE_DAILY, At(2024, 5, 1), At(2024, 5, 1), PeriodList{600, 900}, 1, RULE_END_NEVER, 2, 1,
                1, 1, 0, 0);
    cal.AddRule("", RULE_YEARLY_DAY, At(2024, 6, 1), At(2025, 6, 1), PeriodList{540, 600}, 1, RULE_END_DATE, 1, 3,
                15, 7, 2, 0);
    // Expanding first puts the rules' days into the calendar, so the last check means something: 8
    // January is the weekly rule's second Monday and must not be written as an exception of its
    // own.
    cal.ExpandRules();
    const std::string text = WriteExchange(cal);

    EXPECT_TRUE(Holds(text, "<Exception><Name>Non-working</Name><Type>6</Type><EnteredByOccurrences>1"
                            "</EnteredByOccurrences><Occurrences>4</Occurrences><TimePeriod>"
                            "<FromDate>2024-01-01T00:00:00</FromDate><ToDate>2024-01-01T23:59:00</ToDate></TimePeriod>"
                            "<Period>1</Period><MonthItem>4</MonthItem><MonthPosition>0</MonthPosition>"
                            "<MonthDay>1</MonthDay><Month>0</Month><DaysOfWeek>2</DaysOfWeek>"
                            "<DayWorking>0</DayWorking></Exception>"));
    // A rule without an end still needs an end date in the file and gets the last day of 2049.
    EXPECT_TRUE(Holds(text, "<Name>Late</Name><Type>1</Type><EnteredByOccurrences>0</EnteredByOccurrences>"
                            "<TimePeriod><FromDate>2024-05-01T00:00:00</FromDate><ToDate>2049-12-31T23:59:00</ToDate>"));
    EXPECT_TRUE(Holds(text, "<Name>Non-standard hours</Name><Type>2</Type><EnteredByOccurrences>0"
                            "</EnteredByOccurrences><TimePeriod><FromDate>2024-06-01T00:00:00</FromDate>"
                            "<ToDate>2025-06-01T23:59:00</ToDate></TimePeriod><Period>1</Period><MonthItem>6"
                            "</MonthItem><MonthPosition>2</MonthPosition><MonthDay>15</MonthDay><Month>6</Month>"));
    // Hand-entered days follow the rules in date order; generated days are not written.
    const std::size_t monday = text.find("<FromDate>2024-03-04T00:00:00</FromDate>");
    // The Saturday was entered before the Monday, so finding it later in the text shows that the
    // days are sorted by date.
    const std::size_t saturday = text.find("<FromDate>2024-03-09T00:00:00</FromDate>");
    ASSERT_NE(monday, std::string::npos);
    ASSERT_NE(saturday, std::string::npos);
    EXPECT_LT(text.find("<Name>Non-standard hours</Name>"), monday);
    EXPECT_LT(monday, saturday);
    EXPECT_TRUE(Holds(text, "<Exception><EnteredByOccurrences>0</EnteredByOccurrences><Occurrences>1</Occurrences>"
                            "<TimePeriod><FromDate>2024-03-09T00:00:00</FromDate><ToDate>2024-03-09T23:59:00</ToDate>"
                            "</TimePeriod><DayWorking>1</DayWorking><WorkingTimes><WorkingTime><FromTime>08:00:00"));
    EXPECT_TRUE(Holds(text, "<DayWorking>0</DayWorking><Name></Name><Type>1</Type></Exception>"));
    EXPECT_FALSE(Holds(text, "2024-01-08T00:00:00"));
}

TEST(CalendarMsProjectXml, CountedRuleWhoseFinishLiesBeforeItsStartKeepsARange)
{
    CCalendar cal("Standard", 1, CALPATTERN_STANDARD);
    const int rule = cal.AddRule("", RULE_DAILY, At(2024, 2, 1), At(2024, 2, 1), PeriodList{}, 3, RULE_END_COUNT, 1,
                                 1, 1, 1, 0, 0);
    // This sets the finish to 2023, before the start in 2024. The written range must not run
    // backwards, so it ends on the start day at 23:59.
    cal.ModifyRule(rule, At(2024, 2, 1), At(2023, 1, 1), PeriodList{}, false, RULE_DAILY, 3, RULE_END_COUNT, 1, 1, 1,
                   1, 0, 0);
    EXPECT_TRUE(Holds(WriteExchange(cal), "<FromDate>2024-02-01T00:00:00</FromDate><ToDate>2024-02-01T23:59:00"));
}
