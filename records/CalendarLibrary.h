#pragma once

#include "calendars/DefaultCalendarSet.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The calendar library (ProjectCalendars.cpp): one program-wide list of calendars that new
// projects copy; built at start-up, deleted at exit.
CalendarList& CalendarLibrary();
// Empties the library and loads the library file; without calendars there, "Standard" (from
// the default calendar file when it reads, else the standard pattern), "Night Shift" and
// "24 Hours" with UIDs 1, 2 and 3.
void InitCalendarLibrary();
void DeleteCalendarLibrary();
// Appends the calendars of the library file and numbers all library UIDs 1 to n; n.
int LoadLibraryCalendars();
// The library's names, sorted ignoring case.
void ListLibraryCalendarNames(std::vector<std::string>& list);
// The calendar with that UID, else the first; null with the assertion line for an empty library.
CCalendar* FindLibraryCalendarByUid(std::int32_t uid);
std::int32_t GetLibraryCalendarUid(std::string_view name);
// Index of the first calendar of that name (ignoring case), -1 when none.
int FindLibraryCalendarByName(std::string_view name);
std::string MakeUniqueLibraryCalendarName(const std::string& name);
// Renames the calendar with that UID; name receives the name given.
void RenameLibraryCalendar(std::int32_t uid, std::string& name);
// False when no calendar has the name or it is the last one.
bool DeleteLibraryCalendar(std::string_view name);
// Appends a copy of source with the next UID under a unique name (source's own when name is
// empty); name receives the name given.
void CopyLibraryCalendar(std::string& name, const CCalendar& source);
