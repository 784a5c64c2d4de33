#pragma once

class CProjectRecords;

// The scheduler as the records reach it: CProjectRecords::CalculateSchedule and
// CalculateSummarySchedule hand their work to the calculator installed here. The schedule
// library implements it; whoever builds projects that schedule (the program, tests, benchmarks)
// installs one. The records never link the scheduler.
class IScheduleCalculator
{
public:
    virtual ~IScheduleCalculator() = default;
    // See CProjectRecords::CalculateSchedule.
    virtual int CalculateSchedule(CProjectRecords& project, int foldCosts) = 0;
    // See CProjectRecords::CalculateSummarySchedule.
    virtual bool CalculateSummarySchedule(CProjectRecords& project) = 0;
};

// The installed calculator, or null when none is.
IScheduleCalculator* InstalledScheduleCalculator();
// Installs a calculator for every project (null removes it). The caller keeps ownership.
void SetScheduleCalculator(IScheduleCalculator* calculator);
