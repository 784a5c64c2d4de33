#pragma once

#include "grid/GridCtrl.h"

#include <string>
#include <vector>

// The grid the program places (the task sheet and the dialogs with grids): it keeps the rows
// and columns whose cells are all selected, starts the dragging of such rows and columns by
// their headings (the owner carries the drag out), shows its own cursors over headings and
// cells, fits a column to its cells on a double click on its border, and starts an edit by a
// click on the focus cell once no double click follows.
class CMyGridCtrl : public CGridCtrl
{
public:
    CMyGridCtrl() = default;

    // Registers the window class "TorvanelMyGridCtrl", whose windows make a CMyGridCtrl.
    static bool RegisterWindowClass();

    // Keeps the text as the last validated text; accepts it.
    bool ValidateEdit(int row, int col, const std::string& text) override;
    // A click on the heading of a fully selected column (row) prepares its drag instead of
    // selecting again.
    void OnFixedRowClick(GridCellId& cell) override;
    void OnFixedColumnClick(GridCellId& cell) override;
    // The grid's selecting, then the lists of fully selected rows and columns rebuilt; the
    // headings of rows and columns that entered or left them are redrawn.
    void OnSelecting(const GridCellId& cell) override;

    // Adds ranges to the selection (SetSelectedRange replaces it), as Ctrl+clicks add cells;
    // the lists of fully selected rows and columns follow once, and the window repaints. Ranges
    // outside the grid are left out.
    void AddSelectedRanges(const std::vector<GridCellRange>& ranges);
    // Empties both lists and the selection, and redraws what was selected.
    void ClearSelection();
    // The selection becomes every cell of the rows (ascending) from the first to the last column,
    // and the lists are rebuilt from it; the grid is invalidated.
    void SelectFullRows(const std::vector<int>& rows, int firstColumn, int lastColumn);
    bool IsRowFullySelected(int row) const;
    bool IsColumnFullySelected(int col) const;
    // In increasing order.
    const std::vector<int>& FullySelectedRows() const { return m_fullRows; }
    const std::vector<int>& FullySelectedColumns() const { return m_fullColumns; }
    // The first fully selected column; -1 (an internal check) when none is.
    int GetFirstSelectedColumn() const;
    // One scroll step of a grid: direction low byte 0 left, 1 right; otherwise high byte 0 up,
    // 1 down; anything else does nothing. True when the bar can move that way; with doScroll
    // the grid scrolls one line.
    static bool ScrollStep(CGridCtrl& grid, bool doScroll, unsigned direction);

    std::string m_strLastValidated;      // the text given to ValidateEdit
    bool m_bClickCancelled = false;      // the owner sets it while the grid takes the focus
    bool m_bInteractiveHeaders = false;  // heading selection, dragging and the cursors (the task sheet)

protected:
    void OnLButtonDown(unsigned flags, tvplatform::PointI point) override;
    void OnLButtonUp(unsigned flags, tvplatform::PointI point) override;
    void OnLButtonDblClk(unsigned flags, tvplatform::PointI point) override;
    void OnMouseMove(unsigned flags, tvplatform::PointI point) override;
    void OnRButtonDown(unsigned flags, tvplatform::PointI point) override;
    void OnRButtonUp(unsigned flags, tvplatform::PointI point) override;
    bool OnSetCursor(tvplatform::WindowHandle window, unsigned hitTest, unsigned message) override;

private:
    bool IsFillerHeading(const GridCellId& cell) const;
    bool IsSpanColumn(int col) const;
    // A fully selected column's heading, a fully selected row's heading or a selected cell: a
    // right click there keeps the selection.
    bool KeepsSelection(const GridCellId& cell) const;
    void RebuildLists();

    std::vector<int> m_fullRows;
    std::vector<int> m_fullColumns;
};
