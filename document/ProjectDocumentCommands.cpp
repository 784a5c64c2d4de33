/*
 * Handles the document's commands for task details, code definitions, resources, custom fields,
 * WBS codes and the data source. The dialog handlers fill a request or state, show it through the
 * UI services and stop if it is not accepted. Task and code edits then go through the action
 * manager so they can be undone, while WBS changes and unlinking alter the records directly and
 * empty the history. Views learn of direct changes through hints, whose choice often depends on
 * whether working-set rows exist.
 */
#include "document/EditMultipleTaskFieldAction.h"
#include "document/EditTaskOutlineFieldAction.h"
#include "document/ProjectDocument.h"

#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "structure/ValueList.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <functional>
#include <memory>

// ---- Task information and code definitions ---------------------------------------------------------

namespace {

// A linked plan of this many tasks or more is not checked on every activation of the program.
constexpr int kResyncTaskLimit = 2000;

// Index 0 gets a fixed title whatever its flags. Other tasks show their ID, so an external summary
// task with ID 7 gives "Summary Task Information (ID: 7 - External)".
std::string TaskInformationTitle(const CTaskData& task, int index)
{
    if (index == 0)
        return "Project Summary Task Information";
    return std::string(task.GetFlag(FID_SUMMARY) ? "Summary Task Information" : "Task Information") +
           " (ID: " + std::to_string(task.Id()) + (task.GetFlag(FID_EXTERNAL_TASK) ? " - External" : "") + ")";
}


// The full-list index of the task at a row; -1 for a group row, a row outside the set or a
// task no longer held. Without working-set rows the row is the index.
int TaskIndexOfRow(const CProjectRecords& records, int row)
{
    if (!records.Rows().HasWorkingSetRows())
        return row >= 0 && row < records.TaskList().GetTaskCount() ? row : -1;
    if (row < 0 || row >= records.Rows().GetRowCount())
        return -1;
    // The row's key is resolved to the real task key first, since the dummy test and the index
    // lookup both work on that key.
    const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
    if (IsDummyTaskKey(key))
        return -1;
    return records.FindTaskIndexByUid(key);
}

// The sheet's changes as one step; a sheet that changed nothing adds none. A change that
// created or removed tasks (a subproject expanded) cannot be taken back: the history empties.
void AddTaskInformationAction(CActionManager& actions, std::unique_ptr<CEditMultipleTaskFieldAction> action,
                              const std::function<int()>& countTasks)
{
    if (action->IsEmpty())
        return;
    // The count must be taken before AddAndDo, which carries out the changes. The counter is
    // passed as a function because it is needed on both sides of that call.
    const int count = countTasks();
    actions.AddAndDo(std::move(action));
    if (countTasks() != count)
        actions.Clear();
}

} // namespace

// A row that leads to no task is offered to ShowCodeDefinition instead, so one command serves both
// task rows and group rows.
void CProjectDocument::ShowTaskInformation(int row, int firstPage)
{
    CProjectRecords& records = GetRecords();
    const int index = TaskIndexOfRow(records, row);
    if (index < 0) {
        ShowCodeDefinition(row);
        return;
    }
    const CTaskData* task = records.GetTaskDataAt(index);
    tvplatform::TaskInformationRequest request;
    request.title = TaskInformationTitle(*task, index);
    request.firstPage = firstPage;
    request.taskIndex = index;
    // Without working-set rows the row is only a task index, so the request carries -1 here and
    // the index alone identifies the task.
    request.row = records.Rows().HasWorkingSetRows() ? row : -1;
    request.summary = task->GetFlag(FID_SUMMARY) != 0;
    request.taskKeys.push_back(task->UniqueId());
    if (!Services().Ui().ShowTaskInformation(request))
        return;
    // The action is created for this one task, so the changes below name just a field and its two
    // texts.
    auto action = std::make_unique<CEditMultipleTaskFieldAction>(std::string(), task->UniqueId());
    for (const auto& change : request.changes)
        action->AddFieldChange(change.field, change.oldText, change.newText);
    AddTaskInformationAction(m_actionManager, std::move(action), [this] { return CountTasksForEdit(); });
}

