/*
 * Covers what surrounds the grid's in-place editing: the text and date editors, font requests,
 * cursors, the edit menu and printing. The editor tests go through the fixture and find the
 * running editor as the window with the keyboard focus, so they pump events before looking for it.
 * The menu and printout tests need no grid and call their objects directly, the printout drawing
 * into a bitmap whose pixels are then read back.
 */
#include "GridGuiFixture.h"

#include "graphics/DeviceContext.h"
#include "grid/GridCellDateTime.h"
#include "grid/ui/InPlaceDateTime.h"
#include "grid/ui/InPlaceEditorLink.h"
#include "platform/CommandIds.h"
#include "platform/ui/CursorMap.h"
#include "platform/ui/EditContextMenu.h"
#include "platform/ui/WxPrintJobs.h"
#include "values/DateType.h"

#include <wx/dcmemory.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <functional>
#include <utility>

using namespace gridgui;
using namespace tvplatform;

namespace {

// A print client that fills its pages with a block and counts the calls.
class BlockClient : public IPrintClient
{
public:
    // Setting maxPage here is what limits the printout to two pages. The width is kept so the test
    // can compare it with the paper's.
    void BeginPrinting(DeviceContext& dc, PrintInfo& info) override
    {
        deviceWidth = dc.DeviceWidth();
        info.maxPage = 2;
        ++begun;
    }
    void PrintPage(DeviceContext& dc, PrintInfo& info) override
    {
        pages.push_back(info.currentPage);
        // The low byte of the colour is red, as the pixel checks in the printout test confirm.
        dc.FillSolidRect(RectI{10, 10, 30, 30}, 0x0000FF);
    }
    void EndPrinting(DeviceContext&, PrintInfo&) override { ++ended; }

    int begun = 0;
    int ended = 0;
    int deviceWidth = 0;
    std::vector<int> pages;
};

// Returns the first end-of-edit notice, or null when there is none. The pointer refers into the
// given vector, so it is not valid once notices are added or cleared.
const GridGuiFixture::Notice* Ended(const std::vector<GridGuiFixture::Notice>& notices)
{
    auto it = std::find_if(notices.begin(), notices.end(), [](const auto& n) { return n.code == GRN_ENDEDIT; });
    return it == notices.end() ? nullptr : &*it;
}

} // namespace

TEST_F(GridGuiFixture, EscapeInTheTextEditorKeepsTheCellAndMovesNothing)
{
    Open(kGridWindowClass);
    Fill(10, 4);
    grid->SetFocusCell(2, 2);
    host->SetFocus();
    Pump();
    // Typing on a focused cell opens its editor and passes the letter on, so no separate edit
    // command is needed.
    input.Char('x');
    Pump();
    ASSERT_EQ(grid->GetEditCell(), GridCellId(2, 2));
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "x");  // the letter replaced the selected text
    input.Char(WXK_ESCAPE);
    Pump();
    EXPECT_EQ(grid->GetItemText(2, 2), "2,2");
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(2, 2));
    // A cancelled edit must not be announced as ended, which sets Escape apart from Return.
    EXPECT_EQ(Ended(notices), nullptr);
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
    EXPECT_TRUE(host->HasFocus());
}

