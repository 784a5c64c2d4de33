#pragma once

#include "filters/definitions/GroupSpec.h"
#include "records/values/CurrencyType.h"
#include "records/values/DateType.h"
#include "records/values/NumberType.h"
#include "records/values/TaskKey.h"
#include "structure/ProjectResourceSet.h"
#include "records/TaskData.h"
#include "records/values/ValueTypes.h"
#include "schedule/calendars/DefaultCalendarSet.h"

#include <array>
#include <cstdio>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

class CFieldSet;
class CGroupSpec;
class CLinkIndex;
class CValueList;
struct DependencyLink;
class CSubproject;

// Text formats of a field besides the value type's own display formats.
enum FieldTextFormat : int {
    FIELD_FORMAT_STORED = 1062,         // the stored value without fallbacks
    FIELD_FORMAT_PLAIN = 1063,          // the neutral form used to compare and copy values
    FIELD_FORMAT_NAME_WITH_CODE = 1064, // Name: the task's label with its hierarchy code
};

// Number of task field ids that carry a roll-up rule (0..243).
constexpr int kRollupFieldCount = 244;

// One appearance of a task that the working task set shows under several groups: the row it
// takes, the dummy key under which the row is known, the row's own data word and the scratch
// mark of the group-row roll-ups.
struct GroupRowEntry {
    int m_row = 0;
    TaskKey m_shownKey = 0;
    std::uint32_t m_data = 0;
    TaskKey m_rollupMark = 0;
};

// A value as it is written into a linked plan: text, boolean, 16-bit or 32-bit integer, double,
// date or currency.
using PlanValue = std::variant<std::string, bool, std::int16_t, std::int32_t, double, DateValue, CostValue>;

// Result of the text setters: the text gives a new value, the value the task already has, or
// is refused.
enum FieldTextResult : int { FTR_REFUSED = 0, FTR_CHANGED = 1, FTR_UNCHANGED = -1 };

// The project in memory: the task records in outline order, the project's options and header
// values, the formatters for display and for exchanged data, the field aliases and the working
// task set that views show. One per open document.
class CProjectRecords
{
public:
    CProjectRecords();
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
    bool IsLinkedToMsProject() const { return !m_linkedPlanPath.empty(); }
    void SetGenerateWbsCodes(int flag);
    void SetHoursPerDay(float hours);
    void SetDaysPerMonth(float days);
    void SetMultipleCriticalPaths(int flag);
    // Summary flags from the outline (unlinked projects only).
    void RecomputeSummaryFlags();
    // 239, 33 or 32 by the progress field option.
    int GetProgressField() const;
    DateValue ResolveRangeDate(const DateValue& date, const DateValue& otherDate, int mode, bool force) const;
    void SnapDateToWeekStart(DateValue& date, int mode, int unit, bool forward) const;
    void SetProjectTitle(const std::string& text);
    int OnLocaleChange();
    std::uint32_t GetRowFilterFlags(int row) const;
    std::string GetDataSourceFileTitle() const;

