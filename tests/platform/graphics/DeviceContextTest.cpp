#include "platform/graphics/DeviceContext.h"
#include "platform/graphics/Graphics.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

using namespace tvplatform;

TEST(MulDivTest, RoundsHalfAwayFromZero)
{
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
    memory->SetWindowExt(6144, 6144);
    memory->SetViewportExt(4096, 4096);
    EXPECT_EQ(memory->GetTextExtent("Project plan"), plain);
    EXPECT_GT(plain.cx, 60);
    EXPECT_EQ(plain.cy, font.Metrics().height);
    EXPECT_GE(font.Metrics().height, 20);

    // Word breaking widens the rectangle to the widest word and stacks the lines.
    RectI rect{0, 0, 1, 0};
    int height = memory->DrawText("alpha beta", rect, kTextCalcRect | kTextWordBreak);
    EXPECT_EQ(height, 2 * font.Metrics().height);
    EXPECT_EQ(rect.Width(), std::max(memory->GetTextExtent("alpha").cx, memory->GetTextExtent("beta").cx));
}

TEST(DeviceContextTest, DrawsTextInTheTextColour)
{
    LogFontRecord record;
    record.height = -30;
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
        int state = g.Save();
        g.IntersectClip(clip);
        LinearGradient gradient{{0, 10}, {0, 60}, 0xFFFFFF, MakeColor(0, 0, 255)};
        GraphicsPath all;
        all.AddRectangle(0, 0, 100, 100);
        g.FillPathGradient(gradient, all);
        g.Restore(state);
    }
    EXPECT_EQ(target.PixelAt(80, 80), 0u);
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
    ClearIcons();
    EXPECT_EQ(FindIcon(5), nullptr);
}
