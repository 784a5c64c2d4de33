/*
 * Maps between chart units and client pixels and keeps the visible part of the chart in step with
 * scrolling, zooming and resizing. Recompute derives the window extent from client size and zoom,
 * SetScrollArea then settles fit zoom, origin limits and scroll bars, and SetScrollOrigin finally
 * writes m_viewRect, which painting and the coordinate conversions read. That order matters,
 * because every stage uses values left by the one before. Scroll bar, keyboard and wheel input
 * ends in ScrollBy, ScrollTo or SetZoom, which lead back to SetScrollOrigin.
 */
#include "chartctl/ChartWnd.h"

#include <algorithm>
#include <numeric>

namespace vandrel {

using tvplatform::MulDiv;
using tvplatform::ScrollBarInfo;
using tvplatform::ScrollBarKind;

namespace {

// Finds the smallest number of chart units that covers a whole number of pixels, by dividing out
// common factors. For extent 1000 and client 800 the divisor is 200, leaving 5 units to 4 pixels,
// so 5 is returned. Non-positive input gives 1, which Snap treats as no snapping.
int SnapStep(int extent, int client)
{
    if (extent <= 0 || client <= 0)
        return 1;
    for (int g = std::gcd(extent, client); g > 1; g = std::gcd(extent, client)) {
        extent /= g;
        client /= g;
    }
    return extent;
}

// The minimum wins when the limits cross, a case std::clamp does not allow. A 500-unit area from 0
// in an 800-unit window has maximum -300 and minimum 0, and the result is 0.
int Clamp(int v, int maximum, int minimum)
{
    return std::max(std::min(v, maximum), minimum);
}

} // namespace

// Draws nothing itself; OnPaint calls it after filling the background, with mapping and clipping
// already set.
void CChartWnd::DrawIntoContext(DeviceContext&, const RectI&, int, int, bool)
{
}

// Rounds p to the nearest multiple of g, halves away from zero: with g = 5, 12 gives 10, 13 gives
// 15 and -13 gives -15. Steps outside 2 to 15 leave p unchanged.
int CChartWnd::Snap(int p, int g)
{
    if (g < 2 || g > 15)
        return p;
    long long value = p;
    value = value >= 0 ? g * ((value + g / 2) / g) : g * ((value - g / 2) / g);
    // One step back up for results under the 16-bit minimum: with g = 5, -32768 rounds to -32770
    // and becomes -32765.
    if (value < -32768)
        value += g;
    return tvplatform::ClampToInt(value);
}

// Without a client size the previous mapping stays. In the fit modes the extent set here is
// provisional, since SetScrollArea replaces it from m_windowExt100.
void CChartWnd::Recompute()
{
    if (m_clientSize.cx <= 0 || m_clientSize.cy <= 0)
        return;
    m_windowExt100 = {MulDiv(m_unitsPerInch, m_clientSize.cx, kScreenPixelsPerInch),
                      MulDiv(m_unitsPerInch, m_clientSize.cy, kScreenPixelsPerInch)};
    m_windowExt = m_windowExt100;
    // A smaller percentage shows more chart, so the extent grows: at 50 it doubles.
    if (m_zoom != 100 && m_zoom > 0)
        m_windowExt = {MulDiv(m_windowExt100.cx, 100, m_zoom), MulDiv(m_windowExt100.cy, 100, m_zoom)};
    // Extents serve as divisors in ChartToClient, so they must not reach zero.
    m_windowExt.cx = std::max(m_windowExt.cx, 1);
    m_windowExt.cy = std::max(m_windowExt.cy, 1);
    if (m_fitMode == ChartFitMode::FitChart)
        m_snap = {1, 1};
    else
        m_snap = {SnapStep(m_windowExt.cx, m_clientSize.cx), SnapStep(m_windowExt.cy, m_clientSize.cy)};
    ComputeSteps();
}

void CChartWnd::ComputeSteps()
{
    m_lineStep = {MulDiv(30, m_windowExt.cx, 100), MulDiv(30, m_windowExt.cy, 100)};
    // One and a third steps still round to the next multiple in ScrollTo: with a custom step of
    // 300, moving 400 from 300 gives 700, which becomes 600. The 3LL makes the sum 64-bit, so it
    // clamps instead of overflowing.
    if (m_customStep.cx > 0)
        m_lineStep.cx = tvplatform::ClampToInt(m_customStep.cx + m_customStep.cx / 3LL);
    if (m_customStep.cy > 0)
        m_lineStep.cy = m_customStep.cy;
    // Paging by 90 percent leaves a tenth of the old view on screen.
    m_pageStep = {MulDiv(90, m_windowExt.cx, 100), MulDiv(90, m_windowExt.cy, 100)};
}

void CChartWnd::SetMapping(DeviceContext& dc) const
{
    // The mode comes first because GDI ignores extent changes in its fixed-scale modes.
    dc.SetMapMode(tvplatform::MapMode::Anisotropic);
    dc.SetWindowExt(std::max(m_windowExt.cx, 1), std::max(m_windowExt.cy, 1));
    dc.SetWindowOrg(m_viewRect.left, m_viewRect.top);
    dc.SetViewportExt(std::max(m_clientSize.cx, 1), std::max(m_clientSize.cy, 1));
    dc.SetViewportOrg(0, 0);
}

// Scales by extent over client size, then adds the view origin. With extent 1000, client 800 and
// left 500, pixel 80 gives 100 + 500 = 600 when the device offset is 0; the sum is 64-bit and
// clamped.
PointI CChartWnd::ClientToChart(PointI p) const
{
    int ex = std::max(m_windowExt.cx, 1), ey = std::max(m_windowExt.cy, 1);
    int cx = std::max(m_clientSize.cx, 1), cy = std::max(m_clientSize.cy, 1);
    return PointI{tvplatform::ClampToInt(static_cast<long long>(MulDiv(p.x, ex, cx)) + m_viewRect.left - m_deviceOffset.x),
                  tvplatform::ClampToInt(static_cast<long long>(MulDiv(p.y, ey, cy)) + m_viewRect.top - m_deviceOffset.y)};
}

// Reverses ClientToChart by removing the origin before scaling: (600 - 500) * 800 / 1000 gives
// pixel 80 again. Rounding can make a round trip inexact at other values.
PointI CChartWnd::ChartToClient(PointI p) const
{
    int ex = std::max(m_windowExt.cx, 1), ey = std::max(m_windowExt.cy, 1);
    int cx = std::max(m_clientSize.cx, 1), cy = std::max(m_clientSize.cy, 1);
    return PointI{tvplatform::MulDivClamped(static_cast<long long>(p.x) + m_deviceOffset.x - m_viewRect.left, cx, ex),
                  tvplatform::MulDivClamped(static_cast<long long>(p.y) + m_deviceOffset.y - m_viewRect.top, cy, ey)};
}

RectI CChartWnd::ClientToChart(const RectI& r) const
{
    PointI a = ClientToChart(PointI{r.left, r.top}), b = ClientToChart(PointI{r.right, r.bottom});
    return RectI{a.x, a.y, b.x, b.y};
}

// Corners are converted separately, so rectangles sharing an edge in chart units still share it in
// pixels, though equal widths may differ by a pixel.
RectI CChartWnd::ChartToClient(const RectI& r) const
{
    PointI a = ChartToClient(PointI{r.left, r.top}), b = ChartToClient(PointI{r.right, r.bottom});
    return RectI{a.x, a.y, b.x, b.y};
}

void CChartWnd::SetExtent(const RectI& rect)
{
    m_extent = rect;
    // Stored even without a window, because OnSize and SetZoom reuse this area later.
    m_scrollArea = rect.Inflated(m_marginX, m_marginY);
    if (!m_hwnd)
        return;
    // Must precede the clamping below, which reads the origin limits set here.
    SetScrollArea(m_scrollArea);
    SetScrollOrigin(PointI{Clamp(m_viewRect.left, m_maxOrigin.x, m_minOrigin.x),
                           Clamp(m_viewRect.top, m_maxOrigin.y, m_minOrigin.y)});
}

void CChartWnd::SetScrollArea(const RectI& area)
{
    bool fitted = m_fitMode == ChartFitMode::FitHeight || m_fitMode == ChartFitMode::FitWidth || m_fitMode == ChartFitMode::FitChart;
    if (fitted && area.Width() > 0 && area.Height() > 0 && m_windowExt100.cx > 0 &&
        m_windowExt100.cy > 0) {
        m_windowExt = {area.Width(), area.Height()};
        // Example: a 1000 by 800 extent at 100 percent and a 2000 by 1000 area give zx = 50 and zy
        // = 80. FitWidth shows 2000 by 1600, FitHeight 1250 by 1000, and FitChart takes the
        // smaller zoom, 50. The cap of 100 keeps a small chart from raising the zoom above full
        // size.
        int zx = std::max(1, std::min(100, MulDiv(m_windowExt100.cx, 100, area.Width())));
        int zy = std::max(1, std::min(100, MulDiv(m_windowExt100.cy, 100, area.Height())));
        if (m_fitMode == ChartFitMode::FitHeight) {
            m_zoom = zy;
            m_windowExt.cx = MulDiv(m_windowExt100.cx, 100, zy);
        } else if (m_fitMode == ChartFitMode::FitWidth) {
            m_zoom = zx;
            m_windowExt.cy = MulDiv(m_windowExt100.cy, 100, zx);
        } else {
            m_zoom = std::min(zx, zy);
            m_windowExt = {MulDiv(m_windowExt100.cx, 100, m_zoom), MulDiv(m_windowExt100.cy, 100, m_zoom)};
        }
        ComputeSteps();
    }
    m_minOrigin = {area.left, area.top};
    // Uses the extent after fitting. An area smaller than the window puts the maximum below the
    // minimum, which Clamp resolves in favour of the minimum.
    m_maxOrigin = {area.right - m_windowExt.cx, area.bottom - m_windowExt.cy};
    // Here an axis gets at least one unit of range before snapping; ScrollTo tests for exactly
    // that difference.
    if (m_network) {
        if (m_maxOrigin.x <= m_minOrigin.x)
            m_maxOrigin.x = m_minOrigin.x + 1;
        if (m_maxOrigin.y <= m_minOrigin.y)
            m_maxOrigin.y = m_minOrigin.y + 1;
    }
    m_minOrigin = {Snap(m_minOrigin.x, m_snap.cx), Snap(m_minOrigin.y, m_snap.cy)};
    m_maxOrigin = {Snap(m_maxOrigin.x, m_snap.cx), Snap(m_maxOrigin.y, m_snap.cy)};
    if (!m_settingHBar) {
        // Changing a range can show or hide the bar and so resize the client area, which can lead
        // back here through OnSize. The flag stops the nested call from setting the same bar
        // again.
        m_settingHBar = true;
        ScrollBarInfo bar = tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Horizontal);
        bar.minimum = m_minOrigin.x;
        bar.maximum = m_maxOrigin.x + m_windowExt.cx;
        bar.page = m_windowExt.cx;
        tvplatform::SetScrollBar(m_hwnd, ScrollBarKind::Horizontal, bar);
        m_settingHBar = false;
    }
    if (!m_settingVBar) {
        m_settingVBar = true;
        ScrollBarInfo bar = tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Vertical);
        bar.minimum = m_minOrigin.y;
        // With external vertical scrolling the bar gets an empty range, minimum equal to maximum
        // and page 0.
        bar.maximum = m_externalVScroll ? m_minOrigin.y : m_maxOrigin.y + m_windowExt.cy;
        bar.page = m_externalVScroll ? 0 : m_windowExt.cy;
        tvplatform::SetScrollBar(m_hwnd, ScrollBarKind::Vertical, bar);
        m_settingVBar = false;
    }
}

