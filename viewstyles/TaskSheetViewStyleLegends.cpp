// The legends of a Gantt style that printed pages and pictures carry: the field legend of a
// bar kind (which field stands where around a bar, drawn by a hidden chart with a sample bar)
// and the bar legend (one sample bar and label per bar style in use); and the swim-lane
// header styles.
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/DrawingServices.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BorderStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "viewstyles/BoxStyleLegend.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/HiddenChart.h"
#include "viewstyles/LegendChart.h"
#include "viewstyles/StyleLegend.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <algorithm>

namespace {

constexpr const char* kSource = "TaskSheetViewStyle";
constexpr int kSampleMinWidth = 72;
constexpr int kSampleHeight = 18;
constexpr int kMilestoneBand = 12;

// Gives the callers a plain yes or no on the kind, so they can stop before it is used as an index.
bool CheckedBarKind(int kind)
{
    return TV_CHECK_IN(kSource, kind >= 0 && kind < CTaskSheetViewStyle::kBarKindCount);
}

// The legend's drawing: the sample item with its border and shadow, else the whole extent.
ChartRect FieldLegendExtent(const CZEZadoCtrl& chart)
{
    ChartRect rect;
    const ChartItemHandle item = chart.GetFirstVisibleItem();
    if (item && chart.GetItemRect(-9, item, rect))
        return rect;
    // Without an item rectangle to go by, the layout is redone first so that the extent read next
    // matches the chart's present content.
    chart.Update(CCU_RELAYOUT);
    return chart.GetExtent();
}

// Applies to category entries only; RenderForPrint decides for extra bars by their m_applyTo. A
// category listed here gets a sample of zero width.
bool IsMilestoneCategory(int category) { return category == 1 || category == 4 || category == 30 || category == 35; }

} // namespace

// Needs a chart that has already been laid out, because the bar is sized from the item's
// rectangle. If there is no visible item nothing happens; if its rectangle can't be read, the old
// bars are gone and none is added.
void CTaskSheetViewStyle::AddLegendSampleBar(const CZEZadoCtrl& chart, int kind)
{
    const ChartItemHandle item = chart.GetFirstVisibleItem();
    if (!item)
        return;
    CBorderStyle border;
    border.Reset();
    border.m_shape = -1;
    border.m_color = 0xFFFFFF;
    ApplyBorderStyleToItem(chart.GetSafeHwnd(), item, border);
    chart.Send(CCM_CLEARBARS);
    ChartRect box;
    if (!chart.GetItemRect(-6, item, box))
        return;
    // A milestone collapses the box to its left edge. Other kinds are widened to the minimum: a
    // box from 10 to 50 becomes 10 to 82.
    if (kind == kMilestoneBar) {
        box.right = box.left;
    } else if (box.right - box.left < kSampleMinWidth) {
        box.right = box.left + kSampleMinWidth;
    }
    // A box 10 high from top 0 grows to 18, giving centre 9 and a bar from 0 to 18. In a box 30
    // high the bar keeps its 18 and runs from 6 to 24.
    if (box.bottom - box.top < kSampleHeight)
        box.bottom = box.top + kSampleHeight;
    // The enlarged box goes back to the item before the bar is added, so that item and bar cover
    // the same place.
    chart.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&box), static_cast<tvplatform::LParam>(item));
    const int centre = box.top + (box.bottom - box.top) / 2;
    ChartBarRecord bar;
    bar.rowId = 0;
    bar.index = 0;
    bar.fillStyle = 1; // framed solid
    bar.color = 0xFFFFFF;
    bar.rect = ChartRect{box.left, centre - kSampleHeight / 2, box.right, centre + kSampleHeight / 2};
    // The milestone's rectangle has no width, so the end marker is what gives it a visible shape.
    if (kind == kMilestoneBar) {
        bar.endMarker = 1; // diamond
        bar.endMarkerStyle = 0;
        bar.endMarkerColor = 0;
    }
    chart.Send(CCM_ADDBAR, 0, &bar);
}

