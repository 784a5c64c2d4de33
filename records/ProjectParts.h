/*
 * Holds the project's data as a set of member parts and passes calls on to them. The parts are
 * built from one another: the settings come first, the status and field titles are built on them,
 * and the task list, outline state, calendars, task lines and subprojects follow, so the member
 * order at the end decides what exists when a part is built. Callers either take a part through
 * its accessor or use the forwards, which hand the arguments over in the same order and add no
 * checks, so limits and results are those of the part's own method.
 */
#pragma once

#include "records/ProjectCalendars.h"
#include "records/ProjectFieldTitles.h"
#include "records/ProjectServices.h"
#include "records/ProjectSettings.h"
#include "records/ProjectStatus.h"
#include "records/ProjectSubprojects.h"
#include "records/ProjectOutlineState.h"
#include "records/ProjectTaskLines.h"
#include "records/ProjectTaskList.h"
#include "values/TaskKey.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The parts the records are composed of, each keeping its own data and taking the parts it reads
// at construction: the services the owner handed in (scheduler, user interface, profile), the
// settings, the schedule status and the field titles that read them, the task list and outline,
// the outline state, the calendars, the task-line file and the subprojects. The records reach
// them through Services(), Settings(), Status(), FieldTitles(), TaskList(), OutlineState(),
// Calendars(), TaskLines() and Subprojects(), and the operations the records are known by stay
// callable on the records as one-line forwards.
class CProjectParts
{
public:
    // What the project was given by its owner: the scheduler, the user interface, the profile.
    const CProjectServices& Services() const { return m_services; }
    // The part accessors come in two forms: on const records they give a const part, so code
    // holding const records cannot call the part's changing methods through them. What comes back
    // is a reference to the member itself, valid as long as the records live.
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

    // ---- The settings' operations (CProjectSettings) -----------------------------------------
    bool IsLinkedToMsProject() const { return m_settings.IsLinkedToMsProject(); }
    bool IsGeneratingWBSCodes() const { return m_settings.IsGeneratingWBSCodes(); }
    void SetHoursPerDay(float hours) { m_settings.SetHoursPerDay(hours); }
    void SetDaysPerMonth(float days) { m_settings.SetDaysPerMonth(days); }
    void SetMultipleCriticalPaths(int flag) { m_settings.SetMultipleCriticalPaths(flag); }
    int GetProgressField() const { return m_settings.GetProgressField(); }
    // The caller's date is changed in place; the settings are only read, which is why the call is
    // const.
    void SnapDateToWeekStart(DateValue& date, int mode, int unit, bool forward) const
    {
        m_settings.SnapDateToWeekStart(date, mode, unit, forward);
    }
    std::string GetDataSourceFileTitle() const { return m_settings.GetDataSourceFileTitle(); }
    // The file, Project Server name or "::MSProject::" that the project follows; empty for none.
    void SetDataSourcePath(const std::string& path) { m_settings.SetDataSourcePath(path); }
    int MapFieldForProjectKind(int field) const { return m_settings.MapFieldForProjectKind(field); }
    // This returns a reference, not a DateValue of its own, so copy the result if it has to
    // outlast a change to the settings.
    const DateValue& GetDefaultTimeFor(int constraintType) const { return m_settings.GetDefaultTimeFor(constraintType); }
    int GetRollupRule(int field) const { return m_settings.GetRollupRule(field); }
    bool IsFieldReadOnly(int field, int kind) const { return m_settings.IsFieldReadOnly(field, kind); }
    // The project header's texts, stored as given.
    void SetTitle(const std::string& text) { m_settings.SetTitle(text); }
    // Stores the project name alone. SetProjectTitle on the records goes further and also fills an
    // empty title and empty project dates.
    void SetProjectName(const std::string& text) { m_settings.SetProjectName(text); }
    void SetSubject(const std::string& text) { m_settings.SetSubject(text); }
    void SetCompany(const std::string& text) { m_settings.SetCompany(text); }
    void SetManager(const std::string& text) { m_settings.SetManager(text); }
    void SetAuthor(const std::string& text) { m_settings.SetAuthor(text); }

