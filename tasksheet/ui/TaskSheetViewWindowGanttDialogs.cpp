/*
 * Forwards the sheet view's requests for the Gantt format dialogs to free functions that run them,
 * with this window as the parent. The caller's state object, or the zoom's two integers, goes on
 * by reference, and the function's answer comes back unchanged.
 */
#include "tasksheet/ui/TaskSheetViewWindow.h"

#include "chartviews/ui/ChartDialogs.h"
#include "tasksheet/ui/GanttBarStylesDialog.h"
#include "tasksheet/ui/GanttGridlinesDialog.h"
#include "tasksheet/ui/GanttLayoutDialog.h"
#include "tasksheet/ui/GanttTimescaleDialog.h"

bool CTaskSheetViewWindow::RunBarStylesDialog(CGanttBarFormatDialog& dialog)
{
    return RunGanttBarStylesDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunGridlinesDialog(CGanttGridlinesDlg& dialog)
{
    return RunGanttGridlinesDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunTimescaleDialog(CGanttTimescaleDlg& dialog)
{
    return RunGanttTimescaleDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunLayoutDialog(CGanttLayoutDlg& dialog)
{
    return RunGanttLayoutDialog(this, dialog);
}

bool CTaskSheetViewWindow::RunZoomDialog(int& mode, int& percent)
{
    return RunChartZoomDialog(this, mode, percent);
}
