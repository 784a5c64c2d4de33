/*
 * Tests callouts, boxes whose wedge-shaped pointers reach towards other items. The first tests
 * call the pointer geometry directly with fixed rectangles. The fixture tests build a chart
 * through window messages, let it measure and lay out, place callouts relative to the resulting
 * boxes, and then check hit testing or pixels of a drawn picture. They use the same geometry
 * functions to find out where a wedge should be.
 */
#include "ChartFixture.h"

#include "chartctl/Callout.h"

#include "graphics/Bitmap.h"

#include <cmath>
#include <optional>
#include <utility>

using namespace vandrel;
using tvplatform::PointI;
using tvplatform::RectI;

TEST(PointerAnchorTest, CodesAndTipsByWhereTheTargetLies)
{
    // The code depends on the side that the pointer leaves from and on which half of that side.
    // For the first row the target lies 20 units to the right and 200 below, so the pointer leaves
    // the bottom edge near the right corner, code 5. When the target overlaps the callout's
    // height, the expected tip sits a quarter of the target's height from its top or bottom: 110 +
    // 20 / 4 = 115, and 190 - 20 / 4 = 185. A covered target gives code 0 and its own centre as
    // the tip.
    const RectI callout{100, 100, 300, 200};
    struct Case
    {
        const char* name;
        RectI target;
        int code;
        PointI tip;
    };
    const Case cases[] = {
        {"below right, farther down than across", {320, 400, 380, 440}, 5, {320, 400}},
        {"below right, farther across than down", {500, 210, 560, 250}, 4, {500, 210}},
        {"above left, farther up", {0, 0, 40, 20}, 1, {40, 20}},
        {"left, within the height, upper half", {0, 110, 50, 130}, 8, {50, 115}},
        {"right, within the height, lower half", {400, 170, 450, 190}, 4, {400, 185}},
        {"covered by the callout", {150, 120, 200, 160}, 0, {175, 140}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PointI tip;
        EXPECT_EQ(PointerAnchor(callout, c.target, tip, 0, 72), c.code);
        EXPECT_EQ(tip, c.tip);
    }
}

TEST(PointerAnchorTest, TargetsInTheSameDirectionShareTheWedgeBase)
{
    const RectI callout{100, 100, 300, 200};
    PointI tip1, tip2;
    // Both targets lie farther down than across, by 20 against 200 units and by 100 against 300,
    // so only the tips may differ.
    int code1 = PointerAnchor(callout, RectI{320, 400, 380, 440}, tip1, 1, 72);
    int code2 = PointerAnchor(callout, RectI{400, 500, 460, 540}, tip2, 1, 72);
    EXPECT_EQ(code1, code2);
    EXPECT_NE(tip1, tip2);
    PointI first, second;
    // The base depends on the callout and the code alone, not on the target. MulDiv(50, 2, 3) is
    // 33, so it runs from (267, 200) to (217, 200).
    PointerBase(callout, 5, first, second);
    // Bottom edge near the right corner, in clockwise order (right to left).
    EXPECT_EQ(first, (PointI{300 - tvplatform::MulDiv(50, 2, 3), 200}));
    EXPECT_EQ(second, (PointI{300 - tvplatform::MulDiv(50, 2, 3) - 50, 200}));
}

namespace {

class CalloutFixture : public ChartFixture
{
protected:
    // Inserts the callout under m_root, which must be set first, then gives it a rectangle and a
    // fill. Layer 0 draws below the boxes and layer 1 above them. The caller still has to send
    // CCM_UPDATE with CCU_EXTENT before it reads the callout's rectangle or draws.
    ChartItemHandle AddCallout(const char* text, int layer, ChartRect rect, ColorValue fill)
    {
        ChartInsertRecord insert;
        insert.parent = m_root;
        insert.item.mask = CCIF_TEXT | CCIF_POSCATEGORY | CCIF_PARAM | CCIF_LISTMODE;
        insert.item.text = text;
        insert.item.poscategory = 2;
        insert.item.lParam = -1;
        insert.item.listmode = layer;
        auto callout = static_cast<ChartItemHandle>(Send(CCM_INSERTITEM, 0, &insert));
        // This message takes the rectangle's address in the first parameter and the item in the
        // second, the reverse of CCM_SETITEMBORDER below.
        Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect), callout);
        ChartBorderRecord border;
        border.mask = CCBF_BKCOLOR;
        border.backColor = fill;
        Send(CCM_SETITEMBORDER, callout, &border);
        return callout;
    }
    void Point(ChartItemHandle callout, ChartItemHandle target)
    {
        ChartLinkRecord link;
        link.first = callout;
        link.second = target;
        Send(CCM_ADDLINK, 0, &link);
    }
    // Draws the whole chart extent at one pixel per chart unit. The extent can start at negative
    // coordinates, so the window origin moves its top left corner to pixel (0, 0), and m_origin
    // keeps that corner for At.
    tvplatform::Bitmap Picture()
    {
        ChartRect e;
        Send(CCM_GETEXTENT, 0, &e);
        tvplatform::Bitmap picture(e.right - e.left, e.bottom - e.top);
        picture.Fill(0xFFFFFF);
        tvplatform::DeviceContext dc(picture);
        dc.SetWindowOrg(e.left, e.top);
        ChartDrawRecord draw;
        draw.dc = &dc;
        draw.rect = e;
        Send(CCM_DRAWCHART, 0, &draw);
        m_origin = {e.left, e.top};
        return picture;
    }
    // Takes chart coordinates. It relies on the m_origin left by the latest Picture call, so the
    // picture passed in must be that one.
    ColorValue At(const tvplatform::Bitmap& picture, int x, int y) { return picture.PixelAt(x - m_origin.x, y - m_origin.y); }

    ChartItemHandle m_root = 0;
    PointI m_origin;
};

} // namespace

