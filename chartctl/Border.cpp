/*
 * Works out how far the frame of a box reaches and paints its shadow, fill, outline, side
 * decorations, progress marks, picture and inversion. Sizes are kept in twips and turned into
 * chart units with u units per inch; most painting exists twice, once for a GDI device context and
 * once for a Graphics, where lengths are scaled on to device units. The shape code steers it all:
 * 0 is a rectangle with decorated sides, 1 a rounded box, 2 an ellipse, 3 and 4 a plain and a
 * rounded box with a second outline, and a negative shape paints no shadow, fill or outline.
 * GetEdgeExtent is the root of the measuring: the margins, the extent and the decorations all come
 * from it. The painters leave their pens and brushes selected in the device context, so each one
 * selects its own before drawing.
 */
#include "chartctl/Border.h"

#include "chartctl/Cell.h"
#include "chartctl/Line.h"

#include <vector>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;
using tvplatform::MulDiv;
using tvplatform::PointF;

// Returns the reach of one side's decoration beyond the box, in chart units. The sign of the depth
// picks the rule: negative is a percentage of the side's length, otherwise it is a length in twips
// to which the line width is added.
int CBorder::GetEdgeExtent(int side, const RectI& box, int u) const
{
    const CBorderEdge& e = m_edges[side];
    bool horizontalSide = side == EdgeTop || side == EdgeBottom;
    if (e.m_depth < 0) {
        // The percentage is taken along the side, not across it: a depth of -20 on the top of a
        // box 400 wide and 50 high gives 80.
        int length = horizontalSide ? box.Width() : box.Height();
        int extent = (-e.m_depth) * length / 100;
        // The curved kinds may reach no further than the box measures across the side, so the 80
        // of a top side on a box 50 high becomes 50.
        if (e.m_kind == 2 || e.m_kind == 3)
            extent = std::min(extent, horizontalSide ? box.Height() : box.Width());
        return extent;
    }
    // With u = 96 a depth of 150 twips is 10 units. The two lengths are converted one by one, so
    // each is rounded on its own before they are added.
    return MulDiv(e.m_depth, u, 1440) + MulDiv(EdgeWidth(e.m_width), u, 1440);
}

OutlineMargins CBorder::GetOutlineMargins(const RectI& rect, int u) const
{
    // The rounded box and the ellipse have neither decorations nor a second outline, so whatever
    // their edges hold adds nothing to the extent.
    if (m_shape == 1 || m_shape == 2)
        return {};
    return OutlineMargins{GetEdgeExtent(EdgeLeft, rect, u), GetEdgeExtent(EdgeTop, rect, u),
                          GetEdgeExtent(EdgeRight, rect, u), GetEdgeExtent(EdgeBottom, rect, u)};
}

// The same margins for painting on a Graphics: in device units when the styles scale to the
// device, otherwise still in chart units.
OutlineMargins CBorder::GetOutlineMarginsGdiPlus(const RectI& rect, const CStyleSet& styles) const
{
    int u = styles.m_unitsPerInch;
    OutlineMargins m = GetOutlineMargins(rect, u);
    if (!styles.ScalesToDevice() || (m_shape != 0 && m_shape != 3 && m_shape != 4))
        return m;
    // With line width 40 the second outline moves out by half the top edge's line width on all
    // four sides. This must come before the scaling below, since the growth is still in chart
    // units here.
    if (m_width == 40 && (m_shape == 3 || m_shape == 4)) {
        int grow = MulDiv(EdgeWidth(m_edges[EdgeTop].m_width), u, 1440) / 2;
        m.left += grow;
        m.top += grow;
        m.right += grow;
        m.bottom += grow;
    }
    m.left = styles.ScaleLengthToDevice(m.left);
    m.top = styles.ScaleLengthToDevice(m.top);
    m.right = styles.ScaleLengthToDevice(m.right);
    m.bottom = styles.ScaleLengthToDevice(m.bottom);
    return m;
}

// The part of the box left inside its outline. Line style 5 draws no outline, so nothing is taken
// off.
RectI CBorder::InnerRect(const RectI& box, int u) const
{
    if (m_lineStyle == 5)
        return box;
    // Half the line lies inside the box, rounded up: width 30 at u = 144 is 3 units, and (3 + 1) /
    // 2 takes 2 off each side. Width 0 counts as 10 twips and width 40 as 50, as in
    // OutlineGdiWidth; ExtentRect repeats the formula, so change them together.
    int half = (MulDiv(m_width == 40 ? 50 : m_width == 0 ? 10 : m_width, u, 1440) + 1) / 2;
    return box.Inflated(-half, -half);
}

