/*
 * Turns the project's task rows into the rows and columns of the task sheet grid and keeps the
 * Gantt pane beside it in step. RebuildSheet is the main path: a hint about callouts is dealt with
 * first and ends the work there, otherwise BuildRows fills m_RowID and its inverse m_RowToGrid,
 * the grid is resized and measured from them, and only then are the current cell, the pane and the
 * scroll position restored. Those two lists are the shared state that the lookups read, so they
 * must be rebuilt before anything converts between task rows and grid rows. RefreshTaskRows and
 * ApplyStyleChange are the cheaper ways in, for a single task and for a changed style, and they
 * reuse the lists as they stand.
 */
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/GridDefaultCell.h"
#include "grid/MyGridCtrl.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <new>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "TaskSheetRebuild.cpp";

// Uses the steady clock, so a change of the system time during a rebuild cannot make a measured
// span negative.
std::int64_t MicrosSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
}

void Trace(const std::string& text)
{
    tvplatform::LogLine(3, text);
}

// Key lookups for the outline lists: sets once a list is long, so a row costs no list walk.
class CKeySet
{
public:
    explicit CKeySet(const std::vector<std::uint32_t>& keys) : m_keys(keys)
    {
        // The same limit of 8 decides here and in Contains, and the two must stay equal: a limit
        // raised only here would leave m_set empty for lists that Contains still looks up in it.
        if (keys.size() > 8)
            m_set.insert(keys.begin(), keys.end());
    }
    bool Contains(std::uint32_t key) const
    {
        if (m_keys.size() > 8)
            return m_set.count(key) != 0;
        return std::find(m_keys.begin(), m_keys.end(), key) != m_keys.end();
    }

private:
    // A reference, not a copy: the list must outlive this object and must not change meanwhile. A
    // list growing from 8 to 9 keys after construction would send Contains to the empty set, and
    // every key would seem absent.
    const std::vector<std::uint32_t>& m_keys;
    std::unordered_set<std::uint32_t> m_set;
};

} // namespace

// Returns 1 when the hint was a callout change and has been dealt with, which makes RebuildSheet
// return at once without touching the rows. It returns 0 when there is no pane, hint or style, or
// when the code lies outside -6 to -2, and the ordinary rebuild then goes on.
int CProjectTaskSheetView::UpdateCalloutsForHint(CProjectUpdateHint* hint)
{
    // Callout codes travel in the hint's task key: -2 one callout changed, -3 restyle, -4 re-add
    // all and restyle, -5 one deleted (restyle), -6 re-add all.
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !hint || !style || hint->m_value > -2 || hint->m_value < -6)
        return 0;
    CGanttVandrel& pane = *m_pGanttPane;
    const int code = hint->m_value;
    const bool readds = code == -4 || code == -5 || code == -6;
    const bool restyles = code == -3 || code == -4 || code == -5;
    const int minY = (GetRowTop(1) + GetRowTop(2)) / 2;
    if (m_nCurrentRow < 0 && pane.IsCalloutItem(pane.m_currentItem) && readds)
        pane.m_currentItem = 0;
    // A deleted callout hands the selection to its nearest neighbour when that is a callout
    // (by its index: the callout items are made again).
    int neighbourCallout = -1;
    const auto removed = static_cast<ChartItemHandle>(hint->m_count);
    // The order matters: the neighbour is looked up while the deleted item is still in the chart,
    // and its index is taken before the callouts are removed and added again below, because the
    // item handles do not outlast that. Setting m_count to 0 drops the handle of the item that is
    // now gone.
    if (code == -5 && pane.IsCalloutItem(removed)) {
        const ChartItemHandle neighbour = pane.GetNearestNeighbourItem(removed);
        if (pane.IsCalloutItem(neighbour))
            neighbourCallout = style->FindCalloutIndex(neighbour);
        pane.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(removed));
        hint->m_count = 0;
    }
    if (readds) {
        style->RemoveCalloutsFromChart(pane.GetSafeHwnd());
        style->AddMissingCalloutsToChart(&m_document.GetRecords(), pane.GetSafeHwnd());
        style->ComputeCalloutPositions({}, {}, kCalloutMarkerX, minY);
    }
    // Fetched after the callouts have been made again, so that the handle belongs to the new item.
    // The hint carries the callout's index in m_result, not a handle.
    const ChartItemHandle item = style->GetCalloutItem(hint->m_result);
    if (item) {
        if (restyles)
            style->ApplyToChart(pane, &m_document, false);
        style->RefreshCallout(item, kCalloutMarkerX, minY);
    }
    {
        // The inner block limits the wait cursor to the extent update: it ends before the
        // selection is moved.
        tvplatform::WaitCursor wait(m_document.Services().Ui());
        pane.Update(CCU_EXTENT);
    }
    // The changed callout, else the deleted one's neighbour, becomes the selection in view.
    const ChartItemHandle selected = item ? item : style->GetCalloutItem(neighbourCallout);
    if (item || pane.IsCalloutItem(selected)) {
        EnsureCalloutVisible(selected);
        SelectChartItem(selected);
    }
    tvplatform::InvalidateWindow(pane.GetSafeHwnd());
    if (m_pGrid)
        tvplatform::InvalidateWindow(m_pGrid->GetSafeHwnd());
    return 1;
}

