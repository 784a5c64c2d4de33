/*
 * Brings project records to their starting state and applies the project-wide steps that touch
 * several parts at once. The constructor sets first values, calls InitNewProject for a project
 * with a single row 0, and then loads the display formats and the remaining profile options.
 * InitNewProject reads its options again, blanks the header and status, deletes the tasks and
 * builds row 0 anew. The setters for project dates and schedule direction compare before storing,
 * so that a change to a linked plan is noted. Free functions at the end write the profile sections
 * that construction reads from.
 */
#include "records/ProjectRecords.h"

#include "values/ProjectLocale.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "values/TextHelpers.h"
#include "structure/ValueList.h"
#include "platform/AppServices.h"

#include <cmath>
#include <ctime>
#include <filesystem>

namespace {

// The reads and the two Write functions below share these names; both sides must use the same
// section, or saved options would no longer be found.
constexpr const char* kCalendarSection = "Calendar";
constexpr const char* kViewerSection = "Viewer";

// A profile number read as unsigned, as the settings store keeps it.
unsigned ProfileUnsigned(tvplatform::IAppServices& app, const char* section, const char* entry, int defaultValue)
{
    // A negative number wraps to a huge one (-1 becomes 4294967295), so the callers' single
    // upper-limit test turns it away too.
    return static_cast<unsigned>(app.GetProfileInt(section, entry, defaultValue));
}

// A number of hours or days from the settings: '.' as decimal separator, nothing but blanks and
// tabs after it; anything else keeps the default.
float ProfileHours(tvplatform::IAppServices& app, const CNumberType& neutral, const char* entry, float defaultValue)
{
    const std::string text = app.GetProfileString(kCalendarSection, entry, "");
    if (text.empty())
        return defaultValue;
    double value = 0;
    // A text that does not parse gives the default, the same as a missing entry: HoursPerDay falls
    // back to 8 in InitNewProject.
    if (!neutral.ParseWholeNumber(text, value))
        return defaultValue;
    return static_cast<float>(value);
}

// A time of day is the fraction of the day gone by: 8:00 is 480 / 1440 = 0.3333 and 17:00 is 1020
// / 1440 = 0.7083.
DateValue TimeOfDay(int hour, int minute) { return {(hour * 60 + minute) / 1440.0, DATE_VALID}; }

} // namespace

std::vector<std::uint16_t>& DefaultAliasFieldIds()
{
    // Built on the first call and then shared by the whole program. Callers get the list itself,
    // so a change made by one is seen by the others; the default lists below work the same way.
    static std::vector<std::uint16_t> ids;
    return ids;
}

std::vector<std::string>& DefaultAliasTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

std::vector<std::uint16_t>& DefaultCategoryIds()
{
    static std::vector<std::uint16_t> ids;
    return ids;
}

std::vector<std::string>& DefaultCategoryTexts()
{
    static std::vector<std::string> texts;
    return texts;
}

// The rules start at zero. The constructor assigns them to the settings, so a default has to be
// changed before the records that should get it are made.
std::array<std::uint8_t, kRollupFieldCount>& DefaultRollupRules()
{
    static std::array<std::uint8_t, kRollupFieldCount> rules{};
    return rules;
}

