/*
 * Writes a project as MPX records, each opened with Begin, filled field by field and closed with
 * End on one shared output. A field is known by its position, so a value that is missing still
 * takes up an empty field. Calendars go out as days, hours and exceptions, and IsMPXBaseCalendar
 * decides whether one stands among the base calendars or behind its resource. The task model and
 * the task records walk the same field set with the same filter, so both need the same set. Each
 * task is followed by its notes and its assignments.
 */
#include "exchange/MPXRecordWriters.h"

#include "calendars/Calendar.h"
#include "exchange/MPXFormat.h"
#include "exchange/MPXOutput.h"
#include "exchange/OutlineCounter.h"
#include "fielddefs/FieldSet.h"
#include "records/ProjectRecords.h"
#include "values/NumberType.h"
#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// A minute of the day as the project's date formatter writes a time; 24:00 as 00:00.
std::string TimeText(const CProjectRecords& records, int minutes)
{
    minutes %= 1440;
    // The date only carries the time: 1020 minutes give hour 17 and minute 0.
    return records.Settings().DisplayDates().FormatDateValue(DATE_FORMAT_TIME, MakeDateValue(2000, 1, 1, minutes / 60, minutes % 60));
}

// Up to three from/to pairs.
void WritePeriods(const CProjectRecords& records, CMPXOutput& file, const PeriodList& periods)
{
    // A last value without a partner is dropped, and the loop ends after three pairs because
    // ReadPeriods takes no more than six times.
    for (std::size_t i = 0; i + 1 < periods.size() && i < 6; i += 2) {
        file.Text(TimeText(records, periods[i]));
        file.Text(TimeText(records, periods[i + 1]));
    }
}

// A date in a format, or an empty field for a date that is not valid.
std::string DateText(const CProjectRecords& records, const DateValue& date, int format)
{
    return date.IsValid() ? records.Settings().DisplayDates().FormatDateValue(format, date) : std::string();
}

std::string Separator(const std::string& text) { return Utf8Left(text, 1); }

} // namespace

// The header and the first base calendar record both take the name from here. They have to agree,
// because ImportMPXBaseCalendar finds the project calendar by comparing the two, with the same
// "Standard" for an empty name.
std::string MPXCalendarName(CProjectRecords& records)
{
    const CCalendar* calendar = records.GetProjectCalendar();
    std::string name = calendar ? calendar->GetName() : records.GetProjectCalendarName();
    return name.empty() ? std::string("Standard") : name;
}

void WriteMPXFileHeader(CMPXOutput& file, int version)
{
    // Raw is used because this line starts with letters instead of a record number. The fields
    // after it bring their own delimiters.
    file.Raw("MPX");
    file.Text("Torvanel");
    // Any version other than 3 is written as 4.0.
    file.Text(version == 3 ? "3.0" : "4.0");
    file.Text("ANSI");
    file.End();
}

void WriteMPXCurrencySettings(const CProjectRecords& records, CMPXOutput& file)
{
    const CCurrencyType& currency = records.Settings().DisplayCurrency();
    file.Begin(MPX_CURRENCY_SETTINGS);
    file.Text(currency.symbol);
    // Undoes the flip made by ImportMPXCurrencySettings: a stored order of 1 goes out as 0, and 3
    // as 2.
    file.Number(currency.positiveOrder ^ 1);
    file.Number(currency.digits);
    file.Text(Separator(currency.thousandsSeparator));
    file.Text(Separator(currency.decimalSeparator));
    file.End();
}

