#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tvplatform {
class IUiServices;
}

// The main frame's reactions to the updater's reports, which arrive as lines on the updater's
// output: "TorvanelDownloadStart n m", "TorvanelDownloadProgress done total",
// "TorvanelUpdateFailed code", "TorvanelUpdateComplete".
class CUpdaterReports
{
public:
    // Status texts and message boxes go to the user interface given.
    explicit CUpdaterReports(tvplatform::IUiServices& ui) : m_ui(ui) {}

    // Remembers the number of the file being fetched and the number of files.
    void OnDownloadStart(std::uint64_t file, std::uint64_t files);
    // Status text "Download progress (%d of %d): %d%%", or "Download in progress (%d of %d)"
    // when the total is 0.
    void OnDownloadProgress(std::uint64_t done, std::uint64_t total);
    // Warning "An error occurred during the update." with the code's explanation, caption
    // "Update Failed".
    void OnUpdateFailed(int code);
    // Information "The download was completed successfully.\n\nYou must Exit and Restart
    // Torvanel to complete the update.", caption "Download Complete".
    void OnUpdateComplete();

    // Handles one report line; a line that is none of the four is ignored with a log line.
    void HandleLine(std::string_view line);
    // Handles output bytes as they come: complete lines at once, a partial line kept for later.
    void Feed(std::string_view bytes);

    // The text of a failure report.
    static std::string FailureText(int code);

private:
    tvplatform::IUiServices& m_ui;
    std::uint64_t m_file = 0;
    std::uint64_t m_files = 0;
    std::string m_partial;
};
