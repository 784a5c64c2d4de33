// The packed layout of a swim-lane chart: every summary task is a lane, and the bars of its
// direct subtasks share as few rows of the lane as their horizontal extents allow. The rows,
// the stacking positions and the lane spans that the header columns draw are built here; the
// Gantt build then draws each bar on the line m_RowToGrid gives it.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/GridCellBase.h"
#include "grid/GridCellIndented.h"
#include "grid/MyGridCtrl.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BorderStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "tasksheet/GanttBarKind.h"
#include "tasksheet/SwimLanePacking.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <climits>
#include <numeric>
#include <unordered_map>
#include <unordered_set>

namespace {

// Smallest widths MeasureLaneHeaders reports for a lane heading, whatever its text measures: 100
// for level text, 20 for text turned on its side.
constexpr int kMinHorizontalHeadWidth = 100;
constexpr int kMinRotatedHeadWidth = 20;

bool Contains(const std::unordered_set<std::uint32_t>& set, std::uint32_t key) { return set.count(key) != 0; }

// Removes the marked entries of the row list in one pass and renumbers what refers to them:
// the rows' lines (a line after a removed entry moves up by the removed entries before it) and
// the lane spans (a span's first entry moves up by the removed entries before it; it loses a
// row for every removed entry from its first on within it).
void RemoveEntries(std::vector<int>& rows, const std::vector<char>& removed, std::vector<int>& rowToGrid,
                   std::vector<int>& spanFirst, std::vector<int>& spanLength)
{
    // Callers set m_RowToGrid to -1 for the removed heads before this runs; otherwise a head's old
    // line would end up pointing at whichever entry moves into its place.
    const std::size_t n = rows.size();
    std::vector<int> before(n + 1, 0); // removed entries before index i
    for (std::size_t i = 0; i < n; ++i)
        before[i + 1] = before[i] + (removed[i] ? 1 : 0);
    // The index is clamped to 0..n, so a span whose end lies past the list counts just the
    // removals that exist.
    auto removedBefore = [&](long long index) {
        return before[static_cast<std::size_t>(std::clamp<long long>(index, 0, static_cast<long long>(n)))];
    };
    for (int& line : rowToGrid)
        if (line > 0)
            line -= removedBefore(line);
    for (std::size_t s = 0; s < spanFirst.size(); ++s) {
        const long long first = spanFirst[s];
        // A span's length leaves out its own first entry, so the span runs from first to first +
        // length inclusive. First 2 and length 3 cover entries 2 to 5; removing entry 2 leaves
        // first 2 and length 2, which are the same subtasks at 2 to 4. A span without further
        // entries that loses its head ends with length -1, which FitLaneHeads skips.
        const long long last = first + spanLength[s];
        spanLength[s] -= removedBefore(last + 1) - removedBefore(first);
        spanFirst[s] -= removedBefore(first);
    }
    std::size_t kept = 0;
    // The write position is never ahead of the read position, so compacting in place overwrites no
    // entry that is still to be read.
    for (std::size_t i = 0; i < n; ++i)
        if (!removed[i])
            rows[kept++] = rows[i];
    rows.resize(kept);
}

// Orders a lane's bars, and their rows alike, by ascending start; with `packMilestones` the
// milestones come before the other bars. Equal starts keep their outline order.
void SortLaneBars(std::vector<SLaneBar>& bars, std::vector<int>& rows, bool packMilestones)
{
    // Sorts indexes rather than the bars, so that one order can be applied to both lists and
    // bars[i] keeps belonging to rows[i]. With packMilestones, a bar at 10, a bar at 40 and a
    // milestone at 25 come out as 25, 10, 40.
    std::vector<std::size_t> order(bars.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    auto group = [&](std::size_t i) { return packMilestones && !bars[i].milestone ? 1 : 0; };
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return group(a) != group(b) ? group(a) < group(b) : bars[a].start < bars[b].start;
    });
    std::vector<SLaneBar> sortedBars;
    std::vector<int> sortedRows;
    sortedBars.reserve(order.size());
    sortedRows.reserve(order.size());
    for (const std::size_t i : order) {
        sortedBars.push_back(std::move(bars[i]));
        sortedRows.push_back(rows[i]);
    }
    bars.swap(sortedBars);
    rows.swap(sortedRows);
}

} // namespace

