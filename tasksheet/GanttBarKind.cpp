/*
 * Picks a task's bar kind from its flags and maps kinds to extra-bar codes.
 */
#include "tasksheet/GanttBarKind.h"

#include "records/TaskData.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"

int GanttBarKindOfTask(const CTaskData* task)
{
    if (!task)
        return CTaskSheetViewStyle::kTaskBar;
    // Tested before the summary flag, so a task with both flags gets the milestone bar.
    if (task->GetFlag(FID_MILESTONE))
        return CTaskSheetViewStyle::kMilestoneBar;
    return task->GetFlag(FID_SUMMARY) ? CTaskSheetViewStyle::kSummaryBar : CTaskSheetViewStyle::kTaskBar;
}

int GanttExtraBarApplyTo(int kind)
{
    return kind == CTaskSheetViewStyle::kTaskBar ? 0 : kind == CTaskSheetViewStyle::kSummaryBar ? 1 : 2;
}
