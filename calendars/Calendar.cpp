/*
 * Finds the working time of any date and does date arithmetic in working minutes. A date is
 * settled by its exception first, then by its weekday's own hours, then by the weekday's mask bit,
 * which stands for the normal hours. Hours are flat lists of minutes since midnight, start and
 * finish in turn, as 480, 720, 780, 1020. Adding and comparing dates split them into a day count
 * and a time, then walk over days, passing whole weeks between exceptions at once. Exceptions must
 * stay sorted by date, because each lookup is a binary search.
 */
#include "calendars/Calendar.h"

#include "calendars/MSProjectCalendarReader.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <new>
#include <tuple>

namespace {

// The one list handed out for "no working time".
const PeriodList kEmptyPeriods;

// Walks stay inside the dates a DateValue can hold.
const std::int64_t kFirstDay = DaysFromCivil(100, 1, 1);
const std::int64_t kLastDay = DaysFromCivil(9999, 12, 31);
// These two stand for "no exception on this side". They compare later or earlier than every real
// day, but must not go into a subtraction, which would overflow.
constexpr std::int64_t kNoDayAfter = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kNoDayBefore = std::numeric_limits<std::int64_t>::min();

constexpr int kLogWarning = 2;   // the log level of a warning

// Weekday of a day count, 0 Sunday (1899-12-30 was a Saturday).
int WeekdayOfDay(std::int64_t day)
{
    // The remainder of a negative day count is negative, so 7 is added before the shift by 6. Day
    // 0 gives 6, Saturday; day -1 gives 12 % 7 = 5, Friday.
    return static_cast<int>(((day % 7) + 7 + 6) % 7);
}

bool IsExistingDate(int year, int month, int day)
{
    return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

// Year, month, day in this order make tuples compare by date; sorting, searching and the test for
// equal dates all rest on it.
auto DateKey(const CalendarException& e) { return std::make_tuple(e.m_year, e.m_month, e.m_day); }

bool SameDate(const CalendarException& a, const CalendarException& b) { return DateKey(a) == DateKey(b); }

std::int64_t DayOf(const CalendarException& e) { return DaysFromCivil(e.m_year, e.m_month, e.m_day); }

// A date value split into its day count and time of day; the status is not looked at.
struct DayTime {
    std::int64_t day = 0;
    int minute = 0;   // minutes since midnight
    int second = 0;
};

bool SplitDayTime(const DateValue& value, DayTime& out)
{
    return SplitDateToDayTime(value, out.day, out.minute, out.second);
}

bool operator<(const DayTime& a, const DayTime& b)
{
    return std::tie(a.day, a.minute, a.second) < std::tie(b.day, b.minute, b.second);
}

DateValue DateOfDay(std::int64_t day, int minute, int second = 0) { return DateOfDayTime(day, minute, second); }

} // namespace

// ---------------------------------------------------------------------------------------------
// Date operations

bool SplitDateToDayTime(const DateValue& value, std::int64_t& day, int& minute, int& second)
{
    // On failure the three results are left untouched, so callers must look at the return value
    // first.
    if (value.m_dt < kMinDateValue || value.m_dt > kMaxDateValue + 1)
        return false;
    // Rounded to the second as SplitDateValue does, without the trip through the civil date.
    const double whole = std::trunc(value.m_dt);
    // Before day 0 the fraction still counts forwards from midnight: -1.25 is day -1 at 06:00. Its
    // size is therefore added to the whole days, giving -86400 + 21600 = -64800 seconds.
    const double fraction = std::fabs(value.m_dt - whole);
    const std::int64_t seconds = static_cast<std::int64_t>(whole) * 86400 + std::llround(fraction * 86400.0);
    // Division rounded down, so that the second of the day is never negative: -64800 seconds give
    // day -1 and 21600 seconds, minute 360. A time rounded up to 86400 seconds becomes 00:00 of
    // the next day.
    day = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    const std::int64_t secondOfDay = seconds - day * 86400;
    minute = static_cast<int>(secondOfDay / 60);
    second = static_cast<int>(secondOfDay % 60);
    return true;
}

DateValue DateOfDayTime(std::int64_t day, int minute, int second)
{
    // A period may finish at minute 1440, which becomes 00:00 of the next day. The range test
    // comes after this carry, so minute 1440 of the last allowed day gives an invalid date.
    if (minute >= 1440) {
        day += minute / 1440;
        minute %= 1440;
    }
    if (day < kFirstDay || day > kLastDay || minute < 0 || second < 0 || second > 59)
        return DateValue::Invalid();
    const double days = static_cast<double>(day);
    const double fraction = (minute * 60.0 + second) / 86400.0;
    // Before 1899-12-30 the integer part counts backwards while the fraction still counts forwards.
    return {days >= 0 ? days + fraction : days - fraction, DATE_VALID};
}

int DaysInMonth(int month, int year)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

// Steps the date in place. A day already past the end of its month rolls over too: 30 February
// becomes 1 March.
void NextDay(int& year, int& month, int& day)
{
    if (++day > DaysInMonth(month, year)) {
        day = 1;
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
}

// Applies days, then months, then years, in place. Day and month counts of zero or less are
// ignored, while years are added whatever their sign. Months and years leave the day number as it
// is.
void AdvanceDate(int& year, int& month, int& day, int days, int months, int years)
{
    if (days > 0) {
        // After one step the date exists, so the remaining days can go by day count.
        NextDay(year, month, day);
        // One day is already done by NextDay: 25 January plus 10 days is 26 January plus 9, 4
        // February.
        if (days > 1)
            CivilFromDays(DaysFromCivil(year, month, day) + (days - 1), year, month, day);
    }
    if (months > 0) {
        // One step as the month roll-over does it, then by arithmetic from a month 1-12.
        if (++month > 12) {
            month = 1;
            ++year;
        }
        // Counting months from zero lets division give the years. November plus 3: the first step
        // makes 12, then 11 + 2 = 13 gives one more year and month 2.
        const int zeroBased = month - 1 + (months - 1);
        year += zeroBased / 12;
        month = zeroBased % 12 + 1;
    }
    year += years;
}

// Returns 0 for Sunday to 6 for Saturday, or -1 for a date that does not exist; callers use the -1
// as their date check.
int WeekdayOfDate(int year, int month, int day)
{
    if (!IsExistingDate(year, month, day))
        return -1;
    return WeekdayOfDay(DaysFromCivil(year, month, day));
}

// Positions 0 to 3 are the first to fourth such weekday; every other value means the last one. A
// month outside 1 to 12 gives day 1.
int NthWeekdayOfMonth(int weekday, int month, int year, int position)
{
    const int firstWeekday = WeekdayOfDate(year, month, 1);
    if (firstWeekday < 0)
        return 1;
    // Distance from the weekday of the 1st, kept within 0 to 6. In a month starting on Friday (5),
    // the first Monday (1) is 1 + (1 - 5 + 7) % 7 = 4.
    const int first = 1 + (weekday - firstWeekday + 7) % 7;
    if (position >= 0 && position <= 3)
        return first + 7 * position;
    // A fifth occurrence counts as the last only when the month is long enough: from day 4, 32 is
    // too late even for 31 days, so the last is day 25.
    return first + 28 <= DaysInMonth(month, year) ? first + 28 : first + 21;
}

const char* PositionName(int position)
{
    static const char* const kNames[] = {"first", "second", "third", "fourth", "last"};
    return position >= 0 && position <= 4 ? kNames[position] : "<<err>>";
}

// Seconds are dropped and an unreadable time counts as 0. Midnight is 0 as well, so a caller that
// means the end of a day has to turn it into 1440 itself.
int TimeToMinutes(const DateValue& time)
{
    DateParts p;
    if (!TV_CHECK(SplitDateValue(time, p)))
        return 0;
    return p.hour * 60 + p.minute;
}

bool PeriodListsEqual(const PeriodList& a, const PeriodList& b)
{
    return a == b;
}

// ---------------------------------------------------------------------------------------------
// Construction and copying

CCalendar::CCalendar()
{
    ResetToStandard();
}

// The name and uid are set after the reset, which would overwrite them. A pattern that
// ApplyPattern does not know leaves the standard hours.
CCalendar::CCalendar(const std::string& name, std::int32_t uid, int pattern)
{
    ResetToStandard();
    m_name = name;
    ApplyPattern(pattern);
    m_uid = uid;
}

CCalendar::CCalendar(const CCalendar& other)
{
    // CopyFrom does not take over m_importState, so the reset gives it its starting value.
    ResetToStandard();
    CopyFrom(&other);
}

CCalendar::~CCalendar() = default;

// Null and the calendar itself are refused and change nothing. The import state and the current
// rule index are not copied.
void CCalendar::CopyFrom(const CCalendar* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    try {
        m_uid = source->m_uid;
        m_baseUid = source->m_baseUid;
        m_name = source->m_name;
        m_normalHours = source->m_normalHours;
        m_weekdayMask = source->m_weekdayMask;
        m_exceptions = source->m_exceptions;
        m_rules = source->m_rules;
        m_weekdayHours = source->m_weekdayHours;
    } catch (const std::bad_alloc&) {
        // Memory may run out halfway through the members; a complete standard calendar replaces
        // the half-made copy, uid included.
        ResetToStandard();
    }
}

void CCalendar::Assign(const CCalendar& source)
{
    CopyFrom(&source);
}

CCalendar& CCalendar::operator=(const CCalendar& source)
{
    Assign(source);
    return *this;
}

void CCalendar::ClearLists()
{
    m_exceptions.clear();
    m_rules.clear();
    for (auto& list : m_weekdayHours)
        list.clear();
}

void CCalendar::ResetToStandard()
{
    m_importState = 0;
    m_name = "Standard";
    SetStandardHours();
    // Bit n is weekday n with Sunday as 0, so 62 (binary 111110) makes Monday to Friday working.
    m_weekdayMask = 62;
    ClearLists();
    m_uid = -1;
    m_baseUid = -1;
}

void CCalendar::SetStandardHours()
{
    m_normalHours = {8 * 60, 12 * 60, 13 * 60, 17 * 60};
}

// Replaces hours, mask and lists for the two patterns known here and leaves name and uid alone.
// Other values change nothing.
void CCalendar::ApplyPattern(int pattern)
{
    if (pattern == CALPATTERN_24_HOURS) {
        ClearLists();
        m_normalHours = {0, 1440};
        // Lookups shift by 0 to 6, so the bits for all seven weekdays are set and the eighth is
        // not read.
        m_weekdayMask = 0xFF;
    } else if (pattern == CALPATTERN_NIGHT_SHIFT) {
        ClearLists();
        // A shift from 23:00 to 08:00 lies on two dates: each full day has 180 + 240 minutes of
        // the night before and 60 of its own, 480 in all.
        m_normalHours = {0, 180, 240, 480, 1380, 1440};
        m_weekdayMask = 126;
        // Monday only starts a shift and Saturday only ends one, so both need their own hours. The
        // week is 60 + 4 * 480 + 420 = 2400 minutes.
        m_weekdayHours[1] = {1380, 1440};
        m_weekdayHours[6] = {0, 180, 240, 480};
    }
}

// ---------------------------------------------------------------------------------------------
// Periods of dates

const PeriodList& CCalendar::GetWeekdayHours(int weekday) const
{
    if (!TV_CHECK(weekday >= 0 && weekday <= 6))
        return kEmptyPeriods;
    return m_weekdayHours[weekday];
}

// The weekday must be within 0 to 6; it is not tested here. Own hours win even when the mask bit
// is clear. The result refers into the calendar, so it lasts only until those hours change.
const PeriodList& CCalendar::WeekdayPattern(int weekday) const
{
    if (!m_weekdayHours[weekday].empty())
        return m_weekdayHours[weekday];
    return (m_weekdayMask >> weekday) & 1 ? m_normalHours : kEmptyPeriods;
}

// A working exception without periods follows the calendar's normal hours, not the hours of its
// weekday.
const PeriodList& CCalendar::ExceptionPeriods(const CalendarException& exception) const
{
    if (exception.m_nonWorking)
        return kEmptyPeriods;
    return exception.m_periods.empty() ? m_normalHours : exception.m_periods;
}

// Returns the first entry of the date, or -1. With several entries for one date, the one inserted
// first is thus the one that counts.
int CCalendar::FindException(int year, int month, int day) const
{
    const auto key = std::make_tuple(year, month, day);
    auto it = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), key,
                               [](const CalendarException& e, const auto& k) { return DateKey(e) < k; });
    if (it == m_exceptions.end() || DateKey(*it) != key)
        return -1;
    return static_cast<int>(it - m_exceptions.begin());
}

