/*
 * Asks the update server for its list of files, compares each with the installed copy and, if the
 * user agrees, starts the separate updater for those that are missing or older. CheckForUpdates
 * runs these steps in order, and a failed step ends the check with a message box while the details
 * go to the log. Transport, launcher and file lookup are reached through members set in the
 * constructor. Nothing is downloaded here beyond the list itself.
 */
#include "shell/UpdateCheck.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "shell/ApplicationState.h"
#include "shell/UpdateTransport.h"
#include "shell/UpdaterLauncher.h"
#include "shell/UpdaterReports.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr const char* kNoInformation = "Could not retrieve update information.";
constexpr const char* kCheckConnection =
    "Could not retrieve update information.\n\nCheck your Internet connection and try again.";
constexpr const char* kUpToDate = "No updates are available.\n\nYour version of Torvanel is up-to-date.";
constexpr const char* kAskToUpdate =
    "Updates are available. Would you like to download and install them now?\n\nClick Yes to download the updates "
    "in the background. You can continue to work and will be notified when the download is complete.";
constexpr const char* kCaption = "Torvanel";

int Box(tvplatform::IUiServices& ui, const std::string& text, unsigned style) { return ui.MessageBox(text, kCaption, style); }

} // namespace

CUpdateCheck::CUpdateCheck(tvplatform::IUiServices& ui, IUpdateTransport& transport, IUpdaterLauncher& launcher)
    : m_ui(ui), m_transport(transport), m_launcher(launcher), m_lookup(LookUpInstalledFile), m_pid(static_cast<int>(::getpid()))
{
}

std::string CUpdateCheck::ListAddress(const std::string& server)
{
    // An empty server gives an empty address, which CheckForUpdates takes as a reason to stop
    // before any request.
    return server.empty() ? std::string() : "https://" + server + "/FTP/update/update.txt";
}

std::string CUpdateCheck::UpdaterPath(const std::string& programFolder) { return programFolder + "/torvanelupdate"; }

std::vector<std::string> CUpdateCheck::UpdaterArguments(const std::vector<UpdateEntry>& entries, int pid)
{
    std::vector<std::string> arguments;
    for (const UpdateEntry& entry : entries) {
        // Each entry takes four arguments and the process id two more at the end, so two entries
        // make ten.
        arguments.insert(arguments.end(), {"--file", entry.name, entry.path, std::to_string(entry.fileTime)});
    }
    arguments.push_back("--pid");
    arguments.push_back(std::to_string(pid));
    return arguments;
}

CUpdateCheck::InstalledFile CUpdateCheck::LookUpInstalledFile(const std::string& path)
{
    InstalledFile file;
    struct statx info {};
    if (::statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME | STATX_MTIME, &info) != 0) {
        // Only ENOENT means missing. Other errors, such as a folder that may not be searched, give
        // Unreadable, and CheckForUpdates does not request such a file.
        file.state = errno == ENOENT ? InstalledFile::Missing : InstalledFile::Unreadable;
        return file;
    }
    // Not every file system records a creation time; the returned mask tells whether it was filled
    // in, and the modification time stands in when it was not.
    const statx_timestamp& time = (info.stx_mask & STATX_BTIME) ? info.stx_btime : info.stx_mtime;
    file.state = InstalledFile::Found;
    // The conversion puts the time in the same unit as the list's fileTime, which the comparison
    // in CheckForUpdates relies on.
    file.fileTime = FileTimeFromUnix(time.tv_sec, time.tv_nsec);
    return file;
}

void CUpdateCheck::CheckForUpdates(const CApplicationState& app)
{
    const std::string address = ListAddress(app.m_updateServer);
    if (address.empty()) {
        Box(m_ui, kNoInformation, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
        return;
    }
    IUpdateTransport::Response response;
    {
        // The inner block ends the wait cursor once the answer is there, before a message box can
        // open.
        tvplatform::WaitCursor wait(m_ui);
        response = m_transport.Get(address);
    }
    if (response.outcome != IUpdateTransport::Response::Received) {
        tvplatform::LogLine(2, "Update check: " + response.error);
        Box(m_ui, kCheckConnection, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
        return;
    }
    // Any other status is refused, even another success code, so an error page is not parsed as a
    // list.
    if (response.status != 200) {
        tvplatform::LogLine(2, "Update check: the server answered " + std::to_string(response.status));
        Box(m_ui, kNoInformation, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
        return;
    }
    // The list is read line by line and the lines joined without separators.
    std::string text;
    text.reserve(response.body.size());
    for (char c : response.body)
        if (c != '\n' && c != '\r')
            text += c;
    std::vector<UpdateEntry> entries;
    std::string reason;
    // A refusal drops the whole list; entries parsed before the bad one are not used.
    if (!ParseUpdateList(text, app.m_programFolder, app.m_templateFolderAsLoaded, entries, reason)) {
        tvplatform::LogLine(2, "Update check: refused the update list: " + reason);
        Box(m_ui, kNoInformation, tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
        return;
    }
    std::vector<UpdateEntry> needed;
    for (const UpdateEntry& entry : entries) {
        const InstalledFile installed = m_lookup(entry.path);
        // The comparison is strict: with a listed time of 100, an installed file at 100 is current
        // and one at 99 is needed.
        if (installed.state == InstalledFile::Missing ||
            (installed.state == InstalledFile::Found && installed.fileTime < entry.fileTime))
            needed.push_back(entry);
    }
    if (needed.empty()) {
        Box(m_ui, kUpToDate, tvplatform::MB_OK | tvplatform::MB_ICONINFORMATION);
        return;
    }
    // Any answer but Yes, including closing the box, ends the check without a further message.
    if (Box(m_ui, kAskToUpdate, tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION) != tvplatform::IDYES)
        return;
    // Only the needed entries are passed on, together with this program's process id.
    if (!m_launcher.Start(UpdaterPath(app.m_programFolder), UpdaterArguments(needed, m_pid))) {
        tvplatform::LogLine(2, "Update check: the updater " + UpdaterPath(app.m_programFolder) + " could not start");
        CUpdaterReports(m_ui).OnUpdateFailed(-2); // "The updater could not initialize properly."
    }
}
