#include "records/ProjectRecords.h"

#include "records/ProjectLocale.h"

#include "schedule/Calendar.h"

void CProjectRecords::DeleteCalendars()
{
    for (CCalendar* calendar : m_calendars)
        delete calendar;
    m_calendars.clear();
    m_projectCalendarUid = -1;
}

// What an empty Calendar of a task shows: the project's default calendar.
std::string CProjectRecords::GetDefaultCalendarTextForKey(TaskKey) const
{
    return "Project Default (" + m_projectCalendarName + ")";
}
