#include "GridFixture.h"

#include "graphics/ImageList.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/GridCellIndented.h"
#include "grid/GridCellTimescale.h"
#include "grid/GridDefaultCell.h"
#include "grid/GridTimescaleView.h"
#include "grid/InPlaceEditRules.h"
#include "platform/Locale.h"
#include "support/TestSupport.h"
#include "values/DateType.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

// A grid of 4 × 3 cells of 60 × 24, one fixed row and column; cell (2, 1) takes the kind.
class GridSpecialCellTest : public GridFixture
{
protected:
    void SetUp() override
    {
        GridFixture::SetUp();
        Fill(4, 3, 1, 1);
        Sizes(60, 24);
        // Ending an edit reports the editor's request text, as an editor does.
        editors->onEnd = [this](WindowHandle) {
            GridCellId cell = grid->GetEditCell();
            // An editor may end when the grid has no edit cell any more, and then there is nothing
            // to report.
            if (cell.IsValid())
                Report(cell.row, cell.col, grid->GetItemText(cell.row, cell.col), kVkReturn);
        };
    }
    // Changes a cell's kind and returns it as that kind. The pointer is fetched after the change,
    // since a different kind means a different object; the cell belongs to the grid, and a null
    // result means that it has another type.
    template <typename Cell>
    Cell* Make(int row = 2, int col = 1)
    {
        EXPECT_TRUE(grid->SetCellType(row, col, &Cell::RuntimeClass()));
        return dynamic_cast<Cell*>(grid->GetCell(row, col));
    }
    RectI Rect(int row, int col)
    {
        RectI rect;
        EXPECT_TRUE(grid->GetCellRect(row, col, rect));
        return rect;
    }
    // Draws one cell alone on white.
    Bitmap DrawCell(CGridCellBase* cell, int row, int col)
    {
        // Large enough for the cells used: cell (2, 1) starts at x 60, y 48 and cell (0, 2) ends
        // near x 180.
        Bitmap bitmap(200, 100);
        bitmap.Fill(0xFFFFFF);
        DeviceContext dc(bitmap);
        cell->Draw(dc, row, col, Rect(row, col), true);
        return bitmap;
    }
};

// A task sheet stand-in: records where it was asked to draw.
class FakeTimescaleView : public IGridTimescaleView
{
public:
    void DrawTimescale(DeviceContext&, const RectI& rect) override { drawn.push_back(rect); }
    bool HasTimescaleFlag() const override { return flag; }
    std::vector<RectI> drawn;
    // Tests switch this to see whether the cell asks the view again each time it is measured.
    bool flag = false;
};

} // namespace

