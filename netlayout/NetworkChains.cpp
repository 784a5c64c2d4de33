/*
 * Decides the order in which the records of a network chart or Kanban board are placed.
 * PartitionLayoutRecords sorts them into dropped, kept, linked and unlinked ones, and BuildChains
 * then moves the linked and unlinked ones into one list of positions. On a network chart a record
 * waits until its predecessors have left the linked list, then joins the chain they stand in, and
 * chains that meet in it are merged. On a board the stored card sequence gives the order instead.
 * The chain code finds its per-record data through the pass index that CChainBuilder::Run writes
 * into each record, so that index must not change during a pass.
 */
#include "netlayout/NetworkChains.h"

#include "fielddefs/GroupSpec.h"
#include "netlayout/NetworkKeyedRecords.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/NetworkGroupList.h"
#include "viewstyles/NetworkViewStyle.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>
#include <cstdint>
#include <list>
#include <map>
#include <memory_resource>
#include <optional>
#include <queue>
#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "NetworkPosition";

TaskKey LinkPredecessor(const CProjectRecords& records, int index)
{
    TaskKey predecessor = 0, successor = 0;
    int type = 0;
    PackedDuration lag = 0;
    records.GetLink(index, predecessor, successor, type, lag);
    return predecessor;
}

TaskKey LinkSuccessor(const CProjectRecords& records, int index)
{
    TaskKey predecessor = 0, successor = 0;
    int type = 0;
    PackedDuration lag = 0;
    records.GetLink(index, predecessor, successor, type, lag);
    return successor;
}

} // namespace

// ---- Date order ---------------------------------------------------------------------------------

struct CDateOrderedList::SState
{
    using Items = std::list<CTaskPosition*>;
    bool criticalFirst;
    bool byStart;
    Items items;
    // Entries with a valid date by date, equal dates in list order; with critical first the
    // critical and the non-critical ones apart.
    std::multimap<double, Items::iterator> critical, other;
    // The end of the list while there is no non-critical entry. It is kept up to date only with
    // critical first, and it relies on the list being declared before it.
    Items::iterator firstNonCritical = items.end();

    const DateValue& DateOf(const CTaskPosition* record) const { return byStart ? record->start : record->finish; }
};

CDateOrderedList::CDateOrderedList(bool criticalFirst, bool byStart) : m_state(std::make_unique<SState>())
{
    m_state->criticalFirst = criticalFirst;
    m_state->byStart = byStart;
    m_state->firstNonCritical = m_state->items.end();
}

CDateOrderedList::~CDateOrderedList() = default;

void CDateOrderedList::Insert(CTaskPosition* record)
{
    SState& s = *m_state;
    const DateValue& date = s.DateOf(record);
    const bool critical = s.criticalFirst && record->critical;
    // An undated record goes to the end and into neither date table, so dated records are never
    // compared with it. Starting from dates 3, none, 5, a new date of 4 goes directly before the 5
    // and gives 3, none, 4, 5.
    if (!date.IsValid()) {
        const auto it = s.items.insert(s.items.end(), record);
        if (s.criticalFirst && !critical && s.firstNonCritical == s.items.end())
            s.firstNonCritical = it;
        return;
    }
    // Critical entries with a valid date all stand before the first non-critical entry, and
    // each group's dated entries run in date order: the first later entry of the record's own
    // group is the first the walk stops at, unless a critical record meets a non-critical
    // entry first.
    auto& own = critical || !s.criticalFirst ? s.critical : s.other;
    // The upper bound lies behind all equal dates, so records of one date keep the order in which
    // they were inserted.
    const auto later = own.upper_bound(date.m_dt);
    SState::Items::iterator place = s.items.end();
    // A later entry of the same kind fixes the place. Without one, a critical record goes before
    // the first non-critical entry, and any other goes to the very end, behind undated entries
    // too.
    if (later != own.end())
        place = later->second;
    else if (critical)
        place = s.firstNonCritical;
    const auto it = s.items.insert(place, record);
    // The hint keeps equal dates in list order inside the table as well.
    own.emplace_hint(later, date.m_dt, it);
    // The new entry becomes the first non-critical one when there was none or when it was put
    // directly before the old one.
    if (s.criticalFirst && !critical && (s.firstNonCritical == s.items.end() || place == s.firstNonCritical))
        s.firstNonCritical = it;
}

RecordOrder CDateOrderedList::Take()
{
    RecordOrder order(m_state->items.begin(), m_state->items.end());
    // The date tables hold iterators into the list, so they are emptied with it; the list can then
    // be filled again.
    m_state->items.clear();
    m_state->critical.clear();
    m_state->other.clear();
    m_state->firstNonCritical = m_state->items.end();
    return order;
}

// ---- Duplicate keys -----------------------------------------------------------------------------

CDuplicateKeys::CDuplicateKeys(const CChartDocument& document, const CGroupSpec& spec)
    : m_spec(document.GetRecords().Rows().HasWorkingSetRows() ? &spec : nullptr)
{
}

void CDuplicateKeys::Expand(TaskKey key, std::vector<TaskKey>& keys) const
{
    // Without working set rows a key stands for itself alone, and the assignment replaces whatever
    // an earlier call left in the vector.
    if (m_spec)
        m_spec->GetDuplicateRowKeys(keys, key);
    else
        keys.assign(1, key);
}

// ---- Partition ----------------------------------------------------------------------------------

