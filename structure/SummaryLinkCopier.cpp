/*
 * Replaces the links of summary tasks by copies on their leaf tasks, leaving out copies that would
 * close a loop. The constructor numbers each task key of the list as a node, lays the links out by
 * node and ranks the nodes so that links run from lower to higher ranks. Copy then works on these
 * arrays alone: new links are appended and the summary's links are marked dead. Append keeps the
 * ranks valid, which lets WouldCloseLoop answer many questions by comparing two numbers. The link
 * list itself changes only in Finish, so that has to follow the last Copy.
 */
#include "structure/SummaryLinkCopier.h"

#include "structure/DependencyLinks.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <queue>
#include <tuple>

// ---- Building the lookups ----------------------------------------------------------------

struct CSummaryLinkCopier::SKeptArrays {
    std::vector<SLink> m_links;
    std::vector<int> m_nodeOfDenseKey;
    std::vector<TaskKey> m_keyOfNode;
    // Filled by position from the list in SwapKeptArrays; the number here must match that list.
    std::vector<int> m_ints[18];
    std::vector<std::uint32_t> m_marks[5];
    std::vector<std::int64_t> m_rank;
    // True while a copier of this thread works with the arrays. A second copier made meanwhile
    // gets no kept arrays and allocates its own.
    bool m_taken = false;
};

CSummaryLinkCopier::SKeptArrays& CSummaryLinkCopier::ThreadKeptArrays()
{
    // One set of arrays per thread needs no lock. A copier holds a pointer to it, so it must be
    // destroyed on the thread that made it, before that thread ends.
    thread_local SKeptArrays kept;
    return kept;
}

void CSummaryLinkCopier::SwapKeptArrays()
{
    // The same exchange serves both directions: the constructor calls it to take the kept memory,
    // the destructor to give it back. Swapping moves only the buffers, so its cost does not depend
    // on the number of links.
    m_links.swap(m_kept->m_links);
    m_nodeOfDenseKey.swap(m_kept->m_nodeOfDenseKey);
    m_keyOfNode.swap(m_kept->m_keyOfNode);
    std::vector<int>* ints[] = {&m_placeOfNode, &m_liveDegree, &m_firstOut, &m_outLinks, &m_firstIn, &m_inLinks,
                                &m_outTo, &m_addedOutHead, &m_addedOutTail, &m_addedInHead, &m_addedInTail,
                                &m_nextAddedOut, &m_nextAddedIn, &m_partOf, &m_nextMember, &m_partSize,
                                &m_pending, &m_forward};
    // Stops the build when an array is added to the list without room for it in m_ints. The marks
    // below have no such check, so another one there needs m_marks enlarged by hand.
    static_assert(std::size(ints) == std::size(SKeptArrays{}.m_ints));
    for (std::size_t i = 0; i < std::size(ints); ++i)
        ints[i]->swap(m_kept->m_ints[i]);
    std::vector<std::uint32_t>* marks[] = {&m_leafMark, &m_searchMark, &m_joinMark, &m_forwardMark, &m_backwardMark};
    for (std::size_t i = 0; i < std::size(marks); ++i)
        marks[i]->swap(m_kept->m_marks[i]);
    m_rank.swap(m_kept->m_rank);
}

CSummaryLinkCopier::~CSummaryLinkCopier()
{
    if (!m_kept)
        return;
    // Emptied, keeping their memory, and back to the thread.
    SwapKeptArrays();
    m_kept->m_links.clear();
    m_kept->m_nodeOfDenseKey.clear();
    m_kept->m_keyOfNode.clear();
    for (std::vector<int>& ints : m_kept->m_ints)
        ints.clear();
    for (std::vector<std::uint32_t>& marks : m_kept->m_marks)
        marks.clear();
    m_kept->m_rank.clear();
    m_kept->m_taken = false;
}

