/*
 * Writes a WBS view style as a wbs_view element and reads it back through the input's handler
 * callbacks. Writing can leave out values that stand at their defaults. Reading starts in OnBegin,
 * which puts the style on the handler stack; OnStartElement then hands each known child to the
 * member that reads it, and OnEndElement takes the style off the stack, stores the captured
 * override text and fills in what the element did not give. Until then a default arrangement of -1
 * marks an element without one.
 */
#include "viewstyles/WBSViewStyle.h"

#include "xml/XMLOutput.h"
#include "values/LogStream.h"
#include "values/TextHelpers.h"
#include "styles/Annotation.h"
#include "styles/StyleXmlObject.h"
#include "viewstyles/ViewXmlReaders.h"
#include "viewstyles/OverrideCapture.h"

#include <span>
#include <sstream>

namespace {

// A word's index is the position it stands for, from none at 0 through lefttop at 1 to
// bottomcenter at 11, so a new order would change the word written for a position.
constexpr const char* kOutlineSymbolWords[] = {"none",     "lefttop",    "leftcenter",   "leftbottom", "righttop",
                                               "rightcenter", "rightbottom", "topleft",   "topcenter",  "topright",
                                               "bottomleft",  "bottomcenter", "bottomright"};

// Indexed by box kind; WriteXml writes these ids and BoxKindOfId looks them up again.
constexpr const char* kBoxIds[2] = {"summary", "task"};

// A whole decimal number; the value stays for other text.
void ReadDecimal(CXMLInputStream& input, std::string_view name, int& value)
{
    const char* text = input.FindAttribute(name);
    if (!text)
        return;
    const std::string word(text);
    int parsed = 0;
    // Text without a digit, such as an empty attribute, is turned away before ParseInteger sees
    // it.
    if (word.find_first_of("0123456789") != std::string::npos && ParseInteger(word, parsed))
        value = parsed;
}


// The box kind an "item" or "grid" child names; -1 for another id.
int BoxKindOfId(std::string_view id)
{
    for (int kind = 0; kind < 2; ++kind)
        if (id == kBoxIds[kind])
            return kind;
    return -1;
}

} // namespace

void CWBSViewStyle::WriteXml(CXMLOutputStream& stream, const char* name, bool withContents, bool allValues)
{
    const bool all = allValues;
    stream.BeginElement("wbs_view");
    if (name)
        stream.WriteAttribute("id", name);
    if (all || !m_pageLayout.empty())
        stream.WriteAttribute("pagelayout", m_pageLayout);
    // Written even at its default value, because a reader that finds no defaultarrange derives the
    // arrangement from the items' list modes instead.
    stylexml::WriteKeyword(stream, "defaultarrange", stylekw::kArrangements, m_defaultArrangement);
    if (all || m_zoomType != 0)
        stylexml::WriteKeyword(stream, "zoomtype", boxview::kZoomTypeWords, m_zoomType);
    if (all || m_zoomLevel != 100)
        stream.WriteIntAttribute("zoomlevel", m_zoomLevel);
    WriteBoxPolicyAttributes(stream, BoxFlags(), all);
    if (all || m_outlineSymbolPos != 11)
        stylexml::WriteKeyword(stream, "outlinesymbolpos", kOutlineSymbolWords, m_outlineSymbolPos);
    WriteBoxViewAttributes(stream, *this, BoxFlags(), all);
    if (withContents && (all || m_displayMode != 0))
        stylexml::WriteKeyword(stream, "displaymode", boxview::kDisplayModeWords, m_displayMode);
    stream.CloseStartTag();

    const CConnectorStyle defaultConnector;
    m_connector.WriteXml(stream, all ? nullptr : &defaultConnector);
    // Older readers learn the default arrangement from the item styles' list modes.
    const CItemStyle defaultItem;
    const int arrangedModes[2] = {SummaryListMode(m_defaultArrangement), TaskListMode(m_defaultArrangement)};
    for (int kind = 0; kind < 2; ++kind) {
        // The arrangement's mode stands in the item style only during the write and is then set
        // back, so writing leaves the style as it was. For arrangement 3 the summary item gets 0
        // and the task item 3.
        const int own = m_itemStyles[kind].m_listmode;
        m_itemStyles[kind].m_listmode = arrangedModes[kind];
        m_itemStyles[kind].WriteXml(stream, kBoxIds[kind], all ? nullptr : &defaultItem);
        m_itemStyles[kind].m_listmode = own;
    }
    WriteBorderStyles(stream, m_borderStyles, all);
    for (int kind = 0; kind < 2; ++kind)
        m_fieldGrids[kind].WriteXml(stream, kBoxIds[kind], all);
    m_groupSpec.WriteXML(stream, withContents, allValues);
    if (withContents) {
        for (const auto& callout : GetCallouts())
            callout->WriteXml(stream);
        WriteStoredOverrides(stream, GetOverrides(), "WBS");
    }
    stream.EndElement("wbs_view");
}

