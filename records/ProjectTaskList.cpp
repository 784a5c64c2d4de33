/*
 * Holds the tasks of a project in two containers: a pool that owns the records, and an outline of
 * plain pointers in display order. A new record is adopted by the pool first and then placed in
 * the outline, and on removal it has to leave the outline before the pool destroys it. The
 * hierarchy is not stored; parents, children and siblings are found by comparing outline levels of
 * neighbouring positions. Two key indexes speed up look-ups by unique ID, one giving outline
 * positions and one giving pool records, and the editing methods update or forget them as they
 * change the containers.
 */
#include "records/ProjectTaskList.h"
#include "records/ProjectSettings.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"
#include "values/LogStream.h"
#include "platform/AppServices.h"

#include <algorithm>
#include <iterator>
#include <utility>

int CProjectTaskList::CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
{
    auto record = std::make_unique<CTaskData>(m_settings.GetDefaultDurationUnit(), m_settings.GetDefaultWorkUnit());
    record->SetId(id);
    // The key must be set before the record is adopted, because the pool and outline indexes file
    // it under the key it has at that moment.
    record->SetUniqueId(uid);
    record->SetOutlineLevel(outlineLevel);
    record->SetLineOffset(lineOffset);
    PushToOutline(AdoptTaskData(std::move(record)));
    return GetTaskCount() - 1;
}

void CProjectTaskList::DropOrphanTaskData(TaskKey uid)
{
    // A record whose key is still in the outline is not an orphan, and destroying it would leave a
    // dangling pointer there.
    if (FindTaskIndexByUid(uid) >= 0)
        return;
    // Looked for from the end: the record dropped is most often the one adopted last (an
    // insertion taken back), and each record looked at is a read of another allocation.
    const auto found = std::find_if(m_taskPool.rbegin(), m_taskPool.rend(),
                                    [uid](const std::unique_ptr<CTaskData>& task) { return task->UniqueId() == uid; });
    if (found == m_taskPool.rend())
        return;
    // The index entry is removed while the record still exists, since the index holds its address.
    m_poolKeys.Remove(uid, found->get());
    // The base of a reverse iterator lies one place after the element it refers to, hence the
    // extra step. For the last of five records the base is 5, and after the step it is 4, the
    // record itself.
    m_taskPool.erase(std::next(found).base());
}

// Makes the IDs strictly increasing in pool order by carrying a growing offset forward. IDs 0, 1,
// 1, 2, 5 become 0, 1, 2, 3, 6: the repeated 1 raises the offset to 1, which then shifts all later
// IDs and keeps the gap before the last.
bool CProjectTaskList::RepairTaskIds()
{
    bool changed = false;
    std::int32_t offset = 0;
    std::int32_t previous = -1;
    for (const auto& task : m_taskPool) {
        std::int32_t candidate = task->Id() + offset;
        if (candidate <= previous) {
            ++offset;
            // Raising the offset by one may not be enough after a large step back, so the ID is
            // set from its predecessor directly. IDs 5, 1, 2 become 5, 6, 7.
            candidate = previous + 1;
        }
        if (candidate != task->Id()) {
            task->SetId(candidate);
            changed = true;
        }
        previous = candidate;
        const PackedDuration actual = task->GetDuration(FID_ACTUAL_DURATION);
        if (actual >= 0 && actual <= 31)
            task->SetDuration(FID_REMAINING_DURATION, task->GetDuration(FID_DURATION));
    }
    if (changed && m_app.GetProfileInt("Options", "MSProjectDiagnostics", 0) != 0 &&
        LogLevel() >= LOG_INFO)
        tvplatform::LogLine(LOG_INFO, "Inconsistent ID values corrected after opening data file");
    return changed;
}

CTaskData* CProjectTaskList::GetTaskDataAt(int index) const
{
    // The result is also null for a place opened by OpenOutlineGap and not filled yet, so callers
    // have to check it even for an index in range.
    return index >= 0 && index < GetTaskCount() ? m_tasks[index] : nullptr;
}

std::int32_t CProjectTaskList::GetTaskIdAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    // A missing task gives 0, as it does in the getters below, so a caller that must tell it from
    // a real 0 has to test the index first.
    return task ? task->Id() : 0;
}

TaskKey CProjectTaskList::GetTaskUidAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->UniqueId() : 0;
}

int CProjectTaskList::GetTaskLevelAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->OutlineLevel() : 0;
}