CSummaryLinkCopier::CSummaryLinkCopier(CDependencyLinks& links, const ITaskPlaces& places)
    : m_list(links), m_places(places)
{
    if (SKeptArrays& kept = ThreadKeptArrays(); !kept.m_taken) {
        m_kept = &kept;
        m_kept->m_taken = true;
        SwapKeptArrays();
    }
    const std::size_t count = static_cast<std::size_t>(links.Count());
    m_links.reserve(count + count / 4);
    // At most two nodes per link, and no more than the outline's tasks when it is told (other
    // plans' keys are few); growing past the guess only costs a copy.
    const std::size_t placeCount = static_cast<std::size_t>(std::max(places.PlaceCount(), 0));
    ReserveNodes(placeCount > 0 ? std::min(2 * count, placeCount + count / 16) + 16 : 2 * count);
    // Keys below the table's size find their node by plain indexing, the others through
    // m_nodeOfKey. With 600 places and 1000 links the table has min(1200, 2000) + 1024 = 2224
    // slots, so keys 0 to 2223 are direct. -1 marks a key without a node.
    m_nodeOfDenseKey.assign(std::min(2 * placeCount, 2 * count) + 1024, -1);
    for (const DependencyLink& link : links) {
        const int from = AddNode(link.m_predecessor);
        const int to = AddNode(link.m_successor);
        m_links.push_back({link, from, to, true});
        // The degree counts live link ends. A link from a task to itself counts twice here and is
        // taken off twice in TakeOut.
        ++m_liveDegree[static_cast<std::size_t>(from)];
        ++m_liveDegree[static_cast<std::size_t>(to)];
    }
    // Each node's links in list order, as ranges of two arrays.
    const std::size_t nodes = m_keyOfNode.size();
    // Counts are stored one slot late, so that the running sums below turn them into range starts.
    // Three nodes with 2, 0 and 1 links out give 0,2,0,1 and then 0,2,2,3: node 1 has the empty
    // range 2 to 2, and the last entry closes the range of node 2.
    m_firstOut.assign(nodes + 1, 0);
    m_firstIn.assign(nodes + 1, 0);
    for (const SLink& link : m_links) {
        ++m_firstOut[static_cast<std::size_t>(link.m_from) + 1];
        ++m_firstIn[static_cast<std::size_t>(link.m_to) + 1];
    }
    for (std::size_t i = 0; i < nodes; ++i) {
        m_firstOut[i + 1] += m_firstOut[i];
        m_firstIn[i + 1] += m_firstIn[i];
    }
    m_outLinks.resize(m_links.size());
    m_outTo.resize(m_links.size());
    m_inLinks.resize(m_links.size());
    // Write positions start at each range's beginning; the closing entry belongs to no node and is
    // left off. Handing out the ids in ascending order keeps list order within each range.
    std::vector<int> nextOut(m_firstOut.begin(), m_firstOut.end() - 1), nextIn(m_firstIn.begin(), m_firstIn.end() - 1);
    for (int id = 0; id < static_cast<int>(m_links.size()); ++id) {
        const SLink& link = m_links[static_cast<std::size_t>(id)];
        const std::size_t out = static_cast<std::size_t>(nextOut[static_cast<std::size_t>(link.m_from)]++);
        m_outLinks[out] = id;
        // The target is kept beside the id so that BuildOrder can walk the links without reading
        // m_links.
        m_outTo[out] = link.m_to;
        m_inLinks[static_cast<std::size_t>(nextIn[static_cast<std::size_t>(link.m_to)]++)] = id;
    }
    // Ids from here on belong to appended copies. Their chain arrays are indexed by id minus this
    // value, so it must be set before the first Append.
    m_firstAdded = static_cast<int>(m_links.size());
    BuildOrder();
}

void CSummaryLinkCopier::ReserveNodes(std::size_t count)
{
    m_nodeOfKey.Reserve(count / 16);
    for (std::vector<int>* perNode : {&m_placeOfNode, &m_liveDegree, &m_partOf, &m_nextMember, &m_partSize, &m_addedOutHead,
                                      &m_addedOutTail, &m_addedInHead, &m_addedInTail})
        perNode->reserve(count);
    for (std::vector<std::uint32_t>* marks : {&m_leafMark, &m_searchMark, &m_joinMark, &m_forwardMark, &m_backwardMark})
        marks->reserve(count);
    m_keyOfNode.reserve(count);
    m_rank.reserve(count);
}

