#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class CProjectRecords;

// Reads a Microsoft Project XML file into records that the import driver has reset: header,
// lookup tables and WBS masks, calendars, tasks with baseline 0, custom fields and links,
// resources and assignments. True when the file is such a file and was read to its end; false
// when it cannot be opened, is not well-formed XML or is no Microsoft Project XML file, with
// the reason in `reason`. After false the records hold what was read before the error: the
// driver keeps its open document and throws them away.
bool ImportMSProjectXML(CProjectRecords& records, const std::filesystem::path& path, std::string& reason);
bool ImportMSProjectXML(CProjectRecords& records, const std::filesystem::path& path);
// The same over a text in memory (tests and the fuzz target).
bool ImportMSProjectXMLText(CProjectRecords& records, std::string_view text, std::string& reason);

// Reads a file into fresh records, as the import driver does: the records are reset to a new
// project first, then the file is imported; the roll-ups are left to the caller.
bool ReadMSProjectXMLIntoNewProject(CProjectRecords& records, const std::filesystem::path& path,
                                    std::string& reason);
