#pragma once

#include "values/DateType.h"
#include "values/NumberType.h"
#include "values/ValueTypes.h"
#include "values/ColorText.h"

#include <cstddef>
#include <string>
#include <string_view>

// The one XML writer of the program. It appends to a memory buffer that the caller writes to
// disk in one piece. Text and attribute values are plain ASCII: characters from U+0080 up become
// numeric character references. Names, which cannot hold references, keep their UTF-8 bytes
// (the program's own names are ASCII). It indents with tabs, escapes the XML special characters
// and writes typed values in one fixed, locale-independent form that CXMLInputStream reads back.
class CXMLOutputStream
{
public:
    // The declaration line every file starts with (without its line feed).
    static constexpr std::string_view kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";

    // Appends to target, which the stream does not own.
    explicit CXMLOutputStream(std::string& target);
    virtual ~CXMLOutputStream();
    CXMLOutputStream(const CXMLOutputStream&) = delete;
    CXMLOutputStream& operator=(const CXMLOutputStream&) = delete;

    // Indentation on (the start value): each element starts on a new line, one tab per open
    // element. Off: the stream writes no line feeds or tabs of its own.
    void SetIndent(bool indent) { m_indent = indent; }
    bool GetIndent() const { return m_indent; }
    // Number of open elements.
    int GetDepth() const { return m_depth; }
    // Bytes in the target so far, and room for that many more, so that a long text written
    // element by element is not copied to a larger block again and again as it grows.
    std::size_t GetSize() const { return m_target.size(); }
    void Reserve(std::size_t more) { m_target.reserve(m_target.size() + more); }

    // The bytes as they are.
    bool Write(std::string_view bytes);
    // The declaration line followed by a line feed (56 bytes).
    bool WriteDeclaration();
    // The text escaped: & < > " as entities, tab, LF and CR and every character from U+0080
    // up as "&#N;", other control characters dropped.
    bool WriteEscaped(std::string_view text);
    // With the indent on: a line feed and one tab per open element.
    bool WriteNewLine();
    // New line, "<" and the name; the caller adds attributes and closes the tag.
    bool BeginElement(std::string_view name);
    // ">" after the attributes of a start tag.
    bool CloseStartTag();
    // "/>" after the attributes of an element without content.
    bool EndEmptyElement();
    // New line, "</", the name and ">".
    bool EndElement(std::string_view name);
    // A blank, the name, ="value" with the value escaped.
    bool WriteAttribute(std::string_view name, std::string_view value);
    // New line and the escaped text.
    bool WriteText(std::string_view text);
    // A one-line element holding a text.
    bool WriteTextElement(std::string_view name, std::string_view text);
    bool WriteIntElement(std::string_view name, int value);
    bool WriteDoubleElement(std::string_view name, double value);
    // The date in the form "%Y-%m-%dT%H:%M:%S".
    bool WriteDateElement(std::string_view name, const DateValue& value);

    // Typed attributes.
    bool WriteIntAttribute(std::string_view name, int value);
    // "yes" or "no".
    bool WriteBoolAttribute(std::string_view name, bool value);
    // At most four decimals, no trailing zeros, "." as decimal point.
    bool WriteNumberAttribute(std::string_view name, double value);
    // A length in twips, written in points with the unit "pt" (230 as "11.5pt").
    bool WriteLengthAttribute(std::string_view name, int twips);
    // A negative value -n as "n%", any other as a length.
    bool WriteLengthOrPercentAttribute(std::string_view name, int value);
    // The number followed by "%".
    bool WritePercentAttribute(std::string_view name, int value);
    // The amount in its unit, "e" for elapsed units, the short unit word ("m", "h", "d", "w",
    // "mo") or "%", and "?" when estimated; the no-value unit writes an empty value.
    bool WriteDurationAttribute(std::string_view name, PackedDuration duration);
    // "%Y-%m-%dT%H:%M"; an empty date as "NA", an invalid one as "invalid".
    bool WriteDateTimeAttribute(std::string_view name, const DateValue& value);
    // The time of day "%H:%M"; empty and invalid dates as above.
    bool WriteTimeAttribute(std::string_view name, const DateValue& value);
    // "none", "default", a colour name or "#RRGGBB".
    bool WriteColorAttribute(std::string_view name, COLORREF colour);

    // The formatters of the typed writers: '.' as decimal point, no grouping, four decimals,
    // English words, "NA" for no date.
    const CNumberType& GetNumberType() const { return m_numbers; }
    const CDateType& GetDateType() const { return m_dates; }

private:
    std::string& m_target;
    bool m_indent = true;
    int m_depth = 0;
    CNumberType m_numbers;
    CDateType m_dates;
};
