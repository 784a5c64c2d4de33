#pragma once

#include "records/TaskData.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

// Index from task keys to the first place of a list that holds each key (an outline position or
// a pool record), for the task list's look-ups. The owner builds it on demand (Restart, then Add
// for every place in order) and reports its edits while it is current: places added after all
// others, places removed. It stops being current when the owner forgets it or when any held
// record changes its key (CTaskData::HeldKeyChanges), so a current index is exact: a key it
// lacks is held nowhere, and a miss costs no rebuild.
template <typename Place>
class CTaskKeyIndex
{
public:
    bool IsCurrent() const { return m_current && m_keyChanges == CTaskData::HeldKeyChanges(); }
    void Forget() { m_current = false; }
    // Empties the index and makes it current; the owner then adds every place in order.
    void Restart(std::size_t expected)
    {
        m_places.clear();
        m_places.reserve(expected);
        m_sharedKeys = false;
        m_current = true;
        m_keyChanges = CTaskData::HeldKeyChanges();
    }
    // A place after all others: the key's entry unless an earlier place holds the key.
    void Add(TaskKey key, Place place)
    {
        if (m_current && !m_places.emplace(key, place).second)
            m_sharedKeys = true;
    }
    // A place that no longer holds the key. When a key was held twice a later holder would
    // take over the entry, which only a rebuild finds, so the index is then forgotten.
    void Remove(TaskKey key, Place place)
    {
        if (!m_current)
            return;
        const auto it = m_places.find(key);
        if (it == m_places.end() || it->second != place)
            return;
        if (m_sharedKeys)
            m_current = false;
        else
            m_places.erase(it);
    }
    // The key's first place; null when no place holds it. Only meaningful while current.
    const Place* Find(TaskKey key) const
    {
        const auto it = m_places.find(key);
        return it == m_places.end() ? nullptr : &it->second;
    }

private:
    std::unordered_map<TaskKey, Place> m_places;
    std::uint64_t m_keyChanges = 0; // CTaskData::HeldKeyChanges() when last restarted
    bool m_current = false;
    bool m_sharedKeys = false; // some key is held by more than one place
};
