/*
 * Turns the settings shared by the box chart styles into XML attributes and back, and gathers the
 * fields that a view's grids and grouping need. The SBoxViewFlags argument holds references into
 * the caller's style, so the writers and the reader work on the style's own members and keep no
 * state here. A writer may leave out a value equal to its default, and the reader leaves a member
 * alone when its attribute is missing. A style should therefore already hold its defaults before
 * it is read.
 */
#include "viewstyles/BoxViewStyleParts.h"

#include "fielddefs/GroupSpec.h"
#include "styles/BaseViewStyle.h"
#include "styles/GridStyle.h"
#include "styles/StyleXmlObject.h"
#include "viewstyles/ViewXmlReaders.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <utility>

bool GetBoxIndicatorFields(const std::array<bool, 4>& flags, int& hyperlink, int& notes, int& constraint,
                           int& completed)
{
    // The bools convert to 0 or 1, so flags {false, true, false, false} give 0, 1, 0, 0 and the
    // result true. The array order is fixed: hyperlink, notes, constraint, completed.
    hyperlink = flags[0];
    notes = flags[1];
    constraint = flags[2];
    completed = flags[3];
    return flags[0] || flags[1] || flags[2] || flags[3];
}

void WriteBoxPolicyAttributes(CXMLOutputStream& stream, const SBoxViewFlags& flags, bool allValues)
{
    // The policies are written even at 0, unlike the two attributes below. The stored number is
    // the index into the word table, so reordering the words would change the meaning of saved
    // files.
    stylexml::WriteKeyword(stream, "borderpolicy", boxview::kPolicyWords, flags.borderPolicy);
    stylexml::WriteKeyword(stream, "borderfillpolicy", boxview::kPolicyWords, flags.borderFillPolicy);
    stylexml::WriteKeyword(stream, "bordershadowpolicy", boxview::kPolicyWords, flags.borderShadowPolicy);
    if (allValues || flags.orient != 0)
        stylexml::WriteKeyword(stream, "orient", boxview::kOrientWords, flags.orient);
    if (allValues || flags.progress)
        stream.WriteBoolAttribute("progress", flags.progress);
}

void WriteBoxViewAttributes(CXMLOutputStream& stream, const CBaseViewStyle& style, const SBoxViewFlags& flags,
                            bool allValues)
{
    const bool all = allValues;
    const std::pair<const char*, bool> booleans[] = {{"codednames", flags.codedNames},
                                                     {"hyperlinksymbols", flags.hyperlinkSymbols},
                                                     {"indicatenotes", flags.indicateNotes},
                                                     {"indicateconstraint", flags.indicateConstraint},
                                                     {"indicatecompleted", flags.indicateCompleted}};
    for (const auto& [attribute, value] : booleans)
        if (all || value)
            stream.WriteBoolAttribute(attribute, value);
    // Each entry pairs the current field with the default it is compared to. An htmlLink of 130 is
    // left out unless all values are asked for, while 131 is written as a field name.
    const std::pair<const char*, std::pair<int, int>> fields[] = {{"field", {flags.editField, FID_NAME}},
                                                                  {"htmlLink", {style.m_htmlLink, 130}},
                                                                  {"htmlTooltip", {style.m_htmlTooltip, 16}},
                                                                  {"htmlStatus", {style.m_htmlStatus, 16}}};
    for (const auto& [attribute, value] : fields)
        if (all || value.first != value.second)
            stream.WriteAttribute(attribute, FieldNameFromIndex(value.first));
    if (all || !style.m_description.empty())
        stream.WriteAttribute("description", style.m_description);
    if (all || style.m_bkcolor != 0xFFFFFF)
        stream.WriteColorAttribute("bkcolor", style.m_bkcolor);
}

