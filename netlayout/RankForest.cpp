/*
 * Keeps ordered sequences as binary trees whose nodes sit in one array and link by index. Insert
 * cuts a tree at the place with Split and joins the parts around the new node with Merge; both
 * call Pull on the way back up, which renews sizes, value bounds and parent links. Place climbs by
 * those parent links, while the bound searches descend from the root and skip subtrees by their
 * bounds.
 */
#include "netlayout/RankForest.h"

#include <algorithm>

CRankForest::CRankForest(int nodes) : m_nodes(static_cast<std::size_t>(std::max(nodes, 0)))
{
    // Fixed priorities from the node numbers: the shapes, and with them the times, repeat.
    std::uint32_t state = 0x9E3779B9u;
    for (SNode& node : m_nodes) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        node.priority = state;
    }
}

// Reads the children's stored totals, so these must be right already: callers pull from the bottom
// up. The node's own parent is left as it was.
void CRankForest::Pull(int node)
{
    SNode& at = m_nodes[static_cast<std::size_t>(node)];
    at.size = 1;
    at.low = at.high = at.value;
    for (const int child : {at.left, at.right}) {
        if (child < 0)
            continue;
        SNode& below = m_nodes[static_cast<std::size_t>(child)];
        below.parent = node;
        at.size += below.size;
        at.low = std::min(at.low, below.low);
        at.high = std::max(at.high, below.high);
    }
}

void CRankForest::Split(int node, int place, int& left, int& right)
{
    if (node < 0) {
        left = right = -1;
        return;
    }
    SNode& at = m_nodes[static_cast<std::size_t>(node)];
    // With 3 nodes on the left and place 5, the left side and this node supply 4, so 1 more is cut
    // from the right subtree.
    if (Size(at.left) < place) {
        int rest = -1;
        Split(at.right, place - Size(at.left) - 1, rest, right);
        at.right = rest;
        left = node;
    } else {
        int rest = -1;
        Split(at.left, place, left, rest);
        at.left = rest;
        right = node;
    }
    Pull(node);
}

int CRankForest::Merge(int left, int right)
{
    if (left < 0 || right < 0)
        return left < 0 ? right : left;
    SNode& a = m_nodes[static_cast<std::size_t>(left)];
    SNode& b = m_nodes[static_cast<std::size_t>(right)];
    // The higher priority stays on top, which keeps the expected depth logarithmic however the
    // places are chosen.
    if (a.priority > b.priority) {
        a.right = Merge(a.right, right);
        Pull(left);
        return left;
    }
    b.left = Merge(left, b.left);
    Pull(right);
    return right;
}

void CRankForest::Insert(int& root, int place, int node, std::int64_t value)
{
    SNode& at = m_nodes[static_cast<std::size_t>(node)];
    // Drops old links but keeps the priority fixed at construction.
    at = SNode{-1, -1, -1, 1, at.priority, value, value, value};
    int left = -1, right = -1;
    Split(root, place, left, right);
    root = Merge(Merge(left, node), right);
    // Place ends its climb at a parent of -1, and Pull does not set the root's own.
    m_nodes[static_cast<std::size_t>(root)].parent = -1;
}

int CRankForest::Place(int node) const
{
    int place = Size(m_nodes[static_cast<std::size_t>(node)].left);
    // Only a step up from a right child adds nodes: with 2 on its left, below a parent with 3 on
    // its left, the node stands at 2 + 3 + 1 = 6.
    for (int child = node, parent = m_nodes[static_cast<std::size_t>(node)].parent; parent >= 0;
         child = parent, parent = m_nodes[static_cast<std::size_t>(parent)].parent) {
        const SNode& above = m_nodes[static_cast<std::size_t>(parent)];
        if (above.right == child)
            place += Size(above.left) + 1;
    }
    return place;
}

int CRankForest::Last(int root) const
{
    int node = root;
    while (node >= 0 && m_nodes[static_cast<std::size_t>(node)].right >= 0)
        node = m_nodes[static_cast<std::size_t>(node)].right;
    return node;
}

// `offset` is the place of the subtree's first node. Searching left, node, right makes the first
// hit the earliest place.
template <bool Above>
int CRankForest::First(int node, int offset, int from, std::int64_t bound) const
{
    if (node < 0)
        return -1;
    const SNode& at = m_nodes[static_cast<std::size_t>(node)];
    // Nothing of the subtree qualifies, or all of it stands before `from`.
    if ((Above ? at.high <= bound : at.low >= bound) || offset + at.size <= from)
        return -1;
    const int leftSize = Size(at.left);
    const int found = First<Above>(at.left, offset, from, bound);
    if (found >= 0)
        return found;
    if (offset + leftSize >= from && (Above ? at.value > bound : at.value < bound))
        return node;
    return First<Above>(at.right, offset + leftSize + 1, from, bound);
}

int CRankForest::FirstAbove(int root, int from, std::int64_t bound) const
{
    return First<true>(root, 0, from, bound);
}

int CRankForest::FirstBelow(int root, int from, std::int64_t bound) const
{
    return First<false>(root, 0, from, bound);
}
