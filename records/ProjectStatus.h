#pragma once

#include "records/ProjectSettings.h"
#include "values/ValueTypes.h"

#include <string>

// The project's schedule status: the summary values of the whole project (dates, work,
// duration, cost and their baselines, actuals and variances) as the last calculation or the
// file left them, with their display texts through the settings' display formatters. A layer of
// the records (see CProjectSettings).
class CProjectStatus : public CProjectSettings
{
public:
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

    DateValue m_projectStart, m_projectFinish;
    DateValue m_baselineStart, m_baselineFinish, m_actualStart, m_actualFinish;
    int m_percentComplete = 0, m_percentWorkComplete = 0;
    PackedDuration m_work = 0, m_baselineWork = 0, m_actualWork = 0;
    PackedDuration m_duration = 0, m_baselineDuration = 0, m_actualDuration = 0, m_startVariance = 0,
                   m_finishVariance = 0;
    CostValue m_cost, m_baselineCost, m_actualCost;

protected:
    CProjectStatus() = default;
    ~CProjectStatus() = default;
};
