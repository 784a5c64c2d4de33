/*
 * Walks a run of rows in one column and keeps the largest cell width. In virtual mode the walk
 * lies between two cache hints to the grid's parent, the first sent before any cell is fetched.
 */
#include "grid/GridColumnFit.h"

#include "grid/GridCellBase.h"
#include "grid/GridCheck.h"
#include "grid/GridCtrl.h"

#include <algorithm>
#include <memory>

int MeasureColumnWidth(CGridCtrl& grid, int column, tvplatform::DeviceContext* dc, int mode)
{
    // A style of 0 in the options as well leaves an empty run of rows, and the answer is 0.
    if (mode == 0)
        mode = grid.options.autoSizeStyle;
    if (!GridCheck(mode >= 0 && mode <= 3, "GridCtrl", 5536))
        return 0;
    if (column < 0 || column >= grid.GetColumnCount() || grid.GetColumnWidth(column) <= 0)
        return 0;
    std::unique_ptr<tvplatform::DeviceContext> own;
    if (!dc) {
        own = tvplatform::DeviceContext::CreateMemory();
        dc = own.get();
    }
    // With 2 heading rows out of 10, mode 1 measures rows 0 to 1, mode 2 rows 2 to 9 and mode 3
    // rows 0 to 9.
    int first = (mode & 1) ? 0 : grid.GetFixedRowCount();
    int last = (mode & 2) ? grid.GetRowCount() - 1 : grid.GetFixedRowCount() - 1;
    if (grid.GetVirtualMode())
        grid.SendCacheHintToParent(GridCellRange(first, column, last, column));
    int widest = 0;
    // The owner may change the counts while it supplies cells: each step reads them again.
    for (int row = first; row <= last && row < grid.GetRowCount() && column < grid.GetColumnCount(); ++row) {
        CGridCellBase* cell = grid.GetCell(row, column);
        if (!cell)
            continue;
        if (row < grid.GetFixedRowCount()) {
            std::string text = cell->GetText();
            std::replace(text.begin(), text.end(), ' ', '\n');
            // The text has to be stored before the measurement, because GetCellExtent measures
            // what the cell holds.
            cell->SetText(text);
        }
        widest = std::max(widest, cell->GetCellExtent(dc).cx);
    }
    if (grid.GetVirtualMode())
        grid.SendCacheHintToParent(GridCellRange(-1, -1, -1, -1));
    return widest;
}