const PeriodList& CCalendar::GetDayPeriods(int year, int month, int day) const
{
    if (year < 0 || month < 0 || day < 0)
        return kEmptyPeriods;
    // The exception is looked up before the weekday, so it decides the date whatever the weekly
    // pattern says.
    const int index = FindException(year, month, day);
    if (index >= 0)
        return ExceptionPeriods(m_exceptions[index]);
    const int weekday = WeekdayOfDate(year, month, day);
    return weekday < 0 ? kEmptyPeriods : WeekdayPattern(weekday);
}

const PeriodList& CCalendar::PeriodsOfDay(std::int64_t day) const
{
    // Without exceptions the weekday alone decides, which saves the conversion to a civil date.
    if (m_exceptions.empty())
        return WeekdayPattern(WeekdayOfDay(day));
    int y = 0, m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    return GetDayPeriods(y, m, d);
}

int CCalendar::GetDayKind(int year, int month, int day) const
{
    const int index = FindException(year, month, day);
    if (index >= 0) {
        const CalendarException& e = m_exceptions[index];
        const int kind = e.m_nonWorking ? DAYKIND_NONWORKING
                         : e.m_periods.empty() ? DAYKIND_NORMAL : DAYKIND_OWN_HOURS;
        // Adding 4 marks a day whose exception carries a rule index; the kind without the rule is
        // still found by taking 4 off.
        return e.m_ruleIndex >= 0 ? kind + 4 : kind;
    }
    const int weekday = WeekdayOfDate(year, month, day);
    if (weekday < 0)
        return DAYKIND_NONWORKING;
    if (!m_weekdayHours[weekday].empty())
        return DAYKIND_WEEKDAY_HOURS;
    return (m_weekdayMask >> weekday) & 1 ? DAYKIND_NORMAL : DAYKIND_NONWORKING;
}