    // ---- Task records (ProjectRecordsTasks.cpp) ---------------------------------------------
    // Creates a record with the default units, appends it to the pool and the outline; its index.
    int CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset);
    void DeleteAllTaskData();
    void DropOrphanTaskData(TaskKey uid);
    // Makes the IDs strictly increasing in pool order; true when an ID changed.
    bool RepairTaskIds();

    // ---- Task list and outline (ProjectRecordsOutline.cpp) ----------------------------------
    int GetTaskCount() const { return static_cast<int>(m_tasks.size()); }
    CTaskData* GetTaskDataAt(int index) const;
    std::int32_t GetTaskIdAt(int index) const;
    TaskKey GetTaskUidAt(int index) const;
    int GetTaskLevelAt(int index) const;
    int IsSummaryAt(int index) const;
    int FindTaskIndex(const CTaskData* task) const;
    int FindTaskIndexByUid(TaskKey key) const;
    CTaskData* FindTaskDataByUid(TaskKey key) const;
    int FindParentTask(int index) const;
    int FindFirstChildTask(int index) const;
    int FindLastChildTask(int index) const;
    int CountDirectChildren(int index) const;
    int FindNextSiblingTask(int index) const;
    int FindPreviousSiblingTask(int index) const;
    bool HasSubtasksInOtherSubproject(int index) const;
    bool InSameSubproject(int first, int second) const;
    bool RowHasChildren(int row) const;
    void SnapshotTaskOrder(TaskKey& currentKey, std::vector<std::int32_t>& lineOffsets, std::vector<TaskKey>& keys,
                           std::vector<std::int32_t>& ids, std::vector<std::uint16_t>& levels) const;
    void SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                          const std::vector<int>& hidden);
    void RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                             std::vector<int>& hidden) const;
    // The subset list is the saved outline's hidden list: tasks that charts leave out
    // (ProjectRecordsSubset.cpp). Whether the task with the key is in it.
    bool IsInSubset(TaskKey key) const;
    // False only while the subset flag is set and the subset list is empty.
    bool SubsetIsUsable() const;
    void AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
    void ExpandTaskState(TaskKey key);
    std::string GetTaskAssignments(int index) const;
    void SetTaskAssignments(int index, const std::string& text);
    // The outline number of a task ("0" for the project summary task, "" outside the list).
    std::string GetOutlineNumber(int index) const;
    // The same over the working set's row levels ("0" for row 0).
    std::string GetRowOutlineNumber(int row) const;

    // ---- Typed field access (ProjectRecordsFields.cpp) --------------------------------------
    int GetPercentFieldAt(int field, int index) const;
    int GetFlagFieldAt(int field, int index) const;
    PackedDuration GetDurationField(int field, const CTaskData* task) const;
    PackedDuration GetDurationFieldAt(int field, int index) const;
    PackedDuration GetWorkField(int field, const CTaskData* task) const;
    PackedDuration GetWorkFieldAt(int field, int index) const;
    void GetCostFieldAt(int field, int index, CostValue& value) const;
    void GetDateFieldAt(int field, int index, DateValue& value) const;
    void GetRowDateField(int row, int field, DateValue& value) const;
    double GetNumberFieldAt(int field, int index) const;
    std::int32_t GetIntegerFieldAt(int field, int index) const;
    unsigned GetEnumFieldAt(int field, int index) const;
    std::string GetResourceListField(int field, const CTaskData* task) const;
    std::string GetResourceListFieldAt(int field, int index) const;
    // The default time of day of a date field: the end time for finish-type fields.
    const DateValue& GetDefaultTimeForDateField(int field) const;

    void SetCostField(CTaskData* task, int field, const CostValue& value);
    void SetDateField(CTaskData* task, int field, const DateValue& value);
    void SetDateFieldAt(int index, int field, const DateValue& value);
    void SetTextField(const std::string& text, CTaskData* task, int field);
    void SetTextFieldAt(int field, int index, const std::string& text);
    void SetWbsTextAt(int index, const std::string& text);
    void SetDurationField(CTaskData* task, int field, PackedDuration value);
    void SetDurationFieldAt(int index, int field, PackedDuration value);
    void SetFlagField(CTaskData* task, int field, int value);
    void SetFlagFieldAt(int index, int field, int value);
    void SetPercentField(CTaskData* task, int field, int value);
    void SetPercentFieldAt(int index, int field, int value);
    void SetIntegerField(CTaskData* task, int field, std::int32_t value);
    void SetIntegerFieldAt(int index, int field, std::int32_t value);
    void SetNumberField(CTaskData* task, int field, double value);
    void SetEnumField(CTaskData* task, int field, unsigned value);
    void SetEnumFieldAt(int index, int field, unsigned value);
    void SetResourceField(CTaskData* task, int field, const std::string& assignments);
    void SetResourceFieldAt(int index, int field, const std::string& assignments);

    // ---- Field text (ProjectRecordsFieldText.cpp) -------------------------------------------
    void TaskFieldText(std::string& text, const CTaskData* task, int field, int format, int row) const;
    std::string TaskFieldTextByIndex(int index, int field, int format) const;
    std::string TaskFieldTextByUid(int field, TaskKey key) const;
    std::string FormatTaskLabel(TaskKey key, int mode) const;
    std::string GetTaskNavigatorLabel(TaskKey key) const;
    bool IsLinkedSubprojectTask(const CTaskData* task) const;
    std::string GetValueDisplayText(int field, const std::string& value, int format) const;

    std::string GetProjectStartText(int format) const;
    std::string GetProjectFinishText(int format) const;
    std::string GetCurrentDateText(int format) const;
    std::string GetBaselineStartText(int format) const;
    std::string GetBaselineFinishText(int format) const;
    std::string GetActualStartText(int format) const;
    std::string GetActualFinishText(int format) const;
    std::string GetPercentCompleteText() const;
    std::string GetWorkPercentText() const;
    std::string GetProjectWorkText(int format) const;
    std::string GetBaselineWorkText() const;
    std::string GetActualWorkText() const;
    std::string GetProjectDurationText(int format) const;
    std::string GetBaselineDurationText() const;
    std::string GetActualDurationText() const;
    std::string GetStartVarianceText() const;
    std::string GetFinishVarianceText() const;
    std::string GetProjectCostText() const;
    std::string GetBaselineCostText() const;
    std::string GetActualCostText() const;

    // ---- Text setters (ProjectRecordsFieldParse.cpp) ----------------------------------------
    // 1 a new value (stored when apply is set), -1 the value the task has, 0 refused.
    int SetTaskFieldFromText(bool apply, int field, int index, const std::string& text);
    int ApplyTextToTextField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToFlagField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToDateField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToDurationField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToCostField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToIntegerField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToNumberField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToEnumField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToPercentField(const std::string& text, int index, int field, bool apply);
    int ApplyTextToWorkField(const std::string& text, int index, int field, bool apply);
    int SetResourceFieldFromText(int index, int field, bool apply, const std::string& text);

    // ---- Field rules (ProjectRecordsFieldRules.cpp) -----------------------------------------
    int GetFieldInputType(int field, bool groupRow) const;
    bool IsNonTextInputField(int field) const;
    bool IsFieldReadOnly(int field, int kind) const;
    bool IsTaskFieldReadOnly(int index, int field, int kind) const;
    int GetRollupRule(int field) const;

    // ---- Titles and aliases (ProjectRecordsTitles.cpp) --------------------------------------
    std::string GetFieldAlias(int field) const;
    void SetFieldAlias(const std::string& text, int field);
    void RemoveFieldAlias(int field);
    int FindFieldByAlias(std::string_view text) const;
    void FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const;
    std::string FieldDisplayTitle(int field, bool withDefault) const;
    std::string GetStyleCategoryAlias(int category) const;
    void SetStyleCategoryAlias(int category, const std::string& text);
    std::string GetStyleCategoryTitle(int category) const;
    void ResetStyleCategoryAliases();
    void ApplyDefaultCategoryTitles();
    int MapFieldForProjectKind(int field) const;
    const DateValue& GetDefaultTimeFor(int constraintType) const;
    // The (field, text) changes that editing a field of a task not yet inserted would bring:
    // a new task with its default fields, dated from the project start (or back from the
    // project finish) on the first library calendar.
    void ComputeNewTaskDates(int field, const std::string& text, std::vector<std::uint16_t>& fields,
                             std::vector<std::string>& texts);
    // PropagateFieldEdit for the task shown in a row (working-set row, else outline index).
    void PropagateRowFieldEdit(int row, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                               std::vector<std::string>& texts);
    // PropagateFieldEdit for the task at an outline index.
    void PropagateTaskFieldEdit(int index, int field, const std::string& text, std::vector<std::uint16_t>& fields,
                                std::vector<std::string>& texts);

    // ==== Working task set: rows, group values, roll-ups, renumbering ======================
    // (ProjectRecordsWorkingSet.cpp, ProjectRecordsGroupValues.cpp, ProjectRecordsRollups.cpp,
    // ProjectRecordsRenumber.cpp)
    //
    // The rows that views show: row 0 the project summary task, then group-header rows and task
    // rows. While the set is empty every row index is a full-list task index. A row outside
    // 0..count-1 is "no row" and gets the neutral answer (null, 0, -1, false).

    // -- Rows and keys --
    // Deletes the group records, empties rows, levels, entries and grouping fields, clears the
    // sequenced flag and the rows moved by hand; outline field 102, no flag group.
    void ClearWorkingTaskSet();
    bool HasWorkingSetRows() const { return !m_rowTasks.empty(); }
    // Rows of the set, or every task while it is empty.
    int GetRowCount() const;
    CTaskData* GetRowTaskRecord(int row) const;
    CTaskData* GetRowTask(int row) const { return GetRowTaskRecord(row); }
    // The key a row is known by: the dummy key of a duplicate row, else its record's key; 0 for no row.
    TaskKey GetRowTaskKey(int row) const;
    // A duplicate row's dummy key mapped to its task's key; any other key unchanged.
    TaskKey GetRealTaskKey(TaskKey key) const;
    // The duplicate row named by the key, else the first row showing that task; -1 when none.
    int FindRowOfTaskKey(TaskKey key) const;
    // Every row showing the task named by a real or dummy key, in row order.
    void FindRowsOfTaskKey(TaskKey key, std::vector<int>& rows) const;
    // Full-list index of a row's task; -1 for group rows and no row.
    int RowToTaskIndex(int row) const;
    // The keys of rows 1.. in row order while the rows follow a manual sequence; else empty.
    void GetRowTaskKeys(std::vector<TaskKey>& keys) const;
    // Replaces selected rows by the sorted, distinct full-list indices of their tasks; with
    // expand, group rows stand for every task beneath them. 2 when a group row was met, 0
    // while the set is empty (the rows are then left as they are).
    int SelectedRowsToTasks(std::vector<int>& rows, bool expand) const;
    // Drops the lookups over rows and entries. Whoever changes rows, levels or entries
    // directly calls it; the set's own operations do.
    void WorkingSetRowsChanged() const;

    // -- Row contents --
    int GetRowLevel(int row) const;
    bool IsRowSummary(int row) const;
    std::int32_t GetRowID(int row) const;
    int GetRowPercentField(int row, int field) const;
    int GetRowFlag(int row, int field) const;
    PackedDuration GetRowDuration(int row) const;
    std::string GetRowFieldText(int row, int field, int format) const;
    // A row's task through a field set: the entries joined by TAB, each with its label.
    std::string GetRowFormattedText(int row, const CFieldSet& fields) const;
    std::string FormatFieldSetText(const CFieldSet& fields, const CTaskData* task, int row) const;
    // The data word views attach to a row: a duplicate row's own, else its record's.
    std::uint32_t GetRowData(int row) const;
    void SetRowData(int row, std::uint32_t data);
    // The five indicator states of a row; true when any is set.
    bool GetRowIndicators(int row, bool& hyperlink, bool& notes, bool& fixedConstraint, bool& limitConstraint,
                          bool& complete) const;
    void UpdateRowStyleKey(int row);

    // -- Outline navigation by row (the full-list twins while the set is empty) --
    int GetParentRow(int row) const;
    int GetFirstChildRow(int row) const;
    int GetNextSiblingRow(int row) const;
    int GetPrevSiblingRow(int row) const;
    int GetLastChildRow(int row) const;
    int CountChildRows(int row) const;
    // The row and its subtree: each row's key and its ID less the start row's ID.
    void CollectRowSubtree(int row, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const;
    // CollectRowSubtree for each row in turn, the offsets running on across the subtrees.
    void CollectRowSubtrees(std::vector<std::int32_t>& offsets, const std::vector<int>& rows,
                            std::vector<TaskKey>& keys) const;
    bool IsRowFieldReadOnly(int row, int field, int extra) const;

    // -- Group values (ProjectRecordsGroupValues.cpp) --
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
    bool IsGroupedByResourceField() const;
    bool IsGroupingField(int field) const;
    bool IsGroupedByCodeField() const;
    bool IsCodeGroupingField(int field) const;
    int GetGroupFieldOfLevel(int level) const;
    int GetRowGroupField(int row) const;
    int GetHierarchyCodeField() const;
    // Replaces the grouping's remembered duplicate and group rows by those of the set.
    void SaveGroupRowsToGroupSpec(CGroupSpec& spec) const;
    void UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments);

    // -- Roll-ups (ProjectRecordsRollups.cpp) --
    // One field of a summary row from its direct children by a rule; true when it changed.
    bool RollUpField(int row, bool inWorkingSet, int field, int rule);
    void RecalculateRollup(int field);
    void RollUpFieldToAncestors(int index, int field);
    void RecalculateRollups();
    void RollUpAllFieldsToAncestors(int index);
    void RollUpGroupRows(int field);
    void RollUpAllGroupRows();
    // The fixed schedule, cost and progress values of every group row.
    void CalculateGroupRowValues();
    // Starts a roll-up pass over the group rows; true when the set has duplicate rows.
    bool ResetRollupMarks();
    // The records that a group counts more than once through its child groups.
    void CollectGroupDuplicates(TaskKey groupKey, const std::vector<TaskKey>& childKeys,
                                std::vector<CTaskData*>& duplicates);
    void SubtractDuplicates(const std::vector<CTaskData*>& duplicates, int field, CTaskData* groupRecord, int rule);

    // -- Renumbering (ProjectRecordsRenumber.cpp) --
    // Orders the children of every summary task by Start and gives every task the ID of its place.
    void RenumberTasks();

    // -- Members of the set --
    std::vector<CTaskData*> m_rowTasks;              // record of each row; empty: no set
    std::vector<std::uint16_t> m_rowLevels;          // outline level of each row
    std::vector<std::unique_ptr<GroupRowEntry>> m_extraRows; // one per duplicate row, in order made
    std::vector<std::uint16_t> m_groupFields;        // grouping field of each level in use
    int m_workingSetOwnsRows = 0;                    // the rows follow a manual sequence
    int m_outlineField = 102;                        // the field whose values form the outline
    // Flag-group field (244 none) and the flag group row's key (0 none).
    std::uint32_t m_workingSetGroupState[2] = {244, 0};
    // 1 the group value orders changed, 2 the sort keys changed: for the next manual sequence.
    int m_resortRequest = 0;

