/*
 * Turns the split fields of settings, calendar and project header records into values of the
 * project. The settings readers change the transfer formatters with which the later readers parse
 * numbers, costs, times and dates, so a settings record has to be applied before the records that
 * depend on it. For a calendar, the day flags come first, because hours are taken only for a day
 * that already works. Exceptions are gathered in a collector and reach the calendar when ApplyTo
 * is called.
 */
#include "exchange/MPXRecordReaders.h"

#include "calendars/Calendar.h"
#include "exchange/MPXLines.h"
#include "records/ProjectRecords.h"
#include "values/Utf8.h"

#include <cmath>

namespace {

// The time is a fraction of a day with no date part: 480 minutes give 480 / 1440 = 0.333.
DateValue TimeOfDay(int minutes) { return DateValue{minutes / 1440.0, DATE_VALID}; }

PackedDuration ReadDuration(const CProjectRecords& records, const std::string& text, int defaultUnit)
{
    if (text.empty())
        return 0;
    return records.Settings().TransferNumbers().ParseDurationUnits(text, defaultUnit);
}

CostValue ReadCost(const CProjectRecords& records, const std::string& text)
{
    // Whatever a failed parse has left in value is dropped, so that an unreadable cost comes back
    // value-initialized.
    CostValue value{};
    if (!records.Settings().TransferCurrency().ParseCurrency(text, value))
        value = CostValue{};
    return value;
}

// Six times of day from field `first` on, as minute pairs; false when they do not make pairs.
bool ReadPeriods(const CProjectRecords& records, const MPXFields& fields, std::size_t first, PeriodList& periods)
{
    // A field that is empty or no time keeps its place among the six as an empty value, so that
    // the later times do not move up and pair with the wrong partner. Parsing goes into a separate
    // variable to keep that empty value intact on failure.
    DateValue times[6];
    for (std::size_t i = 0; i < 6; ++i) {
        times[i] = DateValue::Empty();
        const std::string& text = MPXField(fields, first + i);
        DateValue time;
        if (!text.empty() && records.Settings().TransferDates().ParseTime(text, time))
            times[i] = time;
    }
    return CCalendar::TimesToMinutePairs(6, times, periods);
}

// The first character of a text, or nothing.
std::string FirstCharacter(const std::string& text) { return Utf8Left(text, 1); }

} // namespace

// A date of the import date formatter: empty for an empty text or one that is no date. A
// leading weekday word the formatter does not know ("Di 07.01.03" read without German names)
// is passed over.
DateValue ReadMPXDate(const CProjectRecords& records, std::string_view text, const DateValue& defaultTime)
{
    // A value marked DATE_INVALID is returned as it is, without a second try.
    // ImportMPXCalendarException needs to tell it from an empty date.
    DateValue value = DateValue::Empty();
    if (records.Settings().TransferDates().ParseDateValue(text, value, defaultTime) || value.m_status == DATE_INVALID)
        return value;
    // Only a text that does not begin with a digit loses its first word. "07.01.03 08:00" is not
    // cut at its blank, or the time alone would be parsed as the date.
    const std::size_t blank = text.find(' ');
    if (blank != std::string_view::npos && blank > 0 && (text[0] < '0' || text[0] > '9') &&
        records.Settings().TransferDates().ParseDateValue(text.substr(blank + 1), value, defaultTime))
        return value;
    // A fresh empty value, since the failed parses may have written to value.
    return DateValue::Empty();
}

void ImportMPXCurrencySettings(CProjectRecords& records, const MPXFields& fields)
{
    // The changes are made to a copy of the display settings, so a field that is missing or out of
    // range keeps the present display value when the copy is stored at the end.
    CCurrencyType settings = records.Settings().DisplayCurrency();
    settings.symbol = Utf8Left(MPXField(fields, 1), kMaxCurrencySymbolChars);
    const std::string decimal = FirstCharacter(MPXField(fields, 5));
    const std::string thousands = FirstCharacter(MPXField(fields, 4));
    if (!decimal.empty()) {
        settings.decimalSeparator = decimal;
        records.Settings().TransferNumbers().decimalSeparator = decimal;
    }
    // Stored even when empty, unlike the decimal separator: numbers can do without grouping, but
    // not without a decimal separator.
    settings.thousandsSeparator = thousands;
    records.Settings().TransferNumbers().thousandsSeparator = thousands;
    long long digits = 0;
    if (LeadingInteger(MPXField(fields, 3), digits) && digits >= 0 && digits <= 3) {
        settings.digits = static_cast<int>(digits);
        records.Settings().TransferNumbers().digits = static_cast<int>(digits);
    }
    long long position = 0;
    // The lowest bit is flipped, which swaps 0 with 1 and 2 with 3. WriteMPXCurrencySettings flips
    // it the same way, so a position of 2 is held as 3 and written as 2 again.
    if (LeadingInteger(MPXField(fields, 2), position) && position >= 0 && position <= 3)
        settings.positiveOrder = static_cast<int>(position) ^ 1;
    // The import formatter gets the same settings as the display, so that costs in later records
    // are read with the symbol and separators just set.
    records.Settings().DisplayCurrency() = settings;
    records.Settings().TransferCurrency() = settings;
}

