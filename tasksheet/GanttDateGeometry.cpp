/*
 * Converts between dates and chart x by counting minutes from an origin and scaling them by the
 * column's width. SetScale, SetRounding and SetOrigin supply the state that the conversions read;
 * until a valid origin is set, dates map to 0 and x to an invalid date. Counting units works apart
 * from the column scale, on whole seconds and calendar months.
 */
#include "tasksheet/GanttDateGeometry.h"

#include "values/DateType.h"

#include <algorithm>
#include <cmath>

namespace {

// number × numerator / denominator rounded half away from zero, in 128 bits.
std::int64_t MulDiv64(std::int64_t number, std::int64_t numerator, std::int64_t denominator)
{
    if (denominator == 0)
        return 0;
    // Two 64-bit factors can need 127 bits, so the product is formed in 128 bits before dividing.
    __int128 product = static_cast<__int128>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    if (product < 0)
        product = -product;
    const __int128 d = denominator < 0 ? -static_cast<__int128>(denominator) : denominator;
    // Half the divisor is added to the magnitude and the sign put back afterwards: 7 × 1 / 2 gives
    // (7 + 1) / 2 = 4, and -7 gives -4.
    __int128 q = (product + d / 2) / d;
    if (negative)
        q = -q;
    const __int128 limit = static_cast<__int128>(INT64_MAX) / 2;
    return static_cast<std::int64_t>(std::clamp<__int128>(q, -limit, limit));
}

int ClampX(std::int64_t x)
{
    return static_cast<int>(std::clamp<std::int64_t>(x, -CGanttDateGeometry::kMaxChartX, CGanttDateGeometry::kMaxChartX));
}

// Months since year 0 of a date, for the calendar units.
std::int64_t MonthIndex(const DateParts& parts)
{
    return static_cast<std::int64_t>(parts.year) * 12 + (parts.month - 1);
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates towards zero, so an inexact negative quotient is lowered by one: -1 /
    // 60 gives 0 and becomes -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

std::int64_t CGanttDateGeometry::MinutesPerUnit(int unit)
{
    static const std::int64_t kMinutes[] = {1, 60, 1440, 10080, 43200, 129600, 259200, 518400};
    return kMinutes[NormalUnit(unit)];
}

double CGanttDateGeometry::LinearDays(double oleDate)
{
    // The fraction is added forwards even to a negative whole part: -1.25, six o'clock on
    // 1899-12-29, becomes -0.75.
    const double whole = std::trunc(oleDate);
    return whole + std::fabs(oleDate - whole);
}

double CGanttDateGeometry::OleDate(double linearDays)
{
    // Floor keeps the fraction from going negative: -0.75 splits into -1 and 0.25 and returns as
    // -1.25.
    const double days = std::floor(linearDays);
    const double fraction = linearDays - days;
    return days >= 0 ? days + fraction : days - fraction;
}

std::int64_t CGanttDateGeometry::LinearSeconds(const DateValue& date)
{
    const double whole = std::trunc(date.m_dt);
    return static_cast<std::int64_t>(whole) * 86400 + std::llround(std::fabs(date.m_dt - whole) * 86400.0);
}

void CGanttDateGeometry::SetScale(int units, int count, int chartUnitsPerColumn)
{
    // The lower limits of 1 keep both column measures above zero, since the conversions divide by
    // them.
    m_units = NormalUnit(units);
    m_count = std::max(1, count);
    m_minutesPerColumn = MinutesPerUnit(m_units) * m_count;
    m_chartUnitsPerColumn = std::max(1, chartUnitsPerColumn);
}

void CGanttDateGeometry::SetRounding(bool roundBars, const DateValue& defaultStart, const DateValue& defaultFinish)
{
    m_roundBars = roundBars;
    DateParts parts;
    // A default time that cannot be split leaves the earlier hour and minute in place, at first
    // 8:00 and 17:00.
    if (SplitDateValue(defaultStart, parts)) {
        m_startHour = parts.hour;
        m_startMinute = parts.minute;
    }
    if (SplitDateValue(defaultFinish, parts)) {
        m_finishHour = parts.hour;
        m_finishMinute = parts.minute;
    }
}

void CGanttDateGeometry::RoundDateForBars(DateValue& date) const
{
    if (!m_roundBars || m_units <= TSU_HOUR || !date.IsValid())
        return;
    DateParts parts;
    if (!SplitDateValue(date, parts))
        return;
    // Seconds are ignored in the match. With the initial times, 8:00 becomes 0:00 and 17:00
    // becomes 23:59 of the same day; if both defaults are equal, the start wins.
    if (parts.hour == m_startHour && parts.minute == m_startMinute)
        date = MakeDateValue(parts.year, parts.month, parts.day, 0, 0, 0);
    else if (parts.hour == m_finishHour && parts.minute == m_finishMinute)
        date = MakeDateValue(parts.year, parts.month, parts.day, 23, 59, 0);
}

int CGanttDateGeometry::DateToChartX(const DateValue& value) const
{
    if (!value.IsValid() || !m_origin.IsValid())
        return 0;
    DateValue date = value;
    RoundDateForBars(date);
    if (!date.IsValid())
        return 0;
    const double d = LinearDays(date.m_dt) - LinearDays(m_origin.m_dt);
    // Half a second, in days, is added away from zero before truncating, so that a difference
    // computed as 59.9999999 minutes counts as 60.
    const double halfSecond = 5.787037037037037e-6;
    const double minutes = std::trunc((d >= 0 ? d + halfSecond : d - halfSecond) * 1440.0);
    // With 144 units for a day's column, noon on the origin's day gives 144 × 720 / 1440 = 72 when
    // the origin is at midnight.
    return ClampX(MulDiv64(m_chartUnitsPerColumn, static_cast<std::int64_t>(minutes), m_minutesPerColumn));
}

DateValue CGanttDateGeometry::ChartXToDate(int x) const
{
    if (!m_origin.IsValid())
        return DateValue::Invalid();
    const std::int64_t minutes = MulDiv64(x, m_minutesPerColumn, m_chartUnitsPerColumn);
    // Quotient and remainder share their sign, so the parts also add up left of the origin: -90
    // minutes is 0 days, -1 hour and -30 minutes.
    const std::int64_t days = minutes / 1440;
    const std::int64_t rest = minutes % 1440;
    const double span = static_cast<double>(days) + static_cast<double>(rest / 60) / 24.0 +
                        static_cast<double>(rest % 60) / 1440.0;
    const double linear = LinearDays(m_origin.m_dt) + span;
    if (linear < static_cast<double>(DaysFromCivil(100, 1, 1)) || linear >= static_cast<double>(DaysFromCivil(10000, 1, 1)))
        return DateValue::Invalid();
    return {OleDate(linear), DATE_VALID};
}

int CGanttDateGeometry::UnitIndexOfDate(const DateValue& date, int units) const
{
    DateParts originParts, parts;
    if (!m_origin.IsValid() || !date.IsValid() || !SplitDateValue(m_origin, originParts) ||
        !SplitDateValue(date, parts))
        return 0;
    units = NormalUnit(units);
    const std::int64_t p = LinearSeconds(date);
    const bool after = p > LinearSeconds(m_origin);
    // n: the unit of the origin's aligned steps that holds p (step(n) <= p < step(n + 1)), and
    // the seconds of step(n).
    std::int64_t n = 0, stepSeconds = 0;
    // Units up to a week have a fixed length, so steps are counted in seconds from the start of
    // the origin's minute, hour or day. Weeks therefore begin on the origin's own weekday.
    if (units <= TSU_WEEK) {
        std::int64_t aligned = DaysFromCivil(originParts.year, originParts.month, originParts.day) * 86400;
        if (units == TSU_MINUTE)
            aligned += originParts.hour * 3600 + originParts.minute * 60;
        else if (units == TSU_HOUR)
            aligned += originParts.hour * 3600;
        const std::int64_t unitSeconds = MinutesPerUnit(units) * 60;
        n = FloorDiv(p - aligned, unitSeconds);
        stepSeconds = aligned + n * unitSeconds;
    } else {
        static const int kMonths[] = {1, 3, 6, 12};
        const int span = kMonths[units - TSU_MONTH];
        // Calendar units vary in length, so whole months are counted from the start of the
        // origin's period: for quarters, May gives (5 - 1) / 3 * 3 = 3, which is April counted
        // from zero.
        const std::int64_t alignedMonth = static_cast<std::int64_t>(originParts.year) * 12 + (originParts.month - 1) / span * span;
        n = FloorDiv(MonthIndex(parts) - alignedMonth, span);
        const std::int64_t month = alignedMonth + n * span;
        stepSeconds = DaysFromCivil(static_cast<int>(FloorDiv(month, 12)), static_cast<int>(month - FloorDiv(month, 12) * 12) + 1, 1) * 86400;
    }
    // With day units and an origin at midnight, midnight two days later has n = 2 and gives 1,
    // while one second more gives 2. At or before the origin the result never exceeds 0.
    std::int64_t result = after ? (stepSeconds == p ? n - 1 : n) : std::min<std::int64_t>(n, 0);
    return static_cast<int>(std::clamp<std::int64_t>(result, INT32_MIN, INT32_MAX));
}

int CGanttDateGeometry::SnapToColumns(int x, int n) const
{
    const std::int64_t w = m_chartUnitsPerColumn;
    // Floor division finds the boundary on the left for negative x too: with columns of 144, x =
    // -10 and n = 1 give -144 + 144 = 0.
    return ClampX(FloorDiv(x, w) * w + static_cast<std::int64_t>(n) * w);
}
