#pragma once

#include "styles/StyleKeywords.h"
#include "xml/XMLInput.h"

#include <string_view>

class CXMLOutputStream;

// The reading part shared by the style classes: a style is handed its element by the owner
// that meets it (OnBegin), reads the attributes on top of the values it holds, becomes the
// reader's current handler and leaves the handler stack again at the end tag of its own
// element, whatever that element is called and whatever unknown children it holds.
class CStyleXmlObject : public CXMLObject
{
public:
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

protected:
    // Pushes the object as the current handler for the element whose start is being read.
    void BeginOwnElement(CXMLInputStream& input);
    // True while a start tag of a child element (not a deeper one) is being read.
    bool IsDirectChild(const CXMLInputStream& input) const { return input.GetDepth() == m_endDepth; }

private:
    int m_endDepth = -1; // the reader's depth at the end tag of the own element
};

// Writing helpers of the style writers.
namespace stylexml {

// The attribute as the keyword of the value; nothing when the value lies outside the table.
void WriteKeyword(CXMLOutputStream& stream, std::string_view name, stylekw::Table table, int value);
// The keyword's position when the attribute holds one of the table's words exactly.
bool ReadKeyword(CXMLInputStream& input, std::string_view name, stylekw::Table table, int& value);
// A colour attribute into a 32-bit value (the value stays when the text is no colour).
bool ReadColor(CXMLInputStream& input, std::string_view name, std::uint32_t& value);
bool ReadColor(CXMLInputStream& input, std::string_view name, std::int32_t& value);
// A boolean word into 0 or 1.
bool ReadFlag(CXMLInputStream& input, std::string_view name, std::int32_t& value);

// The id that a child element without an "id" attribute is taken to have: it matches no member.
inline constexpr const char* kUnknownId = "Unknown ID!!";
// The child's "id", or kUnknownId.
std::string_view ChildId(CXMLInputStream& input);

} // namespace stylexml
