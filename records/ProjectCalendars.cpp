/*
 * Manages two lists of working-time calendars: the program-wide library and the project's own
 * list, which receives library calendars as separate copies with UIDs of its own. Both lists share
 * the helpers for look-up, unique names and copying. The project calendar is known by a stored
 * name, a UID or both, and GetProjectCalendar works out a missing UID from the name. Tasks refer
 * to calendars by name, so renaming and deleting also go through the tasks. The sorted names
 * offered as choices are cached and built again after the cache has been cleared.
 */
#include "records/ProjectCalendars.h"
#include "records/CalendarLibrary.h"

#include "platform/LogTarget.h"
#include "values/LogStream.h"
#include "values/ProjectLocale.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"
#include "calendars/Calendar.h"
#include "platform/AppServices.h"
#include "platform/Folders.h"

#include <algorithm>
#include <utility>

namespace {

// Serves both as the name given to the default calendar loaded into the library and as the project
// calendar wanted when the profile setting is empty.
constexpr const char* kDefaultCalendarName = "Standard";

// Index of the first calendar of the list whose name equals name ignoring case, -1 when none.
int IndexOfName(const CalendarList& list, std::string_view name)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (EqualNoCase(list[i]->GetName(), name))
            return static_cast<int>(i);
    return -1;
}

// When calendars share a UID, the earliest in the list is found.
int IndexOfUid(const CalendarList& list, std::int32_t uid)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i]->GetUID() == uid)
            return static_cast<int>(i);
    return -1;
}

// One more than the largest UID of the list; 0 for an empty list.
std::int32_t NextCalendarUid(const CalendarList& list)
{
    // Starting at -1 makes an empty list yield 0. Gaps are not filled: UIDs 1, 2 and 5 give 6.
    // Once the calendar with the highest UID is deleted, that UID can be given out again.
    std::int32_t highest = -1;
    for (const auto& calendar : list)
        highest = std::max(highest, calendar->GetUID());
    return highest + 1;
}

// "Calendar" for an empty name; otherwise the name, or the first of "name 1", "name 2", ...
// that no calendar of the list has (ignoring case).
std::string MakeUniqueName(const CalendarList& list, const std::string& wanted)
{
    const std::string base = wanted.empty() ? std::string("Calendar") : wanted;
    // The number is put after the base and not after the last attempt: if "night" and "Night 1"
    // exist, "Night" becomes "Night 2".
    std::string name = base;
    for (int n = 1; IndexOfName(list, name) >= 0; ++n)
        name = base + " " + std::to_string(n);
    return name;
}

// Appends a copy of source with the next UID under the name made unique from name (source's
// own when name is empty); name receives the name given.
CCalendar& AppendCopy(CalendarList& list, std::string& name, const CCalendar& source)
{
    // The UID and the name are both worked out before the copy joins the list, so the copy does
    // not compete with itself. The copy brings the source's name and UID along, and both are
    // replaced.
    const std::int32_t uid = NextCalendarUid(list);
    name = MakeUniqueName(list, name.empty() ? source.GetName() : name);
    auto copy = std::make_unique<CCalendar>(source);
    copy->SetName(name);
    copy->SetUID(uid);
    list.push_back(std::move(copy));
    // The list holds pointers, so this reference stays good when the list grows, until the
    // calendar is deleted.
    return *list.back();
}

// Night Shift and 24 Hours after the standard calendar of a new library.
void AppendBuiltInShifts(CalendarList& library)
{
    // UIDs 2 and 3 are fixed, so the standard calendar must already be in the library with UID 1.
    library.push_back(std::make_unique<CCalendar>("Night Shift", 2, CALPATTERN_NIGHT_SHIFT));
    library.push_back(std::make_unique<CCalendar>("24 Hours", 3, CALPATTERN_24_HOURS));
}

