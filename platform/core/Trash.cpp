/*
 * Moves files into the user's trash folder by renaming them. MoveToTrash finds a free name, writes
 * the note that describes the original and only then moves the file; if the move fails, it removes
 * the note again. The original is never copied, so it is either moved whole or left in place.
 */
#include "platform/core/Trash.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace tvplatform {

namespace {

namespace fs = std::filesystem;

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// The path as the note records it: bytes outside the unreserved set percent-encoded, "/" kept.
std::string EncodePath(const std::string& path)
{
    static const char* kHex = "0123456789ABCDEF";
    std::string text;
    // Bytes are taken unsigned so that c >> 4 stays within 0 to 15. A space (0x20) becomes %20,
    // and each byte of a multi-byte character is encoded separately.
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '/' || c == '-' ||
            c == '_' || c == '.' || c == '~') {
            text += static_cast<char>(c);
        } else {
            text += '%';
            text += kHex[c >> 4];
            text += kHex[c & 15];
        }
    }
    return text;
}

std::string DeletionDate()
{
    // Local time without a zone; the 19 characters fit the buffer.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &local);
    return text;
}

} // namespace

fs::path TrashFolder()
{
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME is ignored.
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
    // The link itself is examined, not its target, so a dangling link can be trashed too.
    if (fs::symlink_status(absolute, error).type() == fs::file_type::not_found) {
        error = std::make_error_code(std::errc::no_such_file_or_directory);
        return false;
    }
    const fs::path trash = TrashFolder();
    fs::create_directories(trash / "files", error);
    if (error)
        return false;
    fs::create_directories(trash / "info", error);
    if (error)
        return false;
    std::string base = absolute.filename().string();
    const std::string note = "[Trash Info]\nPath=" + EncodePath(absolute.string()) + "\nDeletionDate=" + DeletionDate() + "\n";
    for (int n = 1; n < 10000; ++n) {
        // The first try uses the plain name; later ones append a number: a.txt, a.txt.2, a.txt.3,
        // up to 9999.
        const std::string name = n == 1 ? base : base + "." + std::to_string(n);
        const fs::path info = trash / "info" / (name + ".trashinfo");
        // The note is made first and exclusively: it reserves the name.
        const int fd = ::open(info.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0) {
            // Another note holds this name, so try the next.
            if (errno == EEXIST)
                continue;
            error = LastError();
            return false;
        }
        // A short write counts as failure: the file must not move without a complete note.
        const bool written = ::write(fd, note.data(), note.size()) == static_cast<ssize_t>(note.size());
        const bool closed = ::close(fd) == 0;
        const fs::path target = trash / "files" / name;
        std::error_code exists;
        // rename would silently replace an existing file, so the target is checked first.
        if (written && closed && !fs::exists(fs::symlink_status(target, exists)) &&
            ::rename(absolute.c_str(), target.c_str()) == 0)
            return true;
        error = written && closed ? LastError() : std::make_error_code(std::errc::io_error);
        ::unlink(info.c_str());
        if (fs::exists(fs::symlink_status(target, exists)))
            continue; // a stray file without a note: take the next name
        return false;
    }
    error = std::make_error_code(std::errc::file_exists);
    return false;
}

} // namespace tvplatform