// Returns -1 when there is no field legend to show. The kind is checked only for a Gantt style,
// since the other styles stop at the first test.
int CTaskSheetViewStyle::FieldLegendKind(int kind)
{
    return m_ganttchart && CheckedBarKind(kind) ? kind : -1;
}

// The font may be null, and so may the device context, as when RenderFieldLegendBitmap calls.
// Measuring and layout must come before the sample bar, which reads the item's rectangle, and the
// extent must come last to take in the enlarged box.
void CTaskSheetViewStyle::FillFieldLegendChart(const CZEZadoCtrl& chart, int kind, const CFontStyle* font,
                                               CChartDocument* document, tvplatform::DeviceContext* dc)
{
    // The kind's grid with its field titles, measured and placed, then the sample bar in its
    // box and the extent around both.
    PrepareLegendChart(font, GetFieldGrid(kind), chart, document);
    {
        tvplatform::WaitCursor wait(LegendUi(document));
        chart.Update(CCU_MEASUREALLDC, reinterpret_cast<tvplatform::LParam>(dc));
        chart.Update(CCU_RELAYOUT);
    }
    AddLegendSampleBar(chart, kind);
    chart.Update(CCU_EXTENT);
}

// False means only that the hidden chart could not be made. A style without a Gantt chart or a bad
// kind returns true, and the incoming rectangle is merely moved to the origin at its own size.
bool CTaskSheetViewStyle::MeasureFieldLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                             int kind, const std::string& title, ChartRect& rect,
                                             CChartDocument* document, int unitsPerInch,
                                             const SLegendSettings* settings)
{
    bool made = true;
    if (FieldLegendKind(kind) >= 0) {
        CHiddenChart hidden(LegendUi(document));
        made = hidden.IsValid();
        if (made) {
            const CZEZadoCtrl& chart = hidden.Chart();
            // The resolution has to reach the chart before it is filled, since the texts are
            // measured during filling. Zero or less keeps the chart's own setting.
            if (unitsPerInch > 0)
                chart.Send(CCM_SETUNITSPERINCH, static_cast<tvplatform::WParam>(unitsPerInch));
            FillFieldLegendChart(chart, kind, settings ? &settings->titleFont : nullptr, document, &dc);
            rect = FieldLegendExtent(chart);
            if (settings)
                MeasureBorderTitle(drawing, unitsPerInch, *settings, dc, rect, title);
        }
    }
    // Callers get a size rather than a place: 30, 10, 130, 60 becomes 0, 0, 100, 50.
    rect = ChartRect{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    return made;
}

// Returns true without touching the bitmap when the style has no Gantt chart. Unlike in
// MeasureFieldLegend, a bad kind is a failure here.
bool CTaskSheetViewStyle::RenderFieldLegendBitmap(tvplatform::IDrawingServices& drawing, int kind,
                                                  tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom,
                                                  int colourMode, CChartDocument* document)
{
    if (!m_ganttchart)
        return true;
    if (!CheckedBarKind(kind))
        return false;
    CHiddenChart hidden(LegendUi(document));
    if (!hidden.IsValid())
        return false;
    const CZEZadoCtrl& chart = hidden.Chart();
    FillFieldLegendChart(chart, kind, nullptr, document, nullptr);
    return chart.CreateChartBitmap(drawing, bitmap, background, zoom, colourMode, 10, 10, 10, 10);
}

// Builds the list that measuring and drawing both work from: category numbers in ascending order,
// then extra bars as kExtraBarEntry plus their index. A null document means no usage test, so
// entries appear whether or not a task uses them; the callers pass null for the allCategories
// option.
void CTaskSheetViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& entries, CChartDocument* document)
{
    entries.clear();
    if (!m_ganttchart)
        return;
    const int policy = std::clamp(m_barpolicy, 0, 3);
    std::vector<bool> used(kStyleCategoryCount, document == nullptr);
    if (document) {
        const CProjectRecords& records = document->GetRecords();
        const int rows = records.Rows().GetRowCount();
        // Row 0 is counted only when the project summary is shown, so a hidden summary row adds no
        // legend entry.
        for (int row = GetShowProjectSummary(document) ? 0 : 1; row < rows; ++row)
            if (const CTaskData* task = records.Rows().GetRowTask(row)) {
                const int category = task->GetStyleCategory(m_barpolicy);
                if (category >= 0 && category < kStyleCategoryCount)
                    used[static_cast<std::size_t>(category)] = true;
            }
    }
    // A category must belong to the current bar policy, be in use and not be excluded from the
    // legend.
    for (int category = 0; category < kStyleCategoryCount; ++category)
        if (PolicyOfCategory(category) == policy && used[static_cast<std::size_t>(category)] &&
            !m_barStyles[static_cast<std::size_t>(category)].m_removeFromLegend)
            entries.push_back(static_cast<std::uint16_t>(category));
    // For extra bars, use is read from m_inUse and not worked out from the rows here, so that flag
    // has to be current before a call with a document.
    for (std::size_t i = 0; i < m_flexBars.size(); ++i) {
        const CGanttFlexBarStyle& extra = *m_flexBars[i];
        if (!extra.m_bar.m_removeFromLegend && (!document || extra.m_inUse))
            entries.push_back(static_cast<std::uint16_t>(kExtraBarEntry + i));
    }
}

