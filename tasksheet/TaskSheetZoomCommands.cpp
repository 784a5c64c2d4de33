#include "tasksheet/ProjectTaskSheetView.h"

bool CProjectTaskSheetView::HandleChartMouseWheel(unsigned /*flags*/, int /*delta*/, ChartPoint /*point*/)
{
    return false;
}
