/*
 * Tests the options sheet at two levels. The OptionsLogic tests call free functions with tables of
 * input and expected output and need no window. The fixture tests build a real sheet over an
 * application state, an optional document, scripted message boxes and a folder scanner fed from a
 * table. They change controls found by id, call AcceptPages and then StoreSettings, and compare
 * the application state, the project settings and the count of done actions. The schedule page
 * tests add a profile recorder, which has to be in place before a sheet is opened because the
 * sheet takes its services at construction.
 */
#include "shell/ui/OptionsAdvancedPage.h"
#include "shell/ui/OptionsViewsPage.h"
#include "shell/ui/ProjectPropertiesSheet.h"
#include "shell/ui/ScheduleSettingsPage.h"
#include "shell/ui/StaticFilespec.h"
#include "shell/ui/SummaryInfoPage.h"

#include "document/DocumentFixture.h"
#include "platform/AppServices.h"
#include "platform/UiServices.h"
#include "shell/ApplicationState.h"
#include "support/WxTestApp.h"

#include <wx/bookctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include <filesystem>
#include <map>

namespace {

// The order counts: the tests compare this whole vector with VL_EXTERNAL. It has no entry for swim
// lanes.
const std::vector<std::string> kDefaultNames = {"Default WBS View", "Default Network View", "Default Sheet View",
                                                 "Default Gantt View", "Default Kanban View"};

// Selection -1 asks for every page that applies, and 0 to 2 ask for a single page. Without a
// document the Properties and Schedule pages drop out, so selections 1 and 2 then give an empty
// list and not some other page.
TEST(OptionsLogic, PagesBySelectionAndDocument)
{
    struct Case {
        int selection;
        bool document;
        std::vector<int> pages;
    };
    const Case cases[] = {
        {-1, false, {OPTIONS_FILES_VIEWS, OPTIONS_ADVANCED}},
        {-1, true, {OPTIONS_FILES_VIEWS, OPTIONS_PROPERTIES, OPTIONS_SCHEDULE, OPTIONS_ADVANCED}},
        {0, true, {OPTIONS_FILES_VIEWS}},
        {1, true, {OPTIONS_PROPERTIES}},
        {1, false, {}},
        {2, true, {OPTIONS_SCHEDULE}},
        {2, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection << " " << c.document);
        EXPECT_EQ(OptionsPagesFor(c.selection, c.document), c.pages);
    }
}

TEST(OptionsLogic, ViewsGoIntoListsByKindAndEmptyListsGetDefaults)
{
    // The second vector runs parallel to the first: the kind at index i belongs to the name at
    // index i. With no views at all, each single-kind list receives one default name.
    const ViewNameLists none = SortViewsIntoLists({}, {});
    EXPECT_EQ(none[VL_WBS], std::vector<std::string>{"Default WBS View"});
    EXPECT_EQ(none[VL_MS_PROJECT], std::vector<std::string>{"Default WBS View"});
    EXPECT_EQ(none[VL_TASK_SHEET], std::vector<std::string>{"Default Sheet View"});
    // WBS and MS Project share one default, yet the collecting list holds it once: five names, not
    // six.
    EXPECT_EQ(none[VL_EXTERNAL], kDefaultNames);

    // One view of each kind: 0 goes to both WBS and MS Project, 1 to Network, 2 to Task Sheet, 3
    // to Gantt and 5 to Kanban. Kind 4, "L", has no list of its own here and appears in
    // VL_EXTERNAL alone, which keeps the input order.
    const ViewNameLists some = SortViewsIntoLists({"W", "N", "S", "G", "L", "K"}, {0, 1, 2, 3, 4, 5});
    EXPECT_EQ(some[VL_WBS], std::vector<std::string>{"W"});
    EXPECT_EQ(some[VL_MS_PROJECT], std::vector<std::string>{"W"});
    EXPECT_EQ(some[VL_NETWORK], std::vector<std::string>{"N"});
    EXPECT_EQ(some[VL_TASK_SHEET], std::vector<std::string>{"S"});
    EXPECT_EQ(some[VL_GANTT], std::vector<std::string>{"G"});
    EXPECT_EQ(some[VL_KANBAN], std::vector<std::string>{"K"});
    EXPECT_EQ(some[VL_EXTERNAL], (std::vector<std::string>{"W", "N", "S", "G", "L", "K"}));

    // Only swim lanes: every other list gets its default, and all of them join the last list.
    const ViewNameLists lanes = SortViewsIntoLists({"L"}, {4});
    // Found views come first and the defaults follow, so the expected list is "L" and then the
    // five default names.
    std::vector<std::string> external = {"L"};
    external.insert(external.end(), kDefaultNames.begin(), kDefaultNames.end());
    EXPECT_EQ(lanes[VL_EXTERNAL], external);
}

TEST(OptionsLogic, StoredNamesFallbacksAndMinutes)
{
    struct Case {
        std::vector<std::string> list;
        std::string stored;
        int which;
        int selected;
    };
    // A stored name that is in the list wins. Otherwise the fallback depends on which list is
    // asked: "Gone" falls back to "WBS Planning View" at index 1 for VL_WBS, but the same two
    // names hold no fallback for VL_MS_PROJECT, which gives -1. An empty stored name takes the
    // fallback too.
    const Case cases[] = {
        {{"A", "WBS Planning View"}, "A", VL_WBS, 0},
        {{"A", "WBS Planning View"}, "Gone", VL_WBS, 1},
        {{"A", "WBS Planning View"}, "Gone", VL_MS_PROJECT, -1},
        {{"Gantt View"}, "Gone", VL_GANTT, 0},
        {{"Task Sheet View"}, "", VL_EXTERNAL, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored + " " + std::to_string(c.which));
        EXPECT_EQ(SelectViewName(c.list, c.stored, c.which), c.selected);
    }
    // Items of the view type choice are not in the order of the kinds: kind 2 sits at item 4 and
    // kind 4 at item 0. OkStoresTheSettingsAndOneProjectInformationAction uses the same mapping in
    // the other direction.
    EXPECT_EQ(ViewTypeItemOfKind(2), 4);
    EXPECT_EQ(ViewTypeItemOfKind(4), 0);

    struct Minutes {
        const char* text;
        bool valid;
        int value;
    };
    // Whole numbers from 1 to 30 pass, and blanks around the number are tolerated. Trailing
    // letters, a sign below zero and empty text are refused. After a refusal value holds 0, which
    // is also what it holds before the call.
    const Minutes minutes[] = {{"1", true, 1}, {" 30 ", true, 30}, {"0", false, 0}, {"31", false, 0},
                               {"", false, 0}, {"5x", false, 0},   {"-3", false, 0}};
    for (const Minutes& m : minutes) {
        SCOPED_TRACE(m.text);
        int value = 0;
        EXPECT_EQ(ParseAutoRecoverMinutes(m.text, value), m.valid);
        EXPECT_EQ(value, m.value);
    }
    // Stepping stops at the ends of the range and does not wrap: 30 up stays 30, 1 down stays 1,
    // while 5 up gives 6.
    EXPECT_EQ(StepAutoRecoverMinutes(30, 1), 30);
    EXPECT_EQ(StepAutoRecoverMinutes(1, -1), 1);
    EXPECT_EQ(StepAutoRecoverMinutes(5, 1), 6);
}

// The sheet over an application state and a document, with scripted message boxes and a
// scanner that lists views from a table by folder.
class OptionsSheetTest : public DocumentTest
{
protected:
    OptionsSheetTest()
    {
        // The folder "/views" is the one m_scan knows. "Missing View" is not among its names, so
        // the WBS list has to fall back, while "Gantt View" is found as stored. The interval of 5
        // is what the Cancel test expects to see unchanged.
        m_app.m_templateFolder = "/views";
        m_app.m_documentFolder = "/docs";
        m_app.m_defaultViewNames[CApplicationState::DV_WBS] = "Missing View";
        m_app.m_defaultViewNames[CApplicationState::DV_GANTT] = "Gantt View";
        m_app.m_autoRecoverInterval = 5;
        Records().Settings().SetTitle("Plan");
        Records().Settings().SetAuthor("Ann");
    }
    ~OptionsSheetTest() override
    {
        // This body runs before the members and the DocumentTest base are destroyed, so the sheet
        // goes while the state and the document it refers to still exist. Deleting null is
        // harmless when no sheet is open.
        delete m_sheet;
    }

