/*
 * Tests the working-time calendar: date helpers, adding and measuring working minutes, snapping to
 * period edges, exception days, copying, and calendars that run out of work. Several tests run a
 * table of named cases against the default calendar, which works 08:00-12:00 and 13:00-17:00 from
 * Monday to Friday, and compare dates as text through Show. The last part draws random calendars
 * and checks the calendar's own walks against plain day-by-day walks written here. Periods are
 * flat lists of start and finish minutes of the day, so 480, 720 means 08:00 to 12:00.
 */
#include "calendars/Calendar.h"

#include "schedule/CalendarTestSupport.h"

#include <gtest/gtest.h>

#include <random>

using caltest::At;
using caltest::Show;

namespace {

// 2024-01-01 is a Monday.
constexpr int kMon = 1, kTue = 2, kWed = 3, kFri = 5, kSat = 6, kSun = 7;

// The amount is stored in minutes whatever the unit, so Hours(48, DU_ELAPSED_DAYS) holds 2880
// minutes and means two elapsed days, not 48. The unit decides whether the minutes are counted in
// working or elapsed time.
PackedDuration Hours(int h, int unit = DU_HOURS) { return MakePackedDuration(h * 60, unit); }

} // namespace

TEST(CalendarDates, MonthLengthsPositionsAndSteps)
{
    // 1900 divides by 100 but not by 400, so it is not a leap year; 2000 divides by 400 and is
    // one.
    EXPECT_EQ(DaysInMonth(2, 2024), 29);
    EXPECT_EQ(DaysInMonth(2, 1900), 28);
    EXPECT_EQ(DaysInMonth(2, 2000), 29);
    EXPECT_EQ(DaysInMonth(4, 2023), 30);

    // Fridays: March 2024 has five (1 ... 29), February 2024 four (2 ... 23).
    EXPECT_EQ(NthWeekdayOfMonth(5, 3, 2024, 4), 29);
    // Position 4 means the last such weekday, so it falls back to the fourth where there is no
    // fifth. The other positions count from 0: position 3 below is the fourth Monday, 25 November.
    EXPECT_EQ(NthWeekdayOfMonth(5, 2, 2024, 4), 23);
    EXPECT_EQ(NthWeekdayOfMonth(5, 2, 2024, 0), 2);
    EXPECT_EQ(NthWeekdayOfMonth(1, 11, 2024, 3), 25);

    // The three dates are steps of one chain, each starting from the result before it. The last
    // three arguments are days, months and years.
    int y = 2024, m = 1, d = 31;
    AdvanceDate(y, m, d, 0, 1, 0);   // the day number is kept in a shorter month
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024, 2, 31));
    // A day step from the impossible 31 February moves on to 1 March, so a day number kept by a
    // month step does no harm here.
    AdvanceDate(y, m, d, 1, 0, 0);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024, 3, 1));
    // 23 months after March 2024 is February 2026, and the extra year makes it 2027.
    AdvanceDate(y, m, d, 0, 23, 1);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2027, 2, 1));
    y = 2023, m = 12, d = 31;
    NextDay(y, m, d);
    EXPECT_EQ(std::make_tuple(y, m, d), std::make_tuple(2024, 1, 1));

    EXPECT_EQ(WeekdayOfDate(2024, 1, 1), 1);
    // An impossible date gives -1, which cannot be mistaken for a weekday because those run from 0
    // for Sunday to 6.
    EXPECT_EQ(WeekdayOfDate(2024, 2, 30), -1);
    EXPECT_STREQ(PositionName(4), "last");
    EXPECT_STREQ(PositionName(5), "<<err>>");
}

