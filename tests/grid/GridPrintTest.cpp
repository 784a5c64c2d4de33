/*
 * Checks how a grid is divided into printed pages and what lands on each of them. The layout tests
 * feed tables of inputs straight to the page arithmetic, while the fixture tests run print jobs
 * against a scripted printer and read back its requests, page numbers and page images. Page
 * contents are known because a recording cell, as it prints, reports its position to its grid,
 * which files it under the page number taken from the print info. A test usually fills the grid,
 * sets options and printer sizes, calls Print and then reads the layout and the records. The last
 * test draws the same page with and without batching and compares the pixels.
 */
#include "GridFixture.h"

#include "graphics/ScriptedPrintJobs.h"
#include "grid/GridCell.h"
#include "support/TestSupport.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <tuple>

using namespace gridtest;
using namespace tvplatform;

namespace {

// A grid that remembers which cells each page printed.
class PageRecordingGrid : public CGridCtrl
{
public:
    void OnPrint(DeviceContext* dc, PrintInfo* info) override
    {
        // The page number has to be stored before the base call, because the base prints the cells
        // and they read it while recording themselves.
        page = info->currentPage;
        CGridCtrl::OnPrint(dc, info);
    }
    int page = 0;
    std::vector<std::tuple<int, int, int>> printed;  // page, row, column
};

// Prints like an ordinary cell after noting its position. In a grid of another kind the cast gives
// null and nothing is noted.
class RecordingCell : public CGridCell
{
public:
    static const GridCellClass& RuntimeClass()
    {
        // A function-local static is built once and lives to the end of the program, so the
        // address handed to SetDefaultCellType stays valid for every grid.
        static const GridCellClass cellClass{"TestRecordingCell", [] { return std::unique_ptr<CGridCellBase>(new RecordingCell); }};
        return cellClass;
    }
    bool PrintCell(DeviceContext& dc, int row, int col, RectI rect) override
    {
        if (auto* grid = dynamic_cast<PageRecordingGrid*>(GetGrid()))
            grid->printed.emplace_back(grid->page, row, col);
        return CGridCell::PrintCell(dc, row, col, rect);
    }
};

// A printer of 100 dots per inch and letter paper (850 × 1100 dots), pages as images.
class GridPrintTest : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        auto recording = std::make_unique<PageRecordingGrid>();
        // The type is set before a test fills the grid, so that the cells made by Fill are
        // recording cells. Set later, the records the page tests rely on could stay empty.
        recording->SetDefaultCellType(&RecordingCell::RuntimeClass());
        // The raw pointer is taken before the move, which leaves the local unique_ptr empty. It
        // only observes; the grid's ownership passes to UseGrid.
        pages = recording.get();
        UseGrid(std::move(recording));
        // The grid works with this very object, so printer sizes and answers changed after this
        // line, here or in a test, still take effect at the next Print.
        grid->SetPrintJobs(jobs);
        jobs.dotsPerInch = 100;
        jobs.pageWidth = 850;
        jobs.pageHeight = 1100;
    }
    void TearDown() override
    {
        // The application title outlives the fixture and one test sets it. Clearing it keeps it
        // from naming the jobs of later tests.
        SetApplicationTitle("");
        GridFixture::TearDown();
    }
    // rows × cols cells of 50 × 20 with one fixed row and column.
    void Grid(int rows, int cols)
    {
        Fill(rows, cols, 1, 1);
        Sizes(50, 20);
    }
    // Collects the columns recorded for one row on one page. As a set it hides a cell printed
    // twice on that page, and it is empty when the row is not on the page.
    std::set<int> Columns(int page, int row) const
    {
        std::set<int> columns;
        for (const auto& [p, r, c] : pages->printed)
            if (p == page && r == row)
                columns.insert(c);
        return columns;
    }
    // The counterpart of Columns: the rows recorded for one column on one page, with fixed rows
    // included, since they print through the same cells.
    std::set<int> Rows(int page, int col) const
    {
        std::set<int> rows;
        for (const auto& [p, r, c] : pages->printed)
            if (p == page && c == col)
                rows.insert(r);
        return rows;
    }

    ScriptedPrintJobs jobs;
    PageRecordingGrid* pages = nullptr;
};

} // namespace

