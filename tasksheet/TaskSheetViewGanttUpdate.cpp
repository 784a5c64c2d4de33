// An edit that names the tasks it changed updates the sheet's rows and the Gantt chart's items,
// bars and links of those tasks where they are: an item is measured again only when its bar text
// changed, and bars and lines are sent again only for the items that moved; the rows, their
// heights, the timescale and every other item stay. Anything that can move rows (a working set,
// a filter, packed lanes, an outline change), change a row's height or shift the timescale falls
// back to the whole rebuild. A bar-styles step takes the same way for every shown row: the items
// and rows stay, the bars are sent again.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "grid/MyGridCtrl.h"
#include "platform/SystemMetrics.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "tasksheet/GanttBarKind.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

bool SameDate(const DateValue& a, const DateValue& b)
{
    return a.m_status == b.m_status && (!a.IsValid() || a.m_dt == b.m_dt);
}

bool SameRect(const ChartRect& a, const ChartRect& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

bool SameBar(const ChartBarRecord& a, const ChartBarRecord& b)
{
    return a.rowId == b.rowId && a.index == b.index && a.fillStyle == b.fillStyle && a.color == b.color &&
           SameRect(a.rect, b.rect) && a.startMarker == b.startMarker && a.startMarkerStyle == b.startMarkerStyle &&
           a.endMarker == b.endMarker && a.endMarkerStyle == b.endMarkerStyle &&
           a.startMarkerColor == b.startMarkerColor && a.endMarkerColor == b.endMarkerColor && a.item == b.item;
}

} // namespace

struct CProjectTaskSheetView::SChangedRow
{
    int row = -1;
    int line = -1;
    ChartItemHandle item = 0;
    int kind = 0;
    int category = 0;
    bool measured = false; // its bar text changed: measured again
};

bool CProjectTaskSheetView::RowsStayForUpdate(const CTaskSheetViewStyle& style) const
{
    const CProjectRecords& records = m_document.GetRecords();
    return !records.Rows().HasWorkingSetRows() && !records.IsFilterActive() && !style.m_packbars &&
           !style.m_swimlanechart && !m_bLaneLevelOffset && m_SpanRows.empty();
}

bool CProjectTaskSheetView::GanttTablesCurrent(const CTaskSheetViewStyle& style) const
{
    const std::size_t rowCount = static_cast<std::size_t>(m_document.GetRecords().Rows().GetRowCount());
    return style.GetCallouts().empty() && m_GanttLineAbove.size() == m_RowID.size() &&
           m_GanttRowColours.size() == rowCount && m_GanttRowItems.size() == rowCount &&
           m_GanttRowCritical.size() == rowCount && m_GanttItemRects.size() == rowCount &&
           m_GanttRowKinds.size() == rowCount;
}

void CProjectTaskSheetView::ColourGanttItem(ChartItemHandle item, std::uint32_t colour)
{
    ChartBorderRecord shown;
    shown.mask = CCBF_COLOR;
    if (!m_pGanttPane->Send(CCM_GETITEMBORDER, item, &shown) || shown.color == colour)
        return;
    // The build gives every item the same border but for its colour.
    shown.color = colour;
    m_pGanttPane->Send(CCM_SETITEMBORDER, item, &shown);
}

bool CProjectTaskSheetView::UpdateChangedTasks(CProjectUpdateHint* hint)
{
    m_lastUpdateInPlace = false;
    if (!hint || !hint->m_changed || hint->m_changed->IsEverything() || hint->m_changed->Has(CChangedTasks::kOutline))
        return false;
    return UpdateNamedTasks(hint, {}, false);
}

