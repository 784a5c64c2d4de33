/*
 * Holds the settings of a WBS view style and decides how each summary's subtasks are arranged. A
 * task has an arrangement entry only where it differs from the default, and a lookup without an
 * entry answers the default. Two tables turn an arrangement into the list modes of summary and
 * task boxes, and ArrangementFromListModes goes the other way. List modes read from older files
 * wait as pending pairs until a document is at hand, when ConvertLegacyArrangements folds them
 * into arrangements of the parents.
 */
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
// Read together with the table above: arrangement 2 gives both kinds mode 1, while arrangement 3
// gives summaries 0 and tasks 3.
constexpr int kTaskListModes[CWBSViewStyle::kArrangementCount] = {0, 1, 1, 3, 3};

constexpr int kIdField = FID_ID;

bool ValidArrangement(int arrangement) { return arrangement >= 0 && arrangement < CWBSViewStyle::kArrangementCount; }

} // namespace

// While a constructor runs, the virtual call resolves to this class's ResetToDefaults, even when a
// derived object is being built.
CWBSViewStyle::CWBSViewStyle() { ResetToDefaults(); }

CWBSViewStyle::CWBSViewStyle(const CWBSViewStyle& source) : CBoxViewStyle()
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
    ResetBoxSettings();
    // WriteXml leaves the attribute out at this value, so the two numbers must change together.
    m_outlineSymbolPos = 11;
    m_connector.Reset();
    m_defaultArrangement = 0;
}

void CWBSViewStyle::CopySettingsFrom(const CWBSViewStyle* source)
{
    if (!TV_CHECK_IN("WBSViewStyle", source != nullptr && source != this))
        return;
    try {
        CopyBoxSettingsFrom(*source);
        m_connector.CopyFrom(&source->m_connector);
        RebuildFontsAndFieldSets();
        m_defaultArrangement = source->m_defaultArrangement;
    } catch (const std::bad_alloc&) {
        // A copy that runs out of memory can stop between members, so the style returns to its
        // defaults instead of keeping a mix of two styles.
        ResetToDefaults();
    }
}

void CWBSViewStyle::RebuildFontsAndFieldSets()
{
    if (m_projectKind == 1) {
        if (m_groupSpec.GetMode() == CGroupSpec::MODE_NONE)
            m_groupSpec.SetMode(CGroupSpec::MODE_OUTLINE);
        // A mode set just above is tested here too, so a style that had no grouping also gets its
        // outline field checked. Fields 16 and FID_TEXT30 are both kept.
        if (m_groupSpec.GetMode() == CGroupSpec::MODE_OUTLINE && m_groupSpec.GetOutlineField() != 16 &&
            m_groupSpec.GetOutlineField() != FID_TEXT30) {
            m_groupSpec.SetOutlineField(16);
            m_groupSpec.SetOutlineBlankLabel("No INIT WBS");
        }
    }
    CollectBoxFields(kSummaryBox);
    CollectBoxFields(kTaskBox);
}

void CWBSViewStyle::CollectBoxFields(int kind)
{
    // An unknown kind is treated as the task box, which keeps the array indexes below in range.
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
    // The rebuild comes last because the field sets are filled from the cells just changed.
    RebuildFontsAndFieldSets();
}

// ---- Arrangements --------------------------------------------------------------------------------

void CWBSViewStyle::SetItemArrangement(TaskKey key, int arrangement)
{
    // A task without an entry follows later changes of the default, so storing a value equal to
    // the default would pin the task to it.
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

// The tables in reverse: (0, 3) gives 3, (1, 1) gives 2 and (3, 3) gives 4. A pair no arrangement
// produces, such as (1, 3), gives 0.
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
    // Every pass takes at least one pair off the list, so the loop ends even when rows are not
    // found.
    while (m_pendingListModes.Front(key, mode)) {
        const int parent = rows.ParentOf(records.FindRowOfTaskKey(key));
        if (parent < 0) {
            m_pendingListModes.PopFront();
            continue;
        }
        const int before = m_pendingListModes.GetCount();
        // A kind of child without a pending pair keeps the default's mode. With default 0 and one
        // task child of mode 1, the pair (0, 1) makes the parent arrangement 1. Where siblings of
        // one kind disagree, the last row wins.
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