// Fills the Gantt pane with one item per row in order to measure it, leaving each row's left edge
// in m_BarItemLeft and its right edge in m_BarEndX, both indexed by row. GetBarExtent reads these,
// so this has to run before lanes are packed. The pane's previous items and bars are discarded,
// and the handles made here are kept in a local list, not in the records.
void CProjectTaskSheetView::MeasureBarExtents()
{
    CProjectRecords& records = m_document.GetRecords();
    const int count = records.Rows().GetRowCount();
    std::vector<int>& endX = m_BarEndX;
    std::vector<int>& itemLeft = m_BarItemLeft;
    // Sized and zeroed before the early return below, so that without a style or pane the readers
    // find zeros for the present rows instead of extents from an earlier build.
    endX.assign(static_cast<std::size_t>(std::max(0, count)), 0);
    itemLeft.assign(endX.size(), 0);
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    bool isNew = false;
    if (!style || !EnsureGanttPane(isNew))
        return;
    CGanttVandrel& pane = *m_ganttPane;
    // Cleared before the items are deleted, as the handle would otherwise name an item that no
    // longer exists.
    pane.m_currentItem = 0;
    pane.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    pane.Send(CCM_CLEARBARS);
    m_MainBarRects.clear();
    style->ApplyToChart(pane, &m_document, false);
    PrepareTimescale();
    const ChartItemHandle root = pane.InsertItem(
        m_document.GetFieldTitlesLine(style->GetBarFieldList(CTaskSheetViewStyle::kSummaryBar), false, false).c_str(), 0,
        CCI_ROOT, 0, 0, 0, 0);
    CBorderStyle border;
    border.m_shape = -1;
    std::vector<ChartItemHandle> items(endX.size(), 0);
    for (int row = 0; row < count; ++row) {
        records.UpdateRowStyleKey(row);
        const CTaskData* task = records.Rows().GetRowTask(row);
        const int category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        const int kind = GanttBarKindOfTask(task);
        const std::string text = m_document.FormatRowField(style->GetBarFieldList(kind), row);
        const ChartItemHandle item = pane.InsertItem(text.c_str(), row, root, kind, 0, 0, 0);
        items[static_cast<std::size_t>(row)] = item;
        border.m_color = style->GetBarStyle(category).m_color;
        ApplyBorderStyleToItem(pane.GetSafeHwnd(), item, border);
    }
    {
        tvplatform::IUiServices& ui = m_document.Services().Ui();
        ui.BeginWaitCursor();
        // One layout pass after all the insertions; the item rectangles read in the next loop come
        // from it.
        pane.Update(CCU_RELAYOUT | CCU_MEASUREALLDC);
        ui.EndWaitCursor();
    }
    for (int row = 0; row < count; ++row) {
        const std::size_t i = static_cast<std::size_t>(row);
        ChartRect box;
        // Just the top and bottom of this rectangle are used. The horizontal edges come from the
        // row's start and finish dates.
        pane.GetItemRect(-6, items[i], box);
        const int x1 = DateToChartX(records.GetRowDateField(row, FID_START));
        int x2 = DateToChartX(records.GetRowDateField(row, FID_FINISH));
        // A finish before the start: a box of no width at the start, as the build draws it.
        ChartRect r{x1, box.top, std::max(x1, x2), box.bottom};
        if (x2 == x1)
            r.right = x1 + 1;
        pane.Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&r), static_cast<tvplatform::LParam>(items[i]));
        ChartRect label;
        // Asked for after the bar's rectangle is set, so that it reflects the new position. Its
        // left edge counts when it lies before the bar: 80 against a bar starting at 100 gives a
        // left edge of 80.
        pane.GetItemRect(-11, items[i], label);
        itemLeft[i] = std::min(label.left, x1);
        // The extent ends at least one unit after the start date, so a bar takes up room even
        // without duration: start and finish both at 100 give 101, and so does a finish at 90.
        endX[i] = std::max(x2, x1 + 1);
    }
}

