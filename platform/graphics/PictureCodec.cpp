/*
 * Turns the bytes of a PNG, GIF, BMP or JPEG picture into a cairo-backed Bitmap. The size is read
 * straight from the header bytes first, and wxImage decodes the whole picture only when that size
 * is within the limit; its pixels are then copied, premultiplied, into the bitmap's surface. A
 * file that can't be read, an unknown format, an excessive size and a failed decode all give a
 * default-constructed Bitmap.
 */
#include "platform/graphics/PictureCodec.h"

#include "platform/core/FileBytes.h"

#include <cairo.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <cstdint>
#include <mutex>

namespace tvplatform {
namespace {

// The caller makes sure that at + bytes stays within the string. The cast to unsigned char keeps
// bytes above 0x7F from sign-extending over the higher bits. The bytes 01 2C give 300.
std::uint32_t BigEndian(const std::string& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = 0; i < bytes; ++i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Runs from the last byte down, so that byte ends up highest: 2C 01 gives 300.
std::uint32_t LittleEndian(const std::string& b, size_t at, int bytes)
{
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

bool PeekJpegSize(const std::string& b, int& width, int& height)
{
    size_t at = 2;
    // The furthest read below is at + 8, so this bound covers the whole loop body.
    while (at + 9 < b.size()) {
        if (static_cast<unsigned char>(b[at]) != 0xFF)
            return false;
        unsigned marker = static_cast<unsigned char>(b[at + 1]);
        // Extra 0xFF bytes may pad the space before a marker; they are stepped over one at a time.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        std::uint32_t length = BigEndian(b, at + 2, 2);
        // C0 to CF are the frame headers that carry the size, except C4 (Huffman tables), C8
        // (reserved) and CC (arithmetic coding conditions).
        bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // One precision byte follows the length, and the height comes before the width.
            height = static_cast<int>(BigEndian(b, at + 5, 2));
            width = static_cast<int>(BigEndian(b, at + 7, 2));
            return true;
        }
        // The length counts its own two bytes, so a smaller value is malformed.
        if (length < 2)
            return false;
        // The marker's two bytes are not in the length: a length of 16 moves on by 18.
        at += 2 + length;
    }
    return false;
}

// Without an application nobody frees wxImage's handlers: they go when the library unloads.
struct HandlerCleanup
{
    ~HandlerCleanup() { wxImage::CleanUpHandlers(); }
};
const HandlerCleanup theHandlerCleanup;

// wxImage's handlers, registered once; BMP is not among the defaults without an application.
void EnsureHandlers()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // A handler that the application has already registered is kept. AddHandler takes
        // ownership of the new ones.
        if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
            wxImage::AddHandler(new wxPNGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_JPEG))
            wxImage::AddHandler(new wxJPEGHandler);
        if (!wxImage::FindHandler(wxBITMAP_TYPE_GIF))
            wxImage::AddHandler(new wxGIFHandler);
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
    // Dots per centimetre become dots per inch, rounded: 38 gives 97.
    if (unit == wxIMAGE_RESOLUTION_CM)
        value = static_cast<int>(value * 2.54 + 0.5);
    return value > 0 ? value : 96;
}

} // namespace

bool PeekPictureSize(const std::string& b, int& width, int& height)
{
    // The signature takes 8 bytes and the first chunk's length and type 8 more, so the width
    // starts at 16.
    if (b.size() >= 24 && b.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0) {
        width = static_cast<int>(BigEndian(b, 16, 4));
        height = static_cast<int>(BigEndian(b, 20, 4));
        return true;
    }
    if (b.size() >= 10 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0)) {
        width = static_cast<int>(LittleEndian(b, 6, 2));
        height = static_cast<int>(LittleEndian(b, 8, 2));
        return true;
    }
    if (b.size() >= 26 && b.compare(0, 2, "BM") == 0) {
        width = static_cast<std::int32_t>(LittleEndian(b, 18, 4));
        height = static_cast<std::int32_t>(LittleEndian(b, 22, 4));
        // A negative height marks rows stored from the top down; only the magnitude is the size.
        if (height < 0)
            height = -height;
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
    EnsureHandlers();
    // Silences wxWidgets' log messages while in scope, so a failed decode shows only in the
    // result.
    wxLogNull quiet;
    wxMemoryInputStream in(bytes.data(), bytes.size());
    wxImage image;
    // The size is checked again because the decoded image need not match what the header
    // announced.
    if (!image.LoadFile(in, wxBITMAP_TYPE_ANY) || !image.IsOk() || image.GetWidth() > kMaxPictureSide ||
        image.GetHeight() > kMaxPictureSide)
        return Bitmap();
    Bitmap bitmap(image.GetWidth(), image.GetHeight());
    cairo_surface_t* surface = bitmap.Surface();
    // Cairo wants a flush before its pixels are written directly and mark_dirty afterwards.
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    int stride = cairo_image_surface_get_stride(surface);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (int y = 0; y < image.GetHeight(); ++y) {
        // Rows are stepped by cairo's stride in bytes, which may be more than four times the
        // width.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.GetWidth(); ++x) {
            size_t i = static_cast<size_t>(y) * static_cast<size_t>(image.GetWidth()) + static_cast<size_t>(x);
            unsigned a = alpha ? alpha[i] : 255;
            // The mask colour counts only when there is no alpha channel; pixels that match it
            // become fully transparent.
            if (!alpha && image.HasMask() && rgb[3 * i] == image.GetMaskRed() &&
                rgb[3 * i + 1] == image.GetMaskGreen() && rgb[3 * i + 2] == image.GetMaskBlue())
                a = 0;
            // Premultiplies and rounds to the nearest value: c = 200 with a = 128 gives 25727 /
            // 255 = 100.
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
    // A true result here means that the read failed.
    if (ReadFileBytes(path, bytes))
        return Bitmap();
    return DecodePicture(bytes);
}

} // namespace tvplatform
