/*
 * Turns edits of task cells into undoable actions, and carries those actions out on the task
 * records. The editing half handles one cell, a group header, or a clear, paste or fill over many
 * cells: it gathers old and new texts and passes an action to m_actionManager, or fills one that
 * the caller passes in. The applying half is what those actions run: it stores the texts, collects
 * the touched tasks in a CTaskEditChanges, reschedules if a schedule field was among them, and
 * sends one view update with a hint code. Whatever describes the state before an edit, such as old
 * texts, the task count and the answer of ScheduleFollowsEdits, has to be read before the store.
 * Field and text lists run in parallel, and where lengths differ the shortest one counts.
 */
#include "document/ProjectDocument.h"

#include "document/EditMultipleTaskFieldAction.h"
#include "document/EditTaskFieldAction.h"
#include "document/EditTaskOutlineFieldAction.h"
#include "document/PasteErrorText.h"
#include "document/TaskEditChanges.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"
#include "records/WbsCodeGenerator.h"
#include "values/Utf8.h"
#include "structure/ValueList.h"

#include <algorithm>
#include <memory>
#include <unordered_set>

namespace {

// Source name of the document's assertion lines.
constexpr const char* kSource = "ProjectDocument";

// Means that nothing is to be announced. The apply methods for several changes start from it and
// skip the view update if no text was stored.
constexpr int kNoHint = -1;

} // namespace

// PasteRowValues shows this for the first refused value. OK skips that value and the later refused
// ones, Cancel makes it return false.
const char* const kPasteErrorText =
    "A pasting error has occurred. A field has an invalid value.\n\nPress OK to paste the valid values and skip the "
    "invalid ones. Press Cancel to stop the paste action and do nothing.";

// A missing list, a code that is not in the list and a code without description give the same
// empty text, so callers cannot tell these cases apart by the result.
std::string ValueListDescription(const CValueList* list, const std::string& code)
{
    if (!list)
        return {};
    const int index = list->FindValue(code);
    return index >= 0 ? list->GetDescription(index) : std::string();
}

// Decides whether a stored edit is followed by a reschedule. It needs no document, so the two
// fields that count only in some documents are left to IsTaskScheduleField.
bool IsScheduleField(int field)
{
    switch (field) {
    case FID_WORK: case 1: case 2: case 4: case FID_COST: case 6: case 7: case 8: case 10: case 17: case 18:
    case 27: case 28: case FID_DURATION: case 31: case 32: case 33: case 41: case 42: case 43: case 44:
    case FID_FIXED_COST_ACCRUAL: case FID_CALENDAR:
        return true;
    default:
        // Link list fields are recognised by their value type, not by number. The range test
        // stands first so that FieldValueType is asked only about numbers from 0 to kFieldCount -
        // 1.
        return field >= 0 && field < kFieldCount && FieldValueType(field) == FT_LINK_LIST;
    }
}

// Applies the document-independent test, so the extra rule for start and finish in
// IsTaskScheduleField plays no part here. An empty list gives false.
bool HasScheduleField(const std::vector<std::uint16_t>& fields)
{
    return std::any_of(fields.begin(), fields.end(), [](std::uint16_t field) { return IsScheduleField(field); });
}

// Start and finish join the schedule fields while the records are linked to Microsoft Project. The
// apply methods use this test, not the free function, to choose between rescheduling and merely
// noting the edit.
bool CProjectDocument::IsTaskScheduleField(int field) const
{
    if (IsScheduleField(field))
        return true;
    return (field == FID_START || field == FID_FINISH) && GetRecords().IsLinkedToMsProject();
}

// The edit methods compare this number before and after a change; a difference means that the edit
// altered the set of tasks and not just a field. A linked plan's count wins when it is above zero,
// otherwise the task list's own count is used.
int CProjectDocument::CountTasksForEdit() const
{
    const CProjectRecords& records = GetRecords();
    const int linkedCount = records.FieldTexts().TextState().LinkedPlanTaskCount();
    return linkedCount > 0 ? linkedCount : records.TaskList().GetTaskCount();
}

// The plain format is the one used for old values in the actions, so texts read here can be
// compared with those and stored again.
std::string CProjectDocument::GetRowFieldStorageText(int row, int field) const
{
    return GetRecords().GetRowFieldText(row, field, FIELD_FORMAT_PLAIN);
}

// ---- Editing one field of a row --------------------------------------------------------------------