// Fills rows with one entry per used grid row below the header: a task row index of 0 or more, or
// ~n for a blank row that stands for the unused ID n. As n is at least 1, a blank entry is -2 or
// lower, which leaves -1 free for GridRowToRow to mean a grid row outside the list. It also sets
// the level range from which RebuildSheet works out the header columns.
void CProjectTaskSheetView::BuildRows(std::vector<int>& rows)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    CProjectRecords& records = m_document.GetRecords();
    const int count = records.Rows().GetRowCount();
    m_SpanRows.clear();
    m_SpanLevels.clear();
    m_SpanFirstRows.clear();
    m_SpanLengths.clear();
    // Every task row starts as not shown. Rows that the walk skips or never reaches keep the -1,
    // and ShownGridRowOfRow relies on that.
    m_RowToGrid.assign(static_cast<std::size_t>(count), -1);
    m_bLaneLevelOffset = false;
    // Packed bars have a row builder of their own. The span lists and m_RowToGrid are already
    // reset at this point, while m_LaneSlots is cleared only on the ordinary path below.
    if (style && style->m_packbars) {
        BuildPackedRows(rows);
        return;
    }
    m_LaneSlots.clear();
    rows.clear();
    m_nTaskRowCount = 0;
    m_nMinLevel = INT_MAX;
    m_nMaxLevel = -1;
    if (!style)
        return;
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    const bool workingSet = records.Rows().HasWorkingSetRows();
    const bool blanks = !workingSet && records.OutlineState().IsSubsetActive() && records.OutlineState().HiddenKeys().empty() &&
                        records.Subprojects().List().size() <= 1 && !records.IsFilterActive();
    // A focus key whose task no longer exists gives a negative row and is treated like no focus,
    // so the whole outline is shown instead of an empty sheet.
    const int focusRow = spec.GetFocusKey() == CGroupSpec::kNoKey ? -1 : records.FindRowOfTaskKey(spec.GetFocusKey());
    // With a focus the walk starts at the focused task itself. Without one it starts at row 0, the
    // project summary, or at row 1 when the style does not show that summary.
    const int start = focusRow >= 0 ? focusRow : (style->GetShowProjectSummary() ? 0 : 1);
    if (start >= count)
        return;
    // The walk ends at the first later row whose level is not below the starting task in the
    // outline. With a focus at level 2, rows of level 3 and deeper are taken, and the next row of
    // level 2 or 1 stops it.
    const int stopLevel = focusRow >= 0 ? records.GetRowLevel(start) : 0;
    m_nMinLevel = records.GetRowLevel(start);
    // A focused walk begins counting at the focused task's own ID; starting from 0 would put blank
    // rows for all smaller IDs above it.
    int previousId = focusRow >= 0 ? records.Rows().GetRowID(start) : 0;
    int collapseLevel = INT_MAX;
    const CKeySet hidden(spec.GetHiddenKeys());
    const CKeySet collapsed(spec.GetCollapsedKeys());
    const CKeySet subset(records.OutlineState().HiddenKeys());
    rows.reserve(static_cast<std::size_t>(count - start));
    for (int i = start; i < count; ++i) {
        const int level = records.GetRowLevel(i);
        if (i != start && level <= stopLevel)
            break;
        if (level > collapseLevel) {
            // Inside a collapsed summary: hidden, and no blank rows for its IDs.
            previousId = records.Rows().GetRowID(i);
            continue;
        }
        // Hidden rows still count towards the deepest level, because this comes before the test
        // for them. Rows inside a collapsed summary do not, as they have already been skipped.
        m_nMaxLevel = std::max(m_nMaxLevel, level);
        const std::uint32_t key = records.GetRowTaskKey(i);
        const int id = records.Rows().GetRowID(i);
        if (hidden.Contains(key) || subset.Contains(key)) {
            // The ID is remembered although the row is left out, so a hidden task does not come
            // back as a blank row.
            previousId = id;
            continue;
        }
        // A collapsed summary at level 2 sets the limit to 2, and the following rows of level 3
        // and deeper are skipped above. The next shown row of level 2 or less gets here again and
        // either lifts the limit or sets its own.
        collapseLevel = collapsed.Contains(key) ? level : INT_MAX;
        // Each gap in the IDs becomes blank rows. After ID 3, a task with ID 6 first adds ~4 and
        // ~5, which are stored as -5 and -6.
        if (blanks)
            for (int n = previousId + 1; n < id; ++n)
                rows.push_back(~n);
        // Taken before the push, so it is the zero-based index of the entry about to be added.
        // Grid rows are one higher because grid row 0 is the header.
        m_RowToGrid[static_cast<std::size_t>(i)] = static_cast<int>(rows.size());
        rows.push_back(i);
        ++m_nTaskRowCount;
        previousId = id;
    }
}

