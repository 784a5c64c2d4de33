/*
 * Extends the grid control with knowledge of fully selected rows and columns, bulk selection and
 * mouse handling shared with the owner. m_SelectedCellMap holds the selection, and RebuildLists
 * derives the sorted lists m_fullRows and m_fullColumns from it, so a change to the map must be
 * followed by a rebuild before the lists are asked. Heading clicks, the right button and the
 * cursor consult these lists. Pressing a fully selected heading prepares a drag instead of a new
 * selection, and OnMouseMove then hands that drag to the owner.
 */
#include "grid/MyGridCtrl.h"

#include "grid/GridCellBase.h"
#include "grid/GridCheck.h"
#include "grid/GridColumnFit.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

using tvplatform::PointI;
using tvplatform::WindowHandle;

namespace {

using Runs = std::vector<std::pair<int, int>>;

// The rows two sorted lists of runs have in common.
Runs Intersect(const Runs& a, const Runs& b)
{
    // Walks both lists once and drops the run that ends first, since nothing later can meet it.
    // Runs 1-5 and 8-9 against 4-8 give 4-5 and 8-8.
    Runs both;
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        int first = std::max(a[i].first, b[j].first);
        int last = std::min(a[i].second, b[j].second);
        if (first <= last)
            both.emplace_back(first, last);
        if (a[i].second < b[j].second)
            ++i;
        else
            ++j;
    }
    return both;
}

// Calls visit(index) for every index in one sorted list and not in the other.
template <typename Visit>
void ForEachChanged(const std::vector<int>& before, const std::vector<int>& after, Visit visit)
{
    // A merge of two ascending lists without duplicates: before {2, 3} and after {3, 5} visits 2
    // and 5, stepping over the shared 3.
    std::size_t i = 0, j = 0;
    while (i < before.size() || j < after.size()) {
        if (j == after.size() || (i < before.size() && before[i] < after[j]))
            visit(before[i++]);
        else if (i == before.size() || after[j] < before[i])
            visit(after[j++]);
        else
            ++i, ++j;
    }
}

tvplatform::LParam PointParam(PointI point)
{
    // x goes into the low word and y into the high word, as in mouse messages. Each keeps only 16
    // bits, so the receiver must sign-extend: -1 travels as 0xFFFF.
    return static_cast<tvplatform::LParam>((point.x & 0xFFFF) | ((point.y & 0xFFFF) << 16));
}

} // namespace

bool CMyGridCtrl::RegisterWindowClass()
{
    return RegisterGridWindowClass(kMyGridWindowClass, [] {
        return static_cast<CGridCtrl*>(new CMyGridCtrl);  // deleted with its window
    });
}

bool CMyGridCtrl::ValidateEdit(int, int, const std::string& text)
{
    // Every text is accepted; the latest one is kept in m_strLastValidated.
    m_strLastValidated = text;
    return true;
}

void CMyGridCtrl::OnFixedRowClick(GridCellId& cell)
{
    // The base handler is skipped for a fully selected column, so that the selection survives
    // until OnMouseMove sees whether a drag follows.
    if (IsColumnFullySelected(cell.col)) {
        m_MouseMode = GRM_PREPARECOLDRAG;
        return;
    }
    CGridCtrl::OnFixedRowClick(cell);
}

void CMyGridCtrl::OnFixedColumnClick(GridCellId& cell)
{
    if (IsRowFullySelected(cell.row)) {
        m_MouseMode = GRM_PREPAREROWDRAG;
        return;
    }
    CGridCtrl::OnFixedColumnClick(cell);
}

// ---------------------------------------------------------------------------------------------
// Fully selected rows and columns

bool CMyGridCtrl::IsRowFullySelected(int row) const
{
    // The binary search needs the ascending order in which RebuildLists fills the list.
    return std::binary_search(m_fullRows.begin(), m_fullRows.end(), row);
}