TEST_F(CalloutFixture, PointerWedgeHitReportsTheCalloutAndItsTarget)
{
    m_root = Insert(CCI_ROOT, "Root");
    ChartItemHandle box = Insert(m_root, "Target");
    // Boxes have to be measured and placed before their rectangles can serve to position the
    // callout.
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RectI target = Window().ItemFromHandle(box)->m_boxRect;
    ChartItemHandle upper = AddCallout("Upper", 1, {target.right + 100, target.bottom + 100, target.right + 300, target.bottom + 180}, 0x80FFFF);
    Point(upper, box);
    Send(CCM_UPDATE, CCU_EXTENT, 0);
    // Halfway between the wedge's base on the callout's top edge and its tip at the box.
    RectI r = Window().ItemFromHandle(upper)->m_boxRect;
    PointI tip;
    int code = PointerAnchor(r, Window().ItemFromHandle(box)->m_innerRect, tip, 1, 72);
    ASSERT_NE(code, 0);
    PointI a, b;
    PointerBase(r, code, a, b);
    // The middle of the base is (a + b) / 2, and halfway from there to the tip is (a + b + 2 *
    // tip) / 4. Working it out in one division avoids rounding twice.
    ChartPoint p{(a.x + b.x + 2 * tip.x) / 4, (a.y + b.y + 2 * tip.y) / 4};
    // Scrolling comes before the conversion, because client coordinates depend on the scroll
    // position. CCM_CHARTTOCLIENT overwrites p in place, and the hit test expects client pixels.
    Send(CCM_ENSUREVISIBLE, 1, upper);
    Send(CCM_CHARTTOCLIENT, 0, &p);
    ChartHitTestRecord hit;
    hit.x = p.x;
    hit.y = p.y;
    EXPECT_EQ(static_cast<ChartItemHandle>(Send(CCM_HITTEST, 0, &hit)), upper);
    EXPECT_EQ(hit.flags, CCHT_ONITEM | CCHT_CELL | CCHT_UPPERCALLOUT | CCHT_LINKTARGET);
    EXPECT_EQ(hit.link, box);
    EXPECT_EQ(hit.cell, 0);
}

TEST_F(CalloutFixture, LayersDrawBelowAndAboveTheBoxes)
{
    m_root = Insert(CCI_ROOT, "Root");
    ChartBorderRecord fill;
    fill.mask = CCBF_BKCOLOR;
    fill.backColor = 0x00C000;
    Send(CCM_SETITEMBORDER, m_root, &fill);
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RectI root = Window().ItemFromHandle(m_root)->m_boxRect;
    // Each callout covers half of the root box.
    AddCallout("Below", 0, {root.left - 50, root.top - 40, (root.left + root.right) / 2, root.bottom + 40}, 0x0000FF);
    AddCallout("Above", 1, {(root.left + root.right) / 2, root.top - 40, root.right + 50, root.bottom + 40}, 0xFF0000);
    Send(CCM_UPDATE, CCU_EXTENT, 0);
    tvplatform::Bitmap picture = Picture();
    // The samples lie 3 units inside the box's lower corners, one over each callout. The last one
    // lies outside the box, where the lower callout is not hidden.
    EXPECT_EQ(At(picture, root.left + 3, root.bottom - 3), 0x00C000u);   // box over the lower callout
    EXPECT_EQ(At(picture, root.right - 3, root.bottom - 3), 0xFF0000u);  // upper callout over the box
    EXPECT_EQ(At(picture, root.left - 30, root.top - 20), 0x0000FFu);
}

