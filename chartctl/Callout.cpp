/*
 * Draws a callout box with wedge-shaped pointers running to its targets. For each target
 * PointerAnchor chooses a code, which stands for a place on the box's edge, and the tip;
 * PointerBase turns the code into the two points where the wedge leaves the box. CalloutPath joins
 * body and wedges into one path, and DrawCallout uses that path for fill and line and a shifted
 * one for the shadow. The base points run clockwise around the box, and the path building depends
 * on that order.
 */
#include "chartctl/Callout.h"

#include "chartctl/OutlineUnion.h"
#include "chartctl/TreeItem.h"

#include <algorithm>
#include <cmath>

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
    // The tests build on each other, so their order matters, and the two ends differ when they
    // touch. Against 100 to 200, a target from 80 to 100 is still over the near edge (3), 200 to
    // 220 is already after (0), and 150 to 200 counts as over the far edge (1) because within
    // needs hi below rhi.
    if (hi < rlo)
        return 4;
    if (lo >= rhi)
        return 0;
    if (lo < rlo)
        return hi < rhi ? 3 : 2;
    return hi < rhi ? 5 : 1;
}

} // namespace

// Returns the code of the place the pointer leaves from and sets the tip. Codes 1 and 2 are the
// left and right part of the top, 3 and 4 the upper and lower part of the right side, 5 and 6 the
// right and left part of the bottom, 7 and 8 the lower and upper part of the left side. 0 means
// the target lies within the callout on both axes. The box, target and lengths must share one
// unit.
int PointerAnchor(const RectI& box, const RectI& target, PointI& tip, int outlineWidth, int halfInch)
{
    RectI reach = target.Inflated(outlineWidth, outlineWidth);  // the target with the outline's width around it
    // With 96 units to the inch halfInch is 48, so these are 12 and 24.
    int eighthInch = halfInch / 4, quarterInch = halfInch / 2;
    PointI centre{(reach.left + reach.right) / 2, (reach.top + reach.bottom) / 2};
    tip = centre;
    int verticalZone = Zone(reach.top, reach.bottom, box.top, box.bottom);
    int horizontalZone = Zone(reach.left, reach.right, box.left, box.right);
    // Distances from each side of the callout to the inflated target. One is negative when the
    // target is not beyond that side, but each is compared only in zones where it is zero or more.
    int dTop = box.top - reach.bottom, dBottom = reach.top - box.bottom, dLeft = box.left - reach.right, dRight = reach.left - box.right;
    bool closerLeft = reach.left - box.left < box.right - reach.right;
    // How far the target itself, without the outline's width, sticks out past each side; 0 where
    // it does not. The side tips below lie that far out, but at most a quarter inch.
    int overRight = std::max(0, target.right - box.right), overLeft = std::max(0, box.left - target.left);
    int overTop = std::max(0, box.top - target.top), overBottom = std::max(0, target.bottom - box.bottom);
    int rightTipX = box.right + std::min(quarterInch, overRight), leftTipX = box.left - std::min(quarterInch, overLeft);
    int boxMiddleY = (box.top + box.bottom) / 2;
    auto set = [&tip](int x, int y) { tip = PointI{x, y}; };
    // Targets below or above and horizontally within the callout.
    auto within = [&](bool below, int y) {
        int boxMiddleX = (box.left + box.right) / 2;
        // The pointer leaves from the half whose edge is nearer, ties going left. With a box from
        // 0 to 400, halfInch 48 and a target from 300 to 380, the gap on the right is 20, the
        // limit is 352 and the tip lands at 366, between limit and target edge. A target from 200
        // to 300 is 100 away from the edge, so the tip is simply its right edge.
        if (box.right - reach.right < reach.left - box.left) {
            // The limit never crosses the middle, which matters when the box is less than an inch
            // wide.
            int limit = box.right - halfInch >= boxMiddleX ? box.right - halfInch : boxMiddleX;
            set(box.right - reach.right < halfInch && limit >= reach.left && limit <= reach.right ? (limit + reach.right) / 2 : reach.right, y);
            return below ? 5 : 2;
        }
        int limit = std::min(boxMiddleX, box.left + halfInch);
        set(reach.left - box.left < halfInch && reach.left <= limit && limit <= reach.right ? (reach.left + limit) / 2 : reach.left, y);
        return below ? 6 : 1;
    };
    // Each pair of zones has its own answer. Cases for left and right, and for above and below,
    // largely mirror each other, so a change to one usually needs the same change in its
    // counterpart.
    switch (verticalZone) {
    case 0:  // below
        switch (horizontalZone) {
        // Diagonally placed targets are reached from the side they are farther away from; equal
        // distances go to the bottom here and to the top when the target is above.
        case 0: set(reach.left, reach.top); return dBottom >= dRight ? 5 : 4;
        case 1: set(std::max(box.right - eighthInch, reach.left), reach.top); return 5;
        case 2:
            // Both differences are negative for a target wider than the callout, so closerLeft
            // then means that it sticks out farther on the left.
            if (closerLeft) {
                set(std::min(box.left + eighthInch, reach.right), reach.top);
                return 6;
            }
            set(std::max(box.right - eighthInch, reach.left), reach.top);
            return 5;
        case 3: set(std::min(box.left + eighthInch, reach.right), reach.top); return 6;
        case 4: set(reach.right, reach.top); return dBottom < dLeft ? 7 : 6;
        default: return within(true, reach.top);
        }
    case 1:  // over the bottom edge
        switch (horizontalZone) {
        case 0: {
            // The part hanging below the callout is weighed against the sideways distance. With
            // the bottom edge at 200 and a target from 180 to 260, a distance of 40 gives code 5
            // and y 230, the middle of the hanging part; a distance of 80 gives code 4 and y 190,
            // the middle of the part beside the box.
            bool five = reach.bottom - box.bottom >= dRight;
            set(reach.left, five ? (box.bottom + reach.bottom) / 2 : (box.bottom + reach.top) / 2);
            return five ? 5 : 4;
        }
        case 1: set(rightTipX, target.top); return 4;
        case 2:
            // The pointer goes to the side where the target sticks out more; equal amounts go
            // left.
            if (overLeft < overRight) {
                set(rightTipX, target.top);
                return 4;
            }
            set(leftTipX, target.top);
            return 7;
        case 3: set(leftTipX, target.top); return 7;
        case 4: {
            bool seven = reach.bottom - box.bottom < dLeft;
            set(reach.right, seven ? (box.bottom + reach.top) / 2 : (box.bottom + reach.bottom) / 2);
            return seven ? 7 : 6;
        }
        default:
            set(closerLeft ? target.left : target.right, box.bottom + std::min(quarterInch, overBottom));
            return closerLeft ? 6 : 5;
        }
    case 2: {  // spans the callout's height
        bool moreAbove = reach.bottom - box.bottom < box.top - reach.top;
        // edgeY lies midway between the callout's and the target's edge at the end where the
        // target sticks out more. sideY lies a quarter of the callout's height in from its
        // opposite end: for a box from 0 to 100 and a target reaching farther above, it is 75.
        int edgeY = moreAbove ? (box.top + reach.top) / 2 : (box.bottom + reach.bottom) / 2;
        int sideY = moreAbove ? (box.bottom + boxMiddleY) / 2 : (box.top + boxMiddleY) / 2;
        int horizontal = horizontalZone;
        // A target narrower than the callout is treated as if it crossed one side, the left one
        // when there is at least as much room to its right.
        if (horizontal == 5)
            horizontal = box.right - reach.right >= reach.left - box.left ? 3 : 1;
        switch (horizontal) {
        case 0: set(reach.left, sideY); return moreAbove ? 4 : 3;
        case 1: set(reach.left, edgeY); return moreAbove ? 1 : 6;
        case 2: {
            bool right = overLeft < overRight;
            int x = right ? rightTipX : leftTipX;
            // The target covers the callout on both axes. The tip goes to the target's bottom when
            // it reaches at least as far above the callout as below, otherwise to its top.
            if (overTop >= overBottom) {
                set(x, target.bottom);
                return right ? 4 : 7;
            }
            set(x, target.top);
            return right ? 3 : 8;
        }
        case 3: set(reach.right, edgeY); return moreAbove ? 2 : 5;
        default: set(reach.right, sideY); return moreAbove ? 7 : 8;
        }
    }
    case 3:  // over the top edge
        switch (horizontalZone) {
        case 0: {
            // Counterpart of the bottom edge: the side is used when the part above the callout is
            // smaller than the sideways distance, and a tie goes to the top.
            bool three = box.top - reach.top < dRight;
            set(reach.left, three ? (box.top + reach.bottom) / 2 : (box.top + reach.top) / 2);
            return three ? 3 : 2;
        }
        case 1: set(rightTipX, target.bottom); return 3;
        case 2:
            if (overLeft < overRight) {
                set(rightTipX, target.bottom);
                return 3;
            }
            set(leftTipX, target.bottom);
            return 8;
        case 3: set(leftTipX, target.bottom); return 8;
        case 4: {
            bool eight = box.top - reach.top < dLeft;
            set(reach.right, eight ? (box.top + reach.bottom) / 2 : (box.top + reach.top) / 2);
            return eight ? 8 : 1;
        }
        default:
            set(closerLeft ? target.left : target.right, box.top - std::min(quarterInch, overTop));
            return closerLeft ? 1 : 2;
        }
    case 4:  // above
        switch (horizontalZone) {
        case 0: set(reach.left, reach.bottom); return dTop < dRight ? 3 : 2;
        case 1: set(std::max(box.right - eighthInch, reach.left), reach.bottom); return 2;
        case 2:
            if (closerLeft) {
                set(std::max(box.left + eighthInch, reach.left), reach.bottom);
                return 1;
            }
            set(std::min(box.right - eighthInch, reach.right), reach.bottom);
            return 2;
        case 3: set(std::min(box.left + eighthInch, reach.right), reach.bottom); return 1;
        case 4: set(reach.right, reach.bottom); return dTop < dLeft ? 8 : 1;
        default: return within(false, reach.bottom);
        }
    default: {  // within the callout's height
        // More or equal room below the target means it sits in the upper half, so the pointer uses
        // the upper side codes 3 and 8.
        bool upper = box.bottom - reach.bottom >= reach.top - box.top;
        switch (horizontalZone) {
        case 0:
            set(reach.left, upper ? (reach.top + centre.y) / 2 : (reach.bottom + centre.y) / 2);
            return upper ? 3 : 4;
        case 1: set(rightTipX, upper ? target.top : target.bottom); return upper ? 3 : 4;
        case 2:
            if (upper) {
                if (overLeft < overRight) {
                    set(rightTipX, target.top);
                    return 3;
                }
                set(leftTipX, target.top);
                return 8;
            }
            if (overLeft >= overRight) {
                set(leftTipX, target.bottom);
                return 7;
            }
            set(rightTipX, target.bottom);
            return 4;
        case 3: set(leftTipX, upper ? target.top : target.bottom); return upper ? 8 : 7;
        case 4:
            set(reach.right, upper ? (centre.y + reach.top) / 2 : (centre.y + reach.bottom) / 2);
            return upper ? 8 : 7;
        // DrawCallout leaves out pointers with code 0, so such a target gets no wedge.
        default: tip = centre; return 0;
        }
    }
    }
}

