/*
 * Checks that packed durations and date values survive a round trip through their make and read
 * functions. The first two tests run tables of cases, building a value from its parts and reading
 * the parts back. The last one covers impossible dates and the two ways of comparing dates.
 */
#include "values/ValueTypes.h"

#include <gtest/gtest.h>

TEST(ValueTypes, PackedDurationFieldsAndSignedAmounts)
{
    struct Case { const char* name; std::int32_t amount; int unit; bool estimated; };
    const Case kCases[] = {
        {"2.5 days in minutes", 1200, DU_DAYS, false},
        {"negative lag", -480, DU_DAYS, true},
        {"largest amount", kMaxDurationAmount, DU_ELAPSED_MONTHS, false},
        {"smallest amount", kMinDurationAmount, DU_MINUTES, true},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        PackedDuration d = MakePackedDuration(c.amount, c.unit, c.estimated);
        EXPECT_EQ(DurationAmount(d), c.amount);
        EXPECT_EQ(DurationUnitOf(d), c.unit);
        EXPECT_EQ(DurationIsEstimated(d), c.estimated);
    }
}

TEST(ValueTypes, DatesFromPartsAndBack)
{
    struct Case { const char* name; int y, mo, d, h, mi, s; double expected; int weekday; };
    const Case kCases[] = {
        {"day zero", 1899, 12, 30, 0, 0, 0, 0.0, 7},
        {"2014-01-31 15:45", 2014, 1, 31, 15, 45, 0, 41670.65625, 6},
        {"before day zero", 1899, 12, 29, 6, 0, 0, -1.25, 6},
        {"leap day", 2024, 2, 29, 12, 0, 0, 45351.5, 5},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DateValue v = MakeDateValue(c.y, c.mo, c.d, c.h, c.mi, c.s);
        ASSERT_TRUE(v.IsValid());
        EXPECT_DOUBLE_EQ(v.m_dt, c.expected);
        DateParts p;
        ASSERT_TRUE(SplitDateValue(v, p));
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.mo);
        EXPECT_EQ(p.day, c.d);
        EXPECT_EQ(p.hour, c.h);
        EXPECT_EQ(p.minute, c.mi);
        EXPECT_EQ(p.weekday, c.weekday);
    }
}

TEST(ValueTypes, ImpossibleDatesAreInvalidAndCompareByStatus)
{
    EXPECT_EQ(MakeDateValue(2014, 2, 30).m_status, DATE_INVALID);
    EXPECT_EQ(MakeDateValue(2023, 2, 29).m_status, DATE_INVALID);
    // Hour 24 is refused rather than carried into the next day.
    EXPECT_EQ(MakeDateValue(2014, 1, 1, 24).m_status, DATE_INVALID);
    DateParts p;
    EXPECT_FALSE(SplitDateValue(DateValue::Empty(), p));

    DateValue a = MakeDateValue(2014, 1, 31, 15, 45);
    DateValue b = a;
    b.m_dt += 4.0 / 86400.0 / 10.0; // 0.4 s later
    // Equality tolerates a difference below a second, while identity does not.
    EXPECT_TRUE(DateValuesEqual(a, b));
    EXPECT_FALSE(DateValuesIdentical(a, b));
    EXPECT_TRUE(DateValuesEqual(DateValue::Empty(), DateValue::Empty()));
    // Without a valid date the status decides, so empty and invalid differ.
    EXPECT_FALSE(DateValuesEqual(DateValue::Empty(), DateValue::Invalid()));
    EXPECT_FALSE(DateValuesEqual(a, DateValue::Empty()));
}
