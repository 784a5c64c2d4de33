#include "viewstyles/HiddenChart.h"

#include "platform/UiServices.h"

CHiddenChart::CHiddenChart()
    : m_chart(tvplatform::CreateWindowOfClass(kChartWindowClass, tvplatform::UiServices().GetMainWindow(), 0))
{
}

CHiddenChart::~CHiddenChart()
{
    if (m_chart.GetSafeHwnd() != 0)
        tvplatform::DestroyWindowHandle(m_chart.GetSafeHwnd());
}
