/*
 * Builds the application's main window and steers what happens in it: quick access bar, ribbon,
 * document tabs, side panes and status bar. Commands from these sources meet in Execute, which
 * offers an id to the receivers of CommandRoute until one takes it; QueryCommand asks the same
 * route whether the command is enabled, checked or labelled. An idle handler carries those answers
 * back to the buttons, controls and status fields. The panes and the document tabs live in two
 * separate tab groups, and print preview takes parts of both away for a while and keeps a record
 * so that they can return. Code that has to reach every open document goes through GetChildFrames,
 * which includes the tabs hidden by a preview.
 */
#include "frame/MainFrame.h"

#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "frame/ChildFrame.h"
#include "frame/FilePopup.h"
#include "frame/RibbonArtwork.h"
#include "frame/RibbonKeyTips.h"
#include "frame/PlaceholderView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "frame/RibbonLayout.h"
#include "shell/ui/NotesPane.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "shell/ui/ViewNavigatorPane.h"
#include "viewstyles/ViewManager.h"
#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "network/ui/NetworkViewWindow.h"
#include "network/ProjectNetworkView.h"
#include "platform/ui/CommandMenuIds.h"
#include "platform/ui/FrameStatusBar.h"
#include "platform/ui/StatusBarSlider.h"

#include <wx/accel.h>
#include <wx/bmpbuttn.h>
#include <wx/choicdlg.h>
#include <wx/choice.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/panel.h>
#include <wx/ribbon/art.h>
#include <wx/ribbon/bar.h>
#include <wx/ribbon/buttonbar.h>
#include <wx/ribbon/page.h>
#include <wx/ribbon/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/slider.h>
#include <wx/statusbr.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/time.h>
#include <wx/toolbar.h>

#include <algorithm>

namespace {

constexpr const char* kProductName = "Torvanel";
constexpr int kViewsPaneId = 134;
constexpr int kTasksPaneId = 133;
constexpr int kNotesPaneId = 604;

// Indexed by the Pane enumeration, so the order of the titles has to follow PANE_VIEWS,
// PANE_TASKS, PANE_NOTES.
const char* const kPaneTitles[CMainFrame::PANE_COUNT] = {"Views", "Tasks", "Notes"};

// The view buttons and Calendars with the view kind and the "New..." and "Organizer..." ids.
struct ViewButton {
    int button;
    // Compared with CViewManager::ViewKindOf to pick the styles listed in the button's menu. Kind
    // 4 gets no list there, just its two closing entries.
    int kind;
    int newId;
    int organizerId;
};
// PrepareDropDown searches this table first. A button without a row gets the menu of its ribbon
// layout item instead, apart from ID_TOOLS_CALENDAR and ID_EDIT_UNDO, which have branches of their
// own.
const ViewButton kViewButtons[] = {
    {ID_VIEW_SEL_WBS, 0, ID_VIEW_MOREVIEWS_WBS, ID_VIEW_ORGANIZER_WBS},
    {ID_VIEW_SEL_ND, 1, ID_VIEW_MOREVIEWS_ND, ID_VIEW_ORGANIZER_ND},
    {ID_VIEW_SEL_SHEET, 2, ID_VIEW_MOREVIEWS_TASKSHEET, ID_VIEW_ORGANIZER_TASKSHEET},
    {ID_VIEW_SEL_GANTT, 3, ID_VIEW_MOREVIEWS_GANTT, ID_VIEW_ORGANIZER_GANTT},
    {ID_VIEW_SEL_SWIMLANE, 4, ID_VIEW_MOREVIEWS_SWIMLANE, ID_VIEW_ORGANIZER_SWIMLANE},
    {ID_VIEW_SEL_KANBAN, 5, ID_VIEW_MOREVIEWS_KANBAN, ID_VIEW_ORGANIZER_KANBAN}};

// A window without a font or colours of its own asks the desktop theme for its defaults each
// time a device context is made on it, and the ribbon makes hundreds while it lays itself out:
// the bar takes the theme's values once and every page, panel and button bar takes them from it.
void TakeRibbonLook(wxWindow* window, const wxWindow& ribbon)
{
    // The SetOwn variants keep the values from being inherited by child windows, which is why this
    // is called separately for pages, panels and button bars.
    window->SetOwnFont(ribbon.GetFont());
    window->SetOwnForegroundColour(ribbon.GetForegroundColour());
    window->SetOwnBackgroundColour(ribbon.GetBackgroundColour());
}

// Negative, zero or positive like strcmp, ignoring case. The sort in PrepareDropDown tests for a
// value below zero, so names that differ in case alone count as equal.
int LowerCompare(const std::string& a, const std::string& b)
{
    return wxString::FromUTF8(a).CmpNoCase(wxString::FromUTF8(b));
}

// The notifications that a tab group raises about itself (page changes, closes, drags, clicks)
// end at the panes' group. A command event that passes the main frame goes to the active
// document window first and from there up to the document area, which would take a pane's page
// change for a change of its own documents: it would switch documents, or, with fewer documents
// than the pane's index, activate a page that is not there.
void KeepNotificationsInPaneGroup(wxAuiNotebook* group)
{
    // The page close request is not in this list because OnPaneClose handles it; that handler does
    // not skip the event, so it ends at the group as well.
    const wxEventTypeTag<wxAuiNotebookEvent> kinds[] = {
        wxEVT_AUINOTEBOOK_PAGE_CHANGING, wxEVT_AUINOTEBOOK_PAGE_CHANGED,  wxEVT_AUINOTEBOOK_PAGE_CLOSED,
        wxEVT_AUINOTEBOOK_BUTTON,        wxEVT_AUINOTEBOOK_BEGIN_DRAG,    wxEVT_AUINOTEBOOK_END_DRAG,
        wxEVT_AUINOTEBOOK_DRAG_MOTION,   wxEVT_AUINOTEBOOK_ALLOW_DND,     wxEVT_AUINOTEBOOK_DRAG_DONE,
        wxEVT_AUINOTEBOOK_TAB_MIDDLE_DOWN, wxEVT_AUINOTEBOOK_TAB_MIDDLE_UP, wxEVT_AUINOTEBOOK_TAB_RIGHT_DOWN,
        wxEVT_AUINOTEBOOK_TAB_RIGHT_UP,  wxEVT_AUINOTEBOOK_BG_DCLICK};
    for (const auto& kind : kinds)
        group->Bind(kind, [group](wxAuiNotebookEvent& event) {
            // The group's own tab bars report to the group itself: those go on to it.
            if (event.GetEventObject() != group)
                event.Skip();
        });
}


} // namespace

// The build order matters: the bars and panes must be registered with m_aui before the single
// Update that lays them out, and BuildStatusBar must have made m_zoomSlider before its handler is
// bound at the end.
CMainFrame::CMainFrame(IFrameOwner& owner)
    : wxAuiMDIParentFrame(nullptr, wxID_ANY, kProductName, wxDefaultPosition, wxSize(1200, 800)), m_owner(owner)
{
    m_aui.SetManagedWindow(this); // also makes the document area the centre pane
    BuildQuickAccessBar();
    BuildRibbon();
    BuildStatusBar();
    BuildPanes();
    m_aui.Update();

    // An accelerator arrives as a wxEVT_MENU with its command id, so keys and menu choices share
    // OnMenu.
    std::vector<wxAcceleratorEntry> entries;
    for (const Accelerator& accelerator : FrameAccelerators())
        entries.emplace_back(accelerator.flags, accelerator.keyCode, accelerator.command);
    SetAcceleratorTable(wxAcceleratorTable(static_cast<int>(entries.size()), entries.data()));

    Bind(wxEVT_MENU, &CMainFrame::OnMenu, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnClose, this);
    Bind(wxEVT_ACTIVATE, &CMainFrame::OnActivateApp, this);
    // The dialog's five notifications share one handler, which tells them apart by event type.
    Bind(wxEVT_FIND, &CMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_NEXT, &CMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE, &CMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_REPLACE_ALL, &CMainFrame::OnFindDialog, this);
    Bind(wxEVT_FIND_CLOSE, &CMainFrame::OnFindDialog, this);
    m_filePopup = new CFilePopup(this, m_owner);
    SetAppTitle();
    m_zoomSlider->Bind(wxEVT_SLIDER, &CMainFrame::OnZoomSlider, this);
}

// Returns -1 when no document window is active.
int CMainFrame::GetActiveViewClass() const
{
    const CChildFrame* child = GetActiveChildFrame();
    return child ? child->GetViewClass() : -1;
}

bool CMainFrame::ReplaceFrameView(int viewClass)
{
    CChildFrame* child = GetActiveChildFrame();
    return child && child->ReplaceView(viewClass);
}

