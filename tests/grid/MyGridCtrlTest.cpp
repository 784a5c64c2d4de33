/*
 * Drives the program's grid with simulated mouse, key and timer input and checks what it selects,
 * which mode it enters and what it tells its owner. The fixture supplies the grid's window, a
 * recording owner and a factory that logs opened editors. Tests clear the owner's log just before
 * the step they examine, so that notices from the setup do not count. Positions given in raw
 * pixels rely on the 50 × 20 cells set up here: column 1, for example, covers x from 50 to 100.
 */
#include "GridFixture.h"

#include "grid/GridCellBase.h"
#include "grid/GridColumnFit.h"
#include "grid/MyGridCtrl.h"
#include "support/TestSupport.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

// The program's grid, 10 rows and 4 columns of 50 × 20 with one fixed row and column, its
// headings interactive (as the task sheet sets them).
class MyGridCtrlTest : public GridFixture
{
protected:
    // The base setup comes first because this one uses the owner it prepares. The raw pointer is
    // taken before the move, as made is empty afterwards; the grid itself stays where it is. The
    // final Clear drops the notices caused by filling and sizing.
    void SetUp() override
    {
        GridFixture::SetUp();
        auto made = std::make_unique<CMyGridCtrl>();
        my = made.get();
        UseGrid(std::move(made));
        Fill(10, 4, 1, 1);
        Sizes(50, 20);
        my->m_bInteractiveHeaders = true;
        owner->Clear();
    }
    // Returns copies in the order of arrival, so a later Clear on the owner does not touch them.
    std::vector<Notice> Of(int code) const
    {
        std::vector<Notice> found;
        for (const Notice& n : owner->notices)
            if (n.code == code)
                found.push_back(n);
        return found;
    }

    // The same grid as the fixture's, seen as its derived type; the fixture owns it.
    CMyGridCtrl* my = nullptr;
};

// A window that refuses to give up the focus: its loss cancels the grid's click.
LResult RefusingProcedure(WindowHandle hwnd, unsigned message, WParam, LParam)
{
    // The window object here is the grid to be cancelled, not an object of this window's own.
    if (message == kMsgKillFocus)
        if (auto* grid = static_cast<CMyGridCtrl*>(WindowObject(hwnd)))
            grid->m_bClickCancelled = true;
    return 0;
}

} // namespace

// What a press on a heading does depends on the state before it: an unselected row is selected, an
// already selected one is made ready to drag. Releasing without a move keeps the selection.
// Selecting a column empties the list of rows.
TEST_F(MyGridCtrlTest, ARowSelectedByItsHeadingIsFullySelectedAndASecondClickPreparesItsDrag)
{
    // Takes away any repaint still pending, so that the check after the click sees only what the
    // click caused.
    TakeInvalidated(my->GetSafeHwnd());
    Click(Centre(3, 0));
    EXPECT_EQ(my->FullySelectedRows(), std::vector<int>{3});
    EXPECT_TRUE(my->IsRowFullySelected(3));
    EXPECT_FALSE(my->IsRowFullySelected(4));
    EXPECT_TRUE(my->FullySelectedColumns().empty());
    EXPECT_TRUE(TakeInvalidated(my->GetSafeHwnd()));
    // Pressed without a release, because the prepared mode exists only while the button is down.
    Down(Centre(3, 0));
    EXPECT_EQ(my->GetMouseMode(), GRM_PREPAREROWDRAG);
    Up(Centre(3, 0));
    EXPECT_EQ(my->FullySelectedRows(), std::vector<int>{3});

    Click(Centre(0, 2));
    EXPECT_EQ(my->FullySelectedColumns(), std::vector<int>{2});
    EXPECT_TRUE(my->FullySelectedRows().empty());
    EXPECT_EQ(my->GetFirstSelectedColumn(), 2);
    Down(Centre(0, 2));
    EXPECT_EQ(my->GetMouseMode(), GRM_PREPARECOLDRAG);
    Up(Centre(0, 2));
}

