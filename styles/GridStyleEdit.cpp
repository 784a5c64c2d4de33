#include "styles/GridStyle.h"

#include "platform/core/LogTarget.h"
#include "records/values/ProjectLocale.h"

#include <algorithm>

// A merged range by positions: its owner, first (top-left) and last (bottom-right) cell.
struct CGridStyle::SOldRange
{
    int ownerRow, ownerColumn, firstRow, firstColumn, lastRow, lastColumn;
};

namespace {

// Sides of a cell in SCellBorder order of the chart (0 top, 1 left, 2 bottom, 3 right).
enum Side : int { kTop = 0, kLeft = 1, kBottom = 2, kRight = 3 };

SCellBorder& BorderOf(CCellStyle& cell, int side)
{
    switch (side) {
    case kTop: return cell.m_topBorder;
    case kLeft: return cell.m_leftBorder;
    case kBottom: return cell.m_bottomBorder;
    default: return cell.m_rightBorder;
    }
}

// The line repeated between an inserted cell and its neighbour: the side facing away from
// the neighbour, or a hairline when that side draws nothing.
SCellBorder RepeatedBorder(const SCellBorder& outer)
{
    if (outer.style == 5)
        return SCellBorder{0, 0, 0};
    return outer;
}

} // namespace

std::vector<CGridStyle::SOldRange> CGridStyle::TakeRanges() const
{
    std::vector<SOldRange> ranges;
    for (int cell = 0; cell < GetCellCount(); ++cell) {
        if (!IsRangeOwner(cell))
            continue;
        SOldRange range{};
        RowColOfCell(cell, range.ownerRow, range.ownerColumn);
        RowColOfCell(SpanFirst(cell), range.firstRow, range.firstColumn);
        RowColOfCell(SpanLast(cell), range.lastRow, range.lastColumn);
        ranges.push_back(range);
    }
    return ranges;
}

