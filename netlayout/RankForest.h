#pragma once

#include <cstdint>
#include <vector>

// Sequences of the nodes 0 .. n - 1 that grow by insertions at any place, each node in at most
// one sequence of the forest: a node's place, the first node from a place on whose value lies
// above or below a bound, and the length of a leading run, each in logarithmic time (a treap by
// place that keeps the least and the greatest value of every subtree). A sequence is named by its
// root, -1 while it is empty; the root changes with every insertion.
class CRankForest
{
public:
    explicit CRankForest(int nodes);

    // The node joins the sequence at the place (0 .. its size) with its value.
    void Insert(int& root, int place, int node, std::int64_t value);
    // The node's place in its sequence.
    int Place(int node) const;
    int Size(int root) const { return root < 0 ? 0 : m_nodes[static_cast<std::size_t>(root)].size; }
    // The node at the last place; -1 for an empty sequence.
    int Last(int root) const;
    // The first node at the place `from` or later whose value is above (below) the bound; -1
    // when there is none.
    int FirstAbove(int root, int from, std::int64_t bound) const;
    int FirstBelow(int root, int from, std::int64_t bound) const;
    // How many nodes from the first on `leading` holds for, when it holds for a leading run.
    template <class Leading>
    int CountLeading(int root, Leading leading) const
    {
        int count = 0;
        for (int node = root; node >= 0;) {
            const SNode& at = m_nodes[static_cast<std::size_t>(node)];
            if (leading(node)) {
                count += Size(at.left) + 1;
                node = at.right;
            } else {
                node = at.left;
            }
        }
        return count;
    }

private:
    struct SNode
    {
        int left = -1, right = -1, parent = -1;
        int size = 1;
        std::uint32_t priority = 0;
        std::int64_t value = 0, low = 0, high = 0;
    };
    void Pull(int node);
    // The first `place` nodes of the subtree go to `left`, the rest to `right`.
    void Split(int node, int place, int& left, int& right);
    int Merge(int left, int right);
    template <bool Above>
    int First(int node, int offset, int from, std::int64_t bound) const;

    std::vector<SNode> m_nodes;
};
