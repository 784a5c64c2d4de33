// Printing the grid: rows over pages from top to bottom and, at screen scale, columns over pages
// from left to right, every page repeating the fixed rows and columns.
#include "grid/GridCtrl.h"

#include "grid/GridCellBase.h"
#include "grid/GridCheck.h"
#include "values/DateType.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

using tvplatform::DeviceContext;
using tvplatform::PrintInfo;
using tvplatform::RectI;
using tvplatform::SizeI;

namespace {

// Measures the printer font's average character: the first 52 characters of this text.
constexpr const char* kCharacterSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXYZ";
constexpr int kCharacterSampleLength = 52;

// The grid's printing steps as a print job's drawing.
class GridPrintClient : public tvplatform::IPrintClient
{
public:
    // Only a reference is kept, so the grid must outlive the client. Print makes the client on its
    // own stack for a single call.
    explicit GridPrintClient(CGridCtrl& grid) : m_grid(grid) {}
    void BeginPrinting(DeviceContext& dc, PrintInfo& info) override { m_grid.OnBeginPrinting(&dc, &info); }
    void PrintPage(DeviceContext& dc, PrintInfo& info) override { m_grid.OnPrint(&dc, &info); }
    void EndPrinting(DeviceContext& dc, PrintInfo& info) override { m_grid.OnEndPrinting(&dc, &info); }

private:
    CGridCtrl& m_grid;
};

// The first non-empty text among a window's ancestors.
std::string AncestorText(tvplatform::WindowHandle window)
{
    // The search starts at the parent, so the window's own text is never used. Without any text on
    // the way up the result is empty.
    for (tvplatform::WindowHandle w = tvplatform::ParentWindow(window); w != 0; w = tvplatform::ParentWindow(w)) {
        std::string text = tvplatform::GetWindowText(w);
        if (!text.empty())
            return text;
    }
    return {};
}

// The end (exclusive) of the run of indices that starts at page `index` of the starts.
int RunEnd(const std::vector<int>& starts, std::size_t index, int count)
{
    // With starts of 1, 20 and 45 and a count of 60, index 0 ends at 20 and index 2, the last,
    // ends at 60.
    return index + 1 < starts.size() ? starts[index + 1] : count;
}

// A bold copy of a font.
std::unique_ptr<tvplatform::Font> BoldCopy(const tvplatform::Font* font)
{
    // Without a font the copy starts from a default record. The source font itself is not changed.
    tvplatform::LogFontRecord record = font ? font->Record() : tvplatform::LogFontRecord{};
    record.weight = 700;
    return std::make_unique<tvplatform::Font>(record);
}

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2)
{
    dc.MoveTo(x1, y1);
    dc.LineTo(x2, y2);
}

} // namespace

std::string GridFooterPageText(int page, int lastPage)
{
    // Two numbers of up to 11 characters and the fixed text need 32 bytes with the final zero, so
    // nothing is cut.
    char text[64];
    std::snprintf(text, sizeof text, "Page %d of %d", page, lastPage);
    return text;
}

std::string CGridCtrl::PrintDocumentName() const
{
    std::string title = tvplatform::ApplicationTitle();
    return title.empty() ? AncestorText(m_hWnd) : title;
}

void CGridCtrl::Print()
{
    tvplatform::PrintJobRequest request;
    request.parent = m_hWnd;
    request.documentName = PrintDocumentName();
    request.dialogFlags = tvplatform::kPrintAllPages | tvplatform::kPrintUseDevModeCopies | tvplatform::kPrintNoPageNums |
                          tvplatform::kPrintHidePrintToFile | tvplatform::kPrintNoSelection;
    // The client hands the job's steps back to this grid: OnBeginPrinting works out the layout,
    // OnPrint draws a page from it and OnEndPrinting drops the font.
    GridPrintClient client(*this);
    m_printJobs->Print(request, client);
}

