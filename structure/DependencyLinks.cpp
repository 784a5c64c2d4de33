#include "structure/DependencyLinks.h"

#include "structure/LinkIndex.h"

#include "platform/core/LogTarget.h"

#include <algorithm>
#include <functional>
#include <unordered_map>
#include <unordered_set>

// ---- Lifetime ----------------------------------------------------------------------------

CDependencyLinks::CDependencyLinks() = default;
CDependencyLinks::~CDependencyLinks() = default;
CDependencyLinks::CDependencyLinks(CDependencyLinks&& other) noexcept = default;
CDependencyLinks& CDependencyLinks::operator=(CDependencyLinks&& other) noexcept = default;

CDependencyLinks::CDependencyLinks(const CDependencyLinks& other)
{
    m_links.reserve(other.m_links.size());
    for (const DependencyLink* link : other.m_links)
        m_links.push_back(&m_pool.emplace_back(*link));
}

DependencyLink* CDependencyLinks::NewLink(const DependencyLink& value)
{
    if (m_free.empty())
        return &m_pool.emplace_back(value);
    DependencyLink* link = m_free.back();
    m_free.pop_back();
    *link = value;
    return link;
}

void CDependencyLinks::CompactPool()
{
    if (m_free.size() <= m_links.size() + 1024)
        return;
    std::deque<DependencyLink> pool;
    for (DependencyLink*& link : m_links)
        link = &pool.emplace_back(*link);
    m_pool = std::move(pool);
    m_free.clear();
    Invalidate();
}