bool CMyGridCtrl::IsColumnFullySelected(int col) const
{
    return std::binary_search(m_fullColumns.begin(), m_fullColumns.end(), col);
}

int CMyGridCtrl::GetFirstSelectedColumn() const
{
    // An empty list gives -1, so the result must be tested before it is used as a column index.
    if (!GridCheck(!m_fullColumns.empty(), "MyGridCtrl", __LINE__))
        return -1;
    return m_fullColumns.front();
}

void CMyGridCtrl::OnSelecting(const GridCellId& cell)
{
    if (!IsSelectable())
        return;
    // The base class changes the selection first; the lists are then derived from the result.
    CGridCtrl::OnSelecting(cell);
    RebuildLists();
}

void CMyGridCtrl::RebuildLists()
{
    int rows = GetRowCount(), cols = GetColumnCount();
    int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
    // The columns tested: neither fixed nor span columns, nor the filler column.
    int firstTested = fixedCols + options.spanColumns;
    // With 10 columns, one fixed, one span column and a filler, columns 2 to 8 are tested.
    int lastTested = cols - 1 - (options.fillerColumn ? 1 : 0);
    auto runsOf = [this](int col) {
        Runs runs;
        m_SelectedCellMap.ForEachRunOf(col, [&](int first, int last) { runs.emplace_back(first, last); });
        return runs;
    };

    // A row is fully selected when every tested column holds it: the columns' runs, intersected.
    std::vector<int> fullRows;
    // Without a tested column the starting run would never be narrowed and every row would count
    // as full, so that case leaves the list empty.
    if (firstTested <= lastTested && rows > fixedRows) {
        // Starts from all non-fixed rows and narrows them column by column, stopping as soon as no
        // row is left.
        Runs common{{fixedRows, rows - 1}};
        for (int col = firstTested; col <= lastTested && !common.empty(); ++col)
            common = Intersect(common, runsOf(col));
        for (const auto& [first, last] : common)
            for (int row = first; row <= last; ++row)
                fullRows.push_back(row);
    }
    // A column is fully selected when its selected rows cover every non-fixed row.
    std::vector<int> fullColumns;
    // Runs in the map never touch, so a fully covered column yields exactly this one run and can
    // be compared for equality.
    const Runs allRows{{fixedRows, rows - 1}};
    if (rows > fixedRows)
        for (int col = std::max(firstTested, 0); col <= lastTested; ++col)
            if (Intersect(allRows, runsOf(col)) == allRows)
                fullColumns.push_back(col);

    // The new lists are in place before anything is redrawn, so headings painted below already see
    // them; the old ones serve only to find what changed.
    std::vector<int> oldRows = std::exchange(m_fullRows, std::move(fullRows));
    std::vector<int> oldColumns = std::exchange(m_fullColumns, std::move(fullColumns));
    // Only headings whose state changed are redrawn, in column 0 here and in row 0 below.
    if (fixedCols > 0)
        ForEachChanged(oldRows, m_fullRows, [this](int row) {
            if (IsCellVisible(row, 0))
                RedrawCell(row, 0);
        });
    if (fixedRows > 0)
        ForEachChanged(oldColumns, m_fullColumns, [this](int col) {
            if (IsCellVisible(0, col))
                RedrawCell(0, col);
        });
}

void CMyGridCtrl::AddSelectedRanges(const std::vector<GridCellRange>& ranges)
{
    if (ranges.empty() || !IsSelectable())
        return;
    const int rows = GetRowCount(), cols = GetColumnCount();
    const int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
    for (const GridCellRange& range : ranges) {
        // Cuts the range to existing non-fixed cells. An empty range of -1s fails the test below,
        // because its minimum rises to at least 0 while its maximum stays at -1.
        const int minRow = std::max(range.minRow, fixedRows), maxRow = std::min(range.maxRow, rows - 1);
        const int minCol = std::max(range.minCol, fixedCols), maxCol = std::min(range.maxCol, cols - 1);
        if (minRow > maxRow || minCol > maxCol)
            continue;
        for (int col = minCol; col <= maxCol; ++col) {
            // In virtual mode the rows enter the map as one range per column; otherwise each
            // cell's state gains GRS_SELECTED and keeps its other flags.
            if (GetVirtualMode()) {
                m_SelectedCellMap.AddRows(col, minRow, maxRow);
                continue;
            }
            for (int row = minRow; row <= maxRow; ++row)
                SetItemState(row, col, GetItemState(row, col) | GRS_SELECTED);
        }
    }
    // One rebuild after the last range serves them all.
    RebuildLists();
    Refresh();
}

