/*
 * Fills the project records from an XML project as the stream reports its elements. The begin step
 * registers the reader as handler, resets what an earlier project left and reads the root
 * attributes; after that, each start element is routed by name, with flags telling which section
 * is open. Number factors and default times must be known before the summary and tasks are read,
 * and calendars before the tasks that refer to them. Each task gets a unique key and a valid
 * outline level before its attributes are stored by field type. The end of the root element
 * settles keys, calendar, schedule and rollups and then gives the stream back.
 */
#include "records/ProjReader.h"

#include "platform/LogTarget.h"
#include "records/FieldRules.h"
#include "records/ProjXmlNames.h"
#include "records/ProjectCode.h"
#include "records/ProjectRecords.h"
#include "structure/ValueList.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

using namespace projxml;

// The source name and lines of the reader's assertion lines, as earlier versions logged them.
constexpr const char* kSource = "ProjectXML";

// A time is the fraction of a day: 8:00 is 480 / 1440 = 0.333 and 17:00 is 1020 / 1440 = 0.708.
DateValue TimeOfDay(int hour, int minute) { return {(hour * 60 + minute) / 1440.0, DATE_VALID}; }

// Keyword index, exact and case-sensitive; -1 when none matches.
int KeywordIndex(std::span<const char* const> words, std::string_view text)
{
    for (std::size_t i = 0; i < words.size(); ++i)
        if (text == words[i])
            return static_cast<int>(i);
    return -1;
}

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first because this form of std::equal trusts the second range to be
    // as long as the first. The casts keep bytes above 127 from reaching tolower as negative
    // values, which is undefined.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// A decimal integer read like atoi, 0 for no digits; values beyond 32 bits are cut to them.
std::int32_t ParseDecimal(std::string_view text)
{
    // strtoll needs a terminating zero, which a view does not promise, hence the copy.
    const std::string copy(text);
    const long long value = std::strtoll(copy.c_str(), nullptr, 10);
    // 3000000000 becomes 2147483647 instead of wrapping to a negative number.
    return static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

} // namespace

CProjReader::CProjReader(CProjectRecords& records) : m_records(records) {}

