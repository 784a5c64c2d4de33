/*
 * Gives a moment a position: the working minutes before it, counted from a fixed origin. Adding
 * work shifts the position and searches the running totals for the day that holds it, measuring
 * subtracts two positions, and snapping searches from the edge of a day. These operations first
 * make the table reach the days they need, which may rebuild it although the methods are const,
 * and turn to the calendar when that fails.
 */
#include "schedule/WorkingTimeline.h"

#include "calendars/Calendar.h"

#include <algorithm>

namespace {

const std::int64_t kFirstValidDay = DaysFromCivil(100, 1, 1);
const std::int64_t kLastValidDay = DaysFromCivil(9999, 12, 31);
// The table's largest reach in days; further dates go to the calendar itself.
constexpr std::int64_t kMaxTableDays = 400 * 366;
// Days a search steps through one by one before it bisects.
constexpr int kLinearSteps = 16;

struct DayTime {
    std::int64_t day = 0;
    int minute = 0;
    int second = 0;
    bool operator<(const DayTime& o) const
    {
        return day != o.day ? day < o.day : (minute != o.minute ? minute < o.minute : second < o.second);
    }
};

bool Split(const DateValue& value, DayTime& out) { return SplitDateToDayTime(value, out.day, out.minute, out.second); }

// The minute counts from midnight, so 510 is passed on as 8:30.
std::int64_t MinutesAfter(int minute, const PeriodList& periods)
{
    return CCalendar::WorkingMinutesAfter(minute / 60, minute % 60, periods);
}

// The day and time of a date that a snap with the duration looks at; false when it leaves the
// date alone (elapsed or non-positive durations, dates that are not valid).
bool SnapLooksAt(PackedDuration duration, const DateValue& date, DayTime& at)
{
    return DurationUnitOf(duration) < DU_ELAPSED_MINUTES && DurationAmount(duration) > 0 && date.IsValid() &&
           Split(date, at);
}

} // namespace

CWorkingTimeline::CWorkingTimeline(const CCalendar& calendar) : m_calendar(calendar) {}

// The first call builds 1465 days, from 366 before the day to 1098 after it. Later calls extend
// the table towards the day by at least its present length, so a long search causes few rebuilds.
// A refusal leaves the table as it was.
bool CWorkingTimeline::Cover(std::int64_t day) const
{
    const auto count = static_cast<std::int64_t>(m_periods.size());
    if (count > 0 && day >= m_first && day < m_first + count)
        return true;
    if (day < kFirstValidDay || day > kLastValidDay)
        return false;
    std::int64_t first = day - 366, last = day + 3 * 366;
    if (count > 0) {
        first = day < m_first ? std::min(day, m_first - count) : m_first;
        last = day < m_first ? m_first + count - 1 : std::max(day, m_first + 2 * count - 1);
    }
    first = std::max(first, kFirstValidDay);
    last = std::min(last, kLastValidDay);
    if (last - first + 1 > kMaxTableDays)
        return false;

    // Positions keep their origin: the old first day keeps its count of minutes before it.
    const auto n = static_cast<std::size_t>(last - first + 1);
    std::vector<const PeriodList*> periods(n);
    std::vector<std::int64_t> before(n + 1);
    for (std::size_t i = 0; i < n; ++i) {
        const std::int64_t d = first + static_cast<std::int64_t>(i);
        periods[i] = count > 0 && d >= m_first && d < m_first + count ? m_periods[static_cast<std::size_t>(d - m_first)]
                                                                       : &m_calendar.PeriodsOfDay(d);
    }
    // Searches hold a position while the table grows under them, so the origin must not move. Days
    // added in front count down from the anchor: with 0 there and 480 minutes of work the day
    // before, that day gets -480.
    const auto anchor = static_cast<std::size_t>(count > 0 ? m_first - first : 0);
    before[anchor] = count > 0 ? m_before.front() : 0;
    for (std::size_t i = anchor; i < n; ++i)
        before[i + 1] = before[i] + CCalendar::SumPeriodMinutes(*periods[i]);
    for (std::size_t i = anchor; i-- > 0;)
        before[i] = before[i + 1] - CCalendar::SumPeriodMinutes(*periods[i]);
    m_first = first;
    m_periods.swap(periods);
    m_before.swap(before);
    return true;
}