// Gives the two points where the wedge of a code leaves the box, first and second in clockwise
// order around it. Codes 1 to 8 lie along the sides, two to a side, and 9 to 12 cut across the
// corners from top left clockwise. A code outside 1 to 12 yields the top-left corner twice, a
// wedge without a base.
void PointerBase(const RectI& box, int code, PointI& first, PointI& second)
{
    int width = box.Width(), height = box.Height();
    // A side base starts a sixth of the side away from the corner and is a quarter of the side
    // wide. For width 120 alongX is 20 and baseX 30, so code 1 spans 20 to 50 and code 2 spans 70
    // to 100. A side shorter than 4 units gives zeros, and its base points fall together on the
    // corner.
    long long alongX = MulDiv(width / 4, 2, 3), alongY = MulDiv(height / 4, 2, 3), baseX = width / 4, baseY = height / 4;
    // Sums in 64 bits, clamped back to int: a box at the edge of the int range keeps its points.
    long long left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    auto at = [](long long x, long long y) { return PointI{tvplatform::ClampToInt(x), tvplatform::ClampToInt(y)}; };
    switch (code) {
    case 1: first = at(left + alongX, top); second = at(left + alongX + baseX, top); break;
    case 2: first = at(right - alongX - baseX, top); second = at(right - alongX, top); break;
    case 3: first = at(right, top + alongY); second = at(right, top + alongY + baseY); break;
    case 4: first = at(right, bottom - alongY - baseY); second = at(right, bottom - alongY); break;
    case 5: first = at(right - alongX, bottom); second = at(right - alongX - baseX, bottom); break;
    case 6: first = at(left + alongX + baseX, bottom); second = at(left + alongX, bottom); break;
    case 7: first = at(left, bottom - alongY); second = at(left, bottom - alongY - baseY); break;
    case 8: first = at(left, top + alongY + baseY); second = at(left, top + alongY); break;
    case 9: first = at(left, top + alongX); second = at(left + alongY, top); break;
    case 10: first = at(right - alongX, top); second = at(right, top + alongY); break;
    case 11: first = at(right, bottom - alongY); second = at(right - alongX, bottom); break;
    case 12: first = at(left + alongX, bottom); second = at(left, bottom - alongY); break;
    default: first = second = at(left, top); break;
    }
}