int CSummaryLinkCopier::AddNode(TaskKey key)
{
    // The number the key would get if it is new. Both lookups store it only when the key has none
    // yet, and otherwise answer the existing node.
    const int node = static_cast<int>(m_keyOfNode.size());
    int found = node;
    if (key < m_nodeOfDenseKey.size()) {
        int& slot = m_nodeOfDenseKey[key];
        if (slot < 0)
            slot = node;
        found = slot;
    } else {
        found = m_nodeOfKey.Insert(key, node);
    }
    if (found != node)
        return found;
    // Each per-node array grows by one entry here, in step, because the node number indexes all of
    // them. An array missing from this block would be read past its end. The range arrays
    // m_firstOut and m_firstIn are the exception: they stay as the constructor built them, and
    // ForLinks allows for that.
    m_keyOfNode.push_back(key);
    m_placeOfNode.push_back(m_places.PlaceOf(key));
    m_liveDegree.push_back(0);
    m_leafMark.push_back(0);
    m_searchMark.push_back(0);
    m_joinMark.push_back(0);
    // A node of its own part, unranked until it gets a link.
    m_partOf.push_back(node);
    m_nextMember.push_back(-1);
    m_partSize.push_back(1);
    m_rank.push_back(kUnranked);
    m_forwardMark.push_back(0);
    m_backwardMark.push_back(0);
    for (std::vector<int>* chain : {&m_addedOutHead, &m_addedOutTail, &m_addedInHead, &m_addedInTail})
        chain->push_back(-1);
    return node;
}

// Visits the ids of a node's links in one direction, first those of the original list, then the
// appended copies in the order they were added. Dead links are visited too, so callers test
// m_live. The walk cannot be stopped from inside, and a visitor must not append links to the chain
// being walked.
template <class Visit>
void CSummaryLinkCopier::ForLinks(int node, bool out, Visit visit) const
{
    const std::size_t n = static_cast<std::size_t>(node);
    const std::vector<int>& first = out ? m_firstOut : m_firstIn;
    // Nodes made after the constructor have no range. With 3 nodes at that time the array has 4
    // entries, so node 3 fails the test (4 < 4) and has only its chain.
    if (n + 1 < first.size()) {
        const std::vector<int>& ids = out ? m_outLinks : m_inLinks;
        for (int k = first[n]; k < first[n + 1]; ++k)
            visit(ids[static_cast<std::size_t>(k)]);
    }
    const std::vector<int>& next = out ? m_nextAddedOut : m_nextAddedIn;
    for (int id = (out ? m_addedOutHead : m_addedInHead)[n]; id >= 0; id = next[static_cast<std::size_t>(id - m_firstAdded)])
        visit(id);
}

