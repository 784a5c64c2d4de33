/*
 * Answers questions about a row by its number, whichever list the number refers to. Most methods
 * test HasWorkingSetRows and pass the call to the working set's rows or to the task list, so
 * callers need not know which is in use. A row number is therefore valid only as long as that
 * choice and the rows stay the same. In the working set one task can appear on several rows, and a
 * row's entry can give it a shown key and data of its own; the key methods translate between shown
 * keys, task IDs, rows and task indices. The rest computes outline numbers and adjusts indices
 * when rows move.
 */
#include "records/ProjectRows.h"
#include "records/ProjectOutlineState.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "records/FieldRules.h"

#include "values/ProjectLocale.h"

#include "platform/LogTarget.h"

#include <algorithm>

// The working task set: the rows that views show, their keys, contents and outline. While the
// set is empty, rows are full-list task indices and every answer comes from the full list.

bool CProjectRows::IsGroupRow(int row) const
{
    // Both tests are needed: a dummy key without the summary flag also occurs, and
    // SelectedRowsToTasks reports it differently.
    const CTaskData* task = GetRowTaskRecord(row);
    return task && IsDummyTaskKey(task->UniqueId()) && task->GetFlag(FID_SUMMARY);
}

// ---- Rows and keys ------------------------------------------------------------------------------

void CProjectRows::ClearWorkingTaskSet()
{
    m_workingSetPart.ClearRows();
}

int CProjectRows::GetRowCount() const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().Count() : m_taskList.GetTaskCount();
}

CTaskData* CProjectRows::GetRowTaskRecord(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().TaskAt(row) : m_taskList.GetTaskDataAt(row);
}

TaskKey CProjectRows::GetRowTaskKey(int row) const
{
    // The entry's key has priority, since several rows of one task would otherwise all give the
    // same ID. Rows without an entry, and full-list rows, use the task's unique ID. A row without
    // a record gives 0.
    if (const GroupRowEntry* entry = m_workingSetPart.Rows().EntryOfRow(row))
        return entry->m_shownKey;
    const CTaskData* task = GetRowTaskRecord(row);
    return task ? task->UniqueId() : 0;
}

TaskKey CProjectRows::GetRealTaskKey(TaskKey key) const
{
    // Turns a shown key back into the unique ID of the record behind it. A key that no entry has
    // is returned unchanged, so passing a real ID is fine.
    const int index = m_workingSetPart.Rows().EntryIndexOfKey(key);
    if (index < 0)
        return key;
    const CTaskData* task = GetRowTaskRecord(m_workingSetPart.Rows().EntryAt(index)->m_row);
    return task ? task->UniqueId() : key;
}

int CProjectRows::FindRowOfTaskKey(TaskKey key) const
{
    if (!HasWorkingSetRows())
        return m_taskList.FindTaskIndexByUid(key);
    // A shown key names one particular row, so it is tried first. Only then is the key taken as a
    // record's ID, which gives the first of possibly several rows.
    const int index = m_workingSetPart.Rows().EntryIndexOfKey(key);
    if (index >= 0)
        return m_workingSetPart.Rows().EntryAt(index)->m_row;
    return m_workingSetPart.Rows().FirstRowOfRecord(key);
}

void CProjectRows::FindRowsOfTaskKey(TaskKey key, std::vector<int>& rows) const
{
    rows.clear();
    if (!HasWorkingSetRows()) {
        const int index = m_taskList.FindTaskIndexByUid(key);
        if (index >= 0)
            rows.push_back(index);
        return;
    }
    // The key may be that of one appearance, so it is resolved to the record first; the chain of
    // rows then covers all places where that record is shown.
    const TaskKey real = GetRealTaskKey(key);
    const int first = FindRowOfTaskKey(real);
    const CTaskData* task = m_workingSetPart.Rows().TaskAt(first);
    // The row found must really hold this record before its chain is followed, or the rows of
    // another task would be returned.
    if (!task || task->UniqueId() != real)
        return;
    for (int row = first; row >= 0; row = m_workingSetPart.Rows().NextRowOfRecord(row))
        rows.push_back(row);
}

