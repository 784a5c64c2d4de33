#pragma once

#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

// One element of the tree a Microsoft Project XML reader expects: its name, the state that
// reads it and the state of its parent.
struct SMSProjectElement {
    int parent;
    const char* name;
    int state;
};

// The expected element tree of a reader, looked up by state and child name. Every state but the
// root's appears once as a child; states without children are leaves.
class CMSProjectElementTree
{
public:
    CMSProjectElementTree(std::span<const SMSProjectElement> elements, int stateCount);

    // The state of a child element the state lists; -1 when it lists none of that name.
    int Child(int state, std::string_view name) const;
    // Where the end tag of a state's element returns; -1 for the root.
    int Parent(int state) const;
    // The element name of a state; empty for the root.
    std::string_view Name(int state) const;
    bool IsLeaf(int state) const;

private:
    std::vector<std::unordered_map<std::string_view, int>> m_children;
    std::vector<int> m_parents;
    std::vector<std::string_view> m_names;
};