void CProjReader::OnBegin(CXMLInputStream& input)
{
    // Paired with the PopHandler at the end of "proj"; between the two, this reader is on the
    // input's handler stack.
    input.PushHandler(*this);
    CProjectRecords& r = m_records;
    m_projRead = true;
    m_inFields = m_inBorders = m_inTasks = m_inOutline = false;
    // Starts true and is cleared by the first task without a "Duration", so a project without
    // tasks still counts as complete.
    m_everyTaskHadDuration = true;
    m_calendarRead = false;
    m_summaryTaskRead = false;
    // -1 stands for no row and remains when the outline section or its attributes are absent.
    m_currentRow = m_focusRow = -1;
    // ReadField stores only rules above 0, so without this reset a rule of the previous project
    // would survive in a field the file does not mention.
    r.Settings().RollupRules().fill(0);
    r.FieldTitles().ClearFieldAliases();
    r.ResetStyleCategoryAliases();
    r.OutlineState().ForgetSavedState();
    m_usedKeys.clear();
    // The search for free keys starts at 1 because key 0 belongs to the project summary task.
    m_lowScan = 1;
    // Tasks already in the list keep their keys, so these must count as used before any task is
    // read. Row 0 is left out: ReadTask fills it again when the file brings the task with UniqueID
    // 0.
    for (int i = 0; i < r.TaskList().GetTaskCount(); ++i)
        if (i > 0)
            NoteKeyUsed(r.GetTaskUidAt(i));

    // An absent or empty attribute keeps the present separator, and of a longer text only the
    // first character counts.
    if (const char* separator = input.FindAttribute("ListSeperator"); separator && *separator)
        r.Settings().SetTransferListSeparator(Utf8FirstChar(separator));
    std::string text;
    // A word that is not in the list leaves the setting as it was; the unit and navigator settings
    // below follow the same rule.
    if (input.GetStringAttribute("ScheduleDisplay", text))
        if (const int index = KeywordIndex(kScheduleDisplayWords, text); index >= 0)
            r.Settings().SetScheduleDisplayLanguage(index);
    if (input.GetStringAttribute("DefaultDurationUnits", text))
        if (const int index = KeywordIndex(kUnitWords, text); index >= 0)
            r.Settings().SetDefaultDurationUnit(index);
    if (input.GetStringAttribute("DefaultWorkUnits", text))
        if (const int index = KeywordIndex(kUnitWords, text); index >= 0)
            r.Settings().SetDefaultWorkUnit(index);

    // A copy of the input's number format, so the factors set below affect only this reader and
    // not the input.
    m_numbers = input.GetNumberType();
    // Starting from the present factors means that an absent or unusable attribute keeps the old
    // value for that factor alone.
    float factors[3] = {r.Settings().TransferNumbers().hoursPerDay, r.Settings().TransferNumbers().hoursPerWeek,
                        r.Settings().TransferNumbers().daysPerMonth};
    const char* factorNames[3] = {"HoursPerDay", "HoursPerWeek", "DaysPerMonth"};
    for (int i = 0; i < 3; ++i) {
        if (input.GetStringAttribute(factorNames[i], text)) {
            std::size_t end = 0;
            // The end position stays 0 when no number could be read, which tells an unreadable
            // text from a real zero.
            const double value = m_numbers.ParseNumber(text, end);
            // A factor of zero, below zero or beyond reason would make every duration meaningless.
            if (end > 0 && std::isfinite(value) && IsUsableConversionFactor(value))
                factors[i] = static_cast<float>(value);
        }
    }
    // All three formats must share the factors; otherwise a duration of days or weeks would mean
    // one amount when read and another when displayed or transferred.
    for (CNumberType* numbers : {&r.Settings().TransferNumbers(), &r.Settings().DisplayNumbers(), &m_numbers}) {
        numbers->hoursPerDay = factors[0];
        numbers->hoursPerWeek = factors[1];
        numbers->daysPerMonth = factors[2];
    }

    // Cleared first, so a file without "NADate" does not keep the text of the previous project.
    r.Settings().DisplayDates().noDateText.clear();
    input.GetStringAttribute("NADate", r.Settings().DisplayDates().noDateText);
    const CDateType& dates = input.GetDateType();
    DateValue startTime = TimeOfDay(8, 0);
    // The default is assigned again after a failed parse, so nothing the parser may have left in
    // the variable gets stored. The finish time below is handled alike with 17:00.
    if (input.GetStringAttribute("DefaultStartTime", text) && !dates.ParseTime(text, startTime))
        startTime = TimeOfDay(8, 0);
    r.Settings().SetDefaultStartTime(startTime);
    DateValue endTime = TimeOfDay(17, 0);
    if (input.GetStringAttribute("DefaultFinishTime", text) && !dates.ParseTime(text, endTime))
        endTime = TimeOfDay(17, 0);
    r.Settings().SetDefaultEndTime(endTime);
    // Without the attribute the present setting stays. The value is applied once more when "proj"
    // ends, after the value lists are in.
    if (input.GetStringAttribute("lockwbs", text))
        r.SetGenerateWbsCodes(m_numbers.ParseBoolean(text) ? 1 : 0);
    int value = 0;
    if (input.GetIntAttribute("CalendarUID", value))
        r.Calendars().SetProjectCalendarUid(value);
    if (input.GetStringAttribute("NavigatorCodes", text))
        if (const int index = KeywordIndex(kNavigatorCodeWords, text); index >= 0)
            r.Settings().SetNavigatorCodes(index);
    if (input.GetStringAttribute("projUID", text)) {
        r.Settings().SetPermissionCode(text);
        ApplyProjectCode(r, text);
    }
}

