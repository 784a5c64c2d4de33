/*
 * Puts a pane in front of a chart window's own procedure and decides, message by message, what the
 * pane handles, what goes on to the chart and what the owning view is told. Create and UseWindow
 * attach a window and call Subclass, which enters the pane in Panes(). PaneProcedure finds it
 * there and calls OnMessage, and CallChart reaches the saved procedure. Unsubclass undoes this,
 * before another window is taken and when the pane is destroyed.
 */
#include "tasksheet/GanttVandrel.h"

#include "chartviews/ChartToolTip.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/LogTarget.h"
#include "platform/ModalInputLoop.h"
#include "platform/WindowSubclass.h"
#include "tasksheet/ProjectTaskSheetView.h"

#include <algorithm>
#include <unordered_map>

namespace {

// The panes by their chart windows: the chart keeps its own object with the window, so the
// pane's procedure finds its pane here.
std::unordered_map<tvplatform::WindowHandle, CGanttVandrel*>& Panes()
{
    // Holds plain pointers, so a pane must remove its entry before it goes; Unsubclass does this
    // from the destructor.
    static std::unordered_map<tvplatform::WindowHandle, CGanttVandrel*> panes;
    return panes;
}

} // namespace

CGanttVandrel::CGanttVandrel() : m_toolTip(std::make_unique<CChartToolTip>()) {}

CGanttVandrel::~CGanttVandrel()
{
    // The timer goes first, while m_subclassed still names its window; Unsubclass sets it to 0.
    if (m_subclassed)
        tvplatform::KillWindowTimer(m_subclassed, kSlowClickTimer);
    m_toolTip.reset();
    // Done before the window is destroyed, so that the messages of its destruction go to the
    // chart's procedure and not to a pane that is being taken down.
    Unsubclass();
    if (m_ownsWindow && IsWindow())
        tvplatform::DestroyWindowHandle(GetSafeHwnd());
}

bool CGanttVandrel::Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner)
{
    Unsubclass();
    // The owner must be set before Subclass, which takes the tooltip's windows from it.
    m_pOwner = owner;
    Attach(tvplatform::CreateWindowOfClass(kChartWindowClass, grid, kControlId, 0, 0));
    m_ownsWindow = true;
    Subclass();
    return GetSafeHwnd() != 0;
}

void CGanttVandrel::UseWindow(tvplatform::WindowHandle chart, CProjectTaskSheetView* owner)
{
    Unsubclass();
    m_pOwner = owner;
    m_ownsWindow = false;
    Attach(chart);
    Subclass();
}

void CGanttVandrel::Subclass()
{
    const tvplatform::WindowHandle window = GetSafeHwnd();
    // A window already in the map keeps the pane it has.
    if (!window || Panes().count(window))
        return;
    // The tooltip shows on the frame's pop-ups when the owner has them.
    m_toolTip = std::make_unique<CChartToolTip>(m_pOwner ? m_pOwner->ToolTipWindows() : ChartToolTipWindowFactory{});
    // The handler holds this pane's address, which works because the pane owns the tooltip.
    m_toolTip->SetNeedTextHandler([this](CChartToolTip& tip) { return OnToolTipNeedText(tip); });
    m_chartProcedure = tvplatform::SetWindowProcedure(window, &CGanttVandrel::PaneProcedure);
    // Without an earlier procedure the pane is not entered, and m_subclassed stays 0.
    if (!m_chartProcedure)
        return;
    m_subclassed = window;
    Panes()[window] = this;
}

void CGanttVandrel::Unsubclass()
{
    // Can be called repeatedly: with nothing taken over the handle is 0, which Subclass never
    // enters. The check for this pane keeps another pane's entry untouched.
    const auto it = Panes().find(m_subclassed);
    if (it != Panes().end() && it->second == this) {
        Panes().erase(it);
        // A window that outlives the pane (an on-screen host's) answers as a plain chart again.
        if (m_chartProcedure && tvplatform::IsWindowHandle(m_subclassed))
            tvplatform::SetWindowProcedure(m_subclassed, m_chartProcedure);
    }
    m_subclassed = 0;
    m_chartProcedure = nullptr;
}

void CGanttVandrel::ClearMarks()
{
    // The walk over the marked items finishes before the single message that removes the marks.
    for (ChartItemHandle item = GetNextItem(20, 0); item != 0; item = GetNextItem(21, item))
        Send(CCM_REDRAWITEM, kSelectionInflate, static_cast<tvplatform::LParam>(item));
    if (GetRootItem())
        Send(CCM_SETMARK, 0, static_cast<tvplatform::LParam>(0));
}

tvplatform::LResult CGanttVandrel::CallChart(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam) const
{
    return m_chartProcedure ? m_chartProcedure(m_subclassed, message, wParam, lParam)
                            : tvplatform::DefaultWindowProcedure(m_subclassed, message, wParam, lParam);
}

tvplatform::LResult CGanttVandrel::PaneProcedure(tvplatform::WindowHandle window, unsigned message,
                                                 tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    const auto it = Panes().find(window);
    if (it == Panes().end())
        return tvplatform::DefaultWindowProcedure(window, message, wParam, lParam);
    CGanttVandrel& pane = *it->second;
    if (message == tvplatform::kMsgNcDestroy) {
        // The window goes before the pane: the pane forgets it.
        const tvplatform::LResult result = pane.CallChart(message, wParam, lParam);
        Panes().erase(it);
        pane.m_subclassed = 0;
        pane.m_chartProcedure = nullptr;
        return result;
    }
    return pane.OnMessage(message, wParam, lParam);
}

