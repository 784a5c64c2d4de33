#pragma once

#include "chartviews/ChartToolTipWindow.h"
#include "document/CommandReceiver.h"
#include "document/CommandUpdate.h"
#include "viewstyles/ViewFrameHost.h"

#include <wx/aui/aui.h>
#include <wx/fdrepdlg.h>

#include <map>
#include <set>
#include <memory>
#include <string>
#include <vector>

template <class Receiver>
class CCommandTable;
class CChildFrame;
class IViewFrameHost;
class CNotesPane;
class CTaskNavigatorPane;
class CViewNavigatorPane;
class CProjectDocument;
class CView;
class CFilePopup;
class wxRibbonBar;
class CRibbonKeyTips;
class wxRibbonButtonBar;
class wxRibbonButtonBarEvent;
class wxRibbonBarEvent;
class wxRibbonPage;
class wxRibbonPanel;
class wxSlider;
class wxStatusBar;
class wxToolBar;
struct RibbonItem;
namespace tvplatform {
class IClipboardWriter;
class IInPlaceEditors;
}

// What the main frame asks of the application object: its commands (the last receiver a
// command reaches), the opening of names, the recent-file list, and what it lends the views of
// its documents (the in-place editors, the clipboard, the tooltip pop-ups and setting, and the
// list of open documents).
class IFrameOwner : public ICommandReceiver
{
public:
    virtual CProjectDocument* OpenDocumentFile(const std::string& name, bool addToRecentFiles) = 0;
    virtual std::vector<std::string> RecentFiles() const = 0;
    virtual void RemoveRecentFile(const std::string& path) = 0;
    virtual void ClearRecentFiles() = 0;
    // The frame is going: the owner forgets it.
    virtual void OnFrameDestroyed() = 0;
    virtual tvplatform::IInPlaceEditors& InPlaceEditors() = 0;
    virtual tvplatform::IClipboardWriter& Clipboard() = 0;
    virtual ChartToolTipWindowFactory ToolTipWindows() = 0;
    // The program's tooltip setting ("EnableTooltips") as it is now.
    virtual bool TooltipsEnabled() const = 0;
    // The documents open, in tab order.
    virtual std::vector<CProjectDocument*> Documents() const = 0;
};

// The remembered state of the "Find Task" dialog.
struct FindDialogState {
    std::string findText;
    std::string replaceText;
    bool down = true;
    bool matchCase = false;
    bool wholeWord = false;
    bool replaceAll = false;
};

// The program's single top-level window: the ribbon with its File tab and quick access tool
// bar, the document tabs, the status bar with the program's elements, and the Views, Tasks and
// Notes panes in one tab group on the left.
class CMainFrame : public wxAuiMDIParentFrame, public IViewFrameHost, public ICommandReceiver
{
public:
    // The view swap of the active document window.
    int GetActiveViewClass() const override;
    bool ReplaceFrameView(int viewClass) override;
    // The panes, in the order of their tabs.
    enum Pane : int { PANE_VIEWS = 0, PANE_TASKS = 1, PANE_NOTES = 2, PANE_COUNT = 3 };

    explicit CMainFrame(IFrameOwner& owner);
    IFrameOwner& Owner() const { return m_owner; }
    ~CMainFrame() override;

    // ---- Documents -------------------------------------------------------------------------
    // A new tab for the document; it becomes the active one.
    CChildFrame* AddDocumentFrame(std::unique_ptr<CProjectDocument> document);
    CChildFrame* GetActiveChildFrame() const;
    CProjectDocument* GetActiveDocument() const;
    std::vector<CChildFrame*> GetChildFrames() const;
    // Closes the document's tab (the document's own close runs first); false when it stays.
    bool CloseDocumentFrame(CChildFrame* frame, bool askToSave);
    // The caption: the active document's window title, " - ", the product name; the product
    // name alone (with the suffix when given) without a document.
    void SetAppTitle(const std::string& suffix = "");
    // Sets every document tab's text and the caption from the documents' titles.
    void UpdateTitle();
    // The text of a document's tab: the document's title, followed by ":1", ":2", ... in the
    // order the windows were opened while other open documents have the same title.
    std::string DocumentWindowTitle(const CChildFrame* frame) const;

    // ---- Commands ---------------------------------------------------------------------------
    // Runs a command through the receivers in turn (the active view, its document, the
    // document's window, this frame, the application); false when nobody handles it.
    bool Execute(int id);
    // The enabled state (and check and text) of a command from the first receiver that has it;
    // disabled when nobody handles it.
    CCommandUpdate QueryCommand(int id);
    // The frame's own commands.
    bool OnCommand(int id) override;
    bool OnUpdateCommand(CCommandUpdate& update) override;
    // Refreshes the ribbon, tool bar and status elements from the commands' update handlers.
    void UpdateCommandStates();
    bool IsRibbonButtonEnabled(int id) const;

    // ---- Ribbon -------------------------------------------------------------------------------
    wxRibbonBar* GetRibbon() const { return m_ribbon; }
    wxToolBar* GetQuickAccessBar() const { return m_quickAccess; }
    // The labels of the visible pages in order, the File tab first.
    std::vector<std::string> VisiblePageLabels() const;
    std::string ActivePageLabel() const;
    bool IsRibbonContextCategoryVisible(int contextId) const;
    void ShowRibbonContextCategory(int contextId);
    // The drop-down list or spin box of a ribbon command; null when the ribbon has none.
    wxWindow* GetRibbonControl(int id) const;
    // Shows item n of the drop-down list of a ribbon command, telling no view.
    void SelectRibbonComboItem(int id, int item);
    // The text of the ribbon edit or combo box with the id; nothing for another control.
    void SetRibbonText(int id, const std::string& text);
    // Fills a drop-down before it opens (view lists, Calendars, Undo); the menu's items.
    std::vector<std::pair<int, std::string>> PrepareDropDown(int buttonId);
    std::string GetViewNameForCommand(int id) const;
    bool IsCalendarMenu() const { return m_calendarMenu; }
    // The File tab's pop-up (shown below the tab).
    void ShowFileMenu();
    CFilePopup* GetFilePopup() const { return m_filePopup; }
    CRibbonKeyTips& GetKeyTips() const { return *m_keyTips; }