void CGridStyle::LayRanges(const std::vector<SOldRange>& ranges)
{
    MakePlain();
    for (const SOldRange& r : ranges) {
        if (!InGrid(r.ownerRow, r.ownerColumn) || !InGrid(r.firstRow, r.firstColumn) ||
            !InGrid(r.lastRow, r.lastColumn) || r.firstRow > r.lastRow || r.firstColumn > r.lastColumn)
            continue;
        SetSpan(r.ownerRow, r.ownerColumn, r.firstRow, r.firstColumn, r.lastRow, r.lastColumn);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

void CGridStyle::InsertRow(int row, bool before)
{
    if (!TV_CHECK(row >= 0 && row < m_rows))
        return;
    const int n = before ? row : row + 1;
    const int neighbourOld = before ? n : n - 1; // the copied row, by its old index
    const std::vector<SOldRange> ranges = TakeRanges();
    const SSpanRect oldInterior = m_interior;

    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(m_cells.size() + static_cast<std::size_t>(m_cols));
    for (int r = 0; r <= m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (r == n)
                cells.push_back(std::make_unique<CCellStyle>(*m_cells[static_cast<std::size_t>(neighbourOld * m_cols + c)]));
            else
                cells.push_back(std::move(m_cells[static_cast<std::size_t>((r < n ? r : r - 1) * m_cols + c)]));
        }
    }
    m_cells = std::move(cells);
    m_rowFlags.insert(m_rowFlags.begin() + n, 0);
    ++m_rows;

    const int neighbourNew = before ? n + 1 : n - 1;
    if (neighbourOld >= oldInterior.top && neighbourOld <= oldInterior.bottom) {
        for (int c = oldInterior.left; c <= oldInterior.right; ++c) {
            CCellStyle& added = *m_cells[static_cast<std::size_t>(n * m_cols + c)];
            CCellStyle& neighbour = *m_cells[static_cast<std::size_t>(neighbourNew * m_cols + c)];
            if (before) {
                added.m_bottomBorder = RepeatedBorder(added.m_topBorder);
                neighbour.m_topBorder = added.m_bottomBorder;
            } else {
                added.m_topBorder = RepeatedBorder(added.m_bottomBorder);
                neighbour.m_bottomBorder = added.m_topBorder;
            }
        }
    }

    if (neighbourOld < m_interior.top)
        ++m_interior.top;
    if (m_interior.bottom >= neighbourOld)
        ++m_interior.bottom;

    std::vector<SOldRange> moved = ranges;
    for (SOldRange& r : moved) {
        for (int* index : {&r.ownerRow, &r.firstRow, &r.lastRow})
            if (*index >= n)
                ++*index;
    }
    LayRanges(moved);
}

void CGridStyle::InsertColumn(int column, bool before)
{
    if (!TV_CHECK(column >= 0 && column < m_cols))
        return;
    const int n = before ? column : column + 1;
    const int neighbourOld = before ? n : n - 1;
    const std::vector<SOldRange> ranges = TakeRanges();
    const SSpanRect oldInterior = m_interior;
    const int newCols = m_cols + 1;

    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(m_cells.size() + static_cast<std::size_t>(m_rows));
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < newCols; ++c) {
            if (c == n)
                cells.push_back(std::make_unique<CCellStyle>(*m_cells[static_cast<std::size_t>(r * m_cols + neighbourOld)]));
            else
                cells.push_back(std::move(m_cells[static_cast<std::size_t>(r * m_cols + (c < n ? c : c - 1))]));
        }
    }
    m_cells = std::move(cells);
    m_colFlags.insert(m_colFlags.begin() + n, 0);
    m_cols = newCols;

    const int neighbourNew = before ? n + 1 : n - 1;
    if (neighbourOld >= oldInterior.left && neighbourOld <= oldInterior.right) {
        for (int r = oldInterior.top; r <= oldInterior.bottom; ++r) {
            CCellStyle& added = *m_cells[static_cast<std::size_t>(r * m_cols + n)];
            CCellStyle& neighbour = *m_cells[static_cast<std::size_t>(r * m_cols + neighbourNew)];
            if (before) {
                added.m_rightBorder = RepeatedBorder(added.m_leftBorder);
                neighbour.m_leftBorder = added.m_rightBorder;
            } else {
                added.m_leftBorder = RepeatedBorder(added.m_rightBorder);
                neighbour.m_rightBorder = added.m_leftBorder;
            }
        }
    }

    if (neighbourOld < m_interior.left)
        ++m_interior.left;
    if (m_interior.right >= neighbourOld)
        ++m_interior.right;

    std::vector<SOldRange> moved = ranges;
    for (SOldRange& r : moved) {
        for (int* index : {&r.ownerColumn, &r.firstColumn, &r.lastColumn})
            if (*index >= n)
                ++*index;
    }
    LayRanges(moved);
}

bool CGridStyle::DeleteRow(int row)
{
    // A grid keeps at least one row.
    if (row < 0 || row >= m_rows || m_rows <= 1)
        return false;
    std::vector<SOldRange> ranges = TakeRanges();
    m_cells.erase(m_cells.begin() + static_cast<std::ptrdiff_t>(row) * m_cols,
                  m_cells.begin() + static_cast<std::ptrdiff_t>(row + 1) * m_cols);
    m_rowFlags.erase(m_rowFlags.begin() + row);
    --m_rows;

    if (row < m_interior.top)
        --m_interior.top;
    if (row <= m_interior.bottom)
        --m_interior.bottom;
    // The row that moved into the deleted place, or the new last row, keeps the interior.
    m_interior.top = std::min(m_interior.top, m_rows - 1);
    m_interior.bottom = std::max(m_interior.bottom, m_interior.top);

    std::erase_if(ranges, [row](const SOldRange& r) { return r.ownerRow == row; });
    for (SOldRange& r : ranges) {
        if (r.ownerRow > row)
            --r.ownerRow;
        if (r.firstRow > row)
            --r.firstRow;
        if (r.lastRow >= row)
            --r.lastRow;
    }
    LayRanges(ranges);
    return true;
}

