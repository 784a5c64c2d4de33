/*
 * Sizes a box's rows and columns from the contents of its cells, places the cells and draws them
 * in passes. Widths and heights are kept by the caller and passed in, while the grid holds the
 * cells, merges, stretch flags and core range. Row heights depend on the widths, so
 * MeasureColumnWidths comes first. GetBoxRect then adds the outline's margins to the tracks next
 * to the core, and PlaceCell takes them off again when drawing. Cells are numbered row by row:
 * index = row * columns + column.
 */
#include "chartctl/Grid.h"

#include <climits>

namespace vandrel {

// Raises the smallest sizes first, so that the tracks become more equal as they grow. Sizes 10,
// 20, 50 with extra 30: the first rises to 20 and costs 10, then the two at 20 share the other 20,
// giving 30, 30, 50. A range that is reversed or outside `sizes` changes nothing.
void GrowSizes(int first, int last, int extra, std::vector<int>& sizes, const std::vector<std::uint16_t>& flags)
{
    if (first < 0 || last >= static_cast<int>(sizes.size()) || first > last)
        return;
    // A single track takes the whole amount, whether it is flagged to stretch or not.
    if (first == last) {
        sizes[static_cast<size_t>(first)] += extra;
        return;
    }
    std::vector<int> candidates;
    for (int i = first; i <= last; ++i)
        if (static_cast<size_t>(i) < flags.size() && (flags[static_cast<size_t>(i)] & 1))
            candidates.push_back(i);
    // Bit 0 of a flag marks a track that stretches. When none in the range has it, all of them
    // share the growth.
    if (candidates.empty())
        for (int i = first; i <= last; ++i)
            candidates.push_back(i);
    while (extra > 0) {
        int m = INT_MAX, k = 0;
        for (int i : candidates)
            m = std::min(m, sizes[static_cast<size_t>(i)]);
        for (int i : candidates)
            k += sizes[static_cast<size_t>(i)] == m;
        // The next size above the smallest, or INT_MAX when all candidates are equal.
        int n = INT_MAX;
        for (int i : candidates)
            if (sizes[static_cast<size_t>(i)] > m)
                n = std::min(n, sizes[static_cast<size_t>(i)]);
        // Either the candidates are level or `extra` cannot lift all k smallest ones to n. The
        // product is formed in long long because it could overflow int; in the other branch it is
        // known to be no more than `extra`.
        if (n == INT_MAX || static_cast<long long>(extra) < static_cast<long long>(n - m) * k) {
            int left = k;
            for (int i : candidates) {
                if (sizes[static_cast<size_t>(i)] != m)
                    continue;
                // Dividing what is left by the tracks still to serve spreads the rounding and
                // loses no unit: 10 over three tracks gives 3, 3 and 4.
                int share = extra / left;
                sizes[static_cast<size_t>(i)] += share;
                extra -= share;
                --left;
            }
            extra = 0;
        } else {
            for (int i : candidates)
                if (sizes[static_cast<size_t>(i)] == m)
                    sizes[static_cast<size_t>(i)] = n;
            extra -= (n - m) * k;
        }
    }
}

void ShrinkSizes(int first, int last, int amount, std::vector<int>& sizes, const std::vector<std::uint16_t>& flags)
{
    if (first < 0 || last >= static_cast<int>(sizes.size()) || first > last)
        return;
    if (first == last) {
        sizes[static_cast<size_t>(first)] -= amount;
        return;
    }
    // Empties tracks in order from the first, each down to 0 before the next one is touched. The
    // flagged ones go first, then the rest. Sizes 30, 40, 20 with only the middle one flagged and
    // an amount of 50: the middle one drops to 0 and the first to 20. What remains when all are 0
    // is dropped.
    auto take = [&](bool onlyFlagged) {
        for (int i = first; i <= last && amount > 0; ++i) {
            if (onlyFlagged && !(static_cast<size_t>(i) < flags.size() && (flags[static_cast<size_t>(i)] & 1)))
                continue;
            int& size = sizes[static_cast<size_t>(i)];
            if (size >= amount) {
                size -= amount;
                amount = 0;
            } else {
                amount -= size;
                size = 0;
            }
        }
    };
    take(true);
    take(false);
}

// Sets every flagged track to the largest size among them; with fewer than two there is nothing to
// match.
void EqualiseStretched(std::vector<int>& sizes, const std::vector<std::uint16_t>& flags)
{
    int count = 0, largest = 0;
    for (size_t i = 0; i < sizes.size() && i < flags.size(); ++i)
        if (flags[i] & 1) {
            ++count;
            largest = std::max(largest, sizes[i]);
        }
    if (count < 2)
        return;
    for (size_t i = 0; i < sizes.size() && i < flags.size(); ++i)
        if (flags[i] & 1)
            sizes[i] = largest;
}

CGrid::CGrid()
{
    ResetGrid();
}

// Starts the grid afresh: cell objects that still fit are kept but reset, and stretch flags and
// merges are lost. Negative counts are taken as 0.
void CGrid::SetGridSize(int rows, int columns)
{
    rows = std::max(rows, 0);
    columns = std::max(columns, 0);
    m_rows = rows;
    m_columns = columns;
    // The core range includes its last row and column, so a grid with no columns gets -1 here and
    // loops over the core do not run.
    m_coreRange = CellSpan{0, 0, columns - 1, rows - 1};
    size_t count = static_cast<size_t>(rows) * static_cast<size_t>(columns);
    m_cells.resize(count);
    for (auto& cell : m_cells) {
        // Growing m_cells adds null pointers, so the new places need a cell before the reset.
        if (!cell)
            cell = std::make_unique<CCell>();
        cell->Reset();
    }
    m_rowFlags.assign(static_cast<size_t>(rows), 0);
    m_columnFlags.assign(static_cast<size_t>(columns), 0);
    // Must follow the resize of m_cells, which gives the merge tables their length.
    ClearMerges();
}

void CGrid::ResetGrid()
{
    SetGridSize(1, 1);
    // SetGridSize has just cleared the flags, so the single row and column are marked as
    // stretching only now.
    m_rowFlags[0] = 1;
    m_columnFlags[0] = 1;
    m_diagonalMarks = 0;
    m_network = 0;
}

void CGrid::SetRowStretch(int row, bool flag)
{
    if (row >= 0 && row < m_rows)
        m_rowFlags[static_cast<size_t>(row)] = flag ? (m_rowFlags[static_cast<size_t>(row)] | 1) : (m_rowFlags[static_cast<size_t>(row)] & ~1);
}

void CGrid::SetColumnStretch(int column, bool flag)
{
    if (column >= 0 && column < m_columns)
        m_columnFlags[static_cast<size_t>(column)] = flag ? (m_columnFlags[static_cast<size_t>(column)] | 1) : (m_columnFlags[static_cast<size_t>(column)] & ~1);
}

void CGrid::MergeCells(int ownerRow, int ownerColumn, int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    auto inside = [this](int r, int c) { return r >= 0 && c >= 0 && r < m_rows && c < m_columns; };
    if (!inside(ownerRow, ownerColumn) || !inside(firstRow, firstColumn) || !inside(lastRow, lastColumn))
        return;
    // The whole range is marked as covered before the owner gets its span, because the owner may
    // lie within the range and would otherwise be covered too. With 4 columns, merging rows 0 to 1
    // and columns 1 to 2 stores start 1 and end 1 * 4 + 2 = 6.
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstColumn; c <= lastColumn; ++c) {
            size_t i = static_cast<size_t>(r * m_columns + c);
            m_mergeStart[i] = kCovered;
            m_mergeEnd[i] = kCovered;
        }
    size_t owner = static_cast<size_t>(ownerRow * m_columns + ownerColumn);
    m_mergeStart[owner] = static_cast<std::uint32_t>(firstRow * m_columns + firstColumn);
    m_mergeEnd[owner] = static_cast<std::uint32_t>(lastRow * m_columns + lastColumn);
}