void CChartWnd::SetBarPositions()
{
    // The bar is read first so that its range and page survive when the position is written back.
    ScrollBarInfo h = tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Horizontal);
    h.position = h.trackPosition = m_viewRect.left;
    tvplatform::SetScrollBar(m_hwnd, ScrollBarKind::Horizontal, h);
    ScrollBarInfo v = tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Vertical);
    v.position = v.trackPosition = m_viewRect.top;
    tvplatform::SetScrollBar(m_hwnd, ScrollBarKind::Vertical, v);
}

// Does not limit p to the origin range; callers that need limits clamp beforehand.
void CChartWnd::SetScrollOrigin(PointI p)
{
    if (m_centreSmall) {
        // Centring overrides the requested origin: a 500-unit area from 0 in an 800-unit window
        // starts at -150, leaving 150 units blank on both sides.
        if (m_scrollArea.Width() < m_windowExt.cx)
            p.x = m_scrollArea.left - (m_windowExt.cx - m_scrollArea.Width()) / 2;
        if (m_scrollArea.Height() < m_windowExt.cy)
            p.y = m_scrollArea.top - (m_windowExt.cy - m_scrollArea.Height()) / 2;
    }
    p = {Snap(p.x, m_snap.cx), Snap(p.y, m_snap.cy)};
    m_viewRect = RectI{p.x, p.y, tvplatform::AddClamped(p.x, m_windowExt.cx), tvplatform::AddClamped(p.y, m_windowExt.cy)};
    SetBarPositions();
}

