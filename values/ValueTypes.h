#pragma once

#include <cstdint>

// The stored forms of durations, dates and costs, as plain data. Their text forms belong to
// the value-type classes (NumberType, DateType, CurrencyType).

// A duration, work amount or dependency lag in one 32-bit word: unit code in bits 0-3, the
// estimated flag in bit 4, the signed amount in bits 5-31 (minutes for the time units, the
// percentage itself for the percent units).
using PackedDuration = std::int32_t;

enum DurationUnit : int {
    DU_MINUTES = 0, DU_HOURS = 1, DU_DAYS = 2, DU_WEEKS = 3, DU_MONTHS = 4, DU_PERCENT = 5,
    DU_ELAPSED_MINUTES = 6, DU_ELAPSED_HOURS = 7, DU_ELAPSED_DAYS = 8, DU_ELAPSED_WEEKS = 9,
    DU_ELAPSED_MONTHS = 10, DU_ELAPSED_PERCENT = 11, DU_NO_VALUE = 12,
};

constexpr PackedDuration kDurationEstimatedFlag = 0x10;
// Largest and smallest amount the 27 bits above the unit and flag can hold.
constexpr std::int32_t kMaxDurationAmount = (1 << 26) - 1;
constexpr std::int32_t kMinDurationAmount = -(1 << 26);

constexpr PackedDuration MakePackedDuration(std::int32_t amount, int unit, bool estimated = false)
{
    return static_cast<PackedDuration>(static_cast<std::uint32_t>(amount) << 5) | (unit & 0xF) |
           (estimated ? kDurationEstimatedFlag : 0);
}
constexpr std::int32_t DurationAmount(PackedDuration d) { return d >> 5; }
constexpr int DurationUnitOf(PackedDuration d) { return d & 0xF; }
constexpr bool DurationIsEstimated(PackedDuration d) { return (d & kDurationEstimatedFlag) != 0; }
// Elapsed units (6 and up) count plain time and bypass the calendar.
constexpr bool IsElapsedUnit(int unit) { return unit >= DU_ELAPSED_MINUTES && unit <= DU_ELAPSED_PERCENT; }

// A date and time: days since 1899-12-30 00:00 (the fraction is the time of day) and a status.
enum DateStatus : std::int32_t { DATE_VALID = 0, DATE_INVALID = 1, DATE_EMPTY = 2 };

struct DateValue {
    double m_dt = 0.0;
    std::int32_t m_status = DATE_VALID;

    bool IsValid() const { return m_status == DATE_VALID; }
    bool IsEmpty() const { return m_status == DATE_EMPTY; }
    static DateValue Empty() { return {0.0, DATE_EMPTY}; }
    static DateValue Invalid() { return {0.0, DATE_INVALID}; }
};

// Valid date values lie between year 100 and 31 December 9999.
constexpr double kMinDateValue = -657434.0;
constexpr double kMaxDateValue = 2958465.0;
// Half a second in days: two valid dates closer than this are equal.
constexpr double kHalfSecondInDays = 5.787037e-6;

// Value and status bit for bit equal.
bool DateValuesIdentical(const DateValue& a, const DateValue& b);
inline bool DateValuesDiffer(const DateValue& a, const DateValue& b) { return !DateValuesIdentical(a, b); }
// Both valid and less than half a second apart, or both with the same non-valid status.
bool DateValuesEqual(const DateValue& a, const DateValue& b);

// Broken-down date: month 1-12, day 1-31, weekday 1 Sunday to 7 Saturday, day of year 1-366.
struct DateParts {
    int second = 0, minute = 0, hour = 0, day = 1, month = 1, year = 1900, weekday = 1, dayOfYear = 1;
};

// Builds a date from its parts; an impossible date (month 13, 30 February, hour 25) or one
// outside the valid range gives a value with status invalid.
DateValue MakeDateValue(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
// Splits a valid date, rounded to the nearest second; false for a non-valid value.
bool SplitDateValue(const DateValue& value, DateParts& parts);
// Day count of a civil date (days since 1899-12-30), without range checks.
std::int64_t DaysFromCivil(int year, int month, int day);
// Civil date of a day count.
void CivilFromDays(std::int64_t days, int& year, int& month, int& day);

// Splits a raw date number as a valid value; false outside the valid range.
bool SplitOleDate(double value, DateParts& parts);
// Year, month, day, hour and minute of a valid value; false for a non-valid one.
bool GetDateValueParts(const DateValue& value, int& year, int& month, int& day, int& hour, int& minute);

// A currency amount: ten-thousandths of the currency unit, and a state (0 valid, 1 invalid, 2 empty).
struct CostValue {
    std::int64_t m_amount = 0;
    std::int32_t m_state = 0;
};
enum CostState : std::int32_t { COST_VALID = 0, COST_INVALID = 1, COST_EMPTY = 2 };
// Sorting compares amounts only.
inline int CompareCostValues(const CostValue& a, const CostValue& b)
{
    return a.m_amount < b.m_amount ? -1 : (a.m_amount > b.m_amount ? 1 : 0);
}
