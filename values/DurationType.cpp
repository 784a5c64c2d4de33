// Durations, work amounts and dependency lags: their text forms in the languages of the word
// sets, the exchange forms, the dialog and spin helpers and the short texts of dependency
// references.
#include "values/NumberType.h"

#include "values/Utf8.h"

#include "platform/LogTarget.h"

#include <cmath>
#include <cstdint>


namespace {

// Returns the index of the first non-blank at or after i, or text.size() when only blanks are
// left. Just the space character counts as blank, so a tab stops the scan.
std::size_t SkipBlanks(std::string_view text, std::size_t i)
{
    while (i < text.size() && text[i] == ' ')
        ++i;
    return i;
}

// Shortens the caller's view in place; the characters it looks at are not changed. An all-blank
// view ends up empty.
void DropTrailingBlanks(std::string_view& text)
{
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
}

std::string_view TrimBlanks(std::string_view text)
{
    text.remove_prefix(SkipBlanks(text, 0));
    DropTrailingBlanks(text);
    return text;
}

// Tests the amount while it is still a double. Callers do this before they cast to std::int32_t,
// because converting an out-of-range double is undefined behaviour. NaN fails both comparisons and
// is refused too.
bool Fits(double amount) { return amount >= kMinDurationAmount && amount <= kMaxDurationAmount; }

// Blank after every comma and at the start: the spaced form of a duration format choice.
std::string SpacedFormat(std::string_view format)
{
    // The text "a,b" becomes " a, b".
    std::string out = " ";
    for (char c : format) {
        out += c;
        if (c == ',')
            out += ' ';
    }
    return out;
}

} // namespace

// Gives the factor between a unit and the stored amount, which is kept in minutes. Working units
// follow the hoursPerDay, hoursPerWeek and daysPerMonth settings, while elapsed ones count 24-hour
// days. With 8 hours a day and 20 days a month, a month is 9600 minutes and an elapsed month
// 28800.
double CNumberType::MinutesPerUnit(int unit) const
{
    switch (unit) {
    case DU_HOURS:
    case DU_ELAPSED_HOURS: return 60.0;
    case DU_DAYS: return hoursPerDay * 60.0;
    case DU_WEEKS: return hoursPerWeek * 60.0;
    case DU_MONTHS: return hoursPerDay * 60.0 * daysPerMonth;
    case DU_ELAPSED_DAYS: return 1440.0;
    case DU_ELAPSED_WEEKS: return 10080.0;
    case DU_ELAPSED_MONTHS: return daysPerMonth * 1440.0;
    default: return 1.0; // minutes and the percentages
    }
}

std::string CNumberType::FormatDuration(PackedDuration duration, int style) const
{
    return FormatDurationParts(DurationAmount(duration), DurationUnitOf(duration), DurationIsEstimated(duration),
                               style);
}

