#pragma once

#include "values/TaskKey.h"

// Writes the import log's line for a link that a reader dropped because an earlier link joins
// the same two tasks in the same direction: a project keeps one link per ordered pair of
// tasks, the first one read.
void LogDroppedDuplicateLink(TaskKey predecessor, TaskKey successor);
