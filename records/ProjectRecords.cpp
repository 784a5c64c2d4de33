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

constexpr const char* kCalendarSection = "Calendar";
constexpr const char* kViewerSection = "Viewer";

// The application's profile values, where the options are written for every later project.
tvplatform::IAppServices& App() { return tvplatform::AppServices(); }

// A profile number read as unsigned, as the settings store keeps it.
unsigned ProfileUnsigned(tvplatform::IAppServices& app, const char* section, const char* entry, int defaultValue)
{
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
    if (!neutral.ParseWholeNumber(text, value))
        return defaultValue;
    return static_cast<float>(value);
}

DateValue TimeOfDay(int hour, int minute) { return {(hour * 60 + minute) / 1440.0, DATE_VALID}; }

} // namespace

std::vector<std::uint16_t>& DefaultAliasFieldIds()
{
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

std::array<std::uint8_t, kRollupFieldCount>& DefaultRollupRules()
{
    static std::array<std::uint8_t, kRollupFieldCount> rules{};
    return rules;
}

CProjectRecords::CProjectRecords() : CProjectRecords(CProjectServices()) {}

CProjectRecords::CProjectRecords(const CProjectServices& services) : m_services(services)
{
    m_defaultStartTime = m_defaultEndTime = m_markerDate = DateValue{0.0, DATE_VALID};
    m_projectStart = m_projectFinish = m_baselineStart = m_baselineFinish = m_actualStart = m_actualFinish =
        DateValue{0.0, DATE_VALID};
    m_filterActive = 0;
    m_saveLinkedPlan = 0;
    SetGenerateWbsCodes(1);
    m_wbsCodesVerified = 0;
    m_suppressNextInvalidMessage = 0;
    m_navigatorCodes = 1;
    // Records are made for a new project, an opened document or an import: the subset flag is
    // set, with an empty subset, so the task sheet shows unused IDs as blank rows.
    m_subsetActive = 1;
    InitNewProject();

    m_aliasFieldIds = DefaultAliasFieldIds();
    m_aliasTexts = DefaultAliasTexts();
    ApplyDefaultCategoryTitles();
    m_rollupRules = DefaultRollupRules();

    m_displayDates.LoadFromLocale();
    m_displayDates.noDateText = m_services.App().GetProfileString(kCalendarSection, "NADate", "");
    m_displayCurrency.LoadUserLocale();
    m_displayNumbers.LoadUserLocale();
    if (m_scheduleDisplayLanguage == 1 && m_displayNumbers.language != LANG_ENGLISH)
        m_displayNumbers.SetUnitLanguage(LANG_ENGLISH);
    const char32_t separator = GetListSeparator();
    m_displayListSeparator = separator != 0 ? separator : U',';
    m_resources.m_displaySeparator = m_displayListSeparator;
    m_pageConnectorValue = 0;
    ReadConstructionOptions();
    m_projectCalendarUid = -1;
    m_permissionsFromDocument = 0;
    m_permitViewSwitch = m_services.App().GetProfileInt(kViewerSection, "DefaultPermitViewSwitch", 1);
    m_permitOutlining = m_services.App().GetProfileInt(kViewerSection, "DefaultPermitOutlining", 1);
    m_permitHyperlinks = m_services.App().GetProfileInt(kViewerSection, "DefaultPermitHyperlinks", 1);
    m_permitTaskInfo = m_services.App().GetProfileInt(kViewerSection, "DefaultPermitTaskInfo", 1);
    m_permissionCode.clear();
    m_calendarDialogName.clear();
    const unsigned progress = ProfileUnsigned(m_services.App(), kCalendarSection, "ProgressFieldOption", 0);
    m_progressFieldOption = progress <= 2 ? static_cast<int>(progress) : 0;
}

CProjectRecords::~CProjectRecords()
{
    ResetContents();
}

void CProjectRecords::DeleteAllTaskData()
{
    ClearWorkingTaskSet();
    m_tasks.clear();
    m_taskPool.clear();
    ForgetKeyIndex();
    m_linkedPlanTaskCount = 0;
    m_externalFetchState = -1;
    m_externalTaskKeys.clear();
    m_externalTaskIds.clear();
    m_externalTaskCritical.clear();
    m_externalTaskFieldTexts.clear();
    m_externalTaskNames.clear();
    m_externalTaskCodes.clear();
}

// The options that a project reads once, when it is created: flags and critical slack are read
// with a neutral formatter in English words.
void CProjectRecords::ReadConstructionOptions()
{
    const CNumberType neutral;
    const std::string multiple = m_services.App().GetProfileString(kCalendarSection, "MultipleCriticalPaths", "");
    m_multipleCriticalPaths = !multiple.empty() && neutral.ParseBoolean(multiple) ? 1 : 0;
    const std::string costProgress = m_services.App().GetProfileString(kCalendarSection, "CalculateCostProgress", "");
    m_calculateCostProgress = costProgress.empty() || neutral.ParseBoolean(costProgress) ? 1 : 0;
    m_criticalSlack = MakePackedDuration(0, DU_DAYS);
    const std::string slack = m_services.App().GetProfileString(kCalendarSection, "CriticalSlack", "");
    if (!slack.empty()) {
        PackedDuration parsed = MakePackedDuration(0, DU_DAYS);
        if (neutral.ParseDuration(slack, parsed, DI_ANY))
            m_criticalSlack = parsed;
    }
}

// The options that every new or re-read project reads again.
void CProjectRecords::ReadNewProjectOptions()
{
    const unsigned durationUnit = ProfileUnsigned(m_services.App(), kCalendarSection, "DefaultDurationUnits", DU_DAYS);
    m_defaultDurationUnit = durationUnit > DU_MONTHS ? DU_DAYS : static_cast<int>(durationUnit);
    const unsigned workUnit = ProfileUnsigned(m_services.App(), kCalendarSection, "DefaultWorkUnits", DU_HOURS);
    m_defaultWorkUnit = workUnit > DU_MONTHS ? DU_HOURS : static_cast<int>(workUnit);
    const int language = m_services.App().GetProfileInt(kCalendarSection, "ScheduleDisplayLanguage", 0);
    m_scheduleDisplayLanguage = language == 1 ? 1 : 0;

    m_defaultStartTime = TimeOfDay(8, 0);
    m_defaultEndTime = TimeOfDay(17, 0);
    const std::string startText = m_services.App().GetProfileString(kCalendarSection, "DefaultStartTime", "");
    if (!startText.empty())
        m_transferDates.ParseTime(startText, m_defaultStartTime);
    const std::string endText = m_services.App().GetProfileString(kCalendarSection, "DefaultEndTime", "");
    if (!endText.empty())
        m_transferDates.ParseTime(endText, m_defaultEndTime);
}

void CProjectRecords::InitNewProject()
{
    m_projectKind = m_importHasHeadings = m_workingSet.m_ownsRows = m_groupRowsSaved = 0;
    m_taskCountChanged = m_importAsterisk = m_linkedPlanChanged = m_edited = m_taskLines.m_kind = 0;
    m_groupRowOutline = 1;
    m_allFetched = 1;
    ReadNewProjectOptions();

    m_transferNumbers.SetDefaults();
    m_transferNumbers.thousandsSeparator.clear();
    const float hoursPerDay = ProfileHours(m_services.App(), m_transferNumbers, "HoursPerDay", 8);
    const float hoursPerWeek = ProfileHours(m_services.App(), m_transferNumbers, "HoursPerWeek", 40);
    const float daysPerMonth = ProfileHours(m_services.App(), m_transferNumbers, "DaysPerMonth", 20);

    for (std::string* text : {&m_projectName, &m_linkedPlanPath, &m_dataSourcePath, &m_author, &m_company, &m_manager,
                              &m_projectCalendarName, &m_subject, &m_keywords, &m_title, &m_comments})
        text->clear();
    for (DateValue* date :
         {&m_projectStart, &m_projectFinish, &m_baselineStart, &m_baselineFinish, &m_actualStart, &m_actualFinish})
        *date = DateValue::Empty();
    m_work = m_baselineWork = m_actualWork = MakePackedDuration(0, m_defaultWorkUnit);
    m_duration = m_baselineDuration = m_actualDuration = m_startVariance = m_finishVariance =
        MakePackedDuration(0, m_defaultDurationUnit);
    m_percentComplete = m_percentWorkComplete = 0;
    m_cost = m_baselineCost = m_actualCost = CostValue{};
    m_scheduleFromStart = 1;

    m_resources.RemoveAll();
    DeleteAllTaskData();
    DeleteValueLists(false);
    EnsureCodeValueLists();

    TV_CHECK(m_tasks.empty());
    CreateTaskData(0, 0, 0, -1);
    if (TV_CHECK(!m_tasks.empty())) {
        m_tasks[0]->SetFlag(FID_SUMMARY, 1);
        m_tasks[0]->SetText(FID_WBS, "0");
    }
    m_nextUniqueId = 1;
    m_currentLineTask = -1;

    m_transferDates.LoadFromLocale();
    m_transferCurrency.LoadUserLocale();
    m_transferNumbers.LoadUserLocale();
    for (CNumberType* numbers : {&m_transferNumbers, &m_displayNumbers}) {
        numbers->hoursPerDay = hoursPerDay;
        numbers->hoursPerWeek = hoursPerWeek;
        numbers->daysPerMonth = daysPerMonth;
    }
    const char32_t separator = GetListSeparator();
    m_transferListSeparator = separator != 0 ? separator : U',';
    m_autoRefresh = 1;
    m_reloadState = 0;
    m_msProjectVersion.clear();
    m_rowsMovedByHand = 0;
}

void CProjectRecords::SetHoursPerDay(float hours)
{
    if (hours != m_displayNumbers.hoursPerDay && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_displayNumbers.hoursPerDay = m_transferNumbers.hoursPerDay = hours;
}

void CProjectRecords::SetDaysPerMonth(float days)
{
    if (days != m_displayNumbers.daysPerMonth && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_displayNumbers.daysPerMonth = m_transferNumbers.daysPerMonth = days;
}

void CProjectRecords::SetMultipleCriticalPaths(int flag)
{
    if (flag != m_multipleCriticalPaths && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_multipleCriticalPaths = flag;
}

namespace {
bool DatesDiffer(const DateValue& a, const DateValue& b)
{
    return a.m_status != b.m_status || std::abs(a.m_dt - b.m_dt) > kHalfSecondInDays;
}
} // namespace

void CProjectRecords::SetProjectStart(const DateValue& date)
{
    if (DatesDiffer(date, m_projectStart) && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_projectStart = date;
}

void CProjectRecords::SetProjectFinish(const DateValue& date)
{
    if (DatesDiffer(date, m_projectFinish) && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_projectFinish = date;
}

void CProjectRecords::SetScheduleFromStart(int flag)
{
    if (flag != m_scheduleFromStart && IsLinkedToMsProject())
        m_linkedPlanChanged = 1;
    m_scheduleFromStart = flag;
}

namespace {

// Today at the hour and minute of a default time of day.
DateValue TodayAt(const DateValue& timeOfDay)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    DateParts parts;
    if (!SplitDateValue(timeOfDay, parts))
        parts = DateParts{};
    return MakeDateValue(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, parts.hour, parts.minute);
}

} // namespace

void CProjectRecords::SetProjectTitle(const std::string& text)
{
    m_projectName = text;
    if (m_title.empty()) {
        std::string name;
        if (!m_tasks.empty() && m_tasks[0])
            name = m_tasks[0]->GetText(FID_NAME);
        if (name.empty())
            name = text;
        m_projectName = m_title = name;
    }
    if (m_projectStart.IsEmpty())
        m_projectStart = TodayAt(m_defaultStartTime);
    if (m_projectFinish.IsEmpty())
        m_projectFinish = TodayAt(m_defaultEndTime);
    m_edited = 0;
}

int CProjectRecords::OnLocaleChange()
{
    const std::string noDate = m_displayDates.noDateText;
    m_displayDates.LoadFromLocale();
    m_displayDates.noDateText = noDate;
    const char32_t separator = GetListSeparator();
    if (separator != 0 && separator != m_displayListSeparator) {
        m_displayListSeparator = separator;
        m_resources.m_displaySeparator = separator;
    }
    m_displayCurrency.RefreshFromUserLocale();
    const bool keepLanguage = m_scheduleDisplayLanguage == 1 || IsLinkedToMsProject();
    const int language = m_displayNumbers.language;
    if (m_displayNumbers.RefreshFromUserLocale() && keepLanguage && m_displayNumbers.language != language)
        m_displayNumbers.SetUnitLanguage(language);
    return 1;
}

std::uint32_t CProjectRecords::GetRowFilterFlags(int row) const
{
    const CTaskData* task = HasWorkingSetRows() ? GetRowTask(row) : GetTaskDataAt(row);
    return task ? task->m_filterHits : 0;
}

void WriteCalendarOptions(int calculateCostProgress, const std::string& projectCalendar, PackedDuration criticalSlack,
                          const std::string& noDateText, int multipleCriticalPaths, int durationUnit, int workUnit,
                          int scheduleDisplayLanguage, int progressFieldOption)
{
    const CNumberType neutral;
    App().WriteProfileString(kCalendarSection, "NADate", noDateText);
    App().WriteProfileString(kCalendarSection, "CriticalSlack", neutral.FormatDuration(criticalSlack, 2));
    App().WriteProfileString(kCalendarSection, "MultipleCriticalPaths",
                             neutral.FormatBoolean(0, multipleCriticalPaths != 0));
    App().WriteProfileString(kCalendarSection, "CalculateCostProgress",
                             neutral.FormatBoolean(0, calculateCostProgress != 0));
    App().WriteProfileInt(kCalendarSection, "DefaultDurationUnits", durationUnit);
    App().WriteProfileInt(kCalendarSection, "DefaultWorkUnits", workUnit);
    App().WriteProfileInt(kCalendarSection, "ScheduleDisplayLanguage", scheduleDisplayLanguage);
    App().WriteProfileInt(kCalendarSection, "ProgressFieldOption", progressFieldOption);
    App().WriteProfileString(kCalendarSection, "ProjectCalendar", projectCalendar);
}

void WriteViewerOptions(int viewSwitch, int outlining, int hyperlinks, int taskInfo)
{
    App().WriteProfileInt(kViewerSection, "DefaultPermitViewSwitch", viewSwitch);
    App().WriteProfileInt(kViewerSection, "DefaultPermitOutlining", outlining);
    App().WriteProfileInt(kViewerSection, "DefaultPermitHyperlinks", hyperlinks);
    App().WriteProfileInt(kViewerSection, "DefaultPermitTaskInfo", taskInfo);
}

std::string GetPlanDisplayName(const std::string& path)
{
    // A server path: "<" server ">" "\" name.
    if (!path.empty() && path[0] == '<') {
        const std::size_t close = path.find(">\\");
        if (close != std::string::npos && close + 2 < path.size())
            return path.substr(close + 2);
    }
    return std::filesystem::path(path).stem().string();
}
