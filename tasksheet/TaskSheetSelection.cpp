/*
 * Translates between the coordinates of the task sheet and reads, stores and restores its
 * selection. Grid rows are mapped through m_RowID and m_RowToGrid, and grid columns through
 * m_nHeaderColumns and the locked first column, so results hold only until the next rebuild. The
 * selection methods build on these conversions: task rows for commands, and packed cell codes for
 * putting a selection back. The codes hold columns without the header columns, so the header count
 * may differ between saving and restoring.
 */
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskParents.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <limits>
#include <unordered_map>
#include <unordered_set>

bool CProjectTaskSheetView::IsFirstColumnLocked() const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    return style && style->IsFirstColumnLocked();
}

// A locked first column stays at 0, and the header columns stand after it or, without a lock, at
// the very left. With 3 header columns and no lock, grid column 4 is style column 1, while grid
// column 2 gives -1 because it is a header column. Callers must check the range.
int CProjectTaskSheetView::GridColumnToStyleColumn(int column) const
{
    if (IsFirstColumnLocked() && column == 0)
        return column;
    return column - m_nHeaderColumns;
}

int CProjectTaskSheetView::StyleColumnToGridColumn(int column) const
{
    if (IsFirstColumnLocked() && column == 0)
        return 0;
    return column + m_nHeaderColumns;
}

// Gives the outline level a header column stands for, or -1 when the style shows no header
// columns. With a smallest level of 1 and a locked first column, grid column 1 is level 1. The
// column itself is not checked against the header count.
int CProjectTaskSheetView::HeaderColumnToLevel(int column) const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !(style->m_swimlanechart || style->m_exhdr))
        return -1;
    return column + m_nMinLevel - (IsFirstColumnLocked() ? 1 : 0);
}

int CProjectTaskSheetView::LevelToHeaderColumn(int level) const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !(style->m_swimlanechart || style->m_exhdr))
        return -1;
    // The upper bound is inclusive and reaches one past the header columns, as the deepest level
    // has no column of its own. With a smallest level of 1 and 3 header columns, level 4 is
    // accepted and gives column 3 without a lock, the first column after the headers.
    if (level < m_nMinLevel || level > m_nMinLevel + m_nHeaderColumns)
        return -1;
    return level - m_nMinLevel + (IsFirstColumnLocked() ? 1 : 0);
}

// Returns a task row index, an entry of -2 or lower for a blank row, or -1 for the header and for
// grid rows past the used ones. Callers that need a task test for 0 or more, which covers both
// other cases.
int CProjectTaskSheetView::GridRowToRow(int gridRow) const
{
    const int index = gridRow - 1;
    if (index < 0 || index >= static_cast<int>(m_RowID.size()))
        return -1;
    return m_RowID[static_cast<std::size_t>(index)];
}

// A row that is not shown holds -1 in m_RowToGrid and so comes out as 0, the header row, just like
// a row out of range.
int CProjectTaskSheetView::RowToGridRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_RowToGrid.size()))
        return 0;
    return m_RowToGrid[static_cast<std::size_t>(row)] + 1;
}

int CProjectTaskSheetView::GridRowsToRows(std::vector<int>& rows) const
{
    // Works from the end, so erasing an entry does not shift those still to be visited. Blank and
    // unused rows drop out and the remaining rows keep their order.
    for (std::size_t i = rows.size(); i-- > 0;) {
        const int entry = GridRowToRow(rows[i]);
        if (entry < 0)
            rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(i));
        else
            rows[i] = entry;
    }
    return static_cast<int>(rows.size());
}

// Unused grid rows below the last entry count as blank too, and an empty list gives true.
bool CProjectTaskSheetView::AreAllRowsBlank(const std::vector<int>& rows) const
{
    for (const int gridRow : rows)
        if (GridRowToRow(gridRow) >= 0)
            return false;
    return true;
}

// With a Gantt pane the stored current row is the answer and nothing is changed. Without one the
// row comes from the grid's focus, and m_nCurrentField is updated on the way, which is why the
// method is not const.
int CProjectTaskSheetView::GetCurrentRow()
{
    if (m_pGanttPane)
        return m_nCurrentRow;
    if (!m_pGrid)
        return -1;
    const GridCellId focus = m_pGrid->GetFocusCell();
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const int styleColumn = GridColumnToStyleColumn(focus.col);
    m_nCurrentField = style && styleColumn >= 0 && styleColumn < style->GetColumnCount() ? style->GetColumnField(styleColumn)
                                                                                          : FID_BLANK;
    return GridRowToRow(focus.row);
}

