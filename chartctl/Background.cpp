/*
 * Paints chart background lines, repeating colour bands, and simple bars with markers at their
 * ends. Objects keep their own coordinates; the caller passes the offsets dx and dy and the area
 * to paint, which serves to clip or to skip what lies outside. CBackgroundRegion::Bands and
 * BarMarkerFigures only compute geometry, and the drawing methods paint what they return. Bars can
 * be drawn on a DeviceContext or on a Graphics object, and both ways share BarLook, MarkerColour,
 * FillGradient and BarMarkerFigures, so a change there shows in both.
 */
#include "chartctl/Background.h"

#include "chartctl/Line.h"

#include <cstdint>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;
using tvplatform::MulDiv;
using tvplatform::PointF;

void CBackgroundLine::DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, const RectI& area) const
{
    PointI a, b;
    if (m_flags & kVertical) {
        // Only lines in the area are drawn, as for horizontal ones: a chart of years at a fine
        // scale holds up to a million of them.
        int x = dx + m_position;
        // Both edges count as inside, so a line exactly at area.right is still drawn.
        if (x < area.left || x > area.right)
            return;
        a = {x, area.top};
        b = {x, area.bottom};
    } else {
        int y = dy + m_position;
        if (y < area.top || y > area.bottom)
            return;
        a = {area.left, y};
        b = {area.right, y};
    }
    tvplatform::PenSpec pen;
    pen.style = GdiPenStyle(m_lineStyle);
    pen.color = styles.m_colors.ResolveColor(m_color, true);
    // The alternating pen has a fixed width of 1 whatever m_width says. For the other styles, only
    // a solid line turns width 0 into 1 directly; the rest is converted by the styles, and a
    // result above 1 asks for a geometric pen.
    if (pen.style == tvplatform::kPenAlternate) {
        pen.width = 1;
    } else {
        pen.width = (pen.style == tvplatform::kPenSolid && m_width == 0) ? 1 : styles.Units(m_width);
        pen.geometric = pen.width > 1;
    }
    // An invisible pen ends the work before the device context is changed.
    if (pen.style == tvplatform::kPenNull)
        return;
    // Lets what lies behind show through the gaps of a dashed or dotted pen.
    dc.SetBkTransparent(true);
    dc.SelectPen(pen);
    dc.MoveTo(a.x, a.y);
    dc.LineTo(b.x, b.y);
}

std::vector<RectI> CBackgroundRegion::Bands(int dx, const RectI& area, int pixelUnits) const
{
    std::vector<RectI> bands;
    // Copy k of the band spans [left + k × period, right + k × period); 64 bits hold every sum.
    std::int64_t left = std::int64_t{dx} + m_start, right = std::int64_t{dx} + m_end;
    if (right <= left || area.IsEmpty())
        return bands;
    // Cuts a band to the area and drops it when nothing is left. After the cut both ends lie
    // within int coordinates, so the casts lose nothing.
    auto add = [&](std::int64_t from, std::int64_t to) {
        from = std::max<std::int64_t>(from, area.left);
        to = std::min<std::int64_t>(to, area.right);
        if (from < to)
            bands.push_back(RectI{static_cast<int>(from), area.top, static_cast<int>(to), area.bottom});
    };
    // A period of zero or less means a single band; the divisions below need a positive period.
    if (m_period <= 0) {
        add(left, right);
        return bands;
    }
    std::int64_t period = m_period;
    // Integer division in C++ rounds towards zero, which is wrong for copies left of the origin.
    // This rounds down: -7 by 2 gives -4, and 7 by 2 gives 3.
    auto floorDiv = [](std::int64_t a, std::int64_t b) { return a / b - (a % b != 0 && (a < 0) != (b < 0)); };
    // The first copy that reaches into the area and the last one that starts inside it.
    std::int64_t first = -floorDiv(right - area.left, period);
    // With a band from 10 to 30, period 50 and an area from 120 to 200, first is -floorDiv(-90,
    // 50) = 2 and last is floorDiv(190, 50) = 3. The copies are 110 to 130, cut to start at 120,
    // and 160 to 180.
    std::int64_t last = floorDiv(area.right - left, period);
    if (first > last)
        return bands;
    // With a period of 10, a width of 9 and 15 units to a pixel, the gap of 1 is below 15, so one
    // rectangle is made. Overlapping copies have a negative gap and are joined too.
    if (period - (right - left) < std::max(pixelUnits, 1)) {
        // The gaps between the copies are narrower than a device pixel: the copies paint as one
        // band, so the time to paint never depends on how many copies the area holds.
        add(left + first * period, right + last * period);
        return bands;
    }
    // Here every period is at least a pixel wide, so there are no more copies than pixels.
    for (std::int64_t k = first; k <= last; ++k)
        add(left + k * period, right + k * period);
    return bands;
}