    // Builds the sheet and fills its controls from the settings, so a test can edit them at once.
    // A null document leaves out the document's pages, and selection -1 shows all that apply. The
    // assignment overwrites m_sheet, so a test that opens a second sheet deletes the first one
    // itself.
    CProjectPropertiesSheet& Open(CProjectDocument* document, int selection = -1)
    {
        m_sheet = new CProjectPropertiesSheet(nullptr, m_app, CProjectServices(nullptr, m_ui, *m_profile), document, 0,
                                              selection, m_scan);
        m_sheet->LoadFromSettings();
        return *m_sheet;
    }
    // The cast is unchecked: id must name a wxChoice in the sheet that is open now.
    wxChoice& List(int id) { return *static_cast<wxChoice*>(m_sheet->FindWindow(id)); }
    std::vector<std::string> Items(int id)
    {
        std::vector<std::string> items;
        for (const wxString& item : List(id).GetStrings())
            items.push_back(item.utf8_string());
        return items;
    }
    std::string Selected(int id) { return List(id).GetStringSelection().utf8_string(); }

    tvplatform::ScriptedUiServices m_ui;
    // A pointer rather than a reference, so that a derived fixture can exchange the profile in its
    // constructor. Open dereferences it, and a change after that does not reach the open sheet.
    tvplatform::IAppServices* m_profile = &tvplatform::NoAppServices(); // what the sheet's pages write to
    CApplicationState m_app;
    // Stands in for reading a directory. For a folder other than "/views" it leaves both vectors
    // as they came, which the tests use as a folder without views. The table has two WBS views,
    // one Gantt and one Network view, so the Task Sheet and Kanban lists have to take their
    // defaults.
    ViewFolderScanner m_scan = [](const std::string& folder, std::vector<std::string>& names, std::vector<int>& kinds) {
        if (folder == "/views") {
            names = {"WBS Planning View", "Plain WBS", "Gantt View", "Network Chart View"};
            kinds = {0, 0, 3, 1};
        }
    };
    CProjectPropertiesSheet* m_sheet = nullptr;
};

TEST_F(OptionsSheetTest, PagesFollowTheDocument)
{
    struct Case {
        bool document;
        std::vector<std::string> captions;
    };
    const Case cases[] = {{false, {"Files && Views", "Advanced"}},
                          {true, {"Files && Views", "Properties", "Settings", "Advanced"}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.document);
        // Null on the first pass; on the second it removes the sheet of the case before.
        delete m_sheet;
        Open(c.document ? &Doc() : nullptr);
        wxBookCtrlBase* book = m_sheet->GetBookCtrl();
        ASSERT_EQ(book->GetPageCount(), c.captions.size());
        EXPECT_EQ(m_sheet->GetTitle(), "Options");
        // The two page getters return null when the sheet was built without a document, so callers
        // have to check them.
        EXPECT_EQ(m_sheet->GetSummaryPage() != nullptr, c.document);
        EXPECT_EQ(m_sheet->GetSchedulePage() != nullptr, c.document);
        for (std::size_t i = 0; i < c.captions.size(); ++i) {
            wxString shown = book->GetPageText(i);
            // Both texts are reduced from "&&" to "&", so the comparison holds whether the book
            // returns the caption escaped or plain.
            shown.Replace("&&", "&");
            wxString expected = wxString::FromUTF8(c.captions[i]);
            expected.Replace("&&", "&");
            EXPECT_EQ(shown, expected) << i;
        }
    }
}

TEST_F(OptionsSheetTest, ListsShowTheFoldersViewsAndTheStoredOrFallbackNames)
{
    Open(nullptr);
    EXPECT_EQ(Items(1012), (std::vector<std::string>{"WBS Planning View", "Plain WBS"}));
    // "Missing View" is in no file: the fallback is selected.
    EXPECT_EQ(Selected(1012), "WBS Planning View");
    // The MS Project list holds no "WBS Chart View": nothing is selected.
    EXPECT_EQ(List(447).GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Selected(448), "Gantt View");
    // The scanner reports no view of kind 5, so this list shows its default although the folder
    // does hold other views.
    EXPECT_EQ(Items(449), std::vector<std::string>{"Default Kanban View"});
    // Filling the lists announces itself once in the status bar and then puts "Ready" back.
    EXPECT_EQ(m_ui.statusTexts, (std::vector<std::string>{"Composing list of available views", "Ready"}));

    // A folder without views, taken after Yes: every list holds the default names.
    m_sheet->GetViewsPage()->SetFolderChooser([](const std::string& title, std::string& folder) {
        EXPECT_EQ(title, "Choose the folder containing initial Views:");
        EXPECT_EQ(folder, "/views");
        folder = "/empty";
        return true;
    });
    // Answers are queued before the call because BrowseViews shows its box and reads the answer
    // before it returns. No keeps the old folder's lists, so the WBS list still has its two names;
    // Yes takes the empty folder.
    m_ui.QueueAnswer(tvplatform::IDNO);
    m_sheet->GetViewsPage()->BrowseViews();
    EXPECT_EQ(Items(1012).size(), 2u);
    m_ui.QueueAnswer(tvplatform::IDYES);
    m_sheet->GetViewsPage()->BrowseViews();
    ASSERT_EQ(m_ui.boxes.size(), 2u);
    EXPECT_EQ(m_ui.boxes[0].text, "No Views were found in this folder.\n\nWould you like to use this folder anyway?");
    EXPECT_EQ(m_ui.boxes[0].style, tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION);
    // The two arrays run in parallel, list id and expected default. Lists 1012 and 447 share the
    // WBS default.
    const int lists[] = {1012, 447, 442, 448, 449, 446};
    const char* defaults[] = {"Default WBS View",   "Default WBS View",    "Default Network View",
                              "Default Gantt View", "Default Kanban View", "Default Sheet View"};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(lists[i]);
        EXPECT_EQ(Items(lists[i]), std::vector<std::string>{defaults[i]});
    }
    EXPECT_EQ(Items(445), kDefaultNames);
    // The folder is read from the page because StoreSettings has not run, so the choice is not yet
    // expected in m_app.
    EXPECT_EQ(m_sheet->GetViewsPage()->GetValues().templateFolder, "/empty");
}

