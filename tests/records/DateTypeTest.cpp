/*
 * Checks how date values are formatted by numbered codes and directives, read from typed and ISO
 * text, exchanged with time controls, set up from a locale, and stepped and labelled along a
 * timescale. Most tests walk a table of cases and put the case into the failure trace, since the
 * cases of a table share the same source lines. Parsed and stepped values are mostly compared as
 * text through Iso, which relies on format 76, so a change to that format shows up in many tests
 * at once. The log target and the pinned locale are shared settings, changed by scoped objects
 * that must exist before the calls they are meant to affect.
 */
#include "values/DateType.h"

#include "values/TextHelpers.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <ctime>

namespace {

// Collects the log lines written while it lives.
class CapturedLog
{
public:
    // The redirection starts here, so the object has to be built before the call whose log lines
    // are wanted.
    CapturedLog() : m_file(std::tmpfile()) { tvplatform::SetLogTarget(m_file); }
    ~CapturedLog()
    {
        // The target is reset before the file is closed; in the other order a log line could still
        // go to a closed stream.
        tvplatform::SetLogTarget(nullptr);
        std::fclose(m_file);
    }
    // Returns what has been logged so far and can be called repeatedly, as each call reads again
    // from the start of the file.
    std::string Text()
    {
        // The stream has just been written to, so it must be flushed and repositioned before it
        // may be read.
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        char buffer[256];
        std::size_t n;
        // Reading on until nothing is left puts the position back at the end, so log lines written
        // after this call are appended and do not overwrite earlier ones.
        while ((n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0)
            text.append(buffer, n);
        return text;
    }
    // The source file name is part of the searched text, so an assertion reported from another
    // source file does not count.
    bool HasAssertion() { return Text().find("FATAL: Assertion failure in DateType.cpp") != std::string::npos; }

private:
    // Owned by this object: opened in the constructor, closed in the destructor.
    std::FILE* m_file;
};

// A German locale: day-month-year with "." separators, 24-hour clock, leading zeros.
tvplatform::LocaleInfo GermanLocale()
{
    tvplatform::LocaleInfo de;
    de.dateOrder = 1;
    de.dateSeparator = ".";
    de.timeSeparator = ":";
    de.time24 = true;
    de.timeLeadingZero = true;
    de.dayLeadingZero = true;
    de.monthLeadingZero = true;
    de.century = true;
    // With empty designators the German test expects "3.2.14 4 PM" to be refused, because PM is
    // then no known word.
    de.am = "";
    de.pm = "";
    // The list starts with Monday. The German test depends on that order when it expects "Mo" for
    // 3 March 2014, a Monday.
    de.dayNames = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
    de.abbrevDayNames = {"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    de.monthNames = {"Januar", "Februar", "März", "April", "Mai", "Juni",
                     "Juli", "August", "September", "Oktober", "November", "Dezember"};
    de.abbrevMonthNames = {"Jan", "Feb", "Mär", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"};
    de.firstDayOfWeek = 0;
    // This language number is the one for which LoadFromLocale picks "NV" as the text for no date.
    de.primaryLanguage = 7;
    return de;
}

// Gives a value one comparable text. Empty and invalid are sorted out first, so that they cannot
// be mistaken for a formatted date.
std::string Iso(const DateValue& v)
{
    if (v.IsEmpty())
        return "empty";
    if (!v.IsValid())
        return "invalid";
    // A fresh object is used rather than the one under test, so changed separators, orders or
    // clock settings of a case cannot alter the expected text.
    CDateType plain;
    return plain.FormatDateValue(76, v);
}

// A text control of a dialog.
class CTextControl : public IEditControl
{
public:
    explicit CTextControl(std::string text = {}) : m_text(std::move(text)) {}
    std::string GetText() const override { return m_text; }
    void SetText(const std::string& text) override { m_text = text; }

private:
    std::string m_text;
};

// Day zero of OLE dates at 08:00, which is the number 8/24. It is passed as the default time, so
// an expected result ending in 08:00:00 means that the typed text held no time of its own.
const DateValue kEight = MakeDateValue(1899, 12, 30, 8, 0, 0);

// What a typed text reads as: the value in the neutral form, "failed" for a failure that
// left the value empty as it must, or "failed, value not empty".
std::string TypedResult(const CDateType& dt, std::string_view text)
{
    // Starts from a filled value. A parser that fails without clearing its output is then noticed,
    // where an empty start would hide it.
    DateValue v = MakeDateValue(2000, 1, 1);
    if (dt.ParseDateValue(text, v, kEight))
        return Iso(v);
    return v.IsEmpty() ? "failed" : "failed, value not empty";
}

} // namespace

// The sample is Friday, 31 January 2014, 15:45, which is day 31 of the year and day 5 of ISO week
// 5. That gives "2014-031" for code 50 and "2014-W05-5" for code 63. The last two rows lie just
// outside the range of codes, -1 below and 77 above, and are expected to fall back to the text of
// code 0.
TEST(DateType, EveryNumberedFormatOfOneDateWithTheDefaults)
{
    struct Case { int code; const char* text; };
    const Case kCases[] = {
        {0, "1/31/2014"}, {1, "1/31/14"}, {2, "1/31/14 3:45 PM"}, {3, "January 31, 2014"},
        {4, "January 31, 2014 3:45 PM"}, {5, "Jan 31"}, {6, "Jan 31 3:45 PM"}, {7, "Jan 31, 14"},
        {8, "January 31"}, {9, "Jan-31-14"}, {10, "Jan-31-14 3:45 PM"}, {11, "Fri 1/31/14"},
        {12, "Fri 1/31/14 3:45 PM"}, {13, "Fri Jan 31, 14"}, {14, "Fri 31 Jan"}, {15, "Jan-31-14"},
        {16, "Fri Jan-31-14 3:45 PM"}, {17, "Fri 1/31"}, {18, "Fri 31"}, {19, "Fri 3:45 PM"},
        {20, "Jan 14"}, {21, "1/14"}, {22, "1/31"}, {23, "31"}, {24, "3:45 PM"}, {25, "January"},
        {26, "Jan"}, {27, "January 2014"}, {28, "Fri January 31, 2014"}, {29, "January 14"},
        {30, "2014"}, {31, "14"}, {32, "Q1 2014"}, {33, "Q1 14"}, {34, "5/W05"}, {35, "5/W05/14 3:45 PM"},
        {36, "2014-01-31 15:45"}, {37, "2014-01-31T15:45"}, {38, "2014-01-31"}, {39, "2014-01"},
        {40, "14-01-31"}, {41, "14-01"}, {42, "20140131 1545"}, {43, "20140131T1545"}, {44, "20140131"},
        {45, "201401"}, {46, "140131"}, {47, "1401"}, {48, "2014-031 15:45"}, {49, "2014-031T15:45"},
        {50, "2014-031"}, {51, "14-031 15:45"}, {52, "14-031T15:45"}, {53, "14-031"},
        {54, "2014031 1545"}, {55, "2014031T1545"}, {56, "2014031"}, {57, "14031 1545"},
        {58, "14031T1545"}, {59, "14031"}, {60, "15:45"}, {61, "2014-W05-5 15:45"},
        {62, "2014-W05-5T15:45"}, {63, "2014-W05-5"}, {64, "14-W05-5 15:45"}, {65, "14-W05-5T15:45"},
        {66, "14-W05-5"}, {67, "2014W055 1545"}, {68, "2014W055T1545"}, {69, "2014W055"},
        {70, "14W055 1545"}, {71, "14W055T1545"}, {72, "14W055"}, {73, "1/31/2014"},
        {74, "2014-01-31T15:45:00"}, {75, "15:45:00"}, {76, "2014-01-31 15:45:00"},
        {-1, "1/31/2014"}, {77, "1/31/2014"},
    };
    CDateType dt;
    dt.SetDefaults();
    const DateValue date = MakeDateValue(2014, 1, 31, 15, 45, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dt.FormatDateValue(c.code, date), c.text);
    }
}

// Changing only dateOrder has to rearrange the ordered formats. Code 3 also loses its comma when
// the day comes first, and code 21 turns from "1/14" to "14/1" only when the year comes first.
// Code 5 keeps month before day even in year-first order, and the ISO code 38 keeps its fixed
// form.
TEST(DateType, OrderedFormatsFollowTheDateOrder)
{
    struct Case { int order; int code; const char* text; };
    const Case kCases[] = {
        {DATE_ORDER_DMY, 0, "31/1/2014"}, {DATE_ORDER_DMY, 3, "31 January 2014"}, {DATE_ORDER_DMY, 21, "1/14"},
        {DATE_ORDER_YMD, 0, "2014/1/31"}, {DATE_ORDER_YMD, 2, "14/1/31 3:45 PM"}, {DATE_ORDER_YMD, 21, "14/1"},
        {DATE_ORDER_YMD, 5, "Jan 31"}, {DATE_ORDER_YMD, 38, "2014-01-31"},
    };
    CDateType dt;
    const DateValue date = MakeDateValue(2014, 1, 31, 15, 45, 0);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.order) + "/" + std::to_string(c.code));
        dt.dateOrder = c.order;
        EXPECT_EQ(dt.FormatDateValue(c.code, date), c.text);
    }
}

