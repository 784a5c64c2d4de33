#include "platform/TempFiles.h"

#include "platform/FileBytes.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tvplatform {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// The process's umask, read without changing it where the system allows.
mode_t CurrentUmask()
{
    std::string status;
    if (!ReadFileBytes("/proc/self/status", status)) {
        const size_t at = status.find("\nUmask:");
        if (at != std::string::npos)
            return static_cast<mode_t>(std::strtoul(status.c_str() + at + 7, nullptr, 8));
    }
    const mode_t mask = umask(022);
    umask(mask);
    return mask;
}

// Takes a write lock on the whole file without waiting. A lock another holder keeps is
// EAGAIN or EACCES; a file system without locks answers with another error.
int TryWriteLock(int fd)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(fd, F_OFD_SETLK, &lock) == 0 ? 0 : errno;
}

// Whether `path` still names the file open at `fd`.
bool NamesOpenFile(const fs::path& path, int fd)
{
    struct stat named {}, open {};
    return lstat(path.c_str(), &named) == 0 && fstat(fd, &open) == 0 && named.st_dev == open.st_dev &&
           named.st_ino == open.st_ino;
}

// Gives a file the owner, group (as far as the user may) and permission bits of `model`
// through the given calls, which work on a path or on an open file.
template <class Chown, class Chmod>
bool CarryOwnerAndMode(const struct stat& model, const struct stat& mine, Chown changeOwner, Chmod changeMode,
                       std::error_code& error)
{
    // Owner first: a change of owner clears set-id bits that the mode below puts back. Only
    // the administrator may give a file away; anyone may pass it to a group of their own.
    // Where neither is allowed the file stays the user's own; its permissions still follow.
    if (mine.st_uid != model.st_uid || mine.st_gid != model.st_gid) {
        if (changeOwner(model.st_uid, model.st_gid) != 0)
            changeOwner(static_cast<uid_t>(-1), model.st_gid);
    }
    if (changeMode(model.st_mode & 07777) != 0) {
        error = LastError();
        return false;
    }
    return true;
}

} // namespace

fs::path UserTempFolder(std::error_code& error)
{
    error.clear();
    const char* env = std::getenv("TMPDIR");
    const fs::path base = (env && env[0] == '/') ? fs::path(env) : fs::path("/tmp");
    const fs::path folder = base / ("torvanel-" + std::to_string(geteuid()));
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
                             std::error_code& error, TempFileLock lock)
{
    Discard();
    error.clear();
    // Between the exclusive create and the lock, a sweep of stale files may take the new file
    // for one: it locks it first and removes it. Such a name is left to that sweep.
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string pattern = (folder / (prefix + "XXXXXX" + suffix)).string();
        const int fd = mkostemps(pattern.data(), static_cast<int>(suffix.size()), O_CLOEXEC);
        if (fd < 0) {
            error = LastError();
            return false;
        }
        if (lock == TempFileLock::Held) {
            const int refused = TryWriteLock(fd);
            const bool taken = refused != EAGAIN && refused != EACCES;
            if (!taken || !NamesOpenFile(pattern, fd)) {
                close(fd);
                continue;
            }
        }
        m_fd = fd;
        m_path = pattern;
        return true;
    }
    error = std::make_error_code(std::errc::resource_unavailable_try_again);
    return false;
}

bool PrivateTempFile::Write(const void* data, std::size_t size, std::error_code& error)
{
    error.clear();
    if (m_fd < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    const char* bytes = static_cast<const char*>(data);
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

bool PrivateTempFile::Sync(std::error_code& error)
{
    error.clear();
    if (m_fd < 0) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    if (fsync(m_fd) != 0)
        error = LastError();
    return !error;
}

bool PrivateTempFile::CopyOwnerAndModeFrom(const fs::path& model, std::error_code& error)
{
    error.clear();
    struct stat theirs {}, mine {};
    if (stat(model.c_str(), &theirs) != 0 || fstat(m_fd, &mine) != 0) {
        error = LastError();
        return false;
    }
    return CarryOwnerAndMode(
        theirs, mine, [this](uid_t uid, gid_t gid) { return fchown(m_fd, uid, gid); },
        [this](mode_t mode) { return fchmod(m_fd, mode); }, error);
}

bool PrivateTempFile::SetMode(unsigned mode, std::error_code& error)
{
    error.clear();
    if (m_fd < 0 || fchmod(m_fd, static_cast<mode_t>(mode)) != 0) {
        error = m_fd < 0 ? std::make_error_code(std::errc::bad_file_descriptor) : LastError();
        return false;
    }
    return true;
}

bool PrivateTempFile::SyncAndClose(std::error_code& error)
{
    if (!Sync(error) && m_fd < 0)
        return false;
    if (close(m_fd) != 0 && !error)
        error = LastError();
    m_fd = -1;
    return !error;
}

void PrivateTempFile::Discard()
{
    if (!m_path.empty())
        unlink(m_path.c_str());
    m_path.clear();
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}

void PrivateTempFile::Keep()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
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
    fs::path made = file.path();
    file.Keep();
    return made;
}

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
    if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) {
        error = std::make_error_code(std::errc::permission_denied);
        return false;
    }
    return true;
}

bool CopyOwnerAndMode(const fs::path& model, const fs::path& file, std::error_code& error)
{
    error.clear();
    struct stat theirs {}, mine {};
    if (stat(model.c_str(), &theirs) != 0 || stat(file.c_str(), &mine) != 0) {
        error = LastError();
        return false;
    }
    return CarryOwnerAndMode(
        theirs, mine, [&file](uid_t uid, gid_t gid) { return chown(file.c_str(), uid, gid); },
        [&file](mode_t mode) { return chmod(file.c_str(), mode); }, error);
}

unsigned DefaultFileMode() { return 0666 & ~CurrentUmask(); }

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
