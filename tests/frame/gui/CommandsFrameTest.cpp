// Commands in the real frame under Xvfb, on the imported sample plan in each view: the frame's
// update rule on the ribbon (a disabled command drawn grey, an enabled one always running a
// handler) and in the ribbon's drop-down menus, the chart views' context menus raised by real
// right clicks, the accelerator keys pressed for real, and the ribbon's labels.
#include "FrameGuiInput.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "network/ui/NetworkViewWindow.h"
#include "network/ProjectNetworkView.h"
#include "platform/CommandIds.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/GridHostWindow.h"
#include "frame/ChildFrame.h"
#include "frame/MainFrame.h"
#include "frame/QuenmarkApp.h"
#include "frame/RibbonLayout.h"
#include "support/PopupMenuWatch.h"
#include "support/TestSupport.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "viewstyles/ViewManager.h"
#include "vandrel/ChartProtocol.h"
#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/statusbr.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

using framegui::Pump;

CMainFrame& Frame() { return *TheApp()->GetMainFrame(); }

struct SViewCase {
    const char* name;
    int selector; // the status bar's view selector
};
const SViewCase kViews[] = {{"WBS chart", ID_STATUS_WBS},     {"network chart", ID_STATUS_ND},
                            {"task sheet", ID_STATUS_SHEET}, {"Gantt chart", ID_STATUS_GANTT},
                            {"Kanban board", ID_STATUS_KANBAN}};

// Counts the toolkit's assertions while it lives instead of showing them.
class AssertionCounter
{
public:
    AssertionCounter()
    {
        s_messages.clear();
        m_previous = wxSetAssertHandler([](const wxString& file, int line, const wxString&, const wxString& condition,
                                           const wxString& message) {
            s_messages.push_back(file.utf8_string() + "(" + std::to_string(line) + "): " + condition.utf8_string() + " " +
                                 message.utf8_string());
        });
    }
    ~AssertionCounter() { wxSetAssertHandler(m_previous); }
    const std::vector<std::string>& Messages() const { return s_messages; }

private:
    static inline std::vector<std::string> s_messages;
    wxAssertHandler_t m_previous = nullptr;
};

// Answers every modal dialog with Cancel before it shows (file choosers, the Options sheet,
// About ...), so that a command can run without anyone at the screen.
class CancelEveryDialog : public wxModalDialogHook
{
public:
    CancelEveryDialog() { Register(); }
    ~CancelEveryDialog() override { Unregister(); }

protected:
    int Enter(wxDialog*) override { return wxID_CANCEL; }
    void Exit(wxDialog*) override {}
};

// Every command id the ribbon, its menus, the File menu and the quick access bar carry.
void CollectIds(const std::vector<RibbonItem>& items, std::set<int>& ids)
{
    for (const RibbonItem& item : items) {
        if (item.id != 0)
            ids.insert(item.id);
        CollectIds(item.menu, ids);
    }
}
std::set<int> RibbonCommandIds()
{
    std::set<int> ids;
    for (const RibbonCategory& category : RibbonCategories())
        for (const RibbonPanel& panel : category.panels)
            CollectIds(panel.items, ids);
    CollectIds(FileMenuItems(), ids);
    CollectIds(QuickAccessItems(), ids);
    return ids;
}

// The ribbon's button bars, panels and pages, depth first.
template <class Window>
void FindAll(wxWindow* window, std::vector<Window*>& found)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* match = dynamic_cast<Window*>(child))
            found.push_back(match);
        FindAll(child, found);
    }
}

// The button bar of the shown pages that holds the command's button.
wxRibbonButtonBar* BarOf(int id)
{
    std::vector<wxRibbonButtonBar*> bars;
    FindAll(Frame().GetRibbon(), bars);
    for (wxRibbonButtonBar* bar : bars)
        if (bar->GetItemById(id) && bar->IsShownOnScreen())
            return bar;
    return nullptr;
}

// The darkest grey level (0 black, 255 white) of the screen within a rectangle.
int DarkestLevel(const wxRect& screen)
{
    int darkest = 255;
    for (int y = screen.y; y < screen.GetBottom(); ++y)
        for (std::uint32_t colour : framegui::ScreenRun(wxPoint(screen.x, y), screen.width)) {
            const int level = static_cast<int>(((colour & 0xFF) + ((colour >> 8) & 0xFF) + ((colour >> 16) & 0xFF)) / 3);
            darkest = std::min(darkest, level);
        }
    return darkest;
}

class CommandsFrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const fs::path sample = tvtest::CorpusDir() / "mspdi" / "sample.xml";
        if (tvtest::CorpusDir().empty() || !fs::exists(sample))
            GTEST_SKIP() << "the corpus folder is absent: no imported plan to work on";
        m_sample = sample.string();
        OpenSample();
    }
    void TearDown() override
    {
        CloseDocuments();
        TheApp()->NewDocument();
        Pump();
    }
    void CloseDocuments()
    {
        for (CChildFrame* child : Frame().GetChildFrames()) {
            child->GetDocument().SetModifiedFlag(false);
            Frame().CloseDocumentFrame(child, false);
        }
        Pump();
    }
    void OpenSample()
    {
        CloseDocuments();
        ASSERT_NE(TheApp()->OpenDocumentFile(m_sample, true), nullptr);
        Pump();
    }
    CChildFrame* Child() { return Frame().GetActiveChildFrame(); }
    // The sample plan shown in the view of the selector; opened again when a command closed it,
    // switched again when a command switched the view.
    void ShowView(int selector)
    {
        if (!Child() || Child() != m_child || Frame().GetChildFrames().size() != 1) {
            OpenSample();
            m_child = Child();
            m_selector = 0;
        }
        const std::string shown = Child()->GetDocument().GetViewManager().GetCurrentViewName();
        if (selector == m_selector && shown == m_viewName)
            return;
        Frame().Execute(selector);
        Pump();
        m_selector = selector;
        m_viewName = Child()->GetDocument().GetViewManager().GetCurrentViewName();
    }
    std::string m_sample;
    int m_selector = 0;           // the view last shown,
    CChildFrame* m_child = nullptr; // in the window of the sample plan,
    std::string m_viewName;       // under this name
};

} // namespace

// Every command of the ribbon, in every view: the ribbon draws it as the frame's update rule
// says, and an enabled one runs a handler. Before, the rule was right but a disabled button's
// label was drawn as an enabled one's, so Insert, Delete and Task Info looked usable.
TEST_F(CommandsFrameTest, EveryEnabledRibbonCommandRunsAHandlerInEveryView)
{
    CancelEveryDialog dialogs;
    AssertionCounter assertions;
    // Exit ends the program and Check For Updates asks the network.
    const std::set<int> skipped = {ID_APP_EXIT, ID_FILE_CHECK_UPDATES};
    for (const SViewCase& view : kViews) {
        SCOPED_TRACE(view.name);
        for (int id : RibbonCommandIds()) {
            if (skipped.count(id))
                continue;
            SCOPED_TRACE(id);
            ShowView(view.selector);
            Frame().UpdateCommandStates();
            const bool enabled = Frame().QueryCommand(id).m_enabled;
            if (BarOf(id)) {
                EXPECT_EQ(Frame().IsRibbonButtonEnabled(id), enabled) << "the button is drawn as the rule says";
            }
            if (enabled) {
                EXPECT_TRUE(Frame().Execute(id)) << "an enabled command runs a handler";
            }
            Pump(2);
            if (wxFindReplaceDialog* find = Frame().GetFindDialog())
                find->Close();
        }
    }
    EXPECT_EQ(assertions.Messages(), std::vector<std::string>{});
}