std::string CNumberType::FormatDurationParts(std::int32_t amount, int unit, bool estimated, int style,
                                             bool grouped) const
{
    // A unit without a text form, DU_NO_VALUE included, gives an empty string, so a duration
    // without a value shows as an empty control.
    if (unit < 0 || unit >= DU_NO_VALUE)
        return {};
    if (!showEstimated)
        estimated = false;
    // Only the unit changes here. The amount is in minutes, so the division below still gives the
    // right figure: 9600 minutes at 8 hours a day shows as 20 days instead of a month.
    if (!useMonths) {
        if (unit == DU_MONTHS)
            unit = DU_DAYS;
        else if (unit == DU_ELAPSED_MONTHS)
            unit = DU_ELAPSED_DAYS;
    }
    bool elapsed = IsElapsedUnit(unit);
    // Maps an elapsed unit to its plain counterpart, since the unit words are stored once for
    // both. ParseDuration adds DU_ELAPSED_MINUTES to go the other way.
    int base = elapsed ? unit - DU_ELAPSED_MINUTES : unit;
    // A percentage is stored as the number itself and must not be divided as minutes are.
    double value = base == DU_PERCENT ? amount : amount / MinutesPerUnit(unit);
    std::string number = FormatNumber(value, false);
    // After each erase the search resumes at the same position, because the following text has
    // moved down to it.
    if (!grouped && !thousandsSeparator.empty()) {
        for (std::size_t at = number.find(thousandsSeparator); at != std::string::npos; at = number.find(thousandsSeparator, at))
            number.erase(at, thousandsSeparator.size());
    }

    if (style < 0 || style > 5)
        style = 0;
    // Styles 3 to 5 repeat lengths 0 to 2 with a blank after the number, so style 4 is the medium
    // form with a blank.
    int length = style % 3; // 0 short, 1 medium, 2 long
    bool asianLong = (language == LANG_JAPANESE || language == LANG_KOREAN) && length == 2;

    std::string out = number;
    if (style >= 3)
        out += ' ';
    // In these languages the elapsed marker stands between the number and the unit word; in the
    // others it is appended after the word further down.
    if (elapsed && elapsedMarkerFirst) {
        const std::string* marker = &elapsedMarkers[0];
        if (language == LANG_DANISH && base == DU_PERCENT)
            marker = &elapsedMarkers[1];
        // Japanese and Korean use the second marker, except in the long form of a unit other than
        // percent, which keeps the first.
        if ((language == LANG_JAPANESE || language == LANG_KOREAN) && !(length == 2 && base != DU_PERCENT))
            marker = &elapsedMarkers[1];
        if (!(language == LANG_TRADITIONAL_CHINESE && length == 2 && base == DU_MONTHS))
            out += *marker;
    }

    // Compares the formatted text and not the value, so the word agrees with what is displayed. A
    // value shown as "-1" takes the plural.
    bool singular = number == "1";
    bool portuguese = language == LANG_PORTUGUESE || language == LANG_BRAZILIAN_PORTUGUESE;
    if (base == DU_PERCENT) {
        out += '%';
    } else if (portuguese && elapsed && base == DU_MONTHS && length == 0) {
        out += "me";
    } else if (language == LANG_TRADITIONAL_CHINESE && elapsed && base == DU_MONTHS && length == 2) {
        // The marker was left out above for exactly this case, so the number is followed by this
        // word alone.
        out += "月";
    } else if (asianLong) {
        // One word per unit here, with no separate singular and plural.
        out += UnitWordSetFor(language).longUnitWords[base];
    } else {
        // Dutch hours take the singular forms in the plural too ("5 uur").
        if (language == LANG_DUTCH && base == DU_HOURS && !elapsed)
            singular = true;
        // Each unit has five consecutive entries in unitWords: short, medium singular, medium
        // plural, long singular, long plural. The long plural of base 2 is entry 2 * 5 + 4 = 14,
        // and UnitFromText gets back to the unit with 14 / 5 = 2.
        int index = length == 0 ? 0 : (length == 1 ? (singular ? 1 : 2) : (singular ? 3 : 4));
        out += unitWords[base * 5 + index];
    }
    if (elapsed && !elapsedMarkerFirst)
        out += elapsedMarkers[0];
    // The estimate marker comes last, after a trailing elapsed marker too. ParseDuration therefore
    // has to take it off first.
    if (estimated)
        out += estimateMarker;
    return out;
}

// Returns what ParseDuration would look up as the unit if no elapsed marker were present: the rest
// without trailing blanks and, where allowed, without the estimate mark. The result is a view into
// the caller's text.
std::string_view CNumberType::WordAfterNumber(std::string_view rest, bool allowEstimate) const
{
    DropTrailingBlanks(rest);
    if (allowEstimate && !estimateMarker.empty()) {
        const std::string mark = Utf8Left(estimateMarker, 1);
        if (rest.ends_with(mark)) {
            rest.remove_suffix(mark.size());
            DropTrailingBlanks(rest);
        }
    }
    return rest;
}

// The match is exact and case-sensitive. The empty word is refused, so an empty table entry cannot
// match it.
bool CNumberType::IsUnitWord(std::string_view word) const
{
    for (const std::string& unitWord : unitWords)
        if (!word.empty() && unitWord == word)
            return true;
    return false;
}

