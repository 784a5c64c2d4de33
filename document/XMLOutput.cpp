/*
 * Builds XML text by appending to one string, with escaping, optional tab indentation and fixed
 * text forms for numbers, lengths, durations and dates. An element starts with BeginElement, takes
 * its attributes, and is then closed either by EndEmptyElement or by CloseStartTag, content and
 * EndElement. The depth counter drives the indentation, so these calls must pair up. Typed writers
 * format their value first and pass it on to WriteAttribute or WriteTextElement.
 */
#include "document/XMLOutput.h"

#include "platform/core/LogTarget.h"
#include "records/Utf8.h"

#include <charconv>
#include <cstdint>
#include <cstdio>

namespace {

void AppendReference(std::string& out, std::uint32_t codePoint)
{
    // Large enough for any 32-bit value: "&#4294967295;" is 13 characters plus the terminator.
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(codePoint));
    out.append(buffer, static_cast<std::size_t>(n));
}

// The escaped form of a text (see CXMLOutputStream::WriteEscaped).
void AppendEscaped(std::string& out, std::string_view text)
{
    // Start of the run of plain bytes not yet copied; such runs are appended in one piece when a
    // special byte or the end is reached.
    std::size_t plainStart = 0;
    std::size_t i = 0;
    const auto flushPlain = [&]() {
        if (i > plainStart)
            out.append(text.data() + plainStart, i - plainStart);
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Only ASCII from 0x20 up, without the four markup characters, is copied as it is; bytes
        // from 0x80 up go through the decoder below.
        if (c >= 0x20 && c < 0x80 && c != '"' && c != '&' && c != '<' && c != '>') {
            ++i;
            continue;
        }
        flushPlain();
        std::size_t consumed = 1;
        switch (c) {
        case '"': out += "&quot;"; break;
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Written as references, a newline as "&#10;", because an XML parser turns these
        // characters into spaces when they stand literally in an attribute value.
        case '\t': case '\n': case '\r': AppendReference(out, c); break;
        default:
            if (c < 0x20)
                break; // XML cannot hold the other control characters
            std::size_t next = i;
            const char32_t codePoint = Utf8Decode(text, next);
            // The loop advances by what the decoder consumed, so it relies on Utf8Decode moving
            // `next` forward by at least one byte.
            consumed = next - i;
            // U+FFFD can mean a failed decode or a real U+FFFD in the text; comparing with its
            // three bytes tells them apart. A lone byte E9 gives "&#233;", the same as the valid
            // pair C3 A9.
            if (codePoint == 0xFFFD && text.compare(i, 3, "\xEF\xBF\xBD") != 0)
                AppendReference(out, c); // a stray byte that is not UTF-8: its Latin-1 character
            else if (codePoint != 0xFFFE && codePoint != 0xFFFF)
                AppendReference(out, codePoint); // XML cannot hold these two non-characters
            break;
        }
        i += consumed;
        // The next plain run starts after the character just handled, so its raw bytes are not
        // copied as well.
        plainStart = i;
    }
    flushPlain();
}

// Rounded to four decimals, trailing zeros and a trailing point removed, "0" before the point
// for values below one, "-" for negative values.
std::string FormatNumber(double value)
{
    // The largest double has 309 digits before the point; with sign, point and four decimals it
    // still fits.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 4);
    if (result.ec != std::errc())
        return "0";
    std::string text(buffer, result.ptr);
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t end = text.size();
        // 2.5 arrives as "2.5000" and becomes "2.5"; 3 arrives as "3.0000", loses its zeros and
        // then the bare point, and becomes "3".
        while (end > point + 1 && text[end - 1] == '0')
            --end;
        if (end == point + 1)
            --end;
        text.resize(end);
    }
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is trimmed to "-0".
    if (text == "-0")
        text = "0";
    return text;
}

// A point is 20 twips, so 30 gives "1.5pt".
std::string FormatLength(int twips) { return FormatNumber(twips / 20.0) + "pt"; }

