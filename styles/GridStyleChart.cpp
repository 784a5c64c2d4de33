/*
 * Sends a grid to the chart as a series of messages, each carrying one record by address and the
 * box style number as its first parameter. The grid size goes first, then row by row the stretch
 * flags and cells; no answer is examined.
 */
#include "styles/GridStyle.h"

#include "styles/ChartStyleTransfer.h"

bool CGridStyle::SendToChart(int boxStyle, tvplatform::WindowHandle chart, bool blankAsNone) const
{
    const auto wParam = static_cast<tvplatform::WParam>(boxStyle);
    auto send = [&](unsigned message, auto& record) {
        tvplatform::SendWindowMessage(chart, message, wParam, reinterpret_cast<tvplatform::LParam>(&record));
    };
    ChartGridRecord grid;
    grid.rows = m_rows;
    grid.columns = m_cols;
    grid.core = ChartRect{m_interior.left, m_interior.top, m_interior.right, m_interior.bottom};
    grid.diagonalMarks = m_diag;
    send(CCM_SETSTYLEGRID, grid);
    for (int row = 0; row < m_rows; ++row) {
        ChartStretchRecord rowStretch{row, 0, IsRowStretched(row) ? 1 : 0};
        send(CCM_SETROWSTRETCH, rowStretch);
        for (int column = 0; column < m_cols; ++column) {
            ChartStretchRecord columnStretch{column, 0, IsColumnStretched(column) ? 1 : 0};
            send(CCM_SETCOLSTRETCH, columnStretch);
            const int cell = row * m_cols + column;
            SendCellStyleToChart(chart, row, CellAt(cell), boxStyle, column, blankAsNone);
            if (IsRangeOwner(cell)) {
                ChartMergeRecord merge;
                merge.ownerRow = row;
                merge.ownerColumn = column;
                // The span maps hold cell indexes, but the record wants rows and columns: with 5
                // columns, a span of 6 to 8 becomes row 1, column 1 to row 1, column 3.
                RowColOfCell(SpanFirst(cell), merge.firstRow, merge.firstColumn);
                RowColOfCell(SpanLast(cell), merge.lastRow, merge.lastColumn);
                send(CCM_MERGECELLS, merge);
            }
        }
    }
    return true;
}