tvplatform::LResult CGanttVandrel::OnMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    using namespace tvplatform;
    // The tooltip sees messages before the switch, including those the pane keeps from the chart.
    if (m_toolTip && m_subclassed)
        m_toolTip->RelayEvent(m_subclassed, message, wParam, lParam);
    // Meaningful for messages that carry a client point; for others these are just the bits of
    // lParam.
    const ChartPoint point{PointParamX(lParam), PointParamY(lParam)};
    switch (message) {
    case kMsgHScroll: {
        // The chart scrolls first, so the owner is told when the new position is in place.
        const LResult result = CallChart(message, wParam, lParam);
        if (m_pOwner)
            m_pOwner->OnGanttPaneScrolled();
        return result;
    }
    case kMsgMouseWheel: {
        // With Ctrl the sheet zooms; without, the chart scrolls sideways (the pane has no
        // vertical bar) and the timescale header follows.
        if ((wParam & kMouseControl) && m_pOwner) {
            // The step is the signed high word: 0xFF88 must become -120, and without the 16-bit
            // casts it would be 65416.
            const int delta = static_cast<std::int16_t>(static_cast<std::uint16_t>((wParam >> 16) & 0xFFFF));
            m_pOwner->HandleChartMouseWheel(static_cast<unsigned>(wParam & 0xFFFF), delta, point);
            return 1;
        }
        CallChart(message, wParam, lParam);
        if (m_pOwner && !(wParam & kMouseControl))
            m_pOwner->OnGanttPaneScrolled();
        return 1;
    }
    case kMsgKeyDown:
        // The chart's own keys never act in the pane: the grid has the keyboard.
        return 0;
    case kMsgSetFocus:
        if (!m_pOwner)
            return CallChart(message, wParam, lParam);
        m_pOwner->TakeFocusFromGanttPane();
        return 0;
    case kMsgPaint:
        // A nonzero wParam is the address of a device context to paint on, with the update
        // rectangle in lParam; a plain paint request stays with the chart.
        if (!wParam)
            return CallChart(message, wParam, lParam);
        OnPaint(*reinterpret_cast<DeviceContext*>(wParam), reinterpret_cast<const RectI*>(lParam));
        return 0;
    case kMsgSetCursor: {
        int x = -1, y = -1;
        // The message brings no point, so the pointer's position is asked for. Outside the client
        // area, or when that fails, the arrow is shown.
        const bool client = (lParam & 0xFFFF) == kHitClient && GetPointerPosition(m_subclassed, x, y);
        SetCursorNumber(client ? CursorAt({x, y}) : kCursorArrow);
        return 1;
    }
    case kMsgLButtonDown:
        // Press and double click end in the pane, while release and move go on to the chart after
        // the pane has handled them.
        OnLButtonDown(static_cast<unsigned>(wParam), point);
        return 0;
    case kMsgLButtonUp:
        OnLButtonUp(point);
        return CallChart(message, wParam, lParam);
    case kMsgLButtonDblClk:
        OnLButtonDblClk(point);
        return 0;
    case kMsgMouseMove:
        OnMouseMove(point);
        return CallChart(message, wParam, lParam);
    case kMsgContextMenu:
        OnContextMenu({point.x, point.y});
        return 0;
    case kMsgTimer:
        // Other timers on this window belong to the chart.
        if (wParam == kSlowClickTimer) {
            OnTimer(kSlowClickTimer);
            return 0;
        }
        return CallChart(message, wParam, lParam);
    case kMsgNotify:
        if (lParam && HandleEditorNotify(*reinterpret_cast<const NotifyHeader*>(lParam), lParam))
            return 0;
        return CallChart(message, wParam, lParam);
    default:
        return CallChart(message, wParam, lParam);
    }
}

int CGanttVandrel::ScrollOneStep(bool doScroll, unsigned code)
{
    using namespace tvplatform;
    // 0x01FF means no horizontal step and one down; 0xFF00 means left. A horizontal direction
    // wins, so 0x0101 only goes right.
    const unsigned horizontal = code & 0xFF, vertical = (code >> 8) & 0xFF;
    auto chartStep = [&](unsigned key) {
        const int answer = static_cast<int>(Send(CCM_SCROLLSTEP, key, static_cast<LParam>(doScroll ? 1 : 0)));
        // The owner hears of a step that was taken, not of a mere question.
        if (doScroll && answer && m_pOwner)
            m_pOwner->OnGanttPaneScrolled();
        return answer;
    };
    if (horizontal == 0 || horizontal == 1)
        return chartStep(horizontal == 0 ? kVkLeft : kVkRight);
    // Reached with no horizontal direction, so a code such as 0xFFFF asks for nothing and is
    // answered with 0.
    if (vertical > 1) {
        LogLine(1, "GanttVandrel.cpp: scroll code " + std::to_string(code) + " has no direction");
        return 0;
    }
    const bool down = vertical == 1;
    CMyGridCtrl* grid = m_pOwner ? m_pOwner->GetGrid() : nullptr;
    if (!grid || !grid->GetSafeHwnd())
        return chartStep(down ? kVkDown : kVkUp);
    // The grid has the one vertical scroll bar; the chart follows it.
    const ScrollBarInfo bar = GetScrollBar(grid->GetSafeHwnd(), ScrollBarKind::Vertical);
    // The last position is maximum - page + 1: with maximum 99 and page 10, down is possible below
    // 90. A page of 0 counts as 1.
    const bool possible = down ? bar.position < bar.maximum - std::max(bar.page, 1) + 1 : bar.position > bar.minimum;
    if (!possible || !doScroll)
        return possible ? 1 : 0;
    // The grid moves first and then the owner is told. m_pOwner cannot be null here, since the
    // grid came from it.
    SendWindowMessage(grid->GetSafeHwnd(), kMsgVScroll, down ? kScrollLineDown : kScrollLineUp, 0);
    m_pOwner->OnGridScrolled();
    return 1;
}
