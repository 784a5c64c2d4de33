// The program's standard error stays clean: for every file of the corpus, a child process starts
// the real frame with its standard error in a file, opens the file and shows it in each view by
// real clicks on the status bar's view selectors; the test fails on any line of the toolkit,
// GLib, cairo or pixman, an assertion of the toolkit, or a trace line of the views.
//
// This program starts no toolkit itself: each child is a fresh copy of it that starts its own,
// so that every case also checks a start of the frame.
#include "document/ProjectDocument.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonLayout.h"
#include "platform/UiServices.h"
#include "platform/SettingsStore.h"
#include "shell/AppServices.h"
#include "support/ChildProcess.h"
#include "support/TestSupport.h"
#include "vandrel/ChartProtocol.h"
#include "viewstyles/ViewManager.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/statusbr.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The corpus files, in a stable order; none without the corpus folder.
std::vector<fs::path> CorpusFiles()
{
    std::vector<fs::path> files;
    const fs::path corpus = tvtest::CorpusDir();
    if (corpus.empty())
        return files;
    for (const char* folder : {"mpx", "mspdi"}) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(corpus / folder, ec))
            if (entry.is_regular_file())
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Whether a line of standard error comes from the toolkit and the libraries below it, is an
// assertion, or is a trace line (INFO) of the views.
bool IsForbiddenLine(const std::string& line)
{
    static const char* const kMarks[] = {"Gtk-", "Gdk-", "GLib", "Pango", "cairo", "pixman", "*** BUG ***",
                                         "ASSERT", "INFO:"};
    return std::any_of(std::begin(kMarks), std::end(kMarks),
                       [&](const char* mark) { return line.find(mark) != std::string::npos; });
}

void Pump(int rounds)
{
    for (int i = 0; i < rounds; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// In the child: the program's frame on private folders, standard error into the file; the file
// opened, then each view chosen by a real click on its selector. The exit code says how far it
// came (0: everything shown).
int ShowInEveryView(const fs::path& plan, const fs::path& home, const fs::path& errors)
{
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0 || ::dup2(fd, 2) < 0)
        return 10;
    setenv("HOME", home.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
    setenv("GTK_OVERLAY_SCROLLING", "0", 1);
    fs::create_directories(home / "runtime");
    {
        tvplatform::SettingsStore settings(tvplatform::UserSettingsFile());
        WriteProfileInt(settings, "Options", "PromptProjectSetup", 0);
    }
    VandrelEntry();
    static char* argv[2] = {const_cast<char*>("torvanel"), nullptr};
    int argc = 1;
    auto* app = new CquenmarkApp; // owned by the toolkit once it is the instance
    app->Ui().m_messageHook = [](const std::string&, const std::string&, unsigned style) {
        return tvplatform::DefaultAnswer(style);
    };
    wxApp::SetInstance(app);
    if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit())
        return 11;
    wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& condition, const wxString& message) {
        std::fprintf(stderr, "ASSERT %s(%d): %s %s\n", file.utf8_str().data(), line, condition.utf8_str().data(),
                     message.utf8_str().data());
    });
    Pump(20);
    CMainFrame& frame = *app->GetMainFrame();
    int code = app->OpenDocumentFile(plan.string(), true) ? 0 : 12;
    Pump(20);
    for (int selector : {ID_STATUS_ND, ID_STATUS_GANTT, ID_STATUS_KANBAN, ID_STATUS_SHEET, ID_STATUS_WBS}) {
        CChildFrame* child = frame.GetActiveChildFrame();
        wxWindow* button = wxWindow::FindWindowById(selector, frame.GetStatusBar());
        if (code != 0 || !child || !button)
            return code != 0 ? code : 13;
        const std::string before = child->GetDocument().GetViewManager().GetCurrentViewName();
        const wxRect rect = button->GetScreenRect();
        wxUIActionSimulator mouse;
        mouse.MouseMove(rect.x + rect.width / 2, rect.y + rect.height / 2);
        Pump(5);
        mouse.MouseClick();
        for (int wait = 0; wait < 200 && child->GetDocument().GetViewManager().GetCurrentViewName() == before; ++wait)
            Pump(1);
        if (child->GetDocument().GetViewManager().GetCurrentViewName() == before)
            code = 14;
        Pump(20);
    }
    frame.Destroy();
    for (int i = 0; i < 5; ++i)
        wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return code;
}

std::string ReadFile(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

class StartupStderrTest : public ::testing::TestWithParam<fs::path>
{
};

} // namespace

// Before, every start printed about 16 warnings of the toolkit (negative sizes given to the
// status bar's controls, a zoom slider without the height its theme asks for, the document
// window taken for a window of the desktop), a third of the starts an invalid rectangle of
// pixman, the Gantt chart ten trace lines at every rebuild, and the Kanban board's Progress
// Bands dialog an assertion (a window id above 32,767).
TEST_P(StartupStderrTest, OpensInEveryViewWithNothingFromTheToolkitOnStandardError)
{
    const fs::path plan = GetParam();
    tvtest::TempDir home;
    const fs::path errors = home / "stderr.txt";
    tvtest::ChildProcess child([&](const std::function<void()>&) { return ShowInEveryView(plan, home.path() / "home", errors); });
    EXPECT_EQ(child.Wait(), 0) << "1x: the frame did not start, 12: the file did not open, 13: no view selector, "
                                  "14: a selector's click did not switch the view";
    std::istringstream lines(ReadFile(errors));
    std::vector<std::string> forbidden;
    for (std::string line; std::getline(lines, line);)
        if (IsForbiddenLine(line))
            forbidden.push_back(line);
    EXPECT_EQ(forbidden, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Corpus, StartupStderrTest, ::testing::ValuesIn(CorpusFiles()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                             std::string name = info.param.parent_path().filename().string() + "_" + info.param.filename().string();
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c)))
                                     c = '_';
                             return name;
                         });
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(StartupStderrTest);

TEST(StartupStderrCorpus, IsThere)
{
    if (CorpusFiles().empty())
        GTEST_SKIP() << "the corpus folder is absent: no files to open in the frame";
}
