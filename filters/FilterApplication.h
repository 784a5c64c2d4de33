#pragma once

#include <string>

class CFilterSpecificationManager;
class CProjectRecords;

// Ways to apply a filter to the task records' filter-hit flags.
enum FilterApplyMode : int { FAM_REPLACE = 0, FAM_ADD = 1, FAM_NARROW = 2 };

// The name of the filter applied last, program-wide (empty at start, never stored); the
// filter-choosing dialog preselects it in every document.
std::string& LastAppliedFilterName();

// Applies the manager's filter of that name to the records' tasks in the mode: replace sets
// every non-summary task's hit flag to whether it fails; add shows the hidden tasks that
// pass; narrow hides the shown tasks that fail. Summary tasks keep their flags. False, with
// nothing changed, when there is no such filter or it must not be applied (brackets, a
// cancelled prompt).
bool ApplyFilter(CProjectRecords& records, CFilterSpecificationManager& manager, const std::string& name, int mode);