void CMyGridCtrl::ClearSelection()
{
    m_fullRows.clear();
    m_fullColumns.clear();
    // The bounds are taken before the map is emptied, since the repaint at the end needs them.
    GridCellRange selected = GetSelectedCellRange();
    if (!GetVirtualMode()) {
        // The cells are copied out first, so that no state is set while the map is being walked.
        std::vector<GridCellId> cells;
        m_SelectedCellMap.ForEach([&](int row, int col) { cells.emplace_back(row, col); });
        for (const GridCellId& cell : cells)
            if (IsValid(cell))
                SetItemState(cell.row, cell.col, GetItemState(cell.row, cell.col) & ~GRS_SELECTED);
    }
    m_SelectedCellMap.Clear();
    // Rows or columns may have gone since the cells were selected; a range that reaches outside
    // the grid is not invalidated.
    if (selected.IsValid() && selected.maxRow < GetRowCount() && selected.maxCol < GetColumnCount())
        InvalidateRangeRect(selected);
}

void CMyGridCtrl::SelectFullRows(const std::vector<int>& rows, int firstColumn, int lastColumn)
{
    ClearSelection();
    firstColumn = std::max(firstColumn, GetFixedColumnCount());
    lastColumn = std::min(lastColumn, GetColumnCount() - 1);
    // Runs of consecutive rows go into the map as one range per column.
    for (std::size_t i = 0; i < rows.size() && firstColumn <= lastColumn;) {
        // Rows 3, 4, 5, 9 give the runs 3-5 and 9. An unsorted list still selects the same cells,
        // only in shorter runs.
        std::size_t end = i + 1;
        while (end < rows.size() && rows[end] == rows[end - 1] + 1)
            ++end;
        // A run lying wholly in the fixed rows or past the last row ends with first above last,
        // which skips the column loop.
        const int first = std::max(rows[i], GetFixedRowCount());
        const int last = std::min(rows[end - 1], GetRowCount() - 1);
        for (int col = firstColumn; col <= lastColumn && first <= last; ++col) {
            if (GetVirtualMode()) {
                m_SelectedCellMap.AddRows(col, first, last);
                continue;
            }
            for (int row = first; row <= last; ++row)
                SetItemState(row, col, GetItemState(row, col) | GRS_SELECTED);
        }
        i = end;
    }
    RebuildLists();
    Refresh();
}

bool CMyGridCtrl::ScrollStep(CGridCtrl& grid, bool doScroll, unsigned direction)
{
    // The low byte steers horizontally and the next one vertically, with 0 for back and 1 for
    // forward. The low byte wins when it holds either value; 0x01FF scrolls down, because 0xFF is
    // neither.
    unsigned low = direction & 0xFF, high = (direction >> 8) & 0xFF;
    tvplatform::ScrollBarKind bar;
    bool forward;
    if (low == 0 || low == 1) {
        bar = tvplatform::ScrollBarKind::Horizontal;
        forward = low == 1;
    } else if (high == 0 || high == 1) {
        bar = tvplatform::ScrollBarKind::Vertical;
        forward = high == 1;
    } else {
        return false;
    }
    int position = grid.GetScrollPos32(bar);
    // The result tells whether there is room for a step, so a caller can pass doScroll as false
    // just to ask.
    bool can = forward ? position < grid.GetScrollMax(bar) : position > 0;
    // The line-up and line-down codes have the same values as line-left and line-right, so one
    // pair serves both bars.
    if (can && doScroll)
        tvplatform::SendWindowMessage(grid.GetSafeHwnd(),
                                      bar == tvplatform::ScrollBarKind::Vertical ? tvplatform::kMsgVScroll : tvplatform::kMsgHScroll,
                                      forward ? tvplatform::kScrollLineDown : tvplatform::kScrollLineUp, 0);
    return can;
}

