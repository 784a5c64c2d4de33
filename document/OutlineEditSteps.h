#pragma once

#include "values/TaskKey.h"

#include <vector>

class CChangedTasks;
class CProjectDocument;
class CProjectRecords;
class CWbsCodeJournal;

// The steps that every insertion or removal of a task shares between its Do and Undo.

// The reschedule after an outline change: the linked plan fetched again when its data changed
// since the last fetch, then the scheduler unless the project follows its data source. The
// scheduler carries its last run on over the inserted or removed tasks (`edited`) when the
// schedule followed every edit before this one (`followed`), else calculates in full. The
// tasks whose values it changed go into `changed`, or every task when that is not known. An undo
// passes `refetch` false: it puts back what the plan was fetched with.
void RecalculateAfterOutlineEdit(CProjectDocument& document, const std::vector<TaskKey>& edited, bool followed,
                                 CChangedTasks& changed, bool refetch = true);

// The outline index and position mode an insertion beside the reference task takes. A key that
// names no task (a group row of a grouped view) puts the task after the last one, where the
// working set's rebuild files it under its group values; false without a grouped view.
bool FindInsertReference(const CProjectRecords& records, TaskKey referenceKey, int mode, int& reference,
                         int& position);

// Takes an inserted task out again (its links, its row, its record): sends HINT_COMMIT_EDIT
// first when `commit` is set and answers ScheduleFollowsEdits() from before the removal in
// `followed`. The removal recodes no other task: the tasks get back the WBS codes that the
// insertion noted in `codes` (typed codes that only matched their places stay as they were).
// The tasks after it move up a level only when the insertion moved them down (`demoted`: a
// summary inserted above them). False, changing nothing, when the task is not in the outline.
bool RemoveInsertedTask(CProjectDocument& document, TaskKey key, bool commit, bool renumberIds, bool demoted,
                        const CWbsCodeJournal& codes, bool& followed);

// Rows were added or removed: the views rebuild, or follow the outline item by item. The hint
// carries the task as its value and `result` as its result; the status text is "Ready".
void BroadcastOutlineEdit(CProjectDocument& document, int code, TaskKey key, int result, CChangedTasks& changed);
