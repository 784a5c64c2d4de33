/*
 * Handles page setup, calendar editing and the indenting or outdenting of tasks, and expands
 * header and footer texts. A calendar change is prepared on a copy and an outline change as a list
 * of task keys; both reach the records through an action given to the action manager.
 * ApplyIndentOutdent does the outline work itself: it changes the levels, reschedules if needed
 * and tells the views what changed. Projects linked to a plan are refused calendar edits, and lose
 * their undo history after an outdent.
 */
#include "document/ProjectDocument.h"

#include "calendars/Calendar.h"
#include "document/ChangedTasks.h"
#include "document/EditCalendarAction.h"
#include "document/IndentOutdentTaskAction.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"
#include "records/ProjectRecords.h"
#include "values/FieldIds.h"

#include <memory>
#include <unordered_set>

namespace {

// The refusal of the Calendars command while the project is linked to a plan.
constexpr const char* kCalendarsOfLinkedPlan =
    "The calendars of a project linked to Microsoft Project are edited in Microsoft Project.";

} // namespace

// ---- Page Setup ------------------------------------------------------------------------------

void CProjectDocument::OnFilePageSetup()
{
    // Views finish an open edit before the dialog appears.
    UpdateAllViews(nullptr, HINT_END_EDIT);
    tvplatform::IUiServices& ui = Services().Ui();
    const tvplatform::PageSetupOutcome outcome = ui.ShowPageSetup(this);
    // Sent before the outcome is examined, so the views hear of it after Cancel too.
    UpdateAllViews(nullptr, HINT_PAGE_SETTINGS_CHANGED);
    if (outcome == tvplatform::PageSetupOutcome::Cancel)
        return;
    // Each outcome but Cancel marks the document modified, including those that go on to print.
    // The preview command is held back in full screen.
    SetModifiedFlag(true);
    if (outcome == tvplatform::PageSetupOutcome::Print)
        ui.PostCommand(ID_FILE_PRINT);
    else if (outcome == tvplatform::PageSetupOutcome::PrintPreview && !ui.IsFullScreen())
        ui.PostCommand(ID_FILE_PRINT_PREVIEW);
}

// ---- Calendars -------------------------------------------------------------------------------

void CProjectDocument::OnToolsCalendar()
{
    if (GetRecords().IsLinkedToMsProject()) {
        Services().Ui().MessageBox(kCalendarsOfLinkedPlan, "", tvplatform::MB_OK);
        return;
    }
    // The calendar edited last is offered again; the project's own calendar serves only until a
    // name has been remembered.
    std::string name = GetRecords().GetLastEditedCalendarName();
    if (name.empty())
        name = GetRecords().GetProjectCalendarName();
    EditCalendar(name);
}

void CProjectDocument::EditCalendar(const std::string& name)
{
    CProjectRecords& records = GetRecords();
    // Tested here as well as in the command, so a caller that passes a name directly meets the
    // same refusal.
    if (records.IsLinkedToMsProject()) {
        Services().Ui().MessageBox(kCalendarsOfLinkedPlan, "", tvplatform::MB_OK);
        return;
    }
    // The name is remembered before the lookup and the dialog, so it stays remembered even when
    // the dialog is cancelled.
    records.SetLastEditedCalendarName(name);
    // The calendar of that name, else the first one; none only in a project without calendars.
    const CCalendar* current = records.FindCalendarByName(name);
    if (!current)
        return;
    // The dialog works on this copy. The records' calendar stays as it was, so it can still supply
    // m_before afterwards.
    CCalendar working(*current);
    tvplatform::CalendarDialogRequest request;
    request.calendar = &working;
    request.name = name;
    bool restrict = false;
    records.ListFieldChoices(FID_CALENDAR, request.calendarNames, -1, restrict, false);
    // Without the project-default entry.
    if (!request.calendarNames.empty())
        request.calendarNames.erase(request.calendarNames.begin());
    if (!Services().Ui().ShowModifyCalendarDialog(request))
        return;
    // The action identifies the calendar by UID rather than by name, because the name is itself
    // one of the things that can change: m_after takes it from the request.
    auto action = std::make_unique<CEditCalendarAction>(current->GetUID());
    action->m_before = *current;
    action->m_after = working;
    action->m_after.SetName(request.name);
    m_actionManager.AddAndDo(std::move(action));
}

// ---- Indent and outdent ----------------------------------------------------------------------

