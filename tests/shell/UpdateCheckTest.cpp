/*
 * Drives the update check, its date parser, the HTTPS transport, the updater's report reader and
 * the program launcher. In the fixture's tests a scripted transport supplies the list, scripted UI
 * services answer the question box, a map stands in for the installed files and a recording
 * launcher keeps what would have been started. One CheckForUpdates call runs through all of these,
 * so answers, list and map must be set before it. The later tests use the real file lookup,
 * transport and launcher, with temporary folders and a small shell script.
 */
#include "shell/UpdateCheck.h"

#include "platform/UiServices.h"
#include "shell/ApplicationState.h"
#include "shell/UpdateTransport.h"
#include "shell/UpdaterLauncher.h"
#include "shell/UpdaterReports.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <map>

using Strings = std::vector<std::string>;

namespace {

constexpr const char* kNoInformation = "Could not retrieve update information.";
constexpr const char* kUpToDate = "No updates are available.\n\nYour version of Torvanel is up-to-date.";
constexpr const char* kAsk =
    "Updates are available. Would you like to download and install them now?\n\nClick Yes to download the updates "
    "in the background. You can continue to work and will be notified when the download is complete.";

// Returns the same prepared answer until a test changes it, and records the addresses so that a
// test can also prove that no request was made.
struct ScriptedTransport : IUpdateTransport {
    Response answer;
    Strings asked;
    Response Get(const std::string& url) override
    {
        asked.push_back(url);
        return answer;
    }
};

// Counts a start even when it is told to fail; program and arguments hold the latest call only.
struct RecordingLauncher : IUpdaterLauncher {
    bool succeed = true;
    std::string program;
    Strings arguments;
    int starts = 0;
    bool Start(const std::string& p, const Strings& a) override
    {
        ++starts;
        program = p;
        arguments = a;
        return succeed;
    }
};

// 1/2/2024 12:00:00 UTC as a file time.
std::uint64_t Noon()
{
    // The check is EXPECT_TRUE because the ASSERT forms need a function returning void. If parsing
    // failed, the time would stay 0 and the comparisons built on it would fail too.
    std::uint64_t time = 0;
    EXPECT_TRUE(ParseUpdateDate("1/2/2024 12:00:00 PM", time));
    return time;
}

struct UpdateCheckTest : ::testing::Test {
    tvplatform::ScriptedUiServices ui;
    tvtest::LogCapture log;
    ScriptedTransport transport;
    RecordingLauncher launcher;
    // Holds references to the three fakes, so it has to be declared after them: members are built
    // in declaration order and destroyed in reverse.
    CUpdateCheck check{ui, transport, launcher};
    CApplicationState app;
    std::map<std::string, CUpdateCheck::InstalledFile> installed;

    UpdateCheckTest()
    {
        app.m_updateServer = "updates.example.org:8443";
        app.m_programFolder = "/opt/torvanel/bin";
        app.m_templateFolderAsLoaded = "/home/u/Documents/Torvanel/Views and Templates";
        check.SetProcessId(4242);
        // The map is read when the check asks, not when the lookup is set, so tests can fill it
        // after construction. A path that is not in the map counts as missing.
        check.SetFileLookup([this](const std::string& path) {
            auto it = installed.find(path);
            return it != installed.end() ? it->second
                                         : CUpdateCheck::InstalledFile{CUpdateCheck::InstalledFile::Missing, 0};
        });
    }

