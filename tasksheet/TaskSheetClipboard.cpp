// Copy, cut and paste of the task sheet at its two grains (whole tasks from fully selected rows,
// cells from a rectangular block), the sheet's own clipboard formats, and the command table of
// the clipboard, fill and clear commands.
#include "tasksheet/ProjectTaskSheetView.h"

#include "chartviews/OleDataSourceEx.h"
#include "chartviews/TaskClipboardText.h"
#include "document/CommandTable.h"
#include "document/ProjectDocument.h"
#include "fielddefs/FieldSet.h"
#include "grid/MyGridCtrl.h"
#include "platform/ClipboardReader.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TaskRowsText.h"
#include "records/TaskTextHeading.h"
#include "values/ClipboardText.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <sstream>

namespace {

constexpr const char* kCaption = "Torvanel";
constexpr const char* kInvalidSelectionText =
    "This is not a valid selection.\n\nEither select fulls rows, or select the same columns for each row that is "
    "selected.";
constexpr const char* kNothingToCopyText =
    "There is nothing to cut or copy.\n\nSelect the information you want to cut or copy, making sure your selection "
    "contains cells that are not empty.";
constexpr const char* kNoTaskInRowText =
    "The row you selected does not contain a task.\n\nSelect a row containing task information, and then try again.";
constexpr const char* kCannotDeleteProjectRowText = "Cannot delete the Project Summary Task.";
constexpr const char* kUnreadableTaskDataText =
    "The tasks on the Clipboard cannot be read. Nothing was pasted.";

} // namespace

// ---- Services -------------------------------------------------------------------------------------

tvplatform::IClipboardWriter& CProjectTaskSheetView::ClipboardWriter() const
{
    return m_clipboard.writer ? *m_clipboard.writer : tvplatform::NoClipboardWriter();
}

const tvplatform::IClipboardReader& CProjectTaskSheetView::ClipboardReader() const
{
    return m_clipboard.reader ? *m_clipboard.reader : tvplatform::NoClipboardReader();
}

// This view's document is in the list even when no provider is set or the provider leaves it out;
// it is then added at the end.
std::vector<CProjectDocument*> CProjectTaskSheetView::OpenProjectDocuments() const
{
    std::vector<CProjectDocument*> documents;
    if (m_clipboard.openDocuments)
        documents = m_clipboard.openDocuments();
    if (std::find(documents.begin(), documents.end(), &m_document) == documents.end())
        documents.push_back(&m_document);
    return documents;
}

// A current sheet row takes precedence: with m_nCurrentRow at 0 or more the answer is false
// whatever the pane holds. A true result also guarantees a pane and a nonzero current item.
bool CProjectTaskSheetView::IsCalloutCurrent() const
{
    return m_nCurrentRow < 0 && m_pGanttPane && m_pGanttPane->m_currentItem != 0 &&
           m_pGanttPane->GetItemCategory(m_pGanttPane->m_currentItem) == 2;
}

bool CProjectTaskSheetView::IsGridEditing() const
{
    if (!m_pGrid)
        return false;
    // Looks at the focus cell only, as the place where an in-place edit is open.
    const GridCellId focus = m_pGrid->GetFocusCell();
    return m_pGrid->IsItemEditing(focus.row, focus.col);
}

// ---- Copy and cut -----------------------------------------------------------------------------------

