#pragma once

#include "values/TaskKey.h"

#include <unordered_map>
#include <vector>

// Cells of boxes kept apart from the layout records: three parallel lists (task key, row,
// column; row and column inside the box's group and band), always of one length.
class CPositionTriples
{
public:
    int GetCount() const { return static_cast<int>(m_keys.size()); }
    bool IsEmpty() const { return m_keys.empty(); }
    void Add(TaskKey key, int row, int column);
    void Clear();
    // Index of the first triple of the key; -1 none. Constant time.
    int Find(TaskKey key) const;
    // The last triple takes the removed one's place (for lists that hold each key once).
    void RemoveAt(int index);
    TaskKey KeyAt(int index) const { return m_keys[static_cast<std::size_t>(index)]; }
    int RowAt(int index) const { return m_rows[static_cast<std::size_t>(index)]; }
    int ColumnAt(int index) const { return m_columns[static_cast<std::size_t>(index)]; }
    void SetCell(int index, int row, int column);
    bool operator==(const CPositionTriples&) const = default;

private:
    std::vector<TaskKey> m_keys;
    std::vector<int> m_rows;
    std::vector<int> m_columns;
    std::unordered_map<TaskKey, int> m_firstIndex; // key -> index of its first triple
};
