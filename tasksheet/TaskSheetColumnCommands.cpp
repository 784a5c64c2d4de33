// The task sheet's commands on its structure rather than on cell values: inserting, defining,
// hiding and sizing columns (each one "Format Columns" step, so that undo restores the columns
// and the selection), grouping and independent grouping, linking the selected tasks, and
// selecting rows by outline relation.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/IndependentGroupingAction.h"
#include "document/ProjectDocument.h"
#include "grid/GridColumnFit.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "tasksheet/FormatSheetColumnsAction.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include "vandrel/ChartProtocol.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <unordered_set>

namespace {

constexpr const char* kCannotHideAll = "You cannot hide all columns.";
// Columns are never narrower than this (pixels).
constexpr int kLeastColumnWidth = 5;

// Working-set entries can be negative for blank grid rows, so they pass this test before the
// records are asked about them.
bool IsRow(const CProjectRecords& records, int row) { return row >= 0 && row < records.Rows().GetRowCount(); }

} // namespace

int CProjectTaskSheetView::MeasureColumnWidth(int gridColumn, tvplatform::DeviceContext* dc, int mode)
{
    return m_pGrid ? ::MeasureColumnWidth(*m_pGrid, gridColumn, dc, mode) : 0;
}

namespace {

// A style column's grid width after its definition changed: its stored width, or for best fit
// (0) its measured width, which the style then keeps.
void ApplyStyleColumnWidth(CProjectTaskSheetView& view, CTaskSheetViewStyle& style, int styleColumn)
{
    CMyGridCtrl& grid = *view.GetGrid();
    const int column = view.StyleColumnToGridColumn(styleColumn);
    if (!grid.IsValid(0, column))
        return;
    if (!style.IsColumnBestFit(styleColumn)) {
        grid.SetColumnWidth(column, style.GetColumnWidth(styleColumn));
        return;
    }
    // A column of no width measures as hidden.
    if (grid.GetColumnWidth(column) <= 0)
        grid.SetColumnWidth(column, 1, false);
    const int width = view.MeasureColumnWidth(column);
    if (width > 0)
        grid.SetColumnWidth(column, width);
    style.SetColumnWidth(styleColumn, grid.GetColumnWidth(column));
}

// Every used row fitted to its cells when a column wraps its text, else the heading row only.
void RefitRows(CProjectTaskSheetView& view, bool wrapped)
{
    CMyGridCtrl& grid = *view.GetGrid();
    if (wrapped)
        for (int row = 0; row <= static_cast<int>(view.m_RowID.size()) && row < grid.GetRowCount(); ++row)
            grid.AutoSizeRow(row, false);
    else
        grid.AutoSizeRow(0, false);
    grid.ResetScrollBars();
}

} // namespace

// ---- Columns ------------------------------------------------------------------------------------------

void CProjectTaskSheetView::InsertColumnAt(int gridColumn)
{
    // The style is changed first and the grid only after the dialog is accepted; the action gets
    // the columns before and after through its two captures.
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid || style->m_swimlanechart)
        return;
    EndGridEditing();
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    std::vector<std::uint64_t> selection;
    SaveSelection(selection);
    // The grid's current widths go into the style before the first capture, so that the captured
    // earlier state has them.
    StoreColumnWidthsInStyle();
    auto action = std::make_unique<CFormatSheetColumnsAction>(style);
    action->Capture(*style, 1);
    if (!m_pGrid->FullySelectedColumns().empty())
        gridColumn = m_pGrid->FullySelectedColumns().front();
    // The locked first column stays first: nothing goes in before it.
    const int styleColumn =
        std::clamp(GridColumnToStyleColumn(gridColumn), IsFirstColumnLocked() ? 1 : 0, style->GetColumnCount());
    // The clamp above allows positions up to the column count, which appends: with five columns
    // and a locked first one, -1 gives 1 and 9 gives 5. The dialog edits the new column by index,
    // so it has to be in the style before the dialog opens.
    style->InsertColumn(styleColumn);
    if (!EditDialogs().RunColumnDefinitionDialog(*style, {styleColumn})) {
        // Cancelled: taking the column out again is enough, as the grid is still without it and
        // the unrecorded action is dropped on return.
        style->DeleteColumn(styleColumn);
        return;
    }
    // From here the grid catches up with the style. The column has to exist in the grid before
    // ApplyStyleColumnWidth can size it, and its width must be settled before wrapped rows are
    // fitted.
    m_pGrid->InsertColumn(StyleColumnToGridColumn(styleColumn));
    ApplyStyleColumnWidth(*this, *style, styleColumn);
    RefitRows(*this, style->IsColumnWrapped(styleColumn));
    LayoutPanes();
    CreateGanttTree(false);
    m_pGrid->Refresh();
    action->Capture(*style, 0);
    std::vector<std::uint64_t> after;
    // Only the first saved selection code is kept after the insertion; it becomes the sheet's
    // selection and the one the action holds for the state after.
    if (!selection.empty()) {
        after.push_back(selection.front());
        RestoreSelection(after);
    }
    action->SetSelections(std::move(selection), std::move(after));
    m_document.GetActionManager().AddAndDo(std::move(action));
}

