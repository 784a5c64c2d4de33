/*
 * Puts the WBS chart on screen and carries events between the host window, the view and the frame.
 * The constructor creates the view and installs host handlers that forward to it; the destructor
 * removes them before the view is destroyed. Each input event is offered to the tooltip first,
 * then goes to the view directly or through the base's relay for presses and keys. Mouse and
 * keyboard menu requests meet in one routine, which asks the view for a menu, fills it with
 * command states and runs the choice through the frame's hook, or through the view when there is
 * none.
 */
#include "chartviews/ui/WBSViewWindow.h"

#include "platform/ModalInputLoop.h"
#include "graphics/DeviceContext.h"
#include "document/CommandUpdate.h"
#include "chartviews/ChartMenus.h"
#include "chartviews/ProjectWBSView.h"
#include "platform/ui/CommandMenuIds.h"

#include <wx/menu.h>
#include <wx/utils.h>

CWBSViewWindow::CWBSViewWindow(wxWindow* parent, CProjectDocument& document, SChartViewFrameHooks hooks)
    : TChartViewWindow<IChartViewWindow>(parent, std::move(hooks))
{
    m_view = std::make_unique<CProjectWBSView>(document, Chart(), *this);
    AttachChartView(m_view.get());
    SetInputHandler([this](const tvplatform::HostInput& input) { return OnInput(input); });
    SetNotifyHandler([this](const tvplatform::NotifyHeader& header, tvplatform::LParam record) {
        OnOwnerNotify(header, record);
    });
    // The tip's timer runs on the host's own window, whose messages come here.
    m_view->ToolTip().SetTimerWindow(Self());
    // Takes only the timer message that carries the tooltip's id; false leaves every other
    // message, other timers included, unhandled here.
    SetMessageHandler([this](unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam,
                             tvplatform::LResult& answer) {
        if (message != tvplatform::kMsgTimer || wParam != CChartToolTip::kToolId)
            return false;
        m_view->RelayToolTipEvent(message, wParam, lParam);
        answer = 0;
        return true;
    });
    SetOwnerPaintHandler([this](tvplatform::DeviceContext& dc, const tvplatform::RectI& update) {
        m_view->PaintOverChart(dc, {update.left, update.top, update.right, update.bottom});
    });
    // A cursor number of 0 means the view has none for this point, so the handler declines.
    SetOwnerCursorHandler([this](int x, int y) {
        const int cursor = m_view->CursorAt({x, y});
        if (cursor == 0)
            return false;
        tvplatform::SetCursorNumber(cursor);
        return true;
    });
    Bind(wxEVT_CONTEXT_MENU, &CWBSViewWindow::OnContextMenuEvent, this);
}

CWBSViewWindow::~CWBSViewWindow()
{
    // The handlers capture this window and use m_view without a null check, so they must be gone
    // before the reset below. Detaching first also stops the click-to-edit timer.
    AttachChartView(nullptr);
    SetInputHandler(nullptr);
    SetNotifyHandler(nullptr);
    SetMessageHandler(nullptr);
    SetOwnerPaintHandler(nullptr);
    SetOwnerCursorHandler(nullptr);
    // The view leaves the document before the chart window goes with the host.
    m_view.reset();
}

void CWBSViewWindow::Beep()
{
    wxBell();
}

bool CWBSViewWindow::OpenTarget(const std::string& target)
{
    // One argument to the desktop's opener, never a shell command line.
    const char* argv[] = {"xdg-open", target.c_str(), nullptr};
    // An asynchronous launch returns a process id, so true means the opener started, not that the
    // target was opened.
    return wxExecute(const_cast<char**>(argv), wxEXEC_ASYNC) > 0;
}

void CWBSViewWindow::RelayToToolTip(const tvplatform::HostInput& input)
{
    using Kind = tvplatform::HostInput::Kind;
    unsigned message = 0;
    // Mouse messages carry the key flags here; a key press replaces them with the key itself.
    tvplatform::WParam wParam = input.keys;
    switch (input.kind) {
    case Kind::LeftDown:
    case Kind::LeftDoubleClick: message = tvplatform::kMsgLButtonDown; break;
    case Kind::RightDown: message = tvplatform::kMsgRButtonDown; break;
    case Kind::Move: message = tvplatform::kMsgMouseMove; break;
    case Kind::KeyDown:
        message = tvplatform::kMsgKeyDown;
        wParam = input.key;
        break;
    default: return;
    }
    // Set before the relay, so that the position is current when the tooltip handles the move.
    if (input.kind == Kind::Move)
        tvplatform::SetPointerPosition(Chart(), input.x, input.y);
    m_view->RelayToolTipEvent(message, wParam, tvplatform::MakePointParam(input.x, input.y));
}