CProjectRecords::CProjectRecords(const CProjectServices& services) : m_services(services)
{
    // First values for the dates. InitNewProject then replaces the default times and the six
    // status dates, while the marker date keeps the 0.0 given here.
    Settings().SetDefaultStartTime(DateValue{0.0, DATE_VALID});
    Settings().SetDefaultEndTime(DateValue{0.0, DATE_VALID});
    Settings().SetMarkerDate(DateValue{0.0, DATE_VALID});
    Status().SetProjectStart(DateValue{0.0, DATE_VALID});
    Status().SetProjectFinish(DateValue{0.0, DATE_VALID});
    Status().SetBaselineStart(DateValue{0.0, DATE_VALID});
    Status().SetBaselineFinish(DateValue{0.0, DATE_VALID});
    Status().SetActualStart(DateValue{0.0, DATE_VALID});
    Status().SetActualFinish(DateValue{0.0, DATE_VALID});
    m_filterActive = 0;
    Settings().SetSaveLinkedPlan(0);
    SetGenerateWbsCodes(1);
    m_wbsCodes.ClearWbsCodesVerified();
    m_suppressNextInvalidMessage = 0;
    Settings().SetNavigatorCodes(1);
    // Records are made for a new project, an opened document or an import: the subset flag is
    // set, with an empty subset, so the task sheet shows unused IDs as blank rows.
    OutlineState().SetSubsetActive(1);
    // Has to run before the language test below, because it reads ScheduleDisplayLanguage from the
    // profile.
    InitNewProject();

    FieldTitles().ApplyDefaultFieldAliases();
    ApplyDefaultCategoryTitles();
    Settings().RollupRules() = DefaultRollupRules();

    Settings().DisplayDates().LoadFromLocale();
    // Set after LoadFromLocale, so that the profile's text is the one that remains.
    Settings().DisplayDates().noDateText = m_services.App().GetProfileString(kCalendarSection, "NADate", "");
    Settings().DisplayCurrency().LoadUserLocale();
    Settings().DisplayNumbers().LoadUserLocale();
    if (Settings().GetScheduleDisplayLanguage() == 1 && Settings().DisplayNumbers().language != LANG_ENGLISH)
        Settings().DisplayNumbers().SetUnitLanguage(LANG_ENGLISH);
    const char32_t separator = GetListSeparator();
    // When there is no list separator to be had, the result is 0 and a comma stands in.
    Settings().SetDisplayListSeparator(separator != 0 ? separator : U',');
    Resources().SetDisplaySeparator(Settings().GetDisplayListSeparator());
    FieldTexts().TextState().SetPageConnectorValue(0);
    ReadConstructionOptions();
    Calendars().SetProjectCalendarUid(-1);
    Settings().SetPermissionsFromDocument(0);
    Settings().SetPermitViewSwitch(m_services.App().GetProfileInt(kViewerSection, "DefaultPermitViewSwitch", 1));
    Settings().SetPermitOutlining(m_services.App().GetProfileInt(kViewerSection, "DefaultPermitOutlining", 1));
    Settings().SetPermitHyperlinks(m_services.App().GetProfileInt(kViewerSection, "DefaultPermitHyperlinks", 1));
    Settings().SetPermitTaskInfo(m_services.App().GetProfileInt(kViewerSection, "DefaultPermitTaskInfo", 1));
    Settings().SetPermissionCode({});
    Calendars().SetCalendarDialogName({});
    const unsigned progress = ProfileUnsigned(m_services.App(), kCalendarSection, "ProgressFieldOption", 0);
    // 0, 1 and 2 are kept; 3, or a negative number wrapped by the unsigned read, becomes 0.
    Settings().SetProgressFieldOption(progress <= 2 ? static_cast<int>(progress) : 0);
}

CProjectRecords::~CProjectRecords()
{
    // Members are destroyed after the destructor's body, so the parts still exist while the
    // contents are reset.
    ResetContents();
}

void CProjectRecords::DeleteAllTaskData()
{
    // The working set goes first because its rows lead to task pointers, as GetRowFilterFlags
    // shows. InitNewProject expects an empty task list afterwards and creates row 0 again.
    ClearWorkingTaskSet();
    TaskList().DeleteAllTasks();
    FieldTexts().TextState().ForgetLinkedPlanTasks();
}

