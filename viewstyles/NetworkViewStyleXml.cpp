/*
 * Saves a network or Kanban style as an XML element and reads it back. WriteXml puts out the
 * attributes first, mostly those that differ from their defaults, then the child elements. Reading
 * starts in OnBegin, which makes this object the reader's handler; OnStartElement then sorts child
 * elements by depth and name, and OnEndElement hands the handler back and completes what needs the
 * whole element. m_reading carries the depth and the flags between these calls, and m_capture
 * holds the override text until the end tag.
 */
#include "viewstyles/NetworkViewStyle.h"

#include "styles/Annotation.h"
#include "styles/StyleXmlObject.h"
#include "values/TextHelpers.h"
#include "viewstyles/DecimalText.h"
#include "viewstyles/NetworkPositions.h"
#include "viewstyles/OverrideCapture.h"
#include "viewstyles/ViewXmlReaders.h"
#include "xml/XMLOutput.h"

#include <climits>
#include <cstdint>

namespace {

// A word's index is the value of m_outlineSymbolPos, so moving a word would make the default 10
// name another place.
constexpr const char* kOutlineSymbolWords[] = {"lefttop",  "leftcenter", "leftbottom", "righttop",
                                               "rightcenter", "rightbottom", "topleft", "topcenter",
                                               "topright", "bottomleft", "bottomcenter", "bottomright"};
// The two arrangement tables hold as many words as kNetworkArrangementCount and
// kKanbanArrangementCount state, 3 and 5.
constexpr const char* kNetworkArrangementWords[] = {"TopDownFromLeft", "TopDownCriticalFirst", "CenteredCritical"};
constexpr const char* kKanbanArrangementWords[] = {"OrderID", "OrderStart", "OrderStartCritical", "OrderFinish",
                                                   "OrderFinishCritical"};
// Indexed by kSummaryBox and kTaskBox; the same ids mark the "item" and "grid" elements when
// writing and reading.
constexpr const char* kBoxIds[2] = {"summary", "task"};

// One number means different things in the two kinds: 1 is TopDownCriticalFirst on a network and
// OrderStart on a board.
stylekw::Table ArrangementWords(bool kanban)
{
    return kanban ? stylekw::Table(kKanbanArrangementWords) : stylekw::Table(kNetworkArrangementWords);
}

// A task key: a whole decimal number of 32 bits without sign.
bool ParseTaskKey(std::string_view text, TaskKey& key)
{
    std::int64_t value = 0;
    // The key is written only on success, so a refused text leaves the caller's value alone.
    if (!ParseWholeDecimal(text, value) || value < 0 || value > UINT32_MAX)
        return false;
    key = static_cast<TaskKey>(value);
    return true;
}

// Keys 3, 7 and 12 give "3,7,12", the form OnBegin splits again; an empty list gives an empty
// text.
std::string JoinKeys(const std::vector<TaskKey>& keys)
{
    std::string text;
    for (const TaskKey key : keys) {
        if (!text.empty())
            text += ',';
        text += std::to_string(key);
    }
    return text;
}

} // namespace

