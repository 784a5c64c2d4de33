#pragma once

#include <string>
#include <string_view>
#include <vector>

class CFieldSet;
class CMPXOutput;
class CProjectRecords;

// The records of an MPX file, each written from the records into the output (MPXOutput.h).
void WriteMPXFileHeader(CMPXOutput& file, int version);
void WriteMPXCurrencySettings(const CProjectRecords& records, CMPXOutput& file);
void WriteMPXDefaultSettings(const CProjectRecords& records, CMPXOutput& file);
void WriteMPXDateTimeSettings(const CProjectRecords& records, CMPXOutput& file);
// Record 20 under the project calendar's name ("Standard" when it has none), so that a reader
// that matches it against record 30's calendar name applies it.
void WriteMPXBaseCalendar(CProjectRecords& records, CMPXOutput& file);
void WriteMPXCalendarHours(CProjectRecords& records, CMPXOutput& file);
void WriteMPXCalendarExceptions(CProjectRecords& records, CMPXOutput& file);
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
