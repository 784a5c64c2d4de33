/*
 * Exercises a single grid cell: which attributes it inherits from the default cell, what it draws
 * and prints, and how it measures text. Drawing is checked by handing the cell its own device
 * context and rectangle on a small in-memory bitmap and reading pixels back, so no window is
 * painted. Colour values hold blue in the high byte and red in the low one, so 0xFF0000 is blue
 * and 0x00FFFF is yellow.
 */
#include "GridFixture.h"

#include "graphics/DeviceContext.h"
#include "grid/GridCell.h"
#include "grid/GridDefaultCell.h"

using namespace gridtest;
using namespace tvplatform;

namespace {

using GridCellTest = GridFixture;

// Whether any pixel of the rectangle is close to the colour.
bool AnyPixel(const Bitmap& bitmap, RectI r, ColorValue color, int tolerance = 40)
{
    // Right and bottom are exclusive here, so RectI{0, 0, 80, 30} covers an 80 by 30 bitmap
    // without reading past it.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x) {
            ColorValue p = bitmap.PixelAt(x, y);
            if (std::abs(RedOf(p) - RedOf(color)) <= tolerance && std::abs(GreenOf(p) - GreenOf(color)) <= tolerance &&
                std::abs(BlueOf(p) - BlueOf(color)) <= tolerance)
                return true;
        }
    return false;
}

} // namespace

TEST_F(GridCellTest, ANewCellInheritsFormatMarginAndFontButReportsTheColourMarker)
{
    Fill(2, 2);
    CGridCellBase* cell = grid->GetCell(1, 1);
    CGridDefaultCell* defaults = grid->GetDefaultCell(false, false);
    EXPECT_EQ(cell->GetTextClr(), kGridDefaultColor);
    EXPECT_EQ(cell->GetBackClr(), kGridDefaultColor);
    EXPECT_EQ(cell->GetFormat(), defaults->GetFormat());
    EXPECT_EQ(cell->GetMargin(), defaults->GetMargin());
    EXPECT_EQ(cell->GetFont(), defaults->GetFont());
    EXPECT_TRUE(cell->IsDefaultFont());

    // Copying makes format and margin own values; the font stays inherited.
    CGridCell copy;
    copy = *cell;
    // Raising the default's margin by 5 must leave the copy behind, which is why the copy is
    // compared with the new default minus 5.
    defaults->SetMargin(defaults->GetMargin() + 5);
    defaults->SetFormat(DT_RIGHT);
    EXPECT_EQ(copy.GetFormat(), 0x8824u);
    EXPECT_EQ(copy.GetMargin(), defaults->GetMargin() - 5);
    EXPECT_TRUE(copy.IsDefaultFont());
    EXPECT_EQ(copy.GetTextClr(), kGridDefaultColor);
}

TEST_F(GridCellTest, NothingIsDrawnForAnEmptyRectangleOrACoveredCell)
{
    Fill(3, 2);
    Bitmap bitmap(50, 50);
    DeviceContext dc(bitmap);
    CGridCellBase* cell = grid->GetCell(1, 1);
    EXPECT_FALSE(cell->Draw(dc, 1, 1, RectI{10, 10, 10, 30}));
    EXPECT_TRUE(cell->Draw(dc, 1, 1, RectI{10, 10, 40, 30}));
    cell->SetState(cell->GetState() | GRS_SPANNED);
    EXPECT_FALSE(cell->Draw(dc, 1, 1, RectI{10, 10, 40, 30}));
    EXPECT_FALSE(cell->PrintCell(dc, 1, 1, RectI{10, 10, 40, 30}));
}