void CGridCtrl::OnBeginPrinting(DeviceContext* dc, PrintInfo* info)
{
    if (!GridCheck(dc && info, "GridCtrl", 7228))
        return;
    // This context serves only to read the screen's resolution, which is passed on with the
    // printer's to set the paper size.
    auto screen = DeviceContext::CreateMemory();
    info->previewPages = 1;
    SizeI printerDpi{dc->PixelsPerInchX(), dc->PixelsPerInchY()};
    SizeI screenDpi{screen->PixelsPerInchX(), screen->PixelsPerInchY()};

    tvplatform::LogFontRecord record;
    record.SetFaceName("Arial");
    record.height = -8;
    record.weight = 400;
    m_PrinterFont = std::make_unique<tvplatform::Font>(record);
    const tvplatform::Font* previous = dc->SelectFont(m_PrinterFont.get());
    SizeI extent = dc->GetTextExtent(std::string(kCharacterSample, kCharacterSampleLength));

    m_print = GridPrintLayout{};
    // The average width is a whole number: a sample 624 units wide gives 624 / 52 = 12.
    m_print.charSize = SizeI{extent.cx / kCharacterSampleLength, extent.cy};
    m_print.printerPage = SizeI{dc->DeviceWidth(), dc->DeviceHeight()};
    // The order matters: the paper and the room for the headings must be set before the page
    // starts are worked out, because those are cut by pageHeight and pageWidth.
    m_print.SetPaper(options.printScreenScale, printerDpi, screenDpi, GetVirtualWidth());
    m_print.SetRoom(GetFixedRowHeight(), GetFixedColumnWidth());
    m_print.rowStarts = GridPageStarts(m_arRowHeights, m_nFixedRows, m_print.pageHeight);
    // Without screen scale there is a single page across, starting at the first column that is not
    // fixed. The page count then depends on the rows alone.
    m_print.columnStarts = options.printScreenScale ? GridPageStarts(m_arColWidths, m_nFixedCols, m_print.pageWidth)
                                                    : std::vector<int>{m_nFixedCols};
    m_print.pagesDown = static_cast<int>(m_print.rowStarts.size());
    m_print.pagesAcross = static_cast<int>(m_print.columnStarts.size());
    info->maxPage = m_print.TotalPages();
    info->currentPage = 1;
    // The printer font stays with the grid until the end of the job, so the context gets its own
    // font back here, and OnPrint selects the printer font for each page.
    dc->SelectFont(previous);
}

void CGridCtrl::OnEndPrinting(DeviceContext*, PrintInfo*)
{
    // Without this font OnPrint returns at once, so no page can be drawn after the end or before
    // the beginning of a job.
    m_PrinterFont.reset();
}

