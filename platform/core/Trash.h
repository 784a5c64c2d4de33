#pragma once

#include <filesystem>
#include <system_error>

// The user's trash, as desktops share it: deleted files go to $XDG_DATA_HOME/Trash/files (an
// absolute XDG_DATA_HOME, else ~/.local/share) with a ".trashinfo" note in Trash/info that
// records where the file was and when it was deleted, so the file manager can restore it.
namespace tvplatform {

// The trash folder ($XDG_DATA_HOME/Trash).
std::filesystem::path TrashFolder();

// Moves the file (or folder) into the trash under a free name. False, with the file where it
// was, when it does not exist or cannot be moved there (another file system, say).
bool MoveToTrash(const std::filesystem::path& path, std::error_code& error);

} // namespace tvplatform
