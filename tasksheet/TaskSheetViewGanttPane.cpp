// What the Gantt pane and the sheet do for each other: the timescale header follows the
// chart's horizontal scroll, the focus stays with the grid, and the pane's current item follows
// the sheet's current row or a selected callout, scrolled into view.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/GridStyle.h"
#include "tasksheet/GanttBarKind.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>

void CProjectTaskSheetView::OnGanttPaneScrolled()
{
    if (!m_pGrid || !m_pGanttPane)
        return;
    // The chart column's header cell draws the timescale, which follows the chart sideways.
    TakeFocusFromGanttPane();
    if (m_pGrid->GetColumnCount() > 0)
        m_pGrid->RedrawCell(0, m_pGrid->GetColumnCount() - 1);
}

void CProjectTaskSheetView::TakeFocusFromGanttPane()
{
    if (m_pGrid && m_pGrid->GetSafeHwnd())
        tvplatform::SetFocusWindow(m_pGrid->GetSafeHwnd());
    else if (m_hwnd)
        tvplatform::SetFocusWindow(m_hwnd);
}

void CProjectTaskSheetView::SelectChartItem(ChartItemHandle item)
{
    if (!m_pGanttPane)
        return;
    CGanttVandrel& pane = *m_pGanttPane;
    pane.ClearMarks();
    // A second click on the same callout is told by the item that was current before.
    pane.m_rememberedHitItem = pane.m_currentItem;
    m_nCurrentRow = -1;
    pane.Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(item));
    pane.m_currentItem = item;
    pane.Send(CCM_REDRAWITEM, CGanttVandrel::kSelectionInflate, static_cast<tvplatform::LParam>(item));
    // A chart item, not a cell, is selected now: the grid shows no selection and the notes
    // pane no task, and F2 and typed characters go on to the view (the callout's editor).
    RestoreSelection({});
    if (m_pGrid) {
        m_pGrid->options.keysToOwner = true;
        tvplatform::InvalidateWindow(m_pGrid->GetSafeHwnd());
    }
    m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
}

void CProjectTaskSheetView::SelectChartRow(int row)
{
    if (!m_pGanttPane || row < 0)
        return;
    CProjectRecords& records = m_document.GetRecords();
    CGanttVandrel& pane = *m_pGanttPane;
    m_nCurrentRow = row;
    pane.m_currentItem = row < records.Rows().GetRowCount() ? static_cast<ChartItemHandle>(records.GetRowData(row)) : 0;
    pane.m_currentTextCell = -1;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_swimlanechart || row >= records.Rows().GetRowCount())
        return;
    // In a swim-lane chart keyboard editing addresses the Name cell of the row's bar texts.
    CGridStyle grid;
    CGridStyle::CopyAdjusted(style->GetFieldGrid(GanttBarKindOfTask(records.Rows().GetRowTask(row))), grid);
    pane.m_currentTextCell = grid.FindPreferredCell(-1);
}

void CProjectTaskSheetView::ScrollChartToX(int x)
{
    if (!m_pGanttPane)
        return;
    ChartPoint position;
    if (!m_pGanttPane->Send(CCM_GETSCROLLPOS, 0, &position))
        return;
    // The point lands three timescale columns from the pane's left edge.
    position.x = x - 3 * m_ganttGeometry.ChartUnitsPerColumn();
    m_pGanttPane->Send(CCM_SETSCROLLPOS, 0, &position);
    tvplatform::InvalidateWindow(m_pGanttPane->GetSafeHwnd());
    OnGanttPaneScrolled();
}

void CProjectTaskSheetView::EnsureCalloutVisible(ChartItemHandle item)
{
    if (!m_pGanttPane || !m_pGanttPane->IsCalloutItem(item))
        return;
    CGanttVandrel& pane = *m_pGanttPane;
    ChartRect rect;
    if (!pane.GetItemRect(-6, item, rect))
        return;
    // Rows: one row of margin above the callout, down to the first data row (the heading row
    // is never scrolled to: asking for it would take the focus off every row and the callout).
    int top = RowAtChartY(rect.top);
    const int bottom = RowAtChartY(rect.bottom);
    if (top > 1)
        --top;
    if (m_pGrid) {
        const GridCellRange visible = m_pGrid->GetVisibleNonFixedCellRange();
        if (top >= 0 && top < visible.minRow)
            SetFocusRow(top);
        else if (bottom >= 0 && bottom > visible.maxRow)
            SetFocusRow(bottom);
    }
    // Columns: the callout's left edge one timescale column from the pane's edge, or its right
    // edge four columns inside the right one.
    int width = 0, height = 0;
    tvplatform::ClientSize(pane.GetSafeHwnd(), width, height);
    ChartPoint visibleLeft{0, 0}, visibleRight{width, height};
    pane.Send(CCM_CLIENTTOCHART, 0, &visibleLeft);
    pane.Send(CCM_CLIENTTOCHART, 0, &visibleRight);
    const int column = m_ganttGeometry.ChartUnitsPerColumn();
    if (rect.left < visibleLeft.x)
        ScrollChartToX(rect.left + 2 * column);
    else if (rect.right > visibleRight.x)
        ScrollChartToX(visibleLeft.x + (rect.right - visibleRight.x) + 4 * column);
}
