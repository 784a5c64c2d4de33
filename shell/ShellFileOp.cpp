/*
 * Runs one move, copy, delete or rename over a list of sources. Go checks the request as a whole
 * before touching a file, then hands each source with its destination to RunOne, which works out
 * the final target and does the work. Sources and destinations are paired by position unless there
 * is a single destination, which then serves all sources.
 */
#include "shell/ShellFileOp.h"

#include "platform/LogTarget.h"
#include "platform/Trash.h"

#include <filesystem>

namespace {
namespace fs = std::filesystem;
constexpr const char* kSource = "CShellFileOp";
} // namespace

bool CShellFileOp::AddSourceFile(const std::string& path)
{
    // An empty path is not added, yet the result stays true.
    if (TV_CHECK_IN(kSource, !path.empty()))
        m_sources.push_back(path);
    return true;
}

bool CShellFileOp::AddDestFile(const std::string& path)
{
    if (TV_CHECK_IN(kSource, !path.empty()))
        m_destinations.push_back(path);
    return true;
}

bool CShellFileOp::RunOne(const std::string& source, const std::string& destination)
{
    std::error_code ec;
    const fs::path from(source);
    // The link itself is examined, not what it points to, so a dangling link can still be moved or
    // deleted.
    const auto status = fs::symlink_status(from, ec);
    if (ec || !fs::exists(status))
        return false;
    // A skipped folder counts as done and does not make Go fail.
    if ((m_record.flags & FOF_FILESONLY) && fs::is_directory(status))
        return true;
    if (m_record.operation == FO_DELETE) {
        if (m_record.flags & FOF_ALLOWUNDO)
            return tvplatform::MoveToTrash(from, ec);
        fs::remove_all(from, ec);
        return !ec;
    }
    fs::path to(destination);
    // With several sources the one destination is taken as a folder without looking: a.txt and
    // b.txt sent to /d become /d/a.txt and /d/b.txt. A single source goes inside only when the
    // destination is an existing folder and the operation is not a rename.
    if (m_destinations.size() == 1 && m_sources.size() > 1)
        to /= from.filename();
    else if (fs::is_directory(to, ec) && m_record.operation != FO_RENAME)
        to /= from.filename();
    const bool replace = (m_record.flags & FOF_NOCONFIRMATION) != 0;
    // Without FOF_NOCONFIRMATION an existing target fails this source; no question is asked.
    if (!replace && fs::exists(fs::symlink_status(to, ec)))
        return false;
    if (m_record.operation == FO_COPY) {
        fs::copy(from, to,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks |
                     (replace ? fs::copy_options::overwrite_existing : fs::copy_options::none),
                 ec);
        return !ec;
    }
    fs::rename(from, to, ec);
    return !ec;
}

bool CShellFileOp::Go(bool& started)
{
    m_operationStarted = false;
    started = false;
    const unsigned op = m_record.operation;
    const bool valid = m_operationSet && op >= FO_MOVE && op <= FO_RENAME && !m_sources.empty() &&
                       (op == FO_DELETE || m_destinations.size() == 1 || m_destinations.size() == m_sources.size());
    if (!TV_CHECK_IN(kSource, valid))
        return false;
    if (op != FO_DELETE && m_destinations.size() > 1)
        m_record.flags |= FOF_MULTIDESTFILES;
    m_operationStarted = started = true;
    bool ok = true;
    for (size_t i = 0; i < m_sources.size(); ++i) {
        // The conditional yields a temporary string, which the reference keeps alive for this
        // pass.
        const std::string& destination =
            op == FO_DELETE ? std::string() : m_destinations[m_destinations.size() == 1 ? 0 : i];
        // A failure is remembered but the remaining sources are still processed.
        if (!RunOne(m_sources[i], destination))
            ok = false;
    }
    m_record.aborted = false;
    return ok;
}