void CProjectTaskSheetView::GetSelectedTaskRows(std::vector<int>& rows) const
{
    // The list is appended to, so the fallback below compares with the size at entry. The current
    // row is added only when this call found no selected task, even if the caller's list already
    // had entries.
    const std::size_t first = rows.size();
    if (m_pGrid) {
        std::vector<int> gridRows;
        m_pGrid->GetSelectedRows(gridRows);
        for (const int gridRow : gridRows) {
            const int entry = GridRowToRow(gridRow);
            if (entry >= 0)
                rows.push_back(entry);
        }
    }
    if (rows.size() == first && m_nCurrentRow >= 0)
        rows.push_back(m_nCurrentRow);
}

void CProjectTaskSheetView::GetSelectedBlankRowIds(std::vector<int>& ids) const
{
    if (!m_pGrid)
        return;
    // Starts with what the caller's list already holds. Several selected cells in one blank row
    // therefore add a single entry, and so does a repeated call.
    std::unordered_set<int> seen(ids.begin(), ids.end());
    for (GridCellId cell = m_pGrid->GetNextSelectedItem(GridCellId(-1, -1)); cell.row >= 0;
         cell = m_pGrid->GetNextSelectedItem(cell)) {
        const int entry = GridRowToRow(cell.row);
        // Entries of -2 and lower are blank rows inside the list; the -1 of grid rows beyond it is
        // left out.
        if (entry <= -2 && seen.insert(-entry).second)
            ids.push_back(-entry);
    }
}

bool CProjectTaskSheetView::IsProjectRowSelected() const
{
    if (!m_pGrid)
        return false;
    std::vector<int> gridRows;
    m_pGrid->GetSelectedRows(gridRows);
    // Row 0 is the project row, so this asks whether a selected grid row shows it.
    return std::any_of(gridRows.begin(), gridRows.end(), [this](int gridRow) { return GridRowToRow(gridRow) == 0; });
}

// A row's ancestors are the earlier rows whose level lies below that of every row after them up
// to the row itself (the nearest earlier row of a lower level is the parent, and so on). So one
// walk down the rows in order, keeping the listed rows that still hold the walk in their subtree
// on a stack (their levels rising), finds every listed row's listed ancestor: the rows between
// two listed rows are read once, and no row's parent chain is followed.
void CProjectTaskSheetView::RemoveDescendantRows(std::vector<int>& rows) const
{
    if (rows.size() < 2)
        return;
    const CProjectRecords& records = m_document.GetRecords();
    const int count = records.Rows().GetRowCount();
    // One pass in outline order: a row lies under a listed row when its parent is listed or lies
    // under one itself (a parent always comes before its children). Walking up from each listed
    // row instead costs the distance to its parent, which under a large summary is most of the
    // plan for every row.
    const std::vector<int> parents = RowParentIndexes(records.Rows());
    std::vector<char> listed(static_cast<std::size_t>(count), 0);
    for (const int row : rows)
        if (row >= 0 && row < count)
            listed[static_cast<std::size_t>(row)] = 1;
    std::vector<char> under(static_cast<std::size_t>(count), 0);
    // Parents come before their children, so the parent's mark is final when a child is reached.
    // If row 2 is listed, row 3 is its child and row 5 a child of row 3, then row 3 is marked
    // through listed and row 5 through under.
    for (int row = 0; row < count; ++row) {
        const int parent = parents[static_cast<std::size_t>(row)];
        if (parent >= 0 && parent < row)
            under[static_cast<std::size_t>(row)] =
                listed[static_cast<std::size_t>(parent)] || under[static_cast<std::size_t>(parent)];
    }
    std::vector<int> kept;
    kept.reserve(rows.size());
    kept.push_back(rows[0]);
    // Indexes outside the plan cannot be looked up and are kept as they are. The order of the list
    // does not change.
    for (std::size_t i = 1; i < rows.size(); ++i)
        if (rows[i] < 0 || rows[i] >= count || !under[static_cast<std::size_t>(rows[i])])
            kept.push_back(rows[i]);
    rows.swap(kept);
}

// Tells whether a listed row is an ancestor of the given row. The row itself does not count, and
// the project row has no ancestors. If the list holds no valid index, the limit stays at the
// largest int and the walk never starts.
bool CProjectTaskSheetView::HasAncestorInList(const std::vector<int>& rows, int row) const
{
    if (rows.empty() || row <= 0)
        return false;
    const CProjectRecords& records = m_document.GetRecords();
    const std::unordered_set<int> listed(rows.begin(), rows.end());
    int lowestListed = std::numeric_limits<int>::max();
    for (const int listedRow : rows)
        if (listedRow >= 0)
            lowestListed = std::min(lowestListed, records.GetRowLevel(listedRow));
    // Walking up, each row below the lowest level seen since the row is an ancestor; once that
    // level is down to the listed rows' lowest, no ancestor further up can be listed.
    int lowest = records.GetRowLevel(row);
    for (int above = row - 1; above >= 0 && lowest > lowestListed; --above) {
        const int level = records.GetRowLevel(above);
        // Rows at the same or a deeper level are siblings or lie in other branches. From a row at
        // level 3, the first level 2 row above is the parent, and after it only a row of level 1
        // or 0 can be an ancestor.
        if (level >= lowest)
            continue;
        if (listed.count(above))
            return true;
        lowest = level;
    }
    return false;
}