// The square around the press is not symmetric: 2 pixels left or above are still inside, but so is
// only 1 to the right or below. Leaving it sends the owner one message, after which the grid
// itself is idle, since the drag is now the owner's.
TEST_F(MyGridCtrlTest, LeavingTheSmallSquareHandsTheDragToTheOwner)
{
    struct Case { const char* name; int dx; int dy; bool drag; };
    const Case cases[] = {
        {"2 left and above", -2, -2, false}, {"1 right and below", 1, 1, false},
        {"3 left", -3, 0, true},             {"2 right", 2, 0, true},
        {"2 below", 0, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the row would still be selected from the previous case, and the click would
        // prepare a drag instead of selecting it.
        my->ClearSelection();
        Click(Centre(3, 0));
        PointI down = Centre(3, 0);
        Down(down);
        owner->Clear();
        PointI at{down.x + c.dx, down.y + c.dy};
        Move(at);
        ASSERT_EQ(owner->moves.size(), c.drag ? 1u : 0u);
        if (c.drag) {
            EXPECT_EQ(owner->moves[0].first, WParam(11));
            // Packed as in Windows mouse messages: x in the low 16 bits, y in the next 16.
            EXPECT_EQ(owner->moves[0].second, static_cast<LParam>(at.x | (at.y << 16)));
            EXPECT_EQ(my->GetMouseMode(), GRM_NOTHING);
        } else {
            EXPECT_EQ(my->GetMouseMode(), GRM_PREPAREROWDRAG);
        }
        Up(at);
    }
    // A column heading's drag says 12.
    my->ClearSelection();
    Click(Centre(0, 2));
    Down(Centre(0, 2));
    owner->Clear();
    Move(PointI{Centre(0, 2).x + 10, 10});
    ASSERT_EQ(owner->moves.size(), 1u);
    EXPECT_EQ(owner->moves[0].first, WParam(12));
}

// A row counts as fully selected although some of its cells are not. With the filler on, column 3,
// the last one, is left out, so columns 1 and 2 suffice; with one span column as well, a click on
// column 2 alone does.
TEST_F(MyGridCtrlTest, TheFillerCellAndTheSpanColumnsAreNotTested)
{
    my->options.fillerColumn = true;
    Click(Centre(2, 1));
    Click(Centre(2, 2), kMouseShift);
    EXPECT_FALSE(my->IsCellSelected(2, 3));
    EXPECT_EQ(my->FullySelectedRows(), std::vector<int>{2});

    my->options.spanColumns = 1;
    my->ClearSelection();
    Click(Centre(4, 2));
    EXPECT_EQ(my->FullySelectedRows(), std::vector<int>{4});  // column 1 is a span column
    // Clicks in a span column below the headings are ignored.
    Click(Centre(5, 1));
    EXPECT_EQ(my->GetFocusCell(), GridCellId(4, 2));
}

// Row 1 in the notice marks a fitted width, whereas a border drag reports row 0; the owner can
// tell the two apart by it.
TEST_F(MyGridCtrlTest, ADoubleClickOnAColumnBorderFitsTheColumnAndTellsTheOwnerWithRowOne)
{
    my->SetItemText(5, 1, "a text far wider than fifty pixels");
    // Measured beforehand as the expected result; it must exceed the present 50, or an unchanged
    // width would pass unnoticed.
    int fitted = MeasureColumnWidth(*my, 1, nullptr, 0);
    ASSERT_GT(fitted, 50);
    // Although x = 101 lies in column 2, which starts at 100, the column to the left of the border
    // is the one resized.
    PointI border{101, 10};  // just right of the border between columns 1 and 2
    Move(border);
    DoubleClick(border);
    EXPECT_EQ(my->GetColumnWidth(1), fitted);
    auto changed = Of(GRN_COLUMNWIDTHCHANGED);
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].row, 1);
    EXPECT_EQ(changed[0].col, 1);
}