void CChartWnd::ScrollTo(int x, int y)
{
    if (!m_externalVScroll) {
        if (m_maxOrigin.x == m_minOrigin.x + 1)
            x = m_minOrigin.x;
        if (m_maxOrigin.y == m_minOrigin.y + 1)
            y = m_minOrigin.y;
    }
    // Horizontal positions round to the nearest custom step, vertical ones are cut towards zero:
    // with steps of 300, x = 500 becomes 600 but y = 500 becomes 300.
    if (int d = m_customStep.cx; d > 0)
        x = x >= 0 ? ((x + d / 2) / d) * d : -((-x + d / 2) / d) * d;
    if (int e = m_customStep.cy; e > 0)
        y = (y / e) * e;
    PointI before = ScrollOrigin();
    SetScrollOrigin(PointI{x, y});
    // Compared after snapping, so a request that lands on the same origin causes no repaint.
    if (!(ScrollOrigin() == before))
        Invalidate();
}

void CChartWnd::ScrollBy(int dx, int dy)
{
    int x = m_viewRect.left + dx, y = m_viewRect.top + dy;
    if (!m_network) {
        x = Clamp(x, m_maxOrigin.x, m_minOrigin.x);
        y = Clamp(y, m_maxOrigin.y, m_minOrigin.y);
    } else {
        // With m_network set there is no upper limit, so the view may move past the area's far
        // edge; external vertical scrolling drops the lower limit on y too.
        x = std::max(x, m_minOrigin.x);
        if (!m_externalVScroll)
            y = std::max(y, m_minOrigin.y);
    }
    ScrollTo(x, y);
}

