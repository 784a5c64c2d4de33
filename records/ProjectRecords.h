#pragma once

#include "fielddefs/GroupSpec.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/TaskKey.h"
#include "structure/DependencyLinks.h"
#include "structure/Subproject.h"
#include "structure/ValueListSet.h"
#include "records/ProjectDefaults.h"
#include "records/ProjectEditPropagation.h"
#include "records/ProjectFieldTexts.h"
#include "records/ProjectRollups.h"
#include "records/ProjectServices.h"
#include "records/ProjectWbsCodes.h"
#include "records/TaskData.h"
#include "records/TaskLineFile.h"
#include "values/ValueTypes.h"
#include "calendars/DefaultCalendarSet.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class CFieldSet;
class CFilterSpecificationManager;
class CGroupSpec;
struct TaskRowsTextRequest;

// The project in memory, one per open document. Its settings (options, properties, formatters),
// schedule status, field titles (aliases and category titles), task list and outline, outline
// state, calendars, task-line file and subprojects are parts it owns, each a class with its own
// data (CProjectParts: Settings(), Status(), FieldTitles(), TaskList(), OutlineState(),
// Calendars(), TaskLines(), Subprojects()); so are the working set's data (WorkingSet(): the
// rows, the grouping), the dependency links (Links()), the resources (Resources()) and the value
// lists (ValueLists()), held by CProjectRows and CProjectListParts. The rest is still built in
// layers, each a base class with its own header, lowest first: CProjectRows (the rows of the
// working task set), CProjectListParts, CProjectFields (typed field access), CProjectFieldTexts
// (field and link texts, field rules); every member keeps its name on the records. What an
// edit of one field brings with it (CProjectEditPropagation), the roll-ups of summary tasks and
// group rows (Rollups()) and the outline numbers and generated WBS codes (WbsCodes()) are parts
// that read the layers below. The records add what joins the layers: text setters, field
// choices, row edits and group values, building the working set, code values, inserting,
// deleting, moving and pasting tasks, tasks as text, the schedule and filter hits.
class CProjectRecords : public CProjectFieldTexts
{
public:
    // A project given its owner's services, which outlive it (an empty CProjectServices: never
    // scheduled, showing and asking nothing, reading no profile).
    explicit CProjectRecords(const CProjectServices& services);
    virtual ~CProjectRecords();
    CProjectRecords(const CProjectRecords&) = delete;
    CProjectRecords& operator=(const CProjectRecords&) = delete;

    // ---- Lifetime and options (ProjectRecords.cpp) ------------------------------------------
    // Resets the project to a new one with only the project summary task and reads the
    // new-project options from the settings.
    void InitNewProject();
    // Empties the project: the task-line file, the task records with their lists, the
    // dependencies, subprojects, calendars and the value lists other than the code fields'.
    void ResetContents();
    // Takes over the project another records object holds (a finished import): its settings,
    // status, titles, tasks, outline state, calendars, task-line state, subprojects, links,
    // resources and value lists; the working set is emptied and the grouping definition and
    // view state stay. The other object keeps this project's former contents.
    void TakeOverProject(CProjectRecords& other);
    // The part of a project that survives emptying it for an import (settings, status, titles,
    // the code fields' value lists), copied from another records object before it is emptied.
    void CopyKeptState(const CProjectRecords& other);
    // Replaces the outline by the records in the given order (each one of the pool's) and drops
    // the key index: an import restructuring its list of records.
    void SetOutlineOrder(std::vector<CTaskData*> outline);
    // Drops the key index after task keys were changed in place.
    void TaskKeysChanged() { TaskList().ForgetKeyIndex(); }
    // Each stores its value; a change marks a linked plan's data as changed since the fetch
    // (dates differing in status or by more than half a second).
    void SetProjectStart(const DateValue& date);
    void SetProjectFinish(const DateValue& date);
    void SetScheduleFromStart(int flag);
    void SetProjectTitle(const std::string& text);
    int OnLocaleChange();
    std::uint32_t GetRowFilterFlags(int row) const;

    // ---- Task records (ProjectRecords.cpp; the task list in CProjectTaskList) ----------------
    void DeleteAllTaskData();

