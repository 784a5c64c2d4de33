#pragma once

#include "values/DateType.h"
#include "values/ValueTypes.h"

#include <string>
#include <string_view>

// What the in-place date-time editor decides, apart from its windows: the value it shows, its
// text in the date type's picture, how it opens and the text it reports.

// The value the editor opens on: the value when it is valid, else today's date at the time of
// day of the default (midnight when the default is not valid either).
DateValue DateTimeShown(const DateValue& value, const DateValue& defaultValue, const DateValue& today);
// A value written in a picture of the date-time pickers: d, dd, ddd, dddd (day, its name),
// M, MM, MMM, MMMM (month), y, yy, yyyy (year), h, hh, H, HH (12- and 24-hour), m, mm, s, ss,
// t, tt (the day-half designator) and 'quoted' text; every other character stands for itself.
// A value that is not valid gives the empty text.
std::string FormatDatePicture(std::string_view picture, const DateValue& value, const CDateType& dateType);
// Whether the first character opens the calendar: F4, or Down with Alt held.
bool DateTimeOpensCalendar(unsigned firstChar, bool altDown);
// The text the editor reports: the typed text it could not read when there is one, else its
// window text; every tab becomes a blank.
std::string DateTimeFinalText(const std::string* userString, const std::string& windowText);
