#pragma once

#include "records/ScheduleCalculator.h"

// The critical-path scheduler as the records' schedule calculator; whoever makes projects that
// schedule owns one and hands it in with the projects' services (records/ProjectServices.h).
class CCriticalPathScheduler : public IScheduleCalculator
{
public:
    int CalculateSchedule(CProjectRecords& project, int foldCosts) override;
    bool CalculateSummarySchedule(CProjectRecords& project) override;
};