// The options that a project reads once, when it is created: flags and critical slack are read
// with a neutral formatter in English words.
void CProjectRecords::ReadConstructionOptions()
{
    const CNumberType neutral;
    const std::string multiple = m_services.App().GetProfileString(kCalendarSection, "MultipleCriticalPaths", "");
    // A missing entry stores 0, and so does one that is not read as true.
    Settings().StoreMultipleCriticalPaths(!multiple.empty() && neutral.ParseBoolean(multiple) ? 1 : 0);
    const std::string costProgress = m_services.App().GetProfileString(kCalendarSection, "CalculateCostProgress", "");
    // A missing entry counts as on here, the other way round from the option above: the text must
    // be there and not be read as true to store 0.
    Settings().SetCalculateCostProgress(costProgress.empty() || neutral.ParseBoolean(costProgress) ? 1 : 0);
    // Zero days is stored first and stays when the slack is missing or does not parse.
    Settings().SetCriticalSlack(MakePackedDuration(0, DU_DAYS));
    const std::string slack = m_services.App().GetProfileString(kCalendarSection, "CriticalSlack", "");
    if (!slack.empty()) {
        PackedDuration parsed = MakePackedDuration(0, DU_DAYS);
        if (neutral.ParseDuration(slack, parsed, DI_ANY))
            Settings().SetCriticalSlack(parsed);
    }
}

// The options that every new or re-read project reads again.
void CProjectRecords::ReadNewProjectOptions()
{
    const unsigned durationUnit = ProfileUnsigned(m_services.App(), kCalendarSection, "DefaultDurationUnits", DU_DAYS);
    // A unit above DU_MONTHS is replaced by the default, days here and hours for work below.
    // InitNewProject uses both units when it zeroes the status.
    Settings().SetDefaultDurationUnit(durationUnit > DU_MONTHS ? DU_DAYS : static_cast<int>(durationUnit));
    const unsigned workUnit = ProfileUnsigned(m_services.App(), kCalendarSection, "DefaultWorkUnits", DU_HOURS);
    Settings().SetDefaultWorkUnit(workUnit > DU_MONTHS ? DU_HOURS : static_cast<int>(workUnit));
    const int language = m_services.App().GetProfileInt(kCalendarSection, "ScheduleDisplayLanguage", 0);
    Settings().SetScheduleDisplayLanguage(language == 1 ? 1 : 0);

    // Both times are set again on each read, so a missing entry brings back 8:00 or 17:00 and not
    // the time of the project before.
    Settings().SetDefaultStartTime(TimeOfDay(8, 0));
    Settings().SetDefaultEndTime(TimeOfDay(17, 0));
    const std::string startText = m_services.App().GetProfileString(kCalendarSection, "DefaultStartTime", "");
    if (!startText.empty()) {
        DateValue time = Settings().GetDefaultStartTime();
        Settings().TransferDates().ParseTime(startText, time);
        Settings().SetDefaultStartTime(time);
    }
    const std::string endText = m_services.App().GetProfileString(kCalendarSection, "DefaultEndTime", "");
    if (!endText.empty()) {
        DateValue time = Settings().GetDefaultEndTime();
        Settings().TransferDates().ParseTime(endText, time);
        Settings().SetDefaultEndTime(time);
    }
}

