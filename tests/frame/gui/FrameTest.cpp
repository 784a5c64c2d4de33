// The real frame driven in-process under Xvfb: start-up, ribbon, status bar, panes, commands,
// drop-downs, print preview, opening from every route and the recent-file list.
#include "document/ProjectDocument.h"
#include "graphics/DeviceContext.h"
#include "platform/CommandIds.h"
#include "values/FieldIds.h"
#include "platform/SettingsStore.h"
#include "platform/UiServices.h"
#include "shell/AppServices.h"
#include "frame/ChildFrame.h"
#include "frame/FilePopup.h"
#include "frame/MainFrame.h"
#include "frame/PlaceholderView.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonKeyTips.h"
#include "frame/RibbonLayout.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "viewstyles/ViewManager.h"
#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "network/ui/NetworkViewWindow.h"
#include "network/ProjectNetworkView.h"
#include "viewstyles/NetworkViewStyle.h"
#include "vandrel/ChartProtocol.h"
#include "shell/InstanceCommand.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/menu.h>
#include <wx/slider.h>
#include <wx/toolbar.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <sys/stat.h>

#include <deque>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Texts of the message boxes, in the order they came up. The hook in FrameEnvironment appends to
// it, FrameTest::SetUp empties it before a test, and tests empty it again just before the call
// whose messages they compare, so that earlier steps do not count.
std::vector<std::string> g_messages;
// Taken from the front, one for each message box; with nothing queued the box gets its default
// answer. The queue is not emptied between tests, so a test that fills it must use up what it
// queued.
std::deque<int> g_answers;
// Null until the environment's SetUp has run, so it may be used from test bodies but not from
// static initialisers.
tvtest::TempDir* g_home = nullptr;

