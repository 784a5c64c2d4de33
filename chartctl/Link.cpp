/*
 * Turns a link's stored ends, route, label and capsule into drawing calls, and bounds the area
 * those calls may touch. Geometry works out the points and end boxes afresh for each draw, and
 * DrawGdi and DrawGdiPlus pass them to the routed or the straight painter. The GDI form then adds
 * the label and the filled capsule with its text, while the GDI+ form paints only line and capsule
 * shape and leaves the texts to DrawTextsGdi. PaintBounds works in unshifted chart coordinates,
 * joining OwnReach with the two inner rectangles.
 */
#include "chartctl/Link.h"

#include "chartctl/Border.h"
#include "chartctl/TreeItem.h"

#include <algorithm>
#include <cstdint>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;

bool CLink::Geometry(int dx, int dy, ChartOrientation orientation, std::vector<PointI>& points, RectI& startBox, RectI& endBox,
                     bool& routed) const
{
    points.clear();
    startBox = m_first ? m_first->m_innerRect.Offsetted(dx, dy) : RectI{};
    endBox = m_second ? m_second->m_innerRect.Offsetted(dx, dy) : RectI{};
    auto centre = [&](const CTreeItem* item) {
        PointI c = GetAttachPoint(*item, 2, orientation);
        return PointI{c.x + dx, c.y + dy};
    };
    auto route = [&](size_t i) { return PointI{m_routePoints[i].x + dx, m_routePoints[i].y + dy}; };
    // Any other route kind, or an empty route, takes the straight form below, where stored points
    // serve only as ends that have no item.
    routed = m_routeKind == 1 && !m_routePoints.empty();
    if (routed) {
        if (m_first) {
            PointI c = centre(m_first), p = route(0);
            // The added end point keeps the last segment parallel to an axis. With a box from x
            // 100 to 200 and its centre at (150, 40), a route point (260, 50) lies beside the box
            // and gives (150, 50), a horizontal entry; (120, 90) lies within its width and gives
            // (120, 40), a vertical one.
            bool outside = p.x < m_first->m_innerRect.left + dx || p.x > m_first->m_innerRect.right + dx;
            points.push_back(outside ? PointI{c.x, p.y} : PointI{p.x, c.y});
        }
        for (size_t i = 0; i < m_routePoints.size(); ++i)
            points.push_back(route(i));
        if (m_second) {
            PointI c = centre(m_second), p = route(m_routePoints.size() - 1);
            bool outside = p.x < m_second->m_innerRect.left + dx || p.x > m_second->m_innerRect.right + dx;
            points.push_back(outside ? PointI{c.x, p.y} : PointI{p.x, c.y});
        }
        // Each item adds a point, so this fails only for a single route point with no item at
        // either end.
        return points.size() >= 2;
    }
    // Each end without an item uses up one stored point, so a link with no items needs two and a
    // link with both needs none.
    size_t needed = (m_first ? 0 : 1) + (m_second ? 0 : 1);
    if (m_routePoints.size() < needed)
        return false;
    points.push_back(m_first ? centre(m_first) : route(0));
    // When the first end has an item, no stored point was used for it, so the second end takes
    // point 0 instead of point 1.
    points.push_back(m_second ? centre(m_second) : route(m_first ? 0 : 1));
    return true;
}