    // Replaces outcome, status and body but leaves the record of requested addresses alone, so
    // those add up over several checks in one test.
    void Serve(const std::string& body, long status = 200)
    {
        transport.answer.outcome = IUpdateTransport::Response::Received;
        transport.answer.status = status;
        transport.answer.body = body;
    }
    Strings Texts()
    {
        Strings texts;
        for (const auto& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }
};

} // namespace

// Of the five listed files two are handed over: Torvanel.exe, one second newer than the installed
// one, and the view that is missing. An equal date and an unreadable file are passed over, the
// latter even with a date in 2030. TorvanelSetup.exe is left out although the lookup reports it
// missing.
TEST_F(UpdateCheckTest, EqualDatesAreNotNeededLaterOnesAndMissingFilesAre)
{
    const std::uint64_t noon = Noon();
    installed["/opt/torvanel/bin/Torvanel.exe"] = {CUpdateCheck::InstalledFile::Found, noon};
    installed["/opt/torvanel/bin/same.dll"] = {CUpdateCheck::InstalledFile::Found, noon};
    installed["/opt/torvanel/bin/locked.dll"] = {CUpdateCheck::InstalledFile::Unreadable, 0};
    Serve("<files>\n<application/>\n"
          "<file name=\"Torvanel.exe\" date=\"1/2/2024 12:00:01 PM\"/>\n"
          "<file name=\"TorvanelSetup.exe\" date=\"1/2/2024 12:00:01 PM\"/>\n"
          "<file name=\"same.dll\" date=\"1/2/2024 12:00:00 PM\"/>\n"
          "<file name=\"locked.dll\" date=\"1/2/2030\"/>\r\n"
          "<views/><file name=\"New View.tvv\" date=\"1/2/2024\"/>\n</files>\n");
    // Queued beforehand, because the question is put and answered inside CheckForUpdates.
    ui.QueueAnswer(tvplatform::IDYES);
    check.CheckForUpdates(app);

    // Comparing the whole list also proves that there was exactly one request. The server setting
    // carries its own port into the address.
    EXPECT_EQ(transport.asked, Strings{"https://updates.example.org:8443/FTP/update/update.txt"});
    EXPECT_EQ(Texts(), Strings{kAsk});
    EXPECT_EQ(ui.boxes[0].style & tvplatform::MB_BUTTON_MASK, tvplatform::MB_YESNO);
    // The wait depth has to be back at zero when the check returns, whichever boxes were shown in
    // between.
    EXPECT_EQ(ui.waitDepth, 0);
    ASSERT_EQ(launcher.starts, 1);
    EXPECT_EQ(launcher.program, "/opt/torvanel/bin/torvanelupdate");
    // Four arguments go with each file: the switch, the listed name, the full target path and the
    // listed time. File times count 100 ns units, so one second after noon is noon + 10000000, and
    // a date without a time means midnight, twelve hours before noon. Files after the views
    // element go to the template folder, those after the application element to the program
    // folder.
    EXPECT_EQ(launcher.arguments,
              (Strings{"--file", "Torvanel.exe", "/opt/torvanel/bin/Torvanel.exe", std::to_string(noon + 10000000),
                       "--file", "New View.tvv", "/home/u/Documents/Torvanel/Views and Templates/New View.tvv",
                       std::to_string(noon - 12ULL * 3600 * 10000000), "--pid", "4242"}));
}

// An application section without files counts as up to date and asks nothing. The second list
// names a view that is not installed, so the question appears, and answering No must leave the
// launcher untouched.
TEST_F(UpdateCheckTest, NoFileElementsOrAnswerNoStartNothing)
{
    Serve("<files><application/></files>");
    check.CheckForUpdates(app);
    Serve("<files><views/><file name=\"a.tvv\" date=\"1/1/2024\"/></files>");
    ui.QueueAnswer(tvplatform::IDNO);
    check.CheckForUpdates(app);
    EXPECT_EQ(Texts(), (Strings{kUpToDate, kAsk}));
    EXPECT_EQ(launcher.starts, 0);
}

TEST_F(UpdateCheckTest, NoServerAnotherStatusOrAFailedTransferShowTheirWarnings)
{
    // Without a server the warning comes before any request is made.
    app.m_updateServer.clear();
    check.CheckForUpdates(app);
    EXPECT_TRUE(transport.asked.empty());

    app.m_updateServer = "updates.example.org";
    // The body is a well-formed empty list, so it is the status 404 that leads to the warning.
    Serve("<files/>", 404);
    check.CheckForUpdates(app);
    // Clears the outcome and status left by Serve. The default outcome with an error text is
    // handled as a failed transfer, which has the longer message about the connection.
    transport.answer = {};
    transport.answer.error = "timeout";
    check.CheckForUpdates(app);
    EXPECT_EQ(Texts(), (Strings{kNoInformation, kNoInformation,
                                "Could not retrieve update information.\n\nCheck your Internet connection and try again."}));
    for (const auto& box : ui.boxes)
        EXPECT_EQ(box.style & tvplatform::MB_ICON_MASK, tvplatform::MB_ICONWARNING);
    EXPECT_EQ(launcher.starts, 0);
}

// One bad entry is enough to refuse a list. The cases cover names with path separators, a parent
// folder, a line feed written as a character reference, an empty name, dates that cannot be read
// or do not exist (February 30), a file outside both sections, an unclosed root element and plain
// text.
TEST_F(UpdateCheckTest, HostileListsAreRefusedWholeAndStartNothing)
{
    const char* kLists[] = {
        "<files><application/><file name=\"../../.bashrc\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"/etc/passwd\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"a\\b\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"..\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"a&#10;b\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"ok.dll\" date=\"someday\"/></files>",
        "<files><application/><file name=\"ok.dll\" date=\"2/30/2030\"/></files>",
        "<files><file name=\"ok.dll\" date=\"1/1/2030\"/></files>",
        "<files><application/><file name=\"ok.dll\" date=\"1/1/2030\"/>",
        "not a list at all",
    };
    for (const char* list : kLists) {
        SCOPED_TRACE(list);
        ui.boxes.clear();
        Serve(list);
        // Nothing is installed and the readable dates lie in 2030, so a list accepted by mistake
        // would raise the question, get this Yes and start the updater. That gives the check on
        // the start count its force.
        ui.QueueAnswer(tvplatform::IDYES);
        check.CheckForUpdates(app);
        EXPECT_EQ(Texts(), Strings{kNoInformation});
        // A refused list asks nothing, so the queued Yes is still there and would otherwise pile
        // up from case to case.
        ui.answers.clear();
    }
    // A name of 256 characters is refused as well. This pass checks the start count and the log,
    // not the box.
    const std::string longName(256, 'n');
    Serve("<files><application/><file name=\"" + longName + "\" date=\"1/1/2030\"/></files>");
    check.CheckForUpdates(app);
    EXPECT_EQ(launcher.starts, 0);
    EXPECT_NE(log.Text().find("refused the update list"), std::string::npos);
}

TEST_F(UpdateCheckTest, AnUpdaterThatDoesNotStartIsReported)
{
    Serve("<files><application/><file name=\"a.dll\" date=\"1/1/2030\"/></files>");
    launcher.succeed = false;
    ui.QueueAnswer(tvplatform::IDYES);
    check.CheckForUpdates(app);
    // Stops the test before boxes[1] is read if the second box never came. The first box is the
    // question, the second the failure.
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "An error occurred during the update.\nThe updater could not initialize properly.");
    EXPECT_EQ(ui.boxes[1].caption, "Update Failed");
}

