/*
 * Draws the chart into a caller's context, a bitmap or a vector picture. Each route ends in
 * DrawChartWithOrigin, which fills one record and sends it to the chart window. The bitmap and
 * vector routes first work out a chart rectangle and a picture size, then give the drawing layer a
 * callback that draws into the context it supplies. Nothing is kept between calls: extent and
 * units per inch are asked of the window each time.
 */
#include "viewstyles/ZEZadoCtrl.h"

#include "platform/DrawingServices.h"

namespace {

// Cairo's image surfaces end at this many pixels a side.
constexpr long long kMaxBitmapSide = 32767;
// The screen resolution assumed when no screen context can be had.
constexpr int kDefaultScreenDpi = 96;
// Vector pictures reach this many chart units beyond the extent on every side.
constexpr int kMetafileMargin = 20;

tvplatform::RectI ToRect(const ChartRect& r) { return tvplatform::RectI{r.left, r.top, r.right, r.bottom}; }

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
    // The record lives on this stack frame, which is enough because the message is synchronous and
    // the chart is done with it when Send returns.
    ChartDrawRecord record;
    record.dc = dc;
    record.rect = rect;
    // The chart adds its offsets to every coordinate; the origin is subtracted.
    record.dx = -origin.x;
    // An origin of (100, 50) gives the offsets -100 and -50, so the chart point (100, 50) is drawn
    // at (0, 0).
    record.dy = -origin.y;
    record.colorMode = colourMode;
    record.smallFont = fontFlag;
    record.defaultColor = background;
    return Send(CCM_DRAWCHART, 0, &record);
}

tvplatform::LResult CZEZadoCtrl::DrawChartCentred(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                                  const ChartRect& target, const ChartRect& drawRect, int colourMode,
                                                  int fontFlag) const
{
    const ChartRect extent = GetExtent();
    // The context belongs to the caller, so its window origin is remembered here and put back
    // after the draw.
    const tvplatform::PointI saved = drawing.WindowOrg(dc);
    const long long targetWidth = static_cast<long long>(target.right) - target.left;
    // Widened before subtracting, since the difference of two int coordinates can overflow int.
    const long long targetHeight = static_cast<long long>(target.bottom) - target.top;
    const long long extentWidth = static_cast<long long>(extent.right) - extent.left;
    const long long extentHeight = static_cast<long long>(extent.bottom) - extent.top;
    // Half the free space goes on each side. With a target from 50 to 1050 and an extent from 100
    // to 500, the origin is 100 - 300 - 50 = -250, so the left edge lands at 350, 300 inside the
    // target. A chart larger than the target gives a negative gap and sticks out equally on both
    // sides.
    drawing.SetWindowOrg(dc, tvplatform::ClampToInt(extent.left - (targetWidth - extentWidth) / 2 - target.left),
                         tvplatform::ClampToInt(extent.top - (targetHeight - extentHeight) / 2 - target.top));
    const tvplatform::LResult result = DrawChart(&dc, drawRect, colourMode, 0xFFFFFFFFu, fontFlag);
    drawing.SetWindowOrg(dc, saved.x, saved.y);
    return result;
}

bool CZEZadoCtrl::CreateChartBitmap(tvplatform::IDrawingServices& drawing, tvplatform::Bitmap& bitmap,
                                    std::uint32_t background, int zoom, int colourMode, int top, int left, int bottom,
                                    int right) const
{
    ChartRect extent = GetExtent();
    // The margin is widened before it is negated, because negating the smallest int would
    // overflow.
    extent.left = tvplatform::AddClamped(extent.left, -static_cast<long long>(left));
    extent.top = tvplatform::AddClamped(extent.top, -static_cast<long long>(top));
    extent.right = tvplatform::AddClamped(extent.right, right);
    extent.bottom = tvplatform::AddClamped(extent.bottom, bottom);
    const int unitsPerInch = GetUnitsPerInch();
    // This value is the divisor below; a window that is gone ends here too.
    if (unitsPerInch <= 0)
        return false;
    int dpiX = kDefaultScreenDpi, dpiY = kDefaultScreenDpi;
    // Both values are set again, as a failed call may have changed one of them.
    if (!drawing.ScreenResolution(dpiX, dpiY))
        dpiX = dpiY = kDefaultScreenDpi;
    // Multiplying before dividing loses less than one pixel. At 96 dpi and 1440 units per inch,
    // 2880 units give 192 pixels, and a zoom of 50 then makes 96.
    const long long width = static_cast<long long>(dpiX) * (static_cast<long long>(extent.right) - extent.left) / unitsPerInch;
    const long long height = static_cast<long long>(dpiY) * (static_cast<long long>(extent.bottom) - extent.top) / unitsPerInch;
    // A size too large for int is clamped, and DrawChartIntoBitmap then refuses it by its side
    // limit.
    const int zoomedWidth = tvplatform::MulDivClamped(width, zoom, 100);
    const int zoomedHeight = tvplatform::MulDivClamped(height, zoom, 100);
    return DrawChartIntoBitmap(drawing, bitmap, background, zoomedWidth, zoomedHeight, extent, colourMode, nullptr, 0);
}

