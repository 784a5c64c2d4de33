/*
 * Holds the look of one Gantt bar, stores it as a "bar" element with up to two "marker" children,
 * and turns it into values for drawing. On reading, OnBegin takes the bar's own attributes, then
 * OnStartElement hands each marker child to the end its id names. GanttBarRecord copies fill,
 * colour and markers but neither height code nor alignment, so these must already be worked into
 * the rectangle it is given.
 */
#include "viewstyles/GanttBarStyle.h"

#include "platform/LogTarget.h"
#include "viewstyles/GanttKeywords.h"
#include "xml/XMLOutput.h"

#include <new>

using namespace stylexml;

CGanttBarStyle::CGanttBarStyle() = default;

CGanttBarStyle::CGanttBarStyle(const CGanttBarStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CGanttBarStyle::~CGanttBarStyle() = default;

void CGanttBarStyle::CopyFrom(const CGanttBarStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    try {
        m_width = source->m_width;
        m_align = source->m_align;
        m_style = source->m_style;
        m_removeFromLegend = source->m_removeFromLegend;
        m_color = source->m_color;
        m_startMarker.CopyFrom(&source->m_startMarker);
        m_endMarker.CopyFrom(&source->m_endMarker);
    } catch (const std::bad_alloc&) {
        // A copy cut short would mix two styles; the defaults replace it and the caller sees no
        // exception.
        Reset();
    }
}

void CGanttBarStyle::Assign(const CGanttBarStyle* source) { CopyFrom(source); }

void CGanttBarStyle::Reset()
{
    // Unlike a marker's, these defaults are not all zero: 1 is two thirds height, 1 centred. They
    // repeat the member initialisers.
    m_width = 1;
    m_align = 1;
    m_style = 3;
    m_removeFromLegend = 0;
    m_color = 0;
    m_startMarker.Reset();
    m_endMarker.Reset();
}

CGanttBarStyle& CGanttBarStyle::operator=(const CGanttBarStyle& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

bool CGanttBarStyle::IsEqual(const CGanttBarStyle& other) const
{
    // Since the legend switch is left out, two bars can be equal here while WriteXml still writes
    // "removefromlegend". This result therefore cannot tell whether a bar needs saving.
    return &other == this || (m_width == other.m_width && m_align == other.m_align && m_style == other.m_style &&
                              m_color == other.m_color && m_startMarker.IsEqual(other.m_startMarker) &&
                              m_endMarker.IsEqual(other.m_endMarker));
}

void CGanttBarStyle::WriteXml(CXMLOutputStream& stream, const char* id, const CGanttBarStyle* reference) const
{
    const CGanttBarStyle* r = reference;
    const bool width = !r || m_width != r->m_width;
    const bool align = !r || m_align != r->m_align;
    const bool style = !r || m_style != r->m_style;
    const bool color = !r || m_color != r->m_color;
    const bool legend = !r || m_removeFromLegend != r->m_removeFromLegend;
    const bool start = !r || !m_startMarker.IsEqual(r->m_startMarker);
    const bool end = !r || !m_endMarker.IsEqual(r->m_endMarker);
    if (!(width || align || style || color || legend || start || end))
        return;
    stream.BeginElement("bar");
    if (id)
        stream.WriteAttribute("id", id);
    if (width)
        WriteKeyword(stream, "width", ganttkw::kBarWidths, m_width);
    if (align)
        WriteKeyword(stream, "align", ganttkw::kBarAligns, m_align);
    if (style)
        WriteKeyword(stream, "style", ganttkw::kBarFills, m_style);
    if (color)
        stream.WriteColorAttribute("color", m_color);
    // The switch is kept as an integer; a nonzero value is stored as true.
    if (legend)
        stream.WriteBoolAttribute("removefromlegend", m_removeFromLegend != 0);
    if (!(start || end)) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    // Both markers are called without a further test, because a marker equal to its reference
    // writes nothing.
    m_startMarker.WriteXml(stream, "start", r ? &r->m_startMarker : nullptr);
    m_endMarker.WriteXml(stream, "end", r ? &r->m_endMarker : nullptr);
    stream.EndElement("bar");
}

void CGanttBarStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "width", ganttkw::kBarWidths, m_width);
    ReadKeyword(input, "align", ganttkw::kBarAligns, m_align);
    ReadKeyword(input, "style", ganttkw::kBarFills, m_style);
    ReadColor(input, "color", m_color);
    ReadFlag(input, "removefromlegend", m_removeFromLegend);
    BeginOwnElement(input);
}

int CGanttBarStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    // Markers are accepted only directly under the bar, so a deeper "marker" cannot overwrite
    // them.
    if (name != "marker" || !IsDirectChild(input))
        return 0;
    const std::string_view id = ChildId(input);
    if (id == "start")
        m_startMarker.OnBegin(input);
    else if (id == "end")
        m_endMarker.OnBegin(input);
    return 0;
}

int GanttBarThickness(int widthCode, int h)
{
    // For h = 20, codes 1, 2 and 3 give 12, 10 and 6. Code 1 divides before it multiplies, which
    // keeps it at exactly twice code 3 (12, not 13). Without a row height the full bar is 18, and
    // 12, 9 and 6 are the same fractions of it. Code 4 ignores h, and an unknown code counts as
    // full height.
    switch (widthCode) {
    case 1: return h != 0 ? (h / 3) * 2 : 12;
    case 2: return h != 0 ? h / 2 : 9;
    case 3: return h != 0 ? h / 3 : 6;
    case 4: return 3;
    case 5: return 0;
    default: return h != 0 ? h : 18;
    }
}

ChartBarRecord GanttBarRecord(const CGanttBarStyle& style, int rowId, int barIndex, const ChartRect& rect,
                              ChartItemHandle linkedItem)
{
    ChartBarRecord bar;
    bar.rowId = rowId;
    bar.index = barIndex;
    bar.fillStyle = style.m_style;
    bar.color = style.m_color;
    bar.rect = rect;
    bar.startMarker = style.m_startMarker.m_shape;
    bar.startMarkerStyle = style.m_startMarker.m_style;
    bar.endMarker = style.m_endMarker.m_shape;
    bar.endMarkerStyle = style.m_endMarker.m_style;
    bar.startMarkerColor = style.m_startMarker.m_color;
    bar.endMarkerColor = style.m_endMarker.m_color;
    bar.item = linkedItem;
    return bar;
}
