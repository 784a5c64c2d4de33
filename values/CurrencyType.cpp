/*
 * Turns currency amounts, kept as 64-bit counts of ten-thousandths, into text and back. The layout
 * held by CCurrencyType steers both directions: formatting rounds, cuts the digits and fills a
 * sign-and-symbol pattern, while parsing drops symbol, grouping and spaces and rebuilds the count
 * from the digits left. The scaled-integer forms work in smallest units; reading one rewrites it
 * as a decimal text and hands it to ParseCurrency, so both readers share one range check. The
 * dialog functions at the end join these conversions to an edit control.
 */
#include "values/CurrencyType.h"

#include "values/NumberType.h"
#include "values/TextHelpers.h"
#include "values/Utf8.h"

#include "platform/Locale.h"
#include "platform/LogTarget.h"

#include <cstdint>
#include <limits>

namespace {

// Negative patterns 0-15 and positive patterns 0-3: S the symbol, N the number, "-" the sign.
const char* const kNegativePatterns[16] = {
    "(SN)", "-SN", "S-N", "SN-", "(NS)", "-NS", "N-S", "NS-",
    "-N S", "-S N", "N S-", "S N-", "S -N", "N- S", "(S N)", "(N S)",
};
const char* const kPositivePatterns[4] = {"SN", "NS", "S N", "N S"};

constexpr std::string_view kNoBreakSpace = "\xC2\xA0";
constexpr std::string_view kNarrowNoBreakSpace = "\xE2\x80\xAF";
constexpr std::size_t kMaxCurrencyTextChars = 19;

// Half a unit of the last digit kept, in ten-thousandths.
std::uint64_t RoundingHalf(int digits)
{
    if (digits <= 0)
        return 5000;
    switch (digits) {
    case 1: return 500;
    case 2: return 50;
    case 3: return 5;
    default: return 0;
    }
}

// Magnitude of a valid amount rounded to the digits kept.
std::uint64_t RoundedMagnitude(const CostValue& value, int digits)
{
    // Negating in unsigned arithmetic also gives the magnitude of the lowest 64-bit value, which
    // has no positive signed counterpart.
    std::uint64_t magnitude = value.m_amount < 0 ? 0 - static_cast<std::uint64_t>(value.m_amount)
                                                 : static_cast<std::uint64_t>(value.m_amount);
    // The half is only added here; the callers finish the rounding by cutting digits off the text.
    // At two digits 12345678 (1234.5678) becomes 12345728, whose first two decimals read 57.
    return magnitude + RoundingHalf(digits);
}

// An empty text passes, so amounts such as ".5" or "5" with one side missing are accepted.
bool AllDigits(std::string_view text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

CCurrencyType::CCurrencyType() { SetDefaults(); }

CCurrencyType::CCurrencyType(const CCurrencyType& source) : CCurrencyType() { CopyFrom(&source); }

CCurrencyType::~CCurrencyType() = default;

void CCurrencyType::CopyFrom(const CCurrencyType* source)
{
    if (!TV_CHECK(source != nullptr && source != this))
        return;
    digits = source->digits;
    negativeOrder = source->negativeOrder;
    positiveOrder = source->positiveOrder;
    symbol = source->symbol;
    decimalSeparator = source->decimalSeparator;
    thousandsSeparator = source->thousandsSeparator;
    negativeSign = source->negativeSign;
}

void CCurrencyType::Assign(const CCurrencyType& source) { CopyFrom(&source); }

// Goes through the virtual Assign and CopyFrom, so a derived class that overrides CopyFrom has its
// own members copied too.
CCurrencyType& CCurrencyType::operator=(const CCurrencyType& source)
{
    Assign(source);
    return *this;
}

void CCurrencyType::SetDefaults()
{
    digits = 4;
    negativeOrder = 1;
    positiveOrder = 0;
    symbol.clear();
    decimalSeparator = ".";
    thousandsSeparator.clear();
    negativeSign = "-";
}

void CCurrencyType::LoadUserLocale()
{
    // negativeSign is not taken from the locale and keeps the value it had, "-" after
    // construction.
    const tvplatform::LocaleInfo& locale = tvplatform::CurrentLocale();
    digits = locale.currencyDigits;
    negativeOrder = locale.negativeCurrencyOrder;
    positiveOrder = locale.positiveCurrencyOrder;
    symbol = locale.currencySymbol.empty() ? std::string("$")
                                           : Utf8Left(locale.currencySymbol, kMaxCurrencySymbolChars);
    decimalSeparator = SeparatorFromLocale(locale.decimalSeparator, ".");
    thousandsSeparator = SeparatorFromLocale(locale.thousandSeparator, ",");
}

bool CCurrencyType::RefreshFromUserLocale()
{
    const tvplatform::LocaleInfo& locale = tvplatform::CurrentLocale();
    std::string decimal = SeparatorFromLocale(locale.decimalSeparator, ".");
    std::string thousands = SeparatorFromLocale(locale.thousandSeparator, ",");
    // Compared before the members are overwritten. Digits, symbol and positive pattern stay as
    // they are, and a difference between them and the locale is not reported.
    bool changed = negativeOrder != locale.negativeCurrencyOrder || decimal != decimalSeparator ||
                   thousands != thousandsSeparator;
    negativeOrder = locale.negativeCurrencyOrder;
    decimalSeparator = decimal;
    thousandsSeparator = thousands;
    return changed;
}

std::string CCurrencyType::FormatCurrency(const CostValue& value) const
{
    if (value.m_state != COST_VALID)
        return {};
    std::string digitsText = std::to_string(RoundedMagnitude(value, digits));
    // At least five digits, so that one integer digit stands before the four decimals: 50 becomes
    // "00050" and reads 0.0050.
    if (digitsText.size() < 5)
        digitsText.insert(0, 5 - digitsText.size(), '0');
    std::string_view all(digitsText);
    std::string_view integer = all.substr(0, all.size() - 4);
    std::string_view fraction = all.substr(all.size() - 4);

    std::string number;
    if (!thousandsSeparator.empty() && integer.size() > 3) {
        // The first group takes what is left over from groups of three: seven digits start with
        // one, six with a full three.
        std::size_t lead = integer.size() % 3 == 0 ? 3 : integer.size() % 3;
        number.append(integer.substr(0, lead));
        for (std::size_t i = lead; i < integer.size(); i += 3) {
            number += thousandsSeparator;
            number.append(integer.substr(i, 3));
        }
    } else {
        number.append(integer);
    }
    if (digits >= 1) {
        number += decimalSeparator;
        number.append(fraction.substr(0, digits < 4 ? static_cast<std::size_t>(digits) : 4));
    }

    const char* pattern;
    // An order outside the table would read past it, so it falls back to the pattern SetDefaults
    // chooses.
    if (value.m_amount < 0)
        pattern = kNegativePatterns[negativeOrder >= 0 && negativeOrder <= 15 ? negativeOrder : 1];
    else
        pattern = kPositivePatterns[positiveOrder >= 0 && positiveOrder <= 3 ? positiveOrder : 0];
    std::string out;
    // The symbol is inserted as a whole and not read as pattern, so an S, N or minus inside it is
    // not replaced.
    for (const char* p = pattern; *p; ++p) {
        switch (*p) {
        case 'S': out += symbol; break;
        case 'N': out += number; break;
        case '-': out += negativeSign; break;
        default: out += *p; break;
        }
    }
    return out;
}

bool CCurrencyType::ParseCurrency(std::string_view text, CostValue& value) const
{
    if (Utf8Length(text) > kMaxCurrencyTextChars)
        return false;
    bool negative = false;
    bool inFraction = false;
    std::string integer, fraction;
    std::size_t i = 0;
    // The order of the tests matters: the symbol is tried before the decimal separator, so the dot
    // inside a symbol such as "Kr." is skipped with it and does not start the fraction.
    while (i < text.size()) {
        std::string_view rest = text.substr(i);
        if (!negativeSign.empty() && rest.starts_with(negativeSign)) {
            negative = true;
            i += negativeSign.size();
        } else if (rest[0] == '(') {
            negative = true;
            ++i;
        } else if (!thousandsSeparator.empty() && rest.starts_with(thousandsSeparator)) {
            i += thousandsSeparator.size();
        } else if (rest[0] == ')' || rest[0] == ' ') {
            ++i;
        } else if (rest.starts_with(kNoBreakSpace) || rest.starts_with(kNarrowNoBreakSpace)) {
            i += rest.starts_with(kNoBreakSpace) ? kNoBreakSpace.size() : kNarrowNoBreakSpace.size();
        } else if (!symbol.empty() && rest.starts_with(symbol)) {
            i += symbol.size();
        } else if (rest.starts_with(decimalSeparator)) {
            // A second decimal separator makes the text no amount.
            if (inFraction)
                return false;
            inFraction = true;
            i += decimalSeparator.size();
        } else {
            std::size_t start = i;
            // Utf8Decode moves i past one whole character. Whatever it is goes among the digits,
            // and AllDigits below refuses the text if it is not a digit.
            Utf8Decode(text, i);
            (inFraction ? fraction : integer).append(text.substr(start, i - start));
        }
    }
    if (!AllDigits(integer) || !AllDigits(fraction))
        return false;
    // Pads "5" to "5000" and cuts digits after the fourth without rounding.
    fraction.resize(4, '0');

    // Integer digits followed by the four fraction digits, within the 64-bit count.
    constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
    std::int64_t amount = 0;
    for (char c : integer + fraction) {
        int digit = c - '0';
        // Tested before multiplying, so the count never overflows; the bound also keeps the
        // negation below in range.
        if (amount > (kMax - digit) / 10)
            return false;
        amount = amount * 10 + digit;
    }
    value.m_amount = negative ? -amount : amount;
    value.m_state = COST_VALID;
    return true;
}

std::string CCurrencyType::FormatScaledInteger(const CostValue& value) const
{
    if (value.m_state != COST_VALID)
        return {};
    std::string text = std::to_string(RoundedMagnitude(value, digits));
    std::size_t drop = digits >= 4 ? 0 : static_cast<std::size_t>(4 - (digits < 0 ? 0 : digits));
    text.resize(text.size() > drop ? text.size() - drop : 0);
    // Small amounts can lose all their digits here: 30 at two digits becomes 80 and then nothing,
    // which gives a plain "0" without a sign.
    if (text.empty() || text.find_first_not_of('0') == std::string::npos)
        return "0";
    return value.m_amount < 0 ? negativeSign + text : text;
}

bool CCurrencyType::ParseScaledInteger(std::string_view text, CostValue& value) const
{
    if (text.empty())
        return false;
    std::size_t places = digits < 0 ? 0 : static_cast<std::size_t>(digits);
    std::string sign;
    // The sign comes off first so that padding zeros go between it and the digits.
    if (!negativeSign.empty() && text.starts_with(negativeSign)) {
        sign = negativeSign;
        text.remove_prefix(negativeSign.size());
    }
    // A text that already holds a decimal point (written by programs that store amounts as
    // decimal numbers) is that many smallest units: its point moves left by the digits.
    std::size_t point = text.find(decimalSeparator);
    std::size_t pointLength = decimalSeparator.size();
    if (point == std::string_view::npos) {
        point = text.find('.');
        pointLength = 1;
    }
    std::string all;
    std::size_t integerLength;
    if (point == std::string_view::npos) {
        all = std::string(text);
        integerLength = all.size();
    } else {
        all = std::string(text.substr(0, point)) + std::string(text.substr(point + pointLength));
        integerLength = point;
    }
    if (integerLength < places) {
        all.insert(0, places - integerLength, '0');
        integerLength = places;
    }
    // With two digits "12345" becomes "123.45", "5" is padded to "05" and becomes ".05", and
    // "12345.6" becomes "123.456".
    std::string composed = sign + all.substr(0, integerLength - places);
    if (places > 0 || point != std::string_view::npos)
        composed += decimalSeparator + all.substr(integerLength - places);
    return ParseCurrency(composed, value);
}

std::string GetLocaleCurrencyCode()
{
    const std::string& code = tvplatform::CurrentLocale().intlCurrencySymbol;
    if (code.empty())
        return "USD";
    return Utf8Left(code, 9);
}

bool DDX_Currency(tvplatform::IUiServices& ui, CostValue& value, bool saveAndValidate, IEditControl& edit, const CCurrencyType& currencyType)
{
    if (!saveAndValidate) {
        edit.SetText(currencyType.FormatCurrency(value));
        return true;
    }
    std::string text = ControlText(edit.GetText());
    CostValue parsed;
    // ParseCurrency reads an empty text as a valid zero, so an empty control has to be turned away
    // here.
    if (!text.empty() && currencyType.ParseCurrency(text, parsed)) {
        value = parsed;
        return true;
    }
    ShowDataExchangeError(ui, "Invalid Currency Value");
    return false;
}

void SpinCurrency(IEditControl& edit, const CCurrencyType& currencyType, int delta)
{
    CostValue value;
    std::string text = ControlText(edit.GetText());
    CostValue parsed;
    if (!text.empty() && currencyType.ParseCurrency(text, parsed))
        value = parsed;
    std::int64_t step = 0, sum = 0;
    // One unit is 10000 ten-thousandths, so a delta of 3 adds 30000. The lowest 64-bit value is
    // refused as well, as ParseCurrency never yields it.
    if (!__builtin_mul_overflow(static_cast<std::int64_t>(delta), std::int64_t{10000}, &step) &&
        !__builtin_add_overflow(value.m_amount, step, &sum) && sum != std::numeric_limits<std::int64_t>::min())
        value.m_amount = sum;
    edit.SetText(currencyType.FormatCurrency(value));
}