void CGridCtrl::OnPrint(DeviceContext* dc, PrintInfo* info)
{
    if (!dc || !info || !m_PrinterFont)
        return;
    const GridPrintLayout& layout = m_print;
    int page = info->currentPage;
    int pageRow = layout.PageRow(page), pageCol = layout.PageColumn(page);
    // Pages and their row and column positions count from 1, hence the - 1 at the lookups below. A
    // page outside the layout draws nothing.
    if (page < 1 || pageRow > static_cast<int>(layout.rowStarts.size()) ||
        pageCol > static_cast<int>(layout.columnStarts.size()))
        return;
    int saved = dc->Save();
    // The cells' fills, borders and texts go out gathered per colour, pen and font: a page then
    // holds a few drawing operations instead of several per cell.
    dc->BeginBatch();
    dc->SelectFont(m_PrinterFont.get());
    dc->SetMapMode(tvplatform::MapMode::Anisotropic);
    // The paper's logical size is stretched over the printer's pixels: a paper 1000 units wide on
    // a page of 4000 pixels makes each unit 4 pixels.
    dc->SetWindowExt(layout.paper.cx, layout.paper.cy);
    dc->SetViewportExt(layout.printerPage.cx, layout.printerPage.cy);
    int charW = layout.charSize.cx, charH = layout.charSize.cy;
    // A negative origin moves the drawing right: a margin of 4 characters of width 6 gives -24,
    // and x = 0 then lies 24 units from the edge.
    int left = -layout.leftMargin * charW;
    dc->SetWindowOrg(left, 0);

    // The header band; then the origin moves below the header, the gap and the headings.
    info->drawRect = tvplatform::PrintRect{0, 0, layout.paper.cx - (layout.leftMargin + layout.rightMargin) * charW,
                                           layout.headerHeight * charH};
    int fixedHeight = GetFixedRowHeight(), fixedWidth = GetFixedColumnWidth();
    // With 2 header lines, a gap of 1, characters 10 high and headings of 20, this is 3 * 10 + 20
    // = 50, the place where the body begins.
    int top = (layout.headerHeight + layout.gap) * charH + fixedHeight;
    dc->SetWindowOrg(left, -top);

    // The page's rows and columns are kept in members because PrintRowButtons and
    // PrintColumnHeadings read them. The ends are exclusive.
    m_nCurrPrintRow = layout.rowStarts[static_cast<size_t>(pageRow - 1)];
    m_nEndPrintRow = RunEnd(layout.rowStarts, static_cast<size_t>(pageRow - 1), m_nRows);
    m_nCurrPrintCol = layout.columnStarts[static_cast<size_t>(pageCol - 1)];
    m_nEndPrintCol = RunEnd(layout.columnStarts, static_cast<size_t>(pageCol - 1), m_nCols);

    PrintRowButtons(*dc, *info);

    // The headings: on the first page across from column 0, on the others the fixed corner and
    // then the page's columns; the page width takes in the fixed columns meanwhile.
    info->drawRect.bottom = fixedHeight;
    // Adding the height of the headings back lifts the origin to their top: -50 + 20 puts y = 0 at
    // 30 in the example above.
    dc->SetWindowOrg(left, -top + fixedHeight);
    // This changes the layout that all pages share, so it must be taken back after the headings;
    // otherwise the clip of this body and the later pages would grow.
    m_print.pageWidth += fixedWidth;
    if (pageCol == 1) {
        int column = m_nCurrPrintCol;
        // Starting at column 0 takes in the fixed columns, so PrintColumnHeadings does not print
        // them separately first. The page's real start is put back for the body.
        m_nCurrPrintCol = 0;
        PrintColumnHeadings(*dc, *info);
        m_nCurrPrintCol = column;
    } else {
        PrintColumnHeadings(*dc, *info);
    }
    m_print.pageWidth -= fixedWidth;
    // The body moves right by the width of the fixed columns, which PrintRowButtons has already
    // printed.
    dc->SetWindowOrg(left - fixedWidth, -top);

    // The body. Every row and column of the page prints; the first of a page also when it is
    // larger than the page, cut at the page's edge.
    int body = dc->Save();
    dc->IntersectClip(RectI{0, 0, m_print.pageWidth + 1, m_print.pageHeight + 1});
    // Edges are inclusive and the next cell starts one past the last, so -1 makes the first start
    // at 0. Heights of 20 and 18 give 0 to 19 and 20 to 37.
    RectI rect{0, 0, -1, -1};
    for (int row = m_nCurrPrintRow; row < m_nEndPrintRow && row < m_nRows; ++row) {
        int height = GetRowHeight(row);
        // A hidden row is skipped before the rectangle moves on, so it leaves no gap.
        if (height <= 0)
            continue;
        rect.top = rect.bottom + 1;
        rect.bottom = rect.top + height - 1;
        rect.right = -1;
        bool firstRow = row == m_nCurrPrintRow;
        for (int col = m_nCurrPrintCol; col < m_nEndPrintCol && col < m_nCols; ++col) {
            int width = GetColumnWidth(col);
            if (width <= 0)
                continue;
            rect.left = rect.right + 1;
            rect.right = rect.left + width - 1;
            // Top and left lines are asked for only at row 0 and column 0, since elsewhere the
            // neighbour's bottom or right line serves. The page's first row does not reach up into
            // the headings.
            PrintCellAt(*dc, row, col, rect, row == 0, col == 0, col != 0, !firstRow);
        }
    }
    // The lines must be stroked before the restore, while the body's clip still cuts them at the
    // page's edge.
    StrokePrintLines(*dc);
    dc->Restore(body);

    // The footer band (left empty here; a derived grid prints into it).
    info->drawRect.bottom = layout.footerHeight * charH;
    dc->SetWindowOrg(left, layout.footerHeight * charH - layout.paper.cy);
    dc->SetWindowOrg(0, 0);
    dc->EndBatch();
    dc->Restore(saved);
}