// Tries the most specific reading first: the percent sign, an exact unit word, the extra words of
// the language, then unit words that merely begin with the text. The typed text may thus be an
// abbreviation, and where several words fit, the first in table order wins.
int CNumberType::UnitFromText(std::string_view text) const
{
    if (text.empty())
        return kUnknownUnit;
    // Only the first character is looked at, so anything after the percent sign is ignored.
    if (text[0] == '%')
        return DU_PERCENT;
    // A unit word given exactly as written is its own unit, before an extra word that merely
    // begins with it: the Portuguese minute "m" is not the start of the month "me".
    for (std::size_t i = 0; i < unitWords.size(); ++i)
        if (unitWords[i] == text)
            return static_cast<int>(i / 5);
    const UnitWordSet& set = UnitWordSetFor(language);
    for (int i = 0; i < set.extraWordCount; ++i) {
        const UnitExtraWord& extra = set.extraWords[i];
        std::string_view word = extra.word;
        if (extra.caseSensitive ? word.starts_with(text) : StartsWithNoCase(word, text))
            return extra.unit;
    }
    for (std::size_t i = 0; i < unitWords.size(); ++i)
        if (StartsWithNoCase(unitWords[i], text))
            return static_cast<int>(i / 5);
    // Last resort, reached when no word of the language begins with the text: "d" still means
    // days.
    if (EqualNoCase(text, "d"))
        return DU_DAYS;
    return kUnknownUnit;
}

