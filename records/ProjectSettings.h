#pragma once

#include "records/ProjectDefaults.h"
#include "values/CurrencyType.h"
#include "values/DateType.h"
#include "values/NumberType.h"
#include "values/ValueTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The project's settings: its scheduling and display options, the roll-up rules and read-only
// fields, the viewer permissions, the properties its file keeps (title, author, ...), the
// formatters for display and for exchanged data, and where the project is linked to a plan.
// A part of the records (CProjectRecords::Settings()); copied as a whole when an import hands
// its project over.
class CProjectSettings
{
public:
    bool IsLinkedToMsProject() const { return !m_linkedPlanPath.empty(); }
    // Whether codes are generated now: the option is set and the project is not linked.
    bool IsGeneratingWBSCodes() const { return m_generateWbsCodes && !IsLinkedToMsProject() && !m_planHasWbsMasks; }
    // The setters of options that a linked plan keeps mark the plan as changed.
    void SetHoursPerDay(float hours);
    void SetDaysPerMonth(float days);
    void SetMultipleCriticalPaths(int flag);
    // 239, 33 or 32 by the progress field option.
    int GetProgressField() const;
    // Moves a date of a range shown in weeks to the display's first day of the week (forward for
    // the end of a range, modes 1 and 3), keeping its time.
    void SnapDateToWeekStart(DateValue& date, int mode, int unit, bool forward) const;
    // The file name of the data source, without its folder; empty when there is none.
    std::string GetDataSourceFileTitle() const;
    // The field as a project of this kind shows it: FID_BLANK for task-project fields in an
    // activity project.
    int MapFieldForProjectKind(int field) const;
    // The default time of day for a date of this constraint type: the start time for start
    // constraints (and as soon as possible in a project scheduled from its start), else the end time.
    const DateValue& GetDefaultTimeFor(int constraintType) const;
    // The roll-up rule of a task field (0 none).
    int GetRollupRule(int field) const;
    // kind 1: a summary task's field (fields with a roll-up rule are read-only there).
    bool IsFieldReadOnly(int field, int kind) const;

