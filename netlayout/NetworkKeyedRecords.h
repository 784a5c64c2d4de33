#pragma once

#include "viewstyles/TaskPosition.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

// The first layout record of each task key among a list of records, for the many key look-ups
// of a layout pass. Keys of one plan are small and dense: they index a table directly; a list
// with larger keys (the dummy keys of a working set's duplicate rows) falls back to a hash map.
class CKeyedRecords
{
public:
    CKeyedRecords() = default;
    // The first record of each key of the list wins.
    template <typename List>
    explicit CKeyedRecords(const List& records)
    {
        Assign(records);
    }

    template <typename List>
    void Assign(const List& records)
    {
        Clear();
        TaskKey largest = 0;
        for (const auto& record : records)
            largest = std::max(largest, record->uid);
        m_dense = static_cast<std::size_t>(largest) < 4 * records.size() + 4096;
        if (m_dense)
            m_table.assign(static_cast<std::size_t>(largest) + 1, nullptr);
        else
            m_map.reserve(records.size());
        for (const auto& record : records)
            Add(&*record);
    }

    // The record becomes its key's record unless the key has one.
    void Add(CTaskPosition* record)
    {
        if (!m_dense) {
            m_map.emplace(record->uid, record);
            return;
        }
        const std::size_t index = record->uid;
        if (index >= m_table.size())
            m_table.resize(index + 1, nullptr);
        if (!m_table[index])
            m_table[index] = record;
    }

    // The key has no record any more (when the record is its key's).
    void Remove(const CTaskPosition* record)
    {
        if (!m_dense) {
            const auto found = m_map.find(record->uid);
            if (found != m_map.end() && found->second == record)
                m_map.erase(found);
            return;
        }
        const std::size_t index = record->uid;
        if (index < m_table.size() && m_table[index] == record)
            m_table[index] = nullptr;
    }

    CTaskPosition* Find(TaskKey key) const
    {
        if (m_dense)
            return key < m_table.size() ? m_table[key] : nullptr;
        const auto found = m_map.find(key);
        return found == m_map.end() ? nullptr : found->second;
    }

    void Clear()
    {
        m_table.clear();
        m_map.clear();
        m_dense = true;
    }

private:
    bool m_dense = true;
    std::vector<CTaskPosition*> m_table;               // by key while keys are dense
    std::unordered_map<TaskKey, CTaskPosition*> m_map; // otherwise
};

// The place of the first record of each key in a list of records (-1 none), with the table or map
// of CKeyedRecords.
class CKeyedIndex
{
public:
    template <typename List>
    explicit CKeyedIndex(const List& records)
    {
        TaskKey largest = 0;
        for (const auto& record : records)
            largest = std::max(largest, record->uid);
        m_dense = static_cast<std::size_t>(largest) < 4 * records.size() + 4096;
        if (m_dense)
            m_table.assign(static_cast<std::size_t>(largest) + 1, -1);
        int place = 0;
        for (const auto& record : records) {
            if (m_dense) {
                int& entry = m_table[record->uid];
                if (entry < 0)
                    entry = place;
            } else {
                m_map.emplace(record->uid, place);
            }
            ++place;
        }
    }
    int Find(TaskKey key) const
    {
        if (m_dense)
            return key < m_table.size() ? m_table[key] : -1;
        const auto found = m_map.find(key);
        return found == m_map.end() ? -1 : found->second;
    }

private:
    bool m_dense = true;
    std::vector<int> m_table;
    std::unordered_map<TaskKey, int> m_map;
};