TEST_F(OptionsSheetTest, OkStoresTheSettingsAndOneProjectInformationAction)
{
    Open(&Doc());
    // ChangeValue sets the text without sending a text event, so what AcceptPages and
    // StoreSettings see is read from the control itself.
    static_cast<wxTextCtrl*>(m_sheet->FindWindow(203))->ChangeValue("/other docs");
    List(1013).SetSelection(4); // Task Sheet
    m_sheet->GetSummaryPage()->GetEdit(CProjectInfoAction::TEXT_SUBJECT)->ChangeValue("a\tb");
    // Taken after the edits and before OK, so the difference counts just what accepting and
    // storing record.
    const int before = Doc().GetActionManager().GetDoneCount();
    ASSERT_TRUE(m_sheet->AcceptPages());
    m_sheet->StoreSettings();
    EXPECT_EQ(m_app.m_documentFolder, "/other docs");
    EXPECT_EQ(m_app.m_lastFolder, "/other docs");
    // Item 4 of the choice is kind 2: the stored number is the kind, not the position in the list.
    EXPECT_EQ(m_app.m_defaultViewType, 2);
    // The fallback that was merely displayed replaces the stored "Missing View", although this
    // test never touched the WBS list.
    EXPECT_EQ(m_app.m_defaultViewNames[CApplicationState::DV_WBS], "WBS Planning View");
    EXPECT_EQ(m_app.m_templateFolder, "/views");
    // The tab typed into the subject is stored as a space.
    EXPECT_EQ(Records().Settings().GetSubject(), "a b");
    EXPECT_EQ(Records().Settings().GetTitle(), "Plan");
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), before + 1);
    EXPECT_EQ(UndoText().find("Project Information") != std::string::npos, true) << UndoText();

    // OK without changes still records one action, with or without the Properties page.
    for (int selection : {-1, 0}) {
        SCOPED_TRACE(selection);
        delete m_sheet;
        Open(&Doc(), selection);
        // Counted anew for each sheet, so the expected increase of one belongs to this pass alone.
        const int count = Doc().GetActionManager().GetDoneCount();
        ASSERT_TRUE(m_sheet->AcceptPages());
        m_sheet->StoreSettings();
        EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), count + 1);
        // With selection 0 there is no Properties page to supply the subject, and the value stored
        // earlier has to survive.
        EXPECT_EQ(Records().Settings().GetSubject(), "a b");
    }
}

