#pragma once

#include "grid/GridSizes.h"
#include "platform/GdiTypes.h"

#include <cstdint>
#include <string>
#include <vector>

// How a grid lies on paper: the printer's character size, the bands and margins in characters,
// the paper in the grid's own units (grid pixels) and the pages its rows and columns take.
struct GridPrintLayout
{
    tvplatform::SizeI charSize;        // of the printer font on the printer (width = extent / 52)
    int leftMargin = 4;                // in character widths
    int rightMargin = 4;
    int headerHeight = 2;              // in character heights
    int footerHeight = 2;
    int gap = 1;                       // between header and grid and between grid and footer
    tvplatform::SizeI printerPage;     // HORZRES × VERTRES, device pixels
    tvplatform::SizeI paper;           // the page in grid units
    int pageHeight = 0;                // room for the non-fixed rows of a page
    int pageWidth = 0;                 // room for the non-fixed columns of a page
    int pagesDown = 1;
    int pagesAcross = 1;
    std::vector<int> rowStarts;        // the first row of each page down
    std::vector<int> columnStarts;     // the first column of each page across

    // The paper: at screen scale the printer's page at three quarters of the screen's size of a
    // grid pixel, else the grid's whole width (with both margins) across and the page's shape.
    void SetPaper(bool screenScale, tvplatform::SizeI printerDpi, tvplatform::SizeI screenDpi, std::int64_t virtualWidth);
    // The room left for rows and columns besides the fixed ones, bands, gaps and margins.
    void SetRoom(int fixedRowHeight, int fixedColumnWidth);
    int TotalPages() const { return pagesDown * pagesAcross; }
    // The page down (1-based) and across (1-based) of a page number.
    int PageRow(int page) const;
    int PageColumn(int page) const;
};

// The first index of each page when the sizes from `first` to the end are laid on pages of
// `extent`: an index whose running sum passes the extent starts a new page, unless it is the
// first of its page (an index larger than a page gets a page of its own and is printed there,
// clipped). Always at least one page.
std::vector<int> GridPageStarts(const GridSizes& sizes, int first, int extent);

// Grid lines (x0, y0, x1, y1) as one path strokes them: level and upright lines that lie on one
// line and overlap or touch become one line, others stay as they are. A solid pen strokes the
// same pixels either way, while a page of a large grid asks the printer for a few lines per row
// and column instead of two per cell.
std::vector<tvplatform::RectI> MergeGridLines(std::vector<tvplatform::RectI> lines);

// The footer's page text: "Page %d of %d".
std::string GridFooterPageText(int page, int lastPage);
