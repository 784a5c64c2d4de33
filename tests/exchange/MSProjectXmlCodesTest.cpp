/*
 * Checks, one function at a time, the conversions between the notation of the exchange XML and the
 * program's own values: durations, link lags, integers, priorities, percentages, costs, field
 * identifiers, character data and times. Most tests walk a table of cases under SCOPED_TRACE, so
 * that a failure names its input. Many parse functions write through a reference argument; the
 * tests preset it with a marker and expect refused text to leave it as it was.
 */
#include "exchange/MSProjectFieldIds.h"
#include "exchange/MSProjectXmlCodes.h"

#include "values/CurrencyType.h"
#include "values/FieldIds.h"
#include "values/NumberType.h"
#include "xml/XMLInput.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MSProjectXmlCodes, IsoDurationsReadHoursAndMinutesTruncated)
{
    struct SCase { const char* text; bool converts; int minutes; };
    // Hours and minutes add up to minutes: 7 * 60 + 30 = 450. Half a minute is cut to 0 but still
    // converts, whereas "8H" without the leading "PT" is refused.
    const SCase kCases[] = {
        {"PT8H0M0S", true, 480}, {"PT7H30M0S", true, 450}, {"PT0H0.5M0S", true, 0}, {"8H", false, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        // The 7 is a marker: after a refused text the amount must still be 7, not 0.
        PackedDuration duration = MakePackedDuration(7, DU_DAYS);
        EXPECT_EQ(ParseIsoDuration(c.text, DU_DAYS, false, duration), c.converts);
        EXPECT_EQ(DurationAmount(duration), c.converts ? c.minutes : 7);
    }
}

TEST(MSProjectXmlCodes, DurationFormatsBothWays)
{
    struct SCase { int format; int unit; bool estimated; };
    // The estimated form of a format is the plain one plus 32: 7 and 39 are both days, 19 and 51
    // both percent. Format 21 names no unit here, so the unit passed by the caller, weeks, is
    // taken.
    const SCase kCases[] = {
        {7, DU_DAYS, false}, {39, DU_DAYS, true}, {19, DU_PERCENT, false}, {51, DU_PERCENT, true},
        {21, DU_WEEKS, false}, {4, DU_ELAPSED_MINUTES, false}, {52, DU_ELAPSED_PERCENT, true},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.format);
        const PackedDuration d = MsProjectDurationWithFormat(60, c.format, DU_WEEKS);
        EXPECT_EQ(DurationUnitOf(d), c.unit);
        EXPECT_EQ(DurationIsEstimated(d), c.estimated);
        EXPECT_EQ(DurationAmount(d), 60);
        // Format 21 became an ordinary duration in weeks, which no longer tells that its unit came
        // from the caller, so it can't be turned back into 21.
        if (c.format != 21) {
            EXPECT_EQ(MsProjectFormatFromDuration(d), c.format);
        }
    }
    EXPECT_EQ(MsProjectFormatFromDuration(MakePackedDuration(1, 13)), 53);
}

TEST(MSProjectXmlCodes, LinkLagIsTenthsTruncatedAndBounded)
{
    // 4800 tenths of a minute are 480 minutes. Format 7 decides the unit, so the result is in days
    // although the caller passes hours as the fallback.
    const PackedDuration days = MsProjectLinkLag(4800, 7, DU_HOURS);
    EXPECT_EQ(DurationAmount(days), 480);
    EXPECT_EQ(DurationUnitOf(days), DU_DAYS);
    EXPECT_EQ(MsProjectLinkLagTenths(days), 4800);
    // The division drops the fraction toward zero on both sides: 15 tenths give 1 and -15 give -1,
    // not -2.
    EXPECT_EQ(DurationAmount(MsProjectLinkLag(15, 7, DU_DAYS)), 1);
    EXPECT_EQ(DurationAmount(MsProjectLinkLag(-15, 7, DU_DAYS)), -1);
    // A lag beyond what a duration holds would wrap into another amount: it reads as 0.
    EXPECT_EQ(DurationAmount(MsProjectLinkLag(std::int64_t{kMaxDurationAmount} * 10 + 10, 7, DU_DAYS)), 0);
    // The largest negative amount itself still fits; the case above is one minute past the
    // positive limit. The factor is widened to 64 bits first so that the product is not formed in
    // int.
    EXPECT_EQ(DurationAmount(MsProjectLinkLag(-std::int64_t{kMaxDurationAmount} * 10, 7, DU_DAYS)), -kMaxDurationAmount);
}

