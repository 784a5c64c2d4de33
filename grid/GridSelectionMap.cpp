/*
 * Stores selected cells per column as runs of rows, each keyed by its first row and holding its
 * last. Runs in a column neither overlap nor touch, columns without runs are dropped, and m_count
 * equals the number of cells covered. Add and AddRows merge runs, Remove splits them and
 * RemoveOutside clips them, each adjusting the count along the way. Lookups and Bounds rely on
 * these rules.
 */
#include "grid/GridSelectionMap.h"

#include <algorithm>
#include <iterator>

bool GridSelectionMap::Contains(int row, int col) const
{
    auto column = m_columns.find(col);
    if (column == m_columns.end())
        return false;
    const Runs& runs = column->second;
    // The run before the first one starting beyond the row is the only one that can contain it.
    auto it = runs.upper_bound(row);
    if (it == runs.begin())
        return false;
    --it;
    return row <= it->second;
}

bool GridSelectionMap::Add(int row, int col)
{
    if (Contains(row, col))
        return false;
    AddRows(col, row, row);
    return true;
}

void GridSelectionMap::AddRows(int col, int firstRow, int lastRow)
{
    if (lastRow < firstRow)
        return;
    Runs& runs = m_columns[col];
    // 64-bit values keep the "+ 1" in the touch tests from overflowing at the largest int.
    std::int64_t first = firstRow, last = lastRow;
    // Merge every run that overlaps or touches [first, last].
    auto it = runs.upper_bound(firstRow);
    if (it != runs.begin()) {
        auto before = std::prev(it);
        if (static_cast<std::int64_t>(before->second) + 1 >= first)
            it = before;
    }
    // Adding 5 to 7 to runs 2 to 4 and 8 to 9 absorbs both and leaves 2 to 9; the count goes 5 - 3
    // - 2 + 8 = 8.
    while (it != runs.end() && static_cast<std::int64_t>(it->first) <= last + 1) {
        first = std::min<std::int64_t>(first, it->first);
        last = std::max<std::int64_t>(last, it->second);
        m_count -= static_cast<std::uint64_t>(it->second - it->first + 1);
        it = runs.erase(it);
    }
    runs.emplace(static_cast<int>(first), static_cast<int>(last));
    m_count += static_cast<std::uint64_t>(last - first + 1);
}

bool GridSelectionMap::Remove(int row, int col)
{
    auto column = m_columns.find(col);
    if (column == m_columns.end())
        return false;
    Runs& runs = column->second;
    auto it = runs.upper_bound(row);
    if (it == runs.begin())
        return false;
    --it;
    if (row > it->second)
        return false;
    // Copied before the erase invalidates the iterator. Removing 5 from 2 to 9 leaves 2 to 4 and 6
    // to 9.
    int first = it->first, last = it->second;
    runs.erase(it);
    if (first < row)
        runs.emplace(first, row - 1);
    if (row < last)
        runs.emplace(row + 1, last);
    // Bounds reads the first and last run of each column, so an empty one must not remain.
    if (runs.empty())
        m_columns.erase(column);
    --m_count;
    return true;
}

void GridSelectionMap::Clear()
{
    m_columns.clear();
    m_count = 0;
}

void GridSelectionMap::RemoveOutside(int rows, int cols)
{
    for (auto column = m_columns.begin(); column != m_columns.end();) {
        if (column->first < 0 || column->first >= cols) {
            for (const auto& [first, last] : column->second)
                m_count -= static_cast<std::uint64_t>(last - first + 1);
            column = m_columns.erase(column);
            continue;
        }
        Runs& runs = column->second;
        Runs kept;
        for (const auto& [first, last] : runs) {
            // With rows at 0 the upper limit is -1, so every run is dropped.
            int a = std::max(first, 0), b = std::min(last, rows - 1);
            m_count -= static_cast<std::uint64_t>(last - first + 1);
            if (a <= b) {
                kept.emplace(a, b);
                m_count += static_cast<std::uint64_t>(b - a + 1);
            }
        }
        if (kept.empty()) {
            column = m_columns.erase(column);
        } else {
            runs.swap(kept);
            ++column;
        }
    }
}

GridCellRange GridSelectionMap::Bounds() const
{
    if (m_columns.empty())
        return GridCellRange();
    GridCellRange range(-1, m_columns.begin()->first, -1, m_columns.rbegin()->first);
    for (const auto& [col, runs] : m_columns) {
        // Runs are ordered and disjoint, so the first start and the last end are the column's
        // extremes.
        int first = runs.begin()->first, last = runs.rbegin()->second;
        if (range.minRow < 0 || first < range.minRow)
            range.minRow = first;
        if (last > range.maxRow)
            range.maxRow = last;
    }
    return range;
}