// The whole program under test: private folders, no set-up prompt, message boxes answered
// from a queue.
class FrameEnvironment : public ::testing::Environment
{
public:
    // The order matters: folders and environment variables first, then the settings file that lies
    // in those folders, then the application object, and last the start of wxWidgets and of the
    // program, which read what was prepared.
    void SetUp() override
    {
        g_home = new tvtest::TempDir;
        const fs::path home = g_home->path();
        // These must be set before UserSettingsFile() is asked for below and before GTK starts, or
        // the run would work on the real user's files. The last argument 1 replaces a value that
        // is already set.
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        setenv("XDG_STATE_HOME", (home / "state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", (home / "runtime").c_str(), 1);
        // GTK then draws classic scroll bars that take up room of their own instead of fading in
        // over the content. It has to be set before the first window exists.
        setenv("GTK_OVERLAY_SCROLLING", "0", 1);
        fs::create_directories(home / "runtime");
        {
        // The block ends the store's life before the program starts, so the test and the program
        // do not hold the settings file at the same time.
        tvplatform::SettingsStore settings(tvplatform::UserSettingsFile());
        WriteProfileInt(settings, "Options", "PromptProjectSetup", 0);
    }
        VandrelEntry();  // as the program's start does: the chart windows' class
        // Static, so that the array outlives this function for code that keeps the pointer; it
        // ends in a null as a C argument vector must. The const_cast is needed because the
        // parameter is a plain char**.
        static char* argv[2] = {const_cast<char*>("test_frame_gui"), nullptr};
        int argc = 1;
        auto* app = new CquenmarkApp;
        // Installed before CallOnInit so that boxes raised during start-up are caught too. A real
        // modal box would wait for a user who is not there and hang the run.
        app->Ui().m_messageHook = [](const std::string& text, const std::string&, unsigned style) {
            g_messages.push_back(text);
            if (g_answers.empty())
                return tvplatform::DefaultAnswer(style);
            const int answer = g_answers.front();
            g_answers.pop_front();
            return answer;
        };
        // wxEntryStart uses an application object that is already set and would otherwise create
        // one through the registered factory, without the hook. wxWidgets owns the object from
        // here on: wxEntryCleanup deletes it.
        wxApp::SetInstance(app);
        ASSERT_TRUE(wxEntryStart(argc, argv));
        // Runs the program's own start-up, but OnRun is not called, so no main loop turns. Events
        // are handled when a test pumps them.
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override
    {
        // The frame and its documents go before the application's exit work.
        if (wxWindow* frame = wxTheApp->GetTopWindow())
            frame->Destroy();
        // Destroy() on a top-level window just puts it on the list of objects to delete; idle
        // processing is what deletes it. Without these rounds the frame would still be alive when
        // OnExit runs.
        for (int i = 0; i < 5; ++i)
            wxTheApp->ProcessIdle();
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

// The variable exists for its initialiser, which registers the environment before main runs.
// GoogleTest owns the object and deletes it, so it must not be deleted here.
const auto* g_environment = ::testing::AddGlobalTestEnvironment(new FrameEnvironment);

void Pump()
{
    // One yield handles what is waiting at that moment. The pauses give the X server time to
    // answer, so that a later round picks up the events that follow from an earlier one, for at
    // least 25 ms in total.
    for (int i = 0; i < 5; ++i) {
        wxYield();
        wxMilliSleep(5);
    }
}

// The tests share one running application and one frame, and the fixture resets nothing but the
// message list. Open documents, the active page, the panes and the recent files carry over from
// test to test, so a test must set up the state it depends on and put back what it disturbs.
class FrameTest : public ::testing::Test
{
protected:
    CquenmarkApp& App() { return *TheApp(); }
    CMainFrame& Frame() { return *App().GetMainFrame(); }

    void SetUp() override { g_messages.clear(); }

    // Closes every document and starts again from one new document.
    void ResetDocuments()
    {
        // Leaves the frame with no document at all. A caller that needs one calls NewDocument() or
        // opens a file afterwards, which is why many tests end with this call followed by
        // NewDocument().
        for (CChildFrame* child : Frame().GetChildFrames())
            Frame().CloseDocumentFrame(child, false);
        Pump();
    }
    // A project file with `tasks` tasks besides the summary.
    std::string WriteProject(const std::string& name, int tasks)
    {
        // Builds the document outside the frame, with the application's services, so writing a
        // fixture opens no tab. An existing file of the same name in the private folder is the one
        // written to, so each test picks its own name.
        const fs::path path = g_home->path() / name;
        CProjectDocument document(TheApp()->Services());
        document.SetTitle("fixture");
        // EXPECT and not ASSERT, here and at the save below: a fatal assertion returns without a
        // value, which does not compile in a function that returns a string.
        EXPECT_TRUE(document.OnNewDocument());
        CProjectRecords& records = document.GetRecords();
        // Starts at 1, so three tasks get the ids 1, 2, 3 and the names T1, T2, T3. CreateTaskData
        // returns the index of the new record, which is what GetTaskDataAt needs; it need not
        // equal the id.
        for (int i = 1; i <= tasks; ++i) {
            const int index = records.CreateTaskData(i, static_cast<TaskKey>(i), 1, -1);
            records.GetTaskDataAt(index)->SetText(FID_NAME, "T" + std::to_string(i));
        }
        // Runs once after the last task, since whether a task is a summary depends on the tasks
        // around it.
        records.RecomputeSummaryFlags();
        EXPECT_TRUE(document.WriteProjectFile(path.string(), false, true));
        document.OnCloseDocument(); // lets go of the file the save locked
        return path.string();
    }
    std::vector<std::string> Titles()
    {
        std::vector<std::string> titles;
        for (CChildFrame* child : Frame().GetChildFrames())
            titles.push_back(child->GetDocument().GetTitle());
        return titles;
    }
};

} // namespace

// Checks the state straight after start-up, such as the title with the number 1 and the zoom of
// 100%. It stands first in the file because GoogleTest runs a suite's tests in order of
// definition, and later tests change these values.
TEST_F(FrameTest, StartsWithTheRibbonStatusBarAndPanes)
{
    Pump();
    EXPECT_TRUE(Frame().IsMaximized());
    EXPECT_EQ(Frame().GetTitle().utf8_string(), "Torvanel1 - Torvanel");
    EXPECT_EQ(Frame().VisiblePageLabels(), (std::vector<std::string>{"File", "Home", "View", "Project", "Format"}));
    EXPECT_EQ(Frame().ActivePageLabel(), "Home");
    EXPECT_TRUE(Frame().IsRibbonContextCategoryVisible(ID_CONTEXT_FORMAT_WBS));

    wxToolBar* tools = Frame().GetQuickAccessBar();
    const int expected[] = {ID_FILE_NEW,           ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT,
                            ID_FILE_PRINT_PREVIEW, ID_EDIT_UNDO, ID_EDIT_REDO};
    // Fatal on a wrong count, because the loop below dereferences the tool at each of the seven
    // positions.
    ASSERT_EQ(tools->GetToolsCount(), 7u);
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(tools->GetToolByPos(i)->GetId(), expected[i]);

    // "Ready Status" until the first status text; the start-up's own texts end in "Ready".
    const std::string status = Frame().GetStatusElementText(ID_INDICATOR_STATUS);
    EXPECT_TRUE(status == "Ready Status" || status == "Ready") << status;
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_SCALE), "100%");
    EXPECT_EQ(Frame().GetZoomSlider()->GetValue(), 100);
    EXPECT_EQ(Frame().GetZoomSlider()->GetMin(), 10);
    EXPECT_EQ(Frame().GetZoomSlider()->GetMax(), 500);
    // Brings the item count up to date at once, so the check does not depend on when an idle event
    // comes.
    Frame().UpdateCommandStates();
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_ITEM_COUNT), "0 Items");

    wxAuiNotebook* panes = Frame().GetPaneGroup();
    ASSERT_EQ(panes->GetPageCount(), 3u);
    EXPECT_EQ(panes->GetPageText(0), "Views");
    EXPECT_EQ(panes->GetPageText(1), "Tasks");
    EXPECT_EQ(panes->GetPageText(2), "Notes");
    EXPECT_EQ(panes->GetSelection(), 0);

    // The new document measures texts with the program's drawing layer.
    CChildFrame* child = Frame().GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    const auto dc = tvplatform::DeviceContext::CreateMemory();
    // A height of 0 would mean that the document's services measure text without a working drawing
    // layer.
    EXPECT_GT(child->GetDocument().GetRecords().Services().Drawing().GetTextExtent(*dc, "Xg").cy, 0);
}