bool CWBSViewWindow::OnInput(const tvplatform::HostInput& input)
{
    using Kind = tvplatform::HostInput::Kind;
    const ChartPoint point{input.x, input.y};
    RelayToToolTip(input);
    switch (input.kind) {
    case Kind::RightDown:
        m_view->OnRightButtonDown(point);
        return false;
    case Kind::RightUp:
        // The release raises the context menu.
        m_view->OnRightButtonUp();
        ShowContextMenu(false, point.x, point.y);
        return true;
    case Kind::Move:
        m_view->OnMouseMove(point);
        return false;
    default:
        return RelayPressesAndKeys(input);
    }
}

void CWBSViewWindow::OnOwnerNotify(const tvplatform::NotifyHeader& header, tvplatform::LParam record)
{
    if (!RelayEditorEnd(header, record))
        m_view->OnNotify(header, record);
}

void CWBSViewWindow::RequestInitialUpdate()
{
    RunWhenSized([this] { m_view->OnInitialUpdate(); });
}

void CWBSViewWindow::OnContextMenuEvent(wxContextMenuEvent& event)
{
    const wxPoint at = event.GetPosition();
    // wxWidgets reports a menu asked for from the keyboard with the default position; a real
    // position is in screen coordinates and needs converting.
    if (at == wxDefaultPosition) {
        ShowContextMenu(true, -1, -1);
        return;
    }
    const wxPoint client = ScreenToClient(at);
    ShowContextMenu(false, client.x, client.y);
}

void CWBSViewWindow::ShowContextMenu(bool keyboard, int x, int y)
{
    // Starts as the requested point, (-1, -1) for the keyboard; the popup below opens at whatever
    // it holds after the view has chosen.
    ChartPoint at{x, y};
    const int menuId = m_view->ChooseContextMenu(keyboard, {x, y}, at);
    SyncFromChart();
    const std::vector<SChartMenuEntry>* entries = ChartMenuEntries(menuId);
    if (!entries)
        return;
    wxMenu menu;
    tvplatform::CommandMenuIds ids;
    FillMenu(menu, ids, *entries);
    // The popup returns an item id, which the table turns back into a command; a dismissed menu
    // gives no command and ends here.
    const int chosen = ids.CommandOf(GetPopupMenuSelectionFromUser(menu, wxPoint(at.x, at.y)));
    if (chosen == wxID_NONE || chosen <= 0)
        return;
    if (m_hooks.runCommand)
        m_hooks.runCommand(chosen);
    else
        m_view->OnCommand(chosen);
    SyncFromChart();
}

void CWBSViewWindow::FillMenu(wxMenu& menu, tvplatform::CommandMenuIds& ids, const std::vector<SChartMenuEntry>& entries)
{
    for (const SChartMenuEntry& entry : entries) {
        if (!entry.text) {
            menu.AppendSeparator();
        } else if (entry.id == 0) {
            // The submenu shares the id table, so a choice at any depth maps back to its command.
            auto* sub = new wxMenu;  // owned by the menu it is appended to
            FillMenu(*sub, ids, entry.entries);
            menu.AppendSubMenu(sub, wxString::FromUTF8(entry.text));
        } else {
            // Entries whose command nothing handles yet stay greyed.
            const CCommandUpdate update = QueryCommand(entry.id);
            wxMenuItem* item = ids.Append(menu, entry.id, wxString::FromUTF8(entry.text), update.m_checked);
            item->Enable(update.m_enabled);
            // wxWidgets allows Check only on checkable items, so it is called just for those
            // appended with the checked flag.
            if (update.m_checked)
                item->Check(true);
        }
    }
}

CCommandUpdate CWBSViewWindow::QueryCommand(int id)
{
    // The frame's hook answers when set; otherwise the view is asked alone, and a command it does
    // not answer is disabled.
    if (m_hooks.queryCommand)
        return m_hooks.queryCommand(id);
    CCommandUpdate update(id);
    if (!m_view->OnUpdateCommand(update))
        update.Enable(false);
    return update;
}
