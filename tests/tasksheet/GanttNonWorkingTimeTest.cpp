/*
 * Checks which parts of a Gantt time axis are shaded as non-working time. A fixture joins a scaled
 * geometry to a calendar and flattens the computed regions into text, which the tests match whole
 * or search for a run of entries. Weekly shading carries one week in chart units as its period,
 * while a one-off calendar exception carries period 0. Exceptions have to be set on the calendar
 * before the regions are requested, since the text is a snapshot of that computation.
 */
#include "calendars/Calendar.h"
#include "tasksheet/GanttDateGeometry.h"
#include "tasksheet/GanttNonWorkingTime.h"
#include "values/DateType.h"

#include <gtest/gtest.h>

#include <string>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// Origin Monday 2003-01-06 00:00, 144 units per column, the standard calendar (Monday to
// Friday, 08:00-12:00 and 13:00-17:00).
struct Shading
{
    explicit Shading(int units, int count = 1) : calendar("Standard", 1, CALPATTERN_STANDARD)
    {
        geometry.SetScale(units, count, 144);
        geometry.SetOrigin(D(2003, 1, 6));
        this->count = count;
    }
    // Writes each region as {start,end,colour,period} in the order computed, so tests can pin
    // order as well as extents. A colour that is neither white nor the shade passed in shows as
    // "?" and fails the match.
    std::string Regions(const DateValue& start)
    {
        CGanttNonWorkingTime shading(geometry, count, 0xF7F2EF);
        std::string text;
        for (const ChartBackgroundRegionRecord& r : shading.Compute(calendar, start))
            text += "{" + std::to_string(r.start) + "," + std::to_string(r.end) + "," +
                    (r.color == 0xFFFFFF ? "white" : r.color == 0xF7F2EF ? "shade" : "?") + "," +
                    std::to_string(r.period) + "}";
        return text;
    }
    CGanttDateGeometry geometry;
    CCalendar calendar;
    int count = 1;
};

constexpr int kWeekAtHours = 7 * 24 * 144;

TEST(GanttNonWorkingTime, WeekendsRepeatAtDayScale)
{
    Shading s(TSU_DAY);
    // Column 6 is Sunday the 12th (6 * 144 = 864) and column 12 is Saturday the 18th (1728). Both
    // repeat every 7 * 144 = 1008 units.
    EXPECT_EQ(s.Regions(D(2003, 1, 7)), "{864,1008,shade,1008}{1728,1872,shade,1008}");
}

TEST(GanttNonWorkingTime, HoursShadeGapsOfWorkingDays)
{
    Shading s(TSU_HOUR);
    const std::string regions = s.Regions(D(2003, 1, 7));
    // Monday 2003-01-13: [00:00, 08:00), [12:00, 13:00), [17:00, 24:00), repeating weekly.
    const int monday = 7 * 24 * 144;
    auto region = [&](int from, int to, const char* colour, int period) {
        return "{" + std::to_string(monday + from * 144) + "," + std::to_string(monday + to * 144) + "," + colour + "," +
               std::to_string(period) + "}";
    };
    // Joined into one search string, the three gaps must come consecutively and in time order;
    // other weekdays' regions may surround them.
    EXPECT_NE(regions.find(region(0, 8, "shade", kWeekAtHours) + region(12, 13, "shade", kWeekAtHours) +
                           region(17, 24, "shade", kWeekAtHours)),
              std::string::npos)
        << regions;
}

TEST(GanttNonWorkingTime, WorkingExceptions)
{
    {
        // A working Saturday 08:00-12:00 at hours: its day whitened, then its own gaps.
        Shading s(TSU_HOUR);
        // Hours are minutes from midnight: 480 is 08:00 and 720 is 12:00.
        s.calendar.SetDayHoursException(2003, 1, 11, {480, 720});
        const std::string regions = s.Regions(D(2003, 1, 7));
        const int sat = 5 * 24 * 144;
        const std::string expected = "{" + std::to_string(sat) + "," + std::to_string(sat + 24 * 144) + ",white,0}{" +
                                     std::to_string(sat) + "," + std::to_string(sat + 8 * 144) + ",shade,0}{" +
                                     std::to_string(sat + 12 * 144) + "," + std::to_string(sat + 24 * 144) + ",shade,0}";
        EXPECT_NE(regions.find(expected), std::string::npos) << regions;
    }
    {
        // A working Tuesday 08:00-20:00 at hours: the weekly shading from 17:00 is cleared, so
        // 18:00 stays white; the day's own gaps are [00:00, 08:00) and [20:00, 24:00).
        Shading s(TSU_HOUR);
        s.calendar.SetDayHoursException(2003, 1, 7, {480, 1200});
        const std::string regions = s.Regions(D(2003, 1, 7));
        const int tue = 24 * 144;
        EXPECT_NE(regions.find("{" + std::to_string(tue) + "," + std::to_string(tue + 24 * 144) + ",white,0}{" +
                               std::to_string(tue) + "," + std::to_string(tue + 8 * 144) + ",shade,0}{" +
                               std::to_string(tue + 20 * 144) + "," + std::to_string(tue + 24 * 144) + ",shade,0}"),
                  std::string::npos)
            << regions;
    }
    {
        // At day scale a working weekday's exception whitens nothing.
        Shading s(TSU_DAY);
        s.calendar.SetDayHoursException(2003, 1, 7, {480, 1200});
        EXPECT_EQ(s.Regions(D(2003, 1, 7)).find("white"), std::string::npos);
    }
}

