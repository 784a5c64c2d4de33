#pragma once

#include "structure/KeyTable.h"
#include "values/TaskKey.h"

#include <climits>
#include <vector>

// Ranks for the keys of a link list without loops, such that every link's predecessor ranks
// below its successor. A path of links only climbs the ranks, so a search for one (would a new
// link close a loop?) need only visit the keys ranked between its two ends. The link list keeps
// it while it knows the list has no loop (CDependencyLinks).
class CLinkOrder
{
public:
    static constexpr int kNoRank = INT_MIN;

    // The key's rank; kNoRank for a key that has no rank (it had no link when ranks were given).
    int RankOf(TaskKey key) const
    {
        const int node = m_nodeOfKey.Find(key);
        return node < 0 ? kNoRank : m_rank[static_cast<std::size_t>(node)];
    }
    // Gives a key without rank the next rank above (or below) every rank given so far.
    int RankAboveAll(TaskKey key) { return Give(key, ++m_highest); }
    int RankBelowAll(TaskKey key) { return Give(key, --m_lowest); }
    // Gives the keys in `keys` the ranks in `ranks`, one each in order (both lists are as long).
    // The caller keeps the order sound: the keys share out ranks they held between them.
    void Rerank(const std::vector<TaskKey>& keys, const std::vector<int>& ranks);
    void Reserve(std::size_t keys);

private:
    int Give(TaskKey key, int rank);

    CKeyTable<TaskKey> m_nodeOfKey; // the key's place in m_rank
    std::vector<int> m_rank;
    int m_lowest = 0;
    int m_highest = -1;
};