// The constants kMon to kSun are day numbers in the first week of January 2024. They match the
// weekday index from Monday to Saturday, but kSun is 7 while the index of Sunday is 0.
TEST(CalendarArithmetic, StandardCalendarAddsWorkingTime)
{
    struct Case { const char* name; DateValue from; PackedDuration duration; bool backwards; DateValue expected; };
    // A result on the edge of a period depends on the direction: forward it moves to the next
    // start, backward to the previous finish. Friday 13:00 + 8 h uses 240 minutes on Friday and
    // 240 on Monday morning, which ends at 12:00 and so gives 13:00. Going 52 weeks back from 30
    // December reaches 1 January 08:00, which becomes 17:00 on the last working day of 2023. A
    // zero amount leaves Monday 12:00 where it is.
    const Case kCases[] = {
        {"Friday 13:00 + 8 h", At(2024, 1, kFri, 13), Hours(8), false, At(2024, 1, 8, 13)},
        {"Monday 08:00 + 16 h", At(2024, 1, kMon, 8), Hours(16), false, At(2024, 1, kWed, 8)},
        {"Monday 08:00 + 8 h lands on the next morning", At(2024, 1, kMon, 8), Hours(8), false, At(2024, 1, kTue, 8)},
        {"08:00 + 4 h lands after lunch", At(2024, 1, kMon, 8), Hours(4), false, At(2024, 1, kMon, 13)},
        {"Tuesday 17:00 - 8 h", At(2024, 1, kTue, 17), Hours(8), true, At(2024, 1, kMon, 17)},
        {"Monday 08:00 - 1 h", At(2024, 1, 8, 8), Hours(1), true, At(2024, 1, kFri, 16)},
        {"Monday 12:00 + 0", At(2024, 1, kMon, 12), Hours(0), false, At(2024, 1, kMon, 12)},
        {"Saturday 10:00 + 1 h", At(2024, 1, kSat, 10), Hours(1), false, At(2024, 1, 8, 9)},
        {"a time in the lunch break", At(2024, 1, kMon, 12, 30), Hours(1), false, At(2024, 1, kMon, 14)},
        {"a negative amount goes back", At(2024, 1, kTue, 17), Hours(-8), false, At(2024, 1, kMon, 17)},
        {"52 weeks of 40 hours", At(2024, 1, kMon, 8), Hours(52 * 40), false, At(2024, 12, 30, 8)},
        {"52 weeks back", At(2024, 12, 30, 8), Hours(52 * 40), true, At(2023, 12, 29, 17)},
        {"elapsed days cross the weekend", At(2024, 1, kFri, 13), Hours(48, DU_ELAPSED_DAYS), false,
         At(2024, 1, kSun, 13)},
        {"elapsed minutes go back over midnight", At(2024, 1, kMon, 0, 30), MakePackedDuration(90, DU_ELAPSED_MINUTES),
         true, At(2023, 12, 31, 23)},
    };
    const CCalendar cal;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // Comparing the text form makes a failure print two readable dates.
        EXPECT_EQ(Show(cal.AddWorkingMinutes(c.duration, c.from, c.backwards)), Show(c.expected));
    }
}

// A shift over midnight is stored as separate periods on two dates: Monday holds 23:00-24:00 and
// Tuesday goes on from 00:00. The walk has to join them without losing or repeating the hour at
// the boundary.
TEST(CalendarArithmetic, NightShiftWorksAcrossMidnight)
{
    const CCalendar night("Night Shift", 2, CALPATTERN_NIGHT_SHIFT);
    EXPECT_EQ(Show(night.AddWorkingMinutes(Hours(1), At(2024, 1, kMon, 23), false)), Show(At(2024, 1, kTue, 0)));
    // One hour is worked on Monday and three on Tuesday. The result is 04:00 and not 03:00 because
    // an hour's break lies in between.
    EXPECT_EQ(Show(night.AddWorkingMinutes(Hours(4), At(2024, 1, kMon, 23), false)), Show(At(2024, 1, kTue, 4)));
    // Ending exactly at Tuesday's first start resolves to Monday's last finish, 24:00.
    EXPECT_EQ(Show(night.AddWorkingMinutes(Hours(3), At(2024, 1, kTue, 3), true)), Show(At(2024, 1, kTue, 0)));
    // Saturday morning is the last shift of the week; the next one starts Monday 23:00.
    EXPECT_EQ(Show(night.AddWorkingMinutes(Hours(1), At(2024, 1, kSat, 7), false)), Show(At(2024, 1, 8, 23, 0)));
    EXPECT_FLOAT_EQ(night.GetHoursPerWeek(), 40.0f);
    EXPECT_EQ(night.GetName(), "Night Shift");
    EXPECT_EQ(night.GetUID(), 2);

    const CCalendar allDay("24 Hours", 3, CALPATTERN_24_HOURS);
    EXPECT_FLOAT_EQ(allDay.GetHoursPerWeek(), 168.0f);
    // 18 of the 30 hours fit into Saturday after 06:00, and the other 12 end at Sunday noon.
    EXPECT_EQ(Show(allDay.AddWorkingMinutes(Hours(30), At(2024, 1, kSat, 6), false)), Show(At(2024, 1, kSun, 12)));
}

