/*
 * Supplies the status text, data-file paths, profile values and diagnostics log of the
 * application. The profile functions keep no state: they build a key path from the section name
 * and work on the settings store passed in by the caller. The log does have state, the stream in
 * g_logFile, which OpenLogFile opens or closes to match the stored diagnostics setting, so a
 * repeated call after a change of the setting switches the log over. WriteSessionHeader does not
 * depend on that stream and writes to whatever target it is given.
 */
#include "shell/AppServices.h"

#include "platform/Folders.h"
#include "platform/LockedFile.h"
#include "platform/LogTarget.h"
#include "platform/MsProjectDiagnostics.h"
#include "platform/SettingsStore.h"
#include "platform/SystemInfo.h"
#include "platform/UiServices.h"

#include <filesystem>

namespace {

namespace fs = std::filesystem;

constexpr const char* kProductName = "Torvanel";
// The version the program reports in its log and about box.
constexpr const char* kProductVersion = "5.1.0026";
constexpr const char* kDiagnosticsSection = "Options";
constexpr const char* kDiagnosticsEntry = "MSProjectDiagnostics";
constexpr const char* kLogFileName = "log.txt";
constexpr int kInfoLevel = 3;
constexpr int kWarningLevel = 2;

// The log file this module opened and owns; null while the log goes elsewhere.
std::FILE* g_logFile = nullptr;

std::string SectionPath(const std::string& section) { return std::string(kProfileKeyPath) + "\\" + section; }

// Opens the log file for appending with a write lock on the whole file; null when it cannot be
// opened or another process holds it.
std::FILE* OpenLockedLog(const fs::path& path)
{
    tvplatform::LockedFile file;
    if (file.Open(path, tvplatform::LockedFile::Access::Append) != tvplatform::LockedFile::Result::Opened)
        return nullptr;
    // The stream outlives the local LockedFile and belongs to the caller: OpenLogFile keeps it in
    // g_logFile and closes it with fclose.
    return file.ReleaseAsStream();
}

} // namespace

void SetStatusText(tvplatform::IUiServices& ui, const char* text)
{
    ui.SetStatusText(text && *text ? text : tvplatform::ReadyStatusText());
}

// Passes the text on as a C string, so it ends at the first null character it contains.
void SetStatusText(tvplatform::IUiServices& ui, const std::string& text) { SetStatusText(ui, text.c_str()); }

std::string GetUserDataPath(const std::string& name, bool fallBack)
{
    fs::path path = tvplatform::ProductFolder() / name;
    std::error_code ec;
    // The error_code overload does not throw; a folder that cannot be examined counts as "no such
    // file" and leads to the shared folder. The shared path is returned without checking that the
    // file exists there.
    if (fallBack && !fs::exists(path, ec))
        path = tvplatform::SharedDataFolder() / name;
    return path.string();
}

int GetProfileInt(const tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                  int defaultValue)
{
    auto value = settings.GetValue(SectionPath(section), entry);
    if (!value || value->type != tvplatform::SettingsType::Dword)
        return defaultValue;
    // The cast restores negative numbers: WriteProfileInt stores -1 as 0xFFFFFFFF, which comes
    // back here as -1.
    return static_cast<int>(value->dword);
}

std::string GetProfileString(const tvplatform::SettingsStore& settings, const std::string& section,
                             const std::string& entry, const std::string& defaultValue)
{
    auto value = settings.GetValue(SectionPath(section), entry);
    if (!value || value->type != tvplatform::SettingsType::String)
        return defaultValue;
    return value->data;
}

bool WriteProfileInt(tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                     int value)
{
    // Save runs after a successful set; if the value cannot be set, the result is false and
    // nothing is saved.
    return settings.SetDword(SectionPath(section), entry, static_cast<std::uint32_t>(value)) && settings.Save();
}

bool WriteProfileString(tvplatform::SettingsStore& settings, const std::string& section, const std::string& entry,
                        const std::string& value)
{
    return settings.SetString(SectionPath(section), entry, value) && settings.Save();
}

void OpenLogFile(const tvplatform::SettingsStore& settings)
{
    bool diagnostics = GetProfileInt(settings, kDiagnosticsSection, kDiagnosticsEntry, 0) != 0;
    if (diagnostics && !g_logFile) {
        fs::path folder = tvplatform::ProductFolder();
        std::error_code ec;
        // A failure is left in ec and shows up in the next step: without the folder the open
        // fails, g_logFile stays null and a later call tries again.
        fs::create_directories(folder, ec);
        g_logFile = OpenLockedLog(folder / kLogFileName);
        if (g_logFile)
            tvplatform::SetLogTarget(g_logFile);
    } else if (!diagnostics && g_logFile) {
        // The target is reset before the stream is closed, so that no log line goes to a closed
        // stream. A target that was set elsewhere in the meantime is left alone.
        if (tvplatform::LogTarget() == g_logFile)
            tvplatform::SetLogTarget(nullptr);
        std::fclose(g_logFile);
        g_logFile = nullptr;
    }
    // The views' trace lines (INFO) belong in the log file: without one they would fill the
    // program's standard error at every rebuild, so only warnings and errors go there.
    tvplatform::SetLogThreshold(g_logFile ? kInfoLevel : kWarningLevel);
    tvplatform::MsProjectDiagnosticLevel() = 3;
}

std::string FormatLogTime(std::time_t time)
{
    std::tm local{};
    if (!localtime_r(&time, &local))
        return {};
    char text[64];
    size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return std::string(text, length);
}

bool ParseKernelRelease(const std::string& release, int version[4])
{
    // Returns before the zeroing below, so on false the caller's array is untouched and must not
    // be read.
    if (release.empty() || release[0] < '0' || release[0] > '9')
        return false;
    int count = 0;
    size_t i = 0;
    for (int k = 0; k < 4; ++k)
        version[k] = 0;
    while (i < release.size() && count < 4) {
        if (release[i] < '0' || release[i] > '9') {
            // Any run of other characters separates two numbers, letters included: "6.1-rc2" gives
            // 6, 1, 2, 0.
            ++i;
            continue;
        }
        long number = 0;
        while (i < release.size() && release[i] >= '0' && release[i] <= '9') {
            // Stops adding digits once the number has nine of them, so it stays at or below
            // 999999999 and fits an int; the remaining digits are still stepped over and do not
            // start a new number.
            if (number < 100000000)
                number = number * 10 + (release[i] - '0');
            ++i;
        }
        version[count++] = static_cast<int>(number);
    }
    return true;
}

void WriteSessionHeader(std::FILE* target, int monitorCount)
{
    if (!TV_CHECK(target != nullptr))
        return;
    const std::string rule(40, '-');
    std::fprintf(target, "%s\n", rule.c_str());
    std::fprintf(target, "Session start: %s\n", FormatLogTime(std::time(nullptr)).c_str());
    std::fprintf(target, "%s v%s\n", kProductName, kProductVersion);
    int version[4];
    if (ParseKernelRelease(tvplatform::KernelRelease(), version))
        std::fprintf(target, "OS Version: %d.%d.%d.%d\n", version[0], version[1], version[2], version[3]);
    else
        std::fprintf(target, "Failed to retrieve OS information\n");
    std::fprintf(target, "Using %d monitor(s)\n", monitorCount);
    std::fprintf(target, "%s\n", rule.c_str());
    std::fflush(target);
}
