/*
 * Keeps a calendar's repeating rules and turns them into dated exceptions. The editing methods
 * change only m_rules; m_exceptions follows when ExpandRules removes the generated entries and
 * walks the rules again. ExpandRule produces the dates of one rule by its type, and Occurrence
 * filters each date and sets it on the calendar. Generated exceptions carry the index of their
 * rule and entries made by hand carry -1, which tells the two apart. An index is a position in
 * m_rules, so deleting a rule shifts those behind it.
 */
#include "calendars/CalendarException.h"

#include "calendars/Calendar.h"
#include "platform/LogTarget.h"

#include <algorithm>
#include <tuple>

// Repeating rules of a calendar and their expansion into dated exceptions.

namespace {

const PeriodList kNoPeriods;

using DateTuple = std::tuple<int, int, int>;

// Leaves the three numbers untouched when the value cannot be split; AddRule and ModifyRule rely
// on this to keep what is already there.
bool SplitDay(const DateValue& value, int& year, int& month, int& day)
{
    DateParts p;
    if (!SplitDateValue(value, p))
        return false;
    year = p.year;
    month = p.month;
    day = p.day;
    return true;
}

// The day before an existing date.
DateTuple DayBefore(int year, int month, int day)
{
    int y = 0, m = 0, d = 0;
    CivilFromDays(DaysFromCivil(year, month, day) - 1, y, m, d);
    return {y, m, d};
}

// How far a series goes: a number of steps, or up to a last date (the first step is always made).
class SeriesLimit
{
public:
    static SeriesLimit Count(int occurrences) { return SeriesLimit(true, occurrences, {}); }
    static SeriesLimit Until(const DateTuple& finish) { return SeriesLimit(false, 0, finish); }

    // Whether the step on this date is made.
    bool Next(const DateTuple& date)
    {
        // Counts steps, not dates set: a step whose date Occurrence drops still uses one up. A
        // count of 3 returns true three times, a count of 0 not even once.
        if (m_counting)
            return m_remaining-- > 0;
        if (m_first) {
            m_first = false;
            return true;
        }
        return date <= m_finish;
    }

private:
    SeriesLimit(bool counting, int remaining, const DateTuple& finish)
        : m_counting(counting), m_remaining(remaining), m_finish(finish)
    {
    }
    bool m_counting;
    int m_remaining;
    DateTuple m_finish;
    bool m_first = true;
};

// The limit of a rule whose series without end stops at the given date.
SeriesLimit LimitOf(const CalendarExceptionRule& rule, const DateTuple& implicitFinish)
{
    if (rule.m_endMode == RULE_END_COUNT)
        return SeriesLimit::Count(rule.m_occurrences);
    if (rule.m_endMode == RULE_END_DATE)
        return SeriesLimit::Until({rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay});
    // An open series takes the caller's date, which keeps the loops in ExpandRule finite.
    return SeriesLimit::Until(implicitFinish);
}

// The year that series by months and years without end run to.
constexpr int kOpenSeriesLastYear = 2047;

} // namespace

// Appends a rule and returns its index. The periods alone decide whether it is working; a working
// rule with the normal hours needs ModifyRule, which takes that choice as an argument.
int CCalendar::AddRule(const std::string& text, int type, const DateValue& start, const DateValue& finish,
                       const PeriodList& periods, int occurrences, int endMode, int frequency, int weekday,
                       int dayOfMonth, int monthOfYear, int position, int weekdayMask)
{
    CalendarExceptionRule rule;
    rule.m_text = text;
    rule.m_type = type;
    SplitDay(start, rule.m_startYear, rule.m_startMonth, rule.m_startDay);
    // The start stands in first, so a finish that cannot be split leaves the series ending on its
    // start date.
    rule.m_finishYear = rule.m_startYear;
    rule.m_finishMonth = rule.m_startMonth;
    rule.m_finishDay = rule.m_startDay;
    SplitDay(finish, rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay);
    rule.m_periods = periods;
    rule.m_nonWorking = periods.empty();
    rule.m_occurrences = occurrences;
    rule.m_endMode = endMode;
    rule.m_frequency = frequency;
    rule.m_weekday = weekday;
    rule.m_dayOfMonth = dayOfMonth;
    rule.m_monthOfYear = monthOfYear;
    rule.m_position = position;
    rule.m_weekdayMask = static_cast<std::uint16_t>(weekdayMask);
    m_rules.push_back(std::move(rule));
    return static_cast<int>(m_rules.size()) - 1;
}

