// The network view's answers to the document's update hints: which hints rebuild the chart,
// which lay it out again or only redraw, and the queries it answers.
#include "network/ProjectNetworkView.h"

#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "network/NetworkLayoutCommands.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "styles/ChartStyleTransfer.h"
#include "netlayout/NetworkViewQueries.h"
#include "netlayout/NetworkGeometry.h"
#include "viewstyles/NetworkGroupList.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkViewStyle.h"
#include "chartviews/ChartViewWindow.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr const char* kSource = "ProjectNetworkView";

void Status(tvplatform::IUiServices& ui, const char* text)
{
    ui.SetStatusText(text);
}

// Codes after which the item under the last mouse press still names the same box.
bool KeepsClickedItemAfter(int code)
{
    switch (code) {
    case 23: case 26: case 27: case 28: case 29: case 30: case 33: case 34: case 37: case 38: case 39:
        return true;
    default:
        return false;
    }
}

void RemoveCollapsedKey(CGroupSpec& spec, std::uint32_t key)
{
    spec.m_collapsedKeys.erase(std::remove(spec.m_collapsedKeys.begin(), spec.m_collapsedKeys.end(), key),
                               spec.m_collapsedKeys.end());
}

} // namespace

void CProjectNetworkView::ApplyInsertAnchors(CProjectUpdateHint* hint)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style || !hint)
        return;
    const int task = hint->m_value;
    const int reference = hint->m_value2;
    if (reference == -2)
        style->m_newTaskAnchor = task;
    style->m_referenceTaskAnchor = reference;
    std::vector<TaskKey>& sequence = style->m_cardSequence;
    if (style->m_kanban && task >= 0 && reference >= 0 && !sequence.empty() &&
        std::find(sequence.begin(), sequence.end(), static_cast<TaskKey>(task)) == sequence.end()) {
        const auto at = std::find(sequence.begin(), sequence.end(), static_cast<TaskKey>(reference));
        if (at != sequence.end())
            sequence.insert(at + 1, static_cast<TaskKey>(task));
    }
}

void CProjectNetworkView::AfterLayoutChange(bool background)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    m_document.SetModifiedFlag(true);
    style->m_changed = 1;
    LayoutBoxes();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    if (background) {
        if (!style->m_bandStyle.m_show && style->m_bkcolor != 0xFFFFFF)
            m_chart.SetBackgroundColor(style->m_bkcolor);
        SyncNetworkRibbon();
    }
}

void CProjectNetworkView::OnTaskChanged(CProjectUpdateHint* hint)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    CProjectRecords& records = m_document.GetRecords();
    std::vector<int> rows;
    if (hint && hint->m_value >= 0)
        records.FindRowsOfTaskKey(static_cast<TaskKey>(hint->m_value), rows);
    for (int row : rows)
        if (const ChartItemHandle item = ItemOfRow(row))
            style->RefreshItem(m_chart, item, m_document, false);
    LayoutBoxes();
    SelectFromHint(hint);
    SetEditCell(m_editCell);
    style->RefreshAllItems(m_chart, m_document);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
}

