/*
 * Copies, compares, writes and reads the style of a tree-chart connector. The copy constructor,
 * Assign, assignment and Reset all end in CopyFrom, so a new value has to be added there, in
 * IsEqual, in WriteXml and in OnBegin or OnStartElement. Writing emits differences from a
 * reference style; reading takes the element's own attributes in OnBegin and hands each child line
 * on by its id.
 */
#include "styles/ConnectorStyle.h"

#include "platform/LogTarget.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CConnectorStyle::CConnectorStyle() = default;

// The base is default-constructed, not copied; CopyFrom brings over the style values alone.
CConnectorStyle::CConnectorStyle(const CConnectorStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CConnectorStyle::~CConnectorStyle() = default;

void CConnectorStyle::CopyFrom(const CConnectorStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_path = source->m_path;
    m_crstyle = source->m_crstyle;
    m_crsize = source->m_crsize;
    m_out.CopyFrom(&source->m_out);
    m_common.CopyFrom(&source->m_common);
    m_in.CopyFrom(&source->m_in);
}

void CConnectorStyle::Assign(const CConnectorStyle* source) { CopyFrom(source); }

void CConnectorStyle::Reset() { *this = CConnectorStyle(); }

CConnectorStyle& CConnectorStyle::operator=(const CConnectorStyle& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CConnectorStyle::IsEqual(const CConnectorStyle& other) const
{
    return &other == this || (m_path == other.m_path && m_crstyle == other.m_crstyle &&
                              m_crsize == other.m_crsize && m_out.IsEqual(other.m_out) &&
                              m_common.IsEqual(other.m_common) && m_in.IsEqual(other.m_in));
}

void CConnectorStyle::WriteXml(CXMLOutputStream& stream, const CConnectorStyle* reference) const
{
    // The flags are worked out before anything is written: the start tag depends on whether a
    // value differs at all, and its form on whether a child follows. A null reference sets every
    // flag.
    const CConnectorStyle* r = reference;
    const bool path = !r || m_path != r->m_path;
    const bool crstyle = !r || m_crstyle != r->m_crstyle;
    const bool crsize = !r || m_crsize != r->m_crsize;
    const bool in = !r || !m_in.IsEqual(r->m_in);
    const bool out = !r || !m_out.IsEqual(r->m_out);
    const bool common = !r || !m_common.IsEqual(r->m_common);
    if (!(path || crstyle || crsize || in || out || common))
        return;
    stream.BeginElement("connector");
    if (path)
        WriteKeyword(stream, "path", stylekw::kConnectorPaths, m_path);
    if (crstyle)
        WriteKeyword(stream, "crstyle", stylekw::kCrossingStyles, m_crstyle);
    if (crsize)
        stream.WriteLengthAttribute("crsize", m_crsize);
    if (!(in || out || common)) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // Each line is compared with its counterpart in the reference, whose address is taken only
    // when there is a reference.
    if (in)
        m_in.WriteXml(stream, "in", r ? &r->m_in : nullptr);
    if (out)
        m_out.WriteXml(stream, "out", r ? &r->m_out : nullptr);
    if (common)
        m_common.WriteXml(stream, "common", r ? &r->m_common : nullptr);
    stream.EndElement("connector");
}

void CConnectorStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "path", stylekw::kConnectorPaths, m_path);
    ReadKeyword(input, "crstyle", stylekw::kCrossingStyles, m_crstyle);
    input.GetLengthAttribute("crsize", m_crsize);
    BeginOwnElement(input);
}

int CConnectorStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Lines nested deeper, other elements and ids other than these three are passed over; the
    // answer is 0 in every case.
    if (!IsDirectChild(input) || name != "line")
        return 0;
    const std::string_view id = ChildId(input);
    if (id == "in")
        m_in.OnBegin(input);
    else if (id == "out")
        m_out.OnBegin(input);
    else if (id == "common")
        m_common.OnBegin(input);
    return 0;
}