void CGrid::ClearMerges()
{
    m_mergeStart.resize(m_cells.size());
    m_mergeEnd.resize(m_cells.size());
    // An unmerged cell starts and ends at its own index, which is how IsMergeOwner tells it from
    // an owner.
    for (size_t i = 0; i < m_cells.size(); ++i)
        m_mergeStart[i] = m_mergeEnd[i] = static_cast<std::uint32_t>(i);
}

// There is always a cell to return: an index out of range gives cell 0, and an empty grid first
// becomes 1 by 1.
CCell& CGrid::CellAt(int index)
{
    if (m_cells.empty())
        SetGridSize(1, 1);
    if (index < 0 || index >= CellCount())
        index = 0;
    return *m_cells[static_cast<size_t>(index)];
}

const CCell& CGrid::CellAt(int index) const
{
    return const_cast<CGrid*>(this)->CellAt(index);
}

// The index must be valid, as it is not checked here. A cell merged only with itself does not
// count as an owner.
bool CGrid::IsMergeOwner(int index) const
{
    size_t i = static_cast<size_t>(index);
    return m_mergeStart[i] != kCovered && (m_mergeStart[i] != i || m_mergeEnd[i] != i);
}

CellSpan CGrid::GetCellSpan(int index) const
{
    // The lower limit of 1 avoids a division by zero in a grid without columns. The range test
    // that follows must come before IsMergeOwner, which reads the tables unchecked.
    int row = index / std::max(m_columns, 1), column = index % std::max(m_columns, 1);
    if (index < 0 || index >= CellCount() || !IsMergeOwner(index))
        return CellSpan{column, row, column, row};
    int start = static_cast<int>(m_mergeStart[static_cast<size_t>(index)]);
    int end = static_cast<int>(m_mergeEnd[static_cast<size_t>(index)]);
    // Undoes the numbering: with 4 columns, start 1 and end 6 give columns 1 to 2 and rows 0 to 1.
    return CellSpan{start % m_columns, start / m_columns, end % m_columns, end / m_columns};
}

