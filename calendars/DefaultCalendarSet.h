#pragma once

#include "calendars/Calendar.h"
#include "xml/XMLInput.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tvplatform {
class IUiServices;
}

// A list of calendars that owns them: the calendar library offered to new projects.
using CalendarList = std::vector<std::unique_ptr<CCalendar>>;

// Root handler of a calendar library file: every "calendar" element becomes a calendar of its
// list, in file order. The caller takes the calendars over only when the parse succeeded, so a
// file that breaks off half way leaves nothing behind.
class CDefaultCalendarSet : public CXMLObject
{
public:
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    // The calendars read so far.
    CalendarList& Calendars() { return m_calendars; }

private:
    CalendarList m_calendars;
};

// "Calendars.qcf" in the product folder of the user's documents (no fallback).
std::string CalendarLibraryPath();
// "Calendar.qcf" in the product folder, or the shipped one when the user has none.
std::string DefaultCalendarPath();

// Parses a library file into the set; false when it cannot be read or is not well formed,
// `error` then says why.
bool ReadCalendarLibraryFile(const std::string& path, CDefaultCalendarSet& set, std::string* error = nullptr);
// Reads "Calendars.qcf" and appends its calendars to the library. A missing file gives false
// quietly; a file that cannot be read gives false with a log line and leaves the library as
// it was.
bool LoadCalendarLibrary(CalendarList& library);

// Writes the calendars as a library file through a temporary file that replaces the target
// only when complete, showing ui's wait cursor; false leaves the old file as it was.
bool WriteCalendarLibraryFile(tvplatform::IUiServices& ui, const std::string& path, const CalendarList& calendars);
// Saves the library to "Calendars.qcf". A file there that cannot be read is never overwritten
// (it may hold the user's calendars that a repair could bring back): false with a log line.
bool SaveCalendarLibrary(tvplatform::IUiServices& ui, const CalendarList& library);

// Reads a file whose root is one "calendar" element into the calendar; on failure the
// calendar is reset to the standard calendar and the result is false.
bool LoadCalendarFile(CCalendar& calendar, const std::string& path);
// Reads "Calendar.qcf" (see DefaultCalendarPath) into the calendar.
bool LoadDefaultCalendar(CCalendar& calendar);