TEST_F(GridGuiFixture, AnUnreadableDateIsReportedAsTypedAndTheCalendarPicksADay)
{
    Open(kGridWindowClass);
    Fill(10, 4);
    CDateType dateType;
    grid->SetCellType(2, 2, &CGridCellDateTime::RuntimeClass());
    auto* cell = dynamic_cast<CGridCellDateTime*>(grid->GetCell(2, 2));
    cell->m_pDateType = &dateType;
    // The hour is 14, which the editor is expected to show as 2:05 PM.
    cell->m_dtValue = MakeDateValue(2024, 3, 9, 14, 5);
    grid->SetFocusCell(2, 2);
    host->SetFocus();
    Pump();

    // The edit is started by a direct call with the left button's key code, so no pointer position
    // has to be simulated.
    grid->OnEditCell(2, 2, PointI{-1, -1}, kVkLButton);
    Pump();
    auto* field = dynamic_cast<wxTextCtrl*>(wxWindow::FindFocus());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetValue(), "03/09/2024 2:05 PM");
    // With everything selected, the typed letters replace the date instead of being added to it.
    field->SelectAll();
    input.Text("zz");
    Pump();
    input.Char(WXK_RETURN);
    Pump();
    ASSERT_NE(Ended(notices), nullptr);
    EXPECT_EQ(grid->GetItemText(2, 2), "zz");
    EXPECT_EQ(grid->GetFocusCell(), GridCellId(3, 2));

    // F4 opens the calendar; the arrows move its day and Return takes it.
    notices.clear();
    // Return moved the focus down to row 3, so it has to go back before the cell is edited again.
    grid->SetFocusCell(2, 2);
    grid->OnEditCell(2, 2, PointI{-1, -1}, kVkF4);
    Pump();
    auto* picker = dynamic_cast<CInPlaceDateTime*>(wxWindow::FindFocus());
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(picker->CalendarOpen());
    input.Char(WXK_RIGHT);
    Pump();
    input.Char(WXK_RETURN);
    Pump();
    // One day after 9 March with the time unchanged: the calendar started from the stored date
    // although the cell's text was "zz".
    EXPECT_EQ(grid->GetItemText(2, 2), "03/10/2024 2:05 PM");
    EXPECT_EQ(grid->GetEditCell(), GridCellId());
}

TEST_F(GridGuiFixture, AFontRequestChangesTheFontOfEveryRunningEditor)
{
    Open(kGridWindowClass);
    Fill(10, 4);
    const WindowHandle parent = grid->GetSafeHwnd();
    const EditorRect rect{60, 24, 120, 48};
    EditRequest edit;
    edit.parent = parent;
    edit.rect = rect;
    edit.text = "text";
    ListRequest list;
    list.parent = parent;
    list.rect = rect;
    list.options = {"apple", "banana"};
    DateTimeRequest date;
    date.parent = parent;
    date.rect = rect;
    date.valueStatus = 2;

    EditorFontRequest font;
    font.face = "DejaVu Sans";
    font.height = -20;
    font.weight = 700;
    font.italic = true;
    font.strikeOut = true;
    // The creators are stored as functions so that each editor is made inside its own pass and
    // closed before the next one is created. They capture the requests by reference, which works
    // because those outlive the loop.
    const std::pair<const char*, std::function<WindowHandle()>> kinds[] = {
        {"text", [&] { return editors.CreateEdit(edit); }},
        {"list", [&] { return editors.CreateList(list); }},
        {"date-time", [&] { return editors.CreateDateTime(date); }},
    };
    for (const auto& [name, create] : kinds) {
        SCOPED_TRACE(name);
        WindowHandle editor = create();
        ASSERT_NE(editor, 0u);
        // The handle is turned back into a window through the editor link, and the font is then
        // read from the toolkit itself.
        auto* window = dynamic_cast<wxWindow*>(InPlaceEditorLink::Find(editor));
        ASSERT_NE(window, nullptr);
        editors.SetFontRequest(editor, font);
        wxFont shown = window->GetFont();
        EXPECT_EQ(shown.GetFaceName(), "DejaVu Sans");
        // The negative height asks for a character height of 20 pixels. One pixel of difference is
        // allowed for the font's rounding.
        EXPECT_NEAR(shown.GetPixelSize().y, 20, 1);
        EXPECT_EQ(shown.GetWeight(), wxFONTWEIGHT_BOLD);
        EXPECT_EQ(shown.GetStyle(), wxFONTSTYLE_ITALIC);
        EXPECT_TRUE(shown.GetStrikethrough());
        editors.Close(editor);
        Pump();
        // Looked up after pumping, so that a window whose deletion waits for the event loop is
        // gone by then.
        EXPECT_EQ(InPlaceEditorLink::Find(editor), nullptr);
        editors.SetFontRequest(editor, font);  // a closed editor takes no font
    }
}

