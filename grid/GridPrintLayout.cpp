/*
 * Computes how a grid is divided into printed pages and reduces its lines to fewer strokes.
 * SetPaper must run before SetRoom, which subtracts bands, margins and fixed cells from the paper
 * size. GridPageStarts then splits rows or columns by such an extent, while PageRow and PageColumn
 * turn a page number into its place in the page layout.
 */
#include "grid/GridPrintLayout.h"

#include <algorithm>
#include <tuple>

void GridPrintLayout::SetPaper(bool screenScale, tvplatform::SizeI printerDpi, tvplatform::SizeI screenDpi,
                               std::int64_t virtualWidth)
{
    // A zero printer resolution would divide by zero, so it falls through to the fit-to-width
    // layout. With 4800 device pixels at 600 dpi and a 96 dpi screen, the width is 4800 * 96 / 600
    // = 768, then 576.
    if (screenScale && printerDpi.cx > 0 && printerDpi.cy > 0) {
        // A grid pixel prints at three quarters of its size on the screen.
        paper.cx = static_cast<int>(std::int64_t(printerPage.cx) * screenDpi.cx / printerDpi.cx * 3 / 4);
        paper.cy = static_cast<int>(std::int64_t(printerPage.cy) * screenDpi.cy / printerDpi.cy * 3 / 4);
        return;
    }
    // The whole grid width fits one page width.
    std::int64_t width = virtualWidth + std::int64_t(leftMargin + rightMargin) * charSize.cx;
    paper.cx = static_cast<int>(std::clamp<std::int64_t>(width, 1, 0x7FFFFFFF));
    paper.cy = printerPage.cx > 0 ? tvplatform::MulDiv(paper.cx, printerPage.cy, printerPage.cx) : paper.cx;
}

void GridPrintLayout::SetRoom(int fixedRowHeight, int fixedColumnWidth)
{
    // Can become negative when the fixed rows are taller than the paper.
    pageHeight = paper.cy - (headerHeight + 2 * gap + footerHeight) * charSize.cy - fixedRowHeight;
    pageWidth = paper.cx - fixedColumnWidth - (leftMargin + rightMargin) * charSize.cx;
}

int GridPrintLayout::PageRow(int page) const
{
    // Pages run across first, then down: with 3 across, page 3 gives (3 + 2) / 3 = 1 and page 4
    // gives 2. The minimum of 1 prevents division by zero.
    int across = std::max(pagesAcross, 1);
    return (page + across - 1) / across;
}

int GridPrintLayout::PageColumn(int page) const
{
    int across = std::max(pagesAcross, 1);
    int column = page % across;
    // A remainder of 0 is the last page across: with 3 across, page 3 is column 3 and page 4 is
    // column 1.
    return column == 0 ? across : column;
}

std::vector<int> GridPageStarts(const GridSizes& sizes, int first, int extent)
{
    std::vector<int> starts{first};
    std::int64_t running = 0;
    bool pageHolds = false;
    for (int index = first; index < sizes.Count(); ++index) {
        int size = sizes.Get(index);
        running += size;
        // Sizes 40, 40, 40 with extent 100 reach 120 at the third index, which opens a page and
        // restarts the sum at 40. Until a non-zero size has been seen, no break is made, so
        // leading hidden entries don't leave a blank first page.
        if (running > extent && pageHolds) {
            starts.push_back(index);
            running = size;
        }
        if (size > 0)
            pageHolds = true;
    }
    return starts;
}

std::vector<tvplatform::RectI> MergeGridLines(std::vector<tvplatform::RectI> lines)
{
    using tvplatform::RectI;
    // Each line as (level, position across, start, end) with start <= end; slanted lines apart.
    struct Run
    {
        bool level;
        int at, start, end;
        bool operator<(const Run& other) const
        {
            return std::tie(level, at, start, end) < std::tie(other.level, other.at, other.start, other.end);
        }
    };
    std::vector<Run> runs;
    std::vector<RectI> merged;
    runs.reserve(lines.size());
    for (const RectI& line : lines) {
        if (line.top == line.bottom)
            runs.push_back(Run{true, line.top, std::min(line.left, line.right), std::max(line.left, line.right)});
        else if (line.left == line.right)
            runs.push_back(Run{false, line.left, std::min(line.top, line.bottom), std::max(line.top, line.bottom)});
        else
            merged.push_back(line);
    }
    // Sorting puts lines of one direction and position side by side, ordered by start, so one pass
    // can merge them. The result therefore doesn't keep the input order.
    std::sort(runs.begin(), runs.end());
    for (std::size_t i = 0; i < runs.size();) {
        Run run = runs[i];
        for (++i; i < runs.size() && runs[i].level == run.level && runs[i].at == run.at && runs[i].start <= run.end; ++i)
            run.end = std::max(run.end, runs[i].end);
        merged.push_back(run.level ? RectI{run.start, run.at, run.end, run.at} : RectI{run.at, run.start, run.at, run.end});
    }
    return merged;
}