private:
    // Lookups over rows and entries, answering as the linear scans do.
    struct SRowLookup {
        bool valid = false;
        std::size_t rowCount = 0, entryCount = 0;
        std::vector<int> entryOfRow;                     // row -> entry index, -1 none
        std::unordered_map<TaskKey, int> entryOfKey;     // shown key -> first entry index
        std::unordered_map<TaskKey, int> firstRowOfKey;  // record key -> first row
        std::vector<int> nextRowOfKey;                   // row -> next row of the same record key
    };
    const SRowLookup& RowLookup() const;
    GroupRowEntry* EntryOfRow(int row) const;
    int EntryIndexOfKey(TaskKey key) const;
    bool IsGroupRow(int row) const;
    void RollUpGroupRowsByRules(const std::vector<std::pair<int, int>>& fieldRules);
    int ScanChildRows(int row, int& lastChild) const;
    mutable SRowLookup m_rowLookup;
    // Roll-up pass scratch: the entries gathered under each roll-up mark.
    std::unordered_map<TaskKey, std::vector<GroupRowEntry*>> m_rollupMarkEntries;

public:
    // ==== End of the working task set ========================================================

    // ---- Calendars held by the records (ProjectRecordsCalendars.cpp) ------------------------
    // Name look-ups ignore case; the tests whether a name changes at all are exact.
    void DeleteCalendars();
    // Makes the calendar of that name the project calendar (its UID, and the name as given);
    // nothing when no calendar has the name.
    void SetProjectCalendarByName(const std::string& name);
    // Index in m_calendars, -1 when none.
    int FindCalendarIndexByName(std::string_view name) const;
    int FindCalendarIndexByUid(std::int32_t uid) const;
    // UID of the calendar of that name, -1 when none.
    std::int32_t GetCalendarUidByName(std::string_view name) const;
    // The calendar of that name, else the project calendar, else the first. An empty list is
    // first filled from the calendar library; null (with the assertion line) when it stays empty.
    CCalendar* GetCalendarByName(std::string_view name);
    // The project calendar's name; empty when the project has no calendar.
    std::string GetProjectCalendarName() const;
    // "Project Default (name)", with the project calendar's name when name is empty.
    std::string ProjectDefaultCalendarText(const std::string& name = {}) const;
    // A name no project calendar has: "Calendar" for an empty name, else name, "name 1", ...
    std::string MakeUniqueCalendarName(const std::string& name) const;
    // Makes the names that refer to a calendar follow its rename (the calendar itself is
    // renamed by the caller).
    void RenameCalendar(const std::string& oldName, const std::string& newName);
    // After a document is read: adds the library calendars the project lacks and, when the
    // document named no project calendar, chooses the one of the "ProjectCalendar" setting.
    void ResetCalendars();
    // What an empty Calendar field shows for the task of a row (-1 no row) or of a key.
    std::string GetDefaultCalendarText(int row) const;
    std::string GetDefaultCalendarTextForKey(TaskKey key) const;
    // The choices of the Calendar field: an optional empty entry, the project default text and
    // the names of the project's base calendars, sorted. No other text may be typed.
    void ListCalendarChoices(int row, std::vector<std::string>& list, bool withEmpty);
    // The calendar with that UID / name (ignoring case), else the first calendar; null with the
    // assertion line when the project has none.
    CCalendar* FindCalendarByUid(std::int32_t uid) const;
    CCalendar* FindCalendarByName(std::string_view name) const;
    // Copies in every library calendar whose name the project does not have yet.
    void AddLibraryCalendars();
    // The project calendar, choosing it on first use; null only when there is no calendar at all.
    CCalendar* GetProjectCalendar();
    // Adds a calendar (a copy of the base calendar, or the standard pattern without one) under
    // a unique name and a new UID; name receives the name given.
    CCalendar* AddCalendar(std::string& name, const std::string& baseName);
    // Adds a copy of source under a unique name (source's own when name is empty).
    CCalendar* CopyCalendar(std::string& name, const CCalendar& source);
    // Renames the calendar with that UID; name receives the unique name given. Nothing when no
    // calendar has the UID or the name is the same.
    void RenameCalendarByUid(std::int32_t uid, std::string& name);
    // Deletes a calendar; false for the project calendar, an unknown name or the last calendar.
    // Tasks that used it fall back to the project calendar.
    bool DeleteCalendar(const std::string& name);
    CalendarList m_calendars;                        // the project calendars
    // ---- End of calendars -------------------------------------------------------------------

    // ==== Structure edits: task-line file, inserting, deleting, moving and pasting tasks, link
    // texts, subprojects, outline numbers and WBS codes ===========================================

    // ---- Task-line file (ProjectRecordsTaskLines.cpp) ----------------------------------------
    // Opens a text file as the task-line file, closing any open one; kind 1 has a heading line and
    // one line per task, kind 2 is an MPX file. A temporary file is deleted again when it closes.
    bool OpenTaskLineFile(const std::string& path, int kind, bool temporary);
    // Closes the file, deletes a temporary one and forgets every task's line offset.
    void CloseTaskLineFile();
    bool IsTaskLineFileOpen() const { return m_lineFile != nullptr; }
    // Reads the next logical line (unsplit) into m_currentLine; false at the end or on an empty line.
    bool ReadTaskLine();
    // Makes a task's line current (split); false out of range or when its line cannot be read.
    bool LoadTaskLine(int index);
    bool RewindTaskFile();
    bool NextTaskLine();
    bool LoadFirstChildLine();
    bool LoadNextSiblingLine();
    std::int32_t GetTaskLineOffsetAt(int index) const;
    bool IsEmptyLevelLine() const;
    // Maps the heading line of a text import to field ids, aliases and grouping fields.
    void ParseImportHeadings(const std::string& line, int count, std::vector<int>& fieldIds, int& firstPlus,
                             int& firstMinus);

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
    void DeleteTaskRows(int index, bool withSubtree, bool skipPlan, bool renumberIds);
    void GetSubtreeKeys(int index, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const;
    void CollectSubtreeKeys(std::vector<std::int32_t>& offsets, const std::vector<int>& indexes,
                            std::vector<TaskKey>& keys) const;
    // Pastes tab-separated task rows; the key of the first pasted task, -1 when none.
    std::int64_t PasteTasks(const std::string& text, int position, int referenceIndex, int idOffset, bool neutral);
    TaskKey MoveTasks(TaskKey newKey, int position, int sourceIndex, int targetIndex, bool copy,
                      std::vector<TaskKey>& keys, std::vector<TaskKey>& newKeys, std::vector<TaskKey>& codeKeys,
                      std::vector<std::string>& codeTexts);

    // ---- Outline numbers and WBS codes (ProjectRecordsWBS.cpp) -------------------------------
    std::string GenerateWBSCode(int index, const std::vector<TaskKey>* keys, int* positional = nullptr) const;
    bool IsWBSCodeGenerated(int index) const;
    std::string GetPositionalWBSCode(int index, int parentIndex, const std::string& prefix) const;
    bool IsWBSCodePositional(int index, int parentIndex, const std::string& prefix) const;
    void RenumberSiblingWBSCodes(int index, std::vector<TaskKey>& keys) const;
    void ShiftSiblingWBSCodes(int index, int delta);
    void ShiftWBSCodesAfterTasks(const std::vector<TaskKey>& keys);
    std::string MakeWBSCodeUniqueAmongSiblings(int index, const std::string& code) const;
    void VerifyGeneratedWBSCodes();
    void ComputeRegeneratedWBSCodes(std::vector<TaskKey>& keys, std::vector<std::string>& lastParts) const;
    void ApplyRegeneratedWBSCodes(const std::string& oldPrefix, const std::vector<TaskKey>& keys,
                                  const std::vector<std::string>& lastParts);
    void RenumberWBSCodesByPosition(const std::vector<TaskKey>& keys, int regenerate);
    void RewriteSubtreeWBSCodes(TaskKey key, int oldLevel);
    bool IsWBSCodeUnderParent(int index) const;
    void RegenerateStrayWBSCodes();
    // Whether codes are generated now: the option is set and the project is not linked.
    bool IsGeneratingWBSCodes() const { return m_generateWbsCodes && !IsLinkedToMsProject(); }
    // Creates the value lists of WBS and Outline Code1..10 when none of them exists.
    void EnsureCodeValueLists();

    // ---- Link texts (ProjectRecordsLinkText.cpp) ---------------------------------------------
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, bool qualifierAsPath,
                                    const std::vector<TaskKey>* keepKeys,
                                    const std::vector<std::int32_t>* replacementNumbers) const;
    bool AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                          std::vector<DependencyLink*>& target, char32_t separator, bool exactDuplicates);
    bool AddLinksFromPredecessorText(const std::string& text);
    bool AddLinksFromSuccessorText(const std::string& text);
    bool AddLinksFromPastedText(int index, const std::string& text, const std::vector<std::int32_t>& oldNumbers,
                                int firstIndex);
    bool LinkTextHasExternalReference(const std::string& text) const;
    int FindTaskIndexByIdReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const;
    int FindTaskIndexByUidReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const;
    void BuildLinksFromTaskLines();
    void BuildLinksFromTaskTexts();
    bool GetLinkedTaskInfo(TaskKey key, int field, int& critical, std::string& text) const;
    std::int32_t GetExternalTaskID(TaskKey key) const;
    std::string GetExternalTaskWBS(TaskKey key) const;
    std::string GetExternalTaskName(TaskKey key) const;

    // ---- Subprojects (ProjectRecordsSubprojects.cpp) -----------------------------------------
    int FindSubprojectByPath(const std::string& text) const;
    int FindSubprojectByName(const std::string& text) const;
    int FindSubprojectOfKey(TaskKey key) const;
    std::string GetTaskSubprojectName(int index) const;
    int GetSubprojectOffset(TaskKey key) const;
    void ApplySubprojectLevelOffsets(bool apply);
    std::string FormatTaskReference(TaskKey key, PackedDuration lag) const;
    bool BuildSubprojectsFromTaskLines();
    bool RebuildSubprojectsFromTasks();

    // ---- Members of the structure edits ------------------------------------------------------
    struct SLineFileCloser {
        void operator()(std::FILE* file) const;
    };
    std::unique_ptr<std::FILE, SLineFileCloser> m_lineFile;   // the open task-line file, or none
    char32_t m_fieldSeparator = U'\t';                         // of the task-line file
    char32_t m_quoteCharacter = U'"';
    std::int64_t m_lastLinePosition = 0;                       // where the last logical line read began
    std::vector<std::uint16_t> m_importGroupFields;            // grouping fields from the import headings
    int m_importGrouped = 0;
    // ==== End of the structure edits ===========================================================

    // ---- Services whose owners come later (their own files) ---------------------------------
    CValueList* FindValueList(int field) const;
    void DeleteValueLists(bool all);
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, int format) const;
    int SetLinkFieldFromText(const std::string& text, int index, int field, bool apply);
    void DeleteAllSubprojects();
    std::string GetTaskSubprojectName(const CTaskData* task) const;
    bool ValidateWBSCodeEdit(int index, int field, const std::string& text) const;
    // The code a row (or the first child of a group row) has in a code field at an insert position.
    std::string GetRowCodeText(int row, int field, int position) const;
    void ReprefixWBSCode(int index);
    // Writes one value into the linked plan; false when the plan could not be reached.
    bool PushTaskField(const std::string& planPath, TaskKey planTask, const PlanValue& value, int field);

    // ==== Page header and footer lines, the project's grouping (ProjectRecordsHeaderFooter.cpp) ====
    // One header or footer line: the entries of the field set joined by TAB, each its label and
    // the value of a page or project field (page number, file names, project texts and summary
    // values, the entry's format as style or format); other fields give only their label.
    std::string BuildHeaderFooterText(const CFieldSet& fields, int page, int pageCount, int firstPageNumber,
                                      const std::string& documentPath) const;
    // The project's own grouping definition, saved with the document. It lives as long as the
    // records; emptying the contents for a new or re-fetched project leaves it as it is.
    CGroupSpec m_groupSpec;
    // ==== End of header and footer lines, grouping ==========================================

    // ==== Critical-path scheduler (through the installed IScheduleCalculator) ==================
    // Computes early and late dates, slack, critical flags, costs, percentages and variances of
    // every task and writes them into the task fields; fold costs moves each detail task's Cost
    // into its fixed cost (documents without a calendar element). 0 when the project has no task,
    // and 0 after an assertion line when no scheduler is installed (records/ScheduleCalculator.h).
    int CalculateSchedule(int foldCosts);
    // Rolls the dates already stored in the detail tasks up into the summary tasks and writes the
    // results; false when the project has no task, and false after an assertion line when no
    // scheduler is installed.
    bool CalculateSummarySchedule();
    // ==== End of the scheduler's block ===========================================================

    // ---- Members ----------------------------------------------------------------------------
    int m_rowsMovedByHand = 0;
    std::vector<std::uint16_t> m_aliasFieldIds;      // fields that carry a user alias
    std::vector<std::string> m_aliasTexts;           // their aliases
    std::vector<std::uint16_t> m_readOnlyFieldIds;   // fields the linked plan marks read-only
    std::vector<std::uint16_t> m_categoryAliasIds;   // style categories with a user title
    std::vector<std::string> m_categoryAliasTexts;
    std::vector<std::uint16_t> m_fetchedFieldIds;
    int m_allFetched = 1;                            // always 1 for an unlinked project
    int m_linkTextsFetched = 0;
    std::vector<TaskKey> m_externalTaskKeys;         // cache of cross-project link tasks
    std::vector<std::int32_t> m_externalTaskIds;
    std::vector<std::uint8_t> m_externalTaskCritical;
    std::vector<std::string> m_externalTaskFieldTexts, m_externalTaskNames, m_externalTaskCodes;
    int m_externalFetchState = -1;
    int m_linkedPlanTaskCount = 0;
    int m_pageConnectorValue = 0;                    // shown for the PageConnector pseudo field
    int m_currentLineTask = -1;                      // task of the current line of the task-line file
    std::uint32_t m_nextUniqueId = 1;
    CProjectResourceSet m_resources;
    std::vector<CTaskData*> m_taskPool;              // every record the project owns, in creation order
    std::vector<CTaskData*> m_tasks;                 // the outline; index 0 is the project summary task
    int m_saveLinkedPlan = 0;
    int m_filterActive = 0;
    int m_importHasHeadings = 0;
    int m_groupRowOutline = 1;
    int m_generateWbsCodes = 1;
    int m_wbsCodesVerified = 0;
    int m_groupRowsSaved = 0;
    std::vector<CValueList*> m_valueLists;           // owned; at most one per field
    TaskKey m_savedCurrentKey = kNoTaskKey;
    TaskKey m_savedTopKey = kNoTaskKey;
    std::vector<TaskKey> m_collapsedKeys, m_hiddenKeys;
    int m_subsetActive = 0;                          // subset flag: charts keep no outline state of their own
    TaskKey m_chartCurrentKey = kNoTaskKey;          // the task current when a chart last saved its outline
    std::vector<DependencyLink*> m_links;            // owned
    std::vector<CSubproject*> m_subprojects;         // owned
    CCurrencyType m_transferCurrency, m_displayCurrency;
    CNumberType m_transferNumbers, m_displayNumbers;
    int m_scheduleDisplayLanguage = 0;               // 0 the locale's unit words, 1 English ones
    char32_t m_transferListSeparator = U',';
    char32_t m_displayListSeparator = U',';
    DateValue m_defaultStartTime;                    // time of day on 1899-12-30
    DateValue m_defaultEndTime;
    DateValue m_markerDate;
    CDateType m_transferDates, m_displayDates;
    int m_defaultDurationUnit = DU_DAYS;
    int m_defaultWorkUnit = DU_HOURS;
    int m_navigatorCodes = 1;
    int m_permissionsFromDocument = 0;
    int m_permitViewSwitch = 1, m_permitOutlining = 1, m_permitHyperlinks = 1, m_permitTaskInfo = 1;
    std::string m_permissionCode;
    int m_suppressNextInvalidMessage = 0;
    int m_scheduleFromStart = 1;
    std::string m_linkedPlanPath;                    // empty: the project is not linked
    std::string m_dataSourcePath;
    std::string m_company, m_manager;
    std::string m_projectCalendarName;
    std::string m_linkedBaseCalendarName;
    std::string m_subject, m_author, m_keywords, m_title;
    std::string m_comments;
    std::vector<std::string> m_calendarNameCache;
    std::string m_calendarDialogName;
    std::string m_projectName;
    DateValue m_projectStart, m_projectFinish;
    DateValue m_baselineStart, m_baselineFinish, m_actualStart, m_actualFinish;
    int m_percentComplete = 0, m_percentWorkComplete = 0;
    PackedDuration m_work = 0, m_baselineWork = 0, m_actualWork = 0;
    PackedDuration m_duration = 0, m_baselineDuration = 0, m_actualDuration = 0, m_startVariance = 0,
                   m_finishVariance = 0;
    CostValue m_cost, m_baselineCost, m_actualCost;
    std::string m_currentLine;
    std::vector<std::uint16_t> m_lineFieldIds;
    int m_lineFileKind = 0;
    std::string m_lineFilePath;                      // temporary task-line file; empty none
    int m_linkedPlanChanged = 0;
    int m_taskCountChanged = 0;
    int m_edited = 0;
    int m_importAsterisk = 0;
    int m_projectKind = 0;                           // 0 tasks, 1 activities
    int m_projectCalendarUid = -1;
    int m_calculateCostProgress = 1;
    int m_multipleCriticalPaths = 0;
    PackedDuration m_criticalSlack = 0;
    int m_progressFieldOption = 0;                   // 0 % Complete, 1 % Work Complete, 2 Physical
    int m_autoRefresh = 1;
    int m_reloadState = 0;
    std::string m_msProjectVersion;
    std::array<std::uint8_t, kRollupFieldCount> m_rollupRules{};

    // ==== Dependencies (ProjectRecordsLinks.cpp), field edit propagation, value lists ============
    // The links live in m_links in the order they were added; every question about a task's
    // predecessors or successors is answered in that order. Change m_links only through these
    // operations, or call LinksChanged afterwards.
    void AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag);
    // A position outside the list writes the assertion line and gives zeros.
    void GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type, PackedDuration& lag) const;
    void DeleteAllLinks();
    // Deletes the links from `first` to the end, the last first.
    void TruncateLinks(int first);
    // Deletes every link with the task at this full-list index at either end.
    void DeleteTaskLinks(int index);
    // These four append, in list order, to lists they do not clear; a dummy row key answers
    // for its real task.
    void GetLinksToTask(TaskKey key, std::vector<int>& indices) const;
    void GetLinksFromTask(TaskKey key, std::vector<int>& indices) const;
    void GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const;
    void GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const;
    bool LinkExists(TaskKey predecessor, TaskKey successor) const;
    // Replaces, in every link, each key of the old list by the new key at the same position.
    void RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys);
    // Gives tasks copied together the links their originals have among themselves.
    void CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys);
    // Appends a copy of each of the old task's links with the new task in its place.
    void DuplicateTaskLinks(TaskKey oldKey, TaskKey newKey);
    // Some link joins the task to a task of the project (not hidden, for the visible forms).
    bool TaskHasLinks(int index) const;
    bool TaskHasVisibleLinks(int index) const;
    bool RowHasLinks(int row) const;
    bool RowHasVisibleLinks(int row) const;
    // Some link leads into the task from a task of the project.
    bool TaskHasPredecessor(TaskKey key) const;
    // True when the links hold a loop; `keys` then lists, in outline order, the tasks on a loop
    // or behind one (those that no ordering of the links can place).
    bool FindLinkLoop(std::vector<TaskKey>& keys) const;
    // Copies a summary task's links onto the detail tasks beneath it, leaving out any copy that
    // would close a loop, and then deletes the summary's own links.
    void AddSummaryLinksToChildren(int index);
    // Drops what the records derived from m_links after it was changed directly.
    void LinksChanged();