// Snapping moves a date off the wrong edge of a period without using up any work. Backward, a
// start becomes the finish before it; forward, a finish becomes the start after it. Dates strictly
// inside a period stay, and so does a backward snap from inside the lunch break.
TEST(CalendarArithmetic, SnapsToTheNearSideOfWork)
{
    struct Case { const char* name; bool back; DateValue at; DateValue expected; };
    const Case kCases[] = {
        {"back from the first start", true, At(2024, 1, kTue, 8), At(2024, 1, kMon, 17)},
        {"back from the start of the second period", true, At(2024, 1, kMon, 13), At(2024, 1, kMon, 12)},
        {"back inside the lunch break stays", true, At(2024, 1, kMon, 12, 30), At(2024, 1, kMon, 12, 30)},
        {"back after the last finish", true, At(2024, 1, kMon, 19), At(2024, 1, kMon, 17)},
        {"back from a weekend day", true, At(2024, 1, kSun, 10), At(2024, 1, kFri, 17)},
        {"forward from the last finish", false, At(2024, 1, kMon, 17), At(2024, 1, kTue, 8)},
        {"forward from the end of the first period", false, At(2024, 1, kMon, 12), At(2024, 1, kMon, 13)},
        {"forward before the first start", false, At(2024, 1, kMon, 6), At(2024, 1, kMon, 8)},
        {"forward inside a period stays", false, At(2024, 1, kMon, 9), At(2024, 1, kMon, 9)},
        {"forward from a weekend day", false, At(2024, 1, kSat, 10), At(2024, 1, 8, 8)},
    };
    const CCalendar cal;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The snap functions change the date in place, so each case works on a copy.
        DateValue date = c.at;
        if (c.back)
            cal.SnapBackToWorkEnd(Hours(1), date);
        else
            cal.SnapForwardToWorkStart(Hours(1), date);
        EXPECT_EQ(Show(date), Show(c.expected));
    }

    // Elapsed and zero durations leave the date alone.
    for (PackedDuration d : {Hours(1, DU_ELAPSED_HOURS), Hours(0), Hours(-1)}) {
        DateValue date = At(2024, 1, kTue, 8);
        cal.SnapBackToWorkEnd(d, date);
        cal.SnapForwardToWorkStart(d, date);
        EXPECT_EQ(Show(date), Show(At(2024, 1, kTue, 8)));
    }

    // A last finish of 24:00 snaps to 00:00 of the next date.
    const CCalendar allDay("24 Hours", 3, CALPATTERN_24_HOURS);
    DateValue midnight = At(2024, 1, kTue, 0);
    allDay.SnapBackToWorkEnd(Hours(1), midnight);
    EXPECT_EQ(Show(midnight), Show(At(2024, 1, kTue, 0)));
}

TEST(CalendarArithmetic, WorkingMinutesBetweenDates)
{
    struct Case { const char* name; DateValue from, to; int minutes; };
    // Monday 09:00 to 15:00 gives 180 minutes before lunch and 120 after it. 2024 has 52 full
    // weeks plus a Monday and a Tuesday, which makes 260 + 2 = 262 working days of 480 minutes.
    const Case kCases[] = {
        {"equal dates", At(2024, 1, kMon, 9), At(2024, 1, kMon, 9), 0},
        {"both empty", DateValue::Empty(), DateValue::Empty(), 0},
        {"same day across lunch", At(2024, 1, kMon, 9), At(2024, 1, kMon, 15), 300},
        {"over the weekend", At(2024, 1, kFri, 13), At(2024, 1, 8, 13), 480},
        {"to before from is negative", At(2024, 1, 8, 13), At(2024, 1, kFri, 13), -480},
        {"the whole of 2024", At(2024, 1, 1, 0), At(2025, 1, 1, 0), 262 * 480},
    };
    const CCalendar cal;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const PackedDuration d = cal.WorkingMinutesBetween(c.from, c.to, DU_DAYS);
        // The unit asked for is only attached to the result; the amount stays in minutes, so one
        // working day comes back as 480 with DU_DAYS.
        EXPECT_EQ(DurationAmount(d), c.minutes);
        EXPECT_EQ(DurationUnitOf(d), DU_DAYS);
    }
    // Elapsed units are measured in working time too.
    EXPECT_EQ(DurationAmount(cal.WorkingMinutesBetween(At(2024, 1, kFri, 13), At(2024, 1, 8, 13), DU_ELAPSED_DAYS)),
              480);
}

