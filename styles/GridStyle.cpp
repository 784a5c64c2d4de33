/*
 * Keeps the storage of a cell grid: the cells in row order, one flag word per row and column, and
 * two span maps indexed like the cells. Resize is the one place here that sets the size, and it
 * brings cells, flags, maps and interior into step, so copying and resetting both start with it.
 * The lookups check their index and answer with a fallback, and the span queries read the maps
 * that the editing methods fill.
 */
#include "styles/GridStyle.h"

#include "platform/LogTarget.h"

CGridStyle::CGridStyle() { Resize(1, 1); }

CGridStyle::CGridStyle(const CGridStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CGridStyle::~CGridStyle() = default;

void CGridStyle::CopyFrom(const CGridStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    // Resize comes first because it makes the cells the loop assigns to and overwrites the
    // interior, flags and span maps, which are then copied over its defaults.
    Resize(source->m_rows, source->m_cols);
    m_interior = source->m_interior;
    m_diag = source->m_diag;
    m_cliptext = source->m_cliptext;
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        *m_cells[i] = *source->m_cells[i];
    m_rowFlags = source->m_rowFlags;
    m_colFlags = source->m_colFlags;
    m_spanFirst = source->m_spanFirst;
    m_spanLast = source->m_spanLast;
}

void CGridStyle::Assign(const CGridStyle* source) { CopyFrom(source); }

void CGridStyle::Reset()
{
    // Leaves no cells at all, unlike the constructor, which starts with one.
    Resize(0, 0);
    m_diag = 1;
    m_cliptext = 1;
}

CGridStyle& CGridStyle::operator=(const CGridStyle& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

void CGridStyle::Resize(int rows, int cols)
{
    // The product is formed in long long so that large sizes cannot overflow int. 255 x 257 is
    // 65535, equal to kCovered, and already falls back to 1 x 1.
    if (!TV_CHECK(rows >= 0 && cols >= 0 && static_cast<long long>(rows) * cols < kMaxCells)) {
        rows = 1;
        cols = 1;
    }
    m_rows = rows;
    m_cols = cols;
    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols);
    if (m_cells.size() > count)
        m_cells.resize(count);
    while (m_cells.size() < count)
        m_cells.push_back(std::make_unique<CCellStyle>());
    for (auto& cell : m_cells)
        cell->Reset();
    m_rowFlags.assign(static_cast<std::size_t>(rows), 0);
    m_colFlags.assign(static_cast<std::size_t>(cols), 0);
    MakePlain();
    // For 0 x 0 this gives right and bottom -1, an interior that contains no cell.
    m_interior = SSpanRect{0, 0, cols - 1, rows - 1};
}

void CGridStyle::MakePlain()
{
    m_spanFirst.resize(m_cells.size());
    m_spanLast.resize(m_cells.size());
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        m_spanFirst[i] = m_spanLast[i] = static_cast<int>(i);
}

int CGridStyle::CellIndex(int row, int column) const
{
    TV_CHECK(InGrid(row, column));
    // With 5 columns, row 2, column 3 is cell 13; RowColOfCell turns it back with 13 / 5 = 2 and
    // 13 % 5 = 3.
    return row * m_cols + column;
}

void CGridStyle::RowColOfCell(int cell, int& row, int& column) const
{
    if (!TV_CHECK(cell >= 0 && cell < GetCellCount() && m_cols > 0)) {
        row = column = 0;
        return;
    }
    row = cell / m_cols;
    column = cell % m_cols;
}

CCellStyle& CGridStyle::CellAt(int cell)
{
    if (!TV_CHECK(cell >= 0 && cell < GetCellCount()))
        return m_cells.empty() ? m_spare : *m_cells[0];
    return *m_cells[static_cast<std::size_t>(cell)];
}

const CCellStyle& CGridStyle::CellAt(int cell) const { return const_cast<CGridStyle*>(this)->CellAt(cell); }

bool CGridStyle::IsRowStretched(int row) const
{
    if (!TV_CHECK(row >= 0 && row < m_rows))
        return false;
    return (m_rowFlags[static_cast<std::size_t>(row)] & 1) != 0;
}

bool CGridStyle::IsColumnStretched(int column) const
{
    if (!TV_CHECK(column >= 0 && column < m_cols))
        return false;
    return (m_colFlags[static_cast<std::size_t>(column)] & 1) != 0;
}

void CGridStyle::SetRowStretched(int row, bool stretched)
{
    if (!TV_CHECK(row >= 0 && row < m_rows))
        return;
    auto& flags = m_rowFlags[static_cast<std::size_t>(row)];
    // Only bit 0 changes; the other bits of the word are kept.
    flags = static_cast<std::uint16_t>(stretched ? (flags | 1) : (flags & ~1));
}

void CGridStyle::SetColumnStretched(int column, bool stretched)
{
    if (!TV_CHECK(column >= 0 && column < m_cols))
        return;
    auto& flags = m_colFlags[static_cast<std::size_t>(column)];
    flags = static_cast<std::uint16_t>(stretched ? (flags | 1) : (flags & ~1));
}

bool CGridStyle::IsCovered(int cell) const
{
    return cell >= 0 && cell < GetCellCount() && m_spanFirst[static_cast<std::size_t>(cell)] == kCovered;
}

bool CGridStyle::IsRangeOwner(int cell) const
{
    // Plain and covered cells both hold equal entries. In a grid of 5 columns, the owner of row 1,
    // columns 1 to 3 holds 6 and 8.
    return cell >= 0 && cell < GetCellCount() &&
           m_spanFirst[static_cast<std::size_t>(cell)] != m_spanLast[static_cast<std::size_t>(cell)];
}

void CGridStyle::ResolveFonts(CFontSet& fonts)
{
    for (auto& cell : m_cells)
        cell->m_fontIndex = fonts.FindFont(cell->m_font.m_faceName, cell->m_font.m_size, cell->m_font.m_flags);
}

void CGridStyle::AddFieldsToFieldSet(CFieldSet& fields, bool pseudo, bool nameFormat)
{
    for (auto& cell : m_cells)
        AddFieldToFieldSet(fields, *cell, pseudo, nameFormat);
}
