#pragma once

#include "records/ProjectRecords.h"
#include "records/TextPieces.h"

// Services that the structure edits share among their files.

// Re-does the roll-ups of a summary task (by key; the project summary task when it is gone)
// and of the summary tasks above it.
void RollUpFromParent(CProjectRecords& records, TaskKey parentKey);
// Summary flags of the tasks first..last from the outline; an insertion or removal changes no
// other task's flag, so this keeps the flags that the whole recomputation would give.
void RecomputeSummaryFlagsAround(CProjectRecords& records, int first, int last);
