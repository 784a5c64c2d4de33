/*
 * Fills a hidden chart with the single box that a legend or sample draws. Both entry points
 * collect the grid's fields first, since that step also sets up the grid that is sent, then send
 * fonts and grid through one helper and insert one root item.
 */
#include "viewstyles/LegendChart.h"

#include "fielddefs/FieldSet.h"
#include "platform/AppServices.h"
#include "records/FontSet.h"
#include "styles/GridStyle.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ZEZadoCtrl.h"

#include <string>

namespace {

// The grid's fonts registered and sent, then the grid as box style 0.
void SendGridWithFonts(CGridStyle& grid, const CZEZadoCtrl& chart, tvplatform::IAppServices& profile)
{
    CFontSet fonts;
    // Fonts are resolved into the set before it is sent, and the grid follows last, when the chart
    // already has the fonts its cells use.
    grid.ResolveFonts(fonts);
    SendFontsToChart(profile, chart.GetSafeHwnd(), fonts);
    grid.SendToChart(0, chart.GetSafeHwnd(), false);
}

} // namespace

ChartItemHandle PrepareLegendChart(const CFontStyle* font, const CGridStyle& grid, const CZEZadoCtrl& chart,
                                   const CChartDocument* document)
{
    CGridStyle copy(grid);
    CFieldSet fields;
    copy.AddFieldsToFieldSet(fields, false, false);
    // Items from an earlier use go first, so the chart holds just the new box.
    chart.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    const std::string titles = document ? document->GetFieldTitlesLine(fields, true, false) : std::string();
    const ChartItemHandle root = chart.InsertItem(titles.c_str(), 0, CCI_ROOT, 0, 1, 1, 0);
    if (font) {
        for (int cell = 0; cell < copy.GetCellCount(); ++cell) {
            CFontStyle& cellFont = copy.CellAt(cell).m_font;
            // CopyFrom replaces the whole font, so the cell's orientation is saved before it and
            // put back after.
            const int orientation = cellFont.GetOrientation();
            cellFont.CopyFrom(font);
            cellFont.SetOrientation(orientation);
        }
    }
    SendGridWithFonts(copy, chart, ChartProfile(document));
    return root;
}

ChartItemHandle PrepareSampleBoxChart(const CZEZadoCtrl& chart, tvplatform::IAppServices& profile)
{
    CGridStyle grid;
    grid.SetPredefinedLayout(0);
    CFieldSet fields;
    grid.AddFieldsToFieldSet(fields, true, false);
    SendGridWithFonts(grid, chart, profile);
    return chart.InsertItem("", 0, CCI_ROOT, 0, 1, 1, 0);
}
