#pragma once

#include "records/ProjectFieldTitles.h"
#include "records/ProjectServices.h"
#include "records/ProjectSettings.h"
#include "records/ProjectStatus.h"
#include "values/ValueTypes.h"

#include <string>
#include <string_view>
#include <vector>

// The parts the records are composed of: the services the owner handed in (scheduler, user
// interface, profile), the settings, and the schedule status and the field titles that read them.
// Each part keeps its own data; the records reach them through Settings() and Status(), and the
// operations the records are known by stay callable on the records as one-line forwards.
class CProjectParts
{
public:
    // What the project was given by its owner: the scheduler, the user interface, the profile.
    const CProjectServices& Services() const { return m_services; }
    const CProjectSettings& Settings() const { return m_settings; }
    CProjectSettings& Settings() { return m_settings; }
    const CProjectStatus& Status() const { return m_status; }
    CProjectStatus& Status() { return m_status; }
    const CProjectFieldTitles& FieldTitles() const { return m_fieldTitles; }
    CProjectFieldTitles& FieldTitles() { return m_fieldTitles; }

    // ---- The settings' operations (CProjectSettings) -----------------------------------------
    bool IsLinkedToMsProject() const { return m_settings.IsLinkedToMsProject(); }
    bool IsGeneratingWBSCodes() const { return m_settings.IsGeneratingWBSCodes(); }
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

protected:
    // Only the records are made of parts; they are given their owner's services, which outlive
    // them.
    explicit CProjectParts(const CProjectServices& services) : m_services(services) {}
    ~CProjectParts() = default;
    CProjectParts(const CProjectParts&) = delete;
    CProjectParts& operator=(const CProjectParts&) = delete;
    // The records copy their settings, status and field titles when an import hands its project
    // over.
    void CopyPartsFrom(const CProjectParts& other)
    {
        m_settings = other.m_settings;
        m_status = other.m_status;
        m_fieldTitles = other.m_fieldTitles;
    }

    // Every layer of the records reports and reads options through these.
    const CProjectServices m_services;

private:
    CProjectSettings m_settings;
    CProjectStatus m_status{m_settings};
    CProjectFieldTitles m_fieldTitles{m_settings};
};
