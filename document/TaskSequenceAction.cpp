/*
 * Shared base for the undoable edits of the task outline. A snapshot of keys, IDs, levels, line
 * offsets and, at times, WBS codes is taken before the edit, and the undo rebuilds the outline
 * from it by looking each key up in the records. The vectors are parallel: position i in each one
 * describes the same task. The static helpers serve the edits themselves: they collect the tasks
 * whose codes depend on position, recode them, reschedule, and broadcast the result, with one
 * CChangedTasks object gathering what changed along the way.
 */
#include "document/TaskSequenceAction.h"

#include "document/ChangedTasks.h"
#include "document/OutlineEditSteps.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BaseViewStyle.h"
#include "viewstyles/ViewManager.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

// Counts capacities, not sizes, since that is what the vectors hold on to. A code's characters are
// added only when its capacity reaches the size of the string object itself, because short strings
// usually live inside it. With a 32-byte string, a capacity of 15 adds nothing and one of 40 adds
// 41.
std::size_t CTaskSequenceAction::SnapshotBytes() const
{
    std::size_t bytes = m_lineOffsets.capacity() * sizeof(std::int32_t) + m_keys.capacity() * sizeof(TaskKey) +
                        m_ids.capacity() * sizeof(std::int32_t) + m_levels.capacity() * sizeof(std::uint16_t) +
                        m_wbsCodes.capacity() * sizeof(std::string) + m_linkedKeys.capacity() * sizeof(TaskKey);
    for (const std::string& code : m_wbsCodes)
        if (code.capacity() >= sizeof(std::string))
            bytes += code.capacity() + 1;
    return bytes;
}

void CTaskSequenceAction::TakeSnapshot(const CProjectRecords& records)
{
    records.SnapshotTaskOrder(m_currentTask, m_lineOffsets, m_keys, m_ids, m_levels);
    // Cleared even when no codes are generated, so that a repeated Do leaves none behind from an
    // earlier run; RestoreTaskOrder takes an empty list as "no codes to restore".
    m_wbsCodes.clear();
    if (records.Settings().IsGeneratingWBSCodes()) {
        m_wbsCodes.reserve(m_keys.size());
        // A null entry still adds an empty string, so the codes stay aligned with m_keys.
        for (const CTaskData* task : records.TaskList().Tasks())
            m_wbsCodes.push_back(task ? task->GetText(FID_WBS) : std::string());
    }
}

void CTaskSequenceAction::RestoreTaskOrder(CProjectDocument& document, const std::vector<TaskKey>& madeKeys)
{
    CProjectRecords& records = document.GetRecords();
    // The history is emptied for a project linked to a plan: this undo is not meant for one.
    TV_CHECK(!records.IsLinkedToMsProject());
    document.UpdateAllViews(nullptr, HINT_COMMIT_EDIT);

    CProjectTaskList& taskList = records.TaskList();
    // Links, view overrides and collapsed marks of the made tasks go first, while those tasks can
    // still be found in the outline.
    if (!madeKeys.empty()) {
        std::vector<TaskKey> held;
        held.reserve(madeKeys.size());
        // Index 0 and negative results are skipped.
        for (const int index : FindIndexesOfKeys(taskList, madeKeys))
            if (index > 0)
                held.push_back(taskList.GetTaskDataAt(index)->UniqueId());
        records.DeleteLinksOfTasks(held);
        CViewManager& views = document.GetViewManager();
        for (int v = 0; v < views.GetViewCount(); ++v)
            views.GetViewAt(v)->RemoveTaskOverrides(madeKeys);
        for (const TaskKey key : madeKeys)
            records.ExpandTaskState(key);
    }
    // Codes are matched to keys by position, so a list of another length is not used at all.
    const bool codes = !m_wbsCodes.empty() && m_wbsCodes.size() == m_keys.size();
    std::vector<CTaskData*> outline;
    outline.reserve(m_keys.size());
    for (std::size_t i = 0; i < m_keys.size(); ++i) {
        CTaskData* task = taskList.FindTaskDataByUid(m_keys[i]);
        // A key without a record is logged and skipped, which leaves the outline one task shorter
        // instead of holding a null.
        if (!TV_CHECK(task != nullptr))
            continue;
        // The line offset is only compared with the snapshot, not written back, unlike the ID and
        // level.
        TV_CHECK(i >= m_lineOffsets.size() || task->LineOffset() == m_lineOffsets[i]);
        if (i < m_ids.size())
            task->SetId(m_ids[i]);
        if (i < m_levels.size())
            task->SetOutlineLevel(m_levels[i]);
        // The views compute these again for the rows they build.
        task->SetStyleKey(0);
        task->SetRowData(0);
        if (codes && task->GetText(FID_WBS) != m_wbsCodes[i])
            task->SetText(FID_WBS, m_wbsCodes[i]);
        outline.push_back(task);
    }
    // The new outline holds only snapshot tasks, so tasks made by the edit drop out of it here.
    taskList.SetOutline(std::move(outline));
    taskList.MarkEdited();
    if (!madeKeys.empty()) {
        // Made after the snapshot was taken, so never part of it.
        const std::unordered_set<TaskKey> kept(m_keys.begin(), m_keys.end());
        std::unordered_set<const CTaskData*> made;
        for (const TaskKey key : madeKeys) {
            CTaskData* found = taskList.FindTaskDataByUid(key);
            if (found && TV_CHECK(kept.count(key) == 0))
                made.insert(found);
        }
        // Runs after SetOutline, when the outline no longer lists these tasks.
        records.DropTaskRecords(made);
    }
    records.TaskLines().SetCurrentLineTask(-1);
    records.OutlineState().SetSavedCurrentKey(m_currentTask);
    // Flags and roll-ups wait until order and levels are final.
    if (!records.IsLinkedToMsProject())
        records.RecomputeSummaryFlags();
    records.Rollups().RecalculateRollups();
    // Writing m_linkedKeys to a linked plan belongs to the live link; nothing is linked here.
}