std::string FormatDuration(PackedDuration duration)
{
    int unit = DurationUnitOf(duration);
    if (unit == DU_NO_VALUE)
        return {};
    // Keeps the unit within the tables indexed below.
    if (!TV_CHECK(unit <= DU_ELAPSED_PERCENT))
        return {};
    const bool elapsed = IsElapsedUnit(unit);
    // Shifts elapsed units down to the plain ones, so both kinds share one index and one list of
    // words.
    if (elapsed)
        unit -= DU_ELAPSED_MINUTES;
    // Minutes per unit with 8 hours per day, 40 hours per week and 20 days per month.
    static constexpr double kMinutesPerUnit[] = {1, 60, 8 * 60, 40 * 60, 20 * 8 * 60, 1};
    static constexpr double kElapsedMinutesPerUnit[] = {1, 60, 1440, 10080, 20 * 1440, 1};
    static constexpr const char* kShortWords[] = {"m", "h", "d", "w", "mo", "%"};
    // The amount is in minutes: 960 in days is 960 / 480, "2d", while 2880 in elapsed days is 2880
    // / 1440, "2ed", or "2ed?" when estimated.
    const double perUnit = elapsed ? kElapsedMinutesPerUnit[unit] : kMinutesPerUnit[unit];
    std::string text = FormatNumber(DurationAmount(duration) / perUnit);
    if (elapsed)
        text += 'e';
    text += kShortWords[unit];
    if (DurationIsEstimated(duration))
        text += '?';
    return text;
}

enum class DateForm { DateTime, Time, DateTimeSeconds };

std::string FormatDate(const DateValue& value, DateForm form)
{
    // Tested before validity, so an empty date reads "NA" and not "invalid".
    if (value.IsEmpty())
        return "NA";
    DateParts parts;
    if (!value.IsValid() || !SplitDateValue(value, parts))
        return "invalid";
    char buffer[32];
    switch (form) {
    case DateForm::DateTime:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d", parts.year, parts.month, parts.day,
                      parts.hour, parts.minute);
        break;
    case DateForm::Time:
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", parts.hour, parts.minute);
        break;
    case DateForm::DateTimeSeconds:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", parts.year, parts.month,
                      parts.day, parts.hour, parts.minute, parts.second);
        break;
    }
    return buffer;
}

} // namespace

CXMLOutputStream::CXMLOutputStream(std::string& target) : m_target(target) {}

CXMLOutputStream::~CXMLOutputStream() = default;

// Copies the bytes unescaped, so it suits markup; text from outside goes through WriteEscaped.
bool CXMLOutputStream::Write(std::string_view bytes)
{
    m_target.append(bytes);
    return true;
}

bool CXMLOutputStream::WriteDeclaration()
{
    Write(kDeclaration);
    return Write("\n");
}

bool CXMLOutputStream::WriteEscaped(std::string_view text)
{
    AppendEscaped(m_target, text);
    return true;
}

// Without indentation this writes nothing. At depth 0 it adds the line break but no tabs.
bool CXMLOutputStream::WriteNewLine()
{
    if (m_indent) {
        m_target += '\n';
        if (m_depth > 0)
            m_target.append(static_cast<std::size_t>(m_depth), '\t');
    }
    return true;
}

// Leaves the start tag open after the name so that attributes can follow. The depth rises after
// the line break, so the element sits at its parent's content level and its children one tab
// deeper.
bool CXMLOutputStream::BeginElement(std::string_view name)
{
    WriteNewLine();
    m_target += '<';
    WriteEscaped(name);
    ++m_depth;
    return true;
}

// Leaves the depth alone; the matching EndElement lowers it.
bool CXMLOutputStream::CloseStartTag() { return Write(">"); }

bool CXMLOutputStream::EndEmptyElement()
{
    Write("/");
    --m_depth;
    return Write(">");
}