void PartitionLayoutRecords(CNetworkViewStyle& style, const SNetworkLayoutContext& context, const RecordOrder& records,
                            SPartition& partition, bool withFilters)
{
    CProjectRecords& projectRecords = context.document.GetRecords();
    const std::unordered_set<TaskKey> hidden(projectRecords.OutlineState().HiddenKeys().begin(), projectRecords.OutlineState().HiddenKeys().end());
    std::unordered_map<int, CGroup*> groups;
    for (const auto& group : style.m_groups)
        groups.emplace(group->id, group.get());
    const bool groupsShown = style.m_groupStyle.m_show;
    const bool showSummary = style.GetShowProjectSummary();
    const bool kanban = style.m_kanban;
    const int arrangement = style.m_arrangement;
    // Linked records go by start date, with the critical ones first only in arrangement 1.
    CDateOrderedList linked(arrangement == 1, true);
    // Used for boards only: arrangement 1 sorts by start, 2 by critical and then start, 3 by
    // finish, 4 by critical and then finish. Arrangement 0 keeps the incoming order and does not
    // use this list.
    CDateOrderedList unlinkedByDate(arrangement == 2 || arrangement == 4, arrangement == 1 || arrangement == 2);
    RecordOrder unlinked;
    CPositionTriples& stored = style.m_storedPositions;

    for (CTaskPosition* record : records) {
        // The row is looked up afresh by key, while the filter test below reads the task through
        // the record's own row index.
        const int row = projectRecords.FindRowOfTaskKey(record->uid);
        bool excluded = false;
        if (withFilters) {
            const CTaskData* task = record->rowIndex >= 0 ? projectRecords.Rows().GetRowTask(record->rowIndex) : nullptr;
            excluded = style.m_traceHiddenKeys.count(record->uid) != 0 || hidden.count(record->uid) != 0 ||
                       (task && task->FilterHits() != 0);
        }
        const bool hasLinks = !excluded && projectRecords.RowHasVisibleLinks(row);
        if (!excluded && withFilters && groupsShown) {
            // A record also goes when its group is hidden, empty or not marked as continuing, and
            // the group is told that it has hidden records. A record whose group is not in the
            // list is not excluded here.
            const auto found = groups.find(record->group);
            if (found != groups.end() && (!found->second->cont || found->second->hide || found->second->empty)) {
                excluded = true;
                found->second->hasHidden = true;
            }
        }
        const bool summary = projectRecords.GetRowFlag(row, FID_SUMMARY) != 0;
        // A record is dropped for one of three reasons: it is a summary while a filter is active,
        // it was excluded above, or it has no visible links and is a summary or the unshown
        // project summary in row 0. A linked summary therefore stays as long as no filter is
        // active.
        const bool drop = (projectRecords.IsFilterActive() && summary) || excluded ||
                          (!hasLinks && (summary || (row == 0 && !showSummary)));
        if (drop) {
            // The chart may still show an item for a dropped record, so it is told here; a record
            // without a row has no item data to ask for.
            if (context.chart && row >= 0)
                context.chart->PlaceItem(static_cast<ChartItemHandle>(projectRecords.GetRowData(row)), 0, 0, false);
            partition.dropped.push_back(record);
            continue;
        }
        const int storedIndex = stored.Find(record->uid);
        // On a board a stored entry only marks the card as kept. Its row and column are not copied
        // to the record, and links play no part in the split.
        if (kanban) {
            if (storedIndex >= 0)
                partition.kept.push_back(record);
            else if (arrangement == 0)
                unlinked.push_back(record);
            else
                unlinkedByDate.Insert(record);
            continue;
        }
        if (storedIndex >= 0) {
            // A kept record takes its stored cell and uses the entry up.
            partition.kept.push_back(record);
            record->row = stored.RowAt(storedIndex);
            record->column = stored.ColumnAt(storedIndex);
            stored.RemoveAt(storedIndex);
        } else if (hasLinks) {
            linked.Insert(record);
        } else {
            unlinked.push_back(record);
        }
    }
    // Entries that matched no record go as well, so stored cells serve one partition only.
    stored.Clear();
    partition.linked = linked.Take();
    if (kanban && arrangement != 0)
        partition.unlinked = unlinkedByDate.Take();
    else
        partition.unlinked = std::move(unlinked);
}

// ---- Centring critical successors ---------------------------------------------------------------

void CenterCriticalPath(RecordOrder& linked, const CChartDocument& document)
{
    // Rearranges the linked records so that the successors of one predecessor stand together with
    // the critical ones in the middle. The front record is examined in each round: if predecessors
    // of it are already in the output, all their waiting successors are taken out together;
    // otherwise the front record goes out alone. Each round removes at least one record, so the
    // loop ends even when links form a cycle.
    const CProjectRecords& records = document.GetRecords();
    std::list<CTaskPosition*> work(linked.begin(), linked.end());
    std::unordered_map<TaskKey, std::list<CTaskPosition*>::iterator> inWork;
    for (auto it = work.begin(); it != work.end(); ++it)
        inWork.emplace((*it)->uid, it);
    std::unordered_set<TaskKey> output;
    linked.clear();
    const auto emit = [&](CTaskPosition* record) {
        linked.push_back(record);
        output.insert(record->uid);
    };
    std::vector<int> links, successorLinks;
    while (!work.empty()) {
        CTaskPosition* first = work.front();
        RecordOrder critical, other;
        links.clear();
        records.GetLinksToTask(first->uid, links);
        for (const int link : links) {
            const TaskKey predecessor = LinkPredecessor(records, link);
            // A predecessor that has not been put out yet pulls nothing forward.
            if (output.count(predecessor) == 0)
                continue;
            successorLinks.clear();
            records.GetLinksFromTask(records.GetRealTaskKey(predecessor), successorLinks);
            for (const int successorLink : successorLinks) {
                const auto found = inWork.find(LinkSuccessor(records, successorLink));
                if (found == inWork.end())
                    continue;
                // The record is copied out before its list node goes, and the table entry goes
                // with it so that a second link cannot take it again.
                CTaskPosition* successor = *found->second;
                work.erase(found->second);
                inWork.erase(found);
                (successor->critical ? critical : other).push_back(successor);
            }
        }
        if (critical.empty() && other.empty()) {
            work.pop_front();
            inWork.erase(first->uid);
            emit(first);
            continue;
        }
        const std::size_t n = other.size();
        // The larger half of the others comes first: three others and one critical record give
        // other, other, critical, other. A single other stands before the critical ones.
        const std::size_t k = n < 2 ? n : (n + 1) / 2;
        for (std::size_t i = 0; i < k; ++i)
            emit(other[i]);
        for (CTaskPosition* record : critical)
            emit(record);
        for (std::size_t i = k; i < n; ++i)
            emit(other[i]);
    }
}

// ---- Chains -------------------------------------------------------------------------------------