// An ISO week belongs to the year that holds its Thursday. 1 January 2016 is a Friday whose week
// has its Thursday on 31 December 2015, so it is day 5 of week 53 of 2015. 31 December 2024 is a
// Tuesday with its Thursday on 2 January 2025, so it already counts as week 1 of 2025.
TEST(DateType, IsoWeeksAroundTheTurnOfTheYear)
{
    struct Case { int y, m, d; int isoYear, week, weekday; const char* code63; };
    const Case kCases[] = {
        {2016, 1, 1, 2015, 53, 5, "2015-W53-5"},
        {2024, 12, 31, 2025, 1, 2, "2025-W01-2"},
        {2014, 12, 29, 2015, 1, 1, "2015-W01-1"},
        {2010, 1, 3, 2009, 53, 7, "2009-W53-7"},
        {2020, 12, 31, 2020, 53, 4, "2020-W53-4"},
        {2015, 1, 4, 2015, 1, 7, "2015-W01-7"},
        {2014, 6, 15, 2014, 24, 7, "2014-W24-7"},
    };
    CDateType dt;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.code63);
        int isoYear = 0, week = 0, weekday = 0;
        // IsoWeekDate takes day, month, year, the reverse of MakeDateValue below. Swapped
        // arguments would still compile, since they are plain integers.
        IsoWeekDate(c.d, c.m, c.y, isoYear, week, weekday);
        EXPECT_EQ(isoYear, c.isoYear);
        EXPECT_EQ(week, c.week);
        EXPECT_EQ(weekday, c.weekday);
        EXPECT_EQ(dt.FormatDateValue(63, MakeDateValue(c.y, c.m, c.d)), c.code63);
    }
    EXPECT_EQ(JulianDayNumber(2000, 1, 1), 2451545);
    // The Gregorian reform went from 4 to 15 October 1582. A date within the skipped days, such as
    // the 10th, is expected to give the same number as the 15th.
    EXPECT_EQ(JulianDayNumber(1582, 10, 10), JulianDayNumber(1582, 10, 15));
}

// Covers values that are not usable dates, and rounding at the edge of a day. A status of
// DATE_VALID is not enough: the number must also be finite and within the supported range, or the
// text is "invalid".
TEST(DateType, EmptyInvalidAndRoundedValues)
{
    CDateType dt;
    EXPECT_EQ(dt.FormatDateValue(0, DateValue::Empty()), "NA");
    EXPECT_EQ(dt.FormatDateValue(0, DateValue::Invalid()), "invalid");
    EXPECT_EQ(dt.FormatDateValue(0, DateValue{NAN, DATE_VALID}), "invalid");
    // A billion days is more than two million years, far beyond year 9999.
    EXPECT_EQ(dt.FormatDateValue(0, DateValue{1e9, DATE_VALID}), "invalid");

    // Times round to the nearest second.
    const double midnight = MakeDateValue(2014, 2, 1).m_dt;
    // The unit is a day, so 0.4 / 86400 is 0.4 seconds. From 23:59:59.6 rounding carries into the
    // next day and here also into the next month; from 23:59:59.4 in the line below it goes back
    // to 23:59:59.
    EXPECT_EQ(dt.FormatDateValue(76, {midnight - 0.4 / 86400, DATE_VALID}), "2014-02-01 00:00:00");
    EXPECT_EQ(dt.FormatDateValue(76, {midnight - 0.6 / 86400, DATE_VALID}), "2014-01-31 23:59:59");

    DateParts parts;
    EXPECT_FALSE(SplitOleDate(NAN, parts));
    // 700000 days before the end of 1899 is more than 1916 years back and so lies before year 1.
    EXPECT_FALSE(SplitOleDate(-700000, parts));
    int y = 0, m = 0, d = 0, h = 0, mi = 0;
    ASSERT_TRUE(GetDateValueParts(MakeDateValue(2014, 1, 31, 15, 45), y, m, d, h, mi));
    // Comparing the five parts as one vector shows all of them in a single failure message.
    EXPECT_EQ((std::vector<int>{y, m, d, h, mi}), (std::vector<int>{2014, 1, 31, 15, 45}));
    EXPECT_FALSE(GetDateValueParts(DateValue::Empty(), y, m, d, h, mi));
}