// The loop runs over a copy of the window list, so deleting children does not disturb it. That
// copy includes tabs hidden by a print preview, which no notebook holds at that time; their list
// is cleared afterwards because its pointers are dead by then. The layout manager has to let go of
// the frame with UnInit before the frame itself is gone, and the owner hears of it last.
CMainFrame::~CMainFrame()
{
    // The document windows go while the frame they belong to is still whole.
    for (CChildFrame* child : GetChildFrames())
        delete child;
    m_previewHiddenTabs.clear();
    m_aui.UnInit();
    m_owner.OnFrameDestroyed();
}

// ---- Building ---------------------------------------------------------------------------------

void CMainFrame::BuildQuickAccessBar()
{
    m_quickAccess = new wxToolBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTB_FLAT | wxTB_NODIVIDER);
    m_quickAccess->SetToolBitmapSize(wxSize(16, 16));
    // Tool clicks are sent as wxEVT_MENU too, so these buttons run through OnMenu without a
    // binding of their own.
    for (const RibbonItem& item : QuickAccessItems())
        m_quickAccess->AddTool(item.id, wxString::FromUTF8(item.text), CommandBitmap(item.id, item.text, 16, wxColour(70, 110, 170)),
                               wxString::FromUTF8(item.text));
    // A toolbar shows the added tools after Realize, so this comes after the loop and before the
    // bar is handed to the layout.
    m_quickAccess->Realize();
    m_aui.AddPane(m_quickAccess, wxAuiPaneInfo().Name("QuickAccess").ToolbarPane().Top().Row(0).Gripper(false)
                                     .Floatable(false).Movable(false).Resizable(false));
}

void CMainFrame::BuildRibbon()
{
    // The concrete type matters later: ShowRibbonContextCategory casts m_ribbon back to
    // CKeyTipRibbonBar.
    auto* ribbon = new CKeyTipRibbonBar(this, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                        wxRIBBON_BAR_DEFAULT_STYLE | wxRIBBON_BAR_SHOW_HELP_BUTTON);
    m_ribbon = ribbon;
    const wxVisualAttributes theme = wxRibbonBar::GetClassDefaultAttributes();
    ribbon->SetOwnFont(theme.font);
    ribbon->SetOwnForegroundColour(theme.colFg);
    ribbon->SetOwnBackgroundColour(theme.colBg);
    // A button whose command is disabled shows it in its label as well as in its picture: with
    // the art's own disabled label colour (the enabled one) buttons that did nothing looked as
    // if they worked, the theme's pictures of some hardly changing when greyed.
    wxColour greyText = wxSystemSettings::GetColour(wxSYS_COLOUR_GRAYTEXT);
    // Falls back to a fixed grey if the theme has no grey text colour or uses its normal text
    // colour for it, since disabled labels would then look like enabled ones.
    if (!greyText.IsOk() || greyText == theme.colFg)
        greyText = wxColour(140, 140, 140);
    ribbon->GetArtProvider()->SetColour(wxRIBBON_ART_BUTTON_BAR_LABEL_DISABLED_COLOUR, greyText);
    m_keyTips = std::make_unique<CRibbonKeyTips>(*ribbon);
    // Page 0 is the File page, which opens the popup menu instead of becoming the active page.
    m_keyTips->SetOnChoose([this](int page) {
        if (page == 0)
            ShowFileMenu();
        else
            m_ribbon->SetActivePage(static_cast<size_t>(page));
    });
    // The character hook sees keys before the focused control does. HandleKey gets the key,
    // whether Alt is held, and whether a modifier besides Alt and Shift is held: Alt+Shift+F gives
    // true and false, Ctrl+Alt+F gives true and true. A key it does not take must be skipped, or
    // typing would stop working in the whole frame.
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) {
        const int modifiers = event.GetModifiers();
        if (!m_keyTips->HandleKey(event.GetKeyCode(), (modifiers & wxMOD_ALT) != 0,
                                  (modifiers & ~(wxMOD_ALT | wxMOD_SHIFT)) != 0))
            event.Skip();
    });
    // The File page has to be created first so that it gets index 0. The rest of the class relies
    // on this: entry i of m_pages is ribbon page i + 1.
    m_filePage = new wxRibbonPage(m_ribbon, wxID_ANY, "File");
    TakeRibbonLook(m_filePage, *m_ribbon);
    TakeRibbonLook(new wxRibbonPanel(m_filePage, wxID_ANY, "File"), *m_ribbon);
    for (const RibbonCategory& category : RibbonCategories()) {
        auto* page = new wxRibbonPage(m_ribbon, wxID_ANY, wxString::FromUTF8(category.name));
        TakeRibbonLook(page, *m_ribbon);
        // The first category of the layout becomes the page shown at startup.
        if (!m_homePage)
            m_homePage = page;
        // A context id of 0 marks an ordinary page; other values mark pages that stay hidden until
        // ShowRibbonContextCategory asks for them.
        m_pages.emplace_back(page, category.contextId);
        for (const RibbonPanel& panelData : category.panels) {
            auto* panel = new wxRibbonPanel(page, wxID_ANY, wxString::FromUTF8(panelData.name), wxNullBitmap,
                                            wxDefaultPosition, wxDefaultSize, wxRIBBON_PANEL_NO_AUTO_MINIMISE);
            TakeRibbonLook(panel, *m_ribbon);
            AddRibbonItems(panel, panelData.items);
        }
    }
    // The ribbon is laid out with its full set of pages, then the context pages are hidden. With
    // m_pages[0] as page 1, the index is shifted by one for the File page.
    m_ribbon->Realise();
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].second != 0)
            m_ribbon->ShowPage(i + 1, false);
    m_ribbon->SetActivePage(m_homePage);
    // The handlers are bound to the ribbon once it is complete, so they do not run for changes
    // made while it is being built.
    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_CLICKED, &CMainFrame::OnRibbonButton, this);
    m_ribbon->Bind(wxEVT_RIBBONBUTTONBAR_DROPDOWN_CLICKED, &CMainFrame::OnRibbonDropDown, this);
    m_ribbon->Bind(wxEVT_RIBBONBAR_PAGE_CHANGING, &CMainFrame::OnRibbonPageChanging, this);
    m_ribbon->Bind(wxEVT_RIBBONBAR_HELP_CLICK, &CMainFrame::OnRibbonHelp, this);
    // The minimum height is the ribbon's best size, which is known once Realise has run; the width
    // of -1 leaves the width open. Row 1 puts the ribbon below the quick access bar in row 0.
    m_aui.AddPane(m_ribbon, wxAuiPaneInfo().Name("Ribbon").Top().Row(1).CaptionVisible(false).PaneBorder(false)
                                .Floatable(false).Movable(false).Resizable(false).DockFixed()
                                .MinSize(-1, m_ribbon->GetBestSize().y));
}