// Gives the horizontal room a row needs when lanes are packed: the extent stored by
// MeasureBarExtents, widened by the style's extra bars for this kind. A row outside the measured
// range gets the placeholder extent 0 to 1.
void CProjectTaskSheetView::GetBarExtent(int row, int barKind, int& start, int& end) const
{
    start = 0;
    end = 1;
    if (row < 0 || static_cast<std::size_t>(row) >= m_BarEndX.size())
        return;
    start = m_BarItemLeft[static_cast<std::size_t>(row)];
    end = m_BarEndX[static_cast<std::size_t>(row)];
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    const int applyTo = GanttExtraBarApplyTo(barKind);
    const CProjectRecords& records = m_document.GetRecords();
    for (int f = 0; f < style->GetFlexBarCount(); ++f) {
        const CGanttFlexBarStyle& extra = style->GetFlexBar(f);
        if (extra.m_applyTo != applyTo || !extra.HasFields())
            continue;
        const DateValue from = records.GetRowDateField(row, extra.m_startField);
        const DateValue to = records.GetRowDateField(row, extra.m_endField);
        // An extra bar with a missing date, or one that ends before it starts, adds nothing.
        // Otherwise it can only widen the extent: 50 to 120 with an extra bar from 30 to 90
        // becomes 30 to 120.
        if (!from.IsValid() || !to.IsValid())
            continue;
        const int x1 = DateToChartX(from), x2 = DateToChartX(to);
        if (x2 < x1)
            continue;
        start = std::min(start, x1);
        end = std::max(end, x2);
    }
}