// Exercises the directives on a Sunday, where the week numberings differ most visibly. 5 July 2015
// is day 186 of the year (181 days up to the end of June, plus 5). It lies in week 27 when weeks
// start at the first Sunday, 28 when the partial first week is counted too, 26 when weeks start at
// the first Monday, and ISO week 27, day 7.
TEST(DateType, FormatLanguageDirectives)
{
    // With localeZeros true, days, months and hours follow the leading-zero settings of the
    // CDateType, which are off in a new object ("5.7 9"). With false they have two digits
    // regardless ("05.07 09").
    struct Case { const char* format; bool localeZeros; const char* text; };
    // Sunday 5 July 2015 09:07:03.
    const Case kCases[] = {
        {"%%%-%:", true, "%/:"},
        {"%A %a %e", true, "Sunday Sun S"},
        {"%B %b %f", true, "July Jul J"},
        {"%d.%m %H", true, "5.7 9"},
        {"%d.%m %H", false, "05.07 09"},
        {"%I%p %M:%S", true, "9AM 07:03"},
        {"%j %w %U %u %W", true, "186 0 27 28 26"},
        {"%Q %q %L %l", true, "3 3rd 2 2nd"},
        {"%G %g W%V-%v", true, "2015 15 W27-7"},
        {"%y %C", true, "15 15"},
    };
    CDateType dt;
    DateParts parts;
    // FormatDateText works on split parts, not on a DateValue, so the value is taken apart once
    // and shared by the cases.
    ASSERT_TRUE(SplitDateValue(MakeDateValue(2015, 7, 5, 9, 7, 3), parts));
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(dt.FormatDateText(c.format, parts, c.localeZeros), c.text);
    }
}

// Format 24 depends on four settings together. In 12-hour form, hours 0 and 12 both show as 12 and
// only the designator tells them apart. An empty designator must leave no trailing blank, hence
// "9:45", and the 24-hour form shows no designator even though one is set.
TEST(DateType, ClockVariantsOfTheTimeDirective)
{
    struct Case { const char* name; int use24, leadingZero, seconds; const char* am; int hour; const char* text; };
    const Case kCases[] = {
        {"12-hour afternoon", 0, 0, 0, "AM", 15, "3:45 PM"},
        {"12-hour midnight", 0, 0, 0, "AM", 0, "12:45 AM"},
        {"12-hour noon", 0, 1, 0, "AM", 12, "12:45 PM"},
        {"12-hour leading zero", 0, 1, 0, "AM", 9, "09:45 AM"},
        {"12-hour without designator", 0, 0, 0, "", 9, "9:45"},
        {"24-hour", 1, 0, 0, "AM", 9, "9:45"},
        {"24-hour with seconds", 1, 1, 1, "AM", 9, "09:45:07"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so that the empty designator of one row does not carry over
        // to the next.
        CDateType dt;
        dt.use24Hour = c.use24;
        dt.hourLeadingZero = c.leadingZero;
        dt.showSeconds = c.seconds;
        dt.amText = c.am;
        EXPECT_EQ(dt.FormatDateValue(24, MakeDateValue(2014, 1, 31, c.hour, 45, 7)), c.text);
    }
}

// An unknown letter loses its percent sign and is copied, and a percent sign at the very end of
// the format is dropped, so "%Z-%" becomes "Z-". The caller still gets text, while the mistake in
// the format goes to the log as an assertion.
TEST(DateType, UnknownDirectiveIsReportedAndCopied)
{
    CapturedLog log;
    CDateType dt;
    DateParts parts;
    ASSERT_TRUE(SplitDateValue(MakeDateValue(2014, 1, 31), parts));
    EXPECT_EQ(dt.FormatDateText("%Z-%", parts, true), "Z-");
    EXPECT_TRUE(log.HasAssertion());
}

// The list is appended to, not replaced, so the entry put in beforehand must survive and the
// samples start at index 1. From there the position follows the format code: index 1 + 3 holds the
// text of code 3.
TEST(DateType, ListsTheSampleDateInEveryListedFormat)
{
    CDateType dt;
    dt.dateOrder = DATE_ORDER_DMY;
    std::vector<std::string> list{"kept"};
    dt.ListDateFormats(list);
    ASSERT_EQ(list.size(), 1u + kListedDateFormatCount);
    EXPECT_EQ(list[1], "31/1/2014");
    EXPECT_EQ(list[1 + 3], "31 January 2014");
    EXPECT_EQ(list.back(), "14W055");
}

// The typed grammar depends on dateOrder for bare numbers, while a month name can settle the month
// itself: "Feb 3, 2014" is read even in day-first order. Two-digit years fall into 1984 to 2083,
// so 84 becomes 1984 and 83 becomes 2083. Years written in full must lie between 1000 and 9999.
TEST(DateType, ParsesTypedDatesByTheGrammar)
{
    // Expected texts are those of TypedResult: a value in the neutral form, "empty" for a text
    // that means no date, or "failed".
    struct Case { const char* text; int order; const char* expected; };
    // Typed times keep no seconds, yet these are still checked: 23:59:59 gives 23:59:00 and
    // 23:59:61 fails. 24:00 means midnight at the start of the same day, and 24:30 fails. Full ISO
    // texts take another path that keeps seconds: "2014" and "2014-05" come back at midnight
    // instead of the default 08:00. "2014-3-5" lacks the two-digit month, is read as typed text
    // and gets 08:00.
    const Case kCases[] = {
        {"", DATE_ORDER_MDY, "empty"},
        {"na", DATE_ORDER_MDY, "empty"},
        {"2/3/14", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"2/3/14", DATE_ORDER_DMY, "2014-03-02 08:00:00"},
        {"14/2/3", DATE_ORDER_YMD, "2014-02-03 08:00:00"},
        {"3 Feb 2014", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"Feb 3, 2014", DATE_ORDER_DMY, "2014-02-03 08:00:00"},
        {"2014 3 Feb", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"janu 3 2014", DATE_ORDER_MDY, "2014-01-03 08:00:00"},
        {"FEBRUARY 3 14", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"Mon 2/3/14", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"Monday, 2/3/14", DATE_ORDER_MDY, "2014-02-03 08:00:00"},
        {"2/3/14 4 PM", DATE_ORDER_MDY, "2014-02-03 16:00:00"},
        {"2/3/14 4 pm", DATE_ORDER_MDY, "2014-02-03 16:00:00"},
        {"2/3/14 12:30 AM", DATE_ORDER_MDY, "2014-02-03 00:30:00"},
        {"2/3/14 12:30 PM", DATE_ORDER_MDY, "2014-02-03 12:30:00"},
        {"2/3/14 24:00", DATE_ORDER_MDY, "2014-02-03 00:00:00"},
        {"2/3/14 24:30", DATE_ORDER_MDY, "failed"},
        {"2/3/14 23:59:59", DATE_ORDER_MDY, "2014-02-03 23:59:00"},
        {"2/3/14 23:59:61", DATE_ORDER_MDY, "failed"},
        {"2/3/14 9:60", DATE_ORDER_MDY, "failed"},
        {"2/30/14", DATE_ORDER_MDY, "failed"},
        {"2/0/14", DATE_ORDER_MDY, "failed"},
        {"13/3/14", DATE_ORDER_MDY, "failed"},
        {"2/3/0999", DATE_ORDER_MDY, "failed"},
        {"2/3/10000", DATE_ORDER_MDY, "failed"},
        {"2/3/84", DATE_ORDER_MDY, "1984-02-03 08:00:00"},
        {"2/3/83", DATE_ORDER_MDY, "2083-02-03 08:00:00"},
        {"2/3/0", DATE_ORDER_MDY, "2000-02-03 08:00:00"},
        {"2/3/1066", DATE_ORDER_MDY, "1066-02-03 08:00:00"},
        {"3 Feb 2014", DATE_ORDER_YMD, "failed"},
        {"2/3/14 4", DATE_ORDER_MDY, "2014-02-03 04:00:00"},
        {"2/3/14 PM", DATE_ORDER_MDY, "failed"},
        {"2014", DATE_ORDER_MDY, "2014-01-01 00:00:00"},
        {"2014-05", DATE_ORDER_DMY, "2014-05-01 00:00:00"},
        {"2014-01-31T15:45:10", DATE_ORDER_MDY, "2014-01-31 15:45:10"},
        {"20140203", DATE_ORDER_YMD, "failed"},
        {"2014-3-5", DATE_ORDER_YMD, "2014-03-05 08:00:00"},
        {"February", DATE_ORDER_MDY, "failed"},
        {"1 2 3 4 5 6 7", DATE_ORDER_MDY, "failed"},
    };
    CDateType dt;
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.text) + " order " + std::to_string(c.order));
        dt.dateOrder = c.order;
        EXPECT_EQ(TypedResult(dt, c.text), c.expected);
    }
}

