#include "chartctl/Callout.h"

#include "chartctl/TreeItem.h"

#include <algorithm>

namespace vandrel {

using tvplatform::Graphics;
using tvplatform::GraphicsPath;
using tvplatform::GraphicsPen;
using tvplatform::MulDiv;

namespace {

// Zones of the target against the callout along one axis: 4 wholly before, 3 over the near
// edge, 2 wider on both sides, 5 within, 1 over the far edge, 0 wholly after.
int Zone(int lo, int hi, int rlo, int rhi)
{
    if (hi < rlo)
        return 4;
    if (lo >= rhi)
        return 0;
    if (lo < rlo)
        return hi < rhi ? 3 : 2;
    return hi < rhi ? 5 : 1;
}

} // namespace

int PointerAnchor(const RectI& R, const RectI& T, PointI& tip, int w, int s)
{
    RectI P = T.Inflated(w, w);  // T'
    int q = s / 4, A = s / 2, G = s;
    PointI c{(P.left + P.right) / 2, (P.top + P.bottom) / 2};
    tip = c;
    int v = Zone(P.top, P.bottom, R.top, R.bottom);
    int h = Zone(P.left, P.right, R.left, R.right);
    int dTop = R.top - P.bottom, dBottom = P.top - R.bottom, dLeft = R.left - P.right, dRight = P.left - R.right;
    bool closerLeft = P.left - R.left < R.right - P.right;
    int oR = std::max(0, T.right - R.right), oL = std::max(0, R.left - T.left);
    int oT = std::max(0, R.top - T.top), oB = std::max(0, T.bottom - R.bottom);
    int rightTipX = R.right + std::min(A, oR), leftTipX = R.left - std::min(A, oL);
    int rcy = (R.top + R.bottom) / 2;
    auto set = [&tip](int x, int y) { tip = PointI{x, y}; };
    // Targets below or above and horizontally within the callout.
    auto within = [&](bool below, int y) {
        int m = (R.left + R.right) / 2;
        if (R.right - P.right < P.left - R.left) {
            int t = R.right - G >= m ? R.right - G : m;
            set(R.right - P.right < G && t >= P.left && t <= P.right ? (t + P.right) / 2 : P.right, y);
            return below ? 5 : 2;
        }
        int t = std::min(m, R.left + G);
        set(P.left - R.left < G && P.left <= t && t <= P.right ? (P.left + t) / 2 : P.left, y);
        return below ? 6 : 1;
    };
    switch (v) {
    case 0:  // below
        switch (h) {
        case 0: set(P.left, P.top); return dBottom >= dRight ? 5 : 4;
        case 1: set(std::max(R.right - q, P.left), P.top); return 5;
        case 2:
            if (closerLeft) {
                set(std::min(R.left + q, P.right), P.top);
                return 6;
            }
            set(std::max(R.right - q, P.left), P.top);
            return 5;
        case 3: set(std::min(R.left + q, P.right), P.top); return 6;
        case 4: set(P.right, P.top); return dBottom < dLeft ? 7 : 6;
        default: return within(true, P.top);
        }
    case 1:  // over the bottom edge
        switch (h) {
        case 0: {
            bool five = P.bottom - R.bottom >= dRight;
            set(P.left, five ? (R.bottom + P.bottom) / 2 : (R.bottom + P.top) / 2);
            return five ? 5 : 4;
        }
        case 1: set(rightTipX, T.top); return 4;
        case 2:
            if (oL < oR) {
                set(rightTipX, T.top);
                return 4;
            }
            set(leftTipX, T.top);
            return 7;
        case 3: set(leftTipX, T.top); return 7;
        case 4: {
            bool seven = P.bottom - R.bottom < dLeft;
            set(P.right, seven ? (R.bottom + P.top) / 2 : (R.bottom + P.bottom) / 2);
            return seven ? 7 : 6;
        }
        default:
            set(closerLeft ? T.left : T.right, R.bottom + std::min(A, oB));
            return closerLeft ? 6 : 5;
        }
    case 2: {  // spans the callout's height
        bool moreAbove = P.bottom - R.bottom < R.top - P.top;
        int edgeY = moreAbove ? (R.top + P.top) / 2 : (R.bottom + P.bottom) / 2;
        int sideY = moreAbove ? (R.bottom + rcy) / 2 : (R.top + rcy) / 2;
        int hh = h;
        if (hh == 5)
            hh = R.right - P.right >= P.left - R.left ? 3 : 1;
        switch (hh) {
        case 0: set(P.left, sideY); return moreAbove ? 4 : 3;
        case 1: set(P.left, edgeY); return moreAbove ? 1 : 6;
        case 2: {
            bool right = oL < oR;
            int x = right ? rightTipX : leftTipX;
            if (oT >= oB) {
                set(x, T.bottom);
                return right ? 4 : 7;
            }
            set(x, T.top);
            return right ? 3 : 8;
        }
        case 3: set(P.right, edgeY); return moreAbove ? 2 : 5;
        default: set(P.right, sideY); return moreAbove ? 7 : 8;
        }
    }
    case 3:  // over the top edge
        switch (h) {
        case 0: {
            bool three = R.top - P.top < dRight;
            set(P.left, three ? (R.top + P.bottom) / 2 : (R.top + P.top) / 2);
            return three ? 3 : 2;
        }
        case 1: set(rightTipX, T.bottom); return 3;
        case 2:
            if (oL < oR) {
                set(rightTipX, T.bottom);
                return 3;
            }
            set(leftTipX, T.bottom);
            return 8;
        case 3: set(leftTipX, T.bottom); return 8;
        case 4: {
            bool eight = R.top - P.top < dLeft;
            set(P.right, eight ? (R.top + P.bottom) / 2 : (R.top + P.top) / 2);
            return eight ? 8 : 1;
        }
        default:
            set(closerLeft ? T.left : T.right, R.top - std::min(A, oT));
            return closerLeft ? 1 : 2;
        }
    case 4:  // above
        switch (h) {
        case 0: set(P.left, P.bottom); return dTop < dRight ? 3 : 2;
        case 1: set(std::max(R.right - q, P.left), P.bottom); return 2;
        case 2:
            if (closerLeft) {
                set(std::max(R.left + q, P.left), P.bottom);
                return 1;
            }
            set(std::min(R.right - q, P.right), P.bottom);
            return 2;
        case 3: set(std::min(R.left + q, P.right), P.bottom); return 1;
        case 4: set(P.right, P.bottom); return dTop < dLeft ? 8 : 1;
        default: return within(false, P.bottom);
        }
    default: {  // within the callout's height
        bool upper = R.bottom - P.bottom >= P.top - R.top;
        switch (h) {
        case 0:
            set(P.left, upper ? (P.top + c.y) / 2 : (P.bottom + c.y) / 2);
            return upper ? 3 : 4;
        case 1: set(rightTipX, upper ? T.top : T.bottom); return upper ? 3 : 4;
        case 2:
            if (upper) {
                if (oL < oR) {
                    set(rightTipX, T.top);
                    return 3;
                }
                set(leftTipX, T.top);
                return 8;
            }
            if (oL >= oR) {
                set(leftTipX, T.bottom);
                return 7;
            }
            set(rightTipX, T.bottom);
            return 4;
        case 3: set(leftTipX, upper ? T.top : T.bottom); return upper ? 8 : 7;
        case 4:
            set(P.right, upper ? (c.y + P.top) / 2 : (c.y + P.bottom) / 2);
            return upper ? 8 : 7;
        default: tip = c; return 0;
        }
    }
    }
}

void PointerBase(const RectI& r, int code, PointI& first, PointI& second)
{
    int W = r.Width(), H = r.Height();
    int a = MulDiv(W / 4, 2, 3), b = MulDiv(H / 4, 2, 3), c = W / 4, d = H / 4;
    switch (code) {
    case 1: first = {r.left + a, r.top}; second = {r.left + a + c, r.top}; break;
    case 2: first = {r.right - a - c, r.top}; second = {r.right - a, r.top}; break;
    case 3: first = {r.right, r.top + b}; second = {r.right, r.top + b + d}; break;
    case 4: first = {r.right, r.bottom - b - d}; second = {r.right, r.bottom - b}; break;
    case 5: first = {r.right - a, r.bottom}; second = {r.right - a - c, r.bottom}; break;
    case 6: first = {r.left + a + c, r.bottom}; second = {r.left + a, r.bottom}; break;
    case 7: first = {r.left, r.bottom - b}; second = {r.left, r.bottom - b - d}; break;
    case 8: first = {r.left, r.top + b + d}; second = {r.left, r.top + b}; break;
    case 9: first = {r.left, r.top + a}; second = {r.left + b, r.top}; break;
    case 10: first = {r.right - a, r.top}; second = {r.right, r.top + b}; break;
    case 11: first = {r.right, r.bottom - b}; second = {r.right - a, r.bottom}; break;
    case 12: first = {r.left + a, r.bottom}; second = {r.left, r.bottom - b}; break;
    default: first = second = {r.left, r.top}; break;
    }
}

bool PointInTriangle(PointI p, PointI a, PointI b, PointI c)
{
    auto cross = [](PointI o, PointI u, PointI v) {
        return static_cast<long long>(u.x - o.x) * (v.y - o.y) - static_cast<long long>(u.y - o.y) * (v.x - o.x);
    };
    long long d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

RectI CalloutPointerBox(const CTreeItem& callout, CStyleSet& styles)
{
    RectI r = callout.m_boxRect;
    if (callout.m_border.m_shape == 3 || callout.m_border.m_shape == 4) {
        OutlineMargins m = callout.m_border.GetOutlineMargins(r, styles.m_unitsPerInch);
        r = RectI{r.left - m.left, r.top - m.top, r.right + m.right, r.bottom + m.bottom};
    }
    return r;
}

namespace {

struct Pointer
{
    int code;
    PointI tip;
};

void LineTo(GraphicsPath& path, PointI p)
{
    path.AddLine(p.x, p.y, p.x, p.y);
}

// The wedges of one code: from the first base point to each tip and back to the second.
void AddWedges(GraphicsPath& path, const RectI& r, const std::vector<Pointer>& pointers, int code)
{
    PointI first, second;
    PointerBase(r, code, first, second);
    bool any = false;
    for (const Pointer& p : pointers) {
        if (p.code != code)
            continue;
        if (any)
            LineTo(path, first);
        LineTo(path, first);
        LineTo(path, p.tip);
        LineTo(path, second);
        any = true;
    }
}

bool HasCode(const std::vector<Pointer>& pointers, int code)
{
    return std::any_of(pointers.begin(), pointers.end(), [code](const Pointer& p) { return p.code == code; });
}

GraphicsPath OutlinePath(const RectI& r, double radius, const std::vector<Pointer>& pointers)
{
    GraphicsPath path;
    double rr = radius >= 1 ? radius : 0;
    PointI f, s;
    // Top-left corner start.
    if (HasCode(pointers, 9)) {
        PointerBase(r, 9, f, s);
        LineTo(path, s);
    } else {
        path.AddLine(r.left + rr, r.top, r.left + rr, r.top);
    }
    AddWedges(path, r, pointers, 1);
    AddWedges(path, r, pointers, 2);
    if (HasCode(pointers, 10))
        AddWedges(path, r, pointers, 10);
    else if (rr > 0)
        path.AddArc(r.right - 2 * rr, r.top, 2 * rr, 2 * rr, 270, 90);
    else
        LineTo(path, PointI{r.right, r.top});
    AddWedges(path, r, pointers, 3);
    AddWedges(path, r, pointers, 4);
    if (HasCode(pointers, 11))
        AddWedges(path, r, pointers, 11);
    else if (rr > 0)
        path.AddArc(r.right - 2 * rr, r.bottom - 2 * rr, 2 * rr, 2 * rr, 0, 90);
    else
        LineTo(path, PointI{r.right, r.bottom});
    AddWedges(path, r, pointers, 5);
    AddWedges(path, r, pointers, 6);
    if (HasCode(pointers, 12))
        AddWedges(path, r, pointers, 12);
    else if (rr > 0)
        path.AddArc(r.left, r.bottom - 2 * rr, 2 * rr, 2 * rr, 90, 90);
    else
        LineTo(path, PointI{r.left, r.bottom});
    AddWedges(path, r, pointers, 7);
    AddWedges(path, r, pointers, 8);
    if (HasCode(pointers, 9))
        AddWedges(path, r, pointers, 9);
    else if (rr > 0)
        path.AddArc(r.left, r.top, 2 * rr, 2 * rr, 180, 90);
    else
        LineTo(path, PointI{r.left, r.top});
    path.CloseFigure();
    return path;
}

} // namespace

void DrawCallout(Graphics& g, const CTreeItem& callout, const std::vector<const CTreeItem*>& targets, int dx, int dy,
                 CStyleSet& styles, const tvplatform::Bitmap* picture)
{
    const CBorder& border = callout.m_border;
    RectI box = callout.m_boxRect.Offsetted(dx, dy);
    styles.ScaleToDevice(box);
    if (targets.empty()) {
        callout.DrawShadowGdiPlus(g, styles, dx, dy);
        callout.DrawFillGdiPlus(g, styles, dx, dy);
        if (picture)
            border.DrawPictureInBox(g, *picture, box);
        callout.DrawOutlineGdiPlus(g, styles, dx, dy);
        return;
    }
    bool doubleShape = border.m_shape == 3 || border.m_shape == 4;
    RectI r = box;
    double radius = 0;
    if (border.m_shape == 1 || border.m_shape == 4)
        radius = std::min(std::min(r.Height() / 4.0, 10.0), r.Width() / 4.0);
    if (doubleShape) {
        RectI grown = CalloutPointerBox(callout, styles).Offsetted(dx, dy);
        styles.ScaleToDevice(grown);
        int distance = box.left - grown.left;
        r = grown;
        if (border.m_shape == 4)
            radius += distance;
    }
    int w = styles.ScaleLengthToDevice(styles.ScaleLineWidth(border.m_width));
    int s = styles.ScaleLengthToDevice(styles.m_unitsPerInch / 2);
    std::vector<Pointer> pointers;
    for (const CTreeItem* target : targets) {
        RectI t = target->m_innerRect.Offsetted(dx, dy);
        styles.ScaleToDevice(t);
        PointI tip;
        int code = PointerAnchor(r, t, tip, w, s);
        if (code != 0)
            pointers.push_back({code, tip});
    }
    GraphicsPath path = OutlinePath(r, radius, pointers);
    RectI extent = r;
    for (const Pointer& p : pointers)
        extent = tvplatform::UnionRects(extent, RectI{p.tip.x, p.tip.y, p.tip.x + 1, p.tip.y + 1});
    g.SetSmoothing(true);
    double penWidth = std::max(w, 1);
    bool evenPen = static_cast<int>(penWidth) % 2 == 0;
    PointI shadow = border.GetShadowOffset(styles.m_unitsPerInch);
    if (border.m_shadowDirection != 0 && (shadow.x != 0 || shadow.y != 0)) {
        shadow = {styles.ScaleLengthToDevice(shadow.x), styles.ScaleLengthToDevice(shadow.y)};
        GraphicsPath moved = OutlinePath(r.Offsetted(shadow.x, shadow.y), radius, [&] {
            std::vector<Pointer> m = pointers;
            for (Pointer& p : m)
                p.tip = {p.tip.x + shadow.x, p.tip.y + shadow.y};
            return m;
        }());
        ColorValue colour = styles.m_colors.ResolveColor(border.m_shadowColor, true);
        g.SetPixelOffsetHalf(evenPen);
        g.DrawPath(GraphicsPen{colour, penWidth, 0, tvplatform::LineCap::Round, tvplatform::LineJoin::Round}, moved);
        g.FillPath(colour, moved);
        g.SetPixelOffsetHalf(true);
    }
    ColorValue fill = styles.m_colors.ResolveColor(border.m_backColor, false);
    if (border.m_backStyle >= 1 && border.m_backStyle <= 5 && !doubleShape && border.m_backColor != kColorDefault1) {
        if (styles.m_printing)
            g.FillPath(fill, path);
        tvplatform::LinearGradient gradient;
        gradient.fromColor = 0xFFFFFF;
        gradient.toColor = fill;
        double left = extent.left, right = extent.right, top = extent.top, bottom = extent.bottom;
        switch (border.m_backStyle) {
        case 1: gradient.from = {0, top - 20}; gradient.to = {0, bottom}; break;
        case 2: gradient.from = {0, bottom + 20}; gradient.to = {0, top}; break;
        case 3:
            gradient.from = {0, top - 20};
            gradient.to = {0, bottom + 20};
            gradient.bell = true;
            break;
        case 4: gradient.from = {left - 20, 0}; gradient.to = {right, 0}; break;
        default: gradient.from = {right + 20, 0}; gradient.to = {left, 0}; break;
        }
        g.FillPathGradient(gradient, path);
    } else {
        g.FillPath(fill, path);
    }
    if (picture && !doubleShape)
        border.DrawPictureInBox(g, *picture, box);
    if (border.m_lineStyle != 5) {
        g.SetPixelOffsetHalf(evenPen);
        g.DrawPath(GraphicsPen{styles.m_colors.ResolveColor(border.m_color, true), penWidth,
                               border.m_lineStyle >= 1 && border.m_lineStyle <= 4 ? border.m_lineStyle : 0,
                               tvplatform::LineCap::Round, tvplatform::LineJoin::Round},
                   path);
        g.SetPixelOffsetHalf(true);
    }
    if (doubleShape) {
        CBorder inner = border;
        inner.m_shape = border.m_shape == 3 ? 0 : 1;
        inner.m_shadowDirection = 0;
        inner.FillBoxGdiPlus(g, styles, box);
        if (picture)
            inner.DrawPictureInBox(g, *picture, box);
        inner.DrawOutlineGdiPlus(g, styles, box);
    }
}

} // namespace vandrel