    // ---- Status bar --------------------------------------------------------------------------
    void SetStatusText(const std::string& text);
    std::string GetStatusElementText(int id) const;
    wxSlider* GetZoomSlider() const { return m_zoomSlider; }

    // ---- Panes --------------------------------------------------------------------------------
    wxAuiNotebook* GetPaneGroup() const { return m_paneBook; }
    wxWindow* GetPaneWindow(Pane pane) const { return m_paneWindows[pane]; }
    CNotesPane* GetNotesPane() const;
    CTaskNavigatorPane* GetTasksPane() const;
    CViewNavigatorPane* GetViewsPane() const;
    bool IsPaneVisible(Pane pane) const;
    // Shows the pane's tab (inserting it at its place) and makes it active.
    void ShowPane(Pane pane);
    void ClosePane(Pane pane);
    void RefreshPanes(CProjectDocument* document);
    void EmptyDocumentPanes(CProjectDocument* document);
    // Sends a command to a view's window (the Tasks pane's insert, delete and view commands);
    // a view without a window gets nothing.
    static void SendCommandToView(CView* view, int command);
    // The Tasks pane's commands for a view of its document: the view of the active document
    // window takes them as the ribbon's, with the frame's update rule (a view of another window
    // takes none); a view that is a window of its own gets them sent.
    bool IsViewCommandEnabled(CView* view, int command);
    void RunViewCommand(CView* view, int command);

    // ---- Tab groups, print preview, find --------------------------------------------------------
    void SplitTabGroups(bool horizontal);
    void MergeTabGroups();
    int TabGroupCount();
    void SetPrintPreviewMode(bool on);
    bool IsPrintPreview() const { return m_printPreview; }
    void OnEditFind();
    wxFindReplaceDialog* GetFindDialog() const { return m_findDialog; }
    FindDialogState& GetFindState() { return m_findState; }
    // Linked documents re-read their data sources (nothing unless one is linked).
    void CheckLinkedDocuments(bool forced);
    bool m_checkLinkedDocuments = true;

private:
    static const CCommandTable<CMainFrame>& Commands();
    // The receivers of a command in the order they are asked.
    std::vector<ICommandReceiver*> CommandRoute();
    void BuildQuickAccessBar();
    void BuildRibbon();
    void BuildStatusBar();
    void BuildPanes();
    void PlaceStatusControls();
    void AddRibbonItems(wxRibbonPanel* panel, const std::vector<RibbonItem>& items);
    // The window of the document that has the view; null when none has it.
    CChildFrame* ChildOfView(const CView* view) const;

    void OnMenu(wxCommandEvent& event);
    void OnRibbonButton(wxRibbonButtonBarEvent& event);
    void OnRibbonDropDown(wxRibbonButtonBarEvent& event);
    void OnRibbonPageChanging(wxRibbonBarEvent& event);
    void OnRibbonHelp(wxRibbonBarEvent& event);
    void OnIdle(wxIdleEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnPaneClose(wxAuiNotebookEvent& event);
    void OnFindDialog(wxFindDialogEvent& event);
    void OnStatusBarSize(wxSizeEvent& event);
    void OnActivateApp(wxActivateEvent& event);
    void OnZoomSlider(wxCommandEvent& event);

    IFrameOwner& m_owner;
    mutable wxAuiManager m_aui;
    wxToolBar* m_quickAccess = nullptr;
    wxRibbonBar* m_ribbon = nullptr;
    std::unique_ptr<CRibbonKeyTips> m_keyTips;
    wxRibbonPage* m_filePage = nullptr;
    wxRibbonPage* m_homePage = nullptr;
    std::vector<std::pair<wxRibbonPage*, int>> m_pages; // every page with its context id (0: main)
    std::multimap<int, wxRibbonButtonBar*> m_buttonBars; // command id -> bars holding its button
    std::map<int, std::string> m_buttonTexts; // command id -> the label its update last gave its buttons
    std::map<int, wxWindow*> m_ribbonControls;           // drop-down lists and edits by id
    std::map<int, bool> m_buttonEnabled;
    std::set<int> m_toggleButtons; // command ids of the check buttons, which show the command's check
    // Menu buttons without a command get an id of their own: the id and the button's layout.
    std::map<int, const RibbonItem*> m_dropDownButtons;
    CFilePopup* m_filePopup = nullptr;

    wxStatusBar* m_statusBar = nullptr;
    std::map<int, int> m_statusFields; // element id -> field
    std::vector<wxWindow*> m_viewSelector;
    wxSlider* m_zoomSlider = nullptr;

    wxAuiNotebook* m_paneBook = nullptr;
    wxWindow* m_paneWindows[PANE_COUNT] = {};

    wxFindReplaceDialog* m_findDialog = nullptr;
    wxFindReplaceData m_findData;
    FindDialogState m_findState;

    bool m_printPreview = false;
    bool m_previewPaneVisible[PANE_COUNT] = {};
    int m_previewActivePane = -1;
    bool m_previewGroupShown = true;
    std::vector<std::pair<wxWindow*, wxString>> m_previewHiddenTabs; // document tabs taken out, in order

    std::vector<std::string> m_viewMenuNames;
    bool m_calendarMenu = false;
    wxLongLong m_lastUpdate = 0;
};
