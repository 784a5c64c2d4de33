#pragma once

#include "viewstyles/NetworkLayoutRecords.h"
#include "viewstyles/NetworkLinkLine.h"

#include <utility>
#include <vector>

class CItemBoxTable;
struct SChannelTrackMemo;

namespace tvplatform {
class DeviceContext;
class IDrawingServices;
} // namespace tvplatform

// The dependency lines of a network chart: one record per drawn line, its route kind by the
// link type and the free cells between the boxes, the channel stretches it uses with their
// tracks, the room its label and off-page connector need, its route points and the sending to
// the chart. Geometry arrays are read with bounds checks: a line whose cells lie outside them
// goes unrouted.

using LinkLineList = std::vector<CLinkLine>;

// A line per dependency whose two tasks have cells (or a connector with "hidden" on), critical
// ones last.
void BuildLinkRecords(const CNetworkViewStyle& style, LinkLineList& links, const CChartDocument& document);
// Label and connector widths and the label font height (into the dependency style), measured
// on the context by the drawing layer.
void MeasureLinkTexts(tvplatform::IDrawingServices& drawing, CNetworkViewStyle& style, LinkLineList& links,
                      tvplatform::DeviceContext& dc, int unitsPerInch);
void ClassifyLinks(const CNetworkViewStyle& style, LinkLineList& links, const CChartDocument& document);
// The same with the boxes' cells given (every record's that has one).
void ClassifyLinks(const CNetworkViewStyle& style, LinkLineList& links, const std::vector<std::pair<int, int>>& placed);
void FixLinkKinds(LinkLineList& links);
void PlanLinkSegments(LinkLineList& links);
void AssignTracks(LinkLineList& links);
// The same taking the tracks of the channels that came again alike from the memo (when it
// holds a pass), then noting this pass in it.
void AssignTracks(LinkLineList& links, SChannelTrackMemo& memo, bool reuse);
// Slots of the connectors and labels and the label room of the rows and columns; the boxes'
// heights come from the chart.
void ReserveConnectorSpace(CNetworkViewStyle& style, LinkLineList& links, int arrowAllowance, int pitch,
                           const CZEZadoCtrl& chart, std::vector<CLinkLine*>& sortList);
void ReserveLabelSpace(CNetworkViewStyle& style, LinkLineList& links, int arrowAllowance, const CZEZadoCtrl& chart,
                       std::vector<CLinkLine*>& sortList);

// The route points (at most 12) of a line; 0 for a direct join. The label anchor and its
// alignment (8 left, 10 right, 14 centred; 0 none).
int RouteLink(ChartPoint& labelAnchor, int& labelAlign, const CNetworkViewStyle& style, const CLinkLine& link,
              const CZEZadoCtrl& chart, int pitch, ChartPoint points[12]);
// The same with the end boxes' rectangles given (null: the chart's, or the cell's when the chart
// has none).
int RouteLink(ChartPoint& labelAnchor, int& labelAlign, const CNetworkViewStyle& style, const CLinkLine& link,
              const CZEZadoCtrl& chart, int pitch, ChartPoint points[12], const ChartRect* predecessorBox,
              const ChartRect* successorBox);
// The chart's links become one per record, sent in one message.
void SendLinks(const LinkLineList& links, const CNetworkViewStyle& style, const CZEZadoCtrl& chart, int pitch);
// The records that send the lines, routed on the end boxes of the table (an end without a box
// there on its cell): their route points in `routes` (12 per line), their texts those of the
// lines.
void MakeChartLinks(const LinkLineList& links, const CNetworkViewStyle& style, const CZEZadoCtrl& chart, int pitch,
                    const CItemBoxTable& boxes, std::vector<ChartLinkRecord>& records, std::vector<ChartPoint>& routes);
// The line colour by the colour rule, the default colour when the chart gives none.
std::uint32_t GetLinkColour(int colorRule, const CZEZadoCtrl& chart, const CLinkLine& link, std::uint32_t fallback);
// The line or connector under a point (chart coordinates): its two keys (0 for the shown side
// of a connector).
bool HitTestLinks(TaskKey& predecessor, TaskKey& successor, const CNetworkViewStyle& style, const CZEZadoCtrl& chart,
                  int x, int y);
