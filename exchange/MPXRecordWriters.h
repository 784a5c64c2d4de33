#pragma once

#include <string>
#include <string_view>
#include <vector>

class CCalendar;
class CFieldSet;
class CMPXOutput;
class CProjectRecords;

// The records of an MPX file, each written from the records into the output (MPXOutput.h).
void WriteMPXFileHeader(CMPXOutput& file, int version);
void WriteMPXCurrencySettings(const CProjectRecords& records, CMPXOutput& file);
void WriteMPXDefaultSettings(const CProjectRecords& records, CMPXOutput& file);
void WriteMPXDateTimeSettings(const CProjectRecords& records, CMPXOutput& file);
// Every base calendar with its records 20, 25 and 26: first the project calendar under the name
// record 30 gives it ("Standard" when it has none), then the other base calendars by name.
void WriteMPXBaseCalendars(CProjectRecords& records, CMPXOutput& file);
// A calendar's days (record 20 of a base calendar, 55 of a resource calendar, whose name field
// names its base), its weekday hours (25, 56) and its dated exceptions (26, 57).
void WriteMPXCalendarDays(const CCalendar* calendar, const std::string& name, CMPXOutput& file, int record);
void WriteMPXCalendarHours(const CProjectRecords& records, const CCalendar* calendar, CMPXOutput& file, int record);
void WriteMPXCalendarExceptions(const CProjectRecords& records, const CCalendar* calendar, CMPXOutput& file,
                                int record);
// A calendar written as a base calendar: one without a base in the project, or one that no
// resource works by (records 55 to 57 hold only the calendars of resources).
bool IsMPXBaseCalendar(const CProjectRecords& records, const CCalendar& calendar);
void WriteMPXProjectHeader(CProjectRecords& records, CMPXOutput& file);
void WriteMPXResources(const CProjectRecords& records, CMPXOutput& file, int language);
void WriteMPXTaskModel(const CFieldSet& fields, CMPXOutput& file, int language);
// Records 70, 71 and 75 of one task; outlineNumber is the task's entry of MPXOutlineNumbers.
void WriteMPXTask(const CProjectRecords& records, CMPXOutput& file, const CFieldSet& fields, int index, bool flat,
                  const std::string& outlineNumber);
// The outline number of every task as the records give each one ("0" for the project row),
// counted along the outline in one pass: asked per task, the records count from the top.
std::vector<std::string> MPXOutlineNumbers(const CProjectRecords& records);
void WriteMPXAssignments(const CProjectRecords& records, CMPXOutput& file, int index);

// The calendar name records 20 and 30 carry.
std::string MPXCalendarName(CProjectRecords& records);
