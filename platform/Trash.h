#pragma once

#include <filesystem>
#include <system_error>

// The user's trash, as desktops share it, reached through GIO as the desktop's file managers
// reach it: a file on the home folder's file system goes to $XDG_DATA_HOME/Trash (an absolute
// XDG_DATA_HOME, else ~/.local/share), a file on another mounted file system to the trash at the
// top of that mount (".Trash-<uid>"), each with the ".trashinfo" note that records where the file
// was and when it was deleted, so that the file manager can restore it.
namespace tvplatform {

// The home trash folder ($XDG_DATA_HOME/Trash).
std::filesystem::path TrashFolder();

// Moves the file (or folder) into the trash of its file system under a free name. False, with
// the file where it was and the reason in `error`, when it does not exist or its file system
// has no trash the user may write (a system folder such as /dev/shm, a read-only mount).
bool MoveToTrash(const std::filesystem::path& path, std::error_code& error);

} // namespace tvplatform
