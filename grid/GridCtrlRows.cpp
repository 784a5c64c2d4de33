// Row heights that fit word-wrapped cells: the task sheet's rows and headings.
#include "grid/GridCtrl.h"

#include "grid/GridCellIndented.h"
#include "grid/GridCheck.h"

#include <algorithm>

namespace {

// The height a cell needs at a width: indented cells wrap to it, others take their extent.
int CellHeight(CGridCellBase* cell, int width, tvplatform::DeviceContext* dc)
{
    // An empty slot yields 0, so the std::max in the callers leaves the row's height as it was.
    if (!cell)
        return 0;
    if (auto* indented = dynamic_cast<CGridCellIndented*>(cell))
        return indented->GetWrappedExtent(width, dc).cy;
    return cell->GetCellExtent(dc).cy;
}

} // namespace

// Sets the row to the tallest need among its cells, measured on a memory context. Span columns are
// left out for rows below the fixed ones; in row 0 a merged span heading is measured once, at the
// combined width of its columns.
bool CGridCtrl::AutoSizeRow(int row, bool resetScrollBars)
{
    if (!GridCheck(row >= 0 && row < m_nRows, "GridCtrl", 9086))
        return false;
    // A height of 0 means a hidden row; fitting it to its cells would make it show again.
    if (GetRowHeight(row) <= 0)
        return false;
    auto dc = tvplatform::DeviceContext::CreateMemory();
    int firstSpan = m_nFixedCols;
    // Cut to the column count: with 1 fixed column, 3 span columns and 3 columns in all, the span
    // is columns 1 and 2.
    int endSpan = std::min(m_nFixedCols + options.spanColumns, m_nCols);
    bool merged = row == 0 && options.mergedSpanHeader && endSpan > firstSpan;
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(row, 0, row, m_nCols));
    int height = 0;
    // The owner may change the counts while it supplies cells: each step reads them again.
    for (int col = 0; col < m_nCols && row < m_nRows; ++col) {
        bool spanColumn = col >= firstSpan && col < endSpan;
        if (spanColumn && (row >= m_nFixedRows || (merged && col != firstSpan)))
            continue;
        int width = GetColumnWidth(col);
        if (merged && col == firstSpan)
            width = static_cast<int>(m_arColWidths.Sum(firstSpan, endSpan));
        height = std::max(height, CellHeight(GetCell(row, col), width, dc.get()));
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(-1, -1, -1, -1));
    // The row may be gone by now, if the owner lowered the count during the loop.
    if (row < m_nRows)
        SetRowHeight(row, height, false);
    if (resetScrollBars)
        ResetScrollBars();
    return true;
}

// Works like AutoSizeRow but on the caller's context, with each heading cell measured at its own
// column width and the scroll bars left for the caller to reset.
bool CGridCtrl::MeasureRowHeight(tvplatform::DeviceContext* dc, int row)
{
    if (!GridCheck(row >= 0 && row < m_nRows, "GridCtrl", 9029))
        return false;
    if (!dc || GetRowHeight(row) <= 0)
        return false;
    int firstSpan = m_nFixedCols;
    int endSpan = std::min(m_nFixedCols + options.spanColumns, m_nCols);
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(row, 0, row, m_nCols));
    int height = 0;
    for (int col = 0; col < m_nCols && row < m_nRows; ++col) {
        if (row >= m_nFixedRows && col >= firstSpan && col < endSpan)
            continue;
        height = std::max(height, CellHeight(GetCell(row, col), GetColumnWidth(col), dc));
    }
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange(-1, -1, -1, -1));
    if (row < m_nRows)
        SetRowHeight(row, height, false);
    return true;
}
