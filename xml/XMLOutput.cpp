/*
 * Builds XML text by appending to a string the caller owns. The typed writers turn their value
 * into text and pass it to WriteAttribute or WriteTextElement, which escape it on the way into the
 * target. The element calls share one depth counter that sets the indentation: BeginElement raises
 * it and EndElement or EndEmptyElement lowers it, so each BeginElement needs exactly one of these
 * two after it. Open names are not remembered, so the caller has to give EndElement the matching
 * name.
 */
#include "xml/XMLOutput.h"

#include "values/Utf8.h"

#include <cstdint>
#include <cstdio>

namespace {

void AppendReference(std::string& out, std::uint32_t codePoint)
{
    // The longest result is "&#4294967295;", 13 characters and the ending null, so 16 bytes hold
    // any 32-bit value.
    char buffer[16];
    const int n = std::snprintf(buffer, sizeof buffer, "&#%u;", static_cast<unsigned>(codePoint));
    out.append(buffer, static_cast<std::size_t>(n));
}

// The escaped form of a text (see CXMLOutputStream::WriteEscaped).
void AppendEscaped(std::string& out, std::string_view text)
{
    // The bytes from plainStart up to i need no escaping and are not copied yet; they go out in
    // one append when a special byte or the end of the text is met.
    std::size_t plainStart = 0;
    std::size_t i = 0;
    const auto flushPlain = [&]() {
        if (i > plainStart)
            out.append(text.data() + plainStart, i - plainStart);
    };
    while (i < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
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
        case '\t': case '\n': case '\r': AppendReference(out, c); break;
        default:
            if (c < 0x20)
                break; // XML cannot hold the other control characters
            std::size_t next = i;
            const char32_t codePoint = Utf8Decode(text, next);
            consumed = next - i;
            // The decoder's U+FFFD can stand for malformed bytes or be a real character of the
            // text; the bytes EF BF BD tell the second case. A lone byte 0xE9 is thus written as
            // "&#233;", a real U+FFFD as "&#65533;".
            if (codePoint == 0xFFFD && text.compare(i, 3, "\xEF\xBF\xBD") != 0)
                AppendReference(out, c); // a stray byte that is not UTF-8: its Latin-1 character
            else if (codePoint != 0xFFFE && codePoint != 0xFFFF)
                AppendReference(out, codePoint); // XML cannot hold these two non-characters
            break;
        }
        i += consumed;
        plainStart = i;
    }
    flushPlain();
}

// An element or attribute name. XML cannot hold a character reference in a name, so a name
// with characters from U+0080 up (one the extractor copies from a document) is written as its
// UTF-8 bytes; the program's own names are plain ASCII.
void AppendName(std::string& out, std::string_view name) { out.append(name); }

// Codes of the date formats the writers use.
constexpr int kDateTimeFormat = 37;          // "%Y-%m-%dT%H:%M"
constexpr int kTimeFormat = 60;              // "%H:%M"
constexpr int kDateTimeSecondsFormat = 74;   // "%Y-%m-%dT%H:%M:%S"

// A number as the formatter writes it without trailing zeros; a value that rounds to zero is
// "0" whatever its sign.
std::string FormatNumber(const CNumberType& numbers, double value)
{
    std::string text = numbers.FormatNumber(value, false);
    if (text == "-0")
        text = "0";
    return text;
}

} // namespace

// Only a reference is kept, so the string has to outlive the stream.
CXMLOutputStream::CXMLOutputStream(std::string& target) : m_target(target) {}

CXMLOutputStream::~CXMLOutputStream() = default;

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

bool CXMLOutputStream::WriteNewLine()
{
    if (m_indent) {
        m_target += '\n';
        if (m_depth > 0)
            m_target.append(static_cast<std::size_t>(m_depth), '\t');
    }
    return true;
}

bool CXMLOutputStream::BeginElement(std::string_view name)
{
    WriteNewLine();
    m_target += '<';
    AppendName(m_target, name);
    // Raised after the new line, so the tag stands at its parent's indentation and the content
    // goes one tab deeper.
    ++m_depth;
    return true;
}

bool CXMLOutputStream::CloseStartTag() { return Write(">"); }