// An entry from kExtraBarEntry upwards is an index into m_flexBars. An index past the end gives an
// empty label.
std::string CTaskSheetViewStyle::GetLegendLabel(int entry, const CChartDocument* document) const
{
    if (entry >= kExtraBarEntry) {
        const std::size_t i = static_cast<std::size_t>(entry - kExtraBarEntry);
        return i < m_flexBars.size() ? m_flexBars[i]->m_name : std::string();
    }
    return LegendCategoryTitle(document, entry);
}

// The pointer leads into the style's own tables, so the caller must not free it or keep it across
// changes to them. Null marks an entry without a bar; RenderForPrint then draws the label alone.
const CGanttBarStyle* CTaskSheetViewStyle::GetLegendBarStyle(int entry) const
{
    if (entry >= kExtraBarEntry) {
        const std::size_t i = static_cast<std::size_t>(entry - kExtraBarEntry);
        return i < m_flexBars.size() ? &m_flexBars[i]->m_bar : nullptr;
    }
    return entry >= 0 && entry < kStyleCategoryCount ? &m_barStyles[static_cast<std::size_t>(entry)] : nullptr;
}

// Fills widths for the entries and returns the size whose cx serves as the widest label and cy as
// the text height in the layouts below.
tvplatform::SizeI CTaskSheetViewStyle::MeasureLegendLabels(tvplatform::IDrawingServices& drawing,
                                                           std::vector<int>& widths, const CChartDocument* document,
                                                           tvplatform::DeviceContext& dc,
                                                           const std::vector<std::uint16_t>& entries,
                                                           int resolution, const SLegendSettings* settings) const
{
    tvplatform::SizeI size;
    MeasureLegendTexts(
        drawing, widths, size, dc, entries.size(), [&](std::size_t i) { return GetLegendLabel(entries[i], document); },
        resolution, settings);
    return size;
}

// One column of three rows, however many entries there are. At 600 units per inch with a label 400
// wide and 80 high, the width is 400 + 30 + 300 + 60 + 120 = 910 and the height (80 + 30) * 3 =
// 330. The width terms must match the column width in RenderForPrint, or a legend of the measured
// size may not hold a column.
ChartRect CTaskSheetViewStyle::StyleLegendSize(int resolution, int widestLabel, int textHeight)
{
    const int r = resolution;
    return ChartRect{0, 0, widestLabel + r / 20 + r / 2 + r / 10 + r / 5, (textHeight + r / 20) * 3};
}

