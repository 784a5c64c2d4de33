// Sorting the grid's non-fixed rows by one column.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"
#include "platform/core/UiServices.h"

#include <cstring>

void CGridCtrl::SetSortColumn(int col)
{
    if (m_nSortColumn >= 0 && IsValid(0, m_nSortColumn))
        RedrawCell(0, m_nSortColumn);
    m_nSortColumn = col;
    if (col >= 0 && IsValid(0, col))
        RedrawCell(0, col);
}

int CGridCtrl::SortTextItems(const CGridCellBase* first, const CGridCellBase* second, tvplatform::LParam)
{
    if (!first || !second)
        return 0;
    // Unsigned bytes: upper and lower case differ, UTF-8 sorts by code point.
    const std::string& a = first->GetText();
    const std::string& b = second->GetText();
    int order = a.compare(b);
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

bool CGridCtrl::SortTextItems(int col, bool ascending, tvplatform::LParam data)
{
    return SortItems(static_cast<GridCompareFunc>(&CGridCtrl::SortTextItems), col, ascending, data);
}

bool CGridCtrl::SortItems(int col, bool ascending, tvplatform::LParam data)
{
    return SortItems(m_pfnCompare ? m_pfnCompare : static_cast<GridCompareFunc>(&CGridCtrl::SortTextItems), col, ascending, data);
}

bool CGridCtrl::SortItems(GridCompareFunc compare, int col, bool ascending, tvplatform::LParam data)
{
    SetSortColumn(col);
    m_bSortAscending = ascending;
    m_PrevSelectedCellMap.Clear();
    SetSelectedRange(-1, -1, -1, -1);
    SetFocusCell(-1, -1);
    return SortRange(compare, col, ascending, data, m_nFixedRows, -1);
}

void CGridCtrl::SwapRows(int first, int second)
{
    if (!m_bVirtualMode) {
        std::swap(m_RowData[static_cast<size_t>(first)], m_RowData[static_cast<size_t>(second)]);
        for (int row : {first, second})
            for (int col = 0; col < m_nCols; ++col)
                if (CGridCellBase* cell = GetCell(row, col))
                    cell->SetCoords(row, col);
    }
    m_arRowHeights.Swap(first, second);
}

bool CGridCtrl::SortRange(GridCompareFunc compare, int col, bool ascending, tvplatform::LParam data, int low, int high)
{
    if (col >= m_nCols)
        return false;
    if (high == -1)
        high = m_nRows - 1;
    if (low >= high)
        return false;
    // Quicksort partitions; the smaller part is sorted by a call, the larger one by the loop, so
    // the depth stays logarithmic whatever the column holds.
    while (low < high) {
        CGridCellBase* pivot = GetCell((low + high) / 2, col);
        int i = low, j = high;
        while (j >= i) {
            int sign = ascending ? 1 : -1;
            while (i < high && sign * compare(GetCell(i, col), pivot, data) < 0)
                ++i;
            while (j > low && sign * compare(GetCell(j, col), pivot, data) > 0)
                --j;
            if (j < i)
                break;
            if (compare(GetCell(i, col), GetCell(j, col), data) != 0)
                SwapRows(i, j);
            ++i;
            --j;
        }
        if (j - low < high - i) {
            if (low < j)
                SortRange(compare, col, ascending, data, low, j);
            low = i;
        } else {
            if (i < high)
                SortRange(compare, col, ascending, data, i, high);
            high = j;
        }
    }
    return true;
}

void CGridCtrl::OnFixedRowClick(GridCellId& cell)
{
    if (!IsValid(cell))
        return;
    if (options.headerSort) {
        tvplatform::WaitCursor wait;
        if (cell.col == m_nSortColumn)
            SortItems(cell.col, !m_bSortAscending);
        else
            SortItems(cell.col, true);
        Refresh();
    }
    if (!options.fixedRowSelection)
        return;
    if (cell.col < m_nFixedCols) {
        m_MouseMode = GRM_SELECTALL;
        OnSelecting(cell);
    } else {
        m_MouseMode = GRM_SELECTCOL;
        OnSelecting(cell);
        m_nTimerID = kAutoScrollTimer;
        tvplatform::SetWindowTimer(m_hWnd, kAutoScrollTimer, options.autoScrollInterval);
    }
}

void CGridCtrl::OnFixedColumnClick(GridCellId& cell)
{
    if (!IsValid(cell) || !options.fixedColumnSelection)
        return;
    if (cell.row < m_nFixedRows) {
        m_MouseMode = GRM_SELECTALL;
        OnSelecting(cell);
    } else {
        m_MouseMode = GRM_SELECTROW;
        OnSelecting(cell);
        m_nTimerID = kAutoScrollTimer;
        tvplatform::SetWindowTimer(m_hWnd, kAutoScrollTimer, options.autoScrollInterval);
    }
}