CLink::SReach CLink::OwnReach(int unitsPerInch, int* lowestPoint) const
{
    // A label's text is allowed a generous sixth of an inch per character. Worked in 64 bits, so
    // hostile coordinates or scales cannot overflow.
    using Wide = long long;
    const Wide labelCharWidth = std::max(unitsPerInch / 6, 1);
    // The inverted extremes let the first point, label or box set all four sides. They never leave
    // the method, because reach stays at its empty default when nothing was added.
    Wide left = INT64_MAX, top = INT64_MAX, right = INT64_MIN, bottom = INT64_MIN;
    for (const PointI& p : m_routePoints) {
        left = std::min<Wide>(left, p.x);
        top = std::min<Wide>(top, p.y);
        // One is added because right and bottom are exclusive: a lone point (5, 7) reaches from
        // (5, 7) to (6, 8).
        right = std::max(right, Wide{p.x} + 1);
        bottom = std::max(bottom, Wide{p.y} + 1);
    }
    // This must come before the label and the box are added, while top still holds route points
    // only.
    if (lowestPoint)
        *lowestPoint = m_routePoints.empty() ? 0 : static_cast<int>(top);
    auto add = [&](Wide l, Wide t, Wide r, Wide b) {
        left = std::min(left, l);
        top = std::min(top, t);
        right = std::max(right, r);
        bottom = std::max(bottom, b);
    };
    if (m_label) {
        // The reach goes out equally on all four sides of the anchor, so it holds whichever way
        // the label is aligned. At 1440 units per inch a 10-character label reaches 240 * 10 =
        // 2400 units each way.
        const Wide labelReach = labelCharWidth * static_cast<Wide>(m_label->size());
        add(m_labelX - labelReach, m_labelY - labelReach, m_labelX + labelReach, m_labelY + labelReach);
    }
    const bool boxed = m_boxText && !m_boxRect.IsEmpty();
    if (boxed)
        add(m_boxRect.left, m_boxRect.top, m_boxRect.right, m_boxRect.bottom);
    SReach reach;
    if (!m_routePoints.empty() || m_label || boxed)
        reach = {left, top, right, bottom, false};
    return reach;
}

RectI CLink::PaintBoundsOf(const SReach& own, const RectI* firstInner, const RectI* secondInner, int unitsPerInch)
{
    // Arrow heads, crossing hops and wide pens stay within an inch of the route, held to the
    // int range.
    using Wide = long long;
    const Wide lineMargin = std::max(unitsPerInch, 1);
    SReach all = own;
    for (const RectI* inner : {firstInner, secondInner}) {
        if (!inner)
            continue;
        // An empty reach holds zeros, which would stretch the union to the origin, so the first
        // box replaces it instead of being merged.
        if (all.empty) {
            all = {inner->left, inner->top, inner->right, inner->bottom, false};
            continue;
        }
        all.left = std::min<Wide>(all.left, inner->left);
        all.top = std::min<Wide>(all.top, inner->top);
        all.right = std::max<Wide>(all.right, inner->right);
        all.bottom = std::max<Wide>(all.bottom, inner->bottom);
    }
    if (all.empty || all.left > all.right)
        return RectI{};
    // The margin is added in 64 bits before the clamp, so a right edge at INT32_MAX stays there
    // instead of wrapping to a negative value.
    const auto held = [](Wide v) { return static_cast<int>(std::clamp<Wide>(v, INT32_MIN, INT32_MAX)); };
    return RectI{held(all.left - lineMargin), held(all.top - lineMargin), held(all.right + lineMargin),
                 held(all.bottom + lineMargin)};
}

RectI CLink::PaintBounds(int unitsPerInch) const
{
    return PaintBoundsOf(OwnReach(unitsPerInch), m_first ? &m_first->m_innerRect : nullptr,
                         m_second ? &m_second->m_innerRect : nullptr, unitsPerInch);
}

void CLink::DrawGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const
{
    std::vector<PointI> points;
    RectI startBox, endBox;
    bool routed = false;
    if (Geometry(dx, dy, styles.m_orientation, points, startBox, endBox, routed)) {
        if (routed)
            DrawRouteGdi(m_line, dc, styles, startBox, endBox, points, m_crossingStyle, styles.Units(m_crossingSize),
                         m_line.m_startArrow, m_line.m_endArrow);
        else
            DrawLineBetweenGdi(dc, styles, m_line, true, points[0], points[1], startBox, endBox);
    }
    // Label and capsule have positions of their own, so they are drawn even when Geometry finds
    // too little for a line.
    DrawLabelGdi(dc, dx, dy, styles);
    DrawBoxTextGdi(dc, dx, dy, styles, true);
}

