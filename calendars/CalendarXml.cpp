/*
 * Writes a calendar as XML attributes and elements, and fills one from the callbacks of the XML
 * parser. WriteXML and the Read methods share the word tables and the period names below, so a
 * change to a table changes both directions. OnBegin has to come first: it resets the calendar and
 * makes it the handler of the elements that follow, which OnStartElement sends to a Read method by
 * name until OnEndElement sees "calendar" and gives the handler up. While m_importState is not 0,
 * the same callbacks pass everything on to the Microsoft Project reader instead.
 */
#include "calendars/Calendar.h"

#include "values/DateType.h"
#include "values/Utf8.h"
#include "xml/XMLInput.h"
#include "xml/XMLOutput.h"

#include <array>

// The "calendar" element: the normal hours, the seven weekdays, the dated exceptions and the
// repeating rules, as written in project documents and in the calendar library files.

namespace {

// The index is the weekday number used in the code and the bit number in the weekday masks, so the
// order must stay.
constexpr std::array<const char*, 7> kDayWords = {"sun", "mon", "tue", "wed", "thu", "fri", "sat"};
// The index plus 1 is the rule type: "daily" is type 1 and "weekly", at index 5, is type 6.
constexpr std::array<const char*, 7> kRuleTypeWords = {"daily",    "yearmd", "yearpos", "monthmd",
                                                       "monthpos", "weekly", "daycount"};
// Here and in the position table the index itself is the stored value.
constexpr std::array<const char*, 3> kEndWords = {"never", "count", "date"};
constexpr std::array<const char*, 5> kPositionWords = {"first", "second", "third", "fourth", "last"};
// Starts and finishes alternate, so even indexes open a period and odd ones close it. The ten
// names limit both writing and reading to five periods.
constexpr std::array<const char*, 10> kPeriodNames = {"s1", "f1", "s2", "f2", "s3", "f3", "s4", "f4", "s5", "f5"};
constexpr int kDateOnlyFormat = 38;   // "%Y-%m-%d"

// Dates and times in files are read and written in the program's fixed forms, whatever the
// user's locale.
const CDateType& FileDateType()
{
    static const CDateType type;
    return type;
}

void WriteDateAttribute(CXMLOutputStream& output, std::string_view name, int year, int month, int day)
{
    output.WriteAttribute(name, FileDateType().FormatDateValue(kDateOnlyFormat, MakeDateValue(year, month, day)));
}

// A date attribute that names a day; false when missing, empty or not a date.
bool ReadDay(CXMLInputStream& input, std::string_view name, int& year, int& month, int& day)
{
    DateValue value;
    DateParts parts;
    // The outputs are set only when both steps succeed, so values the caller put there beforehand
    // survive a missing or bad attribute. ReadRule relies on this for its finish date.
    if (!input.GetDateAttribute(name, value) || !SplitDateValue(value, parts))
        return false;
    year = parts.year;
    month = parts.month;
    day = parts.day;
    return true;
}

} // namespace

void CCalendar::WritePeriodAttributes(CXMLOutputStream& output, const PeriodList& periods)
{
    // Rounds down to whole pairs and then cuts to the ten names: 7 values give 6, 12 give 10, and
    // an empty list writes no attribute.
    const std::size_t values = std::min<std::size_t>(periods.size() - periods.size() % 2, kPeriodNames.size());
    std::array<DateValue, kPeriodNames.size()> times;
    // The conversion gets the shortened copy, so it never has more values than the array has
    // slots. Slots past the written values are not used.
    PeriodList written(periods.begin(), periods.begin() + static_cast<std::ptrdiff_t>(values));
    MinutePairsToTimes(written, times.data(), static_cast<int>(times.size()));
    for (std::size_t i = 0; i < values; ++i)
        output.WriteTimeAttribute(kPeriodNames[i], times[i]);
}

bool CCalendar::ReadPeriodAttributes(CXMLInputStream& input, PeriodList& periods)
{
    std::array<DateValue, kPeriodNames.size()> times;
    for (std::size_t i = 0; i < times.size(); ++i) {
        // A missing attribute leaves its slot empty, while text that is no time makes it invalid.
        // TimesToMinutePairs gets all ten slots and can tell the two cases apart.
        times[i] = DateValue::Empty();
        const char* text = input.FindAttribute(kPeriodNames[i]);
        if (text && !FileDateType().ParseTime(text, times[i]))
            times[i] = DateValue::Invalid();
    }
    return TimesToMinutePairs(static_cast<int>(times.size()), times.data(), periods);
}