int CProjectTaskList::IsSummaryAt(int index) const
{
    const CTaskData* task = GetTaskDataAt(index);
    return task ? task->GetFlag(FID_SUMMARY) : 0;
}

int CProjectTaskList::FindTaskIndex(const CTaskData* task) const
{
    for (int i = 0; i < GetTaskCount(); ++i) {
        if (!TV_CHECK(m_tasks[i] != nullptr))
            continue;
        if (m_tasks[i] == task)
            return i;
    }
    return -1;
}

// The key indexes follow the list's edits: appending keeps them (the paste and the import add
// many tasks at the end, each checked first), any other edit of the outline makes its index be
// built at the next look-up, and a key change of a held record makes both be built again. A
// current index answers a key that no task holds without a scan. Keys are unique in the
// outline; the index keeps the first position of a key, as a scan from the start would find it.
// A hit is still checked against the list, and one that fails makes the index be built again.
int CProjectTaskList::FindTaskIndexByUid(TaskKey key) const
{
    const auto holds = [&](const int* place) {
        // Position and key are compared with the list as it is now, so an outdated entry cannot
        // return the wrong task.
        return place && *place < GetTaskCount() && m_tasks[*place] && m_tasks[*place]->UniqueId() == key;
    };
    const auto rebuild = [&] {
        m_outlineKeys.Restart(m_tasks.size());
        for (int i = 0; i < GetTaskCount(); ++i) {
            if (TV_CHECK(m_tasks[i] != nullptr))
                m_outlineKeys.Add(m_tasks[i]->UniqueId(), i);
        }
    };
    if (!m_outlineKeys.IsCurrent())
        rebuild();
    const int* place = m_outlineKeys.Find(key);
    if (!place)
        return -1;
    if (holds(place))
        return *place;
    rebuild();
    place = m_outlineKeys.Find(key);
    // After one rebuild the answer is final, so a look-up scans the list a limited number of
    // times.
    return holds(place) ? *place : -1;
}

// Searches the pool, so it also finds records that are not in the outline, which
// FindTaskIndexByUid does not.
CTaskData* CProjectTaskList::FindTaskDataByUid(TaskKey key) const
{
    const auto rebuild = [&] {
        m_poolKeys.Restart(m_taskPool.size());
        for (const auto& task : m_taskPool)
            m_poolKeys.Add(task->UniqueId(), task.get());
    };
    if (!m_poolKeys.IsCurrent())
        rebuild();
    CTaskData* const* record = m_poolKeys.Find(key);
    if (!record)
        return nullptr;
    // The check reads through the stored pointer, so whatever destroys a pool record must first
    // take its key out of the index or forget the index.
    if ((*record)->UniqueId() == key)
        return *record;
    rebuild();
    record = m_poolKeys.Find(key);
    return record && (*record)->UniqueId() == key ? *record : nullptr;
}

int CProjectTaskList::FindParentTask(int index) const
{
    if (index < 1 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    for (int k = index - 1; k >= 0; --k) {
        // Any shallower task counts as the parent, even across a skipped level: with levels 0, 1,
        // 3 the parent of the last task is the one at level 1.
        if (GetTaskLevelAt(k) < level)
            return k;
    }
    return -1;
}

int CProjectTaskList::FindFirstChildTask(int index) const
{
    if (index < 0 || index + 1 >= GetTaskCount())
        return -1;
    // In an outline without skipped levels a first child directly follows its parent, so only the
    // next position is tested.
    return GetTaskLevelAt(index + 1) == GetTaskLevelAt(index) + 1 ? index + 1 : -1;
}

int CProjectTaskList::FindLastChildTask(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    int last = -1;
    // The subtree ends at the first task that is not deeper. With levels 1, 2, 3, 2, 1 the walk
    // from index 0 covers indexes 1 to 3 and returns 3.
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (GetTaskLevelAt(k) == level + 1)
            last = k;
    }
    return last;
}

int CProjectTaskList::CountDirectChildren(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return 0;
    const int level = GetTaskLevelAt(index);
    int count = 0;
    // Deeper descendants are passed over without being counted: levels 1, 2, 3, 2, 1 give 2 for
    // the first task.
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (GetTaskLevelAt(k) == level + 1)
            ++count;
    }
    return count;
}