void WriteMPXDefaultSettings(const CProjectRecords& records, CMPXOutput& file)
{
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    file.Begin(MPX_DEFAULT_SETTINGS);
    file.Number(records.Settings().GetDefaultDurationUnit());
    // This field has to stay, as ImportMPXDefaultSettings expects the work unit in field 3 and the
    // hours in fields 4 and 5.
    file.Number(0);
    file.Number(records.Settings().GetDefaultWorkUnit());
    file.Text(numbers.FormatNumber(numbers.hoursPerDay, false));
    file.Text(numbers.FormatNumber(numbers.hoursPerWeek, false));
    // A cost of zero in the project's own currency form, with "/h" added. The same text fills both
    // rate fields.
    const std::string rate = records.Settings().DisplayCurrency().FormatCurrency(CostValue{0, COST_VALID}) + "/h";
    file.Text(rate);
    file.Text(rate);
    file.Number(1);
    file.Number(1);
    file.End();
}

void WriteMPXDateTimeSettings(const CProjectRecords& records, CMPXOutput& file)
{
    const CDateType& dates = records.Settings().DisplayDates();
    // A default start time that is not a valid time of day writes 08:00.
    int minutes = 480;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0;
    // The time is given in minutes from midnight, so 8:30 becomes 8 * 60 + 30 = 510.
    if (GetDateValueParts(records.Settings().GetDefaultStartTime(), year, month, day, hour, minute))
        minutes = hour * 60 + minute;
    file.Begin(MPX_DATE_TIME_SETTINGS);
    file.Number(dates.dateOrder);
    file.Number(dates.use24Hour);
    file.Number(minutes);
    file.Text(Separator(dates.dateSeparator));
    file.Text(Separator(dates.timeSeparator));
    // Cut to 15 characters, the length ImportMPXDateTimeSettings keeps.
    file.Text(Utf8Left(dates.amText, 15));
    file.Text(Utf8Left(dates.pmText, 15));
    file.Number(0);
    file.Number(0);
    file.End();
}

void WriteMPXCalendarDays(const CCalendar* calendar, const std::string& name, CMPXOutput& file, int record)
{
    // Without a calendar the mask is 62, binary 111110: days 1 to 5 work, days 0 and 6 do not.
    const unsigned mask = calendar ? calendar->GetWeekdayMask() : 62u;
    file.Begin(record);
    // For a resource's calendar the caller passes the name of its base here, not the calendar's
    // own name.
    file.Text(name);
    for (int day = 0; day < 7; ++day)
        file.Text((mask & (1u << day)) ? "1" : "0");
    file.End();
}

void WriteMPXCalendarHours(const CProjectRecords& records, const CCalendar* calendar, CMPXOutput& file, int record)
{
    // There are seven records in all cases. A non-working day without hours of its own, or a
    // missing calendar, gives a record with the day number alone.
    for (int day = 1; day <= 7; ++day) {
        file.Begin(record);
        file.Number(day);
        if (calendar) {
            // The record's days run from 1 to 7, the calendar's from 0 to 6.
            const PeriodList& own = calendar->GetWeekdayHours(day - 1);
            const bool working = (calendar->GetWeekdayMask() & (1u << (day - 1))) != 0;
            // A day's own hours are written whatever its working flag says. Normal hours are used
            // only for a working day that has none of its own.
            if (!own.empty())
                WritePeriods(records, file, own);
            else if (working)
                WritePeriods(records, file, calendar->GetNormalHours());
        }
        file.End();
    }
}

void WriteMPXCalendarExceptions(const CProjectRecords& records, const CCalendar* calendar, CMPXOutput& file,
                                int record)
{
    if (!calendar)
        return;
    for (int i = 0; i < calendar->GetExceptionCount(); ++i) {
        bool working = false;
        const PeriodList* periods = nullptr;
        const DateValue date = calendar->GetException(i, working, periods);
        if (!date.IsValid())
            continue;
        file.Begin(record);
        file.Text(records.Settings().DisplayDates().FormatDateValue(0, date));
        // The end date stays empty because each exception is written as a single date, which
        // ImportMPXCalendarException reads as the start date alone.
        file.Text("");
        file.Text(working ? "1" : "0");
        // A working exception without periods of its own is written with the calendar's normal
        // hours. A non-working one ends after its flag.
        if (working)
            WritePeriods(records, file, periods && !periods->empty() ? *periods : calendar->GetNormalHours());
        file.End();
    }
}

