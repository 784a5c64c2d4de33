/*
 * Drives the grid with key presses, typed characters and command messages and checks where the
 * focus, selection and scroll position end up. A test typically fills a grid whose cells hold
 * their own position as text, sets the focus, sends keys through the fixture and reads the grid
 * back. What leaves the grid shows up in the scripted editors and the recording owner, whose
 * callback can change the grid while a key is still being handled.
 */
#include "GridFixture.h"

#include "grid/GridCellBase.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

using GridKeysTest = GridFixture;

} // namespace

TEST_F(GridKeysTest, TabWrapsToTheNextRowExceptFromTheLastCell)
{
    Fill(4, 8, 1, 1);
    grid->SetFocusCell(3, 7);
    Key(kVkTab);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(3, 7));

    // Row 1 ends at column 7, so Tab goes on to column 1 of row 2, the first past the fixed
    // column. The grid must be scrolled right beforehand, or the final check for position 0 would
    // prove nothing.
    grid->SetFocusCell(1, 7);
    grid->EnsureVisible(1, 7);
    ASSERT_GT(grid->GetScrollPos32(ScrollBarKind::Horizontal), 0);
    Key(kVkTab);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(2, 1));
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Horizontal), 0);
}

// A width of 0 hides a column. From column 1 the focus passes hidden column 2 and lands on 3; with
// column 4 hidden too it has nowhere to go.
TEST_F(GridKeysTest, RightSkipsHiddenColumnsAndStaysWhenAllToTheRightAreHidden)
{
    Fill(3, 5, 1, 1);
    grid->SetColumnWidth(2, 0);
    grid->SetFocusCell(1, 1);
    Key(kVkRight);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 3));
    grid->SetColumnWidth(4, 0);
    Key(kVkRight);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 3));
}

// Rows 5 to 7 and cell (4,3) are emptied, which leaves (4,2) as the last filled cell of the last
// filled row. Column 3 still has text in rows 1 to 3, so the target is not the corner of the
// filled rectangle.
TEST_F(GridKeysTest, CtrlEndFindsTheLastCellThatHoldsSomething)
{
    Fill(8, 4, 1, 1);
    for (int r = 5; r < 8; ++r)
        for (int c = 0; c < 4; ++c)
            grid->SetItemText(r, c, "");
    grid->SetItemText(4, 3, "");
    grid->SetFocusCell(1, 1);
    Key(kVkEnd, false, true);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 2));
}

TEST_F(GridKeysTest, ShiftDownTwiceSelectsThreeCellsOrThreeRows)
{
    struct Case { const char* name; bool listMode; std::uint64_t cells; };
    const Case cases[] = {{"cells", false, 3}, {"list mode", true, 3 * 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(8, 4, 1, 1);
        grid->options.listMode = c.listMode;
        grid->SetFocusCell(2, 2);
        Key(kVkDown, true);
        Key(kVkDown, true);
        EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 2));
        EXPECT_EQ(grid->GetSelectedCount(), c.cells);
        EXPECT_TRUE(grid->IsCellSelected(2, 2));
        EXPECT_TRUE(grid->IsCellSelected(4, 2));
        // Emptying the grid keeps one case's selection out of the next case's count.
        grid->DeleteAllItems();
    }
}

TEST_F(GridKeysTest, TypingStartsAnEditWithTheCharacterButEnterAndEscapeDoNot)
{
    Fill(4, 4, 1, 1);
    grid->SetFocusCell(2, 2);
    for (unsigned key : {unsigned(kVkReturn), unsigned(kVkEscape)})
        Char(key);
    EXPECT_TRUE(editors->edits.empty());
    Char('x');
    ASSERT_EQ(editors->edits.size(), 1u);
    EXPECT_EQ(editors->edits[0].firstChar, unsigned('x'));
    EXPECT_EQ(editors->edits[0].text, "2,2");
    EXPECT_EQ(editors->edits[0].id, kInPlaceEditorId);
    EXPECT_EQ(grid->GetEditCell(), GridCellId(2, 2));
    // Another character goes to the running editor.
    Char('y');
    EXPECT_EQ(editors->edits.size(), 1u);
    ASSERT_EQ(editors->characters.size(), 1u);
    EXPECT_EQ(editors->characters[0].second, unsigned('y'));
}

TEST_F(GridKeysTest, TheFocusIsRaisedOutOfTheFixedAreaAndNeverLiesPastTheCounts)
{
    Fill(4, 4, 1, 1);
    grid->SetFocusCell(0, 0);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 1));
    EXPECT_EQ(owner->notices.back().code, GRN_FOCUSCHANGED);
    // A grid of fixed rows only has no cell to raise the focus to.
    Fill(2, 3, 2, 1);
    grid->SetFocusCell(0, 1);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId());
    // The first half of the test caused this very notice, so a count of 0 relies on Fill leaving
    // the owner's records empty.
    EXPECT_EQ(owner->Count(GRN_FOCUSCHANGED), 0);
}

