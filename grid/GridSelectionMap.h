#pragma once

#include "grid/GridDefs.h"

#include <cstdint>
#include <map>
#include <vector>

// A set of selected cells, ordered by column, then row (the order of a 64-bit key with the
// column in its high half). Each column keeps runs of consecutive rows, so a whole column or a
// select-all of a large virtual grid costs one entry per column, while every query answers as
// the set of single cells would.
class GridSelectionMap
{
public:
    bool Contains(int row, int col) const;
    // True when the cell was not there.
    bool Add(int row, int col);
    // True when the cell was there.
    bool Remove(int row, int col);
    // Adds the rows first to last of the column.
    void AddRows(int col, int firstRow, int lastRow);
    void Clear();
    bool Empty() const { return m_count == 0; }
    std::uint64_t Count() const { return m_count; }
    // Removes every cell outside rows 0 … rows - 1 and columns 0 … cols - 1.
    void RemoveOutside(int rows, int cols);
    // The bounding range; (-1, -1, -1, -1) when empty.
    GridCellRange Bounds() const;

    // Calls visit(row, col) for every cell in map order.
    template <typename Visit>
    void ForEach(Visit visit) const
    {
        for (const auto& [col, runs] : m_columns)
            for (const auto& [first, last] : runs)
                for (int row = first; row <= last; ++row)
                    visit(row, col);
    }
    // Calls visit(col, firstRow, lastRow) for every run in map order.
    template <typename Visit>
    void ForEachRun(Visit visit) const
    {
        for (const auto& [col, runs] : m_columns)
            for (const auto& [first, last] : runs)
                visit(col, first, last);
    }

private:
    using Runs = std::map<int, int>;  // first row → last row, disjoint and not touching
    std::map<int, Runs> m_columns;
    std::uint64_t m_count = 0;
};
