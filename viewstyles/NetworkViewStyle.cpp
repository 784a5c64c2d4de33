#include "viewstyles/NetworkViewStyle.h"

#include "platform/LogTarget.h"
#include "styles/Annotation.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/OverrideCapture.h"
#include "viewstyles/NetworkPositions.h"

#include <new>

CNetworkViewStyle::CNetworkViewStyle() { ResetToDefaults(); }

CNetworkViewStyle::CNetworkViewStyle(const CNetworkViewStyle& source) : CChartViewStyle()
{
    ResetToDefaults();
    CopySettingsFrom(&source);
}

CNetworkViewStyle::~CNetworkViewStyle() = default;

CNetworkViewStyle& CNetworkViewStyle::operator=(const CNetworkViewStyle& source)
{
    CopySettingsFrom(&source);
    return *this;
}

// ---- Settings ------------------------------------------------------------------------------------

void CNetworkViewStyle::ResetToDefaults()
{
    m_newTaskAnchor = m_referenceTaskAnchor = m_chainAnchor = -1;
    m_locked = false;
    SetOverrides({});
    FreeCopiedOverrides();
    FreeOverrideSnapshots();
    m_orient = 0;
    m_progress = false;
    m_outlineSymbols = true;
    m_outlineSymbolPos = 10;
    m_codedNames = false;
    m_projectKind = 0;
    m_hyperlinkSymbols = m_indicateNotes = m_indicateConstraint = m_indicateCompleted = false;
    m_borderPolicy = m_borderFillPolicy = m_borderShadowPolicy = 0;
    m_editField = FID_NAME;
    m_bkcolor = 0xFFFFFF;
    m_vspacing = m_hspacing = 144;
    if (m_kanban && m_arrangement != 0)
        m_cardSequence.clear();
    m_arrangement = 0;
    m_zoomType = 0;
    m_zoomLevel = 100;
    m_name.clear();
    m_pageLayout.clear();
    m_description.clear();
    m_bandStyle.ResetDefaults();
    m_groupStyle.ResetDefaults();
    m_dependencyStyle.ResetDefaults();
    m_tracemode = 2;
    m_tracelimitval = 1;
    m_tracecritical = 0;
    m_tracelimiton = 0;
    m_trace = 0;
    m_traceRecompute = 1;
    for (CFieldSet& fields : m_fieldSets)
        fields.RemoveAll();
    for (CGridStyle& grid : m_fieldGrids)
        grid.Reset();
    for (CItemStyle& item : m_itemStyles)
        item.Reset();
    for (CBorderStyle& border : m_borderStyles)
        border.Reset();
    m_htmlLink = 130;
    m_htmlTooltip = 16;
    m_htmlStatus = 16;
    m_groupSpec.Reset();
    m_numbers = CNumberType();
}

void CNetworkViewStyle::CopySettingsFrom(const CNetworkViewStyle* source)
{
    if (!TV_CHECK_IN("NetworkViewStyle", source != nullptr && source != this))
        return;
    try {
        m_kanban = source->m_kanban;
        m_orient = source->m_orient;
        m_progress = source->m_progress;
        m_outlineSymbols = source->m_outlineSymbols;
        m_outlineSymbolPos = source->m_outlineSymbolPos;
        m_codedNames = source->m_codedNames;
        m_projectKind = source->m_projectKind;
        m_hyperlinkSymbols = source->m_hyperlinkSymbols;
        m_indicateNotes = source->m_indicateNotes;
        m_indicateConstraint = source->m_indicateConstraint;
        m_indicateCompleted = source->m_indicateCompleted;
        m_borderPolicy = source->m_borderPolicy;
        m_borderFillPolicy = source->m_borderFillPolicy;
        m_borderShadowPolicy = source->m_borderShadowPolicy;
        m_zoomType = source->m_zoomType;
        m_zoomLevel = source->m_zoomLevel;
        m_editField = source->m_editField;
        m_name = source->m_name;
        m_pageLayout = source->m_pageLayout;
        m_description = source->m_description;
        m_bkcolor = source->m_bkcolor;
        m_htmlLink = source->m_htmlLink;
        m_htmlTooltip = source->m_htmlTooltip;
        m_htmlStatus = source->m_htmlStatus;
        m_bandStyle.CopyFrom(&source->m_bandStyle);
        m_groupStyle.CopyFrom(&source->m_groupStyle);
        m_dependencyStyle.CopyFrom(&source->m_dependencyStyle);
        m_vspacing = source->m_vspacing;
        m_hspacing = source->m_hspacing;
        if (m_kanban && m_arrangement != source->m_arrangement)
            m_cardSequence.clear();
        m_arrangement = source->m_arrangement;
        m_tracemode = source->m_tracemode;
        m_tracelimitval = source->m_tracelimitval;
        m_trace = source->m_trace;
        m_tracelimiton = source->m_tracelimiton;
        m_tracecritical = source->m_tracecritical;
        m_traceRecompute = source->m_traceRecompute;
        m_traceSelected = source->m_traceSelected;
        for (int i = 0; i < 2; ++i) {
            m_fieldGrids[i].CopyFrom(&source->m_fieldGrids[i]);
            m_itemStyles[i].CopyFrom(&source->m_itemStyles[i]);
        }
        for (std::size_t c = 0; c < m_borderStyles.size(); ++c)
            m_borderStyles[c].CopyFrom(&source->m_borderStyles[c]);
        m_groupSpec.CopyFrom(&source->m_groupSpec);
        RebuildFontsAndFieldSets();
    } catch (const std::bad_alloc&) {
        ResetToDefaults();
    }
}