// Fills one panel from its layout items. The panel gets at most one button bar and one vertical
// column for lists, edits and labels; each is made when the first item that needs it turns up, so
// whichever kind comes first stands on the left.
void CMainFrame::AddRibbonItems(wxRibbonPanel* panel, const std::vector<RibbonItem>& items)
{
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    wxRibbonButtonBar* bar = nullptr;
    wxBoxSizer* controls = nullptr;
    const wxColour colour(90, 140, 200);
    for (const RibbonItem& item : items) {
        const wxString text = wxString::FromUTF8(item.text);
        switch (item.kind) {
        case RibbonItemKind::Button:
        case RibbonItemKind::Check: {
            if (!bar) {
                bar = new wxRibbonButtonBar(panel);
                TakeRibbonLook(bar, *m_ribbon);
                sizer->Add(bar, 0, wxEXPAND);
            }
            // An item without a command of its own, which merely opens a menu, gets a generated
            // id. The map leads from that id back to the layout item, so that PrepareDropDown can
            // find the menu. It stores a pointer into the layout data, which therefore has to
            // outlive this frame.
            int id = item.id;
            if (id == 0) {
                id = wxWindow::NewControlId();
                m_dropDownButtons[id] = &item;
            }
            // The picture is requested with the item's own id, 0 included, and not with the
            // generated one.
            const wxBitmap large = CommandBitmap(item.id, item.text, 32, colour);
            const wxBitmap small = CommandBitmap(item.id, item.text, 16, colour);
            // Four button forms: a check item toggles, a command with a menu gets a split button,
            // a menu without a command gets a plain drop-down, and the rest are simple buttons.
            if (item.kind == RibbonItemKind::Check) {
                bar->AddToggleButton(id, text, large);
                m_toggleButtons.insert(item.id);
            }
            else if (!item.menu.empty() && item.id != 0)
                bar->AddHybridButton(id, text, large);
            else if (!item.menu.empty())
                bar->AddDropdownButton(id, text, large);
            else
                bar->AddButton(id, text, large, small);
            // A command may stand on several panels, so one id can have several entries here.
            // Buttons with a generated id are left out: no receiver knows their id, and a query
            // for it would grey them.
            if (item.id != 0)
                m_buttonBars.emplace(item.id, bar);
            break;
        }
        case RibbonItemKind::DropDownList:
        case RibbonItemKind::Spin:
        case RibbonItemKind::Label: {
            if (!controls) {
                controls = new wxBoxSizer(wxVERTICAL);
                sizer->Add(controls, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
            }
            // A label is not entered in m_ribbonControls, so nothing enables, disables or fills it
            // later.
            if (item.kind == RibbonItemKind::Label) {
                controls->Add(new wxStaticText(panel, wxID_ANY, text), 0, wxBOTTOM, 2);
            } else if (item.kind == RibbonItemKind::Spin) {
                // Spacing edits show lengths with their unit ("0.1in"), so they hold text.
                auto* edit = new wxTextCtrl(panel, wxID_ANY, "", wxDefaultPosition, wxSize(70, -1));
                controls->Add(edit, 0, wxBOTTOM, 2);
                m_ribbonControls[item.id] = edit;
            } else {
                auto* row = new wxBoxSizer(wxHORIZONTAL);
                row->Add(new wxStaticText(panel, wxID_ANY, text), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 4);
                wxArrayString choices;
                for (const std::string& choice : item.choices)
                    choices.Add(wxString::FromUTF8(choice));
                auto* list = new wxChoice(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, choices);
                row->Add(list, 0);
                controls->Add(row, 0, wxBOTTOM, 2);
                m_ribbonControls[item.id] = list;
                // The id is copied for the handler, which runs long after the loop variable is
                // gone. The choice itself is not passed on: the command's handler reads the
                // selection from the control in m_ribbonControls.
                const int id = item.id;
                list->Bind(wxEVT_CHOICE, [this, id](wxCommandEvent&) { Execute(id); });
            }
            break;
        }
        // Separators take no room in a panel; in a button's menu the same kind becomes a separator
        // line.
        case RibbonItemKind::Separator:
            break;
        }
    }
    // A panel is at least as wide as its label, which the panel's edges cut otherwise: a spacer
    // of the label's width below the content.
    const wxFont labelFont = m_ribbon->GetArtProvider()->GetFont(wxRIBBON_ART_PANEL_LABEL_FONT);
    // Measured with the art provider's label font, since that is what the ribbon draws the label
    // with and not the panel's own font.
    int labelWidth = 0;
    panel->GetTextExtent(panel->GetLabel(), &labelWidth, nullptr, nullptr, nullptr, &labelFont);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(sizer, 1, wxEXPAND);
    // A sizer spacer of the label's width plus 8 pixels and no height: it widens the panel without
    // taking room from the content.
    column->Add(labelWidth + 8, 0);
    panel->SetSizer(column);
}

void CMainFrame::BuildStatusBar()
{
    m_statusBar = new tvplatform::FrameStatusBar(this); // the status bar of the frame (59393)
    SetStatusBar(m_statusBar);
    struct Element {
        int id;
        const char* widthText;
    };
    // The position in this array is the field number: status 0, filtered 1, locked 2, trace 3,
    // linked 4, item count 5, view selector 6, scale 7, zoom slider 8. The selector has id 0
    // because no command or text belongs to its field.
    const Element elements[] = {{ID_INDICATOR_STATUS, nullptr},        {ID_INDICATOR_FILTERED, "FILTERED"},
                                {ID_INDICATOR_LOCKED, "LOCKED"},       {ID_INDICATOR_TRACE, "TRACE"},
                                {ID_INDICATOR_LINKED, "LINKED"},       {ID_INDICATOR_ITEM_COUNT, "nnnnn tasks (nnnnn hidden)"},
                                {0, nullptr},                          {ID_INDICATOR_SCALE, "100%%"},
                                {ID_ZOOM_SLIDER, nullptr}};
    std::vector<int> widths;
    int field = 0;
    for (const Element& element : elements) {
        if (element.id == ID_INDICATOR_STATUS)
            widths.push_back(-1);
        else if (element.id == 0)
            widths.push_back(5 * 24 + 4); // the view selector
        else if (element.id == ID_ZOOM_SLIDER)
            widths.push_back(150);
        else
            widths.push_back(m_statusBar->GetTextExtent(element.widthText).x + 16);
        // The selector's field is not entered here; PlaceStatusControls finds it as the one after
        // the item count. Inserting an element between those two would break that.
        if (element.id != 0)
            m_statusFields[element.id] = field;
        ++field;
    }
    // The fields have to exist before the texts below can be set in them.
    m_statusBar->SetFieldsCount(static_cast<int>(widths.size()), widths.data());
    m_statusBar->SetStatusText("Ready Status", m_statusFields[ID_INDICATOR_STATUS]);
    m_statusBar->SetStatusText("100%", m_statusFields[ID_INDICATOR_SCALE]);
    // The ids, colours and labels are three parallel arrays read with one index, so a change to
    // one needs the same change in the others.
    const int selectorIds[] = {ID_STATUS_WBS, ID_STATUS_ND, ID_STATUS_GANTT, ID_STATUS_KANBAN, ID_STATUS_SHEET};
    const wxColour colours[] = {wxColour(60, 150, 60), wxColour(200, 170, 40), wxColour(140, 80, 170),
                                wxColour(200, 170, 40), wxColour(190, 60, 60)};
    const char* const labels[] = {"WBS Chart", "Network Chart", "Gantt Chart", "Kanban Board", "Task Sheet"};
    for (int i = 0; i < 5; ++i) {
        auto* button = new wxBitmapButton(m_statusBar, selectorIds[i], CommandBitmap(0, labels[i], 16, colours[i]), wxDefaultPosition,
                                          wxSize(22, 20), wxBORDER_NONE);
        // The button's window id is its command id, so one handler body serves the five buttons
        // and UpdateCommandStates can query them by GetId.
        button->Bind(wxEVT_BUTTON, [this](wxCommandEvent& event) { Execute(event.GetId()); });
        m_viewSelector.push_back(button);
    }
    m_zoomSlider = new tvplatform::StatusBarSlider(m_statusBar, ID_ZOOM_SLIDER, 100, 10, 500, wxSize(100, -1));
    m_zoomSlider->SetPageSize(20);
    m_statusBar->Bind(wxEVT_SIZE, &CMainFrame::OnStatusBarSize, this);
    PlaceStatusControls();
}

// Lays the view buttons and the zoom slider over their status bar fields, which are plain
// rectangles to the toolkit. It runs once while building and again at each size change, and does
// nothing while the rectangles are unusable.
void CMainFrame::PlaceStatusControls()
{
    // Until the status bar has its size its fields have none (their heights come out negative,
    // which the toolkit refuses): the controls are placed at the first size that holds them.
    wxRect selector;
    wxRect slider;
    if (!m_statusBar->GetFieldRect(m_statusFields[ID_INDICATOR_ITEM_COUNT] + 1, selector) ||
        !m_statusBar->GetFieldRect(m_statusFields[ID_ZOOM_SLIDER], slider) || selector.height <= 0 || slider.width <= 4)
        return;
    // Button i starts at 2 + 24 * i: the fifth begins at 98 and, being 22 wide, ends at 120,
    // inside the field's 124 pixels.
    for (std::size_t i = 0; i < m_viewSelector.size(); ++i)
        m_viewSelector[i]->SetSize(selector.x + 2 + static_cast<int>(i) * 24, selector.y, 22, selector.height);
    // Two pixels stay free on either side, with a limit of 140: a field 150 wide would leave 146,
    // so the slider gets 140.
    m_zoomSlider->SetSize(slider.x + 2, slider.y, std::min(slider.width - 4, 140), slider.height);
}

void CMainFrame::OnStatusBarSize(wxSizeEvent& event)
{
    PlaceStatusControls();
    // Skipped so that the status bar also handles its own resizing.
    event.Skip();
}

void CMainFrame::BuildPanes()
{
    m_paneBook = new wxAuiNotebook(this, wxID_ANY, wxDefaultPosition, wxSize(255, 200),
                                   wxAUI_NB_TOP | wxAUI_NB_TAB_MOVE | wxAUI_NB_SCROLL_BUTTONS | wxAUI_NB_CLOSE_ON_ACTIVE_TAB);
    // The pane windows are made once as children of the group and kept in m_paneWindows for the
    // life of the frame. Closing a pane takes its page out but leaves this pointer valid.
    m_paneWindows[PANE_VIEWS] = new CViewNavigatorPane(m_paneBook, kViewsPaneId);
    auto* tasks = new CTaskNavigatorPane(m_paneBook, kTasksPaneId);
    // The tasks pane reaches the command system through these two callbacks: one runs a command
    // for a given view, the other tells whether it may run.
    tasks->SetViewCommandSender([this](CView* view, int command) { RunViewCommand(view, command); });
    tasks->SetViewCommandQuery([this](CView* view, int command) { return IsViewCommandEnabled(view, command); });
    m_paneWindows[PANE_TASKS] = tasks;
    m_paneWindows[PANE_NOTES] = new CNotesPane(m_paneBook, kNotesPaneId);
    // Added in the order of the enumeration, which ShowPane also follows when it puts a closed
    // pane back.
    for (int pane = 0; pane < PANE_COUNT; ++pane)
        m_paneBook->AddPage(m_paneWindows[pane], kPaneTitles[pane], false);
    m_paneBook->SetSelection(PANE_VIEWS);
    m_paneBook->Bind(wxEVT_AUINOTEBOOK_PAGE_CLOSE, &CMainFrame::OnPaneClose, this);
    KeepNotificationsInPaneGroup(m_paneBook);
    m_aui.AddPane(m_paneBook, wxAuiPaneInfo().Name("Panes").Caption("Panes").Left().Layer(1).BestSize(255, 200)
                                  .MinSize(120, 100).CloseButton(false).Floatable(true));
}

// Delivers a command to a view that is itself a window, as if it came from a menu. A view that is
// not a window is left alone; RunViewCommand sends those through Execute.
void CMainFrame::SendCommandToView(CView* view, int command)
{
    auto* window = dynamic_cast<wxWindow*>(view);
    if (!window)
        return;
    wxCommandEvent event(wxEVT_MENU, command);
    event.SetEventObject(window);
    // The view's own handlers only: the frame routes its menu events to the active view, so a
    // command passed on from here would come back.
    event.StopPropagation();
    window->GetEventHandler()->SafelyProcessEvent(event);
}

// Finds the document window whose document lists this view. The pointer is compared and not
// followed, so the result is simply null for a view that belongs to no open document.
CChildFrame* CMainFrame::ChildOfView(const CView* view) const
{
    for (CChildFrame* child : GetChildFrames()) {
        const std::vector<CView*>& views = child->GetDocument().GetViews();
        if (std::find(views.begin(), views.end(), view) != views.end())
            return child;
    }
    return nullptr;
}

bool CMainFrame::IsViewCommandEnabled(CView* view, int command)
{
    // A view that is a window of its own (the placeholder) decides in its handlers.
    if (dynamic_cast<wxWindow*>(view))
        return true;
    const CChildFrame* child = ChildOfView(view);
    // Execute works on the active document, so a command for a view in another window must count
    // as disabled; otherwise it would act on the wrong document.
    return child && child == GetActiveChildFrame() && QueryCommand(command).m_enabled;
}

void CMainFrame::RunViewCommand(CView* view, int command)
{
    if (dynamic_cast<wxWindow*>(view))
        SendCommandToView(view, command);
    else if (IsViewCommandEnabled(view, command))
        Execute(command);
}

// ---- Documents --------------------------------------------------------------------------------

CChildFrame* CMainFrame::AddDocumentFrame(std::unique_ptr<CProjectDocument> document)
{
    // The child window takes over the document. Its tab has to be active before UpdateTitle runs,
    // because the caption names the active window.
    auto* child = new CChildFrame(this, std::move(document));
    child->Show();
    child->Activate();
    UpdateTitle();
    child->PostViewActivated();
    return child;
}

// Hands the slider's position to the active window's view, trying WBS, network and sheet in that
// order. With another view, or none, the movement has no effect.
void CMainFrame::OnZoomSlider(wxCommandEvent& event)
{
    CChildFrame* child = GetActiveChildFrame();
    if (child && child->GetWBSView())
        child->GetWBSView()->View().ZoomFromSlider(event.GetInt());
    else if (child && child->GetNetworkView())
        child->GetNetworkView()->View().ZoomFromSlider(event.GetInt());
    else if (child && child->GetSheetView())
        child->GetSheetView()->GetSheetView().OnZoomSlider(event.GetInt());
}

CChildFrame* CMainFrame::GetActiveChildFrame() const
{
    // Null when nothing is active and also when the active child is of another window class, so
    // callers have to test the result.
    return dynamic_cast<CChildFrame*>(GetActiveChild());
}

CProjectDocument* CMainFrame::GetActiveDocument() const
{
    CChildFrame* child = GetActiveChildFrame();
    return child ? &child->GetDocument() : nullptr;
}

// Returns a fresh list of the document windows: first those in the tab area, then those a print
// preview has taken out. Leaving out the second group would let the frame close without asking to
// save them. Being a copy, the list can be walked while windows are closed.
std::vector<CChildFrame*> CMainFrame::GetChildFrames() const
{
    std::vector<CChildFrame*> frames;
    wxAuiMDIClientWindow* client = GetClientWindow();
    if (!client)
        return frames;
    for (size_t i = 0; i < client->GetPageCount(); ++i)
        if (auto* child = dynamic_cast<CChildFrame*>(client->GetPage(i)))
            frames.push_back(child);
    for (const auto& hidden : m_previewHiddenTabs)
        if (auto* child = dynamic_cast<CChildFrame*>(hidden.first))
            frames.push_back(child);
    return frames;
}

// Returns false, with nothing changed, if SaveModified refuses. A caller that passes false for
// askToSave skips the question.
bool CMainFrame::CloseDocumentFrame(CChildFrame* frame, bool askToSave)
{
    CProjectDocument& document = frame->GetDocument();
    if (askToSave && !document.SaveModified())
        return false;
    // The panes may be showing this document, so they are emptied before it closes. The window
    // goes last because the document reference used here is obtained from it.
    EmptyDocumentPanes(&document);
    document.OnCloseDocument();
    frame->Destroy();
    // Posted to run after the current event, since the remaining windows may need new numbers:
    // when one of two windows with the same title closes, the other loses its number.
    CallAfter([this] { UpdateTitle(); });
    return true;
}

void CMainFrame::SetAppTitle(const std::string& suffix)
{
    SetTitle(wxString::FromUTF8(std::string(kProductName) + suffix));
}

// Builds the tab text of a document window. With three documents called Plan, opened in the order
// 1, 4 and 6, the one opened at 4 counts itself and the one before it and becomes "Plan:2". A
// title that occurs once stays without a number.
std::string CMainFrame::DocumentWindowTitle(const CChildFrame* frame) const
{
    std::string title = frame->GetDocument().GetTitle();
    // Windows of documents with the same title are numbered in the order they were opened.
    int number = 0;
    int sameTitle = 0;
    for (CChildFrame* other : GetChildFrames()) {
        if (other->GetDocument().GetTitle() != title)
            continue;
        ++sameTitle;
        if (other->GetOpenOrder() <= frame->GetOpenOrder())
            ++number;
    }
    if (sameTitle > 1)
        title += ":" + std::to_string(number);
    return title;
}

// Brings the tab texts and the frame caption up to date. OnIdle calls this several times a second,
// so a text is set just where it differs, which avoids needless repainting.
void CMainFrame::UpdateTitle()
{
    // The tabs a print preview took out get theirs when they come back.
    wxAuiMDIClientWindow* area = GetClientWindow();
    for (size_t i = 0; area && i < area->GetPageCount(); ++i)
        if (auto* child = dynamic_cast<CChildFrame*>(area->GetPage(i))) {
            const wxString text = wxString::FromUTF8(DocumentWindowTitle(child));
            if (area->GetPageText(i) != text)
                child->SetTitle(text);
        }
    CChildFrame* active = GetActiveChildFrame();
    const wxString caption =
        active ? wxString::FromUTF8(DocumentWindowTitle(active) + " - " + kProductName) : wxString(kProductName);
    if (GetTitle() != caption)
        SetTitle(caption);
}

// ---- Commands ---------------------------------------------------------------------------------

const CCommandTable<CMainFrame>& CMainFrame::Commands()
{
    using T = CCommandTable<CMainFrame>;
    using F = CMainFrame;
    // Update rule for commands that need an open document. The lambdas capture nothing, so they
    // convert to the table's handler type and can be constants.
    static constexpr T::UpdateHandler kWithDocument = [](F& frame, CCommandUpdate& update) {
        update.Enable(frame.GetActiveDocument() != nullptr);
    };
    // A print preview keeps the document's file where it is.
    static constexpr T::UpdateHandler kFileCommand = [](F& frame, CCommandUpdate& update) {
        update.Enable(frame.GetActiveDocument() != nullptr && !frame.m_printPreview);
    };
    // Built at the first call and shared from then on. An entry names a command, or a first and
    // last command, then its update handler and its run handler; the run handler receives the id
    // that was actually sent.
    static const T table = {
        {ID_WINDOW_MANAGER, nullptr,
         [](F& frame, int) {
             wxArrayString titles;
             for (CChildFrame* child : frame.GetChildFrames())
                 titles.Add(child->GetTitle());
             // A cancelled dialog returns -1. Otherwise the index counts in the order of
             // GetChildFrames, which the titles were collected in.
             const int chosen = wxGetSingleChoiceIndex("Select a window", "Windows", titles, &frame);
             if (chosen >= 0)
                 frame.GetChildFrames()[static_cast<std::size_t>(chosen)]->Activate();
         }},
        {ID_SHOW_VIEWS_PANE, nullptr,
         [](F& frame, int) {
             // The pane must be shown before the refresh, because RefreshPanes skips panes that
             // are not visible.
             frame.ShowPane(PANE_VIEWS);
             frame.RefreshPanes(frame.GetActiveDocument());
         }},
        {ID_SHOW_TASK_PANE, nullptr,
         [](F& frame, int) {
             frame.ShowPane(PANE_TASKS);
             frame.GetTasksPane()->RebuildTree(frame.GetActiveDocument());
         }},
        {ID_SHOW_NOTES_PANE, nullptr,
         [](F& frame, int) {
             frame.ShowPane(PANE_NOTES);
             frame.GetNotesPane()->ShowTaskNotes(-1, frame.GetActiveDocument(), false);
         }},
        {ID_EDIT_FIND, kWithDocument,
         [](F& frame, int) {
             // Tested again although the update rule covers it: Execute runs a command without
             // asking for its state first.
             if (frame.GetActiveDocument())
                 frame.OnEditFind();
         }},
        {ID_VIEW_HORIZONTAL, ID_VIEW_VERTICAL, nullptr,
         [](F& frame, int id) { frame.SplitTabGroups(id == ID_VIEW_HORIZONTAL); }},
        {ID_VIEW_FULLSCREEN, nullptr, [](F& frame, int) { frame.MergeTabGroups(); }},
        {ID_FILE_CLOSE, kFileCommand,
         [](F& frame, int) {
             if (CChildFrame* child = frame.GetActiveChildFrame())
                 frame.CloseDocumentFrame(child, true);
         }},
        {ID_FILE_SAVE, kFileCommand,
         [](F& frame, int) {
             CProjectDocument* document = frame.GetActiveDocument();
             // The titles are renewed after a successful save, the window's own first and then the
             // tabs and the caption, because saving may have changed the document's title.
             if (document && document->DoFileSave())
                 frame.GetActiveChildFrame()->UpdateTitle(), frame.UpdateTitle();
         }},
        {ID_FILE_SAVE_AS, kFileCommand,
         [](F& frame, int) {
             CProjectDocument* document = frame.GetActiveDocument();
             if (document && document->DoSave("", true))
                 frame.GetActiveChildFrame()->UpdateTitle(), frame.UpdateTitle();
         }},
        // The task sheet's Extended Headers list: the view answers its state, the frame hands
        // it the list's choice.
        {ID_EXTEND_HEADERS, T::Disabled,
         [](F& frame, int id) {
             // The same id names the command and its control on the ribbon, so the list is found
             // by the id that was sent. The command does nothing unless the active window has a
             // sheet view and the control is a choice list.
             CChildFrame* child = frame.GetActiveChildFrame();
             const auto control = frame.m_ribbonControls.find(id);
             auto* list = control != frame.m_ribbonControls.end() ? dynamic_cast<wxChoice*>(control->second) : nullptr;
             if (child && child->GetSheetView() && list)
                 child->GetSheetView()->GetSheetView().OnExtendHeaders(list->GetSelection());
         }},
    };
    return table;
}

bool CMainFrame::OnCommand(int id)
{
    return Commands().Run(*this, id);
}

bool CMainFrame::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update);
}

