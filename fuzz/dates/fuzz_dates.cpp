// The date parsers (typed dates and times, times of day, the ISO forms) over any text in two
// locales, and the round trip: a date the formatter wrote in a format the typed-date reader
// takes reads back as a date that formats to the same text.
#include "FuzzSupport.h"

#include "values/DateType.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <string>

namespace {

CDateType* g_locales[2] = {};
// Formats with a whole date (and time) that the typed-date reader takes.
constexpr int kReadableFormats[] = {0, 1, 2, 3, 4, 36, 37, 38, 74, 76};
constexpr int kIsoFormats[] = {36, 37, 38, 74, 76};

void CheckDate(const CDateType& dt, const DateValue& value, int code)
{
    DateParts parts;
    // Typed dates refuse the years 100-999 that the ISO reader takes: kept as it is.
    if (!SplitDateValue(value, parts) || parts.year < 1000)
        return;
    const std::string shown = dt.FormatDateValue(code, value);
    DateValue parsed;
    TV_FUZZ_EXPECT(dt.ParseDateValue(shown, parsed, MakeDateValue(2000, 1, 1, 8)),
                   "the formatter wrote " + shown + " (format " + std::to_string(code) + ")");
    const std::string again = dt.FormatDateValue(code, parsed);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again + " (format " + std::to_string(code) + ")");
}

void CheckIso(const CDateType& dt, const DateValue& value, int code)
{
    const std::string shown = dt.FormatDateValue(code, value);
    DateValue parsed;
    TV_FUZZ_EXPECT(ParseIsoDateTime(shown, parsed), "the formatter wrote " + shown);
    const std::string again = dt.FormatDateValue(code, parsed);
    TV_FUZZ_EXPECT(again == shown, shown + " reads back as " + again);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    tvfuzz::QuietLogStopAtInternalErrors();
    g_locales[0] = new CDateType;
    g_locales[0]->LoadFromLocale(tvplatform::EnUsLocale());
    g_locales[1] = new CDateType;
    g_locales[1]->LoadFromLocale(tvfuzz::GermanLocale());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzedDataProvider input(data, size);
    const CDateType& dt = *g_locales[input.ConsumeBool() ? 1 : 0];
    const int code = input.PickValueInArray(kReadableFormats);
    const int isoCode = input.PickValueInArray(kIsoFormats);
    if (input.ConsumeBool()) {
        // A date from the input: whole minutes within the valid range.
        const auto minutes = input.ConsumeIntegralInRange<std::int64_t>(static_cast<std::int64_t>(kMinDateValue) * 1440,
                                                                        static_cast<std::int64_t>(kMaxDateValue) * 1440 + 1439);
        const DateValue value{static_cast<double>(minutes) / 1440.0, DATE_VALID};
        CheckDate(dt, value, code);
        CheckIso(dt, value, isoCode);
        std::string text;
        for (int format = 0; format < kDateFormatCount; ++format)
            text = dt.FormatDateValue(format, value);
        return 0;
    }
    const std::string text = input.ConsumeRemainingBytesAsString();
    DateValue value;
    if (dt.ParseDateValue(text, value, MakeDateValue(2000, 1, 1, 8)) && value.IsValid())
        CheckDate(dt, value, code);
    dt.ParseDateValue(text, value, DateValue::Empty());
    DateValue time;
    if (dt.ParseTime(text, time)) {
        DateValue again;
        const std::string shown = dt.FormatDateValue(DATE_FORMAT_TIME, time);
        TV_FUZZ_EXPECT(dt.ParseTime(shown, again) && dt.FormatDateValue(DATE_FORMAT_TIME, again) == shown,
                       "the time " + shown);
    }
    DateValue iso;
    if (ParseIsoDateTime(text, iso) && iso.IsValid())
        CheckIso(dt, iso, isoCode);
    return 0;
}
