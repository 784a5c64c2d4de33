/*
 * Sends mouse messages at client points and checks the selection, border dragging, editing,
 * cursors, auto-scrolling and the messages the owner gets. A button press puts the grid into a
 * mouse mode, moves and timer ticks act according to that mode, and the release ends it, giving up
 * the capture and the timer. Most tests share one layout with columns of 50 and rows of 20 pixels,
 * from which the literal coordinates follow. Posted commands reach the owner only when the test
 * dispatches them.
 */
#include "GridFixture.h"

#include "grid/GridCellBase.h"

#include <algorithm>

using namespace gridtest;
using namespace tvplatform;

namespace {

// Ten rows and four columns of 50 × 20, one fixed row and column: both bars show and the
// client area is 183 × 83.
class GridMouseTest : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Fill(10, 4, 1, 1);
        // The 200 pixels of rows exceed the height of 100, which brings up the vertical bar; the
        // 183 pixels left are then too few for the 200 of the columns, so the horizontal bar
        // follows.
        Sizes(50, 20);
        // Building the grid may notify the owner, so the records are cleared last and tests count
        // only their own notices.
        owner->Clear();
    }
    // Keeps the order of arrival but drops other notices, so that a test can compare the exact
    // click sequence.
    std::vector<int> ClickCodes() const
    {
        std::vector<int> codes;
        for (int code : owner->Codes())
            if (code == GRN_SELCHANGING || code == GRN_SELCHANGED || code == NM_CLICK)
                codes.push_back(code);
        return codes;
    }
    // An interval of 0 matches a timer with any interval.
    bool TimerRuns(unsigned id, unsigned interval = 0) const
    {
        for (const WindowTimerInfo& t : RunningWindowTimers())
            if (t.window == grid->GetSafeHwnd() && t.id == id && (interval == 0 || t.intervalMs == interval))
                return true;
        return false;
    }
};

} // namespace

TEST_F(GridMouseTest, AClickSelectsTellsTheOwnerAndPostsACommand)
{
    Click(Centre(2, 2));
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(2, 2));
    EXPECT_TRUE(grid->IsCellSelected(2, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 1u);
    EXPECT_EQ(ClickCodes(), (std::vector<int>{GRN_SELCHANGING, GRN_SELCHANGED, NM_CLICK}));
    EXPECT_EQ(owner->notices.back().row, 2);
    EXPECT_EQ(owner->notices.back().col, 2);
    EXPECT_EQ(grid->GetMouseMode(), GRM_NOTHING);
    EXPECT_FALSE(TimerRuns(CGridCtrl::kAutoScrollTimer));
    EXPECT_EQ(CaptureWindow(), 0u);
    EXPECT_TRUE(owner->commands.empty());  // posted, not sent
    DispatchPostedMessages();
    ASSERT_EQ(owner->commands.size(), 1u);
    EXPECT_EQ(owner->commands[0].first, kGridControlId);
    EXPECT_EQ(owner->commands[0].second, static_cast<LParam>(grid->GetSafeHwnd()));

    // Outside the cells nothing is selected and nothing is posted.
    grid->SetColumnCount(2);
    // Two columns cover x 0 to 99, so a click at x 150 hits no cell.
    owner->Clear();
    Click(PointI{150, 50});
    DispatchPostedMessages();
    EXPECT_TRUE(owner->commands.empty());
}

TEST_F(GridMouseTest, CtrlClickAddsAnUnselectedCellAndDeselectsASelectedOne)
{
    Click(Centre(1, 1));
    Click(Centre(3, 2), kMouseControl);
    EXPECT_TRUE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(3, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 2u);
    Click(Centre(1, 1), kMouseControl);
    EXPECT_FALSE(grid->IsCellSelected(1, 1));
    EXPECT_TRUE(grid->IsCellSelected(3, 2));
    // The focus follows the click even when the click deselects the cell.
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 1));
}

