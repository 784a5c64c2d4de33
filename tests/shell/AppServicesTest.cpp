/*
 * Tests the shell's status text, profile values, user data paths and log file against a temporary
 * home folder and settings store. Profile writes go through the store to its file, and opening the
 * log reads the diagnostics setting from that same store, so a test sets the value first and then
 * opens the log. Log target, log threshold and diagnostic level are program-wide, which is why the
 * fixture puts the log back after each test. The last test reaches the same functions through the
 * services interface.
 */
#include "shell/AppServices.h"

#include "shell/ShellAppServices.h"

#include "UserSettingsFixture.h"
#include "platform/Folders.h"
#include "platform/LogTarget.h"
#include "platform/MsProjectDiagnostics.h"
#include "platform/UiServices.h"

#include <array>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <regex>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;
using Strings = std::vector<std::string>;

namespace {

// The user's settings and a home folder of the test's own; the log goes back to where it was.
struct AppServicesTest : UserSettingsFixture {
    // Both variables stay changed for the life of the fixture, so a home or configuration folder
    // of the person running the tests cannot affect the results.
    tvtest::ScopedEnv homeEnv{"HOME", (dir / "home").string()};
    tvtest::ScopedEnv configEnv{"XDG_CONFIG_HOME", std::nullopt};
    tvtest::LogCapture log;
    // Only the path is built here. Tests that need the folder create it themselves, and the log
    // test starts while it is still missing.
    fs::path product = dir / "home" / "Documents" / "Torvanel";

    ~AppServicesTest() override
    {
        // Close a log file a test left open.
        store.SetDword("Software\\Morrowfield\\Torvanel\\Options", "MSProjectDiagnostics", 0);
        // The destructor body runs before the members are destroyed, so the log is closed while
        // the temporary home and the captured log target are still in place.
        OpenLogFile(store);
    }
};

// A newline at the very end adds no further entry, so the line counts expected below are counts of
// written lines.
Strings Lines(const std::string& text)
{
    Strings lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

} // namespace

TEST_F(AppServicesTest, StatusTextGoesToTheUserInterfaceAndNothingShowsReady)
{
    tvplatform::ScriptedUiServices ui;
    SetStatusText(ui, "Calculating schedule");
    SetStatusText(ui, nullptr);
    SetStatusText(ui, "");
    SetStatusText(ui, std::string("Saving"));
    EXPECT_EQ(ui.statusTexts, (Strings{"Calculating schedule", "Ready", "Ready", "Saving"}));
}

TEST_F(AppServicesTest, UserDataPathFallsBackToTheSharedFolderOnlyForAMissingFile)
{
    fs::create_directories(product);
    // Only this file is put in the user's folder. The other name is missing there, and without
    // fall-back it still yields the user path.
    tvtest::WriteFile(product / "Calendar.qcf", "x");
    const std::string shared = (tvplatform::SharedDataFolder() / "Resources.qcf").string();
    struct Case {
        const char* name;
        bool fallBack;
        std::string expected;
    };
    const Case kCases[] = {
        {"Calendar.qcf", false, (product / "Calendar.qcf").string()},
        {"Calendar.qcf", true, (product / "Calendar.qcf").string()},
        {"Resources.qcf", false, (product / "Resources.qcf").string()},
        {"Resources.qcf", true, shared},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::string(c.name) + (c.fallBack ? " with fall-back" : ""));
        EXPECT_EQ(GetUserDataPath(c.name, c.fallBack), c.expected);
    }
}

TEST_F(AppServicesTest, ProfileValuesAreTypedAndSavedAtOnce)
{
    EXPECT_EQ(GetProfileInt(store, "Options", "RefetchTaskCount98", 10), 10);
    EXPECT_EQ(GetProfileString(store, "Calendar", "ProjectCalendar", ""), "");

    ASSERT_TRUE(WriteProfileInt(store, "Options", "AutoRecoverInterval", 45));
    // The store holds unsigned 32-bit numbers, so -1 is kept as 0xFFFFFFFF and must come back as
    // -1.
    ASSERT_TRUE(WriteProfileInt(store, "Options", "Offset", -1));
    ASSERT_TRUE(WriteProfileString(store, "Calendar", "ProjectCalendar", "Night shift"));
    EXPECT_FALSE(store.IsDirty());

    // Section and value names are found regardless of case.
    EXPECT_EQ(GetProfileInt(store, "options", "autorecoverinterval", 5), 45);
    EXPECT_EQ(GetProfileInt(store, "Options", "Offset", 0), -1);
    EXPECT_EQ(GetProfileString(store, "Calendar", "ProjectCalendar", "Standard"), "Night shift");
    // A value of the other type reads as missing.
    EXPECT_EQ(GetProfileString(store, "Options", "AutoRecoverInterval", "none"), "none");
    EXPECT_EQ(GetProfileInt(store, "Calendar", "ProjectCalendar", 3), 3);

    // A second store on the same file shows that the values reached the disk and not just the
    // memory of the first store.
    tvplatform::SettingsStore reopened(file);
    EXPECT_EQ(reopened.GetValue("Software\\Morrowfield\\Torvanel\\Options", "AutoRecoverInterval")->dword, 45u);
    EXPECT_EQ(reopened.GetValue("Software\\Morrowfield\\Torvanel\\Calendar", "ProjectCalendar")->data, "Night shift");
}