TEST(MSProjectXmlCodes, IntegersBeyondThirtyTwoBitsCountAsMissing)
{
    struct SCase { const char* text; bool converts; int value; };
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12ab" gives 12. 2147483647 is the last value that fits; the numbers just outside either end
    // of the range are refused rather than clamped.
    const SCase kCases[] = {
        {"12", true, 12}, {" -7", true, -7}, {"12ab", true, 12}, {"2147483647", true, 2147483647},
        {"2147483648", false, 0}, {"-2147483649", false, 0}, {"", false, 0}, {"x", false, 0},
        {"99999999999999999999999", false, 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        int value = 5;
        EXPECT_EQ(ParseMsProjectInteger(c.text, value), c.converts);
        EXPECT_EQ(value, c.converts ? c.value : 5);
    }
}

TEST(MSProjectXmlCodes, PriorityNumbersAndNames)
{
    struct SCase { const char* text; int priority; };
    // Hundreds from 100 to 1000 map to 0 to 9, so 500 gives 500 / 100 - 1 = 4. Numbers between the
    // hundreds are refused, not rounded. Names match whatever their case, but a leading blank is
    // refused, unlike with the integers above.
    const SCase kCases[] = {
        {"500", 4}, {"550", -1}, {"very high", 7}, {"100", 0}, {"1000", 9}, {"1100", -1}, {"0", -1},
        {"Do Not Level", 9}, {"", -1}, {" 500", -1},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        int priority = -1;
        ParseMsProjectPriority(c.text, priority);
        EXPECT_EQ(priority, c.priority);
    }
    // The way back is (7 + 1) * 100 = 800.
    EXPECT_EQ(FormatMsProjectPriority(7), "800");
}

TEST(MSProjectXmlCodes, PercentagesRoundAndRefuseOutOfRange)
{
    struct SCase { const char* text; int percent; };
    // Rounding comes before the range check: 100.4 becomes 100 and passes, while 100.6 becomes 101
    // and is refused. Blanks and a percent sign after the number are accepted, a percent sign
    // before it is not.
    const SCase kCases[] = {
        {"99.6", 100}, {"100.4", 100}, {"100.6", -1}, {"-1", -1}, {" 50 % ", 50}, {"%50", -1}, {"", -1},
        {"abc", -1}, {"0", 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        int percent = -1;
        ParseMsProjectPercent(c.text, percent);
        EXPECT_EQ(percent, c.percent);
    }
}

TEST(MSProjectXmlCodes, CostsAreSmallestUnitsOfTheProjectCurrency)
{
    CCurrencyType currency;
    CostValue cost;
    currency.digits = 2;
    ASSERT_TRUE(currency.ParseScaledInteger("100", cost));
    EXPECT_EQ(cost.m_amount, 10000); // 1.00 in ten-thousandths
    // Without decimal digits the smallest unit is a whole one, so the same "100" is worth 100 *
    // 10000 = 1000000.
    currency.digits = 0;
    ASSERT_TRUE(currency.ParseScaledInteger("100", cost));
    EXPECT_EQ(cost.m_amount, 1000000);
}

TEST(MSProjectXmlCodes, FieldIdsOfTheFullImportAndTheLiveFetch)
{
    struct SCase { const char* text; int full; int textOnly; };
    // The text-only lookup knows Text and Outline Code fields and gives FID_BLANK for the flag,
    // number, start and cost fields that the full one finds. Both read the number as leniently as
    // the integers above, with blanks, a sign and trailing letters, and give FID_BLANK when it is
    // empty or too large.
    const SCase kCases[] = {
        {"188743731", FID_TEXT1, FID_TEXT1},
        {"188744016", FID_TEXT30, FID_TEXT30},
        {"188744098", FID_OUTLINE_CODE2, FID_OUTLINE_CODE2},
        {"188743752", FID_FLAG1, FID_BLANK},
        {"188743680", FID_BLANK, FID_BLANK},
        {"188743982", FID_NUMBER6, FID_BLANK},
        {"188743962", FID_START6, FID_BLANK},
        {"188743938", FID_COST4, FID_BLANK},
        {" +188743731xyz", FID_TEXT1, FID_TEXT1},
        {"99999999999999999999", FID_BLANK, FID_BLANK},
        {"", FID_BLANK, FID_BLANK},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(MsProjectFieldIdToFieldId(c.text), c.full);
        EXPECT_EQ(MsProjectTextFieldIdToFieldId(c.text), c.textOnly);
    }
}

TEST(MSProjectXmlCodes, EveryCustomFieldRoundTripsThroughItsIdentifiers)
{
    int customFields = 0;
    for (int field = 0; field <= FID_TASK_RESOURCES; ++field) {
        SMSProjectFieldIds ids;
        if (!GetMSProjectXmlFieldIds(field, ids))
            continue;
        SCOPED_TRACE(field);
        ++customFields;
        EXPECT_EQ(MsProjectFieldIdToFieldId(ids.fieldId), field);
        EXPECT_EQ(ids.guid.size(), 36u);
    }
    // The loop silently skips a field without identifiers, so the round trip alone would not
    // notice one that lost them. The count does: 30 + 30 + 40 + 30 = 130.
    EXPECT_EQ(customFields, 130); // Text1-30, Start/Finish/Date1-10, Flag/Number1-20, Duration/Cost/OutlineCode1-10
}

TEST(MSProjectXmlCodes, IdentifiersOfNamedFields)
{
    SMSProjectFieldIds ids;
    ASSERT_TRUE(GetMSProjectXmlFieldIds(FID_TEXT1, ids));
    EXPECT_EQ(ids.fieldId, "188743731");
    EXPECT_EQ(ids.fieldName, "Text1");
    // The last eight hexadecimal digits repeat the field ID: 0x0B400033 is 188743731. The
    // secondary pair follows the same rule, 0x0F404064 being 255869028.
    EXPECT_EQ(ids.guid, "000039B7-8BBE-4CEB-82C4-FA8C0B400033");
    EXPECT_EQ(ids.secondaryPid, "255869028");
    EXPECT_EQ(ids.secondaryGuid, "000039B7-8BBE-4CEB-82C4-FA8C0F404064");
    ASSERT_TRUE(GetMSProjectXmlFieldIds(FID_DATE10, ids));
    EXPECT_EQ(ids.secondaryPid, "255868937");
    ASSERT_TRUE(GetMSProjectXmlFieldIds(FID_OUTLINE_CODE1, ids));
    EXPECT_EQ(ids.secondaryPid, "255869008");
    EXPECT_EQ(ids.fieldName, "Outline Code1");
    EXPECT_EQ(ids.fieldId, "188744096");
    EXPECT_FALSE(GetMSProjectXmlFieldIds(FID_NAME, ids));
}

TEST(MSProjectXmlCodes, CharacterDataLosesTabsAndLineFeeds)
{
    CXMLInputStream input;
    struct SCase { std::string data; std::string text; };
    // Tabs and line feeds are dropped, a carriage return stays, and a NUL ends the text. The NUL
    // case is built with its length of 5, because a plain literal would stop at "ab" and never
    // hold the rest.
    const SCase kCases[] = {
        {"A\tB\nC", "ABC"},
        {"x\r\ny", "x\ry"},
        {std::string("ab\0cd", 5), "ab"},
        {"\xC3\xA9t\xC3\xA9", "\xC3\xA9t\xC3\xA9"}, // é stays UTF-8
        {"\xC2\x80", "\xE2\x82\xAC"},               // U+0080 is the Windows-1252 euro sign
        {"\t\n", ""},
        {"plain text", "plain text"},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(XmlTextToAnsi(c.data.data(), c.data.size(), input), c.text);
        // Appended to what an element holds so far, whether the block needs a change or not.
        std::string held = "<";
        AppendXmlTextToAnsi(held, c.data.data(), c.data.size(), input);
        EXPECT_EQ(held, "<" + c.text);
    }
}

TEST(MSProjectXmlCodes, TimesOfDayAndDates)
{
    DateValue value = MakeDateValue(2000, 1, 1);
    ASSERT_TRUE(ParseMsProjectTimeOfDay("08:30:00", value));
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    ASSERT_TRUE(GetDateValueParts(value, year, month, day, hour, minute));
    EXPECT_EQ(hour * 60 + minute, 510);
    // Keeps a copy, because a refused date and time must leave the value with the 08:30 read
    // above.
    const DateValue before = value;
    EXPECT_FALSE(ParseMsProjectDateTime("junk", value));
    EXPECT_FALSE(DateValuesDiffer(before, value));
}

} // namespace
