/*
 * Builds a LocaleInfo from the C library's locale data and hands out the one in force.
 * CurrentLocale answers the pinned value if there is one, else the process locale, which is read
 * from the environment once and kept until RefreshLocale. LocaleFromPosix opens a named locale and
 * ReadLocale fills the record, starting from the en-US values so that gaps in the locale keep a
 * usable value. Date and time layouts are parsed out of strftime formats: ExpandFormat spells
 * composites out, then Conversions and FieldSeparator supply order, padding and separator.
 */
#include "platform/Locale.h"

#include <chrono>
#include <cctype>
#include <clocale>
#include <climits>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>
#include <locale.h>
#include <strings.h>
#include <optional>
#include <vector>

namespace tvplatform {

namespace {
std::optional<LocaleInfo> g_pinned;
std::optional<LocaleInfo> g_process;

std::string ProcessLocaleName()
{
    // The first variable that is set and not empty decides: an empty LC_ALL with LANG=de_DE.UTF-8
    // gives de_DE.UTF-8. That one name then serves for all categories, because LocaleFromPosix
    // opens it with LC_ALL_MASK.
    for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
        const char* value = std::getenv(var);
        if (value && *value)
            return value;
    }
    return "C";
}

bool IsNoLocale(const std::string& name)
{
    // The rfind at position 0 is a prefix test, so C.UTF-8 counts as no locale too.
    return name.empty() || name == "C" || name == "POSIX" || name.rfind("C.", 0) == 0;
}

// Texts of a locale whose code set is not UTF-8 are converted; an unconvertible text comes
// back empty, so that the en-US value stays.
class TextConverter
{
public:
    explicit TextConverter(const char* codeset)
    {
        // For UTF-8, spelt either way, or an empty name no converter is opened; m_cd keeps its -1,
        // and operator() then returns the text unchanged.
        if (codeset && *codeset && strcasecmp(codeset, "UTF-8") != 0 && strcasecmp(codeset, "UTF8") != 0)
            m_cd = iconv_open("UTF-8", codeset);
    }
    ~TextConverter()
    {
        if (m_cd != reinterpret_cast<iconv_t>(-1))
            iconv_close(m_cd);
    }
    // A copy would close the same iconv descriptor a second time.
    TextConverter(const TextConverter&) = delete;
    TextConverter& operator=(const TextConverter&) = delete;

    std::string operator()(const char* text) const
    {
        if (!text)
            return {};
        if (m_cd == reinterpret_cast<iconv_t>(-1))
            return text;
        std::string in(text);
        // A UTF-8 character takes at most four bytes, so there is room for a whole character per
        // input byte.
        std::string out(in.size() * 4 + 4, '\0');
        char* src = in.data();
        size_t srcLeft = in.size();
        char* dst = out.data();
        size_t dstLeft = out.size();
        // Puts the descriptor back into its initial state, so that a conversion that failed
        // halfway leaves nothing behind for the next text.
        iconv(m_cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(m_cd, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1))
            return {};
        out.resize(out.size() - dstLeft);
        return out;
    }

private:
    iconv_t m_cd = reinterpret_cast<iconv_t>(-1);
};

// Expands the composite conversions of a strftime format that matter for the date and time
// layout (%D, %F, %T, %R, %r).
std::string ExpandFormat(const std::string& format, const std::string& ampmFormat)
{
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        // Passes over flags and modifiers to reach the conversion letter. A composite is replaced
        // together with its flags; any other conversion is copied from its % on, so %-d stays %-d.
        size_t j = i + 1;
        while (j < format.size() && (format[j] == '-' || format[j] == '_' || format[j] == '0' ||
                                     format[j] == '^' || format[j] == '#' || format[j] == 'E' || format[j] == 'O'))
            ++j;
        if (j >= format.size())
            break;
        switch (format[j]) {
        case 'D': out += "%m/%d/%y"; break;
        case 'F': out += "%Y-%m-%d"; break;
        case 'T': out += "%H:%M:%S"; break;
        case 'R': out += "%H:%M"; break;
        // The result is not expanded again, so a 12-hour format that itself contains %r would
        // leave a composite behind; the plain form replaces it, as it does an empty one.
        case 'r': out += ampmFormat.empty() || ampmFormat.find("%r") != std::string::npos ? "%I:%M:%S %p" : ampmFormat; break;
        default: out.append(format, i, j - i + 1); break;
        }
        i = j;
    }
    return out;
}