// ---------------------------------------------------------------------------------------------
// Mouse

bool CMyGridCtrl::IsFillerHeading(const GridCellId& cell) const
{
    return options.fillerColumn && cell.row < GetFixedRowCount() && cell.col == GetColumnCount() - 1;
}

bool CMyGridCtrl::IsSpanColumn(int col) const
{
    return options.spanColumns > 0 && col >= GetFixedColumnCount() && col < GetFixedColumnCount() + options.spanColumns;
}

bool CMyGridCtrl::KeepsSelection(const GridCellId& cell) const
{
    // A heading counts as selected through the lists of full rows and columns, any other cell
    // through its own selection.
    if (cell.row < GetFixedRowCount() && IsColumnFullySelected(cell.col))
        return true;
    if (cell.col < GetFixedColumnCount() && IsRowFullySelected(cell.row))
        return true;
    return IsCellSelected(cell.row, cell.col);
}

void CMyGridCtrl::OnLButtonDown(unsigned flags, PointI point)
{
    options.keysToOwner = false;
    // Cleared before the focus moves, because handlers that run during the focus change can set
    // it.
    m_bClickCancelled = false;
    tvplatform::SetFocusWindow(GetSafeHwnd());
    // The owner refused the focus change (an edit that did not validate): the click ends here.
    if (m_bClickCancelled)
        return;
    // Recorded before the cell is tested, so OnMouseMove and OnLButtonUp compare with this press
    // even when it hit no cell.
    m_LeftClickDownPoint = point;
    m_bLMouseButtonDown = true;
    GridCellId cell = GetCellFromPt(point);
    m_LeftClickDownCell = cell;
    if (!IsValid(cell))
        return;
    int fixedRows = GetFixedRowCount(), fixedCols = GetFixedColumnCount();
    bool fixedRow = cell.row < fixedRows, fixedCol = cell.col < fixedCols;
    // Headings need their selection option, and the filler heading never selects. A span column is
    // refused only below the headings; its heading passes here.
    if ((fixedRow && !options.fixedRowSelection) || (fixedCol && !options.fixedColumnSelection) || IsFillerHeading(cell) ||
        (!fixedRow && IsSpanColumn(cell.col)))
        return;
    // Without interactive headers, a press on a heading or a read-only cell has no further effect.
    if (!m_bInteractiveHeaders && (fixedRow || fixedCol || (GetItemState(cell.row, cell.col) & GRS_READONLY)))
        return;

    // Shift keeps the earlier start of the selection so that it can be extended, falling back to
    // the current cell when there is none; a press without Shift starts afresh.
    if (flags & tvplatform::kMouseShift) {
        if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = m_idCurrentCell;
    } else {
        m_SelectionStartCell = cell;
    }
    // Ending an edit can run the owner's code, and the grid may have fewer cells afterwards, so
    // the cell is tested again.
    EndEditing();
    if (!IsValid(cell))
        return;
    bool ctrl = (flags & tvplatform::kMouseControl) != 0;
    // This must be tested before SetFocusCell runs below: afterwards the pressed cell could be the
    // current one already at its first press.
    if (options.editable && cell == m_idCurrentCell && !ctrl && PointInCellText(cell, point) &&
        IsCellEditable(cell.row, cell.col)) {
        // The edit follows at the button-up, unless a double click comes.
        m_idPendingEditCell = cell;
        m_bPendingEdit = true;
    }
    // Pressing a selected cell moves only the focus at this point. With Ctrl the press goes to the
    // row or cell selection and ends here, without starting a mouse action.
    if (IsCellSelected(cell.row, cell.col)) {
        SetFocusCell(cell);
        if (ctrl) {
            if (options.listMode)
                SelectRows(false, true, cell);
            else
                SelectCells(true, false, cell);
            return;
        }
    } else if (m_MouseMode != GRM_OVERCOLDIVIDE && m_MouseMode != GRM_OVERROWDIVIDE) {
        // A press on a heading puts the focus on the nearest ordinary cell: with one fixed row,
        // one fixed column and two span columns, (0, 5) gives (1, 5) and (4, 0) gives (4, 3).
        SetFocusCell(std::max(cell.row, fixedRows), std::max(cell.col, fixedCols + options.spanColumns));
    }
    if (!IsValid(cell))
        return;
    BeginMouseAction(flags, point);
}