int CGrid::SumWidths(const std::vector<int>& widths) const
{
    int sum = 0;
    for (int w : widths)
        sum += w;
    return sum;
}

int CGrid::SumCoreWidths(const std::vector<int>& widths) const
{
    int sum = 0;
    for (int c = m_coreRange.firstColumn; c <= m_coreRange.lastColumn && c < static_cast<int>(widths.size()); ++c)
        sum += widths[static_cast<size_t>(c)];
    return sum;
}

int CGrid::SumCoreHeights(const std::vector<int>& heights) const
{
    int sum = 0;
    for (int r = m_coreRange.firstRow; r <= m_coreRange.lastRow && r < static_cast<int>(heights.size()); ++r)
        sum += heights[static_cast<size_t>(r)];
    return sum;
}

namespace {
// Both ends are included and cut to the vector. A `last` of -1 gives 0, which puts the left edge
// of column 0 at x itself.
int SumRange(const std::vector<int>& v, int first, int last)
{
    int sum = 0;
    for (int i = std::max(first, 0); i <= last && i < static_cast<int>(v.size()); ++i)
        sum += v[static_cast<size_t>(i)];
    return sum;
}
} // namespace

RectI CGrid::GetCellRect(int index, int x, int y, const std::vector<int>& widths, const std::vector<int>& heights) const
{
    if (index < 0 || index >= CellCount() || IsCovered(index))
        return {};
    CellSpan span = GetCellSpan(index);
    int left = x + SumRange(widths, 0, span.firstColumn - 1);
    int top = y + SumRange(heights, 0, span.firstRow - 1);
    int right = x + SumRange(widths, 0, span.lastColumn);
    int bottom = y + SumRange(heights, 0, span.lastRow);
    return RectI{left, top, right, bottom};
}

// Running sums, so that an edge is looked up instead of added up anew for each cell: widths 10,
// 20, 5 become 0, 10, 30, 35. They are a snapshot and do not follow later changes of the sizes.
CGrid::Edges::Edges(const std::vector<int>& widths, const std::vector<int>& heights)
{
    auto sums = [](const std::vector<int>& sizes, std::vector<int>& out) {
        out.assign(sizes.size() + 1, 0);
        for (size_t i = 0; i < sizes.size(); ++i)
            out[i + 1] = out[i] + sizes[i];
    };
    sums(widths, left);
    sums(heights, top);
}

// An index past the end gives the total, and one at or below 0 gives 0.
int CGrid::Edges::Before(const std::vector<int>& sums, int index)
{
    if (index <= 0)
        return 0;
    return sums[std::min(static_cast<size_t>(index), sums.size() - 1)];
}

