// The grid's mouse: clicks and drags that move the focus and select, auto-scrolling while a
// selection is dragged out of the window, border sizing and fitting, the clicks that start
// edits, the cursors and the click notifications to the owner.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"
#include "platform/SystemMetrics.h"

#include <algorithm>

using tvplatform::PointI;
using tvplatform::RectI;
using tvplatform::WindowHandle;

namespace {

// The range of valid points is inclusive on all four sides: for left 10 and right 20, both x = 10
// and x = 20 are inside.
bool Contains(const RectI& rect, PointI point)
{
    // Cell rectangles include their right and bottom edges.
    return point.x >= rect.left && point.x <= rect.right && point.y >= rect.top && point.y <= rect.bottom;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Border tests

int CGridCtrl::ColumnBorderAt(PointI point)
{
    // Column borders are caught only inside the band of the fixed rows; below it the answer is -1,
    // so a press there selects instead of sizing.
    if (point.y < 0 || point.y >= GetFixedRowHeight())
        return -1;
    GridCellId cell = GetCellFromPt(point);
    PointI origin;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, origin))
        return -1;
    int range = options.resizeCaptureRange;
    int border = -1;
    // The near edge is tested first and belongs to the column before. With a range of 3 and column
    // 2 running from x = 100 with width 50, x = 102 gives column 1, x = 148 gives column 2 and x =
    // 120 gives -1. Column 0 has nothing before it, so only its far edge counts.
    if (point.x - origin.x < range && cell.col != 0)
        border = cell.col - 1;
    else if (origin.x + GetColumnWidth(cell.col) - point.x < range)
        border = cell.col;
    // The span columns are sized by the program, not by their borders.
    if (border >= 0 && options.spanColumns > 0 && !options.spanOnly && border >= m_nFixedCols &&
        border < m_nFixedCols + options.spanColumns)
        return -1;
    return border;
}

int CGridCtrl::RowBorderAt(PointI point)
{
    if (point.x < 0 || point.x >= GetFixedColumnWidth())
        return -1;
    GridCellId cell = GetCellFromPt(point);
    PointI origin;
    if (!IsValid(cell) || !GetCellOrigin(cell.row, cell.col, origin))
        return -1;
    // The same two tests as for columns, turned to y. With a range of 3 and row 5 starting at y =
    // 80, a point at y = 81 names row 4. Row 0 has no row before it and can only be caught at its
    // bottom.
    int range = options.resizeCaptureRange;
    if (point.y - origin.y < range && cell.row != 0)
        return cell.row - 1;
    if (origin.y + GetRowHeight(cell.row) - point.y < range)
        return cell.row;
    return -1;
}

bool CGridCtrl::MouseOverColumnResizeArea(PointI point)
{
    return ColumnBorderAt(point) >= 0;
}

bool CGridCtrl::MouseOverRowResizeArea(PointI point)
{
    return RowBorderAt(point) >= 0;
}

// ---------------------------------------------------------------------------------------------
// Helpers

bool CGridCtrl::PointInCellText(const GridCellId& cell, PointI point)
{
    RectI rect;
    if (!IsValid(cell) || !GetCellRect(cell.row, cell.col, rect))
        return false;
    CGridCellBase* base = GetCell(cell.row, cell.col);
    if (!base)
        return false;
    // The cell's full rectangle goes in, and the test then runs on what the cell leaves in it as
    // the room of its text.
    base->GetTextRect(rect);
    return Contains(rect, point);
}

PointI CGridCtrl::RelativeToCell(const GridCellId& cell, PointI point)
{
    PointI origin;
    // An origin of (100, 40) turns the point (112, 45) into (12, 5). When the cell has no origin,
    // the point comes back unchanged, so callers get window coordinates and no sign of failure.
    if (!GetCellOrigin(cell.row, cell.col, origin))
        return point;
    return PointI{point.x - origin.x, point.y - origin.y};
}

PointI CGridCtrl::PointerPosition() const
{
    // For handlers that are called without a point, such as the timer and the cursor request. If
    // the pointer can't be read, the place the mouse handlers noted last stands in.
    int x = 0, y = 0;
    if (tvplatform::GetPointerPosition(m_hWnd, x, y))
        return PointI{x, y};
    return m_LastMousePoint;
}

