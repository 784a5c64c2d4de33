#pragma once

#include "fielddefs/GroupSpec.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/TaskKey.h"
#include "structure/DependencyLinks.h"
#include "structure/Subproject.h"
#include "structure/ValueList.h"
#include "structure/ValueListSet.h"
#include "records/ProjectDefaults.h"
#include "records/ProjectAssignments.h"
#include "records/ProjectCalendars.h"
#include "records/ProjectEditPropagation.h"
#include "records/ProjectFieldTexts.h"
#include "records/ProjectFieldTitles.h"
#include "records/ProjectFields.h"
#include "records/ProjectLinks.h"
#include "records/ProjectOutlineState.h"
#include "records/ProjectResources.h"
#include "records/ProjectRollups.h"
#include "records/ProjectRows.h"
#include "records/ProjectServices.h"
#include "records/ProjectSettings.h"
#include "records/ProjectStatus.h"
#include "records/ProjectSubprojects.h"
#include "records/ProjectTaskLines.h"
#include "records/ProjectTaskList.h"
#include "records/ProjectValueLists.h"
#include "records/ProjectWbsCodes.h"
#include "records/WbsInsertionCodes.h"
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
#include <unordered_set>
#include <utility>
#include <variant>
#include <vector>

class CFieldSet;
class CFilterSpecificationManager;
class CGroupSpec;
class CWbsCodeJournal;
struct TaskRowsTextRequest;

// The project in memory, one per open document. It owns its parts, each a class with its own
// data that takes the parts it reads at construction, in this order: the services its owner
// handed in (scheduler, user interface, profile), the settings (options, properties,
// formatters), the schedule status, the field titles (aliases and category titles), the task
// list and outline, the outline state, the calendars, the task-line file, the subprojects, the
// rows of the working task set with the grouping (CProjectRows), the dependency links, the
// resources, the value lists, the tasks' assignments (CProjectAssignments), typed field access
// (CProjectFields), field and link texts and field rules (CProjectFieldTexts), what an edit of
// one field brings with it (CProjectEditPropagation), the roll-ups of summary tasks and group
// rows (CProjectRollups) and the outline numbers and generated WBS codes (CProjectWbsCodes).
// Each is reached through its accessor; the operations the project is known by stay callable
// here as one-line forwards. The records' own operations join the parts: text setters, field
// choices, row edits and group values, building the working set, code values, inserting,
// deleting, moving and pasting tasks, tasks as text, the schedule and filter hits.
class CProjectRecords
{
public:
    // A project given its owner's services, which outlive it (an empty CProjectServices: never
    // scheduled, showing and asking nothing, reading no profile).
    explicit CProjectRecords(const CProjectServices& services);
    virtual ~CProjectRecords();
    CProjectRecords(const CProjectRecords&) = delete;
    CProjectRecords& operator=(const CProjectRecords&) = delete;

    // ---- The parts ----------------------------------------------------------------------------
    // What the project was given by its owner: the scheduler, the user interface, the profile.
    const CProjectServices& Services() const { return m_services; }
    const CProjectSettings& Settings() const { return m_settings; }
    CProjectSettings& Settings() { return m_settings; }
    const CProjectStatus& Status() const { return m_status; }
    CProjectStatus& Status() { return m_status; }
    const CProjectFieldTitles& FieldTitles() const { return m_fieldTitles; }
    CProjectFieldTitles& FieldTitles() { return m_fieldTitles; }
    const CProjectTaskList& TaskList() const { return m_taskList; }
    CProjectTaskList& TaskList() { return m_taskList; }
    const CProjectOutlineState& OutlineState() const { return m_outlineState; }
    CProjectOutlineState& OutlineState() { return m_outlineState; }
    const CProjectCalendars& Calendars() const { return m_calendars; }
    CProjectCalendars& Calendars() { return m_calendars; }
    const CProjectTaskLines& TaskLines() const { return m_taskLines; }
    CProjectTaskLines& TaskLines() { return m_taskLines; }
    const CProjectSubprojects& Subprojects() const { return m_subprojects; }
    CProjectSubprojects& Subprojects() { return m_subprojects; }
    const CProjectRows& Rows() const { return m_rows; }
    CProjectRows& Rows() { return m_rows; }
    const CProjectLinks& Links() const { return m_links; }
    CProjectLinks& Links() { return m_links; }
    const CProjectResources& Resources() const { return m_resources; }
    CProjectResources& Resources() { return m_resources; }
    const CProjectValueLists& ValueLists() const { return m_valueLists; }
    CProjectValueLists& ValueLists() { return m_valueLists; }
    const CProjectAssignments& Assignments() const { return m_assignments; }
    CProjectAssignments& Assignments() { return m_assignments; }
    const CProjectFields& Fields() const { return m_fields; }
    CProjectFields& Fields() { return m_fields; }
    const CProjectFieldTexts& FieldTexts() const { return m_fieldTexts; }
    CProjectFieldTexts& FieldTexts() { return m_fieldTexts; }
    const CProjectEditPropagation& EditPropagation() const { return m_editPropagation; }
    CProjectEditPropagation& EditPropagation() { return m_editPropagation; }
    const CProjectRollups& Rollups() const { return m_rollups; }
    CProjectRollups& Rollups() { return m_rollups; }
    const CProjectWbsCodes& WbsCodes() const { return m_wbsCodes; }
    CProjectWbsCodes& WbsCodes() { return m_wbsCodes; }

