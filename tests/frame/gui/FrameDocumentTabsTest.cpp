// The document tabs and the pane tabs of the real frame under Xvfb, driven by real clicks: a
// pane tab never touches the documents, a document tab's close button asks about unsaved
// changes, the caption and the tabs follow the active document and tell documents of the same
// title apart; and the start-up's set-up question.
#include "FrameGuiInput.h"

#include "document/ProjectDocument.h"
#include "platform/UiServices.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/RibbonLayout.h"
#include "shell/InstanceCommand.h"
#include "frame/QuenmarkApp.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <wx/aui/auibook.h>
#include <wx/dialog.h>
#include <wx/statusbr.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

using framegui::ClickAt;
using framegui::ClickButton;
using framegui::Pump;

CMainFrame& Frame() { return *TheApp()->GetMainFrame(); }

std::string ReadFile(const fs::path& path)
{
    std::stringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
}

// Runs the idle work, where the toolkit destroys the windows of closed documents.
void FinishClosing()
{
    for (int i = 0; i < 5; ++i) {
        wxTheApp->ProcessIdle();
        Pump(2);
    }
}

void CloseDocuments()
{
    for (CChildFrame* child : Frame().GetChildFrames())
        Frame().CloseDocumentFrame(child, false);
    FinishClosing();
}

// The toolkit's assertions while it lives, instead of the dialog that would stop the test.
class AssertionRecorder
{
public:
    AssertionRecorder() : m_previous(wxSetAssertHandler(&Record)) { s_recorded.clear(); }
    ~AssertionRecorder() { wxSetAssertHandler(m_previous); }
    const std::vector<std::string>& Recorded() const { return s_recorded; }
    void Clear() { s_recorded.clear(); }

private:
    static void Record(const wxString& file, int line, const wxString&, const wxString& condition, const wxString&)
    {
        s_recorded.push_back(file.utf8_string() + "(" + std::to_string(line) + "): " + condition.utf8_string());
    }
    static inline std::vector<std::string> s_recorded;
    wxAssertHandler_t m_previous;
};

// Message boxes answered from a queue while it lives, their texts kept.
class ScriptedMessages
{
public:
    explicit ScriptedMessages(std::deque<int> answers) : m_previous(TheApp()->Ui().m_messageHook)
    {
        TheApp()->Ui().m_messageHook = [this, answers](const std::string& text, const std::string&, unsigned style) mutable {
            m_texts.push_back(text);
            if (answers.empty())
                return tvplatform::DefaultAnswer(style);
            const int answer = answers.front();
            answers.pop_front();
            return answer;
        };
    }
    ~ScriptedMessages() { TheApp()->Ui().m_messageHook = m_previous; }
    const std::vector<std::string>& Texts() const { return m_texts; }

private:
    std::function<int(const std::string&, const std::string&, unsigned)> m_previous;
    std::vector<std::string> m_texts;
};

// Where a tab of a tab group lies on the screen: its tab bar and the tab's rectangle there.
struct TabPlace {
    wxAuiTabCtrl* bar = nullptr;
    wxRect rect;
};

TabPlace FindTabPlace(wxAuiNotebook& group, wxWindow* page)
{
    TabPlace place;
    int index = -1;
    if (group.FindTab(page, &place.bar, &index) && place.bar)
        place.rect = place.bar->GetPage(static_cast<size_t>(index)).rect;
    return place;
}

wxPoint TabCentre(wxAuiNotebook& group, wxWindow* page)
{
    const TabPlace place = FindTabPlace(group, page);
    if (!place.bar)
        return wxDefaultPosition;
    return place.bar->ClientToScreen(wxPoint(place.rect.x + place.rect.width / 2, place.rect.y + place.rect.height / 2));
}

// The centre of the close button on a page's tab (the active tab carries one).
wxPoint CloseButtonCentre(wxAuiNotebook& group, wxWindow* page)
{
    const TabPlace place = FindTabPlace(group, page);
    if (!place.bar)
        return wxDefaultPosition;
    const int y = place.rect.y + place.rect.height / 2;
    for (int x = place.rect.GetRight(); x >= place.rect.x; --x) {
        wxAuiTabContainerButton* button = nullptr;
        if (place.bar->ButtonHitTest(x, y, &button) && button && button->id == wxAUI_BUTTON_CLOSE)
            return place.bar->ClientToScreen(
                wxPoint(button->rect.x + button->rect.width / 2, button->rect.y + button->rect.height / 2));
    }
    return wxDefaultPosition;
}

// The smallest project file the reader takes, in a folder of its own.
fs::path WritePlan(const fs::path& folder, const std::string& name)
{
    fs::create_directories(folder);
    const fs::path path = folder / name;
    tvtest::WriteFile(path, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<project version=\"5.1\"><proj><summary Name=\"" +
                                name + "\"/></proj></project>\n");
    return path;
}

class FrameDocumentTabsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        FinishClosing();
        for (int pane = 0; pane < CMainFrame::PANE_COUNT; ++pane)
            Frame().ShowPane(static_cast<CMainFrame::Pane>(pane));
        Frame().Raise();
        Pump();
    }
    void TearDown() override
    {
        CloseDocuments();
        TheApp()->NewDocument();
        Pump();
        EXPECT_EQ(m_assertions.Recorded(), std::vector<std::string>{});
    }
    std::string Caption() const { return Frame().GetTitle().utf8_string(); }
    std::vector<std::string> TabTexts() const
    {
        std::vector<std::string> texts;
        wxAuiMDIClientWindow* area = Frame().GetClientWindow();
        for (size_t i = 0; i < area->GetPageCount(); ++i)
            texts.push_back(area->GetPageText(i).utf8_string());
        return texts;
    }
    // A real click on the document tab of the frame's window.
    void ClickDocumentTab(CChildFrame* child)
    {
        const wxPoint at = TabCentre(*Frame().GetClientWindow(), child);
        ASSERT_NE(at, wxDefaultPosition);
        ASSERT_TRUE(ClickAt(at, [&] { return Frame().GetActiveChildFrame() == child; }))
            << "the click on the document tab did not make it active";
        Pump();
    }

    AssertionRecorder m_assertions;
    tvtest::TempDir m_dir;
};

} // namespace

// A click on the Tasks or Notes tab reached the document area as a change of its own page: with
// one document it activated a page that is not there (an assertion, then a crash), with two it
// switched the document.
TEST_F(FrameDocumentTabsTest, APaneTabClickLeavesTheDocumentTabsAlone)
{
    for (int documents : {0, 1, 2}) {
        SCOPED_TRACE(std::to_string(documents) + " documents");
        CloseDocuments();
        for (int i = 0; i < documents; ++i)
            TheApp()->NewDocument();
        Pump(20);
        wxAuiMDIClientWindow* area = Frame().GetClientWindow();
        CChildFrame* active = Frame().GetActiveChildFrame();
        const int selection = area->GetSelection();
        ASSERT_EQ(active != nullptr, documents > 0);
        for (CMainFrame::Pane pane : {CMainFrame::PANE_TASKS, CMainFrame::PANE_NOTES, CMainFrame::PANE_VIEWS}) {
            SCOPED_TRACE(pane);
            wxAuiNotebook& group = *Frame().GetPaneGroup();
            wxWindow* page = Frame().GetPaneWindow(pane);
            m_assertions.Clear();
            ASSERT_TRUE(ClickAt(TabCentre(group, page), [&] { return group.GetCurrentPage() == page; }))
                << "the click on the pane tab did not select it";
            Pump();
            EXPECT_EQ(m_assertions.Recorded(), std::vector<std::string>{});
            EXPECT_EQ(Frame().GetActiveChildFrame(), active);
            EXPECT_EQ(area->GetSelection(), selection);
            EXPECT_EQ(Frame().GetChildFrames().size(), static_cast<size_t>(documents));
        }
    }
}

