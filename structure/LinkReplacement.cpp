#include "structure/LinkReplacement.h"

#include "platform/LogTarget.h"

CLinkReplacement::CLinkReplacement(const CDependencyLinks& list, TaskKey key, bool ownIsSuccessor,
                                   const ITaskPlaces& places)
    : m_list(list), m_places(places), m_stamp(list.Stamp()), m_key(key), m_ownIsSuccessor(ownIsSuccessor)
{
    std::vector<int> positions;
    if (ownIsSuccessor)
        list.LinksTo(key, positions);
    else
        list.LinksFrom(key, positions);
    for (int position : positions) {
        if (LeavesOut(list.At(position)))
            m_leftOut.push_back(position);
    }
}

bool CLinkReplacement::LeavesOut(TaskKey predecessor, TaskKey successor) const
{
    const TaskKey own = m_ownIsSuccessor ? successor : predecessor;
    const TaskKey other = m_ownIsSuccessor ? predecessor : successor;
    return own == m_key && m_places.TaskPlace(other) >= 0;
}

// Whether a link runs one way depends only on its two ends, and so does whether it is left out.
bool CLinkReplacement::Contains(TaskKey predecessor, TaskKey successor) const
{
    return m_added.Contains(predecessor, successor) ||
           (!LeavesOut(predecessor, successor) && m_list.Contains(predecessor, successor));
}

bool CLinkReplacement::ContainsPair(TaskKey a, TaskKey b) const { return Contains(a, b) || Contains(b, a); }

bool CLinkReplacement::ContainsLink(TaskKey predecessor, TaskKey successor, std::int16_t type) const
{
    return m_added.ContainsLink(predecessor, successor, type) ||
           (!LeavesOut(predecessor, successor) && m_list.ContainsLink(predecessor, successor, type));
}

void CLinkReplacement::Add(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
{
    m_added.Add(predecessor, successor, type, lag);
}

// When the list had no loop, a loop of the edited list runs through a new link; when every new
// link joins the task at the edited end, it runs through the task once: into it from another task
// that the task leads to, or out of it to a task that leads back to it. Only links the edit
// leaves in can make that way back, and those the edit leaves out lead into (or out of) the task
// itself, which the way back does not pass again. So a search from the task for the new links'
// other ends decides it, without the edited list being built.
bool CLinkReplacement::HasLoop() const
{
    std::vector<TaskKey> others;
    bool local = m_places.TaskPlace(m_key) >= 0;
    for (const DependencyLink& link : m_added) {
        const TaskKey own = m_ownIsSuccessor ? link.m_successor : link.m_predecessor;
        const TaskKey other = m_ownIsSuccessor ? link.m_predecessor : link.m_successor;
        local = local && own == m_key && other != m_key;
        others.push_back(other);
    }
    if (local && m_list.OrderWithoutLoops(m_places))
        return m_list.PathAmongTasks(m_key, others, !m_ownIsSuccessor, m_places);
    std::vector<TaskKey> keys;
    return m_list.FindLoop(m_places, keys, m_leftOut, m_added);
}

void CLinkReplacement::ApplyTo(CDependencyLinks& list) const
{
    if (!TV_CHECK(TriedOn(list)))
        return;
    list.Replace(m_leftOut, m_added);
}