    // ---- The schedule status's texts (CProjectStatus) ----------------------------------------
    std::string GetProjectStartText(int format) const { return m_status.GetProjectStartText(format); }
    // The text getters return strings by value, so a text already fetched does not follow later
    // changes in the status. Where a format number is taken, it goes through unchanged.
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
        // Both dates come in as const references and the answer is a new DateValue, so, unlike
        // with SnapDateToWeekStart, the caller's date is left as it was.
        return m_status.ResolveRangeDate(date, otherDate, mode, force);
    }

    // ---- The field titles (CProjectFieldTitles) ----------------------------------------------
    std::string GetFieldAlias(int field) const { return m_fieldTitles.GetFieldAlias(field); }
    // The text comes first, then the field; SetStyleCategoryAlias takes its number first and the
    // text second.
    void SetFieldAlias(const std::string& text, int field) { m_fieldTitles.SetFieldAlias(text, field); }
    void RemoveFieldAlias(int field) { m_fieldTitles.RemoveFieldAlias(field); }
    // Goes from a text to a field number, the opposite way to GetFieldAlias. A string_view does
    // not own its characters, so they must stay alive during the call.
    int FindFieldByAlias(std::string_view text) const { return m_fieldTitles.FindFieldByAlias(text); }
    // The result comes back in ids, which belongs to the caller; the field titles are only read.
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
    // The records' constructor calls this after InitNewProject, so that new records start with the
    // default titles.
    void ApplyDefaultCategoryTitles() { m_fieldTitles.ApplyDefaultCategoryTitles(); }

    // ---- The task list and outline (CProjectTaskList) ----------------------------------------
    int CreateTaskData(std::int32_t id, TaskKey uid, int outlineLevel, std::int32_t lineOffset)
    {
        // The ID comes before the unique key, and the outline level before the line offset.
        // InitNewProject passes 0, 0, 0 and -1 to make the row at index 0.
        return m_taskList.CreateTaskData(id, uid, outlineLevel, lineOffset);
    }
    void DropOrphanTaskData(TaskKey uid) { m_taskList.DropOrphanTaskData(uid); }
    bool RepairTaskIds() { return m_taskList.RepairTaskIds(); }
    int GetTaskCount() const { return m_taskList.GetTaskCount(); }
    // The records are const here but the task that comes back is not: a caller can change the task
    // through this pointer. GetRowFilterFlags tests the result for null before using it, and other
    // callers should do the same.
    CTaskData* GetTaskDataAt(int index) const { return m_taskList.GetTaskDataAt(index); }
    std::int32_t GetTaskIdAt(int index) const { return m_taskList.GetTaskIdAt(index); }
    // Turns a position into a key. A position is good only until the task order changes, so state
    // that must last is kept by key, as SaveOutlineState does.
    TaskKey GetTaskUidAt(int index) const { return m_taskList.GetTaskUidAt(index); }
    int GetTaskLevelAt(int index) const { return m_taskList.GetTaskLevelAt(index); }
    // An int used as a flag: RestoreOutlineState takes 0 as not a summary and other values as a
    // summary.
    int IsSummaryAt(int index) const { return m_taskList.IsSummaryAt(index); }
    int FindTaskIndex(const CTaskData* task) const { return m_taskList.FindTaskIndex(task); }
    // The way back from a key to a position. RestoreOutlineState treats a result below 0 as a task
    // that is no longer in the list.
    int FindTaskIndexByUid(TaskKey key) const { return m_taskList.FindTaskIndexByUid(key); }
    CTaskData* FindTaskDataByUid(TaskKey key) const { return m_taskList.FindTaskDataByUid(key); }
    // The outline searches from here on take a position, not a TaskKey; a key has to go through
    // FindTaskIndexByUid first.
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
        // Gives the four vectors one entry per task, whatever size they had, and sets currentKey
        // to the saved current key, which can be kNoTaskKey.
        m_outlineState.SnapshotTaskOrder(currentKey, lineOffsets, keys, ids, levels);
    }
    // Takes positions and replaces the whole kept state: passing an empty hidden vector also
    // empties the subset.
    void SaveOutlineState(int currentIndex, int topIndex, const std::vector<int>& collapsed,
                          const std::vector<int>& hidden)
    {
        m_outlineState.SaveOutlineState(currentIndex, topIndex, collapsed, hidden);
    }
    // The parameter order differs from SaveOutlineState: here collapsed comes first and the two
    // positions follow. Both positions are ints side by side, so swapping current and top would
    // compile unnoticed.
    void RestoreOutlineState(std::vector<int>& collapsed, int& currentIndex, int& topIndex,
                             std::vector<int>& hidden) const
    {
        m_outlineState.RestoreOutlineState(collapsed, currentIndex, topIndex, hidden);
    }
    // Looks at the hidden list and not at the subset flag, so a caller that needs to know whether
    // the subset is in force must ask for that as well.
    bool IsInSubset(TaskKey key) const { return m_outlineState.IsInSubset(key); }
    // False right after the records are constructed, because the constructor sets the flag while
    // the hidden list is still empty.
    bool SubsetIsUsable() const { return m_outlineState.SubsetIsUsable(); }
    // Because the hidden list is also the subset, expanding a task makes IsInSubset false for it
    // as well as opening it in the outline.
    void ExpandTaskState(TaskKey key) { m_outlineState.ExpandTaskState(key); }

    // ---- The calendars (CProjectCalendars) ---------------------------------------------------
    void DeleteCalendars() { m_calendars.DeleteCalendars(); }
    void SetProjectCalendarByName(const std::string& name) { m_calendars.SetProjectCalendarByName(name); }
    int FindCalendarIndexByName(std::string_view name) const { return m_calendars.FindCalendarIndexByName(name); }
    // The number taken is a unique ID and the number returned is an index. Both are plain
    // integers, so the compiler does not catch one used for the other.
    int FindCalendarIndexByUid(std::int32_t uid) const { return m_calendars.FindCalendarIndexByUid(uid); }
    std::int32_t GetCalendarUidByName(std::string_view name) const { return m_calendars.GetCalendarUidByName(name); }
    // Not const, unlike FindCalendarByName, which can also be called on const records.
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
        // The choices come back in the caller's list. The call is not const, so it needs records
        // that may be changed.
        m_calendars.ListCalendarChoices(row, list, withEmpty);
    }
    CCalendar* FindCalendarByUid(std::int32_t uid) const { return m_calendars.FindCalendarByUid(uid); }
    CCalendar* FindCalendarByName(std::string_view name) const { return m_calendars.FindCalendarByName(name); }
    void AddLibraryCalendars() { m_calendars.AddLibraryCalendars(); }
    CCalendar* GetProjectCalendar() { return m_calendars.GetProjectCalendar(); }
    // The name is a non-const reference, here as in CopyCalendar and RenameCalendarByUid, so it
    // needs a string variable and can come back changed. Use the variable afterwards, not the text
    // first asked for.
    CCalendar* AddCalendar(std::string& name, const std::string& baseName) { return m_calendars.AddCalendar(name, baseName); }
    CCalendar* CopyCalendar(std::string& name, const CCalendar& source) { return m_calendars.CopyCalendar(name, source); }
    void RenameCalendarByUid(std::int32_t uid, std::string& name) { m_calendars.RenameCalendarByUid(uid, name); }
    bool DeleteCalendar(const std::string& name) { return m_calendars.DeleteCalendar(name); }
    void UpdateCalendarDefaults() { m_calendars.UpdateCalendarDefaults(); }

    // ---- The task-line file (CProjectTaskLines) ----------------------------------------------
    bool ReadTaskLine() { return m_taskLines.ReadTaskLine(); }
    // Takes an index, while ReadTaskLine, NextTaskLine and the child and sibling loaders take none
    // and so depend on what the task lines hold from earlier calls. The order of these calls
    // therefore matters.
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
        // The fieldIds, firstPlus and firstMinus arguments are references to the caller's
        // variables and carry the results; the line itself is only read.
        m_taskLines.ParseImportHeadings(line, count, fieldIds, firstPlus, firstMinus);
    }

    // ---- The subprojects (CProjectSubprojects) -----------------------------------------------
    void DeleteAllSubprojects() { m_subprojects.DeleteAllSubprojects(); }
    int FindSubprojectByPath(const std::string& text) const { return m_subprojects.FindSubprojectByPath(text); }
    int FindSubprojectByName(const std::string& text) const { return m_subprojects.FindSubprojectByName(text); }
    int FindSubprojectOfKey(TaskKey key) const { return m_subprojects.FindSubprojectOfKey(key); }
    std::string GetTaskSubprojectName(int index) const { return m_subprojects.GetTaskSubprojectName(index); }
    // The overload is picked by type: an int, a literal 0 included, selects the index form above,
    // and nullptr selects this one.
    std::string GetTaskSubprojectName(const CTaskData* task) const { return m_subprojects.GetTaskSubprojectName(task); }
    int GetSubprojectOffset(TaskKey key) const { return m_subprojects.GetSubprojectOffset(key); }
    void ApplySubprojectLevelOffsets(bool apply) { m_subprojects.ApplySubprojectLevelOffsets(apply); }
    std::string FormatTaskReference(TaskKey key, PackedDuration lag) const
    {
        return m_subprojects.FormatTaskReference(key, lag);
    }
    bool BuildSubprojectsFromTaskLines() { return m_subprojects.BuildSubprojectsFromTaskLines(); }
    bool RebuildSubprojectsFromTasks() { return m_subprojects.RebuildSubprojectsFromTasks(); }

