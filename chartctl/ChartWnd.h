#pragma once

#include "graphics/DeviceContext.h"
#include "platform/GdiTypes.h"
#include "platform/Window.h"
#include "vandrel/ChartProtocol.h"

namespace vandrel {

using tvplatform::DeviceContext;
using tvplatform::PointI;
using tvplatform::RectI;
using tvplatform::SizeI;

// The chart window's frame: a rectangle of the chart's drawing space (the extent, in chart
// units) shown at a zoom percent or fitted to the window, with scroll bars, keyboard and wheel
// scrolling, coordinate conversion and painting into the host's off-screen bitmap. What is drawn
// comes from the subclass (DrawIntoContext).
class CChartWnd
{
public:
    virtual ~CChartWnd() = default;

    tvplatform::WindowHandle Handle() const { return m_hwnd; }
    void Attach(tvplatform::WindowHandle hwnd) { m_hwnd = hwnd; }
    void Invalidate() const { tvplatform::InvalidateWindow(m_hwnd); }

    // Draws the chart rectangle `rect` (chart units) into dc, every coordinate shifted by
    // (dx, dy); screen is set for the window's own painting.
    virtual void DrawIntoContext(DeviceContext& dc, const RectI& rect, int dx, int dy, bool screen);

    // Scaling from the client size, the units per inch and the zoom.
    void Recompute();
    void SetMapping(DeviceContext& dc) const;
    PointI ClientToChart(PointI point) const;
    PointI ChartToClient(PointI point) const;
    RectI ClientToChart(const RectI& rect) const;
    RectI ChartToClient(const RectI& rect) const;

    void SetExtent(const RectI& rect);
    void SetScrollArea(const RectI& area);
    void SetScrollOrigin(PointI point);
    void ScrollTo(int x, int y);
    void ScrollBy(int dx, int dy);
    void EnsureVisible(RectI rect, bool centre);
    // Sets the fit mode and percent; answers the resulting zoom.
    int SetZoom(ChartFitMode mode, int percent);
    PointI ScrollOrigin() const { return PointI{m_viewRect.left, m_viewRect.top}; }
    // Snaps a scroll coordinate to a whole pixel with the axis's snap step.
    static int Snap(int p, int step);

    // The frame's handlers of the window messages (the message table calls them).
    void OnPaint(DeviceContext& screen, const RectI* invalid);
    void OnSize(int width, int height);
    void OnScroll(bool vertical, unsigned code);
    void OnKeyDown(unsigned key, int repeat);
    // False when the wheel was not used (the base leaves Shift to the subclass).
    virtual bool OnMouseWheel(unsigned keys, int delta, PointI client);

    tvplatform::WindowHandle m_hwnd = 0;
    RectI m_extent;
    RectI m_scrollArea;
    int m_zoom = 100;
    ChartFitMode m_fitMode = ChartFitMode::Percent;
    int m_wheelZoomStep = 10;
    tvplatform::ColorValue m_backgroundColor = 0xFFFFFF;
    int m_unitsPerInch = 144;
    SizeI m_windowExt;     // chart units the client area shows at the current zoom
    SizeI m_windowExt100;  // the same at 100 %
    SizeI m_clientSize;    // pixels
    RectI m_viewRect;      // top-left: the scroll origin; size: the window extent
    SizeI m_lineStep;
    SizeI m_pageStep;
    PointI m_minOrigin;
    PointI m_maxOrigin;
    SizeI m_snap{1, 1};
    int m_marginX = 36;
    int m_marginY = 36;
    int m_centreSmall = 0;
    int m_network = 0;
    int m_externalVScroll = 0;
    bool m_settingHBar = false;
    bool m_settingVBar = false;
    PointI m_deviceOffset;
    SizeI m_customStep;

    static constexpr int kScreenPixelsPerInch = 96;

private:
    // Line and page steps from the window extent and the custom steps.
    void ComputeSteps();
    void SetBarPositions();
};

} // namespace vandrel
