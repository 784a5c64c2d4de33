// The grid's geometry (which cells are visible, where a cell lies, which cell lies under a point)
// and its painting: cells, grid lines and the vertical spans of span columns.
#include "grid/GridCtrl.h"

#include "graphics/Bitmap.h"
#include "grid/GridCellBase.h"
#include "grid/GridCheck.h"
#include "grid/GridDefaultCell.h"

#include <algorithm>

using tvplatform::DeviceContext;
using tvplatform::PointI;
using tvplatform::RectI;

// Positions of what one paint draws.
struct CGridCtrl::PaintLayout
{
    // The non-fixed rows and columns to draw. OnDraw fills the layout once and the drawing steps
    // read it as const, so they agree on positions even when the owner changes the grid in the
    // middle of a paint.
    GridCellRange range;
    // Cells that don't meet this rectangle are skipped. For a target it is the target's whole
    // rectangle, otherwise the painted part of the window.
    RectI clip;
    RectI area;       // the drawn area: right and bottom end at the last cell or the clip's edge
    int ox = 0;       // origin of the drawing (the target's top-left)
    int oy = 0;
    int fixedWidth = 0;
    int fixedHeight = 0;
    // Set when OnDraw draws into a caller's rectangle: the background is then not erased, the
    // window's size doesn't limit the lines, and cells appear without focus, selection and images.
    bool target = false;
    // Entry 0 belongs to range.minRow. There can be fewer entries than the range has rows, because
    // OnDraw stops at the grid's last row.
    std::vector<int> rowTop;   // top of each row of the range
    std::vector<int> colLeft;  // left of each column of the range
    // The last row in which spans are drawn, -1 when the span option is off.
    int lastSpanRow = -1;
    int firstSpanCol = 0;
    int lastSpanCol = -1;      // -1 without span columns
    int spanRight = 0;         // right end of the span columns in view

    // No bounds check here: a row must pass HasRow before its position is read, and a column
    // HasCol before Left.
    int Top(int row) const { return rowTop[static_cast<size_t>(row - range.minRow)]; }
    int Left(int col) const { return colLeft[static_cast<size_t>(col - range.minCol)]; }
    // Tests against the recorded positions, not against m_nRows. Loops that call GetCell therefore
    // also compare with the current count, which may have shrunk since the positions were
    // recorded.
    bool HasRow(int row) const { return row >= range.minRow && row < range.minRow + static_cast<int>(rowTop.size()); }
    bool HasCol(int col) const { return col >= range.minCol && col < range.minCol + static_cast<int>(colLeft.size()); }
};