TEST(CalendarArithmetic, WeeklyFigures)
{
    const CCalendar standard;
    EXPECT_FLOAT_EQ(standard.GetHoursPerWeek(), 40.0f);
    EXPECT_FLOAT_EQ(standard.GetDaysPerMonth(), 21.75f);

    // A weekday with its own hours but a cleared mask bit still works them; days per month
    // counts the mask only.
    CCalendar cal;
    // 540 to 780 is four hours, which raises the week from 40 to 44. Saturday's mask bit stays
    // clear, so the days per month do not change.
    cal.SetWeekdayHours(6, {540, 780});
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, kSat), (PeriodList{540, 780}));
    EXPECT_EQ(cal.GetDayKind(2024, 1, kSat), DAYKIND_WEEKDAY_HOURS);
    EXPECT_FLOAT_EQ(cal.GetHoursPerWeek(), 44.0f);
    EXPECT_FLOAT_EQ(cal.GetDaysPerMonth(), 21.75f);

    EXPECT_TRUE(standard.IsRangeNonWorking(At(2024, 1, kSat, 9), At(2024, 1, 8, 9)));
    EXPECT_FALSE(standard.IsRangeNonWorking(At(2024, 1, kSat, 9), At(2024, 1, 8, 9, 1)));
    EXPECT_FALSE(standard.IsRangeNonWorking(At(2024, 1, kFri, 20), At(2024, 1, kSat, 9)));
}

// Turns a row of clock times, padded with empty values, into start and finish minutes. Times must
// rise; one that is earlier than its predecessor is read as an afternoon time, so 1:00 after 12:00
// becomes 780 and 5:00 becomes 1020.
TEST(CalendarPeriods, TimesToMinutePairs)
{
    struct Case { const char* name; std::vector<std::pair<int, int>> times; int emptyAfter; bool ok; PeriodList expected; };
    const Case kCases[] = {
        {"twelve-hour times", {{8, 0}, {12, 0}, {1, 0}, {5, 0}}, 6, true, {480, 720, 780, 1020}},
        {"touching periods fail", {{8, 0}, {12, 0}, {12, 0}, {17, 0}}, 6, false, {1, 2}},
        {"midnight finish is 24:00", {{0, 0}, {0, 0}}, 8, true, {0, 1440}},
        {"an odd count fails", {{8, 0}, {12, 0}, {13, 0}}, 7, false, {1, 2}},
        {"no times give no work", {}, 10, true, {}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::vector<DateValue> times;
        for (auto [h, m] : c.times)
            times.push_back(At(2000, 1, 1, h, m));
        // The padding brings each case to ten values, whatever the number of times in it.
        times.insert(times.end(), c.emptyAfter, DateValue::Empty());
        // The list starts with a marker value, so the failing cases also prove that a failure
        // leaves the caller's list untouched.
        PeriodList periods{1, 2};
        EXPECT_EQ(CCalendar::TimesToMinutePairs(static_cast<int>(times.size()), times.data(), periods), c.ok);
        EXPECT_EQ(periods, c.expected);
    }
    // A non-empty value after the first gap fails.
    DateValue gap[] = {At(2000, 1, 1, 8), At(2000, 1, 1, 9), DateValue::Empty(), At(2000, 1, 1, 10)};
    PeriodList periods;
    EXPECT_FALSE(CCalendar::TimesToMinutePairs(4, gap, periods));

    DateValue out[4];
    ASSERT_TRUE(CCalendar::MinutePairsToTimes({0, 1440}, out, 4));
    // 1440 has no clock time of its own, so it is written as 00:00 on the same date. Read back as
    // a finish, 00:00 becomes 1440 again, as in the midnight case above.
    EXPECT_EQ(Show(out[1]), "2000-01-01 00:00");
    EXPECT_TRUE(out[2].IsEmpty());
    // Four times do not fit into three slots, so the call fails instead of writing part of them.
    EXPECT_FALSE(CCalendar::MinutePairsToTimes({480, 720, 780, 1020}, out, 3));
}

// The offset counts working minutes from the start of the day. Offset 240 is both the end of the
// morning and the start of the afternoon, and the later time wins: 780, not 720. Offset 480 has no
// later period to move to, so it gives the last finish, 1020.
TEST(CalendarPeriods, OffsetsAndMinutesAfter)
{
    const PeriodList standard{480, 720, 780, 1020};
    EXPECT_EQ(CCalendar::TimeAtWorkingOffset(0, standard), 480);
    EXPECT_EQ(CCalendar::TimeAtWorkingOffset(240, standard), 780);
    EXPECT_EQ(CCalendar::TimeAtWorkingOffset(480, standard), 1020);
    // 12:30 lies in the break, so only the afternoon's 240 minutes remain. From 09:00 it is 180 +
    // 240 = 420.
    EXPECT_EQ(CCalendar::WorkingMinutesAfter(12, 30, standard), 240);
    EXPECT_EQ(CCalendar::WorkingMinutesAfter(9, 0, standard), 420);
    EXPECT_EQ(CCalendar::WorkingMinutesAfter(17, 0, standard), 0);

    caltest::LogCapture log;
    // 500 is more than the day's 480 minutes. The call logs an assertion and still returns a
    // usable time, the last finish.
    EXPECT_EQ(CCalendar::TimeAtWorkingOffset(500, standard), 1020);
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in Calendar.cpp"), std::string::npos);
}

// An exception is stored only where a date differs from what its weekday gives, so setting a date
// back to its pattern removes the record. The counts build on each other through the test, so a
// new step in the middle shifts the later ones.
TEST(CalendarDays, ExceptionsOverrideTheWeek)
{
    CCalendar cal;
    // A Saturday made working with the normal hours, then back to non-working.
    cal.SetDayWorking(2024, 1, kSat, 1);
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, kSat), cal.GetNormalHours());
    EXPECT_EQ(cal.GetDayKind(2024, 1, kSat), DAYKIND_NORMAL);
    EXPECT_EQ(cal.GetExceptionCount(), 1);
    cal.SetDayWorking(2024, 1, kSat, 0);
    EXPECT_EQ(cal.GetExceptionCount(), 0);
    EXPECT_TRUE(cal.GetDayPeriods(2024, 1, kSat).empty());

    // Own hours on a Monday, then the normal hours again remove the exception.
    cal.SetDayHours({540, 600}, 2024, 1, kMon);
    EXPECT_EQ(cal.GetDayKind(2024, 1, kMon), DAYKIND_OWN_HOURS);
    // The day now has just the hour from 09:00 to 10:00. One hour fills it, and the result moves
    // on to Tuesday's first start.
    EXPECT_EQ(Show(cal.AddWorkingMinutes(Hours(1), At(2024, 1, kMon, 9), false)), Show(At(2024, 1, kTue, 8)));
    cal.SetDayHours(cal.GetNormalHours(), 2024, 1, kMon);
    EXPECT_EQ(cal.GetExceptionCount(), 0);
    cal.SetDayHours({}, 2024, 1, kWed);
    EXPECT_EQ(cal.GetDayKind(2024, 1, kWed), DAYKIND_NONWORKING);

    // A range, both ends included; to before from does nothing.
    EXPECT_TRUE(cal.SetRangeHours(At(2024, 2, 5, 10), At(2024, 2, 7, 9), {600, 660}));
    EXPECT_EQ(cal.GetDayPeriods(2024, 2, 7), (PeriodList{600, 660}));
    EXPECT_EQ(cal.GetExceptionCount(), 4);
    EXPECT_FALSE(cal.SetRangeHours(At(2024, 3, 7), At(2024, 3, 5), {600, 660}));
    // An empty end date means a single day, so this adds one exception.
    EXPECT_TRUE(cal.SetRangeHours(At(2024, 3, 7), DateValue::Empty(), {600, 660}));
    EXPECT_EQ(cal.GetExceptionCount(), 5);

    bool working = true;
    const PeriodList* periods = nullptr;
    EXPECT_EQ(Show(cal.GetException(0, working, periods)), "2024-01-03 00:00");
    EXPECT_FALSE(working);
    // An index out of range gives an empty date and points periods at an empty list, so the caller
    // can read through the pointer without a null check.
    EXPECT_TRUE(cal.GetException(99, working, periods).IsEmpty());
    EXPECT_TRUE(periods->empty());
    EXPECT_TRUE(cal.GetDayPeriods(-1, 1, 1).empty());
}