TEST_F(GridMouseTest, ShiftClickExtendsFromTheFocusAndADragSelectsARectangle)
{
    Click(Centre(1, 1));
    Click(Centre(2, 3), kMouseShift);
    EXPECT_EQ(grid->GetSelectedCellRange(), GridCellRange(1, 1, 2, 3));
    // A press without modifier starts a new selection. Dragging up and to the left still gives a
    // range with its smaller indices first: rows 1 to 3 by columns 2 to 3, six cells.
    Down(Centre(3, 3));
    Move(Centre(1, 2));
    Up(Centre(1, 2));
    EXPECT_EQ(grid->GetSelectedCellRange(), GridCellRange(1, 2, 3, 3));
    EXPECT_EQ(grid->GetSelectedCount(), 6u);
}

TEST_F(GridMouseTest, AClickOnTheFocusCellsTextKeepsTheSelection)
{
    Down(Centre(1, 1));
    Move(Centre(2, 2));
    Up(Centre(2, 2));
    ASSERT_EQ(grid->GetSelectedCount(), 4u);
    // After the drag the focus is still on (1,1), where it began. Pressing there prepares an edit
    // instead of starting a new selection, which is why the four cells survive.
    Down(Centre(1, 1));
    EXPECT_EQ(grid->GetMouseMode(), GRM_PREPAREEDIT);
    Up(Centre(1, 1));
    EXPECT_EQ(grid->GetSelectedCount(), 4u);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 1));
    EXPECT_TRUE(editors->edits.empty());  // the plain grid edits on a double click, not a click
}