// Rebuilds rows, columns, heights, the current cell and the Gantt pane. A hint value of 0 or more
// is the key of the task to be made current, and a null hint keeps the remembered one. With full
// set the used rows are measured again; a wrapped or notes column forces that even when the caller
// passed false.
void CProjectTaskSheetView::RebuildSheet(CProjectUpdateHint* hint, bool full)
{
    if (UpdateCalloutsForHint(hint))
        return;
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    if (m_pGrid)
        m_pGrid->options.keysToOwner = false;
    ui.SetStatusText("Calculating chart");
    CProjectRecords& records = m_document.GetRecords();
    if (style) {
        CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
        if (!records.Rows().HasWorkingSetRows() && m_document.m_reloadRequested)
            spec.ResetOutlineState();
        // The ancestors are opened before BuildRows runs, because it leaves out rows inside
        // collapsed summaries and RestoreCurrentCell could then not move to the hinted task.
        if (hint && hint->m_value >= 0) {
            const int row = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
            if (row >= 0)
                ExpandAncestors(row);
        }
    }
    auto clock = std::chrono::steady_clock::now();
    BuildRows(m_RowID);
    m_lastBuildMicros = MicrosSince(clock);
    m_lastSizeMicros = 0;
    clock = std::chrono::steady_clock::now();
    m_nHeaderColumns = 0;
    // Packed rows leave their levels in m_SpanLevels, and the deepest level becomes one more than
    // the deepest span. Spans at levels 1 and 2 give 3, so with a smallest level of 1 there are 2
    // header columns, one for each span level.
    if (!m_SpanLevels.empty())
        m_nMaxLevel = *std::max_element(m_SpanLevels.begin(), m_SpanLevels.end()) + 1;
    const bool locked = IsFirstColumnLocked();
    int headerWidth = 0;
    if (style && (style->m_swimlanechart || style->m_exhdr)) {
        style->EnsureLaneColumns(m_nMaxLevel);
        // BuildRows leaves the smallest level at INT_MAX and the largest at -1 when it finds
        // nothing to show, so this test keeps an empty sheet from getting a nonsensical column
        // count. Levels 1 to 4 give 3 header columns: the deepest level gets none.
        if (m_nMaxLevel >= m_nMinLevel) {
            m_nHeaderColumns = m_nMaxLevel - m_nMinLevel;
            if (style->m_swimlanechart)
                headerWidth = locked ? 10 : 32;
            else
                headerWidth = style->m_exhdr == 2 ? 20 : style->m_exhdr == 3 ? 30 : 10;
        }
    }
    if (m_pGrid && style) {
        try {
            CMyGridCtrl& grid = *m_pGrid;
            // Read before the columns are changed, as the changes below can move the scroll
            // position. FollowRebuildInGanttPane puts it back at the end.
            const int horizontal = grid.GetScrollPos32(tvplatform::ScrollBarKind::Horizontal);
            // Rows: never fewer than the used ones, or the last ID, plus the spare rows; never shrunk.
            int rowCount = grid.GetRowCount();
            Trace("Set grid rows. rowCount: " + std::to_string(rowCount));
            const int used = static_cast<int>(m_RowID.size());
            if (rowCount < used + kSpareRows) {
                rowCount = used + kSpareRows;
                Trace("< m_RowID.GetSize(), rowCount: " + std::to_string(rowCount));
            }
            const int rowsTotal = records.Rows().GetRowCount();
            const int lastId = rowsTotal > 0 ? records.Rows().GetRowID(rowsTotal - 1) : 0;
            Trace("lastID: " + std::to_string(lastId));
            if (rowCount < lastId + kSpareRows) {
                rowCount = lastId + kSpareRows;
                Trace("< lastID+100, rowCount: " + std::to_string(rowCount));
            }
            if (rowCount > grid.GetRowCount()) {
                Trace("Reset grid rows: rowCount: " + std::to_string(rowCount) +
                      ", grid rows: " + std::to_string(grid.GetRowCount()));
                // A refusal is only logged and the rebuild goes on with the rows the grid has.
                // That is why the height loops below stop at GetRowCount as well as at the used
                // rows.
                if (!grid.SetRowCount(rowCount))
                    tvplatform::LogLine(1, "The task sheet grid refused " + std::to_string(rowCount) + " rows.");
            }
            grid.SetBkColor(style->m_bkcolor);
            grid.options.fillerColumn = style->m_ganttchart != 0;
            m_bHideSummaryBars = style->m_hidesummarybars != 0;
            grid.options.spanOnly = style->m_swimlanechart != 0;
            grid.options.mergedSpanHeader =
                m_nHeaderColumns > 0 && style->GetEffectiveGroupSpec(&m_document).GetMode() != CGroupSpec::MODE_GROUP;
            grid.options.spanRows = m_nHeaderColumns > 0 ? used : 0;
            grid.options.spanColumns = m_nHeaderColumns;
            const int styleColumns = style->m_swimlanechart ? 0 : style->GetColumnCount();
            bool multiLine = false;
            const int columns = styleColumns + (style->m_ganttchart ? 1 : 0) + m_nHeaderColumns;
            if (!grid.SetColumnCount(columns))
                tvplatform::LogLine(1, "The task sheet grid refused " + std::to_string(columns) + " columns.");
            grid.SetFixedColumnCount(locked ? 1 : 0);
            MeasureDefaultCell();
            const int defaultHeight = grid.GetDefaultCell(false, false)->GetHeight();
            if (style->m_swimlanechart && TV_CHECK_IN(kSource, grid.GetRowCount() > 0 && defaultHeight >= 0))
                grid.SetRowHeight(0, defaultHeight, false);
            // Grid rows 1 to used hold entries, so the spare rows start at used + 1. Rows that
            // held tasks before may still have a larger height, and comparing first saves a call
            // for each row that is already right.
            for (int r = used + 1; r < grid.GetRowCount(); ++r)
                if (grid.GetRowHeight(r) != defaultHeight)
                    grid.SetRowHeight(r, defaultHeight, false);
            const int fixed = grid.GetFixedColumnCount();
            for (int i = 0; i < m_nHeaderColumns; ++i) {
                int width = headerWidth;
                // Packed bars take the header widths from the style columns numbered by level, but
                // not less than 10. With a smallest level of 1, the first header column uses the
                // width of style column 1.
                if (style->m_packbars)
                    width = std::max(10, style->GetColumnWidth(m_nMinLevel + i));
                if (!grid.SetColumnWidth(fixed + i, width, false))
                    tvplatform::LogLine(1, "The task sheet grid refused a header column width.");
            }
            for (int j = 0; j < styleColumns; ++j) {
                const int column = StyleColumnToGridColumn(j);
                // A column the grid lacks leaves the style's width as it is.
                if (style->GetColumnWidth(j) == 0 && grid.IsValid(0, column))
                    style->SetColumnWidth(j, grid.GetColumnWidth(column));
                if (grid.IsValid(0, column) && grid.GetColumnWidth(column) != style->GetColumnWidth(j) &&
                    !grid.SetColumnWidth(column, style->GetColumnWidth(j), false))
                    tvplatform::LogLine(1, "The task sheet grid refused the width of column " + std::to_string(column) + ".");
                // Wrapped text and notes can take several lines, so a row's height depends on its
                // own text and on the column width just set. Both flags are raised, and each used
                // row is then measured by itself.
                if (style->IsColumnWrapped(j) || style->GetColumnField(j) == FID_NOTES)
                    full = multiLine = true;
            }
            if (style->m_ganttchart && TV_CHECK_IN(kSource, grid.GetColumnCount() > 0))
                grid.SetColumnWidth(grid.GetColumnCount() - 1, 1, false);
            grid.ResetScrollBars();
            m_lastRestMicros = MicrosSince(clock);
            clock = std::chrono::steady_clock::now();
            if (full && multiLine) {
                for (int r = 1; r <= used && r < grid.GetRowCount(); ++r)
                    grid.AutoSizeRow(r, false);
            } else if (full) {
                // Single-line cells are as high as their fonts: rows of one text category share
                // their height, so one row of each category is measured.
                std::unordered_map<int, int> heights;
                for (int r = 1; r <= used && r < grid.GetRowCount(); ++r) {
                    const int entry = m_RowID[static_cast<std::size_t>(r - 1)];
                    const CTaskData* task = entry >= 0 ? records.Rows().GetRowTask(entry) : nullptr;
                    // Entries without a task, such as blank rows, share category -1, so they too
                    // are measured once and not row by row.
                    const int category = task ? task->GetStyleCategory(style->m_fonttextpolicy) : -1;
                    const auto known = heights.find(category);
                    if (known != heights.end()) {
                        if (grid.GetRowHeight(r) != known->second)
                            grid.SetRowHeight(r, known->second, false);
                    } else {
                        // The first row of a category is measured and its height stored for the
                        // rest. With 5000 rows in 3 categories that makes 3 measurements.
                        grid.AutoSizeRow(r, false);
                        heights.emplace(category, grid.GetRowHeight(r));
                    }
                }
            }
            grid.AutoSizeRow(0, true);
            m_lastSizeMicros = MicrosSince(clock);
            clock = std::chrono::steady_clock::now();
            SyncTaskNavigator(-1, -1);
            // Sets m_nCurrentRow for the new rows. It has to come before FollowRebuildInGanttPane,
            // which selects the chart item of that row and scrolls its cell into view.
            RestoreCurrentCell(hint);
            UpdateGanttPane();
            LayoutPanes();
            if (m_pGanttPane)
                FollowRebuildInGanttPane(hint, horizontal);
        } catch (const std::bad_alloc&) {
            // Running out of memory ends the grid work but not the method: the steps below still
            // run, so the status bar does not stay at the text about calculating.
            ui.MessageBox("Out of memory.", "", 0);
        }
    }
    if (style)
        style->SyncExtendedHeadersControl(ui);
    SyncZoomSlider();
    m_lastRestMicros += MicrosSince(clock);
    ui.SetStatusText(tvplatform::ReadyStatusText());
}

