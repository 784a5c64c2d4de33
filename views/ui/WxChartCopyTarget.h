#pragma once

#include "views/chartview/ChartCopyTarget.h"

// The system clipboard as the chart views' copy target: plain text ("text/plain;charset=utf-8"),
// "text/csv" and "application/x-torvanel-task-data", without a closing zero byte, flushed so
// that they stay after the program ends.
class CWxChartCopyTarget : public IChartCopyTarget
{
public:
    bool Put(const SChartCopyData& data) override;
};

// Installs one program-wide target unless one is installed.
void InstallWxChartCopyTarget();
