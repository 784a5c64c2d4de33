/*
 * Trims blanks and converts the rest in one pass; the int overload runs the 64-bit one first, then
 * checks the range.
 */
#include "viewstyles/DecimalText.h"

#include <charconv>
#include <limits>

bool ParseWholeDecimal(std::string_view text, std::int64_t& value)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    const char* begin = text.data();
    const char* end = begin + text.size();
    std::int64_t parsed = 0;
    const auto [stop, error] = std::from_chars(begin, end, parsed);
    // "12a" converts to 12 without an error, so only the stop position shows that text was left
    // over.
    if (error != std::errc() || stop != end)
        return false;
    value = parsed;
    return true;
}

bool ParseWholeDecimal(std::string_view text, int& value)
{
    std::int64_t wide = 0;
    if (!ParseWholeDecimal(text, wide) || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}
