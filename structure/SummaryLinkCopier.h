#pragma once

#include "structure/DependencyLink.h"
#include "structure/KeyTable.h"
#include "structure/TaskPlaces.h"

#include <cstdint>
#include <vector>

class CDependencyLinks;

// Copies the links of summary tasks onto their detail tasks for a whole list at once, in time
// proportional to the links. The copies and the copies left out are those of copying one summary
// after the other on the list itself (CDependencyLinks::CopySummaryLinks), in the same order:
// - the lookups (links by task, an order of the tasks) are built once and updated as copies are
//   added; whether a leaf is already joined with a task is read from marks the leaf's own links
//   set, not from a table of pairs;
// - a copy can close a loop only when the order ranks its successor no later than its
//   predecessor; only then does a search look, and it looks only at tasks ranked between the two;
// - a summary's own links are only marked as gone, and the list is packed once at the end.
// The order groups tasks on loops into one part and ranks the parts so that every live link runs
// to a later part or stays inside one; a copy that runs backwards re-ranks only the parts ranked
// between its ends, and one that closes a loop (through tasks of other plans, which the loop check
// passes over) merges the parts on that loop.
class CSummaryLinkCopier
{
public:
    // Reads the list; the list itself changes only in Finish.
    CSummaryLinkCopier(CDependencyLinks& links, const ITaskPlaces& places);
    ~CSummaryLinkCopier();
    CSummaryLinkCopier(const CSummaryLinkCopier&) = delete;
    CSummaryLinkCopier& operator=(const CSummaryLinkCopier&) = delete;

    // Some link not yet taken out has the key at either end.
    bool HasLinks(TaskKey key) const;
    // Copies the summary's links onto its detail tasks (`leaves`, in outline order) and takes the
    // summary's own links out, as CDependencyLinks::CopySummaryLinks describes.
    void Copy(TaskKey summary, const std::vector<TaskKey>& leaves);
    // Writes the links that remain back into the list, in list order, in one pass.
    void Finish();

private:
    struct SLink {
        DependencyLink m_link;
        int m_from, m_to; // nodes
        bool m_live;
    };
    static constexpr std::int64_t kUnranked = INT64_MIN;
    // The arrays that grow with the links, kept by the thread between runs: freed after each run,
    // a large list's arrays went back to the system and every page was new to the next run, whose
    // first writes then cost more than its work. nullptr while another copier of the thread holds
    // them.
    struct SKeptArrays;
    SKeptArrays* m_kept = nullptr;
    static SKeptArrays& ThreadKeptArrays();
    void SwapKeptArrays();

    int NodeOf(TaskKey key) const
    {
        return key < m_nodeOfDenseKey.size() ? m_nodeOfDenseKey[key] : m_nodeOfKey.Find(key);
    }
    void ReserveNodes(std::size_t count);
    int AddNode(TaskKey key);
    void BuildOrder();
    // Calls visit(linkId) for the node's links in list order, out of it or into it.
    template <class Visit>
    void ForLinks(int node, bool out, Visit visit) const;
    void CopySide(int summary, bool predecessorSide);
    bool WouldCloseLoop(int from, int to);
    void Append(const DependencyLink& value, int from, int to);
    void TakeOut(int linkId);

    // ---- The order ----
    std::int64_t RankOfNode(int node) const { return m_rank[static_cast<std::size_t>(m_partOf[static_cast<std::size_t>(node)])]; }
    void AddToOrder(int from, int to);
    // Parts reached from `start` forward (or reaching it, backward) over live links, ranked
    // within [low, high]; `stamp` marks them.
    void CollectParts(int start, bool forward, std::int64_t low, std::int64_t high, std::vector<std::uint32_t>& stamp,
                      std::vector<int>& parts);
    void MergeParts(const std::vector<int>& parts, int into);

    CDependencyLinks& m_list;
    CPlaceLookup m_places;
    std::vector<SLink> m_links;              // the list's links, then the copies, in list order
    // Nodes by key: the plan's own task numbers are dense, so those below a bound set by the
    // outline's size index an array (a lookup in a far smaller block than a table of all keys);
    // the keys above, other plans' among them, go to a table.
    std::vector<int> m_nodeOfDenseKey;
    CKeyTable<TaskKey> m_nodeOfKey;
    // Per node.
    std::vector<TaskKey> m_keyOfNode;
    std::vector<int> m_placeOfNode;          // outline place; -1 for tasks of other plans
    std::vector<int> m_liveDegree;           // live links at either end
    std::vector<int> m_firstOut, m_outLinks, m_firstIn, m_inLinks; // the list's links, by node
    std::vector<int> m_outTo; // beside m_outLinks, the link's successor: the order's walks read it in sequence
    // Copies, chained per node through arrays: the first and last copy out of (into) each node,
    // and per copy the next one out of its predecessor (into its successor).
    std::vector<int> m_addedOutHead, m_addedOutTail, m_addedInHead, m_addedInTail;
    std::vector<int> m_nextAddedOut, m_nextAddedIn;
    int m_firstAdded = 0; // id of the first copy
    std::vector<std::uint32_t> m_leafMark, m_searchMark, m_joinMark;
    std::uint32_t m_leafStamp = 0, m_searchStamp = 0, m_joinStamp = 0;
    // Parts of the order: a part is named by one of its nodes; its members are a chain.
    std::vector<int> m_partOf, m_nextMember, m_partSize;
    std::vector<std::int64_t> m_rank;        // per part
    std::vector<std::uint32_t> m_forwardMark, m_backwardMark; // per part
    std::int64_t m_lowestRank = 0, m_highestRank = -1;
    std::vector<int> m_pending, m_forward, m_backward, m_leafNodes, m_own; // scratch
    struct SOriginal {
        DependencyLink m_link;
        int m_other;
    };
    std::vector<SOriginal> m_originals;
};
