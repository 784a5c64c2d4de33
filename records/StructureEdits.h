#pragma once

#include "records/ProjectRecords.h"

// Services that the structure edits share among their files.

// Appends a dependency from one task to another, finish-to-start with the given lag.
void AddStructureLink(CProjectRecords& records, TaskKey predecessor, TaskKey successor, PackedDuration lag);
// Copies the links among the old tasks to the new tasks at the same positions.
void CopyStructureLinks(CProjectRecords& records, const std::vector<TaskKey>& newKeys,
                        const std::vector<TaskKey>& oldKeys);
// Re-does every roll-up field of the summary tasks above a task.
void RollUpAboveTask(CProjectRecords& records, int index);
// Re-does the roll-ups of a summary task (by key) and of the summary tasks above it.
void RollUpFromParent(CProjectRecords& records, TaskKey parentKey);
