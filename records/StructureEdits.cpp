/*
 * Brings values and summary flags of the records into line with the outline, taking flags from
 * neighbouring tasks' levels.
 */
#include "records/StructureEdits.h"

#include "values/ProjectLocale.h"

#include <algorithm>

void RollUpFromParent(CProjectRecords& records, TaskKey parentKey)
{
    // A negative index becomes 0, so the roll-up then starts at the first task.
    records.Rollups().RollUpAllFieldsToAncestors(std::max(0, records.FindTaskIndexByUid(parentKey)));
}

void RecomputeSummaryFlagsAround(CProjectRecords& records, int first, int last)
{
    if (records.IsLinkedToMsProject())
        return;
    const int count = records.TaskList().GetTaskCount();
    const int constraint = records.Settings().GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    for (int i = std::max(0, first); i <= last && i < count; ++i) {
        // Task 0 is a summary even when alone; in a four-task plan, levels 1, 2, 2 at tasks 1 to 3
        // make only task 1 another.
        const bool summary = i == 0 || (i + 1 < count && records.GetTaskLevelAt(i + 1) > records.GetTaskLevelAt(i));
        records.TaskList().Tasks()[static_cast<std::size_t>(i)]->SetSummary(summary, constraint);
    }
}