// Replaces the fields of an existing rule, but a date that cannot be split keeps its old value.
// Text and skip dates are dropped, so skips have to be added again afterwards.
void CCalendar::ModifyRule(int index, const DateValue& start, const DateValue& finish, const PeriodList& periods,
                           bool working, int type, int occurrences, int endMode, int frequency, int weekday,
                           int dayOfMonth, int monthOfYear, int position, int weekdayMask)
{
    if (index < 0 || index >= GetRuleCount())
        return;
    CalendarExceptionRule& rule = m_rules[index];
    rule.m_text.clear();
    rule.m_type = type;
    SplitDay(start, rule.m_startYear, rule.m_startMonth, rule.m_startDay);
    SplitDay(finish, rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay);
    rule.m_periods = periods;
    rule.m_nonWorking = !working;
    rule.m_occurrences = occurrences;
    rule.m_endMode = endMode;
    rule.m_frequency = frequency;
    rule.m_weekday = weekday;
    rule.m_dayOfMonth = dayOfMonth;
    rule.m_monthOfYear = monthOfYear;
    rule.m_position = position;
    rule.m_weekdayMask = static_cast<std::uint16_t>(weekdayMask);
    rule.m_skipDates.clear();
}

const CalendarExceptionRule* CCalendar::RuleAt(int index) const
{
    return index >= 0 && index < GetRuleCount() ? &m_rules[index] : nullptr;
}

// Returns the hours the rule gives. For a working rule without periods these are the normal hours,
// while fields.m_periods stays empty, so a caller can tell the two cases apart.
const PeriodList& CCalendar::GetRule(int index, CalendarExceptionRule& fields, bool& working) const
{
    const CalendarExceptionRule* rule = RuleAt(index);
    if (!rule) {
        fields = CalendarExceptionRule();
        fields.m_startYear = 0;
        working = false;
        return kNoPeriods;
    }
    fields = *rule;
    working = !rule->m_nonWorking;
    return rule->m_nonWorking || !rule->m_periods.empty() ? rule->m_periods : GetNormalHours();
}

const PeriodList& CCalendar::GetRulePeriods(int index) const
{
    const CalendarExceptionRule* rule = RuleAt(index);
    return rule ? rule->m_periods : kNoPeriods;
}

// Exceptions already expanded keep the old rule numbers until ExpandRules runs again.
void CCalendar::DeleteRule(int index)
{
    if (index >= 0 && index < GetRuleCount())
        m_rules.erase(m_rules.begin() + index);
}

// Makes the day before the given date the finish: with a start of 2024-03-01 and a given date of
// 2024-03-10 it becomes 2024-03-09. A rule starting on or after the given date has nothing left
// and is deleted.
void CCalendar::EndRuleBefore(int index, int year, int month, int day)
{
    if (index < 0 || index >= GetRuleCount())
        return;
    CalendarExceptionRule& rule = m_rules[index];
    if (std::make_tuple(rule.m_startYear, rule.m_startMonth, rule.m_startDay) >= std::make_tuple(year, month, day)) {
        DeleteRule(index);
        return;
    }
    rule.m_endMode = RULE_END_DATE;
    std::tie(rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay) = DayBefore(year, month, day);
}

// Cuts a rule in two and returns the index of the later part, which is appended at the end. A rule
// that does not start before the date is replaced by its copy, now starting on that date.
int CCalendar::SplitRule(int index, int year, int month, int day)
{
    if (index < 0 || index >= GetRuleCount())
        return -1;
    // Taken before any change, so the later part keeps the original end, periods and skip dates.
    CalendarExceptionRule copy = m_rules[index];
    CalendarExceptionRule& rule = m_rules[index];
    if (std::make_tuple(rule.m_startYear, rule.m_startMonth, rule.m_startDay) < std::make_tuple(year, month, day)) {
        rule.m_endMode = RULE_END_DATE;
        std::tie(rule.m_finishYear, rule.m_finishMonth, rule.m_finishDay) = DayBefore(year, month, day);
        int y = 0, m = 0, d = 0;
        // A count would start afresh in the later part, so it is turned into the date of the last
        // exception the rule has made. This needs an up-to-date expansion; without exceptions of
        // this rule the count stays.
        if (copy.m_endMode == RULE_END_COUNT && LastExceptionOfRule(index, y, m, d)) {
            copy.m_endMode = RULE_END_DATE;
            copy.m_finishYear = y;
            copy.m_finishMonth = m;
            copy.m_finishDay = d;
        }
    } else {
        DeleteRule(index);
    }
    copy.m_startYear = year;
    copy.m_startMonth = month;
    copy.m_startDay = day;
    m_rules.push_back(std::move(copy));
    return GetRuleCount() - 1;
}

