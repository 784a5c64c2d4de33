/*
 * Exercises the grid with a simulated pointer and keyboard: clicking, dragging a selection past
 * the window, resizing a column, and editing in a text cell and a combo cell. The tests open and
 * fill a grid through the fixture, send input at points computed from the 60 by 24 cells, pump
 * events, and compare the grid's state with the recorded notices. Pumping between move, press and
 * release lets the grid handle each of them in turn.
 */
#include "GridGuiFixture.h"

#include "grid/GridCellCombo.h"
#include "grid/MyGridCtrl.h"

#include <wx/textctrl.h>

#include <algorithm>

using namespace gridgui;
using namespace tvplatform;

namespace {

bool Has(const std::vector<int>& codes, int code)
{
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

} // namespace

TEST_F(GridGuiFixture, AClickOnACellSelectsItTellsTheOwnerAndPostsACommand)
{
    Open(kGridWindowClass);
    Fill(20, 6);
    input.MouseMove(Screen(Centre(3, 2)));
    Pump(3);
    input.MouseClick();
    Pump();
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(3, 2));
    EXPECT_TRUE(grid->IsCellSelected(3, 2));
    std::vector<int> clicks;
    for (int code : Codes())
        if (code == GRN_SELCHANGING || code == GRN_SELCHANGED || code == NM_CLICK)
            clicks.push_back(code);
    // Other codes are filtered out first, so this checks the relative order of these three and
    // tolerates other notifications in between.
    EXPECT_EQ(clicks, (std::vector<int>{GRN_SELCHANGING, GRN_SELCHANGED, NM_CLICK}));
    auto command = std::find_if(messages.begin(), messages.end(), [](const auto& m) { return m.first == kMsgCommand; });
    ASSERT_NE(command, messages.end());
    // The command carries the control id in its first parameter, which is how the owner can tell
    // which control sent it.
    EXPECT_EQ(command->second, WParam(kGridControlId));
}

TEST_F(GridGuiFixture, ADragBelowTheWindowExtendsTheSelectionWhileTheGridScrolls)
{
    Open(kGridWindowClass);
    Fill(200, 6);
    int width = 0, height = 0;
    ClientSize(grid->GetSafeHwnd(), width, height);
    input.MouseMove(Screen(Centre(2, 1)));
    Pump(3);
    input.MouseDown();
    Pump(3);
    // The point lies 40 pixels below the client area with the button still down, which is what
    // starts the automatic scrolling.
    input.MouseMove(Screen(PointI{90, height + 40}));
    // The auto-scroll ticks every 25 ms while the pointer stays below.
    for (int i = 0; i < 20; ++i) {
        // Twenty passes with three sleeps of 5 ms hold the pointer there for at least 300 ms,
        // enough for about twelve ticks.
        input.MouseMove(Screen(PointI{90, height + 40}));
        Pump(3);
    }
    int scrolled = grid->GetScrollPos32(ScrollBarKind::Vertical);
    input.MouseUp();
    Pump();
    // More than 72 pixels, that is, over three rows of 24.
    EXPECT_GT(scrolled, 24 * 3);
    GridCellRange range = grid->GetSelectedCellRange();
    EXPECT_EQ(range.minRow, 2);
    EXPECT_EQ(range.minCol, 1);
    // The selection reaches at least the bottom row in view.
    EXPECT_GE(range.maxRow, grid->GetVisibleNonFixedCellRange().maxRow);
    EXPECT_EQ(host->GetScrollPos(wxVERTICAL), grid->GetScrollPos32(ScrollBarKind::Vertical));
}

TEST_F(GridGuiFixture, ABorderDragInTheProgramsGridSizesTheColumnAndTellsTheOwner)
{
    Open(kMyGridWindowClass);
    auto* my = dynamic_cast<CMyGridCtrl*>(grid);
    ASSERT_NE(my, nullptr);
    Fill(10, 5);
    my->m_bInteractiveHeaders = true;
    // Columns 0 and 1 are 60 wide each, so x 119 is the last pixel of column 1, and y 12 is the
    // middle of the heading row.
    PointI border{119, 12};  // column 1 ends at x 120
    input.MouseMove(Screen(PointI{border.x - 20, border.y}));
    Pump(3);
    input.MouseMove(Screen(border));
    Pump(3);
    input.MouseDown();
    Pump(3);
    // The pointer goes from x 119 to 159 in steps of 10, so the column should grow by 40, from 60
    // to 100.
    for (int x = border.x; x <= border.x + 40; x += 10) {
        input.MouseMove(Screen(PointI{x, border.y}));
        Pump(2);
    }
    input.MouseUp();
    Pump();
    EXPECT_NEAR(grid->GetColumnWidth(1), 100, 2);
    auto changed = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return n.code == GRN_COLUMNWIDTHCHANGED; });
    ASSERT_NE(changed, notices.end());
    EXPECT_EQ(changed->row, 0);
    EXPECT_EQ(changed->col, 1);
}

TEST_F(GridGuiFixture, ADoubleClickedCellTakesTypedTextAndReturnMovesTheFocusDown)
{
    Open(kGridWindowClass);
    Fill(20, 6);
    // Emptied so that the typed letters make up the whole text afterwards.
    grid->SetItemText(3, 2, "");
    input.MouseMove(Screen(Centre(3, 2)));
    Pump(3);
    input.MouseDblClick();
    Pump();
    ASSERT_EQ(grid->GetEditCell(), GridCellId(3, 2));
    input.Text("abc");
    Pump();
    input.Char(WXK_RETURN);
    Pump();
    auto ended = std::find_if(notices.begin(), notices.end(), [](const Notice& n) { return n.code == GRN_ENDEDIT; });
    ASSERT_NE(ended, notices.end());
    EXPECT_EQ(ended->cellText, "abc");
    EXPECT_EQ(grid->GetItemText(3, 2), "abc");
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 2));
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
    EXPECT_TRUE(host->HasFocus());
}

TEST_F(GridGuiFixture, AltDownOpensAComboWhoseTypingCompletesAndReturnStores)
{
    Open(kGridWindowClass);
    Fill(20, 6);
    grid->SetCellType(3, 2, &CGridCellCombo::RuntimeClass());
    // Fetched after SetCellType, since the cell has to be a combo for the cast to succeed.
    auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(3, 2));
    combo->SetOptions({"apple", "banana", "berry"});
    combo->SetText("");
    grid->SetFocusCell(3, 2);
    host->SetFocus();
    Pump();
    input.Char(WXK_DOWN, wxMOD_ALT);
    Pump();
    ASSERT_EQ(grid->GetEditCell(), GridCellId(3, 2));
    WindowHandle part = combo->GetEditWnd();
    ASSERT_NE(part, 0u);
    input.Char('b');
    Pump();
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(field, nullptr);
    // Both banana and berry start with b, and the earlier option is the one completed.
    EXPECT_EQ(field->GetValue(), "banana");
    long from = 0, to = 0;
    field->GetSelection(&from, &to);
    // The selection from 1 to 6 covers the completed part, "anana", and leaves the typed b outside
    // it.
    EXPECT_EQ(from, 1);
    EXPECT_EQ(to, 6);
    input.Char(WXK_RETURN);
    Pump();
    EXPECT_EQ(grid->GetItemText(3, 2), "banana");
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(4, 2));
    EXPECT_TRUE(Has(Codes(), GRN_ENDEDIT));
}
