#pragma once

#include "values/ValueTypes.h"

#include <cstddef>
#include <string>
#include <string_view>

class CXMLInputStream;

// The codes and fixed text forms of Microsoft Project's XML files, shared by the import, the
// reader of a live fetch's extra XML and the export, so that a written file reads back to the
// same values. Durations and the cost texts use the value helpers of values
// (ParseIsoDuration, FormatIsoDuration, UnitFromMsProjectFormat, CCurrencyType's scaled
// integers); what is only the files' own lives here.

// Format code written for a duration's unit: 3, 5, 7 ... 20 for unit codes 0-11, plus 32 when
// the duration is estimated; 53 for a unit code above 11.
int MsProjectFormatFromDuration(PackedDuration duration);
// A duration format code read: the unit code and estimated flag (an unknown code keeps the
// default unit) packed with the amount.
PackedDuration MsProjectDurationWithFormat(std::int32_t amount, int formatCode, int defaultUnit);

// An integer element ("UID", "OutlineLevel", "Type" ...): blanks, an optional sign and the
// digits up to the first other character. False (value untouched) without a digit or beyond
// 32 bits, so such an element counts as missing.
bool ParseMsProjectInteger(std::string_view text, int& value);
// The same for 64 bits ("LinkLag" in tenths of a minute).
bool ParseMsProjectInteger64(std::string_view text, std::int64_t& value);

// A flag element: true only for exactly "1".
constexpr bool ParseMsProjectFlag(std::string_view text) { return text == "1"; }

// A lag of "LinkLag" tenths of a minute (tenths of a percent for the percent units) with its
// "LagFormat": the amount is LinkLag / 10, truncated. A lag whose amount does not fit a
// duration gives lag 0 in the format's unit.
PackedDuration MsProjectLinkLag(std::int64_t linkLagTenths, int lagFormat, int defaultUnit);
// "LinkLag" written for a lag: the amount times 10.
std::int64_t MsProjectLinkLagTenths(PackedDuration lag);

// Priority index 0-9 of a "Priority" text: "100" ... "1000" or the English names ("Medium",
// "Very High" ..., any case). False (index untouched) for any other text, such as "550".
bool ParseMsProjectPriority(std::string_view text, int& priority);
// "100" ... "1000" for indexes 0-9; "500" for an index outside them.
std::string FormatMsProjectPriority(int priority);

// A percentage element: blanks, a number with "." as decimal point, blanks, an optional "%"
// and blanks; rounded to a whole percent. False (value untouched) for a negative number, a
// result above 100 or any other text.
bool ParseMsProjectPercent(std::string_view text, int& percent);

// A time of day alone ("08:00:00"), read as a time on the fixed date 5 October 2013. False
// (value untouched) when it does not parse.
bool ParseMsProjectTimeOfDay(std::string_view text, DateValue& value);
// A date and time ("2013-10-05T08:00:00"); false (value untouched) when it does not parse.
bool ParseMsProjectDateTime(std::string_view text, DateValue& value);

// One block of an element's character data as the readers append it: tabs and line feeds
// dropped, an embedded NUL ends it, and what remains goes through the stream's decoding of
// U+0080-U+009F. Carriage returns stay.
std::string XmlTextToAnsi(const char* data, std::size_t length, CXMLInputStream& input);
// The same appended to out, without a copy for a block that needs no change.
void AppendXmlTextToAnsi(std::string& out, const char* data, std::size_t length, CXMLInputStream& input);