// Reads the mask bit only. Exceptions and a weekday's own hours play no part, so the answer can
// differ from GetDayPeriods.
bool CCalendar::IsWeekdayWorking(int year, int month, int day) const
{
    const int weekday = WeekdayOfDate(year, month, day);
    return weekday >= 0 && ((m_weekdayMask >> weekday) & 1) != 0;
}

// ---------------------------------------------------------------------------------------------
// Setters

void CCalendar::SetWeekdayWorking(int weekday, bool working)
{
    if (!TV_CHECK(weekday >= 0 && weekday <= 6))
        return;
    if (working)
        m_weekdayMask = static_cast<std::uint8_t>(m_weekdayMask | (1u << weekday));
    else
        m_weekdayMask = static_cast<std::uint8_t>(m_weekdayMask & ~(1u << weekday));
}

void CCalendar::SetWeekdayHours(int weekday, const PeriodList& periods)
{
    if (!TV_CHECK(weekday >= 0 && weekday <= 6))
        return;
    // The old own hours must go first: WeekdayPattern prefers them, so the mask bit set below
    // would have no effect while they remain.
    m_weekdayHours[weekday].clear();
    // Hours equal to the normal ones are kept as a mask bit rather than a list, so the weekday
    // follows later changes of the normal hours. With a list of its own, the mask bit stays as it
    // was.
    if (periods.empty())
        SetWeekdayWorking(weekday, false);
    else if (PeriodListsEqual(periods, m_normalHours))
        SetWeekdayWorking(weekday, true);
    else
        m_weekdayHours[weekday] = periods;
}

