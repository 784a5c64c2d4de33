/*
 * Gives the Gantt pane its chart window, either created here and destroyed with the pane or
 * borrowed from a host; m_ownsWindow records which.
 */
#include "tasksheet/view/GanttVandrel.h"

CGanttVandrel::~CGanttVandrel()
{
    // The window may already have gone with its parent grid.
    if (m_ownsWindow && IsWindow())
        tvplatform::DestroyWindowHandle(GetSafeHwnd());
}

bool CGanttVandrel::Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner)
{
    m_pOwner = owner;
    Attach(tvplatform::CreateWindowOfClass(kChartWindowClass, grid, kControlId, 0, 0));
    m_ownsWindow = true;
    return GetSafeHwnd() != 0;
}

void CGanttVandrel::UseWindow(tvplatform::WindowHandle chart, CProjectTaskSheetView* owner)
{
    m_pOwner = owner;
    m_ownsWindow = false;
    Attach(chart);
}
