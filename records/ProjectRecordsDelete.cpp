#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "records/StructureEdits.h"

#include <algorithm>


void CProjectRecords::GetSubtreeKeys(int index, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const
{
    keys.clear();
    offsets.clear();
    const CTaskData* head = GetTaskDataAt(index);
    if (!head)
        return;
    for (int k = index; k < TaskList().GetTaskCount() && (k == index || GetTaskLevelAt(k) > head->OutlineLevel());
         ++k) {
        keys.push_back(TaskList().Tasks()[k]->UniqueId());
        offsets.push_back(TaskList().Tasks()[k]->Id() - head->Id());
    }
}

void CProjectRecords::CollectSubtreeKeys(std::vector<std::int32_t>& offsets, const std::vector<int>& indexes,
                                         std::vector<TaskKey>& keys) const
{
    for (int index : indexes) {
        std::vector<TaskKey> blockKeys;
        std::vector<std::int32_t> blockOffsets;
        GetSubtreeKeys(index, blockKeys, blockOffsets);
        const std::int32_t base = offsets.empty() ? 0 : offsets.back() + 1;
        keys.insert(keys.end(), blockKeys.begin(), blockKeys.end());
        for (std::int32_t offset : blockOffsets)
            offsets.push_back(offset + base);
    }
}

void CProjectRecords::DeleteTaskRows(int index, unsigned options)
{
    // DTO_SKIP_PLAN needs nothing here: a linked plan is changed by the caller or by the live link.
    const bool withSubtree = (options & DTO_WITH_SUBTREE) != 0;
    const bool renumberIds = (options & DTO_RENUMBER_IDS) != 0;
    CTaskData* task = GetTaskDataAt(index);
    if (!TV_CHECK(task != nullptr && index > 0))
        return;
    TaskList().MarkEdited();

    // The task to make current afterwards.
    TaskKey currentKey = 0;
    if (!Rows().HasWorkingSetRows()) {
        int choice = FindPreviousSiblingTask(index);
        if (choice < 0)
            choice = FindNextSiblingTask(index);
        if (choice < 0)
            choice = index - 1;
        if (choice > 0)
            currentKey = GetTaskUidAt(choice);
    } else {
        std::vector<int> rows;
        FindRowsOfTaskKey(task->UniqueId(), rows);
        const int row = rows.empty() ? -1 : rows.front();
        int choice = GetPrevSiblingRow(row);
        if (choice < 0)
            choice = GetNextSiblingRow(row);
        if (choice < 0)
            choice = GetParentRow(row);
        if (choice > 0)
            currentKey = GetRowTaskKey(choice);
    }

    const int level = task->OutlineLevel();
    const TaskKey prefix = task->UniqueId() & kSubprojectMask;
    int blockEnd = index;
    int lastSamePlan = index;
    std::vector<TaskKey> raised;
    for (int k = index + 1; k < TaskList().GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (withSubtree) {
            blockEnd = k;
            if ((TaskList().Tasks()[k]->UniqueId() & kSubprojectMask) == prefix)
                lastSamePlan = k;
        } else {
            TaskList().Tasks()[k]->SetOutlineLevel(TaskList().Tasks()[k]->OutlineLevel() - 1);
            if (Settings().IsGeneratingWBSCodes())
                raised.push_back(TaskList().Tasks()[k]->UniqueId());
        }
    }
    const int parent = FindParentTask(index);
    const int count = blockEnd - index + 1;
    const std::int32_t idSpan = TaskList().Tasks()[lastSamePlan]->Id() - task->Id() + 1;

    if (Settings().IsGeneratingWBSCodes() && raised.empty())
        m_wbsCodes.ShiftSiblingWBSCodes(index, -1);

    // The records stay in the pool, and their links in the list, so that undo can put them back.
    TaskList().EraseFromOutline(index, count);
    if (TaskLines().GetCurrentLineTask() >= index)
        TaskLines().SetCurrentLineTask(-1);

    if (renumberIds) {
        for (int k = index; k < TaskList().GetTaskCount(); ++k) {
            if ((TaskList().Tasks()[k]->UniqueId() & kSubprojectMask) == prefix)
                TaskList().Tasks()[k]->SetId(TaskList().Tasks()[k]->Id() - idSpan);
        }
    }

    m_wbsCodes.RenumberWBSCodesByPosition(raised, 0);
    OutlineState().SetSavedCurrentKey(currentKey);
    RecomputeSummaryFlagsAround(*this, index - 1, index);
    if (parent >= 0)
        Rollups().RollUpAllFieldsToAncestors(parent);
}
