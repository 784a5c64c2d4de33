#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "records/StructureEdits.h"
#include "values/FieldIds.h"

#include <algorithm>
#include <functional>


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
    const bool recodes = (options & DTO_KEEP_WBS_CODES) == 0 && Settings().IsGeneratingWBSCodes();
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
    const bool keepLevels = (options & DTO_KEEP_LEVELS) != 0 && !withSubtree;
    for (int k = index + 1; !keepLevels && k < TaskList().GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (withSubtree) {
            blockEnd = k;
            if ((TaskList().Tasks()[k]->UniqueId() & kSubprojectMask) == prefix)
                lastSamePlan = k;
        } else {
            TaskList().Tasks()[k]->SetOutlineLevel(TaskList().Tasks()[k]->OutlineLevel() - 1);
            if (recodes)
                raised.push_back(TaskList().Tasks()[k]->UniqueId());
        }
    }
    const int parent = FindParentTask(index);
    const int count = blockEnd - index + 1;
    const std::int32_t idSpan = TaskList().Tasks()[lastSamePlan]->Id() - task->Id() + 1;

    // Later siblings' codes that are their places move down a place (unless a subtask was raised).
    if (recodes && raised.empty())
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

void CProjectRecords::DeleteTasksAt(const std::vector<int>& indexes, unsigned options, std::vector<TaskKey>& touched)
{
    if (indexes.size() > 1 && DeleteTaskRowsInOnePass(indexes, options, touched))
        return;
    DeleteTaskRowsOneByOne(indexes, options, touched);
}

void CProjectRecords::DeleteTaskRowsOneByOne(const std::vector<int>& indexes, unsigned options,
                                             std::vector<TaskKey>& touched)
{
    const bool withSubtree = (options & DTO_WITH_SUBTREE) != 0;
    for (const int index : indexes) {
        if (index >= TaskList().GetTaskCount())
            continue; // gone with a subtree deleted before it
        touched.push_back(GetTaskUidAt(FindParentTask(index)));
        if (!withSubtree) {
            const int level = GetTaskLevelAt(index);
            for (int k = index + 1; k < TaskList().GetTaskCount() && GetTaskLevelAt(k) > level; ++k)
                touched.push_back(GetTaskUidAt(k));
        }
        DeleteTaskRows(index, options);
    }
}

namespace {

// The places of a list still in it while tasks leave it from the last to the first: each
// erased place points on to the next, so that a walk forward passes a run of erased places once
// (the pointers are shortened as they are followed).
class CRemainingPlaces
{
public:
    explicit CRemainingPlaces(int count) : m_next(static_cast<std::size_t>(count) + 1)
    {
        for (std::size_t i = 0; i < m_next.size(); ++i)
            m_next[i] = static_cast<int>(i);
    }
    // The first place from `place` on still in the list; the list's count when none.
    int From(int place)
    {
        int p = place;
        while (m_next[static_cast<std::size_t>(p)] != p) {
            int& next = m_next[static_cast<std::size_t>(p)];
            next = m_next[static_cast<std::size_t>(next)];
            p = next;
        }
        return p;
    }
    void Erase(int place) { m_next[static_cast<std::size_t>(place)] = place + 1; }

private:
    std::vector<int> m_next;
};

} // namespace

