/*
 * Converts between the number codes and texts of Microsoft Project's XML and the program's own
 * values for durations, lags, priorities, percentages and dates. The functions hold no state
 * between calls. The parsers return false on a bad text and leave the caller's value alone, which
 * lets callers keep a default. The integer parsers build on each other, the 32-bit one narrowing
 * the result of the 64-bit one.
 */
#include "exchange/MSProjectXmlCodes.h"

#include "values/DateType.h"
#include "values/NumberType.h"
#include "values/Utf8.h"
#include "xml/XMLInput.h"

#include <array>
#include <cmath>
#include <limits>

namespace {

// Indexed by the duration's unit code, so the order of the entries matters.
constexpr std::array<int, 12> kFormatCodes = {3, 5, 7, 9, 11, 19, 4, 6, 8, 10, 12, 20};

constexpr std::array<const char*, 10> kPriorityNames = {
    "Lowest", "Very Low", "Lower", "Low", "Medium", "High", "Higher", "Very High", "Highest", "Do Not Level",
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

} // namespace

int MsProjectFormatFromDuration(PackedDuration duration)
{
    const int unit = DurationUnitOf(duration);
    if (unit < 0 || unit >= static_cast<int>(kFormatCodes.size()))
        return 53;
    // Unit code 2 gives 7, and 7 + 32 = 39 when the duration is estimated.
    return kFormatCodes[unit] + (DurationIsEstimated(duration) ? 32 : 0);
}

PackedDuration MsProjectDurationWithFormat(std::int32_t amount, int formatCode, int defaultUnit)
{
    bool estimated = false;
    int unit = defaultUnit;
    UnitFromMsProjectFormat(estimated, unit, formatCode, defaultUnit);
    return MakePackedDuration(amount, unit, estimated);
}

bool ParseMsProjectInteger64(std::string_view text, std::int64_t& value)
{
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    const std::size_t firstDigit = i;
    std::uint64_t magnitude = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // The limit leaves room for one more digit of up to 9, so the unsigned multiplication and
        // addition cannot wrap around.
        if (magnitude > (std::numeric_limits<std::uint64_t>::max() - 9) / 10)
            return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(text[i] - '0');
    }
    // Magnitudes above the signed maximum are refused for both signs, which keeps the cast and the
    // negation below within range. The lowest 64-bit number is therefore refused as well.
    if (i == firstDigit || magnitude > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return false;
    value = negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
}

bool ParseMsProjectInteger(std::string_view text, int& value)
{
    std::int64_t wide = 0;
    if (!ParseMsProjectInteger64(text, wide) || wide < std::numeric_limits<int>::min() ||
        wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

PackedDuration MsProjectLinkLag(std::int64_t linkLagTenths, int lagFormat, int defaultUnit)
{
    // Division truncates toward zero: 4805 becomes 480 and -15 becomes -1.
    const std::int64_t amount = linkLagTenths / 10;
    const bool fits = amount >= -kMaxDurationAmount && amount <= kMaxDurationAmount;
    return MsProjectDurationWithFormat(fits ? static_cast<std::int32_t>(amount) : 0, lagFormat, defaultUnit);
}

std::int64_t MsProjectLinkLagTenths(PackedDuration lag) { return std::int64_t{DurationAmount(lag)} * 10; }

bool ParseMsProjectPriority(std::string_view text, int& priority)
{
    for (std::size_t i = 0; i < kPriorityNames.size(); ++i) {
        if (EqualNoCase(text, kPriorityNames[i])) {
            priority = static_cast<int>(i);
            return true;
        }
    }
    // Only hundreds from 100 to 1000 count, so "500" gives 4, the same index as "Medium". The
    // digit check is needed because ParseMsProjectInteger stops at the first other character and
    // would take "500x" as 500.
    int value = 0;
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos ||
        !ParseMsProjectInteger(text, value) || value % 100 != 0 || value < 100 || value > 1000)
        return false;
    priority = value / 100 - 1;
    return true;
}

std::string FormatMsProjectPriority(int priority)
{
    if (priority < 0 || priority > 9)
        return "500";
    return std::to_string((priority + 1) * 100);
}

bool ParseMsProjectPercent(std::string_view text, int& percent)
{
    // The default number settings: "." as decimal point, whatever the user's locale.
    static const CNumberType kNumbers;
    // A text without a number ("", "abc") is refused rather than read as 0.
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    // Looks only at the first character after the blanks; signs are let through here, and
    // ParsePercentEntry decides on the rest.
    if (i == text.size() || !((text[i] >= '0' && text[i] <= '9') || text[i] == '.' || text[i] == '-' || text[i] == '+'))
        return false;
    return ParsePercentEntry(kNumbers, text, percent);
}

bool ParseMsProjectTimeOfDay(std::string_view text, DateValue& value)
{
    return ParseMsProjectDateTime("2013-10-05T" + std::string(text), value);
}

bool ParseMsProjectDateTime(std::string_view text, DateValue& value)
{
    // Parsing into a copy keeps the caller's value intact even if ParseIsoDateTime has written
    // part of its result before failing.
    DateValue parsed = value;
    if (!ParseIsoDateTime(text, parsed))
        return false;
    value = parsed;
    return true;
}

// The dropped characters are removed before decoding, so the stream sees the cleaned text in one
// piece. A block with nothing left returns early without reaching the decoder.
std::string XmlTextToAnsi(const char* data, std::size_t length, CXMLInputStream& input)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) {
        const char c = data[i];
        if (c == '\0')
            break;
        if (c != '\t' && c != '\n')
            text.push_back(c);
    }
    if (text.empty())
        return text;
    return std::string(input.DecodeUtf8(text));
}

void AppendXmlTextToAnsi(std::string& out, const char* data, std::size_t length, CXMLInputStream& input)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char c = data[i];
        // In UTF-8, U+0080 to U+009F start with the byte C2, so only a block with that byte can
        // need decoding. Nothing has been appended yet at this point, so the whole block is
        // converted from its start.
        if (c == '\0' || c == '\t' || c == '\n' || c == '\xC2') {
            out += XmlTextToAnsi(data, length, input);
            return;
        }
    }
    out.append(data, length);
}
