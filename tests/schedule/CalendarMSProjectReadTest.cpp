/*
 * Feeds small pieces of Microsoft Project calendar XML through the real parser and checks the
 * calendar that results: normal hours, weekday mask, rules and dated exceptions. The string
 * helpers build the elements, ReadCalendar wraps them in a document and hands back the one
 * calendar read, and the tests look only at that object. The helpers check nothing, so the same
 * ones also build malformed input.
 */
#include "CalendarTestSupport.h"

#include "calendars/MSProjectCalendarReader.h"
#include "xml/XMLInput.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A root that hands each "Calendar" element to a new calendar in Microsoft Project XML mode, as
// the exchange readers do.
struct SCalendarsRoot : CXMLObject {
    // The calendar is held by pointer, so it keeps its address when the vector grows and can be
    // moved out after parsing.
    int OnStartElement(CXMLInputStream& input, std::string_view name) override
    {
        if (name == "Calendar") {
            calendars.push_back(std::make_unique<CCalendar>());
            calendars.back()->OnBegin(input);
            calendars.back()->SetImportState(1);
        }
        return 0;
    }
    std::vector<std::unique_ptr<CCalendar>> calendars;
};

// Gives null unless exactly one calendar was read, so callers assert on the pointer before using
// it. The checks in here are EXPECT because gtest's ASSERT macros need a function returning void.
// The import state must be back at 0 once the element has ended.
std::unique_ptr<CCalendar> ReadCalendar(const std::string& body)
{
    SCalendarsRoot root;
    CXMLInputStream input;
    EXPECT_TRUE(input.ParseBuffer("<Calendars><Calendar>" + body + "</Calendar></Calendars>", root));
    if (root.calendars.size() != 1)
        return nullptr;
    EXPECT_EQ(root.calendars[0]->GetImportState(), 0);
    return std::move(root.calendars[0]);
}

std::string WorkingTimes(const std::vector<std::pair<const char*, const char*>>& times)
{
    std::string text = "<WorkingTimes>";
    for (const auto& [from, to] : times)
        text += std::string("<WorkingTime><FromTime>") + from + "</FromTime><ToTime>" + to + "</ToTime></WorkingTime>";
    return text + "</WorkingTimes>";
}

// Day types run from 1 for Sunday to 7 for Saturday, while the calendar's weekday indices and mask
// bits start at 0, so type 7 is index 6. Type 0 marks a dated range.
std::string WeekDay(int type, bool working, const std::string& times = {})
{
    return "<WeekDay><DayType>" + std::to_string(type) + "</DayType><DayWorking>" + (working ? "1" : "0") +
           "</DayWorking>" + times + "</WeekDay>";
}

const std::string kStandardTimes = WorkingTimes({{"08:00:00", "12:00:00"}, {"13:00:00", "17:00:00"}});

std::string Exception(const std::string& items, const char* from, const char* to)
{
    return std::string("<Exception><TimePeriod><FromDate>") + from + "</FromDate><ToDate>" + to +
           "</ToDate></TimePeriod>" + items + "</Exception>";
}

TEST(CalendarMSProjectRead, WeekdaysBecomeNormalHoursMaskAndOwnLists)
{
    std::string days = WeekDay(1, false) + WeekDay(7, true, WorkingTimes({{"08:00:00", "12:00:00"}}));
    for (int type = 2; type <= 6; ++type)
        days += WeekDay(type, true, kStandardTimes);
    // The name inside the unknown element must not replace "Six days", so the reader has to skip
    // what is nested in there too.
    auto cal = ReadCalendar("<UID>3</UID><Name>Six days</Name><BaseCalendarUID>1</BaseCalendarUID>"
                            "<Unknown><Name>ignored</Name></Unknown><WeekDays>" + days + "</WeekDays>");
    ASSERT_NE(cal, nullptr);
    EXPECT_EQ(cal->GetUID(), 3);
    EXPECT_EQ(cal->GetName(), "Six days");
    EXPECT_EQ(cal->GetBaseUID(), 1);
    // Five of the six working days share the standard times, which become the normal hours.
    // Saturday differs and keeps its own list, while Monday's stays empty because it follows the
    // normal hours. Types 2 to 7 set bits 1 to 6, which is 0x7E.
    EXPECT_EQ(cal->GetNormalHours(), (PeriodList{480, 720, 780, 1020}));
    EXPECT_EQ(cal->GetWeekdayMask(), 0x7E);
    EXPECT_EQ(cal->GetWeekdayHours(6), (PeriodList{480, 720}));
    EXPECT_TRUE(cal->GetWeekdayHours(1).empty());
}

