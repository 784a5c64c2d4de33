#pragma once

#include "calendars/CalendarException.h"
#include "values/ValueTypes.h"
#include "xml/XMLInput.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class CXMLOutputStream;
struct SMSProjectCalendarReader;

// Calendar arithmetic without a calendar. Months are 1-12, weekdays 0 Sunday to 6 Saturday.

// Days of a month; February has 29 in leap years.
int DaysInMonth(int month, int year);
// Moves a year/month/day triple on by one day, rolling the month and the year.
void NextDay(int& year, int& month, int& day);
// Adds days (one at a time, as NextDay), then months (keeping the day number even where the
// month is shorter), then years.
void AdvanceDate(int& year, int& month, int& day, int days, int months, int years);
// Day of the month of the position-th weekday (0 first to 3 fourth, 4 last) of a month.
int NthWeekdayOfMonth(int weekday, int month, int year, int position);
// Weekday of a date, or -1 for a date that does not exist.
int WeekdayOfDate(int year, int month, int day);
// "first" ... "last" for positions 0-4, "<<err>>" otherwise.
const char* PositionName(int position);
// Minutes since midnight of a date's time of day (0 with an assertion for a non-valid date).
int TimeToMinutes(const DateValue& time);
bool PeriodListsEqual(const PeriodList& a, const PeriodList& b);
// The day count (days since 1899-12-30) and time of day of a date value, rounded to the second
// as SplitDateValue rounds; the status is not looked at. False outside the valid range.
bool SplitDateToDayTime(const DateValue& value, std::int64_t& day, int& minute, int& second);
// The date value of a day count and a time of day (24:00 is 00:00 of the next day): the value
// MakeDateValue gives for that civil date and time, invalid outside years 100-9999.
DateValue DateOfDayTime(std::int64_t day, int minute, int second = 0);

// Built-in patterns of the constructor that takes a name, a UID and a pattern.
enum CalendarPattern : int { CALPATTERN_24_HOURS = 0, CALPATTERN_NIGHT_SHIFT = 1, CALPATTERN_STANDARD = 2 };

// Kinds of a date as the month grid of the calendar dialog colours them.
enum CalendarDayKind : int {
    DAYKIND_NONWORKING = 0,         // exception without work, or a weekday outside the mask
    DAYKIND_NORMAL = 1,             // working with the normal hours
    DAYKIND_OWN_HOURS = 2,          // exception with its own periods
    DAYKIND_WEEKDAY_HOURS = 3,      // the weekday's own periods
    DAYKIND_RULE_NONWORKING = 4,    // 4-6: as 0-2, for an exception made by a repeating rule
    DAYKIND_RULE_NORMAL = 5,
    DAYKIND_RULE_OWN_HOURS = 6,
};

// A working-time calendar: which minutes of each date are working time, and the arithmetic of
// durations over those minutes. Durations are PackedDurations whose amount is in minutes.
class CCalendar : public CXMLObject
{
public:
    CCalendar();
    CCalendar(const std::string& name, std::int32_t uid, int pattern);
    CCalendar(const CCalendar& other);
    ~CCalendar() override;

    virtual void CopyFrom(const CCalendar* source);
    virtual void Assign(const CCalendar& source);
    // Back to "Standard": 08:00-12:00 and 13:00-17:00, Monday to Friday, no exceptions or rules.
    virtual void ResetToStandard();
    virtual CCalendar& operator=(const CCalendar& source);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    std::int32_t GetUID() const { return m_uid; }
    void SetUID(std::int32_t uid) { m_uid = uid; }
    std::int32_t GetBaseUID() const { return m_baseUid; }
    void SetBaseUID(std::int32_t uid) { m_baseUid = uid; }
    const PeriodList& GetNormalHours() const { return m_normalHours; }
    void SetNormalHours(const PeriodList& periods) { m_normalHours = periods; }
    // 08:00-12:00 and 13:00-17:00 as the normal hours.
    void SetStandardHours();
    std::uint8_t GetWeekdayMask() const { return m_weekdayMask; }
    const PeriodList& GetWeekdayHours(int weekday) const;
    int GetImportState() const { return m_importState; }
    void SetImportState(int state) { m_importState = state; }

