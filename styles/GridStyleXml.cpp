/*
 * Saves a grid as nested "grid", "row" and "cell" elements and rebuilds it from them. Cells carry
 * no position: the writer leaves out covered cells, and the reader finds each place by moving a
 * row and column cursor past the cells that earlier spans cover. The grid's attributes therefore
 * have to be read before its rows, as they set the size and restart the cursor. Spans must be laid
 * while reading, because the place of later cells depends on them.
 */
#include "styles/GridStyle.h"

#include "values/LogStream.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <sstream>

// Without force, attributes at their default values are left out; with force, all the grid's
// attributes are written.
void CGridStyle::WriteXml(CXMLOutputStream& stream, const char* id, bool force) const
{
    stream.BeginElement("grid");
    if (id)
        stream.WriteAttribute("id", id);
    stream.WriteIntAttribute("rows", m_rows);
    stream.WriteIntAttribute("cols", m_cols);
    if (force || m_interior.top != 0)
        stream.WriteIntAttribute("top", m_interior.top);
    if (force || m_interior.left != 0)
        stream.WriteIntAttribute("left", m_interior.left);
    // The default interior is the whole grid: in a 3 by 5 grid, bottom is left out when it is 2
    // and right when it is 4.
    if (force || m_interior.bottom != m_rows - 1)
        stream.WriteIntAttribute("bottom", m_interior.bottom);
    if (force || m_interior.right != m_cols - 1)
        stream.WriteIntAttribute("right", m_interior.right);
    if (force || m_diag != 1)
        stream.WriteBoolAttribute("diag", m_diag != 0);
    if (force || m_cliptext != 1)
        stream.WriteBoolAttribute("cliptext", m_cliptext != 0);
    stream.CloseStartTag();

    // A stretched column is recorded once, on its first uncovered cell in row order.
    std::vector<bool> columnCarried(static_cast<std::size_t>(m_cols), false);
    for (int row = 0; row < m_rows; ++row) {
        stream.BeginElement("row");
        if (force || IsRowStretched(row))
            stream.WriteBoolAttribute("stretch", IsRowStretched(row));
        stream.CloseStartTag();
        for (int column = 0; column < m_cols; ++column) {
            const int cell = row * m_cols + column;
            if (IsCovered(cell))
                continue;
            const SSpanRect span = SpanRectOfCell(cell);
            // The value -1 tells the cell that it has no column stretch to record.
            int stretch = -1;
            if (IsColumnStretched(column) && !columnCarried[static_cast<std::size_t>(column)]) {
                stretch = 1;
                columnCarried[static_cast<std::size_t>(column)] = true;
            }
            // Span edges are inclusive, so a bar over columns 1 to 3 gives a colspan of 3 - 1 + 1
            // = 3.
            CellAt(cell).WriteXml(stream, nullptr, span.bottom - span.top + 1, span.right - span.left + 1, stretch,
                                  force);
        }
        stream.EndElement("row");
    }
    stream.EndElement("grid");
}

void CGridStyle::ReadGridAttributes(CXMLInputStream& input)
{
    int rows = 1;
    int cols = 1;
    input.GetIntAttribute("rows", rows);
    input.GetIntAttribute("cols", cols);
    rows = std::max(rows, 1);
    cols = std::max(cols, 1);
    // The product is formed in 64 bits, as 70000 x 70000 = 4900000000 would not fit a 32-bit int.
    // A count equal to the limit is refused too.
    if (static_cast<long long>(rows) * cols >= kMaxCells) {
        if (LogLevel() >= LOG_ERROR) {
            std::ostringstream line;
            LogLinePrefix(LOG_ERROR, line) << "A box grid of " << rows << " x " << cols
                                           << " cells is too large; it is read as 1 x 1";
            LogFlushLine(line);
        }
        rows = cols = 1;
    }
    Resize(rows, cols);
    // The interior is checked against the new size, so this has to follow Resize. The four edges
    // are accepted or dropped together: a bottom of 3 in a grid of 3 rows discards the other three
    // as well.
    SSpanRect interior = m_interior;
    input.GetIntAttribute("top", interior.top);
    input.GetIntAttribute("left", interior.left);
    input.GetIntAttribute("bottom", interior.bottom);
    input.GetIntAttribute("right", interior.right);
    if (interior.top >= 0 && interior.top <= interior.bottom && interior.bottom < m_rows && interior.left >= 0 &&
        interior.left <= interior.right && interior.right < m_cols)
        m_interior = interior;
    stylexml::ReadFlag(input, "diag", m_diag);
    stylexml::ReadFlag(input, "cliptext", m_cliptext);
    // The cursor stands before the first row, and the first "row" element moves it to 0.
    m_cursorRow = m_cursorColumn = -1;
    m_rowIgnored = false;
}

