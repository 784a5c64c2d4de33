/*
 * Answers questions that combine several stored settings: which field carries progress, whether a
 * field may be edited or shown, which default time fits a constraint, and where a week starts. The
 * link to a plan, meaning a non-empty path, runs through much of it: it widens or narrows the
 * read-only rules and makes the setters here record that the plan has changed. That mark is only
 * raised here; clearing it is left to SetLinkedPlanChanged.
 */
#include "records/ProjectSettings.h"
#include "records/FieldRules.h"

#include "platform/LogTarget.h"
#include "values/FieldIds.h"
#include "values/ProjectLocale.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

void CProjectSettings::SetHoursPerDay(float hours)
{
    // The comparison must come before the assignment below, which overwrites the old value.
    // Storing an equal value leaves the mark as it was.
    if (hours != m_displayNumbers.hoursPerDay && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_displayNumbers.hoursPerDay = m_transferNumbers.hoursPerDay = hours;
}

void CProjectSettings::SetDaysPerMonth(float days)
{
    if (days != m_displayNumbers.daysPerMonth && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_displayNumbers.daysPerMonth = m_transferNumbers.daysPerMonth = days;
}

void CProjectSettings::SetMultipleCriticalPaths(int flag)
{
    if (flag != m_multipleCriticalPaths && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_multipleCriticalPaths = flag;
}

int CProjectSettings::GetProgressField() const
{
    // Any option other than 1 or 2 falls back to percent complete.
    if (m_progressFieldOption == 2)
        return FID_PHYSICAL_PERCENT_COMPLETE;
    return m_progressFieldOption == 1 ? FID_PERCENT_WORK_COMPLETE : FID_PERCENT_COMPLETE;
}

void CProjectSettings::SnapDateToWeekStart(DateValue& date, int mode, int unit, bool forward) const
{
    TV_CHECK(date.IsValid());
    if (unit != DU_WEEKS)
        return;
    const double day = std::floor(date.m_dt);
    // 1899-12-30 was a Saturday (7 on the scale 1 Sunday .. 7 Saturday).
    const int b = static_cast<int>(((static_cast<long long>(day) + 6) % 7 + 7) % 7) + 1;
    // firstDayOfWeek counts from 0 Monday to 6 Sunday; this brings it to the scale of b, so 0
    // gives 2 and 6 gives 1.
    const int w = (m_displayDates.firstDayOfWeek + 1) % 7 + 1;
    if (b == w)
        return;
    int shift = 0;
    // With weeks starting on Monday (w 2), a Wednesday (b 4) moves 5 days on when going forward in
    // mode 1 or 3, otherwise 2 days back. Adding 7 before the second remainder keeps a negative
    // difference within 0..6.
    if (forward && (mode == 1 || mode == 3))
        shift = ((w - b) % 7 + 7) % 7;
    else
        shift = -(((b - w) % 7 + 7) % 7);
    const double moved = date.m_dt + shift;
    date.m_dt = moved;
    // An out-of-range result keeps the moved number but is marked invalid, so callers must check
    // the status afterwards.
    if (moved < kMinDateValue || moved > kMaxDateValue)
        date.m_status = DATE_INVALID;
}

std::string CProjectSettings::GetDataSourceFileTitle() const
{
    if (m_dataSourcePath.empty())
        return {};
    return std::filesystem::path(m_dataSourcePath).filename().string();
}

bool CProjectSettings::IsFieldReadOnly(int field, int kind) const
{
    const bool linked = IsLinkedToMsProject();
    // The range test guards the array index, since field ids can lie beyond the roll-up table.
    if (kind == 1 && field >= 0 && field < kRollupFieldCount && m_rollupRules[field] != 0)
        return true;
    if (!linked && m_calculateCostProgress && (field == FID_ACTUAL_COST || field == FID_REMAINING_COST))
        return true;
    if (linked && std::find(m_readOnlyFieldIds.begin(), m_readOnlyFieldIds.end(), field) != m_readOnlyFieldIds.end())
        return true;
    if (IsAlwaysReadOnlyField(field))
        return true;
    return IsReadOnlyFieldForKind(field, kind, linked);
}

int CProjectSettings::GetRollupRule(int field) const
{
    return field >= 0 && field < kRollupFieldCount ? m_rollupRules[field] : 0;
}

// ---- Project kind ---------------------------------------------------------------------------

bool IsActivityProjectField(int field)
{
    // FID_BLANK itself passes, so mapping an already blanked field again leaves it unchanged.
    if (field >= FID_BLANK)
        return true;
    switch (field) {
    case FID_COST: case FID_BASELINE_COST: case FID_ACTUAL_COST: case FID_COST_VARIANCE: case FID_REMAINING_COST:
    case FID_NAME: case FID_NOTES: case FID_WBS: case FID_CONSTRAINT_TYPE: case FID_CONSTRAINT_DATE:
    case FID_FREE_SLACK: case FID_TOTAL_SLACK:
    case FID_MILESTONE: case FID_PRIORITY: case FID_ACTUAL_DURATION: case FID_DURATION: case FID_REMAINING_DURATION:
    case FID_PERCENT_COMPLETE: case FID_START: case FID_FINISH: case FID_EARLY_START: case FID_EARLY_FINISH:
    case FID_LATE_START: case FID_LATE_FINISH:
    case FID_ACTUAL_START: case FID_ACTUAL_FINISH: case FID_BASELINE_START: case FID_BASELINE_FINISH:
    case FID_PREDECESSORS: case FID_SUCCESSORS: case FID_RESOURCE_NAMES: case FID_RESOURCE_INITIALS:
    case FID_ROLLUP: case FID_SUMMARY: case FID_RESUME: case FID_OUTLINE_NUMBER:
    case FID_NUMBER16: case FID_NUMBER17: case FID_NUMBER18: case FID_NUMBER19: case FID_NUMBER20: case FID_TEXT29:
    case FID_TEXT30: case FID_CALENDAR:
        return true;
    default:
        return false;
    }
}

int CProjectSettings::MapFieldForProjectKind(int field) const
{
    return m_projectKind == 1 && !IsActivityProjectField(field) ? FID_BLANK : field;
}

const DateValue& CProjectSettings::GetDefaultTimeFor(int constraintType) const
{
    int type = constraintType;
    // Both flexible constraints follow the scheduling direction alone: as late as possible also
    // gets the start time when the project is scheduled from its start.
    if (type == CT_AS_SOON_AS_POSSIBLE || type == CT_AS_LATE_AS_POSSIBLE)
        type = m_scheduleFromStart ? CT_START_NO_EARLIER_THAN : CT_FINISH_NO_LATER_THAN;
    return type == CT_MUST_START_ON || type == CT_START_NO_EARLIER_THAN || type == CT_START_NO_LATER_THAN
               ? m_defaultStartTime
               : m_defaultEndTime;
}