void CProjectTaskSheetView::EditColumnDefinition(int gridColumn, bool fromMenu)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid || style->m_swimlanechart)
        return;
    EndGridEditing();
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    StoreColumnWidthsInStyle();
    std::vector<std::uint64_t> selection;
    SaveSelection(selection);
    auto action = std::make_unique<CFormatSheetColumnsAction>(style);
    action->Capture(*style, 1);
    std::vector<int> columns;
    const std::vector<int>& full = m_pGrid->FullySelectedColumns();
    // From the menu, two or more fully selected columns are edited together; otherwise only
    // gridColumn is, even when one other column is selected.
    if (fromMenu && full.size() >= 2) {
        for (const int column : full) {
            const int styleColumn = GridColumnToStyleColumn(column);
            if (styleColumn >= 0 && styleColumn < style->GetColumnCount())
                columns.push_back(styleColumn);
        }
    } else {
        const int styleColumn = GridColumnToStyleColumn(gridColumn);
        if (styleColumn >= 0 && styleColumn < style->GetColumnCount())
            columns.push_back(styleColumn);
    }
    if (columns.empty())
        return;
    // Collects wrapping from before and after the dialog. A column that stops wrapping also needs
    // all rows refitted, or they would keep the heights made for the wrapped text.
    bool wrapped = false;
    for (const int column : columns)
        wrapped = wrapped || style->IsColumnWrapped(column);
    const bool ok = EditDialogs().RunColumnDefinitionDialog(*style, columns);
    if (ok) {
        for (const int column : columns) {
            wrapped = wrapped || style->IsColumnWrapped(column);
            ApplyStyleColumnWidth(*this, *style, column);
        }
        RefitRows(*this, wrapped);
        m_pGrid->Refresh();
        action->Capture(*style, 0);
        action->SetSelections(selection, selection);
        m_document.GetActionManager().AddAndDo(std::move(action));
    }
    // Runs after a cancelled dialog too.
    LayoutPanes();
    CreateGanttTree(false);
}