bool CProjectTaskSheetView::UpdateNamedTasks(CProjectUpdateHint* hint, const std::vector<TaskKey>& relineAlso,
                                             bool moved)
{
    m_lastUpdateInPlace = false;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!hint || !hint->m_changed || !style || !m_pGrid)
        return false;
    const CChangedTasks& changed = *hint->m_changed;
    CProjectRecords& records = m_document.GetRecords();
    // Rows that a changed value can move, hide or pack differently.
    if (!RowsStayForUpdate(*style))
        return false;
    const bool gantt = style->m_ganttchart != 0;
    if (gantt != (m_pGanttPane != nullptr))
        return false;
    // Wrapped or Notes columns make each row as high as its texts.
    for (int j = 0; j < style->GetColumnCount(); ++j)
        if (style->IsColumnWrapped(j) || style->GetColumnField(j) == FID_NOTES)
            return false;

    const int rowCount = records.Rows().GetRowCount();
    const int firstRow = style->GetShowProjectSummary() ? 0 : 1;
    // The rebuild shows the hint's task (its summaries expanded): a hidden one needs it.
    if (hint->m_value >= 0 && ShownGridRowOfRow(records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value))) < 0)
        return false;
    std::vector<SChangedRow> shown;
    shown.reserve(changed.Keys().size());
    for (const TaskKey key : changed.Keys()) {
        const int row = records.FindRowOfTaskKey(key);
        if (row < firstRow || row >= rowCount || row >= static_cast<int>(m_RowToGrid.size()))
            continue;
        const int line = m_RowToGrid[static_cast<std::size_t>(row)];
        if (line < 0 || line >= static_cast<int>(m_RowID.size()))
            continue;
        SChangedRow entry;
        entry.row = row;
        entry.line = line;
        shown.push_back(entry);
    }

    if (!gantt) {
        for (const SChangedRow& entry : shown) {
            records.UpdateRowStyleKey(entry.row);
            m_pGrid->RedrawRow(entry.line + 1);
        }
        RestoreCurrentCell(hint);
        m_lastUpdateInPlace = true;
        return true;
    }

    CGanttVandrel& pane = *m_pGanttPane;
    if (!GanttTablesCurrent(*style))
        return false;
    // The timescale's origin follows the earliest and latest shown Start; the labels of the
    // header may name them.
    const DateValue origin = m_ganttGeometry.GetOrigin();
    const DateValue tier1Origin = m_Tier1Origin;
    const int unitsPerColumn = m_ganttGeometry.ChartUnitsPerColumn();
    PrepareTimescale();
    if (!SameDate(origin, m_ganttGeometry.GetOrigin()) || !SameDate(tier1Origin, m_Tier1Origin) ||
        unitsPerColumn != m_ganttGeometry.ChartUnitsPerColumn())
        return false;
    for (SChangedRow& entry : shown) {
        entry.item = m_GanttRowItems[static_cast<std::size_t>(entry.row)];
        const CTaskData* task = records.Rows().GetRowTask(entry.row);
        records.UpdateRowStyleKey(entry.row);
        entry.kind = GanttBarKindOfTask(task);
        entry.category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        // A task that became a milestone or a summary takes another box style.
        if (!entry.item || pane.GetItemStyle(entry.item) != entry.kind)
            return false;
    }

    // Texts and measuring: only an item whose bar text changed is measured again; a line whose bar
    // texts then need more or less room, or whose text category has another height, changes its
    // row height.
    CMyGridCtrl& grid = *m_pGrid;
    const int dpi = std::max(1, tvplatform::ScreenPixelsPerInchY());
    for (SChangedRow& entry : shown) {
        ColourGanttItem(entry.item, style->GetBarStyle(entry.category).m_color);
        const std::string text = m_document.FormatRowField(style->GetBarFieldList(entry.kind), entry.row);
        ChartItemRecord shownText;
        shownText.mask = CCIF_TEXT;
        shownText.item = entry.item;
        if (pane.Send(CCM_GETITEM, 0, &shownText) && shownText.text && text == shownText.text)
            continue;
        entry.measured = true;
        pane.SetItemText(entry.item, text.c_str());
        pane.Update(CCU_MEASUREITEM, static_cast<tvplatform::LParam>(entry.item));
        ChartRect bounds, box;
        pane.GetItemRect(-3, entry.item, bounds);
        pane.GetItemRect(-6, entry.item, box);
        if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
            bounds = box;
        if (box.bottom - box.top < 18) {
            bounds.bottom += 18 - (box.bottom - box.top);
            box.bottom = box.top + 18;
        }
        const int c = (box.top + box.bottom) / 2;
        const std::size_t line = static_cast<std::size_t>(entry.line);
        if (m_GanttExtraAbove[entry.kind] + c - bounds.top != m_GanttLineAbove[line] ||
            m_GanttExtraBelow[entry.kind] + bounds.bottom - c != m_GanttLineBelow[line])
            return false;
        const CTaskData* task = records.Rows().GetRowTask(entry.row);
        const auto height = m_GanttCategoryHeights.find(task ? task->GetStyleCategory(style->m_fonttextpolicy) : -1);
        const int need = tvplatform::MulDiv(m_GanttLineAbove[line] + m_GanttLineBelow[line], dpi, 144);
        if (height == m_GanttCategoryHeights.end() || std::max(height->second, need) != grid.GetRowHeight(entry.line + 1))
            return false;
    }

    return PlaceChangedRows(hint, shown, changed.Has(CChangedTasks::kLinks) ? &changed.Keys() : nullptr, relineAlso,
                            moved, false);
}

