/*
 * Holds the single installed copy target, a borrowed pointer that starts null.
 */
#include "views/chartview/ChartCopyTarget.h"

namespace {

IChartCopyTarget* g_target = nullptr;

} // namespace

IChartCopyTarget* ChartCopyTarget()
{
    return g_target;
}

void SetChartCopyTarget(IChartCopyTarget* target)
{
    g_target = target;
}