void ImportMPXDefaultSettings(CProjectRecords& records, const MPXFields& fields)
{
    long long unit = 0;
    if (LeadingInteger(MPXField(fields, 1), unit) && unit >= DU_MINUTES && unit <= DU_MONTHS)
        records.Settings().SetDefaultDurationUnit(static_cast<int>(unit));
    // Reusing unit is harmless: LeadingInteger writes it only on success, and the && stops before
    // an old value could be tested.
    if (LeadingInteger(MPXField(fields, 3), unit) && unit >= DU_MINUTES && unit <= DU_MONTHS)
        records.Settings().SetDefaultWorkUnit(static_cast<int>(unit));
    std::size_t end = 0;
    const std::string& day = MPXField(fields, 4);
    if (!day.empty()) {
        const double hours = records.Settings().TransferNumbers().ParseNumber(day, end);
        // The lower bound leaves out 0 itself, which is also below any usable length of a working
        // day.
        if (hours > 0 && hours <= 24)
            records.SetHoursPerDay(static_cast<float>(hours));
    }
    const std::string& week = MPXField(fields, 5);
    if (!week.empty()) {
        const double hours = records.Settings().TransferNumbers().ParseNumber(week, end);
        // A week has 7 * 24 = 168 hours. The value goes to the import and the display formatter
        // alike.
        if (hours > 0 && hours <= 168)
            records.Settings().TransferNumbers().hoursPerWeek = records.Settings().DisplayNumbers().hoursPerWeek = static_cast<float>(hours);
    }
}

void ImportMPXDateTimeSettings(CProjectRecords& records, const MPXFields& fields)
{
    long long value = 0;
    if (LeadingInteger(MPXField(fields, 1), value) && value >= DATE_ORDER_MDY && value <= DATE_ORDER_YMD)
        records.Settings().TransferDates().dateOrder = static_cast<int>(value);
    // A default time outside the day is ignored.
    if (LeadingInteger(MPXField(fields, 3), value) && value >= 0 && value < 1440) {
        const int start = static_cast<int>(value);
        records.Settings().SetDefaultStartTime(TimeOfDay(start));
        // The finish is worked out from the import formatter's hours per day as they stand now, so
        // a default settings record has to come before this one to count.
        const int dayMinutes = static_cast<int>(60.0 * records.Settings().TransferNumbers().hoursPerDay);
        // The day ends one hour later than its working hours alone would make it: a start of 480
        // with 8 hours gives 480 + 480 + 60 = 1020, which is 17:00.
        const int finish = start + dayMinutes + 60;
        // Held at 23:59, because 1440 minutes would be a fraction of 1.0 and so belong to the next
        // day. A start of 900 with 8 hours reaches 1440 and becomes 1439.
        records.Settings().SetDefaultEndTime(TimeOfDay(finish < 1440 ? finish : 1439));
    }
    // The number of fields is tested, not the text: a field that is present but empty clears the
    // marker, while a record too short to hold it leaves the marker alone.
    if (fields.size() > 6)
        records.Settings().TransferDates().amText = Utf8Left(MPXField(fields, 6), 15);
    if (fields.size() > 7)
        records.Settings().TransferDates().pmText = Utf8Left(MPXField(fields, 7), 15);
}

CCalendar* ImportMPXBaseCalendar(CProjectRecords& records, const MPXFields& fields, const std::string& calendarName)
{
    const std::string& name = MPXField(fields, 1);
    if (name.empty())
        return nullptr;
    // A calendar of that name is reused, so a project that already has one gets its pattern
    // replaced rather than a second calendar beside it.
    const int index = records.FindCalendarIndexByName(name);
    CCalendar* calendar = index >= 0 ? records.Calendars().List()[static_cast<std::size_t>(index)].get() : nullptr;
    if (!calendar) {
        std::string unique = name;
        calendar = records.AddCalendar(unique, std::string());
    }
    if (!calendar)
        return nullptr;
    // The reset forgets the calendar's name and UID, by which the project and its resources
    // name it.
    const std::string kept = calendar->GetName();
    const std::int32_t uid = calendar->GetUID();
    calendar->ResetToStandard();
    calendar->SetName(kept);
    calendar->SetUID(uid);
    // Without a base, a day given as "2" stays as the reset left it.
    ReadMPXCalendarDays(fields, nullptr, *calendar);
    // The name in the record is compared, but the project is given the calendar's own stored name.
    const std::string wanted = calendarName.empty() ? std::string("Standard") : calendarName;
    if (EqualNoCase(name, wanted))
        records.SetProjectCalendarByName(kept);
    return calendar;
}

