/*
 * Draws into small in-memory bitmaps through a device context and reads single pixels back, so
 * most expectations are exact coordinates and colours. Text tests measure first and derive their
 * limits from the measurement, which keeps them independent of the exact glyph widths of the
 * installed fonts. The icon table and the text width cache are shared state outside the tests: the
 * icon test clears its table, and the cache tests use texts or a face name of their own so that
 * earlier entries cannot answer for them.
 */
#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Graphics.h"
#include "platform/graphics/TextWidthCache.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tvplatform;

TEST(MulDivTest, RoundsHalfAwayFromZero)
{
    // The first two cases are exact halves: 5 * 144 / 1440 = 0.5 becomes 1 and -0.5 becomes -1. By
    // contrast 14 / 10 = 1.4 goes down to 1, two negative signs cancel (-15 / -10 = 1.5 becomes
    // 2), and a zero denominator yields -1 instead of dividing.
    struct Case { int n, num, den, expected; };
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
    dc.SetWindowOrg(30, 0);
    // The window origin is subtracted before scaling: (174 - 30) * 96 / 144 = 96, and 144 * 96 /
    // 144 = 96. The way back scales first and then adds the origin, 96 * 144 / 96 + 30 = 174.
    EXPECT_EQ(dc.LogicalToDevice(PointI{174, 144}), (PointI{96, 96}));
    EXPECT_EQ(dc.DeviceToLogical(PointI{96, 96}), (PointI{174, 144}));
    // The visible logical area starts at the window origin and spans the window extent, so its
    // right side is 30 + 144 = 174.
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
        // With a null pen the rectangle gets no outline, so only the blue brush marks the picture.
        dc.SelectPen(PenSpec{kPenNull});
        dc.Rectangle(RectI{20, 5, 35, 25});
    }
    EXPECT_EQ(target.PixelAt(10, 10), MakeColor(255, 0, 0));
    EXPECT_EQ(target.PixelAt(27, 15), MakeColor(0, 0, 255));
    EXPECT_EQ(target.PixelAt(2, 2), 0xFFFFFFu);
    std::string bytes;
    // The round trip through PNG must keep the exact colour, which also shows that red and blue
    // are not swapped on either side.
    ASSERT_TRUE(target.EncodePng(bytes));
    Bitmap back = Bitmap::DecodePng(bytes);
    ASSERT_TRUE(back.IsValid());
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
    // This mapping shrinks drawing to 4096 / 6144, two thirds of its size. The extent is still
    // reported in the same logical units, so a layout computed under one mapping stays valid under
    // another.
    memory->SetMapMode(MapMode::Anisotropic);
    memory->SetWindowExt(6144, 6144);
    memory->SetViewportExt(4096, 4096);
    EXPECT_EQ(memory->GetTextExtent("Project plan"), plain);
    EXPECT_GT(plain.cx, 60);
    EXPECT_EQ(plain.cy, font.Metrics().height);
    EXPECT_GE(font.Metrics().height, 20);

    // Word breaking widens the rectangle to the widest word and stacks the lines.
    RectI rect{0, 0, 1, 0};
    // A width of 1 holds neither word, so the text breaks at the space into two lines and the
    // returned height is twice the font's. With kTextCalcRect the result comes back through the
    // rectangle, whose width is checked next.
    int height = memory->DrawText("alpha beta", rect, kTextCalcRect | kTextWordBreak);
    EXPECT_EQ(height, 2 * font.Metrics().height);
    EXPECT_EQ(rect.Width(), std::max(memory->GetTextExtent("alpha").cx, memory->GetTextExtent("beta").cx));
}