TEST_F(GridCellTest, AFocusedSelectedCellShowsAFrameOrTheHighlight)
{
    struct Case { const char* name; bool frame; ColorValue inside; };
    const Case cases[] = {{"frame focus", true, kWindow}, {"highlight", false, kHighlight}};
    Fill(3, 3);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        grid->options.frameFocusCell = c.frame;
        // Without text no glyph can land on the sampled centre pixel, so it shows the background.
        grid->SetItemText(1, 1, "");
        grid->SetItemState(1, 1, GRS_FOCUSED | GRS_SELECTED);
        Bitmap bitmap(60, 40);
        bitmap.Fill(0x00FF00);
        DeviceContext dc(bitmap);
        ASSERT_TRUE(grid->GetCell(1, 1)->Draw(dc, 1, 1, RectI{0, 0, 49, 29}));
        EXPECT_EQ(bitmap.PixelAt(25, 15), c.inside);
        if (c.frame)
            EXPECT_EQ(bitmap.PixelAt(0, 15), kWindowText);
    }
}

TEST_F(GridCellTest, TextExtentAddsTheMarginsAndMeasuresWrappedTextByItsWidestLine)
{
    Fill(2, 2);
    CGridCellBase* cell = grid->GetCell(1, 1);
    cell->SetMargin(3);
    auto dc = DeviceContext::CreateMemory();
    dc->SelectFont(cell->GetFontObject());
    SizeI plain = dc->GetTextExtent("Some text");
    const std::string text = "Some text";
    SizeI extent = cell->GetTextExtent(&text, dc.get());
    // With a margin of 3 the width grows by four margins (12) and the height by two (6).
    EXPECT_EQ(extent.cx, plain.cx + 12);
    EXPECT_EQ(extent.cy, plain.cy + 6);

    cell->SetFormat(DT_WORDBREAK);
    const std::string wrapped = "short\na much longer line";
    SizeI two = cell->GetTextExtent(&wrapped, dc.get());
    EXPECT_EQ(two.cx, dc->GetTextExtent("a much longer line").cx + 12);
    EXPECT_EQ(two.cy, 2 * plain.cy + 6);

    CGridDefaultCell* defaults = grid->GetDefaultCell(false, false);
    SizeI none = cell->GetTextExtent(nullptr, dc.get());
    EXPECT_EQ(none, (SizeI{defaults->GetWidth(), defaults->GetHeight()}));

    cell->SetFormat(DT_SINGLELINE);
    LogFontRecord vertical = *defaults->GetFont();
    // Escapement counts tenths of a degree, so 900 turns the text upright. Width and height then
    // swap: the text's height plus 6 becomes the width, and its length plus eight margins (24) the
    // height.
    vertical.escapement = 900;
    cell->SetFont(&vertical);
    dc->SelectFont(cell->GetFontObject());
    SizeI upright = dc->GetTextExtent(text);
    SizeI turned = cell->GetTextExtent(&text, dc.get());
    EXPECT_EQ(turned.cx, upright.cy + 6);
    EXPECT_EQ(turned.cy, upright.cx + 8 * 3);
}

// A printed cell with its own back colour and the default text colour passed the marker
// 0xFF000000 on as its text colour.
TEST_F(GridCellTest, PrintedTextOfAnInheritedColourUsesTheDefaultCellsColour)
{
    Fill(2, 2);
    grid->GetDefaultCell(false, false)->SetTextClr(0xFF0000);  // blue
    grid->SetItemBkColour(1, 1, 0x00FFFF);                      // yellow
    grid->SetItemText(1, 1, "WWWW");
    Bitmap bitmap(80, 30);
    bitmap.Fill(0xFFFFFF);
    DeviceContext dc(bitmap);
    ASSERT_TRUE(grid->GetCell(1, 1)->PrintCell(dc, 1, 1, RectI{0, 0, 79, 29}));
    EXPECT_EQ(bitmap.PixelAt(78, 28), 0x00FFFFu);
    EXPECT_TRUE(AnyPixel(bitmap, RectI{0, 0, 80, 30}, 0xFF0000, 60));
    // Black is what the marker's low 24 bits would give. The tolerance of 60 cannot mistake a
    // smoothed glyph edge for it: in a blend of blue and yellow the blue and red parts add up to
    // about 255, so one of them stays above 60.
    EXPECT_FALSE(AnyPixel(bitmap, RectI{0, 0, 80, 30}, 0x000000, 60));
}
