#pragma once

// The window of the chart-view benchmarks: a 1600 × 900 client area and nothing else.

#include "views/chartview/ChartViewWindow.h"

namespace benchchart {

constexpr int kWidth = 1600;
constexpr int kHeight = 900;

class BenchWindow : public IChartViewWindow
{
public:
    int GetClientWidth() const override { return kWidth; }
    int GetClientHeight() const override { return kHeight; }
};

} // namespace benchchart
