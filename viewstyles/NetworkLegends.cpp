/*
 * Supplies the box legend of a network chart by handing both jobs, collecting categories and
 * drawing samples, to the shared boxchart functions. The one thing decided here is which rows
 * count, and the callback in CollectLegendCategories decides it.
 */
#include "viewstyles/NetworkViewStyle.h"

#include "viewstyles/BoxChartItems.h"
#include "viewstyles/NetworkLayoutRecords.h"

// Only the categories of boxes that have a cell.
void CNetworkViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    if (!document) {
        // With no document there are no records to look up, so the test passes whatever row it is
        // asked about.
        boxchart::CollectLegendCategories(*this, categories, nullptr, [](int) { return true; });
        return;
    }
    const CProjectRecords& records = document->GetRecords();
    const CLayoutLookup lookup(*this);
    boxchart::CollectLegendCategories(*this, categories, document, [&](int row) {
        // A row needs a layout record and that record must yield a cell; the row and column found
        // are discarded.
        const CTaskPosition* record = lookup.Record(records.GetRowTaskKey(row));
        int cellRow = -1, cellColumn = -1;
        return record && GetRecordCell(*record, *this, cellRow, cellColumn, *document, lookup);
    });
}

bool CNetworkViewStyle::RenderStyleSample(const CProjectServices& services, int category, tvplatform::Bitmap& bitmap,
                                          std::uint32_t background, int zoom, int colourMode)
{
    return boxchart::RenderStyleSample(services, *this, category, bitmap, background, zoom, colourMode,
                                       "NetworkViewStyle");
}
