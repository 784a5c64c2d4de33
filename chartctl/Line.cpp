/*
 * Draws connector lines and multi-point routes between boxes, together with their arrow heads,
 * once for GDI and once for GDI+. A draw call first moves the given ends to the box edges, leaving
 * room for the heads, then tests against the visible area, strokes the line and finally places the
 * heads. Pointed heads are built around the origin with the tip at negative x, and are mirrored
 * for a line's start and turned only when placed. Geometry is computed before scaling; the GDI+
 * half scales points to the device just before drawing them. Line style 5 leaves out the stroke
 * but not the heads.
 */
#include "chartctl/Line.h"

#include <cmath>
#include <cstdlib>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;
using tvplatform::MulDiv;

namespace {

// Rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3. Rounding both signs alike keeps
// turned heads symmetric around the line end.
int RoundAway(double v)
{
    return static_cast<int>(v < 0 ? std::ceil(v - 0.5) : std::floor(v + 0.5));
}

} // namespace

// Gives the head's points relative to the line end, before mirroring and turning. An odd kind and
// the even one after it share a shape and differ only in ArrowGap. An unlisted kind returns a
// default ArrowShapeInfo.
ArrowShapeInfo CArrow::ArrowShape(int u) const
{
    // m_size counts 1440ths of an inch. A size of 120 at 96 units per inch gives s = 8, and
    // integer division then gives t = 2 and h = 4.
    int s = MulDiv(m_size, u, 1440);
    int t = s / 3, h = s / 2;
    ArrowShapeInfo info;
    using T = ArrowShapeType;
    switch (m_kind) {
    case 1: case 2: info = {T::Ellipse, {{-t, -t}, {t, t}}}; break;
    case 3: case 4: info = {T::Rectangle, {{-t, -t}, {t, t}}}; break;
    case 5: case 6: info = {T::Polygon, {{-t, -t}, {t, -t}, {t, t}, {-t, t}}}; break;
    case 7: case 8: info = {T::Polygon, {{-t, 0}, {0, -t}, {t, 0}, {0, t}}}; break;
    case 9: case 10: info = {T::Strokes, {{s, -t}, {s, t}}}; break;
    case 11: case 12: info = {T::Polygon, {{-s, 0}, {0, -t}, {0, t}}}; break;
    case 13: case 14: info = {T::Polygon, {{-s, 0}, {0, -h}, {0, h}}}; break;
    case 15: case 16: info = {T::Polygon, {{-2 * t, 0}, {s - 2 * t, -t}, {0, 0}, {s - 2 * t, t}}}; break;
    case 17: case 18: info = {T::Polygon, {{-s, 0}, {0, -t}, {s, 0}, {0, t}}}; break;
    case 19: info = {T::Polygon, {{-h, 0}, {0, -h}, {0, h}}}; break;
    default: break;
    }
    return info;
}

// The even kinds from 2 to 18 stand off from the box by twice the head's t: with s = 8 that is 2 *
// (8 / 3) = 4. Other kinds touch the box.
int CArrow::ArrowGap(int u) const
{
    if (m_kind >= 2 && m_kind <= 18 && m_kind % 2 == 0)
        return 2 * (MulDiv(m_size, u, 1440) / 3);
    return 0;
}

// How far the line must stop short so that a tip lying beyond its end lands on the target. These
// lengths must follow the tip offsets in ArrowShape: kinds 15 and 16 have their tip at -2 * t, so
// they pull back by 2 * (s / 3). Kinds centred on the line end need none.
int CArrow::ArrowPullBack(int u) const
{
    int s = MulDiv(m_size, u, 1440);
    switch (m_kind) {
    case 11: case 12: case 13: case 14: case 17: case 18: return s;
    case 15: case 16: return 2 * (s / 3);
    case 19: return s / 2;
    default: return 0;
    }
}

// c and d are the y and x parts of a unit direction. A point (n, 0) lands n along that direction;
// the y axis is also flipped, which does not show on heads symmetric about their x axis.
PointI RotatePoint(PointI p, double c, double d)
{
    return PointI{RoundAway(p.x * d + p.y * c), RoundAway(p.x * c - p.y * d)};
}