// The first key decides the row, the index and the summary flag for the whole request. If that
// task cannot be found, the other keys are not tried.
void CProjectDocument::ShowTaskInformationForTasks(const std::vector<TaskKey>& taskKeys)
{
    if (taskKeys.empty())
        return;
    CProjectRecords& records = GetRecords();
    // TaskIndexOfRow expects a row when working-set rows exist and an index otherwise, so the
    // lookup has to follow the same split.
    const int row = records.Rows().HasWorkingSetRows() ? records.FindRowOfTaskKey(taskKeys.front())
                                                       : records.FindTaskIndexByUid(taskKeys.front());
    const int index = TaskIndexOfRow(records, row);
    if (index < 0) {
        ShowCodeDefinition(row);
        return;
    }
    const CTaskData* task = records.GetTaskDataAt(index);
    tvplatform::TaskInformationRequest request;
    request.title = taskKeys.size() > 1 ? std::string("Task Information (multiple tasks)")
                                        : TaskInformationTitle(*task, index);
    request.taskIndex = index;
    request.row = records.Rows().HasWorkingSetRows() ? row : -1;
    request.summary = task->GetFlag(FID_SUMMARY) != 0;
    request.taskKeys.assign(taskKeys.begin(), taskKeys.end());
    if (!Services().Ui().ShowTaskInformation(request))
        return;
    auto action = std::make_unique<CEditMultipleTaskFieldAction>(std::string(), task->UniqueId());
    // Each change carries its own task key, because one dialog may have altered several tasks; all
    // of them still form a single step.
    for (const auto& change : request.changes)
        action->AddChange(static_cast<TaskKey>(change.taskKey), change.field, change.oldText, change.newText);
    AddTaskInformationAction(m_actionManager, std::move(action), [this] { return CountTasksForEdit(); });
}

// Returns 1 once the dialog has been shown, even if it was cancelled or changed nothing, and 0
// when the row has no code to define. Row 0 is always refused.
int CProjectDocument::ShowCodeDefinition(int row)
{
    CProjectRecords& records = GetRecords();
    if (row <= 0 || !records.Rows().HasWorkingSetRows() || row >= records.Rows().GetRowCount() ||
        !records.Rows().IsRowSummary(row))
        return 0;
    // A hierarchy code field takes precedence over the row's own group field. Resource lists are
    // ruled out only on the second path.
    int field = records.GetHierarchyCodeField();
    if (field == FID_BLANK) {
        field = records.Rows().GetRowGroupField(row);
        if (field == FID_BLANK || FieldValueType(field) == FT_RESOURCE_LIST)
            return 0;
    }
    tvplatform::CodeDefinitionRequest request;
    request.field = field;
    request.caption = records.FieldDisplayTitle(field, true) + " Definition";
    request.code = GetRowFieldStorageText(row, field);
    if (request.code.empty())
        return 0;
    CValueList* list = records.FindValueList(field);
    request.description = ValueListDescription(list, request.code);
    // The plan a project is linked to owns its codes.
    request.readOnly = records.IsLinkedToMsProject();
    if (request.readOnly)
        request.caption += " (Read-Only when linked to MS Project)";
    // The dialog writes its results into the request, so the old values are copied first, both for
    // the comparison and for undoing.
    const std::string oldCode = request.code;
    const std::string oldDescription = request.description;
    if (!Services().Ui().ShowCodeDefinition(request) || request.readOnly)
        return 1;
    if (request.code == oldCode && request.description == oldDescription)
        return 1;
    m_actionManager.AddAndDo(std::make_unique<CEditTaskOutlineFieldAction>(
        oldCode, records.GetRowTaskKey(row), field, field, request.code, records.FieldDisplayTitle(field, false),
        oldDescription, request.description));
    return 1;
}

// ---- Resources, custom fields, WBS codes ------------------------------------------------------------

