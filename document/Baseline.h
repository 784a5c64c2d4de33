#pragma once

#include "values/TaskKey.h"

#include <vector>

class CProjectDocument;

// Copies the current Start, Finish, Duration, Cost and Work of the tasks into their baseline
// fields (save), or gives the baseline fields a new task's texts (clear), as one undoable
// "Set Baseline" or "Clear Baseline" step. Keys of missing tasks are skipped; true when a field
// changed, and only then is a step recorded.
bool ApplyBaseline(CProjectDocument& document, const std::vector<TaskKey>& keys, bool save);