// Moves q towards p by the pull-back length. With p (0, 0), q (30, 40) and a length of 10 the
// direction is (-0.6, -0.8), so the result is (24, 32).
PointI CArrow::PullBack(PointI p, PointI q, int u) const
{
    int back = ArrowPullBack(u);
    // Equal points have no direction, and going on would divide by a zero length.
    if (back <= 0 || p == q)
        return q;
    double dx = p.x - q.x, dy = p.y - q.y;
    double len = std::sqrt(dx * dx + dy * dy);
    PointI moved = RotatePoint(PointI{back, 0}, dy / len, dx / len);
    return PointI{q.x + moved.x, q.y + moved.y};
}

// Finds where the line from p to q, with q at the box, has to end so that the head fits between
// line and box. An arrow of kind 0 leaves q where it is, and an empty box only causes the
// pull-back.
PointI CArrow::ArrowEndAtBox(RectI r, PointI p, PointI q, int u) const
{
    // When q is not at the box the two points trade roles. The second test also accepts the right
    // and bottom edges, so a q lying exactly on them is not swapped.
    if (!r.IsEmpty() && !r.Contains(q)) {
        bool qInside = q.x >= r.left && q.x <= r.right && q.y >= r.top && q.y <= r.bottom;
        if (!qInside)
            std::swap(p, q);
    }
    if (m_kind == 0)
        return q;
    if (r.IsEmpty())
        return PullBack(p, q, u);
    r.Normalize();
    int g = ArrowGap(u), b = ArrowPullBack(u);
    // From here on r includes the gap, so the true box edge is r.left + g or r.right - g.
    r.Inflate(g, g);
    if (p.y == q.y) {
        // Too short for the head: end at the box edge itself.
        int x = p.x < q.x ? r.left - b : r.right + b;
        // The new end must still lie beyond p as seen from p. With the box's left edge at 100, g =
        // 4 and b = 8 the end is 88; that works for p.x = 50, but for p.x = 90 the line would turn
        // back on itself, so it ends at 96 + 4 = 100.
        bool between = p.x < q.x ? x > p.x : x < p.x;
        if (!between)
            x = p.x < q.x ? r.left + g : r.right - g;
        return PointI{x, q.y};
    }
    if (p.x == q.x) {
        int y = p.y < q.y ? r.top - b : r.bottom + b;
        bool between = p.y < q.y ? y > p.y : y < p.y;
        if (!between)
            y = p.y < q.y ? r.top + g : r.bottom - g;
        return PointI{q.x, y};
    }
    // A slanted line is tried against the top or bottom edge first. For a box of 100..200 by
    // 100..140 without gap, q (150, 120) and p (250, 20), it crosses y = 100 at x = 150 + 20 =
    // 170, which is within the box's width, so that point is used.
    if (p.y < r.top || p.y > r.bottom) {
        int edgeY = p.y < q.y ? r.top : r.bottom;
        int x = q.x + MulDiv(edgeY - q.y, p.x - q.x, p.y - q.y);
        if (x >= r.left && x <= r.right)
            return PullBack(p, PointI{x, edgeY}, u);
    }
    // Otherwise the line leaves through a side. With p (250, 100) in the same box it crosses x =
    // 200 at y = 120 - 10 = 110. The divisor cannot be zero, as equal x values were handled above.
    int edgeX = p.x < q.x ? r.left : r.right;
    int y = q.y + MulDiv(edgeX - q.x, p.y - q.y, p.x - q.x);
    return PullBack(p, PointI{edgeX, y}, u);
}

// Cuts a horizontal or vertical line down to r, edges included, and answers false when it lies
// wholly outside. The points change only when the answer is true. Slanted lines are neither cut
// nor rejected, so true does not prove that they are visible. r must be ordered, as std::clamp
// requires.
bool ClipAxisLine(PointI& a, PointI& b, const RectI& r)
{
    if (a.y == b.y) {
        if (a.y < r.top || a.y > r.bottom)
            return false;
        if ((a.x < r.left && b.x < r.left) || (a.x > r.right && b.x > r.right))
            return false;
        a.x = std::clamp(a.x, r.left, r.right);
        b.x = std::clamp(b.x, r.left, r.right);
        return true;
    }
    if (a.x == b.x) {
        if (a.x < r.left || a.x > r.right)
            return false;
        if ((a.y < r.top && b.y < r.top) || (a.y > r.bottom && b.y > r.bottom))
            return false;
        a.y = std::clamp(a.y, r.top, r.bottom);
        b.y = std::clamp(b.y, r.top, r.bottom);
        return true;
    }
    return true;
}

