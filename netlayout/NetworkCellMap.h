#pragma once

#include "viewstyles/TaskPosition.h"

#include <cstddef>
#include <functional>
#include <map>
#include <memory_resource>
#include <set>
#include <unordered_map>

// The occupied cells of one placement pass, keyed by the whole cell (row, column, band,
// group), with the taken columns of each row and the taken rows of each column of a group
// and band for the neighbour and free-span questions. Every question is logarithmic. Its
// entries come from the memory it is given (a pass's arena, freed with the pass).
class CNetworkCellMap
{
public:
    explicit CNetworkCellMap(std::pmr::memory_resource* memory = std::pmr::get_default_resource())
        : m_cells(memory), m_rowColumns(memory), m_columnRows(memory), m_groupRows(memory)
    {
    }

    struct SCell
    {
        int row, column, band, group;
        bool operator==(const SCell&) const = default;
    };

    CTaskPosition* At(int row, int column, int band, int group) const;
    bool IsFree(int row, int column, int band, int group) const { return !At(row, column, band, group); }
    // The record enters the map at its cell (it must be free).
    void Enter(CTaskPosition* record);
    // The record leaves its cell (when it is the one there).
    void Leave(const CTaskPosition* record);
    // The first taken cell above (row - 1 up to 0) in the column; null when none.
    CTaskPosition* NearestAbove(int row, int column, int band, int group) const;
    // The first taken cell at or above the row in the column.
    CTaskPosition* NearestAtOrAbove(int row, int column, int band, int group) const;
    // The first taken cell left of the column (column - 1 down to 0) in the row.
    CTaskPosition* NearestLeft(int row, int column, int band, int group) const;
    // No cell of the row is taken from the first column to the last (both included).
    bool IsRowSpanFree(int row, int first, int last, int band, int group) const;
    // Records of the group in the row, all bands.
    int CountInGroupRow(int group, int row) const;
    void Clear();

private:
    struct SCellHash
    {
        std::size_t operator()(const SCell& cell) const
        {
            std::size_t h = std::hash<long long>()((static_cast<long long>(cell.row) << 32) ^ cell.column);
            h ^= std::hash<long long>()((static_cast<long long>(cell.band) << 32) ^ cell.group) + 0x9e3779b97f4a7c15ULL +
                 (h << 6) + (h >> 2);
            return h;
        }
    };
    struct SLine
    {
        int a, b, c; // group, band, and the row or the column
        bool operator<(const SLine& o) const { return a != o.a ? a < o.a : b != o.b ? b < o.b : c < o.c; }
    };

    std::pmr::unordered_map<SCell, CTaskPosition*, SCellHash> m_cells;
    std::pmr::map<SLine, std::pmr::set<int>> m_rowColumns; // (group, band, row) -> taken columns
    std::pmr::map<SLine, std::pmr::set<int>> m_columnRows; // (group, band, column) -> taken rows
    std::pmr::map<std::pair<int, int>, int> m_groupRows;   // (group, row) -> records
};
