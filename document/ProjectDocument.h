#pragma once

#include "document/ActionManager.h"
#include "document/CommandReceiver.h"
#include "document/CommandUpdate.h"
#include "document/DocumentCloseObserver.h"
#include "document/Document.h"
#include "document/ProjectRecordsOwner.h"
#include "document/ProjectUpdateHint.h"
#include "filters/FilterSpecificationManager.h"
#include "platform/CommandIds.h"
#include "platform/LockedFile.h"
#include "platform/UiServices.h"
#include "printing/PageInfo.h"
#include "printing/PrintStyleManager.h"
#include "schedule/SavedBaseline.h"
#include "viewstyles/ChartDocument.h"
#include "viewstyles/ViewManager.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CBaseViewStyle;
class CValueList;
class CFieldSet;
class CXMLOutputStream;
class IViewFrameHost;
class CEditMultipleTaskFieldAction;
class CGroupSpec;
struct SNetworkTaskPlace;
struct SNetworkMoveCells;
class CNetworkViewStyle;
template <class Receiver>
class CCommandTable;

// Fields whose change needs the schedule recalculated: link lists and the work, cost,
// duration, date, constraint and calendar fields (Start and Finish too while the project is
// linked to a plan, which the document asks separately).
bool IsScheduleField(int field);
bool HasScheduleField(const std::vector<std::uint16_t>& fields);
// The description of a code in a field's value list; empty without a list or an entry.
std::string ValueListDescription(const CValueList* list, const std::string& code);

// One open project: its records, views, filters, undo history and saved baselines, and the one
// place through which views, panes and dialogs change project data. Every change is an undo
// action handed to the action manager; every view learns of it through the broadcasts.
class CProjectDocument : private CProjectRecordsOwner, public CDocument, public CChartDocument, public ICommandReceiver
{
public:
    // A document given its owner's services (which outlive it); its records get them too. An
    // empty CProjectServices: never scheduled, showing and asking nothing, reading no profile.
    // The frame host (not owned, null for a document no frame shows) outlives the document; its
    // view manager shows the current view through it.
    explicit CProjectDocument(const CProjectServices& services, IViewFrameHost* frameHost = nullptr);
    ~CProjectDocument() override;

    // ---- The document object ---------------------------------------------------------------
    // What the document was given: the scheduler, the user interface, the profile.
    const CProjectServices& Services() const { return m_projectRecords.Services(); }
    CActionManager& GetActionManager() { return m_actionManager; }
    CViewManager& GetViewManager() { return m_viewManager; }
    CFilterSpecificationManager& GetFilterManager() { return m_filterManager; }
    // The records' working task set from the grouping.
    void CreateWorkingTaskSet(CGroupSpec& spec) override;
    // No menu of its own: the frame keeps its menu and the ribbon is the command surface.
    void* GetDefaultMenu() const { return nullptr; }

    // Broadcasts a hint to every view; for HINT_REBUILD_VIEW the view manager first makes the
    // frame show a view of the class the current view style needs, and when that replaced the
    // view, the new view builds itself and nothing is broadcast.
    void BroadcastUpdate(int hint, CProjectUpdateHint* hintObject = nullptr);
    // HINT_SELECT_TASK with the task value and a copy of the keys.
    void SelectTaskInViews(int taskValue, const std::vector<std::uint32_t>& taskIds);
    // HINT_EXPAND_TASK with the task value and the flag, copied unchanged into the result
    // (senders and views agree on its values).
    void ExpandTaskInViews(int taskValue, int expand);
    // Shows the ribbon's context category of the current view's kind unless it is visible.
    void ShowViewContextCategory();
    // Command 32860: a view became active.
    void OnViewActivated();

    // Windows that keep this document without owning it; each is told once, when the document
    // closes or is destroyed, and is then dropped. Adding one twice keeps one entry.
    void AddCloseObserver(IDocumentCloseObserver* observer);
    void RemoveCloseObserver(IDocumentCloseObserver* observer);

    // ---- Row and task helpers ------------------------------------------------------------------
    CBaseViewStyle* GetCurrentViewStyle() const;
    // The storage text of a field of the task with the unique ID.
    std::string GetTaskFieldTextByUid(TaskKey key, int field) const;
    // The style-category sub-key of the row's task under a style policy; 0 out of range.
    int GetRowStyleCategory(int row, int categoryKind) const;
    // With working-set rows: row + 1 when it is one level deeper, else -1; without: the first
    // child in the full task list.
    int FindFirstChildRow(int row) const;

