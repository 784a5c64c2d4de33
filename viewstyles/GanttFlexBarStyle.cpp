/*
 * Holds one extra bar of the chart and carries it to and from the "flexbar" element. Reading runs
 * in two steps: OnBegin takes the attributes, then OnStartElement hands a direct "bar" child over
 * to m_bar. WriteXml works by difference, so a value equal to the reference's is left out. The
 * in-use flag is run-time state: copying, comparing and writing pass it by, and Reset clears it.
 */
#include "viewstyles/GanttFlexBarStyle.h"

#include "platform/LogTarget.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "viewstyles/DecimalText.h"
#include "viewstyles/GanttKeywords.h"
#include "xml/XMLOutput.h"

#include <algorithm>
#include <new>

using namespace stylexml;

CGanttFlexBarStyle::CGanttFlexBarStyle() = default;

// The base is built fresh instead of copied, so the new object does not take over the source's XML
// reading state.
CGanttFlexBarStyle::CGanttFlexBarStyle(const CGanttFlexBarStyle& other) : CStyleXmlObject() { CopyFrom(&other); }

CGanttFlexBarStyle::~CGanttFlexBarStyle() = default;

void CGanttFlexBarStyle::CopyFrom(const CGanttFlexBarStyle* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    // Copying the strings can run out of memory halfway. The object then goes back to its
    // defaults, so it does not keep a mix of old and new values, and the exception ends here: the
    // caller is not told.
    try {
        m_name = source->m_name;
        m_row = source->m_row;
        m_startField = source->m_startField;
        m_endField = source->m_endField;
        m_applyTo = source->m_applyTo;
        m_bar.CopyFrom(&source->m_bar);
    } catch (const std::bad_alloc&) {
        Reset();
    }
}

void CGanttFlexBarStyle::Assign(const CGanttFlexBarStyle* source) { CopyFrom(source); }

void CGanttFlexBarStyle::Reset()
{
    m_row = 0;
    m_name.clear();
    m_startField = m_endField = FID_BLANK;
    m_applyTo = 0;
    m_inUse = 0;
    m_bar.Reset();
}

CGanttFlexBarStyle& CGanttFlexBarStyle::operator=(const CGanttFlexBarStyle& other)
{
    if (&other != this)
        Assign(&other);
    return *this;
}

// A member added to the class has to be added here, in CopyFrom and in Reset as well. The in-use
// flag stays out, so two styles still match when only one of them was drawn.
bool CGanttFlexBarStyle::IsEqual(const CGanttFlexBarStyle& other) const
{
    return &other == this || (m_row == other.m_row && m_name == other.m_name && m_startField == other.m_startField &&
                              m_endField == other.m_endField && m_applyTo == other.m_applyTo &&
                              m_bar.IsEqual(other.m_bar));
}

bool CGanttFlexBarStyle::HasFields() const { return m_startField != FID_BLANK && m_endField != FID_BLANK; }

void CGanttFlexBarStyle::WriteXml(CXMLOutputStream& stream, const CGanttFlexBarStyle* reference) const
{
    const CGanttFlexBarStyle* r = reference;
    stream.BeginElement("flexbar");
    stream.WriteAttribute("id", m_name);
    if (!r || m_applyTo != r->m_applyTo)
        WriteKeyword(stream, "applyto", ganttkw::kApplyTo, m_applyTo);
    if (!r || m_row != r->m_row)
        stream.WriteIntAttribute("row", m_row);
    // Fields go out by name, not by number, and OnBegin turns the name back into the index.
    if (!r || m_startField != r->m_startField)
        stream.WriteAttribute("startfield", FieldNameFromIndex(m_startField));
    if (!r || m_endField != r->m_endField)
        stream.WriteAttribute("endfield", FieldNameFromIndex(m_endField));
    // The bar differs when its writer would put anything out.
    const bool barChanged = !r || !m_bar.IsEqual(r->m_bar) || m_bar.m_removeFromLegend != r->m_bar.m_removeFromLegend;
    // Without a bar child the element closes itself. The return matters, as the code below would
    // write a second end for it.
    if (!barChanged) {
        stream.EndEmptyElement();
        return;
    }
    stream.CloseStartTag();
    m_bar.WriteXml(stream, nullptr, r ? &r->m_bar : nullptr);
    stream.EndElement("flexbar");
}

// A missing row or field attribute leaves its member untouched. As WriteXml leaves out values
// equal to the reference's, the object should already hold those values before it is read.
void CGanttFlexBarStyle::OnBegin(CXMLInputStream& input)
{
    input.GetStringAttribute("id", m_name);
    if (const char* text = input.FindAttribute("row")) {
        // A row offset beyond the bound would give every task that many empty rows.
        int row = 0;
        // The text is parsed once to test the bound and again to store the number. "100" is
        // stored, "101" is logged and m_row keeps its value, and text that is no whole number
        // changes nothing and logs nothing.
        if (ParseWholeDecimal(text, row) && (row < -kMaxRowOffset || row > kMaxRowOffset))
            tvplatform::LogLine(2, "Extra bar row offset out of range ignored: " + std::to_string(row));
        else if (ParseWholeDecimal(text, row))
            m_row = row;
    }
    // Page and project fields (above Blank) hold no task dates: they read as Blank.
    if (const char* text = input.FindAttribute("startfield"))
        m_startField = std::min<int>(FieldIndexFromName(text), FID_BLANK);
    if (const char* text = input.FindAttribute("endfield"))
        m_endField = std::min<int>(FieldIndexFromName(text), FID_BLANK);
    ReadKeyword(input, "applyto", ganttkw::kApplyTo, m_applyTo);
    BeginOwnElement(input);
}

int CGanttFlexBarStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "bar" && IsDirectChild(input)) {
        // The bar starts from its reset state, so values it held before, or got from an earlier
        // "bar" child, do not mix with this one.
        m_bar.Reset();
        m_bar.OnBegin(input);
    }
    return 0;
}

// Null entries are skipped, so the target can be shorter than the source and positions need not
// match. The two lists must be different ones, because the target is emptied before the source is
// read.
void CopyFlexBars(FlexBarList& target, const FlexBarList& source)
{
    target.clear();
    target.reserve(source.size());
    for (const auto& bar : source)
        if (bar)
            target.push_back(std::make_unique<CGanttFlexBarStyle>(*bar));
}