    // Working periods of a date; the list belongs to the calendar (or is the shared empty list).
    const PeriodList& GetDayPeriods(int year, int month, int day) const;
    int GetDayKind(int year, int month, int day) const;
    bool IsWeekdayWorking(int year, int month, int day) const;
    void SetWeekdayWorking(int weekday, bool working);
    void SetWeekdayHours(int weekday, const PeriodList& periods);
    // State 1: working with the normal hours; any other: non-working.
    void SetDayWorking(int year, int month, int day, int state);
    void SetDayHoursException(int year, int month, int day, const PeriodList& periods);
    void SetDayHours(const PeriodList& periods, int year, int month, int day);
    // Sets the periods on every date from the date of from to the date of to; false when to is
    // earlier than from.
    bool SetRangeHours(const DateValue& from, const DateValue& to, const PeriodList& periods);

    int GetExceptionCount() const { return static_cast<int>(m_exceptions.size()); }
    // The exception at a position of the date-sorted list; out of range: an empty date.
    DateValue GetException(int index, bool& working, const PeriodList*& periods) const;
    const std::vector<CalendarException>& GetExceptions() const { return m_exceptions; }
    // Inserts a record in date order, after any exception of the same date.
    void InsertException(const CalendarException& exception);

    // The date moved by the working time of the duration (backwards when the flag is set).
    DateValue AddWorkingMinutes(PackedDuration duration, const DateValue& date, bool backwards) const;
    // Working minutes between two date-times, with the unit code attached.
    PackedDuration WorkingMinutesBetween(const DateValue& from, const DateValue& to, int unit) const;
    void SnapBackToWorkEnd(PackedDuration duration, DateValue& date) const;
    void SnapForwardToWorkStart(PackedDuration duration, DateValue& date) const;
    // Start of the first and end of the last normal working period, as times of day on
    // 2000-01-01 (a day ending at midnight gives 00:00).
    DateValue GetDayStartTime() const;
    DateValue GetDayEndTime() const;
    float GetHoursPerWeek() const;
    float GetDaysPerMonth() const;
    bool IsRangeNonWorking(const DateValue& from, const DateValue& to) const;

    // Up to ten time-of-day values (start 1, finish 1, ...) to a period list; false leaves the
    // list as it was.
    static bool TimesToMinutePairs(int count, const DateValue* times, PeriodList& periods);
    // A period list to time-of-day values on 2000-01-01; slots beyond the list become empty.
    static bool MinutePairsToTimes(const PeriodList& periods, DateValue* times, int count);
    static int SumPeriodMinutes(const PeriodList& periods);
    static int WorkingMinutesAfter(int hour, int minute, const PeriodList& periods);
    static int TimeAtWorkingOffset(int offset, const PeriodList& periods);

    // Repeating rules (CalendarException.cpp).
    int AddRule(const std::string& text, int type, const DateValue& start, const DateValue& finish,
                const PeriodList& periods, int occurrences, int endMode, int frequency, int weekday,
                int dayOfMonth, int monthOfYear, int position, int weekdayMask);
    void ModifyRule(int index, const DateValue& start, const DateValue& finish, const PeriodList& periods,
                    bool working, int type, int occurrences, int endMode, int frequency, int weekday,
                    int dayOfMonth, int monthOfYear, int position, int weekdayMask);
    // The rule's fields and working flag, and its periods (the normal hours for a working rule
    // without periods of its own). Out of range: start year 0 (no date), the shared empty list.
    const PeriodList& GetRule(int index, CalendarExceptionRule& fields, bool& working) const;
    const PeriodList& GetRulePeriods(int index) const;
    int GetRuleCount() const { return static_cast<int>(m_rules.size()); }
    const CalendarExceptionRule* RuleAt(int index) const;
    // Appends a rule record as it stands (the file readers).
    void AppendRule(const CalendarExceptionRule& rule) { m_rules.push_back(rule); }
    void DeleteRule(int index);
    void EndRuleBefore(int index, int year, int month, int day);
    int SplitRule(int index, int year, int month, int day);
    void AddSkipDate(int index, int year, int month, int day);
    int FindSkipDate(int index, int year, int month, int day) const;
    bool LastExceptionOfRule(int index, int& year, int& month, int& day) const;
    void DeleteGeneratedExceptions();
    void ExpandRules();

