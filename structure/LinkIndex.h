#pragma once

#include "structure/DependencyLink.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Lookups that spare the records a scan of the whole link list: the positions of the links by
// predecessor and by successor key, and an order of the keys in which every link runs forward
// (loops folded into one place), so that most "can this task reach that one" questions are
// answered without a search. CDependencyLinks keeps it in step with its list; the index points
// at the list's links and owns none.
class CLinkIndex
{
public:
    // ---- Positions by key ----------------------------------------------------------------
    // Every link added gets the next slot number, so slots keep list order; a slot's position
    // in the list is the number of live slots before it.
    void BuildPositions(const std::vector<DependencyLink*>& links);
    // The link, now the last of the list, was appended.
    void AppendLink(DependencyLink* link);
    // The link in this slot was deleted from the list.
    void RemoveSlot(int slot);
    int PositionOfSlot(int slot) const;
    int SlotAtPosition(int position) const;
    // Live slots of the links into or out of a key, in list order.
    void SlotsTo(TaskKey successor, std::vector<int>& slots) const;
    void SlotsFrom(TaskKey predecessor, std::vector<int>& slots) const;
    const DependencyLink* LinkInSlot(int slot) const { return m_slotLink[static_cast<std::size_t>(slot)]; }
    // Number of live links; the index is in step with a list of that length.
    std::size_t LiveCount() const { return m_liveCount; }
    // Deleted slots outnumber live ones: time to build afresh.
    bool IsSparse() const { return m_slotLink.size() > 2 * m_liveCount + 1024; }
    bool m_positionsValid = false;

    // ---- Order of the keys ---------------------------------------------------------------
    // Groups the keys of the links into strongly connected parts and ranks those parts so that
    // every link runs from a lower to a higher rank or stays inside one part. Among the parts
    // free to go next, the one whose key has the lowest `place` goes first, so that an order
    // close to the outline leaves little to re-rank when links are added.
    void BuildOrder(const std::vector<DependencyLink*>& links,
                    const std::function<std::int64_t(TaskKey)>& place);
    // Takes a link from -> to into the order, re-ranking the parts between the two when the
    // link runs backwards. False when the link would close a loop among the ranked keys; the
    // order must then be rebuilt before it is used again.
    bool AddToOrder(TaskKey from, TaskKey to);
    // Rank of the key's part; false when the key is in no link the order knows.
    bool RankOf(TaskKey key, std::int64_t& rank) const;
    bool m_orderValid = false;
    std::size_t m_orderLinkCount = 0;
    // Links taken into the order, including ones since removed from the list.
    std::size_t m_orderEdgeCount = 0;

private:
    void LiveSlots(const std::vector<int>* slots, std::vector<int>& out) const;
    // Fenwick tree over the slots, counting the live ones.
    void AddToCount(int slot, int delta);
    int CountBefore(int slot) const;

    std::vector<DependencyLink*> m_slotLink;  // per slot; null once deleted
    std::vector<int> m_liveTree;              // per slot, 1-based Fenwick layout
    std::size_t m_liveCount = 0;
    std::unordered_map<TaskKey, std::vector<int>> m_slotsBySuccessor, m_slotsByPredecessor;

    int NodeOf(TaskKey key) const;
    int AddNode(TaskKey key, std::int64_t rank);
    // Parts reachable from `start` (forward) or reaching it (backward) whose ranks lie strictly
    // between the bounds; false when the search meets the part `stop`.
    bool CollectParts(int start, bool forward, std::int64_t low, std::int64_t high, int stop,
                      std::vector<int>& parts);

    std::unordered_map<TaskKey, int> m_nodeOfKey;
    std::vector<std::vector<int>> m_out, m_in; // per node
    std::vector<int> m_partOf;                 // per node
    std::vector<std::int64_t> m_rank;          // per part
    std::vector<std::vector<int>> m_members;   // per part
    std::vector<std::uint32_t> m_seen;         // per part: search stamp
    std::uint32_t m_stamp = 0;
    std::int64_t m_lowestRank = 0, m_highestRank = -1;
};
