/*
 * Turns the stored summary values of a project into display text, and picks the date for one end
 * of a date range. Apart from the current date, which is read from the clock, each text method
 * takes one field of m_values and passes it to a formatter. Dates, durations and costs use the
 * formatters of the settings object, so the same value can read differently once those settings
 * change; the two percentages use a free function instead. Nothing is calculated here, so a text
 * is only as current as the last value set.
 */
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
    // The tm structure counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0
    // becomes January 2024.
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
    // The stored project dates are returned unchecked here and in the modes below, so the result
    // is invalid whenever the stored date is.
    case 0: return m_values.m_projectStart;
    case 1: return m_values.m_projectFinish;
    // A valid date comes back even when forced, so force makes no difference in this mode.
    case 2: return date.IsValid() ? date : m_values.m_projectStart;
    case 3: return otherDate.IsValid() ? otherDate : m_values.m_projectFinish;
    default: return NowValue();
    }
}

// ---- Project summary texts -------------------------------------------------------------------

std::string CProjectStatus::GetProjectStartText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_projectStart);
}

std::string CProjectStatus::GetProjectFinishText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_projectFinish);
}

std::string CProjectStatus::GetCurrentDateText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, NowValue());
}

std::string CProjectStatus::GetBaselineStartText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_baselineStart);
}

std::string CProjectStatus::GetBaselineFinishText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_baselineFinish);
}

std::string CProjectStatus::GetActualStartText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_actualStart);
}

std::string CProjectStatus::GetActualFinishText(int format) const
{
    return m_settings.DisplayDates().FormatDateValue(format, m_values.m_actualFinish);
}

std::string CProjectStatus::GetPercentCompleteText() const { return FormatPercentInt(m_values.m_percentComplete); }

std::string CProjectStatus::GetWorkPercentText() const { return FormatPercentInt(m_values.m_percentWorkComplete); }

std::string CProjectStatus::GetProjectWorkText(int format) const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_work, format);
}

// The duration formatter needs a format, and this method has no parameter for it, so 0 is passed;
// the other duration texts without a format parameter do the same.
std::string CProjectStatus::GetBaselineWorkText() const { return m_settings.DisplayNumbers().FormatDuration(m_values.m_baselineWork, 0); }

std::string CProjectStatus::GetActualWorkText() const { return m_settings.DisplayNumbers().FormatDuration(m_values.m_actualWork, 0); }

std::string CProjectStatus::GetProjectDurationText(int format) const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_duration, format);
}

std::string CProjectStatus::GetBaselineDurationText() const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_baselineDuration, 0);
}

std::string CProjectStatus::GetActualDurationText() const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_actualDuration, 0);
}

// The variance is a stored value of its own and is not worked out from the dates, so setting a new
// project start leaves this text unchanged.
std::string CProjectStatus::GetStartVarianceText() const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_startVariance, 0);
}

std::string CProjectStatus::GetFinishVarianceText() const
{
    return m_settings.DisplayNumbers().FormatDuration(m_values.m_finishVariance, 0);
}

std::string CProjectStatus::GetProjectCostText() const { return m_settings.DisplayCurrency().FormatCurrency(m_values.m_cost); }

std::string CProjectStatus::GetBaselineCostText() const { return m_settings.DisplayCurrency().FormatCurrency(m_values.m_baselineCost); }

std::string CProjectStatus::GetActualCostText() const { return m_settings.DisplayCurrency().FormatCurrency(m_values.m_actualCost); }