    // ---- Commands and their update handlers ------------------------------------------------------
    // Runs the document's handler of a command; false when the document has none.
    bool OnCommand(int id) override;
    // Fills the record by the command's update handler (a command with a handler but no update
    // handler is enabled); false when the document has neither.
    bool OnUpdateCommand(CCommandUpdate& update) override;
    void OnEditUndo();
    void OnEditRedo();
    void OnUpdateEditUndo(CCommandUpdate& update);
    void OnUpdateEditRedo(CCommandUpdate& update);
    void OnEditNavigatorLabel();
    void OnUpdateItemCount(CCommandUpdate& update);
    void OnUpdateLinked(CCommandUpdate& update);
    void OnUpdateCalc(CCommandUpdate& update);
    void OnReserved() {}
    // After a successful native save, new or open: the applied actions are those of the file,
    // and the document is not modified.
    void MarkSavedState();
    void OnUpdateEnabled(CCommandUpdate& update) { update.Enable(); }

    // ---- Panes and the linked data (an unlinked project needs none of the linked steps) -----
    // The Views, Task Navigator and Task Notes panes refill from the document.
    void RefreshPanes();
    // Whether the project follows its data source: it has one, and its detached flag is clear
    // or it is linked to a plan.
    bool FollowsDataSource() const;
    // The scheduler's run unless the project follows its data source; 0 when it did not run.
    int CalculateIfNotLinked();
    // Whether the scheduler's last calculation of this document saw every change of the project
    // but those of the document's own field edits it notes (taken before an edit's stores).
    bool ScheduleFollowsEdits() const;
    // The reschedule after the document's own field or outline edit: `edited` names every task
    // whose values the edit's stores changed or that it inserted, `followed` is
    // ScheduleFollowsEdits() before those stores. The
    // scheduler carries its last calculation on from those tasks (and those of earlier edits that
    // needed no reschedule) when nothing else changed the project, and calculates in full
    // otherwise, and when `full` asks for it (the project summary task's own values are the
    // project's). False when it did not run (the project follows its data source).
    bool RescheduleAfterEdit(const std::vector<TaskKey>& edited, bool followed, bool full);
    // After a field edit that needs no reschedule: its tasks are re-read by the next reschedule.
    void NoteEditWithoutReschedule(const std::vector<TaskKey>& edited, bool followed);
    // After project information was applied: detach, recalculate when asked, tell the views.
    void ApplyProjectInfoChange(bool recalculate, bool recalculateToo, bool titlesChanged);
    void OnRefreshLinkedData();
    void ReloadLinkedProject();
    void CheckLinkedResync();

    // ---- Inserting and linking tasks (ProjectDocumentInsert.cpp, ProjectDocumentLink.cpp) --------
    // Each insertion is one undo action (the history is emptied afterwards while the project is
    // linked to a plan); each answers whether a task was inserted. Refused insertions beep.
    // One new task beside the reference task (an InsertPosition mode), after the predecessor
    // when one is given (0 none). A task shown in a grouped working set goes into the group of
    // its row with the group's values: mode 4 only into an empty group, or, in an outline by one
    // code field, before the first task of a group row or (on a plain task's row) giving that
    // task the code of a first child; the project row refuses.
    bool InsertTask(TaskKey referenceKey, int mode, TaskKey predecessorKey);
    // One new task with initial values (field ids and storage texts, the same number) beside
    // the reference task; the new ID is the previous task's plus idOffset plus 1, the following
    // IDs grow by idShift. With generated WBS codes (and no data source followed) a given WBS
    // value is dropped. noCommit: the caller has sent HINT_COMMIT_EDIT.
    bool InsertInitialisedTask(TaskKey referenceKey, int mode, TaskKey predecessorKey, int idOffset, int idShift,
                               std::vector<std::uint16_t> fields, std::vector<std::string> values, bool noCommit);
    // The same beside the task of the active view's current row (asked with
    // HINT_QUERY_CURRENT_TASK), a WBS value kept; nothing without a current row.
    bool InsertInitialisedTaskAtCurrentRow(int mode, TaskKey predecessorKey, const std::vector<std::uint16_t>& fields,
                                           const std::vector<std::string>& values);
    // A task beside the place's reference task, put into the place's cell of its network chart.
    bool InsertNetworkTask(const SNetworkTaskPlace& place, const std::vector<std::uint16_t>& fields,
                           const std::vector<std::string>& values);
    // One new task with the caller's initial values next to (mode 1, 2), above (3) or under (4)
    // the task of a row. In a grouped working set it lands in the group aimed at with that
    // group's values, making a new group (its header row recorded in groupSpec) where the
    // place needs one; those insertions cannot be undone and empty the history. The ID offset
    // as for InsertInitialisedTask, the following IDs growing by idOffset + 1 within groups.
    // With a network place every insertion goes into that chart's cell.
    void InsertTaskRelative(TaskKey referenceKey, int mode, int idOffset, CGroupSpec& groupSpec,
                            const std::vector<std::uint16_t>& fields, const std::vector<std::string>& values,
                            TaskKey predecessorKey, const SNetworkTaskPlace* network);
    // The Link commands over the selected tasks (in selection order) as one undo step editing
    // their link lists: mode 0 links each task after the one before it, 1 removes the links
    // among them, 2 makes the active task follow every other, 3 makes every other follow the
    // active task. Links already there are not added again; nothing changed, no step.
    void LinkTasks(const std::vector<TaskKey>& taskKeys, TaskKey activeKey, int mode);

