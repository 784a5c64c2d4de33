/*
 * Draws the lines from a parent box to its children in one of four path layouts, for GDI or GDI+.
 * Both public methods wrap their drawing target in a LineOutput and pass it to DrawPaths, which
 * works out the points once and sends every line through that wrapper, so the two forms share one
 * geometry. Boxes, attach points and the bar are all moved by (dx, dy) before use. A path kind
 * outside 1 to 4 draws nothing.
 */
#include "chartctl/Connector.h"

#include "chartctl/TreeItem.h"

namespace vandrel {

namespace {

// The drawing calls of one output form, so that both forms share the path logic.
struct LineOutput
{
    // The two callers set either dc or g and leave the other null. Each method tests dc first, so
    // g is dereferenced only when there is no dc.
    DeviceContext* dc = nullptr;
    tvplatform::Graphics* g = nullptr;
    CStyleSet* styles = nullptr;

    void Between(const CLine& line, bool heads, PointI a, PointI b, const RectI& boxA, const RectI& boxB) const
    {
        if (dc)
            DrawLineBetweenGdi(*dc, *styles, line, heads, a, b, boxA, boxB);
        else
            DrawLineBetweenGdiPlus(*g, *styles, line, heads, a, b, boxA, boxB);
    }
    void Route(const CLine& line, const RectI& endBox, std::vector<PointI> points, int crossingStyle, int crossingSize,
               const CArrow& endArrow) const
    {
        if (dc)
            DrawRouteGdi(line, *dc, *styles, RectI{}, endBox, std::move(points), crossingStyle, crossingSize, CArrow(),
                         endArrow);
        else
            DrawRouteGdiPlus(line, *g, *styles, RectI{}, endBox, std::move(points), crossingStyle, crossingSize,
                             CArrow(), endArrow);
    }
    void Heads(PointI a, PointI b, const CLine& line) const
    {
        if (dc)
            DrawArrowsGdi(*dc, *styles, a, b, line.m_startArrow, line.m_endArrow);
        else
            DrawArrowsGdiPlus(*g, *styles, a, b, line.m_startArrow, line.m_endArrow);
    }
};

PointI Shift(PointI p, int dx, int dy)
{
    return PointI{p.x + dx, p.y + dy};
}

void DrawPaths(const CConnector& c, const LineOutput& out, int dx, int dy, ChartOrientation orientation, int pathKind, int bar,
               const CTreeItem& parent, const std::vector<const CTreeItem*>& children)
{
    // True when siblings spread along x: the stem then runs along y and `bar` is a y coordinate,
    // otherwise an x coordinate. With the out-point at (100, 50) and no shift, a bar of 80 puts
    // the junction at (100, 80); in the other case a bar of 140 puts it at (140, 50).
    bool vertical = SiblingsAlongX(orientation);
    PointI p = Shift(parent.m_outPoint, dx, dy);
    PointI junction = vertical ? PointI{p.x, bar + dy} : PointI{bar + dx, p.y};
    RectI parentBox = parent.m_boxRect.Offsetted(dx, dy);
    int u = out.styles->m_unitsPerInch;
    switch (pathKind) {
    case 2:
        for (const CTreeItem* child : children)
            out.Between(child->m_connector.m_inLine, true, p, Shift(child->m_inPoint, dx, dy), parentBox,
                        child->m_boxRect.Offsetted(dx, dy));
        return;
    // The children's lines fan out from the junction. No box stands there, so an empty rectangle
    // takes its place.
    case 3:
        for (const CTreeItem* child : children)
            out.Between(child->m_connector.m_inLine, true, junction, Shift(child->m_inPoint, dx, dy), RectI{},
                        child->m_boxRect.Offsetted(dx, dy));
        out.Between(c.m_outLine, true, p, junction, parentBox, RectI{});
        return;
    case 4:
        for (const CTreeItem* child : children) {
            PointI in = Shift(child->m_inPoint, dx, dy);
            // Each child gets its own straight line, starting level with the out-point and
            // opposite the child's in-point. If that start is not within the parent's box, as with
            // a child at x 140 beside a box from 0 to 100, the line starts at the out-point and
            // runs obliquely.
            PointI start = vertical ? PointI{in.x, p.y} : PointI{p.x, in.y};
            if (!parentBox.Contains(start))
                start = p;
            out.Between(child->m_connector.m_inLine, true, start, in, parentBox, child->m_boxRect.Offsetted(dx, dy));
        }
        return;
    case 1: {
        // The stem is drawn from a copy without arrows, and its arrows follow at the end through
        // Heads, so the children's routes cannot paint over them.
        CLine outLine = c.m_outLine;
        outLine.m_startArrow = CArrow();
        outLine.m_endArrow = CArrow();
        out.Between(outLine, false, p, junction, parentBox, RectI{});
        // Twips to chart units: 60 twips at 144 units per inch give 60 * 144 / 1440 = 6.
        int size = tvplatform::MulDiv(c.m_crossingSize, u, 1440);
        for (const CTreeItem* child : children) {
            RectI box = child->m_boxRect.Offsetted(dx, dy);
            std::vector<PointI> points;
            if (child->m_listmode == ChartListMode::None) {
                PointI in = Shift(child->m_inPoint, dx, dy);
                PointI corner = vertical ? PointI{in.x, junction.y} : PointI{junction.x, in.y};
                // A child straight in line with the junction has its corner on the junction
                // itself; leaving the corner out avoids a segment of no length.
                points = corner == junction ? std::vector<PointI>{junction, in} : std::vector<PointI>{junction, corner, in};
            } else {
                RectI band = child->m_bandRect.Offsetted(dx, dy);
                // For a list child, the side of its band where the line runs along it: the near
                // side if the band reaches out beyond the box there, otherwise the far side.
                int s = vertical ? (band.left < box.left ? band.left : band.right)
                                 : (band.top < box.top ? band.top : band.bottom);
                PointI a = GetAttachPoint(*child, child->m_conin, vertical ? ChartOrientation::LeftToRight : ChartOrientation::TopDown);
                a = Shift(a, dx, dy);
                // The detour along the band's side is left out when the junction already lies on
                // it, or when siblings spread along x and the child has children. Otherwise, with
                // the junction at (100, 80), s = 60 and the attach point at (70, 120), the route
                // is (100, 80), (60, 80), (60, 120), (70, 120).
                bool onStem = vertical ? junction.x == s : junction.y == s;
                if (onStem || (vertical && child->m_firstChild))
                    points = vertical ? std::vector<PointI>{junction, {junction.x, a.y}, a}
                                      : std::vector<PointI>{junction, {a.x, junction.y}, a};
                else
                    points = vertical ? std::vector<PointI>{junction, {s, junction.y}, {s, a.y}, a}
                                      : std::vector<PointI>{junction, {junction.x, s}, {a.x, s}, a};
            }
            // The line format comes from the child's own connector, but the crossings and the end
            // arrow come from this one.
            out.Route(child->m_connector.m_inLine, box, std::move(points), c.m_crossingStyle, size,
                      c.m_inLine.m_endArrow);
        }
        out.Heads(p, junction, c.m_outLine);
        return;
    }
    default: return;
    }
}

} // namespace

void CConnector::DrawConnectorGdi(DeviceContext& dc, int dx, int dy, CStyleSet& styles, ChartOrientation orientation, int pathKind,
                                  int bar, const CTreeItem& parent, const std::vector<const CTreeItem*>& children) const
{
    LineOutput out{&dc, nullptr, &styles};
    DrawPaths(*this, out, dx, dy, orientation, pathKind, bar, parent, children);
}

void CConnector::DrawConnectorGdiPlus(tvplatform::Graphics& g, int dx, int dy, CStyleSet& styles, ChartOrientation orientation,
                                      int pathKind, int bar, const CTreeItem& parent,
                                      const std::vector<const CTreeItem*>& children) const
{
    if (m_inLine.m_style == 5 || m_outLine.m_style == 5 || m_commonLine.m_style == 5)
        return;
    LineOutput out{nullptr, &g, &styles};
    DrawPaths(*this, out, dx, dy, orientation, pathKind, bar, parent, children);
}

} // namespace vandrel