// The first task of the same level met walking in a direction (+1 or -1) before any shallower task.
int CProjectTaskList::FindSiblingInDirection(int index, int step) const
{
    if (index < 0 || index >= GetTaskCount())
        return -1;
    const int level = GetTaskLevelAt(index);
    for (int k = index + step; k >= 0 && k < GetTaskCount(); k += step) {
        const int l = GetTaskLevelAt(k);
        // A shallower task closes the parent's group, so tasks of the same level beyond it belong
        // to another parent.
        if (l < level)
            return -1;
        if (l == level)
            return k;
    }
    return -1;
}

int CProjectTaskList::FindNextSiblingTask(int index) const { return FindSiblingInDirection(index, 1); }

int CProjectTaskList::FindPreviousSiblingTask(int index) const { return FindSiblingInDirection(index, -1); }

bool CProjectTaskList::HasSubtasksInOtherSubproject(int index) const
{
    if (index < 0 || index >= GetTaskCount())
        return false;
    const int level = GetTaskLevelAt(index);
    // The whole subtree is examined and not just the direct children.
    for (int k = index + 1; k < GetTaskCount() && GetTaskLevelAt(k) > level; ++k) {
        if (!InSameSubproject(index, k))
            return true;
    }
    return false;
}

bool CProjectTaskList::InSameSubproject(int first, int second) const
{
    const TaskKey a = GetTaskUidAt(first);
    if (const CTaskData* other = GetTaskDataAt(second))
        return (a >> kSubprojectKeyShift) == (other->UniqueId() >> kSubprojectKeyShift);
    // With no task at the second position, the first one is compared with the main project, whose
    // keys have no subproject part.
    return a < (1u << kSubprojectKeyShift);
}

void CProjectTaskList::RecomputeSummaryFlags()
{
    // For a linked project the flags are left as they stand and are not derived from the levels.
    if (m_settings.IsLinkedToMsProject())
        return;
    const int count = GetTaskCount();
    const int constraint = m_settings.GetScheduleFromStart() ? CT_AS_SOON_AS_POSSIBLE : CT_AS_LATE_AS_POSSIBLE;
    for (int i = 0; i < count; ++i) {
        // The first task is a summary even when it stands alone; any other needs a deeper task
        // right after it. Tasks are read without a null check here, so gaps in the outline must be
        // filled before this runs.
        const bool summary = i == 0 || (i + 1 < count && m_tasks[i + 1]->OutlineLevel() > m_tasks[i]->OutlineLevel());
        m_tasks[i]->SetSummary(summary, constraint);
    }
}

// Returns one position for each key, in the order of the keys, with -1 for a key not found. A few
// keys are looked for by a scan from a likely position, which needs no index to be built; more
// than 16 go through the index.
std::vector<int> FindIndexesOfKeys(const CProjectTaskList& records, const std::vector<TaskKey>& keys, int start)
{
    constexpr std::size_t kScanLimit = 16;
    std::vector<int> indexes(keys.size(), -1);
    if (keys.size() > kScanLimit) {
        for (std::size_t k = 0; k < keys.size(); ++k)
            indexes[k] = records.FindTaskIndexByUid(keys[k]);
        return indexes;
    }
    const int count = records.GetTaskCount();
    // The inner maximum keeps the upper bound from dropping below 0 for an empty list, which
    // std::clamp does not allow.
    start = std::clamp(start, 0, std::max(0, count - 1));
    std::size_t left = keys.size();
    for (int n = 0; n < count && left > 0; ++n) {
        // The scan wraps around, so every position is visited once: with 5 tasks and start 3 the
        // order is 3, 4, 0, 1, 2.
        const int i = (start + n) % count;
        const TaskKey key = records.Tasks()[static_cast<std::size_t>(i)]->UniqueId();
        for (std::size_t k = 0; k < keys.size(); ++k) {
            // A key listed twice gets the position in both places, and each one lowers the count
            // that ends the scan early.
            if (keys[k] == key && indexes[k] < 0) {
                indexes[k] = i;
                --left;
            }
        }
    }
    return indexes;
}

void CProjectTaskList::PushToOutline(CTaskData* task)
{
    Hold(task);
    // The count is read before the pointer is appended, so it is the new task's own position. An
    // empty place has no key to file.
    if (task)
        m_outlineKeys.Add(task->UniqueId(), GetTaskCount());
    m_tasks.push_back(task);
}

void CProjectTaskList::AppendToOutline(CTaskData* task) { PushToOutline(task); }

void CProjectTaskList::InsertIntoOutline(int index, CTaskData* task)
{
    // Inserting at the end moves no other task, so it takes the appending path and the index stays
    // usable. Anywhere else later positions shift and the index is forgotten.
    if (index == GetTaskCount()) {
        PushToOutline(task);
        return;
    }
    m_outlineKeys.Forget();
    m_tasks.insert(m_tasks.begin() + index, Hold(task));
}