RectI CGrid::CellRect(const Edges& edges, int index, int x, int y) const
{
    if (index < 0 || index >= CellCount() || IsCovered(index))
        return {};
    CellSpan span = GetCellSpan(index);
    // The right and bottom edges ask for the track after the last one, since Before sums only the
    // tracks in front of an index.
    return RectI{x + Edges::Before(edges.left, span.firstColumn), y + Edges::Before(edges.top, span.firstRow),
                 x + Edges::Before(edges.left, span.lastColumn + 1), y + Edges::Before(edges.top, span.lastRow + 1)};
}

RectI CGrid::GetCoreRect(int x, int y, const std::vector<int>& widths, const std::vector<int>& heights) const
{
    int left = x + SumRange(widths, 0, m_coreRange.firstColumn - 1);
    int top = y + SumRange(heights, 0, m_coreRange.firstRow - 1);
    return RectI{left, top, left + SumCoreWidths(widths), top + SumCoreHeights(heights)};
}

// Turns the outline's margins into space around the core. A margin goes into the neighbouring
// track outside the core if there is one, and otherwise sticks out of the returned rectangle. With
// a left margin of 8, a 30 wide column before the core becomes 38 and the left edge stays 0;
// without such a column the left edge is -8. Each call adds the margins again, so it belongs once
// after each measuring.
RectI CGrid::GetBoxRect(const CBorder& outline, const CStyleSet& styles, std::vector<int>& widths,
                        std::vector<int>& heights) const
{
    RectI core{0, 0, SumCoreWidths(widths), SumCoreHeights(heights)};
    OutlineMargins m = outline.GetOutlineMargins(core, styles.m_unitsPerInch);
    auto spend = [](std::vector<int>& v, int index, int& margin) {
        if (index >= 0 && index < static_cast<int>(v.size())) {
            v[static_cast<size_t>(index)] += margin;
            margin = 0;
        }
    };
    if (m_coreRange.firstColumn > 0)
        spend(widths, m_coreRange.firstColumn - 1, m.left);
    if (m_coreRange.firstRow > 0)
        spend(heights, m_coreRange.firstRow - 1, m.top);
    if (m_coreRange.lastColumn + 1 < m_columns)
        spend(widths, m_coreRange.lastColumn + 1, m.right);
    if (m_coreRange.lastRow + 1 < m_rows)
        spend(heights, m_coreRange.lastRow + 1, m.bottom);
    // SumWidths merely adds up a vector, so it serves for the heights too. Margins already spent
    // are 0 by now and do not count twice.
    return RectI{-m.left, -m.top, SumWidths(widths) + m.right, SumWidths(heights) + m.bottom};
}

void CGrid::MeasureColumnWidths(DeviceContext& dc, CStyleSet& styles, std::string_view text, std::vector<int>& widths,
                                int& overflowLeft, int& overflowRight, int& overflowCentre) const
{
    overflowLeft = overflowRight = overflowCentre = 0;
    std::vector<int> cellSizes(m_cells.size(), 0);
    const std::vector<std::string_view> parts = TextParts(text);
    // Goes font by font, so that each font is selected once for all of its cells. A cell whose
    // font index is out of range is measured with font 0.
    for (int f = 0; f < styles.FontCount(); ++f) {
        CFontSpec& font = styles.FontAt(f);
        const tvplatform::Font* previous = dc.SelectFont(font.GdiFont() ? font.GdiFont() : dc.SelectedFont());
        for (int i = 0; i < CellCount(); ++i) {
            const CCell& cell = *m_cells[static_cast<size_t>(i)];
            int fontIndex = cell.m_fontIndex < styles.FontCount() && cell.m_fontIndex >= 0 ? cell.m_fontIndex : 0;
            if (fontIndex != f)
                continue;
            int w = IsCovered(i) ? 0 : cell.MeasureCellWidth(dc, styles, PartAt(parts, cell.m_partNumber));
            cellSizes[static_cast<size_t>(i)] = w;
            // Such a cell also reports its width as overflow, on the side given by its alignment:
            // 0 is left, 2 is right and other values are centre. Each side keeps its largest
            // width.
            if (cell.m_barEdge == 5 && w > 0) {
                int& overflow = cell.m_horzAlign == 0 ? overflowLeft : cell.m_horzAlign == 2 ? overflowRight : overflowCentre;
                overflow = std::max(overflow, w);
            }
        }
        dc.SelectFont(previous);
    }
    ResolveSizes(cellSizes, widths, false);
}

