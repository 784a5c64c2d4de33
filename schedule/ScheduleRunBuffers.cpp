/*
 * Lends each thread one set of calculation arrays, to one holder at a time. Taking marks the set
 * as held; returning empties the arrays and then clears the mark, so the next holder finds no old
 * entries. A set has to go back on the thread that took it.
 */
#include "schedule/ScheduleRunBuffers.h"

namespace {

struct SThreadBuffers {
    SScheduleRunBuffers m_buffers;
    bool m_taken = false;
};

thread_local SThreadBuffers t_buffers;

} // namespace

void SScheduleRunBuffers::Empty()
{
    m_records.clear();
    m_recordOfDenseKey.clear();
    m_links.clear();
    m_linkPosition.clear();
    m_inFirst.clear();
    m_inLinks.clear();
    m_outFirst.clear();
    m_outLinks.clear();
    m_successorLinks.clear();
    m_successorFirst.clear();
    m_waiting.clear();
    m_ready.clear();
    m_changedTasks.clear();
    m_forwardRank.clear();
    m_backwardRank.clear();
    m_parent.clear();
    m_nextSibling.clear();
    m_summaryRecords.clear();
    m_summaryOf.clear();
    m_predecessorFirst.clear();
    m_predecessorRecords.clear();
    m_summaryPass.clear();
    m_summaryRolled.clear();
    m_keptLinks.clear();
}

SScheduleRunBuffers* TakeScheduleRunBuffers()
{
    if (t_buffers.m_taken)
        return nullptr;
    t_buffers.m_taken = true;
    return &t_buffers.m_buffers;
}

void ReturnScheduleRunBuffers(SScheduleRunBuffers* buffers)
{
    // Null or another thread's set ends here, so this thread's mark stays as it is.
    if (buffers != &t_buffers.m_buffers)
        return;
    buffers->Empty();
    t_buffers.m_taken = false;
}