    // ---- Text setters (ProjectRecordsFieldParse.cpp; resource fields in CProjectFieldTexts) --
    // 1 a new value (stored when apply is set), -1 the value the task has, 0 refused.
    int SetTaskFieldFromText(int index, int field, const std::string& text, bool apply);
    int ApplyTextToTextField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToFlagField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToDateField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToDurationField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToCostField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToIntegerField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToNumberField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToEnumField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToPercentField(int index, int field, const std::string& text, bool apply);
    int ApplyTextToWorkField(int index, int field, const std::string& text, bool apply);

    // ---- Edits of tasks not yet inserted (ProjectRecordsTitles.cpp) --------------------------
    // The (field, text) changes that editing a field of a task not yet inserted would bring:
    // a new task with its default fields, dated from the project start (or back from the
    // project finish) on the first library calendar.
    void ComputeNewTaskDates(int field, const std::string& text, std::vector<std::uint16_t>& fields,
                             std::vector<std::string>& texts);

    // ---- Row edits (ProjectRecordsRowEdits.cpp) ----------------------------------------------
    // Positions as InsertPosition: 2 after the row's block, 3 above the row (group rows only; the
    // row goes one level deeper), 4 first child; any other before the row. Each sets the rows'
    // manual-sequence flag.
    // Rows for the keys that name tasks, all at the level of the place.
    void InsertRowsInWorkingSet(int position, int row, const std::vector<TaskKey>& keys);
    // Rows for the tasks of minKey's subproject whose keys are at least minKey, in outline order.
    void InsertTasksFromUid(TaskKey minKey, int row, int position);
    // A group row for the next code of the one code field grouped by (else 244 with the
    // assertion line); a group row with a text for a field. The grouping remembers the set's rows.
    TaskKey InsertCodeGroupRow(int row, int position, CGroupSpec& groupSpec);
    TaskKey InsertGroupHeaderRow(int row, int position, CGroupSpec& groupSpec, int field, const std::string& text);
    // Moves the blocks of the rows (a row and the deeper rows after it) to the place, in list order.
    void MoveRowsInWorkingSet(const std::vector<int>& rows, int position, int targetRow);
    // Appends each row's full-list task index once (-1 for group rows) and the duplicate rows.
    void SplitRowsIntoGroupAndTaskRows(const std::vector<int>& rows, std::vector<int>& taskIndexes,
                                       std::vector<int>& extraRows) const;
    // The rows of the rows' blocks, summaries apart; nothing without working-set rows.
    void CollectSubtreeRows(const std::vector<int>& rows, std::vector<int>& otherRows,
                            std::vector<int>& summaryRows) const;
    // Drops group rows left without rows beneath them and rows of hidden tasks (the outline
    // state's hidden list).
    void RemoveEmptyGroupRows();

    // ---- Group values (ProjectRecordsGroupValues.cpp) ----------------------------------------
    // Stores a grouping value on a group record: text, flag or resource-list fields only.
    void SetGroupRowField(int field, CTaskData* groupRecord, const std::string& value);
    // The values of one field of a record: one display text; resource-list fields are listed
    // with the resource list.
    void GetFieldValueList(int field, const CTaskData* record, std::vector<std::string>& values) const;
    // The text by which a grouping definition remembers a group row.
    std::string GetGroupKeyText(int field, const CTaskData* record) const;
    // The grouping values a row gives a task put into its group; field 282 stands for the
    // resource assignment.
    void GetRowGroupValues(int row, std::vector<std::uint16_t>& fields, std::vector<std::string>& texts,
                           bool forceResource) const;
    // A code field's text of a task; an empty WBS code of generated codes is the outline
    // number. index is the task's full-list index, -1 to look it up.
    std::string GetTaskCodeText(const CTaskData* task, int field, int index) const;
    // Replaces the grouping's remembered duplicate and group rows by those of the set.
    void SaveGroupRowsToGroupSpec(CGroupSpec& spec) const;

