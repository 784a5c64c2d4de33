#pragma once

#include "styles/BorderStyle.h"
#include "values/ProjectLocale.h"

#include <array>
#include <vector>

class CBaseViewStyle;
class CGridStyle;
class CGroupSpec;
class CXMLInputStream;
class CXMLOutputStream;

// What the box chart styles (WBS, network and Kanban) keep and write alike.

// The box indicator and editing members of a box chart style, by reference.
struct SBoxViewFlags
{
    bool& codedNames;
    bool& hyperlinkSymbols;
    bool& indicateNotes;
    bool& indicateConstraint;
    bool& indicateCompleted;
    int& editField;
    int& borderPolicy;
    int& borderFillPolicy;
    int& borderShadowPolicy;
    int& orient;
    bool& progress;
};

// Words of the box chart styles' attributes, index = stored value.
namespace boxview {
inline constexpr const char* kOrientWords[] = {"topbottom", "bottomtop", "leftright", "rightleft"};
inline constexpr const char* kPolicyWords[] = {"criticalpath", "flags", "progress", "outlinelevel"};
inline constexpr const char* kZoomTypeWords[] = {"fixed", "height", "width", "chart"};
inline constexpr const char* kDisplayModeWords[] = {"normal", "page", "online"};
} // namespace boxview

// The indicator flags (hyperlink, notes, constraint, completed) as numbers; true when any is set.
bool GetBoxIndicatorFields(const std::array<bool, 4>& flags, int& hyperlink, int& notes, int& constraint,
                           int& completed);
// The three border policies (always), "orient" when not 0 and "progress" when set (all values:
// always).
void WriteBoxPolicyAttributes(CXMLOutputStream& stream, const SBoxViewFlags& flags, bool allValues);
// "codednames", the four indicator flags, "field", "htmlLink", "htmlTooltip", "htmlStatus",
// "description" and "bkcolor", in this order, each when it differs from its default (all
// values: always).
void WriteBoxViewAttributes(CXMLOutputStream& stream, const CBaseViewStyle& style, const SBoxViewFlags& flags,
                            bool allValues);
// Reads the attributes of both writers; a missing or bad one leaves its member.
void ReadBoxViewAttributes(CXMLInputStream& input, CBaseViewStyle& style, const SBoxViewFlags& flags);

// One "border" per style category whose border differs from a reset one (all values: every one).
void WriteBorderStyles(CXMLOutputStream& stream, const std::array<CBorderStyle, kStyleCategoryCount>& borders,
                       bool allValues);
// A "border" child read into the border of its category; other ids are skipped.
void ReadBorderStyle(CXMLInputStream& input, std::array<CBorderStyle, kStyleCategoryCount>& borders);

// Adds the field unless it is listed.
void AddFieldOnce(std::vector<int>& fields, int field);
// The fields of every cell of the grids and, with a grouping, the fields the grouping and its
// group rows use.
void CollectGridAndGroupingFields(const CGridStyle (&grids)[2], const CGroupSpec& grouping, std::vector<int>& fields);
// The grouping of a new view of an activity project: outline grouping by WBS, blank label
// "No WBS", sorted by the activity ID.
void SetActivityProjectGrouping(CGroupSpec& grouping);
