/*
 * Keeps one document together with the single window that shows it, and exchanges that window when
 * another view kind is asked for. ShowView removes the old window, builds the new one and sets
 * m_view plus exactly one typed pointer; the other methods test those typed pointers to learn what
 * is on show. Views reach the panes, the zoom slider and the commands through callbacks filled in
 * here, which hold plain pointers to the main frame and the document, so both must outlive the
 * view. Activation is passed on to the view and announced by posted events, while closing is left
 * to the main frame to decide.
 */
#include "frame/ChildFrame.h"

#include "document/CommandTable.h"
#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "frame/MainFrame.h"
#include "frame/PlaceholderView.h"
#include "shell/ui/NotesPane.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "styles/BaseViewStyle.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "chartviews/ProjectWBSView.h"
#include "chartviews/ui/WBSViewWindow.h"
#include "network/ui/NetworkViewWindow.h"
#include "network/ProjectNetworkView.h"

#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/slider.h>

namespace {

constexpr int kWBSViewClass = 285;
constexpr int kNetworkViewClass = 286;
constexpr int kTaskSheetClass = 287;

// Sets the main frame's zoom slider to a step and a position, for the views below the frame.
std::function<void(int, int)> ZoomSliderSetter(CMainFrame* main)
{
    // The slider is fetched at each call and may be null, in which case the request is dropped.
    return [main](int pageSize, int position) {
        if (wxSlider* slider = main->GetZoomSlider()) {
            slider->SetPageSize(pageSize);
            slider->SetValue(position);
            slider->Refresh();
        }
    };
}

std::function<void()> TaskPaneRebuilder(CMainFrame* main, CProjectDocument* document)
{
    // Visibility is tested when the callback runs, not when it is made: a pane opened later is
    // served, and a hidden one costs no rebuild.
    return [main, document] {
        if (main->IsPaneVisible(CMainFrame::PANE_TASKS))
            main->GetTasksPane()->RebuildTree(document);
    };
}

std::function<void(TaskKey)> TaskPaneSelector(CMainFrame* main)
{
    return [main](TaskKey key) {
        if (main->IsPaneVisible(CMainFrame::PANE_TASKS))
            main->GetTasksPane()->SelectTask(key);
    };
}

// What the frame lends a task sheet: the Tasks pane and the zoom slider.
STaskSheetFrameHooks TaskSheetHooks(CMainFrame* main, CProjectDocument* document)
{
    STaskSheetFrameHooks hooks;
    // Outside a CMainFrame the hooks go back just as they were constructed, with none of the
    // assignments below made.
    if (!main)
        return hooks;
    hooks.rebuildTaskPane = TaskPaneRebuilder(main, document);
    hooks.selectTaskInPane = TaskPaneSelector(main);
    hooks.expandTaskInPane = [main](TaskKey key, int action) {
        if (main->IsPaneVisible(CMainFrame::PANE_TASKS))
            main->GetTasksPane()->ExpandTask(key, action);
    };
    hooks.setZoomSlider = ZoomSliderSetter(main);
    hooks.editors = &main->Owner().InPlaceEditors();
    hooks.toolTipWindows = main->Owner().ToolTipWindows();
    hooks.queryCommand = [main](int id) { return main->QueryCommand(id); };
    hooks.runCommand = [main](int id) { main->Execute(id); };
    return hooks;
}

} // namespace

// The title is read from m_document because the parameter has already been moved from.
CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document)
    : m_document(std::move(document))
{
    // Created once this class is whole, so that the realize step of the new window is already
    // this class's own (GTKHandleRealized).
    Create(parent, wxID_ANY, wxString::FromUTF8(m_document->GetTitle()));
    // Counts up for the whole run and is not lowered when a window closes: the third window opened
    // gets 3 even if the first is gone.
    static long s_opened = 0;
    m_openOrder = ++s_opened;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    const CBaseViewStyle* style = m_document->GetCurrentViewStyle();
    // A document without a current style asks for kind 0, which matches no constant and so gets
    // the placeholder. The handlers are bound only afterwards, so they do not run while the first
    // view is being built.
    ShowView(style ? style->GetViewKindId() : 0);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
    Bind(wxEVT_CLOSE_WINDOW, &CChildFrame::OnClose, this);
}

// Without the explicit call, the toolkit's base destructor would delete the child window only
// after m_document had been destroyed.
CChildFrame::~CChildFrame()
{
    // The view goes before the document it is registered with.
    DestroyView();
}

// The typed pointers point to the same window as m_view, so they are cleared together with it; one
// left behind would send commands to a deleted view. A call with no view, as on first
// construction, does nothing.
void CChildFrame::DestroyView()
{
    if (!m_view)
        return;
    GetSizer()->Detach(m_view);
    delete m_view;
    m_view = nullptr;
    m_placeholder = nullptr;
    m_sheet = nullptr;
    m_wbsView = nullptr;
    m_networkView = nullptr;
}