// The order of steps matters: options come before the status values that use their units, the
// profile's hours before the locale is loaded into the transfer numbers, and the old tasks are
// gone before row 0 is made.
void CProjectRecords::InitNewProject()
{
    Rows().WorkingSet().Rows().SetManualSequence(false);
    // One zero serves both: m_groupRowsSaved is set first and its value is then passed on as the
    // project kind.
    Settings().SetProjectKind(m_groupRowsSaved = 0);
    TaskLines().SetImportHasHeadings(0);
    TaskLines().File().SetKind(0);
    m_taskCountChanged = 0;
    TaskLines().SetImportAsterisk(0);
    TaskList().ClearEdited();
    Settings().SetLinkedPlanChanged(0);
    FieldTexts().TextState().SetGroupRowOutline(true);
    FieldTexts().TextState().SetAllFetched(true);
    ReadNewProjectOptions();

    Settings().TransferNumbers().SetDefaults();
    Settings().TransferNumbers().thousandsSeparator.clear();
    // Read into locals while the transfer numbers have their defaults and no thousands separator.
    // The locale is loaded into the same object further down, and the three values are put in
    // after that.
    const float hoursPerDay = ProfileHours(m_services.App(), Settings().TransferNumbers(), "HoursPerDay", 8);
    const float hoursPerWeek = ProfileHours(m_services.App(), Settings().TransferNumbers(), "HoursPerWeek", 40);
    const float daysPerMonth = ProfileHours(m_services.App(), Settings().TransferNumbers(), "DaysPerMonth", 20);

    CProjectSettings& settings = Settings();
    // Each listed setter is called through its member pointer with an empty text. A new header
    // text needs its setter added here to be cleared as well.
    for (void (CProjectSettings::*set)(const std::string&) :
         {&CProjectSettings::SetProjectName, &CProjectSettings::SetLinkedPlanPath, &CProjectSettings::SetDataSourcePath,
          &CProjectSettings::SetAuthor, &CProjectSettings::SetCompany, &CProjectSettings::SetManager,
          &CProjectSettings::SetSubject, &CProjectSettings::SetKeywords, &CProjectSettings::SetTitle,
          &CProjectSettings::SetComments})
        (settings.*set)(std::string());
    Calendars().StoreProjectCalendarName({});
    CProjectStatus& status = Status();
    // These go to the status directly and not through the records' own SetProjectStart and
    // SetProjectFinish, so a reset does not mark a linked plan as changed. Empty start and finish
    // dates are what SetProjectTitle fills with today.
    for (void (CProjectStatus::*set)(const DateValue&) :
         {&CProjectStatus::SetProjectStart, &CProjectStatus::SetProjectFinish, &CProjectStatus::SetBaselineStart,
          &CProjectStatus::SetBaselineFinish, &CProjectStatus::SetActualStart, &CProjectStatus::SetActualFinish})
        (status.*set)(DateValue::Empty());
    // A zero still carries a unit: work takes the default work unit, durations and variances the
    // default duration unit.
    Status().SetWork(MakePackedDuration(0, Settings().GetDefaultWorkUnit()));
    Status().SetBaselineWork(MakePackedDuration(0, Settings().GetDefaultWorkUnit()));
    Status().SetActualWork(MakePackedDuration(0, Settings().GetDefaultWorkUnit()));
    Status().SetDuration(MakePackedDuration(0, Settings().GetDefaultDurationUnit()));
    Status().SetBaselineDuration(MakePackedDuration(0, Settings().GetDefaultDurationUnit()));
    Status().SetActualDuration(MakePackedDuration(0, Settings().GetDefaultDurationUnit()));
    Status().SetStartVariance(MakePackedDuration(0, Settings().GetDefaultDurationUnit()));
    Status().SetFinishVariance(MakePackedDuration(0, Settings().GetDefaultDurationUnit()));
    Status().SetPercentComplete(0);
    Status().SetPercentWorkComplete(0);
    Status().SetCost(CostValue{});
    Status().SetBaselineCost(CostValue{});
    Status().SetActualCost(CostValue{});
    Settings().SetScheduleFromStart(1);

    Resources().RemoveAll();
    DeleteAllTaskData();
    DeleteValueLists(false);
    ValueLists().EnsureCodeValueLists();

    TV_CHECK(TaskList().Tasks().empty());
    // Row 0 has ID 0, key 0, level 0 and a line offset of -1. It stands for the project itself:
    // SetProjectTitle looks here for a name.
    CreateTaskData(0, 0, 0, -1);
    // Tasks()[0] on an empty vector would be undefined behaviour, so the flag and the WBS text
    // depend on this check.
    if (TV_CHECK(!TaskList().Tasks().empty())) {
        TaskList().Tasks()[0]->SetFlag(FID_SUMMARY, 1);
        TaskList().Tasks()[0]->SetText(FID_WBS, "0");
    }
    // Key 0 is taken by row 0, so the next task starts at 1.
    TaskList().SetNextUniqueId(1);
    TaskLines().SetCurrentLineTask(-1);

    Settings().TransferDates().LoadFromLocale();
    Settings().TransferCurrency().LoadUserLocale();
    Settings().TransferNumbers().LoadUserLocale();
    for (CNumberType* numbers : {&Settings().TransferNumbers(), &Settings().DisplayNumbers()}) {
        numbers->hoursPerDay = hoursPerDay;
        numbers->hoursPerWeek = hoursPerWeek;
        numbers->daysPerMonth = daysPerMonth;
    }
    const char32_t separator = GetListSeparator();
    Settings().SetTransferListSeparator(separator != 0 ? separator : U',');
    Settings().SetAutoRefresh(1);
    Settings().SetReloadState(0);
    Settings().SetMsProjectVersion({});
    Rows().WorkingSet().SetRowsMovedByHand(false);
}