void CNetworkViewStyle::WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues)
{
    // Without all values, an attribute at its default is left out. Whoever reads the element must
    // therefore start from a style that holds the defaults of ResetToDefaults.
    const bool all = allValues;
    const char* element = m_kanban ? "kanban_view" : "nd_view";
    stream.BeginElement(element);
    if (name)
        stream.WriteAttribute("id", name);
    if (all || !m_pageLayout.empty())
        stream.WriteAttribute("pagelayout", m_pageLayout);
    if (all || m_zoomType != 0)
        stylexml::WriteKeyword(stream, "zoomtype", boxview::kZoomTypeWords, m_zoomType);
    // A fitting zoom keeps its last level too: with all values it is written whatever the type.
    if (all || (m_zoomType == 0 && m_zoomLevel != 100))
        stream.WriteIntAttribute("zoomlevel", m_zoomLevel);
    // Each entry pairs the current value with its default. The defaults must match
    // ResetToDefaults, or a value left out here would come back as a different one.
    const std::pair<const char*, std::pair<int, int>> traceValues[] = {{"tracemode", {m_tracemode, 2}},
                                                                       {"tracelimitval", {m_tracelimitval, 1}},
                                                                       {"tracelimiton", {m_tracelimiton, 0}},
                                                                       {"tracecritical", {m_tracecritical, 0}}};
    for (const auto& [attribute, value] : traceValues)
        if (all || value.first != value.second)
            stream.WriteIntAttribute(attribute, value.first);
    if (withContents && (all || m_displayMode != 0))
        stylexml::WriteKeyword(stream, "displaymode", boxview::kDisplayModeWords, m_displayMode);
    if (withContents && (all || m_trace != 0))
        stream.WriteIntAttribute("trace", m_trace);
    // The list is written only while the trace is on, and OnBegin looks for it under the same
    // condition.
    if (withContents && m_trace != 0 && !m_traceSelected.empty())
        stream.WriteAttribute("traceselected", JoinKeys(m_traceSelected));
    WriteBoxPolicyAttributes(stream, BoxFlags(), all);
    if (all || m_arrangement != 0)
        stylexml::WriteKeyword(stream, "arrangement", ArrangementWords(m_kanban), m_arrangement);
    if (all || !m_outlineSymbols)
        stream.WriteBoolAttribute("outlinesymbols", m_outlineSymbols);
    if (all || m_outlineSymbolPos != 10)
        stylexml::WriteKeyword(stream, "outlinesymbolpos", kOutlineSymbolWords, m_outlineSymbolPos);
    WriteBoxViewAttributes(stream, *this, BoxFlags(), all);
    if (all || m_vspacing != 144)
        stream.WriteLengthAttribute("vspacing", m_vspacing);
    if (all || m_hspacing != 144)
        stream.WriteLengthAttribute("hspacing", m_hspacing);
    stream.CloseStartTag();

    // The defaults serve as a yardstick for what may be left out; with all values a null goes in
    // their place.
    const CItemStyle defaultItem;
    m_itemStyles[kTaskBox].WriteXml(stream, kBoxIds[kTaskBox], all ? nullptr : &defaultItem);
    m_itemStyles[kSummaryBox].WriteXml(stream, kBoxIds[kSummaryBox], all ? nullptr : &defaultItem);
    WriteBorderStyles(stream, m_borderStyles, all);
    // Only the task grid is saved, and OnStartElement accepts no other id for a "grid".
    m_fieldGrids[kTaskBox].WriteXml(stream, kBoxIds[kTaskBox], all);
    if (!m_kanban) {
        const CDependencyStyle defaultDependencies;
        m_dependencyStyle.WriteXml(stream, all ? nullptr : &defaultDependencies);
    }
    m_groupStyle.WriteXml(stream, all);
    m_bandStyle.WriteXml(stream, all, m_kanban);
    if (m_kanban) {
        // The order of the "seq" elements is the card order itself, because reading appends them
        // one by one.
        for (const TaskKey key : m_cardSequence) {
            stream.BeginElement("seq");
            stream.WriteAttribute("uid", std::to_string(key));
            stream.EndEmptyElement();
        }
    }
    m_groupSpec.WriteXML(stream, withContents, allValues);
    // Callouts, positions and overrides belong to one particular chart's contents. Without
    // contents they are left out, as the display mode and the trace switch are above, while the
    // trace limits are still written.
    if (withContents) {
        for (const auto& callout : GetCallouts())
            callout->WriteXml(stream);
        WritePositions(*this, stream);
        WriteStoredOverrides(stream, GetOverrides(), "network");
    }
    stream.EndElement(element);
}

