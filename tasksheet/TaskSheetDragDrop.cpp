// Dragging the sheet's fully selected rows and columns by their headings: the drag source, the
// drop target with its feedback marker, and the rules where rows and columns may land.
#include "tasksheet/ProjectTaskSheetView.h"

#include "chartviews/OleDataSourceEx.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardReader.h"
#include "platform/LogTarget.h"
#include "platform/ModalInputLoop.h"
#include "records/ProjectRecords.h"
#include "tasksheet/FormatSheetColumnsAction.h"
#include "tasksheet/TaskSheetDropMenu.h"
#include "values/ClipboardText.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr const char* kSource = "TaskSheetDragDrop.cpp";
// OnGridDragMessage recognises a heading drag by these values in wParam, and the two start methods
// send the same value back with the button-up message.
constexpr unsigned kRowDrag = 11;
constexpr unsigned kColumnDrag = 12;

} // namespace

// The result holds record rows, not grid rows: GridRowsToRows converts the list in place. The
// selection is read afresh on each call, so the drag start, the feedback and the drop each work
// from what is selected at that moment.
std::vector<int> CProjectTaskSheetView::DraggedRows() const
{
    if (!m_pGrid)
        return {};
    std::vector<int> rows = m_pGrid->FullySelectedRows();
    GridRowsToRows(rows);
    return rows;
}

// ---- The drag source ---------------------------------------------------------------------------------

void CProjectTaskSheetView::OnMouseMove(unsigned mode, tvplatform::PointI point)
{
    if (mode == kRowDrag)
        StartRowDrag(point);
    else if (mode == kColumnDrag)
        StartColumnDrag(point);
}

// True means the message was a heading drag and has been dealt with; any other message gets false.
// The whole drag runs inside this call, so true comes back only after the drop or the cancel.
bool CProjectTaskSheetView::OnGridDragMessage(unsigned message, tvplatform::WParam wParam, tvplatform::LParam lParam)
{
    if (message != tvplatform::kMsgMouseMove || (wParam != kRowDrag && wParam != kColumnDrag))
        return false;
    OnMouseMove(static_cast<unsigned>(wParam),
                tvplatform::PointI{tvplatform::PointParamX(lParam), tvplatform::PointParamY(lParam)});
    return true;
}

// While DoDragDropEx runs, the drop target methods are called back and read m_dragSource and
// m_bCrossSubproject, so both are set before it and reset after it. The result is the effect the
// receiver reported, or none when there was nothing to drag.
int CProjectTaskSheetView::StartRowDrag(tvplatform::PointI point)
{
    if (!m_pGrid)
        return tvplatform::kDropNone;
    std::vector<int> rows = DraggedRows();
    if (rows.empty())
        return tvplatform::kDropNone;
    // The grid ends its own tracking of the button; the toolkit's drag takes the pointer.
    tvplatform::SendWindowMessage(m_pGrid->GetSafeHwnd(), tvplatform::kMsgLButtonUp, kRowDrag,
                                  tvplatform::MakePointParam(point.x, point.y));
    // The reduced list serves only the subproject test below; the drop reads the selection again
    // through DraggedRows.
    RemoveDescendantRows(rows);
    CProjectRecords& records = m_document.GetRecords();
    // One such task is enough to forbid copying for the whole drag (see GetRowDropOptions). Rows
    // without a task, whose index is negative, do not count.
    m_bCrossSubproject = std::any_of(rows.begin(), rows.end(), [&records](int row) {
        const int index = records.RowToTaskIndex(row);
        return index >= 0 && records.HasSubtasksInOtherSubproject(index);
    });
    m_document.m_dragSource = 1;
    // Rendered only when a receiver asks: a large selection costs nothing until then.
    COleDataSourceEx source(ClipboardWriter(), this, true);
    source.AddCustomFormat(static_cast<unsigned>(m_cfTaskReference));
    source.AddCustomFormat(static_cast<unsigned>(m_cfTaskData));
    const int effect = source.DoDragDropEx(tvplatform::kDropMove | tvplatform::kDropCopy);
    // DropRows clears m_dragSource when the rows land in this document, so a move that ends with
    // the flag still set was taken elsewhere.
    if (effect == tvplatform::kDropMove && m_document.m_dragSource)
        // Taken by another document or program: it holds a copy, and the tasks stay here (a
        // receiver that only read the text would otherwise make them vanish).
        tvplatform::LogLine(1, std::string(kSource) + ": tasks moved out of the sheet are kept in the document");
    // A flag left set would make a later drag from another document look like one of this
    // document's own.
    m_document.m_dragSource = 0;
    m_bCrossSubproject = false;
    return effect;
}

