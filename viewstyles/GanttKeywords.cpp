/*
 * Lists the words that stand for numeric settings in the XML and wraps each list in a table for
 * the readers and writers. The position of a word is the stored number, so a new word belongs at
 * the end: one put in the middle would shift the meaning of the numbers after it.
 */
#include "viewstyles/GanttKeywords.h"

namespace {
constexpr const char* kShape[] = {"none",    "diamond",   "triangle_up", "triangle_down", "tip",           "tick_up",
                                  "tick_down", "tick_updown", "bracket_up", "bracket_down", "bracket_updown"};
constexpr const char* kMarkerFill[] = {"solid", "framedsolid", "outline"};
constexpr const char* kWidth[] = {"full", "twothirds", "half", "third", "thin", "none"};
constexpr const char* kBarAlign[] = {"top", "center", "bottom"};
constexpr const char* kFill[] = {"solid",          "framedsolid", "outline",        "gradient",
                                 "framedgradient", "hgradient",   "framedhgradient"};
constexpr const char* kApply[] = {"tasks", "summaries", "milestones"};
constexpr const char* kPath[] = {"none", "simple", "complex"};
constexpr const char* kRule[] = {"specified", "predbar", "succbar"};
constexpr const char* kPolicy[] = {"criticalpath", "flags", "progress", "outlinelevel"};
constexpr const char* kOrigin[] = {"start", "finish", "earliest", "latest", "today"};
// Position 2 is "days" and 3 is "weeks", the units CGanttTimescale::DefaultTier gives to tiers 0
// and 1.
constexpr const char* kUnit[] = {"minutes", "hours", "days", "weeks", "months", "quarters", "halfyears", "years"};
constexpr const char* kAlign[] = {"left", "center", "right"};
constexpr const char* kHeader[] = {"none", "small", "medium", "large"};
constexpr const char* kUiMode[] = {"regular", "p3"};
} // namespace

namespace ganttkw {
// A const object at namespace scope is normally private to its source file. The extern
// declarations in the included header are what let other files link to these tables.
const Table kMarkerShapes{kShape};
const Table kMarkerStyles{kMarkerFill};
const Table kBarWidths{kWidth};
const Table kBarAligns{kBarAlign};
const Table kBarFills{kFill};
const Table kApplyTo{kApply};
const Table kDependencyPaths{kPath};
const Table kColorRules{kRule};
const Table kPolicies{kPolicy};
const Table kOrigins{kOrigin};
const Table kUnits{kUnit};
const Table kAligns{kAlign};
const Table kHeaderSizes{kHeader};
const Table kUiModes{kUiMode};
} // namespace ganttkw
