// The program as processes: the second start's hand-off, the recovery after a kill, and the
// install step. Each start gets private folders; the moments the program reports (the first
// idle after its frame is shown) give the start-up figures printed for the README.
#include "document/ProjectDocument.h"
#include "platform/Folders.h"
#include "platform/SettingsStore.h"
#include "support/TestSupport.h"
#include "values/FieldIds.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

extern char** environ;

namespace {

long long NowNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_REALTIME, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

std::string ReadFile(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class ProcessTest : public ::testing::Test
{
protected:
    ProcessTest()
    {
        home = dir.path();
        fs::create_directories(home / "runtime");
        fs::create_directories(home / "config" / "torvanel");
        // No set-up prompt unless a test asks for it.
        WriteSettings(0);
    }
    ~ProcessTest() override
    {
        for (pid_t pid : started)
            if (pid > 0 && ::kill(pid, 0) == 0) {
                ::kill(pid, SIGKILL);
                ::waitpid(pid, nullptr, 0);
            }
    }
    void WriteSettings(int prompt)
    {
        // Written by a helper start would need a display; the settings file is plain text the
        // store reads: the test writes the one value through the store's own format.
        tvplatform::SettingsStore store(home / "config" / "torvanel" / "settings.conf");
        store.SetDword("Software\\Morrowfield\\Torvanel\\Options", "PromptProjectSetup", static_cast<std::uint32_t>(prompt));
        store.Save();
    }
    // Starts the program with the arguments in the folder; its process id. A start with a
    // runtime folder of its own has an instance socket of its own: a second program that shares
    // the settings and state but finds no running one to hand over to.
    pid_t Start(const std::vector<std::string>& args, const fs::path& folder, const fs::path& readyFile = {},
                const fs::path& runtime = {})
    {
        std::vector<std::string> env = {"HOME=" + home.string(),
                                        "XDG_CONFIG_HOME=" + (home / "config").string(),
                                        "XDG_STATE_HOME=" + (home / "state").string(),
                                        "XDG_RUNTIME_DIR=" + (runtime.empty() ? home / "runtime" : runtime).string(),
                                        "LANG=C.UTF-8",
                                        "GTK_OVERLAY_SCROLLING=0",
                                        "NO_AT_BRIDGE=1"};
        if (const char* display = std::getenv("DISPLAY"))
            env.push_back(std::string("DISPLAY=") + display);
        if (const char* authority = std::getenv("XAUTHORITY"))
            env.push_back(std::string("XAUTHORITY=") + authority);
        if (!readyFile.empty())
            env.push_back("TORVANEL_READY_FILE=" + readyFile.string());
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        std::vector<std::string> argv = {TORVANEL_PROGRAM};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> argp;
        for (std::string& a : argv)
            argp.push_back(a.data());
        argp.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        pid_t pid = -1;
        EXPECT_EQ(posix_spawn(&pid, TORVANEL_PROGRAM, &actions, nullptr, argp.data(), envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        started.push_back(pid);
        return pid;
    }
    // Waits for the process's end; its exit code, -1 for a signal, -2 after the time.
    int WaitExit(pid_t pid, std::chrono::milliseconds limit = 20s)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            int status = 0;
            if (::waitpid(pid, &status, WNOHANG) == pid)
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            std::this_thread::sleep_for(5ms);
        }
        return -2;
    }
    bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = 20s)
    {
        const auto until = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < until) {
            if (condition())
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }
    std::string Settings() { return ReadFile(home / "config" / "torvanel" / "settings.conf"); }
    // The session the settings name as the running (or last abnormally ended) one.
    std::string LastSession()
    {
        tvplatform::SettingsStore store(home / "config" / "torvanel" / "settings.conf");
        const auto value = store.GetValue("Software\\Morrowfield\\Torvanel\\Options", "LastRestartIdentifier");
        return value ? value->data : std::string();
    }
    // The documents the running session lists, read from the settings file.
    int CountListed(const std::string& path)
    {
        const std::string text = Settings();
        int count = 0;
        for (std::size_t at = text.find(path); at != std::string::npos; at = text.find(path, at + 1))
            ++count;
        return count;
    }
    fs::path Fixture(const std::string& name)
    {
        // The smallest project file the reader takes.
        const fs::path path = home / name;
        std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project version=\"5.1\"><proj>"
                               "<summary Name=\"" << name << "\"/></proj></project>\n";
        return path;
    }

    tvtest::TempDir dir;
    fs::path home;
    std::vector<pid_t> started;
};

} // namespace