void CWBSViewStyle::OnBegin(CXMLInputStream& input)
{
    // The start tag of a direct child and the end tag of wbs_view are both met at this depth, so
    // the two handlers below compare against it.
    m_readEndDepth = input.GetDepth() + 1;
    input.PushHandler(*this);
    if (!input.GetStringAttribute("id", m_name))
        m_name = "Unknown";
    m_defaultArrangement = -1;
    input.GetEnumAttribute("defaultarrange", stylekw::kArrangements, m_defaultArrangement);
    input.GetStringAttribute("pagelayout", m_pageLayout);
    input.GetEnumAttribute("zoomtype", boxview::kZoomTypeWords, m_zoomType);
    ReadDecimal(input, "zoomlevel", m_zoomLevel);
    input.GetEnumAttribute("outlinesymbolpos", kOutlineSymbolWords, m_outlineSymbolPos);
    // Read after the position, so that a false here overrides it with 0; a true changes nothing.
    bool symbols = true;
    if (input.GetBoolAttribute("outlinesymbols", symbols) && !symbols)
        m_outlineSymbolPos = 0;
    input.GetEnumAttribute("displaymode", boxview::kDisplayModeWords, m_displayMode);
    ReadBoxViewAttributes(input, *this, BoxFlags());
}

int CWBSViewStyle::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (input.GetDepth() != m_readEndDepth)
        return 0; // inside a child nobody reads
    if (name == "groupspec") {
        m_groupSpec.OnBegin(input);
    } else if (name == "connector") {
        m_connector.OnBegin(input);
    } else if (name == "item" || name == "grid") {
        const int kind = BoxKindOfId(stylexml::ChildId(input));
        if (kind >= 0 && name == "item")
            m_itemStyles[kind].OnBegin(input);
        else if (kind >= 0)
            m_fieldGrids[kind].OnBegin(input);
    } else if (name == "border") {
        ReadBorderStyle(input, m_borderStyles);
    } else if (name == "annotation") {
        GetCallouts().push_back(std::make_unique<CAnnotation>(this, true));
        GetCallouts().back()->OnBegin(input);
    } else if (name == "wbs_diff") {
        // Pairs left from an earlier read must not mix with those of this element.
        m_pendingListModes.Clear();
        m_capture = std::make_unique<SOverrideCapture>();
        m_capture->stream.SetIndent(false);
        // The list modes in the override text count only when OnBegin found no default
        // arrangement, so its attributes have to be read before this child.
        m_capture->extractor.m_collectListModes = m_defaultArrangement == -1;
        m_capture->extractor.OnBegin(input);
        // The start tag has already been delivered to this handler, so it is passed on to the
        // extractor by hand.
        m_capture->extractor.OnStartElement(input, name);
    }
    return 0;
}

void CWBSViewStyle::OnEndElement(CXMLInputStream& input, std::string_view)
{
    // The second test ignores an end tag that arrives while another handler is on top of the
    // stack.
    if (input.GetDepth() != m_readEndDepth || input.GetTopHandler() != this)
        return;
    m_readEndDepth = -1;
    // This waits for the end tag because the item children carry the modes: summary 0 and task 1,
    // for example, give arrangement 1.
    if (m_defaultArrangement == -1)
        m_defaultArrangement = ArrangementFromListModes(m_itemStyles[kSummaryBox].m_listmode, m_itemStyles[kTaskBox].m_listmode);
    input.PopHandler();
    if (m_capture) {
        // The ids and modes wait here as pairs, since turning them into arrangements needs a
        // document's rows.
        m_pendingListModes.Assign(m_capture->extractor.m_ids, m_capture->extractor.m_listModes);
        m_capture->text += '\n';
        SetOverrides(std::move(m_capture->text));
        m_capture.reset();
    }
    // A grid that has no cells after the read gets predefined layout 0, so neither box kind is
    // left without a layout.
    for (CGridStyle& grid : m_fieldGrids)
        if (grid.GetCellCount() == 0)
            grid.SetPredefinedLayout(0);
}