void CCalendar::WriteXML(CXMLOutputStream& output) const
{
    output.BeginElement("calendar");
    output.WriteAttribute("name", m_name);
    output.WriteIntAttribute("uid", m_uid);
    output.WriteIntAttribute("baseuid", m_baseUid);
    output.CloseStartTag();

    output.BeginElement("normalhours");
    WritePeriodAttributes(output, m_normalHours);
    output.EndEmptyElement();

    for (int w = 0; w < 7; ++w) {
        output.BeginElement("dow");
        output.WriteAttribute("day", kDayWords[w]);
        output.WriteBoolAttribute("working", ((m_weekdayMask >> w) & 1) != 0);
        // A weekday's own hours are written as stored, even for a non-working day. The "working"
        // attribute carries the state here, so an empty list can stay empty and needs no normal
        // hours in its place.
        WritePeriodAttributes(output, m_weekdayHours[w]);
        output.EndEmptyElement();
    }

    // An element without periods reads back as non-working, so a working day or rule that
    // takes the normal hours is written with the normal hours as its periods.
    auto writtenPeriods = [this](bool nonWorking, const PeriodList& own) -> const PeriodList& {
        return !nonWorking && own.empty() ? m_normalHours : own;
    };

    for (const CalendarException& e : m_exceptions) {
        output.BeginElement("except");
        WriteDateAttribute(output, "date", e.m_year, e.m_month, e.m_day);
        // Without this attribute the exception reads back with index -1, as one entered by hand.
        // The number is a position in the list of rules, so the rules must be written in their
        // stored order.
        if (e.m_ruleIndex >= 0)
            output.WriteIntAttribute("rule", e.m_ruleIndex);
        if (!e.m_nonWorking)
            WritePeriodAttributes(output, writtenPeriods(false, e.m_periods));
        output.EndEmptyElement();
    }

    for (const CalendarExceptionRule& r : m_rules) {
        output.BeginElement("exceptrule");
        // The check keeps the table index in range: type 6 reads slot 5, and a type outside the
        // range is written without the attribute. End mode, weekday and position are guarded in
        // the same way.
        if (r.m_type >= RULE_DAILY && r.m_type <= RULE_DAY_COUNT)
            output.WriteAttribute("type", kRuleTypeWords[r.m_type - 1]);
        WriteDateAttribute(output, "start", r.m_startYear, r.m_startMonth, r.m_startDay);
        WriteDateAttribute(output, "finish", r.m_finishYear, r.m_finishMonth, r.m_finishDay);
        output.WriteIntAttribute("freq", r.m_frequency);
        output.WriteIntAttribute("occurs", r.m_occurrences);
        if (r.m_endMode >= 0 && r.m_endMode < static_cast<int>(kEndWords.size()))
            output.WriteAttribute("ends", kEndWords[r.m_endMode]);
        if (r.m_weekday >= 0 && r.m_weekday < 7)
            output.WriteAttribute("dow", kDayWords[r.m_weekday]);
        output.WriteIntAttribute("dom", r.m_dayOfMonth);
        output.WriteIntAttribute("moy", r.m_monthOfYear);
        if (r.m_position >= 0 && r.m_position < static_cast<int>(kPositionWords.size()))
            output.WriteAttribute("pos", kPositionWords[r.m_position]);
        output.WriteIntAttribute("daymask", r.m_weekdayMask);
        if (!r.m_nonWorking)
            WritePeriodAttributes(output, writtenPeriods(false, r.m_periods));
        // A rule without skip dates is closed as an empty element. Otherwise the start tag has to
        // be closed before the "skip" children, and no attribute can follow after that.
        if (r.m_skipDates.empty()) {
            output.EndEmptyElement();
            continue;
        }
        output.CloseStartTag();
        for (std::uint32_t packed : r.m_skipDates) {
            int y = 0, m = 0, d = 0;
            UnpackSkipDate(packed, y, m, d);
            output.BeginElement("skip");
            WriteDateAttribute(output, "date", y, m, d);
            output.EndEmptyElement();
        }
        output.EndElement("exceptrule");
    }

    output.EndElement("calendar");
}

void CCalendar::OnBegin(CXMLInputStream& input)
{
    // Matched by the PopHandler in OnEndElement. This holds both for a calendar that is the root
    // handler of the parse and for one begun by the handler of a list.
    input.PushHandler(*this);
    // Must come before the attributes are read, or it would wipe them. What the file does not
    // mention keeps its standard value.
    ResetToStandard();
    input.GetStringAttribute("name", m_name);
    int value = 0;
    if (input.GetIntAttribute("uid", value))
        m_uid = value;
    // -1 stands for "no base calendar" in a base UID, so a calendar that bore it could not be
    // named as a base. It gets 1 instead, also when the file has no "uid".
    if (m_uid == -1)
        m_uid = 1;
    if (input.GetIntAttribute("baseuid", value))
        m_baseUid = value;
}