void CBackgroundRegion::DrawGdi(DeviceContext& dc, int dx, CStyleSet& styles, RectI area) const
{
    // The area is a copy, so moving its top edge does not reach the caller.
    if (styles.m_printing || styles.m_noReference || styles.m_separateOutput)
        area.top += 1;
    ColorValue color = styles.m_colors.ResolveColor(m_color, true);
    // The distance between two converted points gives the logical units of one device pixel
    // without the origin of the mapping. Where a unit is larger than a pixel this can be 0, which
    // Bands raises to 1.
    int pixelUnits = tvplatform::ClampToInt(static_cast<long long>(dc.DeviceToLogical(PointI{1, 0}).x) -
                                            dc.DeviceToLogical(PointI{0, 0}).x);
    for (const RectI& band : Bands(dx, area, pixelUnits))
        dc.FillSolidRect(band, color);
}

// Returns the polygons of one marker in the coordinates of the bar: f sets the size of the
// triangles and squares, g the half diagonal of the diamond. A kind without a case, such as 0,
// gives an empty list and so no marker.
std::vector<std::vector<PointI>> BarMarkerFigures(int kind, const RectI& bar, bool atEnd, int f, int g)
{
    int x = atEnd ? bar.right : bar.left;
    int in = atEnd ? -1 : 1;  // towards the bar's other end
    // Added in 64 bits, so that large coordinates cannot overflow before the division.
    int m = static_cast<int>((static_cast<long long>(bar.top) + bar.bottom) / 2);
    // At the bar's right end the second x is the smaller one, so the two are swapped: x = 200 and
    // f = 4 give a square from 196 to 200.
    auto square = [](int x1, int x2, int y1, int y2) {
        if (x1 > x2)
            std::swap(x1, x2);
        return std::vector<PointI>{{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
    };
    std::vector<std::vector<PointI>> figures;
    switch (kind) {
    case 1: figures.push_back({{x - g, m}, {x, m - g}, {x + g, m}, {x, m + g}}); break;
    // The tip lies at the middle of the bar's height and the base 2 × f below it; kind 3 is the
    // same figure turned upwards. For a bar from 10 to 20 with f = 4, the tip is at 15 and the
    // base at 23.
    case 2: figures.push_back({{x - f, m + 2 * f}, {x, m}, {x + f, m + 2 * f}}); break;
    case 3: figures.push_back({{x - f, m - 2 * f}, {x, m}, {x + f, m - 2 * f}}); break;
    case 4: figures.push_back(square(x, x + in * f, bar.top, bar.bottom)); break;
    case 5:
    case 6:
    case 7:
        // Kind 5 stands above the bar, 6 below it, and 7 passes both tests and gets both.
        if (kind != 6)
            figures.push_back(square(x, x + in * f, bar.top - f, bar.top - 1));
        if (kind != 5)
            figures.push_back(square(x, x + in * f, bar.bottom + 1, bar.bottom + f));
        break;
    case 8:
    case 9:
    case 10:
        // The same scheme with triangles: 8 above, 9 below, 10 both. The upright edge is at the
        // bar's end and the figure slopes towards the other end.
        if (kind != 9)
            figures.push_back({{x, bar.top}, {x, bar.top - f}, {x + in * f, bar.top}});
        if (kind != 8)
            figures.push_back({{x, bar.bottom}, {x, bar.bottom + f}, {x + in * f, bar.bottom}});
        break;
    default: break;
    }
    return figures;
}

namespace {

// What a fill style comes down to; horizontal matters only when gradient is set.
struct BarColours
{
    ColorValue fill;
    ColorValue outline;
    bool outlined;
    bool gradient;
    bool horizontal;
};

BarColours BarLook(const CSimpleBar& bar, CStyleSet& styles, bool plus)
{
    ColorValue c = styles.m_colors.ResolveColor(bar.m_color, true);
    BarColours look{c, c, false, false, false};
    // An outline of 0 is black; where a case does not set it, the outline keeps the bar's resolved
    // colour. Styles 3 and 4 shade from top to bottom, 5 and 6 from left to right.
    switch (bar.m_fillStyle) {
    case 1: look.outline = 0; look.outlined = true; break;
    case 2: look.fill = styles.m_colors.m_defaultColor1; look.outlined = true; break;
    case 3: look.gradient = true; look.outlined = true; break;
    case 4: look.gradient = true; look.outline = 0; look.outlined = true; break;
    case 5: look.gradient = look.horizontal = true; look.outlined = true; break;
    case 6: look.gradient = look.horizontal = true; look.outline = 0; look.outlined = true; break;
    // A plain bar gets an outline in its own colour only when drawn through Graphics, where plus
    // is true.
    default: look.outlined = plus; break;
    }
    return look;
}

ColorValue MarkerColour(const CSimpleBar& bar, ColorValue colour)
{
    // This special value means that the marker follows the colour of its bar.
    return colour == kColorDefault2 ? bar.m_color : colour;
}

void FillGradient(Graphics& g, const BarColours& look, double x, double y, double w, double h)
{
    GraphicsPath path;
    path.AddRectangle(x, y, w, h);
    tvplatform::LinearGradient gradient;
    // Both points share a 0 on the axis that does not change, so the shading runs straight along
    // the other one. A bar at y = 10 with height 8 shades from (0, 10) to (0, 18), white to the
    // fill colour.
    gradient.from = {look.horizontal ? x : 0, look.horizontal ? 0 : y};
    gradient.to = {look.horizontal ? x + w : 0, look.horizontal ? 0 : y + h};
    gradient.fromColor = 0xFFFFFF;
    gradient.toColor = look.fill;
    g.FillPathGradient(gradient, path);
}

} // namespace

void CSimpleBar::DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, const RectI& area) const
{
    RectI r = m_rect;
    if (dc.IsPrinting() && r.Height() > 0) {
        r.top += 1;
        r.bottom -= 1;
    }
    r.Offset(dx, dy);
    // An empty rectangle is not tested, so a bar of zero width still gets its markers.
    if (!r.IsEmpty() && !tvplatform::RectsMeet(r, area))
        return;
    if (r.Width() > 0) {
        BarColours look = BarLook(*this, styles, false);
        if (look.gradient) {
            Graphics g(dc);
            FillGradient(g, look, r.left, r.top, r.Width(), r.Height());
        } else {
            dc.FillSolidRect(r, look.fill);
        }
        if (look.outlined) {
            dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, 0, look.outline});
            // A hollow brush, so that the outline does not paint over the fill just drawn.
            dc.SelectBrush(tvplatform::BrushSpec{true});
            dc.Rectangle(r);
        }
    }
    int u = styles.m_unitsPerInch;
    // In inches, f is 1/24 and g is 1/16. At 96 units per inch that makes 4 and 6.
    int f = MulDiv(60, u, 1440);
    int g = MulDiv(90, u, 1440);
    if (!dc.IsPrinting() && dc.HasReferenceContext() && dc.GetMapMode() == tvplatform::MapMode::Anisotropic) {
        // On the screen the diamond keeps a device size.
        PointI size = dc.DeviceToLogical(PointI{dc.PixelsPerInchX() / 15, 0});
        PointI zero = dc.DeviceToLogical(PointI{0, 0});
        // Replaces the size in inches by PixelsPerInchX / 15 device pixels, 6 at 96 pixels per
        // inch. Subtracting the converted zero point removes the origin of the mapping, and the
        // minimum of 1 keeps the diamond from vanishing.
        g = std::max(size.x - zero.x, 1);
    }
    for (int end = 0; end < 2; ++end) {
        int kind = end ? m_endMarker : m_startMarker;
        int style = end ? m_endMarkerStyle : m_startMarkerStyle;
        ColorValue colour = MarkerColour(*this, end ? m_endMarkerColor : m_startMarkerColor);
        for (const auto& figure : BarMarkerFigures(kind, r, end != 0, f, g)) {
            // Style 1 draws a black edge and style 2 a white inside; otherwise edge and inside
            // share the marker's colour.
            dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, 0, style == 1 ? 0u : colour});
            dc.SelectBrush(tvplatform::BrushSpec{false, style == 2 ? 0xFFFFFFu : colour});
            dc.Polygon(figure);
        }
    }
}