void CProjectTaskSheetView::CopyOrCut(bool copy)
{
    if (!m_pGrid || !GetTaskSheetViewStyle())
        return;
    // Any open edit is ended before the selection is read, so the copy works on the sheet and not
    // on a half-typed cell.
    EndGridEditing();
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    std::vector<int> rows, columns;
    m_pGrid->GetSelectedCells(rows, columns);
    if (!GetRectangularSelection(rows, columns)) {
        ui.MessageBox(kInvalidSelectionText, kCaption, tvplatform::MB_ICONERROR);
        return;
    }
    // This test picks the grain: no fully selected row means single cells, otherwise whole tasks.
    // OnUpdateEditCopyCut uses the same test for its label, so the two must change together.
    if (m_pGrid->FullySelectedRows().empty()) {
        if (AreAllRowsBlank(rows)) {
            ui.MessageBox(kNothingToCopyText, kCaption, tvplatform::MB_ICONERROR);
            return;
        }
        // The source is given this view, whose RenderCustomFormat supplies the data for the format
        // added here.
        COleDataSourceEx source(ClipboardWriter(), this, false);
        source.AddCustomFormat(static_cast<unsigned>(m_cfCellData));
        // A cut that could not put the cells on the clipboard clears nothing.
        if (source.CopyToClipboard() && !copy) {
            // The selection is read again for the clearing, since rows and columns have been
            // through GetRectangularSelection.
            std::vector<int> cellRows, cellColumns;
            m_pGrid->GetSelectedCells(cellRows, cellColumns);
            ClearSelectedCells(cellRows, cellColumns);
        }
        // Remembered for the label of the paste command, which reads Paste Cell after this and
        // Paste Before after a task copy.
        m_bCellsCopied = true;
        return;
    }
    if (AreAllRowsBlank(rows)) {
        ui.MessageBox(kNoTaskInRowText, kCaption, tvplatform::MB_ICONERROR);
        return;
    }
    // Only a cut is refused; the project row may still be copied.
    if (!copy && IsProjectRowSelected()) {
        ui.MessageBox(kCannotDeleteProjectRowText, kCaption, tvplatform::MB_OK);
        return;
    }
    CProjectRecords& records = m_document.GetRecords();
    // For linked records the document does the work, on the current row's task alone. The row is
    // turned into a task index when a working set is in use, and an index below 1 is ignored.
    if (records.IsLinkedToMsProject()) {
        int task = GetCurrentRow();
        if (records.Rows().HasWorkingSetRows())
            task = records.RowToTaskIndex(task);
        if (task >= 1)
            m_document.CutCopyLinkedTasks(task, copy);
        m_bCellsCopied = false;
        return;
    }
    COleDataSourceEx source(ClipboardWriter(), this, false);
    source.AddCustomFormat(static_cast<unsigned>(m_cfTaskData));
    // A cut deletes only tasks that are on the clipboard.
    if (source.CopyToClipboard() && !copy) {
        std::vector<int> cut = m_pGrid->FullySelectedRows();
        // The list is converted in place step by step: grid rows to record rows, then descendants
        // dropped, then rows to tasks. The order matters because each step expects the numbering
        // the one before it left. Dropping descendants keeps a subtask from being listed beside
        // its own summary.
        if (!cut.empty() && GridRowsToRows(cut) > 0) {
            RemoveDescendantRows(cut);
            records.SelectedRowsToTasks(cut, true);
            m_document.DeleteTasks(cut, true, 2, nullptr, nullptr);
        }
    }
    m_bCellsCopied = false;
}

// ---- The sheet's own formats ---------------------------------------------------------------------------