namespace {

// The chains of one pass. Each record of a chain has a label that grows along its chain, so
// that "later in the chain" is one comparison; labels are spread again when an insert finds
// no room between two neighbours.
class CChainSet
{
public:
    struct SChain;
    using Items = std::pmr::list<CTaskPosition*>;
    // Where a record stands: its chain, its place in the chain's list and its label. A null chain
    // means that it is in no chain. List iterators survive inserts and erases elsewhere, so the
    // place stays valid until the record is detached.
    struct SNode
    {
        SChain* chain = nullptr;
        Items::iterator it;
        std::uint64_t label = 0;
    };
    // Compares through the nodes' current labels. A record must therefore have its label before it
    // enters a set, and the order of labels may not change while records are in one.
    struct SLabelLess
    {
        const CChainSet* set;
        bool operator()(const CTaskPosition* a, const CTaskPosition* b) const
        {
            return set->At(a).label < set->At(b).label;
        }
    };
    struct SChain
    {
        SChain(const CChainSet* set, int seq, std::pmr::memory_resource* memory)
            : sequence(seq), items(memory), critical(SLabelLess{set}, memory), plain(SLabelLess{set}, memory)
        {
        }
        int sequence;               // creation order: the order of the chain array
        // A merged chain is only marked. It stays in the array, so chain pointers remain valid and
        // sequence numbers are not given out twice.
        bool alive = true;
        Items items;
        std::pmr::set<CTaskPosition*, SLabelLess> critical; // its critical records by label
        std::pmr::set<CTaskPosition*, SLabelLess> plain;    // its other records by label
    };

    // The chains' entries come from the memory given (the pass's arena).
    // The records the set may hold carry their pass indices below the count. Each chain keeps
    // its critical and other records apart only with `tracked` (critical records first: the
    // only pass that asks for them).
    CChainSet(std::pmr::memory_resource* memory, std::size_t records, bool tracked)
        : m_memory(memory), m_nodes(records), m_tracked(tracked)
    {
    }

    SChain* NewChain(CTaskPosition* record)
    {
        m_chains.push_back(std::make_unique<SChain>(this, static_cast<int>(m_chains.size()), m_memory));
        SChain* chain = m_chains.back().get();
        Append(chain, record);
        return chain;
    }

    // The lookup that may fail: null for a record without a pass index, with one beyond the table,
    // or outside any chain. Callers use it to skip predecessors and successors that are not placed
    // yet.
    const SNode* Node(const CTaskPosition* record) const
    {
        const std::size_t index = static_cast<std::size_t>(record->passIndex);
        return record->passIndex >= 0 && index < m_nodes.size() && m_nodes[index].chain ? &m_nodes[index] : nullptr;
    }

    void Append(SChain* chain, CTaskPosition* record)
    {
        // The first record gets 2^24 and each appended one 2^24 more than the last, which leaves
        // room for inserts in between.
        const std::uint64_t label = chain->items.empty() ? kGap : At(chain->items.back()).label + kGap;
        SNode& node = At(record);
        node.chain = chain;
        node.it = chain->items.insert(chain->items.end(), record);
        node.label = label;
        if (label > kLimit)
            Relabel(chain);
        // After a relabelling the record is already in its set, and inserting it again changes
        // nothing.
        Track(chain, record);
    }

    // Inserts the record into the chain before the node's record (the end for null).
    void InsertBefore(SChain* chain, CTaskPosition* before, CTaskPosition* record)
    {
        if (!before)
            return Append(chain, record);
        // The node table has its full size from the start, so references into it stay valid while
        // records are inserted.
        const SNode& next = At(before);
        const std::uint64_t high = next.label;
        // Before the first record the lower bound is 0, a label that no settled record has.
        const std::uint64_t low = next.it == chain->items.begin() ? 0 : At(*std::prev(next.it)).label;
        SNode& node = At(record);
        node.chain = chain;
        node.it = chain->items.insert(next.it, record);
        // There is no whole number between neighbours such as 10 and 11, so the labels around must
        // move first. Between 10 and 13 the new label is 10 + 3 / 2 = 11.
        if (high - low < 2) {
            node.label = low; // ordered by the relabelling below
            SpreadAround(chain, node.it);
        } else {
            node.label = low + (high - low) / 2;
        }
        // Only now is the label final, so only now may the record enter its sorted set.
        Track(chain, record);
    }

    void InsertAfter(SChain* chain, CTaskPosition* after, CTaskPosition* record)
    {
        const SNode& node = At(after);
        const auto next = std::next(node.it);
        InsertBefore(chain, next == chain->items.end() ? nullptr : *next, record);
    }

    // Takes the record out of its chain (it is put into another one next).
    void Detach(CTaskPosition* record)
    {
        SNode& node = At(record);
        // The sets find a record by its label, so it has to leave them before the node is reset.
        // Labels are unique within a chain, so the set that does not hold the record removes
        // nothing.
        if (m_tracked) {
            node.chain->critical.erase(record);
            node.chain->plain.erase(record);
        }
        node.chain->items.erase(node.it);
        node = SNode{};
    }

    // Callers move the records out first; from then on Alive passes over the chain.
    void Kill(SChain* chain) { chain->alive = false; }

    std::vector<SChain*> Alive() const
    {
        std::vector<SChain*> chains;
        for (const auto& chain : m_chains)
            if (chain->alive)
                chains.push_back(chain.get());
        return chains;
    }

    // Reads 0 for every chain when the set is not tracked, as the critical set is then never
    // filled.
    static int CriticalCount(const SChain* chain) { return static_cast<int>(chain->critical.size()); }

private:
    // Each insert at the same spot halves the room, so a gap of 2^24 takes 24 of them before
    // labels have to be spread.
    static constexpr std::uint64_t kGap = std::uint64_t{1} << 24;
    // Far enough below 2^64 that adding one more gap cannot overflow before the chain is
    // relabelled.
    static constexpr std::uint64_t kLimit = std::uint64_t{1} << 62;
    static constexpr int kMaxLevel = 62;

    void Track(SChain* chain, CTaskPosition* record)
    {
        if (m_tracked)
            (record->critical ? chain->critical : chain->plain).insert(record);
    }