void CProjectDocument::IndentOutdentTasks(const std::vector<int>& rows, bool indent,
                                          const std::vector<std::uint64_t>* selection)
{
    CProjectRecords& records = GetRecords();
    const bool workingSet = records.Rows().HasWorkingSetRows();
    // Row numbers mean working-set rows if there are any, else outline indexes. The limit and the
    // level lookup must both follow the same choice.
    const int rowCount = workingSet ? records.Rows().GetRowCount() : records.TaskList().GetTaskCount();
    const auto levelOf = [&](int row) { return workingSet ? records.GetRowLevel(row) : records.GetTaskLevelAt(row); };
    std::vector<TaskKey> keys;
    std::vector<std::uint32_t> counts;
    std::unordered_set<TaskKey> listed;
    for (const int row : rows) {
        // Row 0 is excluded, which also makes the look at row - 1 below valid.
        if (row <= 0 || row >= rowCount)
            continue;
        const int level = levelOf(row);
        // Indenting needs a row above at the same level or deeper: a level 2 row below a level 1
        // row is already its child and is skipped, while below a level 2 or 3 row it can go.
        // Outdenting needs level 2 or more.
        if (indent ? levelOf(row - 1) < level : level < 2)
            continue;
        // A duplicate row stands for its task; a group row names none. A task selected in
        // several rows moves once.
        const TaskKey key = records.GetRealTaskKey(records.GetRowTaskKey(row));
        if (records.FindTaskIndexByUid(key) <= 0 || !listed.insert(key).second)
            continue;
        keys.push_back(key);
        // Entry i of counts belongs to entry i of keys, so both are appended together. An outdent
        // records how many child rows the task has now.
        counts.push_back(indent ? CProjectRecords::kAllChildRows : static_cast<std::uint32_t>(records.CountChildRows(row)));
    }
    if (keys.empty())
        return;
    auto action = std::make_unique<CIndentOutdentTaskAction>(keys, indent, counts);
    // Codes typed by the user come back on Undo.
    for (const TaskKey key : keys) {
        // The index is looked up by key, since the rows given may be working-set rows and not
        // outline indexes.
        const int index = records.FindTaskIndexByUid(key);
        if (!records.WbsCodes().IsWBSCodeGenerated(index))
            action->AddRestoredText(key, FID_WBS, records.GetTaskDataAt(index)->GetText(FID_WBS));
    }
    if (selection)
        action->m_selection = *selection;
    // The saved codes and the selection must be in place by now, as this call hands the action
    // over and runs it.
    m_actionManager.AddAndDo(std::move(action));
    // The plan's outdent cannot be taken back here.
    if (!indent && records.IsLinkedToMsProject())
        m_actionManager.Clear();
}

void CProjectDocument::ApplyIndentOutdent(const std::vector<TaskKey>& keys, bool indent,
                                          const std::vector<std::uint32_t>& counts)
{
    // Pending edits are committed before any level changes.
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    CProjectRecords& records = GetRecords();
    // Asked before the outline changes; the answer is needed later, when deciding whether to
    // reschedule.
    const bool followed = ScheduleFollowsEdits();
    std::vector<TaskKey> moved;
    const bool changed = records.IndentOutdentTasksInOutline(keys, indent, counts, moved);
    CChangedTasks changes;
    for (const TaskKey key : moved)
        changes.Add(key, CChangedTasks::kTexts);
    // Levels and summary flags changed: views rebuild, or follow the outline item by item.
    changes.AddWhat(CChangedTasks::kOutline | CChangedTasks::kRows | CChangedTasks::kStructure);
    // A reload replaces rescheduling and marks everything as changed. Otherwise a reschedule adds
    // date changes just for the tasks it reports, and a null list means that the extent is
    // unknown, so everything is marked.
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
        ReloadLinkedProject();
        changes.SetEverything();
    } else if (changed && RescheduleAfterEdit(moved, followed, false)) {
        // The schedule carries its last run on from the moved tasks.
        if (const std::vector<TaskKey>* rescheduled = records.ScheduleChangedTasks()) {
            for (const TaskKey key : *rescheduled)
                changes.Add(key, CChangedTasks::kDates);
        } else {
            changes.SetEverything();
        }
    }
    // The hint carries the first key, or -1 for an empty list. It only points to the local change
    // set, so the views must be updated before this method returns.
    CProjectUpdateHint hint(HINT_RECALCULATE, keys.empty() ? -1 : static_cast<int>(keys.front()), -1);
    hint.m_changed = &changes;
    UpdateAllViews(nullptr, HINT_RECALCULATE, &hint);
    Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
}

// ---- Page texts ------------------------------------------------------------------------------

std::string CProjectDocument::ExpandPageText(const CFieldSet& fields, int page, int pageCount,
                                             int firstPageNumber) const
{
    return GetRecords().BuildHeaderFooterText(fields, page, pageCount, firstPageNumber, GetPathName());
}