bool CGridStyle::DeleteColumn(int column)
{
    if (column < 0 || column >= m_cols || m_cols <= 1)
        return false;
    std::vector<SOldRange> ranges = TakeRanges();
    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(m_cells.size() - static_cast<std::size_t>(m_rows));
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if (c != column)
                cells.push_back(std::move(m_cells[static_cast<std::size_t>(r * m_cols + c)]));
    m_cells = std::move(cells);
    m_colFlags.erase(m_colFlags.begin() + column);
    --m_cols;

    if (column < m_interior.left)
        --m_interior.left;
    if (column <= m_interior.right)
        --m_interior.right;
    m_interior.left = std::min(m_interior.left, m_cols - 1);
    m_interior.right = std::max(m_interior.right, m_interior.left);

    std::erase_if(ranges, [column](const SOldRange& r) { return r.ownerColumn == column; });
    for (SOldRange& r : ranges) {
        if (r.ownerColumn > column)
            --r.ownerColumn;
        if (r.firstColumn > column)
            --r.firstColumn;
        if (r.lastColumn >= column)
            --r.lastColumn;
    }
    LayRanges(ranges);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Spans

void CGridStyle::SetRangeCovered(int top, int left, int bottom, int right, bool covered)
{
    if (!TV_CHECK(InGrid(top, left) && InGrid(bottom, right) && top <= bottom && left <= right))
        return;
    for (int r = top; r <= bottom; ++r) {
        for (int c = left; c <= right; ++c) {
            const int cell = r * m_cols + c;
            m_spanFirst[static_cast<std::size_t>(cell)] = m_spanLast[static_cast<std::size_t>(cell)] =
                covered ? kCovered : cell;
        }
    }
}

void CGridStyle::SetSpan(int ownerRow, int ownerColumn, int top, int left, int bottom, int right)
{
    if (!TV_CHECK(InGrid(ownerRow, ownerColumn)))
        return;
    SetRangeCovered(top, left, bottom, right, true);
    const int owner = ownerRow * m_cols + ownerColumn;
    m_spanFirst[static_cast<std::size_t>(owner)] = top * m_cols + left;
    m_spanLast[static_cast<std::size_t>(owner)] = bottom * m_cols + right;
}

void CGridStyle::UnmergeCell(int cell)
{
    if (!IsRangeOwner(cell))
        return;
    int top, left, bottom, right;
    RowColOfCell(SpanFirst(cell), top, left);
    RowColOfCell(SpanLast(cell), bottom, right);
    SetRangeCovered(top, left, bottom, right, false);
    m_spanFirst[static_cast<std::size_t>(cell)] = m_spanLast[static_cast<std::size_t>(cell)] = cell;
}

SSpanRect CGridStyle::SpanRectOfCell(int cell) const
{
    int row = 0, column = 0;
    RowColOfCell(cell, row, column);
    if (!TV_CHECK(!IsCovered(cell)) || !IsRangeOwner(cell))
        return SSpanRect{column, row, column, row};
    SSpanRect rect;
    RowColOfCell(SpanFirst(cell), rect.top, rect.left);
    RowColOfCell(SpanLast(cell), rect.bottom, rect.right);
    return rect;
}

SSpanRect CGridStyle::UnionSpanRect(int cellA, int cellB) const
{
    const SSpanRect a = SpanRectOfCell(cellA);
    const SSpanRect b = SpanRectOfCell(cellB);
    return SSpanRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

int CGridStyle::MergeRange(int cellA, int cellB, bool merge)
{
    if (!TV_CHECK(cellA >= 0 && cellA < GetCellCount() && cellB >= 0 && cellB < GetCellCount()))
        return 0;
    // A covered cell stands for its own position here; the rectangle then grows over every
    // range it cuts, so that no range is left half inside it.
    auto rectOf = [this](int cell) {
        if (IsCovered(cell)) {
            int row = 0, column = 0;
            RowColOfCell(cell, row, column);
            return SSpanRect{column, row, column, row};
        }
        return SpanRectOfCell(cell);
    };
    const SSpanRect a = rectOf(cellA);
    const SSpanRect b = rectOf(cellB);
    SSpanRect rect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom)};
    for (bool grown = true; grown;) {
        grown = false;
        for (int cell = 0; cell < GetCellCount(); ++cell) {
            if (!IsRangeOwner(cell))
                continue;
            const SSpanRect range = SpanRectOfCell(cell);
            const bool meets = range.left <= rect.right && range.right >= rect.left && range.top <= rect.bottom &&
                               range.bottom >= rect.top;
            if (!meets)
                continue;
            const SSpanRect both{std::min(rect.left, range.left), std::min(rect.top, range.top),
                                 std::max(rect.right, range.right), std::max(rect.bottom, range.bottom)};
            if (!(both == rect)) {
                rect = both;
                grown = true;
            }
        }
    }
    for (int r = rect.top; r <= rect.bottom; ++r)
        for (int c = rect.left; c <= rect.right; ++c)
            UnmergeCell(r * m_cols + c);
    if (!merge)
        return rect.bottom * m_cols + rect.right;
    if (rect.top != rect.bottom || rect.left != rect.right)
        SetSpan(rect.top, rect.left, rect.top, rect.left, rect.bottom, rect.right);
    return rect.top * m_cols + rect.left;
}