// Builds the entry list in three steps: lanes with their packed bars, then the lane spans over
// those entries, then the removal of entries whose line is not shown. An entry holds the row of a
// lane head or of the first bar on a packed line. m_RowToGrid must already cover every row, and
// rows passed over here keep the value it came with. The span lists are appended to, not cleared.
void CProjectTaskSheetView::BuildPackedRows(std::vector<int>& rows)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    CProjectRecords& records = m_document.GetRecords();
    const int count = records.Rows().GetRowCount();
    rows.clear();
    m_nMinLevel = INT_MAX;
    m_nMaxLevel = -1;
    m_nTaskRowCount = 0;
    m_LaneSlots.assign(static_cast<std::size_t>(std::max(0, count)), -1);
    if (!style || count <= 0)
        return;
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    const bool noGroups = style->m_nogroups != 0;
    const bool packMilestones = style->m_packmilestones != 0;
    // A focus row limits the sheet to that row's branch: the loop starts there and ends at the
    // next row that is no deeper. Without grouping the focus is ignored.
    const int focusRow = noGroups || spec.GetFocusKey() == CGroupSpec::kNoKey ? -1 : records.FindRowOfTaskKey(spec.GetFocusKey());
    const int start = focusRow >= 0 ? focusRow : 0;
    bool projectRowHidden = focusRow < 0 && !style->GetShowProjectSummary();
    const int stopLevel = focusRow >= 0 ? records.GetRowLevel(start) : 0;
    m_nMinLevel = records.GetRowLevel(start);

    MeasureBarExtents();

    const std::unordered_set<std::uint32_t> hidden(spec.GetHiddenKeys().begin(), spec.GetHiddenKeys().end());
    const std::unordered_set<std::uint32_t> collapsed(spec.GetCollapsedKeys().begin(), spec.GetCollapsedKeys().end());
    const std::unordered_set<std::uint32_t> subset(records.OutlineState().HiddenKeys().begin(), records.OutlineState().HiddenKeys().end());
    // Keys hidden by the group settings count only while grouping is on; those in the records'
    // outline state count either way.
    auto isHidden = [&](std::uint32_t key) { return (!noGroups && Contains(hidden, key)) || Contains(subset, key); };
    const bool clearance = style->m_dependencies.m_path != 0;

    bool lanesFound = false;
    bool laneTaken = false; // with `nogroups`: the one lane is made
    // Level of the collapsed summary being skipped over. After one at level 2, rows at level 3 or
    // deeper are passed by until a visible row at level 2 or above resets it.
    int collapseLevel = INT_MAX;
    std::vector<SLaneBar> bars;
    std::vector<int> barRows;
    std::unordered_map<std::uint32_t, int> barOfKey;
    std::vector<int> links;
    std::vector<std::uint32_t> duplicates;
    for (int o = start; o < count; ++o) {
        // The row data holds the row's chart item, and the items it named went when the pane was
        // emptied for measuring.
        records.SetRowData(o, 0);
        const int level = records.GetRowLevel(o);
        if (o != start && level <= stopLevel)
            break;
        if (level > collapseLevel)
            continue;
        m_nMaxLevel = std::max(m_nMaxLevel, level);
        const std::uint32_t key = records.GetRowTaskKey(o);
        if (isHidden(key))
            continue;
        collapseLevel = INT_MAX;
        const bool summary = records.IsRowSummary(o);
        if (noGroups) {
            // Without grouping, the first visible summary becomes the single lane. The loop still
            // runs on, since it also clears the row data and tracks the deepest level.
            if (laneTaken || !summary)
                continue;
        } else if (Contains(collapsed, key)) {
            // Collapsing leaves out the lanes below this summary. Its own direct subtasks are
            // still packed, because the inner loop does not look at this level.
            collapseLevel = level;
        }
        if (!summary)
            continue;
        if (style->m_hidesummarybars && GetExpandState(o) == 2) {
            m_RowToGrid[static_cast<std::size_t>(o)] = -1;
            continue;
        }
        // A lane head, then its bars.
        laneTaken = true;
        const int head = static_cast<int>(rows.size());
        m_RowToGrid[static_cast<std::size_t>(o)] = head;
        rows.push_back(o);
        if (o != 0)
            lanesFound = true;
        bars.clear();
        barRows.clear();
        for (int child = o + 1; child < count; ++child) {
            const int childLevel = records.GetRowLevel(child);
            // With grouping, the lane ends at the first row that is no deeper than its head, and
            // deeper descendants are left to the lanes of their own summaries. Without grouping,
            // rows of any level after the head can join.
            if (!noGroups && childLevel <= level)
                break;
            if (!noGroups && childLevel != level + 1)
                continue;
            if (isHidden(records.GetRowTaskKey(child)))
                continue;
            const bool childSummary = records.IsRowSummary(child);
            // Subsummaries head lanes of their own, so they are no bars here. In the single
            // ungrouped lane a summary has no lane, and is packed as a bar if it has links.
            if (childSummary && !(noGroups && records.RowHasLinks(child)))
                continue;
            records.UpdateRowStyleKey(child);
            const int kind = GanttBarKindOfTask(records.Rows().GetRowTask(child));
            SLaneBar bar;
            GetBarExtent(child, kind, bar.start, bar.end);
            bar.milestone = kind == CTaskSheetViewStyle::kMilestoneBar;
            bars.push_back(std::move(bar));
            barRows.push_back(child);
        }
        // Sorting has to come before the links are resolved, because predecessors are stored as
        // positions in the sorted list.
        SortLaneBars(bars, barRows, packMilestones);

        // Predecessors in the lane, by the keys of their rows (a duplicated task by every row).
        barOfKey.clear();
        for (std::size_t b = 0; b < barRows.size(); ++b)
            barOfKey.emplace(records.GetRowTaskKey(barRows[b]), static_cast<int>(b));
        for (std::size_t b = 0; b < barRows.size(); ++b) {
            links.clear();
            records.GetLinksToTask(records.GetRowTaskKey(barRows[b]), links);
            for (const int link : links) {
                TaskKey predecessor = 0, successor = 0;
                int type = 1;
                PackedDuration lag = 0;
                records.GetLink(link, predecessor, successor, type, lag);
                spec.GetDuplicateRowKeys(duplicates, predecessor);
                for (const std::uint32_t k : duplicates) {
                    const auto found = barOfKey.find(k);
                    // Predecessors outside this lane are not found and put no condition on the
                    // packing; a bar is also kept from being its own predecessor.
                    if (found != barOfKey.end() && found->second != static_cast<int>(b))
                        bars[b].predecessors.push_back(found->second);
                }
            }
        }

        const std::vector<SLanePlace> places = PackLaneBars(bars, clearance, packMilestones);
        // Each used row of the lane is listed under the first bar placed on it.
        std::vector<int> firstOnRow;
        for (std::size_t b = 0; b < places.size(); ++b) {
            const int r = places[b].row;
            if (r < 0)
                continue;
            if (static_cast<std::size_t>(r) >= firstOnRow.size())
                firstOnRow.resize(static_cast<std::size_t>(r) + 1, -1);
            if (firstOnRow[static_cast<std::size_t>(r)] < 0)
                firstOnRow[static_cast<std::size_t>(r)] = barRows[b];
            m_RowToGrid[static_cast<std::size_t>(barRows[b])] = head + 1 + r;
            m_LaneSlots[static_cast<std::size_t>(barRows[b])] = places[b].slot;
        }
        for (const int first : firstOnRow)
            if (first >= 0)
                rows.push_back(first);
    }

    // Without any lane below the project row, the project row heads the sheet even when hidden:
    // its bar goes, its lane stays.
    bool hideSummaryBars = style->m_hidesummarybars != 0;
    int firstSpanEntry = 0;
    if (!lanesFound && projectRowHidden) {
        m_bLaneLevelOffset = true;
        projectRowHidden = false;
        hideSummaryBars = true;
    }
    // The hidden project row gets no header span when there are other lanes, so the header levels
    // start at 1 and the spans at entry 1.
    if (focusRow < 0 && projectRowHidden && lanesFound) {
        m_nMinLevel = 1;
        firstSpanEntry = 1;
    }

    // Lane spans: a summary entry covers the entries after it that lie deeper.
    std::vector<int> open; // spans not closed yet, innermost last
    // Entries with levels 1, 2, 2, 3, 1, of which the first, third and last are summaries, give
    // spans starting at 0, 2 and 4 with lengths 3, 1 and 0. An entry first closes the open spans
    // at its own level or deeper, then lengthens those that remain, and only then opens its own,
    // so a span never counts its own entry.
    for (std::size_t i = static_cast<std::size_t>(firstSpanEntry); i < rows.size(); ++i) {
        const int level = records.GetRowLevel(rows[i]);
        while (!open.empty() && m_SpanLevels[static_cast<std::size_t>(open.back())] >= level)
            open.pop_back();
        for (const int s : open)
            ++m_SpanLengths[static_cast<std::size_t>(s)];
        if (records.IsRowSummary(rows[i])) {
            open.push_back(static_cast<int>(m_SpanRows.size()));
            m_SpanRows.push_back(rows[i]);
            m_SpanLevels.push_back(level);
            m_SpanFirstRows.push_back(static_cast<int>(i));
            m_SpanLengths.push_back(0);
        }
    }

    if (hideSummaryBars) {
        // Summary bars hidden: an expanded summary with children gives up its own line, its
        // lane starting with its subtasks' rows.
        std::vector<char> removed(rows.size(), 0);
        bool any = false;
        for (std::size_t i = rows.size(); i-- > 0;) {
            const int row = rows[i];
            // Lane heads only: a packed line listed under a linked summary's bar (`nogroups`)
            // carries other bars too and stays.
            if (!records.IsRowSummary(row) || m_RowToGrid[static_cast<std::size_t>(row)] != static_cast<int>(i))
                continue;
            m_RowToGrid[static_cast<std::size_t>(row)] = -1;
            // A collapsed or childless summary loses its bar but keeps its entry, so its lane
            // still has a line.
            if (Contains(collapsed, records.GetRowTaskKey(row)) || !records.RowHasChildren(row))
                continue;
            const int state = GetExpandState(row);
            if (state != 2 && state != 3) {
                removed[i] = 1;
                any = true;
            }
        }
        if (any)
            RemoveEntries(rows, removed, m_RowToGrid, m_SpanFirstRows, m_SpanLengths);
    } else if (projectRowHidden && !m_bLaneLevelOffset && !rows.empty()) {
        std::vector<char> removed(rows.size(), 0);
        // The spans were started at entry 1, so taking out entry 0 moves each of them up by one
        // and shortens none.
        removed[0] = 1;
        m_RowToGrid[static_cast<std::size_t>(rows[0])] = -1;
        RemoveEntries(rows, removed, m_RowToGrid, m_SpanFirstRows, m_SpanLengths);
    }
}

