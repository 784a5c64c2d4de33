/*
 * Checks that rows grow to the height of their wrapped texts, that columns are measured for their
 * contents, and that a range of rows can be drawn to a bitmap beside the matching part of a chart.
 * The row tests work out the expected height with their own memory context or with the cell's own
 * wrapping and compare it with what the grid stored. The picture tests build a chart window by
 * sending it messages and then look for its bar at a place the chart itself has converted from
 * chart units to pixels. Rejected input must leave heights, widths and the bitmap as they were.
 */
#include "GridFixture.h"

#include "grid/GridCellIndented.h"
#include "grid/GridColumnFit.h"
#include "grid/GridDefaultCell.h"
#include "support/TestSupport.h"
#include "vandrel/ChartProtocol.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

using GridRowsTest = GridFixture;

// Neither the white of the background nor the black of the frame, so a pixel of this colour must
// come from a bar.
constexpr ColorValue kBarColour = 0x0000C0;

// A sheet with a chart column: 8 rows of 20 under a heading of 20, two columns of 60 and the
// filler column of 120 that shows a chart window's chart with one bar per row.
class GridPictureTest : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        VandrelEntry();
        Fill(9, 3, 1, 0);
        Sizes(60, 20);
        // Comes after Sizes, which has just given all columns the same width.
        grid->SetColumnWidth(2, 120);
        grid->options.fillerColumn = true;
        chart = CreateWindowOfClass(kChartWindowClass, owner->Handle(), 12, 120, 200);
        ASSERT_NE(chart, 0u);
        Send(CCM_SETZOOM, 0, 100);
        ChartInsertRecord root;
        root.parent = CCI_ROOT;
        root.insertAfter = CCI_LAST;
        root.item.mask = CCIF_TEXT;
        root.item.text = "Sheet";
        // The record's address travels in the message parameter. The message is sent, not posted,
        // so the local record is still alive while the chart reads it.
        Send(CCM_INSERTITEM, 0, reinterpret_cast<LParam>(&root));
        Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
        // Row r of the sheet is chart units 30 r … 30 r + 30; its bar sits in the middle.
        for (int r = 1; r <= 8; ++r) {
            ChartBarRecord bar;
            bar.rowId = r;
            bar.index = 0;
            bar.color = kBarColour;
            // Row 4 gives 60 to 160 across and 128 to 142 down, inside its band of 120 to 150.
            // Each bar is shifted by 10, so bars of different rows can be told apart.
            bar.rect = {20 + 10 * r, 30 * r + 8, 120 + 10 * r, 30 * r + 22};
            Send(CCM_ADDBAR, 0, reinterpret_cast<LParam>(&bar));
        }
        Send(CCM_UPDATE, CCU_EXTENT, 0);
    }
    void TearDown() override
    {
        // The chart was created under the owner window, so it is destroyed before the base tears
        // the fixture down.
        DestroyWindowHandle(chart);
        GridFixture::TearDown();
    }
    LResult Send(unsigned message, WParam w, LParam l) { return SendWindowMessage(chart, message, w, l); }
    // The chart overwrites the point in place, so the converted values are read from the same
    // record after the message returns.
    PointI ToClient(PointI chartPoint)
    {
        ChartPoint p{chartPoint.x, chartPoint.y};
        Send(CCM_CHARTTOCLIENT, 0, reinterpret_cast<LParam>(&p));
        return PointI{p.x, p.y};
    }

    WindowHandle chart = 0;
};

} // namespace

