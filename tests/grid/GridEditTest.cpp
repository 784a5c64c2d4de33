/*
 * Drives in-place editing from both sides: a typed character starts an edit, and the fixture's
 * Report plays the editor's closing message with the text and the key that ended it. The tests
 * follow that message through the grid to the owner, who may refuse it, change the grid or end the
 * edit again while handling it. A report takes effect only for the cell being edited, so an edit
 * has to be started first.
 */
#include "GridFixture.h"

#include "grid/GridCellBase.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

class GridEditTest : public GridFixture
{
protected:
    // Starts an edit of the cell by typing a letter.
    void StartEdit(int row, int col)
    {
        grid->SetFocusCell(row, col);
        Char('q');
        ASSERT_EQ(grid->GetEditCell(), GridCellId(row, col));
        // Drops the notices of focusing and opening, so a test sees just what follows the start of
        // the edit.
        owner->Clear();
    }
};

} // namespace

TEST_F(GridEditTest, EscapeKeepsTheTextAndReportsNoEnd)
{
    Fill(4, 3, 1, 1);
    StartEdit(2, 1);
    EXPECT_EQ(Report(2, 1, "typed", kVkEscape), 0);
    EXPECT_EQ(grid->GetItemText(2, 1), "2,1");
    EXPECT_EQ(owner->Codes(), std::vector<int>{GRN_SELCHANGING});
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
    EXPECT_FALSE(grid->IsItemEditing(2, 1));
}

