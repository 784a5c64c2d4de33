// Fill Down, Fill Up and Clear of the selected cells, and the pieces that a fill and a paste
// share for the new tasks they make on blank rows.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "document/InsertMultipleInitialisedTaskAction.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/LogTarget.h"
#include "records/ProjectRecords.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <memory>

namespace {

constexpr const char* kSource = "TaskSheetFill.cpp";

} // namespace

int CProjectTaskSheetView::FieldOfGridColumn(int gridColumn) const
{
    const CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || style->m_swimlanechart)
        return FID_BLANK;
    const int column = GridColumnToStyleColumn(gridColumn);
    return column >= 0 && column < style->GetColumnCount() ? style->GetColumnField(column) : FID_BLANK;
}

int CProjectTaskSheetView::AnchorGridRow(int gridRow) const
{
    for (int row = std::min(gridRow, static_cast<int>(m_RowID.size())); row >= 1; --row)
        if (GridRowToRow(row) >= 0)
            return row;
    return 0;
}

int CProjectTaskSheetView::CountRowsWithoutTaskUpward(int gridRow) const
{
    int count = 0;
    for (int row = gridRow; row >= 1 && GridRowToRow(row) < 0; --row)
        ++count;
    return count;
}

void CProjectTaskSheetView::NewTaskGroupValues(int anchorRow, std::vector<std::uint16_t>& fields,
                                               std::vector<std::string>& texts) const
{
    if (anchorRow <= 0)
        return;
    const CProjectRecords& records = m_document.GetRecords();
    const int parent = records.GetParentRow(anchorRow);
    if (parent >= 0)
        records.GetRowGroupValues(parent, fields, texts, false);
}

int CProjectTaskSheetView::FirstNewTaskPosition(int anchorRow)
{
    if (anchorRow <= 0)
        return IP_FIRST_CHILD;
    if (m_document.GetRecords().IsRowSummary(anchorRow) && GetExpandState(anchorRow) != 2)
        return IP_FIRST_CHILD;
    return IP_AFTER_SUBTREE;
}

void CProjectTaskSheetView::FillCells(int mode)
{
    if (!m_pGrid || !GetTaskSheetViewStyle() || (mode != 0 && mode != 1))
        return;
    EndGridEditing();
    std::vector<int> gridRows, gridColumns;
    m_pGrid->GetSelectedCells(gridRows, gridColumns);
    if (!GetRectangularSelection(gridRows, gridColumns))
        return;
    CProjectRecords& records = m_document.GetRecords();
    std::vector<int> taskRows, blankGridRows;
    for (const int gridRow : gridRows) {
        const int row = GridRowToRow(gridRow);
        if (row >= 0)
            taskRows.push_back(row);
        else
            blankGridRows.push_back(gridRow);
    }
    const int sourceGridRow = mode == 0 ? gridRows.front() : gridRows.back();
    const bool blankSource = GridRowToRow(sourceGridRow) < 0;
    std::vector<int> fields;
    for (const int gridColumn : gridColumns)
        fields.push_back(FieldOfGridColumn(gridColumn));
    std::vector<std::uint64_t> codes;
    SaveSelection(codes);
    // Whole columns fill only the tasks there are.
    if (!m_pGrid->FullySelectedColumns().empty())
        blankGridRows.clear();

    auto fill = std::make_unique<CEditMultipleTaskFieldAction>("Fill Cells", 0);
    std::vector<std::uint16_t> fillFields;
    std::vector<std::string> fillTexts;
    if (blankSource) {
        if (!TV_CHECK_IN(kSource, !blankGridRows.empty())) {
            // Nothing to take the source row out of: the fill goes on without new tasks.
        } else if (mode == 0) {
            blankGridRows.erase(blankGridRows.begin());
        } else {
            blankGridRows.pop_back();
        }
        // The task rows take a new task's values.
        std::vector<int> cellRows, cellFields;
        cellRows.reserve(taskRows.size() * fields.size());
        cellFields.reserve(taskRows.size() * fields.size());
        for (const int row : taskRows)
            for (const int field : fields) {
                cellRows.push_back(row);
                cellFields.push_back(field);
            }
        m_document.CollectClearedCellChanges(*fill, cellRows, cellFields);
    } else {
        if (!blankGridRows.empty()) {
            // The source's values as a new task takes them, with the values they imply.
            std::vector<std::string> sourceTexts;
            m_document.GetEdgeRowFieldTexts(mode, taskRows, fields, sourceTexts);
            for (std::size_t f = 0; f < fields.size() && f < sourceTexts.size(); ++f) {
                const std::size_t before = fillFields.size();
                records.ComputeNewTaskDates(fields[f], sourceTexts[f], fillFields, fillTexts);
                if (fillFields.size() == before) {
                    fillFields.push_back(static_cast<std::uint16_t>(fields[f]));
                    fillTexts.push_back(sourceTexts[f]);
                }
            }
        }
        // The task rows get the selected columns' fields only: a new task's implied values
        // (its dates from a duration, say) are no values of the source for the other rows.
        m_document.FillCells(*fill, taskRows, fields, mode);
    }

    auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
    const bool linked = records.IsLinkedToMsProject();
    // The anchor of each blank row, walking down once over the grid rows of the block.
    int anchorGridRow = blankGridRows.empty() ? 0 : AnchorGridRow(blankGridRows.front());
    int walked = blankGridRows.empty() ? 0 : blankGridRows.front();
    bool first = true;
    for (const int gridRow : blankGridRows) {
        for (; walked < gridRow; ++walked)
            if (GridRowToRow(walked + 1) >= 0)
                anchorGridRow = walked + 1;
        const int entry = GridRowToRow(gridRow);
        if (linked && entry <= -2)
            continue;
        const int anchor = anchorGridRow > 0 ? GridRowToRow(anchorGridRow) : 0;
        const int position = first ? FirstNewTaskPosition(anchor) : IP_AFTER_SUBTREE;
        const int skipped = first ? std::max(0, CountRowsWithoutTaskUpward(gridRow) - 1) : 0;
        const int shift = entry == -1 ? skipped + 1 : 0;
        first = false;
        auto member = std::make_unique<CInsertInitialisedTaskAction>(records.GetRowTaskKey(anchor), position, skipped,
                                                                     shift, 0, false);
        NewTaskGroupValues(anchor, member->m_fields, member->m_values);
        member->m_fields.insert(member->m_fields.end(), fillFields.begin(), fillFields.end());
        member->m_values.insert(member->m_values.end(), fillTexts.begin(), fillTexts.end());
        composite->AddMember(std::move(member));
    }
    // A fill that makes no task and changes no cell is no step.
    if (composite->m_members.empty() && fill->IsEmpty())
        return;
    fill->m_cells = codes;
    composite->SetTrailingAction(std::move(fill));
    m_document.GetActionManager().AddAndDo(std::move(composite));
}

void CProjectTaskSheetView::ClearSelectedCells(const std::vector<int>& rows, const std::vector<int>& columns)
{
    if (!TV_CHECK_IN(kSource, rows.size() == columns.size()))
        return;
    std::vector<int> cellRows, cellFields;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const int row = GridRowToRow(rows[i]);
        if (row < 0)
            continue;
        cellRows.push_back(row);
        cellFields.push_back(FieldOfGridColumn(columns[i]));
    }
    std::vector<std::uint64_t> codes;
    SaveSelection(codes);
    m_document.ClearCells(&codes, cellRows, cellFields);
}