    // Spreads the labels of the smallest label range around the record that is sparse enough:
    // the ranges are aligned blocks of 2^i labels and one of 2^i labels may hold fewer than
    // (4/3)^i records, so an insert moves O(log n) labels on average instead of the whole
    // chain. The order of the records is kept, so the sets stay sorted.
    void SpreadAround(SChain* chain, Items::iterator at)
    {
        const std::uint64_t label = At(*at).label;
        Items::iterator first = at, last = std::next(at);
        std::size_t count = 1;
        double capacity = 1.0;
        for (int level = 1; level <= kMaxLevel; ++level) {
            capacity *= 4.0 / 3.0;
            const std::uint64_t size = std::uint64_t{1} << level;
            // Clearing the low bits gives the start of the aligned block: for label 13 at level 3
            // the size is 8 and the block covers 8 to 15. Blocks of higher levels contain the
            // lower ones, so both ends only ever move outwards and the count carries on.
            const std::uint64_t base = label & ~(size - 1);
            while (first != chain->items.begin() && At(*std::prev(first)).label >= base) {
                --first;
                ++count;
            }
            while (last != chain->items.end() && At(*last).label - base < size) {
                ++last;
                ++count;
            }
            // Two records are too many at level 2, where the capacity is about 1.78, but fit at
            // level 3 with about 2.37. The step is then 8 / 3 = 2, so in the block from 8 they get
            // 10 and 12. The last label is the base plus count times step, which always stays
            // inside the block, so records outside keep their order.
            if (static_cast<double>(count) >= capacity)
                continue;
            // At least one label between neighbours, the first above the range's base (a
            // label of 0 would leave no room before the chain's first record).
            const std::uint64_t step = size / (count + 1);
            std::uint64_t next = base;
            for (auto it = first; it != last; ++it)
                At(*it).label = (next += step);
            return;
        }
        Relabel(chain);
    }

    void Relabel(SChain* chain)
    {
        // The sets order by label: empty them while the labels change.
        if (m_tracked) {
            chain->critical.clear();
            chain->plain.clear();
        }
        // The third record of a chain gets 3 * 2^24, as if the chain had just been built by
        // appending.
        std::uint64_t label = 0;
        for (CTaskPosition* record : chain->items)
            At(record).label = (label += kGap);
        for (CTaskPosition* record : chain->items)
            Track(chain, record);
    }

    // The node of a record of the pass, by its pass index (a table by record took a hash
    // look-up at every comparison of the label sets).
    SNode& At(const CTaskPosition* record) { return m_nodes.at(static_cast<std::size_t>(record->passIndex)); }
    const SNode& At(const CTaskPosition* record) const
    {
        return m_nodes.at(static_cast<std::size_t>(record->passIndex));
    }

    // Not owned: it must outlive the set, as the chains' lists and sets draw their entries from
    // it.
    std::pmr::memory_resource* m_memory;
    std::vector<std::unique_ptr<SChain>> m_chains;
    std::vector<SNode> m_nodes; // by pass index; a record outside the set has no chain
    bool m_tracked;
};

// A set of small non-negative integers (the linked list's indices of the ready records) with
// the first member at or after a value found by a scan of bit words and their summary.
class CIndexSet
{
public:
    // Sizes are rounded up to whole words: 70 values take two words and one summary word. Values
    // given to Insert and Erase must be below the size, as neither checks it.
    explicit CIndexSet(std::size_t size) : m_words((size + 63) / 64, 0), m_summary((m_words.size() + 63) / 64, 0) {}
    void Insert(int value)
    {
        const std::size_t word = static_cast<std::size_t>(value) >> 6;
        if (!(m_words[word] & Bit(value))) {
            m_words[word] |= Bit(value);
            m_summary[word >> 6] |= Bit(static_cast<int>(word));
            ++m_count;
        }
    }
    void Erase(int value)
    {
        const std::size_t word = static_cast<std::size_t>(value) >> 6;
        if (m_words[word] & Bit(value)) {
            m_words[word] &= ~Bit(value);
            // The summary bit stands for the whole word, so it goes only with the word's last
            // member.
            if (!m_words[word])
                m_summary[word >> 6] &= ~Bit(static_cast<int>(word));
            --m_count;
        }
    }
    bool Empty() const { return m_count == 0; }
    // The first member at or after the value; -1 when none.
    int LowerBound(int value) const
    {
        if (value < 0)
            value = 0;
        std::size_t word = static_cast<std::size_t>(value) >> 6;
        if (word >= m_words.size())
            return -1;
        // Masks off the members below the value in its own word. With members 5 and 130 and a
        // value of 6, word 0 shows nothing, the summary points to word 2, and its lowest bit 2
        // gives 2 * 64 + 2 = 130.
        const std::uint64_t here = m_words[word] & (~std::uint64_t{0} << (value & 63));
        if (here)
            return static_cast<int>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(here)));
        ++word;
        std::size_t block = word >> 6;
        if (block >= m_summary.size())
            return -1;
        std::uint64_t summary = (word & 63) ? m_summary[block] & (~std::uint64_t{0} << (word & 63)) : m_summary[block];
        // The bit count is undefined for zero, so empty summary words are passed over first. A set
        // summary bit guarantees that the word it stands for is not empty.
        while (!summary) {
            if (++block >= m_summary.size())
                return -1;
            summary = m_summary[block];
        }
        word = block * 64 + static_cast<std::size_t>(__builtin_ctzll(summary));
        return static_cast<int>(word * 64 + static_cast<std::size_t>(__builtin_ctzll(m_words[word])));
    }

private:
    static std::uint64_t Bit(int value) { return std::uint64_t{1} << (value & 63); }
    std::vector<std::uint64_t> m_words, m_summary;
    std::size_t m_count = 0;
};

using SChain = CChainSet::SChain;

// The remembered chains of one record: a chain and its latest predecessor record in it.
struct SChainRef
{
    SChain* chain;
    CTaskPosition* node;
};

// Stable: more critical records first (with the critical key), then the chain array's order.
void SortChainRefs(std::vector<SChainRef>& refs, bool criticalKey)
{
    // The critical counts are read while sorting, so this has to run before any of the chains is
    // merged.
    std::stable_sort(refs.begin(), refs.end(), [&](const SChainRef& a, const SChainRef& b) {
        if (criticalKey && CChainSet::CriticalCount(a.chain) != CChainSet::CriticalCount(b.chain))
            return CChainSet::CriticalCount(a.chain) > CChainSet::CriticalCount(b.chain);
        return a.chain->sequence < b.chain->sequence;
    });
}

// Builds the chains of one pass in three stages: Prepare counts what each linked record waits for,
// Sweep takes ready records out and places them, and Assemble writes the chains and unlinked
// records to the positions. The tables are filled for one set of records, so an object serves a
// single Run.
class CChainBuilder
{
public:
    CChainBuilder(CNetworkViewStyle& style, const CChartDocument& document)
        : m_records(document.GetRecords()),
          m_duplicates(document, style.GetEffectiveGroupSpec(const_cast<CChartDocument*>(&document))),
          m_criticalFirst(style.m_arrangement == 1), m_criticalSuccessors(&m_arena), m_criticalDependents(&m_arena)
    {
    }

