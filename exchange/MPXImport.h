#pragma once

#include <string>

class CProjectRecords;
class CTaskLineFile;

// Reading an MPX file into the records, in two passes around the task building of the import
// driver, on the task-line file the driver opened (kind 2):
//   ImportMPXHeader; when true, the driver builds the tasks from the records 70 through the
//   column map (the task-line file's field ids); then ImportMPXBody. When the task model holds
//   the ResourceNames column (MPXTaskModelHasResourceNames), the driver builds the assignments
//   from the task lines' resource names after ImportMPXBody, which then leaves records 75 alone.
// The records are fresh ones: what a pass applies stays applied whatever it answers.

// Reads the first line: at least 4 characters beginning with "MPX"; the fourth character is the
// file's delimiter, field 1 the creating program. False when the file is not MPX.
bool ReadMPXHeaderLine(CTaskLineFile& file, char32_t& delimiter, std::string& creatingProgram);

// First pass, from the start of the file: the header line, the language (unit words, date
// locale and the code page every later line is decoded from), the settings, calendar and
// project-header records and the task model's column map. True when a task record was reached:
// it is then the file's current line, rewritten with tabs. False when the file is not MPX or
// has no task record.
bool ImportMPXHeader(CProjectRecords& records);

// Second pass, after the tasks are built: the resources, the tasks' notes and, unless the task
// model has a ResourceNames column, the assignments of records 75. Reads from the file's start.
void ImportMPXBody(CProjectRecords& records);

// Whether the column map holds ResourceNames (field 49).
bool MPXTaskModelHasResourceNames(const CProjectRecords& records);