// How far the shadow is moved from the box, with y growing downwards. A zero offset is the sign
// for no shadow, which the callers test; it comes from a depth that rounds to nothing or a
// direction outside 1 to 5.
PointI CBorder::GetShadowOffset(int u) const
{
    int b = MulDiv(m_shadowDepth, u, 1440);
    if (b <= 0 || m_shadowDirection <= 0 || m_shadowDirection > 5)
        return {};
    // Directions 1 to 4 go to the lower left, lower right, upper left and upper right; 5 goes
    // straight down.
    switch (m_shadowDirection) {
    case 1: return {-b, b};
    case 2: return {b, b};
    case 3: return {-b, -b};
    case 4: return {b, -b};
    default: return {0, b};
    }
}

// The rectangle around everything the border may paint: margins first, then half the outline, then
// the shadow. For a box from 0 to 100 both ways without margins, a line half of 2 and a shadow
// offset of 5, 5, the result runs from -2 to 107.
RectI CBorder::ExtentRect(const RectI& box, int u) const
{
    OutlineMargins m = GetOutlineMargins(box, u);
    RectI outer{box.left - m.left, box.top - m.top, box.right + m.right, box.bottom + m.bottom};
    int half = (MulDiv(m_width == 40 ? 50 : m_width == 0 ? 10 : m_width, u, 1440) + 1) / 2;
    outer.Inflate(half, half);
    // The shadow is a copy of the whole figure, so it is joined on only after the margins and the
    // line have widened the rectangle.
    PointI shadow = GetShadowOffset(u);
    if (shadow.x != 0 || shadow.y != 0)
        outer = tvplatform::UnionRects(outer, outer.Offsetted(shadow.x, shadow.y));
    return outer;
}

// Compares just the fields that ExtentRect reads, so two borders that differ only in colours or
// line styles count as equal. A field newly read by ExtentRect, GetOutlineMargins or GetEdgeExtent
// has to be added here. Borders found different may still reach equally far, for instance two
// ellipses with different edges.
bool CBorder::SameExtentAs(const CBorder& other) const
{
    if (m_shape != other.m_shape || m_width != other.m_width || m_shadowDirection != other.m_shadowDirection ||
        m_shadowDepth != other.m_shadowDepth)
        return false;
    for (int side = 0; side < 4; ++side) {
        const CBorderEdge& a = m_edges[side];
        const CBorderEdge& b = other.m_edges[side];
        if (a.m_kind != b.m_kind || a.m_width != b.m_width || a.m_depth != b.m_depth)
            return false;
    }
    return true;
}

// Finds a reach that can be added to any box instead of calling ExtentRect for each. On false the
// caller must not use grow: it is untouched after a percentage depth, but already filled in when a
// margin turned out negative.
bool CBorder::ExtentGrowth(int unitsPerInch, OutlineMargins& grow) const
{
    // An edge whose depth is a share of its side reaches as far as the box is wide or high.
    for (const CBorderEdge& edge : m_edges)
        if (edge.m_depth < 0)
            return false;
    // Margins that are never negative keep the extent around the box, so that the shadow's copy
    // of it only widens it; the reach is then the same around every box.
    const RectI reference{0, 0, 1 << 20, 1 << 20};
    const RectI extent = ExtentRect(reference, unitsPerInch);
    grow = OutlineMargins{reference.left - extent.left, reference.top - extent.top, extent.right - reference.right,
                          extent.bottom - reference.bottom};
    return grow.left >= 0 && grow.top >= 0 && grow.right >= 0 && grow.bottom >= 0;
}

// A quarter of the shorter side, at most 10: a box of 200 by 24 gets 6, one of 200 by 80 gets 10.
int CBorder::CornerRadius(int, int, int w, int h)
{
    int hr = std::min(h / 4, 10);
    return std::min({hr, w / 4, 10});
}