// The point is inside when it lies on the same side of all three edges, so the corners may run
// either way round, and a zero lets points on an edge count as inside. For (0,0), (10,0), (0,10)
// the point (2,2) gives 20, 60 and 20, while (10,10) gives -100 for the second edge and fails.
bool PointInTriangle(PointI point, PointI first, PointI second, PointI third)
{
    // Differences of ints need 33 bits and their products 66: the sums are taken in 128 bits.
    auto cross = [](PointI origin, PointI to1, PointI to2) {
        __int128 x1 = static_cast<long long>(to1.x) - origin.x, y1 = static_cast<long long>(to1.y) - origin.y;
        __int128 x2 = static_cast<long long>(to2.x) - origin.x, y2 = static_cast<long long>(to2.y) - origin.y;
        return x1 * y2 - y1 * x2;
    };
    __int128 d1 = cross(first, second, point), d2 = cross(second, third, point), d3 = cross(third, first, point);
    return (d1 >= 0 && d2 >= 0 && d3 >= 0) || (d1 <= 0 && d2 <= 0 && d3 <= 0);
}

RectI CalloutPointerBox(const CTreeItem& callout, CStyleSet& styles)
{
    RectI box = callout.m_boxRect;
    // Shapes 3 and 4 have a second outline outside the box, and pointers must start from that one.
    // The result is not yet shifted or scaled to the device; DrawCallout does both.
    if (callout.m_border.m_shape == 3 || callout.m_border.m_shape == 4) {
        OutlineMargins margins = callout.m_border.GetOutlineMargins(box, styles.m_unitsPerInch);
        box = RectI{box.left - margins.left, box.top - margins.top, box.right + margins.right, box.bottom + margins.bottom};
    }
    return box;
}