// A disabled ribbon button's label is grey, an enabled one's dark. Before, both were drawn in
// the same dark colour.
TEST_F(CommandsFrameTest, ADisabledRibbonButtonIsDrawnGrey)
{
    ShowView(ID_STATUS_WBS);
    Frame().GetRibbon()->SetActivePage(static_cast<size_t>(1)); // Home
    Frame().UpdateCommandStates();
    Frame().Raise();
    // The pointer rests on the status bar: a hovered button would wear its frame.
    wxUIActionSimulator().MouseMove(Frame().GetStatusBar()->GetScreenRect().GetPosition() + wxPoint(10, 5));
    Pump(20);
    struct SButton {
        int id;
        bool enabled;
    };
    // Copy works on the current box; Delete, Task Info and Cut have no handler in the chart yet.
    const SButton buttons[] = {{ID_EDIT_COPY, true}, {ID_EDIT_DELETE_TASK, false}, {ID_EDIT_TASKINFO, false}, {ID_EDIT_CUT, false}};
    for (const SButton& button : buttons) {
        SCOPED_TRACE(button.id);
        ASSERT_EQ(Frame().QueryCommand(button.id).m_enabled, button.enabled);
        wxRibbonButtonBar* bar = BarOf(button.id);
        ASSERT_NE(bar, nullptr);
        bar->Refresh();
        bar->Update();
        Pump();
        // The label: right of the small button's 16-pixel picture, within the button's edges.
        wxRect rect = bar->GetItemRect(button.id);
        ASSERT_FALSE(rect.IsEmpty());
        rect.x += 24;
        rect.width -= 24;
        rect.Deflate(0, 2);
        rect.SetPosition(bar->ClientToScreen(rect.GetPosition()));
        const int darkest = DarkestLevel(rect);
        if (button.enabled) {
            EXPECT_LT(darkest, 80);
        } else {
            EXPECT_GT(darkest, 100);
        }
    }
}

// A drop-down menu of the ribbon offers its commands with the frame's update rule. Before, a
// menu button without a command of its own ("Select", "Fill", "Reset", "Bar Text") opened no
// menu at all, and every menu's commands were offered enabled.
TEST_F(CommandsFrameTest, RibbonDropDownsOpenWithTheirCommandsGreyedByTheRule)
{
    ShowView(ID_STATUS_SHEET);
    Frame().GetRibbon()->SetActivePage(static_cast<size_t>(1)); // Home
    Pump(20);
    // The Home page's "Select" follows Delete and Task Info in the Tasks panel.
    wxRibbonButtonBar* bar = BarOf(ID_EDIT_TASKINFO);
    ASSERT_NE(bar, nullptr);
    wxRibbonButtonBarButtonBase* select = bar->GetItem(3);
    ASSERT_NE(select, nullptr);
    const int selectId = bar->GetItemId(select);
    std::vector<std::pair<int, std::string>> expected;
    for (const auto& [id, text] : Frame().PrepareDropDown(selectId))
        expected.emplace_back(id, text);
    ASSERT_EQ(expected.size(), 6u);
    EXPECT_EQ(expected.front(), (std::pair<int, std::string>{ID_SELECT_ALL, "All"}));

    AssertionCounter assertions;
    tvtest::PopupMenuWatch menu(*bar);
    const wxRect rect = bar->GetItemRect(selectId);
    framegui::ClickAt(bar->ClientToScreen(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2)),
                      [&] { return menu.Opened(); });
    const auto& shown = menu.Items();
    ASSERT_EQ(shown.size(), expected.size()) << "the menu opened with the layout's items";
    for (std::size_t i = 0; i < shown.size(); ++i) {
        SCOPED_TRACE(expected[i].second);
        EXPECT_EQ(shown[i].first, expected[i].second);
        EXPECT_EQ(shown[i].second, Frame().QueryCommand(expected[i].first).m_enabled);
    }
    EXPECT_EQ(assertions.Messages(), std::vector<std::string>{});
}

