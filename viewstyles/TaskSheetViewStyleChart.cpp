// The Gantt style's set-up of a chart window: the three bar text-field layouts as box styles
// 0-2, the callouts' box styles after them, the fonts and the chart options.
#include "viewstyles/TaskSheetViewStyle.h"

#include "platform/AppServices.h"
#include "records/FontSet.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ZEZadoCtrl.h"

int CTaskSheetViewStyle::ApplyToChart(const CZEZadoCtrl& chart, CChartDocument* document, bool)
{
    if (!m_ganttchart)
        return 1;
    chart.Send(CCM_SELECTBOXSTYLE, static_cast<tvplatform::WParam>(kBarKindCount + GetCallouts().size()));
    CFontSet fonts;
    for (int kind = 0; kind < kBarKindCount; ++kind) {
        CGridStyle grid(m_barGrids[kind]);
        if (grid.GetRows() == 3 && grid.GetCols() == 5) {
            // Texts beside the bar may run into the blank cells next to them; the middle cell
            // holds the bar, clipped or overflowing with the grid's text.
            grid.MergeBlankNeighboursInRow(0);
            grid.MergeBlankNeighboursInRow(2);
            grid.CellAt(1, 1).m_baredge = grid.m_cliptext ? 1 : 5;
        }
        grid.ResolveFonts(fonts);
        grid.SendToChart(kind, chart.GetSafeHwnd(), false);
    }
    SendCalloutBoxStyles(chart, fonts, kBarKindCount);
    SendFontsToChart(ChartProfile(document), chart.GetSafeHwnd(), fonts);
    const int unitsPerInch = chart.GetUnitsPerInch();
    ChartOptionsRecord options;
    options.mask = 31;
    options.layoutMode = 0;
    options.centre = 0;
    options.smallFont = 0;
    options.marginX = unitsPerInch / 10;
    options.marginY = unitsPerInch / 10;
    options.backColor = 0xFFFFFF;
    chart.Send(CCM_SETOPTIONS, 0, &options);
    chart.Send(CCM_SETSHOWROOT, 0);
    ChartOptionsRecord layout;
    layout.mask = CCOF_LAYOUT;
    layout.layoutMode = 2;
    chart.Send(CCM_SETOPTIONS, 0, &layout);
    return 1;
}
