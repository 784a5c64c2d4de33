// The Gantt chart beside the task sheet: one chart item per shown row whose box spans the
// bar's dates and carries its text fields, the main, progress and extra bars, the row heights
// grid and chart share, and the vertical scroll coupling.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/GridCellBase.h"
#include "grid/GridDefaultCell.h"
#include "grid/MyGridCtrl.h"
#include "platform/GdiTypes.h"
#include "platform/LogTarget.h"
#include "platform/SystemMetrics.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskData.h"
#include "styles/BorderStyle.h"
#include "styles/ChartStyleTransfer.h"
#include "tasksheet/GanttBarKind.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <chrono>
#include <tuple>

namespace {

// Builds the chart in one pass, CreateGanttTree, and keeps it level with the grid. Items are
// inserted and measured first, their extents raise the grid's row heights, ComputeRowPositions
// turns the heights into row tops, and only then does PlaceGanttRow fix the boxes and send the
// bars. Later steps read what earlier ones leave in m_GanttLineAbove, m_RowPositions and
// m_AdjustedLines, so the order matters. Screen builds convert between grid pixels and chart units
// of 144 to the inch, while printed builds take the grid's heights as they are.
constexpr int kMinBoxHeight = 18;
constexpr int kExtraBarRow = 18;
constexpr int kMargin = 6;
constexpr int kInitialLeftColumns = 3;

void Trace(const std::string& text)
{
    tvplatform::LogLine(3, text);
}

// The item's bounds (part -3) and box (part -6), the box at least 18 high (the bounds grow
// with it).
void ItemRects(const CZEZadoCtrl& chart, ChartItemHandle item, ChartRect& bounds, ChartRect& box)
{
    bounds = ChartRect{};
    box = ChartRect{};
    chart.GetItemRect(-3, item, bounds);
    chart.GetItemRect(-6, item, box);
    // Empty or inverted bounds are replaced by the box, so that the room above and below the bar
    // line is never computed from them.
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top)
        bounds = box;
    const int height = box.bottom - box.top;
    // A box 10 high gets 8 more at the bottom and the bounds get the same 8, which keeps the
    // distance between their lower edges.
    if (height < kMinBoxHeight) {
        box.bottom += kMinBoxHeight - height;
        bounds.bottom += kMinBoxHeight - height;
    }
}

} // namespace

// Turns the dates into x positions and refuses a negative height, an invalid date or a finish left
// of the start. Equal positions pass, so a bar without width still gets a record. The output
// record is written only on success.
bool CProjectTaskSheetView::MakeBarRecord(int height, const DateValue& finish, const CGanttBarStyle& barStyle,
                                          int rowId, int barIndex, const DateValue& start, int top,
                                          ChartItemHandle linkedItem, ChartBarRecord& bar) const
{
    if (height < 0 || !start.IsValid() || !finish.IsValid())
        return false;
    const int x1 = DateToChartX(start);
    const int x2 = DateToChartX(finish);
    if (x2 < x1)
        return false;
    bar = GanttBarRecord(barStyle, rowId, barIndex, ChartRect{x1, top, x2, top + height}, linkedItem);
    return true;
}

// Finds the top from the centre line and leaves the checks to MakeBarRecord. With a reference
// height of 30 and a thickness of 4 around y 100, alignment 1 gives top 98, alignment 0 gives 85,
// and other values give 111, so that the bar ends at 115.
bool CProjectTaskSheetView::MakeAlignedBarRecord(const CGanttBarStyle& barStyle, int referenceHeight, int centreY,
                                                 int rowId, int barIndex, const DateValue& start,
                                                 const DateValue& finish, ChartItemHandle linkedItem,
                                                 ChartBarRecord& bar) const
{
    const int d = GanttBarThickness(barStyle.m_width, referenceHeight);
    int top = centreY;
    // A negative thickness skips the alignment and is passed on, and MakeBarRecord then refuses
    // it.
    if (d >= 0) {
        // A reference height of 0 means that none is given, and half the minimum box height, 9, is
        // used.
        const int r = (referenceHeight != 0 ? referenceHeight : kMinBoxHeight) / 2;
        if (barStyle.m_align == 1)
            top = centreY - d / 2;
        else if (barStyle.m_align == 0)
            top = centreY - r;
        else
            top = centreY + r - d;
    }
    return MakeBarRecord(d, finish, barStyle, rowId, barIndex, start, top, linkedItem, bar);
}

// AddBar, AddAlignedBar and PlaceGanttRow all send through here, so m_GanttBars holds a copy of
// each bar in the order the control received them.
int CProjectTaskSheetView::SendGanttBar(const ChartBarRecord& bar)
{
    KeepMainBarRect(bar);
    m_GanttBars.push_back(bar);
    return static_cast<int>(m_pGanttPane->Send(CCM_ADDBAR, 0, &bar));
}