TEST_F(CalloutFixture, PointerWithoutATargetIsIgnored)
{
    // A link that starts at a callout and has no second item used to count as a pointer with
    // no target; it is now left out of drawing, the callout's area and hit testing.
    m_root = Insert(CCI_ROOT, "Root");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    RectI root = Window().ItemFromHandle(m_root)->m_boxRect;
    ChartRect rect{root.left, root.bottom + 100, root.left + 200, root.bottom + 180};
    ChartItemHandle callout = AddCallout("Alone", 1, rect, 0x80FFFF);
    ChartLinkRecord link;
    link.first = callout;
    link.second = 0;
    link.pointCount = 1;
    // The free point lies far outside everything else, so the extent's left edge would reach it if
    // the link still counted. Adding the link succeeds all the same.
    ChartPoint far{root.left - 2000, root.top - 2000};
    link.points = &far;
    EXPECT_EQ(Send(CCM_ADDLINK, 0, &link), 1);
    Send(CCM_UPDATE, CCU_EXTENT, 0);
    EXPECT_TRUE(Window().CalloutTargets(Window().ItemFromHandle(callout)).empty());
    ChartRect e;
    Send(CCM_GETEXTENT, 0, &e);
    EXPECT_GT(e.left, far.x);
    tvplatform::Bitmap picture = Picture();
    EXPECT_EQ(At(picture, rect.left + 5, rect.top + 5), 0x80FFFFu);  // drawn like a box
    CTreeItem* target = nullptr;
    // HitCallout takes chart coordinates, so no scrolling or conversion is needed here.
    EXPECT_EQ(Window().HitCallout(PointI{rect.left + 5, rect.top + 5}, true, &target), Window().ItemFromHandle(callout));
    EXPECT_EQ(target, nullptr);
}

TEST_F(CalloutFixture, OverlappingPointersMergeIntoOneOutline)
{
    m_root = Insert(CCI_ROOT, "Root");
    ChartItemHandle near = Insert(m_root, "Near");
    ChartItemHandle far = Insert(m_root, "Far");
    Send(CCM_UPDATE, CCU_MEASUREALL | CCU_RELAYOUT, 0);
    // Both targets lie below and to the right of the callout, so both pointers leave from the
    // same base on its bottom edge and their wedges overlap.
    RectI root = Window().ItemFromHandle(m_root)->m_boxRect;
    RectI box{root.left, root.bottom + 400, root.left + 200, root.bottom + 500};
    ChartRect nearRect{box.right + 20, box.bottom + 200, box.right + 80, box.bottom + 240};
    ChartRect farRect{box.right + 100, box.bottom + 300, box.right + 160, box.bottom + 340};
    Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&nearRect), near);
    Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&farRect), far);
    ChartItemHandle callout = AddCallout("Both", 1, {box.left, box.top, box.right, box.bottom}, 0x80FFFF);
    Point(callout, near);
    Point(callout, far);
    Send(CCM_UPDATE, CCU_EXTENT, 0);
    RectI r = Window().ItemFromHandle(callout)->m_boxRect;
    PointI tipNear, tipFar;
    int codeNear = PointerAnchor(r, Window().ItemFromHandle(near)->m_innerRect, tipNear, 1, 72);
    int codeFar = PointerAnchor(r, Window().ItemFromHandle(far)->m_innerRect, tipFar, 1, 72);
    ASSERT_EQ(codeNear, codeFar);
    PointI first, second;
    PointerBase(r, codeNear, first, second);
    // A point of one wedge's edge that lies well inside the other wedge: before, the edge was
    // drawn there across the fill.
    auto distanceToLine = [](PointI p, PointI a, PointI b) {
        double dx = b.x - a.x, dy = b.y - a.y;
        return std::abs(dx * (p.y - a.y) - dy * (p.x - a.x)) / std::sqrt(dx * dx + dy * dy);
    };
    std::optional<PointI> inside;
    // Walks along the four slanted edges of both wedges, from 20 to 80 percent of each, and keeps
    // the first point that is inside the other wedge and more than 4 units from all its sides.
    // That margin keeps the sample off the merged outline, so it must show plain fill.
    for (auto [edgeFrom, edgeTo] : {std::pair{first, tipNear}, std::pair{tipNear, second}, std::pair{first, tipFar},
                                    std::pair{tipFar, second}}) {
        for (double t = 0.2; t <= 0.8 && !inside; t += 0.05) {
            PointI p{static_cast<int>(edgeFrom.x + (edgeTo.x - edgeFrom.x) * t),
                     static_cast<int>(edgeFrom.y + (edgeTo.y - edgeFrom.y) * t)};
            bool nearEdge = edgeTo == tipNear || edgeFrom == tipNear;
            PointI otherTip = nearEdge ? tipFar : tipNear;
            if (PointInTriangle(p, first, otherTip, second) && distanceToLine(p, first, otherTip) > 4 &&
                distanceToLine(p, otherTip, second) > 4 && distanceToLine(p, first, second) > 4)
                inside = p;
        }
    }
    // Guards the dereferences below and makes the test fail if the wedges no longer overlap enough
    // to prove anything.
    ASSERT_TRUE(inside.has_value());
    tvplatform::Bitmap picture = Picture();
    EXPECT_EQ(At(picture, inside->x, inside->y), 0x80FFFFu);
    EXPECT_EQ(At(picture, r.left + 10, r.top + 10), 0x80FFFFu);
    // The outer edge is still drawn: the far tip is the outline's colour.
    EXPECT_NE(At(picture, tipFar.x, tipFar.y - 1), 0xFFFFFFu);
}
