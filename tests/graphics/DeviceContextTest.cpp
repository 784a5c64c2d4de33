/*
 * Checks the drawing layer by its results: the tests draw into small bitmaps in memory through a
 * device context and then read single pixels, row patterns or whole pictures back. Where exact
 * pixels would depend on the font, the same drawing is made in several ways and the pictures are
 * compared, with a count of inked pixels so that two empty pictures cannot pass. Other tests check
 * the mapping arithmetic, text measuring and the icon list. The icons and the text width cache are
 * shared beyond a single test, so those tests clean up or use texts and font faces of their own.
 */
#include "graphics/DeviceContext.h"
#include "graphics/Graphics.h"
#include "graphics/TextWidthCache.h"
#include "support/TestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace tvplatform;

TEST(MulDivTest, RoundsHalfAwayFromZero)
{
    struct Case { int n, num, den, expected; };
    // 5 * 144 / 1440 is 0.5 and gives 1, and -5 gives -1, so halves move away from zero on both
    // sides; 1.4 goes down to 1. Two negatives make a positive: -15 / -10 is 1.5 and gives 2. A
    // zero denominator yields -1 instead of a division.
    const Case kCases[] = {{5, 144, 1440, 1}, {-5, 144, 1440, -1}, {40, 144, 1440, 4}, {15, 1, 10, 2},
                           {14, 1, 10, 1}, {7, 3, 0, -1}, {-15, 1, -10, 2}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.n);
        EXPECT_EQ(MulDiv(c.n, c.num, c.den), c.expected);
    }
}

TEST(DeviceContextTest, AnisotropicMappingConvertsBothWays)
{
    Bitmap target(200, 100);
    DeviceContext dc(target, 96);
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowExt(144, 144);
    dc.SetViewportExt(96, 96);
    // The window origin is taken off before scaling: x 174 - 30 = 144, times 96 / 144 is 96. The
    // way back multiplies by 144 / 96 and then adds the 30, and the window spans 30 to 174.
    dc.SetWindowOrg(30, 0);
    EXPECT_EQ(dc.LogicalToDevice(PointI{174, 144}), (PointI{96, 96}));
    EXPECT_EQ(dc.DeviceToLogical(PointI{96, 96}), (PointI{174, 144}));
    EXPECT_EQ(dc.WindowRect(), (RectI{30, 0, 174, 144}));
}

TEST(DeviceContextTest, FillsAndSavesAPicture)
{
    Bitmap target(40, 30);
    target.Fill(0xFFFFFF);
    {
        DeviceContext dc(target);
        dc.FillSolidRect(RectI{5, 5, 15, 15}, MakeColor(255, 0, 0));
        dc.SelectBrush(BrushSpec{false, MakeColor(0, 0, 255)});
        // Without a pen the rectangle is fill alone, so no outline colour mixes into the blue.
        dc.SelectPen(PenSpec{kPenNull});
        dc.Rectangle(RectI{20, 5, 35, 25});
    }
    EXPECT_EQ(target.PixelAt(10, 10), MakeColor(255, 0, 0));
    EXPECT_EQ(target.PixelAt(27, 15), MakeColor(0, 0, 255));
    EXPECT_EQ(target.PixelAt(2, 2), 0xFFFFFFu);
    std::string bytes;
    ASSERT_TRUE(target.EncodePng(bytes));
    Bitmap back = Bitmap::DecodePng(bytes);
    ASSERT_TRUE(back.IsValid());
    // Red must come back as red: a PNG written or read with its channels swapped would return blue
    // here.
    EXPECT_EQ(back.PixelAt(10, 10), MakeColor(255, 0, 0));
}

TEST(DeviceContextTest, TextWidthsDoNotDependOnTheMapping)
{
    LogFontRecord record;
    record.height = -20;
    record.SetFaceName("Arial");
    Font font(record);
    auto memory = DeviceContext::CreateMemory();
    memory->SelectFont(&font);
    SizeI plain = memory->GetTextExtent("Project plan");
    memory->SetMapMode(MapMode::Anisotropic);
    // This mapping scales by 4096 / 6144, or two thirds. The extent is in logical units and must
    // stay the same, so that a layout measured at one zoom holds at another.
    memory->SetWindowExt(6144, 6144);
    memory->SetViewportExt(4096, 4096);
    EXPECT_EQ(memory->GetTextExtent("Project plan"), plain);
    EXPECT_GT(plain.cx, 60);
    EXPECT_EQ(plain.cy, font.Metrics().height);
    EXPECT_GE(font.Metrics().height, 20);

    // Word breaking widens the rectangle to the widest word and stacks the lines.
    RectI rect{0, 0, 1, 0};
    // At a width of 1 no word fits, so the text breaks at its one space into two lines. The call
    // only measures: it returns the height and changes the rectangle.
    int height = memory->DrawText("alpha beta", rect, kTextCalcRect | kTextWordBreak);
    EXPECT_EQ(height, 2 * font.Metrics().height);
    EXPECT_EQ(rect.Width(), std::max(memory->GetTextExtent("alpha").cx, memory->GetTextExtent("beta").cx));
}