// Takes the place of both CloseStartTag and EndElement, and so lowers the depth itself.
bool CXMLOutputStream::EndEmptyElement()
{
    Write("/");
    --m_depth;
    return Write(">");
}

bool CXMLOutputStream::EndElement(std::string_view name)
{
    // Lowered before the new line so that the end tag lines up with its start tag: with two
    // elements open, the inner end tag gets one tab.
    --m_depth;
    WriteNewLine();
    m_target += "</";
    AppendName(m_target, name);
    m_target += '>';
    return true;
}

bool CXMLOutputStream::WriteAttribute(std::string_view name, std::string_view value)
{
    m_target += ' ';
    AppendName(m_target, name);
    m_target += "=\"";
    WriteEscaped(value);
    m_target += '"';
    return true;
}

// With the indent on, the line feed and tabs become part of the element's content.
// WriteTextElement adds no such blanks.
bool CXMLOutputStream::WriteText(std::string_view text)
{
    WriteNewLine();
    return WriteEscaped(text);
}

bool CXMLOutputStream::WriteTextElement(std::string_view name, std::string_view text)
{
    BeginElement(name);
    m_target += '>';
    WriteEscaped(text);
    // Undoes the step of BeginElement by hand, because the new line of EndElement would be added
    // to the text.
    --m_depth;
    m_target += "</";
    AppendName(m_target, name);
    m_target += '>';
    return true;
}

bool CXMLOutputStream::WriteIntElement(std::string_view name, int value)
{
    return WriteTextElement(name, std::to_string(value));
}

bool CXMLOutputStream::WriteDoubleElement(std::string_view name, double value)
{
    return WriteTextElement(name, FormatNumber(m_numbers, value));
}

bool CXMLOutputStream::WriteDateElement(std::string_view name, const DateValue& value)
{
    return WriteTextElement(name, m_dates.FormatDateValue(kDateTimeSecondsFormat, value));
}

bool CXMLOutputStream::WriteIntAttribute(std::string_view name, int value)
{
    return WriteAttribute(name, std::to_string(value));
}

bool CXMLOutputStream::WriteBoolAttribute(std::string_view name, bool value)
{
    return WriteAttribute(name, m_numbers.FormatBoolean(1, value));
}

bool CXMLOutputStream::WriteNumberAttribute(std::string_view name, double value)
{
    return WriteAttribute(name, FormatNumber(m_numbers, value));
}

bool CXMLOutputStream::WriteLengthAttribute(std::string_view name, int twips)
{
    return WriteAttribute(name, m_numbers.FormatLength(twips, LU_POINTS));
}

bool CXMLOutputStream::WriteLengthOrPercentAttribute(std::string_view name, int value)
{
    // The sign tells the two kinds apart: -50 becomes "50%", 230 becomes "11.5pt", and 0 counts as
    // a length. Widening to long long lets even the smallest int be negated without overflow.
    if (value < 0)
        return WriteAttribute(name, std::to_string(-static_cast<long long>(value)) + "%");
    return WriteLengthAttribute(name, value);
}

// Unlike WriteLengthOrPercentAttribute, this keeps the sign as given: 50 becomes "50%" and -5
// becomes "-5%".
bool CXMLOutputStream::WritePercentAttribute(std::string_view name, int value)
{
    return WriteAttribute(name, std::to_string(value) + "%");
}

bool CXMLOutputStream::WriteDurationAttribute(std::string_view name, PackedDuration duration)
{
    return WriteAttribute(name, m_numbers.FormatDuration(duration, 0));
}

bool CXMLOutputStream::WriteDateTimeAttribute(std::string_view name, const DateValue& value)
{
    return WriteAttribute(name, m_dates.FormatDateValue(kDateTimeFormat, value));
}

bool CXMLOutputStream::WriteTimeAttribute(std::string_view name, const DateValue& value)
{
    return WriteAttribute(name, m_dates.FormatDateValue(kTimeFormat, value));
}

bool CXMLOutputStream::WriteColorAttribute(std::string_view name, COLORREF colour)
{
    return WriteAttribute(name, ColorToText(colour));
}