void CChartWnd::EnsureVisible(RectI r, bool centre)
{
    int grow = m_unitsPerInch / 12;
    // The margin of a twelfth of an inch decides whether to act; the shift below is measured from
    // r itself.
    RectI test = r.Inflated(grow, grow);
    const RectI& v = m_viewRect;
    if (test.left >= v.left && test.right <= v.right && test.top >= v.top && test.bottom <= v.bottom)
        return;
    int dx = 0, dy = 0;
    if (centre) {
        dx = (r.left + r.right) / 2 - (v.left + v.right) / 2;
        dy = (r.top + r.bottom) / 2 - (v.top + v.bottom) / 2;
    } else {
        // Too wide to fit, so the middle is shown. Otherwise the nearer edge is aligned: a view of
        // 0 to 1000 and r of 900 to 1200 give dx = 200.
        if (r.Width() > v.Width())
            dx = (r.left + r.right) / 2 - (v.left + v.right) / 2;
        else if (r.left < v.left)
            dx = r.left - v.left;
        else if (r.right > v.right)
            dx = r.right - v.right;
        if (r.Height() > v.Height())
            dy = (r.top + r.bottom) / 2 - (v.top + v.bottom) / 2;
        else if (r.bottom > v.bottom)
            dy = r.bottom - v.bottom;
        else if (r.top < v.top)
            dy = r.top - v.top;
    }
    ScrollBy(dx, dy);
}