// Only the reference format is offered, and OnDragOver and OnDrop accept it only while
// m_dragSource is set, so columns can land only within the same document. Unlike DropRows,
// DropColumns leaves the flag alone and it is cleared here.
int CProjectTaskSheetView::StartColumnDrag(tvplatform::PointI point)
{
    if (!m_pGrid)
        return tvplatform::kDropNone;
    tvplatform::SendWindowMessage(m_pGrid->GetSafeHwnd(), tvplatform::kMsgLButtonUp, kColumnDrag,
                                  tvplatform::MakePointParam(point.x, point.y));
    m_document.m_dragSource = 1;
    COleDataSourceEx source(ClipboardWriter(), this, true);
    source.AddCustomFormat(static_cast<unsigned>(m_cfColumnReference));
    const int effect = source.DoDragDropEx(tvplatform::kDropMove | tvplatform::kDropCopy);
    m_document.m_dragSource = 0;
    return effect;
}

// ---- Where rows and columns may land -----------------------------------------------------------------------

CProjectTaskSheetView::SRowDropOptions CProjectTaskSheetView::GetRowDropOptions(int gridRow)
{
    // These options serve both the feedback in OnDragOver and the final check in DropRows, so a
    // rule changed here changes both. The early returns hand back the options as constructed.
    SRowDropOptions options;
    if (!m_pGrid || m_pGrid->FullySelectedRows().empty() || gridRow < 1)
        return options;
    const std::vector<int> dragged = DraggedRows();
    CProjectRecords& records = m_document.GetRecords();
    // A linked project takes one dragged row at a time. The count is of all selected rows, before
    // descendants are removed.
    if (records.IsLinkedToMsProject() && dragged.size() > 1)
        return options;
    const int target = GridRowToRow(gridRow);
    // Everything starts allowed and the rules below take permissions away. The grouped block
    // assigns move outright, so it has to stay ahead of the tests that set move to false.
    options = {true, true, true};
    if (records.Rows().HasWorkingSetRows()) {
        // In a grouped sheet nothing is copied, and rows land only below a task row (not on the
        // first row of a group) unless the grouping is by one code field.
        options.copy = false;
        const int above = GridRowToRow(gridRow - 1);
        const auto groupLevels = static_cast<int>(records.Rows().WorkingSet().Rows().GroupFields().size());
        // With two grouping fields groupLevels is 2: a row above at level 2 or deeper lets the
        // move through, one at level 1 does not unless the grouping is by a code field. A value of
        // -1 for the row above also passes.
        options.move = above == -1 || records.IsGroupedByCodeField() ||
                       (above >= 0 && records.GetRowLevel(above) >= groupLevels);
    }
    const std::unordered_set<int> draggedSet(dragged.begin(), dragged.end());
    const bool onDragged = draggedSet.count(target) != 0;
    // Row 0 takes nothing before it, and a row may not land on itself or below one of the dragged
    // rows, which would put a task inside its own subtree.
    if (target == 0 || onDragged || HasAncestorInList(dragged, target))
        options.move = false;
    // Row 0 can be neither the thing copied nor the place copied to.
    if (draggedSet.count(0) || m_bCrossSubproject || target == 0)
        options.copy = false;
    if (onDragged || dragged.size() > 1)
        options.single = false;
    return options;
}

// Heading columns refuse both operations: with 1 fixed and 2 header columns the first place
// allowed is column 3. A copy may land on a column that is itself dragged, a move may not.
CProjectTaskSheetView::SColumnDropOptions CProjectTaskSheetView::GetColumnDropOptions(int gridColumn) const
{
    SColumnDropOptions options;
    if (!m_pGrid || m_pGrid->FullySelectedColumns().empty() ||
        gridColumn < m_pGrid->GetFixedColumnCount() + m_nHeaderColumns)
        return options;
    options.copy = true;
    options.move = !m_pGrid->IsColumnFullySelected(gridColumn);
    return options;
}

// ---- Drag feedback -------------------------------------------------------------------------------------