// An action of -1 renews the navigator as a whole, and a key of 0 or more makes it follow that
// task; one call may do both. Actions 1 and 2 pass an outline change on to the task pane, any
// other selects the task there. The key is 64 bits wide so that -1 can mean no task beside all
// 32-bit keys. The pane hooks may be unset and are tested before each call.
void CProjectTaskSheetView::SyncTaskNavigator(int action, std::int64_t taskKey)
{
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    if (action == -1) {
        ui.RefreshNavigatorTask(&m_document, -1);
        if (m_frameHooks.rebuildTaskPane)
            m_frameHooks.rebuildTaskPane();
    }
    if (taskKey >= 0) {
        // The navigator follows the task's outline state (collapse, expand) or selection.
        ui.RefreshNavigatorTask(&m_document, taskKey);
        const auto key = static_cast<std::uint32_t>(taskKey);
        if ((action == 1 || action == 2) && m_frameHooks.expandTaskInPane)
            m_frameHooks.expandTaskInPane(key, action);
        else if (action != 1 && action != 2 && m_frameHooks.selectTaskInPane)
            m_frameHooks.selectTaskInPane(key);
        ui.ShowTaskNotes(&m_document, taskKey);
    }
}

// Copies the grid's present widths into the style. ApplyStyleChange depends on it before it writes
// the style's widths back to the grid.
void CProjectTaskSheetView::StoreColumnWidthsInStyle()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return;
    for (int j = 0; j < style->GetColumnCount(); ++j) {
        const int column = StyleColumnToGridColumn(j);
        // A grid column that does not exist keeps the style's width.
        if (column >= 0 && column < m_pGrid->GetColumnCount())
            style->SetColumnWidth(j, m_pGrid->GetColumnWidth(column));
    }
}

// Writes the selection as packed cells: the focus first, then full rows with column 0, full
// columns with row 0, and last the single cells. RestoreSelection takes the first code as the
// focus, so this order must be kept.
void CProjectTaskSheetView::SaveSelection(std::vector<std::uint64_t>& codes) const
{
    codes.clear();
    if (!m_pGrid)
        return;
    const GridCellId focus = m_pGrid->GetFocusCell();
    codes.push_back(PackCell(focus.row, focus.col - m_nHeaderColumns));
    const auto& fullRows = m_pGrid->FullySelectedRows();
    const auto& fullColumns = m_pGrid->FullySelectedColumns();
    for (const int row : fullRows)
        codes.push_back(PackCell(row, 0));
    for (const int column : fullColumns)
        codes.push_back(PackCell(0, column - m_nHeaderColumns));
    if (!m_pGrid->IsSelectable())
        return;
    // Sets keep the test for each cell quick. Cells of full rows and columns are already covered
    // by one code each, and listing them again would make the codes grow with the sheet's size.
    const std::unordered_set<int> rowSet(fullRows.begin(), fullRows.end());
    const std::unordered_set<int> columnSet(fullColumns.begin(), fullColumns.end());
    // The selected cells, in row then column order, without those of full rows and columns.
    std::vector<std::pair<int, int>> cells;
    for (GridCellId cell = m_pGrid->GetNextSelectedItem(GridCellId(-1, -1)); cell.row >= 0;
         cell = m_pGrid->GetNextSelectedItem(cell))
        if (cell.row >= m_pGrid->GetFixedRowCount() && cell.col >= m_pGrid->GetFixedColumnCount() && !rowSet.count(cell.row) &&
            !columnSet.count(cell.col) && !(cell.row == focus.row && cell.col == focus.col))
            cells.emplace_back(cell.row, cell.col);
    std::sort(cells.begin(), cells.end());
    for (const auto& [row, column] : cells)
        codes.push_back(PackCell(row, column - m_nHeaderColumns));
}

// Gives the focus and the full columns in the layout of SaveSelection, without rows and single
// cells. When no column is fully selected it returns false and leaves the caller's list untouched.
bool CProjectTaskSheetView::GetSelectedColumnCodes(std::vector<std::uint64_t>& codes) const
{
    if (!m_pGrid || m_pGrid->FullySelectedColumns().empty())
        return false;
    codes.clear();
    const GridCellId focus = m_pGrid->GetFocusCell();
    codes.push_back(PackCell(focus.row, focus.col - m_nHeaderColumns));
    for (const int column : m_pGrid->FullySelectedColumns())
        codes.push_back(PackCell(0, column - m_nHeaderColumns));
    return true;
}