// The new width runs from the column's left edge to the pointer: 130 - 50 = 80, not the old width
// plus the 31 pixels moved. A press and release at 99 must leave 50, not shrink the column to 49,
// and must stay silent.
TEST_F(MyGridCtrlTest, ABorderDragTellsTheOwnerWithRowZeroOnlyWhenThePointerMoved)
{
    struct Case { const char* name; int to; int width; size_t told; };
    const Case cases[] = {{"moved", 130, 80, 1}, {"not moved", 99, 50, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        my->SetColumnWidth(1, 50);
        owner->Clear();
        Move(PointI{99, 10});
        Down(PointI{99, 10});
        Move(PointI{c.to, 10});
        Up(PointI{c.to, 10});
        EXPECT_EQ(my->GetColumnWidth(1), c.width);
        auto changed = Of(GRN_COLUMNWIDTHCHANGED);
        ASSERT_EQ(changed.size(), c.told);
        if (c.told) {
            EXPECT_EQ(changed[0].row, 0);
            EXPECT_EQ(changed[0].col, 1);
        }
    }
}

// The drag selects a block of two by two cells and leaves the focus where it began, at (1, 1). A
// right click inside the block changes neither, so a menu can act on the whole block; outside it,
// the clicked cell becomes both focus and selection.
TEST_F(MyGridCtrlTest, ARightClickOutsideTheSelectionMovesItThereOnASelectedCellKeepsIt)
{
    Down(Centre(1, 1));
    Move(Centre(2, 2));
    Up(Centre(2, 2));
    ASSERT_EQ(my->GetSelectedCount(), 4u);
    Mouse(kMsgRButtonDown, Centre(2, 2));
    Mouse(kMsgRButtonUp, Centre(2, 2));
    EXPECT_EQ(my->GetSelectedCount(), 4u);
    EXPECT_EQ(my->GetFocusCell(), GridCellId(1, 1));

    owner->Clear();
    Mouse(kMsgRButtonDown, Centre(4, 3));
    Mouse(kMsgRButtonUp, Centre(4, 3));
    EXPECT_EQ(my->GetFocusCell(), GridCellId(4, 3));
    EXPECT_EQ(my->GetSelectedCount(), 1u);
    EXPECT_TRUE(my->IsCellSelected(4, 3));
    EXPECT_FALSE(Of(GRN_SELCHANGING).empty());
    // The right click must give back the mouse capture and return to the idle mode; otherwise the
    // typed character below would not open an editor.
    EXPECT_EQ(CaptureWindow(), 0u);
    // Typing after the context menu edits the focus cell again.
    EXPECT_EQ(my->GetMouseMode(), GRM_NOTHING);
    Char('x');
    EXPECT_EQ(my->GetEditCell(), GridCellId(4, 3));
}

TEST_F(MyGridCtrlTest, WithoutInteractiveHeadingsFixedAndReadOnlyCellsIgnoreClicks)
{
    my->m_bInteractiveHeaders = false;
    // Or-ed into the present state so that the cell keeps its other flags.
    my->SetItemState(3, 3, my->GetItemState(3, 3) | GRS_READONLY);
    // Gives focus and selection a known place, which the ignored clicks must leave alone.
    Click(Centre(2, 2));
    owner->Clear();
    struct Case { const char* name; int row; int col; };
    const Case cases[] = {{"column heading", 0, 2}, {"row heading", 4, 0}, {"read-only cell", 3, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Checked while the button is still down, since a press could already move the focus.
        Down(Centre(c.row, c.col));
        EXPECT_EQ(my->GetFocusCell(), GridCellId(2, 2));
        EXPECT_EQ(my->GetSelectedCellRange(), GridCellRange(2, 2, 2, 2));
        EXPECT_EQ(owner->Count(GRN_SELCHANGING), 0);
        Up(Centre(c.row, c.col));
        EXPECT_EQ(CursorAt(Centre(c.row, c.col)), kCursorArrow);
    }
    EXPECT_EQ(CursorAt(Centre(5, 2)), kCursorArrow);
}

// The owner is asked about the cursor and its answer counts: nonzero gives the cell cursor over an
// ordinary cell, 0 the arrow.
TEST_F(MyGridCtrlTest, InteractiveHeadingsShowTheProgramsCursors)
{
    owner->answers[GRN_QUERYCURSOR] = -1;
    struct Case { const char* name; PointI point; int cursor; };
    const Case cases[] = {
        {"column heading", Centre(0, 2), kGridCursorColumnHeading},
        {"row heading", Centre(5, 0), kGridCursorRowHeading},
        {"cell the owner asks for", Centre(5, 2), kGridCursorCell},
        {"corner", Centre(0, 0), kGridCursorCell},
        {"outside the cells", PointI{-5, -5}, kCursorArrow},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CursorAt(c.point), c.cursor);
    }
    // The query carries the pointer's y and x.
    owner->Clear();
    CursorAt(PointI{120, 70});
    auto queries = Of(GRN_QUERYCURSOR);
    ASSERT_EQ(queries.size(), 1u);
    // These two fields hold pixels here, not cell numbers: the point lies in row 3, column 2, but
    // the owner gets 70 and 120.
    EXPECT_EQ(queries[0].row, 70);
    EXPECT_EQ(queries[0].col, 120);
    owner->answers[GRN_QUERYCURSOR] = 0;
    EXPECT_EQ(CursorAt(Centre(5, 2)), kCursorArrow);

    // A fully selected heading shows the drag cursor while dragging is allowed.
    Click(Centre(5, 0));
    EXPECT_EQ(CursorAt(Centre(5, 0)), kGridCursorRowHeading);
    // The drag cursor needs two things: a fully selected heading and dragging allowed. Turning off
    // fixedColumnSelection afterwards brings back the arrow, even though the row is still selected
    // and dragging still allowed.
    my->options.dragHeadings = true;
    EXPECT_EQ(CursorAt(Centre(5, 0)), kGridCursorDrag);
    my->options.fixedColumnSelection = false;
    EXPECT_EQ(CursorAt(Centre(5, 0)), kCursorArrow);
    // Over a border the border cursors.
    EXPECT_EQ(CursorAt(PointI{98, 10}), kGridCursorColumnBorder);
    EXPECT_EQ(CursorAt(PointI{25, 58}), kGridCursorRowBorder);
}

// The click makes the grid take the focus, so the other window loses it and its procedure sets the
// cancel flag on the grid in the middle of the click. The grid has to look at the flag after
// taking the focus and before it changes anything.
TEST_F(MyGridCtrlTest, ACancelledClickLeavesFocusAndSelectionAsTheyWere)
{
    Click(Centre(2, 2));
    if (!IsWindowClassRegistered("TestRefusingWindow"))
        RegisterWindowClass({"TestRefusingWindow", 0, &RefusingProcedure});
    WindowHandle refusing = CreateWindowOfClass("TestRefusingWindow", 0, 0);
    SetWindowObject(refusing, my);
    SetFocusWindow(refusing);
    owner->Clear();
    Click(Centre(4, 3));
    EXPECT_EQ(my->GetFocusCell(), GridCellId(2, 2));
    EXPECT_EQ(my->GetSelectedCellRange(), GridCellRange(2, 2, 2, 2));
    EXPECT_EQ(owner->Count(GRN_SELCHANGING), 0);
    DestroyWindowHandle(refusing);
}

// A click on the cell that already has the focus does not edit at once but starts a timer as long
// as the double-click time. If the timer runs out, the editor opens; a double click within that
// time stops it.
TEST_F(MyGridCtrlTest, AClickOnTheFocusCellsTextEditsOnceNoDoubleClickFollows)
{
    auto delayedEditRuns = [&] {
        for (const WindowTimerInfo& t : RunningWindowTimers())
            if (t.window == my->GetSafeHwnd() && t.id == CGridCtrl::kPendingEditTimer && t.intervalMs == DoubleClickTime())
                return true;
        return false;
    };
    Click(Centre(3, 2));
    EXPECT_FALSE(delayedEditRuns());  // the first click only moves the focus
    Click(Centre(3, 2));
    ASSERT_TRUE(delayedEditRuns());
    EXPECT_TRUE(editors->edits.empty());
    // Fires the timer by hand, so the test does not wait.
    Tick(CGridCtrl::kPendingEditTimer);
    ASSERT_EQ(editors->edits.size(), 1u);
    EXPECT_EQ(editors->edits[0].firstChar, kVkLButton);
    EXPECT_EQ(my->GetEditCell(), GridCellId(3, 2));
    my->EndEditing();

    // A double click stops it and only tells the owner.
    Click(Centre(3, 2));
    owner->Clear();
    ASSERT_TRUE(delayedEditRuns());
    Mouse(kMsgLButtonDblClk, Centre(3, 2));
    Up(Centre(3, 2));
    EXPECT_FALSE(delayedEditRuns());
    // Still the one editor from before: the log counts opened editors and does not shrink when one
    // closes.
    EXPECT_EQ(editors->edits.size(), 1u);
    EXPECT_EQ(Of(NM_DBLCLK).size(), 1u);

    // A delayed edit whose cell went meanwhile starts nothing.
    Click(Centre(3, 2));
    my->DeleteAllItems();
    Tick(CGridCtrl::kPendingEditTimer);
    EXPECT_EQ(editors->edits.size(), 1u);
}

TEST_F(MyGridCtrlTest, ClearSelectionEmptiesTheListsAndTheCells)
{
    Click(Centre(0, 2));
    ASSERT_FALSE(my->FullySelectedColumns().empty());
    my->ClearSelection();
    EXPECT_TRUE(my->FullySelectedColumns().empty());
    EXPECT_EQ(my->GetSelectedCount(), 0u);
    EXPECT_FALSE(my->GetItemState(4, 2) & GRS_SELECTED);
    // Capture starts right before the call, so the one message counted is the complaint about
    // asking for a selected column when there is none.
    tvtest::LogCapture log;
    EXPECT_EQ(my->GetFirstSelectedColumn(), -1);
    EXPECT_EQ(log.Count(), 1);
}

// The low byte picks left (0) or right (1); 0xFF there passes the choice to the next byte, with 0
// for up and 1 for down. So 0x01FF scrolls down, and 0x02FF matches nothing. The flag before it
// decides whether to scroll or merely to answer whether a step is possible.
TEST_F(MyGridCtrlTest, ScrollStepsTakeTheDirectionFromItsBytes)
{
    Fill(30, 10, 1, 1);
    Sizes(50, 20);
    // Starting at 40 on both axes leaves room for a step either way.
    my->SetScrollPos32(ScrollBarKind::Horizontal, 40);
    my->SetScrollPos32(ScrollBarKind::Vertical, 40);
    struct Case { const char* name; unsigned direction; bool can; int dx; int dy; };
    const Case cases[] = {
        {"left", 0x0000, true, -1, 0}, {"right", 0x0001, true, 1, 0}, {"up", 0x00FF, true, 0, -1},
        {"down", 0x01FF, true, 0, 1},  {"nothing", 0x02FF, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int x = my->GetScrollPos32(ScrollBarKind::Horizontal), y = my->GetScrollPos32(ScrollBarKind::Vertical);
        EXPECT_EQ(CMyGridCtrl::ScrollStep(*my, false, c.direction), c.can);
        EXPECT_EQ(my->GetScrollPos32(ScrollBarKind::Horizontal), x);
        EXPECT_EQ(CMyGridCtrl::ScrollStep(*my, true, c.direction), c.can);
        // Gives the sign of the movement, -1, 0 or 1, so the test does not depend on the size of a
        // step.
        EXPECT_EQ((my->GetScrollPos32(ScrollBarKind::Horizontal) > x) - (my->GetScrollPos32(ScrollBarKind::Horizontal) < x), c.dx);
        EXPECT_EQ((my->GetScrollPos32(ScrollBarKind::Vertical) > y) - (my->GetScrollPos32(ScrollBarKind::Vertical) < y), c.dy);
    }
    my->SetScrollPos32(ScrollBarKind::Vertical, 0);
    // At either end of the range a step outwards is refused, and the answer is false as for an
    // unknown direction.
    EXPECT_FALSE(CMyGridCtrl::ScrollStep(*my, true, 0x00FF));
    my->SetScrollPos32(ScrollBarKind::Vertical, my->GetScrollMax(ScrollBarKind::Vertical));
    EXPECT_FALSE(CMyGridCtrl::ScrollStep(*my, true, 0x01FF));
}

// The report carries its own text, so "kept" is validated and stored, not the "z" that opened the
// editor.
TEST_F(MyGridCtrlTest, ValidateEditKeepsTheTextAndAccepts)
{
    grid->SetFocusCell(2, 2);
    Char('z');
    Report(2, 2, "kept", kVkReturn);
    EXPECT_EQ(my->m_strLastValidated, "kept");
    EXPECT_EQ(my->GetItemText(2, 2), "kept");
}