TEST_F(FrameTest, CommandsWithoutAHandlerAreDisabledAndPreviewIsolatesTheFrame)
{
    struct Case {
        int id;
        bool enabled;
    };
    const Case cases[] = {{ID_FILE_NEW, true},           {ID_FILE_OPEN, true},
                          {ID_FILE_CLOSE, true},         {ID_FILE_SAVE, true},
                          {ID_FILE_SAVE_AS, true},       {ID_APP_ABOUT, true},
                          {ID_APP_EXIT, true},           {ID_TOOLS_OPTIONS, true},
                          {ID_FILE_CHECK_UPDATES, true}, {ID_SHOW_VIEWS_PANE, true},
                          {ID_VIEW_FULLSCREEN, true},    {ID_EDIT_FIND, true},
                          {ID_FILE_OPEN_PROJECT, true},  {ID_TOOLS_MSPROJECT_SETUP, true},
                          {ID_TOOLS_BASELINE, true},     {ID_EDIT_DELETE_TASK, false},
                          {ID_FILE_PRINT, false},        {ID_FILE_PRINT_PREVIEW, false},
                          {ID_CALENDAR_MORE, false},     {ID_SPELLING, true},
                          {ID_HELP_FINDER, false}};
    for (const Case& c : cases) {
        // Adds the command id to a failure message, which would otherwise show just true and
        // false.
        SCOPED_TRACE(c.id);
        EXPECT_EQ(Frame().QueryCommand(c.id).m_enabled, c.enabled);
    }
    App().NewDocument(); // a second tab, hidden during the preview
    Pump();
    // Makes the panes differ from their usual state, one closed and another in front, so that the
    // checks after the preview can tell a true restore from one that simply shows every pane.
    Frame().ClosePane(CMainFrame::PANE_TASKS);
    Frame().ShowPane(CMainFrame::PANE_NOTES);
    const size_t tabs = Frame().GetClientWindow()->GetPageCount();

    Frame().SetPrintPreviewMode(true);
    // Were the second call to record the state again, it would record the isolated frame with one
    // tab and no panes, and the checks after leaving the preview would fail.
    Frame().SetPrintPreviewMode(true); // the second time does nothing
    for (int id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_CLOSE, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_MRU_FIRST,
                   ID_FILE_CHECK_UPDATES})
        EXPECT_FALSE(Frame().QueryCommand(id).m_enabled) << id;
    EXPECT_EQ(Frame().GetClientWindow()->GetPageCount(), 1u);
    EXPECT_FALSE(Frame().IsPaneVisible(CMainFrame::PANE_NOTES));
    EXPECT_TRUE(App().Services().Ui().IsFullScreen());

    Frame().SetPrintPreviewMode(false);
    Pump();
    EXPECT_EQ(Frame().GetClientWindow()->GetPageCount(), tabs);
    EXPECT_TRUE(Frame().IsPaneVisible(CMainFrame::PANE_VIEWS));
    EXPECT_FALSE(Frame().IsPaneVisible(CMainFrame::PANE_TASKS));
    EXPECT_TRUE(Frame().IsPaneVisible(CMainFrame::PANE_NOTES));
    EXPECT_EQ(Frame().GetPaneGroup()->GetCurrentPage(), Frame().GetPaneWindow(CMainFrame::PANE_NOTES));
    EXPECT_TRUE(Frame().QueryCommand(ID_FILE_NEW).m_enabled);
    // Reopens the pane closed above, for the tests that follow. Finding it at index 1 shows that
    // it returns to its place between Views and Notes and is not added at the end.
    Frame().Execute(ID_SHOW_TASK_PANE);
    EXPECT_EQ(Frame().GetPaneGroup()->GetPageText(1), "Tasks");
}

