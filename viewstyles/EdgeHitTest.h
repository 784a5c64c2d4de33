#pragma once

#include "vandrel/ChartProtocol.h"

// The edge of a rectangle a point lies on: -1 outside, 0 inside the inner part, 1 top,
// 2 left, 3 bottom, 4 right, 5 top-left, 6 top-right, 7 bottom-left, 8 bottom-right. The edge
// bands are 8 units wide, or a third of a side shorter than 24.
int HitTestRectEdge(const ChartRect& rect, ChartPoint point);
// The same with bands 2 units narrower, and 9 for an inside point below the middle.
int HitTestRectEdgeOrHalf(const ChartRect& rect, ChartPoint point);
