#pragma once

#include "support/TestSupport.h"

#include "calendars/Calendar.h"
#include "platform/LogTarget.h"
#include "values/ValueTypes.h"

#include <cstdio>
#include <string>

namespace caltest {

inline DateValue At(int y, int mo, int d, int h = 0, int mi = 0)
{
    return MakeDateValue(y, mo, d, h, mi);
}

// "2024-01-05 13:00", or the status of a date that is not valid.
inline std::string Show(const DateValue& v)
{
    DateParts p;
    if (!SplitDateValue(v, p))
        return v.IsEmpty() ? "(empty)" : "(invalid)";
    char text[40];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", p.year, p.month, p.day, p.hour, p.minute);
    return text;
}

// The dates of a calendar's exceptions made by one rule, as "YYYY-MM-DD" texts.
inline std::vector<std::string> DatesOfRule(const CCalendar& cal, int rule)
{
    std::vector<std::string> dates;
    for (const CalendarException& e : cal.GetExceptions()) {
        if (e.m_ruleIndex != rule)
            continue;
        char text[16];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d", e.m_year, e.m_month, e.m_day);
        dates.push_back(text);
    }
    return dates;
}

// Sends the log to a private file while it lives and hands back what was written.
using LogCapture = tvtest::LogCapture;

} // namespace caltest
