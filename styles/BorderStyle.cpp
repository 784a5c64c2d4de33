/*
 * Holds a box border with its shadow, its fill and four separately styled edges, and reads and
 * writes it as XML. The border's own values are attributes of one element, while the edges are
 * child elements told apart by the ids in kEdgeIds. Written against a reference, both levels leave
 * out what is equal. On reading, OnBegin takes the attributes and OnStartElement then passes each
 * child to its edge.
 */
#include "styles/BorderStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CBorderStyle::CBorderStyle() = default;

CBorderStyle::CBorderStyle(const CBorderStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CBorderStyle::~CBorderStyle() = default;

void CBorderStyle::CopyFrom(const CBorderStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_shape = source->m_shape;
    m_width = source->m_width;
    m_style = source->m_style;
    m_shdir = source->m_shdir;
    m_shdepth = source->m_shdepth;
    m_removeFromLegend = source->m_removeFromLegend;
    m_color = source->m_color;
    m_shcolor = source->m_shcolor;
    m_bkcolor = source->m_bkcolor;
    // Each edge copies its own values, so a value added to the edge class needs no change here.
    for (int i = 0; i < 4; ++i)
        m_edges[i].CopyFrom(&source->m_edges[i]);
    m_bkstyle = source->m_bkstyle;
}

void CBorderStyle::Assign(const CBorderStyle* source) { CopyFrom(source); }

// The edges return to their defaults too, since the assignment ends in CopyFrom.
void CBorderStyle::Reset() { *this = CBorderStyle(); }

CBorderStyle& CBorderStyle::operator=(const CBorderStyle& other)
{
    // CopyFrom rejects the object itself with a log line, so self-assignment has to stop here.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CBorderStyle::IsEqual(const CBorderStyle& other) const
{
    if (&other == this)
        return true;
    if (m_shape != other.m_shape || m_width != other.m_width || m_style != other.m_style ||
        m_shdir != other.m_shdir || m_shdepth != other.m_shdepth || m_color != other.m_color ||
        m_shcolor != other.m_shcolor || m_bkcolor != other.m_bkcolor || m_bkstyle != other.m_bkstyle)
        return false;
    for (int i = 0; i < 4; ++i)
        if (!m_edges[i].IsEqual(other.m_edges[i]))
            return false;
    return true;
}

// Takes the fill colour and style and, for each edge, just the fill of its area; shapes, pens and
// shadow stay as they are.
void CBorderStyle::CopyFillFrom(const CBorderStyle& source)
{
    m_bkcolor = source.m_bkcolor;
    m_bkstyle = source.m_bkstyle;
    for (int i = 0; i < 4; ++i)
        m_edges[i].m_bkcolor = source.m_edges[i].m_bkcolor;
}

// Direction, depth and colour make up the shadow; nothing else of the border changes.
void CBorderStyle::CopyShadowFrom(const CBorderStyle& source)
{
    m_shdir = source.m_shdir;
    m_shdepth = source.m_shdepth;
    m_shcolor = source.m_shcolor;
}

void CBorderStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CBorderStyle* reference) const
{
    const CBorderStyle* r = reference;
    const bool shape = !r || m_shape != r->m_shape;
    const bool width = !r || m_width != r->m_width;
    const bool style = !r || m_style != r->m_style;
    const bool shdir = !r || m_shdir != r->m_shdir;
    const bool shdepth = !r || m_shdepth != r->m_shdepth;
    const bool shcolor = !r || m_shcolor != r->m_shcolor;
    const bool color = !r || m_color != r->m_color;
    const bool bkcolor = !r || m_bkcolor != r->m_bkcolor;
    const bool legend = !r || m_removeFromLegend != r->m_removeFromLegend;
    const bool bkstyle = !r || m_bkstyle != r->m_bkstyle;
    bool edges[4];
    bool anyEdge = false;
    for (int i = 0; i < 4; ++i) {
        // IsEqual compares the same six values as the edge's WriteXml, so an edge marked here is
        // sure to produce an element. Without a reference all four are marked.
        edges[i] = !r || !m_edges[i].IsEqual(r->m_edges[i]);
        anyEdge = anyEdge || edges[i];
    }
    // Must come before BeginElement, so that a border equal to its reference leaves no empty
    // element behind. One differing edge is enough to write the border, even if it then has no
    // attributes but the id.
    if (!(shape || width || style || shdir || shdepth || shcolor || color || bkcolor || legend || bkstyle || anyEdge))
        return;
    stream.BeginElement("border");
    if (id)
        stream.WriteAttribute("id", id);
    if (shape)
        WriteKeyword(stream, "shape", stylekw::kBorderShapes, m_shape);
    if (width)
        stream.WriteLengthAttribute("width", m_width);
    if (style)
        WriteKeyword(stream, "style", stylekw::kPenStyles, m_style);
    if (shdir)
        WriteKeyword(stream, "shdir", stylekw::kShadowDirections, m_shdir);
    if (shdepth)
        stream.WriteLengthAttribute("shdepth", m_shdepth);
    if (shcolor)
        stream.WriteColorAttribute("shcolor", m_shcolor);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    if (bkcolor)
        stream.WriteColorAttribute("bkcolor", m_bkcolor);
    if (legend)
        stream.WriteBoolAttribute("removefromlegend", m_removeFromLegend != 0);
    if (bkstyle)
        WriteKeyword(stream, "bkstyle", stylekw::kFillStyles, m_bkstyle);
    // Attributes are complete at this point. With no edge to write the element is closed as an
    // empty one; otherwise the start tag must be closed before the first child.
    if (!anyEdge) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // Each edge is compared with the reference's edge of the same index. If only the width of edge
    // 2 differs, the border holds a single child with the id kEdgeIds[2] and that width.
    for (int i = 0; i < 4; ++i)
        if (edges[i])
            m_edges[i].WriteXml(stream, kEdgeIds[i], r ? &r->m_edges[i] : nullptr);
    stream.EndElement("border");
}

// Reads the counterparts of the attributes in WriteXml; names and keyword tables have to stay the
// same in both. The edges are not read here, as they arrive later as child elements.
void CBorderStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "shape", stylekw::kBorderShapes, m_shape);
    input.GetLengthAttribute("width", m_width);
    ReadKeyword(input, "style", stylekw::kPenStyles, m_style);
    ReadKeyword(input, "shdir", stylekw::kShadowDirections, m_shdir);
    input.GetLengthAttribute("shdepth", m_shdepth);
    ReadColor(input, "shcolor", m_shcolor);
    ReadColor(input, "color", m_color);
    ReadColor(input, "bkcolor", m_bkcolor);
    ReadFlag(input, "removefromlegend", m_removeFromLegend);
    ReadKeyword(input, "bkstyle", stylekw::kFillStyles, m_bkstyle);
    BeginOwnElement(input);
}

int CBorderStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Deeper elements and those with other names are passed over, so they cannot change an edge.
    if (!IsDirectChild(input) || name != "border_edge")
        return 0;
    const std::string_view id = ChildId(input);
    for (int i = 0; i < 4; ++i) {
        // The id alone decides which edge is filled, so the children may come in any order or be
        // missing. An unknown id matches nothing and is ignored.
        if (id == kEdgeIds[i]) {
            m_edges[i].OnBegin(input);
            break;
        }
    }
    return 0;
}
