#pragma once

#include <span>

// The keyword tables of the style elements: a value is the position of its keyword. Every
// comparison with these words is exact, letter case included. The pen-style and fill-style
// tables serve borders, lines and cells alike; the chart library draws by the same numbers.
namespace stylekw {

using Table = std::span<const char* const>;

// Pen style: 0 solid ... 5 null (no line).
extern const Table kPenStyles;
// Edge shape of one side of a box border.
extern const Table kEdgeShapes;
// Outline shape of a box border.
extern const Table kBorderShapes;
// Shadow direction.
extern const Table kShadowDirections;
// Fill style of a border or a cell: flat or one of five gradients.
extern const Table kFillStyles;
// Arrow head.
extern const Table kArrowStyles;
// Connector routing ("path").
extern const Table kConnectorPaths;
// How the corners of routed connector lines are drawn ("crstyle").
extern const Table kCrossingStyles;
// Connector attachment point of a box ("conin", "conout").
extern const Table kAttachPoints;
// Alignment of a box over its subtasks ("palign").
extern const Table kParentAlignments;
// Alignment of the subtasks under a box ("calign").
extern const Table kChildAlignments;
// List mode of a box's subtasks.
extern const Table kListModes;
// Position category of a box.
extern const Table kPositionCategories;
// Cell kind ("type"): text, wrapped text, text over several cells.
extern const Table kCellTypes;
// Horizontal and vertical alignment of a cell's text.
extern const Table kHorzAlignments;
extern const Table kVertAlignments;
// Cell edge that carries a cell's bar ("baredge").
extern const Table kBarEdges;
// Box arrangements of the WBS chart's per-task "arrange" attribute.
extern const Table kArrangements;

// True when the value names a keyword of the table.
inline bool InTable(Table table, int value) { return value >= 0 && static_cast<std::size_t>(value) < table.size(); }

} // namespace stylekw
