#include "viewstyles/ZEZadoCtrl.h"

#include "graphics/Bitmap.h"
#include "graphics/DeviceContext.h"
#include "graphics/ScreenContext.h"
#include "graphics/VectorSurface.h"

#include <cmath>

namespace {

// Cairo's image surfaces end at this many pixels a side.
constexpr long long kMaxBitmapSide = 32767;
// The screen resolution assumed when no screen context can be had.
constexpr int kDefaultScreenDpi = 96;
// Vector pictures reach this many chart units beyond the extent on every side.
constexpr int kMetafileMargin = 20;

// Every pixel black or white by its brightness, as a one-bit bitmap would hold it.
void MakeMonochrome(tvplatform::Bitmap& bitmap)
{
    for (int y = 0; y < bitmap.Height(); ++y) {
        for (int x = 0; x < bitmap.Width(); ++x) {
            const tvplatform::ColorValue c = bitmap.PixelAt(x, y);
            const int brightness = (tvplatform::RedOf(c) * 299 + tvplatform::GreenOf(c) * 587 +
                                    tvplatform::BlueOf(c) * 114) / 1000;
            bitmap.SetPixel(x, y, brightness >= 128 ? 0xFFFFFF : 0);
        }
    }
}

// Maps the chart rectangle onto a device area of the given size.
void MapChartRect(tvplatform::DeviceContext& dc, const ChartRect& chartRect, int width, int height)
{
    dc.SetMapMode(tvplatform::MapMode::Anisotropic);
    dc.SetWindowOrg(chartRect.left, chartRect.top);
    dc.SetWindowExt(chartRect.right - chartRect.left, chartRect.bottom - chartRect.top);
    dc.SetViewportOrg(0, 0);
    dc.SetViewportExt(width, height);
}

} // namespace

tvplatform::LResult CZEZadoCtrl::DrawChart(tvplatform::DeviceContext* dc, const ChartRect& rect, int colourMode,
                                           std::uint32_t background, int fontFlag) const
{
    return DrawChartWithOrigin(dc, rect, ChartPoint{0, 0}, colourMode, background, fontFlag);
}

tvplatform::LResult CZEZadoCtrl::DrawChartWithOrigin(tvplatform::DeviceContext* dc, const ChartRect& rect,
                                                     ChartPoint origin, int colourMode, std::uint32_t background,
                                                     int fontFlag) const
{
    ChartDrawRecord record;
    record.dc = dc;
    record.rect = rect;
    // The chart adds its offsets to every coordinate; the origin is subtracted.
    record.dx = -origin.x;
    record.dy = -origin.y;
    record.colorMode = colourMode;
    record.smallFont = fontFlag;
    record.defaultColor = background;
    return Send(CCM_DRAWCHART, 0, &record);
}

tvplatform::LResult CZEZadoCtrl::DrawChartCentred(tvplatform::DeviceContext& dc, const ChartRect& target,
                                                  const ChartRect& drawRect, int colourMode, int fontFlag) const
{
    const ChartRect extent = GetExtent();
    const tvplatform::PointI saved = dc.WindowOrg();
    const long long targetWidth = static_cast<long long>(target.right) - target.left;
    const long long targetHeight = static_cast<long long>(target.bottom) - target.top;
    const long long extentWidth = static_cast<long long>(extent.right) - extent.left;
    const long long extentHeight = static_cast<long long>(extent.bottom) - extent.top;
    dc.SetWindowOrg(tvplatform::ClampToInt(extent.left - (targetWidth - extentWidth) / 2 - target.left),
                    tvplatform::ClampToInt(extent.top - (targetHeight - extentHeight) / 2 - target.top));
    const tvplatform::LResult result = DrawChart(&dc, drawRect, colourMode, 0xFFFFFFFFu, fontFlag);
    dc.SetWindowOrg(saved.x, saved.y);
    return result;
}