int CCalendar::OnStartElement(CXMLInputStream& input, std::string_view name)
{
    if (m_importState != 0) {
        ReadMSProjectXMLStart(input, name);
        return 0;
    }
    if (name == "normalhours")
        ReadPeriodAttributes(input, m_normalHours);
    else if (name == "dow")
        ReadWeekday(input);
    else if (name == "except")
        ReadException(input);
    else if (name == "exceptrule")
        ReadRule(input);
    else if (name == "skip")
        ReadSkipDate(input);
    else if (name == "calendar")
        OnBegin(input);
    return 0;
}

void CCalendar::OnCharacterData(CXMLInputStream& input, std::string_view text)
{
    if (m_importState != 0)
        CollectMSProjectText(input, text);
}

void CCalendar::OnEndElement(CXMLInputStream& input, std::string_view name)
{
    // In this state the handler is not popped here; the import code gets the end of each element,
    // "calendar" included.
    if (m_importState != 0) {
        ReadMSProjectXMLEnd(input, name);
        return;
    }
    // The other elements were read completely from their attributes at the start tag, so their
    // ends need no work.
    if (name == "calendar")
        input.PopHandler();
}

void CCalendar::ReadWeekday(CXMLInputStream& input)
{
    std::string word;
    if (!input.GetStringAttribute("day", word))
        return;
    int weekday = -1;
    // Case does not matter. An unknown word leaves -1, and the whole element is ignored.
    for (int w = 0; w < 7; ++w)
        if (EqualNoCase(word, kDayWords[w]))
            weekday = w;
    if (weekday < 0)
        return;
    bool working = false;
    // Without the attribute the day keeps the working state it had after the reset.
    if (input.GetBoolAttribute("working", working))
        SetWeekdayWorking(weekday, working);
    // Cleared first, so that no earlier hours remain beside those read now. An empty list makes a
    // working day use the normal hours.
    m_weekdayHours[weekday].clear();
    ReadPeriodAttributes(input, m_weekdayHours[weekday]);
}

void CCalendar::ReadException(CXMLInputStream& input)
{
    CalendarException e;
    if (!ReadDay(input, "date", e.m_year, e.m_month, e.m_day))
        return;
    // The day counts as non-working until at least one whole period is read. s1 at 08:00 with f1
    // at 12:00 gives the two values 480 and 720, which makes it a working day.
    e.m_nonWorking = true;
    e.m_ruleIndex = -1;
    if (ReadPeriodAttributes(input, e.m_periods) && e.m_periods.size() >= 2)
        e.m_nonWorking = false;
    int rule = 0;
    if (input.GetIntAttribute("rule", rule))
        e.m_ruleIndex = rule;
    InsertException(e);
}

void CCalendar::ReadRule(CXMLInputStream& input)
{
    CalendarExceptionRule r;
    if (!ReadDay(input, "start", r.m_startYear, r.m_startMonth, r.m_startDay))
        return;
    // The finish starts out equal to the start, so a rule whose "finish" is missing or unreadable
    // covers one day.
    r.m_finishYear = r.m_startYear;
    r.m_finishMonth = r.m_startMonth;
    r.m_finishDay = r.m_startDay;
    ReadDay(input, "finish", r.m_finishYear, r.m_finishMonth, r.m_finishDay);
    if (ReadPeriodAttributes(input, r.m_periods) && r.m_periods.size() >= 2)
        r.m_nonWorking = false;
    int value = 0;
    // Undoes the shift made when writing: "monthmd" is found at index 3 and becomes type 4.
    if (input.GetEnumAttribute("type", kRuleTypeWords, value))
        r.m_type = value + 1;
    input.GetEnumAttribute("dow", kDayWords, r.m_weekday);
    input.GetEnumAttribute("pos", kPositionWords, r.m_position);
    input.GetEnumAttribute("ends", kEndWords, r.m_endMode);
    input.GetIntAttribute("freq", r.m_frequency);
    input.GetIntAttribute("occurs", r.m_occurrences);
    input.GetIntAttribute("dom", r.m_dayOfMonth);
    input.GetIntAttribute("moy", r.m_monthOfYear);
    // Goes through an int because the field has 16 bits; the cast keeps the low 16 bits.
    if (input.GetIntAttribute("daymask", value))
        r.m_weekdayMask = static_cast<std::uint16_t>(value);
    AppendRule(r);
}

void CCalendar::ReadSkipDate(CXMLInputStream& input)
{
    int y = 0, m = 0, d = 0;
    // A skip date goes to the last rule in the list, so a "skip" that comes before the first rule
    // is dropped, as is one without a date.
    if (GetRuleCount() == 0 || !ReadDay(input, "date", y, m, d))
        return;
    AddSkipDate(GetRuleCount() - 1, y, m, d);
}