int CProjectTaskSheetView::OnDragEnter(const tvplatform::IClipboardReader&, unsigned keyState, tvplatform::PointI)
{
    // The button is noted on entry only; OnDragOver, DropRows and DropColumns rely on it later,
    // when a right-button drop has to open the menu. The effect is left to OnDragOver.
    m_bRightDrag = (keyState & tvplatform::kMouseRight) != 0;
    return tvplatform::kDropNone;
}

int CProjectTaskSheetView::OnDragOver(const tvplatform::IClipboardReader& data, unsigned keyState,
                                      tvplatform::PointI point)
{
    if (!m_pGrid)
        return tvplatform::kDropNone;
    GridCellId cell = m_pGrid->GetCellFromPt(point);
    const bool control = (keyState & tvplatform::kMouseControl) != 0;
    const bool internal = m_document.m_dragSource != 0;
    // A format number of 0 counts as not offered, whatever the data holds.
    const auto offers = [&data](int format) { return format != 0 && data.IsFormatOffered(static_cast<unsigned>(format)); };
    int effect = tvplatform::kDropNone;
    if (internal && offers(m_cfTaskReference) && cell.row > 0) {
        // With the right button a move is shown over any row below the heading; the row rules are
        // applied at the drop, where they decide which menu entries are enabled.
        if (m_bRightDrag) {
            effect = tvplatform::kDropMove;
        } else {
            const SRowDropOptions options = GetRowDropOptions(cell.row);
            // In a grouped sheet Ctrl is ignored, so the pointer follows the rule for moving
            // instead of showing that a copy is refused.
            if (control && !m_document.GetRecords().Rows().HasWorkingSetRows())
                effect = options.copy ? tvplatform::kDropCopy : tvplatform::kDropNone;
            else
                effect = options.move ? tvplatform::kDropMove : tvplatform::kDropNone;
        }
    } else if (offers(m_cfTaskData) && cell.row > 0 && !(internal && offers(m_cfTaskReference))) {
        // Blank rows (negative) and row 0 are refused, by the same test that DropTaskData makes.
        if (GridRowToRow(cell.row) > 0)
            effect = m_bRightDrag || !control ? tvplatform::kDropMove : tvplatform::kDropCopy;
    } else if (internal && offers(m_cfColumnReference)) {
        // Right of the last column counts as the place after it.
        if (cell.col == -1 && point.x > 0)
            cell.col = m_pGrid->GetColumnCount();
        // The upper bound is inclusive: in a grid of 8 columns, index 8 is the place after the
        // last one.
        if (cell.row >= 0 && cell.col >= m_pGrid->GetFixedColumnCount() && cell.col <= m_pGrid->GetColumnCount()) {
            const SColumnDropOptions options = GetColumnDropOptions(cell.col);
            if (m_bRightDrag)
                effect = tvplatform::kDropMove;
            else if (control && options.copy)
                effect = tvplatform::kDropCopy;
            else if (!control && options.move)
                effect = tvplatform::kDropMove;
            // Over a header column the marker stays where it was.
            if (effect == tvplatform::kDropNone && cell.col < m_pGrid->GetFixedColumnCount() + m_nHeaderColumns)
                return effect;
        }
    }
    // The marker follows the pointer even where the effect is none. A row of -1, outside the
    // cells, makes ShowDropMarker empty the bars.
    ShowDropMarker(cell.row, cell.col);
    return effect;
}

