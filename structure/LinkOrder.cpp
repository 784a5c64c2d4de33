/*
 * Stores one rank per key, giving a key seen again its new rank in place, and widens the lowest
 * and highest rank on the way.
 */
#include "structure/LinkOrder.h"

int CLinkOrder::Give(TaskKey key, int rank)
{
    const int node = m_nodeOfKey.Insert(key, static_cast<int>(m_rank.size()));
    if (static_cast<std::size_t>(node) == m_rank.size())
        m_rank.push_back(rank);
    else
        m_rank[static_cast<std::size_t>(node)] = rank;
    // The bounds only widen, so a rank beyond them is still unused after keys are reranked.
    m_lowest = rank < m_lowest ? rank : m_lowest;
    m_highest = rank > m_highest ? rank : m_highest;
    return rank;
}

void CLinkOrder::Rerank(const std::vector<TaskKey>& keys, const std::vector<int>& ranks)
{
    for (std::size_t i = 0; i < keys.size() && i < ranks.size(); ++i)
        Give(keys[i], ranks[i]);
}

void CLinkOrder::Reserve(std::size_t keys)
{
    m_nodeOfKey.Reserve(keys);
    m_rank.reserve(keys);
}
