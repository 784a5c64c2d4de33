/*
 * Edits a grid in place: inserts and deletes rows and columns, merges and splits ranges, finds
 * cells and sets borders. Inserting and deleting save the merged ranges as positions, rebuild the
 * cell vector, flags, size and interior, and lay the ranges again, in that order, because cell
 * indexes change meaning with the column count. The span maps are the only record of merging;
 * covered cells keep their own contents, which searches skip and border changes redirect to the
 * owner.
 */
#include "styles/GridStyle.h"

#include "platform/LogTarget.h"
#include "values/ProjectLocale.h"

#include <algorithm>

// A merged range by positions: its owner and its rectangle.
struct CGridStyle::SOldRange
{
    int ownerRow, ownerColumn;
    SSpanRect rect;
};

namespace {

// Sides of a cell (0 top, 1 left, 2 bottom, 3 right).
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
    // Style 5 is also what ClearBordersOutsideInterior uses for an empty border; the fields are
    // width, pen style and color.
    if (outer.style == 5)
        return SCellBorder{0, 0, 0};
    return outer;
}

// Rows and columns are edited alike: a "line" is a row or a column, "across" the other way.
// These name the parts of a rectangle and of a cell that lie along the lines.
struct SLineAxis
{
    bool columns;
    // Low and High return references, so callers shift a rectangle in place with ++axis.Low(rect).
    int& Low(SSpanRect& r) const { return columns ? r.left : r.top; }
    int& High(SSpanRect& r) const { return columns ? r.right : r.bottom; }
    int AcrossLow(const SSpanRect& r) const { return columns ? r.top : r.left; }
    int AcrossHigh(const SSpanRect& r) const { return columns ? r.bottom : r.right; }
    int SideBefore() const { return columns ? kLeft : kTop; }
    int SideAfter() const { return columns ? kRight : kBottom; }
};

} // namespace

// Must run before the size changes, since it decodes indexes with the current m_cols: cell 7 is
// row 1, column 2 with 5 columns, but row 1, column 1 with 6.
std::vector<CGridStyle::SOldRange> CGridStyle::TakeRanges() const
{
    std::vector<SOldRange> ranges;
    for (int cell = 0; cell < GetCellCount(); ++cell) {
        if (!IsRangeOwner(cell))
            continue;
        SOldRange range{};
        RowColOfCell(cell, range.ownerRow, range.ownerColumn);
        range.rect = SpanRectOfCell(cell);
        ranges.push_back(range);
    }
    return ranges;
}

void CGridStyle::LayRanges(const std::vector<SOldRange>& ranges)
{
    // Sizes both maps to the current cell count and drops the old entries, so m_cells, m_rows and
    // m_cols must already be final.
    MakePlain();
    for (const SOldRange& r : ranges) {
        const SSpanRect& rect = r.rect;
        if (!InGrid(r.ownerRow, r.ownerColumn) || !InGrid(rect.top, rect.left) || !InGrid(rect.bottom, rect.right) ||
            rect.top > rect.bottom || rect.left > rect.right)
            continue;
        // A range that has shrunk to its owner's cell alone gets equal entries here, which makes
        // it plain again.
        SetSpan(r.ownerRow, r.ownerColumn, rect.top, rect.left, rect.bottom, rect.right);
    }
}

// ---------------------------------------------------------------------------------------------
// Rows and columns

void CGridStyle::InsertRow(int row, bool before) { InsertLine(row, before, false); }
void CGridStyle::InsertColumn(int column, bool before) { InsertLine(column, before, true); }
bool CGridStyle::DeleteRow(int row) { return DeleteLine(row, false); }
bool CGridStyle::DeleteColumn(int column) { return DeleteLine(column, true); }