// InsertException stores records as they are and does not merge two for the same date. A new
// record goes after those already there for its date, and lookups take the first one.
TEST(CalendarDays, InsertedExceptionsKeepDateOrderAndTheFirstOfADateCounts)
{
    CCalendar cal;
    auto make = [](int d, PeriodList periods) {
        CalendarException e;
        // The non-working flag follows from the empty list, so the two fields cannot contradict
        // each other.
        e.m_year = 2024, e.m_month = 1, e.m_day = d, e.m_nonWorking = periods.empty(), e.m_periods = periods;
        return e;
    };
    cal.InsertException(make(10, {60, 120}));
    cal.InsertException(make(3, {}));
    cal.InsertException(make(10, {600, 660}));
    ASSERT_EQ(cal.GetExceptionCount(), 3);
    EXPECT_EQ(cal.GetExceptions()[0].m_day, 3);
    EXPECT_EQ(cal.GetExceptions()[2].m_periods, (PeriodList{600, 660}));
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, 10), (PeriodList{60, 120}));
    // The walk agrees with the lookup on a date with two records.
    EXPECT_EQ(Show(cal.AddWorkingMinutes(Hours(1), At(2024, 1, 9, 17), false)), Show(At(2024, 1, 11, 8)));
}

// Making a day off on a weekday with its own hours used to remove the day's exception,
// because the weekday's mask bit was clear, so the day went on working those hours.
TEST(CalendarDays, DayOffOnAWeekdayWithOwnHoursStaysOff)
{
    CCalendar cal;
    cal.SetWeekdayHours(6, {540, 780});   // Saturdays 09:00-13:00, mask bit still clear
    // A weekday can work through its mask bit or through hours of its own, so a clear bit alone
    // does not mean the date is already off. The day off needs its own record here.
    cal.SetDayHours({}, 2024, 1, kSat);
    EXPECT_TRUE(cal.GetDayPeriods(2024, 1, kSat).empty());
    // Setting the weekday's own hours again gives the date back its pattern.
    cal.SetDayHours({540, 780}, 2024, 1, kSat);
    EXPECT_EQ(cal.GetExceptionCount(), 0);
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, kSat), (PeriodList{540, 780}));
    // Working with the normal hours on such a day needs an exception as well.
    cal.SetDayWorking(2024, 1, kSat, 1);
    EXPECT_EQ(cal.GetDayPeriods(2024, 1, kSat), cal.GetNormalHours());
}

