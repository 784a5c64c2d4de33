#pragma once

#include "platform/Window.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "values/TaskKey.h"

#include "vandrel/ChartProtocol.h"

#include <string>
#include <unordered_set>
#include <vector>

// Applies a per-task override text to the items of a chart window: each entry's "connector",
// "item" and "border" are read on top of what the entry's item already shows and sent back
// at the entry's end, so values absent from the override keep the item's (its category's).
// The owner parses the text into it (it is the parse's only handler) and afterwards reads
// the ids that had no item.
class CStyleDifference : public CXMLObject
{
public:
    CStyleDifference(tvplatform::WindowHandle chart, std::string_view container, std::string_view entry,
                     std::string_view idAttribute);
    ~CStyleDifference() override;

    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // The chart item of the entry being read: here the id itself; 0 without an id.
    virtual ChartItemHandle MapIdToItem(CXMLInputStream& input);

    // Ids whose entries found no chart item, each once, in the order met.
    const std::vector<TaskKey>& GetMissingIds() const { return m_missingIds; }
    // The items whose entries sent them a connector, item or border, in the order met (an item
    // named twice is there twice): what a caller measures again after the text was applied.
    const std::vector<ChartItemHandle>& GetAppliedItems() const { return m_appliedItems; }

protected:
    // The entry's id; false when missing or no number.
    bool ReadId(CXMLInputStream& input, TaskKey& id) const;
    void AddMissingId(TaskKey id);

    tvplatform::WindowHandle m_chart;
    std::string m_container;
    std::string m_entry;
    std::string m_idAttribute;

private:
    CConnectorStyle m_connector;
    CItemStyle m_itemStyle;
    CBorderStyle m_border;
    ChartItemHandle m_item = 0;
    bool m_connectorChanged = false;
    bool m_itemChanged = false;
    bool m_borderChanged = false;
    int m_entryEndDepth = -1; // the reader's depth at the current entry's end tag
    std::vector<TaskKey> m_missingIds;
    std::unordered_set<TaskKey> m_missingSet;
    std::vector<ChartItemHandle> m_appliedItems;
};
