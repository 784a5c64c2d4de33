/*
 * Computes and draws a rectangle with eight resize handles. HandleRect places the handles for both
 * HitTest and Draw, so a handle reacts exactly where it is painted. The code HitTest returns tells
 * AdjustRect, through EdgesOfHandle, which edges may give way when the minimum size is enforced.
 * BandStrips gives the area to repaint for any rectangle passed in, so it serves the old and the
 * new position of a move alike.
 */
#include "chartviews/RectTracker.h"

#include "graphics/DeviceContext.h"

#include <algorithm>

using namespace tvplatform;

// The middle moves all four edges, as the whole rectangle travels; hitNothing and unknown codes
// move none.
CRectTracker::Edges CRectTracker::EdgesOfHandle(int handle)
{
    switch (handle) {
    case hitTopLeft: return {true, true, false, false};
    case hitTopRight: return {false, true, true, false};
    case hitBottomRight: return {false, false, true, true};
    case hitBottomLeft: return {true, false, false, true};
    case hitTop: return {false, true, false, false};
    case hitRight: return {false, false, true, false};
    case hitBottom: return {false, false, false, true};
    case hitLeft: return {true, false, false, false};
    case hitMiddle: return {true, true, true, true};
    default: return {};
    }
}

RectI CRectTracker::HandleRect(int handle) const
{
    const int size = std::max(1, m_nHandleSize);
    const bool outside = (m_nStyle & resizeOutside) != 0;
    const RectI& r = m_rect;
    // Side handles are centred on their edge: with left 100, width 50 and size 6, x is 100 + 25 -
    // 3 = 122 and the handle spans 122 to 128.
    const int midX = r.left + r.Width() / 2 - size / 2;
    const int midY = r.top + r.Height() / 2 - size / 2;
    // For a left edge at 100 and size 6, an outside handle spans 94 to 100 and an inside one 100
    // to 106.
    const int leftX = outside ? r.left - size : r.left;
    const int rightX = outside ? r.right : r.right - size;
    const int topY = outside ? r.top - size : r.top;
    const int bottomY = outside ? r.bottom : r.bottom - size;
    int x = 0, y = 0;
    switch (handle) {
    case hitTopLeft: x = leftX, y = topY; break;
    case hitTopRight: x = rightX, y = topY; break;
    case hitBottomRight: x = rightX, y = bottomY; break;
    case hitBottomLeft: x = leftX, y = bottomY; break;
    case hitTop: x = midX, y = topY; break;
    case hitRight: x = rightX, y = midY; break;
    case hitBottom: x = midX, y = bottomY; break;
    case hitLeft: x = leftX, y = midY; break;
    default: return {};
    }
    return {x, y, x + size, y + size};
}

int CRectTracker::HitTest(PointI point) const
{
    // Handles come before the middle because inside handles lie within the rectangle. Corners have
    // the lower codes, so in a small rectangle where handles overlap, a corner wins over a side.
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            if (HandleRect(handle).Contains(point))
                return handle;
    // The edges are put in order first, so a rectangle with left and right or top and bottom
    // swapped can still be hit.
    RectI normal{std::min(m_rect.left, m_rect.right), std::min(m_rect.top, m_rect.bottom),
                 std::max(m_rect.left, m_rect.right), std::max(m_rect.top, m_rect.bottom)};
    return normal.Contains(point) ? hitMiddle : hitNothing;
}

void CRectTracker::AdjustRect(int handle, RectI& rect)
{
    if (handle == hitMiddle || handle < hitTopLeft || handle > hitMiddle)
        return;
    const Edges edges = EdgesOfHandle(handle);
    if (rect.Width() < m_sizeMin.cx) {
        // The dragged edge gives way and the opposite one stays. With a minimum width of 20 and
        // right at 100, a left edge dragged to 95, or past the right edge to 110, goes back to 80.
        // A top or bottom handle leaves the width alone.
        if (edges.left)
            rect.left = rect.right - m_sizeMin.cx;
        else if (edges.right)
            rect.right = rect.left + m_sizeMin.cx;
    }
    if (rect.Height() < m_sizeMin.cy) {
        if (edges.top)
            rect.top = rect.bottom - m_sizeMin.cy;
        else if (edges.bottom)
            rect.bottom = rect.top + m_sizeMin.cy;
    }
}

std::vector<RectI> CRectTracker::BandStrips(const RectI& rect) const
{
    // The band lies inside the rectangle; handles drawn outside reach one handle further.
    const int reach = (m_nStyle & resizeOutside) ? std::max(1, m_nHandleSize) : 0;
    // One pixel is added to the wider of hatch and inside handles: size 6 with resizeInside gives
    // 7, without it the hatch of 4 gives 5.
    const int width = std::max({kHatchWidth, m_nStyle & resizeInside ? m_nHandleSize : 0, 1}) + 1;
    RectI outer = rect;
    outer.Inflate(reach + 1, reach + 1);
    if (outer.IsEmpty())
        return {};
    // With outside handles of size 6 the outer rectangle starts 7 pixels left of the edge and the
    // strip is 5 + 6 = 11 wide, ending 4 pixels inside, just past the hatch. The limits keep
    // strips of a small rectangle within the outer one.
    return {{outer.left, outer.top, outer.right, std::min(outer.bottom, outer.top + width + reach)},
            {outer.left, std::max(outer.top, outer.bottom - width - reach), outer.right, outer.bottom},
            {outer.left, outer.top, std::min(outer.right, outer.left + width + reach), outer.bottom},
            {std::max(outer.left, outer.right - width - reach), outer.top, outer.right, outer.bottom}};
}

void CRectTracker::Draw(DeviceContext& dc) const
{
    const RectI& r = m_rect;
    if (r.IsEmpty())
        return;
    if (m_nStyle & hatchedBorder) {
        // Dark and light diagonals alternate in the border band.
        const int w = std::min({kHatchWidth, r.Width() / 2, r.Height() / 2});
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const bool inBand = x < r.left + w || x >= r.right - w || y < r.top + w || y >= r.bottom - w;
                if (!inBand) {
                    // Skips the interior in one step. With left 0, right 100 and w 4, x jumps from
                    // 4 to 95 and the loop's increment makes it 96, the first pixel of the right
                    // band.
                    x = r.right - w - 1;
                    continue;
                }
                // Two pixels of every four in a row are painted and the others keep what is
                // beneath; using x + y shifts the pattern by one on each row, which makes the
                // diagonals.
                if ((x + y) % 4 < 2)
                    dc.FillSolidRect({x, y, x + 1, y + 1}, 0x404040);
            }
    }
    if (m_nStyle & (solidLine | dottedLine)) {
        // The dotted line wins when both line styles are set.
        dc.SelectPen({m_nStyle & dottedLine ? kPenDot : kPenSolid, 1, 0x000000});
        dc.SelectBrush({true});
        dc.Rectangle(r);
    }
    if (m_nStyle & (resizeInside | resizeOutside))
        for (int handle = hitTopLeft; handle <= hitLeft; ++handle)
            dc.FillSolidRect(HandleRect(handle), 0x000000);
}
