/*
 * Turns numbers, percentages, twip lengths and flags into text and back, using the separators,
 * precision and words held in a CNumberType. Those settings come from built-in defaults, the
 * platform locale or another object, and the formatting and parsing methods only read them.
 * Parsing of percentages and lengths rests on ParseNumber, which reports where it stopped; each
 * caller then judges the rest of the text itself. The dialog functions at the end cut the
 * control's text, call these parsers and use reserved integers for an empty box, so what they
 * store before a parse decides what an empty or refused entry leaves behind.
 */
#include "values/NumberType.h"

#include "values/ProjectLocale.h"
#include "values/Utf8.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"
#include "platform/UiServices.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

bool IsBlank(char c) { return c == ' '; }
bool IsBlankOrTab(char c) { return c == ' ' || c == '\t'; }

// The no-break spaces that locales put between digit groups.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";

// A tab stops the skipping. An index at the end of the text comes back unchanged, so callers need
// no check before the call.
std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && IsBlank(text[i]))
        ++i;
    return i;
}

// An empty text passes too, which lets a number that ends its text count as complete.
bool OnlyBlanksAndTabs(std::string_view text)
{
    for (char c : text)
        if (!IsBlankOrTab(c))
            return false;
    return true;
}

// The word with its first character upper-cased.
std::string UpperFirst(std::string_view word)
{
    std::size_t pos = 0;
    char32_t first = Utf8Decode(word, pos);
    // An unmoved position means that no character was decoded, so there is nothing to upper-case
    // or append.
    if (pos == 0)
        return {};
    std::string out = Utf8Encode(SimpleUpperCase(first));
    out.append(word.substr(pos));
    return out;
}

// Rounds half away from zero.
double RoundHalfAway(double value) { return value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5); }

