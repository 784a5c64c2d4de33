/*
 * Checks the grid's layout, scrolling and painting against exact pixel numbers. Rows and columns
 * get known sizes, scroll steps are sent as window messages, and the result is read from the
 * scroll bars, the cell lookups, the owner's recorded notices or a painted bitmap. The numbers
 * follow from the fixture's 200 by 100 window and its 17 pixel bars. A vertical scroll position
 * counts the pixels of the non-fixed rows above the top one, so the fixed row is not part of it.
 */
#include "GridFixture.h"

#include "grid/GridCellBase.h"
#include "grid/GridDefaultCell.h"

#include <functional>
#include <utility>
#include <vector>

using namespace gridtest;
using namespace tvplatform;

namespace {

class GridDrawTest : public GridFixture
{
protected:
    // One fixed row 20 high, no fixed column, two columns of 95, rows of 20.
    void Layout(int rows)
    {
        grid->GetDefaultCell(false, false)->SetHeight(20);
        ASSERT_TRUE(grid->SetColumnCount(2));
        ASSERT_TRUE(grid->SetRowCount(rows));
        ASSERT_TRUE(grid->SetFixedRowCount(1));
        for (int c = 0; c < 2; ++c)
            grid->SetColumnWidth(c, 95);
        for (int r = 0; r < rows; ++r)
            grid->SetRowHeight(r, 20);
    }
    void Scroll(bool vertical, unsigned code)
    {
        SendWindowMessage(grid->GetSafeHwnd(), vertical ? kMsgVScroll : kMsgHScroll, code, 0);
    }
    ScrollBarInfo Bar(bool vertical) const
    {
        return GetScrollBar(grid->GetSafeHwnd(), vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal);
    }
};

} // namespace

TEST_F(GridDrawTest, AVerticalBarAppearsForOneRowTooManyAndBringsTheHorizontalOne)
{
    Layout(5);  // the fixed row and four rows fill the 100 pixels
    EXPECT_FALSE(Bar(true).Visible());
    EXPECT_FALSE(Bar(false).Visible());
    // Six rows need 120 pixels of 100, so the vertical bar appears. It leaves 200 - 17 = 183
    // pixels for columns of 190, which brings the horizontal bar, and that leaves 100 - 17 = 83 in
    // height. The vertical page is 83 less the fixed row, 63; the maxima are the last scrollable
    // pixels, 5 * 20 - 1 = 99 and 190 - 1 = 189.
    ASSERT_TRUE(grid->SetRowCount(6));
    grid->SetRowHeight(5, 20);
    EXPECT_TRUE(Bar(true).Visible());
    EXPECT_EQ(Bar(true).maximum, 99);
    EXPECT_TRUE(Bar(false).Visible());
    EXPECT_EQ(Bar(false).maximum, 189);
    EXPECT_EQ(Bar(false).page, 183);
    EXPECT_EQ(Bar(true).page, 63);
    EXPECT_EQ(grid->ShownScrollBars(), 3u);
    // The client area lost the bars; measuring again gives the same bars.
    int width = 0, height = 0;
    ClientSize(grid->GetSafeHwnd(), width, height);
    EXPECT_EQ(width, 183);
    EXPECT_EQ(height, 83);
    grid->ResetScrollBars();
    EXPECT_EQ(Bar(true).page, 63);
    EXPECT_EQ(Bar(false).page, 183);
}