// Weekdays whose hours do not make a majority of working days: the days off never become
// working days, and a calendar always keeps normal hours (the day's start and end read them).
TEST(CalendarMSProjectRead, DaysOffNeverMakeTheNormalHours)
{
    const std::string evening = WorkingTimes({{"18:00:00", "22:00:00"}});
    struct Case {
        const char* name;
        std::string days;
        PeriodList normal;
        std::uint8_t mask;
    };
    // Days off have no say even when they carry hours: in the last case only Monday works, so its
    // 18:00 to 22:00 become 1080 and 1320, with mask 0x02. With no working day at all, the
    // standard hours are kept.
    const Case cases[] = {
        {"three working days", WeekDay(1, false) + WeekDay(2, true, kStandardTimes) + WeekDay(3, true, kStandardTimes) +
                                   WeekDay(4, true, evening) + WeekDay(5, false) + WeekDay(6, false) + WeekDay(7, false),
         {480, 720, 780, 1020}, 0x0E},
        {"every day off", WeekDay(1, false) + WeekDay(2, false) + WeekDay(3, false) + WeekDay(4, false) +
                              WeekDay(5, false) + WeekDay(6, false) + WeekDay(7, false),
         {480, 720, 780, 1020}, 0x00},
        {"no weekdays", "", {480, 720, 780, 1020}, 0x00},
        {"hours on a day off", WeekDay(1, false, evening) + WeekDay(2, true, evening), {1080, 1320}, 0x02},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto cal = ReadCalendar("<UID>1</UID><WeekDays>" + c.days + "</WeekDays>");
        ASSERT_NE(cal, nullptr);
        EXPECT_EQ(cal->GetNormalHours(), c.normal);
        EXPECT_EQ(cal->GetWeekdayMask(), c.mask);
        EXPECT_TRUE(cal->GetWeekdayHours(0).empty());
        // The day's start is the first value of the normal hours, so 1080 must come back as 18:00.
        EXPECT_DOUBLE_EQ(cal->GetDayStartTime().m_dt,
                         MakeDateValue(2000, 1, 1, c.normal.front() / 60, c.normal.front() % 60).m_dt);
    }
}

TEST(CalendarMSProjectRead, ExceptionsBecomeRules)
{
    struct SCase { const char* name; std::string items; std::vector<std::string> dates; };
    // DaysOfWeek 2 is bit 1, Monday, and 2024-01-01 is a Monday. Four occurrences reach 22 January
    // although the period ends on the 21st, so the count wins over the date. Without a count the
    // date decides, and the 15th is the last Monday within it.
    const SCase kCases[] = {
        {"weekly by occurrences",
         "<Type>6</Type><EnteredByOccurrences>1</EnteredByOccurrences><Occurrences>4</Occurrences>"
         "<Period>1</Period><DaysOfWeek>2</DaysOfWeek><DayWorking>0</DayWorking>",
         {"2024-01-01", "2024-01-08", "2024-01-15", "2024-01-22"}},
        // "EnteredByOccurrences" 0 (written for rules that end on a date) used to leave the rule
        // at one occurrence.
        {"weekly to a date",
         "<Type>6</Type><EnteredByOccurrences>0</EnteredByOccurrences><Period>1</Period><DaysOfWeek>2</DaysOfWeek>",
         {"2024-01-01", "2024-01-08", "2024-01-15"}},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cal = ReadCalendar("<WeekDays>" + WeekDay(2, true, kStandardTimes) + "</WeekDays><Exceptions>" +
                                Exception(c.items, "2024-01-01T00:00:00", "2024-01-21T23:59:00") +
                                "</Exceptions>");
        ASSERT_NE(cal, nullptr);
        ASSERT_EQ(cal->GetRuleCount(), 1);
        EXPECT_EQ(caltest::DatesOfRule(*cal, 0), c.dates);
    }
}

