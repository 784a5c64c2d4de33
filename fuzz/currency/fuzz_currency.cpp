// The currency parsers (amounts with symbol and separators, scaled integers) over any text in
// two locales, and the round trip: an amount the formatter wrote reads back as an amount that
// formats to the same text.
#include "FuzzSupport.h"

#include "values/CurrencyType.h"
#include "values/Utf8.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

namespace {

std::array<const CCurrencyType*, 2> g_locales;

// Texts left out of the round trip, as kept: a text over 19 characters is refused even when
// the formatter wrote it, and a negative amount that rounds to zero keeps its sign in the text
// and reads back as 0.
bool KeptAsItIs(const std::string& shown, const CostValue& value)
{
    if (Utf8Length(shown) > 19)
        return true;
    if (value.m_amount >= 0)
        return false;
    for (char c : shown)
        if (c >= '1' && c <= '9')
            return false;
    return true;
}

void CheckAmount(const CCurrencyType& ct, const CostValue& value)
{
    const std::string shown = ct.FormatCurrency(value);
    if (KeptAsItIs(shown, value))
        return;
    CostValue parsed;
    TV_FUZZ_EXPECT(ct.ParseCurrency(shown, parsed), "the formatter wrote " + shown);
    const std::string again = ct.FormatCurrency(parsed);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again);

    const std::string scaled = ct.FormatScaledInteger(value);
    CostValue fromScaled;
    TV_FUZZ_EXPECT(ct.ParseScaledInteger(scaled, fromScaled) || Utf8Length(scaled) > 19,
                   "the scaled form " + scaled);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_locales = tvfuzz::LoadInBothLocales<CCurrencyType>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    CCurrencyType ct(*g_locales[input.ConsumeBool() ? 1 : 0]);
    ct.digits = input.ConsumeIntegralInRange(0, 4);
    ct.negativeOrder = input.ConsumeIntegralInRange(0, 15);
    ct.positiveOrder = input.ConsumeIntegralInRange(0, 3);
    if (input.ConsumeBool()) {
        CostValue value{input.ConsumeIntegral<std::int64_t>(), COST_VALID};
        CheckAmount(ct, value);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    CostValue value;
    if (ct.ParseCurrency(text, value))
        CheckAmount(ct, value);
    CostValue scaled;
    if (ct.ParseScaledInteger(text, scaled))
        CheckAmount(ct, scaled);
    return 0;
}