bool CZEZadoCtrl::CreateChartBitmap(tvplatform::Bitmap& bitmap, std::uint32_t background, int zoom, int colourMode,
                                    int top, int left, int bottom, int right) const
{
    ChartRect extent = GetExtent();
    extent.left = tvplatform::AddClamped(extent.left, -static_cast<long long>(left));
    extent.top = tvplatform::AddClamped(extent.top, -static_cast<long long>(top));
    extent.right = tvplatform::AddClamped(extent.right, right);
    extent.bottom = tvplatform::AddClamped(extent.bottom, bottom);
    const int unitsPerInch = GetUnitsPerInch();
    if (unitsPerInch <= 0)
        return false;
    int dpiX = kDefaultScreenDpi, dpiY = kDefaultScreenDpi;
    if (const auto screen = tvplatform::CreateScreenContext()) {
        dpiX = screen->PixelsPerInchX();
        dpiY = screen->PixelsPerInchY();
    }
    const long long width = static_cast<long long>(dpiX) * (static_cast<long long>(extent.right) - extent.left) / unitsPerInch;
    const long long height = static_cast<long long>(dpiY) * (static_cast<long long>(extent.bottom) - extent.top) / unitsPerInch;
    const int zoomedWidth = tvplatform::MulDivClamped(width, zoom, 100);
    const int zoomedHeight = tvplatform::MulDivClamped(height, zoom, 100);
    return DrawChartIntoBitmap(bitmap, background, zoomedWidth, zoomedHeight, extent, colourMode, nullptr, 0);
}

bool CZEZadoCtrl::DrawChartIntoBitmap(tvplatform::Bitmap& bitmap, std::uint32_t background, int width, int height,
                                      const ChartRect& chartRect, int colourMode, ChartPoint* points,
                                      int pointCount) const
{
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        chartRect.right <= chartRect.left || chartRect.bottom <= chartRect.top)
        return false;
    tvplatform::Bitmap made(width, height);
    if (!made.IsValid())
        return false;
    if (colourMode == 1)
        background = 0xFFFFFF;
    {
        tvplatform::DeviceContext dc(made);
        dc.FillSolidRect(tvplatform::RectI{0, 0, width, height}, background);
        MapChartRect(dc, chartRect, width, height);
        DrawChart(&dc, chartRect, colourMode, background, 0);
        for (int i = 0; points && i < pointCount; ++i) {
            const tvplatform::PointI device = dc.LogicalToDevice(tvplatform::PointI{points[i].x, points[i].y});
            points[i] = ChartPoint{device.x, device.y};
        }
    }
    if (colourMode == 1)
        MakeMonochrome(made);
    bitmap = std::move(made);
    return true;
}

std::unique_ptr<tvplatform::VectorSurface> CZEZadoCtrl::CreateChartMetafile(std::uint32_t background,
                                                                            const std::string& fileName,
                                                                            int colourMode) const
{
    using Kind = tvplatform::VectorSurface::Kind;
    ChartRect rect = GetExtent();
    rect.left = tvplatform::AddClamped(rect.left, -kMetafileMargin);
    rect.top = tvplatform::AddClamped(rect.top, -kMetafileMargin);
    rect.right = tvplatform::AddClamped(rect.right, kMetafileMargin);
    rect.bottom = tvplatform::AddClamped(rect.bottom, kMetafileMargin);
    const int unitsPerInch = GetUnitsPerInch();
    if (unitsPerInch <= 0)
        return nullptr;
    const double width = (static_cast<double>(rect.right) - rect.left) * 72.0 / unitsPerInch;
    const double height = (static_cast<double>(rect.bottom) - rect.top) * 72.0 / unitsPerInch;
    Kind kind = Kind::Recording;
    if (!fileName.empty()) {
        const bool pdf = fileName.size() >= 4 && fileName.compare(fileName.size() - 4, 4, ".pdf") == 0;
        kind = pdf ? Kind::Pdf : Kind::Svg;
    }
    auto surface = tvplatform::VectorSurface::Create(kind, width, height, fileName);
    if (!surface)
        return nullptr;
    tvplatform::DeviceContext& dc = surface->Context();
    MapChartRect(dc, rect, static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(height)));
    if (background != 0xFFFFFFFFu)
        dc.FillSolidRect(tvplatform::RectI{rect.left, rect.top, rect.right, rect.bottom}, background);
    DrawChart(&dc, rect, colourMode, background, 0);
    if (kind != Kind::Recording && !surface->Finish())
        return nullptr;
    return surface;
}
