/*
 * Feeds byte strings built in memory to the picture decoder, then checks a recorded drawing
 * surface. The toolkit's writers produce PNG, BMP and JPEG input and giflib's encoder produces
 * GIFs; the tests then patch or cut those bytes to get headers that lie. PeekPictureSize reports
 * the size a header declares, while DecodePicture returns the whole picture or an invalid Bitmap,
 * so the same bytes may pass the first and fail the second. Tests that call Encode run
 * EnsureHandlers before it, because the toolkit writes a format only with its handler registered.
 */
#include "pictures/PictureCodec.h"
#include "graphics/VectorSurface.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/mstream.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace tvplatform;

namespace {

std::string Encode(const wxImage& image, wxBitmapType type)
{
    wxMemoryOutputStream out;
    EXPECT_TRUE(image.SaveFile(out, type));
    // The length comes from the stream because image data contains zero bytes.
    std::string bytes(out.GetSize(), '\0');
    out.CopyTo(bytes.data(), bytes.size());
    return bytes;
}

// Blue with a red top-left corner, and twice as wide as high, so that a flipped picture, swapped
// colour channels or exchanged sides would show.
wxImage Sample()
{
    wxImage image(40, 20);
    image.SetRGB(wxRect(0, 0, 40, 20), 0, 0, 255);
    image.SetRGB(wxRect(0, 0, 10, 10), 255, 0, 0);
    return image;
}

// One frame of a GIF written by giflib's encoder: its colour indices row by row (top first).
struct GifFrame
{
    int width = 0, height = 0;
    // Must hold width * height entries: EncodeGif cuts rows out of it without checking.
    std::vector<GifPixelType> pixels;
    bool interlaced = false;
    // With the default no graphics control block is written for the frame.
    int transparent = NO_TRANSPARENT_COLOR;
};

// A GIF picture whose logical screen is the first frame's size, with a four-colour global table
// (black, red, green, blue).
std::string EncodeGif(const std::vector<GifFrame>& frames)
{
    std::string bytes;
    // giflib hands over its output in pieces; UserData is the pointer given to EGifOpen, and
    // returning the full count reports success.
    auto write = [](GifFileType* gif, const GifByteType* data, int count) {
        static_cast<std::string*>(gif->UserData)->append(reinterpret_cast<const char*>(data), static_cast<std::size_t>(count));
        return count;
    };
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, write, &error);
    EXPECT_NE(gif, nullptr);
    const GifColorType colours[4] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    ColorMapObject* map = GifMakeMapObject(4, colours);
    // Has to precede the screen descriptor, since the version is written along with it; graphics
    // control blocks belong to GIF89a.
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, frames[0].width, frames[0].height, 2, 0, map), GIF_OK);
    for (const GifFrame& frame : frames) {
        // A graphics control block applies to the image that follows it, so it goes out before the
        // image descriptor.
        if (frame.transparent != NO_TRANSPARENT_COLOR) {
            GraphicsControlBlock control{};
            control.DisposalMode = DISPOSAL_UNSPECIFIED;
            control.TransparentColor = frame.transparent;
            GifByteType extension[4];
            const auto length = EGifGCBToExtension(&control, extension);
            EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension), GIF_OK);
        }
        // Without a colour map of its own the frame uses the global table.
        EXPECT_EQ(EGifPutImageDesc(gif, 0, 0, frame.width, frame.height, frame.interlaced, nullptr), GIF_OK);
        // An interlaced frame takes its rows in the order of the four passes.
        std::vector<int> order;
        // Each pass is a first row and a step. For 11 rows the order is 0, 8, then 4, then 2, 6,
        // 10, then 1, 3, 5, 7, 9.
        const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
        for (int p = 0; p < (frame.interlaced ? 4 : 1); ++p)
            for (int y = frame.interlaced ? passes[p][0] : 0; y < frame.height; y += frame.interlaced ? passes[p][1] : 1)
                order.push_back(y);
        for (int y : order) {
            // EGifPutLine takes a pointer to non-const pixels, so each row is passed as a copy.
            std::vector<GifPixelType> row(frame.pixels.begin() + y * frame.width,
                                          frame.pixels.begin() + (y + 1) * frame.width);
            EXPECT_EQ(EGifPutLine(gif, row.data(), frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer byte, so the string is complete only after this; the colour map
    // still belongs to this function and is freed next.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
    return bytes;
}

// A frame whose row y has colour index y % 4, with index 3 in the top-left corner.
GifFrame StripedFrame(int width, int height)
{
    GifFrame frame{width, height, {}};
    // Neighbouring rows differ, which exposes rows put back in the wrong order; the odd corner
    // pixel exposes a mirrored picture.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            frame.pixels.push_back(static_cast<GifPixelType>(x == 0 && y == 0 ? 3 : y % 4));
    return frame;
}

// Patches a frame descriptor's size: the first frame's descriptor follows the header, the
// screen descriptor and the four-colour table.
std::string WithFrameSize(std::string gif, std::size_t descriptor, int width, int height)
{
    // A comma opens an image descriptor, so this catches a wrong offset. Two bytes each for left
    // and top follow, then width and height, low byte first: 65282 is 0xFF02 and is written as 02
    // FF.
    EXPECT_EQ(gif[descriptor], ',');
    gif[descriptor + 5] = static_cast<char>(width & 0xFF);
    gif[descriptor + 6] = static_cast<char>(width >> 8);
    gif[descriptor + 7] = static_cast<char>(height & 0xFF);
    gif[descriptor + 8] = static_cast<char>(height >> 8);
    return gif;
}
// Header of 6 bytes, screen descriptor of 7, and 4 colours of 3 bytes: offset 25. It holds only if
// no extension comes before the first frame, as with frames without transparency.
constexpr std::size_t kFirstDescriptor = 6 + 7 + 12;

// The look-up before each registration lets several tests call this without adding a handler
// twice; wxImage owns the handlers it is given.
void EnsureHandlers()
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
        wxImage::AddHandler(new wxJPEGHandler);
    if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
        wxImage::AddHandler(new wxBMPHandler);
}

} // namespace