void CGridCtrl::PrintRowButtons(DeviceContext& dc, PrintInfo&)
{
    int saved = dc.Save();
    // The extra unit leaves room for the lines, which run one past the right and bottom edges.
    dc.IntersectClip(RectI{0, 0, GetFixedColumnWidth() + 1, m_print.pageHeight + 1});
    int x = 0;
    for (int col = 0; col < m_nFixedCols && col < m_nCols; ++col) {
        int width = GetColumnWidth(col);
        if (width <= 0)
            continue;
        RectI rect{x, 0, x + width - 1, -1};
        // This marks the first row that shows, not the first index, so the top line is drawn even
        // when the page starts with hidden rows.
        bool first = true;
        for (int row = m_nCurrPrintRow; row < m_nEndPrintRow && row < m_nRows; ++row) {
            int height = GetRowHeight(row);
            if (height <= 0)
                continue;
            rect.top = rect.bottom + 1;
            rect.bottom = rect.top + height - 1;
            PrintCellAt(dc, row, col, rect, first, col == 0, col != 0, !first);
            first = false;
        }
        x = rect.right + 1;
    }
    StrokePrintLines(dc);
    dc.Restore(saved);
}

void CGridCtrl::PrintColumnHeadings(DeviceContext& dc, PrintInfo&)
{
    if (m_PrinterFont)
        dc.SelectFont(m_PrinterFont.get());
    int y = 0;
    for (int row = 0; row < m_nFixedRows && row < m_nRows; ++row) {
        int height = GetRowHeight(row);
        if (height <= 0)
            continue;
        RectI rect{0, y, -1, y + height - 1};
        bool first = true;
        // When the page's columns start past the fixed ones, the fixed corner is printed first.
        // The rectangle and the flag pass by reference, so the second call goes on where the first
        // stopped.
        if (m_nCurrPrintCol >= m_nFixedCols)
            PrintFixedRowCells(0, m_nFixedCols, row, rect, dc, first);
        PrintFixedRowCells(m_nCurrPrintCol, m_nEndPrintCol, row, rect, dc, first);
        y += height;
    }
    StrokePrintLines(dc);
}

void CGridCtrl::PrintFixedRowCells(int firstCol, int endCol, int row, RectI& rect, DeviceContext& dc, bool& firstCell)
{
    for (int col = std::max(firstCol, 0); col < endCol && col < m_nCols; ++col) {
        int width = GetColumnWidth(col);
        if (width <= 0)
            continue;
        // The next cell starts one past the last right edge. With a page width of 500, a cell at
        // 450 that is 80 wide would end at 529 and stops the row, unless it is the first.
        int left = rect.right + 1;
        // The page's first cell prints also when it passes the page width (cut at the edge).
        if (left + width - 1 > m_print.pageWidth && !firstCell)
            break;
        rect.left = left;
        rect.right = left + width - 1;
        PrintCellAt(dc, row, col, rect, row == 0, firstCell, col != 0, row != 0);
        firstCell = false;
    }
}