void CCalendar::AddSkipDate(int index, int year, int month, int day)
{
    if (index < 0 || index >= GetRuleCount() || FindSkipDate(index, year, month, day) >= 0)
        return;
    m_rules[index].m_skipDates.push_back(PackSkipDate(year, month, day));
}

int CCalendar::FindSkipDate(int index, int year, int month, int day) const
{
    const CalendarExceptionRule* rule = RuleAt(index);
    if (!rule)
        return -1;
    auto it = std::find(rule->m_skipDates.begin(), rule->m_skipDates.end(), PackSkipDate(year, month, day));
    return it == rule->m_skipDates.end() ? -1 : static_cast<int>(it - rule->m_skipDates.begin());
}

// Searches from the back, so the entry found is the latest date as long as m_exceptions is in date
// order. The outputs stay untouched when the rule has no exceptions.
bool CCalendar::LastExceptionOfRule(int index, int& year, int& month, int& day) const
{
    for (auto it = m_exceptions.rbegin(); it != m_exceptions.rend(); ++it) {
        if (it->m_ruleIndex == index) {
            year = it->m_year;
            month = it->m_month;
            day = it->m_day;
            return true;
        }
    }
    return false;
}

void CCalendar::DeleteGeneratedExceptions()
{
    std::erase_if(m_exceptions, [](const CalendarException& e) { return e.m_ruleIndex >= 0; });
}

// Removes the old generated dates first, so that dates a rule no longer gives disappear. The date
// budget is shared by the calendar's rules: a long early rule can use it up for the later ones.
void CCalendar::ExpandRules()
{
    DeleteGeneratedExceptions();
    m_expandedRuleDates = 0;
    for (int i = 0; i < GetRuleCount(); ++i) {
        m_currentRuleIndex = i;
        const CalendarExceptionRule& rule = m_rules[i];
        if (!TV_CHECK(rule.m_type >= RULE_DAILY && rule.m_type <= RULE_DAY_COUNT))
            continue;
        // Such a series would never reach its end; the rule stays as it was read.
        if (rule.m_frequency <= 0 || (rule.m_type == RULE_WEEKLY && (rule.m_weekdayMask & 0x7F) == 0)) {
            tvplatform::LogLine(2, "Calendar \"" + GetName() + "\": repeating rule " + std::to_string(i + 1) +
                                       " never ends (frequency " + std::to_string(rule.m_frequency) +
                                       ", weekday mask " + std::to_string(rule.m_weekdayMask) +
                                       "); it is kept but not expanded.");
            continue;
        }
        ExpandRule(i);
    }
    m_currentRuleIndex = -1;
    // The counter goes on past the limit, so exactly 100000 dates give no message and one more
    // does.
    if (m_expandedRuleDates > kMaxExpandedRuleDates)
        tvplatform::LogLine(2, "Calendar \"" + GetName() + "\": its repeating rules give more than " +
                                   std::to_string(kMaxExpandedRuleDates) + " dates; the rest are left out.");
}

// Sets one date of a series or drops it. The order of the checks matters: a date that does not
// exist costs nothing, while a date in the skip list has already been counted against the budget.
void CCalendar::Occurrence(const CalendarExceptionRule& rule, const PeriodList& periods, int year, int month, int day)
{
    if (year > 9999 || WeekdayOfDate(year, month, day) < 0)
        return;   // day 31 of a short month, 29 February of a common year, beyond the dates
    if (++m_expandedRuleDates > kMaxExpandedRuleDates)
        return;
    if (std::find(rule.m_skipDates.begin(), rule.m_skipDates.end(), PackSkipDate(year, month, day)) !=
        rule.m_skipDates.end())
        return;
    // A non-working rule comes with an empty list too, so m_nonWorking has to tell a day off from
    // the normal hours.
    if (!rule.m_nonWorking && periods.empty())
        SetDayWorking(year, month, day, 1);   // working with the normal hours
    else
        SetDayHours(periods, year, month, day);
}

