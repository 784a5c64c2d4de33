/*
 * Keeps which record occupies which cell and answers neighbour and free-span questions from sorted
 * sets. Enter and Leave update the cell table, the two line indexes and the row counts together,
 * so the four always agree. All of them are keyed by the record's own row, column, band and group,
 * so a record must leave before any of these values changes and enter again afterwards.
 */
#include "netlayout/NetworkCellMap.h"

#include <iterator>

CTaskPosition* CNetworkCellMap::At(int row, int column, int band, int group) const
{
    const auto found = m_cells.find({row, column, band, group});
    return found == m_cells.end() ? nullptr : found->second;
}

void CNetworkCellMap::Enter(CTaskPosition* record)
{
    const SCell cell{record->row, record->column, record->band, record->group};
    // A taken cell keeps its first record. The newcomer is not indexed or counted either, so the
    // sets and counts match the cell table.
    if (!m_cells.emplace(cell, record).second)
        return;
    m_rowColumns[{record->group, record->band, record->row}].insert(record->column);
    m_columnRows[{record->group, record->band, record->column}].insert(record->row);
    ++m_groupRows[{record->group, record->row}];
}

void CNetworkCellMap::Leave(const CTaskPosition* record)
{
    const SCell cell{record->row, record->column, record->band, record->group};
    const auto found = m_cells.find(cell);
    // A record that never got its cell must not remove the one standing there.
    if (found == m_cells.end() || found->second != record)
        return;
    m_cells.erase(found);
    m_rowColumns[{record->group, record->band, record->row}].erase(record->column);
    m_columnRows[{record->group, record->band, record->column}].erase(record->row);
    // Rows that run empty are erased, and CountInGroupRow reads a missing entry as 0.
    if (--m_groupRows[{record->group, record->row}] == 0)
        m_groupRows.erase({record->group, record->row});
}

CTaskPosition* CNetworkCellMap::NearestAbove(int row, int column, int band, int group) const
{
    return NearestAtOrAbove(row - 1, column, band, group);
}

CTaskPosition* CNetworkCellMap::NearestAtOrAbove(int row, int column, int band, int group) const
{
    if (row < 0)
        return nullptr;
    const auto line = m_columnRows.find({group, band, column});
    if (line == m_columnRows.end())
        return nullptr;
    // With rows 2 and 5 taken and row 4 asked, the search stops at 5 and the step back gives 2.
    auto it = line->second.upper_bound(row);
    if (it == line->second.begin())
        return nullptr;
    --it;
    if (*it < 0)
        return nullptr;
    return At(*it, column, band, group);
}

CTaskPosition* CNetworkCellMap::NearestLeft(int row, int column, int band, int group) const
{
    if (column <= 0)
        return nullptr;
    const auto line = m_rowColumns.find({group, band, row});
    if (line == m_rowColumns.end())
        return nullptr;
    auto it = line->second.lower_bound(column);
    if (it == line->second.begin())
        return nullptr;
    --it;
    if (*it < 0)
        return nullptr;
    return At(row, *it, band, group);
}

bool CNetworkCellMap::IsRowSpanFree(int row, int first, int last, int band, int group) const
{
    if (first > last)
        return true;
    const auto line = m_rowColumns.find({group, band, row});
    if (line == m_rowColumns.end())
        return true;
    // Only the first taken column at or after the span's start matters: with 1 and 6 taken, the
    // span 2 to 5 finds 6 and is free.
    const auto it = line->second.lower_bound(first);
    return it == line->second.end() || *it > last;
}

int CNetworkCellMap::CountInGroupRow(int group, int row) const
{
    const auto found = m_groupRows.find({group, row});
    return found == m_groupRows.end() ? 0 : found->second;
}

void CNetworkCellMap::Clear()
{
    m_cells.clear();
    m_rowColumns.clear();
    m_columnRows.clear();
    m_groupRows.clear();
}