// Parts left out of a text are filled from today's local date: "15" takes month and year, "Mar 4"
// only the year. The expectations are therefore computed from the clock and not written as
// constants. Day 15 exists in whatever month the test happens to run.
TEST(DateType, ShortTextsTakeTheCurrentMonthAndYear)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    CDateType dt;
    DateValue v;
    ASSERT_TRUE(dt.ParseDateValue("15", v, kEight));
    int y = 0, m = 0, d = 0, h = 0, mi = 0;
    GetDateValueParts(v, y, m, d, h, mi);
    // std::tm counts years from 1900 and months from 0, hence the two corrections.
    EXPECT_EQ(y, local.tm_year + 1900);
    EXPECT_EQ(m, local.tm_mon + 1);
    EXPECT_EQ(d, 15);
    EXPECT_EQ(h, 8);

    ASSERT_TRUE(dt.ParseDateValue("Mar 4", v, kEight));
    GetDateValueParts(v, y, m, d, h, mi);
    EXPECT_EQ(y, local.tm_year + 1900);
    // Packs month and day into one number for a single comparison: 4 March is 3 * 100 + 4 = 304.
    EXPECT_EQ(m * 100 + d, 304);
    dt.dateOrder = DATE_ORDER_DMY;
    ASSERT_TRUE(dt.ParseDateValue("4/3", v, kEight));
    GetDateValueParts(v, y, m, d, h, mi);
    EXPECT_EQ(m * 100 + d, 304);
}

// The default time is needed only when the text has none. With an empty default "2/3/14" fails and
// clears the value, while "2/3/14 9:15" is read.
TEST(DateType, DateWithoutTimeNeedsAValidDefaultTime)
{
    CDateType dt;
    DateValue v;
    EXPECT_FALSE(dt.ParseDateValue("2/3/14", v, DateValue::Empty()));
    EXPECT_TRUE(v.IsEmpty());
    ASSERT_TRUE(dt.ParseDateValue("2/3/14 9:15", v, DateValue::Empty()));
    EXPECT_EQ(Iso(v), "2014-02-03 09:15:00");
    // Just the time of day is taken from the default; its date, 5 May 2001, must not reach the
    // result.
    ASSERT_TRUE(dt.ParseDateValue("2/3/14", v, MakeDateValue(2001, 5, 5, 17, 30)));
    EXPECT_EQ(Iso(v), "2014-02-03 17:30:00");
}

