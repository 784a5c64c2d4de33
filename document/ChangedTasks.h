#pragma once

#include "values/TaskKey.h"

#include <unordered_set>
#include <vector>

// What an edit or a reschedule changed, carried by an update hint so that a view can update the
// items of those tasks and leave the rest where they are. A hint without it (or with
// IsEverything()) asks for the view to be rebuilt as before.
class CChangedTasks
{
public:
    // What changed on the tasks named; a view rebuilds whole when the order of its rows changed.
    enum What : unsigned {
        kTexts = 1u << 0,   // field texts only: boxes and cells of the tasks
        kDates = 1u << 1,   // dates or durations: bars, time-scaled positions
        kLinks = 1u << 2,   // links that touch the tasks were added or removed
        kOutline = 1u << 3, // outline levels or summary flags of the tasks
        kRows = 1u << 4,    // rows were added, removed or reordered: rebuild
        // With kRows: tasks were inserted, removed or moved in the outline, and every task
        // whose texts or dates changed besides the outline is named (its rows' IDs, outline
        // numbers and codes may have followed). A view that can follow the outline item by
        // item updates itself by StructureKnown(); any other rebuilds.
        kStructure = 1u << 5,
    };

    // The task's key is named once however often it is added.
    void Add(TaskKey key, unsigned what)
    {
        m_what |= what;
        if (key != kNoTaskKey && m_seen.insert(key).second)
            m_keys.push_back(key);
    }
    void AddWhat(unsigned what) { m_what |= what; }
    // Every task may have changed: the views rebuild.
    void SetEverything() { m_everything = true; }

    const std::vector<TaskKey>& Keys() const { return m_keys; }
    bool Contains(TaskKey key) const { return m_seen.count(key) != 0; }
    unsigned What() const { return m_what; }
    bool Has(unsigned what) const { return (m_what & what) != 0; }
    bool IsEverything() const { return m_everything || Has(kRows); }
    // The outline changed and the tasks changed besides it are all named.
    bool StructureKnown() const { return Has(kStructure) && !m_everything; }

private:
    std::vector<TaskKey> m_keys; // in the order they were added
    std::unordered_set<TaskKey> m_seen;
    unsigned m_what = 0;
    bool m_everything = false;
};
