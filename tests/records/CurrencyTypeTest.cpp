/*
 * Tests how money amounts are formatted, parsed, loaded from the user's locale and exchanged with
 * an edit field. Amounts are 64-bit counts of ten-thousandths of a unit with a state beside them,
 * so 1.5 is stored as 15000 whatever number of digits is shown. Formatting rounds to the shown
 * digits, parsing cuts after four decimals, and a failed parse must leave the target untouched.
 * The edit field functions build on the same formatting and parsing.
 */
#include "values/CurrencyType.h"

#include "values/NumberType.h"

#include "platform/Locale.h"
#include "platform/UiServices.h"
#include "ValueTextTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Dollars with two digits, "." and ",", negatives in parentheses.
CCurrencyType Dollars()
{
    // The decimal separator is not set here; the tests rely on a new object having ".".
    CCurrencyType ct;
    ct.symbol = "$";
    ct.digits = 2;
    ct.thousandsSeparator = ",";
    ct.negativeOrder = 0;
    ct.positiveOrder = 0;
    return ct;
}

// The added half turns the cast's cut towards zero into rounding to the nearest count: 0.005 gives
// 50.5 and so 50, -0.05 gives -500.5 and so -500.
CostValue Amount(double units) { return CostValue{static_cast<std::int64_t>(units * 10000 + (units < 0 ? -0.5 : 0.5)), COST_VALID}; }

} // namespace

TEST(CurrencyType, FormatsAmountsWithRounding)
{
    CCurrencyType ct = Dollars();
    CCurrencyType whole = Dollars();
    whole.digits = 0;
    struct Case { const char* name; const CCurrencyType* type; CostValue value; const char* expected; };
    // 0.005 is 50 ten-thousandths, exactly half a cent, and goes up, while 0.004 goes down. The
    // limits of the 64-bit count are included because rounding up the largest or negating the
    // smallest in the same type would overflow.
    const Case kCases[] = {
        {"grouped", &ct, Amount(1234.5), "$1,234.50"},
        {"negative in parentheses", &ct, Amount(-1234.5), "($1,234.50)"},
        {"rounds down", &ct, Amount(0.004), "$0.00"},
        {"rounds up", &ct, Amount(0.005), "$0.01"},
        {"no digits rounds half up", &whole, Amount(2.5), "$3"},
        {"no digits rounds down", &whole, Amount(0.4), "$0"},
        {"empty value", &ct, CostValue{0, COST_EMPTY}, ""},
        {"invalid value", &ct, CostValue{5, COST_INVALID}, ""},
        {"largest amount", &ct, CostValue{std::numeric_limits<std::int64_t>::max(), COST_VALID}, "$922,337,203,685,477.58"},
        {"smallest amount", &ct, CostValue{std::numeric_limits<std::int64_t>::min(), COST_VALID}, "($922,337,203,685,477.58)"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.type->FormatCurrency(c.value), c.expected);
    }
}

