/*
 * Builds the legend of a WBS style: which style categories it lists, how large it is and how it
 * prints. CollectLegendCategories starts from the categories of the style's policies and, given a
 * document, keeps those its tasks use. Layout and printing both call it with the same rule for
 * allCategories, so equal arguments give the same list and the measured legend fits the printed
 * one.
 */
#include "views/WBSViewStyle.h"

#include "platform/core/LogTarget.h"
#include "records/ProjectRecords.h"
#include "views/BoxStyleLegend.h"
#include "views/ChartDocument.h"

namespace {

// The source points at the style's own border array and copies none of it, so it must not outlive
// the style.
SBoxStyleSource SourceOf(const CWBSViewStyle& style)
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

void CWBSViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument* document)
{
    CollectPolicyCategories(categories, SourceOf(*this));
    if (!document)
        return;
    const CProjectRecords& records = document->GetRecords();
    std::vector<bool> inUse(kStyleCategoryCount, false);
    // Categories outside the table are ignored, since indexing vector<bool> does no range check.
    auto mark = [&](int category) {
        if (category >= 0 && category < kStyleCategoryCount)
            inUse[static_cast<std::size_t>(category)] = true;
    };
    const int rowCount = document->GetRowCount();
    // Row 0 is the project summary; with it hidden, 4 rows give 1, 2 and 3.
    for (int row = GetShowProjectSummary(document) ? 0 : 1; row < rowCount; ++row) {
        const CTaskData* task = records.GetRowTask(row);
        if (!task)
            continue;
        // With border category 4, fill 4 and shadow 7, the row marks 4 and 7; an equal category
        // need not be marked twice.
        const int border = task->GetStyleCategory(m_borderPolicy);
        mark(border);
        for (const int policy : {m_borderFillPolicy, m_borderShadowPolicy})
            if (const int category = task->GetStyleCategory(policy); category != border)
                mark(category);
    }
    KeepCategoriesInUse(categories, inUse);
}

bool CWBSViewStyle::LayoutStyleLegend(tvplatform::DeviceContext& dc, bool beside, const std::string& title,
                                      ChartRect& rect, CChartDocument* document, int unitsPerInch,
                                      const SLegendSettings* settings, bool allCategories)
{
    std::vector<std::uint16_t> categories;
    // Passing null here turns off the filter by use; the layout below still gets the real
    // document.
    CollectLegendCategories(categories, allCategories ? nullptr : document);
    LayoutBoxStyleLegend(dc, beside, title, rect, categories, document, unitsPerInch, settings);
    return true;
}

bool CWBSViewStyle::RenderStyleSample(int category, tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom,
                                      int colourMode)
{
    // The category indexes m_borderStyles directly, so one out of range is refused before the
    // access.
    if (!TV_CHECK_IN("WBSViewStyle", category >= 0 && category < kStyleCategoryCount))
        return false;
    return RenderBoxStyleSample(m_borderStyles[static_cast<std::size_t>(category)], bitmap, background, zoom,
                                colourMode);
}

// Here rect is a copy, so the caller's rectangle stays unchanged, whereas LayoutStyleLegend takes
// it by reference.
void CWBSViewStyle::RenderForPrint(bool beside, const std::string& title, ChartRect rect, tvplatform::DeviceContext& dc,
                                   int colourMode, int fontFlag, CChartDocument* document, int unitsPerInch,
                                   const SLegendSettings* settings, bool allCategories)
{
    std::vector<std::uint16_t> categories;
    CollectLegendCategories(categories, allCategories ? nullptr : document);
    DrawBoxStyleLegend(beside, title, rect, dc, colourMode, fontFlag, categories, document, unitsPerInch, settings,
                       SourceOf(*this));
}
