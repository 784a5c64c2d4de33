#pragma once

class CProjectDocument;
class CTaskSheetViewStyle;
class ITaskSheetDialogs;

// The Gantt format commands of a task-sheet style: each fills its dialog with copies of the
// style's values, shows it through the sheet's window and, on OK, hands one undo action with the
// values before and after to the document's history, whose Do writes them into the style. False
// when the dialog was cancelled (nothing changes, nothing is recorded).

// Gridlines: the seven gridlines with the row line's frequency and before-summary switch
// ("Modify Gantt Gridlines").
bool EditGanttGridlines(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
// Bar Styles: the bar policy, the 78 bar styles and the extra bars ("Format Gantt Bar Styles").
bool EditBarStyles(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
// Timescale: the two tiers and the non-working time ("Format Gantt Timescale").
bool EditTimescale(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
// Layout: dependency lines, progress bars, rounding and the swim-lane options ("Format Gantt
// Layout").
bool EditGanttLayout(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs);
