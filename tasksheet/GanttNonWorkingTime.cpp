/*
 * Turns a calendar into coloured background regions along the chart's x axis. Compute empties
 * m_regions and chooses by the timescale's units: above days it shades whole columns around
 * exceptions, otherwise it adds a weekly pattern and then one region per exception day where
 * needed. Both ways end in AddNonWorkingRegion, which rounds to columns and appends. The order of
 * the appends matters, because a later region covers an earlier one.
 */
#include "tasksheet/GanttNonWorkingTime.h"

#include "calendars/Calendar.h"
#include "tasksheet/GanttDateGeometry.h"
#include "values/DateType.h"

#include <unordered_set>

namespace {

DateValue DayAt(std::int64_t day, int minute) { return DateOfDayTime(day, minute, 0); }

// Integer division rounds towards zero, so a negative x with a remainder needs one step more: x =
// -5 and w = 4 give q = -1, then -2, and the result -8. w must be positive.
std::int64_t FloorToMultiple(std::int64_t x, std::int64_t w)
{
    std::int64_t q = x / w;
    if (x % w != 0 && x < 0)
        --q;
    return q * w;
}

} // namespace

void CGanttNonWorkingTime::AddNonWorkingRegion(const DateValue& from, const DateValue& to, std::uint32_t colour,
                                               int period)
{
    const std::int64_t w = m_geometry.ChartUnitsPerColumn();
    std::int64_t x1 = m_geometry.DateToChartX(from);
    const std::int64_t x2 = FloorToMultiple(m_geometry.DateToChartX(to), w);
    const std::int64_t snapped = FloorToMultiple(x1, w);
    // The start goes up to a column boundary unless it is on one, the end goes down. With columns
    // of 10 units, 12 to 47 becomes 20 to 40, while 12 to 19 becomes 20 to 10 and adds nothing.
    x1 = snapped == x1 ? x1 : snapped + w;
    if (x1 < x2) {
        ChartBackgroundRegionRecord region;
        region.color = colour;
        region.start = static_cast<std::int32_t>(x1);
        region.end = static_cast<std::int32_t>(x2);
        region.period = period;
        m_regions.push_back(region);
    }
}

// Periods are minutes of the day as start and end pairs in ascending order. 480, 720, 780, 1020
// shades 0 to 480, 720 to 780 and 1020 to 1440. A list without a full pair shades nothing, not the
// whole day.
void CGanttNonWorkingTime::AddDayGaps(std::int64_t day, const std::vector<std::uint16_t>& periods, int period)
{
    if (periods.size() < 2)
        return;
    int start = 0;
    for (std::size_t i = 0; i + 1 < periods.size(); i += 2) {
        if (periods[i] > start)
            AddNonWorkingRegion(DayAt(day, start), DayAt(day, periods[i]), m_colour, period);
        start = periods[i + 1];
    }
    if (start < 1440)
        AddNonWorkingRegion(DayAt(day, start), DayAt(day + 1, 0), m_colour, period);
}

std::vector<ChartBackgroundRegionRecord> CGanttNonWorkingTime::Compute(const CCalendar& calendar,
                                                                      const DateValue& projectStart)
{
    m_regions.clear();
    const int units = m_geometry.GetUnits();
    // Checked before the project start, which the coarse scales do not need.
    if (units > TSU_DAY) {
        AddExceptionColumnRegions(calendar);
        return m_regions;
    }
    std::int64_t startDay = 0;
    int minute = 0, second = 0;
    if (!projectStart.IsValid() || !SplitDateToDayTime(projectStart, startDay, minute, second))
        return m_regions;
    // The week from the first Sunday on or after the project start (1899-12-30 was a Saturday).
    const int weekday = static_cast<int>(((startDay % 7) + 7 + 6) % 7); // 0 Sunday
    // The outer remainder keeps a start that is already a Sunday: weekday 0 adds 0 days, weekday 1
    // adds 6.
    const std::int64_t base = startDay + (7 - weekday) % 7;
    // The distance in chart units after which a weekly region repeats; exceptions pass 0 instead.
    const int weekWidth = m_geometry.DateToChartX(DayAt(base + 7, 0)) - m_geometry.DateToChartX(DayAt(base, 0));
    const bool subDay = units <= TSU_HOUR;
    const std::uint8_t mask = calendar.GetWeekdayMask();
    for (int i = 0; i < 7; ++i) {
        const std::int64_t day = base + i;
        // Bit i stands for base + i, so bit 0 is Sunday; a set bit is a working day.
        if ((mask >> i) & 1) {
            if (subDay) {
                const std::vector<std::uint16_t>& own = calendar.GetWeekdayHours(i);
                // A weekday without hours of its own takes the calendar's normal hours.
                AddDayGaps(day, own.empty() ? calendar.GetNormalHours() : own, weekWidth);
            }
        } else {
            AddNonWorkingRegion(DayAt(day, 0), DayAt(day + 1, 0), m_colour, weekWidth);
        }
    }
    // Exceptions come after the week pattern so that they paint over it.
    for (const CalendarException& exception : calendar.GetExceptions()) {
        const DateValue date = MakeDateValue(exception.m_year, exception.m_month, exception.m_day);
        std::int64_t day = 0;
        if (!date.IsValid() || !SplitDateToDayTime(date, day, minute, second))
            continue;
        if (exception.m_nonWorking) {
            AddNonWorkingRegion(DayAt(day, 0), DayAt(day + 1, 0), m_colour, 0);
            continue;
        }
        // A working exception clears the weekly shading of its day first: at day scale only a
        // non-working weekday has any; at minute and hour scale every day may have some.
        const int dayOfWeek = static_cast<int>(((day % 7) + 7 + 6) % 7);
        if (subDay || !((mask >> dayOfWeek) & 1))
            AddNonWorkingRegion(DayAt(day, 0), DayAt(day + 1, 0), kWhite, 0);
        const std::vector<std::uint16_t>& periods =
            calendar.GetDayPeriods(exception.m_year, exception.m_month, exception.m_day);
        // At day scale a gap shorter than a column disappears in the rounding of
        // AddNonWorkingRegion.
        if (!periods.empty())
            AddDayGaps(day, periods, 0);
    }
    return m_regions;
}

void CGanttNonWorkingTime::AddExceptionColumnRegions(const CCalendar& calendar)
{
    const int units = m_geometry.GetUnits();
    std::unordered_set<std::int64_t> shaded;
    for (const CalendarException& exception : calendar.GetExceptions()) {
        if (!exception.m_nonWorking)
            continue;
        const DateValue date = MakeDateValue(exception.m_year, exception.m_month, exception.m_day);
        if (!date.IsValid())
            continue;
        const int n = m_geometry.UnitIndexOfDate(date, units);
        DateValue first, last;
        StepDateByTimescaleUnit(m_geometry.GetOrigin(), first, n, units);
        StepDateByTimescaleUnit(m_geometry.GetOrigin(), last, n + m_count, units);
        if (!first.IsValid() || !last.IsValid())
            continue;
        const std::int64_t key = CGanttDateGeometry::LinearSeconds(first);
        // Exceptions that lead to the same first date share one region. A range with some working
        // time is not shaded, and it is not remembered either, so the next exception in it tests
        // it again.
        if (shaded.count(key) || !calendar.IsRangeNonWorking(first, last))
            continue;
        shaded.insert(key);
        AddNonWorkingRegion(first, last, m_colour, 0);
    }
}
