// The grid's focus cell and its selection.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"

#include <algorithm>

// Moves the focus and returns the cell that had it before. A cell in the fixed rows or columns is
// raised to the first one outside them, while -1 is kept and means no focus.
GridCellId CGridCtrl::SetFocusCell(int row, int col)
{
    GridCellId previous = m_idCurrentCell;
    if (GridCellId(row, col) == previous)
        return previous;
    if (row != -1 && row < m_nFixedRows)
        row = m_nFixedRows;
    if (col != -1 && col < m_nFixedCols)
        col = m_nFixedCols;
    // Raised past the counts (a grid of fixed rows only) there is no cell: no focus.
    GridCellId cell(row, col);
    if (!IsValid(cell))
        cell = GridCellId();
    // Raising can lead back to the same cell: with one fixed row and the focus at (1, 2), a
    // request for (0, 2) becomes (1, 2) and must not redraw or notify.
    if (cell == previous)
        return previous;
    // Set before the redraws and the notice, so that both already find the new focus cell.
    m_idCurrentCell = cell;

    // The cell that loses or gains the focus and, tracking the focus, the headings of its row
    // and column when those changed.
    auto redraw = [this](const GridCellId& focus, const GridCellId& other, bool focused) {
        if (!m_bVirtualMode) {
            unsigned state = GetItemState(focus.row, focus.col);
            SetItemState(focus.row, focus.col, focused ? state | GRS_FOCUSED : state & ~GRS_FOCUSED);
        }
        RedrawCell(focus.row, focus.col);
        if (!options.trackFocusCell)
            return;
        // Moving from (3, 2) to (3, 5) redraws the headings of columns 2 and 5, but not the
        // heading of row 3, which keeps the focus.
        if (focus.col != other.col)
            for (int r = 0; r < m_nFixedRows; ++r)
                RedrawCell(r, focus.col);
        if (focus.row != other.row)
            for (int c = 0; c < m_nFixedCols; ++c)
                RedrawCell(focus.row, c);
    };
    if (IsValid(previous))
        redraw(previous, cell, false);
    if (IsValid(cell)) {
        redraw(cell, previous, true);
        // Sent only when a cell gains the focus; clearing the focus gives no notice.
        SendMessageToParent(cell.row, cell.col, GRN_FOCUSCHANGED);
    }
    return previous;
}

// With select, the range replaces the current selection, joined by the cells of
// m_PrevSelectedCellMap where those apply. Without it, only the marks inside the range are taken
// away. Negative bounds name no range, so a call with -1 throughout and select just clears.
void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol, bool forceRepaint, bool select)
{
    if (!m_bEnableSelection)
        return;
    GridCellRange visible = GetVisibleNonFixedCellRange();
    // Moves bounds out of the fixed part but leaves negative ones alone, because they still have
    // to say that there is no range.
    auto raise = [](int& value, int fixed) {
        if (value >= 0 && value < fixed)
            value = fixed;
    };
    raise(minRow, m_nFixedRows);
    raise(maxRow, m_nFixedRows);
    raise(minCol, m_nFixedCols);
    raise(maxCol, m_nFixedCols);
    GridCellRange range(minRow, minCol, maxRow, maxCol);
    bool repaintAll = false;
    auto repaint = [&](int row, int col) {
        if (!repaintAll && visible.InRange(row, col)) {
            // Without a screen context of our own the window repaints the changed cells.
            InvalidateCellRect(row, col);
            repaintAll = true;
        }
    };
    (void)forceRepaint;

    if (select) {
        // Rows or columns may have gone since the cells were selected; the state calls below
        // should not be given cells that no longer exist.
        m_SelectedCellMap.RemoveOutside(m_nRows, m_nCols);
        if (m_bVirtualMode) {
            // Only the map holds the selection: it empties at once.
            for (int row = visible.minRow; row <= visible.maxRow && !repaintAll; ++row)
                for (int col = visible.minCol; col <= visible.maxCol && !repaintAll; ++col)
                    if (m_SelectedCellMap.Contains(row, col) && !range.InRange(row, col))
                        repaint(row, col);
            // Emptied only after the loop above, which asks the map which visible cells are about
            // to lose their mark.
            m_SelectedCellMap.Clear();
        } else {
            std::vector<GridCellId> cells;
            cells.reserve(static_cast<size_t>(m_SelectedCellMap.Count()));
            // Copied first, so that no state changes while ForEach is walking the map.
            m_SelectedCellMap.ForEach([&](int row, int col) { cells.emplace_back(row, col); });
            for (const GridCellId& cell : cells) {
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GRS_SELECTED);
                // Cells inside the range are marked again further down, so they need no repaint
                // for losing the mark here.
                if (!range.InRange(cell))
                    repaint(cell.row, cell.col);
            }
        }
        bool complete = minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0;
        // The earlier cells return only alongside a real range, so a plain clear does not bring
        // them back. A list with single row selection never adds them.
        if (!(options.singleRowSelection && options.listMode) && complete) {
            std::vector<GridCellId> previous;
            m_PrevSelectedCellMap.ForEach([&](int row, int col) {
                // This map is not trimmed by the RemoveOutside above, so its cells are checked one
                // by one.
                if (IsValid(row, col))
                    previous.emplace_back(row, col);
            });
            for (const GridCellId& cell : previous) {
                if (m_bVirtualMode)
                    m_SelectedCellMap.Add(cell.row, cell.col);
                else
                    SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) | GRS_SELECTED);
                repaint(cell.row, cell.col);
            }
        }
    }

    // A range that reaches past the counts is ignored as a whole, not cut to fit; the clearing
    // above has still taken place.
    if (minRow >= 0 && minCol >= 0 && maxRow >= 0 && maxCol >= 0 && maxRow < m_nRows && maxCol < m_nCols &&
        maxCol >= minCol) {
        for (int col = minCol; col <= maxCol; ++col) {
            if (m_bVirtualMode && select) {
                // One call adds the whole run of rows, so the work here grows with the columns and
                // not with the rows of a large virtual grid.
                m_SelectedCellMap.AddRows(col, minRow, maxRow);
                continue;
            }
            for (int row = minRow; row <= maxRow; ++row) {
                if (m_bVirtualMode) {
                    // Reached only when deselecting, since selecting in virtual mode has moved on
                    // above. Remove tells whether the cell was marked, so untouched cells are not
                    // repainted.
                    if (m_SelectedCellMap.Remove(row, col))
                        repaint(row, col);
                    continue;
                }
                unsigned state = GetItemState(row, col);
                if (select && !(state & GRS_SELECTED)) {
                    SetItemState(row, col, state | GRS_SELECTED);
                    repaint(row, col);
                } else if (!select && (state & GRS_SELECTED)) {
                    SetItemState(row, col, state & ~GRS_SELECTED);
                    repaint(row, col);
                }
            }
        }
        // The runs above were added without asking for repaints. For each visible column of the
        // range, its topmost visible row is passed on: rows 5 to 500 with 100 to 130 in view give
        // row 100.
        if (m_bVirtualMode && select && visible.IsValid())
            for (int col = std::max(minCol, visible.minCol); col <= std::min(maxCol, visible.maxCol); ++col)
                if (std::max(minRow, visible.minRow) <= std::min(maxRow, visible.maxRow))
                    repaint(std::max(minRow, visible.minRow), col);
    }
}