    // ---- The settings' operations (CProjectSettings) -----------------------------------------
    bool IsLinkedToMsProject() const { return m_settings.IsLinkedToMsProject(); }
    void SetHoursPerDay(float hours) { m_settings.SetHoursPerDay(hours); }
    void SetDaysPerMonth(float days) { m_settings.SetDaysPerMonth(days); }
    void SetMultipleCriticalPaths(int flag) { m_settings.SetMultipleCriticalPaths(flag); }
    int GetProgressField() const { return m_settings.GetProgressField(); }
    void SnapDateToWeekStart(DateValue& date, int mode, int unit, bool forward) const
    {
        m_settings.SnapDateToWeekStart(date, mode, unit, forward);
    }
    std::string GetDataSourceFileTitle() const { return m_settings.GetDataSourceFileTitle(); }
    // The file, Project Server name or "::MSProject::" that the project follows; empty for none.
    void SetDataSourcePath(const std::string& path) { m_settings.SetDataSourcePath(path); }
    int MapFieldForProjectKind(int field) const { return m_settings.MapFieldForProjectKind(field); }
    const DateValue& GetDefaultTimeFor(int constraintType) const { return m_settings.GetDefaultTimeFor(constraintType); }
    int GetRollupRule(int field) const { return m_settings.GetRollupRule(field); }
    bool IsFieldReadOnly(int field, int kind) const { return m_settings.IsFieldReadOnly(field, kind); }
    // The project header's texts, stored as given.
    void SetTitle(const std::string& text) { m_settings.SetTitle(text); }
    void SetProjectName(const std::string& text) { m_settings.SetProjectName(text); }
    void SetSubject(const std::string& text) { m_settings.SetSubject(text); }
    void SetCompany(const std::string& text) { m_settings.SetCompany(text); }
    void SetManager(const std::string& text) { m_settings.SetManager(text); }
    void SetAuthor(const std::string& text) { m_settings.SetAuthor(text); }

    // ---- The schedule status's texts (CProjectStatus) ----------------------------------------
    std::string GetProjectStartText(int format) const { return m_status.GetProjectStartText(format); }
    std::string GetProjectFinishText(int format) const { return m_status.GetProjectFinishText(format); }
    std::string GetCurrentDateText(int format) const { return m_status.GetCurrentDateText(format); }
    std::string GetBaselineStartText(int format) const { return m_status.GetBaselineStartText(format); }
    std::string GetBaselineFinishText(int format) const { return m_status.GetBaselineFinishText(format); }
    std::string GetActualStartText(int format) const { return m_status.GetActualStartText(format); }
    std::string GetActualFinishText(int format) const { return m_status.GetActualFinishText(format); }
    std::string GetPercentCompleteText() const { return m_status.GetPercentCompleteText(); }
    std::string GetWorkPercentText() const { return m_status.GetWorkPercentText(); }
    std::string GetProjectWorkText(int format) const { return m_status.GetProjectWorkText(format); }
    std::string GetBaselineWorkText() const { return m_status.GetBaselineWorkText(); }
    std::string GetActualWorkText() const { return m_status.GetActualWorkText(); }
    std::string GetProjectDurationText(int format) const { return m_status.GetProjectDurationText(format); }
    std::string GetBaselineDurationText() const { return m_status.GetBaselineDurationText(); }
    std::string GetActualDurationText() const { return m_status.GetActualDurationText(); }
    std::string GetStartVarianceText() const { return m_status.GetStartVarianceText(); }
    std::string GetFinishVarianceText() const { return m_status.GetFinishVarianceText(); }
    std::string GetProjectCostText() const { return m_status.GetProjectCostText(); }
    std::string GetBaselineCostText() const { return m_status.GetBaselineCostText(); }
    std::string GetActualCostText() const { return m_status.GetActualCostText(); }
    DateValue ResolveRangeDate(const DateValue& date, const DateValue& otherDate, int mode, bool force) const
    {
        return m_status.ResolveRangeDate(date, otherDate, mode, force);
    }

    // ---- The field titles (CProjectFieldTitles) ----------------------------------------------
    std::string GetFieldAlias(int field) const { return m_fieldTitles.GetFieldAlias(field); }
    void SetFieldAlias(const std::string& text, int field) { m_fieldTitles.SetFieldAlias(text, field); }
    void RemoveFieldAlias(int field) { m_fieldTitles.RemoveFieldAlias(field); }
    int FindFieldByAlias(std::string_view text) const { return m_fieldTitles.FindFieldByAlias(text); }
    void FieldIdsFromTitles(const std::string& line, int count, std::vector<int>& ids) const
    {
        m_fieldTitles.FieldIdsFromTitles(line, count, ids);
    }
    std::string FieldDisplayTitle(int field, bool withDefault) const
    {
        return m_fieldTitles.FieldDisplayTitle(field, withDefault);
    }
    std::string GetStyleCategoryAlias(int category) const { return m_fieldTitles.GetStyleCategoryAlias(category); }
    void SetStyleCategoryAlias(int category, const std::string& text)
    {
        m_fieldTitles.SetStyleCategoryAlias(category, text);
    }
    std::string GetStyleCategoryTitle(int category) const { return m_fieldTitles.GetStyleCategoryTitle(category); }
    void ResetStyleCategoryAliases() { m_fieldTitles.ResetStyleCategoryAliases(); }
    void ApplyDefaultCategoryTitles() { m_fieldTitles.ApplyDefaultCategoryTitles(); }