// Builds a new cell vector with a copy of line `index` beside the original, then adjusts flags,
// size, interior and merged ranges to match. An index outside the grid changes nothing.
void CGridStyle::InsertLine(int index, bool before, bool columns)
{
    const SLineAxis axis{columns};
    if (!TV_CHECK(index >= 0 && index < (columns ? m_cols : m_rows)))
        return;
    // n is the index of the new line. For index 2, inserting before gives n = 2 and pushes the
    // neighbour to 3; inserting after gives n = 3 and leaves the neighbour at 2.
    const int n = before ? index : index + 1;
    const int neighbourOld = before ? n : n - 1; // the copied line, by its old index
    const std::vector<SOldRange> ranges = TakeRanges();
    const SSpanRect oldInterior = m_interior;
    const int oldCols = m_cols;
    auto oldCell = [&](int line, int across) {
        return static_cast<std::size_t>(columns ? across * oldCols + line : line * oldCols + across);
    };

    // The copies are made before any cell moves.
    const int acrossCount = columns ? m_rows : m_cols;
    // The neighbour's own cells are moved as well, which leaves null pointers in m_cells, so there
    // would be nothing left to copy afterwards.
    std::vector<std::unique_ptr<CCellStyle>> copies;
    copies.reserve(static_cast<std::size_t>(acrossCount));
    for (int across = 0; across < acrossCount; ++across)
        copies.push_back(std::make_unique<CCellStyle>(*m_cells[oldCell(neighbourOld, across)]));

    const int newRows = m_rows + (columns ? 0 : 1);
    const int newCols = m_cols + (columns ? 1 : 0);
    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(static_cast<std::size_t>(newRows) * static_cast<std::size_t>(newCols));
    for (int r = 0; r < newRows; ++r) {
        for (int c = 0; c < newCols; ++c) {
            const int line = columns ? c : r;
            const int across = columns ? r : c;
            if (line == n)
                cells.push_back(std::move(copies[static_cast<std::size_t>(across)]));
            else
                cells.push_back(std::move(m_cells[oldCell(line < n ? line : line - 1, across)]));
        }
    }
    m_cells = std::move(cells);
    std::vector<std::uint16_t>& flags = columns ? m_colFlags : m_rowFlags;
    // The new line does not stretch, even when the line it copies does.
    flags.insert(flags.begin() + n, 0);
    m_rows = newRows;
    m_cols = newCols;

    // Inside the interior the line between the copies repeats the neighbour's outer border.
    SSpanRect judged = oldInterior;
    if (neighbourOld >= axis.Low(judged) && neighbourOld <= axis.High(judged)) {
        const int neighbourNew = before ? n + 1 : n - 1;
        // Cells are reached by position and not through their owners, because the span maps still
        // describe the old grid until LayRanges runs.
        auto cellAt = [&](int line, int across) -> CCellStyle& {
            return *m_cells[static_cast<std::size_t>(columns ? across * m_cols + line : line * m_cols + across)];
        };
        // For a row inserted before another, `towards` is the bottom and `away` the top. The
        // copy's top border is repeated on its bottom and on the neighbour's top, so both cells
        // hold the same border for the line they share.
        const int towards = before ? axis.SideAfter() : axis.SideBefore(); // the new cell's side facing the neighbour
        const int away = before ? axis.SideBefore() : axis.SideAfter();
        for (int across = axis.AcrossLow(oldInterior); across <= axis.AcrossHigh(oldInterior); ++across) {
            CCellStyle& added = cellAt(n, across);
            BorderOf(added, towards) = RepeatedBorder(BorderOf(added, away));
            BorderOf(cellAt(neighbourNew, across), away) = BorderOf(added, towards);
        }
    }

    if (neighbourOld < axis.Low(m_interior))
        ++axis.Low(m_interior);
    if (axis.High(m_interior) >= neighbourOld)
        ++axis.High(m_interior);

    std::vector<SOldRange> moved = ranges;
    for (SOldRange& r : moved)
        for (int* line : {columns ? &r.ownerColumn : &r.ownerRow, &axis.Low(r.rect), &axis.High(r.rect)})
            if (*line >= n)
                ++*line;
    LayRanges(moved);
}

