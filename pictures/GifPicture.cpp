#include "pictures/GifPicture.h"

#include <cairo.h>
#include <gif_lib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace tvplatform {
namespace {

unsigned ByteAt(const std::string& b, std::size_t at) { return static_cast<unsigned char>(b[at]); }
unsigned Word16At(const std::string& b, std::size_t at) { return ByteAt(b, at) | (ByteAt(b, at + 1) << 8); }

// Bytes of a colour table announced by a packed field (its top bit and low three bits).
std::size_t ColourTableBytes(unsigned packed) { return (packed & 0x80) ? 3u << ((packed & 7) + 1) : 0; }

struct MemorySource
{
    const std::string& bytes;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int count)
{
    auto* source = static_cast<MemorySource*>(gif->UserData);
    if (count <= 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(count), source->bytes.size() - source->at);
    std::memcpy(out, source->bytes.data() + source->at, n);
    source->at += n;
    return static_cast<int>(n);
}

struct GifCloser
{
    void operator()(GifFileType* gif) const
    {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Reads the records up to the first image descriptor, keeping the transparent colour index of
// a graphic control block on the way; false when the records break off or there is no image.
bool ReadToFirstImage(GifFileType* gif, int& transparent)
{
    for (;;) {
        GifRecordType type = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR)
            return false;
        if (type == IMAGE_DESC_RECORD_TYPE)
            return DGifGetImageDesc(gif) != GIF_ERROR;
        if (type != EXTENSION_RECORD_TYPE)
            return false;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
            return false;
        GraphicsControlBlock control;
        if (code == GRAPHICS_EXT_FUNC_CODE && block && DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
            transparent = control.TransparentColor;
        while (block) {
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
                return false;
        }
    }
}

// The picture rows in the order an interlaced frame stores them.
std::vector<int> InterlacedRowOrder(int height)
{
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(height));
    const int passes[4][2] = {{0, 8}, {4, 8}, {2, 4}, {1, 2}};
    for (const auto& pass : passes)
        for (int y = pass[0]; y < height; y += pass[1])
            order.push_back(y);
    return order;
}

} // namespace

bool IsGifPicture(const std::string& b)
{
    return b.size() >= 6 && (b.compare(0, 6, "GIF87a") == 0 || b.compare(0, 6, "GIF89a") == 0);
}

bool GifFramesWithin(const std::string& b, int maxSide)
{
    auto within = [maxSide](unsigned width, unsigned height) {
        return width >= 1 && height >= 1 && width <= static_cast<unsigned>(maxSide) &&
               height <= static_cast<unsigned>(maxSide);
    };
    if (!IsGifPicture(b) || b.size() < 13 || !within(Word16At(b, 6), Word16At(b, 8)))
        return false;
    const std::size_t n = b.size();
    std::size_t at = 13 + ColourTableBytes(ByteAt(b, 10));
    // Data sub-blocks (a size byte, then that many bytes) up to the empty one; false when the
    // bytes end first.
    auto skipSubBlocks = [&] {
        while (at < n) {
            const unsigned size = ByteAt(b, at);
            at += 1 + size;
            if (size == 0)
                return true;
        }
        return false;
    };
    // The walk ends at the trailer, at the end of the bytes or at a record it does not know:
    // the decoder reads no further than its first frame and judges what lies before it.
    while (at < n) {
        const unsigned record = ByteAt(b, at);
        if (record == 0x21) {
            at += 2;
            if (!skipSubBlocks())
                break;
        } else if (record == 0x2C) {
            if (at + 10 > n)
                break;
            if (!within(Word16At(b, at + 5), Word16At(b, at + 7)))
                return false;
            at += 10 + ColourTableBytes(ByteAt(b, at + 9)) + 1; // the descriptor, its table, the code size
            if (!skipSubBlocks())
                break;
        } else {
            break;
        }
    }
    return true;
}

Bitmap DecodeGifPicture(const std::string& bytes, int maxSide)
{
    if (!GifFramesWithin(bytes, maxSide))
        return Bitmap();
    MemorySource source{bytes};
    int error = 0;
    std::unique_ptr<GifFileType, GifCloser> gif(DGifOpen(&source, &ReadFromMemory, &error));
    int transparent = NO_TRANSPARENT_COLOR;
    if (!gif || !ReadToFirstImage(gif.get(), transparent))
        return Bitmap();
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    // The walk above checked this frame already; the decoder's own reading of it must agree.
    if (frame.Width < 1 || frame.Height < 1 || frame.Width > maxSide || frame.Height > maxSide || !colours ||
        colours->ColorCount <= 0)
        return Bitmap();
    const auto width = static_cast<std::size_t>(frame.Width);
    // Colour indices of the rows in the order they arrive; the buffer grows with them.
    std::vector<GifPixelType> rows;
    for (int row = 0; row < frame.Height; ++row) {
        rows.resize(rows.size() + width);
        if (DGifGetLine(gif.get(), rows.data() + rows.size() - width, frame.Width) == GIF_ERROR)
            return Bitmap();
    }

    Bitmap bitmap(frame.Width, frame.Height);
    cairo_surface_t* surface = bitmap.Surface();
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        return Bitmap();
    cairo_surface_flush(surface);
    unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    const std::vector<int> order = frame.Interlace ? InterlacedRowOrder(frame.Height) : std::vector<int>();
    for (int k = 0; k < frame.Height; ++k) {
        const int y = frame.Interlace ? order[static_cast<std::size_t>(k)] : k;
        auto* out = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const GifPixelType* in = rows.data() + static_cast<std::size_t>(k) * width;
        for (std::size_t x = 0; x < width; ++x) {
            const int index = in[x];
            if (index == transparent) {
                out[x] = 0;
            } else if (index < colours->ColorCount) {
                const GifColorType& c = colours->Colors[index];
                out[x] = 0xFF000000u | (std::uint32_t{c.Red} << 16) | (std::uint32_t{c.Green} << 8) | c.Blue;
            } else {
                out[x] = 0xFF000000u; // an index past the colour table: black
            }
        }
    }
    cairo_surface_mark_dirty(surface);
    return bitmap;
}

} // namespace tvplatform