TEST(DeviceContextTest, DrawsTextInTheTextColour)
{
    LogFontRecord record;
    record.height = -30;
    // A heavy, large face has strokes wide enough for fully covered pixels. Smoothed edge pixels
    // are blends of green and white and do not count in the exact comparison below.
    record.weight = 900;
    record.SetFaceName("Arial");
    Font font(record);
    Bitmap target(120, 50);
    target.Fill(0xFFFFFF);
    DeviceContext dc(target);
    dc.SelectFont(&font);
    dc.SetTextColor(MakeColor(0, 128, 0));
    dc.SetBkTransparent(true);
    dc.ExtTextOut(5, 5, 0, nullptr, "MMMM");
    int green = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 50; ++y)
            green += target.PixelAt(x, y) == MakeColor(0, 128, 0);
    EXPECT_GT(green, 50);
}

TEST(GraphicsTest, GradientAndClipStayInside)
{
    Bitmap target(100, 100);
    target.Fill(0);
    DeviceContext dc(target);
    {
        Graphics g(dc);
        GraphicsPath clip;
        clip.AddRectangle(10, 10, 50, 50);
        // The state is saved before the clip is narrowed, and Restore takes the clip off again.
        int state = g.Save();
        g.IntersectClip(clip);
        LinearGradient gradient{{0, 10}, {0, 60}, 0xFFFFFF, MakeColor(0, 0, 255)};
        GraphicsPath all;
        // The filled path covers the whole bitmap, so only the clip can keep the pixel at (80, 80)
        // black.
        all.AddRectangle(0, 0, 100, 100);
        g.FillPathGradient(gradient, all);
        g.Restore(state);
    }
    EXPECT_EQ(target.PixelAt(80, 80), 0u);
    // The gradient runs from white at y 10 to blue at y 60. At y 58 about 96 % of the way is done,
    // so little red is left, while at y 12 the colour is still nearly white.
    EXPECT_GT(BlueOf(target.PixelAt(30, 58)), 200);
    EXPECT_LT(RedOf(target.PixelAt(30, 58)), RedOf(target.PixelAt(30, 12)));
}

TEST(IconTest, RegisteredIconsAreFoundByNumber)
{
    Bitmap icon(kIconSize, kIconSize);
    icon.Fill(MakeColor(1, 2, 3));
    RegisterIcon(5, icon);
    ASSERT_NE(FindIcon(5), nullptr);
    EXPECT_EQ(FindIcon(5)->PixelAt(0, 0), MakeColor(1, 2, 3));
    EXPECT_EQ(FindIcon(6), nullptr);
    // The icon list outlives this test's bitmap and is shared, so it is emptied here, which also
    // shows that number 5 is gone afterwards.
    ClearIcons();
    EXPECT_EQ(FindIcon(5), nullptr);
}

