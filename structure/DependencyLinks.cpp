/*
 * Keeps an ordered list of links between task keys and answers which keys lead to which, whether
 * the links loop, and whether a path joins two keys. The order is a vector of pointers into a
 * pool, so edits move pointers and not links. An edit changes that vector, brings the key lookups
 * in step or marks them stale, takes a new stamp and adjusts what is known about loops. Key
 * queries go through Positions(), which repairs stale lookups first. Loop knowledge is found on
 * demand; while it says None, m_order holds ranks that later additions mend.
 */
#include "structure/DependencyLinks.h"

#include "structure/KeyTable.h"
#include "structure/LinkIndex.h"
#include "structure/LinkOrder.h"
#include "structure/SummaryLinkCopier.h"

#include "platform/LogTarget.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <functional>
#include <queue>
#include <unordered_map>
#include <unordered_set>

// ---- Lifetime ----------------------------------------------------------------------------

namespace {

// Stamps are unique in the process: a list taking another's place never shows an old stamp.
std::uint64_t NextStamp()
{
    // Relaxed ordering is enough: the counter has to hand out distinct numbers, not order other
    // memory. Counting starts at 1.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace

CDependencyLinks::CDependencyLinks() : m_stamp(NextStamp()) {}
// Defined here because the header only declares CLinkIndex and CLinkOrder, and unique_ptr needs
// the complete types to delete them.
CDependencyLinks::~CDependencyLinks() = default;

// Moving a deque keeps its elements where they are, so the moved pointers in m_links, m_free and
// the lookups still point at live links. The stamp travels with the contents it describes.
CDependencyLinks::CDependencyLinks(CDependencyLinks&& other) noexcept
    : m_links(std::move(other.m_links)), m_pool(std::move(other.m_pool)), m_free(std::move(other.m_free)),
      m_index(std::move(other.m_index)), m_stamp(other.m_stamp), m_loops(other.m_loops),
      m_order(std::move(other.m_order))
{
    // A moved-from container is valid but its contents are unspecified, so the three are emptied
    // explicitly. The source then takes a fresh stamp, since its old one now belongs to this list.
    other.m_links.clear();
    other.m_pool.clear();
    other.m_free.clear();
    other.ChangedWhole();
}

CDependencyLinks& CDependencyLinks::operator=(CDependencyLinks&& other) noexcept
{
    // Without this test, a list moved onto itself would be emptied by the clearing below.
    if (this != &other) {
        m_links = std::move(other.m_links);
        m_pool = std::move(other.m_pool);
        m_free = std::move(other.m_free);
        m_index = std::move(other.m_index);
        m_stamp = other.m_stamp;
        m_loops = other.m_loops;
        m_order = std::move(other.m_order);
        other.m_links.clear();
        other.m_pool.clear();
        other.m_free.clear();
        other.m_index.reset();
        other.ChangedWhole();
    }
    return *this;
}

// The pointers of the other list lead into its own pool, so each link is copied into this pool and
// its new address is stored. Adding at the end of a deque never moves existing elements. Free
// places are not copied, and loop knowledge starts as Unknown.
CDependencyLinks::CDependencyLinks(const CDependencyLinks& other) : m_stamp(NextStamp())
{
    m_links.reserve(other.m_links.size());
    for (const DependencyLink* link : other.m_links)
        m_links.push_back(&m_pool.emplace_back(*link));
}

// For deletions: ranks that suit all the links also suit fewer of them, so None and m_order stay.
// Changes that alter keys or swap the contents need ChangedWhole().
void CDependencyLinks::Changed()
{
    m_stamp = NextStamp();
    // Deleting links opens no loop; one that was there may be gone.
    if (m_loops == ELoops::Some)
        m_loops = ELoops::Unknown;
}

void CDependencyLinks::ChangedWhole()
{
    m_stamp = NextStamp();
    m_loops = ELoops::Unknown;
    m_order.reset();
}

// Reuses the place freed last before the pool grows. The whole value is overwritten, so nothing of
// the deleted link remains.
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
    // The margin of 1024 keeps small lists from being copied again and again. With 3000 live
    // links, the pool is rebuilt once more than 4024 places are free.
    if (m_free.size() <= m_links.size() + 1024)
        return;
    std::deque<DependencyLink> pool;
    // The old pool must live until each link has been read from it, so it is replaced after this
    // loop. The new pool holds the links in list order.
    for (DependencyLink*& link : m_links)
        link = &pool.emplace_back(*link);
    m_pool = std::move(pool);
    m_free.clear();
    // Each link has a new address, so lookups that point at links must be rebuilt. Keys and order
    // are the same, so the stamp and the ranks stay.
    Invalidate();
}

CDependencyLinks& CDependencyLinks::operator=(const CDependencyLinks& other)
{
    if (this != &other) {
        // The copy is complete before this list is touched, so an exception while copying leaves
        // the list as it was. The copy also brings its own new stamp.
        CDependencyLinks copy(other);
        *this = std::move(copy);
    }
    return *this;
}

// ---- The lookups kept beside the list ----------------------------------------------------

CLinkIndex& CDependencyLinks::Positions() const
{
    // Built at first use, so a list that is filled but not queried pays nothing. Const queries may
    // therefore write m_index.
    if (!m_index)
        m_index = std::make_unique<CLinkIndex>();
    CLinkIndex& index = *m_index;
    // The count test catches links appended while the lookups were out of step, which Add() leaves
    // to this rebuild. A rebuild may number the slots anew, so slot numbers must not be kept
    // across a change of the list.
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
    // Has to be read before the link is appended, because afterwards the two counts would differ
    // by one. Lookups that are behind already are left for Positions() to rebuild.
    const bool inStep = m_index && m_index->PositionsValid() && m_index->LiveCount() == m_links.size();
    m_links.push_back(NewLink({predecessor, successor, type, lag}));
    if (inStep)
        m_index->AppendLink(m_links.back());
    // Changed() would not do here: it turns Some into Unknown, but an added link cannot remove a
    // loop. The link must already be in the list, since the search for new ranks walks the
    // lookups.
    m_stamp = NextStamp();
    // A loop the list holds stays; ranks are mended or dropped.
    if (m_loops == ELoops::None)
        OrderForAddedLink(predecessor, successor);
}

void CDependencyLinks::Clear()
{
    // The pointers in m_links and m_free lead into the pool, so all three are emptied together.
    m_links.clear();
    m_pool.clear();
    m_free.clear();
    Invalidate();
    ChangedWhole();
}

void CDependencyLinks::Assign(const std::vector<DependencyLink>& links)
{
    // The stamp and the loop state set by Clear() also cover the links added below. The lookups
    // stay marked stale, so the next query builds them from the finished list.
    Clear();
    m_links.reserve(links.size());
    for (const DependencyLink& link : links)
        m_links.push_back(&m_pool.emplace_back(link));
}

void CDependencyLinks::Truncate(int first)
{
    // A negative `first` deletes the whole list; one at or past the end changes nothing, not even
    // the stamp.
    const int start = std::max(first, 0);
    if (start >= Count())
        return;
    CLinkIndex& index = Positions();
    // Going from the end keeps the remaining positions valid. With 5 links and `first` 3, position
    // 4 goes, then 3. Lookups and list shrink together, so their counts agree afterwards.
    for (int position = Count() - 1; position >= start; --position) {
        index.RemoveSlot(index.SlotAtPosition(position));
        Release(m_links.back());
        m_links.pop_back();
    }
    Changed();
    CompactPool();
}

void CDependencyLinks::RemoveLinksOf(TaskKey key)
{
    CLinkIndex& index = Positions();
    std::vector<int> slots;
    index.SlotsFrom(key, slots);
    index.SlotsTo(key, slots);
    // A link from the key to itself is found in both directions. RemoveSlots() needs each slot
    // once: released twice, a place in the pool would later be given to two links.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    RemoveSlots(slots);
}

void CDependencyLinks::RemoveLinksOf(const std::vector<TaskKey>& keys)
{
    CLinkIndex& index = Positions();
    std::vector<int> slots;
    for (const TaskKey key : keys) {
        index.SlotsFrom(key, slots);
        index.SlotsTo(key, slots);
    }
    // A link between two of the given keys is found from either end, and a key given twice finds
    // its links twice, so repeats are dropped here.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    RemoveSlots(slots);
}

void CDependencyLinks::Replace(const std::vector<int>& positions, const CDependencyLinks& added)
{
    if (!positions.empty()) {
        // Positions shift as links go, so all of them are turned into slots before the first
        // deletion. The slots hold until RemoveSlots() uses them because the list does not change
        // in between.
        const CLinkIndex& index = Positions();
        std::vector<int> slots;
        slots.reserve(positions.size());
        for (int position : positions)
            slots.push_back(index.SlotAtPosition(position));
        RemoveSlots(slots);
    }
    for (const DependencyLink& link : added)
        Add(link.m_predecessor, link.m_successor, link.m_type, link.m_lag);
}

// The links put back stand between others, where no slot of the lookups can go: the lookups are
// built afresh at their next use. The ranks are mended link by link, as for an appended one.
bool CDependencyLinks::PutBack(int appended, const std::vector<int>& positions,
                               const std::vector<DependencyLink>& links)
{
    // The links that stood before the appended ones. If Replace() took 2 links out of 5 and
    // appended 2, the list has 5 again, `appended` is 2 and `kept` is 3.
    const int kept = Count() - appended;
    if (appended < 0 || kept < 0 || positions.size() != links.size())
        return false;
    // Positions must climb strictly and stay below the final length. Together these bounds ensure
    // that the merge below never asks for more kept links than there are. All tests come before
    // the first change, so a refusal leaves the list alone.
    for (std::size_t i = 0; i < positions.size(); ++i) {
        if (positions[i] < (i == 0 ? 0 : positions[i - 1] + 1) ||
            positions[i] >= kept + static_cast<int>(links.size()))
            return false;
    }
    // The places are released while m_links still names them. NewLink() below may take them again
    // at once.
    for (int position = Count() - 1; position >= kept; --position)
        Release(m_links[static_cast<std::size_t>(position)]);
    m_links.resize(static_cast<std::size_t>(kept));
    std::vector<DependencyLink*> merged;
    merged.reserve(m_links.size() + links.size());
    auto next = m_links.begin();
    // Kept links fill the gaps before each position. With a, b, c kept and x, y for positions 1
    // and 3, the result is a, x, b, y, c.
    for (std::size_t i = 0; i < links.size(); ++i) {
        while (merged.size() < static_cast<std::size_t>(positions[i]))
            merged.push_back(*next++);
        merged.push_back(NewLink(links[i]));
    }
    merged.insert(merged.end(), next, m_links.end());
    m_links.swap(merged);
    // Must come before the ranks are mended, because that search asks Positions() for lookups that
    // include the links put back.
    Invalidate();
    m_stamp = NextStamp();
    // Mending stops once the state is no longer None, because m_order is then gone and
    // OrderForAddedLink() reads it without a test.
    for (const DependencyLink& link : links) {
        if (m_loops != ELoops::None)
            break;
        OrderForAddedLink(link.m_predecessor, link.m_successor);
    }
    CompactPool();
    return true;
}

void CDependencyLinks::RemoveSlots(const std::vector<int>& slots)
{
    if (slots.empty())
        return;
    // All positions are read before any slot is removed, so they describe m_links as it still
    // stands.
    CLinkIndex& index = Positions();
    std::vector<int> positions;
    positions.reserve(slots.size());
    for (int slot : slots)
        positions.push_back(index.PositionOfSlot(slot));
    for (int slot : slots)
        index.RemoveSlot(slot);
    // The blocks between deleted positions move down in one pass, keeping list order.
    std::sort(positions.begin(), positions.end());
    // `kept` is where the next surviving block goes. For a to f with positions 1 and 3 deleted, c
    // moves to 1, e and f move to 2 and 3, and the list is cut at 4. Writing stays behind the next
    // deleted position, so each pointer is still intact when it is released.
    auto kept = m_links.begin() + positions.front();
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Release(m_links[static_cast<std::size_t>(positions[i])]);
        const auto blockEnd = i + 1 < positions.size() ? m_links.begin() + positions[i + 1] : m_links.end();
        kept = std::move(m_links.begin() + positions[i] + 1, blockEnd, kept);
    }
    m_links.erase(kept, m_links.end());
    Changed();
    CompactPool();
}