TEST_F(GridMouseTest, HeadingClicksSelectColumnsRowsOrEverything)
{
    struct Case { const char* name; int row; int col; GridCellRange range; };
    const Case cases[] = {
        {"column heading", 0, 2, GridCellRange(1, 2, 9, 2)},
        {"row heading", 3, 0, GridCellRange(3, 1, 3, 3)},
        {"corner", 0, 0, GridCellRange(1, 1, 9, 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Click(Centre(c.row, c.col));
        EXPECT_EQ(grid->GetSelectedCellRange(), c.range);
    }
}

TEST_F(GridMouseTest, AColumnBorderDraggedToTheColumnsLeftEdgeHidesOnlyWhenAllowed)
{
    struct Case { const char* name; bool hide; int width; };
    const Case cases[] = {{"hide by resizing", true, 0}, {"keep a pixel", false, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first case leaves the column at width 0, so each case sets it to 50 again.
        grid->SetColumnWidth(2, 50);
        grid->options.hideColumnsByResizing = c.hide;
        PointI border{149, 10};  // column 2 spans 100 … 149
        Move(border);
        EXPECT_EQ(grid->GetMouseMode(), GRM_OVERCOLDIVIDE);
        Down(border);
        EXPECT_EQ(grid->GetMouseMode(), GRM_SIZINGCOL);
        EXPECT_EQ(grid->GetSizingIndex(), 2);
        // The line keeps right of the column's left edge; the width follows the pointer.
        Move(PointI{90, 10});
        // The line stops one pixel right of the left edge at 100, although the pointer is at 90.
        EXPECT_EQ(grid->GetSizingLine(), 101);
        Up(PointI{100, 10});
        // The width is the release point minus the left edge, 100 - 100 = 0, which is raised to 1
        // when hiding is not allowed.
        EXPECT_EQ(grid->GetColumnWidth(2), c.width);
        EXPECT_EQ(grid->GetSizingLine(), -1);
    }
}

TEST_F(GridMouseTest, TheSizingLineIsPaintedInvertedOverTheCells)
{
    Bitmap before = Paint();
    Move(PointI{99, 10});
    Down(PointI{99, 10});
    Move(PointI{120, 10});
    ASSERT_EQ(grid->GetSizingLine(), 120);
    Bitmap during = Paint();
    // The line is two pixels wide and inverts each colour channel of what was painted there; x 125
    // serves as the untouched control.
    for (int x : {120, 121}) {
        ColorValue was = before.PixelAt(x, 50);
        EXPECT_EQ(during.PixelAt(x, 50), MakeColor(255 - RedOf(was), 255 - GreenOf(was), 255 - BlueOf(was)));
    }
    EXPECT_EQ(during.PixelAt(125, 50), before.PixelAt(125, 50));
    Up(PointI{99, 10});  // back where it went down: nothing changes
    // Measured from the left edge at 50, x 99 would give a width of 49, so a release at the
    // starting point must skip the calculation.
    EXPECT_EQ(grid->GetColumnWidth(1), 50);
}

TEST_F(GridMouseTest, RowBordersSizeRowsInTheFixedColumn)
{
    PointI border{10, 59};  // row 2 spans 40 … 59
    Move(border);
    EXPECT_EQ(grid->GetMouseMode(), GRM_OVERROWDIVIDE);
    Down(border);
    Move(PointI{10, 75});
    Up(PointI{10, 75});
    // The row starts at y 40 and the button is released at 75, hence 35.
    EXPECT_EQ(grid->GetRowHeight(2), 35);
}

TEST_F(GridMouseTest, ADoubleClickOnABorderFitsTheColumnLeftOfIt)
{
    grid->SetItemText(4, 1, "a text much wider than the column");
    grid->SetColumnWidth(1, 20);
    // The expected width comes from a second grid holding just this text, so the test does not
    // depend on the pixel widths of the font.
    int fitted = [&] {
        CGridCtrl twin;
        twin.SetRowCount(1);
        twin.SetColumnCount(1);
        twin.SetItemText(0, 0, "a text much wider than the column");
        twin.AutoSizeColumn(0);
        return twin.GetColumnWidth(0);
    }();
    // Column 1 now spans 50 to 69, so x 71 already lies in column 2, yet the double click must fit
    // column 1.
    PointI border{71, 10};  // just right of the border between columns 1 and 2
    Move(border);
    DoubleClick(border);
    EXPECT_EQ(grid->GetColumnWidth(1), fitted);
    EXPECT_EQ(grid->GetColumnWidth(2), 50);
}

TEST_F(GridMouseTest, ADoubleClickOnACellEditsItAndTellsTheOwner)
{
    DoubleClick(Centre(2, 1));
    ASSERT_EQ(editors->edits.size(), 1u);
    // An edit begun with the mouse passes the button's key code where typing would pass the
    // character.
    EXPECT_EQ(editors->edits[0].firstChar, kVkLButton);
    EXPECT_EQ(grid->GetEditCell(), GridCellId(2, 1));
    EXPECT_EQ(owner->Count(NM_DBLCLK), 1);
}

TEST_F(GridMouseTest, DraggingBelowTheWindowScrollsOneRowPerTickAndSelectsToTheBottomRow)
{
    Fill(30, 4, 1, 1);
    Sizes(50, 20);
    Down(Centre(1, 1));
    EXPECT_TRUE(TimerRuns(CGridCtrl::kAutoScrollTimer, 25));
    EXPECT_EQ(CaptureWindow(), grid->GetSafeHwnd());
    Move(PointI{60, 150});
    for (int tick = 1; tick <= 2; ++tick) {
        SCOPED_TRACE(tick);
        Tick(CGridCtrl::kAutoScrollTimer);
        // Each tick moves the view by one row of 20 pixels, whatever the distance of the pointer
        // below the window.
        EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), 20 * tick);
        // The bottom edge (y 82) lies in the fourth row below the headings.
        int bottomRow = grid->GetTopleftNonFixedCell().row + 3;
        EXPECT_TRUE(grid->IsCellSelected(bottomRow, 1));
        EXPECT_FALSE(grid->IsCellSelected(bottomRow + 1, 1));
        EXPECT_EQ(grid->GetSelectedCellRange(), GridCellRange(1, 1, bottomRow, 1));
    }
    Up(PointI{60, 150});
    EXPECT_FALSE(TimerRuns(CGridCtrl::kAutoScrollTimer));
}

TEST_F(GridMouseTest, ARightClickOutsideTheCellsReportsNoCellAndLeavesTheFocus)
{
    grid->SetColumnCount(2);
    grid->SetFocusCell(2, 1);
    owner->Clear();
    Mouse(kMsgRButtonUp, PointI{150, 50});
    ASSERT_EQ(owner->Count(NM_RCLICK), 1);
    EXPECT_EQ(owner->notices.back().row, -1);
    EXPECT_EQ(owner->notices.back().col, -1);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(2, 1));

    // The notice names the heading that was hit, row 0, while the focus goes to the first cell
    // below the fixed row.
    Mouse(kMsgRButtonUp, Centre(0, 1));  // a heading: the focus moves below it
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 1));
    EXPECT_EQ(owner->notices.back().row, 0);
}