bool CProjectDocument::EditTaskField(int row, int field, const std::string& text, int headerForm)
{
    // False means the edit was refused or the row has no editable task; true also covers an edit
    // that changes nothing. A task edit passes the WBS check, then a trial of the text, then the
    // propagation, which can turn one typed value into changes of several fields.
    CProjectRecords& records = GetRecords();
    const int groupField = records.GetRowGroupField(row);
    // On a summary row of a grouped view the name cell and the grouping cell belong to the group,
    // so this test comes before the task lookup. Row 0 is never taken for a group header.
    if (row >= 1 && records.Rows().HasWorkingSetRows() && records.IsRowSummary(row) && groupField != FID_BLANK &&
        (field == groupField || field == FID_NAME))
        return EditGroupHeader(row, field, groupField, text, headerForm);

    const CTaskData* task = records.Rows().GetRowTask(row);
    if (!task || IsDummyTaskKey(task->UniqueId()))
        return false;
    // The row's key is mapped to the real task's key first, and the action keeps that real key. It
    // stays valid for undo even when the rows are arranged differently by then.
    const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
    const int index = records.FindTaskIndexByUid(key);
    if (index < 0)
        return false;

    // A copy, because the WBS rule below may empty it. With generated codes on, typing "1.2" into
    // the WBS cell of the task whose outline number is 1.2 leaves an empty value.
    std::string value = text;
    // The outline number typed into WBS asks for the generated code.
    if (field == FID_WBS && records.Settings().IsGeneratingWBSCodes() && value == records.GetOutlineNumber(index))
        value.clear();
    if (!records.ValidateWBSCodeEdit(field, value, index))
        return false;
    // The last argument false makes this a trial: the task keeps its old text, which is read
    // further down as the undo value. The apply methods pass true to store.
    const int check = records.SetTaskFieldFromText(index, field, value, false);
    if (check == FTR_REFUSED)
        return false;
    // Typing the same value again succeeds without adding an undo step.
    if (check == FTR_UNCHANGED)
        return true;

    // fields[i] takes texts[i]. Both stay empty when the edit concerns just the one field, and the
    // single-field action below is used then.
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    records.PropagateFieldEdit(records.GetTaskDataAt(index), field, value, fields, texts);
    if (!fields.empty()) {
        // The old texts are read into the action before AddAndDo runs it; afterwards they would
        // already be the new ones.
        auto action = std::make_unique<CEditMultipleTaskFieldAction>(std::string(), key);
        for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i)
            action->AddFieldChange(fields[i], records.TaskFieldTextByIndex(index, fields[i], FIELD_FORMAT_PLAIN),
                                   texts[i]);
        m_actionManager.AddAndDo(std::move(action));
        return true;
    }
    // Has to be taken before AddAndDo, which performs the edit, or the comparison below would have
    // nothing to compare with.
    const int count = CountTasksForEdit();
    m_actionManager.AddAndDo(std::make_unique<CEditTaskFieldAction>(
        records.TaskFieldTextByIndex(index, field, FIELD_FORMAT_PLAIN), key, field, value));
    // An edit that changed the number of tasks cannot be taken back.
    if (CountTasksForEdit() != count)
        m_actionManager.Clear();
    return true;
}