int CProjectRows::RowToTaskIndex(int row) const
{
    if (!HasWorkingSetRows())
        return row;
    const CTaskData* task = GetRowTaskRecord(row);
    // Rows with a dummy key have no place in the task list, so they give -1, as do rows without a
    // record.
    if (!task || IsDummyTaskKey(task->UniqueId()))
        return -1;
    return m_taskList.FindTaskIndexByUid(task->UniqueId());
}

void CProjectRows::GetRowTaskKeys(std::vector<TaskKey>& keys) const
{
    keys.clear();
    // Outside a manual sequence the result is empty, which a caller cannot tell from a sequence
    // without rows by the list alone.
    if (!m_workingSetPart.Rows().IsManualSequence())
        return;
    const int count = m_workingSetPart.Rows().Count();
    keys.reserve(count > 0 ? count - 1 : 0);
    // Row 0 is left out, so keys[0] belongs to row 1.
    for (int row = 1; row < count; ++row)
        keys.push_back(GetRowTaskKey(row));
}

// Replaces selected rows by the sorted task indices behind them, without repeats. Returns 2 if a
// group row was among them, else 1 if there was a dummy row that is no group, else 0. With expand,
// group rows are replaced by what they contain.
int CProjectRows::SelectedRowsToTasks(std::vector<int>& rows, bool expand) const
{
    // Without a working set the rows already are task indices and stay as they are, in their given
    // order and with any repeats.
    if (!HasWorkingSetRows())
        return 0;
    int result = 0;
    std::vector<int> indices;
    std::vector<int> pending = rows;
    // The list can grow while it is walked: children of a group are appended and visited later, so
    // nested groups open up without recursion. This is why it runs by index and not by iterator.
    for (std::size_t i = 0; i < pending.size(); ++i) {
        const int row = pending[i];
        const CTaskData* task = GetRowTaskRecord(row);
        if (!TV_CHECK(task != nullptr))
            continue;
        if (IsDummyTaskKey(task->UniqueId())) {
            if (!task->GetFlag(FID_SUMMARY)) {
                result = std::max(result, 1);
                continue;
            }
            result = 2;
            if (expand) {
                for (int child = GetFirstChildRow(row); child >= 0; child = GetNextSiblingRow(child))
                    pending.push_back(child);
            }
            continue;
        }
        const int index = m_taskList.FindTaskIndexByUid(GetRealTaskKey(task->UniqueId()));
        // Leaves out index 0 as well as tasks that were not found.
        if (index > 0)
            indices.push_back(index);
    }
    // Sorting is required for unique, which removes only neighbouring repeats. A task selected on
    // two rows, or both directly and through its group, comes out once.
    std::sort(indices.begin(), indices.end());
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    rows = std::move(indices);
    return result;
}

// ---- Row contents -------------------------------------------------------------------------------

int CProjectRows::GetRowLevel(int row) const
{
    if (HasWorkingSetRows())
        return m_workingSetPart.Rows().Level(row);
    return row >= 0 && row < m_taskList.GetTaskCount() ? m_taskList.GetTaskLevelAt(row) : 0;
}

bool CProjectRows::IsRowSummary(int row) const
{
    const CTaskData* task = GetRowTaskRecord(row);
    return task && task->GetFlag(FID_SUMMARY) != 0;
}

std::int32_t CProjectRows::GetRowID(int row) const
{
    const CTaskData* task = GetRowTaskRecord(row);
    return task ? task->GetInteger(FID_ID) : 0;
}

int CProjectRows::GetRowPercentField(int row, int field) const
{
    const CTaskData* task = GetRowTaskRecord(row);
    return task ? GetPercentField(task, field) : 0;
}

int CProjectRows::GetRowFlag(int row, int field) const
{
    const CTaskData* task = GetRowTaskRecord(row);
    return task ? GetFlagField(task, field) : 0;
}

std::uint32_t CProjectRows::GetRowData(int row) const
{
    // Data on the entry belongs to one row; data on the record is shared by the rows that show it.
    // SetRowData follows the same order, so a value is read back from where it was written.
    if (const GroupRowEntry* entry = m_workingSetPart.Rows().EntryOfRow(row))
        return entry->m_data;
    const CTaskData* task = GetRowTaskRecord(row);
    return task ? task->RowData() : 0;
}

