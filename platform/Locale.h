#pragma once

#include <array>
#include <string>

// The user's locale: separators, number, currency and date conventions, names of days and
// months. Values come from the POSIX locale of the process (the C and POSIX locales count as
// "no locale" and give en-US values). Tests pin a locale through PinLocale, never through
// setlocale. Texts are UTF-8; every separator is one character, which may take several bytes.
namespace tvplatform {

struct LocaleInfo {
    std::string decimalSeparator = ".";     // LOCALE_SDECIMAL
    std::string thousandSeparator = ",";    // LOCALE_STHOUSAND
    std::string listSeparator = ",";        // LOCALE_SLIST
    std::string dateSeparator = "/";        // LOCALE_SDATE
    std::string timeSeparator = ":";        // LOCALE_STIME
    int negativeNumberOrder = 1;            // LOCALE_INEGNUMBER: 0 "(1.1)", 1 "-1.1", 2 "- 1.1", 3 "1.1-", 4 "1.1 -"
    int negativeCurrencyOrder = 0;          // LOCALE_INEGCURR: 0 "($1.1)" ... 15
    int positiveCurrencyOrder = 0;          // LOCALE_ICURRENCY: 0 "$1.1", 1 "1.1$", 2 "$ 1.1", 3 "1.1 $"
    std::string currencySymbol = "$";       // LOCALE_SCURRENCY
    std::string intlCurrencySymbol = "USD"; // LOCALE_SINTLSYMBOL
    int currencyDigits = 2;                 // LOCALE_ICURRDIGITS
    int numberDigits = 2;                   // LOCALE_IDIGITS
    int dateOrder = 0;                      // LOCALE_IDATE: 0 month-day-year, 1 day-month-year, 2 year-month-day
    bool century = false;                   // LOCALE_ICENTURY: four-digit years in the short date
    bool dayLeadingZero = false;            // LOCALE_IDAYLZERO
    bool monthLeadingZero = false;          // LOCALE_IMONLZERO
    bool timeLeadingZero = false;           // LOCALE_ITLZERO: leading zero on hours
    bool time24 = false;                    // LOCALE_ITIME: 1 for a 24-hour clock
    std::string am = "AM";                  // LOCALE_S1159
    std::string pm = "PM";                  // LOCALE_S2359
    std::array<std::string, 7> dayNames{"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
    std::array<std::string, 7> abbrevDayNames{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    std::array<std::string, 12> monthNames{"January", "February", "March", "April", "May", "June",
                                            "July", "August", "September", "October", "November", "December"};
    std::array<std::string, 12> abbrevMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    int firstDayOfWeek = 6;                 // LOCALE_IFIRSTDAYOFWEEK: 0 Monday ... 6 Sunday
    int measurementSystem = 1;              // LOCALE_IMEASURE: 0 metric, 1 U.S.
    int primaryLanguage = 9;                // LCID & 0x3FF: 9 English, 7 German, 12 French ...
};

// The locale in force: the pinned one when a test pinned it, else the process's.
const LocaleInfo& CurrentLocale();
// Pins a locale (tests); UnpinLocale goes back to the process's locale.
void PinLocale(const LocaleInfo& info);
void UnpinLocale();
// Reads the process's locale again (after a change of the regional settings).
void RefreshLocale();

// en-US values, the defaults when no locale is set.
LocaleInfo EnUsLocale();
// Values of a named POSIX locale ("de_DE.UTF-8"); en-US values for "C", "POSIX" or a locale
// that is not installed.
LocaleInfo LocaleFromPosix(const std::string& name);
// The primary-language code of a POSIX language ("de" -> 7, "fr" -> 12, "en" -> 9); 9 when unknown.
int PrimaryLanguageFromPosix(const std::string& language);

// Pins a locale for the lifetime of the object and restores the previous state.
class ScopedLocale
{
public:
    explicit ScopedLocale(const LocaleInfo& info);
    ~ScopedLocale();
    ScopedLocale(const ScopedLocale&) = delete;
    ScopedLocale& operator=(const ScopedLocale&) = delete;

private:
    bool m_hadPinned;
    LocaleInfo m_previous;
};

} // namespace tvplatform
