/*
 * Handles the pen of a line, its style, width and colour, together with the arrows at its two
 * ends. The ends are objects of their own: copying, comparing, writing and reading are passed on
 * to them. In XML the pen values are attributes of "line", while the ends are child "arrow"
 * elements told apart by the ids "from" and "to". The two free functions at the end serve callers
 * that keep the pen values in plain variables and have no ends.
 */
#include "styles/LineStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CLineStyle::CLineStyle() = default;

CLineStyle::CLineStyle(const CLineStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CLineStyle::~CLineStyle() = default;

void CLineStyle::CopyFrom(const CLineStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_color = source->m_color;
    m_style = source->m_style;
    m_width = source->m_width;
    m_from.CopyFrom(&source->m_from);
    m_to.CopyFrom(&source->m_to);
}

void CLineStyle::Assign(const CLineStyle* source) { CopyFrom(source); }

// The temporary is a different object, so the assignment passes the self-check and reaches
// CopyFrom, which resets the pen values and both ends.
void CLineStyle::Reset() { *this = CLineStyle(); }

CLineStyle& CLineStyle::operator=(const CLineStyle& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CLineStyle::IsEqual(const CLineStyle& other) const
{
    return &other == this || (m_color == other.m_color && m_style == other.m_style && m_width == other.m_width &&
                              m_from.IsEqual(other.m_from) && m_to.IsEqual(other.m_to));
}

// Writes the differences from the reference, or everything when it is null. A difference in one
// arrow alone is enough to produce the element.
void CLineStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CLineStyle* reference) const
{
    const CLineStyle* r = reference;
    const bool style = !r || m_style != r->m_style;
    const bool width = !r || m_width != r->m_width;
    const bool color = !r || m_color != r->m_color;
    const bool from = !r || !m_from.IsEqual(r->m_from);
    const bool to = !r || !m_to.IsEqual(r->m_to);
    if (!(style || width || color || from || to))
        return;
    stream.BeginElement("line");
    if (id)
        stream.WriteAttribute("id", id);
    if (style)
        WriteKeyword(stream, "style", stylekw::kPenStyles, m_style);
    if (width)
        stream.WriteLengthAttribute("width", m_width);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    // With no end to write, the element can be closed as empty. Otherwise the start tag must be
    // finished before the first child begins.
    if (!from && !to) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // Each end is compared with the same end of the reference, so it too can limit itself to what
    // differs.
    if (from)
        m_from.WriteXml(stream, "from", r ? &r->m_from : nullptr);
    if (to)
        m_to.WriteXml(stream, "to", r ? &r->m_to : nullptr);
    stream.EndElement("line");
}

void CLineStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "style", stylekw::kPenStyles, m_style);
    input.GetLengthAttribute("width", m_width);
    ReadColor(input, "color", m_color);
    BeginOwnElement(input);
}

int CLineStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Only arrows directly below this line count; deeper ones and other elements are passed over,
    // as is an arrow with an unknown id.
    if (!IsDirectChild(input) || name != "arrow")
        return 0;
    const std::string_view id = ChildId(input);
    if (id == "from")
        m_from.OnBegin(input);
    else if (id == "to")
        m_to.OnBegin(input);
    return 0;
}

void WriteLineElement(CXMLOutputStream& stream, int style, int width, COLORREF color)
{
    stream.BeginElement("line");
    WriteKeyword(stream, "style", stylekw::kPenStyles, style);
    stream.WriteLengthAttribute("width", width);
    stream.WriteColorAttribute("color", color);
    stream.EndEmptyElement();
}

// Reads the attributes that WriteLineElement writes. The variables are updated in place, so they
// should hold their defaults before the call.
void ReadLineStyleAttributes(CXMLInputStream& input, int& style, int& width, COLORREF& color)
{
    ReadKeyword(input, "style", stylekw::kPenStyles, style);
    input.GetLengthAttribute("width", width);
    ReadColor(input, "color", color);
}