// Renames the group of a header row by changing its code, its description or both. If the grouping
// cell was edited the text is a code; if the name cell was edited, headerForm tells how the text
// is built from the two parts. Both new values start as the old ones, so a part that the text does
// not mention stays as it was.
bool CProjectDocument::EditGroupHeader(int row, int field, int groupField, const std::string& text, int headerForm)
{
    CProjectRecords& records = GetRecords();
    // Groups made from a resource list cannot be edited through their header.
    if (FieldValueType(groupField) == FT_RESOURCE_LIST)
        return false;
    CValueList* list = records.FindValueList(groupField);
    const std::string oldCode = GetRowFieldStorageText(row, groupField);
    const std::string oldDescription = ValueListDescription(list, oldCode);
    std::string newCode = oldCode;
    std::string newDescription = oldDescription;

    if (field == groupField) {
        // Letter case is ignored here, so "a1" typed over "A1" counts as no change and leaves no
        // undo step.
        if (EqualNoCase(text, oldCode))
            return true;
        newCode = text;
        int duplicate = 0;
        std::string remembered = oldDescription;
        std::string edited = oldDescription;
        // edited goes in holding the old description and is read back after the check. Without a
        // value list there is nothing to describe, and the description becomes empty.
        if (!records.ValidateCodeFieldEdit(row, groupField, newCode, oldCode, duplicate, remembered, edited))
            return false;
        // The check gives the new code's description from the list.
        newDescription = list ? edited : std::string();
    } else {
        // The forms are: 0 for the code alone, 1 for the description or the code in its place, 2
        // for "code - description" and 3 for "description [code]". Any other number changes
        // neither part.
        switch (headerForm) {
        case 0:
            newCode = text;
            break;
        case 1:
            // A group without a description shows its code in this form, so the typed text
            // replaces whichever of the two was there.
            if (oldDescription.empty())
                newCode = text;
            else
                newDescription = text;
            break;
        case 2: {
            // The first separator decides, and 3 is its length: "A1 - Pumps - east" gives the code
            // "A1" and the description "Pumps - east". With nothing in front of it, as in " -
            // Pumps", the old code is kept.
            const std::size_t separator = text.find(" - ");
            if (separator != std::string::npos) {
                const std::string code = text.substr(0, separator);
                newCode = code.empty() ? oldCode : code;
                newDescription = text.substr(separator + 3);
            } else if (text.starts_with("- ")) {
                // Catches a header whose code and leading blank are both gone: "- Pumps" changes
                // the description to "Pumps" and leaves the code.
                newDescription = text.substr(2);
            }
            break;
        }
        case 3: {
            // Searching from the end lets the description hold brackets of its own. In "Pumps
            // [A1]" the brackets are at 6 and 9, so the code is the 9 - 6 - 1 = 2 characters "A1".
            const std::size_t open = text.rfind('[');
            const std::size_t close = text.rfind(']');
            if (open != std::string::npos && close != std::string::npos && close > open) {
                newCode = text.substr(open + 1, close - open - 1);
                std::string description = text.substr(0, open);
                // Removes the blanks between the description and the bracket, so "Pumps [A1]"
                // gives "Pumps" and not "Pumps ".
                while (!description.empty() && description.back() == ' ')
                    description.pop_back();
                newDescription = description;
            }
            break;
        }
        default:
            break;
        }
        // Also ends the edit for a text that did not fit its form, since both parts then still
        // have their old values. The user's text is dropped and the call counts as done.
        if (newCode == oldCode && newDescription == oldDescription)
            return true;
        int duplicate = 0;
        std::string remembered = oldDescription;
        std::string edited = newDescription;
        if (!records.ValidateCodeFieldEdit(row, groupField, newCode, oldCode, duplicate, remembered, edited))
            return false;
        // The check works on edited, so its version of the description is the one that goes into
        // the action.
        newDescription = edited;
    }
    // The action gets the old and new values of both code and description, which lets undo put
    // back the pair and not just the code.
    m_actionManager.AddAndDo(std::make_unique<CEditTaskOutlineFieldAction>(
        oldCode, records.GetRowTaskKey(row), field, groupField, newCode, records.FieldDisplayTitle(groupField, false),
        oldDescription, newDescription));
    return true;
}

// ---- Clearing, pasting and filling cells --------------------------------------------------------------

bool CProjectDocument::IsSkippedCell(int row, int field) const
{
    // Clear, paste and fill all ask this before touching a cell, so one selection can span cells
    // that may not be changed: those are passed over and the rest is edited.
    const CProjectRecords& records = GetRecords();
    const CTaskData* task = records.Rows().GetRowTask(row);
    // The read-only test is asked with kind 1 for a task whose style key has the summary bit, and
    // with 0 for other tasks and for rows without a task.
    const int kind = task && (task->GetStyleKey() & kStyleKeySummaryBit) ? 1 : 0;
    if (records.IsRowFieldReadOnly(row, field, kind))
        return true;
    // Changing a grouping field makes the views regroup, so such cells are left out of edits over
    // many cells. Without working set rows the outline number is the one left out here.
    if (records.Rows().HasWorkingSetRows())
        return records.IsGroupingField(field);
    return field == FID_OUTLINE_NUMBER;
}

// rows and fields name the cells in pairs: rows[i] with fields[i] is one cell, unlike FillCells,
// where the fields apply to each row. ids may be null; otherwise it is copied into the action's
// m_cells.
void CProjectDocument::ClearCells(const std::vector<std::uint64_t>* ids, const std::vector<int>& rows,
                                  const std::vector<int>& fields)
{
    auto action = std::make_unique<CEditMultipleTaskFieldAction>("Clear Cells", 0);
    CollectClearedCellChanges(*action, rows, fields);
    // Cells that already hold their cleared value add no change, so clearing empty cells leaves no
    // undo step.
    if (action->IsEmpty())
        return;
    if (ids)
        action->m_cells = *ids;
    m_actionManager.AddAndDo(std::move(action));
}

