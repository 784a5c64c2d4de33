/*
 * Fills a calendar from the start tag, text and end tag events of a Microsoft Project XML file. A
 * start tag moves m_importState down; an end tag applies what was read and moves it back up, while
 * SMSProjectCalendarReader holds the values of the day or exception being read. A WeekDay or
 * Exception is applied at its own end tag, when its children have filled the reader. The state has
 * to be POS_CALENDAR when the first child arrives, otherwise the children are skipped. The end tag
 * of Calendar drops the reader and expands the collected rules.
 */
#include "calendars/Calendar.h"

#include "calendars/MSProjectCalendarReader.h"
#include "platform/LogTarget.h"
#include "values/DateType.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

// Reading a Microsoft Project XML "Calendar" element. The import state is the position in the
// element tree; each position lists the children it reads, and an element it does not list is
// skipped with its whole subtree. Leaves apply their text at their own end tag.

namespace {

// A position is a place in the tree, not a tag name: FromDate has one under a weekday and another
// under an exception, so that each leads back to a single parent.
enum Position : int {
    POS_IDLE = 0,
    POS_CALENDAR = 1,
    POS_UID, POS_NAME, POS_IS_BASE, POS_BASE_UID,
    POS_WEEKDAYS, POS_WEEKDAY, POS_DAY_TYPE, POS_DAY_WORKING,
    POS_TIME_PERIOD, POS_FROM_DATE, POS_TO_DATE,
    POS_WORKING_TIMES, POS_WORKING_TIME, POS_FROM_TIME, POS_TO_TIME,
    POS_EXCEPTIONS, POS_EXCEPTION,
    POS_EX_TYPE, POS_EX_BY_OCCURRENCES, POS_EX_DAY_WORKING, POS_EX_TIME_PERIOD, POS_EX_FROM_DATE, POS_EX_TO_DATE,
    POS_EX_NAME, POS_EX_OCCURRENCES, POS_EX_PERIOD, POS_EX_MONTH_ITEM, POS_EX_MONTH_POSITION, POS_EX_MONTH_DAY,
    POS_EX_MONTH, POS_EX_DAYS_OF_WEEK, POS_EX_WORKING_TIMES, POS_EX_WORKING_TIME, POS_EX_FROM_TIME,
    POS_EX_TO_TIME,
};

struct SChild {
    int parent;
    const char* name;
    int position;
};

// Every position but the calendar's own appears once as a child; its parent is where its end
// tag returns.
constexpr SChild kChildren[] = {
    {POS_CALENDAR, "UID", POS_UID},
    {POS_CALENDAR, "Name", POS_NAME},
    {POS_CALENDAR, "IsBaseCalendar", POS_IS_BASE},
    {POS_CALENDAR, "BaseCalendarUID", POS_BASE_UID},
    {POS_CALENDAR, "WeekDays", POS_WEEKDAYS},
    {POS_CALENDAR, "Exceptions", POS_EXCEPTIONS},
    {POS_WEEKDAYS, "WeekDay", POS_WEEKDAY},
    {POS_WEEKDAY, "DayType", POS_DAY_TYPE},
    {POS_WEEKDAY, "DayWorking", POS_DAY_WORKING},
    {POS_WEEKDAY, "TimePeriod", POS_TIME_PERIOD},
    {POS_WEEKDAY, "WorkingTimes", POS_WORKING_TIMES},
    {POS_TIME_PERIOD, "FromDate", POS_FROM_DATE},
    {POS_TIME_PERIOD, "ToDate", POS_TO_DATE},
    {POS_WORKING_TIMES, "WorkingTime", POS_WORKING_TIME},
    {POS_WORKING_TIME, "FromTime", POS_FROM_TIME},
    {POS_WORKING_TIME, "ToTime", POS_TO_TIME},
    {POS_EXCEPTIONS, "Exception", POS_EXCEPTION},
    {POS_EXCEPTION, "Type", POS_EX_TYPE},
    {POS_EXCEPTION, "EnteredByOccurrences", POS_EX_BY_OCCURRENCES},
    {POS_EXCEPTION, "DayWorking", POS_EX_DAY_WORKING},
    {POS_EXCEPTION, "TimePeriod", POS_EX_TIME_PERIOD},
    {POS_EXCEPTION, "Name", POS_EX_NAME},
    {POS_EXCEPTION, "Occurrences", POS_EX_OCCURRENCES},
    {POS_EXCEPTION, "Period", POS_EX_PERIOD},
    {POS_EXCEPTION, "MonthItem", POS_EX_MONTH_ITEM},
    {POS_EXCEPTION, "MonthPosition", POS_EX_MONTH_POSITION},
    {POS_EXCEPTION, "MonthDay", POS_EX_MONTH_DAY},
    {POS_EXCEPTION, "Month", POS_EX_MONTH},
    {POS_EXCEPTION, "DaysOfWeek", POS_EX_DAYS_OF_WEEK},
    {POS_EXCEPTION, "WorkingTimes", POS_EX_WORKING_TIMES},
    {POS_EX_TIME_PERIOD, "FromDate", POS_EX_FROM_DATE},
    {POS_EX_TIME_PERIOD, "ToDate", POS_EX_TO_DATE},
    {POS_EX_WORKING_TIMES, "WorkingTime", POS_EX_WORKING_TIME},
    {POS_EX_WORKING_TIME, "FromTime", POS_EX_FROM_TIME},
    {POS_EX_WORKING_TIME, "ToTime", POS_EX_TO_TIME},
};

const SChild* FindChild(int parent, std::string_view name)
{
    for (const SChild& child : kChildren)
        if (child.parent == parent && name == child.name)
            return &child;
    return nullptr;
}

// Finds the entry that leads to a position, and so its parent. The calendar itself has no entry,
// which is why the end tag handler deals with it beforehand.
const SChild* FindPosition(int position)
{
    for (const SChild& child : kChildren)
        if (child.position == position)
            return &child;
    return nullptr;
}

// An integer text; false (value untouched) without digits or beyond 32 bits.
bool ReadInteger(std::string_view text, int& value)
{
    // std::from_chars takes neither leading blanks nor a plus sign. Tabs and line feeds are
    // already gone, as CollectMSProjectText leaves them out.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r'))
        text.remove_prefix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long long wide = 0;
    // Parsing stops at the first character that is no digit, so "12 days" gives 12. In the wide
    // type 3000000000 is read whole and then refused by the range test.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), wide);
    if (error != std::errc() || wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(wide);
    return true;
}

int IntegerOr(std::string_view text, int fallback)
{
    int value = fallback;
    ReadInteger(text, value);
    return value;
}

// Up to ten time texts as times of day; false when one is no time or the list does not convert.
bool ConvertTimes(const std::vector<std::string>& texts, PeriodList& periods)
{
    std::array<DateValue, 10> times;
    // The whole array is passed on whatever the count, so unused entries have to be marked empty.
    times.fill(DateValue::Empty());
    const int count = static_cast<int>(std::min<std::size_t>(texts.size(), times.size()));
    for (int i = 0; i < count; ++i)
        if (!CCalendar::ReadMSProjectTime(texts[i], times[i]))
            return false;
    return CCalendar::TimesToMinutePairs(static_cast<int>(times.size()), times.data(), periods);
}

bool ReadDatePair(const std::string& fromText, const std::string& toText, DateValue& from, DateValue& to)
{
    return ParseIsoDateTime(fromText, from) && from.IsValid() && ParseIsoDateTime(toText, to) && to.IsValid() &&
           !(to.m_dt < from.m_dt);
}

} // namespace

// One reader serves the whole calendar, so the values of the day before have to go. A dayType of
// -1 means none was read, and ApplyMSProjectWeekDay then does nothing.
void SMSProjectCalendarReader::StartWeekDay()
{
    dayType = -1;
    dayWorking = false;
    times.clear();
    fromDate.clear();
    toDate.clear();
}

// Exceptions share the date, time and working fields with weekdays. The defaults describe a daily
// series of one occurrence, so without further elements the rule covers just its FromDate.
void SMSProjectCalendarReader::StartException()
{
    StartWeekDay();
    name.clear();
    type = 1;
    byOccurrences = true;
    occurrences = 1;
    period = 1;
    monthItem = 1;
    monthPosition = 0;
    monthDay = 1;
    month = 0;
    daysOfWeek = 0;
}

// Reads a text such as 08:30:00 as that time on 2000-01-01; the seconds are not used. The length
// is tested first, since the later tests index the text directly.
bool CCalendar::ReadMSProjectTime(std::string_view text, DateValue& time)
{
    auto digits = [text](std::size_t at) {
        return text[at] >= '0' && text[at] <= '9' && text[at + 1] >= '0' && text[at + 1] <= '9';
    };
    if (text.size() < 8 || text[2] != ':' || text[5] != ':' || !digits(0) || !digits(3))
        return false;
    const DateValue value =
        MakeDateValue(2000, 1, 1, (text[0] - '0') * 10 + (text[1] - '0'), (text[3] - '0') * 10 + (text[4] - '0'));
    if (!value.IsValid())
        return false;
    time = value;
    return true;
}

const char* CCalendar::DefaultExceptionName(bool hasPeriods)
{
    return hasPeriods ? "Non-standard hours" : "Non-working";
}

void CCalendar::ReadMSProjectXMLStart(CXMLInputStream& input, std::string_view name)
{
    if (!m_msProjectReader)
        m_msProjectReader = std::make_unique<SMSProjectCalendarReader>();
    SMSProjectCalendarReader& reader = *m_msProjectReader;
    // Drops the blanks gathered since the last tag. Kept, the indentation would stand before the
    // element's own text, and a comparison such as the one with "1" would fail.
    reader.text.clear();
    if (reader.skipDepth > 0) {
        // An unlisted element sets the depth to 1 and an element inside it raises it to 2; the end
        // tags count back to 0, and m_importState does not move meanwhile.
        ++reader.skipDepth;
        return;
    }
    const SChild* child = FindChild(m_importState, name);
    if (child == nullptr) {
        reader.skipDepth = 1;
        return;
    }
    m_importState = child->position;
    switch (m_importState) {
    case POS_WEEKDAYS:
        // The element replaces the whole weekly pattern, so each weekday starts as a day off. A
        // calendar without WeekDays keeps the pattern it had.
        m_normalHours.clear();
        m_weekdayMask = 0;
        for (PeriodList& list : m_weekdayHours)
            list.clear();
        break;
    case POS_WEEKDAY:
        reader.StartWeekDay();
        break;
    case POS_EXCEPTION:
        reader.StartException();
        break;
    default:
        break;
    }
}

void CCalendar::CollectMSProjectText(CXMLInputStream&, std::string_view text)
{
    if (!m_msProjectReader || m_msProjectReader->skipDepth > 0)
        return;
    for (char c : text)
        if (c != '\t' && c != '\n')
            m_msProjectReader->text.push_back(c);
}

void CCalendar::ReadMSProjectXMLEnd(CXMLInputStream& input, std::string_view name)
{
    // Needed for a Calendar element without children, where no start tag has made the reader.
    if (!m_msProjectReader)
        m_msProjectReader = std::make_unique<SMSProjectCalendarReader>();
    SMSProjectCalendarReader& reader = *m_msProjectReader;
    if (reader.skipDepth > 0) {
        --reader.skipDepth;
        return;
    }
    if (m_importState == POS_CALENDAR) {
        // This call destroys the reader, so the reference must not be used after it.
        if (name == "Calendar")
            FinishMSProjectCalendar(input);
        return;
    }
    const SChild* self = FindPosition(m_importState);
    if (self == nullptr || name != self->name)
        return;
    // Has to come before the move to the parent, because ApplyMSProjectElement goes by
    // m_importState.
    ApplyMSProjectElement(reader);
    m_importState = self->parent;
}

void CCalendar::ApplyMSProjectElement(SMSProjectCalendarReader& reader)
{
    const std::string& text = reader.text;
    switch (m_importState) {
    case POS_UID:
        ReadInteger(text, m_uid);
        break;
    case POS_NAME:
        m_name = text;
        break;
    case POS_IS_BASE:
        if (text == "1")
            m_baseUid = -1;
        break;
    case POS_BASE_UID:
        ReadInteger(text, m_baseUid);
        break;
    case POS_WEEKDAYS:
        NormaliseMSProjectWeekdays();
        break;
    case POS_WEEKDAY:
        ApplyMSProjectWeekDay(reader);
        break;
    case POS_DAY_TYPE:
        reader.dayType = IntegerOr(text, -1);
        break;
    case POS_DAY_WORKING:
    case POS_EX_DAY_WORKING:
        reader.dayWorking = text == "1";
        break;
    case POS_FROM_DATE:
    case POS_EX_FROM_DATE:
        reader.fromDate = text;
        break;
    case POS_TO_DATE:
    case POS_EX_TO_DATE:
        reader.toDate = text;
        break;
    case POS_FROM_TIME:
    case POS_TO_TIME:
    case POS_EX_FROM_TIME:
    case POS_EX_TO_TIME:
        // From and to times go into one list in document order; their place in it alone makes them
        // pairs.
        reader.times.push_back(text);
        break;
    case POS_EXCEPTION:
        ApplyMSProjectException(reader);
        break;
    case POS_EX_TYPE:
        ReadInteger(text, reader.type);
        break;
    case POS_EX_BY_OCCURRENCES:
        // "0" clears it too: the export writes 0 for rules that end on a date or never.
        reader.byOccurrences = text == "1";
        break;
    case POS_EX_NAME:
        reader.name = text;
        break;
    case POS_EX_OCCURRENCES:
        ReadInteger(text, reader.occurrences);
        break;
    case POS_EX_PERIOD:
        ReadInteger(text, reader.period);
        break;
    case POS_EX_MONTH_ITEM:
        // Values above 2 are shifted to the numbering of m_weekday: 3 becomes 0 for Sunday and 9
        // becomes 6 for Saturday.
        if (ReadInteger(text, reader.monthItem) && reader.monthItem > 2)
            reader.monthItem -= 3;
        break;
    case POS_EX_MONTH_POSITION:
        ReadInteger(text, reader.monthPosition);
        break;
    case POS_EX_MONTH_DAY:
        ReadInteger(text, reader.monthDay);
        break;
    case POS_EX_MONTH:
        // The file counts months from 0 and the rule from 1, so 11 becomes 12. The largest int is
        // left alone, since adding 1 would overflow.
        if (ReadInteger(text, reader.month))
            reader.month = reader.month < std::numeric_limits<int>::max() ? reader.month + 1 : reader.month;
        break;
    case POS_EX_DAYS_OF_WEEK:
        ReadInteger(text, reader.daysOfWeek);
        break;
    default:
        break;
    }
}

// Day types 1 to 7 are Sunday to Saturday and set the weekly pattern. Type 0 is a range of dates,
// set day by day as exceptions; other values are ignored.
void CCalendar::ApplyMSProjectWeekDay(SMSProjectCalendarReader& reader)
{
    if (reader.dayType >= 1 && reader.dayType <= 7) {
        const int weekday = reader.dayType - 1;
        SetWeekdayWorking(weekday, reader.dayWorking && !reader.times.empty());
        PeriodList periods;
        // If the times do not convert, the list is left as it is; an empty one on a working
        // weekday stands for the normal hours.
        if (ConvertTimes(reader.times, periods))
            m_weekdayHours[weekday] = std::move(periods);
        return;
    }
    if (reader.dayType != 0)
        return;
    DateValue from, to;
    PeriodList periods;
    if (!ReadDatePair(reader.fromDate, reader.toDate, from, to) || !ConvertTimes(reader.times, periods))
        return;
    const bool working = reader.dayWorking && !reader.times.empty();
    std::int64_t first = 0, last = 0;
    int minute = 0, second = 0;
    // The range is taken in whole days with both ends included: 2024-01-04T00:00:00 to
    // 2024-01-05T23:59:00 gives two dates.
    if (!SplitDateToDayTime(from, first, minute, second) || !SplitDateToDayTime(to, last, minute, second))
        return;
    for (std::int64_t day = first; day <= last; ++day) {
        // StartWeekDay does not reset rangeDates, so the limit covers the calendar's ranges
        // together.
        if (reader.rangeDates >= kMaxMSProjectCalendarDates) {
            tvplatform::LogLine(2, "Calendar \"" + m_name + "\": more than " +
                                       std::to_string(kMaxMSProjectCalendarDates) +
                                       " dates of working-time ranges; the rest is not read.");
            return;
        }
        ++reader.rangeDates;
        int year = 0, month = 0, dayOfMonth = 0;
        CivilFromDays(day, year, month, dayOfMonth);
        if (working)
            SetDayHours(periods, year, month, dayOfMonth);
        else
            SetDayWorking(year, month, dayOfMonth, 0);
    }
}

void CCalendar::NormaliseMSProjectWeekdays()
{
    // Days off keep no hours. The normal hours are the hours most working weekdays share; only
    // working weekdays with hours vote: counting the days off would give a calendar with more
    // days off than days on no normal hours and turn its days off into working days.
    for (int weekday = 0; weekday < 7; ++weekday)
        if (((m_weekdayMask >> weekday) & 1u) == 0)
            m_weekdayHours[weekday].clear();
    int best = -1, bestCount = 0;
    for (int weekday = 0; weekday < 7; ++weekday) {
        if (m_weekdayHours[weekday].empty())
            continue;
        int count = 0;
        for (int other = 0; other < 7; ++other)
            if (PeriodListsEqual(m_weekdayHours[weekday], m_weekdayHours[other]))
                ++count;
        // On a tie the earliest weekday from Sunday wins. With 8:00-16:00 on Monday to Thursday
        // and 8:00-12:00 on Friday, Monday's list wins by 4 to 1.
        if (count > bestCount) {
            best = weekday;
            bestCount = count;
        }
    }
    if (best < 0) {
        // No working weekday with hours of its own: the normal hours are a standard day's.
        SetStandardHours();
        return;
    }
    m_normalHours = m_weekdayHours[best];
    const PeriodList normal = m_normalHours;
    // A working weekday with the normal hours keeps an empty list; in the example Friday alone
    // keeps its own. Days off are empty too, and m_weekdayMask tells them apart.
    for (PeriodList& hours : m_weekdayHours)
        if (PeriodListsEqual(hours, normal))
            hours.clear();
}

// Turns the exception into one rule; its dates follow in FinishMSProjectCalendar. An exception
// whose dates or times cannot be read, or whose type is not 1 to 7, is left out whole.
void CCalendar::ApplyMSProjectException(SMSProjectCalendarReader& reader)
{
    DateValue from, to;
    PeriodList periods;
    if (!ReadDatePair(reader.fromDate, reader.toDate, from, to) || !ConvertTimes(reader.times, periods))
        return;
    if (reader.type < RULE_DAILY || reader.type > RULE_DAY_COUNT)
        return;
    // Values a hostile file could give that would make the expansion run away or leave the
    // calendar's date arithmetic: a series needs a frequency and at most the date budget.
    int occurrences = std::clamp(reader.occurrences, 1, kMaxMSProjectCalendarDates);
    if (occurrences != reader.occurrences && reader.byOccurrences)
        tvplatform::LogLine(2, "Calendar \"" + m_name + "\": a repeating exception of " +
                                   std::to_string(reader.occurrences) + " occurrences is cut to " +
                                   std::to_string(occurrences) + ".");
    // The end is a count or a date, as ReadDatePair has already made sure of a finish. The clamps
    // bring the fields into the rule's ranges: a month that was not read is 0 and becomes 1, and
    // so does a period of 0, which ExpandRules would not expand.
    AddRule(reader.name, reader.type, from, to, periods, occurrences,
            reader.byOccurrences ? RULE_END_COUNT : RULE_END_DATE, std::max(reader.period, 1),
            std::clamp(reader.monthItem, 0, 6), std::clamp(reader.monthDay, 1, 31), std::clamp(reader.month, 1, 12),
            std::clamp(reader.monthPosition, 0, 4), reader.daysOfWeek & 0x7F);
}

void CCalendar::FinishMSProjectCalendar(CXMLInputStream& input)
{
    m_importState = POS_IDLE;
    m_msProjectReader.reset();
    input.PopHandler();
    if (GetRuleCount() > 0) {
        // Rules replace the dates set from weekday ranges as well; those stay only in a calendar
        // without rules.
        m_exceptions.clear();
        ExpandRules();
    }
}