// Unknown elements are ignored, and entries such as "field" or "task" count only inside their own
// section. The result is 0 for every element.
int CProjReader::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    CProjectRecords& r = m_records;
    if (name == "fields") {
        m_inFields = true;
    } else if (name == "field") {
        if (m_inFields)
            ReadField(input);
    } else if (name == "borders") {
        m_inBorders = true;
    } else if (name == "border") {
        if (m_inBorders)
            ReadBorder(input);
    } else if (name == "DataSource") {
        std::string text;
        // A path that is not empty marks a linked plan, for which the end of "proj" skips
        // scheduling, the code check and the rollups.
        if (input.GetStringAttribute("path", text))
            r.Settings().SetDataSourcePath(text);
        if (input.GetStringAttribute("type", text))
            r.Settings().SetMsProjectVersion(text);
    } else if (name == "calendar") {
        // The calendar list takes ownership, and the pointer it returns is used to let the new
        // calendar read its own element.
        CCalendar* calendar = r.Calendars().AppendCalendar(std::make_unique<CCalendar>());
        calendar->OnBegin(input);
        // Remembered because the schedule calculation at the end is called with 0 when the file
        // brought a calendar and with 1 when it did not.
        m_calendarRead = true;
    } else if (name == "valuelist") {
        // The list reads its start element before it is handed over. The raw pointer is taken
        // first because the unique_ptr is empty after the move; the list object itself keeps its
        // address.
        auto list = std::make_unique<CValueList>(FID_BLANK);
        CValueList* reader = list.get();
        reader->OnBegin(input);
        r.ReplaceValueList(std::move(list));
    } else if (name == "currency") {
        r.Settings().DisplayCurrency().ReadXmlAttributes(input);
    } else if (name == "summary") {
        ReadSummary(input);
    } else if (name == "resources") {
        r.Resources().OnBegin(input);
    } else if (name == "groupspec") {
        r.Rows().WorkingSet().GroupSpec().OnBegin(input);
    } else if (name == "tasks") {
        // Texts exchanged from here on use the default currency and number formats. Only the three
        // conversion factors are carried across the reset, since they come from the root element
        // or the project and not from the format.
        r.Settings().TransferCurrency().SetDefaults();
        const CNumberType kept = r.Settings().TransferNumbers();
        r.Settings().TransferNumbers().SetDefaults();
        r.Settings().TransferNumbers().hoursPerDay = kept.hoursPerDay;
        r.Settings().TransferNumbers().hoursPerWeek = kept.hoursPerWeek;
        r.Settings().TransferNumbers().daysPerMonth = kept.daysPerMonth;
        m_inTasks = true;
    } else if (name == "task") {
        if (m_inTasks)
            ReadTask(input);
    } else if (name == "outline") {
        m_inOutline = true;
        // An attribute that is missing leaves the row at -1 from OnBegin.
        int row = 0;
        if (input.GetIntAttribute("current", row))
            m_currentRow = row;
        if (input.GetIntAttribute("focus", row))
            m_focusRow = row;
    } else if (name == "collapse" || name == "hidden") {
        int uid = 0;
        // An entry without a "uid" names no task and is ignored.
        if (m_inOutline && input.GetIntAttribute("uid", uid)) {
            if (name == "collapse")
                r.OutlineState().Collapse(static_cast<TaskKey>(uid));
            else
                r.OutlineState().Hide(static_cast<TaskKey>(uid));
        }
    }
    return 0;
}

void CProjReader::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    if (name == "fields") {
        m_inFields = false;
    } else if (name == "borders") {
        m_inBorders = false;
    } else if (name == "tasks") {
        m_inTasks = false;
    } else if (name == "outline") {
        m_inOutline = false;
        m_records.OutlineState().ClearHiddenKeys();
    } else if (name == "proj") {
        CProjectRecords& r = m_records;
        // The root element closed while the task section still counted as open. Both assertion
        // lines are logged and the flag is cleared, so reading finishes normally.
        if (m_inTasks) {
            tvplatform::LogAssertionFailure(kSource, 1096);
            tvplatform::LogAssertionFailure(kSource, 1097);
            m_inTasks = false;
        }
        // No task is current once the rows are in, so the last task read does not stay selected
        // for later work.
        r.TaskLines().SetCurrentLineTask(-1);
        if (r.TaskList().GetNextUniqueId() >= kFirstDummyTaskKey) {
            // The keys above the highest one are spent: new tasks take the lowest free one.
            while (m_usedKeys.count(m_lowScan))
                ++m_lowScan;
            r.TaskList().SetNextUniqueId(m_lowScan);
        }
        // "lockwbs" comes before the value lists, whose reader gives the WBS list its suffixes:
        // the list follows the flag again, also in a linked plan, which skips the check below.
        r.SetGenerateWbsCodes(r.Settings().GetGenerateWbsCodes());
        // A file without a usable "CalendarUID" names its project calendar in the summary: its
        // uid is taken now, for the schedule below and the next save alike (before, only a task
        // without a duration asked for the calendar, and so settled the uid).
        if (r.Calendars().GetProjectCalendarUid() < 0 && !r.Calendars().List().empty())
            r.GetProjectCalendar();
        // Everything in this block derives values from the tasks, so it runs only for a project
        // that is not linked to a plan.
        if (r.Settings().GetDataSourcePath().empty()) {
            // A single task without a "Duration" attribute is enough to leave out this calculation
            // for the whole project, even if its duration was worked out from its dates.
            if (m_everyTaskHadDuration)
                r.CalculateSchedule(m_calendarRead ? 0 : 1);
            r.VerifyGeneratedWBSCodes();
            // Runs after the schedule, so the rollups are built from the durations and dates the
            // calculation leaves.
            r.Rollups().RecalculateRollups();
        }
        // Must be the last step: after it, the stream reports to the handler that was active
        // before OnBegin.
        input.PopHandler();
    }
}