TEST_F(GridGuiFixture, TheHostNamesItsFrameAndShowsTheProgramsCursors)
{
    Open(kGridWindowClass);
    frame->SetTitle("Value Lists");
    EXPECT_EQ(GetWindowText(host->Self()), "Value Lists");
    for (int number : {310, 311, 316, 319, 320, 321, int(kCursorArrow), int(kCursorWait)})
        EXPECT_TRUE(CursorForNumber(number).IsOk()) << number;
    // The grid's cursor reaches the host as the pointer moves over a border.
    Fill(10, 4);
    // Column 1 ends at x 120, so x 118 in the heading row is close enough to its border for the
    // grid to change the cursor.
    MoveTo(PointI{118, 12});
    EXPECT_EQ(CursorNumber(), 319);
}

TEST(EditContextMenuTest, TheEditMenuOffersCutCopyAndPaste)
{
    // The first flag governs both Cut and Copy, the second governs Paste, as the expected states
    // below show.
    auto menu = MakeEditContextMenu(false, true);
    ASSERT_EQ(menu->GetMenuItemCount(), 3u);
    struct Case { const char* label; int command; bool enabled; };
    const Case cases[] = {{"Cu&t\tCtrl+X", ID_EDIT_CUT, false},
                          {"&Copy\tCtrl+C", ID_EDIT_COPY, false},
                          {"&Paste\tCtrl+V", ID_EDIT_PASTE_BEFORE, true}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].label);
        wxMenuItem* item = menu->FindItemByPosition(i);
        EXPECT_EQ(item->GetItemLabel(), cases[i].label);
        // The menu items have ids of their own, so the command is obtained by translating the
        // item's id.
        EXPECT_EQ(EditCommandOf(item->GetId()), cases[i].command);
        EXPECT_EQ(item->IsEnabled(), cases[i].enabled);
    }
}

TEST(ClientPrintoutTest, ThePrintoutHandsItsPagesToTheClientOnItsCairoContext)
{
    BlockClient client;
    ClientPrintout printout("Grid", client, kPrintNoPageNums);
    wxBitmap paper(200, 300, 32);
    wxMemoryDC dc(paper);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // The drawing context, page size and resolution are set before preparation, since the client
    // asks for the device width when printing begins.
    printout.SetDC(&dc);
    printout.SetPageSizePixels(200, 300);
    printout.SetPPIPrinter(72, 72);
    printout.OnPreparePrinting();
    int minPage = 0, maxPage = 0, from = 0, to = 0;
    printout.GetPageInfo(&minPage, &maxPage, &from, &to);
    EXPECT_EQ(client.begun, 1);
    EXPECT_EQ(client.deviceWidth, 200);
    EXPECT_EQ(maxPage, 2);
    EXPECT_TRUE(printout.HasPage(2));
    EXPECT_FALSE(printout.HasPage(3));
    EXPECT_TRUE(printout.OnPrintPage(1));
    // Both pages are drawn on the same bitmap, and the block lies at the same place on each.
    EXPECT_TRUE(printout.OnPrintPage(2));
    printout.OnEndPrinting();
    EXPECT_EQ(client.pages, (std::vector<int>{1, 2}));
    EXPECT_EQ(client.ended, 1);
    // The bitmap has to be released from the memory context before its pixels are read.
    dc.SelectObject(wxNullBitmap);
    wxImage image = paper.ConvertToImage();
    EXPECT_EQ(image.GetRed(20, 20), 255);
    // White paper has full red as well, so it is the missing blue that proves the block was drawn.
    // The point (50, 50) lies outside the block and must still be white.
    EXPECT_EQ(image.GetBlue(20, 20), 0);
    EXPECT_EQ(image.GetBlue(50, 50), 255);
}