TEST(DeviceContextTest, DrawsTextInTheTextColour)
{
    LogFontRecord record;
    record.height = -30;
    // Only pixels of exactly the text colour are counted below, and those blended at a glyph's
    // edge do not match. A heavy, tall face has strokes thick enough to leave plenty of fully
    // covered pixels.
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
        // The last two arguments are a width and a height, so the clip reaches from 10 to 60 both
        // ways. The pixel at y = 58 checked below is therefore still inside.
        clip.AddRectangle(10, 10, 50, 50);
        int state = g.Save();
        g.IntersectClip(clip);
        LinearGradient gradient{{0, 10}, {0, 60}, 0xFFFFFF, MakeColor(0, 0, 255)};
        GraphicsPath all;
        // The filled path covers the whole bitmap, so nothing but the clip can keep the pixel at
        // (80, 80) at zero.
        all.AddRectangle(0, 0, 100, 100);
        g.FillPathGradient(gradient, all);
        g.Restore(state);
    }
    EXPECT_EQ(target.PixelAt(80, 80), 0u);
    // White has a full blue channel too, so this line only shows that the pixel was painted. The
    // direction is shown by the red channel: at y = 58 the gradient is 48 / 50 of the way to blue
    // and red is nearly gone, while at y = 12 it is only 2 / 50 of the way.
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
    // RegisterIcon and FindIcon share a table that outlives this test, so it is emptied here to
    // leave no icon behind for other tests.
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
    // Each run goes past the first period, so a wrong repeat shows as well as a wrong dash. In
    // pixels inked and empty, dotted is 3 and 3, dashed is 18 and 6, and dash dot is 9, 6, 3, 6.
    // The geometric pens use shorter periods: 1 and 1 when dotted, 6 and 2 when dashed.
    const Case kCases[] = {
        {"alternate", {kPenAlternate}, "#.#.#.#.#.#.#.#.#.#."},
        {"dotted", {kPenDot}, "###...###...###...##"},
        {"dashed", {kPenDash}, "##################......##"},
        {"dash dot", {kPenDashDot}, "#########......###......####"},
        {"one-pixel geometric dotted", {kPenDot, 0, 0, true}, "#.#.#.#.#.#.#.#.#.#."},
        {"one-pixel geometric dashed", {kPenDash, 1, 0, true}, "######..######..####"},
    };
    // Walks n pixels from a start in a given step, so a line drawn leftwards is read leftwards and
    // can be compared with the same expected text.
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
            // The strokes are placed so that none crosses the pixels read for another: the column
            // at x = 3 starts below row 3, the leftward line stops at x = 5, and the rectangle
            // begins at (10, 20).
            dc.MoveTo(2, 3);
            dc.LineTo(50, 3);
            dc.MoveTo(3, 5);
            dc.LineTo(3, 55);
            // Drawn from right to left, the pattern must start at x = 55, the first point given,
            // and not at the left end.
            dc.MoveTo(55, 8);
            dc.LineTo(5, 8);
            // The gaps along the rectangle's top edge are read as white, so the brush must not put
            // colour beneath them.
            dc.SelectBrush(BrushSpec{true});
            dc.Rectangle(RectI{10, 20, 60, 60});
        }
        EXPECT_EQ(pattern(target, {2, 3}, {1, 0}, expected.size()), expected);
        EXPECT_EQ(pattern(target, {3, 5}, {0, 1}, expected.size()), expected);
        EXPECT_EQ(pattern(target, {55, 8}, {-1, 0}, expected.size()), expected);
        EXPECT_EQ(pattern(target, {10, 20}, {1, 0}, expected.size()), expected);
        // Rows 2 and 4 lie directly above and below the line on row 3. Both must stay blank, which
        // shows that the stroke is one pixel thick and does not bleed into its neighbours.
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
    // Half of the measured width is too narrow for the text whatever face the context starts with,
    // as no font is selected here.
    int full = dc.GetTextExtent(text).cx;
    RectI narrow{0, 0, full / 2, 20};
    RectI measured = narrow;
    dc.DrawText(text, narrow, kTextSingleLine | kTextEndEllipsis);
    // Nothing is drawn past the rectangle, and the dots end the line inside it.
    for (int x = full / 2; x < 200; ++x)
        for (int y = 0; y < 20; ++y)
            ASSERT_EQ(target.PixelAt(x, y), 0xFFFFFFu) << x << "," << y;
    bool dotsNearTheEnd = false;
    // Ink within the last 12 pixels shows that the shortened line fills its rectangle nearly to
    // the end and is not cut off far too early.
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
    // The rectangles' heights matter as much as their widths: a font of at least 20 units does not
    // fit into 19 - 10 = 9 or 24 - 10 = 14. In the last row the literal is split before the "e",
    // because a hex escape takes every hex digit that follows and would swallow the letter.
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
        // Plain relies on DrawText's own clipping. ClippedByCaller sets the clip itself and turns
        // DrawText's off, which makes it the reference picture. Unclipped has neither, and shows
        // whether a clip matters for the case at all.
        enum Way { Plain, ClippedByCaller, Unclipped };
        auto draw = [&](Way way) {
            Bitmap target(260, 60);
            target.Fill(0xFFFFFF);
            DeviceContext dc(target, c.printerScale ? 600 : 96);
            if (c.printerScale) {
                dc.SetMapMode(MapMode::Anisotropic);
                // This enlarges by 150 / 96 = 1.5625. The rectangle {2, 2, 150, 36} of that case
                // then ends near x = 234 and y = 56, still inside the 260 by 60 bitmap.
                dc.SetWindowExt(96, 96);
                dc.SetViewportExt(150, 150);
            }
            dc.SelectFont(&font);
            dc.SetBkTransparent(!c.opaque);
            dc.SetBkColor(MakeColor(200, 230, 200));
            int saved = dc.Save();
            if (way == ClippedByCaller)
                dc.IntersectClip(c.rect);
            // DrawText takes the rectangle by a reference it may write to, and the case is const,
            // so each drawing works on a copy.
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
        // Without this check, three blank pictures would agree with each other and the cases that
        // expect no cut would pass.
        EXPECT_GT(inked, 20);
        // The comparison works in both directions. A case marked as cut must really lose pixels to
        // the clip, and one marked as fitting must lose none, so each row is known to exercise the
        // path it is meant for.
        EXPECT_EQ(differences > 0, c.clipCuts);
    }
}