// The close button of a document's tab closed a modified document without a word; it asks as
// File > Close does: Yes saves and closes, No closes, Cancel keeps the document open.
TEST_F(FrameDocumentTabsTest, TheTabCloseButtonAsksToSaveChanges)
{
    struct Case {
        const char* name;
        int answer;
        bool closed;
        bool saved;
    };
    const Case cases[] = {
        {"Yes", tvplatform::IDYES, true, true},
        {"No", tvplatform::IDNO, true, false},
        {"Cancel", tvplatform::IDCANCEL, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloseDocuments();
        const fs::path plan = WritePlan(m_dir.path() / c.name, "tabclose.tvs");
        const std::string before = ReadFile(plan);
        ASSERT_NE(TheApp()->OpenDocumentFile(plan.string(), false), nullptr);
        Pump(20);
        CChildFrame* child = Frame().GetActiveChildFrame();
        ASSERT_NE(child, nullptr);
        // A change of the document: the status bar's network chart selector switches its view.
        wxWindow* selector = wxWindow::FindWindowById(ID_STATUS_ND, Frame().GetStatusBar());
        ClickButton(selector, [&] { return child->GetViewClass() == 286; });
        ASSERT_TRUE(child->GetDocument().IsModified());

        const ScriptedMessages messages({c.answer});
        const wxPoint button = CloseButtonCentre(*Frame().GetClientWindow(), child);
        ASSERT_NE(button, wxDefaultPosition) << "the active tab shows no close button";
        ClickAt(button, [&] { return !messages.Texts().empty(); });
        FinishClosing();
        EXPECT_EQ(messages.Texts(), std::vector<std::string>{"Save changes to tabclose?"});
        const std::vector<CChildFrame*> open = Frame().GetChildFrames();
        EXPECT_EQ(open.empty(), c.closed);
        if (!c.closed) {
            ASSERT_EQ(open.size(), 1u);
            EXPECT_TRUE(open.front()->GetDocument().IsModified());
        }
        EXPECT_EQ(ReadFile(plan) != before, c.saved);
        for (CChildFrame* left : Frame().GetChildFrames())
            left->GetDocument().SetModifiedFlag(false);
    }
}

// The caption kept the name of the document before a click on another document's tab, and two
// documents of the same title showed the same tab text: windows of documents with the same
// title are numbered in the order they were opened.
TEST_F(FrameDocumentTabsTest, TheCaptionAndTabsFollowTheActiveDocument)
{
    CloseDocuments();
    const fs::path first = WritePlan(m_dir.path() / "a", "plan.tvs");
    const fs::path second = WritePlan(m_dir.path() / "b", "plan.tvs");
    const fs::path other = WritePlan(m_dir.path() / "c", "other.tvs");
    for (const fs::path& path : {first, second, other})
        ASSERT_NE(TheApp()->OpenDocumentFile(path.string(), false), nullptr);
    Pump(20);
    const std::vector<CChildFrame*> children = Frame().GetChildFrames();
    ASSERT_EQ(children.size(), 3u);
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"plan.tvs:1", "plan.tvs:2", "other.tvs"}));
    EXPECT_EQ(Caption(), "other.tvs - Torvanel");

    const struct {
        std::size_t tab;
        const char* caption;
    } clicks[] = {{0, "plan.tvs:1 - Torvanel"}, {1, "plan.tvs:2 - Torvanel"}, {2, "other.tvs - Torvanel"},
                  {0, "plan.tvs:1 - Torvanel"}};
    for (const auto& click : clicks) {
        SCOPED_TRACE(click.caption);
        ClickDocumentTab(children[click.tab]);
        EXPECT_EQ(Caption(), click.caption);
    }

    // With one of them closed the other is told apart from nothing.
    Frame().CloseDocumentFrame(children[0], false);
    FinishClosing();
    EXPECT_EQ(TabTexts(), (std::vector<std::string>{"plan.tvs", "other.tvs"}));
    ClickDocumentTab(children[1]);
    EXPECT_EQ(Caption(), "plan.tvs - Torvanel");
}

// The set-up question opened behind the maximised frame on a fresh profile, so the program
// seemed to hang; with no Microsoft Project installed (on this platform, always) it is not
// asked at all. With a version installed it is parented to the frame and shown above it.
TEST_F(FrameDocumentTabsTest, TheSetUpQuestionIsAskedOnlyWithAnInstalledVersionAndAboveTheFrame)
{
    CquenmarkApp& app = *TheApp();
    app.State().m_promptProjectSetup = 1;
    int asked = 0;
    app.m_setupPromptHook = [&] {
        ++asked;
        return 1;
    };
    app.PromptProjectSetup();
    EXPECT_EQ(asked, 0) << "asked with no version installed";
    EXPECT_EQ(app.State().m_promptProjectSetup, 1) << "the setting stays for a start that finds one";

    app.m_msProjectInstalled = [](int index) { return index == 11; };
    app.PromptProjectSetup();
    EXPECT_EQ(asked, 1);

    // The real dialog: on top, owned by the frame, and answered by a click on Cancel.
    app.m_setupPromptHook = nullptr;
    bool seen = false;
    std::function<void()> answer = [&] {
        auto* dialog = dynamic_cast<wxDialog*>(wxWindow::FindWindowById(372));
        if (!dialog || !dialog->IsShown()) {
            wxTheApp->CallAfter(answer);
            return;
        }
        seen = true;
        Pump();
        EXPECT_EQ(dialog->GetParent(), &Frame());
        EXPECT_TRUE(app.IsModalDialogOpen());
        EXPECT_EQ(dialog->GetLabel(), "Configure Microsoft Project?");
        ClickButton(dialog->FindWindow(wxID_CANCEL), [&] { return !dialog->IsModal(); });
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    };
    wxTheApp->CallAfter(answer);
    app.PromptProjectSetup();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(app.IsModalDialogOpen());
    EXPECT_EQ(app.State().m_promptProjectSetup, 1) << "Cancel keeps the question for the next start";
    app.m_msProjectInstalled = nullptr;
    app.State().m_promptProjectSetup = 0;
}

// A start without files only brings the program to the front: accepted also while a print
// preview holds the frame, where a file handed over is refused.
TEST_F(FrameDocumentTabsTest, AStartWithoutFilesIsAcceptedWhileTheFrameIsHeld)
{
    InstanceCommand activate;
    activate.verb = InstanceCommand::Activate;
    InstanceCommand open;
    open.verb = InstanceCommand::Open;
    open.path = WritePlan(m_dir.path(), "held.tvs").string();
    Frame().SetPrintPreviewMode(true);
    EXPECT_TRUE(TheApp()->OnInstanceCommand(activate));
    EXPECT_FALSE(TheApp()->OnInstanceCommand(open));
    Pump();
    Frame().SetPrintPreviewMode(false);
    EXPECT_TRUE(Frame().IsShown());
}
