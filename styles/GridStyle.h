#pragma once

#include "platform/Window.h"
#include "styles/CellStyle.h"

#include <memory>
#include <vector>

class CFieldSet;
class CFontSet;

// A rectangle of grid cells: left and right columns, top and bottom rows, all inclusive.
struct SSpanRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool Contains(int row, int column) const { return row >= top && row <= bottom && column >= left && column <= right; }
    bool operator==(const SSpanRect&) const = default;
};

// The content of a chart box: rows x columns of cells, merged ranges, rows and columns that
// take up spare space, and the interior (the cells inside the box border; the chart calls it
// the core range). Cell index = row x cols + column. A merged range is owned by its top-left
// cell; the span maps hold, per cell, the first and last cell index of the range it owns (its
// own index twice when plain) or kCovered twice when another cell's range covers it.
class CGridStyle : public CStyleXmlObject
{
public:
    static constexpr int kCovered = 0xFFFF;
    // A grid of this many cells or more cannot be kept: a cell index would equal kCovered.
    static constexpr int kMaxCells = kCovered;

    CGridStyle();
    CGridStyle(const CGridStyle& other);
    ~CGridStyle() override;

    // Size, interior, flags, every cell and both span maps. A null source or the object
    // itself writes the assertion line and copies nothing.
    virtual void CopyFrom(const CGridStyle* source);
    virtual void Assign(const CGridStyle* source);
    // 0 x 0, diag and cliptext on.
    virtual void Reset();
    CGridStyle& operator=(const CGridStyle& other);

    // ---- Size, cells and flags (GridStyle.cpp) --------------------------------------------
    // New size: every cell reset, no stretch flags, no spans, the interior the whole grid.
    void Resize(int rows, int cols);
    int GetRows() const { return m_rows; }
    int GetCols() const { return m_cols; }
    int GetCellCount() const { return static_cast<int>(m_cells.size()); }
    // The checks below write the assertion line for an index outside the grid and go on.
    int CellIndex(int row, int column) const;
    void RowColOfCell(int cell, int& row, int& column) const;
    // Cell 0 for an index outside the grid (a spare default cell for an empty grid).
    CCellStyle& CellAt(int cell);
    const CCellStyle& CellAt(int cell) const;
    CCellStyle& CellAt(int row, int column) { return CellAt(CellIndex(row, column)); }
    const CCellStyle& CellAt(int row, int column) const { return CellAt(CellIndex(row, column)); }
    bool IsRowStretched(int row) const;
    bool IsColumnStretched(int column) const;
    void SetRowStretched(int row, bool stretched);
    void SetColumnStretched(int column, bool stretched);
    bool IsCovered(int cell) const;
    // The owner of a merged range (its two span-map entries differ).
    bool IsRangeOwner(int cell) const;
    int SpanFirst(int cell) const { return m_spanFirst[static_cast<std::size_t>(cell)]; }
    int SpanLast(int cell) const { return m_spanLast[static_cast<std::size_t>(cell)]; }

    // Every cell's font index := its font's index in the set (missing fonts are appended).
    void ResolveFonts(CFontSet& fonts);
    // AddFieldToFieldSet for every cell in index order.
    void AddFieldsToFieldSet(CFieldSet& fields, bool pseudo, bool nameFormat);

    // ---- XML (GridStyleXml.cpp) -------------------------------------------------------------
    // "grid" with "rows" and "cols", the interior and the flags that differ from the defaults
    // (all when forced), one "row" per row and a "cell" per uncovered cell. A null id writes none.
    void WriteXml(CXMLOutputStream& stream, const char* id, bool force) const;
    void OnBegin(CXMLInputStream& input) override;
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;

    // ---- Chart (GridStyleChart.cpp) ---------------------------------------------------------
    // Sends the grid as the chart's box style: size, interior and diag, the stretch flags,
    // every cell (covered ones included) and the merged ranges. True.
    bool SendToChart(int boxStyle, tvplatform::WindowHandle chart, bool blankAsNone) const;

