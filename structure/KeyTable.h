#pragma once

#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Numbers for keys in one contiguous table (open addressing), so that a lookup touches one or two
// cache lines however many keys the table holds; node-based maps miss the cache on almost every
// lookup once they outgrow it. Values are >= 0.
template <class Key>
class CKeyTable
{
public:
    void Clear()
    {
        m_entries.clear();
        m_size = 0;
        m_mask = 0;
    }
    void Reserve(std::size_t count)
    {
        if (2 * count > m_entries.size())
            Rehash(count);
    }
    std::size_t Size() const { return m_size; }

    // The key's value; -1 when the key is absent.
    int Find(Key key) const
    {
        if (m_entries.empty())
            return -1;
        for (std::size_t at = Hash(key) & m_mask;; at = (at + 1) & m_mask) {
            const SEntry& entry = m_entries[at];
            if (entry.m_value < 0)
                return -1;
            if (entry.m_key == key)
                return entry.m_value;
        }
    }
    // The value held for the key; when absent, the key gets `value` and that is answered.
    int Insert(Key key, int value) { return *Place(key, value); }
    // The held value to change in place; when absent, the key gets `value` first.
    int* Place(Key key, int value)
    {
        if (2 * (m_size + 1) > m_entries.size())
            Rehash(m_size + 1);
        for (std::size_t at = Hash(key) & m_mask;; at = (at + 1) & m_mask) {
            SEntry& entry = m_entries[at];
            if (entry.m_value < 0) {
                entry.m_key = key;
                entry.m_value = value;
                ++m_size;
                return &entry.m_value;
            }
            if (entry.m_key == key)
                return &entry.m_value;
        }
    }

private:
    struct SEntry {
        Key m_key{};
        int m_value = -1; // -1: a free entry
    };

    static std::uint64_t Mix(std::uint64_t x)
    {
        x ^= x >> 33;
        x *= 0xFF51AFD7ED558CCDull;
        x ^= x >> 33;
        return x;
    }
    static std::size_t Hash(std::uint32_t key)
    {
        // Runs of sixteen neighbouring keys stay together (keys looked up in order share cache
        // lines); the runs themselves are spread, so that the dense numbers of two plans do not
        // pile onto one stretch of the table.
        return static_cast<std::size_t>((Mix(key >> 4) << 4) | (key & 15u));
    }
    static std::size_t Hash(std::uint64_t key) { return static_cast<std::size_t>(Mix(key)); }

    void Rehash(std::size_t count)
    {
        std::size_t capacity = 16;
        while (capacity < 2 * count)
            capacity *= 2;
        std::vector<SEntry> old;
        old.swap(m_entries);
        m_entries.assign(capacity, SEntry{});
        m_mask = capacity - 1;
        m_size = 0;
        for (const SEntry& entry : old) {
            if (entry.m_value >= 0)
                Place(entry.m_key, entry.m_value);
        }
    }

    std::vector<SEntry> m_entries;
    std::size_t m_size = 0;
    std::size_t m_mask = 0;
};