// Feeds the parser text that no sensible user would type. A failure must still leave the value
// empty. Bytes that are not valid UTF-8 and embedded nul characters act as separators, so a date
// around them can still be read.
TEST(DateType, HostileTypedTextsFailOrReadByTheGrammar)
{
    // Forty digits do not fit into any built-in integer, so the run has to be refused and must not
    // wrap around to some acceptable number.
    const std::string longDigits(40, '9');
    // The text starts with a valid date and goes on with blanks only, so its length is the sole
    // reason for it to fail.
    const std::string overlong = "2/3/14" + std::string(600, ' ');
    // The text is a std::string because one case contains a nul character, at which a plain C
    // string would end.
    struct Case { const char* name; std::string text; const char* expected; };
    // Some literals are split in two so that the digits after an escape are not taken as part of
    // it. In "1.5/2/14" the point separates, giving 1, 5, 2 and 14: month 1, day 5, year 2002 and
    // hour 14. The ISO case with zone +25:99 shows that a zone's value is neither checked nor
    // applied.
    const Case kCases[] = {
        {"separators only", "/ - : .,", "failed"},
        {"blanks only", "   ", "failed"},
        {"huge digit run", longDigits + "/1/14", "failed"},
        {"five digits", "2/3/20140", "failed"},
        {"stray word", "2/3/14 banana", "failed"},
        {"word alone", "banana", "failed"},
        {"one letter naming two months", "a", "failed"},
        {"format directives", "%n%s%x", "failed"},
        {"only invalid bytes", "\xff\xfe\xc0", "failed"},
        {"invalid byte separates", "2/\xff" "3/14", "2014-02-03 08:00:00"},
        {"truncated sequence at the end", "2/3/14 \xe2\x82", "2014-02-03 08:00:00"},
        {"embedded nul separates", std::string("2/3\0" "14", 6), "2014-02-03 08:00:00"},
        {"leading minus is a separator", "-2/3/14", "2014-02-03 08:00:00"},
        {"decimal point splits a number", "1.5/2/14", "2002-01-05 14:00:00"},
        {"eleven tokens", "1 2 3 4 5 6 7 8 9 10 11", "failed"},
        {"overlong text", overlong, "failed"},
        {"month beyond the third token", "1 2 3 Feb", "failed"},
        {"two month names", "Feb 3 March 2014", "failed"},
        {"ISO-like with bad month", "2014-13", "failed"},
        {"ISO zone is read and not applied", "2014-01-31T15:45:00+25:99", "2014-01-31 15:45:00"},
    };
    CDateType dt;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TypedResult(dt, c.text), c.expected);
    }
}