TEST_F(OptionsSheetTest, MinutesOutsideTheRangeAreRefusedAndCancelChangesNothing)
{
    Open(&Doc());
    wxTextCtrl* minutes = m_sheet->GetAdvancedPage()->GetMinutesEdit();
    struct Case {
        const char* text;
        bool accepted;
    };
    const Case cases[] = {{"0", false}, {"31", false}, {"abc", false}, {"30", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared for each case, so the count covers one AcceptPages call: a refusal shows exactly
        // one message and an accepted value shows none.
        m_ui.boxes.clear();
        minutes->ChangeValue(c.text);
        EXPECT_EQ(m_sheet->AcceptPages(), c.accepted);
        EXPECT_EQ(m_ui.boxes.size(), c.accepted ? 0u : 1u);
    }
    EXPECT_EQ(m_ui.boxes.size(), 0u);
    minutes->ChangeValue("0");
    m_ui.boxes.clear();
    // Leaving the Advanced page for another is vetoed.
    wxBookCtrlBase* book = m_sheet->GetBookCtrl();
    // The arguments are the new page 0 and the old page 3; with a document Advanced is the fourth
    // page, so its index is 3. ProcessEvent runs the handlers before it returns, and a veto can be
    // read from the event right after.
    wxBookCtrlEvent leaving(wxEVT_BOOKCTRL_PAGE_CHANGING, book->GetId(), 0, 3);
    leaving.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(leaving);
    EXPECT_FALSE(leaving.IsAllowed());
    EXPECT_EQ(m_ui.boxes.size(), 1u);
    minutes->ChangeValue("12");
    wxBookCtrlEvent leavingValid(wxEVT_BOOKCTRL_PAGE_CHANGING, book->GetId(), 0, 3);
    leavingValid.SetEventObject(book);
    book->GetEventHandler()->ProcessEvent(leavingValid);
    EXPECT_TRUE(leavingValid.IsAllowed());

    // Cancel: nothing stored, nothing recorded.
    const int before = Doc().GetActionManager().GetDoneCount();
    // Cancel is played by destroying the sheet without StoreSettings while the edit still holds
    // the valid "12". The pointer is then cleared so that the fixture's destructor does not delete
    // the sheet twice.
    delete m_sheet;
    m_sheet = nullptr;
    EXPECT_EQ(m_app.m_autoRecoverInterval, 5);
    EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), before);
}