// Builds the outline clockwise from the top left, sides and corners in turn. A radius of 0 or less
// asks for the one from CornerRadius.
void CBorder::AddRoundedRectPath(GraphicsPath& path, double x, double y, double w, double h, double r)
{
    if (r <= 0)
        r = CornerRadius(static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h));
    path.AddLine(x + r, y, x + w - r, y);
    // Each corner is a quarter of a circle whose enclosing square has the side 2r. With x = 0, w =
    // 100 and r = 10 the top line runs from 10 to 90 and this square from 80 to 100, so the arc
    // starts where the line ends.
    path.AddArc(x + w - 2 * r, y, 2 * r, 2 * r, 270, 90);
    path.AddLine(x + w, y + r, x + w, y + h - r);
    path.AddArc(x + w - 2 * r, y + h - 2 * r, 2 * r, 2 * r, 0, 90);
    path.AddLine(x + w - r, y + h, x + r, y + h);
    path.AddArc(x, y + h - 2 * r, 2 * r, 2 * r, 90, 90);
    path.AddLine(x, y + h - r, x, y + r);
    path.AddArc(x, y, 2 * r, 2 * r, 180, 90);
    path.CloseFigure();
}

// The path of the box itself, without the second outline of shapes 3 and 4. It serves for filling
// and also as the clip for marks and pictures.
GraphicsPath CBorder::ShapePath(const RectI& r) const
{
    GraphicsPath path;
    if (m_shape == 1 || m_shape == 4)
        AddRoundedRectPath(path, r.left, r.top, r.Width(), r.Height(), 0);
    else if (m_shape == 2)
        path.AddEllipse(r.left, r.top, r.Width(), r.Height());
    else
        path.AddRectangle(r.left, r.top, r.Width(), r.Height());
    return path;
}

namespace {

// The decoration polygon of one side (logical or device units), facing outwards.
std::vector<PointI> EdgePolygon(int kind, int side, const RectI& b, int e)
{
    // Each polygon begins and ends at the two box corners of its side. DrawEdgeGdi relies on this
    // for kind 1, where the unclosed line then leaves out the stretch along the box.
    int midY = (b.top + b.bottom) / 2, midX = (b.left + b.right) / 2;
    switch (side) {
    case CBorder::EdgeLeft:
        // Kind 4 is a trapezoid, 5 a triangle with its tip in the middle, 6 and 7 triangles with
        // the tip at one end, 8 a block notched to half its depth, 9 one notched down to the box,
        // and the rest a plain block.
        switch (kind) {
        case 4: return {{b.left, b.top}, {b.left - e, b.top + e}, {b.left - e, b.bottom - e}, {b.left, b.bottom}};
        case 5: return {{b.left, b.top}, {b.left - e, midY}, {b.left, b.bottom}};
        case 6: return {{b.left, b.top}, {b.left - e, b.top}, {b.left, b.bottom}};
        case 7: return {{b.left, b.top}, {b.left - e, b.bottom}, {b.left, b.bottom}};
        case 8: return {{b.left, b.bottom}, {b.left - e, b.bottom}, {b.left - e / 2, midY}, {b.left - e, b.top}, {b.left, b.top}};
        case 9: return {{b.left, b.bottom}, {b.left - e, b.bottom}, {b.left, midY}, {b.left - e, b.top}, {b.left, b.top}};
        default: return {{b.left, b.top}, {b.left - e, b.top}, {b.left - e, b.bottom}, {b.left, b.bottom}};
        }
    case CBorder::EdgeRight:
        switch (kind) {
        case 4: return {{b.right, b.top}, {b.right + e, b.top + e}, {b.right + e, b.bottom - e}, {b.right, b.bottom}};
        case 5: return {{b.right, b.top}, {b.right + e, midY}, {b.right, b.bottom}};
        case 6: return {{b.right, b.top}, {b.right + e, b.bottom}, {b.right, b.bottom}};
        case 7: return {{b.right, b.top}, {b.right + e, b.top}, {b.right, b.bottom}};
        case 8: return {{b.right, b.bottom}, {b.right + e, b.bottom}, {b.right + e / 2, midY}, {b.right + e, b.top}, {b.right, b.top}};
        case 9: return {{b.right, b.bottom}, {b.right + e, b.bottom}, {b.right, midY}, {b.right + e, b.top}, {b.right, b.top}};
        default: return {{b.right, b.top}, {b.right + e, b.top}, {b.right + e, b.bottom}, {b.right, b.bottom}};
        }
    case CBorder::EdgeTop:
        switch (kind) {
        case 4: return {{b.left, b.top}, {b.left + e, b.top - e}, {b.right - e, b.top - e}, {b.right, b.top}};
        // For a box 100 wide with its top at 0 and e = 10 this is (0, 0), (50, -10), (100, 0).
        case 5: return {{b.left, b.top}, {midX, b.top - e}, {b.right, b.top}};
        // Going clockwise round the box, kind 6 has its tip at the end of every side and kind 7 at
        // the start. That is why the tip is on the right here but on the left at the bottom.
        case 6: return {{b.left, b.top}, {b.right, b.top - e}, {b.right, b.top}};
        case 7: return {{b.left, b.top}, {b.left, b.top - e}, {b.right, b.top}};
        case 8: return {{b.left, b.top}, {b.left, b.top - e}, {midX, b.top - e / 2}, {b.right, b.top - e}, {b.right, b.top}};
        case 9: return {{b.left, b.top}, {b.left, b.top - e}, {midX, b.top}, {b.right, b.top - e}, {b.right, b.top}};
        default: return {{b.left, b.top}, {b.left, b.top - e}, {b.right, b.top - e}, {b.right, b.top}};
        }
    default:
        switch (kind) {
        case 4: return {{b.left, b.bottom}, {b.left + e, b.bottom + e}, {b.right - e, b.bottom + e}, {b.right, b.bottom}};
        case 5: return {{b.left, b.bottom}, {midX, b.bottom + e}, {b.right, b.bottom}};
        case 6: return {{b.left, b.bottom}, {b.left, b.bottom + e}, {b.right, b.bottom}};
        case 7: return {{b.left, b.bottom}, {b.right, b.bottom + e}, {b.right, b.bottom}};
        case 8: return {{b.left, b.bottom}, {b.left, b.bottom + e}, {midX, b.bottom + e / 2}, {b.right, b.bottom + e}, {b.right, b.bottom}};
        case 9: return {{b.left, b.bottom}, {b.left, b.bottom + e}, {midX, b.bottom}, {b.right, b.bottom + e}, {b.right, b.bottom}};
        default: return {{b.left, b.bottom}, {b.left, b.bottom + e}, {b.right, b.bottom + e}, {b.right, b.bottom}};
        }
    }
}

// The band of a side widened by e towards the box (curved kinds).
RectI WidenedBand(int side, const RectI& b, int e)
{
    // The band reaches e inwards as well as outwards, so that the curve bulges from the side. The
    // inner half is painted over when the box is filled afterwards.
    switch (side) {
    case CBorder::EdgeLeft: return {b.left - e, b.top, b.left + e, b.bottom};
    case CBorder::EdgeRight: return {b.right - e, b.top, b.right + e, b.bottom};
    case CBorder::EdgeTop: return {b.left, b.top - e, b.right, b.top + e};
    default: return {b.left, b.bottom - e, b.right, b.bottom + e};
    }
}

int OutlineGdiWidth(int width, int u)
{
    // Converts an outline width from twips, with 0 taken as 10 and 40 as 50.
    return MulDiv(width == 40 ? 50 : width == 0 ? 10 : width, u, 1440);
}

} // namespace