// Fills the action without running it. Meanwhile it borrows the records: WBS generation may be
// turned on and new codes are written into tasks, so a return added in the middle would skip the
// lines at the end that undo this.
void CProjectDocument::CollectClearedCellChanges(CEditMultipleTaskFieldAction& action, const std::vector<int>& rows,
                                                 const std::vector<int>& fields)
{
    CProjectRecords& records = GetRecords();
    const bool linked = records.IsLinkedToMsProject();
    const bool switchedOn = !records.Settings().GetGenerateWbsCodes() || linked;
    if (switchedOn)
        records.SetGenerateWbsCodes(1);
    const std::size_t count = std::min(rows.size(), fields.size());

    // The tasks whose WBS cells are cleared take part in the generation as if renumbered.
    std::vector<TaskKey> wbsKeys;
    // wbsTexts[k] is the code that the task wbsKeys[k] had before the loop below writes generated
    // ones.
    std::vector<std::string> wbsTexts;
    std::unordered_set<TaskKey> collected;
    if (records.Settings().GetGenerateWbsCodes() && !linked) {
        for (std::size_t i = 0; i < count; ++i) {
            if (fields[i] != FID_WBS)
                continue;
            const CTaskData* task = records.Rows().GetRowTask(rows[i]);
            // The insert stands last in the chain, so only real tasks enter the set. It fails for
            // a task that is already there, which keeps one saved code per task even when its WBS
            // cell is listed twice.
            if (!task || IsDummyTaskKey(records.GetRowTaskKey(rows[i])) || !collected.insert(task->UniqueId()).second)
                continue;
            wbsKeys.push_back(task->UniqueId());
            wbsTexts.push_back(task->GetText(FID_WBS));
        }
    }

    // One generator for the whole action: a new one per task would read every key and sibling again.
    CWbsCodeGenerator generator(records.Settings(), records.TaskList(), records.ValueLists(), &wbsKeys);
    std::vector<std::uint16_t> changeFields;
    std::vector<std::string> changeTexts;
    for (std::size_t i = 0; i < count; ++i) {
        const int row = rows[i];
        const int field = fields[i];
        const CTaskData* task = records.Rows().GetRowTask(row);
        if (!task || IsDummyTaskKey(records.GetRowTaskKey(row)) || IsSkippedCell(row, field))
            continue;
        const TaskKey key = task->UniqueId();
        const int index = records.FindTaskIndexByUid(key);
        // Clearing means going back to the defaults of a new task, and one cell can lead to
        // changes in more than one field.
        records.GetNewTaskFieldDefaults(row, field, changeFields, changeTexts);
        for (std::size_t c = 0; c < changeFields.size() && c < changeTexts.size(); ++c) {
            std::string text = changeTexts[c];
            // Read before the WBS branch below writes a new code, because this is the text that
            // undo will restore.
            const std::string current = records.TaskFieldTextByIndex(index, changeFields[c], FIELD_FORMAT_PLAIN);
            if (changeFields[c] == FID_WBS && records.Settings().GetGenerateWbsCodes() && !linked) {
                text = generator.Generate(index, nullptr);
                // Written at once so that the following tasks get the following codes.
                records.SetWbsTextAt(index, text);
                // The generator is shared by the whole loop, so it has to hear of a code that was
                // written without its doing.
                generator.CodeChanged(index);
            }
            if (text != current)
                action.AddChange(key, changeFields[c], current, text);
        }
    }
    // Only the action changes the tasks: their codes come back.
    for (std::size_t k = 0; k < wbsKeys.size(); ++k)
        records.SetWbsTextAt(records.FindTaskIndexByUid(wbsKeys[k]), wbsTexts[k]);
    if (switchedOn)
        records.SetGenerateWbsCodes(0);
}

// Edge 0 reads the first row and 1 the last. texts gets one entry per field, left empty if there
// are no rows; with another edge it is not touched at all.
void CProjectDocument::GetEdgeRowFieldTexts(int edge, const std::vector<int>& rows, const std::vector<int>& fields,
                                            std::vector<std::string>& texts)
{
    if (edge != 0 && edge != 1) {
        tvplatform::LogAssertionFailure(kSource, 5804);
        return;
    }
    texts.assign(fields.size(), std::string());
    if (rows.empty())
        return;
    const int row = edge == 0 ? rows.front() : rows.back();
    for (std::size_t i = 0; i < fields.size(); ++i)
        texts[i] = GetRowFieldStorageText(row, fields[i]);
}

