#pragma once

#include <string>

class CProjectRecords;

// The readers of the other planning programs' formats as the import driver calls them: each
// answers whether it read the file and, where a file can be refused, says why; the driver shows it.

// A project XML file into the records; false, with the reason, when it is not one we can read.
bool ReadProjectXmlSource(CProjectRecords& records, const std::string& path, std::string& reason);
// The MPX header records of the open task-line file; false when the file is no MPX file (the
// driver then reads it as delimited text).
bool ReadMpxHeaderSource(CProjectRecords& records);
// The MPX records after the tasks: resources, notes and assignments.
void ReadMpxBodySource(CProjectRecords& records);