TEST_F(FrameTest, DropDownsListViewsOfTheirKind)
{
    auto texts = [](const std::vector<std::pair<int, std::string>>& items) {
        std::vector<std::string> result;
        for (const auto& item : items)
            result.push_back(item.second);
        return result;
    };
    auto undo = Frame().PrepareDropDown(ID_EDIT_UNDO);
    EXPECT_EQ(texts(undo), (std::vector<std::string>{"Undo Item 1", "Undo Item 2", "Undo Item 3", "Undo Item 4",
                                                     "Undo Item 5"}));
    ASSERT_NE(Frame().GetActiveDocument(), nullptr);
    CViewManager& views = Frame().GetActiveDocument()->GetViewManager();
    // The list has room for 22 views, so 25 overfill it. Even numbers give A100, A102 and so on,
    // odd ones b101, b103: the mixed case lets the order be checked without regard to case.
    for (int i = 0; i < 25; ++i) {
        CBaseViewStyle* style = views.AddNewView(0, 0);
        ASSERT_NE(style, nullptr);
        style->m_name = (i % 2 ? "b" : "A") + std::to_string(100 + i);
    }
    const auto wbs = Frame().PrepareDropDown(ID_VIEW_SEL_WBS);
    // The indexes used below come from this layout: views at 0 to 21, a separator at 22, then the
    // two commands at 23 and 24, which makes 25 entries.
    ASSERT_GE(wbs.size(), 25u);
    // A separator is an entry with the id 0 and an empty text.
    EXPECT_EQ(wbs[22], (std::pair<int, std::string>{0, ""}));
    EXPECT_EQ(wbs[0].first, ID_VIEW_LIST_FIRST);
    EXPECT_EQ(wbs[21].first, ID_VIEW_LIST_LAST);
    EXPECT_LT(wxString::FromUTF8(wbs[0].second).CmpNoCase(wxString::FromUTF8(wbs[1].second)), 0);
    // A list command carries just its id, so the frame has to find the view's name again from it.
    // This is asked while the WBS list is the last one prepared.
    EXPECT_EQ(Frame().GetViewNameForCommand(ID_VIEW_LIST_FIRST), wbs[0].second);
    EXPECT_EQ(wbs[23], (std::pair<int, std::string>{ID_VIEW_MOREVIEWS_WBS, "New..."}));
    EXPECT_EQ(wbs[24], (std::pair<int, std::string>{ID_VIEW_ORGANIZER_WBS, "Organizer..."}));
    // The views added above are not of this kind. With no view to list, the separator is left out
    // as well.
    const auto swimLane = Frame().PrepareDropDown(ID_VIEW_SEL_SWIMLANE);
    EXPECT_EQ(texts(swimLane), (std::vector<std::string>{"New...", "Organizer..."}));

    ResetDocuments();
    // With no document open the list still offers its two commands.
    const auto none = Frame().PrepareDropDown(ID_VIEW_SEL_GANTT);
    EXPECT_EQ(none,
              (std::vector<std::pair<int, std::string>>{{ID_VIEW_NEW, "New..."}, {ID_CALENDAR_MORE, "Organizer..."}}));
    App().NewDocument();
}

TEST_F(FrameTest, OpensFromEveryRouteAndRefusesWhatIsNotAProject)
{
    // Leaves exactly one untouched new document. The first file opened takes its place, so one
    // title remains; the second file finds a document in use and adds a tab, which makes two.
    ResetDocuments();
    App().NewDocument();
    Pump();
    const std::string first = WriteProject("first.tvs", 2);
    const std::string second = WriteProject("second.tvs", 5);
    ASSERT_NE(App().OpenDocumentFile(first, true), nullptr);
    Pump();
    EXPECT_EQ(Titles(), std::vector<std::string>{"first.tvs"}); // the untouched new document went
    ASSERT_NE(App().OpenDocumentFile(second, true), nullptr);
    Pump();
    EXPECT_EQ(Titles().size(), 2u);
    Frame().UpdateCommandStates();
    // The WBS chart shows the five tasks (the project summary is not shown).
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_ITEM_COUNT), "5 Items");
    // The most recently opened file comes first.
    EXPECT_EQ(App().RecentFiles().front(), second);
    EXPECT_EQ(App().RecentFiles()[1], first);

    // A named pipe exists but is no regular file. Opening one for reading can block until somebody
    // writes to it, so it has to be refused before it is opened, with the same message as a
    // missing file.
    const fs::path fifo = g_home->path() / "fifo.tvs";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string name;
        std::string message; // "" for none
    };
    const Case cases[] = {
        {(g_home->path() / "missing.tvs").string(),
         "Unable to open '" + (g_home->path() / "missing.tvs").string() + "'.\n\nThe file does not exist."},
        {fifo.string(), "Unable to open '" + fifo.string() + "'.\n\nThe file does not exist."},
        {"::MSProject::", "Microsoft Project is not running or has no active project"},
        {"::MSProject::14.0", ""},
    };
    // Each refusal returns null, whether or not it shows a message, and the count after the loop
    // checks that none of them added or closed a document.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_messages.clear();
        EXPECT_EQ(App().OpenDocumentFile(c.name, true), nullptr);
        EXPECT_EQ(g_messages, c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
    }
    EXPECT_EQ(Titles().size(), 2u);
    EXPECT_EQ(App().State().m_msProjectSetupDone, 1);

    ResetDocuments();
    // Neither file exists, yet the message is about the missing chart: an open document is asked
    // for before the file is looked at. The upper-case name shows that the extension is matched
    // without regard to case. The first pair spells out its type because the list's type cannot be
    // deduced from bare braces.
    for (const auto& [name, message] : {std::pair<std::string, std::string>{"PLAN.TVV", "Cannot merge the View - no chart is open."},
                                        {"/x/layout.tvp", "Cannot merge the Page Layout - no chart is open."}}) {
        g_messages.clear();
        EXPECT_EQ(App().OpenDocumentFile(name, true), nullptr);
        EXPECT_EQ(g_messages, std::vector<std::string>{message});
    }
    App().NewDocument();
}