// Works out the marker bars and keeps them in members; m_markerChanged, when set, is told only if
// a row or column position changed. The row part needs a fully selected row and the column part a
// fully selected column, so a sheet with neither shows no marker. Passing -1 for both removes the
// bars.
void CProjectTaskSheetView::ShowDropMarker(int gridRow, int gridColumn)
{
    if (!m_pGrid)
        return;
    CMyGridCtrl& grid = *m_pGrid;
    bool changed = false;
    int clientWidth = 0, clientHeight = 0;
    tvplatform::ClientSize(grid.GetSafeHwnd(), clientWidth, clientHeight);
    // The old row is redrawn first, while m_nMarkerRow still names it.
    if (gridRow != m_nMarkerRow && !grid.FullySelectedRows().empty()) {
        if (m_nMarkerRow >= 0)
            grid.RedrawRow(m_nMarkerRow);
        m_markerRowBar = {};
        // A bar from the left edge to the right edge of the last column (the chart column not
        // counted), 3 pixels high, from a pixel above the row's top.
        tvplatform::RectI first, last;
        int lastColumn = grid.GetColumnCount() - 1;
        if (m_pGanttPane && lastColumn > 0)
            --lastColumn;
        if (gridRow != -1 && lastColumn >= 0 && grid.GetCellRect(gridRow, grid.GetTopleftNonFixedCell().col, first)) {
            // When the last column has no rectangle the bar runs to the client's right edge, and
            // it is cut there in any case. A row whose top is at 40 gets a bar from 39 to 42.
            const int right = grid.GetCellRect(gridRow, lastColumn, last) ? last.right : clientWidth;
            m_markerRowBar = {0, first.top - 1, std::min(right, clientWidth), first.top + 2};
        }
        m_nMarkerRow = gridRow;
        changed = true;
    }
    if (gridColumn != m_nMarkerColumn && !grid.FullySelectedColumns().empty()) {
        // The old marker may stand one past the last column, where there is no column to redraw.
        if (m_nMarkerColumn >= 0 && m_nMarkerColumn < grid.GetColumnCount())
            grid.RedrawColumn(m_nMarkerColumn);
        m_markerColumnBar = {};
        if (gridRow != -1 && gridColumn >= 0) {
            tvplatform::RectI cell;
            // Stays -1 when the place is out of view, and then no bar is made. The place after the
            // last column takes that column's right edge: an edge at 300 gives a bar from 299 to
            // 302.
            int left = -1;
            if (gridColumn < grid.GetColumnCount() && grid.GetCellRect(0, gridColumn, cell))
                left = cell.left;
            else if (gridColumn == grid.GetColumnCount() && gridColumn > 0 && grid.GetCellRect(0, gridColumn - 1, cell))
                left = cell.right;
            if (left >= 0)
                m_markerColumnBar = {left - 1, 0, left + 2, clientHeight};
        }
        m_nMarkerColumn = gridColumn;
        changed = true;
    }
    if (changed && m_markerChanged)
        m_markerChanged();
}

int CProjectTaskSheetView::TrackDropMenu(bool moveEnabled, bool copyEnabled, bool thirdEnabled, tvplatform::PointI point)
{
    // Without a menu to show the answer is 0, which both callers treat as no drop.
    if (!m_clipboard.trackMenu)
        return 0;
    // The full entry list is passed each time; this second list says which of its commands can be
    // chosen.
    std::vector<int> enabled;
    if (moveEnabled)
        enabled.push_back(kDropMoveBefore);
    if (copyEnabled)
        enabled.push_back(kDropCopyBefore);
    if (thirdEnabled)
        enabled.push_back(kDropCancel);
    return m_clipboard.trackMenu(SheetDropMenuEntries(), enabled, point);
}

// ---- Drops --------------------------------------------------------------------------------------------

int CProjectTaskSheetView::OnDrop(const tvplatform::IClipboardReader& data, int dropDefault, int,
                                  tvplatform::PointI point)
{
    const auto offers = [&data](int format) { return format != 0 && data.IsFormatOffered(static_cast<unsigned>(format)); };
    // Read before the handlers run, because DropRows clears the flag.
    const bool internal = m_document.m_dragSource != 0;
    int effect = tvplatform::kDropNone;
    // A row drag offers both the reference and the task data. Testing the reference first makes a
    // drop within the document act on the records themselves instead of pasting their text.
    if (internal && offers(m_cfTaskReference))
        effect = DropRows(dropDefault, point);
    else if (internal && offers(m_cfColumnReference))
        effect = DropColumns(dropDefault, point);
    else if (offers(m_cfTaskData))
        effect = DropTaskData(data, dropDefault, point);
    ShowDropMarker(-1, -1);
    return effect;
}