void CMyGridCtrl::OnLButtonUp(unsigned flags, PointI point)
{
    // Mode and sizing index are read before the base handler runs, as it may reset them. A release
    // at the point of the press, or at (0, 0), is not reported as a new width.
    bool sized = m_MouseMode == GRM_SIZINGCOL && point != m_LeftClickDownPoint && point != PointI{0, 0};
    int col = GetSizingIndex();
    CGridCtrl::OnLButtonUp(flags, point);
    if (sized && col >= 0)
        SendMessageToParent(0, col, GRN_COLUMNWIDTHCHANGED);
}

void CMyGridCtrl::OnLButtonDblClk(unsigned flags, PointI point)
{
    // Timer and flag are cleared together, so the edit that the first press left waiting does not
    // open on top of the double click.
    tvplatform::KillWindowTimer(GetSafeHwnd(), kPendingEditTimer);
    m_bPendingEdit = false;
    GridCellId cell = GetCellFromPt(point);
    if (!IsValid(cell))
        return;
    // Away from borders and other actions the owner alone handles the double click.
    if (m_MouseMode == GRM_NOTHING) {
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
        return;
    }
    if (m_MouseMode != GRM_OVERCOLDIVIDE) {
        CGridCtrl::OnLButtonDblClk(flags, point);
        return;
    }
    // The border at the pointer: the left border of a column belongs to the column before.
    int col = cell.col;
    PointI origin;
    // With column 3 starting at x = 200 and a capture range of 5, a double click at 202 sizes
    // column 2.
    if (GetCellOrigin(cell.row, cell.col, origin) && std::abs(point.x - origin.x) < options.resizeCaptureRange && col > 0)
        col--;
    // Hidden columns have no border of their own to grab, so the nearest visible one to the left
    // is taken; the walk stops at column 0.
    while (col > 0 && GetColumnWidth(col) <= 0)
        col--;
    int width = MeasureColumnWidth(*this, col, nullptr, options.autoSizeStyle);
    if (width > 0) {
        SetColumnWidth(col, width, false);
        ResetScrollBars();
    }
    Refresh();
    // The row argument is 1 here, while OnLButtonUp passes 0 after a drag of the border.
    SendMessageToParent(1, col, GRN_COLUMNWIDTHCHANGED);
}

void CMyGridCtrl::OnMouseMove(unsigned flags, PointI point)
{
    if (m_MouseMode == GRM_PREPAREROWDRAG || m_MouseMode == GRM_PREPARECOLDRAG) {
        PointI down = m_LeftClickDownPoint;
        // The pointer may wander within 4 by 4 pixels: after a press at x = 100, 98 to 101 stays a
        // click and 102 starts the drag.
        bool inside = point.x >= down.x - 2 && point.x <= down.x + 1 && point.y >= down.y - 2 && point.y <= down.y + 1;
        if (!inside) {
            // The owner carries out the drag.
            int mode = m_MouseMode;
            // The mode is reset before the owner is called, so mouse moves that arrive while it
            // runs the drag do not start another. The old mode travels in wParam and tells a row
            // drag from a column drag.
            m_MouseMode = GRM_NOTHING;
            tvplatform::SendWindowMessage(GetOwner(), tvplatform::kMsgMouseMove, static_cast<tvplatform::WParam>(mode),
                                          PointParam(point));
            return;
        }
    }
    CGridCtrl::OnMouseMove(flags, point);
}