TEST_F(FrameTest, RecentListMenuRemovesByExactPathAndForgetsDeletedFiles)
{
    const std::string plan = WriteProject("recent.tvs", 1);
    ASSERT_NE(App().OpenDocumentFile(plan, true), nullptr);
    CFilePopup& popup = *Frame().GetFilePopup();
    // The popup works on its own copy of the list and addresses entries by row, so it must be
    // refilled after the recent files change and before a row number is used.
    popup.RefillRecentList();
    std::unique_ptr<wxMenu> menu(popup.BuildRecentMenu(0));
    // The count includes the entry at position 3, between Remove and Clear, so Clear is at
    // position 4.
    ASSERT_EQ(menu->GetMenuItemCount(), 5u);
    EXPECT_EQ(menu->FindItemByPosition(0)->GetItemLabelText(), "Open");
    EXPECT_EQ(menu->FindItemByPosition(1)->GetItemLabelText(), "Open from another data source");
    EXPECT_FALSE(menu->IsEnabled(CFilePopup::RECENT_OPEN_OTHER_SOURCE)); // no data source in its header
    EXPECT_EQ(menu->FindItemByPosition(2)->GetItemLabelText(), "Remove from list");
    EXPECT_EQ(menu->FindItemByPosition(4)->GetItemLabelText(), "Clear list");
    // Row -1 stands for a click beside the entries, where a shorter menu is built. The caller owns
    // the menu in both cases.
    std::unique_ptr<wxMenu> outside(popup.BuildRecentMenu(-1));
    EXPECT_EQ(outside->GetMenuItemCount(), 1u);

    // Paths differ by case on Linux, so the upper-case spelling names another file and must leave
    // the entry alone.
    App().RemoveRecentFile(wxString::FromUTF8(plan).Upper().utf8_string());
    EXPECT_EQ(App().RecentFiles().front(), plan);
    popup.RunRecentMenuChoice(0, CFilePopup::RECENT_REMOVE);
    // Files from earlier tests may still be listed, so the list is either empty or starts with
    // another file.
    EXPECT_TRUE(App().RecentFiles().empty() || App().RecentFiles().front() != plan);

    for (int i = 0; i < 10; ++i)
        App().AddToRecentFileList("/plans/p" + std::to_string(i) + ".tvs");
    popup.RefillRecentList();
    // Clearing empties the whole list, whatever row the menu was opened on.
    popup.RunRecentMenuChoice(3, CFilePopup::RECENT_CLEAR);
    EXPECT_TRUE(App().RecentFiles().empty());

    const std::string gone = WriteProject("gone.tvs", 1);
    App().AddToRecentFileList(gone);
    fs::remove(gone);
    g_messages.clear();
    // The list was cleared above, so the deleted file is its first and sole entry. Execute returns
    // true because the command was carried out, although the open failed: that shows in the one
    // message and in the entry being dropped.
    EXPECT_TRUE(Frame().Execute(ID_FILE_MRU_FIRST));
    EXPECT_EQ(g_messages.size(), 1u);
    EXPECT_TRUE(App().RecentFiles().empty());
}

TEST_F(FrameTest, InstanceCommandsAreRefusedWhileTheFrameIsHeld)
{
    const std::string plan = WriteProject("handed.tvs", 1);
    InstanceCommand command;
    command.verb = InstanceCommand::Open;
    command.path = plan;
    Frame().SetPrintPreviewMode(true);
    EXPECT_FALSE(App().OnInstanceCommand(command));
    Frame().SetPrintPreviewMode(false);
    // Print is refused even though the preview has ended, so the refusal here comes from the verb
    // and not from the state of the frame.
    command.verb = InstanceCommand::Print;
    EXPECT_FALSE(App().OnInstanceCommand(command));
    command.verb = InstanceCommand::Open;
    EXPECT_TRUE(App().OnInstanceCommand(command));
    Pump();
    bool found = false;
    // Searches every tab by full path, since documents of earlier tests may be open beside it.
    for (CChildFrame* child : Frame().GetChildFrames())
        found = found || child->GetDocument().GetPathName() == plan;
    EXPECT_TRUE(found);
}