    // ---- Deleting, moving, copying, pasting and renumbering tasks (ProjectDocumentSequence.cpp) ----
    // Deletes (kind 0), cuts (2) or drags away (1) the tasks at the full-list indexes, each with
    // its subtree or alone (its subtasks move up a level), as one undo action. The IDs of the
    // ID gaps move the following IDs down by one first; the task sheet's cells (PackSheetCell)
    // are selected again after the change and after undoing it. Indexes that name no task are
    // left out; false when none is left and no ID gap is given (gaps alone are a step of their
    // own: the blank rows close up).
    bool DeleteTasks(const std::vector<int>& taskIndexes, bool withSubtrees, int kind,
                     const std::vector<std::int32_t>* idGaps, const std::vector<std::uint64_t>* cells);
    // Moves or copies the tasks shown at the rows beside the task of the target row (an
    // InsertPosition mode), as one undo action; false when the target or every row names no task.
    bool MoveTasks(int targetRow, int mode, const std::vector<int>& rows, bool copy);
    // Boxes dragged in the chart of the network style (a network chart or a Kanban board) to
    // the cells after of `cells` (a board: to its card order after), the outline unchanged, with
    // the field values the drop implies, as one undo action. The cells before, the lock and the
    // card order are read from the style here. False when no task is given.
    bool MoveNetworkTasks(const CNetworkViewStyle& style, std::vector<TaskKey> tasks, SNetworkMoveCells cells);
    // Boxes dragged so that their tasks move or are copied in the outline beside the target task
    // (mode 2 after it, 4 as its subtasks); the dragged tasks' boxes (their copies') then go to
    // the cells after (a board: a move's card order after when given, else before the entry at
    // cells.kanbanInsert of its order) with the field values the drop implies, as one undo action. False when the target or every task to
    // place names no task of the outline, or when a task would go beside the project summary task.
    bool CopyNetworkTasks(int mode, TaskKey target, const CNetworkViewStyle& style, std::vector<TaskKey> tasksToPlace,
                          bool copy, std::vector<TaskKey> dragged, SNetworkMoveCells cells);
    // Pastes task text beside the task of the target row (the project row: as its first
    // subtasks), as one undo action; in a grouped view the pasted tasks take the group's values.
    // The two options go to the records' paste. False, with nothing added, for a text that is no
    // task text, a group row or a target without a task, or an empty summary group.
    bool PasteTasks(const std::string& text, int mode, int targetRow, int idOffset, int neutralFormats);
    // The paste inside a linked plan; 0: the project is not linked to one.
    int PasteLinkedTasks(int mode, int targetRow);
    // Renumber (32825): the children of every summary task in Start order, IDs by place.
    void OnRenumberTasks();
    void OnUpdateRenumberTasks(CCommandUpdate& update);