// Reads sign, number, elapsed marker, unit word and estimate mark, each optional part only when
// its input flag allows it. On entry, duration supplies the unit for a text without a unit word,
// so callers must initialise it. It is overwritten only on success.
bool CNumberType::ParseDuration(std::string_view text, PackedDuration& duration, unsigned input) const
{
    const bool allowElapsed = (input & DI_ELAPSED) != 0;
    const bool allowSign = (input & DI_SIGN) != 0;
    const bool allowPercent = (input & DI_PERCENT) != 0;
    const bool allowEstimate = (input & DI_ESTIMATE) != 0;
    std::size_t i = SkipBlanks(text, 0);
    bool negative = false;
    // The sign is taken off here and applied at the very end, so the number and its rounding are
    // handled as non-negative values.
    if (allowSign && i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    std::size_t end = 0;
    double number = ParseNumber(text.substr(i), end);
    // Written as a negated range test so that NaN is refused as well. The upper limit is 2^26 - 1.
    if (!(number >= 0 && number <= 67108863.0))
        return false;
    // The end position counts from the start of the substring passed to ParseNumber, so i has to
    // be added back.
    i = SkipBlanks(text, i + end);

    // A word after the number that is exactly a unit word is that unit, not an elapsed marker
    // and a rest: the French "1 minute" ends with the marker "e", the Norwegian week "u" is
    // also the marker.
    const bool unitWordOnly = IsUnitWord(WordAfterNumber(text.substr(i), allowEstimate));
    bool marker = false;
    if (allowElapsed && elapsedMarkerFirst && !unitWordOnly) {
        std::string_view rest = text.substr(i);
        if (language == LANG_SWEDISH) {
            // "t" is both the marker and the hour word; "ti..." is the hour word.
            if (!rest.empty() && (rest[0] == 't' || rest[0] == 'T') &&
                !(rest.size() > 1 && (rest[1] == 'i' || rest[1] == 'I'))) {
                // A lone "t" is first taken as the marker; the unit step below turns it back into
                // plain hours when no word follows.
                marker = true;
                i += 1;
            }
        } else {
            // Takes the first non-empty marker that matches, going from the last entry to the
            // first.
            for (int m = 2; m >= 0 && !marker; --m) {
                std::size_t matched = 0;
                if (!elapsedMarkers[m].empty() && StartsWithNoCase(rest, elapsedMarkers[m], &matched)) {
                    marker = true;
                    i += matched;
                }
            }
        }
        if (marker)
            i = SkipBlanks(text, i);
    }

    std::string_view rest = text.substr(i);
    DropTrailingBlanks(rest);
    bool estimated = false;
    if (allowEstimate && !estimateMarker.empty() && !rest.empty()) {
        // The first character of the estimate marker is enough to mark the duration as estimated.
        // It has to go before the unit lookup, which compares the whole remaining text.
        std::string mark = Utf8Left(estimateMarker, 1);
        if (rest.ends_with(mark)) {
            estimated = true;
            rest.remove_suffix(mark.size());
            DropTrailingBlanks(rest);
        }
    }
    // Covers languages that put the marker after the unit word. Hebrew is tried both ways: at the
    // end only if no marker was found in front.
    if (allowElapsed && !unitWordOnly && (!elapsedMarkerFirst || (language == LANG_HEBREW && !marker))) {
        for (int m = 2; m >= 0; --m) {
            const std::string& word = elapsedMarkers[m];
            // The strict size comparison leaves at least one character in front of the marker, so
            // a rest that is nothing but the marker goes to the unit lookup unchanged.
            if (!word.empty() && word.size() < rest.size() && rest.ends_with(word)) {
                marker = true;
                rest.remove_suffix(word.size());
                break;
            }
        }
        DropTrailingBlanks(rest);
    }

    // Without a unit word the caller's unit stands: "5" with a unit of days is five days.
    int unit = DurationUnitOf(duration);
    if (!rest.empty()) {
        unit = UnitFromText(rest);
        if (unit == kUnknownUnit)
            return false;
    }
    // A unit that is already elapsed is left alone, otherwise the offset would be added twice. A
    // marker without a word makes the caller's unit elapsed, except for the Swedish "t", which
    // then means hours.
    if (marker && unit < DU_ELAPSED_MINUTES) {
        if (language == LANG_SWEDISH && rest.empty())
            unit = DU_HOURS;
        else
            unit += DU_ELAPSED_MINUTES;
    }
    if ((unit == DU_PERCENT || unit == DU_ELAPSED_PERCENT) && !allowPercent)
        return false;
    // No value (12) and the unused codes give nothing to count the number in.
    if (unit >= DU_NO_VALUE)
        return false;
    // Rounds to whole minutes, halves upwards: 0.33 hours is 19.8 minutes and becomes 20.
    // Percentages have the factor 1 and are rounded to whole percents.
    double amount = std::trunc(number * MinutesPerUnit(unit) + 0.5);
    // The earlier limit applied to the typed number; multiplied by its unit, the number can still
    // leave the range of a packed amount.
    if (!Fits(amount))
        return false;
    auto whole = static_cast<std::int32_t>(amount);
    duration = MakePackedDuration(negative ? -whole : whole, unit, estimated);
    return true;
}

// A text that cannot be read gives zero in the default unit, so the caller cannot tell it from a
// typed zero. Use ParseDuration where that matters.
PackedDuration CNumberType::ParseDurationUnits(std::string_view text, int defaultUnit) const
{
    PackedDuration duration = MakePackedDuration(0, defaultUnit);
    if (!ParseDuration(text, duration, DI_ANY))
        return MakePackedDuration(0, defaultUnit);
    return duration;
}

// Appends to the list without clearing it: the compact formats first, then the spaced forms of the
// first three. A word set may bring its own spaced short format, which then replaces the derived
// one.
void CNumberType::ListDurationFormats(std::vector<std::string>& list) const
{
    const UnitWordSet& set = UnitWordSetFor(language);
    for (const char* format : set.durationFormats)
        list.push_back(format);
    list.push_back(set.spacedShortFormat ? std::string(set.spacedShortFormat) : SpacedFormat(set.durationFormats[0]));
    list.push_back(SpacedFormat(set.durationFormats[1]));
    list.push_back(SpacedFormat(set.durationFormats[2]));
}

// Moves the duration in the control by delta units, in the unit the user typed. Empty or
// unreadable text starts from defaultDuration. On false the control keeps its text.
bool CNumberType::SpinDuration(PackedDuration defaultDuration, IEditControl& edit, int delta, unsigned input) const
{
    std::string text = ControlText(edit.GetText());
    PackedDuration duration = defaultDuration;
    if (!text.empty()) {
        // Starts with the default's unit so that a bare number in the control is read in that
        // unit.
        PackedDuration parsed = MakePackedDuration(0, DurationUnitOf(defaultDuration));
        if (ParseDuration(text, parsed, input) &&
            DurationUnitOf(parsed) != DU_NO_VALUE)
            duration = parsed;
    }
    int unit = DurationUnitOf(duration);
    if (unit >= DU_NO_VALUE)
        return false;
    double step = static_cast<double>(delta) * MinutesPerUnit(unit);
    // Rounds halves away from zero, so steps up and down are equally large: 2.5 gives 3 and -2.5
    // gives -3. One step up followed by one down returns to the same amount.
    step = step < 0 ? -std::floor(-step + 0.5) : std::floor(step + 0.5);
    double amount = DurationAmount(duration) + step;
    // Where no sign is allowed, stepping below zero stops at zero instead of failing.
    if (!(input & DI_SIGN) && amount < 0)
        amount = 0;
    if (!Fits(amount))
        return false;
    edit.SetText(FormatDuration(
        MakePackedDuration(static_cast<std::int32_t>(amount), unit, DurationIsEstimated(duration)), 0));
    return true;
}

// Adds the stored amounts directly, without converting units. The result takes the unit of b, so
// the argument order matters, and it is estimated if either operand is. The 64-bit sum cannot
// overflow before the range check, which gives an empty optional outside the limits.
std::optional<PackedDuration> AddPackedDurations(PackedDuration a, PackedDuration b)
{
    std::int64_t sum = static_cast<std::int64_t>(DurationAmount(a)) + DurationAmount(b);
    if (sum < kMinDurationAmount || sum > kMaxDurationAmount)
        return std::nullopt;
    return MakePackedDuration(static_cast<std::int32_t>(sum), DurationUnitOf(b),
                              DurationIsEstimated(a) || DurationIsEstimated(b));
}

bool GetDurationFromWindowText(int defaultUnit, const CNumberType& numberType, PackedDuration& duration,
                               const IEditControl& edit, unsigned input)
{
    // An empty control is a valid answer only with DI_EMPTY and then yields DU_NO_VALUE. On
    // failure the caller's duration is unchanged, because parsing goes into a local copy.
    std::string text = ControlText(edit.GetText());
    if (text.empty()) {
        if (!(input & DI_EMPTY))
            return false;
        duration = MakePackedDuration(0, DU_NO_VALUE);
        return true;
    }
    PackedDuration parsed = MakePackedDuration(0, defaultUnit);
    if (!numberType.ParseDuration(text, parsed, input))
        return false;
    duration = parsed;
    return true;
}

bool DDX_Duration(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, PackedDuration& duration,
                  int defaultUnit, const CNumberType& numberType, unsigned input)
{
    // The flag gives the direction: false fills the control from duration, true reads the control
    // back and reports unreadable text to the user.
    if (!saveAndValidate) {
        edit.SetText(numberType.FormatDuration(duration, 0));
        return true;
    }
    if (GetDurationFromWindowText(defaultUnit, numberType, duration, edit, input))
        return true;
    ShowDataExchangeError(ui, "Invalid Duration");
    return false;
}

namespace {
// A plain decimal number of the exchange texts: optional "-", digits, optional "." and digits.
bool ReadDecimal(std::string_view text, std::size_t& i, double& value)
{
    // Advances i past what it has read, even when it fails. Since one digit on either side of the
    // point is enough, "5." and ".5" both pass, while "-" or "." alone fail.
    bool negative = i < text.size() && text[i] == '-';
    if (negative)
        ++i;
    double number = 0;
    bool any = false;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + (text[i++] - '0');
        any = true;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        double scale = 0.1;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            // Each further digit counts a tenth of the one before: "1.25" is 1 + 0.2 + 0.05.
            number += (text[i++] - '0') * scale;
            scale /= 10;
            any = true;
        }
    }
    value = negative ? -number : number;
    return any;
}
} // namespace

