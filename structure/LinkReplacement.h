#pragma once

#include "structure/DependencyLinks.h"

#include <cstdint>
#include <vector>

// An edit of one task's links at one end (its predecessors or its successors), tried against a
// link list without copying it: the list's links at that end to tasks of the project are left
// out and new links are added. It answers what reading a link text asks of the edited list,
// checks the edited list for loops and, when kept, makes the edit in the list.
class CLinkReplacement
{
public:
    // `ownIsSuccessor`: the edited end is the links' successor (the predecessor fields).
    CLinkReplacement(const CDependencyLinks& list, TaskKey key, bool ownIsSuccessor, const ITaskPlaces& places);

    // The edited list's answers, as CDependencyLinks gives them.
    bool Contains(TaskKey predecessor, TaskKey successor) const;
    bool ContainsPair(TaskKey a, TaskKey b) const;
    bool ContainsLink(TaskKey predecessor, TaskKey successor, std::int16_t type) const;
    void Add(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag);

    // The task whose links are edited, and whether its end is the links' successor.
    TaskKey Key() const { return m_key; }
    bool OwnIsSuccessor() const { return m_ownIsSuccessor; }
    // The list's positions the edit leaves out (ascending), and the links it adds.
    const std::vector<int>& LeftOut() const { return m_leftOut; }
    const CDependencyLinks& Added() const { return m_added; }
    // The edit leaves this link of the list out.
    bool LeavesOut(const DependencyLink& link) const { return LeavesOut(link.m_predecessor, link.m_successor); }

    // The edited list holds a loop among the project's tasks (CDependencyLinks::FindLoop).
    bool HasLoop() const;

    // The edit was tried against this list, and the list has not changed since.
    bool TriedOn(const CDependencyLinks& list) const { return &list == &m_list && list.Stamp() == m_stamp; }
    // Makes the edit in the list it was tried against; nothing (and the assertion line) for
    // another list or one changed since.
    void ApplyTo(CDependencyLinks& list) const;

private:
    bool LeavesOut(TaskKey predecessor, TaskKey successor) const;

    const CDependencyLinks& m_list;
    const ITaskPlaces& m_places;
    std::uint64_t m_stamp;
    TaskKey m_key;
    bool m_ownIsSuccessor;
    std::vector<int> m_leftOut;
    CDependencyLinks m_added;
};
