/*
 * Ties the life of a chart window to a C++ object, and picks the user interface a legend reports
 * to, with a silent one standing in when there is no document.
 */
#include "viewstyles/HiddenChart.h"

#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "viewstyles/ChartDocument.h"

CHiddenChart::CHiddenChart(tvplatform::IUiServices& ui)
    : m_chart(tvplatform::CreateWindowOfClass(kChartWindowClass, ui.GetMainWindow(), 0))
{
}

CHiddenChart::~CHiddenChart()
{
    // A window that was never created has handle 0 and is left alone.
    if (m_chart.GetSafeHwnd() != 0)
        tvplatform::DestroyWindowHandle(m_chart.GetSafeHwnd());
}

tvplatform::IUiServices& LegendUi(const CChartDocument* document)
{
    return document ? document->GetRecords().Services().Ui() : tvplatform::SilentUiServices();
}
