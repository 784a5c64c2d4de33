#pragma once

#include <filesystem>
#include <string>

// The folders the program keeps its files in. Every call reads the environment again, so a
// test can point HOME, XDG_CONFIG_HOME or TMPDIR at a folder of its own.
namespace tvplatform {

// $XDG_CONFIG_HOME/torvanel (an absolute XDG_CONFIG_HOME only), else ~/.config/torvanel: the
// folder of the settings file. Not created here.
std::filesystem::path ConfigFolder();

// The user's documents folder: XDG_DOCUMENTS_DIR of user-dirs.dirs in the user's config
// folder (read as a file, nothing is run), else ~/Documents.
std::filesystem::path DocumentsFolder();

// The product folder of the user's documents: DocumentsFolder() + "/Torvanel".
std::filesystem::path ProductFolder();

// The folder of the running program file (/proc/self/exe); the current folder when that
// cannot be read.
std::filesystem::path ProgramFolder();

// The shipped defaults beside the program: <exe dir>/../share/torvanel when that folder
// exists, else <exe dir>/share/torvanel.
std::filesystem::path SharedDataFolder();
// The same rule for a given program file (lexically normalised).
std::filesystem::path SharedDataFolderFor(const std::filesystem::path& programFile);

// Temporary files: see TempFiles.h (UserTempFolder, PrivateTempFile).

} // namespace tvplatform