void CProjectTaskList::InsertIntoOutline(int index, const std::vector<CTaskData*>& tasks)
{
    if (index == GetTaskCount()) {
        for (CTaskData* task : tasks)
            PushToOutline(task);
        return;
    }
    m_outlineKeys.Forget();
    for (CTaskData* task : tasks)
        Hold(task);
    m_tasks.insert(m_tasks.begin() + index, tasks.begin(), tasks.end());
}

void CProjectTaskList::OpenOutlineGap(int index, int count)
{
    // Empty places at the end move no position; SetTaskAt reports what fills them.
    if (index != GetTaskCount())
        m_outlineKeys.Forget();
    m_tasks.insert(m_tasks.begin() + index, static_cast<std::size_t>(count), nullptr);
}

void CProjectTaskList::SetTaskAt(int index, CTaskData* task)
{
    // The index may still list the key of the task being replaced, so it is dropped as a whole.
    m_outlineKeys.Forget();
    m_tasks[static_cast<std::size_t>(index)] = Hold(task);
}

void CProjectTaskList::EraseFromOutline(int index, int count)
{
    // Cutting off the tail leaves the other positions as they are, so only the removed keys leave
    // the index. The records stay in the pool in either case.
    if (index + count == GetTaskCount()) {
        for (int i = index; i < index + count; ++i) {
            if (m_tasks[i])
                m_outlineKeys.Remove(m_tasks[i]->UniqueId(), i);
        }
    } else {
        m_outlineKeys.Forget();
    }
    m_tasks.erase(m_tasks.begin() + index, m_tasks.begin() + index + count);
}

// Takes one flag per position and closes the gaps in a single pass. Positions beyond the end of
// the flags are kept: flags 0, 1, 0 on tasks A, B, C, D leave A, C, D.
void CProjectTaskList::EraseMarkedFromOutline(const std::vector<char>& erased)
{
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tasks.size(); ++i) {
        if (i >= erased.size() || !erased[i])
            m_tasks[kept++] = m_tasks[i];
    }
    // Nothing was removed, so positions are unchanged and the index can stay.
    if (kept == m_tasks.size())
        return;
    m_tasks.resize(kept);
    m_outlineKeys.Forget();
}

void CProjectTaskList::ClearOutline()
{
    // Only the pointers go; the records remain in the pool until they are dropped there.
    m_tasks.clear();
    m_outlineKeys.Forget();
}

void CProjectTaskList::SetOutline(std::vector<CTaskData*> outline)
{
    m_tasks = std::move(outline);
    for (CTaskData* task : m_tasks)
        Hold(task);
    m_outlineKeys.Forget();
}

CTaskData* CProjectTaskList::AdoptTaskData(std::unique_ptr<CTaskData> task)
{
    // The pool takes ownership, and the returned pointer stays valid while the pool grows, because
    // only the owning pointers move. The task must not be null, as its key is read next.
    CTaskData* record = Hold(m_taskPool.emplace_back(std::move(task)).get());
    m_poolKeys.Add(record->UniqueId(), record);
    return record;
}

// Destroys the given records without looking at the outline, so they must already have been taken
// out of it.
void CProjectTaskList::DropTaskData(const std::unordered_set<const CTaskData*>& records)
{
    std::erase_if(m_taskPool, [&](const std::unique_ptr<CTaskData>& task) {
        if (records.count(task.get()) == 0)
            return false;
        m_poolKeys.Remove(task->UniqueId(), task.get());
        return true;
    });
}

void CProjectTaskList::DeleteAllTasks()
{
    // The outline is emptied first, so it does not point to destroyed records at any moment.
    m_tasks.clear();
    m_taskPool.clear();
    ForgetKeyIndex();
}

void CProjectTaskList::SwapContents(CProjectTaskList& other)
{
    std::swap(m_nextUniqueId, other.m_nextUniqueId);
    m_taskPool.swap(other.m_taskPool);
    m_tasks.swap(other.m_tasks);
    std::swap(m_edited, other.m_edited);
    // Both lists hold other data now.
    ++m_changeCount;
    ++other.m_changeCount;
    // Swapping leaves the indexes behind, where they would describe the other list's positions and
    // records, so both lists forget them.
    ForgetKeyIndex();
    other.ForgetKeyIndex();
}