void CProjectRows::SetRowData(int row, std::uint32_t data)
{
    if (m_workingSetPart.Rows().SetEntryData(row, data))
        return;
    if (CTaskData* task = GetRowTaskRecord(row))
        task->SetRowData(data);
}

bool CProjectRows::GetRowIndicators(int row, bool& hyperlink, bool& notes, bool& fixedConstraint,
                                       bool& limitConstraint, bool& complete) const
{
    const CTaskData* task = GetRowTaskRecord(row);
    if (!task)
        return false;
    hyperlink = !task->GetText(FID_HYPERLINK_HREF).empty();
    notes = !task->GetText(FID_NOTES).empty();
    complete = task->GetPercent(m_settings.GetProgressField()) == 100;
    const unsigned constraint = task->GetEnum(FID_CONSTRAINT_TYPE);
    fixedConstraint = constraint == CT_MUST_START_ON || constraint == CT_MUST_FINISH_ON;
    // A range test, so it depends on the order of the constraint values: inserting one between
    // these two would make it count as a limit.
    limitConstraint = constraint >= CT_START_NO_EARLIER_THAN && constraint <= CT_FINISH_NO_LATER_THAN;
    return hyperlink || notes || complete || fixedConstraint || limitConstraint;
}

void CProjectRows::UpdateRowStyleKey(int row)
{
    // The style depends on the level of the row, so the key has to be refreshed when the row's
    // level or the progress field changes.
    if (CTaskData* task = GetRowTaskRecord(row))
        task->UpdateStyleKey(GetRowLevel(row), m_settings.GetProgressField());
}

// ---- Outline navigation by row ------------------------------------------------------------------

bool CProjectRows::RowHasChildren(int row) const
{
    if (!HasWorkingSetRows())
        return m_taskList.FindFirstChildTask(row) >= 0;
    return m_workingSetPart.Rows().FirstChildRow(row) >= 0;
}

void CProjectRows::AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    // The outline state and the group spec both receive the mapping; leaving one out would have
    // them disagree about the tasks' keys.
    m_outlineState.AddRemappedTaskKeys(oldKeys, newKeys);
    m_workingSetPart.GroupSpec().AddRemappedTaskKeys(oldKeys, newKeys);
}

int CProjectRows::GetParentRow(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().ParentRow(row) : m_taskList.FindParentTask(row);
}

int CProjectRows::GetFirstChildRow(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().FirstChildRow(row) : m_taskList.FindFirstChildTask(row);
}

int CProjectRows::GetNextSiblingRow(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().NextSiblingRow(row) : m_taskList.FindNextSiblingTask(row);
}

int CProjectRows::GetPrevSiblingRow(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().PrevSiblingRow(row) : m_taskList.FindPreviousSiblingTask(row);
}

int CProjectRows::GetLastChildRow(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().LastChildRow(row) : m_taskList.FindLastChildTask(row);
}

int CProjectRows::CountChildRows(int row) const
{
    return HasWorkingSetRows() ? m_workingSetPart.Rows().CountChildRows(row) : m_taskList.CountDirectChildren(row);
}