// Gives -1 for a row that is out of range or not shown. RowToGridRow gives 0 in both cases, which
// is also the header's grid row, so use this method wherever hidden rows must be told apart.
int CProjectTaskSheetView::ShownGridRowOfRow(int row) const
{
    if (row < 0 || row >= static_cast<int>(m_RowToGrid.size()) || m_RowToGrid[static_cast<std::size_t>(row)] < 0)
        return -1;
    return m_RowToGrid[static_cast<std::size_t>(row)] + 1;
}

// Picks the current task after a rebuild and puts the focus on its cell. The remembered key comes
// first, then the second key if that row is not shown, then the old current row if no key was
// remembered. A hinted task that is shown overrides them all.
void CProjectTaskSheetView::RestoreCurrentCell(CProjectUpdateHint* hint)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return;
    CProjectRecords& records = m_document.GetRecords();
    const CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    int row = -1;
    if (spec.GetCurrentKey() != CGroupSpec::kNoKey)
        row = records.FindRowOfTaskKey(spec.GetCurrentKey());
    if (ShownGridRowOfRow(row) < 0 && spec.GetSecondKey() != CGroupSpec::kNoKey) {
        // The remembered task is gone or hidden: its first leaf, else the remembered row.
        const int leaf = records.FindRowOfTaskKey(spec.GetSecondKey());
        if (ShownGridRowOfRow(leaf) >= 0)
            row = leaf;
    }
    if (ShownGridRowOfRow(row) < 0 && m_nCurrentRow >= 0 && ShownGridRowOfRow(m_nCurrentRow) >= 0 &&
        spec.GetCurrentKey() == CGroupSpec::kNoKey)
        row = m_nCurrentRow;
    int field = m_nCurrentField;
    if (hint) {
        if (hint->m_value >= 0) {
            const int hinted = records.FindRowOfTaskKey(static_cast<TaskKey>(hint->m_value));
            if (ShownGridRowOfRow(hinted) >= 0)
                row = hinted;
        }
        // A hint that only selects a task must not move the user to another column, so its second
        // value is not taken as a field.
        if (hint->m_value2 >= 0 && hint->m_code != HINT_SELECT_TASK)
            field = hint->m_value2;
    }
    m_nCurrentRow = row;
    CMyGridCtrl& grid = *m_pGrid;
    grid.ClearSelection();
    // A swim-lane chart has no sheet cells to focus, so only the navigator follows the current
    // task.
    if (style->m_swimlanechart) {
        if (row >= 0)
            SyncTaskNavigator(0, records.GetRowTaskKey(row));
        return;
    }
    int gridRow = ShownGridRowOfRow(row);
    // A task that still exists but is not shown sends the focus to the first grid row when the
    // project summary is off. With the summary on it stays below 1 and goes to the last used row
    // further down.
    if (gridRow < 0 && row >= 0 && !style->GetShowProjectSummary())
        gridRow = 1;
    const bool locked = IsFirstColumnLocked();
    int styleColumn = -1;
    for (int j = 0; j < style->GetColumnCount(); ++j)
        if (style->GetColumnField(j) == field) {
            styleColumn = j;
            break;
        }
    // A field that no column shows leaves -1, which becomes the first column, or the second when
    // the first one is locked.
    styleColumn = std::max(styleColumn, locked ? 1 : 0);
    int gridColumn = StyleColumnToGridColumn(styleColumn);
    if (!grid.IsValid(0, gridColumn))
        gridColumn = grid.GetColumnCount() > grid.GetFixedColumnCount() ? grid.GetFixedColumnCount() + m_nHeaderColumns : 0;
    if (gridColumn >= grid.GetColumnCount())
        gridColumn = std::max(0, grid.GetColumnCount() - 1);
    if (gridRow < 1) {
        // The current task is gone: the last used row (the first row of an empty sheet).
        gridRow = m_RowID.empty() ? 1 : static_cast<int>(m_RowID.size());
        // The entry may be a blank row or, in an empty sheet, -1. A negative current row therefore
        // means that no task is current.
        const int entry = GridRowToRow(gridRow);
        m_nCurrentRow = entry;
    }
    FocusCell(gridRow, gridColumn);
    // Read again from the focused grid row, since the fallbacks may have landed on another task
    // than the one chosen above. On a blank row the navigator is left as it was.
    const int entry = GridRowToRow(gridRow);
    if (entry >= 0) {
        m_nCurrentRow = entry;
        SyncTaskNavigator(0, records.GetRowTaskKey(entry));
    }
}