// Strongly connected parts by Tarjan's method (without recursion); a part is completed only
// after every part it reaches. Then ranks close to the outline, so that copies, which mostly
// follow the outline, rarely run backwards (a chain of summaries ranked ahead of the detail tasks
// before them would make every copy onto the chain a long search).
void CSummaryLinkCopier::BuildOrder()
{
    const int count = static_cast<int>(m_keyOfNode.size());
    // order is the number in which a node was first met, -1 before that. low is the smallest such
    // number known to be reachable from it among nodes still on the stack.
    std::vector<int> order(static_cast<std::size_t>(count), -1), low(static_cast<std::size_t>(count), 0), stack;
    std::vector<char> onStack(static_cast<std::size_t>(count), 0);
    std::vector<std::pair<int, int>> calls; // node, next position in its out-links
    std::vector<int> parts;
    int counter = 0;
    for (int root = 0; root < count; ++root) {
        if (order[static_cast<std::size_t>(root)] >= 0)
            continue;
        calls.emplace_back(root, m_firstOut[static_cast<std::size_t>(root)]);
        while (!calls.empty()) {
            auto& [node, next] = calls.back();
            const std::size_t n = static_cast<std::size_t>(node);
            if (order[n] < 0) {
                order[n] = low[n] = counter++;
                stack.push_back(node);
                onStack[n] = 1;
            }
            // The position advances inside the stack entry, so a node resumes at its next link
            // once the node it called is finished.
            if (next < m_firstOut[n + 1]) {
                const int to = m_outTo[static_cast<std::size_t>(next++)];
                if (order[static_cast<std::size_t>(to)] < 0)
                    calls.emplace_back(to, m_firstOut[static_cast<std::size_t>(to)]);
                else if (onStack[static_cast<std::size_t>(to)])
                    low[n] = std::min(low[n], order[static_cast<std::size_t>(to)]);
                // The entry added above may have moved the vector, which makes the references node
                // and next invalid. Nothing may use them before the loop takes them afresh.
                continue;
            }
            // Copied because pop_back ends the entry that node refers to.
            const int done = node;
            calls.pop_back();
            if (!calls.empty()) {
                const std::size_t caller = static_cast<std::size_t>(calls.back().first);
                low[caller] = std::min(low[caller], low[static_cast<std::size_t>(done)]);
            }
            // A node that reaches an earlier one on the stack is not the first of its part; its
            // members wait there until that first node is done.
            if (low[static_cast<std::size_t>(done)] != order[static_cast<std::size_t>(done)])
                continue;
            // The part is named by `done`; its members chain from it.
            int member;
            do {
                member = stack.back();
                stack.pop_back();
                onStack[static_cast<std::size_t>(member)] = 0;
                m_partOf[static_cast<std::size_t>(member)] = done;
                if (member != done) {
                    // Each member goes in directly behind the name. For part 4 with 7 and then 9
                    // above it on the stack, 9 is popped first and 7 next, which gives the chain
                    // 4, 7, 9 with size 3 at node 4 and 0 at the others.
                    m_nextMember[static_cast<std::size_t>(member)] = m_nextMember[static_cast<std::size_t>(done)];
                    m_nextMember[static_cast<std::size_t>(done)] = member;
                    ++m_partSize[static_cast<std::size_t>(done)];
                    m_partSize[static_cast<std::size_t>(member)] = 0;
                }
            } while (member != done);
            parts.push_back(done);
        }
    }

    // place becomes the lowest outline place in a part, and waiting the number of links entering
    // it from other parts. Both are kept at the node that names the part. Parallel links count
    // separately, which matches forParts, since that visits a target once for each link.
    std::vector<int> place(static_cast<std::size_t>(count), INT_MAX), waiting(static_cast<std::size_t>(count), 0);
    for (int node = 0; node < count; ++node) {
        const int part = m_partOf[static_cast<std::size_t>(node)];
        place[static_cast<std::size_t>(part)] =
            std::min(place[static_cast<std::size_t>(part)], m_placeOfNode[static_cast<std::size_t>(node)]);
        for (int k = m_firstOut[static_cast<std::size_t>(node)]; k < m_firstOut[static_cast<std::size_t>(node) + 1]; ++k) {
            const int toPart = m_partOf[static_cast<std::size_t>(m_outTo[static_cast<std::size_t>(k)])];
            if (toPart != part)
                ++waiting[static_cast<std::size_t>(toPart)];
        }
    }
    // Each part's key: the latest place among the part and all parts leading to it (a first walk
    // in any order of the links gives every part after its predecessors).
    std::vector<int> waitingFirst = waiting, sequence;
    sequence.reserve(parts.size());
    for (int part : parts) {
        if (waitingFirst[static_cast<std::size_t>(part)] == 0)
            sequence.push_back(part);
    }
    const auto forParts = [this](int part, auto visit) {
        for (int member = part; member >= 0; member = m_nextMember[static_cast<std::size_t>(member)]) {
            for (int k = m_firstOut[static_cast<std::size_t>(member)]; k < m_firstOut[static_cast<std::size_t>(member) + 1];
                 ++k) {
                const int toPart = m_partOf[static_cast<std::size_t>(m_outTo[static_cast<std::size_t>(k)])];
                if (toPart != part)
                    visit(toPart);
            }
        }
    };
    std::vector<int> key = place;
    // The sequence grows while it is walked, hence the index instead of an iterator. A part joins
    // when its last incoming link has been handled, so its key is final before it is passed on.
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const int part = sequence[i];
        forParts(part, [&](int toPart) {
            key[static_cast<std::size_t>(toPart)] =
                std::max(key[static_cast<std::size_t>(toPart)], key[static_cast<std::size_t>(part)]);
            if (--waitingFirst[static_cast<std::size_t>(toPart)] == 0)
                sequence.push_back(toPart);
        });
    }
    // Ranks: among the parts whose predecessors are all ranked, the lowest key (then place) goes
    // first. Every part of a lower key is then ranked before a part, so that the order follows the
    // outline wherever the links allow.
    using SReady = std::tuple<int, int, int>; // key, place, part
    // std::greater puts the smallest tuple on top. Say A at place 5 leads to B at place 2, and
    // nothing leads to C at place 3. The keys are A 5, B 5 and C 3, so the ranks become C 0, A 1
    // and B 2: B's low place does not pull A ahead of C.
    std::priority_queue<SReady, std::vector<SReady>, std::greater<>> ready;
    for (int part : parts) {
        if (waiting[static_cast<std::size_t>(part)] == 0)
            ready.emplace(key[static_cast<std::size_t>(part)], place[static_cast<std::size_t>(part)], part);
    }
    std::int64_t nextRank = 0;
    while (!ready.empty()) {
        const int part = std::get<2>(ready.top());
        ready.pop();
        // Only the node that names a part carries its rank, so a rank has to be looked up through
        // m_partOf.
        m_rank[static_cast<std::size_t>(part)] = nextRank++;
        forParts(part, [&](int toPart) {
            if (--waiting[static_cast<std::size_t>(toPart)] == 0)
                ready.emplace(key[static_cast<std::size_t>(toPart)], place[static_cast<std::size_t>(toPart)], toPart);
        });
    }
    // New ranks are taken below the lowest and above the highest. With no parts the bounds are 0
    // and -1, and the first link added gives its source -1 and its target 0.
    m_lowestRank = 0;
    m_highestRank = nextRank - 1;
}

