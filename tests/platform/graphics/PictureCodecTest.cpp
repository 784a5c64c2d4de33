/*
 * Encodes a small two-colour picture with wxWidgets and decodes it again, comparing size and
 * colours, and feeds hand-made headers and broken data to the size check and the decoder. The last
 * test records drawing on a vector surface and replays it at twice the size. Refused input shows
 * as an invalid bitmap, a false result or an empty surface.
 */
#include "platform/graphics/PictureCodec.h"
#include "platform/graphics/VectorSurface.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <string>

using namespace tvplatform;

namespace {

std::string Encode(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    // A non-fatal check is needed here, because GoogleTest's ASSERT macros return without a value
    // and this function returns a string.
    EXPECT_TRUE(image.SaveFile(out, type));
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

wxImage Sample()
{
    wxImage image(40, 20);
    // The order matters: blue fills everything first, then red covers the top left 10 by 10
    // pixels. Pixel (2, 2) is thus red and (30, 15) blue.
    image.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 255);
    image.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
    return image;
}

} // namespace

TEST(PictureCodecTest, DecodesTheFormatsTheDialogsOffer)
{
    // wxImage keeps its handlers in one list for the whole process and takes ownership of those
    // added, so each is added only when it is missing.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
    struct Case
    {
        const char* name;
        wxBitmapType type;
        bool exact;
    };
    const Case cases[] = {{"png", wxBITMAP_TYPE_PNG, true}, {"bmp", wxBITMAP_TYPE_BMP, true}, {"jpeg", wxBITMAP_TYPE_JPEG, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string bytes = Encode(Sample(), c.type);
        int w = 0, h = 0;
        ASSERT_TRUE(PeekPictureSize(bytes, w, h));
        EXPECT_EQ(w, 40);
        EXPECT_EQ(h, 20);
        Bitmap picture = DecodePicture(bytes);
        ASSERT_TRUE(picture.IsValid());
        EXPECT_EQ(picture.Width(), 40);
        ColorValue red = picture.PixelAt(2, 2), blue = picture.PixelAt(30, 15);
        if (c.exact) {
            // A ColorValue holds red in its lowest byte, so pure red is 0x0000FF and pure blue
            // 0xFF0000.
            EXPECT_EQ(red, 0x0000FFu);
            EXPECT_EQ(blue, 0xFF0000u);
        } else {
            // JPEG loses detail, so only the dominant channel is checked, and only roughly.
            EXPECT_GT(RedOf(red), 200);
            EXPECT_GT(BlueOf(blue), 200);
        }
    }
    // GIF stores its sizes as 16-bit numbers with the low byte first, here 16 and 8. The explicit
    // length of 4 keeps the zero bytes, at which the string would otherwise end.
    std::string gif = std::string("GIF89a") + std::string("\x10\x00\x08\x00", 4);
    int w = 0, h = 0;
    ASSERT_TRUE(PeekPictureSize(gif, w, h));
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 8);
}

TEST(PictureCodecTest, RefusesOversizedAndUnknownPictures)
{
    // A PNG header claiming 9000 × 10 pixels is refused before anything is decoded.
    std::string header("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\x23\x28\0\0\0\x0a", 24);
    // The 24 bytes reach just to the end of the height field, which is enough for the size. PNG
    // stores the high byte first: 0x2328 is 9000.
    int w = 0, h = 0;
    ASSERT_TRUE(PeekPictureSize(header, w, h));
    EXPECT_EQ(w, 9000);
    EXPECT_FALSE(DecodePicture(header).IsValid());
    EXPECT_FALSE(DecodePicture("not a picture").IsValid());
    EXPECT_FALSE(DecodePicture(std::string("\x89PNG\r\n\x1a\n", 8)).IsValid());
    EXPECT_FALSE(LoadPictureFile("/nonexistent/picture.png").IsValid());
}

TEST(VectorSurfaceTest, RecordingReplaysIntoABitmapAndFiles)
{
    auto recording = VectorSurface::Create(VectorSurface::Kind::Recording, 100, 50);
    ASSERT_TRUE(recording);
    recording->Context().FillSolidRect(RectI{10, 10, 30, 20}, 0x0000FF);
    ASSERT_TRUE(recording->Finish());
    // At scale 2 the rectangle from (10, 10) to (30, 20) covers (20, 20) to (60, 40), so (40, 30)
    // is inside it and (70, 30) falls on the white ground.
    Bitmap bitmap = recording->Render(2.0);
    EXPECT_EQ(bitmap.Width(), 200);
    EXPECT_EQ(bitmap.PixelAt(40, 30), 0x0000FFu);
    EXPECT_EQ(bitmap.PixelAt(70, 30), 0xFFFFFFu);
    EXPECT_FALSE(recording->ReplayToFile(VectorSurface::Kind::Svg, "/nonexistent/dir/out.svg"));
    EXPECT_FALSE(VectorSurface::Create(VectorSurface::Kind::Pdf, 100, 50));  // a file needs a path
    EXPECT_FALSE(VectorSurface::Create(VectorSurface::Kind::Recording, 0, 50));
}
