#include "viewstyles/WBSViewStyle.h"

#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "styles/Annotation.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/RowChildren.h"
#include "viewstyles/OverrideCapture.h"

#include <algorithm>
#include <new>

namespace {

// List modes of a summary's summary and task subtasks, by arrangement.
constexpr int kSummaryListModes[CWBSViewStyle::kArrangementCount] = {0, 0, 1, 0, 3};
constexpr int kTaskListModes[CWBSViewStyle::kArrangementCount] = {0, 1, 1, 3, 3};

constexpr int kIdField = FID_ID;

bool ValidArrangement(int arrangement) { return arrangement >= 0 && arrangement < CWBSViewStyle::kArrangementCount; }

} // namespace

CWBSViewStyle::CWBSViewStyle() { ResetToDefaults(); }

CWBSViewStyle::CWBSViewStyle(const CWBSViewStyle& source) : CChartViewStyle()
{
    ResetToDefaults();
    CopySettingsFrom(&source);
}

CWBSViewStyle::~CWBSViewStyle() = default;

CWBSViewStyle& CWBSViewStyle::operator=(const CWBSViewStyle& source)
{
    CopySettingsFrom(&source);
    return *this;
}

// ---- Settings ------------------------------------------------------------------------------------

void CWBSViewStyle::ResetToDefaults()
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
    m_outlineSymbolPos = 11;
    for (CFieldSet& fields : m_fieldSets)
        fields.RemoveAll();
    m_connector.Reset();
    for (CItemStyle& item : m_itemStyles)
        item.Reset();
    for (CBorderStyle& border : m_borderStyles)
        border.Reset();
    m_numbers = CNumberType();
    m_groupSpec.Reset();
    m_defaultArrangement = 0;
}

void CWBSViewStyle::CopySettingsFrom(const CWBSViewStyle* source)
{
    if (!TV_CHECK_IN("WBSViewStyle", source != nullptr && source != this))
        return;
    try {
        m_orient = source->m_orient;
        m_borderPolicy = source->m_borderPolicy;
        m_borderFillPolicy = source->m_borderFillPolicy;
        m_borderShadowPolicy = source->m_borderShadowPolicy;
        m_editField = source->m_editField;
        m_progress = source->m_progress;
        m_hyperlinkSymbols = source->m_hyperlinkSymbols;
        m_indicateNotes = source->m_indicateNotes;
        m_indicateConstraint = source->m_indicateConstraint;
        m_indicateCompleted = source->m_indicateCompleted;
        m_codedNames = source->m_codedNames;
        m_outlineSymbolPos = source->m_outlineSymbolPos;
        m_projectKind = source->m_projectKind;
        m_name = source->m_name;
        m_pageLayout = source->m_pageLayout;
        m_description = source->m_description;
        m_bkcolor = source->m_bkcolor;
        m_htmlLink = source->m_htmlLink;
        m_htmlTooltip = source->m_htmlTooltip;
        m_htmlStatus = source->m_htmlStatus;
        m_zoomType = source->m_zoomType;
        m_zoomLevel = source->m_zoomLevel;
        m_connector.CopyFrom(&source->m_connector);
        for (int i = 0; i < 2; ++i) {
            m_fieldGrids[i].CopyFrom(&source->m_fieldGrids[i]);
            m_itemStyles[i].CopyFrom(&source->m_itemStyles[i]);
        }
        for (std::size_t c = 0; c < m_borderStyles.size(); ++c)
            m_borderStyles[c].CopyFrom(&source->m_borderStyles[c]);
        m_groupSpec.CopyFrom(&source->m_groupSpec);
        RebuildFontsAndFieldSets();
        m_defaultArrangement = source->m_defaultArrangement;
    } catch (const std::bad_alloc&) {
        ResetToDefaults();
    }
}

void CWBSViewStyle::InitNewView(int withLayout, int projectKind)
{
    ResetToDefaults();
    m_projectKind = projectKind;
    m_groupSpec.Reset();
    if (projectKind == 1) {
        SetActivityProjectGrouping(m_groupSpec);
    }
    for (CGridStyle& grid : m_fieldGrids)
        grid.SetPredefinedLayout(withLayout ? 1 : 0);
    RebuildFontsAndFieldSets();
}

void CWBSViewStyle::RebuildFontsAndFieldSets()
{
    if (m_projectKind == 1) {
        if (m_groupSpec.m_mode == CGroupSpec::MODE_NONE)
            m_groupSpec.m_mode = CGroupSpec::MODE_OUTLINE;
        if (m_groupSpec.m_mode == CGroupSpec::MODE_OUTLINE && m_groupSpec.m_outlineField != 16 &&
            m_groupSpec.m_outlineField != FID_TEXT30) {
            m_groupSpec.m_outlineField = 16;
            m_groupSpec.SetOutlineBlankLabel("No INIT WBS");
        }
    }
    CollectBoxFields(kSummaryBox);
    CollectBoxFields(kTaskBox);
}