// Paste and fill use this to add to a common action, where EditTaskField would create and run one
// for each cell. The result is that a whole paste or fill can be undone in one step.
void CProjectDocument::AddPropagatedChanges(CEditMultipleTaskFieldAction& action, int row, int field,
                                            const std::string& text)
{
    CProjectRecords& records = GetRecords();
    const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
    const int index = records.FindTaskIndexByUid(key);
    if (index < 0)
        return;
    std::vector<std::uint16_t> fields;
    std::vector<std::string> texts;
    records.PropagateFieldEdit(records.GetTaskDataAt(index), field, text, fields, texts);
    // No comparison with the current text is needed here, as both callers have already passed over
    // cells that would not change.
    if (fields.empty()) {
        action.AddChange(key, field, records.TaskFieldTextByIndex(index, field, FIELD_FORMAT_PLAIN), text);
        return;
    }
    for (std::size_t i = 0; i < fields.size() && i < texts.size(); ++i) {
        const std::string current = records.TaskFieldTextByIndex(index, fields[i], FIELD_FORMAT_PLAIN);
        // Propagation can name fields that already hold the resulting text; these would be empty
        // steps in the action.
        if (texts[i] != current)
            action.AddChange(key, fields[i], current, texts[i]);
    }
}

// False comes back only when the user cancels. Changes gathered up to then are still in the
// action, so the caller must drop it to leave the tasks alone. askOnError is shared between calls,
// which limits the question to one for the whole paste.
bool CProjectDocument::PasteRowValues(CEditMultipleTaskFieldAction& action, int row, const std::vector<int>& fields,
                                      const std::vector<std::string>& texts, bool& askOnError)
{
    CProjectRecords& records = GetRecords();
    const std::size_t count = std::min(fields.size(), texts.size());
    for (std::size_t i = 0; i < count; ++i) {
        const int field = fields[i];
        // While WBS codes are generated, a pasted code is passed over like a read-only cell.
        if (IsSkippedCell(row, field) || (field == FID_WBS && records.Settings().IsGeneratingWBSCodes()))
            continue;
        const CTaskData* task = records.Rows().GetRowTask(row);
        // A row without a real task ends just this row; true lets the caller go on with the next
        // one.
        if (!task || IsDummyTaskKey(records.GetRowTaskKey(row)))
            return true;
        const int index = records.FindTaskIndexByUid(records.GetRealTaskKey(records.GetRowTaskKey(row)));
        const int check = records.SetTaskFieldFromText(index, field, texts[i], false);
        if (check == FTR_REFUSED) {
            if (askOnError) {
                // Cleared before the box is shown, so further refused values are skipped without a
                // question.
                askOnError = false;
                const int answer = Services().Ui().MessageBox(
                    kPasteErrorText, "Torvanel", tvplatform::MB_OKCANCEL | tvplatform::MB_ICONQUESTION);
                if (answer == tvplatform::IDCANCEL)
                    return false;
            }
            continue;
        }
        if (check == FTR_UNCHANGED)
            continue;
        AddPropagatedChanges(action, row, field, texts[i]);
    }
    return true;
}

// Direction 0 copies the first row downwards, 1 the last row upwards, for each of the fields. The
// result is the number of rows given, including the source row and rows that were passed over, or
// 0 if there was nothing to fill.
int CProjectDocument::FillCells(CEditMultipleTaskFieldAction& action, const std::vector<int>& rows,
                                const std::vector<int>& fields, int direction)
{
    if (direction != 0 && direction != 1) {
        tvplatform::LogAssertionFailure(kSource, 5881);
        return 0;
    }
    if (rows.size() < 2 || fields.empty())
        return 0;
    std::vector<std::string> sourceTexts;
    GetEdgeRowFieldTexts(direction, rows, fields, sourceTexts);
    // The range leaves out the source row: of four rows, direction 0 fills rows 1 to 3 and
    // direction 1 fills rows 0 to 2.
    const std::size_t first = direction == 0 ? 1 : 0;
    const std::size_t last = direction == 0 ? rows.size() : rows.size() - 1;
    for (std::size_t r = first; r < last; ++r) {
        const int row = rows[r];
        const CTaskData* task = GetRecords().Rows().GetRowTask(row);
        if (!task || IsDummyTaskKey(GetRecords().GetRowTaskKey(row)))
            continue;
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (IsSkippedCell(row, fields[f]) || GetRowFieldStorageText(row, fields[f]) == sourceTexts[f])
                continue;
            AddPropagatedChanges(action, row, fields[f], sourceTexts[f]);
        }
    }
    return static_cast<int>(rows.size());
}

