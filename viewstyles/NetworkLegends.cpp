#include "viewstyles/NetworkViewStyle.h"

#include "viewstyles/BoxChartItems.h"
#include "viewstyles/NetworkLayoutRecords.h"

// Only the categories of boxes that have a cell.
void CNetworkViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    if (!document) {
        boxchart::CollectLegendCategories(*this, categories, nullptr, [](int) { return true; });
        return;
    }
    const CProjectRecords& records = document->GetRecords();
    const CLayoutLookup lookup(*this);
    boxchart::CollectLegendCategories(*this, categories, document, [&](int row) {
        const CTaskPosition* record = lookup.Record(records.GetRowTaskKey(row));
        int cellRow = -1, cellColumn = -1;
        return record && GetRecordCell(*record, *this, cellRow, cellColumn, *document, lookup);
    });
}

bool CNetworkViewStyle::LayoutStyleLegend(tvplatform::DeviceContext& dc, bool beside, const std::string& title,
                                          ChartRect& rect, CChartDocument* document, int unitsPerInch,
                                          const SLegendSettings* settings, bool allCategories)
{
    return boxchart::LayoutStyleLegend(*this, dc, beside, title, rect, document, unitsPerInch, settings,
                                       allCategories);
}

bool CNetworkViewStyle::RenderStyleSample(int category, tvplatform::Bitmap& bitmap, std::uint32_t background,
                                          int zoom, int colourMode)
{
    return boxchart::RenderStyleSample(*this, category, bitmap, background, zoom, colourMode, "NetworkViewStyle");
}

void CNetworkViewStyle::RenderForPrint(bool beside, const std::string& title, ChartRect rect,
                                       tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                       CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                                       bool allCategories)
{
    boxchart::RenderForPrint(*this, beside, title, rect, dc, colourMode, fontFlag, document, unitsPerInch, settings,
                             allCategories);
}
