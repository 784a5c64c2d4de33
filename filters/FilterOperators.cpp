/*
 * Holds one table of operators per family and answers lookups in both directions: index to keyword
 * or display name, and keyword to index. OperatorsOf picks the table, and the lookups go through
 * it, so they agree on order and size. A value type is first mapped to its family by
 * FilterFamilyOfType. The tables are constant, so returned pointers stay valid for the whole run.
 */
#include "filters/FilterOperators.h"

#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <array>
#include <span>

namespace {

struct SOperatorName {
    const char* keyword;
    const char* displayName;
};

// A row's position is the operator's number, so the rows must keep the order of the enumerators in
// the header: row 8 of the date table, "today", is FOP_TODAY = 8. Inserting or moving a row
// changes the meaning of stored indices, and changing a keyword makes existing files unreadable
// for that operator.
constexpr SOperatorName kTextOperators[] = {
    {"equals", "Equals"}, {"notequal", "Does Not Equal"}, {"startswith", "Starts With"},
    {"endswith", "Ends With"}, {"contains", "Contains"}, {"doesnotcontain", "Does Not Contain"},
    {"hasdata", "Contains Data"}, {"hasnodata", "Does Not Contain Data"},
};
constexpr SOperatorName kDateOperators[] = {
    {"equals", "Equals"}, {"notequal", "Does Not Equal"}, {"before", "Before"}, {"onorbefore", "On Or Before"},
    {"after", "After"}, {"onorafter", "On Or After"}, {"notNA", "Contains Any Date"},
    {"isNA", "Does Not Contain a Date"}, {"today", "Today"}, {"thisweek", "This Week"},
    {"thismonth", "This Month"}, {"thisquarter", "This Quarter"}, {"thisyear", "This Year"},
};
constexpr SOperatorName kNumericOperators[] = {
    {"equals", "Equals"}, {"notequal", "Does Not Equal"}, {"lessthan", "Less Than"},
    {"lessthanorequalto", "Less Than or Equal To"}, {"greaterthan", "Greater Than"},
    {"greaterthanorequalto", "Greater Than or Equal To"},
};
constexpr SOperatorName kChoiceOperators[] = {{"equals", "Equals"}, {"notequal", "Does Not Equal"}};

std::span<const SOperatorName> OperatorsOf(FilterFamily family)
{
    switch (family) {
    case FF_DATE: return kDateOperators;
    case FF_NUMERIC: return kNumericOperators;
    case FF_CHOICE: return kChoiceOperators;
    // An unknown family gets the text operators, matching the default of FilterFamilyOfType.
    case FF_TEXT:
    default: return kTextOperators;
    }
}

} // namespace

FilterFamily FilterFamilyOfType(int valueType)
{
    switch (valueType) {
    case FT_FLAG:
    case FT_ENUM: return FF_CHOICE;
    case FT_DATE: return FF_DATE;
    case FT_DURATION:
    case FT_COST:
    case FT_INTEGER:
    case FT_NUMBER:
    case FT_PERCENT:
    case FT_WORK: return FF_NUMERIC;
    default: return FF_TEXT;
    }
}

int FilterOperatorCount(FilterFamily family) { return static_cast<int>(OperatorsOf(family).size()); }

const char* FilterOperatorKeyword(FilterFamily family, int op)
{
    const auto names = OperatorsOf(family);
    return op >= 0 && op < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(op)].keyword : "";
}

const char* FilterOperatorDisplayName(FilterFamily family, int op)
{
    const auto names = OperatorsOf(family);
    return op >= 0 && op < static_cast<int>(names.size()) ? names[static_cast<std::size_t>(op)].displayName : "";
}

// The answer depends on the family: "isna" gives 7 for dates but -1 for text.
int FindFilterOperatorKeyword(FilterFamily family, std::string_view keyword)
{
    const auto names = OperatorsOf(family);
    for (std::size_t i = 0; i < names.size(); ++i)
        if (EqualNoCase(keyword, names[i].keyword))
            return static_cast<int>(i);
    return -1;
}

// Each name's position in the filled array is its operator index, so a selected row can serve
// directly as the operator.
void FillOperatorNames(std::vector<std::string>& names, int valueType)
{
    names.clear();
    for (const SOperatorName& name : OperatorsOf(FilterFamilyOfType(valueType)))
        names.emplace_back(name.displayName);
}