void CNetworkViewStyle::InitNewView(int withLayout, int projectKind)
{
    ResetToDefaults();
    m_projectKind = projectKind;
    m_groupSpec.Reset();
    if (projectKind == 1) {
        SetActivityProjectGrouping(m_groupSpec);
    }
    if (m_kanban) {
        m_bandStyle.m_show = true;
        m_bandStyle.m_field = FID_PERCENT_COMPLETE;
        m_bandStyle.m_kanbantextfield = FID_TEXT1;
        m_bandStyle.m_count = 3;
        m_bandStyle.m_range = true;
        m_bandStyle.m_format = 0;
    }
    for (CGridStyle& grid : m_fieldGrids)
        grid.SetPredefinedLayout(withLayout ? 1 : 0);
    RebuildFontsAndFieldSets();
}

void CNetworkViewStyle::RebuildFontsAndFieldSets()
{
    CollectBoxFields(kSummaryBox);
    CollectBoxFields(kTaskBox);
}

void CNetworkViewStyle::CollectBoxFields(int kind)
{
    if (!TV_CHECK_IN("NetworkViewStyle", kind == kSummaryBox || kind == kTaskBox))
        return;
    m_fieldSets[kind].RemoveAll();
    m_fieldGrids[kind].AddFieldsToFieldSet(m_fieldSets[kind], true, m_codedNames);
}

void CNetworkViewStyle::CollectUsedFieldIds(std::vector<int>& fields)
{
    CollectGridAndGroupingFields(m_fieldGrids, m_groupSpec, fields);
    if (m_bandStyle.m_show)
        AddFieldOnce(fields, m_bandStyle.m_field);
    if (m_dependencyStyle.m_hidden)
        AddFieldOnce(fields, m_dependencyStyle.m_hiddenField);
}

bool CNetworkViewStyle::GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const
{
    return GetBoxIndicatorFields({m_hyperlinkSymbols, m_indicateNotes, m_indicateConstraint, m_indicateCompleted},
                                 hyperlink, notes, constraint, completed);
}

CGroupSpec& CNetworkViewStyle::GetEffectiveGroupSpec(CChartDocument* document)
{
    if (!document || m_groupSpec.m_independent)
        return m_groupSpec;
    return document->GetGroupSpec();
}

// ---- Override text -------------------------------------------------------------------------------

bool CNetworkViewStyle::ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (m_groupSpec.m_independent)
        m_groupSpec.AddRemappedTaskKeys(oldIds, newIds);
    return CBaseViewStyle::ReplicateOverrides(oldIds, newIds);
}

bool CNetworkViewStyle::RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    TV_CHECK_IN("NetworkViewStyle", oldIds.size() == newIds.size());
    for (const auto& callout : GetCallouts())
        callout->RenumberLinks(oldIds, newIds);
    if (m_groupSpec.m_independent)
        m_groupSpec.ReplaceTaskKeys(oldIds, newIds);
    RenumberPositions(*this, oldIds, newIds);
    return CBaseViewStyle::RenumberOverrides(oldIds, newIds);
}
