// In-place editing of the task sheet's cells: which cells open an editor and which editor, how
// an edited text becomes a field change of its task (or a new task in a blank or empty row),
// the double clicks and the Delete key.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/ProjectDocument.h"
#include "grid/GridCellCombo.h"
#include "grid/GridCellDateTime.h"
#include "grid/MyGridCtrl.h"
#include "platform/InPlaceEditors.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/InvalidValueMessages.h"
#include "records/ProjectRecords.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>

namespace {

constexpr const char* kSource = "TaskSheetInPlaceEdit.cpp";
constexpr const char* kLinkedBlankRow =
    "You cannot convert a blank row into a task when linked to a Microsoft Project plan.";
constexpr const char* kMixedSelection =
    "This is not a valid selection.\n\nEither select full rows, or select the same column for each row that is "
    "selected.";

bool IsRow(const CProjectRecords& records, int row) { return row >= 0 && row < records.Rows().GetRowCount(); }

} // namespace

// ---- Begin and end of an edit ------------------------------------------------------------------------

int CProjectTaskSheetView::OnGridBeginLabelEdit(int gridRow, int gridColumn)
{
    m_openEdit.reset();
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return -1;
    CProjectRecords& records = m_document.GetRecords();
    const int row = GridRowToRow(gridRow);
    m_nCurrentRow = row;
    const int field = FieldOfGridColumn(gridColumn);
    m_nCurrentField = field;
    // Blank, the chart column and the outline columns hold no field to edit.
    if (field < 0 || field >= FID_BLANK)
        return -1;
    if (row >= 0) {
        if (!IsRow(records, row))
            return -1;
        const bool readOnly = records.IsRowFieldReadOnly(row, field, records.IsRowSummary(row) ? 1 : 0);
        CGridCellBase* cell = m_pGrid->GetCell(gridRow, gridColumn);
        std::vector<std::string> choices;
        bool exclusive = false;
        if (records.ListFieldChoices(field, choices, row, exclusive, false)) {
            if (auto* combo = dynamic_cast<CGridCellCombo*>(cell)) {
                combo->SetOptions(choices);
                combo->m_dwStyle = exclusive ? tvplatform::kComboDropDownList : tvplatform::kComboDropDown;
            }
            m_bEditing = true;
        }
        const bool groupRow = IsDummyTaskKey(records.GetRowTaskKey(row));
        if (records.GetFieldInputType(field, groupRow) == IT_DATE)
            if (auto* date = dynamic_cast<CGridCellDateTime*>(cell)) {
                date->m_pDateType = &records.Settings().DisplayDates();
                date->m_dtDefault = records.Fields().GetDefaultTimeForDateField(field);
                date->m_dtValue = records.GetRowDateField(row, field);
            }
        if (readOnly)
            return -1;
        m_openEdit = SSheetEdit{gridRow, gridColumn, row, records.GetRowTaskKey(row)};
        return 0;
    }
    // A blank or empty row: what a new task may be given.
    if (field == FID_WBS || records.IsRowFieldReadOnly(-1, field, 0))
        return -1;
    m_openEdit = SSheetEdit{gridRow, gridColumn, row, kNoTaskKey};
    return 0;
}

void CProjectTaskSheetView::ShowInvalidValueMessage(int field)
{
    const int id = m_document.GetRecords().GetInvalidValueMessageId(field);
    if (id == 0)
        return;
    // The click that ended the edit is not taken as a click on another cell.
    if (m_pGrid)
        m_pGrid->m_bClickCancelled = true;
    m_document.Services().Ui().MessageBox(std::string(InvalidValueMessageText(id)), "", tvplatform::MB_OK);
}

int CProjectTaskSheetView::OnGridEndLabelEdit(int gridRow, int gridColumn, const std::string& text)
{
    m_bEditing = false;
    const std::optional<SSheetEdit> opened = std::exchange(m_openEdit, std::nullopt);
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return 0;
    CProjectRecords& records = m_document.GetRecords();
    const int row = GridRowToRow(gridRow);
    m_nCurrentRow = row;
    const int column = GridColumnToStyleColumn(gridColumn);
    const int field = FieldOfGridColumn(gridColumn);
    m_nCurrentField = field;
    if (field < 0 || field >= FID_BLANK)
        return -1;
    // The text belongs to what the row showed when the edit opened: a rebuild meanwhile (an undo,
    // another view's edit) that put another task or row there drops it.
    if (opened && opened->gridRow == gridRow && opened->gridColumn == gridColumn) {
        const TaskKey shown = IsRow(records, row) ? records.GetRowTaskKey(row) : kNoTaskKey;
        if (shown != opened->key || (opened->key == kNoTaskKey && row != opened->entry)) {
            tvplatform::LogLine(1, std::string(kSource) + ": the edited row shows another task now; the text was dropped");
            return -1;
        }
    }
    if (row >= 0) {
        if (!IsRow(records, row))
            return -1;
        std::string value = text;
        // The first calendar name, the project's default, means no calendar of the task's own.
        if (field == FID_CALENDAR && value == records.GetDefaultCalendarText(row))
            value.clear();
        if (m_document.EditTaskField(row, field, value, style->GetColumnFormat(column)))
            return 0;
        ShowInvalidValueMessage(field);
        return -1;
    }
    return CreateTypedTask(gridRow, field, text);
}