    // ---- The task list and outline (CProjectTaskList) ----------------------------------------
    int CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
    {
        return m_taskList.CreateTaskData(id, uid, outlineLevel, lineOffset);
    }
    // Deletes the pool's record with the key unless the outline holds it; rows of the working
    // set that show it go first (DropTaskRecords).
    void DropOrphanTaskData(TaskKey uid);
    // Deletes pool records that the outline no longer holds, after removing the working set's
    // rows that show them, so that no row (a reschedule's group totals walk them) is left
    // pointing at a deleted record.
    void DropTaskRecords(const std::unordered_set<const CTaskData*>& records);
    // Removes the working set's rows that show any of the records.
    void RemoveRowsOfRecords(const std::unordered_set<const CTaskData*>& records);
    bool RepairTaskIds() { return m_taskList.RepairTaskIds(); }
    CTaskData* GetTaskDataAt(int index) const { return m_taskList.GetTaskDataAt(index); }
    std::int32_t GetTaskIdAt(int index) const { return m_taskList.GetTaskIdAt(index); }
    TaskKey GetTaskUidAt(int index) const { return m_taskList.GetTaskUidAt(index); }
    int GetTaskLevelAt(int index) const { return m_taskList.GetTaskLevelAt(index); }
    int IsSummaryAt(int index) const { return m_taskList.IsSummaryAt(index); }
    int FindTaskIndex(const CTaskData* task) const { return m_taskList.FindTaskIndex(task); }
    int FindTaskIndexByUid(TaskKey key) const { return m_taskList.FindTaskIndexByUid(key); }
    CTaskData* FindTaskDataByUid(TaskKey key) const { return m_taskList.FindTaskDataByUid(key); }
    int FindParentTask(int index) const { return m_taskList.FindParentTask(index); }
    int FindFirstChildTask(int index) const { return m_taskList.FindFirstChildTask(index); }
    int FindLastChildTask(int index) const { return m_taskList.FindLastChildTask(index); }
    int CountDirectChildren(int index) const { return m_taskList.CountDirectChildren(index); }
    int FindNextSiblingTask(int index) const { return m_taskList.FindNextSiblingTask(index); }
    int FindPreviousSiblingTask(int index) const { return m_taskList.FindPreviousSiblingTask(index); }
    bool HasSubtasksInOtherSubproject(int index) const { return m_taskList.HasSubtasksInOtherSubproject(index); }
    bool InSameSubproject(int first, int second) const { return m_taskList.InSameSubproject(first, second); }
    void RecomputeSummaryFlags() { m_taskList.RecomputeSummaryFlags(); }