void WriteMPXBaseCalendars(CProjectRecords& records, CMPXOutput& file)
{
    const CCalendar* project = records.GetProjectCalendar();
    auto write = [&](const CCalendar* calendar, const std::string& name) {
        WriteMPXCalendarDays(calendar, name, file, MPX_BASE_CALENDAR);
        WriteMPXCalendarHours(records, calendar, file, MPX_CALENDAR_HOURS);
        WriteMPXCalendarExceptions(records, calendar, file, MPX_CALENDAR_EXCEPTION);
    };
    // The project calendar goes first and is written even when it is null, so the file has a base
    // calendar by the name that the header gives.
    write(project, MPXCalendarName(records));
    // The project calendar is skipped, as it has already been written, and so are calendars
    // without a name, whose records ImportMPXBaseCalendar would refuse. Calendars that belong to a
    // resource are left to WriteMPXResources.
    for (const auto& calendar : records.Calendars().List())
        if (calendar.get() != project && IsMPXBaseCalendar(records, *calendar) && !calendar->GetName().empty())
            write(calendar.get(), calendar->GetName());
}

bool IsMPXBaseCalendar(const CProjectRecords& records, const CCalendar& calendar)
{
    // A calendar without a base, or whose base is not in the project, cannot be written as
    // derived. A false result therefore also promises that the base can be found, and
    // WriteMPXResources relies on this.
    if (calendar.GetBaseUID() < 0 || records.FindCalendarIndexByUid(calendar.GetBaseUID()) < 0)
        return true;
    // A derived calendar that no resource works by has no place but as a base calendar.
    const CProjectResourceSet& resources = records.Resources();
    // The resources are searched anew on each call, so the cost of writing the calendars grows
    // with calendars times resources.
    for (int i = 0; i < resources.GetCount(); ++i)
        if (resources.GetResourceCalendar(resources.GetUID(i)) == calendar.GetUID())
            return false;
    return true;
}

void WriteMPXProjectHeader(CProjectRecords& records, CMPXOutput& file)
{
    file.Begin(MPX_PROJECT_HEADER);
    file.Text(records.Settings().GetProjectName());
    file.Text(records.Settings().GetCompany());
    file.Text(records.Settings().GetManager());
    file.Text(MPXCalendarName(records));
    file.Text(DateText(records, records.Status().GetProjectStart(), 2));
    file.Text(DateText(records, records.Status().GetProjectFinish(), 2));
    file.Text(records.Settings().GetScheduleFromStart() ? "0" : "1");
    file.Text(records.GetCurrentDateText(2));
    file.Text(records.Settings().GetComments());
    file.Text(records.GetProjectCostText());
    file.Text(records.GetBaselineCostText());
    file.Text(records.GetActualCostText());
    file.Text(records.GetProjectWorkText(0));
    file.Text(records.GetBaselineWorkText());
    file.Text(records.GetActualWorkText());
    file.Text(records.GetWorkPercentText());
    file.Text(records.GetProjectDurationText(0));
    file.Text(records.GetBaselineDurationText());
    file.Text(records.GetActualDurationText());
    file.Text(records.GetPercentCompleteText());
    file.Text(DateText(records, records.Status().GetBaselineStart(), 2));
    file.Text(DateText(records, records.Status().GetBaselineFinish(), 2));
    file.Text(DateText(records, records.Status().GetActualStart(), 2));
    file.Text(DateText(records, records.Status().GetActualFinish(), 2));
    file.Text(records.GetStartVarianceText());
    file.Text(records.GetFinishVarianceText());
    file.Text(records.Settings().GetSubject());
    file.Text(records.Settings().GetAuthor());
    file.Text(records.Settings().GetKeywords());
    file.End();
}

