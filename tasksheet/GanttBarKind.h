#pragma once

class CTaskData;

// The bar kind a task's bar is drawn as (the style's summary, task or milestone bar): a
// milestone's, else a summary's, else a task's; a task's too for a row without a task.
int GanttBarKindOfTask(const CTaskData* task);

// The extra bars' "applyto" that matches a bar kind: task 0, summary 1, milestone 2.
int GanttExtraBarApplyTo(int kind);
