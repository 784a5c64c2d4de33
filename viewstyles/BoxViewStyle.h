#pragma once

#include "fielddefs/FieldSet.h"
#include "fielddefs/GroupSpec.h"
#include "styles/BorderStyle.h"
#include "styles/ConnectorStyle.h"
#include "styles/ItemStyle.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "viewstyles/BoxViewStyleParts.h"
#include "viewstyles/ChartViewStyle.h"

#include <array>

// What the styles of the two box charts (the WBS chart; the network chart and Kanban board)
// hold and do alike: the two box kinds with their field sets and item styles, a border per
// style category with its three policies, the indicator and editing settings, an own grouping
// and the callouts' connector and box. Each style adds its own settings and reads and writes
// its own element.
class CBoxViewStyle : public CChartViewStyle
{
public:
    // Box kinds: the field grid, box style and item style of a box.
    enum BoxKind : int { kSummaryBox = 0, kTaskBox = 1 };

    // Every setting back to the style's default.
    virtual void ResetToDefaults() = 0;
    // Reset, the project kind and its grouping, the predefined box layouts (with a layout) or
    // empty grids, then the fonts and field sets.
    void InitNewView(int withLayout, int projectKind) override;
    bool GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const override;
    bool GetShowProjectSummary() const override { return m_groupSpec.GetProjectSummary(); }
    void SetShowProjectSummary(bool show) override { m_groupSpec.SetProjectSummary(show); }
    using CChartViewStyle::GetShowProjectSummary;
    using CChartViewStyle::SetShowProjectSummary;
    // The own grouping without a document or when it groups independently, else the document's.
    CGroupSpec& GetEffectiveGroupSpec(CChartDocument* document) override;
    const CConnectorStyle& GetCalloutConnectorStyle() const override { return m_calloutConnector; }
    const CItemStyle& GetCalloutItemStyle() const override { return m_calloutItem; }
    // The items' formats that differ from the style, as the style's override element.
    virtual void WriteOverridesFromChart(CChartDocument& document, CXMLOutputStream& stream,
                                         const CZEZadoCtrl& chart) = 0;
    // The override text := the items' formats, then the parked entries of tasks without a box.
    bool RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document);
    // The box-style legend of the categories the style's policies give (with a document and
    // not all categories: those in use).
    bool LayoutStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc, bool beside,
                           const std::string& title, ChartRect& rect, CChartDocument* document, int unitsPerInch,
                           const SLegendSettings* settings, bool allCategories) override;
    void RenderForPrint(tvplatform::IDrawingServices& drawing, bool beside, const std::string& title, ChartRect rect,
                        tvplatform::DeviceContext& dc, int colourMode, int fontFlag, CChartDocument* document,
                        int unitsPerInch, const SLegendSettings* settings, bool allCategories) override;

    // ---- Members both box charts keep -----------------------------------------------------
    int m_orient = 0;                 // 0 topbottom, 1 bottomtop, 2 leftright, 3 rightleft
    int m_borderPolicy = 0;           // style policy of a box's border category
    int m_borderFillPolicy = 0;       // ... of the category whose fill a box takes
    int m_borderShadowPolicy = 0;     // ... of the category whose shadow a box takes
    int m_editField = FID_NAME;       // field last edited in a box
    bool m_progress = false;          // progress marks on the boxes
    bool m_hyperlinkSymbols = false;  // indicator marks
    bool m_indicateNotes = false;
    bool m_indicateConstraint = false;
    bool m_indicateCompleted = false;
    bool m_codedNames = false;        // code fields shown through their value lists' descriptions
    int m_outlineSymbolPos = 0;       // where a box's outline symbol sits; each chart has its default
    CFieldSet m_fieldSets[2];         // summary boxes, task boxes
    CConnectorStyle m_connector;
    CItemStyle m_itemStyles[2];       // summary boxes, task boxes
    std::array<CBorderStyle, kStyleCategoryCount> m_borderStyles;
    CNumberType m_numbers;            // formats the spacing lengths the ribbon shows
    CGroupSpec m_groupSpec;           // the own grouping, used when independent
    CConnectorStyle m_calloutConnector;
    CItemStyle m_calloutItem;

protected:
    SBoxViewFlags BoxFlags()
    {
        return {m_codedNames, m_hyperlinkSymbols, m_indicateNotes, m_indicateConstraint, m_indicateCompleted,
                m_editField, m_borderPolicy, m_borderFillPolicy, m_borderShadowPolicy, m_orient, m_progress};
    }
    // The shared part of a reset: the override text, copy buffer and snapshots freed, the
    // names, colours, zoom, project kind, grids, box settings, borders and own grouping at
    // their defaults (the connector and the outline symbol's place are each chart's own).
    void ResetBoxSettings();
    // The shared settings of another style: the box settings, names, colours, zoom, project
    // kind, grids, item and border styles and the own grouping (not the connector).
    void CopyBoxSettingsFrom(const CBoxViewStyle& source);
};
