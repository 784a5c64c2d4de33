/*
 * Builds the box legend in stages: policies select the categories, titles are measured, and each
 * category is drawn as a sample box with its title. Layout and drawing both size entries through
 * MeasureStyleLegendTitles and LegendEntrySize, so they have to change together. Drawing makes two
 * passes over the same entry rectangles, boxes from a hidden chart first and titles second, so
 * titles still appear when the hidden chart is not valid. A separate path renders a single sample
 * border to a bitmap.
 */
#include "viewstyles/BoxStyleLegend.h"

#include "platform/DrawingServices.h"
#include "records/ProjectServices.h"
#include "styles/BorderStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "values/ProjectLocale.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/HiddenChart.h"
#include "viewstyles/LegendChart.h"
#include "viewstyles/StyleLegend.h"

#include <algorithm>

namespace {

// First and last category of each policy's range.
constexpr int kRangeFirst[4] = {0, 7, 29, 37};
// The ranges adjoin without gaps; PolicyOfCategory depends on this because it looks at the first
// categories alone.
constexpr int kRangeLast[4] = {6, 28, 36, kStyleCategoryCount - 1};

void AppendRange(std::vector<std::uint16_t>& categories, int policy, int last, const SBoxStyleSource& source)
{
    if (policy < 0 || policy > 3)
        return;
    for (int category = kRangeFirst[policy]; category <= last; ++category)
        if (!source.borders[category].m_removeFromLegend)
            categories.push_back(static_cast<std::uint16_t>(category));
}

// The last category of a fill or shadow policy's range: "criticalpath" ends at 5 in an
// activity project.
int SecondaryRangeLast(int policy, int projectKind)
{
    // Policy 0 thus gives 0 to 5 for projectKind 1, while the same policy used for the border
    // still reaches 6.
    if (policy == 0 && projectKind == 1)
        return 5;
    return policy >= 0 && policy <= 3 ? kRangeLast[policy] : -1;
}

} // namespace

int PolicyOfCategory(int category)
{
    // Searching from the highest range down lets the first start not above the category win: 30
    // fails 37, passes 29 and gives 2. Anything below 7, negatives included, gives 0.
    for (int policy = 3; policy > 0; --policy)
        if (category >= kRangeFirst[policy])
            return policy;
    return 0;
}

void CollectPolicyCategories(std::vector<std::uint16_t>& categories, const SBoxStyleSource& source)
{
    categories.clear();
    if (!source.borders)
        return;
    // Tested here as well as in AppendRange, because kRangeLast is indexed before that call.
    if (source.borderPolicy >= 0 && source.borderPolicy <= 3)
        AppendRange(categories, source.borderPolicy, kRangeLast[source.borderPolicy], source);
    // A policy equal to an earlier one is skipped, so no category is listed twice. Border 1, fill
    // 0 and shadow 0 with projectKind 1 give 7 to 28, then 0 to 5, less those removed from the
    // legend.
    if (source.fillPolicy != source.borderPolicy)
        AppendRange(categories, source.fillPolicy, SecondaryRangeLast(source.fillPolicy, source.projectKind), source);
    if (source.shadowPolicy != source.borderPolicy && source.shadowPolicy != source.fillPolicy)
        AppendRange(categories, source.shadowPolicy, SecondaryRangeLast(source.shadowPolicy, source.projectKind),
                    source);
}

void KeepCategoriesInUse(std::vector<std::uint16_t>& categories, const std::vector<bool>& inUse)
{
    // Going backwards keeps the indexes still to be visited valid after an erase. A category past
    // the end of inUse counts as not in use.
    for (std::size_t i = categories.size(); i-- > 0;)
        if (categories[i] >= inUse.size() || !inUse[categories[i]])
            categories.erase(categories.begin() + static_cast<std::ptrdiff_t>(i));
}