namespace {
// Dates with different statuses differ whatever their numbers. Otherwise a gap of up to
// kHalfSecondInDays counts as equal, so that floating-point rounding is not taken for a change.
bool DatesDiffer(const DateValue& a, const DateValue& b)
{
    return a.m_status != b.m_status || std::abs(a.m_dt - b.m_dt) > kHalfSecondInDays;
}
} // namespace

void CProjectRecords::SetProjectStart(const DateValue& date)
{
    // Compared before the store, since afterwards the two dates would be equal. The mark is only
    // raised here; putting the old date back does not clear it.
    if (DatesDiffer(date, Status().GetProjectStart()) && IsLinkedToMsProject())
        Settings().SetLinkedPlanChanged(1);
    Status().SetProjectStart(date);
}

void CProjectRecords::SetProjectFinish(const DateValue& date)
{
    if (DatesDiffer(date, Status().GetProjectFinish()) && IsLinkedToMsProject())
        Settings().SetLinkedPlanChanged(1);
    Status().SetProjectFinish(date);
}

void CProjectRecords::SetScheduleFromStart(int flag)
{
    // As with the dates, the old value has to be compared before it is overwritten, and an
    // unlinked project raises no mark.
    if (flag != Settings().GetScheduleFromStart() && IsLinkedToMsProject())
        Settings().SetLinkedPlanChanged(1);
    Settings().SetScheduleFromStart(flag);
}

namespace {

// Today at the hour and minute of a default time of day.
DateValue TodayAt(const DateValue& timeOfDay)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateParts parts;
    // A time that cannot be split falls back to the hour and minute of fresh DateParts.
    if (!SplitDateValue(timeOfDay, parts))
        parts = DateParts{};
    // The C library counts tm_year from 1900 and tm_mon from 0, so 124 and 2 mean March 2024.
    // Seconds of the default time are left out.
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, parts.hour, parts.minute);
}

} // namespace

void CProjectRecords::SetProjectTitle(const std::string& text)
{
    Settings().SetProjectName(text);
    // With no title yet, row 0's name wins over the text: for "Plan7" and a row 0 named "Bridge",
    // project name and title both become "Bridge"; with row 0 unnamed, both become "Plan7". An
    // existing title stays, and only the project name takes the text.
    if (Settings().GetTitle().empty()) {
        std::string name;
        if (!TaskList().Tasks().empty() && TaskList().Tasks()[0])
            name = TaskList().Tasks()[0]->GetText(FID_NAME);
        if (name.empty())
            name = text;
        Settings().SetProjectName(name);
        Settings().SetTitle(name);
    }
    // A date already set is kept. With a default start of 8:00, an empty start becomes today at
    // 8:00.
    if (Status().GetProjectStart().IsEmpty())
        Status().SetProjectStart(TodayAt(Settings().GetDefaultStartTime()));
    if (Status().GetProjectFinish().IsEmpty())
        Status().SetProjectFinish(TodayAt(Settings().GetDefaultEndTime()));
    TaskList().ClearEdited();
}