int CGridStyle::OwnerCell(int cell) const
{
    if (!IsCovered(cell))
        return cell;
    int row = 0, column = 0;
    RowColOfCell(cell, row, column);
    for (int candidate = cell - 1; candidate >= 0; --candidate) {
        if (IsRangeOwner(candidate) && SpanRectOfCell(candidate).Contains(row, column))
            return candidate;
    }
    TV_CHECK(false);
    return cell;
}

// ---------------------------------------------------------------------------------------------
// Moving between cells and finding them

namespace {
bool IsBlank(const CCellStyle& cell) { return cell.m_field == FID_BLANK; }
} // namespace

int CGridStyle::NextVisibleCell(int cell) const
{
    const int count = GetCellCount();
    for (int step = 1; step < count; ++step) {
        const int next = (cell + step) % count;
        if (!IsCovered(next))
            return next;
    }
    return cell;
}

int CGridStyle::PrevVisibleCell(int cell) const
{
    const int count = GetCellCount();
    for (int step = 1; step < count; ++step) {
        const int previous = ((cell - step) % count + count) % count;
        if (!IsCovered(previous))
            return previous;
    }
    return cell;
}

int CGridStyle::NextFieldCell(int cell) const
{
    const int count = GetCellCount();
    for (int step = 1; step < count; ++step) {
        const int next = (cell + step) % count;
        if (!IsCovered(next) && !IsBlank(CellAt(next)))
            return next;
    }
    return cell;
}

int CGridStyle::PrevFieldCell(int cell) const
{
    const int count = GetCellCount();
    for (int step = 1; step < count; ++step) {
        const int previous = ((cell - step) % count + count) % count;
        if (!IsCovered(previous) && !IsBlank(CellAt(previous)))
            return previous;
    }
    return cell;
}

int CGridStyle::FindCellByField(int field) const
{
    for (int cell = 0; cell < GetCellCount(); ++cell)
        if (!IsCovered(cell) && CellAt(cell).m_field == field)
            return cell;
    return -1;
}

int CGridStyle::FirstFieldCellInInterior() const
{
    for (int r = m_interior.top; r <= m_interior.bottom; ++r) {
        for (int c = m_interior.left; c <= m_interior.right; ++c) {
            if (!InGrid(r, c))
                continue;
            const int cell = r * m_cols + c;
            if (!IsCovered(cell) && !IsBlank(CellAt(cell)))
                return cell;
        }
    }
    return -1;
}

bool CGridStyle::InteriorHasFieldCell() const { return FirstFieldCellInInterior() >= 0; }