bool ParseIsoDuration(std::string_view text, int unit, bool estimated, PackedDuration& duration)
{
    // The "PT" prefix may be missing, but hours and minutes must both be there, in that order.
    // Whatever follows the "M" is not looked at, so seconds have no effect. "PT8H30M0S" gives 8 *
    // 60 + 30 = 510 minutes.
    std::size_t i = text.starts_with("PT") ? 2 : 0;
    double hours = 0, minutes = 0;
    if (!ReadDecimal(text, i, hours) || i >= text.size() || text[i] != 'H')
        return false;
    ++i;
    if (!ReadDecimal(text, i, minutes) || i >= text.size() || text[i] != 'M')
        return false;
    // Fractions of an hour count towards the minutes, "1.5H0M" being 90; a remaining fraction of a
    // minute is cut off, not rounded.
    double amount = std::trunc(minutes + hours * 60);
    if (!Fits(amount))
        return false;
    duration = MakePackedDuration(static_cast<std::int32_t>(amount), unit, estimated);
    return true;
}

// Unit and estimate mark are not part of the text, which is why ParseIsoDuration takes them as
// arguments. For a negative amount both parts carry the sign: -90 gives "PT-1H-30M0S", which
// ParseIsoDuration adds up to -90 again.
std::string FormatIsoDuration(PackedDuration duration)
{
    std::int32_t amount = DurationAmount(duration);
    return "PT" + std::to_string(amount / 60) + "H" + std::to_string(amount % 60) + "M0S";
}

