/*
 * Answers legend and style sample requests for the WBS style by forwarding them to the shared box
 * chart helpers.
 */
#include "viewstyles/WBSViewStyle.h"

#include "viewstyles/BoxChartItems.h"

void CWBSViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    // The filter accepts every value it is asked about, so it excludes nothing here.
    boxchart::CollectLegendCategories(*this, categories, document, [](int) { return true; });
}

bool CWBSViewStyle::RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                                      std::uint32_t background, int zoom, int colourMode)
{
    return boxchart::RenderStyleSample(services, *this, category, bitmap, background, zoom, colourMode, "WBSViewStyle");
}