TEST_F(OptionsSheetTest, TheFilespecShortensThePathAsAsked)
{
    Open(nullptr);
    // A child window belongs to its parent, so this one is deleted together with m_sheet.
    auto* spec = new CStaticFilespec(m_sheet, wxID_ANY, "/home/user/Documents/Torvanel/Plans/Big Plan.tvs");
    // The width is measured in the control's own font, so the path has to be shortened by a
    // similar amount whatever font the platform uses.
    const int width = spec->GetTextExtent("/home/user/Doc...").x;
    const wxString end = spec->GetShownText(width);
    spec->SetPathEllipsis(true);
    const wxString middle = spec->GetShownText(width);
    // Without path ellipsis the start of the path survives; with it the end of the file name does.
    // Given ample width, the label is shown whole.
    EXPECT_TRUE(end.StartsWith("/home")) << end;
    EXPECT_TRUE(middle.EndsWith("tvs")) << middle;
    EXPECT_NE(end, middle);
    EXPECT_EQ(spec->GetShownText(10000), spec->GetLabel());
}

// Profile values kept in memory.
class ProfileRecorder : public tvplatform::IAppServices
{
public:
    int GetProfileInt(const std::string& section, const std::string& entry, int value) override
    {
        // Keys join section and entry with a slash, such as "Calendar/CriticalSlack". A key that
        // was not written gives back the caller's own default.
        const auto found = ints.find(section + "/" + entry);
        return found == ints.end() ? value : found->second;
    }
    std::string GetProfileString(const std::string& section, const std::string& entry, const std::string& value) override
    {
        const auto found = texts.find(section + "/" + entry);
        return found == texts.end() ? value : found->second;
    }
    bool WriteProfileInt(const std::string& section, const std::string& entry, int value) override
    {
        ints[section + "/" + entry] = value;
        return true;
    }
    bool WriteProfileString(const std::string& section, const std::string& entry, const std::string& value) override
    {
        texts[section + "/" + entry] = value;
        return true;
    }
    std::string GetUserDataPath(const std::string&, bool) override { return std::string(); }

