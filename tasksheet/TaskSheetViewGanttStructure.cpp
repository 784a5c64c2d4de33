// A task inserted or removed, or an outline level changed, with a hint that names every task the
// change and its reschedule touched besides the outline: the sheet's lines are built again (a
// cheap walk), compared with the lines the chart shows, and the chart follows them item by item.
// Lines after the change move with it (one chart message moves their boxes, bars and lines and
// renumbers their rows), the items of new lines and of tasks that became or stopped being
// summaries or milestones are made, those of lines gone are deleted, and the dependency lines
// that cross the change are routed again; the named tasks are then updated in place as after a
// field edit. Anything that can regroup, filter, pack or renumber what the chart shows, or that
// changes the lines in more than one place, falls back to the whole rebuild.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ChangedTasks.h"
#include "document/ProjectDocument.h"
#include "document/ProjectUpdateHint.h"
#include "fielddefs/FieldSet.h"
#include "grid/MyGridCtrl.h"
#include "platform/SystemMetrics.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BorderStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "tasksheet/GanttBarKind.h"
#include "values/FieldIds.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

namespace {

// More new or removed lines than this are cheaper to build again: each deleted item costs a
// walk over the chart's links and bars.
constexpr std::size_t kMostLinesChanged = 64;
constexpr int kMinBoxHeight = 18;

// Bar texts that follow a task's place: IDs, codes and outline numbers change on every line
// after an insertion, link texts on any line.
bool FollowsOutline(const CFieldSet& fields)
{
    for (int i = 0; i < fields.GetCount(); ++i)
        switch (fields.GetFieldId(i)) {
        case FID_ID:
        case FID_WBS:
        case FID_OUTLINE_NUMBER:
        case FID_OUTLINE_LEVEL:
        case FID_PREDECESSORS:
        case FID_SUCCESSORS:
        case FID_WBS_PREDECESSORS:
        case FID_WBS_SUCCESSORS:
            return true;
        default:
            break;
        }
    return false;
}

} // namespace

