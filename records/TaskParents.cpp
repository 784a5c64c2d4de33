#include "records/TaskParents.h"

#include "records/ProjectRows.h"
#include "records/ProjectTaskList.h"

namespace {

// The walk of both answers over `count` entries whose levels `levelAt` gives.
template <class LevelAt>
std::vector<int> ParentIndexesOfLevels(int count, LevelAt&& levelAt)
{
    std::vector<int> parents(static_cast<std::size_t>(count > 0 ? count : 0), -1);
    std::vector<std::pair<int, int>> open; // (index, level) last met at each depth of the current path
    for (int i = 0; i < count; ++i) {
        const int level = levelAt(i);
        while (!open.empty() && open.back().second >= level)
            open.pop_back();
        parents[static_cast<std::size_t>(i)] = open.empty() ? -1 : open.back().first;
        open.emplace_back(i, level);
    }
    return parents;
}

} // namespace

std::vector<int> TaskParentIndexes(const CProjectTaskList& taskList)
{
    return ParentIndexesOfLevels(taskList.GetTaskCount(), [&](int i) { return taskList.GetTaskLevelAt(i); });
}

std::vector<int> RowParentIndexes(const CProjectRows& rows)
{
    return ParentIndexesOfLevels(rows.GetRowCount(), [&](int row) { return rows.GetRowLevel(row); });
}