    void Run(RecordOrder& positions, RecordOrder& linked, RecordOrder& unlinked)
    {
        // Every record of the lists gets its pass index: linked ones first, in list order.
        std::size_t index = 0;
        // As the linked records come first, a linked record's pass index is also its position in
        // the linked list and in the waiting table. Unlinked ones are numbered too, because a
        // predecessor may be among them and the tables are read by its index.
        for (const RecordOrder* list : {&linked, &unlinked})
            for (CTaskPosition* record : *list)
                record->passIndex = static_cast<int>(index++);
        m_chains.emplace(&m_arena, index, m_criticalFirst);
        m_inLinked.assign(index, 0);
        m_ready.emplace(linked.size());
        Prepare(linked, unlinked);
        Sweep(linked);
        Assemble(positions, linked, unlinked);
    }

private:
    struct SWaiting
    {
        // Counted once for each link and expanded key, so two links from one predecessor count
        // twice; its leaving counts down twice as well.
        int count = 0;         // predecessor keys still in the linked list
        int criticalCount = 0; // predecessor keys with a critical successor still in the linked list
        bool noPredecessors = false;
        bool criticalWait = false;
        std::vector<TaskKey> keys; // with critical records first: the predecessor keys, in link order
    };

    // The slot of a key: the pass index of its first record (-1 none). Tables by slot stand for
    // keys, as records of one key (there are none in one plan) share their first one's slot.
    int SlotOf(TaskKey key) const
    {
        const CTaskPosition* record = Find(key);
        return record ? record->passIndex : -1;
    }

    void Prepare(const RecordOrder& linked, const RecordOrder& unlinked)
    {
        {
            RecordOrder all(linked);
            all.insert(all.end(), unlinked.begin(), unlinked.end());
            // Only the records of the two lists can be found by key. Whatever Find returns
            // therefore has a pass index of this run, and predecessors that were kept or dropped
            // are simply not found.
            m_byKey.Assign(all);
        }
        for (CTaskPosition* record : linked)
            m_inLinked[static_cast<std::size_t>(record->passIndex)] = 1;
        m_waiting.resize(linked.size());
        // Record i has its predecessors in the shared pool from entry i up to, but not including,
        // entry i + 1.
        m_predecessorStart.assign(linked.size() + 1, 0);
        std::vector<std::pair<int, int>> dependents; // (slot of a predecessor key, waiting index)
        std::vector<int> links;
        std::vector<TaskKey> expanded;
        // Critical successors of each predecessor still in the linked list.
        if (m_criticalFirst) {
            // Counts, for each predecessor, the links to critical records that are still waiting.
            // A record whose real key differs from its own key is left out. Leave repeats the same
            // tests, so the counters go down exactly as often as they went up here.
            for (CTaskPosition* record : linked) {
                if (!record->critical || m_records.GetRealTaskKey(record->uid) != record->uid)
                    continue;
                links.clear();
                m_records.GetLinksToTask(record->uid, links);
                for (const int link : links)
                    if (LinkSuccessor(m_records, link) == record->uid)
                        ++m_criticalSuccessors[LinkPredecessor(m_records, link)];
            }
        }
        std::vector<int> successors;
        // The keys at the other ends of the links into each record, in link order, as the
        // links' own predecessors (without asking each link by its position).
        std::vector<TaskKey> predecessorKeys;
        for (std::size_t i = 0; i < linked.size(); ++i) {
            CTaskPosition* record = linked[i];
            SWaiting& waiting = m_waiting[i];
            predecessorKeys.clear();
            m_records.GetPredecessorKeys(record->uid, predecessorKeys);
            // Taken from the plan's links, not from the records found. A record whose predecessors
            // are all outside the pass is thus ready at once but does not count as having none;
            // Place then starts a chain for it.
            waiting.noPredecessors = predecessorKeys.empty();
            if (m_criticalFirst) {
                successors.clear();
                m_records.GetLinksFromTask(record->uid, successors);
                // With critical first, a non-critical record without successors also waits until
                // the critical successors of its predecessors have left, so that it is placed
                // after them.
                waiting.criticalWait = !record->critical && successors.empty();
            }
            for (const TaskKey predecessorKey : predecessorKeys) {
                m_duplicates.Expand(predecessorKey, expanded);
                for (const TaskKey key : expanded) {
                    if (m_criticalFirst)
                        waiting.keys.push_back(key);
                    CTaskPosition* predecessor = Find(key);
                    if (predecessor) {
                        m_predecessors.push_back(predecessor);
                        dependents.emplace_back(predecessor->passIndex, static_cast<int>(i));
                    }
                    if (predecessor && InLinked(predecessor))
                        ++waiting.count;
                    if (waiting.criticalWait) {
                        const TaskKey real = m_records.GetRealTaskKey(key);
                        // The record is entered even when the counter is not raised. This stays
                        // balanced, because a predecessor without critical successors now never
                        // reaches the count-down in Leave.
                        m_criticalDependents[real].push_back(static_cast<int>(i));
                        if (const auto found = m_criticalSuccessors.find(real);
                            found != m_criticalSuccessors.end() && found->second > 0)
                            ++waiting.criticalCount;
                    }
                }
            }
            m_predecessorStart[i + 1] = static_cast<int>(m_predecessors.size());
            if (Ready(static_cast<int>(i)))
                m_ready->Insert(static_cast<int>(i));
        }
        // The records that wait for each slot, in the order they were found.
        m_dependentStart.assign(m_inLinked.size() + 1, 0);
        // Groups the pairs by slot with a counting sort. For three slots the pairs (0, 2), (2, 1)
        // and (0, 3) give the starts 0, 2, 2, 3 and the dependents 2, 3, 1: slot 0 owns the first
        // two, slot 1 none and slot 2 the last.
        for (const auto& entry : dependents)
            ++m_dependentStart[static_cast<std::size_t>(entry.first) + 1];
        for (std::size_t k = 1; k < m_dependentStart.size(); ++k)
            m_dependentStart[k] += m_dependentStart[k - 1];
        m_dependents.resize(dependents.size());
        std::vector<int> fill(m_dependentStart.begin(), m_dependentStart.end() - 1);
        for (const auto& entry : dependents)
            m_dependents[static_cast<std::size_t>(fill[static_cast<std::size_t>(entry.first)]++)] = entry.second;
        // A start of -1 means that the plan has not been asked for this slot yet.
        m_successorStart.assign(m_inLinked.size(), -1);
        m_successorCount.assign(m_inLinked.size(), 0);
    }

