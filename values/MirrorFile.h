#pragma once

#include "platform/AtomicFile.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

// Saving a library or settings file so that an existing file is never half overwritten: the
// content goes to a private temporary file beside the target, which is flushed to the disk
// and renamed over the target only when everything has been written. An aborted or failed
// save leaves the target as it was and no temporary file behind; the temporary of a save
// killed midway is removed by the next save of the same target (see platform/AtomicFile.h).

// Why a file could not be opened: the system error and the path concerned.
struct CFileError {
    std::error_code m_cause;
    std::string m_fileName;
};

class CMyMirrorFile
{
public:
    CMyMirrorFile() = default;
    // A file still open is aborted.
    ~CMyMirrorFile();
    CMyMirrorFile(const CMyMirrorFile&) = delete;
    CMyMirrorFile& operator=(const CMyMirrorFile&) = delete;

    // Opens a save of `path` (a symbolic link is followed to its real file). Refused when the
    // target exists and the user may not write it (a read-only file included), when it is
    // not a regular file, or when no temporary file can be made in its folder.
    bool Open(const std::string& path, CFileError& error);
    // Appends bytes to the new content; false (and the save can only be aborted) on failure.
    bool Write(const void* data, std::size_t size);
    bool Write(std::string_view bytes) { return Write(bytes.data(), bytes.size()); }
    // Commits: the target now holds the new content with its old permissions and, where the
    // user may set them, its old owner and group; a new target gets the permissions of a new
    // file. Returns false, with the target untouched, when any step failed.
    bool Close();
    // Discards the new content; the target is not touched.
    void Abort();

    bool IsOpen() const { return m_save.IsOpen(); }
    // The target path as given to Open.
    const std::string& GetFilePath() const { return m_fileName; }
    // The cause of the last failure of Write or Close.
    const std::error_code& GetLastError() const { return m_lastError; }

private:
    std::string m_fileName;
    tvplatform::AtomicFileSave m_save;  // receives the content and puts it in place
    std::error_code m_lastError;
};

// Opens a safe save of `path`; null when it cannot be opened, `error` then holds the cause.
std::unique_ptr<CMyMirrorFile> OpenSafeFile(const std::string& path, CFileError& error);
// Ends a file that OpenSafeFile opened: commits it, or discards the content when `abort` is
// true. Returns whether the save succeeded (an aborted save did not); callers report a
// failure, whose cause goes to `cause` when given.
bool CloseOrAbortFile(std::unique_ptr<CMyMirrorFile> file, bool abort, std::error_code* cause = nullptr);

// Replaces the existing file at `target` (its real file when it is a symbolic link) by the
// file at `source` in one rename, after giving `source` the target's permissions and, where
// possible, its owner and group. False, with the target untouched and `source` left where it
// is, when a path is empty, the target does not exist, the user may not write it, or a step
// fails; errno then holds the cause.
bool ReplaceFilePreservingAttributes(const std::string& target, const std::string& source);
