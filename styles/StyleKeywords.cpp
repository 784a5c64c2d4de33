/*
 * Defines the keyword lists and the public tables that view them. A keyword's index is the numeric
 * value of the style, so the order of each list is part of the data's meaning: inserting, removing
 * or moving a word changes the values of those after it. The same word can have different numbers
 * in different tables, so a value must be used with its own table.
 */
#include "styles/StyleKeywords.h"

namespace stylekw {
namespace {
// "dashdot" is 3 here; a word put in front of it would make every stored 3 mean another pen.
constexpr const char* kPen[] = {"solid", "dash", "dot", "dashdot", "dashdotdot", "null"};
constexpr const char* kEdge[] = {"none",     "rect",         "curved_rect",   "curve",   "fillet",
                                 "triangle", "rising_slope", "falling_slope", "cracker", "split_cracker"};
constexpr const char* kBorder[] = {"rect", "curved_rect", "ellipse", "double_rect", "double_curved_rect"};
constexpr const char* kShadow[] = {"none", "bottom_left", "bottom_right", "top_left", "top_right"};
// The flat fill comes first, so 0 means no gradient and 1 to 5 select one; "gradient_left_right"
// is 4.
constexpr const char* kFill[] = {"flat",
                                 "gradient_top_bottom",
                                 "gradient_bottom_top",
                                 "gradient_vertical_center",
                                 "gradient_left_right",
                                 "gradient_right_left"};
// From 1 to 18 the words come in pairs, the plain head at an odd number and its "off_" form at the
// next even one: "circle" 1, "off_circle" 2, "delta" 15, "off_delta" 16. "pyramid" at 19 has no
// second form.
constexpr const char* kArrow[] = {"none",           "circle",      "off_circle", "square",   "off_square",
                                  "rotate_square",  "off_rotate_square",         "square_diamond",
                                  "off_square_diamond",          "outline",    "off_outline", "thin",
                                  "off_thin",       "fat",         "off_fat",    "delta",    "off_delta",
                                  "diamond",        "off_diamond", "pyramid"};
constexpr const char* kPath[] = {"none", "dropstem", "diagonal", "diagonalstem", "independent"};
// "diagonal" is 1 here but 2 among the connector paths.
constexpr const char* kCrossing[] = {"rightangle", "diagonal", "curve"};
constexpr const char* kAttach[] = {"edge1", "inneredge1", "center", "inneredge2", "edge2"};
constexpr const char* kParent[] = {"topleft", "center", "bottomright", "stretch", "surround"};
// Values 0 to 2 are the box forms, 3 to 5 the branch forms in the same nearest, center, furthest
// order, and 6 is "independent".
constexpr const char* kChild[] = {"box_nearest",    "box_center",      "box_furthest", "branch_nearest",
                                  "branch_center",  "branch_furthest", "independent"};
constexpr const char* kList[] = {"none", "stemleft", "stemright", "stemcenter"};
constexpr const char* kPosition[] = {"normal", "collate", "assistant", "partner"};
constexpr const char* kType[] = {"text", "wraptext", "multicelltext"};
constexpr const char* kHorz[] = {"left", "center", "right"};
constexpr const char* kVert[] = {"top", "center", "bottom"};
// The edges run top, left, bottom, right, so "left" is 1 and "right" 3, while the horizontal
// alignments number them 0 and 2.
constexpr const char* kBar[] = {"top", "left", "bottom", "right"};
constexpr const char* kArrange[] = {"orgchart", "wbs", "listall", "wbs2col", "listall2col"};
} // namespace

// Each table takes its length from its array, so a keyword added above widens the range InTable
// accepts. The extern declarations in the header give these constants external linkage; without
// them a const at namespace scope would be local to this file.
const Table kPenStyles{kPen};
const Table kEdgeShapes{kEdge};
const Table kBorderShapes{kBorder};
const Table kShadowDirections{kShadow};
const Table kFillStyles{kFill};
const Table kArrowStyles{kArrow};
const Table kConnectorPaths{kPath};
const Table kCrossingStyles{kCrossing};
const Table kAttachPoints{kAttach};
const Table kParentAlignments{kParent};
const Table kChildAlignments{kChild};
const Table kListModes{kList};
const Table kPositionCategories{kPosition};
const Table kCellTypes{kType};
const Table kHorzAlignments{kHorz};
const Table kVertAlignments{kVert};
const Table kBarEdges{kBar};
const Table kArrangements{kArrange};

} // namespace stylekw