namespace {

struct Pointer
{
    int code;
    PointI tip;
};

void LineTo(GraphicsPath& path, PointI point)
{
    // A line of no length acts as a point: the path connects it to the one before, so naming the
    // corners in turn draws the edges.
    path.AddLine(point.x, point.y, point.x, point.y);
}

// The wedges of one code: from the first base point to each tip and back to the second.
void AddWedges(GraphicsPath& path, const RectI& box, const std::vector<Pointer>& pointers, int code)
{
    PointI first, second;
    PointerBase(box, code, first, second);
    bool any = false;
    for (const Pointer& pointer : pointers) {
        // A code without pointers adds nothing, so OutlinePath can call this for each side place
        // in turn and the side stays straight.
        if (pointer.code != code)
            continue;
        if (any)
            LineTo(path, first);
        LineTo(path, first);
        LineTo(path, pointer.tip);
        LineTo(path, second);
        any = true;
    }
}

bool HasCode(const std::vector<Pointer>& pointers, int code)
{
    return std::any_of(pointers.begin(), pointers.end(), [code](const Pointer& pointer) { return pointer.code == code; });
}

// Walks the box clockwise from the top left, visiting the codes in the order 1, 2, 10, 3, 4, 11,
// 5, 6, 12, 7, 8, 9. This matches the direction of PointerBase's points; another order would make
// the outline cross itself. A corner is a wedge, an arc or a plain point, in that order of
// preference.
GraphicsPath OutlinePath(const RectI& box, double radius, const std::vector<Pointer>& pointers)
{
    GraphicsPath path;
    double corner = radius >= 1 ? radius : 0;
    PointI first, second;
    // Top-left corner start.
    if (HasCode(pointers, 9)) {
        // The walk starts where the corner's wedge will end, so that wedge closes the figure.
        PointerBase(box, 9, first, second);
        LineTo(path, second);
    } else {
        path.AddLine(box.left + corner, box.top, box.left + corner, box.top);
    }
    AddWedges(path, box, pointers, 1);
    AddWedges(path, box, pointers, 2);
    if (HasCode(pointers, 10))
        AddWedges(path, box, pointers, 10);
    else if (corner > 0)
        path.AddArc(box.right - 2 * corner, box.top, 2 * corner, 2 * corner, 270, 90);
    else
        LineTo(path, PointI{box.right, box.top});
    AddWedges(path, box, pointers, 3);
    AddWedges(path, box, pointers, 4);
    if (HasCode(pointers, 11))
        AddWedges(path, box, pointers, 11);
    else if (corner > 0)
        path.AddArc(box.right - 2 * corner, box.bottom - 2 * corner, 2 * corner, 2 * corner, 0, 90);
    else
        LineTo(path, PointI{box.right, box.bottom});
    AddWedges(path, box, pointers, 5);
    AddWedges(path, box, pointers, 6);
    if (HasCode(pointers, 12))
        AddWedges(path, box, pointers, 12);
    else if (corner > 0)
        path.AddArc(box.left, box.bottom - 2 * corner, 2 * corner, 2 * corner, 90, 90);
    else
        LineTo(path, PointI{box.left, box.bottom});
    AddWedges(path, box, pointers, 7);
    AddWedges(path, box, pointers, 8);
    if (HasCode(pointers, 9))
        AddWedges(path, box, pointers, 9);
    else if (corner > 0)
        path.AddArc(box.left, box.top, 2 * corner, 2 * corner, 180, 90);
    else
        LineTo(path, PointI{box.left, box.top});
    // Closing the figure joins its last point to the first, so the pen draws a line join there
    // rather than two end caps.
    path.CloseFigure();
    return path;
}

// Uses the point order of AddWedges, so the polygon tested for overlap has the same corners as the
// wedge drawn.
Outline Triangle(PointI first, PointI tip, PointI second)
{
    return Outline{{double(first.x), double(first.y)}, {double(tip.x), double(tip.y)}, {double(second.x), double(second.y)}};
}

// The callout's body alone, clockwise: the box with its corners rounded by the radius, or cut
// from base point to base point where a corner pointer (codes 9-12) leaves.
Outline BodyOutline(const RectI& box, double radius, const std::vector<Pointer>& pointers)
{
    double corner = radius >= 1 ? radius : 0;
    Outline body;
    auto arc = [&](double centreX, double centreY, double startDegrees) {
        // UnionOutline works on corner points, so an arc becomes nine points 11.25 degrees apart,
        // both ends included. With y growing downwards rising angles run clockwise, and 270
        // degrees is straight up from the centre.
        constexpr int kSteps = 8;
        for (int step = 0; step <= kSteps; ++step) {
            double angle = (startDegrees + 90.0 * step / kSteps) * 3.14159265358979323846 / 180;
            body.push_back({centreX + corner * std::cos(angle), centreY + corner * std::sin(angle)});
        }
    };
    auto cornerAt = [&](int code, double x, double y, double centreX, double centreY, double startDegrees) {
        if (HasCode(pointers, code)) {
            PointI first, second;
            PointerBase(box, code, first, second);
            // These are the wedge's own base points, so body and wedge share that edge exactly and
            // the union can merge them.
            body.push_back({double(first.x), double(first.y)});
            body.push_back({double(second.x), double(second.y)});
        } else if (corner > 0) {
            arc(centreX, centreY, startDegrees);
        } else {
            body.push_back({x, y});
        }
    };
    double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
    // Top right, bottom right, bottom left, top left: the clockwise order keeps the body from
    // crossing itself.
    cornerAt(10, right, top, right - corner, top + corner, 270);
    cornerAt(11, right, bottom, right - corner, bottom - corner, 0);
    cornerAt(12, left, bottom, left + corner, bottom - corner, 90);
    cornerAt(9, left, top, left + corner, top + corner, 180);
    return body;
}

// The callout's outline as one figure: the drawing above while no two pointers' wedges overlap;
// where they do, the outline of the body and all wedges together, so no edge of one wedge is
// drawn across the inside of another.
GraphicsPath CalloutPath(const RectI& box, double radius, const std::vector<Pointer>& pointers)
{
    std::vector<Outline> wedges;
    for (const Pointer& pointer : pointers) {
        PointI first, second;
        PointerBase(box, pointer.code, first, second);
        wedges.push_back(Triangle(first, pointer.tip, second));
    }
    bool overlap = false;
    // Tests each pair once and stops at the first overlap, since one is enough to need the union.
    for (size_t i = 0; i < wedges.size() && !overlap; ++i)
        for (size_t j = i + 1; j < wedges.size() && !overlap; ++j)
            overlap = PolygonsOverlap(wedges[i], wedges[j]);
    if (!overlap)
        return OutlinePath(box, radius, pointers);
    std::vector<Outline> parts{BodyOutline(box, radius, pointers)};
    parts.insert(parts.end(), wedges.begin(), wedges.end());
    GraphicsPath path;
    for (const Outline& outline : UnionOutline(parts))
        path.AddPolygon(outline);
    return path;
}

} // namespace

