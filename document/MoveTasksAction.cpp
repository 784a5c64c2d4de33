#include "document/MoveTasksAction.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

#include <unordered_map>
#include <unordered_set>

namespace {

// Links between tasks copied in different blocks: each block's copy brought the links inside
// it, the links from one block to another are added here between the copies.
void CopyLinksBetweenBlocks(CProjectRecords& records, const std::vector<TaskKey>& oldKeys,
                            const std::vector<TaskKey>& newKeys, const std::vector<int>& blocks)
{
    std::unordered_map<TaskKey, std::size_t> placeOfOld;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        placeOfOld.emplace(oldKeys[i], i);
    std::vector<int> links;
    for (std::size_t i = 0; i < oldKeys.size(); ++i) {
        links.clear();
        records.GetLinksFromTask(oldKeys[i], links);
        for (const int link : links) {
            TaskKey predecessor = 0, successor = 0;
            int type = 0;
            PackedDuration lag = 0;
            records.GetLink(link, predecessor, successor, type, lag);
            const auto found = placeOfOld.find(successor);
            if (found == placeOfOld.end() || blocks[found->second] == blocks[i])
                continue;
            records.AddLink(newKeys[i], newKeys[found->second], static_cast<std::int16_t>(type), lag);
        }
    }
}

} // namespace

CMoveTasksAction::CMoveTasksAction(std::vector<TaskKey> tasks, TaskKey target, int position, bool copy)
    : m_tasks(std::move(tasks)), m_newKeys(m_tasks.size(), 0), m_copy(copy ? 1 : 0), m_target(target),
      m_position(position)
{
    TV_CHECK(!m_tasks.empty());
}

const char* CMoveTasksAction::GetName()
{
    const bool one = m_tasks.size() == 1;
    if (m_copy)
        return one ? "Copy Task" : "Copy Tasks";
    return one ? "Move Task" : "Move Tasks";
}

void CMoveTasksAction::Do(CProjectDocument* document)
{
    CProjectRecords& records = document->GetRecords();
    tvplatform::IUiServices& ui = document->Services().Ui();
    ui.SetStatusText("Starting MoveTasks Action");
    m_wbsKeys.clear();
    m_wbsCodes.clear();
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    const bool followed = document->ScheduleFollowsEdits();
    ui.SetStatusText("Starting TaskSequence Action");
    TakeSnapshot(records);
    document->UpdateAllViews(nullptr, HINT_COMMIT_EDIT);

    // With codes by place, the place the tasks take shifts the codes of the target's following
    // siblings (from its first subtask when they go under it), and a moved task's leaving shifts
    // those after it. Those whose codes are their positions, with the moved tasks themselves, are
    // recoded once every task stands at its new place.
    std::vector<TaskKey> recoded;
    if (RecodesByPosition(records)) {
        int from = records.FindTaskIndexByUid(m_target);
        if (from >= 0 && m_position == IP_FIRST_CHILD)
            from = records.FindFirstChildTask(from);
        CollectPositionalCodes(records, from, recoded);
        for (auto task = m_tasks.rbegin(); task != m_tasks.rend(); ++task)
            CollectPositionalCodes(records, records.FindTaskIndexByUid(*task), recoded);
    }
    const std::unordered_set<TaskKey> positional(recoded.begin(), recoded.end());

    ui.SetStatusText("Moving Tasks");
    std::vector<TaskKey> oldKeys, newKeys; // every pair the moves made
    std::vector<int> blocks;               // the moved task each pair belongs to
    CChangedTasks changed;
    m_newKeys.resize(m_tasks.size(), 0);
    // A move of many tasks goes in one pass; a copy, or tasks the one pass does not take (one
    // inside another's subtree, the place beside one of them), one task at a time.
    if (m_copy || m_oneAtATime || !MoveInOnePass(records, changed))
        MoveOneAtATime(records, positional, oldKeys, newKeys, blocks, recoded, changed);
    ui.SetStatusText("Moving Tasks Done");
    TV_CHECK(oldKeys.size() == newKeys.size());
    ui.SetStatusText("Settings Default WBS Codes");
    RecodeByPosition(records, recoded, changed);
    ui.SetStatusText("Default WBS Codes Done");
    // The recoded tasks are what a linked plan would be told; writing them belongs to the live link.
    m_linkedKeys = std::move(recoded);

    ui.SetStatusText("Replicating View Settings");
    m_changedKeys.clear();
    for (std::size_t i = 0; i < newKeys.size() && i < oldKeys.size(); ++i)
        if (newKeys[i] != oldKeys[i])
            m_changedKeys.push_back(newKeys[i]);
    if (!oldKeys.empty()) {
        if (m_copy)
            document->GetViewManager().ReplicateOverrides(oldKeys, newKeys);
        else
            document->GetViewManager().RenumberTasks(oldKeys, newKeys);
    }
    ui.SetStatusText("Replicating View Settings Done");
    ui.SetStatusText("PostDo");
    PostDo(document, oldKeys, newKeys);
    ui.SetStatusText("PostDo Done");

    if (m_copy && !oldKeys.empty())
        CopyLinksBetweenBlocks(records, oldKeys, newKeys, blocks);
    for (const TaskKey key : m_changedKeys)
        changed.Add(key, CChangedTasks::kTexts);
    Reschedule(*document, m_changedKeys, followed, true, changed);

    const int code = m_copy ? HINT_TASKS_COPIED : HINT_TASKS_MOVED;
    CProjectUpdateHint hint(code, m_newKeys.empty() ? -1 : static_cast<int>(m_newKeys.front()), -1);
    hint.m_ids.assign(newKeys.begin(), newKeys.end());
    ui.SetStatusText("Ending MoveTasks Action");
    BroadcastOutlineChange(*document, code, hint, changed);
    AfterDoBroadcast(document);
}

