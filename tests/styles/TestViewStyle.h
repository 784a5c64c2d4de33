/*
 * Makes the abstract view style usable in tests: it supplies the container and entry names of the
 * override text, while the hooks for fonts, field ids and XML do nothing.
 */
#pragma once

#include "styles/BaseViewStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"

// A view style with the WBS chart's override names and nothing else of its own.
class CTestViewStyle : public CBaseViewStyle
{
public:
    std::string_view GetOverrideContainerName() const override { return "wbs_diff"; }
    std::string_view GetOverrideItemName() const override { return "treediff"; }
    int GetViewKindId() const override { return 0; }
    bool GetShowProjectSummary() const override { return m_showSummary; }
    void SetShowProjectSummary(bool show) override { m_showSummary = show; }
    // The first argument is ignored; the kind goes into a field inherited from the base class.
    void InitNewView(int, int projectKind) override { m_projectKind = projectKind; }
    void RebuildFontsAndFieldSets() override {}
    void CollectUsedFieldIds(std::vector<int>&) override {}
    void WriteXml(CXMLOutputStream&, const char*, bool, bool) override {}
    const CConnectorStyle& GetCalloutConnectorStyle() const override { return m_calloutConnector; }
    const CItemStyle& GetCalloutItemStyle() const override { return m_calloutItem; }

    bool m_showSummary = false;
    // The callout getters return references to these two members, valid as long as the style
    // lives.
    CConnectorStyle m_calloutConnector;
    CItemStyle m_calloutItem;
};
