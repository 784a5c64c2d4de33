#pragma once

#include "values/TextHelpers.h"
#include "values/ValueTypes.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tvplatform {
class IUiServices;
}

// Locale-aware text forms of plain numbers, percentages, lengths, flags and durations, and the
// word set (unit, marker, flag and link-type words) of one of the nineteen user-interface
// languages. Texts are UTF-8; every separator is one character, which may take several bytes.

// Language codes of the word sets.
enum UnitLanguage : int {
    LANG_SIMPLIFIED_CHINESE = 4, LANG_CZECH = 5, LANG_DANISH = 6, LANG_GERMAN = 7, LANG_ENGLISH = 9,
    LANG_SPANISH = 10, LANG_FRENCH = 12, LANG_HEBREW = 13, LANG_ITALIAN = 16, LANG_JAPANESE = 17,
    LANG_KOREAN = 18, LANG_DUTCH = 19, LANG_NORWEGIAN = 20, LANG_POLISH = 21, LANG_PORTUGUESE = 22,
    LANG_RUSSIAN = 25, LANG_SWEDISH = 29, LANG_BRAZILIAN_PORTUGUESE = 41, LANG_TRADITIONAL_CHINESE = 31748,
};

// Units of a length: 1 twips, 2 points, 3 centimetres, 4 millimetres, 5 inches with the inch
// mark, 6 inches written "in".
enum LengthUnit : int {
    LU_TWIPS = 1, LU_POINTS = 2, LU_CENTIMETRES = 3, LU_MILLIMETRES = 4, LU_INCH_MARK = 5, LU_INCHES = 6,
};

// Percent held by a dialog that allows an empty percent: no value.
constexpr int kNoPercentValue = 2147483647;
// Length held by a dialog: no value.
constexpr int kNoLengthValue = -1;
// Unit code returned by UnitFromText for an unknown word.
constexpr int kUnknownUnit = 65535;

// What a typed duration may hold besides an amount and a unit word; flags, combined with |.
enum DurationInput : unsigned {
    DI_PLAIN = 0,
    DI_ELAPSED = 0x01,  // elapsed units ("3ed")
    DI_SIGN = 0x02,     // a leading sign
    DI_PERCENT = 0x04,  // the percentage unit
    DI_ESTIMATE = 0x08, // the estimate mark
    DI_ANY = DI_ELAPSED | DI_SIGN | DI_PERCENT | DI_ESTIMATE,
    DI_EMPTY = 0x10,    // an empty window text, read as no value (GetDurationFromWindowText, DDX_Duration)
};

class CNumberType
{
public:
    CNumberType();
    CNumberType(const CNumberType& source);
    virtual ~CNumberType();
    // Copies separators, digits, negative order and the duration settings; the words only when
    // the source's language differs. A null source or the object itself is an internal error.
    virtual void CopyFrom(const CNumberType* source);
    virtual void Assign(const CNumberType& source);
    CNumberType& operator=(const CNumberType& source);

    void SetDefaults();
    void LoadUserLocale();
    // Re-reads the negative order, the separators and the language; true when any changed.
    bool RefreshFromUserLocale();
    // Sets every word member and the language; an unknown code selects English (9).
    void SetUnitLanguage(int language);

    // Numbers.
    std::string FormatNumber(double value, bool keepTrailingZeros) const;
    // Never fails; end is the offset of the first byte not consumed.
    double ParseNumber(std::string_view text, std::size_t& end) const;
    // True only when nothing but blanks and tabs follows the number.
    bool ParseWholeNumber(std::string_view text, double& value) const;

    // Percentages.
    std::string FormatPercent(double fraction, int style) const;
    bool ParsePercent(std::string_view text, int& n, int max, bool allowNegative) const;
    bool ParsePercentOrNumber(std::string_view text, double& fraction) const;
    double ParsePercentValue(std::string_view text) const;

    // Lengths in twips.
    std::string FormatLength(int twips, int unit) const;
    bool ParseLength(std::string_view text, int& twips) const;
    // Spin-button step on a length edit: 14 twips per step, not below 0; rewrites the text.
    void SpinLength(int delta, IEditControl& edit) const;

