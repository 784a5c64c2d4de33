#include "structure/LinkIndex.h"

#include <algorithm>
#include <climits>
#include <queue>

// ---- Positions by key --------------------------------------------------------------------

void CLinkIndex::BuildPositions(const std::vector<DependencyLink*>& links)
{
    // Left invalid until the build is complete, so that a build cut short is done again.
    m_positionsValid = false;
    m_slotLink.clear();
    m_liveTree.clear();
    m_liveCount = 0;
    m_slotsBySuccessor.clear();
    m_slotsByPredecessor.clear();
    for (DependencyLink* link : links)
        AppendLink(link);
    m_positionsValid = true;
}

void CLinkIndex::AppendLink(DependencyLink* link)
{
    const int slot = static_cast<int>(m_slotLink.size());
    m_slotLink.push_back(link);
    // A new Fenwick entry covers the slots (slot + 1 - lowbit, slot + 1]: itself plus the live
    // slots in the range before it.
    const int entry = slot + 1;
    const int from = entry - (entry & -entry);
    m_liveTree.push_back(1 + CountBefore(slot) - CountBefore(from));
    ++m_liveCount;
    m_slotsBySuccessor[link->m_successor].push_back(slot);
    m_slotsByPredecessor[link->m_predecessor].push_back(slot);
}

void CLinkIndex::RemoveSlot(int slot)
{
    if (!m_slotLink[static_cast<std::size_t>(slot)])
        return;
    m_slotLink[static_cast<std::size_t>(slot)] = nullptr;
    AddToCount(slot, -1);
    --m_liveCount;
}

void CLinkIndex::AddToCount(int slot, int delta)
{
    for (std::size_t entry = static_cast<std::size_t>(slot) + 1; entry <= m_liveTree.size(); entry += entry & (~entry + 1))
        m_liveTree[entry - 1] += delta;
}

int CLinkIndex::CountBefore(int slot) const
{
    int count = 0;
    for (int entry = slot; entry > 0; entry -= entry & -entry)
        count += m_liveTree[static_cast<std::size_t>(entry) - 1];
    return count;
}

int CLinkIndex::PositionOfSlot(int slot) const { return CountBefore(slot); }

int CLinkIndex::SlotAtPosition(int position) const
{
    // Descend the tree for the slot with `position` live slots before it.
    std::size_t entry = 0;
    int remaining = position;
    std::size_t step = 1;
    while (step * 2 <= m_liveTree.size())
        step *= 2;
    for (; step > 0; step /= 2) {
        if (entry + step <= m_liveTree.size() && m_liveTree[entry + step - 1] <= remaining) {
            entry += step;
            remaining -= m_liveTree[entry - 1];
        }
    }
    return static_cast<int>(entry);
}

void CLinkIndex::LiveSlots(const std::vector<int>* slots, std::vector<int>& out) const
{
    if (!slots)
        return;
    for (int slot : *slots) {
        if (m_slotLink[static_cast<std::size_t>(slot)])
            out.push_back(slot);
    }
}

void CLinkIndex::SlotsTo(TaskKey successor, std::vector<int>& slots) const
{
    const auto it = m_slotsBySuccessor.find(successor);
    LiveSlots(it == m_slotsBySuccessor.end() ? nullptr : &it->second, slots);
}

void CLinkIndex::SlotsFrom(TaskKey predecessor, std::vector<int>& slots) const
{
    const auto it = m_slotsByPredecessor.find(predecessor);
    LiveSlots(it == m_slotsByPredecessor.end() ? nullptr : &it->second, slots);
}

// ---- Order of the keys -------------------------------------------------------------------

int CLinkIndex::NodeOf(TaskKey key) const
{
    const auto it = m_nodeOfKey.find(key);
    return it == m_nodeOfKey.end() ? -1 : it->second;
}

int CLinkIndex::AddNode(TaskKey key, std::int64_t rank)
{
    const int node = static_cast<int>(m_out.size());
    m_nodeOfKey.emplace(key, node);
    m_out.emplace_back();
    m_in.emplace_back();
    m_partOf.push_back(static_cast<int>(m_rank.size()));
    m_rank.push_back(rank);
    m_members.push_back({node});
    m_seen.push_back(0);
    m_lowestRank = std::min(m_lowestRank, rank);
    m_highestRank = std::max(m_highestRank, rank);
    return node;
}

