/*
 * Streams one CCalendar to a CXMLOutputStream in a single pass, leaving the calendar unchanged.
 * WriteMSProjectXML opens and closes the outer elements, hands lists of minute pairs to
 * WriteMSProjectWorkingTimes, and builds date ranges with DayText and WriteTimePeriod. Elements
 * appear in the file in the order of the calls, so moving a call changes the format. A
 * BeginElement needs a CloseStartTag before its children and an EndElement with the same name
 * after them, also on the early way out.
 */
#include "calendars/MSProjectCalendarWriter.h"

#include "calendars/Calendar.h"

#include "xml/XMLOutput.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

// A calendar as a "Calendar" element of the XML exchange format of other planning programs:
// weekdays with their working times, repeating rules as typed exceptions, and the exceptions
// entered by hand as one-day exceptions. Exceptions made by rules are not written: the reader
// makes them again from the rules.

namespace {

// Further pairs are left out without notice: a list of 12 values holds six pairs, and the sixth is
// not written.
constexpr int kMaxWrittenPairs = 5;

// "HH:MM:SS" of minutes since midnight; 24:00 is "00:00:00".
std::string TimeOfDayText(int minutes)
{
    // 1440 becomes 0 and so "00:00:00", while 1439 gives "23:59:00". Midnight as an end therefore
    // has the same text as midnight as a start, and only its place in the pair tells them apart.
    minutes %= 24 * 60;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:00", minutes / 60, minutes % 60);
    return text;
}

// The time is pasted in as it comes, so it must already have the form "HH:MM:SS". 2024, 3, 5 with
// "00:00:00" gives "2024-03-05T00:00:00"; the date itself is not checked.
std::string DayText(int year, int month, int day, const char* time)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%s", year, month, day, time);
    return text;
}

void WriteTimePeriod(CXMLOutputStream& output, const std::string& from, const std::string& to)
{
    output.BeginElement("TimePeriod");
    output.CloseStartTag();
    output.WriteTextElement("FromDate", from);
    output.WriteTextElement("ToDate", to);
    output.EndElement("TimePeriod");
}

} // namespace

void WriteMSProjectWorkingTimes(CXMLOutputStream& output, const PeriodList& periods)
{
    output.BeginElement("WorkingTimes");
    output.CloseStartTag();
    // The integer division drops a last value without a partner, so 7 values give 3 pairs. An
    // empty list still writes the "WorkingTimes" element, with nothing in it.
    const std::size_t pairs = std::min<std::size_t>(periods.size() / 2, kMaxWrittenPairs);
    for (std::size_t i = 0; i < pairs; ++i) {
        output.BeginElement("WorkingTime");
        output.CloseStartTag();
        output.WriteTextElement("FromTime", TimeOfDayText(periods[2 * i]));
        output.WriteTextElement("ToTime", TimeOfDayText(periods[2 * i + 1]));
        output.EndElement("WorkingTime");
    }
    output.EndElement("WorkingTimes");
}