TEST_F(FrameTest, TheTasksPaneCommandsReachTheView)
{
    CChildFrame* child = Frame().GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    // A view class without a window of its own gets the placeholder.
    child->ReplaceView(0);
    ASSERT_NE(child->GetView(), nullptr);
    std::vector<int> received;
    auto handler = [&](wxCommandEvent& event) { received.push_back(event.GetId()); };
    // Bound for this one id, so other menu events that reach the view are not recorded.
    child->GetView()->Bind(wxEVT_MENU, handler, ID_SELECT_SUMMARYTASKS);
    CMainFrame::SendCommandToView(child->GetView(), ID_SELECT_SUMMARYTASKS);
    CMainFrame::SendCommandToView(nullptr, ID_SELECT_SUMMARYTASKS); // no view: nothing
    // The handler refers to a local vector and the view outlives this test, so it has to be
    // unbound before the test returns. wxWidgets matches a functor by its address, so this must be
    // the same object that was passed to Bind.
    child->GetView()->Unbind(wxEVT_MENU, handler, ID_SELECT_SUMMARYTASKS);
    EXPECT_EQ(received, std::vector<int>{ID_SELECT_SUMMARYTASKS});
}

TEST_F(FrameTest, OpensAPlanIntoItsWBSChart)
{
    ResetDocuments();
    const std::string plan = WriteProject("chart.tvs", 6);
    ASSERT_NE(App().OpenDocumentFile(plan, true), nullptr);
    Pump();
    CChildFrame* child = Frame().GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetWBSView(), nullptr);
    EXPECT_EQ(child->GetViewClass(), 285);
    CProjectWBSView& view = child->GetWBSView()->View();
    // Six tasks give six boxes: the project summary gets none.
    EXPECT_EQ(view.Chart().GetBoxCount(), 6);
    EXPECT_NE(view.GetCurrentItem(), 0u);
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_STATUS), "Ready");

    // Fixes the starting zoom, so that one Zoom In step has a known result, 125, and the slider
    // can be checked to follow it.
    view.ApplyZoom(0, 100);
    EXPECT_TRUE(Frame().Execute(ID_VIEW_ZOOMIN)); // Zoom In
    EXPECT_EQ(Frame().GetZoomSlider()->GetValue(), 125);
    ResetDocuments();
}

TEST_F(FrameTest, TheNetworkSelectorShowsThePlanAsANetworkChart)
{
    ResetDocuments();
    const std::string plan = WriteProject("network.tvs", 5);
    ASSERT_NE(App().OpenDocumentFile(plan, true), nullptr);
    Pump();
    EXPECT_TRUE(Frame().Execute(ID_STATUS_ND));
    Pump();
    CChildFrame* child = Frame().GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetNetworkView(), nullptr);
    EXPECT_EQ(child->GetViewClass(), 286);
    CProjectNetworkView& view = child->GetNetworkView()->View();
    EXPECT_EQ(view.Chart().GetLayoutMode(), 1);
    EXPECT_GE(view.Chart().GetBoxCount(), 5);
    EXPECT_TRUE(view.HasPlacedBox());
    EXPECT_GT(view.GetNetworkStyle()->m_dependencyStyle.m_labelHeight, 0)
        << "the opened plan measures its line labels with the program's drawing layer";
    // Switching the view is a step that can be undone, and its text names the view switched to.
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Switch to view 'Network Chart View'");

    // Lock shows LOCKED in the status bar; Undo takes it away.
    EXPECT_TRUE(Frame().Execute(ID_ND_LOCK));
    Frame().UpdateCommandStates();
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_LOCKED), "LOCKED");
    EXPECT_TRUE(Frame().Execute(ID_EDIT_UNDO));
    Frame().UpdateCommandStates();
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_LOCKED), "");

    // The board is the same view class on a Kanban style.
    EXPECT_TRUE(Frame().Execute(ID_STATUS_KANBAN));
    Pump();
    // The view is fetched again because a switch may replace the window; the reference taken
    // before it is not used any more.
    ASSERT_NE(child->GetNetworkView(), nullptr);
    EXPECT_TRUE(child->GetNetworkView()->View().IsKanban());
    EXPECT_TRUE(child->GetNetworkView()->View().HasPlacedBox());
    ResetDocuments();
    App().NewDocument();
}