// One-pixel broken pens on the crisp context: every dash covers whole pixels and the gaps stay
// empty, along rows both ways, along columns and round a rectangle. Round caps and dashes
// starting on pixel centres drew them solid.
TEST(DeviceContextTest, OnePixelBrokenPensLeaveCrispGaps)
{
    struct Case
    {
        const char* name;
        PenSpec pen;
        const char* run;  // the first pixels of the line, '#' inked
    };
    // Each run is the repeating pattern cut off after a few periods: dotted is 3 on and 3 off,
    // dashed 18 on and 6 off, dash dot 9 on, 6 off, 3 on, 6 off. The one-pixel geometric pens use
    // shorter runs, 1 on and 1 off for dots, 6 on and 2 off for dashes.
    const Case kCases[] = {
        {"alternate", {kPenAlternate}, "#.#.#.#.#.#.#.#.#.#."},
        {"dotted", {kPenDot}, "###...###...###...##"},
        {"dashed", {kPenDash}, "##################......##"},
        {"dash dot", {kPenDashDot}, "#########......###......####"},
        {"one-pixel geometric dotted", {kPenDot, 0, 0, true}, "#.#.#.#.#.#.#.#.#.#."},
        {"one-pixel geometric dashed", {kPenDash, 1, 0, true}, "######..######..####"},
    };
    // Reads n pixels from a start in the direction of step. Any pixel that is not pure white
    // counts as inked, so even a faint smear in a gap breaks the pattern.
    auto pattern = [](const Bitmap& b, PointI from, PointI step, size_t n) {
        std::string s;
        for (size_t i = 0; i < n; ++i)
            s += b.PixelAt(from.x + step.x * int(i), from.y + step.y * int(i)) == 0xFFFFFFu ? '.' : '#';
        return s;
    };
    for (const Case& k : kCases) {
        SCOPED_TRACE(k.name);
        std::string expected = k.run;
        Bitmap target(60, 60);
        target.Fill(0xFFFFFF);
        {
            DeviceContext dc(target);
            dc.SelectPen(k.pen);
            // The lines are placed so that they do not touch: the column at x 3 starts at y 5,
            // below the row at y 3, and the row at y 8 stops short of that column. Each is longer
            // than the longest pattern, 28 pixels.
            dc.MoveTo(2, 3);
            dc.LineTo(50, 3);
            dc.MoveTo(3, 5);
            dc.LineTo(3, 55);
            dc.MoveTo(55, 8);
            dc.LineTo(5, 8);
            dc.SelectBrush(BrushSpec{true});
            dc.Rectangle(RectI{10, 20, 60, 60});
        }
        EXPECT_EQ(pattern(target, {2, 3}, {1, 0}, expected.size()), expected);
        EXPECT_EQ(pattern(target, {3, 5}, {0, 1}, expected.size()), expected);
        // This row was drawn from right to left, so its pattern begins at x 55 and is read
        // leftwards: the dashes count from the start of the line, not from its left end.
        EXPECT_EQ(pattern(target, {55, 8}, {-1, 0}, expected.size()), expected);
        EXPECT_EQ(pattern(target, {10, 20}, {1, 0}, expected.size()), expected);
        // The rows just above and below the line must stay white; a line lying across a pixel
        // boundary would colour two rows.
        EXPECT_EQ(pattern(target, {2, 2}, {1, 0}, 40), std::string(40, '.'));
        EXPECT_EQ(pattern(target, {2, 4}, {1, 0}, 40), std::string(40, '.'));
    }
}