// The depth drops before the line break, which lines the end tag up with its start tag.
bool CXMLOutputStream::EndElement(std::string_view name)
{
    --m_depth;
    WriteNewLine();
    m_target += "</";
    WriteEscaped(name);
    m_target += '>';
    return true;
}

// Valid only while the start tag is open, between BeginElement and CloseStartTag or
// EndEmptyElement.
bool CXMLOutputStream::WriteAttribute(std::string_view name, std::string_view value)
{
    m_target += ' ';
    WriteEscaped(name);
    m_target += "=\"";
    WriteEscaped(value);
    m_target += '"';
    return true;
}

// With indentation on, the line break and tabs become part of the element's content;
// WriteTextElement avoids that.
bool CXMLOutputStream::WriteText(std::string_view text)
{
    WriteNewLine();
    return WriteEscaped(text);
}

// Writes the whole element, so no EndElement follows. It lowers the depth itself and puts no line
// break around the text, giving "<Name>A &amp; B</Name>" for "A & B".
bool CXMLOutputStream::WriteTextElement(std::string_view name, std::string_view text)
{
    BeginElement(name);
    m_target += '>';
    WriteEscaped(text);
    --m_depth;
    m_target += "</";
    WriteEscaped(name);
    m_target += '>';
    return true;
}

bool CXMLOutputStream::WriteIntElement(std::string_view name, int value)
{
    return WriteTextElement(name, std::to_string(value));
}

bool CXMLOutputStream::WriteDoubleElement(std::string_view name, double value)
{
    return WriteTextElement(name, FormatNumber(value));
}

bool CXMLOutputStream::WriteDateElement(std::string_view name, const DateValue& value)
{
    return WriteTextElement(name, FormatDate(value, DateForm::DateTimeSeconds));
}

bool CXMLOutputStream::WriteIntAttribute(std::string_view name, int value)
{
    return WriteAttribute(name, std::to_string(value));
}

bool CXMLOutputStream::WriteBoolAttribute(std::string_view name, bool value)
{
    return WriteAttribute(name, value ? "yes" : "no");
}

bool CXMLOutputStream::WriteNumberAttribute(std::string_view name, double value)
{
    return WriteAttribute(name, FormatNumber(value));
}

bool CXMLOutputStream::WriteLengthAttribute(std::string_view name, int twips)
{
    return WriteAttribute(name, FormatLength(twips));
}

// The sign selects the unit: -50 is written as "50%", 30 as "1.5pt". Widening before the negation
// keeps the smallest int from overflowing.
bool CXMLOutputStream::WriteLengthOrPercentAttribute(std::string_view name, int value)
{
    if (value < 0)
        return WriteAttribute(name, std::to_string(-static_cast<long long>(value)) + "%");
    return WriteLengthAttribute(name, value);
}

// Keeps the sign, unlike WriteLengthOrPercentAttribute: -50 gives "-50%".
bool CXMLOutputStream::WritePercentAttribute(std::string_view name, int value)
{
    return WriteAttribute(name, std::to_string(value) + "%");
}

// A duration without a value still writes the attribute, with an empty value.
bool CXMLOutputStream::WriteDurationAttribute(std::string_view name, PackedDuration duration)
{
    return WriteAttribute(name, FormatDuration(duration));
}

// Written to the minute, whereas WriteDateElement includes seconds.
bool CXMLOutputStream::WriteDateTimeAttribute(std::string_view name, const DateValue& value)
{
    return WriteAttribute(name, FormatDate(value, DateForm::DateTime));
}

bool CXMLOutputStream::WriteTimeAttribute(std::string_view name, const DateValue& value)
{
    return WriteAttribute(name, FormatDate(value, DateForm::Time));
}

bool CXMLOutputStream::WriteColorAttribute(std::string_view name, COLORREF colour)
{
    return WriteAttribute(name, ColorToText(colour));
}