// Only measures, so it needs no hidden chart. The rectangle starts at the origin, and
// MeasureBorderTitle adjusts it when settings are given. False means the style has no Gantt chart
// and the rectangle is untouched.
bool CTaskSheetViewStyle::LayoutStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                            bool, const std::string& title, ChartRect& rect,
                                            CChartDocument* document, int unitsPerInch,
                                            const SLegendSettings* settings, bool allCategories)
{
    if (!m_ganttchart)
        return false;
    std::vector<std::uint16_t> entries;
    CollectLegendCategories(entries, allCategories ? nullptr : document);
    std::vector<int> widths;
    const tvplatform::SizeI size = MeasureLegendLabels(drawing, widths, document, dc, entries, unitsPerInch, settings);
    rect = StyleLegendSize(unitsPerInch, size.cx, size.cy);
    if (settings)
        MeasureBorderTitle(drawing, unitsPerInch, *settings, dc, rect, title);
    return true;
}

// Returns 0 when no bar was added, which tells RenderForPrint to skip drawing. Equal x1 and x2 are
// accepted, because milestones are passed that way.
int CTaskSheetViewStyle::AddLegendBar(int bandHeight, int top, const CGanttBarStyle& barStyle, const CZEZadoCtrl& chart,
                                      int x1, int x2)
{
    const int thickness = GanttBarThickness(barStyle.m_width, bandHeight);
    if (thickness < 0 || x2 < x1)
        return 0;
    ChartBarRecord bar = GanttBarRecord(barStyle, 0, 0, ChartRect{x1, top, x2, top + thickness}, 0);
    return static_cast<int>(chart.Send(CCM_ADDBAR, 0, &bar));
}