TEST_F(GridRowsTest, AnIndentedCellWithLongTextMakesItsRowAsTallAsTheWrappedText)
{
    Fill(4, 3, 1, 1);
    Sizes(50, 20);
    grid->SetCellType(2, 1, &CGridCellIndented::RuntimeClass());
    auto* cell = dynamic_cast<CGridCellIndented*>(grid->GetCell(2, 1));
    cell->SetText("a long text that needs several lines in a narrow column");
    cell->SetFormat(DT_LEFT | DT_WORDBREAK);
    cell->SetData(6);
    grid->SetColumnWidth(1, 90);
    ASSERT_TRUE(grid->AutoSizeRow(2));
    auto dc = DeviceContext::CreateMemory();
    dc->SelectFont(cell->GetFontObject());
    int margin = cell->GetMargin();
    // The text width is the column's 90 less four margins and the indentation of 6 set through
    // SetData. The height starts at 0 and is filled in by DT_CALCRECT, which measures without
    // drawing.
    RectI calc{0, 0, 90 - 4 * margin - 1 - 6 + 1, 0};
    dc->DrawText(cell->GetText(), calc, DT_LEFT | DT_WORDBREAK | DT_CALCRECT);
    EXPECT_EQ(grid->GetRowHeight(2), calc.Height() + 2 * margin);
    // Makes sure the text really wrapped; a text on one line would prove nothing about wrapping.
    EXPECT_GT(calc.Height(), 3 * dc->GetTextExtent("X").cy);

    // The same on the caller's context.
    grid->SetRowHeight(2, 20);
    EXPECT_TRUE(grid->MeasureRowHeight(dc.get(), 2));
    EXPECT_EQ(grid->GetRowHeight(2), calc.Height() + 2 * margin);
}

TEST_F(GridRowsTest, RowSizingRefusesRowsItCannotSize)
{
    Fill(4, 3, 1, 1);
    grid->SetRowHeight(3, 0);
    tvtest::LogCapture log;
    struct Case { const char* name; int row; bool check; };
    const Case cases[] = {{"hidden", 3, false}, {"below the rows", 4, true}, {"negative", -1, true}};
    auto dc = DeviceContext::CreateMemory();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int before = log.Count();
        EXPECT_FALSE(grid->AutoSizeRow(c.row));
        EXPECT_FALSE(grid->MeasureRowHeight(dc.get(), c.row));
        // Both calls refuse the row, so a row outside the grid is logged twice. A hidden row is a
        // normal state and is refused without a log entry.
        EXPECT_EQ(log.Count() - before, c.check ? 2 : 0);
    }
    EXPECT_FALSE(grid->MeasureRowHeight(nullptr, 1));
    EXPECT_EQ(grid->GetRowHeight(3), 0);
}

TEST_F(GridRowsTest, AMergedSpanHeadingIsMeasuredOverAllSpanColumns)
{
    Fill(3, 4, 1, 1);
    Sizes(40, 20);
    grid->options.spanColumns = 2;
    grid->options.mergedSpanHeader = true;
    grid->SetCellType(0, 1, &CGridCellIndented::RuntimeClass());
    auto* heading = dynamic_cast<CGridCellIndented*>(grid->GetCell(0, 1));
    heading->SetText("a heading over both span columns");
    heading->SetFormat(DT_LEFT | DT_WORDBREAK);
    grid->AutoSizeRow(0);
    int merged = grid->GetRowHeight(0);
    // Two span columns of 40 give the heading 80 to wrap in. With the option off it wraps in its
    // own 40, and the row must come out taller.
    EXPECT_EQ(merged, heading->GetWrappedExtent(80).cy);
    grid->options.mergedSpanHeader = false;
    grid->AutoSizeRow(0);
    EXPECT_GT(grid->GetRowHeight(0), merged);
}

TEST_F(GridRowsTest, MeasuringAColumnBreaksItsHeadingsAtTheBlanks)
{
    Fill(3, 2, 1, 1);
    grid->SetItemText(0, 1, "Start Date");
    grid->SetItemText(1, 1, "x");
    int width = MeasureColumnWidth(*grid, 1, nullptr, 1);
    // Measuring changes the heading itself: the blank becomes a line break, and the column needs
    // only the width of the wider line, "Start".
    EXPECT_EQ(grid->GetItemText(0, 1), "Start\nDate");
    CGridCellBase* cell = grid->GetCell(0, 1);
    std::string longer = "Start";
    // GetTextExtent measures the string it is given instead of the cell's own text, but with the
    // cell's font and margins.
    EXPECT_EQ(width, cell->GetTextExtent(&longer).cx);
    EXPECT_LT(MeasureColumnWidth(*grid, 1, nullptr, 2), width);  // the data rows only
    grid->SetColumnWidth(1, 0);
    // A hidden column measures as 0 without a log entry, whereas the unknown mode 4 below gives 0
    // and logs once.
    EXPECT_EQ(MeasureColumnWidth(*grid, 1, nullptr, 3), 0);
    tvtest::LogCapture log;
    EXPECT_EQ(MeasureColumnWidth(*grid, 0, nullptr, 4), 0);
    EXPECT_EQ(log.Count(), 1);
}

