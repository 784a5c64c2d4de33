#pragma once

#include "platform/GdiTypes.h"

#include <string>

typedef struct _cairo_surface cairo_surface_t;

namespace tvplatform {

// A 32-bit image in memory (premultiplied ARGB), the target of off-screen drawing and the
// form pictures and icons take. Copyable; copies share nothing.
class Bitmap
{
public:
    Bitmap() = default;
    Bitmap(int width, int height);
    ~Bitmap();
    Bitmap(const Bitmap& other);
    Bitmap& operator=(const Bitmap& other);
    Bitmap(Bitmap&& other) noexcept;
    Bitmap& operator=(Bitmap&& other) noexcept;

    bool IsValid() const { return m_surface != nullptr; }
    int Width() const;
    int Height() const;
    // Resolution in dots per inch that the picture declares (96 unless set).
    int DotsPerInch() const { return m_dpi; }
    void SetDotsPerInch(int dpi) { m_dpi = dpi; }

    void Fill(ColorValue color);
    // The colour of a pixel (alpha dropped); 0 outside the image.
    ColorValue PixelAt(int x, int y) const;
    int AlphaAt(int x, int y) const;
    void SetPixel(int x, int y, ColorValue color);

    // Writes a PNG file; false on failure.
    bool SavePng(const std::string& path) const;
    // Reads a PNG file; an invalid bitmap on failure.
    static Bitmap LoadPng(const std::string& path);
    // PNG bytes in memory and back.
    bool EncodePng(std::string& bytes) const;
    static Bitmap DecodePng(const std::string& bytes);

    cairo_surface_t* Surface() const { return m_surface; }

private:
    cairo_surface_t* m_surface = nullptr;
    int m_dpi = 96;
};

// Icons that the program registers by number at start-up for the chart cells that show them.
// Icons are 32 × 32.
constexpr int kIconSize = 32;
void RegisterIcon(int number, const Bitmap& icon);
void ClearIcons();
// The registered icon, or null.
const Bitmap* FindIcon(int number);

} // namespace tvplatform
