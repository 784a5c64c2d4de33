/*
 * Holds how a Gantt chart routes and colours its dependency lines, with one line style for
 * critical links and one for the rest. WriteXml stores only what differs from the reference, so
 * the reading object must start with the reference's values. OnBegin reads the attributes, and
 * OnStartElement then fills the two lines from the "line" children.
 */
#include "viewstyles/GanttDependencyStyle.h"

#include "platform/LogTarget.h"
#include "viewstyles/GanttKeywords.h"
#include "xml/XMLOutput.h"

#include <new>

using namespace stylexml;

namespace {

constexpr int kPyramidArrow = 19;
// 160 twips are 8 points, at 20 twips to the point.
constexpr int kArrowSize = 160; // twips

void ResetLine(CLineStyle& line, COLORREF colour, COLORREF arrowFill)
{
    // Has to come before the assignments, which it would otherwise wipe out. The arrow's outline
    // follows the line, while its fill has a colour of its own.
    line.Reset();
    line.m_color = colour;
    line.m_to.m_style = kPyramidArrow;
    line.m_to.m_size = kArrowSize;
    line.m_to.m_color = colour;
    line.m_to.m_bkcolor = arrowFill;
}

} // namespace

// The members' own initial state lacks these colours and arrows, so even a new object needs Reset.
CGanttDependencyStyle::CGanttDependencyStyle() { Reset(); }

CGanttDependencyStyle::CGanttDependencyStyle(const CGanttDependencyStyle& other) : CStyleXmlObject()
{
    Reset();
    CopyFrom(&other);
}

CGanttDependencyStyle::~CGanttDependencyStyle() = default;

void CGanttDependencyStyle::CopyFrom(const CGanttDependencyStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    try {
        m_path = source->m_path;
        m_crstyle = source->m_crstyle;
        m_colorrule = source->m_colorrule;
        m_critical.CopyFrom(&source->m_critical);
        m_noncritical.CopyFrom(&source->m_noncritical);
    } catch (const std::bad_alloc&) {
        // Drops a half-finished copy in favour of the defaults; the exception is not passed on.
        Reset();
    }
}

void CGanttDependencyStyle::Assign(const CGanttDependencyStyle* source) { CopyFrom(source); }

void CGanttDependencyStyle::Reset()
{
    m_path = 1;
    m_crstyle = 2;
    m_colorrule = 0;
    // The bytes run blue, green, red: critical links are dark red with a brighter red arrow fill,
    // the others dark blue with a lighter blue one.
    ResetLine(m_critical, 0x000080, 0x0000C0);
    ResetLine(m_noncritical, 0x733F15, 0xA95D1F);
}

CGanttDependencyStyle& CGanttDependencyStyle::operator=(const CGanttDependencyStyle& other)
{
    // Keeps x = x away from the check in CopyFrom, which would report it.
    if (&other != this)
        Assign(&other);
    return *this;
}

void CGanttDependencyStyle::WriteXml(CXMLOutputStream& stream, const CGanttDependencyStyle* reference) const
{
    const CGanttDependencyStyle* r = reference;
    const bool path = !r || m_path != r->m_path;
    const bool crstyle = !r || m_crstyle != r->m_crstyle;
    const bool colorrule = !r || m_colorrule != r->m_colorrule;
    const bool critical = !r || !m_critical.IsEqual(r->m_critical);
    const bool noncritical = !r || !m_noncritical.IsEqual(r->m_noncritical);
    // Without any difference not even an empty "dependencies" element is written.
    if (!(path || crstyle || colorrule || critical || noncritical))
        return;
    stream.BeginElement("dependencies");
    if (path)
        WriteKeyword(stream, "path", ganttkw::kDependencyPaths, m_path);
    if (crstyle)
        WriteKeyword(stream, "crstyle", stylekw::kCrossingStyles, m_crstyle);
    // The attribute is "colorrule" here but "color-rule" in CDependencyStyle, although both
    // elements are called "dependencies"; the two formats cannot be swapped.
    if (colorrule)
        WriteKeyword(stream, "colorrule", ganttkw::kColorRules, m_colorrule);
    if (!(critical || noncritical)) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    m_critical.WriteXml(stream, "critical", r ? &r->m_critical : nullptr);
    m_noncritical.WriteXml(stream, "noncritical", r ? &r->m_noncritical : nullptr);
    stream.EndElement("dependencies");
}

void CGanttDependencyStyle::OnBegin(CXMLInputStream& input)
{
    ReadKeyword(input, "path", ganttkw::kDependencyPaths, m_path);
    ReadKeyword(input, "crstyle", stylekw::kCrossingStyles, m_crstyle);
    ReadKeyword(input, "colorrule", ganttkw::kColorRules, m_colorrule);
    BeginOwnElement(input);
}

int CGanttDependencyStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name != "line" || !IsDirectChild(input))
        return 0;
    const std::string_view id = ChildId(input);
    // A line with any other id is skipped and leaves both styles as they were.
    if (id == "critical")
        m_critical.OnBegin(input);
    else if (id == "noncritical")
        m_noncritical.OnBegin(input);
    return 0;
}