    // ---- Building the working task set (ProjectRecordsWorkingSetBuild.cpp) -------------------
    // Builds the rows from the grouping: sorted, grouped, the remembered dummy keys given back,
    // the manual sequence applied and filtered rows dropped. The grouping's remembered rows are
    // rewritten. Mode none (or an outline by generated WBS codes) leaves the set empty.
    void CreateWorkingTaskSet(CGroupSpec& spec);
    // The full list without the project summary task, in outline order for the ID sort alone,
    // else sorted by the three keys.
    void PreSortTasks(std::vector<CTaskData*>& tasks, int field1, bool descending1, int field2, bool descending2,
                      int field3, bool descending3) const;
    // Rows under the values of one hierarchical code field; counter hands out the dummy keys.
    void BuildCodeFieldOutline(const std::vector<CTaskData*>& sorted, int field, const std::string& blankLabel,
                               bool showEmpty, int& counter, int flagField);
    // Rows under up to ten grouping levels; without show-empty only the groups some task
    // falls in are made.
    void BuildMultiFieldGrouping(const std::vector<CTaskData*>& sorted, const std::vector<std::uint16_t>& fields,
                                 const std::vector<std::uint16_t>& orders, const std::vector<std::string>& blankLabels,
                                 bool showEmpty, int& counter, int flagField);
    // Applies the user's order of row keys over the built rows (ProjectRecordsWorkingSetRestore.cpp).
    void RestoreManualSequence(const std::vector<std::uint32_t>& sequence);
    // Drops the rows of filtered-out tasks (with their subtrees), then the groups left empty.
    void RemoveFilteredRows();

    // ---- Tasks as text (ProjectRecordsTaskText.cpp) -------------------------------------------
    // Writes the heading line (when asked) and one line per row, cells quoted where they hold a
    // quote, the separator or a line break; true.
    bool FormatTaskRowsAsText(const TaskRowsTextRequest& request) const;
    // Rows of the working set (when asked and it has rows) or of the full list as a tab-delimited
    // file: the row list, else rows 0 or 1 to the last; false when the file cannot be created.
    bool WriteTabDelimitedFile(bool useWorkingSet, const std::string& path, const CFieldSet& fields,
                               const std::vector<std::int32_t>& rowList, bool includeSummaryRow, bool heading,
                               bool typeMarkers, bool zeroResourceCosts, bool projectColumns, bool blankOutlineWBS,
                               int projectDateFormat, int maximumCellLength, bool outlineIndent) const;
    // Each selected task with its subtasks as a block (only the first with the heading), then one
    // zero byte. With neutral formats the values are written in fixed, locale-free forms and
    // the display formatters come back afterwards.
    void WriteTasksText(const CFieldSet& fields, std::ostream& output, const std::vector<int>& selected,
                        char32_t separator, bool heading, bool lineBreaksAsVT, bool neutralFormats,
                        const std::vector<TaskKey>* keepKeys, const std::vector<std::int32_t>* replacementNumbers);

    // ---- Project kind and outline from grouping (ProjectRecordsProjectKind.cpp) ---------------
    // Makes the outline what the working set shows (after the question, with ask): group rows
    // become summary tasks, a task's later appearances copies with new keys and its links; tasks
    // not shown leave the outline. Appends each row's key and its task's key; the caller rebuilds
    // the set.
    void SetOutlineFromGrouping(std::vector<TaskKey>& oldKeys, std::vector<TaskKey>& newKeys, bool ask);
    // 0 task project, 1 activity project (generated WBS codes taken from the summaries).
    void SetProjectKind(int kind);
    // Every detail task takes its summary task's WBS code (top-level tasks an empty one).
    void InheritParentWBSCodes();

    // ---- Renumbering (ProjectRecordsRenumber.cpp) --------------------------------------------
    // Orders the children of every summary task by Start and gives every task the ID of its place.
    void RenumberTasks();

    // ---- Roll-ups of summary tasks and group rows (the part CProjectRollups) ----------------
    CProjectRollups& Rollups() { return m_rollups; }

