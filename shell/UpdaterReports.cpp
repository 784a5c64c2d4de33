/*
 * Turns the updater's output into status texts and message boxes. Feed joins the incoming bytes
 * into lines, HandleLine splits a line into words and matches the report name, word count and
 * numbers, and the matching handler shows the result. Progress texts use the file numbers
 * remembered from the last start report, so a start report has to come first for them to be right.
 */
#include "shell/UpdaterReports.h"

#include "platform/LogTarget.h"
#include "platform/TempFiles.h"
#include "platform/UiServices.h"
#include "shell/AppServices.h"
#include "shell/StartupGlobals.h"

#include <charconv>
#include <vector>

namespace {

constexpr size_t kMaxLine = 1024;

// The words are views into the line, so the line must outlive them.
std::vector<std::string_view> Words(std::string_view line)
{
    std::vector<std::string_view> words;
    while (!line.empty()) {
        const size_t start = line.find_first_not_of(" \t\r");
        if (start == std::string_view::npos)
            break;
        line.remove_prefix(start);
        // The last word has no blank after it; the minimum turns npos into the length of the rest.
        const size_t end = std::min(line.find_first_of(" \t\r"), line.size());
        words.push_back(line.substr(0, end));
        line.remove_prefix(end);
    }
    return words;
}

// The whole word must be a number in the range of T: "12x" fails, and "-5" reads as an int but not
// as an unsigned value.
template <class T>
bool Number(std::string_view word, T& value)
{
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size();
}

std::string UpdateLogPath()
{
    std::error_code ec;
    return (tvplatform::UserTempFolder(ec) / "update.log").string();
}

} // namespace

void CUpdaterReports::OnDownloadStart(std::uint64_t file, std::uint64_t files)
{
    m_file = file;
    m_files = files;
}

void CUpdaterReports::OnDownloadProgress(std::uint64_t done, std::uint64_t total)
{
    const std::string numbers = std::to_string(m_file) + " of " + std::to_string(m_files);
    // This return also keeps the division below from dividing by zero.
    if (total == 0) {
        SetStatusText(m_ui, "Download in progress (" + numbers + ")");
        return;
    }
    // Done beyond the total would show above 100%: shown as it comes, like the updater says.
    const unsigned __int128 percent = static_cast<unsigned __int128>(done) * 100 / total;
    // The 128-bit product keeps done * 100 from overflowing. The division truncates, so 2 of 3
    // shows 66%.
    SetStatusText(m_ui, "Download progress (" + numbers + "): " + std::to_string(static_cast<std::uint64_t>(percent)) + "%");
}

std::string CUpdaterReports::FailureText(int code)
{
    std::string text = "An error occurred during the update.";
    switch (code) {
    case -6: text += "\nThe files could not be moved into the application directory.\n\nView the log at " + UpdateLogPath() + "."; break;
    case -5: text += "\nThe download could not complete.\n\nView the log at " + UpdateLogPath() + "."; break;
    // These three codes share one text; a code without a case, such as -1, shows the first
    // sentence alone.
    case -4: case -3: case -2: text += "\nThe updater could not initialize properly."; break;
    default: break;
    }
    return text;
}

void CUpdaterReports::OnUpdateFailed(int code)
{
    m_ui.MessageBox(FailureText(code), "Update Failed", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

void CUpdaterReports::OnUpdateComplete()
{
    m_ui.MessageBox(
        "The download was completed successfully.\n\nYou must Exit and Restart Torvanel to complete the update.",
        "Download Complete", tvplatform::MB_OK | tvplatform::MB_ICONINFORMATION);
}

void CUpdaterReports::HandleLine(std::string_view line)
{
    const std::vector<std::string_view> words = Words(line);
    std::uint64_t a = 0, b = 0;
    int code = 0;
    // A report with a wrong word count or an unreadable number matches none of the tests and ends
    // in the log line below.
    if (words.size() == 3 && words[0] == kUpdaterDownloadStart && Number(words[1], a) && Number(words[2], b))
        return OnDownloadStart(a, b);
    if (words.size() == 3 && words[0] == kUpdaterDownloadProgress && Number(words[1], a) && Number(words[2], b))
        return OnDownloadProgress(a, b);
    if (words.size() == 2 && words[0] == kUpdaterUpdateFailed && Number(words[1], code))
        return OnUpdateFailed(code);
    if (words.size() == 1 && words[0] == kUpdaterUpdateComplete)
        return OnUpdateComplete();
    tvplatform::LogLine(2, "Updater: ignored the report line \"" +
                               std::string(line.substr(0, std::min(line.size(), kMaxLine))) + "\"");
}

void CUpdaterReports::Feed(std::string_view bytes)
{
    m_partial.append(bytes);
    size_t end;
    // Bytes may arrive split anywhere: "ab" and then "c\nd" handles "abc" and keeps "d".
    while ((end = m_partial.find('\n')) != std::string::npos) {
        // The line is copied and removed before it is handled, so if a message box lets events
        // lead back into Feed, the same line is not handled twice.
        const std::string line = m_partial.substr(0, end);
        m_partial.erase(0, end + 1);
        HandleLine(line);
    }
    // Checked after the loop, so the limit applies to the unfinished rest and not to complete
    // lines.
    if (m_partial.size() > kMaxLine) { // a line without end: dropped, not kept growing
        HandleLine(m_partial);
        m_partial.clear();
    }
}