// Returns 0 when there is no pane or the record is refused, otherwise the control's own answer.
int CProjectTaskSheetView::AddBar(int height, const DateValue& finish, const CGanttBarStyle& barStyle, int rowId,
                                  int barIndex, const DateValue& start, int top, ChartItemHandle linkedItem)
{
    ChartBarRecord bar;
    if (!m_pGanttPane || !MakeBarRecord(height, finish, barStyle, rowId, barIndex, start, top, linkedItem, bar))
        return 0;
    return SendGanttBar(bar);
}

int CProjectTaskSheetView::AddAlignedBar(const CGanttBarStyle& barStyle, int referenceHeight, int centreY, int rowId,
                                         int barIndex, const DateValue& start, const DateValue& finish,
                                         ChartItemHandle linkedItem)
{
    ChartBarRecord bar;
    if (!m_pGanttPane ||
        !MakeAlignedBarRecord(barStyle, referenceHeight, centreY, rowId, barIndex, start, finish, linkedItem, bar))
        return 0;
    return SendGanttBar(bar);
}

// Entry k of m_RowPositions becomes the top of grid row k, and the printed table has one more
// entry for the end of the last row. The running sum stays in grid units and is converted entry by
// entry, so rounding errors do not add up. The dpi is returned even when the table stays empty.
int CProjectTaskSheetView::ComputeRowPositions(bool printing)
{
    const int dpi = std::max(1, tvplatform::ScreenPixelsPerInchY());
    m_RowPositions.clear();
    if (!m_pGrid)
        return dpi;
    const int rows = m_pGrid->GetRowCount();
    const int size = rows + (printing ? 1 : 0);
    if (size <= 0)
        return dpi;
    m_RowPositions.resize(static_cast<std::size_t>(size), 0);
    // The band above the first data line is as high as that line.
    long long value = 0;
    // With rows 1 and 2 of heights 30 and 40 below the header row, the tops are 0, 30 and 60, and
    // printing adds 100. On screen at 96 dpi the three tops become 0, 45 and 90.
    long long next = rows > 1 ? m_pGrid->GetRowHeight(1) : 0;
    for (int i = 0; i + 1 < size; ++i) {
        m_RowPositions[static_cast<std::size_t>(i)] =
            printing ? static_cast<int>(value) : tvplatform::MulDivClamped(value, 144, dpi);
        // The grid is not asked for the height of a row past its last one; 0 is added instead.
        const long long height = (printing && i == size - 2) || i + 1 >= rows ? 0 : m_pGrid->GetRowHeight(i + 1);
        value = next;
        next += height;
    }
    m_RowPositions.back() = printing ? static_cast<int>(value) : tvplatform::MulDivClamped(value, 144, dpi);
    return dpi;
}

// An index outside the table is logged and answered with the nearest entry, or with 0 when the
// table is empty, so a caller gets a number for any k.
int CProjectTaskSheetView::GetRowTop(int k) const
{
    if (k < 0 || k >= static_cast<int>(m_RowPositions.size())) {
        tvplatform::LogLine(1, "Row position " + std::to_string(k) + " is outside the row table.");
        return m_RowPositions.empty() ? 0 : (k < 0 ? m_RowPositions.front() : m_RowPositions.back());
    }
    return m_RowPositions[static_cast<std::size_t>(k)];
}

int CProjectTaskSheetView::RowAtChartY(int y) const
{
    // The first row i from 1 whose band ends below y (y < entry i + 1); the band of the header
    // row counts as row 1's.
    const int size = static_cast<int>(m_RowPositions.size());
    if (size < 3)
        return -1;
    // With entries 0, 45, 90 and 150, y 20 stops at entry 2 and gives row 1, y 100 stops at entry
    // 3 and gives row 2, and y 150 finds no entry and gives -1.
    const auto it = std::upper_bound(m_RowPositions.begin() + 2, m_RowPositions.end(), y);
    const int next = static_cast<int>(it - m_RowPositions.begin());
    return next <= size - 1 ? next - 1 : -1;
}

void CProjectTaskSheetView::SyncGanttScrollToGrid()
{
    if (!m_pGrid || !m_pGanttPane)
        return;
    // The position is read first so that only y is replaced and the horizontal scroll stays as it
    // was.
    ChartPoint position;
    if (!m_pGanttPane->Send(CCM_GETSCROLLPOS, 0, &position))
        return;
    const GridCellId top = m_pGrid->GetTopleftNonFixedCell();
    position.y = GetRowTop(std::max(0, top.row)) + 1;
    m_pGanttPane->Send(CCM_SETSCROLLPOS, 0, &position);
}

