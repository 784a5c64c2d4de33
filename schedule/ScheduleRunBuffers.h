#pragma once

#include "schedule/schedule.h"

#include <vector>

// The arrays of a calculation that grow with the project, kept between the calculations of one
// thread. A large project's arrays are tens of megabytes; allocated afresh for every run they
// come back from the allocator as new pages, and the first write to each page costs more than
// the pass that fills it. Kept here, a run writes into memory the previous run already touched;
// they hold the size of the largest project calculated so far.
struct SScheduleRunBuffers {
    std::vector<ScheduleRecord> m_records;
    std::vector<int> m_recordOfDenseKey;
    std::vector<ScheduleLink> m_links;
    std::vector<int> m_linkPosition;
    std::vector<int> m_inFirst, m_inLinks, m_outFirst, m_outLinks;
    std::vector<ScheduleLink> m_successorLinks;
    std::vector<int> m_successorFirst, m_waiting;
    std::vector<std::size_t> m_ready;
    std::vector<TaskKey> m_changedTasks;
    // What a run kept for a reschedule after an edit holds besides.
    std::vector<int> m_forwardRank, m_backwardRank, m_parent, m_nextSibling, m_summaryRecords, m_summaryOf;
    std::vector<int> m_predecessorFirst, m_predecessorRecords;
    std::vector<ScheduleRecord> m_summaryPass, m_summaryRolled;
    std::vector<DependencyLink> m_keptLinks;

    // Empties every array, keeping its memory.
    void Empty();
};

// The thread's set for a starting run; nullptr while another run of the thread holds it (that
// run then keeps arrays of its own).
SScheduleRunBuffers* TakeScheduleRunBuffers();
void ReturnScheduleRunBuffers(SScheduleRunBuffers* buffers);
