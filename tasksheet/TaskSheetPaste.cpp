// Pasting text into the cells of the task sheet: tab-separated values from the focus cell on,
// lines on blank and empty rows becoming new tasks, the whole paste one undo step.
#include "tasksheet/ProjectTaskSheetView.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "document/InsertMultipleInitialisedTaskAction.h"
#include "document/PasteErrorText.h"
#include "document/ProjectDocument.h"
#include "grid/MyGridCtrl.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "records/TextPieces.h"
#include "viewstyles/TaskSheetViewStyle.h"

#include <memory>

void CProjectTaskSheetView::PasteCells(int focusRow, int styleColumn, const std::string& text)
{
    CTaskSheetViewStyle* style = GetTaskSheetViewStyle();
    if (!style || !m_pGrid)
        return;
    // A swim-lane chart has no sheet columns to paste into.
    const int columns = style->m_swimlanechart ? 0 : style->GetColumnCount();
    const int targets = columns - styleColumn;
    if (targets <= 0)
        return;
    std::vector<int> targetFields;
    targetFields.reserve(static_cast<std::size_t>(targets));
    for (int j = styleColumn; j < columns; ++j)
        targetFields.push_back(j >= 0 ? style->GetColumnField(j) : FID_BLANK);

    // A final line feed starts no line; an empty text is one empty line.
    std::vector<std::string_view> lines = SplitPieces(text, '\n');
    if (lines.size() > 1 && !text.empty() && text.back() == '\n')
        lines.pop_back();

    CProjectRecords& records = m_document.GetRecords();
    tvplatform::IUiServices& ui = m_document.Services().Ui();
    const bool linked = records.IsLinkedToMsProject();
    const bool grouped = records.Rows().HasWorkingSetRows();
    const bool generatedCodes = records.Settings().IsGeneratingWBSCodes() && !linked;
    auto composite = std::make_unique<CInsertMultipleInitialisedTaskAction>();
    auto edit = std::make_unique<CEditMultipleTaskFieldAction>("Paste Cells", 0);
    bool ask = true;
    bool cancelled = false;
    // The nearest task row at or above each target row, found walking down once.
    int anchorGridRow = AnchorGridRow(focusRow - 1);
    std::vector<int> fields;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < lines.size() && !cancelled; ++i) {
        const int gridRow = focusRow + static_cast<int>(i);
        const int entry = GridRowToRow(gridRow);
        if (entry >= 0)
            anchorGridRow = gridRow;
        std::string line(lines[i]);
        const int count = ReplaceCharOutsideQuotes(line, U'\t', U'"');
        const std::size_t used = std::min<std::size_t>(static_cast<std::size_t>(std::max(count, 0)), targetFields.size());
        fields.assign(targetFields.begin(), targetFields.begin() + static_cast<std::ptrdiff_t>(used));
        values.clear();
        if (used > 0) {
            const std::vector<std::string_view> pieces = SplitPieces(line, '\t');
            for (std::size_t j = 0; j < used; ++j)
                values.emplace_back(j < pieces.size() ? pieces[j] : std::string_view());
        }
        if (entry >= 0) {
            if (!m_document.PasteRowValues(*edit, entry, fields, values, ask))
                cancelled = true;
            continue;
        }
        if (entry <= -2 && linked)
            continue;
        // A new task beside the anchor row (the project row when no task row is above).
        const int anchor = anchorGridRow > 0 ? GridRowToRow(anchorGridRow) : 0;
        const int position = i == 0 ? FirstNewTaskPosition(anchor) : IP_AFTER_SUBTREE;
        const int skipped = i == 0 ? std::max(0, CountRowsWithoutTaskUpward(gridRow) - 1) : 0;
        const int shift = entry == -1 ? skipped + 1 : 0;
        auto member = std::make_unique<CInsertInitialisedTaskAction>(records.GetRowTaskKey(anchor), position, skipped,
                                                                     shift, 0, false);
        NewTaskGroupValues(anchor, member->m_fields, member->m_values);
        bool accepted = false;
        for (std::size_t j = 0; j < fields.size() && !cancelled; ++j) {
            const int field = fields[j];
            if (records.IsRowFieldReadOnly(entry, field, 0) ||
                (grouped ? records.IsGroupingField(field) : field == FID_OUTLINE_NUMBER) ||
                (field == FID_WBS && generatedCodes))
                continue;
            if (records.SetTaskFieldFromText(-1, field, values[j], false) == FTR_REFUSED) {
                if (ask) {
                    ask = false;
                    if (ui.MessageBox(kPasteErrorText, "Torvanel", tvplatform::MB_OKCANCEL | tvplatform::MB_ICONQUESTION) ==
                        tvplatform::IDCANCEL)
                        cancelled = true;
                }
                continue;
            }
            accepted = true;
            const std::size_t before = member->m_fields.size();
            records.ComputeNewTaskDates(field, values[j], member->m_fields, member->m_values);
            if (member->m_fields.size() == before) {
                member->m_fields.push_back(static_cast<std::uint16_t>(field));
                member->m_values.push_back(values[j]);
            }
        }
        if (accepted && !cancelled)
            composite->AddMember(std::move(member));
    }
    // Cancelled: nothing at all changes. A paste that makes no task and changes no cell is no step.
    if (cancelled || (composite->m_members.empty() && edit->IsEmpty()))
        return;
    SaveSelection(edit->m_cells);
    composite->SetTrailingAction(std::move(edit));
    m_document.GetActionManager().AddAndDo(std::move(composite));
}