TEST(GanttNonWorkingTime, OnlyWholeColumns)
{
    Shading s(TSU_DAY, 2);
    // Two-day columns from the 6th put the 8th and 9th together, so the holiday fills only half a
    // column and must yield no period 0 region.
    s.calendar.SetDayWorking(2003, 1, 8, 0); // a Wednesday holiday inside a two-day column
    const std::string regions = s.Regions(D(2003, 1, 7));
    EXPECT_EQ(regions.find(",0}"), std::string::npos) << regions;

    Shading t(TSU_DAY);
    CGanttNonWorkingTime shading(t.geometry, 1, 0xF7F2EF);
    // The start rounds up to a column edge and the end rounds down: 100 to 400 gives 144 to 288.
    // Negative positions need a true floor, as -1 must go to -144, not 0. For 100 to 200 both
    // edges become 144, so nothing is added.
    struct Case { int from, to; const char* result; } cases[] = {
        {100, 400, "144-288"}, {-100, 300, "0-288"}, {-300, -1, "-288--144"}, {100, 200, ""},
    };
    for (const Case& c : cases) {
        CGanttNonWorkingTime one(t.geometry, 1, 1);
        one.AddNonWorkingRegion(t.geometry.ChartXToDate(c.from), t.geometry.ChartXToDate(c.to), 1, 0);
        const std::string text = one.Regions().empty()
                                     ? ""
                                     : std::to_string(one.Regions()[0].start) + "-" + std::to_string(one.Regions()[0].end);
        EXPECT_EQ(text, c.result) << c.from << " " << c.to;
    }
}

TEST(GanttNonWorkingTime, HolidayWeekOnceAtWeekScaleAndManyExceptions)
{
    Shading s(TSU_WEEK);
    for (int day = 13; day <= 19; ++day)
        s.calendar.SetDayWorking(2003, 1, day, 0);
    s.calendar.SetDayWorking(2003, 1, 13, 0); // repeated
    // The seven single days fill the column from Monday the 13th and give one region, even with
    // the 13th set twice. Ordinary weekends add nothing at this scale.
    EXPECT_EQ(s.Regions(D(2003, 1, 7)), "{144,288,shade,0}");

    Shading many(TSU_DAY);
    for (int i = 0; i < 10000; ++i) {
        int y = 1990, m = 1, d = 1;
        // Dates three days apart are never adjacent, so no two exceptions can merge into one
        // region.
        AdvanceDate(y, m, d, i * 3, 0, 0);
        many.calendar.SetDayWorking(y, m, d, 0);
    }
    CGanttNonWorkingTime shading(many.geometry, 1, 0xF7F2EF);
    const auto regions = shading.Compute(many.calendar, D(2003, 1, 7));
    for (const ChartBackgroundRegionRecord& r : regions) {
        EXPECT_LT(r.start, r.end);
        // Dates before the origin give negative positions, and the remainder of an exact negative
        // multiple is still 0.
        EXPECT_EQ(r.start % 144, 0);
        EXPECT_EQ(r.end % 144, 0);
    }
    // One region per exception beside the two repeating weekend days.
    EXPECT_EQ(regions.size(), static_cast<std::size_t>(many.calendar.GetExceptionCount()) + 2u);
    // Steps of three days cycle through all weekdays, so about 10000 * 5 / 7 = 7142 dates fall on
    // Monday to Friday.
    EXPECT_GT(many.calendar.GetExceptionCount(), 7000);

    // No working weekday: every day shaded, repeating.
    Shading none(TSU_DAY);
    for (int w = 0; w < 7; ++w)
        none.calendar.SetWeekdayWorking(w, false);
    CGanttNonWorkingTime all(none.geometry, 1, 0xF7F2EF);
    EXPECT_EQ(all.Compute(none.calendar, D(2003, 1, 7)).size(), 7u);
}

} // namespace