int UnitFromMsProjectFormat(bool& estimated, int& unit, int formatCode, int defaultUnit)
{
    // The position of a code in this table is the unit value, so the order must follow the unit
    // constants.
    static const int kCodes[12] = {3, 5, 7, 9, 11, 19, 4, 6, 8, 10, 12, 20};
    unit = defaultUnit;
    estimated = false;
    // Estimated formats are the plain codes plus 32: 35 is code 3, thus unit 0 and estimated. An
    // unknown code returns 12 and leaves unit at the default.
    if (formatCode >= 32) {
        estimated = true;
        formatCode -= 32;
    }
    for (int i = 0; i < 12; ++i) {
        if (kCodes[i] == formatCode) {
            unit = i;
            return i;
        }
    }
    return 12;
}

// ---------------------------------------------------------------------------------------------
// Dependency references

int LinkTypeFromText(const CNumberType& numberType, std::string_view& text)
{
    // On a match the word is removed from the front of the caller's view, so the lag can be read
    // from what is left. With -1 the view is unchanged.
    for (int type = 0; type < 4; ++type) {
        std::size_t matched = 0;
        if (StartsWithNoCase(text, numberType.linkTypeWords[type], &matched)) {
            text.remove_prefix(matched);
            return type;
        }
    }
    return -1;
}

namespace {
// What may follow a task number or stand in brackets: a link-type word and a lag.
bool ReadLinkTail(std::string_view text, const CNumberType& numberType, int& linkType, PackedDuration& lag)
{
    // A missing link-type word means type 1, and a lag without a unit counts in days. On failure
    // linkType may already be set, so callers pass locals and copy them afterwards.
    int type = LinkTypeFromText(numberType, text);
    linkType = type >= 0 ? type : 1;
    text.remove_prefix(SkipBlanks(text, 0));
    PackedDuration parsed = MakePackedDuration(0, DU_DAYS);
    if (!numberType.ParseDuration(text, parsed, DI_ANY))
        return false;
    lag = parsed;
    return true;
}
} // namespace

