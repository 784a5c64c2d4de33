/*
 * Walks the source folder and passes each regular file to CopyIfMissing, which reads it whole,
 * writes a temporary file beside the target and links that in under the final name.
 */
#include "platform/FolderCopy.h"

#include "platform/FileBytes.h"
#include "platform/TempFiles.h"

#include <cerrno>
#include <unistd.h>

namespace tvplatform {

namespace {

namespace fs = std::filesystem;

enum class CopyResult { Copied, Present, Failed };

CopyResult CopyIfMissing(const fs::path& from, const fs::path& to)
{
    std::error_code ec;
    // The status of the name itself is asked, so even a link that leads nowhere counts as present.
    if (fs::symlink_status(to, ec).type() != fs::file_type::not_found)
        return CopyResult::Present;
    std::string bytes;
    if (ReadFileBytes(from, bytes))
        return CopyResult::Failed;
    PrivateTempFile temp;
    // The temporary file lies in the target's folder because a hard link cannot cross file
    // systems. Mode and sync come before the link, so the name appears only on finished content.
    if (!temp.Create(to.parent_path(), "." + to.filename().string() + "-", "", ec) ||
        !temp.Write(bytes.data(), bytes.size(), ec) || !temp.SetMode(DefaultFileMode(), ec) || !temp.Sync(ec)) {
        temp.Discard();
        return CopyResult::Failed;
    }
    // link() refuses an existing name, so a file that appeared meanwhile is kept.
    const int linked = ::link(temp.path().c_str(), to.c_str());
    // Saved at once, as Discard may change errno.
    const int error = errno;
    temp.Discard();
    if (linked == 0)
        return CopyResult::Copied;
    return error == EEXIST ? CopyResult::Present : CopyResult::Failed;
}

} // namespace

bool CopyMissingFiles(const fs::path& source, const fs::path& destination)
{
    std::error_code ec;
    fs::directory_iterator it(source, ec), end;
    if (ec)
        return false;
    bool ok = true;
    for (; it != end; it.increment(ec)) {
        if (ec)
            return false;
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        // A failed file does not stop the others; it only turns the final answer to false.
        if (CopyIfMissing(it->path(), destination / it->path().filename()) == CopyResult::Failed)
            ok = false;
    }
    return ok && !ec;
}

} // namespace tvplatform