void CProjectTaskSheetView::UpdateGanttPane()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_ganttchart) {
        // The raw pointer refers to the object this one owns, so both must be cleared together.
        m_ganttPane.reset();
        m_pGanttPane = nullptr;
        ClearDependencyLinks();
        if (m_placeGanttPane)
            m_placeGanttPane(0, 0, 0, 0);
        return;
    }
    if (CreateGanttTree(false))
        OnGridScrolled();
}

void CProjectTaskSheetView::OnGridScrolled()
{
    if (!m_pGrid || !m_pGanttPane)
        return;
    // The pane covers the visible part of the chart column below the header row: the header
    // cell's columns, the client area's rows.
    CMyGridCtrl& grid = *m_pGrid;
    int width = 0, height = 0;
    tvplatform::ClientSize(grid.GetSafeHwnd(), width, height);
    const int top = grid.GetRowCount() > 0 ? grid.GetRowHeight(0) : 0;
    tvplatform::RectI cell{};
    const int last = grid.GetColumnCount() - 1;
    const bool known = last >= 0 && grid.GetCellRect(0, last, cell);
    // The cell's right and bottom edges belong to it, hence the + 1. A chart cell from 200 to 799
    // in a client area 600 wide gives a pane from 200 to 600.
    int left = std::max(0, cell.left), right = std::min(width, cell.right + 1), paneTop = top, bottom = height;
    if (!known || right <= left || bottom <= paneTop) {
        // Outside the client area: the pane lies over the header cell itself.
        left = cell.left;
        right = known ? cell.right + 1 : cell.left;
        paneTop = cell.top;
        bottom = known ? cell.bottom + 1 : cell.top;
    }
    // The callback receives position and size; without one only the window's size is set, with
    // negative values cut to 0.
    if (m_placeGanttPane)
        m_placeGanttPane(left, paneTop, right - left, bottom - paneTop);
    else
        tvplatform::ResizeWindow(m_pGanttPane->GetSafeHwnd(), std::max(0, right - left), std::max(0, bottom - paneTop));
    SyncGanttScrollToGrid();
}

bool CProjectTaskSheetView::EnsureGanttPane(bool& isNew)
{
    isNew = false;
    if (m_ganttPane)
        return true;
    if (!m_pGrid)
        return false;
    Trace("Create Gantt Control");
    auto pane = std::make_unique<CGanttVandrel>();
    if (m_externalPaneWindow && tvplatform::IsWindowHandle(m_externalPaneWindow))
        pane->UseWindow(m_externalPaneWindow, this);
    else if (!pane->Create(m_pGrid->GetSafeHwnd(), this)) {
        tvplatform::LogLine(1, "The Gantt chart window could not be made.");
        return false;
    }
    // The members are set only once the pane has a window, so a failed creation leaves them empty
    // and the next call tries again.
    m_ganttPane = std::move(pane);
    m_pGanttPane = m_ganttPane.get();
    isNew = true;
    return true;
}

