#pragma once

#include <string>

class CProjectRecords;

// The one way every project source that is not the program's own document comes in: the plan
// active in the planning program or a plan file of it (through the live link), a project XML
// file, an MPX file, or delimited text.

// Reads the source into a fresh records object and, when that succeeded, hands the result to
// `records`, which stay the object the document and its views hold; on failure the records stay
// as they were and the reason has been shown. The version text and the server plan name route
// a source through the planning program; with set-data-source the records follow the source.
bool ImportProjectFile(CProjectRecords& records, const std::string& source, const std::string& versionText,
                       const std::string& planName, bool setDataSource);
// The live link to the planning program is not there: shows that it is not installed and
// answers false.
bool FetchLinkedProject(CProjectRecords& records, const std::string& path, const std::string& versionText,
                        bool filtered);
// The version of the planning program and the new plan's file for a transfer of the project,
// starting from its data source: the index of the chosen version, or negative when nothing was
// chosen. The live link is not there: shows that the program is not installed and answers -2.
int ChooseTransferPlan(CProjectRecords& records, const std::string& dataSourcePath, std::string& planPath,
                       std::string& versionText);
// Whether the file's first character that is not white space (after a byte-order mark) is "<":
// such a file is read as project XML and nothing else.
bool LooksLikeXmlFile(const std::string& path);