namespace {

// The two keys of a link in a fixed order, so that A->B and B->A give the same pair.
std::uint64_t UnorderedPair(TaskKey a, TaskKey b)
{
    // Keys 7 and 3 give the same number as 3 and 7: the smaller key in the upper half, the larger
    // in the lower. This keeps different pairs apart as long as a key fits in 32 bits.
    if (a > b)
        std::swap(a, b);
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

} // namespace

void CDependencyLinks::RemoveDuplicatePairs()
{
    std::unordered_set<std::uint64_t> seen;
    // Type and lag play no part: a second link between the same two keys goes even if it differs
    // in both. Release() only notes the place as free, so the pool does not change while the
    // pointers are being moved.
    const auto kept = std::remove_if(m_links.begin(), m_links.end(), [&](DependencyLink* link) {
        if (seen.insert(UnorderedPair(link->m_predecessor, link->m_successor)).second)
            return false;
        Release(link);
        return true;
    });
    // Without duplicates, the stamp and the lookups stay as they are.
    if (kept == m_links.end())
        return;
    m_links.erase(kept, m_links.end());
    Invalidate();
    Changed();
    CompactPool();
}

void CDependencyLinks::RemapKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
{
    if (!TV_CHECK(oldKeys.size() == newKeys.size()))
        return;
    // When an old key is given twice, emplace keeps the first pairing.
    std::unordered_map<TaskKey, TaskKey> replacement;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        replacement.emplace(oldKeys[i], newKeys[i]);
    const CLinkIndex& index = Positions();
    std::vector<int> slots;
    for (const auto& entry : replacement) {
        index.SlotsFrom(entry.first, slots);
        index.SlotsTo(entry.first, slots);
    }
    // The map yields keys in no set order, and a link can be found from both ends. After this,
    // each link is rewritten once.
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    // All links were collected under their old keys, and each end is looked up once, so keys can
    // trade places: with 1 to 2 and 2 to 1, the link 1->2 becomes 2->1 and is not changed back.
    for (int slot : slots) {
        DependencyLink& link = *m_links[static_cast<std::size_t>(index.PositionOfSlot(slot))];
        if (const auto it = replacement.find(link.m_predecessor); it != replacement.end())
            link.m_predecessor = it->second;
        if (const auto it = replacement.find(link.m_successor); it != replacement.end())
            link.m_successor = it->second;
    }
    if (!slots.empty()) {
        // Positions are unchanged, but the lookups still file these links under the old keys. New
        // keys may coincide with others in the list and close a loop, so ranks are dropped too.
        Invalidate();
        ChangedWhole();
    }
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
    // Brings the links back into list order after the unordered map. No repeats can arise, since
    // each link has one predecessor and each key is asked once.
    std::sort(slots.begin(), slots.end());
    // Copies are gathered before any is added, because Add() changes the list and may rebuild the
    // lookups, which would spoil the slots still to be read.
    std::vector<DependencyLink> copies;
    for (int slot : slots) {
        const DependencyLink& link = *index.LinkInSlot(slot);
        const auto successor = positionOfOld.find(link.m_successor);
        // A link that leaves the copied group is not taken over. With old keys 1, 2 and new keys
        // 11, 12, the link 1->2 gives 11->12, while 1->3 gives nothing.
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
    // Descending slots give the latest link first. For old key 4 and new key 9, a list holding
    // 4->7 and later 2->4 gains 2->9, then 9->7.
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
    // A null list means the caller does not want that answer, which also spares turning slots into
    // positions.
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
    // The earlier result is kept in the test, so a later link to another key cannot undo a match.
    index.ForSlots(predecessor, false, [&](int, TaskKey other) { found = found || other == successor; });
    return found;
}

bool CDependencyLinks::ContainsPair(TaskKey a, TaskKey b) const { return Contains(a, b) || Contains(b, a); }

// The lag is not compared: a link with the same ends and type counts even if its lag differs.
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

namespace {

// Placing tasks whose predecessors are all placed, until none is left that can be placed: the
// tasks left over are on a loop or behind one. `links` holds pointers to the links to check.
template <class Links>
bool FindLoopAmong(const Links& links, const ITaskPlaces& places, std::vector<TaskKey>& keys)
{
    // The places come from one table; the graph is held by place in two arrays.
    CPlaceLookup placeOf(places);
    std::vector<std::pair<int, int>> ends;
    ends.reserve(links.size());
    int placeCount = 0;
    // Links with an end outside the project are passed over, so they never make a task wait.
    // placeCount ends one above the highest place used.
    for (const DependencyLink* link : links) {
        const int successor = placeOf.PlaceOf(link->m_successor);
        const int predecessor = placeOf.PlaceOf(link->m_predecessor);
        if (successor < 0 || predecessor < 0)
            continue;
        ends.emplace_back(predecessor, successor);
        placeCount = std::max(placeCount, std::max(predecessor, successor) + 1);
    }
    const std::size_t count = static_cast<std::size_t>(placeCount);
    // `waiting` counts the links into each place; `first` becomes the start of each place's run in
    // `successors`. For 0->1, 0->2 and 1->2, `waiting` is 0, 1, 2 and `first` ends as 0, 2, 3, 3.
    std::vector<int> waiting(count, 0), first(count + 1, 0);
    std::vector<TaskKey> keyOfPlace(count, 0);
    for (const auto& [predecessor, successor] : ends) {
        ++waiting[static_cast<std::size_t>(successor)];
        ++first[static_cast<std::size_t>(predecessor) + 1];
    }
    for (std::size_t i = 0; i < count; ++i)
        first[i + 1] += first[i];
    // `next` is a copy that moves on as the runs are filled; `first` must stay unchanged to bound
    // the runs when they are read.
    std::vector<int> successors(ends.size()), next(first.begin(), first.end() - 1);
    for (const auto& [predecessor, successor] : ends)
        successors[static_cast<std::size_t>(next[static_cast<std::size_t>(predecessor)]++)] = successor;
    for (const DependencyLink* link : links) {
        // Found again in the table: no second question to the places.
        for (TaskKey key : {link->m_predecessor, link->m_successor}) {
            const int place = placeOf.PlaceOf(key);
            // The upper bound is needed because a link passed over above may have one end in the
            // project, at a place beyond those counted.
            if (place >= 0 && place < placeCount)
                keyOfPlace[static_cast<std::size_t>(place)] = key;
        }
    }
    std::vector<int> ready;
    for (std::size_t i = 0; i < count; ++i) {
        if (waiting[i] == 0)
            ready.push_back(static_cast<int>(i));
    }
    // Parallel links are counted as often as they are listed, so the count still reaches zero. A
    // task linked to itself never gets there and is reported. The order of taking does not affect
    // which tasks are left.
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


// The answer for a key reached: Skip does not walk on from it, Take keeps it and walks on, Stop
// ends the walk.
enum class EStep { Skip, Take, Stop };

// Walks from `start` along the links (against them with `backward`) to the keys that `admit`
// takes, each key asked once; `admit` may stop the walk. The keys taken, start first, are left in
// `keys`; false when the walk was stopped.
template <class Admit>
bool WalkLinks(const CLinkIndex& index, TaskKey start, bool backward, std::vector<TaskKey>& keys, Admit admit)
{
    // `keys` is both the result and the queue still to be walked. The start is marked as seen, so
    // `admit` is never asked about it, even when a loop leads back.
    CKeyTable<TaskKey> seen;
    keys.assign(1, start);
    seen.Insert(start, 0);
    bool stopped = false;
    for (std::size_t next = 0; next < keys.size() && !stopped; ++next) {
        index.ForSlots(keys[next], backward, [&](int, TaskKey other) {
            if (stopped || seen.Find(other) >= 0)
                return;
            // Marked before `admit` answers, so a skipped key is not asked again when another link
            // reaches it.
            seen.Insert(other, 0);
            switch (admit(other)) {
            case EStep::Skip: break;
            case EStep::Take: keys.push_back(other); break;
            case EStep::Stop: stopped = true; break;
            }
        });
    }
    return !stopped;
}

// Past this many keys a search that mends the ranks after an added link gives up, and the next
// question about loops makes one pass over the whole list instead.
constexpr std::size_t kMendLimit = 1u << 16;

} // namespace

bool CDependencyLinks::FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys) const
{
    return FindLoopAmong(m_links, places, keys);
}

bool CDependencyLinks::FindLoop(const ITaskPlaces& places, std::vector<TaskKey>& keys,
                                const std::vector<int>& leftOut, const CDependencyLinks& added) const
{
    // Builds a list of pointers only; no link is copied. `leftOut` must be ascending because it is
    // read in step with the positions: with 5 links and 1, 3 left out, the links at 0, 2 and 4
    // remain, followed by the added ones.
    std::vector<const DependencyLink*> links;
    links.reserve(m_links.size() + added.m_links.size());
    auto skip = leftOut.begin();
    for (std::size_t position = 0; position < m_links.size(); ++position) {
        bool left = false;
        while (skip != leftOut.end() && static_cast<std::size_t>(*skip) <= position)
            left = static_cast<std::size_t>(*skip++) == position || left;
        if (!left)
            links.push_back(m_links[position]);
    }
    links.insert(links.end(), added.m_links.begin(), added.m_links.end());
    return FindLoopAmong(links, places, keys);
}

// The list owns the ranks returned, and a later change may drop or alter them, so the pointer
// should not be kept across one. `places` is read only when the ranks have to be found.
const CLinkOrder* CDependencyLinks::OrderWithoutLoops(const ITaskPlaces& places) const
{
    if (m_loops == ELoops::Unknown)
        FindOrder(places);
    return m_loops == ELoops::None ? m_order.get() : nullptr;
}

// Ranking keys whose predecessors are all ranked; among those ready, the one first in the outline
// (keys of other plans after the outline's). A plan whose links follow its outline gets ranks in
// outline order, so that a new link to a later task needs no search at all.
void CDependencyLinks::FindOrder(const ITaskPlaces& places) const
{
    // Keys get numbers from 0 in order of first appearance, so that plain arrays can hold the
    // graph. A number equal to the size of keyOf marks a new key.
    CKeyTable<TaskKey> numberOf;
    std::vector<TaskKey> keyOf;
    numberOf.Reserve(m_links.size());
    const auto number = [&](TaskKey key) {
        const int n = numberOf.Insert(key, static_cast<int>(keyOf.size()));
        if (static_cast<std::size_t>(n) == keyOf.size())
            keyOf.push_back(key);
        return static_cast<std::size_t>(n);
    };
    std::vector<std::pair<std::size_t, std::size_t>> ends;
    ends.reserve(m_links.size());
    for (const DependencyLink* link : m_links) {
        const std::size_t predecessor = number(link->m_predecessor);
        ends.emplace_back(predecessor, number(link->m_successor));
    }
    const std::size_t count = keyOf.size();
    std::vector<int> waiting(count, 0), first(count + 1, 0);
    for (const auto& [predecessor, successor] : ends) {
        ++waiting[successor];
        ++first[predecessor + 1];
    }
    for (std::size_t i = 0; i < count; ++i)
        first[i + 1] += first[i];
    std::vector<std::size_t> successors(ends.size());
    std::vector<int> next(first.begin(), first.end() - 1);
    for (const auto& [predecessor, successor] : ends)
        successors[static_cast<std::size_t>(next[predecessor]++)] = successor;

    CPlaceLookup placeOf(places);
    using SReady = std::pair<std::int64_t, std::size_t>; // outline place, key number
    std::vector<SReady> start;
    for (std::size_t n = 0; n < count; ++n) {
        if (waiting[n] == 0) {
            const int place = placeOf.PlaceOf(keyOf[n]);
            // Adding INT_MAX sorts keys without a place behind those with one, by key among
            // themselves. Place 12 sorts as 12, and an outside key 40 as INT_MAX + 40.
            start.emplace_back(place >= 0 ? place : std::int64_t{INT_MAX} + keyOf[n], n);
        }
    }
    std::priority_queue<SReady, std::vector<SReady>, std::greater<>> ready(std::greater<>(), std::move(start));
    auto order = std::make_unique<CLinkOrder>();
    order->Reserve(count);
    std::size_t ranked = 0;
    while (!ready.empty()) {
        const std::size_t n = ready.top().second;
        ready.pop();
        // A key is taken after all its predecessors, and each takes the highest rank so far, so
        // every link climbs.
        order->RankAboveAll(keyOf[n]);
        ++ranked;
        for (int k = first[n]; k < first[n + 1]; ++k) {
            const std::size_t successor = successors[static_cast<std::size_t>(k)];
            if (--waiting[successor] == 0) {
                const int place = placeOf.PlaceOf(keyOf[successor]);
                ready.emplace(place >= 0 ? place : std::int64_t{INT_MAX} + keyOf[successor], successor);
            }
        }
    }
    // Keys on a loop or behind one never become ready. With 1->2 and 2->1, none is ranked out of
    // 2. An empty list ranks 0 of 0 and counts as free of loops, with an empty but non-null order.
    if (ranked < count) {
        m_loops = ELoops::Some;
        m_order.reset();
        return;
    }
    m_loops = ELoops::None;
    m_order = std::move(order);
}

// A link against the ranks closes a loop exactly when its successor leads to its predecessor;
// otherwise the keys the successor leads to that rank below the predecessor, and the keys leading
// to the predecessor that rank above the successor, share out the ranks they hold between them,
// the predecessor's side first, each side keeping its own order.
void CDependencyLinks::OrderForAddedLink(TaskKey predecessor, TaskKey successor)
{
    CLinkOrder& order = *m_order;
    const int from = order.RankOf(predecessor);
    const int to = order.RankOf(successor);
    // A link from a key to itself is a loop on its own. It must be caught before the cases below,
    // which take the two ends to be different keys.
    if (predecessor == successor) {
        m_loops = ELoops::Some;
        m_order.reset();
        return;
    }
    if (from == CLinkOrder::kNoRank || to == CLinkOrder::kNoRank) {
        // A key new to the list leads to nothing yet, or nothing leads to it.
        if (from == CLinkOrder::kNoRank && to == CLinkOrder::kNoRank) {
            // The predecessor goes first so that it ends up below the successor.
            order.RankAboveAll(predecessor);
            order.RankAboveAll(successor);
        } else if (from == CLinkOrder::kNoRank) {
            order.RankBelowAll(predecessor);
        } else {
            order.RankAboveAll(successor);
        }
        return;
    }
    // The link already climbs, so the ranks hold without a search.
    if (from < to)
        return;
    const CLinkIndex& index = Positions();
    bool closed = false;
    std::vector<TaskKey> ahead, behind;
    // Keys outside the bound already rank on the right side and are not walked past. Stop is the
    // answer when a key has no rank or when both sides together reach kMendLimit.
    const auto within = [&](TaskKey key, bool below, int bound) {
        const int rank = order.RankOf(key);
        if (rank == CLinkOrder::kNoRank || ahead.size() + behind.size() >= kMendLimit)
            return EStep::Stop;
        return (below ? rank < bound : rank > bound) ? EStep::Take : EStep::Skip;
    };
    const bool mended =
        WalkLinks(index, successor, false, ahead,
                  [&](TaskKey key) {
                      // Tested before the bound: the predecessor ranks exactly at `from`, so
                      // `within` would skip it and the loop would go unnoticed.
                      closed = key == predecessor;
                      return closed ? EStep::Stop : within(key, true, from);
                  }) &&
        WalkLinks(index, predecessor, true, behind, [&](TaskKey key) { return within(key, false, to); });
    // The ranks no longer suit the list, so they go in either case. A closed loop is certain
    // knowledge; a search that gave up leaves the question to the next FindOrder().
    if (!mended) {
        m_loops = closed ? ELoops::Some : ELoops::Unknown;
        m_order.reset();
        return;
    }
    // Suppose s and x rank 2 and 3 with s->x, q and p rank 4 and 5 with q->p, and p->s is added.
    // The joined order is q, p, s, x, and they receive 2, 3, 4, 5. Other keys keep their ranks,
    // since only ranks already held here are shared out.
    const auto byRank = [&](TaskKey a, TaskKey b) { return order.RankOf(a) < order.RankOf(b); };
    std::sort(ahead.begin(), ahead.end(), byRank);
    std::sort(behind.begin(), behind.end(), byRank);
    behind.insert(behind.end(), ahead.begin(), ahead.end());
    std::vector<int> ranks;
    ranks.reserve(behind.size());
    for (TaskKey key : behind)
        ranks.push_back(order.RankOf(key));
    std::sort(ranks.begin(), ranks.end());
    order.Rerank(behind, ranks);
}

bool CDependencyLinks::PathAmongTasks(TaskKey start, const std::vector<TaskKey>& goals, bool backward,
                                      const ITaskPlaces& places) const
{
    // With ranks, a path only climbs them (falls, walked backward): goals on the wrong side of
    // the start are out of reach, and so is every key beyond the farthest goal.
    const CLinkOrder* order = m_loops == ELoops::None ? m_order.get() : nullptr;
    const int startRank = order ? order->RankOf(start) : 0;
    int bound = startRank;
    CKeyTable<TaskKey> sought;
    for (TaskKey goal : goals) {
        if (order) {
            const int rank = order->RankOf(goal);
            if (rank == CLinkOrder::kNoRank || startRank == CLinkOrder::kNoRank ||
                (backward ? rank > startRank : rank < startRank))
                continue;
            // Widens the bound to the farthest goal in reach. Walking forward from rank 10 to
            // goals at 4, 20 and 35 drops the first and sets the bound to 35.
            bound = backward ? std::min(bound, rank) : std::max(bound, rank);
        }
        sought.Insert(goal, 0);
    }
    // With no goal in reach, neither the walk nor the lookups are needed.
    if (sought.Size() == 0)
        return false;
    bool found = false;
    std::vector<TaskKey> walked;
    WalkLinks(Positions(), start, backward, walked, [&](TaskKey key) {
        // Comes first, so a path through a key outside the project does not count, nor does a goal
        // outside it. The start itself is not tested.
        if (places.TaskPlace(key) < 0)
            return EStep::Skip;
        if (sought.Find(key) >= 0) {
            found = true;
            return EStep::Stop;
        }
        if (order) {
            const int rank = order->RankOf(key);
            if (rank == CLinkOrder::kNoRank || (backward ? rank < bound : rank > bound))
                return EStep::Skip;
        }
        return EStep::Take;
    });
    return found;
}

// ---- Summary links onto detail tasks -----------------------------------------------------

void CDependencyLinks::CopySummaryLinks(TaskKey summary, const std::vector<TaskKey>& leaves,
                                        const ITaskPlaces& places)
{
    // A summary without links leaves the list, its stamp and its ranks untouched.
    if (!HasLinks(summary))
        return;
    CSummaryLinkCopier copier(*this, places);
    copier.Copy(summary, leaves);
    copier.Finish();
}
