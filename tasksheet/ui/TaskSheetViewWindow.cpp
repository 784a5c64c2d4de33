#include "tasksheet/ui/TaskSheetViewWindow.h"

#include "document/ProjectDocument.h"
#include "graphics/DeviceContext.h"
#include "platform/ui/ChartHostWindow.h"
#include "platform/ui/CommandMenuIds.h"
#include "platform/ui/GridHostWindow.h"
#include "platform/ui/WxClipboardReader.h"
#include "platform/ui/WxDropTarget.h"
#include "platform/ModalInputLoop.h"
#include "tasksheet/ProjectTaskSheetView.h"
#include "tasksheet/ui/SwimlaneDialogs.h"
#include "tasksheet/ui/TextStylesDialog.h"

#include <wx/app.h>
#include <wx/menu.h>
#include <wx/sizer.h>

#include <algorithm>

CTaskSheetViewWindow::CTaskSheetViewWindow(wxWindow* parent, CProjectDocument& document, STaskSheetFrameHooks hooks)
    : wxWindow(parent, wxID_ANY)
{
    CProjectTaskSheetView::RegisterGridClass();
    m_host = new tvplatform::GridHostWindow(this, wxID_ANY, kGridControlId, kMyGridWindowClass);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_host, 1, wxEXPAND);
    SetSizer(sizer);
    m_view = std::make_unique<CProjectTaskSheetView>(document);
    m_view->AttachGridWindow(m_host->Grid());
    m_queryCommand = hooks.queryCommand;
    m_runCommand = hooks.runCommand;
    m_view->SetFrameHooks(std::move(hooks));
    m_view->SetDialogs(this);
    m_view->SetEditDialogs(this);
    // The Gantt pane lies over the grid's chart column, below its header row.
    m_chartHost = new tvplatform::ChartHostWindow(m_host, wxID_ANY);
    m_chartHost->Hide();
    m_view->AttachGanttPaneWindow(m_chartHost->Chart());
    // The wheel and the scroll bar of the pane scroll the chart sideways; the pane then has the
    // grid redraw its timescale header, which the grid's host shows once the chart has moved.
    tvplatform::GridHostWindow* gridHost = m_host;
    auto showGrid = [gridHost] { gridHost->CallAfter([gridHost] { gridHost->SyncFromChild(); }); };
    // The pane takes a double click as such, and a right button's release as its context-menu
    // request (once the press has reached it).
    tvplatform::ChartHostWindow* paneHost = m_chartHost;
    m_chartHost->SetInputHandler([showGrid, paneHost](const tvplatform::HostInput& input) {
        using Kind = tvplatform::HostInput::Kind;
        if (input.kind == Kind::Wheel)
            showGrid();
        if (input.kind == Kind::LeftDoubleClick) {
            tvplatform::SendWindowMessage(paneHost->Chart(), tvplatform::kMsgLButtonDblClk, input.keys,
                                          tvplatform::MakePointParam(input.x, input.y));
            paneHost->SyncFromChart();
            return true;
        }
        if (input.kind == Kind::RightUp)
            paneHost->CallAfter([paneHost, x = input.x, y = input.y] {
                tvplatform::SendWindowMessage(paneHost->Chart(), CGanttVandrel::kMsgContextMenu, 0,
                                              tvplatform::MakePointParam(x, y));
                paneHost->SyncFromChart();
            });
        return false;
    });
    // The pane's editors report to the pane's host.
    CProjectTaskSheetView* paneOwner = m_view.get();
    m_chartHost->SetNotifyHandler([paneOwner](const tvplatform::NotifyHeader& header, tvplatform::LParam record) {
        if (paneOwner->m_pGanttPane)
            paneOwner->m_pGanttPane->HandleEditorNotify(header, record);
    });
    m_view->m_showGanttMenu = [this](int menu, tvplatform::PointI point) { ShowGanttPaneMenu(menu, point); };
    for (auto type : {wxEVT_SCROLLWIN_TOP, wxEVT_SCROLLWIN_BOTTOM, wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN,
                      wxEVT_SCROLLWIN_PAGEUP, wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK,
                      wxEVT_SCROLLWIN_THUMBRELEASE})
        m_chartHost->Bind(type, [showGrid](wxScrollWinEvent& event) {
            showGrid();
            event.Skip();
        });
    tvplatform::ChartHostWindow* chartHost = m_chartHost;
    m_view->m_placeGanttPane = [chartHost](int left, int top, int width, int height) {
        if (width <= 0 || height <= 0) {
            chartHost->Hide();
            return;
        }
        chartHost->SetSize(left, top, width, height);
        // While the chart column is laid out the pane lies over its header cell, a few pixels
        // wide: there it stays hidden, having no room for its scroll bars.
        const wxSize smallest = chartHost->SmallestSizeWithScrollBars();
        chartHost->Show(width >= smallest.x && height >= smallest.y);
        chartHost->SyncFromChart();
    };
    CProjectTaskSheetView* view = m_view.get();
    // A new size: once the grid has it, the chart column and the pane are laid out again.
    m_host->Bind(wxEVT_SIZE, [view, gridHost](wxSizeEvent& event) {
        gridHost->CallAfter([view, gridHost] {
            view->LayoutPanes();
            gridHost->SyncFromChild();
        });
        event.Skip();
    });
    m_host->SetOwnerNotifyHandler(
        [view](const tvplatform::NotifyHeader& header, tvplatform::LParam record) { return view->OnGridNotify(header, record); });
    // The grid hands its owner the Delete key (and, while the chart has the selection or in a
    // swim-lane chart, its other keys and typed characters), and tells it that a drag of its
    // fully selected rows or columns starts (the view runs the drag).
    m_host->SetMessageHandler([view](unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam,
                                     tvplatform::LResult& answer) {
        if (message == tvplatform::kMsgKeyDown)
            view->OnKeyDown(static_cast<unsigned>(wParam));
        else if (message == tvplatform::kMsgChar ? !view->OnChar(static_cast<unsigned>(wParam))
                                                  : !view->OnGridDragMessage(message, wParam, lParam))
            return false;
        answer = 0;
        return true;
    });
    // A right click raises a menu once the grid has taken the release (and moved its focus): a
    // lane header column's own menu, else the sheet's; the keyboard's menu key comes as the
    // toolkit's context menu request.
    m_host->SetInputHandler([this, view](const tvplatform::HostInput& input) {
        if (input.kind == tvplatform::HostInput::Kind::RightUp)
            m_host->CallAfter([this, view, x = input.x, y = input.y] {
                if (!view->OnLaneHeaderContextMenu(tvplatform::PointI{x, y}))
                    ShowContextMenu(false, x, y);
            });
        return false;
    });
    // The toolkit also asks for a menu after a right click: the release above shows that one.
    m_host->Bind(wxEVT_CONTEXT_MENU, [this](wxContextMenuEvent& event) {
        if (event.GetPosition() == wxDefaultPosition)
            ShowContextMenu(true, -1, -1);
    });
    m_view->OnInitialUpdate();
    m_host->SyncFromChild();
}