// Only styles 1 and 2 are translated; other values go through as pen styles unchanged.
int GdiPenStyle(int style)
{
    if (style == 1)
        return tvplatform::kPenDot;
    if (style == 2)
        return tvplatform::kPenAlternate;
    return style;
}

// Styles outside 1 to 4 become 0, which LinePenPlus treats as undashed.
int DashStyleOf(int style)
{
    return style >= 1 && style <= 4 ? style : 0;
}

// Numbers the turn for CornerCuts, so the two must change together. Arriving horizontally gives 0
// to 3: 1 is added for leaving upwards, 2 for arriving leftwards. Arriving vertically gives 4 to
// 7: 1 is added for leaving rightwards, 2 for arriving upwards. The numbering presumes
// right-angled turns; (0, 0), (10, 0), (10, 20) is type 0.
int CornerType(PointI before, PointI at, PointI after)
{
    if (before.y == at.y) {
        int type = 0;
        if (after.y < at.y)
            type += 1;
        if (at.x < before.x)
            type += 2;
        return type;
    }
    int type = 4;
    if (after.x > at.x)
        type += 1;
    if (at.y < before.y)
        type += 2;
    return type;
}

namespace {

// The head's points turned to the line and moved to its end.
std::vector<PointI> PlaceHead(const ArrowShapeInfo& shape, bool turned, bool mirror, double c, double d, PointI end)
{
    std::vector<PointI> points;
    for (PointI p : shape.points) {
        // Mirroring has to come before turning, because it flips the head along its own axis. Both
        // ends share one direction, so the flip is what makes the start's head point outwards.
        if (mirror)
            p.x = -p.x;
        if (turned)
            p = RotatePoint(p, c, d);
        points.push_back(PointI{p.x + end.x, p.y + end.y});
    }
    return points;
}

// The base lies across the line end and the tip points away from the other end. Only the axis
// counts: unless both x values are equal the head lies horizontally, even on a slanted line. With
// s = 8, c is 16 / 5 = 3, so a line going down to (50, 40) gets its tip at (50, 43).
std::vector<PointI> PyramidPoints(const CArrow& arrow, int u, PointI end, PointI other)
{
    int c = (2 * MulDiv(arrow.m_size, u, 1440)) / 5;
    if (end.x == other.x) {
        int dir = end.y > other.y ? 1 : -1;
        return {{end.x + c, end.y}, {end.x - c, end.y}, {end.x, end.y + dir * c}};
    }
    int dir = end.x > other.x ? 1 : -1;
    return {{end.x, end.y + c}, {end.x, end.y - c}, {end.x + dir * c, end.y}};
}

void DrawOneHeadGdi(DeviceContext& dc, CStyleSet& styles, const CArrow& arrow, PointI end, PointI other, bool mirror,
                    double c, double d)
{
    if (arrow.m_kind == 0)
        return;
    // Heads whose line end is outside the window are skipped; the margin of one keeps those right
    // on the edge.
    if (dc.HasReferenceContext() && !dc.WindowRect().Inflated(1, 1).Contains(end))
        return;
    ColorValue line = styles.m_colors.ResolveColor(arrow.m_color, true);
    ColorValue fill = styles.m_colors.ResolveColor(arrow.m_fillColor, arrow.m_fillColor == arrow.m_color);
    dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, 0, line});
    dc.SelectBrush(tvplatform::BrushSpec{false, fill});
    int u = styles.m_unitsPerInch;
    // Kind 19 takes its points straight from the two line ends, so mirroring and turning do not
    // apply to it.
    if (arrow.m_kind == 19) {
        dc.Polygon(PyramidPoints(arrow, u, end, other));
        return;
    }
    ArrowShapeInfo shape = arrow.ArrowShape(u);
    auto points = PlaceHead(shape, arrow.IsTurnedArrow(), mirror, c, d, end);
    switch (shape.type) {
    case ArrowShapeType::Ellipse: dc.Ellipse(RectI{points[0].x, points[0].y, points[1].x, points[1].y}); break;
    case ArrowShapeType::Rectangle: dc.Rectangle(RectI{points[0].x, points[0].y, points[1].x, points[1].y}); break;
    case ArrowShapeType::Polygon: dc.Polygon(points); break;
    case ArrowShapeType::Strokes:
        for (const auto& p : points) {
            // LineTo moves the current position, so each stroke has to start again from the line
            // end.
            dc.MoveTo(end.x, end.y);
            dc.LineTo(p.x, p.y);
        }
        break;
    default: break;
    }
}

