/*
 * Wraps one cairo surface and the device context that draws on it. Create makes both, callers draw
 * through the context, and Finish drops the context and, for a file, completes the output. A
 * recording stays open after Finish, so ReplayToFile and Render can paint it onto another surface.
 */
#include "graphics/VectorSurface.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <cmath>

namespace tvplatform {
namespace {

cairo_surface_t* MakeFileSurface(VectorSurface::Kind kind, const std::string& path, double w, double h)
{
    if (kind == VectorSurface::Kind::Pdf)
        return cairo_pdf_surface_create(path.c_str(), w, h);
    if (kind == VectorSurface::Kind::Svg)
        return cairo_svg_surface_create(path.c_str(), w, h);
    cairo_rectangle_t extents{0, 0, w, h};
    return cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents);
}

// Cairo reports a failed creation through a surface in an error state, so a non-null pointer alone
// proves nothing. Such a surface is still destroyed by the callers.
bool SurfaceOk(cairo_surface_t* surface)
{
    return surface && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS;
}

} // namespace

std::unique_ptr<VectorSurface> VectorSurface::Create(Kind kind, double widthPoints, double heightPoints,
                                                     const std::string& path)
{
    if (widthPoints <= 0 || heightPoints <= 0 || (kind != Kind::Recording && path.empty()))
        return nullptr;
    cairo_surface_t* surface = MakeFileSurface(kind, path, widthPoints, heightPoints);
    if (!SurfaceOk(surface)) {
        if (surface)
            cairo_surface_destroy(surface);
        return nullptr;
    }
    std::unique_ptr<VectorSurface> result(new VectorSurface());
    result->m_kind = kind;
    result->m_width = widthPoints;
    result->m_height = heightPoints;
    result->m_surface = surface;
    // At 72 dots per inch one device unit is one point. The context's whole-number size is rounded
    // up, so 595.3 points become 596.
    result->m_dc = std::make_unique<DeviceContext>(surface, static_cast<int>(std::ceil(widthPoints)),
                                                   static_cast<int>(std::ceil(heightPoints)), 72);
    return result;
}

VectorSurface::~VectorSurface()
{
    // The context draws on the surface, so it goes first.
    m_dc.reset();
    if (m_surface)
        cairo_surface_destroy(m_surface);
}

bool VectorSurface::Finish()
{
    if (!m_finished) {
        // The drawing status belongs to the cairo context and must be read before the reset below
        // releases it.
        cairo_status_t drawing = cairo_status(m_dc->Cairo());
        m_dc.reset();
        if (m_kind != Kind::Recording)
            cairo_surface_finish(m_surface);
        m_finished = true;
        if (drawing != CAIRO_STATUS_SUCCESS)
            return false;
    }
    return SurfaceOk(m_surface);
}

bool VectorSurface::ReplayToFile(Kind kind, const std::string& path) const
{
    if (m_kind != Kind::Recording || kind == Kind::Recording)
        return false;
    cairo_surface_t* target = MakeFileSurface(kind, path, m_width, m_height);
    if (!SurfaceOk(target)) {
        if (target)
            cairo_surface_destroy(target);
        return false;
    }
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    // Finishing writes the remaining output, so write errors show in the surface status only after
    // this call.
    cairo_surface_finish(target);
    ok = ok && SurfaceOk(target);
    cairo_surface_destroy(target);
    return ok;
}

Bitmap VectorSurface::Render(double pixelsPerPoint) const
{
    if (m_kind != Kind::Recording || pixelsPerPoint <= 0)
        return Bitmap();
    Bitmap bitmap(static_cast<int>(std::ceil(m_width * pixelsPerPoint)),
                  static_cast<int>(std::ceil(m_height * pixelsPerPoint)));
    // A recording has alpha and leaves undrawn parts transparent, so white paper is laid down
    // first.
    bitmap.Fill(0xFFFFFF);
    cairo_t* cr = cairo_create(bitmap.Surface());
    cairo_scale(cr, pixelsPerPoint, pixelsPerPoint);
    cairo_set_source_surface(cr, m_surface, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(bitmap.Surface());
    return bitmap;
}

} // namespace tvplatform