void CCalendar::InsertException(const CalendarException& exception)
{
    // Inserting behind entries of the same date keeps the list sorted and leaves the earlier entry
    // as the one FindException returns.
    auto it = std::upper_bound(m_exceptions.begin(), m_exceptions.end(), exception,
                               [](const CalendarException& a, const CalendarException& b) {
                                   return DateKey(a) < DateKey(b);
                               });
    m_exceptions.insert(it, exception);
}

// Removes every entry of the date; with only the first one gone, a second would come into force.
void CCalendar::RemoveExceptionsOf(int year, int month, int day)
{
    const int index = FindException(year, month, day);
    if (index < 0)
        return;
    auto first = m_exceptions.begin() + index;
    auto last = first;
    while (last != m_exceptions.end() && SameDate(*last, *first))
        ++last;
    m_exceptions.erase(first, last);
}

// Finds or creates the entry of a date. The reference lasts only until the next insertion or
// removal, since either may move the entries.
CalendarException& CCalendar::ExceptionFor(int year, int month, int day)
{
    const int index = FindException(year, month, day);
    if (index >= 0)
        return m_exceptions[index];
    CalendarException e;
    e.m_year = year;
    e.m_month = month;
    e.m_day = day;
    InsertException(e);
    return m_exceptions[FindException(year, month, day)];
}

// State 1 means working and any other value non-working. With a Monday to Friday week, making a
// Saturday free only removes its exception, while making it working adds one.
void CCalendar::SetDayWorking(int year, int month, int day, int state)
{
    const int weekday = WeekdayOfDate(year, month, day);
    if (!TV_CHECK(weekday >= 0))
        return;
    const bool working = state == 1;
    // The date needs no exception when its weekday already gives what is asked: no work, or
    // the normal hours. A weekday with its own periods gives neither, whatever its mask bit.
    const PeriodList& pattern = WeekdayPattern(weekday);
    const bool patternMatches =
        working ? m_weekdayHours[weekday].empty() && ((m_weekdayMask >> weekday) & 1) != 0 : pattern.empty();
    if (patternMatches) {
        RemoveExceptionsOf(year, month, day);
        return;
    }
    CalendarException& e = ExceptionFor(year, month, day);
    e.m_nonWorking = !working;
    // An empty list on a working exception means the normal hours, so periods from an earlier
    // setting must not remain.
    e.m_periods.clear();
    e.m_ruleIndex = m_currentRuleIndex;
}

// Stores the list as given even if it equals the normal hours. Such a date keeps its hours when
// the normal hours change, unlike one set by SetDayWorking.
void CCalendar::SetDayHoursException(int year, int month, int day, const PeriodList& periods)
{
    CalendarException& e = ExceptionFor(year, month, day);
    e.m_nonWorking = false;
    e.m_periods = periods;
    e.m_ruleIndex = m_currentRuleIndex;
}

void CCalendar::SetDayHours(const PeriodList& periods, int year, int month, int day)
{
    const int weekday = WeekdayOfDate(year, month, day);
    if (!TV_CHECK(weekday >= 0))
        return;
    if (periods.empty())
        SetDayWorking(year, month, day, 0);
    else if (PeriodListsEqual(periods, WeekdayPattern(weekday)))
        RemoveExceptionsOf(year, month, day);   // the weekday's own pattern applies again
    else
        SetDayHoursException(year, month, day, periods);
}

// Sets the same hours on every date from the first to the last, both included. The times of day
// only decide whether the end lies before the start, which fails without changing anything.
bool CCalendar::SetRangeHours(const DateValue& from, const DateValue& to, const PeriodList& periods)
{
    if (!TV_CHECK(from.IsValid()) || !TV_CHECK(to.m_status != DATE_INVALID))
        return false;
    DayTime first, last;
    if (!SplitDayTime(from, first))
        return false;
    // An empty or equal end means the single date of the start.
    if (to.IsEmpty() || DateValuesEqual(from, to)) {
        int y = 0, m = 0, d = 0;
        CivilFromDays(first.day, y, m, d);
        SetDayHours(periods, y, m, d);
        return true;
    }
    if (!SplitDayTime(to, last) || last < first)
        return false;
    for (std::int64_t day = first.day; day <= last.day; ++day) {
        int y = 0, m = 0, d = 0;
        CivilFromDays(day, y, m, d);
        SetDayHours(periods, y, m, d);
    }
    return true;
}