bool CMoveTasksAction::MoveInOnePass(CProjectRecords& records, CChangedTasks& changed)
{
    std::vector<TaskKey> parents;
    if (!records.MoveTaskBlocks(m_tasks, m_target, m_position, parents))
        return false;
    for (const TaskKey key : parents)
        changed.Add(key, CChangedTasks::kOutline);
    m_newKeys = m_tasks; // moved tasks keep their keys
    return true;
}

void CMoveTasksAction::MoveOneAtATime(CProjectRecords& records, const std::unordered_set<TaskKey>& positional,
                                      std::vector<TaskKey>& oldKeys, std::vector<TaskKey>& newKeys,
                                      std::vector<int>& blocks, std::vector<TaskKey>& recoded, CChangedTasks& changed)
{
    TaskKey reference = m_target;
    int position = m_position;
for (std::size_t i = 0; i < m_tasks.size(); ++i) {
    const int source = records.FindTaskIndexByUid(m_tasks[i]);
    const int target = records.FindTaskIndexByUid(reference);
    if (source <= 0 || target < 0)
        continue; // gone (logged by nobody: a moved task may have been deleted since)
    changed.Add(records.GetTaskUidAt(records.FindParentTask(source)), CChangedTasks::kOutline);
    std::vector<TaskKey> blockOld, blockNew;
    const TaskKey placed = records.MoveTasks(m_newKeys[i], position, source, target, m_copy != 0, blockOld,
                                             blockNew, m_wbsKeys, m_wbsCodes);
    if (placed == 0)
        continue;
    oldKeys.insert(oldKeys.end(), blockOld.begin(), blockOld.end());
    newKeys.insert(newKeys.end(), blockNew.begin(), blockNew.end());
    blocks.insert(blocks.end(), blockOld.size(), static_cast<int>(i));
    m_newKeys[i] = placed;
    // A copy of a task whose code was its position takes the code of its own place.
    if (m_copy && positional.count(m_tasks[i]) != 0)
        recoded.push_back(placed);
    changed.Add(records.GetTaskUidAt(records.FindParentTask(records.FindTaskIndexByUid(placed))),
                CChangedTasks::kOutline);
    reference = placed;
    position = IP_AFTER_SUBTREE;
}
}

void CMoveTasksAction::Undo(CProjectDocument* document)
{
    const bool followed = document->ScheduleFollowsEdits();
    RestoreTaskOrder(*document, m_changedKeys);
    if (TV_CHECK(m_wbsKeys.size() == m_wbsCodes.size()) && !m_wbsKeys.empty())
        document->ApplyFieldChangeList(m_wbsKeys, std::vector<std::uint16_t>(m_wbsKeys.size(), FID_WBS), m_wbsCodes);
    PostUndo(document);
    CChangedTasks changed;
    for (const TaskKey key : m_wbsKeys)
        changed.Add(key, CChangedTasks::kTexts);
    Reschedule(*document, m_wbsKeys, followed, false, changed);
    CProjectUpdateHint hint(HINT_RECALCULATE, -1, -1);
    hint.m_ids.assign(m_tasks.begin(), m_tasks.end());
    BroadcastOutlineChange(*document, HINT_RECALCULATE, hint, changed);
}