int CProjectTaskSheetView::CreateTypedTask(int gridRow, int field, const std::string& text)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style)
        return 0;
    CProjectRecords& records = m_document.GetRecords();
    if (!records.SetTaskFieldFromText(-1, field, text, false)) {
        ShowInvalidValueMessage(field);
        return 0;
    }
    if (style->GetEffectiveGroupSpec(&m_document).GetMode() != CGroupSpec::MODE_NONE) {
        // A grouped sheet places the task as the insert commands do; the row shows it after the
        // rebuild.
        InsertNewTask(field, 2, &text);
        return -1;
    }
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    records.ComputeNewTaskDates(field, text, fields, texts);
    if (fields.empty()) {
        fields.push_back(static_cast<std::uint16_t>(field));
        texts.push_back(text);
    }
    const int index = gridRow - 1;
    const int entry = index >= 0 && index < static_cast<int>(m_RowID.size()) ? m_RowID[static_cast<std::size_t>(index)] : -1;
    if (entry <= -2 && records.IsLinkedToMsProject()) {
        m_document.Services().Ui().MessageBox(kLinkedBlankRow, "", tvplatform::MB_ICONERROR);
        return -1;
    }
    // The anchor is the nearest task row at or above the edited row, else the project summary
    // task; the rows from the edited one up to it that show no task are counted.
    int anchor = 0;
    int count = 0;
    for (int g = gridRow; g >= 1; --g) {
        const int above = GridRowToRow(g);
        if (IsRow(records, above)) {
            anchor = above;
            break;
        }
        ++count;
    }
    const TaskKey key = records.GetRowTaskKey(anchor);
    const bool firstChild = key == 0 || (records.IsRowSummary(anchor) && GetExpandState(anchor) != 2);
    // The new task takes exactly the row's ID: a blank row is filled without moving another ID,
    // a row below the last task moves the IDs after it by the rows counted.
    m_document.InsertInitialisedTask(key, firstChild ? 4 : 2, 0, std::max(0, count - 1), entry == -1 ? count : 0,
                                     std::move(fields), std::move(texts), false);
    return 0;
}

void CProjectTaskSheetView::OnGridSelChanging(int gridRow, int gridColumn)
{
    if (!m_bEditing)
        return;
    m_bEditing = false;
    // A drop-down cell that closed is painted as plain text again.
    if (m_pGrid && m_pGrid->IsValid(gridRow, gridColumn))
        m_pGrid->RedrawCell(gridRow, gridColumn);
}

// ---- Double clicks and keys ------------------------------------------------------------------------------

void CProjectTaskSheetView::OnGridDblClick(int gridRow, int gridColumn)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return;
    if (gridRow == 0) {
        if (style->m_ganttchart && gridColumn == m_pGrid->GetColumnCount() - 1)
            OnCommand(ID_GANTTTIMESCALE_TIMESCALE);
        else if (EditDialogs().HasColumnDefinitionDialog())
            EditColumnDefinition(gridColumn, false);
        return;
    }
    const int entry = GridRowToRow(gridRow);
    const CProjectRecords& records = m_document.GetRecords();
    if (entry > 0 && IsRow(records, entry) && records.IsRowSummary(entry) && gridColumn < m_pGrid->GetFixedColumnCount()) {
        // The locked cell of a summary row toggles it, once the click is over.
        if (m_hwnd)
            tvplatform::PostWindowMessage(m_hwnd, tvplatform::kMsgCommand, ID_TOGGLE_SUMMARY, 0);
        return;
    }
    // Otherwise the Task Information sheet, which is not built yet: nothing happens.
}

void CProjectTaskSheetView::OnKeyDown(unsigned key)
{
    // F2 and Delete of a selected callout without a current row, and every key of a swim-lane
    // chart, are the chart's (TaskSheetNavigation.cpp).
    if (!GetTaskSheetViewStyle() || HandleChartKey(key) || key != tvplatform::kVkDelete)
        return;
    if (!m_pGrid)
        return;
    const std::vector<int>& fullRows = m_pGrid->FullySelectedRows();
    const std::vector<int>& fullColumns = m_pGrid->FullySelectedColumns();
    if (fullRows.empty() && fullColumns.empty()) {
        OnCommand(ID_CLEAR_SELECTION);
        return;
    }
    std::vector<int> rows, columns;
    m_pGrid->GetSelectedCells(rows, columns);
    if (fullRows.empty()) {
        const std::unordered_set<int> full(fullColumns.begin(), fullColumns.end());
        if (std::all_of(columns.begin(), columns.end(), [&](int column) { return full.count(column) != 0; })) {
            OnHideColumn();
            return;
        }
    } else {
        const std::unordered_set<int> full(fullRows.begin(), fullRows.end());
        if (std::all_of(rows.begin(), rows.end(), [&](int row) { return full.count(row) != 0; })) {
            OnEditDeleteTask();
            return;
        }
    }
    m_document.Services().Ui().MessageBox(kMixedSelection, "", tvplatform::MB_OK);
}
