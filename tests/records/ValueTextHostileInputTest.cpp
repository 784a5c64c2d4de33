// Texts a user or a file can hand the value parsers: none may crash, and each gives what the
// grammar of its parser says (some odd texts, such as "?" or "$", are valid amounts).
#include "values/CurrencyType.h"
#include "values/NumberType.h"

#include "ValueTextTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// Each flag tells whether that parser accepts the text. An accepted text must also give the amount
// 0, so a text with a real amount does not fit this table.
struct HostileCase {
    const char* name;
    std::string text;
    bool duration;   // ParseDuration, hours by default, every option on
    bool currency;   // ParseCurrency, "$", "." and ","
    bool length;     // ParseLength, metric
    bool percent;    // ParsePercent, at most 100, no negatives
};

std::vector<HostileCase> HostileCases()
{
    // The 400 digits exceed the range of a double, so the number must be refused and not clamped.
    // The tiny fraction is the opposite end: its digit comes after 400 zeros, and the parsers that
    // accept it read it as 0.
    const std::string nines(400, '9');
    const std::string tinyFraction = "0." + std::string(400, '0') + "1";
    return {
        {"empty", "", true, true, true, true},
        {"blanks only", "   ", true, true, true, true},
        {"grouping separators only", ",,,", true, true, true, true},
        {"decimal points only", "...", false, false, false, false},
        {"two decimal points", "1.2.3", false, false, false, false},
        {"huge digit run", nines, false, false, false, false},
        {"tiny fraction", tinyFraction, true, false, true, true},
        {"stray unit", "5 dd", false, false, false, false},
        {"unit word alone", "d", true, false, false, false},
        {"estimate marker alone", "?", true, false, false, false},
        {"currency symbol alone", "$", false, true, false, false},
        {"percent sign alone", "%", true, false, false, false},
        {"minus alone", "-", true, true, true, true},
        {"invalid UTF-8", "\xff\xfe", false, false, false, false},
        {"truncated UTF-8 after a unit", "2d\xc3", false, false, false, false},
        {"exponent form", "1e5", false, false, false, false},
        {"leading tab", "\t5d", false, false, false, false},
        {"infinity word", "inf", false, false, false, false},
        {"not a number word", "nan", false, false, false, false},
    };
}

} // namespace

TEST(ValueTextHostileInput, ParsersGiveWhatTheGrammarSays)
{
    ScopedMeasurementSystem metric(0);
    CNumberType nt;
    nt.thousandsSeparator = ",";
    CCurrencyType ct;
    ct.symbol = "$";
    ct.digits = 2;
    ct.thousandsSeparator = ",";
    for (const auto& c : HostileCases()) {
        SCOPED_TRACE(c.name);
        // The outputs start with values other than 0, here 3 hours and below 42, so the checks can
        // tell a refused text, which leaves the output alone, from an accepted one, which sets it
        // to 0.
        const PackedDuration before = MakePackedDuration(3, DU_HOURS);
        PackedDuration d = before;
        EXPECT_EQ(nt.ParseDuration(c.text, d, DI_ANY), c.duration);
        if (!c.duration)
            EXPECT_EQ(d, before);
        else
            EXPECT_EQ(DurationAmount(d), 0);

        CostValue cost{42, COST_EMPTY};
        EXPECT_EQ(ct.ParseCurrency(c.text, cost), c.currency);
        EXPECT_EQ(cost.m_amount, c.currency ? 0 : 42);

        int twips = 42;
        EXPECT_EQ(nt.ParseLength(c.text, twips), c.length);
        EXPECT_EQ(twips, c.length ? 0 : 42);

        int n = 42;
        EXPECT_EQ(nt.ParsePercent(c.text, n, 100, false), c.percent);
        EXPECT_EQ(n, c.percent ? 0 : 42);

        // These never accept any of the texts above.
        std::string prefix;
        // The lag and link type are shared by the calls below and are not checked afterwards.
        int id = 7, linkType = 7;
        PackedDuration lag = 7;
        EXPECT_FALSE(ParseLinkReference(prefix, c.text, nt, id, linkType, lag));
        EXPECT_FALSE(ParseIsoDuration(c.text, DU_HOURS, false, d));
        EXPECT_FALSE(nt.ParseBoolean(c.text));
        CostValue scaled{42, COST_EMPTY};
        // From here on the results are ignored; the calls only have to return. ParseLinkSpec gets
        // a copy, so the case's text stays whole for the calls after it.
        ct.ParseScaledInteger(c.text, scaled);
        std::string named = c.text;
        ParseLinkSpec(named, nt, linkType, lag);
        nt.UnitFromText(c.text);
        LanguageOfYesWord(c.text);
    }
}

TEST(ValueTextHostileInput, FormattersSurviveExtremeValues)
{
    CNumberType nt;
    nt.thousandsSeparator = ",";
    for (int language : {LANG_ENGLISH, LANG_JAPANESE, LANG_TRADITIONAL_CHINESE, LANG_DANISH, LANG_HEBREW}) {
        nt.SetUnitLanguage(language);
        // The loop runs past the real units on purpose: from DU_NO_VALUE on the text is empty,
        // while units below it must give some text for each amount, even with style -1.
        for (int unit = 0; unit < 16; ++unit)
            for (std::int32_t amount : {kMinDurationAmount, -1, 0, 1, kMaxDurationAmount})
                for (int style = -1; style <= 7; ++style) {
                    std::string text = nt.FormatDuration(MakePackedDuration(amount, unit, true), style);
                    if (unit >= DU_NO_VALUE)
                        EXPECT_EQ(text, "");
                    else
                        EXPECT_FALSE(text.empty());
                }
    }
    nt.SetUnitLanguage(LANG_ENGLISH);
    EXPECT_EQ(nt.FormatNumber(1e20, false), "100,000,000,000,000,000,000");
    EXPECT_EQ(nt.FormatNumber(-std::numeric_limits<double>::infinity(), false), "-inf");
    EXPECT_EQ(nt.FormatNumber(std::nan(""), false), "nan");
    EXPECT_FALSE(nt.FormatNumber(std::numeric_limits<double>::max(), true).empty());
    // A negative digit count leaves no decimals, but the decimal point is still written.
    nt.digits = -3;
    EXPECT_EQ(nt.FormatNumber(2.5, true), "2.");
    EXPECT_EQ(nt.FormatPercent(std::nan(""), 0), "0%");
    // The smallest int has no positive counterpart in int, so the sign cannot be split off by
    // simply negating the value.
    EXPECT_EQ(nt.FormatLength(std::numeric_limits<int>::min(), LU_TWIPS), "-2,147,483,648");
    // Hours and minutes each carry the sign: -67,108,864 minutes are -1,118,481 hours, which make
    // -67,108,860 minutes, and -4 minutes remain.
    EXPECT_EQ(FormatIsoDuration(MakePackedDuration(kMinDurationAmount, DU_MINUTES)), "PT-1118481H-4M0S");
}
