/*
 * Runs the document's everyday control paths: a command id is looked up in one static table, whose
 * entry calls a handler here or in another part of the class, and the handler changes the records
 * or the undo history and tells the views by a broadcast hint. The status panes are filled the
 * same way through the update handlers, some of which ask the views by sending a hint that comes
 * back with the answer. Rescheduling rests on two shared members, the task list's change count at
 * the last recorded calculation and the list of tasks edited since. They must move together,
 * because an edit is scheduled incrementally only while that count still matches.
 */
#include "document/ProjectDocument.h"

#include "document/CommandTable.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <algorithm>

// CProjectRecordsOwner has to stay the first base class: bases are built in declaration order, and
// CChartDocument is given m_projectRecords, which must exist by then.
CProjectDocument::CProjectDocument(const CProjectServices& services, IViewFrameHost* frameHost)
    : CProjectRecordsOwner(services), CDocument(services.Ui()), CChartDocument(m_projectRecords), m_actionManager(this),
      m_viewManager(services, frameHost), m_filterManager(services)
{
    m_rollupBaseline.m_id = "rollup";
    m_fullBaseline.m_id = "full";
}

CProjectDocument::~CProjectDocument()
{
    // Closing releases the lock: a document destroyed while it holds its file was never closed.
    TV_CHECK(!m_lockFile.IsOpen());
    // The call empties the list, so observers already told by an earlier call are not told again
    // here.
    NotifyCloseObservers();
}

void CProjectDocument::AddCloseObserver(IDocumentCloseObserver* observer)
{
    // Null is ignored, and a second entry for the same observer would make it hear of the closing
    // twice.
    if (observer && std::find(m_closeObservers.begin(), m_closeObservers.end(), observer) == m_closeObservers.end())
        m_closeObservers.push_back(observer);
}

void CProjectDocument::RemoveCloseObserver(IDocumentCloseObserver* observer)
{
    // Removing an observer that is not in the list changes nothing, so callers need not check
    // first.
    m_closeObservers.erase(std::remove(m_closeObservers.begin(), m_closeObservers.end(), observer),
                           m_closeObservers.end());
}

void CProjectDocument::NotifyCloseObservers()
{
    // An observer may remove itself (or others) while being told: work on the taken list.
    std::vector<IDocumentCloseObserver*> observers;
    // After the swap the member list is empty: a removal made during the loop finds nothing to
    // erase and cannot disturb the iteration, and an observer added meanwhile is not told in this
    // round.
    observers.swap(m_closeObservers);
    for (IDocumentCloseObserver* observer : observers)
        observer->OnDocumentClosing(this);
}

void CProjectDocument::CreateWorkingTaskSet(CGroupSpec& spec) { GetRecords().CreateWorkingTaskSet(spec); }

// ---- Broadcasts --------------------------------------------------------------------------------

void CProjectDocument::BroadcastUpdate(int hint, CProjectUpdateHint* hintObject)
{
    // The records' interface mode is always the normal one.
    if (hint == HINT_REBUILD_VIEW && m_viewManager.ActivateCurrentView(0) != 0) {
        TV_CHECK(false);
        return;
    }
    UpdateAllViews(nullptr, hint, hintObject);
}

void CProjectDocument::SelectTaskInViews(int taskValue, const std::vector<std::uint32_t>& taskIds)
{
    // The hint lives on the stack for this call only, so a view that needs the ids later has to
    // copy them.
    CProjectUpdateHint hint(HINT_SELECT_TASK, taskValue, -1);
    hint.m_ids.assign(taskIds.begin(), taskIds.end());
    UpdateAllViews(nullptr, HINT_SELECT_TASK, &hint);
}

void CProjectDocument::ExpandTaskInViews(int taskValue, int expand)
{
    CProjectUpdateHint hint(HINT_EXPAND_TASK, taskValue, -1);
    hint.m_result = expand;
    UpdateAllViews(nullptr, HINT_EXPAND_TASK, &hint);
}