// Passes the point through ScaleToDevice as a rectangle without size, so that points and
// rectangles scale by the same rule.
PointI ScalePoint(CStyleSet& styles, PointI p)
{
    RectI r{p.x, p.y, p.x, p.y};
    styles.ScaleToDevice(r);
    return PointI{r.left, r.top};
}

void DrawOneHeadGdiPlus(Graphics& g, CStyleSet& styles, const CArrow& arrow, PointI end, PointI other, bool mirror,
                        double c, double d)
{
    if (arrow.m_kind == 0)
        return;
    // This test has to run before scaling, as both the visible rectangle and the end are still
    // unscaled here.
    if (!styles.m_noReference && !styles.m_visibleRect.IsEmpty() && !styles.m_visibleRect.Inflated(1, 1).Contains(end))
        return;
    ColorValue line = styles.m_colors.ResolveColor(arrow.m_color, true);
    ColorValue fill = styles.m_colors.ResolveColor(arrow.m_fillColor, arrow.m_fillColor == arrow.m_color);
    int u = styles.m_unitsPerInch;
    std::vector<PointI> points;
    ArrowShapeType type = ArrowShapeType::Polygon;
    if (arrow.m_kind == 19) {
        points = PyramidPoints(arrow, u, end, other);
    } else {
        ArrowShapeInfo shape = arrow.ArrowShape(u);
        type = shape.type;
        points = PlaceHead(shape, arrow.IsTurnedArrow(), mirror, c, d, end);
    }
    for (auto& p : points)
        p = ScalePoint(styles, p);
    PointI e = ScalePoint(styles, end);
    GraphicsPen pen{line, 1};
    GraphicsPath path;
    // The corners of a circle or square head come swapped at a mirrored start head.
    auto corners = [&points]() {
        RectI r{points[0].x, points[0].y, points[1].x, points[1].y};
        r.Normalize();
        return r;
    };
    switch (type) {
    case ArrowShapeType::Ellipse: {
        RectI r = corners();
        path.AddEllipse(r.left, r.top, r.Width(), r.Height());
        break;
    }
    case ArrowShapeType::Rectangle: {
        RectI r = corners();
        path.AddRectangle(r.left, r.top, r.Width(), r.Height());
        break;
    }
    case ArrowShapeType::Polygon: {
        std::vector<tvplatform::PointF> pf;
        for (auto p : points)
            pf.push_back({double(p.x), double(p.y)});
        path.AddPolygon(pf);
        break;
    }
    case ArrowShapeType::Strokes:
        for (const auto& p : points)
            g.DrawLine(pen, e.x, e.y, p.x, p.y);
        return;
    default: return;
    }
    // Filling first keeps the outline on top of the fill.
    g.FillPath(fill, path);
    g.DrawPath(pen, path);
}

// Gives the unit vector from end towards start, d being its x part and c its y part. A line from
// (0, 0) to (100, 0) gives d = -1 and c = 0, so a turned tip at (-8, 0) lands at (108, 0), beyond
// the end. Equal points give d = 1 and c = 0 instead of a division by zero.
void UnitDirection(PointI start, PointI end, double& c, double& d)
{
    double dx = start.x - end.x, dy = start.y - end.y;
    double len = std::sqrt(dx * dx + dy * dy);
    d = len > 0 ? dx / len : 1;
    c = len > 0 ? dy / len : 0;
}

} // namespace

void DrawArrowsGdi(DeviceContext& dc, CStyleSet& styles, PointI start, PointI end, const CArrow& startArrow,
                   const CArrow& endArrow)
{
    // Without a length there is no direction to turn the heads to, so none are drawn.
    if (start == end)
        return;
    double c = 0, d = 1;
    UnitDirection(start, end, c, d);
    DrawOneHeadGdi(dc, styles, startArrow, start, end, true, c, d);
    DrawOneHeadGdi(dc, styles, endArrow, end, start, false, c, d);
}

