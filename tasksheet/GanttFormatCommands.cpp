/*
 * Runs the four Gantt format dialogs and turns an accepted one into an undoable action. Bar
 * styles, timescale and layout create the action first, fill the dialog from its Before values and
 * store the result into its After values. Gridlines instead fills the dialog from the style and
 * builds the action once the dialog is accepted. The style is not written here directly; that is
 * left to the action run by AddAndDo.
 */
#include "tasksheet/GanttFormatCommands.h"

#include "document/ActionManager.h"
#include "document/ProjectDocument.h"
#include "tasksheet/FormatGanttBarStylesAction.h"
#include "tasksheet/FormatGanttLayoutAction.h"
#include "tasksheet/FormatGanttTimescaleAction.h"
#include "tasksheet/GanttBarFormatDialog.h"
#include "tasksheet/GanttGridlineAction.h"
#include "tasksheet/GanttGridlinesDlg.h"
#include "tasksheet/GanttLayoutDlg.h"
#include "tasksheet/GanttTimescaleDlg.h"
#include "tasksheet/TaskSheetDialogs.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <memory>

bool EditGanttGridlines(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    CGanttGridlinesDlg dialog;
    dialog.Fill(style);
    if (!dialogs.RunGridlinesDialog(dialog))
        return false;
    const CGanttGridlinesDlg::SRecord& rows = dialog.Record(CGanttGridlinesDlg::kRowsItem);
    // The undo values are read from the style now, which still holds the old ones because the
    // dialog edited its own records. Each new value goes before its old one; swapping two of these
    // integers would still compile.
    document.GetActionManager().AddAndDo(std::make_unique<CGanttGridlineAction>(
        &style, dialog.Lines(), CGanttGridlineAction::ReadLines(style), rows.frequency, style.m_rowLineFrequency,
        rows.beforeSummary ? 1 : 0, style.m_rowLineBeforeSummary));
    return true;
}

bool EditBarStyles(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    auto action = std::make_unique<CFormatGanttBarStylesAction>(&style);
    CGanttBarFormatDialog sheet;
    sheet.Fill(action->Before(), document.GetRecords());
    if (!dialogs.RunBarStylesDialog(sheet))
        return false;
    // Has to come before AddAndDo, since the action is moved away there and can't be filled
    // afterwards.
    sheet.StoreTo(action->After());
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

bool EditTimescale(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    auto action = std::make_unique<CFormatGanttTimescaleAction>(&style);
    CGanttTimescaleDlg dialog(document.GetRecords());
    dialog.LoadFrom(action->Before());
    if (!dialogs.RunTimescaleDialog(dialog))
        return false;
    dialog.StoreTo(action->After());
    // On cancel this is not reached, and the unique_ptr destroys the unused action.
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}

bool EditGanttLayout(CTaskSheetViewStyle& style, CProjectDocument& document, ITaskSheetDialogs& dialogs)
{
    auto action = std::make_unique<CFormatGanttLayoutAction>(&style);
    CGanttLayoutDlg dialog;
    dialog.Load(action->Before(), style.m_swimlanechart != 0);
    if (!dialogs.RunLayoutDialog(dialog))
        return false;
    dialog.StoreTo(action->After());
    document.GetActionManager().AddAndDo(std::move(action));
    return true;
}
