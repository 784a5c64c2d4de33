/*
 * Supplies the chart styles' shared drawing of field legends and the common steps of sending a
 * style to a chart. A legend is built in a hidden chart that lives for one call: the grid is
 * prepared, the boxes are measured, the chart is laid out, and its extent is then read or drawn.
 * The protected senders are building blocks for a derived ApplyToChart: grids and callouts look up
 * their fonts in a font set, and SendChartSettings then passes that set to the chart. Box-style
 * legends and samples do nothing here unless a derived style overrides them.
 */
#include "viewstyles/ChartViewStyle.h"

#include "fielddefs/GroupSpec.h"
#include "platform/AppServices.h"
#include "platform/DrawingServices.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/FontSet.h"
#include "styles/Annotation.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/HiddenChart.h"
#include "viewstyles/LegendChart.h"
#include "viewstyles/StyleLegend.h"
#include "viewstyles/ZEZadoCtrl.h"

namespace {

// The field grid of a box kind; another kind writes the assertion line and shows the task grid.
int CheckedKind(int kind)
{
    // An unexpected kind is reported but still handled: kind 5 ends up as 1, so the callers always
    // ask for grid 0 or 1.
    TV_CHECK_IN("WBSViewStyle", kind == 0 || kind == 1);
    return kind == 0 ? 0 : 1;
}

} // namespace

bool CChartViewStyle::GetShowProjectSummary(CChartDocument* document)
{
    return GetEffectiveGroupSpec(document).GetProjectSummary();
}

void CChartViewStyle::SetShowProjectSummary(bool show, CChartDocument* document)
{
    // When the style does not group independently, this changes the document's grouping, so other
    // views that use it are affected too.
    GetEffectiveGroupSpec(document).SetProjectSummary(show);
}

void CChartViewStyle::CollectLegendCategories(std::vector<std::uint16_t>& categories, CChartDocument*)
{
    categories.clear();
}

bool CChartViewStyle::MeasureFieldLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                         int kind, const std::string& title, ChartRect& rect,
                                         CChartDocument* document, int unitsPerInch, const SLegendSettings* settings)
{
    const CGridStyle& grid = GetFieldGrid(CheckedKind(kind));
    CHiddenChart hidden(LegendUi(document));
    if (!hidden.IsValid())
        return false;
    const CZEZadoCtrl& chart = hidden.Chart();
    // The resolution has to be set before the boxes are measured. Zero or less keeps the chart's
    // own.
    if (unitsPerInch > 0)
        chart.Send(CCM_SETUNITSPERINCH, static_cast<tvplatform::WParam>(unitsPerInch));
    PrepareLegendChart(settings ? &settings->titleFont : nullptr, grid, chart, document);
    {
        // The block ends the wait cursor as soon as measuring and layout are done.
        tvplatform::WaitCursor wait(LegendUi(document));
        // Measuring goes first because the layout places boxes by their measured sizes. The
        // context travels as a pointer in the message parameter.
        chart.Update(CCU_MEASUREALLDC, reinterpret_cast<tvplatform::LParam>(&dc));
        chart.Update(CCU_RELAYOUT);
    }
    rect = chart.GetExtent();
    // The title is added after the chart's extent is known, since the rectangle passed in is
    // overwritten by that extent.
    if (settings)
        MeasureBorderTitle(drawing, unitsPerInch, *settings, dc, rect, title);
    return true;
}

bool CChartViewStyle::RenderFieldLegendBitmap(tvplatform::IDrawingServices& drawing, int kind,
                                              tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom,
                                              int colourMode, CChartDocument* document)
{
    const CGridStyle& grid = GetFieldGrid(CheckedKind(kind));
    CHiddenChart hidden(LegendUi(document));
    if (!hidden.IsValid())
        return false;
    const CZEZadoCtrl& chart = hidden.Chart();
    PrepareLegendChart(nullptr, grid, chart, document);
    {
        tvplatform::WaitCursor wait(LegendUi(document));
        // No target context is passed here, unlike in MeasureFieldLegend, and both steps go in one
        // call.
        chart.Update(CCU_MEASUREALLDC | CCU_RELAYOUT);
    }
    return chart.CreateChartBitmap(drawing, bitmap, background, zoom, colourMode, 10, 10, 10, 10);
}

void CChartViewStyle::DrawFieldLegend(tvplatform::IDrawingServices& drawing, int kind, const std::string& title,
                                      ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                      CChartDocument* document, int unitsPerInch, const SLegendSettings* settings)
{
    // An override may return -1 for no legend. Leaving here, before the context is saved, means
    // that neither title nor chart is drawn.
    const int fieldKind = FieldLegendKind(kind);
    if (fieldKind < 0)
        return;
    const int saved = drawing.Save(dc);
    // The title does not depend on the hidden chart, so it is drawn even when no chart window
    // could be made.
    if (settings)
        DrawBorderTitle(drawing, rect, *settings, dc, title, unitsPerInch);
    CHiddenChart hidden(LegendUi(document));
    if (hidden.IsValid()) {
        const CZEZadoCtrl& chart = hidden.Chart();
        if (unitsPerInch > 0)
            chart.Send(CCM_SETUNITSPERINCH, static_cast<tvplatform::WParam>(unitsPerInch));
        FillFieldLegendChart(chart, fieldKind, settings ? &settings->titleFont : nullptr, document, &dc);
        DrawLegendChartPlaced(drawing, chart, chart.GetExtent(), rect, dc, colourMode, fontFlag, settings);
    }
    // Reached with or without a valid chart, so the save above is always matched.
    drawing.Restore(dc, saved);
}

int CChartViewStyle::FieldLegendKind(int kind) { return CheckedKind(kind); }