    // The stored options and texts, each as it is kept (the setters store without further effect).
    int GetProjectKind() const { return m_projectKind; }
    void SetProjectKind(int value) { m_projectKind = value; }
    int GetScheduleFromStart() const { return m_scheduleFromStart; }
    void SetScheduleFromStart(int value) { m_scheduleFromStart = value; }
    int GetCalculateCostProgress() const { return m_calculateCostProgress; }
    void SetCalculateCostProgress(int value) { m_calculateCostProgress = value; }
    int GetMultipleCriticalPaths() const { return m_multipleCriticalPaths; }
    // Stores the option as read, without marking a linked plan as changed.
    void StoreMultipleCriticalPaths(int value) { m_multipleCriticalPaths = value; }
    PackedDuration GetCriticalSlack() const { return m_criticalSlack; }
    void SetCriticalSlack(PackedDuration value) { m_criticalSlack = value; }
    int GetProgressFieldOption() const { return m_progressFieldOption; }
    void SetProgressFieldOption(int value) { m_progressFieldOption = value; }
    int GetGenerateWbsCodes() const { return m_generateWbsCodes; }
    void SetGenerateWbsCodes(int value) { m_generateWbsCodes = value; }
    int GetPlanHasWbsMasks() const { return m_planHasWbsMasks; }
    void SetPlanHasWbsMasks(int value) { m_planHasWbsMasks = value; }
    int GetDefaultDurationUnit() const { return m_defaultDurationUnit; }
    void SetDefaultDurationUnit(int value) { m_defaultDurationUnit = value; }
    int GetDefaultWorkUnit() const { return m_defaultWorkUnit; }
    void SetDefaultWorkUnit(int value) { m_defaultWorkUnit = value; }
    const DateValue& GetDefaultStartTime() const { return m_defaultStartTime; }
    void SetDefaultStartTime(const DateValue& value) { m_defaultStartTime = value; }
    const DateValue& GetDefaultEndTime() const { return m_defaultEndTime; }
    void SetDefaultEndTime(const DateValue& value) { m_defaultEndTime = value; }
    const DateValue& GetMarkerDate() const { return m_markerDate; }
    void SetMarkerDate(const DateValue& value) { m_markerDate = value; }
    int GetNavigatorCodes() const { return m_navigatorCodes; }
    void SetNavigatorCodes(int value) { m_navigatorCodes = value; }
    int GetAutoRefresh() const { return m_autoRefresh; }
    void SetAutoRefresh(int value) { m_autoRefresh = value; }
    const std::array<std::uint8_t, kRollupFieldCount>& RollupRules() const { return m_rollupRules; }
    std::array<std::uint8_t, kRollupFieldCount>& RollupRules() { return m_rollupRules; }
    const std::vector<std::uint16_t>& ReadOnlyFieldIds() const { return m_readOnlyFieldIds; }
    std::vector<std::uint16_t>& ReadOnlyFieldIds() { return m_readOnlyFieldIds; }
    int GetPermissionsFromDocument() const { return m_permissionsFromDocument; }
    void SetPermissionsFromDocument(int value) { m_permissionsFromDocument = value; }
    int GetPermitViewSwitch() const { return m_permitViewSwitch; }
    void SetPermitViewSwitch(int value) { m_permitViewSwitch = value; }
    int GetPermitOutlining() const { return m_permitOutlining; }
    void SetPermitOutlining(int value) { m_permitOutlining = value; }
    int GetPermitHyperlinks() const { return m_permitHyperlinks; }
    void SetPermitHyperlinks(int value) { m_permitHyperlinks = value; }
    int GetPermitTaskInfo() const { return m_permitTaskInfo; }
    void SetPermitTaskInfo(int value) { m_permitTaskInfo = value; }
    const std::string& GetPermissionCode() const { return m_permissionCode; }
    void SetPermissionCode(const std::string& value) { m_permissionCode = value; }
    const std::string& GetProjectName() const { return m_projectName; }
    void SetProjectName(const std::string& value) { m_projectName = value; }
    const std::string& GetCompany() const { return m_company; }
    void SetCompany(const std::string& value) { m_company = value; }
    const std::string& GetManager() const { return m_manager; }
    void SetManager(const std::string& value) { m_manager = value; }
    const std::string& GetSubject() const { return m_subject; }
    void SetSubject(const std::string& value) { m_subject = value; }
    const std::string& GetAuthor() const { return m_author; }
    void SetAuthor(const std::string& value) { m_author = value; }
    const std::string& GetKeywords() const { return m_keywords; }
    void SetKeywords(const std::string& value) { m_keywords = value; }
    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& value) { m_title = value; }
    const std::string& GetComments() const { return m_comments; }
    void SetComments(const std::string& value) { m_comments = value; }
    const CCurrencyType& TransferCurrency() const { return m_transferCurrency; }
    CCurrencyType& TransferCurrency() { return m_transferCurrency; }
    const CCurrencyType& DisplayCurrency() const { return m_displayCurrency; }
    CCurrencyType& DisplayCurrency() { return m_displayCurrency; }
    const CNumberType& TransferNumbers() const { return m_transferNumbers; }
    CNumberType& TransferNumbers() { return m_transferNumbers; }
    const CNumberType& DisplayNumbers() const { return m_displayNumbers; }
    CNumberType& DisplayNumbers() { return m_displayNumbers; }
    const CDateType& TransferDates() const { return m_transferDates; }
    CDateType& TransferDates() { return m_transferDates; }
    const CDateType& DisplayDates() const { return m_displayDates; }
    CDateType& DisplayDates() { return m_displayDates; }
    int GetScheduleDisplayLanguage() const { return m_scheduleDisplayLanguage; }
    void SetScheduleDisplayLanguage(int value) { m_scheduleDisplayLanguage = value; }
    char32_t GetTransferListSeparator() const { return m_transferListSeparator; }
    void SetTransferListSeparator(char32_t value) { m_transferListSeparator = value; }
    char32_t GetDisplayListSeparator() const { return m_displayListSeparator; }
    void SetDisplayListSeparator(char32_t value) { m_displayListSeparator = value; }
    const std::string& GetLinkedPlanPath() const { return m_linkedPlanPath; }
    void SetLinkedPlanPath(const std::string& value) { m_linkedPlanPath = value; }
    const std::string& GetDataSourcePath() const { return m_dataSourcePath; }
    void SetDataSourcePath(const std::string& value) { m_dataSourcePath = value; }
    const std::string& GetMsProjectVersion() const { return m_msProjectVersion; }
    void SetMsProjectVersion(const std::string& value) { m_msProjectVersion = value; }
    int GetSaveLinkedPlan() const { return m_saveLinkedPlan; }
    void SetSaveLinkedPlan(int value) { m_saveLinkedPlan = value; }
    int GetLinkedPlanChanged() const { return m_linkedPlanChanged; }
    void SetLinkedPlanChanged(int value) { m_linkedPlanChanged = value; }
    int GetReloadState() const { return m_reloadState; }
    void SetReloadState(int value) { m_reloadState = value; }
    // The linked plan is calculated only when asked (taken from the plan's settings).
    int GetCalculateOnRequest() const { return m_calculateOnRequest; }
    void SetCalculateOnRequest(int value) { m_calculateOnRequest = value; }