// The returned pointer refers into the calendar or to the shared empty list, so it must not
// outlive a change of the exceptions. An index out of range gives an empty date with no working
// time.
DateValue CCalendar::GetException(int index, bool& working, const PeriodList*& periods) const
{
    if (index < 0 || index >= GetExceptionCount()) {
        working = false;
        periods = &kEmptyPeriods;
        return DateValue::Empty();
    }
    const CalendarException& e = m_exceptions[index];
    working = !e.m_nonWorking;
    periods = e.m_nonWorking || !e.m_periods.empty() ? &e.m_periods : &m_normalHours;
    return MakeDateValue(e.m_year, e.m_month, e.m_day);
}

// ---------------------------------------------------------------------------------------------
// Period operations

int CCalendar::SumPeriodMinutes(const PeriodList& periods)
{
    int sum = 0;
    // Testing i + 1 lets an empty list give 0 and leaves out a last entry without a partner.
    for (std::size_t i = 0; i + 1 < periods.size(); i += 2)
        sum += periods[i + 1] - periods[i];
    return sum;
}

// Counts the working minutes from the given time to the end of the day. With the standard hours,
// 10:00 gives 120 + 240 = 360.
int CCalendar::WorkingMinutesAfter(int hour, int minute, const PeriodList& periods)
{
    TV_CHECK(hour >= 0 && hour <= 23);
    TV_CHECK(minute >= 0 && minute <= 59);
    const int time = hour * 60 + minute;
    int sum = 0;
    for (std::size_t i = 0; i + 1 < periods.size(); i += 2) {
        const int start = periods[i], finish = periods[i + 1];
        if (start >= time)
            sum += finish - start;
        else if (time < finish)
            sum += finish - time;
    }
    return sum;
}

// Finds the time of day at which this many working minutes have passed. An offset on a boundary
// goes to the start of the next period: with the standard hours, 240 gives 13:00, not 12:00.
int CCalendar::TimeAtWorkingOffset(int offset, const PeriodList& periods)
{
    if (!TV_CHECK(periods.size() >= 2))
        return 0;
    for (std::size_t i = 0; i + 1 < periods.size(); i += 2) {
        const int length = periods[i + 1] - periods[i];
        if (offset < length)
            return periods[i] + offset;
        offset -= length;
    }
    TV_CHECK(offset == 0);
    // The day's full total has no later period to go to and gives the last finish, 17:00 in the
    // standard hours. An unpaired entry is passed over.
    return periods[periods.size() - (periods.size() % 2) - 1];
}

// Takes the valid times at the front; only empty ones may follow, and their number must be even.
// The caller's list changes only on success, and no times at all succeed with an empty list.
bool CCalendar::TimesToMinutePairs(int count, const DateValue* times, PeriodList& periods)
{
    int valid = 0;
    while (valid < count && times[valid].IsValid())
        ++valid;
    for (int i = valid; i < count; ++i)
        if (!times[i].IsEmpty())
            return false;
    if (valid % 2 != 0)
        return false;
    PeriodList result;
    for (int i = 0; i < valid; ++i) {
        int value = TimeToMinutes(times[i]);
        // Midnight as a finish is the end of the day, while as a start it stays 0.
        if (value == 0 && i % 2 == 1)
            value = 1440;
        if (!result.empty() && value <= result.back()) {
            // A time written in twelve-hour form: 1:00 after 12:00 means 13:00.
            if (value > 720)
                return false;
            // One shift by twelve hours is tried. Thus 8:00, 12:00, 1:00, 5:00 become 480, 720,
            // 780 and 1020; a time that is still not later than the one before fails.
            value += 720;
            if (value <= result.back())
                return false;
        }
        result.push_back(static_cast<std::uint16_t>(value));
    }
    periods = std::move(result);
    return true;
}