void ReadBoxViewAttributes(CXMLInputStream& input, CBaseViewStyle& style, const SBoxViewFlags& flags)
{
    // The flags struct is const, but its members are references, so these calls still change the
    // style. Names and word tables must match those of the two writers, or a saved value would be
    // lost on reading.
    input.GetEnumAttribute("borderpolicy", boxview::kPolicyWords, flags.borderPolicy);
    input.GetEnumAttribute("borderfillpolicy", boxview::kPolicyWords, flags.borderFillPolicy);
    input.GetEnumAttribute("bordershadowpolicy", boxview::kPolicyWords, flags.borderShadowPolicy);
    input.GetEnumAttribute("orient", boxview::kOrientWords, flags.orient);
    input.GetBoolAttribute("progress", flags.progress);
    input.GetBoolAttribute("codednames", flags.codedNames);
    input.GetBoolAttribute("hyperlinksymbols", flags.hyperlinkSymbols);
    input.GetBoolAttribute("indicatenotes", flags.indicateNotes);
    input.GetBoolAttribute("indicateconstraint", flags.indicateConstraint);
    input.GetBoolAttribute("indicatecompleted", flags.indicateCompleted);
    input.GetStringAttribute("description", style.m_description);
    stylexml::ReadColor(input, "bkcolor", style.m_bkcolor);
    ReadFieldAttribute(input, "field", flags.editField);
    ReadFieldAttribute(input, "htmlLink", style.m_htmlLink);
    ReadFieldAttribute(input, "htmlTooltip", style.m_htmlTooltip);
    ReadFieldAttribute(input, "htmlStatus", style.m_htmlStatus);
}

void WriteBorderStyles(CXMLOutputStream& stream, const std::array<CBorderStyle, kStyleCategoryCount>& borders,
                       bool allValues)
{
    // A default-constructed border is the baseline for leaving out unchanged values. A null
    // pointer instead of it makes each category write its border in full.
    const CBorderStyle reset;
    for (int category = 0; category < kStyleCategoryCount; ++category)
        borders[static_cast<std::size_t>(category)].WriteXml(stream, StyleCategoryName(category),
                                                             allValues ? nullptr : &reset);
}

void ReadBorderStyle(CXMLInputStream& input, std::array<CBorderStyle, kStyleCategoryCount>& borders)
{
    const int category = FindStyleCategoryByName(stylexml::ChildId(input));
    // A name that is not a known category must not index the array, so an out-of-range result
    // skips the element and leaves the borders as they are.
    if (category >= 0 && category < kStyleCategoryCount)
        borders[static_cast<std::size_t>(category)].OnBegin(input);
}

void AddFieldOnce(std::vector<int>& fields, int field)
{
    // A linear search keeps the fields in the order they were first added, which a sorted set
    // would not.
    if (std::find(fields.begin(), fields.end(), field) == fields.end())
        fields.push_back(field);
}

void CollectGridAndGroupingFields(const CGridStyle (&grids)[2], const CGroupSpec& grouping, std::vector<int>& fields)
{
    // The cells are collected before the grouping is looked at, so a view without grouping still
    // gets its grid fields.
    for (const CGridStyle& grid : grids)
        for (int cell = 0; cell < grid.GetCellCount(); ++cell)
            grid.CellAt(cell).CollectFieldIds(fields);
    if (grouping.GetMode() == CGroupSpec::MODE_NONE)
        return;
    // These fixed fields come first, then those the grouping reports. A list that already holds 7
    // and 12 becomes 7, 12, 37, 38, 39, 40, 10 before the reported fields are added.
    for (const int field : {37, 38, 39, 40, 7, 10})
        AddFieldOnce(fields, field);
    std::vector<std::uint16_t> used;
    grouping.GetUsedFields(used);
    for (const std::uint16_t field : used)
        AddFieldOnce(fields, field);
}

void SetActivityProjectGrouping(CGroupSpec& grouping)
{
    grouping.SetMode(CGroupSpec::MODE_OUTLINE);
    grouping.SetOutlineField(FID_WBS);
    grouping.SetOutlineBlankLabel("No WBS");
    grouping.SetSortField(0, FID_TEXT30);
}