// The table has no gaps and growth drops no day, so reaching both ends covers everything between.
bool CWorkingTimeline::CoverRange(std::int64_t first, std::int64_t last) const { return Cover(first) && Cover(last); }

// Takes the first day whose end lies beyond the position. A position exactly at a day's end
// therefore passes to the next day with work, and days without work are skipped because their
// totals do not rise.
bool CWorkingTimeline::DayOfPositionForward(std::int64_t from, std::int64_t position, std::int64_t& day) const
{
    std::int64_t d = from;
    for (;;) {
        if (!Cover(d))
            return false;
        const std::int64_t end = m_first + static_cast<std::int64_t>(m_periods.size());
        for (int step = 0; d < end && step < kLinearSteps; ++d, ++step) {
            if (position < Before(d + 1)) {
                day = d;
                return true;
            }
        }
        if (d < end && position < Before(end)) {
            // With totals 0, 480, 960, 960, 960, 1440 and position 960, the first larger entry is
            // number 5, which gives day 4, past the two days without work.
            const auto it = std::upper_bound(m_before.begin() + (d - m_first) + 1, m_before.end(), position);
            day = m_first + (it - m_before.begin()) - 1;
            return true;
        }
        // One past the table, so the next Cover has to grow it; its refusal ends the search in a
        // calendar that has no more work.
        d = end;
    }
}

// The comparison is strict, so a position exactly at a day's start belongs to the end of the
// working day before.
bool CWorkingTimeline::DayOfPositionBackward(std::int64_t upTo, std::int64_t position, std::int64_t& day) const
{
    std::int64_t d = upTo;
    for (;;) {
        if (!Cover(d))
            return false;
        for (int step = 0; d >= m_first && step < kLinearSteps; --d, ++step) {
            if (Before(d) < position) {
                day = d;
                return true;
            }
        }
        if (d >= m_first && Before(m_first) < position) {
            // With the totals 0, 480, 960, 960, 960 and position 960, the first entry not below it
            // is number 2, which gives day 1, whose work ends there.
            const auto it = std::lower_bound(m_before.begin(), m_before.begin() + (d - m_first) + 1, position);
            day = m_first + (it - m_before.begin()) - 1;
            return true;
        }
        d = m_first - 1;
    }
}

DateValue CWorkingTimeline::AddWorkingMinutes(PackedDuration duration, const DateValue& date, bool backwards) const
{
    std::int64_t amount = DurationAmount(duration);
    if (backwards)
        amount = -amount;
    if (amount == 0 || !date.IsValid())
        return date;
    DayTime at;
    if (DurationUnitOf(duration) >= DU_ELAPSED_MINUTES || !Split(date, at) || !Cover(at.day))
        return m_calendar.AddWorkingMinutes(duration, date, backwards);
    // The day's closing total less the work still left that day. On a 480-minute day that starts
    // at total 0 with 360 minutes left, the position is 120; adding 540 gives 660, which is 180
    // minutes into a following working day.
    const std::int64_t position = Before(at.day + 1) - MinutesAfter(at.minute, Periods(at.day)) + amount;
    std::int64_t day = 0;
    const bool found = amount > 0 ? DayOfPositionForward(at.day, position, day)
                                  : DayOfPositionBackward(at.day, position, day);
    if (!found)
        return m_calendar.AddWorkingMinutes(duration, date, backwards);
    // Going forward the offset stays below the day's minutes; going backwards it is at least 1 and
    // may be the whole day.
    return DateOfDayTime(day, CCalendar::TimeAtWorkingOffset(static_cast<int>(position - Before(day)), Periods(day)));
}