// Splits a reference into an optional path, a task number, a link-type word and a lag. The outputs
// are written only after every part has been read, so a failure leaves them as they were.
bool ParseLinkReference(std::string& prefix, std::string_view text, const CNumberType& numberType, int& id,
                        int& linkType, PackedDuration& lag)
{
    text = TrimBlanks(text);
    std::string_view path;
    // The last backslash separates path and number, so the path may contain more of them:
    // "dir\plan\12" gives the prefix "dir\plan" and the id 12.
    std::size_t slash = text.rfind('\\');
    if (slash != std::string_view::npos) {
        path = text.substr(0, slash);
        text.remove_prefix(slash + 1);
    }
    std::size_t i = 0;
    std::int64_t number = 0;
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
        number = number * 10 + (text[i++] - '0');
        // Checked after every digit, so a long digit string is refused before the 64-bit number
        // could overflow.
        if (number > 2147483647)
            return false;
    }
    // Catches a missing number as well as a literal 0, so an accepted id is at least 1.
    if (number == 0)
        return false;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    int type = 1;
    PackedDuration lagValue = MakePackedDuration(0, DU_DAYS);
    if (!ReadLinkTail(text.substr(i), numberType, type, lagValue))
        return false;
    prefix = std::string(path);
    id = static_cast<int>(number);
    linkType = type;
    lag = lagValue;
    return true;
}

// The text goes in with an optional bracketed tail and comes out without it. Without a closing
// bracket at the end, the whole trimmed text is kept with type 1 and no lag.
bool ParseLinkSpec(std::string& text, const CNumberType& numberType, int& linkType, PackedDuration& lag)
{
    std::string_view trimmed = TrimBlanks(text);
    if (trimmed.empty())
        return false;
    int type = 1;
    PackedDuration lagValue = MakePackedDuration(0, DU_DAYS);
    std::size_t open = trimmed.rfind('[');
    if (trimmed.back() != ']' || open == std::string_view::npos) {
        // trimmed is a view into text itself, so a separate string is built before text is
        // overwritten.
        text = std::string(trimmed);
        linkType = type;
        lag = lagValue;
        return true;
    }
    // The 2 stands for both brackets: in "ab[cd]" the size is 6 and open is 2, which leaves 2
    // characters.
    std::string_view content = trimmed.substr(open + 1, trimmed.size() - open - 2);
    if (!ReadLinkTail(content, numberType, type, lagValue))
        return false;
    text = std::string(trimmed.substr(0, open));
    linkType = type;
    lag = lagValue;
    return true;
}

void FormatLinkReferenceText(const CNumberType& numberType, std::string& text, const std::string& idText,
                             PackedDuration lag, bool brackets, const std::string& prefix, int linkType)
{
    // Cleared before prefix and idText are read, so neither may be the same string as text.
    text.clear();
    if (!prefix.empty())
        text = prefix + "\\";
    text += idText;
    // Type 1 without a lag is what the readers assume when nothing follows, so the id alone is
    // enough.
    if (linkType == 1 && DurationAmount(lag) == 0)
        return;
    // A link type outside 0-3 writes no link-type word.
    bool known = TV_CHECK(linkType >= 0 && linkType <= 3);
    if (brackets)
        text += '[';
    if (known)
        text += numberType.linkTypeWords[linkType];
    if (DurationAmount(lag) != 0) {
        // The lag's digits are not grouped: the grouping character may be the list separator
        // between the entries (the comma of en-US).
        std::string lagText = numberType.FormatDurationParts(DurationAmount(lag), DurationUnitOf(lag),
                                                             DurationIsEstimated(lag), 0, false);
        // A lag needs a visible sign to stand apart from what precedes it. The plus is added only
        // if the formatted text does not already start with a minus or with the locale's own
        // negative sign.
        if (!lagText.starts_with('-') &&
            (numberType.negativeSign.empty() || !lagText.starts_with(numberType.negativeSign)))
            text += '+';
        text += lagText;
    }
    if (brackets)
        text += ']';
}

// The plain form for numeric ids, without brackets around the link type and lag.
void FormatLinkReference(PackedDuration lag, const CNumberType& numberType, std::string& text,
                         const std::string& prefix, int id, int linkType)
{
    FormatLinkReferenceText(numberType, text, std::to_string(id), lag, false, prefix, linkType);
}

void ListLinkFormats(std::vector<std::string>& list)
{
    list.push_back("Short format");
    list.push_back("Long format");
}