void CGridCtrl::ResetSelectedRange()
{
    // Emptied as well, or the next range selected would bring these cells back.
    m_PrevSelectedCellMap.Clear();
    SetSelectedRange(-1, -1, -1, -1, false, true);
    SetFocusCell(-1, -1);
}

// Resets on both sides of the change because SetSelectedRange does nothing while selection is off.
// When switching off the first call does the clearing, when switching on the second.
void CGridCtrl::EnableSelection(bool enable)
{
    ResetSelectedRange();
    m_bEnableSelection = enable;
    ResetSelectedRange();
}

void CGridCtrl::SelectAllCells()
{
    if (!m_bEnableSelection)
        return;
    // The cells selected so far lose their mark with the map.
    if (!m_bVirtualMode) {
        // The marks are taken straight from the cell objects, and the map is emptied in one go
        // afterwards.
        std::vector<GridCellId> cells;
        m_SelectedCellMap.ForEach([&](int row, int col) { cells.emplace_back(row, col); });
        for (const GridCellId& cell : cells)
            if (IsValid(cell))
                if (CGridCellBase* c = GetCell(cell.row, cell.col))
                    c->SetState(c->GetState() & ~GRS_SELECTED);
    }
    m_SelectedCellMap.Clear();
    // With 10 columns, one of them fixed, 2 span columns and a filler column, columns 3 to 8 are
    // selected.
    int lastCol = m_nCols - 1 - (options.fillerColumn ? 1 : 0);
    int firstCol = m_nFixedCols + options.spanColumns;
    for (int col = firstCol; col <= lastCol; ++col) {
        // Only fixed rows exist, so there is nothing to select.
        if (m_nFixedRows > m_nRows - 1)
            break;
        if (m_bVirtualMode) {
            m_SelectedCellMap.AddRows(col, m_nFixedRows, m_nRows - 1);
            continue;
        }
        for (int row = m_nFixedRows; row < m_nRows; ++row)
            SetItemState(row, col, GetItemState(row, col) | GRS_SELECTED);
    }
    Refresh();
}

// Selects every row below the fixed ones, from the column where the selection started to the given
// one, in either direction. A cell in the fixed or span columns is ignored.
void CGridCtrl::SelectColumns(GridCellId cell)
{
    if (!m_bEnableSelection || cell.col < m_nFixedCols + options.spanColumns)
        return;
    if (options.singleColSelection)
        SetSelectedRange(m_nFixedRows, cell.col, m_nRows - 1, cell.col);
    else
        SetSelectedRange(m_nFixedRows, std::min(m_SelectionStartCell.col, cell.col), m_nRows - 1,
                         std::max(m_SelectionStartCell.col, cell.col));
}