void CProjectTaskSheetView::RestoreSelection(const std::vector<std::uint64_t>& codes)
{
    if (!m_pGrid)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    grid.ClearSelection();
    if (codes.empty())
        return;
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    // The chart, when shown, is the last grid column. The focus must not land in it, so a stored
    // column that now falls there moves one to the left.
    const int chartColumn = style && style->m_ganttchart ? grid.GetColumnCount() - 1 : -1;
    const int rows = grid.GetRowCount();
    const int columns = grid.GetColumnCount();
    {
        int column = CodeColumn(codes[0]) + m_nHeaderColumns;
        if (column == chartColumn)
            --column;
        const int row = CodeRow(codes[0]);
        // The sheet may have become smaller since the codes were saved. A row outside it falls
        // back to the last row and a column outside it to the last column; if both are outside,
        // the focus stays where it is.
        const bool rowInside = row >= 0 && row < rows;
        const bool columnInside = column >= 0 && column < columns;
        if (rowInside && columnInside)
            grid.SetFocusCell(row, column);
        else if (columnInside)
            grid.SetFocusCell(rows - 1, column);
        else if (rowInside)
            grid.SetFocusCell(row, columns - 1);
    }
    std::vector<int> fullRows;
    std::vector<int> fullColumns;
    std::vector<GridCellRange> ranges;
    // The first code is read again here, so the focus cell is selected as well. SaveSelection can
    // therefore leave it out of the single cells.
    for (const std::uint64_t code : codes) {
        int column = CodeColumn(code);
        if (column == chartColumn)
            --column;
        if (column > 0)
            column += m_nHeaderColumns;
        const int row = CodeRow(code);
        if (column == 0) {
            if (row > 0 && row < rows)
                fullRows.push_back(row);
        } else if (row == 0) {
            if (column < columns)
                fullColumns.push_back(column);
        } else if (grid.IsValid(row, column)) {
            ranges.emplace_back(row, column, row, column);
        }
    }
    const int firstColumn = grid.GetFixedColumnCount();
    // A full row ends before the chart column. With 8 columns and a chart, the last selected
    // column is 6, without a chart it is 7.
    const int lastColumn = chartColumn >= 0 ? columns - 2 : columns - 1;
    for (const int row : fullRows)
        if (lastColumn >= firstColumn)
            ranges.emplace_back(row, firstColumn, row, lastColumn);
    for (const int column : fullColumns)
        if (rows > grid.GetFixedRowCount())
            ranges.emplace_back(grid.GetFixedRowCount(), column, rows - 1, column);
    // One pass: the selection and the lists of full rows and columns made once.
    grid.AddSelectedRanges(ranges);
}

// The two lists are read in pairs, row i with column i, and the longer one's surplus is ignored.
// Other state bits of a cell are kept, and the result counts only the cells the grid accepted.
int CProjectTaskSheetView::SelectCells(const std::vector<int>& rows, const std::vector<int>& columns)
{
    if (!m_pGrid)
        return 0;
    int count = 0;
    for (std::size_t i = 0; i < rows.size() && i < columns.size(); ++i)
        if (m_pGrid->SetItemState(rows[i], columns[i], m_pGrid->GetItemState(rows[i], columns[i]) | 2u))
            ++count;
    return count;
}

// Takes the selected cells as pairs and, if they form a full grid of rows and columns, reduces the
// lists to its distinct rows and columns. Cells (2,1), (2,3), (5,1) and (5,3) give rows 2, 5 and
// columns 1, 3, so neither need be adjacent. On false both lists stay unchanged.
bool CProjectTaskSheetView::GetRectangularSelection(std::vector<int>& rows, std::vector<int>& columns) const
{
    if (rows.empty() || columns.empty() || rows.size() != columns.size())
        return false;
    const int firstRow = rows[0];
    std::vector<int> firstColumns;
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i] == firstRow)
            firstColumns.push_back(columns[i]);
    const std::unordered_set<int> columnSet(firstColumns.begin(), firstColumns.end());
    std::unordered_map<int, std::size_t> perRow;
    std::vector<int> order;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // A cell in a column that the first row lacks breaks the rectangle at once. A missing cell
        // shows only in the count per row further down: adding just (7,1) to that example gives
        // row 7 one cell where two are needed. The count relies on no cell being listed twice.
        if (!columnSet.count(columns[i]))
            return false;
        // A new map entry starts at 0, so each row enters the order list once, at its first cell,
        // and the result keeps the order of the input.
        if (perRow[rows[i]]++ == 0)
            order.push_back(rows[i]);
    }
    for (const int row : order)
        if (perRow[row] != firstColumns.size())
            return false;
    rows = order;
    columns = firstColumns;
    return true;
}
