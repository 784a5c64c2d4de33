/*
 * Moves a file or folder to the desktop trash through GIO and reports failures as standard error
 * codes. MoveToTrash makes the path absolute, checks that an entry is there, lets GIO do the move
 * and translates its error through ErrorOf. TrashFolder only computes the home trash path from the
 * environment; the move does not consult it.
 */
#include "platform/Trash.h"

#include <gio/gio.h>

#include <cstdlib>

namespace tvplatform {

namespace {

namespace fs = std::filesystem;

// The nearest standard error of a GIO file error.
std::errc ErrorOf(const GError& failure)
{
    // GLib numbers error codes per domain, so a code of another domain must not reach the switch.
    if (failure.domain != G_IO_ERROR)
        return std::errc::io_error;
    switch (failure.code) {
    case G_IO_ERROR_NOT_FOUND: return std::errc::no_such_file_or_directory;
    case G_IO_ERROR_PERMISSION_DENIED: return std::errc::permission_denied;
    case G_IO_ERROR_READ_ONLY: return std::errc::read_only_file_system;
    case G_IO_ERROR_NOT_SUPPORTED: return std::errc::not_supported;
    case G_IO_ERROR_NO_SPACE: return std::errc::no_space_on_device;
    case G_IO_ERROR_FILENAME_TOO_LONG: return std::errc::filename_too_long;
    case G_IO_ERROR_IS_DIRECTORY: return std::errc::is_a_directory;
    case G_IO_ERROR_NOT_DIRECTORY: return std::errc::not_a_directory;
    case G_IO_ERROR_EXISTS: return std::errc::file_exists;
    default: return std::errc::io_error;
    }
}

} // namespace

fs::path TrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored: XDG_DATA_HOME=data with HOME=/home/u gives
    // /home/u/.local/share/Trash.
    if (data && data[0] == '/')
        return fs::path(data) / "Trash";
    const char* home = std::getenv("HOME");
    return fs::path(home && *home ? home : "/") / ".local" / "share" / "Trash";
}

bool MoveToTrash(const fs::path& path, std::error_code& error)
{
    error.clear();
    const fs::path absolute = fs::absolute(path, error).lexically_normal();
    if (error)
        return false;
    // The link itself is examined, so a dangling symbolic link still counts as present.
    if (fs::symlink_status(absolute, error).type() == fs::file_type::not_found) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    GFile* file = g_file_new_for_path(absolute.c_str());
    GError* failure = nullptr;
    const bool moved = g_file_trash(file, nullptr, &failure);
    g_object_unref(file);
    if (!moved) {
        error = failure ? std::make_error_code(ErrorOf(*failure)) : std::make_error_code(std::errc::io_error);
        if (failure)
            g_error_free(failure);
    }
    return moved;
}

} // namespace tvplatform