void CCalendar::ExpandRule(int ruleIndex)
{
    const CalendarExceptionRule rule = m_rules[ruleIndex];
    // A working rule without periods of its own gives the normal hours (an empty list here).
    const PeriodList periods = rule.m_nonWorking ? PeriodList() : rule.m_periods;
    const DateTuple start{rule.m_startYear, rule.m_startMonth, rule.m_startDay};
    // Open daily and weekly series run a year, both ends included: from 2024-05-06 to 2025-05-06.
    // The tuple is just compared, so it need not be an existing date.
    const DateTuple yearAfterStart{rule.m_startYear + 1, rule.m_startMonth, rule.m_startDay};
    const int freq = rule.m_frequency;
    int y = rule.m_startYear, m = rule.m_startMonth, d = rule.m_startDay;

    switch (rule.m_type) {
    case RULE_DAILY:
    case RULE_DAY_COUNT: {
        SeriesLimit limit = LimitOf(rule, yearAfterStart);
        while (limit.Next({y, m, d})) {
            Occurrence(rule, periods, y, m, d);
            AdvanceDate(y, m, d, freq, 0, 0);
        }
        break;
    }
    case RULE_YEARLY_DAY: {
        m = rule.m_monthOfYear;
        d = rule.m_dayOfMonth;
        // When this year's date lies before the start, the series begins a whole frequency later:
        // 1 March every 2 years from 2024-06-15 begins on 2026-03-01.
        if (DateTuple{y, m, d} < start)
            y += freq;
        SeriesLimit limit = LimitOf(rule, {kOpenSeriesLastYear, m, d});
        while (limit.Next({y, m, d})) {
            Occurrence(rule, periods, y, m, d);
            y += freq;
        }
        break;
    }
    case RULE_YEARLY_POSITION: {
        m = rule.m_monthOfYear;
        d = NthWeekdayOfMonth(rule.m_weekday, m, y, rule.m_position);
        if (DateTuple{y, m, d} < start)
            y += freq;
        for (int step = 0; step < rule.m_occurrences; ++step) {
            d = NthWeekdayOfMonth(rule.m_weekday, m, y, rule.m_position);
            Occurrence(rule, periods, y, m, d);
            y += freq;
        }
        break;
    }
    case RULE_MONTHLY_DAY: {
        d = rule.m_dayOfMonth;
        // Year and month are still those of the start, so comparing the day is enough. Day 5 every
        // 2 months from 2024-01-20 begins on 2024-03-05.
        if (d < rule.m_startDay)
            AdvanceDate(y, m, d, 0, freq, 0);
        SeriesLimit limit = LimitOf(rule, {kOpenSeriesLastYear, m, d});
        while (limit.Next({y, m, d})) {
            Occurrence(rule, periods, y, m, d);
            AdvanceDate(y, m, d, 0, freq, 0);
        }
        break;
    }
    case RULE_MONTHLY_POSITION: {
        d = NthWeekdayOfMonth(rule.m_weekday, m, y, rule.m_position);
        // For the first Monday of every month from 2024-01-10, 1 January is too early and the
        // series begins on 5 February.
        if (d < rule.m_startDay) {
            AdvanceDate(y, m, d, 0, freq, 0);
            d = NthWeekdayOfMonth(rule.m_weekday, m, y, rule.m_position);
        }
        SeriesLimit limit = LimitOf(rule, {kOpenSeriesLastYear, m, d});
        for (;;) {
            // The day differs from month to month, so it has to be worked out before the limit is
            // asked.
            d = NthWeekdayOfMonth(rule.m_weekday, m, y, rule.m_position);
            if (!limit.Next({y, m, d}))
                break;
            Occurrence(rule, periods, y, m, d);
            AdvanceDate(y, m, d, 0, freq, 0);
        }
        break;
    }
    case RULE_WEEKLY: {
        // Weeks begin on Sunday; with a frequency above 1 the weeks between are passed over.
        auto advance = [&] {
            NextDay(y, m, d);
            // From Wednesday 2024-01-03 with a frequency of 2, the walk goes on to Saturday the
            // 6th, reaches Sunday the 7th and jumps 7 days to Sunday the 14th.
            if (freq > 1 && WeekdayOfDate(y, m, d) == 0)
                AdvanceDate(y, m, d, (freq - 1) * 7, 0, 0);
        };
        auto inMask = [&] {
            const int weekday = WeekdayOfDate(y, m, d);
            return weekday >= 0 && ((rule.m_weekdayMask >> weekday) & 1) != 0;
        };
        // The count here means matching weekdays, not days walked, so SeriesLimit, which counts
        // steps, does not fit. The loop ends because ExpandRules has turned away masks without a
        // weekday.
        if (rule.m_endMode == RULE_END_COUNT) {
            for (int remaining = rule.m_occurrences; remaining > 0; advance()) {
                if (inMask()) {
                    Occurrence(rule, periods, y, m, d);
                    --remaining;
                }
            }
        } else {
            SeriesLimit limit = LimitOf(rule, yearAfterStart);
            for (; limit.Next({y, m, d}); advance())
                if (inMask())
                    Occurrence(rule, periods, y, m, d);
        }
        break;
    }
    default:
        break;
    }
}