// Takes the ranges out, keeps the cells of every other line, then moves interior and ranges up
// over the gap. Unlike InsertLine, it refuses a bad index without an assertion line.
bool CGridStyle::DeleteLine(int index, bool columns)
{
    const SLineAxis axis{columns};
    const int lines = columns ? m_cols : m_rows;
    // A grid keeps at least one row and one column.
    if (index < 0 || index >= lines || lines <= 1)
        return false;
    std::vector<SOldRange> ranges = TakeRanges();
    std::vector<std::unique_ptr<CCellStyle>> cells;
    cells.reserve(m_cells.size());
    for (int r = 0; r < m_rows; ++r)
        for (int c = 0; c < m_cols; ++c)
            if ((columns ? c : r) != index)
                cells.push_back(std::move(m_cells[static_cast<std::size_t>(r * m_cols + c)]));
    // The cells of the deleted line stayed in the old vector and are destroyed with it here.
    m_cells = std::move(cells);
    std::vector<std::uint16_t>& flags = columns ? m_colFlags : m_rowFlags;
    flags.erase(flags.begin() + index);
    (columns ? m_cols : m_rows) -= 1;

    int& low = axis.Low(m_interior);
    int& high = axis.High(m_interior);
    if (index < low)
        --low;
    if (index <= high)
        --high;
    // The line that moved into the deleted place, or the new last line, keeps the interior.
    low = std::min(low, lines - 2);
    high = std::max(high, low);

    // A range whose owner lay in the deleted line goes; a range over it shrinks.
    std::erase_if(ranges, [&](const SOldRange& r) { return (columns ? r.ownerColumn : r.ownerRow) == index; });
    for (SOldRange& r : ranges) {
        int& owner = columns ? r.ownerColumn : r.ownerRow;
        if (owner > index)
            --owner;
        if (axis.Low(r.rect) > index)
            --axis.Low(r.rect);
        if (axis.High(r.rect) >= index)
            --axis.High(r.rect);
    }
    LayRanges(ranges);
    return true;
}

// ---------------------------------------------------------------------------------------------
// Spans

void CGridStyle::SetRangeCovered(int top, int left, int bottom, int right, bool covered)
{
    // Existing ranges are not looked at, so the rectangle should not cut one; MergeRange grows its
    // rectangle first for that reason.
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
    // Covering comes first because it also marks the owner, whose entries are then put back. For
    // row 1, columns 1 to 3 of 5 columns, cells 6 to 8 are covered, then cell 6 gets 6 and 8.
    SetRangeCovered(top, left, bottom, right, true);
    const int owner = ownerRow * m_cols + ownerColumn;
    m_spanFirst[static_cast<std::size_t>(owner)] = top * m_cols + left;
    m_spanLast[static_cast<std::size_t>(owner)] = bottom * m_cols + right;
}

// Only the owner can release its range; for a plain or covered cell nothing happens.
void CGridStyle::UnmergeCell(int cell)
{
    if (!IsRangeOwner(cell))
        return;
    int top, left, bottom, right;
    RowColOfCell(SpanFirst(cell), top, left);
    RowColOfCell(SpanLast(cell), bottom, right);
    SetRangeCovered(top, left, bottom, right, false);
    // Needed for an owner outside its own rectangle, which SetSpan accepts; inside it the call
    // above has already made the cell plain.
    m_spanFirst[static_cast<std::size_t>(cell)] = m_spanLast[static_cast<std::size_t>(cell)] = cell;
}

SSpanRect CGridStyle::SpanRectOfCell(int cell) const
{
    int row = 0, column = 0;
    RowColOfCell(cell, row, column);
    // SSpanRect begins with left, so the column comes before the row.
    if (!TV_CHECK(!IsCovered(cell)) || !IsRangeOwner(cell))
        return SSpanRect{column, row, column, row};
    SSpanRect rect;
    RowColOfCell(SpanFirst(cell), rect.top, rect.left);
    RowColOfCell(SpanLast(cell), rect.bottom, rect.right);
    return rect;
}

// Takes just the smallest rectangle around both spans; unlike MergeRange it does not grow over
// other ranges it cuts.
SSpanRect CGridStyle::UnionSpanRect(int cellA, int cellB) const
{
    const SSpanRect a = SpanRectOfCell(cellA);
    const SSpanRect b = SpanRectOfCell(cellB);
    return SSpanRect{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                     std::max(a.bottom, b.bottom)};
}

