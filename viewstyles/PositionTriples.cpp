/*
 * Keeps three parallel vectors and a map from key to first index in step, so that neither lookup
 * nor removal scans the list. A removal can move the last triple, so an index held across it may
 * name another triple afterwards.
 */
#include "viewstyles/PositionTriples.h"

void CPositionTriples::Add(TaskKey key, int row, int column)
{
    m_keys.push_back(key);
    m_rows.push_back(row);
    m_columns.push_back(column);
    // emplace leaves an existing entry alone, so a repeated key keeps its first index.
    m_firstIndex.emplace(key, GetCount() - 1);
}

void CPositionTriples::Clear()
{
    m_keys.clear();
    m_rows.clear();
    m_columns.clear();
    m_firstIndex.clear();
}

int CPositionTriples::Find(TaskKey key) const
{
    const auto found = m_firstIndex.find(key);
    return found == m_firstIndex.end() ? -1 : found->second;
}

void CPositionTriples::RemoveAt(int index)
{
    const auto at = static_cast<std::size_t>(index);
    const std::size_t last = m_keys.size() - 1;
    if (const auto found = m_firstIndex.find(m_keys[at]); found != m_firstIndex.end() && found->second == index)
        m_firstIndex.erase(found);
    if (at != last) {
        m_keys[at] = m_keys[last];
        m_rows[at] = m_rows[last];
        m_columns[at] = m_columns[last];
        // Of five triples, removing index 1 moves triple 4 there, and its map entry changes from 4
        // to 1.
        if (const auto moved = m_firstIndex.find(m_keys[at]); moved != m_firstIndex.end() && moved->second == static_cast<int>(last))
            moved->second = index;
    }
    m_keys.pop_back();
    m_rows.pop_back();
    m_columns.pop_back();
}

void CPositionTriples::SetCell(int index, int row, int column)
{
    m_rows[static_cast<std::size_t>(index)] = row;
    m_columns[static_cast<std::size_t>(index)] = column;
}
