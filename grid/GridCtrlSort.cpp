// Sorting the grid's non-fixed rows by one column.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"
#include "platform/UiServices.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

namespace {

// Quicksort of the rows low to high as the grid sorts: the pivot is the middle row's cell, i
// runs up and j down, rows comparing equal are not swapped. The smaller part is sorted by a
// call and the larger one by the loop, so the depth stays logarithmic whatever the column
// holds. `Rows` gives the pivot of a row, compares a row with a pivot and two rows, and swaps.
template <typename Rows>
void QuickSortRows(Rows& rows, bool ascending, int low, int high)
{
    while (low < high) {
        auto pivot = rows.Pivot((low + high) / 2);
        int i = low, j = high;
        int sign = ascending ? 1 : -1;
        while (j >= i) {
            while (i < high && sign * rows.CompareToPivot(i, pivot) < 0)
                ++i;
            while (j > low && sign * rows.CompareToPivot(j, pivot) > 0)
                --j;
            if (j < i)
                break;
            if (rows.Compare(i, j) != 0)
                rows.Swap(i, j);
            ++i;
            --j;
        }
        if (j - low < high - i) {
            if (low < j)
                QuickSortRows(rows, ascending, low, j);
            low = i;
        } else {
            if (i < high)
                QuickSortRows(rows, ascending, i, high);
            high = j;
        }
    }
}

// The rows through the grid's cells and a compare function of cells.
struct CellRows
{
    CGridCtrl& grid;
    GridCompareFunc compare;
    int col;
    tvplatform::LParam data;
    std::function<void(int, int)> swap;

    const CGridCellBase* Pivot(int row) const { return grid.GetCell(row, col); }
    int CompareToPivot(int row, const CGridCellBase* pivot) const { return compare(grid.GetCell(row, col), pivot, data); }
    int Compare(int a, int b) const { return compare(grid.GetCell(a, col), grid.GetCell(b, col), data); }
    void Swap(int a, int b) { swap(a, b); }
};

// The rows of a stored grid sorted by the text compare: the same comparisons and swaps over a
// compact copy of the column's texts, the rows moved once at the end.
struct TextRows
{
    struct Key
    {
        std::string_view text;
        bool missing = false;
    };
    std::vector<Key> keys;
    std::vector<int> order;  // the original row now at each position

    static int CompareKeys(const Key& a, const Key& b)
    {
        if (a.missing || b.missing)
            return 0;
        int order = a.text.compare(b.text);
        return order < 0 ? -1 : order > 0 ? 1 : 0;
    }
    Key Pivot(int row) const { return keys[static_cast<size_t>(row)]; }
    int CompareToPivot(int row, const Key& pivot) const { return CompareKeys(keys[static_cast<size_t>(row)], pivot); }
    int Compare(int a, int b) const { return CompareKeys(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]); }
    void Swap(int a, int b)
    {
        std::swap(keys[static_cast<size_t>(a)], keys[static_cast<size_t>(b)]);
        std::swap(order[static_cast<size_t>(a)], order[static_cast<size_t>(b)]);
    }
};

} // namespace

bool CGridCtrl::SortRange(GridCompareFunc compare, int col, bool ascending, tvplatform::LParam data, int low, int high)
{
    if (col >= m_nCols)
        return false;
    if (high == -1)
        high = m_nRows - 1;
    if (low >= high)
        return false;
    if (!m_bVirtualMode && compare == static_cast<GridCompareFunc>(&CGridCtrl::SortTextItems)) {
        TextRows rows;
        std::string arena;
        std::vector<std::pair<size_t, size_t>> spans(static_cast<size_t>(m_nRows));
        rows.keys.resize(static_cast<size_t>(m_nRows));
        rows.order.resize(static_cast<size_t>(m_nRows));
        for (int row = low; row <= high; ++row) {
            const CGridCellBase* cell = GetCell(row, col);
            rows.keys[static_cast<size_t>(row)].missing = cell == nullptr;
            if (cell) {
                spans[static_cast<size_t>(row)] = {arena.size(), cell->GetText().size()};
                arena += cell->GetText();
            }
        }
        for (int row = 0; row < m_nRows; ++row) {
            rows.order[static_cast<size_t>(row)] = row;
            rows.keys[static_cast<size_t>(row)].text =
                std::string_view(arena).substr(spans[static_cast<size_t>(row)].first, spans[static_cast<size_t>(row)].second);
        }
        QuickSortRows(rows, ascending, low, high);
        // Move the rows and their heights to their places.
        std::vector<std::vector<std::unique_ptr<CGridCellBase>>> moved(static_cast<size_t>(high - low + 1));
        std::vector<int> heights(static_cast<size_t>(high - low + 1));
        for (int pos = low; pos <= high; ++pos) {
            int from = rows.order[static_cast<size_t>(pos)];
            moved[static_cast<size_t>(pos - low)] = std::move(m_RowData[static_cast<size_t>(from)]);
            heights[static_cast<size_t>(pos - low)] = m_arRowHeights.Get(from);
        }
        for (int pos = low; pos <= high; ++pos) {
            m_RowData[static_cast<size_t>(pos)] = std::move(moved[static_cast<size_t>(pos - low)]);
            if (m_arRowHeights.Get(pos) != heights[static_cast<size_t>(pos - low)])
                m_arRowHeights.Set(pos, heights[static_cast<size_t>(pos - low)]);
            if (rows.order[static_cast<size_t>(pos)] != pos)
                for (int c = 0; c < m_nCols; ++c)
                    if (CGridCellBase* cell = GetCell(pos, c))
                        cell->SetCoords(pos, c);
        }
        return true;
    }
    CellRows rows{*this, compare, col, data, [this](int a, int b) { SwapRows(a, b); }};
    QuickSortRows(rows, ascending, low, high);
    return true;
}

void CGridCtrl::OnFixedRowClick(GridCellId& cell)
{
    if (!IsValid(cell))
        return;
    if (options.headerSort) {
        tvplatform::WaitCursor wait(*m_ui);
        if (cell.col == m_nSortColumn)
            SortItems(cell.col, !m_bSortAscending);
        else
            SortItems(cell.col, true);
        Refresh();
    }
    if (options.fixedRowSelection)
        SelectFromHeading(cell, cell.col < m_nFixedCols, GRM_SELECTCOL);
}

void CGridCtrl::OnFixedColumnClick(GridCellId& cell)
{
    if (IsValid(cell) && options.fixedColumnSelection)
        SelectFromHeading(cell, cell.row < m_nFixedRows, GRM_SELECTROW);
}

void CGridCtrl::SelectFromHeading(const GridCellId& cell, bool corner, int mode)
{
    // The corner selects everything; a heading its columns or rows, extended while dragging.
    m_MouseMode = corner ? GRM_SELECTALL : mode;
    OnSelecting(cell);
    if (corner)
        return;
    m_nTimerID = kAutoScrollTimer;
    tvplatform::SetWindowTimer(m_hWnd, kAutoScrollTimer, options.autoScrollInterval);
}