    // The "calendar" element (CalendarXml.cpp). Reading resets the calendar first.
    void WriteXML(CXMLOutputStream& output) const;
    // "s1", "f1" ... "s5", "f5" for the pairs the list holds; 24:00 is written "00:00".
    static void WritePeriodAttributes(CXMLOutputStream& output, const PeriodList& periods);
    // The period attributes of the current element; false leaves the list as it was.
    static bool ReadPeriodAttributes(CXMLInputStream& input, PeriodList& periods);
    int OnStartElement(CXMLInputStream& input, std::string_view name) override;
    void OnBegin(CXMLInputStream& input) override;
    void OnCharacterData(CXMLInputStream& input, std::string_view text) override;
    void OnEndElement(CXMLInputStream& input, std::string_view name) override;

    // The working periods of a day count (days since 1899-12-30).
    const PeriodList& PeriodsOfDay(std::int64_t day) const;

    // Reading a Microsoft Project XML "Calendar" element (CalendarMSProjectRead.cpp): while the
    // import state is not 0, the calendar's XML events come here; the end of "Calendar" pops it.
    void ReadMSProjectXMLStart(CXMLInputStream& input, std::string_view name);
    void CollectMSProjectText(CXMLInputStream& input, std::string_view text);
    void ReadMSProjectXMLEnd(CXMLInputStream& input, std::string_view name);
    // A time of day "hh:mm:ss" (two digits each, seconds dropped) on 2000-01-01; false (time
    // untouched) for any other text.
    static bool ReadMSProjectTime(std::string_view text, DateValue& time);
    // The name of an exception without one: "Non-standard hours" with periods, else "Non-working".
    static const char* DefaultExceptionName(bool hasPeriods);

private:
    struct WeekPattern;
    struct WalkResult;

    void ClearLists();
    void ApplyPattern(int pattern);
    // The periods a date has without an exception.
    const PeriodList& WeekdayPattern(int weekday) const;
    const PeriodList& ExceptionPeriods(const CalendarException& exception) const;
    // Index of the first exception of a date, or -1.
    int FindException(int year, int month, int day) const;
    void RemoveExceptionsOf(int year, int month, int day);
    // Creates the date's exception or resets the one there (first of the date).
    CalendarException& ExceptionFor(int year, int month, int day);
    void ExpandRule(int ruleIndex);
    void ReadWeekday(CXMLInputStream& input);
    void ReadException(CXMLInputStream& input);
    void ReadRule(CXMLInputStream& input);
    void ReadSkipDate(CXMLInputStream& input);
    void Occurrence(const CalendarExceptionRule& rule, const PeriodList& periods, int year, int month, int day);

    WeekPattern MakeWeekPattern() const;
    // Walks forwards from a day while the offset is not smaller than the day's total.
    WalkResult WalkForward(std::int64_t day, std::int64_t offset) const;
    WalkResult WalkBackward(std::int64_t day, std::int64_t remainder) const;
    // Total working minutes of the days first <= d < end.
    std::int64_t SumWorkingMinutes(std::int64_t first, std::int64_t end) const;
    // First index of an exception on or after a day count, ignoring dates that do not exist.
    std::size_t FirstExceptionFrom(std::int64_t day) const;
    void LogNoWorkingTime() const;

    std::string m_name;
    PeriodList m_normalHours;
    std::vector<CalendarException> m_exceptions;   // sorted by date
    std::uint8_t m_weekdayMask = 62;
    std::array<PeriodList, 7> m_weekdayHours;      // Sunday first
    int m_importState = 0;
    std::int32_t m_uid = -1;
    std::int32_t m_baseUid = -1;
    std::vector<CalendarExceptionRule> m_rules;    // in the order of addition
    int m_currentRuleIndex = -1;                   // the rule being expanded, else -1
    int m_expandedRuleDates = 0;                   // dates the last expansion of the rules gave
    // What a Microsoft Project XML calendar being read has collected; null otherwise.
    std::unique_ptr<SMSProjectCalendarReader> m_msProjectReader;
    void ApplyMSProjectElement(SMSProjectCalendarReader& reader);
    void ApplyMSProjectWeekDay(SMSProjectCalendarReader& reader);
    void NormaliseMSProjectWeekdays();
    void ApplyMSProjectException(SMSProjectCalendarReader& reader);
    void FinishMSProjectCalendar(CXMLInputStream& input);
};