TEST(UpdateDate, ReadsTheUnitedStatesFormAsUtc)
{
    struct Case {
        const char* text;
        bool ok;
        // Read only for the cases that parse.
        std::int64_t unixSeconds;
    };
    // 12 AM is hour 0 and 12 PM hour 12, so 12:00:01 PM on the first day gives 43201 seconds.
    // Without AM or PM the clock runs to 23:59:59; 13:00 PM and 24:00 are refused. February 29 is
    // taken in 2024 and refused in 2023. 12/31/2023 shows that the month comes first.
    const Case kCases[] = {
        {"1/1/1970", true, 0},
        {"1/1/1970 12:00 AM", true, 0},
        {"1/1/1970 12:00:01 PM", true, 12 * 3600 + 1},
        {"12/31/2023 23:59:59", true, 1704067199},
        {"2/29/2024", true, 1709164800},
        {"2/29/2023", false, 0},
        {"13/1/2024", false, 0},
        {"1/1/2024 13:00 PM", false, 0},
        {"1/1/2024 24:00", false, 0},
        {"2024-01-01", false, 0},
        {"1/1/2024 x", false, 0},
        {"", false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        std::uint64_t time = 0;
        EXPECT_EQ(ParseUpdateDate(c.text, time), c.ok);
        // The time is compared only after a successful parse; what a failed one leaves in it is
        // not laid down here.
        if (c.ok) {
            EXPECT_EQ(time, FileTimeFromUnix(c.unixSeconds, 0));
        }
    }
    // File times count from 1601, so the Unix epoch lies 11644473600 seconds in, times 10000000
    // units.
    EXPECT_EQ(FileTimeFromUnix(0, 0), 116444736000000000ULL);
}

TEST(UpdateCheckFiles, InstalledFilesAreFoundByTheirTimesAndMissingOnesSaySo)
{
    tvtest::TempDir dir;
    tvtest::WriteFile(dir / "a.dll", "x");
    const auto found = CUpdateCheck::LookUpInstalledFile((dir / "a.dll").string());
    EXPECT_EQ(found.state, CUpdateCheck::InstalledFile::Found);
    // The file was written just now, so it must be later than a moment in November 2023. A time
    // counted from 1970 instead of 1601 would fall far below this bound.
    EXPECT_GT(found.fileTime, FileTimeFromUnix(1700000000, 0));
    EXPECT_EQ(CUpdateCheck::LookUpInstalledFile((dir / "none").string()).state, CUpdateCheck::InstalledFile::Missing);
}

TEST(UpdateTransport, AnHttpAddressFailsWithoutARequest)
{
    CurlUpdateTransport transport;
    // The exact error text shows that the scheme was turned down, and not that a connection or a
    // file read failed.
    for (const char* url : {"http://127.0.0.1:9/FTP/update/update.txt", "ftp://example.org/x", "file:///etc/passwd"}) {
        SCOPED_TRACE(url);
        const auto response = transport.Get(url);
        EXPECT_EQ(response.outcome, IUpdateTransport::Response::TransportFailed);
        EXPECT_EQ(response.error, "not an HTTPS address");
    }
}

TEST(UpdaterReports, ProgressFailureAndCompletion)
{
    tvplatform::ScriptedUiServices ui;
    tvtest::LogCapture log;
    CUpdaterReports reports(ui);
    // The first piece ends in the middle of a word, so Feed must keep the unfinished line until
    // the next piece completes it. A progress line with a total of 0 yields no text. The counts "1
    // of 3" from the start line carry over to later progress texts: 50 of 200 gives 25%, 1 of 3
    // gives 33%.
    reports.Feed("TorvanelDownloadStart 1 3\nTorvanelDownloadProgress 5 0\nTorvanelDownloadProg");
    reports.Feed("ress 50 200\nTorvanelDownloadProgress 1 3\n");
    EXPECT_EQ(ui.statusTexts,
              (Strings{"Download in progress (1 of 3)", "Download progress (1 of 3): 25%", "Download progress (1 of 3): 33%"}));

    reports.HandleLine("TorvanelUpdateFailed -1");
    reports.HandleLine("TorvanelUpdateComplete");
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "An error occurred during the update.");
    EXPECT_EQ(ui.boxes[0].caption, "Update Failed");
    EXPECT_EQ(ui.boxes[0].style & tvplatform::MB_ICON_MASK, tvplatform::MB_ICONWARNING);
    EXPECT_EQ(ui.boxes[1].text,
              "The download was completed successfully.\n\nYou must Exit and Restart Torvanel to complete the update.");
    EXPECT_EQ(ui.boxes[1].caption, "Download Complete");

    // A count that is no number, an unknown word, trailing text and a missing code: none of these
    // may add a box or a status text.
    for (const char* line : {"TorvanelDownloadStart x 3", "Hello", "TorvanelUpdateComplete now", "TorvanelUpdateFailed"})
        reports.HandleLine(line);
    EXPECT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.statusTexts.size(), 3u);
    EXPECT_NE(log.Text().find("ignored the report line \"Hello\""), std::string::npos);
}