// The order is the precedence: active view, its document, its window, this frame, the
// application's owner. The first one to accept a command ends the search, so a view can take over
// a command that the frame handles too. Built anew for each call, since the active window can
// change between two commands.
std::vector<ICommandReceiver*> CMainFrame::CommandRoute()
{
    std::vector<ICommandReceiver*> route;
    if (CChildFrame* child = GetActiveChildFrame()) {
        if (ICommandReceiver* view = child->GetCommandView())
            route.push_back(view);
        route.push_back(&child->GetDocument());
        route.push_back(child);
    }
    route.push_back(this);
    route.push_back(&m_owner);
    return route;
}

// Returns whether a receiver took the command. Whether it is enabled is not checked here; callers
// that need this ask QueryCommand first.
bool CMainFrame::Execute(int id)
{
    for (ICommandReceiver* receiver : CommandRoute())
        if (receiver->OnCommand(id))
            return true;
    return false;
}

CCommandUpdate CMainFrame::QueryCommand(int id)
{
    CCommandUpdate update(id);
    for (ICommandReceiver* receiver : CommandRoute())
        if (receiver->OnUpdateCommand(update))
            return update;
    // A command that no receiver answers for is disabled, which greys its button without a special
    // case.
    update.Enable(false);
    return update;
}

// Reads the state stored by the last UpdateCommandStates and does not ask the route again, so it
// can lag behind. An id that was not stored counts as disabled.
bool CMainFrame::IsRibbonButtonEnabled(int id) const
{
    const auto found = m_buttonEnabled.find(id);
    return found != m_buttonEnabled.end() && found->second;
}