    // The records of the links out of the key's records (the records found, in link order) as a
    // range of the successor pool (indices: the pool grows), asked of the plan once per slot.
    std::pair<int, int> SuccessorsOf(const CTaskPosition* record)
    {
        const int slot = SlotOf(record->uid);
        if (slot < 0)
            return {0, 0};
        const std::size_t s = static_cast<std::size_t>(slot);
        // The start is set even when no successor is found, so an empty answer is remembered too
        // and not asked for again.
        if (m_successorStart[s] < 0) {
            m_successorStart[s] = static_cast<int>(m_successorPool.size());
            m_successorKeys.clear();
            m_records.GetSuccessorKeys(record->uid, m_successorKeys);
            for (const TaskKey key : m_successorKeys)
                if (CTaskPosition* successor = Find(key))
                    m_successorPool.push_back(successor);
            m_successorCount[s] = static_cast<int>(m_successorPool.size()) - m_successorStart[s];
        }
        return {m_successorStart[s], m_successorStart[s] + m_successorCount[s]};
    }

    bool InLinked(const CTaskPosition* record) const
    {
        return m_inLinked[static_cast<std::size_t>(record->passIndex)] != 0;
    }

    CTaskPosition* Find(TaskKey key) const { return m_byKey.Find(key); }

    bool Ready(int index) const
    {
        const SWaiting& waiting = m_waiting[static_cast<std::size_t>(index)];
        // A record without predecessors has both counts at zero; the flag matters more in Sweep,
        // where such a record always opens a chain.
        return waiting.noPredecessors || (waiting.count == 0 && waiting.criticalCount == 0);
    }

    // The record leaves the linked list: the records that waited for it count down.
    void Leave(const RecordOrder& linked, int index)
    {
        CTaskPosition* record = linked[static_cast<std::size_t>(index)];
        m_inLinked[static_cast<std::size_t>(record->passIndex)] = 0;
        // Runs after each single count-down. Only the one that brings the last counter to zero
        // makes the record ready, and a record that has already left is not put back.
        const auto wake = [&](int other) {
            if (InLinked(linked[static_cast<std::size_t>(other)]) && Ready(other))
                m_ready->Insert(other);
        };
        if (const int slot = SlotOf(record->uid); slot >= 0)
            for (int k = m_dependentStart[static_cast<std::size_t>(slot)];
                 k < m_dependentStart[static_cast<std::size_t>(slot) + 1]; ++k) {
                const int other = m_dependents[static_cast<std::size_t>(k)];
                --m_waiting[static_cast<std::size_t>(other)].count;
                wake(other);
            }
        if (!m_criticalFirst || !record->critical || m_records.GetRealTaskKey(record->uid) != record->uid)
            return;
        std::vector<int> links;
        links.clear();
        m_records.GetLinksToTask(record->uid, links);
        for (const int link : links) {
            if (LinkSuccessor(m_records, link) != record->uid)
                continue;
            const TaskKey predecessor = LinkPredecessor(m_records, link);
            // Waiting records are freed only when the last critical successor of the predecessor
            // has gone.
            if (--m_criticalSuccessors[predecessor] != 0)
                continue;
            if (const auto found = m_criticalDependents.find(predecessor); found != m_criticalDependents.end())
                for (const int other : found->second) {
                    --m_waiting[static_cast<std::size_t>(other)].criticalCount;
                    wake(other);
                }
        }
    }

    // Takes ready records in list order, going round again as long as a round placed something.
    // With A free, C waiting for B and B waiting for A, listed A, C, B: A opens a chain, the scan
    // from the start finds B, and C, ready but now behind the scan position, is placed in the next
    // round.
    void Sweep(RecordOrder& linked)
    {
        int position = 0;
        bool moved = false;
        while (true) {
            const int next = m_ready->LowerBound(position);
            if (next < 0) {
                if (!moved || m_ready->Empty())
                    break;
                moved = false;
                position = 0;
                continue;
            }
            const int index = next;
            m_ready->Erase(next);
            CTaskPosition* record = linked[static_cast<std::size_t>(index)];
            // A new chain sends the scan back to the start, so records it has just freed are
            // placed before the next chain opens further down.
            if (m_waiting[static_cast<std::size_t>(index)].noPredecessors) {
                Leave(linked, index);
                m_chains->NewChain(record);
                position = 0;
                moved = false;
                continue;
            }
            Leave(linked, index);
            Place(record, index);
            moved = true;
            position = index + 1;
        }
        // What remains never became ready, because its records wait for each other; they keep
        // their list order for Assemble.
        RecordOrder left;
        for (CTaskPosition* record : linked)
            if (InLinked(record))
                left.push_back(record);
        linked = std::move(left);
    }

