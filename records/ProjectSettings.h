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
// The lowest layer of the records: CProjectRecords derives from it through its other layers
// (CProjectStatus, CProjectFieldTitles, ...), so every member is reached on the records under
// its own name.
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

    // ---- Scheduling and display options ------------------------------------------------------
    int m_projectKind = 0;                           // 0 tasks, 1 activities
    int m_scheduleFromStart = 1;
    int m_calculateCostProgress = 1;
    int m_multipleCriticalPaths = 0;
    PackedDuration m_criticalSlack = 0;
    int m_progressFieldOption = 0;                   // 0 % Complete, 1 % Work Complete, 2 Physical
    int m_generateWbsCodes = 1;
    // The linked plan has WBS code masks of its own: the program does not generate WBS codes.
    int m_planHasWbsMasks = 0;
    int m_defaultDurationUnit = DU_DAYS;
    int m_defaultWorkUnit = DU_HOURS;
    DateValue m_defaultStartTime;                    // time of day on 1899-12-30
    DateValue m_defaultEndTime;
    DateValue m_markerDate;
    int m_navigatorCodes = 1;
    int m_autoRefresh = 1;
    std::array<std::uint8_t, kRollupFieldCount> m_rollupRules{};
    std::vector<std::uint16_t> m_readOnlyFieldIds;   // fields the linked plan marks read-only

    // ---- Viewer permissions ------------------------------------------------------------------
    int m_permissionsFromDocument = 0;
    int m_permitViewSwitch = 1, m_permitOutlining = 1, m_permitHyperlinks = 1, m_permitTaskInfo = 1;
    std::string m_permissionCode;

    // ---- Properties ----------------------------------------------------------------------------
    std::string m_projectName;
    std::string m_company, m_manager;
    std::string m_subject, m_author, m_keywords, m_title;
    std::string m_comments;

    // ---- Formatters ----------------------------------------------------------------------------
    CCurrencyType m_transferCurrency, m_displayCurrency;
    CNumberType m_transferNumbers, m_displayNumbers;
    CDateType m_transferDates, m_displayDates;
    int m_scheduleDisplayLanguage = 0;               // 0 the locale's unit words, 1 English ones
    char32_t m_transferListSeparator = U',';
    char32_t m_displayListSeparator = U',';

    // ---- The linked plan ---------------------------------------------------------------------
    std::string m_linkedPlanPath;                    // empty: the project is not linked
    std::string m_dataSourcePath;
    std::string m_msProjectVersion;
    int m_saveLinkedPlan = 0;
    int m_linkedPlanChanged = 0;
    int m_reloadState = 0;

protected:
    // Only the records are made of settings.
    CProjectSettings() = default;
    ~CProjectSettings() = default;
    CProjectSettings(const CProjectSettings&) = delete;
    // The records copy their settings when an import hands its project over (TakeOverProject).
    CProjectSettings& operator=(const CProjectSettings&) = default;
};