TEST(UpdaterReports, FailureTextsByCode)
{
    // rfind with position 0 tests for a prefix; the path of the log that follows depends on the
    // machine.
    EXPECT_EQ(CUpdaterReports::FailureText(-6).rfind("An error occurred during the update.\nThe files could not be "
                                                     "moved into the application directory.\n\nView the log at ",
                                                     0),
              0u);
    EXPECT_NE(CUpdaterReports::FailureText(-5).find("update.log."), std::string::npos);
    for (int code : {-4, -3, -2})
        EXPECT_EQ(CUpdaterReports::FailureText(code),
                  "An error occurred during the update.\nThe updater could not initialize properly.");
    // A code without a text of its own gets the general sentence alone.
    EXPECT_EQ(CUpdaterReports::FailureText(7), "An error occurred during the update.");
}

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

TEST(UpdaterLauncher, StartsTheProgramWithTheArgumentsAsGivenAndItsOutputOnThePipe)
{
    tvtest::TempDir dir;
    const std::string program = (dir / "torvanelupdate").string();
    // The script prints its arguments one to a line, so the output shows where one ended and the
    // next began. It needs the execute permission set below to be started.
    tvtest::WriteFile(program, "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done\n");
    ::chmod(program.c_str(), 0700);
    // Passed through a shell, the second argument would split at the blank and the semicolon and
    // create a file named x in the current folder.
    const Strings arguments = {"--file", "a b;$(touch x)", "/p/a b", "133000000000000000", "--pid", "1"};
    CSpawnUpdaterLauncher launcher;
    ASSERT_TRUE(launcher.Start(program, arguments));
    std::string output;
    char buffer[256];
    // Reads until the pipe's last write end is closed. Waiting for the child only afterwards keeps
    // it from blocking on a full pipe.
    for (ssize_t n; (n = ::read(launcher.ReportPipe(), buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<size_t>(n));
    int status = 0;
    ASSERT_EQ(::waitpid(launcher.ChildPid(), &status, 0), launcher.ChildPid());
    EXPECT_EQ(output, "--file\na b;$(touch x)\n/p/a b\n133000000000000000\n--pid\n1\n");
    EXPECT_FALSE(std::filesystem::exists("x"));

    CSpawnUpdaterLauncher missing;
    EXPECT_FALSE(missing.Start((dir / "none").string(), arguments));
    // A failed start leaves no pipe behind to read from.
    EXPECT_EQ(missing.ReportPipe(), -1);
}