// Measures the heading of each lane span in its header cell; both results are indexed like the
// span lists. A span whose cell does not exist keeps 0 and so asks for no extra height. The entry
// index plus 1 is the grid row.
void CProjectTaskSheetView::MeasureLaneHeaders(std::vector<int>& heights, std::vector<int>& widths)
{
    const std::size_t spans = m_SpanFirstRows.size();
    heights.assign(spans, 0);
    widths.assign(spans, 0);
    if (!m_pGrid)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    for (std::size_t s = 0; s < spans && s < m_SpanLevels.size(); ++s) {
        const int row = m_SpanFirstRows[s] + 1;
        const int column = LevelToHeaderColumn(m_SpanLevels[s]);
        if (column < 0 || !grid.IsValid(row, column))
            continue;
        CGridCellBase* cell = grid.GetCell(row, column);
        if (!cell)
            continue;
        const std::string text = cell->GetText();
        tvplatform::SizeI size;
        // An indented cell is measured wrapped to the column's present width, so the column widths
        // have to be set before the heights mean anything.
        if (auto* indented = dynamic_cast<CGridCellIndented*>(cell))
            size = indented->GetWrappedExtent(grid.GetColumnWidth(column));
        else
            size = cell->GetTextExtent(&text);
        const tvplatform::LogFontRecord* font = cell->GetFont();
        // Font escapement counts tenths of a degree, so 900 and -900 are text turned a quarter
        // circle either way.
        const bool rotated = font && (font->escapement == 900 || font->escapement == -900);
        heights[s] = size.cy;
        widths[s] = std::max(size.cx, rotated ? kMinRotatedHeadWidth : kMinHorizontalHeadWidth);
    }
}

