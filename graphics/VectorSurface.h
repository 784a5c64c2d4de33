#pragma once

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"

#include <memory>
#include <string>

namespace tvplatform {

// A drawing that is kept as vector graphics: a PDF or SVG file, or a recording that can be
// replayed into either or into a bitmap. Its context works in points (72 per inch).
class VectorSurface
{
public:
    enum class Kind { Pdf, Svg, Recording };

    // Sizes in points; for files the path names the file to write. Null when the surface
    // cannot be made.
    static std::unique_ptr<VectorSurface> Create(Kind kind, double widthPoints, double heightPoints,
                                                 const std::string& path = {});
    ~VectorSurface();
    VectorSurface(const VectorSurface&) = delete;
    VectorSurface& operator=(const VectorSurface&) = delete;

    DeviceContext& Context() { return *m_dc; }
    // Ends the drawing and writes a file surface; false when drawing or writing failed.
    bool Finish();

    // Recording only: the drawing replayed into a file, or into a bitmap at a scale of device
    // pixels per point.
    bool ReplayToFile(Kind kind, const std::string& path) const;
    Bitmap Render(double pixelsPerPoint) const;

private:
    VectorSurface() = default;

    Kind m_kind = Kind::Recording;
    double m_width = 0;
    double m_height = 0;
    cairo_surface_t* m_surface = nullptr;
    std::unique_ptr<DeviceContext> m_dc;
    bool m_finished = false;
};

} // namespace tvplatform
