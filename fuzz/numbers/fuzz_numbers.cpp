// The number parsers (plain numbers, percentages, lengths, flags) over any text in two locales,
// and the round trip: a text the formatter wrote reads back as a value that formats to the
// same text, for texts parsed from the input and for values taken from it.
#include "FuzzSupport.h"

#include "values/NumberType.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::array<const CNumberType*, 2> g_locales;

// A negative number that rounds to zero is written with its sign and reads back as 0: kept as
// it is, so such texts are left out of the round trip.
bool IsNegativeZero(const CNumberType& nt, const std::string& text)
{
    if (!text.starts_with(nt.negativeSign))
        return false;
    for (char c : text.substr(nt.negativeSign.size()))
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

void CheckNumberText(const CNumberType& nt, const std::string& shown, bool keep)
{
    if (IsNegativeZero(nt, shown))
        return;
    double value = 0;
    TV_FUZZ_EXPECT(nt.ParseWholeNumber(shown, value), "the formatter wrote " + shown);
    const std::string again = nt.FormatNumber(value, keep);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again);
}

// Twips in one of a length unit.
double TwipsPerUnit(int unit)
{
    switch (unit) {
    case LU_POINTS: return 20.0;
    case LU_CENTIMETRES: return 1440.0 / 2.54;
    case LU_MILLIMETRES: return 1440.0 / 25.4;
    default: return 1440.0;
    }
}

// A length written in a unit reads back as a length that is written the same. A length so
// close to the 32-bit limit that the written text, rounded to the digits, lies beyond it is
// refused as too long, rightly.
void CheckLengthText(const CNumberType& nt, int twips, int unit)
{
    const std::string shown = nt.FormatLength(twips, unit);
    int again = 0;
    const double rounding = TwipsPerUnit(unit) * 0.5 * std::pow(10.0, -std::max(nt.digits, 0));
    if (!nt.ParseLength(shown, again) && std::fabs(static_cast<double>(twips)) + rounding >= 2147483647.0)
        return;
    TV_FUZZ_EXPECT(nt.ParseLength(shown, again), std::to_string(twips) + " twips written " + shown);
    const std::string shownAgain = nt.FormatLength(again, unit);
    TV_FUZZ_EXPECT(shownAgain == shown, shown + " reads back as " + shownAgain);
}

void ParseText(const CNumberType& nt, const std::string& text)
{
    std::size_t end = 0;
    nt.ParseNumber(text, end);
    TV_FUZZ_EXPECT(end <= text.size(), "end " + std::to_string(end));
    double whole = 0;
    if (nt.ParseWholeNumber(text, whole) && std::isfinite(whole))
        for (bool keep : {false, true})
            CheckNumberText(nt, nt.FormatNumber(whole, keep), keep);

    for (bool negative : {false, true}) {
        int percent = 0;
        if (nt.ParsePercent(text, percent, negative ? INT_MAX : 100, negative)) {
            const std::string shown = FormatPercentInt(percent);
            int again = 0;
            TV_FUZZ_EXPECT(nt.ParsePercent(shown, again, INT_MAX, true) && again == percent,
                           shown + " reads back as " + std::to_string(again));
        }
    }
    double fraction = 0;
    nt.ParsePercentOrNumber(text, fraction);
    nt.ParsePercentValue(text);

    int twips = 0;
    if (nt.ParseLength(text, twips) && twips >= 0)
        for (int unit = LU_POINTS; unit <= LU_INCHES; ++unit)
            CheckLengthText(nt, twips, unit);
    bool flag = false;
    nt.ParseBoolean(text);
    nt.ParseBooleanStrict(text, flag);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_locales = tvfuzz::LoadInBothLocales<CNumberType>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const CNumberType& nt = *g_locales[input.ConsumeBool() ? 1 : 0];
    if (input.ConsumeBool()) {
        // A value and a digit count from the input, written and read back.
        CNumberType withDigits(nt);
        withDigits.digits = input.ConsumeIntegralInRange(0, 17);
        const double value = input.ConsumeFloatingPoint<double>();
        if (std::isfinite(value))
            for (bool keep : {false, true})
                CheckNumberText(withDigits, withDigits.FormatNumber(value, keep), keep);
        const int twips = input.ConsumeIntegralInRange(0, INT_MAX);
        for (int unit = LU_POINTS; unit <= LU_INCHES; ++unit)
            CheckLengthText(withDigits, twips, unit);
        return 0;
    }
    ParseText(nt, input.ConsumeRemainingBytesAsString());
    return 0;
}