// A right click on a box of each chart view raises no assertion of the toolkit; in the WBS
// chart the box's menu shows its commands as the frame's rule says and a chosen command runs.
// Before, the WBS chart's menu raised 23 assertions (item ids above 32,767), one dialog each.
TEST_F(CommandsFrameTest, ARightClickOnABoxRaisesNoAssertionInAnyChartView)
{
    const SViewCase charts[] = {kViews[0], kViews[1], kViews[3], kViews[4]};
    for (const SViewCase& view : charts) {
        SCOPED_TRACE(view.name);
        ShowView(view.selector);
        Frame().Raise();
        Pump(10);
        // The point: the current box of a chart; the middle of the Gantt chart's pane.
        wxWindow* target = nullptr;
        wxPoint point;
        CZEZadoView* chartView = nullptr;
        if (CWBSViewWindow* wbs = Child()->GetWBSView())
            target = wbs, chartView = &wbs->View();
        else if (CNetworkViewWindow* network = Child()->GetNetworkView())
            target = network, chartView = &network->View();
        if (chartView) {
            ChartRect box;
            ASSERT_NE(chartView->GetCurrentItem(), 0u);
            ASSERT_TRUE(chartView->Chart().GetItemRect(-1, chartView->GetCurrentItem(), box));
            point = target->ClientToScreen(wxPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2));
        } else {
            std::vector<tvplatform::ChartHostWindow*> panes;
            FindAll(Child()->GetSheetView(), panes);
            ASSERT_EQ(panes.size(), 1u);
            target = panes.front();
            ASSERT_TRUE(target->IsShownOnScreen());
            point = target->GetScreenRect().GetPosition() + target->GetSize() / 2;
        }

        AssertionCounter assertions;
        tvtest::PopupMenuWatch menu(*target, "Copy");
        if (wxTheClipboard->Open()) {
            wxTheClipboard->Clear();
            wxTheClipboard->Close();
        }
        const int before = Child()->GetDocument().GetActionManager().GetCount();
        wxUIActionSimulator mouse;
        mouse.MouseMove(point);
        Pump();
        mouse.MouseClick(wxMOUSE_BTN_RIGHT);
        Pump(40);
        EXPECT_EQ(assertions.Messages(), std::vector<std::string>{});
        EXPECT_EQ(Child()->GetDocument().GetActionManager().GetCount(), before);
        // The Gantt pane opens a menu of its own: its Gantt or task menu.
        if (Child()->GetSheetView())
            EXPECT_TRUE(menu.Opened()) << "the pane's menu opened";
        if (!Child()->GetWBSView())
            continue;
        const auto& items = menu.Items();
        ASSERT_TRUE(menu.Opened()) << "the box menu opened";
        struct SEntry {
            const char* label;
            int id;
        };
        const SEntry entries[] = {{"Insert Task After", ID_EDIT_INSERT_AFTER}, {"Delete", ID_EDIT_DELETE_TASK},
                                  {"Cut", ID_EDIT_CUT}, {"Copy", ID_EDIT_COPY}};
        for (const SEntry& entry : entries) {
            SCOPED_TRACE(entry.label);
            const auto found = std::find_if(items.begin(), items.end(), [&](const auto& item) { return item.first == entry.label; });
            ASSERT_NE(found, items.end());
            EXPECT_EQ(found->second, Frame().QueryCommand(entry.id).m_enabled);
        }
        // The chosen Copy reached the view: the current box's task is on the clipboard.
        wxTextDataObject text;
        ASSERT_TRUE(wxTheClipboard->Open());
        EXPECT_TRUE(wxTheClipboard->GetData(text));
        wxTheClipboard->Close();
        EXPECT_EQ(text.GetText().utf8_string().rfind("First Task", 0), 0u) << text.GetText().utf8_string();
    }
}

// The Tasks pane's commands reach the view of the active document window under the frame's
// rule: a command the view takes runs, one it does not take does nothing, and a view of another
// window takes none. Before, they were sent to the view's window, which no chart or sheet view
// has: every command of the pane's menu and keys did nothing.
TEST_F(CommandsFrameTest, TheTasksPanesCommandsReachTheActiveView)
{
    ShowView(ID_STATUS_WBS);
    ASSERT_FALSE(Child()->GetDocument().GetViews().empty());
    CView* view = Child()->GetDocument().GetViews().front();
    EXPECT_TRUE(Frame().IsViewCommandEnabled(view, ID_EDIT_COPY));
    EXPECT_FALSE(Frame().IsViewCommandEnabled(view, ID_EDIT_DELETE_TASK));
    if (wxTheClipboard->Open()) {
        wxTheClipboard->Clear();
        wxTheClipboard->Close();
    }
    Frame().RunViewCommand(view, ID_EDIT_COPY);
    wxTextDataObject text;
    ASSERT_TRUE(wxTheClipboard->Open());
    EXPECT_TRUE(wxTheClipboard->GetData(text));
    wxTheClipboard->Close();
    EXPECT_EQ(text.GetText().utf8_string().rfind("First Task", 0), 0u) << text.GetText().utf8_string();

    TheApp()->NewDocument();
    Pump();
    ASSERT_NE(&Child()->GetDocument(), &m_child->GetDocument());
    EXPECT_FALSE(Frame().IsViewCommandEnabled(view, ID_EDIT_COPY));
}