// Finds the full rectangle first, then makes everything in it plain, and only then lays the single
// new range, so no old entries are left under it.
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
    // Passes repeat until one changes nothing, since growth can reach a range already passed. With
    // 5 columns, cells 5 and 15 give rows 1 to 3 of column 0. A range over row 2, columns 0 to 3
    // widens that to column 3, and the next pass then meets a range in column 3, rows 0 to 1,
    // whose owner, cell 3, had been skipped. The result is rows 0 to 3, columns 0 to 3.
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
    // A rectangle of one cell stays plain; a range needs at least two.
    if (rect.top != rect.bottom || rect.left != rect.right)
        SetSpan(rect.top, rect.left, rect.top, rect.left, rect.bottom, rect.right);
    return rect.top * m_cols + rect.left;
}

// Searches backwards because the top-left owner has a lower index than the cells it covers. With 5
// columns, cell 13 is row 2, column 3; the search reaches cell 6, whose range over rows 1 to 2,
// columns 1 to 3 contains it.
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
    // Reached when a cell was marked by SetRangeCovered but no range contains it.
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
    // Tries each other cell once, so it ends even when all are covered. On an empty grid the loop
    // does not run, which also avoids the division by zero.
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
        // The remainder of a negative number is negative in C++, hence the added count: from cell
        // 0 of 15, -1 becomes 14, and from cell 5 two steps back 3 + 15 = 18 becomes 3.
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

// A covered cell may still hold the field, but it is not displayed and so does not count.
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
            // m_interior is a public member and can reach outside the grid; such positions are
            // skipped.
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
    // A field that was asked for but not found falls through to here, just like a negative one.
    if (const int cell = FindCellByField(FID_NAME); cell >= 0)
        return cell;
    if (const int cell = FirstFieldCellInInterior(); cell >= 0)
        return cell;
    // The interior has no field cell at this point, so a hit lies outside it.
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
    // A covered cell answers with its owner's border, so a change made anywhere in a range lands
    // on the owner.
    return &BorderOf(*m_cells[static_cast<std::size_t>(OwnerCell(row * m_cols + column))], side);
}

void CGridStyle::SetBorder(int row, int column, int side, const SCellBorder& border)
{
    if (SCellBorder* target = BorderAt(row, column, side))
        *target = border;
}

// The line between two cells is stored twice, once on each cell, so both sides are set. The
// exception is a line on the interior's edge or the grid's, where only the rectangle's own side
// changes.
void CGridStyle::SetRangeEdges(int cellA, int cellB, int which, COLORREF color, int penStyle, int width)
{
    if (!TV_CHECK(cellA >= 0 && cellA < GetCellCount() && cellB >= 0 && cellB < GetCellCount()))
        return;
    const SSpanRect rect = UnionSpanRect(cellA, cellB);
    const SSpanRect& in = m_interior;
    const SCellBorder border{width, penStyle, color};
    if (which & 1) {
        // With interior rows 1 to 3, a rectangle starting at row 1 or row 4 sets its own top
        // alone; one starting at row 2 also sets the bottom of row 1.
        const bool outside = rect.top == 0 || rect.top == in.top || rect.top == in.bottom + 1;
        for (int c = rect.left; c <= rect.right; ++c) {
            SetBorder(rect.top, c, kTop, border);
            if (!outside)
                SetBorder(rect.top - 1, c, kBottom, border);
        }
    }
    if (which & 2) {
        // The mirror case: with the same interior, bottoms at row 3 and row 0 leave the row below
        // untouched.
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
        // Starts at the second column, so a rectangle one column wide has no inner vertical line;
        // the horizontal case below does the same with rows.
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
    // An empty or misplaced interior has no corner cells to pass on, so only the first step
    // applies.
    if (!InGrid(m_interior.top, m_interior.left) || !InGrid(m_interior.bottom, m_interior.right))
        return;
    // SpanRectOfCell asserts on covered cells, so the corners are replaced by their owners. 15 is
    // 1 + 2 + 4 + 8, the four outer edges without the inner lines.
    SetRangeEdges(OwnerCell(m_interior.top * m_cols + m_interior.left),
                  OwnerCell(m_interior.bottom * m_cols + m_interior.right), 15, none.color, none.style, none.width);
}