    // ---- The outline state (CProjectOutlineState) --------------------------------------------
    void SnapshotTaskOrder(TaskKey& currentKey, std::vector<std::int32_t>& lineOffsets, std::vector<TaskKey>& keys,
                           std::vector<std::int32_t>& ids, std::vector<std::uint16_t>& levels) const
    {
        m_outlineState.SnapshotTaskOrder(currentKey, lineOffsets, keys, ids, levels);
    }
    void SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                          const std::vector<int>& hidden)
    {
        m_outlineState.SaveOutlineState(currentIndex, topIndex, collapsed, hidden);
    }
    void RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                             std::vector<int>& hidden) const
    {
        m_outlineState.RestoreOutlineState(collapsed, currentIndex, topIndex, hidden);
    }
    bool IsInSubset(TaskKey key) const { return m_outlineState.IsInSubset(key); }
    bool SubsetIsUsable() const { return m_outlineState.SubsetIsUsable(); }
    void ExpandTaskState(TaskKey key) { m_outlineState.ExpandTaskState(key); }

    // ---- The calendars (CProjectCalendars) ---------------------------------------------------
    void DeleteCalendars() { m_calendars.DeleteCalendars(); }
    void SetProjectCalendarByName(const std::string& name) { m_calendars.SetProjectCalendarByName(name); }
    int FindCalendarIndexByName(std::string_view name) const { return m_calendars.FindCalendarIndexByName(name); }
    int FindCalendarIndexByUid(std::int32_t uid) const { return m_calendars.FindCalendarIndexByUid(uid); }
    std::int32_t GetCalendarUidByName(std::string_view name) const { return m_calendars.GetCalendarUidByName(name); }
    CCalendar* GetCalendarByName(std::string_view name) { return m_calendars.GetCalendarByName(name); }
    std::string GetProjectCalendarName() const { return m_calendars.GetProjectCalendarName(); }
    std::string MakeUniqueCalendarName(const std::string& name) const { return m_calendars.MakeUniqueCalendarName(name); }
    void RenameCalendar(const std::string& oldName, const std::string& newName)
    {
        m_calendars.RenameCalendar(oldName, newName);
    }
    void ResetCalendars() { m_calendars.ResetCalendars(); }
    std::string GetDefaultCalendarTextForKey(TaskKey key) const { return m_calendars.GetDefaultCalendarTextForKey(key); }
    void ListCalendarChoices(int row, std::vector<std::string>& list, bool withEmpty)
    {
        m_calendars.ListCalendarChoices(row, list, withEmpty);
    }
    CCalendar* FindCalendarByUid(std::int32_t uid) const { return m_calendars.FindCalendarByUid(uid); }
    CCalendar* FindCalendarByName(std::string_view name) const { return m_calendars.FindCalendarByName(name); }
    void AddLibraryCalendars() { m_calendars.AddLibraryCalendars(); }
    CCalendar* GetProjectCalendar() { return m_calendars.GetProjectCalendar(); }
    CCalendar* AddCalendar(std::string& name, const std::string& baseName) { return m_calendars.AddCalendar(name, baseName); }
    CCalendar* CopyCalendar(std::string& name, const CCalendar& source) { return m_calendars.CopyCalendar(name, source); }
    void RenameCalendarByUid(std::int32_t uid, std::string& name) { m_calendars.RenameCalendarByUid(uid, name); }
    bool DeleteCalendar(const std::string& name) { return m_calendars.DeleteCalendar(name); }
    void UpdateCalendarDefaults() { m_calendars.UpdateCalendarDefaults(); }
    // The calendar the Calendars command edited last (empty: none yet).
    std::string GetLastEditedCalendarName() const { return m_calendars.GetCalendarDialogName(); }
    void SetLastEditedCalendarName(const std::string& name) { m_calendars.SetCalendarDialogName(name); }

    // ---- The task-line file (CProjectTaskLines) ----------------------------------------------
    bool ReadTaskLine() { return m_taskLines.ReadTaskLine(); }
    bool LoadTaskLine(int index) { return m_taskLines.LoadTaskLine(index); }
    bool RewindTaskFile() { return m_taskLines.RewindTaskFile(); }
    bool NextTaskLine() { return m_taskLines.NextTaskLine(); }
    bool LoadFirstChildLine() { return m_taskLines.LoadFirstChildLine(); }
    bool LoadNextSiblingLine() { return m_taskLines.LoadNextSiblingLine(); }
    std::int32_t GetTaskLineOffsetAt(int index) const { return m_taskLines.GetTaskLineOffsetAt(index); }
    bool IsEmptyLevelLine() const { return m_taskLines.IsEmptyLevelLine(); }
    void ParseImportHeadings(const std::string& line, int count, std::vector<int>& fieldIds, int& firstPlus,
                             int& firstMinus)
    {
        m_taskLines.ParseImportHeadings(line, count, fieldIds, firstPlus, firstMinus);
    }

    // ---- The subprojects (CProjectSubprojects) -----------------------------------------------
    void DeleteAllSubprojects() { m_subprojects.DeleteAllSubprojects(); }
    int FindSubprojectByPath(const std::string& text) const { return m_subprojects.FindSubprojectByPath(text); }
    int FindSubprojectByName(const std::string& text) const { return m_subprojects.FindSubprojectByName(text); }
    int FindSubprojectOfKey(TaskKey key) const { return m_subprojects.FindSubprojectOfKey(key); }
    std::string GetTaskSubprojectName(int index) const { return m_subprojects.GetTaskSubprojectName(index); }
    std::string GetTaskSubprojectName(const CTaskData* task) const { return m_subprojects.GetTaskSubprojectName(task); }
    int GetSubprojectOffset(TaskKey key) const { return m_subprojects.GetSubprojectOffset(key); }
    void ApplySubprojectLevelOffsets(bool apply) { m_subprojects.ApplySubprojectLevelOffsets(apply); }
    std::string FormatTaskReference(TaskKey key, PackedDuration lag) const
    {
        return m_subprojects.FormatTaskReference(key, lag);
    }
    bool BuildSubprojectsFromTaskLines() { return m_subprojects.BuildSubprojectsFromTaskLines(); }
    bool RebuildSubprojectsFromTasks() { return m_subprojects.RebuildSubprojectsFromTasks(); }

    // ---- The links (CProjectLinks) -----------------------------------------------------------
    void AddLink(TaskKey predecessor, TaskKey successor, std::int16_t type, PackedDuration lag)
    {
        m_links.AddLink(predecessor, successor, type, lag);
    }
    void GetLink(int index, TaskKey& predecessor, TaskKey& successor, int& type, PackedDuration& lag) const
    {
        m_links.GetLink(index, predecessor, successor, type, lag);
    }
    void DeleteAllLinks() { m_links.DeleteAllLinks(); }
    void TruncateLinks(int first) { m_links.TruncateLinks(first); }
    void DeleteTaskLinks(int index) { m_links.DeleteTaskLinks(index); }
    void DeleteLinksOfTasks(const std::vector<TaskKey>& keys) { m_links.DeleteLinksOfTasks(keys); }
    void GetLinksToTask(TaskKey key, std::vector<int>& indices) const { m_links.GetLinksToTask(key, indices); }
    void GetLinksFromTask(TaskKey key, std::vector<int>& indices) const { m_links.GetLinksFromTask(key, indices); }
    void GetPredecessorKeys(TaskKey key, std::vector<TaskKey>& keys) const { m_links.GetPredecessorKeys(key, keys); }
    void GetSuccessorKeys(TaskKey key, std::vector<TaskKey>& keys) const { m_links.GetSuccessorKeys(key, keys); }
    bool LinkExists(TaskKey predecessor, TaskKey successor) const { return m_links.LinkExists(predecessor, successor); }
    void RemapLinkKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
    {
        m_links.RemapLinkKeys(oldKeys, newKeys);
    }
    void CopyLinksAmongTasks(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
    {
        m_links.CopyLinksAmongTasks(newKeys, oldKeys);
    }
    // For every link between two of the old keys, the same link between the new keys at their
    // places (copies of tasks keep their links among themselves); unequal lists: assertion line.
    void CopyLinksBetweenCopies(const std::vector<TaskKey>& newKeys, const std::vector<TaskKey>& oldKeys)
    {
        m_links.CopyLinksAmongTasks(newKeys, oldKeys);
    }
    void DuplicateTaskLinks(TaskKey oldKey, TaskKey newKey) { m_links.DuplicateTaskLinks(oldKey, newKey); }
    bool TaskHasLinks(int index) const { return m_links.TaskHasLinks(index); }
    bool TaskHasVisibleLinks(int index) const { return m_links.TaskHasVisibleLinks(index); }
    bool RowHasLinks(int row) const { return m_links.RowHasLinks(row); }
    bool RowHasVisibleLinks(int row) const { return m_links.RowHasVisibleLinks(row); }
    bool TaskHasPredecessor(TaskKey key) const { return m_links.TaskHasPredecessor(key); }
    bool FindLinkLoop(std::vector<TaskKey>& keys) const { return m_links.FindLinkLoop(keys); }
    void AddSummaryLinksToChildren(int index) { m_links.AddSummaryLinksToChildren(index); }
    void AddSummaryLinksToChildren(int index, CDependencyLinks& links) const
    {
        m_links.AddSummaryLinksToChildren(index, links);
    }

    // ---- The resources (CProjectResources) ----------------------------------------------------
    bool CollectResourceGroupValues(int field, int order, std::vector<std::string>& values,
                                    const std::string* group) const
    {
        return m_resources.CollectResourceGroupValues(field, order, values, group);
    }

    // ---- The value lists (CProjectValueLists) ------------------------------------------------
    CValueList* FindValueList(int field) const { return m_valueLists.FindValueList(field); }
    void ReplaceValueList(std::unique_ptr<CValueList> list) { m_valueLists.ReplaceValueList(std::move(list)); }
    CValueList* GetOrCreateValueList(int field) { return m_valueLists.GetOrCreateValueList(field); }
    void RemoveValueList(int field) { m_valueLists.RemoveValueList(field); }
    void DeleteValueLists(bool all) { m_valueLists.DeleteValueLists(all); }
    void ApplyValueListDefaults(CTaskData* task) const { m_valueLists.ApplyValueListDefaults(task); }
    bool UsesGeneratedWbsCodes() const { return m_valueLists.UsesGeneratedWbsCodes(); }

    // ---- The rows of the working task set (CProjectRows) ----------------------------------------
    void ClearWorkingTaskSet() { m_rows.ClearWorkingTaskSet(); }
    CTaskData* GetRowTaskRecord(int row) const { return m_rows.GetRowTaskRecord(row); }
    TaskKey GetRowTaskKey(int row) const { return m_rows.GetRowTaskKey(row); }
    TaskKey GetRealTaskKey(TaskKey key) const { return m_rows.GetRealTaskKey(key); }
    int FindRowOfTaskKey(TaskKey key) const { return m_rows.FindRowOfTaskKey(key); }
    void FindRowsOfTaskKey(TaskKey key, std::vector<int>& rows) const { m_rows.FindRowsOfTaskKey(key, rows); }
    int RowToTaskIndex(int row) const { return m_rows.RowToTaskIndex(row); }
    void GetRowTaskKeys(std::vector<TaskKey>& keys) const { m_rows.GetRowTaskKeys(keys); }
    int SelectedRowsToTasks(std::vector<int>& rows, bool expand) const
    {
        return m_rows.SelectedRowsToTasks(rows, expand);
    }
    int GetRowLevel(int row) const { return m_rows.GetRowLevel(row); }
    bool IsRowSummary(int row) const { return m_rows.IsRowSummary(row); }
    int GetRowPercentField(int row, int field) const { return m_rows.GetRowPercentField(row, field); }
    int GetRowFlag(int row, int field) const { return m_rows.GetRowFlag(row, field); }
    std::uint32_t GetRowData(int row) const { return m_rows.GetRowData(row); }
    void SetRowData(int row, std::uint32_t data) { m_rows.SetRowData(row, data); }
    void UpdateRowStyleKey(int row) { m_rows.UpdateRowStyleKey(row); }
    bool RowHasChildren(int row) const { return m_rows.RowHasChildren(row); }
    int GetParentRow(int row) const { return m_rows.GetParentRow(row); }
    int GetFirstChildRow(int row) const { return m_rows.GetFirstChildRow(row); }
    int GetNextSiblingRow(int row) const { return m_rows.GetNextSiblingRow(row); }
    int GetPrevSiblingRow(int row) const { return m_rows.GetPrevSiblingRow(row); }
    int GetLastChildRow(int row) const { return m_rows.GetLastChildRow(row); }
    int CountChildRows(int row) const { return m_rows.CountChildRows(row); }
    void CollectRowSubtrees(std::vector<std::int32_t>& offsets, const std::vector<int>& rows,
                            std::vector<TaskKey>& keys) const
    {
        m_rows.CollectRowSubtrees(offsets, rows, keys);
    }
    std::string GetOutlineNumber(int index) const { return m_rows.GetOutlineNumber(index); }
    std::string GetRowOutlineNumber(int row) const { return m_rows.GetRowOutlineNumber(row); }
    void AddRemappedTaskKeys(const std::vector<TaskKey>& oldKeys, const std::vector<TaskKey>& newKeys)
    {
        m_rows.AddRemappedTaskKeys(oldKeys, newKeys);
    }
    bool IsGroupedByResourceField() const { return m_rows.IsGroupedByResourceField(); }
    bool IsGroupingField(int field) const { return m_rows.IsGroupingField(field); }
    bool IsGroupedByCodeField() const { return m_rows.IsGroupedByCodeField(); }
    bool IsCodeGroupingField(int field) const { return m_rows.IsCodeGroupingField(field); }
    int GetGroupFieldOfLevel(int level) const { return m_rows.GetGroupFieldOfLevel(level); }
    int GetRowGroupField(int row) const { return m_rows.GetRowGroupField(row); }
    int GetHierarchyCodeField() const { return m_rows.GetHierarchyCodeField(); }
    bool ResetRollupMarks() { return m_rows.ResetRollupMarks(); }

    // ---- Typed field access (CProjectFields) ----------------------------------------------------
    bool PushTaskField(const std::string& planPath, TaskKey planTask, const PlanValue& value, int field)
    {
        return m_fields.PushTaskField(planPath, planTask, value, field);
    }
    int GetPercentFieldAt(int index, int field) const { return m_fields.GetPercentFieldAt(index, field); }
    int GetFlagFieldAt(int index, int field) const { return m_fields.GetFlagFieldAt(index, field); }
    PackedDuration GetDurationField(const CTaskData* task, int field) const
    {
        return m_fields.GetDurationField(task, field);
    }
    PackedDuration GetDurationFieldAt(int index, int field) const { return m_fields.GetDurationFieldAt(index, field); }
    PackedDuration GetWorkField(const CTaskData* task, int field) const { return m_fields.GetWorkField(task, field); }
    PackedDuration GetWorkFieldAt(int index, int field) const { return m_fields.GetWorkFieldAt(index, field); }
    CostValue GetCostFieldAt(int index, int field) const { return m_fields.GetCostFieldAt(index, field); }
    DateValue GetDateFieldAt(int index, int field) const { return m_fields.GetDateFieldAt(index, field); }
    DateValue GetRowDateField(int row, int field) const { return m_fields.GetRowDateField(row, field); }
    PackedDuration GetRowDuration(int row) const { return m_fields.GetRowDuration(row); }
    double GetNumberFieldAt(int index, int field) const { return m_fields.GetNumberFieldAt(index, field); }
    std::int32_t GetIntegerFieldAt(int index, int field) const { return m_fields.GetIntegerFieldAt(index, field); }
    unsigned GetEnumFieldAt(int index, int field) const { return m_fields.GetEnumFieldAt(index, field); }
    std::string GetResourceListFieldAt(int index, int field) const
    {
        return m_fields.GetResourceListFieldAt(index, field);
    }
    void SetCostField(CTaskData* task, int field, const CostValue& value) { m_fields.SetCostField(task, field, value); }
    void SetDateField(CTaskData* task, int field, const DateValue& value) { m_fields.SetDateField(task, field, value); }
    void SetDateFieldAt(int index, int field, const DateValue& value) { m_fields.SetDateFieldAt(index, field, value); }
    void SetTextField(CTaskData* task, int field, const std::string& text) { m_fields.SetTextField(task, field, text); }
    void SetWbsTextAt(int index, const std::string& text) { m_fields.SetWbsTextAt(index, text); }
    // While a journal is open (CWbsCodeJournalScope), each task's WBS code is noted in it before
    // it first changes; false, nothing changed, when one is open already.
    bool OpenWbsCodeJournal(CWbsCodeJournal* journal) { return m_fields.OpenWbsCodeJournal(journal); }
    void CloseWbsCodeJournal() { m_fields.CloseWbsCodeJournal(); }
    // Gives the tasks still in the records the codes the journal noted (ProjectRecordsInsert.cpp).
    void RestoreWbsCodes(const CWbsCodeJournal& journal);
    void SetDurationField(CTaskData* task, int field, PackedDuration value)
    {
        m_fields.SetDurationField(task, field, value);
    }
    void SetDurationFieldAt(int index, int field, PackedDuration value)
    {
        m_fields.SetDurationFieldAt(index, field, value);
    }
    void SetFlagField(CTaskData* task, int field, int value) { m_fields.SetFlagField(task, field, value); }
    void SetFlagFieldAt(int index, int field, int value) { m_fields.SetFlagFieldAt(index, field, value); }
    void SetPercentField(CTaskData* task, int field, int value) { m_fields.SetPercentField(task, field, value); }
    void SetPercentFieldAt(int index, int field, int value) { m_fields.SetPercentFieldAt(index, field, value); }
    void SetIntegerField(CTaskData* task, int field, std::int32_t value)
    {
        m_fields.SetIntegerField(task, field, value);
    }
    void SetIntegerFieldAt(int index, int field, std::int32_t value)
    {
        m_fields.SetIntegerFieldAt(index, field, value);
    }
    void SetNumberField(CTaskData* task, int field, double value) { m_fields.SetNumberField(task, field, value); }
    void SetEnumField(CTaskData* task, int field, unsigned value) { m_fields.SetEnumField(task, field, value); }
    void SetEnumFieldAt(int index, int field, unsigned value) { m_fields.SetEnumFieldAt(index, field, value); }
    void SetResourceField(CTaskData* task, int field, const std::string& assignments)
    {
        m_fields.SetResourceField(task, field, assignments);
    }
    void SetResourceFieldAt(int index, int field, const std::string& assignments)
    {
        m_fields.SetResourceFieldAt(index, field, assignments);
    }

    // ---- Field texts, field rules and link texts (CProjectFieldTexts) ---------------------------
    void TaskFieldText(std::string& text, const CTaskData* task, int field, int format, int row) const
    {
        m_fieldTexts.TaskFieldText(text, task, field, format, row);
    }
    std::string TaskFieldTextByIndex(int index, int field, int format) const
    {
        return m_fieldTexts.TaskFieldTextByIndex(index, field, format);
    }
    std::string TaskFieldTextByUid(TaskKey key, int field) const { return m_fieldTexts.TaskFieldTextByUid(key, field); }
    std::string FormatTaskLabel(TaskKey key, int mode) const { return m_fieldTexts.FormatTaskLabel(key, mode); }
    std::string GetTaskNavigatorLabel(TaskKey key) const { return m_fieldTexts.GetTaskNavigatorLabel(key); }
    bool IsLinkedSubprojectTask(const CTaskData* task) const { return m_fieldTexts.IsLinkedSubprojectTask(task); }
    std::string GetValueDisplayText(int field, const std::string& value, int format) const
    {
        return m_fieldTexts.GetValueDisplayText(field, value, format);
    }
    std::string GetRowFieldText(int row, int field, int format) const
    {
        return m_fieldTexts.GetRowFieldText(row, field, format);
    }
    std::string GetRowFormattedText(int row, const CFieldSet& fields) const
    {
        return m_fieldTexts.GetRowFormattedText(row, fields);
    }
    std::string FormatFieldSetText(const CFieldSet& fields, const CTaskData* task, int row) const
    {
        return m_fieldTexts.FormatFieldSetText(fields, task, row);
    }
    std::string GetDefaultCalendarText(int row) const { return m_fieldTexts.GetDefaultCalendarText(row); }
    int GetFieldInputType(int field, bool groupRow) const { return m_fieldTexts.GetFieldInputType(field, groupRow); }
    bool IsNonTextInputField(int field) const { return m_fieldTexts.IsNonTextInputField(field); }
    bool IsTaskFieldReadOnly(int index, int field, int kind) const
    {
        return m_fieldTexts.IsTaskFieldReadOnly(index, field, kind);
    }
    bool IsRowFieldReadOnly(int row, int field, int extra) const
    {
        return m_fieldTexts.IsRowFieldReadOnly(row, field, extra);
    }
    int SetResourceFieldFromText(int index, int field, const std::string& text, bool apply)
    {
        return m_fieldTexts.SetResourceFieldFromText(index, field, text, apply);
    }
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, bool qualifierAsPath,
                                    const std::vector<TaskKey>* keepKeys,
                                    const std::vector<std::int32_t>* replacementNumbers) const
    {
        return m_fieldTexts.FormatLinkFieldText(key, numbers, field, qualifierAsPath, keepKeys, replacementNumbers);
    }
    bool AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index,
                          CDependencyLinks& target, char32_t separator, bool exactDuplicates)
    {
        return m_fieldTexts.AddLinksFromText(numbers, text, field, index, target, separator, exactDuplicates);
    }
    bool AddLinksFromText(const CNumberType& numbers, const std::string& text, int field, int index, char32_t separator,
                          bool exactDuplicates)
    {
        return m_fieldTexts.AddLinksFromText(numbers, text, field, index, separator, exactDuplicates);
    }
    bool AddLinksFromPredecessorText(const std::string& text) { return m_fieldTexts.AddLinksFromPredecessorText(text); }
    bool AddLinksFromSuccessorText(const std::string& text) { return m_fieldTexts.AddLinksFromSuccessorText(text); }
    bool AddLinksFromPastedText(int index, const std::string& text, const std::vector<std::int32_t>& oldNumbers,
                                int firstIndex)
    {
        return m_fieldTexts.AddLinksFromPastedText(index, text, oldNumbers, firstIndex);
    }
    bool LinkTextHasExternalReference(const std::string& text) const
    {
        return m_fieldTexts.LinkTextHasExternalReference(text);
    }
    int FindTaskIndexByIdReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const
    {
        return m_fieldTexts.FindTaskIndexByIdReference(holderKey, qualifier, number);
    }
    int FindTaskIndexByUidReference(TaskKey holderKey, const std::string& qualifier, std::int32_t number) const
    {
        return m_fieldTexts.FindTaskIndexByUidReference(holderKey, qualifier, number);
    }
    void BuildLinksFromTaskLines() { m_fieldTexts.BuildLinksFromTaskLines(); }
    void BuildLinksFromTaskTexts() { m_fieldTexts.BuildLinksFromTaskTexts(); }
    std::string FormatLinkFieldText(TaskKey key, const CNumberType& numbers, int field, int format) const
    {
        return m_fieldTexts.FormatLinkFieldText(key, numbers, field, format);
    }
    int SetLinkFieldFromText(int index, int field, const std::string& text, bool apply)
    {
        return m_fieldTexts.SetLinkFieldFromText(index, field, text, apply);
    }
    bool GetLinkedTaskInfo(TaskKey key, int field, int& critical, std::string& text) const
    {
        return m_fieldTexts.GetLinkedTaskInfo(key, field, critical, text);
    }
    std::int32_t GetExternalTaskID(TaskKey key) const { return m_fieldTexts.GetExternalTaskID(key); }
    std::string GetExternalTaskWBS(TaskKey key) const { return m_fieldTexts.GetExternalTaskWBS(key); }
    std::string GetExternalTaskName(TaskKey key) const { return m_fieldTexts.GetExternalTaskName(key); }

    // ---- The tasks' assignments (CProjectAssignments) -----------------------------------------
    std::string GetTaskAssignments(int index) const { return m_assignments.GetTaskAssignments(index); }
    void SetTaskAssignments(int index, const std::string& text) { m_assignments.SetTaskAssignments(index, text); }
    void UpdateSavedGroupRowsForResources(CTaskData* task, const std::string& assignments)
    {
        m_assignments.UpdateSavedGroupRowsForResources(task, assignments);
    }
    void RemoveResources(const std::vector<int>& uniqueIds) { m_assignments.RemoveResources(uniqueIds); }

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
    // 1 a new value (stored when apply is set), -1 the value the task has, 0 refused. With no
    // task (index -1) and apply off it only checks the text for a task still to be made: 1 a
    // value of the field, 0 refused.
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
    // Whether a text is a value of the field for a task still to be made (FTR_CHANGED, else
    // FTR_REFUSED).
    int CheckTextForNewTask(int field, const std::string& text);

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

    // ---- Outline numbers and WBS codes (the part CProjectWbsCodes) --------------------------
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
    // One task of IndentOutdentTasksInOutline at its index; false when it is left alone.
    bool IndentOutdentTask(int index, bool indent, std::uint32_t count, std::vector<TaskKey>& collected,
                           std::vector<TaskKey>& changed);

