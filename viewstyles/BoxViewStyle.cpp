/*
 * Sets up, resets and copies the settings that the box chart styles have in common, and picks the
 * grouping in effect. Override rebuilding, legend layout and print rendering are handed to
 * boxchart functions, which receive the style itself. Reset and copy name the shared members one
 * by one, so a new shared setting needs its own line in both.
 */
#include "viewstyles/BoxViewStyle.h"

#include "viewstyles/BoxChartItems.h"
#include "viewstyles/ChartDocument.h"

void CBoxViewStyle::InitNewView(int withLayout, int projectKind)
{
    // The reset has to come first: a ResetToDefaults that goes through ResetBoxSettings sets the
    // project kind to 0 and resets the grids, which would undo the steps below.
    ResetToDefaults();
    m_projectKind = projectKind;
    m_groupSpec.Reset();
    if (projectKind == 1)
        SetActivityProjectGrouping(m_groupSpec);
    for (CGridStyle& grid : m_fieldGrids)
        grid.SetPredefinedLayout(withLayout ? 1 : 0);
    RebuildFontsAndFieldSets();
}

bool CBoxViewStyle::GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const
{
    return GetBoxIndicatorFields({m_hyperlinkSymbols, m_indicateNotes, m_indicateConstraint, m_indicateCompleted},
                                 hyperlink, notes, constraint, completed);
}

CGroupSpec& CBoxViewStyle::GetEffectiveGroupSpec(CChartDocument* document)
{
    // The result is a reference, so changes made through it land in this style or in the document,
    // depending on the branch taken.
    if (!document || m_groupSpec.IsIndependent())
        return m_groupSpec;
    return document->GetGroupSpec();
}

void CBoxViewStyle::ResetBoxSettings()
{
    SetOverrides({});
    FreeCopiedOverrides();
    FreeOverrideSnapshots();
    m_name.clear();
    m_pageLayout.clear();
    m_description.clear();
    m_bkcolor = 0xFFFFFF;
    m_htmlLink = 130;
    m_htmlTooltip = 16;
    m_htmlStatus = 16;
    m_zoomType = 0;
    m_zoomLevel = 100;
    m_projectKind = 0;
    for (CGridStyle& grid : m_fieldGrids)
        grid.Reset();
    m_orient = 0;
    m_borderPolicy = m_borderFillPolicy = m_borderShadowPolicy = 0;
    m_editField = FID_NAME;
    m_progress = false;
    m_hyperlinkSymbols = m_indicateNotes = m_indicateConstraint = m_indicateCompleted = false;
    m_codedNames = false;
    // The field sets are left empty here; InitNewView gets them back through
    // RebuildFontsAndFieldSets after its reset.
    for (CFieldSet& fields : m_fieldSets)
        fields.RemoveAll();
    for (CItemStyle& item : m_itemStyles)
        item.Reset();
    for (CBorderStyle& border : m_borderStyles)
        border.Reset();
    m_numbers = CNumberType();
    m_groupSpec.Reset();
}

void CBoxViewStyle::CopyBoxSettingsFrom(const CBoxViewStyle& source)
{
    // Field sets, m_numbers, the callout styles and the override text are not copied. A caller
    // that needs field sets matching the copied grids has to rebuild them.
    m_orient = source.m_orient;
    m_borderPolicy = source.m_borderPolicy;
    m_borderFillPolicy = source.m_borderFillPolicy;
    m_borderShadowPolicy = source.m_borderShadowPolicy;
    m_editField = source.m_editField;
    m_progress = source.m_progress;
    m_hyperlinkSymbols = source.m_hyperlinkSymbols;
    m_indicateNotes = source.m_indicateNotes;
    m_indicateConstraint = source.m_indicateConstraint;
    m_indicateCompleted = source.m_indicateCompleted;
    m_codedNames = source.m_codedNames;
    // Copied here although ResetBoxSettings leaves it alone, so a reset followed by a copy still
    // takes the source's value.
    m_outlineSymbolPos = source.m_outlineSymbolPos;
    m_projectKind = source.m_projectKind;
    m_name = source.m_name;
    m_pageLayout = source.m_pageLayout;
    m_description = source.m_description;
    m_bkcolor = source.m_bkcolor;
    m_htmlLink = source.m_htmlLink;
    m_htmlTooltip = source.m_htmlTooltip;
    m_htmlStatus = source.m_htmlStatus;
    m_zoomType = source.m_zoomType;
    m_zoomLevel = source.m_zoomLevel;
    for (int i = 0; i < 2; ++i) {
        m_fieldGrids[i].CopyFrom(&source.m_fieldGrids[i]);
        m_itemStyles[i].CopyFrom(&source.m_itemStyles[i]);
    }
    for (std::size_t c = 0; c < m_borderStyles.size(); ++c)
        m_borderStyles[c].CopyFrom(&source.m_borderStyles[c]);
    m_groupSpec.CopyFrom(&source.m_groupSpec);
}

bool CBoxViewStyle::RebuildOverrideBlob(const CZEZadoCtrl& chart, CChartDocument& document)
{
    // The namespace qualifier is needed, since the plain name would find this member function and
    // hide the one in boxchart.
    return boxchart::RebuildOverrideBlob(*this, chart, document);
}

bool CBoxViewStyle::LayoutStyleLegend(tvplatform::IDrawingServices& drawing, tvplatform::DeviceContext& dc,
                                      bool beside, const std::string& title, ChartRect& rect,
                                      CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                                      bool allCategories)
{
    return boxchart::LayoutStyleLegend(*this, drawing, dc, beside, title, rect, document, unitsPerInch, settings,
                                       allCategories);
}

void CBoxViewStyle::RenderForPrint(tvplatform::IDrawingServices& drawing, bool beside, const std::string& title,
                                   ChartRect rect, tvplatform::DeviceContext& dc, int colourMode, int fontFlag,
                                   CChartDocument* document, int unitsPerInch, const SLegendSettings* settings,
                                   bool allCategories)
{
    boxchart::RenderForPrint(*this, drawing, beside, title, rect, dc, colourMode, fontFlag, document, unitsPerInch,
                             settings, allCategories);
}