void CGrid::MeasureRowHeights(DeviceContext& dc, CStyleSet& styles, std::string_view text,
                              const std::vector<int>& widths, std::vector<int>& heights) const
{
    std::vector<int> cellSizes(m_cells.size(), 0);
    const std::vector<std::string_view> parts = TextParts(text);
    for (int f = 0; f < styles.FontCount(); ++f) {
        CFontSpec& font = styles.FontAt(f);
        const tvplatform::Font* previous = dc.SelectFont(font.GdiFont() ? font.GdiFont() : dc.SelectedFont());
        for (int i = 0; i < CellCount(); ++i) {
            const CCell& cell = *m_cells[static_cast<size_t>(i)];
            int fontIndex = cell.m_fontIndex < styles.FontCount() && cell.m_fontIndex >= 0 ? cell.m_fontIndex : 0;
            if (fontIndex != f)
                continue;
            // The width that the text may use, passed only for uncovered cells of kind 1 in an
            // unrotated font; the others get 0. A merged cell may use the sum of its columns,
            // which is why the widths must be final before this runs.
            int available = 0;
            if (cell.m_kind == 1 && font.RotationClass() == 0 && !IsCovered(i)) {
                CellSpan span = GetCellSpan(i);
                available = SumRange(widths, span.firstColumn, span.lastColumn);
            }
            cellSizes[static_cast<size_t>(i)] = cell.MeasureCellHeight(dc, styles, PartAt(parts, cell.m_partNumber), available);
        }
        dc.SelectFont(previous);
    }
    ResolveSizes(cellSizes, heights, true);
}

// Single cells set each track's size first; merged cells then add only what their span still
// lacks. A merged cell needing 100 over unflagged columns of 30 and 40 lacks 30, and both columns
// end at 50. Doing the merged cells first would enlarge tracks that the single cells widen anyway.
void CGrid::ResolveSizes(const std::vector<int>& cellSizes, std::vector<int>& sizes, bool rows) const
{
    int count = rows ? m_rows : m_columns;
    const auto& flags = rows ? m_rowFlags : m_columnFlags;
    sizes.assign(static_cast<size_t>(count), 0);
    if (rows && m_network && m_rows == 3)
        sizes[1] = 18;
    for (int i = 0; i < CellCount(); ++i) {
        if (IsCovered(i) || IsMergeOwner(i))
            continue;
        int index = rows ? i / m_columns : i % m_columns;
        sizes[static_cast<size_t>(index)] = std::max(sizes[static_cast<size_t>(index)], cellSizes[static_cast<size_t>(i)]);
    }
    bool marked = false;
    for (int i = 0; i < CellCount(); ++i) {
        if (!IsMergeOwner(i))
            continue;
        CellSpan span = GetCellSpan(i);
        int first = rows ? span.firstRow : span.firstColumn;
        int last = rows ? span.lastRow : span.lastColumn;
        // Summed anew for each merged cell, so growth made for an earlier one counts towards spans
        // that share its tracks.
        int have = SumRange(sizes, first, last);
        int need = cellSizes[static_cast<size_t>(i)];
        if (need > have)
            GrowSizes(first, last, need - have, sizes, flags);
        const CCell& cell = *m_cells[static_cast<size_t>(i)];
        if (rows && m_network && span.lastRow > span.firstRow && cell.m_partNumber >= 0 && cell.m_vertAlign == 1)
            marked = true;
    }
    // Done after all merged cells, because growth for a later one could make the rows unequal
    // again.
    if (marked)
        EqualiseStretched(sizes, flags);
}

void CGrid::GrowCore(int extra, std::vector<int>& sizes, bool rows) const
{
    if (rows)
        GrowSizes(m_coreRange.firstRow, m_coreRange.lastRow, extra, sizes, m_rowFlags);
    else
        GrowSizes(m_coreRange.firstColumn, m_coreRange.lastColumn, extra, sizes, m_columnFlags);
}