bool CProjectTaskSheetView::RenderCustomFormat(const ClipboardFormatRequest& format, std::string& file)
{
    const int number = static_cast<int>(format.format);
    // Zero is what an unregistered format member would hold, so it is turned away before the
    // comparisons below could match it.
    if (number == 0)
        return false;
    // The two reference formats are accepted with nothing appended to the output.
    if (number == m_cfTaskReference || number == m_cfColumnReference)
        return true;
    CProjectRecords& records = m_document.GetRecords();
    if (number == m_cfTaskData) {
        if (!m_pGrid)
            return false;
        // Uses the same conversion as a cut in CopyOrCut, so the tasks rendered match the tasks
        // deleted.
        std::vector<int> rows = m_pGrid->FullySelectedRows();
        if (rows.empty() || GridRowsToRows(rows) == 0)
            return false;
        RemoveDescendantRows(rows);
        records.SelectedRowsToTasks(rows, true);
        // Puts the tasks in ascending order, once each, without the -1 entries: 5, -1, 3, 5
        // becomes 3, 5.
        std::sort(rows.begin(), rows.end());
        rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
        rows.erase(std::remove(rows.begin(), rows.end(), -1), rows.end());
        if (rows.empty())
            return false;
        file += RenderTasksData(m_document, OpenProjectDocuments(), rows);
        return true;
    }
    if (number == m_cfCellData) {
        CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
        if (!m_pGrid || !style)
            return false;
        std::vector<int> cellRows, cellColumns;
        m_pGrid->GetSelectedCells(cellRows, cellColumns);
        if (cellRows.empty())
            return false;
        // cellRows and cellColumns run in parallel, one pair for each selected cell.
        const int topGridRow = *std::min_element(cellRows.begin(), cellRows.end());
        const int bottomGridRow = *std::max_element(cellRows.begin(), cellRows.end());
        std::vector<int> topColumns;
        // The top row's columns stand for the whole block. That holds because CopyOrCut has
        // already refused a selection that is not rectangular.
        for (std::size_t i = 0; i < cellRows.size(); ++i)
            if (cellRows[i] == topGridRow)
                topColumns.push_back(cellColumns[i]);
        // Columns go out in sheet order, whatever order the selection lists them in.
        std::sort(topColumns.begin(), topColumns.end());
        // The rows between the block's first and last task rows: a blank or empty row at either
        // end has no working-set row to start or end at.
        int top = -1, bottom = -1;
        // With grid rows 3 to 6 selected, 3 blank and 6 empty, top becomes the row shown at 4 and
        // bottom the row shown at 5.
        for (int gridRow = topGridRow; gridRow <= bottomGridRow && top < 0; ++gridRow)
            top = GridRowToRow(gridRow);
        for (int gridRow = bottomGridRow; gridRow >= topGridRow && bottom < 0; --gridRow)
            bottom = GridRowToRow(gridRow);
        // Either no task row was found in the block or the first one comes after the last in row
        // order; neither gives a range to write.
        if (top < 0 || bottom < top)
            return false;
        CFieldSet fields;
        for (std::size_t i = 0; i < topColumns.size(); ++i)
            // Each column its own entry, also when two show one field.
            fields.FindField(style->GetColumnField(GridColumnToStyleColumn(topColumns[i])), 0, std::to_string(i), false);
        std::ostringstream out;
        // The request points at locals of this block, so it is good for this one call only.
        TaskRowsTextRequest request;
        request.records = &records;
        request.output = &out;
        request.fields = &fields;
        request.separator = U'\t';
        request.heading = true;
        request.firstRow = top;
        // The end is exclusive, hence one past the bottom row.
        request.endRow = bottom + 1;
        request.useWorkingSet = records.Rows().HasWorkingSetRows();
        records.FormatTaskRowsAsText(request);
        file += out.str();
        return true;
    }
    return false;
}

// ---- Paste ------------------------------------------------------------------------------------------

void CProjectTaskSheetView::OnEditPaste()
{
    // The formats are tried in a fixed order: linked tasks, the sheet's own task data, then plain
    // text as cells. Task data has to come before text, or copied tasks offered in both forms
    // would be pasted as cell values.
    if (!m_pGrid || !GetTaskSheetViewStyle())
        return;
    EndGridEditing();
    const tvplatform::IClipboardReader& clipboard = ClipboardReader();
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    const bool hasText = clipboard.IsFormatOffered(tvplatform::kClipboardText);
    // A picture alone would become an image callout of the chart pane, which the pane cannot make
    // yet: nothing is pasted.
    if (!hasText && clipboard.IsFormatOffered(tvplatform::kClipboardDib))
        return;
    const int current = GetCurrentRow();
    // Linked tasks need a task row to go to. On a blank or empty row this branch is passed over
    // and the other formats are tried.
    if (m_cfMPDB && clipboard.IsFormatOffered(static_cast<unsigned>(m_cfMPDB)) && current >= 0) {
        m_document.PasteLinkedTasks(0, current);
        return;
    }
    const int focusRow = m_pGrid->GetFocusCell().row;
    if (m_cfTaskData && clipboard.IsFormatOffered(static_cast<unsigned>(m_cfTaskData))) {
        const SClipboardText read = ReadClipboardText(clipboard, static_cast<unsigned>(m_cfTaskData));
        // A failed read ends the paste, with a message if the reader gave one. It does not fall
        // back to the plain text.
        if (read.status != ClipboardTextStatus::Read) {
            if (!read.message.empty())
                ui.MessageBox(read.message, kCaption, tvplatform::MB_ICONERROR);
            return;
        }
        PasteTaskDataAt(focusRow, read.text);
        return;
    }
    if (!hasText)
        return;
    const SClipboardText read = ReadClipboardText(clipboard, tvplatform::kClipboardText);
    if (read.status != ClipboardTextStatus::Read) {
        if (!read.message.empty())
            ui.MessageBox(read.message, kCaption, tvplatform::MB_ICONERROR);
        return;
    }
    // PasteCells takes a grid row but a style column, so only the column is converted.
    PasteCells(focusRow, GridColumnToStyleColumn(m_pGrid->GetFocusCell().col), read.text);
}

