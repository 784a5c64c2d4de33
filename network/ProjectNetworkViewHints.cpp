// The network view's answers to the document's update hints: which hints rebuild the chart,
// which lay it out again or only redraw, and the queries it answers.
#include "network/ProjectNetworkView.h"

#include "document/ChangedTasks.h"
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
#include "viewstyles/OutlineTextReach.h"
#include "netlayout/NetworkEditLayout.h"
#include "netlayout/NetworkLayout.h"
#include "viewstyles/NetworkViewStyle.h"
#include "chartviews/ChartViewWindow.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace {

constexpr const char* kSource = "ProjectNetworkView";

void Status(tvplatform::IUiServices& ui, const char* text)
{
    ui.SetStatusText(text);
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

bool CProjectNetworkView::UpdateChangedBoxes(CProjectUpdateHint* hint)
{
    // Links added or removed are taken here too: the hint names the tasks at both ends of every
    // link that changed, so their boxes are the only ones whose texts can differ.
    const CChangedTasks* changed = BoxesOnlyChange(hint, false);
    CNetworkViewStyle& style = HintStyle();
    // Bands, groups by fields and the trace place or mark boxes by their fields and links: a
    // field change may move a box there, so those charts are built again. Groups by outline
    // stand while the outline does. The board places its cards by their bands' fields (and by
    // their dates when they go by dates) and shows summaries by their links: its cards take
    // their texts, and it is laid out again unless none of those changed.
    const bool groupsByFields = style.m_groupStyle.m_show && style.m_groupStyle.m_groupby != 0;
    const bool kanban = style.m_kanban;
    if (!changed || (style.m_bandStyle.m_show && !kanban) || groupsByFields || style.m_trace ||
        m_chart.GetLayoutMode() != 1)
        return false;
    SelectFromHint(hint);
    SetEditCell(m_editCell);
    if (hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    const std::vector<ChartItemHandle> items = ItemsOfTasks(*changed);
    for (ChartItemHandle item : items)
        style.RefreshItem(m_chart, item, m_document, false);
    m_formatWatch.AddAll(items);
    m_formatsFollowed = true;
    const bool linksChanged = changed->Has(CChangedTasks::kLinks);
    const bool sameSizes = BoxesMeasureAsBefore(items);
    // A lane's header shows its summary's name: a renamed summary's lane has a new header text,
    // which the background grid takes when it is built again below.
    const bool lanesRenamed = TakeLaneNames(style, m_document, changed->Keys());
    // The cells follow the tasks' dates and critical flags (the order of the chains, the
    // places by date) and the lines their ends' critical flags: the layout stands only while
    // the changed tasks keep the values its last pass read.
    if (sameSizes && !lanesRenamed &&
        (kanban ? BoardReadsAsBefore(style, m_document, changed->Keys(), linksChanged)
                : !linksChanged && LayoutReadsAsBefore(style, m_document, changed->Keys()))) {
        // No box changed its size nor what the layout reads: the layout stands and the chart
        // is only drawn again.
        InvalidateAll();
        m_window.SyncFromChart();
        return true;
    }
    // Only the changed boxes took new texts: those that changed size alone are measured again,
    // in one pass (the others keep their sizes). Then the network is laid out around them: the
    // cells follow the links, and the lines are routed again.
    if (!sameSizes)
        m_chart.Send(CCM_MEASUREITEMS, static_cast<tvplatform::WParam>(items.size()),
                     reinterpret_cast<tvplatform::LParam>(items.data()));
    // A field or link edit keeps the outline: the cells follow the last whole pass where it
    // stands. When no box took another cell, size or critical flag, no link changed and the
    // lines read nothing else, the geometry stands too and the chart is only drawn again.
    if (kanban) {
        LayoutBoxes();
    } else if (!LayoutBoxesAfterEdit(changed->Keys(), lanesRenamed, linksChanged) && sameSizes &&
               LinesFollowTheirCells(style, m_document)) {
        InvalidateAll();
        m_window.SyncFromChart();
        return true;
    }
    // The geometry after it asks the chart only of the changed boxes (their texts were set
    // again, and some measured): every other box measures and stands as the last pass left it.
    m_geometryMemo.Arm(items);
    RecalculateChart(CCU_RELAYOUT, 0);
    m_geometryMemo.armed = false; // for that pass alone
    return true;
}

bool CProjectNetworkView::UpdateStructure(CProjectUpdateHint* hint)
{
    const CChangedTasks* changed = hint ? hint->m_changed : nullptr;
    CNetworkViewStyle& style = HintStyle();
    // Lanes by fields, bands and the trace place boxes by fields or links, and callouts hang on
    // items: those charts are built again. So is a chart the rows gave no items. Lanes by the
    // outline follow its summaries, and are made again below as a build makes them; the board's
    // bands and card order are found again by its layout pass.
    const bool groupsByFields = style.m_groupStyle.m_show && style.m_groupStyle.m_groupby != 0;
    if (!changed || !changed->StructureKnown() || groupsByFields || (style.m_bandStyle.m_show && !style.m_kanban) ||
        style.m_trace || !style.GetCallouts().empty() || m_chart.GetLayoutMode() != 1 || !m_chart.GetRootItem())
        return false;
    CProjectRecords& records = m_document.GetRecords();
    CNetworkViewStyle::SItemChanges changes;
    if (!style.UpdateChartItems(m_document, m_chart, changes))
        return false; // the caller builds the chart again
    m_formatWatch.AddAll(changes.made);
    // The lanes follow the summary rows even while they are not shown, as a build makes them.
    BuildGroups(m_document, style.m_groups, false, false);
    style.m_groupStyle.m_groupby = 0;
    // The per-task formats the items gave back before the change go to them again, as a
    // rebuild gives them: the boxes made anew get theirs.
    style.ApplyOverridesToChart(m_document, m_chart);
    style.SetOverrides(std::string());
    const int hintRow = hint->m_value >= 0 ? records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value)) : -1;
    if (hintRow >= 0) {
        const int parent = records.GetParentRow(hintRow);
        if (parent >= 0)
            style.GetEffectiveGroupSpec(&m_document).Expand(records.GetRowTaskKey(parent));
    }
    // Whatever named a removed item is forgotten; the current item stays when it is kept.
    const ChartItemHandle current = m_currentItem && m_chart.GetItemData(m_currentItem) >= 0 ? m_currentItem : 0;
    ForgetItems();
    m_currentItem = current;
    // The lanes made again take the state the view kept of them (open, closed, hidden, focus).
    RestoreGroupState();

    // Texts: the named tasks, the parents that gained or lost boxes (their summary state and
    // dates follow), and where boxes show fields that follow the outline, every row from the
    // first that moved, or every row where they show link texts. Those boxes and the new ones
    // are measured again, alone.
    std::vector<ChartItemHandle> measured = changes.made;
    auto refresh = [&](ChartItemHandle item) {
        style.RefreshItem(m_chart, item, m_document, false);
        measured.push_back(item);
    };
    for (const ChartItemHandle item : ItemsOfTasks(*changed))
        refresh(item);
    for (const ChartItemHandle parent : changes.parents)
        if (m_chart.GetItemData(parent) >= 0)
            refresh(parent);
    const OutlineTexts reach = std::max(OutlineTextsOf(style.m_fieldSets[CNetworkViewStyle::kTaskBox]),
                                        OutlineTextsOf(style.m_fieldSets[CNetworkViewStyle::kSummaryBox]));
    if (reach != OutlineTexts::None && changes.firstRow >= 0) {
        const int first = reach == OutlineTexts::Everywhere ? 0 : changes.firstRow;
        for (int row = first; row < m_document.GetRowCount(); ++row)
            if (const ChartItemHandle item = ItemOfRow(row))
                refresh(item);
    }
    std::sort(measured.begin(), measured.end());
    measured.erase(std::unique(measured.begin(), measured.end()), measured.end());
    m_formatWatch.AddAll(measured);
    m_formatsFollowed = true;
    const bool measuredAlone = measured.empty() || m_chart.Send(CCM_MEASUREITEMS, static_cast<tvplatform::WParam>(measured.size()),
                                                                reinterpret_cast<tvplatform::LParam>(measured.data()));
    if (!measuredAlone)
        m_chart.Update(CCU_MEASUREALLDC, 0);

    // The new task is placed beside the one it was inserted after; the cells follow the links
    // and the lines are routed again.
    ApplyInsertAnchors(hint);
    if (!style.m_kanban || !LayoutCardsAfterStructureEdit(changed->Keys()))
        LayoutBoxes();
    RestoreGroupState();
    // The geometry asks the chart only of the boxes made or measured here; the others measure
    // and stand as the last pass left them.
    if (measuredAlone)
        m_geometryMemo.Arm(measured);
    RecalculateChart(CCU_RELAYOUT, 0);
    m_geometryMemo.armed = false; // for that pass alone
    style.m_newTaskAnchor = -1;
    style.m_referenceTaskAnchor = -1;

    SelectFromHint(hint);
    SetEditCell(m_editCell);
    if (hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    ShowCurrentItem();
    return true;
}

bool CProjectNetworkView::FollowOutlineChange(CProjectUpdateHint* hint)
{
    const CChangedTasks* changed = hint ? hint->m_changed : nullptr;
    if (!changed || !changed->Has(CChangedTasks::kOutline | CChangedTasks::kStructure))
        return false;
    if (UpdateStructure(hint))
        return true;
    // The items stand in the outline's tree and the lanes follow its summaries: laying the
    // boxes out again would keep the old tree and lanes.
    HintStyle().m_traceRecompute = 0;
    RebuildChart(hint);
    return true;
}

void CProjectNetworkView::OnTaskChanged(CProjectUpdateHint* hint)
{
    if (FollowOutlineChange(hint) || UpdateChangedBoxes(hint))
        return;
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

const CUpdateHintTable<CProjectNetworkView>& CProjectNetworkView::HintTable()
{
    // 20 and 32 mean nothing to this view.
    static const CUpdateHintTable<CProjectNetworkView> table(
        SharedHintTable(),
        {
            {HINT_FULL_UPDATE, &CProjectNetworkView::HintRebuild},
            {HINT_REBUILD_VIEW, &CProjectNetworkView::HintRebuild},
            {HINT_TASK_CHANGED, &CProjectNetworkView::OnTaskChanged},
            {HINT_RECALCULATE, &CProjectNetworkView::HintRecalculate},
            {HINT_ROWS_CHANGED, &CProjectNetworkView::HintRowsChanged},
            {HINT_ROLLUP_FIELD_CHANGED, &CProjectNetworkView::HintRollupFieldChanged},
            {HINT_TASK_INSERTED, &CProjectNetworkView::HintTaskInserted},
            {HINT_TASKS_MOVED, &CProjectNetworkView::HintTasksMoved},
            {HINT_TASKS_COPIED, &CProjectNetworkView::HintTasksCopied},
            {HINT_STYLE_CHANGED, &CProjectNetworkView::HintStyleChanged},
            {HINT_BOX_FORMAT_CHANGED, &CProjectNetworkView::HintBoxFormatChanged},
            {HINT_LINE_FORMAT_CHANGED, &CProjectNetworkView::HintLineFormatChanged},
            {HINT_BOX_POSITION_CHANGED, &CProjectNetworkView::HintBoxPositionChanged},
            {HINT_TASKS_PASTED, &CProjectNetworkView::HintTasksPasted},
            {HINT_TIMESCALE_CHANGED, &CProjectNetworkView::HintTimescaleChanged},
            {HINT_NETWORK_POSITIONS_CHANGED, &CProjectNetworkView::HintTasksMoved},
            {HINT_RESOURCES_CHANGED, &CProjectNetworkView::HintResourcesChanged},
            {HINT_TIMEBANDS_CHANGED, &CProjectNetworkView::HintTimebandsChanged},
            {HINT_PROJECT_ROW_CHANGED, &CProjectNetworkView::HintProjectRowChanged},
            {HINT_QUERY_ITEM_COUNT, &CProjectNetworkView::HintQueryItemCount},
            {HINT_KEEP_GROUP_ROWS, &CProjectNetworkView::HintKeepGroupRows},
            {HINT_QUERY_CURRENT_TASK, &CProjectNetworkView::HintQueryCurrentTask},
            {HINT_SELECT_TASK, &CProjectNetworkView::HintSelectTask},
            {HINT_EXPAND_TASK, &CProjectNetworkView::HintExpandTask},
            {HINT_CHART_ARRANGEMENT_CHANGED, &CProjectNetworkView::RebuildChart},
        });
    return table;
}

void CProjectNetworkView::OnUpdate(CView*, int code, CProjectUpdateHint* hint)
{
    if (!KeepsClickedItem(code))
        m_clickedItem = 0;
    if (!GetNetworkStyle()) {
        // Without a network style the chart stays empty; a rebuild clears it.
        if (code == HINT_FULL_UPDATE || code == HINT_REBUILD_VIEW)
            RebuildChart(hint);
        return;
    }
    // The board's boxes that may carry formats of their own are followed only while every
    // change of formats comes from a hint that names the boxes it touched.
    const auto formatCount = [this] { return static_cast<std::int64_t>(m_chart.Send(CCM_GETFORMATCOUNT)); };
    const std::int64_t before = formatCount();
    if (before != m_formatsSeen || !HintStyle().m_kanban)
        m_formatWatch.Forget();
    const bool outerFollowed = std::exchange(m_formatsFollowed, false);
    if (!HintTable().Dispatch(*this, code, hint))
        TV_CHECK_IN(kSource, false);
    if (formatCount() != before && !m_formatsFollowed)
        m_formatWatch.Forget();
    m_formatsFollowed = outerFollowed;
    m_formatsSeen = formatCount();
}

void CProjectNetworkView::KeepBoxFormats()
{
    CNetworkViewStyle* style = GetNetworkStyle();
    if (!style)
        return;
    // Working-set rows may give a task several cards out of the rows' order: every card is
    // walked then.
    if (!style->m_kanban || m_document.GetRecords().Rows().HasWorkingSetRows())
        m_formatWatch.Forget();
    const bool watched = m_formatWatch.Knows(*style);
    style->RebuildOverrideBlob(m_chart, m_document, m_formatWatch);
    if (!watched || !EditLayoutCheckOn())
        return;
    // The check: the text of the watched boxes is the text of a walk over every box.
    const std::string fromWatch = style->GetOverrides();
    style->CBoxViewStyle::RebuildOverrideBlob(m_chart, m_document);
    CountEditFormats(style->GetOverrides() != fromWatch);
}

CNetworkViewStyle& CProjectNetworkView::HintStyle() const
{
    // OnUpdate dispatches only with a network style.
    return *GetNetworkStyle();
}

void CProjectNetworkView::HintRebuild(CProjectUpdateHint* hint)
{
    HintStyle().m_traceRecompute = 1;
    RebuildChart(hint);
}

void CProjectNetworkView::HintRecalculate(CProjectUpdateHint* hint)
{
    if (UpdateStructure(hint))
        return;
    CNetworkViewStyle& style = HintStyle();
    style.m_traceRecompute = 0;
    ApplyInsertAnchors(hint);
    RebuildChart(hint);
    style.m_newTaskAnchor = -1;
    style.m_referenceTaskAnchor = -1;
}

void CProjectNetworkView::HintRowsChanged(CProjectUpdateHint* hint)
{
    if (FollowOutlineChange(hint) || UpdateChangedBoxes(hint)) {
        SyncNetworkRibbon();
        return;
    }
    CNetworkViewStyle& style = HintStyle();
    SelectFromHint(hint);
    SetEditCell(m_editCell);
    if (hint && hint->m_ids.size() > 1)
        MarkTasks(hint->m_ids);
    style.RefreshItemTexts(m_chart, m_document, 2);
    style.RefreshAllItems(m_chart, m_document);
    if (m_chart.GetLayoutMode() == 1)
        LayoutBoxes();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    SyncNetworkRibbon();
}

void CProjectNetworkView::HintRollupFieldChanged(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    SelectFromHint(hint);
    if (hint && hint->m_value >= 0) {
        std::vector<int> rows;
        m_document.GetRecords().FindRowsOfTaskKey(static_cast<TaskKey>(hint->m_value), rows);
        for (int row : rows)
            if (const ChartItemHandle item = ItemOfRow(row))
                style.RefreshItem(m_chart, item, m_document, true);
    }
    if (m_currentItem) {
        if (m_chart.GetLayoutMode() == 1)
            LayoutBoxes();
        RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALL, 0);
    }
}

void CProjectNetworkView::HintTaskInserted(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    CProjectRecords& records = m_document.GetRecords();
    // The lane the new task went into opens, and the new task becomes the current box.
    if (style.m_groupStyle.m_show && hint && hint->m_value >= 0) {
        const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
        const int parent = row >= 0 ? records.GetParentRow(row) : -1;
        const int index =
            parent >= 0 ? FindGroupIndex(style.m_groups, static_cast<int>(records.GetRowTaskKey(parent))) : -1;
        if (index >= 0)
            style.m_groups[static_cast<std::size_t>(index)]->cont = true;
    }
    SaveGroupState();
    if (hint && hint->m_value >= 0)
        style.GetEffectiveGroupSpec(&m_document).SetCurrentKey(static_cast<std::uint32_t>(hint->m_value));
    if (UpdateStructure(hint))
        return;
    ApplyInsertAnchors(hint);
    style.m_traceRecompute = 0;
    RebuildChart(hint);
    style.m_newTaskAnchor = -1;
    style.m_referenceTaskAnchor = -1;
    SelectFromHint(hint);
}

void CProjectNetworkView::HintTasksMoved(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    style.m_traceRecompute = 0;
    SaveGroupState();
    if (hint && hint->m_value >= 0)
        style.GetEffectiveGroupSpec(&m_document).SetCurrentKey(static_cast<std::uint32_t>(hint->m_value));
    RebuildChart(hint);
}

void CProjectNetworkView::HintTasksCopied(CProjectUpdateHint* hint)
{
    HintStyle().m_traceRecompute = 0;
    RebuildChart(hint);
}

void CProjectNetworkView::HintStyleChanged(CProjectUpdateHint*)
{
    CNetworkViewStyle& style = HintStyle();
    Status(m_document.Services().Ui(), "Updating chart");
    style.ApplyBorderStylesToItems(m_chart, m_document);
    style.ApplyOverridesToChart(m_document, m_chart);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    style.SetOverrides(std::string());
    Status(m_document.Services().Ui(), "Ready");
}

void CProjectNetworkView::HintBoxFormatChanged(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    Status(m_document.Services().Ui(), "Updating chart");
    if (style.m_geometry.HasBackgroundGrid())
        BuildBackgroundGrid(m_document, style, m_chart);
    else
        style.ApplyToChart(m_chart, &m_document, false);
    style.RefreshItemTexts(m_chart, m_document, hint ? hint->m_value : 2);
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    if (m_currentItem) {
        m_selectionShown = true;
        ReadItemStyleFromItem(m_currentItem, m_chart.GetSafeHwnd(), m_currentLayout);
        SelectEditCell(-1);
    }
    Status(m_document.Services().Ui(), "Ready");
}

void CProjectNetworkView::HintLineFormatChanged(CProjectUpdateHint*)
{
    CNetworkViewStyle& style = HintStyle();
    m_document.SetModifiedFlag(true);
    style.m_changed = 1;
    style.ApplyToChart(m_chart, &m_document, false);
    LayoutBoxes();
    RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
}

void CProjectNetworkView::HintBoxPositionChanged(CProjectUpdateHint* hint)
{
    SelectFromHint(hint);
    if (!m_currentItem || !hint)
        return;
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

void CProjectNetworkView::HintTasksPasted(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    style.m_traceRecompute = 0;
    style.m_chainAnchor = hint ? hint->m_value2 : -1;
    if (hint && hint->m_value >= 0)
        style.GetEffectiveGroupSpec(&m_document).Expand(static_cast<std::uint32_t>(hint->m_value));
    RebuildChart(hint);
    SelectFromHint(hint);
}

void CProjectNetworkView::HintTimescaleChanged(CProjectUpdateHint*) { AfterLayoutChange(true); }

void CProjectNetworkView::HintTimebandsChanged(CProjectUpdateHint*) { AfterLayoutChange(false); }

void CProjectNetworkView::HintResourcesChanged(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    const CGroupSpec& spec = style.GetEffectiveGroupSpec(&m_document);
    if (style.m_groupStyle.m_show && style.m_groupStyle.m_groupby == 1 && spec.GroupsByResourceField() &&
        CanAutoLayout(style)) {
        AutoLayout(*this);
        return;
    }
    HintRowsChanged(hint);
}

void CProjectNetworkView::HintProjectRowChanged(CProjectUpdateHint*)
{
    CNetworkViewStyle& style = HintStyle();
    if (style.m_groupStyle.m_show && style.m_groupStyle.m_groupby == 0 && !style.m_groups.empty() &&
        style.m_groups.front()->id == 0)
        style.m_groups.front()->name = m_document.GetTitle();
    BuildBackgroundGrid(m_document, style, m_chart);
    InvalidateAll();
    m_window.SyncFromChart();
}

void CProjectNetworkView::HintKeepGroupRows(CProjectUpdateHint*)
{
    CProjectRecords& records = m_document.GetRecords();
    CGroupSpec& spec = HintStyle().GetEffectiveGroupSpec(&m_document);
    records.SaveGroupRowsToGroupSpec(spec);
    std::vector<TaskKey> keys;
    records.GetRowTaskKeys(keys);
}

void CProjectNetworkView::HintSelectTask(CProjectUpdateHint* hint)
{
    CNetworkViewStyle& style = HintStyle();
    CProjectRecords& records = m_document.GetRecords();
    if (hint && hint->m_value >= 0 && !style.m_groupStyle.m_show &&
        FindGroupIndex(style.m_groups, hint->m_value) >= 0) {
        const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
        if (row >= 0 && row + 1 < records.Rows().GetRowCount() && records.GetParentRow(row + 1) == row)
            hint->m_value = static_cast<int>(records.GetRowTaskKey(row + 1));
    }
    SelectFromHint(hint);
    if (hint && hint->m_ids.size() >= 2) {
        MarkTasks(hint->m_ids);
        InvalidateAll();
    }
    m_window.SyncFromChart();
}

void CProjectNetworkView::HintExpandTask(CProjectUpdateHint* hint)
{
    if (hint && HintStyle().m_groupStyle.m_show) {
        if (SetGroupCollapse(hint->m_value, hint->m_result))
            RecalculateChart(CCU_RELAYOUT | CCU_MEASUREALLDC, 0);
    }
}

void CProjectNetworkView::HintQueryItemCount(CProjectUpdateHint* hint)
{
    if (!hint)
        return;
    const CNetworkViewStyle& style = HintStyle();
    int count = m_chart.GetBoxCount();
    if (style.m_groupStyle.m_show)
        for (const auto& group : style.m_groups)
            if (ShowsHeaderBox(*group))
                ++count;
    hint->m_count = count;
    hint->m_result = 0;
}

void CProjectNetworkView::HintQueryCurrentTask(CProjectUpdateHint* hint)
{
    if (hint)
        hint->m_result = RowOfItem(m_currentItem);
}