TEST(GridPrintLayoutTest, PaperAndPageSizesFollowFromThePrinterAndTheCharacters)
{
    // At screen scale a grid pixel prints at three quarters of its screen size.
    GridPrintLayout screen;
    screen.printerPage = SizeI{4800, 6600};
    // 4800 dots at 600 per inch are 8 inches, 768 screen pixels at 96 per inch, and three quarters
    // of that is 576. Likewise 6600 dots are 11 inches, 1056 pixels and 792. The grid width of
    // 10000 does not enter at screen scale.
    screen.SetPaper(true, SizeI{600, 600}, SizeI{96, 96}, 10000);
    EXPECT_EQ(screen.paper, (SizeI{576, 792}));
    // Otherwise the whole width with both margins fits one page: MulDiv(756, 6600, 4800) = 1040.
    GridPrintLayout fitted;
    fitted.printerPage = SizeI{4800, 6600};
    fitted.charSize = SizeI{7, 16};
    // The paper is 700 wide plus four characters of 7 on either side, 756 in all. The height keeps
    // the printer page's proportions: 1039.5, which MulDiv rounds up to 1040.
    fitted.SetPaper(false, SizeI{600, 600}, SizeI{96, 96}, 700);
    EXPECT_EQ(fitted.paper, (SizeI{756, 1040}));
    // The fixed rows take 20 of the height and the fixed columns 30 of the width on each page, so
    // only the rest is room for body cells: 1040 - 96 - 20 = 924 down and 756 - 30 - 56 = 670
    // across.
    fitted.SetRoom(20, 30);
    EXPECT_EQ(fitted.pageHeight, 924);  // 1040 - (2 + 2 + 2) × 16 - 20
    EXPECT_EQ(fitted.pageWidth, 756 - 30 - 8 * 7);
    // Pages are numbered across first.
    fitted.pagesAcross = 2;
    fitted.pagesDown = 3;
    struct Case { int page; int row; int column; };
    // With two pages across, page 3 opens the second row of pages: (3 - 1) / 2 + 1 = 2 down and (3
    // - 1) % 2 + 1 = 1 across.
    const Case cases[] = {{1, 1, 1}, {2, 1, 2}, {3, 2, 1}, {4, 2, 2}, {6, 3, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        EXPECT_EQ(fitted.PageRow(c.page), c.row);
        EXPECT_EQ(fitted.PageColumn(c.page), c.column);
    }
    EXPECT_EQ(fitted.TotalPages(), 6);
}

TEST(GridPrintLayoutTest, RowsBreakOntoPagesAndAnOversizedRowGetsAPageOfItsOwn)
{
    auto sizes = [](std::vector<int> values) {
        GridSizes s;
        s.Resize(static_cast<int>(values.size()), 0);
        for (int i = 0; i < static_cast<int>(values.size()); ++i)
            s.Set(i, values[static_cast<size_t>(i)]);
        return s;
    };
    // The field first is the first row after the fixed ones, page is the room for body rows, and
    // starts holds the first row of each page.
    struct Case { const char* name; std::vector<int> heights; int first; int page; std::vector<int> starts; };
    // A page breaks when the next row would exceed the room: 40 + 40 = 80 fits in 100, a third row
    // would make 120, so row 2 opens a page. Exactly 100 still fits. A page takes at least one row
    // with a height, whatever the room, so even a room of -5 moves on. Hidden rows of height 0
    // leave the page open for the row after them, and a grid without body rows still gets one page
    // start.
    const Case cases[] = {
        {"five rows of 40", {40, 40, 40, 40, 40}, 0, 100, {0, 2, 4}},
        {"after a fixed row", {25, 40, 40, 40}, 1, 100, {1, 3}},
        {"exactly full", {50, 50, 50}, 0, 100, {0, 2}},
        {"a row taller than the page", {40, 150, 40}, 0, 100, {0, 1, 2}},
        {"a tall first row", {150, 40}, 0, 100, {0, 1}},
        {"no room at all", {40, 40}, 0, -5, {0, 1}},
        {"a hidden row does not hold a page", {0, 150, 0, 40}, 0, 100, {0, 2}},
        {"no rows", {30}, 1, 100, {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GridPageStarts(sizes(c.heights), c.first, c.page), c.starts);
    }
}

TEST(GridPrintLayoutTest, GridLinesOnOneLineThatOverlapOrTouchBecomeOne)
{
    // Each RectI here is a line from (left, top) to (right, bottom), not an area, so its ends may
    // come in either order.
    struct Case { const char* name; std::vector<RectI> lines; std::vector<RectI> merged; };
    // The first three lines run 0 to 51, 50 to 101 and 100 to 151, and join into 0 to 151. Ends
    // that meet at 10 join too, but a step from 10 to 11 keeps two lines. Merged lines come back
    // running left to right, and the comparison below also holds their order fixed.
    const Case cases[] = {
        {"a row's cells overlap by a pixel", {{0, 9, 51, 9}, {50, 9, 101, 9}, {100, 9, 151, 9}}, {{0, 9, 151, 9}}},
        {"touching ends", {{0, 5, 10, 5}, {10, 5, 20, 5}}, {{0, 5, 20, 5}}},
        {"a gap keeps both", {{0, 5, 10, 5}, {11, 5, 20, 5}}, {{0, 5, 10, 5}, {11, 5, 20, 5}}},
        {"one inside another", {{0, 5, 30, 5}, {10, 5, 20, 5}}, {{0, 5, 30, 5}}},
        {"drawn right to left", {{20, 5, 10, 5}, {10, 5, 0, 5}}, {{0, 5, 20, 5}}},
        {"other rows stay apart", {{0, 5, 10, 5}, {0, 6, 10, 6}}, {{0, 5, 10, 5}, {0, 6, 10, 6}}},
        {"upright lines down a column", {{7, 0, 7, 21}, {7, 20, 7, 41}, {8, 0, 8, 5}}, {{7, 0, 7, 41}, {8, 0, 8, 5}}},
        {"a slanted line stays as it is", {{0, 0, 10, 10}, {0, 3, 10, 3}}, {{0, 0, 10, 10}, {0, 3, 10, 3}}},
        {"none", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MergeGridLines(c.lines), c.merged);
    }
}

TEST(GridPrintLayoutTest, MergedGridLinesStrokeTheSamePixels)
{
    // A band of cells as printing gathers its lines (each cell's bottom and right, reaching one
    // pixel back over its neighbour), with a hidden column and a drawn top and left, under a
    // mapping that scales unevenly.
    std::vector<RectI> lines;
    const int widths[] = {30, 0, 17, 45, 9};
    const int heights[] = {12, 20, 7};
    int top = 0;
    for (int height : heights) {
        int left = 0;
        for (int width : widths) {
            // A hidden column draws nothing and does not advance left, so the columns on either
            // side of it meet directly.
            if (width == 0)
                continue;
            // The bounds are inclusive: a cell 30 wide at 0 ends at 29 and the next one starts at
            // 30. Its bottom line reaches back to 29, while the first cell's line runs to 30,
            // which gives the overlap to be merged.
            RectI cell{left, top, left + width - 1, top + height - 1};
            lines.push_back(RectI{cell.left - (left > 0 ? 1 : 0), cell.bottom, cell.right + 1, cell.bottom});
            lines.push_back(RectI{cell.right, cell.top - (top > 0 ? 1 : 0), cell.right, cell.bottom + 1});
            if (top == 0)
                lines.push_back(RectI{cell.left, cell.top, cell.right + 1, cell.top});
            if (left == 0)
                lines.push_back(RectI{cell.left, cell.top, cell.left, cell.bottom + 1});
            left += width;
        }
        top += height;
    }
    auto stroke = [](const std::vector<RectI>& band) {
        Bitmap picture(200, 120);
        picture.Fill(0xFFFFFF);
        DeviceContext dc(picture);
        // As in GDI, extents count only under a scalable mapping mode, so the mode is set first.
        // They scale by 1.7 across and 2.3 down, which puts lines at fractional pixels where a
        // joined line could round differently from its pieces. The band, 101 × 39 units, still
        // fits the 200 × 120 picture.
        dc.SetMapMode(MapMode::Anisotropic);
        dc.SetWindowExt(100, 100);
        dc.SetViewportExt(170, 230);
        dc.SetWindowOrg(-3, -2);
        // All lines go into one path and are stroked together, so both bands are drawn by the same
        // steps and only their lines differ.
        dc.BeginPath();
        for (const RectI& line : band) {
            dc.MoveTo(line.left, line.top);
            dc.LineTo(line.right, line.bottom);
        }
        dc.EndPath();
        dc.StrokePath();
        return picture;
    };
    std::vector<RectI> merged = MergeGridLines(lines);
    // There are 31 lines: 12 bottoms, 12 rights, 4 tops and 3 lefts. A third of that is 10, so at
    // most 9 may remain, which is just four lines across and five upright.
    EXPECT_LT(merged.size(), lines.size() / 3);
    Bitmap each = stroke(lines), once = stroke(merged);
    // Counting the ink keeps two blank pictures from passing as equal.
    int inked = 0;
    for (int y = 0; y < each.Height(); ++y)
        for (int x = 0; x < each.Width(); ++x) {
            ASSERT_EQ(each.PixelAt(x, y), once.PixelAt(x, y)) << x << "," << y;
            inked += each.PixelAt(x, y) != 0xFFFFFFu;
        }
    EXPECT_GT(inked, 500);
}

TEST_F(GridPrintTest, TheDialogAsksForAllPagesAndItsRangeIsEveryPageDownAndAcross)
{
    Grid(200, 20);
    // Twenty columns of 50 are 1000 wide, more than the paper at screen scale, so the pages spread
    // across as well as down. Without this option the grid would be fitted to one page's width.
    grid->options.printScreenScale = true;
    grid->Print();
    ASSERT_EQ(jobs.requests.size(), 1u);
    unsigned flags = jobs.requests[0].dialogFlags;
    // The whole set is compared, so a flag added to the dialog fails here as surely as a missing
    // one.
    EXPECT_EQ(flags, kPrintAllPages | kPrintUseDevModeCopies | kPrintNoPageNums | kPrintHidePrintToFile | kPrintNoSelection);
    const GridPrintLayout& layout = grid->PrintLayout();
    EXPECT_GT(layout.pagesDown, 1);
    EXPECT_GT(layout.pagesAcross, 1);
    EXPECT_EQ(jobs.lastPageSet, layout.pagesDown * layout.pagesAcross);
    EXPECT_EQ(static_cast<int>(jobs.printedPages.size()), jobs.lastPageSet);
    EXPECT_TRUE(jobs.ended);
}

TEST_F(GridPrintTest, ThePrinterFontAndTheBandsAreMeasuredInCharacters)
{
    Grid(5, 3);
    grid->Print();
    const GridPrintLayout& layout = grid->PrintLayout();
    LogFontRecord arial;
    arial.SetFaceName("Arial");
    arial.height = -8;
    Font font(arial);
    auto dc = DeviceContext::CreateMemory(100);
    dc->SelectFont(&font);
    // Repeats the measurement on a context of the printer's resolution: the width of 52 letters,
    // divided as integers, gives the average character. The sample must stay letter for letter as
    // it is, because the result is compared exactly.
    SizeI extent = dc->GetTextExtent("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSATUVWXY");
    EXPECT_EQ(layout.charSize, (SizeI{extent.cx / 52, extent.cy}));
    EXPECT_EQ(layout.leftMargin, 4);
    EXPECT_EQ(layout.rightMargin, 4);
    EXPECT_EQ(layout.headerHeight, 2);
    EXPECT_EQ(layout.footerHeight, 2);
    EXPECT_EQ(layout.gap, 1);
    EXPECT_EQ(layout.printerPage, (SizeI{850, 1100}));
    // Three columns of 50 plus the two margins of four characters each.
    EXPECT_EQ(layout.paper.cx, 150 + 8 * layout.charSize.cx);
}

TEST_F(GridPrintTest, APageOfA600DotPrinterAtScreenScaleIsAScreensThreeQuarters)
{
    tvtest::TempDir dir;
    jobs.pages = ScriptedPrintJobs::Pages::Pdf;
    jobs.pdfPath = (dir / "grid.pdf").string();
    jobs.dotsPerInch = 600;
    jobs.pageWidth = 4800;
    jobs.pageHeight = 6600;
    Grid(60, 4);
    grid->options.printScreenScale = true;
    grid->Print();
    EXPECT_EQ(grid->PrintLayout().paper, (SizeI{576, 792}));
    // One PDF page per printed page.
    std::string pdf = tvtest::ReadFile(jobs.pdfPath);
    ASSERT_EQ(pdf.compare(0, 5, "%PDF-"), 0);
    int count = 0;
    // The search text is also the beginning of "/Type /Pages", the node that lists the pages.
    // Comparing 12 characters leaves that node out of the count.
    for (size_t at = pdf.find("/Type /Page"); at != std::string::npos; at = pdf.find("/Type /Page", at + 1))
        count += pdf.compare(at, 12, "/Type /Pages") != 0;
    EXPECT_EQ(count, jobs.lastPageSet);
    // Sixty rows of 20 are 1200 high against a paper of 792, so one page cannot hold them.
    EXPECT_GE(jobs.lastPageSet, 2);
}

TEST_F(GridPrintTest, AtScreenScaleAWideGridPrintsPagesAcrossEachRepeatingTheFixedColumns)
{
    Grid(80, 20);
    grid->options.printScreenScale = true;
    grid->Print();
    const GridPrintLayout& layout = grid->PrintLayout();
    ASSERT_GE(layout.pagesAcross, 2);
    ASSERT_GE(layout.pagesDown, 2);
    // Gathers the body columns over all pages across. An insert that fails means a column was
    // already printed on an earlier page.
    std::set<int> bodyColumns;
    for (int across = 1; across <= layout.pagesAcross; ++across) {
        SCOPED_TRACE(across);
        std::set<int> columns = Columns(across, 1);  // the first row of the first page down
        EXPECT_TRUE(columns.count(0));                // the row's heading
        EXPECT_TRUE(Columns(across, 0).count(0));     // the corner
        for (int col : columns)
            if (col > 0)
                EXPECT_TRUE(bodyColumns.insert(col).second) << col;  // each column on one page
        // The headings above are the page's own columns.
        std::set<int> headings = Columns(across, 0);
        EXPECT_EQ(headings, columns);
    }
    // Twenty columns less the fixed one: together with the failed-insert check above, each body
    // column was printed on exactly one page across.
    EXPECT_EQ(bodyColumns.size(), 19u);
    // The second page across of the second page down has that page down's rows and that page
    // across's columns.
    int page = layout.pagesAcross + 2;
    // The starts are indexed from zero, so entry 1 is the first body row of the second page down.
    // With two pages across, that row begins on page 3, and the page compared here is 4.
    int firstRowDown2 = layout.rowStarts[1];
    EXPECT_EQ(Rows(page, 0), Rows(layout.pagesAcross + 1, 0));
    EXPECT_EQ(Columns(page, firstRowDown2), Columns(2, 1));
}

TEST_F(GridPrintTest, ANarrowGridPrintsOnOnePageAcrossAtItsFullWidthScaledToThePage)
{
    Grid(4, 3);
    grid->Print();
    const GridPrintLayout& layout = grid->PrintLayout();
    EXPECT_EQ(layout.pagesAcross, 1);
    EXPECT_EQ(layout.pagesDown, 1);
    ASSERT_EQ(jobs.images.size(), 1u);
    EXPECT_EQ(Columns(1, 1), (std::set<int>{0, 1, 2}));
    // The grid's last vertical line falls one margin short of the page's right edge.
    const Bitmap& page = jobs.images[0];
    // In paper units the line lies at the left margin plus 150 less one; the factor 850 / paper.cx
    // turns that into printer dots.
    int lastLine = (4 * layout.charSize.cx + 150 - 1) * 850 / layout.paper.cx;
    // Two characters of header, one of gap and the fixed row of 20 lie above the body. Another 25
    // lands 5 units into the second body row, clear of the horizontal lines.
    int bodyY = (3 * layout.charSize.cy + 20 + 25) * 1100 / layout.paper.cy;
    auto dark = [&](int x) { return page.PixelAt(x, bodyY) != 0xFFFFFF; };
    // One dot either way is allowed for rounding in the scaling. The loop below starts beyond that
    // allowance and expects the margin to be blank.
    EXPECT_TRUE(dark(lastLine) || dark(lastLine - 1) || dark(lastLine + 1));
    for (int x = lastLine + 3; x < 850; ++x)
        ASSERT_FALSE(dark(x)) << x;
}

TEST_F(GridPrintTest, ARowTallerThanThePageStartsANewPageAndPrintsOnIt)
{
    // Before, such a row got a page of its own and was never printed on it.
    Grid(4, 2);
    // Far taller than the page, so row 2 can share a page with neither row 1 before it nor row 3
    // after it.
    grid->SetRowHeight(2, 5000);
    grid->Print();
    const GridPrintLayout& layout = grid->PrintLayout();
    ASSERT_EQ(layout.rowStarts, (std::vector<int>{1, 2, 3}));
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // Body rows 1, 2 and 3 start pages 1, 2 and 3, so here the page number is also the number
        // of its row.
        EXPECT_EQ(Rows(page, 1), (std::set<int>{0, page}));  // the heading and the page's row
        EXPECT_EQ(Rows(page, 0), (std::set<int>{0, page}));
    }
    // The tall row is cut at the page: nothing below the page's room is inked.
    const Bitmap& tall = jobs.images[1];
    int roomBottom = (layout.headerHeight + layout.gap) * layout.charSize.cy + 20 + layout.pageHeight + 1;
    // Scales the bottom of the room to printer dots, with a unit and a dot to spare so that a
    // rounded border line is not taken for overflow.
    int deviceBottom = (roomBottom + 1) * 1100 / layout.paper.cy + 1;
    for (int y = deviceBottom + 1; y < 1100; ++y)
        for (int x = 0; x < 850; x += 5)
            ASSERT_EQ(tall.PixelAt(x, y), 0xFFFFFFu) << x << "," << y;
}

TEST_F(GridPrintTest, FixedRowsThatLeaveNoRoomStillPrintEveryRow)
{
    Grid(4, 2);
    // The fixed row alone is higher than the paper, which leaves a negative room. Each of the
    // three body rows then gets a page of its own.
    grid->SetRowHeight(0, 3000);
    grid->Print();
    EXPECT_EQ(jobs.lastPageSet, 3);
    for (int page = 1; page <= 3; ++page)
        EXPECT_EQ(Rows(page, 1), (std::set<int>{0, page}));
}

TEST_F(GridPrintTest, ARefusedPageAbortsTheRestAndACancelledDialogPrintsNothing)
{
    Grid(200, 3);
    // Page 2 is refused, so only page 1 is recorded, and the job must still be ended although most
    // of its pages are missing.
    jobs.refusePage = 2;
    EXPECT_GT(grid->PrintLayout().pagesDown, 0);
    grid->Print();
    EXPECT_EQ(jobs.printedPages, std::vector<int>{1});
    EXPECT_TRUE(jobs.ended);
    jobs.answerOk = false;
    // The records of the first run are cleared, since otherwise they would hide whether the
    // cancelled dialog started anything.
    jobs.printedPages.clear();
    jobs.begun = false;
    grid->Print();
    EXPECT_FALSE(jobs.begun);
    EXPECT_TRUE(jobs.printedPages.empty());
}

TEST_F(GridPrintTest, TheJobIsNamedAfterTheProgramElseTheFirstTitledAncestor)
{
    Grid(3, 3);
    // The first job runs without a program title and falls back on the owner window's. For the
    // second both titles are set, which shows that the program's comes first.
    SetWindowText(owner->Handle(), "Value Lists");
    grid->Print();
    SetApplicationTitle("Torvanel");
    grid->Print();
    ASSERT_EQ(jobs.requests.size(), 2u);
    EXPECT_EQ(jobs.requests[0].documentName, "Value Lists");
    EXPECT_EQ(jobs.requests[1].documentName, "Torvanel");
}

TEST_F(GridPrintTest, TheFooterShowsThePageLeftAndTheDateRight)
{
    EXPECT_EQ(GridFooterPageText(3, 7), "Page 3 of 7");
    Grid(3, 3);
    // No job runs here: the test fills the print info itself and calls the header and footer
    // between OnBeginPrinting and OnEndPrinting, as a job would.
    PrintInfo info;
    info.currentPage = 3;
    info.maxPage = 7;
    info.drawRect = PrintRect{0, 0, 600, 40};
    Bitmap band(600, 40);
    band.Fill(0xFFFFFF);
    DeviceContext dc(band);
    grid->OnBeginPrinting(&dc, &info);
    grid->PrintFooter(dc, info);
    // The footer has drawn its line at the top, y 0. Lowering the bottom to 30 puts the header's
    // line at y 30, inside the 40 high bitmap and apart from the other.
    info.drawRect.bottom = 30;
    grid->PrintHeader(dc, info);
    grid->OnEndPrinting(&dc, &info);
    // The default range, y 2 to 27, leaves out the lines at 0 and 30, so what it counts is text.
    auto ink = [&](int from, int to, int top = 2, int bottom = 28) {
        int count = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = from; x < to; ++x)
                count += band.PixelAt(x, y) != 0xFFFFFF;
        return count;
    };
    EXPECT_GT(ink(0, 100), 0);
    EXPECT_GT(ink(500, 600), 0);
    EXPECT_EQ(ink(250, 350), 0);  // no ancestor title and no program title to centre
    // The lines along the footer's top and the header's bottom.
    EXPECT_NE(band.PixelAt(300, 0), 0xFFFFFFu);
    EXPECT_NE(band.PixelAt(300, 30), 0xFFFFFFu);
}