// A copy takes over names, UIDs, weekday hours, exceptions, and rules with their skip dates, but
// not the import state. ResetToStandard must then clear what an assignment brought in.
TEST(CalendarLifecycle, ResetCopyAndPatterns)
{
    CCalendar source("Night Shift", 7, CALPATTERN_NIGHT_SHIFT);
    source.SetBaseUID(1);
    source.SetDayHours({600, 660}, 2024, 5, 6);
    source.AddRule("holiday", RULE_YEARLY_DAY, At(2024, 1, 1), At(2024, 1, 1), {}, 1, RULE_END_NEVER, 1, 1, 25, 12, 0, 0);
    source.AddSkipDate(0, 2030, 12, 25);
    source.SetImportState(3);

    CCalendar copy(source);
    EXPECT_EQ(copy.GetName(), "Night Shift");
    EXPECT_EQ(copy.GetUID(), 7);
    EXPECT_EQ(copy.GetBaseUID(), 1);
    // Bit 0 of the mask is Sunday. 126 sets bits 1 to 6, Monday to Saturday, because the night
    // shift ends on Saturday morning; the standard 62 stops at Friday.
    EXPECT_EQ(copy.GetWeekdayMask(), 126);
    EXPECT_EQ(copy.GetWeekdayHours(1), (PeriodList{1380, 1440}));
    EXPECT_EQ(copy.GetDayPeriods(2024, 5, 6), (PeriodList{600, 660}));
    ASSERT_EQ(copy.GetRuleCount(), 1);
    EXPECT_EQ(copy.RuleAt(0)->m_skipDates.size(), 1u);
    EXPECT_EQ(copy.GetImportState(), 0);   // the reader's position is not copied

    caltest::LogCapture log;
    // Copying from itself or from null leaves the calendar as it is. The log is checked once after
    // both calls, so the check does not tell which of them reported.
    copy.CopyFrom(&copy);
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetName(), "Night Shift");
    EXPECT_NE(log.Text().find("FATAL: Assertion failure"), std::string::npos);

    CCalendar assigned;
    assigned = source;
    EXPECT_EQ(assigned.GetExceptionCount(), 1);
    assigned.ResetToStandard();
    EXPECT_EQ(assigned.GetName(), "Standard");
    EXPECT_EQ(assigned.GetUID(), -1);
    EXPECT_EQ(assigned.GetWeekdayMask(), 62);
    EXPECT_EQ(assigned.GetExceptionCount(), 0);
    EXPECT_EQ(assigned.GetRuleCount(), 0);
    // An empty list here does not mean a day off: Monday's bit is set in the mask, so it works the
    // normal hours.
    EXPECT_TRUE(assigned.GetWeekdayHours(1).empty());
}