// Rebuilds the whole chart for screen or paper. Returns 1 when done, and 0 without a chart style,
// a grid or a pane.
int CProjectTaskSheetView::CreateGanttTree(bool printing)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_ganttchart || !m_pGrid)
        return 0;
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    Trace("CreateGanttTree:: entry");
    ui.SetStatusText("Positioning bars");
    bool isNew = false;
    if (!EnsureGanttPane(isNew)) {
        ui.SetStatusText(tvplatform::ReadyStatusText());
        return 0;
    }
    CGanttVandrel& pane = *m_ganttPane;
    CProjectRecords& records = m_document.GetRecords();
    auto clock = std::chrono::steady_clock::now();
    // Stores the time since the previous call, so the slots are not in running order: slot 1
    // covers the reset, items and measuring, slot 0 the row heights that follow, and slots 2 to 5
    // the rest in sequence.
    auto phase = [&](int index) {
        const auto now = std::chrono::steady_clock::now();
        m_ganttPhaseMicros[index] = std::chrono::duration_cast<std::chrono::microseconds>(now - clock).count();
        clock = now;
    };

    // Reset: every item, bar and style of the last build goes.
    pane.m_currentItem = 0;
    // The current item is set to 0 beforehand because its handle goes with the tree; it is looked
    // up again by row once the new items exist.
    pane.Send(CCM_DELETEITEM, 0, static_cast<tvplatform::LParam>(CCI_ROOT));
    pane.Send(CCM_CLEARBARS);
    m_GanttBars.clear();
    m_MainBarRects.clear();
    // GanttRowBars sets these flags again for the extra bars this build uses.
    style->ClearFlexBarUseFlags();
    style->ApplyToChart(pane, &m_document, false);
    CBorderStyle border;
    border.m_shape = -1;
    Trace("CreateGanttTree:: initialisation complete");

    const ChartItemHandle root = pane.InsertItem(
        m_document.GetFieldTitlesLine(style->GetBarFieldList(CTaskSheetViewStyle::kSummaryBar), false, false).c_str(), 0,
        CCI_ROOT, 0, 0, 0, 0);

    int* extraAbove = m_GanttExtraAbove;
    int* extraBelow = m_GanttExtraBelow;
    for (int kind = 0; kind < 3; ++kind)
        std::tie(extraAbove[kind], extraBelow[kind]) = GanttExtraRoom(*style, kind);
    const std::size_t lineCount = m_RowID.size();
    std::vector<int>& lineAbove = m_GanttLineAbove;
    std::vector<int>& lineBelow = m_GanttLineBelow;
    lineAbove.assign(lineCount, 0);
    lineBelow.assign(lineCount, 0);
    std::vector<int> needed(lineCount, 0);

    // Items, one per shown row.
    const int rowCount = records.Rows().GetRowCount();
    int firstRow = 0;
    // Without the lane offset, row 0 is left out unless the project summary is shown. Its stored
    // item is cleared first, so that a skipped row 0 does not keep the handle of a deleted item.
    if (!m_bLaneLevelOffset) {
        if (rowCount > 0)
            records.SetRowData(0, 0);
        firstRow = style->GetShowProjectSummary() ? 0 : 1;
    }
    // These lists run in parallel: entry i of each belongs to the same item. Line numbers may
    // repeat, since several rows can map to one grid line.
    std::vector<int> rows, lines, kinds, categories;
    std::vector<TaskKey> keys;
    std::vector<ChartItemHandle> items;
    std::vector<std::uint32_t> colours;
    for (int row = firstRow; row < rowCount && row < static_cast<int>(m_RowToGrid.size()); ++row) {
        const int line = m_RowToGrid[static_cast<std::size_t>(row)];
        // A row without a line in the sheet gets no item, so its entries in the per-row tables
        // filled later keep their defaults.
        if (line < 0 || line >= static_cast<int>(lineCount))
            continue;
        records.UpdateRowStyleKey(row);
        const CTaskData* task = records.Rows().GetRowTask(row);
        const int category = task ? task->GetStyleCategory(style->m_barpolicy) : 0;
        const int kind = GanttBarKindOfTask(task);
        const std::string text = m_document.FormatRowField(style->GetBarFieldList(kind), row);
        const ChartItemHandle item = pane.InsertItem(text.c_str(), row, root, kind, 0, 0, 0);
        rows.push_back(row);
        keys.push_back(records.GetRowTaskKey(row));
        items.push_back(item);
        lines.push_back(line);
        kinds.push_back(kind);
        categories.push_back(category);
        colours.push_back(style->GetBarStyle(category).m_color);
        records.SetRowData(row, item);
        border.m_color = style->GetBarStyle(category).m_color;
        ApplyBorderStyleToItem(pane.GetSafeHwnd(), item, border);
    }
    Trace("Calculating row heights");
    ui.BeginWaitCursor();
    // Measuring has to come before ItemRects reads the boxes below, because the row heights are
    // derived from them.
    pane.Update(CCU_RELAYOUT | CCU_MEASUREALLDC);
    ui.EndWaitCursor();
    if (m_nCurrentRow >= 0 && m_nCurrentRow < rowCount)
        pane.m_currentItem = records.GetRowData(m_nCurrentRow);

    // Line extents: room above and below each line's bar line.
    for (std::size_t i = 0; i < items.size(); ++i) {
        ChartRect bounds, box;
        ItemRects(pane, items[i], bounds, box);
        const int c = (box.top + box.bottom) / 2;
        const std::size_t line = static_cast<std::size_t>(lines[i]);
        const int kind = kinds[i];
        // For bounds 0 to 30, a box from 6 to 24 and extra room of 6 on both sides, the centre is
        // 15 and the line needs 21 above and 21 below, 42 in all.
        lineAbove[line] = std::max(lineAbove[line], extraAbove[kind] + c - bounds.top);
        lineBelow[line] = std::max(lineBelow[line], extraBelow[kind] + bounds.bottom - c);
        // Summed from the two maxima, since the largest room above and below can come from
        // different items on the line.
        needed[line] = lineAbove[line] + lineBelow[line];
    }

    phase(1); // items and measuring
    // Row heights: the sample text's height at least, then what the bars need.
    CMyGridCtrl& grid = *m_pGrid;
    // The first column after the header columns and a locked first column supplies the font for
    // the sample text.
    const int sampleColumn = m_nHeaderColumns + (IsFirstColumnLocked() ? 1 : 0);
    const std::string sample = "Xy1234";
    auto sampleHeight = [&](int gridRow) {
        if (!grid.IsValid(gridRow, sampleColumn))
            return 0;
        CGridCellBase* cell = grid.GetCell(gridRow, sampleColumn);
        return cell ? cell->GetTextExtent(&sample).cy : 0;
    };
    const int defaultHeight = sampleHeight(1);
    m_GanttSampleHeight = defaultHeight;
    for (int fixedRow = 0; fixedRow < 2; ++fixedRow)
        for (int fixedCol = 0; fixedCol < 2; ++fixedCol)
            grid.GetDefaultCell(fixedRow != 0, fixedCol != 0)->SetHeight(defaultHeight);
    const int gridRows = grid.GetRowCount();
    // Single-line cells are as high as their fonts, so rows of one text category share the
    // height of the first one measured; a wrapped or Notes column makes every row measured.
    bool multiLine = false;
    for (int j = 0; j < style->GetColumnCount() && !style->m_swimlanechart; ++j)
        multiLine = multiLine || style->IsColumnWrapped(j) || style->GetColumnField(j) == FID_NOTES;
    std::unordered_map<int, int>& categoryHeights = m_GanttCategoryHeights;
    categoryHeights.clear();
    for (int r = 0; r <= static_cast<int>(lineCount) && r < gridRows; ++r) {
        // Grid row r shows line r - 1, as row 0 is the header. Lines without a task fall under
        // category -1 and can share one height too.
        const int entry = r > 0 ? m_RowID[static_cast<std::size_t>(r - 1)] : -1;
        const CTaskData* task = entry >= 0 && entry < rowCount ? records.Rows().GetRowTask(entry) : nullptr;
        const int category = task ? task->GetStyleCategory(style->m_fonttextpolicy) : -1;
        // The header row is measured by itself and never enters the table, so its height cannot
        // spread to task rows.
        const auto known = r > 0 && !multiLine ? categoryHeights.find(category) : categoryHeights.end();
        if (known != categoryHeights.end()) {
            if (grid.GetRowHeight(r) != known->second)
                grid.SetRowHeight(r, known->second, false);
        } else {
            grid.AutoSizeRow(r, false);
            if (grid.GetRowHeight(r) < defaultHeight)
                grid.SetRowHeight(r, defaultHeight, false);
            if (r > 0)
                categoryHeights.emplace(category, grid.GetRowHeight(r));
        }
    }
    const int dpi = std::max(1, tvplatform::ScreenPixelsPerInchY());
    // Rows only grow here, so text taller than the bars keeps its height. On screen at 96 dpi, a
    // need of 42 chart units becomes 28 pixels.
    for (std::size_t m = 1; m <= lineCount && static_cast<int>(m) < gridRows; ++m) {
        const int need = printing ? needed[m - 1] : tvplatform::MulDiv(needed[m - 1], dpi, 144);
        if (grid.GetRowHeight(static_cast<int>(m)) < need)
            grid.SetRowHeight(static_cast<int>(m), need, false);
    }
    int blankHeight = 0;
    // Rows below the last line have no bars and all take the sample height of the first such row
    // that yields one.
    for (int r = static_cast<int>(lineCount) + 1; r < gridRows; ++r) {
        if (blankHeight == 0)
            blankHeight = sampleHeight(r);
        if (blankHeight > 0 && grid.GetRowHeight(r) != blankHeight)
            grid.SetRowHeight(r, blankHeight, false);
    }
    m_AdjustedLines.clear();
    FitLaneHeads();
    // Has to follow the height changes above and precede PlaceGanttRow, which takes its tops from
    // this table through GetRowTop.
    ComputeRowPositions(printing);
    // Both tables are kept because PlaceCallouts maps screen rows to printed ones. A printed build
    // therefore uses the screen table and default row height left by the last screen build.
    if (printing) {
        m_PrintRowPositions = m_RowPositions;
    } else {
        m_ScreenRowPositions = m_RowPositions;
        // GanttRowBars uses these heights together with row tops, so on screen they must be in
        // chart units as well.
        for (auto& adjusted : m_AdjustedLines)
            adjusted.second = tvplatform::MulDiv(adjusted.second, 144, dpi);
        m_nDefaultRowHeight = tvplatform::MulDiv(defaultHeight, 144, dpi);
    }

    phase(0);
    Trace("Prepare Timescale info");
    PrepareTimescale();
    if (!printing)
        pane.Send(CCM_SETLINESTEPS, static_cast<tvplatform::WParam>(m_ganttGeometry.ChartUnitsPerColumn()), 0);
    Trace("Timescale info prepared");

    // These tables are indexed by record row, not by item, and are sized for all rows. Rows
    // without an item keep colour 0, item 0 and kNoTaskKey.
    m_GanttRowColours.assign(static_cast<std::size_t>(rowCount), 0);
    m_GanttRowCritical.assign(static_cast<std::size_t>(rowCount), 0);
    m_GanttRowItems.assign(static_cast<std::size_t>(rowCount), 0);
    m_GanttItemRects.assign(static_cast<std::size_t>(rowCount), ChartRect{});
    m_GanttRowKeys.assign(static_cast<std::size_t>(rowCount), kNoTaskKey);
    m_GanttRowKinds.assign(static_cast<std::size_t>(rowCount), 0);
    for (std::size_t i = 0; i < items.size(); ++i)
        if (rows[i] >= 0) {
            const auto at = static_cast<std::size_t>(rows[i]);
            m_GanttRowKeys[at] = keys[i];
            m_GanttRowKinds[at] = static_cast<char>(kinds[i]);
            // The colour can differ from the one stored at insertion, as a finished milestone may
            // take the progress colour. The dependency lines below get the updated list.
            colours[i] = PlaceGanttRow(rows[i], items[i], lines[i], kinds[i], categories[i]);
            m_GanttRowColours[at] = colours[i];
            m_GanttRowCritical[at] = records.GetRowFlag(rows[i], FID_CRITICAL) ? 1 : 0;
            m_GanttRowItems[at] = items[i];
        }

    phase(2);
    Trace("Calculating overall chart size");
    ui.BeginWaitCursor();
    pane.Update(CCU_RELAYOUT);
    ui.EndWaitCursor();
    Trace("Set non-working time");
    SetNonWorkingTime();
    phase(3);
    CreateDependencyLines(keys, items, colours, m_AdjustedLines);
    phase(4);
    // Only a newly made pane is moved, three timescale columns to the left; a rebuild of an
    // existing pane leaves its horizontal position alone.
    if (isNew) {
        ChartPoint position;
        if (pane.Send(CCM_GETSCROLLPOS, 0, &position)) {
            position.x -= kInitialLeftColumns * m_ganttGeometry.ChartUnitsPerColumn();
            pane.Send(CCM_SETSCROLLPOS, 0, &position);
        }
    }
    Trace("Annotations");
    style->AddCalloutsToChart(&records, pane.GetSafeHwnd());
    // Comes after the callouts are added and before the extent update, and CalloutMaxRow reads
    // their boxes only after that.
    PlaceCallouts(printing);
    ui.BeginWaitCursor();
    pane.Update(CCU_EXTENT);
    ui.EndWaitCursor();
    SyncGanttScrollToGrid();
    // Kept from the screen build for printing, where PlaceCallouts extends the printed table down
    // to this row.
    if (!printing)
        m_nCalloutMaxRow = CalloutMaxRow();
    Trace("Set Gantt gridlines");
    SetGanttGridlines(printing);
    phase(5);
    Trace("CreateGanttTree:: exit");
    ui.SetStatusText(tvplatform::ReadyStatusText());
    return 1;
}