    // ---- Rows of a grouped working set (ProjectDocumentWorkingSet.cpp) ------------------------
    // Moves rows within the working set as one undo action (the view's manual sequence); rows
    // that change group take the new group's field values in the same step. Always true.
    bool MoveWorkingTasks(int mode, const std::vector<int>& rows, int targetRow);
    // Copies the tasks of the rows to another place of the working set, each copy with the
    // target group's values; not undoable: the history is emptied once every check passed.
    // False when a check fails (the history kept) or a copy is refused (the copies made stay).
    bool CopyWorkingTasks(int targetRow, int mode, const std::vector<int>& rows);
    // Appends the field changes (task, field, current text, new text) that moving the rows into
    // the group of targetRow implies in a working set grouped by a resource field; false, with
    // nothing appended, for any other working set.
    bool CollectGroupMoveChanges(const std::vector<int>& rows, int targetRow, std::vector<TaskKey>& taskKeys,
                                 std::vector<std::uint16_t>& fieldIds, std::vector<std::string>& oldTexts,
                                 std::vector<std::string>& newTexts);

    // ---- Task-field edits (ProjectDocumentFieldEdits.cpp) ----------------------------------------
    // One field of one row as typed; headerForm tells how a group-header row shows its text
    // (0 code, 1 description, 2 "code - description", 3 "description [code]"). False when
    // refused, true when applied or when it changed nothing.
    bool EditTaskField(int row, int field, const std::string& text, int headerForm);
    // Empties a set of cells (rows and fields parallel) in one "Clear Cells" action; ids, when
    // given, are the task sheet's cells to select again.
    void ClearCells(const std::vector<std::uint64_t>* ids, const std::vector<int>& rows,
                    const std::vector<int>& fields);
    void CollectClearedCellChanges(CEditMultipleTaskFieldAction& action, const std::vector<int>& rows,
                                   const std::vector<int>& fields);
    // The texts of the first (edge 0) or last (edge 1) row for the fields.
    void GetEdgeRowFieldTexts(int edge, const std::vector<int>& rows, const std::vector<int>& fields,
                              std::vector<std::string>& texts);
    // Adds the changes of pasting one row of values; false only when the user cancels.
    bool PasteRowValues(CEditMultipleTaskFieldAction& action, int row, const std::vector<int>& fields,
                        const std::vector<std::string>& texts, bool& askOnError);
    // Adds the changes of filling the rows from the first (direction 0) or last (1); the
    // number of rows.
    int FillCells(CEditMultipleTaskFieldAction& action, const std::vector<int>& rows, const std::vector<int>& fields,
                  int direction);
    // Several fields of several tasks through one several-task action (the Value List dialog).
    void SetTaskFieldTexts(const std::vector<TaskKey>& keys, const std::vector<std::uint16_t>& fields,
                           const std::vector<std::string>& texts);
    // What the field actions call from Do and Undo.
    void ApplyTaskFieldChange(TaskKey key, int field, const std::string& text);
    void ApplyTaskFieldChanges(const std::vector<std::string>& texts, TaskKey key,
                               const std::vector<std::uint16_t>& fields);
    void ApplyFieldChangesToTasks(const std::vector<TaskKey>& keys, const std::vector<std::uint16_t>& fields,
                                  const std::vector<std::string>& texts, const std::vector<std::uint32_t>& ids);
    // Stores the values without hints or recalculation; true when one was stored.
    bool ApplyFieldChangeList(const std::vector<TaskKey>& keys, const std::vector<std::uint16_t>& fields,
                              const std::vector<std::string>& texts);
    // The storage text of a field at a row.
    std::string GetRowFieldStorageText(int row, int field) const;

    // ---- View switching (ProjectDocumentViews.cpp) -------------------------------------------
    // Makes the named view current as one undoable step; a name no view has falls back as the
    // view manager's lookup does. Nothing when it already is the current view.
    void SwitchViewWithUndo(const std::string& viewName, int commitFirst);
    // Makes the style current: commits a running edit first when asked, shows a view of the
    // class the style needs in the frame, or lets the existing view rebuild from the style.
    void SwitchToView(CBaseViewStyle* viewStyle, int commitFirst);
    // Reads a view file as a new view and makes it current through an undoable switch (the read
    // itself stays). False, every view as it was, when the file holds no readable view.
    bool MergeViewFile(const std::string& path);
    // Appends the layout of a page-layout file to the document's layouts (modifying the
    // document). False, the layouts as they were, when the file holds no readable layout;
    // m_pageLayouts.GetLoadError() then says why.
    bool MergePageLayoutFile(const std::string& path);
    // The selectors of the last used task sheet and Gantt chart; enabled unless full screen.
    void OnViewSelectWBS();
    void OnViewSelectNetwork();
    void OnViewSelectKanban();
    void OnViewSelectSheet();
    void OnViewSelectGantt();
    void OnUpdateViewSelect(CCommandUpdate& update);
    // The swim-lane selector is bound to switching but always disabled.
    void OnViewSelectSwimLane();
    void OnUpdateDisabled(CCommandUpdate& update) { update.Enable(false); }