private:
    // The link index, brought in step with m_links before it is used.
    CLinkIndex& LinkPositions() const;
    CLinkIndex& LinkOrder() const;
    bool TaskKeyHasLinks(TaskKey key, bool visibleOnly) const;
    // True when a link from `predecessor` to `successor` would close a loop of project tasks.
    bool LinkWouldCloseLoop(TaskKey predecessor, TaskKey successor) const;
    // Appends the link and takes it into the index.
    void AppendIndexedLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag);
    void AppendSummaryCopies(const std::vector<int>& summaryLinks, const std::vector<TaskKey>& leaves,
                             bool predecessorSide);
    // Shared so that the header needs only the class's name.
    mutable std::shared_ptr<CLinkIndex> m_linkIndex;

public:
    // ---- Field edit propagation (ProjectRecordsPropagate.cpp) ---------------------------------
    // Appends the (field, text) pairs that an edit of one field of the task brings with it, in
    // the order they are to be stored; nothing when the edit stands alone or the project is
    // linked. Stores nothing itself.
    void PropagateFieldEdit(const CTaskData* task, int field, const std::string& text,
                            std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    // Default start and end times, hours per day and week and days per month from the project
    // calendar; a project start (finish) at the old default time of day follows the new one.
    void UpdateCalendarDefaults();

private:
    void PropagateConstraintEdit(const CTaskData* task, int field, const std::string& text,
                                 std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateCostEdit(const CTaskData* task, int field, const std::string& text,
                           std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateDurationEdit(const CTaskData* task, int field, const std::string& text,
                               std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateWorkEdit(const CTaskData* task, int field, const std::string& text,
                           std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    void PropagateHyperlinkEdit(const CTaskData* task, int field, const std::string& text,
                                std::vector<std::uint16_t>& fields, std::vector<std::string>& texts);
    // "%Y-%m-%dT%H:%M" for a valid date, else empty.
    std::string FormatIsoDate(const DateValue& value) const;
    std::string TaskIsoDateText(const CTaskData* task, int field) const;

public:
    // ---- Value lists and field choices (ProjectRecordsValueLists.cpp) ------------------------
    // Deletes the list of the same field, if any, and takes this one.
    void ReplaceValueList(std::unique_ptr<CValueList> list);
    // The field's list emptied to its defaults, or a new one.
    CValueList* GetOrCreateValueList(int field);
    // Deletes the field's list; the lists of WBS and the outline codes always stay.
    void RemoveValueList(int field);
    // Gives each empty field of the task that has a list with a default value that default.
    void ApplyValueListDefaults(CTaskData* task);
    bool UsesGeneratedWbsCodes() const;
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

private:
    std::string TaskValueForList(const CValueList& list, const CTaskData* task, int index) const;

public:
    // ==== End of dependencies, field edit propagation and value lists ============================

private:
    // Index of each key's first task in m_tasks, built on demand and dropped whenever the
    // outline may have changed (see FindTaskIndexByUid).
    void ForgetKeyIndex() const { m_keyIndexValid = false; }
    mutable std::unordered_map<TaskKey, int> m_keyIndex;
    mutable std::size_t m_keyIndexTaskCount = 0;
    mutable bool m_keyIndexValid = false;
    int FindSiblingInDirection(int index, int step) const;
    void ReadNewProjectOptions();
    void ReadConstructionOptions();
};

// ---- The calendar library (ProjectRecordsCalendars.cpp) -------------------------------------
// One program-wide list of calendars that new projects copy; built at start-up, deleted at exit.
CalendarList& CalendarLibrary();
// Empties the library and loads the library file; without calendars there, "Standard" (from
// the default calendar file when it reads, else the standard pattern), "Night Shift" and
// "24 Hours" with UIDs 1, 2 and 3.
void InitCalendarLibrary();
void DeleteCalendarLibrary();
// Appends the calendars of the library file and numbers all library UIDs 1 to n; n.
int LoadLibraryCalendars();
// The library's names, sorted ignoring case.
void ListLibraryCalendarNames(std::vector<std::string>& list);
// The calendar with that UID, else the first; null with the assertion line for an empty library.
CCalendar* FindLibraryCalendarByUid(std::int32_t uid);
std::int32_t GetLibraryCalendarUid(std::string_view name);
// Index of the first calendar of that name (ignoring case), -1 when none.
int FindLibraryCalendarByName(std::string_view name);
std::string MakeUniqueLibraryCalendarName(const std::string& name);
// Renames the calendar with that UID; name receives the name given.
void RenameLibraryCalendar(std::int32_t uid, std::string& name);
// False when no calendar has the name or it is the last one.
bool DeleteLibraryCalendar(std::string_view name);
// Appends a copy of source with the next UID under a unique name (source's own when name is
// empty); name receives the name given.
void CopyLibraryCalendar(std::string& name, const CCalendar& source);
// ---- End of the calendar library ---------------------------------------------------------------

// Working task set helpers.
// Adjusts row indices for moving count rows that start at from to the position to.
void RemapIndicesForMove(std::vector<int>& indices, int to, int from, int count);
// A code without its last "."-part; "" for a code without ".".
std::string GetParentCode(std::string_view code);
// Index of the first entry equal to the text ignoring case; -1 when none.
int FindStringNoCase(std::string_view text, const std::vector<std::string>& list);
// The part of a fixed cost not yet accrued (currency amount) by the accrual (0 at start, 1 at
// end, other prorated) and the percent complete.
std::int64_t RemainingFixedCost(std::int64_t fixedCost, unsigned accrual, int percentComplete);

// Program-wide defaults that new projects copy.
std::vector<std::uint16_t>& DefaultAliasFieldIds();
std::vector<std::string>& DefaultAliasTexts();
std::vector<std::uint16_t>& DefaultCategoryIds();
std::vector<std::string>& DefaultCategoryTexts();
std::array<std::uint8_t, kRollupFieldCount>& DefaultRollupRules();

// Settings written by the option dialogs as the defaults of new projects.
void WriteCalendarOptions(int calculateCostProgress, const std::string& projectCalendar, PackedDuration criticalSlack,
                          const std::string& noDateText, int multipleCriticalPaths, int durationUnit, int workUnit,
                          int scheduleDisplayLanguage, int progressFieldOption);
void WriteViewerOptions(int viewSwitch, int outlining, int hyperlinks, int taskInfo);
std::string GetPlanDisplayName(const std::string& path);

// Typed getters over a task record (null: the assertion line and an empty value).
int GetPercentField(int field, const CTaskData* task);
int GetFlagField(int field, const CTaskData* task);
void GetCostField(int field, const CTaskData* task, CostValue& value);
void GetDateField(int field, const CTaskData* task, DateValue& value);
double GetNumberField(int field, const CTaskData* task);
std::int32_t GetIntegerField(int field, const CTaskData* task);
unsigned GetEnumField(int field, const CTaskData* task);
std::string GetTaskAssignmentsText(const CTaskData* task);

// Field rules that depend on the field alone.
bool IsTaskInfoDialogField(int field);
bool IsScheduleDependentField(int field);
bool IsAlwaysReadOnlyField(int field);
bool IsRollupField(int field);
bool IsReadOnlyFieldForKind(int field, int kind, bool linked);
bool IsExtraWritableField(int field, bool linked);
void SetRollupRules(const std::vector<int>& fields, const std::vector<std::uint8_t>& rules);

// Titles and field lists.
std::string GetDefaultFieldTitle(int field);
std::string GetDefaultFieldAlias(int field);
void SetDefaultFieldAlias(int field, const std::string& text);
std::string GetGlobalStyleCategoryTitle(int category);
void SetGlobalStyleCategoryTitle(const std::string& text, int category);
void ResetGlobalStyleCategoryTitles();
bool IsActivityProjectField(int field);
void SplitTrailingNumber(const std::string& text, std::string& prefix, std::uint64_t& number);
void InsertFieldChoiceSorted(std::vector<std::string>& firsts, std::vector<std::string>& seconds,
                             std::vector<int>& ids, const std::string& first, const std::string& second, int id);

// Options of CollectFieldChoices; a field must pass every option that is set.
struct SFieldChoiceOptions {
    bool withBlank = false;
    int kind = 0;                   // 0, 1 task fields (1 also the Name rule); 2 project fields
    bool pageConnectorOnly = false;
    bool plainTexts = false;
    bool scheduleDatesOnly = false;
    bool groupingTexts = false;
    bool keyFields = false;
    bool codeTexts = false;
    bool commonFields = false;
    bool withAliases = false;
    bool datesOnly = false;
    bool customTextsOnly = false;
};
void CollectFieldChoices(std::vector<std::string>& titles, std::vector<int>& ids, const SFieldChoiceOptions& options,
                         const CProjectRecords* records);

// A combo box as the field lists fill it: texts with one data word each.
class IFieldComboBox
{
public:
    virtual ~IFieldComboBox() = default;
    virtual int InsertString(int index, const std::string& text) = 0;
    virtual void SetItemData(int index, int data) = 0;
    virtual int GetCount() const = 0;
    virtual std::string GetText(int index) const = 0;
    virtual int GetItemData(int index) const = 0;
    virtual int GetCurSel() const = 0;
    virtual void SetCurSel(int index) = 0;
};
void FillFieldList(IFieldComboBox& combo, SFieldChoiceOptions options, const CProjectRecords* records);
void DDX_FieldCombo(const CProjectRecords* records, bool saveAndValidate, IFieldComboBox& combo, int& field);

// ==== Structure edits: free helpers ================================================================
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
// Field n (from 0) of a tab-separated line; empty when the line has fewer fields.
std::string GetTabField(int n, const std::string& line);
// Index of the first entry equal to the value, -1 when none.
int FindWordIndex(const std::vector<std::uint16_t>& array, std::uint16_t value);
// Splits a line in place: separators outside quotes become tabs, quotes are removed, CRs
// dropped and data tabs become blanks. The number of fields, 0 for an empty text.
int ReplaceCharOutsideQuotes(std::string& text, char32_t separator, char32_t quote);
// Number of LF-separated lines (at least 1; a final LF starts no line) and one line of them.
int CountTextLines(const std::string& text);
std::string GetTextLine(int index, const std::string& text);
// Steps a code value to its successor like an odometer; an empty one becomes "0..01" of width.
void NextCodeValue(std::string& code, int width);
// ==== End of the structure edits' free helpers ==================================================

// ==== The neutral column list of whole tasks (ProjectRecordsFieldRules.cpp) =====================
// Empties the set, then lists every stored task field but the keys, links and outline numbers,
// in id order: WBS and Calendar as stored, dates in format 37, every other field plain.
void FillTaskFieldList(CFieldSet& fields);
// ==== End of the neutral column list ===========================================================