// Two extra bar rows above and none below give 42 and 6: 18 for each row plus the margin, which is
// kept even without extra bars.
std::pair<int, int> CProjectTaskSheetView::GanttExtraRoom(const CTaskSheetViewStyle& style, int kind) const
{
    const auto [above, below] = style.GetFlexBarRowRange(kind);
    return {above > 0 ? kExtraBarRow * above + kMargin : kMargin, below > 0 ? kExtraBarRow * below + kMargin : kMargin};
}

// Sets the item's box before its bars are built, since they are placed relative to that box.
// Returns the main bar's colour, or 0 when there is no style, no pane or no such line.
std::uint32_t CProjectTaskSheetView::PlaceGanttRow(int row, ChartItemHandle item, int line, int kind, int category)
{
    if (!GetTaskSheetViewStyle() || !m_pGanttPane || line < 0 ||
        static_cast<std::size_t>(line) >= m_GanttLineAbove.size())
        return 0;
    const ChartRect r = GanttItemRect(row, item, line, kind);
    m_pGanttPane->Send(CCM_SETITEMRECT, reinterpret_cast<tvplatform::WParam>(&r), static_cast<tvplatform::LParam>(item));
    if (row >= 0 && static_cast<std::size_t>(row) < m_GanttItemRects.size())
        m_GanttItemRects[static_cast<std::size_t>(row)] = r;
    std::vector<ChartBarRecord> bars;
    const std::uint32_t colour = GanttRowBars(row, item, line, kind, category, r, bars);
    for (const ChartBarRecord& bar : bars)
        SendGanttBar(bar);
    return colour;
}