void CLink::DrawGdiPlus(Graphics& g, int dx, int dy, CStyleSet& styles) const
{
    std::vector<PointI> points;
    RectI startBox, endBox;
    bool routed = false;
    if (Geometry(dx, dy, styles.m_orientation, points, startBox, endBox, routed)) {
        if (routed)
            DrawRouteGdiPlus(m_line, g, styles, startBox, endBox, points, m_crossingStyle,
                             styles.Units(m_crossingSize), m_line.m_startArrow, m_line.m_endArrow);
        else
            DrawLineBetweenGdiPlus(g, styles, m_line, true, points[0], points[1], startBox, endBox);
    }
    if (!m_boxText || m_boxRect.IsEmpty())
        return;
    RectI r = m_boxRect.Offsetted(dx, dy);
    styles.ScaleToDevice(r);
    // The rectangle is already in device units here, so the corner radius is capped at 10 of
    // those. A 60 by 24 capsule gets min(6, 10, 15) = 6.
    double radius = std::min(std::min(r.Height() / 4.0, 10.0), r.Width() / 4.0);
    GraphicsPath path;
    CBorder::AddRoundedRectPath(path, r.left, r.top, r.Width(), r.Height(), radius);
    bool smoothing = g.Smoothing();
    g.SetSmoothing(true);
    g.FillPath(styles.m_colors.ResolveColor(m_boxFillColor, false), path);
    g.DrawPath(GraphicsPen{styles.m_colors.ResolveColor(m_boxFrameColor, true), 1}, path);
    g.SetSmoothing(smoothing);
}

void CLink::DrawTextsGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const
{
    DrawLabelGdi(dc, dx, dy, styles);
    // Passing false leaves out frame and fill, so the text can go over a capsule that DrawGdiPlus
    // has painted without covering it.
    DrawBoxTextGdi(dc, dx, dy, styles, false);
}

void CLink::DrawLabelGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles) const
{
    if (!m_label)
        return;
    // The context is shared with other drawing, so its alignment and text colour are saved here
    // and put back after the label.
    unsigned align = dc.TextAlign();
    ColorValue colour = dc.TextColor();
    dc.SetBkTransparent(true);
    dc.SetTextAlign(m_labelAlign);
    dc.SetTextColor(styles.m_colors.ResolveColor(m_labelColor, true));
    dc.ExtTextOut(m_labelX + dx, m_labelY + dy, 0, nullptr, *m_label);
    dc.SetTextAlign(align);
    dc.SetTextColor(colour);
}

void CLink::DrawBoxTextGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, bool withBox) const
{
    if (!m_boxText || m_boxRect.IsEmpty())
        return;
    RectI r = m_boxRect.Offsetted(dx, dy);
    dc.SetBkTransparent(true);
    if (withBox) {
        // Taking the shorter side as the corner diameter makes the short ends half circles: a 60
        // by 20 box gets d = 20.
        int d = std::min(r.Width(), r.Height());
        dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, 1, styles.m_colors.ResolveColor(m_boxFrameColor, true)});
        dc.SelectBrush(tvplatform::BrushSpec{false, styles.m_colors.ResolveColor(m_boxFillColor, false)});
        dc.RoundRect(r, d, d);
    }
    unsigned align = dc.TextAlign();
    dc.SetTextAlign(tvplatform::kAlignCenter);
    dc.SetTextColor(styles.m_colors.ResolveColor(m_boxTextColor, true));
    int height = dc.GetTextExtent(*m_boxText).cy;
    // The alignment centres the text only horizontally, so half its height is taken off the
    // middle: a box from y 100 to 120 with text 12 high starts it at 104.
    dc.ExtTextOut((r.left + r.right) / 2, (r.top + r.bottom) / 2 - height / 2, 0, nullptr, *m_boxText);
    dc.SetTextAlign(align);
}

} // namespace vandrel
