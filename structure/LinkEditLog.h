#pragma once

#include "structure/DependencyLink.h"
#include "values/TaskKey.h"

#include <cstddef>
#include <vector>

// The link edits (a task's links at one end replaced from a text) that one step of the history
// made, in the order made, each with the links it took out and where they stood. Undoing the step
// sets the old texts again; with the log, each of those edits puts the links back at their places
// instead of appending them after every other link. The edits are taken back from the last one:
// an undo that does not take back exactly the last edit still pending ends the taking back.
class CLinkEditLog
{
public:
    struct SEdit {
        TaskKey m_key = 0;
        bool m_ownIsSuccessor = true;
        std::vector<int> m_positions;          // ascending, in the list before the edit
        std::vector<DependencyLink> m_removed; // the links at those positions
        std::vector<DependencyLink> m_added;   // appended at the end of the list, in this order
    };

    void Clear()
    {
        m_edits.clear();
        m_pending = 0;
    }
    void Record(SEdit edit)
    {
        m_edits.push_back(std::move(edit));
        m_pending = m_edits.size();
    }
    // Every edit is pending again (an undo of the step starts).
    void StartTakingBack() { m_pending = m_edits.size(); }
    // The last edit not yet taken back; null when there is none.
    const SEdit* Pending() const { return m_pending > 0 ? &m_edits[m_pending - 1] : nullptr; }
    void TakeBack()
    {
        if (m_pending > 0)
            --m_pending;
    }
    void StopTakingBack() { m_pending = 0; }

private:
    std::vector<SEdit> m_edits;
    std::size_t m_pending = 0;
};