// The keys of the accelerator table undo and redo in every view: Ctrl+Z undoes, Ctrl+Y and
// Ctrl+Shift+Z redo. The change undone is a switch of the view, as a user makes it with the
// status bar's selectors, so that the view window that had the keyboard is gone after it.
// Before, only the quick access bar's Redo redid: the new view had no focus and the keys
// reached nothing.
TEST_F(CommandsFrameTest, TheUndoAndRedoKeysWorkInEveryView)
{
    const std::size_t count = std::size(kViews);
    for (std::size_t i = 0; i < count; ++i) {
        const SViewCase& from = kViews[i];
        const SViewCase& to = kViews[(i + 1) % count];
        SCOPED_TRACE(std::string(from.name) + " to " + to.name);
        ShowView(from.selector);
        const std::string before = Child()->GetDocument().GetViewManager().GetCurrentViewName();
        Frame().Raise();
        wxUIActionSimulator input;
        wxWindow* selector = wxWindow::FindWindowById(to.selector, Frame().GetStatusBar());
        ASSERT_NE(selector, nullptr);
        framegui::ClickButton(selector, [&] { return Child()->GetDocument().GetViewManager().GetCurrentViewName() != before; });
        const std::string after = Child()->GetDocument().GetViewManager().GetCurrentViewName();
        ASSERT_NE(after, before);
        // The pointer rests over the new view, where the user looks.
        input.MouseMove(Child()->GetScreenRect().GetPosition() + Child()->GetSize() / 2);
        Pump(10);
        struct SKey {
            const char* name;
            char key;
            int modifiers;
            bool undone;
        };
        const SKey presses[] = {{"Ctrl+Z", 'z', wxMOD_CONTROL, true},
                                {"Ctrl+Y", 'y', wxMOD_CONTROL, false},
                                {"Ctrl+Z again", 'z', wxMOD_CONTROL, true},
                                {"Ctrl+Shift+Z", 'z', wxMOD_CONTROL | wxMOD_SHIFT, false}};
        for (const SKey& press : presses) {
            SCOPED_TRACE(press.name);
            const std::string expected = press.undone ? before : after;
            input.Char(press.key, press.modifiers);
            for (int wait = 0; wait < 40 && Child()->GetDocument().GetViewManager().GetCurrentViewName() != expected; ++wait)
                Pump(2);
            EXPECT_EQ(Child()->GetDocument().GetViewManager().GetCurrentViewName(), expected);
        }
        m_selector = 0; // the view shown is the next one's
    }
}

// Every panel's label fits its panel, and the ribbon's texts are spelt right. Before, the
// labels of "Customize" and "Trace Dependencies" were cut to "Custon" and "Trace Depender",
// and the View page offered "Horizonal Split".
TEST_F(CommandsFrameTest, RibbonLabelsFitTheirPanels)
{
    wxRibbonBar& ribbon = *Frame().GetRibbon();
    const wxFont font = ribbon.GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT);
    std::vector<wxRibbonPanel*> panels;
    FindAll(&ribbon, panels);
    ASSERT_GT(panels.size(), 20u);
    for (std::size_t page = 1; page < ribbon.GetPageCount(); ++page)
        ribbon.ShowPage(page, true); // every context's page, so that each is laid out
    ribbon.Realise();
    Pump();
    wxClientDC dc(&ribbon);
    dc.SetFont(font);
    for (wxRibbonPanel* panel : panels) {
        const wxString label = panel->GetLabel();
        SCOPED_TRACE(label.utf8_string());
        EXPECT_GE(panel->GetSize().x, dc.GetTextExtent(label).x + 7);
    }
    Frame().ShowRibbonContextCategory(ID_CONTEXT_FORMAT_WBS);
    ShowView(ID_STATUS_SHEET);
    ShowView(ID_STATUS_WBS);

    std::vector<std::string> texts;
    for (const RibbonCategory& category : RibbonCategories())
        for (const RibbonPanel& panel : category.panels) {
            texts.push_back(panel.name);
            for (const RibbonItem& item : panel.items)
                texts.push_back(item.text);
        }
    for (const char* typo : {"Horizonal", "Arrangment"})
        for (const std::string& text : texts)
            EXPECT_EQ(text.find(typo), std::string::npos) << text;
}