// The border reacts up to 2 pixels to either side, x 98 to 102, and only within the fixed areas.
// The left edge of column 0 has no column before it to size, so it shows the arrow.
TEST_F(GridMouseTest, NearABorderInTheFixedAreasTheCursorShowsTheBorder)
{
    struct Case { const char* name; PointI point; int cursor; };
    const Case cases[] = {
        // Column 1 ends and column 2 begins at x 100; row 2 ends at y 60.
        {"column border, 2 pixels left", PointI{98, 10}, kGridCursorColumnBorder},
        {"column border, 2 pixels right", PointI{102, 10}, kGridCursorColumnBorder},
        {"column border, 3 pixels left", PointI{97, 10}, kCursorArrow},
        {"column border, 3 pixels right", PointI{103, 10}, kCursorArrow},
        {"row border", PointI{25, 58}, kGridCursorRowBorder},
        {"row border, 3 pixels above", PointI{25, 57}, kCursorArrow},
        {"column border below the headings", PointI{99, 50}, kCursorArrow},
        {"left edge of column 0", PointI{1, 10}, kCursorArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CursorAt(c.point), c.cursor);
    }
    grid->options.allowColumnResize = false;
    EXPECT_EQ(CursorAt(PointI{98, 10}), kCursorArrow);
}

TEST_F(GridMouseTest, TimersAndClicksThatOutliveTheirCauseDoNothing)
{
    // The auto-scroll stops when another window takes the capture.
    Down(Centre(1, 1));
    ASSERT_TRUE(TimerRuns(CGridCtrl::kAutoScrollTimer));
    SetCaptureWindow(owner->Handle());
    EXPECT_FALSE(TimerRuns(CGridCtrl::kAutoScrollTimer));
    Tick(CGridCtrl::kAutoScrollTimer);
    ReleaseCaptureWindow();

    // A button-up after the grid was emptied names no cell and posts nothing.
    PointI cell = Centre(2, 2);
    Down(cell);
    grid->DeleteAllItems();
    // Clearing here limits the loop below to notices caused by the release itself.
    owner->Clear();
    Up(cell);
    DispatchPostedMessages();
    EXPECT_TRUE(owner->commands.empty());
    for (const Notice& n : owner->notices)
        EXPECT_FALSE(n.row >= 0 || n.col >= 0) << n.code;
    // A delayed edit or an auto-scroll tick of an empty grid starts nothing.
    Tick(CGridCtrl::kPendingEditTimer);
    Tick(CGridCtrl::kAutoScrollTimer);
    EXPECT_TRUE(editors->edits.empty());

    // The timers die with the window.
    Fill(10, 4, 1, 1);
    Down(Centre(1, 1));
    // The handle is saved first because the grid is destroyed with the button down and its timer
    // running, and the timers are then searched for that handle.
    WindowHandle window = grid->GetSafeHwnd();
    grid.reset();
    for (const WindowTimerInfo& t : RunningWindowTimers())
        EXPECT_NE(t.window, window);
}
