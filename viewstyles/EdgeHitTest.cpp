#include "viewstyles/EdgeHitTest.h"

namespace {

bool Contains(const ChartRect& r, ChartPoint p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// A side's edge band: 8 units, or a third of a side shorter than 24.
int Band(long long length) { return length >= 24 ? 8 : static_cast<int>(length / 3); }

// Wide enough for any rectangle grown or shrunk by a few units.
struct SWideRect
{
    long long left, top, right, bottom;
};

// The code of a point of the rectangle against its inner rectangle.
int EdgeCode(const SWideRect& inner, ChartPoint p)
{
    const bool left = p.x < inner.left;
    const bool right = p.x >= inner.right;
    const bool above = p.y < inner.top;
    const bool below = p.y >= inner.bottom;
    if (left)
        return below ? 7 : above ? 5 : 2;
    if (right)
        return below ? 8 : above ? 6 : 4;
    if (above)
        return 1;
    if (below)
        return 3;
    return 0;
}

// The rectangle grown by `grow`, then shrunk by the bands of the given rectangle's size.
SWideRect Inner(const ChartRect& r, int grow)
{
    const long long dx = Band(static_cast<long long>(r.right) - r.left) - grow;
    const long long dy = Band(static_cast<long long>(r.bottom) - r.top) - grow;
    return SWideRect{r.left + dx, r.top + dy, r.right - dx, r.bottom - dy};
}

} // namespace

int HitTestRectEdge(const ChartRect& rect, ChartPoint point)
{
    if (!Contains(rect, point))
        return -1;
    return EdgeCode(Inner(rect, 0), point);
}

int HitTestRectEdgeOrHalf(const ChartRect& rect, ChartPoint point)
{
    if (!Contains(rect, point))
        return -1;
    const int code = EdgeCode(Inner(rect, 2), point);
    if (code != 0)
        return code;
    const long long middle = (static_cast<long long>(rect.top) + rect.bottom) / 2;
    return point.y > middle ? 9 : 0;
}
