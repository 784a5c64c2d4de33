/*
 * Passes text, clipping and coordinate calls straight to the given device context, and builds
 * whole pictures by calling back a paint function. Both picture methods make a target, map the
 * logical rectangle onto all of it, lay down the background and run the callback. A result is
 * handed out only when those steps succeed; otherwise the caller gets false or null. Nothing is
 * kept between calls.
 */
#include "graphics/GraphicsDrawingServices.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/Font.h"
#include "graphics/ScreenContext.h"
#include "graphics/VectorSurface.h"

#include <cmath>

namespace tvplatform {
namespace {

// Every pixel black or white by its brightness, as a one-bit bitmap would hold it.
void MakeMonochrome(Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const ColorValue c = bitmap.PixelAt(x, y);
            // The weights add up to 1000, so 8-bit channels give 0 to 255. Pure green gives 149
            // and turns white, pure red gives 76 and turns black.
            const int brightness = (RedOf(c) * 299 + GreenOf(c) * 587 + BlueOf(c) * 114) / 1000;
            bitmap.SetPixel(x, y, brightness >= 128 ? 0xFFFFFF : 0);
        }
    }
}

// Maps the logical rectangle onto a device area of the given size.
void MapRect(DeviceContext& dc, const RectI& logical, int width, int height)
{
    // Anisotropic lets each axis scale on its own, so the rectangle fills the area even when the
    // proportions differ: 200 × 100 onto 400 × 300 scales x by 2 and y by 3.
    dc.SetMapMode(MapMode::Anisotropic);
    dc.SetWindowOrg(logical.left, logical.top);
    dc.SetWindowExt(logical.right - logical.left, logical.bottom - logical.top);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(width, height);
}

VectorSurface::Kind SurfaceKind(VectorPictureKind kind)
{
    switch (kind) {
    case VectorPictureKind::Pdf:
        return VectorSurface::Kind::Pdf;
    case VectorPictureKind::Svg:
        return VectorSurface::Kind::Svg;
    case VectorPictureKind::Recording:
        break;
    }
    return VectorSurface::Kind::Recording;
}

} // namespace

bool GraphicsDrawingServices::ScreenResolution(int& dpiX, int& dpiY)
{
    const auto screen = CreateScreenContext();
    // Without a screen context both outputs stay untouched, so values the caller set beforehand
    // survive.
    if (!screen)
        return false;
    dpiX = screen->PixelsPerInchX();
    dpiY = screen->PixelsPerInchY();
    return true;
}

std::shared_ptr<const Font> GraphicsDrawingServices::CreateFont(const LogFontRecord& record)
{
    return std::make_shared<const Font>(record);
}

const Font* GraphicsDrawingServices::SelectFont(DeviceContext& dc, const Font* font) { return dc.SelectFont(font); }
TextMetricsInfo GraphicsDrawingServices::GetTextMetrics(const DeviceContext& dc) { return dc.GetTextMetrics(); }
SizeI GraphicsDrawingServices::GetTextExtent(const DeviceContext& dc, const std::string& text)
{
    return dc.GetTextExtent(text);
}
void GraphicsDrawingServices::ExtTextOut(DeviceContext& dc, int x, int y, unsigned options, const RectI* clip,
                                         const std::string& text)
{
    dc.ExtTextOut(x, y, options, clip, text);
}
unsigned GraphicsDrawingServices::TextAlign(const DeviceContext& dc) { return dc.TextAlign(); }
void GraphicsDrawingServices::SetTextAlign(DeviceContext& dc, unsigned align) { dc.SetTextAlign(align); }
void GraphicsDrawingServices::SetBkTransparent(DeviceContext& dc, bool transparent) { dc.SetBkTransparent(transparent); }
int GraphicsDrawingServices::Save(DeviceContext& dc) { return dc.Save(); }
void GraphicsDrawingServices::Restore(DeviceContext& dc, int level) { dc.Restore(level); }
void GraphicsDrawingServices::IntersectClip(DeviceContext& dc, const RectI& logical) { dc.IntersectClip(logical); }
RectI GraphicsDrawingServices::WindowRect(const DeviceContext& dc) { return dc.WindowRect(); }
PointI GraphicsDrawingServices::WindowOrg(const DeviceContext& dc) { return dc.WindowOrg(); }
void GraphicsDrawingServices::SetWindowOrg(DeviceContext& dc, int x, int y) { dc.SetWindowOrg(x, y); }
PointI GraphicsDrawingServices::LogicalToDevice(const DeviceContext& dc, PointI logical)
{
    return dc.LogicalToDevice(logical);
}

bool GraphicsDrawingServices::PaintPicture(Bitmap& picture, int width, int height, const RectI& logical,
                                           ColorValue background, bool monochrome,
                                           const std::function<void(DeviceContext&)>& paint)
{
    // Painted into a local bitmap, so the caller's picture keeps its content when this one cannot
    // be made.
    Bitmap made(width, height);
    if (!made.IsValid())
        return false;
    {
        // The inner scope ends the context before the bitmap it draws on is converted and moved
        // away.
        DeviceContext dc(made);
        // Filled before MapRect, because this rectangle is in pixels; after it the same numbers
        // would be taken as logical units.
        dc.FillSolidRect(RectI{0, 0, width, height}, background);
        MapRect(dc, logical, width, height);
        paint(dc);
    }
    if (monochrome)
        MakeMonochrome(made);
    picture = std::move(made);
    return true;
}

std::shared_ptr<VectorSurface> GraphicsDrawingServices::PaintVectorPicture(
    VectorPictureKind kind, double width, double height, const std::string& fileName, const RectI& logical,
    ColorValue background, const std::function<void(DeviceContext&)>& paint)
{
    std::shared_ptr<VectorSurface> surface = VectorSurface::Create(SurfaceKind(kind), width, height, fileName);
    if (!surface)
        return nullptr;
    DeviceContext& dc = surface->Context();
    // Fractional sizes round up, so 595.2 maps onto 596 units and no strip at the right or bottom
    // edge is left uncovered.
    MapRect(dc, logical, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    // This one value means no fill. Any other background is filled in logical units, as the
    // mapping is already set.
    if (background != 0xFFFFFFFFu)
        dc.FillSolidRect(logical, background);
    paint(dc);
    // A recording is returned without Finish; for the other kinds a failed Finish discards the
    // surface.
    if (kind != VectorPictureKind::Recording && !surface->Finish())
        return nullptr;
    return surface;
}

} // namespace tvplatform