void CChildFrame::ShowView(int viewClass)
{
    DestroyView();
    // Records the kind asked for even when the placeholder takes its place, so asking ReplaceView
    // for 285 again does not try the chart a second time.
    m_viewClass = viewClass;
    // Without the chart library's window class (a program that did not load it) the
    // placeholder stands in for the chart.
    const bool charts = tvplatform::IsWindowClassRegistered(kChartWindowClass);
    if ((viewClass == kWBSViewClass || viewClass == kNetworkViewClass) && charts) {
        auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame());
        CProjectDocument* document = m_document.get();
        SChartViewFrameHooks hooks;
        if (main) {
            hooks.rebuildTaskPane = TaskPaneRebuilder(main, document);
            hooks.selectTaskInPane = TaskPaneSelector(main);
            hooks.showTaskNotes = [main, document](TaskKey key) {
                if (main->IsPaneVisible(CMainFrame::PANE_NOTES))
                    main->GetNotesPane()->ShowTaskNotes(static_cast<int>(key), document, key != kNoTaskKey);
            };
            hooks.queryCommand = [main](int id) { return main->QueryCommand(id); };
            hooks.runCommand = [main](int id) { main->Execute(id); };
            hooks.setZoomSlider = ZoomSliderSetter(main);
            IFrameOwner& owner = main->Owner();
            hooks.editors = &owner.InPlaceEditors();
            hooks.clipboard = &owner.Clipboard();
            hooks.toolTipWindows = owner.ToolTipWindows();
            // `owner` is itself a reference, so the capture refers to the frame's owner and stays
            // valid after this block ends.
            hooks.tooltipsEnabled = [&owner] { return owner.TooltipsEnabled(); };
            hooks.openDocuments = [&owner] { return owner.Documents(); };
        }
        if (viewClass == kWBSViewClass) {
            m_wbsView = new CWBSViewWindow(this, *m_document, std::move(hooks));
            m_view = m_wbsView;
        } else {
            m_networkView = new CNetworkViewWindow(this, *m_document, std::move(hooks));
            m_view = m_networkView;
        }
    } else if (viewClass == kTaskSheetClass) {
        auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame());
        m_sheet = new CTaskSheetViewWindow(this, *m_document, TaskSheetHooks(main, m_document.get()));
        if (main) {
            IFrameOwner& owner = main->Owner();
            m_sheet->SetClipboard(&owner.Clipboard(), [&owner] { return owner.Documents(); });
        }
        m_view = m_sheet;
    } else {
        m_placeholder = new CPlaceholderView(this, m_document.get());
        m_view = m_placeholder;
    }
    // Proportion 1 with wxEXPAND lets the view fill the frame.
    GetSizer()->Add(m_view, 1, wxEXPAND);
    Layout();
    // Asked for only after Layout, when the sizer has placed the chart's window.
    if (m_wbsView)
        m_wbsView->RequestInitialUpdate();
    if (m_networkView)
        m_networkView->RequestInitialUpdate();
}

bool CChildFrame::ReplaceView(int viewClass)
{
    if (viewClass == m_viewClass)
        return false;
    ShowView(viewClass);
    // The frame may already be the active one, so no activation event need follow the exchange;
    // the new view is announced here instead.
    PostViewActivated();
    return true;
}

void CChildFrame::PostViewActivated()
{
    // The sheet and the placeholder post their own notice; only for a chart is it posted from
    // here, to the application's top window.
    if (m_sheet) {
        m_sheet->PostActivated();
    } else if (m_placeholder) {
        m_placeholder->PostActivated();
    } else if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        // The chart takes the keyboard as the sheet does: keys, the accelerators among them,
        // reach the frame only through a focused window (after a view switch the focused one
        // was gone, and Ctrl+Y did nothing).
        if (m_view)
            m_view->SetFocus();
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_ACTIVATED);
        // wxPostEvent queues a copy, so the local event may go out of scope and the handler runs
        // after the current one has returned.
        wxPostEvent(main, event);
    }
}

void CChildFrame::UpdateTitle()
{
    if (auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame()))
        main->UpdateTitle();
    else
        SetTitle(wxString::FromUTF8(m_document->GetTitle()));
}

void CChildFrame::OnClose(wxCloseEvent& event)
{
    auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame());
    if (!main) {
        // Skipping lets the toolkit's own close handling go on. On the path below the event is not
        // skipped, so removing the frame is up to CloseDocumentFrame.
        event.Skip();
        return;
    }
    // A close that cannot be refused asks nothing.
    if (!main->CloseDocumentFrame(this, event.CanVeto()))
        event.Veto();
}

ICommandReceiver* CChildFrame::GetCommandView()
{
    if (m_sheet)
        return &m_sheet->GetSheetView();
    if (m_networkView)
        return &m_networkView->View();
    if (m_wbsView)
        return &m_wbsView->View();
    return nullptr;
}

const CCommandTable<CChildFrame>& CChildFrame::Commands()
{
    static const CCommandTable<CChildFrame> table = {};
    return table;
}

bool CChildFrame::OnCommand(int id)
{
    return Commands().Run(*this, id);
}

bool CChildFrame::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update);
}

void CChildFrame::OnActivate(wxActivateEvent& event)
{
    // The charts hear of losing activation as well as gaining it; the sheet and the placeholder
    // are told only of gaining it, through PostViewActivated.
    if (m_wbsView)
        m_wbsView->View().OnActivateView(event.GetActive());
    if (m_networkView)
        m_networkView->View().OnActivateView(event.GetActive());
    if (event.GetActive()) {
        PostViewActivated();
        // The document area names the active window only after this: the caption follows then.
        if (auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame()))
            main->CallAfter([main] { main->UpdateTitle(); });
    }
    event.Skip();
}