void CProjectDocument::OnEditResources()
{
    if (!Services().Ui().ShowResourceList(this))
        return;
    CProjectRecords& records = GetRecords();
    // A changed linked plan comes first when automatic refresh is on. Otherwise, grouping by a
    // resource field calls for regrouping, since edited resources can alter the groups; in the
    // remaining case the views are told only that resources changed.
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
        OnRefreshLinkedData();
    } else if (records.Rows().HasWorkingSetRows() &&
               (records.IsGroupingField(FID_RESOURCE_NAMES) || records.IsGroupingField(FID_RESOURCE_INITIALS) ||
                records.IsGroupingField(FID_RESOURCE_GROUP))) {
        UpdateAllViews(nullptr, HINT_REGROUP);
    } else {
        UpdateAllViews(nullptr, HINT_RESOURCES_CHANGED);
    }
    SetStatusReady();
}

void CProjectDocument::OnCustomizeFields()
{
    if (!Services().Ui().ShowCustomizeFields(this))
        return;
    // Accepting the dialog marks the document as modified, whether or not a field was actually
    // altered.
    SetModifiedFlag(true);
    if (GetRecords().Rows().HasWorkingSetRows()) {
        UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
        UpdateAllViews(nullptr, HINT_RECALCULATE);
    } else {
        UpdateAllViews(nullptr, HINT_ROWS_CHANGED);
    }
}

void CProjectDocument::OnUpdateWbsCodes(CCommandUpdate& update)
{
    const CProjectSettings& settings = GetRecords().Settings();
    update.Enable(!settings.IsLinkedToMsProject() && !settings.GetPlanHasWbsMasks());
}

// Copies the mask into the dialog state, writes the accepted state back, and then regenerates the
// codes from it. Nothing in the list is touched before the dialog is accepted.
void CProjectDocument::OnWbsCodes()
{
    CProjectRecords& records = GetRecords();
    CValueList* list = records.FindValueList(FID_WBS);
    if (!list)
        return;
    tvplatform::WbsOptionsState state;
    state.prefix = list->GetPrefix();
    for (int level = 0; level < list->Mask().LevelCount(); ++level) {
        int type = 0;
        char32_t separator = 0;
        int length = 0;
        // One level is read per call, and the three values are pushed together so that equal
        // positions describe the same level.
        list->GetMaskRule(level, level, type, separator, length);
        state.sequences.push_back(type);
        state.separators.push_back(separator);
        state.lengths.push_back(length);
    }
    state.autoSuffix = list->GetAutoSuffix();
    // This is 1 only if codes are generated and there is no data source path; with a path it is 0
    // even when generation is on.
    state.lockToOutline =
        records.Settings().GetGenerateWbsCodes() && records.Settings().GetDataSourcePath().empty() ? 1 : 0;
    if (!Services().Ui().ShowWbsOptions(state))
        return;

    // The prefix is kept before SetPrefix replaces it, because applying the new codes needs the
    // old one.
    const std::string oldPrefix = list->GetPrefix();
    list->SetAutoSuffix(state.autoSuffix);
    list->SetPrefix(state.prefix);
    // The old rules go first. If a mask of four levels is cut to two, the loop below sets only
    // levels 0 and 1 and would leave the other two in place.
    list->ClearMask();
    // The dialog's three level lists have one length.
    TV_CHECK(state.sequences.size() == state.separators.size() && state.sequences.size() == state.lengths.size());
    // The shortest list sets the limit, so lengths of 3, 3 and 2 would give two levels and no read
    // past an end.
    const std::size_t levels = std::min({state.sequences.size(), state.separators.size(), state.lengths.size()});
    for (std::size_t level = 0; level < levels; ++level)
        list->SetMaskRule(static_cast<int>(level), state.sequences[level], state.separators[level],
                          state.lengths[level]);
    records.WbsCodes().SetGenerateWbsCodes(state.lockToOutline);

    std::vector<TaskKey> keys;
    std::vector<std::string> codes;
    // Codes are computed after the mask, prefix and generation setting are in place. The two
    // vectors run in parallel, one code per key.
    records.WbsCodes().ComputeRegeneratedWBSCodes(keys, codes);
    records.WbsCodes().ApplyRegeneratedWBSCodes(oldPrefix, keys, codes);
    if (records.Rows().HasWorkingSetRows()) {
        UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
        UpdateAllViews(nullptr, HINT_RECALCULATE);
    } else {
        UpdateAllViews(nullptr, HINT_ROWS_CHANGED);
    }
    // Older actions name codes that no longer hold.
    m_actionManager.Clear();
}

