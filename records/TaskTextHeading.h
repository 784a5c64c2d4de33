#pragma once

#include <string>
#include <vector>

class CProjectRecords;

// Task text (the "Task Data" clipboard form) starts with a heading line of field names, then one
// line per task. The most columns a heading may have: task text names each task field at most
// once, so a longer heading is not task text.
constexpr int kMaxTaskTextColumns = 4096;

// Reads the heading line of task text: the field of each column (-1 for a name that names no
// field). False when the text is no task text: fewer than two lines, more columns than
// kMaxTaskTextColumns, or no column that names a field.
bool ReadTaskTextHeading(const CProjectRecords& records, const std::string& text, std::vector<int>& fields);