private:
    // ---- Scheduling and display options --------------------------------------------------
    int m_projectKind = 0;                           // 0 tasks, 1 activities
    int m_scheduleFromStart = 1;
    int m_calculateCostProgress = 1;
    int m_multipleCriticalPaths = 0;
    PackedDuration m_criticalSlack = 0;
    int m_progressFieldOption = 0;                   // 0 % Complete, 1 % Work Complete, 2 Physical
    int m_generateWbsCodes = 1;
    int m_planHasWbsMasks = 0;                       // the linked plan has WBS masks: no generated codes
    int m_defaultDurationUnit = DU_DAYS;
    int m_defaultWorkUnit = DU_HOURS;
    DateValue m_defaultStartTime;                    // time of day on 1899-12-30
    DateValue m_defaultEndTime;
    DateValue m_markerDate;
    int m_navigatorCodes = 1;
    int m_autoRefresh = 1;
    std::array<std::uint8_t, kRollupFieldCount> m_rollupRules{};
    std::vector<std::uint16_t> m_readOnlyFieldIds;   // fields the linked plan marks read-only

    // ---- Viewer permissions --------------------------------------------------------------
    int m_permissionsFromDocument = 0;
    int m_permitViewSwitch = 1;
    int m_permitOutlining = 1;
    int m_permitHyperlinks = 1;
    int m_permitTaskInfo = 1;
    std::string m_permissionCode;

    // ---- Properties ----------------------------------------------------------------------
    std::string m_projectName;
    std::string m_company;
    std::string m_manager;
    std::string m_subject;
    std::string m_author;
    std::string m_keywords;
    std::string m_title;
    std::string m_comments;

    // ---- Formatters ----------------------------------------------------------------------
    CCurrencyType m_transferCurrency;
    CCurrencyType m_displayCurrency;
    CNumberType m_transferNumbers;
    CNumberType m_displayNumbers;
    CDateType m_transferDates;
    CDateType m_displayDates;
    int m_scheduleDisplayLanguage = 0;               // 0 the locale's unit words, 1 English ones
    char32_t m_transferListSeparator = U',';
    char32_t m_displayListSeparator = U',';

    // ---- The linked plan -----------------------------------------------------------------
    std::string m_linkedPlanPath;                    // empty: the project is not linked
    std::string m_dataSourcePath;
    std::string m_msProjectVersion;
    int m_saveLinkedPlan = 0;
    int m_linkedPlanChanged = 0;
    int m_reloadState = 0;
    int m_calculateOnRequest = 0;                    // set from the linked plan when it is fetched
};
