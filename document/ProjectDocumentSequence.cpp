#include "document/ProjectDocument.h"

#include "document/DeleteTasksAction.h"
#include "document/MoveTasksAction.h"
#include "document/PasteTasksAction.h"
#include "document/RenumberTasksAction.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskTextHeading.h"

#include <algorithm>
#include <memory>
#include <vector>

// The document's operations that delete, move, copy, paste and renumber tasks: each builds the
// undo action that fits and hands it to the action manager. A project linked to a plan would
// change the plan as well; nothing can be linked yet, so such a project is treated as any other.

bool CProjectDocument::DeleteTasks(const std::vector<int>& taskIndexes, bool withSubtrees, int kind,
                                   const std::vector<std::int32_t>* idGaps, const std::vector<std::uint64_t>* cells)
{
    CProjectRecords& records = GetRecords();
    // An index that names no task is left out: it must never become the project summary
    // task's key, whose subtree is every task.
    std::vector<TaskKey> keys;
    keys.reserve(taskIndexes.size());
    for (const int index : taskIndexes) {
        if (!TV_CHECK(index > 0 && index < records.TaskList().GetTaskCount()))
            continue;
        keys.push_back(records.GetTaskUidAt(index));
    }
    // Blank rows alone close their ID gaps: a step without tasks.
    if (keys.empty() && (!idGaps || idGaps->empty()))
        return false;
    auto action = std::make_unique<CDeleteTasksAction>(std::move(keys), withSubtrees, kind);
    if (idGaps)
        action->m_idGaps = *idGaps;
    if (cells) {
        action->m_cellsAfter = *cells;
        action->m_cellsBefore = *cells;
    }
    m_actionManager.AddAndDo(std::move(action));
    return true;
}

void CProjectDocument::OnRenumberTasks()
{
    if (GetRecords().IsLinkedToMsProject())
        return;
    m_actionManager.AddAndDo(std::make_unique<CRenumberTasksAction>());
}

void CProjectDocument::OnUpdateRenumberTasks(CCommandUpdate& update)
{
    update.Enable(!GetRecords().IsLinkedToMsProject());
}

namespace {

// The task shown at a row (a working-set row, else an outline index); kNoTaskKey for a row
// outside the list, a group row or a duplicate row's key that names no task.
TaskKey TaskOfRow(const CProjectRecords& records, int row)
{
    if (row < 0 || row >= records.Rows().GetRowCount())
        return kNoTaskKey;
    const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
    if (IsDummyTaskKey(key) || records.FindTaskIndexByUid(key) < 0)
        return kNoTaskKey;
    return key;
}

} // namespace

bool CProjectDocument::MoveTasks(int targetRow, int mode, const std::vector<int>& rows, bool copy)
{
    CProjectRecords& records = GetRecords();
    const TaskKey target = TaskOfRow(records, targetRow);
    // Nothing goes beside the project summary task, only beneath it.
    if (target == kNoTaskKey || (records.FindTaskIndexByUid(target) == 0 && mode != IP_FIRST_CHILD))
        return false;
    // A task cannot move beside or below one of its own subtasks (the records refuse it); a
    // copy can go there.
    // The target and its summaries, found in one pass back from the target.
    std::vector<int> targetLine;
    const int targetIndex = records.FindTaskIndexByUid(target);
    targetLine.push_back(targetIndex);
    for (int index = targetIndex - 1, level = records.GetTaskLevelAt(targetIndex); index > 0 && level > 1; --index) {
        if (records.GetTaskLevelAt(index) < level) {
            level = records.GetTaskLevelAt(index);
            targetLine.push_back(index);
        }
    }
    const auto holdsTarget = [&](int index) {
        return std::find(targetLine.begin(), targetLine.end(), index) != targetLine.end();
    };
    std::vector<TaskKey> keys;
    keys.reserve(rows.size());
    for (const int row : rows) {
        const TaskKey key = TaskOfRow(records, row);
        const int index = key == kNoTaskKey ? -1 : records.FindTaskIndexByUid(key);
        if (index > 0 && (copy || !holdsTarget(index)))
            keys.push_back(key);
    }
    if (keys.empty())
        return false;
    m_actionManager.AddAndDo(std::make_unique<CMoveTasksAction>(std::move(keys), target, mode, copy));
    if (records.IsLinkedToMsProject())
        m_actionManager.Clear();
    return true;
}

bool CProjectDocument::PasteTasks(const std::string& clipboardText, int mode, int targetRow, int idOffset,
                                  int neutralFormats)
{
    CProjectRecords& records = GetRecords();
    // Task text ends with a zero byte, which is no line of a task.
    std::string text = clipboardText;
    while (!text.empty() && text.back() == '\0')
        text.pop_back();
    std::vector<int> columns;
    if (!ReadTaskTextHeading(records, text, columns))
        return false;
    if (targetRow < 0 || targetRow >= records.Rows().GetRowCount())
        return false;
    TaskKey targetKey = records.GetRowTaskKey(targetRow);
    // The project row takes the tasks as its first subtasks.
    if (targetRow == 0)
        mode = IP_FIRST_CHILD;
    std::vector<std::uint16_t> fields;
    std::vector<std::string> values;
    if (records.Rows().HasWorkingSetRows()) {
        const int groupRow = mode == IP_FIRST_CHILD ? targetRow : records.GetParentRow(targetRow);
        records.GetRowGroupValues(groupRow, fields, values, false);
        if (mode == IP_FIRST_CHILD) {
            const int child = records.GetFirstChildRow(targetRow);
            if (child < 0) {
                Services().Ui().MessageBox("paste operation below empty summary task not yet supported", "",
                                           tvplatform::MB_OK);
                return false;
            }
            mode = IP_BEFORE;
            targetKey = records.GetRowTaskKey(child);
        }
        // A group row takes no tasks.
        if (records.RowToTaskIndex(records.FindRowOfTaskKey(targetKey)) < 0)
            return false;
    }
    if (targetKey == kNoTaskKey || records.FindTaskIndexByUid(records.GetRealTaskKey(targetKey)) < 0)
        return false;
    auto action = std::make_unique<CPasteTasksAction>(*this, std::move(text), targetKey, mode, idOffset, neutralFormats);
    action->m_fields = std::move(fields);
    action->m_values = std::move(values);
    m_actionManager.AddAndDo(std::move(action));
    return true;
}