public:
    // ---- Inserting tasks (ProjectRecordsInsert.cpp) ------------------------------------------
    std::string GetNewTaskName() const;
    // Between these (CInsertionBatch), the tasks that InsertTask adds one after another get
    // their generated WBS codes from kept state instead of a walk of their siblings each; the
    // codes are the same. Batches nest.
    void BeginInsertionBatch() { m_insertionCodes.Begin(); }
    void EndInsertionBatch() { m_insertionCodes.End(); }
    // Off, each inserted task's code is generated on its own also in a batch (the reference
    // that tests compare the kept state with).
    void SetKeptInsertionCodes(bool on) { m_insertionCodes.Enable(on); }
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

    // ---- Indenting and outdenting (ProjectRecordsIndent.cpp) ---------------------------------
    // The child count that moves every direct child with its task (a plain one-step move).
    static constexpr std::uint32_t kAllChildRows = 0x7FFFFFFF;
    // Moves each task of the list, in list order, one outline level deeper (indent) or
    // shallower with at most its count of direct children (counts parallel to keys, else the
    // assertion line and nothing) and their subtrees, with the WBS codes that follow; then the
    // roll-ups and, unless the project follows a linked plan, the schedule. A task is left
    // alone when it names no task, has no previous sibling (indent) or is at level 1 (outdent).
    void IndentOutdentTasks(const std::vector<TaskKey>& keys, bool indent, const std::vector<std::uint32_t>& counts);
    // The same edit and roll-ups without the schedule, for a caller that reschedules itself:
    // `changed` receives every task whose level or WBS code the edit may have changed; false
    // when no task moved.
    bool IndentOutdentTasksInOutline(const std::vector<TaskKey>& keys, bool indent,
                                     const std::vector<std::uint32_t>& counts, std::vector<TaskKey>& changed);

    // ---- Deleting, moving and pasting (ProjectRecordsDelete.cpp, ProjectRecordsMove.cpp,
    //      ProjectRecordsPaste.cpp) ---------------------------------------------------------------
    // Deletes the task at a full-list index; `options` are DeleteTaskOption flags.
    void DeleteTaskRows(int index, unsigned options);
    // Deletes the tasks at full-list indexes (distinct, descending, none of them the project
    // summary task) as DeleteTaskRows does from the last to the first. `touched` receives, in
    // that order, each deletion's parent and the subtasks it raised a level. Many tasks go in one
    // pass over the list (DeleteTaskRowsInOnePass); where the records keep something that follows
    // each deletion apart (generated WBS codes, roll-ups, subtrees inside deleted subtrees) they
    // go one by one.
    void DeleteTasksAt(const std::vector<int>& indexes, unsigned options, std::vector<TaskKey>& touched);
    // The deletions one by one, each renumbering the IDs after it.
    void DeleteTaskRowsOneByOne(const std::vector<int>& indexes, unsigned options, std::vector<TaskKey>& touched);
    // The deletions in one pass with the same result; false, and nothing done, where DeleteTasksAt
    // goes one by one.
    bool DeleteTaskRowsInOnePass(const std::vector<int>& indexes, unsigned options, std::vector<TaskKey>& touched);
    void GetSubtreeKeys(int index, std::vector<TaskKey>& keys, std::vector<std::int32_t>& offsets) const;
    void CollectSubtreeKeys(std::vector<std::int32_t>& offsets, const std::vector<int>& indexes,
                            std::vector<TaskKey>& keys) const;
    // Pastes tab-separated task rows; the key of the first pasted task, -1 when none.
    std::int64_t PasteTasks(const std::string& text, int position, int referenceIndex, int idOffset, bool neutral);
    // Moves or copies the task at sourceIndex with its subtree to the position relative to the
    // target; the key of the first placed task, 0 when nothing was placed (a move whose target is
    // one of the block's own tasks places nothing).
    TaskKey MoveTasks(TaskKey newKey, int position, int sourceIndex, int targetIndex, bool copy,
                      std::vector<TaskKey>& keys, std::vector<TaskKey>& newKeys, std::vector<TaskKey>& codeKeys,
                      std::vector<std::string>& codeTexts);
    // Moves several tasks with their subtrees (in the order given) to one place in one pass, as
    // many MoveTasks calls would: the first at the target, each further one right after the one
    // before. IDs, levels, generated WBS codes and summary flags are brought up to date once at
    // the end. False, with nothing changed, where the tasks are not ones it moves in one pass (a
    // task missing or inside another one's subtree, the target inside one, the place beside one
    // of the moved tasks, a moved task with a typed WBS code): the caller then moves them one at
    // a time. `parentKeys` receives the parents the tasks left and the one they went under.
    bool MoveTaskBlocks(const std::vector<TaskKey>& roots, TaskKey targetKey, int position,
                        std::vector<TaskKey>& parentKeys);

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
    // The settings, status and field titles copied from another project (an import handed over).
    void CopyPartsFrom(const CProjectRecords& other);

    // The parts, each constructed after the parts it reads.
    const CProjectServices m_services;
    CProjectSettings m_settings;
    CProjectStatus m_status{m_settings};
    CProjectFieldTitles m_fieldTitles{m_settings};
    CProjectTaskList m_taskList{m_settings, m_services.App()};
    CProjectOutlineState m_outlineState{m_taskList};
    CProjectCalendars m_calendars{m_settings, m_status, m_taskList, m_services.App()};
    CProjectTaskLines m_taskLines{m_taskList, m_fieldTitles};
    CProjectSubprojects m_subprojects{m_settings, m_taskList, m_taskLines};
    CProjectRows m_rows{m_settings, m_taskList, m_outlineState};
    CProjectLinks m_links{m_taskList, m_outlineState, m_rows};
    CProjectResources m_resources;
    CProjectValueLists m_valueLists{m_settings};
    CProjectAssignments m_assignments{m_settings, m_taskList, m_rows, m_resources};
    CProjectFields m_fields{m_services, m_settings, m_status, m_taskList, m_rows, m_resources, m_assignments};
    CProjectFieldTexts m_fieldTexts{{.settings = m_settings,
                                     .taskList = m_taskList,
                                     .rows = m_rows,
                                     .calendars = m_calendars,
                                     .taskLines = m_taskLines,
                                     .subprojects = m_subprojects,
                                     .links = m_links,
                                     .resources = m_resources,
                                     .valueLists = m_valueLists,
                                     .assignments = m_assignments,
                                     .fields = m_fields}};
    CProjectEditPropagation m_editPropagation{m_settings, m_taskList, m_rows, m_links, m_fields, m_fieldTexts,
                                              m_calendars};
    CProjectRollups m_rollups{m_settings, m_taskList, m_rows, m_fields, m_calendars};
    CProjectWbsCodes m_wbsCodes{m_services, m_settings, m_taskList, m_valueLists, m_fields, m_fieldTexts};
    CWbsInsertionCodes m_insertionCodes{m_settings, m_taskList, m_valueLists};

    int m_filterActive = 0;
    int m_groupRowsSaved = 0;
    int m_suppressNextInvalidMessage = 0;
    int m_taskCountChanged = 0;
};

// How DeleteTaskRows deletes; flags, combined with |.
enum DeleteTaskOption : unsigned {
    DTO_TASK_ONLY = 0,        // the task alone: its children move up a level
    DTO_WITH_SUBTREE = 0x1,   // the task with its subtree
    DTO_SKIP_PLAN = 0x2,      // leave a linked plan alone (its caller changes it)
    DTO_RENUMBER_IDS = 0x4,   // close the gap in the IDs
    DTO_KEEP_WBS_CODES = 0x8, // recode no other task (the undo of an insertion gives the codes back itself)
    DTO_KEEP_LEVELS = 0x10,   // the tasks after it keep their levels: deeper ones were not its subtasks
                              // (the undo of an insertion before a task two levels deeper)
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