// Reads a field's own title and its rollup rule. The title is handled first, because the method
// returns early for a field that cannot roll up or has no "calc".
void CProjReader::ReadField(CXMLInputStream& input)
{
    CProjectRecords& r = m_records;
    std::string text;
    input.GetStringAttribute("name", text);
    const int field = FieldIndexFromName(text);
    std::string title;
    if (input.GetStringAttribute("title", title) && !title.empty())
        r.SetFieldAlias(title, field);
    if (!IsRollupField(field) || !input.GetStringAttribute("calc", text))
        return;
    int rule = -1;
    // The loop runs to the end without a break, so if two words were equal the later one would
    // count.
    for (std::size_t i = 0; i < std::size(kRollupWords); ++i)
        if (EqualsIgnoringAsciiCase(text, kRollupWords[i]))
            rule = static_cast<int>(i);
    // Words from index 4 on are second names for the rules 1 and up: index 4 becomes 1 and index 5
    // becomes 2.
    if (rule >= 4)
        rule -= 3;
    // Rule 0 and an unknown word (-1) change nothing, since OnBegin has already set every rule to
    // 0. The rollup is recalculated only if the rule really changes, so a repeated entry costs
    // nothing.
    if (rule > 0 && rule != r.Settings().RollupRules()[static_cast<std::size_t>(field)]) {
        r.Settings().RollupRules()[static_cast<std::size_t>(field)] = static_cast<std::uint8_t>(rule);
        r.Rollups().RecalculateRollup(field);
    }
}

void CProjReader::ReadBorder(CXMLInputStream& input)
{
    std::string name, title;
    input.GetStringAttribute("name", name);
    const int category = FindStyleCategoryByName(name);
    // An unknown category or an empty title leaves the name that ResetStyleCategoryAliases
    // restored in OnBegin.
    if (category >= 0 && input.GetStringAttribute("title", title) && !title.empty())
        m_records.SetStyleCategoryAlias(category, title);
}