void CProjectTaskSheetView::OnHideColumn()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid || style->m_swimlanechart)
        return;
    EndGridEditing();
    CMyGridCtrl& grid = *m_pGrid;
    std::vector<int> columns = grid.FullySelectedColumns();
    std::vector<std::uint64_t> codes;
    if (!columns.empty()) {
        GetSelectedColumnCodes(codes);
    } else {
        // The focus cell's column and those of the other selected cells outside full rows.
        std::unordered_set<int> seen;
        if (grid.IsValid(grid.GetFocusCell()))
            seen.insert(grid.GetFocusCell().col);
        std::vector<int> rows, cellColumns;
        grid.GetSelectedCells(rows, cellColumns);
        // rows[i] and cellColumns[i] belong to one cell. Cells of fully selected rows are skipped,
        // since such a row would otherwise bring in every column; the set drops repeats.
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (!grid.IsRowFullySelected(rows[i]))
                seen.insert(cellColumns[i]);
        columns.assign(seen.begin(), seen.end());
        SaveSelection(codes);
    }
    // Only the sheet's data columns can go: not the locked first one, the outline columns or
    // the chart column.
    columns.erase(std::remove_if(columns.begin(), columns.end(),
                                 [&](int column) {
                                     const int styleColumn = GridColumnToStyleColumn(column);
                                     return column < grid.GetFixedColumnCount() || styleColumn < 0 ||
                                            styleColumn >= style->GetColumnCount();
                                 }),
                  columns.end());
    if (columns.empty())
        return;
    // With six grid columns, four may go and five are refused. The check runs before any column is
    // captured or deleted.
    if (static_cast<int>(columns.size()) >= grid.GetColumnCount() - 1) {
        m_document.Services().Ui().MessageBox(kCannotHideAll, "", tvplatform::MB_OK);
        return;
    }
    StoreColumnWidthsInStyle();
    auto action = std::make_unique<CFormatSheetColumnsAction>(style);
    action->Capture(*style, 1);
    // Highest column first, so a deletion does not shift those still to go. For columns 2 and 4,
    // deleting 2 first would turn 4 into 3 and the next pass would remove the wrong one.
    std::sort(columns.begin(), columns.end(), std::greater<int>());
    bool wrapped = false;
    for (const int column : columns) {
        // Style and grid lose the column in the same pass, which keeps the mapping between them
        // valid for the next one. Wrapping is read before the deletion, while the index still
        // means this column.
        const int styleColumn = GridColumnToStyleColumn(column);
        wrapped = wrapped || style->IsColumnWrapped(styleColumn);
        style->DeleteColumn(styleColumn);
        grid.DeleteColumn(column);
    }
    RefitRows(*this, wrapped);
    LayoutPanes();
    CreateGanttTree(false);
    grid.Refresh();
    action->Capture(*style, 0);
    action->SetSelections(codes, codes);
    m_document.GetActionManager().AddAndDo(std::move(action));
}

// Runs after the grid has taken its new width: it enforces the least width, copies the result to
// the style between two captures and records the step. A data column that is fully selected passes
// its change on to the other fully selected columns.
void CProjectTaskSheetView::OnColumnWidthChanged(bool autoFit, int gridColumn)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid || !m_pGrid->IsValid(0, gridColumn))
        return;
    CMyGridCtrl& grid = *m_pGrid;
    tvplatform::WaitCursor wait(m_document.Services().Ui());
    const int styleColumn = GridColumnToStyleColumn(gridColumn);
    auto action = std::make_unique<CFormatSheetColumnsAction>(style);
    // Outline-level columns sit between the fixed columns and the data columns: with one fixed and
    // two header columns they are grid columns 1 and 2.
    if ((style->m_swimlanechart || style->m_exhdr) && gridColumn >= grid.GetFixedColumnCount() &&
        gridColumn < grid.GetFixedColumnCount() + m_nHeaderColumns) {
        // An outline-level column: its width is kept under its level where the style has a
        // column of that index (the lanes of a swim-lane chart); a sheet's data columns keep
        // theirs.
        const int level = HeaderColumnToLevel(gridColumn);
        if (level < m_nMinLevel || level > m_nMinLevel + m_nHeaderColumns)
            return;
        action->Capture(*style, 1);
        if (grid.GetColumnWidth(gridColumn) < kLeastColumnWidth)
            grid.SetColumnWidth(gridColumn, kLeastColumnWidth);
        if (style->m_swimlanechart && level >= 0 && level < style->GetColumnCount())
            style->SetColumnWidth(level, grid.GetColumnWidth(gridColumn));
        action->Capture(*style, 0);
        m_document.GetActionManager().AddAndDo(std::move(action));
        LayoutPanes();
        CreateGanttTree(false);
        return;
    }
    if (style->m_swimlanechart || styleColumn < 0 || styleColumn >= style->GetColumnCount())
        return;
    // The style still holds the widths from before the change.
    action->Capture(*style, 1);
    bool wrapped = style->IsColumnWrapped(styleColumn);
    if (grid.GetColumnWidth(gridColumn) < kLeastColumnWidth)
        grid.SetColumnWidth(gridColumn, kLeastColumnWidth);
    // Read back after the minimum is applied, so a drag to 2 pixels is stored as 5.
    const int width = grid.GetColumnWidth(gridColumn);
    style->SetColumnWidth(styleColumn, width);
    if (grid.IsColumnFullySelected(gridColumn))
        for (const int other : grid.FullySelectedColumns()) {
            const int otherStyle = GridColumnToStyleColumn(other);
            if (other == gridColumn || otherStyle < 0 || otherStyle >= style->GetColumnCount())
                continue;
            // An automatic fit measures each column by its own contents; a drag gives all the same
            // width, so dragging one to 120 sets the rest to 120. A column whose measurement is 0
            // keeps its width.
            if (autoFit) {
                const int measured = MeasureColumnWidth(other);
                if (measured > 0)
                    grid.SetColumnWidth(other, measured, false);
            } else {
                grid.SetColumnWidth(other, width, false);
            }
            style->SetColumnWidth(otherStyle, grid.GetColumnWidth(other));
            wrapped = wrapped || style->IsColumnWrapped(otherStyle);
        }
    action->Capture(*style, 0);
    std::vector<std::uint64_t> selection;
    SaveSelection(selection);
    if (!selection.empty())
        action->SetSelections(selection, selection);
    m_document.GetActionManager().AddAndDo(std::move(action));
    RefitRows(*this, wrapped);
    LayoutPanes();
    CreateGanttTree(false);
}

