/*
 * Checks what the grid stores and reports: row and column counts, cell objects and their types,
 * states, sizes and fonts. The same calls are tried on stored grids, which own a cell per
 * position, and on virtual ones, where the owner supplies the contents through its fill callback
 * and the selection lives in a map. Refused calls are judged by their return value, by the
 * unchanged grid and, in several tests, by the lines a log capture collects while it is in scope.
 * Some tests let the owner alter the grid in the middle of a call.
 */
#include "GridFixture.h"

#include "graphics/ScreenContext.h"
#include "grid/GridCell.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellIndented.h"
#include "grid/GridDefaultCell.h"
#include "support/TestSupport.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

// The flags add up to 0x8824: 0x4 for vertical centring, 0x20 for a single line, 0x800 for no
// prefix and 0x8000 for the end ellipsis, while left alignment is 0.
constexpr unsigned kDefaultFormat = DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;

using GridModelTest = GridFixture;

} // namespace

TEST_F(GridModelTest, EmptiedColumnsComeBackAsNewCellsOfTheDefaultFormat)
{
    Fill(4, 2, 1, 0);
    ASSERT_TRUE(grid->SetColumnCount(0));
    ASSERT_TRUE(grid->SetColumnCount(3));
    EXPECT_EQ(kDefaultFormat, 0x8824u);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(testing::Message() << "cell " << r << "," << c);
            CGridCellBase* cell = grid->GetCell(r, c);
            ASSERT_NE(cell, nullptr);
            // Row 0 is the one fixed row, so its cells are compared with the default cell for
            // fixed rows and the others with the plain one.
            EXPECT_EQ(cell->GetFormat(), grid->GetDefaultCell(r < 1, false)->GetFormat());
            EXPECT_EQ(cell->GetFormat(), kDefaultFormat);
            EXPECT_TRUE(cell->IsEmpty());
        }
}