TEST(CalendarMSProjectRead, RulesReplaceDatedRanges)
{
    const std::string range = "<WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
                              "<FromDate>2024-03-01T00:00:00</FromDate><ToDate>2024-03-03T23:59:00</ToDate>"
                              "</TimePeriod></WeekDay>";
    std::string week = WeekDay(1, false) + WeekDay(7, false);
    for (int type = 2; type <= 6; ++type)
        week += WeekDay(type, true, kStandardTimes);
    auto ranges = ReadCalendar("<WeekDays>" + week + range + "</WeekDays>");
    ASSERT_NE(ranges, nullptr);
    EXPECT_GE(ranges->GetExceptionCount(), 1);
    EXPECT_TRUE(ranges->GetDayPeriods(2024, 3, 1).empty());
    // As soon as the calendar has an Exceptions element with a rule, the dated range is dropped: 1
    // March, a Friday, has working periods again, and the two exceptions left are the rule's own
    // days in May.
    auto both = ReadCalendar("<WeekDays>" + week + range + "</WeekDays><Exceptions>" +
                             Exception("<Type>1</Type><Occurrences>2</Occurrences>", "2024-05-01T00:00:00",
                                       "2024-05-02T23:59:00") +
                             "</Exceptions>");
    ASSERT_NE(both, nullptr);
    EXPECT_EQ(both->GetExceptionCount(), 2);
    EXPECT_FALSE(both->GetDayPeriods(2024, 3, 1).empty());
    EXPECT_EQ(caltest::DatesOfRule(*both, 0), (std::vector<std::string>{"2024-05-01", "2024-05-02"}));
}

TEST(CalendarMSProjectRead, HostileSeriesStayBounded)
{
    tvtest::LogCapture log;
    struct SCase { const char* name; std::string body; int maxExceptions; };
    // Each case must finish reading and stay within its limit. The first two ask for far more days
    // than the cap allows; a period of 0 gives no step forward, so the three occurrences are the
    // bound; no weekdays or unreadable times give no exceptions at all.
    const SCase kCases[] = {
        {"range over centuries",
         "<WeekDays><WeekDay><DayType>0</DayType><DayWorking>0</DayWorking><TimePeriod>"
         "<FromDate>1700-01-01T00:00:00</FromDate><ToDate>9000-01-01T00:00:00</ToDate></TimePeriod></WeekDay>"
         "</WeekDays>",
         kMaxMSProjectCalendarDates},
        {"a billion occurrences",
         "<Exceptions>" + Exception("<Type>3</Type><Occurrences>1000000000</Occurrences>", "2024-01-01T00:00:00",
                                    "2024-01-01T00:00:00") + "</Exceptions>",
         kMaxMSProjectCalendarDates},
        {"no period", "<Exceptions>" + Exception("<Type>1</Type><Period>0</Period><Occurrences>3</Occurrences>",
                                                 "2024-01-01T00:00:00", "2024-01-09T00:00:00") + "</Exceptions>",
         3},
        {"weekly without weekdays",
         "<Exceptions>" + Exception("<Type>6</Type><DaysOfWeek>0</DaysOfWeek><Occurrences>3</Occurrences>",
                                    "2024-01-01T00:00:00", "2024-01-09T00:00:00") + "</Exceptions>",
         0},
        {"times out of order", "<WeekDays>" + WeekDay(2, true, WorkingTimes({{"25:00:00", "x"}})) + "</WeekDays>", 0},
    };
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.name);
        auto cal = ReadCalendar(c.body);
        ASSERT_NE(cal, nullptr);
        // Only the upper limit is checked, so a reader that gives fewer days passes as well.
        EXPECT_LE(cal->GetExceptionCount(), c.maxExceptions);
    }
}

TEST(CalendarMSProjectRead, TimesAndDefaultNames)
{
    struct SCase { const char* text; bool valid; int minutes; };
    // The form is strictly two digits for each of hour, minute and second, with hours up to 23.
    // Seconds are dropped, so 23:59:59 gives 23 * 60 + 59 = 1439.
    const SCase kCases[] = {{"08:30:00", true, 510}, {"23:59:59", true, 1439}, {"8:30:00", false, 0},
                            {"08:30", false, 0}, {"24:00:00", false, 0}, {"ab:cd:ef", false, 0}};
    for (const SCase& c : kCases) {
        SCOPED_TRACE(c.text);
        DateValue time = DateValue::Empty();
        EXPECT_EQ(CCalendar::ReadMSProjectTime(c.text, time), c.valid);
        if (c.valid) {
            EXPECT_EQ(TimeToMinutes(time), c.minutes);
        }
    }
    // The argument tells whether the exception has working hours.
    EXPECT_STREQ(CCalendar::DefaultExceptionName(true), "Non-standard hours");
    EXPECT_STREQ(CCalendar::DefaultExceptionName(false), "Non-working");
}

} // namespace