void CNetworkViewStyle::OnBegin(CXMLInputStream& input)
{
    m_reading = SReadState();
    // Direct children and the view's own end tag are met at this depth, grandchildren one deeper.
    // If the depth is 3 here, "positions" starts at 4, its "pos" elements start at 5, its end tag
    // comes at 5, and the view ends at 4.
    m_reading.endDepth = input.GetDepth() + 1;
    input.PushHandler(*this);
    if (!input.GetStringAttribute("id", m_name))
        m_name = "Unknown";
    input.GetStringAttribute("pagelayout", m_pageLayout);
    input.GetBoolAttribute("kanban", m_kanban);
    input.GetEnumAttribute("zoomtype", boxview::kZoomTypeWords, m_zoomType);
    ReadDecimalAttribute(input, "zoomlevel", m_zoomLevel, INT_MIN, INT_MAX);
    ReadDecimalAttribute(input, "tracemode", m_tracemode, INT_MIN, INT_MAX);
    ReadDecimalAttribute(input, "tracelimitval", m_tracelimitval, INT_MIN, INT_MAX);
    ReadDecimalAttribute(input, "tracelimiton", m_tracelimiton, INT_MIN, INT_MAX);
    ReadDecimalAttribute(input, "tracecritical", m_tracecritical, INT_MIN, INT_MAX);
    ReadDecimalAttribute(input, "trace", m_trace, INT_MIN, INT_MAX);
    std::string selected;
    // The "trace" attribute has to be read before this, since its value decides whether the
    // selected tasks are looked for.
    if (m_trace != 0 && input.GetStringAttribute("traceselected", selected)) {
        std::vector<std::string> parts;
        SplitString(U',', selected, parts);
        TaskKey key = 0;
        // Empty and unreadable parts are skipped without giving up the rest: "5,,x,9" yields 5 and
        // 9.
        for (const std::string& part : parts)
            if (!part.empty() && ParseTaskKey(part, key))
                m_traceSelected.push_back(key);
    }
    input.GetEnumAttribute("displaymode", boxview::kDisplayModeWords, m_displayMode);
    input.GetBoolAttribute("outlinesymbols", m_outlineSymbols);
    input.GetEnumAttribute("outlinesymbolpos", kOutlineSymbolWords, m_outlineSymbolPos);
    ReadBoxViewAttributes(input, *this, BoxFlags());
    input.GetLengthAttribute("vspacing", m_vspacing);
    input.GetLengthAttribute("hspacing", m_hspacing);
    // The Kanban flag must be settled before this line, because it picks the table in which the
    // word is looked up.
    input.GetEnumAttribute("arrangement", ArrangementWords(m_kanban), m_arrangement);
}

int CNetworkViewStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    const int depth = input.GetDepth();
    if (depth == m_reading.endDepth + 1) {
        // "pos" and "grp" count only inside their own container, so elements of those names under
        // another child are passed over.
        if (m_reading.inPositions && name == "pos") {
            ReadPosition(input, *this);
        } else if (m_reading.inGroups && name == "grp") {
            auto group = std::make_unique<CGroup>(0, "");
            group->ReadXmlAttributes(input);
            m_groups.push_back(std::move(group));
        }
        return 0;
    }
    if (depth != m_reading.endDepth)
        return 0; // inside a child nobody reads
    if (name == "dependencies") {
        m_dependencyStyle.OnBegin(input);
    } else if (name == "positions") {
        m_reading.inPositions = true;
    } else if (name == "grps") {
        m_reading.inGroups = true;
        // The groups of this element replace those already held instead of adding to them.
        m_groups.clear();
    } else if (name == "groupspec") {
        m_groupSpec.OnBegin(input);
        // Remembered until the end tag, where it keeps ConvertLegacyGrouping from overwriting the
        // grouping read here.
        m_reading.groupSpecSeen = true;
    } else if (name == "item") {
        const std::string_view id = stylexml::ChildId(input);
        // An "item" whose id is neither of the two is ignored.
        if (id == kBoxIds[kSummaryBox])
            m_itemStyles[kSummaryBox].OnBegin(input);
        else if (id == kBoxIds[kTaskBox])
            m_itemStyles[kTaskBox].OnBegin(input);
    } else if (name == "grid") {
        if (stylexml::ChildId(input) == kBoxIds[kTaskBox])
            m_fieldGrids[kTaskBox].OnBegin(input);
    } else if (name == "border") {
        ReadBorderStyle(input, m_borderStyles);
    } else if (name == "seq") {
        TaskKey key = 0;
        const char* uid = input.FindAttribute("uid");
        // The card is taken only on a board, so "seq" elements in a network view have no effect.
        if (m_kanban && uid && ParseTaskKey(uid, key))
            m_cardSequence.push_back(key);
    } else if (name == "nd_diff") {
        // The overrides are kept as text and not interpreted here. The extractor is given the
        // start tag by hand, as the reader has already delivered it to this object.
        m_capture = std::make_unique<SOverrideCapture>();
        m_capture->stream.SetIndent(false);
        m_capture->extractor.OnBegin(input);
        m_capture->extractor.OnStartElement(input, name);
    } else if (name == "group") {
        m_groupStyle.OnBegin(input);
        m_reading.groupSeen = true;
    } else if (name == "timescale") {
        m_bandStyle.OnBegin(input);
    } else if (name == "annotation") {
        // The list owns the callout before reading begins, and the object stays at its address
        // even if the list grows.
        GetCallouts().push_back(std::make_unique<CAnnotation>(this, true));
        GetCallouts().back()->OnBegin(input);
    }
    return 0;
}

