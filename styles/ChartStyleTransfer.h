#pragma once

#include "platform/Window.h"

#include "vandrel/ChartProtocol.h"

class CBorderEdgeStyle;
class CBorderStyle;
class CConnectorStyle;
class CItemStyle;
class CCellStyle;

// Styles travel to a chart item, or to a box style of a chart window, only as records of the
// chart protocol; these functions fill the records from the style classes and read them back.
// A read of an item the chart does not know (it answers 0) returns false and leaves the style
// as it was; the apply functions send regardless and pass the chart's answer back.

// Record masks: every value of each record.
inline constexpr std::uint32_t kEdgeRecordMask = 63;
inline constexpr std::uint32_t kBorderRecordMask = 511;
inline constexpr std::uint32_t kConnectorRecordMask = 0x3FFFF;
inline constexpr std::uint32_t kItemStyleSetMask = 0x181FF980;
inline constexpr std::uint32_t kItemStyleGetMask = 0x181FFB80; // also the box style

// Edge 0 top, 1 left, 2 bottom, 3 right of the item's border into `edge`.
bool ReadBorderEdgeFromItem(tvplatform::WindowHandle chart, int edgeIndex, CBorderEdgeStyle& edge, ChartItemHandle item);
// Reads the item's edge into `edge`, gives every value equal to the old default's the new
// default's value and sends the edge back.
void ReplaceEdgeDefaultsInItem(tvplatform::WindowHandle chart, CBorderEdgeStyle& edge, ChartItemHandle item,
                               const CBorderEdgeStyle& oldDefault, int edgeIndex, const CBorderEdgeStyle& newDefault);
// The four edges (top, left, bottom, right), then the border; the border message's answer.
tvplatform::LResult ApplyBorderStyleToItem(tvplatform::WindowHandle chart, ChartItemHandle item, const CBorderStyle& border);
// The border's nine values, then each edge (an edge whose read fails keeps its values).
bool ReadBorderStyleFromItem(CBorderStyle& border, ChartItemHandle item, tvplatform::WindowHandle chart);
// Re-bases the item's border on a changed default: values equal to the old default's take
// the new default's, all others stay. `border` receives the item's values.
void ReplaceBorderDefaultsInItem(ChartItemHandle item, CBorderStyle& border, tvplatform::WindowHandle chart,
                                 const CBorderStyle& oldDefault, const CBorderStyle& newDefault);
tvplatform::LResult ApplyConnectorStyleToItem(ChartItemHandle item, tvplatform::WindowHandle chart,
                                              const CConnectorStyle& connector);
bool ReadConnectorStyleFromItem(tvplatform::WindowHandle chart, CConnectorStyle& connector, ChartItemHandle item);
tvplatform::LResult ApplyItemStyleToItem(const CItemStyle& itemStyle, ChartItemHandle item,
                                         tvplatform::WindowHandle chart);
// The fourteen layout values, the box style and the effective stagger.
bool ReadItemStyleFromItem(ChartItemHandle item, tvplatform::WindowHandle chart, CItemStyle& itemStyle);
void ReplaceItemStyleDefaultsInItem(CItemStyle& itemStyle, const CItemStyle& newDefault, const CItemStyle& oldDefault,
                                    ChartItemHandle item, tvplatform::WindowHandle chart);
// Cell (row, column) of a box style; with blankAsNone a Blank cell is sent without a field
// column (it shows nothing).
void SendCellStyleToChart(tvplatform::WindowHandle chart, int row, const CCellStyle& cell, int boxStyle, int column,
                          bool blankAsNone);
