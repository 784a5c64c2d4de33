#pragma once

#include <utility>
#include <vector>

// The global cells of a network chart's placed boxes, asked whether a stretch of a row or a
// column between two cells holds no box. Built once per pass and only asked after: the taken
// places of each line (row or column) ascending, bucketed by line while the lines lie within a
// span near the count of cells, else kept as sorted pairs.
class CCellSpanIndex
{
public:
    // With `bucketed` off the pairs are always sorted (the tests compare both forms).
    explicit CCellSpanIndex(bool bucketed = true) : m_bucketed(bucketed) {}

    void Add(int row, int column) { m_cells.emplace_back(row, column); }
    // After the last Add, before the first question.
    void Seal();
    // No box strictly between the two columns of the row; false when c1 >= c2, true when they
    // are next to each other.
    bool RowSpanFree(int row, int c1, int c2) const;
    // No box strictly between the two rows of the column (either order); false when they are
    // equal, true when next to each other.
    bool ColumnSpanFree(int column, int r1, int r2) const;

private:
    class CLines
    {
    public:
        void Build(const std::vector<std::pair<int, int>>& cells, bool byColumn, bool bucketed);
        // The first taken place of the line after low is high or beyond (or there is none).
        bool Free(int line, int low, int high) const;

    private:
        int m_first = 0;
        std::vector<int> m_starts, m_places;      // bucketed: line - m_first -> its places
        std::vector<std::pair<int, int>> m_pairs; // else: (line, place) sorted
    };
    bool m_bucketed = true;
    std::vector<std::pair<int, int>> m_cells;
    CLines m_byRow, m_byColumn;
};