TEST_F(ProcessTest, ASecondStartHandsItsFileToTheRunningProgram)
{
    const fs::path ready = home / "ready";
    const long long before = NowNanoseconds();
    const pid_t primary = Start({}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && fs::file_size(ready) > 0; }));
    const long long readyAt = std::stoll(ReadFile(ready));
    std::printf("[ figures ] cold start to ready: %.0f ms\n", (readyAt - before) / 1e6);

    struct stat info {};
    ASSERT_EQ(::stat((home / "runtime" / "torvanel").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat((home / "runtime" / "torvanel" / "instance.sock").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    const fs::path other = home / "elsewhere";
    fs::create_directories(other);
    const fs::path plan = other / "other.tvs";
    std::ofstream(plan) << ReadFile(Fixture("other.tvs"));
    const auto handStart = std::chrono::steady_clock::now();
    const pid_t second = Start({"other.tvs"}, other);
    EXPECT_EQ(WaitExit(second), 0);
    std::printf("[ figures ] second start's hand-off: %.0f ms\n",
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - handStart).count());
    EXPECT_TRUE(WaitFor([&] { return CountListed(plan.string()) > 0; }));
    EXPECT_EQ(::kill(primary, 0), 0);
}

TEST_F(ProcessTest, ALargePlanOpensFromTheCommandLine)
{
    // 10,000 tasks: a summary for every ten, each with nine subtasks.
    const fs::path plan = home / "large.tvs";
    {
        CProjectDocument document{CProjectServices()};
        document.SetTitle("large");
        ASSERT_TRUE(document.OnNewDocument());
        CProjectRecords& records = document.GetRecords();
        for (int i = 1; i <= 10000; ++i) {
            const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), i % 10 == 1 ? 1 : 2, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "Task " + std::to_string(i));
        }
        records.RecomputeSummaryFlags();
        ASSERT_TRUE(document.WriteProjectFile(plan.string(), false, true));
        document.OnCloseDocument(); // lets go of the file the save locked
    }
    const fs::path ready = home / "ready";
    const long long before = NowNanoseconds();
    Start({plan.string()}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && fs::file_size(ready) > 0; }, 60s));
    const long long readyAt = std::stoll(ReadFile(ready));
    std::printf("[ figures ] a 10,000-task plan from the command line to ready: %.0f ms\n", (readyAt - before) / 1e6);
    EXPECT_TRUE(WaitFor([&] { return CountListed(plan.string()) > 0; }));
}

TEST_F(ProcessTest, AModalDialogInTheRunningProgramRefusesTheHandOff)
{
    const fs::path ready = home / "ready";
    Start({}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && fs::file_size(ready) > 0; }));
    // A file that is not there: the running program says so in a message box, which stays open.
    const pid_t missing = Start({(home / "missing.tvs").string()}, home);
    EXPECT_EQ(WaitExit(missing), 0);
    std::this_thread::sleep_for(1500ms); // the message is up
    const fs::path plan = Fixture("refused.tvs");
    const pid_t second = Start({plan.string()}, home);
    EXPECT_EQ(WaitExit(second), 1);
    // A start without files only brings the program and its message to the front.
    const pid_t plain = Start({}, home);
    EXPECT_EQ(WaitExit(plain, 10s), 0);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(CountListed(plan.string()), 0);
}

// A fresh profile asks the set-up question, which opened behind the maximised frame; with no
// Microsoft Project installed it is not asked, so nothing holds the program and a second start
// hands its file over.
TEST_F(ProcessTest, AFreshProfileAsksNoSetUpQuestionWithoutMicrosoftProject)
{
    WriteSettings(1);
    const fs::path ready = home / "ready";
    const pid_t primary = Start({}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && fs::file_size(ready) > 0; }));
    std::this_thread::sleep_for(500ms);
    const fs::path plan = Fixture("accepted.tvs");
    EXPECT_EQ(WaitExit(Start({plan.string()}, home)), 0);
    EXPECT_TRUE(WaitFor([&] { return CountListed(plan.string()) > 0; }));
    EXPECT_EQ(::kill(primary, 0), 0);
}

// A start without files while the program ran started a second whole program, which took the
// running one's session for one that had ended abnormally.
TEST_F(ProcessTest, AStartWithoutFilesHandsOffToTheRunningProgram)
{
    const fs::path plan = Fixture("running.tvs");
    const fs::path ready = home / "ready";
    const pid_t primary = Start({plan.string()}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && CountListed(plan.string()) > 0; }));
    const std::string session = LastSession();
    ASSERT_FALSE(session.empty());
    const pid_t second = Start({}, home);
    EXPECT_EQ(WaitExit(second, 10s), 0);
    EXPECT_EQ(::kill(primary, 0), 0);
    EXPECT_EQ(LastSession(), session) << "a second program named its own session";
    EXPECT_EQ(CountListed(plan.string()), 1);
}