// Paints one side's decoration. For a shadow the one colour replaces both line and fill, while the
// geometry stays that of the edge.
void CBorder::DrawEdgeGdi(DeviceContext& dc, CStyleSet& styles, int side, const RectI& box, bool shadow,
                          ColorValue shadowColor) const
{
    const CBorderEdge& edge = m_edges[side];
    if (edge.m_kind == 0)
        return;
    int u = styles.m_unitsPerInch;
    int e = GetEdgeExtent(side, box, u);
    ColorValue line = shadow ? shadowColor : styles.m_colors.ResolveColor(edge.m_color, true);
    ColorValue fill = shadow ? shadowColor : styles.m_colors.ResolveColor(edge.m_backColor, false);
    tvplatform::PenSpec pen{edge.m_lineStyle == 5 ? tvplatform::kPenNull : GdiPenStyle(edge.m_lineStyle),
                            MulDiv(EdgeWidth(edge.m_width), u, 1440), line, true};
    dc.SelectPen(pen);
    dc.SelectBrush(tvplatform::BrushSpec{false, fill});
    if (edge.m_kind == 2 || edge.m_kind == 3) {
        RectI band = WidenedBand(side, box, e);
        // A corner ellipse of 2e by 2e on a band 2e across rounds its ends into half circles of
        // radius e.
        if (edge.m_kind == 2)
            dc.RoundRect(band, 2 * e, 2 * e);
        else
            dc.Ellipse(band);
        return;
    }
    std::vector<PointI> polygon = EdgePolygon(edge.m_kind, side, box, e);
    // A plain block is filled without a pen first, because Polygon would also draw the line along
    // the box; the polyline then adds the other three sides.
    if (edge.m_kind == 1) {
        dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenNull});
        dc.Polygon(polygon);
        dc.SelectPen(pen);
        dc.Polyline(polygon);  // outer side and both ends as an open bracket
        return;
    }
    dc.Polygon(polygon);
}

