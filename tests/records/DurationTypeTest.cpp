/*
 * Pins down how durations and task links turn into text and back, and how they add, spin and pass
 * through a dialog field. A packed duration joins an amount, a unit and an estimate flag; for time
 * units the amount is held in minutes whichever unit is shown, and CNumberType supplies the unit
 * words and the working-time lengths that convert between the two. Most tests walk a table of
 * named cases and trace the case, so a failure tells which row broke. Parsers are given outputs
 * preloaded with odd values, which shows that refused input leaves the caller's data alone.
 */
#include "values/NumberType.h"

#include "platform/UiServices.h"
#include "ValueTextTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Changes only the unit language, so day, week and month lengths stay at their defaults and the
// minute amounts in the tables are comparable between languages.
CNumberType InLanguage(int language)
{
    CNumberType nt;
    nt.SetUnitLanguage(language);
    return nt;
}

} // namespace

// The amount is divided by the length of the unit and then joined to a unit word chosen by
// language, style and number. The rows cover singular and plural forms, the elapsed marker and the
// unit codes that give empty text.
TEST(DurationType, FormatsEveryUnitAndStyle)
{
    const CNumberType en;
    const CNumberType de = InLanguage(LANG_GERMAN);
    const CNumberType fr = InLanguage(LANG_FRENCH);
    const CNumberType es = InLanguage(LANG_SPANISH);
    const CNumberType ja = InLanguage(LANG_JAPANESE);
    const CNumberType nl = InLanguage(LANG_DUTCH);
    const CNumberType tc = InLanguage(LANG_TRADITIONAL_CHINESE);
    const CNumberType pt = InLanguage(LANG_PORTUGUESE);
    const CNumberType da = InLanguage(LANG_DANISH);
    struct Case {
        const char* name;
        // The table holds pointers to the local number types above it, so these must outlive the
        // loop that reads them.
        const CNumberType* type;
        int amount;
        int unit;
        bool estimated;
        // Styles 0, 1 and 2 choose the short, medium and long word; 3, 4 and 5 are the same three
        // with a blank after the number. A value above 5 falls back to 0, as the row with style 9
        // shows.
        int style;
        const char* expected;
    };
    // A working day is 480 minutes here, so 1200 gives 1200 / 480 = 2.5 days. An elapsed day is
    // 1440, so 4320 gives 3. Percent units are not converted: an amount of 30 is written as 30%.
    const Case kCases[] = {
        {"one day short", &en, 480, DU_DAYS, false, 0, "1d"},
        {"one day spaced long", &en, 480, DU_DAYS, false, 5, "1 day"},
        {"two days spaced long", &en, 960, DU_DAYS, false, 5, "2 days"},
        {"2.5 days short", &en, 1200, DU_DAYS, false, 0, "2.5d"},
        {"2.5 days long", &en, 1200, DU_DAYS, false, 2, "2.5days"},
        {"2.5 days spaced long", &en, 1200, DU_DAYS, false, 5, "2.5 days"},
        {"2.5 days spaced medium", &en, 1200, DU_DAYS, false, 4, "2.5 dys"},
        {"minutes spaced short", &en, 45, DU_MINUTES, false, 3, "45 m"},
        {"one hour medium", &en, 60, DU_HOURS, false, 1, "1hr"},
        {"hours medium plural", &en, 90, DU_HOURS, false, 1, "1.5hrs"},
        {"one week", &en, 2400, DU_WEEKS, false, 0, "1w"},
        {"one month", &en, 9600, DU_MONTHS, false, 0, "1mo"},
        {"elapsed days", &en, 4320, DU_ELAPSED_DAYS, false, 0, "3ed"},
        {"elapsed days spaced long", &en, 4320, DU_ELAPSED_DAYS, false, 5, "3 edays"},
        {"elapsed minutes", &en, 5, DU_ELAPSED_MINUTES, false, 2, "5eminutes"},
        {"elapsed hours", &en, 120, DU_ELAPSED_HOURS, false, 0, "2eh"},
        {"elapsed weeks", &en, 10080, DU_ELAPSED_WEEKS, false, 0, "1ew"},
        {"elapsed months", &en, 28800, DU_ELAPSED_MONTHS, false, 0, "1emo"},
        {"estimated percent", &en, 30, DU_PERCENT, true, 0, "30%?"},
        {"elapsed percent", &en, 30, DU_ELAPSED_PERCENT, false, 0, "30e%"},
        {"negative lag", &en, -960, DU_DAYS, false, 0, "-2d"},
        {"no value", &en, 480, DU_NO_VALUE, false, 0, ""},
        {"unused unit code", &en, 480, 14, false, 0, ""},
        {"style above 5 is short", &en, 480, DU_DAYS, false, 9, "1d"},
        {"German days", &de, 960, DU_DAYS, false, 0, "2t"},
        {"German days long", &de, 960, DU_DAYS, false, 5, "2 Tage"},
        {"German one day", &de, 480, DU_DAYS, false, 5, "1 Tag"},
        {"German elapsed days", &de, 4320, DU_ELAPSED_DAYS, false, 0, "3ft"},
        {"German month", &de, 9600, DU_MONTHS, false, 0, "1M"},
        {"German minutes long", &de, 120, DU_MINUTES, false, 2, "120Minuten"},
        {"German hour medium", &de, 60, DU_HOURS, false, 1, "1Std."},
        {"French days", &fr, 960, DU_DAYS, false, 0, "2j"},
        {"French days long", &fr, 960, DU_DAYS, false, 5, "2 jours"},
        {"French elapsed days, marker after", &fr, 4320, DU_ELAPSED_DAYS, false, 5, "3 joursé"},
        {"French elapsed short", &fr, 4320, DU_ELAPSED_DAYS, false, 0, "3jé"},
        {"Spanish elapsed days", &es, 4320, DU_ELAPSED_DAYS, false, 5, "3 díast"},
        {"Japanese long day", &ja, 480, DU_DAYS, false, 2, "1日"},
        {"Japanese long elapsed day", &ja, 1440, DU_ELAPSED_DAYS, false, 2, "1継続日"},
        {"Japanese short elapsed day", &ja, 1440, DU_ELAPSED_DAYS, false, 0, "1ed"},
        {"Dutch hours keep the singular", &nl, 300, DU_HOURS, false, 5, "5 uur"},
        {"Dutch elapsed hours plural", &nl, 300, DU_ELAPSED_HOURS, false, 5, "5 vuren"},
        {"Traditional Chinese elapsed long month", &tc, 28800, DU_ELAPSED_MONTHS, false, 2, "1月"},
        {"Traditional Chinese long month", &tc, 9600, DU_MONTHS, false, 2, "1工作月"},
        {"Portuguese elapsed month short", &pt, 28800, DU_ELAPSED_MONTHS, false, 0, "1med"},
        {"Danish elapsed percent", &da, 50, DU_ELAPSED_PERCENT, false, 0, "50s%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->FormatDuration(MakePackedDuration(c.amount, c.unit, c.estimated), c.style), c.expected);
    }
}

// One object is changed step by step, so each expectation also runs under the settings made before
// it. The order of the blocks matters when a step is added.
TEST(DurationType, SettingsChangeHowDurationsAreShown)
{
    CNumberType nt;
    // Without months a duration falls back to days of the same kind: 9600 / 480 = 20 working days,
    // and 28800 / 1440 = 20 elapsed days.
    nt.useMonths = 0;
    EXPECT_EQ(nt.FormatDuration(MakePackedDuration(9600, DU_MONTHS), 0), "20d");
    EXPECT_EQ(nt.FormatDuration(MakePackedDuration(28800, DU_ELAPSED_MONTHS), 0), "20ed");
    // The estimate flag is still set in the value passed in; only the question mark is left out of
    // the text.
    nt.showEstimated = 0;
    EXPECT_EQ(nt.FormatDuration(MakePackedDuration(30, DU_PERCENT, true), 0), "30%");
    // A day is now 7.5 * 60 = 450 minutes, so the same stored amount would read as a different
    // number of days than under the default of 480.
    nt.hoursPerDay = 7.5f;
    EXPECT_EQ(nt.FormatDuration(MakePackedDuration(450, DU_DAYS), 0), "1d");
    // 100 / 60 is 1.666..., which is rounded to two decimals, not cut off.
    nt.digits = 2;
    EXPECT_EQ(nt.FormatDuration(MakePackedDuration(100, DU_HOURS), 0), "1.67h");
}

// Parsing multiplies the number by the unit length and keeps the unit that was typed. Swedish is
// covered too, because its elapsed marker is also the start of an hour word.
TEST(DurationType, ParsesDurationsInThreeLanguages)
{
    const CNumberType en;
    const CNumberType de = InLanguage(LANG_GERMAN);
    const CNumberType fr = InLanguage(LANG_FRENCH);
    const CNumberType sv = InLanguage(LANG_SWEDISH);
    struct Case {
        const char* name;
        const CNumberType* type;
        const char* text;
        // The unit already in the duration passed to ParseDuration serves as the default for text
        // without a unit word: "3" with hours becomes 3 * 60 = 180 minutes in hours.
        int defaultUnit;
        bool ok;
        int amount;
        int unit;
        bool estimated;
    };
    // Short words need care. In German "2M" is months and "2m" minutes, so case decides there. In
    // Swedish "5 t" is 5 * 60 = 300 minutes in hours, while "5 tdag" is 5 * 1440 = 7200 minutes in
    // elapsed days. The French elapsed marker follows the unit word, whereas the English one
    // precedes it. The largest amount accepted is 67108863; one more is refused.
    const Case kCases[] = {
        {"days with fraction", &en, "2.5d", DU_HOURS, true, 1200, DU_DAYS, false},
        {"spaced day word", &en, "1 day", DU_HOURS, true, 480, DU_DAYS, false},
        {"elapsed days", &en, "3ed", DU_HOURS, true, 4320, DU_ELAPSED_DAYS, false},
        {"elapsed days spelled", &en, "3 edays", DU_HOURS, true, 4320, DU_ELAPSED_DAYS, false},
        {"plus sign", &en, "+2d", DU_HOURS, true, 960, DU_DAYS, false},
        {"minus sign", &en, "-2d", DU_HOURS, true, -960, DU_DAYS, false},
        {"default unit", &en, "3", DU_HOURS, true, 180, DU_HOURS, false},
        {"estimate marker", &en, "3?", DU_HOURS, true, 180, DU_HOURS, true},
        {"estimate marker alone", &en, "?", DU_HOURS, true, 0, DU_HOURS, true},
        {"estimate after word", &en, "2 wks ?", DU_HOURS, true, 4800, DU_WEEKS, true},
        {"mi is minutes", &en, "5mi", DU_HOURS, true, 5, DU_MINUTES, false},
        {"mo is months", &en, "5mo", DU_HOURS, true, 48000, DU_MONTHS, false},
        {"da is days", &en, "5da", DU_HOURS, true, 2400, DU_DAYS, false},
        {"w is weeks", &en, "5w", DU_HOURS, true, 12000, DU_WEEKS, false},
        {"percent", &en, "50%", DU_DAYS, true, 50, DU_PERCENT, false},
        {"marker alone makes the default elapsed", &en, "5 e", DU_HOURS, true, 300, DU_ELAPSED_HOURS, false},
        {"largest number", &en, "67108863", DU_MINUTES, true, 67108863, DU_MINUTES, false},
        {"number above the field", &en, "67108864", DU_MINUTES, false, 0, 0, false},
        {"unknown word", &en, "3 xx", DU_HOURS, false, 0, 0, false},
        {"empty default no value", &en, "", DU_NO_VALUE, false, 0, 0, false},
        {"German months", &de, "2M", DU_HOURS, true, 19200, DU_MONTHS, false},
        {"German minutes", &de, "2m", DU_HOURS, true, 2, DU_MINUTES, false},
        {"German elapsed days", &de, "3ft", DU_HOURS, true, 4320, DU_ELAPSED_DAYS, false},
        {"German days", &de, "2 Tage", DU_HOURS, true, 960, DU_DAYS, false},
        {"German weeks", &de, "2w", DU_HOURS, true, 4800, DU_WEEKS, false},
        {"French elapsed days", &fr, "3 jours éc", DU_HOURS, true, 4320, DU_ELAPSED_DAYS, false},
        {"French days", &fr, "2j", DU_HOURS, true, 960, DU_DAYS, false},
        {"French d still days", &fr, "2d", DU_HOURS, true, 960, DU_DAYS, false},
        {"Swedish t alone is hours", &sv, "5 t", DU_DAYS, true, 300, DU_HOURS, false},
        {"Swedish elapsed days", &sv, "5 tdag", DU_HOURS, true, 7200, DU_ELAPSED_DAYS, false},
        {"Swedish hour word", &sv, "5 tim", DU_DAYS, true, 300, DU_HOURS, false},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The amount 77 is the result of no row, so a parse that reports success without writing
        // would be noticed, and a refused parse must leave exactly this value.
        const PackedDuration before = MakePackedDuration(77, c.defaultUnit);
        PackedDuration d = before;
        EXPECT_EQ(c.type->ParseDuration(c.text, d, DI_ANY), c.ok);
        if (c.ok) {
            EXPECT_EQ(DurationAmount(d), c.amount);
            EXPECT_EQ(DurationUnitOf(d), c.unit);
            EXPECT_EQ(DurationIsEstimated(d), c.estimated);
        } else {
            EXPECT_EQ(d, before);
        }
    }
}

TEST(DurationType, OptionsRefuseWhatTheyDoNotAllow)
{
    CNumberType nt;
    PackedDuration d = MakePackedDuration(0, DU_DAYS);
    // Each of these calls leaves out one option: first the sign, then percent, then the estimate
    // mark, and last elapsed units. The text would be readable if that option were given.
    EXPECT_FALSE(nt.ParseDuration("-2d", d, DI_ELAPSED | DI_PERCENT | DI_ESTIMATE));
    EXPECT_FALSE(nt.ParseDuration("50%", d, DI_ELAPSED | DI_SIGN | DI_ESTIMATE));
    EXPECT_FALSE(nt.ParseDuration("3?", d, DI_ELAPSED | DI_SIGN | DI_PERCENT));
    // Without elapsed input the marker is no marker: "ed" is no English unit word.
    EXPECT_FALSE(nt.ParseDuration("3ed", d, DI_SIGN | DI_PERCENT | DI_ESTIMATE));
    // Four refusals in a row must not have touched the duration.
    EXPECT_EQ(d, MakePackedDuration(0, DU_DAYS));

    // ParseDurationUnits returns its result and has no way to report failure: unreadable text
    // gives zero in the unit passed in. Callers that must tell "junk" from a real zero need
    // ParseDuration.
    PackedDuration fallback = nt.ParseDurationUnits("junk", DU_WEEKS);
    EXPECT_EQ(fallback, MakePackedDuration(0, DU_WEEKS));
    EXPECT_EQ(nt.ParseDurationUnits("2w", DU_DAYS), MakePackedDuration(4800, DU_WEEKS));
}

// The limit applies to the converted minutes as well as to the typed number, and to parsing, ISO
// text, adding and spinning alike.
TEST(DurationType, DurationAmountsBeyondTheFieldAreRefused)
{
    // The number fitted the field but its minutes did not, and the amount wrapped.
    CNumberType nt;
    PackedDuration d = MakePackedDuration(5, DU_DAYS);
    // 67108863 hours would be 4026531780 minutes, beyond even a signed 32-bit integer, so the
    // range has to be checked before the product is narrowed.
    EXPECT_FALSE(nt.ParseDuration("67108863h", d, DI_ANY));
    EXPECT_FALSE(nt.ParseDuration("1000000d", d, DI_ANY));
    EXPECT_FALSE(nt.ParseDuration("-200000ed", d, DI_ANY));
    EXPECT_EQ(d, MakePackedDuration(5, DU_DAYS));
    // The last whole day that fits: 139810 * 480 = 67108800, while one day more would be 67109280
    // and pass 67108863.
    EXPECT_TRUE(nt.ParseDuration("139810d", d, DI_ANY));
    EXPECT_EQ(DurationAmount(d), 67108800);

    // The boundary in hours: 1118482 * 60 = 67108920 is too large, and 1118481 * 60 = 67108860
    // fits.
    EXPECT_FALSE(ParseIsoDuration("PT1118482H0M0S", DU_HOURS, false, d));
    EXPECT_TRUE(ParseIsoDuration("PT1118481H0M0S", DU_HOURS, false, d));
    EXPECT_EQ(DurationAmount(d), 67108860);

    // A sum just outside either end of the range gives an empty result instead of wrapping to the
    // opposite sign.
    EXPECT_FALSE(AddPackedDurations(MakePackedDuration(kMaxDurationAmount, DU_DAYS), MakePackedDuration(1, DU_DAYS)));
    EXPECT_FALSE(AddPackedDurations(MakePackedDuration(kMinDurationAmount, DU_DAYS), MakePackedDuration(-1, DU_DAYS)));

    // 67108000 + 1000 = 67109000 is over the limit, so the spin reports failure and the text stays
    // as typed.
    CTextEdit edit("67108000m");
    EXPECT_FALSE(nt.SpinDuration(MakePackedDuration(0, DU_MINUTES), edit, 1000, DI_ANY));
    EXPECT_EQ(edit.text, "67108000m");
}

// Amounts are added as plain minutes and the sum takes the unit of the second operand, with no
// conversion between working and elapsed time: -100 + 40 = -60, labelled elapsed days. An
// estimated first operand makes the sum estimated.
TEST(DurationType, AddsDurations)
{
    auto sum = AddPackedDurations(MakePackedDuration(480, DU_DAYS, true), MakePackedDuration(60, DU_HOURS));
    // The result is optional, so it must be tested before it is dereferenced.
    ASSERT_TRUE(sum);
    EXPECT_EQ(*sum, MakePackedDuration(540, DU_HOURS, true));
    sum = AddPackedDurations(MakePackedDuration(-100, DU_MINUTES), MakePackedDuration(40, DU_ELAPSED_DAYS));
    ASSERT_TRUE(sum);
    EXPECT_EQ(*sum, MakePackedDuration(-60, DU_ELAPSED_DAYS));
}

TEST(DurationType, IsoAndExchangeForms)
{
    struct Case { const char* text; bool ok; int amount; };
    // Hours and minutes must both be present; the "PT" prefix and the seconds may be missing. Days
    // are refused. Fractions end as whole minutes, cut off and not rounded: 0.9M gives 0, and 1.5H
    // gives 90.
    const Case kCases[] = {
        {"PT8H30M0S", true, 510}, {"8H30M", true, 510},      {"PT1.5H0M0S", true, 90},
        {"PT0H0.9M0S", true, 0},  {"P1DT8H", false, 0},      {"PT8H", false, 0},
        {"PT8H30S", false, 0},    {"PTH30M", false, 0},      {"", false, 0},
        {"PT-1H-30M0S", true, -90},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        PackedDuration d = MakePackedDuration(1, DU_MINUTES);
        EXPECT_EQ(ParseIsoDuration(c.text, DU_DAYS, true, d), c.ok);
        // Success takes the unit and the estimate flag from the arguments, since the text carries
        // neither. Failure keeps the one minute set above.
        EXPECT_EQ(d, c.ok ? MakePackedDuration(c.amount, DU_DAYS, true) : MakePackedDuration(1, DU_MINUTES));
    }
    EXPECT_EQ(FormatIsoDuration(MakePackedDuration(510, DU_DAYS)), "PT8H30M0S");
    // The minus sign is repeated on each part, because the parser reads the parts separately and
    // adds them: -60 + -30 = -90.
    EXPECT_EQ(FormatIsoDuration(MakePackedDuration(-90, DU_HOURS)), "PT-1H-30M0S");

    struct CodeCase { int code; int index; int unit; bool estimated; };
    // Codes 7 and 39, like 21 and 53, are 32 apart and differ only in the estimate flag. Where the
    // returned index is 12, the unit written is the DU_WEEKS passed in; the other rows ignore that
    // argument.
    const CodeCase kCodes[] = {
        {39, 2, DU_DAYS, true}, {7, 2, DU_DAYS, false}, {19, 5, DU_PERCENT, false},
        {21, 12, DU_WEEKS, false}, {53, 12, DU_WEEKS, true}, {12, 10, DU_ELAPSED_MONTHS, false},
    };
    for (const auto& c : kCodes) {
        SCOPED_TRACE(c.code);
        bool estimated = false;
        // No case expects -1, so a call that fails to write the unit is caught.
        int unit = -1;
        EXPECT_EQ(UnitFromMsProjectFormat(estimated, unit, c.code, DU_WEEKS), c.index);
        EXPECT_EQ(unit, c.unit);
        EXPECT_EQ(estimated, c.estimated);
    }
}

// A typed word may be shortened but not lengthened: "da" finds days, "dayss" finds nothing. Case
// is mostly ignored, yet German "M" and "m" stay apart. Percent is the exception to the length
// rule, as "%x" still counts.
TEST(DurationType, UnitWordsOfTheLanguages)
{
    const CNumberType en;
    const CNumberType de = InLanguage(LANG_GERMAN);
    const CNumberType fr = InLanguage(LANG_FRENCH);
    const CNumberType tc = InLanguage(LANG_TRADITIONAL_CHINESE);
    const CNumberType sc = InLanguage(LANG_SIMPLIFIED_CHINESE);
    const CNumberType ru = InLanguage(LANG_RUSSIAN);
    const CNumberType pt = InLanguage(LANG_PORTUGUESE);
    const CNumberType br = InLanguage(LANG_BRAZILIAN_PORTUGUESE);
    struct Case { const CNumberType* type; const char* word; int unit; };
    const Case kCases[] = {
        {&en, "mi", 0},   {&en, "mo", 4},     {&en, "da", 2},       {&en, "w", 3},
        {&en, "%x", 5},   {&en, "", kUnknownUnit}, {&en, "DAYS", 2},  {&en, "dayss", kUnknownUnit},
        {&de, "M", 4},    {&de, "m", 0},      {&de, "Mo", 4},       {&de, "std", 1},
        {&fr, "d", 2},    {&fr, "SEM", 3},    {&tc, "=D4+eh", 7},   {&tc, "=d4+eh", kUnknownUnit},
        {&tc, "months", 4}, {&sc, "分", 0},   {&sc, "天", 8},       {&ru, "ДН", 2},
        // A unit word in full is its own unit even where an extra word begins with it.
        {&pt, "m", 0},    {&pt, "me", 4},     {&pt, "mi", 0},       {&br, "M", 4},
        {&tc, "m", 0},    {&tc, "mo", 4},     {&tc, "emo", 10},
    };
    for (const auto& c : kCases) {
        // The same word appears under several languages, so the trace needs the language number as
        // well.
        SCOPED_TRACE(std::to_string(c.type->language) + ":" + c.word);
        EXPECT_EQ(c.type->UnitFromText(c.word), c.unit);
    }
}

// Guards against unit words that clash within a language. A new or changed word that is read as
// another unit, or not at all, fails here even if no table above mentions it.
TEST(DurationType, EveryLanguageReadsBackWhatItWrites)
{
    const int kLanguages[] = {
        LANG_SIMPLIFIED_CHINESE, LANG_CZECH, LANG_DANISH, LANG_GERMAN, LANG_ENGLISH, LANG_SPANISH, LANG_FRENCH,
        LANG_HEBREW, LANG_ITALIAN, LANG_JAPANESE, LANG_KOREAN, LANG_DUTCH, LANG_NORWEGIAN, LANG_POLISH,
        LANG_PORTUGUESE, LANG_RUSSIAN, LANG_SWEDISH, LANG_BRAZILIAN_PORTUGUESE, LANG_TRADITIONAL_CHINESE,
    };
    for (int language : kLanguages) {
        const CNumberType nt = InLanguage(language);
        // The loop relies on the unit codes being consecutive and stops before DU_NO_VALUE, which
        // is written as empty text and so cannot be read back.
        for (int unit = DU_MINUTES; unit < DU_NO_VALUE; ++unit) {
            // One and five bring out both the singular and the plural words.
            for (int amount : {1, 5}) {
                // Building the amount from a whole number of units keeps rounding in the text from
                // spoiling the comparison: five default days are 5 * 480 = 2400.
                const std::int32_t minutes = static_cast<std::int32_t>(amount * nt.MinutesPerUnit(unit));
                for (int style = 0; style <= 5; ++style) {
                    const std::string text = nt.FormatDuration(MakePackedDuration(minutes, unit), style);
                    SCOPED_TRACE(std::to_string(language) + " " + text);
                    // Starting from zero hours means that a unit word lost on the way would show
                    // up as hours for the other units.
                    PackedDuration read = MakePackedDuration(0, DU_HOURS);
                    ASSERT_TRUE(nt.ParseDuration(text, read, DI_ANY));
                    EXPECT_EQ(DurationUnitOf(read), unit);
                    EXPECT_EQ(DurationAmount(read), minutes);
                }
            }
        }
    }
}

TEST(DurationType, ListsDurationAndLinkFormats)
{
    std::vector<std::string> list;
    CNumberType().ListDurationFormats(list);
    // One entry per style, in style order, so the list index is the style number that
    // FormatDuration takes. The size is asserted first because the entries are then read by index.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[0], "m,h,d,w...");
    EXPECT_EQ(list[3], " m, h, d, w...");
    EXPECT_EQ(list[5], " minutes, hours, days, weeks...");
    // Emptying the list before each call keeps the indexes below tied to that call's own entries.
    list.clear();
    InLanguage(LANG_BRAZILIAN_PORTUGUESE).ListDurationFormats(list);
    // Brazilian Portuguese has different short week words with and without the blank, so style 3
    // cannot be derived from style 0 by adding a space.
    EXPECT_EQ(list[0], "m,h,d,se...");
    EXPECT_EQ(list[3], " m, h, d, s...");
    list.clear();
    InLanguage(LANG_ITALIAN).ListDurationFormats(list);
    EXPECT_EQ(list[4], " m., h., g., sett. ...");
    list.clear();
    ListLinkFormats(list);
    EXPECT_EQ(list, (std::vector<std::string>{"Short format", "Long format"}));
}

// The step is a whole unit of what the text shows, not of the default: "1ew" plus one adds 10080
// minutes and gives "2ew". Empty or unreadable text starts from the zero days passed in, so "zz"
// with a delta of 2 becomes "2d".
TEST(DurationType, SpinsDurationsByWholeUnits)
{
    CNumberType nt;
    struct Case { const char* name; const char* text; int delta; bool allowSign; const char* expected; };
    const Case kCases[] = {
        {"elapsed week adds 10080 minutes", "1ew", 1, false, "2ew"},
        {"empty starts from the default", "", 1, false, "1d"},
        {"no lower than zero", "2d", -5, false, "0d"},
        {"below zero with sign", "2d", -5, true, "-3d"},
        {"keeps the estimate", "1d?", 1, false, "2d?"},
        {"unreadable uses the default", "zz", 2, false, "2d"},
        {"half days step whole days", "0.5d", 1, false, "1.5d"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTextEdit edit(c.text);
        // Without DI_SIGN the result stops at zero: 2 - 5 gives "0d", and with it "-3d". Being
        // stopped at zero still counts as success.
        EXPECT_TRUE(nt.SpinDuration(MakePackedDuration(0, DU_DAYS), edit, c.delta,
                                    c.allowSign ? DI_ANY : DI_ELAPSED | DI_PERCENT | DI_ESTIMATE));
        EXPECT_EQ(edit.text, c.expected);
    }
}

TEST(DurationType, DialogExchangeOfDurations)
{
    tvplatform::ScriptedUiServices ui;
    CNumberType nt;
    CTextEdit edit;
    PackedDuration d = MakePackedDuration(5, DU_DAYS);
    // The second argument sets the direction: true reads the field into the duration, false writes
    // it back. With DI_EMPTY an empty field is valid and becomes DU_NO_VALUE.
    EXPECT_TRUE(DDX_Duration(ui, true, edit, d, DU_DAYS, nt, DI_ANY | DI_EMPTY));
    EXPECT_EQ(DurationUnitOf(d), DU_NO_VALUE);
    // The same empty field is refused once DI_EMPTY is gone, and the user gets exactly one message
    // box.
    EXPECT_FALSE(DDX_Duration(ui, true, edit, d, DU_DAYS, nt, DI_ANY));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Invalid Duration");
    edit.text = "3";
    // The duration last held no value, so the unit for a bare "3" has to come from the DU_WEEKS
    // argument: 3 * 2400 = 7200.
    EXPECT_TRUE(DDX_Duration(ui, true, edit, d, DU_WEEKS, nt, DI_ANY));
    EXPECT_EQ(d, MakePackedDuration(7200, DU_WEEKS));
    DDX_Duration(ui, false, edit, d, DU_WEEKS, nt, DI_ANY);
    EXPECT_EQ(edit.text, "3w");
}

TEST(DurationType, ParsesLinkReferences)
{
    const CNumberType en;
    const CNumberType de = InLanguage(LANG_GERMAN);
    struct Case {
        const char* name;
        const CNumberType* type;
        const char* text;
        bool ok;
        const char* prefix;
        int id;
        // Link types are numbered 0 finish-to-finish, 1 finish-to-start, 2 start-to-finish and 3
        // start-to-start.
        int linkType;
        PackedDuration lag;
    };
    // The text is read as an optional path, a task number, a link word and a lag. The last
    // backslash ends the path, so "A\B\7SF+50%" gives the path "A\B" and task 7. A missing link
    // word means finish-to-start and a missing lag means zero days. Task numbers start at 1.
    const Case kCases[] = {
        {"subproject start-to-start", &en, "Sub\\12SS+2d", true, "Sub", 12, 3, MakePackedDuration(960, DU_DAYS)},
        {"bare number", &en, "12", true, "", 12, 1, MakePackedDuration(0, DU_DAYS)},
        {"blanks around", &en, "  12 FS+2d  ", true, "", 12, 1, MakePackedDuration(960, DU_DAYS)},
        {"negative elapsed lag", &en, "12ff-1ed", true, "", 12, 0, MakePackedDuration(-1440, DU_ELAPSED_DAYS)},
        {"nested path and percent lag", &en, "A\\B\\7SF+50%", true, "A\\B", 7, 2, MakePackedDuration(50, DU_PERCENT)},
        {"German words", &de, "12EA+2t", true, "", 12, 1, MakePackedDuration(960, DU_DAYS)},
        {"German start-to-start", &de, "4AA", true, "", 4, 3, MakePackedDuration(0, DU_DAYS)},
        {"unknown lag word", &en, "12 xx", false, "", 0, 0, 0},
        {"task zero", &en, "0FS", false, "", 0, 0, 0},
        {"no number", &en, "FS", false, "", 0, 0, 0},
        {"number beyond 32 bits", &en, "99999999999", false, "", 0, 0, 0},
        {"empty", &en, "", false, "", 0, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string prefix = "old";
        int id = -1, linkType = -1;
        // A lag that no row expects, so the default of zero days is seen to be written and not
        // merely left over.
        PackedDuration lag = 12345;
        EXPECT_EQ(ParseLinkReference(prefix, c.text, *c.type, id, linkType, lag), c.ok);
        if (c.ok) {
            EXPECT_EQ(prefix, c.prefix);
            EXPECT_EQ(id, c.id);
            EXPECT_EQ(linkType, c.linkType);
            EXPECT_EQ(lag, c.lag);
        } else {
            EXPECT_EQ(prefix, "old");
            EXPECT_EQ(id, -1);
        }
    }

    // The view is moved past the word that was recognised, leaving the lag for the caller to read.
    // When nothing matches, the view stays where it was, so the caller can try something else.
    std::string_view rest = "ssx";
    EXPECT_EQ(LinkTypeFromText(en, rest), 3);
    EXPECT_EQ(rest, "x");
    rest = "XY";
    EXPECT_EQ(LinkTypeFromText(en, rest), -1);
    EXPECT_EQ(rest, "XY");
}

TEST(DurationType, ParsesLinkSpecsAfterNames)
{
    const CNumberType en;
    struct Case { const char* text; bool ok; const char* name; int linkType; PackedDuration lag; };
    // Only a bracket pair that closes at the very end is taken as a link; otherwise the whole text
    // is a name. The blank before the bracket stays in "Task A ", while a plain name is trimmed at
    // both ends. A closing bracket pair with unreadable content is an error, not part of the name.
    const Case kCases[] = {
        {"Task A [SS+2d]", true, "Task A ", 3, MakePackedDuration(960, DU_DAYS)},
        {"  Plain name  ", true, "Plain name", 1, MakePackedDuration(0, DU_DAYS)},
        {"Name ]", true, "Name ]", 1, MakePackedDuration(0, DU_DAYS)},
        {"Name [x] more", true, "Name [x] more", 1, MakePackedDuration(0, DU_DAYS)},
        {"Name [xx]", false, "", 0, 0},
        {"   ", false, "", 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // ParseLinkSpec cuts the link off the string it is given, so it works on a copy and the
        // original stays available for the failure check.
        std::string text = c.text;
        int linkType = -1;
        PackedDuration lag = 1;
        EXPECT_EQ(ParseLinkSpec(text, en, linkType, lag), c.ok);
        if (c.ok) {
            EXPECT_EQ(text, c.name);
            EXPECT_EQ(linkType, c.linkType);
            EXPECT_EQ(lag, c.lag);
        } else {
            EXPECT_EQ(text, c.text);
        }
    }
}

TEST(DurationType, FormatsLinkReferences)
{
    const CNumberType en;
    struct Case {
        const char* name;
        const char* prefix;
        int id;
        int linkType;
        PackedDuration lag;
        const char* expected;
    };
    // Finish-to-start is the default when reading, so its word is dropped if there is no lag. With
    // a lag it is written out, as in "12FS+2d". A negative lag brings its own minus sign and gets
    // no plus.
    const Case kCases[] = {
        {"finish-to-start without lag", "", 12, 1, MakePackedDuration(0, DU_DAYS), "12"},
        {"start-to-start", "", 12, 3, MakePackedDuration(0, DU_DAYS), "12SS"},
        {"lag", "", 12, 1, MakePackedDuration(960, DU_DAYS), "12FS+2d"},
        {"negative elapsed lag", "", 12, 0, MakePackedDuration(-1440, DU_ELAPSED_DAYS), "12FF-1ed"},
        {"subproject percent lag", "Sub", 12, 2, MakePackedDuration(50, DU_PERCENT), "Sub\\12SF+50%"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        std::string text;
        FormatLinkReference(c.lag, en, text, c.prefix, c.id, c.linkType);
        EXPECT_EQ(text, c.expected);
        // What is written reads back the same.
        std::string prefix;
        int id = 0, linkType = 0;
        PackedDuration lag = 0;
        ASSERT_TRUE(ParseLinkReference(prefix, text, en, id, linkType, lag));
        EXPECT_EQ(prefix, c.prefix);
        EXPECT_EQ(id, c.id);
        EXPECT_EQ(linkType, c.linkType);
        EXPECT_EQ(lag, c.lag);
    }
    std::string text;
    // The true argument puts the link in brackets after the name, the form ParseLinkSpec reads.
    FormatLinkReferenceText(en, text, "Task", MakePackedDuration(960, DU_DAYS), true, "", 3);
    EXPECT_EQ(text, "Task[SS+2d]");
    // Lag digits are not grouped: the grouping comma of en-US is also its list separator.
    CNumberType grouped;
    grouped.thousandsSeparator = ",";
    // The output string still holds "Task[SS+2d]" here; it is replaced, not appended to.
    FormatLinkReference(MakePackedDuration(1500, DU_MINUTES), grouped, text, "", 4, 1);
    EXPECT_EQ(text, "4FS+1500m");
    EXPECT_EQ(grouped.FormatDuration(MakePackedDuration(1500, DU_MINUTES), 0), "1,500m");
    // An unknown link type is reported and writes no word.
    tvtest::LogCapture log;
    FormatLinkReferenceText(en, text, "12", MakePackedDuration(960, DU_DAYS), false, "", 7);
    EXPECT_EQ(text, "12+2d");
    EXPECT_NE(log.Text().find("FATAL: Assertion failure in DurationType.cpp"), std::string::npos);
}