// One conversion of a strftime format: its letter, its flag characters and where it stands.
struct Conversion { char letter; std::string flags; };

// "%-d.%m.%Y" gives d with the flag "-", then m and Y without flags. A %% comes out with the
// letter %, which the date and time readers ignore.
std::vector<Conversion> Conversions(const std::string& format)
{
    std::vector<Conversion> result;
    for (size_t i = 0; i + 1 < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        size_t j = i + 1;
        std::string flags;
        while (j < format.size() && std::strchr("-_0^#EO", format[j]))
            flags += format[j++];
        if (j < format.size())
            result.push_back({format[j], flags});
        // i now stands on the conversion letter and the loop steps past it, so the second % of %%
        // does not start another conversion.
        i = j;
    }
    return result;
}

// The first literal text between two conversions of a format: the separator of its fields.
std::string FieldSeparator(const std::string& format, const std::string& fallback)
{
    // Text before the first conversion and spaces are passed over: "%d. %m. %Y" gives ".", while
    // "%d %b %Y" has only spaces and gives the fallback.
    size_t i = 0;
    bool seenField = false;
    while (i < format.size()) {
        if (format[i] == '%') {
            i += 1;
            while (i < format.size() && std::strchr("-_0^#EO", format[i]))
                ++i;
            i += 1;
            seenField = true;
            continue;
        }
        if (seenField && format[i] != ' ') {
            // One character, which may take several bytes.
            size_t len = 1;
            // The lead byte tells the UTF-8 length: 0xE5, which starts 年, means three bytes.
            // Characters of three or four bytes and ASCII letters or digits give the fallback
            // below; a two-byte character is returned whole.
            unsigned char lead = static_cast<unsigned char>(format[i]);
            if (lead >= 0xF0) len = 4;
            else if (lead >= 0xE0) len = 3;
            else if (lead >= 0xC0) len = 2;
            std::string separator = format.substr(i, len);
            // Locales that write dates with words ("2024年3月") have no separator character.
            if (std::isalnum(static_cast<unsigned char>(format[i])) || len > 2)
                return fallback;
            return separator;
        }
        ++i;
    }
    return fallback;
}

void ReadDateFormat(const std::string& format, LocaleInfo& info)
{
    // pos counts conversions. The first day, month and year conversion each note their place, and
    // -1 means the format has none.
    int dayPos = -1, monthPos = -1, yearPos = -1, pos = 0;
    for (const auto& c : Conversions(format)) {
        bool noPad = c.flags.find('-') != std::string::npos;
        switch (c.letter) {
        case 'd': case 'e':
            if (dayPos < 0) dayPos = pos;
            // %e pads with a space, so it counts as no leading zero, just like %-d.
            info.dayLeadingZero = c.letter == 'd' && !noPad;
            break;
        case 'm': case 'b': case 'B': case 'h':
            if (monthPos < 0) monthPos = pos;
            // A month name has no padding to read, so monthLeadingZero keeps its earlier value.
            if (c.letter == 'm')
                info.monthLeadingZero = !noPad;
            break;
        case 'y': case 'Y': case 'C': case 'G': case 'g':
            if (yearPos < 0) yearPos = pos;
            // %y and %g write two digits; the other letters of this case bring the century.
            if (c.letter != 'y' && c.letter != 'g')
                info.century = true;
            break;
        default: break;
        }
        ++pos;
    }
    // Only relative places count: "%Y-%m-%d" has the year first and gives 2, "%d.%m.%Y" the day
    // before the month and gives 1, "%m/%d/%Y" gives 0. A format lacking the day or month also
    // ends at 0 unless the year leads.
    if (yearPos >= 0 && (monthPos < 0 || yearPos < monthPos) && (dayPos < 0 || yearPos < dayPos))
        info.dateOrder = 2;
    else if (dayPos >= 0 && monthPos >= 0 && dayPos < monthPos)
        info.dateOrder = 1;
    else
        info.dateOrder = 0;
    info.dateSeparator = FieldSeparator(format, info.dateSeparator);
}