void WriteMPXResources(const CProjectRecords& records, CMPXOutput& file, int language)
{
    const CProjectResourceSet& resources = records.Resources();
    // Without resources the model records are left out too.
    if (resources.GetCount() == 0)
        return;
    // The names are English words, so this record is written for an English file only. The numbers
    // below are written for each language and say the same.
    if (language == LANG_ENGLISH) {
        file.Begin(MPX_RESOURCE_MODEL_NAMES);
        for (const char* name : {"ID", "Unique ID", "Name", "Initials", "Group"})
            file.Text(name);
        file.End();
    }
    file.Begin(MPX_RESOURCE_MODEL_NUMBERS);
    // The order has to match the fields written for each resource below, since the model is what
    // gives those columns their meaning.
    for (int number : {MPX_RES_ID, MPX_RES_UNIQUE_ID, MPX_RES_NAME, MPX_RES_INITIALS, MPX_RES_GROUP})
        file.Number(number);
    file.End();
    for (int i = 0; i < resources.GetCount(); ++i) {
        file.Begin(MPX_RESOURCE);
        file.Number(resources.GetID(i));
        file.Number(resources.GetUID(i));
        file.Text(resources.GetName(i));
        file.Text(resources.GetInitials(i));
        file.Text(resources.GetGroup(i));
        file.End();
        // The resource's own calendar, derived from a base calendar: its days in full (record
        // 55 names the base), its hours (56) and its exceptions (57).
        const int index = records.FindCalendarIndexByUid(resources.GetResourceCalendar(resources.GetUID(i)));
        const CCalendar* calendar = index >= 0 ? records.Calendars().List()[static_cast<std::size_t>(index)].get() : nullptr;
        // A base calendar already has its records from WriteMPXBaseCalendars, so the resource gets
        // none of its own.
        if (!calendar || IsMPXBaseCalendar(records, *calendar))
            continue;
        // The index needs no test: IsMPXBaseCalendar has just returned false, which it does only
        // when the base's UID is found.
        const int base = records.FindCalendarIndexByUid(calendar->GetBaseUID());
        WriteMPXCalendarDays(calendar, records.Calendars().List()[static_cast<std::size_t>(base)]->GetName(), file,
                             MPX_RESOURCE_CALENDAR);
        WriteMPXCalendarHours(records, calendar, file, MPX_RESOURCE_CALENDAR_HOURS);
        WriteMPXCalendarExceptions(records, calendar, file, MPX_RESOURCE_CALENDAR_EXCEPTION);
    }
}

void WriteMPXTaskModel(const CFieldSet& fields, CMPXOutput& file, int language)
{
    if (language == LANG_ENGLISH) {
        file.Begin(MPX_TASK_MODEL_NAMES);
        for (int i = 0; i < fields.GetCount(); ++i)
            if (MPXFieldNumber(fields.GetFieldId(i)) >= 0)
                file.Text(DefaultFieldTitleRef(fields.GetFieldId(i)));
        file.End();
    }
    // The fields without an MPX number are left out here exactly as in WriteMPXTask. If the two
    // filters differed, the values of a task would shift into the wrong columns.
    file.Begin(MPX_TASK_MODEL_NUMBERS);
    for (int i = 0; i < fields.GetCount(); ++i) {
        const int number = MPXFieldNumber(fields.GetFieldId(i));
        if (number >= 0)
            file.Number(number);
    }
    file.End();
}

std::vector<std::string> MPXOutlineNumbers(const CProjectRecords& records)
{
    const int count = records.TaskList().GetTaskCount();
    std::vector<std::string> numbers(static_cast<std::size_t>(count));
    COutlineCounter counter;
    for (int index = 0; index < count; ++index) {
        const int level = std::max(0, records.GetTaskLevelAt(index));
        // The counter is advanced for each row, also for those whose text is replaced below, so
        // that it sees the whole run of levels and numbers the following rows from it.
        std::string text = counter.Next(level);
        // The records give "0" for the project row only, nothing for another row at level 0.
        if (index == 0)
            text = "0";
        else if (level == 0)
            text.clear();
        numbers[static_cast<std::size_t>(index)] = std::move(text);
    }
    return numbers;
}

