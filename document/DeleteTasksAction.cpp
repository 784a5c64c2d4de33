#include "document/DeleteTasksAction.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/Annotation.h"
#include "styles/BaseViewStyle.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

// The task sheet selects the cells again (none: nothing is sent).
void SelectCells(CProjectDocument& document, const std::vector<std::uint64_t>& cells)
{
    if (cells.empty())
        return;
    CProjectUpdateHint hint(HINT_SELECT_CELLS, -1, -1);
    hint.m_ids = cells;
    document.UpdateAllViews(nullptr, HINT_SELECT_CELLS, &hint);
}

} // namespace

const char* CDeleteTasksAction::GetName()
{
    const bool one = m_tasks.size() == 1;
    switch (m_kind) {
    case kCut:
        return one ? "Cut Task" : "Cut Tasks";
    case kMove:
        return one ? "Move Task" : "Move Tasks";
    default:
        return one ? "Delete Task" : "Delete Tasks";
    }
}

void CDeleteTasksAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    TakeSnapshot(records);
    for (auto gap = m_idGaps.rbegin(); gap != m_idGaps.rend(); ++gap)
        records.ShiftTaskIDs(*gap, -1);

    CChangedTasks changed;
    m_calloutIndexes.clear();
    m_calloutTasks.clear();
    m_calloutFixed.clear();
    m_calloutPlaces.clear();
    if (!m_tasks.empty()) {
        // The tasks still in the outline; the project summary task is never deleted.
        const std::vector<int> found = FindIndexesOfKeys(records.TaskList(), m_tasks);
        std::vector<int> indexes;
        for (std::size_t i = 0; i < found.size(); ++i) {
            if (!TV_CHECK(found[i] >= 0))
                continue;
            if (found[i] > 0)
                indexes.push_back(found[i]);
        }
        // The formats and callout links that go with the tasks: each task with its subtree when
        // the subtrees go, else the tasks themselves (their subtasks stay with their own).
        std::vector<TaskKey> collected;
        if (m_withSubtrees) {
            std::vector<std::int32_t> offsets;
            records.CollectSubtreeKeys(offsets, indexes, collected);
        } else {
            for (const int index : indexes)
                collected.push_back(records.GetTaskUidAt(index));
        }
        CViewManager& views = document->GetViewManager();
        for (int v = 0; v < views.GetViewCount(); ++v)
            views.GetViewAt(v)->SaveOverrideSnapshot(collected, SnapshotKey(), collected);

        // From the last place to the first, so that the places before stay where they are; a
        // task inside a subtree deleted with it goes first.
        std::sort(indexes.begin(), indexes.end(), std::greater<int>());
        indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
        const unsigned options = (m_withSubtrees ? DTO_WITH_SUBTREE : DTO_TASK_ONLY) | DTO_RENUMBER_IDS;
        // Each parent loses a child (its summary flag and roll-ups), the raised subtasks a level.
        std::vector<TaskKey> touched;
        records.DeleteTasksAt(indexes, options, touched);
        for (const TaskKey key : touched)
            changed.Add(key, CChangedTasks::kOutline);
        RemoveCalloutLinks(*document, collected);
    }
    Reschedule(*document, {}, followed, records.IsLinkedToMsProject(), changed);

    CProjectUpdateHint hint(HINT_RECALCULATE, -1, -1);
    BroadcastOutlineChange(*document, HINT_RECALCULATE, hint, changed);
    SelectCells(*document, m_cellsAfter);
}

void CDeleteTasksAction::Undo(CProjectDocument* document)
{
    const bool followed = document->ScheduleFollowsEdits();
    RestoreTaskOrder(*document);
    CChangedTasks changed;
    if (!m_tasks.empty()) {
        document->GetViewManager().RestoreOverrideSnapshots(SnapshotKey(), 0);
        RestoreCalloutLinks(*document);
        for (const TaskKey key : m_tasks)
            changed.Add(key, CChangedTasks::kOutline);
        Reschedule(*document, m_tasks, followed, false, changed);
    }
    CProjectUpdateHint hint(HINT_RECALCULATE, m_tasks.empty() ? -1 : static_cast<int>(m_tasks.front()), -1);
    hint.m_ids.assign(m_tasks.begin(), m_tasks.end());
    BroadcastOutlineChange(*document, HINT_RECALCULATE, hint, changed);
    SelectCells(*document, m_cellsBefore);
}

void CDeleteTasksAction::Discard(CProjectDocument* document)
{
    DropOverrideSnapshots(*document, SnapshotKey());
}

void CDeleteTasksAction::RemoveCalloutLinks(CProjectDocument& document, const std::vector<TaskKey>& keys)
{
    CBaseViewStyle* style = document.GetCurrentViewStyle();
    if (!style || keys.empty())
        return;
    const std::unordered_set<TaskKey> deleted(keys.begin(), keys.end());
    auto& callouts = style->GetCallouts();
    for (std::size_t c = 0; c < callouts.size(); ++c) {
        CAnnotation& callout = *callouts[c];
        auto& links = callout.m_links;
        std::size_t kept = 0;
        for (std::size_t l = 0; l < links.size(); ++l) {
            if (deleted.count(links[l]->m_key) == 0) {
                links[kept++] = std::move(links[l]);
                continue;
            }
            m_calloutIndexes.push_back(static_cast<int>(c));
            m_calloutTasks.push_back(links[l]->m_key);
            m_calloutFixed.push_back(callout.m_fixed ? 1 : 0);
            m_calloutPlaces.push_back(static_cast<int>(l));
        }
        links.resize(kept);
        // A callout without links stays where it is drawn.
        if (links.empty())
            callout.m_fixed = true;
    }
}

void CDeleteTasksAction::RestoreCalloutLinks(CProjectDocument& document)
{
    CBaseViewStyle* style = document.GetCurrentViewStyle();
    if (!style)
        return;
    auto& callouts = style->GetCallouts();
    // In the order of removal, each link back at its old place (the places ascend within a
    // callout); the callout takes the flag it had before the deletion.
    for (std::size_t i = 0; i < m_calloutIndexes.size(); ++i) {
        const std::size_t c = static_cast<std::size_t>(m_calloutIndexes[i]);
        if (!TV_CHECK(c < callouts.size()))
            continue;
        CAnnotation& callout = *callouts[c];
        auto& links = callout.m_links;
        const std::size_t place = std::min(links.size(), static_cast<std::size_t>(m_calloutPlaces[i]));
        links.insert(links.begin() + static_cast<std::ptrdiff_t>(place), std::make_unique<CAnnotationLink>(m_calloutTasks[i]));
        callout.m_linked = true;
        callout.m_fixed = m_calloutFixed[i] != 0;
        if (!callout.m_fixed)
            callout.ComputeOffsetFromLinkedBox();
    }
}