TEST_F(GridEditTest, TheOwnersRefusalPutsTheOldTextBackButKeepsTheCellModified)
{
    struct Case { const char* name; LResult answer; const char* text; };
    const Case cases[] = {{"accepted", 0, "new"}, {"refused", -1, "2,1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(4, 3, 1, 1);
        // Filling may leave the modified bit set; clearing it makes the later check prove that the
        // edit set it.
        grid->SetItemState(2, 1, grid->GetItemState(2, 1) & ~GRS_MODIFIED);
        owner->answers[GRN_ENDEDIT] = c.answer;
        StartEdit(2, 1);
        std::string seen;
        owner->onNotice = [&](const Notice& n) {
            if (n.code == GRN_ENDEDIT)
                seen = grid->GetItemText(2, 1);
        };
        Report(2, 1, "new", kVkReturn);
        // The callback holds a reference to this pass's string and must be gone before that string
        // is.
        owner->onNotice = nullptr;
        EXPECT_EQ(seen, "new");  // the owner sees the new text while it decides
        EXPECT_EQ(grid->GetItemText(2, 1), c.text);
        EXPECT_TRUE(grid->GetItemState(2, 1) & GRS_MODIFIED);
        EXPECT_TRUE(grid->GetModified());
        grid->DeleteAllItems();
    }
}

TEST_F(GridEditTest, AnEditEndedWithPageDownPagesOnAfterStoring)
{
    Fill(60, 3, 1, 1);
    StartEdit(1, 1);
    Report(1, 1, "stored", kVkPageDown);
    EXPECT_EQ(grid->GetItemText(1, 1), "stored");
    EXPECT_GT(grid->GetFocusCell().row, 1);
    EXPECT_GE(owner->Count(GRN_SCROLLED), 1);
}

TEST_F(GridEditTest, ReadOnlyCellsAndLockedGridsStartNothing)
{
    Fill(4, 3, 1, 1);
    grid->SetItemState(2, 1, grid->GetItemState(2, 1) | GRS_READONLY);
    grid->SetFocusCell(2, 1);
    owner->Clear();
    Char('a');
    grid->options.editable = false;
    grid->SetFocusCell(2, 2);
    owner->Clear();
    Char('a');
    grid->OnEditCell(1, 1, PointI{-1, -1}, 1);
    EXPECT_TRUE(owner->notices.empty());
    EXPECT_TRUE(editors->edits.empty());

    // The focus is still on cell 2,2, which is not read-only, so now the owner is asked once, and
    // its -1 keeps the editor from opening.
    grid->options.editable = true;
    owner->answers[GRN_BEGINEDIT] = -1;
    Char('a');
    EXPECT_EQ(owner->Count(GRN_BEGINEDIT), 1);
    EXPECT_TRUE(editors->edits.empty());
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
}

TEST_F(GridEditTest, AVirtualGridStoresNothingAndTellsTheOwnerAfterValidation)
{
    grid->SetVirtualMode(true);
    owner->fill = [](GridDispInfo& info) { info.item.text = "old"; };
    Fill(5, 3, 1, 1);
    StartEdit(2, 2);
    Report(2, 2, "new", kVkReturn);
    EXPECT_EQ(owner->Count(GRN_ENDEDIT), 1);
    // The text comes from the owner's fill callback, which still says old, so the grid has kept no
    // copy of the new one.
    EXPECT_EQ(grid->GetItemText(2, 2), "old");
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
}

TEST_F(GridEditTest, LateReportsAreDropped)
{
    Fill(4, 3, 1, 1);
    struct Case { const char* name; int row; int col; };
    // No edit runs at all, a cell outside the counts, a cell other than the edited one.
    EXPECT_EQ(Report(1, 1, "x", kVkReturn), 0);
    StartEdit(2, 1);
    const Case cases[] = {{"outside", 9, 1}, {"another cell", 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Report(c.row, c.col, "x", kVkReturn), 0);
    }
    EXPECT_TRUE(owner->notices.empty());
    EXPECT_EQ(grid->GetItemText(1, 1), "1,1");

    // The edited row is deleted: its editor closes without a report and a late one is dropped.
    WindowHandle editor = editors->OpenEditors().back();
    grid->DeleteRow(2);
    EXPECT_EQ(editors->closed, std::vector<WindowHandle>{editor});
    EXPECT_TRUE(editors->ended.empty());
    owner->Clear();
    EXPECT_EQ(Report(2, 1, "late", kVkReturn), 0);
    EXPECT_TRUE(owner->notices.empty());
    // Row 3 has moved up into the deleted row's place, so the report addresses a real cell and
    // must still not change it.
    EXPECT_EQ(grid->GetItemText(2, 1), "3,1");
}

TEST_F(GridEditTest, EndingAnEditReportsThroughTheEditorOnce)
{
    Fill(4, 3, 1, 1);
    // The report is sent from within EndEditing, and the owner's handler calls EndEditing again
    // from inside that report. The nested call must not end the editor a second time, or the
    // report would repeat.
    editors->onEnd = [&](WindowHandle) { Report(2, 1, "done", kVkReturn); };
    // The owner ends the edit again while it handles the report.
    owner->onNotice = [&](const Notice& n) {
        if (n.code == GRN_ENDEDIT)
            grid->EndEditing();
    };
    StartEdit(2, 1);
    EXPECT_TRUE(grid->EndEditing());
    EXPECT_EQ(editors->ended.size(), 1u);
    EXPECT_EQ(owner->Count(GRN_ENDEDIT), 1);
    EXPECT_EQ(grid->GetItemText(2, 1), "done");
    EXPECT_FALSE(grid->EndEditing());
}

TEST_F(GridEditTest, AnOwnerThatEmptiesTheGridDuringTheReportLeavesNothingBehind)
{
    Fill(4, 3, 1, 1);
    StartEdit(2, 1);
    owner->onNotice = [&](const Notice& n) {
        if (n.code == GRN_ENDEDIT)
            grid->DeleteAllItems();
    };
    // Page down asks for a move after storing, but the owner has removed the cells by the time its
    // handler returns, so nothing after that may rely on row 2 or column 1.
    EXPECT_EQ(Report(2, 1, "new", kVkPageDown), 0);
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
}

TEST_F(GridEditTest, APostedCommandOfADestroyedGridIsDropped)
{
    auto doomed = std::make_unique<CGridCtrl>();
    ASSERT_TRUE(doomed->Create(RectI{0, 0, 50, 50}, owner->Handle()));
    PostWindowMessage(doomed->GetSafeHwnd(), kMsgCommand, ID_EDIT_SELECT_ALL, 0);
    PostWindowMessage(owner->Handle(), kMsgCommand, kGridControlId, static_cast<LParam>(doomed->GetSafeHwnd()));
    doomed.reset();
    // Two messages were posted, but the one for the grid goes with its window; the owner's is
    // delivered, although the handle it carries no longer exists.
    EXPECT_EQ(DispatchPostedMessages(), 1);
}
