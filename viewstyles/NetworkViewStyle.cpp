/*
 * Gives a network style its defaults, copies settings between styles and passes changed task keys
 * on to the parts that hold them. Construction and a copy that runs out of memory both end in
 * ResetToDefaults. CopySettingsFrom serves the copy constructor and the assignment, and finishes
 * by rebuilding the field sets from the field grids. RenumberOverrides works through callouts,
 * grouping and positions before the base class handles the override text.
 */
#include "viewstyles/NetworkViewStyle.h"

#include "platform/LogTarget.h"
#include "styles/Annotation.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/OverrideCapture.h"
#include "viewstyles/NetworkPositions.h"

#include <new>

// A virtual call made in a constructor runs this class's version, even when a derived object is
// being built.
CNetworkViewStyle::CNetworkViewStyle() { ResetToDefaults(); }

// The base is default-constructed, not copied, and CopySettingsFrom leaves out the lock, card
// order and layout state. A copy therefore starts unlocked, with no card order and no stored
// positions.
CNetworkViewStyle::CNetworkViewStyle(const CNetworkViewStyle& source) : CBoxViewStyle()
{
    ResetToDefaults();
    CopySettingsFrom(&source);
}

CNetworkViewStyle::~CNetworkViewStyle() = default;

// Assigning a style to itself trips the check in CopySettingsFrom and changes nothing.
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
    ResetBoxSettings();
    m_outlineSymbols = true;
    m_outlineSymbolPos = 10;
    m_vspacing = m_hspacing = 144;
    // This test has to run before the arrangement is set to 0, or the old value would be lost and
    // the card order would stay.
    if (m_kanban && m_arrangement != 0)
        m_cardSequence.clear();
    m_arrangement = 0;
    m_bandStyle.ResetDefaults();
    m_groupStyle.ResetDefaults();
    m_dependencyStyle.ResetDefaults();
    m_tracemode = 2;
    m_tracelimitval = 1;
    m_tracecritical = 0;
    m_tracelimiton = 0;
    m_trace = 0;
    m_traceRecompute = 1;
}

void CNetworkViewStyle::CopySettingsFrom(const CNetworkViewStyle* source)
{
    if (!TV_CHECK_IN("NetworkViewStyle", source != nullptr && source != this))
        return;
    try {
        // The Kanban flag is taken over first because the card-order test below reads it.
        m_kanban = source->m_kanban;
        CopyBoxSettingsFrom(*source);
        m_outlineSymbols = source->m_outlineSymbols;
        m_bandStyle.CopyFrom(&source->m_bandStyle);
        m_groupStyle.CopyFrom(&source->m_groupStyle);
        m_dependencyStyle.CopyFrom(&source->m_dependencyStyle);
        m_vspacing = source->m_vspacing;
        m_hspacing = source->m_hspacing;
        // The card order belongs to one arrangement. A board at 2 that copies from a style at 0
        // loses its cards; copying from another at 2 keeps them.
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
        RebuildFontsAndFieldSets();
    } catch (const std::bad_alloc&) {
        // A copy broken off midway would mix two styles, so the defaults replace it and the caller
        // sees no exception from the copy. The Kanban flag keeps the copied value, as the reset
        // does not touch it.
        ResetToDefaults();
    }
}

void CNetworkViewStyle::InitNewView(int withLayout, int projectKind)
{
    CBoxViewStyle::InitNewView(withLayout, projectKind);
    if (m_kanban) {
        // Set after the base call, so the board's values stand over whatever that call put there.
        m_bandStyle.m_show = true;
        m_bandStyle.m_field = FID_PERCENT_COMPLETE;
        m_bandStyle.m_kanbantextfield = FID_TEXT1;
        m_bandStyle.m_count = 3;
        m_bandStyle.m_range = true;
        m_bandStyle.m_format = 0;
    }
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
    // Emptied first, since fields of an earlier grid would otherwise stay in the set.
    m_fieldSets[kind].RemoveAll();
    m_fieldGrids[kind].AddFieldsToFieldSet(m_fieldSets[kind], true, m_codedNames);
}

void CNetworkViewStyle::CollectUsedFieldIds(std::vector<int>& fields)
{
    CollectGridAndGroupingFields(m_fieldGrids, m_groupSpec, fields);
    if (m_bandStyle.m_show)
        AddFieldOnce(fields, m_bandStyle.m_field);
    // The field counts only while m_hidden is set, just as the band's field counts only while the
    // bands show.
    if (m_dependencyStyle.m_hidden)
        AddFieldOnce(fields, m_dependencyStyle.m_hiddenField);
}

// ---- Override text -------------------------------------------------------------------------------

bool CNetworkViewStyle::ReplicateOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    if (m_groupSpec.IsIndependent())
        m_groupSpec.AddRemappedTaskKeys(oldIds, newIds);
    return CBaseViewStyle::ReplicateOverrides(oldIds, newIds);
}

bool CNetworkViewStyle::RenumberOverrides(const std::vector<TaskKey>& oldIds, const std::vector<TaskKey>& newIds)
{
    TV_CHECK_IN("NetworkViewStyle", oldIds.size() == newIds.size());
    for (const auto& callout : GetCallouts())
        callout->RenumberLinks(oldIds, newIds);
    if (m_groupSpec.IsIndependent())
        m_groupSpec.ReplaceTaskKeys(oldIds, newIds);
    RenumberPositions(*this, oldIds, newIds);
    // The returned value is the base class's alone; the steps before it do not affect it.
    return CBaseViewStyle::RenumberOverrides(oldIds, newIds);
}
