/*
 * Keeps a numbered slot for each link of a list, so that the links at one key are found without a
 * scan. BuildPositions sorts the list into ranges per key, AppendLink adds later links to chains
 * per key, and RemoveSlot only blanks a slot, so slot numbers stay put until the next build.
 * Positions in the list are worked out from slots by a Fenwick tree that counts live slots and
 * exists only from the first removal on.
 */
#include "structure/LinkIndex.h"

void CLinkIndex::BuildPositions(const std::vector<DependencyLink*>& links)
{
    // Left invalid until the build is complete, so that a build cut short is done again.
    m_positionsValid = false;
    m_slotLink = links;
    m_liveTree.clear();
    m_liveCount = links.size();
    m_builtSlots = links.size();
    m_entryOfKey.Clear();
    m_entryOfKey.Reserve(links.size());
    // Insert answers the number a key already has, so the table's size is a new key's number and
    // repeated keys share one.
    std::vector<int> toEntry(links.size()), fromEntry(links.size());
    for (std::size_t slot = 0; slot < links.size(); ++slot) {
        const int next = static_cast<int>(m_entryOfKey.Size());
        toEntry[slot] = m_entryOfKey.Insert(links[slot]->m_successor, next);
        const int after = static_cast<int>(m_entryOfKey.Size());
        fromEntry[slot] = m_entryOfKey.Insert(links[slot]->m_predecessor, after);
    }
    m_builtEntries = m_entryOfKey.Size();
    // A counting sort per direction. With entries 0, 1, 0 for three slots, the counts give m_first
    // = 0, 2, 1 and the running sums 0, 2, 3: entry 0 owns places 0 and 1, entry 1 owns place 2.
    for (auto [side, entries] : {std::pair{&m_to, &toEntry}, std::pair{&m_from, &fromEntry}}) {
        side->m_first.assign(m_builtEntries + 1, 0);
        for (int entry : *entries)
            ++side->m_first[static_cast<std::size_t>(entry) + 1];
        for (std::size_t e = 0; e < m_builtEntries; ++e)
            side->m_first[e + 1] += side->m_first[e];
        side->m_ends.resize(links.size());
        // A copy serves as write cursors, so m_first keeps the range starts. Slots are placed in
        // ascending order, which leaves each range in list order.
        std::vector<int> next(side->m_first.begin(), side->m_first.end() - 1);
        for (std::size_t slot = 0; slot < links.size(); ++slot) {
            const TaskKey other = side == &m_to ? links[slot]->m_predecessor : links[slot]->m_successor;
            side->m_ends[static_cast<std::size_t>(next[static_cast<std::size_t>((*entries)[slot])]++)] = {
                static_cast<int>(slot), other};
        }
        side->m_head.assign(m_builtEntries, -1);
        side->m_tail.assign(m_builtEntries, -1);
        side->m_next.clear();
    }
    m_positionsValid = true;
}

int CLinkIndex::EntryOf(TaskKey key)
{
    const int entry = m_entryOfKey.Insert(key, static_cast<int>(m_entryOfKey.Size()));
    // A new key gets empty chains in both directions, because ForSlots reads m_head for whichever
    // direction is asked.
    if (static_cast<std::size_t>(entry) >= m_to.m_head.size()) {
        for (SByKey* side : {&m_to, &m_from}) {
            side->m_head.push_back(-1);
            side->m_tail.push_back(-1);
        }
    }
    return entry;
}

void CLinkIndex::Chain(SByKey& side, int entry, int slot)
{
    // m_next has one element per slot from m_builtSlots on, so each appended slot must be chained
    // once per direction, in slot order.
    side.m_next.push_back(-1);
    int& tail = side.m_tail[static_cast<std::size_t>(entry)];
    if (tail < 0)
        side.m_head[static_cast<std::size_t>(entry)] = slot;
    else
        side.m_next[static_cast<std::size_t>(tail) - m_builtSlots] = slot;
    tail = slot;
}

void CLinkIndex::AppendLink(DependencyLink* link)
{
    const int slot = static_cast<int>(m_slotLink.size());
    m_slotLink.push_back(link);
    if (!m_liveTree.empty()) {
        // A new Fenwick entry covers the slots (slot + 1 - lowbit, slot + 1]: itself plus the
        // live slots in the range before it.
        const int entry = slot + 1;
        // For slot 5, entry is 6 and from is 4: the new element counts slot 5 and, if live, slot
        // 4.
        const int from = entry - (entry & -entry);
        m_liveTree.push_back(1 + CountBefore(slot) - CountBefore(from));
    }
    ++m_liveCount;
    Chain(m_to, EntryOf(link->m_successor), slot);
    Chain(m_from, EntryOf(link->m_predecessor), slot);
}

void CLinkIndex::StartCounting()
{
    // Every slot is live: entry i covers (i - lowbit(i), i], all of them counted.
    m_liveTree.resize(m_slotLink.size());
    for (std::size_t entry = 1; entry <= m_liveTree.size(); ++entry)
        m_liveTree[entry - 1] = static_cast<int>(entry & (~entry + 1));
}

void CLinkIndex::RemoveSlot(int slot)
{
    // A second removal must not lower the counts again.
    if (!m_slotLink[static_cast<std::size_t>(slot)])
        return;
    if (m_liveTree.empty())
        StartCounting();
    m_slotLink[static_cast<std::size_t>(slot)] = nullptr;
    AddToCount(slot, -1);
    --m_liveCount;
}

void CLinkIndex::AddToCount(int slot, int delta)
{
    // In a tree of 8, slot 4 is counted by entries 5, 6 and 8.
    for (std::size_t entry = static_cast<std::size_t>(slot) + 1; entry <= m_liveTree.size(); entry += entry & (~entry + 1))
        m_liveTree[entry - 1] += delta;
}

int CLinkIndex::CountBefore(int slot) const
{
    int count = 0;
    // For slot 6 this adds entry 6 (slots 4 and 5) and entry 4 (slots 0 to 3). The tree must have
    // been started.
    for (int entry = slot; entry > 0; entry -= entry & -entry)
        count += m_liveTree[static_cast<std::size_t>(entry) - 1];
    return count;
}

int CLinkIndex::SlotAtPosition(int position) const
{
    if (m_liveCount == m_slotLink.size())
        return position;
    // Descend the tree for the slot with `position` live slots before it.
    std::size_t entry = 0;
    int remaining = position;
    std::size_t step = 1;
    while (step * 2 <= m_liveTree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        // The test takes equality too, which steps over deleted slots. With slot 1 of four deleted
        // the tree is 1, 1, 1, 3; position 1 refuses step 4, takes step 2 with 0 remaining,
        // refuses step 1 and ends at slot 2.
        if (entry + step <= m_liveTree.size() && m_liveTree[entry + step - 1] <= remaining) {
            entry += step;
            remaining -= m_liveTree[entry - 1];
        }
    }
    return static_cast<int>(entry);
}

void CLinkIndex::SlotsTo(TaskKey successor, std::vector<int>& slots) const
{
    // Slots are added behind what the vector already holds; it is not cleared.
    ForSlots(successor, true, [&slots](int slot, TaskKey) { slots.push_back(slot); });
}

void CLinkIndex::SlotsFrom(TaskKey predecessor, std::vector<int>& slots) const
{
    ForSlots(predecessor, false, [&slots](int slot, TaskKey) { slots.push_back(slot); });
}
