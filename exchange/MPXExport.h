#pragma once

#include <iosfwd>

class CFieldSet;
class CProjectRecords;

// Writing a project as an MPX file: the header line, the settings records, the project
// calendar, the project header, the resources, the task model and the tasks with their notes
// and assignments. Text is written in the code page of the project's own language (the export
// number formatter's language before the export switches it), whatever the export language.

// Writes the whole file. An empty field set is first filled with the default set for the flat
// flag; version 3 writes "3.0" in the header line, any other "4.0"; `language` gives the words
// of durations, flags and enumerations, and English (9) adds the field-name records 40 and 60.
// A flat export leaves out summary tasks without links and writes every other task at level 1.
// The export formatter's language and duration options are restored on every path, also when
// the file throws. False when the file reports a write error.
bool ExportMPX(CProjectRecords& records, std::ostream& file, CFieldSet& fields, int version, int language, bool flat);

// The default field sets of the export.
void AddMPXDefaultFields(CFieldSet& fields);
void AddMPXFlatFields(CFieldSet& fields);
