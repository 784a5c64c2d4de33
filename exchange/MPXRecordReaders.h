#pragma once

#include <string>
#include <vector>

class CCalendar;
class CProjectRecords;

// The settings, calendar and project-header records of an MPX file, each given as its fields
// (field 0 the record number; the quotes already removed). Values are read in the forms of the
// records' import formatters, which the earlier settings records have set. Values the program
// cannot use (units outside 0-4, hours per day outside 0-24, a default time outside the day,
// ...) leave the setting as it was.
using MPXFields = std::vector<std::string>;

// Exceptions records 26 may add to one project in all: a file cannot make the calendar grow
// without bound.
constexpr long kMaxMPXExceptionDates = 100000;

void ImportMPXCurrencySettings(CProjectRecords& records, const MPXFields& fields);
void ImportMPXDefaultSettings(CProjectRecords& records, const MPXFields& fields);
void ImportMPXDateTimeSettings(CProjectRecords& records, const MPXFields& fields);
// Record 20: applied only when its name equals the header's calendar name (ignoring case;
// "Standard" when that is empty). The project calendar, reset to the standard pattern and
// named as the header names it, or null when the record is for another calendar.
CCalendar* ImportMPXBaseCalendar(CProjectRecords& records, const MPXFields& fields, const std::string& calendarName);
void ImportMPXCalendarHours(CProjectRecords& records, CCalendar& calendar, const MPXFields& fields);
// Record 26; datesLeft counts down the dates the file may still add (kMaxMPXExceptionDates).
void ImportMPXCalendarException(CProjectRecords& records, CCalendar& calendar, const MPXFields& fields,
                                long& datesLeft);
void ImportMPXProjectHeader(CProjectRecords& records, const MPXFields& fields);