void CGridStyle::OnBegin(CXMLInputStream& input)
{
    ReadGridAttributes(input);
    BeginOwnElement(input);
}

int CGridStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "grid") {
        ReadGridAttributes(input);
    } else if (name == "row") {
        ++m_cursorRow;
        m_cursorColumn = -1;
        // Rows beyond the grid's size are ignored with their cells.
        m_rowIgnored = m_cursorRow >= m_rows;
        // The flag is set even when the attribute is missing, which marks the row as not
        // stretched.
        if (!m_rowIgnored) {
            bool stretch = false;
            input.GetBoolAttribute("stretch", stretch);
            SetRowStretched(m_cursorRow, stretch);
        }
    } else if (name == "cell") {
        ReadCell(input);
    }
    return 0;
}

// Places one cell at the next uncovered column of the current row; a cell before the first row is
// ignored. In row 1 of a bar-text grid, column 0 is covered from above, so the first cell lands in
// column 1. With a colspan of 3 it covers columns 2 and 3, and as column 4 is covered too, a
// further cell in that row is dropped.
void CGridStyle::ReadCell(CXMLInputStream& input)
{
    if (m_rowIgnored || m_cursorRow < 0)
        return;
    ++m_cursorColumn;
    while (m_cursorColumn < m_cols && IsCovered(CellIndex(m_cursorRow, m_cursorColumn)))
        ++m_cursorColumn;
    if (m_cursorColumn >= m_cols)
        return; // beyond the row's last uncovered cell
    const int row = m_cursorRow;
    const int column = m_cursorColumn;
    int rowspan = 1;
    int colspan = 1;
    input.GetIntAttribute("rowspan", rowspan);
    input.GetIntAttribute("colspan", colspan);
    bool stretch = false;
    const bool hasStretch = input.GetBoolAttribute("stretch", stretch);
    CellAt(row, column).OnBegin(input);
    // A span of zero or less in one direction counts as 1. The sums use 64 bits so that a huge
    // span cannot overflow before it is cut: a colspan of 9 at column 3 of 5 gives min(11, 4) = 4.
    if (rowspan > 1 || colspan > 1) {
        // A span reaching past the grid is cut at its edge.
        const int lastRow = static_cast<int>(std::min<long long>(static_cast<long long>(row) + std::max(rowspan, 1) - 1, m_rows - 1));
        const int lastColumn =
            static_cast<int>(std::min<long long>(static_cast<long long>(column) + std::max(colspan, 1) - 1, m_cols - 1));
        // Well-formed grids never overlap their ranges: lay the range at once. Overlapping
        // ranges of a damaged file go through the full merge, which joins them.
        bool plain = true;
        for (int r = row; r <= lastRow && plain; ++r)
            for (int c = column; c <= lastColumn && plain; ++c)
                plain = !IsCovered(CellIndex(r, c)) && !IsRangeOwner(CellIndex(r, c));
        if (plain)
            SetSpan(row, column, row, column, lastRow, lastColumn);
        else
            MergeRange(CellIndex(row, column), CellIndex(lastRow, lastColumn), true);
    }
    // A cell without the attribute leaves the column alone. The writer records a stretched column
    // on one cell only, so clearing it here would lose the flag at the next row.
    if (hasStretch)
        SetColumnStretched(column, stretch);
}