TEST(DeviceContextTest, ALineTooWideForItsRectangleEndsInAnEllipsis)
{
    Bitmap target(200, 40);
    target.Fill(0xFFFFFF);
    DeviceContext dc(target);
    const std::string text = "A long line of text that does not fit";
    int full = dc.GetTextExtent(text).cx;
    // Half of the measured width guarantees that the text cannot fit, whatever font is in use.
    RectI narrow{0, 0, full / 2, 20};
    RectI measured = narrow;
    dc.DrawText(text, narrow, kTextSingleLine | kTextEndEllipsis);
    // Nothing is drawn past the rectangle, and the dots end the line inside it.
    for (int x = full / 2; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(target.PixelAt(x, y), 0xFFFFFFu) << x << "," << y;
    bool dotsNearTheEnd = false;
    // Looks for ink in the last 12 pixels inside the rectangle, where the dots should be; a text
    // cut without them could also leave ink here, so this shows that the line reaches the end, not
    // its shape.
    for (int x = full / 2 - 12; x < full / 2; ++x)
        for (int y = 0; y < 20; ++y)
            dotsNearTheEnd |= target.PixelAt(x, y) != 0xFFFFFFu;
    EXPECT_TRUE(dotsNearTheEnd);
    EXPECT_EQ(measured, (RectI{0, 0, full / 2, 20}));
}

// Text is drawn clipped to its rectangle, whether or not the context can tell that a clip
// would cut nothing and leaves it out.
TEST(DeviceContextTest, TextDrawsAsClippedToItsRectangle)
{
    struct Case
    {
        const char* name;
        std::string text;
        RectI rect;
        unsigned flags;
        bool opaque;
        bool printerScale;
        bool clipCuts;  // the unclipped text reaches outside the rectangle
    };
    const unsigned line = kTextSingleLine | kTextVCenter | kTextNoPrefix;
    // The flag clipCuts follows from the geometry. A rectangle 9 high cannot hold a line of a 20
    // high font, and an opaque background as tall as the line spills out of one 14 high. With an
    // ellipsis the text is shortened until it fits, so there the clip has nothing to cut.
    const Case kCases[] = {
        {"fits", "Cell 12.3", {10, 10, 200, 40}, line, false, false, false},
        {"fits at printer scale", "Cell 12.3", {2, 2, 150, 36}, line, false, true, false},
        {"wider than its rectangle", "Cell 12.3 with more", {10, 10, 50, 40}, line, false, false, true},
        {"lower than the text", "Typography", {10, 10, 200, 19}, line, false, false, true},
        {"cut with an ellipsis", "Cell 12.3 with more", {10, 10, 60, 40}, line | kTextEndEllipsis, false, false, false},
        {"centred past both sides", "Centred text", {40, 10, 70, 40}, line | kTextCenter, false, false, true},
        {"right-aligned", "Right", {10, 10, 200, 40}, line | kTextRight, false, false, false},
        {"opaque background taller than the rectangle", "Cell", {10, 10, 200, 24}, line, true, false, true},
        {"text only the full layout takes", "Gr\xC3\xB6\xC3\x9F" "e", {10, 10, 30, 40}, line, false, false, true},
    };
    LogFontRecord record;
    record.height = -20;
    record.SetFaceName("Arial");
    Font font(record);
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Plain leaves the clipping to DrawText, ClippedByCaller sets the same clip first and
        // tells DrawText not to, and Unclipped has neither. The first two must agree in every
        // pixel.
        enum Way { Plain, ClippedByCaller, Unclipped };
        auto draw = [&](Way way) {
            Bitmap target(260, 60);
            target.Fill(0xFFFFFF);
            DeviceContext dc(target, c.printerScale ? 600 : 96);
            if (c.printerScale) {
                // One logical unit becomes 150 / 96 pixels, so the case's rectangle, ending at
                // (150, 36), ends near (234, 56) and still lies within the 260 by 60 bitmap.
                dc.SetMapMode(MapMode::Anisotropic);
                dc.SetWindowExt(96, 96);
                dc.SetViewportExt(150, 150);
            }
            dc.SelectFont(&font);
            dc.SetBkTransparent(!c.opaque);
            dc.SetBkColor(MakeColor(200, 230, 200));
            int saved = dc.Save();
            if (way == ClippedByCaller)
                dc.IntersectClip(c.rect);
            RectI rect = c.rect;
            dc.DrawText(c.text, rect, c.flags | (way == Plain ? 0u : unsigned(kTextNoClip)));
            dc.Restore(saved);
            return target;
        };
        Bitmap plain = draw(Plain), clipped = draw(ClippedByCaller), unclipped = draw(Unclipped);
        int differences = 0, inked = 0;
        for (int y = 0; y < plain.Height(); ++y)
            for (int x = 0; x < plain.Width(); ++x) {
                EXPECT_EQ(plain.PixelAt(x, y), clipped.PixelAt(x, y)) << x << "," << y;
                differences += plain.PixelAt(x, y) != unclipped.PixelAt(x, y);
                inked += plain.PixelAt(x, y) != 0xFFFFFFu;
            }
        EXPECT_GT(inked, 20);
        // Holds in both directions: a case marked as cutting must really lose pixels to the clip,
        // or its comparison would prove nothing, and the others must lose none.
        EXPECT_EQ(differences > 0, c.clipCuts);
    }
}

TEST(DeviceContextTest, FramesAndEdgesStayInsideTheirRectangle)
{
    Bitmap target(30, 30);
    target.Fill(0xFFFFFF);
    DeviceContext dc(target);
    dc.FrameRect(RectI{5, 5, 15, 15}, 0x0000FF);
    // The right and bottom edges are exclusive: a rectangle from 5 to 15 has its last framed pixel
    // at 14, and 15 stays white. The middle stays white too, since only the frame is drawn.
    EXPECT_EQ(target.PixelAt(5, 5), 0x0000FFu);
    EXPECT_EQ(target.PixelAt(14, 14), 0x0000FFu);
    EXPECT_EQ(target.PixelAt(15, 15), 0xFFFFFFu);
    EXPECT_EQ(target.PixelAt(10, 10), 0xFFFFFFu);
    dc.DrawEdge(RectI{16, 16, 26, 26}, kEdgeSunkenInner, kEdgeSidesAll);
    EXPECT_NE(target.PixelAt(16, 20), 0xFFFFFFu);
    // A sunken edge has different colours on its left and right sides, at x 16 and 25.
    EXPECT_NE(target.PixelAt(25, 20), target.PixelAt(16, 20));
    EXPECT_EQ(target.PixelAt(26, 20), 0xFFFFFFu);
}