TEST(PictureCodecTest, DecodesTheFormatsTheDialogsOffer)
{
    EnsureHandlers();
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
        // JPEG is lossy, so its colours are only required to be strong. In a ColorValue red is the
        // lowest byte, which makes pure red 0x0000FF and pure blue 0xFF0000.
        if (c.exact) {
            EXPECT_EQ(red, 0x0000FFu);
            EXPECT_EQ(blue, 0xFF0000u);
        } else {
            EXPECT_GT(RedOf(red), 200);
            EXPECT_GT(BlueOf(blue), 200);
        }
    }
    // Ten bytes, signature and screen size, are enough for a peek: 0x10 is 16 and 0x08 is 8. The
    // explicit length keeps the zero bytes in the literal.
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
    int w = 0, h = 0;
    // Peeking still succeeds and reports 9000; the refusal is left to DecodePicture.
    ASSERT_TRUE(PeekPictureSize(header, w, h));
    EXPECT_EQ(w, 9000);
    EXPECT_FALSE(DecodePicture(header).IsValid());
    EXPECT_FALSE(DecodePicture("not a picture").IsValid());
    EXPECT_FALSE(DecodePicture(std::string("\x89PNG\r\n\x1a\n", 8)).IsValid());
    EXPECT_FALSE(LoadPictureFile("/nonexistent/picture.png").IsValid());
}