// A project without calendars takes the library's: a program that has not loaded the library
// yet (a benchmark or test program) loads it now, and without calendar files it holds the
// built-in ones.
void EnsureCalendarLibrary()
{
    // The test for an empty list matters: InitCalendarLibrary clears the library first and would
    // discard calendars already there.
    if (CalendarLibrary().empty())
        InitCalendarLibrary();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The calendar library

CalendarList& CalendarLibrary()
{
    // Created on the first call, so code that runs during program start-up can use it whatever the
    // order of initialisation.
    static CalendarList library;
    return library;
}

// Tries three sources in turn: the calendar files, then the default calendar with the two built-in
// shifts, then built-in calendars alone. The last step needs no file, so the library is not empty
// afterwards. Pointers taken from the library earlier are no longer good, because it is cleared
// first.
void InitCalendarLibrary()
{
    DeleteCalendarLibrary();
    LoadLibraryCalendars();
    CalendarList& library = CalendarLibrary();
    if (library.empty()) {
        auto standard = std::make_unique<CCalendar>();
        if (LoadDefaultCalendar(*standard)) {
            // The name and UID that came with the loaded calendar are replaced, so the library's
            // standard calendar is found under its usual name.
            standard->SetName(kDefaultCalendarName);
            standard->SetUID(1);
            library.push_back(std::move(standard));
            AppendBuiltInShifts(library);
        }
    }
    if (library.empty()) {
        auto standard = std::make_unique<CCalendar>();
        standard->SetUID(1);
        library.push_back(std::move(standard));
        AppendBuiltInShifts(library);
        tvplatform::LogLine(LOG_INFO, "No calendar files in \"" + tvplatform::ProductFolder().string() + "\" or \"" +
                                             tvplatform::SharedDataFolder().string() +
                                             "\": the built-in calendars are used");
    }
}

void DeleteCalendarLibrary() { CalendarLibrary().clear(); }

int LoadLibraryCalendars()
{
    CalendarList& library = CalendarLibrary();
    LoadCalendarLibrary(library);
    // UIDs follow the position, starting at 1: three calendars get 1, 2 and 3, whatever they
    // carried before.
    for (std::size_t i = 0; i < library.size(); ++i)
        library[i]->SetUID(static_cast<std::int32_t>(i) + 1);
    return static_cast<int>(library.size());
}

void ListLibraryCalendarNames(std::vector<std::string>& list)
{
    list.clear();
    for (const auto& calendar : CalendarLibrary())
        list.push_back(calendar->GetName());
    // A stable sort keeps names that differ only in case in library order.
    std::stable_sort(list.begin(), list.end(),
                     [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) < 0; });
}

CCalendar* FindLibraryCalendarByUid(std::int32_t uid)
{
    const CalendarList& library = CalendarLibrary();
    if (!TV_CHECK(!library.empty()))
        return nullptr;
    const int index = IndexOfUid(library, uid);
    // An unknown UID yields the first calendar and not null, so a caller that needs an exact hit
    // has to compare the UID of the result.
    return library[index >= 0 ? static_cast<std::size_t>(index) : 0].get();
}

std::int32_t GetLibraryCalendarUid(std::string_view name)
{
    const int index = FindLibraryCalendarByName(name);
    return index >= 0 ? CalendarLibrary()[static_cast<std::size_t>(index)]->GetUID() : -1;
}

int FindLibraryCalendarByName(std::string_view name) { return IndexOfName(CalendarLibrary(), name); }

std::string MakeUniqueLibraryCalendarName(const std::string& name)
{
    return MakeUniqueName(CalendarLibrary(), name);
}

void RenameLibraryCalendar(std::int32_t uid, std::string& name)
{
    // Tested here so that an empty library is passed over quietly instead of tripping the check in
    // the look-up.
    if (CalendarLibrary().empty())
        return;
    CCalendar* calendar = FindLibraryCalendarByUid(uid);
    // The UID comparison rejects the first calendar that the look-up returns for an unknown UID;
    // without it the wrong calendar would be renamed.
    if (calendar->GetUID() != uid || calendar->GetName() == name)
        return;
    name = MakeUniqueLibraryCalendarName(name);
    calendar->SetName(name);
}