// Asks the command route for the state of the commands on show and passes the answers to the
// ribbon, quick access bar, status fields and view buttons. OnIdle limits how often this runs.
void CMainFrame::UpdateCommandStates()
{
    // The header has no step because the inner loop moves the iterator past the entries with the
    // same id. With entries for commands 5, 5 and 9 there are two queries, and both buttons of 5
    // get the same answer.
    for (auto it = m_buttonBars.begin(); it != m_buttonBars.end();) {
        const int id = it->first;
        const CCommandUpdate update = QueryCommand(id);
        m_buttonEnabled[id] = update.m_enabled;
        // Unlink names the data file it would unlink from on every button it has.
        const bool relabel = id == ID_TOOLS_MSPROJECT_UNLINK && update.m_textSet && m_buttonTexts[id] != update.m_text;
        if (relabel)
            m_buttonTexts[id] = update.m_text;
        const bool toggle = m_toggleButtons.count(id) != 0;
        for (; it != m_buttonBars.end() && it->first == id; ++it) {
            it->second->EnableButton(id, update.m_enabled);
            if (toggle)
                it->second->ToggleButton(id, update.m_checked);
            if (relabel)
                it->second->SetButtonText(id, wxString::FromUTF8(update.m_text));
        }
        if (relabel)
            m_ribbon->Realize();
    }
    for (const auto& [id, control] : m_ribbonControls) {
        const bool enabled = QueryCommand(id).m_enabled;
        // Lists and edits share the state map with the buttons, so IsRibbonButtonEnabled answers
        // for them too.
        m_buttonEnabled[id] = enabled;
        control->Enable(enabled);
    }
    for (const RibbonItem& item : QuickAccessItems())
        m_quickAccess->EnableTool(item.id, QueryCommand(item.id).m_enabled);
    // The main status text is not among these: it is set through SetStatusText and would be wiped
    // here. A field whose command supplies no text is cleared.
    for (int id : std::initializer_list<int>{ID_INDICATOR_FILTERED, ID_INDICATOR_LOCKED, ID_INDICATOR_TRACE, ID_INDICATOR_LINKED,
                   ID_INDICATOR_ITEM_COUNT, ID_INDICATOR_SCALE}) {
        CCommandUpdate update = QueryCommand(id);
        const wxString text = update.m_textSet ? wxString::FromUTF8(update.m_text) : wxString();
        if (m_statusBar->GetStatusText(m_statusFields[id]) != text)
            m_statusBar->SetStatusText(text, m_statusFields[id]);
    }
    for (wxWindow* button : m_viewSelector)
        button->Enable(QueryCommand(button->GetId()).m_enabled);
}

