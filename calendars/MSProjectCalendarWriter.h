#pragma once

#include "calendars/CalendarException.h"

class CCalendar;
class CXMLOutputStream;

// A calendar as one "Calendar" element of the exchange format of other planning programs:
// weekdays with their working times, the repeating rules as typed exceptions, then the
// exceptions entered by hand (CalendarMsProjectXml.cpp).
void WriteMSProjectXML(const CCalendar& calendar, CXMLOutputStream& output);
// "WorkingTimes" with one "WorkingTime" per period pair (at most five); 24:00 as "00:00:00".
void WriteMSProjectWorkingTimes(CXMLOutputStream& output, const PeriodList& periods);