// Each position names one change: keys[i], fields[i] and texts[i] belong together, so the list may
// mix tasks freely. The current texts are read first and become the undo values of one action.
void CProjectDocument::SetTaskFieldTexts(const std::vector<TaskKey>& keys, const std::vector<std::uint16_t>& fields,
                                         const std::vector<std::string>& texts)
{
    auto action = std::make_unique<CEditMultipleTaskFieldAction>(std::string(), 0);
    const std::size_t count = std::min({keys.size(), fields.size(), texts.size()});
    for (std::size_t i = 0; i < count; ++i)
        action->AddChange(keys[i], fields[i], GetTaskFieldTextByUid(keys[i], fields[i]), texts[i]);
    if (!action->IsEmpty())
        m_actionManager.AddAndDo(std::move(action));
}

// ---- Applying changes (the field actions' Do and Undo) -------------------------------------------------

void CProjectDocument::ApplyTaskFieldChange(TaskKey key, int field, const std::string& text)
{
    // Stores one text and tells the rest of the program about it. The steps depend on their order:
    // record the old state, store, reschedule, then update the views, which by then can read final
    // dates and a complete list of changed tasks.
    CProjectRecords& records = GetRecords();
    const int index = records.FindTaskIndexByUid(records.GetRealTaskKey(key));
    if (index < 0)
        return;
    const int count = CountTasksForEdit();
    CTaskEditChanges changes(records);
    // Asked before anything is stored and handed on below, both when the edit leads to a
    // reschedule and when it is only noted.
    const bool followed = ScheduleFollowsEdits();
    changes.BeforeStore(key, field);
    // A refused or unchanged text ends here, with no reschedule and no view update.
    if (records.SetTaskFieldFromText(index, field, text, true) != FTR_CHANGED)
        return;
    changes.AfterStore(key, field);
    int code = HINT_TASK_CHANGED;
    // When the linked plan itself has changed and refreshes automatically, its data is fetched
    // again in place of a local reschedule. A different number of tasks calls for a full reload.
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
        if (CountTasksForEdit() != count)
            ReloadLinkedProject();
        else
            OnRefreshLinkedData();
        code = kNoHint;
    } else {
        if (records.IsGroupingField(field)) {
            code = HINT_REGROUP;
            if (IsTaskScheduleField(field))
                tvplatform::LogAssertionFailure(kSource, 6257);
        } else if (IsTaskScheduleField(field)) {
            // The third argument tells whether the task at index 0 was edited. Tasks moved by the
            // scheduler join the changed ones only if a reschedule took place.
            if (RescheduleAfterEdit(changes.Changed().Keys(), followed, index == 0))
                changes.AfterSchedule(records.ScheduleChangedTasks());
            code = HINT_ROWS_CHANGED;
        } else if (field == FID_WBS) {
            // Generated codes below the task may follow.
            changes.SetEverything();
            code = HINT_ROWS_CHANGED;
        } else if (records.GetRollupRule(field) != 0) {
            code = HINT_ROLLUP_FIELD_CHANGED;
        }
        // Stands apart from the chain above because a grouping field that does not affect the
        // schedule needs the note as well.
        if (!IsTaskScheduleField(field))
            NoteEditWithoutReschedule(changes.Changed().Keys(), followed);
        // A list of changed tasks cannot describe added or removed ones, so the views are told
        // that everything changed.
        if (CountTasksForEdit() != count)
            changes.SetEverything();
        CProjectUpdateHint hint(code, static_cast<int>(key), field);
        // On a regroup the views get no list of changed tasks, since the rows themselves are
        // formed anew.
        if (code != HINT_REGROUP)
            hint.m_changed = &changes.Changed();
        UpdateAllViews(nullptr, code, &hint);
    }
    Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    // The navigator gets -1 in place of a task key after a regroup; a new name refreshes the entry
    // of that task alone.
    if (code == HINT_REGROUP)
        Services().Ui().RefreshNavigatorTask(this, -1);
    else if (field == FID_NAME)
        Services().Ui().RefreshNavigatorTask(this, key);
    if (field == FID_NOTES)
        Services().Ui().ShowTaskNotes(this, key);
}