TEST(TextWidthCacheTest, ATextIsMeasuredOncePerFontWhateverContextAsks)
{
    LogFontRecord record;
    record.height = -17;
    record.SetFaceName("DejaVu Sans");
    Font font(record);
    record.weight = 700;
    Font bold(record);
    TextWidthCache& cache = TextWidthCache::Shared();
    int measured = 0;
    // Builds a measuring function that counts its calls and returns the given width. The later 99
    // would show up as a wrong result if the cache measured a known text again.
    auto measure = [&](double width) {
        return [&measured, width] {
            ++measured;
            return width;
        };
    };
    const std::string text = "a text only this test measures";
    EXPECT_EQ(cache.Width(font, text, measure(41.5)), 41.5);
    EXPECT_EQ(cache.Width(font, text, measure(99)), 41.5);
    EXPECT_EQ(measured, 1);
    // Another font, or another text, is measured afresh.
    EXPECT_EQ(cache.Width(bold, text, measure(44.25)), 44.25);
    // A trailing space makes a different text with a width of its own.
    EXPECT_EQ(cache.Width(font, text + " ", measure(43)), 43);
    EXPECT_EQ(measured, 3);
    EXPECT_EQ(cache.Width(font, text, measure(99)), 41.5);

    // Contexts measure through the cache: two contexts, one font, one width, kept as measured.
    auto first = DeviceContext::CreateMemory();
    // The second context has another resolution, yet it must report the same width for the same
    // font.
    auto second = DeviceContext::CreateMemory(300);
    first->SelectFont(&font);
    second->SelectFont(&font);
    int width = first->GetTextExtent("Wrapped task names").cx;
    EXPECT_EQ(second->GetTextExtent("Wrapped task names").cx, width);
    EXPECT_GT(width, 100);
}

TEST(TextWidthCacheTest, KeepsEveryLabelOfALargeChartBetweenPasses)
{
    // A chart of 100,000 tasks measures each bar label more than once in a rebuild: the second
    // round must find every label, not a cache started afresh halfway through the first.
    LogFontRecord record;
    record.height = -13;
    // The cache is shared, so labels already measured by another test in the same font would lower
    // the count; a face of its own rules that out.
    record.SetFaceName("a face only this test measures in");
    Font font(record);
    TextWidthCache& cache = TextWidthCache::Shared();
    constexpr int kLabels = 100000;
    int measured = 0;
    auto measure = [&measured] {
        ++measured;
        return 10.0;
    };
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kLabels; ++i)
            cache.Width(font, "Task " + std::to_string(i), measure);
    // The first round measures 100,000 different labels and the second none. Entries dropped in
    // between would be measured again and push the count above kLabels.
    EXPECT_EQ(measured, kLabels);
}

