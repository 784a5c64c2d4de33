#pragma once

#include <vector>

class CProjectRows;
class CProjectTaskList;

// The parent of every task of the outline (-1 for the project summary task), in one pass: the
// nearest earlier task with a lower outline level, found with a stack of the earlier tasks whose
// levels rise strictly. Asking the task list task by task walks back from each task, which for the
// tasks under a top-level summary far down the plan crosses nearly the whole plan.
std::vector<int> TaskParentIndexes(const CProjectTaskList& taskList);

// The parent row of every row (-1 for none), with or without a working set, in the same one pass
// over the rows' levels: the nearest earlier row with a lower level, as GetParentRow answers for
// one row by walking back from it.
std::vector<int> RowParentIndexes(const CProjectRows& rows);