void CChartViewStyle::FillFieldLegendChart(const CZEZadoCtrl& chart, int kind, const CFontStyle* font,
                                           CChartDocument* document, tvplatform::DeviceContext* dc)
{
    PrepareLegendChart(font, GetFieldGrid(kind), chart, document);
    // A null context becomes a zero parameter, which stands for measuring on the screen.
    chart.Update(CCU_MEASUREALLDC, reinterpret_cast<tvplatform::LParam>(dc));
    chart.Update(CCU_RELAYOUT);
}

void CChartViewStyle::DrawLegendChartPlaced(tvplatform::IDrawingServices& drawing, const CZEZadoCtrl& chart,
                                            const ChartRect& extent, const ChartRect& rect,
                                            tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                            const SLegendSettings* settings)
{
    if (!settings) {
        chart.DrawChartCentred(drawing, dc, rect, extent, colourMode, fontFlag);
        return;
    }
    const long long width = static_cast<long long>(extent.right) - extent.left;
    const long long height = static_cast<long long>(extent.bottom) - extent.top;
    // Alignment 1 centres, 2 aligns to the far edge and other values to the near edge. With an
    // extent 100 wide and a rectangle from 50 to 350, x is 150, 250 or 50. A legend wider than the
    // rectangle is centred too and sticks out on both sides.
    const long long x = settings->horzAlign == 1   ? rect.left + (rect.right - rect.left - width) / 2
                        : settings->horzAlign == 2 ? rect.right - width
                                                   : rect.left;
    const long long y = settings->vertAlign == 1   ? rect.top + (rect.bottom - rect.top - height) / 2
                        : settings->vertAlign == 2 ? rect.bottom - height
                                                   : rect.top;
    // The origin is the chart coordinate that falls at the device's zero point, hence extent minus
    // target: an extent starting at 0 and placed at 150 gives -150. The difference is computed in
    // 64 bits and clamped to the int range.
    const ChartPoint origin{tvplatform::ClampToInt(extent.left - x), tvplatform::ClampToInt(extent.top - y)};
    chart.DrawChartWithOrigin(&dc, rect, origin, colourMode, 0xFFFFFFFFu, fontFlag);
}

bool CChartViewStyle::LayoutStyleLegend(tvplatform::IDrawingServices&, tvplatform::DeviceContext&, bool,
                                        const std::string&, ChartRect&, CChartDocument*, int, const SLegendSettings*,
                                        bool)
{
    return false;
}

bool CChartViewStyle::RenderStyleSample(const CProjectServices&, int, tvplatform::Bitmap&, std::uint32_t, int, int)
{
    return false;
}

void CChartViewStyle::RenderForPrint(tvplatform::IDrawingServices&, bool, const std::string&, ChartRect,
                                     tvplatform::DeviceContext&, int, int, CChartDocument*, int,
                                     const SLegendSettings*, bool)
{
}

void CChartViewStyle::SendFieldGrids(const CZEZadoCtrl& chart, CFontSet& fonts, int gridCount)
{
    for (int i = 0; i < gridCount; ++i) {
        CGridStyle& grid = GetFieldGrid(i);
        // Fonts are resolved before the grid is sent, so that its cells carry indexes into this
        // font set. The grid is the style's own, so the indexes stay in it afterwards.
        grid.ResolveFonts(fonts);
        grid.SendToChart(i, chart.GetSafeHwnd(), false);
    }
}

void CChartViewStyle::SendCalloutBoxStyles(const CZEZadoCtrl& chart, CFontSet& fonts, int firstBoxStyle)
{
    // The base is remembered so that a callout's box style can be found from its position: with
    // base 2, three callouts take box styles 2, 3 and 4. The base must lie past the grids'
    // numbers, or the callouts would replace grid styles.
    m_calloutBoxStyleBase = firstBoxStyle;
    int boxStyle = firstBoxStyle;
    for (const auto& callout : GetCallouts()) {
        CCellStyle& cell = callout->m_cell;
        // The font index and type are stored in the callout's own cell, so they are already set
        // when the cell is copied below.
        cell.m_fontIndex = fonts.FindFont(cell.m_font.m_faceName, cell.m_font.m_size, cell.m_font.m_flags);
        cell.m_type = 1;
        CGridStyle grid;
        grid.SetPredefinedLayout(1);
        grid.CellAt(0).CopyFrom(&cell);
        // Set after the copy, which could otherwise bring in another column. This changes the
        // temporary grid, not the callout.
        grid.CellAt(0).m_fieldColumn = 0;
        grid.SendToChart(boxStyle++, chart.GetSafeHwnd(), false);
    }
}

void CChartViewStyle::SendChartSettings(const CZEZadoCtrl& chart, const CChartDocument* document, const CFontSet& fonts,
                                        int layoutMode, bool progress, bool showRoot, COLORREF background,
                                        int orientation)
{
    ChartOptionsRecord layout;
    // The mask names the option being set, so the other fields of the record need no values.
    layout.mask = CCOF_LAYOUT;
    layout.layoutMode = layoutMode;
    chart.Send(CCM_SETOPTIONS, 0, &layout);
    // The fonts go out after the styles have been resolved against the set. Sending them earlier
    // could miss fonts added during that step.
    SendFontsToChart(ChartProfile(document), chart.GetSafeHwnd(), fonts);
    chart.Send(CCM_SETPROGRESSMARKS, progress ? 1 : 0);
    chart.Send(CCM_SETSHOWROOT, showRoot ? 1 : 0);
    chart.SetBackgroundColor(background);
    chart.Send(CCM_SETORIENTATION, static_cast<tvplatform::WParam>(orientation));
}