TEST_F(FrameTest, TheSheetSelectorShowsAnImportedPlanAsItsTaskSheet)
{
    const fs::path sample = tvtest::CorpusDir() / "mspdi" / "sample.xml";
    // Comes before ResetDocuments(), so a skipped test leaves the frame as it was. The empty
    // folder is tested too, since the path would then be relative and might match something in the
    // working directory.
    if (tvtest::CorpusDir().empty() || !fs::exists(sample))
        GTEST_SKIP() << "the corpus folder is absent: no imported plan to show";
    ResetDocuments();
    ASSERT_NE(App().OpenDocumentFile(sample.string(), true), nullptr);
    Pump();
    EXPECT_TRUE(Frame().Execute(ID_STATUS_SHEET));
    Pump();
    CChildFrame* child = Frame().GetActiveChildFrame();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->GetSheetView(), nullptr);
    CProjectTaskSheetView& sheet = child->GetSheetView()->GetSheetView();
    CProjectRecords& records = child->GetDocument().GetRecords();
    // Fatal on a wrong count, as front() and back() below need a list that is not empty.
    ASSERT_EQ(sheet.m_RowID.size(), 19u);
    std::vector<int> ids;
    // m_RowID holds row numbers of the records and not task ids, so each id is read through its
    // field. std::stoi throws on text that is no number, which also fails the test.
    for (int row : sheet.m_RowID)
        ids.push_back(std::stoi(records.GetRowFieldText(row, FID_ID, 0)));
    EXPECT_EQ(ids.front(), 1);
    EXPECT_EQ(ids.back(), 19);
    EXPECT_EQ(records.GetRowFieldText(sheet.m_RowID.front(), FID_NAME, 0), "First Task");
    EXPECT_EQ(records.GetRowFieldText(sheet.m_RowID.back(), FID_NAME, 0), "Related Task 6b");
    Frame().UpdateCommandStates();
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_ITEM_COUNT), "19 Items");
    EXPECT_EQ(Frame().GetStatusElementText(ID_INDICATOR_STATUS), "Ready");
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Switch to view 'Task Sheet View'");

    // The Gantt selector keeps the same sheet view; Undo goes back to the task sheet.
    EXPECT_TRUE(Frame().Execute(ID_STATUS_GANTT));
    Pump();
    // Compares addresses: the switch to Gantt must keep the very same view object, not build an
    // equal one.
    EXPECT_EQ(&child->GetSheetView()->GetSheetView(), &sheet);
    EXPECT_EQ(child->GetViewClass(), 287);
    EXPECT_TRUE(Frame().Execute(ID_EDIT_UNDO));
    Pump();
    EXPECT_EQ(child->GetDocument().GetViewManager().GetCurrentViewName(), "Task Sheet View");
    ResetDocuments();
    App().NewDocument();
}

TEST_F(FrameTest, OpeningAViewFileMergesItIntoTheActiveDocument)
{
    ResetDocuments();
    const std::string plan = WriteProject("merge.tvs", 3);
    ASSERT_NE(App().OpenDocumentFile(plan, true), nullptr);
    Pump();
    const fs::path viewFile = g_home->path() / "Review Sheet.tvv";
    {
        // A separate manager, so the view is unknown to the open document until its file is
        // merged.
        CViewManager scratch;
        ASSERT_TRUE(CViewManager::WriteViewFile(tvplatform::SilentUiServices(), viewFile, *scratch.AddNewView(2, 0)));
    }
    CProjectDocument* active = Frame().GetActiveDocument();
    ASSERT_NE(active, nullptr);
    g_messages.clear();
    // A view file gives no document of its own: the call returns the active one.
    EXPECT_EQ(App().OpenDocumentFile(viewFile.string(), true), active);
    Pump();
    EXPECT_EQ(g_messages, std::vector<std::string>{});
    // The merged view becomes the current one under the file's name without its extension.
    EXPECT_EQ(active->GetViewManager().GetCurrentViewName(), "Review Sheet");
    ASSERT_NE(Frame().GetActiveChildFrame()->GetSheetView(), nullptr);
    EXPECT_EQ(Frame().QueryCommand(ID_EDIT_UNDO).m_text, "Undo Switch to view 'Review Sheet'");

    const fs::path broken = g_home->path() / "broken.tvv";
    tvtest::WriteFile(broken, "not a view");
    // The active document is returned for an unreadable file as well, so the return value does not
    // tell success from failure. The message and the unchanged current view do.
    EXPECT_EQ(App().OpenDocumentFile(broken.string(), true), active);
    EXPECT_EQ(g_messages, std::vector<std::string>{"Unable to read the view file '" + broken.string() + "'."});
    EXPECT_EQ(active->GetViewManager().GetCurrentViewName(), "Review Sheet");
    ResetDocuments();
    App().NewDocument();
}