// ---- The data source and the linked plan ------------------------------------------------------------

namespace {

// A file name shown in a ribbon label: "&" would mark a key.
std::string EscapeAmpersands(const std::string& text)
{
    // Each "&" is doubled, so "R&D" becomes "R&&D" and is displayed with a single one.
    std::string out;
    for (char c : text) {
        out.push_back(c);
        if (c == '&')
            out.push_back('&');
    }
    return out;
}

} // namespace

void CProjectDocument::OnUpdateUnlinkDataSource(CCommandUpdate& update)
{
    const CProjectRecords& records = GetRecords();
    // Unlinking is offered only while the project follows a data source and lists at most one
    // subproject. Otherwise the label falls back to a general word.
    const bool enabled = FollowsDataSource() && records.Subprojects().List().size() <= 1;
    update.Enable(enabled);
    update.SetText("Unlink from " +
                   (enabled ? EscapeAmpersands(records.Settings().GetDataSourceFileTitle()) : std::string("Datasource")));
}

void CProjectDocument::OnUnlinkDataSource()
{
    CProjectRecords& records = GetRecords();
    const std::string name = records.Settings().GetDataSourceFileTitle();
    // The second button, No, is the default, and any answer but Yes leaves everything as it was.
    if (Services().Ui().MessageBox("Are you sure you want to unlink from '" + name + "' ?", "",
                                   tvplatform::MB_YESNO | tvplatform::MB_ICONQUESTION | tvplatform::MB_DEFBUTTON2) !=
        tvplatform::IDYES)
        return;
    m_actionManager.Clear();
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    // Dropping a file data source renumbers nothing (a linked plan's tasks would keep their
    // keys through the live link, which is not here): the project just stops following it,
    // and the document now differs from its file.
    records.SetDataSourcePath(std::string());
    SetModifiedFlag(true);
    // The question is asked again after the path is emptied, because the answer may have changed.
    // The schedule is calculated here only once the project no longer follows a source, and before
    // the views are told to recalculate.
    if (!FollowsDataSource())
        records.CalculateSchedule(0);
    UpdateAllViews(nullptr, HINT_RECALCULATE);
    SetStatusReady();
}

void CProjectDocument::OnUpdateCalculateLinkedProject(CCommandUpdate& update)
{
    update.Enable(GetRecords().Settings().GetCalculateOnRequest() != 0);
}

void CProjectDocument::OnCalculateLinkedProject()
{
    CProjectRecords& records = GetRecords();
    // The menu state looks only at calculation on request, so the link is tested here as well.
    if (!records.IsLinkedToMsProject() || !records.Settings().GetCalculateOnRequest())
        return;
    // The plan's calculation and the fetch after it come with the live link.
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    UpdateAllViews(nullptr, HINT_RECALCULATE);
    SetStatusReady();
}

// Only ever sets the mark and never removes one. Without force, 1999 tasks are marked and 2000 are
// not; force skips that limit but not the need for a linked plan.
void CProjectDocument::MarkLinkedResyncPending(bool force)
{
    if (!GetRecords().IsLinkedToMsProject())
        return;
    if (force || CountTasksForEdit() < kResyncTaskLimit)
        m_resyncPending = 1;
}

void CProjectDocument::SetStatusReady() { Services().Ui().SetStatusText(tvplatform::ReadyStatusText()); }
