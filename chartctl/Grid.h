#pragma once

#include "chartctl/Border.h"
#include "chartctl/Cell.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace vandrel {

// Span of a cell: first column, first row, last column, last row.
struct CellSpan
{
    int firstColumn = 0;
    int firstRow = 0;
    int lastColumn = 0;
    int lastRow = 0;
};

// Per-row or per-column entries of a size array with their stretch flags.
void GrowSizes(int first, int last, int extra, std::vector<int>& sizes, const std::vector<std::uint16_t>& flags);
void ShrinkSizes(int first, int last, int amount, std::vector<int>& sizes, const std::vector<std::uint16_t>& flags);
void EqualiseStretched(std::vector<int>& sizes, const std::vector<std::uint16_t>& flags);

// A box style: a grid of cells with merges, stretch flags and the core range inside the outline.
class CGrid
{
public:
    static constexpr std::uint32_t kCovered = 0xFFFF;

    CGrid();

    void SetGridSize(int rows, int columns);
    void ResetGrid();
    void SetRowStretch(int row, bool flag);
    void SetColumnStretch(int column, bool flag);
    void MergeCells(int ownerRow, int ownerColumn, int firstRow, int firstColumn, int lastRow, int lastColumn);
    void ClearMerges();
    int CellCount() const { return static_cast<int>(m_cells.size()); }
    CCell& CellAt(int index);
    const CCell& CellAt(int index) const;
    bool IsCovered(int index) const { return m_mergeStart[static_cast<size_t>(index)] == kCovered; }
    bool IsMergeOwner(int index) const;
    CellSpan GetCellSpan(int index) const;

    int SumWidths(const std::vector<int>& widths) const;
    int SumCoreWidths(const std::vector<int>& widths) const;
    int SumCoreHeights(const std::vector<int>& heights) const;
    RectI GetCellRect(int index, int x, int y, const std::vector<int>& widths, const std::vector<int>& heights) const;
    RectI GetCoreRect(int x, int y, const std::vector<int>& widths, const std::vector<int>& heights) const;
    RectI GetBoxRect(const CBorder& outline, const CStyleSet& styles, std::vector<int>& widths,
                     std::vector<int>& heights) const;

    void MeasureColumnWidths(DeviceContext& dc, CStyleSet& styles, std::string_view text, std::vector<int>& widths,
                             int& overflowLeft, int& overflowRight, int& overflowCentre) const;
    void MeasureRowHeights(DeviceContext& dc, CStyleSet& styles, std::string_view text,
                           const std::vector<int>& widths, std::vector<int>& heights) const;
    void ResolveSizes(const std::vector<int>& cellSizes, std::vector<int>& sizes, bool rows) const;

    void GrowCore(int extra, std::vector<int>& sizes, bool rows) const;
    void GrowCoreTo(int total, std::vector<int>& sizes, bool rows) const;
    void ShrinkCore(int amount, std::vector<int>& sizes, bool rows) const;
    void SetCellSize(int index, int width, int height, std::vector<int>& widths, std::vector<int>& heights) const;

    // The vertical band (drawing coordinates) a paint needs from a grid of many rows: cells
    // lying wholly above `top` or below `bottom` are not drawn. Columns are never skipped, as a
    // cell's text may run sideways beyond its cell. Without a band every cell is drawn.
    struct DrawnRows
    {
        int top = 0;
        int bottom = 0;
    };

    void DrawCellsGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                      const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                      int itemWidth, bool clip) const;
    void DrawCellTextGdi(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                         const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                         int itemWidth, bool clip, const DrawnRows* band = nullptr) const;
    // The fills of the cells that have one, each in the rectangle its full drawing would fill.
    void DrawCellFillsGdi(DeviceContext& dc, CStyleSet& styles, int x, int y, const std::vector<int>& widths,
                          const std::vector<int>& heights, const CBorder& outline,
                          const DrawnRows* band = nullptr) const;
    void DrawSpecialCells(DeviceContext& dc, CStyleSet& styles, int x, int y, const std::vector<int>& widths,
                          const std::vector<int>& heights, const DrawnRows* band = nullptr);
    void DrawCellsGdiPlus(tvplatform::Graphics& g, const tvplatform::GraphicsPath* clip, CStyleSet& styles,
                          std::string_view text, int x, int y, const std::vector<int>& widths,
                          const std::vector<int>& heights, const CBorder& outline) const;

    int m_rows = 0;
    int m_columns = 0;
    int m_diagonalMarks = 0;
    int m_network = 0;
    CellSpan m_coreRange;  // left column, top row, right column, bottom row
    std::vector<std::unique_ptr<CCell>> m_cells;
    std::vector<std::uint16_t> m_rowFlags;
    std::vector<std::uint16_t> m_columnFlags;
    std::vector<std::uint32_t> m_mergeStart;
    std::vector<std::uint32_t> m_mergeEnd;

private:
    enum class Pass { Full, Text };
    // The running sums of the column widths and row heights, so that a drawing pass finds each
    // cell's rectangle without adding up the rows above it again.
    struct Edges
    {
        Edges(const std::vector<int>& widths, const std::vector<int>& heights);
        // The sum of the sizes before `index` (none below 0, all beyond the end).
        static int Before(const std::vector<int>& sums, int index);
        std::vector<int> left;  // left[c]: the widths of the columns before c
        std::vector<int> top;   // top[r]: the heights of the rows before r
    };
    // GetCellRect from the running sums.
    RectI CellRect(const Edges& edges, int index, int x, int y) const;
    // Whether a band leaves a cell's rectangle out.
    static bool OutsideBand(const RectI& rect, const DrawnRows* band)
    {
        return band && (rect.bottom < band->top || rect.top > band->bottom);
    }
    // Where a cell sits for drawing and which side lines it keeps; false to skip the cell.
    bool PlaceCell(int index, int x, int y, const Edges& edges, const OutlineMargins& margins, bool applySides,
                   RectI& rect, int& sideFlags) const;
    void DrawCellsPass(DeviceContext& dc, CStyleSet& styles, int fontIndex, std::string_view text, int x, int y,
                       const std::vector<int>& widths, const std::vector<int>& heights, const CBorder& outline,
                       int itemWidth, bool clip, Pass pass, const DrawnRows* band) const;
};

} // namespace vandrel
