#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <system_error>

// Temporary files of the program and the moves that put one in place of a target. Every
// temporary file is new, private (mode 0600) and made with an exclusive create, so nobody
// else can have planted or opened it; its name is random.
namespace tvplatform {

// The program's per-user temporary folder: "torvanel-<uid>" in $TMPDIR (an absolute path),
// else in /tmp; made with mode 0700 on first use. Something else at that name (a link, a
// file, another user's folder) is refused: the result is empty and `error` says why.
std::filesystem::path UserTempFolder(std::error_code& error);

// Whether a temporary file holds an advisory write lock (an open-file-description lock) from
// its creation until it is closed: the sign that a live process is still writing it.
enum class TempFileLock { None, Held };

// A new private file open for writing, deleted again unless it is kept.
class PrivateTempFile
{
public:
    PrivateTempFile() = default;
    ~PrivateTempFile();
    PrivateTempFile(const PrivateTempFile&) = delete;
    PrivateTempFile& operator=(const PrivateTempFile&) = delete;

    // Creates `folder`/prefix + six random characters + suffix, empty, mode 0600, close-on-exec.
    // With a held lock, a name whose lock another process took first (one that sweeps stale
    // files away) is given up for a new one; on a file system without locks the file is made
    // without one.
    bool Create(const std::filesystem::path& folder, const std::string& prefix, const std::string& suffix,
                std::error_code& error, TempFileLock lock = TempFileLock::None);
    // Writes all bytes (short writes and interruptions are retried).
    bool Write(const void* data, std::size_t size, std::error_code& error);
    // Flushes the content to the disk; the file stays open (and its lock held).
    bool Sync(std::error_code& error);
    // Flushes the content to the disk and closes the file.
    bool SyncAndClose(std::error_code& error);
    // Gives the open file the owner, group (as far as the user may) and permission bits of `model`.
    bool CopyOwnerAndModeFrom(const std::filesystem::path& model, std::error_code& error);
    // Gives the open file these permission bits.
    bool SetMode(unsigned mode, std::error_code& error);
    // Deletes the file if it has one and closes it if it is open (in that order, so that its
    // lock covers it until it is gone).
    void Discard();
    // Closes the file if it is open and leaves it where it is (it has been handed over).
    void Keep();

    const std::filesystem::path& path() const { return m_path; }
    bool IsOpen() const { return m_fd >= 0; }

private:
    int m_fd = -1;
    std::filesystem::path m_path;
};

// Creates a new, empty, private file in the per-user temporary folder and returns its path
// (empty on failure). The caller writes it, keeps the path while it needs the file and
// deletes it afterwards.
std::filesystem::path CreateUserTempFile(const std::string& prefix, const std::string& suffix, std::error_code& error);

// Follows symbolic links until the path names a real file or nothing (at most 40 links).
std::filesystem::path ResolveLinks(const std::filesystem::path& path, std::error_code& error);

// Whether the current user may replace an existing file: the system grants write access and
// the file is not read-only (some write permission bit is set), so a read-only file is
// refused even for the administrator.
bool MayWriteFile(const std::filesystem::path& path, std::error_code& error);

// Gives `file` the owner, group (as far as the user may) and permission bits of `model`.
bool CopyOwnerAndMode(const std::filesystem::path& model, const std::filesystem::path& file, std::error_code& error);
// The permissions of a newly created file: 0666 less the process's umask.
unsigned DefaultFileMode();

// Renames `from` to `to` (replacing it in one step) and flushes the folder to the disk, so
// that after a crash the folder holds either the old or the new file.
bool RenameDurably(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& error);

} // namespace tvplatform