bool CProjectTaskSheetView::UpdateBarStyles()
{
    m_lastUpdateInPlace = false;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_ganttchart || !m_pGrid || !m_pGanttPane || !RowsStayForUpdate(*style) ||
        !GanttTablesCurrent(*style))
        return false;
    // Extra bars above or below the main bar give each line its room: another reach changes the
    // rows' heights.
    for (int kind = 0; kind < 3; ++kind)
        if (GanttExtraRoom(*style, kind) != std::make_pair(m_GanttExtraAbove[kind], m_GanttExtraBelow[kind]))
            return false;
    CProjectRecords& records = m_document.GetRecords();
    const int rowCount = records.Rows().GetRowCount();
    const int firstRow = style->GetShowProjectSummary() ? 0 : 1;
    // Every shown row in row order, with the category its bar takes under the policy now; the
    // extra bars are marked in use again as their rows take them.
    style->ClearFlexBarUseFlags();
    std::vector<SChangedRow> shown;
    shown.reserve(m_GanttRowItems.size());
    for (int row = firstRow; row < rowCount && row < static_cast<int>(m_RowToGrid.size()); ++row) {
        const int line = m_RowToGrid[static_cast<std::size_t>(row)];
        if (line < 0 || line >= static_cast<int>(m_RowID.size()))
            continue;
        SChangedRow entry;
        entry.row = row;
        entry.line = line;
        entry.item = m_GanttRowItems[static_cast<std::size_t>(row)];
        records.UpdateRowStyleKey(row);
        const CTaskData* task = records.Rows().GetRowTask(row);
        entry.kind = GanttBarKindOfTask(task);
        entry.category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        if (!entry.item || entry.kind != m_GanttRowKinds[static_cast<std::size_t>(row)])
            return false;
        ColourGanttItem(entry.item, style->GetBarStyle(entry.category).m_color);
        shown.push_back(entry);
    }
    return PlaceChangedRows(nullptr, shown, nullptr, {}, false, true);
}