void CGrid::GrowCoreTo(int total, std::vector<int>& sizes, bool rows) const
{
    int current = rows ? SumCoreHeights(sizes) : SumCoreWidths(sizes);
    if (total > current)
        GrowCore(total - current, sizes, rows);
}

void CGrid::ShrinkCore(int amount, std::vector<int>& sizes, bool rows) const
{
    if (rows)
        ShrinkSizes(m_coreRange.firstRow, m_coreRange.lastRow, amount, sizes, m_rowFlags);
    else
        ShrinkSizes(m_coreRange.firstColumn, m_coreRange.lastColumn, amount, sizes, m_columnFlags);
}

// Only ever enlarges. An unmerged cell raises its own row and column to the given size, while a
// merged one spreads what is lacking over its span by the stretch flags.
void CGrid::SetCellSize(int index, int width, int height, std::vector<int>& widths, std::vector<int>& heights) const
{
    if (index < 0 || index >= CellCount() || IsCovered(index))
        return;
    CellSpan span = GetCellSpan(index);
    if (!IsMergeOwner(index)) {
        if (span.firstColumn < static_cast<int>(widths.size()))
            widths[static_cast<size_t>(span.firstColumn)] = std::max(widths[static_cast<size_t>(span.firstColumn)], width);
        if (span.firstRow < static_cast<int>(heights.size()))
            heights[static_cast<size_t>(span.firstRow)] = std::max(heights[static_cast<size_t>(span.firstRow)], height);
        return;
    }
    int haveW = SumRange(widths, span.firstColumn, span.lastColumn);
    if (width > haveW)
        GrowSizes(span.firstColumn, span.lastColumn, width - haveW, widths, m_columnFlags);
    int haveH = SumRange(heights, span.firstRow, span.lastRow);
    if (height > haveH)
        GrowSizes(span.firstRow, span.lastRow, height - haveH, heights, m_rowFlags);
}

// Works out where a cell is drawn and which of its sides have lines. False means that there is
// nothing to draw; `rect` may have been changed by then, but `sideFlags` has not.
bool CGrid::PlaceCell(int index, int x, int y, const Edges& edges, const OutlineMargins& m, bool applySides,
                      RectI& rect, int& sideFlags) const
{
    const CCell& cell = *m_cells[static_cast<size_t>(index)];
    // Cells with a part number below -1 consist of lines alone and are left to DrawSpecialCells.
    if (cell.m_partNumber < -1)
        return false;
    rect = CellRect(edges, index, x, y);
    // A cell of this bar edge may have no width of its own; one unit keeps it from being dropped
    // as empty.
    if (rect.Width() == 0 && cell.m_barEdge == 5 && rect.Height() > 0)
        rect.right = rect.left + 1;
    if (rect.IsEmpty())
        return false;
    CellSpan span = GetCellSpan(index);
    const CellSpan& core = m_coreRange;
    // Cells that border on the core give back the margin that GetBoxRect put into their track: the
    // column widened from 30 to 38 is drawn 30 wide, and the outline takes the other 8. A merged
    // cell reaching into the core meets none of these conditions on that axis.
    if (span.lastColumn == core.firstColumn - 1)
        rect.right -= m.left;
    if (span.firstColumn == core.lastColumn + 1)
        rect.left += m.right;
    if (span.lastRow == core.firstRow - 1)
        rect.bottom -= m.top;
    if (span.firstRow == core.lastRow + 1)
        rect.top += m.bottom;
    sideFlags = kSideAll;
    if (applySides) {
        // Together the two blocks strip only the core's corner cells of their outer sides. In a 3
        // by 3 core the top left cell loses left and top, while the cell below it keeps its left
        // side because it touches neither the first nor the last row. A core of one cell loses all
        // four.
        if (span.firstRow == core.firstRow || span.lastRow == core.lastRow) {
            if (span.firstColumn == core.firstColumn)
                sideFlags &= ~kSideLeft;
            if (span.lastColumn == core.lastColumn)
                sideFlags &= ~kSideRight;
        }
        if (span.firstColumn == core.firstColumn || span.lastColumn == core.lastColumn) {
            if (span.firstRow == core.firstRow)
                sideFlags &= ~kSideTop;
            if (span.lastRow == core.lastRow)
                sideFlags &= ~kSideBottom;
        }
    }
    return true;
}