ChartRect CProjectTaskSheetView::GanttItemRect(int row, ChartItemHandle item, int line, int kind) const
{
    ChartRect bounds, box;
    ItemRects(*m_pGanttPane, item, bounds, box);
    // Line numbers start at 0 below the header row, so the line's top is entry line + 1. All items
    // of a line share this bar line.
    const int barLine = GetRowTop(line + 1) + m_GanttLineAbove[static_cast<std::size_t>(line)];
    ChartRect r = box;
    // A box starting above 0 is moved down whole: -5 to 13 becomes 0 to 18.
    if (r.top < 0) {
        r.bottom -= r.top;
        r.top = 0;
    }
    // With bounds starting at 0, a box from 6 to 24 and a bar line at 66, the shift is 51 and the
    // box lands at 57 to 75, centred on the bar line.
    const int shift = bounds.top - (box.top + box.bottom) / 2 + barLine;
    r.top += shift;
    r.bottom += shift;
    SpanGanttItemRect(row, kind, r);
    return r;
}

void CProjectTaskSheetView::SpanGanttItemRect(int row, int kind, ChartRect& r) const
{
    const CProjectRecords& records = m_document.GetRecords();
    r.left = DateToChartX(records.GetRowDateField(row, FID_START));
    r.right = DateToChartX(records.GetRowDateField(row, FID_FINISH));
    // A finish before the start gives a box of no width at the start (and no bar).
    if (r.right < r.left)
        r.right = r.left;
    // A box of no width is widened by 1 unless its text is clipped to the box.
    if (r.left == r.right && !GetTaskSheetViewStyle()->GetFieldGrid(kind).m_cliptext)
        r.right += 1;
}

