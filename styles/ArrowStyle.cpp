/*
 * Copies, compares, writes and reads the four values of an arrow head. Copying by constructor,
 * assignment or reset ends in CopyFrom, so a new field belongs there as well as in IsEqual,
 * WriteXml and OnBegin. Values equal to a reference are left out when writing, so a reader needs
 * the same reference values to get them back.
 */
#include "styles/ArrowStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CArrowStyle::CArrowStyle() = default;

// A virtual call inside a constructor stays in this class, so an override of CopyFrom in a derived
// class does not run here.
CArrowStyle::CArrowStyle(const CArrowStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CArrowStyle::~CArrowStyle() = default;

void CArrowStyle::CopyFrom(const CArrowStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_style = source->m_style;
    m_size = source->m_size;
    m_color = source->m_color;
    m_bkcolor = source->m_bkcolor;
}

void CArrowStyle::Assign(const CArrowStyle* source) { CopyFrom(source); }

void CArrowStyle::Reset() { *this = CArrowStyle(); }

CArrowStyle& CArrowStyle::operator=(const CArrowStyle& other)
{
    // Self-assignment is legal here, but CopyFrom would report it as a failed assertion, so it is
    // filtered out first.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CArrowStyle::IsEqual(const CArrowStyle& other) const
{
    return &other == this || (m_style == other.m_style && m_size == other.m_size && m_color == other.m_color &&
                              m_bkcolor == other.m_bkcolor);
}

void CArrowStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CArrowStyle* reference) const
{
    // The differences are worked out before the element begins, so an equal style leaves no empty
    // tag. With a reference size of 144, an own size of 200 and the rest equal, only the size is
    // written.
    const CArrowStyle* r = reference;
    const bool style = !r || m_style != r->m_style;
    const bool size = !r || m_size != r->m_size;
    const bool color = !r || m_color != r->m_color;
    const bool bkcolor = !r || m_bkcolor != r->m_bkcolor;
    if (!(style || size || color || bkcolor))
        return;
    stream.BeginElement("arrow");
    if (id)
        stream.WriteAttribute("id", id);
    if (style)
        WriteKeyword(stream, "style", stylekw::kArrowStyles, m_style);
    if (size)
        stream.WriteLengthAttribute("size", m_size);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    if (bkcolor)
        stream.WriteColorAttribute("bkcolor", m_bkcolor);
    stream.EndEmptyElement();
}

void CArrowStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "style", stylekw::kArrowStyles, m_style);
    input.GetLengthAttribute("size", m_size);
    ReadColor(input, "color", m_color);
    ReadColor(input, "bkcolor", m_bkcolor);
    BeginOwnElement(input);
}