void DrawArrowsGdiPlus(Graphics& g, CStyleSet& styles, PointI start, PointI end, const CArrow& startArrow,
                       const CArrow& endArrow)
{
    if (start == end)
        return;
    double c = 0, d = 1;
    UnitDirection(start, end, c, d);
    bool smoothing = g.Smoothing();
    g.SetSmoothing(true);
    DrawOneHeadGdiPlus(g, styles, startArrow, start, end, true, c, d);
    DrawOneHeadGdiPlus(g, styles, endArrow, end, start, false, c, d);
    g.SetSmoothing(smoothing);
}

namespace {

// The geometric argument only chooses round or flat caps; pen.geometric is set either way, except
// for the alternate style, which returns early with width 0.
tvplatform::PenSpec LinePenGdi(const CLine& line, CStyleSet& styles, bool geometric)
{
    tvplatform::PenSpec pen;
    pen.style = GdiPenStyle(line.m_style);
    pen.color = styles.m_colors.ResolveColor(line.m_color, true);
    if (pen.style == tvplatform::kPenAlternate) {
        pen.width = 0;
        return pen;
    }
    pen.geometric = true;
    // A solid line of width 0 still gets one unit. Other widths are 1440ths of an inch, so 30 at
    // 96 units per inch gives 2.
    pen.width = (line.m_style == 0 && line.m_width == 0) ? 1 : MulDiv(line.m_width, styles.m_unitsPerInch, 1440);
    pen.cap = geometric ? tvplatform::LineCap::Round : tvplatform::LineCap::Flat;
    pen.join = tvplatform::LineJoin::Miter;
    return pen;
}

GraphicsPen LinePenPlus(const CLine& line, CStyleSet& styles, tvplatform::LineCap cap)
{
    GraphicsPen pen;
    pen.color = styles.m_colors.ResolveColor(line.m_color, true);
    // However far the chart is scaled down, the line keeps a width of at least 1.
    pen.width = std::max(1, styles.ScaleLengthToDevice(styles.ScaleLineWidth(line.m_width)));
    pen.dash = DashStyleOf(line.m_style);
    // The caps belong to the line's two ends; on a dashed line they would close the gaps.
    pen.cap = pen.dash != 0 ? tvplatform::LineCap::Flat : cap;
    return pen;
}

} // namespace

void DrawLineBetweenGdi(DeviceContext& dc, CStyleSet& styles, const CLine& line, bool heads, PointI start,
                        PointI end, const RectI& startBox, const RectI& endBox)
{
    int u = styles.m_unitsPerInch;
    // Each end is computed with the other original end as its far point, so moving one does not
    // affect the other.
    PointI a = line.m_startArrow.ArrowEndAtBox(startBox, end, start, u);
    PointI b = line.m_endArrow.ArrowEndAtBox(endBox, start, end, u);
    if (dc.HasReferenceContext() && !ClipAxisLine(a, b, dc.WindowRect()))
        return;
    dc.SetBkTransparent(true);
    if (line.m_style != 5) {
        dc.SelectPen(LinePenGdi(line, styles, false));
        dc.MoveTo(a.x, a.y);
        dc.LineTo(b.x, b.y);
    }
    if (heads)
        DrawArrowsGdi(dc, styles, a, b, line.m_startArrow, line.m_endArrow);
}

void DrawLineBetweenGdiPlus(Graphics& g, CStyleSet& styles, const CLine& line, bool heads, PointI start, PointI end,
                            const RectI& startBox, const RectI& endBox)
{
    int u = styles.m_unitsPerInch;
    PointI a = line.m_startArrow.ArrowEndAtBox(startBox, end, start, u);
    PointI b = line.m_endArrow.ArrowEndAtBox(endBox, start, end, u);
    // The visibility test works on copies because ClipAxisLine moves the points it is given, while
    // the stroke and heads below need the real ends.
    PointI ca = a, cb = b;
    if (!styles.m_noReference && !styles.m_visibleRect.IsEmpty() && !ClipAxisLine(ca, cb, styles.m_visibleRect))
        return;
    bool smoothing = g.Smoothing();
    // Only slanted lines are smoothed; horizontal and vertical ones stay sharp.
    g.SetSmoothing(a.x != b.x && a.y != b.y);
    GraphicsPen pen = LinePenPlus(line, styles, tvplatform::LineCap::Square);
    g.SetPixelOffsetHalf(static_cast<int>(pen.width) % 2 == 0);
    PointI da = ScalePoint(styles, a), db = ScalePoint(styles, b);
    if (line.m_style != 5)
        g.DrawLine(pen, da.x + 0.5, da.y + 0.5, db.x + 0.5, db.y + 0.5);
    g.SetPixelOffsetHalf(false);
    g.SetSmoothing(smoothing);
    if (heads)
        DrawArrowsGdiPlus(g, styles, a, b, line.m_startArrow, line.m_endArrow);
}