    // ---- Baseline (ProjectDocumentBaseline.cpp) ---------------------------------------------
    void OnToolsBaseline();
    // Enabled unless the project is linked to a plan.
    void OnUpdateToolsBaseline(CCommandUpdate& update);

    // ---- Outline, page and calendar commands (ProjectDocumentOutline.cpp) ---------------------
    // Page Setup (57605): open edits end, the sheet runs; its settings changed either way.
    void OnFilePageSetup();
    // Calendars (32972): the calendar edited last, or the project calendar.
    void OnToolsCalendar();
    // The Modify Calendar dialog for the calendar of that name, its OK one undo step.
    void EditCalendar(const std::string& name);
    // Indents or outdents the tasks of the rows (0, and rows that name no task, skipped) as one
    // undo step; a row that cannot move is left out, and nothing happens when none is left.
    // `selection` (may be null): the sheet cells that Do and Undo select again.
    void IndentOutdentTasks(const std::vector<int>& rows, bool indent, const std::vector<std::uint64_t>* selection);
    // What the indent action runs: the tasks move, the schedule follows, the views are told
    // which tasks changed. One count per task (CProjectRecords::IndentOutdentTasks).
    void ApplyIndentOutdent(const std::vector<TaskKey>& keys, bool indent, const std::vector<std::uint32_t>& counts);
    // A page header or footer line with the document's path for the file-name fields.
    std::string ExpandPageText(const CFieldSet& fields, int page, int pageCount, int firstPageNumber) const;

    // ---- Members ------------------------------------------------------------------------------
    int m_printPreview = 0;     // a view shows its print preview: the item-count pane stays empty
    int m_modalBusy = 0;        // the Organizer is open, or the linked plan is being reloaded
    int m_resyncPending = 0;    // check the link to the plan when a view next becomes active
    int m_keepSelection = 0;    // handed to the next reload of the linked plan
    int m_fileFlow = 0;         // used by opening and saving
    int m_reloadRequested = 0;  // the linked plan was opened again; never set while nothing is linked

private:
    // The document's commands with their update handlers.
    static const CCommandTable<CProjectDocument>& Commands();
    bool IsTaskScheduleField(int field) const;
    // The task count that notices an edit changing the number of tasks.
    int CountTasksForEdit() const;
    // Whether a cell is left alone by clearing, pasting and filling.
    bool IsSkippedCell(int row, int field) const;
    // Adds the (propagated) changes of typing text into the row's field where they change it.
    void AddPropagatedChanges(CEditMultipleTaskFieldAction& action, int row, int field, const std::string& text);
    bool EditGroupHeader(int row, int field, int groupField, const std::string& text, int headerForm);
    // The hint chosen for a stored field; 0 for none yet.
    int HintForField(int field, int hint) const;
    // Inserting tasks: the action added (the history emptied while linked to a plan); whether
    // the task count changed.
    bool AddInsertAction(std::unique_ptr<CAction> action);
    // InsertTask for a task shown at a row of a grouped working set.
    bool InsertTaskIntoGroup(int row, int mode);
    // The insertion of InsertTaskRelative with its values, into a network cell when one is given.
    bool InsertBesideRow(const SNetworkTaskPlace* network, TaskKey reference, int mode, TaskKey predecessor,
                         int idOffset, std::vector<std::uint16_t> fields, std::vector<std::string> values,
                         bool noCommit);
    // The plain task of a row of a code outline becomes a code group holding a new task in its
    // place; the task's name (unless the default one) describes the new code.
    void ReplaceTaskByCodeGroup(int row, int field, int idOffset, CGroupSpec& groupSpec);

    // Tells the close observers and forgets them.
    void NotifyCloseObservers();