TEST_F(GridDrawTest, LineScrollingSkipsHiddenRowsAndStopsAtTheLastPosition)
{
    Layout(30);
    // With height 0, rows 2 and 3 add nothing to the position: one step down from row 1 covers its
    // 20 pixels and puts row 4 directly under the fixed row, where y = 21 hits it.
    grid->SetRowHeight(2, 0);
    grid->SetRowHeight(3, 0);
    owner->Clear();
    Scroll(true, kScrollLineDown);
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), 20);
    EXPECT_EQ(grid->GetCellFromPt(PointI{10, 21}).row, 4);
    EXPECT_EQ(owner->Count(GRN_SCROLLED), 1);
    Scroll(true, kScrollLineDown);
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), 40);
    EXPECT_EQ(grid->GetCellFromPt(PointI{10, 21}).row, 5);
    Scroll(true, kScrollLineUp);
    Scroll(true, kScrollLineUp);
    // Two steps undo the two made above; the third has nowhere to go and must stay at row 1.
    Scroll(true, kScrollLineUp);
    EXPECT_EQ(grid->GetTopleftNonFixedCell().row, 1);

    Scroll(true, kScrollBottom);
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), Bar(true).maximum);
    owner->Clear();
    Scroll(true, kScrollLineDown);
    EXPECT_EQ(owner->Count(GRN_SCROLLED), 0);
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), Bar(true).maximum);
}