// Collects the row's bars without sending them: the main bar with index 0, then progress with
// index 1, then the extra bars with index -1. Only the main bar is linked to the item. The
// returned colour is that of the main bar.
std::uint32_t CProjectTaskSheetView::GanttRowBars(int row, ChartItemHandle item, int line, int kind, int category,
                                                  const ChartRect& r, std::vector<ChartBarRecord>& bars) const
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    const CProjectRecords& records = m_document.GetRecords();
    CGanttBarStyle progressStyle;
    progressStyle.m_width = 4;
    progressStyle.m_align = 1;
    progressStyle.m_style = 0;
    progressStyle.m_color = style->m_progresscolor;
    const int percentField = records.GetProgressField();
    const int rowTop = GetRowTop(line + 1);
    // A line listed in m_AdjustedLines takes its height from there, not from the distance to the
    // next row's top.
    const auto adjusted = m_AdjustedLines.find(line + 1);
    const int rowHeight = adjusted != m_AdjustedLines.end() ? adjusted->second : GetRowTop(line + 2) - rowTop;
    // With a row top of 45, a height of 60 and 24 reserved below, the extra bars start at 81.
    const int bandBottom = rowTop + rowHeight - m_GanttExtraBelow[kind];
    const int barLine = rowTop + m_GanttLineAbove[static_cast<std::size_t>(line)];
    const DateValue start = records.GetRowDateField(row, FID_START);
    const DateValue finish = records.GetRowDateField(row, FID_FINISH);
    const CGridStyle& textGrid = style->GetFieldGrid(kind);
    ChartBarRecord bar;

    // The general switch must be on together with the one for this kind of bar.
    const bool progress = style->m_showprogress &&
                          (kind == CTaskSheetViewStyle::kTaskBar      ? style->m_progresstasks
                           : kind == CTaskSheetViewStyle::kSummaryBar ? style->m_progresssummaries
                                                                      : style->m_progressmilestones);
    const int percent = records.GetRowPercentField(row, percentField);
    CGanttBarStyle barStyle = style->GetBarStyle(category);
    // A milestone has no length to fill, so completion shows in its colour and only at exactly 100
    // percent.
    if (kind == CTaskSheetViewStyle::kMilestoneBar && progress && percent == 100) {
        barStyle.m_color = style->m_progresscolor;
        barStyle.m_startMarker.m_color = style->m_progresscolor;
        barStyle.m_endMarker.m_color = style->m_progresscolor;
    }
    const int centre = r.top + (r.bottom - r.top) / 2;
    // The box height counts as reference only when the text style has a field inside the bar;
    // otherwise 0 selects the default.
    const int reference = textGrid.InteriorHasFieldCell() ? r.bottom - r.top : 0;
    if (MakeAlignedBarRecord(barStyle, reference, centre, row, 0, start, finish, item, bar))
        bars.push_back(bar);
    if (progress) {
        // The share is taken from the box's width and turned back into a date: 40 percent of a box
        // 200 wide ends 80 after its left edge. A share that rounds to 0 gives no bar.
        const int p = tvplatform::MulDiv(r.right - r.left, percent, 100);
        DateValue reached;
        if (p > 0 && ChartXToDate(r.left + p, reached) && reached.IsValid()) {
            const int d = GanttBarThickness(4, 0);
            if (MakeBarRecord(d, reached, progressStyle, row, 1, start, centre - d / 2, 0, bar))
                bars.push_back(bar);
        }
    }
    for (int f = 0; f < style->GetFlexBarCount(); ++f) {
        CGanttFlexBarStyle& extra = style->GetFlexBar(f);
        if (extra.m_applyTo != GanttExtraBarApplyTo(kind) || !extra.HasFields())
            continue;
        const DateValue from = records.GetRowDateField(row, extra.m_startField);
        const DateValue to = records.GetRowDateField(row, extra.m_endField);
        // An extra bar with a missing date is skipped before its use flag is set.
        if (!from.IsValid() || !to.IsValid())
            continue;
        int extraReference = kExtraBarRow, extraCentre = 0;
        if (extra.m_row > 0) {
            // Centred in the first 18 units of the lower room: a room starting at 81 gives centre
            // 90.
            extraCentre = bandBottom + kExtraBarRow / 2;
        } else if (extra.m_row < 0) {
            // A bar 18 high around this centre spans 6 to 24 below the row's top, which leaves the
            // margin free.
            extraCentre = rowTop + 15;
        } else {
            // A bar in the main row follows the box. For alignments 0 and 2 the centre is chosen
            // so that MakeAlignedBarRecord puts the bar against the top or bottom edge; the others
            // lie on the shared bar line.
            extraReference = r.bottom - r.top;
            extraCentre = extra.m_bar.m_align == 0   ? r.top + extraReference / 2
                          : extra.m_bar.m_align == 2 ? r.bottom - extraReference / 2
                                                     : barLine;
        }
        if (MakeAlignedBarRecord(extra.m_bar, extraReference, extraCentre, row, -1, from, to, 0, bar))
            bars.push_back(bar);
        // Set once both dates are valid, even if the record was refused, for instance because the
        // end lies before the start.
        extra.m_inUse = 1;
    }
    return barStyle.m_color;
}