// Draws the border and title, then places the entries in columns and gives each a label and a
// sample bar. The resolution must be positive, as all spacing is a fraction of it. What doesn't
// fit in the rectangle is left out.
void CTaskSheetViewStyle::RenderForPrint(tvplatform::IDrawingServices& drawing, bool labelInset,
                                         const std::string& title, ChartRect rect, tvplatform::DeviceContext& dc,
                                         int colourMode, int fontFlag, CChartDocument* document, int unitsPerInch,
                                         const SLegendSettings* settings, bool allCategories)
{
    if (!m_ganttchart || unitsPerInch <= 0)
        return;
    const int r = unitsPerInch;
    const int saved = drawing.Save(dc);
    if (settings)
        DrawBorderTitle(drawing, rect, *settings, dc, title, r);
    std::vector<std::uint16_t> entries;
    CollectLegendCategories(entries, allCategories ? nullptr : document);
    std::vector<int> widths;
    const tvplatform::SizeI text = MeasureLegendLabels(drawing, widths, document, dc, entries, r, settings);
    const int gap = r / 20;
    const int rowHeight = gap + text.cy;
    // Columns of entries, as many whole ones as the rectangle holds.
    const SLegendBlock block = PlaceLegendBlock(
        rect, widths, rowHeight, [&](int widest) { return gap + widest + r / 2 + (r / 10 + r / 5); }, settings);
    const int rows = block.rows;
    const std::vector<int>& columnWidths = block.columnWidths;
    CHiddenChart hidden(LegendUi(document));
    // By this point the border and title may already be drawn; they stay, and only the device
    // context's state is put back.
    if (block.drawn <= 0 || !hidden.IsValid()) {
        drawing.Restore(dc, saved);
        return;
    }
    const CZEZadoCtrl& chart = hidden.Chart();
    chart.Send(CCM_SETUNITSPERINCH, static_cast<tvplatform::WParam>(r));
    PrepareSampleBoxChart(chart, ChartProfile(document));
    chart.Send(CCM_SETSHOWROOT, 0);

    // The font object must live until the previous font is selected again at the end, since the
    // device context uses it in between.
    const auto font = CreateLegendFont(drawing, settings ? settings->titleFont : CFontStyle(), r);
    const tvplatform::Font* previousFont = drawing.SelectFont(dc, font.get());
    drawing.SetBkTransparent(dc, true);
    const unsigned savedAlign = drawing.TextAlign(dc);
    drawing.SetTextAlign(dc, tvplatform::kAlignLeft | tvplatform::kAlignTop);
    const tvplatform::RectI visible = drawing.WindowRect(dc);
    const tvplatform::RectI clip{rect.left, rect.top, rect.right, rect.bottom};
    for (int p = 0; p < block.drawn; ++p) {
        // One hidden chart serves all entries, so the last entry's bar has to go before the next
        // is added.
        chart.Send(CCM_CLEARBARS);
        // Entries fill a column before starting the next: with 5 rows, entry 7 falls in column 7 /
        // 5 = 1.
        const int column = p / rows;
        const ChartPoint origin = LegendEntryOrigin(p, columnWidths, rows, rowHeight, block.x0, block.y0);
        const ChartRect cell{origin.x, origin.y, origin.x + columnWidths[static_cast<std::size_t>(column)],
                             origin.y + rowHeight};
        // Cells outside the visible window are skipped, which saves work without shifting the
        // others, as each place is computed from p alone.
        if (!tvplatform::RectsMeet(tvplatform::RectI{cell.left, cell.top, cell.right, cell.bottom}, visible))
            continue;
        const int entry = entries[static_cast<std::size_t>(p)];
        drawing.ExtTextOut(dc, cell.left + (labelInset ? gap / 2 : 0), cell.top + (rowHeight - text.cy) / 2,
                      tvplatform::kTextOutClipped, &clip, GetLegendLabel(entry, document));
        const CGanttBarStyle* barStyle = GetLegendBarStyle(entry);
        if (!barStyle)
            continue;
        // The index into m_flexBars is in range here, because GetLegendBarStyle would have
        // returned null otherwise.
        const bool milestone = entry >= kExtraBarEntry
                                   ? m_flexBars[static_cast<std::size_t>(entry - kExtraBarEntry)]->m_applyTo == 2
                                   : IsMilestoneCategory(entry);
        // With r = 600, gap 30 and a cell ending at 1000, x2 is 1000 - 120 - 30 = 850 and x1 is
        // 550. A milestone moves x1 to 610 and uses it as both ends.
        const int x2 = cell.right - r / 5 - gap;
        int x1 = x2 - r / 2;
        int band = 0, align = barStyle->m_align;
        if (milestone) {
            x1 += r / 10;
            band = kMilestoneBand;
            align = 1;
        }
        const int right = milestone ? x1 : x2;
        const int thickness = GanttBarThickness(barStyle->m_width, band);
        const int y = cell.top + rowHeight / 2;
        const int b = band != 0 ? band : kSampleHeight;
        // Alignment 1 centres the bar, 0 puts it at the top of the band and other values at the
        // bottom. With y = 100, thickness 6 and a band of 18, the tops are 97, 91 and 103.
        const int top = align == 1 ? y - thickness / 2 : align == 0 ? y - b / 2 : y + b / 2 - thickness;
        if (AddLegendBar(band, top, *barStyle, chart, x1, right)) {
            // Only the cell's part: a bar taller than the row stays in its cell.
            const int cellSaved = drawing.Save(dc);
            drawing.IntersectClip(dc, tvplatform::RectI{cell.left, cell.top, cell.right, cell.bottom});
            chart.DrawChartWithOrigin(&dc, cell, ChartPoint{0, 0}, colourMode, 0xFFFFFFFFu, fontFlag);
            // Undoes the cell's clip; otherwise the clips would intersect and later entries would
            // vanish.
            drawing.Restore(dc, cellSaved);
        }
    }
    drawing.SetTextAlign(dc, savedAlign);
    drawing.SelectFont(dc, previousFont);
    drawing.Restore(dc, saved);
}

// Copies as many styles as both sides have. Surplus ones are ignored, and with too few the
// remaining header categories keep their old style.
void CTaskSheetViewStyle::SetSwimlaneHeaderStyles(const std::vector<CSheetCellStyle>& styles)
{
    TV_CHECK_IN(kSource, styles.size() == kSwimlaneHeaderCount);
    for (int k = 0; k < kSwimlaneHeaderCount && k < static_cast<int>(styles.size()); ++k)
        m_cellStyles[static_cast<std::size_t>(SwimlaneHeaderCategory(k))] = styles[static_cast<std::size_t>(k)];
}