PackedDuration CWorkingTimeline::WorkingMinutesBetween(const DateValue& from, const DateValue& to, int unit) const
{
    if ((from.IsValid() && to.IsValid() && DateValuesEqual(from, to)) || (from.IsEmpty() && to.IsEmpty()))
        return MakePackedDuration(0, unit);
    DayTime a, b;
    if (!Split(from, a) || !Split(to, b))
        return MakePackedDuration(0, unit);
    if (!CoverRange(std::min(a.day, b.day), std::max(a.day, b.day)))
        return m_calendar.WorkingMinutesBetween(from, to, unit);
    // Moments with no work between them share a position, so an evening and the next working
    // morning measure 0.
    const std::int64_t posA = Before(a.day + 1) - MinutesAfter(a.minute, Periods(a.day));
    const std::int64_t posB = Before(b.day + 1) - MinutesAfter(b.minute, Periods(b.day));
    // Measured from the earlier to the later and negated when reversed: the same as to minus from.
    return MakePackedDuration(static_cast<std::int32_t>(posB - posA), unit);
}

void CWorkingTimeline::SnapBackToWorkEnd(PackedDuration duration, DateValue& date) const
{
    DayTime at;
    if (!SnapLooksAt(duration, date, at))
        return;
    if (!Cover(at.day)) {
        m_calendar.SnapBackToWorkEnd(duration, date);
        return;
    }
    // The list alternates starts and ends in minutes of the day: work from 8:00 to 12:00 and 13:00
    // to 17:00 is 480, 720, 780, 1020.
    const PeriodList& periods = Periods(at.day);
    const int t = at.minute;
    if (!periods.empty() && t > periods.back()) {
        date = DateOfDayTime(at.day, periods.back());
        return;
    }
    // The start of a later period becomes the end of the one before: 780 goes back to 720.
    for (std::size_t i = 2; i + 1 < periods.size(); i += 2) {
        if (t == periods[i]) {
            date = DateOfDayTime(at.day, periods[i - 1]);
            return;
        }
    }
    // Other times on a working day stay, even those in a break or before the first start. Only the
    // first start, or a day without work, goes on to an earlier day.
    if (!periods.empty() && t != periods.front())
        return;
    std::int64_t day = 0;
    if (!DayOfPositionBackward(at.day - 1, Before(at.day), day)) {
        m_calendar.SnapBackToWorkEnd(duration, date);
        return;
    }
    // The total rises across the day found, so it has work and its list has a last end.
    date = DateOfDayTime(day, Periods(day).back());
}

void CWorkingTimeline::SnapForwardToWorkStart(PackedDuration duration, DateValue& date) const
{
    DayTime at;
    if (!SnapLooksAt(duration, date, at))
        return;
    if (!Cover(at.day)) {
        m_calendar.SnapForwardToWorkStart(duration, date);
        return;
    }
    const PeriodList& periods = Periods(at.day);
    const int t = at.minute;
    if (!periods.empty() && t < periods.front()) {
        date = DateOfDayTime(at.day, periods.front());
        return;
    }
    // The mirror case: the end of a period that is not the last moves to the next start, so 720
    // becomes 780.
    for (std::size_t i = 1; i + 2 < periods.size(); i += 2) {
        if (t == periods[i]) {
            date = DateOfDayTime(at.day, periods[i + 1]);
            return;
        }
    }
    if (!periods.empty() && t != periods.back())
        return;
    std::int64_t day = 0;
    // The total after the last covered day exists too, so this position can be read before the
    // search grows the table to the following day.
    if (!DayOfPositionForward(at.day + 1, Before(at.day + 1), day)) {
        m_calendar.SnapForwardToWorkStart(duration, date);
        return;
    }
    date = DateOfDayTime(day, Periods(day).front());
}