bool CProjectTaskSheetView::PlaceChangedRows(CProjectUpdateHint* hint, std::vector<SChangedRow>& shown,
                                             const std::vector<TaskKey>* relineAll,
                                             const std::vector<TaskKey>& relineAlso, bool moved, bool styleStep)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    CProjectRecords& records = m_document.GetRecords();
    CGanttVandrel& pane = *m_pGanttPane;
    const int rowCount = records.Rows().GetRowCount();
    const int firstRow = style->GetShowProjectSummary() ? 0 : 1;
    // A line's colour follows its predecessor's or successor's bar under these rules.
    const bool colouredLines = style->m_dependencies.m_colorrule == 1 || style->m_dependencies.m_colorrule == 2;

    // Places and bars: an item measured again is placed again; the others keep their place but
    // for their dates. A row whose item and bars stand as they were is left alone; the lines of
    // a row are routed again when its place, main bar or criticality changed, or its colour when
    // the lines take it.
    std::sort(shown.begin(), shown.end(), [](const SChangedRow& a, const SChangedRow& b) { return a.row < b.row; });
    auto byRow = [](const ChartBarRecord& a, const ChartBarRecord& b) { return a.rowId < b.rowId; };
    if (!std::is_sorted(m_GanttBars.begin(), m_GanttBars.end(), byRow))
        std::stable_sort(m_GanttBars.begin(), m_GanttBars.end(), byRow);
    std::vector<ChartBarRecord> rowBars, newBars, sentBars;
    std::vector<int> replacedRows, sentRows;
    std::unordered_set<TaskKey> relined;
    bool relineEvery = false;
    for (const SChangedRow& entry : shown) {
        const std::size_t at = static_cast<std::size_t>(entry.row);
        ChartRect r = m_GanttItemRects[at];
        if (entry.measured)
            r = GanttItemRect(entry.row, entry.item, entry.line, entry.kind);
        else
            SpanGanttItemRect(entry.row, entry.kind, r);
        const bool placed = entry.measured || !SameRect(r, m_GanttItemRects[at]);
        if (placed) {
            pane.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&r), static_cast<tvplatform::LParam>(entry.item));
            m_GanttItemRects[at] = r;
        }
        rowBars.clear();
        const std::uint32_t colour = GanttRowBars(entry.row, entry.item, entry.line, entry.kind, entry.category, r, rowBars);
        ChartBarRecord ofRow;
        ofRow.rowId = entry.row;
        const auto old = std::equal_range(m_GanttBars.begin(), m_GanttBars.end(), ofRow, byRow);
        const bool barsMoved = !std::equal(old.first, old.second, rowBars.begin(), rowBars.end(), SameBar);
        // The lines attach to the main bar where the row has one.
        auto mainBar = [&](ChartRect& rect) {
            if (at >= m_MainBarRects.size() || !m_MainBarRects[at])
                return false;
            rect = *m_MainBarRects[at];
            return true;
        };
        ChartRect mainBefore{}, mainAfter{};
        const bool hadMain = mainBar(mainBefore);
        if (barsMoved) {
            sentRows.push_back(entry.row);
            sentBars.insert(sentBars.end(), rowBars.begin(), rowBars.end());
            if (at < m_MainBarRects.size())
                m_MainBarRects[at].reset();
            for (const ChartBarRecord& bar : rowBars)
                KeepMainBarRect(bar);
            // As many bars as before take their places; another count is merged in below.
            if (old.second - old.first == static_cast<std::ptrdiff_t>(rowBars.size())) {
                std::copy(rowBars.begin(), rowBars.end(), old.first);
            } else {
                replacedRows.push_back(entry.row);
                newBars.insert(newBars.end(), rowBars.begin(), rowBars.end());
            }
        }
        const bool mainMoved = mainBar(mainAfter) != hadMain || !SameRect(mainBefore, mainAfter);
        const char critical = records.GetRowFlag(entry.row, FID_CRITICAL) ? 1 : 0;
        if (placed || mainMoved || (colouredLines && colour != m_GanttRowColours[at]) ||
            critical != m_GanttRowCritical[at]) {
            if (styleStep)
                relineEvery = true;
            else
                relined.insert(records.GetRowTaskKey(entry.row));
        }
        m_GanttRowColours[at] = colour;
        m_GanttRowCritical[at] = critical;
        moved = moved || placed || barsMoved;
    }
    // The view's list in row order: a row with another number of bars is merged in.
    if (!replacedRows.empty()) {
        std::vector<ChartBarRecord> merged;
        merged.reserve(m_GanttBars.size() + newBars.size());
        auto next = newBars.begin();
        std::size_t replaced = 0;
        for (const ChartBarRecord& bar : m_GanttBars) {
            for (; next != newBars.end() && next->rowId <= bar.rowId; ++next)
                merged.push_back(*next);
            while (replaced < replacedRows.size() && replacedRows[replaced] < bar.rowId)
                ++replaced;
            if (replaced == replacedRows.size() || replacedRows[replaced] != bar.rowId)
                merged.push_back(bar);
        }
        merged.insert(merged.end(), next, newBars.end());
        m_GanttBars.swap(merged);
    }
    // The chart takes the rows whose bars changed, and only those.
    if (!sentRows.empty())
        ReplaceGanttRowBars(std::move(sentRows), sentBars);

    // The links that touch a moved task, or every changed task when links were added or removed,
    // routed again between their bars.
    if (relineAll)
        relined.insert(relineAll->begin(), relineAll->end());
    relined.insert(relineAlso.begin(), relineAlso.end());
    if (style->m_dependencies.m_path != 0 && relineEvery) {
        // A style step changes many rows alike: every line is made again, in the build's order
        // (which edits followed in place may have left), so that lines over each other are
        // painted as after a rebuild.
        moved = true;
        std::vector<TaskKey> keys;
        std::vector<ChartItemHandle> items;
        std::vector<std::uint32_t> colours;
        for (const SChangedRow& entry : shown) {
            const std::size_t at = static_cast<std::size_t>(entry.row);
            keys.push_back(m_GanttRowKeys[at]);
            items.push_back(m_GanttRowItems[at]);
            colours.push_back(m_GanttRowColours[at]);
        }
        CreateDependencyLines(keys, items, colours, m_AdjustedLines);
    } else if (style->m_dependencies.m_path != 0 && !relined.empty()) {
        moved = true;
        std::vector<ChartItemHandle> relinedItems;
        for (const TaskKey key : relined) {
            const int row = records.FindRowOfTaskKey(key);
            if (row >= firstRow && row < rowCount && m_GanttRowItems[static_cast<std::size_t>(row)])
                relinedItems.push_back(m_GanttRowItems[static_cast<std::size_t>(row)]);
        }
        pane.Send(CCM_REMOVEITEMLINKS, static_cast<tvplatform::WParam>(relinedItems.size()), relinedItems.data());
        const std::unordered_set<TaskKey>& keys = relined;
        // Without a working set each task has one row, and the rows stood still since the lines
        // were made: a line is found by its rows, two reads instead of two set lookups.
        std::vector<char> relinedRows(static_cast<std::size_t>(rowCount), 0);
        for (const TaskKey key : keys) {
            const int row = records.FindRowOfTaskKey(key);
            if (row >= 0 && row < rowCount)
                relinedRows[static_cast<std::size_t>(row)] = 1;
        }
        auto relinedRow = [&](int row) {
            return row >= 0 && row < rowCount && relinedRows[static_cast<std::size_t>(row)] != 0;
        };
        std::erase_if(m_GanttLinks,
                      [&](const SGanttLink& link) { return relinedRow(link.fromRow) || relinedRow(link.toRow); });
        std::vector<SGanttLink> added;
        std::vector<int> indices;
        auto addLinks = [&](bool fromSide, TaskKey key) {
            indices.clear();
            if (fromSide)
                records.GetLinksFromTask(key, indices);
            else
                records.GetLinksToTask(key, indices);
            for (const int index : indices) {
                TaskKey predecessor = 0, successor = 0;
                int type = 1;
                PackedDuration lag = 0;
                records.GetLink(index, predecessor, successor, type, lag);
                // A link between two relined tasks is made once, from its predecessor's side.
                if (!fromSide && keys.count(predecessor))
                    continue;
                const int fromRow = records.FindRowOfTaskKey(predecessor);
                const int toRow = records.FindRowOfTaskKey(successor);
                auto shownItem = [&](int row) -> ChartItemHandle {
                    if (row < firstRow || row >= static_cast<int>(m_RowToGrid.size()) ||
                        m_RowToGrid[static_cast<std::size_t>(row)] < 0)
                        return 0;
                    return m_GanttRowItems[static_cast<std::size_t>(row)];
                };
                const ChartItemHandle fromItem = shownItem(fromRow);
                const ChartItemHandle toItem = shownItem(toRow);
                SGanttLink link;
                if (fromItem && toItem && MakeGanttLink(predecessor, successor, type, fromItem, toItem, m_AdjustedLines, link))
                    added.push_back(link);
            }
        };
        for (const TaskKey key : keys) {
            addLinks(true, key);
            addLinks(false, key);
        }
        // Sent as the build sends them: the other lines first, the critical ones over them.
        std::stable_partition(added.begin(), added.end(), [](const SGanttLink& link) { return !link.critical; });
        std::vector<ChartPoint> points;
        for (const SGanttLink& link : added) {
            SendGanttLink(link, m_GanttRowColours[static_cast<std::size_t>(link.fromRow)],
                          m_GanttRowColours[static_cast<std::size_t>(link.toRow)], points);
            if (link.critical)
                m_GanttLinks.push_front(link);
            else
                m_GanttLinks.push_back(link);
        }
    }
    // A new project start or finish moves the date marks and the reach of the timescale lines; the
    // current date's mark follows the clock, and counts once it stands elsewhere on the chart.
    const std::array<DateValue, 4> lineDates = GanttLineDates();
    if (!std::equal(lineDates.begin(), lineDates.begin() + 3, m_GanttLineDates.begin(), SameDate) ||
        DateToChartX(lineDates[3]) != DateToChartX(m_GanttLineDates[3])) {
        SetGanttGridlines(false);
        moved = true;
    }
    if (moved)
        pane.Update(CCU_EXTENT);
    // After a style step the items' borders may have changed alone.
    if (moved || styleStep)
        tvplatform::InvalidateWindow(pane.GetSafeHwnd());
    // A style step changed no cell of the sheet.
    for (std::size_t i = 0; !styleStep && i < shown.size(); ++i)
        m_pGrid->RedrawRow(shown[i].line + 1);
    // The hint's task becomes the current row, as after a rebuild.
    RestoreCurrentCell(hint);
    SelectChartRow(m_nCurrentRow);
    m_lastUpdateInPlace = true;
    return true;
}

void CProjectTaskSheetView::ReplaceGanttRowBars(std::vector<int> rows, const std::vector<ChartBarRecord>& bars)
{
    if (!m_pGanttPane)
        return;
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    ChartRowBarsRecord record;
    record.rowCount = static_cast<std::int32_t>(rows.size());
    record.rows = rows.data();
    record.barCount = static_cast<std::int32_t>(bars.size());
    record.bars = bars.data();
    if (m_pGanttPane->Send(CCM_REPLACEROWBARS, 0, &record))
        return;
    // Refused (a bar of an item the chart no longer has): the chart takes the view's list whole.
    m_pGanttPane->Send(CCM_CLEARBARS);
    for (const ChartBarRecord& bar : m_GanttBars)
        m_pGanttPane->Send(CCM_ADDBAR, 0, &bar);
}

void CProjectTaskSheetView::KeepMainBarRect(const ChartBarRecord& bar)
{
    if (bar.index != 0 || bar.rowId < 0)
        return;
    const std::size_t row = static_cast<std::size_t>(bar.rowId);
    if (row >= m_MainBarRects.size())
        m_MainBarRects.resize(row + 1);
    m_MainBarRects[row] = bar.rect;
}
