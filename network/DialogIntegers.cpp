/*
 * Parses dialog text as a decimal int and, in the range form, words the refusal.
 */
#include "network/DialogIntegers.h"

#include <charconv>

bool ReadDialogInteger(const std::string& text, int& value)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return false;
    const std::size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // std::from_chars takes a minus sign but no plus, so a plus is stepped over.
    if (*begin == '+')
        ++begin;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end;
}

bool ReadDialogIntegerInRange(const std::string& text, int low, int high, int& value, std::string& message)
{
    // For "12a" the parser stores 12 before the end test refuses it; the local keeps the caller's
    // value unchanged on failure.
    int read = 0;
    if (!ReadDialogInteger(text, read)) {
        message = "Enter an integer.";
        return false;
    }
    if (read < low || read > high) {
        message = "Enter an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".";
        return false;
    }
    value = read;
    return true;
}