void CGridCtrl::StartAutoScroll()
{
    // The stored id doubles as the sign that the timer runs: StopAutoScroll kills only a nonzero
    // id and clears it, so it may be called repeatedly or without a start.
    m_nTimerID = kAutoScrollTimer;
    tvplatform::SetWindowTimer(m_hWnd, kAutoScrollTimer, options.autoScrollInterval);
}

void CGridCtrl::StopAutoScroll()
{
    if (m_nTimerID) {
        tvplatform::KillWindowTimer(m_hWnd, m_nTimerID);
        m_nTimerID = 0;
    }
}

void CGridCtrl::TrackBorders(PointI point)
{
    // The first two branches overwrite whatever mode is set, so this must not run during a drag.
    // OnMouseMove calls it only with the button up, and OnLButtonUp only after clearing the mode.
    // The last branch resets the cursor only when the pointer has just left a border.
    if (options.allowColumnResize && MouseOverColumnResizeArea(point)) {
        tvplatform::SetCursorNumber(kGridCursorColumnBorder);
        m_MouseMode = GRM_OVERCOLDIVIDE;
    } else if (options.allowRowResize && MouseOverRowResizeArea(point)) {
        tvplatform::SetCursorNumber(kGridCursorRowBorder);
        m_MouseMode = GRM_OVERROWDIVIDE;
    } else if (m_MouseMode == GRM_OVERCOLDIVIDE || m_MouseMode == GRM_OVERROWDIVIDE) {
        tvplatform::SetCursorNumber(tvplatform::kCursorArrow);
        m_MouseMode = GRM_NOTHING;
    }
}

// ---------------------------------------------------------------------------------------------
// Sizing by a border

void CGridCtrl::BeginSizing(bool columns, PointI point)
{
    // Turns a press on a border into a sizing drag: it picks the column or row, fixes the limits
    // of the line and sets the mode. MoveSizingLine then moves the line and EndSizing applies the
    // result. On an early return the mode stays unchanged and no sizing begins.
    GridCellId cell = GetCellFromPt(point);
    if (!IsValid(cell))
        return;
    int range = options.resizeCaptureRange;
    int count = columns ? m_nCols : m_nRows;
    int last = count - 1;
    int index = columns ? cell.col : cell.row;
    PointI origin;
    if (!GetCellOrigin(cell.row, cell.col, origin))
        return;
    RectI visible;
    GetVisibleNonFixedCellRange(&visible);
    int lastSize = columns ? GetColumnWidth(last) : GetRowHeight(last);
    int at = columns ? point.x : point.y;
    // With a range of 3, a last column of width 0 and a visible right edge at 400, a press at 401
    // picks that last column. Without this case a column shrunk to nothing could not be pulled
    // open again.
    if (lastSize < range && std::abs((columns ? visible.right : visible.bottom) - at) < range)
        index = last;  // a last column (row) narrower than the range is sized by its far edge
    else if (at - (columns ? origin.x : origin.y) < range && index > 0)
        index--;       // the border on the near edge belongs to the one before
    // The origin is asked for again because the index may no longer be that of the pressed cell.
    // Only the coordinate along the sizing direction is used, so the other index is simply 0.
    PointI start;
    if (!GetCellOrigin(columns ? 0 : index, columns ? index : 0, start))
        return;
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    m_MouseMode = columns ? GRM_SIZINGCOL : GRM_SIZINGROW;
    m_nSizingIndex = index;
    // X11 cannot confine the pointer: the line keeps to the range instead.
    m_nSizingMin = (columns ? start.x : start.y) + 1;
    // The maximum is never below the minimum, which std::clamp requires. A column starting at 500
    // in a window 480 wide gives a minimum of 501 and a maximum of 501, not 479.
    m_nSizingMax = std::max(m_nSizingMin, (columns ? width : height) - 1);
    m_nSizingLine = std::clamp(at, m_nSizingMin, m_nSizingMax);
    tvplatform::InvalidateWindow(m_hWnd);
}

void CGridCtrl::MoveSizingLine(PointI point)
{
    int at = m_MouseMode == GRM_SIZINGCOL ? point.x : point.y;
    int line = std::clamp(at, m_nSizingMin, m_nSizingMax);
    // Once the pointer is past a limit, the clamped position stays the same and no repaint is
    // asked for.
    if (line == m_nSizingLine)
        return;
    // The old and the new strip are painted again (the window repaints as a whole).
    m_nSizingLine = line;
    tvplatform::InvalidateWindow(m_hWnd);
}