    // Finds the chains that hold the record's predecessors, with the latest predecessor in each.
    // Without any the record opens a chain, with one it is inserted there, and with several the
    // chains are merged into one.
    void Place(CTaskPosition* record, int index)
    {
        std::vector<SChainRef>& refs = m_refs;
        refs.clear();
        const std::size_t i = static_cast<std::size_t>(index);
        for (int k = m_predecessorStart[i]; k < m_predecessorStart[i + 1]; ++k) {
            CTaskPosition* predecessor = m_predecessors[static_cast<std::size_t>(k)];
            const CChainSet::SNode* node = m_chains->Node(predecessor);
            if (!node)
                continue;
            const auto known = std::find_if(refs.begin(), refs.end(), [&](const SChainRef& ref) { return ref.chain == node->chain; });
            if (known == refs.end())
                refs.push_back({node->chain, predecessor});
            else if (m_chains->Node(known->node)->label < node->label)
                known->node = predecessor;
        }
        if (refs.empty()) {
            m_chains->NewChain(record);
            return;
        }
        if (refs.size() == 1) {
            InsertIntoChain(record, refs[0].chain, refs[0].node, m_criticalFirst);
            return;
        }
        if (m_criticalFirst) {
            // The chain with the most critical records takes in the others.
            SortChainRefs(refs, true);
            SChain* target = refs[0].chain;
            for (std::size_t i = 1; i < refs.size(); ++i)
                MergeCriticalFirst(target, refs[i].chain);
            // Merging moved records and gave them new labels, so the latest predecessor remembered
            // for each chain no longer holds and is searched again in the merged chain. The index
            // here is the record's own again, as the loop above had its own variable of that name.
            CTaskPosition* latest = nullptr;
            for (const TaskKey key : m_waiting[i].keys) {
                CTaskPosition* predecessor = Find(key);
                const CChainSet::SNode* node = predecessor ? m_chains->Node(predecessor) : nullptr;
                if (node && node->chain == target && (!latest || m_chains->Node(latest)->label < node->label))
                    latest = predecessor;
            }
            InsertIntoChain(record, target, latest, true);
            return;
        }
        SortChainRefs(refs, false);
        // The record first joins the newest chain, which is then appended last, so it ends up
        // behind its predecessors in every chain. With chains 0 holding A and 2 holding B, a
        // record C that follows both gives B, C and then A, B, C in chain 0.
        InsertIntoChain(record, refs.back().chain, refs.back().node, false);
        SChain* lowest = refs.front().chain;
        for (std::size_t i = 1; i < refs.size(); ++i) {
            SChain* other = refs[i].chain;
            // Works on a copy, because detaching changes the list being walked.
            const std::vector<CTaskPosition*> moved(other->items.begin(), other->items.end());
            for (CTaskPosition* item : moved) {
                m_chains->Detach(item);
                m_chains->Append(lowest, item);
            }
            m_chains->Kill(other);
        }
    }

    // The leading critical records of the other chain go before the target's first non-critical
    // record and the rest go to its end, including critical ones further back. Target C1, n1 and
    // other C2, n2, C3 give C1, C2, n1, n2, C3.
    void MergeCriticalFirst(SChain* target, SChain* other)
    {
        const std::vector<CTaskPosition*> items(other->items.begin(), other->items.end());
        std::size_t i = 0;
        for (; i < items.size() && items[i]->critical; ++i) {
            CTaskPosition* before = target->plain.empty() ? nullptr : *target->plain.begin();
            m_chains->Detach(items[i]);
            m_chains->InsertBefore(target, before, items[i]);
        }
        for (; i < items.size(); ++i) {
            m_chains->Detach(items[i]);
            m_chains->Append(target, items[i]);
        }
        m_chains->Kill(other);
    }

    // Puts the record behind its predecessor and behind the predecessor's successors up to two
    // links away that are in the same chain, so that later branches follow earlier ones. In a
    // chain A, B, C, D linked in that order, a new successor of A goes after C, as D is three
    // links away.
    void InsertIntoChain(CTaskPosition* record, SChain* chain, CTaskPosition* predecessor, bool criticalFirst)
    {
        if (!TV_CHECK_IN(kSource, predecessor != nullptr))
            return void(m_chains->Append(chain, record));
        // Nothing stands behind the predecessor, so there is no branch to look for.
        if (chain->items.back() == predecessor)
            return void(m_chains->Append(chain, record));
        CTaskPosition* latest = nullptr;
        const auto later = [&](CTaskPosition* candidate) {
            if (!latest || m_chains->Node(latest)->label < m_chains->Node(candidate)->label)
                latest = candidate;
        };
        // With critical first the record must not come before the chain's last critical record
        // either.
        if (criticalFirst) {
            later(predecessor);
            if (!chain->critical.empty())
                later(*chain->critical.rbegin());
        }
        const auto successors = SuccessorsOf(predecessor);
        for (int k = successors.first; k < successors.second; ++k) {
            CTaskPosition* successor = m_successorPool[static_cast<std::size_t>(k)];
            const CChainSet::SNode* node = m_chains->Node(successor);
            if (!node || node->chain != chain)
                continue;
            later(successor);
            // This call may add to the pool and move its storage, which is why both loops run over
            // indices and the successor is held as a copied pointer.
            const auto further = SuccessorsOf(successor);
            for (int j = further.first; j < further.second; ++j) {
                CTaskPosition* second = m_successorPool[static_cast<std::size_t>(j)];
                const CChainSet::SNode* secondNode = m_chains->Node(second);
                if (secondNode && secondNode->chain == chain)
                    later(second);
            }
        }
        // A successor may stand before the predecessor in the chain; the record then goes directly
        // after the predecessor, so it never comes before it.
        if (latest && m_chains->Node(latest)->label >= m_chains->Node(predecessor)->label)
            m_chains->InsertAfter(chain, latest, record);
        else
            m_chains->InsertAfter(chain, predecessor, record);
    }

    int RowOf(const CTaskPosition* record) const { return m_records.FindRowOfTaskKey(record->uid); }

    void Assemble(RecordOrder& positions, RecordOrder& linked, RecordOrder& unlinked)
    {
        std::vector<SChain*> chains = m_chains->Alive();
        if (m_criticalFirst) {
            // Chains with equally many critical records stay in the order in which they were made.
            // The unlinked records follow after all chains.
            std::stable_sort(chains.begin(), chains.end(), [](const SChain* a, const SChain* b) {
                return CChainSet::CriticalCount(a) > CChainSet::CriticalCount(b);
            });
            for (SChain* chain : chains)
                positions.insert(positions.end(), chain->items.begin(), chain->items.end());
        } else {
            // Unlinked records come before the first chain that starts on a later row.
            using Entry = std::pair<int, int>; // row, index in the unlinked list
            std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> byRow;
            for (std::size_t i = 0; i < unlinked.size(); ++i)
                byRow.emplace(RowOf(unlinked[i]), static_cast<int>(i));
            std::vector<bool> taken(unlinked.size(), false);
            std::vector<int> batch;
            for (SChain* chain : chains) {
                const int row = RowOf(chain->items.front());
                batch.clear();
                // With unlinked records on rows 7, 2 and 9 and chains starting on rows 5 and 8,
                // row 2 comes before the first chain, row 7 before the second, and row 9 stays for
                // the end. Each record leaves the queue once, so a later chain with a smaller row
                // finds nothing new.
                while (!byRow.empty() && byRow.top().first < row) {
                    batch.push_back(byRow.top().second);
                    byRow.pop();
                }
                // The queue gave the batch by row; the records are put out in the order of the
                // unlinked list.
                std::sort(batch.begin(), batch.end());
                for (const int index : batch) {
                    positions.push_back(unlinked[static_cast<std::size_t>(index)]);
                    taken[static_cast<std::size_t>(index)] = true;
                }
                positions.insert(positions.end(), chain->items.begin(), chain->items.end());
            }
            RecordOrder rest;
            for (std::size_t i = 0; i < unlinked.size(); ++i)
                if (!taken[i])
                    rest.push_back(unlinked[i]);
            unlinked = std::move(rest);
        }
        // Records that waited for each other (a dependency cycle) follow the chains.
        TV_CHECK_IN(kSource, linked.empty());
        // A failed check does not lose records: those left over are still placed. Both lists end
        // empty.
        positions.insert(positions.end(), linked.begin(), linked.end());
        positions.insert(positions.end(), unlinked.begin(), unlinked.end());
        linked.clear();
        unlinked.clear();
    }

