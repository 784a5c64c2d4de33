#pragma once

#include "viewstyles/NetworkLayoutRecords.h"

#include "vandrel/ChartProtocol.h"

#include <cstdint>
#include <string>
#include <vector>

class CGridStyle;
struct SNetworkGeometryMemo;
class CTimebandStyle;

namespace tvplatform {
class DeviceContext;
}

// The chart geometry of a network chart or Kanban board: the background grid item of lanes
// and bands, the sizes and places of the network rows and columns with their routing
// channels, the boxes centred in their cells (Kanban cards stacked) and the dependency lines
// routed and sent. The chart must be in network layout mode.

// A group the background grid shows: neither hidden by the user nor found empty.
bool GroupShown(const CGroup& group);
// A band that has a column of the background grid: it holds boxes, or empty bands are shown.
bool BandCounted(const CBand& band, const CTimebandStyle& bandStyle);
// Distance of two tracks of a channel: 2 large, 1 medium, 0 small.
int ChannelPitch(int channelStyle, int unitsPerInch);
// Network rows and columns of the records' cells.
void CountGridRowsColumns(const CNetworkViewStyle& style, int& rows, int& columns);
// The grid item (box style 2): one header row per shown group header, one lane row per shown
// group with contents, band header rows and one column per band; its texts, lines and colours.
void BuildBackgroundGrid(CChartDocument& document, CNetworkViewStyle& style, const CZEZadoCtrl& chart);
// The grid itself, its texts (tab-separated parts) and its last group row; false when there
// are neither groups nor bands (no grid).
bool MakeBackgroundGrid(const CChartDocument& document, CNetworkViewStyle& style, int unitsPerInch, CGridStyle& grid,
                        std::string& text, int& lastGroupRow);
// Rows and columns sized to the boxes and channels, boxes placed, lines routed and sent. The
// line labels are measured on the context by the drawing layer of the document's project.
void ComputeChartGeometry(tvplatform::DeviceContext& dc, CNetworkViewStyle& style, const SNetworkLayoutContext& context);
// The same noting in the memo what it read and sent, and following an armed memo: after an edit
// only the boxes measured since are asked for their sizes, only the boxes whose places changed
// are placed, and the lines are routed on the boxes the memo holds, asked again where they were
// placed or measured. The result is the whole pass's (with the edit layout check on, each
// followed pass is compared with a whole one, NetworkLayout.h).
void ComputeChartGeometry(tvplatform::DeviceContext& dc, CNetworkViewStyle& style, const SNetworkLayoutContext& context,
                          SNetworkGeometryMemo* memo);

// The six page values in chart units (first step, page size, following step; width then
// height) when the chart is paged and all six are above 0.
bool GetPageSteps(const CZEZadoCtrl& chart, int unitsPerInch, int steps[6]);
// Pushes the entries that straddle a page boundary past it by growing the entry before them
// (recorded as that entry's page extra).
void AvoidPageBreaks(int first, int page, int following, std::vector<int>& sizes, const std::vector<int>& leading,
                     std::vector<int>& extras);
// The same over a background grid (one axis): the sequence of the grid's header entries (span
// 0) and the network entries each other grid entry covers. A header entry that straddles a
// boundary is pushed by growing the grid entry before it; a network entry by growing the
// network entry before it by the overshoot plus the header entries between the two (its page
// extra), so a header moves to the next page with its lane. With `columns`, a network column
// whose predecessor lies in a grid column neither its own nor adjacent pushes by growing the
// grid column just before its own. Grid sizes become the sums of what they hold.
void AvoidPageBreaksInGrid(int first, int page, int following, std::vector<std::int32_t>& gridSizes,
                           const std::vector<std::int32_t>& spans, std::vector<int>& sizes, std::vector<int>& extras,
                           bool columns);

// The 9 x 9 square of a group header's expand button at a position (0 lefttop ... 11
// bottomright; below 0: left of the rectangle by that many steps) of the rectangle.
ChartRect SymbolRect(int position, const ChartRect& rect);
