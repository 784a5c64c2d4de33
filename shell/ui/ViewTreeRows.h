#pragma once

#include <vector>

// One node of a tree as it is handed over: the index of its parent node (-1 for a top node; a
// parent comes before its children), bold text, and whether it starts expanded.
struct ViewTreeNode {
    int parent = -1;
    bool bold = false;
    bool expanded = true;
};

// The shape of a tree and the flat list of the rows it shows (the nodes whose ancestors are all
// expanded, in pre-order). Assigning is linear in the nodes; expanding or collapsing a node
// changes only the rows below it. Nodes are numbered as they were handed over.
class CViewTreeRows
{
public:
    // Takes the nodes; a node whose parent does not come before it becomes a top node.
    void Assign(const std::vector<ViewTreeNode>& nodes);
    void Clear() { Assign({}); }

    int GetNodeCount() const { return static_cast<int>(m_nodes.size()) - 1; }
    bool IsValid(int node) const { return node >= 0 && node < GetNodeCount(); }
    int GetRowCount() const { return static_cast<int>(m_shown.size()); }
    // The node shown at a row; -1 outside the rows.
    int NodeAtRow(int row) const;
    // The row of a node; -1 when it sits inside a collapsed parent (or is no node).
    int RowOfNode(int node) const;

    int GetParent(int node) const { return At(node).parent - 1; }
    int GetFirstChild(int node) const { return At(node).firstChild - 1; }
    int GetNextSibling(int node) const { return At(node).nextSibling - 1; }
    bool IsFirstChild(int node) const { return m_nodes[At(node).parent].firstChild == node + 1; }
    // Top nodes have depth 0.
    int GetDepth(int node) const { return At(node).depth; }
    bool HasChildren(int node) const { return At(node).firstChild != 0; }
    bool IsExpanded(int node) const { return At(node).expanded; }
    bool IsBold(int node) const { return At(node).bold; }
    // Whether every ancestor of the node is expanded.
    bool IsShown(int node) const;

    // Expands or collapses a node with children; false when nothing changed.
    bool SetExpanded(int node, bool expanded);

private:
    // Index 0 is a root above the top nodes, always expanded; node n is at n + 1 and links are
    // internal indexes (0 for none, the root never being a child or a sibling).
    struct Node {
        int parent = 0;
        int firstChild = 0;
        int lastChild = 0;
        int nextSibling = 0;
        int depth = -1;
        bool bold = false;
        bool expanded = true;
    };

    const Node& At(int node) const { return m_nodes[node + 1]; }
    // Appends the shown descendants of an internal index, in pre-order.
    void AppendShownBelow(int index, std::vector<int>& rows) const;

    std::vector<Node> m_nodes{Node{}};
    std::vector<int> m_shown;          // node of each row
    mutable std::vector<int> m_rowOf;  // row of each node (-1 when not shown), when valid
    mutable bool m_rowOfValid = false;
};
