#pragma once

#include "records/ProjectSettings.h"
#include "values/ValueTypes.h"

#include <string>

// The project's schedule status: the summary values of the whole project (dates, work,
// duration, cost and their baselines, actuals and variances) as the last calculation or the
// file left them, with their display texts through the settings' display formatters. A part of
// the records (CProjectRecords::Status()) that reads the settings it is given.
class CProjectStatus
{
public:
    explicit CProjectStatus(const CProjectSettings& settings) : m_settings(settings) {}
    CProjectStatus(const CProjectStatus&) = delete;
    // Copies the values; each status keeps reading its own settings.
    CProjectStatus& operator=(const CProjectStatus& other)
    {
        m_values = other.m_values;
        return *this;
    }

    std::string GetProjectStartText(int format) const;
    std::string GetProjectFinishText(int format) const;
    // Now, in the date format.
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
    // The date a range uses for one of its ends: the date itself while it is valid (unless
    // forced), else by mode 0 the project start, 1 the project finish, 2 the date or the start,
    // 3 the other date or the finish, any other now.
    DateValue ResolveRangeDate(const DateValue& date, const DateValue& otherDate, int mode, bool force) const;

    // The stored values (the setters store without further effect).
    const DateValue& GetProjectStart() const { return m_values.m_projectStart; }
    void SetProjectStart(const DateValue& value) { m_values.m_projectStart = value; }
    const DateValue& GetProjectFinish() const { return m_values.m_projectFinish; }
    void SetProjectFinish(const DateValue& value) { m_values.m_projectFinish = value; }
    const DateValue& GetBaselineStart() const { return m_values.m_baselineStart; }
    void SetBaselineStart(const DateValue& value) { m_values.m_baselineStart = value; }
    const DateValue& GetBaselineFinish() const { return m_values.m_baselineFinish; }
    void SetBaselineFinish(const DateValue& value) { m_values.m_baselineFinish = value; }
    const DateValue& GetActualStart() const { return m_values.m_actualStart; }
    void SetActualStart(const DateValue& value) { m_values.m_actualStart = value; }
    const DateValue& GetActualFinish() const { return m_values.m_actualFinish; }
    void SetActualFinish(const DateValue& value) { m_values.m_actualFinish = value; }
    int GetPercentComplete() const { return m_values.m_percentComplete; }
    void SetPercentComplete(int value) { m_values.m_percentComplete = value; }
    int GetPercentWorkComplete() const { return m_values.m_percentWorkComplete; }
    void SetPercentWorkComplete(int value) { m_values.m_percentWorkComplete = value; }
    PackedDuration GetWork() const { return m_values.m_work; }
    void SetWork(PackedDuration value) { m_values.m_work = value; }
    PackedDuration GetBaselineWork() const { return m_values.m_baselineWork; }
    void SetBaselineWork(PackedDuration value) { m_values.m_baselineWork = value; }
    PackedDuration GetActualWork() const { return m_values.m_actualWork; }
    void SetActualWork(PackedDuration value) { m_values.m_actualWork = value; }
    PackedDuration GetDuration() const { return m_values.m_duration; }
    void SetDuration(PackedDuration value) { m_values.m_duration = value; }
    PackedDuration GetBaselineDuration() const { return m_values.m_baselineDuration; }
    void SetBaselineDuration(PackedDuration value) { m_values.m_baselineDuration = value; }
    PackedDuration GetActualDuration() const { return m_values.m_actualDuration; }
    void SetActualDuration(PackedDuration value) { m_values.m_actualDuration = value; }
    PackedDuration GetStartVariance() const { return m_values.m_startVariance; }
    void SetStartVariance(PackedDuration value) { m_values.m_startVariance = value; }
    PackedDuration GetFinishVariance() const { return m_values.m_finishVariance; }
    void SetFinishVariance(PackedDuration value) { m_values.m_finishVariance = value; }
    const CostValue& GetCost() const { return m_values.m_cost; }
    void SetCost(const CostValue& value) { m_values.m_cost = value; }
    const CostValue& GetBaselineCost() const { return m_values.m_baselineCost; }
    void SetBaselineCost(const CostValue& value) { m_values.m_baselineCost = value; }
    const CostValue& GetActualCost() const { return m_values.m_actualCost; }
    void SetActualCost(const CostValue& value) { m_values.m_actualCost = value; }

private:
    struct Values {
        DateValue m_projectStart;
        DateValue m_projectFinish;
        DateValue m_baselineStart;
        DateValue m_baselineFinish;
        DateValue m_actualStart;
        DateValue m_actualFinish;
        int m_percentComplete = 0;
        int m_percentWorkComplete = 0;
        PackedDuration m_work = 0;
        PackedDuration m_baselineWork = 0;
        PackedDuration m_actualWork = 0;
        PackedDuration m_duration = 0;
        PackedDuration m_baselineDuration = 0;
        PackedDuration m_actualDuration = 0;
        PackedDuration m_startVariance = 0;
        PackedDuration m_finishVariance = 0;
        CostValue m_cost;
        CostValue m_baselineCost;
        CostValue m_actualCost;
    };

    const CProjectSettings& m_settings;
    Values m_values;
};