int CChartWnd::SetZoom(ChartFitMode mode, int percent)
{
    m_fitMode = mode;
    m_zoom = mode != ChartFitMode::Percent ? 100 : std::clamp(percent, 10, 400);
    // Origin and extent must be read before Recompute overwrites the extent.
    PointI oldOrigin = ScrollOrigin();
    SizeI oldExt = m_windowExt;
    Recompute();
    SetScrollArea(m_scrollArea);
    if (m_clientSize.cx > 0 && m_clientSize.cy > 0) {
        // Keeps the middle of the view in place: origin 1000 with extent 2000 has its centre at
        // 2000, so a new extent of 1000 starts at 1500.
        int x = oldOrigin.x + oldExt.cx / 2 - m_windowExt.cx / 2;
        int y = oldOrigin.y + oldExt.cy / 2 - m_windowExt.cy / 2;
        SetScrollOrigin(PointI{Clamp(x, m_maxOrigin.x, m_minOrigin.x), Clamp(y, m_maxOrigin.y, m_minOrigin.y)});
    }
    Invalidate();
    // In a fit mode this is the percentage SetScrollArea worked out, not the argument.
    return m_zoom;
}

void CChartWnd::OnPaint(DeviceContext& screen, const RectI* invalid)
{
    // The screen context is the host's off-screen bitmap, so the chart draws straight into it,
    // cut to the rectangle being repainted.
    RectI paint = invalid ? *invalid : RectI{0, 0, m_clientSize.cx, m_clientSize.cy};
    paint = tvplatform::IntersectRects(paint, RectI{0, 0, m_clientSize.cx, m_clientSize.cy});
    if (paint.IsEmpty())
        return;
    int saved = screen.Save();
    SetMapping(screen);
    // Needs the mapping set just above, as the conversion goes through it.
    RectI logical = screen.DeviceToLogical(paint);
    logical.Offset(-m_deviceOffset.x, -m_deviceOffset.y);
    // The extra unit covers what rounding to chart units may cut off; the device clip still holds
    // drawing to the paint rectangle.
    logical.right += 1;
    logical.bottom += 1;
    screen.IntersectDeviceClip(paint);
    screen.IntersectClip(logical);
    screen.FillSolidRect(logical, m_backgroundColor);
    DrawIntoContext(screen, logical, m_deviceOffset.x, m_deviceOffset.y, true);
    screen.Restore(saved);
}

void CChartWnd::OnSize(int width, int height)
{
    // A minimised window reports zero size; ignoring it preserves the last usable mapping.
    if (width <= 0 || height <= 0)
        return;
    m_clientSize = {width, height};
    Recompute();
    SetScrollArea(m_scrollArea);
    // Passing the current origin rebuilds the far edges of m_viewRect from the new extent.
    SetScrollOrigin(ScrollOrigin());
}

