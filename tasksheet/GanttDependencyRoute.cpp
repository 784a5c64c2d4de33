/*
 * Computes the corner points of the line between two linked bars and tests whether a point touches
 * such a line. Routing first evens out the input (a milestone gets a width, an unknown type
 * becomes finish-to-start), then takes the first shape that fits the link type, the predecessor's
 * band and complex mode. Each shape leaves the predecessor's middle horizontally and has only
 * horizontal and vertical segments, the two kinds RouteHitsPoint tests.
 */
#include "tasksheet/GanttDependencyRoute.h"

#include <algorithm>
#include <cstdlib>

std::vector<ChartPoint> RouteGanttDependency(const SGanttRouteInput& in, bool complex)
{
    const ChartRect& F = in.from;
    ChartRect T = in.to;
    const int lineTop = in.lineTop, lineBottom = in.lineBottom;
    // Taken before a milestone is resized below, so the test sees the rectangle as it was passed
    // in.
    const bool inBand = lineTop <= T.top && T.bottom < lineBottom;
    const int type = in.type >= 0 && in.type <= 3 ? in.type : 1;
    int t = T.left;
    if (T.right == T.left) {
        // A milestone: the line ends at its diamond, taken as 12 units high.
        T.right += 8;
        t = T.left - (complex ? 10 : 16);
        if (T.bottom - T.top != 12) {
            const int centre = (T.top + T.bottom) / 2;
            T.top = centre - 6;
            T.bottom = centre + 6;
        }
    } else if (type == 1 && T.left < F.right) {
        complex = true;
    }
    const bool finishLinked = type == 0 || type == 1;
    // For a finish link a milestone predecessor counts as 8 wide: left and right at 100 give
    // fRight 108, e 116 and mx 104.
    const int fRight = finishLinked && F.right == F.left ? F.right + 8 : F.right;
    int mx = (F.left + fRight) / 2;
    const int hy = (F.top + F.bottom) / 2;
    const int ty = (T.top + T.bottom) / 2;
    const int e = fRight + 8;
    const int bandEdge = F.bottom < T.top ? lineBottom : lineTop;                      // *
    const int bandEdgeTop = F.bottom < T.top || lineTop <= 0 ? lineBottom : lineTop;   // **
    auto around = [&](int x, int b, int endX) {
        return std::vector<ChartPoint>{{mx, hy}, {x, hy}, {x, b}, {endX - 17, b}, {endX - 17, ty}, {endX, ty}};
    };
    const int nearEdge = hy >= T.top ? T.bottom : T.top;
    switch (type) {
    case 3: {
        mx = (F.left + F.right) / 2;
        if (inBand)
            return around(F.left - 8, bandEdgeTop, t);
        const int x = std::min(F.left - 8, t - 17);
        return {{mx, hy}, {x, hy}, {x, ty}, {t, ty}};
    }
    case 2:
        mx = (F.left + F.right) / 2;
        return {{mx, hy}, {F.left - 8, hy}, {F.left - 8, bandEdgeTop}, {T.right + 17, bandEdgeTop},
                {T.right + 17, ty}, {T.right, ty}};
    case 0: {
        if (in.swimlane)
            return {{mx, hy}, {e, hy}, {e, bandEdgeTop}, {T.right + 17, bandEdgeTop}, {T.right + 17, ty}, {T.right, ty}};
        // The vertical run clears the finish further right: with fRight 140, a T.right of 150
        // gives 167, one of 120 gives 148.
        const int x = T.right >= fRight ? T.right + 17 : e;
        return {{mx, hy}, {x, hy}, {x, ty}, {T.right, ty}};
    }
    default: break;
    }
    if (inBand) {
        if (in.adjacent && std::abs(hy - ty) <= 1)
            return {{mx, hy}, {t, hy}};
        if (!complex && lineBottom >= T.bottom + 17)
            return {{mx, hy}, {e, hy}, {e, lineBottom}, {t + 8, lineBottom}, {t + 8, lineBottom < T.top ? T.top : T.bottom}};
        return around(e, in.fromFirstLine ? lineBottom : bandEdgeTop, t);
    }
    if (complex) {
        if (!in.swimlane && t > fRight + 25)
            return {{mx, hy}, {e, hy}, {e, ty}, {t, ty}};
        return around(e, bandEdge, t);
    }
    // With e 148, a t of 200 runs straight on to 208 and turns there onto the bar's facing edge.
    if (t > e)
        return {{mx, hy}, {t + 8, hy}, {t + 8, nearEdge}};
    if (T.right >= e)
        return {{mx, hy}, {e, hy}, {e, nearEdge}};
    return around(e, bandEdge, t);
}

bool RouteHitsPoint(const std::vector<ChartPoint>& route, ChartPoint p)
{
    // Starting at 1 pairs each point with its predecessor; an empty or one-point route hits
    // nothing.
    for (std::size_t i = 1; i < route.size(); ++i) {
        const ChartPoint a = route[i - 1], b = route[i];
        if (a.x == b.x) {
            if (std::abs(a.x - p.x) < 6 && p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y))
                return true;
        } else if (a.y == b.y) {
            if (std::abs(a.y - p.y) < 6 && p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x))
                return true;
        }
    }
    return false;
}
