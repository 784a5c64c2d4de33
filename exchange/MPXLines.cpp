/*
 * Splits a raw MPX record line into numbered fields and reads values from them leniently: a field
 * past the line's end reads as empty, and a number is taken from its leading digits, with whatever
 * follows them ignored.
 */
#include "exchange/MPXLines.h"

#include "records/StructureEdits.h"

#include <climits>

std::vector<std::string> SplitTabFields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        if (tab == std::string::npos) {
            fields.emplace_back(line, start);
            break;
        }
        fields.emplace_back(line, start, tab - start);
        start = tab + 1;
    }
    return fields;
}

std::vector<std::string> SplitMPXLine(std::string line, char32_t delimiter, char32_t quote)
{
    // A zero result gives an empty vector, while SplitTabFields returns at least one field even
    // for an empty line.
    if (ReplaceCharOutsideQuotes(line, delimiter, quote) == 0)
        return {};
    return SplitTabFields(line);
}

const std::string& MPXField(const std::vector<std::string>& fields, std::size_t n)
{
    // Static, so that the reference returned for a missing field outlives the call.
    static const std::string empty;
    return n < fields.size() ? fields[n] : empty;
}

bool LeadingInteger(std::string_view text, long long& value)
{
    std::size_t pos = 0;
    while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        negative = text[pos] == '-';
        ++pos;
    }
    long long number = 0;
    bool digits = false;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        number = number * 10 + (text[pos] - '0');
        // Tested after each digit, so number stays below about ten times INT_MAX and the long long
        // cannot overflow however long the digits run.
        if (number > INT_MAX)
            return false;
        digits = true;
        ++pos;
    }
    if (!digits)
        return false;
    value = negative ? -number : number;
    return true;
}

int LeadingIntegerOr(std::string_view text, int fallback)
{
    long long value = 0;
    return LeadingInteger(text, value) ? static_cast<int>(value) : fallback;
}
