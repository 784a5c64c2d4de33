/*
 * Joins the chart window to the network view that fills it: the constructor creates the view and
 * registers handlers for input, notifications and painting over the chart. Dialog requests come
 * back from the view and go on to the dialog functions with this window as parent. The handlers
 * capture this and reach the view through m_view, so the destructor removes them before it
 * destroys the view.
 */
#include "network/ui/NetworkViewWindow.h"

#include "network/ui/TimebandDialog.h"
#include "network/ui/KanbanBandDialogs.h"
#include "network/ui/TraceDialog.h"
#include "network/ProjectNetworkView.h"

CNetworkViewWindow::CNetworkViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks)
    : TChartViewWindow<INetworkViewWindow>(parent, std::move(hooks))
{
    m_view = std::make_unique<CProjectNetworkView>(document, Chart(), *this);
    AttachChartView(m_view.get());
    SetInputHandler([this](const tvplatform::HostInput& input) { return OnInput(input); });
    SetNotifyHandler([this](const tvplatform::NotifyHeader& header, tvplatform::LParam record) {
        // RelayEditorEnd goes first; the view gets the notification only when that call returns
        // false.
        if (!RelayEditorEnd(header, record))
            m_view->OnNotify(header, record);
    });
    // The host hands a fresh context in client pixels, whatever mapping the chart's paint left.
    SetOwnerPaintHandler([this](tvplatform::DeviceContext& dc, const tvplatform::RectI& update) {
        m_view->PaintOverChart(dc, ChartRect{update.left, update.top, update.right, update.bottom});
    });
}

CNetworkViewWindow::~CNetworkViewWindow()
{
    AttachChartView(nullptr);
    SetInputHandler(nullptr);
    SetNotifyHandler(nullptr);
    SetOwnerPaintHandler(nullptr);
    // The view leaves the document before the chart window goes with the host.
    m_view.reset();
}

bool CNetworkViewWindow::OnInput(const tvplatform::HostInput& input)
{
    if (input.kind == tvplatform::HostInput::Kind::Move) {
        m_view->UpdateHotItem(ChartPoint{input.x, input.y});
        return false;
    }
    // The chart scrolls by its own keys and wheel.
    return RelayPressesAndKeys(input);
}

bool CNetworkViewWindow::RunTraceDialog(CTraceDlg& dialog)
{
    // The leading :: selects the free function. Without it the name would find this member, which
    // takes no parent argument, and the call would not compile.
    return ::RunTraceDialog(this, dialog);
}

bool CNetworkViewWindow::RunTimebandDialog(CTimebandDlg& dialog)
{
    return ::RunTimebandDialog(this, dialog);
}

bool CNetworkViewWindow::RunProgressBandsDialog(KanbanProgressBandsDlg& dialog)
{
    return ::RunProgressBandsDialog(this, dialog);
}

bool CNetworkViewWindow::RunTextBandsDialog(KanbanTextBandsDlg& dialog)
{
    return ::RunTextBandsDialog(this, dialog);
}

void CNetworkViewWindow::RequestInitialUpdate()
{
    RunWhenSized([this] { m_view->OnInitialUpdate(); });
}
