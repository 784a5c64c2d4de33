#include "platform/AtomicFile.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace tvplatform {

namespace fs = std::filesystem;

namespace {

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

fs::path FolderOf(const fs::path& file) { return file.has_parent_path() ? file.parent_path() : fs::path("."); }

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether a folder entry is named as a save's temporary: the prefix and six letters or digits,
// the characters the system's unique-name routine draws from.
bool IsTemporaryName(std::string_view name, std::string_view prefix)
{
    if (name.size() != prefix.size() + 6 || name.substr(0, prefix.size()) != prefix)
        return false;
    for (char c : name.substr(prefix.size())) {
        const bool alnum = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (!alnum)
            return false;
    }
    return true;
}

// Removes one candidate when it is a stale temporary. A read lock conflicts with the write
// lock a live save holds, so taking it proves that no save is writing the file; the name is
// checked again under the lock, so only the file that was examined goes.
bool RemoveIfStale(int folder, const char* name, const struct stat* target)
{
    struct stat named {};
    if (fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode) || named.st_nlink != 1)
        return false;
    if (named.st_uid != geteuid() && !(target && named.st_uid == target->st_uid))
        return false;
    const int fd = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bool removed = false;
    struct stat opened {};
    struct flock lock {};
    lock.l_type = F_RDLCK;
    lock.l_whence = SEEK_SET;
    if (fstat(fd, &opened) == 0 && SameFile(opened, named) && fcntl(fd, F_OFD_SETLK, &lock) == 0) {
        struct stat again {};
        removed = fstatat(folder, name, &again, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(again, opened) &&
                  unlinkat(folder, name, 0) == 0;
    }
    close(fd);
    return removed;
}

// Whether the real target may be replaced: it is missing, or a regular file that (as the
// options say) the user may write.
bool TargetMayBeReplaced(const fs::path& target, const AtomicSaveOptions& options, bool& exists, std::error_code& error)
{
    struct stat st {};
    exists = stat(target.c_str(), &st) == 0;
    if (!exists) {
        if (errno == ENOENT)
            return true;
        error = LastError();
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = std::make_error_code(std::errc::is_a_directory);
        return false;
    }
    return !options.refuseReadOnlyTarget || MayWriteFile(target, error);
}

} // namespace

std::string SaveTemporaryPrefix(const fs::path& realTarget)
{
    return "." + realTarget.filename().string().substr(0, 200) + "-";
}

std::size_t SweepStaleSaveTemporaries(const fs::path& realTarget)
{
    const std::string prefix = SaveTemporaryPrefix(realTarget);
    const int folder = open(FolderOf(realTarget).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0)
        return 0;
    DIR* listing = fdopendir(folder);
    if (!listing) {
        close(folder);
        return 0;
    }
    std::vector<std::string> candidates;
    while (const dirent* entry = readdir(listing)) {
        if (IsTemporaryName(entry->d_name, prefix))
            candidates.emplace_back(entry->d_name);
    }
    struct stat target {};
    const bool targetExists = stat(realTarget.c_str(), &target) == 0;
    std::size_t removed = 0;
    for (const std::string& name : candidates) {
        if (RemoveIfStale(folder, name.c_str(), targetExists ? &target : nullptr))
            ++removed;
    }
    closedir(listing); // closes the folder as well
    return removed;
}

AtomicFileSave::~AtomicFileSave() { Abort(); }

bool AtomicFileSave::Open(const fs::path& target, const AtomicSaveOptions& options, std::error_code& error)
{
    Abort();
    error.clear();
    m_options = options;
    m_writeError.clear();
    if (target.empty()) {
        error = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    m_realTarget = ResolveLinks(target, error);
    bool exists = false;
    if (m_realTarget.empty() || !TargetMayBeReplaced(m_realTarget, m_options, exists, error))
        return false;
    SweepStaleSaveTemporaries(m_realTarget);
    return m_temp.Create(FolderOf(m_realTarget), SaveTemporaryPrefix(m_realTarget), "", error, TempFileLock::Held);
}

bool AtomicFileSave::Write(const void* data, std::size_t size, std::error_code& error)
{
    error = m_writeError;
    if (m_writeError)
        return false;
    if (!m_temp.Write(data, size, error))
        m_writeError = error;
    return !error;
}

bool AtomicFileSave::Commit(std::error_code& error)
{
    error = m_writeError;
    if (!m_temp.IsOpen()) {
        error = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    // The permissions go on before the sync, so that they reach the disk with the content.
    // The lock stays held until the temporary has its final name, so no sweep takes it away.
    bool exists = false;
    bool done = !m_writeError && TargetMayBeReplaced(m_realTarget, m_options, exists, error);
    if (done && exists)
        done = m_temp.CopyOwnerAndModeFrom(m_realTarget, error);
    else if (done)
        done = m_temp.SetMode(m_options.newTargetMode == NewTargetMode::Private ? 0600u : DefaultFileMode(), error);
    done = done && m_temp.Sync(error) && RenameDurably(m_temp.path(), m_realTarget, error);
    if (done)
        m_temp.Keep();
    else
        m_temp.Discard();
    return done;
}

void AtomicFileSave::Abort() { m_temp.Discard(); }

bool SaveFileAtomically(const fs::path& target, std::string_view bytes, const AtomicSaveOptions& options,
                        std::error_code& error)
{
    AtomicFileSave save;
    return save.Open(target, options, error) && save.Write(bytes.data(), bytes.size(), error) && save.Commit(error);
}

} // namespace tvplatform