    // Flags.
    std::string FormatBoolean(int format, bool value) const;
    bool ParseBoolean(std::string_view text) const;
    bool ParseBooleanStrict(std::string_view text, bool& value) const;
    void ListBooleanFormats(std::vector<std::string>& list) const;

    // Durations (see DurationType.cpp). `input` (DurationInput) says what a typed text may hold.
    std::string FormatDuration(PackedDuration duration, int style) const;
    // Without grouped, the number has no digit grouping (link references, whose entries are
    // divided by the list separator, which may be the grouping character).
    std::string FormatDurationParts(std::int32_t amount, int unit, bool estimated, int style,
                                    bool grouped = true) const;
    // On entry the unit bits of duration give the default unit; on success the whole word is
    // replaced, on failure it is left as it was.
    bool ParseDuration(std::string_view text, PackedDuration& duration, unsigned input) const;
    PackedDuration ParseDurationUnits(std::string_view text, int defaultUnit) const;
    // Unit code of a unit word, or kUnknownUnit.
    int UnitFromText(std::string_view text) const;
    void ListDurationFormats(std::vector<std::string>& list) const;
    // Spin-button step on a duration edit; false (text unchanged) when the result does not fit.
    bool SpinDuration(PackedDuration defaultDuration, IEditControl& edit, int delta, unsigned input) const;
    // Minutes in one of a unit (the percentage units count 1).
    double MinutesPerUnit(int unit) const;

    int digits;
    int negativeOrder;
    std::string decimalSeparator;
    std::string thousandsSeparator;
    std::string negativeSign;
    float hoursPerDay;
    float hoursPerWeek;
    float daysPerMonth;
    int showEstimated;
    int useMonths;
    int language;
    std::array<std::string, 3> elapsedMarkers;
    std::string estimateMarker;
    // Five words for each of minute, hour, day, week, month: short, medium singular, medium
    // plural, long singular, long plural.
    std::array<std::string, 25> unitWords;
    int elapsedMarkerFirst;
    std::string yesWord, noWord;
    std::string trueWord, falseWord;
    // Link types 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish, 3 start-to-start.
    std::array<std::string, 4> linkTypeWords;

private:
    void CopyMembers(const CNumberType& source, bool words);
    // The text after a duration's number without trailing blanks and estimate marker.
    std::string_view WordAfterNumber(std::string_view rest, bool allowEstimate) const;
    // Whether a word is one of the unit words exactly as written.
    bool IsUnitWord(std::string_view word) const;
};

// Whether a stated hours-per-day, hours-per-week or days-per-month figure can convert
// durations: above zero and no more than the hours of a 31-day month.
inline bool IsUsableConversionFactor(double value) { return value > 0 && value <= 744; }

// One language's words, as the word tables hold them (UnitWords.cpp).
struct UnitExtraWord {
    const char* word;
    int unit;
    bool caseSensitive;
};
struct UnitWordSet {
    int language;
    const char* name;                          // English name of the language
    std::array<const char*, 25> unitWords;
    std::array<const char*, 3> elapsedMarkers;
    bool elapsedMarkerFirst;
    std::array<const char*, 4> linkTypeWords;
    const char* yesWord;
    const char* noWord;
    const char* trueWord;
    const char* falseWord;
    // Languages whose flag words are read only whole (their first characters say nothing).
    bool wholeFlagWordsOnly;
    // Words that the long duration style writes for minute ... month, where the language has them.
    std::array<const char*, 5> longUnitWords;
    // Words recognised only when reading.
    const UnitExtraWord* extraWords;
    int extraWordCount;
    // Duration format choices 0 to 2; a spaced form of 0 where it is not derived from it.
    std::array<const char*, 3> durationFormats;
    const char* spacedShortFormat;
};
// The word set of a language code; English for a code without one.
const UnitWordSet& UnitWordSetFor(int language);

