#pragma once

#include <string>
#include <vector>

// The decisions of opening a name, without windows: what the name is, the pieces of a
// "::MSProject::" name, whether a file may be opened, and the search for a chart file linked to
// a data source.

// The pseudo name the live link opens with (13 characters).
constexpr const char* kMsProjectMarker = "::MSProject::";

enum class OpenNameKind { MsProject, ViewFile, PageLayout, ProjectFile, Other };

// By the marker at the start, else the last four characters ignoring case: ".tvv", ".tvp",
// ".tvs".
OpenNameKind ClassifyOpenName(const std::string& name);

// For a name beginning with the marker: the version text after it (up to the first comma) and
// the view kind after the comma ("1" to "5" exactly give 1 to 5, anything else 0; -1 without a
// comma). False for any other name.
bool ParseMsProjectName(const std::string& name, std::string& version, int& viewKind);

// Whether the path names a regular file once links are resolved: a folder, FIFO, device or
// socket does not count, so opening one never blocks or reads a device.
bool IsExistingRegularFile(const std::string& path);
// Why a path that is no regular file cannot be opened: "It is a folder." for a folder, else
// "The file does not exist.".
std::string NotAFileReason(const std::string& path);

// A plan of the other planning program: a server name ("<server>\..."), or the extension
// ".mpp", ".mpt" or ".mpd" (any case).
bool IsMsProjectPlanFile(const std::string& name);

// The folder of a path with its closing "/" ("" when there is none).
std::string FolderWithSeparator(const std::string& path);

// Appends to the list the first regular "*.tvs" file of the folder (name ending ".tvs" in any
// case, in name order) whose header names the data source exactly; true when one was found.
bool FindLinkedChartFile(const std::string& folder, const std::string& sourceName, std::vector<std::string>& list);

// Whether the project file's header names a data source.
bool ProjectFileHasDataSource(const std::string& path);