void CProjectDocument::ShowViewContextCategory()
{
    // The network category is the fallback: kind 1 has no case of its own and ends here, as does
    // every kind not listed below.
    int category = ID_CONTEXT_FORMAT_NETWORK;
    switch (m_viewManager.m_currentViewKind) {
    case 0: category = ID_CONTEXT_FORMAT_WBS; break;
    case 2: category = ID_CONTEXT_FORMAT_SHEET; break;
    case 3: category = ID_CONTEXT_FORMAT_GANTT; break;
    case 4: category = ID_CONTEXT_FORMAT_SWIMLANE; break;
    case 5: category = ID_CONTEXT_FORMAT_KANBAN; break;
    default: break;
    }
    tvplatform::IUiServices& ui = Services().Ui();
    if (!ui.IsRibbonContextCategoryVisible(category))
        ui.ShowRibbonContextCategory(category);
}

void CProjectDocument::OnViewActivated()
{
    // The open edit is committed before RefreshPanes() refills the panes from the document; the
    // other way round they would show the text from before the edit.
    UpdateAllViews(nullptr, HINT_COMMIT_EDIT);
    RefreshPanes();
    ShowViewContextCategory();
    CheckLinkedResync();
}

// ---- Row and task helpers ----------------------------------------------------------------------

CBaseViewStyle* CProjectDocument::GetCurrentViewStyle() const
{
    return m_viewManager.GetViewStyle(m_viewManager.m_currentViewName, 0);
}

std::string CProjectDocument::GetTaskFieldTextByUid(TaskKey key, int field) const
{
    return GetRecords().TaskFieldTextByIndex(GetRecords().FindTaskIndexByUid(key), field, FIELD_FORMAT_PLAIN);
}

int CProjectDocument::GetRowStyleCategory(int row, int categoryKind) const
{
    const CTaskData* task = GetRecords().Rows().GetRowTask(row);
    // A row without a task falls back to category 0, so painting code can ask for any row without
    // testing it first.
    return task ? task->GetStyleCategory(categoryKind) : 0;
}

int CProjectDocument::FindFirstChildRow(int row) const
{
    const CProjectRecords& records = GetRecords();
    // Without working-set rows the argument is used as an index into the full task list, and the
    // answer is one too.
    if (!records.Rows().HasWorkingSetRows())
        return records.FindFirstChildTask(row);
    // The last row has nothing below it: with 10 rows, row 9 gives 9 + 1 >= 10 and so -1. The test
    // also keeps the level lookups below within the rows.
    if (row < 0 || row + 1 >= records.Rows().GetRowCount())
        return -1;
    // Only the row directly below can be the first child. Levels 2 then 3 give row + 1; 2 then 2,
    // or 2 then 1, give -1.
    return records.GetRowLevel(row + 1) == records.GetRowLevel(row) + 1 ? row + 1 : -1;
}

// ---- Undo, Redo and the status panes -------------------------------------------------------------

void CProjectDocument::OnEditUndo()
{
    m_actionManager.Undo();
    // The data differ from the saved ones unless exactly the saved actions are applied.
    if (!m_actionManager.IsAtSavedState())
        SetModifiedFlag(true);
}

void CProjectDocument::OnEditRedo()
{
    m_actionManager.Redo();
    if (!m_actionManager.IsAtSavedState())
        SetModifiedFlag(true);
}

void CProjectDocument::MarkSavedState()
{
    // The history's mark and the modified flag have to be set together. With only the flag
    // cleared, OnEditUndo() and OnEditRedo() would go on comparing with the older saved state and
    // could leave the flag clear although the data differ from the file.
    m_actionManager.MarkSaved();
    SetModifiedFlag(false);
}

void CProjectDocument::OnUpdateEditUndo(CCommandUpdate& update)
{
    std::string text;
    m_actionManager.GetUndoText(text);
    update.SetText(text);
    // The text is set whether or not the command is enabled; enabling needs both an action to undo
    // and a window that is not full screen.
    update.Enable(m_actionManager.CanUndo() && !Services().Ui().IsFullScreen());
}

void CProjectDocument::OnUpdateEditRedo(CCommandUpdate& update)
{
    std::string text;
    m_actionManager.GetRedoText(text);
    update.SetText(text);
    update.Enable(m_actionManager.CanRedo() && !Services().Ui().IsFullScreen());
}