void CMainFrame::OnMenu(wxCommandEvent& event)
{
    // A key runs its command only while the command is enabled, as its button would.
    const int id = event.GetId();
    // The test goes by command, so a menu choice whose command also has a key is held to the same
    // rule. A disabled command ends here without Skip and is not offered to another handler.
    const auto& keys = FrameAccelerators();
    if (std::any_of(keys.begin(), keys.end(), [id](const Accelerator& key) { return key.command == id; }) &&
        !QueryCommand(id).m_enabled)
        return;
    // What no receiver takes is skipped, so the toolkit's own handling of the event gets its turn.
    if (!Execute(id))
        event.Skip();
}

void CMainFrame::OnRibbonButton(wxRibbonButtonBarEvent& event)
{
    const int id = event.GetId();
    // A generated id stands for no command, so a click on such a button opens its menu.
    if (m_dropDownButtons.count(id)) {
        OnRibbonDropDown(event);
        return;
    }
    Execute(id);
}

// Returns the menu of a button as pairs of command and text, where command 0 with an empty text
// stands for a separator. For view and calendar buttons it also stores the listed names in
// m_viewMenuNames. GetViewNameForCommand reads them when an entry is chosen, so the menu has to be
// prepared before its command runs.
std::vector<std::pair<int, std::string>> CMainFrame::PrepareDropDown(int buttonId)
{
    std::vector<std::pair<int, std::string>> items;
    if (buttonId == ID_EDIT_UNDO) {
        for (int i = 1; i <= 5; ++i)
            items.emplace_back(ID_EDIT_UNDO, "Undo Item " + std::to_string(i));
        return items;
    }
    const ViewButton* view = nullptr;
    for (const ViewButton& candidate : kViewButtons)
        if (candidate.button == buttonId)
            view = &candidate;
    if (!view && buttonId != ID_TOOLS_CALENDAR) {
        // Any other menu: the items of the layout, found by the command of its button or, for
        // a button without one ("Select", "Fill", "Reset" ...), by the id the button was given.
        const RibbonItem* button = nullptr;
        // A generated id is looked up first. If that succeeds the walk through the layout changes
        // nothing, and otherwise the first item with this command and a menu wins.
        if (const auto found = m_dropDownButtons.find(buttonId); found != m_dropDownButtons.end())
            button = found->second;
        for (const RibbonCategory& category : RibbonCategories())
            for (const RibbonPanel& panel : category.panels)
                for (const RibbonItem& item : panel.items)
                    if (!button && !item.menu.empty() && item.id == buttonId)
                        button = &item;
        if (button)
            for (const RibbonItem& sub : button->menu)
                items.emplace_back(sub.kind == RibbonItemKind::Separator ? 0 : sub.id, sub.text);
        return items;
    }
    // Cleared first, so that a list command cannot resolve to a name from the menu opened before.
    m_calendarMenu = false;
    m_viewMenuNames.clear();
    // These two ids apply when no document is open; the menu then consists of "New..." and
    // "Organizer..." alone.
    int newId = ID_VIEW_NEW;
    int organizerId = ID_CALENDAR_MORE;
    CProjectDocument* document = GetActiveDocument();
    if (document) {
        if (buttonId == ID_TOOLS_CALENDAR) {
            m_calendarMenu = true;
            std::vector<std::string> names;
            bool restrict = false;
            document->GetRecords().ListFieldChoices(242, names, -1, restrict, true);
            const std::string projectCalendar = document->GetRecords().GetProjectCalendarName();
            int id = ID_VIEW_LIST_FIRST;
            // The first choice is left out by starting at 1. Index and command advance together:
            // with three names, names[1] gets ID_VIEW_LIST_FIRST and names[2] the id after it. The
            // loop ends early when the id range is used up.
            for (std::size_t i = 1; i < names.size() && id <= ID_VIEW_LIST_LAST; ++i, ++id) {
                items.emplace_back(id, names[i] == projectCalendar ? names[i] + " (Project Default)" : names[i]);
                // Stored without the " (Project Default)" suffix, since the name is looked up
                // later and has to be the calendar's real one.
                m_viewMenuNames.push_back(names[i]);
            }
            newId = ID_CALENDAR_NEW;
            organizerId = ID_CALENDAR_ORGANIZER;
        } else {
            newId = view->newId;
            organizerId = view->organizerId;
            std::vector<std::string> names;
            const CViewManager& views = document->GetViewManager();
            // For kind 4 the condition fails at once, so no styles are listed for that button.
            for (int i = 0; view->kind != 4 && i < views.GetViewCount(); ++i) {
                const CBaseViewStyle* style = views.GetViewAt(i);
                // A missing style gets kind -1, which matches no row of the button table and also
                // keeps m_name from being read through a null pointer.
                const int kind = style ? CViewManager::ViewKindOf(*style) : -1;
                if (kind == view->kind && kind != 4 && style->m_name != "Network Trace Pane")
                    names.push_back(style->m_name);
            }
            std::sort(names.begin(), names.end(),
                      [](const std::string& a, const std::string& b) { return LowerCompare(a, b) < 0; });
            // Cut after sorting, so that with 30 styles the menu shows the first 22 in
            // alphabetical order and not the first 22 stored.
            if (names.size() > 22)
                names.resize(22);
            int id = ID_VIEW_LIST_FIRST;
            for (const std::string& name : names) {
                // Text and name are added in step: the entry with command ID_VIEW_LIST_FIRST + n
                // belongs to m_viewMenuNames[n].
                items.emplace_back(id++, name);
                m_viewMenuNames.push_back(name);
            }
        }
    }
    // The line is added only if something stands above it, so a menu does not begin with a
    // separator.
    if (!items.empty())
        items.emplace_back(0, "");
    items.emplace_back(newId, "New...");
    items.emplace_back(organizerId, "Organizer...");
    return items;
}

void CMainFrame::OnRibbonDropDown(wxRibbonButtonBarEvent& event)
{
    const auto items = PrepareDropDown(event.GetId());
    wxMenu menu;
    // The menu items have ids of their own, which CommandOf turns back into commands when one is
    // chosen.
    tvplatform::CommandMenuIds ids;
    for (const auto& [command, text] : items) {
        if (command == 0 && text.empty()) {
            menu.AppendSeparator();
            continue;
        }
        // The frame's update rule holds in the menu as on the ribbon: a command nobody
        // handles is greyed.
        ids.Append(menu, command, wxString::FromUTF8(text))->Enable(QueryCommand(command).m_enabled);
    }
    // A button without entries opens nothing, not an empty popup.
    if (menu.GetMenuItemCount() == 0)
        return;
    // The handler refers to the local id table. That works because PopupMenu returns after the
    // menu has closed, while the table still exists.
    menu.Bind(wxEVT_MENU, [this, &ids](wxCommandEvent& chosen) { Execute(ids.CommandOf(chosen.GetId())); });
    event.PopupMenu(&menu);
}

// The reverse of the numbering in PrepareDropDown: ID_VIEW_LIST_FIRST + 2 gives the third name of
// the menu prepared last. An id outside that list gives an empty string.
std::string CMainFrame::GetViewNameForCommand(int id) const
{
    const int index = id - ID_VIEW_LIST_FIRST;
    if (index < 0 || index >= static_cast<int>(m_viewMenuNames.size()))
        return {};
    return m_viewMenuNames[static_cast<std::size_t>(index)];
}

void CMainFrame::OnRibbonPageChanging(wxRibbonBarEvent& event)
{
    // The File tab is a button in disguise: the change is vetoed so the current page stays, and
    // the menu opens after the ribbon has finished with this event.
    if (event.GetPage() == m_filePage) {
        event.Veto();
        CallAfter([this] { ShowFileMenu(); });
        return;
    }
    event.Skip();
}

void CMainFrame::ShowFileMenu()
{
    m_filePopup->ShowBelow(m_ribbon);
}

void CMainFrame::OnRibbonHelp(wxRibbonBarEvent&)
{
    Execute(ID_HELP_FINDER);
}

std::vector<std::string> CMainFrame::VisiblePageLabels() const
{
    std::vector<std::string> labels;
    for (size_t i = 0; i < m_ribbon->GetPageCount(); ++i)
        if (m_ribbon->IsPageShown(i))
            labels.push_back(m_ribbon->GetPage(static_cast<int>(i))->GetLabel().utf8_string());
    return labels;
}

std::string CMainFrame::ActivePageLabel() const
{
    wxRibbonPage* page = m_ribbon->GetPage(m_ribbon->GetActivePage());
    return page ? page->GetLabel().utf8_string() : std::string();
}

bool CMainFrame::IsRibbonContextCategoryVisible(int contextId) const
{
    // Ordinary pages carry context 0, so asking for 0 gives false even though they are shown. The
    // first page of a context can answer for the rest, since ShowRibbonContextCategory shows or
    // hides them together.
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].second == contextId && contextId != 0)
            return m_ribbon->IsPageShown(i + 1);
    return false;
}