    // Public so that tests can read what was written. Numbers and texts are kept apart, so a key
    // written as one kind is not found as the other.
    std::map<std::string, int> ints;
    std::map<std::string, std::string> texts;
};

class ScheduleSettingsPageTest : public OptionsSheetTest
{
protected:
    // The recorder member is already constructed when this body runs, and Open reads m_profile
    // later, so sheets opened in these tests write to the recorder.
    ScheduleSettingsPageTest() { m_profile = &m_recorder; }

    ProfileRecorder m_recorder;
    // Needs an open sheet that has the schedule page, that is, one with a document and selection
    // -1 or 2.
    CScheduleSettingsPage& Page() { return *m_sheet->GetSchedulePage(); }
    // The cast is unchecked: T must be the real class of the control with this id.
    template <class T> T& Control(int id) { return *static_cast<T*>(Page().GetControl(id)); }
    wxTextCtrl& Text(int id) { return Control<wxTextCtrl>(id); }
    std::vector<std::string> Placements()
    {
        std::vector<std::string> items;
        for (const wxString& item : Control<wxChoice>(CScheduleSettingsPage::ID_PLACEMENT).GetStrings())
            items.push_back(item.utf8_string());
        return items;
    }
};

TEST_F(ScheduleSettingsPageTest, SymbolPlacementAndScheduleDirection)
{
    Open(&Doc(), 2);
    ASSERT_EQ(m_sheet->GetBookCtrl()->GetPageCount(), 1u);
    // SetValue sends a text event, which ChangeValue would not, and the placement list is expected
    // to show the new symbol straight away.
    Text(CScheduleSettingsPage::ID_SYMBOL).SetValue("$");
    EXPECT_EQ(Placements(), (std::vector<std::string>{"$1", "1$", "$ 1", "1 $"}));
    Control<wxChoice>(CScheduleSettingsPage::ID_PLACEMENT).SetSelection(2);
    Text(CScheduleSettingsPage::ID_SYMBOL).SetValue("EUR");
    EXPECT_EQ(Placements(), (std::vector<std::string>{"EUR1", "1EUR", "EUR 1", "1 EUR"}));
    // Rebuilding the list keeps the chosen position: item 2 was "$ 1" and is now "EUR 1".
    EXPECT_EQ(Control<wxChoice>(CScheduleSettingsPage::ID_PLACEMENT).GetSelection(), 2);

    for (bool fromStart : {true, false}) {
        SCOPED_TRACE(fromStart);
        Control<wxCheckBox>(CScheduleSettingsPage::ID_SCHEDULE_FROM_START).SetValue(fromStart);
        // Setting a check box from code sends no event, so the handler is called by hand. Exactly
        // one of the two date fields is enabled afterwards.
        Page().OnScheduleFromStart();
        EXPECT_EQ(Text(CScheduleSettingsPage::ID_START_DATE).IsEnabled(), fromStart);
        EXPECT_EQ(Text(CScheduleSettingsPage::ID_FINISH_DATE).IsEnabled(), !fromStart);
    }
}