// These texts have the right ISO form but name no possible moment. ParseIsoDateTime reports that
// with DATE_INVALID, and ParseDateValue must turn it into a failure with an empty value. Hour 24
// is refused here, although the typed form "2/3/14 24:00" accepts it.
TEST(DateType, ImpossibleIsoDateIsAFailedParse)
{
    // An impossible day used to come back as an invalid value reported as read.
    struct Case { const char* text; };
    const Case kCases[] = {{"2014-02-30"}, {"2014-01-31T24:00"}, {"2014-04-31 10:00:00"}, {"0099-01-01"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        DateValue v;
        EXPECT_FALSE(ParseIsoDateTime(c.text, v));
        EXPECT_EQ(v.m_status, DATE_INVALID);

        CDateType dt;
        // Filled beforehand, so the check for emptiness below proves that the failed parse cleared
        // it.
        DateValue typed = MakeDateValue(2000, 1, 1);
        EXPECT_FALSE(dt.ParseDateValue(c.text, typed, kEight));
        EXPECT_TRUE(typed.IsEmpty());
    }
}

// The ISO reader wants two-digit fields and nothing after the end, not even a blank. A fraction or
// a zone is accepted only after seconds, and both are dropped: "07:08:09.5-05:30" stays 07:08:09.
// Month 00 and day 32 count as malformed, unlike 30 February, which fits the form and is covered
// by the test above.
TEST(DateType, IsoForms)
{
    struct Case { const char* text; const char* expected; };
    const Case kCases[] = {
        {"2014", "2014-01-01 00:00:00"},
        {"2014-05", "2014-05-01 00:00:00"},
        {"2014-05-06", "2014-05-06 00:00:00"},
        {"2014-05-06T07", "2014-05-06 07:00:00"},
        {"2014-05-06 07:08", "2014-05-06 07:08:00"},
        {"2014-05-06T07:08:09", "2014-05-06 07:08:09"},
        {"2014-05-06T07:08:09.123", "2014-05-06 07:08:09"},
        {"2014-05-06T07:08:09Z", "2014-05-06 07:08:09"},
        {"2014-05-06T07:08:09.5-05:30", "2014-05-06 07:08:09"},
        {"201", "malformed"},
        {"20140506", "malformed"},
        {"2014-5", "malformed"},
        {"2014-00", "malformed"},
        {"2014-05-32", "malformed"},
        {"2014-05-06X07", "malformed"},
        {"2014-05-06T07:08Z", "malformed"},
        {"2014-05-06T07:08:09.", "malformed"},
        {"2014-05-06T07:08:09+05", "malformed"},
        {"2014-05-06T07:08:09Z ", "malformed"},
        {"", "malformed"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        DateValue v = DateValue::Empty();
        const bool ok = ParseIsoDateTime(c.text, v);
        // The comparison needs a std::string; comparing the two character pointers would not
        // compare the texts.
        if (std::string(c.expected) == "malformed") {
            EXPECT_FALSE(ok);
            // Malformed text leaves the start of 1970 in the value, not an empty or invalid
            // status, so a caller has to look at the return value.
            EXPECT_EQ(Iso(v), "1970-01-01 00:00:00");
        } else {
            EXPECT_TRUE(ok);
            EXPECT_EQ(Iso(v), c.expected);
        }
    }
}

// A time of day allows a single-digit minute ("9:5" is 09:05) but no seconds and no run such as
// "930". 24 alone or as 24:00 is midnight. With a designator, 12 AM is 00:00, 12 PM and 00 PM are
// noon, and 13 PM fails.
TEST(DateType, ParsesTimesOfDay)
{
    struct Case { const char* text; const char* expected; };
    const Case kCases[] = {
        {"9", "09:00:00"}, {"09", "09:00:00"}, {"9:5", "09:05:00"}, {"9:30 PM", "21:30:00"},
        {"11 pm", "23:00:00"}, {"12 AM", "00:00:00"}, {"12 PM", "12:00:00"}, {"00 PM", "12:00:00"},
        {"24", "00:00:00"}, {"24:00", "00:00:00"}, {"21:30", "21:30:00"}, {"1:30 p.m.", "failed"},
        {"930", "failed"}, {"25", "failed"}, {"13 PM", "failed"}, {"24:01", "failed"},
        {"09:60", "failed"}, {"9:", "failed"}, {":30", "failed"}, {"", "failed"}, {"ab", "failed"},
        {"9:30:15", "failed"}, {"9 30", "failed"},
    };
    CDateType dt;
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        DateValue v = DateValue::Empty();
        const bool ok = dt.ParseTime(c.text, v);
        if (std::string(c.expected) == "failed") {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(v.IsEmpty());
        } else {
            ASSERT_TRUE(ok);
            // A value below 1.0 is a time on day zero, so no date has slipped into the result.
            EXPECT_LT(v.m_dt, 1.0);
            EXPECT_EQ(dt.FormatDateValue(75, v), c.expected);
        }
    }
    // A designator written with punctuation is found in the loose form.
    dt.pmText = "p.m.";
    DateValue v;
    ASSERT_TRUE(dt.ParseTime("1:30 pm", v));
    EXPECT_EQ(dt.FormatDateValue(60, v), "13:30");
    // The locale's own separator is read as well as ":".
    dt.timeSeparator = ".";
    ASSERT_TRUE(dt.ParseTime("7.15", v));
    // Format 60 keeps its colon although timeSeparator is now ".", so this checks the value that
    // was read and not the separator.
    EXPECT_EQ(dt.FormatDateValue(60, v), "07:15");
}

// Follows a time from control to value and back. The last argument of DDX_Time gives the
// direction: true reads the control into the value, false writes the value into the control.
TEST(DateType, TimeControlsExchange)
{
    tvplatform::ScriptedUiServices ui;
    CDateType dt;
    DateValue v;
    // An empty control is a success with an empty value, not an error.
    EXPECT_TRUE(GetTimeFromWindowText(dt, v, CTextControl("")));
    EXPECT_TRUE(v.IsEmpty());
    // Only the first 64 characters of a control are read.
    ASSERT_TRUE(GetTimeFromWindowText(dt, v, CTextControl("9" + std::string(70, ' ') + "x")));
    EXPECT_EQ(dt.FormatDateValue(60, v), "09:00");
    EXPECT_FALSE(GetTimeFromWindowText(dt, v, CTextControl("9" + std::string(50, ' ') + "x")));

    CTextControl control("soon");
    // A text that cannot be read returns false and shows the user exactly one message box.
    EXPECT_FALSE(DDX_Time(ui, dt, control, v, true));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Invalid Time");

    control.SetText("4:05 PM");
    ASSERT_TRUE(DDX_Time(ui, dt, control, v, true));
    // Cleared so that the text checked after the next exchange can only have come from the value.
    control.SetText("");
    ASSERT_TRUE(DDX_Time(ui, dt, control, v, false));
    EXPECT_EQ(control.GetText(), "4:05 PM");
    // Still the one box from the failure above: the successful exchanges have shown none.
    EXPECT_EQ(ui.boxes.size(), 1u);
}

TEST(DateType, EmptyTimeControlRoundTrips)
{
    // Loading an empty time used to show "NA", which the same control then refused as invalid.
    tvplatform::ScriptedUiServices ui;
    CDateType dt;
    DateValue v = DateValue::Empty();
    // Starts with some text so that loading an empty value has to clear the control, not merely
    // leave it alone.
    CTextControl control("x");
    ASSERT_TRUE(DDX_Time(ui, dt, control, v, false));
    EXPECT_EQ(control.GetText(), "");
    EXPECT_TRUE(DDX_Time(ui, dt, control, v, true));
    EXPECT_TRUE(v.IsEmpty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST(DateType, GermanLocaleFormatsAndParses)
{
    // Pins the locale while the test runs. It must stand before LoadFromLocale, which takes no
    // argument here and reads the current locale.
    tvplatform::ScopedLocale pinned(GermanLocale());
    CDateType dt;
    dt.LoadFromLocale();
    EXPECT_EQ(dt.noDateText, "NV");
    EXPECT_EQ(dt.firstDayOfWeek, 0);

    // Day, month, hour and minute are single digits, so missing leading zeros would show, and
    // March brings a name with an umlaut.
    const DateValue date = MakeDateValue(2014, 3, 3, 9, 5, 0);
    struct FormatCase { int code; const char* text; };
    const FormatCase kFormats[] = {
        {0, "03.03.2014"}, {2, "03.03.2014 09:05"}, {3, "03 März 2014"}, {12, "Mo 03.03.2014 09:05"},
        {24, "09:05"}, {28, "Mo 03 März 2014"}, {38, "2014-03-03"},
    };
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(dt.FormatDateValue(c.code, date), c.text);
    }
    EXPECT_EQ(dt.FormatDateValue(0, DateValue::Empty()), "NV");
    EXPECT_EQ(dt.GetDateTimeCtrlFormat(), "dd.MM.yyyy HH:mm");

    // The cases cover a point after the day number, month names in other letter case including the
    // umlaut, and the German text for no date. "31.2.14" is 31 February in day-first order and
    // fails.
    struct ParseCase { const char* text; const char* expected; };
    const ParseCase kParses[] = {
        {"3.2.14", "2014-02-03 08:00:00"},
        {"03.02.2014 14:30", "2014-02-03 14:30:00"},
        {"3. März 2014", "2014-03-03 08:00:00"},
        {"3 mär 2014", "2014-03-03 08:00:00"},
        {"MÄRZ 3, 2014", "2014-03-03 08:00:00"},
        {"Montag, 3.2.14", "2014-02-03 08:00:00"},
        {"Mo 3.2.14 24:00", "2014-02-03 00:00:00"},
        {"nv", "empty"},
        {"3.2.14 4 PM", "failed"},
        {"31.2.14", "failed"},
    };
    for (const auto& c : kParses) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(TypedResult(dt, c.text), c.expected);
    }
    DateValue t;
    ASSERT_TRUE(dt.ParseTime("17:45", t));
    EXPECT_EQ(dt.FormatDateValue(24, t), "17:45");
}

// The first table ties the text for no date to the language number; two numbers in it, 9 and 10,
// get "NA". The second part checks how overlong or empty locale texts are cut or replaced.
TEST(DateType, LoadFromLocaleNoDateTextsAndCuts)
{
    struct Case { int language; const char* noDate; };
    const Case kCases[] = {{7, "NV"}, {12, "NC"}, {17, "N/A"}, {18, "미정"}, {20, "-"}, {9, "NA"}, {10, "NA"}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.language);
        tvplatform::LocaleInfo info;
        info.primaryLanguage = c.language;
        CDateType dt;
        dt.LoadFromLocale(info);
        EXPECT_EQ(dt.noDateText, c.noDate);
    }

    // An empty AM text stays empty, as it is a valid setting, but an empty date separator is
    // replaced by "/". Of a longer time separator only the first character is kept.
    tvplatform::LocaleInfo info;
    info.dayNames[0] = "Ääääääääääääääääääää"; // 20 characters
    info.abbrevMonthNames[0] = "Éééééééééé";   // 10 characters
    info.am = "";
    info.dateSeparator = "";
    info.timeSeparator = "·x";
    CDateType dt;
    dt.LoadFromLocale(info);
    // The cut counts characters, not bytes. These letters take two bytes each in UTF-8, so a cut
    // by bytes would keep fewer of them and could split one.
    EXPECT_EQ(dt.dayNames[0], "Äääääääääääääää");
    EXPECT_EQ(dt.monthAbbreviations[0], "Ééééééé");
    EXPECT_EQ(dt.amText, "");
    EXPECT_EQ(dt.dateSeparator, "/");
    EXPECT_EQ(dt.timeSeparator, "·");
    EXPECT_EQ(dt.showSeconds, 0);
}