bool CProjectTaskSheetView::UpdateStructure(CProjectUpdateHint* hint)
{
    m_lastUpdateInPlace = false;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const CChangedTasks* changed = hint ? hint->m_changed : nullptr;
    if (!changed || !changed->StructureKnown() || !style || !style->m_ganttchart || !m_pGrid || !m_pGanttPane)
        return false;
    CProjectRecords& records = m_document.GetRecords();
    const CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    if (m_document.m_reloadRequested || spec.GetMode() != CGroupSpec::MODE_NONE ||
        spec.GetFocusKey() != CGroupSpec::kNoKey ||
        records.Rows().HasWorkingSetRows() || records.IsFilterActive() || style->m_packbars || style->m_swimlanechart ||
        style->m_exhdr || m_bLaneLevelOffset || !m_SpanRows.empty() || !m_AdjustedLines.empty() ||
        !style->GetCallouts().empty())
        return false;
    for (int j = 0; j < style->GetColumnCount(); ++j)
        if (style->IsColumnWrapped(j) || style->GetColumnField(j) == FID_NOTES)
            return false;
    for (int kind = 0; kind < 3; ++kind)
        if (FollowsOutline(style->GetBarFieldList(kind)))
            return false;
    const std::size_t oldRowCount = m_GanttRowKeys.size();
    const std::vector<int> oldLines = m_RowID;
    const int oldCount = static_cast<int>(oldLines.size());
    if (m_GanttRowKinds.size() != oldRowCount || m_GanttRowItems.size() != oldRowCount ||
        m_GanttRowColours.size() != oldRowCount || m_GanttRowCritical.size() != oldRowCount ||
        m_GanttItemRects.size() != oldRowCount || m_GanttLineAbove.size() != oldLines.size() ||
        m_GanttLineBelow.size() != oldLines.size() || m_RowPositions.size() < oldLines.size() + 2)
        return false;
    CMyGridCtrl& grid = *m_pGrid;
    CGanttVandrel& pane = *m_pGanttPane;
    const std::vector<int> oldPositions = m_RowPositions;
    const std::vector<int> oldRowToGrid = m_RowToGrid;

    // The rows as a rebuild makes them, the hint's task shown.
    RebuildWorkingSet();
    if (hint->m_value >= 0) {
        const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
        if (row >= 0)
            ExpandAncestors(row);
    }
    BuildRows(m_RowID);
    const int newCount = static_cast<int>(m_RowID.size());
    const int rowCount = records.Rows().GetRowCount();
    if (hint->m_value >= 0 && ShownGridRowOfRow(records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value))) < 0)
        return false;
    const int lastId = rowCount > 0 ? records.Rows().GetRowID(rowCount - 1) : 0;
    const int gridRows = std::max(grid.GetRowCount(), std::max(newCount, lastId) + kSpareRows);

    // Old and new lines side by side: kept in order, with one place where lines were removed
    // and added. A kept line's row may move by one step (rows inserted or removed above it).
    std::vector<int> keptOld(static_cast<std::size_t>(newCount), -1); // new line → old line kept
    std::vector<int> removed, remade;                                  // old lines; new lines
    enum class EPlace { kBefore, kInside, kAfter } place = EPlace::kBefore;
    int siteNew = newCount, afterOld = oldCount, afterNew = newCount;
    int rowStep = -1, rowDelta = 0, lastRowBeforeStep = -1;
    std::size_t added = 0;
    for (int i = 0, j = 0; i < oldCount || j < newCount;) {
        const int oldRow = i < oldCount ? oldLines[static_cast<std::size_t>(i)] : -1;
        const int newRow = j < newCount ? m_RowID[static_cast<std::size_t>(j)] : -1;
        // Blank lines of unused IDs are left to the rebuild.
        if ((i < oldCount && (oldRow < 0 || static_cast<std::size_t>(oldRow) >= oldRowCount)) ||
            (j < newCount && newRow < 0))
            return false;
        const TaskKey oldKey = i < oldCount ? m_GanttRowKeys[static_cast<std::size_t>(oldRow)] : kNoTaskKey;
        if (i < oldCount && j < newCount && oldKey == records.GetRowTaskKey(newRow)) {
            if (place == EPlace::kInside) {
                place = EPlace::kAfter;
                afterOld = i;
                afterNew = j;
            }
            keptOld[static_cast<std::size_t>(j)] = i;
            if (newRow - oldRow != rowDelta) {
                if (rowStep >= 0)
                    return false;
                rowStep = oldRow;
                rowDelta = newRow - oldRow;
            } else if (rowStep < 0) {
                lastRowBeforeStep = oldRow;
            }
            // A task that became or stopped being a summary or milestone gets an item of its kind.
            if (GanttBarKindOfTask(records.Rows().GetRowTask(newRow)) != m_GanttRowKinds[static_cast<std::size_t>(oldRow)])
                remade.push_back(j);
            ++i;
            ++j;
            continue;
        }
        if (place == EPlace::kAfter)
            return false;
        if (place == EPlace::kBefore) {
            place = EPlace::kInside;
            siteNew = j;
        }
        // The old line's task is gone or hidden, or it is shown further down.
        const int shownAt = i < oldCount ? ShownGridRowOfRow(records.FindRowOfTaskKey(oldKey)) - 1 : -1;
        if (i < oldCount && shownAt < 0) {
            removed.push_back(i++);
        } else if (j < newCount && (i >= oldCount || shownAt > j)) {
            ++added;
            ++j;
        } else {
            return false; // a task moved up: the order changed
        }
    }
    if (removed.size() > kMostLinesChanged || added > kMostLinesChanged || remade.size() > kMostLinesChanged)
        return false;
    // The chart takes the bars of closed rows away only when no kept line stands among them.
    const bool resendBars = rowDelta < 0 && lastRowBeforeStep >= rowStep + rowDelta;

    // Items of removed and remade lines go, with their lines; their bars with them.
    std::vector<char> oldRowGone(oldRowCount, 0);
    std::vector<ChartItemHandle> goneItems;
    for (const int line : removed)
        oldRowGone[static_cast<std::size_t>(oldLines[static_cast<std::size_t>(line)])] = 1;
    for (const int line : remade)
        oldRowGone[static_cast<std::size_t>(oldLines[static_cast<std::size_t>(keptOld[static_cast<std::size_t>(line)])])] =
            1;
    for (std::size_t row = 0; row < oldRowCount; ++row)
        if (oldRowGone[row] && m_GanttRowItems[row])
            goneItems.push_back(m_GanttRowItems[row]);
    if (!goneItems.empty()) {
        pane.Send(CCM_REMOVEITEMLINKS, static_cast<tvplatform::WParam>(goneItems.size()), goneItems.data());
        for (const ChartItemHandle item : goneItems)
            pane.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(item));
    }
    auto oldRowGoneAt = [&](int row) {
        return row >= 0 && static_cast<std::size_t>(row) < oldRowCount &&
               oldRowGone[static_cast<std::size_t>(row)] != 0;
    };
    auto renumbered = [&](int row) { return rowStep >= 0 && row >= rowStep ? row + rowDelta : row; };
    std::erase_if(m_GanttBars, [&](const ChartBarRecord& bar) { return oldRowGoneAt(bar.rowId); });
    // The chart renumbers its rows with the move of the lines below (one walk over its items).
    if (rowDelta != 0)
        for (ChartBarRecord& bar : m_GanttBars)
            bar.rowId = renumbered(bar.rowId);

    // Items of new and remade lines, each after the item of the line above, measured; the
    // room above and below their bar lines, and their lines' heights.
    const ChartItemHandle root = pane.GetRootItem();
    std::vector<ChartItemHandle> newItems(static_cast<std::size_t>(newCount), 0);
    std::vector<char> made(static_cast<std::size_t>(newCount), 0);
    for (const int line : remade)
        made[static_cast<std::size_t>(line)] = 1;
    std::vector<int> lineAbove(static_cast<std::size_t>(newCount), 0), lineBelow(static_cast<std::size_t>(newCount), 0);
    std::vector<int> heights(static_cast<std::size_t>(newCount), 0);
    std::vector<int> oldHeights(static_cast<std::size_t>(oldCount) + 1, 0);
    for (int line = 0; line <= oldCount && line + 1 < grid.GetRowCount(); ++line)
        oldHeights[static_cast<std::size_t>(line)] = grid.GetRowHeight(line + 1);
    // The sheet keeps spare blank rows past the last ID.
    const int blankHeight = oldHeights[static_cast<std::size_t>(oldCount)];
    const int oldGridRows = grid.GetRowCount();
    if (gridRows > oldGridRows && !grid.SetRowCount(gridRows))
        return false;
    for (int r = oldGridRows; r < gridRows && blankHeight > 0; ++r)
        if (grid.GetRowHeight(r) != blankHeight)
            grid.SetRowHeight(r, blankHeight, false);
    CBorderStyle border;
    border.m_shape = -1;
    const int dpi = std::max(1, tvplatform::ScreenPixelsPerInchY());
    std::vector<TaskKey> relineAlso;
    for (int j = 0; j < newCount; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        const int row = m_RowID[at];
        const int kept = keptOld[at];
        if (kept >= 0 && !made[at]) {
            const std::size_t k = static_cast<std::size_t>(kept);
            newItems[at] = m_GanttRowItems[static_cast<std::size_t>(oldLines[k])];
            lineAbove[at] = m_GanttLineAbove[k];
            lineBelow[at] = m_GanttLineBelow[k];
            heights[at] = oldHeights[k];
            continue;
        }
        made[at] = 1;
        const CTaskData* task = records.Rows().GetRowTask(row);
        const int kind = GanttBarKindOfTask(task);
        const int category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        const std::string text = m_document.FormatRowField(style->GetBarFieldList(kind), row);
        const ChartItemHandle after = j > 0 ? newItems[at - 1] : CCI_FIRST;
        const ChartItemHandle item = pane.InsertItem(text.c_str(), row, root, kind, 0, 0, 0, after);
        if (!item)
            return false;
        newItems[at] = item;
        border.m_color = style->GetBarStyle(category).m_color;
        ApplyBorderStyleToItem(pane.GetSafeHwnd(), item, border);
        pane.Update(CCU_MEASUREITEM, static_cast<tvplatform::LParam>(item));
        ChartRect bounds, box;
        pane.GetItemRect(-3, item, bounds);
        pane.GetItemRect(-6, item, box);
        if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
            bounds = box;
        if (box.bottom - box.top < kMinBoxHeight) {
            bounds.bottom += kMinBoxHeight - (box.bottom - box.top);
            box.bottom = box.top + kMinBoxHeight;
        }
        const int c = (box.top + box.bottom) / 2;
        lineAbove[at] = m_GanttExtraAbove[kind] + c - bounds.top;
        lineBelow[at] = m_GanttExtraBelow[kind] + bounds.bottom - c;
        // A text category no line showed yet is measured on this line, as the build measures
        // the first line of each.
        const int textCategory = task ? task->GetStyleCategory(style->m_fonttextpolicy) : -1;
        auto height = m_GanttCategoryHeights.find(textCategory);
        if (height == m_GanttCategoryHeights.end()) {
            grid.AutoSizeRow(j + 1, false);
            const int measured = std::max(grid.GetRowHeight(j + 1), m_GanttSampleHeight);
            height = m_GanttCategoryHeights.emplace(textCategory, measured).first;
        }
        heights[at] = std::max(height->second, tvplatform::MulDiv(lineAbove[at] + lineBelow[at], dpi, 144));
        // A remade item keeps its line as it was: another height would move the lines below.
        if (kept >= 0 && (lineAbove[at] != m_GanttLineAbove[static_cast<std::size_t>(kept)] ||
                          lineBelow[at] != m_GanttLineBelow[static_cast<std::size_t>(kept)] ||
                          heights[at] != oldHeights[static_cast<std::size_t>(kept)]))
            return false;
        relineAlso.push_back(records.GetRowTaskKey(row));
    }

    // Line heights from the change on, the lines past the last one blank; the new row tops.
    const int lastLine = std::max(newCount, oldCount);
    for (int j = std::min(siteNew, newCount); j < lastLine && j + 1 < grid.GetRowCount(); ++j) {
        const int height = j < newCount ? heights[static_cast<std::size_t>(j)] : blankHeight;
        if (height > 0 && grid.GetRowHeight(j + 1) != height)
            grid.SetRowHeight(j + 1, height, false);
    }
    m_GanttLineAbove.swap(lineAbove);
    m_GanttLineBelow.swap(lineBelow);
    ComputeRowPositions(false);
    m_ScreenRowPositions = m_RowPositions;
    // Where the new items go, from their measured boxes before anything moves.
    std::vector<ChartRect> madeRects(static_cast<std::size_t>(newCount), ChartRect{});
    for (int j = 0; j < newCount; ++j)
        if (made[static_cast<std::size_t>(j)]) {
            const int row = m_RowID[static_cast<std::size_t>(j)];
            const int kind = GanttBarKindOfTask(records.Rows().GetRowTask(row));
            madeRects[static_cast<std::size_t>(j)] = GanttItemRect(row, newItems[static_cast<std::size_t>(j)], j, kind);
        }

    // What stood below the change moves with its line, each kept line from its old top to its
    // new one (a row's top in chart units is rounded from the pixels above it, so the lines need
    // not all move alike).
    auto lineMove = [&](int line) {
        return line >= afterNew && line < newCount
                   ? m_RowPositions[static_cast<std::size_t>(line) + 1] -
                         oldPositions[static_cast<std::size_t>(line - afterNew + afterOld) + 1]
                   : 0;
    };
    std::vector<std::int32_t> tops, newTops;
    bool moves = false;
    // Lines that move as the line above them share its band: the chart then finds most moves
    // without a search (a band runs on to the next one's top, so the moves stay the same).
    for (int j = afterNew; j < newCount; ++j) {
        const int move = lineMove(j);
        moves = moves || move != 0;
        if (!tops.empty() && newTops.back() - tops.back() == move)
            continue;
        tops.push_back(oldPositions[static_cast<std::size_t>(j - afterNew + afterOld) + 1]);
        newTops.push_back(m_RowPositions[static_cast<std::size_t>(j) + 1]);
    }
    if (moves || rowDelta != 0) {
        ChartShiftRecord down;
        if (moves) {
            down.count = static_cast<std::int32_t>(tops.size());
            down.tops = tops.data();
            down.newTops = newTops.data();
        }
        down.row = rowDelta != 0 ? rowStep : INT_MAX;
        down.rowDelta = rowDelta;
        pane.Send(CCM_SHIFTROWS, 0, &down);
        // The items made above already carry their new rows.
        for (int j = 0; rowDelta != 0 && j < newCount; ++j)
            if (made[static_cast<std::size_t>(j)] && m_RowID[static_cast<std::size_t>(j)] >= rowStep) {
                ChartItemRecord value;
                value.mask = CCIF_PARAM;
                value.item = newItems[static_cast<std::size_t>(j)];
                value.lParam = m_RowID[static_cast<std::size_t>(j)];
                pane.Send(CCM_SETITEM, 0, &value);
            }
    }
    if (moves) {
        for (ChartBarRecord& bar : m_GanttBars)
            if (bar.rowId >= 0 && static_cast<std::size_t>(bar.rowId) < m_RowToGrid.size()) {
                const int move = lineMove(m_RowToGrid[static_cast<std::size_t>(bar.rowId)]);
                bar.rect.top += move;
                bar.rect.bottom += move;
            }
    }
    auto oldLineOf = [&](int row) {
        return row >= 0 && static_cast<std::size_t>(row) < oldRowToGrid.size()
                   ? oldRowToGrid[static_cast<std::size_t>(row)]
                   : -1;
    };
    // Lines at a gone item went with it; lines across the change are routed again; the others
    // take their rows' new numbers and bands, in one pass over the lines.
    const int rowPositions = static_cast<int>(m_RowPositions.size());
    auto write = m_GanttLinks.begin();
    for (auto read = m_GanttLinks.begin(); read != m_GanttLinks.end(); ++read) {
        SGanttLink& link = *read;
        if (oldRowGoneAt(link.fromRow) || oldRowGoneAt(link.toRow))
            continue;
        if (moves && (oldLineOf(link.fromRow) >= afterOld) != (oldLineOf(link.toRow) >= afterOld)) {
            relineAlso.push_back(link.fromKey);
            relineAlso.push_back(link.toKey);
        }
        link.fromRow = renumbered(link.fromRow);
        link.toRow = renumbered(link.toRow);
        const int line = link.fromRow >= 0 && static_cast<std::size_t>(link.fromRow) < m_RowToGrid.size()
                             ? m_RowToGrid[static_cast<std::size_t>(link.fromRow)]
                             : -1;
        if (line >= 0 && line + 2 < rowPositions) {
            link.lineTop = m_RowPositions[static_cast<std::size_t>(line) + 1];
            link.lineBottom = m_RowPositions[static_cast<std::size_t>(line) + 2];
        } else if (line >= 0) {
            link.lineTop = GetRowTop(line + 1);
            link.lineBottom = GetRowTop(line + 2);
        }
        if (write != read)
            *write = std::move(link);
        ++write;
    }
    m_GanttLinks.erase(write, m_GanttLinks.end());

    // The rows' tables in the new numbering: kept rows carry theirs over, moved with their lines
    // below the change; new and remade items are placed with their bars.
    std::vector<ChartItemHandle> rowItems(static_cast<std::size_t>(rowCount), 0);
    std::vector<std::uint32_t> colours(static_cast<std::size_t>(rowCount), 0);
    std::vector<char> critical(static_cast<std::size_t>(rowCount), 0);
    std::vector<ChartRect> rects(static_cast<std::size_t>(rowCount), ChartRect{});
    std::vector<TaskKey> keys(static_cast<std::size_t>(rowCount), kNoTaskKey);
    std::vector<char> kinds(static_cast<std::size_t>(rowCount), 0);
    std::vector<ChartBarRecord> newBars, rowBars;
    // The tasks of kept lines keep their items: only new and remade items are written to the
    // rows' task records.
    if (rowCount > 0)
        records.SetRowData(0, 0);
    for (int j = 0; j < newCount; ++j) {
        const std::size_t at = static_cast<std::size_t>(j);
        const int row = m_RowID[at];
        const std::size_t r = static_cast<std::size_t>(row);
        rowItems[r] = newItems[at];
        if (!made[at]) {
            const std::size_t old = static_cast<std::size_t>(oldLines[static_cast<std::size_t>(keptOld[at])]);
            keys[r] = m_GanttRowKeys[old];
            if (row == 0)
                records.SetRowData(row, newItems[at]);
            colours[r] = m_GanttRowColours[old];
            critical[r] = m_GanttRowCritical[old];
            kinds[r] = m_GanttRowKinds[old];
            rects[r] = m_GanttItemRects[old];
            rects[r].top += lineMove(j);
            rects[r].bottom += lineMove(j);
            continue;
        }
        keys[r] = records.GetRowTaskKey(row);
        records.SetRowData(row, newItems[at]);
        const CTaskData* task = records.Rows().GetRowTask(row);
        const int kind = GanttBarKindOfTask(task);
        const int category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        const ChartRect& rect = madeRects[at];
        pane.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&rect),
                  static_cast<tvplatform::LParam>(newItems[at]));
        rects[r] = rect;
        kinds[r] = static_cast<char>(kind);
        rowBars.clear();
        colours[r] = GanttRowBars(row, newItems[at], j, kind, category, rect, rowBars);
        critical[r] = records.GetRowFlag(row, FID_CRITICAL) ? 1 : 0;
        newBars.insert(newBars.end(), rowBars.begin(), rowBars.end());
    }
    m_GanttRowItems.swap(rowItems);
    m_GanttRowColours.swap(colours);
    m_GanttRowCritical.swap(critical);
    m_GanttItemRects.swap(rects);
    m_GanttRowKeys.swap(keys);
    m_GanttRowKinds.swap(kinds);

    // Bars: the new ones merged in row order, in the view's list and in the chart's, where the
    // rows of new and remade lines and of lines gone whose rows stay take theirs.
    auto byRow = [](const ChartBarRecord& a, const ChartBarRecord& b) { return a.rowId < b.rowId; };
    std::stable_sort(newBars.begin(), newBars.end(), byRow);
    const std::size_t keptBars = m_GanttBars.size();
    m_GanttBars.insert(m_GanttBars.end(), newBars.begin(), newBars.end());
    std::inplace_merge(m_GanttBars.begin(), m_GanttBars.begin() + static_cast<std::ptrdiff_t>(keptBars),
                       m_GanttBars.end(), byRow);
    if (resendBars) {
        pane.Send(CCM_CLEARBARS);
        for (const ChartBarRecord& bar : m_GanttBars)
            pane.Send(CCM_ADDBAR, 0, &bar);
    } else {
        std::vector<int> barRows;
        for (int j = 0; j < newCount; ++j)
            if (made[static_cast<std::size_t>(j)])
                barRows.push_back(m_RowID[static_cast<std::size_t>(j)]);
        for (const int line : removed) {
            const int row = oldLines[static_cast<std::size_t>(line)];
            if (rowDelta >= 0 || row < rowStep + rowDelta || row >= rowStep)
                barRows.push_back(renumbered(row));
        }
        ReplaceGanttRowBars(std::move(barRows), newBars);
    }
    m_MainBarRects.assign(static_cast<std::size_t>(rowCount), std::nullopt);
    for (const ChartBarRecord& bar : m_GanttBars)
        KeepMainBarRect(bar);

    SetGanttGridlines(false);
    grid.ResetScrollBars();
    SyncGanttScrollToGrid();
    tvplatform::InvalidateWindow(grid.GetSafeHwnd());
    // The named tasks as after a field edit; the lines of new items and across the change with them.
    std::sort(relineAlso.begin(), relineAlso.end());
    relineAlso.erase(std::unique(relineAlso.begin(), relineAlso.end()), relineAlso.end());
    return UpdateNamedTasks(hint, relineAlso, true);
}