// One key may stand in several rows, and the style key of each is updated even when the row is
// hidden or there is no grid. The notes shown afterwards are those of the focused task, which need
// not be the changed one.
void CProjectTaskSheetView::RefreshTaskRows(std::uint32_t taskKey)
{
    CProjectRecords& records = m_document.GetRecords();
    std::vector<int> rows;
    records.FindRowsOfTaskKey(taskKey, rows);
    for (const int row : rows)
        records.UpdateRowStyleKey(row);
    if (m_pGrid) {
        std::vector<int> shown;
        for (const int row : rows)
            if (ShownGridRowOfRow(row) >= 0)
                shown.push_back(row);
        if (shown.size() > 1) {
            m_pGrid->Refresh();
        } else if (shown.size() == 1) {
            const int gridRow = ShownGridRowOfRow(shown[0]);
            const int before = m_pGrid->GetRowHeight(gridRow);
            m_pGrid->AutoSizeRow(gridRow);
            // With an unchanged height nothing below has moved, and redrawing the one row is
            // enough. A new height shifts all later rows, so the whole grid is refreshed.
            if (m_pGrid->GetRowHeight(gridRow) == before)
                m_pGrid->RedrawRow(gridRow);
            else
                m_pGrid->Refresh();
        }
        // A key no row shows changes nothing on screen; the notes still follow.
        const int focusEntry = GridRowToRow(m_pGrid->GetFocusCell().row);
        if (focusEntry >= 0)
            m_document.Services().Ui().ShowTaskNotes(&m_document, records.GetRowTaskKey(focusEntry));
    }
}