void CGridCtrl::SelectRows(bool select, bool forceRepaint, GridCellId cell)
{
    if (!m_bEnableSelection || cell.row < m_nFixedRows)
        return;
    // The filler column stays out of a row selection, but unlike in SelectAllCells the span
    // columns are part of it.
    int lastCol = m_nCols - 1 - (options.fillerColumn ? 1 : 0);
    if (options.singleRowSelection && options.listMode)
        SetSelectedRange(cell.row, m_nFixedCols, cell.row, lastCol, forceRepaint, select);
    else
        SetSelectedRange(std::min(m_SelectionStartCell.row, cell.row), m_nFixedCols,
                         std::max(m_SelectionStartCell.row, cell.row), lastCol, forceRepaint, select);
}

// Selects the rectangle between the start cell and the given one. The corners are put in order
// here because SetSelectedRange does not swap them: start (5, 4) and cell (2, 6) give rows 2 to 5
// and columns 4 to 6.
void CGridCtrl::SelectCells(bool forceRepaint, bool select, GridCellId cell)
{
    if (!m_bEnableSelection)
        return;
    int row = cell.row, col = cell.col;
    if (row < m_nFixedRows || col < m_nFixedCols)
        return;
    if (!IsValid(m_SelectionStartCell))
        return;
    SetSelectedRange(std::min(m_SelectionStartCell.row, row), std::min(m_SelectionStartCell.col, col),
                     std::max(m_SelectionStartCell.row, row), std::max(m_SelectionStartCell.col, col), forceRepaint,
                     select);
}

// The mouse mode alone decides how the cell is read: as a row, a column or a corner. For
// GRM_SELECTALL it is not used.
void CGridCtrl::OnSelecting(const GridCellId& cell)
{
    if (!m_bEnableSelection)
        return;
    switch (m_MouseMode) {
    case GRM_SELECTALL: SelectAllCells(); break;
    case GRM_SELECTCOL: SelectColumns(cell); break;
    case GRM_SELECTROW: SelectRows(true, false, cell); break;
    case GRM_SELECTCELLS: SelectCells(false, true, cell); break;
    default: break;
    }
}

tvplatform::LResult CGridCtrl::OnEditSelectAll()
{
    // Here the grid selects nothing itself; the parent handles the request and its answer is
    // passed back.
    if (options.spanOnly)
        return SendMessageToParent(0, 0, GRN_SELECTALL);
    // Must be set before OnSelecting, which picks SelectAllCells by this mode.
    m_MouseMode = GRM_SELECTALL;
    SetFocusCell(m_nFixedRows, m_nFixedCols);
    OnSelecting(m_idCurrentCell);
    return 0;
}

// Fills two parallel lists: rows[i] and cols[i] together name one cell. Cells outside the present
// counts are left out.
void CGridCtrl::GetSelectedCells(std::vector<int>& rows, std::vector<int>& cols) const
{
    rows.clear();
    cols.clear();
    m_SelectedCellMap.ForEach([&](int row, int col) {
        if (IsValid(row, col)) {
            rows.push_back(row);
            cols.push_back(col);
        }
    });
}

// Lists each row once and in rising order, however many of its columns are selected. Rows 3 to 5
// in one column and 4 to 6 in another give 3, 4, 5, 6.
void CGridCtrl::GetSelectedRows(std::vector<int>& rows) const
{
    rows.clear();
    std::vector<char> marked(static_cast<size_t>(std::max(m_nRows, 0)), 0);
    m_SelectedCellMap.ForEachRun([&](int col, int first, int last) {
        if (col < 0 || col >= m_nCols)
            return;
        // The run is cut to the present rows, as it would otherwise write outside marked.
        for (int row = std::max(first, 0); row <= last && row < m_nRows; ++row)
            marked[static_cast<size_t>(row)] = 1;
    });
    for (int row = 0; row < m_nRows; ++row)
        if (marked[static_cast<size_t>(row)])
            rows.push_back(row);
}

GridCellRange CGridCtrl::GetSelectedCellRange() const
{
    // With nothing selected the minimums lie above the maximums, so a loop from minimum to maximum
    // does not run.
    if (m_SelectedCellMap.Empty())
        return GridCellRange(m_nRows, m_nCols, -1, -1);
    return m_SelectedCellMap.Bounds();
}

// Searches row by row, starting just after the given cell, so passing each result back in walks
// through them all. After (4, 6) it goes on at (4, 7) and then at the first non-fixed column of
// row 5. The focus cell counts even when it is not selected.
GridCellId CGridCtrl::GetNextSelectedItem(GridCellId cell) const
{
    int row = cell.row <= 0 ? m_nFixedRows : cell.row;
    int col = cell.col == -1 ? m_nFixedCols : cell.col + 1;
    for (; row < m_nRows; ++row, col = m_nFixedCols)
        for (col = std::max(col, m_nFixedCols); col < m_nCols; ++col)
            if (GetItemState(row, col) & (GRS_FOCUSED | GRS_SELECTED))
                return GridCellId(row, col);
    // A default id tells the caller that the walk is over.
    return GridCellId();
}