// ---- Copying -----------------------------------------------------------------------------

bool CSummaryLinkCopier::HasLinks(TaskKey key) const
{
    // The degree falls as links are taken out, so a summary already copied answers false unless
    // later copies gave it links again.
    const int node = NodeOf(key);
    return node >= 0 && m_liveDegree[static_cast<std::size_t>(node)] > 0;
}

void CSummaryLinkCopier::Copy(TaskKey summary, const std::vector<TaskKey>& leaves)
{
    const int node = NodeOf(summary);
    if (node < 0 || m_liveDegree[static_cast<std::size_t>(node)] == 0)
        return;
    // The leaves are marked, so that "another leaf" is one look.
    ++m_leafStamp;
    m_leafNodes.clear();
    for (TaskKey leaf : leaves) {
        // A leaf without links gets its node here, as the stages below work with node numbers
        // only.
        const int leafNode = AddNode(leaf);
        m_leafMark[static_cast<std::size_t>(leafNode)] = m_leafStamp;
        m_leafNodes.push_back(leafNode);
    }
    // Both sides are copied while the summary's links are still live, since CopySide skips dead
    // ones. Say 7 leads to the summary, the summary leads to 9, and its leaves are 1 and 2 with a
    // link 1 to 2 without a lead. The first call adds 7 to 1 and the second 2 to 9, and then the
    // two originals go.
    CopySide(node, true);
    CopySide(node, false);
    // A link from the summary to itself is collected in both directions; TakeOut ignores the
    // second call.
    m_own.clear();
    ForLinks(node, true, [&](int id) { m_own.push_back(id); });
    ForLinks(node, false, [&](int id) { m_own.push_back(id); });
    for (int id : m_own)
        TakeOut(id);
}