int CProjectTaskSheetView::DropRows(int dropDefault, tvplatform::PointI point)
{
    // Cleared while the dragged rows are still selected: ShowDropMarker skips its row part when no
    // row is fully selected.
    ShowDropMarker(-1, -1);
    // Taken here: the source deletes nothing.
    m_document.m_dragSource = 0;
    if (!m_pGrid)
        return tvplatform::kDropNone;
    const GridCellId cell = m_pGrid->GetCellFromPt(point);
    if (cell.row < 0)
        TV_CHECK_IN(kSource, false);
    if (cell.row < 1)
        return tvplatform::kDropNone;
    const SRowDropOptions options = GetRowDropOptions(cell.row);
    int target = GridRowToRow(cell.row);
    // Zero means before the target row. A drop on a blank row, and the summary case of a grouped
    // sheet further down, put another position here.
    int position = 0;
    bool copy = dropDefault == tvplatform::kDropCopy;
    // For a right-button drag the menu's answer replaces dropDefault.
    if (m_bRightDrag) {
        switch (TrackDropMenu(options.move, options.copy, options.single, point)) {
        case kDropMoveBefore: copy = false; break;
        // Before the row, as Move Before puts the tasks (the records know no other "before").
        case kDropCopyBefore: copy = true; break;
        case kDropCancel: return tvplatform::kDropCopy;
        default: return tvplatform::kDropNone;
        }
    }
    // Both the menu's answer and a plain left-button drop are held to the options here, so the
    // drop does not depend on what OnDragOver last showed.
    if ((!options.move && !copy) || (copy && !options.copy))
        return tvplatform::kDropNone;
    std::vector<int> dragged = DraggedRows();
    RemoveDescendantRows(dragged);
    if (dragged.empty())
        return copy ? tvplatform::kDropCopy : tvplatform::kDropMove;
    CProjectRecords& records = m_document.GetRecords();
    if (target < 0) {
        // A blank or empty row: beside the nearest task row above, as its subtasks when it is
        // the project row or an expanded summary.
        const int anchorGridRow = AnchorGridRow(cell.row);
        // With no task row above, the tasks go to row 0.
        target = anchorGridRow > 0 ? GridRowToRow(anchorGridRow) : 0;
        position = FirstNewTaskPosition(target);
    }
    // Without a working set the document does the whole job; the adjustments of position and
    // expand state below are for grouped sheets only.
    if (!records.Rows().HasWorkingSetRows()) {
        const bool moved = m_document.MoveTasks(target, position, dragged, copy);
        return moved && !copy ? tvplatform::kDropMove : tvplatform::kDropCopy;
    }
    const auto expandParentOf = [this, &records](int row) {
        const int parent = records.GetParentRow(row);
        const int state = GetExpandState(parent);
        if (parent >= 0 && (state == 2 || state == 3))
            SetExpandState(parent, 2);
    };
    if (position == 0) {
        const int parent = records.GetParentRow(target);
        const bool sameParent = std::all_of(dragged.begin(), dragged.end(),
                                            [&](int row) { return records.GetParentRow(row) == parent; });
        // Rows from another parent, dropped before a summary, are placed relative to the row above
        // it. For a summary at row 7 the target becomes 6: the tasks become its first children if
        // row 6 is a summary, otherwise they go after its subtree. The test for a target above 0
        // keeps the new target from becoming negative.
        if (!sameParent && records.IsRowSummary(target) && target > 0) {
            target = target - 1;
            position = records.IsRowSummary(target) ? IP_FIRST_CHILD : IP_AFTER_SUBTREE;
            if (position == IP_AFTER_SUBTREE)
                expandParentOf(target);
        }
    }
    // Reached both from the blank-row case and from the summary case above. It runs before the
    // tasks move, while target is still the right row number.
    if (position == IP_FIRST_CHILD) {
        const int state = GetExpandState(target);
        if (state == 2 || state == 3)
            SetExpandState(target, 2);
    }
    if (copy)
        m_document.CopyWorkingTasks(target, position, dragged);
    else
        m_document.MoveWorkingTasks(position, dragged, target);
    // Copy is reported even after a move, since the rows have already been moved here and the
    // source has nothing left to do.
    return tvplatform::kDropCopy;
}