void ReadMPXCalendarDays(const MPXFields& fields, const CCalendar* base, CCalendar& calendar)
{
    // Day 0 is in field 2 and day 6 in field 8. A day whose text is not exactly one of the known
    // digits, or is missing, keeps the state the calendar had before.
    for (int day = 0; day < 7; ++day) {
        const std::string& text = MPXField(fields, 2 + static_cast<std::size_t>(day));
        if (text == "1") {
            calendar.SetWeekdayWorking(day, true);
        } else if (text == "0") {
            calendar.SetWeekdayWorking(day, false);
        } else if (text == "2" && base) {
            // The base calendar's day, with its own hours when it has some.
            calendar.SetWeekdayWorking(day, (base->GetWeekdayMask() >> day) & 1u);
            // An empty list means that the base has no hours of its own for that day. Copying it
            // is needless, as the calendar already carries the base's normal hours from
            // ImportMPXResourceCalendar.
            if (!base->GetWeekdayHours(day).empty())
                calendar.SetWeekdayHours(day, base->GetWeekdayHours(day));
        }
    }
}

CCalendar* ImportMPXResourceCalendar(CProjectRecords& records, const MPXFields& fields, const std::string& resourceName,
                                     int resourceUid)
{
    // A base name the project does not know falls back to the project calendar. That may be null
    // too, and then the new calendar keeps its own normal hours and gets no base.
    const int baseIndex = records.FindCalendarIndexByName(MPXField(fields, 1));
    const CCalendar* base = baseIndex >= 0 ? records.Calendars().List()[static_cast<std::size_t>(baseIndex)].get()
                                           : records.GetProjectCalendar();
    // A resource without a name lends none to its calendar, so the base's name from the record is
    // used instead.
    std::string name = resourceName.empty() ? MPXField(fields, 1) : resourceName;
    // base points at the calendar itself and not at its place in the list, so it stays usable when
    // the list grows here.
    CCalendar* calendar = records.AddCalendar(name, std::string());
    if (!calendar)
        return nullptr;
    if (base) {
        calendar->SetNormalHours(base->GetNormalHours());
        calendar->SetBaseUID(base->GetUID());
    }
    ReadMPXCalendarDays(fields, base, *calendar);
    // The link is made by UID, and only once the calendar exists: when AddCalendar fails, the
    // resource keeps the calendar it had.
    records.Resources().SetResourceCalendar(resourceUid, calendar->GetUID());
    return calendar;
}

void ImportMPXCalendarHours(CProjectRecords& records, CCalendar& calendar, const MPXFields& fields)
{
    long long day = 0;
    // The record counts days from 1 while the calendar counts from 0, so day 1 is bit 0 of the
    // mask.
    if (!LeadingInteger(MPXField(fields, 1), day) || day < 1 || day > 7)
        return;
    // Hours of a day that the calendar's record 20 (55) makes non-working would make it work:
    // a weekday with hours of its own works them whatever its flag says.
    if (!((calendar.GetWeekdayMask() >> (day - 1)) & 1u))
        return;
    PeriodList periods;
    // Times that do not make pairs leave the day's present hours in place.
    if (ReadPeriods(records, fields, 2, periods))
        calendar.SetWeekdayHours(static_cast<int>(day - 1), periods);
}

bool CMPXCalendarExceptions::Add(const DateValue& from, const DateValue& to, const PeriodList& periods)
{
    // The time of day is cut off, since the dates arrive with the default start time in their
    // fraction: 37628.333 becomes day 37628.
    const std::int64_t first = static_cast<std::int64_t>(std::floor(from.m_dt));
    const std::int64_t last = to.IsValid() ? static_cast<std::int64_t>(std::floor(to.m_dt)) : first;
    // The difference is one less than the number of dates, so >= compares correctly: days 10 to 12
    // differ by 2 and are refused with 2 dates left, but accepted with 3. An end before the start
    // is refused as well.
    if (last < first || last - first >= m_datesLeft)
        return false;
    // Dates are counted per record, so a date named twice uses up two, although the map holds it
    // once.
    m_datesLeft -= static_cast<long>(last - first + 1);
    for (std::int64_t day = first; day <= last; ++day)
        m_days[day] = periods;
    return true;
}

void CMPXCalendarExceptions::ApplyTo(CCalendar& calendar)
{
    for (const auto& [day, periods] : m_days)
        calendar.SetRangeHours(DateValue{static_cast<double>(day), DATE_VALID}, DateValue::Empty(), periods);
    // Only the dates are forgotten. m_datesLeft stays reduced, so a collector used for several
    // calendars keeps one bound for all of them, and it must be applied before the next calendar's
    // exceptions are added.
    m_days.clear();
}

