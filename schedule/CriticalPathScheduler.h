#pragma once

#include "records/ScheduleCalculator.h"

// The critical-path scheduler as the records' schedule calculator; install it with
// SetScheduleCalculator where projects are scheduled.
class CCriticalPathScheduler : public IScheduleCalculator
{
public:
    int CalculateSchedule(CProjectRecords& project, int foldCosts) override;
    bool CalculateSummarySchedule(CProjectRecords& project) override;
};
