/*
 * Helpers for writing files by way of a temporary one. PrivateTempFile owns a new file and deletes
 * it unless Keep is called, so an early return leaves nothing behind. To replace a file, its
 * contents are written and synced, the mode is set by CopyOwnerAndMode or ApplyNewFileMode, and
 * RenameDurably puts it in place. Functions clear the error they are given first and fill it in on
 * failure.
 */
#include "platform/core/TempFiles.h"

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvplatform {

namespace fs = std::filesystem;

namespace {

// Call it straight after the failing call, before anything else can change errno.
std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// The process's umask, read without changing it where the system allows.
mode_t CurrentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The digits after the six characters of "Umask:" are octal: "0022" gives 022.
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    // The mask can only be read here by setting another, so it is put back at once.
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

} // namespace

fs::path UserTempFolder(std::error_code& error)
{
    error.clear();
    const char* env = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored in favour of /tmp.
    const fs::path base = (env && env[0] == '/') ? fs::path(env) : fs::path("/tmp");
    const fs::path folder = base / ("torvanel-" + std::to_string(geteuid()));
    // An existing folder is no error yet; the checks below decide whether it may be used.
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) {
        error = LastError();
        return {};
    }
    // Open without following a link, then check what is really there.
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return {};
    }
    struct stat st {};
    // Checks and changes go through the descriptor, so they concern the very folder that was
    // opened even if the path is changed meanwhile. A folder of another user is refused; one of
    // ours with mode 0755 has group and other bits (055) and is narrowed to 0700.
    bool ok = fstat(fd, &st) == 0;
    if (!ok)
        error = LastError();
    else if (st.st_uid != geteuid()) {
        error = std::make_error_code(std::errc::permission_denied);
        ok = false;
    } else if ((st.st_mode & 077) != 0 && fchmod(fd, 0700) != 0) {
        error = LastError();
        ok = false;
    }
    close(fd);
    return ok ? folder : fs::path();
}

PrivateTempFile::~PrivateTempFile() { Discard(); }

bool PrivateTempFile::Create(const fs::path& folder, const std::string& prefix, const std::string& suffix,
                             std::error_code& error)
{
    // Reusing the object deletes the file it still holds.
    Discard();
    error.clear();
    std::string pattern = (folder / (prefix + "XXXXXX" + suffix)).string();
    // Replaces the six X's in place, so pattern then holds the real name. The suffix length tells
    // it where they end: 4 for ".txt".
    const int fd = mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    m_fd = fd;
    m_path = pattern;
    return true;
}

bool PrivateTempFile::Write(const void* data, std::size_t size, std::error_code& error)
{
    error.clear();
    if (m_fd < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
    // A write may take only part of the data: if 4 of 10 bytes go out, the next round starts at
    // byte 4 with 6 left. An interrupted write is simply repeated.
    while (size > 0) {
        const ssize_t written = write(m_fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = LastError();
            return false;
        }
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool PrivateTempFile::SyncAndClose(std::error_code& error)
{
    error.clear();
    if (m_fd < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    // The first error is the one reported, and the descriptor is given up either way. The path
    // stays, so the file is still deleted unless Keep follows.
    if (fsync(m_fd) != 0)
        error = LastError();
    if (close(m_fd) != 0 && !error)
        error = LastError();
    m_fd = -1;
    return !error;
}

void PrivateTempFile::Discard()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    if (!m_path.empty())
        unlink(m_path.c_str());
    m_path.clear();
}

void PrivateTempFile::Keep()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    // With the path forgotten, Discard and the destructor have nothing left to delete.
    m_path.clear();
}

fs::path CreateUserTempFile(const std::string& prefix, const std::string& suffix, std::error_code& error)
{
    const fs::path folder = UserTempFolder(error);
    if (folder.empty())
        return {};
    PrivateTempFile file;
    if (!file.Create(folder, prefix, suffix, error))
        return {};
    // Copied before Keep clears it; without Keep the file would vanish on return.
    fs::path made = file.path();
    file.Keep();
    return made;
}

// Follows links in the last component only. A missing target is a valid answer, so a link to a
// file yet to be created gives that file's path. Up to 40 links are followed; a loop ends in an
// error.
fs::path ResolveLinks(const fs::path& path, std::error_code& error)
{
    error.clear();
    fs::path current = path;
    for (int links = 0; links <= 40; ++links) {
        const fs::file_status status = fs::symlink_status(current, error);
        if (error == std::errc::no_such_file_or_directory) {
            error.clear();
            return current;
        }
        if (error)
            return {};
        if (!fs::is_symlink(status))
            return current;
        const fs::path target = fs::read_symlink(current, error);
        if (error)
            return {};
        // A relative target counts from the link's folder: /a/b/link to ../c becomes /a/b/../c.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    error = std::make_error_code(std::errc::too_many_symbolic_link_levels);
    return {};
}

bool MayWriteFile(const fs::path& path, std::error_code& error)
{
    error.clear();
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = LastError();
        return false;
    }
    // The administrator passes the access check whatever the mode says, so a file without any
    // write bit, such as 0444, is refused here.
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    return true;
}

bool CopyOwnerAndMode(const fs::path& model, const fs::path& file, std::error_code& error)
{
    error.clear();
    struct stat st {};
    if (stat(model.c_str(), &st) != 0) {
        error = LastError();
        return false;
    }
    // Owner first: a change of owner clears set-id bits that the mode below puts back. Only
    // the administrator may give a file away; anyone may pass it to a group of their own.
    struct stat mine {};
    if (stat(file.c_str(), &mine) == 0 && (mine.st_uid != st.st_uid || mine.st_gid != st.st_gid)) {
        // If the owner cannot be changed, the second call passes -1 to leave it alone and tries
        // the group by itself.
        if (chown(file.c_str(), st.st_uid, st.st_gid) != 0 && chown(file.c_str(), static_cast<uid_t>(-1), st.st_gid) != 0) {
            // The file stays the user's own; its permissions still follow the model.
        }
    }
    if (chmod(file.c_str(), st.st_mode & 07777) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

bool ApplyNewFileMode(const fs::path& file, std::error_code& error)
{
    error.clear();
    // Gives a file made with private permissions the mode an ordinary new file would get: with
    // umask 022, 0666 becomes 0644.
    if (chmod(file.c_str(), 0666 & ~CurrentUmask()) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

// Replaces an existing target in one step, within one file system. The folder flush covers only
// the name, so the contents must have been synced before.
bool RenameDurably(const fs::path& from, const fs::path& to, std::error_code& error)
{
    error.clear();
    if (rename(from.c_str(), to.c_str()) != 0) {
        error = LastError();
        return false;
    }
    // The new file is in place; flushing the folder makes the change survive a crash. A
    // folder that cannot be flushed (some file systems refuse) does not undo the replacement.
    const fs::path folder = to.has_parent_path() ? to.parent_path() : fs::path(".");
    const int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        fsync(fd);
        close(fd);
    }
    return true;
}

} // namespace tvplatform
