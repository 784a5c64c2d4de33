#include "pictures/PictureCodec.h"

#include "pictures/GifPicture.h"
#include "platform/FileBytes.h"

#include <cairo.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <mutex>

namespace tvplatform {
namespace {

std::uint32_t BigEndian(const std::string& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

std::uint32_t LittleEndian(const std::string& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Walks the markers as the JPEG library reads them up to its frame header: bytes other than
// 0xFF between markers are passed over, fill bytes 0xFF are swallowed, the markers without a
// length (RSTn, TEM) stand alone. A second start of image, a scan or the end before any frame
// header, a marker the library does not know and a length below 2 end the walk with false, so
// the size found is always the one the library will use.
bool PeekJpegSize(const std::string& b, int& width, int& height)
{
    const std::size_t n = b.size();
    std::size_t at = 2;
    for (;;) {
        while (at < n && static_cast<unsigned char>(b[at]) != 0xFF)
            ++at;
        while (at < n && static_cast<unsigned char>(b[at]) == 0xFF)
            ++at;
        if (at >= n)
            return false;
        const unsigned marker = static_cast<unsigned char>(b[at++]);
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xCC;
        const bool known = frame || marker == 0xC4 || marker == 0xCC || (marker >= 0xDB && marker <= 0xDD) ||
                           (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE;
        if (!known || at + 2 > n)
            return false;
        const std::uint32_t length = BigEndian(b, at, 2);
        if (frame) {
            if (at + 7 > n)
                return false;
            height = static_cast<int>(BigEndian(b, at + 3, 2));
            width = static_cast<int>(BigEndian(b, at + 5, 2));
            return true;
        }
        if (length < 2)
            return false;
        at += length;
    }
}

// Whether the chunks of a PNG, up to its end chunk, lie within the bytes. The toolkit's PNG
// reader does not report a short read, so a chunk that declares more bytes than there are
// would have the PNG library skip and checksum up to 2 GB that are not there.
bool PngChunksWithin(const std::string& b)
{
    std::size_t at = 8;
    while (at + 12 <= b.size()) {
        const std::size_t length = BigEndian(b, at, 4);
        if (length > b.size() - at - 12)
            return false;
        const bool end = b.compare(at + 4, 4, "IEND") == 0;
        at += 12 + length;
        if (end)
            return true;
    }
    return false;
}

// Without an application nobody frees wxImage's handlers: they go when the library unloads.
struct HandlerCleanup
{
    ~HandlerCleanup() { wxImage::CleanUpHandlers(); }
};
const HandlerCleanup theHandlerCleanup;

// wxImage's handlers of the formats it decodes here, registered once; BMP is not among the
// defaults without an application.
void EnsureHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_BMP))
            wxImage::AddHandler(new wxBMPHandler);
    });
}

int ResolutionOf(const wxImage& image)
{
    if (!image.HasOption(wxIMAGE_OPTION_RESOLUTIONX))
        return 96;
    int value = image.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONX);
    int unit = image.HasOption(wxIMAGE_OPTION_RESOLUTIONUNIT) ? image.GetOptionInt(wxIMAGE_OPTION_RESOLUTIONUNIT)
                                                                : wxIMAGE_RESOLUTION_INCHES;
    if (unit == wxIMAGE_RESOLUTION_CM)
        value = static_cast<int>(value * 2.54 + 0.5);
    return value > 0 ? value : 96;
}

} // namespace

bool PeekPictureSize(const std::string& b, int& width, int& height)
{
    // The PNG library takes the size from the header chunk, which must come first.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0 && b.compare(12, 4, "IHDR") == 0) {
        width = static_cast<int>(BigEndian(b, 16, 4));
        height = static_cast<int>(BigEndian(b, 20, 4));
        return true;
    }
    if (b.size() >= 10 && IsGifPicture(b)) {
        width = static_cast<int>(LittleEndian(b, 6, 2));
        height = static_cast<int>(LittleEndian(b, 8, 2));
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        // A negative height marks rows stored top down; the most negative one has no size.
        const auto w = static_cast<std::int32_t>(LittleEndian(b, 18, 4));
        const auto h = static_cast<std::int32_t>(LittleEndian(b, 22, 4));
        if (h == INT32_MIN)
            return false;
        width = w;
        height = h < 0 ? -h : h;
        return true;
    }
    if (b.size() >= 4 && static_cast<unsigned char>(b[0]) == 0xFF && static_cast<unsigned char>(b[1]) == 0xD8)
        return PeekJpegSize(b, width, height);
    return false;
}

Bitmap DecodePicture(const std::string& bytes)
{
    int width = 0, height = 0;
    // The header decides before anything is allocated, so an oversized picture costs nothing.
    if (!PeekPictureSize(bytes, width, height) || width <= 0 || height <= 0 || width > kMaxPictureSide ||
        height > kMaxPictureSide)
        return Bitmap();
    // GIF pictures go to giflib, which checks every frame first; the toolkit's own GIF decoder
    // never sees them. The other formats go to the toolkit's handler of the format the header
    // names, and to no other.
    if (IsGifPicture(bytes))
        return DecodeGifPicture(bytes, kMaxPictureSide);
    const unsigned lead = static_cast<unsigned char>(bytes[0]);
    const wxBitmapType type = lead == 0x89 ? wxBITMAP_TYPE_PNG : lead == 'B' ? wxBITMAP_TYPE_BMP : wxBITMAP_TYPE_JPEG;
    if (type == wxBITMAP_TYPE_PNG && !PngChunksWithin(bytes))
        return Bitmap();
    EnsureHandlers();
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    if (!image.LoadFile(in, type) || !image.IsOk() || image.GetWidth() != width || image.GetHeight() != height)
        return Bitmap();
    Bitmap bitmap(image.GetWidth(), image.GetHeight());
    cairo_surface_t* surface = bitmap.Surface();
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return Bitmap();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int y = 0; y < image.GetHeight(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.GetWidth(); ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x);
            unsigned a = alpha ? alpha[i] : 255;
            if (!alpha && image.HasMask() && rgb[3 * i] == image.GetMaskRed() &&
                rgb[3 * i + 1] == image.GetMaskGreen() && rgb[3 * i + 2] == image.GetMaskBlue())
                a = 0;
            auto pre = [a](unsigned c) { return (c * a + 127) / 255; };
            row[x] = (a << 24) | (pre(rgb[3 * i]) << 16) | (pre(rgb[3 * i + 1]) << 8) | pre(rgb[3 * i + 2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    bitmap.SetDotsPerInch(ResolutionOf(image));
    return bitmap;
}

Bitmap LoadPictureFile(const std::string& path)
{
    std::string bytes;
    if (ReadFileBytes(path, bytes))
        return Bitmap();
    return DecodePicture(bytes);
}

} // namespace tvplatform
