/*
 * Keeps integers per task key in insertion order by pairing a vector with hash maps. In the first
 * class a removal only marks the vector entry dead and drops its index key; compaction squeezes
 * dead entries out later. In the second, Assign loads pairs that are then used up from the front
 * or by key, and both ways end in Consume, which keeps the two views in step.
 */
#include "viewstyles/TaskArrangements.h"

#include "platform/LogTarget.h"

#include <algorithm>

// ---- CTaskArrangements -------------------------------------------------------------------------

bool CTaskArrangements::Find(TaskKey key, int& arrangement) const
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    arrangement = m_entries[found->second].arrangement;
    return true;
}

void CTaskArrangements::Set(TaskKey key, int arrangement)
{
    const auto found = m_index.find(key);
    if (found != m_index.end()) {
        m_entries[found->second].arrangement = arrangement;
        return;
    }
    // The position is read before the push, so it is the new entry's own. A key that was removed
    // earlier also comes here and goes to the end, not back to its old place.
    m_index.emplace(key, m_entries.size());
    m_entries.push_back(SEntry{key, arrangement, true});
}

bool CTaskArrangements::Remove(TaskKey key)
{
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return false;
    m_entries[found->second].live = false;
    m_index.erase(found);
    CompactIfSparse();
    return true;
}

void CTaskArrangements::Clear()
{
    m_entries.clear();
    m_index.clear();
}

void CTaskArrangements::RemoveEqual(int arrangement, std::vector<TaskKey>& removedKeys)
{
    for (std::size_t i = m_entries.size(); i-- > 0;) {
        SEntry& entry = m_entries[i];
        if (!entry.live || entry.arrangement != arrangement)
            continue;
        entry.live = false;
        m_index.erase(entry.key);
        removedKeys.push_back(entry.key);
    }
    // Compacting inside the loop would shift entries under the running index.
    CompactIfSparse();
}

std::vector<std::pair<TaskKey, int>> CTaskArrangements::Entries() const
{
    std::vector<std::pair<TaskKey, int>> entries;
    entries.reserve(m_index.size());
    for (const SEntry& entry : m_entries)
        if (entry.live)
            entries.emplace_back(entry.key, entry.arrangement);
    return entries;
}

void CTaskArrangements::CompactIfSparse()
{
    // With 16 entries, 8 live ones leave the vector alone (16 >= 16), while 7 start the squeeze
    // (14 < 16).
    if (m_entries.size() < 16 || m_index.size() * 2 >= m_entries.size())
        return;
    std::erase_if(m_entries, [](const SEntry& entry) { return !entry.live; });
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        m_index[m_entries[i].key] = i;
}

// ---- CPendingListModes -------------------------------------------------------------------------

void CPendingListModes::Assign(const std::vector<std::uint32_t>& ids, const std::vector<std::uint16_t>& modes)
{
    TV_CHECK_IN("WBSViewStyle", ids.size() == modes.size());
    Clear();
    const std::size_t count = std::min(ids.size(), modes.size());
    m_pairs.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        m_pairs.push_back(SPair{ids[i], modes[i], true});
        m_byKey[ids[i]].push_back(i);
    }
    m_remaining = count;
}

void CPendingListModes::Clear()
{
    m_pairs.clear();
    m_byKey.clear();
    m_nextOfKey.clear();
    m_front = 0;
    m_remaining = 0;
}

bool CPendingListModes::Front(TaskKey& key, int& mode) const
{
    if (m_remaining == 0)
        return false;
    key = m_pairs[m_front].key;
    mode = m_pairs[m_front].mode;
    return true;
}

// The pair must still be live, or m_remaining would drop twice for it. Afterwards m_front is at
// the first live pair or at the end of the list, as Front and PopFront expect.
void CPendingListModes::Consume(std::size_t index)
{
    m_pairs[index].live = false;
    --m_remaining;
    while (m_front < m_pairs.size() && !m_pairs[m_front].live)
        ++m_front;
}

void CPendingListModes::PopFront()
{
    if (m_remaining > 0)
        Consume(m_front);
}

bool CPendingListModes::Take(TaskKey key, int& mode)
{
    const auto indices = m_byKey.find(key);
    if (indices == m_byKey.end())
        return false;
    std::size_t& next = m_nextOfKey[key];
    // Pairs used up by PopFront are still listed under their key. With ids 5, 7, 5, a PopFront and
    // then Take(5) skip index 0 and take index 2, while m_front stays at 1.
    while (next < indices->second.size() && !m_pairs[indices->second[next]].live)
        ++next;
    if (next == indices->second.size())
        return false;
    const std::size_t index = indices->second[next++];
    mode = m_pairs[index].mode;
    Consume(index);
    return true;
}