TEST_F(AppServicesTest, OpeningTheLogRaisesTheLinkDiagnosticLevelWithDiagnosticsOnOrOff)
{
    for (int diagnostics : {0, 1}) {
        SCOPED_TRACE(diagnostics);
        ASSERT_TRUE(WriteProfileInt(store, "Options", "MSProjectDiagnostics", diagnostics));
        // Set back in each round; otherwise the second round would pass on the 3 left by the
        // first.
        tvplatform::MsProjectDiagnosticLevel() = 2;
        OpenLogFile(store);
        EXPECT_EQ(tvplatform::MsProjectDiagnosticLevel(), 3);
    }
}

TEST_F(AppServicesTest, LogFileFollowsTheDiagnosticsSetting)
{
    std::FILE* before = tvplatform::LogTarget();
    // Starts at 3 so that the drop to 2 with diagnostics off can be seen.
    tvplatform::SetLogThreshold(3);
    OpenLogFile(store);
    EXPECT_EQ(tvplatform::LogTarget(), before);
    EXPECT_EQ(tvplatform::LogThreshold(), 2) << "trace lines stay off standard error";
    EXPECT_FALSE(fs::exists(product / "log.txt"));

    fs::create_directories(product);
    // This line must survive, which shows that the log is appended to and not truncated.
    tvtest::WriteFile(product / "log.txt", "earlier session\n");
    ASSERT_TRUE(WriteProfileInt(store, "Options", "MSProjectDiagnostics", 1));
    OpenLogFile(store);
    std::FILE* file = tvplatform::LogTarget();
    EXPECT_NE(file, before);
    EXPECT_NE(file, stderr);
    EXPECT_EQ(tvplatform::LogThreshold(), 3);
    WriteSessionHeader(file);
    tvplatform::LogLine(3, "an INFO line");
    OpenLogFile(store); // again while on: the same file stays
    EXPECT_EQ(tvplatform::LogTarget(), file);

    ASSERT_TRUE(WriteProfileInt(store, "Options", "MSProjectDiagnostics", 0));
    OpenLogFile(store);
    // Once a file has been open, switching diagnostics off leads to standard error, not to the
    // target the test began with.
    EXPECT_EQ(tvplatform::LogTarget(), stderr);
    EXPECT_EQ(tvplatform::LogThreshold(), 2);

    Strings lines = Lines(tvtest::ReadFile(product / "log.txt"));
    // One earlier line, six header lines and one INFO line make eight, so opening the log again
    // added nothing.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "earlier session");
    EXPECT_EQ(lines[1], std::string(40, '-'));
    EXPECT_NE(lines[7].find("INFO: an INFO line"), std::string::npos);
}

TEST_F(AppServicesTest, ALogFileHeldByAnotherWriterLeavesTheLogWhereItWas)
{
    fs::create_directories(product);
    int other = ::open((product / "log.txt").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(other, 0);
    // The zeroed start and length make the lock cover the whole file. An open file description
    // lock is needed here: it conflicts with other descriptors in the same process, whereas an
    // ordinary process lock would not stop this program from locking the file again.
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    ASSERT_EQ(::fcntl(other, F_OFD_SETLK, &lock), 0);

    std::FILE* before = tvplatform::LogTarget();
    ASSERT_TRUE(WriteProfileInt(store, "Options", "MSProjectDiagnostics", 1));
    OpenLogFile(store);
    // A refused lock is no fatal error: the target stays and the threshold is 2, although
    // diagnostics are on.
    EXPECT_EQ(tvplatform::LogTarget(), before);
    EXPECT_EQ(tvplatform::LogThreshold(), 2);
    ::close(other);

    // The setting has not changed since the refused attempt, so a later call tries again by
    // itself.
    OpenLogFile(store); // free again
    EXPECT_NE(tvplatform::LogTarget(), before);
}

TEST(SessionHeader, HasItsSixLinesAndIsFlushed)
{
    std::FILE* out = std::tmpfile();
    ASSERT_NE(out, nullptr);
    WriteSessionHeader(out, 1);
    WriteSessionHeader(out, 3);
    // A stream that was written must be repositioned before it is read, and rewinding does this as
    // well as going back to the first header.
    std::rewind(out);
    std::string text;
    char buffer[1024];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, out)) > 0;)
        text.append(buffer, n);
    std::fclose(out);

    Strings lines = Lines(text);
    // Two headers of six lines each; the second begins at index 6, so its monitor line is at 6 + 4
    // = 10.
    ASSERT_EQ(lines.size(), 12u);
    EXPECT_EQ(lines[0], std::string(40, '-'));
    // Time and system version differ between runs and machines, so only their form is checked.
    EXPECT_TRUE(std::regex_match(lines[1], std::regex(R"(Session start: \d{4}-\d\d-\d\d \d\d:\d\d)"))) << lines[1];
    EXPECT_EQ(lines[2], "Torvanel v5.1.0026");
    EXPECT_TRUE(std::regex_match(lines[3], std::regex(R"(OS Version: \d+\.\d+\.\d+\.\d+)"))) << lines[3];
    EXPECT_EQ(lines[4], "Using 1 monitor(s)");
    EXPECT_EQ(lines[5], std::string(40, '-'));
    EXPECT_EQ(lines[10], "Using 3 monitor(s)");
}

