#pragma once

#include <filesystem>
#include <string>
#include <vector>

class CFilterSpecification;
class CFilterSpecificationManager;
class CProjectServices;

// The library folder of filter files: one filter per "<name>.tvf" file, in the folder of the
// "TemplateFolder" setting (section "Options"; by default "Views and Templates" in the product
// folder of the user's documents). Names given to these functions must be valid file names
// (FileNames.h): any other name is refused, so that no name reaches outside the folder. The
// services given are the project's: its profile names the folder, and the wait cursor and
// messages go to its user interface.

// The library folder; empty when the setting holds an empty text.
std::filesystem::path FilterLibraryFolder(const CProjectServices& services);
// The file of a filter name in the library folder.
std::filesystem::path FilterLibraryPath(const CProjectServices& services, const std::string& name);
// Whether a file name ends in ".tvf", in any case.
bool IsFilterFileName(const std::string& fileName);

// Writes one filter (without its name) as a filter file through a safe save. A file that
// cannot be created shows "Incorrect filename.", a failed write "Failed to save document.";
// the file on disk is then unchanged. True on success.
bool WriteFilterFile(const CProjectServices& services, const std::filesystem::path& path,
                     const CFilterSpecification& filter);
// Writes the filter of that name to "library folder/fileName.tvf" through the manager's
// services; false when no filter has the name.
bool SaveFilterFile(const CFilterSpecificationManager& manager, const std::string& filterName,
                    const std::string& fileName);
bool FilterFileExists(const CProjectServices& services, const std::string& name);
// Moves "old.tvf" to "new.tvf" in the library folder, never over an existing file. False when
// "new.tvf" exists or the move failed; true when it succeeded or there was no "old.tvf".
bool RenameFilterFile(const CProjectServices& services, const std::string& oldName, const std::string& newName);
// Deletes "name.tvf"; false only when the file is still there afterwards.
bool DeleteFilterFile(const CProjectServices& services, const std::string& name);
// The titles of the folder's filter files, sorted without regard to case.
void ListFilterFolder(const CProjectServices& services, const std::filesystem::path& folder,
                      std::vector<std::string>& titles);
