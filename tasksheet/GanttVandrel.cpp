#include "tasksheet/GanttVandrel.h"

#include "platform/WindowSubclass.h"
#include "tasksheet/ProjectTaskSheetView.h"

#include <unordered_map>

namespace {

// The panes by their chart windows: the chart keeps its own object with the window, so the
// pane's procedure finds its pane here.
std::unordered_map<tvplatform::WindowHandle, CGanttVandrel*>& Panes()
{
    static std::unordered_map<tvplatform::WindowHandle, CGanttVandrel*> panes;
    return panes;
}

} // namespace

CGanttVandrel::~CGanttVandrel()
{
    Unsubclass();
    if (m_ownsWindow && IsWindow())
        tvplatform::DestroyWindowHandle(GetSafeHwnd());
}

bool CGanttVandrel::Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner)
{
    Unsubclass();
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
    if (!window || Panes().count(window))
        return;
    m_chartProcedure = tvplatform::SetWindowProcedure(window, &CGanttVandrel::PaneProcedure);
    if (!m_chartProcedure)
        return;
    m_subclassed = window;
    Panes()[window] = this;
}

void CGanttVandrel::Unsubclass()
{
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
    switch (message) {
    case tvplatform::kMsgHScroll: {
        const tvplatform::LResult result = CallChart(message, wParam, lParam);
        if (m_pOwner)
            m_pOwner->OnGanttPaneScrolled();
        return result;
    }
    case tvplatform::kMsgMouseWheel: {
        // The chart scrolls sideways (the pane has no vertical bar); with Ctrl it keeps its own
        // wheel handling too, since the pane has no zoom steps of its own.
        CallChart(message, wParam, lParam);
        if (m_pOwner && !(wParam & tvplatform::kMouseControl))
            m_pOwner->OnGanttPaneScrolled();
        return 1;
    }
    case tvplatform::kMsgKeyDown:
        // The chart's own keys never act in the pane: the grid has the keyboard.
        return 0;
    case tvplatform::kMsgSetFocus:
        if (!m_pOwner)
            return CallChart(message, wParam, lParam);
        m_pOwner->TakeFocusFromGanttPane();
        return 0;
    default:
        return CallChart(message, wParam, lParam);
    }
}

void CGanttVandrel::BeginCalloutEdit(int /*firstChar*/)
{
}

void CGanttVandrel::BeginCellEdit(int /*cell*/, int /*row*/, int /*firstChar*/, ChartPoint /*point*/)
{
}