void CLinkIndex::BuildOrder(const std::vector<DependencyLink*>& links,
                            const std::function<std::int64_t(TaskKey)>& place)
{
    m_orderValid = false;
    m_nodeOfKey.clear();
    m_out.clear();
    m_in.clear();
    m_partOf.clear();
    m_rank.clear();
    m_members.clear();
    m_seen.clear();
    m_stamp = 0;
    std::vector<TaskKey> keys;
    for (const DependencyLink* link : links) {
        for (TaskKey key : {link->m_predecessor, link->m_successor}) {
            if (m_nodeOfKey.emplace(key, static_cast<int>(m_out.size())).second) {
                keys.push_back(key);
                m_out.emplace_back();
                m_in.emplace_back();
            }
        }
        const int from = m_nodeOfKey[link->m_predecessor];
        const int to = m_nodeOfKey[link->m_successor];
        m_out[from].push_back(to);
        m_in[to].push_back(from);
    }

    // Strongly connected parts by Tarjan's method, without recursion. A part is completed only
    // after every part it reaches, so completion order is the reverse of the ranks.
    const int count = static_cast<int>(m_out.size());
    std::vector<int> order(count, -1), low(count, 0), stack, parts(count, -1);
    std::vector<std::pair<int, std::size_t>> calls;
    std::vector<char> onStack(count, 0);
    int counter = 0;
    std::vector<std::vector<int>> completed;
    for (int root = 0; root < count; ++root) {
        if (order[root] >= 0)
            continue;
        calls.emplace_back(root, 0);
        while (!calls.empty()) {
            auto& [node, next] = calls.back();
            if (next == 0 && order[node] < 0) {
                order[node] = low[node] = counter++;
                stack.push_back(node);
                onStack[node] = 1;
            }
            if (next < m_out[node].size()) {
                const int to = m_out[node][next++];
                if (order[to] < 0)
                    calls.emplace_back(to, 0);
                else if (onStack[to])
                    low[node] = std::min(low[node], order[to]);
                continue;
            }
            const int done = node;
            calls.pop_back();
            if (!calls.empty())
                low[calls.back().first] = std::min(low[calls.back().first], low[done]);
            if (low[done] == order[done]) {
                completed.emplace_back();
                int member;
                do {
                    member = stack.back();
                    stack.pop_back();
                    onStack[member] = 0;
                    parts[member] = static_cast<int>(completed.size()) - 1;
                    completed.back().push_back(member);
                } while (member != done);
            }
        }
    }
    const int partCount = static_cast<int>(completed.size());
    m_partOf = std::move(parts);
    m_members = std::move(completed);

    // Ranks: parts whose predecessors are all ranked, the lowest place first.
    std::vector<std::int64_t> partPlace(partCount, INT64_MAX);
    std::vector<int> waiting(partCount, 0);
    for (int node = 0; node < count; ++node) {
        const int part = m_partOf[node];
        partPlace[part] = std::min(partPlace[part], place(keys[node]));
        for (int to : m_out[node]) {
            if (m_partOf[to] != part)
                ++waiting[m_partOf[to]];
        }
    }
    using SReady = std::pair<std::int64_t, int>;
    std::priority_queue<SReady, std::vector<SReady>, std::greater<>> ready;
    for (int part = 0; part < partCount; ++part) {
        if (waiting[part] == 0)
            ready.emplace(partPlace[part], part);
    }
    m_rank.assign(partCount, 0);
    std::int64_t nextRank = 0;
    while (!ready.empty()) {
        const int part = ready.top().second;
        ready.pop();
        m_rank[part] = nextRank++;
        for (int member : m_members[part]) {
            for (int to : m_out[member]) {
                const int toPart = m_partOf[to];
                if (toPart != part && --waiting[toPart] == 0)
                    ready.emplace(partPlace[toPart], toPart);
            }
        }
    }
    m_seen.assign(partCount, 0);
    m_lowestRank = 0;
    m_highestRank = partCount - 1;
    m_orderValid = true;
    m_orderLinkCount = links.size();
    m_orderEdgeCount = links.size();
}

bool CLinkIndex::RankOf(TaskKey key, std::int64_t& rank) const
{
    const int node = NodeOf(key);
    if (node < 0)
        return false;
    rank = m_rank[m_partOf[node]];
    return true;
}

bool CLinkIndex::CollectParts(int start, bool forward, std::int64_t low, std::int64_t high, int stop,
                              std::vector<int>& parts)
{
    std::vector<int> pending{start};
    m_seen[start] = m_stamp;
    parts.push_back(start);
    while (!pending.empty()) {
        const int part = pending.back();
        pending.pop_back();
        for (int member : m_members[part]) {
            for (int next : forward ? m_out[member] : m_in[member]) {
                const int nextPart = m_partOf[next];
                if (nextPart == stop)
                    return false;
                const std::int64_t rank = m_rank[nextPart];
                if (m_seen[nextPart] == m_stamp || rank <= low || rank >= high)
                    continue;
                m_seen[nextPart] = m_stamp;
                parts.push_back(nextPart);
                pending.push_back(nextPart);
            }
        }
    }
    return true;
}

bool CLinkIndex::AddToOrder(TaskKey from, TaskKey to)
{
    int fromNode = NodeOf(from);
    int toNode = NodeOf(to);
    // A key new to the order has no other links yet: it goes first as a source, last as a target.
    if (fromNode < 0)
        fromNode = AddNode(from, m_lowestRank - 1);
    if (toNode < 0)
        toNode = AddNode(to, m_highestRank + 1);
    const int fromPart = m_partOf[fromNode];
    const int toPart = m_partOf[toNode];
    const std::int64_t low = m_rank[toPart];
    const std::int64_t high = m_rank[fromPart];
    if (fromPart != toPart && low < high) {
        // The link runs backwards: the parts after `to` that lie before `from` must move behind
        // the parts before `from` that lie after `to`, each group keeping its own order.
        ++m_stamp;
        std::vector<int> forward, backward;
        if (!CollectParts(toPart, true, low - 1, high, fromPart, forward))
            return false;
        if (!CollectParts(fromPart, false, low, high + 1, toPart, backward))
            return false;
        const auto byRank = [this](int a, int b) { return m_rank[a] < m_rank[b]; };
        std::sort(forward.begin(), forward.end(), byRank);
        std::sort(backward.begin(), backward.end(), byRank);
        std::vector<std::int64_t> ranks;
        ranks.reserve(forward.size() + backward.size());
        for (int part : backward)
            ranks.push_back(m_rank[part]);
        for (int part : forward)
            ranks.push_back(m_rank[part]);
        std::sort(ranks.begin(), ranks.end());
        std::size_t next = 0;
        for (int part : backward)
            m_rank[part] = ranks[next++];
        for (int part : forward)
            m_rank[part] = ranks[next++];
    }
    m_out[fromNode].push_back(toNode);
    m_in[toNode].push_back(fromNode);
    ++m_orderEdgeCount;
    return true;
}
