#pragma once

#include "values/TaskKey.h"

#include <vector>

class CProjectRecords;

// The scheduler as the records reach it: CProjectRecords::CalculateSchedule and
// CalculateSummarySchedule hand their work to the calculator the records were given with their
// services (records/ProjectServices.h). The schedule library implements it; whoever builds
// projects that schedule (the program, tests, benchmarks) owns one and hands it in. The records
// never link the scheduler.
class IScheduleCalculator
{
public:
    virtual ~IScheduleCalculator() = default;
    // See CProjectRecords::CalculateSchedule.
    virtual int CalculateSchedule(CProjectRecords& project, int foldCosts) = 0;
    // See CProjectRecords::CalculateSummarySchedule.
    virtual bool CalculateSummarySchedule(CProjectRecords& project) = 0;
    // See CProjectRecords::CalculateScheduleAfterEdit. A calculator that keeps nothing between
    // calculations calculates in full.
    virtual int CalculateScheduleAfterEdit(CProjectRecords& project, const std::vector<TaskKey>& edited)
    {
        (void)edited;
        return CalculateSchedule(project, 0);
    }
    // See CProjectRecords::ScheduleChangedTasks; nullptr when the calculator does not know.
    virtual const std::vector<TaskKey>* ChangedTasks() const { return nullptr; }
};
