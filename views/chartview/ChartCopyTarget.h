#pragma once

#include <string>

// Where Copy hands its renderings until the views' clipboard source takes them over. The window
// side installs a target that writes the system clipboard; tests install a recording one.
// Without a target Copy does nothing.
struct SChartCopyData
{
    std::string csv;       // "Csv"
    std::string text;      // plain text
    std::string taskData;  // "Task Data"
};

class IChartCopyTarget
{
public:
    virtual ~IChartCopyTarget() = default;
    // True when the data was taken.
    virtual bool Put(const SChartCopyData& data) = 0;
};

IChartCopyTarget* ChartCopyTarget();
// Installs a target (null removes it); the caller keeps it alive while installed.
void SetChartCopyTarget(IChartCopyTarget* target);