bool DeleteLibraryCalendar(std::string_view name)
{
    CalendarList& library = CalendarLibrary();
    const int index = FindLibraryCalendarByName(name);
    // The last calendar is kept, because the look-up by UID falls back on the first one.
    if (index < 0 || library.size() < 2)
        return false;
    library.erase(library.begin() + index);
    return true;
}

void CopyLibraryCalendar(std::string& name, const CCalendar& source) { AppendCopy(CalendarLibrary(), name, source); }

// ---------------------------------------------------------------------------------------------
// Project calendars

void CProjectCalendars::DeleteCalendars()
{
    m_calendars.clear();
    // The stored name is left alone; while it is set, GetProjectCalendar can look the UID up from
    // it again.
    m_projectCalendarUid = -1;
}

void CProjectCalendars::SetProjectCalendarByName(const std::string& name)
{
    const int index = FindCalendarIndexByName(name);
    if (index < 0)
        return;
    // Name and UID change together, so both point to the same calendar; an unknown name returned
    // earlier and changed neither.
    m_projectCalendarUid = m_calendars[static_cast<std::size_t>(index)]->GetUID();
    m_projectCalendarName = name;
}

int CProjectCalendars::FindCalendarIndexByName(std::string_view name) const { return IndexOfName(m_calendars, name); }

int CProjectCalendars::FindCalendarIndexByUid(std::int32_t uid) const { return IndexOfUid(m_calendars, uid); }

std::int32_t CProjectCalendars::GetCalendarUidByName(std::string_view name) const
{
    const int index = FindCalendarIndexByName(name);
    return index >= 0 ? m_calendars[static_cast<std::size_t>(index)]->GetUID() : -1;
}

// Unlike FindCalendarByName, this may fill the project's list, and for an unknown name it prefers
// the project calendar to the first one.
CCalendar* CProjectCalendars::GetCalendarByName(std::string_view name)
{
    if (m_calendars.empty()) {
        EnsureCalendarLibrary();
        AddLibraryCalendars();
    }
    if (!TV_CHECK(!m_calendars.empty()))
        return nullptr;
    int index = FindCalendarIndexByName(name);
    if (index < 0)
        index = FindCalendarIndexByUid(m_projectCalendarUid);
    return m_calendars[index >= 0 ? static_cast<std::size_t>(index) : 0].get();
}

std::string CProjectCalendars::GetProjectCalendarName() const
{
    // The stored name wins over the UID. As a const method this neither fills an empty list nor
    // stores what it finds.
    if (!m_projectCalendarName.empty())
        return m_projectCalendarName;
    if (m_calendars.empty())
        return {};
    const int index = FindCalendarIndexByUid(m_projectCalendarUid);
    return m_calendars[index >= 0 ? static_cast<std::size_t>(index) : 0]->GetName();
}

std::string CProjectCalendars::ProjectDefaultCalendarText(const std::string& name) const
{
    // For the name "Standard" this gives "Project Default (Standard)".
    return "Project Default (" + (name.empty() ? GetProjectCalendarName() : name) + ")";
}

std::string CProjectCalendars::MakeUniqueCalendarName(const std::string& name) const
{
    return MakeUniqueName(m_calendars, name);
}

// A calendar's name is also held as the stored project calendar name, the dialog's calendar and
// the tasks' Calendar fields; this moves them to the new name and drops the cached choices.
void CProjectCalendars::RenameCalendar(const std::string& oldName, const std::string& newName)
{
    if (m_projectCalendarName == oldName)
        m_projectCalendarName = newName;
    if (m_calendarDialogName == oldName)
        m_calendarDialogName = newName;
    m_calendarNameCache.clear();
    for (CTaskData* task : m_taskList.Tasks()) {
        if (!TV_CHECK(task != nullptr))
            continue;
        if (task->GetText(FID_CALENDAR) == oldName)
            task->SetText(FID_CALENDAR, newName);
    }
}