// The counterpart of DrawEdgeGdi for a Graphics. The box is used as it comes and only the extent
// and the line width are scaled here.
void CBorder::DrawEdgeGdiPlus(Graphics& g, CStyleSet& styles, int side, const RectI& box, bool shadow,
                              ColorValue shadowColor) const
{
    const CBorderEdge& edge = m_edges[side];
    if (edge.m_kind == 0)
        return;
    int u = styles.m_unitsPerInch;
    int e = styles.ScaleLengthToDevice(GetEdgeExtent(side, box, u));
    ColorValue line = shadow ? shadowColor : styles.m_colors.ResolveColor(edge.m_color, true);
    ColorValue fill = shadow ? shadowColor : styles.m_colors.ResolveColor(edge.m_backColor, false);
    int w = styles.ScaleLengthToDevice(MulDiv(EdgeWidth(edge.m_width), u, 1440));
    // Even widths go up to the next odd one, 2 to 3 for example; a width of 0 stays.
    if (w > 0 && w % 2 == 0)
        ++w;
    GraphicsPen pen{line, double(w), DashStyleOf(edge.m_lineStyle), tvplatform::LineCap::Square};
    GraphicsPath path;
    if (edge.m_kind == 2 || edge.m_kind == 3) {
        RectI band = WidenedBand(side, box, e);
        if (edge.m_kind == 2)
            AddRoundedRectPath(path, band.left, band.top, band.Width(), band.Height(), e);
        else
            path.AddEllipse(band.left, band.top, band.Width(), band.Height());
        pen.cap = tvplatform::LineCap::Round;
        g.SetSmoothing(true);
    } else {
        // The number of polygon shapes is smaller here than in DrawEdgeGdi: the one-sided
        // triangles 6 and 7 are drawn as the centred one, the notched kinds 8 and 9 as a plain
        // block.
        int kind = edge.m_kind;
        if (kind == 6 || kind == 7)
            kind = 5;
        if (kind == 8 || kind == 9)
            kind = 1;
        std::vector<PointF> pf;
        for (auto p : EdgePolygon(kind, side, box, e))
            pf.push_back({double(p.x), double(p.y)});
        path.AddPolygon(pf);
    }
    if (pen.dash != 0)
        pen.cap = tvplatform::LineCap::Flat;  // caps would close the gaps of a broken line
    // The fill goes first so that the inner half of the line stays visible on top of it.
    g.FillPath(fill, path);
    if (edge.m_lineStyle != 5)
        g.DrawPath(pen, path);
    g.SetSmoothing(false);
}

// Paints the box's silhouette in one colour at the shadow offset. It has to run before the box is
// filled, or it would cover part of it.
void CBorder::DrawShadowGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    int u = styles.m_unitsPerInch;
    PointI offset = GetShadowOffset(u);
    if (offset.x == 0 && offset.y == 0)
        return;
    RectI shadow = box.Offsetted(offset.x, offset.y);
    if (dc.HasReferenceContext() && !tvplatform::RectsMeet(shadow, dc.WindowRect().Inflated(50, 50)))
        return;
    ColorValue color = styles.m_colors.ResolveColor(m_shadowColor, true);
    if (m_shape == 0)
        for (int side = 0; side < 4; ++side)
            DrawEdgeGdi(dc, styles, side, shadow, true, color);
    RectI r = shadow;
    // Shapes 3 and 4 cast the shadow of their outer outline. The margins can be measured on the
    // box because the shadow has the same size.
    if (m_shape == 3 || m_shape == 4) {
        OutlineMargins m = GetOutlineMargins(box, u);
        r = RectI{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
    }
    // The pen is as wide as the outline, so the shadow is as large as the box with its line and
    // not just its fill.
    dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, OutlineGdiWidth(m_width, u), color, true});
    dc.SelectBrush(tvplatform::BrushSpec{false, color});
    if (m_shape == 2)
        dc.Ellipse(r);
    else if (m_shape == 1 || m_shape == 4)
        dc.RoundRect(r, r.Height() / 4, r.Height() / 4);
    else
        dc.Rectangle(r);
}