void CNetworkViewStyle::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    const int depth = input.GetDepth();
    // The end tag of a container comes at the same depth as the start of its entries, one below
    // the view's own.
    if (depth == m_reading.endDepth + 1 && (name == "positions" || name == "grps")) {
        m_reading.inPositions = m_reading.inGroups = false;
        return;
    }
    // The view is finished only at its own end tag and only while this object is the top handler;
    // popping at another moment would remove someone else's.
    if (depth != m_reading.endDepth || input.GetTopHandler() != this)
        return;
    input.PopHandler();
    // Cleared whatever the "group" element said.
    m_groupStyle.m_milestones = false;
    // This can be decided only now, because WriteXml puts the "groupspec" after the "group".
    if (m_reading.groupSeen && !m_reading.groupSpecSeen)
        ConvertLegacyGrouping();
    // The captured text is complete only at this point; it is moved into the style and the capture
    // is then freed.
    if (m_capture) {
        m_capture->text += '\n';
        SetOverrides(std::move(m_capture->text));
        m_capture.reset();
    }
    // Covers a view without a "grid" element, and the summary grid, which is not read from the
    // element: a grid without cells gets predefined layout 0.
    for (CGridStyle& grid : m_fieldGrids)
        if (grid.GetCellCount() == 0)
            grid.SetPredefinedLayout(0);
    m_reading = SReadState();
}

// The result is an independent grouping even when the old style did not group by fields; its mode
// is then MODE_NONE.
void CNetworkViewStyle::ConvertLegacyGrouping()
{
    const bool byFields = m_groupStyle.m_groupby == 1;
    m_groupSpec.SetMode(byFields ? CGroupSpec::MODE_GROUP : CGroupSpec::MODE_NONE);
    m_groupSpec.SetIndependent(true);
    // The old flag says hide and the new one says show, hence the negation.
    m_groupSpec.SetShowEmpty(!m_groupStyle.m_hideempty);
    if (byFields) {
        m_groupSpec.ClearGroupLevels();
        // Blank fields are skipped and later ones move up, so a field, a blank and another field
        // give two levels. Order and null name are taken from the same index as the field, which
        // keeps them together.
        for (std::size_t level = 0; level < 3; ++level) {
            if (m_groupStyle.m_fields[level] == FID_BLANK)
                continue;
            m_groupSpec.AddGroupLevel(static_cast<std::uint16_t>(m_groupStyle.m_fields[level]),
                                      static_cast<std::uint16_t>(m_groupStyle.m_orders[level]),
                                      m_groupStyle.m_nullnames[level]);
        }
    }
    // Groups read from "grps" are dropped as well, so none remain beside the converted grouping.
    m_groups.clear();
}