CBorderStyle LegendBorderOfCategory(int category, const SBoxStyleSource& source)
{
    // Works on a copy, so the style's own borders stay as they are. The caller must pass a valid
    // category and non-null borders.
    CBorderStyle border(source.borders[category]);
    const int policy = PolicyOfCategory(category);
    const CBorderStyle plain;
    // Category 30 has policy 2, so with border policy 2 and fill and shadow policies 0 it keeps
    // its outline but gets a white fill and the default shadow.
    if (policy != source.borderPolicy) {
        border.m_shape = plain.m_shape;
        border.m_width = plain.m_width;
        border.m_style = plain.m_style;
        border.m_color = plain.m_color;
    }
    if (policy != source.fillPolicy) {
        border.m_bkcolor = 0xFFFFFF;
        border.m_bkstyle = 0;
        for (CBorderEdgeStyle& edge : border.m_edges)
            edge.m_bkcolor = 0xFFFFFF;
    }
    if (policy != source.shadowPolicy)
        border.CopyShadowFrom(plain);
    return border;
}

void LayoutBoxStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool beside,
                          const std::string& title, ChartRect& rect, const std::vector<std::uint16_t>& categories,
                          const CChartDocument* document, int unitsPerInch, const SLegendSettings* settings)
{
    std::vector<int> widths;
    tvplatform::SizeI titles;
    MeasureStyleLegendTitles(drawing, widths, document, titles, dc, categories, unitsPerInch, settings);
    const tvplatform::SizeI entry = LegendEntrySize(unitsPerInch, titles.cx, titles.cy, beside);
    rect = ChartRect{0, 0, entry.cx, entry.cy};
    if (settings)
        MeasureBorderTitle(drawing, unitsPerInch, *settings, dc, rect, title);
}