void CProjectDocument::OnEditNavigatorLabel() { Services().Ui().EditNavigatorLabel(); }

void CProjectDocument::OnUpdateItemCount(CCommandUpdate& update)
{
    update.Enable();
    if (m_printPreview) {
        update.SetText(std::string());
        return;
    }
    // This hint is a question: the views write their answer into m_count and m_result. Both are
    // zeroed first so that the pane still has defined values when no view answers.
    CProjectUpdateHint hint(HINT_QUERY_ITEM_COUNT, -1, -1);
    hint.m_count = 0;
    hint.m_result = 0;
    UpdateAllViews(nullptr, HINT_QUERY_ITEM_COUNT, &hint);

    const CProjectRecords& records = GetRecords();
    // The total has to count the same things as the view: the rows of a working set when there are
    // some, else the linked plan's task count when it is above zero, else the whole task list.
    int total = records.TaskList().GetTaskCount();
    if (records.Rows().HasWorkingSetRows())
        total = records.Rows().GetRowCount();
    else if (records.FieldTexts().TextState().LinkedPlanTaskCount() > 0)
        total = records.FieldTexts().TextState().LinkedPlanTaskCount();
    // A nonzero m_result keeps the total as it is, for a view whose own count is to be compared
    // with the full number.
    if (hint.m_result == 0)
        --total; // the project summary task is not an item
    std::string text = std::to_string(hint.m_count) + (hint.m_count == 1 ? " Item" : " Items");
    // With 21 tasks, m_result 0 and 15 shown, the total is 20 and the text "15 Items (5 Hidden)".
    // A difference of zero or less adds nothing.
    if (total - hint.m_count > 0)
        text += " (" + std::to_string(total - hint.m_count) + " Hidden)";
    update.SetText(text);
}

void CProjectDocument::OnUpdateLinked(CCommandUpdate& update)
{
    update.Enable();
    update.SetText(FollowsDataSource() ? "LINKED" : "");
}

void CProjectDocument::OnUpdateCalc(CCommandUpdate& update)
{
    update.Enable();
    update.SetText(GetRecords().Settings().GetLinkedPlanChanged() ? "CALC" : "");
}

// ---- Panes and the linked data --------------------------------------------------------------------

void CProjectDocument::RefreshPanes() { Services().Ui().RefreshPanes(this); }

bool CProjectDocument::FollowsDataSource() const
{
    const CProjectRecords& records = GetRecords();
    // Without a data-source path the answer is false. With one, marking the task list as edited
    // detaches the project, unless it is linked to a plan, where the edited mark makes no
    // difference.
    return !records.Settings().GetDataSourcePath().empty() && (!records.TaskList().IsEdited() || records.IsLinkedToMsProject());
}

int CProjectDocument::CalculateIfNotLinked()
{
    // Leaving here touches neither the noted tasks nor the recorded count, since nothing was
    // calculated.
    if (FollowsDataSource())
        return 0;
    CProjectRecords& records = GetRecords();
    const int result = records.CalculateSchedule(0);
    // The full calculation saw every change: the next edit can carry it on.
    m_unscheduledTasks.clear();
    // Read after the calculation, so that a change the calculation itself makes to the count is
    // not later taken for an unseen edit.
    m_scheduledChangeCount = records.TaskList().ChangeCount();
    return result;
}

namespace {

// Beyond this many tasks noted without a reschedule the next one calculates in full.
constexpr std::size_t kMaxUnscheduledTasks = 4096;

} // namespace

bool CProjectDocument::ScheduleFollowsEdits() const
{
    // The count works as a version stamp: recorded at 40, a change from elsewhere makes it 41, the
    // two differ and the next reschedule is a full one. The recorded value starts with all bits
    // set, so a new document does not pass as already calculated.
    return m_scheduledChangeCount == GetRecords().TaskList().ChangeCount();
}