void ReadTimeFormat(const std::string& format, LocaleInfo& info)
{
    // The first hour conversion decides and ends the loop. %k and %l pad with spaces, so a leading
    // zero needs a plain %H or %I: "%H:%M:%S" gives 24 hours, a leading zero and the separator
    // ":".
    for (const auto& c : Conversions(format)) {
        bool noPad = c.flags.find('-') != std::string::npos || c.flags.find('_') != std::string::npos;
        if (c.letter == 'H' || c.letter == 'k') {
            info.time24 = true;
            info.timeLeadingZero = c.letter == 'H' && !noPad;
            break;
        }
        if (c.letter == 'I' || c.letter == 'l') {
            info.time24 = false;
            info.timeLeadingZero = c.letter == 'I' && !noPad;
            break;
        }
    }
    info.timeSeparator = FieldSeparator(format, info.timeSeparator);
}

// Positive currency pattern from the POSIX placement of the symbol: 0 "$1", 1 "1$", 2 "$ 1", 3 "1 $".
int PositiveCurrencyOrder(char precedes, char separated, int fallback)
{
    // CHAR_MAX is how the C library says that a value is not given. Any other non-zero separated
    // counts as a space, so precedes 0 with separated 1 gives 3.
    if (precedes == CHAR_MAX || separated == CHAR_MAX)
        return fallback;
    bool sep = separated != 0;
    if (precedes)
        return sep ? 2 : 0;
    return sep ? 3 : 1;
}

// Negative currency pattern (0-15) from the POSIX placement of symbol and sign.
int NegativeCurrencyOrder(char precedes, char separated, char signPosition, int fallback)
{
    if (precedes == CHAR_MAX || separated == CHAR_MAX || signPosition == CHAR_MAX)
        return fallback;
    bool p = precedes != 0;
    bool s = separated != 0;
    // A symbol after the amount, a space between them and sign position 1 give 8, as in "-1 $"; a
    // symbol in front without a space gives 1, "-$1".
    switch (signPosition) {
    case 0: return p ? (s ? 14 : 0) : (s ? 15 : 4);   // parentheses
    case 1: return p ? (s ? 9 : 1) : (s ? 8 : 5);     // sign before amount and symbol
    case 2: return p ? (s ? 11 : 3) : (s ? 10 : 7);   // sign after amount and symbol
    case 3: return p ? (s ? 9 : 1) : (s ? 13 : 6);    // sign just before the symbol
    case 4: return p ? (s ? 12 : 2) : (s ? 10 : 7);   // sign just after the symbol
    default: return fallback;
    }
}

// Negative number pattern from the sign position: 0 "(1.1)", 1 "-1.1", 3 "1.1-".
int NegativeNumberOrder(char signPosition, int fallback)
{
    // Positions 3 and 4 are relative to the currency symbol, which a plain number lacks, so they
    // count as a leading and a trailing sign.
    switch (signPosition) {
    case 0: return 0;
    case 1: case 3: return 1;
    case 2: case 4: return 3;
    default: return fallback;
    }
}