// Applies a changed style without building the rows again: m_RowID is used as it stands, and only
// fonts, widths and heights are renewed. Without a grid, or for a packed swim-lane chart, it falls
// back to RebuildSheet.
void CProjectTaskSheetView::ApplyStyleChange()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    // Must come first: the loop below writes the style's widths to the grid, and widths that exist
    // only in the grid would be overwritten.
    StoreColumnWidthsInStyle();
    style->RebuildFontsAndFieldSets();
    if ((style->m_swimlanechart && style->m_packbars) || !m_pGrid) {
        RebuildSheet(nullptr, false);
        return;
    }
    MeasureDefaultCell();
    for (int j = 0; j < style->GetColumnCount() && !style->m_swimlanechart; ++j) {
        const int column = StyleColumnToGridColumn(j);
        if (m_pGrid->IsValid(0, column))
            m_pGrid->SetColumnWidth(column, style->GetColumnWidth(j), false);
    }
    const int used = static_cast<int>(m_RowID.size());
    for (int r = 0; r <= used && r < m_pGrid->GetRowCount(); ++r)
        m_pGrid->AutoSizeRow(r, false);
    const int defaultHeight = m_pGrid->GetDefaultCell(false, false)->GetHeight();
    // Spare rows hold no entries and simply take the default height, which is read after
    // MeasureDefaultCell so that it fits the new fonts.
    for (int r = used + 1; r < m_pGrid->GetRowCount(); ++r)
        m_pGrid->SetRowHeight(r, defaultHeight, false);
    m_pGrid->ResetScrollBars();
    m_pGrid->Refresh();
}

