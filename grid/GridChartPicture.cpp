/*
 * Paints a chart window's contents into another device context. The chart is asked by messages for
 * its extent and scroll position, draws itself into a bitmap of the converted size, and the bitmap
 * is then placed so that only the part belonging to the area shows. Sizes are worked out in chart
 * units and converted to client pixels by the chart itself.
 */
#include "grid/GridChartPicture.h"

#include "graphics/Bitmap.h"
#include "vandrel/ChartProtocol.h"

#include <algorithm>

using tvplatform::PointI;
using tvplatform::RectI;
using tvplatform::WindowHandle;

namespace {

constexpr int kMostBitmapSide = 32767;

PointI ConvertPoint(WindowHandle chart, unsigned message, PointI point)
{
    // The chart overwrites this point in place, so the message must be handled before the call
    // returns; the result is read straight from it.
    ChartPoint p{point.x, point.y};
    tvplatform::SendWindowMessage(chart, message, 0, reinterpret_cast<tvplatform::LParam>(&p));
    return PointI{p.x, p.y};
}

RectI ConvertRect(WindowHandle chart, unsigned message, const RectI& rect)
{
    PointI topLeft = ConvertPoint(chart, message, PointI{rect.left, rect.top});
    PointI bottomRight = ConvertPoint(chart, message, PointI{rect.right, rect.bottom});
    return RectI{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y};
}

} // namespace

RectI ChartRectToClient(WindowHandle chart, const RectI& chartRect)
{
    return ConvertRect(chart, CCM_CHARTTOCLIENT, chartRect);
}

void DrawChartPicture(WindowHandle chart, const RectI& chartRect, int columnWidth, tvplatform::DeviceContext& dc,
                      const RectI& area)
{
    ChartRect extent;
    tvplatform::SendWindowMessage(chart, CCM_GETEXTENT, 0, reinterpret_cast<tvplatform::LParam>(&extent));
    extent.top -= 100;
    extent.bottom += 100;
    ChartPoint scroll;
    tvplatform::SendWindowMessage(chart, CCM_GETSCROLLPOS, 0, reinterpret_cast<tvplatform::LParam>(&scroll));
    // The extent is stretched to take in the scroll origin on the left and the window's right
    // edge, so the bitmap covers the whole visible width even where the chart's own contents are
    // narrower.
    extent.left = std::min(extent.left, scroll.x);
    int chartWidth = 0, chartHeight = 0;
    tvplatform::ClientSize(chart, chartWidth, chartHeight);
    PointI windowRight = ConvertPoint(chart, CCM_CLIENTTOCHART, PointI{columnWidth, chartHeight});
    extent.right = std::max(extent.right, windowRight.x);
    RectI chartExtent{extent.left, extent.top, extent.right, extent.bottom};
    RectI converted = ConvertRect(chart, CCM_CHARTTOCLIENT, chartExtent);
    // Empty or reversed extents and sides above the limit end here, before a bitmap is made, and
    // leave the target context untouched.
    if (chartExtent.Width() <= 0 || chartExtent.Height() <= 0 || converted.Width() <= 0 || converted.Height() <= 0 ||
        converted.Width() > kMostBitmapSide || converted.Height() > kMostBitmapSide)
        return;
    tvplatform::Bitmap drawing(converted.Width(), converted.Height());
    if (!drawing.IsValid())
        return;
    drawing.Fill(0xFFFFFF);
    {
        // The inner scope ends this context before the bitmap is used as a source below.
        tvplatform::DeviceContext chartDc(drawing);
        chartDc.SetMapMode(tvplatform::MapMode::Isotropic);
        chartDc.SetWindowOrg(chartExtent.left, chartExtent.top);
        // In an isotropic mapping the window extent has to be set before the viewport extent,
        // which is the one fitted to equal scales.
        chartDc.SetWindowExt(chartExtent.Width(), chartExtent.Height());
        chartDc.SetViewportExt(converted.Width(), converted.Height());
        ChartDrawRecord record;
        record.dc = &chartDc;
        record.rect = extent;
        record.defaultColor = 0xFFFFFF;  // the background
        tvplatform::SendWindowMessage(chart, CCM_DRAWCHART, 0, reinterpret_cast<tvplatform::LParam>(&record));
    }
    // Shown from the chart window's left client edge and from the chart rectangle's top.
    RectI rowsTop = ConvertRect(chart, CCM_CHARTTOCLIENT, chartRect);
    // These are the bitmap's pixels that fall on the area's top-left corner. If converted.left is
    // -30, sourceX is 30; with area.left at 200 the bitmap is placed at 170 and the clip hides its
    // first 30 columns.
    int sourceX = -converted.left;
    int sourceY = rowsTop.top - converted.top;
    int saved = dc.Save();
    dc.IntersectClip(area);
    dc.DrawBitmap(drawing, RectI{area.left - sourceX, area.top - sourceY, area.left - sourceX + drawing.Width(),
                                 area.top - sourceY + drawing.Height()});
    dc.Restore(saved);
}
