/*
 * Holds the shape, fill and colour of the marker at one end of a Gantt bar and stores them as a
 * "marker" element. CGanttBarStyle owns two of these and tells them apart by the id it passes to
 * WriteXml. Values equal to the reference are not written, so an object must hold the reference's
 * values before OnBegin reads it back.
 */
#include "viewstyles/GanttBarMarkerStyle.h"

#include "platform/LogTarget.h"
#include "viewstyles/GanttKeywords.h"
#include "xml/XMLOutput.h"

using namespace stylexml;

CGanttBarMarkerStyle::CGanttBarMarkerStyle() = default;

CGanttBarMarkerStyle::CGanttBarMarkerStyle(const CGanttBarMarkerStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CGanttBarMarkerStyle::~CGanttBarMarkerStyle() = default;

void CGanttBarMarkerStyle::CopyFrom(const CGanttBarMarkerStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    m_shape = source->m_shape;
    m_color = source->m_color;
    m_style = source->m_style;
}

void CGanttBarMarkerStyle::Assign(const CGanttBarMarkerStyle* source) { CopyFrom(source); }

void CGanttBarMarkerStyle::Reset()
{
    // Same values as the member initialisers; keep both in step.
    m_shape = 0;
    m_color = 0;
    m_style = 0;
}

CGanttBarMarkerStyle& CGanttBarMarkerStyle::operator=(const CGanttBarMarkerStyle& other)
{
    // CopyFrom treats copying onto itself as a failed check, so a harmless x = x is stopped before
    // it gets there.
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CGanttBarMarkerStyle::IsEqual(const CGanttBarMarkerStyle& other) const
{
    return &other == this || (m_shape == other.m_shape && m_color == other.m_color && m_style == other.m_style);
}

void CGanttBarMarkerStyle::WriteXml(CXMLOutputStream& stream, const char* id,
                                    const CGanttBarMarkerStyle* reference) const
{
    const CGanttBarMarkerStyle* r = reference;
    const bool shape = !r || m_shape != r->m_shape;
    const bool color = !r || m_color != r->m_color;
    const bool style = !r || m_style != r->m_style;
    // Returns before the element is opened, so a bar can call this for both markers when only one
    // of them differs.
    if (!(shape || color || style))
        return;
    stream.BeginElement("marker");
    if (id)
        stream.WriteAttribute("id", id);
    if (shape)
        WriteKeyword(stream, "shape", ganttkw::kMarkerShapes, m_shape);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    if (style)
        WriteKeyword(stream, "style", ganttkw::kMarkerStyles, m_style);
    stream.EndEmptyElement();
}

void CGanttBarMarkerStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "shape", ganttkw::kMarkerShapes, m_shape);
    ReadKeyword(input, "style", ganttkw::kMarkerStyles, m_style);
    ReadColor(input, "color", m_color);
    BeginOwnElement(input);
}