    CActionManager m_actionManager;
    // The task list's change count after the last reschedule through RescheduleAfterEdit (or
    // after a noted edit), and the tasks the document's edits changed since without one.
    std::uint64_t m_scheduledChangeCount = ~std::uint64_t{0};
    std::vector<TaskKey> m_unscheduledTasks;
    CViewManager m_viewManager;
    std::vector<IDocumentCloseObserver*> m_closeObservers;
    CFilterSpecificationManager m_filterManager;

public:
    int m_dragSource = 0;       // a drag of tasks started in one of the document's views
    SavedBaseline m_rollupBaseline;
    SavedBaseline m_fullBaseline;

    // ---- Files (ProjectDocumentFile.cpp) ---------------------------------------------------------
    // A new empty project with the libraries loaded.
    bool OnNewDocument();
    // Opens a native document, or imports the file as a data source.
    bool OnOpenDocument(const std::string& path);
    // Asks to save changes before the document closes; false when it must stay open.
    bool SaveModified();
    // Save and Save As (replace set) or a copy, in the format the Save As dialog chooses.
    bool DoSave(const std::string& path, bool replace) override;
    bool OnSaveDocument(const std::string& path) override;
    void OnCloseDocument();
    void DeleteContents();
    // Path and title after opening or saving; the path joins the recent-file list when asked.
    void SetPathName(const std::string& path) override { SetPathName(path, true); }
    void SetPathName(const std::string& path, bool addToRecentList);
    // Reads a native document into the emptied document; on success the file stays open as
    // the lock, unless it could only be opened for reading. On failure GetReadError tells why.
    // A file whose first element is not "project" is left at that element: no native document.
    bool ReadProjectFile(const std::string& path);
    // Why the last ReadProjectFile refused its file: the reader's line, column and error, or
    // what the well-formed file lacks; empty after a successful read, and after a file that
    // could not be opened (the read reported that itself).
    const std::string& GetReadError() const { return m_readError; }
    // Whether the path has the extension of the program's own documents (".tvs", and ".rvw" of
    // the network-chart program, in any case).
    static bool IsNativeDocumentPath(const std::string& path);
    // A file of the native extension that the native reader refused is damaged, not a file of
    // another format: shows "'<name>' is not a Torvanel project file." with the reason (unless
    // the read reported the failure) and answers true; false (nothing shown) for any other path.
    bool RefuseDamagedNativeFile(const std::string& path);
    // Writes the native document and takes the lock on it. The previous file stays locked, and
    // stays as it was, until the new content is in place.
    bool WriteProjectFile(const std::string& path, bool linked, bool chosenNative);
    // The declaration line and the element "project".
    void WriteProjectElement(CXMLOutputStream& stream, bool linked, bool chosenNative);
    // The Save As dialog: name in (proposed) and out (chosen path), the dialog's title string,
    // the chosen format (0 native, 1 Microsoft Project XML, 2 MPX).
    bool PromptSaveFileName(std::string& name, int titleId, int& format, const std::string& folder);
    bool ExportMpxFile(const std::string& path, int version, int language, int option);
    bool BrowseForDataFile(std::string& path);
    bool FindDataFileBesideDocument(std::string& dataSourcePath, const std::string& documentPath);
    // Nothing to fetch while the project is not linked to a plan.
    void FetchUsedFieldsFromPlan() {}
    bool IsLinked() const { return FollowsDataSource(); }
    // Copies (copyOnly) or cuts a task with its subtree inside the linked plan, whose link then
    // offers the tasks as "MPDB"; 0 when the project has no live link to a plan, and the view
    // goes on with its own clipboard.
    int CutCopyLinkedTasks(int taskIndex, bool copyOnly);
    // Whether the document holds its file open as the lock.
    bool IsLocked() const { return m_lockFile.IsOpen(); }
    // The exchanges that land with their own work: each fails with a log line for now.
    virtual bool ImportProjectFile(const std::string& path, const std::string& versionText, bool link);
    virtual bool SaveAsMSProjectXml(const std::string& path);