void CSummaryLinkCopier::CopySide(int summary, bool predecessorSide)
{
    // The summary's links as they are now: the copies appended below are not among them.
    std::vector<SOriginal>& originals = m_originals;
    originals.clear();
    // For the predecessor side these are the links into the summary, otherwise those out of it.
    // They are stored by value because Append can move m_links while the copies are made.
    ForLinks(summary, !predecessorSide, [&](int id) {
        const SLink& link = m_links[static_cast<std::size_t>(id)];
        if (link.m_live)
            originals.push_back({link.m_link, predecessorSide ? link.m_from : link.m_to});
    });
    if (originals.empty())
        return;
    for (int leaf : m_leafNodes) {
        // A leaf already led (or leading) by another leaf without a lead keeps to that chain.
        bool chained = false;
        ForLinks(leaf, !predecessorSide, [&](int id) {
            const SLink& link = m_links[static_cast<std::size_t>(id)];
            const int other = predecessorSide ? link.m_from : link.m_to;
            // A negative lag is a lead, with which the other leaf does not hold this one back
            // fully, so such a link makes no chain.
            chained = chained || (link.m_live && m_leafMark[static_cast<std::size_t>(other)] == m_leafStamp &&
                                  DurationAmount(link.m_link.m_lag) >= 0);
        });
        if (chained)
            continue;
        // The tasks the leaf is joined with either way are marked, so that "already joined" is
        // one look (a table of pairs would be as large as the links and touched at random).
        ++m_joinStamp;
        for (bool out : {true, false}) {
            ForLinks(leaf, out, [&](int id) {
                const SLink& link = m_links[static_cast<std::size_t>(id)];
                if (link.m_live)
                    m_joinMark[static_cast<std::size_t>(out ? link.m_to : link.m_from)] = m_joinStamp;
            });
        }
        for (const SOriginal& original : originals) {
            if (m_joinMark[static_cast<std::size_t>(original.m_other)] == m_joinStamp)
                continue;
            const int from = predecessorSide ? original.m_other : leaf;
            const int to = predecessorSide ? leaf : original.m_other;
            // The copy is dropped for this leaf only; other leaves still get theirs where no loop
            // arises.
            if (WouldCloseLoop(from, to))
                continue;
            // Lag and the other fields carry over from the summary's link; only the two ends are
            // replaced.
            DependencyLink copy = original.m_link;
            copy.m_predecessor = m_keyOfNode[static_cast<std::size_t>(from)];
            copy.m_successor = m_keyOfNode[static_cast<std::size_t>(to)];
            Append(copy, from, to);
            // If the summary has two links with the same task, the leaf gets a copy of the first
            // one that passes the loop test, and this mark holds back the other.
            m_joinMark[static_cast<std::size_t>(original.m_other)] = m_joinStamp;
        }
    }
}

// A new link from -> to closes a loop exactly when `to` already reaches `from` through tasks of
// the project; links from or to tasks of other plans close none.
bool CSummaryLinkCopier::WouldCloseLoop(int from, int to)
{
    if (m_placeOfNode[static_cast<std::size_t>(from)] < 0 || m_placeOfNode[static_cast<std::size_t>(to)] < 0)
        return false;
    if (from == to)
        return true;
    // Ranks never fall along a live link, so a path from `to` to `from` can exist only if `to`
    // does not rank higher. Equal ranks mean the same part but prove no path: TakeOut leaves parts
    // merged after their links are gone, and parts can hold tasks of other plans. The search below
    // then decides.
    const std::int64_t target = RankOfNode(from);
    const std::int64_t start = RankOfNode(to);
    // A task without links leads nowhere; one ranked after `from` cannot reach it.
    if (target == kUnranked || start == kUnranked || start > target)
        return false;
    // A new stamp makes all earlier marks stale at once, without clearing the array for each
    // search.
    ++m_searchStamp;
    m_searchMark[static_cast<std::size_t>(to)] = m_searchStamp;
    m_pending.assign(1, to);
    while (!m_pending.empty()) {
        const int node = m_pending.back();
        m_pending.pop_back();
        bool found = false;
        ForLinks(node, true, [&](int id) {
            const SLink& link = m_links[static_cast<std::size_t>(id)];
            // ForLinks goes on after a hit, so the remaining links are passed over here.
            if (found || !link.m_live)
                return;
            const int next = link.m_to;
            if (next == from) {
                found = true;
                return;
            }
            const std::size_t n = static_cast<std::size_t>(next);
            // A task ranked above `from` cannot lead back to it, and tasks of other plans are not
            // passed through. The test for `from` itself comes first, so these limits never hide
            // it.
            if (RankOfNode(next) > target || m_placeOfNode[n] < 0 || m_searchMark[n] == m_searchStamp)
                return;
            m_searchMark[n] = m_searchStamp;
            m_pending.push_back(next);
        });
        if (found)
            return true;
    }
    return false;
}