void WriteMSProjectXML(const CCalendar& calendar, CXMLOutputStream& output)
{
    output.BeginElement("Calendar");
    output.CloseStartTag();
    output.WriteIntElement("UID", calendar.GetUID());
    output.WriteTextElement("Name", calendar.GetName());
    // A base UID of -1 means that the calendar has no base; the -1 itself is still written as
    // "BaseCalendarUID".
    output.WriteIntElement("IsBaseCalendar", calendar.GetBaseUID() == -1 ? 1 : 0);
    output.WriteIntElement("BaseCalendarUID", calendar.GetBaseUID());

    output.BeginElement("WeekDays");
    output.CloseStartTag();
    for (int w = 0; w < 7; ++w) {
        // Bit 0 of the mask is Sunday, and "DayType" counts from 1 for Sunday. A mask of 62 has
        // bits 1 to 5 set, so day types 2 to 6, Monday to Friday, are working.
        const bool working = ((calendar.GetWeekdayMask() >> w) & 1) != 0;
        output.BeginElement("WeekDay");
        output.CloseStartTag();
        output.WriteIntElement("DayType", w + 1);
        output.WriteIntElement("DayWorking", working ? 1 : 0);
        // A working day without hours of its own takes the calendar's normal hours. A non-working
        // day gets no "WorkingTimes" element.
        if (working)
            WriteMSProjectWorkingTimes(output, calendar.GetWeekdayHours(w).empty() ? calendar.GetNormalHours() : calendar.GetWeekdayHours(w));
        output.EndElement("WeekDay");
    }
    output.EndElement("WeekDays");

    // This test must match the one that skips exceptions in the loop below. If the two differ,
    // either an empty "Exceptions" element is written or hand-entered days are lost.
    const bool anyHandEntered = std::any_of(calendar.GetExceptions().begin(), calendar.GetExceptions().end(),
                                            [](const CalendarException& e) { return e.m_ruleIndex < 0; });
    if (calendar.GetRuleCount() == 0 && !anyHandEntered) {
        output.EndElement("Calendar");
        return;
    }

    output.BeginElement("Exceptions");
    output.CloseStartTag();
    for (int index = 0; index < calendar.GetRuleCount(); ++index) {
        CalendarExceptionRule rule;
        bool working = false;
        // GetRule fills both the rule and the working flag. The periods it returns are written as
        // they are, with no fallback to the normal hours here.
        const PeriodList& periods = calendar.GetRule(index, rule, working);
        output.BeginElement("Exception");
        output.CloseStartTag();
        output.WriteTextElement("Name", rule.m_text.empty() ? CCalendar::DefaultExceptionName(!periods.empty()) : rule.m_text);
        output.WriteIntElement("Type", rule.m_type);
        output.WriteIntElement("EnteredByOccurrences", rule.m_endMode == RULE_END_COUNT ? 1 : 0);
        if (rule.m_endMode == RULE_END_COUNT)
            output.WriteIntElement("Occurrences", rule.m_occurrences);
        // A range that ends before it starts is dropped by readers: a rule counted by
        // occurrences, whose count carries the end, writes its start as finish then.
        auto start = std::make_tuple(rule.m_startYear, rule.m_startMonth, rule.m_startDay);
        // Tuples compare year first, then month, then day, so "<" is date order. A counted rule
        // that starts on 2024-03-05 with a stored finish of 2024-03-01 is written with 2024-03-05
        // as its finish.
        auto finish = std::make_tuple(rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay);
        // A rule without end ignores its stored finish and gets a fixed far date, because a time
        // period needs both ends.
        if (rule.m_endMode == RULE_END_NEVER)
            finish = std::make_tuple(2049, 12, 31);
        else if (rule.m_endMode == RULE_END_COUNT && finish < start)
            finish = start;
        WriteTimePeriod(output, DayText(rule.m_startYear, rule.m_startMonth, rule.m_startDay, "00:00:00"),
                        DayText(std::get<0>(finish), std::get<1>(finish), std::get<2>(finish), "23:59:00"));
        output.WriteIntElement("Period", rule.m_frequency);
        // The weekday counts from 0 for Sunday, so Sunday is written as 3 and Saturday as 9.
        output.WriteIntElement("MonthItem", rule.m_weekday + 3);
        output.WriteIntElement("MonthPosition", rule.m_position);
        output.WriteIntElement("MonthDay", rule.m_dayOfMonth);
        // The month is stored from 1 and written from 0: January goes out as 0, December as 11.
        output.WriteIntElement("Month", rule.m_monthOfYear - 1);
        output.WriteIntElement("DaysOfWeek", rule.m_weekdayMask);
        output.WriteIntElement("DayWorking", working ? 1 : 0);
        if (working)
            WriteMSProjectWorkingTimes(output, periods);
        output.EndElement("Exception");
    }
    for (const CalendarException& e : calendar.GetExceptions()) {
        if (e.m_ruleIndex >= 0)
            continue;
        output.BeginElement("Exception");
        output.CloseStartTag();
        // With this flag at 0 the one-day time period carries the extent, and the single
        // occurrence agrees with it.
        output.WriteIntElement("EnteredByOccurrences", 0);
        output.WriteIntElement("Occurrences", 1);
        WriteTimePeriod(output, DayText(e.m_year, e.m_month, e.m_day, "00:00:00"),
                        DayText(e.m_year, e.m_month, e.m_day, "23:59:00"));
        output.WriteIntElement("DayWorking", e.m_nonWorking ? 0 : 1);
        if (!e.m_nonWorking)
            WriteMSProjectWorkingTimes(output, e.m_periods.empty() ? calendar.GetNormalHours() : e.m_periods);
        output.WriteTextElement("Name", "");
        // 1 is also the number of the daily rule type.
        output.WriteIntElement("Type", 1);
        output.EndElement("Exception");
    }
    output.EndElement("Exceptions");
    output.EndElement("Calendar");
}
