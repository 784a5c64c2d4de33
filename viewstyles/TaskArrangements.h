#pragma once

#include "values/TaskKey.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// The per-task arrangements of a WBS style: task keys with the arrangement of their subtasks,
// each key at most once, kept in the order they were first set and indexed by key, so that
// setting, reading and removing one entry takes constant time at any number of entries.
class CTaskArrangements
{
public:
    // The key's arrangement; false when the key has no entry.
    bool Find(TaskKey key, int& arrangement) const;
    // Replaces the key's arrangement, or appends an entry.
    void Set(TaskKey key, int arrangement);
    bool Remove(TaskKey key);
    int GetCount() const { return static_cast<int>(m_index.size()); }
    void Clear();
    // Removes every entry with the arrangement, from the last entry to the first, appending
    // their keys in that order.
    void RemoveEqual(int arrangement, std::vector<TaskKey>& removedKeys);
    // The entries in order.
    std::vector<std::pair<TaskKey, int>> Entries() const;

private:
    struct SEntry
    {
        TaskKey key;
        int arrangement;
        bool live;
    };
    // Drops removed entries once they outnumber the live ones.
    void CompactIfSparse();

    std::vector<SEntry> m_entries;
    std::unordered_map<TaskKey, std::size_t> m_index; // key -> position in m_entries
};

// List modes read from older files, each (task key, list mode) pair consumed by the next chart
// build: the pairs in file order, the pairs of each key in a queue of their own.
class CPendingListModes
{
public:
    // The ids and modes pairwise; lists of different length write the assertion line and
    // take the common length.
    void Assign(const std::vector<std::uint32_t>& ids, const std::vector<std::uint16_t>& modes);
    void Clear();
    bool IsEmpty() const { return m_remaining == 0; }
    int GetCount() const { return static_cast<int>(m_remaining); }
    // The first remaining pair; false when none remains.
    bool Front(TaskKey& key, int& mode) const;
    void PopFront();
    // Takes the first remaining pair of the key; false when the key has none.
    bool Take(TaskKey key, int& mode);

private:
    struct SPair
    {
        TaskKey key;
        int mode;
        bool live;
    };
    void Consume(std::size_t index);

    std::vector<SPair> m_pairs;
    std::size_t m_front = 0;
    std::size_t m_remaining = 0;
    std::unordered_map<TaskKey, std::vector<std::size_t>> m_byKey; // indices of each key's pairs, in order
    std::unordered_map<TaskKey, std::size_t> m_nextOfKey;          // the key's next index to look at
};