// Stores the project-wide settings and totals. What a missing attribute means differs by group:
// flags, durations, percentages and most texts keep their value, while costs become 0 and dates
// become empty.
void CProjReader::ReadSummary(CXMLInputStream& input)
{
    CProjectRecords& r = m_records;
    CProjectSettings& settings = r.Settings();
    CProjectStatus& status = r.Status();
    // These two are emptied first, so a file without them does not inherit the author and company
    // of the project before. The other texts stay as they are when absent.
    settings.SetAuthor({});
    settings.SetCompany({});
    std::string text;
    // Takes the setter as a member pointer, so a flag is written only when its attribute is
    // present. The lambdas share one text buffer, which is overwritten by each successful read.
    const auto readFlag = [&](const char* name, void (CProjectSettings::*set)(int)) {
        if (input.GetStringAttribute(name, text))
            (settings.*set)(m_numbers.ParseBoolean(text) ? 1 : 0);
    };
    readFlag("ScheduleFromStart", &CProjectSettings::SetScheduleFromStart);
    readFlag("CalculateCostProgress", &CProjectSettings::SetCalculateCostProgress);
    readFlag("MultipleCriticalPaths", &CProjectSettings::StoreMultipleCriticalPaths);
    // The target is a generic parameter because the same steps serve both the settings and the
    // status. The number format carries the factors from the root element, so OnBegin must have
    // run before.
    const auto readDuration = [&](const char* name, auto& part, auto set, int unit) {
        if (input.GetStringAttribute(name, text))
            (part.*set)(m_numbers.ParseDurationUnits(text, unit));
    };
    // Fetched here, after OnBegin has stored the file's own default units.
    const int durationUnit = settings.GetDefaultDurationUnit();
    const int workUnit = settings.GetDefaultWorkUnit();
    readDuration("CriticalSlack", settings, &CProjectSettings::SetCriticalSlack, durationUnit);
    if (input.GetStringAttribute("Progress", text))
        if (const int index = KeywordIndex(kProgressWords, text); index >= 0)
            r.Settings().SetProgressFieldOption(index);
    const std::pair<const char*, void (CProjectSettings::*)(const std::string&)> texts[] = {
        {"Name", &CProjectSettings::SetProjectName}, {"Company", &CProjectSettings::SetCompany},
        {"Manager", &CProjectSettings::SetManager},  {"Subject", &CProjectSettings::SetSubject},
        {"Author", &CProjectSettings::SetAuthor},    {"Keywords", &CProjectSettings::SetKeywords},
        {"Title", &CProjectSettings::SetTitle},      {"Comments", &CProjectSettings::SetComments}};
    for (const auto& [name, set] : texts)
        if (input.GetStringAttribute(name, text))
            (settings.*set)(text);
    // Seeded with the stored name, so a missing attribute writes the same name back. The name is
    // only stored here; which calendar it means is settled later.
    std::string calendarName = r.Calendars().StoredProjectCalendarName();
        input.GetStringAttribute("Calendar", calendarName);
        r.Calendars().StoreProjectCalendarName(calendarName);
    readDuration("Work", status, &CProjectStatus::SetWork, workUnit);
    readDuration("BaselineWork", status, &CProjectStatus::SetBaselineWork, workUnit);
    readDuration("ActualWork", status, &CProjectStatus::SetActualWork, workUnit);
    readDuration("Duration", status, &CProjectStatus::SetDuration, durationUnit);
    readDuration("BaselineDuration", status, &CProjectStatus::SetBaselineDuration, durationUnit);
    readDuration("ActualDuration", status, &CProjectStatus::SetActualDuration, durationUnit);
    readDuration("StartVariance", status, &CProjectStatus::SetStartVariance, durationUnit);
    readDuration("FinishVariance", status, &CProjectStatus::SetFinishVariance, durationUnit);
    // Amounts are read with the default currency format and not with the one the user sees, so the
    // display settings cannot change what a file means.
    CCurrencyType currency;
    currency.SetDefaults();
    const std::pair<const char*, void (CProjectStatus::*)(const CostValue&)> costs[] = {
        {"Cost", &CProjectStatus::SetCost},
        {"BaselineCost", &CProjectStatus::SetBaselineCost},
        {"ActualCost", &CProjectStatus::SetActualCost}};
    for (const auto& [name, set] : costs) {
        // A fresh zero for each pass keeps a missing cost from taking over the amount of the one
        // before it.
        CostValue cost{};
        if (input.GetStringAttribute(name, text))
            currency.ParseCurrency(text, cost);
        (status.*set)(cost);
    }
    int percent = 0;
    // The value is stored only when the attribute is present and parses, so a bad text cannot
    // reset the percentage.
    if (input.GetStringAttribute("PercentComplete", text) && m_numbers.ParsePercent(text, percent, 100, false))
        status.SetPercentComplete(percent);
    if (input.GetStringAttribute("PercentWorkComplete", text) && m_numbers.ParsePercent(text, percent, 100, false))
        status.SetPercentWorkComplete(percent);
    const CDateType& dates = input.GetDateType();
    // Start dates are paired with the default start time and finish dates with the default finish
    // time, both read from the root element. The parser gets that time along with the text. The
    // pointers refer to the settings themselves, so no copies are made.
    const std::tuple<const char*, void (CProjectStatus::*)(const DateValue&), const DateValue*> dateFields[] = {
        {"Start", &CProjectStatus::SetProjectStart, &settings.GetDefaultStartTime()},
        {"Finish", &CProjectStatus::SetProjectFinish, &settings.GetDefaultEndTime()},
        {"BaselineStart", &CProjectStatus::SetBaselineStart, &settings.GetDefaultStartTime()},
        {"BaselineFinish", &CProjectStatus::SetBaselineFinish, &settings.GetDefaultEndTime()},
        {"ActualStart", &CProjectStatus::SetActualStart, &settings.GetDefaultStartTime()},
        {"ActualFinish", &CProjectStatus::SetActualFinish, &settings.GetDefaultEndTime()}};
    for (const auto& [name, set, defaultTime] : dateFields) {
        // Each date starts empty and is emptied again after a failed parse, so no date of an
        // earlier project remains.
        DateValue date = DateValue::Empty();
        if (input.GetStringAttribute(name, text) && !dates.ParseDateValue(text, date, *defaultTime))
            date = DateValue::Empty();
        (status.*set)(date);
    }
}