// ---- Grouping and links -----------------------------------------------------------------------------------

void CProjectTaskSheetView::OnToggleGrouped()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !style->m_swimlanechart)
        return;
    EndGridEditing();
    CGroupSpec& spec = style->GetEffectiveGroupSpec(&m_document);
    style->m_nogroups = style->m_nogroups ? 0 : 1;
    // Switching groups off drops the focused group; switching them back on clears the collapsed
    // and hidden lists, so that no earlier state leaves a group folded or out of sight.
    if (style->m_nogroups) {
        spec.SetFocusKey(CGroupSpec::kNoKey);
    } else {
        spec.SetCollapsedKeys({});
        spec.SetHiddenKeys({});
    }
    StoreColumnWidthsInStyle();
    // The working set has to be rebuilt before the sheet, which shows its rows. The toggle itself
    // is not handed to the action manager here, unlike the column commands.
    style->RebuildWorkingSet(m_document);
    RebuildSheet(nullptr, false);
}

void CProjectTaskSheetView::OnToggleIndependent()
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    EndGridEditing();
    m_document.GetActionManager().AddAndDo(CIndependentGroupingAction::Toggle(*style, m_document));
}

void CProjectTaskSheetView::OnLinkTasks(int mode)
{
    if (!GetTaskSheetViewStyle() || mode < 0 || mode > 3)
        return;
    EndGridEditing();
    CProjectRecords& records = m_document.GetRecords();
    std::vector<int> rows;
    GetSelectedTaskRows(rows);
    // Summary tasks take no part in the links.
    std::vector<TaskKey> keys;
    for (const int row : rows) {
        if (!IsRow(records, row) || records.IsRowSummary(row))
            continue;
        const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
        if (!IsDummyTaskKey(key))
            keys.push_back(key);
    }
    // The current row may lie outside the working set; kNoTaskKey then stands for it. Unlike the
    // selected rows, it is not checked here for being a summary.
    const int current = GetCurrentRow();
    const TaskKey currentKey = IsRow(records, current) ? records.GetRealTaskKey(records.GetRowTaskKey(current)) : kNoTaskKey;
    m_document.LinkTasks(keys, currentKey, mode);
}

// ---- Selecting ------------------------------------------------------------------------------------------