    // ---- Editing (GridStyleEdit.cpp) --------------------------------------------------------
    // One row (column) before the given one or after it; the new cells copy their neighbours,
    // the interior and the merged ranges grow with them.
    void InsertRow(int row, bool before);
    void InsertColumn(int column, bool before);
    // False, nothing changed, for the grid's only row (column) or an index outside the grid.
    bool DeleteRow(int row);
    bool DeleteColumn(int column);
    // Every cell of the rectangle covered, or plain.
    void SetRangeCovered(int top, int left, int bottom, int right, bool covered);
    // Covers the rectangle, then makes the owner its top-left-to-bottom-right range.
    void SetSpan(int ownerRow, int ownerColumn, int top, int left, int bottom, int right);
    // Makes a range plain again when the cell owns one.
    void UnmergeCell(int cell);
    // The union of both cells' span rectangles (grown over every range it cuts) made plain;
    // with merge one range owned by its top-left cell, whose index is returned, else the
    // index of the rectangle's bottom-right cell.
    int MergeRange(int cellA, int cellB, bool merge);
    // A plain cell itself, an owner its range; a covered cell (assertion line) itself.
    SSpanRect SpanRectOfCell(int cell) const;
    SSpanRect UnionSpanRect(int cellA, int cellB) const;
    // The cell itself when not covered, else the owner of the range that covers it.
    int OwnerCell(int cell) const;
    // The next (previous) uncovered cell, wrapping around; the cell itself when none.
    int NextVisibleCell(int cell) const;
    int PrevVisibleCell(int cell) const;
    // The same, skipping Blank cells too.
    int NextFieldCell(int cell) const;
    int PrevFieldCell(int cell) const;
    // The first uncovered cell showing the field; -1 when none.
    int FindCellByField(int field) const;
    bool InteriorHasFieldCell() const;
    int FirstFieldCellInInterior() const;
    // The cell of the field (field >= 0), else of the name, else the interior's first field
    // cell, else the first uncovered field cell; -1 when none.
    int FindPreferredCell(int field) const;
    // Sets the borders named by `which` over the union rectangle of two cells (bits: 1 top,
    // 2 bottom, 4 left, 8 right, 0x10 inner horizontal, 0x20 inner vertical lines).
    void SetRangeEdges(int cellA, int cellB, int which, COLORREF color, int penStyle, int width);
    // Cells outside the interior and the interior's outer edges lose their borders.
    void ClearBordersOutsideInterior();

    // ---- Built-in layouts (GridStyleLayouts.cpp) ---------------------------------------------
    // Rebuilds the grid as built-in layout `type` (0 name, 1 and 9 up ID, 2 page frame, 3-8
    // Gantt bar texts); returns the cell a caller edits first.
    int SetPredefinedLayout(int type);
    // Merges the middle cells of a row of a 3 x 5 bar-text layout around its one field.
    void MergeBlankNeighboursInRow(int row);
    // Conversions between the 3 x 5 bar-text layouts and the 3 x 3 form.
    static void CopyAdjusted(const CGridStyle& source, CGridStyle& target);
    static void CopyAsThreeByThree(CGridStyle& target, const CGridStyle& source);
    static void CopyIntoLayout5(CGridStyle& target, const CGridStyle& source);
    static void SetPredefinedLayoutKeepingCells(int type, CGridStyle& target, const CGridStyle& source);

    std::int32_t m_diag = 1;     // boxes draw the progress marks
    std::int32_t m_cliptext = 1; // text is clipped at the cell
    SSpanRect m_interior;

private:
    bool InGrid(int row, int column) const { return row >= 0 && row < m_rows && column >= 0 && column < m_cols; }
    // The cell's border on a side (0 top, 1 left, 2 bottom, 3 right), or null off the grid.
    SCellBorder* BorderAt(int row, int column, int side);
    // One line of SetRangeEdges on a cell's owner.
    void SetBorder(int row, int column, int side, const SCellBorder& border);
    // Rebuilds the span maps after rows or columns moved: each old range, with its rows (or
    // columns) mapped, laid again; ranges whose owner is gone are dropped.
    struct SOldRange;
    std::vector<SOldRange> TakeRanges() const;
    void LayRanges(const std::vector<SOldRange>& ranges);
    // InsertRow and InsertColumn, DeleteRow and DeleteColumn: one line of either kind.
    void InsertLine(int index, bool before, bool columns);
    bool DeleteLine(int index, bool columns);
    // Reads "grid"'s attributes (also when the grid is the parse's root handler).
    void ReadGridAttributes(CXMLInputStream& input);
    void ReadCell(CXMLInputStream& input);
    void MakePlain();

    int m_rows = 0;
    int m_cols = 0;
    std::vector<std::unique_ptr<CCellStyle>> m_cells;
    std::vector<std::uint16_t> m_rowFlags; // bit 0: the row stretches
    std::vector<std::uint16_t> m_colFlags;
    std::vector<int> m_spanFirst;
    std::vector<int> m_spanLast;
    CCellStyle m_spare;    // the answer of CellAt on an empty grid
    int m_cursorRow = -1;  // reading cursor
    int m_cursorColumn = -1;
    bool m_rowIgnored = false; // the current "row" lies beyond the grid
};
