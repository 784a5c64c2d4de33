#pragma once

#include "structure/DependencyLink.h"
#include "structure/KeyTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The positions of a link list's links by predecessor and by successor key, so that the records
// need not scan the whole list. CDependencyLinks keeps it in step with its list; the index points
// at the list's links and owns none. Storage is contiguous: a key table gives each key a number,
// the links present at the last build are ranges of two arrays (by key number, in list order),
// and links appended since then are chained per key through arrays indexed by slot.
class CLinkIndex
{
public:
    // Every link added gets the next slot number, so slots keep list order; a slot's position
    // in the list is the number of live slots before it.
    void BuildPositions(const std::vector<DependencyLink*>& links);
    // The link, now the last of the list, was appended.
    void AppendLink(DependencyLink* link);
    // The link in this slot was deleted from the list.
    void RemoveSlot(int slot);
    int PositionOfSlot(int slot) const { return m_liveCount == m_slotLink.size() ? slot : CountBefore(slot); }
    int SlotAtPosition(int position) const;
    // Live slots of the links into or out of a key, in list order.
    void SlotsTo(TaskKey successor, std::vector<int>& slots) const;
    void SlotsFrom(TaskKey predecessor, std::vector<int>& slots) const;
    // Calls visit(slot, other) for the live slots of the links into (or out of) a key, in list
    // order, with the key at the link's other end.
    template <class Visit>
    void ForSlots(TaskKey key, bool into, Visit visit) const;
    const DependencyLink* LinkInSlot(int slot) const { return m_slotLink[static_cast<std::size_t>(slot)]; }
    // Number of live links; the index is in step with a list of that length.
    std::size_t LiveCount() const { return m_liveCount; }
    // Deleted slots outnumber live ones, or the chains of appended links have outgrown the
    // ranges: time to build afresh.
    bool IsSparse() const
    {
        return m_slotLink.size() > 2 * m_liveCount + 1024 || m_slotLink.size() > 2 * m_builtSlots + 1024;
    }
    // Whether the positions were built and kept in step since; once marked stale, the owner
    // builds them afresh before the next use.
    bool PositionsValid() const { return m_positionsValid; }
    void MarkPositionsStale() { m_positionsValid = false; }

private:
    // Fenwick tree over the slots, counting the live ones (kept only once a link is deleted).
    void StartCounting();
    void AddToCount(int slot, int delta);
    int CountBefore(int slot) const;
    int EntryOf(TaskKey key);

    struct SEnd {
        int m_slot;
        TaskKey m_other;
    };
    // One direction: the links into keys (by successor) or out of them (by predecessor).
    struct SByKey {
        std::vector<int> m_first;            // ranges per entry, for slots below m_builtSlots
        std::vector<SEnd> m_ends;            // slot and other end, by entry
        std::vector<int> m_head, m_tail;     // per entry: chain of later slots (-1: none)
        std::vector<int> m_next;             // per slot from m_builtSlots on
    };
    void Chain(SByKey& side, int entry, int slot);

    bool m_positionsValid = false;
    std::vector<DependencyLink*> m_slotLink; // per slot; null once deleted
    std::vector<int> m_liveTree;             // per slot, 1-based Fenwick layout; empty while all live
    std::size_t m_liveCount = 0;
    std::size_t m_builtSlots = 0;            // slots held in the ranges
    std::size_t m_builtEntries = 0;          // entries that have ranges
    CKeyTable<TaskKey> m_entryOfKey;
    SByKey m_to, m_from;
};

template <class Visit>
void CLinkIndex::ForSlots(TaskKey key, bool into, Visit visit) const
{
    const int entry = m_entryOfKey.Find(key);
    if (entry < 0)
        return;
    const SByKey& side = into ? m_to : m_from;
    const std::size_t e = static_cast<std::size_t>(entry);
    if (e < m_builtEntries) {
        // While no link is deleted, every slot is live.
        const bool allLive = m_liveTree.empty();
        for (int k = side.m_first[e]; k < side.m_first[e + 1]; ++k) {
            const SEnd& end = side.m_ends[static_cast<std::size_t>(k)];
            if (allLive || m_slotLink[static_cast<std::size_t>(end.m_slot)])
                visit(end.m_slot, end.m_other);
        }
    }
    for (int slot = side.m_head[e]; slot >= 0; slot = side.m_next[static_cast<std::size_t>(slot) - m_builtSlots]) {
        if (const DependencyLink* link = m_slotLink[static_cast<std::size_t>(slot)])
            visit(slot, into ? link->m_predecessor : link->m_successor);
    }
}
