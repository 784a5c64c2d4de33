#include "records/ProjectRecords.h"

#include "platform/LogTarget.h"
#include "records/ScheduleCalculator.h"

namespace {

IScheduleCalculator* g_calculator = nullptr;

} // namespace

IScheduleCalculator* InstalledScheduleCalculator() { return g_calculator; }
void SetScheduleCalculator(IScheduleCalculator* calculator) { g_calculator = calculator; }

int CProjectRecords::CalculateSchedule(int foldCosts)
{
    if (!TV_CHECK(g_calculator != nullptr))
        return 0;
    return g_calculator->CalculateSchedule(*this, foldCosts);
}

bool CProjectRecords::CalculateSummarySchedule()
{
    if (!TV_CHECK(g_calculator != nullptr))
        return false;
    return g_calculator->CalculateSummarySchedule(*this);
}