CDependencyLinks& CDependencyLinks::operator=(const CDependencyLinks& other)
{
    if (this != &other) {
        CDependencyLinks copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// ---- The lookups kept beside the list ----------------------------------------------------

CLinkIndex& CDependencyLinks::Positions() const
{
    if (!m_index)
        m_index = std::make_unique<CLinkIndex>();
    CLinkIndex& index = *m_index;
    if (!index.m_positionsValid || index.LiveCount() != m_links.size() || index.IsSparse())
        index.BuildPositions(m_links);
    return index;
}

CLinkIndex& CDependencyLinks::Order(const ITaskPlaces& places) const
{
    CLinkIndex& index = Positions();
    // Deleted links may stay in the order (a link less never breaks it), but not too many.
    if (!index.m_orderValid || index.m_orderLinkCount != m_links.size() ||
        index.m_orderEdgeCount > 2 * m_links.size() + 1024)
        index.BuildOrder(m_links, [&places](TaskKey key) {
            // Keys of other plans go before the project's tasks, which follow the outline.
            return static_cast<std::int64_t>(places.TaskPlace(key));
        });
    return index;
}

void CDependencyLinks::Invalidate()
{
    if (m_index) {
        m_index->m_positionsValid = false;
        m_index->m_orderValid = false;
    }
}

// ---- Changing the list -------------------------------------------------------------------

void CDependencyLinks::Add(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
{
    const bool inStep = m_index && m_index->m_positionsValid && m_index->LiveCount() == m_links.size();
    m_links.push_back(NewLink({predecessor, successor, type, lag}));
    if (inStep)
        m_index->AppendLink(m_links.back());
    if (m_index)
        m_index->m_orderValid = false;
}

void CDependencyLinks::AddOrdered(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag,
                                  const ITaskPlaces& places)
{
    CLinkIndex& index = Order(places);
    m_links.push_back(NewLink({predecessor, successor, type, lag}));
    index.AppendLink(m_links.back());
    if (index.AddToOrder(predecessor, successor))
        index.m_orderLinkCount = m_links.size();
    else
        index.m_orderValid = false;
}

void CDependencyLinks::Clear()
{
    m_links.clear();
    m_pool.clear();
    m_free.clear();
    Invalidate();
}

void CDependencyLinks::Truncate(int first)
{
    const int start = std::max(first, 0);
    if (start >= Count())
        return;
    CLinkIndex& index = Positions();
    for (int position = Count() - 1; position >= start; --position) {
        index.RemoveSlot(index.SlotAtPosition(position));
        Release(m_links.back());
        m_links.pop_back();
    }
    // Fewer links keep the order valid.
    if (index.m_orderValid)
        index.m_orderLinkCount = m_links.size();
    CompactPool();
}

void CDependencyLinks::RemoveLinksOf(TaskKey key)
{
    CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(key, slots);
    index.SlotsTo(key, slots);
    if (slots.empty())
        return;
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<int> positions;
    positions.reserve(slots.size());
    for (int slot : slots)
        positions.push_back(index.PositionOfSlot(slot));
    for (int slot : slots)
        index.RemoveSlot(slot);
    // The blocks between deleted positions move down in one pass, keeping list order.
    std::sort(positions.begin(), positions.end());
    auto kept = m_links.begin() + positions.front();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Release(m_links[static_cast<std::size_t>(positions[i])]);
        const auto blockEnd = i + 1 < positions.size() ? m_links.begin() + positions[i + 1] : m_links.end();
        kept = std::move(m_links.begin() + positions[i] + 1, blockEnd, kept);
    }
    m_links.erase(kept, m_links.end());
    if (index.m_orderValid)
        index.m_orderLinkCount = m_links.size();
    CompactPool();
}

namespace {

// The two keys of a link in a fixed order, so that A->B and B->A give the same pair.
std::uint64_t UnorderedPair(TaskKey a, TaskKey b)
{
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

} // namespace

void CDependencyLinks::RemoveDuplicatePairs()
{
    std::unordered_set<std::uint64_t> seen;
    const auto kept = std::remove_if(m_links.begin(), m_links.end(), [&](DependencyLink* link) {
        if (seen.insert(UnorderedPair(link->m_predecessor, link->m_successor)).second)
            return false;
        Release(link);
        return true;
    });
    if (kept == m_links.end())
        return;
    m_links.erase(kept, m_links.end());
    Invalidate();
    CompactPool();
}

void CDependencyLinks::RemapKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    if (!TV_CHECK(oldKeys.size() == newKeys.size()))
        return;
    std::unordered_map<TaskKey, TaskKey> replacement;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        replacement.emplace(oldKeys[i], newKeys[i]);
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    for (const auto& entry : replacement) {
        index.SlotsFrom(entry.first, slots);
        index.SlotsTo(entry.first, slots);
    }
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    for (int slot : slots) {
        DependencyLink& link = *m_links[static_cast<std::size_t>(index.PositionOfSlot(slot))];
        if (const auto it = replacement.find(link.m_predecessor); it != replacement.end())
            link.m_predecessor = it->second;
        if (const auto it = replacement.find(link.m_successor); it != replacement.end())
            link.m_successor = it->second;
    }
    if (!slots.empty())
        Invalidate();
}

void CDependencyLinks::CopyLinksAmong(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
{
    if (!TV_CHECK(oldKeys.size() == newKeys.size()))
        return;
    std::unordered_map<TaskKey, std::size_t> positionOfOld;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        positionOfOld.emplace(oldKeys[i], i);
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    for (const auto& entry : positionOfOld)
        index.SlotsFrom(entry.first, slots);
    std::sort(slots.begin(), slots.end());
    std::vector<DependencyLink> copies;
    for (int slot : slots) {
        const DependencyLink& link = *index.LinkInSlot(slot);
        const auto successor = positionOfOld.find(link.m_successor);
        if (successor == positionOfOld.end())
            continue;
        copies.push_back({newKeys[positionOfOld.at(link.m_predecessor)], newKeys[successor->second], link.m_type,
                          link.m_lag});
    }
    for (const DependencyLink& copy : copies)
        Add(copy.m_predecessor, copy.m_successor, copy.m_type, copy.m_lag);
}

void CDependencyLinks::DuplicateLinksOf(TaskKey oldKey, TaskKey newKey)
{
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(oldKey, slots);
    index.SlotsTo(oldKey, slots);
    std::sort(slots.begin(), slots.end(), std::greater<>());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    std::vector<DependencyLink> copies;
    for (int slot : slots) {
        DependencyLink copy = *index.LinkInSlot(slot);
        if (copy.m_predecessor == oldKey)
            copy.m_predecessor = newKey;
        else
            copy.m_successor = newKey;
        copies.push_back(copy);
    }
    for (const DependencyLink& copy : copies)
        Add(copy.m_predecessor, copy.m_successor, copy.m_type, copy.m_lag);
}

// ---- Queries by key ----------------------------------------------------------------------

void CDependencyLinks::Collect(TaskKey key, bool into, std::vector<int>* positions, std::vector<TaskKey>* others) const
{
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    if (into)
        index.SlotsTo(key, slots);
    else
        index.SlotsFrom(key, slots);
    for (int slot : slots) {
        if (positions)
            positions->push_back(index.PositionOfSlot(slot));
        if (others) {
            const DependencyLink& link = *index.LinkInSlot(slot);
            others->push_back(into ? link.m_predecessor : link.m_successor);
        }
    }
}

void CDependencyLinks::LinksTo(TaskKey successor, std::vector<int>& positions) const
{
    Collect(successor, true, &positions, nullptr);
}

void CDependencyLinks::LinksFrom(TaskKey predecessor, std::vector<int>& positions) const
{
    Collect(predecessor, false, &positions, nullptr);
}

void CDependencyLinks::PredecessorsOf(TaskKey successor, std::vector<TaskKey>& keys) const
{
    Collect(successor, true, nullptr, &keys);
}

void CDependencyLinks::SuccessorsOf(TaskKey predecessor, std::vector<TaskKey>& keys) const
{
    Collect(predecessor, false, nullptr, &keys);
}

bool CDependencyLinks::HasLinks(TaskKey key) const
{
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(key, slots);
    index.SlotsTo(key, slots);
    return !slots.empty();
}

bool CDependencyLinks::Contains(TaskKey predecessor, TaskKey successor) const
{
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(predecessor, slots);
    return std::any_of(slots.begin(), slots.end(),
                       [&](int slot) { return index.LinkInSlot(slot)->m_successor == successor; });
}

bool CDependencyLinks::ContainsPair(TaskKey a, TaskKey b) const { return Contains(a, b) || Contains(b, a); }

bool CDependencyLinks::ContainsLink(TaskKey predecessor, TaskKey successor, std::int16_t type) const
{
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(predecessor, slots);
    return std::any_of(slots.begin(), slots.end(), [&](int slot) {
        const DependencyLink& link = *index.LinkInSlot(slot);
        return link.m_successor == successor && link.m_type == type;
    });
}

// ---- Loops -------------------------------------------------------------------------------

// Placing tasks whose predecessors are all placed, until none is left that can be placed: the
// tasks left over are on a loop or behind one.
bool CDependencyLinks::FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys) const
{
    struct SEnds {
        int predecessor, successor;
        TaskKey predecessorKey, successorKey;
    };
    std::vector<SEnds> ends;
    ends.reserve(m_links.size());
    int placeCount = 0;
    for (const DependencyLink* link : m_links) {
        const int successor = places.TaskPlace(link->m_successor);
        const int predecessor = places.TaskPlace(link->m_predecessor);
        if (successor < 0 || predecessor < 0)
            continue;
        ends.push_back({predecessor, successor, link->m_predecessor, link->m_successor});
        placeCount = std::max(placeCount, std::max(predecessor, successor) + 1);
    }
    std::vector<int> waiting(static_cast<std::size_t>(placeCount), 0);
    std::vector<std::vector<int>> successors(static_cast<std::size_t>(placeCount));
    std::vector<TaskKey> keyOfPlace(static_cast<std::size_t>(placeCount), 0);
    for (const SEnds& end : ends) {
        ++waiting[static_cast<std::size_t>(end.successor)];
        successors[static_cast<std::size_t>(end.predecessor)].push_back(end.successor);
        keyOfPlace[static_cast<std::size_t>(end.predecessor)] = end.predecessorKey;
        keyOfPlace[static_cast<std::size_t>(end.successor)] = end.successorKey;
    }
    std::vector<int> ready;
    for (int i = 0; i < placeCount; ++i) {
        if (waiting[static_cast<std::size_t>(i)] == 0)
            ready.push_back(i);
    }
    while (!ready.empty()) {
        const int placed = ready.back();
        ready.pop_back();
        for (int successor : successors[static_cast<std::size_t>(placed)]) {
            if (--waiting[static_cast<std::size_t>(successor)] == 0)
                ready.push_back(successor);
        }
    }
    keys.clear();
    for (int i = 0; i < placeCount; ++i) {
        if (waiting[static_cast<std::size_t>(i)] > 0)
            keys.push_back(keyOfPlace[static_cast<std::size_t>(i)]);
    }
    return !keys.empty();
}

// A new link closes a loop exactly when its successor already reaches its predecessor through
// tasks of the project. The order of the keys rules most candidates out at once; otherwise the
// search goes only through keys ranked between the two.
bool CDependencyLinks::WouldCloseLoop(TaskKey predecessor, TaskKey successor, const ITaskPlaces& places) const
{
    if (places.TaskPlace(predecessor) < 0 || places.TaskPlace(successor) < 0)
        return false;
    if (predecessor == successor)
        return true;
    const CLinkIndex& index = Order(places);
    std::int64_t target = 0, start = 0;
    // A key in no link neither leads anywhere nor is led to.
    if (!index.RankOf(predecessor, target) || !index.RankOf(successor, start) || start > target)
        return false;
    std::unordered_set<TaskKey> seen{successor};
    std::vector<TaskKey> pending{successor};
    std::vector<int> slots;
    while (!pending.empty()) {
        const TaskKey key = pending.back();
        pending.pop_back();
        slots.clear();
        index.SlotsFrom(key, slots);
        for (int slot : slots) {
            const TaskKey next = index.LinkInSlot(slot)->m_successor;
            if (next == predecessor)
                return true;
            std::int64_t rank = 0;
            if (index.RankOf(next, rank) && rank > target)
                continue;
            if (places.TaskPlace(next) < 0 || !seen.insert(next).second)
                continue;
            pending.push_back(next);
        }
    }
    return false;
}

// ---- Summary links onto detail tasks -----------------------------------------------------

void CDependencyLinks::AppendSummaryCopies(const std::vector<int>& summaryLinks, const std::vector<TaskKey>& leaves,
                                           bool predecessorSide, const ITaskPlaces& places)
{
    // The summary's links as they are now, so that appending cannot move them.
    std::vector<DependencyLink> originals;
    for (int position : summaryLinks)
        originals.push_back(At(position));
    const std::unordered_set<TaskKey> inner(leaves.begin(), leaves.end());
    std::vector<int> slots;
    for (TaskKey leaf : leaves) {
        // A leaf already led (or leading) by another leaf without a lead keeps to that chain.
        const CLinkIndex& index = Positions();
        slots.clear();
        if (predecessorSide)
            index.SlotsTo(leaf, slots);
        else
            index.SlotsFrom(leaf, slots);
        const bool chained = std::any_of(slots.begin(), slots.end(), [&](int slot) {
            const DependencyLink& link = *index.LinkInSlot(slot);
            return inner.count(predecessorSide ? link.m_predecessor : link.m_successor) > 0 &&
                   DurationAmount(link.m_lag) >= 0;
        });
        if (chained)
            continue;
        for (const DependencyLink& original : originals) {
            const TaskKey other = predecessorSide ? original.m_predecessor : original.m_successor;
            if (ContainsPair(leaf, other))
                continue;
            const TaskKey from = predecessorSide ? other : leaf;
            const TaskKey to = predecessorSide ? leaf : other;
            if (WouldCloseLoop(from, to, places))
                continue;
            AddOrdered(from, to, original.m_type, original.m_lag, places);
        }
    }
}

void CDependencyLinks::CopySummaryLinks(TaskKey summary, const std::vector<TaskKey>& leaves,
                                        const ITaskPlaces& places)
{
    std::vector<int> predecessors;
    LinksTo(summary, predecessors);
    if (!predecessors.empty())
        AppendSummaryCopies(predecessors, leaves, true, places);
    std::vector<int> successors;
    LinksFrom(summary, successors);
    if (!successors.empty())
        AppendSummaryCopies(successors, leaves, false, places);
    RemoveLinksOf(summary);
}