CTaskSheetViewWindow::~CTaskSheetViewWindow()
{
    // The grid takes no drops once the view is gone; the view leaves the document before the
    // grid's window goes.
    if (m_host)
        m_host->SetDropTarget(nullptr);
    m_view.reset();
}

// ---- Clipboard and drops ------------------------------------------------------------------------

void CTaskSheetViewWindow::SetClipboard(tvplatform::IClipboardWriter* writer,
                                        std::function<std::vector<CProjectDocument*>()> openDocuments)
{
    if (!m_clipboardReader)
        m_clipboardReader = std::make_unique<tvplatform::WxClipboardReader>();
    STaskSheetClipboardServices services;
    services.writer = writer;
    services.reader = m_clipboardReader.get();
    services.openDocuments = std::move(openDocuments);
    services.trackMenu = [this](const std::vector<SChartMenuEntry>& entries, const std::vector<int>& enabled,
                                tvplatform::PointI point) {
        wxMenu menu;
        tvplatform::CommandMenuIds ids;
        for (const SChartMenuEntry& entry : entries) {
            if (entry.id == 0) {
                menu.AppendSeparator();
                continue;
            }
            wxMenuItem* item = ids.Append(menu, entry.id, wxString::FromUTF8(entry.text));
            item->Enable(std::find(enabled.begin(), enabled.end(), entry.id) != enabled.end());
        }
        const int chosen = ids.CommandOf(m_host->GetPopupMenuSelectionFromUser(menu, point.x, point.y));
        return chosen == wxID_NONE || chosen < 0 ? 0 : chosen;
    };
    m_view->SetClipboardServices(std::move(services));
    // The marker of a drag shows over the grid's picture.
    tvplatform::GridHostWindow* host = m_host;
    CProjectTaskSheetView* view = m_view.get();
    m_view->m_markerChanged = [host] { host->Refresh(false); };
    m_host->SetOwnerPaintHandler([view](tvplatform::DeviceContext& dc, const tvplatform::RectI&) {
        for (const tvplatform::RectI& bar : {view->m_markerRowBar, view->m_markerColumnBar})
            if (bar.right > bar.left && bar.bottom > bar.top)
                dc.FillSolidRect(bar, tvplatform::MakeColor(0, 0, 0));
    });
    m_host->SetDropTarget(new tvplatform::WxDropTarget(*m_view));
}

void CTaskSheetViewWindow::PostActivated()
{
    if (wxWindow* main = wxTheApp ? wxTheApp->GetTopWindow() : nullptr) {
        wxCommandEvent event(wxEVT_MENU, ID_VIEW_ACTIVATED);
        wxPostEvent(main, event);
    }
    if (m_host)
        m_host->SetFocus();
}

// ---- The sheet's text-style dialogs and its lane header menu ------------------------------------

bool CTaskSheetViewWindow::RunTextStylesDialog(CSheetTextFormatDialog& dialog)
{
    return ::RunTextStylesDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunSwimlaneHeadersDialog(CSwimlaneHeaderFormatDlg& dialog)
{
    return ::RunSwimlaneHeadersDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunSwimlaneHeaderDialog(CSwimlaneSingleFormatDlg& dialog)
{
    return ::RunSwimlaneHeaderDialog(this, dialog);
}

int CTaskSheetViewWindow::TrackPopupMenu(const std::vector<STaskSheetMenuItem>& items)
{
    wxMenu menu;
    tvplatform::CommandMenuIds ids;
    for (const STaskSheetMenuItem& item : items) {
        wxMenuItem* entry = ids.Append(menu, item.id, wxString::FromUTF8(item.text), item.checked);
        entry->Enable(item.enabled);
        if (item.checked)
            entry->Check(true);
    }
    const int chosen = ids.CommandOf(GetPopupMenuSelectionFromUser(menu));
    return chosen == wxID_NONE || chosen < 0 ? 0 : chosen;
}