void CProjReader::NoteKeyUsed(TaskKey key) { m_usedKeys.insert(key); }

// Picks a key for a task that brought none it can use. The normal way takes the running next key
// and moves it on by one; the other way looks for a gap. The key is not marked as used here, so
// the caller must pass it to NoteKeyUsed before asking again.
TaskKey CProjReader::NextFreeKey()
{
    CProjectRecords& r = m_records;
    TaskKey key = r.TaskList().GetNextUniqueId();
    if (key == 0 || key >= kFirstDummyTaskKey || m_usedKeys.count(key)) {
        // The keys above the highest one are spent: take the lowest free one.
        while (m_usedKeys.count(m_lowScan))
            ++m_lowScan;
        return m_lowScan;
    }
    r.TaskList().SetNextUniqueId(key + 1);
    return key;
}

// Turns one "task" element into a row. It settles the key and the level first, then creates or
// reuses the row, and finally fills in resources, calendar and the remaining attributes. The order
// matters because the attributes need an existing task to be stored in.
void CProjReader::ReadTask(CXMLInputStream& input)
{
    CProjectRecords& r = m_records;
    int id = -1, uid = -1, level = -1;
    input.GetIntAttribute("ID", id);
    const bool hasUid = input.GetIntAttribute("UniqueID", uid);
    input.GetIntAttribute("OutlineLevel", level);

    CTaskData* task = nullptr;
    // The level of the last row so far, or -1 for an empty list, which lifts the upper limit on
    // the first task's level.
    const int previousLevel = r.TaskList().GetTaskCount() > 0 ? r.GetTaskLevelAt(r.TaskList().GetTaskCount() - 1) : -1;
    // The first element with UniqueID 0 describes the project summary task. When the list already
    // has rows, row 0 is filled in again instead of adding a second summary task.
    if (hasUid && uid == 0 && !m_summaryTaskRead && r.TaskList().GetTaskCount() > 0) {
        m_summaryTaskRead = true;
        r.TaskLines().SetCurrentLineTask(0);
        task = r.GetTaskDataAt(0);
        task->SetId(id);
        task->SetOutlineLevel(0);
        task->SetUniqueId(0);
        task->SetStyleKey(0);
    } else {
        TaskKey key = static_cast<TaskKey>(uid);
        // A key is refused when it is missing, negative, in the dummy range or already taken. 0 is
        // also refused unless this is the first row, because only the summary task may have it.
        const bool usable = hasUid && uid >= 0 && !IsDummyTaskKey(key) && !m_usedKeys.count(key) &&
                            !(uid == 0 && (m_summaryTaskRead || r.TaskList().GetTaskCount() > 0));
        if (!usable) {
            const TaskKey replacement = NextFreeKey();
            tvplatform::LogLine(2, "Task element with unusable UniqueID " +
                                       (hasUid ? std::to_string(uid) : std::string("(none)")) + " given UniqueID " +
                                       std::to_string(replacement));
            key = replacement;
        } else if (key >= r.TaskList().GetNextUniqueId()) {
            // The next key is kept above the highest one read, so 41 makes it at least 42. It
            // stops at the first dummy key, which NextFreeKey and the end of "proj" both take as a
            // sign that the keys are spent.
            r.TaskList().SetNextUniqueId(key + 1 >= kFirstDummyTaskKey ? kFirstDummyTaskKey : key + 1);
        }
        // A first row with key 0 is the summary task and gets level 0 whatever the file says.
        if (r.TaskList().GetTaskCount() == 0 && key == 0) {
            level = 0;
            m_summaryTaskRead = true;
        } else {
            // An ordinary task is at level 1 or deeper and at most one level below the row before
            // it: after a row at level 2, a 5 becomes 3, and a missing level becomes 1. Without
            // this the outline would have rows with no parent.
            level = std::max(level, 1);
            if (previousLevel >= 0 && level > previousLevel + 1)
                level = previousLevel + 1;
        }
        NoteKeyUsed(key);
        const int index = r.CreateTaskData(id, key, level, -1);
        r.TaskLines().SetCurrentLineTask(index);
        task = r.GetTaskDataAt(index);
        // The element is dropped when no task could be created, but its key stays marked as used.
        if (!task) {
            tvplatform::LogAssertionFailure(kSource, 1281);
            return;
        }
    }

    std::string text;
    const bool hadResources = input.GetStringAttribute("Resources", text);
    if (hadResources) {
        const std::string separator = Utf8Encode(r.Settings().GetTransferListSeparator());
        std::string assignments;
        for (std::size_t pos = 0; pos < text.size();) {
            // Each separator becomes the character 7, which divides the entries of the stored
            // assignment text. The separator is compared as a whole UTF-8 sequence because it may
            // be longer than one byte. With a semicolon, "A;B" turns into A, character 7, B.
            if (!separator.empty() && text.compare(pos, separator.size(), separator) == 0) {
                assignments += '\x07';
                pos += separator.size();
            } else {
                assignments += text[pos++];
            }
        }
        task->SetAssignments(assignments);
    }
    int calendarUid = -1;
    if (input.GetIntAttribute("CalendarUID", calendarUid) && calendarUid >= 0) {
        // The task stores the calendar's name and not its uid, so the calendar has to be in the
        // list already. An unknown uid leaves the field untouched.
        const int found = r.FindCalendarIndexByUid(calendarUid);
        if (found >= 0)
            task->SetText(FID_CALENDAR, r.Calendars().List()[static_cast<std::size_t>(found)]->GetName());
    }

    bool hadDuration = false, hadStart = false, hadFinish = false;
    ReadTaskAttributes(input, task, hadResources, hadDuration, hadStart, hadFinish);
    // The dates are available only after all attributes have been read, whatever their order in
    // the element, so a missing duration is worked out here and not while reading.
    if (!hadDuration) {
        m_everyTaskHadDuration = false;
        // Both dates must be valid and a project calendar must exist; otherwise the duration stays
        // as the task has it.
        if (hadStart && hadFinish) {
            if (const CCalendar* calendar = r.GetProjectCalendar()) {
                PackedDuration duration =
                    calendar->WorkingMinutesBetween(task->GetDate(FID_START), task->GetDate(FID_FINISH), DU_DAYS);
                // A finish before the start gives no negative duration, as a negative "Duration"
                // reads as zero.
                if (DurationAmount(duration) < 0)
                    duration = MakePackedDuration(0, DurationUnitOf(duration), DurationIsEstimated(duration));
                task->SetDuration(FID_DURATION, duration);
            }
        }
    }
}