// The picture string follows the date order and the clock settings. Day and month have two digits
// in all four cases; hourLeadingZero only chooses between one and two hour letters, and "tt"
// appears only with the 12-hour clock.
TEST(DateType, DateTimePickerPictures)
{
    struct Case { int order, use24, leadingZero; const char* picture; };
    const Case kCases[] = {
        {DATE_ORDER_MDY, 0, 0, "MM/dd/yyyy h:mm tt"},
        {DATE_ORDER_DMY, 0, 1, "dd/MM/yyyy hh:mm tt"},
        {DATE_ORDER_YMD, 1, 0, "yyyy/MM/dd H:mm"},
        {DATE_ORDER_YMD, 1, 1, "yyyy/MM/dd HH:mm"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.picture);
        CDateType dt;
        dt.dateOrder = c.order;
        dt.use24Hour = c.use24;
        dt.hourLeadingZero = c.leadingZero;
        EXPECT_EQ(dt.GetDateTimeCtrlFormat(), c.picture);
    }
}

// A step first goes back to the start of the unit and then moves by the count. 15 November 2014
// lies in the quarter starting on 1 October, so one quarter on is 1 January 2015 and a count of
// zero gives 1 October itself. A week is simply seven days from the date's midnight. Results
// beyond year 9999 come back invalid.
TEST(DateType, StepsByTimescaleUnits)
{
    struct Case { const char* name; DateValue from; int count, unit; const char* expected; };
    const DateValue nov15 = MakeDateValue(2014, 11, 15, 10, 20, 30);
    // Before day zero the fraction of an OLE date still counts forward from midnight: 06:00 on 29
    // December 1899 is -1.25. Simply adding 1/24 would move the clock back to 05:00, which the two
    // rows around day zero guard against.
    const Case kCases[] = {
        {"quarter forward", nov15, 1, TSU_QUARTER, "2015-01-01 00:00:00"},
        {"month back", nov15, -1, TSU_MONTH, "2014-10-01 00:00:00"},
        {"two hours", nov15, 2, TSU_HOUR, "2014-11-15 12:00:00"},
        {"minute drops seconds", nov15, 1, TSU_MINUTE, "2014-11-15 10:21:00"},
        {"minutes over midnight", MakeDateValue(2014, 12, 31, 23, 59), 2, TSU_MINUTE, "2015-01-01 00:01:00"},
        {"day back", nov15, -1, TSU_DAY, "2014-11-14 00:00:00"},
        {"week is not aligned to a weekday", nov15, 1, TSU_WEEK, "2014-11-22 00:00:00"},
        {"half year forward", nov15, 1, TSU_HALF_YEAR, "2015-01-01 00:00:00"},
        {"half year back", nov15, -1, TSU_HALF_YEAR, "2014-01-01 00:00:00"},
        {"year", nov15, 1, TSU_YEAR, "2015-01-01 00:00:00"},
        {"twenty-five months back", nov15, -25, TSU_MONTH, "2012-10-01 00:00:00"},
        {"zero count aligns", nov15, 0, TSU_QUARTER, "2014-10-01 00:00:00"},
        {"hour before day zero", MakeDateValue(1899, 12, 29, 6, 0), 1, TSU_HOUR, "1899-12-29 07:00:00"},
        {"hour across day zero", MakeDateValue(1899, 12, 29, 23, 30), 1, TSU_HOUR, "1899-12-30 00:00:00"},
        {"beyond the last day", MakeDateValue(9999, 12, 31, 12, 0), 1, TSU_DAY, "invalid"},
        {"beyond the last year", MakeDateValue(9999, 12, 31), 1, TSU_YEAR, "invalid"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        DateValue result;
        StepDateByTimescaleUnit(c.from, result, c.count, c.unit);
        EXPECT_EQ(Iso(result), c.expected);
    }

    // Created only after the table has run, so the assertion found below comes from the step with
    // the empty start value.
    CapturedLog log;
    DateValue result;
    StepDateByTimescaleUnit(DateValue::Empty(), result, 1, TSU_DAY);
    EXPECT_EQ(result.m_status, DATE_INVALID);
    EXPECT_TRUE(log.HasAssertion());
}

// Label formats 0 to 3 need no date: nothing, the number, a letter with the number, and the unit
// name with the number. From 4 on the label is made from the date, and the cases pass 0 as the
// number.
TEST(DateType, TimescaleLabels)
{
    struct Case { int unit, labelFormat, number; const char* text; };
    const Case kCases[] = {
        {TSU_WEEK, 0, 5, ""},
        {TSU_WEEK, 1, 5, "5"},
        {TSU_WEEK, 2, 5, "W5"},
        {TSU_WEEK, 3, 5, "Week 5"},
        {TSU_MINUTE, 2, 7, "M7"},
        {TSU_HALF_YEAR, 3, 2, "Half 2"},
        {TSU_MONTH, 4, 0, "January"},
        {TSU_MONTH, 14, 0, "J"},
        {TSU_DAY, 22, 0, "Friday"},
        {TSU_DAY, 25, 0, "31"},
        {TSU_QUARTER, 4, 0, "1st Quarter"},
        {TSU_QUARTER, 16, 0, "1Q/14"},
        {TSU_HALF_YEAR, 4, 0, "1st Half"},
        {TSU_YEAR, 5, 0, "14"},
        {TSU_HOUR, 4, 0, "3:45 PM"},
    };
    CDateType dt;
    const DateValue date = MakeDateValue(2014, 1, 31, 15, 45);
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.unit) + "/" + std::to_string(c.labelFormat));
        // Filled beforehand, so label format 0 has to clear the text and cannot pass by leaving it
        // untouched.
        std::string text = "old";
        FormatTimescaleLabel(c.unit, dt, text, date, c.number, c.labelFormat);
        EXPECT_EQ(text, c.text);
    }

    // Locale leading zeros hold for units up to the month, fixed two digits above.
    dt.monthLeadingZero = 0;
    std::string text;
    FormatTimescaleLabel(TSU_MONTH, dt, text, date, 0, 4 + 6);
    EXPECT_EQ(text, "1");

    std::string range;
    // A range joins the labels of its first and last date. When both are the same, as with the
    // year below, the label is shown once.
    FormatTimescaleLabelRange(dt, range, TSU_MONTH, 4, date, 1, MakeDateValue(2014, 3, 2), 3);
    EXPECT_EQ(range, "January - March");
    FormatTimescaleLabelRange(dt, range, TSU_YEAR, 4, date, 1, MakeDateValue(2014, 3, 2), 3);
    EXPECT_EQ(range, "2014");

    EXPECT_STREQ(TimescaleUnitName(TSU_QUARTER, false), "Quarter");
    EXPECT_STREQ(TimescaleUnitName(TSU_QUARTER, true), "Q");
    // TickLabelFormat counts from the first date-based format, so its index is the label format
    // minus 4. Index 6 follows the date order for weeks but keeps month before day for days.
    EXPECT_STREQ(TickLabelFormat(6, TSU_WEEK, DATE_ORDER_DMY), "%d-%b-%C");
    EXPECT_STREQ(TickLabelFormat(6, TSU_DAY, DATE_ORDER_DMY), "%b-%d-%C");
    EXPECT_STREQ(TickLabelFormat(1, TSU_MONTH, DATE_ORDER_YMD), "%y %B");

    CapturedLog log;
    // The quarter formats end at index 13. An index past the end is logged as an assertion and
    // answered with the unit's first format.
    EXPECT_STREQ(TickLabelFormat(14, TSU_QUARTER, DATE_ORDER_MDY), "%q Quarter");
    EXPECT_TRUE(log.HasAssertion());
}

