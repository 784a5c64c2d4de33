#pragma once

#include "viewstyles/ZEZadoCtrl.h"

#include <cstddef>
#include <vector>

class CNetworkViewStyle;
namespace tvplatform {
class DeviceContext;
}

// The swim-lane group headers of a network chart as the window shows them: the header cell of
// a group in the background grid, its expand button and the group under a client point. All
// rectangles in client pixels.

// The 9 × 9 expand button of a header cell at a group level.
ChartRect GroupButtonOfCell(const ChartRect& cell, int level);
// The background grid row of each group's header, -1 for a group without one; one walk.
std::vector<int> GroupHeaderRows(const CNetworkViewStyle& style);
// The header cell of the group at the index (false without a shown header, without boxes,
// rows or subgroups, or when the chart refuses); with the button its 9 × 9 square: left
// 10 × level + 2 from the cell's left, centred on the cell's height.
bool GroupButtonRect(ChartRect& rect, int groupIndex, const CNetworkViewStyle& style, const CZEZadoCtrl& chart,
                     bool withButton);
// The index of the group whose header row (across the whole client width) holds the point;
// -1 when none or while grouping is not shown.
int GroupHeaderAtPoint(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, ChartPoint point,
                       int clientWidth = 1 << 20);
// Of the groups, the first whose header a paint of the clip (client pixels) must look at: every
// header before it lies above the clip, and at most the one header it names does too. The
// number of groups when no group has a header row.
std::size_t FirstHeaderNearClip(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, const ChartRect& clip);
// The grey minus (plus when collapsed) of each group button that meets the clip (client
// pixels), while grouping is shown.
void DrawGroupButtons(const CNetworkViewStyle& style, const CZEZadoCtrl& chart, tvplatform::DeviceContext& dc,
                      const ChartRect& clip);
