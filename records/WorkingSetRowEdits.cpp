/*
 * Inserts, moves and removes rows of the working set in place. Record pointers and levels are two
 * lists of equal length that must change together, and the extra entries name their row by index,
 * so each edit renumbers them too. RowsChanged comes last, once rows and entries agree again.
 */
#include "records/WorkingSetRows.h"

#include "records/TaskData.h"

#include <algorithm>
#include <unordered_set>

void CWorkingSetRows::InsertRows(int index, const std::vector<CTaskData*>& records, int level)
{
    index = std::clamp(index, 0, Count());
    const int count = static_cast<int>(records.size());
    m_rowTasks.insert(m_rowTasks.begin() + index, records.begin(), records.end());
    m_rowLevels.insert(m_rowLevels.begin() + index, static_cast<std::size_t>(count),
                       static_cast<std::uint16_t>(std::max(level, 0)));
    // Entries at or after the insertion point move down with their rows: two rows inserted at 3
    // send an entry from row 3 to 5 and leave one on row 2.
    for (const auto& entry : m_extraRows) {
        if (entry && entry->m_row >= index)
            entry->m_row += count;
    }
    RowsChanged();
}

// The target counts in the rows as they stand before the move, so a target inside the block or at
// either end of it changes nothing. Moving 2 rows from 1 to 5 turns a b c d e f into a d e b c f.
void CWorkingSetRows::MoveRows(int from, int count, int to)
{
    if (from < 0 || count <= 0 || from + count > Count() || to < 0 || to > Count() || (to >= from && to <= from + count))
        return;
    std::vector<int> rows;
    rows.reserve(m_extraRows.size());
    for (const auto& entry : m_extraRows)
        rows.push_back(entry ? entry->m_row : -1);
    RemapIndicesForMove(rows, to, from, count);
    for (std::size_t i = 0; i < m_extraRows.size(); ++i) {
        if (m_extraRows[i])
            m_extraRows[i]->m_row = rows[i];
    }
    // A rotation moves the block in one pass over the rows between its old and new place.
    auto rotate = [&](auto& list) {
        if (to < from)
            std::rotate(list.begin() + to, list.begin() + from, list.begin() + from + count);
        else
            std::rotate(list.begin() + from, list.begin() + from + count, list.begin() + to);
    };
    rotate(m_rowTasks);
    rotate(m_rowLevels);
    RowsChanged();
}

int CWorkingSetRows::RemoveRows(const std::vector<char>& removed)
{
    const int count = std::min(Count(), static_cast<int>(removed.size()));
    // New index of each kept row; -1 for a removed one.
    std::vector<int> newIndex(m_rowTasks.size(), -1);
    std::unordered_set<const CTaskData*> deadRecords;
    int kept = 0;
    // Rows past the end of the flags are kept. The write index never passes the read index, so
    // compacting in place overwrites no row still to be read.
    for (int row = 0; row < Count(); ++row) {
        if (row < count && removed[row]) {
            const CTaskData* task = m_rowTasks[row];
            if (task && IsDummyTaskKey(task->UniqueId()))
                deadRecords.insert(task);
            continue;
        }
        m_rowTasks[kept] = m_rowTasks[row];
        m_rowLevels[kept] = m_rowLevels[row];
        newIndex[row] = kept++;
    }
    const int removedCount = Count() - kept;
    if (removedCount == 0)
        return 0;
    m_rowTasks.resize(kept);
    m_rowLevels.resize(kept);
    std::erase_if(m_extraRows, [&](const std::unique_ptr<GroupRowEntry>& entry) {
        if (!entry)
            return true;
        if (entry->m_row < 0 || entry->m_row >= static_cast<int>(newIndex.size()))
            return false;
        if (newIndex[entry->m_row] < 0)
            return true;
        entry->m_row = newIndex[entry->m_row];
        return false;
    });
    // A group record still shown by a kept row stays.
    for (const CTaskData* task : m_rowTasks)
        deadRecords.erase(task);
    // Records are freed after the rows are compacted, so no remaining row points at a freed one.
    std::erase_if(m_groupRecords, [&](const std::unique_ptr<CTaskData>& record) {
        return deadRecords.count(record.get()) != 0;
    });
    RowsChanged();
    return removedCount;
}
