#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class CProjectServices;
class CXMLOutputStream;

// The user's library folder of filter files (".tvf") and view files (".tvv"): one item per
// file, the file title being the item's name. A title given to these functions must be a
// valid file name (FileNames.h); any other title is refused, so that no title reaches outside
// the folder. The services given are the project's: its profile names the folder, and the wait
// cursor, messages and questions go to its user interface.

// The folder of the "TemplateFolder" setting (section "Options"; by default "Views and
// Templates" in the product folder of the user's documents); empty when the setting holds an
// empty text.
std::filesystem::path LibraryFolder(const CProjectServices& services);
// The file "title + extension" in the library folder; empty when the title is no valid file
// name or there is no folder.
std::filesystem::path CheckedLibraryPath(const CProjectServices& services, const std::string& title,
                                         std::string_view extension);
// Whether a file name ends in the extension (".tvf"), in any case.
bool HasExtensionNoCase(std::string_view fileName, std::string_view extension);
// The names of the folder's regular files with the extension and a title before it, sorted
// without regard to case (callers show the wait cursor). A missing or unreadable folder gives
// what could be listed.
std::vector<std::string> LibraryFilesOf(const std::filesystem::path& folder, std::string_view extension);

// Writes one item file through a safe save: the declaration line, what `write` writes, one
// line feed. A file that cannot be created shows "Incorrect filename.", a failed write
// "Failed to save document."; the file on disk is then unchanged. True on success.
bool WriteLibraryFile(const CProjectServices& services, const std::filesystem::path& path,
                      const std::function<bool(CXMLOutputStream&)>& write);

bool LibraryFileExists(const CProjectServices& services, const std::string& title, std::string_view extension);
// Moves "old" to "new" in the library folder, never over an existing file. False when either
// title is refused, "new" exists or the move failed; true when it succeeded or there was no
// "old" (an item never saved to the library).
bool RenameLibraryFile(const CProjectServices& services, const std::string& oldTitle, const std::string& newTitle,
                       std::string_view extension);
// Deletes the file; false when the title is refused or the file is still there afterwards.
bool DeleteLibraryFile(const CProjectServices& services, const std::string& title, std::string_view extension);

// The closing question of a library: by the "SaveViews" setting (section "Options"), 0 saves
// every named item, 2 asks for each, in case-insensitive name order, "The following <word> has
// changed: <name>\n\nDo you want to save this <word>?" (Yes, Yes to All, No, No to All;
// closing the question counts as No to All); any other value saves none. `save` receives the
// library folder and each name to save. False, nothing asked or saved, when the setting is
// neither 0 nor 2 or the library folder setting is empty: the changed flags then stay.
bool SaveChangedLibraryItems(const CProjectServices& services, std::vector<std::string> names, std::string_view word,
                             const std::function<void(const std::filesystem::path&, const std::string&)>& save);