bool CProjectNetworkView::AnswerQuery(int code, CProjectUpdateHint* hint)
{
    CNetworkViewStyle* style = GetNetworkStyle();
    switch (code) {
    case HINT_QUERY_ITEM_COUNT: {
        int count = m_chart.GetBoxCount();
        if (style && style->m_groupStyle.m_show)
            for (const auto& group : style->m_groups)
                if (ShowsHeaderBox(*group))
                    ++count;
        hint->m_count = count;
        hint->m_result = 0;
        return true;
    }
    case HINT_QUERY_CURRENT_TASK:
        hint->m_result = RowOfItem(m_currentItem);
        return true;
    case HINT_QUERY_SELECTED_ROWS: {
        hint->m_ids.clear();
        ChartItemHandle marked = m_chart.GetNextItem(20, 0);
        if (!marked && RowOfItem(m_currentItem) >= 0)
            hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(m_currentItem)));
        for (; marked; marked = m_chart.GetNextItem(21, marked))
            if (RowOfItem(marked) >= 0)
                hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(marked)));
        return true;
    }
    case 34: {
        std::vector<TaskKey> keys;
        GetSelectedTaskKeys(keys);
        hint->m_ids.assign(keys.begin(), keys.end());
        return true;
    }
    case 35: {
        const bool shown = style && style->m_groupStyle.m_show;
        hint->m_count = shown ? 1 : 0;
        hint->m_result = shown ? 1 : 0;
        hint->m_ids.clear();
        if (shown)
            for (const auto& group : style->m_groups)
                if (group->hide)
                    hint->m_ids.push_back(static_cast<std::uint32_t>(group->id));
        return true;
    }
    case HINT_QUERY_DISPLAY_ORDER:
        hint->m_ids.clear();
        for (ChartItemHandle item = m_chart.GetNextItem(5, 0); item; item = m_chart.GetNextItem(16, item))
            if (RowOfItem(item) >= 0)
                hint->m_ids.push_back(static_cast<std::uint32_t>(RowOfItem(item)));
        hint->m_result = m_currentItem ? RowOfItem(m_currentItem) : -1;
        return true;
    case HINT_QUERY_TASK_BOX_STYLE: {
        const ChartItemHandle item = ItemOfRow(hint->m_value);
        hint->m_result = item ? m_chart.GetItemStyle(item) : -1;
        return true;
    }
    default:
        return false;
    }
}

