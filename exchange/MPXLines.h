#pragma once

#include <string>
#include <string_view>
#include <vector>

// The fields of MPX record lines.

// Splits a tab-separated line into its fields, field 0 first.
std::vector<std::string> SplitTabFields(const std::string& line);
// Rewrites a raw record line (quotes removed, delimiters outside quotes to tabs, see
// ReplaceCharOutsideQuotes) and splits it into its fields.
std::vector<std::string> SplitMPXLine(std::string line, char32_t delimiter, char32_t quote);
// Field n of a split line; empty beyond the line's end.
const std::string& MPXField(const std::vector<std::string>& fields, std::size_t n);
// The integer at the start of a text (after blanks, with an optional sign); false when it has
// no digits or does not fit an int.
bool LeadingInteger(std::string_view text, long long& value);
// The leading integer, or `fallback` when there is none.
int LeadingIntegerOr(std::string_view text, int fallback);