void CSummaryLinkCopier::Append(const DependencyLink& value, int from, int to)
{
    const int id = static_cast<int>(m_links.size());
    m_links.push_back({value, from, to, true});
    // Both arrays get an entry for each appended link, keeping the index at id minus m_firstAdded.
    m_nextAddedOut.push_back(-1);
    m_nextAddedIn.push_back(-1);
    for (auto [head, tail, next, node] : {std::tuple{&m_addedOutHead, &m_addedOutTail, &m_nextAddedOut, from},
                                          std::tuple{&m_addedInHead, &m_addedInTail, &m_nextAddedIn, to}}) {
        // With m_firstAdded 10, a node's first copy 12 becomes head and tail. A later copy 15 is
        // then written to entry 2, that of link 12, and becomes the tail, so the chain reads 12,
        // 15.
        int& last = (*tail)[static_cast<std::size_t>(node)];
        if (last < 0)
            (*head)[static_cast<std::size_t>(node)] = id;
        else
            (*next)[static_cast<std::size_t>(last - m_firstAdded)] = id;
        last = id;
    }
    ++m_liveDegree[static_cast<std::size_t>(from)];
    ++m_liveDegree[static_cast<std::size_t>(to)];
    // Comes after the link is chained at both ends, as the searches for a new order walk the
    // chains.
    AddToOrder(from, to);
}

void CSummaryLinkCopier::TakeOut(int linkId)
{
    SLink& link = m_links[static_cast<std::size_t>(linkId)];
    if (!link.m_live)
        return;
    // The entry stays in m_links so that the ids in ranges and chains keep their meaning. Ranks
    // need no change, because removing a link cannot break an order that held with it.
    link.m_live = false;
    --m_liveDegree[static_cast<std::size_t>(link.m_from)];
    --m_liveDegree[static_cast<std::size_t>(link.m_to)];
}

void CSummaryLinkCopier::Finish()
{
    std::vector<DependencyLink> kept;
    kept.reserve(m_links.size());
    // Surviving links keep their list order, and the copies follow in the order they were
    // appended.
    for (const SLink& link : m_links) {
        if (link.m_live)
            kept.push_back(link.m_link);
    }
    m_list.Assign(kept);
}

// ---- Keeping the order -------------------------------------------------------------------

void CSummaryLinkCopier::CollectParts(int start, bool forward, std::int64_t low, std::int64_t high,
                                      std::vector<std::uint32_t>& stamp, std::vector<int>& parts)
{
    // The list of parts is also the queue of the search, so it grows during the loop and is read
    // by index. Links hang on nodes, which is why every member of a part is walked. Parts ranked
    // outside low to high are left out, since they need not move.
    parts.assign(1, start);
    stamp[static_cast<std::size_t>(start)] = m_searchStamp;
    for (std::size_t done = 0; done < parts.size(); ++done) {
        for (int member = parts[done]; member >= 0; member = m_nextMember[static_cast<std::size_t>(member)]) {
            ForLinks(member, forward, [&](int id) {
                const SLink& link = m_links[static_cast<std::size_t>(id)];
                if (!link.m_live)
                    return;
                const int part = m_partOf[static_cast<std::size_t>(forward ? link.m_to : link.m_from)];
                const std::int64_t rank = m_rank[static_cast<std::size_t>(part)];
                if (stamp[static_cast<std::size_t>(part)] == m_searchStamp || rank < low || rank > high)
                    return;
                stamp[static_cast<std::size_t>(part)] = m_searchStamp;
                parts.push_back(part);
            });
        }
    }
}

void CSummaryLinkCopier::MergeParts(const std::vector<int>& parts, int into)
{
    for (int part : parts) {
        if (part == into)
            continue;
        // Every member is renamed, then the whole chain is put in behind `into`. Merging 9, 2 into
        // 4, 7 sets the follower of 2 to 7 and that of 4 to 9, which gives 4, 9, 2, 7 and a size
        // of 4.
        int last = part;
        for (int member = part; member >= 0; member = m_nextMember[static_cast<std::size_t>(member)]) {
            m_partOf[static_cast<std::size_t>(member)] = into;
            last = member;
        }
        m_nextMember[static_cast<std::size_t>(last)] = m_nextMember[static_cast<std::size_t>(into)];
        m_nextMember[static_cast<std::size_t>(into)] = part;
        m_partSize[static_cast<std::size_t>(into)] += m_partSize[static_cast<std::size_t>(part)];
        m_partSize[static_cast<std::size_t>(part)] = 0;
    }
}