void CBorder::DrawShadowGdiPlus(Graphics& g, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    int u = styles.m_unitsPerInch;
    PointI offset = GetShadowOffset(u);
    if (offset.x == 0 && offset.y == 0)
        return;
    // The offset is found in chart units and scaled afterwards; the test for no shadow above is
    // therefore made on the unscaled value.
    offset.x = styles.ScaleLengthToDevice(offset.x);
    offset.y = styles.ScaleLengthToDevice(offset.y);
    RectI shadow = box.Offsetted(offset.x, offset.y);
    ColorValue color = styles.m_colors.ResolveColor(m_shadowColor, true);
    if (m_shape == 0)
        for (int side = 0; side < 4; ++side)
            DrawEdgeGdiPlus(g, styles, side, shadow, true, color);
    RectI r = shadow;
    GraphicsPath path;
    if (m_shape == 3 || m_shape == 4) {
        OutlineMargins m = GetOutlineMarginsGdiPlus(box, styles);
        r = RectI{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
        // The outer corner takes the radius of the inner box plus the margin, which keeps the two
        // curves an even distance apart: a box of 200 by 80 with a margin of 4 gets 10 + 4 = 14.
        if (m_shape == 4)
            AddRoundedRectPath(path, r.left, r.top, r.Width(), r.Height(),
                               CornerRadius(0, 0, shadow.Width(), shadow.Height()) + m.right);
        else
            path.AddRectangle(r.left, r.top, r.Width(), r.Height());
    } else {
        path = ShapePath(r);
    }
    int w = styles.ScaleLengthToDevice(styles.ScaleLineWidth(m_width));
    if (w > 0 && w % 2 == 0)
        ++w;
    g.SetSmoothing(m_shape == 1 || m_shape == 2 || m_shape == 4);
    g.FillPath(color, path);
    g.DrawPath(GraphicsPen{color, double(w)}, path);
    g.SetSmoothing(false);
}

// Paints from the outside in: the outer frame of shapes 3 and 4 or the decorations of shape 0,
// then the box on top. The order matters, as the frame is filled whole and the curved decorations
// reach into the box.
void CBorder::FillBoxGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    int u = styles.m_unitsPerInch;
    if (m_shape == 3 || m_shape == 4) {
        OutlineMargins m = GetOutlineMargins(box, u);
        RectI outer{box.left - m.left, box.top - m.top, box.right + m.right, box.bottom + m.bottom};
        dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenNull});
        // The ring between the two outlines takes its colour from the top edge, whichever side it
        // lies on.
        dc.SelectBrush(tvplatform::BrushSpec{false, styles.m_colors.ResolveColor(m_edges[EdgeTop].m_backColor, false)});
        if (m_shape == 4)
            dc.RoundRect(outer, outer.Height() / 4, outer.Height() / 4);
        else
            dc.Rectangle(outer);
    }
    if (m_shape == 0)
        for (int side = 0; side < 4; ++side)
            DrawEdgeGdi(dc, styles, side, box, false, 0);
    RectI r = box;
    // Only straight-sided boxes are cut to the window, with 50 units to spare. Cutting a rounded
    // box or an ellipse would bend its curves to the smaller rectangle and change the shape.
    if (dc.HasReferenceContext() && m_shape != 1 && m_shape != 2 && m_shape != 4)
        r = tvplatform::IntersectRects(box, dc.WindowRect().Inflated(50, 50));
    if (r.IsEmpty())
        return;
    dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenNull});
    dc.SelectBrush(tvplatform::BrushSpec{false, styles.m_colors.ResolveColor(m_backColor, false)});
    if (m_shape == 2)
        dc.Ellipse(r);
    else if (m_shape == 1 || m_shape == 4)
        dc.RoundRect(r, r.Height() / 4, r.Height() / 4);
    else
        dc.FillSolidRect(r, styles.m_colors.ResolveColor(m_backColor, false));
}

// The same order as FillBoxGdi, with the box last so that it covers what reaches under it.
void CBorder::FillBoxGdiPlus(Graphics& g, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    if (m_shape == 3 || m_shape == 4) {
        OutlineMargins m = GetOutlineMarginsGdiPlus(box, styles);
        RectI outer{box.left - m.left, box.top - m.top, box.right + m.right, box.bottom + m.bottom};
        GraphicsPath path;
        if (m_shape == 4)
            AddRoundedRectPath(path, outer.left, outer.top, outer.Width(), outer.Height(),
                               CornerRadius(0, 0, box.Width(), box.Height()) + m.right);
        else
            path.AddRectangle(outer.left, outer.top, outer.Width(), outer.Height());
        g.SetSmoothing(m_shape == 4);
        g.FillPath(styles.m_colors.ResolveColor(m_edges[EdgeTop].m_backColor, false), path);
    }
    if (m_shape == 0)
        for (int side = 0; side < 4; ++side)
            DrawEdgeGdiPlus(g, styles, side, box, false, 0);
    GraphicsPath path = ShapePath(box);
    // Set again here because DrawEdgeGdiPlus ends with smoothing off and the frame above may have
    // left it on.
    g.SetSmoothing(m_shape == 1 || m_shape == 2 || m_shape == 4);
    ColorValue back = styles.m_colors.ResolveColor(m_backColor, false);
    // The fill style is used only when a back colour is set to something other than the all-ones
    // value; with that value style 0 is passed.
    FillBackgroundGdiPlus(g, styles, path, box, back, m_backColor == 0xFFFFFFFFu ? 0 : m_backStyle);
    g.SetSmoothing(false);
}

