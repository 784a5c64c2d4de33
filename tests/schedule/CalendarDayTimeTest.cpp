/*
 * Checks the start and end of a calendar's day, taken from the first and last of its normal
 * periods, and what comes back when there are none.
 */
#include "calendars/Calendar.h"

#include "schedule/CalendarTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using caltest::Show;

TEST(CalendarDayTimes, StartOfFirstAndEndOfLastNormalPeriod)
{
    const struct {
        const char* name;
        PeriodList hours;
        int start, end;   // expected times of day in minutes
    } kCases[] = {
        {"standard", {480, 720, 780, 1020}, 480, 1020},
        {"round the clock: midnight at the end is 00:00", {0, 1440}, 0, 0},
        {"night", {1320, 1440}, 1320, 0},
        {"odd minutes", {465, 1005}, 465, 1005},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CCalendar calendar;
        calendar.SetNormalHours(c.hours);
        // Minutes are split into hour and minute: 465 / 60 = 7 and 465 % 60 = 45 give 07:45 on
        // 2000-01-01.
        EXPECT_EQ(Show(calendar.GetDayStartTime()), Show(MakeDateValue(2000, 1, 1, c.start / 60, c.start % 60)));
        EXPECT_EQ(Show(calendar.GetDayEndTime()), Show(MakeDateValue(2000, 1, 1, c.end / 60, c.end % 60)));
    }
}

TEST(CalendarDayTimes, DayWithoutPeriodsWritesTheAssertionLine)
{
    CCalendar calendar;
    calendar.SetNormalHours({});
    // The capture has to exist before the two getters run, as they write the line that is looked
    // for below.
    tvtest::LogCapture log;
    EXPECT_EQ(Show(calendar.GetDayStartTime()), "2000-01-01 00:00");
    EXPECT_EQ(Show(calendar.GetDayEndTime()), "2000-01-01 00:00");
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in"), std::string::npos);
}

} // namespace