TEST(CurrencyType, PlacesSymbolAndSignByEveryPattern)
{
    // The position in the table is the value of negativeOrder, so the entries must keep their
    // order.
    const char* const kNegative[] = {
        "($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$", "1.50-$", "1.50$-",
        "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)", "(1.50 $)",
    };
    CCurrencyType ct = Dollars();
    for (int order = 0; order < 16; ++order) {
        SCOPED_TRACE(order);
        ct.negativeOrder = order;
        EXPECT_EQ(ct.FormatCurrency(Amount(-1.5)), kNegative[order]);
        // Every pattern reads back.
        CostValue back;
        ASSERT_TRUE(ct.ParseCurrency(kNegative[order], back));
        EXPECT_EQ(back.m_amount, -15000);
    }
    // An order outside 0 to 15 falls back to pattern 1, the leading minus, while an unknown
    // positive order below falls back to pattern 0.
    ct.negativeOrder = 42;
    EXPECT_EQ(ct.FormatCurrency(Amount(-1.5)), "-$1.50");
    const char* const kPositive[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
    for (int order = 0; order < 4; ++order) {
        ct.positiveOrder = order;
        EXPECT_EQ(ct.FormatCurrency(Amount(1.5)), kPositive[order]);
    }
    ct.positiveOrder = 7;
    EXPECT_EQ(ct.FormatCurrency(Amount(1.5)), "$1.50");
}

TEST(CurrencyType, ParsesTypedAmounts)
{
    CCurrencyType ct = Dollars();
    CCurrencyType comma = Dollars();
    comma.decimalSeparator = ",";
    comma.thousandsSeparator = " ";
    struct Case { const char* name; const CCurrencyType* type; const char* text; bool ok; std::int64_t amount; };
    // 1.23456 becomes 12345 because the fifth decimal is dropped. The text 922337203685477.5807
    // would fit the count but has twenty characters and is refused for its length. Fifteen integer
    // digits pass: 922337203685477 x 10000 is still below the 64-bit limit.
    const Case kCases[] = {
        {"symbol and grouping", &ct, "$1,234.50", true, 12345000},
        {"plain", &ct, "1234.5", true, 12345000},
        {"comma decimals, blank grouping", &comma, "1 234,5", true, 12345000},
        {"symbol after", &ct, "1234.50$", true, 12345000},
        {"parentheses", &ct, "(12)", true, -120000},
        {"leading sign", &ct, "-12", true, -120000},
        {"trailing sign", &ct, "12-", true, -120000},
        {"fraction cut, not rounded", &ct, "1.23456", true, 12345},
        {"no-break space grouping", &ct, "1\xC2\xA0" "000", true, 10000000},
        {"letter", &ct, "12a", false, 0},
        {"letter in the fraction", &ct, "1.2345a", false, 0},
        {"twenty characters", &ct, "12345678901234567890", false, 0},
        {"empty counts as zero", &ct, "", true, 0},
        {"symbol alone", &ct, "$", true, 0},
        {"twenty characters with the largest count", &ct, "922337203685477.5807", false, 0},
        {"fifteen integer digits", &ct, "922337203685477", true, 9223372036854770000},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // The odd starting amount and state show that a refusal changes neither, and that a
        // success sets both.
        CostValue value{777, COST_EMPTY};
        EXPECT_EQ(c.type->ParseCurrency(c.text, value), c.ok);
        if (c.ok) {
            EXPECT_EQ(value.m_amount, c.amount);
            EXPECT_EQ(value.m_state, COST_VALID);
        } else {
            EXPECT_EQ(value.m_amount, 777);
            EXPECT_EQ(value.m_state, COST_EMPTY);
        }
    }
}

TEST(CurrencyType, SecondDecimalSeparatorIsRefused)
{
    // "1.2.3" used to restart the fraction at the second point and read as 1.3.
    CCurrencyType ct = Dollars();
    CostValue value{5, COST_VALID};
    EXPECT_FALSE(ct.ParseCurrency("1.2.3", value));
    // A second separator is refused even when no digit follows it.
    EXPECT_FALSE(ct.ParseCurrency("$1.00.", value));
    EXPECT_EQ(value.m_amount, 5);
}

TEST(CurrencyType, AmountsBeyondTheCountAreRefused)
{
    // Sixteen integer digits overflowed the 64-bit count of ten-thousandths unnoticed.
    CCurrencyType ct = Dollars();
    CostValue value{5, COST_VALID};
    EXPECT_FALSE(ct.ParseCurrency("9999999999999999", value));
    EXPECT_FALSE(ct.ParseCurrency("-99999999999999999", value));
    // The limit is a count ending in 5807. Decimals of .99 would end in 9900 and exceed it, while
    // .58 below ends in 5800 and just fits.
    EXPECT_FALSE(ct.ParseCurrency("922337203685477.99", value));
    EXPECT_EQ(value.m_amount, 5);
    EXPECT_TRUE(ct.ParseCurrency("922337203685477.58", value));
    EXPECT_EQ(value.m_amount, 9223372036854775800);
}

TEST(CurrencyType, ScaledIntegersOfTheExchange)
{
    CCurrencyType ct = Dollars();
    struct FormatCase { double units; const char* expected; };
    // With two digits the count is divided by 100 and rounded: 0.125 is 1250, giving 12.5 and so
    // 13, while 0.0001 vanishes to 0.
    const FormatCase kFormats[] = {{12.34, "1234"}, {0.05, "5"}, {-0.05, "-5"}, {0.125, "13"}, {0, "0"}, {0.0001, "0"}};
    for (const auto& c : kFormats) {
        SCOPED_TRACE(c.units);
        EXPECT_EQ(ct.FormatScaledInteger(Amount(c.units)), c.expected);
    }
    EXPECT_EQ(ct.FormatScaledInteger(CostValue{0, COST_EMPTY}), "");

    struct ParseCase { const char* text; int digits; bool ok; std::int64_t amount; };
    // The factor is ten to the power of 4 minus digits: 1234 becomes 123400 with two digits and
    // 12340000 with none, and 7 stays 7 with four. Empty text is refused here, whereas
    // ParseCurrency reads it as zero.
    const ParseCase kParses[] = {
        {"1234", 2, true, 123400},   {"5", 2, true, 500},        {"-5", 2, true, -500},
        {"", 2, false, 0},           {"1234", 0, true, 12340000}, {"12a", 2, false, 0},
        {"7", 4, true, 7},
    };
    for (const auto& c : kParses) {
        SCOPED_TRACE(c.text);
        ct.digits = c.digits;
        CostValue value{1, COST_EMPTY};
        EXPECT_EQ(ct.ParseScaledInteger(c.text, value), c.ok);
        EXPECT_EQ(value.m_amount, c.ok ? c.amount : 1);
    }
}

TEST(CurrencyType, ScaledIntegerWithADecimalPointIsScaledNotRefused)
{
    // Files hold amounts such as "29908.45" in smallest units; refusing two decimal points
    // must not refuse them.
    CCurrencyType ct = Dollars();
    CostValue value;
    // The point divides the smallest unit further: 29908.45 x 100 = 2990845.
    ASSERT_TRUE(ct.ParseScaledInteger("29908.45", value));
    EXPECT_EQ(value.m_amount, 2990845); // 299.0845
    ASSERT_TRUE(ct.ParseScaledInteger("-3.5", value));
    EXPECT_EQ(value.m_amount, -350); // -0.035
    ct.digits = 0;
    ASSERT_TRUE(ct.ParseScaledInteger("12.5", value));
    EXPECT_EQ(value.m_amount, 125000);
    CCurrencyType german = Dollars();
    german.decimalSeparator = ",";
    german.thousandsSeparator = ".";
    // The point counts as decimal here even though this currency uses it for grouping; the
    // exchange format does not follow the separators.
    ASSERT_TRUE(german.ParseScaledInteger("29908.45", value));
    EXPECT_EQ(value.m_amount, 2990845);
    ASSERT_TRUE(german.ParseScaledInteger("1234", value));
    EXPECT_EQ(value.m_amount, 123400);
}

TEST(CurrencyType, LocaleLoadingAndRefresh)
{
    tvplatform::LocaleInfo euro;
    euro.currencySymbol = "€";
    euro.currencyDigits = 2;
    euro.negativeCurrencyOrder = 8;
    euro.positiveCurrencyOrder = 3;
    euro.decimalSeparator = ",";
    euro.thousandSeparator = ".";
    euro.intlCurrencySymbol = "EUR";
    // Pinned for the rest of the test, so the results do not depend on the machine's settings.
    tvplatform::ScopedLocale pin(euro);
    CCurrencyType ct;
    ct.LoadUserLocale();
    EXPECT_EQ(ct.FormatCurrency(Amount(-1234.5)), "-1.234,50 €");
    EXPECT_EQ(ct.FormatCurrency(Amount(1234.5)), "1.234,50 €");
    EXPECT_EQ(GetLocaleCurrencyCode(), "EUR");
    // Nothing differs from what was just loaded, so no change is reported.
    EXPECT_FALSE(ct.RefreshFromUserLocale());

    tvplatform::LocaleInfo changed = euro;
    changed.negativeCurrencyOrder = 5;
    changed.currencySymbol = "ABCDEFGHIJ";
    changed.intlCurrencySymbol.clear();
    tvplatform::ScopedLocale pinChanged(changed);
    // The negative order went from 8 to 5, which is enough to report a change.
    EXPECT_TRUE(ct.RefreshFromUserLocale());
    EXPECT_EQ(ct.negativeOrder, 5);
    EXPECT_EQ(ct.symbol, "€"); // the symbol is not re-read
    ct.LoadUserLocale();
    // Loading cuts a symbol to seven characters.
    EXPECT_EQ(ct.symbol, "ABCDEFG");
    // The locale now names no international code, and USD takes its place.
    EXPECT_EQ(GetLocaleCurrencyCode(), "USD");

    CCurrencyType copy(ct);
    EXPECT_EQ(copy.symbol, "ABCDEFG");
    EXPECT_EQ(copy.decimalSeparator, ",");
    copy.SetDefaults();
    // The defaults have no symbol and four digits, and the decimal separator goes back from "," to
    // ".".
    EXPECT_EQ(copy.FormatCurrency(Amount(1.5)), "1.5000");
}

TEST(CurrencyType, DialogExchangeAndSpin)
{
    tvplatform::ScriptedUiServices ui;
    CCurrencyType ct = Dollars();
    CostValue value = Amount(9);
    CTextEdit edit;
    // An empty field is refused here although ParseCurrency takes it as zero. Both refusals show a
    // box and leave the value at 9 units.
    EXPECT_FALSE(DDX_Currency(ui, value, true, edit, ct));
    edit.text = "abc";
    EXPECT_FALSE(DDX_Currency(ui, value, true, edit, ct));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Invalid Currency Value");
    EXPECT_EQ(value.m_amount, 90000);
    edit.text = "$5";
    EXPECT_TRUE(DDX_Currency(ui, value, true, edit, ct));
    EXPECT_EQ(value.m_amount, 50000);
    // With false the exchange runs the other way, from the value into the field.
    DDX_Currency(ui, value, false, edit, ct);
    EXPECT_EQ(edit.text, "$5.00");

    struct Case { const char* name; const char* text; int delta; const char* expected; };
    // The step is in whole units. A sum past the 64-bit count is not stored, so the last case only
    // gets the old amount newly formatted.
    const Case kCases[] = {
        {"one unit up", "$5.00", 1, "$6.00"},
        {"empty starts at zero", "", 2, "$2.00"},
        {"down below zero", "$1.00", -3, "($2.00)"},
        {"sum beyond the count keeps the value", "922337203685477.58", 1, "$922,337,203,685,477.58"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        CTextEdit spin(c.text);
        SpinCurrency(spin, ct, c.delta);
        EXPECT_EQ(spin.text, c.expected);
    }
}
