/*
 * Keeps a tree as linked nodes in one array, plus the flat list of nodes on show. Assign builds
 * both, and SetExpanded then splices only the run of rows under the changed node. RowOfNode
 * rebuilds the reverse map from node to row on demand, so whatever changes m_shown must also clear
 * m_rowOfValid. Callers' node numbers are one below the internal indexes, where 0 is the root.
 */
#include "shell/ui/ViewTreeRows.h"

void CViewTreeRows::Assign(const std::vector<ViewTreeNode>& nodes)
{
    m_nodes.assign(nodes.size() + 1, Node{});
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        Node& node = m_nodes[index];
        // A parent that does not precede its node is replaced by the root, so no cycle can form
        // and the parent's depth is already set when it is read.
        const int parent = nodes[i].parent >= 0 && nodes[i].parent < static_cast<int>(i) ? nodes[i].parent + 1 : 0;
        node.parent = parent;
        node.bold = nodes[i].bold;
        node.expanded = nodes[i].expanded;
        node.depth = m_nodes[parent].depth + 1;
        Node& up = m_nodes[parent];
        if (up.lastChild != 0)
            m_nodes[up.lastChild].nextSibling = index;
        else
            up.firstChild = index;
        up.lastChild = index;
    }
    m_shown.clear();
    m_shown.reserve(nodes.size());
    AppendShownBelow(0, m_shown);
    m_rowOfValid = false;
}

void CViewTreeRows::AppendShownBelow(int index, std::vector<int>& rows) const
{
    if (!m_nodes[index].expanded)
        return;
    // Pre-order through the links, without recursion: outlines may be deep.
    int current = m_nodes[index].firstChild;
    while (current != 0) {
        rows.push_back(current - 1);
        const Node& node = m_nodes[current];
        if (node.expanded && node.firstChild != 0) {
            current = node.firstChild;
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling; stopping at index keeps the walk
        // inside the starting subtree.
        while (current != index && m_nodes[current].nextSibling == 0)
            current = m_nodes[current].parent;
        if (current == index)
            break;
        current = m_nodes[current].nextSibling;
    }
}

int CViewTreeRows::NodeAtRow(int row) const
{
    return row >= 0 && row < GetRowCount() ? m_shown[row] : -1;
}

int CViewTreeRows::RowOfNode(int node) const
{
    if (!IsValid(node))
        return -1;
    if (!m_rowOfValid) {
        m_rowOf.assign(m_nodes.size() - 1, -1);
        for (int row = 0; row < GetRowCount(); ++row)
            m_rowOf[m_shown[row]] = row;
        m_rowOfValid = true;
    }
    return m_rowOf[node];
}

bool CViewTreeRows::IsShown(int node) const
{
    if (!IsValid(node))
        return false;
    for (int up = At(node).parent; up != 0; up = m_nodes[up].parent)
        if (!m_nodes[up].expanded)
            return false;
    return true;
}

bool CViewTreeRows::SetExpanded(int node, bool expanded)
{
    if (!IsValid(node) || !HasChildren(node) || IsExpanded(node) == expanded)
        return false;
    const int row = IsShown(node) ? RowOfNode(node) : -1;
    m_nodes[node + 1].expanded = expanded;
    // Inside a collapsed ancestor only the flag changes; AppendShownBelow honours it once that
    // ancestor expands.
    if (row < 0)
        return true;
    const auto first = m_shown.begin() + row + 1;
    if (expanded) {
        std::vector<int> below;
        AppendShownBelow(node + 1, below);
        m_shown.insert(first, below.begin(), below.end());
    } else {
        const int depth = GetDepth(node);
        auto last = first;
        // Descendants directly follow their node and are deeper: with depths 0, 1, 2, 1, 0,
        // collapsing the first row removes three.
        while (last != m_shown.end() && GetDepth(*last) > depth)
            ++last;
        m_shown.erase(first, last);
    }
    m_rowOfValid = false;
    return true;
}
