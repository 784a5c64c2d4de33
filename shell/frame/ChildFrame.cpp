/*
 * Shows the view of one document in a tab and swaps it when another view class is asked for.
 * ShowView builds a chart, a task sheet or a placeholder; m_view points to that window, and one of
 * the three typed pointers points to it as well. The chart reaches the main frame's panes,
 * commands and zoom slider through hooks, and commands for the view go the other way through
 * OnViewCommand. The view uses the document, so it must be destroyed first.
 */
#include "shell/frame/ChildFrame.h"

#include "document/CommandUpdate.h"
#include "document/ProjectDocument.h"
#include "shell/frame/MainFrame.h"
#include "shell/frame/PlaceholderView.h"
#include "shell/ui/NotesPane.h"
#include "shell/ui/TaskNavigatorPane.h"
#include "styles/BaseViewStyle.h"
#include "tasksheet/ui/TaskSheetViewWindow.h"
#include "views/chartview/ProjectWBSView.h"
#include "views/ui/WBSViewWindow.h"

#include "platform/core/Window.h"
#include "vandrel/ChartProtocol.h"

#include <wx/app.h>
#include <wx/sizer.h>
#include <wx/slider.h>

namespace {

constexpr int kWBSViewClass = 285;
constexpr int kTaskSheetClass = 287;

} // namespace

// The title is read while the parameter still holds the document, as the base class is initialised
// before m_document takes it over.
CChildFrame::CChildFrame(wxAuiMDIParentFrame* parent, std::unique_ptr<CProjectDocument> document)
    : wxAuiMDIChildFrame(parent, wxID_ANY, wxString::FromUTF8(document->GetTitle())), m_document(std::move(document))
{
    // The sizer must exist before ShowView, which puts the view into it.
    SetSizer(new wxBoxSizer(wxVERTICAL));
    const CBaseViewStyle* style = m_document->GetCurrentViewStyle();
    // Without a view style the class is 0, which gives the placeholder.
    ShowView(style ? style->GetViewKindId() : 0);
    Bind(wxEVT_ACTIVATE, &CChildFrame::OnActivate, this);
}

// Left to the base class destructor, the child windows would go after m_document is already
// destroyed.
CChildFrame::~CChildFrame()
{
    // The view goes before the document it is registered with.
    DestroyView();
}

void CChildFrame::DestroyView()
{
    if (!m_view)
        return;
    GetSizer()->Detach(m_view);
    delete m_view;
    m_view = nullptr;
    // These point to the window just deleted; left set, a later command or activation would reach
    // it.
    m_placeholder = nullptr;
    m_sheet = nullptr;
    m_wbsView = nullptr;
}

void CChildFrame::ShowView(int viewClass)
{
    DestroyView();
    // The class asked for is kept even when the placeholder stands in, so ReplaceView with the
    // same class does nothing.
    m_viewClass = viewClass;
    // Without the chart library's window class (a program that did not load it) the
    // placeholder stands in for the chart.
    if (viewClass == kWBSViewClass && tvplatform::IsWindowClassRegistered(kChartWindowClass)) {
        // With another kind of parent this is null and the hooks stay unset. The hooks capture
        // plain pointers, so the main frame and the document must outlive the chart.
        auto* main = dynamic_cast<CMainFrame*>(GetMDIParentFrame());
        CProjectDocument* document = m_document.get();
        SChartViewFrameHooks hooks;
        if (main) {
            hooks.rebuildTaskPane = [main, document] {
                // Visibility is tested at each call, so a hidden pane is not updated.
                if (main->IsPaneVisible(CMainFrame::PANE_TASKS))
                    main->GetTasksPane()->RebuildTree(document);
            };
            hooks.selectTaskInPane = [main](TaskKey key) {
                if (main->IsPaneVisible(CMainFrame::PANE_TASKS))
                    main->GetTasksPane()->SelectTask(key);
            };
            hooks.showTaskNotes = [main, document](TaskKey key) {
                if (main->IsPaneVisible(CMainFrame::PANE_NOTES))
                    main->GetNotesPane()->ShowTaskNotes(static_cast<int>(key), document, key != kNoTaskKey);
            };
            hooks.queryCommand = [main](int id) { return main->QueryCommand(id); };
            hooks.runCommand = [main](int id) { main->Execute(id); };
            hooks.setZoomSlider = [main](int pageSize, int position) {
                if (wxSlider* slider = main->GetZoomSlider()) {
                    slider->SetPageSize(pageSize);
                    slider->SetValue(position);
                    slider->Refresh();
                }
            };
        }
        m_wbsView = new CWBSViewWindow(this, *m_document, std::move(hooks));
        m_view = m_wbsView;
    } else if (viewClass == kTaskSheetClass) {
        m_sheet = new CTaskSheetViewWindow(this, *m_document);
        m_view = m_sheet;
    } else {
        m_placeholder = new CPlaceholderView(this, m_document.get());
        m_view = m_placeholder;
    }
    GetSizer()->Add(m_view, 1, wxEXPAND);
    Layout();
    // Asked for after Layout, when the chart window has its place in the frame.
    if (m_wbsView)
        m_wbsView->RequestInitialUpdate();
}

bool CChildFrame::ReplaceView(int viewClass)
{
    if (viewClass == m_viewClass)
        return false;
    ShowView(viewClass);
    // A frame that is already active gets no new activation event, so the change is announced
    // here.
    PostViewActivated();
    return true;
}

void CChildFrame::PostViewActivated()
{
    // The sheet and the placeholder post their own activation; for the chart the frame posts it.
    if (m_sheet) {
        m_sheet->PostActivated();
    } else if (m_placeholder) {
        m_placeholder->PostActivated();
    } else if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_ACTIVATED);
        // The event is queued as a copy, so it is handled later and the local one may go.
        wxPostEvent(main, event);
    }
}

void CChildFrame::UpdateTitle()
{
    SetTitle(wxString::FromUTF8(m_document->GetTitle()));
}

bool CChildFrame::OnViewCommand(int id)
{
    return m_wbsView && m_wbsView->View().OnCommand(id);
}

bool CChildFrame::OnUpdateViewCommand(CCommandUpdate& update)
{
    return m_wbsView && m_wbsView->View().OnUpdateCommand(update);
}

void CChildFrame::OnActivate(wxActivateEvent& event)
{
    // The chart hears of gaining and losing activation, while the command is posted on gaining it
    // alone.
    if (m_wbsView)
        m_wbsView->View().OnActivateView(event.GetActive());
    if (event.GetActive())
        PostViewActivated();
    // Lets the further handlers of the event run.
    event.Skip();
}
