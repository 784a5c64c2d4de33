#pragma once

#include "values/ValueTypes.h"

#include <cstdint>

// The linear mapping between dates and chart x of a Gantt chart: one timescale column of tier 0
// is `ChartUnitsPerColumn()` chart units wide (144 per inch at 100 %) and spans
// `MinutesPerColumn()` minutes, with the origin date at x = 0. Set up at every chart build; the
// bars, background regions, gridlines, routes and the timescale header all go through it.
// Everything is computed in 64 bits: x is clamped to ±2^30, which leaves the chart room for its
// own offsets, and a date outside the valid years is invalid.
class CGanttDateGeometry
{
public:
    static constexpr std::int64_t kMaxChartX = 1073741824; // 2^30
    // Minutes of a timescale unit (months, quarters, half years and years as 30, 90, 180 and
    // 360 days); units outside 0-7 count as hours.
    static std::int64_t MinutesPerUnit(int unit);
    // A unit outside 0-7 as hours (1).
    static int NormalUnit(int unit) { return unit < 0 || unit > 7 ? 1 : unit; }
    // Linear days since 1899-12-30 of a date number (before that day the stored fraction counts
    // forwards while the integer part counts backwards) and back.
    static double LinearDays(double oleDate);
    static double OleDate(double linearDays);
    // Whole seconds since 1899-12-30 of a valid date.
    static std::int64_t LinearSeconds(const DateValue& date);

    // Sets the scale: tier-0 units and count (below 1 as 1) and the column's chart units (at
    // least 1); the origin comes separately (after rounding, see SetOrigin).
    void SetScale(int units, int count, int chartUnitsPerColumn);
    // Whole-day rounding of bar ends: on/off and the project's default start and finish times
    // (hour and minute are used).
    void SetRounding(bool roundBars, const DateValue& defaultStart, const DateValue& defaultFinish);
    void SetOrigin(const DateValue& origin) { m_origin = origin; }

    const DateValue& GetOrigin() const { return m_origin; }
    int GetUnits() const { return m_units; }
    std::int64_t MinutesPerColumn() const { return m_minutesPerColumn; }
    int ChartUnitsPerColumn() const { return m_chartUnitsPerColumn; }

    // Chart x of a date; 0 for a date that is not valid.
    int DateToChartX(const DateValue& date) const;
    // The date at a chart x; invalid outside years 100-9999.
    DateValue ChartXToDate(int x) const;
    // Signed count of units between the origin and a date: a date strictly inside unit n gives
    // n, a date on a boundary after the origin the unit before it. Computed arithmetically.
    int UnitIndexOfDate(const DateValue& date, int units) const;
    // Bar ends at the default start or finish time fill whole days at day scale and coarser.
    void RoundDateForBars(DateValue& date) const;
    // The column boundary at or left of x, moved by n columns.
    int SnapToColumns(int x, int n) const;

private:
    DateValue m_origin = DateValue::Invalid();
    int m_units = 2;
    int m_count = 1;
    std::int64_t m_minutesPerColumn = 1440;
    int m_chartUnitsPerColumn = 144;
    bool m_roundBars = false;
    int m_startHour = 8, m_startMinute = 0, m_finishHour = 17, m_finishMinute = 0;
};
