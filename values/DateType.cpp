/*
 * Converts dates and times between DateValue and text, and works out the steps and labels of a
 * timescale. Formats are strings in a small percent language, taken from tables by code, unit and
 * date order; AppendDateText carries them out with the names, separators and switches of a
 * CDateType. Reading a date tries the ISO form first, and only then takes the text apart by
 * designator, weekday names, tokens and date order. SetDefaults or LoadFromLocale fills the
 * settings that both directions share, so a text written under one set may not read back under
 * another.
 */
#include "values/DateType.h"

#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <cmath>
#include <cstring>
#include <ctime>

namespace {

// ---------------------------------------------------------------------------------------------
// Format tables

// Codes 0-35, one column per date order (month-day-year, day-month-year, year-month-day).
const char* const kOrderedFormats[36][3] = {
    {"%m%-%d%-%Y", "%d%-%m%-%Y", "%Y%-%m%-%d"},
    {"%m%-%d%-%y", "%d%-%m%-%y", "%y%-%m%-%d"},
    {"%m%-%d%-%C %X", "%d%-%m%-%C %X", "%C%-%m%-%d %X"},
    {"%B %d, %Y", "%d %B %Y", "%Y %B %d"},
    {"%B %d, %Y %X", "%d %B %Y %X", "%Y %B %d %X"},
    {"%b %d", "%d %b", "%b %d"},
    {"%b %d %X", "%d %b %X", "%b %d %X"},
    {"%b %d, %C", "%d %b %C", "%b %d %C"},
    {"%B %d", "%d %B", "%B %d"},
    {"%b-%d-%C", "%d-%b-%C", "%C-%b-%d"},
    {"%b-%d-%C %X", "%d-%b-%C %X", "%C-%b-%d %X"},
    {"%a %m%-%d%-%C", "%a %d%-%m%-%C", "%a %C%-%m%-%d"},
    {"%a %m%-%d%-%C %X", "%a %d%-%m%-%C %X", "%a %C%-%m%-%d %X"},
    {"%a %b %d, %C", "%a %d %b %C", "%a %C %b %d"},
    {"%a %d %b", "%a %d %b", "%a %b %d"},
    {"%b-%d-%C", "%d-%b-%C", "%C-%b-%d"},
    {"%a %b-%d-%C %X", "%a %d-%b-%C %X", "%a %C-%b-%d %X"},
    {"%a %m%-%d", "%a %d%-%m", "%a %m%-%d"},
    {"%a %d", "%a %d", "%a %d"},
    {"%a %X", "%a %X", "%a %X"},
    {"%b %C", "%b %C", "%b %C"},
    {"%m%-%C", "%m%-%C", "%C%-%m"},
    {"%m%-%d", "%d%-%m", "%m%-%d"},
    {"%d", "%d", "%d"},
    {"%X", "%X", "%X"},
    {"%B", "%B", "%B"},
    {"%b", "%b", "%b"},
    {"%B %Y", "%B %Y", "%Y %B"},
    {"%a %B %d, %Y", "%a %d %B %Y", "%a %Y %B %d"},
    {"%B %y", "%B %y", "%y %B"},
    {"%Y", "%Y", "%Y"},
    {"%y", "%y", "%y"},
    {"Q%Q %Y", "Q%Q %Y", "Q%Q %Y"},
    {"Q%Q %y", "Q%Q %y", "Q%Q %y"},
    {"%w%-W%u", "%w%-W%u", "%w%-W%u"},
    {"%w%-W%u%-%C %X", "%w%-W%u%-%C %X", "%w%-W%u%-%C %X"},
};

// Codes 36-76, the same in every date order; 73 is never used (it formats as code 0).
const char* const kFixedFormats[41] = {
    "%Y-%m-%d %H:%M", "%Y-%m-%dT%H:%M", "%Y-%m-%d", "%Y-%m", "%y-%m-%d", "%y-%m",     // 36-41
    "%Y%m%d %H%M", "%Y%m%dT%H%M", "%Y%m%d", "%Y%m", "%y%m%d", "%y%m",                 // 42-47
    "%Y-%j %H:%M", "%Y-%jT%H:%M", "%Y-%j", "%y-%j %H:%M", "%y-%jT%H:%M", "%y-%j",     // 48-53
    "%Y%j %H%M", "%Y%jT%H%M", "%Y%j", "%y%j %H%M", "%y%jT%H%M", "%y%j",               // 54-59
    "%H:%M",                                                                          // 60
    "%G-W%V-%v %H:%M", "%G-W%V-%vT%H:%M", "%G-W%V-%v",                                // 61-63
    "%g-W%V-%v %H:%M", "%g-W%V-%vT%H:%M", "%g-W%V-%v",                                // 64-66
    "%GW%V%v %H%M", "%GW%V%vT%H%M", "%GW%V%v",                                        // 67-69
    "%gW%V%v %H%M", "%gW%V%vT%H%M", "%gW%V%v",                                        // 70-72
    nullptr,                                                                          // 73
    "%Y-%m-%dT%H:%M:%S", "%H:%M:%S", "%Y-%m-%d %H:%M:%S",                             // 74-76
};

// Label formats of the timescale units, index 0 upward; one list per date order.
const char* const kMinuteLabels[] = {"%X", "%M"};
// The place in a list is the label format minus 4, so reordering changes what a given label format
// shows. A new entry also needs the sizes in TickLabelFormat and ListTickLabelFormats raised.
const char* const kHourLabels[3][22] = {
    {"%X", "%H", "%a %X", "%a %H", "%m%-%d%-%Y %X", "%m%-%d%-%y %X", "%B %d %Y %X", "%b %d %X",
     "%b %d %C %X", "%B %d %X", "%b-%d-%C %X", "%a %m%-%d%-%C %X", "%a %b %d %C %X", "%a %b %d %X",
     "%a %b-%d-%C %X", "%a %m%-%d %X", "%a %d %X", "%m%-%d %X", "%a %B %d %Y %X", "%Y-%m-%d %H:%M",
     "%w%-W%u %X", "%w%-W%u%-%C %X"},
    {"%X", "%H", "%a %X", "%a %H", "%d%-%m%-%Y %X", "%d%-%m%-%y %X", "%d %B %Y %X", "%d %b %X",
     "%d %b %C %X", "%d %B %X", "%b-%d-%C %X", "%a %d%-%m%-%C %X", "%a %d %b %C %X", "%a %d %b %X",
     "%a %d-%b-%C %X", "%a %d%-%m %X", "%a %d %X", "%d%-%m %X", "%a %d %B %Y %X", "%Y-%m-%d %H:%M",
     "%w%-W%u %X", "%w%-W%u%-%C %X"},
    {"%X", "%H", "%a %X", "%a %H", "%Y%-%m%-%d %X", "%y%-%m%-%d %X", "%Y %B %d %X", "%b %d %X",
     "%C %b %d %X", "%B %d %X", "%b-%d-%C %X", "%a %C%-%m%-%d %X", "%a %C %b %d %X", "%a %b %d %X",
     "%a %d-%b-%C %X", "%a %m%-%d %X", "%a %d %X", "%m%-%d %X", "%a %Y %B %d %X", "%Y-%m-%d %H:%M",
     "%w%-W%u %X", "%w%-W%u%-%C %X"},
};
const char* const kDayLabels[3][18] = {
    {"%m%-%d%-%Y", "%m%-%d%-%y", "%B %d %Y", "%b %d", "%b %d %C", "%B %d", "%b-%d-%C", "%a %m%-%d%-%C",
     "%a %b %d %C", "%a %b %d", "%a %b-%d-%C", "%a %m%-%d", "%a %d", "%m%-%d", "%a %B %d %Y", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
    {"%d%-%m%-%Y", "%d%-%m%-%y", "%d %B %Y", "%d %b", "%d %b %C", "%d %B", "%b-%d-%C", "%a %d%-%m%-%C",
     "%a %d %b %C", "%a %d %b", "%a %d-%b-%C", "%a %d%-%m", "%a %d", "%d%-%m", "%a %d %B %Y", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
    {"%Y%-%m%-%d", "%y%-%m%-%d", "%Y %B %d", "%b %d", "%C %b %d", "%B %d", "%d-%b-%C", "%a %C%-%m%-%d",
     "%a %C %m %d", "%a %d %b", "%a %d-%b-%C", "%a %m%-%d", "%a %d", "%m%-%d", "%a %Y %B %d", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
};
// Close to the day lists but not equal: index 6 in day-month-year order and index 9 in
// year-month-day order differ, so one table cannot simply serve for both.
const char* const kWeekLabels[3][18] = {
    {"%m%-%d%-%Y", "%m%-%d%-%y", "%B %d %Y", "%b %d", "%b %d %C", "%B %d", "%b-%d-%C", "%a %m%-%d%-%C",
     "%a %b %d %C", "%a %b %d", "%a %b-%d-%C", "%a %m%-%d", "%a %d", "%m%-%d", "%a %B %d %Y", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
    {"%d%-%m%-%Y", "%d%-%m%-%y", "%d %B %Y", "%d %b", "%d %b %C", "%d %B", "%d-%b-%C", "%a %d%-%m%-%C",
     "%a %d %b %C", "%a %d %b", "%a %d-%b-%C", "%a %d%-%m", "%a %d", "%d%-%m", "%a %d %B %Y", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
    {"%Y%-%m%-%d", "%y%-%m%-%d", "%Y %B %d", "%b %d", "%C %b %d", "%B %d", "%d-%b-%C", "%a %C%-%m%-%d",
     "%a %C %m %d", "%a %b %d", "%a %d-%b-%C", "%a %m%-%d", "%a %d", "%m%-%d", "%a %Y %B %d", "%Y-%m-%d",
     "%w%-W%u", "%w%-W%u%-%C"},
};
const char* const kMonthLabels[3][10] = {
    {"%B", "%B %y", "%B %Y", "%b", "%b %y", "%b %Y", "%m", "%m%-%y", "%m%-%Y", "%Y-%m"},
    {"%B", "%B %y", "%B %Y", "%b", "%b %y", "%b %Y", "%m", "%m%-%y", "%m%-%Y", "%Y-%m"},
    {"%B", "%y %B", "%Y %B", "%b", "%y %b", "%Y %b", "%m", "%y%-%m", "%Y%-%m", "%Y-%m"},
};
const char* const kQuarterLabels[] = {
    "%q Quarter", "%q Quarter %y", "%q Quarter %Y", "Qtr %Q", "Qtr %Q, %y", "Qtr %Q, %Y", "Q%Q",
    "Q%Q %y", "Q%Q %Y", "%QQ", "%QQ%y", "%QQ%Y", "%QQ%-%y", "%QQ%-%Y"};
const char* const kHalfYearLabels[] = {
    "%l Half", "%l Half %y", "%l Half %Y", "Half %L", "Half %L, %y", "Half %L, %Y", "H%L",
    "H%L %y", "H%L %Y", "%LH", "%LH%y", "%LH%Y", "%LH%-%y", "%LH%-%Y"};
const char* const kYearLabels[] = {"%Y", "%y"};

const char* const kUnitNames[kTimescaleUnitCount] = {"Minute", "Hour", "Day", "Week", "Month", "Quarter", "Half", "Year"};
// Not unique: minute and month share "M", hour and half-year share "H". A label made from the
// letter does not tell these apart.
const char* const kUnitLetters[kTimescaleUnitCount] = {"M", "H", "D", "W", "M", "Q", "H", "Y"};

// Monday comes first, while DateParts counts weekdays from Sunday as 1; AppendDateText converts
// between the two.
const char* const kDefaultDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
const char* const kDefaultDayAbbreviations[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
const char* const kDefaultMonthNames[12] = {"January", "February", "March", "April", "May", "June",
                                            "July", "August", "September", "October", "November", "December"};
const char* const kDefaultMonthAbbreviations[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                    "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Longest output of one format, in characters.
constexpr std::size_t kMaxFormatOutput = 128;
// Longest text the date parser reads, in bytes (a longer one is no date and is refused).
constexpr std::size_t kMaxParseText = 512;
// Tokens the date parser looks at; the rest of the text is ignored.
constexpr int kMaxTokens = 10;

// ---------------------------------------------------------------------------------------------
// Characters

// Letters start tokens; digits, ASCII punctuation, white space, symbols and malformed bytes
// do not.
bool IsLetter(char32_t c)
{
    if (c < 0x80)
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    if (c < 0xC0)
        return c == 0xAA || c == 0xB5 || c == 0xBA;
    if (c == 0xD7 || c == 0xF7 || c == 0xFFFD)
        return false;
    // General punctuation, CJK punctuation, the full-width forms up to U+FF20 (signs and digits)
    // and the CJK compatibility forms.
    if ((c >= 0x2000 && c <= 0x206F) || (c >= 0x3000 && c <= 0x303F) || (c >= 0xFF00 && c <= 0xFF20) ||
        (c >= 0xFE30 && c <= 0xFE4F))
        return false;
    // Everything else counts as a letter, so month names in scripts such as Cyrillic or Hangul
    // form tokens too.
    return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string FirstCharacter(const std::string& text) { return Utf8Left(text, 1); }


// ---------------------------------------------------------------------------------------------
// Numbers

void AppendNumber(std::string& out, long value, int width)
{
    // Digits are collected from the last to the first and written out backwards. The width is a
    // minimum that leaves the sign out: -5 at width 2 gives "-05", and 2014 at width 2 stays 2014.
    char digits[24];
    int n = 0;
    const bool negative = value < 0;
    unsigned long v = negative ? 0UL - static_cast<unsigned long>(value) : static_cast<unsigned long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    if (negative)
        out += '-';
    for (int i = n; i < width; ++i)
        out += '0';
    while (n > 0)
        out += digits[--n];
}

int ClampOrder(int dateOrder) { return dateOrder >= 0 && dateOrder <= 2 ? dateOrder : 0; }

// ---------------------------------------------------------------------------------------------
// The format language

void AppendDateText(std::string& out, const CDateType& dt, std::string_view format, const DateParts& parts,
                    bool localeLeadingZeros)
{
    // The C library's convention: weekday 0 Sunday, day of year from 0.
    const int wday = parts.weekday - 1;
    const int yday = parts.dayOfYear - 1;
    // Turns the Sunday-based weekday into the Monday-based index of the name arrays: Sunday 0
    // becomes 6, Monday 1 becomes 0.
    const int mondayFirst = (wday + 6) % 7;
    const int monthIndex = parts.month >= 1 && parts.month <= 12 ? parts.month - 1 : 0;
    const int dayIndex = mondayFirst >= 0 && mondayFirst < 7 ? mondayFirst : 0;
    bool isoKnown = false;
    int isoYear = 0, isoWeek = 0, isoWeekday = 0;
    // The ISO week date is worked out at most once per call, and only if the format holds one of
    // %G, %g, %V or %v.
    auto iso = [&]() {
        if (!isoKnown) {
            IsoWeekDate(parts.day, parts.month, parts.year, isoYear, isoWeek, isoWeekday);
            isoKnown = true;
        }
    };
    // A single digit goes out without its zero only when the caller allows it and the setting is
    // off. Day 5 with dayLeadingZero 0 gives "5" where localeLeadingZeros is true, and "05" where
    // it is false.
    auto leadingZero = [&](int value, int flag) { AppendNumber(out, value, localeLeadingZeros && flag == 0 ? 1 : 2); };
    auto twelveHour = [](int hour) { return hour % 12 == 0 ? 12 : hour % 12; };
    // The string may already hold text from the caller; the length limit at the end applies only
    // to what is added from here.
    const std::size_t start = out.size();

    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (c != '%') {
            out += c;
            continue;
        }
        if (++i >= format.size()) {
            TV_CHECK(!"format ends after %");
            break;
        }
        switch (format[i]) {
        case '%': out += '%'; break;
        case '-': out += dt.dateSeparator; break;
        case ':': out += dt.timeSeparator; break;
        case 'A': out += dt.dayNames[dayIndex]; break;
        case 'a': out += dt.dayAbbreviations[dayIndex]; break;
        case 'e': out += FirstCharacter(dt.dayNames[dayIndex]); break;
        case 'B': out += dt.monthNames[monthIndex]; break;
        case 'b': out += dt.monthAbbreviations[monthIndex]; break;
        case 'f': out += FirstCharacter(dt.monthNames[monthIndex]); break;
        case 'Y': AppendNumber(out, parts.year, 4); break;
        case 'y': AppendNumber(out, parts.year % 100, 2); break;
        case 'C':
            if (dt.fourDigitYear)
                AppendNumber(out, parts.year, 4);
            else
                AppendNumber(out, parts.year % 100, 2);
            break;
        case 'm': leadingZero(parts.month, dt.monthLeadingZero); break;
        case 'd': leadingZero(parts.day, dt.dayLeadingZero); break;
        case 'H': leadingZero(parts.hour, dt.hourLeadingZero); break;
        case 'I': leadingZero(twelveHour(parts.hour), dt.hourLeadingZero); break;
        case 'M': AppendNumber(out, parts.minute, 2); break;
        case 'S': AppendNumber(out, parts.second, 2); break;
        case 'p': out += parts.hour < 12 ? dt.amText : dt.pmText; break;
        // The whole time of day by the settings: 15:45 becomes "3:45 PM" with the defaults. A
        // locale without designators gets no trailing space either.
        case 'X': {
            leadingZero(dt.use24Hour ? parts.hour : twelveHour(parts.hour), dt.hourLeadingZero);
            out += dt.timeSeparator;
            AppendNumber(out, parts.minute, 2);
            if (dt.showSeconds) {
                out += dt.timeSeparator;
                AppendNumber(out, parts.second, 2);
            }
            if (!dt.use24Hour) {
                const std::string& designator = parts.hour < 12 ? dt.amText : dt.pmText;
                if (!designator.empty()) {
                    out += ' ';
                    out += designator;
                }
            }
            break;
        }
        case 'j': AppendNumber(out, parts.dayOfYear, 3); break;
        case 'w': AppendNumber(out, wday, 1); break;
        case 'U': AppendNumber(out, yday / 7 + (yday % 7 > wday ? 1 : 0), 2); break;
        // Weeks run from Sunday to Saturday and week 1 is the one holding 1 January. In a year
        // that starts on a Monday, 6 January (yday 5, wday 6) gives 0 + 0 + 1 = 1 and 7 January
        // (yday 6, wday 0) gives 0 + 1 + 1 = 2.
        case 'u': AppendNumber(out, yday / 7 + (yday % 7 > wday ? 1 : 0) + 1, 2); break;
        case 'W': AppendNumber(out, yday / 7 + (yday % 7 > mondayFirst ? 1 : 0), 2); break;
        case 'Q': AppendNumber(out, (parts.month - 1) / 3 + 1, 1); break;
        case 'q': {
            const int quarter = (parts.month - 1) / 3 + 1;
            AppendNumber(out, quarter, 1);
            out += OrdinalSuffix(quarter);
            break;
        }
        case 'L': AppendNumber(out, parts.month <= 6 ? 1 : 2, 1); break;
        case 'l': {
            const int half = parts.month <= 6 ? 1 : 2;
            AppendNumber(out, half, 1);
            out += OrdinalSuffix(half);
            break;
        }
        // The ISO week has to go with isoYear, not the calendar year: around New Year the two can
        // differ by one.
        case 'G': iso(); AppendNumber(out, isoYear, 4); break;
        case 'g': iso(); AppendNumber(out, isoYear % 100, 2); break;
        case 'V': iso(); AppendNumber(out, isoWeek, 2); break;
        case 'v': iso(); AppendNumber(out, isoWeekday, 1); break;
        default:
            TV_CHECK(!"unknown date format directive");
            out += format[i];
            break;
        }
    }

    // Every format of the program stays far below the limit; a longer output is cut.
    std::string_view written(out.data() + start, out.size() - start);
    // size() counts bytes and Utf8Left characters, so a text of more than 128 bytes can still be
    // short enough; only when the cut copy is really shorter is the output replaced.
    if (written.size() > kMaxFormatOutput) {
        std::string cut = Utf8Left(std::string(written), kMaxFormatOutput);
        if (!TV_CHECK(cut.size() == written.size()))
            out.replace(start, std::string::npos, cut);
    }
}

// ---------------------------------------------------------------------------------------------
// Parsing helpers

// A well-formed ISO text and its parts.
struct IsoParts {
    // The starting values complete a shortened text: "2014" alone means 1 January 2014 at 00:00.
    int year = 0, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& value)
{
    // Needs pos at or before the end, as the unsigned difference would wrap; ScanIsoText tests for
    // the end before it steps over a separator. Position and value change only when all the digits
    // are there.
    if (text.size() - pos < static_cast<std::size_t>(count))
        return false;
    int v = 0;
    for (int i = 0; i < count; ++i) {
        const char c = text[pos + i];
        if (!IsDigit(c))
            return false;
        v = v * 10 + (c - '0');
    }
    pos += count;
    value = v;
    return true;
}

// Reads "YYYY[-MM[-DD[(T| )hh[:mm[:ss[.f+][Z|(+|-)hh:mm]]]]]]"; false when the text is not of
// that form.
bool ScanIsoText(std::string_view text, IsoParts& parts)
{
    std::size_t pos = 0;
    if (!ReadDigits(text, pos, 4, parts.year))
        return false;
    // The text may end after each complete part from here on. A text such as "20140131" fails at
    // the next step, since a hyphen must follow the year.
    if (pos == text.size())
        return true;
    if (text[pos++] != '-' || !ReadDigits(text, pos, 2, parts.month) || parts.month < 1 || parts.month > 12)
        return false;
    if (pos == text.size())
        return true;
    if (text[pos++] != '-' || !ReadDigits(text, pos, 2, parts.day) || parts.day < 1 || parts.day > 31)
        return false;
    if (pos == text.size())
        return true;
    // Hour, minute and second are not range-checked here; the callers learn from the value
    // MakeDateValue builds whether the time exists.
    if ((text[pos] != 'T' && text[pos] != ' ') || !ReadDigits(text, ++pos, 2, parts.hour))
        return false;
    if (pos == text.size())
        return true;
    if (text[pos++] != ':' || !ReadDigits(text, pos, 2, parts.minute))
        return false;
    if (pos == text.size())
        return true;
    if (text[pos++] != ':' || !ReadDigits(text, pos, 2, parts.second))
        return false;
    if (pos < text.size() && text[pos] == '.') {
        const std::size_t first = ++pos;
        while (pos < text.size() && IsDigit(text[pos]))
            ++pos;
        if (pos == first)
            return false;
    }
    if (pos == text.size())
        return true;
    // The zone is checked for form only, and the time stays as written: "15:45:00+02:00" is read
    // as 15:45.
    if (text[pos] == 'Z') {
        ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
        int zoneHour = 0, zoneMinute = 0;
        if (!ReadDigits(text, ++pos, 2, zoneHour) || pos >= text.size() || text[pos++] != ':' ||
            !ReadDigits(text, pos, 2, zoneMinute))
            return false;
    } else {
        return false;
    }
    return pos == text.size();
}

// Designator stripped of punctuation and white space and upper-cased ("p.m." -> "PM"). Only
// ASCII letters change case, so that positions found in the upper-cased text hold in the text.
std::string LooseDesignator(const std::string& designator)
{
    std::string loose = designator;
    RemovePunctuationAndSpaces(loose);
    for (char& c : loose)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 0x20);
    return loose;
}

void EraseBytes(char* text, std::size_t& length, std::size_t pos, std::size_t count)
{
    std::memmove(text + pos, text + pos + count, length - pos - count);
    length -= count;
}

enum DayHalf { NO_MARK = 0, MORNING_MARK = 1, AFTERNOON_MARK = 2 };

// Today's year, month and day by the local clock; 1999-01-01 when the clock cannot be read.
void CurrentDate(int& year, int& month, int& day)
{
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || localtime_r(&now, &local) == nullptr) {
        year = 1999;
        month = 1;
        day = 1;
        return;
    }
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

CDateType::CDateType()
{
    noDateText = "NA";
    SetDefaults();
}

void CDateType::SetDefaults()
{
    showSeconds = 0;
    dateOrder = DATE_ORDER_MDY;
    use24Hour = 0;
    hourLeadingZero = 0;
    amText = "AM";
    pmText = "PM";
    dayLeadingZero = 0;
    monthLeadingZero = 0;
    timeSeparator = ":";
    dateSeparator = "/";
    fourDigitYear = 0;
    for (int i = 0; i < 7; ++i) {
        dayNames[i] = kDefaultDayNames[i];
        dayAbbreviations[i] = kDefaultDayAbbreviations[i];
    }
    for (int i = 0; i < 12; ++i) {
        monthNames[i] = kDefaultMonthNames[i];
        monthAbbreviations[i] = kDefaultMonthAbbreviations[i];
    }
    noDateText = "NA";
    firstDayOfWeek = 6;
}

void CDateType::LoadFromLocale() { LoadFromLocale(tvplatform::CurrentLocale()); }

void CDateType::LoadFromLocale(const tvplatform::LocaleInfo& locale)
{
    // The defaults come first because an empty locale text leaves its member alone, and a reload
    // must not keep a name from the locale before.
    SetDefaults();
    // ParseDateValue reads this same text back as an empty date, so a text written under one
    // language is not recognised under another with a different word.
    switch (locale.primaryLanguage) {
    case 7: noDateText = "NV"; break;
    case 12: noDateText = "NC"; break;
    case 17: noDateText = "N/A"; break;
    case 18: noDateText = "미정"; break;
    case 20: noDateText = "-"; break;
    default: noDateText = "NA"; break;
    }
    // A text the locale leaves empty keeps its default, except the designators, which a
    // 24-hour locale leaves empty on purpose.
    auto take = [](std::string& member, const std::string& value, std::size_t maxChars) {
        if (!value.empty())
            member = Utf8Left(value, maxChars);
    };
    dateOrder = ClampOrder(locale.dateOrder);
    use24Hour = locale.time24 ? 1 : 0;
    hourLeadingZero = locale.timeLeadingZero ? 1 : 0;
    // Empty designators have a meaning further on: %X then writes the time without one, and
    // SplitDesignator does not search for them.
    amText = Utf8Left(locale.am, 15);
    pmText = Utf8Left(locale.pm, 15);
    dayLeadingZero = locale.dayLeadingZero ? 1 : 0;
    monthLeadingZero = locale.monthLeadingZero ? 1 : 0;
    take(timeSeparator, locale.timeSeparator, 1);
    take(dateSeparator, locale.dateSeparator, 1);
    fourDigitYear = locale.century ? 1 : 0;
    for (int i = 0; i < 7; ++i) {
        take(dayNames[i], locale.dayNames[i], 15);
        take(dayAbbreviations[i], locale.abbrevDayNames[i], 7);
    }
    for (int i = 0; i < 12; ++i) {
        take(monthNames[i], locale.monthNames[i], 15);
        take(monthAbbreviations[i], locale.abbrevMonthNames[i], 7);
    }
    firstDayOfWeek = locale.firstDayOfWeek >= 0 && locale.firstDayOfWeek <= 6 ? locale.firstDayOfWeek : 0;
}

// ---------------------------------------------------------------------------------------------
// Formatting

const char* DateFormatString(int code, int dateOrder)
{
    if (code < 0 || code >= kDateFormatCount || code == 73)
        code = 0;
    if (code < 36)
        return kOrderedFormats[code][ClampOrder(dateOrder)];
    return kFixedFormats[code - 36];
}

std::string CDateType::FormatDateText(std::string_view format, const DateParts& parts, bool localeLeadingZeros) const
{
    std::string out;
    out.reserve(32);
    AppendDateText(out, *this, format, parts, localeLeadingZeros);
    return out;
}

std::string CDateType::FormatDateValue(int code, const DateValue& value) const
{
    if (value.IsEmpty())
        return noDateText;
    DateParts parts;
    if (!value.IsValid() || !SplitOleDate(value.m_dt, parts))
        return "invalid";
    // DateFormatString makes the same correction, but the test "code < 36" below needs it too:
    // otherwise code 73 would get the text of code 0 with forced leading zeros.
    if (code < 0 || code >= kDateFormatCount || code == 73)
        code = 0;
    std::string out;
    out.reserve(32);
    // Only the ordered formats follow the leading-zero settings; the fixed ones keep two digits,
    // as ISO texts need.
    AppendDateText(out, *this, DateFormatString(code, dateOrder), parts, code < 36);
    return out;
}

void CDateType::ListDateFormats(std::vector<std::string>& list) const
{
    // The day is above 12 and the hour past noon, so the samples show the date order and the 12 or
    // 24 hour clock. Entries are added in code order: in a list that comes in empty, the position
    // is the format code.
    const DateValue sample = MakeDateValue(2014, 1, 31, 15, 45, 0);
    for (int code = 0; code < kListedDateFormatCount; ++code)
        list.push_back(FormatDateValue(code, sample));
}

std::string CDateType::GetDateTimeCtrlFormat() const
{
    // The picture letters are those of the Windows date and time picker. Day and month have two
    // digits and the year four, whatever the settings; the defaults give "MM/dd/yyyy h:mm tt".
    static const char* const kParts[3][3] = {{"MM", "dd", "yyyy"}, {"dd", "MM", "yyyy"}, {"yyyy", "MM", "dd"}};
    const auto& order = kParts[ClampOrder(dateOrder)];
    std::string picture = std::string(order[0]) + dateSeparator + order[1] + dateSeparator + order[2] + ' ';
    if (use24Hour)
        picture += hourLeadingZero ? "HH" : "H";
    else
        picture += hourLeadingZero ? "hh" : "h";
    picture += timeSeparator;
    picture += "mm";
    if (!use24Hour)
        picture += " tt";
    return picture;
}

// ---------------------------------------------------------------------------------------------
// Parsing

void CDateType::SplitDesignator(char* text, std::size_t& length, int& mark) const
{
    // Searches in turn for the exact PM text, the exact AM text and then both in loose form,
    // removes the first hit from the text and reports it in mark.
    mark = NO_MARK;
    std::string_view view(text, length);
    std::size_t pos;
    if (!pmText.empty() && (pos = view.find(pmText)) != std::string_view::npos) {
        EraseBytes(text, length, pos, pmText.size());
        mark = AFTERNOON_MARK;
    } else if (!amText.empty() && (pos = view.find(amText)) != std::string_view::npos) {
        EraseBytes(text, length, pos, amText.size());
        mark = MORNING_MARK;
    } else if (dateOrder != DATE_ORDER_YMD) {
        // Again on upper-cased text with loose designators, so "pm" finds "PM" and "p.m.".
        char upper[kMaxParseText];
        // The buffer holds kMaxParseText bytes, so callers must have refused longer texts. Only
        // ASCII letters change and each stays one byte, which lets a position found here be used
        // in the original text.
        for (std::size_t i = 0; i < length; ++i) {
            const auto u = static_cast<unsigned char>(text[i]);
            upper[i] = static_cast<char>(u >= 'a' && u <= 'z' ? u - 0x20 : u);
        }
        const std::string_view upperView(upper, length);
        const std::string loosePm = LooseDesignator(pmText);
        const std::string looseAm = LooseDesignator(amText);
        if (!loosePm.empty() && (pos = upperView.find(loosePm)) != std::string_view::npos) {
            EraseBytes(text, length, pos, loosePm.size());
            mark = AFTERNOON_MARK;
        } else if (!looseAm.empty() && (pos = upperView.find(looseAm)) != std::string_view::npos) {
            EraseBytes(text, length, pos, looseAm.size());
            mark = MORNING_MARK;
        }
    }
    // Trim.
    std::size_t first = 0;
    // Taking "PM" out of "3:45 PM" leaves a blank at the end, and ParseTime accepts nothing after
    // the minutes.
    while (first < length && IsBlank(text[first]))
        ++first;
    while (length > first && IsBlank(text[length - 1]))
        --length;
    if (first > 0) {
        std::memmove(text, text + first, length - first);
        length -= first;
    }
}

bool CDateType::ParseDateValue(std::string_view text, DateValue& value, const DateValue& defaultTime) const
{
    // From here on each failure leaves the value empty, not as the caller passed it.
    value = DateValue::Empty();
    if (text.empty() || EqualNoCase(text, noDateText))
        return true;

    IsoParts iso;
    // The ISO form is read alike in every date order, and defaultTime plays no part in it: a date
    // alone gets 00:00. The result is final, even when the date does not exist.
    if (ScanIsoText(text, iso)) {
        const DateValue read = MakeDateValue(iso.year, iso.month, iso.day, iso.hour, iso.minute, iso.second);
        if (!read.IsValid())
            return false;
        value = read;
        return true;
    }

    // Tested before the copy, since the buffer has a fixed size. The copy is needed because the
    // steps below cut and blank out parts of the text.
    if (text.size() > kMaxParseText)
        return false;
    char buffer[kMaxParseText];
    std::memcpy(buffer, text.data(), text.size());
    std::size_t length = text.size();

    int mark;
    SplitDesignator(buffer, length, mark);

    // Weekday names say nothing the date does not: blank them out.
    for (const std::string* names : {dayNames, dayAbbreviations}) {
        // Full names go before abbreviations: blanking "Fri" first would leave the "day" of
        // "Friday" behind as a word, and a word that is no month fails the whole text.
        for (int i = 0; i < 7; ++i) {
            if (names[i].empty())
                continue;
            const std::size_t pos = std::string_view(buffer, length).find(names[i]);
            if (pos != std::string_view::npos)
                std::memset(buffer + pos, ' ', names[i].size());
        }
    }

    // Tokens: runs of digits or of letters.
    std::string_view tokens[kMaxTokens];
    bool isNumber[kMaxTokens] = {};
    int count = 0;
    const std::string_view rest(buffer, length);
    auto isDigit = [](char32_t cp) { return cp >= '0' && cp <= '9'; };
    // Characters that are neither digit nor letter only separate, so "31.1.2014" and "31/1/2014"
    // give the same three tokens.
    for (std::size_t pos = 0; pos < rest.size() && count < kMaxTokens;) {
        const std::size_t start = pos;
        char32_t cp = Utf8Decode(rest, pos);
        const bool digit = isDigit(cp);
        if (!digit && !IsLetter(cp))
            continue;
        std::size_t tokenEnd = pos;
        while (pos < rest.size()) {
            cp = Utf8Decode(rest, pos);
            if (digit ? !isDigit(cp) : !IsLetter(cp))
                break;
            tokenEnd = pos;
        }
        // The loop has read one character too far; going back to tokenEnd lets it start the next
        // token, so "31Jan" splits into "31" and "Jan".
        pos = tokenEnd;
        tokens[count] = rest.substr(start, tokenEnd - start);
        isNumber[count] = digit;
        ++count;
    }

    // A month name among the first three tokens.
    int monthPos = -1;
    int numbers[kMaxTokens] = {};
    // In year-month-day order month names are not looked up, so a word left in the text makes the
    // loop below refuse it.
    if (dateOrder != DATE_ORDER_YMD) {
        for (int t = 0; t < count && t < 3 && monthPos < 0; ++t) {
            if (isNumber[t])
                continue;
            for (int m = 0; m < 12; ++m) {
                // A token may be the start of a full month name, whatever monthAbbreviations
                // holds; the first match in calendar order wins, so "Ju" is read as June.
                if (StartsWithNoCase(monthNames[m], tokens[t])) {
                    monthPos = t;
                    numbers[t] = m + 1;
                    break;
                }
            }
        }
    }
    for (int t = 0; t < count; ++t) {
        if (t == monthPos)
            continue;
        // Four digits at most keep the number small and refuse run-together dates such as
        // 31012014.
        if (!isNumber[t] || tokens[t].size() > 4)
            return false;
        int v = 0;
        for (char c : tokens[t])
            v = v * 10 + (c - '0');
        numbers[t] = v;
    }

    // -1 marks a time that is not known. If defaultTime is not valid and the text has no time, the
    // range test at the end refuses it.
    int hour = -1, minute = -1;
    if (defaultTime.IsValid()) {
        DateParts defaults;
        if (SplitOleDate(defaultTime.m_dt, defaults)) {
            hour = defaults.hour;
            minute = defaults.minute;
        }
    }

    int year = 0, month = 0, day = 0;
    // The number of tokens decides their meaning: one is a day, two a day and month, three a full
    // date, and the fourth to sixth are hour, minute and second.
    if (count < 1 || count > 6)
        return false;
    // A morning or afternoon mark needs an hour to go with.
    if (mark != NO_MARK && count < 4)
        return false;
    if (count <= 2) {
        int today = 0;
        // Parts missing from a short text come from today: one number is a day of this month, two
        // tokens a date of this year.
        CurrentDate(year, month, today);
        if (count == 1) {
            if (monthPos == 0)
                return false;
            day = numbers[0];
        } else if (monthPos >= 0) {
            month = numbers[monthPos];
            day = numbers[1 - monthPos];
        } else if (dateOrder == DATE_ORDER_DMY) {
            day = numbers[0];
            month = numbers[1];
        } else {
            month = numbers[0];
            day = numbers[1];
        }
    } else {
        // Token positions of day, month and year.
        static const int kMonthDayYear[3] = {1, 0, 2};
        static const int kDayMonthYear[3] = {0, 1, 2};
        static const int kYearDayMonth[3] = {1, 2, 0};
        static const int kYearMonthDay[3] = {2, 1, 0};
        // A month name settles the order by its place, whatever dateOrder says: "31 January 2014"
        // has it at position 1 and is read as day, month, year. Without a name the date order
        // decides.
        const int* order = kMonthDayYear;
        if (monthPos == 1 || (monthPos < 0 && dateOrder == DATE_ORDER_DMY))
            order = kDayMonthYear;
        else if (monthPos == 2)
            order = kYearDayMonth;
        else if (monthPos < 0 && dateOrder == DATE_ORDER_YMD)
            order = kYearMonthDay;
        day = numbers[order[0]];
        month = numbers[order[1]];
        year = numbers[order[2]];
        if ((year >= 100 && year <= 999) || year > 9999)
            return false;
        // Short years fall between 1984 and 2083: 83 becomes 2083 and 84 becomes 1984.
        if (year <= 83)
            year += 2000;
        else if (year <= 99)
            year += 1900;

        if (count >= 4) {
            // A time in the text replaces the default as a whole: an hour without minutes gets
            // minute 0, not the default's minute. Seconds are checked but not kept.
            hour = numbers[3];
            minute = count >= 5 ? numbers[4] : 0;
            if (count == 6 && numbers[5] > 60)
                return false;
            // 12 is the special case: 12 PM stays 12 and 12 AM becomes 0, while 3 PM becomes 15.
            // An hour already past 12 stays as it is.
            if (mark == AFTERNOON_MARK && hour < 12)
                hour += 12;
            else if (mark == MORNING_MARK && hour == 12)
                hour = 0;
            if (hour == 24) {
                if (minute != 0)
                    return false;
                hour = 0;
            }
        }
    }

    // This also catches the -1 of an unknown time. A day that passes can still be missing from its
    // month, such as 31 April, and shows up as a value that is not valid.
    if (month < 1 || month > 12 || day < 0 || day > 31 || hour < 0 || hour > 23 || minute < 0 || minute > 59)
        return false;
    const DateValue read = MakeDateValue(year, month, day, hour, minute, 0);
    if (!read.IsValid())
        return false;
    value = read;
    return true;
}

bool ParseIsoDateTime(std::string_view text, DateValue& value)
{
    IsoParts parts;
    // A malformed text yields 1 January 1970, a well-formed one that names no real moment yields a
    // value that is not valid; both return false.
    if (!ScanIsoText(text, parts)) {
        value = MakeDateValue(1970, 1, 1);
        return false;
    }
    // A well-formed text can still name a day or time that does not exist.
    value = MakeDateValue(parts.year, parts.month, parts.day, parts.hour, parts.minute, parts.second);
    return value.IsValid();
}

bool CDateType::ParseTime(std::string_view text, DateValue& value) const
{
    if (text.size() > kMaxParseText)
        return false;
    char buffer[kMaxParseText];
    std::memcpy(buffer, text.data(), text.size());
    std::size_t length = text.size();
    int mark;
    SplitDesignator(buffer, length, mark);
    const std::string_view t(buffer, length);

    std::size_t pos = 0;
    auto readDigits = [&](int& v) {
        const std::size_t first = pos;
        v = 0;
        while (pos < t.size() && pos - first < 2 && IsDigit(t[pos]))
            v = v * 10 + (t[pos++] - '0');
        return static_cast<int>(pos - first);
    };
    int hour = 0, minute = 0;
    const int hourDigits = readDigits(hour);
    if (hourDigits == 0)
        return false;
    int minuteDigits = 0;
    if (pos < t.size()) {
        if (t.compare(pos, timeSeparator.size(), timeSeparator) == 0 && !timeSeparator.empty())
            pos += timeSeparator.size();
        else if (t[pos] == ':')
            ++pos;
        else
            return false;
        minuteDigits = readDigits(minute);
        // A separator needs minutes after it and nothing may follow them, so "15:" and "15:45:30"
        // are refused.
        if (minuteDigits == 0 || pos != t.size())
            return false;
    }

    // Stricter than ParseDateValue: "15 PM" is refused here. A single digit cannot reach 12, so an
    // afternoon mark just adds 12 hours: "3 PM" gives 15.
    if (hourDigits == 2) {
        if (hour > 24 || (hour > 12 && mark == AFTERNOON_MARK))
            return false;
        if (mark == AFTERNOON_MARK && hour < 12)
            hour += 12;
        else if (mark == MORNING_MARK && hour == 12)
            hour = 0;
    } else if (mark == AFTERNOON_MARK) {
        hour += 12;
    }
    // "24:00" is midnight, stored as hour 0; any other time in hour 24 is refused.
    if (hour == 24) {
        if (minute != 0)
            return false;
        hour = 0;
    }
    if (minuteDigits == 2 && minute > 59)
        return false;
    // 30 December 1899 is day zero of OLE dates, so the value holds only a fraction of a day.
    value = MakeDateValue(1899, 12, 30, hour, minute, 0);
    return value.IsValid();
}

bool GetTimeFromWindowText(const CDateType& dateType, DateValue& value, const IEditControl& window)
{
    const std::string text = window.GetText();
    // ParseTime refuses an empty text, so the empty control is handled before the call.
    if (text.empty()) {
        value = DateValue::Empty();
        return true;
    }
    return dateType.ParseTime(Utf8Left(text, 64), value);
}

bool DDX_Time(tvplatform::IUiServices& ui, const CDateType& dateType, IEditControl& control, DateValue& value, bool saveAndValidate)
{
    if (saveAndValidate) {
        if (GetTimeFromWindowText(dateType, value, control))
            return true;
        ui.MessageBox("Invalid Time", "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
        return false;
    }
    // An empty time shows an empty control, which reads back as an empty time.
    control.SetText(value.IsEmpty() ? std::string() : dateType.FormatDateValue(DATE_FORMAT_TIME, value));
    return true;
}

// ---------------------------------------------------------------------------------------------
// ISO weeks

long JulianDayNumber(int year, int month, int day)
{
    // These ten days were skipped by the change to the Gregorian calendar; each is treated as 15
    // October.
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        day = 15;
    // 1899-12-30 is Julian day 2415019.
    return static_cast<long>(DaysFromCivil(year, month, day) + 2415019);
}

void IsoWeekDate(int day, int month, int year, int& isoYear, int& week, int& weekday)
{
    const long jdn = JulianDayNumber(year, month, day);
    weekday = static_cast<int>(((jdn % 7) + 7) % 7) + 1; // Julian day 0 was a Monday
    const long jan1 = JulianDayNumber(year, 1, 1);
    const int ordinal = static_cast<int>(jdn - jan1) + 1;
    auto weeksInYear = [](int y) {
        const int jan1Weekday = static_cast<int>(((JulianDayNumber(y, 1, 1) % 7) + 7) % 7) + 1;
        const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
        // An ISO year has 53 weeks when it starts on a Thursday, or on a Wednesday in a leap year.
        return jan1Weekday == 4 || (leap && jan1Weekday == 3) ? 53 : 52;
    };
    isoYear = year;
    // 31 January 2014 is a Friday (5) with ordinal 31: (31 - 5 + 10) / 7 = 5.
    week = (ordinal - weekday + 10) / 7;
    // Days at either end can belong to the neighbouring ISO year. 1 January 2016, a Friday, gives
    // (1 - 5 + 10) / 7 = 0 and becomes week 53 of 2015; 31 December 2014, a Wednesday, gives 53,
    // above the 52 weeks of 2014, and becomes week 1 of 2015.
    if (week < 1) {
        isoYear = year - 1;
        week = weeksInYear(isoYear);
    } else if (week > weeksInYear(year)) {
        isoYear = year + 1;
        week = 1;
    }
}

// ---------------------------------------------------------------------------------------------
// Timescales

void StepDateByTimescaleUnit(const DateValue& date, DateValue& result, int count, int unit)
{
    // The date is first aligned to the start of its unit and then moved by count units, so a count
    // of 0 gives the unit's start.
    DateParts parts;
    if (!TV_CHECK(date.IsValid() && SplitOleDate(date.m_dt, parts))) {
        result = MakeDateValue(-1, -1, -1, -1, -1, -1);
        return;
    }
    if (!TV_CHECK(unit >= 0 && unit < kTimescaleUnitCount)) {
        result = date;
        return;
    }
    // Both branches index a table by the unit's number, so they depend on the order minute, hour,
    // day, week, month, quarter, half-year, year.
    if (unit <= TSU_WEEK) {
        // Spans of time, counted in whole minutes from the aligned start.
        static const std::int64_t kMinutes[] = {1, 60, 1440, 10080};
        // Day and week start at midnight, and a week starts on the given day, not on the first day
        // of a calendar week. For hours, 15:45 with a count of 2 counts from 15:00 and gives
        // 17:00.
        std::int64_t minutes = DaysFromCivil(parts.year, parts.month, parts.day) * 1440;
        if (unit == TSU_MINUTE)
            minutes += parts.hour * 60 + parts.minute;
        else if (unit == TSU_HOUR)
            minutes += parts.hour * 60;
        minutes += static_cast<std::int64_t>(count) * kMinutes[unit];
        // Rounds down for dates before day zero as well: -1 minute gives day -1 and minute 1439,
        // which is 23:59 of the day before.
        std::int64_t days = minutes >= 0 ? minutes / 1440 : -((-minutes + 1439) / 1440);
        const int minuteOfDay = static_cast<int>(minutes - days * 1440);
        if (days < static_cast<std::int64_t>(kMinDateValue) || days > static_cast<std::int64_t>(kMaxDateValue)) {
            result = DateValue::Invalid();
            return;
        }
        int y, m, d;
        CivilFromDays(days, y, m, d);
        result = MakeDateValue(y, m, d, minuteOfDay / 60, minuteOfDay % 60, 0);
        return;
    }
    // Calendar units: months from the aligned month.
    static const int kMonths[] = {1, 3, 6, 12};
    const int span = kMonths[unit - TSU_MONTH];
    // For a quarter, May gives (5 - 1) / 3 * 3 = 3, which is April, the first month of its
    // quarter.
    const int alignedMonth = (parts.month - 1) / span * span; // 0-based
    // Counted in months since year 0: a step of 3 quarters from May 2014 is 24168 + 3 + 9 = 24180,
    // which is year 2015 and month 1.
    const std::int64_t months = static_cast<std::int64_t>(parts.year) * 12 + alignedMonth +
                                static_cast<std::int64_t>(count) * span;
    const std::int64_t year = months >= 0 ? months / 12 : -((-months + 11) / 12);
    if (year < 100 || year > 9999) {
        result = DateValue::Invalid();
        return;
    }
    // The result is the first of a month at 00:00, so a start on the 31st cannot land on a missing
    // day.
    result = MakeDateValue(static_cast<int>(year), static_cast<int>(months - year * 12) + 1, 1);
}

const char* TimescaleUnitName(int unit, bool letter)
{
    if (!TV_CHECK(unit >= 0 && unit < kTimescaleUnitCount))
        return "";
    return letter ? kUnitLetters[unit] : kUnitNames[unit];
}

const char* TickLabelFormat(int index, int unit, int dateOrder)
{
    const int order = ClampOrder(dateOrder);
    const char* const* list = nullptr;
    int size = 0;
    switch (unit) {
    case TSU_MINUTE: list = kMinuteLabels; size = 2; break;
    case TSU_HOUR: list = kHourLabels[order]; size = 22; break;
    case TSU_DAY:
        list = kDayLabels[order];
        size = 18;
        if (index >= 18 && index <= 21) {
            static const char* const kExtras[] = {"%A", "%a", "%e", "%d"};
            return kExtras[index - 18];
        }
        break;
    case TSU_WEEK: list = kWeekLabels[order]; size = 18; break;
    case TSU_MONTH:
        list = kMonthLabels[order];
        size = 10;
        if (index == 10)
            return "%f";
        break;
    case TSU_QUARTER: list = kQuarterLabels; size = 14; break;
    case TSU_HALF_YEAR: list = kHalfYearLabels; size = 14; break;
    case TSU_YEAR: list = kYearLabels; size = 2; break;
    default:
        TV_CHECK(!"unknown timescale unit");
        return "";
    }
    if (!TV_CHECK(index >= 0 && index < size))
        return list[0];
    return list[index];
}

void FormatTimescaleLabel(int unit, const CDateType& dateType, std::string& text, const DateValue& date,
                          int number, int labelFormat)
{
    text.clear();
    // Formats 0 to 3 use only the running number and need no valid date; from 4 on only the date
    // counts, and the number is ignored.
    switch (labelFormat) {
    case 0: return;
    case 1: AppendNumber(text, number, 1); return;
    case 2:
        text = TimescaleUnitName(unit, true);
        AppendNumber(text, number, 1);
        return;
    case 3:
        text = TimescaleUnitName(unit, false);
        text += ' ';
        AppendNumber(text, number, 1);
        return;
    default: break;
    }
    DateParts parts;
    if (!TV_CHECK(labelFormat > 3) || !date.IsValid() || !SplitOleDate(date.m_dt, parts))
        return;
    AppendDateText(text, dateType, TickLabelFormat(labelFormat - 4, unit, dateType.dateOrder), parts,
                   unit <= TSU_MONTH);
}

void FormatTimescaleLabelRange(const CDateType& dateType, std::string& text, int unit, int labelFormat,
                               const DateValue& firstDate, int firstNumber, const DateValue& lastDate,
                               int lastNumber)
{
    std::string last;
    FormatTimescaleLabel(unit, dateType, text, firstDate, firstNumber, labelFormat);
    FormatTimescaleLabel(unit, dateType, last, lastDate, lastNumber, labelFormat);
    // Equal texts are shown once: numbers 1 and 3 give "1 - 3", 2 and 2 give "2".
    if (last != text) {
        text += " - ";
        text += last;
    }
}

void CDateType::ListTickLabelFormats(int unit, std::vector<std::string>& list, bool withExtras) const
{
    if (!TV_CHECK(unit >= 0 && unit < kTimescaleUnitCount))
        return;
    const std::string letter = TimescaleUnitName(unit, true);
    const std::string name = TimescaleUnitName(unit, false);
    // In a list that comes in empty, the position of an entry is its label format; these four are
    // 0 to 3.
    list.push_back("None");
    list.push_back("1, 2, 3 ...(count)");
    list.push_back(letter + "1, " + letter + "2, " + letter + "3, ...(count)");
    list.push_back(name + " 1, " + name + " 2, ...(count)");

    // The sizes repeat those in TickLabelFormat and have to stay equal to them; one too small here
    // would hide formats from the list.
    static const int kSizes[kTimescaleUnitCount] = {2, 22, 18, 18, 10, 14, 14, 2};
    const DateValue sample = MakeDateValue(2014, 1, 31, 15, 45, 0);
    DateParts parts;
    SplitOleDate(sample.m_dt, parts);
    for (int i = 0; i < kSizes[unit]; ++i)
        list.push_back(FormatDateText(TickLabelFormat(i, unit, dateOrder), parts, unit <= TSU_MONTH));

    if (!withExtras)
        return;
    // Only day and month have extras, and their order must match the indexes TickLabelFormat
    // answers beyond its lists, 18 to 21 for the day and 10 for the month.
    if (unit == TSU_MONTH) {
        list.push_back(FirstCharacter(monthNames[0]) + ", " + FirstCharacter(monthNames[1]) + ", " +
                       FirstCharacter(monthNames[2]) + ", ...");
    } else if (unit == TSU_DAY) {
        list.push_back(dayNames[0] + ", " + dayNames[1] + ", ...");
        list.push_back(dayAbbreviations[0] + ", " + dayAbbreviations[1] + ", ...");
        list.push_back(FirstCharacter(dayNames[0]) + ", " + FirstCharacter(dayNames[1]) + ", " +
                       FirstCharacter(dayNames[2]) + ", ...");
        list.push_back(dayLeadingZero ? "01, 02, 03, ..." : "1, 2, 3, ...");
    }
}
