/*
 * Keeps a style object on the reader's handler stack for the span of one element, and converts
 * between attribute text and the styles' integer values. BeginOwnElement notes a depth and pushes
 * the object; OnEndElement pops it when that depth comes round again. The colour and flag helpers
 * write the caller's value only after a successful read, so a value set beforehand acts as the
 * default.
 */
#include "styles/StyleXmlObject.h"

#include "xml/XMLOutput.h"

void CStyleXmlObject::BeginOwnElement(CXMLInputStream& input)
{
    // The depth grows by one between an element's start and its end: an own start read at depth 2
    // ends at depth 3, and direct children also start at 3.
    m_endDepth = input.GetDepth() + 1;
    input.PushHandler(*this);
}

void CStyleXmlObject::OnEndElement(CXMLInputStream& input, std::string_view)
{
    // A child's end tag comes one level deeper and so fails the depth test; the handler test
    // prevents popping another object.
    if (input.GetDepth() == m_endDepth && input.GetTopHandler() == this) {
        m_endDepth = -1;
        input.PopHandler();
    }
}

namespace stylexml {

void WriteKeyword(CXMLOutputStream& stream, std::string_view name, stylekw::Table table, int value)
{
    if (stylekw::InTable(table, value))
        stream.WriteAttribute(name, table[static_cast<std::size_t>(value)]);
}

bool ReadKeyword(CXMLInputStream& input, std::string_view name, stylekw::Table table, int& value)
{
    return input.GetEnumAttribute(name, table, value);
}

bool ReadColor(CXMLInputStream& input, std::string_view name, std::uint32_t& value)
{
    COLORREF colour = value;
    if (!input.GetColorAttribute(name, colour))
        return false;
    value = colour;
    return true;
}

bool ReadColor(CXMLInputStream& input, std::string_view name, std::int32_t& value)
{
    // Goes through the unsigned overload, so all 32 bits survive the round trip, even where the
    // signed value is negative.
    std::uint32_t colour = static_cast<std::uint32_t>(value);
    if (!ReadColor(input, name, colour))
        return false;
    value = static_cast<std::int32_t>(colour);
    return true;
}

bool ReadFlag(CXMLInputStream& input, std::string_view name, std::int32_t& value)
{
    bool flag = false;
    if (!input.GetBoolAttribute(name, flag))
        return false;
    value = flag ? 1 : 0;
    return true;
}

std::string_view ChildId(CXMLInputStream& input)
{
    // The view refers to the returned attribute text without copying it.
    const char* id = input.FindAttribute("id");
    return id ? std::string_view(id) : std::string_view(kUnknownId);
}

} // namespace stylexml
