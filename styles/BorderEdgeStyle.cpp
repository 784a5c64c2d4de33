/*
 * Holds the values of one border side and moves them between objects and XML. Copying, assigning
 * and resetting all end in CopyFrom, while writing can be limited to what differs from a reference
 * style. A new value has to be added to CopyFrom, IsEqual, WriteXml and OnBegin together.
 */
#include "styles/BorderEdgeStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CBorderEdgeStyle::CBorderEdgeStyle() = default;

// The base is default constructed, so only the six style values are taken over from the other
// object.
CBorderEdgeStyle::CBorderEdgeStyle(const CBorderEdgeStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CBorderEdgeStyle::~CBorderEdgeStyle() = default;

void CBorderEdgeStyle::CopyFrom(const CBorderEdgeStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_shape = source->m_shape;
    m_width = source->m_width;
    m_style = source->m_style;
    m_depth = source->m_depth;
    m_color = source->m_color;
    m_bkcolor = source->m_bkcolor;
}

void CBorderEdgeStyle::Assign(const CBorderEdgeStyle* source) { CopyFrom(source); }

// Goes through operator= and so through Assign and CopyFrom; the defaults come from the member
// initialisers.
void CBorderEdgeStyle::Reset() { *this = CBorderEdgeStyle(); }

CBorderEdgeStyle& CBorderEdgeStyle::operator=(const CBorderEdgeStyle& other)
{
    // Self-assignment is filtered out here because CopyFrom would treat it as a failed check and
    // log it.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CBorderEdgeStyle::IsEqual(const CBorderEdgeStyle& other) const
{
    return &other == this || (m_shape == other.m_shape && m_width == other.m_width && m_style == other.m_style &&
                              m_depth == other.m_depth && m_color == other.m_color && m_bkcolor == other.m_bkcolor);
}

void CBorderEdgeStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CBorderEdgeStyle* reference) const
{
    const CBorderEdgeStyle* r = reference;
    const bool shape = !r || m_shape != r->m_shape;
    const bool width = !r || m_width != r->m_width;
    const bool style = !r || m_style != r->m_style;
    const bool depth = !r || m_depth != r->m_depth;
    const bool color = !r || m_color != r->m_color;
    const bool bkcolor = !r || m_bkcolor != r->m_bkcolor;
    // Leaves before the element is begun, so an edge equal to its reference adds nothing to the
    // stream, not even its id.
    if (!(shape || width || style || depth || color || bkcolor))
        return;
    stream.BeginElement("border_edge");
    if (id)
        stream.WriteAttribute("id", id);
    if (shape)
        WriteKeyword(stream, "shape", stylekw::kEdgeShapes, m_shape);
    if (width)
        stream.WriteLengthAttribute("width", m_width);
    if (style)
        WriteKeyword(stream, "style", stylekw::kPenStyles, m_style);
    if (depth)
        stream.WriteLengthOrPercentAttribute("depth", m_depth);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    if (bkcolor)
        stream.WriteColorAttribute("bkcolor", m_bkcolor);
    stream.EndEmptyElement();
}

// Attribute names and keyword tables must match those in WriteXml, or saved styles would not read
// back.
void CBorderEdgeStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "shape", stylekw::kEdgeShapes, m_shape);
    input.GetLengthAttribute("width", m_width);
    ReadKeyword(input, "style", stylekw::kPenStyles, m_style);
    input.GetLengthOrPercentAttribute("depth", m_depth);
    ReadColor(input, "color", m_color);
    ReadColor(input, "bkcolor", m_bkcolor);
    BeginOwnElement(input);
}
