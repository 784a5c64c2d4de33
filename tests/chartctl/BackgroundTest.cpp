/*
 * Tests how chart backgrounds and bars turn into rectangles, points and pixels. Band and marker
 * geometry is compared as plain values, with no drawing involved. Lines and bars are instead drawn
 * through DrawGdi into a small white bitmap, and single pixels are read back once the device
 * context has gone out of scope.
 */
#include "chartctl/Background.h"

#include "graphics/Bitmap.h"

#include <gtest/gtest.h>

#include <climits>

using namespace vandrel;
using tvplatform::Bitmap;
using tvplatform::PointI;
using tvplatform::RectI;

TEST(BackgroundRegionTest, PeriodicBandsRepeatAcrossTheArea)
{
    struct Case
    {
        const char* name;
        int start, end, period, dx;
        RectI area;
        std::vector<std::pair<int, int>> bands;
        // Rows that omit this last value get one chart unit per pixel.
        int pixelUnits = 1;
    };
    // A copy of the band lies at start + dx + k * period, cut to the area. With dx 30 and period
    // 100, the band 0..50 gives 30..80 and 130..180, the latter cut at 160. INT_MIN / 2 is
    // -1073741824, and adding 10737419 periods of 100 gives 76. With 5 units per pixel, the 2-unit
    // gaps of period 12 vanish, so one band covers 0..50. The row 2e8 units wide likewise expects
    // one rectangle, not one for each period.
    const Case cases[] = {
        {"repeats both ways", 10, 20, 100, 0, {-250, 0, 250, 10},
         {{-190, -180}, {-90, -80}, {10, 20}, {110, 120}, {210, 220}}},
        {"no period", 10, 20, 0, 0, {-250, 0, 250, 10}, {{10, 20}}},
        {"shifted and cut at the edges", 0, 50, 100, 30, {0, 0, 160, 10}, {{30, 80}, {130, 160}}},
        {"outside", 300, 400, 0, 0, {0, 0, 200, 10}, {}},
        {"far from the first copy", 0, 10, 100, INT_MIN / 2, {0, 0, 250, 10}, {{76, 86}, {176, 186}}},
        {"gaps narrower than a pixel paint as one band", 0, 10, 12, 0, {0, 0, 50, 10}, {{0, 50}}, 5},
        {"a period of one unit over an area 2e8 units wide", 0, 1, 1, 0, {-100000000, 0, 100000000, 10},
         {{-100000000, 100000000}}},
        {"an empty band", 20, 20, 1, 0, {-100000000, 0, 100000000, 10}, {}},
        {"extreme offsets", INT_MAX, INT_MIN, 7, INT_MAX, {INT_MIN, 0, INT_MAX, 10}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBackgroundRegion region;
        region.m_start = c.start;
        region.m_end = c.end;
        region.m_period = c.period;
        std::vector<std::pair<int, int>> got;
        for (const RectI& band : region.Bands(c.dx, c.area, c.pixelUnits)) {
            EXPECT_EQ(band.top, c.area.top);
            EXPECT_EQ(band.bottom, c.area.bottom);
            got.push_back({band.left, band.right});
        }
        EXPECT_EQ(got, c.bands);
    }
}

namespace {

struct Canvas
{
    Bitmap bitmap{200, 100};
    CStyleSet styles;
    Canvas() { bitmap.Fill(0xFFFFFF); }
};

} // namespace

TEST(BackgroundLineTest, HorizontalLineOutsideTheAreaIsSkippedAndVerticalSpansIt)
{
    Canvas canvas;
    {
        tvplatform::DeviceContext dc(canvas.bitmap);
        // The area ends at 90, so the line at 95 must leave no trace, while the vertical line must
        // fill rows 10 to 89; the bottom edge is exclusive.
        RectI area{0, 10, 200, 90};
        CBackgroundLine horizontal;
        horizontal.m_color = 0x0000FF;
        horizontal.m_position = 95;
        horizontal.DrawGdi(dc, 0, 0, canvas.styles, area);
        CBackgroundLine vertical;
        vertical.m_color = 0xFF0000;
        vertical.m_flags = CBackgroundLine::kVertical;
        vertical.m_position = 50;
        vertical.DrawGdi(dc, 0, 0, canvas.styles, area);
    }
    EXPECT_EQ(canvas.bitmap.PixelAt(20, 95), 0xFFFFFFu);
    EXPECT_EQ(canvas.bitmap.PixelAt(50, 10), 0xFF0000u);
    EXPECT_EQ(canvas.bitmap.PixelAt(50, 89), 0xFF0000u);
}

TEST(BarMarkerTest, MarkersHaveTheirSizesAtOneHundredFortyFourUnitsPerInch)
{
    // The bar's middle height is 50, so the diamond reaches g = 9 units each way from (100, 50).
    // At the right end the tip starts f = 6 units inside, at 160 - 6 = 154.
    RectI bar{100, 40, 160, 60};
    int f = tvplatform::MulDiv(60, 144, 1440), g = tvplatform::MulDiv(90, 144, 1440);
    EXPECT_EQ(f, 6);
    EXPECT_EQ(g, 9);
    auto diamond = BarMarkerFigures(1, bar, false, f, g);
    ASSERT_EQ(diamond.size(), 1u);
    EXPECT_EQ(diamond[0], (std::vector<PointI>{{91, 50}, {100, 41}, {109, 50}, {100, 59}}));
    auto tip = BarMarkerFigures(4, bar, true, f, g);
    ASSERT_EQ(tip.size(), 1u);
    EXPECT_EQ(tip[0].front(), (PointI{154, 40}));  // inside the bar at its right edge
    EXPECT_EQ(BarMarkerFigures(7, bar, false, f, g).size(), 2u);
    EXPECT_EQ(BarMarkerFigures(10, bar, true, f, g)[1], (std::vector<PointI>{{160, 60}, {160, 66}, {154, 60}}));
    EXPECT_TRUE(BarMarkerFigures(0, bar, true, f, g).empty());
}

TEST(SimpleBarTest, EmptyBarDrawsOnlyItsMarkersAndMarkersKeepTheirColoursInGrey)
{
    Canvas canvas;
    canvas.styles.m_colors.m_colorMode = 2;
    CSimpleBar bar;
    // Left and right are equal, so there is no body to paint and a coloured pixel right of x = 100
    // can only come from the marker. The wide copy has marker 0, which yields no figures, so its
    // pixel shows the body alone.
    bar.m_rect = RectI{100, 40, 100, 60};
    bar.m_color = 0x0000FF;
    bar.m_startMarker = 4;
    bar.m_startMarkerColor = kColorDefault2;  // the bar's own colour
    CSimpleBar wide = bar;
    wide.m_rect = RectI{20, 40, 80, 60};
    wide.m_startMarker = 0;
    {
        tvplatform::DeviceContext dc(canvas.bitmap);
        bar.DrawGdi(dc, 0, 0, canvas.styles, RectI{0, 0, 200, 100});
        wide.DrawGdi(dc, 0, 0, canvas.styles, RectI{0, 0, 200, 100});
    }
    EXPECT_EQ(canvas.bitmap.PixelAt(102, 50), 0x0000FFu);  // the tip marker, in colour
    EXPECT_EQ(canvas.bitmap.PixelAt(99, 50), 0xFFFFFFu);
    ColorValue body = canvas.bitmap.PixelAt(50, 50);
    EXPECT_EQ(tvplatform::RedOf(body), tvplatform::GreenOf(body));  // the bar itself turns grey
    EXPECT_NE(body, 0xFFFFFFu);
}
