/*
 * Turns date values into what the date-time editor shows and reports. DateTimeShown picks the
 * value to open on, FormatDatePicture writes a value by walking the picture one run of equal
 * letters at a time, and DateTimeFinalText applies the text editor's tab rule to the result.
 * Nothing here keeps state between calls.
 */
#include "grid/InPlaceDateTimeRules.h"

#include "grid/InPlaceEditRules.h"
#include "platform/Window.h"
#include "values/Utf8.h"

#include <algorithm>

#include <cmath>
#include <cstdio>

DateValue DateTimeShown(const DateValue& value, const DateValue& defaultValue, const DateValue& today)
{
    if (value.IsValid())
        return value;
    // The whole part of a value is its day and the fraction its time: today at 45000.6 with a
    // default of 10.25 gives 45000.25. Without a valid today the day is 0.
    double day = today.IsValid() ? std::floor(today.m_dt) : 0.0;
    double time = 0.0;
    if (defaultValue.IsValid())
        time = defaultValue.m_dt - std::floor(defaultValue.m_dt);
    return DateValue{day + time, DATE_VALID};
}

namespace {

std::string Number(int value, int digits)
{
    char text[16];
    // The width is a minimum: 5 in two digits gives "05", while 12 in one digit stays "12".
    std::snprintf(text, sizeof text, "%0*d", digits, value);
    return text;
}

} // namespace

std::string FormatDatePicture(std::string_view picture, const DateValue& value, const CDateType& dateType)
{
    DateParts parts;
    if (!SplitDateValue(value, parts))
        return {};
    std::string out;
    for (std::size_t i = 0; i < picture.size();) {
        char c = picture[i];
        if (c == '\'') {
            // Quoted text; two quotes stand for one.
            std::size_t end = i + 1;
            // 'o''clock' gives o'clock: the doubled quote adds one quote and the scan goes on to
            // the single closing one.
            while (end < picture.size()) {
                if (picture[end] == '\'' && end + 1 < picture.size() && picture[end + 1] == '\'') {
                    out += '\'';
                    end += 2;
                    continue;
                }
                if (picture[end] == '\'')
                    break;
                out += picture[end++];
            }
            // Steps past the closing quote. When there is none, i lands beyond the end of the
            // picture and the loop stops.
            i = end + 1;
            continue;
        }
        std::size_t run = 1;
        while (i + run < picture.size() && picture[i + run] == c)
            ++run;
        // Hours 0 and 12 both show as 12, and 13 shows as 1.
        int hour12 = parts.hour % 12 == 0 ? 12 : parts.hour % 12;
        // Weekday 1 Sunday … 7 Saturday; the names start with Monday.
        int weekday = (parts.weekday + 5) % 7;
        const std::string& designator = parts.hour < 12 ? dateType.amText : dateType.pmText;
        switch (c) {
        case 'd':
            // Runs longer than four letters count as four, so the name is written once.
            if (run >= 4)
                out += dateType.dayNames[weekday];
            else if (run == 3)
                out += dateType.dayAbbreviations[weekday];
            else
                out += Number(parts.day, static_cast<int>(run));
            break;
        case 'M':
            if (run >= 4)
                out += dateType.monthNames[parts.month - 1];
            else if (run == 3)
                out += dateType.monthAbbreviations[parts.month - 1];
            else
                out += Number(parts.month, static_cast<int>(run));
            break;
        case 'y':
            // Three or more letters give the full year; for 2005, "yy" gives "05" and "y" gives
            // "5".
            if (run >= 3)
                out += Number(parts.year, 4);
            else
                out += Number(parts.year % 100, static_cast<int>(run));
            break;
        case 'h':
            // The width is capped at two digits, so "hhh" is written like "hh".
            out += Number(hour12, static_cast<int>(std::min<std::size_t>(run, 2)));
            break;
        case 'H':
            out += Number(parts.hour, static_cast<int>(std::min<std::size_t>(run, 2)));
            break;
        case 'm':
            out += Number(parts.minute, static_cast<int>(std::min<std::size_t>(run, 2)));
            break;
        case 's':
            out += Number(parts.second, static_cast<int>(std::min<std::size_t>(run, 2)));
            break;
        case 't':
            out += run >= 2 ? designator : Utf8Left(designator, 1);
            break;
        default:
            out.append(run, c);
            break;
        }
        i += run;
    }
    return out;
}

bool DateTimeOpensCalendar(unsigned firstChar, bool altDown)
{
    return firstChar == tvplatform::kVkF4 || (firstChar == tvplatform::kVkDown && altDown);
}

std::string DateTimeFinalText(const std::string* userString, const std::string& windowText)
{
    // Only a null pointer falls back to the window text; an empty user string is reported as
    // empty.
    return EditFinalText(userString ? *userString : windowText);
}