// Appends the row and everything below it, with each row's ID relative to the first. The lists are
// not cleared, which CollectRowSubtrees relies on, and a row out of range adds nothing.
void CProjectRows::CollectRowSubtree(int row, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const
{
    if (row < 0 || row >= GetRowCount())
        return;
    const std::int32_t startId = GetRowID(row);
    const int level = GetRowLevel(row);
    const int count = GetRowCount();
    // The subtree ends at the first later row that is not deeper than the start. The start itself
    // fails that test and is let in separately.
    for (int k = row; k < count && (k == row || GetRowLevel(k) > level); ++k) {
        keys.push_back(GetRowTaskKey(k));
        offsets.push_back(GetRowID(k) - startId);
    }
}

void CProjectRows::CollectRowSubtrees(std::vector<std::int32_t>& offsets, const std::vector<int>& rows,
                                         std::vector<TaskKey>& keys) const
{
    for (const int row : rows) {
        // Each subtree continues after the last offset so far: if the first gives 0, 1, 2, a
        // second with 0, 1 becomes 3, 4. The base must be read before the new offsets are
        // appended.
        const std::int32_t base = offsets.empty() ? 0 : offsets.back() + 1;
        const std::size_t first = offsets.size();
        CollectRowSubtree(row, keys, offsets);
        for (std::size_t i = first; i < offsets.size(); ++i)
            offsets[i] += base;
    }
}

// ---- Outline numbers ---------------------------------------------------------------------------

namespace {

// Outline numbers of a list of levels: one counter per level, restarted at 1 when the outline
// goes deeper and counted on otherwise. Count takes the entries in order; Text is the number of
// the entry counted last.
class COutlineCounter
{
public:
    // Levels 0, 1, 2, 2, 1, 2 give, after the first, the numbers 1, 1.1, 1.2, 2 and 2.1. The last
    // one restarts at 1 because the outline went deeper again.
    void Count(int level)
    {
        level = std::max(0, level);
        if (static_cast<int>(m_counters.size()) <= level)
            m_counters.resize(level + 1, 0);
        if (level > m_previousLevel)
            m_counters[level] = 1;
        else
            ++m_counters[level];
        m_previousLevel = level;
    }
    std::string Text() const
    {
        std::string text;
        // Starts at level 1, so the counter of level 0 does not show. An entry at level 0 yields
        // an empty text, which is why callers write "0" for the first entry themselves.
        for (int l = 1; l <= m_previousLevel; ++l) {
            if (l > 1)
                text += '.';
            text += std::to_string(m_counters[l]);
        }
        return text;
    }

private:
    std::vector<int> m_counters;
    int m_previousLevel = 0;
};

// Outline number of entry `index` of a list of levels.
template <typename LevelAt>
std::string OutlineNumberOf(int index, LevelAt levelAt)
{
    COutlineCounter counter;
    // A number depends on all the levels before it, so the count starts at entry 0 for each call.
    for (int k = 0; k <= index; ++k)
        counter.Count(levelAt(k));
    return counter.Text();
}

} // namespace

std::string CProjectRows::GetOutlineNumber(int index) const
{
    if (index < 0 || index >= m_taskList.GetTaskCount())
        return {};
    if (index == 0)
        return "0";
    return OutlineNumberOf(index, [this](int k) { return m_taskList.GetTaskLevelAt(k); });
}

// Gives the same numbers as GetOutlineNumber, but in a single pass. Calling that method for each
// task would count the list from the start every time.
std::vector<std::string> CProjectRows::GetOutlineNumbers() const
{
    const int count = m_taskList.GetTaskCount();
    std::vector<std::string> numbers;
    numbers.reserve(static_cast<std::size_t>(count));
    COutlineCounter counter;
    for (int k = 0; k < count; ++k) {
        counter.Count(m_taskList.GetTaskLevelAt(k));
        numbers.push_back(k == 0 ? std::string("0") : counter.Text());
    }
    return numbers;
}

std::string CProjectRows::GetRowOutlineNumber(int row) const
{
    if (!HasWorkingSetRows())
        return GetOutlineNumber(row);
    // Checked against the number of levels, since Level is then read for all rows up to this one.
    if (row < 0 || row >= static_cast<int>(m_workingSetPart.Rows().Levels().size()))
        return {};
    if (row == 0)
        return "0";
    return OutlineNumberOf(row, [this](int k) { return m_workingSetPart.Rows().Level(k); });
}

// ---- Moving rows --------------------------------------------------------------------------------

void RemapIndicesForMove(std::vector<int>& indices, int to, int from, int count)
{
    // Acts as if a gap were opened at the target, the block moved into it and the old place
    // closed. Moving 2 rows from 5 to 2 turns 5 into 7, then 2, while 2 becomes 4. The target is
    // given in the old numbering and must not lie strictly inside the block.
    for (int& index : indices) {
        if (index >= to)
            index += count;
    }
    // When the target lies before the block, opening the gap has pushed the block down as well, so
    // its start must follow before the block is recognised below.
    if (to < from)
        from += count;
    for (int& index : indices) {
        if (index >= from && index < from + count)
            index = index - from + to;
    }
    // Closes the gap the block left. On a move downward this shifts the block too: 2 rows from 1
    // to 5 first land on 5 and 6 and end on 3 and 4, just before the old row 5.
    for (int& index : indices) {
        if (index >= from)
            index -= count;
    }
}
