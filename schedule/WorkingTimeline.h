#pragma once

#include "calendars/CalendarException.h"
#include "values/ValueTypes.h"

#include <cstdint>
#include <vector>

class CCalendar;

// The working-time arithmetic of one calendar over a table of its days, for one schedule
// calculation: every day's periods and the working minutes before it, so that adding work or
// measuring it between two dates is a look-up instead of a walk. Results are those of the
// calendar's own operations; a date outside the table's reach is handed to the calendar. The
// calendar must not change while the timeline is in use.
class CWorkingTimeline
{
public:
    explicit CWorkingTimeline(const CCalendar& calendar);

    const CCalendar& Calendar() const { return m_calendar; }
    DateValue AddWorkingMinutes(PackedDuration duration, const DateValue& date, bool backwards) const;
    PackedDuration WorkingMinutesBetween(const DateValue& from, const DateValue& to, int unit) const;
    void SnapBackToWorkEnd(PackedDuration duration, DateValue& date) const;
    void SnapForwardToWorkStart(PackedDuration duration, DateValue& date) const;

private:
    // Makes the table reach the day (false when that would make it too large).
    bool Cover(std::int64_t day) const;
    bool CoverRange(std::int64_t first, std::int64_t last) const;
    // Working minutes from the table's first day to the start of a covered day.
    std::int64_t Before(std::int64_t day) const { return m_before[static_cast<std::size_t>(day - m_first)]; }
    const PeriodList& Periods(std::int64_t day) const
    {
        return *m_periods[static_cast<std::size_t>(day - m_first)];
    }
    // The covered day from the given one on (forwards) whose work holds the position.
    bool DayOfPositionForward(std::int64_t from, std::int64_t position, std::int64_t& day) const;
    // The latest covered day up to the given one whose work starts before the position.
    bool DayOfPositionBackward(std::int64_t upTo, std::int64_t position, std::int64_t& day) const;

    const CCalendar& m_calendar;
    mutable std::int64_t m_first = 0;                                  // day count of entry 0
    mutable std::vector<std::int64_t> m_before;                        // one more entry than days
    mutable std::vector<const PeriodList*> m_periods;   // the calendar's own lists
};