void CWBSViewStyle::CollectBoxFields(int kind)
{
    if (!TV_CHECK_IN("WBSViewStyle", kind == kSummaryBox || kind == kTaskBox))
        kind = kind == kSummaryBox ? kSummaryBox : kTaskBox;
    m_fieldSets[kind].RemoveAll();
    m_fieldGrids[kind].AddFieldsToFieldSet(m_fieldSets[kind], true, m_codedNames);
}

void CWBSViewStyle::CollectUsedFieldIds(std::vector<int>& fields)
{
    CollectGridAndGroupingFields(m_fieldGrids, m_groupSpec, fields);
}

void CWBSViewStyle::AdaptToActivityKind()
{
    if (m_projectKind != 1)
        return;
    for (int* policy : {&m_borderPolicy, &m_borderFillPolicy, &m_borderShadowPolicy})
        if (*policy == 1)
            *policy = 0;
    for (CGridStyle& grid : m_fieldGrids) {
        for (int cell = 0; cell < grid.GetCellCount(); ++cell) {
            CCellStyle& style = grid.CellAt(cell);
            if (style.m_field == kIdField) {
                style.m_field = FID_TEXT30;
                style.m_label.clear();
            }
        }
    }
    RebuildFontsAndFieldSets();
}

bool CWBSViewStyle::GetIndicatorFields(int& hyperlink, int& notes, int& constraint, int& completed) const
{
    return GetBoxIndicatorFields({m_hyperlinkSymbols, m_indicateNotes, m_indicateConstraint, m_indicateCompleted},
                                 hyperlink, notes, constraint, completed);
}

CGroupSpec& CWBSViewStyle::GetEffectiveGroupSpec(CChartDocument* document)
{
    if (!document || m_groupSpec.m_independent)
        return m_groupSpec;
    return document->GetGroupSpec();
}

// ---- Arrangements --------------------------------------------------------------------------------

void CWBSViewStyle::SetItemArrangement(TaskKey key, int arrangement)
{
    if (arrangement == m_defaultArrangement)
        m_arrangements.Remove(key);
    else
        m_arrangements.Set(key, arrangement);
}

int CWBSViewStyle::GetItemArrangement(TaskKey key) const
{
    int arrangement = m_defaultArrangement;
    m_arrangements.Find(key, arrangement);
    return arrangement;
}

void CWBSViewStyle::SetDefaultArrangement(int arrangement, std::vector<TaskKey>& removedKeys)
{
    removedKeys.clear();
    m_arrangements.RemoveEqual(arrangement, removedKeys);
    m_defaultArrangement = arrangement;
}

int CWBSViewStyle::SummaryListMode(int arrangement)
{
    return ValidArrangement(arrangement) ? kSummaryListModes[arrangement] : 0;
}

int CWBSViewStyle::TaskListMode(int arrangement) { return ValidArrangement(arrangement) ? kTaskListModes[arrangement] : 0; }

int CWBSViewStyle::ArrangementFromListModes(int summaryMode, int taskMode)
{
    switch (summaryMode) {
    case 0: return taskMode == 1 || taskMode == 3 ? taskMode : 0;
    case 1: return taskMode == 1 ? 2 : 0;
    case 3: return taskMode == 3 ? 4 : 0;
    default: return 0;
    }
}

int CWBSViewStyle::GetChildListMode(bool summaryBox, TaskKey parentKey) const
{
    const int arrangement = GetItemArrangement(parentKey);
    return summaryBox ? SummaryListMode(arrangement) : TaskListMode(arrangement);
}

void CWBSViewStyle::ConvertLegacyArrangements(CChartDocument& document)
{
    if (m_pendingListModes.IsEmpty())
        return;
    const CProjectRecords& records = document.GetRecords();
    const CRowChildren rows(document);
    TaskKey key = 0;
    int mode = 0;
    while (m_pendingListModes.Front(key, mode)) {
        const int parent = rows.ParentOf(records.FindRowOfTaskKey(key));
        if (parent < 0) {
            m_pendingListModes.PopFront();
            continue;
        }
        const int before = m_pendingListModes.GetCount();
        int summaryMode = SummaryListMode(m_defaultArrangement);
        int taskMode = TaskListMode(m_defaultArrangement);
        for (const int child : rows.Of(parent)) {
            int childMode = 0;
            if (!m_pendingListModes.Take(records.GetRowTaskKey(child), childMode))
                continue;
            (records.GetRowFlag(child, FID_SUMMARY) ? summaryMode : taskMode) = childMode;
        }
        if (m_pendingListModes.GetCount() == before)
            m_pendingListModes.PopFront(); // the pair's row is not among its parent's children
        SetItemArrangement(records.GetRowTaskKey(parent), ArrangementFromListModes(summaryMode, taskMode));
    }
}