void CProjectTaskSheetView::OnSelectTasks(int id)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return;
    CProjectRecords& records = m_document.GetRecords();
    const bool summaries = id == ID_SELECT_SUMMARYTASKS;
    if (style->m_swimlanechart) {
        // A swim-lane chart marks the chart's items; its grid shows no task rows.
        if (!m_pGanttPane || (id != ID_SELECT_SUMMARYTASKS && id != ID_SELECT_TASKS))
            return;
        // Old marks go first, so the result replaces the marked set. Rows whose data holds no
        // chart item are passed over in the loop.
        m_pGanttPane->ClearMarks();
        for (int row = 0; row < records.Rows().GetRowCount(); ++row)
            if (records.IsRowSummary(row) == summaries)
                if (const auto item = static_cast<ChartItemHandle>(records.GetRowData(row)))
                    m_pGanttPane->Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(item));
        tvplatform::InvalidateWindow(m_pGanttPane->GetSafeHwnd());
        return;
    }
    if (!m_pGrid)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    // Grid row r shows entry m_RowID[r - 1], because row 0 is the heading; the loops below
    // therefore run up to and including used.
    const int used = static_cast<int>(m_RowID.size());
    const GridCellId focus = grid.GetFocusCell();
    const int focusEntry = GridRowToRow(focus.row);
    std::vector<int> chosen;
    switch (id) {
    case ID_SELECT_SUMMARYTASKS:
    case ID_SELECT_TASKS:
        for (int gridRow = 1; gridRow <= used; ++gridRow) {
            const int entry = m_RowID[static_cast<std::size_t>(gridRow - 1)];
            if (IsRow(records, entry) && records.IsRowSummary(entry) == summaries)
                chosen.push_back(gridRow);
        }
        break;
    case ID_SELECT_BRANCH:
    case ID_SELECT_SUBORDS:
    case ID_SELECT_LEVEL: {
        // These three choices are relative to the focus row, so a focus outside the task rows ends
        // the command with the selection unchanged.
        if (!IsRow(records, focusEntry))
            return;
        const int level = records.GetRowLevel(focusEntry);
        // For rows 1 to 5 at levels 1, 2, 3, 2, 1 and the focus on row 1: the branch is rows 1 to
        // 4, the subtasks are rows 2 and 4, and the level is rows 1 and 5.
        if (id == ID_SELECT_BRANCH)
            chosen.push_back(focus.row);
        // The branch and the subtasks end at the first task row not deeper than the focus row's.
        for (int gridRow = id == ID_SELECT_LEVEL ? 1 : focus.row + 1; gridRow <= used; ++gridRow) {
            const int entry = m_RowID[static_cast<std::size_t>(gridRow - 1)];
            if (!IsRow(records, entry))
                continue;
            const int rowLevel = records.GetRowLevel(entry);
            if (id == ID_SELECT_LEVEL) {
                if (rowLevel == level)
                    chosen.push_back(gridRow);
                continue;
            }
            if (rowLevel <= level)
                break;
            if (id == ID_SELECT_BRANCH || records.GetParentRow(entry) == focusEntry)
                chosen.push_back(gridRow);
        }
        break;
    }
    default:
        return;
    }
    const int lastColumn = grid.GetColumnCount() - 1 - (style->m_ganttchart && m_pGanttPane ? 1 : 0);
    grid.SelectFullRows(chosen, grid.GetFixedColumnCount(), lastColumn);
    if (chosen.empty())
        return;
    // Keeps the focus out of the fixed and outline columns: with one fixed and two header columns
    // it lands in column 3 or later.
    const int column = std::max(focus.col, grid.GetFixedColumnCount() + m_nHeaderColumns);
    // The subtasks do not include the focus row, so the focus moves to the first of them. A branch
    // or a level contains the focus row, so there it stays put.
    if (id == ID_SELECT_SUBORDS) {
        grid.SetFocusCell(chosen.front(), column);
    } else if ((id == ID_SELECT_SUMMARYTASKS || id == ID_SELECT_TASKS) &&
               !std::binary_search(chosen.begin(), chosen.end(), focus.row)) {
        // The first chosen row in the window, else the first chosen row.
        const GridCellRange visible = grid.GetVisibleNonFixedCellRange();
        // chosen was built in ascending row order, which this search needs. With rows 3, 12 and 40
        // chosen, a window of rows 10 to 30 focuses 12; for rows 20 to 30 the search finds 40,
        // past the window, so row 3 is taken.
        const auto shown = std::lower_bound(chosen.begin(), chosen.end(), visible.minRow);
        grid.SetFocusCell(shown != chosen.end() && *shown <= visible.maxRow ? *shown : chosen.front(), column);
    }
}

void CProjectTaskSheetView::OnGridSelectAll()
{
    if (!m_pGanttPane)
        return;
    // Walks the chart's items until GetNextItem returns 0 and marks each; the grid's own selection
    // is not touched here.
    for (ChartItemHandle item = m_pGanttPane->GetNextItem(5, 0); item != 0; item = m_pGanttPane->GetNextItem(16, item))
        m_pGanttPane->Send(CCM_SETMARK, 1, static_cast<tvplatform::LParam>(item));
    tvplatform::InvalidateWindow(m_pGanttPane->GetSafeHwnd());
}