int CProjectRecords::OnLocaleChange()
{
    // This text came from the profile and not from the locale, so it is put back after the reload.
    const std::string noDate = Settings().DisplayDates().noDateText;
    Settings().DisplayDates().LoadFromLocale();
    Settings().DisplayDates().noDateText = noDate;
    const char32_t separator = GetListSeparator();
    // A 0 keeps the separator in use, where the constructor would take a comma. The resources are
    // told as well, so that both go on using the same one.
    if (separator != 0 && separator != Settings().GetDisplayListSeparator()) {
        Settings().SetDisplayListSeparator(separator);
        Resources().SetDisplaySeparator(separator);
    }
    Settings().DisplayCurrency().RefreshFromUserLocale();
    const bool keepLanguage = Settings().GetScheduleDisplayLanguage() == 1 || IsLinkedToMsProject();
    const int language = Settings().DisplayNumbers().language;
    // The refresh has to stay first in the condition: && stops at the first false operand, and the
    // refresh must run even when the language need not be kept. The former language is put back
    // when the refresh returns true and has changed it.
    if (Settings().DisplayNumbers().RefreshFromUserLocale() && keepLanguage && Settings().DisplayNumbers().language != language)
        Settings().DisplayNumbers().SetUnitLanguage(language);
    return 1;
}

std::uint32_t CProjectRecords::GetRowFilterFlags(int row) const
{
    // The row counts within the working set when that has rows, and within the task list
    // otherwise. A row without a task gives 0, the same as a task without hits.
    const CTaskData* task = Rows().HasWorkingSetRows() ? Rows().GetRowTask(row) : GetTaskDataAt(row);
    return task ? task->FilterHits() : 0;
}

void WriteCalendarOptions(tvplatform::IAppServices& app, int calculateCostProgress, const std::string& projectCalendar,
                          PackedDuration criticalSlack, const std::string& noDateText, int multipleCriticalPaths,
                          int durationUnit, int workUnit, int scheduleDisplayLanguage, int progressFieldOption)
{
    // ReadConstructionOptions parses with the same kind of neutral formatter, so slack and flags
    // written under one locale can be read back under another.
    const CNumberType neutral;
    app.WriteProfileString(kCalendarSection, "NADate", noDateText);
    app.WriteProfileString(kCalendarSection, "CriticalSlack", neutral.FormatDuration(criticalSlack, 2));
    app.WriteProfileString(kCalendarSection, "MultipleCriticalPaths",
                            neutral.FormatBoolean(0, multipleCriticalPaths != 0));
    app.WriteProfileString(kCalendarSection, "CalculateCostProgress",
                            neutral.FormatBoolean(0, calculateCostProgress != 0));
    app.WriteProfileInt(kCalendarSection, "DefaultDurationUnits", durationUnit);
    app.WriteProfileInt(kCalendarSection, "DefaultWorkUnits", workUnit);
    app.WriteProfileInt(kCalendarSection, "ScheduleDisplayLanguage", scheduleDisplayLanguage);
    app.WriteProfileInt(kCalendarSection, "ProgressFieldOption", progressFieldOption);
    app.WriteProfileString(kCalendarSection, "ProjectCalendar", projectCalendar);
}

// Stores the four numbers as given. They take effect for records made later, whose constructor
// reads them and uses 1 for a missing entry.
void WriteViewerOptions(tvplatform::IAppServices& app, int viewSwitch, int outlining, int hyperlinks, int taskInfo)
{
    app.WriteProfileInt(kViewerSection, "DefaultPermitViewSwitch", viewSwitch);
    app.WriteProfileInt(kViewerSection, "DefaultPermitOutlining", outlining);
    app.WriteProfileInt(kViewerSection, "DefaultPermitHyperlinks", hyperlinks);
    app.WriteProfileInt(kViewerSection, "DefaultPermitTaskInfo", taskInfo);
}

std::string GetPlanDisplayName(const std::string& path)
{
    // A server path: "<" server ">" "\" name.
    if (!path.empty() && path[0] == '<') {
        // In <srv>\Plan the ">" is at 4, so the name starts at 6 and the result is Plan. The size
        // test makes sure that something follows the backslash; otherwise the path is handled as a
        // file path.
        const std::size_t close = path.find(">\\");
        if (close != std::string::npos && close + 2 < path.size())
            return path.substr(close + 2);
    }
    // Folders and the last extension go: /plans/house.v2.mpp gives house.v2, and an empty path
    // gives an empty name.
    return std::filesystem::path(path).stem().string();
}
