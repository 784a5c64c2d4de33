#include "exchange/MSProjectElementTree.h"

CMSProjectElementTree::CMSProjectElementTree(std::span<const SMSProjectElement> elements, int stateCount)
    : m_children(static_cast<std::size_t>(stateCount)), m_parents(static_cast<std::size_t>(stateCount), -1),
      m_names(static_cast<std::size_t>(stateCount))
{
    for (const SMSProjectElement& element : elements) {
        m_children[static_cast<std::size_t>(element.parent)].emplace(element.name, element.state);
        m_parents[static_cast<std::size_t>(element.state)] = element.parent;
        m_names[static_cast<std::size_t>(element.state)] = element.name;
    }
}

int CMSProjectElementTree::Child(int state, std::string_view name) const
{
    if (state < 0 || state >= static_cast<int>(m_children.size()))
        return -1;
    const auto& children = m_children[static_cast<std::size_t>(state)];
    const auto found = children.find(name);
    return found == children.end() ? -1 : found->second;
}

int CMSProjectElementTree::Parent(int state) const
{
    return state < 0 || state >= static_cast<int>(m_parents.size()) ? -1 : m_parents[static_cast<std::size_t>(state)];
}

std::string_view CMSProjectElementTree::Name(int state) const
{
    return state < 0 || state >= static_cast<int>(m_names.size()) ? std::string_view() : m_names[static_cast<std::size_t>(state)];
}

bool CMSProjectElementTree::IsLeaf(int state) const
{
    return state >= 0 && state < static_cast<int>(m_children.size()) && m_children[static_cast<std::size_t>(state)].empty();
}
