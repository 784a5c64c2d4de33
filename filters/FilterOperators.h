#pragma once

#include <string>
#include <string_view>
#include <vector>

// The operators of filter tests. A field's value type decides its operator family; a test's
// operator is an index into its family's list, written to files by keyword and shown in the
// dialog by display name.

enum FilterFamily : int { FF_TEXT = 0, FF_DATE = 1, FF_NUMERIC = 2, FF_CHOICE = 3 };

// Operator indices of each family.
enum FilterTextOperator : int {
    FOP_TEXT_EQUALS = 0, FOP_TEXT_NOT_EQUAL = 1, FOP_STARTS_WITH = 2, FOP_ENDS_WITH = 3, FOP_CONTAINS = 4,
    FOP_DOES_NOT_CONTAIN = 5, FOP_HAS_DATA = 6, FOP_HAS_NO_DATA = 7,
};
enum FilterDateOperator : int {
    FOP_DATE_EQUALS = 0, FOP_DATE_NOT_EQUAL = 1, FOP_BEFORE = 2, FOP_ON_OR_BEFORE = 3, FOP_AFTER = 4,
    FOP_ON_OR_AFTER = 5, FOP_NOT_NA = 6, FOP_IS_NA = 7, FOP_TODAY = 8, FOP_THIS_WEEK = 9, FOP_THIS_MONTH = 10,
    FOP_THIS_QUARTER = 11, FOP_THIS_YEAR = 12,
};
enum FilterNumericOperator : int {
    FOP_EQUALS = 0, FOP_NOT_EQUAL = 1, FOP_LESS_THAN = 2, FOP_LESS_OR_EQUAL = 3, FOP_GREATER_THAN = 4,
    FOP_GREATER_OR_EQUAL = 5,
};

// Flag and enumeration: choice; date: date; duration, cost, integer, number, percent and
// work: numeric; text and every other code: text.
FilterFamily FilterFamilyOfType(int valueType);
// Number of operators of a family.
int FilterOperatorCount(FilterFamily family);
// Keyword and display name of an operator; "" outside the family's list.
const char* FilterOperatorKeyword(FilterFamily family, int op);
const char* FilterOperatorDisplayName(FilterFamily family, int op);
// Index of the keyword in the family's list, compared without regard to case; -1 when none.
int FindFilterOperatorKeyword(FilterFamily family, std::string_view keyword);
// Empties the array and fills it with the display names of the value type's family.
void FillOperatorNames(std::vector<std::string>& names, int valueType);