// A position in the list doubles as the label format number, so FormatTimescaleLabel must produce
// the text shown at that position. Inserting or reordering entries in only one of the two would
// make a choice from the list yield another label.
TEST(DateType, TickLabelListPositionsAreLabelFormats)
{
    struct Case { int unit; bool extras; std::size_t size; const char* third; const char* fourth; };
    const Case kCases[] = {
        {TSU_MINUTE, false, 6, "M1, M2, M3, ...(count)", "Minute 1, Minute 2, ...(count)"},
        {TSU_HOUR, false, 26, "H1, H2, H3, ...(count)", "Hour 1, Hour 2, ...(count)"},
        {TSU_DAY, true, 26, "D1, D2, D3, ...(count)", "Day 1, Day 2, ...(count)"},
        {TSU_WEEK, true, 22, "W1, W2, W3, ...(count)", "Week 1, Week 2, ...(count)"},
        {TSU_MONTH, true, 15, "M1, M2, M3, ...(count)", "Month 1, Month 2, ...(count)"},
        {TSU_QUARTER, false, 18, "Q1, Q2, Q3, ...(count)", "Quarter 1, Quarter 2, ...(count)"},
        {TSU_HALF_YEAR, false, 18, "H1, H2, H3, ...(count)", "Half 1, Half 2, ...(count)"},
        {TSU_YEAR, false, 6, "Y1, Y2, Y3, ...(count)", "Year 1, Year 2, ...(count)"},
    };
    CDateType dt;
    // The list shows its samples for this very date, so the labels compared below must be made
    // from it too.
    const DateValue sample = MakeDateValue(2014, 1, 31, 15, 45);
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.unit);
        std::vector<std::string> list;
        dt.ListTickLabelFormats(c.unit, list, c.extras);
        ASSERT_EQ(list.size(), c.size);
        EXPECT_EQ(list[0], "None");
        EXPECT_EQ(list[1], "1, 2, 3 ...(count)");
        EXPECT_EQ(list[2], c.third);
        EXPECT_EQ(list[3], c.fourth);
        // With extras, the last four day entries and the last month entry show a series such as
        // "Mon, Tue, ..." and not the sample date. They are left out of the comparison and checked
        // by text further down: for days 26 - 4 = 22, for months 15 - 1 = 14.
        const std::size_t dated = c.unit == TSU_DAY && c.extras ? 22 : c.unit == TSU_MONTH && c.extras ? 14 : c.size;
        for (std::size_t i = 4; i < dated; ++i) {
            std::string label;
            FormatTimescaleLabel(c.unit, dt, label, sample, 0, static_cast<int>(i));
            EXPECT_EQ(list[i], label) << "label format " << i;
        }
    }

    std::vector<std::string> days;
    dt.ListTickLabelFormats(TSU_DAY, days, true);
    EXPECT_EQ(days[22], "Monday, Tuesday, ...");
    EXPECT_EQ(days[23], "Mon, Tue, ...");
    EXPECT_EQ(days[24], "M, T, W, ...");
    EXPECT_EQ(days[25], "1, 2, 3, ...");
    std::vector<std::string> months;
    dt.ListTickLabelFormats(TSU_MONTH, months, true);
    EXPECT_EQ(months[14], "J, F, M, ...");
    dt.dayLeadingZero = 1;
    // Emptied so that index 25 refers to an entry made with the new leading-zero setting.
    days.clear();
    dt.ListTickLabelFormats(TSU_DAY, days, true);
    EXPECT_EQ(days[25], "01, 02, 03, ...");
}
