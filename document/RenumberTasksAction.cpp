/*
 * Makes renumbering one undoable step: Do saves the task order and then changes it, Undo restores
 * it, and both make the views recalculate.
 */
#include "document/RenumberTasksAction.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"

void CRenumberTasksAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    // Open edits must end first; the snapshot then has to precede RenumberTasks, or Undo would
    // restore the new order.
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    TakeSnapshot(records);
    records.RenumberTasks();
    records.TaskList().MarkEdited();
    // Every row may have moved and every ID changed: the views rebuild.
    document->UpdateAllViews(nullptr, HINT_RECALCULATE);
    document->Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}

void CRenumberTasksAction::Undo(CProjectDocument* document)
{
    RestoreTaskOrder(*document);
    document->UpdateAllViews(nullptr, HINT_RECALCULATE);
    document->Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}
