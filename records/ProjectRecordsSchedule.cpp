/*
 * Passes schedule calculations to the scheduler service, which is looked up on each call, and
 * hands it this records object to work on. Without a scheduler the calculations go through
 * TV_CHECK and return zero or false.
 */
#include "records/ProjectRecords.h"

#include "platform/LogTarget.h"
#include "records/ScheduleCalculator.h"

int CProjectRecords::CalculateSchedule(int foldCosts)
{
    IScheduleCalculator* const scheduler = m_services.Scheduler();
    if (!TV_CHECK(scheduler != nullptr))
        return 0;
    return scheduler->CalculateSchedule(*this, foldCosts);
}

int CProjectRecords::CalculateScheduleAfterEdit(const std::vector<TaskKey>& edited)
{
    IScheduleCalculator* const scheduler = m_services.Scheduler();
    if (!TV_CHECK(scheduler != nullptr))
        return 0;
    return scheduler->CalculateScheduleAfterEdit(*this, edited);
}

const std::vector<TaskKey>* CProjectRecords::ScheduleChangedTasks() const
{
    const IScheduleCalculator* const scheduler = m_services.Scheduler();
    // No check is raised here: a missing scheduler gives null, so callers must test the pointer
    // before reading keys.
    return scheduler ? scheduler->ChangedTasks() : nullptr;
}

bool CProjectRecords::CalculateSummarySchedule()
{
    IScheduleCalculator* const scheduler = m_services.Scheduler();
    if (!TV_CHECK(scheduler != nullptr))
        return false;
    return scheduler->CalculateSummarySchedule(*this);
}