TEST_F(GridPictureTest, RowsThreeToFiveMakeAFramedPictureWithTheChartsBars)
{
    // A row of another height shows that the picture adds up the actual row heights: the heading's
    // 20, then 20, 30 and 20.
    grid->SetRowHeight(4, 30);
    RectI chartRect{0, 90, 300, 180};  // the chart units of rows 3 to 5
    Bitmap picture;
    ASSERT_TRUE(grid->RenderRowsToBitmap(chartRect, picture, chart, 3, 5));
    PointI topLeft = ToClient(PointI{0, 90}), bottomRight = ToClient(PointI{300, 180});
    int chartWidth = bottomRight.x - topLeft.x;
    EXPECT_EQ(picture.Height(), 20 + 20 + 30 + 20);
    // The last column is widened to the chart's width in pixels for the picture only, which is why
    // its own width is checked again afterwards.
    EXPECT_EQ(picture.Width(), 60 + 60 + chartWidth);
    EXPECT_EQ(grid->GetColumnWidth(2), 120);  // the last column's width is given back
    // Framed in black.
    for (PointI p : {PointI{0, 0}, PointI{picture.Width() - 1, 0}, PointI{0, picture.Height() - 1},
                     PointI{picture.Width() - 1, picture.Height() - 1}, PointI{60, picture.Height() - 1}})
        EXPECT_EQ(picture.PixelAt(p.x, p.y), 0u) << p.x << "," << p.y;
    // The bar of row 4 (chart units 128 … 142 down, 60 … 160 across) in the last column.
    PointI bar = ToClient(PointI{110, 135});
    // In the picture the chart begins after two columns of 60 and below the heading of 20; the
    // bar's height counts from the top of the rectangle asked for.
    int x = 120 + bar.x, y = 20 + (bar.y - topLeft.y);
    EXPECT_EQ(picture.PixelAt(x, y), kBarColour) << x << "," << y;
    // The grid's cells on the left.
    bool ink = false;
    for (int px = 2; px < 58 && !ink; ++px)
        ink = picture.PixelAt(px, 30) != 0xFFFFFF;
    EXPECT_TRUE(ink);
}

TEST_F(GridPictureTest, RowsOutsideTheGridOrAnImpossibleBitmapMakeNoPicture)
{
    struct Case { const char* name; int first; int last; };
    // The grid has rows 0 to 8, so 9 is the first row past the end.
    const Case cases[] = {{"first after last", 5, 3}, {"past the rows", 3, 9}, {"negative", -1, 2}};
    Bitmap picture;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(grid->RenderRowsToBitmap(RectI{0, 0, 900, 100}, picture, chart, c.first, c.last));
        EXPECT_FALSE(picture.IsValid());
        EXPECT_EQ(grid->GetColumnWidth(2), 120);
    }
    // Taller than an image can be: the failure path gives the width back as well.
    grid->SetRowHeight(3, 40000);
    EXPECT_FALSE(grid->RenderRowsToBitmap(RectI{0, 0, 900, 100}, picture, chart, 3, 4));
    EXPECT_FALSE(picture.IsValid());
    EXPECT_EQ(grid->GetColumnWidth(2), 120);
    // Without a chart window the picture is the grid alone.
    grid->SetRowHeight(3, 20);
    EXPECT_TRUE(grid->RenderRowsToBitmap(RectI{0, 0, 900, 100}, picture, 0, 3, 4));
    // Two columns of 60 and the filler at its own 120. The rectangle's width of 900 does not count
    // without a chart.
    EXPECT_EQ(picture.Width(), 240);
}