void CGridCtrl::PrintCellAt(DeviceContext& dc, int row, int col, const RectI& rect, bool topLine, bool leftLine,
                            bool extendLeft, bool extendUp)
{
    if (CGridCellBase* cell = GetCell(row, col))
        cell->PrintCell(dc, row, col, rect);
    // The grid lines are gathered and stroked together once the band is printed.
    int x0 = rect.left - (extendLeft ? 1 : 0);
    // The lines start one unit earlier where asked, to meet the line of the neighbour above or to
    // the left.
    int y0 = rect.top - (extendUp ? 1 : 0);
    if (options.gridLines == GRL_HORZ || options.gridLines == GRL_BOTH) {
        // The bottom and right lines belong to the cell itself and the other two come only on
        // request, so a shared edge is not gathered twice. A place without a cell still gets its
        // lines.
        m_printLines.push_back(RectI{x0, rect.bottom, rect.right + 1, rect.bottom});
        if (topLine)
            m_printLines.push_back(RectI{x0, rect.top, rect.right + 1, rect.top});
    }
    if (options.gridLines == GRL_VERT || options.gridLines == GRL_BOTH) {
        m_printLines.push_back(RectI{rect.right, y0, rect.right, rect.bottom + 1});
        if (leftLine)
            m_printLines.push_back(RectI{rect.left, y0, rect.left, rect.bottom + 1});
    }
}

void CGridCtrl::StrokePrintLines(DeviceContext& dc)
{
    if (m_printLines.empty())
        return;
    int saved = dc.Save();
    dc.SelectPen(tvplatform::PenSpec{});
    dc.BeginPath();
    for (const RectI& line : MergeGridLines(std::move(m_printLines))) {
        dc.MoveTo(line.left, line.top);
        dc.LineTo(line.right, line.bottom);
    }
    dc.EndPath();
    dc.StrokePath();
    dc.Restore(saved);
    // The list was handed over by move, which leaves its contents unspecified, so it is emptied
    // for the next band.
    m_printLines.clear();
}

void CGridCtrl::PrintHeader(DeviceContext& dc, PrintInfo& info)
{
    // The bold font must live until the restore below has put the earlier font back, as the
    // context uses it in between.
    auto bold = BoldCopy(m_PrinterFont.get());
    int saved = dc.Save();
    dc.SelectFont(bold.get());
    dc.SetBkTransparent(true);
    RectI rect{info.drawRect.left, info.drawRect.top, info.drawRect.right, info.drawRect.bottom};
    unsigned line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    // Each text gets its own copy of the rectangle, so the rule below is drawn from the unchanged
    // band.
    RectI centre = rect;
    dc.DrawText(AncestorText(m_hWnd), centre, line | DT_CENTER);
    RectI right = rect;
    dc.DrawText(tvplatform::ApplicationTitle(), right, line | DT_RIGHT);
    dc.SelectPen(tvplatform::PenSpec{});
    Line(dc, rect.left, rect.bottom, rect.right, rect.bottom);
    dc.Restore(saved);
}

void CGridCtrl::PrintFooter(DeviceContext& dc, PrintInfo& info)
{
    auto bold = BoldCopy(m_PrinterFont.get());
    int saved = dc.Save();
    dc.SelectFont(bold.get());
    dc.SetTextColor(0);
    dc.SetBkTransparent(true);
    // The band comes from the caller through drawRect, and the page numbers come from the same
    // record.
    RectI rect{info.drawRect.left, info.drawRect.top, info.drawRect.right, info.drawRect.bottom};
    unsigned line = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
    RectI left = rect;
    dc.DrawText(GridFooterPageText(info.currentPage, info.maxPage), left, line | DT_LEFT);

    // The date and time in the user's locale.
    CDateType dateType;
    dateType.LoadFromLocale();
    std::time_t now = std::time(nullptr);
    std::tm local{};
    std::string when;
    // The year field counts from 1900 and the month from 0, so 100 and 0 become 2000 and 1. If the
    // clock or the conversion fails, the text stays empty and only the page number shows.
    if (now != static_cast<std::time_t>(-1) && localtime_r(&now, &local))
        when = dateType.FormatDateValue(2, MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                                                          local.tm_hour, local.tm_min, local.tm_sec));
    RectI right = rect;
    dc.DrawText(when, right, line | DT_RIGHT);
    dc.SelectPen(tvplatform::PenSpec{});
    Line(dc, rect.left, rect.top, rect.right, rect.top);
    dc.Restore(saved);
}
