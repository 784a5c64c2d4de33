#include "tasksheet/ProjectTaskSheetView.h"

void CProjectTaskSheetView::SelectGanttRow(int /*row*/, int /*cell*/, bool /*ctrl*/, bool /*shift*/)
{
}

void CProjectTaskSheetView::SetBarStartFromX(int /*left*/, int /*row*/, int /*right*/)
{
}

void CProjectTaskSheetView::SetBarFinishFromX(int /*right*/, int /*row*/)
{
}

void CProjectTaskSheetView::SetProgressFromX(int /*row*/, int /*left*/, int /*right*/)
{
}

void CProjectTaskSheetView::LinkRowsFromGesture(int /*fromRow*/, int /*toRow*/)
{
}

void CProjectTaskSheetView::OnGanttDoubleClickAt(int /*rowId*/, tvplatform::PointI /*clientPoint*/)
{
}