TEST_F(ScheduleSettingsPageTest, RefusedTextsKeepThePageOpen)
{
    Open(&Doc());
    struct Case {
        int id;
        const char* text;
        const char* message;
    };
    // Each text breaks one rule: "EURO$$" has six characters where five are allowed, and 5 digits
    // is one above the limit of 4.
    const Case cases[] = {
        {CScheduleSettingsPage::ID_CRITICAL_SLACK, "abc", "Invalid Duration"},
        {CScheduleSettingsPage::ID_SYMBOL, "EURO$$", "Enter no more than 5 characters."},
        {CScheduleSettingsPage::ID_DIGITS, "5", "Enter an integer between 0 and 4."},
        {CScheduleSettingsPage::ID_START_DATE, "not a date", "Invalid Date or Time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh sheet for each case keeps the refused text of the case before from stopping
        // AcceptPages first.
        delete m_sheet;
        Open(&Doc());
        m_ui.boxes.clear();
        Text(c.id).SetValue(c.text);
        const int count = Doc().GetActionManager().GetDoneCount();
        EXPECT_FALSE(m_sheet->AcceptPages());
        ASSERT_EQ(m_ui.boxes.size(), 1u);
        EXPECT_EQ(m_ui.boxes[0].text, c.message);
        // A refusal leaves the project alone: no action is recorded.
        EXPECT_EQ(Doc().GetActionManager().GetDoneCount(), count);
    }
}

TEST_F(ScheduleSettingsPageTest, OkTakesThePagesValuesIntoTheProject)
{
    Open(&Doc());
    // Picks a unit that differs from the current one, 2 if it is 3 and otherwise 3, so the check
    // below cannot pass on an unchanged setting.
    const int units = Records().Settings().GetDefaultWorkUnit() == 3 ? 2 : 3;
    Text(CScheduleSettingsPage::ID_UNKNOWN_DATE).SetValue("not\tset");
    Text(CScheduleSettingsPage::ID_DIGITS).SetValue("3");
    Control<wxChoice>(CScheduleSettingsPage::ID_WORK_UNITS).SetSelection(units);
    ASSERT_TRUE(m_sheet->AcceptPages());
    m_sheet->StoreSettings();
    EXPECT_EQ(Records().Settings().DisplayDates().noDateText, "not set");
    EXPECT_EQ(Records().Settings().DisplayCurrency().digits, 3);
    EXPECT_EQ(Records().Settings().GetDefaultWorkUnit(), units);
    // A single Undo takes the page's values back, as they were stored in one action.
    Doc().GetActionManager().Undo();
    EXPECT_NE(Records().Settings().DisplayDates().noDateText, "not set");
}

TEST_F(ScheduleSettingsPageTest, SlackSpinAndSetAsDefault)
{
    // Linked to a plan: the slack stops at zero; otherwise it may go below.
    for (bool linked : {true, false}) {
        SCOPED_TRACE(linked);
        Records().Settings().SetLinkedPlanPath(linked ? "/plans/Big.mpp" : "");
        delete m_sheet;
        Open(&Doc());
        Text(CScheduleSettingsPage::ID_CRITICAL_SLACK).ChangeValue("0");
        Page().OnSlackSpin(-1);
        PackedDuration slack = 0;
        ASSERT_TRUE(Records().Settings().DisplayNumbers().ParseDuration(
            Text(CScheduleSettingsPage::ID_CRITICAL_SLACK).GetValue().utf8_string(), slack, DI_SIGN));
        // One step down from 0 gives a negative slack when there is no linked plan, and has to
        // stay at 0 or above when there is one.
        EXPECT_EQ(DurationAmount(slack) < 0, !linked);
    }
    ProfileRecorder& profile = m_recorder;
    // The sheet from the last pass, without a linked plan, is still open. Unreadable text makes
    // the call return false before a text reaches the profile.
    Text(CScheduleSettingsPage::ID_CRITICAL_SLACK).ChangeValue("abc");
    EXPECT_FALSE(Page().OnSetAsDefault());
    EXPECT_TRUE(profile.texts.empty());
    Text(CScheduleSettingsPage::ID_CRITICAL_SLACK).ChangeValue("2");
    EXPECT_TRUE(Page().OnSetAsDefault());
    // "2" carries no unit and is read as days.
    const PackedDuration twoDays = Page().GetValues().settings.criticalSlack;
    EXPECT_EQ(DurationUnitOf(twoDays), DU_DAYS);
    // The slack is kept as formatted text, and the expected text comes from a default CNumberType,
    // not from the project's number settings.
    EXPECT_EQ(profile.texts["Calendar/CriticalSlack"], CNumberType().FormatDuration(twoDays, 2));
    // count looks a key up without inserting it, as operator[] would.
    EXPECT_EQ(profile.texts.count("Calendar/NADate"), 1u);
    EXPECT_EQ(profile.ints.count("Calendar/DefaultWorkUnits"), 1u);
}

} // namespace
