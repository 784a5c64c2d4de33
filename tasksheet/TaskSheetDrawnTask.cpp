#include "tasksheet/ProjectTaskSheetView.h"

bool CProjectTaskSheetView::CreateTaskFromDrawnBar(int /*fromRow*/, int /*gridRow*/, int /*x1*/, int /*x2*/)
{
    return false;
}
