/*
 * Searches lists of task links and thins out repeated pairs. One lookup ignores direction and
 * type, while the other requires both to match. Removing duplicates deletes the dropped links, so
 * no pointer to them may be used afterwards.
 */
#include "structure/DependencyLink.h"

#include <unordered_set>
#include <utility>

namespace {

// The two keys of a link in a fixed order, so that A->B and B->A give the same pair.
std::uint64_t UnorderedPair(TaskKey a, TaskKey b)
{
    if (a > b)
        std::swap(a, b);
    // The smaller key fills the upper half, so 2 and 5 give the same value in either order.
    return (static_cast<std::uint64_t>(a) << 32) | b;
}

} // namespace

bool LinkListContainsPair(const std::vector<DependencyLink*>& links, TaskKey a, TaskKey b)
{
    for (const DependencyLink* link : links) {
        if ((link->m_predecessor == a && link->m_successor == b) ||
            (link->m_predecessor == b && link->m_successor == a))
            return true;
    }
    return false;
}

bool LinkListContainsLink(const std::vector<DependencyLink*>& links, TaskKey predecessor, TaskKey successor,
                          std::int16_t type)
{
    for (const DependencyLink* link : links) {
        if (link->m_predecessor == predecessor && link->m_successor == successor && link->m_type == type)
            return true;
    }
    return false;
}

void RemoveDuplicateLinkPairs(std::vector<DependencyLink*>& links)
{
    std::unordered_set<std::uint64_t> seen;
    std::size_t kept = 0;
    for (DependencyLink* link : links) {
        // The first link of a pair stays, whatever the types; kept never passes the read position,
        // so no unread link is overwritten.
        if (seen.insert(UnorderedPair(link->m_predecessor, link->m_successor)).second)
            links[kept++] = link;
        else
            delete link;
    }
    links.resize(kept);
}