// Shows the pages of one context and hides those of the others; ordinary pages are not touched.
// Passing 0 hides the context pages altogether.
void CMainFrame::ShowRibbonContextCategory(int contextId)
{
    bool changed = false;
    for (std::size_t i = 0; i < m_pages.size(); ++i)
        if (m_pages[i].second != 0) {
            const bool show = m_pages[i].second == contextId;
            if (m_ribbon->IsPageShown(i + 1) != show) {
                m_ribbon->ShowPage(i + 1, show);
                changed = true;
            }
        }
    // The tabs are measured again only when a page appeared or vanished, so repeated calls with
    // the same context cost little.
    if (changed)
        static_cast<CKeyTipRibbonBar*>(m_ribbon)->RecalculateShownTabs();
}

wxWindow* CMainFrame::GetRibbonControl(int id) const
{
    const auto found = m_ribbonControls.find(id);
    return found == m_ribbonControls.end() ? nullptr : found->second;
}

void CMainFrame::SelectRibbonComboItem(int id, int item)
{
    auto* list = dynamic_cast<wxChoice*>(GetRibbonControl(id));
    // Ignores an index outside the list. Setting a selection from code raises no choice event, so
    // this does not run the list's command.
    if (list && item >= 0 && item < static_cast<int>(list->GetCount()) && list->GetSelection() != item)
        list->SetSelection(item);
}

void CMainFrame::SetRibbonText(int id, const std::string& text)
{
    auto* entry = dynamic_cast<wxTextEntry*>(GetRibbonControl(id));
    const wxString value = wxString::FromUTF8(text);
    // ChangeValue, unlike SetValue, sends no text event. Equal text is left alone so that the
    // cursor in the edit does not jump.
    if (entry && entry->GetValue() != value)
        entry->ChangeValue(value);
}

// ---- Status bar ---------------------------------------------------------------------------------

void CMainFrame::SetStatusText(const std::string& text)
{
    // An empty text shows "Ready", so callers can clear a message by passing nothing.
    m_statusBar->SetStatusText(text.empty() ? wxString("Ready") : wxString::FromUTF8(text),
                               m_statusFields[ID_INDICATOR_STATUS]);
}

std::string CMainFrame::GetStatusElementText(int id) const
{
    // Searched with find because indexing a map would add an entry for an unknown id. Such an id
    // gives an empty string.
    const auto found = m_statusFields.find(id);
    return found == m_statusFields.end() ? std::string() : m_statusBar->GetStatusText(found->second).utf8_string();
}

// ---- Panes ----------------------------------------------------------------------------------------

CTaskNavigatorPane* CMainFrame::GetTasksPane() const
{
    // The cast relies on BuildPanes, which stores a CTaskNavigatorPane under this index; the two
    // getters below rest on the same rule.
    return static_cast<CTaskNavigatorPane*>(m_paneWindows[PANE_TASKS]);
}

CViewNavigatorPane* CMainFrame::GetViewsPane() const
{
    return static_cast<CViewNavigatorPane*>(m_paneWindows[PANE_VIEWS]);
}

CNotesPane* CMainFrame::GetNotesPane() const
{
    return static_cast<CNotesPane*>(m_paneWindows[PANE_NOTES]);
}

// A pane counts as visible when its tab is in the group and the group is shown. It need not be the
// selected tab.
bool CMainFrame::IsPaneVisible(Pane pane) const
{
    return m_aui.GetPane(m_paneBook).IsShown() && m_paneBook->GetPageIndex(m_paneWindows[pane]) != wxNOT_FOUND;
}

// Puts the pane's tab back if it was closed, selects it and makes the group visible. It does not
// refill the pane; callers that need current content do that afterwards.
void CMainFrame::ShowPane(Pane pane)
{
    if (m_paneBook->GetPageIndex(m_paneWindows[pane]) == wxNOT_FOUND) {
        // Its place: after the panes before it that are shown.
        size_t at = 0;
        // With Tasks closed and Views and Notes shown, one earlier pane is present, so Tasks goes
        // in at position 1, between them.
        for (int before = 0; before < pane; ++before)
            if (m_paneBook->GetPageIndex(m_paneWindows[before]) != wxNOT_FOUND)
                ++at;
        m_paneBook->InsertPage(at, m_paneWindows[pane], kPaneTitles[pane], false);
    }
    m_paneBook->SetSelection(static_cast<size_t>(m_paneBook->GetPageIndex(m_paneWindows[pane])));
    wxAuiPaneInfo& info = m_aui.GetPane(m_paneBook);
    // The layout is recalculated only when the group was hidden, because switching tabs does not
    // alter it.
    if (!info.IsShown()) {
        info.Show();
        m_aui.Update();
    }
}

void CMainFrame::ClosePane(Pane pane)
{
    const int index = m_paneBook->GetPageIndex(m_paneWindows[pane]);
    if (index == wxNOT_FOUND)
        return;
    // RemovePage takes the tab out and leaves the window alive, unlike DeletePage. The window is
    // then hidden by hand, since no tab controls its visibility any longer.
    m_paneBook->RemovePage(static_cast<size_t>(index));
    m_paneWindows[pane]->Hide();
    // An empty group would leave a blank area beside the documents, so it is hidden with its last
    // tab.
    if (m_paneBook->GetPageCount() == 0) {
        m_aui.GetPane(m_paneBook).Hide();
        m_aui.Update();
    }
}

void CMainFrame::OnPaneClose(wxAuiNotebookEvent& event)
{
    // A pane is taken out of the group, never destroyed.
    event.Veto();
    wxWindow* page = m_paneBook->GetPage(static_cast<size_t>(event.GetSelection()));
    for (int pane = 0; pane < PANE_COUNT; ++pane)
        if (m_paneWindows[pane] == page)
            CallAfter([this, pane] { ClosePane(static_cast<Pane>(pane)); });
}

// Refills the visible panes from the document. Closed ones are passed over, and the commands that
// show a pane fill it at that point.
void CMainFrame::RefreshPanes(CProjectDocument* document)
{
    if (IsPaneVisible(PANE_TASKS))
        GetTasksPane()->RebuildTree(document);
    if (IsPaneVisible(PANE_NOTES))
        GetNotesPane()->ShowTaskNotes(-1, document, false);
    if (IsPaneVisible(PANE_VIEWS))
        GetViewsPane()->FillViewTree(document);
}

void CMainFrame::EmptyDocumentPanes(CProjectDocument* document)
{
    // Unlike RefreshPanes this includes closed panes: their windows live on and could otherwise
    // still refer to a document that is going away.
    GetNotesPane()->ShowTaskNotes(-1, nullptr, false);
    GetTasksPane()->RebuildTree(nullptr);
    GetViewsPane()->FillViewTree(nullptr);
}

// ---- Tab groups ---------------------------------------------------------------------------------

int CMainFrame::TabGroupCount()
{
    // The client window does not report its groups directly, so the distinct tab bars that hold at
    // least one page are counted.
    wxAuiMDIClientWindow* client = GetClientWindow();
    std::vector<wxAuiTabCtrl*> groups;
    for (size_t i = 0; i < client->GetPageCount(); ++i) {
        wxAuiTabCtrl* control = nullptr;
        int index = 0;
        if (client->FindTab(client->GetPage(i), &control, &index) &&
            std::find(groups.begin(), groups.end(), control) == groups.end())
            groups.push_back(control);
    }
    return static_cast<int>(groups.size());
}

void CMainFrame::SplitTabGroups(bool horizontal)
{
    wxAuiMDIClientWindow* client = GetClientWindow();
    wxAuiTabCtrl* active = client->GetActiveTabCtrl();
    // Splitting moves the selected page into a new group, which needs a second page to stay behind
    // in the old one.
    if (!active || active->GetPageCount() < 2)
        return;
    const int selection = client->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Horizontal places the new group below the old one, otherwise it goes to the right.
    client->Split(static_cast<size_t>(selection), horizontal ? wxBOTTOM : wxRIGHT);
}

void CMainFrame::MergeTabGroups()
{
    wxAuiMDIClientWindow* client = GetClientWindow();
    if (TabGroupCount() < 2)
        return;
    // Pages in group order, the active one remembered; taking every page out and putting it
    // back gathers them in one group.
    wxWindow* active = client->GetCurrentPage();
    // Texts are saved along with the windows, as a page loses its tab text when it is removed.
    std::vector<std::pair<wxWindow*, wxString>> pages;
    for (size_t i = 0; i < client->GetPageCount(); ++i)
        pages.emplace_back(client->GetPage(i), client->GetPageText(i));
    // Painting is held back while the tabs are taken out and put back. Freeze and Thaw have to
    // stay paired.
    client->Freeze();
    while (client->GetPageCount() > 0)
        client->RemovePage(client->GetPageCount() - 1);
    for (const auto& [page, text] : pages)
        client->AddPage(page, text, false);
    client->Thaw();
    // The active page is looked up again by its window, because its index may have changed.
    const int index = client->GetPageIndex(active);
    if (index != wxNOT_FOUND)
        client->SetSelection(static_cast<size_t>(index));
}