// Makes each lane tall enough for its heading by growing the lane's last row. It uses the heights
// from MeasureLaneHeaders and ignores the widths.
void CProjectTaskSheetView::FitLaneHeads()
{
    if (!m_pGrid || m_SpanLevels.empty())
        return;
    CMyGridCtrl& grid = *m_pGrid;
    std::vector<int> heights, widths;
    MeasureLaneHeaders(heights, widths);
    const int lastRow = grid.GetRowCount() - 1;
    // Inner lanes first, so that an outer lane sees the rows its inner lanes grew.
    for (int level = m_nMinLevel + m_nHeaderColumns - 1; level >= m_nMinLevel; --level)
        for (std::size_t s = 0; s < m_SpanLevels.size(); ++s) {
            if (m_SpanLevels[s] != level)
                continue;
            const int first = m_SpanFirstRows[s] + 1;
            const int last = std::min(first + m_SpanLengths[s], lastRow);
            // Skips lanes left without a line, such as a removed head with no entries after it,
            // whose length is -1.
            if (first < 1 || last < first)
                continue;
            long long sum = 0;
            for (int r = first; r <= last; ++r)
                sum += grid.GetRowHeight(r);
            // The whole shortfall goes to the last row: a heading of 70 over three rows of 20
            // lacks 10, so the last row becomes 30. The height it had before is noted in
            // m_AdjustedLines first.
            if (heights[s] <= sum)
                continue;
            const int before = grid.GetRowHeight(last);
            m_AdjustedLines.emplace(last, before);
            grid.SetRowHeight(last, before + static_cast<int>(heights[s] - sum), false);
        }
}