namespace {

void DrawLine(DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Geometry

GridCellId CGridCtrl::GetTopleftNonFixedCell(bool forceRecalculation)
{
    // The cached cell is returned as long as it is valid. After a scroll position or a size has
    // changed, the cache must be reset or the call must force a recalculation, or the whole
    // geometry works with the old corner.
    if (m_idTopLeftCell.IsValid() && !forceRecalculation)
        return m_idTopLeftCell;
    m_idTopLeftCell.col = TopleftIndexAt(false, GetScrollPos32(tvplatform::ScrollBarKind::Horizontal));
    m_idTopLeftCell.row = TopleftIndexAt(true, GetScrollPos32(tvplatform::ScrollBarKind::Vertical));
    return m_idTopLeftCell;
}

// Turns a scroll position in pixels into the first row or column shown after the fixed ones. With
// one fixed column of 50 and others of 100, position 100 looks for 150 and gives column 2, while
// position 130 looks for 180 and gives column 3: a partly scrolled column counts as passed.
int CGridCtrl::TopleftIndexAt(bool vertical, int position) const
{
    // Counted from the first non-fixed index, stopping at the last.
    const GridSizes& sizes = vertical ? m_arRowHeights : m_arColWidths;
    const int fixed = vertical ? m_nFixedRows : m_nFixedCols;
    const int count = vertical ? m_nRows : m_nCols;
    int n = sizes.LowerBound(sizes.Prefix(fixed) + position);
    // Fixed columns of zero width at the end share their prefix with the first non-fixed one, so
    // the search can stop on a fixed index; this lifts it back.
    n = std::max(n, fixed);
    // Without non-fixed cells the result is `fixed` itself, which then equals the count and is no
    // valid index.
    return std::min(n, std::max(count - 1, fixed));
}

namespace {

// The last index, from `first`, whose run of sizes reaches `extent` (the one that meets the far
// edge), or the last index; `end` receives that index's far edge, at most the extent.
int LastReaching(const GridSizes& sizes, int first, int count, std::int64_t extent, int& end)
{
    // Example: a size of 50, then sizes of 100, first 1 and extent 250. The search for 300 stops
    // at prefix 4 (350), so the last index is 3; its far edge is 300, and `end` is cut to 250.
    std::int64_t base = sizes.Prefix(first);
    int n = sizes.LowerBound(base + extent);
    // An extent of zero or less, as in a window smaller than its fixed cells, would give an index
    // before the first; the first is kept instead.
    int last = std::max(n - 1, first);
    if (last > count - 1)
        last = count - 1;
    std::int64_t far = sizes.Sum(first, last + 1);
    end = static_cast<int>(std::min<std::int64_t>(far, extent));
    return last;
}

} // namespace

// Gives the cells from the top-left one to those that meet the window's far edges, so the last row
// and column may be cut off. The optional rectangle covers the fixed cells too and ends at the
// last cell or at the window's edge.
GridCellRange CGridCtrl::GetVisibleNonFixedCellRange(RectI* rect)
{
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    GridCellId topLeft = GetTopleftNonFixedCell();
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    int right = 0, bottom = 0;
    int maxCol = LastReaching(m_arColWidths, topLeft.col, m_nCols, std::int64_t(width) - fixedWidth, right);
    int maxRow = LastReaching(m_arRowHeights, topLeft.row, m_nRows, std::int64_t(height) - fixedHeight, bottom);
    // The far edges are negative when the window is smaller than the fixed part; without the max
    // the rectangle would end inside the fixed cells.
    if (rect)
        *rect = RectI{0, 0, fixedWidth + std::max(right, 0), fixedHeight + std::max(bottom, 0)};
    return GridCellRange(topLeft.row, topLeft.col, maxRow, maxCol);
}

// Answers for any given top row without scrolling and without touching the cached corner. The row
// returned may be cut off by the window's edge.
int CGridCtrl::LastVisibleRowFrom(int topRow) const
{
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    int bottom = 0;
    return LastReaching(m_arRowHeights, topRow, m_nRows, std::int64_t(height) - GetFixedRowHeight(), bottom);
}

GridCellRange CGridCtrl::GetUnobstructedNonFixedCellRange()
{
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    GridCellRange range = GetVisibleNonFixedCellRange();
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    // The last row is dropped when it is cut off. With fixed rows of 20, rows 3 to 8 of 20 each
    // and a window of 130, the sum is 140, so row 7 becomes the last. A single row stays in the
    // range even if it doesn't fit.
    if (range.maxRow > range.minRow && fixedHeight + m_arRowHeights.Sum(range.minRow, range.maxRow + 1) > height)
        range.maxRow--;
    if (range.maxCol > range.minCol && fixedWidth + m_arColWidths.Sum(range.minCol, range.maxCol + 1) > width)
        range.maxCol--;
    return range;
}

// Fixed columns don't scroll, so their position is a plain prefix; the others are measured from
// the top-left column. A non-fixed column left of that one has no position here, and GetCellOrigin
// rejects it first.
int CGridCtrl::ColumnLeft(int col, const GridCellId& topLeft) const
{
    if (col < m_nFixedCols)
        return static_cast<int>(m_arColWidths.Prefix(col));
    return GetFixedColumnWidth() + static_cast<int>(m_arColWidths.Sum(topLeft.col, col));
}

int CGridCtrl::RowTop(int row, const GridCellId& topLeft) const
{
    if (row < m_nFixedRows)
        return static_cast<int>(m_arRowHeights.Prefix(row));
    return GetFixedRowHeight() + static_cast<int>(m_arRowHeights.Sum(topLeft.row, row));
}

bool CGridCtrl::GetCellOrigin(int row, int col, PointI& origin)
{
    if (!IsValid(row, col))
        return false;
    GridCellId topLeft = GetTopleftNonFixedCell();
    // Cells scrolled out to the left or above fail, but cells beyond the right or bottom edge
    // still get an origin. IsCellVisible adds that second test.
    if ((col >= m_nFixedCols && col < topLeft.col) || (row >= m_nFixedRows && row < topLeft.row))
        return false;
    origin = PointI{ColumnLeft(col, topLeft), RowTop(row, topLeft)};
    return true;
}

bool CGridCtrl::GetCellRect(int row, int col, RectI& rect)
{
    PointI origin;
    if (!GetCellOrigin(row, col, origin))
        return false;
    // Right and bottom are the cell's own last pixels, not one past them: a cell 100 wide at x 50
    // ends at 149. The grid lines lie on these last pixels.
    rect = RectI{origin.x, origin.y, origin.x + GetColumnWidth(col) - 1, origin.y + GetRowHeight(row) - 1};
    return true;
}

bool CGridCtrl::GetCellRangeRect(const GridCellRange& range, RectI& rect)
{
    PointI first, last;
    // Both corner cells need an origin. A range whose first row has scrolled out therefore fails,
    // even when its later rows are in view.
    if (!GetCellOrigin(range.minRow, range.minCol, first) || !GetCellOrigin(range.maxRow, range.maxCol, last))
        return false;
    rect = RectI{first.x, first.y, last.x + GetColumnWidth(range.maxCol) - 1, last.y + GetRowHeight(range.maxRow) - 1};
    return true;
}

// Row and column are looked up independently, so a point right of the last column can still report
// its row with column -1. The window's edges are not tested.
GridCellId CGridCtrl::GetCellFromPt(PointI point)
{
    GridCellId topLeft = GetTopleftNonFixedCell();
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    auto find = [](const GridSizes& sizes, int fixedSize, int start, int count, int position) {
        if (position < 0)
            return -1;
        int index;
        // The +1 gives a boundary pixel to the cell that starts there and passes over cells of
        // zero size. With a fixed width of 50, columns of 100 and top-left column 3 (prefix 250),
        // x 60 looks for 261, finds prefix 4 (350) and gives column 3.
        if (position < fixedSize)
            index = sizes.LowerBound(std::int64_t(position) + 1) - 1;
        else
            index = sizes.LowerBound(sizes.Prefix(start) + (position - fixedSize) + 1) - 1;
        return index >= count || index < 0 ? -1 : index;
    };
    GridCellId cell;
    cell.col = find(m_arColWidths, fixedWidth, topLeft.col, m_nCols, point.x);
    cell.row = find(m_arRowHeights, fixedHeight, topLeft.row, m_nRows, point.y);
    return cell;
}

bool CGridCtrl::IsCellVisible(int row, int col)
{
    if (!m_hWnd)
        return false;
    PointI origin;
    if (!GetCellOrigin(row, col, origin))
        return false;
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    // One pixel of the cell inside the window is enough, since only its origin is compared. A cell
    // of zero size passes as well when its origin lies inside.
    return origin.x < width && origin.y < height;
}

// ---------------------------------------------------------------------------------------------
// Painting

void CGridCtrl::Refresh()
{
    // A request made while drawing is switched off is dropped and not remembered here.
    if (m_bAllowDraw && m_hWnd)
        tvplatform::InvalidateWindow(m_hWnd);
}

void CGridCtrl::InvalidateCellRect(int row, int col)
{
    if (!m_hWnd || !m_bAllowDraw || !IsValid(row, col) || !IsCellVisible(row, col))
        return;
    // The window repaints as a whole; the rectangle (with a span start's whole span) only
    // decides whether anything shows.
    RectI rect;
    if (GetCellRect(row, col, rect))
        tvplatform::InvalidateWindow(m_hWnd);
}

void CGridCtrl::InvalidateRangeRect(const GridCellRange& range)
{
    if (!GridCheck(range.IsValid() && range.maxRow < m_nRows && range.maxCol < m_nCols, "GridCtrl", 6237))
        return;
    GridCellRange visible = GetVisibleNonFixedCellRange();
    // The overlap of both ranges. If they lie apart, a minimum exceeds its maximum: rows 2 to 4
    // against visible rows 10 to 20 give 10 to 4, and the validity test below is there to stop
    // that.
    GridCellRange meet(std::max(range.minRow, visible.minRow), std::max(range.minCol, visible.minCol),
                       std::min(range.maxRow, visible.maxRow), std::min(range.maxCol, visible.maxCol));
    if (meet.IsValid() && m_hWnd && m_bAllowDraw)
        tvplatform::InvalidateWindow(m_hWnd);
}

// Works in two ways. Without a device context the cell is only invalidated, and true means that a
// repaint was asked for; with one, the cell is drawn at once and the result is that of its Draw.
bool CGridCtrl::RedrawCell(int row, int col, DeviceContext* dc)
{
    if (!m_bAllowDraw || !IsCellVisible(row, col))
        return false;
    RectI rect;
    if (!GetCellRect(row, col, rect))
        return false;
    if (!dc) {
        // Our windows are drawn only when they paint: the cell is invalidated instead.
        InvalidateCellRect(row, col);
        return true;
    }
    CGridCellBase* cell = GetCell(row, col);
    bool drawn = cell && cell->Draw(*dc, row, col, rect, true);
    // Fixed cells get no grid lines here. For the others the lines go on the last pixels of the
    // rectangle, so they have to follow the cell's own drawing.
    if (row >= m_nFixedRows && col >= m_nFixedCols) {
        int saved = dc->Save();
        tvplatform::PenSpec pen;
        pen.color = options.gridLineColor;
        dc->SelectPen(pen);
        if (options.gridLines == GRL_HORZ || options.gridLines == GRL_BOTH)
            DrawLine(*dc, rect.left, rect.bottom, rect.right + 1, rect.bottom);
        if (options.gridLines == GRL_VERT || options.gridLines == GRL_BOTH)
            DrawLine(*dc, rect.right, rect.top, rect.right, rect.bottom + 1);
        dc->Restore(saved);
    }
    return drawn;
}

bool CGridCtrl::RedrawRow(int row)
{
    bool drawn = true;
    int last = m_nCols - (options.fillerColumn ? 1 : 0);
    // The filler column is left out. RedrawCell stands before the &&, so one failure doesn't keep
    // the remaining cells from being redrawn.
    for (int col = 0; col < last; ++col)
        if (IsCellVisible(row, col))
            drawn = RedrawCell(row, col) && drawn;
    return drawn;
}

bool CGridCtrl::RedrawColumn(int col)
{
    bool drawn = true;
    for (int row = 0; row < m_nRows; ++row)
        if (IsCellVisible(row, col))
            drawn = RedrawCell(row, col) && drawn;
    return drawn;
}

// Paints the invalid part of the window, or the whole client area when no rectangle is given.
// Cells and sizing line go into a bitmap of the painted size, which is then copied to the screen
// in one step.
void CGridCtrl::OnPaint(DeviceContext& screen, const RectI* invalid)
{
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    RectI paint = tvplatform::IntersectRects(invalid ? *invalid : RectI{0, 0, width, height}, RectI{0, 0, width, height});
    if (paint.IsEmpty())
        return;
    // OnDraw has no parameter for the painted rectangle and reads it from this member. It is
    // emptied at the end, so an OnDraw called outside a paint covers the whole client area.
    m_paintClip = paint;
    // The background erase of OnDraw covers the whole painted area, so nothing of the last
    // paint shows through a kept image.
    if (!options.doubleBuffer)
        m_paintBuffer = tvplatform::Bitmap();
    else if (m_paintBuffer.Width() != paint.Width() || m_paintBuffer.Height() != paint.Height())
        m_paintBuffer = tvplatform::Bitmap(paint.Width(), paint.Height());
    tvplatform::Bitmap& memory = m_paintBuffer;
    // Without a usable bitmap, as when double buffering is off, the same two steps draw straight
    // to the screen.
    if (memory.IsValid()) {
        {
            // The inner block ends the bitmap's device context before the bitmap is copied to the
            // screen.
            DeviceContext dc(memory);
            // The bitmap holds only the painted part, so client coordinates are shifted: with
            // paint.left 100, a cell at x 130 lands at column 30 of the bitmap.
            dc.SetViewportOrg(-paint.left, -paint.top);
            OnDraw(dc);
            DrawSizingLine(dc, width, height);
        }
        screen.CopyBitmapToDevice(memory, paint.left, paint.top);
    } else {
        OnDraw(screen);
        DrawSizingLine(screen, width, height);
    }
    m_paintClip = RectI{};
}

void CGridCtrl::DrawSizingLine(DeviceContext& dc, int width, int height)
{
    // The line of a border drag: two pixels inverted over the painted cells.
    if (m_nSizingLine < 0 || (m_MouseMode != GRM_SIZINGCOL && m_MouseMode != GRM_SIZINGROW))
        return;
    // The inverting mode must not outlast this line, so the state is saved and restored around it.
    // OnPaint calls this after the cells are drawn, since there must be something to invert.
    int saved = dc.Save();
    dc.SetInvert(true);
    if (m_MouseMode == GRM_SIZINGCOL)
        dc.FillSolidRect(RectI{m_nSizingLine, 0, m_nSizingLine + 2, height}, 0);
    else
        dc.FillSolidRect(RectI{0, m_nSizingLine, width, m_nSizingLine + 2}, 0);
    dc.Restore(saved);
}

// Fills the corner, the fixed columns, the fixed rows and the cells with the colours of their
// default cells, and what lies right of and below the last cell with the grid's background colour.
void CGridCtrl::EraseBkgnd(DeviceContext& dc, const RectI& clip)
{
    RectI visible;
    GetVisibleNonFixedCellRange(&visible);
    int fixedWidth = GetFixedColumnWidth(), fixedHeight = GetFixedRowHeight();
    // Pieces outside the clip come out empty and are skipped, so callers needn't test them. With a
    // clip starting at 200 and fixed columns ending at 50, the corner would run from 200 to 50 and
    // nothing is filled.
    auto fill = [&](RectI r, GridColor color) {
        r = tvplatform::IntersectRects(r, clip);
        if (!r.IsEmpty())
            dc.FillSolidRect(r, color);
    };
    fill(RectI{clip.left, clip.top, fixedWidth, fixedHeight}, GetDefaultCell(true, true)->GetBackClr());
    fill(RectI{clip.left, fixedHeight, fixedWidth, visible.bottom}, GetDefaultCell(false, true)->GetBackClr());
    fill(RectI{fixedWidth - 1, clip.top, visible.right, fixedHeight}, GetDefaultCell(true, false)->GetBackClr());
    fill(RectI{fixedWidth, fixedHeight, visible.right, visible.bottom}, GetDefaultCell(false, false)->GetBackClr());
    fill(RectI{visible.right, clip.top, clip.right, clip.bottom}, m_crBkColour);
    // Stops at visible.right because the strip to the right has already been filled down to the
    // clip's bottom.
    fill(RectI{clip.left, visible.bottom, visible.right, clip.bottom}, m_crBkColour);
}

// Span rows count from the first non-fixed row: one fixed row and 10 span rows give row 10, but
// row 4 in a grid of 5 rows.
int CGridCtrl::LastSpanRow() const
{
    return options.spanRows > 0 ? std::min(m_nFixedRows + options.spanRows, m_nRows) - 1 : -1;
}

// Looks upward from the row above, so the given row itself isn't tested. The nearest start wins
// and its length isn't checked; callers ask only for cells marked GRS_SPANNED. Gives -1 when no
// start is found down to the fixed rows.
int CGridCtrl::FindSpanStart(int row, int col) const
{
    for (int r = row - 1; r >= m_nFixedRows; --r) {
        CGridCellBase* cell = GetCell(r, col);
        if (cell && (cell->GetState() & GRS_SPANSTART))
            return r;
    }
    return -1;
}

// Draws the grid for the window or, with a target, a given range into the target's rectangle. The
// layout is built first, then come cells, grid lines and span lines. Returns 0 if drawing is off
// or the clip is empty, else 1.
int CGridCtrl::OnDraw(DeviceContext& dc, const GridDrawTarget* target)
{
    if (!m_bAllowDraw)
        return 0;
    int width = 0, height = 0;
    tvplatform::ClientSize(m_hWnd, width, height);
    PaintLayout layout;
    layout.target = target != nullptr;
    layout.clip = target ? target->rect : (m_paintClip.IsEmpty() ? RectI{0, 0, width, height} : m_paintClip);
    if (layout.clip.IsEmpty())
        return 0;
    layout.fixedWidth = GetFixedColumnWidth();
    layout.fixedHeight = GetFixedRowHeight();
    if (target) {
        layout.ox = target->rect.left;
        layout.oy = target->rect.top;
        layout.range = target->range;
    } else {
        EraseBkgnd(dc, layout.clip);
        layout.range = GetVisibleNonFixedCellRange();
    }
    // Positions of the range's rows and columns.
    int y = layout.oy + layout.fixedHeight;
    // A target's range comes from the caller and isn't checked elsewhere in this method, so the
    // loop itself stops at the grid's bounds.
    for (int row = layout.range.minRow; row <= layout.range.maxRow && row < m_nRows && row >= 0; ++row) {
        layout.rowTop.push_back(y);
        y += GetRowHeight(row);
    }
    int x = layout.ox + layout.fixedWidth;
    for (int col = layout.range.minCol; col <= layout.range.maxCol && col < m_nCols && col >= 0; ++col) {
        layout.colLeft.push_back(x);
        x += GetColumnWidth(col);
    }
    // On screen, lines end at the window's edge: columns reaching to 500 in a window 400 wide give
    // 400. A target has no such edge, and its lines run to the last cell.
    layout.area = RectI{layout.ox, layout.oy, std::min(x, layout.target ? x : width), std::min(y, layout.target ? y : height)};
    layout.lastSpanRow = LastSpanRow();
    layout.firstSpanCol = m_nFixedCols;
    layout.lastSpanCol = options.spanColumns > 0 ? std::min(m_nFixedCols + options.spanColumns, m_nCols) - 1 : -1;
    // Starts at the end of the fixed columns and moves to the right edge of the last span column
    // in the range, so it is also usable when no span column is in view.
    layout.spanRight = layout.ox + layout.fixedWidth;
    for (int col = layout.firstSpanCol; col <= layout.lastSpanCol; ++col)
        if (layout.HasCol(col))
            layout.spanRight = layout.Left(col) + GetColumnWidth(col);

    // In virtual mode the owner learns the range before its cells are asked for; the
    // default-constructed range sent after the drawing marks the end.
    if (m_bVirtualMode)
        SendCacheHintToParent(layout.range);
    // The cells must come first: their rectangles include the pixels on which the grid lines lie,
    // so a cell drawn later could cover its lines.
    DrawCellGroups(dc, layout);
    int saved = dc.Save();
    tvplatform::PenSpec pen;
    pen.color = options.gridLineColor;
    dc.SelectPen(pen);
    DrawGridLines(dc, layout);
    DrawSpanLines(dc, layout);
    dc.Restore(saved);
    if (m_bVirtualMode)
        SendCacheHintToParent(GridCellRange());
    return 1;
}

void CGridCtrl::DrawOneCell(DeviceContext& dc, CGridCellBase* cell, int row, int col, const RectI& rect, bool target)
{
    if (!cell)
        return;
    if (!target) {
        cell->Draw(dc, row, col, rect, false);
        return;
    }
    // A picture shows the cells without focus, selection and images.
    unsigned state = cell->GetState();
    int image = cell->GetImage();
    cell->SetState(state & ~(GRS_FOCUSED | GRS_SELECTED));
    cell->SetImage(-1);
    cell->Draw(dc, row, col, rect, false);
    cell->SetState(state);
    cell->SetImage(image);
}

// Draws four groups one after another: corner, fixed columns, fixed rows, then the other cells.
// The loop conditions compare with the current counts again, because asking for or drawing a cell
// may reach the owner.
void CGridCtrl::DrawCellGroups(DeviceContext& dc, const PaintLayout& layout)
{
    const RectI& clip = layout.clip;
    // Cell rectangles include their right and bottom pixels while the clip excludes its own, hence
    // >= on one side and < on the other. A cell ending at 149 still meets a clip that starts at
    // 149.
    auto meets = [&](const RectI& r) { return r.right >= clip.left && r.left < clip.right && r.bottom >= clip.top && r.top < clip.bottom; };
    const GridCellRange& range = layout.range;

    // The fixed corner.
    int y = layout.oy;
    for (int row = 0; row < m_nFixedRows && row < m_nRows; ++row) {
        int x = layout.ox;
        for (int col = 0; col < m_nFixedCols && col < m_nCols && row < m_nRows; ++col) {
            RectI rect{x, y, x + GetColumnWidth(col) - 1, y + GetRowHeight(row) - 1};
            if (meets(rect))
                DrawOneCell(dc, GetCell(row, col), row, col, rect, layout.target);
            x += GetColumnWidth(col);
        }
        y += GetRowHeight(row);
    }
    // The fixed columns of the range's rows (the owner may change the counts meanwhile).
    for (int row = range.minRow; layout.HasRow(row) && row < m_nRows; ++row) {
        int x = layout.ox;
        int top = layout.Top(row);
        for (int col = 0; col < m_nFixedCols && col < m_nCols && row < m_nRows; ++col) {
            RectI rect{x, top, x + GetColumnWidth(col) - 1, top + GetRowHeight(row) - 1};
            if (meets(rect))
                DrawOneCell(dc, GetCell(row, col), row, col, rect, layout.target);
            x += GetColumnWidth(col);
        }
    }
    // The fixed rows of the range's columns; the merged heading spans all span columns.
    bool merged = options.mergedSpanHeader && layout.lastSpanCol >= layout.firstSpanCol;
    y = layout.oy;
    for (int row = 0; row < m_nFixedRows && row < m_nRows; ++row) {
        for (int col = range.minCol; layout.HasCol(col) && col < m_nCols && row < m_nRows; ++col) {
            int left = layout.Left(col);
            int right = left + GetColumnWidth(col) - 1;
            // These columns lie under the merged heading, which is drawn with the first span
            // column.
            if (merged && col > layout.firstSpanCol && col <= layout.lastSpanCol)
                continue;
            if (merged && col == layout.firstSpanCol) {
                // Span columns of 80 and 60 starting at 50 give a heading from 50 to 189.
                int widths = 0;
                for (int c = layout.firstSpanCol; c <= layout.lastSpanCol; ++c)
                    widths += GetColumnWidth(c);
                right = left + widths - 1;
            }
            RectI rect{left, y, right, y + GetRowHeight(row) - 1};
            if (meets(rect))
                DrawOneCell(dc, GetCell(row, col), row, col, rect, layout.target);
        }
        y += GetRowHeight(row);
    }
    // The non-fixed cells; in the first row a covered cell shows its span's start cell.
    for (int row = range.minRow; layout.HasRow(row) && row < m_nRows; ++row) {
        int top = layout.Top(row);
        for (int col = range.minCol; layout.HasCol(col) && col < m_nCols && row < m_nRows; ++col) {
            int left = layout.Left(col);
            RectI rect{left, top, left + GetColumnWidth(col) - 1, top + GetRowHeight(row) - 1};
            if (!meets(rect))
                continue;
            CGridCellBase* cell = GetCell(row, col);
            // Only the first row of the range needs this: its span may have started further up,
            // where the start cell with the content is out of the range. Covered cells in lower
            // rows are drawn as they are.
            if (cell && row == range.minRow && row <= layout.lastSpanRow && (cell->GetState() & GRS_SPANNED)) {
                int start = FindSpanStart(row, col);
                if (start >= 0 && start < m_nRows) {
                    CGridCellBase* startCell = GetCell(start, col);
                    RectI startRect{left, top, rect.right, top + GetRowHeight(start) - 1};
                    PointI origin;
                    // The start has scrolled out or lies above the cell area, so its content is
                    // placed directly below the fixed rows, at the start row's own height.
                    if (!GetCellOrigin(start, col, origin) || origin.y < layout.fixedHeight) {
                        startRect.top = layout.oy + layout.fixedHeight;
                        startRect.bottom = startRect.top + GetRowHeight(start) - 1;
                    }
                    DrawOneCell(dc, startCell, start, col, startRect, layout.target);
                    // Without a start row the code goes on and draws the covered cell itself.
                    continue;
                }
            }
            DrawOneCell(dc, cell, row, col, rect, layout.target);
        }
    }
}

// Draws the regular lines and leaves out the area where span rows and span columns meet, whose
// edges DrawSpanLines draws.
void CGridCtrl::DrawGridLines(DeviceContext& dc, const PaintLayout& layout)
{
    const GridCellRange& range = layout.range;
    int top = layout.oy + layout.fixedHeight;
    if (options.gridLines == GRL_VERT || options.gridLines == GRL_BOTH) {
        // Below the span rows, measured over the span rows in view.
        int spanRowsHeight = 0;
        // If the span rows end at row 10, row 4 is the first in view and rows are 20 high, this
        // gives 7 times 20, or 140.
        for (int row = range.minRow; layout.HasRow(row) && row <= layout.lastSpanRow && row < m_nRows; ++row)
            spanRowsHeight += GetRowHeight(row);
        for (int col = range.minCol; layout.HasCol(col) && col < m_nCols; ++col) {
            int x = layout.Left(col) + GetColumnWidth(col);
            bool spanColumn = col >= layout.firstSpanCol && col <= layout.lastSpanCol;
            // Between two span columns there is no vertical line at all, not even below the span
            // rows.
            if (spanColumn && col != layout.lastSpanCol)
                continue;
            int from = top;
            // Beside the span rows the right edge depends on the single spans, so the regular line
            // starts beneath them. With spanOnly it runs the full height.
            if (col == layout.lastSpanCol && !options.spanOnly)
                from = top + spanRowsHeight;
            if (from < layout.area.bottom)
                DrawLine(dc, x - 1, from, x - 1, layout.area.bottom);
        }
    }
    if (options.gridLines == GRL_HORZ || options.gridLines == GRL_BOTH) {
        for (int row = range.minRow; layout.HasRow(row) && row < m_nRows; ++row) {
            // With spanOnly nothing is ruled below the span rows. The test for >= 0 is needed
            // because -1, no span rows, would otherwise end the loop at once.
            if (options.spanOnly && layout.lastSpanRow >= 0 && row > layout.lastSpanRow)
                break;
            int y = layout.Top(row) + GetRowHeight(row);
            // The comparison is < and not <=, so the line under the last span row runs the full
            // width and closes the span area.
            bool insideSpans = row >= m_nFixedRows && row < layout.lastSpanRow && layout.lastSpanCol >= 0;
            // A line through the span columns would cut the spans apart, so inside the span rows
            // it starts at their right end.
            int from = insideSpans ? layout.spanRight : layout.ox + layout.fixedWidth;
            if (from < layout.area.right)
                DrawLine(dc, from, y - 1, layout.area.right, y - 1);
        }
    }
}

void CGridCtrl::DrawSpanLines(DeviceContext& dc, const PaintLayout& layout)
{
    // Spans exist only where span rows and span columns cross, so both options are needed.
    if (layout.lastSpanRow < 0 || layout.lastSpanCol < 0)
        return;
    const GridCellRange& range = layout.range;
    bool spanOnly = options.spanOnly;
    int areaTop = layout.oy + layout.fixedHeight;
    // Bottom edge (the grid line under it) of a row of the range, the span clamped to the range.
    auto spanBottom = [&](int startRow, std::intptr_t length) {
        // The start cell's data is the number of rows that follow it: a start in row 5 with length
        // 2 ends in row 7. A negative length counts as 0, and the 64-bit sum is cut to the range
        // before the cast to int.
        std::int64_t last = std::int64_t(startRow) + std::max<std::intptr_t>(length, 0);
        int row = static_cast<int>(std::min<std::int64_t>(last, range.maxRow));
        row = std::min(row, range.minRow + static_cast<int>(layout.rowTop.size()) - 1);
        // A span that ended above the range gets the bottom edge of the fixed rows as its end.
        if (row < range.minRow)
            return areaTop - 1;
        return layout.Top(row) + GetRowHeight(row) - 1;
    };
    // True when the span columns reach the last column, the filler not counted: with 5 columns
    // including a filler, that is column 3.
    bool allSpan = layout.lastSpanCol >= m_nCols - 1 - (options.fillerColumn ? 1 : 0);
    for (int col = std::max(range.minCol, layout.firstSpanCol); col <= layout.lastSpanCol && layout.HasCol(col) && col < m_nCols; ++col) {
        int left = layout.Left(col);
        int right = left + GetColumnWidth(col) - 1;
        for (int row = std::max(range.minRow, m_nFixedRows); row <= layout.lastSpanRow && layout.HasRow(row) && row < m_nRows; ++row) {
            CGridCellBase* cell = GetCell(row, col);
            // GetCell may give nothing, and the counts may have changed during the call, so both
            // are tested before the cell is used.
            if (!cell || col >= m_nCols || row >= m_nRows)
                continue;
            unsigned state = cell->GetState();
            std::intptr_t length = static_cast<std::intptr_t>(cell->GetData());
            int top = layout.Top(row);
            int bottom = top + GetRowHeight(row) - 1;
            // In the first row a covered cell stands for a start further up, so the visible rest
            // of that span gets its lower and right edge here. Without this, a span would lose its
            // outline once its start scrolls away.
            if (row == range.minRow && (state & GRS_SPANNED)) {
                int start = FindSpanStart(row, col);
                if (start < 0)
                    continue;
                CGridCellBase* startCell = GetCell(start, col);
                int spanEnd = spanBottom(start, startCell ? static_cast<std::intptr_t>(startCell->GetData()) : 0);
                // In this mode a span is marked by a line up its left side to the fixed rows, and
                // from there along the top to the end of the span columns.
                if (spanOnly) {
                    DrawLine(dc, left - 1, spanEnd, left - 1, areaTop - 1);
                    DrawLine(dc, left - 1, areaTop - 1, layout.spanRight, areaTop - 1);
                } else {
                    DrawLine(dc, left, spanEnd, right + 1, spanEnd);
                    DrawLine(dc, right, spanEnd, right, top - 1);
                }
            } else if (state & GRS_SPANSTART) {
                int spanEnd = spanBottom(row, length);
                if (spanOnly) {
                    DrawLine(dc, left - 1, spanEnd, left - 1, areaTop - 1);
                    DrawLine(dc, left - 1, areaTop - 1, layout.spanRight, areaTop - 1);
                    continue;
                }
                // Runs from the right end of the span columns back to this column, so the start is
                // also ruled across the columns to its right. In the first row the fixed rows
                // already end there.
                if (row != range.minRow)
                    DrawLine(dc, layout.spanRight, top - 1, left - 1, top - 1);
                DrawLine(dc, left, spanEnd, right + 1, spanEnd);
                // With spanEdge the right edge follows the whole span; otherwise, or with a
                // negative length, it is as high as the start cell only.
                if (options.spanEdge && length >= 0) {
                    DrawLine(dc, right, spanEnd, right, top - 1);
                } else {
                    DrawLine(dc, right, bottom, right, top - 1);
                    if (allSpan)
                        DrawLine(dc, layout.spanRight - 1, bottom, layout.spanRight - 1, top - 1);
                }
            } else if (state & GRS_SPANNED) {
                // A covered cell normally gets no line, which makes the span look like one cell;
                // the break flag draws one above it.
                if (state & GRS_SPANBREAK)
                    DrawLine(dc, left, top - 1, right + 1, top - 1);
            } else if (row != range.minRow && !spanOnly) {
                // A cell outside the spans gets its upper line here, because DrawGridLines left it
                // out for the span columns.
                DrawLine(dc, left, top - 1, right + 1, top - 1);
            }
        }
    }
}
