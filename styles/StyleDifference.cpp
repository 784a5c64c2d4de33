/*
 * Drives the application of an override text from the parser's start and end callbacks. An entry's
 * start finds the chart item and clears the change flags; each style child then loads the item's
 * present style and reads its attributes over it; the entry's end sends the changed styles to the
 * chart. The current item and the expected end depth carry this state between callbacks, so one
 * object follows one entry at a time.
 */
#include "styles/StyleDifference.h"

#include "styles/ChartStyleTransfer.h"
#include "styles/StyleFilter.h"

CStyleDifference::CStyleDifference(tvplatform::WindowHandle chart, std::string_view container, std::string_view entry,
                                   std::string_view idAttribute)
    : m_chart(chart), m_container(container), m_entry(entry), m_idAttribute(idAttribute)
{
}

CStyleDifference::~CStyleDifference() = default;

bool CStyleDifference::ReadId(CXMLInputStream& input, TaskKey& id) const
{
    const char* text = input.FindAttribute(m_idAttribute);
    return text && ParseOverrideId(text, id);
}

void CStyleDifference::AddMissingId(TaskKey id)
{
    // The set answers whether the id is new, while the vector keeps the order met; ids 4, 9, 4
    // leave 4, 9.
    if (m_missingSet.insert(id).second)
        m_missingIds.push_back(id);
}

ChartItemHandle CStyleDifference::MapIdToItem(CXMLInputStream& input)
{
    TaskKey id = 0;
    return ReadId(input, id) ? static_cast<ChartItemHandle>(id) : 0;
}

int CStyleDifference::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (name == m_container)
        return 0;
    if (name == m_entry) {
        // The style members are reused from entry to entry, so the flags alone tell which of them
        // belong to this one.
        m_connectorChanged = m_itemChanged = m_borderChanged = false;
        m_item = MapIdToItem(input);
        // The end tag is reported one level deeper than the start tag, hence the added 1;
        // OnEndElement compares against this value.
        m_entryEndDepth = input.GetDepth() + 1;
        return 0;
    }
    // Outside an entry, or in one that has no item, style elements are ignored, since there is
    // nothing to take the starting values from.
    if (m_entryEndDepth < 0 || m_item == 0)
        return 0;
    if (name == "connector") {
        // The item's style must be loaded before OnBegin reads the attributes; in the other order
        // the loaded values would replace the override's.
        ReadConnectorStyleFromItem(m_chart, m_connector, m_item);
        m_connector.OnBegin(input);
        m_connectorChanged = true;
    } else if (name == "item") {
        ReadItemStyleFromItem(m_item, m_chart, m_itemStyle);
        m_itemStyle.OnBegin(input);
        m_itemChanged = true;
    } else if (name == "border") {
        ReadBorderStyleFromItem(m_border, m_item, m_chart);
        m_border.OnBegin(input);
        m_borderChanged = true;
    }
    return 0;
}

void CStyleDifference::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // The depth test keeps an element of the same name on another level from ending the entry
    // early.
    if (name != m_entry || input.GetDepth() != m_entryEndDepth)
        return;
    m_entryEndDepth = -1;
    if (m_item != 0) {
        if (m_borderChanged)
            ApplyBorderStyleToItem(m_chart, m_item, m_border);
        if (m_connectorChanged)
            ApplyConnectorStyleToItem(m_item, m_chart, m_connector);
        if (m_itemChanged)
            ApplyItemStyleToItem(m_itemStyle, m_item, m_chart);
        if (m_borderChanged || m_connectorChanged || m_itemChanged)
            m_appliedItems.push_back(m_item);
    }
    // Cleared so that nothing after this end tag can reach the finished entry's item.
    m_item = 0;
}
