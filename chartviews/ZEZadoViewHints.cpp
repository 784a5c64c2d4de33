// The update hints both chart views handle alike: the commit, regrouping and independent-grouping
// steps around a rebuild, navigation, the end of an edit and the queries about rows.
#include "chartviews/ZEZadoView.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "viewstyles/BoxViewStyle.h"

#include <cstdint>

// True for the queries and for the selection, expansion and navigation hints; the commit,
// regrouping and end-of-edit codes, like unknown ones other than 34, give false. A new hint that
// must leave the clicked item alone has to be listed here.
bool CZEZadoView::KeepsClickedItem(int code)
{
    switch (code) {
    case HINT_QUERY_ITEM_COUNT:
    case HINT_QUERY_CURRENT_TASK:
    case HINT_SELECT_TASK:
    case HINT_EXPAND_TASK:
    case HINT_NEXT_TASK:
    case HINT_PREVIOUS_TASK:
    case HINT_QUERY_SELECTED_ROWS:
    case HINT_QUERY_DISPLAY_ORDER:
    case HINT_QUERY_TASK_BOX_STYLE:
    case HINT_QUERY_COLUMNS:
        return true;
    default:
        // 34, a query number no sender uses, is kept with them: a stray one leaves the press.
        return code == 34;
    }
}

const CUpdateHintTable<CZEZadoView>& CZEZadoView::SharedHintTable()
{
    // Built once, on the first call, and shared by every view: the entries are member pointers and
    // hold no view's state. A null entry gives the code no handler of its own here.
    static const CUpdateHintTable<CZEZadoView> table{
        {HINT_COMMIT_EDIT, &CZEZadoView::HintCommitEdit},
        {HINT_PAGE_SETTINGS_CHANGED, nullptr}, // page display comes with printing
        {HINT_REGROUP, &CZEZadoView::HintRegroup},
        {HINT_NEXT_TASK, &CZEZadoView::HintNextTask},
        {HINT_PREVIOUS_TASK, &CZEZadoView::HintPreviousTask},
        {HINT_INDEPENDENT_GROUPING, &CZEZadoView::HintIndependentGrouping},
        {HINT_QUERY_SELECTED_ROWS, &CZEZadoView::HintQuerySelectedRows},
        {HINT_QUERY_DISPLAY_ORDER, &CZEZadoView::HintQueryDisplayOrder},
        {HINT_QUERY_TASK_BOX_STYLE, &CZEZadoView::HintQueryTaskBoxStyle},
        {HINT_QUERY_COLUMNS, nullptr}, // the task sheet's question
        {HINT_END_EDIT, &CZEZadoView::HintEndEdit},
    };
    return table;
}

void CZEZadoView::KeepBoxFormats()
{
    // Works from the chart as it stands, so the handlers below call it before RebuildChart
    // replaces what the chart shows.
    GetBoxViewStyle()->RebuildOverrideBlob(m_chart, m_document);
}

void CZEZadoView::HintCommitEdit(CProjectUpdateHint*)
{
    // The edit ends first, so the formats and the chart state are not taken while an editor is
    // still open.
    EndInPlaceEdit();
    KeepBoxFormats();
    SaveChartState();
}

void CZEZadoView::HintRegroup(CProjectUpdateHint* hint)
{
    KeepBoxFormats();
    SaveChartState();
    // Cleared between saving and rebuilding: the saved state may still draw on the current item,
    // while the rebuild starts without a handle from the old chart.
    m_currentItem = 0;
    RebuildChart(hint);
}

void CZEZadoView::HintIndependentGrouping(CProjectUpdateHint* hint)
{
    CBoxViewStyle& style = *GetBoxViewStyle();
    // Formats and state are kept before the flag changes, so they belong to the grouping the chart
    // still shows. A null hint leaves the flag as it is but still marks the style changed and
    // rebuilds.
    KeepBoxFormats();
    SaveChartState();
    // The action's flag travels in the last field.
    if (hint)
        style.m_groupSpec.SetIndependent(hint->m_result != 0);
    style.m_changed = 1;
    RebuildChart(hint);
}

void CZEZadoView::HintNextTask(CProjectUpdateHint*) { SelectNextDisplayedItem(); }

void CZEZadoView::HintPreviousTask(CProjectUpdateHint*) { SelectAdjacentItem(1); }

void CZEZadoView::HintEndEdit(CProjectUpdateHint*) { EndInPlaceEdit(); }

void CZEZadoView::HintQuerySelectedRows(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    hint->m_ids.clear();
    // Marked items are walked from 20 and continued with 21. The current item stands in only when
    // nothing is marked: marked items of rows 4, -1 and 7 give 4 and 7, while a lone current item
    // of row 3 gives 3. If items are marked but none has a row, the list stays empty.
    ChartItemHandle marked = m_chart.GetNextItem(20, 0);
    if (!marked && RowOfItem(m_currentItem) >= 0)
        hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(m_currentItem)));
    for (; marked; marked = m_chart.GetNextItem(21, marked))
        if (RowOfItem(marked) >= 0)
            hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(marked)));
}

void CZEZadoView::HintQueryDisplayOrder(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    hint->m_ids.clear();
    // Items without a row are left out, since -1 cast to unsigned would become a huge row number.
    for (ChartItemHandle item = m_chart.GetNextItem(5, 0); item; item = m_chart.GetNextItem(16, item))
        if (RowOfItem(item) >= 0)
            hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(item)));
    // The current item is reported as a row, not as a position in the list just filled; -1 means
    // there is none.
    hint->m_result = m_currentItem ? RowOfItem(m_currentItem) : -1;
}

void CZEZadoView::HintQueryTaskBoxStyle(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    const ChartItemHandle item = ItemOfRow(hint->m_value);
    hint->m_result = item ? m_chart.GetItemStyle(item) : -1;
}
