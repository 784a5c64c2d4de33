/*
 * Saves a file through a temporary one, so the target changes only once the whole new content is
 * written. Open resolves the target and creates the temporary file, Write fills it, and Close
 * syncs it and puts it in the target's place. Abort, a new Open or destruction before a successful
 * Close discards it and leaves the target as it was.
 */
#include "records/values/MirrorFile.h"

#include "platform/core/LogTarget.h"

#include <cerrno>

namespace fs = std::filesystem;

namespace {

// The temporary file is hidden and carries no extension of the target, so that folder scans
// for library files never pick it up; the target's name is cut so the whole name stays within
// what a folder entry can hold.
std::string MirrorPrefix(const fs::path& target)
{
    return "." + target.filename().string().substr(0, 200) + "-";
}

bool SetErrno(const std::error_code& error)
{
    // Callers read the cause from errno, so a failure without a code of its own becomes EIO rather
    // than 0.
    errno = error ? error.value() : EIO;
    return false;
}

} // namespace

CMyMirrorFile::~CMyMirrorFile() { Abort(); }

bool CMyMirrorFile::Open(const std::string& path, CFileError& error)
{
    Abort();
    m_fileName = path;
    m_writeFailed = false;
    m_lastError.clear();
    error = {{}, path};
    if (path.empty()) {
        error.m_cause = std::make_error_code(std::errc::invalid_argument);
        return false;
    }
    // Working on the resolved path replaces the file a link points to and leaves the link itself
    // in place.
    m_realTarget = tvplatform::ResolveLinks(path, error.m_cause);
    if (m_realTarget.empty())
        return false;
    std::error_code ec;
    const fs::file_status status = fs::status(m_realTarget, ec);
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            error.m_cause = std::make_error_code(std::errc::is_a_directory);
            return false;
        }
        // A rename needs rights on the folder, not on the file, so without this test a
        // write-protected file could be replaced.
        if (!tvplatform::MayWriteFile(m_realTarget, error.m_cause))
            return false;
    }
    // The temporary file shares the target's folder so that the rename stays within one file
    // system; a bare file name has no parent path and uses ".".
    const fs::path folder = m_realTarget.has_parent_path() ? m_realTarget.parent_path() : fs::path(".");
    return m_mirror.Create(folder, MirrorPrefix(m_realTarget), "", error.m_cause);
}

bool CMyMirrorFile::Write(const void* data, std::size_t size)
{
    if (m_writeFailed)
        return false;
    // The first failure sticks: later writes return false without reaching the file, which keeps
    // m_lastError at the original cause.
    if (!m_mirror.Write(data, size, m_lastError))
        m_writeFailed = true;
    return !m_writeFailed;
}

bool CMyMirrorFile::Close()
{
    if (!m_mirror.IsOpen()) {
        m_lastError = std::make_error_code(std::errc::bad_file_descriptor);
        return false;
    }
    // After a failed write the sync is skipped, so incomplete content never replaces the target
    // and the write's error stays the one reported.
    if (m_writeFailed || !m_mirror.SyncAndClose(m_lastError)) {
        m_mirror.Discard();
        return false;
    }
    const std::string mirror = m_mirror.path().string();
    std::error_code ec;
    bool replaced;
    // Existence is tested again here because the target may have appeared or vanished since Open.
    if (fs::exists(fs::symlink_status(m_realTarget, ec))) {
        replaced = ReplaceFilePreservingAttributes(m_realTarget.string(), mirror);
        if (!replaced)
            m_lastError = std::error_code(errno, std::generic_category());
    } else {
        replaced = tvplatform::ApplyNewFileMode(mirror, m_lastError) &&
                   tvplatform::RenameDurably(mirror, m_realTarget, m_lastError);
    }
    // After the rename the file lives under the target's name, so the temporary file must be let
    // go, not discarded.
    if (replaced)
        m_mirror.Keep();
    else
        m_mirror.Discard();
    return replaced;
}

void CMyMirrorFile::Abort() { m_mirror.Discard(); }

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
    // A folder yields false without an error, so a code is supplied for errno.
    if (!fs::is_regular_file(real, error)) {
        if (!error)
            error = std::make_error_code(std::errc::no_such_file_or_directory);
        return SetErrno(error);
    }
    // Owner and mode go onto the source before the rename, so the target never shows up with the
    // temporary file's own; a step that fails earlier leaves the target untouched.
    if (!tvplatform::MayWriteFile(real, error) || !tvplatform::CopyOwnerAndMode(real, source, error) ||
        !tvplatform::RenameDurably(source, real, error))
        return SetErrno(error);
    return true;
}
