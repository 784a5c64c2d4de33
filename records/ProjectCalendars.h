#pragma once

#include "calendars/DefaultCalendarSet.h"
#include "records/ProjectStatus.h"
#include "records/ProjectSettings.h"
#include "records/ProjectTaskList.h"
#include "values/TaskKey.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CCalendar;
namespace tvplatform {
class IAppServices;
}

// The project's calendars: the list of working-time calendars, which of them is the project
// calendar, and the copies taken from the program-wide calendar library (CalendarLibrary.h). A
// part of the records (CProjectParts::Calendars()); tasks name their calendar in their Calendar
// field. It reads the task list (renaming or deleting a calendar changes the tasks that name it)
// and keeps the settings and status in step with the project calendar (UpdateCalendarDefaults).
// The project calendar of a project that names none comes from the profile of the application
// services it is given (the "ProjectCalendar" setting).
class CProjectCalendars
{
public:
    CProjectCalendars(CProjectSettings& settings, CProjectStatus& status, const CProjectTaskList& tasks,
                      tvplatform::IAppServices& app)
        : m_settings(settings), m_status(status), m_taskList(tasks), m_app(app)
    {
    }
    CProjectCalendars(const CProjectCalendars&) = delete;
    CProjectCalendars& operator=(const CProjectCalendars&) = delete;

    // Name look-ups ignore case; the tests whether a name changes at all are exact.
    void DeleteCalendars();
    // Makes the calendar of that name the project calendar (its UID, and the name as given);
    // nothing when no calendar has the name.
    void SetProjectCalendarByName(const std::string& name);
    // Index in m_calendars, -1 when none.
    int FindCalendarIndexByName(std::string_view name) const;
    int FindCalendarIndexByUid(std::int32_t uid) const;
    // UID of the calendar of that name, -1 when none.
    std::int32_t GetCalendarUidByName(std::string_view name) const;
    // The calendar of that name, else the project calendar, else the first. An empty list is
    // first filled from the calendar library; null (with the assertion line) when it stays empty.
    CCalendar* GetCalendarByName(std::string_view name);
    // The project calendar's name; empty when the project has no calendar.
    std::string GetProjectCalendarName() const;
    // "Project Default (name)", with the project calendar's name when name is empty.
    std::string ProjectDefaultCalendarText(const std::string& name = {}) const;
    // A name no project calendar has: "Calendar" for an empty name, else name, "name 1", ...
    std::string MakeUniqueCalendarName(const std::string& name) const;
    // Makes the names that refer to a calendar follow its rename (the calendar itself is
    // renamed by the caller).
    void RenameCalendar(const std::string& oldName, const std::string& newName);
    // After a document is read: adds the library calendars the project lacks and, when the
    // document named no project calendar, chooses the one of the "ProjectCalendar" setting.
    void ResetCalendars();
    // What an empty Calendar field shows for the task of a key.
    std::string GetDefaultCalendarTextForKey(TaskKey key) const;
    // The choices of the Calendar field: an optional empty entry, the project default text and
    // the names of the project's base calendars, sorted. No other text may be typed.
    void ListCalendarChoices(int row, std::vector<std::string>& list, bool withEmpty);
    // The calendar with that UID / name (ignoring case), else the first calendar; null with the
    // assertion line when the project has none.
    CCalendar* FindCalendarByUid(std::int32_t uid) const;
    CCalendar* FindCalendarByName(std::string_view name) const;
    // Copies in every library calendar whose name the project does not have yet.
    void AddLibraryCalendars();
    // The project calendar, choosing it on first use; null only when there is no calendar at all.
    CCalendar* GetProjectCalendar();
    // Adds a calendar (a copy of the base calendar, or the standard pattern without one) under
    // a unique name and a new UID; name receives the name given.
    CCalendar* AddCalendar(std::string& name, const std::string& baseName);
    // Adds a copy of source under a unique name (source's own when name is empty).
    CCalendar* CopyCalendar(std::string& name, const CCalendar& source);
    // Renames the calendar with that UID; name receives the unique name given. Nothing when no
    // calendar has the UID or the name is the same.
    void RenameCalendarByUid(std::int32_t uid, std::string& name);
    // Deletes a calendar; false for the project calendar, an unknown name or the last calendar.
    // Tasks that used it fall back to the project calendar.
    bool DeleteCalendar(const std::string& name);
    // Default start and end times, hours per day and week and days per month from the project
    // calendar; a project start (finish) at the old default time of day follows the new one.
    void UpdateCalendarDefaults();

    // The project calendars in the order they were added.
    const CalendarList& List() const { return m_calendars; }
    // Appends a calendar as it is (its name and UID unchanged); the calendar kept.
    CCalendar* AppendCalendar(std::unique_ptr<CCalendar> calendar);
    // The project calendar's UID, -1 while it is known by its name alone.
    int GetProjectCalendarUid() const { return m_projectCalendarUid; }
    void SetProjectCalendarUid(int uid) { m_projectCalendarUid = uid; }
    // The project calendar's name as a document or the user gave it; empty while it is known by
    // its UID alone (GetProjectCalendarName answers then).
    const std::string& StoredProjectCalendarName() const { return m_projectCalendarName; }
    void StoreProjectCalendarName(const std::string& name) { m_projectCalendarName = name; }
    // The calendar the calendar dialog shows first.
    const std::string& GetCalendarDialogName() const { return m_calendarDialogName; }
    void SetCalendarDialogName(const std::string& name) { m_calendarDialogName = name; }

    // Exchanges the calendars with another project's (an import handing its project over); both
    // forget their sorted choice lists.
    void SwapContents(CProjectCalendars& other);

private:
    CProjectSettings& m_settings;
    CProjectStatus& m_status;
    const CProjectTaskList& m_taskList;
    tvplatform::IAppServices& m_app;
    CalendarList m_calendars;                        // the project calendars
    std::string m_projectCalendarName;
    int m_projectCalendarUid = -1;
    std::string m_linkedBaseCalendarName;
    std::vector<std::string> m_calendarNameCache;    // ListCalendarChoices' sorted base calendar names
    std::string m_calendarDialogName;
};
