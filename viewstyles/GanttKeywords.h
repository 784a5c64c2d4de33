#pragma once

#include "styles/StyleKeywords.h"

// The keyword tables of the task-sheet and Gantt elements: a value is the position of its
// keyword, matched exactly (letter case included).
namespace ganttkw {

using stylekw::Table;

// Marker shape at a bar's start or end: 0 none ... 10 bracket_updown.
extern const Table kMarkerShapes;
// Marker fill: solid, framedsolid, outline.
extern const Table kMarkerStyles;
// Bar height code: full, twothirds, half, third, thin, none.
extern const Table kBarWidths;
// Bar position in its row: top, center, bottom.
extern const Table kBarAligns;
// Bar fill: solid ... framedhgradient.
extern const Table kBarFills;
// Bar kind an extra bar is drawn for: tasks, summaries, milestones.
extern const Table kApplyTo;
// Dependency routing: none, simple, complex.
extern const Table kDependencyPaths;
// Dependency colour: specified, predbar, succbar.
extern const Table kColorRules;
// Style policies: criticalpath, flags, progress, outlinelevel.
extern const Table kPolicies;
// Timescale origin: start, finish, earliest, latest, today.
extern const Table kOrigins;
// Timescale units: minutes ... years.
extern const Table kUnits;
// Label and column alignment: left, center, right.
extern const Table kAligns;
// Extended header size of the sheet: none, small, medium, large.
extern const Table kHeaderSizes;
// UI mode: regular, p3.
extern const Table kUiModes;

} // namespace ganttkw
