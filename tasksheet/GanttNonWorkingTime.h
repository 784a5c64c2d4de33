#pragma once

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <vector>

class CCalendar;
class CGanttDateGeometry;
struct DateValue;

// The background regions that shade a Gantt chart's non-working time: the week pattern as
// repeating regions (minutes, hours and days), the calendar's exceptions one by one, and at
// week scale and coarser whole columns that every exception makes non-working. Only whole
// timescale columns are shaded.
class CGanttNonWorkingTime
{
public:
    static constexpr std::uint32_t kWhite = 0xFFFFFF;

    CGanttNonWorkingTime(const CGanttDateGeometry& geometry, int count, std::uint32_t colour)
        : m_geometry(geometry), m_count(count < 1 ? 1 : count), m_colour(colour)
    {
    }

    // The regions for the calendar from the project start, in the order they are sent (later
    // ones paint over earlier ones).
    std::vector<ChartBackgroundRegionRecord> Compute(const CCalendar& calendar, const DateValue& projectStart);
    // One region from a date to a date, its ends moved inwards to column boundaries; nothing
    // when no whole column lies between them.
    void AddNonWorkingRegion(const DateValue& from, const DateValue& to, std::uint32_t colour, int period);

    const std::vector<ChartBackgroundRegionRecord>& Regions() const { return m_regions; }

private:
    // The non-working parts of a day with working periods (minute pairs): before the first,
    // between periods, after the last.
    void AddDayGaps(std::int64_t day, const std::vector<std::uint16_t>& periods, int period);
    void AddExceptionColumnRegions(const CCalendar& calendar);

    const CGanttDateGeometry& m_geometry;
    int m_count;
    std::uint32_t m_colour;
    std::vector<ChartBackgroundRegionRecord> m_regions;
};