bool CProjectDocument::RescheduleAfterEdit(const std::vector<TaskKey>& edited, bool followed, bool full)
{
    if (FollowsDataSource())
        return false;
    // The carried-on calculation is right only if the noted tasks are the sole changes since the
    // last one. The full run needs no bookkeeping here because CalculateIfNotLinked() clears the
    // list and records the count itself.
    if (!followed || full) {
        CalculateIfNotLinked();
        return true;
    }
    CProjectRecords& records = GetRecords();
    // Tasks noted earlier go along with the new ones: with {5} noted and {7, 8} edited, the
    // scheduler gets {5, 7, 8}. A key may occur twice, as nothing here removes duplicates.
    m_unscheduledTasks.insert(m_unscheduledTasks.end(), edited.begin(), edited.end());
    records.CalculateScheduleAfterEdit(m_unscheduledTasks);
    m_unscheduledTasks.clear();
    m_scheduledChangeCount = records.TaskList().ChangeCount();
    return true;
}

void CProjectDocument::NoteEditWithoutReschedule(const std::vector<TaskKey>& edited, bool followed)
{
    // Dropping the list without recording the new count is deliberate: the count then lags behind
    // the edit, ScheduleFollowsEdits() answers false and the next reschedule runs in full. With
    // 4000 tasks noted, 96 more still fit, while 97 make 4097 and empty the list.
    if (!followed || m_unscheduledTasks.size() + edited.size() > kMaxUnscheduledTasks) {
        m_unscheduledTasks.clear();
        return;
    }
    m_unscheduledTasks.insert(m_unscheduledTasks.end(), edited.begin(), edited.end());
    // Recording the count declares this edit covered, which holds only because its tasks were
    // added to the list just before. Without that insertion the next incremental run would miss
    // them.
    m_scheduledChangeCount = GetRecords().TaskList().ChangeCount();
}

void CProjectDocument::ApplyProjectInfoChange(bool recalculate, bool recalculateToo, bool titlesChanged)
{
    CProjectRecords& records = GetRecords();
    const bool again = recalculate || recalculateToo;
    // A project linked to a plan would write its settings into the plan; no link exists yet.
    if (!records.IsLinkedToMsProject()) {
        // Marking the list as edited is what detaches an unlinked project: FollowsDataSource() is
        // false from here on.
        records.TaskList().MarkEdited();
        if (again) {
            records.CalculateSchedule(0);
            records.Rollups().RecalculateRollups();
        }
    }
    if (records.Settings().GetAutoRefresh() && records.Settings().GetLinkedPlanChanged()) {
        OnRefreshLinkedData();
    } else if (again) {
        // One hint at most is sent from these branches. The changed rows come before the titles,
        // so when both apply only HINT_ROWS_CHANGED goes out; a change of titles alone updates
        // just the project row.
        UpdateAllViews(nullptr, HINT_ROWS_CHANGED);
        Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    } else if (titlesChanged) {
        UpdateAllViews(nullptr, HINT_PROJECT_ROW_CHANGED);
        Services().Ui().SetStatusText(tvplatform::ReadyStatusText());
    }
}

// The plan steps of the next three run only for a project linked to a plan, which cannot be
// made yet.
void CProjectDocument::OnRefreshLinkedData() {}

void CProjectDocument::ReloadLinkedProject() {}

void CProjectDocument::CheckLinkedResync() {}

// ---- The command table ----------------------------------------------------------------------------