void CGridCtrl::EndSizing(PointI point)
{
    bool columns = m_MouseMode == GRM_SIZINGCOL;
    int index = m_nSizingIndex;
    // The drag state is cleared before any check can return, so a refused release leaves no line
    // on the screen. The direction and the index were copied above for that reason.
    m_nSizingLine = -1;
    m_nSizingIndex = -1;
    tvplatform::InvalidateWindow(m_hWnd);
    // A release at the point of the press is a plain click and keeps the size. Otherwise a click
    // two pixels beside the border would change the width by two.
    if (point == m_LeftClickDownPoint || point == PointI{0, 0})
        return;
    // The grid may have changed meanwhile: the index is checked again.
    PointI start;
    if (columns) {
        if (index < 0 || index >= m_nCols || !GetCellOrigin(0, index, start))
            return;
        // The release point is not clamped here, so the width can be negative: a start at 200 and
        // a release at 180 give -20. That becomes 0 where columns may be hidden by sizing, and 1
        // where they may not.
        int width = point.x - start.x;
        SetColumnWidth(index, std::max(width, options.hideColumnsByResizing ? 0 : 1), false);
    } else {
        if (index < 0 || index >= m_nRows || !GetCellOrigin(index, 0, start))
            return;
        int height = point.y - start.y;
        SetRowHeight(index, std::max(height, options.hideRowsByResizing ? 0 : 1), false);
    }
    ResetScrollBars();
    Refresh();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void CGridCtrl::OnLButtonDown(unsigned flags, PointI point)
{
    // A press goes through fixed stages: the place and cell are noted, a running edit ends, the
    // cell is told, and then the press either arms an edit, moves the focus or changes the
    // selection. What remains goes to BeginMouseAction, which decides on the kind of drag.
    tvplatform::SetFocusWindow(m_hWnd);
    m_LeftClickDownPoint = point;
    m_bLMouseButtonDown = true;
    m_LeftClickDownCell = GetCellFromPt(point);
    const GridCellId down = m_LeftClickDownCell;
    if (!IsValid(down))
        return;
    bool ctrl = (flags & tvplatform::kMouseControl) != 0;
    // With Shift the earlier start cell stays, and the focus cell stands in only if there is none.
    // Without Shift the pressed cell becomes the new start.
    if (flags & tvplatform::kMouseShift) {
        if (!IsValid(m_SelectionStartCell))
            m_SelectionStartCell = m_idCurrentCell;
    } else {
        m_SelectionStartCell = down;
    }
    EndEditing();
    // Ending the edit tells the owner, which may change the grid.
    if (!IsValid(down))
        return;
    if (CGridCellBase* cell = GetCell(down.row, down.col))
        cell->OnClickDown(RelativeToCell(down, point));
    bool inText = PointInCellText(down, point);

    // Only a press on the text of the cell that already has the focus gets here; a press elsewhere
    // has to move the focus first. It returns before the mouse is captured, so no selection drag
    // starts from it.
    if (options.editable && down == m_idCurrentCell && !ctrl && inText && IsCellEditable(down.row, down.col)) {
        m_MouseMode = GRM_PREPAREEDIT;
        return;
    }
    if (!IsCellSelected(down.row, down.col)) {
        if (m_MouseMode != GRM_OVERCOLDIVIDE && m_MouseMode != GRM_OVERROWDIVIDE) {
            SetFocusCell(-1, -1);
            // The focus goes only to cells outside the fixed rows and columns. With one fixed row,
            // a press on the heading at row 0, column 4 focuses row 1, column 4. A grid with
            // nothing but fixed cells has no such place, and the focus stays off.
            if (m_nRows > m_nFixedRows && m_nCols > m_nFixedCols)
                SetFocusCell(std::max(down.row, m_nFixedRows), std::max(down.col, m_nFixedCols));
        }
    } else if (ctrl) {
        // Ctrl on a cell that is already selected is finished here, without capture or drag. A
        // plain press on a selected cell skips both branches and goes on to BeginMouseAction.
        SetFocusCell(down);
        if (options.listMode)
            SelectRows(false, true, down);
        else
            SelectCells(true, false, down);
        return;
    }
    BeginMouseAction(flags, point);
}

void CGridCtrl::BeginMouseAction(unsigned flags, PointI point)
{
    const GridCellId down = m_LeftClickDownCell;
    // The capture keeps the moves and the release coming when the pointer leaves the window.
    // OnLButtonUp gives it back.
    tvplatform::SetCaptureWindow(m_hWnd);
    // Usually an earlier move has already set the border mode. This covers a press that no move
    // came before.
    if (m_MouseMode == GRM_NOTHING) {
        if (options.allowColumnResize && MouseOverColumnResizeArea(point)) {
            tvplatform::SetCursorNumber(kGridCursorColumnBorder);
            m_MouseMode = GRM_OVERCOLDIVIDE;
        } else if (options.allowRowResize && MouseOverRowResizeArea(point)) {
            tvplatform::SetCursorNumber(kGridCursorRowBorder);
            m_MouseMode = GRM_OVERROWDIVIDE;
        }
    }
    if (m_MouseMode == GRM_OVERCOLDIVIDE) {
        BeginSizing(true, point);
    } else if (m_MouseMode == GRM_OVERROWDIVIDE) {
        BeginSizing(false, point);
    } else if (IsValid(down)) {
        SendMessageToParent(down.row, down.col, GRN_SELCHANGING);
        // The earlier selection is copied before OnSelecting can change it, and only with Ctrl;
        // otherwise the map stays empty.
        m_PrevSelectedCellMap.Clear();
        if (flags & tvplatform::kMouseControl)
            m_PrevSelectedCellMap = m_SelectedCellMap;
        // The owner may have changed the grid while it was told.
        if (IsValid(down)) {
            GridCellId cell = down;
            // The rows are tested before the columns, so the corner where both are fixed counts as
            // a click on a fixed row.
            if (cell.row < m_nFixedRows) {
                OnFixedRowClick(cell);
            } else if (cell.col < m_nFixedCols) {
                OnFixedColumnClick(cell);
            } else {
                m_MouseMode = options.listMode ? GRM_SELECTROW : GRM_SELECTCELLS;
                OnSelecting(cell);
                // The timer runs from the press on, not from the moment the pointer leaves. A tick
                // does nothing while the pointer is inside the scrolling part of the window.
                StartAutoScroll();
            }
        }
    }
    m_LastMousePoint = point;
}

void CGridCtrl::OnMouseMove(unsigned, PointI point)
{
    // With the button down but no mode set, neither branch runs and only the point is noted.
    if (m_bLMouseButtonDown && m_MouseMode != GRM_NOTHING) {
        if (!IsValid(m_LeftClickDownCell)) {
            m_LastMousePoint = point;
            return;
        }
        switch (m_MouseMode) {
        case GRM_SELECTCOL:
        case GRM_SELECTROW:
        case GRM_SELECTCELLS: {
            GridCellId cell = GetCellFromPt(point);
            if (!IsValid(cell))
                return;
            OnSelecting(cell);
            // Leaving the focus cell makes the gesture a drag. If the pending edit were kept, the
            // release could still arm its timer.
            if (cell != m_idCurrentCell)
                m_bPendingEdit = false;
            break;
        }
        case GRM_SIZINGCOL:
        case GRM_SIZINGROW:
            MoveSizingLine(point);
            break;
        default:
            break;
        }
    } else if (!m_bLMouseButtonDown) {
        TrackBorders(point);
        // In virtual mode cells are fetched for hovering only when the option asks for it, since
        // this runs on each move. Over a border no cell is told.
        if (m_MouseMode == GRM_NOTHING && (!m_bVirtualMode || options.virtualCellHover)) {
            GridCellId cell = GetCellFromPt(point);
            if (IsValid(cell))
                if (CGridCellBase* base = GetCell(cell.row, cell.col))
                    base->OnMouseOver();
        }
    }
    m_LastMousePoint = point;
}

void CGridCtrl::OnLButtonUp(unsigned flags, PointI point)
{
    m_bLMouseButtonDown = false;
    // A press that armed an edit never took the capture, and another window may have taken it
    // since, so it is released only if the grid still holds it.
    if (tvplatform::CaptureWindow() == m_hWnd) {
        tvplatform::ReleaseCaptureWindow();
        StopAutoScroll();
    }
    bool ctrl = (flags & tvplatform::kMouseControl) != 0;
    const GridCellId focus = m_idCurrentCell;
    // The conditions are tested again at the release, because the pointer may have left the text
    // or the cell may have stopped being editable. If they hold, OnTimer begins the edit once the
    // double click time has passed.
    if (m_bPendingEdit && focus == m_idPendingEditCell && IsValid(focus) && options.editable && !ctrl &&
        PointInCellText(focus, point) && IsCellEditable(focus.row, focus.col)) {
        // The edit starts unless a double click follows.
        RectI rect;
        if (GetCellRect(focus.row, focus.col, rect) && Contains(rect, point))
            tvplatform::SetWindowTimer(m_hWnd, kPendingEditTimer, tvplatform::DoubleClickTime());
    } else if (m_MouseMode == GRM_SIZINGCOL || m_MouseMode == GRM_SIZINGROW) {
        EndSizing(point);
    } else {
        SendMessageToParent(focus.row, focus.col, GRN_SELCHANGED);
        if (IsValid(focus))
            if (CGridCellBase* cell = GetCell(focus.row, focus.col))
                cell->OnClick(RelativeToCell(focus, point));
        // A cell the grid no longer has is no cell.
        const GridCellId down = IsValid(m_LeftClickDownCell) ? m_LeftClickDownCell : GridCellId();
        SendMessageToParent(down.row, down.col, NM_CLICK);
    }
    // The mode must be cleared before TrackBorders runs below, which may set a border mode again.
    m_MouseMode = GRM_NOTHING;
    tvplatform::SetCursorNumber(tvplatform::kCursorArrow);
    // The message is posted, so the owner handles it after this method has returned. The window is
    // tested because the notifications above run the owner's code. Cutting the id to 16 bits
    // leaves the upper half of the parameter zero.
    if (IsValid(m_LeftClickDownCell) && m_hWnd)
        tvplatform::PostWindowMessage(GetOwner(), tvplatform::kMsgCommand, tvplatform::WindowId(m_hWnd) & 0xFFFF,
                                      static_cast<tvplatform::LParam>(m_hWnd));
    // A released capture is followed by a move at the same place: the border under the
    // pointer shows again (a double click there fits the column).
    TrackBorders(point);
}

void CGridCtrl::OnLButtonDblClk(unsigned, PointI point)
{
    GridCellId cell = GetCellFromPt(point);
    if (!IsValid(cell))
        return;
    int range = options.resizeCaptureRange;
    PointI origin;
    // The mode says what was hit: it is the border mode that TrackBorders left behind at the last
    // move or release.
    if (m_MouseMode == GRM_OVERCOLDIVIDE) {
        int col = cell.col;
        if (GetCellOrigin(cell.row, cell.col, origin) && point.x - origin.x < range && col > 0)
            col--;
        // Columns of width 0 share the border of the one before them. If column 3 is hidden, a
        // double click at the left edge of column 4 steps to 3 and then to 2, which is fitted. The
        // search ends at column 0.
        while (col > 0 && GetColumnWidth(col) == 0)
            col--;
        AutoSizeColumn(col, options.autoSizeStyle);
        Refresh();
    } else if (m_MouseMode == GRM_OVERROWDIVIDE) {
        int row = cell.row;
        if (GetCellOrigin(cell.row, cell.col, origin) && point.y - origin.y < range && row > 0)
            row--;
        while (row > 0 && GetRowHeight(row) == 0)
            row--;
        FitRowHeight(row);
        Refresh();
    } else if (m_MouseMode == GRM_NOTHING) {
        // Only the text of a cell outside the fixed part opens an edit, but the cell and the owner
        // hear of the double click in either case.
        if (PointInCellText(cell, point) && cell.row >= m_nFixedRows && cell.col >= m_nFixedCols)
            OnEditCell(cell.row, cell.col, RelativeToCell(cell, point), tvplatform::kVkLButton);
        // The owner may have changed the grid while the edit began.
        if (!IsValid(cell))
            return;
        if (CGridCellBase* base = GetCell(cell.row, cell.col))
            base->OnDblClick(RelativeToCell(cell, point));
        SendMessageToParent(cell.row, cell.col, NM_DBLCLK);
    }
}

// The press does nothing; the whole right click is handled at the release.
void CGridCtrl::OnRButtonDown(unsigned, PointI)
{
}

void CGridCtrl::OnRButtonUp(unsigned, PointI point)
{
    // The edit ends before the cell is looked up, because ending it may change the grid and so
    // what lies under the pointer.
    EndEditing();
    GridCellId cell = GetCellFromPt(point);
    if (!IsValid(cell)) {
        SendMessageToParent(-1, -1, NM_RCLICK);
        return;
    }
    // A right click on a heading focuses the nearest cell outside the fixed part, while the
    // notification below still names the heading cell.
    SetFocusCell(std::max(cell.row, m_nFixedRows), std::max(cell.col, m_nFixedCols));
    if (!IsValid(cell))
        return;
    if (CGridCellBase* base = GetCell(cell.row, cell.col))
        base->OnRClick(RelativeToCell(cell, point));
    SendMessageToParent(cell.row, cell.col, NM_RCLICK);
}

// ---------------------------------------------------------------------------------------------
// Timers, capture and cursor

void CGridCtrl::OnTimer(unsigned id)
{
    if (id == kPendingEditTimer) {
        // Window timers repeat, so this one is killed at its first tick: one click starts one
        // edit.
        tvplatform::KillWindowTimer(m_hWnd, kPendingEditTimer);
        m_bPendingEdit = false;
        const GridCellId focus = m_idCurrentCell;
        RectI rect;
        // The tick has no click point, so the middle of the cell is passed, relative to the cell:
        // (40, 10) for a cell of 80 by 20.
        if (IsValid(focus) && GetCellRect(focus.row, focus.col, rect))
            OnEditCell(focus.row, focus.col, PointI{rect.Width() / 2, rect.Height() / 2}, tvplatform::kVkLButton);
        return;
    }
    if (id != kAutoScrollTimer)
        return;
    // A pointer resting outside the window sends no moves, so each tick asks for its position and
    // the scrolling goes on.
    PointI point = PointerPosition();
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    auto select = [this](PointI at) {
        GridCellId cell = GetCellFromPt(at);
        if (IsValid(cell))
            OnSelecting(cell);
    };
    // These hold the other axis inside the window when the pointer is off in both directions: x =
    // 350 in a window 300 wide becomes 299. The inner maximum keeps the bounds in order when the
    // window has no size.
    int x = std::clamp(point.x, 0, std::max(width - 1, 0));
    int y = std::clamp(point.y, 0, std::max(height - 1, 0));
    if (point.y > height - 1) {
        // The scroll is sent, not posted, so it is done before the cell at the edge is looked up.
        tvplatform::SendWindowMessage(m_hWnd, tvplatform::kMsgVScroll, tvplatform::kScrollLineDown, 0);
        select(PointI{x, height - 1});
    } else if (point.y < fixedHeight && m_MouseMode != GRM_SELECTCOL) {
        // While columns are being selected the pointer normally rests on the headings, so that
        // mode does not scroll up. With headings 20 high, a pointer at y = 5 selects at y = 21,
        // just below them.
        tvplatform::SendWindowMessage(m_hWnd, tvplatform::kMsgVScroll, tvplatform::kScrollLineUp, 0);
        select(PointI{x, fixedHeight + 1});
    }
    // The two directions are tested separately, so a pointer beyond a corner scrolls both ways in
    // one tick.
    if (point.x > width - 1) {
        tvplatform::SendWindowMessage(m_hWnd, tvplatform::kMsgHScroll, tvplatform::kScrollLineDown, 0);
        select(PointI{width - 1, y});
    } else if (point.x < fixedWidth && m_MouseMode != GRM_SELECTROW) {
        tvplatform::SendWindowMessage(m_hWnd, tvplatform::kMsgHScroll, tvplatform::kScrollLineUp, 0);
        select(PointI{fixedWidth + 1, y});
    }
}

void CGridCtrl::OnCaptureChanged(WindowHandle window)
{
    // Losing the capture to another window ends the scrolling, even if no release ever arrives
    // here.
    if (window != m_hWnd)
        StopAutoScroll();
}

bool CGridCtrl::OnSetCursor(WindowHandle, unsigned hitTest, unsigned)
{
    // False leaves the cursor outside the client area to the caller; true means that it was set
    // here.
    if (hitTest != tvplatform::kHitClient)
        return false;
    PointI point = PointerPosition();
    if (options.allowRowResize && MouseOverRowResizeArea(point)) {
        tvplatform::SetCursorNumber(kGridCursorRowBorder);
    } else if (options.allowColumnResize && MouseOverColumnResizeArea(point)) {
        tvplatform::SetCursorNumber(kGridCursorColumnBorder);
    } else if (!m_bVirtualMode) {
        GridCellId cell = GetCellFromPt(point);
        CGridCellBase* base = IsValid(cell) ? GetCell(cell.row, cell.col) : nullptr;
        if (!base || !base->OnSetCursor())
            tvplatform::SetCursorNumber(tvplatform::kCursorArrow);
    } else {
        tvplatform::SetCursorNumber(tvplatform::kCursorArrow);
    }
    return true;
}