namespace {

// The two cut points of a corner at `at` of kind `type` with size d.
void CornerCuts(int type, PointI at, int d, PointI& first, PointI& second)
{
    // first lies on the segment arriving at the corner and second on the one leaving it. For type
    // 0 at (100, 0) with d = 10 they are (90, 0) and (100, 10).
    int x = at.x, y = at.y;
    switch (type) {
    case 0: first = {x - d, y}; second = {x, y + d}; break;
    case 1: first = {x - d, y}; second = {x, y - d}; break;
    case 2: first = {x + d, y}; second = {x, y + d}; break;
    case 3: first = {x + d, y}; second = {x, y - d}; break;
    case 4: first = {x, y - d}; second = {x - d, y}; break;
    case 5: first = {x, y - d}; second = {x + d, y}; break;
    case 6: first = {x, y + d}; second = {x - d, y}; break;
    default: first = {x, y + d}; second = {x + d, y}; break;
    }
}

// Replaces the ends by their box ends and returns the visible rectangle used for clipping.
void PrepareRoute(std::vector<PointI>& points, const RectI& startBox, const RectI& endBox, const CArrow& startArrow,
                  const CArrow& endArrow, int u)
{
    // Needs at least two points, which the callers check. With exactly two, the start is computed
    // against the end already moved.
    size_t n = points.size();
    points[n - 1] = endArrow.ArrowEndAtBox(endBox, points[n - 2], points[n - 1], u);
    points[0] = startArrow.ArrowEndAtBox(startBox, points[1], points[0], u);
}

} // namespace

// Strokes the route as one path. Corners are sharp for crossing style 0, cut straight for 1 and
// rounded for other values, with crossingSize as the distance from corner to cut. The points come
// by value, so moving the ends leaves the caller's route alone.
void DrawRouteGdi(const CLine& line, DeviceContext& dc, CStyleSet& styles, const RectI& startBox,
                  const RectI& endBox, std::vector<PointI> points, int crossingStyle, int crossingSize,
                  const CArrow& startArrow, const CArrow& endArrow)
{
    if (points.size() < 2)
        return;
    int u = styles.m_unitsPerInch;
    PrepareRoute(points, startBox, endBox, startArrow, endArrow, u);
    bool clip = dc.HasReferenceContext();
    // The margin keeps segments just outside the window whose corners may still reach into it.
    RectI visible = dc.WindowRect().Inflated(2 * crossingSize, 2 * crossingSize);
    tvplatform::PenSpec pen = LinePenGdi(line, styles, true);
    if (line.m_style != 5) {
        dc.SelectPen(pen);
        dc.BeginPath();
        bool started = false;
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            PointI a = points[i], b = points[i + 1];
            if (clip && !ClipAxisLine(a, b, visible)) {
                // After a skipped segment the next visible one must begin with its own MoveTo, or
                // a line would be drawn across the gap.
                started = false;
                continue;
            }
            if (!started) {
                dc.MoveTo(a.x, a.y);
                started = true;
            }
            bool last = i + 2 == points.size();
            if (last || crossingStyle == 0) {
                dc.LineTo(b.x, b.y);
                continue;
            }
            PointI first, second;
            CornerCuts(CornerType(points[i], points[i + 1], points[i + 2]), points[i + 1], crossingSize, first, second);
            dc.LineTo(first.x, first.y);
            if (crossingStyle == 1) {
                dc.LineTo(second.x, second.y);
            } else {
                // Control points about 0.55 of the size from each cut towards the corner make the
                // curve nearly a quarter circle. For size 10, k is 6: with cuts (90, 0) and (100,
                // 10) at corner (100, 0) they are (96, 0) and (100, 4).
                int k = MulDiv(crossingSize, 5518, 10000);
                auto toward = [k](PointI from, PointI corner) {
                    int dx = corner.x > from.x ? k : corner.x < from.x ? -k : 0;
                    int dy = corner.y > from.y ? k : corner.y < from.y ? -k : 0;
                    return PointI{from.x + dx, from.y + dy};
                };
                dc.PolyBezierTo({toward(first, points[i + 1]), toward(second, points[i + 1]), second});
            }
        }
        dc.EndPath();
        dc.StrokePath();
    }
    // The two ends may run in different directions, so each gets its own call with its
    // neighbouring point, and a default CArrow stands for the other end.
    DrawArrowsGdi(dc, styles, points[points.size() - 2], points.back(), CArrow(), endArrow);
    DrawArrowsGdi(dc, styles, points[0], points[1], startArrow, CArrow());
}