// Unit of a length's unit word: 2..5, -1 for an unknown word, the default unit for an empty one.
int LengthUnitFromText(std::string_view word);
// The length unit used when a text gives none: inches (5) when the program's measurement
// system is U.S., else millimetres (4).
int DefaultLengthUnit();

// A separator as read from the locale: its first character, the fallback when it has none; a
// no-break space is stored as a blank.
std::string SeparatorFromLocale(const std::string& value, const char* fallback);

// "n%".
std::string FormatPercentInt(int n);
// A whole percentage typed for a percent field: blanks, a number that is not negative, then
// only blanks, at most one "%" and blanks; rounded half away from zero and at most 100. A text
// that begins with "%" is refused. False (value untouched) when refused.
bool ParsePercentEntry(const CNumberType& numbers, std::string_view text, int& value);
// English name of a word-set language ("English" for an unknown code).
const char* LanguageName(int code);
// Language whose yes word the text is (ignoring case), or 0.
int LanguageOfYesWord(std::string_view text);

// Dialog data exchange: loading (saveAndValidate false) shows a value in its edit box, saving
// reads and checks the box's text; a failed save shows the message through the dialog's user
// interface and returns false, so that the dialog stays open on that box.
// Controls are read up to this many characters.
constexpr std::size_t kMaxControlTextChars = 64;
// A control's text as the exchange helpers read it: at most kMaxControlTextChars characters.
std::string ControlText(std::string_view text);
// Shows one of the exchange messages ("Invalid Percentage" ...).
void ShowDataExchangeError(tvplatform::IUiServices& ui, const char* message);

bool GetPercentFromWindowText(int& n, const CNumberType& numberType, const IEditControl& edit, int max, bool negate);
bool DDX_Percent(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& n, const CNumberType& numberType, bool allowEmpty);
void SpinPercent(const CNumberType& numberType, IEditControl& edit, int delta, int min, int max);
bool GetLengthFromWindowText(int& twips, const CNumberType& numberType, const IEditControl& edit);
bool DDX_Length(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& twips, const CNumberType& numberType);
// The length-or-percent edit box (control 433).
bool DDX_LengthOrPercent(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, int& value, const CNumberType& numberType);

// Durations (see DurationType.cpp).

// Sum of two durations' amounts, estimated when either is, in the unit of b; nothing when the
// sum does not fit the amount field.
std::optional<PackedDuration> AddPackedDurations(PackedDuration a, PackedDuration b);
bool GetDurationFromWindowText(int defaultUnit, const CNumberType& numberType, PackedDuration& duration,
                               const IEditControl& edit, unsigned input);
bool DDX_Duration(tvplatform::IUiServices& ui, bool saveAndValidate, IEditControl& edit, PackedDuration& duration,
                  int defaultUnit, const CNumberType& numberType, unsigned input);
// "PT8H30M0S" forms of the exchanges: hours and minutes after an optional "PT".
bool ParseIsoDuration(std::string_view text, int unit, bool estimated, PackedDuration& duration);
std::string FormatIsoDuration(PackedDuration duration);
// Unit of a duration format code of the exchanges; the index found in the code list, 12 when none.
int UnitFromMsProjectFormat(bool& estimated, int& unit, int formatCode, int defaultUnit);

// Dependency references ("Sub\12SS+2d").
int LinkTypeFromText(const CNumberType& numberType, std::string_view& text);
bool ParseLinkReference(std::string& prefix, std::string_view text, const CNumberType& numberType, int& id,
                        int& linkType, PackedDuration& lag);
bool ParseLinkSpec(std::string& text, const CNumberType& numberType, int& linkType, PackedDuration& lag);
void FormatLinkReference(PackedDuration lag, const CNumberType& numberType, std::string& text,
                         const std::string& prefix, int id, int linkType);
void FormatLinkReferenceText(const CNumberType& numberType, std::string& text, const std::string& idText,
                             PackedDuration lag, bool brackets, const std::string& prefix, int linkType);
void ListLinkFormats(std::vector<std::string>& list);