// The last step of a rebuild: selects the matching chart item, puts the old horizontal position
// back and brings the current cell into view. It relies on RestoreCurrentCell having set the
// current row and the focus.
void CProjectTaskSheetView::FollowRebuildInGanttPane(CProjectUpdateHint* hint, int horizontal)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGanttPane || !m_pGrid || !style)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    // A changed callout becomes the selection; otherwise the current row's item is current.
    const ChartItemHandle callout = hint && hint->m_value == -2 ? style->GetCalloutItem(hint->m_result) : 0;
    if (callout) {
        SelectChartItem(callout);
        EnsureCalloutVisible(callout);
    } else {
        SelectChartRow(m_nCurrentRow);
    }
    // The grid's horizontal position of before the rebuild, and the pane over the chart column
    // there.
    if (horizontal >= 0) {
        const bool changed = grid.GetScrollPos32(tvplatform::ScrollBarKind::Horizontal) != horizontal;
        if (changed)
            grid.SetScrollPos32(tvplatform::ScrollBarKind::Horizontal, horizontal, false);
        grid.GetTopleftNonFixedCell(true);
        OnGridScrolled();
        if (changed)
            grid.ResetScrollBars();
    }
    // The current cell in view, when the sheet has a current row and its cell is known.
    const GridCellId focus = grid.GetFocusCell();
    // RowToGridRow gives 0 for a task that is not shown, and as the focus row must be at least 1,
    // such a task does not scroll the sheet.
    if (!callout && m_nCurrentRow >= 0 && focus.row >= 1 && focus.row == RowToGridRow(m_nCurrentRow) && focus.col >= 0 &&
        grid.IsValid(focus.row, focus.col))
        grid.EnsureVisible(focus.row, focus.col);
    tvplatform::InvalidateWindow(grid.GetSafeHwnd());
}