TEST(DeviceContextTest, FramesAndEdgesStayInsideTheirRectangle)
{
    Bitmap target(30, 30);
    target.Fill(0xFFFFFF);
    DeviceContext dc(target);
    // The right and bottom sides are exclusive: a rectangle from 5 to 15 inks pixels 5 to 14 and
    // leaves 15 alone. The frame is thin enough that the centre stays white.
    dc.FrameRect(RectI{5, 5, 15, 15}, 0x0000FF);
    EXPECT_EQ(target.PixelAt(5, 5), 0x0000FFu);
    EXPECT_EQ(target.PixelAt(14, 14), 0x0000FFu);
    EXPECT_EQ(target.PixelAt(15, 15), 0xFFFFFFu);
    EXPECT_EQ(target.PixelAt(10, 10), 0xFFFFFFu);
    dc.DrawEdge(RectI{16, 16, 26, 26}, kEdgeSunkenInner, kEdgeSidesAll);
    EXPECT_NE(target.PixelAt(16, 20), 0xFFFFFFu);
    // A sunken edge shades its left and right sides differently, which is what gives the
    // impression of depth.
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
    // Builds a callback that counts its calls and returns a chosen width. Asking again with a
    // different width, such as 99, shows whether the answer came from the cache or from a new
    // measurement.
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
    // One trailing space is enough to make a different key, so texts are not trimmed before the
    // lookup.
    EXPECT_EQ(cache.Width(font, text + " ", measure(43)), 43);
    EXPECT_EQ(measured, 3);
    // The first entry is still there after the bold font and the longer text were added.
    EXPECT_EQ(cache.Width(font, text, measure(99)), 41.5);

    // Contexts measure through the cache: two contexts, one font, one width, kept as measured.
    auto first = DeviceContext::CreateMemory();
    // The second context is created with 300 in place of the default, yet must report the same
    // width for the same font.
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
    // The made-up face keeps these entries apart from those of other tests. It need not exist,
    // since the callback returns a fixed width and only the number of calls matters.
    record.SetFaceName("a face only this test measures in");
    Font font(record);
    TextWidthCache& cache = TextWidthCache::Shared();
    constexpr int kLabels = 100000;
    int measured = 0;
    auto measure = [&measured] {
        ++measured;
        return 10.0;
    };
    // The first round measures 100,000 labels and the second must add nothing. A cache that
    // dropped entries on the way would push the count above kLabels.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kLabels; ++i)
            cache.Width(font, "Task " + std::to_string(i), measure);
    EXPECT_EQ(measured, kLabels);
}