TEST_F(GridSpecialCellTest, AComboGivesItsEditPartOnlyInTheEditableStyle)
{
    struct Case { const char* name; unsigned style; bool editPart; };
    const Case cases[] = {{"drop-down list", kComboDropDownList, false}, {"drop-down", kComboDropDown, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* combo = Make<CGridCellCombo>();
        combo->m_dwStyle = c.style;
        combo->SetOptions({"apple", "banana"});
        EXPECT_EQ(combo->GetEditWnd(), 0u);
        // A point of (-1, -1) stands for a start from the keyboard, with no click position.
        grid->OnEditCell(2, 1, PointI{-1, -1}, kVkReturn);
        ASSERT_TRUE(combo->IsEditing());
        WindowHandle part = combo->GetEditWnd();
        EXPECT_EQ(part != 0, c.editPart);
        // Only the editable style has a part to identify; in a drop-down list the handle is 0.
        if (part)
            EXPECT_EQ(WindowId(part), kComboEditPartId);
        EXPECT_EQ(editors->lists.back().comboStyle, c.style);
        EXPECT_EQ(editors->lists.back().options, (std::vector<std::string>{"apple", "banana"}));
        grid->EndEditing();
        EXPECT_FALSE(combo->IsEditing());
    }
}

TEST_F(GridSpecialCellTest, AClickOnTheDropButtonOpensTheListAtOnce)
{
    struct Case { const char* name; int x; bool dropped; };
    // The cell is 59 wide (its rectangle's width) and the bars 17: the strip is x 43 … 59.
    const Case cases[] = {{"on the button", 50, true}, {"left of it", 40, false}, {"keyboard start", -1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Make<CGridCellCombo>();
        editors->dropDowns.clear();
        grid->OnEditCell(2, 1, PointI{c.x, c.x < 0 ? -1 : 10}, kVkLButton);
        // An editor opens in each case. The click position decides only whether its list drops as
        // well.
        ASSERT_EQ(editors->OpenEditors().size(), 1u);
        EXPECT_EQ(editors->dropDowns.size(), c.dropped ? 1u : 0u);
        grid->EndEditing();
    }
}

TEST_F(GridSpecialCellTest, OnlyTheFocusComboCellShowsADropButton)
{
    struct Case { const char* name; int row; int col; bool focus; bool button; };
    const Case cases[] = {
        {"focus cell", 2, 1, true, true},
        {"another cell", 2, 1, false, false},
        {"fixed cell", 0, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* combo = Make<CGridCellCombo>(c.row, c.col);
        // Only the focus bit is changed; the other state bits, such as those of a fixed cell, stay
        // as the grid set them.
        unsigned state = combo->GetState() & ~GRS_FOCUSED;
        combo->SetState(c.focus ? state | GRS_FOCUSED : state);
        CGridCell plain;
        // Assigning the base part gives a plain cell the combo's contents and state, so the two
        // drawings can differ only in what the combo adds.
        static_cast<CGridCellBase&>(plain) = *combo;
        RectI rect = Rect(c.row, c.col);
        Bitmap withCombo = DrawCell(combo, c.row, c.col);
        Bitmap withPlain = DrawCell(&plain, c.row, c.col);
        int differing = 0;
        // Only the strip of 17 pixels at the right edge is compared, where the button would be.
        for (int y = rect.top; y <= rect.bottom; ++y)
            for (int x = rect.right - 17; x <= rect.right; ++x)
                differing += withCombo.PixelAt(x, y) != withPlain.PixelAt(x, y);
        EXPECT_EQ(differing > 0, c.button);
    }
}

TEST_F(GridSpecialCellTest, AComboMeasuresAsAPlainCellWithTheSameText)
{
    grid->SetItemText(2, 2, "some option text");
    auto* combo = Make<CGridCellCombo>();
    combo->SetText("some option text");
    // The focus bit is what brings out the drop button, so the equal sizes show that the button
    // adds nothing to the measured extent.
    combo->SetState(combo->GetState() | GRS_FOCUSED);
    SizeI plain = grid->GetCell(2, 2)->GetCellExtent();
    EXPECT_EQ(combo->GetCellExtent(), plain);
    EXPECT_EQ(Make<CGridCellDateTime>(2, 1)->GetCellExtent(), grid->GetCell(2, 1)->GetCellExtent());
}

TEST_F(GridSpecialCellTest, AnIndentedCellDrawsItsImageInTheIndentation)
{
    ImageList images(16, 16);
    Bitmap red(16, 16);
    red.Fill(0x0000FF);
    images.Add(red);
    grid->SetImageList(&images);
    auto* cell = Make<CGridCellIndented>();
    // The image is 16 wide and starts 3 pixels in, so it ends at 19 and stays within the
    // indentation of 20.
    cell->SetData(20);
    cell->SetImage(0);
    cell->SetText("");
    Bitmap bitmap = DrawCell(cell, 2, 1);
    RectI rect = Rect(2, 1);
    int leftmost = -1;
    // The scan goes column by column from the left, so the first red pixel found is also the
    // leftmost.
    for (int x = rect.left; x <= rect.right && leftmost < 0; ++x)
        for (int y = rect.top; y <= rect.bottom; ++y)
            if (bitmap.PixelAt(x, y) == 0x0000FF) {
                leftmost = x;
                break;
            }
    EXPECT_EQ(leftmost, rect.left + 3);
    // The list is a local of this test, so the grid has to let go of it before it is destroyed.
    grid->SetImageList(nullptr);
}

TEST_F(GridSpecialCellTest, IndentationMovesTheTextButNotInSpanCells)
{
    auto* cell = Make<CGridCellIndented>();
    cell->SetData(20);
    cell->SetFormat(DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    struct Case { const char* name; unsigned state; int indent; };
    const Case cases[] = {{"plain", 0, 20}, {"span start", GRS_SPANSTART, 0}, {"spanned", GRS_SPANNED, 0}};
    // Measures the indented cell's text through its plain neighbour, which gives the width without
    // any indentation.
    SizeI plainExtent = grid->GetCell(2, 2)->GetTextExtent(&cell->GetText());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->SetState(c.state);
        RectI rect{10, 10, 100, 40};
        cell->GetTextRect(rect);
        EXPECT_EQ(rect.left, 10 + c.indent);
        EXPECT_EQ(rect.top, 10);  // centred vertically: no top margin
        EXPECT_EQ(cell->GetCellExtent().cx, plainExtent.cx + c.indent);
    }
    // Wrapped text starts at the top of the cell instead of being centred, and there the margin
    // counts.
    cell->SetFormat(DT_LEFT | DT_WORDBREAK);
    cell->SetState(0);
    RectI rect{10, 10, 100, 40};
    cell->GetTextRect(rect);
    EXPECT_EQ(rect.top, 10 + cell->GetMargin());
}

TEST_F(GridSpecialCellTest, AnIndentedCellsEditorWantsReturnUnlessItsFormatHasEditControl)
{
    struct Case { const char* name; unsigned format; bool wantReturn; };
    const Case cases[] = {{"plain wrap", DT_LEFT | DT_WORDBREAK, true}, {"edit control", DT_RIGHT | DT_EDITCONTROL, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cell = Make<CGridCellIndented>();
        cell->SetFormat(c.format);
        grid->OnEditCell(2, 1, PointI{-1, -1}, kVkReturn);
        ASSERT_FALSE(editors->edits.empty());
        unsigned style = editors->edits.back().style;
        EXPECT_TRUE(style & kEditMultiLine);
        EXPECT_EQ((style & kEditWantReturn) != 0, c.wantReturn);
        // Return ends such an edit only without want-return.
        EXPECT_EQ(EditChar(kVkReturn, c.wantReturn), c.wantReturn ? EditKey::Keep : EditKey::End);
        grid->EndEditing();
    }
    // The last edit came from the right-aligned case. Masking both alignment bits shows that right
    // is set and centre is not.
    EXPECT_EQ(editors->edits.back().style & (kEditRight | kEditCenter), kEditRight);
}

TEST_F(GridSpecialCellTest, ABlankWhileEditingCellEmptiesItsTextForTheEditor)
{
    auto* cell = Make<CGridCellIndented>();
    cell->SetText("shown");
    cell->m_nBlankWhileEditing = 1;
    grid->OnEditCell(2, 1, PointI{-1, -1}, 'x');
    // The editor has to receive the text before the cell is emptied; the other way round the text
    // would be lost to the edit.
    EXPECT_EQ(editors->edits.back().text, "shown");
    EXPECT_EQ(cell->GetText(), "");
    // A second start while the editor runs types into it.
    cell->Edit(2, 1, Rect(2, 1), PointI{-1, -1}, kInPlaceEditorId, 'y');
    EXPECT_EQ(editors->edits.size(), 1u);
    EXPECT_EQ(editors->characters.back().second, unsigned('y'));
}

TEST_F(GridSpecialCellTest, WrappedExtentsWrapToTheColumnAndFallBackToOneLine)
{
    auto* cell = Make<CGridCellIndented>();
    cell->SetText("several words that wrap over more than one line");
    cell->SetFormat(DT_LEFT | DT_WORDBREAK);
    int margin = cell->GetMargin();
    auto dc = DeviceContext::CreateMemory();
    dc->SelectFont(cell->GetFontObject());
    SizeI line = dc->GetTextExtent(cell->GetText());
    // A width below four margins has no room for text, so the cell measures as one line: the text
    // plus four margins across and two down.
    SizeI narrow = cell->GetWrappedExtent(4 * margin - 1, dc.get());
    EXPECT_EQ(narrow, (SizeI{line.cx + 4 * margin, line.cy + 2 * margin}));
    SizeI wrapped = cell->GetWrappedExtent(80, dc.get());
    EXPECT_GT(wrapped.cy, 2 * line.cy);
    EXPECT_LT(wrapped.cx, narrow.cx);

    auto* timescale = Make<CGridCellTimescale>(2, 2);
    timescale->SetText(cell->GetText());
    timescale->SetFormat(DT_LEFT | DT_WORDBREAK);
    // A width of exactly four margins still leaves nothing for the text, so the timescale cell
    // falls back to the same single line.
    EXPECT_EQ(timescale->GetWrappedExtent(4 * margin, dc.get()), narrow);
    EXPECT_GT(timescale->GetWrappedExtent(80, dc.get()).cy, 2 * line.cy);
}

TEST_F(GridSpecialCellTest, ADateCellOpensItsCalendarFromTheDropButton)
{
    struct Case { const char* name; PointI point; unsigned key; unsigned sent; };
    // The drop strip begins at x 43, so 50 is on it and 10 is not. On the strip the click is
    // replaced by F4, which opens the calendar; other keys reach the editor unchanged.
    const Case cases[] = {
        {"drop button", PointI{50, 10}, kVkLButton, kVkF4},
        {"text", PointI{10, 10}, kVkLButton, kVkLButton},
        {"typed", PointI{-1, -1}, '5', '5'},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* cell = Make<CGridCellDateTime>();
        cell->m_dtValue = MakeDateValue(2024, 3, 9, 14, 5);
        grid->OnEditCell(2, 1, c.point, c.key);
        ASSERT_FALSE(editors->dateTimes.empty());
        EXPECT_EQ(editors->dateTimes.back().firstChar, c.sent);
        EXPECT_EQ(editors->dateTimes.back().value, cell->m_dtValue.m_dt);
        grid->EndEditing();
        // Ending the edit must give the keyboard back to the grid, or later keys would miss it.
        EXPECT_EQ(FocusWindow(), grid->GetSafeHwnd());
    }
}

TEST_F(GridSpecialCellTest, ADateCellWithoutADateTypeTakesTheUsersLocale)
{
    // Before, a cell whose owner set no date type gave the picker no picture at all.
    LocaleInfo german = EnUsLocale();
    // A date order of 1 puts the day first, as the expected picture below shows.
    german.dateOrder = 1;
    german.dateSeparator = ".";
    german.time24 = true;
    ScopedLocale locale(german);
    auto* cell = Make<CGridCellDateTime>();
    cell->m_dtValue = MakeDateValue(2024, 3, 9, 14, 5);
    grid->OnEditCell(2, 1, PointI{-1, -1}, kVkReturn);
    const DateTimeRequest& request = editors->dateTimes.back();
    EXPECT_EQ(request.format, "dd.MM.yyyy H:mm");
    ASSERT_TRUE(request.show);
    EXPECT_EQ(request.show(request.value), "09.03.2024 14:05");
    double value = 0;
    ASSERT_TRUE(request.parse);
    // Typed dates may leave out leading zeros: 10.3. is read as 10 March, day first as the locale
    // has it.
    EXPECT_TRUE(request.parse("10.3.2024 8:30", value));
    EXPECT_EQ(value, MakeDateValue(2024, 3, 10, 8, 30).m_dt);
    EXPECT_FALSE(request.parse("no date at all", value));
    grid->EndEditing();

    // An owner's date type still wins.
    CDateType owners;
    cell->m_pDateType = &owners;
    grid->OnEditCell(2, 1, PointI{-1, -1}, kVkReturn);
    EXPECT_EQ(editors->dateTimes.back().format, "MM/dd/yyyy h:mm tt");
    grid->EndEditing();
}

TEST_F(GridSpecialCellTest, TheTimescaleCellHasTheViewDrawInsideItsMargins)
{
    FakeTimescaleView view;
    auto* cell = Make<CGridCellTimescale>(0, 2);
    // The cell's data is a plain number, so the view is handed over through AsData and not as a
    // pointer.
    cell->SetData(view.AsData());
    RectI rect = Rect(0, 2);
    DrawCell(cell, 0, 2);
    int margin = cell->GetMargin();
    ASSERT_EQ(view.drawn.size(), 1u);
    // The margins are taken off the left and right only; the view gets the full height.
    EXPECT_EQ(view.drawn[0], (RectI{rect.left + margin, rect.top, rect.right - margin, rect.bottom}));

    // Printing draws the same way; the flag doubles the height less four margins.
    Bitmap page(200, 100);
    DeviceContext dc(page);
    cell->PrintCell(dc, 0, 2, rect);
    EXPECT_EQ(view.drawn.size(), 2u);
    SizeI single = cell->GetCellExtent();
    view.flag = true;
    // The extent is asked for anew after the flag changes. With a single height of 20 and a margin
    // of 2, for instance, it would be 40 - 8 = 32.
    EXPECT_EQ(cell->GetCellExtent().cy, 2 * single.cy - 4 * margin);
}

TEST_F(GridSpecialCellTest, ATimescaleCellWithoutALiveViewDrawsOnlyItsFrame)
{
    auto* cell = Make<CGridCellTimescale>(0, 2);
    // Outlives the view on purpose: after the inner block only the number is left, and the cell
    // has to notice that no view stands behind it any more instead of calling it.
    std::uintptr_t gone;
    {
        FakeTimescaleView view;
        gone = view.AsData();
    }
    struct Case { const char* name; std::uintptr_t data; const char* line; };
    // The two situations are told apart by the number in the log text, so a change to those
    // messages has to be made here as well.
    const Case cases[] = {{"no view", 0, "(115)"}, {"a view that is gone", gone, "(116)"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cell->SetData(c.data);
        tvtest::LogCapture log;
        EXPECT_TRUE(cell->Draw(*DeviceContext::CreateMemory(), 0, 2, Rect(0, 2)));
        EXPECT_NE(log.Text().find(std::string("GridCellTimescale ") + c.line), std::string::npos) << log.Text();
        // Without a view the cell can still be measured, so a row with such a cell does not
        // collapse to nothing.
        SizeI extent = cell->GetCellExtent();
        EXPECT_GT(extent.cy, 0);
    }
}
