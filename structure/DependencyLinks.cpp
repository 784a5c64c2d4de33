#include "structure/DependencyLinks.h"

#include "structure/KeyTable.h"
#include "structure/LinkIndex.h"
#include "structure/SummaryLinkCopier.h"

#include "platform/LogTarget.h"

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
    if (!index.PositionsValid() || index.LiveCount() != m_links.size() || index.IsSparse())
        index.BuildPositions(m_links);
    return index;
}

void CDependencyLinks::Invalidate()
{
    if (m_index)
        m_index->MarkPositionsStale();
}

// ---- Changing the list -------------------------------------------------------------------

void CDependencyLinks::Add(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
{
    const bool inStep = m_index && m_index->PositionsValid() && m_index->LiveCount() == m_links.size();
    m_links.push_back(NewLink({predecessor, successor, type, lag}));
    if (inStep)
        m_index->AppendLink(m_links.back());
}

void CDependencyLinks::Clear()
{
    m_links.clear();
    m_pool.clear();
    m_free.clear();
    Invalidate();
}

void CDependencyLinks::Assign(const std::vector<DependencyLink>& links)
{
    Clear();
    m_links.reserve(links.size());
    for (const DependencyLink& link : links)
        m_links.push_back(&m_pool.emplace_back(link));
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
    index.ForSlots(key, into, [&](int slot, TaskKey other) {
        if (positions)
            positions->push_back(index.PositionOfSlot(slot));
        if (others)
            others->push_back(other);
    });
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
    bool found = false;
    index.ForSlots(key, false, [&found](int, TaskKey) { found = true; });
    if (!found)
        index.ForSlots(key, true, [&found](int, TaskKey) { found = true; });
    return found;
}

bool CDependencyLinks::Contains(TaskKey predecessor, TaskKey successor) const
{
    const CLinkIndex& index = Positions();
    bool found = false;
    index.ForSlots(predecessor, false, [&](int, TaskKey other) { found = found || other == successor; });
    return found;
}

bool CDependencyLinks::ContainsPair(TaskKey a, TaskKey b) const { return Contains(a, b) || Contains(b, a); }

bool CDependencyLinks::ContainsLink(TaskKey predecessor, TaskKey successor, std::int16_t type) const
{
    const CLinkIndex& index = Positions();
    bool found = false;
    index.ForSlots(predecessor, false, [&](int slot, TaskKey) {
        const DependencyLink& link = *index.LinkInSlot(slot);
        found = found || (link.m_successor == successor && link.m_type == type);
    });
    return found;
}

// ---- Loops -------------------------------------------------------------------------------

// Placing tasks whose predecessors are all placed, until none is left that can be placed: the
// tasks left over are on a loop or behind one.
bool CDependencyLinks::FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys) const
{
    // The places come from one table; the graph is held by place in two arrays.
    CPlaceLookup placeOf(places);
    std::vector<std::pair<int, int>> ends;
    ends.reserve(m_links.size());
    int placeCount = 0;
    for (const DependencyLink* link : m_links) {
        const int successor = placeOf.PlaceOf(link->m_successor);
        const int predecessor = placeOf.PlaceOf(link->m_predecessor);
        if (successor < 0 || predecessor < 0)
            continue;
        ends.emplace_back(predecessor, successor);
        placeCount = std::max(placeCount, std::max(predecessor, successor) + 1);
    }
    const std::size_t count = static_cast<std::size_t>(placeCount);
    std::vector<int> waiting(count, 0), first(count + 1, 0);
    std::vector<TaskKey> keyOfPlace(count, 0);
    for (const auto& [predecessor, successor] : ends) {
        ++waiting[static_cast<std::size_t>(successor)];
        ++first[static_cast<std::size_t>(predecessor) + 1];
    }
    for (std::size_t i = 0; i < count; ++i)
        first[i + 1] += first[i];
    std::vector<int> successors(ends.size()), next(first.begin(), first.end() - 1);
    for (const auto& [predecessor, successor] : ends)
        successors[static_cast<std::size_t>(next[static_cast<std::size_t>(predecessor)]++)] = successor;
    for (const DependencyLink* link : m_links) {
        // Found again in the table: no second question to the places.
        for (TaskKey key : {link->m_predecessor, link->m_successor}) {
            const int place = placeOf.PlaceOf(key);
            if (place >= 0 && place < placeCount)
                keyOfPlace[static_cast<std::size_t>(place)] = key;
        }
    }
    std::vector<int> ready;
    for (std::size_t i = 0; i < count; ++i) {
        if (waiting[i] == 0)
            ready.push_back(static_cast<int>(i));
    }
    while (!ready.empty()) {
        const std::size_t placed = static_cast<std::size_t>(ready.back());
        ready.pop_back();
        for (int k = first[placed]; k < first[placed + 1]; ++k) {
            const int successor = successors[static_cast<std::size_t>(k)];
            if (--waiting[static_cast<std::size_t>(successor)] == 0)
                ready.push_back(successor);
        }
    }
    keys.clear();
    for (std::size_t i = 0; i < count; ++i) {
        if (waiting[i] > 0)
            keys.push_back(keyOfPlace[i]);
    }
    return !keys.empty();
}

// ---- Summary links onto detail tasks -----------------------------------------------------

void CDependencyLinks::CopySummaryLinks(TaskKey summary, const std::vector<TaskKey>& leaves,
                                        const ITaskPlaces& places)
{
    if (!HasLinks(summary))
        return;
    CSummaryLinkCopier copier(*this, places);
    copier.Copy(summary, leaves);
    copier.Finish();
}
