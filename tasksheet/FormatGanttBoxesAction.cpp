/*
 * Names the field-grid action after the bar kind it was built for; the grid handling itself comes
 * from the base class.
 */
#include "tasksheet/FormatGanttBoxesAction.h"

CFormatGanttBoxesAction::CFormatGanttBoxesAction(CTaskSheetViewStyle* style, int barKind)
    : TFieldGridAction<CTaskSheetViewStyle>(style, barKind)
{
}

const char* CFormatGanttBoxesAction::GetName()
{
    switch (GetKind()) {
    case CTaskSheetViewStyle::kSummaryBar:
        return "Format Gantt Summary Fields";
    case CTaskSheetViewStyle::kTaskBar:
        return "Format Gantt Task Fields";
    // Takes every kind other than summary and task.
    default:
        return "Format Gantt Milestone Fields";
    }
}