// Draws the box's line, and for shapes 3 and 4 the second one around it. The lines of shape 0's
// decorations are not drawn here but together with their fill in FillBoxGdi.
void CBorder::DrawOutlineGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    if (m_lineStyle == 5)
        return;
    int u = styles.m_unitsPerInch;
    if (dc.HasReferenceContext() && !tvplatform::RectsMeet(box, dc.WindowRect().Inflated(u, u)))
        return;
    tvplatform::PenSpec pen{GdiPenStyle(m_lineStyle), styles.ScaleLineWidth(m_width),
                            styles.m_colors.ResolveColor(m_color, true), true};
    // Mitred joins keep the corners of a thick rectangular outline pointed.
    pen.join = tvplatform::LineJoin::Miter;
    dc.SelectPen(pen);
    dc.SelectBrush(tvplatform::BrushSpec{true});
    // With a transparent background the gaps of a broken line show what lies beneath instead of
    // the background colour.
    dc.SetBkTransparent(true);
    auto draw = [&](const RectI& r) {
        if (m_shape == 2)
            dc.Ellipse(r);
        else if (m_shape == 1 || m_shape == 4)
            dc.RoundRect(r, r.Height() / 4, r.Height() / 4);
        else
            dc.Polygon({{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}});
    };
    draw(box);
    if (m_shape == 3 || m_shape == 4) {
        // The second outline uses the same margins as the fill in FillBoxGdi, so the line falls on
        // the border of the filled ring.
        OutlineMargins m = GetOutlineMargins(box, u);
        draw(RectI{box.left - m.left, box.top - m.top, box.right + m.right, box.bottom + m.bottom});
    }
}

void CBorder::DrawOutlineGdiPlus(Graphics& g, CStyleSet& styles, const RectI& box) const
{
    // A box without a shape (a Gantt task box) is only the frame of its cells: no shadow, fill
    // or outline, so that the bars beneath it show.
    if (m_shape < 0)
        return;
    if (m_lineStyle == 5)
        return;
    int w = styles.ScaleLengthToDevice(styles.ScaleLineWidth(m_width));
    // A line that scales down to 0 is still drawn one unit wide.
    GraphicsPen pen{styles.m_colors.ResolveColor(m_color, true), double(std::max(w, 1)), DashStyleOf(m_lineStyle)};
    // Half a pixel is applied in one of two ways, never both: width 2 sets the pixel offset and
    // leaves the coordinates, width 3 clears it and moves the figure by 0.5. The second outline
    // uses the same shift, so both stay aligned.
    bool even = w % 2 == 0;
    g.SetPixelOffsetHalf(even);
    g.SetSmoothing(m_shape == 1 || m_shape == 2 || m_shape == 4);
    double shift = even ? 0 : 0.5;
    GraphicsPath path;
    if (m_shape == 1 || m_shape == 4)
        AddRoundedRectPath(path, box.left + shift, box.top + shift, box.Width(), box.Height(), 0);
    else if (m_shape == 2)
        path.AddEllipse(box.left + shift, box.top + shift, box.Width(), box.Height());
    else
        path.AddRectangle(box.left + shift, box.top + shift, box.Width(), box.Height());
    g.DrawPath(pen, path);
    if (m_shape == 3 || m_shape == 4) {
        OutlineMargins m = GetOutlineMarginsGdiPlus(box, styles);
        RectI outer{box.left - m.left, box.top - m.top, box.right + m.right, box.bottom + m.bottom};
        GraphicsPath second;
        if (m_shape == 4)
            AddRoundedRectPath(second, outer.left + shift, outer.top + shift, outer.Width(), outer.Height(),
                               CornerRadius(0, 0, box.Width(), box.Height()) + m.right);
        else
            second.AddRectangle(outer.left + shift, outer.top + shift, outer.Width(), outer.Height());
        g.DrawPath(pen, second);
    }
    // The Graphics is shared with later drawing, so both settings are put back.
    g.SetPixelOffsetHalf(false);
    g.SetSmoothing(false);
}