    // ---- Outline numbers and WBS codes (the part CProjectWbsCodes) --------------------------
    const CProjectWbsCodes& WbsCodes() const { return m_wbsCodes; }
    CProjectWbsCodes& WbsCodes() { return m_wbsCodes; }
    // SetTextField; a WBS code with generated codes also recodes the list and the subtree.
    void SetTextFieldAt(int index, int field, const std::string& text)
    {
        m_wbsCodes.SetTextFieldAt(index, field, text);
    }
    // Turns generated codes on or off, for the project and its WBS list.
    void SetGenerateWbsCodes(int flag) { m_wbsCodes.SetGenerateWbsCodes(flag); }
    std::string GenerateWBSCode(int index, const std::vector<TaskKey>* keys, int* positional = nullptr) const
    {
        return m_wbsCodes.GenerateWBSCode(index, keys, positional);
    }
    void VerifyGeneratedWBSCodes() { m_wbsCodes.VerifyGeneratedWBSCodes(); }
    bool IsWBSCodeUnderParent(int index) const { return m_wbsCodes.IsWBSCodeUnderParent(index); }

    // ---- Field edit propagation (the part CProjectEditPropagation) --------------------------
    void PropagateFieldEdit(const CTaskData* task, int field, const std::string& text,
                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts)
    {
        m_editPropagation.PropagateFieldEdit(task, field, text, fields, texts);
    }
    void PropagateRowFieldEdit(int row, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                               std::vector<std::string>& texts)
    {
        m_editPropagation.PropagateRowFieldEdit(row, field, text, fields, texts);
    }
    void PropagateTaskFieldEdit(int index, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                                std::vector<std::string>& texts)
    {
        m_editPropagation.PropagateTaskFieldEdit(index, field, text, fields, texts);
    }

private:
    // Working-set build steps (ProjectRecordsWorkingSetBuild.cpp, ProjectRecordsWorkingSetRestore.cpp).
    CTaskData* NewGroupRecord(const std::string& name, int level, int& counter);
    // Clears the set and starts it with the grouping fields, row 0 and the flag group's record
    // (returned, not yet a row; null without a flag-group field).
    CTaskData* StartBuiltSet(const std::vector<std::uint16_t>& fields, int flagField, int& counter);
    void FinishBuiltSet(bool showEmpty);
    // The trimmed group name of the resource an assignment entry names; empty when none.
    std::string ResourceGroupOfEntry(const std::string& entry) const;
    bool IsBuiltGroupRow(int row) const;
    void RestoreRememberedGroupKeys(const CGroupSpec& spec);
    // The remembered duplicate rows that found no row are listed by index.
    void RestoreRememberedDuplicateKeys(const CGroupSpec& spec, std::vector<std::size_t>& setAside);
    void GetRowInsertPlace(int row, int position, bool groupHeader, int& index, int& level) const;

public:
    // ---- Inserting tasks (ProjectRecordsInsert.cpp) ------------------------------------------
    std::string GetNewTaskName() const;
    // Inserts a task relative to a reference task (InsertPosition); the new task's key.
    TaskKey InsertTask(int referenceIndex, TaskKey uniqueId, int position, int idOffset, int idShift,
                       TaskKey predecessorKey, const std::vector<std::uint16_t>& fieldIds,
                       const std::vector<std::string>& fieldTexts, std::vector<TaskKey>& changedKeys);
    void InitNewTaskFields(CTaskData* task, int index, const std::vector<std::uint16_t>& fieldIds,
                           const std::vector<std::string>& fieldTexts);
    void GetNewTaskFieldDefaults(int row, int field, std::vector<std::uint16_t>& fieldIds,
                                 std::vector<std::string>& texts);
    std::int32_t GetHighestTaskID() const;
    void ShiftTaskIDs(std::int32_t fromId, std::int32_t delta);
    void SetFieldsOfTasksFromUid(const std::vector<std::uint16_t>& fieldIds, TaskKey minUid,
                                 const std::vector<std::string>& fieldTexts);
    // A new record with the default units at an outline index; the key must not be in use.
    CTaskData* AddNewTask(TaskKey uniqueId, int index, std::int32_t id, int level);
    // Inserts count entries at the target index filled from the block at the source index:
    // copies (added to the pool) or, for a move, the same records (the caller removes the old ones).
    void CopyTaskBlock(int sourceIndex, int targetIndex, int count, bool copy);
    // Where a task placed at a position relative to a reference task goes: index, level, roll-up parent.
    void GetInsertPlace(int referenceIndex, int position, int& insertIndex, int& level, int& parentIndex) const;