// A second program (one that cannot reach the running one) reopened the running program's
// documents as a recovered session and stopped at "... is being modified by another user".
TEST_F(ProcessTest, ASecondProgramDoesNotRecoverTheSessionOfARunningOne)
{
    const fs::path plan = Fixture("held.tvs");
    const fs::path ready = home / "ready";
    const pid_t first = Start({plan.string()}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && CountListed(plan.string()) > 0; }));
    const fs::path otherRuntime = home / "runtime2";
    fs::create_directories(otherRuntime);
    const fs::path secondReady = home / "ready2";
    Start({}, home, secondReady, otherRuntime);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(secondReady) && fs::file_size(secondReady) > 0; }, 15s))
        << "the second program is held up at start-up";
    std::this_thread::sleep_for(500ms); // its idle work lists its own documents
    EXPECT_EQ(CountListed(plan.string()), 1) << "the second program reopened the running one's document";
    EXPECT_EQ(::kill(first, 0), 0);
}

TEST_F(ProcessTest, FourSimultaneousStartsGiveOneFrameWithFourDocuments)
{
    std::vector<pid_t> pids;
    std::vector<fs::path> plans;
    for (int i = 0; i < 4; ++i) {
        plans.push_back(Fixture("plan" + std::to_string(i) + ".tvs"));
        pids.push_back(Start({plans.back().string()}, home));
    }
    int handedOff = 0;
    for (pid_t pid : pids)
        if (WaitExit(pid, 3s) == 0)
            ++handedOff;
    EXPECT_EQ(handedOff, 3);
    EXPECT_TRUE(WaitFor([&] {
        for (const fs::path& plan : plans)
            if (CountListed(plan.string()) == 0)
                return false;
        return true;
    }));
}

TEST_F(ProcessTest, AKilledSessionIsReopenedWithoutANewDocument)
{
    const fs::path plan = Fixture("crash.tvs");
    const fs::path ready = home / "ready";
    const pid_t first = Start({plan.string()}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && CountListed(plan.string()) > 0; }));
    ::kill(first, SIGKILL);
    EXPECT_EQ(WaitExit(first), -1);
    // The old session's list is kept until the next normal exit; the new one lists the plan too.
    fs::remove(ready);
    Start({}, home, ready);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(ready) && CountListed(plan.string()) >= 2; }));
    const std::string settings = Settings();
    EXPECT_EQ(settings.find("Document2"), std::string::npos) << "no untitled document besides the reopened one";
}

TEST_F(ProcessTest, TheInstallStepPutsProgramLibrariesAndFileTypesInThePrefix)
{
    const fs::path prefix = home / "prefix";
    const std::string install = "cmake --install '" TORVANEL_BUILD_DIR "' --prefix '" + prefix.string() + "' > /dev/null";
    ASSERT_EQ(std::system(install.c_str()), 0);
    const fs::path program = prefix / "bin" / "torvanel";
    ASSERT_TRUE(fs::exists(program));
    auto libraries = [](const fs::path& file) {
        const std::string ldd = "ldd '" + file.string() + "'";
        FILE* pipe = ::popen(ldd.c_str(), "r");
        std::string output;
        char buffer[512];
        while (pipe && std::fgets(buffer, sizeof buffer, pipe))
            output += buffer;
        if (pipe)
            ::pclose(pipe);
        return output;
    };
    // The program loads no window library before it knows that it opens a window.
    const std::string started = libraries(program);
    EXPECT_EQ(started.find("libwx_"), std::string::npos) << started;
    EXPECT_EQ(started.find("libgtk"), std::string::npos) << started;
    const fs::path frame = prefix / "lib" / "libtorvanel_frame.so";
    ASSERT_TRUE(fs::exists(frame));
    const std::string output = libraries(frame);
    for (const char* library : {"libvandrel.so", "libplatform_core.so", "libplatform_graphics.so"}) {
        SCOPED_TRACE(library);
        const std::size_t line = output.find(library);
        ASSERT_NE(line, std::string::npos) << output;
        const std::string rest = output.substr(line, output.find('\n', line) - line);
        EXPECT_NE(rest.find(prefix.string()), std::string::npos) << rest;
    }
    const std::size_t core = started.find("libplatform_core.so");
    ASSERT_NE(core, std::string::npos) << started;
    EXPECT_NE(started.substr(core, started.find('\n', core) - core).find(prefix.string()), std::string::npos);
    const std::string mime = "update-mime-database '" + (prefix / "share" / "mime").string() + "' 2>/dev/null";
    ASSERT_EQ(std::system(mime.c_str()), 0);
    const std::string globs = ReadFile(prefix / "share" / "mime" / "globs2");
    EXPECT_NE(globs.find("application/x-tvs+xml:*.tvs"), std::string::npos) << globs;
    const std::string validate =
        "desktop-file-validate '" + (prefix / "share" / "applications" / "torvanel.desktop").string() + "'";
    EXPECT_EQ(std::system(validate.c_str()), 0);
    EXPECT_EQ(tvplatform::SharedDataFolderFor(program), prefix / "share" / "torvanel");
    EXPECT_TRUE(fs::is_directory(prefix / "share" / "torvanel"));
}