std::string Territory(const std::string& name)
{
    // de_AT.UTF-8 gives AT; a name without an underscore gives an empty text.
    size_t start = name.find('_');
    if (start == std::string::npos)
        return {};
    size_t end = name.find_first_of(".@", start);
    return name.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

int MeasurementSystem(locale_t loc, const std::string& name)
{
#ifdef __GLIBC__
    // The item is a raw byte, not a digit character: 1 is metric and 2 is US, returned as 0 and 1.
    // With another byte the territory decides.
    const char* value = nl_langinfo_l(_NL_MEASUREMENT_MEASUREMENT, loc);
    if (value && (value[0] == 1 || value[0] == 2))
        return value[0] == 2 ? 1 : 0;
#else
    (void)loc;
#endif
    std::string territory = Territory(name);
    return territory == "US" || territory == "LR" || territory == "MM" ? 1 : 0;
}

// First day of the week, 0 Monday ... 6 Sunday.
int FirstDayOfWeek(locale_t loc, int fallback)
{
#ifdef __GLIBC__
    // The week's reference day as a yyyymmdd number and the first day's 1-based offset from it.
    const char* dayText = nl_langinfo_l(_NL_TIME_WEEK_1STDAY, loc);
    const char* firstText = nl_langinfo_l(_NL_TIME_FIRST_WEEKDAY, loc);
    if (!dayText || !firstText)
        return fallback;
    // A word item comes back in the low bits of the pointer itself.
    auto stamp = static_cast<unsigned int>(reinterpret_cast<std::uintptr_t>(dayText) & 0xFFFFFFFFu);
    // This item is a raw byte as well, counting from 1.
    int first = static_cast<unsigned char>(firstText[0]);
    // A smaller stamp is no eight-digit date, and an offset outside 1 to 7 names no weekday.
    if (stamp < 10000101u || first < 1 || first > 7)
        return fallback;
    using namespace std::chrono;
    // 19971130 splits into 1997, 11 and 30. The ok() test comes before the conversion to days,
    // which has no defined result for an impossible date.
    year_month_day ymd{year(static_cast<int>(stamp / 10000)), month(stamp / 100 % 100), day(stamp % 100)};
    if (!ymd.ok())
        return fallback;
    // 1997-11-30 is a Sunday, encoded 0; with first = 2 this gives (0 + 2 - 1) % 7 = 1, Monday,
    // and the shift by 6 below turns that into our 0.
    unsigned sundayBased = (weekday(sys_days(ymd)).c_encoding() + static_cast<unsigned>(first) - 1) % 7;
    return static_cast<int>((sundayBased + 6) % 7);
#else
    (void)loc;
    return fallback;
#endif
}

LocaleInfo ReadLocale(locale_t loc, const std::string& name)
{
    LocaleInfo info = EnUsLocale();
    TextConverter text(nl_langinfo_l(CODESET, loc));
    // An empty or unconvertible text leaves the member at its en-US value.
    auto setText = [&](std::string& member, const char* value) {
        std::string converted = text(value);
        if (!converted.empty())
            member = converted;
    };

    // localeconv reads the calling thread's locale, so loc is put in force for this thread while
    // lc is used. Whatever is needed from lc has to be copied before the previous locale is
    // restored, as the data may be overwritten afterwards.
    locale_t previous = uselocale(loc);
    const lconv* lc = localeconv();
    setText(info.decimalSeparator, lc->decimal_point);
    // Assigned even when empty, unlike its neighbours: a locale without digit grouping must not
    // inherit the en-US separator.
    info.thousandSeparator = text(lc->thousands_sep);
    setText(info.currencySymbol, lc->currency_symbol);
    // The C library gives a three-letter code followed by a separator, as in "EUR "; the trailing
    // blanks go and at most three bytes are kept.
    std::string intl = text(lc->int_curr_symbol);
    while (!intl.empty() && (intl.back() == ' ' || intl.back() == '\xA0'))
        intl.pop_back();
    if (!intl.empty())
        info.intlCurrencySymbol = intl.substr(0, 3);
    if (lc->frac_digits != CHAR_MAX)
        info.currencyDigits = lc->frac_digits;
    info.positiveCurrencyOrder = PositiveCurrencyOrder(lc->p_cs_precedes, lc->p_sep_by_space, info.positiveCurrencyOrder);
    info.negativeCurrencyOrder = NegativeCurrencyOrder(lc->n_cs_precedes, lc->n_sep_by_space, lc->n_sign_posn,
                                                       info.negativeCurrencyOrder);
    // lconv has no sign position for plain numbers, so the one for negative amounts stands in.
    info.negativeNumberOrder = NegativeNumberOrder(lc->n_sign_posn, info.negativeNumberOrder);
    uselocale(previous);

    // The list separator must differ from the decimal one: with a decimal comma, 1,5;2,5 can still
    // be split into two numbers.
    info.listSeparator.assign(1, info.decimalSeparator == "," ? ';' : ',');

    // Read first, because ExpandFormat puts it in place of a %r in either format.
    std::string ampm = text(nl_langinfo_l(T_FMT_AMPM, loc));
    ReadDateFormat(ExpandFormat(text(nl_langinfo_l(D_FMT, loc)), ampm), info);
    ReadTimeFormat(ExpandFormat(text(nl_langinfo_l(T_FMT, loc)), ampm), info);
    setText(info.am, nl_langinfo_l(AM_STR, loc));
    setText(info.pm, nl_langinfo_l(PM_STR, loc));

    // The locale counts days from Sunday; ours from Monday.
    static const nl_item kDays[7] = {DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7, DAY_1};
    static const nl_item kAbDays[7] = {ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7, ABDAY_1};
    for (int i = 0; i < 7; ++i) {
        setText(info.dayNames[i], nl_langinfo_l(kDays[i], loc));
        setText(info.abbrevDayNames[i], nl_langinfo_l(kAbDays[i], loc));
    }
    static const nl_item kMonths[12] = {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6,
                                        MON_7, MON_8, MON_9, MON_10, MON_11, MON_12};
    static const nl_item kAbMonths[12] = {ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6,
                                          ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11, ABMON_12};
    for (int i = 0; i < 12; ++i) {
        setText(info.monthNames[i], nl_langinfo_l(kMonths[i], loc));
        setText(info.abbrevMonthNames[i], nl_langinfo_l(kAbMonths[i], loc));
    }
    info.firstDayOfWeek = FirstDayOfWeek(loc, info.firstDayOfWeek);
    info.measurementSystem = MeasurementSystem(loc, name);
    info.primaryLanguage = PrimaryLanguageFromPosix(name);
    return info;
}

} // namespace