int CGridStyle::FindPreferredCell(int field) const
{
    if (field >= 0) {
        if (const int cell = FindCellByField(field); cell >= 0)
            return cell;
    }
    if (const int cell = FindCellByField(FID_NAME); cell >= 0)
        return cell;
    if (const int cell = FirstFieldCellInInterior(); cell >= 0)
        return cell;
    for (int cell = 0; cell < GetCellCount(); ++cell)
        if (!IsCovered(cell) && !IsBlank(CellAt(cell)))
            return cell;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Borders

SCellBorder* CGridStyle::BorderAt(int row, int column, int side)
{
    if (!InGrid(row, column))
        return nullptr;
    return &BorderOf(*m_cells[static_cast<std::size_t>(OwnerCell(row * m_cols + column))], side);
}

void CGridStyle::SetBorder(int row, int column, int side, const SCellBorder& border)
{
    if (SCellBorder* target = BorderAt(row, column, side))
        *target = border;
}

void CGridStyle::SetRangeEdges(int cellA, int cellB, int which, COLORREF color, int penStyle, int width)
{
    if (!TV_CHECK(cellA >= 0 && cellA < GetCellCount() && cellB >= 0 && cellB < GetCellCount()))
        return;
    const SSpanRect rect = UnionSpanRect(cellA, cellB);
    const SSpanRect& in = m_interior;
    const SCellBorder border{width, penStyle, color};
    if (which & 1) {
        const bool outside = rect.top == 0 || rect.top == in.top || rect.top == in.bottom + 1;
        for (int c = rect.left; c <= rect.right; ++c) {
            SetBorder(rect.top, c, kTop, border);
            if (!outside)
                SetBorder(rect.top - 1, c, kBottom, border);
        }
    }
    if (which & 2) {
        const bool outside = rect.bottom == m_rows - 1 || rect.bottom == in.bottom || rect.bottom + 1 == in.top;
        for (int c = rect.left; c <= rect.right; ++c) {
            SetBorder(rect.bottom, c, kBottom, border);
            if (!outside)
                SetBorder(rect.bottom + 1, c, kTop, border);
        }
    }
    if (which & 4) {
        const bool outside = rect.left == 0 || rect.left == in.left || rect.left == in.right + 1;
        for (int r = rect.top; r <= rect.bottom; ++r) {
            SetBorder(r, rect.left, kLeft, border);
            if (!outside)
                SetBorder(r, rect.left - 1, kRight, border);
        }
    }
    if (which & 8) {
        const bool outside = rect.right == m_cols - 1 || rect.right == in.right || rect.right + 1 == in.left;
        for (int r = rect.top; r <= rect.bottom; ++r) {
            SetBorder(r, rect.right, kRight, border);
            if (!outside)
                SetBorder(r, rect.right + 1, kLeft, border);
        }
    }
    if (which & 0x20) {
        for (int c = rect.left + 1; c <= rect.right; ++c) {
            for (int r = rect.top; r <= rect.bottom; ++r) {
                SetBorder(r, c, kLeft, border);
                SetBorder(r, c - 1, kRight, border);
            }
        }
    }
    if (which & 0x10) {
        for (int r = rect.top + 1; r <= rect.bottom; ++r) {
            for (int c = rect.left; c <= rect.right; ++c) {
                SetBorder(r, c, kTop, border);
                SetBorder(r - 1, c, kBottom, border);
            }
        }
    }
}

void CGridStyle::ClearBordersOutsideInterior()
{
    const SCellBorder none{0, 5, 0};
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols; ++c) {
            if (m_interior.Contains(r, c))
                continue;
            CCellStyle& cell = *m_cells[static_cast<std::size_t>(r * m_cols + c)];
            cell.m_topBorder = cell.m_leftBorder = cell.m_bottomBorder = cell.m_rightBorder = none;
        }
    }
    if (!InGrid(m_interior.top, m_interior.left) || !InGrid(m_interior.bottom, m_interior.right))
        return;
    SetRangeEdges(OwnerCell(m_interior.top * m_cols + m_interior.left),
                  OwnerCell(m_interior.bottom * m_cols + m_interior.right), 15, none.color, none.style, none.width);
}