    int m_readingState = 0;     // the "project" element while a document is read (CProjectFileReader)
    std::string m_readError;    // why the last native read failed
    int m_nativeFile = 0;       // the path names a native document read or written as such
    tvplatform::LockedFile m_lockFile; // the document file held open while the document is open
    std::string m_webTemplate, m_webFolder, m_webBaseName;
    std::unique_ptr<SavedBaseline> m_currentBaseline; // from a "baseline" element with id "current"
    CPrintStyleManager m_pageLayouts;
    CPageInfo m_pageInfo;

private:
    // Loads the data source a document names (step 3.3 of opening); false fails the open.
    bool LoadLinkedData(const std::string& documentPath, bool& modified);
    // Follows a data-source path that the document named only after the safe-following checks.
    bool TryDataSource(const std::string& documentPath, const std::string& path,
                       const tvplatform::DocumentOpenState& state);
    void ReleaseLock() { m_lockFile.Close(); }

public:
    // ---- Default libraries (ProjectDocumentLibraries.cpp) ---------------------------------------
    // Loads the view library and chooses the current view (forNewDocument: the new-document
    // form).
    void CreateDefaultViews(bool forNewDocument);
    void CreateDefaultPageLayouts();
    void CreateDefaultFilters();
    // Gives the current view the named page layout; the changed flag only when it differs.
    void SetViewPageLayoutName(const char* layoutName);

    // ---- Find, filter and spelling commands (ProjectDocumentFind.cpp) ---------------------------
    // Filter Tasks: the filter-choosing dialog; when it may have changed the shown tasks, the
    // views recalculate and clear their selection.
    void OnMoreFilters();
    // Shows every task again and tells the views so, also when no filter was in force.
    void OnClearFilter();
    // The filter pane: "FILTERED" while a filter hides tasks, else empty.
    void OnUpdateFiltered(CCommandUpdate& update);
    void OnSpelling();
    void OnSpellingOptions();
    // The fields the spelling check covers, chosen from the spell-checkable fields.
    void OnSpellingFields();
    // Searches on from the active view's current row, or asks for the Find dialog when the
    // frame has no find text yet.
    void OnFindNext();
    // Searches the rows the active view shows for the frame's find text, from the row after the
    // current one round to the current row itself, and selects the first task holding it; says
    // so when no row does.
    void FindTextInTasks();
    // Whether the text holds the search text (already lower-cased when matchCase is off); with
    // wholeWord, some occurrence must stand between word boundaries.
    static bool ContainsFindText(const std::string& text, const std::string& searchText, bool matchCase,
                                 bool wholeWord);

    // ---- Task information, resources, WBS codes, linked data (ProjectDocumentCommands.cpp) --------
    // The Task Information sheet for the task at a row (a task index when the view shows no
    // working-set rows); a group row opens its code definition instead.
    void ShowTaskInformation(int row, int firstPage);
    // The sheet for several tasks (at least one key).
    void ShowTaskInformationForTasks(const std::vector<TaskKey>& taskKeys);
    // The code definition of a summary row of a view grouped by a code field; 0 when nothing
    // was shown.
    int ShowCodeDefinition(int row);
    void OnEditResources();
    void OnCustomizeFields();
    void OnWbsCodes();
    // Enabled unless the project is linked to a plan or the plan keeps WBS codes of its own.
    void OnUpdateWbsCodes(CCommandUpdate& update);
    // Drops the link to the data source after the user agreed.
    void OnUnlinkDataSource();
    // Enabled while the project follows its data source and holds at most one subproject; the
    // text names the data file.
    void OnUpdateUnlinkDataSource(CCommandUpdate& update);
    // Calculate Project: the calculation of a linked plan; enabled while the records ask for it.
    void OnCalculateLinkedProject();
    void OnUpdateCalculateLinkedProject(CCommandUpdate& update);
    // The program was activated again: a linked project checks its plan at the next view
    // activation (forced, or for plans below 2000 tasks).
    void MarkLinkedResyncPending(bool force);
    void SetStatusReady();

    // ---- Go to the planning program (ProjectDocumentMsProject.cpp) ------------------------------
    void OnGoToMsProject();
    // Transfers the project into a new plan of the planning program; false when nothing was
    // transferred.
    bool SendProjectToMsProject(const std::string& planPath, const std::string& versionText);
    // Carries a saved baseline over to new task keys: the key at each position of oldKeys that
    // the baseline holds becomes the key at the same position of newKeys; other entries go.
    static void RemapBaselineKeys(SavedBaseline& baseline, const std::vector<TaskKey>& oldKeys,
                                  const std::vector<TaskKey>& newKeys);
};
