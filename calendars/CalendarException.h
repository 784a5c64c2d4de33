#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Working periods of one day in minutes since midnight (0-1440), read in start/finish pairs;
// every value is greater than the one before. An empty list means no working time.
using PeriodList = std::vector<std::uint16_t>;

// A dated override of a calendar's weekly pattern.
struct CalendarException {
    int m_year = 0;
    int m_month = 1;               // 1-12
    int m_day = 1;                 // 1-31
    bool m_nonWorking = true;      // the date has no working time
    PeriodList m_periods;          // empty on a working date: the normal hours apply
    int m_ruleIndex = -1;          // the rule that made it, -1 when entered by hand
};

// Types of repeating rules (the values stored in files).
enum CalendarRuleType : int {
    RULE_DAILY = 1,            // every frequency days
    RULE_YEARLY_DAY = 2,       // every frequency years on month of year / day of month
    RULE_YEARLY_POSITION = 3,  // every frequency years on the position-th weekday of a month
    RULE_MONTHLY_DAY = 4,      // every frequency months on day of month
    RULE_MONTHLY_POSITION = 5, // every frequency months on the position-th weekday
    RULE_WEEKLY = 6,           // the weekdays of the mask, every frequency weeks
    RULE_DAY_COUNT = 7,        // every frequency days
};

// Most dates the rules of one calendar expand to; the rest are cut with a log line (a file
// could otherwise ask for millions).
constexpr int kMaxExpandedRuleDates = 100000;

// How a series ends.
enum CalendarRuleEnd : int { RULE_END_NEVER = 0, RULE_END_COUNT = 1, RULE_END_DATE = 2 };

// A date in a rule's skip list: day in bits 0-4, month in bits 5-8, year from bit 9.
constexpr std::uint32_t PackSkipDate(int year, int month, int day)
{
    return static_cast<std::uint32_t>(day & 0x1F) | (static_cast<std::uint32_t>(month & 0xF) << 5) |
           (static_cast<std::uint32_t>(year) << 9);
}
constexpr void UnpackSkipDate(std::uint32_t packed, int& year, int& month, int& day)
{
    day = static_cast<int>(packed & 0x1F);
    month = static_cast<int>((packed >> 5) & 0xF);
    year = static_cast<int>(packed >> 9);
}

// A repeating exception: expanded into ordinary exceptions that carry the rule's index.
struct CalendarExceptionRule {
    std::string m_text;                 // a description; not stored in calendar files
    int m_type = RULE_DAILY;
    int m_startYear = 0, m_startMonth = 1, m_startDay = 1;
    int m_finishYear = 0, m_finishMonth = 1, m_finishDay = 1;   // used with RULE_END_DATE
    int m_occurrences = 1;              // used with RULE_END_COUNT
    int m_endMode = RULE_END_NEVER;
    int m_frequency = 1;                // every n days, weeks, months or years
    int m_weekday = 1;                  // 0 Sunday to 6 Saturday
    int m_dayOfMonth = 1;               // 1-31
    int m_monthOfYear = 1;              // 1-12
    int m_position = 0;                 // 0 first to 3 fourth, 4 last
    std::uint16_t m_weekdayMask = 0;    // bit 0 Sunday to bit 6 Saturday (weekly rules)
    bool m_nonWorking = true;
    PeriodList m_periods;
    std::vector<std::uint32_t> m_skipDates;   // PackSkipDate values, in the order added
};