void DrawRouteGdiPlus(const CLine& line, Graphics& g, CStyleSet& styles, const RectI& startBox, const RectI& endBox,
                      std::vector<PointI> points, int crossingStyle, int crossingSize, const CArrow& startArrow,
                      const CArrow& endArrow)
{
    if (points.size() < 2)
        return;
    int u = styles.m_unitsPerInch;
    PrepareRoute(points, startBox, endBox, startArrow, endArrow, u);
    bool clip = !styles.m_noReference && !styles.m_visibleRect.IsEmpty();
    RectI visible = styles.m_visibleRect.Inflated(2 * crossingSize, 2 * crossingSize);
    GraphicsPen pen = LinePenPlus(line, styles, crossingStyle == 0 ? tvplatform::LineCap::Square : tvplatform::LineCap::Round);
    pen.join = tvplatform::LineJoin::Miter;
    if (line.m_style != 5) {
        GraphicsPath path;
        auto add = [&](PointI a, PointI b) {
            PointI da = ScalePoint(styles, a), db = ScalePoint(styles, b);
            path.AddLine(da.x + 0.5, da.y + 0.5, db.x + 0.5, db.y + 0.5);
        };
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            PointI a = points[i], b = points[i + 1];
            if (clip && !ClipAxisLine(a, b, visible))
                continue;
            bool last = i + 2 == points.size();
            if (last || crossingStyle == 0) {
                add(a, b);
                continue;
            }
            PointI first, second;
            int type = CornerType(points[i], points[i + 1], points[i + 2]);
            CornerCuts(type, points[i + 1], crossingSize, first, second);
            add(a, first);
            // A rounded corner of size zero or less has no arc to add, so the cuts are joined
            // directly.
            if (crossingStyle == 1 || crossingSize <= 0) {
                add(first, second);
            } else {
                // Quarter circle of radius d: the arc of the 2d square at the corner.
                PointI c = points[i + 1];
                int d = crossingSize;
                // The arc's centre is the fourth corner of the square formed with the two cuts and
                // the route's corner. Cuts (90, 0) and (100, 10) at corner (100, 0) give the
                // centre (90, 10), a start angle of -90 and an end angle of 0, so a sweep of 90.
                double cx = first.x == c.x ? second.x : first.x;
                double cy = first.y == c.y ? second.y : first.y;
                double startAngle = std::atan2(first.y - cy, first.x - cx) * 180 / 3.14159265358979323846;
                double endAngle = std::atan2(second.y - cy, second.x - cx) * 180 / 3.14159265358979323846;
                // atan2 jumps between 180 and -180, so the difference can describe the long way
                // round: from 180 to -90 it is -270, which the loops turn into 90.
                double sweep = endAngle - startAngle;
                while (sweep > 180) sweep -= 360;
                while (sweep < -180) sweep += 360;
                RectI box{static_cast<int>(cx) - d, static_cast<int>(cy) - d, static_cast<int>(cx) + d, static_cast<int>(cy) + d};
                styles.ScaleToDevice(box);
                path.AddArc(box.left + 0.5, box.top + 0.5, box.Width(), box.Height(), startAngle, sweep);
            }
            // The next segment has to start at the second cut, not at the corner. That point lies
            // on the next segment, so CornerType still sees the same arriving direction as long as
            // the segment is longer than crossingSize.
            points[i + 1] = second;
        }
        bool smoothing = g.Smoothing();
        // Cut and rounded corners contain slanted parts and are smoothed; a route with sharp
        // corners is not. The caller's setting is put back afterwards.
        g.SetSmoothing(crossingStyle != 0);
        g.DrawPath(pen, path);
        g.SetSmoothing(smoothing);
    }
    DrawArrowsGdiPlus(g, styles, points[points.size() - 2], points.back(), CArrow(), endArrow);
    DrawArrowsGdiPlus(g, styles, points[0], points[1], startArrow, CArrow());
}

} // namespace vandrel