void CProjectCalendars::ResetCalendars()
{
    // A name already stored means the project calendar has been chosen, so the profile setting is
    // not consulted. The library calendars are added in either case.
    const std::string remembered = m_projectCalendarName;
    AddLibraryCalendars();
    m_calendarNameCache.clear();
    if (!remembered.empty())
        return;
    std::string wanted = m_app.GetProfileString("Calendar", "ProjectCalendar", "");
    if (wanted.empty())
        wanted = kDefaultCalendarName;
    const CCalendar* calendar = GetCalendarByName(wanted);
    if (!calendar)
        return;
    // Takes the name of the calendar found and not the wanted one, because the look-up may have
    // fallen back to another calendar.
    SetProjectCalendarByName(calendar->GetName());
    // A document that names no project calendar has been given one.
    if (m_app.GetProfileInt("Options", "MSProjectDiagnostics", 0) != 0 && LogLevel() >= LOG_INFO)
        tvplatform::LogLine(LOG_INFO, "Project calendar missing after opening data file; set to " +
                                          m_projectCalendarName);
}

std::string CProjectCalendars::GetDefaultCalendarTextForKey(TaskKey) const { return ProjectDefaultCalendarText(); }

// The row would choose a subproject's own calendars; every row shows the project's for now.
void CProjectCalendars::ListCalendarChoices(int, std::vector<std::string>& list, bool withEmpty)
{
    if (withEmpty)
        list.emplace_back();
    // The names are collected and sorted on the first request and reused until the cache is
    // cleared. Calendars whose base UID is not -1 are left out.
    if (m_calendarNameCache.empty()) {
        for (const auto& calendar : m_calendars)
            if (calendar->GetBaseUID() == -1)
                m_calendarNameCache.push_back(calendar->GetName());
        std::stable_sort(m_calendarNameCache.begin(), m_calendarNameCache.end(),
                         [](const std::string& a, const std::string& b) { return CompareTextNoCase(&a, &b) < 0; });
    }
    // Made afresh on each call and kept out of the cache, since it changes with the project
    // calendar. The entries are added to whatever the caller's list already holds.
    list.push_back(ProjectDefaultCalendarText());
    list.insert(list.end(), m_calendarNameCache.begin(), m_calendarNameCache.end());
}

CCalendar* CProjectCalendars::FindCalendarByUid(std::int32_t uid) const
{
    if (!TV_CHECK(!m_calendars.empty()))
        return nullptr;
    // UID -1, meaning none is known yet, normally matches nothing and so yields the first
    // calendar. Use FindCalendarIndexByUid where a miss must be noticed.
    const int index = FindCalendarIndexByUid(uid);
    return m_calendars[index >= 0 ? static_cast<std::size_t>(index) : 0].get();
}

CCalendar* CProjectCalendars::FindCalendarByName(std::string_view name) const
{
    if (!TV_CHECK(!m_calendars.empty()))
        return nullptr;
    const int index = FindCalendarIndexByName(name);
    return m_calendars[index >= 0 ? static_cast<std::size_t>(index) : 0].get();
}

void CProjectCalendars::AddLibraryCalendars()
{
    for (const auto& calendar : CalendarLibrary()) {
        // A calendar the project already has under that name is kept as it is, so a second call
        // adds nothing new.
        if (FindCalendarIndexByName(calendar->GetName()) >= 0)
            continue;
        // A local copy is needed because CopyCalendar writes the name it gave back into its
        // argument.
        std::string name = calendar->GetName();
        CopyCalendar(name, *calendar);
    }
}

// Works in stages: fill an empty list from the library, take the name from the profile unless the
// plan is linked, turn a stored name into a UID, and return the calendar with that UID. With
// neither name nor UID the first calendar is returned.
CCalendar* CProjectCalendars::GetProjectCalendar()
{
    if (m_calendars.empty()) {
        EnsureCalendarLibrary();
        AddLibraryCalendars();
        if (!m_settings.IsLinkedToMsProject()) {
            std::string wanted = m_app.GetProfileString("Calendar", "ProjectCalendar", "");
            if (wanted.empty())
                wanted = kDefaultCalendarName;
            const int index = FindCalendarIndexByName(wanted);
            // A setting that names no calendar of the project leaves the stored name as it was.
            if (index >= 0)
                m_projectCalendarName = m_calendars[static_cast<std::size_t>(index)]->GetName();
        }
    }
    if (m_calendars.empty())
        return nullptr;
    // The list is known to hold a calendar here, so the look-up returns one even for an unknown
    // name, namely the first, and the result can be used without a null test. The UID is kept, so
    // later calls skip this step.
    if (m_projectCalendarUid < 0 && !m_projectCalendarName.empty())
        m_projectCalendarUid = FindCalendarByName(m_projectCalendarName)->GetUID();
    return FindCalendarByUid(m_projectCalendarUid);
}

