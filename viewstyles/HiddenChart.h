#pragma once

#include "viewstyles/ZEZadoCtrl.h"

// A chart window of its own for one legend, sample or off-screen rendering: created with no
// size under the program's main window (UiServices().GetMainWindow()) and destroyed with the
// object. Without the chart library's window class nothing is created and IsValid is false.
class CHiddenChart
{
public:
    CHiddenChart();
    ~CHiddenChart();
    CHiddenChart(const CHiddenChart&) = delete;
    CHiddenChart& operator=(const CHiddenChart&) = delete;

    bool IsValid() const { return m_chart.GetSafeHwnd() != 0; }
    const CZEZadoCtrl& Chart() const { return m_chart; }

private:
    CZEZadoCtrl m_chart;
};