void CSimpleBar::DrawGdiPlus(Graphics& g, int dx, int dy, CStyleSet& styles, const RectI& area) const
{
    RectI r = m_rect.Offsetted(dx, dy);
    if (!r.IsEmpty() && !tvplatform::RectsMeet(r, area))
        return;
    auto scale = [&styles](PointI p) {
        // ScaleToDevice changes a rectangle in place, so the point travels as a rectangle without
        // size.
        RectI q{p.x, p.y, p.x, p.y};
        styles.ScaleToDevice(q);
        return PointF{double(q.left), double(q.top)};
    };
    if (r.Width() > 0) {
        RectI d = r;
        styles.ScaleToDevice(d);
        BarColours look = BarLook(*this, styles, true);
        g.SetSmoothing(false);
        if (look.gradient) {
            // In print a solid fill goes underneath; it has to come before the gradient, or it
            // would cover it.
            if (styles.m_printing)
                g.FillRectangle(look.fill, d.left, d.top, d.Width(), d.Height());
            FillGradient(g, look, d.left, d.top, d.Width(), d.Height());
        } else {
            g.FillRectangle(look.fill, d.left, d.top, d.Width(), d.Height());
        }
        if (look.outlined) {
            GraphicsPath path;
            // Half a pixel inwards keeps the one-pixel outline within the filled area: a fill from
            // 10 to 20 gets its path from 10.5 to 19.5.
            path.AddRectangle(d.left + 0.5, d.top + 0.5, d.Width() - 1, d.Height() - 1);
            g.DrawPath(GraphicsPen{look.outline, 1}, path);
        }
    }
    int u = styles.m_unitsPerInch;
    // Both sizes are in logical units, as the figures are; scale converts the finished points to
    // device units afterwards.
    int f = MulDiv(60, u, 1440), gd = MulDiv(90, u, 1440);
    for (int end = 0; end < 2; ++end) {
        int kind = end ? m_endMarker : m_startMarker;
        int style = end ? m_endMarkerStyle : m_startMarkerStyle;
        ColorValue colour = MarkerColour(*this, end ? m_endMarkerColor : m_startMarkerColor);
        // Smoothing helps slanted edges, while the squares of kinds 4 to 7 stay sharp without it.
        g.SetSmoothing(kind == 1 || kind == 2 || kind == 3 || kind == 8 || kind == 10);
        for (const auto& figure : BarMarkerFigures(kind, r, end != 0, f, gd)) {
            std::vector<PointF> points;
            for (PointI p : figure)
                points.push_back(scale(p));
            GraphicsPath path;
            path.AddPolygon(points);
            g.FillPath(style == 2 ? 0xFFFFFFu : colour, path);
            g.DrawPath(GraphicsPen{style == 1 ? 0u : colour, 1}, path);
        }
    }
    // The last marker may have left smoothing on, and the setting would carry over to what is
    // drawn next on this object.
    g.SetSmoothing(false);
}

} // namespace vandrel