bool CCalendar::MinutePairsToTimes(const PeriodList& periods, DateValue* times, int count)
{
    if (count < static_cast<int>(periods.size()))
        return false;
    for (int i = 0; i < count; ++i) {
        if (i < static_cast<int>(periods.size())) {
            // A finish of 1440 becomes 00:00, which TimesToMinutePairs reads back as 1440.
            const int value = periods[i] % 1440;
            times[i] = MakeDateValue(2000, 1, 1, value / 60, value % 60);
        } else {
            times[i] = DateValue::Empty();
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Walks over days. The weekly pattern lets a walk pass whole weeks between two exceptions at
// once; the results are those of a walk that looks at every date.

struct CCalendar::WeekPattern {
    std::array<int, 7> total{};   // working minutes of each weekday without exceptions
    std::int64_t week = 0;        // their sum
};

// The offset counts working minutes from the start of the day after a forward walk, and back from
// its end after a backward one.
struct CCalendar::WalkResult {
    std::int64_t day = 0;
    std::int64_t offset = 0;
    bool reached = false;         // false: the walk left the dates a DateValue can hold
};

CCalendar::WeekPattern CCalendar::MakeWeekPattern() const
{
    WeekPattern p;
    for (int w = 0; w < 7; ++w) {
        p.total[w] = SumPeriodMinutes(WeekdayPattern(w));
        p.week += p.total[w];
    }
    return p;
}

// Gives the first entry on or after the day, or the list's size if there is none. Entries with
// dates that do not exist are passed over, since the walks go by day counts.
std::size_t CCalendar::FirstExceptionFrom(std::int64_t day) const
{
    if (m_exceptions.empty())
        return 0;
    int y = 0, m = 0, d = 0;
    CivilFromDays(day, y, m, d);
    const auto key = std::make_tuple(y, m, d);
    auto it = std::lower_bound(m_exceptions.begin(), m_exceptions.end(), key,
                               [](const CalendarException& e, const auto& k) { return DateKey(e) < k; });
    std::size_t index = static_cast<std::size_t>(it - m_exceptions.begin());
    while (index < m_exceptions.size() &&
           !IsExistingDate(m_exceptions[index].m_year, m_exceptions[index].m_month, m_exceptions[index].m_day))
        ++index;
    return index;
}

// Finds the day holding the given working minute, counted from the start of the first day. From
// Friday in a standard week, 540 uses up Friday's 480, passes the weekend and stops on Monday with
// 60.
CCalendar::WalkResult CCalendar::WalkForward(std::int64_t day, std::int64_t offset) const
{
    const WeekPattern week = MakeWeekPattern();
    std::size_t index = FirstExceptionFrom(day);
    const std::size_t count = m_exceptions.size();
    while (day <= kLastDay) {
        const std::int64_t exceptionDay = index < count ? DayOf(m_exceptions[index]) : kNoDayAfter;
        if (exceptionDay == day) {
            const std::int64_t total = SumPeriodMinutes(ExceptionPeriods(m_exceptions[index]));
            // The strict comparison moves an offset equal to the day's total to the next working
            // day, and lets a day without work never be the answer, even for offset 0.
            if (offset < total)
                return {day, offset, true};
            offset -= total;
            ++day;
            // Looking up the next day passes any further entries of the same date, so each date
            // counts once.
            index = FirstExceptionFrom(day);
            continue;
        }
        // Without weekly hours only exceptions can hold working time, so the walk jumps from one
        // to the next and gives up after the last.
        if (week.week == 0) {
            if (exceptionDay == kNoDayAfter)
                break;
            day = exceptionDay;
            continue;
        }
        const std::int64_t gap = exceptionDay == kNoDayAfter ? kNoDayAfter : exceptionDay - day;
        if (gap >= 7) {
            // Seven days in a row hold the same minutes whichever weekday they start on. With 2400
            // a week, 5000 minutes pass two weeks and leave 200; the gap limits the jump so that
            // no exception is passed.
            const std::int64_t weeks = std::min(gap / 7, offset / week.week);
            day += weeks * 7;
            offset -= weeks * week.week;
        }
        for (int i = 0; i < 7 && day < exceptionDay && day <= kLastDay; ++i, ++day) {
            const int total = week.total[WeekdayOfDay(day)];
            if (offset < total)
                return {day, offset, true};
            offset -= total;
        }
    }
    return {day, offset, false};
}

// Mirror of WalkForward, with the remainder counted back from the end of the first day.
CCalendar::WalkResult CCalendar::WalkBackward(std::int64_t day, std::int64_t remainder) const
{
    const WeekPattern week = MakeWeekPattern();
    // Index of the first exception of the nearest date on or before the day, or -1.
    auto lastExceptionUpTo = [this](std::int64_t d) -> std::ptrdiff_t {
        // The entry just before the first one of the next day is the latest up to this day. Going
        // back to the first entry of its date picks the same one as FindException.
        std::ptrdiff_t index = static_cast<std::ptrdiff_t>(FirstExceptionFrom(d + 1)) - 1;
        while (index >= 0 && !IsExistingDate(m_exceptions[index].m_year, m_exceptions[index].m_month,
                                             m_exceptions[index].m_day))
            --index;
        while (index > 0 && SameDate(m_exceptions[index - 1], m_exceptions[index]))
            --index;
        return index;
    };
    std::ptrdiff_t index = lastExceptionUpTo(day);
    while (day >= kFirstDay) {
        const std::int64_t exceptionDay = index >= 0 ? DayOf(m_exceptions[index]) : kNoDayBefore;
        if (exceptionDay == day) {
            const std::int64_t total = SumPeriodMinutes(ExceptionPeriods(m_exceptions[index]));
            if (remainder < total)
                return {day, remainder, true};
            remainder -= total;
            --day;
            index = lastExceptionUpTo(day);
            continue;
        }
        if (week.week == 0) {
            if (exceptionDay == kNoDayBefore)
                break;
            day = exceptionDay;
            continue;
        }
        // Without an earlier exception the gap is set to the largest value directly, because
        // subtracting the marker would overflow.
        const std::int64_t gap = exceptionDay == kNoDayBefore ? kNoDayAfter : day - exceptionDay;
        if (gap >= 7) {
            const std::int64_t weeks = std::min(gap / 7, remainder / week.week);
            day -= weeks * 7;
            remainder -= weeks * week.week;
        }
        for (int i = 0; i < 7 && day > exceptionDay && day >= kFirstDay; ++i, --day) {
            const int total = week.total[WeekdayOfDay(day)];
            if (remainder < total)
                return {day, remainder, true};
            remainder -= total;
        }
    }
    return {day, remainder, false};
}

// Adds up the days from first up to, but not including, end; an empty or reversed range gives 0.
std::int64_t CCalendar::SumWorkingMinutes(std::int64_t first, std::int64_t end) const
{
    if (end <= first)
        return 0;
    const WeekPattern week = MakeWeekPattern();
    std::int64_t sum = 0;
    std::int64_t day = first;
    std::size_t index = FirstExceptionFrom(day);
    while (day < end) {
        const std::int64_t exceptionDay = index < m_exceptions.size() ? DayOf(m_exceptions[index]) : kNoDayAfter;
        if (exceptionDay == day) {
            sum += SumPeriodMinutes(ExceptionPeriods(m_exceptions[index]));
            ++day;
            index = FirstExceptionFrom(day);
            continue;
        }
        const std::int64_t gapEnd = std::min(exceptionDay, end);
        const std::int64_t weeks = (gapEnd - day) / 7;
        sum += weeks * week.week;
        // The loop leaves the day at the end of the gap, where the next round meets the exception
        // or the range ends.
        for (day += weeks * 7; day < gapEnd; ++day)
            sum += week.total[WeekdayOfDay(day)];
    }
    return sum;
}

void CCalendar::LogNoWorkingTime() const
{
    tvplatform::LogLine(kLogWarning, "Calendar \"" + m_name +
                                         "\" has no working time within reach; the date is left unchanged.");
}

// ---------------------------------------------------------------------------------------------
// Working-time arithmetic

DateValue CCalendar::AddWorkingMinutes(PackedDuration duration, const DateValue& date, bool backwards) const
{
    // Returns the date unchanged when the amount is zero, the date is not valid or no working time
    // can be reached. A negative duration taken backwards goes forwards.
    std::int64_t amount = DurationAmount(duration);
    if (backwards)
        amount = -amount;
    if (amount == 0)
        return date;
    DayTime at;
    if (!date.IsValid() || !SplitDayTime(date, at))
        return date;

    // Elapsed units run round the clock, so the calendar is not asked and the seconds are kept.
    // The division rounds down, so that dates before day 0 still get a minute from 0 to 1439.
    if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES) {
        const std::int64_t minutes = at.day * 1440 + at.minute + amount;
        const std::int64_t day = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
        return DateOfDay(day, static_cast<int>(minutes - day * 1440), at.second);
    }

    const PeriodList& periods = PeriodsOfDay(at.day);
    const std::int64_t total = SumPeriodMinutes(periods);
    const std::int64_t after = WorkingMinutesAfter(at.minute / 60, at.minute % 60, periods);
    if (amount > 0) {
        // The minutes already worked on the first day are total - after, which turns the amount
        // into an offset from the day's start. Friday 15:00 plus 180: 480 - 120 + 180 = 540 leads
        // to Monday 09:00. A result on the end of a day comes out as the next working start, which
        // SnapBackToWorkEnd can move back.
        const WalkResult r = WalkForward(at.day, total - after + amount);
        if (!r.reached) {
            LogNoWorkingTime();
            return date;
        }
        return DateOfDay(r.day, TimeAtWorkingOffset(static_cast<int>(r.offset), PeriodsOfDay(r.day)));
    }
    // The amount is negative here, so this adds its size to the minutes left after the time.
    // Monday 09:00 less 120: 420 + 120 = 540 passes Monday and leaves 60 on Friday.
    const WalkResult r = WalkBackward(at.day, after - amount);
    if (!r.reached) {
        LogNoWorkingTime();
        return date;
    }
    const PeriodList& last = PeriodsOfDay(r.day);
    // The walk counted from the end of the day, so it is turned round: 480 - 60 = 420 gives 16:00.
    return DateOfDay(r.day, TimeAtWorkingOffset(static_cast<int>(SumPeriodMinutes(last) - r.offset), last));
}

PackedDuration CCalendar::WorkingMinutesBetween(const DateValue& from, const DateValue& to, int unit) const
{
    if ((from.IsValid() && to.IsValid() && DateValuesEqual(from, to)) || (from.IsEmpty() && to.IsEmpty()))
        return MakePackedDuration(0, unit);
    DayTime a, b;
    if (!SplitDayTime(from, a) || !SplitDayTime(to, b))
        return MakePackedDuration(0, unit);
    // The earlier date goes first for the counting and the sign is put back at the end, so a "to"
    // before "from" gives a negative duration.
    const bool reversed = !(a < b);
    if (reversed)
        std::swap(a, b);
    const PeriodList& first = PeriodsOfDay(a.day);
    std::int64_t minutes = 0;
    if (a.day == b.day) {
        minutes = WorkingMinutesAfter(a.minute / 60, a.minute % 60, first) -
                  WorkingMinutesAfter(b.minute / 60, b.minute % 60, first);
    } else {
        const PeriodList& last = PeriodsOfDay(b.day);
        // The rest of the first day, the worked part of the last, and the days between. Friday
        // 15:00 to Monday 09:00 is 120 + 480 - 420 + 0 = 180.
        minutes = WorkingMinutesAfter(a.minute / 60, a.minute % 60, first) + SumPeriodMinutes(last) -
                  WorkingMinutesAfter(b.minute / 60, b.minute % 60, last) + SumWorkingMinutes(a.day + 1, b.day);
    }
    return MakePackedDuration(static_cast<std::int32_t>(reversed ? -minutes : minutes), unit);
}

// Moves a date on a working start to the working end before it, where work of some length
// finishes. Elapsed durations and those of zero or less leave the date alone.
void CCalendar::SnapBackToWorkEnd(PackedDuration duration, DateValue& date) const
{
    if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES || DurationAmount(duration) <= 0)
        return;
    DayTime at;
    if (!date.IsValid() || !SplitDayTime(date, at))
        return;
    const PeriodList& periods = PeriodsOfDay(at.day);
    const int t = at.minute;
    if (!periods.empty() && t > periods.back()) {
        date = DateOfDay(at.day, periods.back());
        return;
    }
    // The start of a later period goes back to the finish before the break: 13:00 becomes 12:00.
    for (std::size_t i = 2; i + 1 < periods.size(); i += 2) {
        if (t == periods[i]) {
            date = DateOfDay(at.day, periods[i - 1]);
            return;
        }
    }
    // Only the day's first start, or any time on a day without work, goes on to an earlier day;
    // other times stay.
    if (!periods.empty() && t != periods.front())
        return;
    // A remainder of 0 stops at the nearest earlier day with working time. Monday 08:00 becomes
    // Friday 17:00; a finish at 1440 comes out as 00:00 of the following day.
    const WalkResult r = WalkBackward(at.day - 1, 0);
    if (!r.reached) {
        LogNoWorkingTime();
        return;
    }
    date = DateOfDay(r.day, PeriodsOfDay(r.day).back());
}

// Counterpart of SnapBackToWorkEnd: moves a date on a working end to the next working start, for
// the same kinds of duration.
void CCalendar::SnapForwardToWorkStart(PackedDuration duration, DateValue& date) const
{
    if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES || DurationAmount(duration) <= 0)
        return;
    DayTime at;
    if (!date.IsValid() || !SplitDayTime(date, at))
        return;
    const PeriodList& periods = PeriodsOfDay(at.day);
    const int t = at.minute;
    if (!periods.empty() && t < periods.front()) {
        date = DateOfDay(at.day, periods.front());
        return;
    }
    // The finish before a break goes to the next start of the same day: 12:00 becomes 13:00.
    for (std::size_t i = 1; i + 2 < periods.size(); i += 2) {
        if (t == periods[i]) {
            date = DateOfDay(at.day, periods[i + 1]);
            return;
        }
    }
    if (!periods.empty() && t != periods.back())
        return;
    // Reached from the day's last finish or from a day without work. Friday 17:00 becomes Monday
    // 08:00.
    const WalkResult r = WalkForward(at.day + 1, 0);
    if (!r.reached) {
        LogNoWorkingTime();
        return;
    }
    date = DateOfDay(r.day, PeriodsOfDay(r.day).front());
}

