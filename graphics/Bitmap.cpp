/*
 * Keeps a picture in a cairo ARGB32 image surface, gives direct access to its pixels, turns it
 * into PNG and back, and holds a table of pictures by number. Each bitmap owns its surface; a null
 * surface is the invalid state, in which sizes are 0, saving fails and drawing does nothing. PNG
 * data from a file or from memory ends in AdoptSurface, which redraws it as ARGB32, so pixel
 * access can count on four bytes per pixel. The icon table is shared by the whole process and
 * holds copies.
 */
#include "graphics/Bitmap.h"

#include <cairo.h>

#include <cstring>
#include <map>
#include <memory>

namespace tvplatform {

Bitmap::Bitmap(int width, int height)
{
    // A zero or negative size leaves the surface null, which makes the bitmap invalid.
    if (width > 0 && height > 0)
        m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

Bitmap::~Bitmap()
{
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

Bitmap::Bitmap(const Bitmap& other) : m_dpi(other.m_dpi)
{
    if (!other.m_surface)
        return;
    m_surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, other.Width(), other.Height());
    cairo_t* cr = cairo_create(m_surface);
    // SOURCE carries the pixels over as they are, alpha included, instead of blending them.
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr, other.m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

Bitmap& Bitmap::operator=(const Bitmap& other)
{
    if (this != &other) {
        // The copy is made first and then moved in, so the move assignment is the one place that
        // releases the old surface.
        Bitmap copy(other);
        *this = std::move(copy);
    }
    return *this;
}

Bitmap::Bitmap(Bitmap&& other) noexcept : m_surface(other.m_surface), m_dpi(other.m_dpi)
{
    other.m_surface = nullptr;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept
{
    if (this != &other) {
        if (m_surface)
            cairo_surface_destroy(m_surface);
        m_surface = other.m_surface;
        m_dpi = other.m_dpi;
        // The source gives up its pointer, or its destructor would destroy the surface a second
        // time.
        other.m_surface = nullptr;
    }
    return *this;
}

int Bitmap::Width() const
{
    return m_surface ? cairo_image_surface_get_width(m_surface) : 0;
}

int Bitmap::Height() const
{
    return m_surface ? cairo_image_surface_get_height(m_surface) : 0;
}

void Bitmap::Fill(ColorValue color)
{
    if (!m_surface)
        return;
    cairo_t* cr = cairo_create(m_surface);
    cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgb(cr, RedOf(color) / 255.0, GreenOf(color) / 255.0, BlueOf(color) / 255.0);
    cairo_paint(cr);
    cairo_destroy(cr);
}

ColorValue Bitmap::PixelAt(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    // cairo may still hold drawing back, so it is flushed before the memory is read. A pixel is a
    // 32-bit word in the machine's byte order, hence the copy into an integer and the shifts.
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    int stride = cairo_image_surface_get_stride(m_surface);
    std::uint32_t argb;
    std::memcpy(&argb, data + y * stride + x * 4, 4);
    int a = (argb >> 24) & 0xFF;
    // Channels are stored multiplied by alpha, and this divides it out: with alpha 128 a stored 64
    // gives 64 * 255 / 128 = 127. Alpha 0 keeps no colour and gives 0.
    auto un = [a](int v) { return a == 0 ? 0 : std::min(255, v * 255 / a); };
    return MakeColor(un((argb >> 16) & 0xFF), un((argb >> 8) & 0xFF), un(argb & 0xFF));
}

int Bitmap::AlphaAt(int x, int y) const
{
    if (!m_surface || x < 0 || y < 0 || x >= Width() || y >= Height())
        return 0;
    cairo_surface_flush(m_surface);
    const unsigned char* data = cairo_image_surface_get_data(m_surface);
    std::uint32_t argb;
    std::memcpy(&argb, data + y * cairo_image_surface_get_stride(m_surface) + x * 4, 4);
    return static_cast<int>((argb >> 24) & 0xFF);
}

void Bitmap::SetPixel(int x, int y, ColorValue color)
{
    if (!m_surface || x < 0 || y < 0 || x >= Width() || y >= Height())
        return;
    cairo_surface_flush(m_surface);
    unsigned char* data = cairo_image_surface_get_data(m_surface);
    // The pixel is written opaque, where premultiplied and plain colour are the same, so no
    // channel is scaled.
    std::uint32_t argb = 0xFF000000u | (static_cast<std::uint32_t>(RedOf(color)) << 16) |
                         (static_cast<std::uint32_t>(GreenOf(color)) << 8) | static_cast<std::uint32_t>(BlueOf(color));
    std::memcpy(data + y * cairo_image_surface_get_stride(m_surface) + x * 4, &argb, 4);
    // Tells cairo that the memory was changed directly, so that it drops what it may have cached
    // of the surface.
    cairo_surface_mark_dirty(m_surface);
}

bool Bitmap::SavePng(const std::string& path) const
{
    return m_surface && cairo_surface_write_to_png(m_surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

namespace {

// Takes ownership of the surface and releases it on every way out. A loaded PNG may have another
// pixel format than ARGB32, so it is redrawn rather than kept. A surface in error gives an invalid
// bitmap.
Bitmap AdoptSurface(cairo_surface_t* surface)
{
    Bitmap result;
    if (!surface || cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        if (surface)
            cairo_surface_destroy(surface);
        return result;
    }
    Bitmap copy(cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface));
    if (copy.IsValid()) {
        cairo_t* cr = cairo_create(copy.Surface());
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, surface, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
    }
    cairo_surface_destroy(surface);
    return copy;
}

struct ReadCursor
{
    const std::string* bytes;
    size_t pos;
};

cairo_status_t ReadBytes(void* closure, unsigned char* data, unsigned int length)
{
    auto* cursor = static_cast<ReadCursor*>(closure);
    // Input that ends too early is an error, never a partial read.
    if (cursor->pos + length > cursor->bytes->size())
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor->bytes->data() + cursor->pos, length);
    cursor->pos += length;
    return CAIRO_STATUS_SUCCESS;
}

cairo_status_t WriteBytes(void* closure, const unsigned char* data, unsigned int length)
{
    static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
    return CAIRO_STATUS_SUCCESS;
}

} // namespace

Bitmap Bitmap::LoadPng(const std::string& path)
{
    return AdoptSurface(cairo_image_surface_create_from_png(path.c_str()));
}

bool Bitmap::EncodePng(std::string& bytes) const
{
    // WriteBytes appends piece by piece, so the string has to start empty.
    bytes.clear();
    return m_surface && cairo_surface_write_to_png_stream(m_surface, WriteBytes, &bytes) == CAIRO_STATUS_SUCCESS;
}

Bitmap Bitmap::DecodePng(const std::string& bytes)
{
    ReadCursor cursor{&bytes, 0};
    return AdoptSurface(cairo_image_surface_create_from_png_stream(ReadBytes, &cursor));
}

namespace {
std::map<int, Bitmap>& Icons()
{
    static std::map<int, Bitmap> icons;
    return icons;
}
} // namespace

void RegisterIcon(int number, const Bitmap& icon)
{
    Icons()[number] = icon;
}

void ClearIcons()
{
    Icons().clear();
}

const Bitmap* FindIcon(int number)
{
    auto it = Icons().find(number);
    // The pointer leads into the map and stays good while other numbers are registered; ClearIcons
    // ends it.
    return it == Icons().end() ? nullptr : &it->second;
}

} // namespace tvplatform