LocaleInfo EnUsLocale() { return LocaleInfo{}; }

int PrimaryLanguageFromPosix(const std::string& language)
{
    struct Entry { const char* posix; int code; };
    static const Entry kTable[] = {
        {"ar", 1}, {"bg", 2}, {"ca", 3}, {"zh", 4}, {"cs", 5}, {"da", 6}, {"de", 7}, {"el", 8},
        {"en", 9}, {"es", 10}, {"fi", 11}, {"fr", 12}, {"he", 13}, {"hu", 14}, {"is", 15},
        {"it", 16}, {"ja", 17}, {"ko", 18}, {"nl", 19}, {"nb", 20}, {"no", 20}, {"nn", 20},
        {"pl", 21}, {"pt", 22}, {"ro", 24}, {"ru", 25}, {"hr", 26}, {"sk", 27}, {"sq", 28},
        {"sv", 29}, {"th", 30}, {"tr", 31}, {"ur", 32}, {"id", 33}, {"uk", 34}, {"be", 35},
        {"sl", 36}, {"et", 37}, {"lv", 38}, {"lt", 39}, {"fa", 41}, {"vi", 42},
    };
    // de_AT.UTF-8 is cut to de; a name without any of these characters is looked up whole.
    std::string lang = language.substr(0, language.find_first_of("_.@"));
    for (const auto& e : kTable)
        if (lang == e.posix)
            return e.code;
    // An unlisted language gets the code of en.
    return 9;
}

LocaleInfo LocaleFromPosix(const std::string& name)
{
    LocaleInfo info = EnUsLocale();
    if (IsNoLocale(name))
        return info;
    // Set before the locale is opened, so a language whose locale is not installed still gets its
    // own code while the formats stay en-US.
    info.primaryLanguage = PrimaryLanguageFromPosix(name);
    locale_t loc = newlocale(LC_ALL_MASK, name.c_str(), static_cast<locale_t>(0));
    if (!loc)
        return info;
    info = ReadLocale(loc, name);
    // ReadLocale has copied its texts into strings, so nothing in info points into loc any more.
    freelocale(loc);
    return info;
}

// The reference leads into one of the two globals, so pinning, unpinning or refreshing can change
// or end the value behind it; a caller that needs it beyond such a call must copy it.
const LocaleInfo& CurrentLocale()
{
    if (g_pinned)
        return *g_pinned;
    if (!g_process)
        g_process = LocaleFromPosix(ProcessLocaleName());
    return *g_process;
}

void PinLocale(const LocaleInfo& info) { g_pinned = info; }
void UnpinLocale() { g_pinned.reset(); }
// The environment is read again at the next CurrentLocale that finds no pin; a pinned value stays
// in force.
void RefreshLocale() { g_process.reset(); }

// Remembers the pin it replaces, so scopes can nest. They must end in reverse order of creation,
// or an outer pin is put back too early.
ScopedLocale::ScopedLocale(const LocaleInfo& info) : m_hadPinned(g_pinned.has_value())
{
    if (m_hadPinned)
        m_previous = *g_pinned;
    PinLocale(info);
}

ScopedLocale::~ScopedLocale()
{
    if (m_hadPinned)
        g_pinned = m_previous;
    else
        g_pinned.reset();
}

} // namespace tvplatform
