#include "tasksheet/view/GanttVandrel.h"

CGanttVandrel::~CGanttVandrel()
{
    if (IsWindow())
        tvplatform::DestroyWindowHandle(GetSafeHwnd());
}

bool CGanttVandrel::Create(tvplatform::WindowHandle grid, CProjectTaskSheetView* owner)
{
    m_pOwner = owner;
    Attach(tvplatform::CreateWindowOfClass(kChartWindowClass, grid, kControlId, 0, 0));
    return GetSafeHwnd() != 0;
}