// Turns the focus row into an anchor row and a position for PasteTasks. Position 0 puts the tasks
// at the anchor's place and position 2 after it. GridRowToRow gives 0 or more for a task row, -1
// for an empty row and -2 or less for a blank one.
bool CProjectTaskSheetView::PasteTaskDataAt(int focusRow, const std::string& text)
{
    CProjectRecords& records = m_document.GetRecords();
    const int current = GridRowToRow(focusRow);
    std::vector<int> columns;
    // The heading is checked before anything is changed, so unreadable data leaves the document as
    // it was.
    if (!ReadTaskTextHeading(records, text, columns)) {
        m_document.Services().Ui().MessageBox(kUnreadableTaskDataText, kCaption, tvplatform::MB_ICONERROR);
        return false;
    }
    int anchor = current;
    int position = 0;
    if (current <= -2) {
        // A blank row: the tasks go in before the first task row from it down.
        const int count = static_cast<int>(m_RowID.size());
        // This anchor is provisional: the search upward further down replaces it when a usable
        // task row lies above, and it stands when that row is an expanded summary or there is
        // none.
        for (int index = focusRow - 1; index >= 0 && index < count - 1; ++index) {
            anchor = m_RowID[static_cast<std::size_t>(index)];
            if (anchor >= 0)
                break;
        }
    }
    if (current == -1) {
        // An empty row below the last task: after the last task row above it.
        anchor = -1;
        // If no task row is found above, the anchor stays -1 and the test for an anchor of 0 or
        // less settles the place.
        for (int gridRow = focusRow; gridRow >= 1; --gridRow)
            if (const int row = GridRowToRow(gridRow); row >= 0) {
                anchor = row;
                break;
            }
        position = 2;
    } else {
        // After the task row above, unless that is an expanded summary: then the tasks go in
        // at the anchor's place, as its first subtasks.
        for (int gridRow = focusRow - 1; gridRow >= 1; --gridRow) {
            const int above = GridRowToRow(gridRow);
            if (above < 0)
                continue;
            if (!records.IsRowSummary(above) || GetExpandState(above) == 2) {
                anchor = above;
                position = 2;
            }
            break;
        }
    }
    // The unused IDs of the blank rows above the tasks stay before them.
    int blankRows = CountRowsWithoutTaskUpward(focusRow);
    // One less than the count is passed on: 3 becomes 2, and 0 stays 0.
    if (blankRows > 0)
        --blankRows;
    // Covers both an anchor that was never found and record row 0 itself. Either way the paste
    // goes in at row 0 with position 4.
    if (anchor <= 0) {
        position = 4;
        anchor = 0;
    } else if (CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
               records.GetRowTaskKey(anchor) == style->GetEffectiveGroupSpec(&m_document).GetFocusKey()) {
        position = 4;
    }
    return m_document.PasteTasks(text, position, anchor, blankRows, 1);
}

// ---- Update handlers and the command table -------------------------------------------------------------

