#include "records/ProjectStatus.h"

#include "values/TextHelpers.h"

#include <ctime>

namespace {

// Now, to the second, in local time.
DateValue NowValue()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                         local.tm_sec);
}

} // namespace

DateValue CProjectStatus::ResolveRangeDate(const DateValue& date, const DateValue& otherDate, int mode,
                                           bool force) const
{
    if (date.IsValid() && !force)
        return date;
    switch (mode) {
    case 0: return m_projectStart;
    case 1: return m_projectFinish;
    case 2: return date.IsValid() ? date : m_projectStart;
    case 3: return otherDate.IsValid() ? otherDate : m_projectFinish;
    default: return NowValue();
    }
}

// ---- Project summary texts -------------------------------------------------------------------

std::string CProjectStatus::GetProjectStartText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_projectStart);
}

std::string CProjectStatus::GetProjectFinishText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_projectFinish);
}

std::string CProjectStatus::GetCurrentDateText(int format) const
{
    return m_displayDates.FormatDateValue(format, NowValue());
}

std::string CProjectStatus::GetBaselineStartText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_baselineStart);
}

std::string CProjectStatus::GetBaselineFinishText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_baselineFinish);
}

std::string CProjectStatus::GetActualStartText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_actualStart);
}

std::string CProjectStatus::GetActualFinishText(int format) const
{
    return m_displayDates.FormatDateValue(format, m_actualFinish);
}

std::string CProjectStatus::GetPercentCompleteText() const { return FormatPercentInt(m_percentComplete); }

std::string CProjectStatus::GetWorkPercentText() const { return FormatPercentInt(m_percentWorkComplete); }

std::string CProjectStatus::GetProjectWorkText(int format) const
{
    return m_displayNumbers.FormatDuration(m_work, format);
}

std::string CProjectStatus::GetBaselineWorkText() const { return m_displayNumbers.FormatDuration(m_baselineWork, 0); }

std::string CProjectStatus::GetActualWorkText() const { return m_displayNumbers.FormatDuration(m_actualWork, 0); }

std::string CProjectStatus::GetProjectDurationText(int format) const
{
    return m_displayNumbers.FormatDuration(m_duration, format);
}

std::string CProjectStatus::GetBaselineDurationText() const
{
    return m_displayNumbers.FormatDuration(m_baselineDuration, 0);
}

std::string CProjectStatus::GetActualDurationText() const
{
    return m_displayNumbers.FormatDuration(m_actualDuration, 0);
}

std::string CProjectStatus::GetStartVarianceText() const
{
    return m_displayNumbers.FormatDuration(m_startVariance, 0);
}

std::string CProjectStatus::GetFinishVarianceText() const
{
    return m_displayNumbers.FormatDuration(m_finishVariance, 0);
}

std::string CProjectStatus::GetProjectCostText() const { return m_displayCurrency.FormatCurrency(m_cost); }

std::string CProjectStatus::GetBaselineCostText() const { return m_displayCurrency.FormatCurrency(m_baselineCost); }

std::string CProjectStatus::GetActualCostText() const { return m_displayCurrency.FormatCurrency(m_actualCost); }