// Draws one or both diagonals of the box: first falls from the top left, second rises from the
// bottom left.
void CBorder::DrawProgressMarksGdi(DeviceContext& dc, CStyleSet& styles, const RectI& box, bool first,
                                   bool second) const
{
    // On rounded boxes the ends are drawn in so that they do not stick out past the corners; a
    // height of 80 gives 80 / 16 - 1 = 4.
    int inset = (m_shape == 1 || m_shape == 4) ? box.Height() / 16 - 1 : 0;
    // Pen width 0 is one device pixel in GDI at any scale, whatever the outline's width.
    dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenSolid, 0, styles.m_colors.ResolveColor(m_color, true)});
    if (first) {
        dc.MoveTo(box.left + inset, box.top + inset);
        dc.LineTo(box.right - inset, box.bottom - inset);
    }
    if (second) {
        dc.MoveTo(box.left + inset, box.bottom - inset);
        dc.LineTo(box.right - inset, box.top + inset);
    }
}

// Unlike DrawProgressMarksGdi, this runs the diagonals to the very corners and lets a clip to the
// rounded shape cut them.
void CBorder::DrawProgressMarksGdiPlus(Graphics& g, CStyleSet& styles, const RectI& box, bool first,
                                       bool second) const
{
    int w = styles.ScaleLengthToDevice(styles.ScaleLineWidth(m_width));
    GraphicsPen pen{styles.m_colors.ResolveColor(m_color, true), double(std::max(w, 1))};
    // Save and Restore bracket the clip, which would otherwise go on limiting everything drawn
    // later.
    int state = g.Save();
    if (m_shape == 1 || m_shape == 4)
        g.IntersectClip(ShapePath(box));
    g.SetSmoothing(true);
    g.SetPixelOffsetHalf(w % 2 == 0);
    if (first)
        g.DrawLine(pen, box.left, box.top, box.right, box.bottom);
    if (second)
        g.DrawLine(pen, box.left, box.bottom, box.right, box.top);
    g.SetPixelOffsetHalf(false);
    g.SetSmoothing(false);
    g.Restore(state);
}

// Fits a picture into the box with its proportions kept, placed at the top left and enlarged if it
// is small. Sizes of 0 or less give an empty rectangle, which also keeps the divisions below from
// dividing by zero.
RectI CBorder::PictureRect(int pictureWidth, int pictureHeight, const RectI& box)
{
    if (pictureWidth <= 0 || pictureHeight <= 0)
        return {};
    int w = box.Width();
    int h = MulDiv(pictureHeight, w, pictureWidth);
    // The full width is tried first. In a box of 100 by 100 a picture of 400 by 200 becomes 100 by
    // 50; one of 200 by 400 would be 200 high, so the height is held at 100 and the width becomes
    // 50.
    if (h > box.Height()) {
        h = box.Height();
        w = MulDiv(pictureWidth, h, pictureHeight);
    }
    return RectI{box.left, box.top, box.left + w, box.top + h};
}

void CBorder::DrawPictureInBox(Graphics& g, const tvplatform::Bitmap& picture, const RectI& box) const
{
    RectI r = PictureRect(picture.Width(), picture.Height(), box);
    if (r.IsEmpty())
        return;
    int state = g.Save();
    // A picture at the top left would cover the rounded corner, so it is cut to the box's shape.
    if (m_shape == 1 || m_shape == 4)
        g.IntersectClip(ShapePath(box));
    g.DrawImage(picture, r.left, r.top, r.Width(), r.Height());
    g.Restore(state);
}

// Inverts the area of the box itself, without margins or decorations. A negative shape is not left
// out here as in the fill and outline methods, but inverted as a rectangle.
void CBorder::InvertBoxGdi(DeviceContext& dc, const RectI& box) const
{
    // Save and Restore keep the invert mode from carrying over to later drawing.
    dc.Save();
    dc.SetInvert(true);
    dc.SelectPen(tvplatform::PenSpec{tvplatform::kPenNull});
    dc.SelectBrush(tvplatform::BrushSpec{false, 0});
    if (m_shape == 2)
        dc.Ellipse(box);
    else if (m_shape == 1 || m_shape == 4)
        dc.RoundRect(box, box.Height() / 4, box.Height() / 4);
    else
        dc.Rectangle(box);
    dc.Restore();
}

} // namespace vandrel
