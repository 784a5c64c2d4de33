/*
 * Checks how dates become chart positions and back, with rounding, clamping, unit indexes and
 * column snapping. DayScale builds the mapper that the tests share after the bounds test, setting
 * the scale, then the rounding, then the origin. Fixed cases pin exact numbers, including negative
 * positions and dates before 1899-12-30. The generated test compares the arithmetic unit index
 * with UnitIndexByWalk, a slow but simple count, and sends dates to chart units and back.
 */
#include "tasksheet/GanttDateGeometry.h"
#include "values/DateType.h"

#include <gtest/gtest.h>

#include <random>

namespace {

DateValue D(int y, int m, int d, int h = 0, int mi = 0) { return MakeDateValue(y, m, d, h, mi, 0); }

// Days, count 1, origin Monday 2003-01-06 00:00, 144 chart units per column, default times
// 08:00 and 17:00 with whole-day rounding on.
CGanttDateGeometry DayScale(int units = TSU_DAY, int count = 1, DateValue origin = D(2003, 1, 6))
{
    CGanttDateGeometry g;
    g.SetScale(units, count, 144);
    // Both clock times sit on 1899-12-30, day zero of the OLE date count, so their values are pure
    // fractions of a day.
    g.SetRounding(true, MakeDateValue(1899, 12, 30, 8, 0, 0), MakeDateValue(1899, 12, 30, 17, 0, 0));
    g.SetOrigin(origin);
    return g;
}

// The plain walk over the unit steps that UnitIndexOfDate replaces: the reference.
int UnitIndexByWalk(const DateValue& o, const DateValue& p, int units)
{
    // Goes k units from the origin in one step rather than adding unit to unit. Comparing whole
    // seconds keeps a date on a boundary exactly equal to it.
    auto step = [&](int k) {
        DateValue s;
        StepDateByTimescaleUnit(o, s, k, units);
        return CGanttDateGeometry::LinearSeconds(s);
    };
    const std::int64_t ps = CGanttDateGeometry::LinearSeconds(p);
    int k = 0;
    if (ps > CGanttDateGeometry::LinearSeconds(o)) {
        // Stops at the first boundary at or after the date. From 6 January in days, 9 January
        // stops at k = 3 and gives 2, so a boundary belongs to the unit before it; one minute
        // later gives 3.
        while (step(k) < ps)
            ++k;
        return k - 1;
    }
    // Here the walk goes down to the first boundary not after the date: the origin itself gives 0,
    // and 5 January gives -1 both at midnight and at noon.
    while (step(k) > ps)
        --k;
    return k;
}

TEST(GanttDateGeometry, ScaleFromUnitsCountAndBounds)
{
    // A year counts as 360 days: 3 x 360 x 1440 = 1555200 minutes. Units 9 and -1 fall back to an
    // hour, and counts below one become one.
    struct Case { int units, count; std::int64_t minutes; } cases[] = {
        {TSU_DAY, 1, 1440}, {TSU_WEEK, 2, 20160}, {TSU_YEAR, 3, 1555200}, {9, 1, 60}, {-1, 1, 60}, {TSU_DAY, 0, 1440},
        {TSU_MINUTE, -5, 1},
    };
    for (const Case& c : cases) {
        CGanttDateGeometry g;
        g.SetScale(c.units, c.count, 0);
        EXPECT_EQ(g.MinutesPerColumn(), c.minutes) << c.units << " " << c.count;
        EXPECT_EQ(g.ChartUnitsPerColumn(), 1); // no division by zero
    }
}

TEST(GanttDateGeometry, DateToChartXAndBack)
{
    const CGanttDateGeometry g = DayScale();
    EXPECT_EQ(g.DateToChartX(DateValue::Invalid()), 0);
    EXPECT_EQ(g.DateToChartX(DateValue::Empty()), 0);
    // The default start rounds to midnight, one column on, and 17:00 rounds to 23:59, which lands
    // on the next boundary. Noon is not rounded: 1.5 x 144 = 216.
    EXPECT_EQ(g.DateToChartX(D(2003, 1, 7, 8)), 144);
    EXPECT_EQ(g.DateToChartX(D(2003, 1, 7, 17)), 288);
    EXPECT_EQ(g.DateToChartX(D(2003, 1, 7, 12)), 216);
    EXPECT_EQ(g.DateToChartX(D(2003, 1, 9)), 432);
    EXPECT_EQ(g.DateToChartX(D(2003, 1, 5)), -144);

    const CGanttDateGeometry hours = DayScale(TSU_HOUR, 1, D(2003, 1, 7, 8));
    EXPECT_EQ(hours.DateToChartX(D(2003, 1, 7, 17)) - hours.DateToChartX(D(2003, 1, 7, 8)), 1296);

    // Far dates at minute scale are clamped, not wrapped.
    const CGanttDateGeometry minutes = DayScale(TSU_MINUTE);
    EXPECT_EQ(minutes.DateToChartX(D(9999, 12, 31, 23, 59)), CGanttDateGeometry::kMaxChartX);
    EXPECT_EQ(minutes.DateToChartX(D(100, 1, 1)), -CGanttDateGeometry::kMaxChartX);

    DateValue d = g.ChartXToDate(432);
    EXPECT_TRUE(DateValuesEqual(d, D(2003, 1, 9))) << d.m_dt;
    d = g.ChartXToDate(-100);
    // 100 of 144 units are 1000 minutes, and 16 h 40 min before 6 January is 07:20 on the 5th.
    EXPECT_TRUE(DateValuesEqual(d, D(2003, 1, 5, 7, 20))) << d.m_dt;
    EXPECT_FALSE(g.ChartXToDate(1 << 30).IsValid());
    EXPECT_FALSE(g.ChartXToDate(-(1 << 30)).IsValid());

    // Before 1899-12-30 the stored fraction runs the other way.
    const CGanttDateGeometry old = DayScale(TSU_HOUR, 1, D(1899, 12, 28));
    // 06:00 on 29 December is stored as -1.25 although it lies 0.75 days before day zero; read
    // linearly it is 30 hours after the origin.
    EXPECT_EQ(old.DateToChartX(D(1899, 12, 29, 6)), 30 * 144);
    EXPECT_TRUE(DateValuesEqual(old.ChartXToDate(30 * 144), D(1899, 12, 29, 6)));
}

TEST(GanttDateGeometry, UnitIndexAndSnapping)
{
    const CGanttDateGeometry g = DayScale();
    // 20 January is exactly two weeks on and so gives 1. The quarter boundary falls on 1 April,
    // not three months after the origin. Unit 42 counts as hours, so 05:00 gives 4.
    struct Case { DateValue date; int units, index; } cases[] = {
        {D(2003, 1, 6), TSU_DAY, 0},       {D(2003, 1, 9), TSU_DAY, 2},     {D(2003, 1, 9, 0, 1), TSU_DAY, 3},
        {D(2003, 1, 5, 12), TSU_DAY, -1},  {D(2003, 1, 5), TSU_DAY, -1},    {D(2003, 1, 20), TSU_WEEK, 1},
        {D(2003, 4, 1), TSU_QUARTER, 0},   {D(2003, 4, 2), TSU_QUARTER, 1}, {D(2002, 12, 31), TSU_MONTH, -1},
        {D(2003, 1, 6, 5), 42, 4},
    };
    for (const Case& c : cases)
        EXPECT_EQ(g.UnitIndexOfDate(c.date, c.units), c.index) << c.date.m_dt << " unit " << c.units;

    // The position goes down to its column's left edge, then the second argument adds columns.
    // Rounding is towards minus infinity, so -1 belongs to the column that starts at -144.
    EXPECT_EQ(g.SnapToColumns(300, 0), 288);
    EXPECT_EQ(g.SnapToColumns(300, 1), 432);
    EXPECT_EQ(g.SnapToColumns(-1, 0), -144);
    EXPECT_EQ(g.SnapToColumns(288, -1), 144);
}

// Over generated origins (unaligned too), units and dates (on boundaries, before and after
// the origin) the arithmetic unit index equals the walk; the mapping is monotone and x → date
// comes back within one column.
TEST(GanttDateGeometry, GeneratedAgreesWithWalkAndRoundTrips)
{
    std::mt19937 random(34);
    for (int round = 0; round < 400; ++round) {
        const int units = static_cast<int>(random() % 8);
        const int count = 1 + static_cast<int>(random() % 5);
        const DateValue origin = D(1890 + static_cast<int>(random() % 200), 1 + static_cast<int>(random() % 12),
                                   1 + static_cast<int>(random() % 28), static_cast<int>(random() % 24),
                                   static_cast<int>(random() % 60));
        CGanttDateGeometry g = DayScale(units, count, origin);
        g.SetScale(units, count, 10 + static_cast<int>(random() % 300));
        int lastX = INT32_MIN;
        for (int j = -40; j <= 40; ++j) {
            DateValue p;
            // Halving truncates towards zero, so j = -1, 0 and 1 all step to the origin. Even j
            // stay on the boundary.
            StepDateByTimescaleUnit(origin, p, j / 2, units);
            // The 1 to 1000 minutes are added to linear days, because adding them to a negative
            // OLE value would move the time of day backwards.
            if (j % 2 != 0) // between boundaries: a few minutes to days further on
                p = {CGanttDateGeometry::OleDate(CGanttDateGeometry::LinearDays(p.m_dt) + (1 + random() % 1000) / 1440.0), DATE_VALID};
            ASSERT_TRUE(p.IsValid());
            EXPECT_EQ(g.UnitIndexOfDate(p, units), UnitIndexByWalk(origin, p, units))
                << "origin " << origin.m_dt << " date " << p.m_dt << " unit " << units;
        }
        for (int j = 0; j < 50; ++j) {
            const double linear = CGanttDateGeometry::LinearDays(origin.m_dt) - 3000 + j * 120.37;
            const DateValue p{CGanttDateGeometry::OleDate(linear), DATE_VALID};
            const int x = g.DateToChartX(p);
            EXPECT_GE(x, lastX);
            lastX = x;
            if (std::abs(x) >= CGanttDateGeometry::kMaxChartX)
                continue; // clamped
            const DateValue back = g.ChartXToDate(x);
            // The chart position comes from the rounded date, so the way back is compared with
            // that and not with p.
            DateValue rounded = p;
            g.RoundDateForBars(rounded);
            const double columnDays = static_cast<double>(g.MinutesPerColumn()) / 1440.0;
            EXPECT_LE(std::fabs(CGanttDateGeometry::LinearDays(back.m_dt) - CGanttDateGeometry::LinearDays(rounded.m_dt)),
                      columnDays + 1e-6);
        }
    }
}

TEST(GanttDateGeometry, RoundingOnlyAtDayScaleAndCoarser)
{
    CGanttDateGeometry g = DayScale();
    DateValue start = D(2003, 1, 7, 8), finish = D(2003, 1, 7, 17), other = D(2003, 1, 7, 9, 30);
    g.RoundDateForBars(start);
    g.RoundDateForBars(finish);
    g.RoundDateForBars(other);
    EXPECT_TRUE(DateValuesEqual(start, D(2003, 1, 7)));
    EXPECT_TRUE(DateValuesEqual(finish, D(2003, 1, 7, 23, 59)));
    EXPECT_TRUE(DateValuesEqual(other, D(2003, 1, 7, 9, 30)));
    g = DayScale(TSU_HOUR);
    start = D(2003, 1, 7, 8);
    g.RoundDateForBars(start);
    EXPECT_TRUE(DateValuesEqual(start, D(2003, 1, 7, 8)));
}

} // namespace
