#pragma once

#include "structure/DependencyLink.h"

#include "structure/PointeeIterator.h"
#include "structure/TaskPlaces.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class CLinkIndex;
class CLinkOrder;

// The dependency links of a project in the order they were added, with the lookups that spare a
// scan of the whole list (positions by key). Every question
// about a task's predecessors or successors is answered in list order. The list owns its links (by
// value, in a pool whose places stay put while a link lives, so that the lookups can point at them
// and deleting from the middle of a long list moves only pointers). A copy holds copies of the
// links and builds its own lookups.
class CDependencyLinks
{
public:
    CDependencyLinks();
    CDependencyLinks(const CDependencyLinks& other);
    CDependencyLinks& operator=(const CDependencyLinks& other);
    CDependencyLinks(CDependencyLinks&& other) noexcept;
    CDependencyLinks& operator=(CDependencyLinks&& other) noexcept;
    ~CDependencyLinks();

    // ---- The list ----------------------------------------------------------------------------
    int Count() const { return static_cast<int>(m_links.size()); }
    bool Empty() const { return m_links.empty(); }
    // The link at a position of the list (0 <= position < Count()).
    const DependencyLink& At(int position) const { return *m_links[static_cast<std::size_t>(position)]; }

    // Walks the links in list order.
    using const_iterator = CPointeeIterator<DependencyLink, std::vector<DependencyLink*>::const_iterator>;
    const_iterator begin() const { return const_iterator(m_links.begin()); }
    const_iterator end() const { return const_iterator(m_links.end()); }
    // A number that changes with every change of the list and that no other list shares: equal
    // stamps mean the same list holding the same links.
    std::uint64_t Stamp() const { return m_stamp; }

    // ---- Changing the list -------------------------------------------------------------------
    void Add(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag);
    void Clear();
    // The list becomes these links, in this order.
    void Assign(const std::vector<DependencyLink>& links);
    // Deletes the links from `first` to the end.
    void Truncate(int first);
    // Deletes every link with the key at either end; the others keep their order.
    void RemoveLinksOf(TaskKey key);
    // The same for many keys in one pass over the list (one call per key would move the list's
    // tail once per key).
    void RemoveLinksOf(const std::vector<TaskKey>& keys);
    // Keeps the first link of every pair of keys (A->B and B->A are one pair), deleting the later ones.
    void RemoveDuplicatePairs();
    // Replaces, in every link, each key of the old list by the new key at the same position.
    void RemapKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
    // Gives keys copied together the links their originals have among themselves.
    void CopyLinksAmong(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys);
    // Appends a copy of each of the old key's links with the new key in its place, the latest first.
    void DuplicateLinksOf(TaskKey oldKey, TaskKey newKey);
    // Deletes the links at these positions (ascending) and appends those of `added` in order.
    void Replace(const std::vector<int>& positions, const CDependencyLinks& added);
    // Takes such a replacement back: deletes the last `appended` links and puts `links` back at
    // `positions` (ascending, the positions they had before it). False, the list unchanged, when
    // the positions do not fit the list.
    bool PutBack(int appended, const std::vector<int>& positions, const std::vector<DependencyLink>& links);

    // ---- Queries by key: these append, in list order, to lists they do not clear -------------
    void LinksTo(TaskKey successor, std::vector<int>& positions) const;
    void LinksFrom(TaskKey predecessor, std::vector<int>& positions) const;
    void PredecessorsOf(TaskKey successor, std::vector<TaskKey>& keys) const;
    void SuccessorsOf(TaskKey predecessor, std::vector<TaskKey>& keys) const;
    // Some link has the key at either end.
    bool HasLinks(TaskKey key) const;
    // Some link runs from `predecessor` to `successor`.
    bool Contains(TaskKey predecessor, TaskKey successor) const;
    // Some link joins a and b, in either direction.
    bool ContainsPair(TaskKey a, TaskKey b) const;
    // Some link has exactly this predecessor, successor and type.
    bool ContainsLink(TaskKey predecessor, TaskKey successor, std::int16_t type) const;

    // ---- Loops -------------------------------------------------------------------------------
    // True when the links among the project's tasks hold a loop; `keys` then lists, in outline
    // order, the tasks on a loop or behind one (those that no ordering of the links can place).
    // Links from tasks outside the project hold nothing back.
    bool FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys) const;
    // The same for the list as Replace(leftOut, added) would leave it, without changing it.
    bool FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys, const std::vector<int>& leftOut,
                  const CDependencyLinks& added) const;
    // Ranks under which no link of the whole list (every key, the project's or not) goes down,
    // or null when the list holds a loop. Found by one pass over the list when not known; the
    // knowledge is kept by every change that cannot open a loop (deletions) and by additions whose
    // ranks a search between the link's two ends mends, and dropped by the others.
    const CLinkOrder* OrderWithoutLoops(const ITaskPlaces& places) const;
    // Whether links among the project's tasks lead from `start` to one of `goals` (from one of
    // them to `start` with `backward`). While the ranks are kept, only keys ranked between the
    // start and the farthest goal are visited.
    bool PathAmongTasks(TaskKey start, const std::vector<TaskKey>& goals, bool backward,
                        const ITaskPlaces& places) const;

    // ---- Summary links -----------------------------------------------------------------------
    // Copies the links of the summary onto its detail tasks (`leaves`, in outline order) and then
    // deletes the summary's own links. A detail task already led (or leading) by another of the
    // leaves without a lead keeps to that chain; no copy joins two tasks already joined, and a
    // copy that would close a loop of project tasks (its successor already reaches its
    // predecessor through tasks of the project) is left out. For many summaries in one go, use
    // CSummaryLinkCopier (the same copies).
    void CopySummaryLinks(TaskKey summary, const std::vector<TaskKey>& leaves, const ITaskPlaces& places);

private:
    // The lookups, brought in step with the list before they are used.
    CLinkIndex& Positions() const;
    // The lookups no longer match the list.
    void Invalidate();
    // The list changed: a new stamp. The second form also drops what is known about loops.
    void Changed();
    void ChangedWhole();
    // Deletes the links in these slots of the lookups (ascending, each once).
    void RemoveSlots(const std::vector<int>& slots);
    // The kept ranks after the link from `predecessor` to `successor` was appended.
    void OrderForAddedLink(TaskKey predecessor, TaskKey successor);
    // The kept ranks, or what the whole list tells, from a pass that places the keys in outline
    // order as far as the links allow.
    void FindOrder(const ITaskPlaces& places) const;
    // The links into (or out of) the key in list order: their positions, their other ends.
    void Collect(TaskKey key, bool into, std::vector<int>* positions, std::vector<TaskKey>* others) const;

    // A new link in a free place of the pool; a deleted link's place is free again.
    DependencyLink* NewLink(const DependencyLink& value);
    void Release(DependencyLink* link) { m_free.push_back(link); }
    // Copies the live links into a fresh pool once most of the pool's places are free.
    void CompactPool();

    std::vector<DependencyLink*> m_links;  // the list in order; each link lives in m_pool
    std::deque<DependencyLink> m_pool;     // owns the links: a link keeps its place while it lives
    std::vector<DependencyLink*> m_free;   // places in m_pool of deleted links
    mutable std::unique_ptr<CLinkIndex> m_index;
    std::uint64_t m_stamp;
    // What is known about loops among all keys of the list, with the ranks while it has none.
    enum class ELoops { Unknown, None, Some };
    mutable ELoops m_loops = ELoops::Unknown;
    mutable std::unique_ptr<CLinkOrder> m_order;
};