namespace {

// Whether the records would give a task's WBS or outline number field as its counted outline
// number: neither a WBS code nor an outline number stored, outside activity projects and row
// sets; a WBS code list (generated codes) only when its plain value is asked for.
bool TextIsOutlineNumber(const CProjectRecords& records, const CTaskData* task, int field, int format)
{
    // Only two fields can pass: the outline number in any format, and the WBS field unless its
    // stored form is asked for.
    if (!(field == FID_WBS && format != FIELD_FORMAT_STORED) && field != FID_OUTLINE_NUMBER)
        return false;
    // A text stored in the field itself, or in the outline number, takes precedence over counting,
    // so such a task is left to the records.
    if (!task || records.Settings().GetProjectKind() == 1 || records.Rows().HasWorkingSetRows() || !task->GetText(field).empty() ||
        !task->GetText(FID_OUTLINE_NUMBER).empty())
        return false;
    // A plain text field qualifies at once. The list kinds do so only for the WBS field with
    // generated codes and no link to MS Project.
    switch (records.GetFieldInputType(field, false)) {
    case FT_TEXT: return true;
    case IT_VALUE_LIST:
    case IT_CODE_LIST:
        // The plain format is treated as 0, so it passes along with 0 and negative formats, while
        // other positive formats are refused.
        return field == FID_WBS && records.Settings().GetGenerateWbsCodes() && !records.IsLinkedToMsProject() &&
               (format == FIELD_FORMAT_PLAIN ? 0 : format) <= 0;
    default: return false;
    }
}

} // namespace

// outlineNumber is expected to be this row's entry from MPXOutlineNumbers. It is used only where
// TextIsOutlineNumber finds that the field would show the counted number.
void WriteMPXTask(const CProjectRecords& records, CMPXOutput& file, const CFieldSet& fields, int index, bool flat,
                  const std::string& outlineNumber)
{
    const CTaskData* taskRecord = records.GetTaskDataAt(index);
    file.Begin(MPX_TASK);
    for (int i = 0; i < fields.GetCount(); ++i) {
        const int field = fields.GetFieldId(i);
        if (MPXFieldNumber(field) < 0)
            continue;
        const int format = static_cast<int>(fields.GetFormat(i));
        // In a flat file each row after the project row at index 0 is put on level 1, whatever its
        // real level. The notes field below stays empty because the notes follow in a record of
        // their own.
        if (flat && index > 0 && field == FID_OUTLINE_LEVEL)
            file.Text("1");
        else if (field == FID_NOTES)
            file.Text("");
        else if (field == FID_FIXED_DURATION)
            file.Text(records.TaskFieldTextByIndex(index, FID_TYPE, 1));
        else if (TextIsOutlineNumber(records, taskRecord, field, format))
            file.Text(outlineNumber);
        else
            file.Text(records.TaskFieldTextByIndex(index, field, format));
    }
    file.End();
    const CTaskData* task = taskRecord;
    // The conditional yields a temporary string, and binding it to a const reference keeps it
    // alive to the end of the function.
    const std::string& notes = task ? task->GetText(FID_NOTES) : std::string();
    if (!notes.empty()) {
        // Line breaks become 0x7F: CR LF, and a lone CR or LF too, which would end the record.
        std::string text;
        text.reserve(notes.size());
        for (std::size_t i = 0; i < notes.size(); ++i) {
            // CR LF counts as one break, and the extra step passes over the LF. Without it "a",
            // CR, LF, "b" would get two 0x7F characters instead of one.
            if (notes[i] == '\r' && i + 1 < notes.size() && notes[i + 1] == '\n') {
                text += '\x7F';
                ++i;
            } else if (notes[i] == '\r' || notes[i] == '\n') {
                text += '\x7F';
            } else {
                text += notes[i];
            }
        }
        file.Begin(MPX_TASK_NOTES);
        file.Text(text);
        file.End();
    }
    // The assignments come last and carry no task number, so they have to follow directly after
    // the task they belong to.
    WriteMPXAssignments(records, file, index);
}