TEST_F(GridDrawTest, TheWheelPostsLinesOrPagesByTheSetting)
{
    // A wheel notch is 120, so 240 means two: at 3 lines each that is 6 line steps, and in page
    // mode, set by -1, 2 page steps. A positive delta scrolls up.
    struct Case { const char* name; int lines; int delta; unsigned code; int count; };
    const Case cases[] = {
        {"240 by 3 lines", 3, 240, kScrollLineUp, 6},
        {"240 in page mode", -1, 240, kScrollPageUp, 2},
        {"-120 by 3 lines", 3, -120, kScrollLineDown, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWheelScrollLines(c.lines);
        CGridCtrl wheelGrid;
        ASSERT_TRUE(wheelGrid.Create(RectI{0, 0, 200, 100}, owner->Handle()));
        wheelGrid.SetRowCount(400);
        wheelGrid.SetColumnCount(2);
        // Going down 300 of 400 rows first leaves room to scroll either way, so no step is lost at
        // an end.
        for (int i = 0; i < 300; ++i)
            SendWindowMessage(wheelGrid.GetSafeHwnd(), kMsgVScroll, kScrollLineDown, 0);
        int before = wheelGrid.GetTopleftNonFixedCell().row;
        // The delta travels in the high word as a signed 16-bit value; going through the unsigned
        // type keeps its bits, so -120 becomes 0xFF88 without sign extension into the rest.
        WParam w = static_cast<WParam>(static_cast<std::uint16_t>(static_cast<std::int16_t>(c.delta))) << 16;
        SendWindowMessage(wheelGrid.GetSafeHwnd(), kMsgMouseWheel, w, 0);
        EXPECT_EQ(PostedMessageCount(), static_cast<size_t>(c.count));
        EXPECT_EQ(DispatchPostedMessages(), c.count);
        int after = wheelGrid.GetTopleftNonFixedCell().row;
        if (c.code == kScrollLineUp)
            EXPECT_EQ(after, before - c.count);
        if (c.code == kScrollLineDown)
            EXPECT_EQ(after, before + c.count);
        if (c.code == kScrollPageUp)
            EXPECT_LT(after, before - c.count);
    }
}

TEST_F(GridDrawTest, CellRectanglesIncludeTheirLastPixelAndPointsFindTheirCells)
{
    Layout(10);
    RectI rect;
    ASSERT_TRUE(grid->GetCellRect(2, 1, rect));
    // Row 2 starts below the fixed row and row 1, at 40. Right and bottom name the last pixel
    // inside, 189 and 59, so the point one further on both axes is in row 3 and beyond the last
    // column, which gives column -1.
    EXPECT_EQ(rect, (RectI{95, 40, 95 + 95 - 1, 40 + 20 - 1}));
    EXPECT_EQ(grid->GetCellFromPt(PointI{189, 59}), GridCellId(2, 1));
    EXPECT_EQ(grid->GetCellFromPt(PointI{190, 60}), GridCellId(3, -1));
    // Row 1 now lies under the fixed row: it has no rectangle, and y = 25 belongs to row 2, while
    // y = 5 still finds the fixed row.
    Scroll(true, kScrollLineDown);
    EXPECT_FALSE(grid->GetCellRect(1, 0, rect));
    EXPECT_EQ(grid->GetCellFromPt(PointI{10, 25}), GridCellId(2, 0));
    EXPECT_EQ(grid->GetCellFromPt(PointI{10, 5}), GridCellId(0, 0));
}

TEST_F(GridDrawTest, ASpanScrolledPastItsStartShowsTheStartCellAtTheTop)
{
    Layout(12);
    grid->options.spanRows = 10;
    grid->options.spanColumns = 1;
    grid->SetItemBkColour(1, 0, 0x0000FF);
    grid->GetCell(1, 0)->SetState(grid->GetCell(1, 0)->GetState() | GRS_SPANSTART);
    // The span is built by hand: the 4 stored here matches the four further rows, 2 to 5, that are
    // marked as covered below.
    grid->GetCell(1, 0)->SetData(4);
    for (int r = 2; r <= 5; ++r)
        grid->GetCell(r, 0)->SetState(grid->GetCell(r, 0)->GetState() | GRS_SPANNED);
    Scroll(true, kScrollLineDown);
    Scroll(true, kScrollLineDown);
    ASSERT_EQ(grid->GetTopleftNonFixedCell().row, 3);
    // Rows 1 and 2 are scrolled out, so the start cell is not among the visible ones; y = 25 falls
    // in row 3, a covered cell.
    Bitmap picture = Paint();
    EXPECT_EQ(picture.PixelAt(40, 25), 0x0000FFu);  // the start cell's colour where row 3 shows
    EXPECT_EQ(picture.PixelAt(140, 25), kWindow);  // the other column is plain
}

TEST_F(GridDrawTest, TheMergedSpanHeaderIsDrawnOnceAcrossTheSpanColumns)
{
    grid->GetDefaultCell(false, false)->SetHeight(20);
    grid->SetColumnCount(4);
    grid->SetRowCount(4);
    grid->SetFixedRowCount(1);
    for (int c = 0; c < 4; ++c)
        grid->SetColumnWidth(c, 40);
    grid->options.spanColumns = 3;
    grid->options.spanRows = 3;
    grid->SetItemBkColour(0, 0, 0x00FF00);
    grid->SetItemBkColour(0, 1, 0x0000FF);
    grid->SetItemBkColour(0, 2, 0x0000FF);
    grid->SetItemText(0, 0, "");
    grid->SetItemText(0, 1, "");
    grid->SetItemText(0, 2, "");
    // The columns are 40 wide, so x = 60, 100 and 140 lie in columns 1, 2 and 3. Unmerged, column
    // 2 shows its own colour; merged, the colour of column 0 runs through column 2 and ends before
    // column 3.
    Bitmap separate = Paint();
    EXPECT_EQ(separate.PixelAt(100, 10), 0x0000FFu);
    grid->options.mergedSpanHeader = true;
    Bitmap merged = Paint();
    EXPECT_EQ(merged.PixelAt(60, 10), 0x00FF00u);
    EXPECT_EQ(merged.PixelAt(100, 10), 0x00FF00u);
    EXPECT_NE(merged.PixelAt(140, 10), 0x00FF00u);
}

// The grid keeps its off-screen image between paints: nothing of the paint before may show.
TEST_F(GridDrawTest, APaintShowsNothingOfThePaintBefore)
{
    constexpr ColorValue kRed = 0x0000FF, kBackground = 0x00FFFF;
    struct Case
    {
        const char* name;
        std::function<void()> change;
        int x, y;
        ColorValue expected;
    };
    // Rows are 20 high, so y = 50 is row 2 and y = 70 is row 3. After the cut to 2 rows the grid
    // ends at y = 40; after the narrowing the columns end at x = 60. In the last case x = 140 lies
    // outside the 100 pixel window, so the paint in between cannot refresh it, and the recoloured
    // cell must still appear once the window is wide again.
    const Case cases[] = {
        {"a cell's colour changed", [&] { grid->SetItemBkColour(2, 0, kWindow); }, 40, 50, kWindow},
        {"rows removed: the background below the last", [&] { ASSERT_TRUE(grid->SetRowCount(2)); }, 40, 70, kBackground},
        {"a column narrowed: the background beside it", [&] { grid->SetColumnWidth(0, 30); grid->SetColumnWidth(1, 30); }, 100, 50, kBackground},
        {"the window narrowed and widened again",
         [&] {
             Resize(100, 100);
             Paint();
             grid->SetItemBkColour(1, 1, kWindow);
             Resize(200, 100);
         },
         140, 30, kWindow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A case may leave another size, row count or colours behind, so each one starts from the
        // same layout.
        Resize(200, 100);
        Layout(4);
        grid->SetBkColor(kBackground);
        for (int r = 1; r < 4; ++r)
            for (int col = 0; col < 2; ++col)
                grid->SetItemBkColour(r, col, kRed);
        // This paint puts the old content into the kept image; without it the change would have
        // nothing to leave behind.
        ASSERT_EQ(Paint().PixelAt(40, 50), kRed);
        c.change();
        EXPECT_EQ(Paint().PixelAt(c.x, c.y), c.expected);
    }
}

TEST_F(GridDrawTest, PaintingAVirtualGridAsksOncePerDrawnCellBetweenTwoCacheHints)
{
    grid->SetVirtualMode(true);
    owner->fill = [](GridDispInfo& info) { info.item.text = "v"; };
    Layout(50);
    owner->Clear();
    Paint();
    ASSERT_GE(owner->notices.size(), 3u);
    EXPECT_EQ(owner->notices.front().code, GRN_CACHEHINT);
    EXPECT_EQ(owner->notices.front().range, grid->GetVisibleNonFixedCellRange());
    EXPECT_EQ(owner->notices.back().code, GRN_CACHEHINT);
    EXPECT_EQ(owner->notices.back().range, GridCellRange());
    // The fixed row's two cells and four visible rows of two.
    EXPECT_EQ(owner->Count(GRN_GETDISPINFO), 2 + 4 * 2);
}

TEST_F(GridDrawTest, AnOwnerThatShrinksTheGridWhileSupplyingCellsStopsThePaint)
{
    grid->SetVirtualMode(true);
    Layout(50);
    int asked = 0;
    owner->fill = [&](GridDispInfo& info) {
        // The grid shrinks inside its own request for a cell. A full paint of this layout asks 10
        // times, so at most 6 shows that the paint did not run on over the removed rows.
        if (++asked == 3)
            grid->SetRowCount(2);
        info.item.text = "x";
    };
    Paint();
    EXPECT_EQ(grid->GetRowCount(), 2);
    EXPECT_LE(asked, 6);
}

// EnsureVisible walked every row from the first for each line it scrolled.
TEST_F(GridDrawTest, EnsureVisibleReachesTheLastOfManyRowsOneLineAtATime)
{
    grid->SetVirtualMode(true);
    Layout(100000);
    owner->Clear();
    grid->EnsureVisible(99999, 1);
    EXPECT_TRUE(grid->IsCellVisible(99999, 1));
    GridCellRange visible = grid->GetVisibleNonFixedCellRange();
    EXPECT_EQ(visible.maxRow, 99999);
    // One notification per line scrolled (the partly shown second column took one more).
    GridCellId topLeft = grid->GetTopleftNonFixedCell();
    EXPECT_EQ(topLeft.col, 1);
    EXPECT_EQ(owner->Count(GRN_SCROLLED), topLeft.row - 1 + topLeft.col);
}

// ScrollNearRow before EnsureVisible ends where EnsureVisible's line steps alone end, for rows
// far and near, above and below, from positions inside a row, over hidden rows and rows of other
// heights; a far row costs one notification for the jump and a screen of line steps.
TEST_F(GridDrawTest, ScrollNearRowThenEnsureVisibleEndsWhereTheLineStepsEnd)
{
    const int rows = 3000;
    struct Case {
        const char* name;
        int startRow;                    // brought to the top by line steps first
        int pagesDown;                   // then page steps: positions inside a row
        int target;
        std::vector<std::pair<int, int>> heights;  // (from row, height) over 20 rows each
        bool jumps;
    } cases[] = {
        {"far below from the top", 1, 0, 2500, {}, true},
        {"far above from the last rows", 2990, 0, 10, {}, true},
        {"far below from inside a row", 1, 3, 2000, {}, true},
        {"far above from inside a row", 2500, 2, 40, {}, true},
        {"the last row", 1, 0, rows - 1, {}, true},
        {"the first row from far below", 2000, 1, 1, {}, true},
        {"hidden rows in the way", 1, 0, 1500, {{200, 0}, {220, 0}, {1000, 0}}, true},
        {"hidden rows around the target", 2900, 0, 1210, {{1200, 0}}, true},
        {"taller rows at the start", 1, 0, 1800, {{1, 45}}, false},
        {"taller rows before the target", 1, 0, 1800, {{1780, 35}}, false},
        {"a taller target far above", 2800, 0, 600, {{590, 33}}, true},
        {"near below: within two screens", 1, 0, 9, {}, false},
        {"near above", 30, 0, 25, {}, false},
        {"in view", 30, 0, 31, {}, false},
    };
    struct State {
        int vertical, horizontal;
        GridCellRange visible;
        bool cellVisible;
    };
    auto state = [&](int target) {
        return State{grid->GetScrollPos32(ScrollBarKind::Vertical), grid->GetScrollPos32(ScrollBarKind::Horizontal),
                     grid->GetVisibleNonFixedCellRange(), grid->IsCellVisible(target, 1)};
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting up again returns all rows to 20 pixels and so removes the heights of the case
        // before.
        Layout(rows);
        for (const auto& [from, height] : c.heights)
            for (int r = from; r < from + 20; ++r)
                grid->SetRowHeight(r, height);
        auto start = [&] {
            grid->SetScrollPos32(ScrollBarKind::Vertical, 0);
            grid->SetScrollPos32(ScrollBarKind::Horizontal, 0);
            // Steps pass over hidden rows, so with the 20 hidden rows from 1200 the 2899 steps end
            // 20 rows further down than row 2900.
            for (int r = 1; r < c.startRow; ++r)
                Scroll(true, kScrollLineDown);
            for (int p = 0; p < c.pagesDown; ++p)
                Scroll(true, kScrollPageDown);
            owner->Clear();
        };
        start();
        const int from = grid->GetScrollPos32(ScrollBarKind::Vertical);
        grid->EnsureVisible(c.target, 1);
        const State lines = state(c.target);
        const int lineNotices = owner->Count(GRN_SCROLLED);

        start();
        // The comparison only means something if both runs begin at the same position.
        ASSERT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), from);
        EXPECT_EQ(grid->ScrollNearRow(c.target), c.jumps);
        EXPECT_EQ(owner->Count(GRN_SCROLLED), c.jumps ? 1 : 0);
        grid->EnsureVisible(c.target, 1);
        const State jumped = state(c.target);
        EXPECT_EQ(jumped.vertical, lines.vertical);
        EXPECT_EQ(jumped.horizontal, lines.horizontal);
        EXPECT_EQ(jumped.visible, lines.visible);
        EXPECT_EQ(jumped.cellVisible, lines.cellVisible);
        // After a jump, the jump itself and the few remaining line steps must stay within 12
        // notices. Without one ScrollNearRow has moved nothing, so EnsureVisible must send as many
        // as it did alone.
        if (c.jumps)
            EXPECT_LE(owner->Count(GRN_SCROLLED), 12) << "line steps alone: " << lineNotices;
        else
            EXPECT_EQ(owner->Count(GRN_SCROLLED), lineNotices);
    }
    // Rows outside the counts and the fixed row: nothing.
    for (const int row : {-1, 0, rows})
        EXPECT_FALSE(grid->ScrollNearRow(row)) << row;
}