namespace {
// A minute offset of a day as a time of day on 2000-01-01; 1440 (midnight) becomes 00:00.
DateValue DayMinuteToTime(int minutes)
{
    const int hour = minutes / 60;
    return MakeDateValue(2000, 1, 1, hour == 24 ? 0 : hour, minutes % 60);
}
} // namespace

// Reads the normal hours only; the hours of single weekdays or dates do not count. Without normal
// hours the result is 00:00.
DateValue CCalendar::GetDayStartTime() const
{
    TV_CHECK(m_normalHours.size() >= 2);
    return DayMinuteToTime(m_normalHours.empty() ? 0 : m_normalHours.front());
}

DateValue CCalendar::GetDayEndTime() const
{
    TV_CHECK(m_normalHours.size() >= 2);
    return DayMinuteToTime(m_normalHours.empty() ? 0 : m_normalHours.back());
}

// Includes the weekdays' own hours but no exceptions; the standard week gives 2400 / 60 = 40.
float CCalendar::GetHoursPerWeek() const
{
    return static_cast<float>(MakeWeekPattern().week) / 60.0f;
}

// Averages over the 365 days of 2001 by the mask bits alone. That year starts and ends on a
// Monday, so Monday to Friday gives 261 / 12 = 21.75.
float CCalendar::GetDaysPerMonth() const
{
    int days = 0;
    for (std::int64_t day = DaysFromCivil(2001, 1, 1); day <= DaysFromCivil(2001, 12, 31); ++day)
        if ((m_weekdayMask >> WeekdayOfDay(day)) & 1)
            ++days;
    return static_cast<float>(days) / 12.0f;
}

// Tells whether no date of the range has working time. Whole dates are judged, not the hours
// within them; an empty range or an unreadable date gives true.
bool CCalendar::IsRangeNonWorking(const DateValue& from, const DateValue& to) const
{
    DayTime a, b;
    if (!SplitDayTime(from, a) || !SplitDayTime(to, b))
        return true;
    // The dates looked at are from, from + 1 day, ... while earlier than to.
    const DayTime sameTimeOnLast{b.day, a.minute, a.second};
    // The end is exclusive: Monday 08:00 to Tuesday 08:00 looks at Monday only, while an end at
    // Tuesday 09:00 takes in Tuesday as well.
    const std::int64_t lastDay = sameTimeOnLast < b ? b.day : b.day - 1;
    if (lastDay < a.day)
        return true;
    // Offset 0 stops at the first day with any working time, so one walk answers for the whole
    // range.
    const WalkResult r = WalkForward(a.day, 0);
    return !(r.reached && r.day <= lastDay);
}
