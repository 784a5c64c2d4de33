// The duration parsers (typed durations with unit words, elapsed and estimate markers, the
// exchange form, dependency references) over any text in two locales and in every language's
// words, and the round trip: a duration the formatter wrote reads back as a duration that
// formats to the same text.
#include "FuzzSupport.h"

#include "values/NumberType.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

namespace {

std::array<const CNumberType*, 2> g_locales;
constexpr int kLanguages[] = {
    LANG_SIMPLIFIED_CHINESE, LANG_CZECH, LANG_DANISH, LANG_GERMAN, LANG_ENGLISH, LANG_SPANISH, LANG_FRENCH,
    LANG_HEBREW, LANG_ITALIAN, LANG_JAPANESE, LANG_KOREAN, LANG_DUTCH, LANG_NORWEGIAN, LANG_POLISH,
    LANG_PORTUGUESE, LANG_RUSSIAN, LANG_SWEDISH, LANG_BRAZILIAN_PORTUGUESE, LANG_TRADITIONAL_CHINESE,
};

// A duration written in a style reads back (default unit its own, everything allowed) as a
// duration written the same. An amount so close to the limit of the amount field that the
// written text, rounded to the digits, lies beyond it is refused as too long, rightly.
void CheckDuration(const CNumberType& nt, PackedDuration duration, int style)
{
    const std::string shown = nt.FormatDuration(duration, style);
    if (shown.empty())
        return;
    // A negative amount that rounds to zero is written with its sign and reads back as 0: kept
    // as it is.
    const int unit = DurationUnitOf(duration);
    const double magnitude = std::abs(DurationAmount(duration)) /
                             (unit == DU_PERCENT || unit == DU_ELAPSED_PERCENT ? 1.0 : nt.MinutesPerUnit(unit));
    if (DurationAmount(duration) < 0 && nt.FormatNumber(magnitude, false).find_first_of("123456789") == std::string::npos)
        return;
    PackedDuration parsed = MakePackedDuration(0, DurationUnitOf(duration));
    const double rounding = nt.MinutesPerUnit(DurationUnitOf(duration)) * 0.5 * std::pow(10.0, -std::max(nt.digits, 0));
    if (!nt.ParseDuration(shown, parsed, DI_ANY) &&
        std::abs(DurationAmount(duration)) + rounding >= kMaxDurationAmount)
        return;
    TV_FUZZ_EXPECT(nt.ParseDuration(shown, parsed, DI_ANY),
                   "the formatter wrote " + shown + " (style " + std::to_string(style) + ")");
    const std::string again = nt.FormatDuration(parsed, style);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again + " (style " + std::to_string(style) +
                                       ", language " + std::to_string(nt.language) + ", unit " +
                                       std::to_string(DurationUnitOf(duration)) + " read as " +
                                       std::to_string(DurationUnitOf(parsed)) + ")");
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
    CNumberType nt(*g_locales[input.ConsumeBool() ? 1 : 0]);
    // The locale's own words, or those of another language.
    if (input.ConsumeBool())
        nt.SetUnitLanguage(input.PickValueInArray(kLanguages));
    nt.digits = input.ConsumeIntegralInRange(0, 6);
    nt.useMonths = input.ConsumeBool();
    nt.showEstimated = input.ConsumeBool();
    const int style = input.ConsumeIntegralInRange(0, 5);

    if (input.ConsumeBool()) {
        const int unit = input.ConsumeIntegralInRange<int>(0, DU_NO_VALUE - 1);
        const auto amount = input.ConsumeIntegralInRange<std::int32_t>(kMinDurationAmount, kMaxDurationAmount);
        const PackedDuration duration = MakePackedDuration(amount, unit, input.ConsumeBool());
        CheckDuration(nt, duration, style);
        PackedDuration exchanged = 0;
        if (unit < DU_PERCENT) {
            TV_FUZZ_EXPECT(ParseIsoDuration(FormatIsoDuration(duration), unit, false, exchanged) &&
                               DurationAmount(exchanged) == amount,
                           FormatIsoDuration(duration));
        }
        return 0;
    }
    // Any combination of what a typed text may hold, the empty-text flag included.
    const unsigned allowed = input.ConsumeIntegralInRange<unsigned>(0, DI_ANY | DI_EMPTY);
    const int defaultUnit = input.ConsumeIntegralInRange<int>(0, DU_NO_VALUE);
    const std::string text = input.ConsumeRemainingBytesAsString();
    PackedDuration duration = MakePackedDuration(0, defaultUnit);
    if (nt.ParseDuration(text, duration, allowed))
        CheckDuration(nt, duration, style);
    nt.ParseDurationUnits(text, defaultUnit);
    PackedDuration exchanged = 0;
    ParseIsoDuration(text, DU_HOURS, false, exchanged);
    std::string prefix;
    int id = 0, type = 0;
    PackedDuration lag = 0;
    ParseLinkReference(prefix, text, nt, id, type, lag);
    std::string spec = text;
    ParseLinkSpec(spec, nt, type, lag);
    return 0;
}