// Draws only the cells that use `fontIndex`, so a full picture takes one call for each font in
// use. Cells with an invalid index belong to font 0, just as when measuring.
void CGrid::DrawCellsPass(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                          const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                          int itemWidth, bool clip, Pass pass, const DrawnRows* band) const
{
    const Edges edges(widths, heights);
    RectI core = GetCoreRect(0, 0, widths, heights);
    // Depends on the core's size alone. GetBoxRect changes only tracks outside the core, so the
    // margins come out the same here as when they were added.
    OutlineMargins m = outline.GetOutlineMargins(core, styles.m_unitsPerInch);
    bool applySides = outline.m_shape == 1 || outline.m_shape == 2 || outline.m_shape == 4;
    CFontSpec& font = styles.FontAt(fontIndex);
    const tvplatform::Font* previous = dc.SelectFont(font.GdiFont() ? font.GdiFont() : dc.SelectedFont());
    for (int i = 0; i < CellCount(); ++i) {
        const CCell& cell = *m_cells[static_cast<size_t>(i)];
        int cellFont = cell.m_fontIndex >= 0 && cell.m_fontIndex < styles.FontCount() ? cell.m_fontIndex : 0;
        if (cellFont != fontIndex)
            continue;
        RectI rect;
        int flags = 0;
        if (OutsideBand(CellRect(edges, i, x, y), band) || !PlaceCell(i, x, y, edges, m, applySides, rect, flags))
            continue;
        if (pass == Pass::Full)
            cell.DrawCellGdi(dc, styles, rect, text, flags, itemWidth, clip);
        else
            cell.DrawCellTextLayer(dc, styles, rect, text, flags, itemWidth, clip);
    }
    dc.SelectFont(previous);
}

void CGrid::DrawCellsGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                         const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                         int itemWidth, bool clip) const
{
    DrawCellsPass(dc, styles, fontIndex, text, x, y, widths, heights, outline, itemWidth, clip, Pass::Full, nullptr);
}

void CGrid::DrawCellTextGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                            const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                            int itemWidth, bool clip, const DrawnRows* band) const
{
    DrawCellsPass(dc, styles, fontIndex, text, x, y, widths, heights, outline, itemWidth, clip, Pass::Text, band);
}

void CGrid::DrawCellFillsGdi(DeviceContext& dc, CStyleSet& styles, int x, int y, const std::vector<int>& widths,
                             const std::vector<int>& heights, const CBorder& outline, const DrawnRows* band) const
{
    const Edges edges(widths, heights);
    RectI core = GetCoreRect(0, 0, widths, heights);
    OutlineMargins m = outline.GetOutlineMargins(core, styles.m_unitsPerInch);
    bool applySides = outline.m_shape == 1 || outline.m_shape == 2 || outline.m_shape == 4;
    for (int i = 0; i < CellCount(); ++i) {
        const CCell& cell = *m_cells[static_cast<size_t>(i)];
        // This colour value marks a cell without a fill. Fills need no font, so one call covers
        // the cells of every font.
        if (cell.m_backColor == 0xFFFFFFFFu || OutsideBand(CellRect(edges, i, x, y), band))
            continue;
        RectI rect;
        int flags = 0;
        if (cell.m_partNumber < -1) {
            // Line-only cells are drawn one unit inside their rectangle (DrawSpecialCells).
            rect = CellRect(edges, i, x, y);
            if (rect.IsEmpty())
                continue;
            rect.right -= 1;
            rect.bottom -= 1;
        } else if (!PlaceCell(i, x, y, edges, m, applySides, rect, flags)) {
            continue;
        }
        cell.DrawCellFillGdi(dc, styles, rect);
    }
}