TEST_F(GridKeysTest, TheSelectionIsReportedFromTheMap)
{
    Fill(6, 4, 1, 1);
    // With nothing selected the range comes back inverted: its minimum at the counts 6 and 4, its
    // maximum at -1.
    EXPECT_EQ(grid->GetSelectedCellRange(), GridCellRange(6, 4, -1, -1));
    grid->SetVirtualMode(true);
    Fill(6, 4, 1, 1);
    grid->SetSelectedRange(2, 1, 3, 2);
    std::vector<int> rows, cols;
    grid->GetSelectedCells(rows, cols);
    // Cells are listed column by column: rows 2 and 3 of column 1, then the same rows of column 2.
    EXPECT_EQ(rows, (std::vector<int>{2, 3, 2, 3}));
    EXPECT_EQ(cols, (std::vector<int>{1, 1, 2, 2}));
    EXPECT_EQ(grid->GetSelectedCellRange(), GridCellRange(2, 1, 3, 2));
    std::vector<int> selectedRows;
    grid->GetSelectedRows(selectedRows);
    EXPECT_EQ(selectedRows, (std::vector<int>{2, 3}));
}

TEST_F(GridKeysTest, TheGridAsksForTabOnlyWithTabHandlingAndCtrlUp)
{
    struct Case { const char* name; bool handleTab; bool ctrl; unsigned code; };
    const Case cases[] = {
        {"tab handled", true, false, kDlgWantArrows | kDlgWantTab | kDlgWantChars},
        {"ctrl held", true, true, kDlgWantArrows | kDlgWantChars},
        {"tab not handled", false, false, kDlgWantArrows | kDlgWantChars},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->options.handleTabKey = c.handleTab;
        SetKeyDown(kVkControl, c.ctrl);
        EXPECT_EQ(SendWindowMessage(grid->GetSafeHwnd(), kMsgGetDialogCode, 0, 0), LResult(c.code));
        // The key is released again so that its pressed state cannot reach later cases or tests.
        SetKeyDown(kVkControl, false);
    }
}

TEST_F(GridKeysTest, SelectAllIsEnabledWithSelectionAndGoesToTheOwnerInSpanOnlyMode)
{
    Fill(5, 4, 1, 1);
    for (unsigned id : {ID_EDIT_SELECT_ALL, ID_SELECT_ALL}) {
        bool enabled = false;
        ASSERT_TRUE(grid->QueryCommandEnabled(id, enabled));
        EXPECT_TRUE(enabled);
        grid->EnableSelection(false);
        grid->QueryCommandEnabled(id, enabled);
        EXPECT_FALSE(enabled);
        grid->EnableSelection(true);
    }
    SendWindowMessage(grid->GetSafeHwnd(), kMsgCommand, ID_EDIT_SELECT_ALL, 0);
    EXPECT_EQ(grid->GetSelectedCount(), 4u * 3u);
    EXPECT_EQ(grid->GetMouseMode(), GRM_SELECTALL);

    // In this mode the command becomes a notification, and the owner's answer 7 travels back as
    // the result of the message. The Down key is passed on to the owner as well.
    grid->options.spanOnly = true;
    owner->answers[GRN_SELECTALL] = 7;
    owner->Clear();
    EXPECT_EQ(SendWindowMessage(grid->GetSafeHwnd(), kMsgCommand, ID_SELECT_ALL, 0), 7);
    EXPECT_EQ(owner->Codes(), std::vector<int>{GRN_SELECTALL});
    Key(kVkDown);
    ASSERT_EQ(owner->keys.size(), 1u);
    EXPECT_EQ(owner->keys[0].second, unsigned(kVkDown));
}

TEST_F(GridKeysTest, PagingMovesTheFocusAsFarAsTheGridScrolled)
{
    Fill(60, 3, 1, 1);
    grid->SetFocusCell(1, 1);
    owner->Clear();
    Key(kVkPageDown);
    // Row 1 was the top row before, so the new top row minus 1 is the number of rows scrolled: a
    // top row of 5 would mean 4 rows and a focus on row 5.
    int moved = grid->GetTopleftNonFixedCell().row - 1;
    EXPECT_GT(moved, 0);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1 + moved, 1));
    EXPECT_GE(owner->Count(GRN_SCROLLED), 1);
    EXPECT_EQ(owner->Count(GRN_SELCHANGING), 1);
    Key(kVkHome, false, true);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(1, 1));
    EXPECT_EQ(grid->GetScrollPos32(ScrollBarKind::Vertical), 0);
}

TEST_F(GridKeysTest, AnOwnerThatShrinksTheGridWhileItScrollsLeavesAValidFocus)
{
    Fill(60, 3, 1, 1);
    grid->SetFocusCell(1, 1);
    owner->onNotice = [&](const Notice& n) {
        if (n.code == GRN_SCROLLED && grid->GetRowCount() > 5)
            grid->SetRowCount(5);
    };
    Key(kVkPageDown);
    owner->onNotice = nullptr;
    EXPECT_EQ(grid->GetRowCount(), 5);
    GridCellId focus = grid->GetFocusCell();
    // Losing the focus and keeping a valid cell are both accepted; a focus past the five remaining
    // rows is not.
    EXPECT_TRUE(focus == GridCellId() || grid->IsValid(focus));
}

TEST_F(GridKeysTest, ColumnsInsertedBeforeTheFocusTakeItAlong)
{
    Fill(4, 4, 1, 1);
    grid->SetFocusCell(2, 2);
    ASSERT_EQ(grid->InsertColumn(2), 2);
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(2, 3));
    // Position, state bit and text have to move together, and the new column 2 must not inherit
    // the focus bit.
    EXPECT_TRUE(grid->GetItemState(2, 3) & GRS_FOCUSED);
    EXPECT_FALSE(grid->GetItemState(2, 2) & GRS_FOCUSED);
    EXPECT_EQ(grid->GetItemText(2, 3), "2,2");
}
