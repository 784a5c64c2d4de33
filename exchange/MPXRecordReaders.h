#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calendars/CalendarException.h"
#include "values/ValueTypes.h"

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

// A date of the import date formatter: empty for an empty text or one that is no date. A
// leading weekday word the formatter does not know ("Di 07.01.03" read without German names)
// is passed over. Task records read their dates the same way.
DateValue ReadMPXDate(const CProjectRecords& records, std::string_view text, const DateValue& defaultTime);

void ImportMPXCurrencySettings(CProjectRecords& records, const MPXFields& fields);
void ImportMPXDefaultSettings(CProjectRecords& records, const MPXFields& fields);
void ImportMPXDateTimeSettings(CProjectRecords& records, const MPXFields& fields);
// Record 20: the base calendar of that name (added when the project has none), reset to the
// standard pattern with the record's days; the project calendar when the name equals the
// header's calendar name (ignoring case; "Standard" when that is empty). Null for a record
// without a name.
CCalendar* ImportMPXBaseCalendar(CProjectRecords& records, const MPXFields& fields, const std::string& calendarName);
// Record 55 after a resource's record 50: a calendar of the resource's name derived from the
// base calendar the record names, with the record's days ("2" takes the base's day), made the
// resource's calendar. Records 56 and 57 then give its hours and exceptions.
CCalendar* ImportMPXResourceCalendar(CProjectRecords& records, const MPXFields& fields, const std::string& resourceName,
                                     int resourceUid);
// The days "0" (non-working), "1" (working) and "2" (as in the base) of a record 20 or 55.
void ReadMPXCalendarDays(const MPXFields& fields, const CCalendar* base, CCalendar& calendar);
void ImportMPXCalendarHours(CProjectRecords& records, CCalendar& calendar, const MPXFields& fields);
// The exception dates of records 26 for one calendar, the last record naming a date winning,
// put into the calendar in date order at once: dates inserted one by one in falling order
// would make a calendar of many exceptions quadratic.
class CMPXCalendarExceptions
{
public:
    // Adds the dates from..to (from alone for an empty to); false, adding nothing, when they
    // would pass the bound of kMaxMPXExceptionDates dates for the file.
    bool Add(const DateValue& from, const DateValue& to, const PeriodList& periods);
    // Gives the collected dates to the calendar and forgets them.
    void ApplyTo(CCalendar& calendar);

private:
    std::map<std::int64_t, PeriodList> m_days;
    long m_datesLeft = kMaxMPXExceptionDates;
};

// Record 26 into the calendar's collected exceptions.
void ImportMPXCalendarException(CProjectRecords& records, CMPXCalendarExceptions& exceptions, const MPXFields& fields);
void ImportMPXProjectHeader(CProjectRecords& records, const MPXFields& fields);