void CGrid::DrawSpecialCells(DeviceContext& dc, CStyleSet& styles, int x, int y, const std::vector<int>& widths,
                             const std::vector<int>& heights, const DrawnRows* band)
{
    const Edges edges(widths, heights);
    for (int i = 0; i < CellCount(); ++i) {
        CCell& cell = *m_cells[static_cast<size_t>(i)];
        if (OutsideBand(CellRect(edges, i, x, y), band))
            continue;
        if (cell.m_partNumber < -1) {
            RectI rect = CellRect(edges, i, x, y);
            if (rect.IsEmpty())
                continue;
            rect.right -= 1;
            rect.bottom -= 1;
            cell.DrawCellLinesGdi(dc, styles, rect, kSideLeft | kSideRight | kSideTop | kSideBottom);
            continue;
        }
        // A merged cell of this kind is drawn as separate cells, one for each column in the first
        // row of its span.
        if (cell.m_kind != 2 || !IsMergeOwner(i))
            continue;
        CellSpan span = GetCellSpan(i);
        if (span.lastColumn <= span.firstColumn)
            continue;
        // The owner borrows the left line of the next column's cell as its right line, so both
        // draw their common edge alike. The copy holds the owner's own line, which must be put
        // back after the loop because the change is made in the stored cell.
        CCell saved = cell;
        // Within the span, because spans of a single column were skipped above.
        const CCell& neighbour = *m_cells[static_cast<size_t>(span.firstRow * m_columns + span.firstColumn + 1)];
        cell.SetLine(CCell::Right, neighbour.LineColor(CCell::Left), neighbour.LineWidth(CCell::Left),
                     neighbour.LineStyle(CCell::Left));
        for (int c = span.firstColumn; c <= span.lastColumn; ++c) {
            int index = span.firstRow * m_columns + c;
            // Built from the edges directly: CellRect would give the owner its whole span and the
            // covered cells nothing.
            RectI rect{x + Edges::Before(edges.left, c), y + Edges::Before(edges.top, span.firstRow),
                       x + Edges::Before(edges.left, c + 1), y + Edges::Before(edges.top, span.firstRow + 1)};
            const CCell& drawn = index == i ? cell : *m_cells[static_cast<size_t>(index)];
            drawn.DrawCellGdi(dc, styles, rect, {}, kSideLeft | kSideRight | kSideTop | kSideBottom, 0, false);
        }
        cell.SetLine(CCell::Right, saved.LineColor(CCell::Right), saved.LineWidth(CCell::Right),
                     saved.LineStyle(CCell::Right));
    }
}

void CGrid::DrawCellsGdiPlus(tvplatform::Graphics& g, const tvplatform::GraphicsPath* clip, CStyleSet& styles,
                             std::string_view text, int x, int y, const std::vector<int>& widths,
                             const std::vector<int>& heights, const CBorder& outline) const
{
    RectI core = GetCoreRect(0, 0, widths, heights);
    OutlineMargins m = outline.GetOutlineMargins(core, styles.m_unitsPerInch);
    // A merged cell counts as inside only when its whole span lies within the core; one that
    // reaches out is drawn without the clip.
    auto inCore = [this](int i) {
        CellSpan s = GetCellSpan(i);
        return s.firstColumn >= m_coreRange.firstColumn && s.lastColumn <= m_coreRange.lastColumn &&
               s.firstRow >= m_coreRange.firstRow && s.lastRow <= m_coreRange.lastRow;
    };
    const Edges edges(widths, heights);
    // 0 draws the cells outside the core, 1 those inside, and 2 matches neither test and so draws
    // them all.
    auto pass = [&](int which) {
        for (int i = 0; i < CellCount(); ++i) {
            if (which == 0 && inCore(i))
                continue;
            if (which == 1 && !inCore(i))
                continue;
            RectI rect;
            int flags = 0;
            if (!PlaceCell(i, x, y, edges, m, true, rect, flags))
                continue;
            // Scaling comes last, because PlaceCell works with sizes and margins in chart units.
            styles.ScaleToDevice(rect);
            m_cells[static_cast<size_t>(i)]->DrawCellGdiPlus(g, styles, rect, text, flags);
        }
    };
    if (!clip) {
        pass(2);
        return;
    }
    // The outer cells are drawn before the clip is set, as it would cut them off. Save and Restore
    // keep the clip from affecting what is drawn on g afterwards.
    pass(0);
    int state = g.Save();
    g.IntersectClip(*clip);
    pass(1);
    g.Restore(state);
}

} // namespace vandrel