namespace {

// A grid whose pages go out without the device context's batch: every fill, border and text
// drawn on its own, in the order the cells print.
class OneByOneGrid : public CGridCtrl
{
public:
    void OnPrint(DeviceContext* dc, PrintInfo* info) override
    {
        // This outer batch is opened so that the stop on the next line lasts for the whole page,
        // up to EndBatch after the base has printed.
        dc->BeginBatch();
        dc->Cairo();  // taking the raw context stops the batch until its end
        CGridCtrl::OnPrint(dc, info);
        dc->EndBatch();
    }
};

class GridPrintBatchTest : public GridFixture
{
protected:
    // The pages of a small grid as images: a fixed row and column, a text of its own colour, a
    // cell of its own background and one text too long for its cell, at a printer scale.
    std::vector<Bitmap> Pages()
    {
        Fill(6, 4, 1, 1);
        Sizes(60, 22);
        grid->SetItemText(2, 2, "A text much too long for its cell");
        grid->SetItemFgColour(3, 1, MakeColor(200, 0, 0));
        grid->SetItemBkColour(4, 2, MakeColor(180, 200, 255));
        grid->SetItemFgColour(4, 2, MakeColor(0, 0, 160));
        ScriptedPrintJobs jobs;
        jobs.dotsPerInch = 150;
        jobs.pageWidth = 1275;
        jobs.pageHeight = 1650;
        grid->SetPrintJobs(jobs);
        grid->Print();
        // The scripted jobs are a local of this method, so the grid is pointed elsewhere before
        // they are destroyed.
        grid->SetPrintJobs(NoPrintJobs());
        // A member of a local is not moved on return by itself; the explicit move hands over the
        // bitmaps without copying them.
        return std::move(jobs.images);
    }
};

} // namespace

TEST_F(GridPrintBatchTest, APageDrawnInBatchesIsThePageDrawnCellByCell)
{
    std::vector<Bitmap> batched = Pages();
    // The batched pages are already held by value, so the grid can be replaced. Pages fills the
    // new one again from scratch with the same contents.
    UseGrid(std::make_unique<OneByOneGrid>());
    std::vector<Bitmap> single = Pages();
    ASSERT_EQ(batched.size(), 1u);
    ASSERT_EQ(single.size(), 1u);
    // As with the merged lines, the count shows that the equal pages are not simply empty.
    int inked = 0;
    for (int y = 0; y < single[0].Height(); ++y)
        for (int x = 0; x < single[0].Width(); ++x) {
            ASSERT_EQ(batched[0].PixelAt(x, y), single[0].PixelAt(x, y)) << x << "," << y;
            inked += single[0].PixelAt(x, y) != 0xFFFFFFu;
        }
    // Texts, borders, the shaded fixed cells and the coloured cell all show.
    EXPECT_GT(inked, 20000);
}