// The view style is changed first and the grid is then made to match it. Style and selection are
// captured on both sides of the change, so that the recorded step holds the two states.
int CProjectTaskSheetView::DropColumns(int dropDefault, tvplatform::PointI point)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!m_pGrid || !style)
        return tvplatform::kDropNone;
    CMyGridCtrl& grid = *m_pGrid;
    GridCellId cell = grid.GetCellFromPt(point);
    if (cell.col == -1 && point.x > 0)
        cell.col = grid.GetColumnCount();
    if (cell.row < 0 || cell.col < grid.GetFixedColumnCount() || cell.col > grid.GetColumnCount() ||
        grid.FullySelectedColumns().empty())
        return tvplatform::kDropNone;
    bool copy = dropDefault == tvplatform::kDropCopy;
    if (m_bRightDrag) {
        const SColumnDropOptions options = GetColumnDropOptions(cell.col);
        // Columns have no use for the third entry, so it is never enabled; any answer but the two
        // commands ends the drop.
        switch (TrackDropMenu(options.move, options.copy, false, point)) {
        case kDropMoveBefore: copy = false; break;
        case kDropCopyBefore: copy = true; break;
        default: return tvplatform::kDropNone;
        }
    }
    // Never onto a header column, nor moved onto a column that is itself dragged.
    const SColumnDropOptions options = GetColumnDropOptions(cell.col);
    if ((copy && !options.copy) || (!copy && !options.move))
        return tvplatform::kDropNone;

    // Widths set in the grid have to reach the style before the capture, or the loop below would
    // put the style's older widths back.
    StoreColumnWidthsInStyle();
    std::vector<std::uint64_t> codes;
    GetSelectedColumnCodes(codes);
    auto action = std::make_unique<CFormatSheetColumnsAction>(style);
    // The state before the change, marked by 1; the capture with 0 further down takes the state
    // after it.
    action->Capture(*style, 1);
    const std::vector<int> draggedGrid = grid.FullySelectedColumns();
    std::vector<int> dragged;
    for (const int column : draggedGrid)
        dragged.push_back(GridColumnToStyleColumn(column));
    // On success dragged holds the columns' new places, which the selection mapping below relies
    // on, while draggedGrid keeps the old ones. On failure the action is dropped with no step
    // recorded.
    if (!style->MoveColumns(GridColumnToStyleColumn(cell.col), dragged, copy))
        return tvplatform::kDropNone;
    // The grid's columns follow the style's: those past the old count are made, every width
    // is the style's.
    const int oldCount = grid.GetColumnCount() - (m_pGanttPane ? 1 : 0);
    for (int j = 0; j < style->GetColumnCount(); ++j) {
        const int column = StyleColumnToGridColumn(j);
        // A grid of 7 columns with the chart last has an oldCount of 6, so added columns go in
        // from 6 on, ahead of the chart. A plain move adds none and only sets the widths.
        if (column >= oldCount)
            grid.InsertColumn(column);
        grid.SetColumnWidth(column, style->GetColumnWidth(j), false);
    }
    grid.ResetScrollBars();
    grid.Refresh();
    action->Capture(*style, 0);
    if (!codes.empty()) {
        // The moved (or copied) columns stay selected at their new places.
        std::unordered_map<int, int> moved;
        // Selection codes count columns without the header columns, hence the subtraction: with 2
        // of them, a column dragged from grid column 5 to 3 is mapped from 3 to 1.
        for (std::size_t k = 0; k < draggedGrid.size() && k < dragged.size(); ++k)
            moved.emplace(draggedGrid[k] - m_nHeaderColumns, StyleColumnToGridColumn(dragged[k]) - m_nHeaderColumns);
        // Codes of columns that were not dragged stay as they are.
        std::vector<std::uint64_t> after = codes;
        for (std::uint64_t& code : after)
            if (const auto it = moved.find(CodeColumn(code)); it != moved.end())
                code = PackCell(CodeRow(code), it->second);
        action->SetSelections(codes, after);
        RestoreSelection(after);
    }
    LayoutPanes();
    // The step is handed over last, once it holds both styles and any selections.
    m_document.GetActionManager().AddAndDo(std::move(action));
    return copy ? tvplatform::kDropCopy : tvplatform::kDropMove;
}

// The default effect is ignored and no menu is shown, even for a right-button drag, since the only
// outcome here is a pasted copy.
int CProjectTaskSheetView::DropTaskData(const tvplatform::IClipboardReader& data, int, tvplatform::PointI point)
{
    if (!m_pGrid)
        return tvplatform::kDropNone;
    const GridCellId cell = m_pGrid->GetCellFromPt(point);
    if (cell.row < 1 || GridRowToRow(cell.row) <= 0)
        return tvplatform::kDropNone;
    // Tasks of another document or program are pasted before the row as a copy: the source
    // keeps its own.
    const SClipboardText read = ReadClipboardText(data, static_cast<unsigned>(m_cfTaskData));
    // A failed read without a message ends the drop quietly.
    if (read.status != ClipboardTextStatus::Read) {
        if (!read.message.empty())
            m_document.Services().Ui().MessageBox(read.message, "Torvanel", tvplatform::MB_ICONERROR);
        return tvplatform::kDropNone;
    }
    // PasteTaskDataAt is given the grid row, not the record row tested above.
    return PasteTaskDataAt(cell.row, read.text) ? tvplatform::kDropCopy : tvplatform::kDropNone;
}