// A page-layout file opened with a document active joins that document's layouts under its
// title; a refused file says why and changes nothing.
TEST_F(FrameTest, OpeningAPageLayoutFileMergesItIntoTheActiveDocument)
{
    ResetDocuments();
    const std::string plan = WriteProject("layouts.tvs", 3);
    ASSERT_NE(App().OpenDocumentFile(plan, true), nullptr);
    Pump();
    CProjectDocument* active = Frame().GetActiveDocument();
    ASSERT_NE(active, nullptr);
    // The document may already have layouts, so the test works from this count. The merged one is
    // appended, which puts it at this index.
    const int before = active->m_pageLayouts.GetCount();
    const fs::path layoutFile = g_home->path() / "Wide Print.tvp";
    ASSERT_TRUE(SavePageLayoutFile(tvplatform::SilentUiServices(), layoutFile, CPrintStyle()));
    g_messages.clear();
    EXPECT_EQ(App().OpenDocumentFile(layoutFile.string(), true), active);
    Pump();
    EXPECT_EQ(g_messages, std::vector<std::string>{});
    ASSERT_EQ(active->m_pageLayouts.GetCount(), before + 1);
    EXPECT_EQ(active->m_pageLayouts.GetAt(before)->m_name, "Wide Print");
    EXPECT_TRUE(active->IsModified());

    const fs::path broken = g_home->path() / "broken.tvp";
    tvtest::WriteFile(broken, "not a layout");
    EXPECT_EQ(App().OpenDocumentFile(broken.string(), true), active);
    ASSERT_EQ(g_messages.size(), 1u);
    // rfind with position 0 tests for a prefix: the result is 0 when the message starts with this
    // text. What follows is the XML parser's own detail and is left open.
    EXPECT_EQ(g_messages[0].rfind("Unable to read the page layout file '" + broken.string() + "'.\n\nThe file is not well-formed XML", 0), 0u)
        << g_messages[0];
    EXPECT_EQ(active->m_pageLayouts.GetCount(), before + 1);
    // The merge marked the document as changed. Clearing the mark lets it close without a question
    // about saving.
    active->SetModifiedFlag(false);
    ResetDocuments();
    App().NewDocument();
}

TEST_F(FrameTest, KeyTipsSelectPagesAndOpenTheFileMenu)
{
    ResetDocuments();
    App().NewDocument(); // a WBS view: its Format page (W) is the shown context page
    Pump();
    CRibbonKeyTips& tips = Frame().GetKeyTips();
    struct Case {
        const char* name;
        bool showFirst; // Alt pressed alone before the key
        int key;
        bool alt;
        bool ctrl;
        bool handled;
        const char* activePage; // "" for unchanged
    };
    // The rows run in order and each starts from the page the one before left: View, Project,
    // Format, then Format to the end. The two rows with H therefore really test something, since a
    // wrongly accepted key would switch to Home.
    const Case cases[] = {
        {"a tip's letter after Alt", true, 'V', false, false, true, "View"},
        {"Alt with a letter at once", false, 'p', true, false, true, "Project"},
        {"the shown context's Format page", false, 'W', true, false, true, "Format"},
        {"a hidden context's letter", false, 'N', true, false, false, ""},
        {"a letter without Alt or tips is typing", false, 'H', false, false, false, ""},
        {"Ctrl with Alt is no key tip", false, 'H', true, true, false, ""},
        {"Escape leaves the tips", true, WXK_ESCAPE, false, false, true, ""},
        {"Alt with an arrow stays an accelerator", true, WXK_RIGHT, true, false, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string before = Frame().ActivePageLabel();
        if (c.showFirst) {
            EXPECT_TRUE(tips.HandleKey(WXK_ALT, true, false));
            EXPECT_TRUE(tips.IsShowing());
        }
        EXPECT_EQ(tips.HandleKey(c.key, c.alt, c.ctrl), c.handled);
        // Holds for refused keys too: Alt with an arrow is passed on, yet the tips shown before it
        // are gone.
        EXPECT_FALSE(tips.IsShowing());
        EXPECT_EQ(Frame().ActivePageLabel(), *c.activePage ? std::string(c.activePage) : before);
    }
    EXPECT_TRUE(tips.HandleKey('F', true, false));
    Pump();
    EXPECT_TRUE(Frame().GetFilePopup()->IsShown());
    // Closed before the next key, so that the open menu does not take part in the steps that
    // follow.
    Frame().GetFilePopup()->Dismiss();
    Pump();
    tips.HandleKey('H', true, false);
    EXPECT_EQ(Frame().ActivePageLabel(), "Home");

    // Real keys reach the tips through the frame.
    Frame().Raise();
    Frame().SetFocus();
    Pump();
    wxUIActionSimulator keys;
    keys.Char('v', wxMOD_ALT);
    Pump();
    // Whether simulated keys arrive depends on the display and on the frame having the focus, so
    // their absence is logged and does not fail the test.
    if (Frame().ActivePageLabel() != "View")
        GTEST_LOG_(INFO) << "the simulated keys did not reach the frame on this display";
    else
        EXPECT_FALSE(tips.IsShowing());
    // Goes back to the Home page for whatever runs next.
    tips.HandleKey('H', true, false);
}