void CProjectTaskSheetView::OnUpdateEditCopyCut(CCommandUpdate& update)
{
    const bool copy = update.m_id == ID_EDIT_COPY;
    // The plain label is set again as well, so a Cell or Task wording from an earlier update does
    // not stay on a disabled command.
    if (IsCalloutCurrent() || !m_pGrid || !GetTaskSheetViewStyle() || IsGridEditing()) {
        update.SetText(copy ? "&Copy" : "Cu&t");
        update.Enable(false);
        return;
    }
    if (m_pGrid->FullySelectedRows().empty()) {
        const bool any = m_pGrid->GetSelectedCount() > 0;
        update.SetText(any ? (copy ? "&Copy Cell" : "Cu&t Cell") : (copy ? "&Copy" : "Cu&t"));
        update.Enable(any);
        return;
    }
    update.SetText(copy ? "&Copy Task" : "Cu&t Task");
    if (m_document.GetRecords().IsLinkedToMsProject()) {
        std::vector<int> rows = m_pGrid->FullySelectedRows();
        // CopyOrCut passes on just the current task for linked records, so the command is offered
        // only when the full selection comes to exactly one row.
        update.Enable(GridRowsToRows(rows) == 1);
        return;
    }
    update.Enable(true);
}

void CProjectTaskSheetView::OnUpdateEditPasteBefore(CCommandUpdate& update)
{
    if (IsGridEditing() || IsCalloutCurrent()) {
        update.SetText("Paste");
        update.Enable(false);
        return;
    }
    // The wording follows the last copy or cut made in this view, not what the clipboard holds
    // now.
    update.SetText(m_bCellsCopied ? "Paste Cell" : "Paste Before");
    update.Enable(GetTaskSheetViewStyle() != nullptr);
}

void CProjectTaskSheetView::OnUpdateEditPasteMain(CCommandUpdate& update)
{
    // During an edit or with a callout current, the command is on only when there is a pane and a
    // picture is offered. Otherwise a style is enough and the clipboard is not consulted.
    if (IsGridEditing() || IsCalloutCurrent()) {
        update.Enable(m_pGanttPane != nullptr && ClipboardReader().IsFormatOffered(tvplatform::kClipboardDib));
        return;
    }
    update.Enable(GetTaskSheetViewStyle() != nullptr);
}

// Both paste commands run OnEditPaste and differ only in how they are enabled and labelled. The
// table is built on the first call and shared, so its handlers work on the view passed to them.
const CCommandTable<CProjectTaskSheetView>& CProjectTaskSheetView::ClipboardCommands()
{
    using T = CCommandTable<CProjectTaskSheetView>;
    using V = CProjectTaskSheetView;
    // Fill and Clear are always enabled (without a style they do nothing).
    static const T table = {
        {ID_EDIT_COPY, ID_EDIT_CUT, T::Ask<&V::OnUpdateEditCopyCut>,
         [](V& v, int id) { v.CopyOrCut(id == ID_EDIT_COPY); }},
        {ID_EDIT_PASTE_BEFORE, T::Ask<&V::OnUpdateEditPasteBefore>, T::Call<&V::OnEditPaste>},
        {ID_EDIT_PASTE_MAIN, T::Ask<&V::OnUpdateEditPasteMain>, T::Call<&V::OnEditPaste>},
        {ID_FILL_DOWN, nullptr, [](V& v, int) { v.FillCells(0); }},
        {ID_FILL_UP, nullptr, [](V& v, int) { v.FillCells(1); }},
        // Fill Left and Right reach the fill handler (modes 3 and 2) but are never enabled.
        {ID_FILL_LEFT, ID_FILL_RIGHT, T::Disabled, nullptr},
        {ID_CLEAR_SELECTION, nullptr,
         [](V& v, int) {
             if (!v.m_pGrid)
                 return;
             // The edit is ended first, so that a cell still open cannot write its text back after
             // it has been cleared.
             v.EndGridEditing();
             std::vector<int> rows, columns;
             v.m_pGrid->GetSelectedCells(rows, columns);
             v.ClearSelectedCells(rows, columns);
         }},
    };
    return table;
}
