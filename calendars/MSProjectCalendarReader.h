#pragma once

#include "calendars/CalendarException.h"

#include <string>
#include <vector>

// What a calendar collects while it reads a Microsoft Project XML "Calendar" element
// (CalendarMSProjectRead.cpp): the text of the element being read, the current weekday or date
// range, and the values of the current exception. The calendar's import state holds the
// position in the element tree.
struct SMSProjectCalendarReader {
    std::string text;                 // the current element's text
    int skipDepth = 0;                // > 0 inside an element the position does not list
    int dayType = -1;                 // -1 none, 0 a date range, 1-7 Sunday to Saturday
    bool dayWorking = false;
    std::vector<std::string> times;   // from/to time texts in pairs
    std::string fromDate, toDate;
    // The current exception; the values it starts with.
    std::string name;
    int type = 1;
    bool byOccurrences = true;
    int occurrences = 1;
    int period = 1;
    int monthItem = 1;
    int monthPosition = 0;
    int monthDay = 1;
    int month = 0;
    int daysOfWeek = 0;
    // Dates set by day-type 0 ranges so far; hostile ranges are cut at a fixed number.
    int rangeDates = 0;

    void StartWeekDay();
    void StartException();
};

// Most dates a calendar's day-type 0 ranges set, and most occurrences of one rule, when read
// from a Microsoft Project file (the files written by Microsoft Project need far fewer).
constexpr int kMaxMSProjectCalendarDates = kMaxExpandedRuleDates;