// Paints from back to front: shadow, fill, picture, line, and for double shapes the inner box
// last. dx and dy are added before scaling, so they are in the same units as the item's
// rectangles, while everything computed from box onwards is in device units.
void DrawCallout(Graphics& g, const CTreeItem& callout, const std::vector<const CTreeItem*>& targets, int dx, int dy,
                 CStyleSet& styles, const tvplatform::Bitmap* picture)
{
    const CBorder& border = callout.m_border;
    RectI box = callout.m_boxRect.Offsetted(dx, dy);
    styles.ScaleToDevice(box);
    // Without targets there are no wedges, so the item draws itself. The picture goes between fill
    // and outline to keep the line on top.
    if (targets.empty()) {
        callout.DrawShadowGdiPlus(g, styles, dx, dy);
        callout.DrawFillGdiPlus(g, styles, dx, dy);
        if (picture)
            border.DrawPictureInBox(g, *picture, box);
        callout.DrawOutlineGdiPlus(g, styles, dx, dy);
        return;
    }
    bool doubleShape = border.m_shape == 3 || border.m_shape == 4;
    RectI outlineBox = box;
    double radius = 0;
    if (border.m_shape == 1 || border.m_shape == 4)
        radius = std::min(std::min(outlineBox.Height() / 4.0, 10.0), outlineBox.Width() / 4.0);
    if (doubleShape) {
        RectI grown = CalloutPointerBox(callout, styles).Offsetted(dx, dy);
        styles.ScaleToDevice(grown);
        // Enlarging the radius by the gap between the two outlines keeps their rounded corners
        // concentric; a gap of 4 turns 7.5 into 11.5. The left gap stands for all sides.
        int distance = box.left - grown.left;
        outlineBox = grown;
        if (border.m_shape == 4)
            radius += distance;
    }
    int outlineWidth = styles.ScaleLengthToDevice(styles.ScaleLineWidth(border.m_width));
    int halfInch = styles.ScaleLengthToDevice(styles.m_unitsPerInch / 2);
    std::vector<Pointer> pointers;
    for (const CTreeItem* target : targets) {
        RectI targetRect = target->m_innerRect.Offsetted(dx, dy);
        styles.ScaleToDevice(targetRect);
        PointI tip;
        // Measured against the outer outline, so for double shapes the zones and base points agree
        // with the line the wedges leave from. Several targets may get the same code and share a
        // base.
        int code = PointerAnchor(outlineBox, targetRect, tip, outlineWidth, halfInch);
        if (code != 0)
            pointers.push_back({code, tip});
    }
    GraphicsPath path = CalloutPath(outlineBox, radius, pointers);
    RectI extent = outlineBox;
    // The extent takes in the tips, each as a rectangle one unit wide and high, so a gradient runs
    // across the wedges as well.
    for (const Pointer& pointer : pointers)
        extent = tvplatform::UnionRects(extent, RectI{pointer.tip.x, pointer.tip.y, pointer.tip.x + 1, pointer.tip.y + 1});
    g.SetSmoothing(true);
    double penWidth = std::max(outlineWidth, 1);
    // With the half-pixel offset whole coordinates lie on pixel edges, where a line of even width
    // covers whole pixels. An odd width needs them on pixel centres, so the offset is switched off
    // for it.
    bool evenPen = static_cast<int>(penWidth) % 2 == 0;
    PointI shadow = border.GetShadowOffset(styles.m_unitsPerInch);
    if (border.m_shadowDirection != 0 && (shadow.x != 0 || shadow.y != 0)) {
        shadow = {styles.ScaleLengthToDevice(shadow.x), styles.ScaleLengthToDevice(shadow.y)};
        // The path is built anew around the shifted box. Only the tips need moving by hand, as
        // PointerBase derives the base points from the box.
        GraphicsPath moved = CalloutPath(outlineBox.Offsetted(shadow.x, shadow.y), radius, [&] {
            std::vector<Pointer> shifted = pointers;
            for (Pointer& pointer : shifted)
                pointer.tip = {pointer.tip.x + shadow.x, pointer.tip.y + shadow.y};
            return shifted;
        }());
        ColorValue colour = styles.m_colors.ResolveColor(border.m_shadowColor, true);
        g.SetPixelOffsetHalf(evenPen);
        // Stroked as well as filled, so the shadow is as large as the callout including the width
        // of its line.
        g.DrawPath(GraphicsPen{colour, penWidth, 0, tvplatform::LineCap::Round, tvplatform::LineJoin::Round}, moved);
        g.FillPath(colour, moved);
        g.SetPixelOffsetHalf(true);
    }
    ColorValue fill = styles.m_colors.ResolveColor(border.m_backColor, false);
    // Double shapes get a plain fill here, as this area is the band around the inner box, and so
    // does the default background colour.
    if (border.m_backStyle >= 1 && border.m_backStyle <= 5 && !doubleShape && border.m_backColor != kColorDefault1) {
        if (styles.m_printing)
            g.FillPath(fill, path);
        tvplatform::LinearGradient gradient;
        gradient.fromColor = 0xFFFFFF;
        gradient.toColor = fill;
        double left = extent.left, right = extent.right, top = extent.top, bottom = extent.bottom;
        switch (border.m_backStyle) {
        // Starting 20 outside the extent keeps pure white off the callout: at a height of 100 the
        // top edge is already a sixth of the way to the fill colour.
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
    // Line style 5 draws no line; 1 to 4 go to the pen as they are and others become 0.
    if (border.m_lineStyle != 5) {
        g.SetPixelOffsetHalf(evenPen);
        g.DrawPath(GraphicsPen{styles.m_colors.ResolveColor(border.m_color, true), penWidth,
                               border.m_lineStyle >= 1 && border.m_lineStyle <= 4 ? border.m_lineStyle : 0,
                               tvplatform::LineCap::Round, tvplatform::LineJoin::Round},
                   path);
        g.SetPixelOffsetHalf(true);
    }
    if (doubleShape) {
        // The outer path has covered the inner box, so that box is painted over it. A copy of the
        // border turns shape 3 into 0 and 4 into 1, giving a single outline with matching corners,
        // and leaves the item's own border unchanged.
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
