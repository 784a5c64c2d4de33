#include "viewstyles/WBSViewStyle.h"

#include "viewstyles/BoxChartItems.h"

void CWBSViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    boxchart::CollectLegendCategories(*this, categories, document, [](int) { return true; });
}

bool CWBSViewStyle::LayoutStyleLegend(tvplatform::DeviceContext& dc, bool beside, const std::string& title,
                                      ChartRect& rect, CChartDocument* document, int unitsPerInch,
                                      const SLegendSettings* settings, bool allCategories)
{
    return boxchart::LayoutStyleLegend(*this, dc, beside, title, rect, document, unitsPerInch, settings,
                                       allCategories);
}

bool CWBSViewStyle::RenderStyleSample(int category, tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom,
                                      int colourMode)
{
    return boxchart::RenderStyleSample(*this, category, bitmap, background, zoom, colourMode, "WBSViewStyle");
}

void CWBSViewStyle::RenderForPrint(bool beside, const std::string& title, ChartRect rect, tvplatform::DeviceContext& dc,
                                   int colourMode, int fontFlag, CChartDocument* document, int unitsPerInch,
                                   const SLegendSettings* settings, bool allCategories)
{
    boxchart::RenderForPrint(*this, beside, title, rect, dc, colourMode, fontFlag, document, unitsPerInch, settings,
                             allCategories);
}