// Finds the field of an attribute with a cache by position. Tasks tend to list the same attributes
// in the same order, so a string comparison usually replaces the lookup by name. Names that match
// no field are cached too, with their negative result.
int CProjReader::TaskAttributeField(std::size_t position, std::string_view name)
{
    // -2 marks a place never looked up, which keeps it apart from a field of -1.
    if (position >= m_attributeFields.size())
        m_attributeFields.resize(position + 1, {std::string(), -2});
    auto& [cachedName, field] = m_attributeFields[position];
    // A different name at the same place replaces the entry, so a task with another attribute
    // order gets correct fields and only loses time.
    if (field == -2 || cachedName != name) {
        cachedName.assign(name);
        field = FieldIdFromXmlName(name);
    }
    return field;
}

// Stores the attributes by the value type of their field and reports through the flags which of
// duration, start and finish were given. The flags are only ever raised here, so the caller must
// pass them in as false.
void CProjReader::ReadTaskAttributes(CXMLInputStream& input, CTaskData* task, bool hadResources, bool& hadDuration,
                                     bool& hadStart, bool& hadFinish)
{
    CProjectRecords& r = m_records;
    const CDateType& dates = input.GetDateType();
    CCurrencyType currency;
    currency.SetDefaults();
    const char* const* attributes = input.GetAttributes();
    // Names and values alternate and a null name ends the list, so i moves by two and i / 2 is the
    // attribute's position.
    for (int i = 0; attributes && attributes[i]; i += 2) {
        const std::string_view name = attributes[i];
        const int field = TaskAttributeField(static_cast<std::size_t>(i / 2), name);
        // An unknown attribute is logged and skipped, and the rest of the task is still read.
        if (field < 0) {
            tvplatform::LogAssertionFailure(kSource, 1317);
            continue;
        }
        // ReadTask has already turned this uid into a calendar name.
        if (name == "CalendarUID")
            continue;
        switch (field) {
        // These are not stored from here: ReadTask has already used the id, key and level. Links
        // are taken only from the predecessors by unique id, so the other predecessor and
        // successor texts cannot add them a second time.
        case FID_ID: case FID_UNIQUE_ID: case FID_OUTLINE_LEVEL: case FID_RESOURCE_INITIALS:
        case FID_RESOURCE_GROUP: case FID_TASK_RESOURCES: case FID_OUTLINE_NUMBER:
        case FID_PREDECESSORS: case FID_SUCCESSORS: case FID_UNIQUE_ID_SUCCESSORS:
            continue;
        default: break;
        }
        // A view of the decoded value, valid until the next decoding: the parsers take it as it is.
        const std::string_view value = input.DecodeUtf8(attributes[i + 1]);
        if (field == FID_UNIQUE_ID_PREDECESSORS) {
            r.AddLinksFromPredecessorText(std::string(value));
            continue;
        }
        if (field == FID_RESOURCE_NAMES) {
            std::string assignments;
            // The names are only a fallback. When the "Resources" attribute was present, its
            // assignments win, whatever the order of the attributes.
            if (!hadResources && r.Resources().ParseResourceNames(std::string(value), assignments,
                                                                  r.Settings().TransferNumbers(), r.Settings().GetTransferListSeparator()))
                task->SetAssignments(assignments);
            continue;
        }
        switch (FieldValueType(field)) {
        case FT_TEXT: task->SetText(field, value); break;
        case FT_FLAG: task->SetFlag(field, m_numbers.ParseBoolean(value) ? 1 : 0); break;
        case FT_DATE: {
            // Only a date that reads as one (not "NA", not empty) counts for the duration of a
            // task without one.
            DateValue date;
            // A text that does not parse leaves the task's date as it was.
            if (dates.ParseDateValue(value, date, TimeOfDay(8, 0))) {
                task->SetDate(field, date);
                hadStart = hadStart || (field == FID_START && date.IsValid());
                hadFinish = hadFinish || (field == FID_FINISH && date.IsValid());
            }
            break;
        }
        case FT_DURATION: {
            PackedDuration duration = m_numbers.ParseDurationUnits(value, DU_DAYS);
            // A duration is never negative (the sheet refuses a sign): a file's negative one counts
            // as zero like a negative actual duration, instead of scheduling a finish a century
            // before the start.
            if ((field == FID_ACTUAL_DURATION || field == FID_DURATION) && DurationAmount(duration) < 0)
                duration = MakePackedDuration(0, DurationUnitOf(duration), DurationIsEstimated(duration));
            task->SetDuration(field, duration);
            // The presence of the attribute decides, not its value, so a duration of zero also
            // counts as given.
            hadDuration = hadDuration || field == FID_DURATION;
            break;
        }
        case FT_COST: {
            CostValue cost;
            // Unlike the summary costs, an unreadable amount is not stored, and the task keeps its
            // cost.
            if (currency.ParseCurrency(value, cost))
                task->SetCost(field, cost);
            break;
        }
        case FT_INTEGER: task->SetInteger(field, ParseDecimal(value)); break;
        case FT_NUMBER: {
            std::size_t end = 0;
            const double number = m_numbers.ParseNumber(value, end);
            // Infinity and not-a-number are stored as 0, so they cannot spread into later sums.
            task->SetNumber(field, std::isfinite(number) ? number : 0.0);
            break;
        }
        case FT_ENUM: {
            int index = 0;
            // Words are matched in English whatever the display language, so a file reads the same
            // everywhere. An unknown word changes nothing.
            if (ParseLocalizedEnum(GetFieldSlot(field), LANG_ENGLISH, value, index))
                task->SetEnum(field, static_cast<unsigned>(index));
            break;
        }
        case FT_PERCENT: {
            int percent = 0;
            if (ParsePercentEntry(m_numbers, value, percent))
                task->SetPercent(field, percent);
            break;
        }
        // Work is read with hours as its unit, whereas durations above use days.
        case FT_WORK: task->SetWork(field, m_numbers.ParseDurationUnits(value, DU_HOURS)); break;
        // A field whose type has no case is logged and its value is dropped.
        default: tvplatform::LogAssertionFailure(kSource, 1460); break;
        }
    }
}