bool CTaskSequenceAction::RecodesByPosition(const CProjectRecords& records)
{
    return records.Settings().IsGeneratingWBSCodes() && !records.IsLinkedToMsProject();
}

void CTaskSequenceAction::CollectPositionalCodes(const CProjectRecords& records, int index, std::vector<TaskKey>& keys)
{
    // The range test comes first, so RenumberSiblingWBSCodes never gets an index outside the
    // outline, nor index 0.
    if (index > 0 && index < records.TaskList().GetTaskCount() && RecodesByPosition(records))
        records.WbsCodes().RenumberSiblingWBSCodes(index, keys);
}

void CTaskSequenceAction::RecodeByPosition(CProjectRecords& records, const std::vector<TaskKey>& keys,
                                           CChangedTasks& changed)
{
    if (keys.empty() || !RecodesByPosition(records))
        return;
    records.WbsCodes().RenumberWBSCodesByPosition(keys, 0);
    // Each listed task with its subtree, every task once.
    std::vector<int> indexes = FindIndexesOfKeys(records.TaskList(), keys);
    // Ascending order puts a parent before its subtasks, which the `covered` test relies on. With
    // indexes 3, 5 and 9 and a subtree of 3 that ends before 7, 5 is skipped as already named and
    // 9 starts a new subtree.
    std::sort(indexes.begin(), indexes.end());
    int covered = 0;
    for (const int index : indexes) {
        if (index <= 0 || index < covered)
            continue;
        const int level = records.GetTaskLevelAt(index);
        int end = index + 1;
        // A subtree is the run of following rows with a deeper level: for levels 1, 2, 3, 1 it
        // stops at the fourth row.
        while (end < records.TaskList().GetTaskCount() && records.GetTaskLevelAt(end) > level)
            ++end;
        for (int k = index; k < end; ++k)
            changed.Add(records.GetTaskUidAt(k), CChangedTasks::kTexts);
        covered = end;
    }
}

void CTaskSequenceAction::DropOverrideSnapshots(CProjectDocument& document, std::uintptr_t key)
{
    CViewManager& views = document.GetViewManager();
    for (int v = 0; v < views.GetViewCount(); ++v)
        views.GetViewAt(v)->DeleteOverrideSnapshot(key);
}

// Mind the order of arguments: `refetch` comes before `changed` here but after it in
// RecalculateAfterOutlineEdit.
void CTaskSequenceAction::Reschedule(CProjectDocument& document, const std::vector<TaskKey>& edited, bool followed,
                                     bool refetch, CChangedTasks& changed)
{
    RecalculateAfterOutlineEdit(document, edited, followed, changed, refetch);
}

void CTaskSequenceAction::BroadcastOutlineChange(CProjectDocument& document, int code, CProjectUpdateHint& hint,
                                                 CChangedTasks& changed)
{
    changed.AddWhat(CChangedTasks::kRows | CChangedTasks::kStructure);
    // The hint keeps a pointer to the caller's object after this returns, so `changed` must live
    // as long as the hint is used.
    hint.m_changed = &changed;
    document.UpdateAllViews(nullptr, code, &hint);
    document.Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}
