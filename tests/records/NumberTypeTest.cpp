/*
 * Checks how numbers, percentages, lengths and yes/no words are turned into text and read back
 * under different locale settings. The tests set separators, digits and language on a CNumberType,
 * then run tables of cases through its format and parse methods. Parsers report success and store
 * the value through a reference, so the tables preload that variable with an odd value to see
 * whether a refused text touched it. Later tests load the settings from a pinned locale, copy
 * them, and pass them to the dialog exchange and spin functions that build on the same parsing.
 * Measurement system and locale are ambient state, held by scoped objects for the length of a test
 * or block.
 */
#include "values/NumberType.h"

#include "platform/Locale.h"
#include "platform/UiServices.h"
#include "ValueTextTestSupport.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

namespace {

// A number type with comma decimals and point grouping, as a German locale gives.
CNumberType CommaNumbers()
{
    CNumberType nt;
    nt.decimalSeparator = ",";
    nt.thousandsSeparator = ".";
    return nt;
}

} // namespace

TEST(NumberType, FormatsNumbersWithGroupingAndTrimming)
{
    // The keep flag holds on to trailing zeros: 1234.5 with two digits gives 1,234.50, and 1,234.5
    // without it. With no digits it leaves the bare separator, so 12 becomes "12.". Rounding comes
    // before trimming: 0.00001 at four digits is 0.0000 and ends as 0.
    struct Case { const char* name; double value; int digits; const char* thousands; bool keep; const char* expected; };
    const Case kCases[] = {
        {"grouped, trimmed", 1234.5, 2, ",", false, "1,234.5"},
        {"grouped, zeros kept", 1234.5, 2, ",", true, "1,234.50"},
        {"small fraction", 0.05, 2, "", false, "0.05"},
        {"negative whole", -3, 4, "", false, "-3"},
        {"bare separator with no digits", 12, 0, "", true, "12."},
        {"no digits trimmed", 12.6, 0, "", false, "13"},
        {"million grouping", 1234567, 2, ",", false, "1,234,567"},
        {"three digits stay ungrouped", 999, 2, ",", false, "999"},
        {"rounds to zero", 0.00001, 4, "", false, "0"},
        {"one point zero", 1.0, 4, "", false, "1"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CNumberType nt;
        nt.digits = c.digits;
        nt.thousandsSeparator = c.thousands;
        EXPECT_EQ(nt.FormatNumber(c.value, c.keep), c.expected);
    }
}

TEST(NumberType, ParsesNumbersInBothSeparatorConventions)
{
    struct Case { const char* name; const char* text; bool comma; double expected; std::size_t end; };
    // The end value counts the bytes read: 2.5d stops at 3, before the d. In the comma locale a
    // point is skipped wherever it stands, so 1.5 reads as 15. The no-break space takes two bytes,
    // which makes the end 6, and its literal is split because the digits after it would otherwise
    // be read as part of the hex escape.
    const Case kCases[] = {
        {"plain decimal", "2.5d", false, 2.5, 3},
        {"leading blanks and sign", "  -12.25", false, -12.25, 8},
        {"plus is not a sign", "+3", false, 0, 0},
        {"grouped comma locale", "1.234,5", true, 1234.5, 7},
        {"point is grouping in comma locale", "1.5", true, 15, 3},
        {"no-break space grouping", "1\xC2\xA0" "234", false, 1234, 6},
        {"empty text", "", false, 0, 0},
        {"point always decimal in point locale", ".5", false, 0.5, 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CNumberType nt = c.comma ? CommaNumbers() : CNumberType();
        // Starts at 99, so that an expected end of 0 shows that the parser did set it.
        std::size_t end = 99;
        EXPECT_DOUBLE_EQ(nt.ParseNumber(c.text, end), c.expected);
        EXPECT_EQ(end, c.end);
    }
    CNumberType nt;
    double value = 7;
    // Blanks and tabs may follow a whole number, but other text may not.
    EXPECT_TRUE(nt.ParseWholeNumber("42 \t", value));
    EXPECT_EQ(value, 42);
    // The refused text leaves the 42 from the call before.
    EXPECT_FALSE(nt.ParseWholeNumber("42x", value));
    EXPECT_EQ(value, 42);
}

TEST(NumberType, DigitsAreConvertedOnceCorrectlyRounded)
{
    // Integers above 2^53 and long fractions read as the nearest double, as the compiler reads
    // the same digits; grouping separators change nothing.
    struct Case { const char* name; std::string text; bool comma; double expected; };
    // Near 6.3e16 doubles lie 8 apart, so the number ending in 666 and the one ending in 664 are
    // the same double. Converting in parts would round twice: 9007199254740993 alone falls to
    // ...992 and adding 0.5 keeps it there, while the full text 9007199254740993.5 is nearest to
    // ...994.
    const Case kCases[] = {
        {"integer above 2^53", "62666666266666666", false, 62666666266666666.0},
        {"the double it is shown as", "62666666266666664", false, 62666666266666664.0},
        {"grouped in a point locale", "62,666,666,266,666,666", false, 62666666266666666.0},
        {"grouped in a comma locale", "62.666.666.266.666.666", true, 62666666266666666.0},
        {"twenty-digit fraction", "0.12345678901234567891", false, 0.12345678901234567891},
        {"large with a fraction", "9007199254740993.5", false, 9007199254740993.5},
        {"leading zeros", "000000000000000000000012.5", false, 12.5},
        {"beyond the largest double", std::string(400, '9'), false, HUGE_VAL},
        {"below the smallest double", "0." + std::string(400, '0') + "1", false, 0.0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CNumberType nt = c.comma ? CommaNumbers() : CNumberType();
        if (!c.comma)
            nt.thousandsSeparator = ",";
        std::size_t end = 0;
        // Compared exactly on purpose: EXPECT_DOUBLE_EQ accepts a few units in the last place and
        // would hide a wrong rounding.
        EXPECT_EQ(nt.ParseNumber(c.text, end), c.expected);
        // Digits that no longer change the value must still be consumed, even in a text of 400
        // nines.
        EXPECT_EQ(end, c.text.size());
    }
}

TEST(NumberType, ATextTheFormatterWroteReadsBackToTheSameText)
{
    const double kValues[] = {62666666266666666.0, 1e22, 123456789012345678.0, 0.1, 2.675, 1234567.8915,
                              -98765432109876543.0, 4.35, 1e-5, 8.5e15 + 0.5};
    for (bool comma : {false, true}) {
        CNumberType nt = comma ? CommaNumbers() : CNumberType();
        if (!comma)
            nt.thousandsSeparator = ",";
        for (double value : kValues) {
            for (bool keep : {false, true}) {
                const std::string shown = nt.FormatNumber(value, keep);
                SCOPED_TRACE(shown);
                std::size_t end = 0;
                // Texts are compared, not values, because formatting may already have dropped
                // digits. What must hold is that showing, reading and showing again changes
                // nothing.
                EXPECT_EQ(nt.FormatNumber(nt.ParseNumber(shown, end), keep), shown);
                EXPECT_EQ(end, shown.size());
            }
        }
    }
}

TEST(NumberType, PercentFormatsAndParses)
{
    CNumberType nt;
    EXPECT_EQ(nt.FormatPercent(0.25, 0), "25%");
    // A full share yields empty text in formats 1 and 3, where format 0 writes 100%.
    EXPECT_EQ(nt.FormatPercent(1.0, 3), "");
    EXPECT_EQ(nt.FormatPercent(1.0, 1), "");
    EXPECT_EQ(nt.FormatPercent(0.5, 1), "0.5");
    EXPECT_EQ(nt.FormatPercent(1.0, 0), "100%");
    // A percentage beyond int range is held at the largest int instead of overflowing in the
    // conversion.
    EXPECT_EQ(nt.FormatPercent(1e300, 0), "2147483647%");
    EXPECT_EQ(FormatPercentInt(-7), "-7%");

    struct Case { const char* text; int max; bool allowNegative; bool ok; int n; };
    // Halves round away from zero, so 49.5 gives 50 and -2.5 gives -3. The sign is accepted only
    // on request, and the limit applies to the number read: 101 is refused at 100.
    const Case kCases[] = {
        {"%", 100, false, false, 0},     {"-5%", 100, false, false, 0}, {"101", 100, false, false, 0},
        {"50 %", 100, false, true, 50},  {"49.5%", 100, false, true, 50}, {"-5%", 100, true, true, -5},
        {"-2.5", 100, true, true, -3},   {"5%x", 100, false, false, 0}, {"  7  ", 100, false, true, 7},
        {"99999999999", INT_MAX, false, false, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        // A refused text must leave this value as it is.
        int n = 1234;
        EXPECT_EQ(nt.ParsePercent(c.text, n, c.max, c.allowNegative), c.ok);
        EXPECT_EQ(n, c.ok ? c.n : 1234);
    }

    double fraction = 0;
    EXPECT_TRUE(nt.ParsePercentOrNumber("40%", fraction));
    EXPECT_DOUBLE_EQ(fraction, 0.4);
    // Zero is refused in this form, although it reads as a number.
    EXPECT_FALSE(nt.ParsePercentOrNumber("0%", fraction));
    EXPECT_TRUE(nt.ParsePercentOrNumber("0.75", fraction));
    EXPECT_DOUBLE_EQ(fraction, 0.75);
    EXPECT_FALSE(nt.ParsePercentOrNumber("-2", fraction));
    EXPECT_DOUBLE_EQ(fraction, -2); // a plain number is stored even when refused
    // Unreadable text counts as the whole, 1, since this call has no way to report a failure.
    EXPECT_DOUBLE_EQ(nt.ParsePercentValue("x%"), 1);
    EXPECT_DOUBLE_EQ(nt.ParsePercentValue("12%"), 0.12);
}

TEST(NumberType, LengthsInEveryUnit)
{
    ScopedMeasurementSystem metric(0);
    CNumberType comma = CommaNumbers();
    CNumberType nt;
    struct Case { const char* name; const CNumberType* type; const char* text; bool ok; int twips; };
    // An inch has 1440 twips. 2.5 cm is 2.5 / 2.54 * 1440 = 1417.3, stored as 1417, and a bare 3
    // in a metric locale is 3 / 25.4 * 1440 = 170.1, stored as 170. 2000000in would be 2880000000
    // twips, more than a 32-bit int holds. The unit must end the text, which is why a trailing
    // blank or the rest of "inch" refuses it.
    const Case kCases[] = {
        {"comma centimetres", &comma, "2,5 cm", true, 1417},
        {"inches word", &nt, "1 in", true, 1440},
        {"inches upper case", &nt, "1IN", true, 1440},
        {"inch mark", &nt, "1.5\"", true, 2160},
        {"points", &nt, "12pt", true, 240},
        {"millimetres", &nt, "25.4mm", true, 1440},
        {"bare number is millimetres in a metric locale", &nt, "3", true, 170},
        {"whole word refused", &nt, "1 inch", false, 0},
        {"trailing blank refused", &nt, "1cm ", false, 0},
        {"beyond 32 bits refused", &nt, "2000000in", false, 0},
        {"negative", &nt, "-1in", true, -1440},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        int twips = -7;
        EXPECT_EQ(c.type->ParseLength(c.text, twips), c.ok);
        EXPECT_EQ(twips, c.ok ? c.twips : -7);
    }
    EXPECT_EQ(nt.FormatLength(720, LU_CENTIMETRES), "1.27cm");
    EXPECT_EQ(nt.FormatLength(720, LU_MILLIMETRES), "12.7mm");
    EXPECT_EQ(nt.FormatLength(2160, LU_INCH_MARK), "1.5\"");
    EXPECT_EQ(nt.FormatLength(2160, LU_INCHES), "1.5in");
    EXPECT_EQ(nt.FormatLength(240, LU_POINTS), "12pt");
    EXPECT_EQ(nt.FormatLength(240, LU_TWIPS), "240");
    // Unit 0 asks for the locale's own unit, and the unknown unit 9 gives the same result here.
    // 720 twips are half an inch, 12.7mm.
    EXPECT_EQ(nt.FormatLength(720, 0), "12.7mm");
    EXPECT_EQ(nt.FormatLength(720, 9), "12.7mm");
    {
        ScopedMeasurementSystem us(1);
        EXPECT_EQ(nt.FormatLength(720, 0), "0.5\"");
        int twips = 0;
        // The bare number follows the measurement system: 2 means inches here, 2 * 1440 = 2880.
        EXPECT_TRUE(nt.ParseLength("2", twips));
        EXPECT_EQ(twips, 2880);
    }
    // The inner scope has ended, so a missing unit means millimetres again. An unknown word gives
    // -1, which callers must not take for a unit.
    EXPECT_EQ(LengthUnitFromText(""), LU_MILLIMETRES);
    EXPECT_EQ(LengthUnitFromText("PT"), LU_POINTS);
    EXPECT_EQ(LengthUnitFromText("furlong"), -1);
}

TEST(NumberType, SpinLengthKeepsTheUnitAndStopsAtZero)
{
    ScopedMeasurementSystem metric(0);
    CNumberType nt;
    struct Case { const char* name; const char* text; int delta; const char* expected; };
    // One step moves the length by 14 twips, whatever the unit. 1pt is 20 twips, so a step up
    // gives 34, shown as 1.7pt; 1cm is 567 twips and becomes 581, shown as 1.0248cm. Text that
    // cannot be read starts from zero in the locale's unit.
    const Case kCases[] = {
        {"centimetres up", "1cm", 1, "1.0248cm"},
        {"zero down stays zero", "0", -1, "0mm"},
        {"empty starts at zero", "", 2, "0.4939mm"},
        {"unknown word uses the default unit", "abc", 1, "0.2469mm"},
        {"points", "1pt", 1, "1.7pt"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTextEdit edit(c.text);
        nt.SpinLength(c.delta, edit);
        EXPECT_EQ(edit.text, c.expected);
    }
}

TEST(NumberType, FlagWordsFormatAndParse)
{
    CNumberType en;
    CNumberType cs;
    cs.SetUnitLanguage(LANG_CZECH);
    CNumberType pt;
    pt.SetUnitLanguage(LANG_PORTUGUESE);
    struct FormatCase { const CNumberType* type; int format; bool value; const char* expected; };
    // English has formats 0 to 10, so 11 lies past the end and falls back to the words of format
    // 0. Capitals must work beyond ASCII too, as NÃO shows.
    const FormatCase kFormats[] = {
        {&en, 0, true, "Yes"}, {&en, 1, false, "no"}, {&en, 2, true, "YES"}, {&en, 3, false, "n"},
        {&en, 4, true, "Y"},   {&en, 5, false, "0"},  {&en, 6, true, "True"}, {&en, 8, false, "FALSE"},
        {&en, 10, true, "T"},  {&en, 11, true, "Yes"}, {&cs, 0, true, "Ano"}, {&pt, 2, false, "NÃO"},
        {&pt, 0, false, "Não"},
    };
    for (const auto& c : kFormats) {
        SCOPED_TRACE(std::to_string(c.type->language) + "/" + std::to_string(c.format));
        EXPECT_EQ(c.type->FormatBoolean(c.format, c.value), c.expected);
    }

    CNumberType ja;
    ja.SetUnitLanguage(LANG_JAPANESE);
    CNumberType ru;
    ru.SetUnitLanguage(LANG_RUSSIAN);
    struct ParseCase { const CNumberType* type; const char* text; bool parse; int strict; };
    // strict: 1 true, 0 false, -1 not a flag word
    const ParseCase kParses[] = {
        {&en, "y", true, 1},       {&en, "t", true, 1},        {&en, "n", false, 0},
        {&en, "1", true, 1},       {&en, "0", false, 0},       {&en, "", false, -1},
        {&en, "maybe", false, -1}, {&en, "FALSE", false, 0},   {&en, "Yes", true, 1},
        {&ja, "はい", true, 1},    {&ja, "はは", false, -1},   {&ja, "yes", true, 1},
        {&ja, "いいえ", false, 0}, {&ja, "いい", false, -1},   {&ru, "да", true, 1},
        {&ru, "д", true, 1},       {&ru, "нет", false, 0},     {&ru, "Н", false, 0},
        {&cs, "a", true, 1},       {&cs, "no", false, 0},
    };
    for (const auto& c : kParses) {
        SCOPED_TRACE(std::to_string(c.type->language) + ":" + c.text);
        EXPECT_EQ(c.type->ParseBoolean(c.text), c.parse);
        // Starts as the opposite of the expected answer, so a word that is accepted but not stored
        // shows up.
        bool value = !c.parse;
        EXPECT_EQ(c.type->ParseBooleanStrict(c.text, value), c.strict >= 0);
        if (c.strict >= 0) {
            EXPECT_EQ(value, c.strict == 1);
        }
    }

    std::vector<std::string> list;
    en.ListBooleanFormats(list);
    ASSERT_EQ(list.size(), 11u);
    EXPECT_EQ(list[0], "Yes / No");
    EXPECT_EQ(list[3], "y / n");
    EXPECT_EQ(list[6], "True / False");
    list.clear();
    cs.ListBooleanFormats(list);
    // The number of formats depends on the language, so an index that is valid in English may not
    // exist here.
    ASSERT_EQ(list.size(), 6u);
    EXPECT_EQ(list[2], "ANO / NE");
}

TEST(NumberType, LanguagesOfYesWordsAndNames)
{
    struct Case { const char* text; int language; };
    // 0 stands for no language found. The accent decides between Spanish SÍ (10) and Italian sì
    // (16), so a bare si, which could be either, gives 0. Upper and lower case count as equal, in
    // Cyrillic too.
    const Case kCases[] = {
        {"YES", 9}, {"Oui", 12}, {"SÍ", 10}, {"sim", 22}, {"sì", 16}, {"JA", 7}, {"כן", 13},
        {"はい", 17}, {"예", 18}, {"是", 31748}, {"ДА", 25}, {"ano", 5}, {"tak", 21}, {"si", 0}, {"", 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(LanguageOfYesWord(c.text), c.language);
    }
    EXPECT_STREQ(LanguageName(41), "Brazilian Portuguese");
    EXPECT_STREQ(LanguageName(31748), "Traditional Chinese");
    // A language outside the table is treated as English: the name says so, and SetUnitLanguage
    // stores 9 in place of the 3 it was given.
    EXPECT_STREQ(LanguageName(3), "English");
    CNumberType nt;
    nt.SetUnitLanguage(3);
    EXPECT_EQ(nt.language, 9);
}

TEST(NumberType, LoadsAndRefreshesFromTheLocale)
{
    tvplatform::LocaleInfo german;
    german.decimalSeparator = ",";
    german.thousandSeparator = "\xC2\xA0";
    german.currencyDigits = 3;
    german.negativeNumberOrder = 2;
    german.primaryLanguage = 7;
    // The pins nest: a later one covers those before it, and they are undone in reverse order when
    // the test ends.
    tvplatform::ScopedLocale pin(german);

    CNumberType nt;
    nt.LoadUserLocale();
    // The number of digits is taken from the locale's currency digits.
    EXPECT_EQ(nt.digits, 3);
    EXPECT_EQ(nt.decimalSeparator, ",");
    // The locale's no-break space is stored as a plain blank.
    EXPECT_EQ(nt.thousandsSeparator, " ");
    EXPECT_EQ(nt.language, 7);
    EXPECT_EQ(nt.unitWords[15], "W");
    // The result tells whether anything changed; the same locale is still pinned, so nothing did.
    EXPECT_FALSE(nt.RefreshFromUserLocale());

    tvplatform::LocaleInfo french = german;
    french.primaryLanguage = 12;
    french.currencyDigits = 0;
    tvplatform::ScopedLocale pinFrench(french);
    EXPECT_TRUE(nt.RefreshFromUserLocale());
    EXPECT_EQ(nt.language, 12);
    EXPECT_EQ(nt.digits, 3); // digits are not re-read

    tvplatform::LocaleInfo empty;
    empty.decimalSeparator.clear();
    empty.thousandSeparator.clear();
    tvplatform::ScopedLocale pinEmpty(empty);
    nt.LoadUserLocale();
    // Empty separators are replaced by point and comma, since formatting and parsing need both.
    EXPECT_EQ(nt.decimalSeparator, ".");
    EXPECT_EQ(nt.thousandsSeparator, ",");
}

TEST(NumberType, CopyKeepsSettingsAndWords)
{
    CNumberType source;
    source.SetUnitLanguage(LANG_FRENCH);
    source.hoursPerDay = 7.5f;
    source.decimalSeparator = ",";
    CNumberType copy(source);
    EXPECT_EQ(copy.language, LANG_FRENCH);
    EXPECT_EQ(copy.linkTypeWords[1], "FD");
    EXPECT_FLOAT_EQ(copy.hoursPerDay, 7.5f);
    EXPECT_EQ(copy.decimalSeparator, ",");

    CNumberType target;
    target = source;
    EXPECT_EQ(target.yesWord, "oui");
    {
        tvtest::LogCapture log;
        // Neither a null source nor the object itself may alter the target. The capture takes the
        // assertion text that this leaves in the log.
        target.CopyFrom(nullptr);
        target.CopyFrom(&target);
        EXPECT_NE(log.Text().find("FATAL: Assertion failure in NumberType.cpp"), std::string::npos);
    }
    EXPECT_EQ(target.yesWord, "oui");

    source.SetDefaults();
    EXPECT_EQ(source.language, LANG_ENGLISH);
    EXPECT_EQ(source.decimalSeparator, ".");
    EXPECT_FLOAT_EQ(source.hoursPerDay, 7.5f); // kept by the defaults
}

TEST(NumberType, DialogExchangeOfPercentAndLength)
{
    ScopedMeasurementSystem metric(0);
    tvplatform::ScriptedUiServices ui;
    CNumberType nt;

    struct Case { const char* name; const char* text; bool allowEmpty; bool ok; int value; };
    // The upper bound is open, so 250% passes. Empty text is accepted only where the dialog allows
    // it, and is stored as kNoPercentValue.
    const Case kPercent[] = {
        {"plain", "40%", false, true, 40},
        {"empty allowed", "", true, true, kNoPercentValue},
        {"empty refused", "", false, false, 0},
        {"negative refused", "-4%", false, false, 0},
        {"no upper bound", "250%", false, true, 250},
    };
    for (const auto& c : kPercent) {
        SCOPED_TRACE(c.name);
        // Boxes pile up over the cases, so the count is taken anew to see that a refusal adds
        // exactly one and a success none.
        std::size_t boxes = ui.boxes.size();
        CTextEdit edit(c.text);
        int n = -9;
        // The second argument gives the direction: true reads the control into the value, false
        // writes the value into the control. A refused text stores 0 here and does not keep the
        // old value, unlike ParsePercent.
        EXPECT_EQ(DDX_Percent(ui, true, edit, n, nt, c.allowEmpty), c.ok);
        EXPECT_EQ(n, c.value);
        ASSERT_EQ(ui.boxes.size(), boxes + (c.ok ? 0 : 1));
        if (!c.ok) {
            EXPECT_EQ(ui.boxes.back().text, "Invalid Percentage");
        }
    }
    CTextEdit edit;
    int n = kNoPercentValue;
    DDX_Percent(ui, false, edit, n, nt, true);
    EXPECT_EQ(edit.text, "");
    n = 30;
    DDX_Percent(ui, false, edit, n, nt, true);
    EXPECT_EQ(edit.text, "30%");

    int twips = 5;
    edit.text = "";
    // Empty text is a valid entry and stores kNoLengthValue, which is written back as empty text
    // further down.
    EXPECT_TRUE(DDX_Length(ui, true, edit, twips, nt));
    EXPECT_EQ(twips, kNoLengthValue);
    edit.text = "2 feet";
    EXPECT_FALSE(DDX_Length(ui, true, edit, twips, nt));
    EXPECT_EQ(ui.boxes.back().text, "Invalid Measurement");
    twips = kNoLengthValue;
    DDX_Length(ui, false, edit, twips, nt);
    EXPECT_EQ(edit.text, "");
    twips = 720;
    DDX_Length(ui, false, edit, twips, nt);
    EXPECT_EQ(edit.text, "12.7mm");

    // One int carries both kinds: lengths are stored as positive twips, percentages as negative
    // numbers. 50% becomes -50 and 1cm becomes 567, while 0% and a zero length are both 0 and
    // cannot be told apart afterwards.
    const Case kLengthOrPercent[] = {
        {"percent stored negated", "50%", false, true, -50},
        {"zero percent is a zero length", "0%", false, true, 0},
        {"length", "1cm", false, true, 567},
        {"empty keeps zero", "", false, true, 0},
        {"percent above 100 is no length", "150%", false, false, 0},
    };
    for (const auto& c : kLengthOrPercent) {
        SCOPED_TRACE(c.name);
        CTextEdit box(c.text);
        int value = 99;
        EXPECT_EQ(DDX_LengthOrPercent(ui, true, box, value, nt), c.ok);
        EXPECT_EQ(value, c.value);
    }
    EXPECT_EQ(ui.boxes.back().text, "Invalid Measurement or Percentage");
    // The sign picks the form when writing back, so -25 is shown as 25%.
    int value = -25;
    DDX_LengthOrPercent(ui, false, edit, value, nt);
    EXPECT_EQ(edit.text, "25%");

    edit.text = "98%";
    // 98 + 5 would be 103 and is held at the upper limit of 100; unreadable text with a step down
    // ends at the lower limit.
    SpinPercent(nt, edit, 5, 0, 100);
    EXPECT_EQ(edit.text, "100%");
    edit.text = "junk";
    SpinPercent(nt, edit, -5, 0, 100);
    EXPECT_EQ(edit.text, "0%");
}

TEST(NumberType, ControlTextIsCutAtSixtyFourCharacters)
{
    std::string longText(70, 'x');
    EXPECT_EQ(ControlText(longText).size(), 64u);
    std::string umlauts;
    for (int i = 0; i < 70; ++i)
        umlauts += "ü";
    // The limit counts characters, not bytes. Each ü takes two bytes in UTF-8, so 64 of them fill
    // 128 bytes, and a cut by bytes would keep just 32.
    EXPECT_EQ(ControlText(umlauts), umlauts.substr(0, 128));
}