bool CZEZadoCtrl::DrawChartIntoBitmap(tvplatform::IDrawingServices& drawing, tvplatform::Bitmap& bitmap,
                                      std::uint32_t background, int width, int height, const ChartRect& chartRect,
                                      int colourMode, ChartPoint* points, int pointCount) const
{
    // Checked before any drawing, so a refused call leaves the points in chart units.
    if (width <= 0 || height <= 0 || width > kMaxBitmapSide || height > kMaxBitmapSide ||
        chartRect.right <= chartRect.left || chartRect.bottom <= chartRect.top)
        return false;
    // Replaced before the call below, so that the bitmap's fill and the chart's own background are
    // both white.
    if (colourMode == 1)
        background = 0xFFFFFF;
    // The callback captures locals by reference, so it must run before PaintPicture returns.
    return drawing.PaintPicture(bitmap, width, height, ToRect(chartRect), background, colourMode == 1,
                                [&](tvplatform::DeviceContext& dc) {
                                    DrawChart(&dc, chartRect, colourMode, background, 0);
                                    // The points are converted inside the callback because the
                                    // mapping from chart units to pixels belongs to this context.
                                    // They are overwritten in place, and a null array skips the
                                    // loop.
                                    for (int i = 0; points && i < pointCount; ++i) {
                                        const tvplatform::PointI device =
                                            drawing.LogicalToDevice(dc, tvplatform::PointI{points[i].x, points[i].y});
                                        points[i] = ChartPoint{device.x, device.y};
                                    }
                                });
}

std::shared_ptr<tvplatform::VectorSurface> CZEZadoCtrl::CreateChartMetafile(tvplatform::IDrawingServices& drawing,
                                                                            std::uint32_t background,
                                                                            const std::string& fileName,
                                                                            int colourMode) const
{
    using Kind = tvplatform::VectorPictureKind;
    ChartRect rect = GetExtent();
    // The margin also gives an empty extent a size: a width of 0 becomes 40 units.
    rect.left = tvplatform::AddClamped(rect.left, -kMetafileMargin);
    rect.top = tvplatform::AddClamped(rect.top, -kMetafileMargin);
    rect.right = tvplatform::AddClamped(rect.right, kMetafileMargin);
    rect.bottom = tvplatform::AddClamped(rect.bottom, kMetafileMargin);
    const int unitsPerInch = GetUnitsPerInch();
    if (unitsPerInch <= 0)
        return nullptr;
    // The size is in points, 72 to the inch, and keeps its fraction: 2880 units at 1440 per inch
    // give 144.
    const double width = (static_cast<double>(rect.right) - rect.left) * 72.0 / unitsPerInch;
    const double height = (static_cast<double>(rect.bottom) - rect.top) * 72.0 / unitsPerInch;
    Kind kind = Kind::Recording;
    if (!fileName.empty()) {
        // The length is tested first, since size() - 4 would wrap around for a shorter name. The
        // comparison is case-sensitive.
        const bool pdf = fileName.size() >= 4 && fileName.compare(fileName.size() - 4, 4, ".pdf") == 0;
        kind = pdf ? Kind::Pdf : Kind::Svg;
    }
    return drawing.PaintVectorPicture(
        kind, width, height, fileName, ToRect(rect), background,
        [&](tvplatform::DeviceContext& dc) { DrawChart(&dc, rect, colourMode, background, 0); });
}