bool CProjectRecords::DeleteTaskRowsInOnePass(const std::vector<int>& indexes, unsigned options,
                                              std::vector<TaskKey>& touched)
{
    const bool withSubtree = (options & DTO_WITH_SUBTREE) != 0;
    const bool renumberIds = (options & DTO_RENUMBER_IDS) != 0;
    const auto& rules = Settings().RollupRules();
    // Roll-ups stop where a summary's values did not change, and the codes of subtasks raised
    // a level are made again from the outline as it stands after each deletion: both go one by
    // one. Later siblings' generated codes move down here as they do there.
    const bool codesShift = (options & DTO_KEEP_WBS_CODES) == 0 && Settings().IsGeneratingWBSCodes() &&
                            FindValueList(FID_WBS) != nullptr;
    if (std::any_of(rules.begin(), rules.end(), [](std::uint8_t rule) { return rule != 0; }) ||
        (options & DTO_KEEP_LEVELS) != 0)
        return false;
    const int count = TaskList().GetTaskCount();
    const std::vector<CTaskData*>& tasks = TaskList().Tasks();
    for (std::size_t i = 0; i < indexes.size(); ++i) {
        if (indexes[i] <= 0 || indexes[i] >= count || !tasks[static_cast<std::size_t>(indexes[i])] ||
            (i > 0 && indexes[i] >= indexes[i - 1]))
            return false;
    }
    for (const CTaskData* task : tasks) {
        if (!task)
            return false;
    }
    if (codesShift && !withSubtree) {
        for (const int index : indexes) {
            if (index + 1 < count && tasks[static_cast<std::size_t>(index + 1)]->OutlineLevel() >
                                         tasks[static_cast<std::size_t>(index)]->OutlineLevel())
                return false;
        }
    }
    // A subtree deleted inside another deleted subtree closes the ID gaps of the outer one in
    // two steps (the IDs between them counted once each): one by one.
    if (withSubtree) {
        int openEnd = -1;
        for (auto it = indexes.rbegin(); it != indexes.rend(); ++it) {
            if (*it <= openEnd)
                return false;
            const int level = tasks[static_cast<std::size_t>(*it)]->OutlineLevel();
            openEnd = *it;
            while (openEnd + 1 < count && tasks[static_cast<std::size_t>(openEnd + 1)]->OutlineLevel() > level)
                ++openEnd;
        }
    }

    // Each place's parent in the outline as it is: the places before a deletion stay as they
    // are until it is done.
    std::vector<int> parents(static_cast<std::size_t>(count), -1);
    {
        std::vector<int> open;
        for (int i = 0; i < count; ++i) {
            const int level = tasks[static_cast<std::size_t>(i)]->OutlineLevel();
            while (!open.empty() && tasks[static_cast<std::size_t>(open.back())]->OutlineLevel() >= level)
                open.pop_back();
            parents[static_cast<std::size_t>(i)] = i == 0 ? -1 : (open.empty() ? -1 : open.back());
            open.push_back(i);
        }
    }

    // The first (smallest) index is deleted last by DeleteTaskRows itself: the task made
    // current, the current line and everything around it follow the outline as it is then.
    const int summaryConstraint = Settings().GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    const bool flagsFollow = !IsLinkedToMsProject();
    CRemainingPlaces remaining(count);
    std::vector<char> erased(static_cast<std::size_t>(count), 0);
    struct SIdGap {
        int place;
        std::int32_t span;
        TaskKey plan;
    };
    std::vector<SIdGap> gaps;
    gaps.reserve(indexes.size());
    auto levelAt = [&](int place) { return tasks[static_cast<std::size_t>(place)]->OutlineLevel(); };
    const std::function<int(int)> from = [&](int place) { return place < count ? remaining.From(place) : count; };
    std::vector<int> blockPlaces;
    for (std::size_t n = 0; n + 1 < indexes.size(); ++n) {
        const int index = indexes[n];
        CTaskData* task = tasks[static_cast<std::size_t>(index)];
        TaskList().MarkEdited();
        touched.push_back(GetTaskUidAt(parents[static_cast<std::size_t>(index)]));
        const int level = task->OutlineLevel();
        const TaskKey plan = task->UniqueId() & kSubprojectMask;
        int lastSamePlan = index;
        blockPlaces.clear();
        for (int k = remaining.From(index + 1); k < count && levelAt(k) > level; k = remaining.From(k + 1)) {
            CTaskData* sub = tasks[static_cast<std::size_t>(k)];
            if (withSubtree) {
                if ((sub->UniqueId() & kSubprojectMask) == plan)
                    lastSamePlan = k;
                blockPlaces.push_back(k);
            } else {
                touched.push_back(sub->UniqueId());
                sub->SetOutlineLevel(sub->OutlineLevel() - 1);
            }
        }
        // Before the task leaves: the later siblings' codes move down a place (no subtask was raised).
        if (codesShift)
            WbsCodes().ShiftSiblingWBSCodesAmong(index, parents[static_cast<std::size_t>(index)], -1, from);
        erased[static_cast<std::size_t>(index)] = 1;
        remaining.Erase(index);
        for (const int k : blockPlaces) {
            erased[static_cast<std::size_t>(k)] = 1;
            remaining.Erase(k);
        }
        // No deletion inside the subtree came before, so its IDs are still the ones it had.
        if (renumberIds)
            gaps.push_back({index, tasks[static_cast<std::size_t>(lastSamePlan)]->Id() - task->Id() + 1, plan});

        // The summary flags of the task before and the task now in the deleted one's place.
        if (flagsFollow) {
            const int before = index - 1;
            const int after = remaining.From(index);
            tasks[static_cast<std::size_t>(before)]->SetSummary(
                before == 0 || (after < count && levelAt(after) > levelAt(before)), summaryConstraint);
            if (after < count) {
                const int next = remaining.From(after + 1);
                tasks[static_cast<std::size_t>(after)]->SetSummary(next < count && levelAt(next) > levelAt(after),
                                                                   summaryConstraint);
            }
        }
    }

    // Each remaining task's ID moves down by the gaps closed before it in its own plan.
    if (!gaps.empty()) {
        std::vector<std::pair<TaskKey, std::int32_t>> shifts; // by plan; a plan or few
        auto gap = gaps.rbegin();
        for (int i = 0; i < count; ++i) {
            for (; gap != gaps.rend() && gap->place < i; ++gap) {
                auto shift = std::find_if(shifts.begin(), shifts.end(), [&](const auto& s) { return s.first == gap->plan; });
                if (shift == shifts.end())
                    shifts.emplace_back(gap->plan, gap->span);
                else
                    shift->second += gap->span;
            }
            if (erased[static_cast<std::size_t>(i)] || shifts.empty())
                continue;
            CTaskData* task = tasks[static_cast<std::size_t>(i)];
            const TaskKey plan = task->UniqueId() & kSubprojectMask;
            for (const auto& shift : shifts) {
                if (shift.first == plan)
                    task->SetId(task->Id() - shift.second);
            }
        }
    }
    const int first = indexes.back();
    TaskList().EraseMarkedFromOutline(erased);

    touched.push_back(GetTaskUidAt(FindParentTask(first)));
    if (!withSubtree) {
        const int level = GetTaskLevelAt(first);
        for (int k = first + 1; k < TaskList().GetTaskCount() && GetTaskLevelAt(k) > level; ++k)
            touched.push_back(GetTaskUidAt(k));
    }
    DeleteTaskRows(first, options);
    return true;
}
