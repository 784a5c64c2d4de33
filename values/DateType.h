#pragma once

#include "values/ValueTypes.h"

#include <string>
#include <string_view>
#include <vector>

class IEditControl;
namespace tvplatform {
class IUiServices;
struct LocaleInfo;
}

// Date orders of the locale (LOCALE_IDATE).
enum DateOrder : int { DATE_ORDER_MDY = 0, DATE_ORDER_DMY = 1, DATE_ORDER_YMD = 2 };

// Numbered date formats: a field's display format is one of these codes.
constexpr int kDateFormatCount = 77;
// Formats the list offers (the last four are for files and exchanges).
constexpr int kListedDateFormatCount = 73;
constexpr int DATE_FORMAT_TIME = 24;        // the time alone, by the locale's clock
constexpr int DATE_FORMAT_ISO_DATE_TIME = 74; // "%Y-%m-%dT%H:%M:%S"

// Units of a timescale tier.
enum TimescaleUnit : int {
    TSU_MINUTE = 0, TSU_HOUR = 1, TSU_DAY = 2, TSU_WEEK = 3, TSU_MONTH = 4, TSU_QUARTER = 5,
    TSU_HALF_YEAR = 6, TSU_YEAR = 7,
};
constexpr int kTimescaleUnitCount = 8;

// Turns date values into text and text into date values by a locale: date order,
// separators, clock, leading zeros, day and month names, the text of "no date".
class CDateType
{
public:
    CDateType();
    virtual ~CDateType() = default;

    // The built-in defaults: month-day-year, "/", 12-hour clock, English names, "NA".
    void SetDefaults();
    // Defaults, then the values of the user's locale (CurrentLocale()).
    void LoadFromLocale();
    // Defaults, then the values of a chosen locale.
    void LoadFromLocale(const tvplatform::LocaleInfo& locale);

    // A value in a numbered format; an empty value gives noDateText, an invalid one "invalid";
    // an unknown code counts as 0.
    std::string FormatDateValue(int code, const DateValue& value) const;
    // Runs the %-directive format language over broken-down parts. With localeLeadingZeros the
    // day, month and hour follow the locale's leading-zero flags, else they take two digits.
    std::string FormatDateText(std::string_view format, const DateParts& parts, bool localeLeadingZeros) const;
    // Appends 31 January 2014 15:45 in each listed format 0 to 72.
    void ListDateFormats(std::vector<std::string>& list) const;

    // Reads a typed date (and time). Texts without a time take the time of defaultTime, and
    // fail when it is not valid. On failure value is empty and the result false.
    bool ParseDateValue(std::string_view text, DateValue& value, const DateValue& defaultTime) const;
    // Reads a time of day ("9", "9:30 PM", "21:30") as a time on day 0; false on failure
    // (value untouched).
    bool ParseTime(std::string_view text, DateValue& value) const;

    // The picture of a date-time picker: "MM/dd/yyyy h:mm tt" with the defaults.
    std::string GetDateTimeCtrlFormat() const;

    // "None", the counter forms, the sample date in each label format of the unit and, with
    // withExtras, the letter and day-number forms; the position is the label format number.
    void ListTickLabelFormats(int unit, std::vector<std::string>& list, bool withExtras) const;

    int showSeconds = 0;      // "%X" writes seconds too
    int dateOrder = DATE_ORDER_MDY;
    int use24Hour = 0;
    int hourLeadingZero = 0;
    std::string amText;       // at most 15 characters
    std::string pmText;
    int dayLeadingZero = 0;
    int monthLeadingZero = 0;
    std::string timeSeparator; // one character
    std::string dateSeparator; // one character
    int fourDigitYear = 0;
    std::string dayNames[7];           // Monday first, at most 15 characters
    std::string dayAbbreviations[7];   // at most 7 characters
    std::string monthNames[12];        // at most 15 characters
    std::string monthAbbreviations[12]; // at most 7 characters
    std::string noDateText;            // shown and typed for "no date"
    int firstDayOfWeek = 6;            // 0 Monday ... 6 Sunday

private:
    // Removes the AM or PM designator (mark 1 morning, 2 afternoon, 0 none) and trims.
    void SplitDesignator(char* text, std::size_t& length, int& mark) const;
};

// The format text of a numbered format in a date order (codes 0-35 depend on it).
const char* DateFormatString(int code, int dateOrder);

// Reads the ISO 8601 forms "YYYY[-MM[-DD[(T| )hh[:mm[:ss[.fff][Z|(+|-)hh:mm]]]]]]". The zone
// is read and not applied. A malformed text fails with value 1 January 1970 00:00; a well
// formed text naming an impossible date or time (30 February, hour 24) fails with an invalid
// value.
bool ParseIsoDateTime(std::string_view text, DateValue& value);

// Time of a dialog's text control: an empty text gives an empty value; otherwise the first
// 64 characters through CDateType::ParseTime.
bool GetTimeFromWindowText(const CDateType& dateType, DateValue& value, const IEditControl& window);
// Moves a time between a dialog's text control and a value. Saving reads the control and on
// failure shows "Invalid Time" and returns false; loading shows the value in format 24 (an
// empty value as an empty control).
bool DDX_Time(tvplatform::IUiServices& ui, const CDateType& dateType, IEditControl& control, DateValue& value, bool saveAndValidate);

// Julian day number of a Gregorian date; 5-14 October 1582 count as 15 October 1582.
long JulianDayNumber(int year, int month, int day);
// ISO 8601 week date: week-numbering year, week 1-53 and weekday Monday 1 to Sunday 7.
void IsoWeekDate(int day, int month, int year, int& isoYear, int& week, int& weekday);

// Aligns a valid date to the start of its timescale unit and moves it by count units (back
// for a negative count). A non-valid date is reported and gives an invalid result.
void StepDateByTimescaleUnit(const DateValue& date, DateValue& result, int count, int unit);

// Label of one timescale unit: 0 nothing, 1 the number, 2 letter and number ("W5"), 3 name
// and number ("Week 5"), 4 and up the date in TickLabelFormat(labelFormat - 4, ...).
void FormatTimescaleLabel(int unit, const CDateType& dateType, std::string& text, const DateValue& date,
                          int number, int labelFormat);
// The labels of a first and a last unit joined by " - ", or one label when they are the same.
void FormatTimescaleLabelRange(const CDateType& dateType, std::string& text, int unit, int labelFormat,
                               const DateValue& firstDate, int firstNumber, const DateValue& lastDate,
                               int lastNumber);
// "Minute", "Hour", ... or with letter set "M", "H", ...
const char* TimescaleUnitName(int unit, bool letter);
// The date format of a label format index of a unit (extras: month 10, day 18-21).
const char* TickLabelFormat(int index, int unit, int dateOrder);