namespace {

// Scenes drawn alike with and without a batch: each step as a caller would draw it.
struct BatchScene
{
    const char* name;
    // Runs eight times, in four ways at two scales, so a scene has to draw the same each time. It
    // receives a context with the font selected and a transparent text background.
    std::function<void(DeviceContext& dc)> draw;
};

// Collects the line as a path and strokes it at the end. The pen stays selected afterwards, and a
// scene below relies on that.
void BorderLine(DeviceContext& dc, ColorValue color, const std::vector<PointI>& points)
{
    PenSpec pen;
    pen.color = color;
    dc.SelectPen(pen);
    dc.BeginPath();
    dc.Polyline(points);
    dc.EndPath();
    dc.StrokePath();
}

// A text drawn into a copy of the rectangle (DrawText may change it).
void Text(DeviceContext& dc, const std::string& text, RectI rect, unsigned flags)
{
    dc.DrawText(text, rect, flags);
}

// A row of cells as a printed grid draws them: fixed cells with a fill, two border lines and a
// text, plain cells with a text only, some of another colour, one too long for its cell.
void Cells(DeviceContext& dc)
{
    const unsigned line = kTextSingleLine | kTextVCenter | kTextNoPrefix | kTextEndEllipsis;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Cells repeat every 60 by 20 units but are 59 by 19, so that right and bottom are the
            // coordinates of the border lines: the second cell of the top row runs from 60 to 119.
            RectI cell{col * 60, row * 20, col * 60 + 59, row * 20 + 19};
            int saved = dc.Save();
            dc.SetBkTransparent(true);
            dc.SetTextColor(col == 2 ? MakeColor(200, 0, 0) : 0);
            if (row == 0 || col == 0) {
                // One unit more on the right and at the bottom fills the strip under the border
                // lines as well, without a gap to the next cell.
                dc.FillSolidRect(RectI{cell.left, cell.top, cell.right + 1, cell.bottom + 1}, MakeColor(240, 240, 240));
                BorderLine(dc, 0xFFFFFF, {{cell.right, cell.top}, {cell.left, cell.top}, {cell.left, cell.bottom}});
                BorderLine(dc, MakeColor(105, 105, 105), {{cell.right, cell.top}, {cell.right, cell.bottom}, {cell.left, cell.bottom}});
                cell.Inflate(-1, -1);
            }
            cell.left += 2;
            cell.right -= 2;
            std::string text = row == 2 && col == 3 ? "Cell too long for its cell" : "C" + std::to_string(row) + "." + std::to_string(col);
            // Only column 1 keeps the ellipsis flag. The text that is too long stands in column 3,
            // so it has to be cut off by the clip of its rectangle.
            dc.DrawText(text, cell, col == 1 ? line : line & ~kTextEndEllipsis);
            dc.Restore(saved);
        }
}

} // namespace