void CSummaryLinkCopier::AddToOrder(int from, int to)
{
    // A node's first link: it goes first as a source, last as a target.
    std::int64_t& fromRank = m_rank[static_cast<std::size_t>(m_partOf[static_cast<std::size_t>(from)])];
    if (fromRank == kUnranked)
        fromRank = --m_lowestRank;
    std::int64_t& toRank = m_rank[static_cast<std::size_t>(m_partOf[static_cast<std::size_t>(to)])];
    if (toRank == kUnranked)
        toRank = ++m_highestRank;
    const int fromPart = m_partOf[static_cast<std::size_t>(from)];
    const int toPart = m_partOf[static_cast<std::size_t>(to)];
    const std::int64_t low = m_rank[static_cast<std::size_t>(toPart)];
    const std::int64_t high = m_rank[static_cast<std::size_t>(fromPart)];
    // Nothing to do inside one part, or when the target already ranks behind the source.
    if (fromPart == toPart || low > high)
        return;
    // The link runs backwards: the parts `to` reaches that lie before `from` move behind the parts
    // reaching `from` that lie after `to`, each group keeping its order. Parts in both groups lie
    // on a loop with the new link and become one part.
    ++m_searchStamp;
    // The two searches share a stamp but mark separate arrays, so that a part found by both can be
    // told apart.
    CollectParts(toPart, true, low, high, m_forwardMark, m_forward);
    CollectParts(fromPart, false, low, high, m_backwardMark, m_backward);
    const auto isMarked = [this](const std::vector<std::uint32_t>& marks, int part) {
        return marks[static_cast<std::size_t>(part)] == m_searchStamp;
    };
    std::vector<int> loop;
    // The forward search meets the source's part only if the new link closes a loop; otherwise no
    // part is in both groups. Loops can come about here through tasks of other plans, for which
    // WouldCloseLoop answers false.
    if (isMarked(m_forwardMark, fromPart)) {
        for (int part : m_forward) {
            if (isMarked(m_backwardMark, part))
                loop.push_back(part);
        }
    }
    // The parts involved share out the ranks they already hold, so no other part moves. Say `to`
    // has rank 2 and reaches rank 4, and `from` has rank 5 and is reached from rank 3. The
    // backward group turns 3, 5 into 2, 3 and the forward group turns 2, 4 into 4, 5.
    std::vector<std::int64_t> ranks;
    ranks.reserve(m_forward.size() + m_backward.size());
    for (int part : m_backward)
        ranks.push_back(m_rank[static_cast<std::size_t>(part)]);
    for (int part : m_forward) {
        if (!isMarked(m_backwardMark, part))
            ranks.push_back(m_rank[static_cast<std::size_t>(part)]);
    }
    std::sort(ranks.begin(), ranks.end());
    const auto byRank = [this](int a, int b) { return m_rank[static_cast<std::size_t>(a)] < m_rank[static_cast<std::size_t>(b)]; };
    // The loop's parts leave both groups only now, after they were collected and their ranks
    // taken. Sorting must also come before the first rank is rewritten, because byRank reads the
    // ranks.
    std::erase_if(m_backward, [&](int part) { return isMarked(m_forwardMark, part); });
    std::erase_if(m_forward, [&](int part) { return isMarked(m_backwardMark, part); });
    std::sort(m_backward.begin(), m_backward.end(), byRank);
    std::sort(m_forward.begin(), m_forward.end(), byRank);
    std::size_t next = 0;
    for (int part : m_backward)
        m_rank[static_cast<std::size_t>(part)] = ranks[next++];
    if (!loop.empty()) {
        // The loop's parts take the places between the two groups; the merged part the first.
        const int into = *std::max_element(loop.begin(), loop.end(), [this](int a, int b) {
            return m_partSize[static_cast<std::size_t>(a)] < m_partSize[static_cast<std::size_t>(b)];
        });
        MergeParts(loop, into);
        m_rank[static_cast<std::size_t>(into)] = ranks[next];
        // The merged part uses one rank and the loop's remaining ones fall away. Gaps do no harm,
        // since ranks are only compared.
        next += loop.size();
    }
    for (int part : m_forward)
        m_rank[static_cast<std::size_t>(part)] = ranks[next++];
}
