/*
 * Builds the legend of a network chart's box styles: the categories it lists, its measured layout,
 * its printed drawing and single samples. CollectLegendCategories starts from the categories of
 * the border, fill and shadow policies and, with a document, narrows them to those of boxes placed
 * on the chart. LayoutStyleLegend and RenderForPrint both call it with the same choice, so the
 * measured and the drawn legend list the same entries.
 */
#include "views/NetworkViewStyle.h"

#include "platform/core/LogTarget.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "views/BoxStyleLegend.h"
#include "views/ChartDocument.h"
#include "views/NetworkLayoutRecords.h"

namespace {

// The border styles are lent by pointer, not copied, so the result must not outlive the style or a
// change of its table.
SBoxStyleSource SourceOf(const CNetworkViewStyle& style)
{
    SBoxStyleSource source;
    source.borderPolicy = style.m_borderPolicy;
    source.fillPolicy = style.m_borderFillPolicy;
    source.shadowPolicy = style.m_borderShadowPolicy;
    source.projectKind = style.m_projectKind;
    source.borders = style.m_borderStyles.data();
    return source;
}

} // namespace

void CNetworkViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    CollectPolicyCategories(categories, SourceOf(*this));
    if (!document)
        return;
    // Only the categories of boxes that have a cell.
    const CProjectRecords& records = document->GetRecords();
    const CLayoutLookup lookup(*this);
    std::vector<bool> inUse(kStyleCategoryCount, false);
    const auto mark = [&](int category) {
        if (category >= 0 && category < kStyleCategoryCount)
            inUse[static_cast<std::size_t>(category)] = true;
    };
    const int rowCount = document->GetRowCount();
    // Row 0 is the project summary and is passed over unless the view shows it.
    for (int row = CChartViewStyle::GetShowProjectSummary(document) ? 0 : 1; row < rowCount; ++row) {
        const CTaskData* task = records.GetRowTask(row);
        const CTaskPosition* record = lookup.Record(records.GetRowTaskKey(row));
        int cellRow = -1, cellColumn = -1;
        // A row counts when it has a task, a layout record and a cell; without them it has no box
        // whose style needs explaining.
        if (!task || !record || !GetRecordCell(*record, *this, cellRow, cellColumn, *document, lookup))
            continue;
        const int border = task->GetStyleCategory(m_borderPolicy);
        mark(border);
        // Fill and shadow are marked where they differ from the border category: border 2, fill 2
        // and shadow 5 mark 2 and 5.
        for (const int policy : {m_borderFillPolicy, m_borderShadowPolicy})
            if (const int category = task->GetStyleCategory(policy); category != border)
                mark(category);
    }
    KeepCategoriesInUse(categories, inUse);
}

bool CNetworkViewStyle::LayoutStyleLegend(tvplatform::DeviceContext& dc, bool beside, const std::string& title,
                                          ChartRect& rect, CChartDocument* document, int unitsPerInch,
                                          const SLegendSettings* settings, bool allCategories)
{
    std::vector<std::uint16_t> categories;
    // A null document switches off the narrowing to boxes in use; the layout below still gets the
    // real one.
    CollectLegendCategories(categories, allCategories ? nullptr : document);
    LayoutBoxStyleLegend(dc, beside, title, rect, categories, document, unitsPerInch, settings);
    return true;
}

bool CNetworkViewStyle::RenderStyleSample(int category, tvplatform::Bitmap& bitmap, std::uint32_t background,
                                          int zoom, int colourMode)
{
    // The category is an index into the border styles; a wrong one returns false and leaves the
    // bitmap alone.
    if (!TV_CHECK_IN("NetworkViewStyle", category >= 0 && category < kStyleCategoryCount))
        return false;
    return RenderBoxStyleSample(m_borderStyles[static_cast<std::size_t>(category)], bitmap, background, zoom,
                                colourMode);
}

void CNetworkViewStyle::RenderForPrint(bool beside, const std::string& title, ChartRect rect,
                                       tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                       CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                                       bool allCategories)
{
    std::vector<std::uint16_t> categories;
    CollectLegendCategories(categories, allCategories ? nullptr : document);
    DrawBoxStyleLegend(beside, title, rect, dc, colourMode, fontFlag, categories, document, unitsPerInch, settings,
                       SourceOf(*this));
}