    const CProjectRecords& m_records;
    CDuplicateKeys m_duplicates;
    bool m_criticalFirst;
    // The pass's own entries come from one arena, freed at once with the pass.
    std::pmr::monotonic_buffer_resource m_arena;
    // Declared after the arena, so it is destroyed before the memory that its entries live in.
    std::optional<CChainSet> m_chains; // made when the records are known
    CKeyedRecords m_byKey;
    std::vector<char> m_inLinked; // by pass index: still in the linked list
    std::vector<SWaiting> m_waiting;
    // Each waiting record's predecessor records (duplicates expanded, in link order).
    std::vector<int> m_predecessorStart;
    std::vector<CTaskPosition*> m_predecessors;
    std::optional<CIndexSet> m_ready;
    // By slot: the waiting records that count down when the slot's record leaves.
    std::vector<int> m_dependentStart, m_dependents;
    // By slot, filled on first use: the records of the links out of it.
    std::vector<int> m_successorStart, m_successorCount;
    std::vector<CTaskPosition*> m_successorPool;
    std::vector<TaskKey> m_successorKeys;
    std::vector<SChainRef> m_refs;
    std::pmr::unordered_map<TaskKey, int> m_criticalSuccessors;
    std::pmr::unordered_map<TaskKey, std::vector<int>> m_criticalDependents;
};

// Orders the cards by the stored sequence. Cards the sequence does not name go before the anchor
// card when there is one, and to the end otherwise.
void BuildKanbanOrder(CNetworkViewStyle& style, RecordOrder& positions, RecordOrder& linked, RecordOrder& unlinked)
{
    positions.insert(positions.end(), linked.begin(), linked.end());
    linked.clear();
    std::unordered_map<TaskKey, std::size_t> index;
    // Filled from the back, so that the first card of a key is the one the sequence finds.
    for (std::size_t i = unlinked.size(); i-- > 0;)
        index[unlinked[i]->uid] = i;
    std::vector<bool> taken(unlinked.size(), false);
    for (const TaskKey key : style.m_cardSequence) {
        const auto found = index.find(key);
        // A key without a card is passed over, and a key named twice places its card once.
        if (found == index.end() || taken[found->second])
            continue;
        taken[found->second] = true;
        positions.push_back(unlinked[found->second]);
    }
    RecordOrder rest;
    for (std::size_t i = 0; i < unlinked.size(); ++i)
        if (!taken[i])
            rest.push_back(unlinked[i]);
    unlinked.clear();

    const int anchor = style.m_chainAnchor;
    if (anchor >= 0) {
        // The anchor serves one pass: it is reset even when its card turns out not to be there.
        style.m_chainAnchor = -1;
        const TaskKey anchorKey = static_cast<TaskKey>(anchor);
        const auto target = std::find_if(positions.begin(), positions.end(),
                                         [&](const CTaskPosition* record) { return record->uid == anchorKey; });
        if (target != positions.end()) {
            std::vector<TaskKey>& sequence = style.m_cardSequence;
            // An empty sequence is first filled from the present order, so that there is an order
            // to put the new keys into. This has to happen before the remaining cards are
            // inserted.
            if (sequence.empty())
                for (const CTaskPosition* record : positions)
                    sequence.push_back(record->uid);
            // The insert makes the iterator to the anchor invalid, so the sequence below is
            // searched by key.
            positions.insert(target, rest.begin(), rest.end());
            std::unordered_set<TaskKey> moved;
            std::vector<TaskKey> movedKeys;
            for (const CTaskPosition* record : rest)
                if (moved.insert(record->uid).second)
                    movedKeys.push_back(record->uid);
            std::vector<TaskKey> kept;
            for (const TaskKey key : sequence)
                if (moved.count(key) == 0)
                    kept.push_back(key);
            // Before the anchor, or when the anchor moved too, before the first later key that
            // did not; at the end when there is none.
            std::size_t place = kept.size();
            const auto anchorAt = std::find(sequence.begin(), sequence.end(), anchorKey);
            // With sequence 4, 7, 9, new cards 2 and 3 and anchor 7, the place is 1 and the
            // sequence becomes 4, 2, 3, 7, 9, which matches the order of the cards.
            for (auto it = anchorAt; it != sequence.end(); ++it) {
                if (moved.count(*it) == 0) {
                    place = static_cast<std::size_t>(std::find(kept.begin(), kept.end(), *it) - kept.begin());
                    break;
                }
            }
            kept.insert(kept.begin() + static_cast<std::ptrdiff_t>(place), movedKeys.begin(), movedKeys.end());
            sequence = std::move(kept);
            return;
        }
    }
    positions.insert(positions.end(), rest.begin(), rest.end());
}

} // namespace

// Adds to the positions already in the list and leaves the linked and unlinked lists empty, for
// boards and network charts alike. Centring comes before the chains are built, because the chains
// take up ready records in the order of the linked list.
void BuildChains(CNetworkViewStyle& style, RecordOrder& positions, RecordOrder& linked, RecordOrder& unlinked,
                 const CChartDocument& document)
{
    if (style.m_kanban)
        return BuildKanbanOrder(style, positions, linked, unlinked);
    if (style.m_arrangement == 2)
        CenterCriticalPath(linked, document);
    CChainBuilder(style, document).Run(positions, linked, unlinked);
}
