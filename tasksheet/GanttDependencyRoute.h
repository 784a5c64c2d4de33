#pragma once

#include "vandrel/ChartProtocol.h"

#include <vector>

// What the route of one Gantt dependency line depends on: the predecessor's and successor's
// bar rectangles (chart units), the link type (0 finish-to-finish, 1 finish-to-start,
// 2 start-to-finish, 3 start-to-start; others as 1), the predecessor's sheet-line band, and
// the packed swim-lane facts.
struct SGanttRouteInput
{
    ChartRect from;
    ChartRect to;
    int type = 1;
    int lineTop = 0;
    int lineBottom = 0;
    bool adjacent = false;      // the successor stacks right after the predecessor in its lane
    bool swimlane = false;      // the style's `swimlanechart`
    bool fromFirstLine = false; // the predecessor is on the first sheet line
};

// The orthogonal route from the middle of the predecessor's bar to the successor's edge: 2 to 6
// points. A finish-to-start link whose successor starts left of the predecessor's end is routed
// in complex mode whatever `complex` says.
std::vector<ChartPoint> RouteGanttDependency(const SGanttRouteInput& input, bool complex);

// Whether a chart point lies within 5 units of a segment of the route, strictly between the
// segment's ends.
bool RouteHitsPoint(const std::vector<ChartPoint>& route, ChartPoint point);