// Casting a double that does not fit an int is undefined behaviour, so values beyond either end
// are pinned to it first.
int ClampToInt(double value)
{
    // NaN is the one value unequal to itself. It is caught first because both range tests below
    // are false for it and it would reach the cast.
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return INT_MAX;
    if (value <= -2147483648.0)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

// A separator read from the locale: its first character, the fallback when it has none; the
// no-break spaces are stored as a blank.
std::string SeparatorFromLocale(const std::string& value, const char* fallback)
{
    std::string first = Utf8Left(value, 1);
    if (first.empty())
        return fallback;
    // A locale that groups with a no-break space therefore writes 1234 as "1 234" with a plain
    // blank. ParseNumber still reads the no-break forms, through tests of its own.
    if (first == kNoBreakSpace || first == kNarrowNoBreakSpace)
        return " ";
    return first;
}


// ---------------------------------------------------------------------------------------------
// Life cycle and locale

CNumberType::CNumberType()
    : digits(4), negativeOrder(1), decimalSeparator("."), negativeSign("-"), hoursPerDay(8), hoursPerWeek(40),
      daysPerMonth(20), showEstimated(1), useMonths(1), language(LANG_ENGLISH), estimateMarker("?"),
      elapsedMarkerFirst(1)
{
    // Fills the word members that the initializers leave empty. The thousands separator stays
    // empty, so a new object writes numbers without grouping.
    SetUnitLanguage(LANG_ENGLISH);
}

// The default constructor runs first because CopyFrom skips the words when both languages are
// equal: a copy of an English source keeps the English words set there.
CNumberType::CNumberType(const CNumberType& source) : CNumberType() { CopyFrom(&source); }

CNumberType::~CNumberType() = default;

void CNumberType::CopyMembers(const CNumberType& source, bool words)
{
    decimalSeparator = source.decimalSeparator;
    thousandsSeparator = source.thousandsSeparator;
    negativeSign = source.negativeSign;
    digits = source.digits;
    negativeOrder = source.negativeOrder;
    hoursPerDay = source.hoursPerDay;
    hoursPerWeek = source.hoursPerWeek;
    daysPerMonth = source.daysPerMonth;
    showEstimated = source.showEstimated;
    useMonths = source.useMonths;
    if (!words)
        return;
    // The language travels with the words, since CopyFrom compares only the language to decide
    // whether the words must be copied.
    language = source.language;
    elapsedMarkers = source.elapsedMarkers;
    estimateMarker = source.estimateMarker;
    unitWords = source.unitWords;
    elapsedMarkerFirst = source.elapsedMarkerFirst;
    yesWord = source.yesWord;
    noWord = source.noWord;
    trueWord = source.trueWord;
    falseWord = source.falseWord;
    linkTypeWords = source.linkTypeWords;
}

void CNumberType::CopyFrom(const CNumberType* source)
{
    // Self-assignment through operator= also ends here and leaves the object as it was.
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    // Words edited by hand in a source of the same language are not carried over, because only the
    // language codes are compared.
    CopyMembers(*source, source->language != language);
}

void CNumberType::Assign(const CNumberType& source) { CopyFrom(&source); }

CNumberType& CNumberType::operator=(const CNumberType& source)
{
    Assign(source);
    return *this;
}

// The hours-per-day, hours-per-week and days-per-month figures are not reset and keep their
// current values.
void CNumberType::SetDefaults()
{
    digits = 4;
    negativeOrder = 1;
    decimalSeparator = ".";
    thousandsSeparator.clear();
    negativeSign = "-";
    showEstimated = 1;
    useMonths = 1;
    SetUnitLanguage(LANG_ENGLISH);
}

void CNumberType::LoadUserLocale()
{
    const tvplatform::LocaleInfo& locale = tvplatform::CurrentLocale();
    digits = locale.currencyDigits;
    negativeOrder = locale.negativeNumberOrder;
    decimalSeparator = SeparatorFromLocale(locale.decimalSeparator, ".");
    thousandsSeparator = SeparatorFromLocale(locale.thousandSeparator, ",");
    // The low ten bits of a Windows language identifier are its primary language, without the
    // regional variant: 0x0407 gives 7, German.
    SetUnitLanguage(locale.primaryLanguage & 0x3FF);
}

// Unlike LoadUserLocale, this leaves the number of digits alone, so a precision set since then
// survives a locale change.
bool CNumberType::RefreshFromUserLocale()
{
    const tvplatform::LocaleInfo& locale = tvplatform::CurrentLocale();
    bool changed = false;
    // Assigns only on a difference, so the result tells the caller whether texts already shown may
    // be out of date.
    auto update = [&changed](auto& member, const auto& value) {
        if (member != value) {
            member = value;
            changed = true;
        }
    };
    update(negativeOrder, locale.negativeNumberOrder);
    update(decimalSeparator, SeparatorFromLocale(locale.decimalSeparator, "."));
    update(thousandsSeparator, SeparatorFromLocale(locale.thousandSeparator, ","));
    int newLanguage = locale.primaryLanguage & 0x3FF;
    if (newLanguage != language) {
        SetUnitLanguage(newLanguage);
        changed = true;
    }
    return changed;
}

void CNumberType::SetUnitLanguage(int code)
{
    const UnitWordSet& set = UnitWordSetFor(code);
    // Takes the language of the set that was found, not the code asked for, so that the member
    // names the words really held.
    language = set.language;
    for (std::size_t i = 0; i < unitWords.size(); ++i)
        unitWords[i] = set.unitWords[i];
    for (std::size_t i = 0; i < elapsedMarkers.size(); ++i)
        elapsedMarkers[i] = set.elapsedMarkers[i];
    // The third elapsed marker must be no shorter than the first, counted in characters and not in
    // bytes.
    TV_CHECK(Utf8Length(elapsedMarkers[2]) >= Utf8Length(elapsedMarkers[0]));
    elapsedMarkerFirst = set.elapsedMarkerFirst ? 1 : 0;
    estimateMarker = "?";
    yesWord = set.yesWord;
    noWord = set.noWord;
    trueWord = set.trueWord;
    falseWord = set.falseWord;
    for (std::size_t i = 0; i < linkTypeWords.size(); ++i)
        linkTypeWords[i] = set.linkTypeWords[i];
}

// ---------------------------------------------------------------------------------------------
// Numbers

std::string CNumberType::FormatNumber(double value, bool keepTrailingZeros) const
{
    std::string out;
    if (value < 0)
        out = negativeSign;
    // The sign is already written, so the grouping below counts digits only.
    double magnitude = std::fabs(value);
    if (!std::isfinite(magnitude)) {
        out += std::isnan(magnitude) ? "nan" : "inf";
        return out;
    }
    // Together with the buffer size this bounds the output: the largest double has 309 integer
    // digits, which with the point and 60 places makes 370 characters, below 400.
    int places = digits < 0 ? 0 : (digits > 60 ? 60 : digits);
    char buffer[400];
    // std::to_chars ignores the C locale and writes "." as the point, so the text can be split
    // there and the object's own separators put in.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, places);
    if (result.ec != std::errc())
        return out + "0";
    std::string_view fixed(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t point = fixed.find('.');
    std::string_view integer = fixed.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view() : fixed.substr(point + 1);

    if (!thousandsSeparator.empty() && integer.size() > 3) {
        // The first group takes the digits left over from groups of three. For 1234567.5 the
        // integer part has 7 digits, so lead is 1 and the result is "1", ",234", ",567" with a
        // comma separator; a remainder of 0 means a full first group of three.
        std::size_t lead = integer.size() % 3;
        if (lead == 0)
            lead = 3;
        out.append(integer.substr(0, lead));
        for (std::size_t i = lead; i < integer.size(); i += 3) {
            out += thousandsSeparator;
            out.append(integer.substr(i, 3));
        }
    } else {
        out.append(integer);
    }
    if (!keepTrailingZeros) {
        // Strips "5000" to "5"; when nothing remains, the number ends without a decimal separator,
        // so 2.0 is written "2".
        while (!fraction.empty() && fraction.back() == '0')
            fraction.remove_suffix(1);
        if (fraction.empty())
            return out;
    }
    out += decimalSeparator;
    out.append(fraction);
    return out;
}

// Collects the digits as plain text and converts them in one go. With "," and "." as separators,
// "1,234.50 cm" collects "1234.50", gives 1234.5 and sets end to 8, the blank before the unit. A
// text without a number gives 0, so callers must look at end or at the rest to tell it from a
// typed zero.
double CNumberType::ParseNumber(std::string_view text, std::size_t& end) const
{
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    // Only the object's own negative sign is recognised, and only after leading blanks; a plus
    // sign stops the parse.
    if (!negativeSign.empty() && text.substr(i).starts_with(negativeSign)) {
        negative = true;
        i += negativeSign.size();
    }
    // The digits without separators, converted once at the end: building the value digit by
    // digit would round at every step and misread integers above 2^53.
    std::string digitText;
    bool nonZero = false;
    while (i < text.size()) {
        char c = text[i];
        if (c >= '0' && c <= '9') {
            // Leading zeros are dropped, so any collected integer digit means a value of at least
            // 1. The range check at the end relies on this.
            if (c != '0' || nonZero) {
                digitText += c;
                nonZero = true;
            }
            ++i;
        } else if (!thousandsSeparator.empty() && text.substr(i).starts_with(thousandsSeparator)) {
            // Separators are skipped wherever they stand between the digits, without checking
            // groups of three. This test comes before the decimal one, so where "." is the
            // grouping character "1.234" reads as 1234.
            i += thousandsSeparator.size();
        } else if (text.substr(i).starts_with(kNoBreakSpace)) {
            i += kNoBreakSpace.size();
        } else if (text.substr(i).starts_with(kNarrowNoBreakSpace)) {
            i += kNarrowNoBreakSpace.size();
        } else {
            break;
        }
    }
    // Must be taken before the decimal point is appended, as the text is no longer empty after
    // that.
    const bool integerDigits = !digitText.empty();
    std::size_t rest = text.size() - i;
    bool decimal = false;
    if (rest > 0 && text.substr(i).starts_with(decimalSeparator)) {
        i += decimalSeparator.size();
        decimal = true;
    } else if (rest > 0 && text[i] == '.') {
        i += 1;
        decimal = true;
    }
    if (decimal) {
        digitText += '.';
        while (i < text.size() && text[i] >= '0' && text[i] <= '9')
            digitText += text[i++];
    }
    end = i;
    double value = 0;
    const char* first = digitText.data();
    const char* last = first + digitText.size();
    // The out-of-range error covers both directions. With integer digits the number can only be
    // too large and becomes infinity, which the callers' range checks refuse; without them it can
    // only be too small and becomes 0.
    if (first != last && std::from_chars(first, last, value, std::chars_format::fixed).ec == std::errc::result_out_of_range)
        value = integerDigits ? HUGE_VAL : 0.0; // beyond the largest number, or below the smallest
    return negative ? -value : value;
}

bool CNumberType::ParseWholeNumber(std::string_view text, double& value) const
{
    std::size_t end = 0;
    double number = ParseNumber(text, end);
    // The value is written only after the rest has passed, so a refused text leaves the caller's
    // variable alone.
    if (!OnlyBlanksAndTabs(text.substr(end)))
        return false;
    value = number;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Percentages

std::string FormatPercentInt(int n) { return std::to_string(n) + "%"; }

// The text is handed to ParseNumber from the first character that is neither blank nor tab, so end
// is relative to start and must be added back.
bool ParsePercentEntry(const CNumberType& numbers, std::string_view text, int& value)
{
    auto skipBlanks = [text](std::size_t i) {
        while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
            ++i;
        return i;
    };
    const std::size_t start = skipBlanks(0);
    if (start < text.size() && text[start] == '%')
        return false;
    std::size_t end = 0;
    const double number = numbers.ParseNumber(text.substr(start), end);
    // Tested before rounding, so -0.2 is refused and not rounded to 0.
    if (!(number >= 0))
        return false;
    std::size_t i = skipBlanks(start + end);
    if (i < text.size() && text[i] == '%')
        i = skipBlanks(i + 1);
    if (i != text.size())
        return false;
    const double rounded = std::floor(number + 0.5);
    // The limit applies to the rounded number: 100.4 becomes 100 and is accepted, 100.5 becomes
    // 101 and is refused. Infinity is also stopped here, before the cast.
    if (rounded > 100)
        return false;
    value = static_cast<int>(rounded);
    return true;
}

std::string CNumberType::FormatPercent(double fraction, int style) const
{
    // Style 1 writes the fraction as a plain number and shows nothing for 1. The comparison is
    // made on the text, so a value that rounds to 1 at the current precision is hidden too.
    if (style == 1) {
        std::string text = FormatNumber(fraction, false);
        return text == "1" ? std::string() : text;
    }
    // Adding a half before cutting rounds to the nearest percent: 0.125 gives 12.5, then 13, shown
    // as "13%".
    std::string text = FormatPercentInt(ClampToInt(std::trunc(fraction * 100 + 0.5)));
    // Style 3 hides the full percentage; other styles show it.
    if (style == 3 && text == "100%")
        return {};
    return text;
}

// An empty text reads as 0 and is accepted, which is why GetPercentFromWindowText tests for it
// first. The result is written only on success.
bool CNumberType::ParsePercent(std::string_view text, int& n, int max, bool allowNegative) const
{
    std::size_t i = SkipBlanks(text, 0);
    if (i < text.size() && text[i] == '%')
        return false;
    std::size_t end = 0;
    double number = ParseNumber(text.substr(i), end);
    if (number < 0 && !allowNegative)
        return false;
    i = SkipBlanks(text, i + end);
    if (i < text.size() && text[i] == '%')
        i = SkipBlanks(text, i + 1);
    if (i != text.size())
        return false;
    double rounded = RoundHalfAway(number);
    // Both limits are checked on the double, because the cast below is defined only for values
    // that fit an int.
    if (rounded > max || rounded < -2147483648.0)
        return false;
    n = static_cast<int>(rounded);
    return true;
}

bool CNumberType::ParsePercentOrNumber(std::string_view text, double& fraction) const
{
    // The sign decides the scale: "50%" and "0.5" both give 0.5. The percent form goes through
    // whole percents, so "12.5%" is rounded to 13 and gives 0.13.
    if (text.find('%') != std::string_view::npos) {
        int n = 0;
        if (!ParsePercent(text, n, INT_MAX, false) || n <= 0)
            return false;
        fraction = n / 100.0;
        return true;
    }
    std::size_t end = 0;
    fraction = ParseNumber(text, end);
    return OnlyBlanksAndTabs(text.substr(end)) && fraction > 0;
}

double CNumberType::ParsePercentValue(std::string_view text) const
{
    // A refused text that holds a percent sign leaves this 1 in place, since the success flag is
    // ignored.
    double fraction = 1;
    ParsePercentOrNumber(text, fraction);
    return fraction;
}

// ---------------------------------------------------------------------------------------------
// Lengths

namespace {
constexpr double kTwipsPerInch = 1440.0;
constexpr double kTwipsPerPoint = 20.0;

// Unit words of the length units 2 to 6.
const char* const kLengthWords[] = {"", "", "pt", "cm", "mm", "\"", "in"};
} // namespace

int DefaultLengthUnit()
{
    return ProjectLocale().GetMeasurementSystem() == CProjectLocale::MS_US ? LU_INCH_MARK : LU_MILLIMETRES;
}

int LengthUnitFromText(std::string_view word)
{
    if (word.empty())
        return DefaultLengthUnit();
    if (EqualNoCase(word, "pt"))
        return LU_POINTS;
    if (EqualNoCase(word, "cm"))
        return LU_CENTIMETRES;
    if (EqualNoCase(word, "mm"))
        return LU_MILLIMETRES;
    // Both spellings of inches give the inch-mark unit, so a text rewritten with this unit shows
    // the mark instead of "in".
    if (word == "\"" || EqualNoCase(word, "in"))
        return LU_INCH_MARK;
    return -1;
}

std::string CNumberType::FormatLength(int twips, int unit) const
{
    // Keeps the unit within 1 to 6, which the word table lookup at the end depends on. Twips have
    // an empty word and are written as a bare number.
    if (unit <= 0 || unit > LU_INCHES)
        unit = DefaultLengthUnit();
    double value = twips;
    switch (unit) {
    case LU_POINTS: value = twips / kTwipsPerPoint; break;
    case LU_CENTIMETRES: value = twips / kTwipsPerInch * 2.54; break;
    case LU_MILLIMETRES: value = twips / kTwipsPerInch * 25.4; break;
    case LU_INCH_MARK:
    case LU_INCHES: value = twips / kTwipsPerInch; break;
    default: break;
    }
    return FormatNumber(value, false) + kLengthWords[unit];
}

bool CNumberType::ParseLength(std::string_view text, int& twips) const
{
    std::size_t end = 0;
    double number = ParseNumber(text, end);
    std::string_view word = text.substr(SkipBlanks(text, end));
    // Only a missing word falls back to the default unit; an unknown word keeps -1 and is refused
    // by the switch.
    int unit = word.empty() ? DefaultLengthUnit() : -1;
    if (EqualNoCase(word, "pt"))
        unit = LU_POINTS;
    else if (EqualNoCase(word, "cm"))
        unit = LU_CENTIMETRES;
    else if (EqualNoCase(word, "mm"))
        unit = LU_MILLIMETRES;
    else if (EqualNoCase(word, "in") || word == "\"")
        unit = LU_INCHES;
    double value = 0;
    switch (unit) {
    case LU_POINTS: value = number * kTwipsPerPoint; break;
    // An inch is 25.4 mm, so centimetres are first turned into millimetres: 2.54 cm gives 25.4,
    // then 1 inch, then 1440 twips.
    case LU_CENTIMETRES: value = number * 10 / 25.4 * kTwipsPerInch; break;
    case LU_MILLIMETRES: value = number / 25.4 * kTwipsPerInch; break;
    case LU_INCH_MARK:
    case LU_INCHES: value = number * kTwipsPerInch; break;
    default: return false;
    }
    double rounded = RoundHalfAway(value);
    // Written as a negated comparison so that infinity and NaN both fail it before the cast.
    if (!(std::fabs(rounded) <= 2147483647.0))
        return false;
    twips = static_cast<int>(rounded);
    return true;
}

// Reads the text twice, once for the length and once for its unit, so that the new length keeps
// the unit the user typed. With four digits and "." as the decimal separator, one step up from
// "1in" goes from 1440 to 1454 twips and shows 1.0097 with the inch mark.
void CNumberType::SpinLength(int delta, IEditControl& edit) const
{
    std::string text = ControlText(edit.GetText());
    int twips = 0;
    if (!text.empty() && !ParseLength(text, twips))
        twips = 0;
    std::size_t end = 0;
    ParseNumber(text, end);
    int unit = LengthUnitFromText(std::string_view(text).substr(SkipBlanks(text, end)));
    if (unit < 0)
        unit = DefaultLengthUnit();
    // Computed in 64 bits so that a large delta cannot overflow before the result is limited to 0
    // through INT_MAX.
    std::int64_t next = static_cast<std::int64_t>(twips) + 14 * static_cast<std::int64_t>(delta);
    if (next < 0)
        next = 0;
    if (next > INT_MAX)
        next = INT_MAX;
    edit.SetText(FormatLength(static_cast<int>(next), unit));
}

// ---------------------------------------------------------------------------------------------
// Flags

std::string CNumberType::FormatBoolean(int format, bool value) const
{
    if (format < 0 || format > 10)
        format = 0;
    if (format == 5)
        return value ? "1" : "0";
    // Formats 0 to 4 use the yes and no words and 6 to 10 the true and false words, with the same
    // five styles in the same order. Format 8 becomes style 2 and gives the true or false word in
    // upper case.
    const std::string& word = format < 5 ? (value ? yesWord : noWord) : (value ? trueWord : falseWord);
    switch (format < 5 ? format : format - 6) {
    case 0: return UpperFirst(word);
    case 1: return word;
    case 2: return Utf8UpperCase(word);
    case 3: return Utf8Left(word, 1);
    case 4: return UpperFirst(Utf8Left(word, 1));
    default: return word;
    }
}

namespace {
// Whether the first characters of a text and a word agree, ignoring case.
bool FirstCharMatches(std::string_view text, std::string_view word)
{
    if (text.empty() || word.empty())
        return false;
    return SimpleLowerCase(Utf8FirstChar(text)) == SimpleLowerCase(Utf8FirstChar(word));
}

// Compares without folding case; ParseBoolean and ParseBooleanStrict use first letters only when
// the words of a pair differ here.
bool BeginDifferently(std::string_view a, std::string_view b) { return Utf8FirstChar(a) != Utf8FirstChar(b); }
} // namespace

bool CNumberType::ParseBoolean(std::string_view text) const
{
    if (text == "1")
        return true;
    // Where both words of a pair begin alike in the language's own writing, only whole words count.
    bool firstLetters = !UnitWordSetFor(language).wholeFlagWordsOnly;
    // One matching first character is enough, whatever follows it: with English words "yep" counts
    // as yes.
    if (firstLetters && BeginDifferently(yesWord, noWord) && FirstCharMatches(text, yesWord))
        return true;
    if (firstLetters && BeginDifferently(trueWord, falseWord) && FirstCharMatches(text, trueWord))
        return true;
    // The English "yes" is accepted in every language, besides the language's own words.
    return EqualNoCase(text, "yes") || EqualNoCase(text, yesWord) || EqualNoCase(text, trueWord);
}

bool CNumberType::ParseBooleanStrict(std::string_view text, bool& value) const
{
    // The true side is tried first, so a text that would match both sides counts as true.
    if (ParseBoolean(text)) {
        value = true;
        return true;
    }
    bool firstLetters = !UnitWordSetFor(language).wholeFlagWordsOnly;
    if (text == "0" || (firstLetters && BeginDifferently(yesWord, noWord) && FirstCharMatches(text, noWord)) ||
        (firstLetters && BeginDifferently(trueWord, falseWord) && FirstCharMatches(text, falseWord)) ||
        EqualNoCase(text, "no") || EqualNoCase(text, noWord) || EqualNoCase(text, falseWord)) {
        value = false;
        return true;
    }
    // Neither side matched; value keeps what the caller had in it.
    return false;
}

void CNumberType::ListBooleanFormats(std::vector<std::string>& list) const
{
    // When the true and false words equal the yes and no words, formats 6 to 10 would only repeat
    // earlier entries and are left out. The order of the entries added follows the format codes,
    // so their position gives the code.
    int count = yesWord != trueWord || noWord != falseWord ? 11 : 6;
    for (int format = 0; format < count; ++format)
        list.push_back(FormatBoolean(format, true) + " / " + FormatBoolean(format, false));
}

// ---------------------------------------------------------------------------------------------
// Dialog data exchange

std::string ControlText(std::string_view text) { return Utf8Left(text, kMaxControlTextChars); }

void ShowDataExchangeError(tvplatform::IUiServices& ui, const char* message)
{
    ui.MessageBox(message, "Torvanel", tvplatform::MB_OK | tvplatform::MB_ICONWARNING);
}

bool GetPercentFromWindowText(int& n, const CNumberType& numberType, const IEditControl& edit, int max, bool negate)
{
    std::string text = ControlText(edit.GetText());
    // Set before the parse, so a refused or empty text leaves 0. SpinPercent relies on this to
    // start from 0.
    n = 0;
    int value = 0;
    if (text.empty() || !numberType.ParsePercent(text, value, max, false))
        return false;
    n = negate ? -value : value;
    return true;
}

bool DDX_Percent(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& n, const CNumberType& numberType, bool allowEmpty)
{
    if (!saveAndValidate) {
        edit.SetText(allowEmpty && n == kNoPercentValue ? std::string() : FormatPercentInt(n));
        return true;
    }
    // Checked before the parse, because GetPercentFromWindowText refuses an empty text.
    if (allowEmpty && ControlText(edit.GetText()).empty()) {
        n = kNoPercentValue;
        return true;
    }
    if (GetPercentFromWindowText(n, numberType, edit, INT_MAX, false))
        return true;
    ShowDataExchangeError(ui, "Invalid Percentage");
    return false;
}

void SpinPercent(const CNumberType& numberType, IEditControl& edit, int delta, int min, int max)
{
    int n = 0;
    GetPercentFromWindowText(n, numberType, edit, INT_MAX, false);
    // Added in 64 bits so that a large percentage plus the step cannot overflow before the limits
    // apply.
    std::int64_t next = static_cast<std::int64_t>(n) + delta;
    if (next < min)
        next = min;
    if (next > max)
        next = max;
    edit.SetText(FormatPercentInt(static_cast<int>(next)));
}

bool GetLengthFromWindowText(int& twips, const CNumberType& numberType, const IEditControl& edit)
{
    std::string text = ControlText(edit.GetText());
    // An empty box succeeds without touching twips, so the caller must first store the value that
    // empty stands for.
    if (text.empty())
        return true;
    twips = 0;
    return numberType.ParseLength(text, twips);
}

bool DDX_Length(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& twips, const CNumberType& numberType)
{
    if (!saveAndValidate) {
        edit.SetText(twips == kNoLengthValue ? std::string() : numberType.FormatLength(twips, DefaultLengthUnit()));
        return true;
    }
    // This is the value an empty box leaves behind. An unreadable text leaves 0 instead, because
    // GetLengthFromWindowText clears it before parsing.
    twips = kNoLengthValue;
    if (GetLengthFromWindowText(twips, numberType, edit))
        return true;
    ShowDataExchangeError(ui, "Invalid Measurement");
    return false;
}

// One integer holds both kinds: a percentage is stored negated, a length as its twips. Thus -25
// shows as "25%" and 1440 as one inch in the default unit.
bool DDX_LengthOrPercent(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& value, const CNumberType& numberType)
{
    if (!saveAndValidate) {
        // Widened before negating, since the lowest int has no positive counterpart.
        if (value < 0)
            edit.SetText(std::to_string(-static_cast<std::int64_t>(value)) + "%");
        else
            edit.SetText(numberType.FormatLength(value, DefaultLengthUnit()));
        return true;
    }
    // An empty box is refused as a percentage but accepted as a length that leaves this 0
    // unchanged.
    value = 0;
    int percent = 0;
    // Percentages are tried first, so a bare number that rounds to at most 100 is taken as a
    // percentage even without the sign. A text with a length unit fails here and goes on to the
    // length parse, as does a bare 150.
    if (GetPercentFromWindowText(percent, numberType, edit, 100, true)) {
        value = percent;
        return true;
    }
    if (GetLengthFromWindowText(value, numberType, edit))
        return true;
    ShowDataExchangeError(ui, "Invalid Measurement or Percentage");
    return false;
}