void CProjectNetworkView::OnUpdate(CView*, int code, CProjectUpdateHint* hint)
{
    if (!KeepsClickedItemAfter(code))
        m_clickedItem = 0;
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style) {
        // Without a network style the chart stays empty; a rebuild clears it.
        if (code == HINT_FULL_UPDATE || code == HINT_REBUILD_VIEW)
            RebuildChart(hint);
        return;
    }
    CProjectRecords& records = m_document.GetRecords();
    switch (code) {
    case HINT_FULL_UPDATE:
    case HINT_REBUILD_VIEW:
        style->m_traceRecompute = 1;
        RebuildChart(hint);
        break;
    case HINT_COMMIT_EDIT:
        EndInPlaceEdit();
        style->RebuildOverrideBlob(m_chart, m_document);
        SaveGroupState();
        break;
    case HINT_TASK_CHANGED:
        OnTaskChanged(hint);
        break;
    case HINT_RECALCULATE:
        style->m_traceRecompute = 0;
        ApplyInsertAnchors(hint);
        RebuildChart(hint);
        style->m_newTaskAnchor = -1;
        style->m_referenceTaskAnchor = -1;
        break;
    case HINT_ROWS_CHANGED:
        SelectFromHint(hint);
        SetEditCell(m_editCell);
        if (hint && hint->m_ids.size() > 1)
            MarkTasks(hint->m_ids);
        style->RefreshItemTexts(m_chart, m_document, 2);
        style->RefreshAllItems(m_chart, m_document);
        if (m_chart.GetLayoutMode() == 1)
            LayoutBoxes();
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
        SyncNetworkRibbon();
        break;
    case HINT_ROLLUP_FIELD_CHANGED:
        SelectFromHint(hint);
        if (hint && hint->m_value >= 0) {
            std::vector<int> rows;
            records.FindRowsOfTaskKey(static_cast<TaskKey>(hint->m_value), rows);
            for (int row : rows)
                if (const ChartItemHandle item = ItemOfRow(row))
                    style->RefreshItem(m_chart, item, m_document, true);
        }
        if (m_currentItem) {
            if (m_chart.GetLayoutMode() == 1)
                LayoutBoxes();
            RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALL, 0);
        }
        break;
    case HINT_TASK_INSERTED:
        if (style->m_groupStyle.m_show && hint && hint->m_value >= 0) {
            const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
            const int parent = row >= 0 ? records.GetParentRow(row) : -1;
            const int index = parent >= 0 ? FindGroupIndex(style->m_groups, static_cast<int>(records.GetRowTaskKey(parent))) : -1;
            if (index >= 0)
                style->m_groups[static_cast<std::size_t>(index)]->cont = true;
        }
        SaveGroupState();
        if (hint && hint->m_value >= 0)
            style->GetEffectiveGroupSpec(&m_document).m_currentKey = static_cast<std::uint32_t>(hint->m_value);
        ApplyInsertAnchors(hint);
        style->m_traceRecompute = 0;
        RebuildChart(hint);
        style->m_newTaskAnchor = -1;
        style->m_referenceTaskAnchor = -1;
        SelectFromHint(hint);
        break;
    case HINT_TASKS_MOVED:
    case HINT_NETWORK_POSITIONS_CHANGED:
        style->m_traceRecompute = 0;
        SaveGroupState();
        if (hint && hint->m_value >= 0)
            style->GetEffectiveGroupSpec(&m_document).m_currentKey = static_cast<std::uint32_t>(hint->m_value);
        RebuildChart(hint);
        break;
    case HINT_TASKS_COPIED:
        style->m_traceRecompute = 0;
        RebuildChart(hint);
        break;
    case HINT_PAGE_SETTINGS_CHANGED:
        break;  // page layouts come with printing
    case HINT_STYLE_CHANGED:
        Status(m_document.Services().Ui(), "Updating chart");
        style->ApplyBorderStylesToItems(m_chart, m_document);
        style->ApplyOverridesToChart(m_document, m_chart);
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
        style->SetOverrides(std::string());
        Status(m_document.Services().Ui(), "Ready");
        break;
    case HINT_BOX_FORMAT_CHANGED:
        Status(m_document.Services().Ui(), "Updating chart");
        if (style->m_geometry.HasBackgroundGrid())
            BuildBackgroundGrid(m_document, *style, m_chart);
        else
            style->ApplyToChart(m_chart, &m_document, false);
        style->RefreshItemTexts(m_chart, m_document, hint ? hint->m_value : 2);
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
        if (m_currentItem) {
            m_selectionShown = true;
            ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
            SelectEditCell(-1);
        }
        Status(m_document.Services().Ui(), "Ready");
        break;
    case HINT_LINE_FORMAT_CHANGED:
        m_document.SetModifiedFlag(true);
        style->m_changed = 1;
        style->ApplyToChart(m_chart, &m_document, false);
        LayoutBoxes();
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
        break;
    case HINT_BOX_POSITION_CHANGED:
        SelectFromHint(hint);
        if (m_currentItem && hint) {
            // The sub-kind travels in the count, its value in the result.
            if (hint->m_count == 0) {
                m_chart.SetItemSpacingBefore(m_currentItem, hint->m_result);
                m_currentLayout.m_before = hint->m_result;
            } else if (hint->m_count == 2) {
                m_chart.SetItemAdjust(m_currentItem, hint->m_result);
                m_chart.SetItemChildAlign(m_currentItem, hint->m_result != 0 ? 6 : 0);
                m_currentLayout.m_adjust = hint->m_result;
                m_currentLayout.m_calign = hint->m_result != 0 ? 6 : 0;
            }
            m_document.SetModifiedFlag(true);
            RelayoutChart(m_chart, 0, nullptr, false);
        }
        break;
    case HINT_TASKS_PASTED:
        style->m_traceRecompute = 0;
        style->m_chainAnchor = hint ? hint->m_value2 : -1;
        if (hint && hint->m_value >= 0)
            RemoveCollapsedKey(style->GetEffectiveGroupSpec(&m_document), static_cast<std::uint32_t>(hint->m_value));
        RebuildChart(hint);
        SelectFromHint(hint);
        break;
    case HINT_TIMESCALE_CHANGED:
        AfterLayoutChange(true);
        break;
    case HINT_REGROUP:
        style->RebuildOverrideBlob(m_chart, m_document);
        SaveGroupState();
        m_currentItem = 0;
        RebuildChart(hint);
        break;
    case HINT_RESOURCES_CHANGED: {
        const CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
        if (style->m_groupStyle.m_show && style->m_groupStyle.m_groupby == 1 && spec.GroupsByResourceField() &&
            CanAutoLayout(*style)) {
            AutoLayout(*this);
            break;
        }
        OnUpdate(nullptr, HINT_ROWS_CHANGED, hint);
        break;
    }
    case HINT_TIMEBANDS_CHANGED:
        AfterLayoutChange(false);
        break;
    case HINT_PROJECT_ROW_CHANGED:
        if (style->m_groupStyle.m_show && style->m_groupStyle.m_groupby == 0 && !style->m_groups.empty() &&
            style->m_groups.front()->id == 0)
            style->m_groups.front()->name = m_document.GetTitle();
        BuildBackgroundGrid(m_document, *style, m_chart);
        InvalidateAll();
        m_window.SyncFromChart();
        break;
    case HINT_KEEP_GROUP_ROWS: {
        CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
        records.SaveGroupRowsToGroupSpec(spec);
        std::vector<TaskKey> keys;
        records.GetRowTaskKeys(keys);
        break;
    }
    case HINT_SELECT_TASK:
        if (hint && hint->m_value >= 0 && !style->m_groupStyle.m_show &&
            FindGroupIndex(style->m_groups, hint->m_value) >= 0) {
            const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
            if (row >= 0 && row + 1 < records.GetRowCount() && records.GetParentRow(row + 1) == row)
                hint->m_value = static_cast<int>(records.GetRowTaskKey(row + 1));
        }
        SelectFromHint(hint);
        if (hint && hint->m_ids.size() >= 2) {
            MarkTasks(hint->m_ids);
            InvalidateAll();
        }
        m_window.SyncFromChart();
        break;
    case HINT_EXPAND_TASK:
        if (hint && style->m_groupStyle.m_show) {
            if (SetGroupCollapse(hint->m_value, hint->m_result))
                RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
        }
        break;
    case HINT_NEXT_TASK:
        SelectNextDisplayedItem();
        break;
    case HINT_PREVIOUS_TASK:
        SelectAdjacentItem(1);
        break;
    case HINT_INDEPENDENT_GROUPING:
        style->RebuildOverrideBlob(m_chart, m_document);
        SaveGroupState();
        // The action's flag travels in the last field.
        if (hint)
            style->m_groupSpec.m_independent = hint->m_result != 0;
        style->m_changed = 1;
        RebuildChart(hint);
        break;
    case 36:
        if (hint) {
            std::unordered_set<std::uint64_t> keys(hint->m_ids.begin(), hint->m_ids.end());
            bool matched = false;
            for (auto& group : style->m_groups)
                if (group->id >= 0 && keys.count(static_cast<std::uint64_t>(group->id))) {
                    group->hide = hint->m_result != 0;
                    matched = true;
                }
            if (matched) {
                PositionAllBoxes();
                RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
            }
        }
        break;
    case HINT_QUERY_COLUMNS:
        break;
    case HINT_CHART_ARRANGEMENT_CHANGED:
        RebuildChart(hint);
        break;
    case HINT_END_EDIT:
        EndInPlaceEdit();
        break;
    case HINT_QUERY_ITEM_COUNT:
    case HINT_QUERY_CURRENT_TASK:
    case HINT_QUERY_SELECTED_ROWS:
    case 34:
    case 35:
    case HINT_QUERY_DISPLAY_ORDER:
    case HINT_QUERY_TASK_BOX_STYLE:
        if (hint)
            AnswerQuery(code, hint);
        break;
    default:
        // 20, 25, 32 and codes beyond the list mean nothing to this view.
        TV_CHECK_IN(kSource, false);
        break;
    }
}