TEST(DeviceContextTest, ABatchDrawsWhatDrawingOneByOneDraws)
{
    const unsigned line = kTextSingleLine | kTextVCenter | kTextNoPrefix;
    const BatchScene kScenes[] = {
        {"printed cells", [](DeviceContext& dc) { Cells(dc); }},
        {"a fill over an earlier text",
         [&](DeviceContext& dc) {
             Text(dc, "Covered text", RectI{10, 10, 200, 40}, line);
             // The fill must cover the first text and not the second. A batch that held texts back
             // until after the fills would bring the covered one to the top.
             dc.FillSolidRect(RectI{40, 0, 90, 60}, MakeColor(0, 0, 255));
             Text(dc, "On top", RectI{100, 10, 200, 40}, line);
         }},
        {"fills and lines of several colours crossing",
         [](DeviceContext& dc) {
             dc.FillSolidRect(RectI{10, 10, 60, 40}, MakeColor(255, 0, 0));
             BorderLine(dc, MakeColor(0, 128, 0), {{0, 25}, {200, 25}});
             dc.FillSolidRect(RectI{30, 5, 50, 50}, MakeColor(0, 0, 255));
             dc.FillSolidRect(RectI{100, 10, 150, 40}, MakeColor(255, 0, 0));
             BorderLine(dc, MakeColor(0, 128, 0), {{120, 0}, {120, 60}});
             // Drawn with the pen that the last BorderLine left selected, across the fills and
             // both earlier lines.
             dc.MoveTo(0, 30);
             dc.LineTo(220, 30);
         }},
        {"text under a clip given up before the next",
         [&](DeviceContext& dc) {
             int saved = dc.Save();
             // The text itself asks for no clip, so the caller's clip alone cuts it. A batch that
             // holds the text back must still draw it under this clip, although Restore lifts it
             // before the next text.
             dc.IntersectClip(RectI{10, 10, 60, 40});
             Text(dc, "Cut by the caller's clip", RectI{10, 10, 200, 40}, line | kTextNoClip);
             dc.Restore(saved);
             Text(dc, "Whole", RectI{10, 30, 240, 60}, line);
         }},
        {"texts that need their own drawing",
         [&](DeviceContext& dc) {
             Text(dc, "Overflowing its rectangle", RectI{10, 5, 70, 25}, line);
             dc.SetBkTransparent(false);
             dc.SetBkColor(MakeColor(200, 230, 200));
             Text(dc, "Opaque", RectI{80, 5, 200, 25}, line);
             dc.SetBkTransparent(true);
             // The literal is split before the e because a hexadecimal escape takes in every hex
             // digit that follows it, and e is one.
             Text(dc, "Gr\xC3\xB6\xC3\x9F" "e", RectI{10, 30, 200, 55}, line);
             Text(dc, "Plain", RectI{120, 30, 240, 55}, line);
         }},
        {"an inverting fill and a dashed pen",
         [&](DeviceContext& dc) {
             Text(dc, "Inverted", RectI{10, 10, 200, 40}, line);
             dc.SetInvert(true);
             // Inverting depends on what is already on the surface, so the text held by a batch
             // has to be drawn before this fill.
             dc.FillSolidRect(RectI{20, 15, 60, 35}, 0);
             dc.SetInvert(false);
             PenSpec dashed;
             dashed.style = kPenDash;
             dc.SelectPen(dashed);
             dc.MoveTo(0, 20);
             dc.LineTo(240, 20);
         }},
        {"the raw context taken between texts",
         [&](DeviceContext& dc) {
             Text(dc, "Before", RectI{10, 10, 200, 40}, line);
             Graphics g(dc);
             Text(dc, "After", RectI{10, 30, 200, 55}, line);
             // Covers part of the text "After", which was drawn while g already existed, so a
             // batch must let go of that text before g paints.
             g.FillRectangle(MakeColor(0, 200, 0), 15, 35, 30, 20);
         }},
    };
    LogFontRecord record;
    record.height = -14;
    record.SetFaceName("Arial");
    Font font(record);
    // A recording stands for a document surface (it keeps texts with their characters).
    enum Way { OneByOne, Batched, RecordedOneByOne, RecordedBatched };
    for (bool printerScale : {false, true})
        for (const BatchScene& scene : kScenes) {
            SCOPED_TRACE(std::string(scene.name) + (printerScale ? " at printer scale" : ""));
            auto draw = [&](Way way) {
                Bitmap target(260, 70);
                target.Fill(0xFFFFFF);
                // Made for every way, even those that draw straight to the bitmap, so that it can
                // be destroyed without a condition. With null extents the recording has no bounds.
                cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
                {
                    // Depends on the order of the enum, where both recorded ways come last. The
                    // context lives in this inner block so that it is gone before the recording is
                    // replayed.
                    std::unique_ptr<DeviceContext> dc =
                        way >= RecordedOneByOne ? std::make_unique<DeviceContext>(recording, 260, 70, printerScale ? 600 : 96)
                                                   : std::make_unique<DeviceContext>(target, printerScale ? 600 : 96);
                    if (printerScale) {
                        dc->SetMapMode(MapMode::Anisotropic);
                        dc->SetWindowExt(96, 96);
                        dc->SetViewportExt(110, 110);
                    }
                    dc->SelectFont(&font);
                    dc->SetBkTransparent(true);
                    bool batch = way == Batched || way == RecordedBatched;
                    if (batch)
                        dc->BeginBatch();
                    scene.draw(*dc);
                    if (batch)
                        dc->EndBatch();
                    // A cairo context keeps its first error and ignores later drawing, so one
                    // check at the end covers the whole scene.
                    EXPECT_EQ(cairo_status(dc->Cairo()), CAIRO_STATUS_SUCCESS);
                }
                if (way >= RecordedOneByOne) {
                    // Replays the recording onto the white bitmap, so that recorded drawing can be
                    // compared pixel by pixel as well.
                    cairo_t* cr = cairo_create(target.Surface());
                    cairo_set_source_surface(cr, recording, 0, 0);
                    cairo_paint(cr);
                    cairo_destroy(cr);
                    cairo_surface_flush(target.Surface());
                }
                cairo_surface_destroy(recording);
                return target;
            };
            // Batched drawing is compared with unbatched drawing on the same kind of surface;
            // bitmap and recording are not compared with each other.
            Bitmap single = draw(OneByOne), batched = draw(Batched);
            Bitmap recordedSingle = draw(RecordedOneByOne), recorded = draw(RecordedBatched);
            int inked = 0, recordedDifferences = 0;
            for (int y = 0; y < single.Height(); ++y)
                for (int x = 0; x < single.Width(); ++x) {
                    ASSERT_EQ(single.PixelAt(x, y), batched.PixelAt(x, y)) << x << "," << y;
                    inked += single.PixelAt(x, y) != 0xFFFFFFu;
                    recordedDifferences += recordedSingle.PixelAt(x, y) != recorded.PixelAt(x, y);
                }
            EXPECT_GT(inked, 100);
            EXPECT_EQ(recordedDifferences, 0);
        }
}