    // ---- Deleting, moving and pasting (ProjectRecordsDelete.cpp, ProjectRecordsMove.cpp,
    //      ProjectRecordsPaste.cpp) ---------------------------------------------------------------
    // Deletes the task at a full-list index; `options` are DeleteTaskOption flags.
    void DeleteTaskRows(int index, unsigned options);
    void GetSubtreeKeys(int index, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const;
    void CollectSubtreeKeys(std::vector<std::int32_t>& offsets, const std::vector<int>& indexes,
                            std::vector<TaskKey>& keys) const;
    // Pastes tab-separated task rows; the key of the first pasted task, -1 when none.
    std::int64_t PasteTasks(const std::string& text, int position, int referenceIndex, int idOffset, bool neutral);
    TaskKey MoveTasks(TaskKey newKey, int position, int sourceIndex, int targetIndex, bool copy,
                      std::vector<TaskKey>& keys, std::vector<TaskKey>& newKeys, std::vector<TaskKey>& codeKeys,
                      std::vector<std::string>& codeTexts);

    // ---- Code values (ProjectRecordsCodes.cpp) -----------------------------------------------
    // Checks a typed code of a field with a value list (the list may rewrite it, or add it); a
    // WBS code with generated codes: empty gives the generated code, and a code under a summary
    // without one, a duplicate or a sibling's code is refused with a message of its own (the
    // caller's invalid-value message is then suppressed once).
    bool ValidateWBSCodeEdit(int field, std::string& text, int index);
    // Checks a code typed over oldText in a row; duplicate tells whether the list holds it. The
    // edited description follows the new code's while it still is the remembered one.
    bool ValidateCodeFieldEdit(int row, int field, std::string& newText, const std::string& oldText, int& duplicate,
                               std::string& rememberedDescription, std::string& editedDescription);
    // The code a new row at the position gets: an unused list value under the parent row, else
    // the successor of the greatest sub-code in use (added to a list without automatic suffix).
    std::string GetRowCodeText(int row, int field, int position) const;
    void StoreRowCodeText(int row, int field, int position);
    // Some child row of the row holds the value, ignoring case.
    bool IsCodeValueUsedByChildRows(int row, int field, const std::string& value) const;
    // A list code no child of the parent row holds, else the next code after the start row's.
    std::string GetNextUnusedCodeValue(int row, int field, int position) const;
    // Renames a code in the list, the tasks (the code and codes under it) and the group rows.
    void RenameCodeValue(int field, const std::string& oldCode, const std::string& newCode,
                         const std::string& description);
    // Renames a plain value in the list, the tasks and the group rows, ignoring case.
    void RenameFieldValue(const std::string& description, int field, const std::string& oldValue,
                          const std::string& newValue);

    // ---- Page header and footer lines (ProjectRecordsHeaderFooter.cpp) ----------------------
    // One header or footer line: the entries of the field set joined by TAB, each its label and
    // the value of a page or project field (page number, file names, project texts and summary
    // values, the entry's format as style or format); other fields give only their label.
    std::string BuildHeaderFooterText(const CFieldSet& fields, int page, int pageCount, int firstPageNumber,
                                      const std::string& documentPath) const;

    // ---- Schedule (ProjectRecordsSchedule.cpp, through the scheduler of the services) --------
    // Computes early and late dates, slack, critical flags, costs, percentages and variances of
    // every task and writes them into the task fields; fold costs moves each detail task's Cost
    // into its fixed cost (documents without a calendar element). 0 when the project has no task,
    // and 0 after an assertion line when the records were given no scheduler.
    int CalculateSchedule(int foldCosts);
    // The same results after an edit of the named tasks' own values (duration, constraint,
    // progress, costs, calendar name, baseline...): every task whose values the edit changed is
    // named. The scheduler carries its previous calculation of this project on where it can and
    // calculates in full where it cannot (tasks, outline, links, calendars or settings changed).
    int CalculateScheduleAfterEdit(const std::vector<TaskKey>& edited);
    // The tasks whose stored results the last calculation changed (outline order), for views that
    // update only those; nullptr when the scheduler does not tell.
    const std::vector<TaskKey>* ScheduleChangedTasks() const;
    // Rolls the dates already stored in the detail tasks up into the summary tasks and writes the
    // results; false when the project has no task, and false after an assertion line when the
    // records were given no scheduler.
    bool CalculateSummarySchedule();

    // ---- Filter hits (ProjectRecordsFilterHits.cpp; the summary rule in FilterHits.h) -------
    // Clears the filter-active flag and every task's filter-hit flag.
    void ClearFilterHits();
    // Runs the filter-choosing dialog over the manager's filters and applies its outcome
    // (defined with the filters, filters/FilterApplication.cpp); true when the hit flags may
    // have changed.
    bool RunMoreFiltersDialog(CFilterSpecificationManager& manager);

    // Whether a filter hides tasks: some task's filter-hit flag is set.
    bool IsFilterActive() const { return m_filterActive != 0; }
    void SetFilterActive(bool active) { m_filterActive = active ? 1 : 0; }

    // ---- Field choices from the value lists (ProjectRecordsValueLists.cpp) --------------------
    // Adds the values the tasks hold in the list's field (WBS: the summaries' codes with their
    // names, unless keep); without keep the list's values are emptied first.
    void CollectValueListEntries(bool keep, CValueList& list);
    bool LoadValueListFromTasks(CValueList* list);
    // A list of the values a text field holds, after it was fetched from a linked plan.
    void PrepareValueList(int field);
    void PrepareFetchedValueLists();
    // Rebuilds the WBS list from the summary tasks' codes in task order; reports each task's
    // unique ID and its position among its siblings.
    void CollectWbsSummaryCodes(std::vector<TaskKey>& uids, std::vector<int>& positions);
    // The tasks whose value is not in the list; true when there are none.
    bool FindTasksNotInValueList(const CValueList& list, std::vector<TaskKey>& uids) const;
    // Rewrites the tasks' codes from the current list's form to the edited list's; codes at or
    // under a deleted code become empty.
    void ConformTaskCodes(const CValueList& edited, const CValueList& current,
                          const std::vector<std::string>& deletedCodes);
    bool HasDiscreteValues(int field) const;
    // The choices an editor offers for the field; restrict tells whether only they may be typed.
    bool ListFieldChoices(int field, std::vector<std::string>& list, int row, bool& restrict, bool withEmpty);
    // Appends the values offered for a text field: its list's values, then the tasks' other
    // values sorted, each once whatever its case.
    void ListTextFieldValues(std::vector<std::string>& list, int field) const;
    // The display formats offered for a value of the input type.
    void ListValueFormats(std::vector<std::string>& list, int inputType, int field) const;
    // The message id for a refused typed value (0 none, once after a check showed its own).
    int GetInvalidValueMessageId(int field);
    // A check showed its own message: the next GetInvalidValueMessageId gives none.
    void SuppressNextInvalidMessage() { m_suppressNextInvalidMessage = 1; }

private:
    std::string TaskValueForList(const CValueList& list, const CTaskData* task, int index) const;

private:
    void ReadNewProjectOptions();
    void ReadConstructionOptions();

    int m_filterActive = 0;
    int m_groupRowsSaved = 0;
    int m_suppressNextInvalidMessage = 0;
    int m_taskCountChanged = 0;

    CProjectEditPropagation m_editPropagation{*this, Calendars()};
    CProjectRollups m_rollups{Settings(), *this, Calendars()};
    CProjectWbsCodes m_wbsCodes{*this};
};

// How DeleteTaskRows deletes; flags, combined with |.
enum DeleteTaskOption : unsigned {
    DTO_TASK_ONLY = 0,        // the task alone: its children move up a level
    DTO_WITH_SUBTREE = 0x1,   // the task with its subtree
    DTO_SKIP_PLAN = 0x2,      // leave a linked plan alone (its caller changes it)
    DTO_RENUMBER_IDS = 0x4,   // close the gap in the IDs
};

// Where an inserted, pasted or moved task goes relative to a reference task; any other value
// (0 included) inserts before the reference task at the deeper of its level and the level of
// the task before it.
enum InsertPosition : int {
    IP_DEFAULT = 0,
    IP_BEFORE = 1,        // before the reference task, at its level
    IP_AFTER_SUBTREE = 2, // after the reference task's subtree, at its level
    IP_ABOVE = 3,         // in the reference task's place, as the summary of its subtree
    IP_FIRST_CHILD = 4,   // as the reference task's first child
};