void CMyGridCtrl::OnRButtonDown(unsigned flags, PointI point)
{
    options.keysToOwner = false;
    GridCellId cell = GetCellFromPt(point);
    if (!IsValid(cell) || IsFillerHeading(cell) || IsSpanColumn(cell.col))
        return;
    // The context menu acts on the selection when the click lies in it.
    if (KeepsSelection(cell))
        return;
    // Outside the selection a right press acts like a left one, so focus and selection move to the
    // cell under the pointer.
    OnLButtonDown(flags, point);
}

void CMyGridCtrl::OnRButtonUp(unsigned, PointI point)
{
    m_bLMouseButtonDown = false;
    // Only a capture held by this grid is released, and automatic scrolling ends with it.
    if (tvplatform::CaptureWindow() == GetSafeHwnd()) {
        tvplatform::ReleaseCaptureWindow();
        StopAutoScroll();
    }
    GridCellId cell = GetCellFromPt(point);
    // Applies when the button comes up on a cell outside the selection, which then becomes the new
    // selection. OnSelecting rebuilds the lists that ClearSelection emptied.
    if (IsValid(cell) && !IsFillerHeading(cell) && !IsSpanColumn(cell.col) && !KeepsSelection(cell)) {
        ClearSelection();
        SetFocusCell(cell);
        OnSelecting(cell);
        SendMessageToParent(cell.row, cell.col, GRN_SELCHANGING);
    }
    // A click that the right button began ends here as a left click ends at its button-up.
    m_MouseMode = GRM_NOTHING;
}

bool CMyGridCtrl::OnSetCursor(WindowHandle window, unsigned hitTest, unsigned message)
{
    // False means that no cursor was set here and the choice is left to the caller.
    if (!m_bInteractiveHeaders || hitTest != tvplatform::kHitClient)
        return false;
    // Over a border the mouse mode decides alone, before any cell is looked up.
    if (m_MouseMode == GRM_OVERROWDIVIDE) {
        tvplatform::SetCursorNumber(kGridCursorRowBorder);
        return true;
    }
    if (m_MouseMode == GRM_OVERCOLDIVIDE) {
        tvplatform::SetCursorNumber(kGridCursorColumnBorder);
        return true;
    }
    PointI point = PointerPosition();
    GridCellId cell = GetCellFromPt(point);
    int cursor = tvplatform::kCursorArrow;
    int fixedCols = GetFixedColumnCount();
    // The corner cells of row 0 and the filler heading match neither heading case, so the owner is
    // asked about them as about ordinary cells. That query carries the pointer's pixel y and x in
    // place of a row and column.
    if (!IsValid(cell)) {
        cursor = tvplatform::kCursorArrow;
    } else if (cell.row == 0 && cell.col >= fixedCols && !IsFillerHeading(cell)) {
        // With heading selection off, the plain arrow set above remains; the drag cursor needs a
        // fully selected column and dragHeadings.
        if (options.fixedRowSelection)
            cursor = IsColumnFullySelected(cell.col) && options.dragHeadings ? kGridCursorDrag : kGridCursorColumnHeading;
    } else if (cell.row != 0 && cell.col < fixedCols) {
        if (options.fixedColumnSelection)
            cursor = IsRowFullySelected(cell.row) && options.dragHeadings ? kGridCursorDrag : kGridCursorRowHeading;
    } else {
        // The owner answers below 0 where it wants the cell cursor.
        if (SendMessageToParent(point.y, point.x, GRN_QUERYCURSOR) < 0)
            cursor = kGridCursorCell;
    }
    tvplatform::SetCursorNumber(cursor);
    return true;
}
