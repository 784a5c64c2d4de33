/*
 * Saves files through the platform's atomic save and swaps one existing file for another. A save
 * runs from Open through Write calls to Close or Abort, and destruction aborts one still open.
 * Causes of failure take three routes: Open fills the caller's CFileError, Write and Close record
 * theirs in the object, and the replacing function sets errno.
 */
#include "values/MirrorFile.h"

#include "platform/LogTarget.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace {

bool SetErrno(const std::error_code& error)
{
    // A failure that carries no system code still leaves a nonzero errno.
    errno = error ? error.value() : EIO;
    return false;
}

} // namespace

CMyMirrorFile::~CMyMirrorFile() { Abort(); }

bool CMyMirrorFile::Open(const std::string& path, CFileError& error)
{
    Abort();
    m_fileName = path;
    m_lastError.clear();
    error = {{}, path};
    return m_save.Open(path, {tvplatform::NewTargetMode::Default, true}, error.m_cause);
}

bool CMyMirrorFile::Write(const void* data, std::size_t size) { return m_save.Write(data, size, m_lastError); }

bool CMyMirrorFile::Close() { return m_save.Commit(m_lastError); }

void CMyMirrorFile::Abort() { m_save.Abort(); }

std::unique_ptr<CMyMirrorFile> OpenSafeFile(const std::string& path, CFileError& error)
{
    auto file = std::make_unique<CMyMirrorFile>();
    if (!file->Open(path, error))
        return nullptr;
    return file;
}

bool CloseOrAbortFile(std::unique_ptr<CMyMirrorFile> file, bool abort, std::error_code* cause)
{
    if (!TV_CHECK(file != nullptr))
        return false;
    bool saved = false;
    if (abort)
        file->Abort();
    else
        saved = file->Close();
    // Read here because the object, owned by this function, is gone after the return.
    if (cause)
        *cause = file->GetLastError();
    return saved;
}

bool ReplaceFilePreservingAttributes(const std::string& target, const std::string& source)
{
    if (target.empty() || source.empty()) {
        errno = EINVAL;
        return false;
    }
    std::error_code error;
    const fs::path real = tvplatform::ResolveLinks(target, error);
    if (real.empty())
        return SetErrno(error);
    if (!fs::is_regular_file(real, error)) {
        // A folder is not a regular file yet sets no error, so a cause is supplied.
        if (!error)
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        return SetErrno(error);
    }
    // Owner and mode go onto the source before the rename, so the new content appears at the
    // target with them already in place.
    if (!tvplatform::MayWriteFile(real, error) || !tvplatform::CopyOwnerAndMode(real, source, error) ||
        !tvplatform::RenameDurably(source, real, error))
        return SetErrno(error);
    return true;
}