void CProjectTaskSheetView::PlaceCallouts(bool printing)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    const int centreOfFirstRow = (GetRowTop(1) + GetRowTop(2)) / 2;
    // On screen the callouts are not moved between row tables, so both are passed empty.
    if (!printing) {
        style->ComputeCalloutPositions({}, {}, kCalloutMarkerX, centreOfFirstRow);
        return;
    }
    // On paper the rows have other heights: callouts anchored to rows move from the screen's
    // row tops to the printed ones. Rows the printed table lacks, and rows down to the lowest
    // callout, continue at the default row height.
    std::vector<int>& printed = m_PrintRowPositions;
    // With a default height of 30, a table ending in 90 continues with 120, 150 and so on. The
    // entries go into m_PrintRowPositions itself, which the next printed build replaces.
    auto extend = [&](std::size_t size) {
        while (printed.size() < size)
            printed.push_back((printed.empty() ? 0 : printed.back()) + m_nDefaultRowHeight);
    };
    extend(m_ScreenRowPositions.size());
    if (m_nCalloutMaxRow >= 0 && static_cast<std::size_t>(m_nCalloutMaxRow) >= printed.size()) {
        // For a lowest callout in row 6 the table grows to 9 entries, so the row has both its top
        // and its end. The last entry is then set just 2 below the one before it.
        extend(static_cast<std::size_t>(m_nCalloutMaxRow) + 3);
        if (printed.size() >= 2)
            printed.back() = printed[printed.size() - 2] + 2;
    }
    style->ComputeCalloutPositions(m_ScreenRowPositions, printed, kCalloutMarkerX, centreOfFirstRow);
}

// Returns the lowest row reached by the bottom of a callout's box, or -1 when there is none. A box
// ending beyond the row table counts as -1 and does not raise the result.
int CProjectTaskSheetView::CalloutMaxRow() const
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGanttPane)
        return -1;
    int highest = -1;
    for (std::size_t i = 0; i < style->GetCallouts().size(); ++i) {
        ChartRect box;
        const ChartItemHandle item = style->GetCalloutItem(static_cast<int>(i));
        if (item && m_pGanttPane->GetItemRect(-6, item, box))
            highest = std::max(highest, RowAtChartY(box.bottom));
    }
    return highest;
}