TEST(PictureCodecTest, GifFramesDecodeWithInterlaceAndTransparency)
{
    struct Case
    {
        const char* name;
        bool interlaced;
        int transparent;
    };
    const Case cases[] = {{"plain", false, NO_TRANSPARENT_COLOR}, {"interlaced", true, NO_TRANSPARENT_COLOR},
                          {"green transparent", false, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Eleven rows are no multiple of 8, so the interlace passes have uneven lengths.
        GifFrame frame = StripedFrame(5, 11);
        frame.interlaced = c.interlaced;
        frame.transparent = c.transparent;
        Bitmap picture = DecodePicture(EncodeGif({frame}));
        ASSERT_TRUE(picture.IsValid());
        EXPECT_EQ(picture.Width(), 5);
        EXPECT_EQ(picture.Height(), 11);
        EXPECT_EQ(picture.DotsPerInch(), 96);
        // The colours of EncodeGif's table in index order, with red now in the lowest byte.
        const ColorValue expected[4] = {0x000000, 0x0000FF, 0x00FF00, 0xFF0000};
        EXPECT_EQ(picture.PixelAt(0, 0), expected[3]);
        for (int y = 1; y < 11; ++y) {
            SCOPED_TRACE(y);
            // NO_TRANSPARENT_COLOR is -1, which y % 4 never equals, so the first two cases expect
            // every row opaque. With index 2 the rows 2, 6 and 10 are clear, and their colour is
            // not compared.
            const bool clear = y % 4 == c.transparent;
            EXPECT_EQ(picture.AlphaAt(2, y), clear ? 0 : 255);
            if (!clear) {
                EXPECT_EQ(picture.PixelAt(2, y), expected[y % 4]);
            }
        }
    }
}

TEST(PictureCodecTest, EveryGifFrameIsCheckedBeforePixelsAreAllocated)
{
    const std::string one = EncodeGif({StripedFrame(4, 4)});
    const std::string two = EncodeGif({StripedFrame(4, 4), StripedFrame(4, 4)});
    // Two equal frames after the screen: the second descriptor begins half way through them.
    const std::size_t second = kFirstDescriptor + (two.size() - kFirstDescriptor - 1) / 2;
    struct Case
    {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // The limits are tried from both sides: one pixel over kMaxPictureSide fails by its size,
    // while the largest frame fails because at most 15 bytes follow the colour table.
    const Case cases[] = {
        {"as written", one, true},
        {"two frames as written", two, true},
        {"first frame far beyond a small screen", WithFrameSize(one, kFirstDescriptor, 65282, 65533), false},
        {"first frame one pixel too wide", WithFrameSize(one, kFirstDescriptor, kMaxPictureSide + 1, 4), false},
        {"first frame without height", WithFrameSize(one, kFirstDescriptor, 4, 0), false},
        {"second frame beyond the limit", WithFrameSize(two, second, 4, 60000), false},
        {"short file declaring the largest frame", WithFrameSize(one, kFirstDescriptor, kMaxPictureSide, kMaxPictureSide).substr(0, 40), false},
        {"no frame at all", one.substr(0, kFirstDescriptor) + ";", false},
        {"cut off inside the frame data", one.substr(0, one.size() - 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        const Bitmap picture = DecodePicture(c.bytes);
        const auto elapsed = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(picture.IsValid(), c.valid);
        // Refusals come from the headers alone: microseconds (the bound is for a loaded machine).
        if (!c.valid) {
            // A frame of 65282 x 65533 at four bytes a pixel would take about 17 GB, so allocating
            // and filling it could not stay within this bound.
            EXPECT_LT(elapsed, std::chrono::milliseconds(200));
        }
    }
}

TEST(PictureCodecTest, TheToolkitsGifDecoderNeverSeesAPicture)
{
    // The application registers every toolkit handler; a GIF handler that counts its calls
    // stands in for the toolkit's.
    struct CountingGifHandler : wxGIFHandler
    {
        // Points at a local of the test, so the handler must be unregistered before the test
        // returns.
        int* calls;
        explicit CountingGifHandler(int* counter) : calls(counter) {}
        bool LoadFile(wxImage*, wxInputStream&, bool, int) override
        {
            ++*calls;
            return false;
        }
        // Claims every stream, so even a mere search for a suitable handler is counted.
        bool DoCanRead(wxInputStream&) override
        {
            ++*calls;
            return true;
        }
    };
    EnsureHandlers();
    int calls = 0;
    // Any GIF handler already there goes first, so that the look-up by type at the end finds the
    // counting one.
    if (wxImageHandler* old = wxImage::FindHandler(wxBITMAP_TYPE_GIF))
        wxImage::RemoveHandler(old->GetName());
    // Inserted at the front of the list, where the toolkit would ask it before the others, for PNG
    // and BMP input too.
    wxImage::InsertHandler(new CountingGifHandler(&calls));
    EXPECT_TRUE(DecodePicture(EncodeGif({StripedFrame(3, 3)})).IsValid());
    EXPECT_TRUE(DecodePicture(Encode(Sample(), wxBITMAP_TYPE_PNG)).IsValid());
    EXPECT_TRUE(DecodePicture(Encode(Sample(), wxBITMAP_TYPE_BMP)).IsValid());
    // A damaged GIF must not fall back on the toolkit either.
    EXPECT_FALSE(DecodePicture(std::string("GIF89a\x02\x00\x02\x00\x80\x00\x00", 13) + "garbage").IsValid());
    EXPECT_EQ(calls, 0);
    // Removing deletes the handler and with it the pointer to calls. The checks above are EXPECT,
    // not ASSERT, so a failure still reaches this line.
    wxImage::RemoveHandler(wxImage::FindHandler(wxBITMAP_TYPE_GIF)->GetName());
}

TEST(PictureCodecTest, HeadersAreReadAsTheirDecodersReadThem)
{
    EnsureHandlers();
    const std::string jpeg = Encode(Sample(), wxBITMAP_TYPE_JPEG);
    // A frame header of 65535 x 65535 that the JPEG library reads after a marker without a
    // length (TEM) and two stray bytes, which a reader taking TEM's next bytes as a length would
    // jump over to the small frame header further on.
    std::string hidden = jpeg.substr(0, 2) + std::string("\xFF\x01\x00\x20", 4) +
                         std::string("\xFF\xC0\x00\x11\x08\xFF\xFF\xFF\xFF\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    // The zeros fill up to offset 36. A reader taking 00 20 at offset 4 as a length of 32 would
    // land there, 4 + 32, on the rest of the small picture.
    hidden += std::string(36 - hidden.size(), '\0') + jpeg.substr(2);
    // Markers without a length and fill bytes before the first segment change nothing.
    const std::string padded = jpeg.substr(0, 2) + std::string("\xFF\xFF\x01\xFF\xD3", 5) + jpeg.substr(2);
    std::string bmp = Encode(Sample(), wxBITMAP_TYPE_BMP);
    std::string topDownMost = bmp;
    // Offset 22 is the height in a BMP header, low byte first: 0x80000000 is -2147483648. A
    // negative height means rows from the top down, and this one has no positive counterpart in 32
    // bits.
    topDownMost.replace(22, 4, std::string("\x00\x00\x00\x80", 4));
    std::string png = Encode(Sample(), wxBITMAP_TYPE_PNG);
    std::string pngWithoutHeaderChunk = png;
    // The first chunk's name follows the 8-byte signature and the 4-byte length; the new name is
    // as long, so nothing else moves.
    pngWithoutHeaderChunk.replace(12, 4, "tEXt");
    // After the image data, a text chunk that declares 654 MB in a file of a few hundred bytes.
    const std::string pngLongChunk = png.substr(0, png.size() - 12) + std::string("\x27\x00\x00\x25tEXtshort", 13);
    const std::string pngWithoutEnd = png.substr(0, png.size() - 12);
    struct Case
    {
        const char* name;
        std::string bytes;
        bool peeked;
        int width, height;
        bool valid;
    };
    // Rows with a size but not valid show the difference between the calls: the header reads well,
    // and only the full decode finds the size or the later chunks unacceptable.
    const Case cases[] = {
        {"jpeg frame after a marker without a length", hidden, true, 65535, 65535, false},
        {"jpeg with fill bytes and lone markers", padded, true, 40, 20, true},
        {"jpeg cut before its frame header", jpeg.substr(0, 20), false, 0, 0, false},
        {"bmp with the most negative height", topDownMost, false, 0, 0, false},
        {"png whose first chunk is not the header", pngWithoutHeaderChunk, false, 0, 0, false},
        {"png chunk longer than the file", pngLongChunk, true, 40, 20, false},
        {"png without its end chunk", pngWithoutEnd, true, 40, 20, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int w = 0, h = 0;
        EXPECT_EQ(PeekPictureSize(c.bytes, w, h), c.peeked);
        // The sizes are compared only after a successful peek.
        if (c.peeked) {
            EXPECT_EQ(w, c.width);
            EXPECT_EQ(h, c.height);
        }
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(DecodePicture(c.bytes).IsValid(), c.valid);
        if (!c.valid) {
            EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
        }
    }
}

TEST(VectorSurfaceTest, RecordingReplaysIntoABitmapAndFiles)
{
    auto recording = VectorSurface::Create(VectorSurface::Kind::Recording, 100, 50);
    ASSERT_TRUE(recording);
    recording->Context().FillSolidRect(RectI{10, 10, 30, 20}, 0x0000FF);
    ASSERT_TRUE(recording->Finish());
    // Scale 2 turns 100 units into 200 pixels. Pixel (40, 30) is point (20, 15), inside the
    // rectangle; (70, 30) is (35, 15), right of its edge at 30, and shows the white background.
    Bitmap bitmap = recording->Render(2.0);
    EXPECT_EQ(bitmap.Width(), 200);
    EXPECT_EQ(bitmap.PixelAt(40, 30), 0x0000FFu);
    EXPECT_EQ(bitmap.PixelAt(70, 30), 0xFFFFFFu);
    // A path that cannot be written gives false, and the recording itself is not at fault: it has
    // just been rendered.
    EXPECT_FALSE(recording->ReplayToFile(VectorSurface::Kind::Svg, "/nonexistent/dir/out.svg"));
    EXPECT_FALSE(VectorSurface::Create(VectorSurface::Kind::Pdf, 100, 50));  // a file needs a path
    // A surface without width is refused with a null result.
    EXPECT_FALSE(VectorSurface::Create(VectorSurface::Kind::Recording, 0, 50));
}