CCalendar* CProjectCalendars::AddCalendar(std::string& name, const std::string& baseName)
{
    const std::int32_t uid = NextCalendarUid(m_calendars);
    name = MakeUniqueCalendarName(name);
    std::unique_ptr<CCalendar> calendar;
    // The list is tested first so that an empty one does not trip the check in FindCalendarByName.
    // A base name that matches nothing gives a copy of the first calendar; the standard pattern is
    // used when no base is named or the project has no calendar.
    const CCalendar* base = baseName.empty() || m_calendars.empty() ? nullptr : FindCalendarByName(baseName);
    if (base) {
        calendar = std::make_unique<CCalendar>(*base);
        calendar->SetName(name);
        calendar->SetUID(uid);
    } else {
        calendar = std::make_unique<CCalendar>(name, uid, CALPATTERN_STANDARD);
    }
    m_calendars.push_back(std::move(calendar));
    if (!m_settings.IsLinkedToMsProject())
        m_calendarNameCache.clear();
    // The list owns the calendar; the caller gets a plain pointer that ends with the calendar's
    // deletion.
    return m_calendars.back().get();
}

CCalendar* CProjectCalendars::CopyCalendar(std::string& name, const CCalendar& source)
{
    CCalendar& copy = AppendCopy(m_calendars, name, source);
    if (!m_settings.IsLinkedToMsProject())
        m_calendarNameCache.clear();
    return &copy;
}

void CProjectCalendars::RenameCalendarByUid(std::int32_t uid, std::string& name)
{
    const int index = FindCalendarIndexByUid(uid);
    if (index < 0)
        return;
    CCalendar& calendar = *m_calendars[static_cast<std::size_t>(index)];
    // Has to be a copy: the old name is still needed after SetName to find the tasks that use it.
    const std::string oldName = calendar.GetName();
    if (oldName == name)
        return;
    name = MakeUniqueCalendarName(name);
    calendar.SetName(name);
    // Comes after the name was made unique, so the tasks receive the name the calendar really got
    // and not the one asked for.
    RenameCalendar(oldName, name);
}

// The name is read again after the calendar is erased, so it must not refer to text inside the
// calendar being deleted.
bool CProjectCalendars::DeleteCalendar(const std::string& name)
{
    // The project calendar stays, also while it is known by its UID alone.
    if (EqualNoCase(name, GetProjectCalendarName()))
        return false;
    const int index = FindCalendarIndexByName(name);
    if (index < 0 || m_calendars.size() < 2)
        return false;
    m_calendars.erase(m_calendars.begin() + index);
    // The dialog falls back to the stored project calendar name, which is empty while that
    // calendar is known by its UID alone.
    if (EqualNoCase(m_calendarDialogName, name))
        m_calendarDialogName = m_projectCalendarName;
    for (CTaskData* task : m_taskList.Tasks()) {
        if (!TV_CHECK(task != nullptr))
            continue;
        if (EqualNoCase(task->GetText(FID_CALENDAR), name))
            task->SetText(FID_CALENDAR, {});
    }
    if (!m_settings.IsLinkedToMsProject())
        m_calendarNameCache.clear();
    return true;
}

