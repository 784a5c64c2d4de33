/*
 * Converts between calendar dates and a floating day number counted from 1899-12-30, and compares
 * such values. Building runs through DaysFromCivil and splitting through CivilFromDays; these two
 * are bare integer arithmetic, so MakeDateValue and SplitDateValue put the range checks around
 * them. Nothing here keeps state between calls.
 */
#include "values/ValueTypes.h"

#include <cmath>
#include <cstring>

// Comparing bytes keeps 0.0 and -0.0 apart and lets a NaN match itself, which == would not do.
bool DateValuesIdentical(const DateValue& a, const DateValue& b)
{
    return std::memcmp(&a.m_dt, &b.m_dt, sizeof a.m_dt) == 0 && a.m_status == b.m_status;
}

bool DateValuesEqual(const DateValue& a, const DateValue& b)
{
    if (a.m_status == DATE_VALID && b.m_status == DATE_VALID)
        return std::fabs(a.m_dt - b.m_dt) < kHalfSecondInDays;
    return a.m_status != DATE_VALID && a.m_status == b.m_status;
}

// Proleptic Gregorian day numbers (days since 1970-01-01), shifted to 1899-12-30.
std::int64_t DaysFromCivil(int year, int month, int day)
{
    // The counting year starts in March, so January and February belong to the year before and the
    // leap day comes last.
    std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t mp = (month + 9) % 12;
    const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the first two terms give 719468, so the result is 25569, its distance from
    // 1899-12-30.
    return era * 146097 + doe - 719468 + 25569;
}

void CivilFromDays(std::int64_t days, int& year, int& month, int& day)
{
    std::int64_t z = days - 25569 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
}

namespace {
bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
int DaysInMonth(int y, int m)
{
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[m - 1];
}
} // namespace

DateValue MakeDateValue(int year, int month, int day, int hour, int minute, int second)
{
    // The month is tested before the day because DaysInMonth uses it as a table index.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
        hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return DateValue::Invalid();
    const double days = static_cast<double>(DaysFromCivil(year, month, day));
    const double fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
    // Before 1899-12-30 the integer part counts backwards while the fraction still counts forwards.
    return {days >= 0 ? days + fraction : days - fraction, DATE_VALID};
}

bool SplitDateValue(const DateValue& value, DateParts& parts)
{
    if (value.m_status != DATE_VALID || value.m_dt < kMinDateValue || value.m_dt > kMaxDateValue + 1)
        return false;
    // Back to a linear count of seconds, then rounded.
    double whole = std::trunc(value.m_dt);
    double fraction = std::fabs(value.m_dt - whole);
    // For -1.75 the whole part is -1 and the fraction 0.75, which gives -86400 + 64800 = -21600
    // seconds; the next two steps turn that into day -1 and 64800 seconds, 18:00 on 1899-12-29.
    std::int64_t seconds = static_cast<std::int64_t>(whole) * 86400 + std::llround(fraction * 86400.0);
    // Integer division cuts towards zero, so a negative count is rounded down by hand to keep
    // secOfDay between 0 and 86399.
    std::int64_t days = seconds >= 0 ? seconds / 86400 : -((-seconds + 86399) / 86400);
    std::int64_t secOfDay = seconds - days * 86400;
    CivilFromDays(days, parts.year, parts.month, parts.day);
    parts.hour = static_cast<int>(secOfDay / 3600);
    parts.minute = static_cast<int>(secOfDay / 60 % 60);
    parts.second = static_cast<int>(secOfDay % 60);
    // 1899-12-30 was a Saturday (weekday 7).
    parts.weekday = static_cast<int>(((days % 7) + 7 + 6) % 7) + 1;
    parts.dayOfYear = static_cast<int>(days - DaysFromCivil(parts.year, 1, 1)) + 1;
    return true;
}

bool SplitOleDate(double value, DateParts& parts)
{
    // NaN passes both range comparisons in SplitDateValue, so it has to be stopped before it
    // reaches the integer casts.
    if (!std::isfinite(value))
        return false;
    return SplitDateValue(DateValue{value, DATE_VALID}, parts);
}

bool GetDateValueParts(const DateValue& value, int& year, int& month, int& day, int& hour, int& minute)
{
    // The split goes into a local first, so the caller's variables stay as they were when the
    // value is refused.
    DateParts parts;
    if (!value.IsValid() || !SplitOleDate(value.m_dt, parts))
        return false;
    year = parts.year;
    month = parts.month;
    day = parts.day;
    hour = parts.hour;
    minute = parts.minute;
    return true;
}