void ImportMPXCalendarException(CProjectRecords& records, CMPXCalendarExceptions& exceptions, const MPXFields& fields)
{
    const DateValue from = ReadMPXDate(records, MPXField(fields, 1), records.Settings().GetDefaultStartTime());
    if (!from.IsValid())
        return;
    const DateValue to = ReadMPXDate(records, MPXField(fields, 2), records.Settings().GetDefaultStartTime());
    // An empty end date stands for a single day and goes on, but an invalid one drops the record,
    // as the range it meant is unknown.
    if (to.m_status == DATE_INVALID)
        return;
    const bool working = records.Settings().TransferNumbers().ParseBoolean(MPXField(fields, 3));
    // Times are read only for a working date, and a non-working one goes in with an empty list.
    PeriodList periods;
    if (working && !ReadPeriods(records, fields, 4, periods))
        periods.clear();
    // The result is not used: a range beyond the bound is left out and reading continues with the
    // next record.
    exceptions.Add(from, to, periods);
}

void ImportMPXProjectHeader(CProjectRecords& records, const MPXFields& fields)
{
    // Start dates are read with the default start time and finish dates with the default end time,
    // so the date and time settings have to be in place before the header.
    const DateValue& startTime = records.Settings().GetDefaultStartTime();
    const DateValue& finishTime = records.Settings().GetDefaultEndTime();
    records.SetProjectTitle(MPXField(fields, 1));
    records.SetCompany(MPXField(fields, 2));
    records.SetManager(MPXField(fields, 3));
    // Fields 4 and 8 are passed over here. WriteMPXProjectHeader puts the calendar name and the
    // current date there.
    records.SetProjectStart(ReadMPXDate(records, MPXField(fields, 5), startTime));
    records.SetProjectFinish(ReadMPXDate(records, MPXField(fields, 6), finishTime));
    // The file's sense is the reverse of the setting: 1 means scheduling from the finish. A
    // missing or unreadable field counts as 0 and so schedules from the start.
    records.SetScheduleFromStart(LeadingIntegerOr(MPXField(fields, 7), 0) == 1 ? 0 : 1);
    records.Settings().SetComments(MPXField(fields, 9));
    records.Status().SetCost(ReadCost(records, MPXField(fields, 10)));
    records.Status().SetBaselineCost(ReadCost(records, MPXField(fields, 11)));
    records.Status().SetActualCost(ReadCost(records, MPXField(fields, 12)));
    // Work values fall back on the default work unit and durations on the default duration unit,
    // both of which the default settings record may have changed.
    records.Status().SetWork(ReadDuration(records, MPXField(fields, 13), records.Settings().GetDefaultWorkUnit()));
    records.Status().SetBaselineWork(ReadDuration(records, MPXField(fields, 14), records.Settings().GetDefaultWorkUnit()));
    records.Status().SetActualWork(ReadDuration(records, MPXField(fields, 15), records.Settings().GetDefaultWorkUnit()));
    // Reading stops at the first character that is no digit, so "45%" gives 45, and a field
    // without a number gives 0.
    records.Status().SetPercentWorkComplete(LeadingIntegerOr(MPXField(fields, 16), 0));
    records.Status().SetDuration(ReadDuration(records, MPXField(fields, 17), records.Settings().GetDefaultDurationUnit()));
    records.Status().SetBaselineDuration(ReadDuration(records, MPXField(fields, 18), records.Settings().GetDefaultDurationUnit()));
    records.Status().SetActualDuration(ReadDuration(records, MPXField(fields, 19), records.Settings().GetDefaultDurationUnit()));
    records.Status().SetPercentComplete(LeadingIntegerOr(MPXField(fields, 20), 0));
    records.Status().SetBaselineStart(ReadMPXDate(records, MPXField(fields, 21), startTime));
    records.Status().SetBaselineFinish(ReadMPXDate(records, MPXField(fields, 22), finishTime));
    records.Status().SetActualStart(ReadMPXDate(records, MPXField(fields, 23), startTime));
    records.Status().SetActualFinish(ReadMPXDate(records, MPXField(fields, 24), finishTime));
    records.Status().SetStartVariance(ReadDuration(records, MPXField(fields, 25), records.Settings().GetDefaultDurationUnit()));
    records.Status().SetFinishVariance(ReadDuration(records, MPXField(fields, 26), records.Settings().GetDefaultDurationUnit()));
    records.SetSubject(MPXField(fields, 27));
    records.SetAuthor(MPXField(fields, 28));
    records.Settings().SetKeywords(MPXField(fields, 29));
}