const CCommandTable<CProjectDocument>& CProjectDocument::Commands()
{
    using T = CCommandTable<CProjectDocument>;
    using D = CProjectDocument;
    // Built once at the first call and shared by all documents, which is why the entries hold
    // member functions and the document is passed in at each lookup. An entry names the id, the
    // update handler and the command handler; a status pane has no command handler, and an entry
    // with two ids covers a range. Menu and status-bar selectors of the same view have separate
    // ids but must keep the same handlers.
    static const T table = {
        {ID_EDIT_UNDO, T::Ask<&D::OnUpdateEditUndo>, T::Call<&D::OnEditUndo>},
        {ID_EDIT_REDO, T::Ask<&D::OnUpdateEditRedo>, T::Call<&D::OnEditRedo>},
        {ID_VIEW_ACTIVATED, nullptr, T::Call<&D::OnViewActivated>},
        {ID_EDIT_NAVIGATOR_LABEL, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnEditNavigatorLabel>},
        {ID_INDICATOR_ITEM_COUNT, T::Ask<&D::OnUpdateItemCount>, nullptr},
        {ID_INDICATOR_LINKED, T::Ask<&D::OnUpdateLinked>, nullptr},
        {ID_INDICATOR_CALC, T::Ask<&D::OnUpdateCalc>, nullptr},
        {ID_TOOLS_BASELINE, T::Ask<&D::OnUpdateToolsBaseline>, T::Call<&D::OnToolsBaseline>},
        {ID_TOOLS_RENUMBER, T::Ask<&D::OnUpdateRenumberTasks>, T::Call<&D::OnRenumberTasks>},
        // Outline, page and calendar commands; Calendars is enabled unless linked to a plan, as
        // Baseline is.
        {ID_FILE_PAGE_SETUP, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnFilePageSetup>},
        {ID_TOOLS_CALENDAR, T::Ask<&D::OnUpdateToolsBaseline>, T::Call<&D::OnToolsCalendar>},
        {ID_VIEW_SEL_WBS, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectWBS>},
        {ID_VIEW_SEL_ND, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectNetwork>},
        {ID_VIEW_SEL_KANBAN, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectKanban>},
        {ID_STATUS_WBS, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectWBS>},
        {ID_STATUS_ND, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectNetwork>},
        {ID_STATUS_KANBAN, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectKanban>},
        {ID_VIEW_SEL_SHEET, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectSheet>},
        {ID_VIEW_SEL_GANTT, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectGantt>},
        {ID_STATUS_SHEET, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectSheet>},
        {ID_STATUS_GANTT, T::Ask<&D::OnUpdateViewSelect>, T::Call<&D::OnViewSelectGantt>},
        {ID_VIEW_SEL_SWIMLANE, T::Disabled, T::Call<&D::OnViewSelectSwimLane>},
        {ID_STATUS_SWIMLANE, T::Disabled, T::Call<&D::OnViewSelectSwimLane>},
        // Filters, spelling and find.
        {ID_MORE_FILTERS, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnMoreFilters>},
        {ID_CLEAR_FILTER, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnClearFilter>},
        {ID_INDICATOR_FILTERED, T::Ask<&D::OnUpdateFiltered>, nullptr},
        {ID_SPELLING, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnSpelling>},
        {ID_SPELLING_OPTIONS, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnSpellingOptions>},
        {ID_SPELLING_FIELDS, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnSpellingFields>},
        {ID_FIND_NEXT, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnFindNext>},
        // Resources, custom fields, WBS codes, the data source and the linked plan.
        {ID_EDIT_RESOURCES, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnEditResources>},
        {ID_TOOLS_CUSTOMIZE_FIELDS, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnCustomizeFields>},
        {ID_TOOLS_WBS_CODES, T::Ask<&D::OnUpdateWbsCodes>, T::Call<&D::OnWbsCodes>},
        {ID_TOOLS_MSPROJECT_UNLINK, T::Ask<&D::OnUpdateUnlinkDataSource>, T::Call<&D::OnUnlinkDataSource>},
        {ID_CALCULATE_LINKED_PROJECT, T::Ask<&D::OnUpdateCalculateLinkedProject>,
         T::Call<&D::OnCalculateLinkedProject>},
        {ID_FILE_GOTO_PROJECT, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnGoToMsProject>},
        // Reserved: bound to an empty handler, the first two also enabled by an update handler.
        {ID_RESERVED_FIRST, ID_RESERVED_FIRST + 1, T::Ask<&D::OnUpdateEnabled>, T::Call<&D::OnReserved>},
        {ID_RESERVED_LAST, nullptr, T::Call<&D::OnReserved>},
    };
    return table;
}

bool CProjectDocument::OnCommand(int id)
{
    // False tells the caller that the table holds no handler for the id, so the command can be
    // offered elsewhere.
    return Commands().Run(*this, id);
}

bool CProjectDocument::OnUpdateCommand(CCommandUpdate& update)
{
    return Commands().Update(*this, update);
}