// Copies the working times of the project calendar into the settings, then moves the project's
// start or finish if it lay on the old default time. GetProjectCalendar may fill the list and
// choose a calendar on the way.
void CProjectCalendars::UpdateCalendarDefaults()
{
    const CCalendar* calendar = GetProjectCalendar();
    if (!calendar)
        return;
    // Both old times are saved before the setters replace them; the comparison at the end needs
    // them.
    const DateValue oldStart = m_settings.GetDefaultStartTime();
    const DateValue oldEnd = m_settings.GetDefaultEndTime();
    m_settings.SetDefaultStartTime(calendar->GetDayStartTime());
    m_settings.SetDefaultEndTime(calendar->GetDayEndTime());

    // Normal hours of 8:00 to 12:00 and 13:00 to 17:00 make 240 + 240 = 480 minutes, and 480 / 60
    // = 8 hours per day.
    const float hoursPerDay = static_cast<float>(CCalendar::SumPeriodMinutes(calendar->GetNormalHours())) / 60.0f;
    const float hoursPerWeek = calendar->GetHoursPerWeek();
    const float daysPerMonth = calendar->GetDaysPerMonth();
    // Must run before the loop below, which overwrites the display numbers; after it the values
    // would be equal and the linked plan would not be marked as changed.
    if (m_settings.IsLinkedToMsProject() &&
        (hoursPerDay != m_settings.DisplayNumbers().hoursPerDay || hoursPerWeek != m_settings.DisplayNumbers().hoursPerWeek ||
         daysPerMonth != m_settings.DisplayNumbers().daysPerMonth))
        m_settings.SetLinkedPlanChanged(1);
    for (CNumberType* numbers : {&m_settings.TransferNumbers(), &m_settings.DisplayNumbers()}) {
        numbers->hoursPerDay = hoursPerDay;
        numbers->hoursPerWeek = hoursPerWeek;
        numbers->daysPerMonth = daysPerMonth;
    }

    // A project start (finish) at the old default time of day moves to the new one.
    const bool fromStart = m_settings.GetScheduleFromStart() != 0;
    // Just the end that scheduling runs from is looked at: the start when scheduling from the
    // start, otherwise the finish.
    const DateValue bound = fromStart ? m_status.GetProjectStart() : m_status.GetProjectFinish();
    const DateValue& oldTime = fromStart ? oldStart : oldEnd;
    const DateValue& newTime = fromStart ? m_settings.GetDefaultStartTime() : m_settings.GetDefaultEndTime();
    DateParts boundParts, oldParts, newParts;
    // A value that cannot be split into date parts ends the method here; the default times and
    // numbers above are already stored.
    if (!SplitDateValue(bound, boundParts) || !SplitDateValue(oldTime, oldParts) || !SplitDateValue(newTime, newParts))
        return;
    // If the default start goes from 8:00 to 9:00, a project start at 8:00 moves to 9:00 on the
    // same day, while one at 10:30 stays. Seconds are not compared, and a moved value gets 0
    // seconds.
    if (boundParts.hour != oldParts.hour || boundParts.minute != oldParts.minute)
        return;
    const DateValue moved = MakeDateValue(boundParts.year, boundParts.month, boundParts.day, newParts.hour, newParts.minute, 0);
    if (fromStart)
        m_status.SetProjectStart(moved);
    else
        m_status.SetProjectFinish(moved);
}

// No name or UID is checked. Look-ups return the first match, so a calendar that repeats an
// earlier name or UID would not be found by it.
CCalendar* CProjectCalendars::AppendCalendar(std::unique_ptr<CCalendar> calendar)
{
    return m_calendars.emplace_back(std::move(calendar)).get();
}

// The calendars themselves stay where they are in memory, so pointers to them remain good but now
// belong to the other project. Settings, status, tasks and services are references and are not
// exchanged.
void CProjectCalendars::SwapContents(CProjectCalendars& other)
{
    std::swap(m_calendars, other.m_calendars);
    std::swap(m_projectCalendarName, other.m_projectCalendarName);
    std::swap(m_projectCalendarUid, other.m_projectCalendarUid);
    std::swap(m_linkedBaseCalendarName, other.m_linkedBaseCalendarName);
    // Both caches were built from the lists just exchanged, so they are dropped and not swapped.
    m_calendarNameCache.clear();
    other.m_calendarNameCache.clear();
    std::swap(m_calendarDialogName, other.m_calendarDialogName);
}
