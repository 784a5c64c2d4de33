#pragma once

#include <string>

class CProjectRecords;

// Task records from the lines of a delimited text file or of an MPX file's task records, read
// through the records' task-line file and its column map (one field id per column).

// The delimiter of a text file from its header line: tab when the line holds one; else the
// records' list separator when the line holds it; else "," when the line holds one (which then
// becomes the records' list separator as well); else tab. The quote is the double quote.
void DetectDelimiter(CProjectRecords& records, const std::string& header);
// The language of the current line: by the Constraint Type column's word, else by the
// Critical column's yes or no word; 0 when neither tells.
int DetectImportLanguage(const CProjectRecords& records);
// What reading the task records came to.
enum class TextTasks {
    Read,      // the file's records are tasks now
    NoRecord,  // the file holds no record
    Cancelled, // the user cancelled the Text Import Options: no task was read
};
// Reads every record of the open task-line file into task records after the project summary
// task (which must be the only task). Detect-language asks the first record for the file's
// language (and, with show-options, the user through the Text Import Options dialog, whose
// Cancel ends the import) and sets the import formatters to it; levels-from-WBS takes the
// outline levels from the WBS codes when there is no Outline Level column.
TextTasks ImportTextTasks(CProjectRecords& records, bool detectLanguage, bool levelsFromWbs, bool showOptions);