// A calendar without working time is valid data; walks that look for work stop at the end
// of the dates a DateValue holds and leave the date as it was, with a log line.
TEST(CalendarBounds, CalendarWithoutWorkingTimeLeavesTheDate)
{
    CCalendar empty;
    for (int w = 0; w < 7; ++w)
        empty.SetWeekdayWorking(w, false);
    empty.SetDayHours({600, 660}, 2024, 1, kSat);   // one working hour, then nothing
    caltest::LogCapture log;
    const DateValue start = At(2024, 1, kMon, 9);

    // The walk finds 60 of the 120 minutes and never the rest. The result is the unchanged start,
    // not the point it had reached.
    EXPECT_EQ(Show(empty.AddWorkingMinutes(Hours(2), start, false)), Show(start));
    // Ending exactly at the start of the only work looks for an earlier finish that never comes.
    EXPECT_EQ(Show(empty.AddWorkingMinutes(Hours(1), At(2024, 1, kSun), true)), Show(At(2024, 1, kSun)));
    DateValue snapped = At(2024, 1, kSun, 10);
    empty.SnapForwardToWorkStart(Hours(1), snapped);
    EXPECT_EQ(Show(snapped), Show(At(2024, 1, kSun, 10)));
    // The failed forward snap left Sunday 10:00 in place, and this call starts from there.
    // Backward, the finish of Saturday's only hour is in reach.
    empty.SnapBackToWorkEnd(Hours(1), snapped);
    EXPECT_EQ(Show(snapped), Show(At(2024, 1, kSat, 11)));
    EXPECT_NE(log.Text().find("has no working time within reach"), std::string::npos);

    // The one working hour is still found on the way.
    EXPECT_EQ(Show(empty.AddWorkingMinutes(MakePackedDuration(30, DU_MINUTES), start, false)),
              Show(At(2024, 1, kSat, 10, 30)));
    // Measuring between two dates has a fixed end, so it also works over 99 years and finds the
    // single hour. The amount is in minutes although the unit is hours.
    EXPECT_EQ(DurationAmount(empty.WorkingMinutesBetween(At(2000, 1, 1), At(2099, 1, 1), DU_HOURS)), 60);
    EXPECT_TRUE(empty.IsRangeNonWorking(At(2024, 1, kSun), At(2030, 1, 1)));
}

// The walks pass whole weeks between exceptions at once; they must give what a walk over
// every date gives. The plain walks below follow the rules date by date.
namespace {

// Reference walks that visit each date in turn. They share the period lookup and the minute
// helpers with the calendar, so comparing the two checks how dates are passed over and not those
// helpers, which have tests of their own above. The calendar is held by reference and must outlive
// the walk.
struct PlainWalk {
    const CCalendar& cal;

    static std::int64_t DayOf(const DateValue& v, int& minute)
    {
        DateParts p;
        SplitDateValue(v, p);
        minute = p.hour * 60 + p.minute;
        return DaysFromCivil(p.year, p.month, p.day);
    }
    static DateValue DateOf(std::int64_t day, int minute)
    {
        // A finish at 24:00 arrives as minute 1440 and becomes 00:00 of the next day.
        day += minute / 1440;
        minute %= 1440;
        int y, m, d;
        CivilFromDays(day, y, m, d);
        return MakeDateValue(y, m, d, minute / 60, minute % 60);
    }

    // A positive amount goes forward and a negative one back. Both loops end only if the calendar
    // has enough work in that direction, so the test makes sure that each week has some.
    DateValue Add(int amount, const DateValue& date) const
    {
        int t = 0;
        std::int64_t day = DayOf(date, t);
        const PeriodList& p = cal.PeriodsOfDay(day);
        const int after = CCalendar::WorkingMinutesAfter(t / 60, t % 60, p);
        if (amount > 0) {
            // The offset is counted from the start of the first day. For Friday 13:00 + 480 it is
            // 480 - 240 + 480 = 720; Friday takes 480, the weekend nothing, and 240 on Monday is
            // 13:00. Using >= passes days without work and moves an exact fill to the next working
            // day.
            std::int64_t offset = CCalendar::SumPeriodMinutes(p) - after + amount;
            while (offset >= CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(day)))
                offset -= CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(day++));
            return DateOf(day, CCalendar::TimeAtWorkingOffset(static_cast<int>(offset), cal.PeriodsOfDay(day)));
        }
        // The remainder is counted from the end of the day. For Tuesday 17:00 - 480 it is 0 + 480;
        // Tuesday takes all of it, and a remainder of 0 on Monday means its last finish, 17:00.
        std::int64_t remainder = after - amount;
        while (remainder >= CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(day)))
            remainder -= CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(day--));
        const PeriodList& last = cal.PeriodsOfDay(day);
        return DateOf(day, CCalendar::TimeAtWorkingOffset(
                               static_cast<int>(CCalendar::SumPeriodMinutes(last) - remainder), last));
    }

    // Expects from to lie on an earlier date than to. Friday 13:00 to Monday 13:00 gives 240 left
    // on Friday, plus 480 - 240 worked on Monday, plus nothing for the weekend: 480.
    int Between(const DateValue& from, const DateValue& to) const
    {
        int ta = 0, tb = 0;
        std::int64_t a = DayOf(from, ta), b = DayOf(to, tb);
        if (a == b)
            return 0;   // only different dates are drawn below
        int sum = CCalendar::WorkingMinutesAfter(ta / 60, ta % 60, cal.PeriodsOfDay(a)) +
                  CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(b)) -
                  CCalendar::WorkingMinutesAfter(tb / 60, tb % 60, cal.PeriodsOfDay(b));
        for (std::int64_t d = a + 1; d < b; ++d)
            sum += CCalendar::SumPeriodMinutes(cal.PeriodsOfDay(d));
        return sum;
    }
};