// ---- Print preview ---------------------------------------------------------------------------------

void CMainFrame::SetPrintPreviewMode(bool on)
{
    // A second call with the same value must do nothing: entering twice would overwrite the record
    // of hidden tabs and panes, and those windows could not be brought back.
    if (on == m_printPreview)
        return;
    m_printPreview = on;
    // Both directions start from a single tab group. A split that existed before the preview is
    // not restored afterwards.
    MergeTabGroups();
    wxAuiMDIClientWindow* client = GetClientWindow();
    if (on) {
        wxWindow* active = client->GetCurrentPage();
        m_previewHiddenTabs.clear();
        for (size_t i = 0; i < client->GetPageCount(); ++i)
            m_previewHiddenTabs.emplace_back(client->GetPage(i), client->GetPageText(i));
        // Counts down so that a removal does not shift pages still to be visited. The decrement
        // sits in the condition because the unsigned index cannot go below zero.
        for (size_t i = client->GetPageCount(); i-- > 0;)
            if (client->GetPage(i) != active) {
                client->RemovePage(i);
            }
        // The active page is still in the tab area, so it is dropped from the list; GetChildFrames
        // joins both sources and would return it twice. The others are hidden, having no tab to do
        // it.
        for (auto it = m_previewHiddenTabs.begin(); it != m_previewHiddenTabs.end();) {
            if (it->first == active)
                it = m_previewHiddenTabs.erase(it);
            else
                (it->first->Hide(), ++it);
        }
        // Remember the visible panes and the active tab, then hide them.
        wxWindow* activePane = m_paneBook->GetCurrentPage();
        // Stays -1 if no pane is selected, and leaving the preview then selects none.
        m_previewActivePane = -1;
        for (int pane = 0; pane < PANE_COUNT; ++pane) {
            // Recorded before the group is hidden below, since IsPaneVisible gives false for every
            // pane after that.
            m_previewPaneVisible[pane] = IsPaneVisible(static_cast<Pane>(pane));
            if (m_paneWindows[pane] == activePane)
                m_previewActivePane = pane;
        }
        m_previewGroupShown = m_aui.GetPane(m_paneBook).IsShown();
        m_aui.GetPane(m_paneBook).Hide();
        m_aui.Update();
    } else {
        wxWindow* active = client->GetCurrentPage();
        // The hidden tabs return to their places around the one that stayed.
        std::vector<std::pair<wxWindow*, wxString>> order = m_previewHiddenTabs;
        // The list is emptied before the pages go back, so that GetChildFrames does not find the
        // same window in both places while they are being added.
        m_previewHiddenTabs.clear();
        for (const auto& [page, text] : order)
            client->AddPage(page, text, false);
        // Pages are added without being selected, and the page that was previewed is selected
        // again by its window, as for a merge.
        if (active) {
            const int index = client->GetPageIndex(active);
            if (index != wxNOT_FOUND)
                client->SetSelection(static_cast<size_t>(index));
        }
        // If the group was hidden before the preview it stays hidden.
        if (m_previewGroupShown) {
            for (int pane = 0; pane < PANE_COUNT; ++pane) {
                const int index = m_paneBook->GetPageIndex(m_paneWindows[pane]);
                if (m_previewPaneVisible[pane] && index == wxNOT_FOUND)
                    ShowPane(static_cast<Pane>(pane));
            }
            // Comes after the loop because ShowPane selects the pane it shows; the one that was
            // active has to be last.
            if (m_previewActivePane >= 0)
                ShowPane(static_cast<Pane>(m_previewActivePane));
            m_aui.GetPane(m_paneBook).Show();
            m_aui.Update();
        }
    }
}

// ---- Find -----------------------------------------------------------------------------------------

void CMainFrame::OnEditFind()
{
    // Goes out before the dialog is opened or focused, so the views get the hint while the user is
    // still leaving them.
    if (CProjectDocument* document = GetActiveDocument())
        document->UpdateAllViews(nullptr, HINT_END_EDIT);
    // There is one Find dialog at a time; asking again brings the focus back to the open one.
    if (m_findDialog) {
        m_findDialog->SetFocus();
        return;
    }
    // The dialog starts with the text and options of the last search, which m_findState keeps
    // between openings. The dialog holds a pointer to m_findData, so that has to be a member and
    // not a local.
    m_findData.SetFindString(wxString::FromUTF8(m_findState.findText));
    int flags = 0;
    if (m_findState.down)
        flags |= wxFR_DOWN;
    if (m_findState.wholeWord)
        flags |= wxFR_WHOLEWORD;
    if (m_findState.matchCase)
        flags |= wxFR_MATCHCASE;
    m_findData.SetFlags(flags);
    m_findDialog = new wxFindReplaceDialog(this, &m_findData, "Find Task");
    // Where the toolkit uses the system's own dialog there may be no such child window, hence the
    // test.
    if (wxWindow* cancel = m_findDialog->FindWindow(wxID_CANCEL))
        cancel->SetLabel("Close");
    m_findDialog->CentreOnParent();
    m_findDialog->Show();
}

void CMainFrame::OnFindDialog(wxFindDialogEvent& event)
{
    if (event.GetEventType() == wxEVT_FIND_CLOSE) {
        if (m_findDialog)
            m_findDialog->Destroy();
        // The pointer is reset along with the window, otherwise the next Find would set the focus
        // on a destroyed dialog.
        m_findDialog = nullptr;
        return;
    }
    // The state is taken over before the search starts, because FindTextInTasks gets no arguments.
    m_findState.findText = event.GetFindString().utf8_string();
    m_findState.replaceText = event.GetReplaceString().utf8_string();
    const int flags = event.GetFlags();
    m_findState.down = (flags & wxFR_DOWN) != 0;
    m_findState.matchCase = (flags & wxFR_MATCHCASE) != 0;
    m_findState.wholeWord = (flags & wxFR_WHOLEWORD) != 0;
    m_findState.replaceAll = event.GetEventType() == wxEVT_FIND_REPLACE_ALL;
    // Replace events store their settings above and go no further; the two find events start a
    // search.
    if (event.GetEventType() != wxEVT_FIND && event.GetEventType() != wxEVT_FIND_NEXT)
        return;
    if (CProjectDocument* document = GetActiveDocument())
        document->FindTextInTasks();
}

// ---- Idle, activation, closing ---------------------------------------------------------------------

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    const wxLongLong now = wxGetLocalTimeMillis();
    // Idle events can come in quick bursts, so the states are queried at most every 200
    // milliseconds: after an update at 1000, an idle event at 1150 passes and one at 1200 updates
    // again.
    if (now - m_lastUpdate >= 200) {
        m_lastUpdate = now;
        UpdateCommandStates();
        // A document's title can change anywhere (a save under another name, an import).
        UpdateTitle();
    }
    // Skipped so that the toolkit's own idle work still takes place.
    event.Skip();
}

void CMainFrame::CheckLinkedDocuments(bool forced)
{
    // The documents are marked here and not synchronised on the spot.
    for (CChildFrame* child : GetChildFrames())
        child->GetDocument().MarkLinkedResyncPending(forced);
}

void CMainFrame::OnActivateApp(wxActivateEvent& event)
{
    // Runs when the frame becomes active, not when it loses activation, and just while the check
    // is switched on.
    if (event.GetActive() && m_checkLinkedDocuments)
        CheckLinkedDocuments(false);
    event.Skip();
}

void CMainFrame::OnClose(wxCloseEvent& event)
{
    // The questions come in a loop of their own before anything is closed, so that a refusal at
    // the third document leaves the first two open as well. SaveModified is called even if the
    // close cannot be vetoed; its refusal then has no effect.
    for (CChildFrame* child : GetChildFrames()) {
        if (!child->GetDocument().SaveModified() && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    // Closes the documents but leaves their windows, which the destructor deletes.
    for (CChildFrame* child : GetChildFrames()) {
        EmptyDocumentPanes(&child->GetDocument());
        child->GetDocument().OnCloseDocument();
    }
    // Skipping lets the toolkit's default close handling go on and destroy the frame.
    event.Skip();
}
