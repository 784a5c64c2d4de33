/*
 * Numbers the task outline, reads and writes a task's resource assignments, and carries row state
 * over to tasks that got new keys. While the working set holds rows, row queries use its own
 * levels; otherwise a row is taken as a task index. Both ways of numbering end in one template
 * that only needs a way to read levels.
 */
#include "records/ProjectRecords.h"
#include "records/FieldRules.h"

#include "records/values/ProjectLocale.h"

#include "platform/core/LogTarget.h"

#include <algorithm>

bool CProjectRecords::RowHasChildren(int row) const
{
    if (!HasWorkingSetRows())
        return FindFirstChildTask(row) >= 0;
    return m_workingSet.FirstChildRow(row) >= 0;
}

// Old keys stay in the lists: a task collapsed as 7 and remapped to 20 leaves both. Surplus keys
// in the longer vector are ignored.
void CProjectRecords::AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    const std::size_t count = std::min(oldKeys.size(), newKeys.size());
    for (std::vector<TaskKey>* list : {&m_collapsedKeys, &m_hiddenKeys}) {
        for (std::size_t i = 0; i < count; ++i) {
            if (std::find(list->begin(), list->end(), oldKeys[i]) != list->end())
                list->push_back(newKeys[i]);
        }
    }
    m_groupSpec.AddRemappedTaskKeys(oldKeys, newKeys);
}

std::string GetTaskAssignmentsText(const CTaskData* task) { return task ? task->m_assignments : std::string(); }

std::string CProjectRecords::GetTaskAssignments(int index) const { return GetTaskAssignmentsText(GetTaskDataAt(index)); }

void CProjectRecords::SetTaskAssignments(int index, const std::string& text)
{
    CTaskData* task = GetTaskDataAt(index);
    if (!task)
        return;
    m_edited = 1;
    // Runs while the task still holds its old assignments; once the text is stored, the earlier
    // one is gone.
    UpdateSavedGroupRowsForResources(task, text);
    task->m_assignments = text;
}

namespace {

// Outline number of entry `index` of a list of levels: one counter per level, restarted at 1
// when the outline goes deeper and counted on otherwise.
template <typename LevelAt>
std::string OutlineNumberOf(int index, LevelAt levelAt)
{
    std::vector<int> counters;
    int previousLevel = 0;
    // Levels 0, 1, 2, 2, 1 give "1.2" at index 3 and "2" at index 4.
    for (int k = 0; k <= index; ++k) {
        const int level = std::max(0, levelAt(k));
        if (static_cast<int>(counters.size()) <= level)
            counters.resize(level + 1, 0);
        if (level > previousLevel)
            counters[level] = 1;
        else
            ++counters[level];
        previousLevel = level;
    }
    std::string text;
    const int level = std::max(0, levelAt(index));
    for (int l = 1; l <= level; ++l) {
        if (l > 1)
            text += '.';
        text += std::to_string(counters[l]);
    }
    return text;
}

} // namespace

std::string CProjectRecords::GetOutlineNumber(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return {};
    // The template joins levels from 1 up, so an entry at level 0 would come out empty; the first
    // task gets a fixed number instead.
    if (index == 0)
        return "0";
    return OutlineNumberOf(index, [this](int k) { return GetTaskLevelAt(k); });
}

std::string CProjectRecords::GetRowOutlineNumber(int row) const
{
    if (!HasWorkingSetRows())
        return GetOutlineNumber(row);
    if (row < 0 || row >= static_cast<int>(m_workingSet.m_rowLevels.size()))
        return {};
    if (row == 0)
        return "0";
    return OutlineNumberOf(row, [this](int k) { return static_cast<int>(m_workingSet.m_rowLevels[k]); });
}