// Folds one more field into the hint gathered so far, keeping the wider of the two: regroup, then
// rows changed, then rollup field, then single task. An ordinary field, a rollup field and WBS in
// ungrouped rows lead from task changed to rollup to rows changed, and a later ordinary field does
// not narrow that again.
int CProjectDocument::HintForField(int field, int hint) const
{
    const CProjectRecords& records = GetRecords();
    if (hint == HINT_REGROUP)
        return hint;
    if (records.IsGroupingField(field))
        return HINT_REGROUP;
    if (records.GetRollupRule(field) != 0)
        return hint == HINT_ROWS_CHANGED ? hint : HINT_ROLLUP_FIELD_CHANGED;
    if (field == FID_WBS || records.Rows().HasWorkingSetRows())
        return HINT_ROWS_CHANGED;
    return hint == HINT_ROWS_CHANGED || hint == HINT_ROLLUP_FIELD_CHANGED ? hint : HINT_TASK_CHANGED;
}

namespace {

// Stores one change of a field-list application; true when it was stored.
bool StoreFieldText(CProjectRecords& records, int index, int field, const std::string& text)
{
    // Resources are written through the resource names field. That call is taken as a store in
    // each case, so even an equal text counts as a change here.
    if (field == FID_TASK_RESOURCES) {
        records.SetResourceField(records.GetTaskDataAt(index), FID_RESOURCE_NAMES, text);
        return true;
    }
    return records.SetTaskFieldFromText(index, field, text, true) == FTR_CHANGED;
}

} // namespace

// Applies several fields to one task with a single reschedule and a single view update at the end,
// instead of one per field as ApplyTaskFieldChange would cause.
void CProjectDocument::ApplyTaskFieldChanges(const std::vector<std::string>& texts, TaskKey key,
                                             const std::vector<std::uint16_t>& fields)
{
    CProjectRecords& records = GetRecords();
    if (fields.size() != texts.size())
        tvplatform::LogAssertionFailure(kSource, 6425);
    const std::size_t count = std::min(fields.size(), texts.size());
    const int index = records.FindTaskIndexByUid(records.GetRealTaskKey(key));
    if (index >= 0) {
        const int taskCount = CountTasksForEdit();
        int hint = kNoHint;
        bool nameChanged = false;
        bool taskChanged = false;
        CTaskEditChanges changes(records);
        const bool followed = ScheduleFollowsEdits();
        for (std::size_t i = 0; i < count; ++i) {
            const int field = fields[i];
            std::string text = texts[i];
            if (field == FID_NAME)
                nameChanged = true;
            // The project calendar's own name leaves the task without a calendar of its own.
            if (field == FID_CALENDAR && text == records.GetProjectCalendarName())
                text.clear();
            changes.BeforeStore(key, field);
            // A text that was not stored leaves the hint alone. If that goes for the whole list,
            // the hint stays kNoHint and the reschedule and view update are skipped.
            if (!StoreFieldText(records, index, field, text))
                continue;
            changes.AfterStore(key, field);
            if (field == FID_WBS)
                changes.SetEverything();
            hint = HintForField(field, hint);
            taskChanged = true;
        }
        if (hint != kNoHint) {
            if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
                if (CountTasksForEdit() != taskCount)
                    ReloadLinkedProject();
                else
                    OnRefreshLinkedData();
            } else {
                const bool schedule = std::any_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count),
                                                  [this](std::uint16_t f) { return IsTaskScheduleField(f); });
                if (schedule) {
                    // A reschedule can move other tasks too, so a hint that speaks of one task or
                    // a rollup is widened. Regroup already covers more and is kept.
                    if (hint == HINT_TASK_CHANGED || hint == HINT_ROLLUP_FIELD_CHANGED)
                        hint = HINT_ROWS_CHANGED;
                    if (RescheduleAfterEdit(changes.Changed().Keys(), followed, index == 0))
                        changes.AfterSchedule(records.ScheduleChangedTasks());
                } else {
                    NoteEditWithoutReschedule(changes.Changed().Keys(), followed);
                }
                if (CountTasksForEdit() != taskCount)
                    changes.SetEverything();
                // The -1 says that no single field is meant, as the update stands for the whole
                // list.
                CProjectUpdateHint record(hint, static_cast<int>(key), -1);
                if (hint != HINT_REGROUP)
                    record.m_changed = &changes.Changed();
                UpdateAllViews(nullptr, hint, &record);
            }
            Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
        }
        if (taskChanged)
            Services().Ui().RefreshNavigatorTask(this, -1);
        else if (nameChanged)
            Services().Ui().RefreshNavigatorTask(this, key);
    }
    Services().Ui().ShowTaskNotes(this, key);
}