// Returns one to three rising periods and never an empty list: the first start is at most 300, so
// its finish always lies after it.
PeriodList RandomPeriods(std::mt19937& rng)
{
    PeriodList periods;
    int at = 0;
    const int pairs = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < pairs && at < 1400; ++i) {
        const int start = at + std::uniform_int_distribution<int>(0, 300)(rng);
        const int finish = std::min(1440, start + std::uniform_int_distribution<int>(1, 400)(rng));
        if (start >= finish)
            break;
        periods.push_back(static_cast<std::uint16_t>(start));
        periods.push_back(static_cast<std::uint16_t>(finish));
        // The extra minute keeps the next period from touching this one.
        at = finish + 1;
    }
    return periods;
}

} // namespace

TEST(CalendarArithmetic, FastWalksEqualTheDateByDateWalk)
{
    // The fixed seed repeats the same draws on every run with one standard library. The
    // distributions may give other values with another library, so a failing round may not appear
    // there.
    std::mt19937 rng(20240311);
    for (int round = 0; round < 40; ++round) {
        CCalendar cal;
        cal.SetNormalHours(RandomPeriods(rng));
        for (int w = 0; w < 7; ++w) {
            // Kinds 2 and 3 both mean normal hours, so about half of the weekdays use them.
            const int kind = std::uniform_int_distribution<int>(0, 3)(rng);
            if (kind == 0)
                cal.SetWeekdayWorking(w, false);
            else if (kind == 1)
                cal.SetWeekdayHours(w, RandomPeriods(rng));
            else
                cal.SetWeekdayWorking(w, true);
        }
        // The plain walks would loop for ever in a week without work. Normal hours are never empty
        // here, so switching on Wednesday is enough.
        if (cal.GetHoursPerWeek() == 0)
            cal.SetWeekdayWorking(3, true);
        // Exceptions: single days and a few long non-working stretches.
        for (int i = 0; i < 60; ++i) {
            const std::int64_t day = DaysFromCivil(2024, 1, 1) + std::uniform_int_distribution<int>(0, 900)(rng);
            int y, m, d;
            CivilFromDays(day, y, m, d);
            const int choice = std::uniform_int_distribution<int>(0, 3)(rng);
            if (choice == 0)
                cal.SetDayHours({}, y, m, d);
            else if (choice == 1)
                cal.SetDayWorking(y, m, d, 1);
            else if (choice == 2)
                cal.SetDayHours(RandomPeriods(rng), y, m, d);
            else
                cal.SetRangeHours(At(y, m, d), PlainWalk::DateOf(day + 20, 0), {});
        }
        const PlainWalk plain{cal};
        for (int i = 0; i < 50; ++i) {
            // Starts lie up to 30 days outside the range in which exceptions begin, so walks also
            // enter and leave that range.
            const std::int64_t day = DaysFromCivil(2024, 1, 1) + std::uniform_int_distribution<int>(-30, 930)(rng);
            const DateValue from = PlainWalk::DateOf(day, std::uniform_int_distribution<int>(0, 1439)(rng));
            const int amount = std::uniform_int_distribution<int>(1, 60 * 24 * 90)(rng);
            SCOPED_TRACE("round " + std::to_string(round) + " from " + Show(from) + " amount " + std::to_string(amount));
            EXPECT_EQ(Show(cal.AddWorkingMinutes(MakePackedDuration(amount, DU_MINUTES), from, false)),
                      Show(plain.Add(amount, from)));
            EXPECT_EQ(Show(cal.AddWorkingMinutes(MakePackedDuration(amount, DU_MINUTES), from, true)),
                      Show(plain.Add(-amount, from)));
            // The end is at least one day later, which keeps it clear of the same-date case that
            // the plain walk does not measure.
            const DateValue to = PlainWalk::DateOf(day + std::uniform_int_distribution<int>(1, 700)(rng), 600);
            EXPECT_EQ(DurationAmount(cal.WorkingMinutesBetween(from, to, DU_MINUTES)), plain.Between(from, to));
        }
    }
}
