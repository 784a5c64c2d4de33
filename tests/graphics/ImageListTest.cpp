/*
 * Checks that an 8 by 8 bitmap added to a 16 by 12 image list fills the whole cell when drawn by
 * index, and that unknown indexes are refused.
 */
#include "graphics/DeviceContext.h"
#include "graphics/ImageList.h"

#include <gtest/gtest.h>

using namespace tvplatform;

TEST(ImageListTest, ImagesOfOneSizeAreDrawnByIndex)
{
    ImageList images(16, 12);
    Bitmap red(8, 8);
    red.Fill(0x0000FF);
    EXPECT_EQ(images.Add(red), 0);
    RectI rect;
    ASSERT_TRUE(images.GetImageRect(0, rect));
    EXPECT_EQ(rect, (RectI{0, 0, 16, 12}));
    EXPECT_FALSE(images.GetImageRect(1, rect));
    Bitmap target(40, 40);
    target.Fill(0xFFFFFF);
    DeviceContext dc(target);
    EXPECT_TRUE(images.Draw(dc, 0, 10, 20));
    EXPECT_FALSE(images.Draw(dc, 3, 0, 0));
    EXPECT_EQ(target.PixelAt(10, 20), 0x0000FFu);
    // The cell's last pixel: 10 + 15, 20 + 11.
    EXPECT_EQ(target.PixelAt(25, 31), 0x0000FFu);
    EXPECT_EQ(target.PixelAt(26, 32), 0xFFFFFFu);
}
