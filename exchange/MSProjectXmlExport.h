#pragma once

#include <string>

class CProjectRecords;
class CProjectResourceSet;
class CXMLOutputStream;

// The project as a file in the XML exchange format of other planning programs: header,
// calendars, custom fields, tasks with baselines and links, resources and assignments. The
// codes are those the import reads, so that a written file reads back to the same records.
// The writers change nothing in the records but the GUIDs their value lists carry during the
// call.

// The namespace of the format's root element.
inline constexpr const char* kMSProjectXmlNamespace = "http://schemas.microsoft.com/project";

// The whole text: declaration, "Project" with its namespace, "SaveVersion" and the content.
void WriteMSProjectXmlDocument(CXMLOutputStream& stream, CProjectRecords& records);
// The content of "Project", section by section.
void WriteMSProjectXmlProject(CProjectRecords& records, CXMLOutputStream& stream);
// "Resources" with placeholders for the IDs no resource has; nothing for an empty set.
bool WriteMSProjectXmlResources(const CProjectResourceSet& resources, CXMLOutputStream& stream);
// "Assignments" from the tasks' assignment texts; nothing when no task has one.
void WriteMSProjectXmlAssignments(const CProjectRecords& records, CXMLOutputStream& stream);
// The whole file text, ending in a line feed.
std::string MSProjectXmlText(CProjectRecords& records);