void WriteMPXAssignments(const CProjectRecords& records, CMPXOutput& file, int index)
{
    // The text lists the task's resources, separated by the character 0x07. An entry is a resource
    // UID, optionally followed by a percentage in brackets: "3[50]" is resource 3 at 50 percent.
    const std::string text = records.TaskFieldTextByIndex(index, FID_TASK_RESOURCES, FIELD_FORMAT_PLAIN);
    if (text.empty())
        return;
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find('\x07', start);
        // The last entry has no separator behind it and takes the rest of the text, after which
        // the loop ends.
        entries.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    const PackedDuration work = records.GetWorkFieldAt(index, FID_WORK);
    long long share = DurationAmount(work);
    int unit = DurationUnitOf(work);
    // The task's work is divided equally, whatever percentages the entries carry: 2400 over 3
    // entries gives 800 each. Whole division drops a remainder.
    if (entries.size() > 1)
        share /= static_cast<long long>(entries.size());
    bool fromDuration = false;
    // With no work, or so little that the division gives 0, the task's duration is used instead.
    // It is not divided, since each resource is taken to work through the whole of it.
    if (share == 0) {
        const PackedDuration duration = records.GetDurationFieldAt(index, FID_DURATION);
        share = DurationAmount(duration);
        unit = DurationUnitOf(duration);
        fromDuration = true;
    }
    const CNumberType& numbers = records.Settings().DisplayNumbers();
    for (const std::string& entry : entries) {
        std::size_t digits = 0;
        while (digits < entry.size() && entry[digits] >= '0' && entry[digits] <= '9')
            ++digits;
        // An entry without a leading UID is passed over. Nine digits are the most that surely fit
        // an int, so atoi cannot overflow.
        if (digits == 0 || digits > 9)
            continue;
        // The entry names the resource by UID, but the record is written with its ID. An entry for
        // an unknown resource is skipped, and its part of the work is not given to the others.
        const int resource = records.Resources().FindByUID(std::atoi(entry.substr(0, digits).c_str()));
        if (resource < 0)
            continue;
        file.Begin(MPX_ASSIGNMENT);
        file.Number(records.Resources().GetID(resource));
        long long entryShare = share;
        std::string rest = entry.substr(digits);
        if (rest.size() >= 2) {
            rest = rest.substr(1, rest.size() - 2); // the brackets
            // Only the leading digits count, and growth stops once p reaches 100000000, so a long
            // run of digits cannot overflow it.
            long long p = 0;
            std::size_t k = 0;
            while (k < rest.size() && rest[k] >= '0' && rest[k] <= '9' && p < 100000000)
                p = p * 10 + (rest[k++] - '0');
            // Units are written as a fraction of one: 50 percent goes out as 0.5.
            file.Text(numbers.FormatNumber(static_cast<double>(p) / 100.0, false));
            // Only a share taken from the duration is scaled by the percentage: a duration amount
            // of 4800 at 50 percent gives 2400. A share of the work stays as divided.
            if (fromDuration)
                entryShare = std::llround(static_cast<double>(share) * static_cast<double>(p) / 100.0);
        } else {
            // An entry without brackets means one full unit and keeps the whole share.
            file.Text("1");
        }
        // A large percentage can push the scaled share past what a duration holds, so it is capped
        // before being narrowed to 32 bits.
        const long long limit = kMaxDurationAmount;
        if (entryShare > limit)
            entryShare = limit;
        file.Text(numbers.FormatDuration(MakePackedDuration(static_cast<std::int32_t>(entryShare), unit), 0));
        file.End();
    }
}
