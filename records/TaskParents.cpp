#include "records/TaskParents.h"

#include "records/ProjectTaskList.h"

std::vector<int> TaskParentIndexes(const CProjectTaskList& taskList)
{
    std::vector<int> parents(static_cast<std::size_t>(taskList.GetTaskCount()), -1);
    std::vector<int> open; // the last task met at each depth of the current path
    for (int i = 0; i < taskList.GetTaskCount(); ++i) {
        const int level = taskList.GetTaskLevelAt(i);
        while (!open.empty() && taskList.GetTaskLevelAt(open.back()) >= level)
            open.pop_back();
        parents[static_cast<std::size_t>(i)] = open.empty() ? -1 : open.back();
        open.push_back(i);
    }
    return parents;
}