void DrawBoxStyleLegend(tvplatform::IDrawingServices& drawing, bool beside, const std::string& title, ChartRect rect,
                        tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                        const std::vector<std::uint16_t>& categories, const CChartDocument* document, int unitsPerInch,
                        const SLegendSettings* settings, const SBoxStyleSource& source)
{
    const int u = unitsPerInch;
    if (settings)
        DrawBorderTitle(drawing, rect, *settings, dc, title, u);
    std::vector<int> widths;
    tvplatform::SizeI titles;
    MeasureStyleLegendTitles(drawing, widths, document, titles, dc, categories, u, settings);
    // The callback turns a title width into an entry width, so columns can differ in width while
    // the entry height is common to all.
    const SLegendBlock block = PlaceLegendBlock(
        rect, widths, LegendEntrySize(u, titles.cx, titles.cy, beside).cy,
        [&](int widest) { return LegendEntrySize(u, widest, titles.cy, beside).cx; }, settings);
    // Leaving here also keeps entryRect, which divides by block.rows, from running without
    // entries.
    if (block.drawn <= 0 || u <= 0)
        return;
    const int k = LegendBoxInset(u);
    // Consecutive entries share a column: with 4 rows, entries 8 to 11 get column 2, counted from
    // zero.
    auto entryRect = [&](int i, int& column) {
        column = i / block.rows;
        const ChartPoint origin = LegendEntryOrigin(i, block.columnWidths, block.rows, block.entryHeight, block.x0, block.y0);
        return ChartRect{origin.x, origin.y, origin.x + block.columnWidths[static_cast<std::size_t>(column)],
                         origin.y + block.entryHeight};
    };

    CHiddenChart hidden(LegendUi(document));
    if (hidden.IsValid()) {
        const CZEZadoCtrl& chart = hidden.Chart();
        // The chart measures and draws in the context's units.
        chart.Send(CCM_SETUNITSPERINCH, static_cast<tvplatform::WParam>(u));
        const ChartItemHandle root = PrepareSampleBoxChart(chart, ChartProfile(document));
        for (int i = 0; i < block.drawn; ++i) {
            const int category = categories[static_cast<std::size_t>(i)];
            // One root box serves all entries, so each round must restyle, measure, resize and
            // draw it before the next category replaces its border.
            ApplyBorderStyleToItem(chart.GetSafeHwnd(), root, LegendBorderOfCategory(category, source));
            chart.Update(CCU_MEASUREALLDC, reinterpret_cast<tvplatform::LParam>(&dc));
            int column = 0;
            const ChartRect entry = entryRect(i, column);
            // Beside the title the box has a fixed size, 24 by 14 when u is 96. Otherwise the
            // title is written over the box, which therefore takes the column's title width and
            // the title height, each plus u / 20.
            const ChartRect size = beside ? ChartRect{0, 0, 5 * u / 20, 3 * u / 20}
                                          : ChartRect{0, 0, block.columnTitles[static_cast<std::size_t>(column)] + u / 20,
                                                      titles.cy + u / 20};
            chart.SetCellSizeAtPoint(root, 0, 0, size);
            ChartRect cell;
            // Only the box is skipped here; the second pass still writes the title.
            if (!chart.GetItemRect(-4, root, cell))
                continue;
            const int cellWidth = cell.right - cell.left, cellHeight = cell.bottom - cell.top;
            const int x = beside ? entry.right - k - cellWidth : entry.left + (entry.right - entry.left - cellWidth) / 2;
            const int y = entry.top + (block.entryHeight - cellHeight) / 2;
            // The origin is the cell's position less its wanted position: cell.left 10 and x 50
            // give -40.
            chart.DrawChartWithOrigin(&dc, entry, ChartPoint{cell.left - x, cell.top - y}, colourMode, 0xFFFFFFFFu,
                                      fontFlag);
        }
    }

    const CFontStyle fontStyle = settings ? settings->titleFont : CFontStyle();
    const auto font = CreateLegendFont(drawing, fontStyle, u);
    const tvplatform::Font* previous = drawing.SelectFont(dc, font.get());
    const unsigned savedAlign = drawing.TextAlign(dc);
    drawing.SetBkTransparent(dc, true);
    drawing.SetTextAlign(dc, beside ? (tvplatform::kAlignRight | tvplatform::kAlignTop)
                           : (tvplatform::kAlignCenter | tvplatform::kAlignTop));
    const tvplatform::RectI visible = drawing.WindowRect(dc);
    const tvplatform::RectI clip{rect.left, rect.top, rect.right, rect.bottom};
    for (int i = 0; i < block.drawn; ++i) {
        int column = 0;
        const ChartRect entry = entryRect(i, column);
        // Titles wholly outside the window rectangle are not written.
        if (!tvplatform::RectsMeet(tvplatform::RectI{entry.left, entry.top, entry.right, entry.bottom}, visible))
            continue;
        // For right-aligned text x is the right edge, placed left of the box: the box width, k on
        // both sides of it and a further u / 40. When u is 96 that is 26 plus 2 * k from the
        // entry's right edge.
        const int x = beside ? entry.right - (u / 40 + 5 * u / 20 + 2 * k) : entry.left + (entry.right - entry.left) / 2;
        const int y = entry.top + (block.entryHeight - titles.cy) / 2;
        drawing.ExtTextOut(dc, x, y, tvplatform::kTextOutClipped, &clip,
                      LegendCategoryTitle(document, categories[static_cast<std::size_t>(i)]));
    }
    // The caller's alignment and font go back into the context before the local font is destroyed
    // on return.
    drawing.SetTextAlign(dc, savedAlign);
    drawing.SelectFont(dc, previous);
}

bool RenderBoxStyleSample(const CProjectServices& services, const CBorderStyle& border, tvplatform::Bitmap& bitmap,
                          std::uint32_t background, int zoom, int colourMode)
{
    CHiddenChart hidden(services.Ui());
    if (!hidden.IsValid())
        return false;
    const CZEZadoCtrl& chart = hidden.Chart();
    const ChartItemHandle root = PrepareSampleBoxChart(chart, services.App());
    ApplyBorderStyleToItem(chart.GetSafeHwnd(), root, border);
    chart.Update(CCU_MEASUREALLDC | CCU_RELAYOUT);
    const int u = chart.GetUnitsPerInch();
    chart.SetCellSizeAtPoint(root, 0, 0, ChartRect{0, 0, 5 * u / 20, 3 * u / 20});
    // The cell size changed after the first layout, so the chart is laid out again before the
    // picture is taken.
    chart.Update(CCU_RELAYOUT);
    return chart.CreateChartBitmap(services.Drawing(), bitmap, background, zoom, colourMode,
                                   10, 10, 10, 10);
}