void CChartWnd::OnScroll(bool vertical, unsigned code)
{
    int line = vertical ? m_lineStep.cy : m_lineStep.cx;
    int page = vertical ? m_pageStep.cy : m_pageStep.cx;
    auto by = [&](int d) { vertical ? ScrollBy(0, d) : ScrollBy(d, 0); };
    auto to = [&](int p) { vertical ? ScrollTo(m_viewRect.left, p) : ScrollTo(p, m_viewRect.top); };
    switch (code) {
    case tvplatform::kScrollLineUp: by(-line); break;
    case tvplatform::kScrollLineDown: by(line); break;
    case tvplatform::kScrollPageUp: by(-page); break;
    case tvplatform::kScrollPageDown: by(page); break;
    case tvplatform::kScrollThumbPosition:
    case tvplatform::kScrollThumbTrack:
        // The position comes from the bar because Win32 scroll messages carry just 16 bits of it.
        to(tvplatform::GetScrollBar(m_hwnd, vertical ? ScrollBarKind::Vertical : ScrollBarKind::Horizontal)
               .trackPosition);
        break;
    case tvplatform::kScrollTop: to(vertical ? m_minOrigin.y : m_minOrigin.x); break;
    case tvplatform::kScrollBottom: to(vertical ? m_maxOrigin.y : m_maxOrigin.x); break;
    default: break;
    }
}

void CChartWnd::OnKeyDown(unsigned key, int repeat)
{
    bool ctrl = tvplatform::IsKeyDown(tvplatform::kVkControl);
    repeat = std::max(repeat, 1);
    switch (key) {
    case tvplatform::kVkPageUp:
        ctrl ? ScrollBy(-m_pageStep.cx * repeat, 0) : ScrollBy(0, -m_pageStep.cy * repeat);
        break;
    case tvplatform::kVkPageDown:
        ctrl ? ScrollBy(m_pageStep.cx * repeat, 0) : ScrollBy(0, m_pageStep.cy * repeat);
        break;
    case tvplatform::kVkHome: ScrollTo(m_minOrigin.x, ctrl ? m_minOrigin.y : m_viewRect.top); break;
    case tvplatform::kVkEnd: {
        // Works from the extent plus margin, not m_maxOrigin: right edge 2000, margin 50 and
        // window 800 give 1250. The minimum applies when the chart is narrower than the window.
        int x = std::max(m_extent.right + m_marginX - m_windowExt.cx, m_minOrigin.x);
        int y = ctrl ? std::max(m_extent.bottom + m_marginY - m_windowExt.cy, m_minOrigin.y) : m_viewRect.top;
        ScrollTo(x, y);
        break;
    }
    case tvplatform::kVkLeft: ScrollBy(-m_lineStep.cx * repeat, 0); break;
    case tvplatform::kVkRight: ScrollBy(m_lineStep.cx * repeat, 0); break;
    case tvplatform::kVkUp: ScrollBy(0, -m_lineStep.cy * repeat); break;
    case tvplatform::kVkDown: ScrollBy(0, m_lineStep.cy * repeat); break;
    default: break;
    }
}

// Returns whether the wheel was used. The size of delta is ignored, so an event moves one line
// step whatever its strength.
bool CChartWnd::OnMouseWheel(unsigned keys, int delta, PointI)
{
    if (keys & tvplatform::kMouseControl) {
        // Leaves any fit mode, continuing from the percentage it had reached; SetZoom keeps the
        // result within 10 to 400.
        SetZoom(ChartFitMode::Percent, delta < 0 ? m_zoom - m_wheelZoomStep : m_zoom + m_wheelZoomStep);
        return true;
    }
    if (keys & tvplatform::kMouseShift)
        return false;
    int step = delta < 0 ? 1 : -1;  // towards the user scrolls down
    if (tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Vertical).Visible()) {
        ScrollBy(0, step * m_lineStep.cy);
        return true;
    }
    if (tvplatform::GetScrollBar(m_hwnd, ScrollBarKind::Horizontal).Visible()) {
        ScrollBy(step * m_lineStep.cx, 0);
        return true;
    }
    return false;
}

} // namespace vandrel
