#pragma once

#include "viewstyles/ZEZadoCtrl.h"

class CChartDocument;
namespace tvplatform {
class IUiServices;
}

// A chart window of its own for one legend, sample or off-screen rendering: created with no
// size under the main window of the user interface given and destroyed with the object.
// Without the chart library's window class nothing is created and IsValid is false.
class CHiddenChart
{
public:
    explicit CHiddenChart(tvplatform::IUiServices& ui);
    ~CHiddenChart();
    CHiddenChart(const CHiddenChart&) = delete;
    CHiddenChart& operator=(const CHiddenChart&) = delete;

    bool IsValid() const { return m_chart.GetSafeHwnd() != 0; }
    const CZEZadoCtrl& Chart() const { return m_chart; }

private:
    CZEZadoCtrl m_chart;
};

// The user interface a legend of the document reports to: its records'; without a document,
// none (no main window, no wait cursor).
tvplatform::IUiServices& LegendUi(const CChartDocument* document);
