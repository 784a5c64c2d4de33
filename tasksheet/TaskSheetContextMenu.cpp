// Which context menu a request over the sheet's grid shows and for which cell, and the entries
// of the column headings' menus, which act on the heading's cell rather than on the focus.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/CommandUpdate.h"
#include "grid/MyGridCtrl.h"
#include "tasksheet/TaskSheetMenus.h"
#include "viewstyles/TaskSheetViewStyle.h"

CProjectTaskSheetView::SSheetContextMenu CProjectTaskSheetView::ChooseContextMenu(bool keyboard,
                                                                                tvplatform::PointI clientPoint)
{
    SSheetContextMenu choice;
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return choice;
    CMyGridCtrl& grid = *m_pGrid;
    choice.at = clientPoint;
    if (keyboard) {
        // The focus cell, the menu at its bottom-right corner when it is in view.
        choice.cell = grid.GetFocusCell();
        tvplatform::RectI rect;
        if (grid.IsValid(choice.cell) && grid.IsCellVisible(choice.cell.row, choice.cell.col) &&
            grid.GetCellRect(choice.cell.row, choice.cell.col, rect))
            choice.at = tvplatform::PointI{rect.right, rect.bottom};
        else
            choice.at = tvplatform::PointI{0, 0};
    } else {
        choice.cell = grid.GetCellFromPt(clientPoint);
    }
    const bool header = choice.cell.row == 0 && choice.cell.col >= grid.GetFixedColumnCount();
    if (style->m_swimlanechart && choice.cell.col >= 0) {
        // The outline-level columns of a swim-lane chart have the lane menu of their own.
        const int level = HeaderColumnToLevel(choice.cell.col);
        if (level >= m_nMinLevel && level < m_nMinLevel + m_nHeaderColumns)
            return choice;
    }
    if (header) {
        choice.menu = style->m_ganttchart && choice.cell.col == grid.GetColumnCount() - 1 ? kMenuGanttTimescale
                                                                                           : kMenuSheetColumn;
        return choice;
    }
    // A request from the keyboard while the chart pane has a current item shows the pane's menu
    // of that item instead: the window asks the pane first (ShowItemContextMenu).
    choice.menu = kMenuSheetSummary;
    return choice;
}

bool CProjectTaskSheetView::QueryHeaderMenuCommand(int id, const GridCellId& cell, bool& enabled)
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    enabled = false;
    if (!style || !m_pGrid)
        return false;
    switch (id) {
    case ID_COLUMN_INSERT:
        enabled = !style->m_swimlanechart && EditDialogs().HasColumnDefinitionDialog() && m_pGrid->IsValid(cell);
        return true;
    case ID_COLUMN_DEFINITION:
        enabled = !style->m_swimlanechart && EditDialogs().HasColumnDefinitionDialog() && m_pGrid->IsValid(cell);
        return true;
    default: {
        bool checked = false;
        return QueryCommand(id, enabled, checked);
    }
    }
}

void CProjectTaskSheetView::RunHeaderMenuCommand(int id, const GridCellId& cell)
{
    switch (id) {
    case ID_COLUMN_INSERT: InsertColumnAt(cell.col); break;
    case ID_COLUMN_DEFINITION: EditColumnDefinition(cell.col, true); break;
    default: OnCommand(id); break;
    }
}
