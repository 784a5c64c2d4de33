// The task sheet's text-style commands and the lane header menu of a swim-lane chart.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "tasksheet/TextStyleCommands.h"
#include "viewstyles/TaskSheetViewStyle.h"

// Handles the commands that edit the text styles, toggle the project summary row and serve the
// menu on lane header cells. The commands work on the sheet's current style, and the first two end
// grid editing before they touch it. A menu request goes from OnLaneHeaderContextMenu, which turns
// the cell into a level, to TrackSwimlaneHeaderMenu, which runs the choice. The summary choice
// ends in the same OnViewProjectSummary toggle as the command itself.
void CProjectTaskSheetView::OnFormatTextStyles()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    EndGridEditing();
    EditTextStyles(*style, m_document, Dialogs());
}

void CProjectTaskSheetView::OnViewProjectSummary()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    EndGridEditing();
    // Read before RebuildSheet, because the shift at the end starts from the old position.
    const GridCellId focus = m_pGrid ? m_pGrid->GetFocusCell() : GridCellId();
    const bool shown = style->GetShowProjectSummary();
    style->SetShowProjectSummary(!shown);
    style->m_changed = 1;
    m_document.SetModifiedFlag(true);
    StoreColumnWidthsInStyle();
    RebuildSheet(nullptr, false);
    SyncTaskNavigator(-1, -1);
    m_document.Services().Ui().ShowTaskNotes(&m_document, -1);
    if (!m_pGrid || !focus.IsValid())
        return;
    // The row above the tasks came or went: the focus moves with its task, and with the lane
    // or outline header columns, which follow the shown levels, sideways too.
    const int delta = shown ? -1 : 1;
    const int column = focus.col + (style->m_swimlanechart || style->m_exhdr ? delta : 0);
    // Showing the summary with the focus at row 4, column 2 of a swim-lane chart moves it to row
    // 5, column 3, and hiding it moves it back. A target outside the grid is not applied.
    if (m_pGrid->IsValid(focus.row + delta, column))
        m_pGrid->SetFocusCell(focus.row + delta, column);
}

// Returns true for a point on a lane header column, even on its heading row where no menu opens,
// and false for a point elsewhere.
bool CProjectTaskSheetView::OnLaneHeaderContextMenu(tvplatform::PointI point)
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_swimlanechart || !m_pGrid)
        return false;
    const GridCellId cell = m_pGrid->GetCellFromPt(point);
    if (!m_pGrid->IsValid(cell))
        return false;
    const int level = HeaderColumnToLevel(cell.col);
    if (level < m_nMinLevel || level >= m_nMinLevel + m_nHeaderColumns)
        return false;
    // The heading row of a lane column offers nothing.
    if (cell.row >= m_pGrid->GetFixedRowCount())
        TrackSwimlaneHeaderMenu(level);
    return true;
}

std::vector<STaskSheetMenuItem> CProjectTaskSheetView::SwimlaneHeaderMenu() const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    return {
        {ID_SWIMLANE_FORMAT, "Format...", true, false},
        {ID_SWIMLANE_CONFIGURE, "Configure...", false, false},
        {ID_VIEW_ROOT, "Show Project Summary", true, style && style->GetShowProjectSummary()},
    };
}

void CProjectTaskSheetView::TrackSwimlaneHeaderMenu(int level)
{
    switch (Dialogs().TrackPopupMenu(SwimlaneHeaderMenu())) {
    case ID_VIEW_ROOT: OnViewProjectSummary(); break;
    case ID_SWIMLANE_FORMAT:
        if (CTaskSheetViewStyle* style = GetTaskSheetViewStyle())
            EditSwimlaneHeader(*style, level, m_document, Dialogs());
        break;
    default: break;
    }
}