TEST_F(GridModelTest, RaisingTheFixedRowsClearsSelectionAndFocusAndFixesTheNewRows)
{
    Fill(5, 3, 1, 1);
    grid->SetFocusCell(2, 1);
    grid->SetSelectedRange(1, 1, 3, 2);
    ASSERT_GT(grid->GetSelectedCount(), 0u);
    ASSERT_TRUE(grid->SetFixedRowCount(3));
    EXPECT_EQ(grid->GetFocusCell(), GridCellId());
    EXPECT_EQ(grid->GetSelectedCount(), 0u);
    // Rows 1 and 2 are the ones that change from normal to fixed; both bits must be set in every
    // column, while row 3 stays outside.
    for (int r = 1; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(grid->GetItemState(r, c) & (GRS_FIXED | GRS_FIXEDROW), GRS_FIXED | GRS_FIXEDROW) << r << "," << c;
    EXPECT_EQ(grid->GetItemState(3, 1) & GRS_FIXED, 0u);
}

TEST_F(GridModelTest, InsertColumnAppendsAtTheEndAndRefusesTheFixedArea)
{
    // The answer is the index of the new column or -1, and assertions is the number of log lines
    // expected. An index inside the fixed columns is refused with a line, one beyond the count
    // silently.
    struct Case { const char* name; int index; int answer; int columns; int assertions; };
    const Case cases[] = {
        {"-1 appends", -1, 3, 4, 0},
        {"the count appends", 3, 3, 4, 0},
        {"inside the fixed columns", 0, -1, 3, 1},
        {"beyond the count", 5, -1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(3, 3, 1, 1);
        // The capture starts after Fill, so that only lines logged from here on are counted.
        tvtest::LogCapture log;
        EXPECT_EQ(grid->InsertColumn(c.index), c.answer);
        EXPECT_EQ(grid->GetColumnCount(), c.columns);
        EXPECT_EQ(log.Count(), c.assertions);
        if (c.assertions)
            EXPECT_NE(log.Text().find("FATAL: Assertion failure in GridCtrl (4428)"), std::string::npos);
        if (c.answer >= 0)
            EXPECT_EQ(grid->GetItemText(1, c.answer), "");
        grid->DeleteAllItems();
    }
}

TEST_F(GridModelTest, VirtualModeRefusesStoringButKeepsTheSelectionMap)
{
    grid->SetVirtualMode(true);
    Fill(10, 4, 1, 1);
    GridItem item;
    item.row = 2;
    item.col = 2;
    item.mask = GRI_TEXT;
    item.text = "x";
    EXPECT_FALSE(grid->SetItemText(2, 2, "x"));
    EXPECT_FALSE(grid->SetItem(item));
    // False here means that no cell stored the state. The selection map is updated all the same,
    // so the return value does not tell whether the cell got selected.
    EXPECT_FALSE(grid->SetItemState(2, 2, GRS_SELECTED));
    EXPECT_TRUE(grid->IsCellSelected(2, 2));
    EXPECT_EQ(grid->GetSelectedCount(), 1u);
}

TEST_F(GridModelTest, VirtualCellsAreSharedPerGridAndPickedByState)
{
    grid->SetVirtualMode(true);
    owner->fill = [](GridDispInfo& info) {
        info.item.text = std::to_string(info.item.row) + "," + std::to_string(info.item.col);
        // Both type flags are set for row 3, and the cell handed out for it must still be a combo
        // cell.
        if (info.item.row == 3)
            info.item.state |= GRS_COMBO | GRS_DATETIME;
    };
    Fill(5, 3, 1, 1);
    CGridCellBase* first = grid->GetCell(1, 1);
    CGridCellBase* second = grid->GetCell(2, 2);
    // Reading a second cell refills the same object, so a pointer from GetCell shows the cell read
    // last: first now holds the text of (2,2). Copy what is needed before the next read.
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->GetText(), "2,2");
    EXPECT_NE(dynamic_cast<CGridCellIndented*>(first), nullptr);
    EXPECT_NE(dynamic_cast<CGridCellCombo*>(grid->GetCell(3, 1)), nullptr);

    // Another virtual grid has its own cells: reading it leaves this grid's cell alone.
    CGridCtrl other;
    ASSERT_TRUE(other.Create(RectI{0, 0, 100, 100}, owner->Handle()));
    other.SetVirtualMode(true);
    other.SetRowCount(3);
    other.SetColumnCount(3);
    // The order matters: this cell is read before the other grid's, so its text would change if
    // the two grids shared one object.
    CGridCellBase* mine = grid->GetCell(2, 1);
    CGridCellBase* theirs = other.GetCell(0, 0);
    EXPECT_NE(mine, theirs);
    EXPECT_EQ(mine->GetText(), "2,1");
}

TEST_F(GridModelTest, AutoSizeLeavesAHiddenColumnHidden)
{
    Fill(3, 3);
    grid->SetColumnWidth(1, 0);
    EXPECT_FALSE(grid->AutoSizeColumn(1));
    EXPECT_EQ(grid->GetColumnWidth(1), 0);
    grid->SetItemText(1, 2, "a rather long text for a cell");
    EXPECT_TRUE(grid->AutoSizeColumn(2));
    EXPECT_GT(grid->GetColumnWidth(2), 100);
}

// Measuring happens in SetFont: the margin is the width of a space, the width that of the sample
// text, and the height one and a half text heights in whole pixels, so 15 gives 22.
TEST_F(GridModelTest, DefaultCellsMeasureTheirFontOnTheScreenOrFallBack)
{
    LogFontRecord font;
    font.height = -12;
    font.SetFaceName("DejaVu Sans");
    CGridDefaultCell cell;
    cell.SetFont(&font);
    auto dc = DeviceContext::CreateMemory();
    Font created(font);
    dc->SelectFont(&created);
    SizeI sample = dc->GetTextExtent(" XXXXXXXXXXXX ");
    EXPECT_EQ(cell.GetMargin(), dc->GetTextExtent(" ").cx);
    EXPECT_EQ(cell.GetWidth(), sample.cx);
    EXPECT_EQ(cell.GetHeight(), 3 * sample.cy / 2);

    // The screen is away only during SetFont, whose fallback sizes remain once it is back. It must
    // be restored, since later tests measure text too.
    SetScreenContextAvailable(false);
    cell.SetFont(&font);
    SetScreenContextAvailable(true);
    EXPECT_EQ(cell.GetMargin(), 3);
    EXPECT_EQ(cell.GetWidth(), 40);
    EXPECT_EQ(cell.GetHeight(), 16);
}

TEST_F(GridModelTest, BadIndicesGiveTheFallbackAndTheAssertionLine)
{
    Fill(3, 3, 1, 1);
    tvtest::LogCapture log;
    EXPECT_EQ(grid->GetItemText(-1, 0), "");
    EXPECT_EQ(grid->GetItemState(9, 9), 0u);
    EXPECT_EQ(grid->GetCell(3, 0), nullptr);
    EXPECT_FALSE(grid->SetItemText(0, 7, "x"));
    EXPECT_EQ(grid->GetColumnWidth(3), -1);
    // The calls above must fail without logging, those below are the ones searched for in the log,
    // so moving a call across this check changes what is tested.
    EXPECT_EQ(log.Count(), 0);
    EXPECT_EQ(grid->GetRowHeight(5), -1);
    EXPECT_FALSE(grid->SetRowHeight(1, -1));
    EXPECT_FALSE(grid->SetColumnWidth(9, 10));
    EXPECT_FALSE(grid->SetRowCount(-1));
    EXPECT_FALSE(grid->SetCellType(1, 1, nullptr));
    EXPECT_FALSE(grid->SetCellType(1, 1, FindGridCellClass("NoSuchCell")));
    const std::string text = log.Text();
    for (const char* line : {"GridCtrl (5440)", "GridCtrl (5458)", "GridCtrl (5471)", "GridCtrl (4247)", "GridCtrl (4607)"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(grid->GetRowCount(), 3);
}

// Totals must fit a signed 32-bit scroll range, which ends at 2,147,483,647. Rows of 20 pixels
// reach 4,000,000,000 with 200 million of them but only 20,000,000 with one million. Likewise a
// column of 2,000,000,000 leaves no room for one of 200,000,000.
TEST_F(GridModelTest, SizesThatWouldPassTheScrollRangeAreRefused)
{
    grid->SetVirtualMode(true);
    grid->GetDefaultCell(false, false)->SetHeight(20);
    EXPECT_FALSE(grid->SetRowCount(200000000));
    EXPECT_EQ(grid->GetRowCount(), 0);
    EXPECT_TRUE(grid->SetRowCount(1000000));
    EXPECT_EQ(grid->GetVirtualHeight(), 20000000);
    EXPECT_FALSE(grid->SetRowHeight(5, 2147483647));
    EXPECT_EQ(grid->GetRowHeight(5), 20);
    grid->SetColumnCount(2);
    EXPECT_TRUE(grid->SetColumnWidth(0, 2000000000));
    EXPECT_FALSE(grid->SetColumnWidth(1, 200000000));
    EXPECT_FALSE(grid->SetColumnCount(2000000));
    EXPECT_EQ(grid->GetColumnCount(), 2);
}

// A selection key of 16-bit rows made row 65,537 of column 1 the same key as row 1.
TEST_F(GridModelTest, RowsPast65535KeepTheirOwnSelection)
{
    grid->SetVirtualMode(true);
    Fill(70000, 3);
    grid->SetItemState(65537, 1, GRS_SELECTED);
    EXPECT_TRUE(grid->IsCellSelected(65537, 1));
    EXPECT_FALSE(grid->IsCellSelected(1, 1));
    std::vector<int> rows, cols;
    grid->GetSelectedCells(rows, cols);
    // 65,537 is 65,536 + 1, so a row cut to 16 bits would be listed as 1.
    EXPECT_EQ(rows, std::vector<int>{65537});
}

TEST_F(GridModelTest, CellsWithTheirOwnFontShareTheGridsFonts)
{
    Fill(3, 3);
    LogFontRecord bold;
    bold.height = -14;
    bold.weight = 700;
    bold.SetFaceName("DejaVu Sans");
    LogFontRecord italic = bold;
    italic.italic = 1;
    grid->SetItemFont(1, 1, bold);
    grid->SetItemFont(1, 2, bold);
    grid->SetItemFont(2, 2, italic);
    // The pointers are taken after all three fonts were set. Equal font records must lead to one
    // shared object, and a cell without its own font uses that of the default cell.
    const Font* a = grid->GetCell(1, 1)->GetFontObject();
    const Font* b = grid->GetCell(1, 2)->GetFontObject();
    const Font* c = grid->GetCell(2, 2)->GetFontObject();
    EXPECT_EQ(a, b);
    // The first font stays valid after another cell's font was made.
    EXPECT_NE(a, c);
    EXPECT_EQ(a->Record().weight, 700);
    EXPECT_EQ(c->Record().italic, 1);
    EXPECT_EQ(grid->GetCell(0, 0)->GetFontObject(), grid->GetDefaultCell(false, false)->GetFontObject());
}

TEST_F(GridModelTest, CellTypesComeFromTheirRuntimeClassesAndKeepTheValues)
{
    Fill(3, 3, 1, 0);
    grid->SetItemBkColour(1, 1, 0x0000FF);
    ASSERT_TRUE(grid->SetCellType(1, 1, FindGridCellClass("CGridCellCombo")));
    // The cell is fetched anew because changing the type puts another object in its place, with
    // text and colour carried over.
    auto* combo = dynamic_cast<CGridCellCombo*>(grid->GetCell(1, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->GetText(), "1,1");
    EXPECT_EQ(combo->GetBackClr(), 0x0000FFu);
    EXPECT_EQ(combo->SetOptions({"a", "b"}), 2);

    ASSERT_TRUE(grid->SetDefaultCellType(&CGridCellIndented::RuntimeClass()));
    // The added row 3 shows that the new default type applies to cells created afterwards.
    grid->SetRowCount(4);
    EXPECT_NE(dynamic_cast<CGridCellIndented*>(grid->GetCell(3, 0)), nullptr);
    tvtest::LogCapture log;
    EXPECT_FALSE(grid->SetDefaultCellType(nullptr));
    EXPECT_NE(log.Text().find("GridCtrl (4628)"), std::string::npos);
}

TEST_F(GridModelTest, AnOwnerThatShrinksTheGridDuringMeasuringStopsTheMeasuring)
{
    grid->SetVirtualMode(true);
    Fill(40, 3, 1, 1);
    int asked = 0;
    owner->onNotice = [&](const Notice& n) {
        if (n.code == GRN_CACHEHINT && n.range.IsValid())
            grid->SetRowCount(3);
        if (n.code == GRN_GETDISPINFO)
            ++asked;
    };
    EXPECT_TRUE(grid->AutoSizeColumn(1));
    EXPECT_EQ(grid->GetRowCount(), 3);
    // The cache hint cuts the grid to rows 0 to 2 before their contents are requested, so more
    // than three requests would mean that measuring went on with the old count of 40.
    EXPECT_LE(asked, 3);
    // Row 10 has to exist again for the second callback, which empties the grid halfway through
    // the measuring.
    grid->SetRowCount(40);
    owner->onNotice = [&](const Notice& n) {
        if (n.code == GRN_GETDISPINFO && n.row == 10)
            grid->DeleteAllItems();
    };
    grid->AutoSize();
    EXPECT_EQ(grid->GetRowCount(), 0);
}