// Takes a flat list of changes in which position i gives task, field and text, so one call can
// serve many tasks. As in the method for a single task, rescheduling and the view update wait
// until the loop is through.
void CProjectDocument::ApplyFieldChangesToTasks(const std::vector<TaskKey>& keys,
                                                const std::vector<std::uint16_t>& fields,
                                                const std::vector<std::string>& texts,
                                                const std::vector<std::uint32_t>& ids)
{
    CProjectRecords& records = GetRecords();
    if (fields.size() != texts.size() || keys.size() != fields.size())
        tvplatform::LogAssertionFailure(kSource, 6425);
    const std::size_t count = std::min({keys.size(), fields.size(), texts.size()});
    int hint = kNoHint;
    bool schedule = false;
    const int taskCount = CountTasksForEdit();
    CTaskEditChanges changes(records);
    const bool followed = ScheduleFollowsEdits();
    bool summaryEdited = false;
    for (std::size_t i = 0; i < count; ++i) {
        const TaskKey key = records.GetRealTaskKey(keys[i]);
        const int index = records.FindTaskIndexByUid(key);
        // A task that no longer exists is passed over and the rest of the list is still applied.
        if (index < 0)
            continue;
        const int field = fields[i];
        std::string text = texts[i];
        if (field == FID_CALENDAR && text == records.GetProjectCalendarName())
            text.clear();
        changes.BeforeStore(key, field);
        if (!StoreFieldText(records, index, field, text))
            continue;
        changes.AfterStore(key, field);
        if (field == FID_WBS)
            changes.SetEverything();
        hint = HintForField(field, hint);
        schedule = schedule || IsTaskScheduleField(field);
        summaryEdited = summaryEdited || index == 0;
    }
    if (hint != kNoHint) {
        if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
            OnRefreshLinkedData();
        } else {
            if (schedule) {
                hint = HINT_ROWS_CHANGED;
                if (RescheduleAfterEdit(changes.Changed().Keys(), followed, summaryEdited))
                    changes.AfterSchedule(records.ScheduleChangedTasks());
            } else {
                NoteEditWithoutReschedule(changes.Changed().Keys(), followed);
                // The changes may be spread over several tasks, so the hint for a single task
                // would be too narrow.
                if (hint == HINT_TASK_CHANGED)
                    hint = HINT_ROWS_CHANGED;
            }
            if (CountTasksForEdit() != taskCount)
                changes.SetEverything();
            CProjectUpdateHint record(hint, -1, -1);
            if (hint != HINT_REGROUP)
                record.m_changed = &changes.Changed();
            record.m_ids.assign(ids.begin(), ids.end());
            UpdateAllViews(nullptr, hint, &record);
        }
        Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    }
    Services().Ui().RefreshNavigatorTask(this, -1);
}

// Only stores the texts: there is no reschedule, no hint and no view update, so these remain the
// caller's business. The result tells whether at least one text was stored.
bool CProjectDocument::ApplyFieldChangeList(const std::vector<TaskKey>& keys, const std::vector<std::uint16_t>& fields,
                                            const std::vector<std::string>& texts)
{
    if (keys.size() != fields.size())
        tvplatform::LogAssertionFailure(kSource, 6325);
    if (fields.size() != texts.size())
        tvplatform::LogAssertionFailure(kSource, 6326);
    CProjectRecords& records = GetRecords();
    const std::size_t count = std::min({keys.size(), fields.size(), texts.size()});
    bool stored = false;
    int index = -1;
    for (std::size_t i = 0; i < count; ++i) {
        // The lookup is repeated only when the key differs from the one before, so changes of one
        // task are cheapest side by side. Other orders work too.
        if (i == 0 || keys[i] != keys[i - 1])
            index = records.FindTaskIndexByUid(keys[i]);
        // An unknown key ends the whole list, unlike in ApplyFieldChangesToTasks; texts stored
        // before it stay.
        if (index < 0)
            break;
        if (records.SetTaskFieldFromText(index, fields[i], texts[i], true) == FTR_CHANGED)
            stored = true;
    }
    return stored;
}
