/*
 * Answers whether the cells strictly between two places on a row or column are all free. Seal
 * sorts the occupied cells once by row and once by column, and the queries then need only a binary
 * search. Cells added later are not seen until Seal runs again.
 */
#include "netlayout/CellSpanIndex.h"

#include <algorithm>

void CCellSpanIndex::Seal()
{
    m_byRow.Build(m_cells, false, m_bucketed);
    m_byColumn.Build(m_cells, true, m_bucketed);
}

bool CCellSpanIndex::RowSpanFree(int row, int c1, int c2) const
{
    if (c1 >= c2)
        return false;
    if (c2 == c1 + 1)
        return true;
    return m_byRow.Free(row, c1, c2);
}

bool CCellSpanIndex::ColumnSpanFree(int column, int r1, int r2) const
{
    // The ends may come in either order here, while RowSpanFree returns false for a reversed pair.
    if (r1 == r2)
        return false;
    if (r1 > r2)
        std::swap(r1, r2);
    if (r2 == r1 + 1)
        return true;
    return m_byColumn.Free(column, r1, r2);
}

void CCellSpanIndex::CLines::Build(const std::vector<std::pair<int, int>>& cells, bool byColumn, bool bucketed)
{
    const auto line = [byColumn](const std::pair<int, int>& cell) { return byColumn ? cell.second : cell.first; };
    const auto place = [byColumn](const std::pair<int, int>& cell) { return byColumn ? cell.first : cell.second; };
    m_first = 0;
    m_starts.clear();
    m_places.clear();
    m_pairs.clear();
    if (cells.empty())
        return;
    long long low = line(cells.front()), high = low;
    for (const auto& cell : cells) {
        low = std::min<long long>(low, line(cell));
        high = std::max<long long>(high, line(cell));
    }
    // Buckets pay only when lines lie close together: 100 cells allow a spread of 1424, and
    // anything wider goes into sorted pairs.
    if (!bucketed || high - low > 4 * static_cast<long long>(cells.size()) + 1024) {
        m_pairs.reserve(cells.size());
        for (const auto& cell : cells)
            m_pairs.emplace_back(line(cell), place(cell));
        std::sort(m_pairs.begin(), m_pairs.end());
        return;
    }
    // A count per line, the lines' starts, the places dealt out and each line's sorted.
    m_first = static_cast<int>(low);
    m_starts.assign(static_cast<std::size_t>(high - low) + 2, 0);
    for (const auto& cell : cells)
        ++m_starts[static_cast<std::size_t>(line(cell) - m_first) + 1];
    for (std::size_t i = 1; i < m_starts.size(); ++i)
        m_starts[i] += m_starts[i - 1];
    m_places.resize(cells.size());
    std::vector<int> fill(m_starts.begin(), m_starts.end() - 1);
    for (const auto& cell : cells)
        m_places[static_cast<std::size_t>(fill[static_cast<std::size_t>(line(cell) - m_first)]++)] = place(cell);
    for (std::size_t i = 0; i + 1 < m_starts.size(); ++i)
        std::sort(m_places.begin() + m_starts[i], m_places.begin() + m_starts[i + 1]);
}

bool CCellSpanIndex::CLines::Free(int line, int low, int high) const
{
    if (m_starts.empty()) {
        // Finds the first cell after low; with places 2, 5 and 9, the span 2 to 9 meets 5 and is
        // not free, while 2 to 5 is.
        const auto it = std::upper_bound(m_pairs.begin(), m_pairs.end(), std::make_pair(line, low));
        return it == m_pairs.end() || it->first != line || it->second >= high;
    }
    const long long at = static_cast<long long>(line) - m_first;
    // A line outside the built range holds no cells.
    if (at < 0 || at + 1 >= static_cast<long long>(m_starts.size()))
        return true;
    const auto begin = m_places.begin() + m_starts[static_cast<std::size_t>(at)];
    const auto end = m_places.begin() + m_starts[static_cast<std::size_t>(at) + 1];
    const auto it = std::upper_bound(begin, end, low);
    return it == end || *it >= high;
}