protected:
    // Only the records are made of parts; they are given their owner's services, which outlive
    // them.
    explicit CProjectParts(const CProjectServices& services) : m_services(services) {}
    // Protected and not virtual: outside code cannot delete the records through a CProjectParts
    // pointer, so no virtual destructor is needed.
    ~CProjectParts() = default;
    // Copying is off because the parts are built on their sibling parts, and a plain copy would
    // take over parts that were built on another object's members. CopyPartsFrom carries over the
    // three parts it names instead.
    CProjectParts(const CProjectParts&) = delete;
    CProjectParts& operator=(const CProjectParts&) = delete;
    // The records copy their settings, status and field titles when an import hands its project
    // over.
    void CopyPartsFrom(const CProjectParts& other)
    {
        // These are assignments into parts that already exist. This object's task list, outline
        // state, calendars, task lines and subprojects are not assigned, and the services, being
        // const, stay its own.
        m_settings = other.m_settings;
        m_status = other.m_status;
        m_fieldTitles = other.m_fieldTitles;
    }

    // Every layer of the records reports and reads options through these.
    const CProjectServices m_services;

private:
    // Members are built in the order written here. The settings have to come before the parts that
    // take them; moving them down would hand those parts an object not yet built. Destruction runs
    // the other way round, so a part goes before the ones it was built on.
    CProjectSettings m_settings;
    CProjectStatus m_status{m_settings};
    CProjectFieldTitles m_fieldTitles{m_settings};
    // App() can already be called here because m_services is declared above the parts and so is
    // built before them.
    CProjectTaskList m_taskList{m_settings, m_services.App()};
    CProjectOutlineState m_outlineState{m_taskList};
    CProjectCalendars m_calendars{m_settings, m_status, m_taskList, m_services.App()};
    CProjectTaskLines m_taskLines{m_taskList, m_fieldTitles};
    // Comes after the task lines because it takes them, and they in turn take the task list and
    // the field titles.
    CProjectSubprojects m_subprojects{m_settings, m_taskList, m_taskLines};
};