TEST(SessionHeader, KernelReleaseGivesFourNumbers)
{
    struct Case {
        const char* release;
        bool ok;
        std::array<int, 4> version;
    };
    // Dots and hyphens both lead on to a next number, so "6.1.0-18-amd64" gives 6, 1, 0, 18.
    // Missing numbers become 0, as in "6.8", and text without a leading number is refused.
    const Case kCases[] = {
        {"6.1.0-18-amd64", true, {6, 1, 0, 18}},
        {"5.15.90.1-microsoft-standard-WSL2", true, {5, 15, 90, 1}},
        {"6.8", true, {6, 8, 0, 0}},
        {"4.19.0+", true, {4, 19, 0, 0}},
        {"", false, {0, 0, 0, 0}},
        {"unknown", false, {0, 0, 0, 0}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.release);
        // Starting at -1 proves that zeros for missing parts are really written. After a refusal
        // the array is not checked.
        int version[4] = {-1, -1, -1, -1};
        EXPECT_EQ(ParseKernelRelease(c.release, version), c.ok);
        if (c.ok) {
            EXPECT_EQ((std::array<int, 4>{version[0], version[1], version[2], version[3]}), c.version);
        }
    }
}

TEST(FormatLogTime, GivesLocalMinutes)
{
    {
        tvtest::ScopedEnv tz("TZ", "UTC");
        // The C library keeps the time zone it last read, so it must be told to read the changed
        // variable.
        tzset();
        EXPECT_EQ(FormatLogTime(0), "1970-01-01 00:00");
        // The time is 03:25:59 on the second day; the seconds are cut off, not rounded up to
        // 03:26.
        EXPECT_EQ(FormatLogTime(86400 + 3 * 3600 + 25 * 60 + 59), "1970-01-02 03:25");
    }
    // Runs after the block has restored the variable, so later tests get the original time zone
    // back.
    tzset();
}

// The model reaches the same profile and data paths through platform core when it is given the
// shell's services, and gets defaults, refusals and no paths when it is given none.
TEST_F(AppServicesTest, ModelReachesTheProfileThroughTheServicesItIsGiven)
{
    ASSERT_TRUE(WriteProfileInt(store, "Options", "TextPad", 4));
    ASSERT_TRUE(WriteProfileString(store, "Calendar", "ProjectCalendar", "Night shift"));
    fs::create_directories(product);
    tvtest::WriteFile(product / "Calendar.qcf", "x");

    // The store and the file hold real values at this point, yet these services must not reach
    // them: reads return the caller's default and writes report failure.
    tvplatform::IAppServices& none = tvplatform::NoAppServices();
    EXPECT_EQ(none.GetProfileInt("Options", "TextPad", 0), 0);
    EXPECT_EQ(none.GetProfileString("Calendar", "ProjectCalendar", "Standard"), "Standard");
    EXPECT_FALSE(none.WriteProfileInt("Options", "TextPad", 5));
    EXPECT_FALSE(none.WriteProfileString("Calendar", "ProjectCalendar", "Day"));
    EXPECT_EQ(none.GetUserDataPath("Calendar.qcf", true), "");

    CShellAppServices shellServices(store);
    tvplatform::IAppServices& shell = shellServices;
    EXPECT_EQ(shell.GetProfileInt("Options", "TextPad", 0), 4);
    EXPECT_EQ(shell.GetProfileString("Calendar", "ProjectCalendar", "Standard"), "Night shift");
    EXPECT_TRUE(shell.WriteProfileInt("Options", "TextPad", 5));
    // Read back through the free function to show that both ways share one store.
    EXPECT_EQ(GetProfileInt(store, "Options", "TextPad", 0), 5);
    EXPECT_TRUE(shell.WriteProfileString("Calendar", "ProjectCalendar", "Day"));
    EXPECT_EQ(GetProfileString(store, "Calendar", "ProjectCalendar", ""), "Day");
    EXPECT_EQ(shell.GetUserDataPath("Calendar.qcf", true), (product / "Calendar.qcf").string());
}
